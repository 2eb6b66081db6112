/*
 * Declares the page for the extra charges of a product payment, shown only for that payment type
 * and holding pointers to its three edits.
 */
#pragma once

#include "PaypalWizPage.h"

class CXEdit;

// The discount, tax and shipping charge of a product payment.
class CPageProductShipping : public CPaypalWizPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8926;

    CPageProductShipping(CFormData* form, CPaypalStdDS* settings);
    ~CPageProductShipping() override;

    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;

private:
    // These are null until OnInitDialog has run.
    CXEdit* m_pDiscount = nullptr;
    CXEdit* m_pTax = nullptr;
    CXEdit* m_pShipping = nullptr;
};
