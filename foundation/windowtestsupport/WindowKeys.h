#pragma once

#include <QMultiMap>
#include <QStringList>

#include <functional>

class QWidget;

// The access keys (Alt with the underlined letter) of what a user sees of
// window now, each with the texts that carry it: buttons, labels with a
// buddy, group boxes, tabs and the menu bar. Windows of their own (dialogs
// over it) and hidden controls are not counted.
QMultiMap<QChar, QString> BvnAccessKeys(QWidget* window);

// One line per access key that more than one visible text of window carries.
QStringList BvnAccessKeyClashes(QWidget* window);

// One line per visible control of window that a screen reader names by
// nothing, or by a name with blanks around it (a check box or radio button
// also by a name with line breaks or doubled blanks): the control's class,
// object name and the name heard. Labels, frames and containers are not
// controls.
QStringList BvnUnnamedControls(QWidget* window);

// One line per group of window's accessible tree (what a screen reader
// announces as a panel: a group box, a row of buttons) that is shown and
// named by nothing: the widget's class and object name. Windows of their own
// are not looked into.
QStringList BvnUnnamedPanels(QWidget* window);

// One line per visible check box or radio button of window that a screen
// reader names by nothing or by more than its caption on one line (line
// breaks, doubled blanks).
QStringList BvnChoicesNotNamedOnOneLine(QWidget* window);

// Presses Alt with the access key of each visible disabled button of window
// in its first text box; one line per key that typed into the box. The box's
// text and the focus are put back.
QStringList BvnDisabledAccessKeysThatType(QWidget* window);

// Presses Tab (Shift+Tab when back) on the focused control until found
// takes the focused control, at most presses times; the control found, or
// null.
QWidget* BvnTabUntil(const std::function<bool(QWidget*)>& found, int presses = 200, bool back = false);

// The same until the focused control is named name to a screen reader.
QWidget* BvnTabToNamed(const QString& name, int presses = 200);

// Presses Tab on the focused control once round its window (until the focus
// is back where it started, at most presses times); one line per control the
// focus reached that the window does not draw: hidden, or cut off whole by
// its parents or covered. The focus ends where it started.
QStringList BvnUndrawnTabStops(int presses = 200);

// Presses Tab on the focused control once round its window, as
// BvnUndrawnTabStops does; one line per control that keeps Tab (the keys stay
// on it: a table that walks its cells) and per box the user types over that
// Tab entered holding a text not selected whole, so that typing would not
// replace it. With opening, the box the keys are on at the start (where its
// window opened them) is looked at too. The focus ends where it started.
QStringList BvnTabRoundFaults(bool opening, int presses = 200);

// One line per object of the accessible tree, from the application down
// through every window it holds, that claims to be what it is not: showing
// while its window or one of its parents is hidden, or focused while the
// keys are elsewhere (a control that hands its keys to another, its focus
// proxy, has them while that one does). The parts of a list, table or tree
// (items, rows, header cells) are Qt's own and not counted: Qt marks the
// current item focused on every list, and tells none of them when their list
// or its header is hidden.
QStringList BvnFalseAccessibleClaims();
