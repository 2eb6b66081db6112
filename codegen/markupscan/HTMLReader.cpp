/*
 * Reads HTML text in one forward pass and reports tags, text and comments to an event handler,
 * with character references decoded. ReadText drives the pass: at a "<" it tries TryComment, then
 * TryTag, which collects attributes through ReadAttribute, and whatever neither accepts stays
 * text. Tag and attribute objects belong to the reader and are reused from tag to tag, so a
 * handler must copy what it wants to keep. The finders remember where the next delimiter lies,
 * which keeps broken markup from being searched again and again. Any event but the last can abort
 * the reading.
 */
#include "HTMLReader.h"

#include "StringUtils.h"

#include <algorithm>

namespace {

// A fixed set of ASCII characters. A no-break space is not in it, so one decoded from a reference
// at the end of the text survives the trimming in ReadText.
bool IsWhite(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f';
}

bool IsNameChar(QChar c)
{
    return c.isLetter() || c.isDigit() || c == u'-' || c == u'.' || c == u':' || c == u'_';
}

// The names of tags and attributes that pages use over and over: handed out
// shared instead of copied for every tag.
QString SharedName(const QChar* text, qsizetype length)
{
    static const QString known[] = {
        QStringLiteral("id"),     QStringLiteral("name"),     QStringLiteral("class"),
        QStringLiteral("type"),   QStringLiteral("style"),    QStringLiteral("value"),
        QStringLiteral("src"),    QStringLiteral("href"),     QStringLiteral("for"),
        QStringLiteral("div"),    QStringLiteral("input"),    QStringLiteral("label"),
        QStringLiteral("span"),   QStringLiteral("option"),   QStringLiteral("select"),
        QStringLiteral("script"), QStringLiteral("td"),       QStringLiteral("tr"),
        QStringLiteral("table"),  QStringLiteral("tabindex"), QStringLiteral("aria-label"),
        QStringLiteral("size"),   QStringLiteral("title"),    QStringLiteral("onclick"),
    };
    const QStringView view(text, length);
    for (const QString& name : known) {
        // The comparison is exact: "div" is handed out shared, while "DIV" is copied with its case
        // kept. Lookups such as FindAttribute ignore case instead.
        if (name.size() == length && name == view)
            return name;
    }
    return view.toString();
}

// Appends the character of a numeric reference. Codes above U+FFFF become a
// surrogate pair; codes that are no character (zero, a lone surrogate, beyond
// U+10FFFF) become the replacement character.
void AppendCodePoint(quint32 code, QString& out)
{
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = 0xFFFD;
    // 0x1F600, for one, is written as the pair 0xD83D 0xDE00.
    if (code > 0xFFFF) {
        const char32_t ucs = char32_t(code);
        out += QChar(QChar::highSurrogate(ucs));
        out += QChar(QChar::lowSurrogate(ucs));
    } else {
        out += QChar(char16_t(code));
    }
}

// Names of the Latin-1 references, codes 160 to 255 in order.
const char* const kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Built when the library loads.
const CCharEntityRefs g_entityRefs;

// Brings a reference name to the spelling of the table: the accented letters
// keep the case of their first letter, everything else is lower case.
QString NormalizeEntityName(const QString& name)
{
    const bool upperFirst = !name.isEmpty() && name.at(0).isUpper();
    // ETH and eth are two letters with codes of their own, 208 and 240, so the first letter
    // decides the case of the whole name.
    if (name.compare(u"eth", Qt::CaseInsensitive) == 0 || name.compare(u"thorn", Qt::CaseInsensitive) == 0)
        return upperFirst ? name.toUpper() : name.toLower();
    // The accent endings below cover neither Oslash nor AElig. Without these two tests the capital
    // forms would end up as the lower-case letters.
    if (name.compare(u"Oslash", Qt::CaseInsensitive) == 0)
        return upperFirst ? QStringLiteral("Oslash") : QStringLiteral("oslash");
    if (name.compare(u"AElig", Qt::CaseInsensitive) == 0)
        return upperFirst ? QStringLiteral("AElig") : QStringLiteral("aelig");
    if (name.size() > 1) {
        static const char16_t* const kAccents[] = {u"grave", u"acute", u"circ", u"uml",
                                                   u"tilde", u"cedil", u"ring"};
        const QStringView rest = QStringView(name).mid(1);
        // "EACUTE" becomes "Eacute" here, while "NBSP" matches no ending and falls through to
        // "nbsp".
        for (const char16_t* accent : kAccents) {
            if (rest.compare(QStringView(accent), Qt::CaseInsensitive) == 0)
                return name.left(1) + rest.toString().toLower();
        }
    }
    return name.toLower();
}

} // namespace

