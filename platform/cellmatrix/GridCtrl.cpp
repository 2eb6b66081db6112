/*
 * Turns a table widget into a grid of CGridCellBase items whose leading rows and columns can be
 * fixed as headers. Methods that change the grid's shape first end an open edit, then change the
 * table, and FillCells puts text cells in the empty places. UpdateCell derives a cell's flags and
 * colours from the fixed counts and the editable flag, so it has to run again when one of these
 * changes. Access by row and column goes through GetCell, which yields null outside the grid. The
 * static helpers for reading numbers, ordering, copying and measuring also serve CVirtualGridCtrl.
 */
#include "GridCtrl.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <memory>
#include <vector>

// Edits text cells with a line edit and drop-down cells with a combo box of
// their options; keeps the open editor so that StopEditing can end it.
class CGridCellDelegate : public QStyledItemDelegate
{
public:
    explicit CGridCellDelegate(CGridCtrl* grid) : QStyledItemDelegate(grid), m_pGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        // The kind of the cell decides the editor: the cast gives null for a text cell, which then
        // gets the standard editor.
        const auto* combo =
            dynamic_cast<const CGridCellCombo*>(m_pGrid->GetCell(index.row(), index.column()));
        if (combo != nullptr) {
            auto* box = new QComboBox(parent);
            box->addItems(combo->GetOptions());
            // A heading stays in the list but can be neither clicked nor
            // reached with the keys.
            if (auto* items = qobject_cast<QStandardItemModel*>(box->model())) {
                for (const QString& heading : combo->GetHeadings()) {
                    // Gives the first option with exactly the heading's text, or -1 when no option
                    // has it; such a heading is passed over.
                    const int index = box->findText(heading);
                    if (index >= 0)
                        items->item(index)->setFlags(Qt::NoItemFlags);
                }
            }
            box->setEditable(combo->GetStyle() != CGridCellCombo::kDropDownList);
            editor = box;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        // Remembered here because StopEditing has to name the editor when it asks the view to
        // commit and close it.
        m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A text that is not among the options can be shown only where typing is allowed, so
            // the second branch asks for an editable box.
            const int found = box->findText(text);
            if (found >= 0)
                box->setCurrentIndex(found);
            else if (box->isEditable())
                box->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The text is stored, not the option's index, so a typed text that matches no option
            // is kept as well.
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    QWidget* CurrentEditor() const { return m_editor; }

private:
    CGridCtrl* m_pGrid;
    // Mutable because createEditor is const. The QPointer turns null by itself when the editor is
    // deleted, so CurrentEditor never returns a dangling pointer.
    mutable QPointer<QWidget> m_editor;
};

namespace {
QColor ColorOf(quint32 colorRef)
{
    // Red sits in the lowest byte, the reverse of Qt's own order: 0x000080FF gives red 255, green
    // 128, blue 0.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// Only the two horizontal bits are looked at, and centre wins if both are set. The result is
// vertically centred for every format: 0x22 gives right and vertically centred.
Qt::Alignment AlignmentOf(unsigned format)
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (format & CGridCtrl::kFormatCenter)
        alignment = Qt::AlignHCenter;
    else if (format & CGridCtrl::kFormatRight)
        alignment = Qt::AlignRight;
    return alignment | Qt::AlignVCenter;
}

// Reads both texts anew at each call, so a sort of many rows calls the reader many times over.
bool TextSortsBefore(const CGridCtrl::NumberReader& reader, const QString& a, const QString& b)
{
    double aValue = 0;
    double bValue = 0;
    const bool aNumber = CGridCtrl::ReadsAsNumber(reader, a, aValue);
    const bool bNumber = CGridCtrl::ReadsAsNumber(reader, b, bValue);
    return CGridCtrl::SortsBefore(aNumber, aValue, a, bNumber, bValue, b);
}
} // namespace

bool CGridCtrl::ReadsAsNumber(QStringView text, double& value)
{
    bool number = false;
    // The conversion follows the C locale whatever the user's settings: " 12.5 " gives 12.5, while
    // "1,5" and an empty text are no numbers.
    value = text.trimmed().toDouble(&number);
    return number;
}

bool CGridCtrl::SortsBefore(bool aNumber, double aValue, QStringView aText, bool bNumber, double bValue,
                            QStringView bText, bool folded)
{
    if (aNumber && bNumber)
        return aValue < bValue;
    // Exactly one of the two is a number here, and that one goes first. So "9" comes before "10",
    // and both come before "abc".
    if (aNumber != bNumber)
        return aNumber;
    // Folded texts no longer differ in case, so the plain comparison gives the same order without
    // folding again.
    return aText.compare(bText, folded ? Qt::CaseSensitive : Qt::CaseInsensitive) < 0;
}

// Works on the smallest rectangle that holds the whole selection. With only x at (2,1) and y at
// (3,3) selected, the lines are "x", tab, tab and then tab, tab, "y".
QString CGridCtrl::SelectionText(const QAbstractItemView* view, const std::function<QString(int, int)>& cellText)
{
    const QItemSelectionModel* selection = view->selectionModel();
    const QModelIndexList selected = selection ? selection->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return QString();
    int top = selected.first().row();
    int bottom = top;
    int left = selected.first().column();
    int right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        // An unselected cell inside the rectangle still adds an empty field; without it the later
        // cells of the row would slip into the wrong column.
        for (int column = left; column <= right; ++column)
            cells.append(selection->isSelected(view->model()->index(row, column)) ? cellText(row, column)
                                                                                  : QString());
        // The last line gets its line end too.
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

int CGridCtrl::CellWidthOf(const QAbstractItemView* view, const QString& text)
{
    // Room for the cell's margins and grid line.
    const int padding = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    // With a focus margin of 3, a text 50 pixels wide needs 50 + 2 * 3 + 8 = 64.
    return QFontMetrics(view->font()).horizontalAdvance(text) + padding;
}

CGridCtrl::CGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : m_pDelegate(new CGridCellDelegate(this))
{
    // The view does not take ownership of a delegate; this one is freed as a child of the grid. It
    // has to exist before the row and column counts are set below, because those calls go through
    // StopEditing, which uses it.
    setItemDelegate(m_pDelegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    SetBkColor(m_crBk);
    // A first click on a column sorts it ascending, and a further click on the same column flips
    // the direction. SortItems records both values, so a sort made by a call counts as well.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (!m_bHeaderSort || row >= m_nFixedRows)
            return;
        const bool ascending = column == m_nSortColumn ? !m_bSortAscending : true;
        SortItems(column, ascending);
    });
    // The fixed counts come last because they may add to the plain ones: 1 row with 2 fixed rows
    // ends as a grid of 2 rows, both fixed.
    SetRowCount(rows);
    SetColumnCount(columns);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedColumns);
}

