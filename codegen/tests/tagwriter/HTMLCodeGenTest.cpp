/*
 * Builds small tag trees through CHTMLCodeGen and compares the generated text byte for byte,
 * spaces and line ends included. StartTag opens an element inside the current one, EndTag or
 * CloseTag leaves it, and nothing is written until GenerateCode turns the tree into text. The
 * document type comes from a setting shared by the whole process, so a test that depends on it
 * calls UseDocType before it starts its tags. Later tests take trees apart, move them between
 * writers and work on nodes directly.
 */
#include "HTMLCodeGen.h"

#include <memory>

#include "BVNConfigSettings.h"
#include "golden.h"
#include "tagwritertestutil.h"

namespace {

// Gives these tests their own suite name; the base class clears the settings before and after each
// one.
class HTMLCodeGenTest : public CDocTypeTest
{
};

TEST_F(HTMLCodeGenTest, NestedTagsAreIndentedAndEndedWithCRLF)
{
    UseDocType("xhtml1_strict");
    CHTMLCodeGen gen;
    gen.StartTag("div");
    gen.AddAttribute("class", "a");
    gen.StartTag("p");
    gen.AddText("x");
    gen.EndTag();
    gen.EndTag();
    // Each level is indented by three spaces. A tag without attributes keeps a space after its
    // name, as in "<p >", and an element holding only one line of text stays on one line.
    EXPECT_EQ(gen.GenerateCode(), QString("<div class='a'>\r\n   <p >x</p>\r\n</div>\r\n"));
}

TEST_F(HTMLCodeGenTest, AttributeValuesAreEscapedAndQuotedWithApostrophes)
{
    // The second case shows that text which is already escaped is escaped again: the "&" of
    // "&amp;" turns into "&amp;" itself, giving "&amp;amp;".
    const struct
    {
        QString value;
        QString written;
    } cases[] = {
        {"'\"<>&", "&#039;&quot;&lt;&gt;&amp;"},
        {"a &amp; b", "a &amp;amp; b"},
        {"", ""},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases) {
        CHTMLCodeGen gen;
        gen.StartTag("input");
        gen.AddAttribute("value", c.value);
        gen.CloseTag();
        // No document type is set here, and a missing setting means XHTML 1.1, hence the "/>"
        // ending.
        EXPECT_EQ(gen.GenerateCode(), "<input value='" + c.written + "'/>\r\n") << c.value.toStdString();
    }
}

TEST_F(HTMLCodeGenTest, RawAndNumericAttributesKeepTheirOrder)
{
    UseDocType("html41");
    CHTMLCodeGen gen;
    // The returned node is the element the writer is now in, so attributes added through either of
    // them land in one list, in the order of the calls.
    IHTMLTagGen* node = gen.StartTag("input");
    gen.AddAttribute("size", -12);
    gen.AddAttribute("checked");
    node->AddAttribute("style", 3);
    // An attribute given as a single text is written as it stands. Its "<" and its double quotes
    // stay, where the name and value form would escape them.
    node->AddAttribute("onclick=\"a<b\"");
    gen.CloseTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<input size='-12' checked style='3' onclick=\"a<b\">\r\n"));
}

TEST_F(HTMLCodeGenTest, ClosedTagWritesNeitherTextNorChildren)
{
    for (const char* type : {"xhtml1", "html41_strict"}) {
        UseDocType(type);
        CHTMLCodeGen gen;
        gen.StartTag("span");
        gen.AddText("lost");
        gen.StartTag("b");
        gen.EndTag();
        // The EndTag before this ended b, so this closes span. Closing writes span as an empty
        // element, and the text and the child it was given are dropped.
        gen.CloseTag();
        // Both document families are tried because only the ending differs: XHTML needs "/>", HTML
        // 4.01 takes a bare ">".
        const QString end = CBVNConfigSettings::IsXHTMLRequired() ? "/>" : ">";
        EXPECT_EQ(gen.GenerateCode(), "<span " + end + "\r\n") << type;
    }
}

