/*
 * Checks the page number, page title and progress box elements: their fixed properties, the markup
 * and script they generate, their stored form and, for the box, copying. Generating tests hand an
 * element to a CPageElementWriter and compare the text collected there. Storing tests save into a
 * CTestArchive, look at its lines and load them into a second object. The fixture sets the
 * document type and provides a named and placed progress box, which the tests alter as they need.
 */
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "ImageButtonStyles.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "PageElements.h"
#include "SimpleBorderStyle.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveObject;
using ModelTest::Skeleton;

// The objects that lie directly inside the first object of the body.
QStringList ChildObjects(const QStringList& body)
{
    // The depth counts open objects, and a name is taken only at depth 1, which leaves out the
    // outermost object and deeper ones. For the lines "A{", "B{", "C{", "}", "}", "}" the result
    // is just "B{". The lines must not contain stored text that ends in a brace, since it would be
    // counted as an object.
    QStringList children;
    int depth = 0;
    for (const QString& line : body) {
        if (line.endsWith('{')) {
            if (depth == 1)
                children << line;
            ++depth;
        } else if (line == "}") {
            --depth;
        }
    }
    return children;
}

class PageElementsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no markup is compared
        // under another document type.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        m_box.SetName("progress");
        // Left, top, right and bottom: the expected markup shows 210 - 10 as a width of 200px and
        // 150 - 120 as a height of 30px.
        m_box.SetElementRect(10, 120, 210, 150);
    }

    // Keep the scopes above the box: members are constructed in this order and destroyed in
    // reverse, so both scopes exist for the box's whole life.
    const ModelTest::CScriptFolderScope m_scripts;
    const CColorFactoryScope m_colors;
    CPageProgressBox m_box;
};

// --- page number ---

TEST_F(PageElementsTest, PageNumberIsABorderlessBoxWithPlaceholders)
{
    CFormPageNumber number;
    QString text;
    number.GetText(text);
    EXPECT_EQ(text, "Page %bvn_current_page% of %bvn_page_count%");
    EXPECT_EQ(number.GetBorder(), 0);
    EXPECT_EQ(number.GetElementType(), eFormPageNumber);
    EXPECT_EQ(number.GetElementNamePrefix(), "formpage");
    EXPECT_EQ(CFormPageNumber::GetElementName(), "FormPageNumber");
    EXPECT_TRUE(number.UseGlobalStyleClass());
    EXPECT_EQ(number.GetGlobalStyleClass(), "page_number");
}

// The look comes from the class "page_number": no border and no inline text
// style; the placeholders reach the page unchanged.
TEST_F(PageElementsTest, PageNumberWritesTheClassInsteadOfAnInlineStyle)
{
    CFormPageNumber number;
    number.SetName("formpage1");
    number.SetElementRect(10, 20, 210, 40);
    CPageElementWriter writer("order");
    number.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    // The container carries the position and the size, 210 - 10 by 40 - 20. The inner div lies at
    // 0,0 inside it and keeps only its alignment inline.
    EXPECT_EQ(writer.GetHtml(), "<div id='formpage1_container' "
                                "style='position:absolute;left:10px;top:20px;width:200px;height:20px'>\r\n"
                                "   <div id='formpage1' class='page_number' "
                                "style='position:absolute;left:0px;top:0px;text-align:left'>Page "
                                "%bvn_current_page% of %bvn_page_count%</div>\r\n"
                                "</div>\r\n");
}

