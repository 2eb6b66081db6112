/*
 * Tests check box groups and radio groups, largely through their shared base CGroupElement: the
 * markup for table and positioned layouts, names and ids, tab positions, event handlers,
 * validation, comparison, copying and archiving. The fixture prepares one group of each kind, "g"
 * and "r", without items, and a test adds as many as it needs. CPageElementWriter then yields
 * finished HTML or script, while CRecordingElementWriter yields the sequence of calls a group
 * makes. The document type is a static setting that outlives a test, so the fixture sets it anew
 * each time.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "CheckboxGroup.h"
#include "Conditions.h"
#include "EnhArchiver.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TestValidationWriters.h"
#include "qtprinters.h"

namespace {

// The groups under one set of tests: both kinds share most of their rules.
class GroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One test switches to XHTML, and the expected markup elsewhere relies on the HTML form. A
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_boxes.SetCommonFormElementData("g", "Colours", ePlaceCaptionLeft, 0);
        m_radios.SetCommonFormElementData("r", "Size", ePlaceCaptionLeft, 0);
    }

    // Gives both groups n items "A", "B", ... with values "a", "b", ...
    void AddItems(int n)
    {
        // Items are appended, so a second call without RemoveAllItems repeats the captions and
        // values from "A" on. The captions are letters only up to n = 26.
        for (int i = 0; i < n; ++i) {
            const QString caption(QChar('A' + i));
            m_boxes.AddItem(0, caption, caption.toLower());
            m_radios.AddItem(0, caption, caption.toLower());
        }
    }

    // The pointers refer to the fixture's own members, so they must not be deleted or kept beyond
    // the test.
    std::vector<CGroupElement*> Groups() { return {&m_boxes, &m_radios}; }

    CCheckboxGroup m_boxes;
    CRadioGroup m_radios;
};

using ModelTest::Skeleton;

// Clipping the legend to one pixel hides it from view but leaves it in the page for screen
// readers. It is a QString so that the expected markup can be joined around it with +.
const QString kHiddenLegendStyle =
    "position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap";

// The attributes of every input tag in the markup, in order.
QStringList InputTags(const QString& html)
{
    QStringList tags;
    // A match ends at the first '>', so a value containing that character would cut the tag short.
    // The values used in these tests have none.
    static const QRegularExpression input("<input [^>]*>");
    for (const QRegularExpressionMatch& m : input.globalMatch(html))
        tags << m.captured(0);
    return tags;
}

} // namespace

TEST_F(GroupTest, KindData)
{
    EXPECT_EQ(m_boxes.GetElementType(), eCheckboxGroup);
    EXPECT_EQ(m_radios.GetElementType(), eRadioGroup);
    EXPECT_EQ(m_boxes.GetElementNamePrefix(), "CheckboxGroup");
    EXPECT_EQ(m_radios.GetElementNamePrefix(), "RadioGroup");
    EXPECT_EQ(CCheckboxGroup::GetElementName(), "checkboxgroup");
    EXPECT_EQ(CRadioGroup::GetElementName(), "radiogroup");
    EXPECT_EQ(m_boxes.GetTypeString(), "chk_group");
    EXPECT_EQ(m_radios.GetTypeString(), "radio_group");
    for (CGroupElement* group : Groups()) {
        EXPECT_EQ(group->IsField(), 1);
        EXPECT_EQ(group->IsCloneable(), 1);
        EXPECT_EQ(group->IsGroupElement(), 1);
        EXPECT_TRUE(group->IsSaveableField());
        EXPECT_EQ(group->GetPlaceLeftVAlignment(), IElementCodeGen::eValignTop);
        EXPECT_NE(group->GetGroupItemArray(), nullptr);
        EXPECT_FALSE(group->IsClipBoardReferred());
    }
    EXPECT_EQ(m_boxes.GetPlacement(), CCheckboxGroup::ePlacementOnePerLine);
    EXPECT_EQ(m_radios.GetPlacement(), CRadioGroup::ePlacementOnePerLine);

    QString type;
    // The starting value 42 shows which kind sets a size: the check box group leaves it alone, the
    // radio group overwrites it with 100.
    int size = 42;
    m_boxes.GetFieldType(type, size);
    EXPECT_EQ(type, "BigText");
    EXPECT_EQ(size, 42);
    m_radios.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);
}

TEST_F(GroupTest, CheckBoxesAreNamedWithBracketsOnlyWhenThereAreSeveral)
{
    // The brackets appear from the second item on. The radio group is called "r" whatever the
    // number of items.
    const struct
    {
        int items;
        QString name;
    } cases[] = {{0, "g"}, {1, "g"}, {2, "g[]"}, {3, "g[]"}};
    for (const auto& c : cases) {
        // Without emptying the groups first the counts would add up: the case for 2 items would
        // run with 0 + 1 + 2 = 3.
        m_boxes.RemoveAllItems();
        m_radios.RemoveAllItems();
        AddItems(c.items);
        EXPECT_EQ(m_boxes.GetGroupTypeName(), c.name) << c.items;
        EXPECT_EQ(m_boxes.GetNameInTheFormCode(), c.name) << c.items;
        EXPECT_EQ(m_radios.GetNameInTheFormCode(), "r") << c.items;

        CPageElementWriter writer("f");
        m_boxes.GenerateElementTag(&writer);
        for (const QString& tag : InputTags(writer.GetHtml()))
            EXPECT_TRUE(tag.contains("name='" + c.name + "'")) << tag.toStdString();
        // With no input tags the loop above checks nothing, so the count is what proves that the
        // tags are there.
        EXPECT_EQ(InputTags(writer.GetHtml()).size(), c.items);
    }
}

TEST_F(GroupTest, TableLayoutOfACheckBoxGroup)
{
    AddItems(2);
    // Only the second item is chosen, so the word "checked" must show up on that input alone.
    m_boxes.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    CPageElementWriter writer("f");
    m_boxes.GenerateCode(&writer);
    // The caption is written twice, in the left cell and as the hidden legend. The group's tab
    // index is 0, so item 0 would get 0 and carries no tabindex attribute, while item 1 gets 0 + 1
    // = 1. In this placement a line break follows every item, the last one included.
    EXPECT_EQ(
        writer.GetHtml(),
        "<tr >\r\n"
        "   <td align='right' valign='top' class='normal_field'>Colours</td>\r\n"
        "   <td class='element_label'>\r\n"
        "      <fieldset style='border:0;margin:0;padding:0;min-width:0'>\r\n"
        "         <legend style='" +
            kHiddenLegendStyle +
            "'>Colours</legend>\r\n"
            "         <span >\r\n"
            "            <input type='checkbox' name='g[]' id='g_item_0' value='a'>\r\n"
            "            <label for='g_item_0' class='element_label' id='g_item_0_label'>A</label>\r\n"
            "         </span>\r\n"
            "         <br >\r\n"
            "         <span >\r\n"
            "            <input type='checkbox' name='g[]' id='g_item_1' value='b' tabindex='1' checked>\r\n"
            "            <label for='g_item_1' class='element_label' id='g_item_1_label'>B</label>\r\n"
            "         </span>\r\n"
            "         <br >\r\n"
            "      </fieldset>\r\n"
            "   </td>\r\n"
            "</tr>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(GroupTest, RadioGroupIdsTabPositionsAndCheckedButton)
{
    AddItems(3);
    m_radios.GetGroupItemArray()->GetAt(2)->SetChecked(1);
    m_radios.SetTabIndex(5);
    // The group takes up one tab position per item, here 5, 6 and 7.
    EXPECT_EQ(m_radios.GetTabIndexIncremenet(), 3);
    CPageElementWriter writer("f");
    m_radios.GenerateElementTag(&writer);
    const QStringList expected = {
        "<input type='radio' name='r' id='r_radio_0' value='a' tabindex='5'>",
        "<input type='radio' name='r' id='r_radio_1' value='b' tabindex='6'>",
        "<input type='radio' name='r' id='r_radio_2' value='c' tabindex='7' checked>",
    };
    // Comparing whole lists checks the number and order of the inputs as well as their text.
    EXPECT_EQ(InputTags(writer.GetHtml()), expected);
    // The label's "for" must equal the id of its input, or a click on the caption would not select
    // the button.
    EXPECT_TRUE(writer.GetHtml().contains(
        "<label for='r_radio_2' class='element_label' id='r_radio_2_label'>C</label>"));
}

TEST_F(GroupTest, TabIndexOfEveryItem)
{
    AddItems(3);
    const struct
    {
        int tabIndex;
        QStringList written;
    } cases[] = {{5, {"5", "6", "7"}}, {0, {"", "1", "2"}}};
    for (CGroupElement* group : Groups()) {
        EXPECT_EQ(group->GetTabIndexIncremenet(), 3);
        for (const auto& c : cases) {
            group->SetTabIndex(c.tabIndex);
            CPageElementWriter writer("f");
            group->GenerateElementTag(&writer);
            const QStringList tags = InputTags(writer.GetHtml());
            // The loop below indexes three tags, so a wrong count has to end the test here.
            ASSERT_EQ(tags.size(), 3);
            static const QRegularExpression tabindex("tabindex='(\\d+)'");
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(tabindex.match(tags[i]).captured(1), c.written[i])
                    << group->GetName().toStdString() << " " << c.tabIndex << " " << i;
        }
    }
}

TEST_F(GroupTest, SideBySidePlacementWritesNoLineBreaks)
{
    AddItems(2);
    // The placement constants belong to the two classes and not to their base, so each group is
    // set through its own type.
    m_boxes.SetPlacement(CCheckboxGroup::ePlacementSideBySide);
    m_radios.SetPlacement(CRadioGroup::ePlacementSideBySide);
    for (CGroupElement* group : Groups()) {
        CPageElementWriter writer("f");
        group->GenerateElementTag(&writer);
        EXPECT_EQ(writer.GetHtml().count("<span >"), 2);
        // The search is for "<br" without the end of the tag, so it would find the break however
        // it is closed.
        EXPECT_FALSE(writer.GetHtml().contains("<br")) << writer.GetHtml().toStdString();
    }
}

TEST_F(GroupTest, AGroupWithoutItemsWritesAnEmptyInputCell)
{
    for (CGroupElement* group : Groups()) {
        CPageElementWriter writer("f");
        group->GenerateCode(&writer);
        // The table layout keeps its row even when there is nothing to put in it, with neither a
        // fieldset nor an input in the cell.
        EXPECT_TRUE(writer.GetHtml().endsWith("<td class='element_label'></td>\r\n</tr>\r\n"))
            << writer.GetHtml().toStdString();
        // The positioned layout has no row to keep, and without items it writes nothing, not even
        // the legend.
        CPageElementWriter positioned("f");
        group->GenerateDivBasedCode(&positioned);
        EXPECT_EQ(positioned.GetHtml(), "");
    }
}

TEST_F(GroupTest, ChosenAttributeFollowsTheDocumentTypeAndTheScriptWriter)
{
    AddItems(1);
    m_boxes.GetGroupItemArray()->GetAt(0)->SetChecked(1);
    m_radios.GetGroupItemArray()->GetAt(0)->SetChecked(1);
    // From here on attributes need a value and empty tags a closing slash, so the bare word
    // "checked" becomes checked="checked" and the tag ends in "/>".
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_STRICT));
    for (CGroupElement* group : Groups()) {
        CPageElementWriter writer("f");
        group->GenerateElementTag(&writer);
        ASSERT_EQ(InputTags(writer.GetHtml()).size(), 1);
        EXPECT_TRUE(InputTags(writer.GetHtml())[0].endsWith(R"( checked="checked"/>)"))
            << writer.GetHtml().toStdString();
    }

    // With a script writer the page carries what the processor fills in.
    CRecordingElementWriter recorder;
    // The recorder will answer with this text when asked for the value "a" of "g".
    recorder.SetElementValueString("g", "a", "%g_a%");
    m_boxes.AddCheckboxItemCode(&recorder, m_boxes.GetGroupItemArray()->GetAt(0), 0);
    // The item first fetches the chosen word in the form the document type needs, then offers it
    // to GetElementValueString and writes whatever comes back. That is why "%g_a%" ends up in the
    // tag in place of "checked". AddTabIndex is called even for 0; leaving the attribute out is up
    // to the writer.
    const QStringList expected = {"StartInputTag(checkbox,g,0)",
                                  "AddAttribute(id,g_item_0)",
                                  "AddAttribute(value,a)",
                                  "AddTabIndex(0)",
                                  "GetShortTagAttrib(checked)",
                                  "GetElementValueString(g,a,checked)",
                                  "AddAttribute(%g_a%)",
                                  "CloseTag()",
                                  "StartTag(label)",
                                  "AddAttribute(for,g_item_0)",
                                  "SetStyleType(3)",
                                  "AddAttribute(id,g_item_0_label)",
                                  "SetText(A)",
                                  "EndTag()"};
    EXPECT_EQ(recorder.GetCalls(), expected);
}

TEST_F(GroupTest, ACheckBoxItemOfAVersion2DocumentIsNotWrittenChecked)
{
    AddItems(2);
    m_boxes.GetGroupItemArray()->GetAt(0)->SetChecked(1);
    CTestArchive archive;
    archive.Save(&m_boxes);
    // The older document is made by saving a current one and editing its lines, so the edits below
    // depend on the key names and the layout of the saved text.
    QStringList lines = archive.Lines();
    // Both items become version 2 objects: no offsets, no chosen word.
    lines.replaceInStrings(QRegularExpression("^groupitem\\.3\\{$"), "groupitem.2{");
    for (int i = 0; i < 2; ++i) {
        RemoveNumberKey(lines, "ValueStartOffset");
        RemoveNumberKey(lines, "ValueEndOffset");
        // "DefaultString" and its one-line value.
        const qsizetype at = lines.indexOf("DefaultString:1");
        ASSERT_GE(at, 0);
        lines.remove(at, 2);
    }
    // These checks make sure that both items were really converted; otherwise the test could pass
    // or fail for the wrong reason.
    EXPECT_FALSE(lines.join('\n').contains("DefaultString"));
    ASSERT_EQ(lines.count("groupitem.2{"), 2);
    ASSERT_TRUE(archive.SetLines(lines));

    CCheckboxGroup loaded;
    archive.Load(&loaded);
    ASSERT_EQ(loaded.GetItemCount(), 2);
    // The item still reports itself as checked after loading, yet the markup below leaves the word
    // out. The written attribute therefore comes from the stored word, which this document lacks,
    // and not from the flag.
    EXPECT_EQ(loaded.GetGroupItemArray()->GetAt(0)->IsChecked(), 1);
    CPageElementWriter writer("f");
    loaded.GenerateElementTag(&writer);
    // The type 'checkbox' does not contain "checked", so the plain search cannot be misled by it.
    EXPECT_FALSE(writer.GetHtml().contains("checked")) << writer.GetHtml().toStdString();
}

TEST_F(GroupTest, PositionedLayoutGivesEachItemItsOwnContainer)
{
    AddItems(2);
    // The arguments are left, top, right and bottom, as the recorded (10,50,110,70) for item 1
    // confirms.
    m_radios.GetGroupItemArray()->GetAt(0)->SetElementRect(10, 20, 110, 40);
    m_radios.GetGroupItemArray()->GetAt(1)->SetElementRect(10, 50, 110, 70);
    m_radios.SetTabIndex(3);
    CRecordingElementWriter recorder;
    m_radios.GenerateItemCode(&recorder, 1);
    // Indentation is switched off inside the container and back on before it closes, so no white
    // space comes between the button and its label. Item 1 gets tab index 3 + 1 = 4. It is not
    // chosen, so the value offered is empty and no attribute follows the query.
    const QStringList expected = {"StartTag(div)",
                                  "SwitchIndentation(0)",
                                  "SetStyleType(3)",
                                  "AddAttribute(id,r_1_container)",
                                  "PositionElement(r_1_container,(10,50,110,70),1,1,1)",
                                  "StartInputTag(radio,r,0)",
                                  "AddAttribute(id,r_radio_1)",
                                  "AddAttribute(value,b)",
                                  "AddTabIndex(4)",
                                  "GetElementValueString(r,b,)",
                                  "CloseTag()",
                                  "StartTag(label)",
                                  "AddAttribute(for,r_radio_1)",
                                  "SetStyleType(3)",
                                  "AddAttribute(id,r_radio_1_label)",
                                  "SetText(B)",
                                  "EndTag()",
                                  "SwitchIndentation(1)",
                                  "EndTag()"};
    EXPECT_EQ(recorder.GetCalls(), expected);
    // With an index the id names one item's container, without one the group's. Check box items
    // follow the same pattern.
    EXPECT_EQ(m_radios.GetContainerID(1), "r_1_container");
    EXPECT_EQ(m_radios.GetContainerID(), "r_container");
    EXPECT_EQ(m_boxes.GetContainerDivID(1), "g_1_container");

    m_boxes.GetGroupItemArray()->GetAt(1)->SetElementRect(5, 60, 65, 80);
    CPageElementWriter writer("f");
    // The offset is taken off each item's top. Item 1 at 60 lands at 60 - 50 = 10, with width 65 -
    // 5 = 60 and height 80 - 60 = 20. Item 0 was given no rectangle, so its zeros lead to a top of
    // -50.
    writer.SetSectionOffset(50);
    m_boxes.GenerateDivBasedCode(&writer);
    EXPECT_EQ(
        writer.GetHtml(),
        "<fieldset style='border:0;margin:0;padding:0;min-width:0'>\r\n"
        "   <legend style='" +
            kHiddenLegendStyle +
            "'>Colours</legend>\r\n"
            "   <div class='element_label' id='g_0_container' "
            "style='position:absolute;left:0px;top:-50px;width:0px;height:0px'><input type='checkbox' "
            "name='g[]' id='g_item_0' value='a'><label for='g_item_0' class='element_label' "
            "id='g_item_0_label'>A</label></div>\r\n"
            "   <div class='element_label' id='g_1_container' "
            "style='position:absolute;left:5px;top:10px;width:60px;height:20px'><input type='checkbox' "
            "name='g[]' id='g_item_1' value='b' tabindex='1'><label for='g_item_1' class='element_label' "
            "id='g_item_1_label'>B</label></div>\r\n"
            "</fieldset>\r\n");
}

// Only a group with a caption is boxed: nothing else would name it.
TEST_F(GroupTest, AGroupWithoutCaptionHasNoFieldset)
{
    AddItems(1);
    // A caption of blanks counts as none. The items keep their own labels in both layouts.
    m_boxes.SetCaption(" ");
    for (bool positioned : {false, true}) {
        CPageElementWriter writer("f");
        if (positioned)
            m_boxes.GenerateDivBasedCode(&writer);
        else
            m_boxes.GenerateCode(&writer);
        EXPECT_FALSE(writer.GetHtml().contains("fieldset")) << writer.GetHtml().toStdString();
        EXPECT_TRUE(writer.GetHtml().contains("<label for='g_item_0'")) << writer.GetHtml().toStdString();
    }
}

TEST_F(GroupTest, PlaceElementsInSectionWritesTheItemsWhoseTopFits)
{
    AddItems(3);
    for (CGroupElement* group : Groups()) {
        CGroupItemArray* items = group->GetGroupItemArray();
        items->GetAt(0)->SetElementRect(10, 10, 100, 30);  // inside
        items->GetAt(1)->SetElementRect(10, 90, 100, 130); // top inside, bottom below
        // The top at 150 lies below the section, which ends at 100, so this item must be left out.
        items->GetAt(2)->SetElementRect(10, 150, 100, 170);
        const QString name = group->GetName();

        CPageElementWriter writer("f");
        // The result tells whether the section received an item. Item 1 counts although its bottom
        // at 130 is past the end, because only the top decides.
        EXPECT_TRUE(group->PlaceElementsInSection(&writer, CRect(0, 0, 200, 100)));
        const QString html = writer.GetHtml();
        EXPECT_TRUE(html.contains("id='" + name + "_0_container'")) << html.toStdString();
        EXPECT_TRUE(html.contains("id='" + name + "_1_container'")) << html.toStdString();
        EXPECT_FALSE(html.contains("id='" + name + "_2_container'")) << html.toStdString();

        CPageElementWriter none("f");
        // No item has its top between 200 and 300, so the call returns false and must leave the
        // writer empty.
        EXPECT_FALSE(group->PlaceElementsInSection(&none, CRect(0, 200, 200, 300)));
        EXPECT_EQ(none.GetHtml(), "");
    }
}

// An item on the boundary of two divisions that meet is written in the one
// below only, as a single field is; one running past the page's side is
// written in the division its top lies in.
TEST_F(GroupTest, AnItemOnABoundaryOrPastTheSideBelongsToOneDivision)
{
    AddItems(3);
    for (CGroupElement* group : Groups()) {
        CGroupItemArray* items = group->GetGroupItemArray();
        items->GetAt(0)->SetElementRect(10, 100, 100, 120); // on the boundary at 100
        items->GetAt(1)->SetElementRect(10, 200, 100, 220); // on the boundary at 200
        items->GetAt(2)->SetElementRect(150, 150, 260, 170); // past the side at 200
        const QString name = group->GetName();
        // A division includes its upper edge but not its lower one: a top of 100 falls into 100 to
        // 200 and a top of 200 into 200 to 300. Item 2 has its top at 150 and belongs to the
        // middle one although its right side, 260, passes 200. Were both edges included, items 0
        // and 1 would appear twice on the page.
        const CRect divisions[] = {CRect(0, 0, 200, 100), CRect(0, 100, 200, 200), CRect(0, 200, 200, 300)};
        const QStringList expected[] = {{}, {"0", "2"}, {"1"}};
        for (int d = 0; d < 3; ++d) {
            CPageElementWriter writer("f");
            // The result is ignored here, since the first division is expected to receive nothing.
            group->PlaceElementsInSection(&writer, divisions[d]);
            QStringList written;
            for (const char* index : {"0", "1", "2"})
                if (writer.GetHtml().contains("id='" + name + "_" + index + "_container'"))
                    written << index;
            EXPECT_EQ(written, expected[d]) << "division " << d;
        }
    }
}

TEST_F(GroupTest, RectangleIsTheItemsBoundingRectangle)
{
    for (CGroupElement* group : Groups()) {
        group->SetElementRect(1, 2, 3, 4); // the field's own rectangle does not count
        // A group without items has an inverted rectangle, its left of 9999 beyond its right of 0.
        // Code that uses the result as an area has to check for items first.
        EXPECT_EQ(group->GetElementRect().GetRect(), CRect(9999, 9999, 0, 0));
    }
    AddItems(2);
    for (CGroupElement* group : Groups()) {
        group->GetGroupItemArray()->GetAt(0)->SetElementRect(40, 10, 90, 30);
        group->GetGroupItemArray()->GetAt(1)->SetElementRect(20, 35, 70, 55);
        // Each side is the outermost of the two items: left min(40,20) = 20, top min(10,35) = 10,
        // right max(90,70) = 90, bottom max(30,55) = 55.
        EXPECT_EQ(group->GetElementRect().GetRect(), CRect(20, 10, 90, 55));
    }
}

TEST_F(GroupTest, ChangeHandlersReachEveryItem)
{
    AddItems(2);
    CPageElementWriter boxes("f");
    // Check boxes are reached by their own ids. The radio buttons below are reached by position
    // under their shared name, so their order in the script must match the order in the page.
    m_boxes.AddOnChangeEventHandler(&boxes, "check()");
    EXPECT_EQ(boxes.GetScript(), "BVN_addHandler(document.forms['f'].g_item_0,'onclick',check())\r\n"
                                 "BVN_addHandler(document.forms['f'].g_item_1,'onclick',check())\r\n");
    CPageElementWriter radios("f");
    m_radios.AddOnChangeEventHandler(&radios, "check()");
    EXPECT_EQ(radios.GetScript(), "BVN_addHandler(document.forms['f'].r[0],'onclick',check())\r\n"
                                  "BVN_addHandler(document.forms['f'].r[1],'onclick',check())\r\n");

    // Every id a handler names is the id of an input the page holds.
    CPageElementWriter page("f");
    m_boxes.GenerateElementTag(&page);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(page.GetHtml().contains(QStringLiteral("id='g_item_%1'").arg(i)));
}

TEST_F(GroupTest, ConditionsOnAGroupAttachToItsItems)
{
    AddItems(3);
    CTestElementContainer container;
    container.Add(&m_boxes);
    CConditions conditions;
    CConditionalValidation condition;
    // The condition names only the item with value "b", yet a handler is expected on all three
    // items.
    condition.SetData("g", eCondGroupItemChecked, "b");
    conditions.Add(&condition);
    CRecordingElementWriter writer;
    conditions.AddOnChangeEventHandlers(&container, &writer, "show()");
    const QStringList expected = {"AddOnChangeEventHandler(g_item_0,onclick,show())",
                                  "AddOnChangeEventHandler(g_item_1,onclick,show())",
                                  "AddOnChangeEventHandler(g_item_2,onclick,show())"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(GroupTest, ValidationNames)
{
    AddItems(2);
    m_boxes.GetValidationContainer()->AddValidation(eValidationSelMinChk, &m_boxes);
    m_radios.GetValidationContainer()->AddValidation(eValidationReqdRadio, &m_radios);
    // Rules for the page need the name as it stands in the form, with brackets when there are
    // several boxes. Rules for the server use the plain group name. For radio buttons the two are
    // the same.
    const struct
    {
        CGroupElement* group;
        int serverSide;
        QString name;
    } cases[] = {{&m_boxes, 0, "g[]"}, {&m_boxes, 1, "g"}, {&m_radios, 0, "r"}, {&m_radios, 1, "r"}};
    for (const auto& c : cases) {
        CRecordingValidationWriter writer("f");
        writer.SetServerSide(c.serverSide);
        c.group->GenerateValidations(&writer);
        // The next line reads entry 0, so an empty list has to stop the test first.
        ASSERT_EQ(writer.GetValidations().size(), 1);
        EXPECT_EQ(writer.GetValidations()[0].element, c.name) << c.serverSide;
    }
}

TEST_F(GroupTest, CompareOfARadioGroupIgnoresTheFieldBase)
{
    AddItems(2);
    CCheckboxGroup boxes;
    // The target is passed as the field base, so CopyTo has to find out for itself whether the
    // kinds match.
    m_boxes.CopyTo(static_cast<CPrimitiveFormElement*>(&boxes));
    CRadioGroup radios;
    m_radios.CopyTo(static_cast<CPrimitiveFormElement*>(&radios));
    EXPECT_TRUE(m_boxes.Compare(&boxes));
    EXPECT_TRUE(m_radios.Compare(&radios));

    // The check box group compares its name and so becomes different. The radio group still counts
    // as equal with another name and caption, so its Compare alone cannot prove that a copy is
    // complete.
    boxes.SetName("renamed");
    radios.SetName("renamed");
    radios.SetCaption("other");
    EXPECT_FALSE(m_boxes.Compare(&boxes));
    EXPECT_TRUE(m_radios.Compare(&radios));

    radios.SetPlacement(CRadioGroup::ePlacementSideBySide);
    EXPECT_FALSE(m_radios.Compare(&radios));
    // Placement is put back so that the next difference can only come from the chosen item.
    radios.SetPlacement(CRadioGroup::ePlacementOnePerLine);
    radios.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    EXPECT_FALSE(m_radios.Compare(&radios));

    // Groups of different kinds are unequal whichever side does the comparing.
    EXPECT_FALSE(m_boxes.Compare(&m_radios));
    EXPECT_FALSE(m_radios.Compare(&m_boxes));
}

TEST_F(GroupTest, CopyToClonesItemsPlacementAndTheFieldBase)
{
    AddItems(2);
    m_boxes.SetPlacement(CCheckboxGroup::ePlacementSideBySide);
    m_boxes.SetTabIndex(4);
    m_boxes.GetValidationContainer()->AddValidation(eValidationSelMinChk, &m_boxes);
    CCheckboxGroup target;
    // The target starts with an item of its own, which the copy must replace: the count afterwards
    // is 2 and not 3.
    target.AddItem(1, "old", "old");
    EXPECT_EQ(m_boxes.CopyTo(static_cast<CPrimitiveFormElement*>(&target)), 1);
    EXPECT_EQ(target.GetPlacement(), CCheckboxGroup::ePlacementSideBySide);
    EXPECT_EQ(target.GetName(), "g");
    EXPECT_EQ(target.GetTabIndex(), 4);
    EXPECT_EQ(target.GetValidationContainer()->GetCount(), 1);
    ASSERT_EQ(target.GetItemCount(), 2);
    // The items are clones, so changing or freeing those of one group leaves the other intact.
    // They must also keep the check box item class and not fall back to a general one.
    EXPECT_NE(target.GetGroupItemArray()->GetAt(0), m_boxes.GetGroupItemArray()->GetAt(0));
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(target.GetGroupItemArray()->GetAt(0)), nullptr);
    EXPECT_TRUE(m_boxes.Compare(&target));

    // A target of the other kind is refused with 0 and keeps its own name.
    EXPECT_EQ(m_boxes.CopyTo(static_cast<CPrimitiveFormElement*>(&m_radios)), 0);
    EXPECT_EQ(m_radios.GetName(), "r");
}

TEST_F(GroupTest, DestroyFreesRulesAndItems)
{
    AddItems(2);
    m_boxes.GetValidationContainer()->AddValidation(eValidationSelMinChk, &m_boxes);
    m_radios.GetValidationContainer()->AddValidation(eValidationReqdRadio, &m_radios);
    for (CGroupElement* group : Groups()) {
        // The fixture's destructor still runs after this, so Destroy has to leave the group in a
        // state that can be destructed.
        group->Destroy();
        EXPECT_EQ(group->GetItemCount(), 0);
        EXPECT_EQ(group->GetValidationContainer()->GetCount(), 0);
    }
}

TEST_F(GroupTest, ImportedPageUpdatesEveryItemUnderTheGroupsName)
{
    AddItems(2);
    m_boxes.SetName("g");
    m_boxes.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    // The range 30 to 37 is as long as the word "checked", 7 characters, as if it stood there in
    // the imported page.
    m_boxes.GetGroupItemArray()->GetAt(1)->SetValueOffsets(30, 37);
    CRecordingTagUpdater updater;
    m_boxes.UpdateValue(&updater);
    // An entry holds the new text, the start and end offsets, the group's name and the item's
    // value. Item "a" is not chosen and has no offsets, so it is reported with empty text at 0 to
    // 0. The name is the plain "g" although two boxes would be written as "g[]".
    const QList<CRecordingTagUpdater::SReplacement> expected = {{"", 0, 0, "g", "a"},
                                                                {"checked", 30, 37, "g", "b"}};
    EXPECT_EQ(updater.GetReplacements(), expected);
}

TEST_F(GroupTest, ArchiveObjectLayout)
{
    AddItems(1);
    const struct
    {
        CGroupElement* group;
        QString tag;
    } cases[] = {{&m_boxes, "checkboxgroup.1{"}, {&m_radios, "radiogroup.1{"}};
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(c.group);
        const QStringList skeleton = Skeleton(archive.BodyLines());
        // The fixed positions read below, at the start and in the last three entries, need a list
        // this long.
        ASSERT_GE(skeleton.size(), 4);
        EXPECT_EQ(skeleton.first(), c.tag);
        EXPECT_EQ(skeleton[1], "PrimitiveFormElement.3{");
        const qsizetype items = skeleton.indexOf("groupitems.1{");
        // This keeps the index items - 2 from going below zero.
        ASSERT_GT(items, 1);
        // The entry between the two is the brace that closes the field base.
        EXPECT_EQ(skeleton[items - 2], "TabIndex"); // right after the field base
        // The first brace closes the items and the last one the group, so placement is saved after
        // the items. Changing the order of these parts would change the file format.
        EXPECT_EQ(skeleton.mid(skeleton.size() - 3), QStringList({"}", "placement", "}"}));
    }
}

TEST_F(GroupTest, SaveAndLoadEachKind)
{
    AddItems(3);
    m_boxes.SetPlacement(CCheckboxGroup::ePlacementSideBySide);
    m_boxes.SetTabIndex(2);
    m_boxes.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    m_boxes.GetGroupItemArray()->GetAt(1)->SetElementRect(1, 2, 3, 4);
    m_radios.SetPlacement(CRadioGroup::ePlacementSideBySide);
    m_radios.GetGroupItemArray()->GetAt(2)->SetChecked(1);
    m_radios.GetValidationContainer()->AddValidation(eValidationReqdRadio, &m_radios);

    CTestArchive boxArchive;
    boxArchive.Save(&m_boxes);
    CCheckboxGroup boxes;
    boxArchive.Load(&boxes);
    // For check boxes Compare also covers the name, as the comparison test shows.
    EXPECT_TRUE(m_boxes.Compare(&boxes));
    EXPECT_EQ(boxes.GetTabIndex(), 2);
    // Loading has to create items of the check box class, just as copying does.
    EXPECT_NE(dynamic_cast<CChekboxGroupItem*>(boxes.GetGroupItemArray()->GetAt(0)), nullptr);
    // The chosen word is saved with the item. It is what later puts the attribute into the markup.
    EXPECT_EQ(boxes.GetGroupItemArray()->GetAt(1)->GetDefaultString(), "checked");

    CTestArchive radioArchive;
    radioArchive.Save(&m_radios);
    CRadioGroup radios;
    radioArchive.Load(&radios);
    // Compare skips the radio group's field base, so the name, the caption and the validation rule
    // are checked one by one below.
    EXPECT_TRUE(m_radios.Compare(&radios));
    EXPECT_EQ(radios.GetName(), "r");
    EXPECT_EQ(radios.GetCaption(), "Size");
    EXPECT_EQ(radios.GetValidationContainer()->GetCount(), 1);
}