TEST_F(HTMLCodeGenTest, TextIsAppendedUnescaped)
{
    CHTMLCodeGen gen;
    gen.StartTag("td");
    gen.SetInnerHTML("<b>a</b>");
    // A second call adds to the content and does not replace it; AddText then goes on at the same
    // place. None of the three escapes its text.
    gen.SetInnerHTML(" & b");
    gen.AddText("c");
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<td ><b>a</b> & bc</td>\r\n"));
}

TEST_F(HTMLCodeGenTest, MultiLineContentPutsClosingTagOnItsOwnLine)
{
    CHTMLCodeGen gen;
    gen.StartTag("div");
    gen.StartTag("p");
    // Line breaks and spaces around the text are trimmed, the break inside it stays. As the
    // content then still spans two lines, it starts on a line of its own at the left edge, and
    // only the tags around it are indented.
    gen.AddText("\r\nline one\r\nline two \r\n\r\n");
    gen.EndTag();
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<div >\r\n"
                                          "   <p >\r\n"
                                          "line one\r\nline two\r\n"
                                          "   </p>\r\n"
                                          "</div>\r\n"));
}

TEST_F(HTMLCodeGenTest, IndentationSwitchedOffWritesTagsAsTheyCome)
{
    CHTMLCodeGen gen;
    gen.StartTag("div");
    // The switch acts on tags started after it. div was started before and keeps its line breaks,
    // while pre and b are written without any indent or break, so the spaces and line feeds in the
    // pre text come out unchanged.
    gen.SwitchIndentation(0);
    gen.StartTag("pre");
    gen.AddText("a\n  b\n");
    gen.StartTag("b");
    gen.EndTag();
    gen.EndTag();
    // p is laid out again, but pre has written no line break, so p's three spaces follow "</pre>"
    // on the same line.
    gen.SwitchIndentation(1);
    gen.StartTag("p");
    gen.EndTag();
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<div >\r\n"
                                          "<pre >a\n  b\n<b ></b></pre>   <p ></p>\r\n"
                                          "</div>\r\n"));
}

TEST_F(HTMLCodeGenTest, ReadableFlagOffWritesNoLineBreaks)
{
    CHTMLCodeGen gen;
    // This drops the line breaks between tags only: li is still indented by three spaces, and the
    // line feed inside its text stays.
    gen.SetMakeCodeReadable(0);
    gen.StartTag("ul");
    gen.StartTag("li");
    gen.AddText("1\n2");
    gen.EndTag();
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<ul >   <li >1\n2</li></ul>"));
}

TEST_F(HTMLCodeGenTest, NodeKeepsTheDocumentTypeItWasCreatedIn)
{
    UseDocType("xhtml1");
    CHTMLCodeGen gen;
    gen.StartTag("br");
    gen.CloseTag();
    // The setting changes before anything is generated, and br still ends with "/>". The choice is
    // thus made when a tag is started, not when it is written.
    UseDocType("html41");
    gen.StartTag("hr");
    gen.CloseTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<br />\r\n<hr >\r\n"));
}

TEST_F(HTMLCodeGenTest, JavaScriptIsWrappedInCDataOnlyInXHTML)
{
    // In XHTML a "<" or "&" in a script would be read as markup, so the code is put in a CDATA
    // section, whose marker lines are hidden from JavaScript by "//". HTML 4.01 reads script
    // content as plain character data and needs no wrapper.
    UseDocType("xhtml1_tx");
    {
        CHTMLCodeGen gen;
        gen.AddJavaScriptCode("if (a < b) go();");
        EXPECT_EQ(gen.GenerateCode(), QString("<script type='text/javascript'>\r\n"
                                              "// <![CDATA[\r\n"
                                              "if (a < b) go();\r\n"
                                              "// ]]>\r\n"
                                              "</script>\r\n"));
    }
    UseDocType("html41_tx");
    {
        CHTMLCodeGen gen;
        gen.AddJavaScriptCode("go();");
        EXPECT_EQ(gen.GenerateCode(), QString("<script type='text/javascript'>go();</script>\r\n"));
    }
}