TEST_F(PageElementsTest, PageNumberStoresOnlyItsTextBlock)
{
    CFormPageNumber saved;
    saved.SetName("formpage1");
    saved.SetText("Seite %bvn_current_page%");
    // Border and scrollbar are changed only to show that they are not stored: the loaded element
    // has to come back with border 0 and no scrollbar, while its text, name and page survive.
    saved.SetBorder(3); // changed in the editor
    saved.EnableScrollbar(true);
    saved.SetPageID(2);
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.first(), "FormPageNumber.1{");
    EXPECT_EQ(ChildObjects(body), QStringList({"textblock.2{"}));
    EXPECT_FALSE(Skeleton(body).contains("BorderWidth"));

    CFormPageNumber loaded;
    file.Load(&loaded);
    QString text;
    loaded.GetText(text);
    EXPECT_EQ(text, "Seite %bvn_current_page%");
    EXPECT_EQ(loaded.GetName(), "formpage1");
    EXPECT_EQ(loaded.GetPageID(), 2u);
    EXPECT_EQ(loaded.GetBorder(), 0);
    EXPECT_FALSE(loaded.IsShowScrollbar());
}

// --- page title ---

TEST_F(PageElementsTest, PageTitleIsAHeadingOfItsOwnClass)
{
    CFormPageTitle title;
    QString text;
    title.GetText(text);
    EXPECT_EQ(text, "%bvn_form_page_title%");
    EXPECT_EQ(title.GetHorizAlign(), CTextBlock::eHAlignLeft);
    EXPECT_EQ(title.GetElementType(), eFormPageTitle);
    EXPECT_EQ(title.GetElementNamePrefix(), "PageTitle");
    EXPECT_EQ(CFormPageTitle::GetElementName(), "PageTitle");

    title.SetName("PageTitle1");
    title.SetElementRect(0, 0, 300, 30);
    CPageElementWriter writer("order");
    title.GenerateDivBasedCode(&writer);
    const QString html = writer.GetHtml();
    // Container and heading both carry the class. Only the beginning and the end of the markup are
    // compared, so the inline positions are not pinned here.
    EXPECT_TRUE(html.startsWith(R"(<div id='PageTitle1_container' class='page_heading' style=')"))
        << html.toStdString();
    EXPECT_TRUE(html.contains(R"(<h2 id='PageTitle1' class='page_heading' style=')")) << html.toStdString();
    EXPECT_TRUE(html.endsWith(">%bvn_form_page_title%</h2>\r\n</div>\r\n")) << html.toStdString();
    EXPECT_FALSE(html.contains("form_subheading")) << html.toStdString();
}

TEST_F(PageElementsTest, PageTitleStoresOnlyItsTextBlock)
{
    CFormPageTitle saved;
    saved.SetName("PageTitle1");
    saved.SetText("Step %bvn_form_page_title%");
    saved.SetElementRect(1, 2, 3, 4);
    saved.SetPageID(5);
    CTestArchive file;
    file.Save(&saved);
    const QStringList body = file.BodyLines();
    EXPECT_EQ(body.first(), "PageTitle.1{");
    EXPECT_EQ(ChildObjects(body), QStringList({"textblock.2{"}));

    CFormPageTitle loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&saved));
    // Checked apart from Compare, so that the test doesn't depend on whether Compare looks at the
    // page.
    EXPECT_EQ(loaded.GetPageID(), 5u);
}

// --- progress box ---

TEST_F(PageElementsTest, ProgressBoxKindFacts)
{
    CPageProgressBox box;
    // The first of the three closing percent signs ends the placeholder; the other two belong to
    // the text and reach the markup unchanged.
    EXPECT_EQ(box.GetCaption(), "Progress: %bvn_page_progress_perc%%%");
    EXPECT_TRUE(box.GetTextRect().IsNullRect());
    EXPECT_EQ(box.GetElementType(), ePageProgressBox);
    EXPECT_EQ(box.GetElementNamePrefix(), "PageProgress");
    EXPECT_EQ(CPageProgressBox::GetObjectName(), "CPageProgressBox");
    EXPECT_EQ(CPageProgressBox::_getClassName(), "CPageProgressBox");
    EXPECT_EQ(box.IsCloneable(), 1);
    EXPECT_EQ(box.IsField(), 0);
    // Uses the fixture's box because the id is built from the element's name, which the box above
    // was not given.
    EXPECT_EQ(m_box.GetInnerDivID(), "progress_inner_box");
}

