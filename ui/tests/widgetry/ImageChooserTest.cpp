// The image gallery, the picture preview and the picture chooser panel, on
// folders of test pictures.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgImageGallery.h"
#include "DlgImageSelect.h"
#include "GalleryCtrl.h"
#include "ImagePreviewStatic.h"
#include "RecordingPrompts.h"
#include "WebPictureIds.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {
// The format is passed to QImage::save, so the extension has no say in the encoding: "renamed.dat"
// gets PNG bytes. A failed save comes back as false, which SetUp turns into a fatal failure.
bool ChooserWritePicture(const QString& path, int width, int height, QColor color, const char* format = "PNG")
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(color);
    return picture.save(path, format);
}

// True needs the whole text written, not just the file opened. The local QFile closes as it goes
// out of scope, so the bytes are on disk before the caller goes on.
bool ChooserWriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Texts come in row order, so comparing the result with a list also checks the sorting.
QStringList ChooserItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Gives the first exact match, or nullptr when there is none. Callers here use the result
// unchecked, so the text they ask for must be in the list.
QListWidgetItem* ChooserFindItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// visualItemRect counts from the viewport, so the events go to the viewport and not to the list
// widget itself. The item has to be scrolled into view, or the point lies outside.
void ChooserClickItem(QListWidget* list, QListWidgetItem* item, bool twice = false)
{
    // A double-click is a click and then the second press.
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// Controls carry their numeric id in decimal as object name, and findChild searches all levels
// below window. The result is nullptr when no button has that name.
QPushButton* ChooserButton(QWidget* window, int id)
{
    return window->findChild<QPushButton*>(QString::number(id));
}

// Keeps each name it is told, in order, and leaves the reference as it came, so the panel goes on
// with the name it offered.
struct SChooserReceiver : IDlgImageSelectNotifications
{
    void OnImageChanged(QString& fileName) override { names.append(fileName); }
    QStringList names;
};

// A shown window holding a chooser panel that tells a receiver.
struct SChooserPanelHost
{
    explicit SChooserPanelHost(const QString& subFolder) : panel(subFolder, &host)
    {
        // An EXPECT and not an ASSERT, because a fatal assertion returns a value-less expression,
        // which a constructor does not allow.
        EXPECT_TRUE(panel.Create(&host));
        panel.SetNotification(&receiver);
        host.resize(260, 110);
        host.show();
    }
    // The popup menu and what follows it are answered from the prompt queues during this click.
    // Queue the menu command first, then the file or dialog answer, before calling it.
    void ClickSelect() { QTest::mouseClick(ChooserButton(&host, IDC_IMAGESELECT_BUTTON), Qt::LeftButton); }

    // Declared before panel, whose initialiser takes its address, and therefore destroyed after
    // it. The other order would let a parent widget delete a child that is a plain member.
    QWidget host;
    CDlgImageSelect panel;
    SChooserReceiver receiver;
};

// The pixels of rect in image are all of color, and those around it are not.
void ExpectChooserBlock(const QImage& image, const QRect& rect, QColor color)
{
    const QRgb rgb = color.rgb();
    // QRect corners are inclusive: QRect(0, 22, 90, 45) has its bottom right at (89, 66), still a
    // pixel of the block. Three points stand for the whole area.
    for (const QPoint& p : {rect.topLeft(), rect.bottomRight(), rect.center()}) {
        EXPECT_EQ(image.pixel(p), rgb) << p.x() << "," << p.y();
    }
    // Points off the image are skipped. A block as wide as the image, such as QRect(0, 22, 90, 45)
    // in 90 by 90, gives (-1, 21) and (90, 67), so nothing is checked here and the caller must
    // test the surroundings itself.
    for (const QPoint& p : {rect.topLeft() - QPoint(1, 1), rect.bottomRight() + QPoint(1, 1)}) {
        if (image.rect().contains(p)) {
            EXPECT_NE(image.pixel(p), rgb) << p.x() << "," << p.y();
        }
    }
}
} // namespace

