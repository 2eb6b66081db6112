#pragma once

#include <QVariant>

// What each editing command id is in the browser: one of its editing
// commands, or the insertion of an element as HTML. Ids without an entry
// have no counterpart and are not supported.
struct SBrowserCommand
{
    enum EValue { kText, kFontSize, kColor };

    int id = 0;
    const char* command = nullptr; // the browser's command; null for an element insert
    EValue value = kText;
    const char* tag = nullptr; // element inserts: the tag and one attribute
    const char* attribute = nullptr;
    const char* attributeValue = nullptr;
};

// The entry of id; null when the browser has no counterpart.
const SBrowserCommand* BvnFindBrowserCommand(int id);

// A command's value as the browser takes it: colours given as COLORREF
// numbers become "#rrggbb", sizes text.
QVariant BvnCommandValueToBrowser(const SBrowserCommand& command, const QVariant& value);
// The browser's answer as the control gives it: colours ("rgb(r, g, b)")
// become COLORREF numbers and sizes numbers; no colour (transparent) and no
// size are empty.
QVariant BvnCommandValueFromBrowser(const SBrowserCommand& command, const QVariant& value);
