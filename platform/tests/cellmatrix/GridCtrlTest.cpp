// The grid as its users drive it: header cells, typing into cells, drop-down
// cells, list selection, item data through sorting, and the double click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "GridCtrl.h"
#include "WidgetPictures.h"

// Each test starts with a grid of no rows and no columns in a window of its own, and sets up the
// rows and columns it needs.
class GridCtrlTest : public ::testing::Test
{
protected:
    GridCtrlTest()
    {
        m_host.resize(320, 200);
        // The ID 7005 given to Create comes back as the grid's object name and as the first
        // argument of its double click signal.
        m_grid = new CGridCtrl(0, 0, 0, 0);
        m_grid->Create(QRect(0, 0, 300, 180), &m_host, 7005,
                       CGridCtrl::kStyleChild | CGridCtrl::kStyleVisible);
        m_host.show();
        m_host.activateWindow();
        // TypeInto looks for the editor through the application's focus widget, which is null
        // while no window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_host));
    }
    // Runs before m_host is destroyed. A deleted child leaves its parent, so the host does not
    // delete the grid a second time.
    ~GridCtrlTest() override { delete m_grid; }

    // Two columns and a header row and column, as the value maps set it up.
    void SetUpHeader()
    {
        // The size comes first because a text set outside the grid is refused. Row 0 and column 0
        // then become the fixed ones.
        m_grid->SetColumnCount(2);
        m_grid->SetRowCount(1);
        m_grid->SetItemText(0, 0, "Item");
        m_grid->SetItemText(0, 1, "Numeric Value");
        m_grid->SetFixedRowCount(1);
        m_grid->SetFixedColumnCount(1);
    }

    // The rectangle is in the viewport's coordinates, so clicks at this point go to viewport() and
    // not to the grid itself. Rows and columns count the fixed ones too.
    QPoint CellCentre(int row, int column) const
    {
        return m_grid->visualRect(m_grid->model()->index(row, column)).center();
    }

    // What a user's double click sends: a click, then the second press.
    void DoubleClick(int row, int column)
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
    }

    // Double-clicks the cell and types text into the editor that opens.
    void TypeInto(int row, int column, const QString& text)
    {
        // The assertion ends only this helper, not the test that called it. The editor is left
        // open with the new text; StopEditing puts it into the cell.
        DoubleClick(row, column);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor opened on " << row << "," << column;
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

    QWidget m_host;
    CGridCtrl* m_grid;
};

TEST_F(GridCtrlTest, HeaderCellsAreNotEditedAndStopEditingKeepsTypedText)
{
    SetUpHeader();
    // The header is row 0, so the first row added below it is 1.
    const int row = m_grid->InsertRow("red");
    EXPECT_EQ(row, 1);
    m_grid->SetItemText(row, 1, "1");
    EXPECT_EQ(m_grid->objectName(), "7005");
    EXPECT_EQ(m_grid->frameShape(), QFrame::NoFrame);

    // Header row and the item column stay as they are.
    for (const auto& cell : {std::pair{0, 1}, std::pair{1, 0}}) {
        // One cell lies in the fixed row and one in the fixed column; being in either is enough to
        // keep the editor from opening.
        DoubleClick(cell.first, cell.second);
        EXPECT_EQ(m_grid->IsEditing(), false) << cell.first << "," << cell.second;
        EXPECT_TRUE(m_grid->IsCellFixed(cell.first, cell.second));
    }

    TypeInto(row, 1, "2.5");
    // While the editor is open the cell still has its old text, so code that reads the cells has
    // to call StopEditing first or it misses the last entry.
    EXPECT_EQ(m_grid->GetItemText(row, 1), "1") << "the edit is still open";
    BvnSaveWidgetPicture(&m_host, "cellmatrix");
    m_grid->StopEditing();
    EXPECT_EQ(m_grid->GetItemText(row, 1), "2.5");
    EXPECT_EQ(m_grid->IsEditing(), false);
    m_grid->StopEditing(); // nothing open: no change
    EXPECT_EQ(m_grid->GetItemText(row, 1), "2.5");
}

