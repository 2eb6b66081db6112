#pragma once

#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

#include "GridCtrl.h"

class CVirtualGridModel;

// The rows a CVirtualGridCtrl shows, read when they are shown: the grid
// keeps none of them.
class IGridRowSource
{
public:
    virtual ~IGridRowSource() = default;
    virtual int GetRecordCount() const = 0;
    // The fields of record (0 .. count - 1); empty outside.
    virtual QStringList GetRecord(int record) const = 0;
    // Hands every record's field in column (empty when it has none) to take,
    // in record order.
    virtual void ReadColumn(int column, const std::function<void(int, const QString&)>& take) const = 0;
};

// A grid over rows that are read when they are shown, for more rows than
// cells of CGridCtrl could hold: a fixed heading row (row 0) above one row
// per record, read-only, whole rows selected one at a time. Sorting keeps
// only the order of the records and, while it sorts, the sorted column.
// Rows, columns and the texts of cells count as in CGridCtrl, the heading
// row included.
class CVirtualGridCtrl : public QTableView
{
    Q_OBJECT
public:
    CVirtualGridCtrl();
    ~CVirtualGridCtrl() override;

    // As CGridCtrl::Create.
    bool Create(const QRect& rect, QWidget* parent, unsigned id, quint32 style);
    unsigned GetDlgCtrlID() const { return m_nId; }

    // Shows the source's records (borrowed) under headings, one column per
    // heading; without headings the grid is empty. Null lets go of the
    // source and of everything kept for it.
    void SetRowSource(const IGridRowSource* source, const QStringList& headings);

    int GetRowCount() const;
    int GetColumnCount() const;
    int GetFixedRowCount() const { return GetRowCount() > 0 ? 1 : 0; }
    // Empty outside the grid.
    QString GetItemText(int row, int column) const;
    // The number of the record a row shows (1 for the first), in the first
    // column; 0 elsewhere.
    qintptr GetItemData(int row, int column) const;
    bool IsEditable() const { return false; }

    // As CGridCtrl: whole rows of the range, the heading row left out.
    void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool forceRepaint = false,
                          bool selectCells = true);
    CCellID SetFocusCell(int row, int column);
    CCellID GetFocusCell() const;
    bool IsCellSelected(int row, int column) const;
    // Where a cell shows in the viewport.
    QRect GetCellRect(int row, int column) const;

    // A click on the heading row sorts by that column, the other way round
    // on the next click of the same column.
    void SetHeaderSort(bool sort) { m_bHeaderSort = sort; }
    bool GetHeaderSort() const { return m_bHeaderSort; }
    // As CGridCtrl::SortItems; rows that compare equal keep their order.
    void SortItems(int column, bool ascending);
    // As CGridCtrl::SetNumberReader.
    void SetNumberReader(CGridCtrl::NumberReader reader);
    // As CGridCtrl::AutoSizeColumns.
    void AutoSizeColumns(unsigned what = CGridCtrl::kAutoSizeBoth, int mostWidth = 0, int mostRows = 0);
    // As CGridCtrl::OnEditCopy.
    void OnEditCopy();
    // Makes the row as high as the lines of the record it shows, while it
    // still shows that record.
    void FitRowToLines(int row, int record, int lines);

signals:
    void GridDoubleClicked(unsigned id, int row, int column);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int RowHeightOf(int lines) const;

    unsigned m_nId = 0;
    bool m_bHeaderSort = false;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    CVirtualGridModel* m_pModel;
};
