/*
 * Converts, splits, trims, escapes and scans text without keeping state between calls. Text meets
 * UTF-8 through one pair of converters, which the MD5 signature uses as well, and the two number
 * readers share one scanner that moves a position along the text. Several helpers change the
 * string or position they are given in place, so a caller that still needs the old value must copy
 * it first.
 */
#include "StringUtils.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <cstring>

CStringUtils::~CStringUtils() = default;

void CStringUtils::WideToUtf8(const QString& text, QByteArray& out)
{
    out = text.toUtf8();
}

QByteArray CStringUtils::MakeUtf8String(const QString& text)
{
    QByteArray out;
    WideToUtf8(text, out);
    return out;
}

void CStringUtils::Utf8ToWide(const char* bytes, QString& out)
{
    if (!bytes) {
        out.clear();
        return;
    }
    // A leading UTF-8 mark stays in the text as U+FEFF; invalid bytes become
    // the replacement character.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    out = decoder.decode(QByteArrayView(bytes, qsizetype(std::strlen(bytes))));
}

QString CStringUtils::Utf8StringToWide(const QByteArray& bytes)
{
    QString out;
    // The length of bytes isn't passed on, so a zero byte inside the array ends the text there.
    Utf8ToWide(bytes.constData(), out);
    return out;
}

void CStringUtils::TrimTrailingSlashes(QString& text)
{
    // White space goes once, before the slashes: "a /" ends as "a " with its blank kept.
    text = text.trimmed();
    while (!text.isEmpty() && (text.back() == u'\\' || text.back() == u'/'))
        text.chop(1);
}

void CStringUtils::TrimLeadingSlashes(QString& text)
{
    text = text.trimmed();
    qsizetype lead = 0;
    while (lead < text.size() && (text.at(lead) == u'\\' || text.at(lead) == u'/'))
        ++lead;
    text.remove(0, lead);
}

int CStringUtils::SplitString(const QString& text, QStringList& items, QChar separator, int keepEmpty)
{
    items.clear();
    if (text.isEmpty())
        return 0;
    int count = 0;
    qsizetype pos = 0;
    for (;;) {
        qsizetype end = text.indexOf(separator, pos);
        if (end < 0)
            end = text.size();
        const QString piece = text.mid(pos, end - pos);
        if (!piece.isEmpty() || keepEmpty == 1)
            items.append(piece);
        // Counts empty pieces even when they are left out: "a,,b" split at the comma with
        // keepEmpty 0 gives two items but returns 3.
        ++count;
        if (end >= text.size())
            break;
        pos = end + 1;
    }
    return count;
}

QString CStringUtils::JoinStrings(const QStringList& items, QChar separator)
{
    QString out;
    for (const QString& item : items) {
        out += item;
        // The last item gets a separator too, so "a" and "b" give "a,b,"; callers that want none
        // at the end must cut it.
        out += separator;
    }
    return out;
}

int CStringUtils::FindStringInArray(const QStringList& items, const QString& text)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i) == text)
            return int(i);
    }
    return -1;
}

int CStringUtils::FindFirstNotOf(const QString& text, const QString& set)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!set.contains(text.at(i)))
            return int(i);
    }
    return -1;
}

bool CStringUtils::IsNumericText(const QString& text)
{
    // Tests characters, not form: an empty text passes, and so does "1-2".
    return FindFirstNotOf(text, QStringLiteral("01234567890.-+")) == -1;
}

bool CStringUtils::ContainsAnyOf(QStringView text, QStringView chars)
{
    // The sets are a few characters: compared in place, not searched.
    const char16_t* const set = chars.utf16();
    const qsizetype count = chars.size();
    const char16_t* const begin = text.utf16();
    for (const char16_t* at = begin; at != begin + text.size(); ++at) {
        const char16_t c = *at;
        for (qsizetype k = 0; k < count; ++k) {
            if (c == set[k])
                return true;
        }
    }
    return false;
}

