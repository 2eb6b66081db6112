#pragma once

#include <QString>
#include <QStringList>

// The names of the objects at the top level of a project's archive text.
inline QStringList TopLevelObjects(const QString& text)
{
    QStringList names;
    int depth = 0;
    for (const QString& raw : text.split('\n', Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        if (line.endsWith('{') && depth++ == 0)
            names.append(line.section('.', 0, 0));
        else if (line == "}")
            --depth;
    }
    return names;
}
