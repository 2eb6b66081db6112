#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

// The program's report list: rows of cells under column headers, given as
// "Title,width;Title,width" (widths in pixels). Column 0 can carry a check
// box per row, either several checked at a time or a single one. An editable
// list edits its cells in place (double-click, F2, or StartEdit); check-box
// cells are never edited. An edit that ends with a changed text is announced
// with EditCommitted.
class CReportCtrl : public QTableWidget
{
    Q_OBJECT
public:
    enum ECheckboxStyle : int { kNoCheckboxes = 0, kCheckboxes = 1, kSingleCheckbox = 2 };

    explicit CReportCtrl(QWidget* parent = nullptr);
    ~CReportCtrl() override;

    // One column per entry, in order; an entry without a width (or with one
    // that is not a number) gets 100 pixels. False, columns unchanged, for a
    // text without entries.
    bool SetColumnHeader(const QString& columns);
    // Applies to the rows there and to those inserted later. Changing to the
    // single style keeps only the first checked row checked.
    void SetCheckboxStyle(ECheckboxStyle style);
    ECheckboxStyle GetCheckboxStyle() const { return m_eCheckStyle; }
    void SetEditable(bool editable);
    bool IsEditable() const { return m_bEditable; }

    int GetItemCount() const { return rowCount(); }
    // Inserts a row before index (beyond the end: appended) with the texts
    // as its cells from column 0 on; texts beyond the columns are dropped.
    // Returns the row's index.
    int InsertItem(int index, const QStringList& texts);
    bool DeleteItem(int row);
    // Exchanges two rows, cells and check marks; false when either is
    // outside the list.
    bool SwapItems(int first, int second);
    void DeleteAllItems();
    // Empty for a cell outside the list.
    QString GetItemText(int row, int column) const;
    bool SetItemText(int row, int column, const QString& text);

    bool GetCheck(int row) const;
    // With a single check box, checking a row clears every other row. False
    // for a row outside the list or a list without check boxes.
    bool SetCheck(int row, bool checked = true);
    QList<int> GetCheckedItems() const;  // in row order
    QList<int> GetSelectedItems() const; // in row order
    int GetFirstSelectedItem() const;    // -1 when none
    // Makes row the only selected row and the current one.
    void SelectItem(int row);
    void EnsureVisible(int row);

    // Opens the editor of a cell of an editable list; false when the cell
    // cannot be edited.
    bool StartEdit(int row, int column);
    // Ends a running edit, keeping the text typed.
    void EndEdit();

signals:
    // A cell edited in place was left with a text other than the one it had.
    void EditCommitted(int row, int column);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;

private:
    void SetupCell(QTableWidgetItem* cell, int column) const;
    void OnItemChanged(QTableWidgetItem* cell);

    ECheckboxStyle m_eCheckStyle = kNoCheckboxes;
    bool m_bEditable = false;
    bool m_bChangingChecks = false;
    // The cell whose editor is open, and its text when the edit began.
    QPersistentModelIndex m_editIndex;
    QString m_strTextBeforeEdit;
};
