// Text, boxes and the controls: where text and icons land, text boxes in
// the default and in a customised style, and a sheet of everything.
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "FormTestSupport.h"
#include "HTMLFont.h"
#include "PaintRecorder.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"

namespace {
// A customised text box: 30 high with a border of 2 and a red background.
void Customise(CTextboxStyleEx& style)
{
    // Needed for the settings below to show: the default look ignores them.
    style.SetDefaultStyle(false);
    style.SetHeight(30);
    style.GetBorder()->SetWidth(2);
    // Red is the lowest byte, so 0x800000 is a dark blue border and 0x0000FF a red background.
    style.GetBorder()->GetColor()->SetColor(0x800000);
    style.GetBgColor()->SetColor(0x0000FF);
    style.GetFont()->SetFontSize("14", "px");
    style.GetFont()->SetColor(0xFFFFFF);
}
} // namespace

TEST(StyleText, MeasuringGivesTheSizeAloneAndAnEmptyTextNothing)
{
    QImage image = BlankPicture(300, 100);
    QPainter painter(&image);
    CStyleDrawObject draw(&painter);
    CHTMLFont font;
    font.SetFontSize("16", "px");
    // Starts with values other than zero, so the check shows that an empty text clears the result
    // and does not merely leave it alone.
    CRect measured(1, 2, 3, 4);
    draw.MeasureText(QString(), &font, CRect(10, 10, 200, 60), measured, 0x33);
    EXPECT_EQ(measured, CRect());

    draw.MeasureText("Sample", &font, CRect(10, 10, 200, 60), measured, 0x33);
    // The measured rectangle starts at 0, 0 and not at the corner of the rectangle passed in; its
    // right and bottom are therefore the width and height.
    EXPECT_EQ(measured.left, 0);
    EXPECT_EQ(measured.top, 0);
    EXPECT_GT(measured.Width(), 30);
    EXPECT_GE(measured.Height(), 16);
    CRect wider;
    draw.MeasureText("Sample  ", &font, CRect(10, 10, 200, 60), wider, 0);
    EXPECT_GT(wider.Width(), measured.Width()); // trailing blanks count

    // Placed by the alignment code: right and bottom.
    CRect placed;
    draw.DrawAlignedText("Sample", &font, CRect(10, 10, 200, 60), 0x22, &placed);
    // The measured size is laid back from the right edge 200 and the bottom edge 60.
    EXPECT_EQ(placed, CRect(200 - measured.Width(), 60 - measured.Height(), 200, 60));
}

TEST(StyleText, TheFontComesFromTheDocumentFont)
{
    QImage image = BlankPicture(10, 10);
    CHTMLFont font;
    // With a face that is not installed, the sans serif hint checked below guides Qt's choice of a
    // substitute.
    font.SetFontFace("No Such Face Installed");
    font.SetFontSize("12", "pt");
    font.SetBold(true);
    font.SetUnderline(true);
    QFont qfont = CStyleDrawObject::MakeFont(&font, &image);
    // 12 x 96 / 72 = 16. A size in px, like the 11 below, is taken unchanged.
    EXPECT_EQ(qfont.pixelSize(), 16); // 12 points at 96 dots per inch
    EXPECT_EQ(qfont.styleHint(), QFont::SansSerif);
    EXPECT_TRUE(qfont.bold());
    EXPECT_FALSE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    font.SetFontSize("11", "px");
    EXPECT_EQ(CStyleDrawObject::MakeFont(&font, &image).pixelSize(), 11);
}

TEST(StyleControls, TheCheckBoxIconSitsAtTheTopLeftOrOnTheTextsBottom)
{
    CHTMLFont font;
    font.SetFontSize("20", "px");
    CPaintRecorder recorder;
    CRect alone;
    CRect withText;
    {
        QPainter painter(&recorder);
        CStyleDrawObject draw(&painter);
        // Without a text the icon goes to the top left of the rectangle, and the rectangle
        // reported back is the icon's own 16 x 16: 10 + 16 = 26.
        draw.DrawCheckboxEx(QString(), &font, CRect(10, 10, 200, 60), &alone, true);
        draw.DrawCheckboxEx("Tick me", &font, CRect(10, 100, 200, 160), &withText, false);
    }
    const QList<SPaintCall> icons = recorder.OfKind(SPaintCall::Picture);
    // The pictures come in the order drawn: first the box without text, then the one with it.
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0].bounds, QRectF(10, 10, 16, 16));
    EXPECT_EQ(alone, CRect(10, 10, 26, 26));
    // The icon's bottom is the text's bottom; the text starts 18 to the right.
    const QList<SPaintCall> texts = recorder.OfKind(SPaintCall::Text);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(recorder.Text(), "Tick me");
    EXPECT_EQ(icons[1].bounds.left(), 10);
    EXPECT_EQ(icons[1].bounds.bottom(), withText.bottom);
    EXPECT_EQ(withText.left, 10);
    EXPECT_EQ(withText.right, 200);
    // 10 + 18 = 28 is the first column the text may use.
    EXPECT_GE(texts[0].bounds.left(), 28);
}

