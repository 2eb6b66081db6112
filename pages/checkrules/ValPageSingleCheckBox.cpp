/*
 * Edits the two opposite rules of a single check box: it should be selected, or it should not. A
 * click on one option clears the other, while both may be clear, which means no rule. LoadElement
 * ticks an option when its rule is present, and SaveElement includes or removes each rule by its
 * tick.
 */
#include "ValPageSingleCheckBox.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "FormElement.h"
#include "SingleCheckBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValPageSingleCheckBox::CValPageSingleCheckBox() : CValPage(IDD) {}

CValPageSingleCheckBox::~CValPageSingleCheckBox() = default;

void CValPageSingleCheckBox::CreateControls()
{
    m_pShouldSelect = new QCheckBox(QStringLiteral("The visitor should &select this check box"), this);
    m_pShouldSelect->setObjectName(QString::number(IDC_CHECK_SHOULD_SELECT));
    m_pShouldNotSelect = new QCheckBox(QStringLiteral("The visitor should N&OT select this check box"), this);
    m_pShouldNotSelect->setObjectName(QString::number(IDC_CHECK_SHOULD_NOT_SELECT));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pShouldSelect);
    layout->addWidget(m_pShouldNotSelect);
    layout->addStretch(1);
    connect(m_pShouldSelect, &QCheckBox::clicked, this,
            [this] { OnClick(m_pShouldSelect, m_pShouldNotSelect); });
    connect(m_pShouldNotSelect, &QCheckBox::clicked, this,
            [this] { OnClick(m_pShouldNotSelect, m_pShouldSelect); });
}

// Clearing the other box with setChecked sends no clicked signal, so this method isn't entered a
// second time and one click gives one report. Unticking a box leaves the other alone.
void CValPageSingleCheckBox::OnClick(QCheckBox* clicked, QCheckBox* other)
{
    if (clicked->isChecked())
        other->setChecked(false);
    ReportChange();
}

int CValPageSingleCheckBox::LoadElement(CFormElement* element)
{
    CValidationContainer* rules = element ? element->GetValidationContainer() : nullptr;
    if (!rules || !m_pShouldSelect)
        return 1;
    const CValPageLoadingScope loading(m_bLoading);
    // The two ticks are read independently: an element holding both rules shows both until the
    // user ticks one of them again.
    m_pShouldSelect->setChecked(rules->GetValidation(eValidationShouldSelChk) != nullptr);
    m_pShouldNotSelect->setChecked(rules->GetValidation(eValidationDontSelChk) != nullptr);
    return 1;
}

int CValPageSingleCheckBox::SaveElement(CFormElement* element)
{
    CValidationContainer* rules = element ? element->GetValidationContainer() : nullptr;
    if (!rules || !m_pShouldSelect)
        return 1;
    if (m_pShouldSelect->isChecked())
        rules->SetValidationOn(eValidationShouldSelChk, element);
    else
        rules->UnsetValidation(eValidationShouldSelChk);
    if (m_pShouldNotSelect->isChecked()) {
        // This rule also keeps the element's name and value, so it is included and filled here
        // instead of being switched on like the one above. Both are taken afresh at each save,
        // which picks up a renamed element.
        auto* rule = static_cast<CValidationDontSelChk*>(rules->IncludeValidation(eValidationDontSelChk));
        rule->SetCheckboxName(element->GetName());
        // The value exists only on a CSingleCheckBox; for another element type the rule gets the
        // name alone.
        if (auto* box = dynamic_cast<CSingleCheckBox*>(element))
            rule->SetCheckboxValue(box->GetValue());
        rule->GenerateErrorStringIfEmpty(element);
    } else {
        rules->UnsetValidation(eValidationDontSelChk);
    }
    return 1;
}
