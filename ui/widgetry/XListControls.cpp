/*
 * Gives three item views their look and the column list its own arrow keys. CXListBox and
 * CXListControl let the base class handle an event first and, after a paint, draw the state's
 * border on top. In CXListControl, keyPressEvent takes the selected rows from SelectedRows, works
 * out the neighbouring row and has SelectRow select it.
 */
#include "XListBox.h"
#include "XListControl.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

// The list's first delegate is remembered so that SetItemDrawer can put it back; setItemDelegate
// does not delete the delegate it replaces.
CXListBox::CXListBox(QWidget* parent) : QListWidget(parent), m_pOwnDrawer(itemDelegate())
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    m_colors.Attach(this, true);
}

CXListBox::~CXListBox() = default;

void CXListBox::SetItemDrawer(QAbstractItemDelegate* drawer)
{
    m_pDrawer = drawer;
    setItemDelegate(drawer ? drawer : m_pOwnDrawer);
}

bool CXListBox::event(QEvent* event)
{
    // The base paints the frame here, so drawing the border any earlier would leave it covered.
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint)
        m_colors.DrawBorder(this);
    return handled;
}

namespace {
class CNiceRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the base's width and replaces the height: 120 by 17 becomes 120 by 24.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), CNiceListBox::kRowHeight);
    }
};
} // namespace

CNiceListBox::CNiceListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CNiceRowDelegate(this));
    // Lets the view measure one item and use that size for the others, which suits rows of equal
    // height.
    setUniformItemSizes(true);
}

CNiceListBox::~CNiceListBox() = default;

CXListControl::CXListControl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The list is the system's window colour; only its border follows the state.
    m_colors.Attach(this);
}

CXListControl::~CXListControl() = default;

bool CXListControl::event(QEvent* event)
{
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::Paint)
        m_colors.DrawBorder(this);
    return handled;
}

QList<int> CXListControl::SelectedRows() const
{
    QList<int> rows;
    // Child items are left out, because their row numbers count within their parent and
    // keyPressEvent works with top-level rows.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (!index.parent().isValid())
            rows.append(index.row());
    // The selection model promises no order, and keyPressEvent needs first() and last() to be the
    // topmost and lowest rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CXListControl::SelectRow(int row, bool keepOthers)
{
    // The selection alone changes: the focus item stays and nothing scrolls.
    const QModelIndex index = model()->index(row, 0);
    // Rows extends the selection to every column; selectedRows() reports only rows selected in
    // full.
    selectionModel()->select(
        index, (keepOthers ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                   QItemSelectionModel::Rows);
}

// With rows 2 and 4 selected, Up selects row 1 and Down row 5; with Shift, 2 and 4 stay selected
// too.
void CXListControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || (event->modifiers() & Qt::ControlModifier)) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const QList<int> rows = SelectedRows();
    const bool keepOthers = event->modifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Up) {
        // Up does nothing without a selection or when the top row is selected already.
        if (rows.isEmpty() || rows.first() == 0)
            return;
        SelectRow(rows.first() - 1, keepOthers);
        return;
    }
    const int count = topLevelItemCount();
    // With nothing selected, -1 makes Down select row 0.
    const int last = rows.isEmpty() ? -1 : rows.last();
    if (count == 0 || last == count - 1)
        return;
    SelectRow(last + 1, keepOthers);
}

// The controls declared in headers of their own are compiled here.
#include "moc_XListBox.cpp"
#include "moc_XListControl.cpp"
