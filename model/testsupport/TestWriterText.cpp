/*
 * Builds the tests' image reference from the last part of a path.
 */
#include "TestWriterText.h"

QString TestImageReference(const QString& path)
{
    // With no separator both searches give -1, so mid(0) keeps the whole path.
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return QStringLiteral("images/") + path.mid(slash + 1);
}