TEST_F(GridCtrlTest, InsertingIntoAnEmptyGridGivesItAColumnOrARow)
{
    // A row needs a cell to hold its text, so the first row of an empty grid brings a column with
    // it.
    EXPECT_EQ(m_grid->InsertRow("first"), 0);
    EXPECT_EQ(m_grid->GetColumnCount(), 1);
    EXPECT_EQ(m_grid->InsertRow("before", 0), 0);
    // An index beyond the end appends: with two rows present, 99 becomes 2.
    EXPECT_EQ(m_grid->InsertRow("past the end", 99), 2);
    EXPECT_EQ(m_grid->GetItemText(0, 0), "before");
    EXPECT_EQ(m_grid->GetItemText(1, 0), "first");

    EXPECT_TRUE(m_grid->DeleteAllItems());
    // Clearing removes the columns and the fixed row count as well, so a caller has to set up the
    // header again.
    EXPECT_EQ(m_grid->GetRowCount(), 0);
    EXPECT_EQ(m_grid->GetColumnCount(), 0);
    EXPECT_EQ(m_grid->GetFixedRowCount(), 0);
    EXPECT_EQ(m_grid->InsertColumn("Name", 37, -1), 0);
    EXPECT_EQ(m_grid->InsertColumn("Type", 37, -1), 1);
    // The first column brings along the row that holds its heading; the second one uses the same
    // row.
    EXPECT_EQ(m_grid->GetRowCount(), 1);
    EXPECT_EQ(m_grid->GetItemText(0, 1), "Type");
    EXPECT_EQ(m_grid->GetCell(0, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));

    // Outside the grid nothing is read or written.
    EXPECT_FALSE(m_grid->SetItemText(5, 0, "x"));
    EXPECT_FALSE(m_grid->SetItemData(0, 9, 4));
    EXPECT_EQ(m_grid->GetItemText(-1, 0), "");
    EXPECT_EQ(m_grid->GetItemData(0, 2), 0);
    EXPECT_EQ(m_grid->GetCell(1, 0), nullptr);
    // Only row 0 exists here, so row 1 is already outside. Removing row 0 then leaves no rows.
    EXPECT_FALSE(m_grid->DeleteRow(1));
    EXPECT_TRUE(m_grid->DeleteRow(0));
    EXPECT_EQ(m_grid->GetRowCount(), 0);
}

// Both styles offer the same list; they differ in whether the user may also type a text of his
// own.
TEST_F(GridCtrlTest, DropDownCellOffersItsOptions)
{
    const struct
    {
        unsigned style;
        bool typing;
    } cases[] = {{CGridCellCombo::kDropDownList, false}, {CGridCellCombo::kDropDown, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.style);
        // The second pass needs a plain cell again, so the grid is emptied and built anew.
        m_grid->DeleteAllItems();
        SetUpHeader();
        m_grid->InsertRow("field");
        m_grid->SetItemText(1, 1, "TEXT");
        m_grid->SetItemData(1, 1, 42);
        ASSERT_TRUE(m_grid->SetCellType(1, 1, CGridCellCombo::GetThisClass()));
        // Changing the type puts another object in the cell's place. The pointer is therefore
        // fetched after the change, and text and data must have moved over to the new object.
        auto* combo = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(1, 1));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetText(), "TEXT") << "the new cell keeps the text";
        EXPECT_EQ(combo->GetData(), 42);
        combo->SetOptions({"INT", "TEXT", "DATE"});
        combo->SetStyle(test.style);

        DoubleClick(1, 1);
        auto* box = m_grid->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->currentText(), "TEXT");
        EXPECT_EQ(box->isEditable(), test.typing);
        // Index 2 is "DATE". As with typed text, the choice reaches the cell when editing stops.
        box->setCurrentIndex(2);
        m_grid->StopEditing();
        EXPECT_EQ(m_grid->GetItemText(1, 1), "DATE");
        // The closed editor is deleted only when its deferred event is handled. Until then
        // findChild could return the old box in the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor

        // Going back to a plain cell keeps the chosen text, though the options go with the old
        // object.
        ASSERT_TRUE(m_grid->SetCellType(1, 1, CGridCell::GetThisClass()));
        EXPECT_EQ(dynamic_cast<CGridCellCombo*>(m_grid->GetCell(1, 1)), nullptr);
        EXPECT_EQ(m_grid->GetItemText(1, 1), "DATE");
    }
}

// Headings are ordinary entries of the options that SetHeadings names again; they take up a
// position in the list but the keys cannot stop on them.
TEST_F(GridCtrlTest, DropDownHeadingsAreListedButCannotBeChosen)
{
    SetUpHeader();
    m_grid->InsertRow("field");
    m_grid->SetItemText(1, 1, "TEXT");
    ASSERT_TRUE(m_grid->SetCellType(1, 1, CGridCellCombo::GetThisClass()));
    auto* combo = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(1, 1));
    ASSERT_NE(combo, nullptr);
    combo->SetOptions({"--Text--", "TEXT", "--Numbers--", "INT"});
    combo->SetHeadings({"--Text--", "--Numbers--"});
    combo->SetStyle(CGridCellCombo::kDropDownList);
    EXPECT_EQ(combo->data(Qt::TextAlignmentRole), m_grid->GetCell(1, 0)->data(Qt::TextAlignmentRole))
        << "aligned like the row's other cells";

    DoubleClick(1, 1);
    auto* box = m_grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 4) << "the headings stay in the list";
    // The keys step over a heading, and stop at the first choice.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "INT");
    // The first Up goes back to "TEXT". Only the heading at index 0 is above it, so the second Up
    // changes nothing.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "TEXT");
    m_grid->StopEditing();
    EXPECT_EQ(m_grid->GetItemText(1, 1), "TEXT");
}

