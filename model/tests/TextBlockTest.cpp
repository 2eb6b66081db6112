/*
 * Checks the text block, a form element that shows the author's text in either layout. The table
 * layout puts the text in one cell as markup, while the positioned layout writes an outer
 * container and an inner block and escapes the text. Writer tests compare recorded calls or
 * finished HTML. FillBlock supplies a block without default values, so that the save, version and
 * copy tests notice a member that gets lost. Document type and colour factory must be in place
 * before a block is used, which the fixture sees to.
 */
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "ColorObjects.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "RecordingElementWriter.h"
#include "SubHeading.h"
#include "TestArchive.h"
#include "TextBlock.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveObject;

class TextBlockTest : public ::testing::Test
{
protected:
    // Stored anew for each test, because the setting is shared and outlives a single test.
    void SetUp() override { ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_XHTML1_TRANSITIONAL)); }

    // Colours first: the text block's style makes them.
    const CColorFactoryScope m_colors;
};

// A text block with every member away from its default.
void FillBlock(CTextBlock& block)
{
    block.SetName("intro");
    block.SetText("Fill in <b>all</b> fields");
    block.SetHorizAlign(CTextBlock::eHAlignRight);
    block.SetVerticalAlign(CTextBlock::eVAlignTop);
    block.SetElementRect(10, 20, 210, 70);
    // SetElementRect takes no z-order, so it is set through the pointer to the block's own
    // rectangle.
    block.GetElementRectPtr()->SetZorder(4);
    block.SetTextBoundingRect(2, 3, 150, 40);
    // The style belongs to the block and is edited in place; nothing has to be handed back.
    CTextStyle* style = block.GetTextStyle();
    style->GetFontRef()->SetBold(true);
    style->GetFontRef()->SetIsInherit(false);
    style->GetModifiableTextColor()->SetColor(0x00112233);
    style->GetModifiableBgColor()->SetColor(0x00CCDDEE);
}

} // namespace

TEST_F(TextBlockTest, KindFactsAndDefaults)
{
    // A new block has no rectangle set, yet GetElementRectPtr gives a usable pointer once there is
    // one, unlike the sub-heading's, which stays null.
    CTextBlock block;
    EXPECT_EQ(block.GetElementType(), eTextBlock);
    EXPECT_EQ(block.GetElementNamePrefix(), "TextBlock");
    EXPECT_EQ(CTextBlock::GetObjectName(), "textblock");
    EXPECT_EQ(block.IsCloneable(), 1);
    EXPECT_EQ(block.IsField(), 0);
    EXPECT_TRUE(block.GetTypeString().isEmpty());
    EXPECT_FALSE(block.IsTabIndexSupported());
    EXPECT_EQ(block.GetHorizAlign(), CTextBlock::eHAlignCenter);
    EXPECT_EQ(block.GetVerticalAlign(), 3);
    EXPECT_TRUE(block.GetElementRect().IsNullRect());
    block.SetElementRect(1, 2, 3, 4);
    ASSERT_NE(block.GetElementRectPtr(), nullptr);
    EXPECT_TRUE(block.GetElementRectPtr()->Compare(CElementRect(1, 2, 3, 4)));
    EXPECT_EQ(block.GetElementTop(), 2);
    // Starts out filled, so the check below proves that GetText overwrites the string even when
    // the block has no text.
    QString text = "x";
    block.GetText(text);
    EXPECT_TRUE(text.isEmpty());

    CTextStyle* style = block.GetTextStyle();
    EXPECT_EQ(style->GetFontRef()->GetFontName(), "Arial");
    EXPECT_EQ(style->GetFontRef()->GetFontSize(), "9");
    EXPECT_EQ(style->GetFontRef()->GetFontSizeUnits(), "pt");
    // A transparent background and an unknown text colour mean that no colour has been chosen yet.
    EXPECT_TRUE(style->GetModifiableBgColor()->IsTransparent());
    EXPECT_TRUE(style->GetModifiableTextColor()->IsUnknown());

    // The name is the caption; setting a caption changes nothing.
    block.SetName("intro");
    block.SetCaption("other");
    EXPECT_EQ(block.GetName(), "intro");
    EXPECT_EQ(block.GetCaption(), "intro");
    EXPECT_EQ(block.GetContainerID(), "intro_container");
}

