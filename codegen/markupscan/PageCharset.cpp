/*
 * Turns the raw bytes of an HTML page into text in the encoding a browser would pick, and rewrites
 * a page's declaration for output in UTF-8. Labels from the transport header, the meta tags or the
 * XML declaration go through one label table, which gives the standard's encoding names that the
 * decoding step compares against. Detection tries its sources in order and stops at the first that
 * names a known encoding; when none does, a trial UTF-8 decoding decides. The tables for
 * single-byte sets are built on first use and shared from then on.
 */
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

// The five blanks of HTML, without the vertical tab. Comparing characters instead of calling
// isspace keeps the locale out of it and takes bytes from 0x80 up without a cast.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Folds ASCII letters only, so bytes from 0x80 up, which may be parts of longer characters, pass
// through unchanged.
char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only the page's bytes are folded, so word has to be in lower case already. A word that would run
// past the end of the bytes does not match.
bool StartsWithNoCase(const QByteArray& bytes, qsizetype at, const char* word)
{
    for (qsizetype i = 0; word[i] != 0; ++i) {
        // The range test comes first because at() may not be asked for a position past the end.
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
    // Callers hand in the same two buffers for each attribute, so what the last one left has to go
    // first.
    name.clear();
    value.clear();
    while (pos < end && (IsSpace(bytes.at(pos)) || bytes.at(pos) == '/'))
        ++pos;
    // pos stays on the ">" here; callers that go on after the tag step over it themselves.
    if (pos >= end || bytes.at(pos) == '>')
        return false;
    // A stray "=" where a name should start leaves the name empty, but the code below still moves
    // past it. In "<meta =x charset=y>" the first call gives an empty name with the value "x", the
    // second gives "charset", so a caller's loop always gets to the tag's end.
    while (pos < end && !IsSpace(bytes.at(pos)) && bytes.at(pos) != '=' && bytes.at(pos) != '>' &&
           (bytes.at(pos) != '/' || name.isEmpty()))
        name += Lower(bytes.at(pos++));
    while (pos < end && IsSpace(bytes.at(pos)))
        ++pos;
    // An attribute without a value, such as "async": it counts, with an empty value, and pos
    // already stands at whatever follows the blanks.
    if (pos >= end || bytes.at(pos) != '=')
        return true;
    ++pos;
    while (pos < end && IsSpace(bytes.at(pos)))
        ++pos;
    // Inside quotes blanks and ">" belong to the value. A quote that is not closed takes
    // everything up to end.
    if (pos < end && (bytes.at(pos) == '"' || bytes.at(pos) == '\'')) {
        const char quote = bytes.at(pos++);
        while (pos < end && bytes.at(pos) != quote)
            value += bytes.at(pos++);
        if (pos < end)
            ++pos;
    } else {
        // Without quotes only a blank or ">" ends the value; a slash stays part of it, so
        // "charset=utf-8/>" gives "utf-8/".
        while (pos < end && !IsSpace(bytes.at(pos)) && bytes.at(pos) != '>')
            value += bytes.at(pos++);
    }
    return true;
}

// The charset named in a content type ("text/html; charset=iso-8859-1").
QByteArray CharsetOfContentType(const QByteArray& content)
{
    // The search runs on a lower-case copy of the same length, so the position found holds for
    // content too, and the value is returned in its own case. Only the first "charset" is looked
    // at; without a "=" after it the result is empty.
    const qsizetype at = content.toLower().indexOf("charset");
    if (at < 0)
        return {};
    // Past the seven letters of "charset".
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
        // A quote without its partner makes the whole parameter void instead of taking the rest of
        // the text as a name.
        if (close < 0)
            return {};
        return content.mid(pos, close - pos);
    }
    // Without quotes the name ends at a blank or at the next parameter: "charset=utf-8; x=1" gives
    // "utf-8".
    while (pos < content.size() && !IsSpace(content.at(pos)) && content.at(pos) != ';')
        value += content.at(pos++);
    return value;
}

