// Borders and lines: how many outlines, which pens, which strands.
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "FormTestSupport.h"
#include "PaintRecorder.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"

namespace {
// Picks the calls that stroke without filling, so a filled shape is not counted as an outline.
QList<SPaintCall> StrokesOf(const CPaintRecorder& recorder)
{
    QList<SPaintCall> strokes;
    for (const SPaintCall& call : recorder.Calls())
        if (call.Stroked() && !call.Filled())
            strokes.append(call);
    return strokes;
}
} // namespace

// The expected count is 2 x width - 1: a width of 1 gives one outline, a width of 3 gives 1 + 2 x
// 2 = 5. A zero width or a transparent colour gives none.
TEST(StyleBorders, ACurvedBorderIsOneOutlinePlusTwoForEveryFurtherPixel)
{
    CCurvyCornerStyle corner;
    corner.SetCurveType(true);
    corner.SetCurve(10);
    const struct
    {
        int width;
        quint32 color;
        int outlines;
    } cases[] = {{1, 0x000000, 1}, {3, 0x000000, 5}, {0, 0x000000, 0}, {3, kColorTransparent, 0}};
    for (const auto& c : cases) {
        CSimpleBorderStyle border;
        border.SetWidth(c.width);
        border.GetColor()->SetColor(c.color);
        CPaintRecorder recorder;
        {
            // The block ends the painter before the recorder is read.
            QPainter painter(&recorder);
            CStyleDrawObject draw(&painter);
            draw.DrawRoundBorder(&border, &corner, CRect(10, 10, 110, 50));
        }
        const QList<SPaintCall> strokes = StrokesOf(recorder);
        // Stops the test on a wrong count, so first() and last() below are not called on an empty
        // list.
        ASSERT_EQ(strokes.size(), c.outlines) << c.width;
        for (const SPaintCall& stroke : strokes)
            EXPECT_EQ(stroke.pen.widthF(), 1.0);
        // Nested: the last outline lies width - 1 pixels inside the first.
        if (c.outlines > 1) {
            // For a width of 3 the innermost outline starts 2 pixels further right and down than
            // the outermost.
            EXPECT_EQ(strokes.last().bounds.left() - strokes.first().bounds.left(), c.width - 1);
            EXPECT_EQ(strokes.last().bounds.top() - strokes.first().bounds.top(), c.width - 1);
        }
    }
}

// At width 1 a dotted pen is widened to 1.4 and a dashed one to 1.2, while at width 2 the dotted
// pen keeps its 2.0. A groove is drawn as a plain solid pen. Style 0 and width 0 both leave the
// line out.
TEST(StyleBorders, TheLineStyleGivesThePen)
{
    const struct
    {
        CBorderStyleAttribs::EStyle style;
        int width;
        double penWidth; // 0: no line
        bool dashed;
    } cases[] = {
        {CBorderStyleAttribs::eSolid, 1, 1.0, false},  {CBorderStyleAttribs::eDotted, 1, 1.4, true},
        {CBorderStyleAttribs::eDashed, 1, 1.2, true},  {CBorderStyleAttribs::eDotted, 2, 2.0, true},
        {CBorderStyleAttribs::eGroove, 3, 3.0, false}, {CBorderStyleAttribs::EStyle(0), 2, 0, false},
        {CBorderStyleAttribs::eSolid, 0, 0, false},
    };
    for (const auto& c : cases) {
        CBorderStyleAttribs attribs;
        attribs.SetStyle(c.style);
        attribs.SetWidth(c.width);
        attribs.GetColor()->SetColor(0x336699);
        CPaintRecorder recorder;
        {
            QPainter painter(&recorder);
            CStyleDrawObject draw(&painter);
            draw.DrawBorderLine(&attribs, 10, 20, 200, 20);
        }
        const QList<SPaintCall> lines = recorder.OfKind(SPaintCall::Lines);
        if (c.penWidth == 0) {
            EXPECT_TRUE(lines.isEmpty()) << c.style << " " << c.width;
            // With no line recorded there is no lines[0] to look at.
            continue;
        }
        ASSERT_EQ(lines.size(), 1) << c.style;
        EXPECT_DOUBLE_EQ(lines[0].pen.widthF(), c.penWidth) << c.style << " " << c.width;
        EXPECT_EQ(lines[0].pen.style() == Qt::CustomDashLine, c.dashed) << c.style;
        // Colour numbers carry red in the lowest byte: 0x336699 is red 0x99, green 0x66, blue
        // 0x33.
        EXPECT_EQ(lines[0].pen.color(), QColor(0x99, 0x66, 0x33));
    }
}

