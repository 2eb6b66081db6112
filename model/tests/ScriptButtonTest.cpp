/*
 * Checks the button element that runs a script written by the form's author: its fixed properties,
 * the HTML and JavaScript it writes in table and positioned layout, copying and comparing, and its
 * archive text. The fixture refills m_button before each test with a label holding quotes and a
 * script of two lines. Generating tests hand buttons to a writer and compare the collected HTML
 * and script with literal text, where kOrderFunction is the script expected from m_button on a
 * form named "order".
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "ScriptButton.h"
#include "TestArchive.h"
#include "TextBox.h"
#include "qtprinters.h"

namespace {

// GoogleTest builds a new fixture for every test, so a test may change m_button freely. The
// document type is set through a static call outside the fixture, so SetUp sets it each time
// rather than rely on what an earlier test left.
class ScriptButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no HTML is compared under
        // another document type.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_button.SetData("b1", "Check \"now\"", "alert('clicked');\nreturn false;");
    }

    CGeneralButton m_button;
};

// The author's code runs with the jQuery there when the form's scripts ran.
QString ClickFunction(const QString& name, const QString& code)
{
    // The outer function takes window.jQuery once, when the script runs. The returned function
    // sets the private $ and jQuery at each call, falling back to the window's own if there was
    // none then, and passes the author's result on. The code stands between line breaks, so a //
    // comment on its last line cannot swallow the closing brace.
    return "var " + name + " = (function(formsJQuery)\r\n{\r\nvar $, jQuery;\r\nfunction bvnOwnersCode()\r\n{\r\n" +
           code +
           "\r\n}\r\nreturn function()\r\n{\r\n$ = formsJQuery || window.$;\r\njQuery = formsJQuery || window.jQuery;\r\n"
           "return bvnOwnersCode.apply(this, arguments);\r\n};\r\n})(window.jQuery);\r\n\r\n";
}

// The function name is form name, button name and "_click". The code must stay equal to the script
// given in SetUp.
const QString kOrderFunction = ClickFunction("order_b1_click", "alert('clicked');\nreturn false;");

} // namespace

TEST_F(ScriptButtonTest, KindFacts)
{
    CGeneralButton button;
    EXPECT_EQ(button.GetElementType(), eGeneralButton);
    EXPECT_EQ(button.GetElementNamePrefix(), "Button");
    EXPECT_EQ(CGeneralButton::GetElementName(), "generalbutton");
    EXPECT_EQ(button.IsCloneable(), 1);
    EXPECT_EQ(button.IsField(), 0);
    EXPECT_FALSE(button.IsSaveableField());
    EXPECT_FALSE(button.SuggestSaving());
    EXPECT_TRUE(button.GetTypeString().isEmpty());
    EXPECT_FALSE(button.IsTabIndexSupported());
    EXPECT_EQ(button.GetElementRectPtr(), nullptr);
    EXPECT_EQ(button.GetValidationContainer(), nullptr);
    // The strings start non-empty, so the check proves that GetData overwrites them for a new
    // button.
    QString name = "x", label = "x", script = "x";
    button.GetData(name, label, script);
    EXPECT_TRUE(name.isEmpty() && label.isEmpty() && script.isEmpty());

    // The label is the caption.
    button.SetCaption("Go");
    EXPECT_EQ(button.GetCaption(), "Go");
    button.GetData(name, label, script);
    EXPECT_EQ(label, "Go");
}

TEST_F(ScriptButtonTest, TableLayoutDefinesAndCallsItsClickFunction)
{
    CPageElementWriter writer("order");
    m_button.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                "   <td ></td>\r\n"
                                "   <td >\r\n"
                                "      <input type='button' name='b1' id='b1' value='Check &quot;now&quot;' "
                                "onclick='javascript: order_b1_click();'>\r\n"
                                "   </td>\r\n"
                                "</tr>\r\n");
    EXPECT_EQ(writer.GetScript(), kOrderFunction);
    EXPECT_TRUE(writer.GetErrors().isEmpty());

    // The same button again, seen as single calls: the label reaches the writer with plain quotes,
    // so turning them into &quot; is the writer's work. kOrderFunction ends in two line breaks,
    // but the button passes only one, hence chopped(2).
    CRecordingElementWriter calls;
    calls.SetFormName("order");
    m_button.GenerateCode(&calls);
    const QStringList expected = {"StartRow()",
                                  "StartColumn(0,0,0)",
                                  "EndColumn()",
                                  "StartColumn(0,0,0)",
                                  "GetFormName()",
                                  "StartInputTag(button,b1,1)",
                                  "AddAttribute(value,Check \"now\")",
                                  "AddAttribute(onclick,javascript: order_b1_click();)",
                                  "CloseTag()",
                                  "AddJavaScriptCode(" + kOrderFunction.chopped(2) + ")",
                                  "EndColumn()",
                                  "EndRow()"};
    EXPECT_EQ(calls.GetCalls(), expected);
}

TEST_F(ScriptButtonTest, WithoutScriptOnlyTheInput)
{
    // An empty script must leave out both halves, the onclick attribute and the function; one
    // without the other would be a dead call or unused code.
    m_button.SetData("b1", "Go", "");
    CPageElementWriter writer("order");
    m_button.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                "   <td ></td>\r\n"
                                "   <td >\r\n"
                                "      <input type='button' name='b1' id='b1' value='Go'>\r\n"
                                "   </td>\r\n"
                                "</tr>\r\n");
    EXPECT_TRUE(writer.GetScript().isEmpty());
}

TEST_F(ScriptButtonTest, TwoButtonsDefineTwoFunctions)
{
    CGeneralButton second;
    second.SetData("b2", "Other", "doOther();");
    // Both buttons share one writer, so the script must hold both functions in the order of
    // generation, kept apart by the button name.
    CPageElementWriter writer("order");
    m_button.GenerateCode(&writer);
    second.GenerateCode(&writer);
    EXPECT_TRUE(writer.GetHtml().contains("onclick='javascript: order_b1_click();'"));
    EXPECT_TRUE(writer.GetHtml().contains("onclick='javascript: order_b2_click();'"));
    EXPECT_EQ(writer.GetScript(),
              kOrderFunction + ClickFunction("order_b2_click", "doOther();"));
}

TEST_F(ScriptButtonTest, PositionedLayoutWritesTheSameButtonInAContainer)
{
    CPageElementWriter writer("order");
    m_button.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<div id='b1_container'>\r\n"
                                "   <input type='button' name='b1' id='b1' value='Check &quot;now&quot;' "
                                "onclick='javascript: order_b1_click();'>\r\n"
                                "</div>\r\n");
    EXPECT_EQ(writer.GetScript(), kOrderFunction);
    EXPECT_TRUE(writer.AllTagsClosed());
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(ScriptButtonTest, CompareAndCopy)
{
    // Each change is applied to a fresh copy of m_button. The first changes nothing and shows that
    // a plain copy compares equal, so the other results come from the change alone.
    const struct
    {
        void (*change)(CGeneralButton&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CGeneralButton&) {}, true, "a copy"},
        {[](CGeneralButton& b) { b.SetName("B1"); }, false, "name letter case"},
        {[](CGeneralButton& b) { b.SetCaption("check \"now\""); }, false, "label"},
        {[](CGeneralButton& b) { b.SetData("b1", "Check \"now\"", "alert('clicked');"); }, false, "script"},
    };
    for (const auto& c : cases) {
        CGeneralButton other;
        ASSERT_EQ(m_button.CopyTo(&other), 1);
        c.change(other);
        EXPECT_EQ(m_button.Compare(&other), c.equal) << c.what;
    }
    // An element of another kind is refused by a return value of 0, and comparing with it gives
    // false.
    CTextBox box;
    EXPECT_EQ(m_button.CopyTo(&box), 0);
    EXPECT_FALSE(m_button.Compare(&box));
}

TEST_F(ScriptButtonTest, SaveAndLoad)
{
    m_button.SetPageID(3);
    CTestArchive archive;
    archive.Save(&m_button);
    // The number after a text key counts the lines that follow: the script has one line break, so
    // "jscode:2", two lines and then the end marker.
    EXPECT_EQ(archive.BodyLines(),
              QStringList({"generalbutton.1{", "FormElement.1{", "PageID:3", "}", "name:1", "b1", "label:1",
                           "Check \"now\"", "jscode:2", "alert('clicked');", "return false;",
                           "---|||StringEnd|||---", "}"}));
    CGeneralButton loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_button));
    EXPECT_EQ(loaded.GetPageID(), 3u);
}

TEST_F(ScriptButtonTest, ObjectWithoutPageIdLoadsWithPageZero)
{
    CTestArchive archive;
    archive.Save(&m_button); // for the header
    // The body lacks the FormElement block that holds the page ID. With "jscode:0" neither text
    // lines nor an end marker follow.
    ASSERT_TRUE(
        archive.SetBodyLines({"generalbutton.1{", "name:1", "b7", "label:1", "Old", "jscode:0", "}"}));
    CGeneralButton loaded;
    archive.Load(&loaded);
    QString name, label, script;
    loaded.GetData(name, label, script);
    EXPECT_EQ(name, "b7");
    EXPECT_EQ(label, "Old");
    EXPECT_TRUE(script.isEmpty());
    EXPECT_EQ(loaded.GetPageID(), 0u);
}
