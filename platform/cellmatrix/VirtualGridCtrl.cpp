#include "VirtualGridCtrl.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <numeric>

// The heading row and the records in their shown order; the records last
// read are kept for painting, no more.
class CVirtualGridModel : public QAbstractTableModel
{
public:
    explicit CVirtualGridModel(QObject* parent) : QAbstractTableModel(parent), m_rows(kKeptRows) {}

    void SetNumberReader(CGridCtrl::NumberReader reader) { m_numberReader = std::move(reader); }

    void SetSource(const IGridRowSource* source, const QStringList& headings)
    {
        beginResetModel();
        m_pSource = source;
        m_headings = source != nullptr ? headings : QStringList();
        m_rows.clear();
        m_tallRecords.clear();
        // Swapped with empty ones: the memory goes back at once.
        std::vector<int>().swap(m_order);
        if (m_pSource != nullptr && !m_headings.isEmpty()) {
            m_order.resize(size_t(std::max(0, m_pSource->GetRecordCount())));
            std::iota(m_order.begin(), m_order.end(), 0);
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || m_headings.isEmpty() ? 0 : int(m_order.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_headings.size());
    }

    // The record row shows; -1 for the heading row and outside.
    int RecordOf(int row) const
    {
        return row >= 1 && row <= int(m_order.size()) ? m_order[size_t(row - 1)] : -1;
    }

    QString Text(int row, int column) const
    {
        if (row == 0)
            return m_headings.value(column);
        const int record = RecordOf(row);
        if (record < 0 || m_pSource == nullptr)
            return QString();
        const QStringList* fields = m_rows.object(record);
        if (fields == nullptr) {
            fields = new QStringList(m_pSource->GetRecord(record));
            m_rows.insert(record, const_cast<QStringList*>(fields));
            NoteLines(row, record, *fields);
        }
        return fields->value(column);
    }

    // The lines of the records read so far that show more than one.
    const QHash<int, int>& GetTallRecords() const { return m_tallRecords; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return Text(index.row(), index.column());
        case Qt::BackgroundRole:
            return index.row() == 0 ? QVariant(m_pView->palette().button()) : QVariant();
        case Qt::ForegroundRole:
            return index.row() == 0 ? QVariant(m_pView->palette().buttonText()) : QVariant();
        case Qt::TextAlignmentRole:
            return index.row() == 0 && index.column() > 0 ? QVariant(Qt::AlignCenter) : QVariant();
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return index.row() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // The shown order sorted by column; equal rows keep their order. The
    // column's values are held only while sorting, compactly: a number's
    // value, or a text in one shared buffer.
    void Sort(int column, bool ascending)
    {
        if (m_pSource == nullptr || column < 0 || column >= columnCount() || m_order.empty())
            return;
        const size_t count = size_t(m_pSource->GetRecordCount());
        if (count != m_order.size())
            return;
        std::vector<double> values(count, 0.0);
        std::vector<bool> numbers(count, false);
        std::vector<const char16_t*> starts(count, nullptr);
        std::vector<qint32> lengths(count, 0);
        // Texts go into blocks that never move, so that the buffer never
        // holds a second copy while it grows.
        std::vector<std::unique_ptr<char16_t[]>> blocks;
        qsizetype room = 0;
        char16_t* free = nullptr;
        m_pSource->ReadColumn(column, [&](int record, const QString& text) {
            const size_t at = size_t(record);
            if (at >= count)
                return;
            double value = 0;
            if (CGridCtrl::ReadsAsNumber(m_numberReader, text, value)) {
                numbers[at] = true;
                values[at] = value;
                return;
            }
            if (text.size() > room) {
                room = std::max<qsizetype>(kTextBlock, text.size());
                blocks.push_back(std::make_unique<char16_t[]>(size_t(room)));
                free = blocks.back().get();
            }
            // Folded once here rather than at every comparison.
            std::transform(text.utf16(), text.utf16() + text.size(), free, CGridCtrl::CaseFolded);
            starts[at] = free;
            lengths[at] = qint32(text.size());
            free += text.size();
            room -= text.size();
        });
        const auto textOf = [&](int record) {
            const size_t at = size_t(record);
            return QStringView(starts[at], lengths[at]);
        };
        const auto before = [&](int a, int b) {
            return CGridCtrl::SortsBefore(numbers[size_t(a)], values[size_t(a)], textOf(a),
                                          numbers[size_t(b)], values[size_t(b)], textOf(b), true);
        };
        emit layoutAboutToBeChanged();
        if (ascending)
            std::stable_sort(m_order.begin(), m_order.end(), before);
        else
            std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return before(b, a); });
        emit layoutChanged();
    }

