#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "HTMLCodeGen.h"
#include "HTMLRewrite.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

QString ConvertStd(const QString& html)
{
    CStdHTMLMaker maker;
    QString result;
    EXPECT_TRUE(maker.ConvertToStdHTML(html, result));
    return result;
}

class StdHTMLMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BvnResetSettings();
        // XHTML 1.0 Strict: single tags end with "/>".
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("HTMLDocType"),
                                                  QStringLiteral("xhtml1_strict"));
    }
    void TearDown() override { BvnResetSettings(); }
};

TEST_F(StdHTMLMakerTest, RewritesToGoldenFiles)
{
    const char* names[] = {"upper_case_tags", "self_closed_single_tag", "empty_attribute",
                           "lower_case_doctype", "comment_and_entities"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString base = QStringLiteral("markupscan/std_html/") + QLatin1String(name);
        const QString input = ReadFixture(base + QStringLiteral(".in.html"));
        ASSERT_FALSE(input.isEmpty());
        ExpectMatchesGolden(base + QStringLiteral(".out.html"), ConvertStd(input));
    }
}

TEST_F(StdHTMLMakerTest, StartsWithOwnDeclarationAndDropsPagesOne)
{
    const QString out = ConvertStd(QStringLiteral("<!DOCTYPE html><p>x</p>"));
    CHTMLCodeGen gen;
    EXPECT_TRUE(out.startsWith(gen.GetCurrentDocTypeStr() + QStringLiteral("\r\n")));
    EXPECT_EQ(out.count(QStringLiteral("<!DOCTYPE")), 1);
    EXPECT_FALSE(out.contains(QStringLiteral("<!DOCTYPE html>")));
}

TEST_F(StdHTMLMakerTest, SingleTagSettingReplacesDefaultList)
{
    BvnSetAppSettingValue(QStringLiteral("HTMLSingleTags"), QStringLiteral("br|wbr"));
    // "img" is no longer single, "wbr" is.
    const QString out = ConvertStd(QStringLiteral("<div><wbr><img src='a.png'></div>"));
    EXPECT_TRUE(out.contains(QStringLiteral("<wbr />"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("<img src='a.png' />"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("</img>"))) << out.toStdString();
}

// What the rewrite writes, read and written again, comes out the same once
// its own line breaks stand as one blank beside the texts: a mail body opened
// and saved again and again with nothing edited keeps its size. Text beside
// tags keeps one blank where it had white space; a pre block keeps its own.
TEST_F(StdHTMLMakerTest, ItsOwnOutputRewrittenStaysTheSame)
{
    const QString page = QStringLiteral(
        "<html><head><title>Mail</title></head><body>\n"
        "<p>Dear %name%,\n  thank you for <b>your order</b> of <i>%count%</i> items.</p>\n"
        "<table><tr><td>Name:</td><td>\n   %name%  </td></tr>\n"
        "<tr><td>Note: <span>%note%</span> (kept)</td></tr></table>\n"
        "<pre>  two\n    lines  </pre><div>Regards,<br>The team</div></body></html>");
    const QString once = ConvertStd(page);
    const QString twice = ConvertStd(once);
    EXPECT_LE(twice.size(), once.size() + 8);
    EXPECT_EQ(ConvertStd(twice), twice);
    EXPECT_EQ(ConvertStd(ConvertStd(twice)), twice);
    // The words stay apart and the pre block keeps its blanks.
    for (const QString& text : {once, twice}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Dear %name%,\n  thank you for "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("</b>\r\n of "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<td > %name% </td>"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\n  two\n    lines"))) << text.toStdString();
    }
}

// White space that is content stays as written, also where only a style
// says so: a tab typed in the editor is a span that keeps its white space,
// and it comes out of the rewrite as it went in, read and written again as
// often as a mail is opened and saved. Where
// nothing keeps it, white space alone between tags is layout and goes.
TEST_F(StdHTMLMakerTest, WhiteSpaceAStyleKeepsStaysAndOtherWhiteSpaceAloneGoes)
{
    struct SCase
    {
        const char* html;
        const char* kept;
    };
    const SCase cases[] = {
        {"<p>a<span style=\"white-space:pre\">\t</span>b</p>", "<span style='white-space:pre'>\t</span>"},
        {"<p>a<span style=\"color: red; WHITE-SPACE: pre-wrap\">  </span>b</p>", "pre-wrap'>  </span>"},
    };
    for (const SCase& c : cases) {
        const QString once = ConvertStd(QString::fromUtf8(c.html));
        const QString twice = ConvertStd(once);
        for (const QString& text : {once, twice})
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.kept))) << c.html << "\n" << text.toStdString();
        EXPECT_EQ(ConvertStd(twice), twice) << c.html;
    }
    const QString dropped =
        ConvertStd(QStringLiteral("<p>a<span style=\"white-space:normal\">\t</span>b</p>"));
    EXPECT_TRUE(dropped.contains(QStringLiteral("normal'></span>"))) << dropped.toStdString();
}

