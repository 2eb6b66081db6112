/*
 * Runs three list form elements, a list box, a drop-down list and a multi-select box, through
 * markup, item text, conversion, validation, comparison and archiving. A fixture holds one of each
 * kind; a test sets type, rows and items on them and passes them to a writer. The page writer
 * returns finished HTML, includes and script, while the recording writers log the calls they
 * receive, which shows the order of steps and the value texts asked for. The archive tests save an
 * element, sometimes edit the stored lines, and load the result into a new object. The document
 * type and the script folder are application settings that outlast a test, so they have to be put
 * back between tests.
 */
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "Conditions.h"
#include "EnhArchiver.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "RecordingTagUpdater.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TestValidationWriters.h"
#include "TextBox.h"
#include "localescope.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// GoogleTest builds a new fixture object for each test, so items, names and flags set on the lists
// in one test do not reach the next. Application settings are not part of the object and would
// carry over without the work in SetUp and TearDown.
class ListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The writers' output depends on the document type, for instance in how the multiple
        // attribute is written. SelectTagSizeAndMultiple saves an XHTML type and leaves it, so it
        // has to be set again before each test. If saving fails, the fatal assertion keeps the
        // test body from running against the wrong type.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_list.SetCommonFormElementData("colours", "Colours", ePlaceCaptionLeft, 0);
        m_drop.SetCommonFormElementData("city", "City", ePlaceCaptionLeft, 0);
        m_multi.SetCommonFormElementData("extras", "Extras", ePlaceCaptionLeft, 0);
    }
    // Some tests store their own script folder. Removing it here rather than in those tests also
    // covers a test that returns early from a failed ASSERT.
    void TearDown() override { BvnRemoveAppSettingValue("JSFilesLocation"); }

    // The pointers refer to the fixture's own members, so they must not be deleted and are good
    // for the running test only. The order is list box, drop-down, multi-select; callers that need
    // to know the kind compare the pointer with the address of a member.
    std::vector<CListBoxElement*> Lists() { return {&m_list, &m_drop, &m_multi}; }

    // Being declared before the lists, it is constructed before them and destroyed after them. Its
    // destructor also runs later than TearDown, because GoogleTest destroys the fixture after
    // TearDown has returned.
    const ModelTest::CScriptFolderScope m_scripts;
    CListBoxElement m_list;
    CDropdownList m_drop;
    CMultiSelectBox m_multi;
};

using ModelTest::Skeleton;

// The captions of a list's items, in order.
QStringList Captions(CListBoxElement& list)
{
    QStringList captions;
    for (int i = 0; i < list.GetItemCount(); ++i)
        captions << list.GetGroupItemArray()->GetCaption(i);
    return captions;
}

// Returns just the opening select tag. StartElementTag leaves the tag open for further attributes,
// so CloseTag has to follow before the HTML is read. A new writer is used per call, so the text of
// one call does not pile up in the next.
QString SelectTag(CListBoxElement& list)
{
    CPageElementWriter writer("f");
    list.StartElementTag(&writer);
    writer.CloseTag();
    return writer.GetHtml();
}

} // namespace

// ---------------------------------------------------------------------------
// Kinds and their defaults

TEST_F(ListTest, KindData)
{
    const struct
    {
        CListBoxElement* list;
        EElementType type;
        QString prefix;
        QString typeString;
        CListBoxElement::EListBoxType listType;
        int multi;
        int visible;
    } cases[] = {
        {&m_list, eListBox, "Listbox", "listbox", CListBoxElement::eListTypeDropDown, 0, 2},
        {&m_drop, eDropdownList, "DropdownList", "listbox", CListBoxElement::eListTypeDropDown, 0, 1},
        {&m_multi, eMultiSelectBox, "MultiSelect", "multiselect", CListBoxElement::eListTypeMultiRow, 1, 2},
    };
    // A new list box already counts as a drop-down although it stores 2 visible rows; the
    // multi-select box is the one kind that starts with several rows and multiple selection.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        EXPECT_EQ(c.list->GetElementType(), c.type);
        EXPECT_EQ(c.list->GetElementNamePrefix(), c.prefix);
        EXPECT_EQ(c.list->GetTypeString(), c.typeString);
        EXPECT_EQ(c.list->IsField(), 1);
        EXPECT_EQ(c.list->IsCloneable(), 1);
        EXPECT_EQ(c.list->IsGroupElement(), 0);
        EXPECT_FALSE(c.list->IsDBSupportRequired());
        CListBoxElement::EListBoxType listType = CListBoxElement::eListTypeDropDown;
        // GetData hands its results back through its arguments. The two numbers start at -1, which
        // no row of the table expects, so a value that was left unwritten would show up as a
        // failure.
        int multi = -1, visible = -1;
        c.list->GetData(listType, multi, visible);
        EXPECT_EQ(listType, c.listType);
        EXPECT_EQ(multi, c.multi);
        EXPECT_EQ(visible, c.visible);
    }
    EXPECT_EQ(CListBoxElement::GetElementName(), "listbox");
    EXPECT_EQ(CDropdownList::GetObjectName(), "CDropdownList");
    EXPECT_EQ(CMultiSelectBox::GetObjectName(), "CMultiSelectBox");
    EXPECT_EQ(m_list.GetItemCount(), 0);
    EXPECT_EQ(m_drop.GetItemCount(), 0);
    EXPECT_EQ(m_drop.GetLoadType(), CDropdownList::eLoadFromItems);

    // A new multi-select box offers three options, each its own value.
    EXPECT_EQ(m_multi.GetItems(), "Option 1\nOption 2\nOption 3\n");
    EXPECT_EQ(Captions(m_multi), QStringList({"Option 1", "Option 2", "Option 3"}));
    EXPECT_EQ(m_multi.GetGroupItemArray()->GetAt(2)->GetValue(), "Option 3");
}

TEST_F(ListTest, ColumnTypes)
{
    QString type;
    // The 7 marks a size that has not been touched. A list of short values must replace it with
    // 100, while the multi-select box at the end must leave it as it is, because its BigText
    // column goes without a size.
    int size = 7;
    m_list.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);
    // The column has to hold the submitted value, not the caption: the caption has 4 characters
    // and the value 150, and the size rises from 100 to 150. A value of one character, as in the
    // drop-down below, leaves it at 100.
    m_list.AddItem(0, "Long", QString(150, 'v'));
    m_list.GetFieldType(type, size);
    EXPECT_EQ(size, 150);
    m_drop.AddItem(0, "Short", "s");
    size = 7;
    m_drop.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);
    size = 7;
    m_multi.GetFieldType(type, size);
    EXPECT_EQ(type, "BigText");
    EXPECT_EQ(size, 7);
}

