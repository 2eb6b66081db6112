// The grid over rows read when shown: only the rows shown are read, a click
// on the heading row sorts by that column as the cell grid does, the record
// numbers follow their rows, and letting go of the source empties it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "VirtualGridCtrl.h"
#include "WidgetPictures.h"

namespace {

// Rows made from their numbers, counting which records were read.
class CCountingSource : public IGridRowSource
{
public:
    // The count is taken as given and no rows are stored, so two million records cost no memory
    // here.
    explicit CCountingSource(int count) : m_nCount(count) {}
    int GetRecordCount() const override { return m_nCount; }
    // This is the counted way to read. A grid that fetches rows it does not show gives itself away
    // in m_read and m_nReads.
    QStringList GetRecord(int record) const override
    {
        m_read.insert(record);
        ++m_nReads;
        return Fields(record);
    }
    // Hands over one column of every record without touching the counters, so reads made this way
    // do not count as rows read.
    void ReadColumn(int column, const std::function<void(int, const QString&)>& take) const override
    {
        for (int record = 0; record < m_nCount; ++record)
            take(record, Fields(record).value(column));
    }
    // Both ways of reading get their texts here, so a derived source replaces this one method and
    // keeps the counting.
    virtual QStringList Fields(int record) const
    {
        return {QStringLiteral("name %1").arg(record), QString::number(record % 7)};
    }

    int m_nCount;
    // Mutable because GetRecord is const. The set holds each record once, so a second read of the
    // same record shows only in m_nReads.
    mutable std::set<int> m_read;
    mutable int m_nReads = 0;
};

// A few rows given as texts.
class CTableSource : public CCountingSource
{
public:
    // The base is initialised before m_rows, so the size is taken while rows still holds its
    // content.
    explicit CTableSource(QList<QStringList> rows)
        : CCountingSource(int(rows.size())), m_rows(std::move(rows))
    {
    }
    // value() gives an empty list for a record out of range, where indexing would not be allowed.
    QStringList Fields(int record) const override { return m_rows.value(record); }
    QList<QStringList> m_rows;
};

class VirtualGridCtrlTest : public ::testing::Test
{
protected:
    VirtualGridCtrlTest()
    {
        m_host.resize(420, 300);
        m_grid = new CVirtualGridCtrl;
        m_grid->Create(QRect(0, 0, 400, 280), &m_host, 7003,
                       CGridCtrl::kStyleChild | CGridCtrl::kStyleVisible);
        m_host.show();
        // A constructor cannot use ASSERT_TRUE, which returns a value-less return, so a window
        // that never shows is only noted as a failure.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }
    ~VirtualGridCtrlTest() override { delete m_grid; }

    // Gives each row below the heading as "text/number". The number is read from column 0
    // whichever column is asked for, so "a/2" in column 1 is the text of the second record.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 1; row < m_grid->GetRowCount(); ++row)
            texts << m_grid->GetItemText(row, column) + u'/' + QString::number(m_grid->GetItemData(row, 0));
        return texts;
    }
    void ClickHeading(int column)
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->GetCellRect(0, column).center());
    }

    QWidget m_host;
    CVirtualGridCtrl* m_grid;
};

TEST_F(VirtualGridCtrlTest, OnlyTheRowsShownAreReadHoweverManyThereAre)
{
    CCountingSource source(2000000);
    m_grid->SetRowSource(&source, {QStringLiteral("Name"), QStringLiteral("Group")});
    // repaint() paints before it returns, so the reads it causes are counted by the time of the
    // checks.
    m_grid->viewport()->repaint();
    EXPECT_EQ(m_grid->GetRowCount(), 2000001);
    EXPECT_EQ(m_grid->GetFixedRowCount(), 1);
    EXPECT_EQ(m_grid->GetItemText(0, 1), QStringLiteral("Group"));
    // Row 0 is the heading, so row 1999999 shows record 1999998, while its number counts from 1
    // and is 1999999.
    EXPECT_EQ(m_grid->GetItemText(1999999, 0), QStringLiteral("name 1999998"));
    EXPECT_EQ(m_grid->GetItemData(1999999, 0), 1999999);
    EXPECT_EQ(m_grid->GetItemData(1999999, 1), 0);
    EXPECT_EQ(m_grid->GetItemData(0, 0), 0);
    QScrollBar* bar = m_grid->verticalScrollBar();
    for (int step = 0; step <= 10; ++step) {
        // Multiplying before dividing makes step 10 land exactly on the maximum, which brings the
        // last row into view.
        bar->setValue(bar->maximum() * step / 10);
        m_grid->viewport()->repaint();
    }
    // Eleven stops share this limit, which leaves about 90 records for each.
    EXPECT_LT(source.m_read.size(), 1000u) << "rows read that were never shown";
    EXPECT_TRUE(source.m_read.count(1999999)) << "the last row was shown";
    // What is shown again is not read again.
    const int reads = source.m_nReads;
    m_grid->viewport()->repaint();
    EXPECT_EQ(source.m_nReads, reads);
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_host, QStringLiteral("cellmatrix")).isEmpty());

    m_grid->SetRowSource(nullptr, {});
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_EQ(m_grid->GetColumnCount(), 0);
    EXPECT_EQ(m_grid->GetItemText(1, 0), QString());
}

