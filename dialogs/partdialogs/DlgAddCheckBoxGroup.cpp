/*
 * Edits a check-box group: a list of items with add, remove and move buttons, and two radios for
 * the placement. OnInitDialog builds the controls and fills them from the group. Edits stay in the
 * list until OK, when ValidateFields checks it and StoreFields writes the rows and placement back.
 * Row moves go through a helper that shares the list and its move buttons, and the button states
 * are refreshed as the selection changes.
 */
#include "DlgAddCheckBoxGroup.h"

#include <QKeyEvent>
#include <QRadioButton>

#include "CheckboxGroup.h"
#include "FormUIUtils.h"
#include "ItemListArea.h"
#include "ItemListHandlers.h"
#include "Utils.h"

CDlgAddCheckBoxGroup::CDlgAddCheckBoxGroup(CCheckboxGroup* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pGroup(element)
{
    setWindowTitle(QStringLiteral("Add Checkbox Group"));
}

// Defined here, where the two types held by unique_ptr are complete, as their deletion requires;
// the header only declares them.
CDlgAddCheckBoxGroup::~CDlgAddCheckBoxGroup() = default;

bool CDlgAddCheckBoxGroup::OnInitDialog()
{
    // The base creates the body layout, so it must run before GetBody() is used.
    CDlgAddElement::OnInitDialog();
    m_pList = std::make_unique<SItemListArea>(this, IDC_LIST_CHECKBOXES, false);
    // The mover works on the list's own controls, so the list comes first. It is declared after
    // the list and is therefore destroyed before it.
    m_pMover = std::make_unique<CGroupItemEditHandler>(m_pList->report, m_pList->moveUp, m_pList->moveDown);
    m_pColumn = PartDlg::Radio(this, IDC_RADIO_PLACE_COLUMN, "&Place all the check boxes in single column");
    m_pRow = PartDlg::Radio(this, IDC_RADIO_PLACE_ROW, "P&lace all the check boxes in single row");
    auto* link = PartDlg::Link(this, IDC_LINK_SAMPLE_CHECKBOXES, "See samples");
    GetBody()->addLayout(m_pList->layout, 1);
    GetBody()->addWidget(m_pColumn);
    GetBody()->addWidget(m_pRow);
    GetBody()->addWidget(link, 0, Qt::AlignLeft);

    CReportCtrl* report = m_pList->report;
    connect(m_pList->add, &QPushButton::clicked, this, &CDlgAddCheckBoxGroup::OnButtonAdd);
    connect(m_pList->remove, &QPushButton::clicked, this, &CDlgAddCheckBoxGroup::OnButtonRemove);
    connect(m_pList->moveUp, &QPushButton::clicked, this, &CDlgAddCheckBoxGroup::OnButtonMoveUp);
    connect(m_pList->moveDown, &QPushButton::clicked, this, &CDlgAddCheckBoxGroup::OnButtonMoveDown);
    connect(report, &QTableWidget::itemSelectionChanged, this,
            &CDlgAddCheckBoxGroup::OnItemchangedListCheckBoxes);
    connect(report, &CReportCtrl::EditCommitted, this, &CDlgAddCheckBoxGroup::OnEditCommitted);

    ItemList::Setup(report, IDS_CHECKBOX_COLUMNS, false);
    FillItemList();
    (GetRadioValueFromPlacement(m_pGroup->GetPlacement()) == IDC_RADIO_PLACE_ROW ? m_pRow : m_pColumn)
        ->setChecked(true);
    CFormUIUtils::SetSamplePageURL(link, QStringLiteral("\\checkboxes.html"));
    // Sets the starting state of the buttons once the rows are in, whether or not filling the list
    // sent a selection signal.
    UpdateButtonState();
    SetFocusOnCommonPart();
    return false;
}

void CDlgAddCheckBoxGroup::FillItemList()
{
    ItemList::Fill(m_pList->report, m_pGroup);
}

void CDlgAddCheckBoxGroup::CollectItemsFromList()
{
    ItemList::Collect(m_pList->report, m_pGroup);
}

void CDlgAddCheckBoxGroup::UpdateButtonState()
{
    // A negative index means that no row is selected, and there is nothing to remove.
    const bool selected = m_pList->report->GetFirstSelectedItem() >= 0;
    m_pList->remove->setEnabled(selected);
    m_pMover->UpdateButtonState();
}

int CDlgAddCheckBoxGroup::GetRadioValueFromPlacement(int placement) const
{
    // Only side by side selects the row radio; any other placement falls back to the column.
    return placement == CGroupElement::ePlacementSideBySide ? IDC_RADIO_PLACE_ROW : IDC_RADIO_PLACE_COLUMN;
}

int CDlgAddCheckBoxGroup::GetPlacementFromRadio() const
{
    return m_pRow->isChecked() ? CGroupElement::ePlacementSideBySide : CGroupElement::ePlacementOnePerLine;
}

void CDlgAddCheckBoxGroup::OnButtonAdd()
{
    ItemList::AddNewRow(m_pList->report, IDS_CHECKBOX_NEW_ROW);
    UpdateButtonState();
}

void CDlgAddCheckBoxGroup::OnButtonRemove()
{
    ItemList::RemoveSelected(m_pList->report);
    UpdateButtonState();
}

void CDlgAddCheckBoxGroup::OnButtonMoveUp()
{
    m_pMover->OnButtonMoveUp();
}

void CDlgAddCheckBoxGroup::OnButtonMoveDown()
{
    m_pMover->OnButtonMoveDown();
}

void CDlgAddCheckBoxGroup::OnItemchangedListCheckBoxes()
{
    UpdateButtonState();
}

void CDlgAddCheckBoxGroup::OnEditCommitted(int row, int)
{
    CReportCtrlUtil(m_pList->report).UpdateEmptyValue(row);
}

bool CDlgAddCheckBoxGroup::OnKeydownListCheckBoxes(QKeyEvent* event)
{
    // The list's editing keys come first, and the buttons are refreshed because such a key may
    // change the rows. Keys not handled there are offered to the mover.
    if (ItemList::HandleEditKeys(m_pList->report, event)) {
        UpdateButtonState();
        return true;
    }
    return m_pMover->OnKeydownListboxItems(event);
}

bool CDlgAddCheckBoxGroup::eventFilter(QObject* watched, QEvent* event)
{
    // The list is null until OnInitDialog has run, and events can arrive earlier. Returning true
    // keeps a handled key from the table itself.
    if (m_pList && watched == m_pList->report && event->type() == QEvent::KeyPress &&
        OnKeydownListCheckBoxes(static_cast<QKeyEvent*>(event)))
        return true;
    return CDlgAddElement::eventFilter(watched, event);
}

bool CDlgAddCheckBoxGroup::ValidateFields()
{
    if (m_pList->report->GetItemCount() == 0) {
        CUtils::ShowErrorBox(IDS_CHECKBOX_GROUP_EMPTY);
        m_pList->add->setFocus();
        return false;
    }
    // Done before StoreFields collects the rows, so a cell still being edited is dealt with first.
    ItemList::FinishEditing(m_pList->report);
    return true;
}

void CDlgAddCheckBoxGroup::StoreFields()
{
    CollectItemsFromList();
    m_pGroup->SetPlacement(static_cast<CGroupElement::EPlacement>(GetPlacementFromRadio()));
}
