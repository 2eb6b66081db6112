#pragma once

class CFormData;
class CPaypalStdDS;

// The payment wizard as the PayPal page calls it: one modal run over the
// form's PayPal settings, which its pages write into directly.
class CPaypalStdFacade
{
public:
    CPaypalStdFacade() = default;
    CPaypalStdFacade(const CPaypalStdFacade&) = default;
    CPaypalStdFacade& operator=(const CPaypalStdFacade&) = default;
    virtual ~CPaypalStdFacade();

    // form and settings stay the caller's. Always true: what the pages wrote
    // before a Cancel stays written.
    bool ShowPayPalStdWizard(CFormData* form, CPaypalStdDS* settings);
};