TEST_F(ListTest, SubmittedNameCarriesBracketsOnlyForSeveralRowsWithMultipleSelection)
{
    // PHP collects several submitted values into an array when the field name ends in brackets.
    // Both conditions must hold: the type is multi-row and the flag is exactly 1. A flag of 2
    // gives the plain name, and so does a drop-down with the flag set.
    const struct
    {
        CListBoxElement::EListBoxType type;
        int multi;
        QString name;
    } cases[] = {
        {CListBoxElement::eListTypeMultiRow, 1, "colours[]"},
        {CListBoxElement::eListTypeMultiRow, 0, "colours"},
        {CListBoxElement::eListTypeMultiRow, 2, "colours"},
        {CListBoxElement::eListTypeDropDown, 1, "colours"},
    };
    for (const auto& c : cases) {
        m_list.SetData(c.type, c.multi, 4);
        EXPECT_EQ(m_list.GetGroupTypeName(), c.name) << c.type << " " << c.multi;
        EXPECT_EQ(m_list.GetNameInTheFormCode(), c.name) << c.type << " " << c.multi;
        // The brackets belong to the name attribute alone. The id stays plain, because scripts and
        // the label find the control by it.
        EXPECT_TRUE(SelectTag(m_list).contains("name='" + c.name + "' id='colours'"));
    }
    EXPECT_EQ(m_multi.GetGroupTypeName(), "extras[]");
}

TEST_F(ListTest, SelectTagSizeAndMultiple)
{
    // The type is a plain number here so that a value such as 3 can be cast to the enum. Type 1
    // writes size 1 whatever the row count; type 2 writes the count, but 0 and -3 become 2. Type 3
    // writes neither size nor multiple, and its name has no brackets although the flag is 1.
    const struct
    {
        int type;
        int multi;
        int visible;
        QString tag;
    } cases[] = {
        {1, 0, 5, "<select name='colours' id='colours' aria-label='Colours' size='1'>\r\n"},
        {1, 1, 5, "<select name='colours' id='colours' aria-label='Colours' size='1'>\r\n"},
        {2, 0, 0, "<select name='colours' id='colours' aria-label='Colours' size='2'>\r\n"},
        {2, 0, -3, "<select name='colours' id='colours' aria-label='Colours' size='2'>\r\n"},
        {2, 0, 1, "<select name='colours' id='colours' aria-label='Colours' size='1'>\r\n"},
        {2, 1, 6, "<select name='colours[]' id='colours' aria-label='Colours' size='6' multiple>\r\n"},
        {3, 1, 6, "<select name='colours' id='colours' aria-label='Colours'>\r\n"},
    };
    for (const auto& c : cases) {
        m_list.SetData(static_cast<CListBoxElement::EListBoxType>(c.type), c.multi, c.visible);
        EXPECT_EQ(SelectTag(m_list), c.tag) << c.type << " " << c.multi << " " << c.visible;
    }
    // Writers created from here on follow XHTML, where an attribute needs a value, so the bare
    // multiple turns into multiple="multiple". The setting stays in force after this test until
    // the next SetUp saves the HTML type again.
    ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_STRICT));
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 3);
    EXPECT_EQ(
        SelectTag(m_list),
        "<select name='colours[]' id='colours' aria-label='Colours' size='3' multiple=\"multiple\"/>\r\n");
}

TEST_F(ListTest, CaptionAlignmentAndVisibleRows)
{
    // The caption moves to the top beside a list that is taller than two rows. Type 2 with 3 rows
    // gives top and with 2 rows gives none; type 1 gives none even with 5 stored rows, since it
    // shows as a single line.
    const struct
    {
        int type;
        int visible;
        IElementCodeGen::EValignment valign;
    } cases[] = {{2, 3, IElementCodeGen::eValignTop},
                 {2, 2, IElementCodeGen::eValignNone},
                 {1, 5, IElementCodeGen::eValignNone}};
    for (const auto& c : cases) {
        m_list.SetData(static_cast<CListBoxElement::EListBoxType>(c.type), 0, c.visible);
        EXPECT_EQ(m_list.GetPlaceLeftVAlignment(), c.valign) << c.type << " " << c.visible;
    }

    // The second argument says whether the list type follows the count. With false the type stays
    // at what the last round of the loop set, a drop-down. With true, 1 row makes it a drop-down
    // and 2 or more, as with 4 and 2 below, make it multi-row.
    m_list.SetVisibleItemCount(1, false);
    EXPECT_EQ(m_list.GetListType(), CListBoxElement::eListTypeDropDown); // unchanged
    m_list.SetVisibleItemCount(4, true);
    EXPECT_EQ(m_list.GetListType(), CListBoxElement::eListTypeMultiRow);
    EXPECT_EQ(m_list.GetVisibleItemCount(), 4);
    m_list.SetVisibleItemCount(1, true);
    EXPECT_EQ(m_list.GetListType(), CListBoxElement::eListTypeDropDown);
    m_list.SetVisibleItemCount(2, true);
    EXPECT_EQ(m_list.GetListType(), CListBoxElement::eListTypeMultiRow);
}

// ---------------------------------------------------------------------------
// Markup of the list box and the drop-down list

TEST_F(ListTest, TableLayoutOfAListBox)
{
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 3);
    // The first argument of AddItem is the checked flag. It decides the default string of the
    // item, empty for 0 and "selected" for 1, and that string later appears as the attribute in
    // the option tag.
    m_list.AddItem(0, "Red & <b>", "r");
    m_list.AddItem(1, "Green", "g");
    EXPECT_EQ(m_list.GetGroupItemArray()->GetAt(0)->GetDefaultString(), "");
    EXPECT_EQ(m_list.GetGroupItemArray()->GetAt(1)->GetDefaultString(), "selected");
    CPageElementWriter writer("f");
    // In the table layout a label element with for='colours' names the control, so the select tag
    // goes without the aria-label that the other layouts write. The caption cell gets valign='top'
    // because 3 rows are visible. The caption "Red & <b>" must come out escaped, or the browser
    // would read it as a tag.
    m_list.GenerateCode(&writer);
    EXPECT_EQ(
        writer.GetHtml(),
        "<tr >\r\n"
        "   <td align='right' valign='top' class='normal_field'><label for='colours'>Colours</label></td>\r\n"
        "   <td class='element_label'>\r\n"
        "      <select name='colours[]' id='colours' size='3' multiple>\r\n"
        "         <option value='r'>Red &amp; &lt;b&gt;</option>\r\n"
        "         <option value='g' selected>Green</option>\r\n"
        "      </select>\r\n"
        "   </td>\r\n"
        "</tr>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(ListTest, PositionedLayoutOfADropdownList)
{
    m_drop.SetItems("Paris\nRome,ROM,selected\n");
    // The rectangle is given by its edges, and the markup needs a size: 160 - 10 gives the width
    // 150 and 42 - 20 the height 22. The section offset of 10 is taken off the top edge only, so
    // 20 becomes top:10px while left stays 10px.
    m_drop.SetElementRect(10, 20, 160, 42);
    m_drop.SetTabIndex(4);
    CPageElementWriter writer("f");
    writer.SetSectionOffset(10);
    m_drop.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<div id='city_container' style='position:absolute;left:10px;top:10px'>\r\n"
                                "   <select name='city' id='city' aria-label='City' size='1' tabindex='4' "
                                "style='float:left;width:150px;height:22px'>\r\n"
                                "      <option value='Paris'>Paris</option>\r\n"
                                "      <option value='ROM' selected>Rome</option>\r\n"
                                "   </select>\r\n"
                                "</div>\r\n");
}