TEST_F(GridCtrlTest, ListModeSelectsTheFirstDataRow)
{
    // The header row is declared before the grid has any rows; the first InsertColumn creates it,
    // and the two names become rows 1 and 2.
    m_grid->SetFixedRowCount(1);
    m_grid->InsertColumn("Id");
    m_grid->InsertColumn("Name");
    m_grid->InsertColumn("Mail");
    for (const char* name : {"ann", "bob"})
        m_grid->SetItemText(m_grid->InsertRow(name), 1, name);
    m_grid->SetEditable(false);
    m_grid->SetListMode(true);
    m_grid->SetSingleRowSelection(true);
    // Both ends of the range are included, hence the last column is the count less one.
    m_grid->SetSelectedRange(1, 0, 1, m_grid->GetColumnCount() - 1, false, true);
    m_grid->SetFocusCell(1, 0);

    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 1);
    EXPECT_EQ(ranges[0].bottomRow(), 1);
    EXPECT_EQ(ranges[0].columnCount(), 3);
    EXPECT_EQ(m_grid->GetFocusCell().row, 1);
    EXPECT_EQ(m_grid->GetFocusCell().col, 0);

    // A click selects the whole row; nothing is edited.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    // The click hits one cell, but list mode selects all three of its row.
    EXPECT_EQ(m_grid->selectedItems().size(), 3);
    DoubleClick(2, 1);
    EXPECT_EQ(m_grid->IsEditing(), false);
    BvnSaveWidgetPicture(&m_host, "cellmatrix");
}

// The data are 11, 22 and 33 in the order of insertion, so each row can be recognised after
// sorting and data that did not move with its row would show.
TEST_F(GridCtrlTest, HeaderClickSortsRowsWithTheirData)
{
    m_grid->SetHeaderSort(true);
    m_grid->SetFixedRowCount(1);
    m_grid->InsertColumn("Amount");
    m_grid->InsertColumn("Who");
    const struct
    {
        const char* amount;
        const char* who;
    } rows[] = {{"10", "c"}, {"9", "a"}, {"100", "b"}};
    for (const auto& row : rows) {
        const int index = m_grid->InsertRow(row.amount);
        m_grid->SetItemText(index, 1, row.who);
        m_grid->SetItemData(index, 0, index * 11);
    }
    // Joins each text of a column with the data of the same row's first cell, from the top down
    // and without the header: "a/22" is the row of 9.
    auto column = [this](int c) {
        QStringList texts;
        for (int row = 1; row < m_grid->GetRowCount(); ++row)
            texts << m_grid->GetItemText(row, c) + "/" + QString::number(m_grid->GetItemData(row, 0));
        return texts;
    };
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    // By value the order is 9, 10, 100, which gives a, c, b. Compared as text it would be 10, 100,
    // 9.
    EXPECT_EQ(column(1), QStringList({"a/22", "c/11", "b/33"})) << "numbers by value";
    // A second click on the same heading turns the order round.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(column(1), QStringList({"b/33", "c/11", "a/22"}));
    // Another heading starts in ascending order again, here by text.
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
    EXPECT_EQ(column(1), QStringList({"a/22", "b/33", "c/11"}));
    EXPECT_EQ(m_grid->GetItemText(0, 1), "Who") << "the header stays on top";

    // With sorting off, the click on the amounts must leave the rows in the order of the names.
    m_grid->SetHeaderSort(false);
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(column(1), QStringList({"a/22", "b/33", "c/11"}));
}

// The signal comes once for the whole sequence of clicks, with the grid's ID, the row and the
// column. The cell clicked is in the fixed column: it opens no editor but is still reported.
TEST_F(GridCtrlTest, DoubleClickTellsTheGridsIdAndCell)
{
    SetUpHeader();
    m_grid->InsertRow("one");
    QSignalSpy spy(m_grid, &CGridCtrl::GridDoubleClicked);
    DoubleClick(1, 0);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), 7005u);
    EXPECT_EQ(spy[0][1].toInt(), 1);
    EXPECT_EQ(spy[0][2].toInt(), 0);
}