TEST_F(PageElementsTest, ProgressBoxPositionedLayoutAndLoadScript)
{
    CPageElementWriter writer("order");
    // The offset is subtracted from the top edge alone: 120 becomes 20px, while left and height
    // stay as they are.
    writer.SetSectionOffset(100);
    m_box.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    // Without a text rectangle the text has no position of its own.
    EXPECT_EQ(
        writer.GetHtml(),
        "<div id='progress_container' style='position:absolute;left:10px;top:20px;width:200px;height:30px' "
        "class='progress_box_container'>\r\n"
        "   <div id='progress_inner_box' style='height:26px' class='progress_box'></div>\r\n"
        "   <div id='progress_textbox'>Progress: %bvn_page_progress_perc%%%</div>\r\n"
        "</div>\r\n");
    // The bar's width is set in the browser, after the page has loaded. In a container 200 pixels
    // wide w is 196, so a progress of 50 gives a bar of 98 pixels.
    EXPECT_EQ(writer.GetScript(), "$(window).load(function()\n{\n var w = $('form#order #progress_container')"
                                  ".width() - 2 *2;\n $('form#order #progress_inner_box').width(( w * "
                                  "%bvn_page_progress_perc%)/100);\n}\n);\r\n");
    // The script calls jQuery, so generating the box has to request the library too.
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js"}));
}

TEST_F(PageElementsTest, ProgressTextIsPlacedByItsRectangleWithoutOffset)
{
    // The rectangle is relative to the box, so the section offset of 100 must not touch it and top
    // stays 5px. Only its left and top edges reach the markup.
    m_box.SetTextRect(40, 5, 160, 25);
    m_box.SetCaption("50 < 100");
    CPageElementWriter writer("order");
    writer.SetSectionOffset(100);
    m_box.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetHtml().contains(
        R"(<div id='progress_textbox' style='position:absolute;left:40px;top:5px'>50 &lt; 100</div>)"))
        << writer.GetHtml().toStdString();
}

// The selectors are script strings: a form name that would end one is escaped.
TEST_F(PageElementsTest, ProgressScriptEscapesTheSelectors)
{
    // The apostrophe would close the single-quoted selector; with the backslash before it the
    // script string goes on to its real end.
    CPageElementWriter writer("it's");
    m_box.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetScript().contains(R"($('form#it\'s #progress_container'))"))
        << writer.GetScript().toStdString();
    EXPECT_TRUE(writer.GetScript().contains(R"($('form#it\'s #progress_inner_box'))"))
        << writer.GetScript().toStdString();
}

// The box looks as the form's progress-box style says: the padding shapes
// both the bar and the script.
TEST_F(PageElementsTest, ProgressBoxFollowsTheFormStyle)
{
    CFormStyle2 set;
    auto* formBox = dynamic_cast<CProgressBoxStyle*>(set.GetElementStyle(CFormStyle2::eProgressBoxStyle));
    ASSERT_NE(formBox, nullptr);
    // The style has no padding setter: give it one through its stored form.
    CTestArchive styleFile;
    // Saving, editing one line and loading into the same object changes the style in place, so the
    // set goes on holding it. EditLine looks for "padding:2", which ties this step to the default
    // padding.
    styleFile.Save(formBox);
    ASSERT_TRUE(styleFile.EditLine("padding:2", "padding:5"));
    styleFile.Load(formBox);
    ASSERT_EQ(formBox->GetPadding(), 5);
    formBox->GetOuterBorderStyle()->SetWidth(4);

    // The set is prepared before this call, because this is where the box takes up the set's
    // progress-box style.
    m_box.InitVisualStyle(nullptr, &set, false);
    EXPECT_EQ(m_box.GetStyle()->GetContainer(), &set);
    EXPECT_EQ(m_box.GetStyle()->GetPadding(), 5);
    EXPECT_EQ(m_box.GetStyle()->GetOuterBorderStyle()->GetWidth(), 4);

    CPageElementWriter writer("order");
    m_box.GenerateDivBasedCode(&writer);
    // 30 - 2 * 5 = 20. The outer border of 4 doesn't enter into the height.
    EXPECT_TRUE(writer.GetHtml().contains(R"(<div id='progress_inner_box' style='height:20px')"))
        << writer.GetHtml().toStdString();
    EXPECT_TRUE(writer.GetScript().contains(".width() - 5 *2;")) << writer.GetScript().toStdString();
}

