/*
 * Runs the PayPal wizard modally over six pages that share one settings object. The pages are
 * added in a fixed order, general settings first and the finish page last, and the dialog's result
 * is not looked at.
 */
#include "PaypalStdFacade.h"

#include <memory>
#include <vector>

#include "DlgGenericWizard.h"
#include "PageDonation.h"
#include "PageFinished.h"
#include "PageProductShipping.h"
#include "PageProducts.h"
#include "PageSubscription.h"
#include "PaypalGeneral.h"

CPaypalStdFacade::~CPaypalStdFacade() = default;

bool CPaypalStdFacade::ShowPayPalStdWizard(CFormData* form, CPaypalStdDS* settings)
{
    auto wizard = std::make_unique<CDlgGenericWizard>(QStringLiteral("Paypal Setup"));
    // Owns the pages, while the wizard gets plain pointers. Being declared after the wizard, the
    // vector would be destroyed before it at the end of the scope, hence the explicit reset and
    // clear below.
    std::vector<std::unique_ptr<CGenericWizardPage>> pages;
    pages.push_back(std::make_unique<CPaypalGeneral>(settings));
    pages.push_back(std::make_unique<CPageProducts>(form, settings));
    pages.push_back(std::make_unique<CPageSubscription>(form, settings));
    pages.push_back(std::make_unique<CPageDonation>(form, settings));
    pages.push_back(std::make_unique<CPageProductShipping>(form, settings));
    pages.push_back(std::make_unique<CPageFinished>(settings));
    for (const auto& page : pages)
        wizard->AddPage(page.get());
    wizard->DoModal();
    // The wizard hands the pages back when it goes; then they go.
    wizard.reset();
    pages.clear();
    return true;
}
