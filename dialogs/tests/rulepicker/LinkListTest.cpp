// The link list: which cells become links, where a link's text lies in
// each alignment, the pointer turning links red and back, clicks on the
// text and beside it, and refilling after clearing.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "LinkListCtrl.h"
#include "WidgetPictures.h"

namespace {
class CLinkClickRecorder : public IListLinkClickEventHandler
{
public:
    QList<QPair<int, int>> clicks;
    void OnListLinkClick(int row, int column) override { clicks.append({row, column}); }
};

// A shown list of three columns (wide text, "Edit", "Remove") and rows.
struct SLinkListFixture
{
    CLinkListCtrl list;
    CLinkClickRecorder handler;

    explicit SLinkListFixture(int rows, Qt::Alignment linkAlignment = Qt::AlignLeft)
    {
        list.InsertColumn(0, "Condition", Qt::AlignLeft, 200);
        list.InsertColumn(1, " ", linkAlignment, 90);
        list.InsertColumn(2, " ", linkAlignment, 90);
        Fill(rows);
        list.SetLinkClickHandler(&handler);
        list.resize(420, 160);
        list.show();
        QApplication::processEvents();
    }
    void Fill(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            list.InsertItem(row, QStringLiteral("condition %1").arg(row));
            list.SetItemText(row, 1, "Edit");
            list.SetItemText(row, 2, "Remove");
            EXPECT_TRUE(list.AddLink(row, 1, QString(), "Modify this condition"));
            EXPECT_TRUE(list.AddLink(row, 2, QString(), "Remove this condition"));
        }
    }
    QPoint TextCentre(int row, int column) const { return list.GetLinkRect(row, column).ToQRect().center(); }
    void MoveTo(const QPoint& point) { QTest::mouseMove(list.viewport(), point); }
    void ClickAt(const QPoint& point) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point); }
};

