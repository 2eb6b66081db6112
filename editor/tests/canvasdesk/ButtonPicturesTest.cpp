// Where the pictures of styled image buttons go: only files of their own
// inside the user's Buttons folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>

#include "ButtonPictures.h"
#include "ButtonsFolderSupport.h"
#include "Utils.h"
#include "diskfaults.h"

namespace {
// A test calls Render with the path stored in the form and gets back the path really used, with a
// 4 by 3 picture already written there.
class ButtonPictureFiles : public CButtonsFolderTest
{
protected:
    // Picks the path for button send of form contact and writes a picture there.
    static QString Render(const QString& stored, const QString& form = "contact")
    {
        // The path is chosen before the write, so it depends on the files present at that moment,
        // and the next call meets the picture written here.
        const QString path = BvnButtonPicturePath(stored, form, "send");
        QImage image(4, 3, QImage::Format_ARGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(BvnWriteButtonPicture(image, path)) << path.toStdString();
        return path;
    }
};
} // namespace

TEST(ButtonPictureTitle, EveryCharacterButLettersDigitsUnderscoreAndHyphenBecomesAnUnderscore)
{
    const struct
    {
        const char* form;
        const char* element;
        const char* title;
    } cases[] = {
        {"contact", "send", "contact-send"},
        {"../up", "send", "___up-send"},
        {"my form", "a.b/c\\d", "my_form-a_b_c_d"},
        {"Kontakt\xC3\xA4", "x_y-z", "Kontakt_-x_y-z"},
    };
    // Replaced characters are not merged: the three before "up" give three underscores. The form
    // is decoded as UTF-8, so the bytes C3 A4 are one character and give one underscore.
    for (const auto& c : cases)
        EXPECT_EQ(BvnButtonPictureTitle(QString::fromUtf8(c.form), c.element), c.title) << c.form;
}

TEST_F(ButtonPictureFiles, APictureIsRewrittenWhileItExistsAndNumberedAnewOtherwise)
{
    const QString first = Render("");
    EXPECT_EQ(first, InButtons("contact-send-0.png"));
    EXPECT_EQ(QImage(first).size(), QSize(4, 3));

    // The text cannot be read as an image, so finding 4 by 3 again proves that the file was
    // written anew.
    Write(first, "old");
    EXPECT_EQ(Render(first), first) << "rendered again";
    EXPECT_EQ(QImage(first).size(), QSize(4, 3));

    QFile::remove(first);
    EXPECT_EQ(Render(first), first) << "deleted, the name comes back";

    // The stored picture is gone and its name belongs to another file.
    EXPECT_EQ(Render(InButtons("gone.png")), InButtons("contact-send-1.png"));
    EXPECT_EQ(Render("", "../up"), InButtons("___up-send-0.png"));
}

TEST_F(ButtonPictureFiles, AStoredPathOutsideTheButtonsFolderIsNeverWritten)
{
    QTemporaryDir outside;
    const QString victim = outside.filePath("victim.png");
    Write(victim, "precious");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The link has a good name in the right folder; what gives it away is its target.
    ASSERT_TRUE(QFile::link(victim, InButtons("link.png")));
    Write(InButtons("notes.txt"), "text");
    ASSERT_TRUE(QDir().mkpath(InButtons("sub")));
    Write(InButtons("sub/deeper.png"), "deeper");

    const struct
    {
        const char* name;
        QString stored;
    } cases[] = {
        {"a file outside", victim},
        {"a link inside pointing outside", InButtons("link.png")},
        {"a climb out of the folder", InButtons("../victim.png")},
        {"not a picture", InButtons("notes.txt")},
        {"a sub-folder", InButtons("sub/deeper.png")},
    };
    // Pictures from earlier cases stay in the folder and use up numbers, so just the beginning of
    // the name is compared.
    for (const auto& c : cases) {
        const QString written = Render(c.stored);
        EXPECT_TRUE(written.startsWith(InButtons("contact-send-")))
            << c.name << ": " << written.toStdString();
    }
    EXPECT_EQ(Read(victim), "precious");
    EXPECT_EQ(Read(InButtons("notes.txt")), "text");
    EXPECT_EQ(Read(InButtons("sub/deeper.png")), "deeper");
}

TEST_F(ButtonPictureFiles, ADanglingLinkTakesItsNumberAndNoFreeNumberMeansNoPath)
{
    QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(folder));
    // QFile::exists follows links and is false for a dangling one. Going by it alone would take
    // number 0 as free and create later.png outside.
    ASSERT_TRUE(QFile::link(outside.filePath("later.png"), InButtons("contact-send-0.png")));
    EXPECT_EQ(Render(""), InButtons("contact-send-1.png"));
    EXPECT_FALSE(QFile::exists(outside.filePath("later.png")));