// The table layout shows the same box in a row of its own, at its size, with
// the text placed inside it.
TEST_F(PageElementsTest, ProgressBoxTableLayout)
{
    m_box.SetTextRect(40, 5, 160, 25);
    CPageElementWriter writer("order");
    m_box.GenerateCode(&writer);
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    // No left or top here, since the table row decides where the box lies. The container still
    // needs position:relative: it makes the box the reference for the absolutely placed text,
    // which would otherwise be placed against some outer element.
    EXPECT_EQ(writer.GetHtml(),
              "<tr >\r\n"
              "   <td colspan='2'>\r\n"
              "      <div id='progress_container' style='position:relative;width:200px;height:30px' "
              "class='progress_box_container'>\r\n"
              "         <div id='progress_inner_box' style='height:26px' class='progress_box'></div>\r\n"
              "         <div id='progress_textbox' style='position:absolute;left:40px;top:5px'>Progress: "
              "%bvn_page_progress_perc%%%</div>\r\n"
              "      </div>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");
    CPageElementWriter positioned("order");
    m_box.GenerateDivBasedCode(&positioned);
    // The script finds its elements by id, and the ids are the same in both layouts, so the two
    // scripts must be identical.
    EXPECT_EQ(writer.GetScript(), positioned.GetScript());
    EXPECT_EQ(writer.GetIncludes(), QStringList({"js/jquery/jquery-1.7.2.min.js"}));
}

TEST_F(PageElementsTest, ProgressBoxSavesAndLoads)
{
    m_box.SetCaption("Done: %bvn_page_progress_perc%");
    m_box.SetTextRect(1, 2, 30, 40);
    // Compare takes the stacking order into account, so a value lost in saving would make the
    // comparison below fail.
    m_box.GetElementRectPtr()->SetZorder(6);
    m_box.SetPageID(3);
    CTestArchive file;
    file.Save(&m_box);
    // The two rectangles are the element's own and, after it, the text's. They have the same class
    // name, so only their order tells them apart.
    EXPECT_EQ(ChildObjects(file.BodyLines()),
              QStringList({"CElementRect.1{", "CElementRect.1{", "FormElement.1{"}));
    EXPECT_EQ(file.BodyLines().first(), "CPageProgressBox.3{");

    CPageProgressBox loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_box));
    EXPECT_TRUE(loaded.GetTextRect().Compare(m_box.GetTextRect()));
    EXPECT_EQ(loaded.GetPageID(), 3u);
}