TEST_F(ListTest, OptionsTakeTheValueTextOfTheScriptWriter)
{
    m_list.AddItem(1, "Red", "r");
    m_list.AddItem(0, "Blue", "b");
    CRecordingElementWriter writer;
    // A script writer can put a placeholder where a page writer puts the default. The text is
    // looked up by element name and item value, so the item with value b gets %colours_b%. For r
    // nothing is set, and the default that was passed in comes back.
    writer.SetElementValueString("colours", "b", "%colours_b%");
    m_list.AddListItems(&writer);
    // For a checked item the short attribute is fetched first and passed on as the default of
    // GetElementValueString; an unchecked item passes an empty default. What comes back is added
    // inside the option tag, so the lookup has to happen before SetText moves on to the content.
    const QStringList expected = {"StartTag(option)",
                                  "AddAttribute(value,r)",
                                  "GetShortTagAttrib(selected)",
                                  "GetElementValueString(colours,r,selected)",
                                  "AddAttribute(selected)",
                                  "SetText(Red)",
                                  "EndTag()",
                                  "StartTag(option)",
                                  "AddAttribute(value,b)",
                                  "GetElementValueString(colours,b,)",
                                  "AddAttribute(%colours_b%)",
                                  "SetText(Blue)",
                                  "EndTag()"};
    EXPECT_EQ(writer.GetCalls(), expected);
}

TEST_F(ListTest, DatabaseDropdownWritesAnEmptySelectAndItsLoadScript)
{
    BvnSetAppSettingValue("JSFilesLocation", "js");
    m_drop.SetItems("Paris\nRome\n");
    // The two items stay stored in the list, but from now on they are not written as options; the
    // browser fetches the items by script. The element therefore reports that it needs database
    // support and changes its type string.
    m_drop.SetLoadFromDB(true);
    EXPECT_TRUE(m_drop.IsDBSupportRequired());
    EXPECT_EQ(m_drop.GetTypeString(), "db_loadedlist");

    const struct
    {
        bool copy;
        bool cascaded;
        QString include;
        QString script;
    } cases[] = {
        {false, false, "js/jquery.zun.lists.js",
         "$('#f #city').dynList({url:'proc.php',params:{bvn_getlist:'city'},selected_val:'%city%'});\r\n"},
        {true, false, "js/jquery.zun.lists.js",
         "$('#f #city').dynList({url:'proc.php',params:{bvn_getlist:'towns'},selected_val:'%city%'});\r\n"},
        {false, true, "js/jquery.zun.lists.js",
         "$('#f #city').cascList({url:'proc.php',params:{bvn_getlist:'city'},parent:'country',"
         "selected_val:'%city%',parent_val:''});\r\n"},
    };
    // Source list and parent list are filled in for each round, whatever the flags are. That shows
    // the flags decide: without the copy flag the script asks for 'city' although "towns" is
    // stored, and without the cascade flag the parent "country" does not appear.
    for (const auto& c : cases) {
        m_drop.SetCopyFromAnotherList(c.copy);
        m_drop.SetSourceList("towns");
        m_drop.SetCascaded(c.cascaded);
        m_drop.SetParentList("country");
        CPageElementWriter writer("f");
        writer.SetFormProcScriptURL("proc.php");
        m_drop.GenerateElementTag(&writer);
        EXPECT_EQ(writer.GetHtml(), "<select name='city' id='city' aria-label='City' size='1'></select>\r\n");
        // The order of the includes matters: the list script is a jQuery plug-in, and the page has
        // to load jQuery before it.
        EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", c.include}));
        // The recording writer gives the value texts; the page writer gives
        // defaults, so check the script with the selected value set.
        CRecordingElementWriter recorder;
        // The recorder is a separate writer and needs its own form name and script URL; both end
        // up in the generated call, as '#f #city' and 'proc.php'.
        recorder.SetFormName("f");
        recorder.SetFormProcScriptURL("proc.php");
        recorder.SetElementValueString("city", "", "%city%");
        m_drop.AddListItems(&recorder);
        // The recorder logs the script without its line end, whereas the expected texts carry one,
        // so chopped(2) removes the closing "\r\n" before the comparison. The script must be the
        // last call that AddListItems makes.
        EXPECT_EQ(recorder.GetCalls().last(), "AddJQueryCode(" + c.script.chopped(2) + ")")
            << c.copy << c.cascaded;
        EXPECT_FALSE(recorder.GetCalls().contains("StartTag(option)"));
    }
}

// The plug-ins of every kind of filled list are one file: a page with all
// three kinds downloads and runs it once.
TEST_F(ListTest, EveryKindOfFilledListLinksOneScript)
{
    BvnSetAppSettingValue("JSFilesLocation", "js");
    CDropdownList plain;
    plain.SetName("country");
    plain.SetLoadFromDB(true);
    CDropdownList cascaded;
    cascaded.SetName("city");
    cascaded.SetLoadFromDB(true);
    cascaded.SetCascaded(true);
    cascaded.SetParentList("country");
    CMultiSelectBox multi;
    multi.SetName("sights");
    multi.SetLoadFromDB(true);
    // One writer takes the markup of the three elements, as on a real page. Its include list must
    // hold a path once even though the elements ask for it one after the other; a writer per
    // element could not show that.
    CPageElementWriter writer("f");
    plain.GenerateElementTag(&writer);
    cascaded.GenerateElementTag(&writer);
    multi.GenerateElementTag(&writer);
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.lists.js"}));
}

TEST_F(ListTest, ScriptStringsAreEscaped)
{
    m_drop.SetLoadFromDB(true);
    CRecordingElementWriter recorder;
    recorder.SetFormName("f");
    recorder.SetFormProcScriptURL("http://h/p.php?a='1'");
    recorder.SetElementValueString("city", "", "it's\\");
    m_drop.AddListItems(&recorder);
    EXPECT_EQ(
        recorder.GetCalls().last(),
        "AddJQueryCode($('#f #city').dynList({url:'http://h/p.php?a=\\'1\\'',params:{bvn_getlist:'city'},"
        "selected_val:'it\\'s\\\\'});)");
}

TEST_F(ListTest, DatabaseListScriptIsASlashPathInTheFolderSetting)
{
    const struct
    {
        const char* folder; // null: no setting
        bool cascaded;
        QStringList includes;
    } cases[] = {
        // Still included without the setting; the local jQuery copy then has no path.
        {nullptr, false, {"/jquery.zun.lists.js"}},
        {nullptr, true, {"/jquery.zun.lists.js"}},
        {"/opt/brevanto/js/",
         false,
         {"/opt/brevanto/js/jquery/jquery-1.7.2.min.js", "/opt/brevanto/js/jquery.zun.lists.js"}},
        {"/opt/brevanto/js",
         true,
         {"/opt/brevanto/js/jquery/jquery-1.7.2.min.js", "/opt/brevanto/js/jquery.zun.lists.js"}},
    };
    m_drop.SetLoadFromDB(true);
    // The setting stays between rounds, so a round without a folder has to remove it and not just
    // skip setting it. The folder is given once with and once without a closing slash, and both
    // must lead to the same paths with a single slash.
    for (const auto& c : cases) {
        if (c.folder)
            BvnSetAppSettingValue("JSFilesLocation", c.folder);
        else
            BvnRemoveAppSettingValue("JSFilesLocation");
        m_drop.SetCascaded(c.cascaded);
        CPageElementWriter writer("f");
        // AddListItems on its own is enough to register the includes; the select tag need not be
        // written first.
        m_drop.AddListItems(&writer);
        EXPECT_EQ(writer.GetIncludes(), c.includes)
            << (c.folder ? c.folder : "no setting") << " " << c.cascaded;
    }
}