    void SetView(CVirtualGridCtrl* view) { m_pView = view; }

private:
    // A record whose cells hold several lines (the files a cell lists, one
    // a line) gets a row as high as its most lines once it is read: after
    // the painting that read it, so that no row changes while it is drawn.
    void NoteLines(int row, int record, const QStringList& fields) const
    {
        int lines = 1;
        for (const QString& field : fields)
            lines = std::max(lines, int(field.count(u'\n')) + 1);
        lines = std::min(lines, kMostRowLines);
        if (lines <= 1 || m_tallRecords.value(record) == lines)
            return;
        m_tallRecords.insert(record, lines);
        QPointer<CVirtualGridCtrl> view(m_pView);
        QMetaObject::invokeMethod(
            m_pView,
            [view, row, record, lines] {
                if (view)
                    view->FitRowToLines(row, record, lines);
            },
            Qt::QueuedConnection);
    }

    // The most lines a row grows to: a longer text shows its start.
    static constexpr int kMostRowLines = 6;
    // Enough for the rows of a tall window several times over.
    static constexpr int kKeptRows = 1024;
    // The characters of one block of the sorted column's texts.
    static constexpr qsizetype kTextBlock = qsizetype(1) << 20;

    CVirtualGridCtrl* m_pView = nullptr;
    const IGridRowSource* m_pSource = nullptr;
    CGridCtrl::NumberReader m_numberReader;
    QStringList m_headings;
    std::vector<int> m_order;
    mutable QCache<int, QStringList> m_rows;
    mutable QHash<int, int> m_tallRecords;
};

CVirtualGridCtrl::CVirtualGridCtrl() : m_pModel(new CVirtualGridModel(this))
{
    m_pModel->SetView(this);
    setModel(m_pModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row as high as the font's line, but for one whose cells hold
    // more lines (see FitRowToLines): no row is measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeightOf(1));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: the arrows walk the cells, Tab goes on.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (!m_bHeaderSort || index.row() != 0)
            return;
        const bool ascending = index.column() == m_nSortColumn ? !m_bSortAscending : true;
        SortItems(index.column(), ascending);
    });
}

CVirtualGridCtrl::~CVirtualGridCtrl() = default;

