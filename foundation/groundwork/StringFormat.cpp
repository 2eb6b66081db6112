/*
 * Fills the text in one forward pass over the original, so arguments beyond the last "%s" are
 * simply not used.
 */
#include "StringFormat.h"

QString BvnFillStringArgs(const QString& text, const QStringList& arguments)
{
    QString result;
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        result += text.mid(from, at - from) + argument;
        from = at + 2;
    }
    return result + text.mid(from);
}
