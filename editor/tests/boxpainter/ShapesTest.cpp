// Rounded shapes and backgrounds of colour and image, read back from pixels.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "FormTestSupport.h"
#include "StyleDrawObject.h"

namespace {
CCurvyCornerStyle Curve(int curve, bool pixels)
{
    CCurvyCornerStyle corner;
    corner.SetCurveType(pixels);
    corner.SetCurve(curve);
    return corner;
}

// A picture file of width by height in one colour.
QString WritePicture(const QTemporaryDir& dir, int width, int height, QColor color)
{
    const QString path = dir.filePath(QStringLiteral("tile-%1x%2.png").arg(width).arg(height));
    BlankPicture(width, height, color).save(path, "PNG");
    return path;
}
} // namespace

TEST(StyleShapes, TheCornerDiameterFollowsItsUnitAndTwentyWidensTheLaterArcs)
{
    const struct
    {
        int curve;
        bool pixels;
        int diameter; // of the first arc
        int later;    // of the three others
    } cases[] = {
        {10, true, 20, 21},  // a pixel radius of 10 on 100 x 30
        {50, false, 15, 15}, // half of the shorter side, rounded up
        {9, true, 18, 18},
        {40, true, 30, 30}, // 80 is limited to the shorter side
    };
    for (const auto& c : cases) {
        CCurvyCornerStyle corner = Curve(c.curve, c.pixels);
        const int d = CStyleDrawObject::GetCornerDiameter(&corner, 100, 30);
        const auto arcs = CStyleDrawObject::GetRoundRectArcs(5, 7, 100, 30, d);
        EXPECT_EQ(arcs[0].size, c.diameter) << c.curve;
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(arcs[i].size, c.later) << c.curve << " arc " << i;
        // The right and bottom edges stay on the last column and row.
        EXPECT_EQ(arcs[2].x + arcs[2].size, 5 + 100 - 1) << c.curve;
        EXPECT_EQ(arcs[2].y + arcs[2].size, 7 + 30 - 1) << c.curve;
        EXPECT_EQ(arcs[0].startAngle, 180);
        EXPECT_EQ(arcs[3].startAngle, 90);
    }
}

TEST(StyleShapes, ARoundedBackgroundLeavesItsCornersAndNoColourLeavesEverything)
{
    QImage image = BlankPicture(240, 80, Qt::blue);
    CCurvyCornerStyle corner = Curve(15, true);
    CBackgroundStyle background;
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        CWinColor red;
        red.SetColor(0x0000FF);
        draw.DrawBackground(&red, CRect(10, 10, 110, 70), &corner);
        // No colour on a rounded shape paints nothing at all.
        CWinColor none;
        none.SetTransparent();
        draw.DrawBackground(&none, CRect(130, 10, 230, 70), &corner);
        background.GetBgColor()->SetTransparent();
        draw.DrawBackGround(&background, CRect(130, 10, 230, 70), &corner);
        draw.DrawRoundRect(nullptr, &background, &corner, CRect(130, 10, 230, 70));
    }
    SaveDrawnPicture(image, "boxpainter");
    EXPECT_TRUE(PixelIs(image, 60, 40, Qt::red));
    EXPECT_TRUE(PixelIs(image, 11, 11, Qt::blue)); // outside the arc
    EXPECT_TRUE(PixelIs(image, 60, 11, Qt::red));
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 120; x < image.width(); x += 3)
            ASSERT_TRUE(PixelIs(image, x, y, Qt::blue, 0)) << x << "," << y;
}

