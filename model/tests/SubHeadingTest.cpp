/*
 * Checks the sub-heading and the separator, two form elements that fill a whole table row and are
 * not fields. The tests build elements on the stack, set their text, type or page, and hand a
 * writer to GenerateCode for the table layout or to GenerateDivBasedCode for the positioned one. A
 * recording writer shows the sequence of calls, and a page writer shows the HTML they become. The
 * document type lives in shared settings, so the fixture stores it before each test body runs.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "SubHeading.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

class SubHeadingTest : public ::testing::Test
{
protected:
    // Runs before each test, so the HTML type left behind by the separator cases does not reach
    // the next one. If the setting cannot be stored, the fatal failure keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL)); }
};

} // namespace

TEST_F(SubHeadingTest, KindFacts)
{
    CSubHeading subHeading;
    CSeperator separator;
    EXPECT_EQ(subHeading.GetElementType(), eSubHeading);
    EXPECT_EQ(separator.GetElementType(), eSeperator);
    EXPECT_EQ(subHeading.GetElementNamePrefix(), "SubHeading");
    EXPECT_EQ(separator.GetElementNamePrefix(), "Separator");
    EXPECT_EQ(CSubHeading::GetObjectName(), "subheading");
    EXPECT_EQ(CSeperator::GetObjectName(), "separator");
    EXPECT_EQ(separator.GetType(), CSeperator::eBlankSpace);

    // Neither kind can be cloned or holds a rectangle or caption: after SetElementRect(1, 2, 3, 4)
    // the rectangle is still null. Code that walks over elements in general must therefore check
    // GetElementRectPtr for null.
    for (CFormElement* element :
         {static_cast<CFormElement*>(&subHeading), static_cast<CFormElement*>(&separator)}) {
        SCOPED_TRACE(element->GetElementType());
        EXPECT_EQ(element->IsCloneable(), 0);
        EXPECT_EQ(element->Clone(), nullptr);
        EXPECT_EQ(element->GetElementRectPtr(), nullptr);
        element->SetElementRect(1, 2, 3, 4);
        EXPECT_TRUE(element->GetElementRect().IsNullRect());
        EXPECT_EQ(element->IsField(), 0);
        element->SetName("first");
        element->SetCaption("caption");
        EXPECT_EQ(element->GetName(), "first");
        EXPECT_TRUE(element->GetCaption().isEmpty());
    }
}

// SetName and SetData fill the same string, which GetName and GetData both return, so renaming a
// sub-heading changes the text on the page.
TEST_F(SubHeadingTest, SubHeadingNameIsItsText)
{
    CSubHeading subHeading;
    subHeading.SetName("Contact details");
    QString text;
    subHeading.GetData(text);
    EXPECT_EQ(text, "Contact details");
    subHeading.SetData("Your <i>address</i>");
    EXPECT_EQ(subHeading.GetName(), "Your <i>address</i>");
}

// CopyTo returns 1 yet leaves the target as it was, and Compare is true even when texts, names or
// types differ. For these two classes neither result says anything about content.
TEST_F(SubHeadingTest, NeverCopiedAndAlwaysEqual)
{
    CSubHeading one, two;
    one.SetData("One");
    two.SetData("Two");
    EXPECT_EQ(one.CopyTo(&two), 1);
    EXPECT_EQ(two.GetName(), "Two");
    EXPECT_TRUE(one.Compare(&two));

    CSeperator blank, rule;
    blank.SetName("sep1");
    rule.SetName("sep2");
    rule.SetType(CSeperator::eHorizontalRule);
    EXPECT_EQ(blank.CopyTo(&rule), 1);
    EXPECT_EQ(rule.GetType(), CSeperator::eHorizontalRule);
    EXPECT_TRUE(blank.Compare(&rule));
}

TEST_F(SubHeadingTest, SubHeadingTableRow)
{
    CSubHeading subHeading;
    subHeading.SetData("Your <i>address</i>");
    CRecordingElementWriter recorder;
    subHeading.GenerateCode(&recorder);
    // The page writer turns style type 5 into the class form_subheading and the first StartColumn
    // argument into colspan. AddText does not escape, so the italic tags stay markup.
    const QStringList expected = {"StartRow()",      "StartColumn(2,0,0)",
                                  "SetStyleType(5)", "AddText(Your <i>address</i>)",
                                  "EndColumn()",     "EndRow()"};
    EXPECT_EQ(recorder.GetCalls(), expected);

    CPageElementWriter writer("order");
    subHeading.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                "   <td colspan='2' class='form_subheading'>Your <i>address</i></td>\r\n"
                                "</tr>\r\n");
}

TEST_F(SubHeadingTest, SeparatorTableRowByType)
{
    // The type is an int so that other values can be cast in: 1 gives an empty cell of height 10,
    // 2 gives a rule, and 0 and 3 give no row at all. The rule is tried under both document types
    // because its tag ends differently in each.
    struct SCase
    {
        EDocType docType;
        int type;
        const char* html;
    } cases[] = {
        {DOCTYPE_XHTML1_TRANSITIONAL, 1,
         "<tr >\r\n   <td colspan='2' class='blank_seperator' height='10'></td>\r\n</tr>\r\n"},
        {DOCTYPE_XHTML1_TRANSITIONAL, 2,
         "<tr >\r\n   <td colspan='2'>\r\n      <hr />\r\n   </td>\r\n</tr>\r\n"},
        {DOCTYPE_HTML41_TRANSITIONAL, 2,
         "<tr >\r\n   <td colspan='2'>\r\n      <hr >\r\n   </td>\r\n</tr>\r\n"},
        {DOCTYPE_XHTML1_TRANSITIONAL, 3, ""},
        {DOCTYPE_XHTML1_TRANSITIONAL, 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.html);
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(c.docType));
        CSeperator separator;
        separator.SetName("sep1");
        separator.SetType(CSeperator::ESeperatorType(c.type));
        CPageElementWriter writer("order");
        separator.GenerateCode(&writer);
        EXPECT_EQ(writer.GetHtml(), c.html);
        // Row and cell are both closed after the rule.
        EXPECT_TRUE(writer.AllTagsClosed());
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }

    CSeperator rule;
    rule.SetType(CSeperator::eHorizontalRule);
    CRecordingElementWriter recorder;
    rule.GenerateCode(&recorder);
    // The hr tag has no content, so CloseTag ends it; EndColumn and EndRow then close what
    // surrounds it.
    const QStringList expected = {"StartRow()", "StartColumn(2,0,0)", "StartTag(hr)",
                                  "CloseTag()", "EndColumn()",        "EndRow()"};
    EXPECT_EQ(recorder.GetCalls(), expected);

    CSeperator none;
    none.SetType(CSeperator::ESeperatorType(3));
    CRecordingElementWriter silent;
    none.GenerateCode(&silent);
    none.GenerateDivBasedCode(&silent);
    EXPECT_TRUE(silent.GetCalls().isEmpty());
}

TEST_F(SubHeadingTest, PositionedLayoutIsAFullWidthContainerAtThePageOrigin)
{
    CSubHeading subHeading;
    subHeading.SetData("Contact");
    CSeperator blank;
    blank.SetName("sep1");
    CSeperator rule;
    rule.SetName("sep2");
    rule.SetType(CSeperator::eHorizontalRule);

    // The container id is the element's name plus _container, so a sub-heading's text becomes part
    // of its id. The blank separator alone gets a height, 10px, since it has no content to take up
    // space.
    struct SCase
    {
        CFormElement* element;
        const char* html;
    } cases[] = {
        {&subHeading, "<div id='Contact_container' class='form_subheading' "
                      "style='position:absolute;left:0px;top:0px;width:100%'>Contact</div>\r\n"},
        {&blank, "<div id='sep1_container' style='position:absolute;left:0px;top:0px;width:100%;height:10px'>"
                 "</div>\r\n"},
        {&rule, "<div id='sep2_container' style='position:absolute;left:0px;top:0px;width:100%'>\r\n"
                "   <hr />\r\n"
                "</div>\r\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.html);
        CPageElementWriter writer("order");
        // Written after the sections, with no section's offset to take off.
        writer.SetSectionOffset(300);
        // If the offset were taken off, top would read -300px instead of 0px.
        c.element->GenerateDivBasedCode(&writer);
        EXPECT_EQ(writer.GetHtml(), c.html);
        EXPECT_TRUE(writer.AllTagsClosed());
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

TEST_F(SubHeadingTest, SaveAndLoad)
{
    CSubHeading subHeading;
    subHeading.SetData("Contact\ndetails");
    subHeading.SetPageID(2);
    CSeperator separator;
    separator.SetName("sep1");
    separator.SetType(CSeperator::eHorizontalRule);
    separator.SetPageID(5);

    CTestArchive archive;
    archive.Write([&](CAbstractArchiver* ar) {
        subHeading.Save(ar);
        separator.Save(ar);
    });
    // The skeleton leaves out the values, so this pins the order of keys: the FormElement base
    // first, then the class's own. The two-line heading still counts as one entry.
    const QStringList skeleton = ModelTest::Skeleton(archive.BodyLines());
    const QStringList expected = {
        "subheading.1{",  "FormElement.1{", "PageID", "}",    "heading", "}", "separator.1{",
        "FormElement.1{", "PageID",         "}",      "type", "name",    "}"};
    EXPECT_EQ(skeleton, expected) << skeleton.join(' ').toStdString();

    CSubHeading loadedHeading;
    CSeperator loadedSeparator;
    // The loads repeat the order of the saves, because the two objects follow each other in one
    // archive.
    archive.Read([&](CAbstractArchiver* ar) {
        loadedHeading.Load(ar);
        loadedSeparator.Load(ar);
    });
    EXPECT_EQ(loadedHeading.GetName(), "Contact\ndetails");
    EXPECT_EQ(loadedHeading.GetPageID(), 2u);
    EXPECT_EQ(loadedSeparator.GetName(), "sep1");
    EXPECT_EQ(loadedSeparator.GetType(), CSeperator::eHorizontalRule);
    EXPECT_EQ(loadedSeparator.GetPageID(), 5u);
}