TEST_F(HTMLCodeGenTest, HelpersWriteTheirTagsAndAttributesInOrder)
{
    UseDocType("html41_strict");
    CHTMLCodeGen gen;
    gen.StartTag("form");
    gen.IncludeJavaScriptFile("js/a b.js");
    gen.IncludeCSSFile("style.css?x=1&y=2");
    gen.AddHiddenField("id", "it's");
    gen.AddComment("");
    gen.AddComment(" note ");
    gen.EndTag();
    // The empty comment leaves no trace, while the other one is written without indent after a
    // blank line. Attribute values pass through the usual escaping, so "&" in the style sheet
    // address becomes "&amp;", and the space in the script path stays.
    EXPECT_EQ(gen.GenerateCode(),
              QString("<form >\r\n"
                      "   <script src='js/a b.js' type='text/javascript'></script>\r\n"
                      "   <link rel='stylesheet' type='text/css' href='style.css?x=1&amp;y=2'>\r\n"
                      "   <input type='hidden' name='id' value='it&#039;s'>\r\n"
                      "\r\n<!-- note -->\r\n"
                      "</form>\r\n"));
}

TEST_F(HTMLCodeGenTest, CreateAttributeEscapesDoubleQuotesWithBackslash)
{
    CHTMLCodeGen gen;
    // Unlike AddAttribute, this form quotes with double quotes and puts a backslash before those
    // in the value; "&&" and the apostrophes stay as they are.
    EXPECT_EQ(gen.CreateAttribute("onclick", "say(\"hi\") && 'x'"),
              QString("onclick=\"say(\\\"hi\\\") && 'x'\""));
    // Building an attribute text leaves the tree alone.
    EXPECT_EQ(gen.GenerateCode(), QString());
}

TEST_F(HTMLCodeGenTest, SurplusEndsAndClosesDoNothing)
{
    CHTMLCodeGen gen;
    gen.StartTag("b");
    gen.EndTag();
    // b is already ended, so this call and the next find no open tag. The tree must survive them,
    // which the later i shows by being written beside b.
    gen.EndTag();
    gen.CloseTag();
    ASSERT_NE(gen.GetTopNode(), nullptr);
    gen.StartTag("i");
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<b ></b>\r\n<i ></i>\r\n"));
    // Generating uses the tree up: the writer has no top node afterwards.
    EXPECT_EQ(gen.GetTopNode(), nullptr);
}

TEST_F(HTMLCodeGenTest, GenerateEndsOpenTags)
{
    CHTMLCodeGen gen;
    // Writes the whole head and leaves html and body open, so p lands in the body and GenerateCode
    // has three tags to end. The title is not escaped, as its "&" and "<t>" show.
    gen.StartHTMLPage("T & <t>");
    gen.StartTag("p");
    gen.AddText("open");
    EXPECT_EQ(gen.GenerateCode(), QString("<html >\r\n"
                                          "   <head >\r\n"
                                          "      <title >T & <t></title>\r\n"
                                          "   </head>\r\n"
                                          "   <body >\r\n"
                                          "      <p >open</p>\r\n"
                                          "   </body>\r\n"
                                          "</html>\r\n"));
}

TEST_F(HTMLCodeGenTest, DetachedTreeIsIndentedUnderItsNewParent)
{
    CHTMLCodeGen part;
    part.StartTag("p");
    part.AddText("moved");
    part.EndTag();
    // Detaching hands the tree to the caller, so it is held in a unique_ptr until another writer
    // takes it.
    std::unique_ptr<CDummyTagGen> tree(part.DetachBaseNode());
    ASSERT_NE(tree, nullptr);
    // The writer no longer owns the tree nor refers to it.
    EXPECT_EQ(part.GetTopNode(), nullptr);
    // Tags started afterwards belong to no tree: not written, yet freed.
    part.StartTag("lost");
    part.AddText("x");
    part.PushBaseNode(new CHTMLTagGen);
    EXPECT_EQ(part.GenerateCode(), QString());

    CHTMLCodeGen gen;
    gen.StartTag("div");
    gen.StartTag("section");
    // release() gives the tree up to the second writer. Indentation follows the new place: p was a
    // top element before and now stands two levels deep, behind six spaces.
    gen.PushBaseNode(tree.release());
    gen.EndTag();
    gen.EndTag();
    EXPECT_EQ(gen.GenerateCode(), QString("<div >\r\n"
                                          "   <section >\r\n"
                                          "      <p >moved</p>\r\n"
                                          "   </section>\r\n"
                                          "</div>\r\n"));
}

