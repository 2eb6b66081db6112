/*
 * Runs the item lists of element dialogs: an element's items become report rows, are edited there
 * and are written back on Commit. Column 0 has no text of its own beside the mark, column 1 is the
 * caption and column 2 the value. The ItemList functions hold the rules that the list box and
 * radio group handlers share, while CGroupItemEditHandler moves rows and can be told by either to
 * refresh its buttons. Init sets up and fills the report before anything else; Commit closes the
 * open edit and fills empty values before the rows are collected.
 */
#include "ItemListHandlers.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "CheckboxGroup.h"
#include "ListElements.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "ReportCtrl.h"
#include "StringTable.h"
#include "Utils.h"
#include "partdialogsids.h"

namespace {
constexpr int kCaptionColumn = 1;
constexpr int kValueColumn = 2;

// Accepts null, so a handler can be used without one of its buttons.
void EnableButton(QAbstractButton* button, bool enable)
{
    if (button)
        button->setEnabled(enable);
}

bool HasSelectedRow(CReportCtrl* report)
{
    return report->GetItemCount() > 0 && report->GetFirstSelectedItem() >= 0;
}
} // namespace

// ---------------------------------------------------------------- shared rules

void ItemList::Setup(CReportCtrl* report, int columnsStringId, bool singleMark)
{
    report->SetColumnHeader(BvnLoadString(columnsStringId));
    report->SetCheckboxStyle(singleMark ? CReportCtrl::kSingleCheckbox : CReportCtrl::kCheckboxes);
    report->SetEditable(true);
    report->setSelectionMode(QAbstractItemView::SingleSelection);
}

int ItemList::AddNewRow(CReportCtrl* report, int newRowStringId)
{
    // This is the new row's position counted from 1, not a unique number: after one of three rows
    // is removed, the next new row is number 3 again.
    const int number = report->GetItemCount() + 1;
    // The text holds one cell per column, parted by semicolons. In a list of two rows, ";Item
    // %d;v%d" would give an empty cell, "Item 3" and "v3".
    QStringList cells = BvnLoadString(newRowStringId).split(u';');
    for (QString& cell : cells)
        if (!cell.isEmpty())
            cell.replace(QLatin1String("%d"), QString::number(number));
    const int row = report->InsertItem(report->GetItemCount(), cells);
    report->SelectItem(row);
    report->EnsureVisible(row);
    report->StartEdit(row, kCaptionColumn);
    return row;
}

int ItemList::AppendRow(CReportCtrl* report, bool marked, const QString& caption, const QString& value)
{
    const int row = report->InsertItem(report->GetItemCount(), {QString(), caption, value});
    if (marked)
        report->SetCheck(row, true);
    return row;
}

bool ItemList::RemoveSelected(CReportCtrl* report)
{
    const int row = report->GetFirstSelectedItem();
    if (row < 0)
        return false;
    // The edit is closed while its row still exists.
    report->EndEdit();
    report->DeleteItem(row);
    // Selects the row that moved into the gap, or the new last row: after removing row 2 of three,
    // the smaller of 2 and 1 selects row 1.
    if (report->GetItemCount() > 0)
        report->SelectItem(std::min(row, report->GetItemCount() - 1));
    return true;
}

bool ItemList::HandleEditKeys(CReportCtrl* report, QKeyEvent* event)
{
    // Combinations with Ctrl or Alt are left to others, such as Ctrl+Up and Ctrl+Down in
    // CGroupItemEditHandler. Delete and F2 count as handled even when no row is selected.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Delete) {
        RemoveSelected(report);
        return true;
    }
    if (event->key() == Qt::Key_F2) {
        if (const int row = report->GetFirstSelectedItem(); row >= 0)
            report->StartEdit(row, kCaptionColumn);
        return true;
    }
    return false;
}

void ItemList::FinishEditing(CReportCtrl* report)
{
    // Comes first so that the empty values are filled from the final cell texts.
    report->EndEdit();
    CReportCtrlUtil(report).UpdateEmptyValues();
}

