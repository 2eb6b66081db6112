#pragma once

#include <QByteArray>
#include <QString>

// The character set of an HTML page, found as browsers find it: a
// byte-order mark, else the charset the server sent with the page, else the
// one its meta tags declare (looked for in its first 1024 bytes and on
// through its head), else its XML declaration's, else UTF-8 when the bytes
// are valid UTF-8, else windows-1252. Charset labels name the encodings
// browsers read (iso-8859-1 is windows-1252, gb2312 is GBK, ...).
struct SPageCharset
{
    enum class ESource { ByteOrderMark, Transport, Declared, Sniffed };

    // The encoding's name as browsers give it: "UTF-8", "windows-1252",
    // "Shift_JIS", "GBK", ...
    QString name;
    ESource source = ESource::Sniffed;

    bool IsUtf8() const { return name == QLatin1String("UTF-8"); }
};

// The page's text (up to its first zero character, as every page reader
// here reads) and, when asked for, its character set. transportLabel is the
// charset its server sent (BvnCharsetOfContentType); a label no browser
// knows counts as none.
QString BvnDecodeHTMLPage(const QByteArray& bytes, SPageCharset* charset = nullptr,
                          const QByteArray& transportLabel = {});

// The charset parameter of a Content-Type header ("text/html; charset=utf-8"
// gives "utf-8"); empty when it has none.
QByteArray BvnCharsetOfContentType(const QByteArray& contentType);

// Reads a whole page in its own character set; false with the file system's
// message when it cannot be opened or read (text then stays). An empty file
// gives an empty text.
bool BvnReadHTMLPage(const QString& path, QString& text, QString* error = nullptr,
                     SPageCharset* charset = nullptr);

// windows-1252 bytes as text (0x80-0x9F as that set has them, its five
// unassigned bytes as the C1 controls of the same number).
QString BvnDecodeWindows1252(const QByteArray& bytes);

// Makes a page that is now held as Unicode text, and is to be written in
// UTF-8, declare UTF-8: a declaration of another set (meta tag or XML
// declaration) is changed, and a page with letters beyond ASCII that
// declares none gets one in its head (a page without a head is left so).
// Returns whether the page changed.
bool BvnDeclareUtf8(QString& page);
