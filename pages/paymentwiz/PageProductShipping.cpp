/*
 * Edits the discount, tax and shipping charge of a product payment and copies them to and from the
 * product settings. The edits are made in OnInitDialog, which has to come before Save or Load.
 */
#include "PageProductShipping.h"

#include <QGridLayout>

#include "FieldPickers.h"
#include "PayPalSettings.h"
#include "XEdit.h"
#include "paymentwizids.h"

CPageProductShipping::CPageProductShipping(CFormData* form, CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("Additional Charges"), QStringLiteral("Additional Charges"), form,
                     settings)
{
}

CPageProductShipping::~CPageProductShipping() = default;

int CPageProductShipping::IsPageEnabled()
{
    return IsEnabledForType(CPaypalStdDS::eProduct);
}

bool CPageProductShipping::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    m_pDiscount =
        Pickers().AddRow(grid, 0, QStringLiteral("Discount:"), IDC_EDIT_DISCOUNT, IDC_BUTTON_FIELD_DISCOUNT);
    m_pTax = Pickers().AddRow(grid, 1, QStringLiteral("Tax:"), IDC_EDIT_TAX, IDC_BUTTON_FIELD_TAX);
    m_pShipping =
        Pickers().AddRow(grid, 2, QStringLiteral("Shipping:"), IDC_EDIT_SHIPPING, IDC_BUTTON_FIELD_SHIPPING);
    grid->setColumnStretch(1, 1);
    // Row 3 is empty and takes the spare height, which keeps the three rows at the top.
    grid->setRowStretch(3, 1);
    return true;
}

void CPageProductShipping::Save(CAbstractDataStore* store)
{
    // The setter takes shipping, tax, discount, the reverse of the order on screen. All three are
    // strings, so the compiler would not notice a swap.
    m_pSettings->GetProductSettings()->SetAdditionalCharges(
        m_pShipping->GetMultiLineText(), m_pTax->GetMultiLineText(), m_pDiscount->GetMultiLineText());
    CPaypalWizPage::Save(store);
}

void CPageProductShipping::Load(CAbstractDataStore* store)
{
    const CPaypalProductSettings* products = m_pSettings->GetProductSettings();
    m_pDiscount->SetMultiLineText(products->GetDiscount());
    m_pShipping->SetMultiLineText(products->GetShippingCharge());
    m_pTax->SetMultiLineText(products->GetTaxAmount());
    CPaypalWizPage::Load(store);
}