CGridCtrl::~CGridCtrl() = default;

bool CGridCtrl::Create(const QRect& rect, QWidget* parent, unsigned id, quint32 style)
{
    m_nId = id;
    setObjectName(QString::number(id));
    setParent(parent);
    setGeometry(rect);
    setFrameShape((style & kStyleBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy((style & kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    // This has to follow setParent, which hides the widget.
    setVisible((style & kStyleVisible) != 0);
    return true;
}

bool CGridCtrl::IsValid(int row, int column) const
{
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

bool CGridCtrl::IsCellFixed(int row, int column) const
{
    // One of the two is enough, so the corner cells are fixed too. The range is not checked: row
    // -1 counts as fixed even in a grid without fixed rows.
    return row < m_nFixedRows || column < m_nFixedColumns;
}

void CGridCtrl::UpdateCell(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr)
        return;
    // The flags are built from nothing rather than adjusted, so the result does not depend on what
    // the cell was before. A fixed cell ends up enabled, but neither selectable nor editable.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (IsCellFixed(row, column)) {
        cell->setBackground(palette().button());
        cell->setForeground(palette().buttonText());
    } else {
        flags |= Qt::ItemIsSelectable;
        if (m_bEditable)
            flags |= Qt::ItemIsEditable;
        // Empty brushes remove the header colours from a cell that is no longer fixed, so that the
        // background set by SetBkColor shows again.
        cell->setBackground(QBrush());
        cell->setForeground(QBrush());
    }
    cell->setFlags(flags);
}

void CGridCtrl::UpdateAllCells()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column)
            UpdateCell(row, column);
    }
}