    // Opening for writing creates an empty file. With the link at 0 and the picture at 1, the
    // names from 0 to 9999 are then taken.
    for (int n = 2; n <= 9999; ++n)
        QFile(InButtons(QString("contact-send-%1.png").arg(n))).open(QIODevice::WriteOnly);
    // An empty file in place of the picture still uses up number 1.
    QFile::remove(InButtons("contact-send-1.png"));
    Write(InButtons("contact-send-1.png"), "");
    EXPECT_EQ(BvnButtonPicturePath("", "contact", "send"), QString());
    // A caller may pass on the empty path it got: the write answers false.
    EXPECT_FALSE(BvnWriteButtonPicture(QImage(2, 2, QImage::Format_ARGB32), QString()));
}

// A picture the disk does not take whole is no picture: false, and the one
// there before stays as it was.
TEST(ButtonPictureWrite, APictureTheDiskDoesNotTakeWholeFailsAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("contact-send-0.png");
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(BvnWriteButtonPicture(image, path));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    // Noise does not compress: the new picture is larger than the limit.
    QImage noisy(64, 64, QImage::Format_ARGB32);
    // The three colours follow different formulas, so neighbours differ: (0, 0) gives 0, 0, 0 and
    // (1, 1) gives 128, 13, 0.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            noisy.setPixel(x, y,
                           qRgba((x * 37 + y * 91) & 0xFF, (x * y * 13) & 0xFF, (x ^ y) * 5 & 0xFF, 200));
    {
        // The block ends the limit before the files are read back.
        CFileSizeLimit limit(before.size() + 16);
        EXPECT_FALSE(BvnWriteButtonPicture(noisy, path));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    // Hidden files are listed too, so a partly written file left beside the picture would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"contact-send-0.png"});

    const QString full = FullDevicePath();
    if (full.isEmpty())
        return;
    EXPECT_FALSE(BvnWriteButtonPicture(image, full));
    EXPECT_FALSE(QFileInfo(full).isFile());
}

TEST(ButtonPictureImage, TheBorderWidensEverySideAndSidesOutOfBoundsMakeNoImage)
{
    QImage image;
    // The border counts twice per direction: 100 + 2 * 2 = 104 and 30 + 2 * 2 = 34.
    ASSERT_TRUE(BvnMakeButtonPictureImage(100, 30, 2, image));
    EXPECT_EQ(image.size(), QSize(104, 34));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255, 0));
    EXPECT_EQ(image.pixelColor(103, 33).alpha(), 0);

    const struct
    {
        // A side must come to between 1 and 10000: 30 - 28 = 2 passes and 30 - 30 = 0 does not;
        // 9996 + 4 passes and 9997 + 4 does not. Twice INT_MAX wrapped to an int would be -2 and
        // give a plausible 98 by 28, so the sum must not be taken in plain int.
        int width, height, border;
        bool made;
    } cases[] = {
        {1, 1, 0, true},        {0, 30, 0, false},         {100, 30, -15, false},
        {100, 30, -14, true},   {9996, 30, 2, true},       {9997, 30, 2, false},
        {100, 30, 5000, false}, {100, 30, INT_MAX, false}, {100, 30, INT_MIN, false},
    };
    for (const auto& c : cases) {
        // The 7 by 7 image is a marker: a refused call must leave it as it was.
        QImage made(7, 7, QImage::Format_ARGB32);
        EXPECT_EQ(BvnMakeButtonPictureImage(c.width, c.height, c.border, made), c.made)
            << c.width << "x" << c.height << " border " << c.border;
        if (!c.made) {
            EXPECT_EQ(made.size(), QSize(7, 7)) << "untouched";
        }
    }
}
