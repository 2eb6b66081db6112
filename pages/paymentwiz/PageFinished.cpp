/*
 * Shows a read-only summary text taken from the settings at each Load, so changes made on other
 * pages appear only after Load runs again. There is no Save of its own, as nothing here can be
 * edited.
 */
#include "PageFinished.h"

#include <QVBoxLayout>

#include "PayPalSettings.h"
#include "QletGroupBox.h"
#include "XEdit.h"
#include "paymentwizids.h"

// The base gets a null form, since this page offers no field pickers.
CPageFinished::CPageFinished(CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("Summary"), QStringLiteral("Summary"), nullptr, settings)
{
}

CPageFinished::~CPageFinished() = default;

bool CPageFinished::OnInitDialog()
{
    auto* group = new CQletGroupBox(QStringLiteral("Paypal setup summary"), this);
    m_pSummary = new CXMultiLineEdit(group);
    m_pSummary->setObjectName(QString::number(IDC_EDIT_SUMMARY));
    m_pSummary->setReadOnly(true);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(m_pSummary);
    auto* main = new QVBoxLayout(this);
    main->addWidget(group);
    return true;
}

void CPageFinished::Load(CAbstractDataStore* store)
{
    m_pSummary->SetMultiLineText(m_pSettings->GetSummary());
    CPaypalWizPage::Load(store);
}
