#pragma once

#include <QPointer>
#include <functional>
#include <QTableWidget>

#include "GridCell.h"

class CGridCellDelegate;

// A cell's place in the grid; -1 when there is none.
struct CCellID
{
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

// The grid of rows and columns of cells used by the value maps, the database
// page and the data viewer. Rows and columns count from 0, the fixed
// (header) rows and columns included; fixed cells are drawn as headers and
// are neither edited nor selected. Every cell is a CGridCellBase.
class CGridCtrl : public QTableWidget
{
    Q_OBJECT
public:
    // Window styles of Create.
    static constexpr quint32 kStyleChild = 0x40000000;
    static constexpr quint32 kStyleVisible = 0x10000000;
    static constexpr quint32 kStyleBorder = 0x00800000;
    static constexpr quint32 kStyleTabStop = 0x00010000;
    // Text formats of InsertColumn: horizontal in the low bits, with
    // vertical centring and single lines (37 centres both ways).
    static constexpr unsigned kFormatLeft = 0x0;
    static constexpr unsigned kFormatCenter = 0x1;
    static constexpr unsigned kFormatRight = 0x2;
    static constexpr unsigned kFormatVCenter = 0x4;
    static constexpr unsigned kFormatSingleLine = 0x20;
    // What AutoSizeColumns measures: the fixed cells, the others, or both.
    static constexpr unsigned kAutoSizeHeader = 1;
    static constexpr unsigned kAutoSizeData = 2;
    static constexpr unsigned kAutoSizeBoth = 3;

    CGridCtrl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0);
    ~CGridCtrl() override;

    // A child of parent over rect with the control id as its objectName; a
    // frame only with kStyleBorder, keyboard focus only with kStyleTabStop.
    bool Create(const QRect& rect, QWidget* parent, unsigned id, quint32 style);
    unsigned GetDlgCtrlID() const { return m_nId; }

    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    int GetRowCount() const { return rowCount(); }
    int GetColumnCount() const { return columnCount(); }
    // More fixed rows or columns than there are adds rows or columns.
    bool SetFixedRowCount(int rows);
    bool SetFixedColumnCount(int columns);
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedColumns; }
    bool IsCellFixed(int row, int column) const;

    // False, and nothing changed, for a cell outside the grid.
    bool SetItemText(int row, int column, const QString& text);
    // Empty outside the grid.
    QString GetItemText(int row, int column) const;
    bool SetItemData(int row, int column, qintptr data);
    qintptr GetItemData(int row, int column) const; // 0 outside the grid

    // Inserts a row before row (appends for -1 or past the end) with heading
    // in its first cell; a grid without columns gets one. The new row's index.
    int InsertRow(const QString& heading, int row = -1);
    // The same for a column, heading in its first cell with format; a grid
    // without rows gets one.
    int InsertColumn(const QString& heading,
                     unsigned format = kFormatCenter | kFormatVCenter | kFormatSingleLine, int column = -1);
    bool DeleteRow(int row);
    // No rows, no columns, nothing fixed.
    bool DeleteAllItems();

    // Replaces the cell by a new one of that kind keeping its text and data.
    bool SetCellType(int row, int column, const SGridCellClass* cellClass);
    CGridCellBase* GetCell(int row, int column) const; // null outside the grid

    // Widens the columns in proportion so that they fill the window; without
    // expandFixed the fixed columns keep their widths.
    void ExpandColumnsToFit(bool expandFixed = true);
    // Fits each column to the widest text of the cells chosen by what; a
    // positive mostWidth caps the widths, a positive mostRows measures only
    // that many rows below the fixed ones.
    void AutoSizeColumns(unsigned what = kAutoSizeBoth, int mostWidth = 0, int mostRows = 0);

    // In list mode a click selects whole rows.
    void SetListMode(bool listMode);
    bool GetListMode() const { return m_bListMode; }
    void SetSingleRowSelection(bool single);
    bool GetSingleRowSelection() const { return m_bSingleRowSelection; }
    // Selects the cells of the range (whole rows in list mode); the fixed
    // cells are left out.
    void SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool forceRepaint = false,
                          bool selectCells = true);
    // The cell before; the focus stays when the cell is outside the grid.
    CCellID SetFocusCell(int row, int column);
    CCellID GetFocusCell() const;

    // Whether the cells that are not fixed may be edited (they may at first).
    void SetEditable(bool editable);
    bool IsEditable() const { return m_bEditable; }
    // Ends an edit in progress keeping what the user typed.
    void StopEditing();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // The background of the cells that are not fixed (0x00BBGGRR).
    void SetBkColor(quint32 color);
    quint32 GetBkColor() const { return m_crBk; }

    // A click on a fixed row's cell sorts the rows below the fixed ones by
    // that column, the other way round on the next click of the same column.
    void SetHeaderSort(bool sort) { m_bHeaderSort = sort; }
    bool GetHeaderSort() const { return m_bHeaderSort; }
    // Numbers as numbers, other texts without regard to case; rows keep
    // their cells and data.
    void SortItems(int column, bool ascending);
    // How SortItems orders two cells' texts: numbers (value when the
    // trimmed text reads as one) before texts, numbers by value, texts
    // without regard to case. Texts given already case folded (CaseFolded)
    // compare faster, in the same order.
    static bool ReadsAsNumber(QStringView text, double& value);
    // How a sort reads a cell's text as a number; ReadsAsNumber where none
    // is given. A grid of a form's submissions takes the form's own reader
    // ("1.500" and "1.234,5" in German), which lives above this library.
    using NumberReader = std::function<bool(QStringView text, double& value)>;
    void SetNumberReader(NumberReader reader) { m_numberReader = std::move(reader); }
    // The reader given, else ReadsAsNumber.
    static bool ReadsAsNumber(const NumberReader& reader, QStringView text, double& value)
    {
        return reader ? reader(text, value) : ReadsAsNumber(text, value);
    }
    static bool SortsBefore(bool aNumber, double aValue, QStringView aText, bool bNumber, double bValue,
                            QStringView bText, bool folded = false);
    static char16_t CaseFolded(char16_t c)
    {
        return QChar::isSurrogate(c) ? c : QChar(c).toCaseFolded().unicode();
    }
    // The width a column needs to show text uncut in view's cells.
    static int CellWidthOf(const QAbstractItemView* view, const QString& text);
    // The text the copy command puts on the clipboard for a view's selection:
    // a line ("\r\n") per row of the selection's extent, cells parted by tabs,
    // a cell outside the selection empty. Empty when nothing is selected.
    static QString SelectionText(const QAbstractItemView* view, const std::function<QString(int, int)>& cellText);

    // The copy command: the text of the selected cells to the clipboard, a
    // line ("\r\n") per row of the selection's extent, cells parted by tabs.
    void OnEditCopy();

signals:
    // A double click (what NM_DBLCLK told the parent): the grid's id and the
    // cell, -1 when outside the cells.
    void GridDoubleClicked(unsigned id, int row, int column);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FillCells();
    void UpdateCell(int row, int column);
    void UpdateAllCells();
    bool IsValid(int row, int column) const;

    unsigned m_nId = 0;
    int m_nFixedRows = 0;
    int m_nFixedColumns = 0;
    bool m_bListMode = false;
    bool m_bSingleRowSelection = false;
    bool m_bEditable = true;
    bool m_bHeaderSort = false;
    NumberReader m_numberReader;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    quint32 m_crBk = 0xFFFFFF;
    CGridCellDelegate* m_pDelegate;
};
