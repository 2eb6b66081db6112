#pragma once

#include <QString>

#include <memory>

#include "GenericWizardPage.h"

class CFieldPickers;
class CFormData;
class CPaypalStdDS;

// A page of the payment wizard: its step label and title, the help page
// every page shares, the PayPal settings it writes straight into and, on
// pages with ">>" buttons, their field pickers.
class CPaypalWizPage : public CGenericWizardPage
{
    Q_OBJECT
public:
    static constexpr const char* kHelpPage = "paypal-page.html";

    // form (may be null for pages without ">>" buttons) and settings are
    // borrowed.
    CPaypalWizPage(unsigned templateId, const QString& label, const QString& title, CFormData* form,
                   CPaypalStdDS* settings);
    ~CPaypalWizPage() override;

    QString GetLabel() override { return m_strLabel; }
    QString GetTitle() override { return m_strTitle; }
    QString GetHelpFileName() override { return QString::fromLatin1(kHelpPage); }

protected:
    // Enabled only for the payment type given.
    int IsEnabledForType(int paymentType) const;
    CFieldPickers& Pickers();
    void customEvent(QEvent* event) override;

    CFormData* m_pForm;
    CPaypalStdDS* m_pSettings;

private:
    QString m_strLabel;
    QString m_strTitle;
    std::unique_ptr<CFieldPickers> m_pPickers;
};
