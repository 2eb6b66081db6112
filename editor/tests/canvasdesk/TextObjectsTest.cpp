// The text objects: what each shows and in which style, the aligned text,
// the boxed text block with its border and scroll bar, and the page number,
// page title and progress box of multi-page forms.
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "CanvasDeskTestSupport.h"
#include "ColorObjects.h"
#include "FieldLabel.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "HTMLFont.h"
#include "HyperLink.h"
#include "ImageButtonStyles.h"
#include "PageElements.h"
#include "PaintRecorder.h"
#include "StyleDrawObject.h"
#include "TextBlockBox.h"
#include "TextKindStyles.h"
#include "TextObjects.h"
#include "VisualFormStyle.h"
#include "VisualPage.h"

namespace {
// The cast is not checked, so the kind passed in must be one whose style really is a
// CGenericTextStyle.
CGenericTextStyle* TextKindStyle(CFormData& document, CFormStyle2::EElement kind)
{
    return static_cast<CGenericTextStyle*>(document.GetFormStyle2()->GetElementStyle(kind));
}

// An object of the kind bound to a new element, as a page holds it.
template <class TKind, class... TArgs> std::unique_ptr<TKind> Bound(TArgs... args)
{
    auto object = std::make_unique<TKind>(args...);
    // Called for its effect: it makes the element that the object is bound to, so the result is
    // not needed.
    object->GetCreateFormElement();
    // No page holds this element, so the object is made its owner and the element goes when the
    // object does.
    object->SetElementOwner(true);
    return object;
}

QList<SPaintCall> TextCallsOf(CVisualFormObject* object, const CRect& rect, const QFont* font = nullptr)
{
    // Records the paint calls instead of pixels, so a test can read the text, bounds and clip of
    // each one.
    CPaintRecorder recorder(QSize(400, 300));
    QPainter painter(&recorder);
    // Without a font the painter keeps its default. A test passes one when the expected position
    // depends on the width of the text.
    if (font)
        painter.setFont(*font);
    object->Draw(&painter, rect);
    painter.end();
    return recorder.OfKind(SPaintCall::Text);
}

QString TextOf(CVisualFormObject* object, const CRect& rect)
{
    QString text;
    for (const SPaintCall& call : TextCallsOf(object, rect))
        text += call.text;
    // The pieces are joined with nothing between them, in the order they were painted, so a text
    // drawn in several calls reads as one string.
    return text;
}

QImage Drawn(CVisualFormObject* object, const CRect& rect, QSize size = QSize(200, 100))
{
    QImage image = BlankPicture(size.width(), size.height());
    QPainter painter(&image);
    object->Draw(&painter, rect);
    // Ended before the return, so nothing is still painting on the image when it is handed over.
    painter.end();
    return image;
}
} // namespace

TEST(TextObjects, ANewFreeLabelReadsLabelRightAlignedAndCentred)
{
    CFormData document;
    auto label = Bound<CVisualLabel>(&document);
    auto* block = static_cast<CTextBlock*>(label->GetFormElement());
    QString text;
    block->GetText(text);
    EXPECT_EQ(text, "Label");
    EXPECT_EQ(block->GetHorizAlign(), CTextBlock::eHAlignRight);
    EXPECT_EQ(block->GetVerticalAlign(), CTextBlock::eVAlignCenter);
    EXPECT_EQ(label->GetRect(), CRect(0, 0, 60, 20));
    EXPECT_EQ(CVisualLabel::GetDefaultRect(), CRect(0, 0, 60, 20));
    // Its text style cascades from the document's global label text style.
    EXPECT_EQ(block->GetTextStyle()->GetTextColor(),
              document.GetFormStyle()->GetVisualFormStyle()->GetFormLabelTextStyle()->GetTextColor());

    // Placed in the painter's font, which the test makes the label font:
    // the place is the text grown by 3 on each side, against the right edge,
    // and the text starts at its left, so it ends 6 short of the edge.
    CPaintRecorder device;
    // The font is made for a recorder, the same kind of device that TextCallsOf paints on, so that
    // its size is worked out for the same resolution.
    const QFont font = CStyleDrawObject::MakeFont(
        TextKindStyle(document, CFormStyle2::eLabelStyle)->GetCascadedFont(), &device);
    const QList<SPaintCall> calls = TextCallsOf(label.get(), CRect(100, 50, 200, 80), &font);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].text, "Label");
    // The right edge is 200, so the text should end at 200 - 6 = 194; the 2 leave room for
    // differences in font metrics. For the height, the checks below ask only that the text starts
    // inside the rectangle.
    EXPECT_NEAR(calls[0].bounds.right(), 194, 2);
    EXPECT_GT(calls[0].bounds.top(), 50);
    EXPECT_LT(calls[0].bounds.top(), 80);
}