TEST_F(TextBlockTest, TableLayoutAddsTheAuthorsMarkupToOneCell)
{
    CTextBlock block;
    block.SetName("intro");
    block.SetText("Fill in <b>all</b> fields");

    CRecordingElementWriter recorder;
    block.GenerateCode(&recorder);
    // Here the text goes through AddText, which keeps the bold tags as markup. The positioned
    // layout calls SetText instead, and the page writer escapes that. Style type 6 becomes the
    // class form_txtblock.
    const QStringList expected = {
        "StartRow()",  "StartColumn(2,0,0)", "SetStyleType(6)", "AddText(Fill in <b>all</b> fields)",
        "EndColumn()", "EndRow()",
    };
    EXPECT_EQ(recorder.GetCalls(), expected);

    CPageElementWriter writer("order");
    block.GenerateCode(&writer);
    EXPECT_EQ(writer.GetHtml(), "<tr >\r\n"
                                "   <td colspan='2' class='form_txtblock'>Fill in <b>all</b> fields</td>\r\n"
                                "</tr>\r\n");
    EXPECT_TRUE(writer.GetErrors().isEmpty());
}

TEST_F(TextBlockTest, PositionedLayoutWritesOuterContainerAndInnerBlockInOrder)
{
    CTextBlock block;
    block.SetName("intro");
    block.SetText("A & B");
    block.SetElementRect(10, 20, 210, 70);
    block.SetTextBoundingRect(2, 3, 150, 40);

    CTextStyle* style = block.GetTextStyle();
    // With the font no longer inherited, its family and size are written to the inner style. A
    // block left at the default, as in the next test, writes neither.
    style->GetFontRef()->SetIsInherit(false);
    style->GetModifiableTextColor()->SetColor(0x00000080);
    style->GetModifiableBgColor()->SetColor(0x00FF0000);

    CRecordingElementWriter recorder;
    block.GenerateDivBasedCode(&recorder);
    // The order matters: id and position come first, then the inline declarations, and
    // AddStyleAttribute only after them, since it puts the collected style on the tag. The
    // background is written to both divs, the font, alignment and text colour to the inner one.
    // The two EndTag calls close the inner div and then the container.
    const QStringList expected = {
        "StartTag(div)",
        "AddAttribute(id,intro_container)",
        "PositionElement(intro_container,(10,20,210,70),0,1,1)",
        "GetInlineStyleGen(intro_container,0)",
        "Inline.AddAttribute(background-color,#0000ff)",
        "AddStyleAttribute()",
        "StartTag(div)",
        "AddAttribute(id,intro)",
        "PositionElement(intro,(2,3,150,40),0,0,0)",
        "GetInlineStyleGen(intro,0)",
        "Inline.AddAttribute(text-align,center)",
        "Inline.AddAttribute(font-family,Arial)",
        "Inline.AddAttribute(font-size,9pt)",
        "Inline.AddAttribute(color,#800000)",
        "Inline.AddAttribute(background-color,#0000ff)",
        "AddStyleAttribute()",
        "SetText(A & B)",
        "EndTag()",
        "EndTag()",
    };
    EXPECT_EQ(recorder.GetCalls(), expected);
}

TEST_F(TextBlockTest, PositionedLayoutMarkupAndAlignments)
{
    struct SCase
    {
        // Alignment 1 is left and 2 is right; any other value tried here, 7 included, falls back
        // to center.
        int align;
        const char* text;
    } cases[] = {{0, "center"}, {1, "left"}, {2, "right"}, {3, "center"}, {7, "center"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.align);
        CTextBlock block;
        block.SetName("intro");
        block.SetText("<b>x</b>");
        block.SetHorizAlign(CTextBlock::EHAlign(c.align));
        block.SetElementRect(10, 120, 210, 170);
        block.SetTextBoundingRect(2, 3, 150, 40);
        block.GetTextStyle()->GetModifiableBgColor()->SetColor(0x00FF0000); // blue
        block.GetTextStyle()->GetModifiableTextColor()->SetColor(0x00000080);

        CPageElementWriter writer("order");
        // With this offset the container's top becomes 120 - 100 = 20. Its size does not depend on
        // the offset: 210 - 10 = 200 wide and 170 - 120 = 50 high.
        writer.SetSectionOffset(100);
        block.GenerateDivBasedCode(&writer);
        // The container loses the section's top, the inner block does not,
        // and carries no size; the text is escaped.
        const QString expected =
            QString("<div id='intro_container' style='position:absolute;left:10px;top:20px;width:200px;"
                    "height:50px;background-color:#0000ff'>\r\n"
                    "   <div id='intro' style='position:absolute;left:2px;top:3px;text-align:%1;"
                    "color:#800000;background-color:#0000ff'>&lt;b&gt;x&lt;/b&gt;</div>\r\n"
                    "</div>\r\n")
                .arg(c.text);
        EXPECT_EQ(writer.GetHtml(), expected);
        EXPECT_TRUE(writer.GetErrors().isEmpty());
        EXPECT_TRUE(writer.AllTagsClosed());
    }
}

