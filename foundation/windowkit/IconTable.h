#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// The process-wide icon table (id -> icon). An icon is taken from the
// desktop's icon theme by its freedesktop name (Adwaita is the fallback
// theme); a picture the theme lacks is one of ours, an SVG in the Qt
// resources. Each library registers its icons when it loads; a later
// registration replaces the icon of an id.
struct SIconSource
{
    QString themeName;    // freedesktop name; may be empty
    QString resourcePath; // ":/..." SVG of ours; used when the theme has no themeName
};

void BvnRegisterIcons(const QHash<unsigned, SIconSource>& icons);

// The icon of id; a null icon when the table has none.
QIcon BvnLoadIcon(unsigned id);

// The theme that is searched when the desktop's theme lacks an icon.
inline constexpr const char* kBvnFallbackIconTheme = "Adwaita";