TEST(TextObjects, KindsWithoutAnElementShowTheirSampleTexts)
{
    CFormData document;
    // These objects are constructed directly rather than through Bound, so no element is made and
    // they have just their sample texts to draw.
    CVisualHeading heading(&document);
    CVisualFieldLabel fieldLabel(&document);
    CVisualTextBlock textBlock(&document);
    CVisualLink link(&document);
    CVisualLabel label(&document);
    const struct
    {
        CVisualFormObject* object;
        const char* text;
        CRect size;
    } cases[] = {
        {&heading, "Sample Heading", CRect(0, 0, 160, 20)},
        {&fieldLabel, "Sample Label", CRect(0, 0, 60, 20)},
        {&textBlock, "Some Text", CRect(0, 0, 160, 60)},
        {&link, "Some Text", CRect(0, 0, 60, 20)},
        {&label, "Label", CRect(0, 0, 60, 20)},
    };
    for (const auto& c : cases) {
        // simplified() turns line ends and runs of spaces into single spaces, so the comparison
        // does not depend on how the text was broken up.
        EXPECT_EQ(TextOf(c.object, CRect(0, 0, 200, 60)).simplified(), c.text) << c.text;
        // Checked after drawing into a rectangle of 200 by 60: the object must still report its
        // own default size.
        EXPECT_EQ(c.object->GetRect(), c.size) << c.text;
    }
    EXPECT_EQ(textBlock.GetZLayer(), 1);
    EXPECT_EQ(heading.GetZLayer(), 999);
}

TEST(TextObjects, AFieldLabelFollowingTheGlobalStyleIsPaintedWithTheLabelStyle)
{
    CFormData document;
    TextKindStyle(document, CFormStyle2::eLabelStyle)->GetBgColor()->SetColor(0x0000FF); // red
    for (bool global : {true, false}) {
        auto label = Bound<CVisualFieldLabel>(&document);
        // The label's own style is green in both rounds and the document's label style is red, so
        // the switch for the global style alone decides which colour is painted.
        CLabelStyle* own = static_cast<CFieldLabel*>(label->GetFormElement())->GetStyle();
        own->GetBgColor()->SetColor(0x00FF00); // green
        own->SetUseGlobalStyle(global);
        const QImage picture = Drawn(label.get(), CRect(10, 10, 110, 40));
        SaveDrawnPicture(picture, "canvasdesk", global ? "global" : "own");
        // The point lies 2 pixels inside the top left corner, where the background shows.
        EXPECT_EQ(picture.pixelColor(12, 12), global ? QColor(255, 0, 0) : QColor(0, 255, 0)) << global;
    }
}

