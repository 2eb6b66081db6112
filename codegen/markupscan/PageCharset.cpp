#include "PageCharset.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "PageUpdater.h"

#include <array>
#include <cctype>

#include <QHash>

namespace {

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

// Every label of the encoding standard and the name of its encoding.
struct SLabel
{
    const char* label;
    const char* encoding;
};

// clang-format off
constexpr SLabel kLabels[] = {
    {"unicode-1-1-utf-8", "UTF-8"}, {"unicode11utf8", "UTF-8"}, {"unicode20utf8", "UTF-8"}, {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"}, {"x-unicode20utf8", "UTF-8"},
    {"866", "IBM866"}, {"cp866", "IBM866"}, {"csibm866", "IBM866"}, {"ibm866", "IBM866"},
    {"csisolatin2", "ISO-8859-2"}, {"iso-8859-2", "ISO-8859-2"}, {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"}, {"iso88592", "ISO-8859-2"}, {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"}, {"l2", "ISO-8859-2"}, {"latin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"}, {"iso-8859-3", "ISO-8859-3"}, {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"}, {"iso88593", "ISO-8859-3"}, {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"}, {"l3", "ISO-8859-3"}, {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"}, {"iso-8859-4", "ISO-8859-4"}, {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"}, {"iso88594", "ISO-8859-4"}, {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"}, {"l4", "ISO-8859-4"}, {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"}, {"cyrillic", "ISO-8859-5"}, {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"}, {"iso8859-5", "ISO-8859-5"}, {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"}, {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"}, {"asmo-708", "ISO-8859-6"}, {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"}, {"csisolatinarabic", "ISO-8859-6"}, {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"}, {"iso-8859-6-e", "ISO-8859-6"}, {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"}, {"iso8859-6", "ISO-8859-6"}, {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"}, {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"}, {"ecma-118", "ISO-8859-7"}, {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"}, {"greek8", "ISO-8859-7"}, {"iso-8859-7", "ISO-8859-7"}, {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"}, {"iso88597", "ISO-8859-7"}, {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"}, {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"}, {"csisolatinhebrew", "ISO-8859-8"}, {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"}, {"iso-8859-8-e", "ISO-8859-8"}, {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"}, {"iso88598", "ISO-8859-8"}, {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"}, {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"}, {"iso-8859-8-i", "ISO-8859-8-I"}, {"logical", "ISO-8859-8-I"},
    {"csisolatin6", "ISO-8859-10"}, {"iso-8859-10", "ISO-8859-10"}, {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"}, {"iso885910", "ISO-8859-10"}, {"l6", "ISO-8859-10"}, {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"}, {"iso8859-13", "ISO-8859-13"}, {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"}, {"iso8859-14", "ISO-8859-14"}, {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"}, {"iso-8859-15", "ISO-8859-15"}, {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"}, {"iso_8859-15", "ISO-8859-15"}, {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"}, {"koi", "KOI8-R"}, {"koi8", "KOI8-R"}, {"koi8-r", "KOI8-R"}, {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"}, {"koi8-u", "KOI8-U"},
    {"csmacintosh", "macintosh"}, {"mac", "macintosh"}, {"macintosh", "macintosh"}, {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"}, {"iso-8859-11", "windows-874"}, {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"}, {"tis-620", "windows-874"}, {"windows-874", "windows-874"},
    {"cp1250", "windows-1250"}, {"windows-1250", "windows-1250"}, {"x-cp1250", "windows-1250"},
    {"cp1251", "windows-1251"}, {"windows-1251", "windows-1251"}, {"x-cp1251", "windows-1251"},
    {"ansi_x3.4-1968", "windows-1252"}, {"ascii", "windows-1252"}, {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"}, {"csisolatin1", "windows-1252"}, {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"}, {"iso-ir-100", "windows-1252"}, {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"}, {"iso_8859-1", "windows-1252"}, {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"}, {"latin1", "windows-1252"}, {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"}, {"x-cp1252", "windows-1252"},
    {"cp1253", "windows-1253"}, {"windows-1253", "windows-1253"}, {"x-cp1253", "windows-1253"},
    {"cp1254", "windows-1254"}, {"csisolatin5", "windows-1254"}, {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"}, {"iso8859-9", "windows-1254"}, {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"}, {"iso_8859-9:1989", "windows-1254"}, {"l5", "windows-1254"},
    {"latin5", "windows-1254"}, {"windows-1254", "windows-1254"}, {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"}, {"windows-1255", "windows-1255"}, {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"}, {"windows-1256", "windows-1256"}, {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"}, {"windows-1257", "windows-1257"}, {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"}, {"windows-1258", "windows-1258"}, {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"}, {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"chinese", "GBK"}, {"csgb2312", "GBK"}, {"csiso58gb231280", "GBK"}, {"gb2312", "GBK"}, {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"}, {"gbk", "GBK"}, {"iso-ir-58", "GBK"}, {"x-gbk", "GBK"},
    {"gb18030", "gb18030"},
    {"big5", "Big5"}, {"big5-hkscs", "Big5"}, {"cn-big5", "Big5"}, {"csbig5", "Big5"}, {"x-x-big5", "Big5"},
    {"cseucpkdfmtjapanese", "EUC-JP"}, {"euc-jp", "EUC-JP"}, {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"}, {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "Shift_JIS"}, {"ms932", "Shift_JIS"}, {"ms_kanji", "Shift_JIS"}, {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"}, {"sjis", "Shift_JIS"}, {"windows-31j", "Shift_JIS"}, {"x-sjis", "Shift_JIS"},
    {"cseuckr", "EUC-KR"}, {"csksc56011987", "EUC-KR"}, {"euc-kr", "EUC-KR"}, {"iso-ir-149", "EUC-KR"},
    {"korean", "EUC-KR"}, {"ks_c_5601-1987", "EUC-KR"}, {"ks_c_5601-1989", "EUC-KR"}, {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"}, {"windows-949", "EUC-KR"},
    {"csiso2022kr", "replacement"}, {"hz-gb-2312", "replacement"}, {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"}, {"iso-2022-kr", "replacement"},
    {"unicodefffe", "UTF-16BE"}, {"utf-16be", "UTF-16BE"},
    {"csunicode", "UTF-16LE"}, {"iso-10646-ucs-2", "UTF-16LE"}, {"ucs-2", "UTF-16LE"}, {"unicode", "UTF-16LE"},
    {"unicodefeff", "UTF-16LE"}, {"utf-16", "UTF-16LE"}, {"utf-16le", "UTF-16LE"},
    {"x-user-defined", "x-user-defined"},
};
// clang-format on

// The encoding a label names, as browsers map labels (the blanks around it
// and the case do not count); empty for a label no browser knows.
QString EncodingOfLabel(const QByteArray& label)
{
    const QByteArray key = label.trimmed().toLower();
    for (const SLabel& entry : kLabels) {
        if (key == entry.label)
            return QLatin1String(entry.encoding);
    }
    return {};
}

// The encoding a page's own declaration names: UTF-16 cannot be declared in
// bytes read as ASCII (the page is UTF-8 then), x-user-defined is read as
// windows-1252.
QString DeclaredEncoding(const QByteArray& label)
{
    const QString encoding = EncodingOfLabel(label);
    if (encoding.startsWith(QLatin1String("UTF-16")))
        return QStringLiteral("UTF-8");
    if (encoding == QLatin1String("x-user-defined"))
        return QStringLiteral("windows-1252");
    return encoding;
}

// The label a meta tag declares; pos is after the tag's name and moves past
// the tag.
QByteArray MetaTagLabel(const QByteArray& bytes, qsizetype& pos)
{
    QByteArray name;
    QByteArray value;
    QByteArray httpEquiv;
    QByteArray content;
    QByteArray charset;
    bool hasContent = false;
    while (NextAttribute(bytes, pos, bytes.size(), name, value)) {
        if (name == "charset" && charset.isEmpty()) {
            charset = value;
        } else if (name == "http-equiv" && httpEquiv.isEmpty()) {
            httpEquiv = value.trimmed().toLower();
        } else if (name == "content" && !hasContent) {
            content = value;
            hasContent = true;
        }
    }
    ++pos; // the ">"
    if (!charset.isEmpty())
        return charset;
    return httpEquiv == "content-type" ? CharsetOfContentType(content) : QByteArray();
}

bool IsOneOf(const QByteArray& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* one) { return name == one; });
}

// The encoding the page's meta tags declare, looked for where browsers look:
// the first tag naming a known encoding in the first 1024 bytes, and past
// them for as long as only tags a head holds came. Comments and the text of
// scripts, styles and titles hold no tags.
QString MetaEncoding(const QByteArray& bytes)
{
    constexpr qsizetype kAlwaysScanned = 1024;
    bool inHead = true;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0 || (!inHead && open >= kAlwaysScanned))
            break;
        pos = open + 1;
        if (bytes.mid(open, 4) == "<!--") {
            const qsizetype close = bytes.indexOf("-->", open + 4);
            if (close < 0)
                break;
            pos = close + 3;
            continue;
        }
        const bool end = pos < bytes.size() && bytes.at(pos) == '/';
        const qsizetype nameStart = end ? pos + 1 : pos;
        if (nameStart >= bytes.size() || !std::isalpha(static_cast<unsigned char>(bytes.at(nameStart)))) {
            if (end || bytes.at(pos) == '!' || bytes.at(pos) == '?') {
                // A doctype, processing instruction or bogus comment.
                const qsizetype close = bytes.indexOf('>', pos);
                if (close < 0)
                    break;
                pos = close + 1;
            }
            continue;
        }
        QByteArray name;
        pos = nameStart;
        while (pos < bytes.size() && !IsSpace(bytes.at(pos)) && bytes.at(pos) != '/' && bytes.at(pos) != '>')
            name += Lower(bytes.at(pos++));
        const bool headTag =
            IsOneOf(name, {"script", "noscript", "style", "link", "meta", "object", "title", "base"}) ||
            (!end && IsOneOf(name, {"html", "head"}));
        inHead = inHead && headTag;
        if (end) {
            const qsizetype close = bytes.indexOf('>', pos);
            pos = close < 0 ? bytes.size() : close + 1;
            continue;
        }
        if (name == "meta") {
            const QString encoding = DeclaredEncoding(MetaTagLabel(bytes, pos));
            if (!encoding.isEmpty())
                return encoding;
            continue;
        }
        QByteArray attribute;
        QByteArray value;
        while (NextAttribute(bytes, pos, bytes.size(), attribute, value)) {
        }
        ++pos;
        if (name == "plaintext")
            break;
        if (IsOneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"})) {
            // On at its end tag.
            qsizetype close = pos;
            while ((close = bytes.indexOf("</", close)) >= 0 &&
                   !StartsWithNoCase(bytes, close + 2, name.constData()))
                close += 2;
            if (close < 0)
                break;
            pos = close;
        }
    }
    return {};
}

// A single-byte encoding read with the system's table of the set, changed
// where browsers read a byte otherwise.
struct SSingleByte
{
    const char* encoding;
    const char* systemName;
    std::initializer_list<std::pair<quint8, char16_t>> changes;
};

const SSingleByte kSingleByte[] = {
    {"IBM866", "ibm-866", {}},
    {"ISO-8859-2", "ISO-8859-2", {}},
    {"ISO-8859-3", "ISO-8859-3", {}},
    {"ISO-8859-4", "ISO-8859-4", {}},
    {"ISO-8859-5", "ISO-8859-5", {}},
    {"ISO-8859-6", "ISO-8859-6", {}},
    {"ISO-8859-7", "ISO-8859-7", {}},
    {"ISO-8859-8", "ISO-8859-8", {}},
    {"ISO-8859-8-I", "ISO-8859-8", {}},
    {"ISO-8859-10", "ISO-8859-10", {}},
    {"ISO-8859-13", "ISO-8859-13", {}},
    {"ISO-8859-14", "ISO-8859-14", {}},
    {"ISO-8859-15", "ISO-8859-15", {}},
    {"KOI8-R", "KOI8-R", {}},
    {"KOI8-U", "KOI8-U", {{0xAE, 0x045E}, {0xBE, 0x040E}}},
    {"macintosh", "macintosh", {}},
    {"windows-874",
     "windows-874",
     {{0xDB, 0xFFFD},
      {0xDC, 0xFFFD},
      {0xDD, 0xFFFD},
      {0xDE, 0xFFFD},
      {0xFC, 0xFFFD},
      {0xFD, 0xFFFD},
      {0xFE, 0xFFFD},
      {0xFF, 0xFFFD}}},
    {"windows-1250", "windows-1250", {}},
    {"windows-1251", "windows-1251", {}},
    {"windows-1253", "windows-1253", {{0xAA, 0xFFFD}}},
    {"windows-1254", "windows-1254", {}},
    {"windows-1255", "windows-1255", {{0xCA, 0x05BA}}},
    {"windows-1256", "windows-1256", {}},
    {"windows-1257", "windows-1257", {}},
    {"windows-1258", "windows-1258", {}},
    {"x-mac-cyrillic", "x-mac-cyrillic", {}},
};

// ISO-8859-16 from 0xA0 on: the system has no table of it.
constexpr char16_t kIso885916[96] = {
    0x00A0, 0x0104, 0x0105, 0x0141, 0x20AC, 0x201E, 0x0160, 0x00A7, 0x0161, 0x00A9, 0x0218, 0x00AB,
    0x0179, 0x00AD, 0x017A, 0x017B, 0x00B0, 0x00B1, 0x010C, 0x0142, 0x017D, 0x201D, 0x00B6, 0x00B7,
    0x017E, 0x010D, 0x0219, 0x00BB, 0x0152, 0x0153, 0x0178, 0x017C, 0x00C0, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0106, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x0110, 0x0143, 0x00D2, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x015A, 0x0170, 0x00D9, 0x00DA, 0x00DB,
    0x00DC, 0x0118, 0x021A, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x0107, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x0111, 0x0144, 0x00F2, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x015B, 0x0171, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0119, 0x021B, 0x00FF};

using HighHalf = std::array<char16_t, 128>;

// The letters of the bytes 0x80-0xFF in every single-byte encoding.
const QHash<QString, HighHalf>& SingleByteTables()
{
    static const QHash<QString, HighHalf> tables = [] {
        QHash<QString, HighHalf> made;
        for (const SSingleByte& set : kSingleByte) {
            HighHalf high;
            QStringDecoder decoder(set.systemName);
            for (int b = 0x80; b <= 0xFF; ++b) {
                decoder.resetState();
                const char byte = char(b);
                const QString letter = decoder.isValid() ? decoder(QByteArrayView(&byte, 1)) : QString();
                // The system gives a byte its table leaves out as SUB or U+FFFD.
                high[b - 0x80] = letter.size() == 1 && letter.at(0) != QChar(0x1A) ? letter.at(0).unicode()
                                                                                   : char16_t(0xFFFD);
            }
            for (const auto& [byte, letter] : set.changes)
                high[byte - 0x80] = letter;
            made.insert(QLatin1String(set.encoding), high);
        }
        HighHalf iso885916;
        for (int b = 0x80; b <= 0xFF; ++b)
            iso885916[b - 0x80] = b < 0xA0 ? char16_t(b) : kIso885916[b - 0xA0];
        made.insert(QStringLiteral("ISO-8859-16"), iso885916);
        return made;
    }();
    return tables;
}

// The system's decoder that reads a multi-byte encoding as browsers do (the
// standard reads GBK as gb18030).
const char* MultiByteSystemName(const QString& encoding)
{
    static const std::pair<const char*, const char*> kNames[] = {
        {"GBK", "GB18030"},
        {"gb18030", "GB18030"},
        {"Big5", "Big5-HKSCS"},
        {"EUC-JP", "EUC-JP"},
        {"ISO-2022-JP", "ISO-2022-JP"},
        {"Shift_JIS", "windows-31j"},
        {"EUC-KR", "windows-949-2000"},
    };
    for (const auto& [name, system] : kNames) {
        if (encoding == QLatin1String(name))
            return system;
    }
    return "";
}

// Codes the system's gb18030 table gives letters of the private use area,
// and the letters browsers read there since the set gave them their own.
constexpr std::pair<char16_t, char16_t> kGb18030Moved[] = {
    {0xE5E5, 0x3000}, {0xE78D, 0xFE10}, {0xE78E, 0xFE12}, {0xE78F, 0xFE11}, {0xE790, 0xFE13},
    {0xE791, 0xFE14}, {0xE792, 0xFE15}, {0xE793, 0xFE16}, {0xE794, 0xFE17}, {0xE795, 0xFE18},
    {0xE796, 0xFE19}, {0xE81E, 0x9FB4}, {0xE826, 0x9FB5}, {0xE82B, 0x9FB6}, {0xE82C, 0x9FB7},
    {0xE832, 0x9FB8}, {0xE843, 0x9FB9}, {0xE854, 0x9FBA}, {0xE864, 0x9FBB}};

// gb18030 bytes with each 0x80 that stands where a character starts (the
// euro sign of the older GBK, which browsers read) as the set's own code of
// the euro sign, which the system reads.
QByteArray WithEuroOfGbk(const QByteArray& bytes)
{
    if (!bytes.contains('\x80'))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (qsizetype i = 0; i < bytes.size();) {
        const quint8 b = quint8(bytes.at(i));
        if (b == 0x80) {
            out += "\xA2\xE3";
            ++i;
            continue;
        }
        qsizetype length = 1;
        if (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) {
            const quint8 next = quint8(bytes.at(i + 1));
            length = next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
        length = qMin(length, bytes.size() - i);
        out += bytes.mid(i, length);
        i += length;
    }
    return out;
}

// The bytes read in an encoding of the standard (by its name).
QString DecodeAs(const QString& encoding, const QByteArray& bytes)
{
    if (encoding == QLatin1String("UTF-8"))
        return DecodeUtf8(bytes, 0);
    if (encoding == QLatin1String("windows-1252"))
        return BvnDecodeWindows1252(bytes);
    if (encoding.startsWith(QLatin1String("UTF-16"))) {
        QStringDecoder decoder(encoding.endsWith(QLatin1String("LE")) ? QStringConverter::Utf16LE
                                                                      : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        return decoder(bytes);
    }
    if (encoding == QLatin1String("replacement"))
        return bytes.isEmpty() ? QString() : QString(QChar(QChar::ReplacementCharacter));
    const auto table = SingleByteTables().constFind(encoding);
    if (table != SingleByteTables().cend() || encoding == QLatin1String("x-user-defined")) {
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const quint8 b = quint8(bytes.at(i));
            text[i] = QChar(b < 0x80                             ? char16_t(b)
                            : table != SingleByteTables().cend() ? (*table)[b - 0x80]
                                                                 : char16_t(0xF780 + b - 0x80));
        }
        return text;
    }
    const bool gb18030 = encoding == QLatin1String("GBK") || encoding == QLatin1String("gb18030");
    QStringDecoder decoder(MultiByteSystemName(encoding), QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(gb18030 ? WithEuroOfGbk(bytes) : bytes);
    // The system gives a sequence its table leaves out as SUB.
    if (!bytes.contains('\x1A'))
        text.replace(QChar(0x1A), QChar(QChar::ReplacementCharacter));
    if (gb18030) {
        for (QChar& c : text) {
            for (const auto& [privateUse, letter] : kGb18030Moved) {
                if (c.unicode() == privateUse)
                    c = QChar(letter);
            }
        }
    }
    return text;
}

bool IsUtf8Label(const QByteArray& label)
{
    return EncodingOfLabel(label) == QLatin1String("UTF-8");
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

QString BvnDecodeHTMLPage(const QByteArray& bytes, SPageCharset* charset, const QByteArray& transportLabel)
{
    SPageCharset found;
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
        found.name = bytes.at(0) == '\xFF' ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        return done(DecodeAs(found.name, bytes.sliced(2)));
    }

    found.source = SPageCharset::ESource::Transport;
    found.name = EncodingOfLabel(transportLabel);
    if (found.name.isEmpty()) {
        // The page's meta tags first: browsers do not read a page's XML
        // declaration as HTML once a meta tag declared another set.
        found.source = SPageCharset::ESource::Declared;
        found.name = MetaEncoding(bytes);
        if (found.name.isEmpty())
            found.name = DeclaredEncoding(XmlDeclarationEncoding(bytes, 0));
    }
    if (!found.name.isEmpty())
        return done(DecodeAs(found.name, bytes));

    // No name a browser knows: the bytes decide.
    found.source = SPageCharset::ESource::Sniffed;
    bool valid = false;
    QString text = DecodeUtf8(bytes, 0, &valid);
    if (valid) {
        found.name = QStringLiteral("UTF-8");
        return done(std::move(text));
    }
    found.name = QStringLiteral("windows-1252");
    return done(BvnDecodeWindows1252(bytes));
}

QByteArray BvnCharsetOfContentType(const QByteArray& contentType)
{
    return CharsetOfContentType(contentType).trimmed();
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
    if (xml.hasMatch() && !IsUtf8Label(xml.captured(3).toLatin1())) {
        page.replace(xml.capturedStart(3), xml.capturedLength(3), QStringLiteral("UTF-8"));
        changed = true;
    }

    const QString meta = MetaEncoding(page.toUtf8());
    if (meta.isEmpty()) {
        // Undeclared ASCII reads the same in every set a browser may guess.
        const bool ascii =
            std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            return changed;
    } else if (meta == QLatin1String("UTF-8")) {
        return changed;
    }
    return CCharsetUpdater().UpdateCharsetToUTF8(page) || changed;
}