TEST_F(TextBlockTest, InnerRectangleIsClippedToTheElementSize)
{
    struct SCase
    {
        // The text bounds are relative to the element, so their right edge is compared with its
        // width of 200, not with its right edge at 210. An edge beyond the limit is set to one
        // less than the limit: 300 becomes 199 and 51 becomes 49. An edge exactly on the limit
        // stays, and each direction is clipped on its own.
        int boundsRight, boundsBottom;
        int right, bottom;
    } cases[] = {
        {300, 40, 199, 40}, // wider than the 200 wide element
        {200, 40, 200, 40}, // exactly the width stays
        {150, 51, 150, 49}, // taller than the 50 high element
        {150, 50, 150, 50},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boundsRight << "," << c.boundsBottom);
        CTextBlock block;
        block.SetElementRect(10, 20, 210, 70);
        block.SetTextBoundingRect(5, 6, c.boundsRight, c.boundsBottom);
        const CElementRect inner = block.GetInnerDivRect();
        EXPECT_EQ(inner.GetLeft(), 5);
        EXPECT_EQ(inner.GetTop(), 6);
        EXPECT_EQ(inner.GetRight(), c.right);
        EXPECT_EQ(inner.GetBottom(), c.bottom);
        EXPECT_EQ(inner.GetZorder(), 0);
    }
}

TEST_F(TextBlockTest, PositionedNumbersIgnoreTheUsersLocale)
{
    CGermanLocaleScope german;
    CTextBlock block;
    block.SetName("intro");
    // The numbers reach into the thousands because a smaller one looks the same in any locale;
    // German grouping would turn 1000 into 1.000. The expected size is 3500 - 1000 = 2500 by 2600
    // - 2000 = 600.
    block.SetElementRect(1000, 2000, 3500, 2600);
    block.SetTextBoundingRect(1200, 10, 1300, 20);
    CPageElementWriter writer("order");
    block.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetHtml().contains("left:1000px;top:2000px;width:2500px;height:600px"))
        << writer.GetHtml().toStdString();
    EXPECT_TRUE(writer.GetHtml().contains("left:1200px;top:10px")) << writer.GetHtml().toStdString();
}

TEST_F(TextBlockTest, SavesAndLoadsEveryMember)
{
    CTextBlock block;
    FillBlock(block);
    // FillBlock does not set the page, so it is set here and checked separately after loading.
    block.SetPageID(3);
    CTestArchive archive;
    archive.Save(&block);

    const QStringList body = archive.BodyLines();
    EXPECT_EQ(body.first(), "textblock.2{");
    // Index 1 is the line straight after the object's own header.
    EXPECT_EQ(ModelTest::FindObject(body, "FormElement"), 1); // the base first

    CTextBlock loaded;
    archive.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&block));
    EXPECT_EQ(loaded.GetPageID(), 3u);
    QString text;
    loaded.GetText(text);
    EXPECT_EQ(text, "Fill in <b>all</b> fields");
    EXPECT_EQ(loaded.GetHorizAlign(), CTextBlock::eHAlignRight);
    EXPECT_EQ(loaded.GetElementRect().GetZorder(), 4);
    EXPECT_EQ(loaded.GetTextStyle()->GetModifiableBgColor()->GetColor(), 0x00CCDDEEu);
}