// Works for an element type that offers GetGroupItemArray, RemoveAllItems and AddItem. Call
// FinishEditing first, since the cells are read as they stand.
template <typename TElement> void ItemList::Collect(CReportCtrl* report, TElement* element)
{
    // Rows as the items were leave the items as they are, with what the rows
    // do not show (their places on the canvas).
    const CGroupItemArray* items = element->GetGroupItemArray();
    // Comparing the counts first keeps GetAt within the items, because the loop does not start
    // when they differ.
    bool same = items->GetSize() == report->GetItemCount();
    for (int row = 0; same && row < report->GetItemCount(); ++row) {
        const CGroupItem* item = items->GetAt(row);
        same = (item->IsChecked() != 0) == report->GetCheck(row) &&
               item->GetCaption() == report->GetItemText(row, kCaptionColumn) &&
               item->GetValue() == report->GetItemText(row, kValueColumn);
    }
    if (same)
        return;
    // One changed cell is enough to rebuild every item, and the new ones get only the mark,
    // caption and value that a row shows.
    element->RemoveAllItems();
    for (int row = 0; row < report->GetItemCount(); ++row)
        element->AddItem(report->GetCheck(row) ? 1 : 0, report->GetItemText(row, kCaptionColumn),
                         report->GetItemText(row, kValueColumn));
}

// The template's body is in this source file, so an element type used from another one needs its
// own line here or linking fails.
template void ItemList::Collect<CListBoxElement>(CReportCtrl*, CListBoxElement*);
template void ItemList::Collect<CRadioGroup>(CReportCtrl*, CRadioGroup*);
template void ItemList::Collect<CCheckboxGroup>(CReportCtrl*, CCheckboxGroup*);

// ---------------------------------------------------------------- CReportCtrlUtil

CReportCtrlUtil::CReportCtrlUtil(CReportCtrl* report) : m_pReport(report) {}

CReportCtrlUtil::~CReportCtrlUtil() = default;

void CReportCtrlUtil::UpdateEmptyValue(int row)
{
    // The row can be negative: UpdateCurrentEmptyValue passes the selection on without checking
    // it.
    if (row < 0 || row >= m_pReport->GetItemCount())
        return;
    // A value of blanks counts as empty, so the caption "Red" with the value "  " gets the value
    // "Red". Other values are left as they are.
    if (m_pReport->GetItemText(row, kValueColumn).trimmed().isEmpty())
        m_pReport->SetItemText(row, kValueColumn, m_pReport->GetItemText(row, kCaptionColumn));
}

void CReportCtrlUtil::UpdateEmptyValues()
{
    for (int row = 0; row < m_pReport->GetItemCount(); ++row)
        UpdateEmptyValue(row);
}

void CReportCtrlUtil::UpdateCurrentEmptyValue()
{
    UpdateEmptyValue(m_pReport->GetFirstSelectedItem());
}

// ---------------------------------------------------------------- CGroupItemEditHandler

CGroupItemEditHandler::CGroupItemEditHandler(CReportCtrl* report, QAbstractButton* moveUp,
                                             QAbstractButton* moveDown)
    : m_pReport(report), m_pMoveUp(moveUp), m_pMoveDown(moveDown)
{
}

CGroupItemEditHandler::~CGroupItemEditHandler() = default;

void CGroupItemEditHandler::OnButtonMoveDown()
{
    const int row = m_pReport->GetFirstSelectedItem();
    if (row < 0 || row + 1 >= m_pReport->GetItemCount())
        return;
    // The edit is closed before the swap, so that it cannot end on a row that now shows another
    // item.
    m_pReport->EndEdit();
    m_pReport->SwapItems(row, row + 1);
    m_pReport->SelectItem(row + 1);
    m_pReport->EnsureVisible(row);
}

void CGroupItemEditHandler::OnButtonMoveUp()
{
    const int row = m_pReport->GetFirstSelectedItem();
    if (row <= 0)
        return;
    m_pReport->EndEdit();
    m_pReport->SwapItems(row, row - 1);
    m_pReport->SelectItem(row - 1);
    m_pReport->EnsureVisible(row - 1);
}

void CGroupItemEditHandler::UpdateButtonState()
{
    // The first and last rows enable both buttons too; a move past either end is ignored by the
    // move methods.
    const bool enable = HasSelectedRow(m_pReport);
    EnableButton(m_pMoveUp, enable);
    EnableButton(m_pMoveDown, enable);
}

