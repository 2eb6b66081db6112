/*
 * Checks the HTML, the archive layout and the copying of the horizontal line, the vertical line
 * and the box, the form elements that are drawn but hold no input. The fixture sets the document
 * type and the colour factory, and its two helpers run an element through a new CPageElementWriter
 * for absolute positioning or for table layout. Box tests take the style text from BoxStyleText
 * and so check where it goes, not what it says. Archive tests write several elements into one
 * CTestArchive and must read them in the same order.
 */
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "HTMLFont.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "SimpleBorderStyle.h"
#include "StyleWriters.h"
#include "TestArchive.h"
#include "VisualElements.h"
#include "qtprinters.h"

namespace {

using ModelTest::Skeleton;

// The inline text the box style writes for the frame or for the title.
QString BoxStyleText(CBoxElementStyle* style, bool title)
{
    // The style writes into a collector for inline text, so the result can be pasted into the
    // expected style attribute. Frame and title come from separate calls because they belong to
    // different tags, the fieldset or div and the legend.
    CInlineStyleCodeGen writer;
    if (title)
        style->GenerateTitleStyle(&writer);
    else
        style->GenerateCode(&writer);
    return writer.GetCode();
}

class VisualElementsTest : public ::testing::Test
{
protected:
    // The document type is set through a static call and not on an element, so it is set before
    // each test. The assertion ends the test at once if the setting cannot be stored.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL)); }

    static QString DivHtml(CFormElement& element, int sectionOffset = 0)
    {
        // A new writer for each call keeps the HTML of one element from running into the next. The
        // section offset is subtracted from the top position, and an error in the writer fails the
        // test while the HTML is still returned.
        CPageElementWriter writer("order");
        writer.SetSectionOffset(sectionOffset);
        element.GenerateDivBasedCode(&writer);
        EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
        return writer.GetHtml();
    }
    static QString TableHtml(CFormElement& element)
    {
        CPageElementWriter writer("order");
        element.GenerateCode(&writer);
        EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
        return writer.GetHtml();
    }

