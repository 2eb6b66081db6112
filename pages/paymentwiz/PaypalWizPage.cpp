/*
 * Shared base of the wizard's pages: it holds the borrowed form and settings, answers whether a
 * page applies to the stored payment type, and routes custom events to the field pickers.
 */
#include "PaypalWizPage.h"

#include "FieldPickers.h"
#include "PayPalSettings.h"

CPaypalWizPage::CPaypalWizPage(unsigned templateId, const QString& label, const QString& title,
                               CFormData* form, CPaypalStdDS* settings)
    : CGenericWizardPage(templateId), m_pForm(form), m_pSettings(settings), m_strLabel(label),
      m_strTitle(title)
{
}

CPaypalWizPage::~CPaypalWizPage() = default;

int CPaypalWizPage::IsEnabledForType(int paymentType) const
{
    // Read afresh at each call, so a type saved by the first page counts at once.
    return m_pSettings->GetPaymentType() == paymentType ? 1 : 0;
}

CFieldPickers& CPaypalWizPage::Pickers()
{
    // Built on first use, so pages that never ask for pickers have none and customEvent goes
    // straight to the base class.
    if (!m_pPickers)
        m_pPickers = std::make_unique<CFieldPickers>(m_pForm, this);
    return *m_pPickers;
}

void CPaypalWizPage::customEvent(QEvent* event)
{
    if (m_pPickers && m_pPickers->HandleCommandEvent(event))
        return;
    CGenericWizardPage::customEvent(event);
}