TEST_F(GridCtrlTest, ColumnWidthsFitTheWindowOrTheTexts)
{
    SetUpHeader();
    m_grid->SetItemText(m_grid->InsertRow("a rather long item text"), 1, "1");
    m_grid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth);
    // Greater and not equal, as a column of exactly the text's width would leave no room for the
    // cell's margins.
    EXPECT_GT(m_grid->columnWidth(0), m_grid->fontMetrics().horizontalAdvance("a rather long item text"));
    EXPECT_GT(m_grid->columnWidth(1), m_grid->fontMetrics().horizontalAdvance("Numeric Value"));
    // A most width caps the long text's column only.
    const int narrow = m_grid->columnWidth(1);
    // The second argument is the greatest width. Taking column 1's own width as the limit cuts the
    // long column 0 down to it and leaves column 1 as it was.
    m_grid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth, narrow);
    EXPECT_EQ(m_grid->columnWidth(0), narrow);
    EXPECT_EQ(m_grid->columnWidth(1), narrow);
    // Measuring no row below the fixed ones beyond the first.
    m_grid->SetItemText(m_grid->InsertRow("short"), 0, "short");
    m_grid->SetItemText(m_grid->InsertRow("a far longer item text than all the others"), 1, "2");
    // The long text is in row 3, which a limit of 2 leaves out, so column 0 stays narrower than
    // that text. The call without a limit then measures it.
    m_grid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth, 0, 2);
    EXPECT_LT(m_grid->columnWidth(0),
              m_grid->fontMetrics().horizontalAdvance("a far longer item text than all the others"));
    m_grid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth);
    EXPECT_GT(m_grid->columnWidth(0),
              m_grid->fontMetrics().horizontalAdvance("a far longer item text than all the others"));
    // Deleted from the bottom up: removing row 2 first would move the long row up to 2. Without
    // these rows the columns are sized to the shorter texts again before they are spread over the
    // window.
    m_grid->DeleteRow(3);
    m_grid->DeleteRow(2);
    m_grid->AutoSizeColumns(CGridCtrl::kAutoSizeBoth);

    // With true the fixed column takes part in the spreading; with false, below, it keeps its
    // width and the other column alone takes up the room gained by the wider grid.
    m_grid->ExpandColumnsToFit(true);
    EXPECT_EQ(m_grid->columnWidth(0) + m_grid->columnWidth(1), m_grid->viewport()->width());
    const int fixed = m_grid->columnWidth(0);
    m_grid->resize(500, 180);
    m_grid->ExpandColumnsToFit(false);
    EXPECT_EQ(m_grid->columnWidth(0), fixed);
    EXPECT_EQ(m_grid->columnWidth(0) + m_grid->columnWidth(1), m_grid->viewport()->width());
}

// Rows inserted below the fixed ones get cells of their own, not fixed;
// inserted into the fixed rows they move the others down as data rows.
TEST_F(GridCtrlTest, InsertedRowsTakeTheKindOfTheirPlace)
{
    m_grid->SetColumnCount(2);
    m_grid->SetFixedRowCount(1);
    // An index of -1 appends. The call gives a text for the first column only, yet the second has
    // a cell as well.
    ASSERT_EQ(m_grid->InsertRow("data", -1), 1);
    EXPECT_NE(m_grid->GetCell(1, 1), nullptr);
    EXPECT_TRUE(m_grid->item(1, 1)->flags() & Qt::ItemIsSelectable);
    // The number of fixed rows stays 1, so the new row 0 is the fixed one and the former heading,
    // now row 1, becomes selectable.
    ASSERT_EQ(m_grid->InsertRow("new heading", 0), 0);
    EXPECT_FALSE(m_grid->item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(m_grid->item(1, 1)->flags() & Qt::ItemIsSelectable);
}

// Cells are parted by tabs and each row ends with a carriage return and line feed, the last one
// too. Rows 2 and 3 are selected, so neither the header nor row 1 is in the text.
TEST_F(GridCtrlTest, CopyPutsTheSelectedRowsOnTheClipboardAsTabbedLines)
{
    m_grid->SetColumnCount(3);
    m_grid->SetRowCount(4);
    m_grid->SetFixedRowCount(1);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            m_grid->SetItemText(row, column, QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    m_grid->SetListMode(true);
    m_grid->SetSelectedRange(2, 0, 3, 2);
    m_grid->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r2c0\tr2c1\tr2c2\r\nr3c0\tr3c1\tr3c2\r\n"));

    // With nothing selected a copy must leave the clipboard alone and not replace its content with
    // an empty text.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    m_grid->SetSelectedRange(0, 0, 0, 0, false, false);
    m_grid->OnEditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}
