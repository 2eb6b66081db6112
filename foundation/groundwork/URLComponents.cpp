/*
 * Splits URL text into its parts and builds text again from them. Crack moves one position from
 * left to right: the scheme, the authority after "//", then the path and the rest, with small
 * helpers that check one piece each. MakeURL reads the public members, so a caller may change
 * parts between the two calls. Both take default ports from the same scheme table, so a port equal
 * to the default is left out when the text is rebuilt.
 */
#include "URLComponents.h"

namespace {
struct SSchemeInfo
{
    const char* name;
    int number;
    quint16 port;
};

// Network schemes need "//" and a host; the others may be opaque
// ("mailto:a@b.c").
const SSchemeInfo kSchemes[] = {
    {"ftp", CURLComponents::SCHEME_FTP, 21},
    {"gopher", CURLComponents::SCHEME_GOPHER, 70},
    {"http", CURLComponents::SCHEME_HTTP, 80},
    {"https", CURLComponents::SCHEME_HTTPS, 443},
    {"file", CURLComponents::SCHEME_FILE, 0},
    {"news", CURLComponents::SCHEME_NEWS, 0},
    {"mailto", CURLComponents::SCHEME_MAILTO, 0},
    {"socks", CURLComponents::SCHEME_SOCKS, 1080},
    {"javascript", CURLComponents::SCHEME_JAVASCRIPT, 0},
    {"vbscript", CURLComponents::SCHEME_VBSCRIPT, 0},
    {"res", CURLComponents::SCHEME_RES, 0},
};

// The result points into the static table, so it stays valid and must not be freed.
const SSchemeInfo* FindScheme(const QString& scheme)
{
    for (const SSchemeInfo& info : kSchemes) {
        if (scheme.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

// An unlisted scheme counts as a network scheme too, so Crack refuses "C:\dir\f.txt", where "C"
// reads as an unknown scheme with no "//" after its colon.
bool IsNetworkScheme(int number)
{
    return number == CURLComponents::SCHEME_FTP || number == CURLComponents::SCHEME_GOPHER ||
           number == CURLComponents::SCHEME_HTTP || number == CURLComponents::SCHEME_HTTPS ||
           number == CURLComponents::SCHEME_SOCKS || number == CURLComponents::SCHEME_UNKNOWN;
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the scheme name before its ":", or 0 when the text has none.
qsizetype SchemeLength(const QString& url)
{
    if (url.isEmpty() || !IsAsciiLetter(url.at(0)))
        return 0;
    qsizetype i = 1;
    while (i < url.size()) {
        const QChar c = url.at(i);
        if (c == u':')
            return i;
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return 0;
        ++i;
    }
    return 0;
}

// set ends with a zero character. Without a match the result is the text size, not -1, so Crack
// can use it directly as an end position.
qsizetype FindFirstOf(const QString& text, qsizetype from, const char16_t* set)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        for (const char16_t* s = set; *s; ++s) {
            if (text.at(i) == QChar(*s))
                return i;
        }
    }
    return text.size();
}

// "host", "host:port" or "[v6]:port"; an empty port text means the default.
bool SplitHostPort(const QString& text, QString& host, QString& portText)
{
    qsizetype hostEnd = 0;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        // The brackets stay in host: "[::1]:80" has close 4 and hostEnd 5, which gives "[::1]" and
        // "80".
        hostEnd = close + 1;
        if (hostEnd < text.size() && text.at(hostEnd) != u':')
            return false;
    } else {
        hostEnd = text.indexOf(u':');
        if (hostEnd < 0)
            hostEnd = text.size();
    }
    host = text.left(hostEnd);
    portText = text.mid(hostEnd + 1);
    return true;
}

bool ParsePort(const QString& text, quint16& port)
{
    // Five digits reach at most 99999, so value cannot overflow; the range test then drops 0 and
    // everything above 65535. port keeps its old value on failure.
    if (text.isEmpty() || text.size() > 5)
        return false;
    int value = 0;
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = quint16(value);
    return true;
}
} // namespace

CURLComponents::CURLComponents() = default;

CURLComponents::CURLComponents(const QString& url)
{
    // The result is dropped: after a refused url the members hold their initial values.
    Crack(url);
}

CURLComponents::~CURLComponents() = default;

quint16 CURLComponents::GetDefaultPort(const QString& scheme)
{
    const SSchemeInfo* info = FindScheme(scheme);
    return info ? info->port : 0;
}

bool CURLComponents::Crack(const QString& url)
{
    const qsizetype schemeLength = SchemeLength(url);
    if (schemeLength == 0)
        return false;

    // Filled aside and copied over at the end, so a refused url leaves the object's earlier parts
    // as they were.
    CURLComponents parts;
    parts.m_strScheme = url.left(schemeLength);
    const SSchemeInfo* info = FindScheme(parts.m_strScheme);
    parts.m_nScheme = info ? info->number : SCHEME_UNKNOWN;
    parts.m_nPort = info ? info->port : 0;

    qsizetype pos = schemeLength + 1;
    if (url.mid(pos, 2) == QLatin1String("//")) {
        pos += 2;
        // Cutting here first keeps an "@" or ":" in the path or query out of the search for user
        // and port.
        const qsizetype authorityEnd = FindFirstOf(url, pos, u"/?#");
        QString hostPort = url.mid(pos, authorityEnd - pos);
        pos = authorityEnd;

        // The last "@" ends the user part, but the first ":" ends the user name: "a:b:c@h" gives
        // user "a", password "b:c" and host "h".
        const qsizetype at = hostPort.lastIndexOf(u'@');
        if (at >= 0) {
            const QString userInfo = hostPort.left(at);
            hostPort.remove(0, at + 1);
            const qsizetype colon = userInfo.indexOf(u':');
            parts.m_strUser = colon < 0 ? userInfo : userInfo.left(colon);
            if (colon >= 0)
                parts.m_strPassword = userInfo.mid(colon + 1);
        }

        QString portText;
        if (!SplitHostPort(hostPort, parts.m_strHost, portText))
            return false;
        if (hostPort.size() > parts.m_strHost.size() && !ParsePort(portText, parts.m_nPort))
            return false;
        if (parts.m_strHost.isEmpty() && parts.m_nScheme != SCHEME_FILE)
            return false;
    } else if (IsNetworkScheme(parts.m_nScheme)) {
        return false;
    }

    const qsizetype extraStart = FindFirstOf(url, pos, u"?#");
    parts.m_strPath = url.mid(pos, extraStart - pos);
    parts.m_strExtra = url.mid(extraStart);
    *this = parts;
    return true;
}

bool CURLComponents::MakeURL(QString& out)
{
    // The default is stored in the object, even when the missing host then makes the call fail;
    // m_nScheme is not changed with it.
    if (m_strScheme.isEmpty())
        m_strScheme = QStringLiteral("http");
    if (m_strHost.isEmpty())
        return false;

    QString url = m_strScheme + QLatin1String("://");
    if (!m_strUser.isEmpty() && !m_strPassword.isEmpty())
        url += m_strUser + u':' + m_strPassword + u'@';
    url += m_strHost;
    if (m_nPort != 0 && m_nPort != GetDefaultPort(m_strScheme))
        url += u':' + QString::number(m_nPort);
    url += u'/';

    // The "/" is already written, so the path's own leading ones are skipped: "/a" and "a" both
    // end up as "/a".
    qsizetype lead = 0;
    while (lead < m_strPath.size() && m_strPath.at(lead) == u'/')
        ++lead;
    url += m_strPath.mid(lead);

    if (!m_strExtra.isEmpty()) {
        if (!m_strExtra.startsWith(u'?'))
            url += u'?';
        url += m_strExtra;
    }
    out = url;
    return true;
}
