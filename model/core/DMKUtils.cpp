/*
 * Turns plain text into pieces of script source by chained replacements. The order matters
 * throughout: a step that doubles backslashes has to run before the steps that add their own, and
 * the richer escapers build on the simpler ones.
 */
#include "DMKUtils.h"

#include "StringUtils.h"

CDMKUtils::~CDMKUtils() = default;

QString CDMKUtils::AddSlashes(const QString& text)
{
    if (!CStringUtils::ContainsAnyOf(text, u"\\\""))
        return text;
    QString result = text;
    // Backslashes go first, or those added for quotes would be doubled: a"b would end as a\\"b
    // instead of a\"b.
    result.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    result.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return result;
}

QString CDMKUtils::EscapeQuotes(const QString& text, bool singleQuotes)
{
    QString result = text;
    result.replace(QLatin1Char('"'), QLatin1String("\\\""));
    if (singleQuotes)
        result.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return result;
}

QString CDMKUtils::EscapeSlashn(const QString& text)
{
    if (!CStringUtils::ContainsAnyOf(text, u"\r\n"))
        return text;
    QString result = text;
    // A CR LF pair thus gives one \n, and a lone carriage return vanishes.
    result.remove(QLatin1Char('\r'));
    result.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return result;
}

QString CDMKUtils::AddSlashesRE(const QString& text)
{
    QString result = AddSlashes(text);
    // The backslash is absent here because AddSlashes has already doubled it; a.b becomes a\.b.
    for (const QChar c : {u'[', u']', u'(', u')', u'-', u'.', u'?', u'*'})
        result.replace(c, QString(QLatin1Char('\\')) + c);
    return result;
}

QString CDMKUtils::Slashify(const QString& text)
{
    return QLatin1Char('"') + AddSlashes(text) + QLatin1Char('"');
}

QString CDMKUtils::Stringyfy(const QString& text)
{
    return QLatin1Char('"') + EscapeQuotes(text, false) + QLatin1Char('"');
}

QString CDMKUtils::EscapeScriptString(const QString& text)
{
    if (!CStringUtils::ContainsAnyOf(text, u"\\\"\r\n\u2028\u2029<"))
        return text;
    // The later steps add backslashes of their own, so AddSlashes must not run after them.
    QString out = EscapeSlashn(AddSlashes(text));
    // Both separators end a string literal in older script engines.
    out.replace(QChar(0x2028), QLatin1String("\\u2028"));
    out.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return GuardScriptBlockEnd(out);
}

QString CDMKUtils::GuardScriptBlockEnd(QString code)
{
    // In a script string \/ reads as a plain slash, so the value stays the same.
    code.replace(QLatin1String("</"), QLatin1String("<\\/"));
    return code;
}