    // As a member it is built before the test body creates elements and is destroyed after they
    // are gone, so their styles have the colour factory for their whole life.
    const CColorFactoryScope m_colors;
};

TEST_F(VisualElementsTest, KindFacts)
{
    CHorizLine horiz;
    CVertLine vert;
    CBoxElement box;
    EXPECT_EQ(horiz.GetElementType(), eHorizLine);
    EXPECT_EQ(vert.GetElementType(), eVertLine);
    EXPECT_EQ(box.GetElementType(), eBoxElement);
    EXPECT_EQ(horiz.GetElementNamePrefix(), "horiz_line");
    EXPECT_EQ(vert.GetElementNamePrefix(), "vert_line");
    EXPECT_EQ(box.GetElementNamePrefix(), "box_element");
    EXPECT_EQ(CHorizLine::GetObjectName(), "CHorizLine");
    EXPECT_EQ(CVertLine::GetObjectName(), "CVertLine");
    EXPECT_EQ(CBoxElement::GetObjectName(), "CBoxElement");
    // The loop goes through base class pointers, so the three kinds answer by their own overrides.
    // A caption can be set without an error but is not kept.
    for (CVisualElement* element : std::initializer_list<CVisualElement*>{&horiz, &vert, &box}) {
        EXPECT_EQ(element->IsCloneable(), 1);
        EXPECT_EQ(element->IsField(), 0);
        element->SetCaption("ignored");
        EXPECT_EQ(element->GetCaption(), "");
    }
    // A new line is black and 2 pixels wide.
    EXPECT_EQ(horiz.GetStyle()->GetWidth(), 2);
    EXPECT_EQ(horiz.GetStyle()->GetColor()->GetCSSColor(), "#000000");
    // An empty title and an empty drawn frame are the starting state of a box. Together they
    // decide its HTML: a title makes it a fieldset, and without a title a drawn frame replaces the
    // element's rectangle.
    EXPECT_TRUE(box.GetTitle().isEmpty());
    EXPECT_TRUE(box.GetOuterRect().IsNullRect());
}

// The line runs through the middle of its rectangle: the near edge moves to
// the middle (whole-number division), the far edge stays.
TEST_F(VisualElementsTest, LinesArePlacedAtTheMiddleOfTheirRectangle)
{
    struct SCase
    {
        int near, far;
        int placed, size;
    };
    // For 100 and 111 the middle is 211 / 2 = 105 and 111 - 105 = 6 pixels remain. For 7 and 20 it
    // is 27 / 2 = 13 with 7 remaining. A gap of 1 keeps the near edge, and a gap of 0 gives size
    // 0.
    const SCase cases[] = {{100, 111, 105, 6}, {100, 101, 100, 1}, {100, 100, 100, 0}, {7, 20, 13, 7}};
    for (const SCase& c : cases) {
        CHorizLine horiz;
        horiz.SetName("hr");
        // The arguments run left, top, right, bottom, so 10 and 210 give the width 200. The
        // horizontal line moves along the vertical axis, and its left edge stays.
        horiz.SetElementRect(10, c.near, 210, c.far);
        EXPECT_EQ(
            DivHtml(horiz),
            QString(R"(<div id='hr' style='position:absolute;left:10px;top:%1px;width:200px;height:%2px;)"
                    "border:none;border-top:2px solid #000000;pointer-events:none'></div>\r\n")
                .arg(c.placed)
                .arg(c.size));

        CVertLine vert;
        vert.SetName("vr");
        // The same numbers now serve as left and right edges, so the left position moves and the
        // height is the full 330 - 30 = 300.
        vert.SetElementRect(c.near, 30, c.far, 330);
        EXPECT_EQ(
            DivHtml(vert),
            QString(R"(<div id='vr' style='position:absolute;left:%1px;top:30px;width:%2px;height:300px;)"
                    "border:none;border-left:2px solid #000000;pointer-events:none'></div>\r\n")
                .arg(c.placed)
                .arg(c.size));
    }
}

TEST_F(VisualElementsTest, LineTakesTheSectionOffsetAndItsStyle)
{
    CHorizLine horiz;
    horiz.SetName("hr");
    // The middle of 500 and 504 is 502. Less the section offset of 400 that gives top 102, and 504
    // - 502 leaves the height 2. The line's own width of 5 goes into the border and does not
    // change that height.
    horiz.SetElementRect(0, 500, 100, 504);
    horiz.GetStyle()->SetWidth(5);
    horiz.GetStyle()->GetColor()->SetRGB(0x12, 0x34, 0x56);
    EXPECT_EQ(DivHtml(horiz, 400), "<div id='hr' "
                                   "style='position:absolute;left:0px;top:102px;width:100px;height:2px;"
                                   "border:none;border-top:5px solid #123456;pointer-events:none'></div>\r\n");
}

// A line that is not drawn switches every border off, twice.
TEST_F(VisualElementsTest, InvisibleLineWritesBorderNoneTwice)
{
    // Two causes lead to the same output: a width of 0 and a transparent colour. Both elements get
    // the name "vr", although one is horizontal, so that one expected text fits both.
    CVertLine zeroWidth;
    zeroWidth.SetName("vr");
    zeroWidth.GetStyle()->SetWidth(0);
    CHorizLine transparent;
    transparent.SetName("vr");
    transparent.GetStyle()->GetColor()->SetTransparent();
    for (CFormElement* line : std::initializer_list<CFormElement*>{&zeroWidth, &transparent}) {
        EXPECT_EQ(DivHtml(*line), "<div id='vr' "
                                  "style='position:absolute;left:0px;top:0px;width:0px;height:0px;border:"
                                  "none;border:none;pointer-events:none'></div>\r\n");
    }
}

TEST_F(VisualElementsTest, TitledBoxWritesFieldsetWithLegend)
{
    CBoxElement box;
    box.SetName("contact");
    // The angle brackets must reach the page as entities; unescaped, the browser would take the
    // word between them for a tag.
    box.SetTitle("Contact <details>");
    box.SetElementRect(20, 140, 320, 340);
    // The drawn frame does not count for a titled box.
    box.SetRects(1, 2, 3, 4, 5, 6, 7, 8);
    const QString frame = BoxStyleText(box.GetStyle(), false);
    const QString title = BoxStyleText(box.GetStyle(), true);
    // With empty style texts the comparison below could pass without showing that the styles are
    // written at all.
    ASSERT_FALSE(frame.isEmpty());
    ASSERT_FALSE(title.isEmpty());
    // The numbers come from the element rectangle: top 140 - 100 = 40, width 320 - 20 = 300 and
    // height 340 - 140 = 200. The legend takes its id from the box name with "_title" added.
    EXPECT_EQ(
        DivHtml(box, 100),
        R"(<fieldset id='contact' style='position:absolute;left:20px;top:40px;width:300px;height:200px;)" +
            frame + ";pointer-events:none'>\r\n   <legend id='contact_title' style='" + title +
            "'>Contact &lt;details&gt;</legend>\r\n</fieldset>\r\n");
}

TEST_F(VisualElementsTest, UntitledBoxWritesADivAtTheDrawnFrame)
{
    CBoxElement box;
    box.SetName("area");
    box.SetElementRect(20, 140, 320, 340);
    // The stacking order has to be set for a z-index to show up; elements in the other tests leave
    // it alone and expect none.
    box.GetElementRectPtr()->SetZorder(2);
    const QString frame = BoxStyleText(box.GetStyle(), false);
    EXPECT_EQ(DivHtml(box), R"(<div id='area' style='position:absolute;left:20px;top:140px;width:300px;)"
                            R"(height:200px;z-index:2;)" +
                                frame + ";pointer-events:none'></div>\r\n");

    // The editor's frame wins, with the element's stacking order.
    box.SetRects(25, 150, 315, 330, 0, 0, 0, 0);
    EXPECT_EQ(DivHtml(box, 100), R"(<div id='area' style='position:absolute;left:25px;top:50px;width:290px;)"
                                 R"(height:180px;z-index:2;)" +
                                     frame + ";pointer-events:none'></div>\r\n");
}

TEST_F(VisualElementsTest, TableLayout)
{
    CHorizLine horiz;
    horiz.SetName("hr");
    horiz.SetElementRect(10, 100, 210, 111);
    // In a table the line gets a row of its own across both columns. Position and size are left
    // out because the table places it, and so is pointer-events.
    EXPECT_EQ(TableHtml(horiz),
              "<tr >\r\n"
              "   <td colspan='2'>\r\n"
              "      <div id='hr' style='border:none;border-top:2px solid #000000'></div>\r\n"
              "   </td>\r\n"
              "</tr>\r\n");

    CVertLine vert;
    vert.SetName("vr");
    vert.SetElementRect(10, 100, 20, 300);
    // A vertical line has no place in a run of table rows and writes nothing, just like a box
    // without a title.
    EXPECT_EQ(TableHtml(vert), "");

    CBoxElement box;
    box.SetName("area");
    box.SetElementRect(20, 140, 320, 340);
    EXPECT_EQ(TableHtml(box), "");
    // The title alone turns the same box from no output into a row with a fieldset.
    box.SetTitle("Contact");
    EXPECT_EQ(TableHtml(box), "<tr >\r\n   <td colspan='2'>\r\n      <fieldset id='area' style='" +
                                  BoxStyleText(box.GetStyle(), false) +
                                  "'>\r\n         <legend id='area_title' style='" +
                                  BoxStyleText(box.GetStyle(), true) +
                                  "'>Contact</legend>\r\n      </fieldset>\r\n   </td>\r\n</tr>\r\n");
}

// Each class closes its object before its base writes the next: an element is
// a run of sibling objects.
TEST_F(VisualElementsTest, ElementsAreRunsOfSiblingObjects)
{
    CHorizLine horiz;
    CBoxElement box;
    CTestArchive file;
    // The callback writes both elements into one archive, so the check also shows where the first
    // ends and the second begins.
    file.Write([&](CAbstractArchiver* ar) {
        horiz.Save(ar);
        box.Save(ar);
    });
    QStringList tops;
    int depth = 0;
    for (const QString& line : file.BodyLines()) {
        // The depth rises on each opening line, also when the comparison with 0 fails, because the
        // increment is evaluated either way. Just the lines that open at depth 0 are collected. A
        // nested opening line then falls through to the second test, which it does not meet.
        if (line.endsWith('{') && depth++ == 0)
            tops << line;
        else if (line == "}")
            --depth;
    }
    EXPECT_EQ(tops, QStringList({"CHorizLine.1{", "CLineElement.1{", "CVisualElement.1{", "FormElement.1{",
                                 "CBoxElement.1{", "CVisualElement.1{", "FormElement.1{"}));
    const QString skeleton = Skeleton(file.BodyLines()).join(',');
    // The object of the horizontal line is empty and closes at once. The border style is stored
    // one class further down, in CLineElement.
    EXPECT_TRUE(skeleton.startsWith("CHorizLine.1{,},CLineElement.1{,CSimpleBorderStyle.1{,"))
        << skeleton.toStdString();
    EXPECT_TRUE(skeleton.contains("},},CVisualElement.1{,Name,CElementRect.1{,")) << skeleton.toStdString();
    EXPECT_TRUE(skeleton.contains("CBoxElement.1{,CBoxElementStyle.1{,")) << skeleton.toStdString();
    // The title follows the complete box style and is the last entry of the box's own object.
    // Loading reads in sequence, so moving it would break stored files.
    EXPECT_TRUE(skeleton.contains(",UseGlobal,},Title,},CVisualElement.1{,Name,")) << skeleton.toStdString();
}

TEST_F(VisualElementsTest, EachKindSavesAndLoads)
{
    CHorizLine horiz;
    horiz.SetName("hr");
    horiz.SetElementRect(1, 2, 300, 12);
    // Fields are set away from what a new element holds, such as width 4 instead of 2, so a field
    // that is not loaded makes the comparison fail.
    horiz.GetElementRectPtr()->SetZorder(3);
    horiz.GetStyle()->SetWidth(4);
    horiz.GetStyle()->GetColor()->SetRGB(10, 20, 30);
    horiz.SetPageID(2);
    CVertLine vert;
    vert.SetName("vr");
    vert.SetElementRect(50, 60, 54, 400);
    vert.GetStyle()->GetColor()->SetTransparent();
    vert.SetPageID(3);
    CBoxElement box;
    box.SetName("area");
    // The line break in the title tests that a text spanning lines survives an archive made of
    // lines.
    box.SetTitle("Delivery\naddress");
    box.SetElementRect(20, 140, 320, 340);
    box.GetStyle()->GetBorderStyle()->SetWidth(3);
    box.GetStyle()->GetTitleFont()->SetItalic(true);
    box.SetRects(25, 150, 315, 330, 30, 140, 100, 160);
    box.SetPageID(4);

    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        horiz.Save(ar);
        vert.Save(ar);
        box.Save(ar);
    });
    // The archive is read in the order of writing. A load that took too much or too little would
    // leave the next element at the wrong object, which the expected error 0 rules out.
    CHorizLine horizLoaded;
    CVertLine vertLoaded;
    CBoxElement boxLoaded;
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) {
        horizLoaded.Load(ar);
        vertLoaded.Load(ar);
        boxLoaded.Load(ar);
    }),
              0);
    EXPECT_TRUE(horizLoaded.Compare(&horiz));
    EXPECT_TRUE(vertLoaded.Compare(&vert));
    EXPECT_TRUE(boxLoaded.Compare(&box));
    // The page numbers are checked on their own, so the test holds whether or not Compare looks at
    // them.
    EXPECT_EQ(horizLoaded.GetPageID(), 2u);
    EXPECT_EQ(vertLoaded.GetPageID(), 3u);
    EXPECT_EQ(boxLoaded.GetPageID(), 4u);
    EXPECT_EQ(boxLoaded.GetTitle(), "Delivery\naddress");
    // The drawn rectangles live in memory only.
    EXPECT_TRUE(boxLoaded.GetOuterRect().IsNullRect());
    EXPECT_TRUE(boxLoaded.GetTitleRect().IsNullRect());
}

