// Pages read in their own character set, as browsers read them, and the
// declaration of a page that is written in UTF-8.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PageCharset.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

using ESource = SPageCharset::ESource;

QByteArray Meta(const char* charset)
{
    return QByteArray("<html><head><meta charset=\"") + charset + "\"><title>t</title></head><body>";
}

} // namespace

TEST(PageCharset, APageIsReadByItsMarkThenItsDeclarationThenItsBytes)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString charset;
        ESource source;
        QString text;
    } cases[] = {
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF<p>Zo\xC3\xAB</p>"), "UTF-8", ESource::ByteOrderMark,
         QStringLiteral("<p>Zo\u00eb</p>")},
        {"UTF-16 little-endian mark over a Latin-1 declaration", QByteArray("\xFF\xFE<\0\xE9\0>\0", 8),
         "UTF-16LE", ESource::ByteOrderMark, QStringLiteral("<\u00e9>")},
        {"UTF-16 big-endian mark", QByteArray("\xFE\xFF\0<\x04\x1F\0>", 8), "UTF-16BE",
         ESource::ByteOrderMark, QStringLiteral("<\u041f>")},
        {"meta charset Latin-1 is windows-1252",
         Meta("ISO-8859-1") + "Gr\xF6\xDF"
                              "e \x80",
         "windows-1252", ESource::Declared,
         QString::fromLatin1(Meta("ISO-8859-1")) + QStringLiteral("Gr\u00f6\u00dfe \u20ac")},
        {"http-equiv content type",
         QByteArray("<head><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=windows-1252'></head>"
                    "\x93quoted\x94 \x85"),
         "windows-1252", ESource::Declared,
         QStringLiteral(
             "<head><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=windows-1252'></head>"
             "\u201cquoted\u201d \u2026")},
        {"XML declaration", QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>\xE9t\xE9</p>"),
         "windows-1252", ESource::Declared,
         QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><p>\u00e9t\u00e9</p>")},
        {"another set the system knows", Meta("koi8-r") + "\xF0\xD2\xC9", "koi8-r", ESource::Declared,
         QString::fromLatin1(Meta("koi8-r")) + QStringLiteral("\u041f\u0440\u0438")},
        {"a UTF-16 declaration without a mark is UTF-8", Meta("utf-16") + "\xC3\xBC", "UTF-8",
         ESource::Declared, QString::fromLatin1(Meta("utf-16")) + QStringLiteral("\u00fc")},
        {"declared UTF-8 stays UTF-8 over bad bytes", Meta("utf-8") + "\xFC", "UTF-8", ESource::Declared,
         QString::fromLatin1(Meta("utf-8")) + QStringLiteral("\ufffd")},
        {"undeclared valid UTF-8", QByteArray("<p>\xCE\x9A\xCE\xB1 \xF0\x9F\x98\x80</p>"), "UTF-8",
         ESource::Sniffed, QStringLiteral("<p>\u039a\u03b1 \U0001F600</p>")},
        {"undeclared other bytes are windows-1252", QByteArray("<p>M\xFCller \x80</p>"), "windows-1252",
         ESource::Sniffed, QStringLiteral("<p>M\u00fcller \u20ac</p>")},
        {"a declaration in a comment is none", QByteArray("<!-- <meta charset=koi8-r> --><p>\xFC</p>"),
         "windows-1252", ESource::Sniffed, QStringLiteral("<!-- <meta charset=koi8-r> --><p>\u00fc</p>")},
        {"a meta tag in the body is none", QByteArray("<body><meta charset=koi8-r>\xC3\xBC"), "UTF-8",
         ESource::Sniffed, QStringLiteral("<body><meta charset=koi8-r>\u00fc")},
        {"a name nobody knows", Meta("x-nonsense") + "\xFC", "windows-1252", ESource::Sniffed,
         QString::fromLatin1(Meta("x-nonsense")) + QStringLiteral("\u00fc")},
        {"text ends at a zero", QByteArray("<p>a\0b</p>", 9), "UTF-8", ESource::Sniffed,
         QStringLiteral("<p>a")},
        {"empty", QByteArray(), "UTF-8", ESource::Sniffed, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPageCharset charset;
        EXPECT_EQ(BvnDecodeHTMLPage(c.bytes, &charset), c.text);
        EXPECT_EQ(charset.name, c.charset);
        EXPECT_EQ(int(charset.source), int(c.source));
    }
}