// Every place gets a text cell, so that every cell has its kind.
void CGridCtrl::FillCells()
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            // Only empty places are filled; cells already there keep their kind, text and data.
            // The table owns the new cell.
            if (item(row, column) == nullptr)
                setItem(row, column, new CGridCell);
        }
    }
    // All cells are gone over, not just the new ones, since an inserted row or column can push
    // others across the border of the fixed area.
    UpdateAllCells();
}

bool CGridCtrl::SetRowCount(int rows)
{
    if (rows < 0)
        return false;
    // Ends the edit while its cell still exists, so the typed text is written before rows go away.
    StopEditing();
    setRowCount(rows);
    // There can't be more fixed rows than rows: with 3 fixed, a cut to 2 rows leaves 2 fixed.
    m_nFixedRows = std::min(m_nFixedRows, rows);
    FillCells();
    return true;
}

bool CGridCtrl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    StopEditing();
    setColumnCount(columns);
    m_nFixedColumns = std::min(m_nFixedColumns, columns);
    FillCells();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    // SetRowCount can lower the fixed count but never raises it, and it updates the cells by the
    // old one. Hence the assignment and the second update below.
    if (rows > rowCount())
        SetRowCount(rows);
    m_nFixedRows = rows;
    UpdateAllCells();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int columns)
{
    if (columns < 0)
        return false;
    if (columns > columnCount())
        SetColumnCount(columns);
    m_nFixedColumns = columns;
    UpdateAllCells();
    return true;
}

bool CGridCtrl::SetItemText(int row, int column, const QString& text)
{
    CGridCellBase* cell = GetCell(row, column);
    if (cell == nullptr)
        return false;
    cell->SetText(text);
    return true;
}

QString CGridCtrl::GetItemText(int row, int column) const
{
    const CGridCellBase* cell = GetCell(row, column);
    return cell != nullptr ? cell->GetText() : QString();
}

bool CGridCtrl::SetItemData(int row, int column, qintptr data)
{
    CGridCellBase* cell = GetCell(row, column);
    if (cell == nullptr)
        return false;
    cell->SetData(data);
    return true;
}

qintptr CGridCtrl::GetItemData(int row, int column) const
{
    const CGridCellBase* cell = GetCell(row, column);
    return cell != nullptr ? cell->GetData() : 0;
}

int CGridCtrl::InsertRow(const QString& heading, int row)
{
    StopEditing();
    // The heading goes into column 0, so there must be one.
    if (columnCount() < 1)
        SetColumnCount(1);
    if (row < 0 || row > rowCount())
        row = rowCount();
    insertRow(row);
    // The number of fixed rows stays the same, so a row inserted among them pushes the last one
    // out: with 2 fixed rows and an insert at 0, the old row 1 becomes row 2 and an ordinary row.
    // That calls for an update of all cells.
    if (row < m_nFixedRows) {
        FillCells();
    } else {
        // Only the new row needs its cells: a fill of many rows stays linear.
        for (int column = 0; column < columnCount(); ++column) {
            setItem(row, column, new CGridCell);
            UpdateCell(row, column);
        }
    }
    SetItemText(row, 0, heading);
    return row;
}

int CGridCtrl::InsertColumn(const QString& heading, unsigned format, int column)
{
    StopEditing();
    if (rowCount() < 1)
        SetRowCount(1);
    if (column < 0 || column > columnCount())
        column = columnCount();
    insertColumn(column);
    FillCells();
    SetItemText(0, column, heading);
    // Only the heading's cell in row 0 gets the alignment. The cell is there because the grid has
    // at least one row by now and FillCells has run.
    item(0, column)->setTextAlignment(AlignmentOf(format));
    return column;
}

bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    StopEditing();
    removeRow(row);
    // Keeps the border with the remaining header rows: with 2 fixed rows, deleting row 0 leaves 1.
    // Otherwise the first data row would count as fixed.
    if (row < m_nFixedRows)
        --m_nFixedRows;
    return true;
}