TEST_F(HTMLCodeGenTest, NodeSlotsWorkOnHandedOutNodes)
{
    CHTMLCodeGen gen;
    // The node can still be given children after its tag has ended, as long as the text has not
    // been generated.
    IHTMLTagGen* list = gen.StartTag("ul");
    gen.EndTag();
    auto* first = new CHTMLTagGen;
    first->StartTag("li");
    first->SetInnerHTML("1");
    first->EndTag();
    first->SetMakeReadable(1);
    auto* second = new CHTMLTagGen;
    second->StartTag("li");
    second->EndTag();
    second->SetMakeReadable(1);
    // The second item is added first and the other one is then put before it, so the expected
    // order comes from PrependChild and not from the order of the calls.
    list->AppendChild(second);
    list->PrependChild(first);
    list->AppendChild(new CPlainText("<!-- end -->"));
    EXPECT_EQ(gen.GenerateCode(), QString("<ul >\r\n"
                                          "   <li >1</li>\r\n"
                                          "   <li ></li>\r\n"
                                          "<!-- end -->\r\n"
                                          "</ul>\r\n"));
}

TEST_F(HTMLCodeGenTest, LineBreakTextOfANodeCanBeLineFeed)
{
    CHTMLCodeGen gen;
    // StartTag returns the interface, while the line break type is set here on the concrete class.
    auto* node = static_cast<CHTMLTagGen*>(gen.StartTag("div"));
    // 0 selects a bare line feed. Only div is told, yet the line of its child p ends the same way.
    node->SetSlashNType(0);
    gen.StartTag("p");
    gen.EndTag();
    gen.EndTag();
    EXPECT_EQ(node->GetTag(), QString("div"));
    EXPECT_EQ(gen.GenerateCode(), QString("<div >\n   <p ></p>\n</div>\n"));
}

// Each setting value gives its declaration, the html element (with the XHTML
// namespace where needed) and the matching empty-element style.
TEST_F(HTMLCodeGenTest, DocumentTypesFollowTheSetting)
{
    // Several settings share a golden file: the short names mean the transitional types. The
    // upper-case entry shows that the match is case-sensitive, and that an unknown value falls
    // back to XHTML 1.1 just as a missing one does.
    const struct
    {
        const char* setting;
        const char* golden;
    } cases[] = {
        {"html41", "html41_transitional"},
        {"html41_tx", "html41_transitional"},
        {"html41_strict", "html41_strict"},
        {"html41_frame", "html41_frameset"},
        {"xhtml1", "xhtml1_transitional"},
        {"xhtml1_tx", "xhtml1_transitional"},
        {"xhtml1_strict", "xhtml1_strict"},
        {"xhtml1_frame", "xhtml1_frameset"},
        {"xhtml11", "xhtml11"},
        {"HTML41_STRICT", "xhtml11"},
        {nullptr, "xhtml11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(missing)");
        UseDocType(c.setting);
        CHTMLCodeGen gen;
        gen.AddDocType();
        gen.AddHTMLTag();
        // html and head stay open here; GenerateCode ends them, so the golden files hold complete
        // elements.
        gen.StartHeadTag();
        ExpectMatchesGolden(QString("tagwriter/doctype/%1.html").arg(c.golden), gen.GenerateCode());
    }
}

TEST_F(HTMLCodeGenTest, MissingSettingGivesXHTML11Declaration)
{
    UseDocType(nullptr);
    CHTMLCodeGen gen;
    EXPECT_EQ(gen.GetCurrentDocTypeStr(), QString("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                                  "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">"));
    // The same writer answers differently now, because the declaration is looked up from the
    // setting at each call.
    UseDocType("html41_strict");
    EXPECT_EQ(gen.GetCurrentDocTypeStr(), QString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                                  "\"http://www.w3.org/TR/html4/strict.dtd\">"));
}

} // namespace
