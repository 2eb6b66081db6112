#pragma once

#include <QByteArray>
#include <QString>

// The character set of an HTML page, found as browsers find it: a
// byte-order mark, else the charset its meta tag or XML declaration
// declares, else UTF-8 when the bytes are valid UTF-8, else windows-1252.
struct SPageCharset
{
    enum class ESource { ByteOrderMark, Declared, Sniffed };

    // "UTF-8", "UTF-16LE", "UTF-16BE", "windows-1252" or the declared label
    // of another set the system can decode.
    QString name;
    ESource source = ESource::Sniffed;

    bool IsUtf8() const { return name == QLatin1String("UTF-8"); }
};

// The page's text (up to its first zero character, as every page reader
// here reads) and, when asked for, its character set.
QString BvnDecodeHTMLPage(const QByteArray& bytes, SPageCharset* charset = nullptr);

// Reads a whole page in its own character set; false with the file system's
// message when it cannot be opened. An empty file gives an empty text.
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
