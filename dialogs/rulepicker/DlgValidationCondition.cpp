/*
 * Lets the user choose a form element, shows the operator page that fits its kind and writes the
 * result into a borrowed condition. A showing runs InitForShowing, which makes new pages, refills
 * the element list and then loads the condition; the order matters because the later steps use the
 * pages and the list items. While the dialog is open, a new choice in the list or the finder runs
 * UpdatePage, which swaps the page and records it in m_pCurrentPage. On OK, accept lets that page
 * save first and then stores the element's name.
 */
#include "DlgValidationCondition.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "CommonUIUtils.h"
#include "ConditionDlgFilter.h"
#include "Conditions.h"
#include "DialogUnits.h"
#include "DlgFindField.h"
#include "DlgVCondnCheckbox.h"
#include "DlgVCondnSelected.h"
#include "DlgVCondnSubmissionDate.h"
#include "DlgVCondnTextbox.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "IconPack.h"
#include "IconTable.h"
#include "Opener.h"
#include "PromptService.h"
#include "Utils.h"
#include "rulepickerids.h"

namespace {
// The kinds that have a page and are offered to every caller.
bool IsOfferedKind(EElementType type)
{
    // Each kind here also has a case in GetPageForElement. A kind added only here would be listed
    // with no page under it, and OK would store just its name.
    switch (type) {
    case eTextBox:
    case eSingleCheckBox:
    case eCheckboxGroup:
    case eRadioGroup:
    case eListBox:
    case eHidden:
    case eDecimalField:
    case eDropdownList:
    case eCalcField:
    case eMultiSelectBox:
        return true;
    default:
        return false;
    }
}

// These kinds have a page too, but they enter the list only when a filter is set and agrees; with
// a null filter they are left out.
bool IsSubmissionDateKind(EElementType type)
{
    return type == eFormSubmissionTime || type == eFormSubmissionDate;
}
} // namespace

CDlgValidationCondition::CDlgValidationCondition(CFormElementContainer* container,
                                                 IConditionDlgFilter* filter, QWidget* parent)
    : CDialogBase(IDD, parent), m_pContainer(container), m_pFilter(filter)
{
    setWindowTitle(QStringLiteral("Condition"));
    // The find button's icon is in the common resources.
    InitCommonResDll();
}

CDlgValidationCondition::~CDlgValidationCondition() = default;

