// Section separators as laid out and drawn, and the combo box and list helpers.
#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "CommonUIUtils.h"
#include "StaticSeparator.h"
#include "WidgetPictures.h"

namespace {
// The width the caption takes before the line: its text and one space.
int SeparatorCaptionWidth(const CStaticSeparator& label)
{
    // An empty caption must give 0 and not the width of the space, because the line then starts at
    // the left edge. The label's own font is measured, so the bold weight counts.
    return label.text().isEmpty() ? 0 : label.fontMetrics().horizontalAdvance(label.text() + " ");
}
} // namespace

TEST(StaticSeparator, TheLineFollowsTheBoldCaptionOrFillsTheWholeWidth)
{
    QWidget window;
    window.resize(400, 120);
    auto* plain = new CStaticSeparator(QString(), &window);
    plain->setGeometry(10, 10, 300, 20);
    auto* titled = new CStaticSeparator("Form submission", &window);
    titled->setGeometry(10, 50, 300, 20);
    window.show();

    // The line's geometry is relative to its separator, so it starts at (0, 0) although the
    // separator stands at (10, 10).
    EXPECT_EQ(plain->GetLine()->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(plain->GetLine()->objectName(), "65535");
    EXPECT_EQ(titled->font().weight(), QFont::Bold);
    const int start = SeparatorCaptionWidth(*titled);
    EXPECT_GT(start, 0);
    // The line takes what the caption leaves of the 300 pixels, over the full height.
    EXPECT_EQ(titled->GetLine()->geometry(), QRect(start, 0, 300 - start, 20));

    // A new caption lays the line out again, whichever setter it came through.
    titled->setText("Mail");
    EXPECT_EQ(titled->GetLine()->x(), SeparatorCaptionWidth(*titled));
    // QLabel::setText is not virtual, so this call goes past the separator's own setter. grab()
    // forces a paint, by which time the line must have moved.
    static_cast<QLabel*>(titled)->setText("Thank-you page options");
    titled->grab();
    EXPECT_EQ(titled->GetLine()->x(), SeparatorCaptionWidth(*titled));

    // A wider label widens the line by as much; the line takes the new height.
    const QRect before = titled->GetLine()->geometry();
    // From 300 to 350 pixels the line gains 50, while its left edge stays behind the unchanged
    // caption.
    titled->resize(350, 24);
    EXPECT_EQ(titled->GetLine()->geometry(), QRect(before.left(), 0, before.width() + 50, 24));
    EXPECT_FALSE(BvnSaveWidgetPicture(&window, "widgetry").isEmpty());
}

TEST(StaticSeparator, WithoutVisualStylesTheLineIsEtchedInTwoColours)
{
    // On a white surface, as the program's dialogs are.
    QWidget window;
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    // Set on the window before the child is made; the separator inherits the white background.
    window.setPalette(white);
    auto* separator = new CStaticSeparator(QString(), &window);
    separator->setGeometry(0, 0, 200, 21);
    window.show();
    const QImage picture = separator->grab().toImage();
    const QColor shadow(separator->palette().color(QPalette::Dark).rgb());
    const QColor highlight(separator->palette().color(QPalette::Light).rgb());
    const QColor face(separator->palette().color(QPalette::Window).rgb());
    // If the two colours were equal, the pixel checks below could not tell the upper row from the
    // lower one.
    ASSERT_NE(shadow, highlight);
    EXPECT_EQ(face, QColor(Qt::white));
    // y = (21 - 1) / 2 = 10, from x 2 to x 197.
    EXPECT_EQ(picture.pixelColor(2, 10), shadow);
    // The last pixel of the line is 200 - 1 - 2 = 197.
    EXPECT_EQ(picture.pixelColor(197, 10), shadow);
    // The highlight lies one pixel below the shadow, at y = 11.
    EXPECT_EQ(picture.pixelColor(100, 11), highlight);
    EXPECT_EQ(picture.pixelColor(1, 10), face) << "2 pixels short of each end";
    EXPECT_EQ(picture.pixelColor(198, 11), face);
    EXPECT_EQ(picture.pixelColor(100, 9), face);

    // A tall, narrow separator is a vertical line.
    CSeparator vertical;
    vertical.resize(7, 60);
    const QImage upright = vertical.grab().toImage();
    // The same sum across the width: x = (7 - 1) / 2 = 3 for the shadow, and the highlight beside
    // it at 4.
    EXPECT_EQ(upright.pixelColor(3, 30), shadow);
    EXPECT_EQ(upright.pixelColor(4, 30), highlight);
    // y = 1 falls in the 2 pixels left free at the end of the line.
    EXPECT_EQ(upright.pixelColor(3, 1), QColor(vertical.palette().color(QPalette::Window).rgb()));
}

TEST(CommonUIUtils, ComboHelpersMatchExactlyAndSelectTheLastItemWithTheData)
{
    QComboBox combo;
    EXPECT_EQ(CCommonUIUtils::SelectExactItem(&combo, "Left"), -1) << "an empty list";
    // "Left Center" and the data value 2 each occur twice, so the checks below show which of two
    // matches a helper picks.
    combo.addItem("Left Top", 1);
    combo.addItem("Left Center", 0);
    combo.addItem("Center", 2);
    combo.addItem("Left Center", 2);
    combo.setCurrentIndex(-1);
    // With nothing selected the result is 0, the same value as the data of item 1, so 0 alone does
    // not prove a selection.
    EXPECT_EQ(CCommonUIUtils::GetSelectedItemData(&combo), 0);

    // The match is case-sensitive.
    EXPECT_EQ(CCommonUIUtils::SelectExactItem(&combo, "left center"), -1);
    EXPECT_EQ(combo.currentIndex(), -1) << "no match leaves the selection";
    EXPECT_EQ(CCommonUIUtils::SelectExactItem(&combo, "Left Center"), 1) << "the first of two";
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(CCommonUIUtils::GetSelectedItemData(&combo), 0);

    // Items 2 and 3 both carry the data 2; the last one wins, whereas SelectExactItem takes the
    // first match.
    CCommonUIUtils::SelectItemWithData(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(CCommonUIUtils::GetSelectedItemData(&combo), 2);
    // No item carries 7, so the selection stays at 3.
    CCommonUIUtils::SelectItemWithData(&combo, 7);
    EXPECT_EQ(combo.currentIndex(), 3);
}

TEST(CommonUIUtils, ASingleColumnListHasOneColumnAsWideAsTheListAndWholeRows)
{
    QWidget window;
    auto* list = new QTreeWidget(&window);
    list->setGeometry(0, 0, 240, 160);
    // Starts with three columns, so the helper has to remove two.
    list->setColumnCount(3);
    window.show();
    CCommonUIUtils::MakeSingleColumnList(list);
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->headerItem()->text(0), "");
    // Compared with the viewport and not with 240, since the list's frame can take part of that
    // width.
    EXPECT_EQ(list->columnWidth(0), list->viewport()->width());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}
