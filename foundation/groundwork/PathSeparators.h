#pragma once

// Path separators as the program meets them: in paths typed on any system
// and in paths of web servers.

#include <QChar>

inline bool IsPathSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}
