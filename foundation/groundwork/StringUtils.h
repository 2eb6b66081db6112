#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// Static text helpers: UTF-8 conversion, lists, escaping, small scanners and
// the MD5 signature of a text. Numbers are read and written in the C locale.
class CStringUtils
{
public:
    virtual ~CStringUtils();

    static void WideToUtf8(const QString& text, QByteArray& out);
    static QByteArray MakeUtf8String(const QString& text);
    static void Utf8ToWide(const char* bytes, QString& out); // up to the first zero byte
    static QString Utf8StringToWide(const QByteArray& bytes);

    static void TrimTrailingSlashes(QString& text);
    static void TrimLeadingSlashes(QString& text);

    static int SplitString(const QString& text, QStringList& items, QChar separator, int keepEmpty);
    static QString JoinStrings(const QStringList& items, QChar separator);
    static int FindStringInArray(const QStringList& items, const QString& text);
    static int FindFirstNotOf(const QString& text, const QString& set);
    static bool IsNumericText(const QString& text);

    static QString EscapeHTML(const QString& text, bool xhtml, bool lineBreaks);
    // Whether any character of chars occurs in text: escapers hand back a
    // text with nothing to escape as it is, without a copy or a search per
    // character they escape.
    static bool ContainsAnyOf(QStringView text, QStringView chars);
    static QString EscapeJSString(const QString& text);
    static QString MakeSafeName(const QString& text);

    static QString IntToString(int value);
    static int StringToInt(const QString& text);
    static int VersionToNumber(const QString& text);
    static bool IsBlank(QString& text);
    static int ConvertToCRLF(QString& text);
    static QString GetWordBefore(const QString& text, int& position);

    static QString GetMD5OfText(const QString& text);

    // --- URLs (split without decoding; see CURLComponents) ---
    static QString GetHostFromURL(const QString& url); // empty when the text is no URL
    static QString GetURLPath(const QString& url);
    static QString GetDomainFromURL(const QString& url); // the last two labels of the host
    // The URL with name=value added to its query (neither is encoded); empty
    // when the URL has no host.
    static QString AddURLParameter(const QString& url, QString name, QString value);
    static bool IsValidURL(const QString& text);
    static QString RemoveWWWPrefix(const QString& host); // trimmed, without a leading "www."
    // The base, then each part of path that differs from the part of reference
    // at the same index; always ends with "/".
    static QString RebaseFolderPath(QString base, QString path, QString reference);

    // --- e-mail addresses ---
    // "name <address>" gives the trimmed name and address; anything else is a
    // bare address (name empty), true when it holds "@".
    static bool ParseEmailAddress(const QString& text, QString& name, QString& address);
    static QString MakeEmailAddress(const QString& name, const QString& address);
    // One "@" whose sides hold none of the rejected characters and no control
    // character (the address reaches mail headers).
    static bool IsValidEmailAddress(const QString& text);
    // The same test with another set of rejected characters (the e-mail
    // dialog passes GetDialogRejectedEmailChars()).
    static bool IsValidEmailAddress(const QString& text, const QString& rejected);
    static QString GetRejectedNameChars();
    static QString GetEmailDomain(const QString& address); // after the first "@"
    // A domain that mail is sent to by name: two or more labels of ASCII
    // letters, digits and inner hyphens, the last not all digits. Neither an
    // IP address nor a lone host name such as "localhost" is one.
    static bool IsMailDomain(const QString& domain);

    // EscapeHTML plus the apostrophe, for attribute values in either quote.
    static QString EscapeHTMLAttribute(const QString& text);
};
