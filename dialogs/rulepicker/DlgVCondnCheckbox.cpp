/*
 * Maps two radio buttons to the condition types eCondChecked and eCondNotChecked. The condition's
 * value plays no part here, and saving fails only for a null condition.
 */
#include "DlgVCondnCheckbox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Conditions.h"
#include "rulepickerids.h"

CDlgVCondnCheckbox::CDlgVCondnCheckbox(QWidget* parent) : CDlgVCondn(IDD, parent) {}

CDlgVCondnCheckbox::~CDlgVCondnCheckbox() = default;

void CDlgVCondnCheckbox::CreateControls()
{
    // Both radio buttons have the group box as parent, and Qt makes radio buttons with the same
    // parent exclude each other.
    auto* box = new QGroupBox(QStringLiteral("Is"), this);
    m_pChecked = new QRadioButton(QStringLiteral("&Checked"), box);
    m_pChecked->setObjectName(QString::number(IDC_RADIO_CHECKED));
    m_pNotChecked = new QRadioButton(QStringLiteral("Not C&hecked"), box);
    m_pNotChecked->setObjectName(QString::number(IDC_RADIO_NOT_CHECKED));
    auto* radios = new QHBoxLayout(box);
    radios->addWidget(m_pChecked);
    radios->addWidget(m_pNotChecked);
    radios->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

// Any type other than eCondNotChecked, a new condition's included, is shown as "Checked".
bool CDlgVCondnCheckbox::LoadCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    (condition->GetConditionType() == eCondNotChecked ? m_pNotChecked : m_pChecked)->setChecked(true);
    return true;
}

bool CDlgVCondnCheckbox::SaveCondition(CConditionalValidation* condition)
{
    if (!condition)
        return false;
    // With neither button set, the condition is saved as checked, in line with what LoadCondition
    // shows by default.
    condition->SetConditionType(m_pNotChecked->isChecked() ? eCondNotChecked : eCondChecked);
    return true;
}

void CDlgVCondnCheckbox::Reset()
{
    m_pChecked->setChecked(true);
}
