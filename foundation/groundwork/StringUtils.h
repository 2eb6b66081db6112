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
    static QString EscapeJSString(const QString& text);
    static QString MakeSafeName(const QString& text);

    static QString IntToString(int value);
    static int StringToInt(const QString& text);
    static int VersionToNumber(const QString& text);
    static bool IsBlank(QString& text);
    static int ConvertToCRLF(QString& text);
    static QString GetWordBefore(const QString& text, int& position);

    static QString GetMD5OfText(const QString& text);
};
