/*
 * Checks CImageUtil on pictures that the tests write themselves, so every expected size, rectangle
 * and colour is known in advance, and checks which paths CUtils takes for pictures. The fixture
 * writes either a one-colour picture or raw bytes into a temporary folder and returns the path,
 * which then goes to the function under test. Thumbnails are judged by their pixels: DrawnRect
 * finds the part that is not white, which shows both the scale and the position of the picture in
 * its box.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

#include "ImageUtil.h"
#include "Utils.h"

namespace {

class ImageUtilTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A picture of one opaque colour, written in the format its name says.
    QString WritePicture(const QString& name, int width, int height, QColor color = Qt::red) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        // A function that returns a value cannot use the ASSERT macros, so a failure is recorded
        // and the test goes on.
        EXPECT_TRUE(image.save(path)) << name.toStdString();
        return path;
    }

    QString WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The smallest rectangle holding every pixel that is not white.
    static QRect DrawnRect(const QImage& image)
    {
        // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. An
        // all-white image therefore returns a null rectangle.
        QRect drawn;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        return drawn;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImageUtilTest, SizeComesFromThePictureInEachFormat)
{
    const struct
    {
        const char* name;
        int width;
        int height;
    } cases[] = {{"wide.png", 400, 200}, {"tall.PNG", 20, 50}, {"photo.jpg", 64, 48}, {"old.bmp", 7, 3}};
    for (const auto& c : cases) {
        const QString path = WritePicture(c.name, c.width, c.height);
        // Values no picture can have, so an output left unwritten shows up.
        int width = -1, height = -1;
        EXPECT_TRUE(CImageUtil::GetImageSize(path, width, height));
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST_F(ImageUtilTest, UnreadableFilesMeasureZeroByZero)
{
    const QString paths[] = {
        WriteBytes("notes.txt", "Just some text, no picture.\n"),
        WriteBytes("fake.png", "not a png at all"),
        WriteBytes("empty.jpg", QByteArray()),
        m_dir.filePath("missing.png"),
    };
    for (const QString& path : paths) {
        // Starts from non-zero values to prove that both are reset. The call returns true even for
        // a missing file, so a caller has to recognise failure by the zero size.
        int width = 7, height = 9;
        EXPECT_TRUE(CImageUtil::GetImageSize(path, width, height));
        EXPECT_EQ(width, 0) << path.toStdString();
        EXPECT_EQ(height, 0) << path.toStdString();
    }
}

TEST_F(ImageUtilTest, ThumbnailFitsAndCentresThePicture)
{
    // The scale is the smaller of the two box-to-picture ratios, and never above 1. For 400x200 in
    // 100x100 it is 0.25, giving 100x50 with (100 - 50) / 2 = 25 rows of white above. For 16x256
    // in 64x32 it is 0.125, giving 2x32 with (64 - 2) / 2 = 31 columns to the left.
    const struct
    {
        int width;
        int height;
        int boxWidth;
        int boxHeight;
        QRect drawn;
    } cases[] = {
        {400, 200, 100, 100, QRect(0, 25, 100, 50)}, // wide: scaled to the box width
        {200, 400, 100, 100, QRect(25, 0, 50, 100)}, // tall: scaled to the box height
        {50, 20, 100, 100, QRect(25, 40, 50, 20)},   // smaller both ways: own size
        {100, 40, 100, 100, QRect(0, 30, 100, 40)},  // as wide as the box: not smaller, scale 1
        {200, 40, 100, 60, QRect(0, 20, 100, 20)},   // wider, lower than the box
        {120, 120, 100, 100, QRect(0, 0, 100, 100)}, // square in a square
        {16, 256, 64, 32, QRect(31, 0, 2, 32)},      // a narrow result keeps whole pixels
    };
    for (const auto& c : cases) {
        const QString path =
            WritePicture(QStringLiteral("p%1x%2.png").arg(c.width).arg(c.height), c.width, c.height);
        const QImage thumbnail = CImageUtil::CreateThumbnail(path, c.boxWidth, c.boxHeight);
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail.size(), QSize(c.boxWidth, c.boxHeight));
        EXPECT_EQ(thumbnail.format(), QImage::Format_RGB888);
        // The match is exact, so even a faintly tinted pixel outside the expected rectangle would
        // fail here.
        EXPECT_EQ(DrawnRect(thumbnail), c.drawn) << c.width << "x" << c.height;
        // The picture itself keeps its colour inside its rectangle.
        EXPECT_EQ(thumbnail.pixelColor(c.drawn.center()), QColor(Qt::red)) << c.width << "x" << c.height;
    }
}

TEST_F(ImageUtilTest, UnreadablePictureGivesAWhiteBox)
{
    const QString path = WriteBytes("notes.txt", "Just some text.\n");
    const QImage thumbnail = CImageUtil::CreateThumbnail(path, 40, 30);
    ASSERT_EQ(thumbnail.size(), QSize(40, 30));
    EXPECT_EQ(thumbnail.format(), QImage::Format_RGB888);
    EXPECT_TRUE(DrawnRect(thumbnail).isNull());
    // A box without area gives a null image instead of a white one; the next line shows the same
    // for a readable picture and a negative height.
    EXPECT_TRUE(CImageUtil::CreateThumbnail(path, 0, 30).isNull());
    EXPECT_TRUE(CImageUtil::CreateThumbnail(WritePicture("p.png", 10, 10), 30, -1).isNull());
}

TEST_F(ImageUtilTest, TransparentPartsTurnWhiteAndResolutionIsKept)
{
    // Left half opaque blue, right half fully transparent, at 100 dots per inch.
    QImage image(20, 10, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the whole area is cleared before the left half is
    // painted.
    image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, Qt::blue);
    }
    image.setDotsPerMeterX(3937);
    // About 50 dots per inch, half the horizontal value, so swapped axes would be noticed.
    image.setDotsPerMeterY(1968);
    const QString path = m_dir.filePath("half.png");
    ASSERT_TRUE(image.save(path));

    const QImage thumbnail = CImageUtil::CreateThumbnail(path, 40, 40);
    // The 20x10 picture keeps its size and starts at (10, 15) in the 40x40 box. Its left ten
    // columns are all that is not white; x = 25 below falls in the transparent half, which covers
    // 20 to 29.
    EXPECT_EQ(DrawnRect(thumbnail), QRect(10, 15, 10, 10));
    EXPECT_EQ(thumbnail.pixelColor(12, 20), QColor(Qt::blue));
    EXPECT_EQ(thumbnail.pixelColor(25, 20), QColor(Qt::white));
    EXPECT_EQ(thumbnail.dotsPerMeterX(), 3937);
    EXPECT_EQ(thumbnail.dotsPerMeterY(), 1968);
}

TEST_F(ImageUtilTest, ThumbnailReplacesTheImageAtItsIndexOnly)
{
    const QString path = WritePicture("wide.png", 400, 200);
    // A green 1x1 image differs from any thumbnail in size and colour, so an overwritten neighbour
    // is easy to tell.
    QImage marker(1, 1, QImage::Format_RGB32);
    marker.fill(Qt::green);
    QList<QImage> list = {marker, marker, marker};

    EXPECT_TRUE(CImageUtil::CreateThumbnailBitmap(list, 1, path, 100, 100));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], marker);
    EXPECT_EQ(list[2], marker);
    EXPECT_EQ(list[1].size(), QSize(100, 100));
    EXPECT_EQ(DrawnRect(list[1]), QRect(0, 25, 100, 50));

    // An index outside the list changes nothing; the answer stays true.
    for (int index : {-1, 3}) {
        // The valid indexes are 0 to 2, so these lie just outside both ends. The true result does
        // not mean that a thumbnail was stored.
        EXPECT_TRUE(CImageUtil::CreateThumbnailBitmap(list, index, path, 100, 100));
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list[0], marker);
        EXPECT_EQ(list[2], marker);
    }
}

// The path text alone decides, as none of these files is created. A bare "png" has no extension,
// and in "/dir.png/readme" the dot belongs to the folder.
TEST(PictureFileTest, ImageExtensionsInAnyCase)
{
    const struct
    {
        const char* path;
        bool picture;
    } cases[] = {
        {"logo.png", true},
        {"C:\\site\\photo.JPEG", true},
        {"/x/a.Gif", true},
        {"scan.bmp", true},
        {"photo.jpg", true},
        {"scan.tif", false},
        {"png", false},
        {"notes.txt", false},
        {"/dir.png/readme", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtils::IsPictureFile(c.path), c.picture) << c.path;
}