// A gallery folder (the application setting points at it) whose "textures"
// holds a wide and a small picture, a PNG picture under another extension,
// a text file, a text file named like a picture and a sub-folder with a
// picture of its own.
class ImageChooserTest : public ::testing::Test
{
protected:
    // Runs for every test on a new temporary folder. A failed ASSERT here keeps the test body from
    // running on a half-filled folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_folder = m_root.filePath("textures");
        // mkpath makes "textures" and "nested" in one call, so it must come before the pictures
        // are written.
        ASSERT_TRUE(QDir().mkpath(m_folder + "/nested"));
        ASSERT_TRUE(ChooserWritePicture(m_folder + "/wide.png", 180, 90, Qt::blue));
        ASSERT_TRUE(ChooserWritePicture(m_folder + "/small.png", 40, 30, Qt::red));
        ASSERT_TRUE(ChooserWritePicture(m_folder + "/renamed.dat", 60, 60, Qt::darkGreen));
        ASSERT_TRUE(ChooserWritePicture(m_folder + "/nested/inner.png", 20, 20, Qt::black));
        // Lies beside "textures" and not in it, so the gallery's expected count stays at three
        // while the preview test can still use it.
        ASSERT_TRUE(ChooserWritePicture(m_root.filePath("tall.png"), 60, 160, Qt::magenta));
        ASSERT_TRUE(ChooserWriteText(m_folder + "/notes.txt", "not a picture"));
        ASSERT_TRUE(ChooserWriteText(m_folder + "/fake.png", "not a picture either"));
        // The setting names the parent folder; the gallery adds the sub-folder it is constructed
        // with, here "textures".
        BvnSetAppSettingValue("ImageGalleryPath", m_root.path());
    }
    // Takes the setting away before m_root deletes its folder, so later tests do not start with a
    // path that is gone.
    void TearDown() override { BvnRemoveAppSettingValue("ImageGalleryPath"); }

    QString Path(const QString& name) const { return m_folder + "/" + name; }

    QTemporaryDir m_root;
    QString m_folder;
};

// The queued function runs while RunModal has the dialog open. It has to close the dialog itself,
// here by clicking OK; the gallery object is then asked for the outcome.
TEST_F(ImageChooserTest, TheGalleryShowsThePicturesOfItsFolderAsThumbnailsAndPicksOne)
{
    CDlgImageGallery gallery("textures");
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Image Gallery");
        auto* list = dialog->findChild<CGalleryCtrl*>(QString::number(IDC_GALLERY_LIST));
        // Inside the lambda a failed ASSERT leaves only the lambda; the expectations after
        // RunModal still run.
        ASSERT_NE(list, nullptr);
        // By content, whatever the extension; named after their files.
        EXPECT_EQ(ChooserItemTexts(list), (QStringList{"renamed.dat", "small.png", "wide.png"}));

        // A 180 by 90 picture becomes 90 by 45, centred on white; a small one
        // keeps its size.
        const QImage wide = ChooserFindItem(list, "wide.png")->icon().pixmap(90, 90).toImage();
        ASSERT_EQ(wide.size(), QSize(90, 90));
        // The scale is 90 / 180, giving 90 by 45, and the top is (90 - 45) / 2 = 22 in whole
        // pixels. The block covers rows 22 to 66, so rows 10 and 80 below are margin.
        ExpectChooserBlock(wide, QRect(0, 22, 90, 45), Qt::blue);
        EXPECT_EQ(wide.pixel(45, 10), QColor(Qt::white).rgb());
        EXPECT_EQ(wide.pixel(45, 80), QColor(Qt::white).rgb());
        const QImage small = ChooserFindItem(list, "small.png")->icon().pixmap(90, 90).toImage();
        // Not enlarged: left is (90 - 40) / 2 = 25 and top is (90 - 30) / 2 = 30.
        ExpectChooserBlock(small, QRect(25, 30, 40, 30), Qt::red);
        EXPECT_EQ(small.pixel(5, 5), QColor(Qt::white).rgb());

        auto* link = dialog->findChild<QLabel*>(QString::number(IDC_GALLERY_LINK));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->text().startsWith("Useful: <a href='https://"));
        BvnSaveWidgetPicture(dialog, "widgetry");

        // A single click only selects; the OK click after it is what accepts the dialog.
        ChooserClickItem(list, ChooserFindItem(list, "wide.png"));
        QTest::mouseClick(ChooserButton(dialog, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(BvnPrompts().RunModal(&gallery), QDialog::Accepted);
    EXPECT_TRUE(gallery.IsImageSelected());
    EXPECT_EQ(gallery.GetSelectedImagePath(), Path("wide.png"));
}

TEST_F(ImageChooserTest, GalleryOKWithoutASelectionDoubleClickCancelAndAMissingFolder)
{
    // act plays the user while the dialog is open; result and path are compared after it has
    // closed. An empty path also means that IsImageSelected must be false.
    struct
    {
        const char* name;
        QString subFolder;
        std::function<void(QDialog*, QListWidget*)> act;
        int result;
        QString path;
    } cases[] = {
        {"OK, nothing selected", "textures",
         [](QDialog* d, QListWidget*) { QTest::mouseClick(ChooserButton(d, IDOK), Qt::LeftButton); },
         QDialog::Accepted, ""},
        {"double-click", "textures",
         [](QDialog*, QListWidget* list) {
             // No OK click follows, so the double-click alone has to select the picture and accept
             // the dialog.
             ChooserClickItem(list, ChooserFindItem(list, "small.png"), true);
         },
         QDialog::Accepted, Path("small.png")},
        {"cancel after a selection", "textures",
         [](QDialog* d, QListWidget* list) {
             // The picture is selected before Cancel, and yet the expected path is empty: a
             // rejected gallery must not report the selection.
             ChooserClickItem(list, ChooserFindItem(list, "small.png"));
             QTest::mouseClick(ChooserButton(d, IDCANCEL), Qt::LeftButton);
         },
         QDialog::Rejected, ""},
        {"missing sub-folder", "no-such-folder",
         [](QDialog* d, QListWidget* list) {
             // A folder that does not exist gives an empty list and no failure, and OK still
             // accepts.
             EXPECT_EQ(list->count(), 0);
             QTest::mouseClick(ChooserButton(d, IDOK), Qt::LeftButton);
         },
         QDialog::Accepted, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gallery for each case, so no selection carries over from the case before.
        CDlgImageGallery gallery(c.subFolder);
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            c.act(dialog, dialog->findChild<QListWidget*>(QString::number(IDC_GALLERY_LIST)));
        });
        EXPECT_EQ(BvnPrompts().RunModal(&gallery), c.result);
        EXPECT_EQ(gallery.GetSelectedImagePath(), c.path);
        EXPECT_EQ(gallery.IsImageSelected(), !c.path.isEmpty());
    }
}

