/*
 * Reads and extends URLs by letting CURLComponents split the text and then using its parts, while
 * folder rebasing and attribute escaping work on the plain string. The list helpers SplitString
 * and JoinStrings do the cutting and joining, and their handling of empty pieces and of the
 * closing separator shapes the results here.
 */
#include "StringUtils.h"

#include <algorithm>

#include "URLComponents.h"

QString CStringUtils::GetHostFromURL(const QString& url)
{
    return CURLComponents(url).m_strHost;
}

QString CStringUtils::GetURLPath(const QString& url)
{
    return CURLComponents(url).m_strPath;
}

QString CStringUtils::GetDomainFromURL(const QString& url)
{
    QStringList labels;
    SplitString(GetHostFromURL(url), labels, u'.', 0);
    // "a.b.example.com" becomes "example.com"; a host of one or two labels stays whole.
    if (labels.size() > 2)
        labels = labels.mid(labels.size() - 2);
    return labels.join(u'.');
}

QString CStringUtils::AddURLParameter(const QString& url, QString name, QString value)
{
    CURLComponents parts(url);
    QStringList pieces;
    // Empty pieces are dropped, so "a=1&&b=2" with c=3 added becomes "a=1&b=2&c=3".
    SplitString(parts.m_strExtra, pieces, u'&', 0);
    pieces.append(name + u'=' + value);
    QString extra = JoinStrings(pieces, u'&');
    // JoinStrings leaves a separator after the last piece; the loop also takes any "&" that value
    // itself ends with.
    while (extra.endsWith(u'&'))
        extra.chop(1);
    parts.m_strExtra = extra;
    QString out;
    if (!parts.MakeURL(out))
        return QString();
    return out;
}

bool CStringUtils::IsValidURL(const QString& text)
{
    CURLComponents parts;
    return parts.Crack(text);
}

QString CStringUtils::RemoveWWWPrefix(const QString& host)
{
    QString out = host.trimmed();
    if (out.startsWith(QLatin1String("www.")))
        out.remove(0, 4);
    return out;
}

QString CStringUtils::RebaseFolderPath(QString base, QString path, QString reference)
{
    path.replace(u'\\', u'/');
    reference.replace(u'\\', u'/');
    QStringList pathParts;
    QStringList referenceParts;
    SplitString(path, pathParts, u'/', 0);
    SplitString(reference, referenceParts, u'/', 0);

    // Stripped so that exactly one slash follows the base; an empty base or "/" gives a result
    // starting with "/".
    while (!base.isEmpty() && (base.back() == u'/' || base.back() == u'\\'))
        base.chop(1);
    QString out = base + u'/';
    for (qsizetype i = 0; i < pathParts.size(); ++i) {
        // A difference doesn't end the comparison: base "r", path "a/b/c" and reference "a/x/c"
        // give "r/b/", as "c" matches again.
        if (i < referenceParts.size() && referenceParts.at(i) == pathParts.at(i))
            continue;
        out += pathParts.at(i) + u'/';
    }
    return out;
}

QString CStringUtils::EscapeHTMLAttribute(const QString& text)
{
    // One pass, so "&" is never escaped twice; single quotes too, since
    // generated tags quote their attributes with them. Most values have
    // nothing to escape and are handed back as they are, without a copy.
    const auto needsEscape = [](QChar c) {
        return c == u'&' || c == u'\'' || c == u'"' || c == u'<' || c == u'>';
    };
    const auto first = std::find_if(text.cbegin(), text.cend(), needsEscape);
    if (first == text.cend())
        return text;
    QString escaped;
    escaped.reserve(text.size() + 16);
    // Everything before the first hit needs no escaping and is copied in one piece; the loop
    // starts at the hit itself.
    escaped.append(text.constData(), first - text.cbegin());
    for (QChar c : QStringView(text).sliced(first - text.cbegin())) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'\'':
            escaped += QLatin1String("&#039;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
