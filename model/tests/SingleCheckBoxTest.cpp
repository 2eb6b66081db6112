/*
 * Pins down how a single check box element behaves, from its defaults and column type to its
 * markup, imported page updates, copying and archiving. Markup is checked in two ways: a recording
 * writer keeps the calls the box makes, in order, and a page writer turns such calls into HTML.
 * Most tests use the fixture's box named agree, which starts unchecked with the value on. The
 * document type is saved through a static call instead of being passed to the box, so the fixture
 * sets it again before each test.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "SingleCheckBox.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "TextBox.h"
#include "qtprinters.h"

namespace {

using ModelTest::ElementTagHtml;

// Holds one named and captioned box under the HTML 4.01 document type. GoogleTest builds a new
// fixture for each test, so changes to the box do not carry over.
class SingleCheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests save an XHTML type, and that setting is not part of the fixture object.
        // Without this line their choice could reach the next test and change how tags are closed.
        // A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_box.SetName("agree");
        // The caption holds markup on purpose: the table layout writes it as it is, while the
        // positioned layout escapes it, and the expected strings show the difference.
        m_box.SetCaption("I <b>agree</b>");
    }

    CSingleCheckBox m_box;
};

} // namespace

TEST_F(SingleCheckBoxTest, KindFactsAndDefaults)
{
    // A box of its own is used because the fixture's box already has a name and caption.
    CSingleCheckBox box;
    EXPECT_EQ(box.GetElementType(), eSingleCheckBox);
    EXPECT_EQ(box.GetElementNamePrefix(), "CheckBoxSingle");
    EXPECT_EQ(CSingleCheckBox::GetElementName(), "singlecheckbox");
    EXPECT_EQ(box.GetTypeString(), "single_chk");
    EXPECT_EQ(box.IsField(), 1);
    EXPECT_EQ(box.IsCloneable(), 1);
    EXPECT_TRUE(box.SuggestSaving());
    QString value;
    // The output variables start with values that differ from the expected ones (1 against 0, left
    // against right), so a getter that left them untouched would fail the test.
    int checked = 1;
    box.GetCheckBoxData(value, checked);
    EXPECT_EQ(value, "on");
    EXPECT_EQ(checked, 0);
    QString name, caption;
    EPlaceCaption placement = ePlaceCaptionLeft;
    int showHelpTip = 1;
    box.GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_EQ(placement, ePlaceCaptionRight);
    quint32 start = 1, end = 1;
    box.GetCheckedAttribOffsets(start, end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
}

// The size is the value's length plus one, but not less than 3: the empty value and "a" are raised
// to 3, "on" gives 2 + 1 = 3, "yes" gives 4 and "subscribe" gives 9 + 1 = 10.
TEST_F(SingleCheckBoxTest, ColumnSizeIsTheValueLengthPlusOneAtLeastThree)
{
    const struct
    {
        QString value;
        int size;
    } cases[] = {{"", 3}, {"a", 3}, {"ab", 3}, {"on", 3}, {"yes", 4}, {"subscribe", 10}};
    for (const auto& c : cases) {
        m_box.SetValue(c.value);
        QString type;
        int size = 0;
        m_box.GetFieldType(type, size);
        EXPECT_EQ(type, "String") << c.value.toStdString();
        EXPECT_EQ(size, c.size) << c.value.toStdString();
    }
}

// A checked state other than 0 counts as checked, which is why -2 gives the same tag as 1. The
// document type decides both the form of the attribute (checked or checked="checked") and the end
// of the tag (> or />).
TEST_F(SingleCheckBoxTest, BoxTagByCheckedValueAndDocumentType)
{
    const struct
    {
        bool xhtml;
        QString value;
        int checked;
        QString tag;
    } cases[] = {
        {false, "on", 0, "<input type='checkbox' name='agree' id='agree' value='on'>\r\n"},
        {false, "on", 1, "<input type='checkbox' name='agree' id='agree' value='on' checked>\r\n"},
        {false, "on", -2, "<input type='checkbox' name='agree' id='agree' value='on' checked>\r\n"},
        {true, "on", 1,
         "<input type='checkbox' name='agree' id='agree' value='on' checked=\"checked\"/>\r\n"},
        {true, "on", 0, "<input type='checkbox' name='agree' id='agree' value='on'/>\r\n"},
        // An empty value is still written; a quote cannot end the attribute.
        {false, "", 0, "<input type='checkbox' name='agree' id='agree' value=''>\r\n"},
        {false, "a\"b<c", 0, "<input type='checkbox' name='agree' id='agree' value='a&quot;b&lt;c'>\r\n"},
    };
    for (const auto& c : cases) {
        // The rows mix both document types, so the type is saved for every row before the tag is
        // generated.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(c.xhtml ? DOCTYPE_XHTML1_TRANSITIONAL
                                                            : DOCTYPE_HTML41_TRANSITIONAL));
        m_box.SetCheckBoxData(c.value, c.checked);
        EXPECT_EQ(ElementTagHtml(m_box), c.tag)
            << c.xhtml << " " << c.value.toStdString() << " " << c.checked;
    }
}

// The box offers the writer a default state and writes whatever comes back. This lets a script
// expression take the place of the fixed checked attribute in a generated page.
TEST_F(SingleCheckBoxTest, BoxTagCallsWithTabIndexAndScriptWriter)
{
    m_box.SetCheckBoxData("yes", 1);
    m_box.SetTabIndex(7);
    CRecordingElementWriter writer;
    // Registers an answer for the pair agree and yes. The box asks with the default "checked",
    // receives %agree_yes% and adds that as an attribute without a value.
    writer.SetElementValueString("agree", "yes", "%agree_yes%");
    m_box.GenerateElementTag(&writer);
    const QStringList expected = {"StartInputTag(checkbox,agree,1)",
                                  "AddAttribute(value,yes)",
                                  "AddTabIndex(7)",
                                  "GetShortTagAttrib(checked)",
                                  "GetElementValueString(agree,yes,checked)",
                                  "AddAttribute(%agree_yes%)",
                                  "CloseTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    // Unchecked: the default is empty, and an empty answer writes nothing.
    m_box.SetChecked(0);
    // A second recorder keeps the calls of the checked run out of this list. The box still has the
    // value yes and tab index 7.
    CRecordingElementWriter unchecked;
    m_box.GenerateElementTag(&unchecked);
    EXPECT_TRUE(unchecked.GetCalls().contains("GetElementValueString(agree,yes,)"));
    // A recorded AddAttribute call without a comma had a single argument, which is how the checked
    // state is written. AddAttribute(value,yes) has a comma and passes; AddAttribute(checked)
    // would fail.
    for (const QString& call : unchecked.GetCalls())
        EXPECT_FALSE(call.startsWith("AddAttribute(") && !call.contains(',')) << call.toStdString();
}

// The caption's place decides the order inside the second cell and whether line breaks appear.
// With the caption on the left, label and box touch, because indentation is switched off around
// the input tag.
TEST_F(SingleCheckBoxTest, TableLayoutPutsCaptionAndBoxInOneCell)
{
    const QString input = "<input type='checkbox' name='agree' id='agree' value='on'>";
    // The caption is the box's label, written as text of the cell: the tree
    // writer breaks lines only around tags.
    const QString label = "<label for='agree'>I <b>agree</b></label>";
    // Above is the only layout here with a br between label and box.
    const QString above = "\r\n" + label + "<br >      " + input + "\r\n   ";
    const struct
    {
        // Kept as an int so that the table can also hold 0 and 9. Both give the same cell as
        // ePlaceCaptionAbove, so a placement the box does not handle by itself ends up there.
        int placement;
        QString cell;
    } cases[] = {
        {ePlaceCaptionRight, "\r\n      " + input + "\r\n" + label + "\r\n   "},
        {ePlaceCaptionLeft, label + input},
        {ePlaceCaptionAbove, above},
        {0, above},
        {9, above},
    };
    for (const auto& c : cases) {
        m_box.SetCaptionPlace(static_cast<EPlaceCaption>(c.placement));
        // GetHtml is compared with one complete row, so each case needs its own writer.
        CPageElementWriter writer("order");
        m_box.GenerateCode(&writer);
        EXPECT_EQ(writer.GetHtml(),
                  "<tr >\r\n   <td ></td>\r\n   <td class='element_label'>" + c.cell + "</td>\r\n</tr>\r\n")
            << c.placement;
        EXPECT_TRUE(writer.GetErrors().isEmpty());
    }
}

// Shows the calls behind the left layout. The label goes in as ready-made text, then indentation
// is off from just before the input tag until after CloseTag. It must be switched on again before
// EndColumn, or the rest of the page would lose its line breaks.
TEST_F(SingleCheckBoxTest, TableLayoutCallOrder)
{
    m_box.SetCaptionPlace(ePlaceCaptionLeft);
    CRecordingElementWriter writer;
    m_box.GenerateCode(&writer);
    // AddTabIndex(0) is called even though no index was set; the page writer then leaves the
    // attribute out, as the HTML in TableLayoutPutsCaptionAndBoxInOneCell shows. The box is
    // unchecked, so the default passed to GetElementValueString is empty and no attribute follows.
    const QStringList expected = {"StartRow()",
                                  "StartColumn(0,0,0)",
                                  "EndColumn()",
                                  "StartColumn(0,0,0)",
                                  "SetStyleType(3)",
                                  "AddText(<label for='agree'>I <b>agree</b></label>)",
                                  "SwitchIndentation(0)",
                                  "StartInputTag(checkbox,agree,1)",
                                  "AddAttribute(value,on)",
                                  "AddTabIndex(0)",
                                  "GetShortTagAttrib()",
                                  "GetElementValueString(agree,on,)",
                                  "CloseTag()",
                                  "SwitchIndentation(1)",
                                  "EndColumn()",
                                  "EndRow()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

// The first half has no rule and a writer built with its default second argument. The second half
// adds a rule and passes 1, and the error div then comes before the box in the same cell.
TEST_F(SingleCheckBoxTest, ErrorPlaceholderOnlyWithRules)
{
    CPageElementWriter plain("order");
    m_box.GenerateCode(&plain);
    EXPECT_FALSE(plain.GetHtml().contains("errorloc"));

    m_box.GetValidationContainer()->AddValidation(eValidationShouldSelChk, &m_box);
    CPageElementWriter writer("order", 1);
    m_box.GenerateCode(&writer);
    // The div's id joins the writer's form name, the box's name and a fixed ending: order, agree
    // and errorloc give order_agree_errorloc. The same text between percent signs is the div's
    // content, so renaming the box changes both.
    EXPECT_EQ(writer.GetHtml(),
              "<tr >\r\n"
              "   <td ></td>\r\n"
              "   <td class='element_label'>\r\n"
              "      <div id='order_agree_errorloc' class='error_strings'>%order_agree_errorloc%</div>\r\n"
              "      <input type='checkbox' name='agree' id='agree' value='on'>\r\n"
              "<label for='agree'>I <b>agree</b></label>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");

    // The box's rules reach the validation writer under its name.
    CRecordingValidationWriter rules;
    m_box.GenerateValidations(&rules);
    // QList::first needs a list that is not empty, so the test has to stop here if nothing was
    // recorded.
    ASSERT_FALSE(rules.GetCalls().isEmpty());
    EXPECT_EQ(rules.GetCalls().first(), "SetElementName(agree)");
}

// Box and label sit side by side in one positioned div. Indentation is off for the whole content,
// so no white space gets between them. The caption passes through SetText, which escapes its
// markup, unlike the label of the table layout.
TEST_F(SingleCheckBoxTest, PositionedLayoutWithLabel)
{
    // The numbers are left, top, right and bottom. The style therefore shows a width of 170 - 10 =
    // 160 and a height of 40 - 20 = 20.
    m_box.SetElementRect(10, 20, 170, 40);
    m_box.SetTabIndex(2);
    m_box.SetChecked(1);
    CRecordingElementWriter writer;
    m_box.GenerateDivBasedCode(&writer);
    const QStringList expected = {"StartTag(div)",
                                  "SwitchIndentation(0)",
                                  "SetStyleType(3)",
                                  "AddAttribute(id,agree_container)",
                                  "PositionElement(agree_container,(10,20,170,40),1,1,1)",
                                  "StartInputTag(checkbox,agree,1)",
                                  "AddAttribute(value,on)",
                                  "AddTabIndex(2)",
                                  "GetShortTagAttrib(checked)",
                                  "GetElementValueString(agree,on,checked)",
                                  "AddAttribute(checked)",
                                  "CloseTag()",
                                  "StartTag(label)",
                                  "AddAttribute(for,agree)",
                                  "SetStyleType(3)",
                                  "AddAttribute(id,agree_label)",
                                  "SetText(I <b>agree</b>)",
                                  "EndTag()",
                                  "SwitchIndentation(1)",
                                  "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);

    // The same box is written again as XHTML, so the expected string has checked="checked" and the
    // closing slash.
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_STRICT));
    CPageElementWriter html("order");
    // The section offset is taken off the top edge only: 20 - 5 gives top:15px, while left stays
    // 10px.
    html.SetSectionOffset(5);
    m_box.GenerateDivBasedCode(&html);
    EXPECT_EQ(html.GetHtml(),
              "<div class='element_label' id='agree_container' "
              "style='position:absolute;left:10px;top:15px;width:160px;height:20px'><input type='checkbox' "
              "name='agree' id='agree' value='on' tabindex='2' checked=\"checked\"/><label for='agree' "
              "class='element_label' id='agree_label'>I &lt;b&gt;agree&lt;/b&gt;</label></div>\r\n");
    EXPECT_TRUE(html.AllTagsClosed());
}

// UpdateValue asks the updater for the value to show, then replaces the stored range of the page
// with it. The range 300 to 307 is seven characters long, just enough for the word checked.
TEST_F(SingleCheckBoxTest, UpdateValueInAnImportedPage)
{
    m_box.SetValue("yes");
    const struct
    {
        int checked;
        // Start and end are handed on unchanged. With both at 0 the box still makes the
        // replacement call and leaves the meaning of that range to the updater.
        quint32 start;
        quint32 end;
        QString scriptValue; // empty: the updater gives the default
        QString text;
    } cases[] = {
        {1, 300, 307, "", "checked"},
        {0, 300, 307, "", ""}, // an unchecked box removes the old attribute
        {1, 0, 0, "", "checked"},
        {0, 0, 0, "%agree%", "%agree%"},
    };
    for (const auto& c : cases) {
        m_box.SetChecked(c.checked);
        m_box.SetCheckedAttribOffsets(c.start, c.end);
        CRecordingTagUpdater updater;
        if (!c.scriptValue.isEmpty())
            updater.SetValueString("agree", "yes", c.scriptValue);
        m_box.UpdateValue(&updater);
        // The whole list is compared, so an extra replacement would fail as well as a wrong one.
        const QList<CRecordingTagUpdater::SReplacement> expected = {{c.text, c.start, c.end, "agree", "yes"}};
        EXPECT_EQ(updater.GetReplacements(), expected) << c.checked << " " << c.start;
    }
}

TEST_F(SingleCheckBoxTest, ChangeHandlerOnClick)
{
    // The box hooks the code to onclick and passes its own name along, so the writer knows which
    // element the handler belongs to.
    CRecordingElementWriter writer;
    m_box.AddOnChangeEventHandler(&writer, "update()");
    EXPECT_EQ(writer.GetCalls(), QStringList({"AddOnChangeEventHandler(agree,onclick,update())"}));
}

// Compare looks at the value with its letter case, the checked state and the caption's place, but
// not at the attribute offsets. CopyTo does carry the offsets over, so a copy can differ in them
// and still count as equal.
TEST_F(SingleCheckBoxTest, CompareAndCopy)
{
    m_box.SetCheckBoxData("Yes", 1);
    m_box.SetCheckedAttribOffsets(11, 18);
    const struct
    {
        // Applies one change to a fresh copy. Lambdas without captures convert to this plain
        // function pointer.
        void (*change)(CSingleCheckBox&);
        bool equal;
        const char* what;
    } cases[] = {
        {[](CSingleCheckBox&) {}, true, "a copy"},
        {[](CSingleCheckBox& b) { b.SetValue("yes"); }, false, "value letter case"},
        {[](CSingleCheckBox& b) { b.SetChecked(0); }, false, "checked"},
        {[](CSingleCheckBox& b) { b.SetCaptionPlace(ePlaceCaptionLeft); }, false, "placement"},
        {[](CSingleCheckBox& b) { b.SetCheckedAttribOffsets(0, 0); }, true, "offsets"},
    };
    for (const auto& c : cases) {
        CSingleCheckBox other;
        // The target is passed as a base pointer, so CopyTo has to find out the real type: it
        // returns 1 for a check box and 0 for the text box further down. The comparison means
        // nothing without a copy, hence the fatal check.
        ASSERT_EQ(m_box.CopyTo(static_cast<CFormElement*>(&other)), 1);
        c.change(other);
        EXPECT_EQ(m_box.Compare(&other), c.equal) << c.what;
    }

    CSingleCheckBox copy;
    ASSERT_EQ(m_box.CopyTo(static_cast<CFormElement*>(&copy)), 1);
    quint32 start = 0, end = 0;
    copy.GetCheckedAttribOffsets(start, end);
    EXPECT_EQ(start, 11u);
    EXPECT_EQ(end, 18u);
    EXPECT_EQ(copy.GetName(), "agree");
    CTextBox box;
    EXPECT_EQ(m_box.CopyTo(static_cast<CFormElement*>(&box)), 0);
    EXPECT_FALSE(m_box.Compare(&box));
}

// The box writes its base object first and its own fields after it. The reader depends on this
// order, so new fields must not be slipped in between without a new object version.
TEST_F(SingleCheckBoxTest, SaveAndLoad)
{
    m_box.SetCheckBoxData("subscribe me", 1);
    m_box.SetCheckedAttribOffsets(120, 127);
    m_box.SetElementRect(1, 2, 150, 22);
    m_box.SetPageID(3);
    m_box.GetValidationContainer()->AddValidation(eValidationShouldSelChk, &m_box);

    CTestArchive archive;
    archive.SetFileVersion("1.31"); // check box rules keep their value from 1.1 on
    archive.Save(&m_box);
    const QStringList body = archive.BodyLines();
    EXPECT_EQ(body.value(0), "singlecheckbox.2{");
    EXPECT_EQ(body.value(1), "PrimitiveFormElement.3{");
    // Finds the start of the box's own fields. A missing line gives -1, which the next check
    // catches before the index is used.
    const qsizetype value = body.indexOf("value:1");
    ASSERT_GT(value, body.indexOf("TabIndex:0"));
    // Compares everything from the value to the closing brace. A stored string takes two lines,
    // its name with a number and then the text.
    EXPECT_EQ(body.mid(value), QStringList({"value:1", "subscribe me", "checked:1", "CheckedAttribStart:120",
                                            "CheckedAttribEnd:127", "}"}));

    CSingleCheckBox loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_box));
    EXPECT_EQ(loaded.GetPageID(), 3u);
    EXPECT_EQ(loaded.GetValidationContainer()->GetCount(), 1);
    // Compare ignores the offsets, so they are read back separately.
    quint32 start = 0, end = 0;
    loaded.GetCheckedAttribOffsets(start, end);
    EXPECT_EQ(start, 120u);
    EXPECT_EQ(end, 127u);
}

TEST_F(SingleCheckBoxTest, VersionOneObjectLoadsWithoutOffsets)
{
    // Written by hand as the first version stored it: no offsets, a field base
    // without rectangle and page id.
    const QStringList body = {"singlecheckbox.1{",
                              "PrimitiveFormElement.1{",
                              "name:1",
                              "newsletter",
                              "caption:1",
                              "Send me news",
                              "placeCaption:3",
                              "showHelpTip:0",
                              "helptip.1{",
                              "format:0",
                              "string:0",
                              "}",
                              "validationcontainer.1{",
                              "size:0",
                              "}",
                              "}",
                              "value:1",
                              "yes",
                              "checked:1",
                              "}"};
    CTestArchive archive;
    archive.Save(&m_box); // for the header
    // Replaces the saved body with the old one. The test stops if that fails, since the load would
    // otherwise read the current format.
    ASSERT_TRUE(archive.SetBodyLines(body));
    CSingleCheckBox loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetName(), "newsletter");
    EXPECT_EQ(loaded.GetCaption(), "Send me news");
    EXPECT_EQ(loaded.GetValue(), "yes");
    EXPECT_EQ(loaded.IsChecked(), 1);
    // Starting from 1 proves that the getter wrote the zeros. They are the defaults of a new box,
    // which stay because the old object holds no offsets.
    quint32 start = 1, end = 1;
    loaded.GetCheckedAttribOffsets(start, end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    EXPECT_TRUE(loaded.GetElementRect().IsNullRect());
}