TEST_F(ImageChooserTest, ThePreviewFitsThePictureAndLeavesTheRestToTheParent)
{
    struct
    {
        const char* name;
        QString file;
        // An ARGB value. With 0 the alpha is zero and the parent's yellow shows around the
        // picture; 0xFF00FF00 has full alpha, so green covers the yellow.
        quint32 background;
        // Centred at (100 - w) / 2, (80 - h) / 2. The 180 by 90 picture shrinks to 100 by 50 and
        // starts at (0, 15); the 60 by 160 one shrinks to 30 by 80 and starts at (35, 0).
        QRect picture; // in the 100 by 80 preview; empty: nothing drawn
        QColor color;
        QColor around;
    } cases[] = {
        {"smaller: own size, centred", Path("small.png"), 0, QRect(30, 25, 40, 30), Qt::red, Qt::yellow},
        {"wider: scaled to the width", Path("wide.png"), 0, QRect(0, 15, 100, 50), Qt::blue, Qt::yellow},
        {"smaller square", Path("renamed.dat"), 0, QRect(20, 10, 60, 60), Qt::darkGreen, Qt::yellow},
        {"taller: scaled to the height", m_root.filePath("tall.png"), 0, QRect(35, 0, 30, 80), Qt::magenta,
         Qt::yellow},
        {"opaque background", Path("small.png"), 0xFF00FF00u, QRect(30, 25, 40, 30), Qt::red, Qt::green},
        {"not a picture", Path("notes.txt"), 0, QRect(), Qt::yellow, Qt::yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        // Makes the parent paint its Window colour, the yellow set below, which is what uncovered
        // preview pixels are compared with.
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::yellow);
        parent.setPalette(palette);
        parent.resize(100, 80);
        CImagePreviewStatic preview(c.background, &parent);
        preview.setGeometry(0, 0, 100, 80);
        EXPECT_EQ(preview.InitPreview(), 1);
        preview.SetImageFile(c.file);
        // Starting at -1 shows that GetImageSize really wrote the zeros expected for a file that
        // is no picture.
        int width = -1;
        int height = -1;
        EXPECT_TRUE(preview.GetImageSize(width, height));
        // Grabbing the parent renders it with the preview on top, so places the preview leaves
        // unpainted show yellow. Grabbing the preview alone would not test that.
        const QImage shown = parent.grab().toImage();
        if (c.picture.isEmpty()) {
            EXPECT_EQ(QSize(width, height), QSize(0, 0));
            EXPECT_EQ(shown.pixel(50, 40), c.around.rgb());
            EXPECT_EQ(shown.pixel(0, 0), c.around.rgb());
            continue;
        }
        ExpectChooserBlock(shown, c.picture, c.color);
        // Only where there is a margin: at left 0 the neighbour would be x = -1, outside the
        // grabbed image. Row 40 is the middle of the 80 rows.
        if (c.picture.left() > 0) {
            EXPECT_EQ(shown.pixel(c.picture.left() - 1, 40), c.around.rgb());
        }
        if (c.picture.top() > 0) {
            EXPECT_EQ(shown.pixel(50, c.picture.top() - 1), c.around.rgb());
        }
    }

    // Cleared, the name goes and the size is unknown; names are kept whole.
    CImagePreviewStatic preview;
    // No such file is created. The name alone has 304 characters, so a fixed buffer of 260 would
    // cut it.
    const QString longName = m_root.filePath(QString(300, u'n') + ".png");
    preview.SetImageFile(longName);
    EXPECT_EQ(preview.GetImageFileName(), longName);
    preview.ClearImage();
    int width = 0;
    int height = 0;
    // False tells a cleared preview from one with an unreadable file, which gives true and 0 by 0.
    EXPECT_FALSE(preview.GetImageSize(width, height));
    EXPECT_EQ(preview.GetImageFileName(), "");
}

