/*
 * Keeps a table widget behaving as a list of whole rows, with the check marks and texts stored in
 * the table's own cells. SetupCell decides what a cell allows from the check-box style and the
 * editable mark, so both setters run it again over the existing rows. Check changes come back
 * through itemChanged to OnItemChanged, which enforces the single check; m_bChangingChecks
 * silences it while the class itself rewrites cells. An edit passes through edit, which remembers
 * the cell and its old text, and then commitData, which compares and emits EditCommitted.
 */
#include "ReportCtrl.h"

#include <QHeaderView>

#include <algorithm>

CReportCtrl::CReportCtrl(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list of rows, one Tab stop: Tab goes on to the next control, the
    // arrows walk the rows (a table would walk its cells with Tab and keep
    // the keys).
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // The row height is taken from the font as it is at construction: a font 15 pixels high gives
    // rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QTableWidget::itemChanged, this, &CReportCtrl::OnItemChanged);
}

CReportCtrl::~CReportCtrl() = default;

bool CReportCtrl::SetColumnHeader(const QString& columns)
{
    QStringList titles;
    QList<int> widths;
    // Empty entries vanish before they are counted: "Name,120;;Size" gives two columns, Name at
    // 120 pixels and Size at 100.
    for (const QString& entry : columns.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype comma = entry.indexOf(u',');
        titles.append(comma < 0 ? entry : entry.left(comma));
        bool ok = false;
        const int width = comma < 0 ? 0 : entry.mid(comma + 1).trimmed().toInt(&ok);
        // Zero and negative widths fall back to 100 as well, so a column cannot start out
        // invisible.
        widths.append(ok && width > 0 ? width : 100);
    }
    // Tested before the table is touched, which is what leaves the old columns in place on
    // failure.
    if (titles.isEmpty())
        return false;
    setColumnCount(int(titles.size()));
    setHorizontalHeaderLabels(titles);
    for (int i = 0; i < int(widths.size()); ++i)
        setColumnWidth(i, widths[i]);
    return true;
}

void CReportCtrl::SetCheckboxStyle(ECheckboxStyle style)
{
    m_eCheckStyle = style;
    // Setting flags and check states raises itemChanged; the mark keeps OnItemChanged from
    // clearing rows while this loop decides which stay checked.
    m_bChangingChecks = true;
    bool checkedSeen = false;
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = item(row, 0);
        if (!cell)
            continue;
        // Read before SetupCell, which erases the stored state when there are no check boxes. With
        // the single style and rows 1 and 3 checked, row 1 sets checkedSeen and row 3 comes out
        // unchecked.
        const bool checked = cell->checkState() == Qt::Checked && style != kNoCheckboxes &&
                             !(style == kSingleCheckbox && checkedSeen);
        checkedSeen = checkedSeen || checked;
        SetupCell(cell, 0);
        if (style != kNoCheckboxes)
            cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    m_bChangingChecks = false;
}

void CReportCtrl::SetEditable(bool editable)
{
    // Set before the loop, because SetupCell reads it to choose the flags.
    m_bEditable = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QTableWidgetItem* cell = item(row, column))
                SetupCell(cell, column);
}

// Brings one cell in line with the current style and editable mark. A check cell gets the
// checkable flag in place of the editable one, so column 0 becomes editable only in a list without
// check boxes.
void CReportCtrl::SetupCell(QTableWidgetItem* cell, int column) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool checkCell = column == 0 && m_eCheckStyle != kNoCheckboxes;
    if (checkCell)
        flags |= Qt::ItemIsUserCheckable;
    else if (m_bEditable)
        flags |= Qt::ItemIsEditable;
    cell->setFlags(flags);
    // A stored check state is enough for the view to draw a box, even without the checkable flag;
    // an invalid value removes it.
    if (!checkCell)
        cell->setData(Qt::CheckStateRole, QVariant());
}

int CReportCtrl::InsertItem(int index, const QStringList& texts)
{
    // With 3 rows, index 10 becomes 3 and appends, and -1 becomes 0.
    const int row = std::clamp(index, 0, rowCount());
    m_bChangingChecks = true;
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        // Columns without a text still get an empty cell, so that item() finds one there later for
        // SetItemText, SetCheck and StartEdit.
        auto* cell = new QTableWidgetItem(column < texts.size() ? texts[column] : QString());
        SetupCell(cell, column);
        if (column == 0 && m_eCheckStyle != kNoCheckboxes)
            cell->setCheckState(Qt::Unchecked);
        setItem(row, column, cell);
    }
    m_bChangingChecks = false;
    return row;
}