// The encoding of an XML declaration at the page's start.
QByteArray XmlDeclarationEncoding(const QByteArray& bytes, qsizetype start)
{
    // The blank after the five characters "<?xml" keeps out other instructions such as
    // "<?xml-stylesheet". The size is tested before the byte at start + 5 is read.
    if (!bytes.mid(start, 6).startsWith("<?xml") || bytes.size() <= start + 5 ||
        !IsSpace(bytes.at(start + 5)))
        return {};
    const qsizetype close = bytes.indexOf("?>", start);
    // A declaration that is not closed, or whose end is more than 1024 bytes away, counts as none.
    if (close < 0 || close - start > 1024)
        return {};
    // The declaration's parts have the form of attributes, so the tag reader serves here too. With
    // close as its end the "?" of "?>" stays out of the last one. In <?xml version="1.0"
    // encoding="iso-8859-2"?> the first round gives version, the second encoding.
    qsizetype pos = start + 5;
    QByteArray name;
    QByteArray value;
    while (NextAttribute(bytes, pos, close, name, value)) {
        if (name == "encoding")
            return value;
    }
    return {};
}

// from must not lie past the end of bytes. Invalid sequences do not stop the decoding; they are
// reported through valid when the caller passes it.
QString DecodeUtf8(const QByteArray& bytes, qsizetype from, bool* valid = nullptr)
{
    // The mark is the caller's: one at this point is a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The decoder does its work when its result is turned into the QString, so hasError() below
    // means something only after this line.
    QString text = decoder(QByteArrayView(bytes).sliced(from));
    if (valid)
        *valid = !decoder.hasError();
    return text;
}

