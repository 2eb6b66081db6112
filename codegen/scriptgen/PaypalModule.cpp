/*
 * Writes the PHP that creates and sets up a PayPal handler object from the form's integrated web
 * service settings. GenerateCode asks for the library files, then puts the object's creation and
 * settings into one configuration section, handing that section's coder to the helper that fits
 * the payment type. The object is registered as a module after its settings, and its thank-you
 * page call goes to a second section. All the generated calls share one object name.
 */
#include "PaypalModule.h"

#include "Conditions.h"
#include "FormData.h"
#include "PHPCoder.h"
#include "PayPalSettings.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"

namespace {

// Section numbers passed to the script writer. Both must stay below the number of sections the
// writer makes, which is twelve (0 to 11) in CProcessorScriptWriter.
enum {
    kSectionPaypal = 9,
    kSectionLinks = 10,
};

enum EPaymentType : int {
    ePayProducts = 1,
    ePaySubscription = 2,
    ePayDonation = 3,
};

const QString kPaypalModuleHandler = QStringLiteral("paypal_handler");

} // namespace

CPaypalCodegen::~CPaypalCodegen() = default;

// The web service settings are read only when the form needs server-side processing, since &&
// stops at the first zero.
int CPaypalCodegen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() &&
           m_pForm->GetServerSideData()->GetIntegratedWebServices()->IsPayPalStdEnabled();
}

int CPaypalCodegen::GenerateCode()
{
    for (const char* file : {"fm_dbutil.inc", "fm_submissionserializer.inc", "bvn_PayPalHandler.inc"})
        m_pScriptWriter->IncludeFile(QLatin1String(file));

    // A writer that keeps CScriptWriterBase's default has no configuration sections and gives null
    // here. That counts as success: the library files stay requested and nothing else is written.
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kSectionPaypal);
    if (!coder)
        return 1;
    CPaypalStdDS* paypal = m_pForm->GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();

    coder->CreateObject(kPaypalModuleHandler, QStringLiteral("bvn_PayPalHandler"), nullptr);
    if (paypal->IsTestMode())
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_test_mode"), QStringLiteral("true"));
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_paypal_email"), coder->MakeString(paypal->GetEmail()));
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_currency_code"),
                      coder->MakeString(paypal->GetCurrencyCode()));
    if (paypal->IsConditional()) {
        // A condition can be switched on and still yield no code; the call is then left out, so
        // the handler is given no empty condition.
        const QString condition = paypal->GetConditions()->GenerateServerSideCode();
        if (!condition.isEmpty())
            coder->CallMethod(kPaypalModuleHandler, QStringLiteral("setEnableConditions"),
                              CPHPCoder::MakeConditionString(condition));
    }

    switch (paypal->GetPaymentType()) {
    case ePayProducts:
        AddProducts(coder, paypal);
        break;
    case ePaySubscription:
        AddSubscription(coder, paypal);
        break;
    case ePayDonation:
        AddDonation(coder, paypal);
        break;
    // Any other value adds no payment details, yet the object is still registered below with its
    // account and currency.
    default:
        break;
    }

    coder->AddModule(kPaypalModuleHandler);
    // Goes to section 10, not 9, and is skipped on its own when the writer has no coder for it.
    if (IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kSectionLinks))
        links->CallMethod(kPaypalModuleHandler, QStringLiteral("setThankYouPage"),
                          links->MakeVariable(QStringLiteral("tupage")));
    return 1;
}

void CPaypalCodegen::AddProducts(IServerSideConfigCoder* coder, CPaypalStdDS* paypal)
{
    CPaypalProductSettings* products = paypal->GetProductSettings();
    // One add_item call per product, in list order: three items give three calls. An empty list
    // gives none, while charges and discount are still looked at.
    for (int i = 0; i < products->GetItemCount(); ++i) {
        CStringArrayEx arguments{coder->MakeString(products->GetItemName(i)),
                                 coder->MakeString(products->GetItemQuantity(i)),
                                 coder->MakeString(products->GetItemUnitPrice(i))};
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("add_item"), &arguments);
    }
    if (products->IsExtraChargesPresent()) {
        CStringArrayEx arguments{coder->MakeString(products->GetTaxAmount()),
                                 coder->MakeString(products->GetShippingCharge())};
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_extra_charges"), &arguments);
    }
    if (products->IsDiscountPresent())
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_discount"),
                          coder->MakeString(products->GetDiscount()));
}

void CPaypalCodegen::AddSubscription(IServerSideConfigCoder* coder, CPaypalStdDS* paypal)
{
    CPaypalSubscriptionSettings* subscription = paypal->GetSubscriptionSettings();
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("setPaymentType"), QStringLiteral("PAY_TYPE_SUBSCRIPTION"));
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_subscription_name"),
                      coder->MakeString(subscription->GetName()));
    CStringArrayEx regular{QString::number(subscription->GetBillingCycleNum()),
                           coder->MakeString(subscription->GetBillingCycleDateType()),
                           coder->MakeString(subscription->GetPrice())};
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_regular_subscription"), &regular);
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("enable_recurring"), QStringLiteral("true"));
    // Recurring is switched on for each subscription; the number of times is written only for a
    // finite one.
    if (subscription->IsRecurringFinite()) {
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_recurring_times"),
                          coder->MakeString(subscription->GetRecurTimes()));
    }
    // A trial length of 0 or less means no trial, so set_trial_period is not written.
    if (subscription->GetTrialPeriodNum() > 0) {
        CStringArrayEx trial{QString::number(subscription->GetTrialPeriodNum()),
                             coder->MakeString(subscription->GetTrialPeriodDateType()),
                             coder->MakeString(subscription->GetTrialPrice())};
        coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_trial_period"), &trial);
    }
}

void CPaypalCodegen::AddDonation(IServerSideConfigCoder* coder, CPaypalStdDS* paypal)
{
    CPaypalDonationSettings* donation = paypal->GetDonationSettings();
    CStringArrayEx arguments{coder->MakeString(donation->GetDescription()),
                             coder->MakeString(donation->GetAmount())};
    coder->CallMethod(kPaypalModuleHandler, QStringLiteral("set_donation"), &arguments);
}