TEST(PageCharset, Windows1252MapsItsHighControlsAsBrowsersDo)
{
    QByteArray high;
    for (int b = 0x80; b <= 0x9F; ++b)
        high += char(b);
    const QString text = BvnDecodeWindows1252(high + "A\xFF");
    ASSERT_EQ(text.size(), 34);
    EXPECT_EQ(text.at(0x00), QChar(0x20AC)); // euro
    EXPECT_EQ(text.at(0x01), QChar(0x0081)); // unassigned: the control
    EXPECT_EQ(text.at(0x0C), QChar(0x0152)); // OE
    EXPECT_EQ(text.at(0x13), QChar(0x201C)); // left double quotation mark
    EXPECT_EQ(text.at(0x16), QChar(0x2013)); // en dash
    EXPECT_EQ(text.at(0x1F), QChar(0x0178)); // Y with diaeresis
    EXPECT_EQ(text.mid(32), QStringLiteral("A\u00ff"));
}

TEST(PageCharset, ReadingAFileGivesItsTextOrTheSystemsMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(WriteBytes(path, Meta("latin1") + "\xE9"));
    QString text;
    SPageCharset charset;
    ASSERT_TRUE(BvnReadHTMLPage(path, text, nullptr, &charset));
    EXPECT_TRUE(text.endsWith(u'\u00e9'));
    EXPECT_EQ(charset.name, QStringLiteral("windows-1252"));

    QString error;
    text = QStringLiteral("kept");
    EXPECT_FALSE(BvnReadHTMLPage(dir.filePath(QStringLiteral("missing.html")), text, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(PageCharset, APageWrittenInUtf8DeclaresUtf8)
{
    const QString meta =
        QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">");
    const struct
    {
        const char* name;
        QString page;
        bool changed;
        QString expected;
    } cases[] = {
        {"meta charset of another set", QStringLiteral("<head><meta charset=\"iso-8859-1\"></head>\u00e9"),
         true, QStringLiteral("<head><meta charset=\"utf-8\"></head>\u00e9")},
        {"content type of another set",
         QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                        "</head>"),
         true,
         QStringLiteral(
             "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>")},
        {"XML declaration and meta",
         QStringLiteral("<?xml version=\"1.0\" encoding='ISO-8859-1'?><html><head>"
                        "<meta charset=latin1></head>"),
         true,
         QStringLiteral(
             "<?xml version=\"1.0\" encoding='UTF-8'?><html><head><meta charset=\"utf-8\"></head>")},
        {"undeclared letters beyond ASCII", QStringLiteral("<head><title>K\u00f6ln</title></head>"), true,
         QStringLiteral("<head><title>K\u00f6ln</title>") + meta + QStringLiteral("</head>")},
        {"undeclared ASCII", QStringLiteral("<head></head><p>plain</p>"), false,
         QStringLiteral("<head></head><p>plain</p>")},
        {"already UTF-8", QStringLiteral("<head><meta charset=UTF-8></head>\u00e9"), false,
         QStringLiteral("<head><meta charset=UTF-8></head>\u00e9")},
        {"no head to declare in", QStringLiteral("<p>\u00e9</p>"), false, QStringLiteral("<p>\u00e9</p>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString page = c.page;
        EXPECT_EQ(BvnDeclareUtf8(page), c.changed);
        EXPECT_EQ(page, c.expected);
    }
}