CLiteHTMLElemAttr::~CLiteHTMLElemAttr() = default;
CLiteHTMLAttributes::~CLiteHTMLAttributes() = default;
CLiteHTMLTag::~CLiteHTMLTag() = default;
ILiteHTMLReaderEvents::~ILiteHTMLReaderEvents() = default;

// When a tag repeats an attribute, the first one wins. End tags, and tags with no attribute kept,
// have no list at all, hence the null test.
const CLiteHTMLElemAttr* CLiteHTMLTag::FindAttribute(const QString& name) const
{
    if (!m_pcollAttr)
        return nullptr;
    for (int i = 0; i < m_pcollAttr->GetCount(); ++i) {
        const CLiteHTMLElemAttr* attr = m_pcollAttr->GetAt(i);
        if (attr->GetName().compare(name, Qt::CaseInsensitive) == 0)
            return attr;
    }
    return nullptr;
}

// An absent attribute gives false and leaves value as it was; one written without "=" gives true
// and an empty string.
bool CLiteHTMLTag::GetAttributeValue(const QString& name, QString& value) const
{
    const CLiteHTMLElemAttr* attr = FindAttribute(name);
    if (!attr)
        return false;
    value = attr->GetValue();
    return true;
}

// The offsets count from the start of the text given to ReadText and run from the name through the
// closing quote, the end being exclusive: name="a" at 10 gives 10 and 18.
bool CLiteHTMLTag::GetAttributeOffsets(const QString& name, quint32& start, quint32& end) const
{
    const CLiteHTMLElemAttr* attr = FindAttribute(name);
    if (!attr)
        return false;
    start = attr->GetStart();
    end = attr->GetEnd();
    return true;
}

// The default handlers do nothing but let the reading go on, so a derived class overrides only the
// events it needs.
void ILiteHTMLReaderEvents::BeginDocument(quint32, bool& bAbort)
{
    bAbort = false;
}

void ILiteHTMLReaderEvents::StartTag(CLiteHTMLTag*, quint32, bool& bAbort)
{
    bAbort = false;
}

void ILiteHTMLReaderEvents::EndTag(CLiteHTMLTag*, quint32, bool& bAbort)
{
    bAbort = false;
}

void ILiteHTMLReaderEvents::Characters(const QString&, quint32, bool& bAbort)
{
    bAbort = false;
}

void ILiteHTMLReaderEvents::Comment(const QString&, quint32, bool& bAbort)
{
    bAbort = false;
}

void ILiteHTMLReaderEvents::EndDocument(quint32, bool) {}

CCharEntityRefs::CCharEntityRefs()
{
    // The place in the array is the code: "eacute" stands at index 73 and gets 233. A name added
    // or dropped in the middle would shift the codes of those behind it. The spelling must also be
    // what NormalizeEntityName produces, or the lookup misses it.
    for (int i = 0; i < 96; ++i)
        m_map.insert(QString::fromLatin1(kLatin1Names[i]), char16_t(160 + i));
    m_map.insert(QStringLiteral("quot"), u'"');
    m_map.insert(QStringLiteral("amp"), u'&');
    m_map.insert(QStringLiteral("apos"), u'\'');
    m_map.insert(QStringLiteral("lt"), u'<');
    m_map.insert(QStringLiteral("gt"), u'>');
}

const CCharEntityRefs& CLiteHTMLEntityResolver::GetEntityRefs()
{
    return g_entityRefs;
}