// ---------------------------------------------------------------------------
// Item text

TEST_F(ListTest, SetItemsParsesAChangedTextOnly)
{
    // A line holds a caption, then optionally a value and the word selected. A line with a caption
    // alone uses it as the value, so Red submits Red. The quotes around "a,b" keep its comma from
    // splitting the caption.
    m_drop.SetItems("Red\nGreen,g,selected\n\"a,b\",ab\n");
    ASSERT_EQ(Captions(m_drop), QStringList({"Red", "Green", "a,b"}));
    CGroupItemArray* items = m_drop.GetGroupItemArray();
    EXPECT_EQ(items->GetAt(0)->GetValue(), "Red");
    EXPECT_EQ(items->GetAt(1)->GetValue(), "g");
    EXPECT_EQ(items->GetAt(1)->IsChecked(), 1);
    EXPECT_EQ(items->GetAt(1)->GetDefaultString(), "selected");
    EXPECT_EQ(items->GetAt(2)->GetValue(), "ab");

    // The same text again keeps what was set on the items since.
    items->GetAt(0)->SetChecked(1);
    CGroupItem* first = items->GetAt(0);
    m_drop.SetItems("Red\nGreen,g,selected\n\"a,b\",ab\n");
    EXPECT_EQ(items->GetAt(0), first);
    EXPECT_EQ(items->GetAt(0)->IsChecked(), 1);

    // A different text replaces the whole set of items and does not add to it. The empty text
    // counts as a change too and leaves the list without items. The array object itself stays the
    // same, but item pointers taken earlier must not be used after this.
    m_drop.SetItems("Blue\n");
    EXPECT_EQ(Captions(m_drop), QStringList({"Blue"}));
    m_drop.SetItems("");
    EXPECT_EQ(m_drop.GetItemCount(), 0);
    EXPECT_EQ(m_drop.GetItems(), "");
}

TEST_F(ListTest, CascadedItemTextDropsItsGroupLines)
{
    // The cascade flag is switched on before the text is set, so that it already applies when
    // SetItems parses. The lines that name a parent value, the braces and the blank line must not
    // become items; the entries of both groups end up in one flat list in their order.
    m_drop.SetCascaded(true);
    m_drop.SetItems("France>\n{\nParis\nLyon\n}\n\nItaly>\n{\nRome\n}\n");
    EXPECT_EQ(Captions(m_drop), QStringList({"Paris", "Lyon", "Rome"}));
}

TEST_F(ListTest, CreateCSVQuotesWhatTheReaderWouldSplit)
{
    // The value is left out when it equals the caption exactly, because the reader falls back to
    // the caption. Red with value red therefore needs both fields. Commas, quotes and line breaks
    // put a field in quotes, and a quote inside is doubled: say "hi" becomes "say ""hi""".
    const struct
    {
        QString caption;
        QString value;
        QString line;
    } cases[] = {
        {"Red", "Red", "Red\n"},
        {"Red", "r", "Red,r\n"},
        {"Red", "red", "Red,red\n"}, // case counts
        {"a,b", "a,b", "\"a,b\"\n"},
        {"say \"hi\"", "hi", "\"say \"\"hi\"\"\",hi\n"},
        {"two\nlines", "x,y", "\"two\nlines\",\"x,y\"\n"},
        {"cr\rhere", "v", "\"cr\rhere\",v\n"},
    };
    for (const auto& c : cases) {
        CDropdownList list;
        // The item is added as checked on purpose. The flag is missing from the written line, so
        // the item that is read back below is unchecked; whoever rebuilds a list from this text
        // has to carry the flags over separately.
        list.AddItem(1, c.caption, c.value);
        EXPECT_EQ(list.CreateCSV(), c.line) << c.caption.toStdString();

        // What it writes reads back as the same item.
        CDropdownList reread;
        reread.SetItems(list.CreateCSV());
        ASSERT_EQ(reread.GetItemCount(), 1) << c.caption.toStdString();
        EXPECT_EQ(reread.GetGroupItemArray()->GetAt(0)->GetCaption(), c.caption);
        EXPECT_EQ(reread.GetGroupItemArray()->GetAt(0)->GetValue(), c.value);
        EXPECT_EQ(reread.GetGroupItemArray()->GetAt(0)->IsChecked(), 0); // flags are not written
    }
    EXPECT_EQ(CDropdownList().CreateCSV(), "");
}

TEST_F(ListTest, DefaultItemShownByTheEditor)
{
    // An empty list gives an empty text. Without a checked item the first one counts; with several
    // checked, here Rome and Oslo, the first of them wins. A list that copies another one gives an
    // empty text even though it still holds three items of its own.
    EXPECT_EQ(m_drop.GetDefaultItem(), "");
    m_drop.SetItems("Paris\nRome\nOslo\n");
    EXPECT_EQ(m_drop.GetDefaultItem(), "Paris");
    m_drop.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    m_drop.GetGroupItemArray()->GetAt(2)->SetChecked(1);
    EXPECT_EQ(m_drop.GetDefaultItem(), "Rome");
    m_drop.SetCopyFromAnotherList(true);
    EXPECT_EQ(m_drop.GetDefaultItem(), "");
}

// ---------------------------------------------------------------------------
// Conversion of old list boxes

TEST_F(ListTest, OnlyADropDownListBoxAsksToBeConverted)
{
    // NeedConversion returns the kind the element should be turned into, or eNoConversion. The
    // fixture's list box asks for it without any setup because a new one has the drop-down type;
    // with several rows it stays a list box.
    EXPECT_EQ(m_list.NeedConversion(), eDropdownList);
    m_list.SetListType(CListBoxElement::eListTypeMultiRow);
    EXPECT_EQ(m_list.NeedConversion(), eNoConversion);
    EXPECT_EQ(m_drop.NeedConversion(), eNoConversion);
    EXPECT_EQ(m_multi.NeedConversion(), eNoConversion);
}