TEST(StyleShapes, ABackgroundImageFillsTheStripItsRepetitionAndPositionGive)
{
    QTemporaryDir dir;
    const struct
    {
        int width, height;
        bool across, down;
        int px, py;
        QRect filled; // inside the 100 x 100 box at (20, 10)
    } cases[] = {
        // 40 high, across only, at 50 %: a strip 40 high, 30 below the top.
        {30, 40, true, false, 50, 50, QRect(20, 40, 100, 40)},
        // 30 wide, down only, at the right: a column at the right edge.
        {30, 40, false, true, 100, 0, QRect(90, 10, 30, 100)},
        // No repetition: one copy, here centred.
        {30, 40, false, false, 50, 50, QRect(55, 40, 30, 40)},
        // Both: the whole box.
        {30, 40, true, true, 0, 0, QRect(20, 10, 100, 100)},
    };
    for (const auto& c : cases) {
        CBackgroundStyle style;
        style.GetBgColor()->SetTransparent();
        style.SetImageFilePath(WritePicture(dir, c.width, c.height, Qt::red));
        style.SetImagePos(CBackgroundStyle::ePosExact);
        style.SetExactPos(c.px, c.py, CBackgroundStyle::eUnitsPercent);
        style.SetRepeat(c.across, c.down);
        QImage image = BlankPicture(140, 120);
        {
            QPainter painter(&image);
            CStyleDrawObject draw(&painter);
            draw.DrawBackGround(&style, CRect(20, 10, 120, 110));
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(PixelIs(image, x, y, Qt::red, 0), c.filled.contains(x, y))
                    << c.across << c.down << " at " << x << "," << y;
    }
}

TEST(StyleShapes, AMissingPictureDrawsOnlyTheColour)
{
    CBackgroundStyle style;
    style.GetBgColor()->SetColor(0x00FF00);
    style.SetImageFilePath(QStringLiteral("/nonexistent/picture.png"));
    style.SetRepeat(true, true);
    QImage image = BlankPicture(60, 60);
    {
        QPainter painter(&image);
        CStyleDrawObject draw(&painter);
        draw.DrawBackGround(&style, CRect(10, 10, 50, 50));
    }
    EXPECT_TRUE(PixelIs(image, 30, 30, Qt::green, 0));
    EXPECT_TRUE(PixelIs(image, 5, 5, Qt::white, 0));
}

// Pictures are kept between paints; one replaced on disk under the same name
// and size draws its new content.
TEST(StyleShapes, APictureFileReplacedOnDiskDrawsItsNewContent)
{
    QTemporaryDir dir;
    CBackgroundStyle style;
    style.GetBgColor()->SetTransparent();
    style.SetRepeat(true, true);
    const auto drawnAtCentre = [&style](QColor color) {
        QImage image = BlankPicture(60, 60);
        {
            QPainter painter(&image);
            CStyleDrawObject draw(&painter);
            draw.DrawBackGround(&style, CRect(10, 10, 50, 50));
        }
        return PixelIs(image, 30, 30, color, 0);
    };
    const QString path = WritePicture(dir, 8, 8, Qt::red);
    style.SetImageFilePath(path);
    EXPECT_TRUE(drawnAtCentre(Qt::red));
    EXPECT_TRUE(drawnAtCentre(Qt::red));

    ASSERT_EQ(WritePicture(dir, 8, 8, Qt::blue), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(drawnAtCentre(Qt::blue));
}

TEST(StyleShapes, ARoundedClipKeepsLaterDrawingInsideTheShapeUntilTheObjectGoes)
{
    QImage image = BlankPicture(120, 80);
    CCurvyCornerStyle corner = Curve(20, true);
    QPainter painter(&image);
    {
        CStyleDrawObject draw(&painter);
        draw.SetClipRect(CRect(10, 10, 110, 70), &corner);
        draw.DrawColorBackground(0x000000, CRect(0, 0, 120, 80));
    }
    EXPECT_TRUE(PixelIs(image, 60, 40, Qt::black));
    EXPECT_TRUE(PixelIs(image, 11, 11, Qt::white));
    EXPECT_TRUE(PixelIs(image, 5, 40, Qt::white, 0));
    // The painter's state is back: no clip, no antialiasing.
    EXPECT_FALSE(painter.hasClipping());
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
}