bool CGridCtrl::DeleteAllItems()
{
    StopEditing();
    // This deletes the cells but keeps the table's size, so both counts are set to 0 afterwards.
    clear();
    setRowCount(0);
    setColumnCount(0);
    m_nFixedRows = 0;
    m_nFixedColumns = 0;
    // With no column remembered, the next click on a header sorts ascending.
    m_nSortColumn = -1;
    return true;
}

bool CGridCtrl::SetCellType(int row, int column, const SGridCellClass* cellClass)
{
    const CGridCellBase* old = GetCell(row, column);
    if (old == nullptr || cellClass == nullptr)
        return false;
    // A cell already of this kind stays as it is, so a drop-down cell keeps its options, headings
    // and style.
    if (old->GetRuntimeClass() == cellClass)
        return true;
    // Must come before the text is copied: it writes what the user typed into the old cell, and
    // from there it reaches the new one.
    StopEditing();
    CGridCellBase* cell = cellClass->create();
    cell->SetText(old->GetText());
    cell->SetData(old->GetData());
    // An alignment only when the old cell had one: an empty one would put
    // the text at the top.
    const QVariant alignment = old->data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        cell->setData(Qt::TextAlignmentRole, alignment);
    setItem(row, column, cell); // deletes the old cell
    // The new cell starts with an item's default flags, so it needs those of its place.
    UpdateCell(row, column);
    return true;
}

CGridCellBase* CGridCtrl::GetCell(int row, int column) const
{
    return IsValid(row, column) ? dynamic_cast<CGridCellBase*>(item(row, column)) : nullptr;
}

// Narrows the columns as well when they are wider than the window. Widths of 100, 50 and 50 in a
// window of 301 become 150, 75 and 75, and the last one gets the missing pixel, making 76.
void CGridCtrl::ExpandColumnsToFit(bool expandFixed)
{
    const int columns = columnCount();
    if (columns == 0)
        return;
    int fixedWidth = 0;
    int flexibleWidth = 0;
    for (int column = 0; column < columns; ++column) {
        if (!expandFixed && column < m_nFixedColumns)
            fixedWidth += columnWidth(column);
        else
            flexibleWidth += columnWidth(column);
    }
    const int available = viewport()->width() - fixedWidth;
    if (available <= 0 || flexibleWidth <= 0)
        return;
    // Proportional widths; the last flexible column takes what rounding
    // left over, so that the columns end exactly at the window's edge.
    int given = 0;
    int last = -1;
    for (int column = 0; column < columns; ++column) {
        if (!expandFixed && column < m_nFixedColumns)
            continue;
        // Each column's old width is read before it is changed, and flexibleWidth stays the sum of
        // the old ones, so the proportions hold. The product is formed in 64 bits so that it can't
        // overflow an int.
        const int width = int(qint64(columnWidth(column)) * available / flexibleWidth);
        setColumnWidth(column, width);
        given += width;
        last = column;
    }
    if (last >= 0)
        setColumnWidth(last, columnWidth(last) + available - given);
}

void CGridCtrl::AutoSizeColumns(unsigned what, int mostWidth, int mostRows)
{
    // The limit counts only rows below the fixed ones: 1 fixed row and a mostRows of 50 measure 51
    // rows of 200.
    const int rows = mostRows > 0 ? std::min(rowCount(), m_nFixedRows + mostRows) : rowCount();
    for (int column = 0; column < columnCount(); ++column) {
        int width = 0;
        for (int row = 0; row < rows; ++row) {
            const bool fixed = IsCellFixed(row, column);
            if ((fixed && !(what & kAutoSizeHeader)) || (!fixed && !(what & kAutoSizeData)))
                continue;
            width = std::max(width, CellWidthOf(this, GetItemText(row, column)));
        }
        if (mostWidth > 0)
            width = std::min(width, mostWidth);
        // A width of 0 means that no cell of the column was measured; the column then keeps its
        // width.
        if (width > 0)
            setColumnWidth(column, width);
    }
}