TEST_F(ListTest, ALoadedListBoxOfTypeOneBecomesADropdownList)
{
    m_list.SetData(CListBoxElement::eListTypeDropDown, 0, 1);
    m_list.AddItem(0, "a,b", "ab");
    m_list.AddItem(1, "Green", "Green");
    m_list.SetElementRect(10, 20, 160, 42);
    m_list.SetTabIndex(6);
    m_list.SetPageID(3);
    m_list.GetHelpTipPtr()->SetHelpTip(1, "Pick one");
    m_list.SetCommonFormElementData("colours", "Colours", ePlaceCaptionAbove, 1);
    m_list.SetNameNeedsChange(1, 40, 52);
    m_list.GetValidationContainer()->AddValidation(eValidationDontSelectItem, &m_list);

    CTestArchive archive;
    // From version 1.2 on, the archive reads the page renaming data. The flag and the offsets 40
    // and 52 are checked on the converted list at the end, so they must survive this save and load
    // first.
    archive.SetFileVersion("1.2");
    archive.Save(&m_list);
    CListBoxElement loaded;
    archive.Load(&loaded);
    ASSERT_EQ(loaded.NeedConversion(), eDropdownList);

    // The target is filled with settings that a plain list box does not have. LoadFrom must set
    // them back to their defaults, or the converted list would load from a database or copy
    // another list instead of showing its own items.
    CDropdownList converted;
    converted.SetCascaded(true);
    converted.SetParentList("p");
    converted.SetLoadFromDB(true);
    converted.SetCopyFromAnotherList(true);
    ASSERT_TRUE(converted.LoadFrom(&loaded));
    EXPECT_EQ(converted.GetListType(), CListBoxElement::eListTypeDropDown);
    EXPECT_FALSE(converted.IsCascaded());
    EXPECT_EQ(converted.GetParentList(), "");
    EXPECT_EQ(converted.GetLoadType(), CDropdownList::eLoadFromItems);
    EXPECT_FALSE(converted.IsCopyFromAnother());
    // A list box has items but no item text, so the text is made from the items: "a,b" is quoted
    // and keeps its value ab, and Green needs no value. The text cannot carry the check mark,
    // which is why it must still be found on the item itself.
    EXPECT_EQ(converted.GetItems(), "\"a,b\",ab\nGreen\n");
    ASSERT_EQ(Captions(converted), QStringList({"a,b", "Green"}));
    EXPECT_EQ(converted.GetGroupItemArray()->GetAt(1)->IsChecked(), 1); // flags stay on the items
    EXPECT_EQ(converted.GetGroupItemArray()->GetAt(1)->GetDefaultString(), "selected");
    EXPECT_EQ(converted.GetName(), "colours");
    EXPECT_EQ(converted.GetCaption(), "Colours");
    EXPECT_TRUE(converted.GetElementRect().Compare(m_list.GetElementRect()));
    EXPECT_EQ(converted.GetTabIndex(), 6);
    EXPECT_EQ(converted.GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(converted.NeedConversion(), eNoConversion);

    // It stands in for the old list: same page, help tip and page renaming.
    EXPECT_EQ(converted.GetPageID(), 3u);
    QString name, caption;
    // The results start with values that differ from the expected ones, left and 0 against above
    // and 1, so a result that was not filled in cannot pass.
    EPlaceCaption placement = ePlaceCaptionLeft;
    int showHelpTip = 0;
    converted.GetCommonFormElementData(name, caption, placement, showHelpTip);
    EXPECT_EQ(placement, ePlaceCaptionAbove);
    EXPECT_EQ(showHelpTip, 1);
    EHelpTipFormat format = 0;
    QString help;
    converted.GetHelpTipPtr()->GetHelpTip(format, help);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(help, "Pick one");
    quint32 start = 0, end = 0;
    converted.GetNameUpdateInfo(name, start, end);
    EXPECT_EQ(converted.NeedNameUpdateInPage(), 1);
    EXPECT_EQ(start, 40u);
    EXPECT_EQ(end, 52u);

    // It writes what a drop-down list writes.
    CPageElementWriter writer("f");
    converted.GenerateElementTag(&writer);
    EXPECT_EQ(writer.GetHtml(), "<select name='colours' id='colours' aria-label='Colours' size='1'>\r\n"
                                "   <option value='ab'>a,b</option>\r\n"
                                "   <option value='Green' selected>Green</option>\r\n"
                                "</select>\r\n");
}

TEST_F(ListTest, LoadFromTakesNothingButAListBox)
{
    m_drop.SetItems("Keep\n");
    CDropdownList otherDrop;
    otherDrop.SetItems("Other\n");
    CTextBox box;
    // This element reports the list box kind but is of another class. A check of the reported kind
    // alone would accept it and then treat it as a list, so LoadFrom has to check the class as
    // well.
    CNamedTestElement pretender("x", eListBox); // kind 4, but no list
    // The casts give the entries one common pointer type, which the braced list needs. Other
    // drop-downs and the multi-select box are refused although they are lists too, and so is a
    // null pointer. After each refusal the items, their text and the name must be as before.
    for (CFormElement* other : {static_cast<CFormElement*>(&otherDrop), static_cast<CFormElement*>(&m_multi),
                                static_cast<CFormElement*>(&box), static_cast<CFormElement*>(&pretender),
                                static_cast<CFormElement*>(nullptr)}) {
        EXPECT_FALSE(m_drop.LoadFrom(other));
        EXPECT_EQ(m_drop.GetItems(), "Keep\n");
        EXPECT_EQ(Captions(m_drop), QStringList({"Keep"}));
        EXPECT_EQ(m_drop.GetName(), "city");
    }
}

// ---------------------------------------------------------------------------
// Multi-select box

TEST_F(ListTest, MultiSelectPositionedLayout)
{
    // With edges 10, 20, 210 and 120 the box is 200 wide and 100 high. No section offset is set,
    // so the top stays 20.
    m_multi.SetElementRect(10, 20, 210, 120);
    m_multi.GetGroupItemArray()->GetAt(1)->SetChecked(1);
    // Only the caption changes; the value stays Option 3, as the markup below shows. Caption and
    // value start out equal here but are stored separately.
    m_multi.GetGroupItemArray()->GetAt(2)->SetCaption("A & B");
    CPageElementWriter writer("f");
    m_multi.GenerateDivBasedCode(&writer);
    EXPECT_EQ(
        writer.GetHtml(),
        "<div style='position:absolute;left:10px;top:20px;width:200px;height:100px' id='extras_container' "
        "class='bvn_multiselect element_label'>\r\n"
        "   <ul id='extras_ul'>\r\n"
        "      <li ><label ><input type='checkbox' name='extras[]' value='Option 1'>Option 1</label></li>\r\n"
        "      <li ><label ><input type='checkbox' name='extras[]' value='Option 2' checked>Option "
        "2</label></li>\r\n"
        "      <li ><label ><input type='checkbox' name='extras[]' value='Option 3'>A &amp; "
        "B</label></li>\r\n"
        "   </ul>\r\n"
        "</div>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
    // The items are written straight into the page, so there is nothing to load: neither a script
    // nor an include may be requested.
    EXPECT_TRUE(writer.GetScript().isEmpty());
    EXPECT_TRUE(writer.GetIncludes().isEmpty());

    // The shared rules are written once per page.
    const QString css = writer.GetCommonCSSCode();
    EXPECT_EQ(
        css, "#f .bvn_multiselect\r\n{\r\n    border:1px solid #ccc;\r\n    overflow-x:hidden;\r\n"
             "    overflow-y:scroll;\r\n}\r\n"
             "#f .bvn_multiselect ul\r\n{\r\n    list-style:none;\r\n    margin:0;\r\n    padding:0;\r\n}\r\n"
             "#f .bvn_multiselect ul li\r\n{\r\n    padding:3px 4px;\r\n}\r\n");
    CMultiSelectBox second;
    second.SetName("more");
    second.GenerateDivBasedCode(&writer);
    EXPECT_EQ(writer.GetCommonCSSCode(), css);
}

TEST_F(ListTest, MultiSelectItemCalls)
{
    m_multi.SetItems("Tea,t,selected\n");
    CRecordingElementWriter writer;
    writer.SetElementValueString("extras", "t", "%extras_t%");
    m_multi.GenerateDivBasedCode(&writer);
    const QStringList calls = writer.GetCalls();
    // The container and the list around the items are logged first, so the comparison starts at
    // the first li. The assertion guards against an index of -1, with which mid() would compare
    // the wrong stretch.
    const qsizetype from = calls.indexOf("StartTag(li)");
    ASSERT_GE(from, 0);
    // Indentation is off between the opening and the closing of the li, which keeps check box and
    // caption on one line without added white space. The name attribute carries brackets, while
    // the value text is looked up under the plain name extras. As with options, the checked
    // attribute serves as the default for that lookup.
    const QStringList expected = {"StartTag(li)",
                                  "SwitchIndentation(0)",
                                  "StartTag(label)",
                                  "StartTag(input)",
                                  "AddAttribute(type,checkbox)",
                                  "AddAttribute(name,extras[])",
                                  "AddAttribute(value,t)",
                                  "GetShortTagAttrib(checked)",
                                  "GetElementValueString(extras,t,checked)",
                                  "AddAttribute(%extras_t%)",
                                  "CloseTag()",
                                  "AddText(Tea)",
                                  "EndTag()",
                                  "SwitchIndentation(1)",
                                  "EndTag()"};
    EXPECT_EQ(calls.mid(from, expected.size()), expected);
}

TEST_F(ListTest, DatabaseMultiSelectShowsOneItemAndLoadsTheRest)
{
    m_multi.SetLoadFromDB(true);
    m_multi.GetGroupItemArray()->GetAt(0)->SetChecked(1);
    m_multi.GetGroupItemArray()->GetAt(2)->SetChecked(1);
    CPageElementWriter writer("f");
    writer.SetFormProcScriptURL("proc.php");
    m_multi.GenerateDivBasedCode(&writer);
    // The box holds three items, but in database mode a single one, Select, is written in their
    // place until the script has loaded the real ones.
    EXPECT_TRUE(writer.GetHtml().contains(
        "<ul id='extras_ul'>\r\n"
        "      <li ><label ><input type='checkbox' name='extras[]' value='Select'>Select</label></li>\r\n"
        "   </ul>\r\n"))
        << writer.GetHtml().toStdString();
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js", "js/jquery.zun.lists.js"}));
    EXPECT_EQ(writer.GetScript(), "jQuery(function($)\r\n"
                                  "{\r\n"
                                  "   new "
                                  "bvn_MultiSelect('extras_container','f',{url:'proc.php',params:{bvn_"
                                  "getlist:'extras'},chkname:'extras[]',selected:'Option 3'});\r\n"
                                  "});\r\n");

    m_multi.SetCascaded(true);
    m_multi.SetParentList("kind");
    // With nothing checked the script has to carry an empty selected value. The parent is passed
    // by name together with its current value, %kind%, so that the first load can already fit the
    // parent's choice. No script URL is set on this recorder, hence url:''.
    m_multi.GetGroupItemArray()->UnselectAllItems();
    CRecordingElementWriter recorder;
    recorder.SetFormName("f");
    recorder.SetElementValueString("kind", "", "%kind%");
    m_multi.GenerateDivBasedCode(&recorder);
    EXPECT_EQ(
        recorder.GetCalls().last(),
        "AddJQueryCode(new bvn_MultiSelect('extras_container','f',{url:'',params:{bvn_getlist:'extras'},"
        "chkname:'extras[]',selected:'',parent:'kind',parent_val:'%kind%'});)");

    // A box that copies another list asks for that list's items.
    m_multi.SetCascaded(false);
    // The cascade is switched off first, so this case differs by the source alone. The request
    // names menu, but the check boxes keep their own name extras[]; otherwise the form would
    // submit them as the other list.
    m_multi.SetCopyFromAnotherList(true);
    m_multi.SetSourceList("menu");
    CRecordingElementWriter copying;
    copying.SetFormName("f");
    m_multi.GenerateDivBasedCode(&copying);
    EXPECT_TRUE(copying.GetCalls().last().contains("params:{bvn_getlist:'menu'},chkname:'extras[]'"))
        << copying.GetCalls().last().toStdString();
}

TEST_F(ListTest, MultiSelectTableLayoutPutsTheSameListIntoTheInputCell)
{
    // The element has no rectangle yet, so the container is written without a style. The caption
    // is plain text and not a label, because a label points to one control and this list has
    // several. The class element_label sits on the table cell here, while the positioned layout
    // puts it on the container.
    CPageElementWriter unsized("f");
    m_multi.GenerateCode(&unsized);
    EXPECT_EQ(unsized.GetHtml(), "<tr >\r\n"
                                 "   <td align='right' class='normal_field'>Extras</td>\r\n"
                                 "   <td class='element_label'>\r\n"
                                 "      <div id='extras_container' class='bvn_multiselect'>\r\n"
                                 "         <ul id='extras_ul'>\r\n"
                                 "            <li ><label ><input type='checkbox' name='extras[]' "
                                 "value='Option 1'>Option 1</label></li>\r\n"
                                 "            <li ><label ><input type='checkbox' name='extras[]' "
                                 "value='Option 2'>Option 2</label></li>\r\n"
                                 "            <li ><label ><input type='checkbox' name='extras[]' "
                                 "value='Option 3'>Option 3</label></li>\r\n"
                                 "         </ul>\r\n"
                                 "      </div>\r\n"
                                 "   </td>\r\n"
                                 "</tr>\r\n");
    EXPECT_TRUE(unsized.GetCommonCSSCode().contains(".bvn_multiselect ul li"));

    // With a size, the container gets it as a style even inside a table cell, and database mode
    // adds its script in this layout too. GenerateElementTag writes the container alone, so the
    // HTML starts with the div and not with a table row.
    m_multi.SetElementRect(0, 0, 180, 90);
    m_multi.SetLoadFromDB(true);
    CPageElementWriter sized("f");
    m_multi.GenerateElementTag(&sized);
    EXPECT_TRUE(sized.GetHtml().startsWith(
        "<div id='extras_container' class='bvn_multiselect' style='width:180px;height:90px'>"))
        << sized.GetHtml().toStdString();
    EXPECT_TRUE(
        sized.GetScript().startsWith("jQuery(function($)\r\n{\r\n   new bvn_MultiSelect('extras_container','f',"));
}

TEST_F(ListTest, NumbersInMarkupIgnoreTheUsersLocale)
{
    const CGermanLocaleScope german;
    // German number format puts a dot between thousands, so 1500 would turn into 1.500 and spoil
    // the size attribute and the style. The numbers here are above 999 because smaller ones look
    // the same in both formats.
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 0, 1500);
    EXPECT_EQ(SelectTag(m_list), "<select name='colours' id='colours' aria-label='Colours' size='1500'>\r\n");
    m_multi.SetElementRect(0, 0, 1200, 2000);
    CPageElementWriter writer("f");
    m_multi.GenerateElementTag(&writer);
    EXPECT_TRUE(writer.GetHtml().contains("style='width:1200px;height:2000px'"))
        << writer.GetHtml().toStdString();
}

// ---------------------------------------------------------------------------
// Rules, conditions and imported pages

TEST_F(ListTest, ValidationNames)
{
    // This gives the list box a submitted name, colours[], that differs from its plain name.
    // Without it the two sides of the check below would be equal for this list.
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 4);
    for (CListBoxElement* list : Lists()) {
        list->GetValidationContainer()->AddValidation(eValidationDontSelectItem, list);
        for (const int serverSide : {0, 1}) {
            CRecordingValidationWriter writer("f");
            writer.SetServerSide(serverSide);
            list->GenerateValidations(&writer);
            ASSERT_EQ(writer.GetValidations().size(), 1);
            // Client-side rules need the name of the control in the form, brackets included, while
            // server-side rules use the plain name. For the list box that means colours[] in the
            // page and colours on the server; the drop-down has the same name in both.
            EXPECT_EQ(writer.GetValidations()[0].element,
                      serverSide ? list->GetName() : list->GetGroupTypeName());
        }
    }
}