bool CVirtualGridCtrl::Create(const QRect& rect, QWidget* parent, unsigned id, quint32 style)
{
    m_nId = id;
    setObjectName(QString::number(id));
    setParent(parent);
    setGeometry(rect);
    setFrameShape((style & CGridCtrl::kStyleBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    setFocusPolicy((style & CGridCtrl::kStyleTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    setVisible((style & CGridCtrl::kStyleVisible) != 0);
    return true;
}

void CVirtualGridCtrl::SetRowSource(const IGridRowSource* source, const QStringList& headings)
{
    m_nSortColumn = -1;
    m_bSortAscending = true;
    m_pModel->SetSource(source, headings);
}

int CVirtualGridCtrl::GetRowCount() const
{
    return m_pModel->rowCount();
}

int CVirtualGridCtrl::GetColumnCount() const
{
    return m_pModel->columnCount();
}

QString CVirtualGridCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return QString();
    return m_pModel->Text(row, column);
}

qintptr CVirtualGridCtrl::GetItemData(int row, int column) const
{
    const int record = column == 0 ? m_pModel->RecordOf(row) : -1;
    return record < 0 ? 0 : qintptr(record) + 1;
}

void CVirtualGridCtrl::SetSelectedRange(int minRow, int /*minColumn*/, int maxRow, int /*maxColumn*/,
                                        bool /*forceRepaint*/, bool selectCells)
{
    clearSelection();
    minRow = std::max(minRow, GetFixedRowCount());
    maxRow = std::min(maxRow, GetRowCount() - 1);
    if (!selectCells || minRow > maxRow || GetColumnCount() == 0)
        return;
    const QItemSelection range(m_pModel->index(minRow, 0), m_pModel->index(maxRow, GetColumnCount() - 1));
    selectionModel()->select(range, QItemSelectionModel::Select);
}

CCellID CVirtualGridCtrl::SetFocusCell(int row, int column)
{
    const CCellID before = GetFocusCell();
    if (row >= 0 && column >= 0 && row < GetRowCount() && column < GetColumnCount()) {
        // Moving the current cell must not change the selection just made.
        selectionModel()->setCurrentIndex(m_pModel->index(row, column), QItemSelectionModel::NoUpdate);
    }
    return before;
}

CCellID CVirtualGridCtrl::GetFocusCell() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? CCellID{current.row(), current.column()} : CCellID();
}

bool CVirtualGridCtrl::IsCellSelected(int row, int column) const
{
    return selectionModel()->isSelected(m_pModel->index(row, column));
}

QRect CVirtualGridCtrl::GetCellRect(int row, int column) const
{
    return visualRect(m_pModel->index(row, column));
}

void CVirtualGridCtrl::SetNumberReader(CGridCtrl::NumberReader reader)
{
    m_pModel->SetNumberReader(std::move(reader));
}

void CVirtualGridCtrl::SortItems(int column, bool ascending)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_pModel->Sort(column, ascending);
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    // The tall rows' records moved with the sort: each row gets the height
    // of the record it shows now.
    const QHash<int, int>& tall = m_pModel->GetTallRecords();
    for (int row = 1; !tall.isEmpty() && row < GetRowCount(); ++row) {
        const int lines = tall.value(m_pModel->RecordOf(row), 1);
        if (rowHeight(row) != RowHeightOf(lines))
            verticalHeader()->resizeSection(row, RowHeightOf(lines));
    }
}

int CVirtualGridCtrl::RowHeightOf(int lines) const
{
    return fontMetrics().height() * std::max(1, lines) + 6;
}

void CVirtualGridCtrl::FitRowToLines(int row, int record, int lines)
{
    if (m_pModel->RecordOf(row) == record && rowHeight(row) != RowHeightOf(lines))
        verticalHeader()->resizeSection(row, RowHeightOf(lines));
}

void CVirtualGridCtrl::AutoSizeColumns(unsigned what, int mostWidth, int mostRows)
{
    const int rows = mostRows > 0 ? std::min(GetRowCount(), GetFixedRowCount() + mostRows) : GetRowCount();
    for (int column = 0; column < GetColumnCount(); ++column) {
        int width = 0;
        for (int row = 0; row < rows; ++row) {
            const bool fixed = row < GetFixedRowCount();
            if ((fixed && !(what & CGridCtrl::kAutoSizeHeader)) ||
                (!fixed && !(what & CGridCtrl::kAutoSizeData)))
                continue;
            width = std::max(width, CGridCtrl::CellWidthOf(this, GetItemText(row, column)));
        }
        if (mostWidth > 0)
            width = std::min(width, mostWidth);
        if (width > 0)
            setColumnWidth(column, width);
    }
}

void CVirtualGridCtrl::OnEditCopy()
{
    const QString text =
        CGridCtrl::SelectionText(this, [this](int row, int column) { return GetItemText(row, column); });
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void CVirtualGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    emit GridDoubleClicked(m_nId, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}