// A preview without a file (every chooser as it opens) reads nothing: no
// file access and no warning about an empty file name.
TEST_F(ImageChooserTest, APreviewWithoutAFileReadsNothing)
{
    // Static because a message handler is a plain function pointer, so its lambda cannot capture.
    // It outlives the test, hence the clear when the test is repeated in one process.
    static QStringList s_warnings;
    s_warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                s_warnings.append(text);
        });
    CImagePreviewStatic preview;
    EXPECT_EQ(preview.InitPreview(), 1);
    preview.SetImageFile(QString());
    // Put back before the first check on the list, so messages from the rest of the run go to the
    // usual handler again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(s_warnings, QStringList());
    int width = -1;
    int height = -1;
    EXPECT_TRUE(preview.GetImageSize(width, height));
    EXPECT_EQ(QSize(width, height), QSize(0, 0));
}

TEST_F(ImageChooserTest, BrowseShowsTheChosenPictureAndTellsTheReceiver)
{
    SChooserPanelHost window("dateicons");
    CDlgImageSelect& panel = window.panel;
    const SChooserReceiver& receiver = window.receiver;
    auto* preview = window.host.findChild<CImagePreviewStatic*>(QString::number(IDC_IMAGESELECT_PREVIEW));
    ASSERT_NE(preview, nullptr);

    // A cancelled Browse changes nothing.
    BvnTestPrompts().QueueCommand(ID_IMAGESELECT_BROWSE);
    BvnTestPrompts().QueueCancel();
    window.ClickSelect();
    // One record for the menu and one for the file dialog. The ASSERT guards the indexing below.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    const SPromptRecord& menu = BvnTestPrompts().Records()[0];
    EXPECT_EQ(menu.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(menu.menuId, IDR_MENU_IMAGESELECT);
    ASSERT_EQ(menu.menuItems.size(), 2);
    EXPECT_EQ(menu.menuItems[0].text, "Select From &Gallery ...");
    EXPECT_EQ(menu.menuItems[0].commandId, ID_IMAGESELECT_GALLERY);
    EXPECT_EQ(menu.menuItems[1].text, "&Browse ...");
    EXPECT_EQ(menu.menuItems[1].commandId, ID_IMAGESELECT_BROWSE);
    EXPECT_EQ(BvnTestPrompts().Records()[1].kind, EPromptKind::OpenFile);
    EXPECT_TRUE(receiver.names.isEmpty());
    EXPECT_EQ(panel.GetImageFileName(), "");

    BvnTestPrompts().QueueCommand(ID_IMAGESELECT_BROWSE);
    BvnTestPrompts().QueuePath(Path("wide.png"));
    window.ClickSelect();
    // Exactly one entry: the cancelled round added nothing and the accepted one told the receiver
    // once.
    EXPECT_EQ(receiver.names, QStringList{Path("wide.png")});
    EXPECT_EQ(panel.GetImageFileName(), Path("wide.png"));
    // The tooltip gives the picture's own size, not the size it is scaled to in the preview.
    EXPECT_EQ(preview->toolTip(), Path("wide.png") + "\nSize: 180px X 90px");
    EXPECT_EQ(preview->windowTitle(), "");
    BvnSaveWidgetPicture(&window.host, "widgetry");

    // Set by the owner: shown or cleared without telling the receiver.
    panel.SetImageFileName(Path("notes.txt"));
    EXPECT_EQ(preview->toolTip(), Path("notes.txt") + "\nSize: 0px X 0px");
    panel.SetImageFileName("");
    EXPECT_EQ(panel.GetImageFileName(), "");
    EXPECT_EQ(preview->toolTip(), "");
    // Still the one entry from Browse, so neither SetImageFileName call reached the receiver.
    EXPECT_EQ(receiver.names.size(), 1);
}

TEST_F(ImageChooserTest, TheGalleryOfThePanelOpensOnTexturesWhenNoSubFolderIsGiven)
{
    SChooserPanelHost window("");
    const CDlgImageSelect& panel = window.panel;
    const SChooserReceiver& receiver = window.receiver;

    // OK without a selection changes nothing.
    BvnTestPrompts().QueueCommand(ID_IMAGESELECT_GALLERY);
    BvnTestPrompts().QueueDialog(
        [](QDialog* dialog) { QTest::mouseClick(ChooserButton(dialog, IDOK), Qt::LeftButton); });
    // The gallery is accepted here but has no selection, so acceptance alone must not make the
    // panel change its name or call the receiver.
    window.ClickSelect();
    EXPECT_TRUE(receiver.names.isEmpty());
    EXPECT_EQ(panel.GetImageFileName(), "");

    BvnTestPrompts().QueueCommand(ID_IMAGESELECT_GALLERY);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QString::number(IDC_GALLERY_LIST));
        // The three pictures SetUp put into "textures" show which folder an empty sub-folder name
        // leads to.
        ASSERT_EQ(list->count(), 3);
        ChooserClickItem(list, ChooserFindItem(list, "renamed.dat"), true);
    });
    window.ClickSelect();
    // The menu is recorded first and the gallery after it, so the last record is the dialog.
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, QString::number(CDlgImageGallery::IDD));
    EXPECT_EQ(receiver.names, QStringList{Path("renamed.dat")});
    EXPECT_EQ(panel.GetImageFileName(), Path("renamed.dat"));
}