// Cuts decoded text, not bytes: in UTF-16 each ASCII letter has a zero byte, and a cut before
// decoding would end such a page at its first letter.
QString UpToZero(QString text)
{
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

// The encodings of the encoding standard, each with its labels.
struct SEncodingLabels
{
    // The name DecodeAs compares with, letter for letter, and the one callers get in SPageCharset.
    const char* encoding;
    const char* labels; // separated by blanks
};

// Labels have to be in lower case with blanks between them, as EncodingOfLabel folds the key and
// searches for it between blanks. An encoding added here also needs a way to be read in DecodeAs.
constexpr SEncodingLabels kLabels[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2",
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3",
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4",
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5",
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {"ISO-8859-6", "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 "
                   "iso-8859-6-e iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7", "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
                   "iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8", "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 "
                   "iso88598 iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252", "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 "
                     "iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254", "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 "
                     "l5 latin5 windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "gb18030"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"EUC-KR", "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 "
               "ksc_5601 windows-949"},
    {"replacement", "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr"},
    {"UTF-16BE", "unicodefffe utf-16be"},
    {"UTF-16LE", "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"x-user-defined", "x-user-defined"},
};

// The encoding a label names, as browsers map labels (the blanks around it
// and the case do not count); empty for a label no browser knows.
QString EncodingOfLabel(const QByteArray& label)
{
    const QByteArray key = label.trimmed().toLower();
    // A key with a blank inside could match two neighbouring labels at once: "l2 latin2" stands in
    // the table just so, but is no label.
    if (key.isEmpty() || key.contains(' '))
        return {};
    for (const SEncodingLabels& entry : kLabels) {
        // The blanks around both sides make only whole labels match. Without them "iso-8859-1"
        // would be found inside "iso-8859-10", whose entry comes earlier, and give ISO-8859-10
        // instead of windows-1252.
        if ((' ' + QByteArray(entry.labels) + ' ').contains(' ' + key + ' '))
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
    // Stays empty for an unknown label, which tells the caller to go on looking.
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
    // All attributes are gathered before anything is decided, since content may stand before the
    // http-equiv that gives it its meaning. Of attributes with the same name the first counts,
    // though an empty charset or http-equiv leaves room for a later one.
    while (NextAttribute(bytes, pos, bytes.size(), name, value)) {
        if (name == "charset" && charset.isEmpty()) {
            charset = value;
        } else if (name == "http-equiv" && httpEquiv.isEmpty()) {
            httpEquiv = value.trimmed().toLower();
        } else if (name == "content" && !hasContent) {
            content = value;
            // A flag of its own, because an empty content is a value too and must not be replaced
            // by a second one.
            hasContent = true;
        }
    }
    // In a tag cut off by the page's end this puts pos one past the size, so a caller has to test
    // pos with "<" before it reads on.
    ++pos; // the ">"
    // The short form wins over the http-equiv pair, wherever in the tag the two stand.
    if (!charset.isEmpty())
        return charset;
    return httpEquiv == "content-type" ? CharsetOfContentType(content) : QByteArray();
}

// Compares the characters, not the pointers, and with regard to case: name has to be in lower case
// as the lists are.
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
    // The limit is on where a tag opens: one that opens at byte 1000 is read whole, even if it
    // ends past 1024.
    constexpr qsizetype kAlwaysScanned = 1024;
    // Holds until the first tag that a head does not hold; from then on the limit of 1024 bytes
    // applies.
    bool inHead = true;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0 || (!inHead && open >= kAlwaysScanned))
            break;
        // Each round moves at least past this "<", so the loop ends whatever the bytes are.
        pos = open + 1;
        if (bytes.mid(open, 4) == "<!--") {
            const qsizetype close = bytes.indexOf("-->", open + 4);
            // A comment that is not closed hides the rest of the page.
            if (close < 0)
                break;
            pos = close + 3;
            continue;
        }
        const bool end = pos < bytes.size() && bytes.at(pos) == '/';
        const qsizetype nameStart = end ? pos + 1 : pos;
        // After "<" or "</" only a letter starts a tag's name. The "<" of "a < b" is plain text,
        // and the search goes on right behind it.
        if (nameStart >= bytes.size() || !std::isalpha(static_cast<unsigned char>(bytes.at(nameStart)))) {
            if (end || (pos < bytes.size() && (bytes.at(pos) == '!' || bytes.at(pos) == '?'))) {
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
        // The end tags of head and html are left out on purpose: "</head>" ends the head just as
        // "<body>" does, while "</title>" or "</script>" does not.
        const bool headTag =
            IsOneOf(name, {"script", "noscript", "style", "link", "meta", "object", "title", "base"}) ||
            (!end && IsOneOf(name, {"html", "head"}));
        // Once false it stays false, so a link or script in the body does not open the head again.
        inHead = inHead && headTag;
        if (end) {
            const qsizetype close = bytes.indexOf('>', pos);
            pos = close < 0 ? bytes.size() : close + 1;
            continue;
        }
        if (name == "meta") {
            // The call also moves pos past the tag, so a tag with no label or an unknown one needs
            // only the continue below.
            const QString encoding = DeclaredEncoding(MetaTagLabel(bytes, pos));
            if (!encoding.isEmpty())
                return encoding;
            continue;
        }
        QByteArray attribute;
        QByteArray value;
        // The attributes are read one by one only to find the tag's real end, because a quoted
        // value may hold a ">", as in title="a>b".
        while (NextAttribute(bytes, pos, bytes.size(), attribute, value)) {
        }
        ++pos;
        // Nothing ends a plaintext element, so no tag can follow.
        if (name == "plaintext")
            break;
        // The content of these elements is text: a "<meta" in a script's string must not count as
        // a declaration.
        if (IsOneOf(name, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"})) {
            // On at its end tag.
            qsizetype close = pos;
            // Any "</" with another name is content and is stepped over. The name was folded when
            // it was read, as StartsWithNoCase needs it.
            while ((close = bytes.indexOf("</", close)) >= 0 &&
                   !StartsWithNoCase(bytes, close + 2, name.constData()))
                close += 2;
            if (close < 0)
                break;
            // pos stops at the "</" itself, so the next round reads the end tag like any other.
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
    // The name the set has for QStringDecoder; where it knows none, every high byte of the set
    // reads as U+FFFD.
    const char* systemName;
    // Pairs of a byte and its letter. The bytes have to be 0x80 or higher, as SingleByteTables
    // subtracts 0x80 to get the index.
    std::initializer_list<std::pair<quint8, char16_t>> changes;
};

// windows-1252 and ISO-8859-16 are not in the list because they have tables of their own.
// ISO-8859-8-I has the letters of ISO-8859-8, so both name the same system table. A change to
// 0xFFFD marks a byte that browsers leave unassigned.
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
    // Built once, at the first call, and only read after that; the language makes the start of a
    // static local safe between threads.
    static const QHash<QString, HighHalf> tables = [] {
        QHash<QString, HighHalf> made;
        for (const SSingleByte& set : kSingleByte) {
            HighHalf high;
            QStringDecoder decoder(set.systemName);
            for (int b = 0x80; b <= 0xFF; ++b) {
                // Each byte is decoded alone, so nothing the byte before it left in the decoder
                // may play a part.
                decoder.resetState();
                const char byte = char(b);
                const QString letter = decoder.isValid() ? decoder(QByteArrayView(&byte, 1)) : QString();
                // The system gives a byte its table leaves out as SUB or U+FFFD.
                high[b - 0x80] = letter.size() == 1 && letter.at(0) != QChar(0x1A) ? letter.at(0).unicode()
                                                                                   : char16_t(0xFFFD);
            }
            // After the system's table has been read, as these letters replace what it gave.
            for (const auto& [byte, letter] : set.changes)
                high[byte - 0x80] = letter;
            made.insert(QLatin1String(set.encoding), high);
        }
        // The bytes 0x80-0x9F are the controls of their number, the others come from the table
        // above: 0xA4 takes its entry 4, the euro sign 0x20AC.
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
    // Without such a byte there is nothing to change, and the page is passed on without a copy.
    if (!bytes.contains('\x80'))
        return bytes;
    QByteArray out;
    out.reserve(bytes.size() + 8);
    // Goes by whole characters, because 0x80 is also a valid second byte. In 81 80 80 the first
    // two bytes are one character and only the third is the euro sign, which gives 81 80 A2 E3.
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
            // A digit as the second byte marks a code of four bytes, anything else one of two.
            length = next >= 0x30 && next <= 0x39 ? 4 : 2;
        }
        // A character cut off by the end of the page is copied as far as it goes.
        length = qMin(length, bytes.size() - i);
        out += bytes.mid(i, length);
        i += length;
    }
    return out;
}

// The bytes read in an encoding of the standard (by its name).
QString DecodeAs(const QString& encoding, const QByteArray& bytes)
{
    // The sets with special rules come first, then the single-byte tables, and what is left goes
    // to a system decoder. encoding has to be a name from the label table, not a label.
    if (encoding == QLatin1String("UTF-8"))
        return DecodeUtf8(bytes, 0);
    if (encoding == QLatin1String("windows-1252"))
        return BvnDecodeWindows1252(bytes);
    // Reached through a byte-order mark or the server's label, as a page's own declaration of
    // UTF-16 is turned into UTF-8 beforehand. The caller has taken off the mark.
    if (encoding.startsWith(QLatin1String("UTF-16"))) {
        QStringDecoder decoder(encoding.endsWith(QLatin1String("LE")) ? QStringConverter::Utf16LE
                                                                      : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        return decoder(bytes);
    }
    // Browsers do not read the sets behind this name: a page in one of them becomes a single
    // U+FFFD, however long it is.
    if (encoding == QLatin1String("replacement"))
        return bytes.isEmpty() ? QString() : QString(QChar(QChar::ReplacementCharacter));
    const auto table = SingleByteTables().constFind(encoding);
    if (table != SingleByteTables().cend() || encoding == QLatin1String("x-user-defined")) {
        // In these sets one byte is one character, so the length is known and the loop fills every
        // position.
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const quint8 b = quint8(bytes.at(i));
            // x-user-defined has no table: its high bytes move into the private use area, 0x80 to
            // U+F780 and 0xFF to U+F7FF.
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
    // Done on the decoded text. None of the new letters is itself in the list's first column, so a
    // character changes at most once.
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

// Goes through the label table, so "utf8" or " UTF-8 " count as UTF-8 too.
bool IsUtf8Label(const QByteArray& label)
{
    return EncodingOfLabel(label) == QLatin1String("UTF-8");
}

} // namespace

// One byte gives one character and no byte is invalid, so this cannot fail. Only 0x80-0x9F need
// the table, for example 0x93, entry 19, the quotation mark U+201C; the other bytes are the
// character of their own number.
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
    // Every return goes through here, so the text is cut at its first zero and charset is filled
    // whichever way was taken. It sees found by reference: name and source have to be set before
    // the call.
    const auto done = [&](QString decoded) {
        if (charset)
            *charset = found;
        return UpToZero(std::move(decoded));
    };

    found.source = SPageCharset::ESource::ByteOrderMark;
    // The mark outranks every label. It is skipped here because the decoders are told to keep one
    // as a character.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        found.name = QStringLiteral("UTF-8");
        return done(DecodeUtf8(bytes, 3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        found.name = bytes.at(0) == '\xFF' ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        return done(DecodeAs(found.name, bytes.sliced(2)));
    }

    found.source = SPageCharset::ESource::Transport;
    // An unknown label gives an empty name, the same as no label at all, and the search goes on in
    // the page.
    found.name = EncodingOfLabel(transportLabel);
    if (found.name.isEmpty()) {
        // The page's meta tags first: browsers do not read a page's XML
        // declaration as HTML once a meta tag declared another set.
        found.source = SPageCharset::ESource::Declared;
        found.name = MetaEncoding(bytes);
        // Looked for at the very first byte only: a blank line before the declaration makes it
        // count as none.
        if (found.name.isEmpty())
            found.name = DeclaredEncoding(XmlDeclarationEncoding(bytes, 0));
    }
    if (!found.name.isEmpty())
        return done(DecodeAs(found.name, bytes));

    // No name a browser knows: the bytes decide.
    found.source = SPageCharset::ESource::Sniffed;
    // Text in another set with letters beyond ASCII is seldom valid UTF-8 by chance, so a decoding
    // without errors is taken as proof. Pure ASCII and an empty page end here as UTF-8 too.
    bool valid = false;
    QString text = DecodeUtf8(bytes, 0, &valid);
    if (valid) {
        found.name = QStringLiteral("UTF-8");
        return done(std::move(text));
    }
    // Reads any bytes at all, so it can stand last.
    found.name = QStringLiteral("windows-1252");
    return done(BvnDecodeWindows1252(bytes));
}

QByteArray BvnCharsetOfContentType(const QByteArray& contentType)
{
    // A quoted value may have blanks inside its quotes, which are trimmed here.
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
    // A read that fails after the open (a failing disk, a dropped network
    // folder) is no page: the caller's text stays.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A file has no server's label, so only its bytes decide. text and charset are not touched
    // before this point.
    text = BvnDecodeHTMLPage(bytes, charset);
    return true;
}

bool BvnDeclareUtf8(QString& page)
{
    // Kept apart because the XML declaration may have been changed even when the meta tags need
    // nothing.
    bool changed = false;
    // The XML declaration's encoding, when it names another set.
    static const QRegularExpression xmlEncoding(
        QStringLiteral("^(\\s*<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*)([\"'])([^\"']*)\\2"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch xml = xmlEncoding.match(page);
    if (xml.hasMatch() && !IsUtf8Label(xml.captured(3).toLatin1())) {
        // Replaces only the name between the quotes, so the quotes and the rest of the declaration
        // stay as they are.
        page.replace(xml.capturedStart(3), xml.capturedLength(3), QStringLiteral("UTF-8"));
        changed = true;
    }

    // MetaEncoding reads bytes, hence the conversion; only the name it finds matters here, not a
    // position.
    const QString meta = MetaEncoding(page.toUtf8());
    if (meta.isEmpty()) {
        // Undeclared ASCII reads the same in every set a browser may guess.
        const bool ascii =
            std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; });
        // A page with a letter beyond ASCII goes on to get a declaration.
        if (ascii)
            return changed;
    } else if (meta == QLatin1String("UTF-8")) {
        // A meta tag that names UTF-16 also comes back as UTF-8 and ends here, as browsers read
        // such a page as UTF-8.
        return changed;
    }
    // The call stands left of the "||" so that it runs in any case; the other way round, a changed
    // XML declaration would keep the meta tag from being updated.
    return CCharsetUpdater().UpdateCharsetToUTF8(page) || changed;
}