TEST_F(StdHTMLMakerTest, EmptyTextFails)
{
    CStdHTMLMaker maker;
    QString result = QStringLiteral("unchanged");
    EXPECT_FALSE(maker.ConvertToStdHTML(QString(), result));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
}

class HTMLBodyExtractorTest : public ::testing::Test
{
protected:
    QString WriteFile(const QString& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("page%1.html").arg(++m_count));
        EXPECT_TRUE(CUtils::WriteUtf8TextFile(path, text));
        return path;
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(HTMLBodyExtractorTest, ExtractFromCode)
{
    struct
    {
        const char* html;
        int result;
        const char* content;
    } cases[] = {
        {"<html><BODY class='x'>\r\n<p>a</p>\r\n</Body></html>", 1, "\r\n<p>a</p>\r\n"},
        {"<html><body><p>a</p></html>", 1, ""},   // no end tag
        {"<p>no body</p>", 1, "unchanged"},       // no start tag
        {"<body>a</body><body>b</body>", 1, "b"}, // the later tags count
        {"</body><body>a", 1, ""},                // end before start
        {"", 0, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        CHTMLBodyExtractor extractor;
        QString content = QStringLiteral("unchanged");
        EXPECT_EQ(extractor.ExtractFromCode(QString::fromUtf8(c.html), content), c.result);
        EXPECT_EQ(content, QString::fromUtf8(c.content));
    }
}

TEST_F(HTMLBodyExtractorTest, ExtractFromFile)
{
    CHTMLBodyExtractor extractor;
    QString content = QStringLiteral("unchanged");
    EXPECT_EQ(extractor.Extract(WriteFile(QStringLiteral("<html><body>\u00e9t\u00e9 <b>x</b></body></html>")),
                                content),
              1);
    EXPECT_EQ(content, QStringLiteral("\u00e9t\u00e9 <b>x</b>"));

    // Without the body end tag the content stays as it was.
    content = QStringLiteral("unchanged");
    EXPECT_EQ(extractor.Extract(WriteFile(QStringLiteral("<body>x")), content), 1);
    EXPECT_EQ(content, QStringLiteral("unchanged"));

    EXPECT_EQ(extractor.Extract(WriteFile(QString()), content), 0);
    EXPECT_EQ(extractor.Extract(m_dir.filePath(QStringLiteral("missing.html")), content), 0);
    EXPECT_EQ(content, QStringLiteral("unchanged"));
}

TEST_F(HTMLBodyExtractorTest, IsEmptyPage)
{
    struct
    {
        const char* html;
        int empty;
    } cases[] = {
        {"<html><body>  <DIV>&nbsp;</DIV>\r\n <DIV>&nbsp;</DIV> </body></html>", 1},
        {"<html><body><div>&nbsp;</div></body></html>", 0},
        {"<html><body> \t\r\n</body></html>", 1},
        {"<html><body>x</body></html>", 0},
        {"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        CHTMLBodyExtractor extractor;
        EXPECT_EQ(extractor.IsEmptyPage(QString::fromUtf8(c.html)), c.empty);
    }
}

} // namespace
