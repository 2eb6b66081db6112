#pragma once

#include "CodeGenControl.h"

class CPaypalStdDS;
class IServerSideConfigCoder;

// Hands the visitor on to PayPal's standard payment page after a submission:
// the processor object "paypal_handler" with the account, currency, optional
// condition and the details of a product, subscription or donation payment.
class CPaypalCodegen : public CModuleCodeGen
{
public:
    ~CPaypalCodegen() override;

    // Always true.
    int GenerateCode() override;
    int IsCodegenEnabled() override;

private:
    void AddProducts(IServerSideConfigCoder* coder, CPaypalStdDS* paypal);
    void AddSubscription(IServerSideConfigCoder* coder, CPaypalStdDS* paypal);
    void AddDonation(IServerSideConfigCoder* coder, CPaypalStdDS* paypal);
};