// Returns how many characters the reference takes, with its character in out, or 0 when it is none
// and the caller keeps the "&" as text. The semicolon is given as an offset from the "&": in
// "&lt;" it is 3, and the result is 4.
qsizetype CLiteHTMLEntityResolver::ResolveEntity(const QChar* text, qsizetype length, qsizetype semicolon,
                                                 QString& out)
{
    if (length < 1 || text[0] != u'&' || semicolon < 3 || semicolon >= length)
        return 0;
    if (text[1] == u'#') {
        qsizetype i = 2;
        int base = 10;
        if (text[i] == u'x' || text[i] == u'X') {
            base = 16;
            ++i;
        } else if (!(text[i] >= u'0' && text[i] <= u'9')) {
            return 0;
        }
        // Saturates so that a long run of digits stays beyond U+10FFFF.
        quint32 code = 0;
        // For "&#xE9;" the loop gives 14, then 14 * 16 + 9 = 233. The cap also keeps the sum
        // within 32 bits, since 0x110000 * 16 + 15 still fits.
        for (; i < semicolon; ++i) {
            const char16_t u = text[i].unicode();
            int value = -1;
            if (u >= u'0' && u <= u'9')
                value = u - u'0';
            else if (base == 16 && u >= u'a' && u <= u'f')
                value = u - u'a' + 10;
            else if (base == 16 && u >= u'A' && u <= u'F')
                value = u - u'A' + 10;
            if (value < 0)
                break;
            code = code * quint32(base) + quint32(value);
            if (code > 0x10FFFF)
                code = 0x110000;
        }
        out.clear();
        AppendCodePoint(code, out);
        return semicolon + 1;
    }
    // No name in the table is longer than six characters.
    if (semicolon - 1 > 8)
        return 0;
    const QString name = NormalizeEntityName(QString(text + 1, semicolon - 1));
    const char16_t ch = g_entityRefs.Lookup(name);
    if (ch == 0)
        return 0;
    out = QString(QChar(ch));
    return semicolon + 1;
}

// Finds the next place of one or two characters and remembers the answer, a miss included. After a
// search from 10 that found 40, a search from 25 returns 40 at once, one from 41 scans anew, and
// one from 5 looks only at 5 to 9 before it falls back on 40. After a miss, later starts return -1
// without a scan. The answers hold for one buffer and one pattern only, so a finder must be reset
// for a new text and never shared between patterns.
qsizetype CLiteHTMLReader::CNextFinder::Find(const QChar* buf, qsizetype len, qsizetype from)
{
    auto matches = [&](qsizetype i) {
        return buf[i] == first && (second == 0 || (i + 1 < len && buf[i + 1] == second));
    };
    if (lastFrom >= 0 && from >= lastFrom && (result < 0 || result >= from))
        return result;
    if (lastFrom >= 0 && from < lastFrom) {
        // The stretch before the last search is all that is new.
        for (qsizetype i = from; i < lastFrom && i < len; ++i) {
            if (matches(i))
                return i;
        }
        return result;
    }
    lastFrom = from;
    result = -1;
    for (qsizetype i = from; i < len; ++i) {
        if (matches(i)) {
            result = i;
            break;
        }
    }
    return result;
}

// This setter and those after it return the former value, so a caller can put it back.
ILiteHTMLReaderEvents* CLiteHTMLReader::SetEventHandler(ILiteHTMLReaderEvents* handler)
{
    ILiteHTMLReaderEvents* old = m_pEventHandler;
    m_pEventHandler = handler;
    return old;
}

int CLiteHTMLReader::SetEventMask(int mask)
{
    const int old = m_eventMask;
    m_eventMask = mask;
    return old;
}

quint32 CLiteHTMLReader::SetAppData(quint32 appData)
{
    const quint32 old = m_dwAppData;
    m_dwAppData = appData;
    return old;
}

bool CLiteHTMLReader::SetResolveEntities(bool resolve)
{
    const bool old = m_bResolveEntities;
    m_bResolveEntities = resolve;
    return old;
}

qsizetype CLiteHTMLReader::SkipWhiteSpace(qsizetype pos) const
{
    while (pos < qsizetype(m_dwBufLen) && IsWhite(m_lpszBuffer[pos]))
        ++pos;
    return pos;
}