TEST_F(VirtualGridCtrlTest, HeadingClickSortsAsTheCellGridDoesAndRecordNumbersFollow)
{
    CTableSource source({{"10", "c"}, {"9", "a"}, {"x", "B"}, {"100", "b"}, {" 9 ", "A"}, {"X", "d"}});
    m_grid->SetRowSource(&source, {QStringLiteral("Amount"), QStringLiteral("Who")});
    m_grid->SetHeaderSort(true);
    ClickHeading(0);
    // By value 9 comes before 10 and 100, and " 9 " equals "9" in spite of its spaces, so records
    // 2 and 5 keep their order.
    EXPECT_EQ(Column(0), QStringList({"9/2", " 9 /5", "10/1", "100/4", "x/3", "X/6"}))
        << "numbers by value before texts, equal ones in their order";
    ClickHeading(0);
    // The second click turns the order round but not the equal ones: x/3 still stands before X/6,
    // and 9/2 before " 9 /5".
    EXPECT_EQ(Column(0), QStringList({"x/3", "X/6", "100/4", "10/1", "9/2", " 9 /5"}));
    ClickHeading(1);
    // The rows stood as records 3, 6, 4, 1, 2, 5, so B/3 stays ahead of b/4 and a/2 ahead of A/5.
    EXPECT_EQ(Column(1), QStringList({"a/2", "A/5", "B/3", "b/4", "c/1", "d/6"}))
        << "texts without regard to case, equal ones in the order shown before";
    EXPECT_EQ(m_grid->GetItemText(0, 1), QStringLiteral("Who")) << "the heading row stays on top";

    m_grid->SetHeaderSort(false);
    ClickHeading(0);
    // Had the click still sorted by Amount, c/1 would now stand third.
    EXPECT_EQ(Column(1), QStringList({"a/2", "A/5", "B/3", "b/4", "c/1", "d/6"}));
}

TEST_F(VirtualGridCtrlTest, WholeRowsAreSelectedOneAtATimeAndCopiedAsTabbedLines)
{
    CTableSource source({{"Anna", "first"}, {"Ben", "second"}});
    m_grid->SetRowSource(&source, {QStringLiteral("Name"), QStringLiteral("Comments")});
    // The range covers the heading and only column 0 of row 1, yet the selection must drop the
    // first and widen to column 1.
    m_grid->SetSelectedRange(0, 0, 1, 0);
    EXPECT_FALSE(m_grid->IsCellSelected(0, 0)) << "the heading row is never selected";
    EXPECT_TRUE(m_grid->IsCellSelected(1, 1));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->GetCellRect(2, 0).center());
    EXPECT_FALSE(m_grid->IsCellSelected(1, 0));
    EXPECT_TRUE(m_grid->IsCellSelected(2, 0));
    EXPECT_TRUE(m_grid->IsCellSelected(2, 1));
    EXPECT_EQ(m_grid->GetFocusCell().row, 2);
    m_grid->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ben\tsecond\r\n"));

    // The spy records only what is emitted after it is made, so it comes before the double click.
    QSignalSpy spy(m_grid, &CVirtualGridCtrl::GridDoubleClicked);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->GetCellRect(1, 1).center());
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(spy.size(), 1);
    // The signal carries the control number given to Create, then the row and the column.
    EXPECT_EQ(spy.first().value(0).toUInt(), 7003u);
    EXPECT_EQ(spy.first().value(1).toInt(), 1);
    EXPECT_EQ(spy.first().value(2).toInt(), 1);
}

} // namespace