QString CStringUtils::EscapeHTML(const QString& text, bool xhtml, bool lineBreaks)
{
    // This set must name every character replaced below; one missing here would come back
    // unescaped when it is the only one in the text.
    if (!ContainsAnyOf(text, lineBreaks ? QStringView(u"&<>\"\n") : QStringView(u"&<>\"")))
        return text;
    QString out = text;
    // Has to run first, or the "&" of "&lt;" and the others would be escaped again.
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    out.replace(u'"', QLatin1String("&quot;"));
    if (lineBreaks)
        out.replace(u'\n', xhtml ? QLatin1String("<br />") : QLatin1String("<br>"));
    return out;
}

QString CStringUtils::EscapeJSString(const QString& text)
{
    QString out = text;
    // Backslashes first, so those added for line feeds and quotes aren't doubled; dropping "\r"
    // next turns a CRLF into a single "\n".
    out.replace(u'\\', QLatin1String("\\\\"));
    out.remove(u'\r');
    out.replace(u'\n', QLatin1String("\\n"));
    out.replace(u'\'', QLatin1String("\\'"));
    return out;
}

QString CStringUtils::MakeSafeName(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Letters and digits of any script stay. A character outside the 16-bit range is two
        // surrogates and becomes two underscores.
        if (!c.isLetterOrNumber() && c != u'_' && c != u'.')
            c = u'_';
    }
    return out;
}

QString CStringUtils::IntToString(int value)
{
    return QString::number(value);
}

namespace {
// One "%d" field: leading white space, an optional sign, then decimal digits.
// Out-of-range values wrap around in 32 bits instead of being undefined.
bool ScanDecimal(const QString& text, qsizetype& pos, int& value)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    // Works on a copy, so a failed scan leaves pos just after the white space and value untouched.
    qsizetype p = pos;
    bool negative = false;
    if (p < text.size() && (text.at(p) == u'+' || text.at(p) == u'-')) {
        negative = text.at(p) == u'-';
        ++p;
    }
    quint32 acc = 0;
    const qsizetype digitsStart = p;
    while (p < text.size() && text.at(p) >= u'0' && text.at(p) <= u'9') {
        // Unsigned arithmetic wraps by definition: "4294967297" ends as 1.
        acc = acc * 10u + quint32(text.at(p).unicode() - u'0');
        ++p;
    }
    if (p == digitsStart)
        return false;
    if (negative)
        acc = 0u - acc;
    value = int(acc);
    pos = p;
    return true;
}
} // namespace

int CStringUtils::StringToInt(const QString& text)
{
    qsizetype pos = 0;
    int value = 0;
    if (!ScanDecimal(text, pos, value))
        return 0;
    return value;
}

int CStringUtils::VersionToNumber(const QString& text)
{
    qsizetype pos = 0;
    int major = 0;
    int minor = 0;
    // "4.12" gives 412 and "4" gives 400; what follows the minor number is ignored, so "4.1.7"
    // gives 401.
    if (ScanDecimal(text, pos, major) && pos < text.size() && text.at(pos) == u'.') {
        ++pos;
        if (!ScanDecimal(text, pos, minor))
            minor = 0;
    }
    return int(quint32(major) * 100u + quint32(minor));
}

bool CStringUtils::IsBlank(QString& text)
{
    text = text.trimmed();
    return text.isEmpty();
}

int CStringUtils::ConvertToCRLF(QString& text)
{
    const int count = int(text.count(u'\n'));
    if (count > 0)
        text.replace(u'\n', QLatin1String("\r\n"));
    return count;
}

QString CStringUtils::GetWordBefore(const QString& text, int& position)
{
    if (position < 0)
        return QString();
    // A position past the end counts from the last character.
    if (position >= text.size())
        position = int(text.size()) - 1;
    // In "ab cd" from 4 the scan stops on the blank at 2 and returns "cd"; position stays there,
    // so the next call returns "ab" and leaves -1, after which the result is empty.
    while (position >= 0 && text.at(position).isSpace())
        --position;
    if (position < 0)
        return QString();
    const int end = position;
    while (position >= 0 && !text.at(position).isSpace())
        --position;
    const int start = position < 0 ? 0 : position;
    return text.mid(start, end - start + 1).trimmed();
}

QString CStringUtils::GetMD5OfText(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(MakeUtf8String(text), QCryptographicHash::Md5).toHex());
}