TEST(TextObjects, ATextBlocksTextLiesInsideItsBorderAndPaddingAndATallTextGetsAScrollBar)
{
    CFormData document;
    auto block = Bound<CVisualTextBlock>(&document);
    auto* element = static_cast<CTextBlockBox*>(block->GetFormElement());
    element->SetBorder(3);
    element->SetHorizAlign(CTextBlock::eHAlignLeft);
    element->SetText("Hi");
    const CRect rect(10, 10, 170, 70);
    QList<SPaintCall> calls = TextCallsOf(block.get(), rect);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_NEAR(calls[0].bounds.left(), 15, 1); // 10 + 3 + 2
    // The short text fits, so it is drawn without a clip; the tall text below is clipped.
    EXPECT_FALSE(calls[0].clipped);

    // Six lines do not fit: of the 60 pixels of height, a border of 3 and a padding of 2 at top
    // and bottom leave 50.
    element->SetText("One\nTwo\nThree\nFour\nFive\nSix");
    element->EnableScrollbar(true);
    CPaintRecorder recorder(QSize(400, 300));
    {
        // The painter has a scope of its own, so it has ended before the recorder's calls are
        // read.
        QPainter painter(&recorder);
        block->Draw(&painter, rect);
    }
    calls = recorder.OfKind(SPaintCall::Text);
    ASSERT_FALSE(calls.isEmpty());
    // The clip is what keeps the lines that do not fit off the border and the bar. It starts at 10
    // + 3 + 2 = 15 both across and down. Its right side is 167 - 18 - 2 = 147, which gives 132 in
    // width, and its bottom is 70 - 3 - 2 = 65, which gives 50 in height.
    ASSERT_TRUE(calls[0].clipped);
    // Inside the border (13..167), less the bar and its gap (18), less 2.
    EXPECT_EQ(calls[0].clip.boundingRect(), QRectF(15, 15, 132, 50));
    const QList<SPaintCall> icons = recorder.OfKind(SPaintCall::Picture);
    ASSERT_EQ(icons.size(), 2);
    // The inside of the border ends at 167, so the bar starts at 167 - 17 = 150 and its arrows at
    // 151.
    EXPECT_EQ(icons[0].bounds.left(), 151); // the bar's 17 pixels at the right, arrows 1 in
    const QImage picture = Drawn(block.get(), rect);
    SaveDrawnPicture(picture, "canvasdesk");
    // This point is within the bar (150..167) and halfway down it, clear of the two arrows, so it
    // shows the bar's own background.
    EXPECT_TRUE(PixelIs(picture, 158, 40, QColor(0xEF, 0xEF, 0xEF), 4));
}

TEST(TextObjects, ThePageNumberShowsTheShownPageOfTheFormAndEditsThePlaceholders)
{
    CFormData document;
    MakePages(document, 5);
    AddFormElement(document, eFormPageNumber, "number", CRect(20, 20, 180, 38), 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // Pages are counted from 0 here but from 1 in the text, so index 1 reads as "Page 2".
    desk.ShowPage(1, true);
    auto* number = dynamic_cast<CVisualFormPageNumber*>(host.Object("number"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetLabelText(), "Page 2 of 5");
    EXPECT_EQ(TextOf(number, CRect(0, 0, 160, 18)), "Page 2 of 5");
    // For editing, the placeholders are given and not the numbers filled in for them. Saving an
    // edited "Page 2 of 5" would fix that text for every page.
    EXPECT_EQ(number->GetLabelTextToEdit(), "Page %bvn_current_page% of %bvn_page_count%");
    SaveDeskPicture(desk);
}

TEST(TextObjects, TheProgressBarFillsTheShareOfTheFormBeforeTheShownPage)
{
    CFormData document;
    MakePages(document, 4);
    auto* style = static_cast<CProgressBoxStyle*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eProgressBoxStyle));
    style->GetInnerBgStyle()->GetBgColor()->SetColor(0x0000FF);
    style->GetOuterBgColor()->SetColor(0xFFFFFF);
    AddFormElement(document, eFormPageNumber, "number", CRect(20, 20, 180, 38), 0); // a page to show
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // The box is not placed on a page. It is given the desk because the share it fills depends on
    // the page shown there.
    auto progress = Bound<CVisualPageProgressBox>(&document, &desk);
    const CRect rect(0, 0, 150, 18); // inner (2, 2, 148, 16): 146 wide
    const auto red = [](const QImage& image, int x, int y) {
        return PixelIs(image, x, y, QColor(255, 0, 0), 8);
    };

    // Index 2 has two of the four pages before it, so the share is 2 / 4. The fill starts at 2 and
    // is 73 wide, so it ends at 75: red at 72, but no longer at 78.
    desk.ShowPage(2, true);
    QImage picture = Drawn(progress.get(), rect);
    SaveDrawnPicture(picture, "canvasdesk", "third");
    EXPECT_TRUE(red(picture, 4, 4));
    EXPECT_TRUE(red(picture, 72, 4));
    EXPECT_FALSE(red(picture, 78, 4)); // 146 x 2 / 4 = 73
    EXPECT_EQ(TextOf(progress.get(), rect), "Progress: 50%");

    // No page comes before the first, so the bar is empty and even its left end is not red.
    desk.ShowPage(0, true);
    picture = Drawn(progress.get(), rect);
    EXPECT_FALSE(red(picture, 4, 4));

    // With no desk there is no shown page to ask about, so the preview fills a fixed share. From
    // 77 the 43 pixels reach 120, which puts 118 inside the fill and 124 outside.
    CVisualPageProgressBox preview(&document, nullptr);
    picture = BlankPicture(300, 40);
    {
        QPainter painter(&picture);
        preview.DisplayPreview(&painter, CRect(0, 0, 300, 40)); // box 75..225, inner 77..223
    }
    SaveDrawnPicture(picture, "canvasdesk", "preview");
    EXPECT_TRUE(red(picture, 78, 14));
    EXPECT_TRUE(red(picture, 118, 14));
    EXPECT_FALSE(red(picture, 124, 14)); // 146 x 30% = 43
}

