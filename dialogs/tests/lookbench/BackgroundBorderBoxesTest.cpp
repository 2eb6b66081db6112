// The background and border boxes in a panel stack, driven as a user would.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>

#include "BackgroundStyleBox.h"
#include "BorderStyleBox.h"
#include "BoxStyles.h"
#include "ColorButton.h"
#include "ColorObjects.h"
#include "ImagePreviewStatic.h"
#include "LookbenchTestSupport.h"
#include "RecordingPrompts.h"
#include "SectionHeader2.h"
#include "lookbenchids.h"
#include "testsettings.h"

using namespace lookbench;

namespace {
// Opens the "Select >" menu and picks the command; then the prompts the
// command asks are answered as queue says.
void LbImageCommand(QWidget* box, int commandId, const std::function<void()>& queue = {})
{
    // The order matters: the menu asks first, then the command it starts. All the answers have to
    // be waiting before the click, since the prompts come up while it is handled.
    BvnTestPrompts().QueueCommand(commandId);
    // An empty std::function tests as false, so commands that ask nothing further can leave the
    // argument out.
    if (queue)
        queue();
    QTest::mouseClick(LbControl(box, IDC_BUTTON_SELECT_IMAGE), Qt::LeftButton);
}

// Opens the box's "Background Image:" section, as a click on its caption.
void LbOpenImageSection(QWidget* box)
{
    LbControl<CSectionHeader2>(box, IDC_SECTION_IMAGE)->ExpandEx(true);
}
} // namespace

TEST(BackgroundStyleBox, NamedPositionsHideTheExactPositionAndFillItInPerCent)
{
    CBackgroundStyle background;
    // Starts with an exact position in pixels, so that the change to a named one has both visible
    // fields to hide and a unit to replace.
    background.SetImagePos(CBackgroundStyle::ePosExact);
    background.SetExactPos(7, 9, CBackgroundStyle::eUnitsPixels);
    SLbStack s;
    // The box works on the style through a pointer. Declared after the style and the stack, it is
    // destroyed before either of them.
    CBackgroundStyleBox box(&background);
    s.Add(&box);
    LbLoad(&box);
    LbOpenImageSection(&box);
    for (int id : {IDC_EDIT_POS_X, IDC_EDIT_POS_Y, IDC_COMBO_POS_UNITS, IDC_STATIC_POS_X})
        EXPECT_TRUE(LbControl(&box, id)->isVisible()) << id;
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_POS_X)->text(), "7");
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_POS_UNITS)->currentText(), "px");

    LbPickComboText(&box, IDC_COMBO_POSITION, "Center Center");
    for (int id : {IDC_EDIT_POS_X, IDC_EDIT_POS_Y, IDC_COMBO_POS_UNITS, IDC_STATIC_POS_Y})
        EXPECT_FALSE(LbControl(&box, id)->isVisible()) << id;
    EXPECT_EQ(background.GetImagePos(), CBackgroundStyle::ePosCenterCenter);
    // The centre is 50 per cent on both axes. The old 7 and 9 pixels are overwritten, not kept for
    // a return to the exact position.
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_POS_X)->text(), "50");
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_POS_Y)->text(), "50");
    EXPECT_EQ(LbControl<QComboBox>(&box, IDC_COMBO_POS_UNITS)->currentText(), "%");

    // The fields come back with the numbers of the named position, and these now count as the
    // exact one: 50 per cent, not 7 pixels.
    LbPickComboText(&box, IDC_COMBO_POSITION, "Give exact position");
    EXPECT_TRUE(LbControl(&box, IDC_EDIT_POS_X)->isVisible());
    EXPECT_EQ(LbControl<QLineEdit>(&box, IDC_EDIT_POS_X)->text(), "50");
    EXPECT_EQ(background.GetExactXPos(), 50);
    EXPECT_EQ(background.GetExactPosUnits(), CBackgroundStyle::eUnitsPercent);
    LbRetype(&box, IDC_EDIT_POS_Y, "12");
    EXPECT_EQ(background.GetExactYPos(), 12);
    BvnSaveWidgetPicture(&box, "lookbench");

    // With no position selected the style gets "Left Center", its exact
    // position untouched.
    LbControl<QComboBox>(&box, IDC_COMBO_POSITION)->setCurrentIndex(-1);
    box.SaveStyle();
    EXPECT_EQ(background.GetImagePos(), CBackgroundStyle::ePosLeftCenter);
    // The 12 typed above is still there, although "Left Center" would be 50 per cent vertically.
    EXPECT_EQ(background.GetExactYPos(), 12);
}

