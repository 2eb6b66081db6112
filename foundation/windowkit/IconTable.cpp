#include "IconTable.h"

#include <QStandardPaths>

#include <mutex>

namespace {
std::mutex g_mutex;

QHash<unsigned, SIconSource>& Table()
{
    static QHash<unsigned, SIconSource> s_table;
    return s_table;
}

// A desktop without an icon theme (a bare window manager, the offscreen
// platform) names none and may not search the desktop's icon folders: the
// fallback theme then serves as the theme, from the shared data folders.
void InitThemes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                               QStandardPaths::LocateDirectory))
            if (!paths.contains(folder))
                paths.append(folder);
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == "hicolor")
            QIcon::setFallbackThemeName(kBvnFallbackIconTheme);
        if (QIcon::themeName().isEmpty())
            QIcon::setThemeName(kBvnFallbackIconTheme);
    });
}

// Adwaita keeps most pictures only as "-symbolic" variants.
QIcon FromTheme(const QString& name)
{
    if (name.isEmpty())
        return QIcon();
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    const QString symbolic = name + "-symbolic";
    if (!name.endsWith("-symbolic") && QIcon::hasThemeIcon(symbolic))
        return QIcon::fromTheme(symbolic);
    return QIcon();
}
} // namespace

void BvnRegisterIcons(const QHash<unsigned, SIconSource>& icons)
{
    std::lock_guard lock(g_mutex);
    for (auto it = icons.begin(); it != icons.end(); ++it)
        Table().insert(it.key(), it.value());
}

QIcon BvnLoadIcon(unsigned id)
{
    SIconSource source;
    {
        std::lock_guard lock(g_mutex);
        const auto it = Table().constFind(id);
        if (it == Table().constEnd())
            return QIcon();
        source = it.value();
    }
    InitThemes();
    QIcon icon = FromTheme(source.themeName);
    if (icon.isNull() && !source.resourcePath.isEmpty())
        icon = QIcon(source.resourcePath);
    return icon;
}