// A width of 10 splits into 3 rows of ink, 3 of gap and 4 of ink.
TEST(StyleBorders, ADoubleBorderIsTwoStrandsOfThreeAndFourPixelsThreeApart)
{
    CBorderStyleAttribs attribs;
    attribs.SetStyle(CBorderStyleAttribs::eDouble);
    attribs.SetWidth(10);
    attribs.GetColor()->SetColor(0x000000);
    QImage image = BlankPicture(120, 40);
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        draw.DrawBorderLine(&attribs, 10, 20, 110, 20);
    }
    SaveDrawnPicture(image, "boxpainter");
    // The pen covers rows 15 to 24: ink, gap, ink.
    QString rows;
    // Walks down one column in the middle of the line, two rows beyond the pen at either end. A
    // row that is neither black nor white becomes '?', so a blended edge fails the comparison too.
    for (int y = 13; y < 27; ++y)
        rows +=
            PixelIs(image, 60, y, Qt::black, 8) ? u'#' : (PixelIs(image, 60, y, Qt::white, 8) ? u'.' : u'?');
    // Rows 13 and 14 are blank, 15 to 17 ink, 18 to 20 gap, 21 to 24 ink, 25 and 26 blank.
    EXPECT_EQ(rows, "..###...####..");
}

TEST(StyleBorders, OnlyABorderCommonToAllSidesIsDrawn)
{
    const auto drawLines = [](CBorderStyle& border) {
        CPaintRecorder recorder;
        {
            QPainter painter(&recorder);
            CStyleDrawObject draw(&painter);
            draw.DrawBorderBox(&border, CRect(10, 10, 60, 40));
        }
        return recorder.OfKind(SPaintCall::Lines);
    };
    CBorderStyle common;
    common.SetSolidBorder(0x0000FF, 2);
    const QList<SPaintCall> sides = drawLines(common);
    ASSERT_EQ(sides.size(), 4);
    // A side is a line, so its bounds have no thickness: the top runs 50 across from x 10 to 60,
    // the left side 30 down from y 10 to 40.
    EXPECT_EQ(sides[0].bounds, QRectF(10, 10, 50, 0)); // top, then clockwise
    EXPECT_EQ(sides[3].bounds, QRectF(10, 10, 0, 30));

    CBorderStyle perSide;
    perSide.SetSolidBorder(0x0000FF, 2);
    // Width and colour equal those of the common border above; the detailed flag alone stops the
    // drawing.
    perSide.SetDetailed(true);
    EXPECT_TRUE(drawLines(perSide).isEmpty());

    CBorderStyle none;
    none.SetBorderNone();
    EXPECT_TRUE(drawLines(none).isEmpty());
}

TEST(StyleBorders, TheShadeRunsUnderAndRightOfTheBox)
{
    QImage image = BlankPicture(80, 60);
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        // The box ends at x 60 and y 40, so the shade is looked for at row 41 and column 61, just
        // past those edges.
        draw.DrawShade(CRect(10, 10, 60, 40), 3, 6);
    }
    EXPECT_TRUE(PixelIs(image, 30, 41, Qt::black, 100));
    EXPECT_TRUE(PixelIs(image, 61, 25, Qt::black, 100));
    EXPECT_TRUE(PixelIs(image, 12, 41, Qt::white, 0)); // starts 6 in from the left
    EXPECT_TRUE(PixelIs(image, 61, 12, Qt::white, 0)); // and 6 down from the top
    // The inside of the box is left unpainted.
    EXPECT_TRUE(PixelIs(image, 30, 25, Qt::white, 0));
}