TEST(BackgroundStyleBox, ColourRepeatAndFixedReachTheStyle)
{
    CBackgroundStyle background;
    // Gives the check box a known start, so that one click on it means true.
    background.SetFixed(false);
    SLbChangeLog log;
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    CBackgroundStyleBox box(&background);
    box.SetHelper(&helper);
    s.Add(&box);
    LbLoad(&box);
    // Filling the controls from the style must not count as a change by the user, or merely
    // opening the box would report one.
    EXPECT_TRUE(log.entries.isEmpty());
    LbOpenImageSection(&box);
    // All three bytes are equal, so this does not show the order of red and blue; the border test
    // with "FF0000" does.
    LbRetype(&box, IDC_EDIT_BG_COLOR, "C0C0C0");
    EXPECT_EQ(background.GetBgColor()->GetColor(), 0xC0C0C0u);
    LbClick(&box, IDC_CHECK_REPEAT_X);
    EXPECT_TRUE(background.IsRepeatX());
    EXPECT_FALSE(background.IsRepeatY());
    LbClick(&box, IDC_CHECK_FIXED);
    EXPECT_FALSE(background.IsFixed()) << "\"Fixed:\" waits for the next save";
    // Counted before SaveStyle(), so the number comes from the edits alone. The check is a lower
    // bound, as one edit may report more than once.
    const int updates = log.Count("update");
    EXPECT_GE(updates, 2);
    box.SaveStyle();
    EXPECT_TRUE(background.IsFixed());
}

TEST(BackgroundStyleBox, AnImageComesFromBrowsingAndNoneDropsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("tile.png");
    // The size matters, as it has to appear in the tool tip as 120 by 80.
    QImage tile(120, 80, QImage::Format_RGB32);
    tile.fill(QColor(30, 160, 90));
    ASSERT_TRUE(tile.save(path));

    CBackgroundStyle background;
    background.SetImageFilePath(QString());
    SLbStack s;
    CBackgroundStyleBox box(&background);
    s.Add(&box);
    LbLoad(&box);

    // Cancelling the file chooser must leave both the preview and the style without an image.
    LbImageCommand(&box, ID_IMAGE_BROWSE, [] { BvnTestPrompts().QueueCancel(); });
    EXPECT_EQ(box.GetImageStatic()->GetImageFileName(), "");
    EXPECT_EQ(background.GetImageFilePath(), "");

    LbImageCommand(&box, ID_IMAGE_BROWSE, [&] { BvnTestPrompts().QueuePath(path); });
    // The last prompt recorded is the file chooser, which shows that the menu command led on to
    // it.
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::OpenFile);
    // A browsed file is in the style at once, without SaveStyle(). An image from the gallery
    // behaves differently and waits for the save.
    EXPECT_EQ(background.GetImageFilePath(), path);
    EXPECT_EQ(box.GetImageStatic()->toolTip(), path + "\nSize: 120px X 80px");
    EXPECT_EQ(box.GetImageStatic()->windowTitle(), "")
        << "the chooser's path is not kept as the static's text";
    BvnSaveWidgetPicture(&box, "lookbench");

    LbImageCommand(&box, ID_IMAGE_NONE);
    EXPECT_EQ(background.GetImageFilePath(), "");
    EXPECT_EQ(box.GetImageStatic()->toolTip(), "");
}

TEST(BackgroundStyleBox, AGalleryTextureReachesTheStyleAtTheNextSave)
{
    QTemporaryDir gallery;
    // The picture goes into the "textures" subfolder of the gallery folder, where the dialog is
    // expected to find it.
    ASSERT_TRUE(QDir(gallery.path()).mkpath("textures"));
    const QString path = gallery.filePath("textures/wood.png");
    QImage wood(64, 48, QImage::Format_RGB32);
    wood.fill(QColor(150, 100, 50));
    ASSERT_TRUE(wood.save(path));
    // Has to be set before the gallery dialog opens. The setting outlives the box, so it is
    // removed again at the end of the test.
    BvnSetAppSettingValue("ImageGalleryPath", gallery.path());

    CBackgroundStyle background;
    SLbStack s;
    CBackgroundStyleBox box(&background);
    s.Add(&box);
    LbLoad(&box);
    LbImageCommand(&box, ID_IMAGE_GALLERY, [] {
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            auto* list = dialog->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            // The folder holds one picture, so the list must have exactly one entry, and item 0
            // below is wood.png.
            ASSERT_EQ(list->count(), 1);
            list->setCurrentItem(list->item(0));
            // The OK button is found by its id as object name; clicking it ends the dialog as a
            // user would.
            dialog->findChild<QAbstractButton*>(QString::number(IDOK))->click();
        });
    });
    // From here until the save the two differ: the preview already has the new path while the
    // style still has none.
    EXPECT_EQ(box.GetImageStatic()->GetImageFileName(), path);
    EXPECT_EQ(box.GetImageStatic()->toolTip(), path + "\nSize: 64px X 48px");
    EXPECT_EQ(background.GetImageFilePath(), "") << "not stored before the next save";
    box.SaveStyle();
    EXPECT_EQ(background.GetImageFilePath(), path);
    BvnRemoveAppSettingValue("ImageGalleryPath");
}

