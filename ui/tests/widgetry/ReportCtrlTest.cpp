// The report list: check boxes that are never edited in place, single and
// several marks, and the announcement of an in-place edit that changed text.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ReportCtrl.h"

namespace {
// Checks a table with a check box column and two text columns through its public calls, its signal
// and its in-place editor. Each test builds its own visible, editable list with the rows Apple and
// Pear, so marks and edits don't leak between tests. Edits start with StartEdit and end by a key
// or EndEdit; the commit changes the cell and emits EditCommitted if the text differs. The editor
// exists only while a cell is being edited, so Editor() is of use only after a successful
// StartEdit.
struct SReportFixture
{
    CReportCtrl list;
    SReportFixture()
    {
        // Columns are separated by semicolons, and each is a title, a comma and a width in pixels.
        list.SetColumnHeader(QStringLiteral("Selected,60;Caption,130;Value,60"));
        list.SetCheckboxStyle(CReportCtrl::kCheckboxes);
        list.SetEditable(true);
        // Row 9 lies beyond the end, so the item is appended: Apple becomes row 0 and Pear row 1.
        list.InsertItem(9, {QString(), QStringLiteral("Apple"), QStringLiteral("apple")});
        list.InsertItem(9, {QString(), QStringLiteral("Pear"), QStringLiteral("pear")});
        list.resize(300, 150);
        list.show();
    }
    QLineEdit* Editor() { return list.findChild<QLineEdit*>(); }
};
} // namespace

TEST(ReportCtrl, TheColumnTextGivesTitlesAndWidthsAndTheCheckBoxCellIsNotEdited)
{
    SReportFixture f;
    ASSERT_EQ(f.list.columnCount(), 3);
    EXPECT_EQ(f.list.horizontalHeaderItem(1)->text(), "Caption");
    EXPECT_EQ(f.list.columnWidth(0), 60);
    EXPECT_EQ(f.list.columnWidth(1), 130);
    // Column 0 holds the check box and refuses the editor although the list is editable.
    EXPECT_FALSE(f.list.StartEdit(0, 0));
    EXPECT_TRUE(f.list.StartEdit(0, 2));
}

TEST(ReportCtrl, SingleMarkClearsTheOthersAndSeveralMarksAreIndependent)
{
    SReportFixture f;
    f.list.SetCheck(0);
    f.list.SetCheck(1);
    EXPECT_EQ(f.list.GetCheckedItems(), (QList<int>{0, 1}));
    // Switching to the single style keeps only the first of the marks already set: {0, 1} becomes
    // {0}.
    f.list.SetCheckboxStyle(CReportCtrl::kSingleCheckbox);
    EXPECT_EQ(f.list.GetCheckedItems(), (QList<int>{0}));
    // In this style a new mark replaces the old one instead of joining it.
    f.list.SetCheck(1);
    EXPECT_EQ(f.list.GetCheckedItems(), (QList<int>{1}));
}

TEST(ReportCtrl, AnEditIsAnnouncedWithRowAndColumnOnlyWhenItsTextChanged)
{
    struct SCase
    {
        const char* name;
        int column;
        QString typed; // replaces the cell's text
        int endKey;
        bool announced;
    } cases[] = {
        {"changed caption", 1, QStringLiteral("Plum"), Qt::Key_Return, true},
        {"changed value", 2, QStringLiteral("plum"), Qt::Key_Return, true},
        {"same text", 1, QStringLiteral("Pear"), Qt::Key_Return, false},
        {"escaped", 1, QStringLiteral("Plum"), Qt::Key_Escape, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so row 1 holds Pear and pear again; the "same text" case
        // depends on that.
        SReportFixture f;
        QSignalSpy spy(&f.list, &CReportCtrl::EditCommitted);
        ASSERT_TRUE(f.list.StartEdit(1, c.column));
        QLineEdit* editor = f.Editor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key(c.endKey));
        QCoreApplication::processEvents(); // the view commits after the key
        ASSERT_EQ(spy.count(), c.announced ? 1 : 0);
        // The recorded signal may be indexed only when there is one; its arguments are the row,
        // then the column.
        if (c.announced) {
            EXPECT_EQ(spy[0][0].toInt(), 1);
            EXPECT_EQ(spy[0][1].toInt(), c.column);
            EXPECT_EQ(f.list.GetItemText(1, c.column), c.typed);
        }
    }
}

TEST(ReportCtrl, EndEditKeepsTheTypedTextAndAnnouncesIt)
{
    SReportFixture f;
    QSignalSpy spy(&f.list, &CReportCtrl::EditCommitted);
    ASSERT_TRUE(f.list.StartEdit(0, 1));
    f.Editor()->setText(QStringLiteral("Quince"));
    // No key is pressed here: EndEdit by itself must commit the open editor, and announce it just
    // once.
    f.list.EndEdit();
    EXPECT_EQ(f.list.GetItemText(0, 1), "Quince");
    EXPECT_EQ(spy.count(), 1);
}

TEST(ReportCtrl, SwappingRowsTakesTheirMarksAlongAndRefusesRowsOutside)
{
    SReportFixture f;
    f.list.SetCheckboxStyle(CReportCtrl::kSingleCheckbox);
    f.list.SetCheck(1);
    ASSERT_TRUE(f.list.SwapItems(0, 1));
    EXPECT_EQ(f.list.GetItemText(0, 1), "Pear");
    // The whole row moves, not only the caption: column 2 has changed places too.
    EXPECT_EQ(f.list.GetItemText(1, 2), "apple");
    // The mark was on Pear in row 1 and follows it to row 0.
    EXPECT_EQ(f.list.GetCheckedItems(), (QList<int>{0}));
    // With two rows the valid indexes are 0 and 1, so 2 is just past the end.
    EXPECT_FALSE(f.list.SwapItems(1, 2));
    EXPECT_FALSE(f.list.SwapItems(-1, 0));
}