TEST_F(ListTest, SqlTestOfAListFollowsItsSelection)
{
    CTestElementContainer elements;
    elements.Add(&m_list);
    // The condition knows the list by name only and looks it up in the container when the SQL is
    // made. That is why one condition can be used for all rounds while the list's type and flag
    // change underneath it.
    CConditionalValidation condition;
    condition.SetData("colours", eCondListItemSelected, "red");
    // With multiple selection the column holds the chosen values joined by commas. The expression
    // finds red as a whole entry at the start, in the middle, at the end or alone, so darkred,blue
    // does not match. With a single selection a plain comparison is enough.
    const struct
    {
        CListBoxElement::EListBoxType type;
        int multi;
        QString sql;
    } cases[] = {
        {CListBoxElement::eListTypeMultiRow, 1,
         "colours REGEXP '^red[[.,.]]|[[.,.]]red[[.,.]]|[[.,.]]red$|^red$'"},
        {CListBoxElement::eListTypeMultiRow, 0, "colours = 'red'"},
        {CListBoxElement::eListTypeDropDown, 1, "colours = 'red'"},
    };
    for (const auto& c : cases) {
        m_list.SetData(c.type, c.multi, 3);
        EXPECT_EQ(condition.GenerateSQLCode(&elements), c.sql) << c.type << " " << c.multi;
    }
}