bool CDlgValidationCondition::OnInitDialog()
{
    auto* intro =
        new QLabel(QStringLiteral("First, select a form element from the drop down. Then choose the "
                                  "condition. The condition depends on the type of the form element "
                                  "selected."),
                   this);
    intro->setWordWrap(true);
    m_pElements = new QComboBox(this);
    m_pElements->setObjectName(QString::number(IDC_COMBO_ELEMENT));
    // Connected while the list is still empty, so code that later changes the list itself blocks
    // the signals and calls UpdatePage when it is ready.
    connect(m_pElements, &QComboBox::currentIndexChanged, this, &CDlgValidationCondition::UpdatePage);
    auto* label = new QLabel(QStringLiteral("Form &Element:"), this);
    label->setBuddy(m_pElements);
    m_pFind = new QPushButton(this);
    m_pFind->setObjectName(QString::number(IDC_BUTTON_FIND_ELEMENT));
    m_pFind->setIcon(BvnLoadIcon(IDI_FIND_ELEMENT));
    m_pFind->setAccessibleName(QStringLiteral("Find"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could open the
    // finder instead of pressing OK.
    m_pFind->setAutoDefault(false);
    connect(m_pFind, &QPushButton::clicked, this, &CDlgValidationCondition::OnButtonFind);

    auto* conditionBox = new QGroupBox(QStringLiteral("Condition"), this);
    m_pPagePlace = new QWidget(conditionBox);
    m_pPagePlace->setObjectName(QString::number(IDC_STATIC_PAGE_PLACE));
    auto* pages = new QVBoxLayout(m_pPagePlace);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addStretch(1);
    auto* box = new QVBoxLayout(conditionBox);
    box->addWidget(m_pPagePlace, 1);

    auto* element = new QHBoxLayout;
    element->addWidget(label);
    element->addWidget(m_pElements, 1);
    element->addWidget(m_pFind);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(element);
    layout->addWidget(conditionBox, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 245, 167));

    InitForShowing();
    return true;
}

void CDlgValidationCondition::setVisible(bool visible)
{
    // The first showing builds the controls and starts through
    // OnInitDialog; later ones start here.
    if (visible && !isVisible() && IsInitialised())
        InitForShowing();
    // Called after the refill, so a later showing appears with its new content. Showing a dialog
    // that is already visible skips the refill and keeps what the user has entered.
    CDialogBase::setVisible(visible);
}

void CDlgValidationCondition::InitForShowing()
{
    // CreatePages deletes the page this points to; a pointer left over would make UpdatePage hide
    // a deleted widget.
    m_pCurrentPage = nullptr;
    CreatePages();
    FillElementCombo();
    InitCondtion();
    m_pElements->setFocus();
}

void CDlgValidationCondition::CreatePages()
{
    // On the first showing these are null and delete does nothing; on later ones the old pages go
    // before new ones take their place.
    delete m_pItemPage;
    delete m_pTextPage;
    delete m_pCheckboxPage;
    delete m_pDatePage;
    m_pItemPage = new CDlgVCondnSelected;
    auto* textPage = new CDlgVCondnTextbox;
    // The locale reaches the page only here, so a call of SetLocale while the dialog is open takes
    // effect at the next showing.
    textPage->SetLocale(m_pLocale);
    m_pTextPage = textPage;
    m_pCheckboxPage = new CDlgVCondnCheckbox;
    m_pDatePage = new CDlgVCondnSubmissionDate;
    // The place keeps the room of the largest page, shown or not.
    QSize room;
    for (CDlgVCondn* page : {m_pItemPage, m_pTextPage, m_pCheckboxPage, m_pDatePage}) {
        page->Create(this, m_pPagePlace);
        // Width and height grow separately: hints of 200 x 80 and 150 x 120 give room for 200 x
        // 120.
        room = room.expandedTo(page->sizeHint());
    }
    m_pPagePlace->setMinimumSize(room);
}

bool CDlgValidationCondition::NeedField(const QString& name) const
{
    return !m_pFilter || m_pFilter->IncludeElement(name);
}

void CDlgValidationCondition::FillElementCombo()
{
    // Clearing the list and adding its first item both change the current index, which would run
    // UpdatePage on a half-filled list.
    const QSignalBlocker quiet(m_pElements);
    m_pElements->clear();
    // A showing after the container changed must not find the items of an
    // earlier one.
    m_mapElementToItem.clear();
    const int count = m_pContainer ? m_pContainer->GetElementCount() : 0;
    for (int i = 0; i < count; ++i) {
        CFormElement* element = m_pContainer->GetElementAt(i);
        if (!element || !NeedField(element->GetName()))
            continue;
        const EElementType type = element->GetElementType();
        if (IsOfferedKind(type) ||
            (m_pFilter && IsSubmissionDateKind(type) && m_pFilter->IncludeSubmissionDate()))
            AddToElementCombo(i, element);
    }
    if (count > 0 && m_pElements->count() > 0)
        m_pElements->setCurrentIndex(0);
}

void CDlgValidationCondition::AddToElementCombo(int index, CFormElement* element)
{
    // Skipped elements make item positions and container indexes differ, so both directions are
    // kept. If elements 0 and 2 are offered, item 1 carries the data 2 and the map holds 2 -> 1.
    m_pElements->addItem(element->GetName(), index);
    m_mapElementToItem.insert(index, m_pElements->count() - 1);
}

int CDlgValidationCondition::GetItemIndexFromElementIndex(int elementIndex) const
{
    return m_mapElementToItem.value(elementIndex, -1);
}

CFormElement* CDlgValidationCondition::GetElementAtIndex(int item) const
{
    if (!m_pContainer || !m_pElements || item < 0 || item >= m_pElements->count())
        return nullptr;
    // The stored index is checked against the container's present size, so an item filled in
    // before elements were removed cannot reach past the end.
    const int index = m_pElements->itemData(item).toInt();
    if (index < 0 || index >= m_pContainer->GetElementCount())
        return nullptr;
    return m_pContainer->GetElementAt(index);
}

CDlgVCondn* CDlgValidationCondition::GetPageForElement(CFormElement* element) const
{
    if (!element)
        return nullptr;
    switch (element->GetElementType()) {
    case eTextBox:
    case eHidden:
    case eDecimalField:
    case eCalcField:
        return m_pTextPage;
    case eSingleCheckBox:
        return m_pCheckboxPage;
    case eCheckboxGroup:
    case eRadioGroup:
    case eListBox:
    case eDropdownList:
    case eMultiSelectBox:
        return m_pItemPage;
    case eFormSubmissionTime:
    case eFormSubmissionDate:
        return m_pDatePage;
    default:
        return nullptr;
    }
}

void CDlgValidationCondition::InitCondtion()
{
    const QString source = m_pCondition ? m_pCondition->GetSourceElementName() : QString();
    const int index = m_pContainer ? m_pContainer->GetElementIndexByName(source) : -1;
    if (index >= 0) {
        const QSignalBlocker quiet(m_pElements);
        // An element that is in the container but not offered gives -1, which clears the
        // selection. UpdatePage then returns early, no page is current, and OK leaves the
        // condition's source name as it was.
        m_pElements->setCurrentIndex(GetItemIndexFromElementIndex(index));
    }
    UpdatePage();
    // The first showing loads the condition whatever element is selected.
    if (m_pCurrentPage && m_pCondition)
        m_pCurrentPage->LoadCondition(m_pCondition);
}

void CDlgValidationCondition::UpdatePage()
{
    // With nothing selected, the page on show and m_pCurrentPage stay as they are.
    CFormElement* element = GetElementAtIndex(m_pElements->currentIndex());
    if (!element)
        return;
    CDlgVCondn* page = GetPageForElement(element);
    // Old and new page are often the same object, for example when going from one text box to
    // another; it is then hidden, refilled and shown again. For a kind without a page the area
    // stays empty and m_pCurrentPage becomes null.
    if (m_pCurrentPage)
        m_pCurrentPage->hide();
    if (page) {
        page->SetElement(element);
        const QString source = m_pCondition ? m_pCondition->GetSourceElementName() : QString();
        // Names are compared without case. The condition itself changes only in accept, so going
        // to another element and back brings up the stored values, not entries made in between.
        if (m_pCondition && element->GetName().compare(source, Qt::CaseInsensitive) == 0)
            page->LoadCondition(m_pCondition);
        else
            page->Reset();
        page->show();
    }
    m_pCurrentPage = page;
}

void CDlgValidationCondition::OnButtonFind()
{
    CDlgFindField finder(m_pContainer);
    if (finder.DoModal() != IDOK)
        return;
    CFormElement* element = finder.GetSelectedElement();
    if (!element)
        return;
    int found = -1;
    {
        // Blocked so that the page is updated once, by the call at the end, and not also by the
        // list's signal.
        const QSignalBlocker quiet(m_pElements);
        found = CCommonUIUtils::SelectExactItem(m_pElements, element->GetName());
    }
    if (found < 0)
        CUtils::ShowErrorBox(QString::fromLatin1(kNotSupportedText).arg(element->GetName()));
    // Needed after a successful search as well: the signal was held back, so the previous
    // element's page would otherwise stay up.
    UpdatePage();
}

void CDlgValidationCondition::accept()
{
    // Without a condition there is nothing to write.
    if (!m_pCondition)
        return reject();
    // A page that refuses to save keeps the dialog open. Because the name is written after this, a
    // refusal leaves the condition's source element unchanged.
    if (m_pCurrentPage && !m_pCurrentPage->SaveCondition(m_pCondition))
        return;
    if (m_pElements->currentIndex() >= 0)
        m_pCondition->SetSourceElemenName(m_pElements->currentText());
    QDialog::accept();
}

void CDlgValidationCondition::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpTopic));
        event->accept();
        return;
    }
    CDialogBase::keyPressEvent(event);
}