qsizetype CLiteHTMLReader::ReadName(qsizetype pos) const
{
    while (pos < qsizetype(m_dwBufLen) && IsNameChar(m_lpszBuffer[pos]))
        ++pos;
    return pos;
}

QString CLiteHTMLReader::DecodeValue(const QString& raw) const
{
    // Most values have no line breaks, tabs or references: kept as read.
    if (!CStringUtils::ContainsAnyOf(raw, u"\n\r\t&"))
        return raw;
    QString text;
    text.reserve(raw.size());
    for (QChar c : raw) {
        // Line breaks are handled before references are decoded, so a "&#10;" in a value survives
        // as a real line feed. A line feed is dropped and a carriage return or tab becomes a
        // space, which turns the pair CR LF into one space.
        if (c == u'\n')
            continue;
        text += (c == u'\r' || c == u'\t') ? QChar(u' ') : c;
    }
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    const QChar* buf = text.constData();
    const qsizetype len = text.size();
    qsizetype nextSemicolon = -1;
    bool noSemicolon = false;
    QString ch;
    for (qsizetype i = 0; i < len;) {
        if (buf[i] == u'&' && !noSemicolon) {
            // The semicolon found last serves the "&" characters in front of it, and once none is
            // left the search stops for good. A long value full of plain "&" is thus not searched
            // to its end for each of them.
            if (nextSemicolon <= i) {
                nextSemicolon = text.indexOf(u';', i);
                noSemicolon = nextSemicolon < 0;
            }
            if (!noSemicolon) {
                const qsizetype used =
                    CLiteHTMLEntityResolver::ResolveEntity(buf + i, len - i, nextSemicolon - i, ch);
                if (used > 0) {
                    out += ch;
                    i += used;
                    continue;
                }
            }
        }
        out += buf[i++];
    }
    return out;
}

bool CLiteHTMLReader::TryComment(qsizetype pos, QString& comment, qsizetype& end)
{
    const qsizetype len = m_dwBufLen;
    if (pos + 4 > len || m_lpszBuffer[pos + 1] != u'!' || m_lpszBuffer[pos + 2] != u'-' ||
        m_lpszBuffer[pos + 3] != u'-')
        return false;
    const qsizetype dashes = m_nextDashes.Find(m_lpszBuffer, len, pos + 4);
    // Without closing dashes the comment takes the rest of the text.
    if (dashes < 0) {
        comment = QString(m_lpszBuffer + pos + 4, len - pos - 4);
        end = len;
        return true;
    }
    // White space may stand between the closing dashes and the ">", and end then lies behind the
    // ">".
    const qsizetype close = SkipWhiteSpace(dashes + 2);
    if (close >= len || m_lpszBuffer[close] != u'>')
        return false;
    comment = QString(m_lpszBuffer + pos + 4, dashes - pos - 4);
    end = close + 1;
    return true;
}