// Ctrl+Up and Ctrl+Down return true even when the row cannot move, so the caller treats them as
// handled. Other keys return false.
bool CGroupItemEditHandler::OnKeydownListboxItems(QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() == Qt::Key_Up)
        OnButtonMoveUp();
    else if (event->key() == Qt::Key_Down)
        OnButtonMoveDown();
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- CListItemDlgHandler

CListItemDlgHandler::CListItemDlgHandler(CListBoxElement* list, CReportCtrl* report, QAbstractButton& remove,
                                         QAbstractButton& removeAll, CGroupItemEditHandler* mover)
    : m_pList(list), m_pReport(report), m_pRemove(&remove), m_pRemoveAll(&removeAll), m_pMover(mover)
{
}

CListItemDlgHandler::~CListItemDlgHandler() = default;

void CListItemDlgHandler::Init()
{
    // Several marks only for a list box that allows multiple selection, so
    // that the stored marks all show.
    CListBoxElement::EListBoxType type = CListBoxElement::eListTypeDropDown;
    int multiSelect = 0, visibleItems = 0;
    m_pList->GetData(type, multiSelect, visibleItems);
    // Only a multi-row list with multiple selection gets independent marks. A drop-down list is
    // held to one mark even if its multiSelect value is set.
    ItemList::Setup(m_pReport, IDS_LISTBOX_COLUMNS,
                    type != CListBoxElement::eListTypeMultiRow || !multiSelect);
    FillItemList();
}

void CListItemDlgHandler::UpdateButtonState()
{
    EnableButton(m_pRemove, HasSelectedRow(m_pReport));
    EnableButton(m_pRemoveAll, m_pReport->GetItemCount() > 0);
    if (m_pMover)
        m_pMover->UpdateButtonState();
}

void CListItemDlgHandler::OnButtonAdd()
{
    ItemList::AddNewRow(m_pReport, IDS_LISTBOX_NEW_ROW);
    UpdateButtonState();
}

void CListItemDlgHandler::OnButtonRemove()
{
    ItemList::RemoveSelected(m_pReport);
    UpdateButtonState();
}

void CListItemDlgHandler::OnButtonRemoveAll()
{
    if (BvnMessageBox(BvnLoadString(IDS_REMOVE_ALL_QUESTION), EMessageButtons::YesNo, EMessageIcon::Question,
                      0, m_pReport->window()) == IDNO)
        return;
    m_pReport->EndEdit();
    m_pReport->DeleteAllItems();
    UpdateButtonState();
}

bool CListItemDlgHandler::OnKeydownListboxItems(QKeyEvent* event)
{
    if (!ItemList::HandleEditKeys(m_pReport, event))
        return false;
    UpdateButtonState();
    return true;
}

void CListItemDlgHandler::OnEditCommited()
{
    // Works on the selected row, so the edited row must still be selected when the edit ends.
    CReportCtrlUtil(m_pReport).UpdateCurrentEmptyValue();
}

// An empty list is not refused outright: the user is asked, and every answer but No accepts it.
// Commit does not ask, so this has to be called before it.
bool CListItemDlgHandler::Validate()
{
    if (m_pReport->GetItemCount() > 0)
        return true;
    return BvnMessageBox(BvnLoadString(IDS_EMPTY_LIST_QUESTION), EMessageButtons::YesNo,
                         EMessageIcon::Question, 0, m_pReport->window()) != IDNO;
}

bool CListItemDlgHandler::Commit()
{
    ItemList::FinishEditing(m_pReport);
    CollectItemsFromList();
    return true;
}

void CListItemDlgHandler::OnButtonLoadFromFile()
{
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("PredefinedListsFolder"), folder);
    SFileChooser chooser;
    chooser.title = BvnLoadString(IDS_OPEN_ITEM_FILE_TITLE);
    chooser.startFolder = folder;
    chooser.filters = CUtils::FilterToNameFilters(QString::fromLatin1(kItemFileFilter));
    QString path;
    if (!BvnPrompts().ChooseOpenFile(chooser, path))
        return;
    // The loaded rows are added after those already in the list. The buttons are refreshed because
    // Remove All becomes usable once there are rows.
    LoadFromFile(path);
    UpdateButtonState();
}