// Both styles carry the same custom settings and differ in the default flag alone, so a trace of
// red in the second box would mean that the style had leaked into the default look.
TEST(StyleControls, ATextBoxIsTheStylesHeightAndTheDefaultLookIgnoresTheStyle)
{
    CTextboxStyleEx custom(nullptr);
    Customise(custom);
    CTextboxStyleEx defaultLook(nullptr);
    Customise(defaultLook);
    defaultLook.SetDefaultStyle(true);

    QImage image = BlankPicture(200, 90, Qt::green);
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        // The rectangle is 1 high on purpose of the check: the height must come from the style.
        // The box runs from 5 to 5 + 34 = 39.
        draw.DrawTextbox(&custom, CRect(10, 5, 190, 6), "Customised text box", 0x13);
    }
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        draw.DrawTextbox(&defaultLook, CRect(10, 50, 190, 51), "Default text box", 0x13);
    }
    SaveDrawnPicture(image, "boxpainter");
    // 30 + 2 x 2 high from the top, whatever the rectangle's height.
    EXPECT_TRUE(PixelIs(image, 150, 20, Qt::red));
    // The border of 2 is centred on the box's bottom edge at 39.
    EXPECT_TRUE(PixelIs(image, 150, 38, RefColor(0x800000), 10));
    // Row 41 lies below the border, so the green ground must be untouched.
    EXPECT_TRUE(PixelIs(image, 150, 41, Qt::green, 0));
    // The default look: white, 20 + 2 x 1 high.
    EXPECT_TRUE(PixelIs(image, 150, 60, Qt::white, 0));
    // The default box ends at 50 + 22 = 72, so row 75 is ground again.
    EXPECT_TRUE(PixelIs(image, 150, 75, Qt::green, 0));
    EXPECT_EQ(custom.GetFont()->GetFlags() & 1, 1); // drawn on one line
}

TEST(StyleControls, TextInATextBoxStaysInsideIt)
{
    CTextboxStyleEx style(nullptr);
    CPaintRecorder recorder;
    {
        QPainter painter(&recorder);
        CStyleDrawObject draw(&painter);
        draw.DrawTextbox(&style, CRect(10, 10, 60, 40), "A text far longer than the box is wide", 0x13);
    }
    const QList<SPaintCall> texts = recorder.OfKind(SPaintCall::Text);
    // Without a recorded text the loop below would pass without checking anything.
    ASSERT_FALSE(texts.isEmpty());
    for (const SPaintCall& text : texts) {
        ASSERT_TRUE(text.clipped);
        // Across, 10 + 4 = 14 and 50 - 2 x 4 = 42. Down, 10 + 2 = 12 and 22 - 2 x 2 = 18, where 22
        // is the height of the default look and not the 30 of the rectangle.
        EXPECT_EQ(text.clip.boundingRect(), QRectF(14, 12, 42, 18)); // the box less 4 across, 2 down
    }
}

// Draws the controls together for a picture to look at; the few checks cover the place of the
// boxed text and the colours of the window box.
TEST(StyleControls, ASheetOfEverythingInTheDefaultAndACustomisedStyle)
{
    QImage image = BlankPicture(520, 300, QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&image);
    // A text box clips what follows to its text: one drawing object each.
    {
        CStyleDrawObject draw(&painter);
        CTextboxStyleEx plain(nullptr);
        draw.DrawTextbox(&plain, CRect(10, 10, 200, 20), "Default text box", 0x13);
    }
    {
        CStyleDrawObject draw(&painter);
        CTextboxStyleEx custom(nullptr);
        Customise(custom);
        custom.GetCorner()->SetCurve(8);
        draw.DrawTextbox(&custom, CRect(220, 10, 510, 20), "Rounded, customised", 0x13);
    }
    {
        CStyleDrawObject draw(&painter);
        CHTMLFont font;
        font.SetFontSize("13", "px");
        // Null is passed where the used rectangle is not wanted.
        draw.DrawCheckboxEx("Check box", &font, CRect(10, 60, 200, 80), nullptr, false);
        draw.DrawCheckboxEx("Ticked", &font, CRect(10, 90, 200, 110), nullptr, true);
        draw.DrawRadioButton("Radio button", &font, CRect(220, 60, 400, 80), false);
        draw.DrawRadioButton("Chosen", &font, CRect(220, 90, 400, 110), true);
        draw.DrawScrollbar(CRect(480, 60, 496, 200));

        CBoxedTextStyle boxed;
        boxed.SetSolidBgColor(0x666666);
        boxed.SetTextColor(0xFFFFFF);
        boxed.GetPadding()->Init(10, 5);
        boxed.SetFitToText(true);
        CRect used;
        draw.DrawBoxedText(&boxed, "Boxed text", CRect(10, 130, 300, 200), &used);
        // The fitted box keeps the top left corner of the rectangle it was given.
        EXPECT_EQ(used.left, 10);
        EXPECT_EQ(used.top, 130);

        CBoxedTextStyle window;
        window.SetSolidBgColor(0xFFFFFF);
        window.SetSolidBorder(0x888888, 1);
        window.SetTextColor(0xEEEEEE);
        draw.DrawWindowBox(&window, "SomeFile.ext", CRect(220, 130, 340, 235));

        CBorderStyleAttribs dotted;
        dotted.SetStyle(CBorderStyleAttribs::eDotted);
        dotted.GetColor()->SetColor(0x0000FF);
        draw.DrawBorderBox(&dotted, CRect(10, 220, 200, 280));
        draw.DrawRectangle(CRect(20, 230, 190, 270), 0xFF0000, true);
        draw.DrawShade(CRect(360, 220, 460, 270), 3, 6);
    }
    // The painter lives in the outer scope here, so it has to be ended by hand before the picture
    // is saved and read.
    painter.end();
    SaveDrawnPicture(image, "boxpainter");
    // The window box has its title bar in the border colour.
    EXPECT_TRUE(PixelIs(image, 336, 147, RefColor(0x888888), 10));
    // Further down, below the title bar, the window shows its own white background.
    EXPECT_TRUE(PixelIs(image, 260, 200, Qt::white, 10));
}