TEST(ImageGalleryFolder, TheBuildTreesGalleryHoldsTexturesAndDateIcons)
{
    QFile file(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << BVN_BUILD_APP_SETTINGS;
    // Broken JSON or a missing key is not an error here: it ends as an empty string, which the
    // ASSERT below catches.
    const QJsonObject values = QJsonDocument::fromJson(file.readAll()).object().value("values").toObject();
    const QString galleryPath = values.value("ImageGalleryPath").toString();
    ASSERT_FALSE(galleryPath.isEmpty());
    // Set after the last ASSERT of this function, so no early return can leave the setting behind.
    BvnSetAppSettingValue("ImageGalleryPath", galleryPath);
    for (const char* subFolder : {"textures", "dateicons"}) {
        SCOPED_TRACE(subFolder);
        CDlgImageGallery gallery(subFolder);
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            dialog->resize(520, 300);
            EXPECT_GE(dialog->findChild<QListWidget*>(QString::number(IDC_GALLERY_LIST))->count(), 3);
            BvnSaveWidgetPicture(dialog, "widgetry", subFolder);
            // Ends the modal run without choosing; only the count and the saved picture matter.
            dialog->reject();
        });
        BvnPrompts().RunModal(&gallery);
    }
    BvnRemoveAppSettingValue("ImageGalleryPath");
}

TEST_F(ImageChooserTest, ThePanelShowsTheNameAsTheReceiverLeftIt)
{
    // A receiver that refuses a picture by naming the one it keeps.
    struct SKeepingReceiver : IDlgImageSelectNotifications
    {
        QString kept;
        // The name comes by reference, so writing to it is the answer to the panel. Here wide.png
        // is offered and small.png is handed back.
        void OnImageChanged(QString& fileName) override { fileName = kept; }
    } keeper;
    keeper.kept = Path("small.png");
    SChooserPanelHost window("textures");
    // Replaces the receiver the host installed. keeper is declared before window and so outlives
    // the panel that points to it.
    window.panel.SetNotification(&keeper);
    window.panel.SetImageFileName(Path("small.png"));

    BvnTestPrompts().QueueCommand(ID_IMAGESELECT_BROWSE);
    BvnTestPrompts().QueuePath(Path("wide.png"));
    window.ClickSelect();
    EXPECT_EQ(window.panel.GetImageFileName(), Path("small.png"));
}
