/*
 * Lets the user pick one item of a form element and say whether it is selected. SetElement must
 * come before LoadCondition, since it fills the combo box that loading searches and remembers the
 * element whose kind decides the type on saving. The operator is kept as the condition type, the
 * item as its value.
 */
#include "DlgVCondnSelected.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Conditions.h"
#include "FormElement.h"
#include "GroupItems.h"
#include "rulepickerids.h"

namespace {
// Reads back the pointer stored as item data. Index -1, which an empty combo box reports as its
// current index, gives null.
const CGroupItem* ItemOf(const QComboBox* combo, int index)
{
    return index < 0 ? nullptr : static_cast<const CGroupItem*>(combo->itemData(index).value<const void*>());
}
} // namespace

CDlgVCondnSelected::CDlgVCondnSelected(QWidget* parent) : CDlgVCondn(IDD, parent) {}

CDlgVCondnSelected::~CDlgVCondnSelected() = default;

void CDlgVCondnSelected::CreateControls()
{
    m_pItems = new QComboBox(this);
    m_pItems->setObjectName(QString::number(IDC_COMBO_ITEM));
    auto* label = new QLabel(QStringLiteral("item:"), this);
    label->setBuddy(m_pItems);
    m_pSelected = new QRadioButton(QStringLiteral("&is selected"), this);
    m_pSelected->setObjectName(QString::number(IDC_RADIO_SELECTED));
    m_pNotSelected = new QRadioButton(QStringLiteral("is n&ot selected"), this);
    m_pNotSelected->setObjectName(QString::number(IDC_RADIO_NOT_SELECTED));

    auto* item = new QHBoxLayout;
    item->addWidget(label);
    item->addWidget(m_pItems, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_pSelected);
    radios->addWidget(m_pNotSelected);
    radios->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(item);
    layout->addLayout(radios);
}

void CDlgVCondnSelected::SetElement(CFormElement* element)
{
    m_pElement = element;
    // The old entries go first, so an element without items, or a null element, leaves the combo
    // box empty.
    m_pItems->clear();
    const CGroupItemArray* items = element ? element->GetGroupItemArray() : nullptr;
    if (!items)
        return;
    for (int i = 0; i < items->GetSize(); ++i) {
        const CGroupItem* item = items->GetAt(i);
        // The entry shows the caption but carries the item's address, not a copy. The element's
        // items must therefore stay alive and in place while the page uses them.
        m_pItems->addItem(item->GetCaption(), QVariant::fromValue(static_cast<const void*>(item)));
    }
    if (m_pItems->count() > 0)
        m_pItems->setCurrentIndex(0);
}

bool CDlgVCondnSelected::LoadCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    const EValidationConditionType type = condition->GetConditionType();
    // The range test relies on the enum keeping the item types together between these two ends.
    // For a type outside it the radio buttons stay as they were.
    if (type >= eCondGroupItemChecked && type <= eCondListItemNotSelected) {
        const bool negated = type == eCondGroupItemNotChecked || type == eCondRadioNotSelected ||
                             type == eCondListItemNotSelected;
        (negated ? m_pNotSelected : m_pSelected)->setChecked(true);
    }
    // The stored value is compared with the item's value, not its caption, and blanks around
    // either are ignored. The first match wins; without a match the choice stays where it was,
    // which is the first item right after SetElement.
    const QString value = condition->GetValue().trimmed();
    for (int i = 0; i < m_pItems->count(); ++i) {
        if (ItemOf(m_pItems, i)->GetValue().trimmed() == value) {
            m_pItems->setCurrentIndex(i);
            break;
        }
    }
    return true;
}

bool CDlgVCondnSelected::SaveCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    // No operator chosen counts as the first, "is selected".
    const bool negated = m_pNotSelected->isChecked();
    // The same two radio buttons stand for three pairs of types, chosen by the kind of element:
    // "is not selected" on a radio group becomes eCondRadioNotSelected, on a drop-down list
    // eCondListItemNotSelected. A null element takes the default branch, which leaves the type
    // alone.
    switch (m_pElement ? m_pElement->GetElementType() : eNoConversion) {
    case eCheckboxGroup:
    case eMultiSelectBox:
        condition->SetConditionType(negated ? eCondGroupItemNotChecked : eCondGroupItemChecked);
        break;
    case eRadioGroup:
        condition->SetConditionType(negated ? eCondRadioNotSelected : eCondRadioSelected);
        break;
    case eListBox:
    case eDropdownList:
        condition->SetConditionType(negated ? eCondListItemNotSelected : eCondListItemSelected);
        break;
    default:
        break;
    }
    const CGroupItem* item = ItemOf(m_pItems, m_pItems->currentIndex());
    // Saving writes the item's value, so that LoadCondition finds it again even if the caption has
    // changed. With no item chosen the value becomes empty.
    condition->SetValue(item ? item->GetValue() : QString());
    return true;
}
