/*
 * Makes single table cells act as links, with the link records kept in a map apart from the cell
 * items. GetLinkRect is the common geometry: the delegate draws text by it, and the move, click
 * and tooltip code test the pointer against it. Mouse moves set a record's hover flag through
 * SetHover, which repaints the cell so that the delegate picks the other colour. Records are keyed
 * by position and do not move when a row is inserted above them, so links are to be added once the
 * rows are in place.
 */
#include "LinkListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

IListLinkClickEventHandler::~IListLinkClickEventHandler() = default;

// The start values stand for cell 0, 0 with the pointer off its link, so a first move straight
// onto that link is still noticed through the change of s_bWasOnLink.
int CLinkListCtrl::s_nLastRow = 0;
int CLinkListCtrl::s_nLastColumn = 0;
bool CLinkListCtrl::s_bWasOnLink = false;

namespace {
// Draws every cell's text where GetLinkRect says, so that the link
// rectangle lies under the text as drawn: links underlined in blue, or red
// under the pointer; other texts in the palette's colours.
class CLinkCellDelegate : public QStyledItemDelegate
{
public:
    // The list is the delegate's parent and so deletes it; a view does not take ownership in
    // setItemDelegate.
    explicit CLinkCellDelegate(CLinkListCtrl* list) : QStyledItemDelegate(list), m_pList(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // With the text removed, the style draws just the cell's background, selection and the
        // like. Left in, the text would be drawn twice, in two places.
        cell.text.clear();
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        if (text.isEmpty())
            return;

        // A text wider than the cell is cut with an ellipsis and starts at
        // the cell's left margin.
        const int row = index.row();
        const int column = index.column();
        QRect where = m_pList->GetLinkRect(row, column).ToQRect();
        const int room = cell.rect.width() - 2 * CLinkListCtrl::kTextMargin;
        // A cell 100 wide has room for 88. For a right-aligned text 120 wide, GetLinkRect would
        // start at 94 - 120 = -26 and hide the beginning, so a cut text is placed from the left
        // margin instead.
        const QString shown = QFontMetrics(cell.font).elidedText(text, Qt::ElideRight, room);
        if (shown != text)
            where = QRect(cell.rect.left() + CLinkListCtrl::kTextMargin, where.top(), room, where.height());

        // The view uses one painter for many cells, so clip, font and pen must be put back.
        painter->save();
        painter->setClipRect(cell.rect);
        // The link colours are used in a selected row too; the highlighted text colour applies to
        // the other cells.
        if (m_pList->IsLink(row, column)) {
            const bool hover = m_pList->IsHover(row, column);
            painter->setFont(m_pList->GetLinkFont(hover));
            painter->setPen(QColor(hover ? CLinkListCtrl::kHoverColour : CLinkListCtrl::kLinkColour));
        } else {
            const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                               : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                                     : QPalette::Inactive;
            const bool selected = cell.state & QStyle::State_Selected;
            painter->setFont(cell.font);
            painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        }
        painter->drawText(where, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        painter->restore();
    }

private:
    CLinkListCtrl* m_pList;
};
} // namespace

CLinkListCtrl::CLinkListCtrl(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    // Without tracking, Qt sends moves only while a button is held, and links would not react to
    // the bare pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new CLinkCellDelegate(this));
    MakeLinkFonts();
}

CLinkListCtrl::~CLinkListCtrl()
{
    RemoveAllLinks();
}

void CLinkListCtrl::MakeLinkFonts()
{
    QFont underlined = font();
    underlined.setUnderline(true);
    m_hoverFont = underlined;
    m_linkFont = underlined;
    // Row height follows the font: a font 15 high gives rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void CLinkListCtrl::changeEvent(QEvent* event)
{
    // The link fonts are underlined copies of the widget's font and would keep the old face and
    // size without this.
    if (event->type() == QEvent::FontChange)
        MakeLinkFonts();
    QTableWidget::changeEvent(event);
}

void CLinkListCtrl::InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width)
{
    insertColumn(column);
    auto* header = new QTableWidgetItem(heading);
    // The header is hidden, but its item is where the column's alignment is stored;
    // GetColumnAlignment reads it back to place the cells' texts.
    header->setTextAlignment(alignment & Qt::AlignHorizontal_Mask);
    setHorizontalHeaderItem(column, header);
    setColumnWidth(column, width);
}

Qt::Alignment CLinkListCtrl::GetColumnAlignment(int column) const
{
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    if (!header)
        return Qt::AlignLeft;
    const Qt::Alignment alignment = Qt::Alignment(header->textAlignment()) & Qt::AlignHorizontal_Mask;
    return alignment ? alignment : Qt::AlignLeft;
}

int CLinkListCtrl::InsertItem(int row, const QString& text)
{
    // Out-of-range rows are moved to the nearest end: in a list of 3 rows, -1 becomes 0 and 10
    // becomes 3, which appends. Callers should use the returned index.
    row = qBound(0, row, rowCount());
    insertRow(row);
    SetItemText(row, 0, text);
    return row;
}

void CLinkListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString CLinkListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

bool CLinkListCtrl::AddLink(int row, int column, const QString& text, const QString& tooltip)
{
    // The column limit keeps keys unique: row 2, column 5 gives 205, and so would row 1, column
    // 105.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() || column >= kMaxLinkColumns)
        return false;
    const int key = LinkKey(row, column);
    if (!m_links.contains(key))
        m_links.insert(key, SLinkRecord{0, text, tooltip});
    return true;
}

CLinkListCtrl::SLinkRecord* CLinkListCtrl::FindLink(int row, int column)
{
    // rowAt and columnAt give -1 outside the cells. Unchecked, row 1 with column -1 would give key
    // 99, the key of row 0, column 99.
    if (row < 0 || column < 0 || column >= kMaxLinkColumns)
        return nullptr;
    const auto found = m_links.find(LinkKey(row, column));
    return found == m_links.end() ? nullptr : &found.value();
}

const CLinkListCtrl::SLinkRecord* CLinkListCtrl::FindLink(int row, int column) const
{
    return const_cast<CLinkListCtrl*>(this)->FindLink(row, column);
}

bool CLinkListCtrl::IsLink(int row, int column) const
{
    return FindLink(row, column) != nullptr;
}

bool CLinkListCtrl::IsHover(int row, int column) const
{
    const SLinkRecord* link = FindLink(row, column);
    return link && link->hover;
}

void CLinkListCtrl::RemoveAllLinks()
{
    m_links.clear();
}

void CLinkListCtrl::ClearList()
{
    // Removing rows does not touch the map, so links left in it would turn up on new rows at the
    // same positions.
    RemoveAllLinks();
    setRowCount(0);
}

CRect CLinkListCtrl::GetLinkRect(int row, int column) const
{
    const QFontMetrics metrics(font());
    const QString text = GetItemText(row, column);
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();

    // For a cell 100 x 20 at the origin and a text 40 x 14, the margins give 6 to 94 across and dy
    // = 3 gives 3 to 17 down. The text then spans 6 to 46 when left-aligned, 54 to 94 when
    // right-aligned, and 30 to 70 when centred, with dx = 24.
    CRect rect = CRect::FromQRect(visualRect(model()->index(row, column)));
    rect.left += kTextMargin;
    rect.right -= kTextMargin;
    const int dy = (rect.Height() - textHeight) / 2;
    rect.top += dy;
    rect.bottom -= dy;
    const Qt::Alignment alignment = GetColumnAlignment(column);
    if (alignment & Qt::AlignRight) {
        rect.left = rect.right - textWidth;
    } else if (alignment & Qt::AlignHCenter) {
        const int dx = (rect.Width() - textWidth) / 2;
        rect.left += dx;
        rect.right -= dx;
    } else {
        rect.right = rect.left + textWidth;
    }
    return rect;
}

bool CLinkListCtrl::IsPointOnLink(const QPoint& point, int row, int column) const
{
    const CRect rect = GetLinkRect(row, column);
    // Left and top belong to the link, right and bottom do not: a span of 6 to 46 includes 6 but
    // not 46.
    return point.x() >= rect.left && point.x() < rect.right && point.y() >= rect.top &&
           point.y() < rect.bottom;
}

void CLinkListCtrl::SetHover(int row, int column, int hover)
{
    // The last cell remembered by the mouse code may have lost its link since; then there is
    // nothing to change.
    SLinkRecord* link = FindLink(row, column);
    if (!link)
        return;
    link->hover = hover;
    viewport()->repaint(visualRect(model()->index(row, column)));
}

bool CLinkListCtrl::viewportEvent(QEvent* event)
{
    // Each link's tooltip covers its text only.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = rowAt(help->pos().y());
        const int column = columnAt(help->pos().x());
        const SLinkRecord* link = FindLink(row, column);
        if (link && !link->tooltip.isEmpty() && IsPointOnLink(help->pos(), row, column))
            QToolTip::showText(help->globalPos(), link->tooltip, viewport(),
                               GetLinkRect(row, column).ToQRect());
        else
            QToolTip::hideText();
        // Tooltip events end here, so a tooltip set on a cell's own item is not shown.
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

void CLinkListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    const bool onLink = row != -1 && IsLink(row, column) && IsPointOnLink(point, row, column);

    // Handles a move to another cell. Going directly from one link to the next leaves onLink equal
    // to s_bWasOnLink, so the block below would not run and the first link would stay red.
    if (row != s_nLastRow || column != s_nLastColumn) {
        if (s_bWasOnLink && IsLink(s_nLastRow, s_nLastColumn))
            SetHover(s_nLastRow, s_nLastColumn, 0);
        if (onLink)
            SetHover(row, column, 1);
    }
    // Handles crossing the edge of the text within one cell. After a change of cell it may repeat
    // a call made above, which sets the same value again.
    if (onLink != s_bWasOnLink) {
        if (s_bWasOnLink)
            SetHover(s_nLastRow, s_nLastColumn, 0);
        else
            SetHover(row, column, 1);
    }
    // Stored last, because both blocks above need the previous cell.
    s_nLastRow = row;
    s_nLastColumn = column;
    s_bWasOnLink = onLink;
    QTableWidget::mouseMoveEvent(event);
}

void CLinkListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        const int row = rowAt(point.y());
        const int column = columnAt(point.x());
        // The handler is told on the press, before the base class selects the row, so it should go
        // by the row it is given and not by the selection.
        if (IsLink(row, column) && IsPointOnLink(point, row, column) && m_pHandler)
            m_pHandler->OnListLinkClick(row, column);
    }
    QTableWidget::mousePressEvent(event);
}