void CGridCtrl::SetListMode(bool listMode)
{
    m_bListMode = listMode;
    setSelectionBehavior(listMode ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void CGridCtrl::SetSingleRowSelection(bool single)
{
    m_bSingleRowSelection = single;
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void CGridCtrl::SetSelectedRange(int minRow, int minColumn, int maxRow, int maxColumn, bool /*forceRepaint*/,
                                 bool selectCells)
{
    // The old selection goes even when selectCells is false, so such a call just clears it.
    clearSelection();
    if (!selectCells)
        return;
    minRow = std::max(minRow, m_nFixedRows);
    minColumn = std::max(minColumn, m_nFixedColumns);
    maxRow = std::min(maxRow, rowCount() - 1);
    maxColumn = std::min(maxColumn, columnCount() - 1);
    if (m_bListMode) {
        minColumn = m_nFixedColumns;
        maxColumn = columnCount() - 1;
    }
    // Nothing may be left after clipping, for instance when the range lies wholly in the fixed
    // rows or the grid is empty.
    if (minRow > maxRow || minColumn > maxColumn)
        return;
    setRangeSelected(QTableWidgetSelectionRange(minRow, minColumn, maxRow, maxColumn), true);
}

CCellID CGridCtrl::SetFocusCell(int row, int column)
{
    const CCellID before = GetFocusCell();
    if (IsValid(row, column)) {
        // Moving the current cell must not change the selection just made.
        selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::NoUpdate);
    }
    return before;
}

CCellID CGridCtrl::GetFocusCell() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return CCellID();
    return CCellID{current.row(), current.column()};
}

void CGridCtrl::SetEditable(bool editable)
{
    // The edit ends before the cells lose their editable flag, and its text is kept.
    if (!editable)
        StopEditing();
    m_bEditable = editable;
    UpdateAllCells();
}

void CGridCtrl::StopEditing()
{
    QWidget* editor = m_pDelegate->CurrentEditor();
    // The editor may be gone already, or the view may no longer be in its editing state; in both
    // cases there is nothing to commit.
    if (editor == nullptr || !IsEditing())
        return;
    // The view listens to its delegate's signals: the first makes it store the editor's content
    // through setModelData, the second makes it dispose of the editor. In the other order the text
    // would be lost.
    emit m_pDelegate->commitData(editor);
    emit m_pDelegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CGridCtrl::SetBkColor(quint32 color)
{
    m_crBk = color;
    QPalette colours = palette();
    // Base is what a cell without a brush of its own is painted on. Fixed cells have the button
    // brush and so keep their look.
    colours.setColor(QPalette::Base, ColorOf(color));
    setPalette(colours);
}

void CGridCtrl::SortItems(int column, bool ascending)
{
    if (column < 0 || column >= columnCount())
        return;
    StopEditing();
    const int first = m_nFixedRows;
    const int rows = rowCount() - first;
    if (rows <= 0)
        return;
    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        // takeItem hands the cell over without deleting it, so until setItem below gives them
        // back, the cells belong to this function. Moving whole cells keeps their kind, data and
        // options with the row.
        for (int c = 0; c < columnCount(); ++c)
            taken[size_t(row)].push_back(takeItem(first + row, c));
    }
    // The comparison uses each cell without a null check and so relies on FillCells having left no
    // place empty. Descending order swaps the two texts instead of negating the result: equal rows
    // then still compare as equal and keep their order.
    std::stable_sort(taken.begin(), taken.end(), [&](const auto& a, const auto& b) {
        const QString left = a[size_t(column)]->text();
        const QString right = b[size_t(column)]->text();
        return ascending ? TextSortsBefore(m_numberReader, left, right)
                         : TextSortsBefore(m_numberReader, right, left);
    });
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columnCount(); ++c)
            setItem(first + row, c, taken[size_t(row)][size_t(c)]);
    }
    m_nSortColumn = column;
    m_bSortAscending = ascending;
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The place is looked up before the base class handles the click, as that may open an editor
    // or run slots that change the grid.
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    emit GridDoubleClicked(m_nId, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}

void CGridCtrl::OnEditCopy()
{
    const QString text = SelectionText(this, [this](int row, int column) { return GetItemText(row, column); });
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}