// Pixels of the colour inside the rectangle (of the viewport) in a grab.
int LinkPixels(const QImage& image, const QRect& rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

QImage GrabViewport(CLinkListCtrl& list)
{
    return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb Opaque(QRgb colour)
{
    return colour | 0xFF000000u;
}
} // namespace

TEST(LinkList, LinksGoOnlyToCellsThatExistAndACellKeepsItsFirstLink)
{
    SLinkListFixture f(2);
    struct SCell
    {
        int row;
        int column;
    };
    for (const SCell cell : {SCell{-1, 1}, SCell{2, 1}, SCell{0, -1}, SCell{0, 3}}) {
        EXPECT_FALSE(f.list.AddLink(cell.row, cell.column, "x", "tip")) << cell.row << "," << cell.column;
        EXPECT_FALSE(f.list.IsLink(cell.row, cell.column)) << cell.row << "," << cell.column;
    }
    // Row 1 column 0 and row 0 column 100 would share a key: column 100
    // is beyond the links' columns even in a list that wide.
    f.list.setColumnCount(101);
    EXPECT_FALSE(f.list.AddLink(0, 100, "x", "tip"));
    EXPECT_FALSE(f.list.IsLink(1, 0));
    f.list.setColumnCount(3);

    EXPECT_TRUE(f.list.AddLink(0, 1, "second", "second tip"));
    QHelpEvent help(QEvent::ToolTip, f.TextCentre(0, 1), f.list.viewport()->mapToGlobal(f.TextCentre(0, 1)));
    QApplication::sendEvent(f.list.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), "Modify this condition");
    // Beside the text the tooltip goes away.
    const CRect cell = CRect::FromQRect(f.list.visualRect(f.list.model()->index(0, 1)));
    const QPoint margin(cell.left + 2, cell.top + cell.Height() / 2);
    QHelpEvent beside(QEvent::ToolTip, margin, f.list.viewport()->mapToGlobal(margin));
    QApplication::sendEvent(f.list.viewport(), &beside);
    for (int wait = 0; wait < 50 && QToolTip::isVisible(); ++wait)
        QTest::qWait(20); // the tip fades out
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(LinkList, AClickOnTheTextCallsTheHandlerAndOneBesideItDoesNot)
{
    SLinkListFixture f(3);
    const CRect cell = CRect::FromQRect(f.list.visualRect(f.list.model()->index(2, 2)));
    const CRect text = f.list.GetLinkRect(2, 2);
    // In the cell's margin, below the text's end, and on a text that is no link.
    f.ClickAt(QPoint(cell.left + 2, cell.top + cell.Height() / 2));
    f.ClickAt(QPoint(text.right + 3, text.top + text.Height() / 2));
    f.ClickAt(f.TextCentre(2, 0));
    EXPECT_TRUE(f.handler.clicks.isEmpty());
    EXPECT_FALSE(f.list.IsPointOnLink(QPoint(text.right, text.top), 2, 2)); // right is outside
    EXPECT_TRUE(f.list.IsPointOnLink(QPoint(text.right - 1, text.bottom - 1), 2, 2));

    f.ClickAt(f.TextCentre(2, 2));
    f.ClickAt(QPoint(text.left, text.top));
    f.ClickAt(f.TextCentre(1, 1));
    EXPECT_EQ(f.handler.clicks, (QList<QPair<int, int>>{{2, 2}, {2, 2}, {1, 1}}));
    // The click still selects the row.
    EXPECT_EQ(f.list.currentRow(), 1);
}

TEST(LinkList, ThePointerMovingFromOneLinkOntoTheNextTurnsTheFirstBlueAndTheSecondRed)
{
    SLinkListFixture f(2);
    const QRect edit = f.list.GetLinkRect(0, 1).ToQRect();
    const QRect remove = f.list.GetLinkRect(0, 2).ToQRect();
    const QRgb blue = Opaque(CLinkListCtrl::kLinkColour);
    const QRgb red = Opaque(CLinkListCtrl::kHoverColour);

    QImage image = GrabViewport(f.list);
    EXPECT_GT(LinkPixels(image, edit, blue), 0);
    EXPECT_GT(LinkPixels(image, remove, blue), 0);
    EXPECT_EQ(LinkPixels(image, edit, red) + LinkPixels(image, remove, red), 0);

    f.MoveTo(f.TextCentre(0, 1));
    EXPECT_TRUE(f.list.IsHover(0, 1));
    image = GrabViewport(f.list);
    EXPECT_GT(LinkPixels(image, edit, red), 0);
    EXPECT_EQ(LinkPixels(image, edit, blue), 0);

    // Straight onto the next column's link: one move.
    f.MoveTo(f.TextCentre(0, 2));
    EXPECT_FALSE(f.list.IsHover(0, 1));
    EXPECT_TRUE(f.list.IsHover(0, 2));
    image = GrabViewport(f.list);
    BvnSaveImagePicture(image, "rulepicker");
    EXPECT_GT(LinkPixels(image, edit, blue), 0);
    EXPECT_EQ(LinkPixels(image, edit, red), 0);
    EXPECT_GT(LinkPixels(image, remove, red), 0);
    EXPECT_EQ(LinkPixels(image, remove, blue), 0);

    // Off the text within the same cell, and onto another row's link.
    const CRect cell = CRect::FromQRect(f.list.visualRect(f.list.model()->index(0, 2)));
    f.MoveTo(QPoint(cell.left + 2, cell.top + cell.Height() / 2));
    EXPECT_FALSE(f.list.IsHover(0, 2));
    f.MoveTo(f.TextCentre(1, 1));
    EXPECT_TRUE(f.list.IsHover(1, 1));
    f.MoveTo(f.TextCentre(1, 0));
    EXPECT_FALSE(f.list.IsHover(1, 1));
}

TEST(LinkList, AfterClearingAndRefillingTheNewLinksWorkAndNoOldRecordRemains)
{
    SLinkListFixture f(3);
    f.MoveTo(f.TextCentre(2, 2));
    ASSERT_TRUE(f.list.IsHover(2, 2));
    f.list.ClearList();
    EXPECT_EQ(f.list.rowCount(), 0);
    EXPECT_EQ(f.list.columnCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FALSE(f.list.IsLink(row, column)) << row << "," << column;

    f.Fill(1);
    EXPECT_FALSE(f.list.IsLink(2, 2));
    EXPECT_FALSE(f.list.IsHover(0, 2));
    f.MoveTo(f.TextCentre(0, 2));
    EXPECT_TRUE(f.list.IsHover(0, 2));
    f.ClickAt(f.TextCentre(0, 2));
    EXPECT_EQ(f.handler.clicks, (QList<QPair<int, int>>{{0, 2}}));
}

TEST(LinkList, TheLinkRectangleLiesUnderTheTextAsDrawnInEachAlignment)
{
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
        SCOPED_TRACE(int(alignment));
        SLinkListFixture f(1, alignment);
        const CRect cell = CRect::FromQRect(f.list.visualRect(f.list.model()->index(0, 2)));
        const CRect link = f.list.GetLinkRect(0, 2);
        const QImage image = GrabViewport(f.list);
        BvnSaveImagePicture(image, "rulepicker", QString::number(int(alignment)));

        // Where the blue text's pixels are within the cell.
        QRect ink;
        const QRgb blue = Opaque(CLinkListCtrl::kLinkColour);
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (image.pixel(x, y) == blue)
                    ink = ink.united(QRect(x, y, 1, 1));
        ASSERT_FALSE(ink.isNull());
        const CRect drawn = CRect::FromQRect(ink);
        EXPECT_GE(drawn.left, link.left);
        EXPECT_LE(drawn.right, link.right + 1);
        EXPECT_GE(drawn.top, link.top);
        EXPECT_LE(drawn.bottom, link.bottom + 1);
        // The text fills its rectangle across, give or take a pixel of
        // the glyphs' side bearings.
        EXPECT_LE(drawn.left - link.left, 2);
        EXPECT_LE(link.right - drawn.right, 2);
        // The rectangle sits as the column aligns it, 6 pixels in.
        const int leftGap = link.left - cell.left;
        const int rightGap = cell.right - link.right;
        if (alignment == Qt::AlignLeft)
            EXPECT_EQ(leftGap, CLinkListCtrl::kTextMargin);
        else if (alignment == Qt::AlignRight)
            EXPECT_EQ(rightGap, CLinkListCtrl::kTextMargin);
        else
            EXPECT_LE(std::abs(leftGap - rightGap), 1);
    }
}
