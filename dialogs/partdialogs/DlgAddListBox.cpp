/*
 * Edits a list box element: its items, its kind and its number of visible rows. OnInitDialog
 * builds the controls, hands the item table to two helpers, one for editing items and one for
 * moving them, and then loads the element. While the dialog is open, the chosen kind and the
 * multiple-select box decide which controls are enabled and how items can be marked. StoreFields
 * writes the result back.
 */
#include "DlgAddListBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>

#include "CommandEvent.h"
#include "FormUIUtils.h"
#include "ItemListArea.h"
#include "ItemListHandlers.h"
#include "ListElements.h"
#include "Opener.h"

namespace {
constexpr int kFewestVisibleItems = 2;
}

CDlgAddListBox::CDlgAddListBox(CListBoxElement* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pListBox(element)
{
    setWindowTitle(QStringLiteral("Add ListBox"));
}

// Defined here because unique_ptr needs complete types to delete its objects, and the class header
// only forward-declares them.
CDlgAddListBox::~CDlgAddListBox() = default;

bool CDlgAddListBox::OnInitDialog()
{
    CDlgAddElement::OnInitDialog();
    m_pList = std::make_unique<SItemListArea>(this, IDC_LIST_LISTBOX_ITEMS, true);
    m_pMover = std::make_unique<CGroupItemEditHandler>(m_pList->report, m_pList->moveUp, m_pList->moveDown);
    // The item handler takes the mover, so the mover has to be created first.
    m_pItems = std::make_unique<CListItemDlgHandler>(m_pListBox, m_pList->report, *m_pList->remove,
                                                     *m_pList->removeAll, m_pMover.get());
    m_pDropDown = PartDlg::Radio(this, IDC_RADIO_DROPDOWN, "&Drop down list");
    m_pMultiRow = PartDlg::Radio(this, IDC_RADIO_LISTBOX, "List&box");
    m_pMultiSelect =
        PartDlg::Named(new QCheckBox(QStringLiteral("Allow &multiple select"), this), IDC_CHECK_MULTISELECT);
    m_pVisibleLabel = PartDlg::Named(new QLabel(QStringLiteral("Number of &visible items:"), this),
                                     IDC_STATIC_VISIBLE_ITEMS);
    m_pVisibleItems = PartDlg::Spin(this, IDC_EDIT_VISIBLE_ITEMS, IDC_SPIN_VISIBLE_ITEMS, 2, 2000);
    m_pVisibleItems->SetValue(kFewestVisibleItems);
    m_pVisibleLabel->setBuddy(m_pVisibleItems);
    auto* listFileLink = PartDlg::Link(this, IDC_LINK_LIST_FILE, "See how to ...");
    auto* sampleLink = PartDlg::Link(this, IDC_LINK_SAMPLE_LISTBOX, "See samples");

    auto* visible = new QHBoxLayout;
    visible->addWidget(m_pVisibleLabel);
    visible->addWidget(m_pVisibleItems);
    visible->addStretch(1);
    GetBody()->addLayout(m_pList->layout, 1);
    GetBody()->addWidget(listFileLink, 0, Qt::AlignLeft);
    GetBody()->addWidget(m_pDropDown);
    GetBody()->addWidget(m_pMultiRow);
    GetBody()->addWidget(m_pMultiSelect);
    GetBody()->addLayout(visible);
    GetBody()->addWidget(sampleLink, 0, Qt::AlignLeft);

    // The lambdas below keep these raw pointers, so replacing m_pItems or m_pMover later would
    // leave them dangling.
    CListItemDlgHandler* items = m_pItems.get();
    CGroupItemEditHandler* mover = m_pMover.get();
    connect(m_pList->add, &QPushButton::clicked, this, [items] { items->OnButtonAdd(); });
    connect(m_pList->remove, &QPushButton::clicked, this, [items] { items->OnButtonRemove(); });
    connect(m_pList->removeAll, &QPushButton::clicked, this, [items] { items->OnButtonRemoveAll(); });
    connect(m_pList->loadFromFile, &QPushButton::clicked, this, [items] { items->OnButtonLoadFromFile(); });
    connect(m_pList->moveUp, &QPushButton::clicked, this, [mover] { mover->OnButtonMoveUp(); });
    connect(m_pList->moveDown, &QPushButton::clicked, this, [mover] { mover->OnButtonMoveDown(); });
    connect(m_pList->report, &QTableWidget::itemSelectionChanged, this,
            [items] { items->UpdateButtonState(); });
    connect(m_pList->report, &CReportCtrl::EditCommitted, this, [items] { items->OnEditCommited(); });
    // clicked is emitted for the user's clicks but not for setChecked, so loading the element
    // below does not run these slots.
    connect(m_pDropDown, &QRadioButton::clicked, this, &CDlgAddListBox::OnRadioListBox);
    connect(m_pMultiRow, &QRadioButton::clicked, this, &CDlgAddListBox::OnRadioListBox);
    connect(m_pMultiSelect, &QCheckBox::clicked, this, &CDlgAddListBox::OnAllowMultiSelect);
    connect(m_pVisibleItems, &CSpinEdit::TextChanged, this, &CDlgAddListBox::OnUpdateEditNoOfVisibleItems);

    m_pItems->Init();
    CListBoxElement::EListBoxType type = CListBoxElement::eListTypeDropDown;
    int multiSelect = 0, visibleItems = kFewestVisibleItems;
    m_pListBox->GetData(type, multiSelect, visibleItems);
    (type == CListBoxElement::eListTypeDropDown ? m_pDropDown : m_pMultiRow)->setChecked(true);
    m_pMultiSelect->setChecked(multiSelect != 0);
    m_pVisibleItems->SetValue(visibleItems);
    // Taken from the element's value and not read back from the box, which may have raised it. A
    // drop-down list loaded with 1 row keeps 1 here while the box goes no lower than 2.
    m_nLoadedVisibleItems = visibleItems;
    // Both calls read the buttons set above, so they must come after the setChecked calls.
    UpdateOptionWindowStates();
    UpdateMultiSelectStatus();
    // Loading items from a file belongs to the property pages, not here.
    m_pList->loadFromFile->hide();
    listFileLink->hide();
    CFormUIUtils::SetSamplePageURL(sampleLink, QStringLiteral("\\listbox.html"));
    m_pItems->UpdateButtonState();
    SetFocusOnCommonPart();
    return false;
}

void CDlgAddListBox::UpdateMultiSelectStatus()
{
    // The multiple-select box keeps its tick while it is disabled, so the kind has to be tested
    // too: a ticked box with a drop-down list still gives single marks.
    const bool several = m_pMultiRow->isChecked() && m_pMultiSelect->isChecked();
    m_pList->report->SetCheckboxStyle(several ? CReportCtrl::kCheckboxes : CReportCtrl::kSingleCheckbox);
}

void CDlgAddListBox::UpdateOptionWindowStates()
{
    const bool listBox = m_pMultiRow->isChecked();
    m_pVisibleItems->setEnabled(listBox);
    m_pVisibleLabel->setEnabled(listBox);
    m_pMultiSelect->setEnabled(listBox);
}

void CDlgAddListBox::OnRadioListBox()
{
    UpdateMultiSelectStatus();
    UpdateOptionWindowStates();
}

void CDlgAddListBox::OnAllowMultiSelect()
{
    UpdateMultiSelectStatus();
}

void CDlgAddListBox::OnUpdateEditNoOfVisibleItems()
{
    // Raises a value below the minimum, so 1 becomes 2. If SetValue signals a change again, the
    // second call finds 2 and does nothing, which ends the loop.
    if (m_pVisibleItems->GetValue() < kFewestVisibleItems)
        m_pVisibleItems->SetValue(kFewestVisibleItems);
}

void CDlgAddListBox::OnLinkListFile()
{
    COpener::ShowHelpPage(QStringLiteral("list-files.html"));
}

void CDlgAddListBox::customEvent(QEvent* event)
{
    // The type is tested before the cast, which is valid only for a CCommandEvent. Other events
    // and command ids go on to the base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_LIST_FILE) {
        OnLinkListFile();
        return;
    }
    CDlgAddElement::customEvent(event);
}

bool CDlgAddListBox::eventFilter(QObject* watched, QEvent* event)
{
    // m_pList is null until OnInitDialog has created it, and the two handlers are made right after
    // it, so this one test covers all three. The item handler sees the key first; the mover gets
    // it only if the item handler did not take it.
    if (m_pList && watched == m_pList->report && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_pItems->OnKeydownListboxItems(key) || m_pMover->OnKeydownListboxItems(key))
            return true;
    }
    return CDlgAddElement::eventFilter(watched, event);
}

void CDlgAddListBox::StoreFields()
{
    m_pItems->Commit();
    // A drop-down list keeps its own number of rows: the box, which offers
    // no fewer than two, is for list boxes.
    const bool listBox = m_pMultiRow->isChecked();
    // The multiple-select tick is stored for either kind. A drop-down list loaded with 1 row is
    // stored with 1 again; switched to a list box, it gets the number in the box instead.
    m_pListBox->SetData(listBox ? CListBoxElement::eListTypeMultiRow : CListBoxElement::eListTypeDropDown,
                        m_pMultiSelect->isChecked() ? 1 : 0,
                        listBox ? m_pVisibleItems->GetValue() : m_nLoadedVisibleItems);
}
