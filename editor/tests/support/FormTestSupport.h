#pragma once

// What the tests of the style drawing and of the visual objects share: the
// document model's colour factory installed as the program does at start-up,
// pictures drawn off screen, and colours read back from them.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ColorObjects.h"
#include "WidgetPictures.h"

class CColorFactoryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CFormObjectMaker::InitWnd(); }
    void TearDown() override { CFormObjectMaker::Destroy(); }
};

inline ::testing::Environment* const kBvnColorFactoryEnvironment =
    ::testing::AddGlobalTestEnvironment(new CColorFactoryEnvironment);

// A picture of width by height filled with fill, at 96 dots per inch.
inline QImage BlankPicture(int width, int height, QColor fill = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

// Each channel of the pixel within tolerance of expected.
inline bool PixelIs(const QImage& image, int x, int y, QColor expected, int tolerance = 24)
{
    const QColor actual = image.pixelColor(x, y);
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A COLORREF (0x00BBGGRR) as a colour to compare with.
inline QColor RefColor(quint32 ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

inline void SaveDrawnPicture(const QImage& image, const QString& library, const QString& suffix = QString())
{
    EXPECT_FALSE(BvnSaveImagePicture(image, library, suffix).isEmpty());
}
