/*
 * Shows the description and amount of a donation and moves them between two edits and the shared
 * donation settings. OnInitDialog makes the edits, and Save and Load use them unchecked, so it
 * must have run before either.
 */
#include "PageDonation.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "FieldPickers.h"
#include "PayPalSettings.h"
#include "QletGroupBox.h"
#include "XEdit.h"
#include "paymentwizids.h"

CPageDonation::CPageDonation(CFormData* form, CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("Donation"), QStringLiteral("Setup Donation"), form, settings)
{
}

CPageDonation::~CPageDonation() = default;

int CPageDonation::IsPageEnabled()
{
    return IsEnabledForType(CPaypalStdDS::eDonation);
}

bool CPageDonation::OnInitDialog()
{
    auto* group = new CQletGroupBox(QStringLiteral("Donation"), this);
    auto* grid = new QGridLayout(group);
    m_pDescription = Pickers().AddRow(grid, 0, QStringLiteral("Description:"), IDC_EDIT_DONATION_DESCRIPTION,
                                      IDC_BUTTON_FIELD_DONATION_DESCRIPTION);
    m_pAmount = Pickers().AddRow(grid, 1, QStringLiteral("Amount:"), IDC_EDIT_DONATION_AMOUNT,
                                 IDC_BUTTON_FIELD_DONATION_AMOUNT);
    // Spare width goes to the edits; captions and buttons keep theirs.
    grid->setColumnStretch(1, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(group);
    main->addStretch(1);
    return true;
}

// The texts go into the settings as typed, without trimming or a check of the amount. The base
// class gets the store afterwards, when the settings are up to date.
void CPageDonation::Save(CAbstractDataStore* store)
{
    CPaypalDonationSettings* donation = m_pSettings->GetDonationSettings();
    donation->SetDescription(m_pDescription->GetMultiLineText());
    donation->SetAmount(m_pAmount->GetMultiLineText());
    CPaypalWizPage::Save(store);
}

void CPageDonation::Load(CAbstractDataStore* store)
{
    const CPaypalDonationSettings* donation = m_pSettings->GetDonationSettings();
    m_pDescription->SetMultiLineText(donation->GetDescription());
    m_pAmount->SetMultiLineText(donation->GetAmount());
    CPaypalWizPage::Load(store);
}
