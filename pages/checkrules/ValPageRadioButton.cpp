/*
 * Edits the rules of a radio group: the button to select, the button not to select, and whether a
 * choice is required. LoadElement fills both combo boxes from the same group and selects the
 * buttons named in the rules. SaveElement treats each control on its own, including the rule when
 * something is chosen and removing it otherwise, so no rule outlives a cleared control.
 */
#include "ValPageRadioButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "CheckboxGroup.h"
#include "GroupItemCombo.h"
#include "GroupItems.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValPageRadioButton::CValPageRadioButton() : CValPage(IDD) {}

CValPageRadioButton::~CValPageRadioButton() = default;

void CValPageRadioButton::CreateControls()
{
    m_pShouldSelect = new QComboBox(this);
    m_pShouldSelect->setObjectName(QString::number(IDC_COMBO_SHOULD_SELECT));
    m_pShouldNotSelect = new QComboBox(this);
    m_pShouldNotSelect->setObjectName(QString::number(IDC_COMBO_SHOULD_NOT_SELECT));
    m_pRequired = new QCheckBox(QStringLiteral("&Required Field"), this);
    m_pRequired->setObjectName(QString::number(IDC_CHECK_REQUIRED));
    // The text stands left of the box.
    m_pRequired->setLayoutDirection(Qt::RightToLeft);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("The visitor should &select:"), m_pShouldSelect);
    fields->addRow(QStringLiteral("The visitor should N&OT select:"), m_pShouldNotSelect);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_pRequired, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // currentIndexChanged fires for changes made by code as well, so filling the lists in
    // LoadElement reaches ReportChange too, whereas setting the check box there does not.
    for (QComboBox* combo : {m_pShouldSelect, m_pShouldNotSelect})
        connect(combo, &QComboBox::currentIndexChanged, this, &CValPageRadioButton::ReportChange);
    connect(m_pRequired, &QCheckBox::clicked, this, &CValPageRadioButton::ReportChange);
}

int CValPageRadioButton::LoadElement(CFormElement* element)
{
    // The lists need the group's items, so an element that is no CGroupElement leaves the page as
    // it was. The cast also gives null for a null element, which covers that case.
    auto* group = dynamic_cast<CGroupElement*>(element);
    if (!group || !m_pShouldSelect)
        return 1;
    const CValPageLoadingScope loading(m_bLoading);
    CValidationContainer* rules = element->GetValidationContainer();
    // Both lists are filled before the rules are looked up, since a button can be selected by name
    // only once it is in the list.
    BvnFillGroupItemCombo(m_pShouldSelect, group);
    BvnFillGroupItemCombo(m_pShouldNotSelect, group);
    // The cast relies on the kind asked for: each rule kind goes with one class, and the two must
    // be changed together.
    if (auto* rule =
            static_cast<CValidationShouldSelectRadio*>(rules->GetValidation(eValidationShouldSelectRadio)))
        BvnSelectGroupItemByName(m_pShouldSelect, rule->GetShouldSelectRadio());
    if (auto* rule = static_cast<CValidationShouldNotSelectRadio*>(
            rules->GetValidation(eValidationShouldNotSelectRadio)))
        BvnSelectGroupItemByName(m_pShouldNotSelect, rule->GetNotSelectRadio());
    // This rule carries no data for the page, so its presence alone sets the tick.
    m_pRequired->setChecked(rules->GetValidation(eValidationReqdRadio) != nullptr);
    return 1;
}

int CValPageRadioButton::SaveElement(CFormElement* element)
{
    if (!element || !m_pShouldSelect)
        return 1;
    CValidationContainer* rules = element->GetValidationContainer();
    // No selected group item means no rule. The rule takes its name from the text shown and its
    // value from the item, and LoadElement later finds the button again by that name.
    if (CGroupItem* item = BvnSelectedGroupItem(m_pShouldSelect)) {
        auto* rule = static_cast<CValidationShouldSelectRadio*>(
            rules->IncludeValidation(eValidationShouldSelectRadio));
        rule->SetShouldSelectRadio(m_pShouldSelect->currentText());
        rule->SetShouldSelectRadioValue(item->GetValue());
        // Runs last, when the rule already holds the new name and value.
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationShouldSelectRadio);
    }
    if (CGroupItem* item = BvnSelectedGroupItem(m_pShouldNotSelect)) {
        auto* rule = static_cast<CValidationShouldNotSelectRadio*>(
            rules->IncludeValidation(eValidationShouldNotSelectRadio));
        rule->SetNotSelectRadio(m_pShouldNotSelect->currentText());
        rule->SetNotSelectRadioValue(item->GetValue());
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationShouldNotSelectRadio);
    }
    // Nothing has to be filled in for this rule, so switching it on with the element is enough,
    // unlike the two above.
    if (m_pRequired->isChecked())
        rules->SetValidationOn(eValidationReqdRadio, element);
    else
        rules->UnsetValidation(eValidationReqdRadio);
    return 1;
}
