#include "PageCharset.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "PageUpdater.h"

namespace {

// How far into a page its declaration is looked for: far enough for a long
// head of scripts and styles, not the whole of a large page.
constexpr qsizetype kPrescanLimit = 64 * 1024;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(const QByteArray& bytes, qsizetype at, const char* word)
{
    for (qsizetype i = 0; word[i] != 0; ++i) {
        if (at + i >= bytes.size() || Lower(bytes.at(at + i)) != word[i])
            return false;
    }
    return true;
}

// One attribute of a tag at pos (after the tag's name); false at the tag's
// end. pos moves past it.
bool NextAttribute(const QByteArray& bytes, qsizetype& pos, qsizetype end, QByteArray& name,
                   QByteArray& value)
{
    name.clear();
    value.clear();
    while (pos < end && (IsSpace(bytes.at(pos)) || bytes.at(pos) == '/'))
        ++pos;
    if (pos >= end || bytes.at(pos) == '>')
        return false;
    while (pos < end && !IsSpace(bytes.at(pos)) && bytes.at(pos) != '=' && bytes.at(pos) != '>' &&
           (bytes.at(pos) != '/' || name.isEmpty()))
        name += Lower(bytes.at(pos++));
    while (pos < end && IsSpace(bytes.at(pos)))
        ++pos;
    if (pos >= end || bytes.at(pos) != '=')
        return true;
    ++pos;
    while (pos < end && IsSpace(bytes.at(pos)))
        ++pos;
    if (pos < end && (bytes.at(pos) == '"' || bytes.at(pos) == '\'')) {
        const char quote = bytes.at(pos++);
        while (pos < end && bytes.at(pos) != quote)
            value += bytes.at(pos++);
        if (pos < end)
            ++pos;
    } else {
        while (pos < end && !IsSpace(bytes.at(pos)) && bytes.at(pos) != '>')
            value += bytes.at(pos++);
    }
    return true;
}

// The charset named in a content type ("text/html; charset=iso-8859-1").
QByteArray CharsetOfContentType(const QByteArray& content)
{
    const qsizetype at = content.toLower().indexOf("charset");
    if (at < 0)
        return {};
    qsizetype pos = at + 7;
    while (pos < content.size() && IsSpace(content.at(pos)))
        ++pos;
    if (pos >= content.size() || content.at(pos) != '=')
        return {};
    ++pos;
    while (pos < content.size() && IsSpace(content.at(pos)))
        ++pos;
    QByteArray value;
    if (pos < content.size() && (content.at(pos) == '"' || content.at(pos) == '\'')) {
        const char quote = content.at(pos++);
        const qsizetype close = content.indexOf(quote, pos);
        if (close < 0)
            return {};
        return content.mid(pos, close - pos);
    }
    while (pos < content.size() && !IsSpace(content.at(pos)) && content.at(pos) != ';')
        value += content.at(pos++);
    return value;
}

// The encoding of an XML declaration at the page's start.
QByteArray XmlDeclarationEncoding(const QByteArray& bytes, qsizetype start)
{
    if (!bytes.mid(start, 6).startsWith("<?xml") || bytes.size() <= start + 5 ||
        !IsSpace(bytes.at(start + 5)))
        return {};
    const qsizetype close = bytes.indexOf("?>", start);
    if (close < 0 || close - start > 1024)
        return {};
    qsizetype pos = start + 5;
    QByteArray name;
    QByteArray value;
    while (NextAttribute(bytes, pos, close, name, value)) {
        if (name == "encoding")
            return value;
    }
    return {};
}

// The charset the page's first meta tag that declares one names, looked for
// in its head as a browser's prescan does (comments skipped).
QByteArray MetaCharset(const QByteArray& bytes, qsizetype start)
{
    const qsizetype limit = qMin(bytes.size(), kPrescanLimit);
    qsizetype pos = start;
    while (pos < limit) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0 || open >= limit)
            break;
        if (bytes.mid(open, 4) == "<!--") {
            const qsizetype close = bytes.indexOf("-->", open + 4);
            if (close < 0)
                break;
            pos = close + 3;
            continue;
        }
        if (StartsWithNoCase(bytes, open + 1, "body") || StartsWithNoCase(bytes, open + 1, "/head"))
            break;
        const qsizetype close = bytes.indexOf('>', open);
        if (close < 0)
            break;
        if (StartsWithNoCase(bytes, open + 1, "meta") && open + 5 < bytes.size() &&
            (IsSpace(bytes.at(open + 5)) || bytes.at(open + 5) == '/')) {
            qsizetype at = open + 5;
            QByteArray name;
            QByteArray value;
            QByteArray httpEquiv;
            QByteArray content;
            QByteArray charset;
            while (NextAttribute(bytes, at, close, name, value)) {
                if (name == "charset" && charset.isEmpty())
                    charset = value;
                else if (name == "http-equiv")
                    httpEquiv = value.trimmed().toLower();
                else if (name == "content" && content.isEmpty())
                    content = value;
            }
            if (!charset.isEmpty())
                return charset;
            if (httpEquiv == "content-type") {
                const QByteArray declared = CharsetOfContentType(content);
                if (!declared.isEmpty())
                    return declared;
            }
        }
        pos = close + 1;
    }
    return {};
}