void CListItemDlgHandler::FillItemList()
{
    ItemList::Fill(m_pReport, m_pList);
}

void CListItemDlgHandler::AddListItem(const QString& caption, const QString& value)
{
    ItemList::AppendRow(m_pReport, false, caption, value);
}

void CListItemDlgHandler::CollectItemsFromList()
{
    ItemList::Collect(m_pReport, m_pList);
}

bool CListItemDlgHandler::LoadFromFile(const QString& path)
{
    QString text;
    if (!CUtils::ReadFileToString(path, text)) {
        CUtils::ShowErrorBox(IDS_FAILED_OPENING_FILE);
        return false;
    }
    // Splitting at line feeds leaves the carriage return of a Windows line ending in place; the
    // trimming of the line's end takes it off.
    for (QString line : text.split(u'\n')) {
        // Only the end of a line is trimmed before the split: a caption may
        // start with blanks that the trim below removes anyway.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        // The last space parts caption from value: "New York NY" gives "New York" and "NY", while
        // "New York" alone gives "New" and "York". A tab does not part them.
        const qsizetype space = line.lastIndexOf(u' ');
        QString caption = (space < 0 ? line : line.left(space)).trimmed();
        QString value = (space < 0 ? QString() : line.mid(space)).trimmed();
        // Blank lines make no row.
        if (caption.isEmpty() && value.isEmpty())
            continue;
        // A line of one word serves as both: "Red" gives the caption "Red" and the value "Red".
        if (value.isEmpty())
            value = caption;
        // Happens when the only spaces lead the line: "  Red" is split before "Red", which leaves
        // the caption empty until it is copied from the value.
        if (caption.isEmpty())
            caption = value;
        AddListItem(caption, value);
    }
    return true;
}

// ---------------------------------------------------------------- CRadioItemDlgHandler

CRadioItemDlgHandler::CRadioItemDlgHandler(CRadioGroup* group, QAbstractButton& remove, CReportCtrl& report,
                                           CGroupItemEditHandler* mover)
    : m_pGroup(group), m_pRemove(&remove), m_pReport(&report), m_pMover(mover)
{
}

CRadioItemDlgHandler::~CRadioItemDlgHandler() = default;

void CRadioItemDlgHandler::Init()
{
    // A radio group can have one chosen button, so the report allows a single mark.
    ItemList::Setup(m_pReport, IDS_RADIO_COLUMNS, true);
    FillItemList();
}

void CRadioItemDlgHandler::FillItemList()
{
    ItemList::Fill(m_pReport, m_pGroup);
}

void CRadioItemDlgHandler::UpdateButtons()
{
    EnableButton(m_pRemove, HasSelectedRow(m_pReport));
    if (m_pMover)
        m_pMover->UpdateButtonState();
}

void CRadioItemDlgHandler::OnButtonAdd()
{
    ItemList::AddNewRow(m_pReport, IDS_RADIO_NEW_ROW);
    UpdateButtons();
}

void CRadioItemDlgHandler::OnButtonRemove()
{
    ItemList::RemoveSelected(m_pReport);
    UpdateButtons();
}

bool CRadioItemDlgHandler::OnKeydownListRadioButtons(QKeyEvent* event)
{
    if (!ItemList::HandleEditKeys(m_pReport, event))
        return false;
    // Delete may have changed the selection or emptied the list, so the buttons are worked out
    // again.
    UpdateButtons();
    return true;
}

void CRadioItemDlgHandler::OnEditCommitted()
{
    CReportCtrlUtil(m_pReport).UpdateCurrentEmptyValue();
}

void CRadioItemDlgHandler::OnItemchangedListRadioButtons()
{
    // The Remove and move buttons depend on the selection, so they have to be refreshed when it
    // changes.
    UpdateButtons();
}

void CRadioItemDlgHandler::Commit()
{
    // Ends the edit and fills empty values before the rows are compared with the group's items;
    // otherwise a value left blank would be stored blank.
    ItemList::FinishEditing(m_pReport);
    CollectItemsFromList();
}

void CRadioItemDlgHandler::CollectItemsFromList()
{
    ItemList::Collect(m_pReport, m_pGroup);
}