TEST(TextObjects, ThePageTitleShowsAndRenamesTheShownPage)
{
    CFormData document;
    MakePages(document, 2);
    document.GetPageContainer()->GetPage(1)->SetPageTitle("Contact Details");
    AddFormElement(document, eFormPageTitle, "title", CRect(20, 20, 180, 40), 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    desk.ShowPage(1, true);
    auto* title = dynamic_cast<CVisualFormPageTitle*>(host.Object("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLabelText(), "Contact Details");
    // Saving the label has to rename the page on the desk and also update the element's own text;
    // both are read back.
    title->SaveLabelText("Your Details");
    EXPECT_EQ(desk.GetCurrentPageTitle(), "Your Details");
    QString text;
    static_cast<CTextBlock*>(title->GetFormElement())->GetText(text);
    EXPECT_EQ(text, "Your Details");

    // The page is renamed directly here, without going through the title object.
    // OnMovingOutFromEditor then has to bring the new title into the element.
    static_cast<CVisualPage*>(desk.GetCurrentContainer())->SetPageTitle("Details");
    desk.OnMovingOutFromEditor();
    static_cast<CTextBlock*>(title->GetFormElement())->GetText(text);
    EXPECT_EQ(text, "Details");
}

TEST(TextObjects, APictureLinkWithoutAFileShowsThePlaceholder)
{
    CFormData document;
    auto link = Bound<CVisualLink>(&document);
    auto* element = static_cast<CDocModelHyperLink*>(link->GetFormElement());
    element->SetText("Visit us");
    EXPECT_EQ(TextOf(link.get(), CRect(0, 0, 120, 30)), "Visit us");
    element->SetLinkType(CDocModelHyperLink::eImageLink);
    // No picture file was ever set, so the link draws a hint in its place. Only the start of the
    // hint is compared, and the rectangle is larger than the one used for the text.
    EXPECT_TRUE(TextOf(link.get(), CRect(0, 0, 300, 120)).startsWith("Double click here"));
}

TEST(TextObjects, EveryTextKindOnACanvas)
{
    CFormData document;
    // Three pages with the middle one shown give the page number and the progress box something to
    // display, and the title set here fills the page title.
    MakePages(document, 3);
    document.GetPageContainer()->GetPage(1)->SetPageTitle("Contact Details");
    const struct
    {
        EElementType type;
        const char* name;
        CRect rect;
    } kinds[] = {
        {eTextBlock, "label", CRect(20, 20, 120, 40)},
        {eFieldLabel, "field_label", CRect(140, 20, 260, 40)},
        {eHeading, "heading", CRect(20, 60, 260, 84)},
        {eTextBlockBox, "block", CRect(20, 100, 260, 180)},
        {eHyperLink, "link", CRect(280, 20, 400, 40)},
        {eFormPageNumber, "number", CRect(280, 60, 440, 78)},
        {eFormPageTitle, "title", CRect(280, 100, 460, 124)},
        {ePageProgressBox, "progress", CRect(280, 140, 430, 158)},
    };
    // All kinds go onto the page with index 1, the one shown below, at places that do not overlap,
    // so each can be seen in the saved picture.
    for (const auto& kind : kinds)
        AddFormElement(document, kind.type, kind.name, kind.rect, 1);
    CDeskHost host(document);
    host.Desk().ShowPage(1, true);
    // Finding an object by its element's name shows that the desk has made one for that type; the
    // name is printed for a kind that has none.
    for (const auto& kind : kinds)
        EXPECT_NE(host.Object(kind.name), nullptr) << kind.name;
    SaveDeskPicture(host.Desk());
}
