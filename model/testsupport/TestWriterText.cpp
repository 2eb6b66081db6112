#include "TestWriterText.h"

QString QuoteJSString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'"')
            out += QLatin1String("\\\"");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'/' && i > 0 && text.at(i - 1) == u'<')
            out += QLatin1String("\\/");
        else
            out += c;
    }
    out += u'"';
    return out;
}

QString TestImageReference(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return QStringLiteral("images/") + path.mid(slash + 1);
}