TEST(BorderStyleBox, ADetailedBorderOpensTheSidesAndMovesTheLabelsAboveThem)
{
    CBorderStyle border;
    // Set before loading, because the load decides from it whether the section for the sides is
    // open.
    border.SetDetailed(true);
    border.GetLeftBorder()->SetWidth(2);
    // Colours are stored with red in the lowest byte but shown as red, green, blue. So 0x0000FF is
    // red and must read "FF0000" in the edit field.
    border.GetLeftBorder()->GetColor()->SetColor(0x0000FF);
    border.GetLeftBorder()->SetStyle(CBorderStyleAttribs::eDashed);
    SLbStack s;
    CBorderStyleBox box(&border);
    s.Add(&box);
    // Height and label position are measured before the load, while the section is still closed,
    // and serve as the reference for the collapse at the end.
    const int collapsed = box.height();
    const QRect labelCollapsed = LbControl(&box, IDC_LABEL_WIDTH)->geometry();
    LbLoad(&box);
    EXPECT_GT(box.height(), collapsed);
    EXPECT_EQ(LbControl<QLabel>(&box, IDC_LABEL_WIDTH)->text(), "<b>Width</b>");
    // These controls give way while the sides are open; 9449 is checked again after the collapse
    // and must be back.
    for (int id : {9449, 9455, 9459, 9419})
        EXPECT_FALSE(LbControl(&box, id)->isVisible()) << id;
    const QRect label = LbControl(&box, IDC_LABEL_WIDTH)->geometry();
    const QRect leftWidth = LbControl(&box, 9463)->geometry();
    // bottom() + 1 is the first pixel below the label, so the difference is the real gap of 4
    // pixels.
    EXPECT_EQ(leftWidth.top() - (label.bottom() + 1), 4) << "the labels stand right above the left row";
    EXPECT_EQ(LbControl<QLineEdit>(&box, 9465)->text(), "FF0000");
    EXPECT_EQ(LbControl<QComboBox>(&box, 9466)->currentText(), "Dashed");
    BvnSaveWidgetPicture(&box, "lookbench");

    // Closing the section is more than a matter of display: it also turns the detailed border off
    // in the style.
    LbControl<CSectionHeader2>(&box, IDC_SECTION_BORDER)->ExpandEx(false);
    EXPECT_EQ(box.height(), collapsed);
    EXPECT_FALSE(border.IsDetailed());
    EXPECT_TRUE(LbControl(&box, 9449)->isVisible());
    // The labels must return to exactly where they were, so opening and closing may not add up to
    // a shift.
    EXPECT_EQ(LbControl(&box, IDC_LABEL_WIDTH)->geometry(), labelCollapsed);
    BvnSaveWidgetPicture(&box, "lookbench", "collapsed");
}

TEST(BorderStyleBox, ASideIsEditedAloneAndTheUpdateReceiverIsNeverTold)
{
    CBorderStyle border;
    SLbChangeLog log;
    CStyleHelper helper(nullptr, nullptr, nullptr, nullptr, &log, true);
    SLbStack s;
    CBorderStyleBox box(&border);
    box.SetHelper(&helper);
    // One log serves both as the helper's receiver and as the preview link. The entry names keep
    // the two apart: "refresh" must turn up, "update" must not.
    box.SetPreviewLink(&log);
    s.Add(&box);
    LbLoad(&box);
    // Taken after the load and before any edit, so a later difference can only come from editing
    // the top side.
    const quint32 rightBefore = box.GetRow(2).button->GetColor();
    const int bottomBefore = border.GetBottomBorder()->GetWidth();

    LbControl<CSectionHeader2>(&box, IDC_SECTION_BORDER)->ExpandEx(true);
    EXPECT_TRUE(border.IsDetailed()) << "an expanded section means borders per side";
    LbRetype(&box, 9436, "00FF00"); // top
    // Row 3 follows the field edited above, while row 2 keeps its colour: a side's colour must not
    // spread to the others.
    EXPECT_EQ(box.GetRow(3).button->GetColor(), 0x00FF00u);
    EXPECT_EQ(box.GetRow(2).button->GetColor(), rightBefore);
    EXPECT_EQ(border.GetTopBorder()->GetColor()->GetColor(), 0x00FF00u);
    LbRetype(&box, 9435, "5");
    EXPECT_EQ(border.GetTopBorder()->GetWidth(), 5);
    // The 5 goes to the top side alone; the opposite side keeps the width it had after loading.
    EXPECT_EQ(border.GetBottomBorder()->GetWidth(), bottomBefore);
    EXPECT_GE(log.Count("refresh"), 1);
    // The background box reports its edits as "update" through the same kind of helper. The border
    // box is given one too but must stay silent there.
    EXPECT_EQ(log.Count("update"), 0);
}
