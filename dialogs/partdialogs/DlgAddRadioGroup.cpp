/*
 * Edits a radio group: its buttons and the direction they are laid out in. OnInitDialog creates
 * the item table and gives it to two helpers, one for editing the buttons and one for reordering
 * them, then connects the signals and loads the group. ValidateFields refuses an empty table, and
 * StoreFields commits the items before it sets the placement.
 */
#include "DlgAddRadioGroup.h"

#include <QKeyEvent>
#include <QRadioButton>

#include "CheckboxGroup.h"
#include "FormUIUtils.h"
#include "ItemListArea.h"
#include "ItemListHandlers.h"
#include "Utils.h"

CDlgAddRadioGroup::CDlgAddRadioGroup(CRadioGroup* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pGroup(element)
{
    setWindowTitle(QStringLiteral("Add Radio Group"));
}

// The types held by unique_ptr are complete here but only forward-declared in the class header, so
// the destructor cannot be defaulted there.
CDlgAddRadioGroup::~CDlgAddRadioGroup() = default;

bool CDlgAddRadioGroup::OnInitDialog()
{
    CDlgAddElement::OnInitDialog();
    m_pList = std::make_unique<SItemListArea>(this, IDC_LIST_RADIO_BUTTONS, false);
    m_pMover = std::make_unique<CGroupItemEditHandler>(m_pList->report, m_pList->moveUp, m_pList->moveDown);
    m_pItems =
        std::make_unique<CRadioItemDlgHandler>(m_pGroup, *m_pList->remove, *m_pList->report, m_pMover.get());
    m_pVertical = PartDlg::Radio(this, IDC_RADIO_PLACE_COLUMN, "Place the radio buttons &vertically");
    m_pHorizontal = PartDlg::Radio(this, IDC_RADIO_PLACE_ROW, "Place the radio buttons &horizontally");
    auto* link = PartDlg::Link(this, IDC_LINK_SAMPLE_RADIO, "See samples");
    GetBody()->addLayout(m_pList->layout, 1);
    GetBody()->addWidget(m_pVertical);
    GetBody()->addWidget(m_pHorizontal);
    GetBody()->addWidget(link, 0, Qt::AlignLeft);

    CRadioItemDlgHandler* items = m_pItems.get();
    CGroupItemEditHandler* mover = m_pMover.get();
    // The connections are made before Init, so a selection change or edit signalled while it runs
    // already reaches the handlers. They hold raw pointers, so m_pItems and m_pMover must not be
    // replaced afterwards.
    connect(m_pList->add, &QPushButton::clicked, this, [items] { items->OnButtonAdd(); });
    connect(m_pList->remove, &QPushButton::clicked, this, [items] { items->OnButtonRemove(); });
    connect(m_pList->moveUp, &QPushButton::clicked, this, [mover] { mover->OnButtonMoveUp(); });
    connect(m_pList->moveDown, &QPushButton::clicked, this, [mover] { mover->OnButtonMoveDown(); });
    connect(m_pList->report, &QTableWidget::itemSelectionChanged, this,
            [items] { items->OnItemchangedListRadioButtons(); });
    connect(m_pList->report, &CReportCtrl::EditCommitted, this, [items] { items->OnEditCommitted(); });

    m_pItems->Init();
    (m_pGroup->GetPlacement() == CGroupElement::ePlacementOnePerLine ? m_pVertical : m_pHorizontal)
        ->setChecked(true);
    CFormUIUtils::SetSamplePageURL(link, QStringLiteral("\\radio-group.html"));
    m_pItems->UpdateButtons();
    SetFocusOnCommonPart();
    return false;
}

bool CDlgAddRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pList && watched == m_pList->report && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The mover is asked only if the item handler did not take the key; a key that neither
        // takes goes on to the base class.
        if (m_pItems->OnKeydownListRadioButtons(key) || m_pMover->OnKeydownListboxItems(key))
            return true;
    }
    return CDlgAddElement::eventFilter(watched, event);
}

bool CDlgAddRadioGroup::ValidateFields()
{
    // Counts the rows in the table, not the buttons stored in the group, so rows added in this
    // dialog count before Commit has run.
    if (m_pList->report->GetItemCount() > 0)
        return true;
    CUtils::ShowErrorBox(IDS_RADIO_GROUP_EMPTY);
    m_pList->add->setFocus();
    return false;
}

void CDlgAddRadioGroup::StoreFields()
{
    m_pItems->Commit();
    // Only the vertical button is read: whenever it is not checked, the group is stored as side by
    // side.
    m_pGroup->SetPlacement(m_pVertical->isChecked() ? CGroupElement::ePlacementOnePerLine
                                                    : CGroupElement::ePlacementSideBySide);
}
