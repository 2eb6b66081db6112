/*
 * Edits the required rule and the numeric range of a field on a tab whose controls may not exist
 * yet. The members hold the values in between: LoadRules fills them at any time, and PutValues
 * shows them at once or when OnInitDialog builds the controls. SaveRules reads the controls back
 * into the members before writing the rules.
 */
#include "ValPageDecimalSize.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FormData.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

CValPageDecimalSize::CValPageDecimalSize(CFormData* form)
    : CValTabPage(IDD, QStringLiteral("  Basic   ")), m_pForm(form)
{
}

const CLocaleInfo* CValPageDecimalSize::Locale() const
{
    // Asked of the form on each use, so no locale pointer is kept here.
    return m_pForm ? m_pForm->GetLocaleInfoW() : nullptr;
}

bool CValPageDecimalSize::OnKillActive()
{
    return SRangeValues::CheckNumbers(this, m_greaterThan, m_lessThan, Locale());
}

CValPageDecimalSize::~CValPageDecimalSize() = default;

bool CValPageDecimalSize::OnInitDialog()
{
    m_pRequired = BvnMakeValCheck(this, IDC_CHECK_REQUIRED, QStringLiteral("&Required Field"));
    SRangeValues::MakeControls(this, m_greaterThan, m_lessThan);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pRequired);
    layout->addWidget(BvnMakeNumberGroup(this, QStringLiteral("Range"), {m_greaterThan, m_lessThan}));
    layout->addStretch(1);
    PutValues();
    for (const SCheckedNumber& number : {m_greaterThan, m_lessThan}) {
        // number is captured by copy, since the list the loop runs over is gone when a click
        // arrives.
        connect(number.box, &QCheckBox::clicked, this, [this, number] {
            BvnFollowClickedBox(number.box, number.edit);
            ReportChange();
        });
        connect(number.edit, &QLineEdit::textChanged, this, &CValPageDecimalSize::ReportChange);
    }
    connect(m_pRequired, &QCheckBox::clicked, this, &CValPageDecimalSize::ReportChange);
    return true;
}

void CValPageDecimalSize::PutValues()
{
    // Setting the edits' text emits textChanged, which is connected to ReportChange; the flag
    // keeps loaded values from being reported as edits.
    const CValPageLoadingScope loading(m_bLoading);
    m_pRequired->setChecked(m_bRequired != 0);
    m_range.Put(m_greaterThan, m_lessThan, Locale());
}

void CValPageDecimalSize::LoadRules(CFormElement* element)
{
    m_bRequired = element->GetValidationContainer()->IsPresent(eValidationReqdField);
    m_range.Load(element);
    if (IsCreated())
        PutValues();
}

void CValPageDecimalSize::SaveRules(CFormElement* element)
{
    // A tab that was never built cannot have been edited, so the element's rules stay untouched.
    if (!IsCreated())
        return;
    m_bRequired = m_pRequired->isChecked();
    m_range.Take(m_greaterThan, m_lessThan, Locale());
    BvnSwitchRule(element, eValidationReqdField, m_bRequired != 0);
    m_range.Store(element, Locale());
}