TEST_F(VisualElementsTest, LoadingTheWrongKindFails)
{
    CHorizLine horiz;
    CTestArchive file;
    file.Save(&horiz);
    CVertLine vert;
    // The first object in the archive is named CHorizLine, so a vertical line fails at its very
    // first step, before it reads a field.
    EXPECT_EQ(file.ReadError([&](CAbstractArchiver* ar) { vert.Load(ar); }), eArchiverStartLoadingObject);
}

TEST_F(VisualElementsTest, LineCopyToAndCompare)
{
    CHorizLine source;
    source.SetName("hr");
    source.SetElementRect(1, 2, 3, 4);
    source.GetStyle()->SetWidth(6);
    source.GetStyle()->GetColor()->SetRGB(1, 2, 3);
    CHorizLine copy;
    // The new line must differ at first; otherwise the equality after CopyTo would say nothing.
    EXPECT_FALSE(copy.Compare(&source));
    EXPECT_EQ(source.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&source));

    // Each entry makes one small change: the case of the name, one edge, the stacking order, the
    // width or one step of blue. Compare has to notice each of them by itself.
    const std::function<void(CHorizLine&)> changes[] = {
        [](CHorizLine& l) { l.SetName("HR"); },
        [](CHorizLine& l) { l.SetElementRect(1, 2, 3, 5); },
        [](CHorizLine& l) { l.GetElementRectPtr()->SetZorder(1); },
        [](CHorizLine& l) { l.GetStyle()->SetWidth(7); },
        [](CHorizLine& l) { l.GetStyle()->GetColor()->SetRGB(1, 2, 4); },
    };
    for (const auto& change : changes) {
        CHorizLine other;
        source.CopyTo(&other);
        change(other);
        EXPECT_FALSE(other.Compare(&source));
    }
    CBoxElement box;
    // CopyTo reports 1 when it has copied and 0 when the target is another kind of element, and
    // Compare treats another kind as unequal instead of failing.
    EXPECT_EQ(source.CopyTo(&box), 0);
    EXPECT_FALSE(source.Compare(&box));
}