TEST_F(ListTest, ImportedPageNamesAndValues)
{
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 4);
    EXPECT_EQ(m_list.NeedNameUpdateInPage(), 0);
    // The two offsets mark where the name stands in an imported page. The name handed out for that
    // place is the one for the form code, colours[], and not the plain element name.
    m_list.SetNameNeedsChange(1, 100, 115);
    QString name;
    quint32 start = 0, end = 0;
    m_list.GetNameUpdateInfo(name, start, end);
    EXPECT_EQ(m_list.NeedNameUpdateInPage(), 1);
    EXPECT_EQ(name, "colours[]");
    EXPECT_EQ(start, 100u);
    EXPECT_EQ(end, 115u);

    // AddItem returns the new item, so its place in the page can be set at once. The second item
    // gets no offsets and is reported with 0 and 0.
    m_list.AddItem(1, "Red", "r")->SetValueOffsets(120, 128);
    m_list.AddItem(0, "Blue", "b");
    CRecordingTagUpdater updater;
    m_list.UpdateValue(&updater);
    // Both items are reported in list order, the unchecked one with an empty text. A replacement
    // is therefore requested for an unchecked item too, so that an old selected attribute can be
    // taken out. The values are listed under the plain name.
    const QList<CRecordingTagUpdater::SReplacement> expected = {{"selected", 120, 128, "colours", "r"},
                                                                {"", 0, 0, "colours", "b"}};
    EXPECT_EQ(updater.GetReplacements(), expected);
}

TEST_F(ListTest, ChangeHandlerOnChangeUnderThePlainName)
{
    for (CListBoxElement* list : {&m_list, static_cast<CListBoxElement*>(&m_drop)}) {
        CRecordingElementWriter writer;
        list->AddOnChangeEventHandler(&writer, "go()");
        EXPECT_EQ(writer.GetCalls(),
                  QStringList({"AddOnChangeEventHandler(" + list->GetName() + ",onchange,go())"}));
    }
}

// ---------------------------------------------------------------------------
// Compare, copy, destroy

TEST_F(ListTest, CompareAndCopyOfEachKind)
{
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 5);
    m_list.AddItem(1, "Red", "r");
    m_drop.SetItems("Paris\nRome\n");
    m_drop.SetCascaded(true);
    m_drop.SetParentList("country");
    m_drop.SetLoadFromDB(true);
    m_drop.SetCopyFromAnotherList(true);
    m_drop.SetSourceList("towns");
    m_multi.SetItems("Tea\n");

    for (CListBoxElement* list : Lists()) {
        list->SetNameNeedsChange(1, 5, 9);
        list->SetTabIndex(3);
        std::unique_ptr<CListBoxElement> copy;
        // CopyTo needs a target of the same kind, so the copy is created to match the element.
        if (list == &m_list)
            copy = std::make_unique<CListBoxElement>();
        else if (list == &m_drop)
            copy = std::make_unique<CDropdownList>();
        else
            copy = std::make_unique<CMultiSelectBox>();
        ASSERT_EQ(list->CopyTo(static_cast<CPrimitiveFormElement*>(copy.get())), 1);
        // The renaming data describes a place in one particular page, so a copy starts without it.
        // Compare does look at it, which makes the fresh copy unequal; setting the same flag and
        // the offsets 5 and 9 makes the two equal again.
        EXPECT_EQ(copy->NeedNameUpdateInPage(), 0); // stays with its page
        EXPECT_FALSE(list->Compare(copy.get()));
        copy->SetNameNeedsChange(1, 5, 9);
        EXPECT_TRUE(list->Compare(copy.get())) << list->GetName().toStdString();
        EXPECT_EQ(copy->GetTabIndex(), 3);
        ASSERT_EQ(copy->GetItemCount(), list->GetItemCount());
        // The copy must own separate items. If the two shared them, the caption changed below
        // would change in both, and Compare would still report them as equal.
        EXPECT_NE(copy->GetGroupItemArray()->GetAt(0), list->GetGroupItemArray()->GetAt(0));

        copy->GetGroupItemArray()->GetAt(0)->SetCaption("changed");
        EXPECT_FALSE(list->Compare(copy.get()));
    }

    // Each field of the drop-down list counts.
    const std::function<void(CDropdownList&)> changes[] = {
        [](CDropdownList& l) { l.SetCascaded(false); },
        [](CDropdownList& l) { l.SetParentList("Country"); },
        [](CDropdownList& l) { l.SetLoadFromDB(false); },
        [](CDropdownList& l) { l.SetItems("Paris\nrome\n"); },
        [](CDropdownList& l) { l.SetCopyFromAnotherList(false); },
        [](CDropdownList& l) { l.SetSourceList("Towns"); },
        [](CDropdownList& l) { l.SetVisibleItemCount(4, false); },
        [](CDropdownList& l) { l.SetNameNeedsChange(1, 5, 10); },
        [](CDropdownList& l) { l.SetName("town"); },
    };
    // Each round works on a new copy, so exactly one change separates it from the original; the
    // assertion before the change proves that they were equal. Country, rome and Towns differ from
    // the stored texts in case alone, which shows that the comparison heeds case.
    for (size_t c = 0; c < std::size(changes); ++c) {
        CDropdownList copy;
        m_drop.CopyTo(static_cast<CPrimitiveFormElement*>(&copy));
        // The loop above left the original with these same renaming values, and CopyTo does not
        // pass them on.
        copy.SetNameNeedsChange(1, 5, 9);
        ASSERT_TRUE(m_drop.Compare(&copy));
        changes[c](copy);
        EXPECT_FALSE(m_drop.Compare(&copy)) << c;
    }

    // Kinds do not compare equal to each other, nor copy into a narrower kind.
    CDropdownList drop;
    m_multi.CopyTo(static_cast<CPrimitiveFormElement*>(&drop));
    EXPECT_FALSE(m_multi.Compare(&drop));
    // The list box cannot hold the fields of a drop-down, so the copy is refused with 0 and the
    // target keeps its name.
    EXPECT_EQ(m_drop.CopyTo(static_cast<CPrimitiveFormElement*>(&m_list)), 0);
    EXPECT_EQ(m_list.GetName(), "colours");
}

