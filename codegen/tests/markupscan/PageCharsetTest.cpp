// Pages read in their own character set, as browsers read them, and the
// declaration of a page that is written in UTF-8.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PageCharset.h"
#include "diskfaults.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

using ESource = SPageCharset::ESource;

// Opens a page that declares the given label near its start and ends inside the body, so bytes
// appended to it are body text. The string is plain ASCII, which lets the tests turn it into
// expected text with fromLatin1 and cut it off again by its length.
QByteArray Meta(const char* charset)
{
    return QByteArray("<html><head><meta charset=\"") + charset + "\"><title>t</title></head><body>";
}

} // namespace

// Order of precedence when no server charset is given: the byte-order mark, then the page's own
// declaration, then the bytes themselves. Undeclared bytes that form valid UTF-8 are read as
// UTF-8, others as windows-1252. Each case also checks the reported source, because two routes can
// lead to the same encoding name.
TEST(PageCharset, APageIsReadByItsMarkThenItsDeclarationThenItsBytes)
{
    const struct
    {
        const char* name;
        // Bytes with zeros in them need the explicit length: the little-endian case passes 8 to
        // keep its mark and three UTF-16 units, where the one-argument form would stop at the
        // first zero. Some literals are split after \xDF because a hex escape swallows every hex
        // digit that follows, and the next letter, "e", is one.
        QByteArray bytes;
        QString charset;
        ESource source;
        // The mark itself is not part of the text: the UTF-8 case begins with three mark bytes,
        // yet its text begins at <p>. The text also ends before the first zero, and a bad byte
        // under declared UTF-8 becomes U+FFFD instead of switching the page to another set.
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
        {"another set the system knows", Meta("koi8-r") + "\xF0\xD2\xC9", "KOI8-R", ESource::Declared,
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
        // Compared as integers so that a failure prints two plain numbers.
        EXPECT_EQ(int(charset.source), int(c.source));
    }
}

// Each page's expected letters and encoding are those Chromium shows for the
// same bytes.
TEST(PageCharset, LabelsNameTheEncodingsBrowsersRead)
{
    // A label selects the encoding browsers use for it, which is often a wider set than the one it
    // names: gb2312 is read as GBK, iso-8859-1 and us-ascii as windows-1252, tis-620 as
    // windows-874. The difference shows in the bytes chosen. E9 46 under gb2312 lies outside that
    // set, as its second byte is below A1, but GBK gives U+9555 for it.
    const struct
    {
        // Blanks around a label and its letter case do not matter: " UTF8 " still selects UTF-8.
        const char* label;
        // In the iso-2022-jp case ESC $ B switches to two-byte letters and ESC ( B switches back
        // to ASCII. The six bytes between them are those of the euc-jp case less 80 hex each (46
        // 7C against C6 FC), so both must give the same three letters.
        QByteArray bytes;
        QString encoding;
        // A byte that the encoding leaves unassigned is expected as U+FFFD, as for AA in
        // windows-1253.
        QString text;
    } cases[] = {
        {"gb2312", "\xE9\x46 \xD6\xD0", "GBK", QStringLiteral("\u9555 \u4e2d")},
        {"gbk", "\x80 \xA2\xE3", "GBK", QStringLiteral("\u20ac \u20ac")},
        {"gb18030", "\x81\x30\x81\x30 \xA6\xD9", "gb18030", QStringLiteral("\u0080 \ufe10")},
        {"euc-kr", "\x8C\x63 \xC7\xD1", "EUC-KR", QStringLiteral("\ub620 \ud55c")},
        {"ks_c_5601-1987", "\xB0\xA1", "EUC-KR", QStringLiteral("\uac00")},
        {"shift_jis", "\x87\x40 \x81\x60 \x93\xFA\x96\x7B", "Shift_JIS",
         QStringLiteral("\u2460 \uff5e \u65e5\u672c")},
        {"euc-jp", "\xC6\xFC\xCB\xDC\xB8\xEC", "EUC-JP", QStringLiteral("\u65e5\u672c\u8a9e")},
        {"iso-2022-jp", "\x1B$BF|K\\8l\x1B(B", "ISO-2022-JP", QStringLiteral("\u65e5\u672c\u8a9e")},
        {"big5", "\xA4\xA4\xA4\xE5", "Big5", QStringLiteral("\u4e2d\u6587")},
        {"iso-8859-1", "\x80 \x93x\x94 \xE9", "windows-1252", QStringLiteral("\u20ac \u201cx\u201d \u00e9")},
        {"us-ascii", "\x93q\x94 \x85", "windows-1252", QStringLiteral("\u201cq\u201d \u2026")},
        {"x-user-defined", "\x80", "windows-1252", QStringLiteral("\u20ac")},
        {"iso-8859-9", "\xD0 \xFE \x80", "windows-1254", QStringLiteral("\u011e \u015f \u20ac")},
        {"tis-620", "\xA1 \x80", "windows-874", QStringLiteral("\u0e01 \u20ac")},
        {"koi8-u", "\xAE \xBE \xF0", "KOI8-U", QStringLiteral("\u045e \u040e \u041f")},
        {"windows-1253", "\xC1 \xAA", "windows-1253", QStringLiteral("\u0391 \ufffd")},
        {"windows-1255", "\xCA \xE0", "windows-1255", QStringLiteral("\u05ba \u05d0")},
        {"iso-8859-16", "\xAA \xDE", "ISO-8859-16", QStringLiteral("\u0218 \u021a")},
        {"iso-8859-8-i", "\xE0", "ISO-8859-8-I", QStringLiteral("\u05d0")},
        {"latin2", "\xA1", "ISO-8859-2", QStringLiteral("\u0104")},
        {"cp866", "\x80 \xE0", "IBM866", QStringLiteral("\u0410 \u0440")},
        {"x-mac-cyrillic", "\x80 \xDF", "x-mac-cyrillic", QStringLiteral("\u0410 \u044f")},
        {" UTF8 ", "\xC3\xBC", "UTF-8", QStringLiteral("\u00fc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SPageCharset charset;
        const QString text = BvnDecodeHTMLPage(Meta(c.label) + c.bytes, &charset);
        // The declaration is ASCII and decodes to one character per byte in these encodings, so
        // its byte length is also the number of characters to skip.
        EXPECT_EQ(text.mid(QString::fromLatin1(Meta(c.label)).size()), c.text);
        EXPECT_EQ(charset.name, c.encoding);
        EXPECT_EQ(int(charset.source), int(ESource::Declared));
        // Looks for traces of a converter that differs from the browsers' tables: the substitute
        // control 1A, or a control from 80 to 9F where a letter should be. A control is accepted
        // if the expected text has it too, as with gb18030, where 81 30 81 30 really is U+0080.
        for (const QChar letter : text)
            EXPECT_FALSE(letter.unicode() == 0x1A ||
                         (letter.unicode() >= 0x80 && letter.unicode() <= 0x9F && !c.text.contains(letter)))
                << std::hex << int(letter.unicode());
    }

    // A label of the sets browsers refuse to read gives the replacement
    // character for the whole page.
    SPageCharset charset;
    EXPECT_EQ(BvnDecodeHTMLPage("<meta charset=iso-2022-kr><p>abc", &charset), QStringLiteral("\ufffd"));
    EXPECT_EQ(charset.name, QStringLiteral("replacement"));
}

// The cases and what each gives are Chromium's for the same bytes.
TEST(PageCharset, TheDeclarationIsFoundWhereBrowsersFindIt)
{
    const QByteArray meta = "<meta charset=windows-1251>";
    // FC, DF and F6 do not form valid UTF-8 here, so a page whose declaration is missed falls back
    // to windows-1252. The same bytes therefore tell the two outcomes apart: FC is U+044C in
    // windows-1251 and U+00FC in windows-1252.
    const QByteArray text = "<p>Gr\xFC\xDF"
                            "e aus K\xF6ln</p>";
    // 15 bytes repeated 5000 times make 75000, more than the 65536 of 64 KB, so a search that gave
    // up at 64 KB would miss the tag behind the styles.
    const QByteArray style = "<style>" + QByteArray("p.x{color:red}\n").repeated(5000) + "</style>";
    // 17 bytes repeated 100 times make 1700, enough to push a following tag past the first 1024
    // bytes.
    const QByteArray paragraphs = QByteArray("<p>xxxxxxxxxx</p>").repeated(100);
    const struct
    {
        const char* name;
        QByteArray page;
        // True if the page must read as windows-1251. The search goes on past 1024 bytes while the
        // head lasts, but not once the head has ended or a body tag has appeared: a meta tag after
        // a short div is found, one after a div of 1100 letters is not. Tags inside comments,
        // scripts, styles, titles and text areas do not count, while those inside noscript do. An
        // XML declaration counts only at the very first byte, and a meta tag overrides it, so
        // false can also mean that windows-1252 was declared.
        bool declared;
    } cases[] = {
        {"after 64 KB of styles in the head", "<html><head><title>t</title>" + style + meta + "</head><body>",
         true},
        {"in the body within 1024 bytes", "<html><head><title>t</title></head><body><p>x</p>" + meta, true},
        {"in the body past 1024 bytes", "<html><head><title>t</title></head><body>" + paragraphs + meta,
         false},
        {"past 1024 bytes of links in the head",
         "<html><head>" + QByteArray("<link href=a.css>").repeated(70) + meta, true},
        {"past a long comment in the head", "<html><head><!--" + QByteArray(2000, 'y') + "-->" + meta, true},
        {"past a long title in the head", "<html><head><title>" + QByteArray(1100, 'x') + "</title>" + meta,
         true},
        {"past 1024 bytes, after the head ended",
         "<html><head><title>" + QByteArray(1100, 'x') + "</title></head>" + meta, false},
        {"past 1024 bytes, after a tag of the body",
         "<html><head><div>" + QByteArray(1100, 'x') + "</div>" + meta, false},
        {"after a tag of the body within 1024 bytes", "<html><head><div>x</div>" + meta, true},
        {"inside a script's string", "<html><head><script>var s='" + meta + "';</script></head><body>",
         false},
        {"inside a title", "<html><head><title>&lt;" + meta + "</title></head><body>", false},
        {"inside a style's comment", "<html><head><style>/* " + meta + " */</style></head><body>", false},
        {"inside a text area", "<html><head></head><body><textarea>" + meta + "</textarea>", false},
        {"inside noscript", "<html><head><noscript>" + meta + "</noscript></head><body>", true},
        {"after an attribute holding >", "<html><head><link title='a>b'>" + meta, true},
        {"after a label no browser knows", "<html><head><meta charset=x-nonsense>" + meta, true},
        {"in an XML declaration alone", "<?xml version='1.0' encoding='windows-1251'?><html><head></head>",
         true},
        {"in an XML declaration after blanks", "  \n<?xml version='1.0' encoding='windows-1251'?><html>",
         false},
        {"in an XML declaration, the meta tag says windows-1252",
         "<?xml version='1.0' encoding='windows-1251'?><html><head><meta charset=windows-1252>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPageCharset charset;
        const QString page = BvnDecodeHTMLPage(c.page + text, &charset);
        EXPECT_EQ(charset.name, c.declared ? QStringLiteral("windows-1251") : QStringLiteral("windows-1252"));
        // Only the tail is compared, since the pages differ in what comes before the shared text.
        EXPECT_TRUE(page.endsWith(c.declared ? QStringLiteral("<p>Gr\u044c\u042fe aus K\u0446ln</p>")
                                             : QStringLiteral("<p>Gr\u00fc\u00dfe aus K\u00f6ln</p>")))
            << page.right(40).toStdString();
    }

    // An XML declaration before a meta tag that declares UTF-8.
    SPageCharset charset;
    // The meta tag wins over the XML declaration. Read as UTF-8 the last five bytes make four
    // characters; read as windows-1252, C3 B6 would make two characters and the last four would
    // not match.
    EXPECT_EQ(BvnDecodeHTMLPage(
                  "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><meta charset=utf-8>K\xC3\xB6ln", &charset)
                  .right(4),
              QStringLiteral("K\u00f6ln"));
    EXPECT_EQ(charset.name, QStringLiteral("UTF-8"));

    // Pages cut inside a tag.
    for (const char* cut : {"<p>x<", "<p>x</", "<p>x<!", "<meta charset=", "<title>x", "<!-- x"})
        EXPECT_EQ(BvnDecodeHTMLPage(cut), QString::fromLatin1(cut));
}

// The charset a server sends with the page comes after its byte-order mark
// and before its own declaration.
TEST(PageCharset, TheServersCharsetComesAfterTheMarkAndBeforeTheDeclaration)
{
    // Declares a set that the bytes added after it may not be in, as happens when a server
    // converts a page without changing its tag.
    const QByteArray stale = "<head><meta charset=iso-8859-1></head>";
    const struct
    {
        const char* name;
        QByteArray bytes;
        // The bare label, without the rest of the content type. Here utf-16 is taken at its word
        // and read as little-endian, so 3C 00 70 00 gives <p, whereas a meta tag saying utf-16
        // means UTF-8. A label that is not known is passed over and the page's own declaration
        // decides.
        QByteArray header;
        QString encoding;
        ESource source;
        QString text;
    } cases[] = {
        {"UTF-8 over a stale declaration", stale + "K\xC3\xB6ln", "utf-8", "UTF-8", ESource::Transport,
         QString::fromLatin1(stale) + QStringLiteral("K\u00f6ln")},
        {"Shift_JIS only in the header", "\x93\xFA\x96\x7B\x8C\xEA", "Shift_JIS", "Shift_JIS",
         ESource::Transport, QStringLiteral("\u65e5\u672c\u8a9e")},
        {"UTF-16 in the header is read as UTF-16", QByteArray("<\0p\0", 4), "utf-16", "UTF-16LE",
         ESource::Transport, QStringLiteral("<p")},
        {"the mark over the header", "\xEF\xBB\xBF\xC3\xB6", "iso-8859-1", "UTF-8", ESource::ByteOrderMark,
         QStringLiteral("\u00f6")},
        {"a label no browser knows counts as none", stale + "\xF6", "x-nonsense", "windows-1252",
         ESource::Declared, QString::fromLatin1(stale) + QStringLiteral("\u00f6")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPageCharset charset;
        EXPECT_EQ(BvnDecodeHTMLPage(c.bytes, &charset, c.header), c.text);
        EXPECT_EQ(charset.name, c.encoding);
        EXPECT_EQ(int(charset.source), int(c.source));
    }

    // The value is cut at the next semicolon, loses its quotes and keeps its letter case. A
    // content type without a charset gives an empty result, which stands for no server charset.
    EXPECT_EQ(BvnCharsetOfContentType("text/html; charset=EUC-JP"), "EUC-JP");
    EXPECT_EQ(BvnCharsetOfContentType("text/html;charset=\"gbk\"; q=1"), "gbk");
    EXPECT_EQ(BvnCharsetOfContentType("text/html"), "");
}

TEST(PageCharset, Windows1252MapsItsHighControlsAsBrowsersDo)
{
    // The 32 bytes from 80 to 9F come first and each gives one character, so index n holds the
    // character for byte 80 + n: index 13 hex is byte 93, the left quotation mark. With "A" and FF
    // added the text has 34 characters.
    QByteArray high;
    for (int b = 0x80; b <= 0x9F; ++b)
        high += char(b);
    const QString text = BvnDecodeWindows1252(high + "A\xFF");
    // Has to stop the test on failure, because at() requires an index below the size.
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
    // A null error pointer is accepted, and the calls further down leave out the charset argument.
    ASSERT_TRUE(BvnReadHTMLPage(path, text, nullptr, &charset));
    EXPECT_TRUE(text.endsWith(u'\u00e9'));
    EXPECT_EQ(charset.name, QStringLiteral("windows-1252"));

    QString error;
    // A known text, so that the failures below can show that the output is written only after a
    // successful read.
    text = QStringLiteral("kept");
    EXPECT_FALSE(BvnReadHTMLPage(dir.filePath(QStringLiteral("missing.html")), text, &error));
    EXPECT_EQ(error, QStringLiteral("No such file or directory"));
    EXPECT_EQ(text, QStringLiteral("kept"));

    // A read that fails after the open (a failing disk) is no empty page.
    const QString unreadable = UnreadableFilePath();
    // An empty path means there is no such file to test with here, and the checks are skipped.
    if (!unreadable.isEmpty()) {
        // Cleared so that the message checked next comes from this read and not from the missing
        // file.
        error.clear();
        EXPECT_FALSE(BvnReadHTMLPage(unreadable, text, &error));
        EXPECT_EQ(error, QStringLiteral("Input/output error"));
        EXPECT_EQ(text, QStringLiteral("kept"));
    }
}

// The page is edited in place, and the result tells whether it changed. Each declaration of
// another set is rewritten, in the XML declaration as well as in meta tags. A new tag is added
// only where nothing is declared and the text has letters beyond ASCII, since plain ASCII reads
// the same either way.
TEST(PageCharset, APageWrittenInUtf8DeclaresUtf8)
{
    // The tag that is added right before </head> when a page declares nothing.
    const QString meta =
        QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">");
    const struct
    {
        const char* name;
        QString page;
        // False covers three situations: the text is undeclared ASCII, it already declares UTF-8
        // in some spelling, which is then kept, or it has no head to put a tag in. In the last one
        // the letters beyond ASCII stay undeclared.
        bool changed;
        // A rewrite touches as little as possible: the content type keeps its media type and the
        // XML declaration keeps its single quotes, while an unquoted meta charset gains double
        // quotes.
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