bool CReportCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    return true;
}

bool CReportCtrl::SwapItems(int first, int second)
{
    if (first < 0 || second < 0 || first >= rowCount() || second >= rowCount())
        return false;
    if (first == second)
        return true;
    m_bChangingChecks = true;
    for (int column = 0; column < columnCount(); ++column) {
        // takeItem gives up a cell without deleting it, so text, flags and check state travel
        // together. Both are taken before either is placed, because a table refuses a cell it
        // still owns elsewhere.
        QTableWidgetItem* a = takeItem(first, column);
        QTableWidgetItem* b = takeItem(second, column);
        setItem(first, column, b);
        setItem(second, column, a);
    }
    m_bChangingChecks = false;
    return true;
}

void CReportCtrl::DeleteAllItems()
{
    // Deletes the cells with their rows but keeps the columns and their headers.
    setRowCount(0);
}

QString CReportCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool CReportCtrl::SetItemText(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return false;
    // A text set from code does not pass through commitData, so EditCommitted stays silent.
    cell->setText(text);
    return true;
}

bool CReportCtrl::GetCheck(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell && m_eCheckStyle != kNoCheckboxes && cell->checkState() == Qt::Checked;
}

bool CReportCtrl::SetCheck(int row, bool checked)
{
    QTableWidgetItem* cell = item(row, 0);
    if (!cell || m_eCheckStyle == kNoCheckboxes)
        return false;
    // itemChanged clears the other rows of a single check box.
    cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

void CReportCtrl::OnItemChanged(QTableWidgetItem* cell)
{
    // Only a new check in column 0 has consequences. Unchecking the one checked row passes
    // through, so a single-check list may have no checked row.
    if (m_bChangingChecks || m_eCheckStyle != kSingleCheckbox || cell->column() != 0 ||
        cell->checkState() != Qt::Checked)
        return;
    // Each uncheck below raises itemChanged again; the mark makes those nested calls return at
    // once.
    m_bChangingChecks = true;
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* other = item(row, 0); other && other != cell)
            other->setCheckState(Qt::Unchecked);
    m_bChangingChecks = false;
}

QList<int> CReportCtrl::GetCheckedItems() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (GetCheck(row))
            rows.append(row);
    return rows;
}

QList<int> CReportCtrl::GetSelectedItems() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model does not promise row order; sorting also makes the front entry the
    // topmost row, which GetFirstSelectedItem relies on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CReportCtrl::GetFirstSelectedItem() const
{
    const QList<int> rows = GetSelectedItems();
    return rows.isEmpty() ? -1 : rows.front();
}

void CReportCtrl::SelectItem(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CReportCtrl::EnsureVisible(int row)
{
    if (QTableWidgetItem* cell = item(row, 0))
        scrollToItem(cell);
}

bool CReportCtrl::StartEdit(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    // The flag test turns away check cells, which SetupCell never makes editable.
    if (!m_bEditable || !cell || !(cell->flags() & Qt::ItemIsEditable))
        return false;
    // Must come before the current cell moves, since EndEdit finds the open editor through the
    // current index.
    EndEdit();
    setCurrentItem(cell);
    scrollToItem(cell);
    editItem(cell);
    // editItem returns nothing, so the view's state tells whether an editor really opened.
    return state() == QAbstractItemView::EditingState;
}

void CReportCtrl::EndEdit()
{
    QWidget* editor = state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    // Commit first, while the editor still holds the typed text; NoHint then closes it without
    // opening a neighbouring cell.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool CReportCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Taken before the base class can start the edit, and stored only if it accepts the trigger,
    // so a refused trigger leaves the remembered cell and text alone.
    const QString before = index.data(Qt::DisplayRole).toString();
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    m_editIndex = index;
    m_strTextBeforeEdit = before;
    return true;
}

void CReportCtrl::commitData(QWidget* editor)
{
    // The base class writes the editor's text into the model, so the comparison below sees the new
    // value.
    QTableWidget::commitData(editor);
    if (!m_editIndex.isValid())
        return;
    // The member is cleared before the signal goes out: a slot may start another edit without its
    // index being wiped afterwards, and a second commit of the same edit returns above. Leaving
    // "a" as "a" emits nothing.
    const QPersistentModelIndex index = m_editIndex;
    m_editIndex = QPersistentModelIndex();
    if (index.data(Qt::DisplayRole).toString() != m_strTextBeforeEdit)
        emit EditCommitted(index.row(), index.column());
}