// Reads the attribute at pos, after any white space. False means that none could be read, and pos
// stays where it was; true moves pos behind it. True with a null attr is an attribute the filter
// turned down: TryTag still has to step over it to find the end of the tag.
bool CLiteHTMLReader::ReadAttribute(qsizetype& pos, QStringView tagName,
                                    std::unique_ptr<CLiteHTMLElemAttr>& attr)
{
    const qsizetype len = m_dwBufLen;
    const QChar* buf = m_lpszBuffer;
    qsizetype p = SkipWhiteSpace(pos);
    if (p < len && buf[p] == u'{') {
        // Template markers in braces may stand between attributes.
        const qsizetype brace = m_nextBrace.Find(buf, len, p + 1);
        p = brace < 0 ? len : SkipWhiteSpace(brace + 1);
    }
    if (p >= len || !buf[p].isLetter())
        return false;
    const qsizetype start = p;
    const qsizetype nameEnd = ReadName(p);
    if (nameEnd < len && !IsWhite(buf[nameEnd]) && buf[nameEnd] != u'/' && buf[nameEnd] != u'=' &&
        buf[nameEnd] != u'>')
        return false;
    qsizetype attrEnd = nameEnd;
    qsizetype rawStart = 0;
    qsizetype rawLength = -1; // no value
    p = SkipWhiteSpace(nameEnd);
    if (p < len && buf[p] == u'=') {
        p = SkipWhiteSpace(p + 1);
        if (p < len && buf[p] == u'<') {
            const qsizetype close = m_nextClose.Find(buf, len, p + 1);
            p = close < 0 ? len : close + 1;
        }
        if (p < len && (buf[p] == u'\'' || buf[p] == u'"')) {
            // Each kind of quote has its own finder, as a finder remembers one pattern. An
            // unclosed quote takes the rest of the text; TryTag then finds no ">" behind the
            // attribute and rejects the tag.
            CNextFinder& finder = buf[p] == u'\'' ? m_nextApos : m_nextQuote;
            const qsizetype quote = finder.Find(buf, len, p + 1);
            const qsizetype valueEnd = quote < 0 ? len : quote;
            rawStart = p + 1;
            rawLength = valueEnd - p - 1;
            attrEnd = quote < 0 ? len : quote + 1;
        } else {
            qsizetype q = p < len ? p + 1 : p;
            while (q < len && !IsWhite(buf[q]) && buf[q] != u'>')
                ++q;
            rawStart = p;
            rawLength = q - p;
            attrEnd = q;
        }
    }
    pos = attrEnd;
    // The filter sees views into the page text and is asked before anything is copied, so an
    // unwanted attribute costs no string.
    if (m_attributeFilter && !m_attributeFilter(tagName, QStringView(buf + start, nameEnd - start))) {
        attr.reset();
        return true;
    }
    // A spare attribute still holds the data of an earlier tag, so start, end, name and value are
    // all set anew below.
    attr = TakeAttribute();
    attr->m_dwStart = quint32(start);
    attr->m_dwEnd = quint32(attrEnd);
    attr->m_strName = SharedName(buf + start, nameEnd - start);
    // The value is copied into the attribute's own buffer where it can be
    // (an empty one without "=").
    QString& value = attr->m_strValue;
    // The length is still -1 when there was no "=", which is made 0 here for the resize and the
    // copy.
    const qsizetype length = std::max<qsizetype>(rawLength, 0);
    value.resize(length);
    std::copy(buf + rawStart, buf + rawStart + length, value.data());
    value = DecodeValue(value);
    return true;
}

std::unique_ptr<CLiteHTMLElemAttr> CLiteHTMLReader::TakeAttribute()
{
    if (m_spareAttributes.empty())
        return std::make_unique<CLiteHTMLElemAttr>(0, 0, QString(), QString());
    std::unique_ptr<CLiteHTMLElemAttr> attr = std::move(m_spareAttributes.back());
    m_spareAttributes.pop_back();
    return attr;
}

std::unique_ptr<CLiteHTMLAttributes> CLiteHTMLReader::TakeAttributes()
{
    if (m_spareList)
        return std::move(m_spareList);
    auto list = std::make_unique<CLiteHTMLAttributes>();
    list->Reserve(8);
    return list;
}

// Takes back the attributes of a tag that is done with, and its emptied list, for the next tags to
// use. Pointers a handler kept to them would then show another tag's data.
void CLiteHTMLReader::Recycle(std::unique_ptr<CLiteHTMLAttributes> attributes)
{
    if (!attributes)
        return;
    for (std::unique_ptr<CLiteHTMLElemAttr>& item : attributes->m_items)
        m_spareAttributes.push_back(std::move(item));
    attributes->m_items.clear();
    m_spareList = std::move(attributes);
}

