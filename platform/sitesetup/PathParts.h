#pragma once

#include <QString>
#include <QStringList>

// The folder names of path, with either kind of slash and without empty parts.
inline QStringList PathParts(QString path)
{
    path.replace(u'\\', u'/');
    return path.split(u'/', Qt::SkipEmptyParts);
}