enum class EDecoder { Utf8, Windows1252, Named, Unknown };

bool IsUtf8Label(const QByteArray& label)
{
    return label == "utf-8" || label == "utf8" || label == "unicode-1-1-utf-8" || label == "unicode11utf8" ||
           label == "unicode20utf8" || label == "x-unicode20utf8";
}

// The decoder a declared label stands for, as browsers map labels: the
// Latin-1 and ASCII names are windows-1252, a UTF-16 name in a page that
// has no byte-order mark is UTF-8.
EDecoder DecoderOfLabel(const QByteArray& label)
{
    static const char* const kUtf16[] = {"utf-16",    "utf-16le",        "utf-16be",    "unicode",    "ucs-2",
                                         "csunicode", "iso-10646-ucs-2", "unicodefeff", "unicodefffe"};
    static const char* const kWindows1252[] = {
        "windows-1252", "ansi_x3.4-1968", "ascii",     "cp1252",   "cp819",      "csisolatin1",     "ibm819",
        "iso-8859-1",   "iso-ir-100",     "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1",
        "latin1",       "us-ascii",       "x-cp1252"};
    if (IsUtf8Label(label))
        return EDecoder::Utf8;
    for (const char* name : kUtf16) {
        if (label == name)
            return EDecoder::Utf8;
    }
    for (const char* name : kWindows1252) {
        if (label == name)
            return EDecoder::Windows1252;
    }
    return QStringDecoder(label.constData()).isValid() ? EDecoder::Named : EDecoder::Unknown;
}

QString DecodeUtf8(const QByteArray& bytes, qsizetype from, bool* valid = nullptr)
{
    // The mark is the caller's: one at this point is a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(QByteArrayView(bytes).sliced(from));
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

QString UpToZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

} // namespace

QString BvnDecodeWindows1252(const QByteArray& bytes)
{
    // 0x80-0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D stay the
    // controls of their number, as browsers decode them.
    static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
    }
    return text;
}

QString BvnDecodeHTMLPage(const QByteArray& bytes, SPageCharset* charset)
{
    SPageCharset found;
    QString text;
    const auto done = [&](QString decoded) {
        if (charset)
            *charset = found;
        return UpToZero(std::move(decoded));
    };

    found.source = SPageCharset::ESource::ByteOrderMark;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found.name = QStringLiteral("UTF-8");
        return done(DecodeUtf8(bytes, 3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.at(0) == '\xFF';
        found.name = little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        return done(decoder(QByteArrayView(bytes).sliced(2)));
    }

    found.source = SPageCharset::ESource::Declared;
    QByteArray label = XmlDeclarationEncoding(bytes, 0);
    if (label.isEmpty())
        label = MetaCharset(bytes, 0);
    label = label.trimmed().toLower();
    if (!label.isEmpty()) {
        switch (DecoderOfLabel(label)) {
        case EDecoder::Utf8:
            found.name = QStringLiteral("UTF-8");
            return done(DecodeUtf8(bytes, 0));
        case EDecoder::Windows1252:
            found.name = QStringLiteral("windows-1252");
            return done(BvnDecodeWindows1252(bytes));
        case EDecoder::Named: {
            found.name = QString::fromLatin1(label);
            QStringDecoder decoder(label.constData(), QStringConverter::Flag::ConvertInitialBom);
            return done(decoder(bytes));
        }
        case EDecoder::Unknown:
            break; // a name no browser knows: the bytes decide
        }
    }

    found.source = SPageCharset::ESource::Sniffed;
    bool valid = false;
    text = DecodeUtf8(bytes, 0, &valid);
    if (valid) {
        found.name = QStringLiteral("UTF-8");
        return done(std::move(text));
    }
    found.name = QStringLiteral("windows-1252");
    return done(BvnDecodeWindows1252(bytes));
}

bool BvnReadHTMLPage(const QString& path, QString& text, QString* error, SPageCharset* charset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    text = BvnDecodeHTMLPage(bytes, charset);
    return true;
}

bool BvnDeclareUtf8(QString& page)
{
    bool changed = false;
    // The XML declaration's encoding, when it names another set.
    static const QRegularExpression xmlEncoding(
        QStringLiteral("^(\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*)([\"'])([^\"']*)\\2"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch xml = xmlEncoding.match(page);
    if (xml.hasMatch() && !IsUtf8Label(xml.captured(3).trimmed().toLower().toLatin1())) {
        page.replace(xml.capturedStart(3), xml.capturedLength(3), QStringLiteral("UTF-8"));
        changed = true;
    }

    const QByteArray meta = MetaCharset(page.left(kPrescanLimit).toUtf8(), 0).trimmed().toLower();
    if (meta.isEmpty()) {
        // Undeclared ASCII reads the same in every set a browser may guess.
        const bool ascii =
            std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            return changed;
    } else if (IsUtf8Label(meta)) {
        return changed;
    }
    return CCharsetUpdater().UpdateCharsetToUTF8(page) || changed;
}
