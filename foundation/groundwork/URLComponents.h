#pragma once

#include <QString>

// The parts of one URL. Crack splits without decoding anything; MakeURL
// rebuilds the text.
class CURLComponents
{
public:
    // Scheme numbers as the URL splitter reports them.
    enum EScheme {
        SCHEME_UNKNOWN = -1,
        SCHEME_DEFAULT = 0,
        SCHEME_FTP = 1,
        SCHEME_GOPHER = 2,
        SCHEME_HTTP = 3,
        SCHEME_HTTPS = 4,
        SCHEME_FILE = 5,
        SCHEME_NEWS = 6,
        SCHEME_MAILTO = 7,
        SCHEME_SOCKS = 8,
        SCHEME_JAVASCRIPT = 9,
        SCHEME_VBSCRIPT = 10,
        SCHEME_RES = 11,
    };

    CURLComponents();
    explicit CURLComponents(const QString& url);
    virtual ~CURLComponents();

    // Fills every part from url; false when the text is no URL (a scheme and
    // ":" are required, and "//" with a host for network schemes).
    bool Crack(const QString& url);
    // scheme://[user:password@]host[:port]/path[?extra]. An empty scheme
    // becomes "http"; false (out untouched) without a host. The port is
    // written when it is neither 0 nor the scheme's default.
    bool MakeURL(QString& out);

    // The port a scheme uses when the URL names none; 0 when it has none.
    static quint16 GetDefaultPort(const QString& scheme);

    QString m_strScheme;
    int m_nScheme = 0;
    QString m_strHost;
    quint16 m_nPort = 0;
    QString m_strUser;
    QString m_strPassword;
    QString m_strPath;  // begins with "/" when present
    QString m_strExtra; // from "?" or "#" on
};