TEST_F(ListTest, DestroyFreesRulesAndItems)
{
    for (CListBoxElement* list : Lists()) {
        // The added item makes sure that there is something to free in the list box and the
        // drop-down, which start out empty. Destroy empties the object but does not delete it: its
        // counts can still be read, and the fixture destroys it later.
        list->AddItem(0, "x", "x");
        list->GetValidationContainer()->AddValidation(eValidationDontSelectItem, list);
        list->Destroy();
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_EQ(list->GetValidationContainer()->GetCount(), 0);
    }
}

// ---------------------------------------------------------------------------
// Archive

TEST_F(ListTest, ArchiveObjectLayout)
{
    // The saved form ends with the fields of the list box itself, after the closing brace of the
    // items. Their order is part of the file format, so a new or moved key here changes saved
    // documents.
    const QStringList listKeys = {"}", // the items
                                  "listboxtype",
                                  "allowmultiselect",
                                  "visibleitems",
                                  "NameNeedsToChange",
                                  "NameAttribStart",
                                  "NameAttribEnd",
                                  "}"};
    // A derived part is written and closed before the part of its base opens: first the
    // drop-down's own fields, then listbox, then PrimitiveFormElement. The multi-select box puts
    // one more block in front, which is empty since it has no fields of its own.
    const QStringList dropObject = {
        "CDropdownList.1{",         "IsCascaded", "ParentList", "LoadType",   "Items",
        "CopyItemsFromAnotherList", "SourceList", "}",          "listbox.1{", "PrimitiveFormElement.3{"};
    const struct
    {
        CListBoxElement* list;
        QStringList head;
    } cases[] = {
        {&m_list, {"listbox.1{", "PrimitiveFormElement.3{"}},
        {&m_drop, dropObject},
        {&m_multi, QStringList({"CMultiSelectBox.1{", "}"}) + dropObject},
    };
    for (const auto& c : cases) {
        CTestArchive archive;
        archive.Save(c.list);
        const QStringList skeleton = Skeleton(archive.BodyLines());
        // The beginning and the end of each object are compared; the keys in between, which are
        // common to form elements, are left out apart from the check for the items block.
        EXPECT_EQ(skeleton.mid(0, c.head.size()), c.head) << c.list->GetName().toStdString();
        EXPECT_EQ(skeleton.mid(skeleton.size() - listKeys.size()), listKeys)
            << c.list->GetName().toStdString();
        EXPECT_TRUE(skeleton.contains("groupitems.1{"));
    }
}

TEST_F(ListTest, SaveAndLoadEachKind)
{
    m_list.SetData(CListBoxElement::eListTypeMultiRow, 1, 5);
    m_list.AddItem(1, "Red", "r")->SetValueOffsets(3, 4);
    m_drop.SetItems("Paris\nRome,ROM,selected\n");
    m_drop.SetCascaded(true);
    m_drop.SetParentList("country");
    m_drop.SetLoadFromDB(true);
    m_drop.SetCopyFromAnotherList(true);
    m_drop.SetSourceList("towns");
    m_multi.SetItems("Tea\nCoffee,c\n");
    for (CListBoxElement* list : Lists()) {
        list->SetNameNeedsChange(1, 70, 80);
        list->SetElementRect(1, 2, 3, 4);
        list->SetPageID(2);
    }

    CTestArchive a1, a2, a3;
    for (CTestArchive* a : {&a1, &a2, &a3})
        a->SetFileVersion("1.2");
    a1.Save(&m_list);
    a2.Save(&m_drop);
    a3.Save(&m_multi);
    CListBoxElement list;
    CDropdownList drop;
    CMultiSelectBox multi;
    // The target already holds items, so loading has to replace them. If they were kept or added
    // to, the captions checked below would not be Tea and Coffee alone.
    multi.SetItems("Something else\n");
    a1.Load(&list);
    a2.Load(&drop);
    a3.Load(&multi);
    // Compare includes the renaming data, so these checks also depend on the 1.2 file version set
    // above.
    EXPECT_TRUE(m_list.Compare(&list));
    EXPECT_TRUE(m_drop.Compare(&drop));
    EXPECT_TRUE(m_multi.Compare(&multi));
    EXPECT_EQ(drop.GetItems(), "Paris\nRome,ROM,selected\n");
    EXPECT_EQ(drop.GetSourceList(), "towns");
    EXPECT_TRUE(drop.IsLoadFromDB());
    EXPECT_EQ(Captions(multi), QStringList({"Tea", "Coffee"}));
    EXPECT_EQ(multi.GetItems(), "Tea\nCoffee,c\n");
    EXPECT_EQ(multi.GetPageID(), 2u);
    EXPECT_EQ(list.GetGroupItemArray()->GetAt(0)->GetDefaultString(), "selected");
}

TEST_F(ListTest, ADocumentBeforeVersion12HoldsNoNameChangeKeys)
{
    m_drop.SetItems("Paris\n");
    m_drop.SetNameNeedsChange(1, 70, 80);
    // Three rows with the type following the count turn the drop-down into a multi-row list. Both
    // facts have to survive the load, which shows that the fields next to the removed keys are
    // still read correctly.
    m_drop.SetVisibleItemCount(3, true);
    for (const QString& version : {QString("1.1"), QString("1.0")}) {
        CTestArchive archive;
        archive.SetFileVersion(version);
        archive.Save(&m_drop);
        QStringList lines = archive.Lines();
        // An old document is imitated by saving with the old version and then taking out the three
        // keys that such a file does not have.
        for (const QString key : {"NameNeedsToChange", "NameAttribStart", "NameAttribEnd"})
            RemoveNumberKey(lines, key);
        ASSERT_TRUE(archive.SetLines(lines));

        CDropdownList loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.NeedNameUpdateInPage(), 0) << version.toStdString();
        QString name;
        // The offsets start at 9, so the zeros below must come from the loaded element and cannot
        // be left over from here.
        quint32 start = 9, end = 9;
        loaded.GetNameUpdateInfo(name, start, end);
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 0u);
        EXPECT_EQ(loaded.GetVisibleItemCount(), 3);
        EXPECT_EQ(loaded.GetListType(), CListBoxElement::eListTypeMultiRow);
        EXPECT_EQ(Captions(loaded), QStringList({"Paris"}));
    }

    // From 1.2 on the keys are read: without them the load fails.
    CTestArchive archive;
    // One absent key is enough to make the load fail: the reader expects the full set for this
    // version and does not fall back to a default. A key added to the format later therefore needs
    // a version check of its own, or existing documents stop loading.
    archive.SetFileVersion("1.2");
    archive.Save(&m_drop);
    QStringList lines = archive.Lines();
    RemoveNumberKey(lines, "NameAttribEnd");
    ASSERT_TRUE(archive.SetLines(lines));
    CDropdownList loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), eArchiverLoad);
}