TEST_F(TextBlockTest, VersionOneKeepsTheDefaultsOfLaterMembers)
{
    CTextBlock block;
    FillBlock(block);
    CTestArchive archive;
    archive.Save(&block);
    QStringList body = archive.BodyLines();
    // Rebuilds a version 1 body by lowering the version and taking out the members that came
    // later: both alignments, the style, and the two rectangles, one for the element and one for
    // the text bounds. Name and text remain.
    SetObjectVersion(body, "textblock", 1);
    RemoveNumberKey(body, "HorizAlign");
    RemoveNumberKey(body, "VertAlign");
    RemoveObject(body, "CElementRect");
    RemoveObject(body, "textstyle");
    RemoveObject(body, "CElementRect");
    ASSERT_TRUE(archive.SetBodyLines(body));

    // The loader leaves members that version 1 lacks untouched, so they keep the values the
    // constructor gave them. FillBlock had changed them all, so a value that slipped through from
    // the file would make the comparison with the fresh block fail.
    CTextBlock loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetName(), "intro");
    QString text;
    loaded.GetText(text);
    EXPECT_EQ(text, "Fill in <b>all</b> fields");

    CTextBlock fresh;
    fresh.SetName("intro");
    fresh.SetText("Fill in <b>all</b> fields");
    EXPECT_TRUE(loaded.Compare(&fresh)); // alignments 3 and 3, empty rectangles, default style
    EXPECT_EQ(loaded.GetHorizAlign(), CTextBlock::eHAlignCenter);
    EXPECT_TRUE(loaded.GetElementRect().IsNullRect());
}

TEST_F(TextBlockTest, CopyAndCompareCoverEveryMember)
{
    CTextBlock block;
    FillBlock(block);

    CTextBlock copy;
    EXPECT_FALSE(copy.Compare(&block));
    EXPECT_EQ(block.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&block));
    // Copying a block onto itself must succeed and leave it intact, which the comparison with the
    // earlier copy confirms.
    EXPECT_EQ(block.CopyTo(&block), 1);
    EXPECT_TRUE(block.Compare(&copy));

    // The copy constructor and the assignment operator have to carry over the same members as
    // CopyTo.
    CTextBlock constructed(block);
    EXPECT_TRUE(constructed.Compare(&block));
    CTextBlock assigned;
    assigned = block;
    EXPECT_TRUE(assigned.Compare(&block));

    // Each entry changes one member, often by the smallest step, such as a bottom edge of 71
    // instead of 70. The text and name entries differ only in the case of one letter, so the
    // comparison must be case-sensitive. A new member of CTextBlock needs an entry here.
    const std::function<void(CTextBlock&)> changes[] = {
        [](CTextBlock& b) { b.SetText("fill in <b>all</b> fields"); },
        [](CTextBlock& b) { b.SetName("Intro"); },
        [](CTextBlock& b) { b.SetHorizAlign(CTextBlock::eHAlignLeft); },
        [](CTextBlock& b) { b.SetVerticalAlign(CTextBlock::eVAlignCenter); },
        [](CTextBlock& b) { b.SetElementRect(10, 20, 210, 71); },
        [](CTextBlock& b) { b.GetElementRectPtr()->SetZorder(5); },
        [](CTextBlock& b) { b.SetTextBoundingRect(2, 3, 150, 41); },
        [](CTextBlock& b) { b.GetTextStyle()->GetFontRef()->SetItalic(true); },
        [](CTextBlock& b) { b.GetTextStyle()->GetModifiableTextColor()->SetColor(0); },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        // A new copy for each change keeps the changes from adding up, and the index in the trace
        // tells which entry failed.
        CTextBlock other(block);
        change(other);
        EXPECT_FALSE(other.Compare(&block));
        // Compared from both sides, since a check made in one direction could miss a member.
        EXPECT_FALSE(block.Compare(&other));
    }

    // Another kind is neither a copy target nor equal.
    CSubHeading subHeading;
    EXPECT_EQ(block.CopyTo(&subHeading), 0);
    EXPECT_FALSE(block.Compare(&subHeading));
}

TEST_F(TextBlockTest, SetTextStyleCopiesTheStyle)
{
    CTextStyle style;
    style.GetFontRef()->SetFontFace("Verdana");
    style.GetModifiableBgColor()->SetColor(0x00010203);
    CTextBlock block;
    // Changing the caller's style afterwards must not reach the block: the font stays Verdana
    // although the original becomes Tahoma. The caller therefore keeps ownership and may let its
    // style go out of scope.
    block.SetTextStyle(&style);
    style.GetFontRef()->SetFontFace("Tahoma");
    EXPECT_EQ(block.GetTextStyle()->GetFontRef()->GetFontName(), "Verdana");
    EXPECT_EQ(block.GetTextStyle()->GetModifiableBgColor()->GetColor(), 0x00010203u);
}