// Reads the tag at pos. The kind is a set of bits: 1 for a start tag, 2 for an end tag, 3 for a
// self-closing tag that is both, and 0 for a bare "<>", which is skipped without an event. On
// false, ReadText keeps the "<" as text, and m_tag still holds the former tag because it is filled
// only once the whole tag has been accepted.
bool CLiteHTMLReader::TryTag(qsizetype pos, int& kind, qsizetype& end)
{
    const qsizetype len = m_dwBufLen;
    const QChar* buf = m_lpszBuffer;
    if (pos + 1 >= len)
        return false;
    if (buf[pos + 1] == u'>') {
        kind = 0;
        end = pos + 2;
        return true;
    }
    bool isEnd = false;
    qsizetype nameStart = pos + 1;
    if (buf[nameStart] == u'/') {
        isEnd = true;
        ++nameStart;
    } else if (!buf[nameStart].isLetter()) {
        return false;
    }
    const qsizetype nameEnd = ReadName(nameStart);
    if (nameEnd == nameStart)
        return false;
    // Only a start tag may have a "/" right behind its name, as in "<br/>".
    if (nameEnd < len && !IsWhite(buf[nameEnd]) && buf[nameEnd] != u'>' && (isEnd || buf[nameEnd] != u'/'))
        return false;

    std::unique_ptr<CLiteHTMLAttributes> attrs;
    qsizetype tagEnd = -1;
    if (isEnd) {
        if (nameEnd >= len || buf[nameEnd] != u'>')
            return false;
        tagEnd = nameEnd + 1;
    } else {
        // Without any ">" ahead the tag cannot close; don't read its attributes.
        const qsizetype anyClose = m_nextClose.Find(buf, len, nameEnd);
        if (anyClose < 0)
            return false;
        qsizetype p = SkipWhiteSpace(nameEnd);
        if (p < len && buf[p] == u'>') {
            tagEnd = p + 1;
        } else {
            qsizetype at = p;
            const QStringView tagName(buf + nameStart, nameEnd - nameStart);
            std::unique_ptr<CLiteHTMLElemAttr> attr;
            bool anyAttribute = false;
            while (at < len && ReadAttribute(at, tagName, attr)) {
                anyAttribute = true;
                if (!attr)
                    continue;
                if (!attrs)
                    attrs = TakeAttributes();
                attrs->Add(std::move(attr));
            }
            // Attributes the filter turned down count as well. The first ">" may lie inside a
            // quoted value, so once an attribute was read the end is looked for behind the last
            // one and not taken from anyClose.
            if (anyAttribute) {
                const qsizetype rest = SkipWhiteSpace(at);
                if (rest < len && buf[rest] == u'>')
                    tagEnd = rest + 1;
                else if (rest + 1 < len && buf[rest] == u'/' && buf[rest + 1] == u'>')
                    tagEnd = rest + 2;
                else
                    return false;
            } else {
                // The tag ends at its next ">"; a "/" right before it closes the tag.
                tagEnd = anyClose + 1;
            }
        }
    }

    // The first test keeps the look back from reaching into the name. "<br/>" at 0 has nameEnd 3
    // and tagEnd 5, so character 3 is tested and the kind is 3; "<br>" has tagEnd 4, and 2 is less
    // than 3, so the kind is 1.
    const bool selfClosing = !isEnd && tagEnd - 2 >= nameEnd && buf[tagEnd - 2] == u'/';
    kind = isEnd ? 2 : (selfClosing ? 3 : 1);
    end = tagEnd;
    m_tag.m_dwTagStart = quint32(pos);
    m_tag.m_dwTagEnd = quint32(tagEnd);
    m_tag.m_dwAttributesStart = quint32(nameEnd);
    // A name has no white space to trim.
    m_tag.m_strTagName = SharedName(buf + nameStart, nameEnd - nameStart);
    // The old list goes back to the pool first; assigning the new one over it would free its
    // attributes instead.
    Recycle(std::move(m_tag.m_pcollAttr));
    m_tag.m_pcollAttr = std::move(attrs);
    return true;
}