// Older boxes: version 1 had no text and no text rectangle, version 2 no page.
TEST_F(PageElementsTest, ProgressBoxOlderVersionsKeepTheDefaults)
{
    m_box.SetCaption("Done: %bvn_page_progress_perc%");
    m_box.SetTextRect(1, 2, 30, 40);
    m_box.SetPageID(3);
    CTestArchive file;
    file.Save(&m_box);
    const QStringList current = file.BodyLines();

    // The older layouts are cut from a current file, version 1 from the version 2 lines, so each
    // step takes away just what that version lacked and lowers the number.
    QStringList two = current;
    SetObjectVersion(two, "CPageProgressBox", 2);
    // The removal has to be asserted: if nothing were found, the current layout would be loaded
    // under an old number.
    ASSERT_GE(RemoveObject(two, "FormElement"), 0);
    ASSERT_TRUE(file.SetBodyLines(two));
    CPageProgressBox loadedTwo;
    // ReadError makes the outcome visible, as an old layout has to load without any error and not
    // merely leave plausible values.
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) { loadedTwo.Load(ar); }), 0);
    EXPECT_EQ(loadedTwo.GetCaption(), "Done: %bvn_page_progress_perc%");
    EXPECT_TRUE(loadedTwo.GetTextRect().Compare(m_box.GetTextRect()));
    EXPECT_EQ(loadedTwo.GetPageID(), 0u);

    QStringList one = two;
    ASSERT_GE(ModelTest::RemoveTextKey(one, "text"), 0);
    // The second rectangle is the text's.
    const qsizetype first = ModelTest::FindObject(one, "CElementRect");
    // Searching from first + 1 skips the element's own rectangle. Both positions are looked up
    // after the text key has been removed, because that removal can shift the lines.
    const qsizetype second = ModelTest::FindObject(one, "CElementRect", first + 1);
    ASSERT_GT(second, first);
    one.remove(second, ModelTest::ObjectEnd(one, second) - second + 1);
    SetObjectVersion(one, "CPageProgressBox", 1);
    ASSERT_TRUE(file.SetBodyLines(one));
    CPageProgressBox loadedOne;
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) { loadedOne.Load(ar); }), 0);
    EXPECT_EQ(loadedOne.GetName(), "progress");
    EXPECT_TRUE(loadedOne.GetElementRect().Compare(m_box.GetElementRect()));
    // Caption and text rectangle were not in the file, so the values from construction must
    // remain.
    EXPECT_EQ(loadedOne.GetCaption(), "Progress: %bvn_page_progress_perc%%%");
    EXPECT_TRUE(loadedOne.GetTextRect().IsNullRect());
}

// A copy's text keeps its place in the box.
TEST_F(PageElementsTest, ProgressBoxCopyToTakesTheTextRectangle)
{
    m_box.SetCaption("Step");
    m_box.SetTextRect(40, 5, 160, 25);
    CFormStyle2 set;
    m_box.InitVisualStyle(nullptr, &set, false);
    m_box.GetStyle()->GetOuterBorderStyle()->SetWidth(7);

    CPageProgressBox copy;
    // The two have to differ first, or the equality after CopyTo would prove nothing.
    EXPECT_FALSE(copy.Compare(&m_box));
    EXPECT_EQ(m_box.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&m_box));
    EXPECT_TRUE(copy.GetTextRect().Compare(m_box.GetTextRect()));
    EXPECT_EQ(copy.GetStyle()->GetOuterBorderStyle()->GetWidth(), 7);
    CPageElementWriter original("order"), copied("order");
    m_box.GenerateDivBasedCode(&original);
    copy.GenerateDivBasedCode(&copied);
    // Identical markup also covers what Compare may not look at, such as the place of the text.
    EXPECT_EQ(copied.GetHtml(), original.GetHtml());

    // Each entry makes the smallest change to one property: a letter's case in the name and in the
    // caption, one pixel at the bottom edge, and the stacking order. Compare has to notice every
    // one of them.
    const std::function<void(CPageProgressBox&)> changes[] = {
        [](CPageProgressBox& b) { b.SetName("Progress"); },
        [](CPageProgressBox& b) { b.SetCaption("step"); },
        [](CPageProgressBox& b) { b.SetElementRect(10, 120, 210, 151); },
        [](CPageProgressBox& b) { b.GetElementRectPtr()->SetZorder(1); },
    };
    for (const auto& change : changes) {
        CPageProgressBox other;
        // Every change starts from a fresh equal copy, so nothing else can explain the difference.
        m_box.CopyTo(&other);
        change(other);
        EXPECT_FALSE(other.Compare(&m_box));
    }
    // The name matches the box's, so only the different kind of element can be the reason for the
    // refusal.
    CNamedTestElement stranger("progress");
    EXPECT_EQ(m_box.CopyTo(&stranger), 0);
    EXPECT_FALSE(m_box.Compare(&stranger));
}

} // namespace
