/*
 * Checks CHTMLPageGen, which collects the parts of the head and then builds a page around a
 * CHTMLCodeGen. The order of calls matters: title, language, paths and code must be set before
 * StartPage, which builds the head from them. StartPage also opens the body, whose content and
 * attributes can be added until GenerateCode writes the page.
 */
#include "HTMLPageGen.h"

#include <memory>

#include "golden.h"
#include "tagwritertestutil.h"

namespace {

class HTMLPageGenTest : public CDocTypeTest
{
protected:
    // A page with every head part set, the adders called in mixed order.
    static void FillPage(CHTMLPageGen& page)
    {
        page.AddScriptPath("scripts/first.js");
        page.AddStylePath("extra1.css");
        page.SetTitle("Contact us");
        // The spaces, tab and line end around the two script pieces are there to show that each
        // piece is trimmed.
        page.AddJSCodeInHeader("  var a = 1;\r\n");
        page.AddStyleCodeInHeader("body { margin: 0; }");
        page.SetStylePath("contact.css");
        page.AddScriptPath("scripts/second.js");
        page.AddStylePath("extra2.css");
        page.AddJSCodeInHeader("\tvar b = a < 2;");
    }
};

TEST_F(HTMLPageGenTest, WholePageInEachDocumentFamily)
{
    // One type from each family, since empty tags, script wrapping and the root element differ
    // between XHTML and HTML.
    for (const char* type : {"xhtml11", "html41_strict"}) {
        SCOPED_TRACE(type);
        UseDocType(type);
        CHTMLPageGen page;
        FillPage(page);
        // The writer is handed back with the body open, so the form started below goes into it.
        // The form is never ended here; GenerateCode does that.
        CHTMLCodeGen* gen = page.StartPage();
        ASSERT_NE(gen, nullptr);
        // The body tag can still take attributes after it was started, because its text is only
        // made by GenerateCode.
        page.GetBodyNode()->AddAttribute("onload", "init('x')");
        gen->StartTag("form");
        gen->AddAttribute("id", "contact");
        gen->AddHiddenField("sfm_form_submitted", "yes");
        gen->AddText(CHTMLPageGen::GetTemplateReplacementCode());
        ExpectMatchesGolden(QString("tagwriter/page/%1.html").arg(type), page.GenerateCode());
    }
}

// The root says the page's language, for XML processors too where the page
// is XHTML; English when none is given.
TEST_F(HTMLPageGenTest, RootSaysThePagesLanguage)
{
    const struct
    {
        const char* type;
        const char* language;
        const char* root;
    } cases[] = {
        {"xhtml11", "de-DE", "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='de-DE' lang='de-DE'>"},
        {"html41_strict", "de-DE", "<html lang='de-DE'>"},
        {"xhtml1_strict", "", "<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='en' lang='en'>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        UseDocType(c.type);
        CHTMLPageGen page;
        // Must come before StartPage. The empty text in the last case yields "en", not an empty
        // attribute.
        page.SetLanguage(c.language);
        page.StartPage();
        const QString code = page.GenerateCode();
        EXPECT_TRUE(code.contains(c.root)) << code.toStdString();
    }
}

TEST_F(HTMLPageGenTest, HeadPartsComeInTheirFixedOrder)
{
    CHTMLPageGen page;
    FillPage(page);
    page.StartPage();
    const QString code = page.GenerateCode();
    // Cut at the end of the head, so that nothing in the body can satisfy the search.
    const QString head = code.section("</head>", 0, 0);
    const QStringList parts = {
        "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'/>",
        "<title >Contact us</title>",
        "href='contact.css'",
        "href='extra1.css'",
        "href='extra2.css'",
        "src='scripts/first.js'",
        "src='scripts/second.js'",
        "<style >",
        "<script type='text/javascript'>\r\n// <![CDATA[",
    };
    // Starting at -1 lets one comparison catch both mistakes: a missing part gives -1, which is
    // never greater than the last position, and a part out of order gives a smaller one.
    qsizetype last = -1;
    for (const QString& part : parts) {
        const qsizetype at = head.indexOf(part);
        EXPECT_GT(at, last) << part.toStdString();
        last = at;
    }
    // One script block holds both pieces, each trimmed and on its own line.
    EXPECT_EQ(head.count("<script type='text/javascript'>"), 1);
    EXPECT_TRUE(head.contains("// <![CDATA[\r\n\r\nvar a = 1;\r\n\r\nvar b = a < 2;\r\n\r\n// ]]>"));
    // The style text starts at the left edge, while its end tag is indented by six spaces, two
    // levels deep.
    EXPECT_TRUE(head.contains("<style >\r\nbody { margin: 0; }\r\n      </style>"));
}

TEST_F(HTMLPageGenTest, EmptyPageHasMetaButNoTitleStyleOrScriptBlock)
{
    UseDocType("html41");
    CHTMLPageGen page;
    // Both nodes come into being with StartPage; before it the getters return null.
    EXPECT_EQ(page.GetHeadNode(), nullptr);
    EXPECT_EQ(page.GetBodyNode(), nullptr);
    page.StartPage();
    ASSERT_NE(page.GetHeadNode(), nullptr);
    ASSERT_NE(page.GetBodyNode(), nullptr);
    EXPECT_EQ(page.GenerateCode(),
              QString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                      "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
                      "<html lang='en'>\r\n"
                      "   <head >\r\n"
                      "      <meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\r\n"
                      "   </head>\r\n"
                      "   <body ></body>\r\n"
                      "</html>\r\n"));
}

TEST_F(HTMLPageGenTest, PartsAddedAfterStartAreNotWritten)
{
    CHTMLPageGen page;
    page.StartPage();
    // The head was already built by StartPage, so these late parts are kept out of the page
    // without an error.
    page.SetTitle("late");
    page.AddScriptPath("late.js");
    page.AddJSCodeInHeader("late();");
    const QString code = page.GenerateCode();
    EXPECT_FALSE(code.contains("late"));
}

TEST_F(HTMLPageGenTest, DetachedTreeGraftedUnderBodyIsIndentedDeeper)
{
    CHTMLCodeGen content;
    content.StartTag("div");
    content.StartTag("p");
    content.AddText("Thank you");
    content.EndTag();
    content.EndTag();
    std::unique_ptr<CDummyTagGen> tree(content.DetachBaseNode());

    CHTMLPageGen page;
    page.StartPage();
    page.GetBodyNode()->AddAttribute("style", "color: red");
    // The body takes over the released tree. The indent is worked out from the new depth: body
    // stands at three spaces, div at six and p at nine.
    page.GetBodyNode()->AppendChild(tree.release());
    const QString code = page.GenerateCode();
    EXPECT_TRUE(code.contains("   <body style='color: red'>\r\n"
                              "      <div >\r\n"
                              "         <p >Thank you</p>\r\n"
                              "      </div>\r\n"
                              "   </body>\r\n"))
        << code.toStdString();
}

TEST_F(HTMLPageGenTest, TemplatePlaceholder)
{
    // The marker is spelled out here so that any change to it shows up as a failure.
    EXPECT_EQ(CHTMLPageGen::GetTemplateReplacementCode(), QString("{_PLACE_GENERATED_CODE_HERE_}"));
}

} // namespace