TEST_F(VisualElementsTest, BoxCopyToLeavesTheDrawnRectangles)
{
    CBoxElement source;
    source.SetName("area");
    source.SetTitle("Contact");
    source.SetElementRect(1, 2, 300, 400);
    // Bold is switched off here so that switching it on in the list of changes below makes a real
    // difference.
    source.GetStyle()->GetTitleFont()->SetBold(false);
    source.SetRects(5, 6, 7, 8, 9, 10, 11, 12);
    CBoxElement copy;
    EXPECT_FALSE(copy.Compare(&source));
    EXPECT_EQ(source.CopyTo(&copy), 1);
    // The source has drawn rectangles and the copy has none, yet they are equal: Compare, like
    // CopyTo, leaves out what exists just while the form is edited.
    EXPECT_TRUE(copy.Compare(&source));
    EXPECT_TRUE(copy.GetOuterRect().IsNullRect());
    EXPECT_TRUE(copy.GetTitleRect().IsNullRect());

    const std::function<void(CBoxElement&)> changes[] = {
        [](CBoxElement& b) { b.SetTitle("contact"); },
        [](CBoxElement& b) { b.SetName("Area"); },
        [](CBoxElement& b) { b.SetElementRect(1, 2, 300, 401); },
        [](CBoxElement& b) { b.GetStyle()->GetTitleFont()->SetBold(true); },
        [](CBoxElement& b) { b.GetStyle()->GetBorderStyle()->SetWidth(9); },
    };
    for (const auto& change : changes) {
        CBoxElement other;
        source.CopyTo(&other);
        change(other);
        EXPECT_FALSE(other.Compare(&source));
    }
}

} // namespace