quint32 CLiteHTMLReader::ReadText(const QString& text)
{
    // Empty text gives no events at all, not even BeginDocument.
    if (text.isEmpty())
        return 0;
    // The buffer is borrowed from the caller's string, which must stay alive and unchanged until
    // the reading is over, also while handlers run.
    m_lpszBuffer = text.constData();
    m_dwBufLen = quint32(text.size());
    m_dwBufPos = 0;
    // What the finders remember are positions in the former text.
    for (CNextFinder* finder :
         {&m_nextSemicolon, &m_nextDashes, &m_nextClose, &m_nextBrace, &m_nextApos, &m_nextQuote})
        finder->Reset();

    const qsizetype len = m_dwBufLen;
    const QChar* buf = m_lpszBuffer;
    bool abort = false;
    if (Wants(notifyStartStop))
        m_pEventHandler->BeginDocument(m_dwAppData, abort);

    if (!abort) {
        qsizetype pos = SkipWhiteSpace(0);
        // Marks the start of the text not yet moved to pending. A reference ends a run without
        // ending the text: "a&amp;b" is gathered as "a", "&" and "b", and the handler gets "a&b"
        // in one call.
        qsizetype runStart = pos;
        // A handler that takes no text is spared collecting it.
        const bool wantsText = Wants(notifyCharacters);
        QString pending;
        QString ref;
        QString comment;
        while (pos < len && !abort) {
            if (!wantsText) {
                // Only tags and comments are wanted: on to the next "<" at
                // once (a reference in the text never holds one).
                pos = QStringView(buf, len).indexOf(u'<', pos);
                if (pos < 0) {
                    pos = len;
                    break;
                }
            }
            const QChar c = buf[pos];
            if (c == u'&' && m_bResolveEntities) {
                const qsizetype semicolon = m_nextSemicolon.Find(buf, len, pos + 1);
                const qsizetype used =
                    semicolon < 0
                        ? 0
                        : CLiteHTMLEntityResolver::ResolveEntity(buf + pos, len - pos, semicolon - pos, ref);
                if (used > 0) {
                    if (wantsText) {
                        pending.append(buf + runStart, pos - runStart);
                        pending += ref;
                    }
                    pos += used;
                    runStart = pos;
                    continue;
                }
            } else if (c == u'<') {
                qsizetype end = 0;
                int kind = -1;
                const bool isComment = TryComment(pos, comment, end);
                if (isComment || TryTag(pos, kind, end)) {
                    if (wantsText)
                        pending.append(buf + runStart, pos - runStart);
                    // During Characters the position is that of the "<" that ended the text; for
                    // the events of the tag or comment it lies behind it. After an abort it is
                    // also what ReadText returns.
                    m_dwBufPos = quint32(pos);
                    if (!pending.isEmpty() && Wants(notifyCharacters))
                        m_pEventHandler->Characters(pending, m_dwAppData, abort);
                    pending.clear();
                    // When the text's handler aborts, the tag behind the text is no longer
                    // reported.
                    if (abort)
                        break;
                    m_dwBufPos = quint32(end);
                    if (isComment) {
                        if (!comment.isEmpty() && Wants(notifyComment))
                            m_pEventHandler->Comment(comment, m_dwAppData, abort);
                    } else {
                        // A self-closing tag has both bits set and fires both events with the same
                        // m_tag, unless StartTag aborts.
                        if ((kind & 1) && Wants(notifyTagStart))
                            m_pEventHandler->StartTag(&m_tag, m_dwAppData, abort);
                        if (!abort && (kind & 2) && Wants(notifyTagEnd))
                            m_pEventHandler->EndTag(&m_tag, m_dwAppData, abort);
                    }
                    pos = end;
                    runStart = pos;
                    continue;
                }
            }
            // Plain text, an unknown reference or a "<" that opens nothing: the character simply
            // stays in the current run.
            ++pos;
        }
        if (!abort) {
            pending.append(buf + runStart, pos - runStart);
            qsizetype keep = pending.size();
            // Only the very end of the text is trimmed, as its start was by the first
            // SkipWhiteSpace. White space between two tags has been passed on as it stood.
            while (keep > 0 && IsWhite(pending.at(keep - 1)))
                --keep;
            pending.truncate(keep);
            m_dwBufPos = quint32(len);
            if (!pending.isEmpty() && Wants(notifyCharacters))
                m_pEventHandler->Characters(pending, m_dwAppData, abort);
        }
    }

    // Sent after an abort too; the flag tells the handler which way the reading ended.
    if (Wants(notifyStartStop))
        m_pEventHandler->EndDocument(m_dwAppData, abort);
    // The reader may outlive the text, so neither the last tag's attributes nor the pointer into
    // the caller's string is kept.
    m_tag.m_pcollAttr.reset();
    m_lpszBuffer = nullptr;
    return m_dwBufPos;
}
