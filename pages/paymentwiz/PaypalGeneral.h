#pragma once

#include <array>

#include "PaypalWizPage.h"

class CHTMLStaticEx2;
class CXCheckBox;
class CXComboBox;
class CXEdit;
class QButtonGroup;

// One currency PayPal takes: the name the list shows, the code the settings
// keep.
struct SPaypalCurrency
{
    const char* name;
    const char* code;
};

// The first page: the merchant's e-mail address, test mode, the payment
// type (which decides the pages that follow) and the currency.
class CPaypalGeneral : public CPaypalWizPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8918;
    static constexpr int kCurrencyCount = 22;
    static constexpr const char* kSignupUrl = "https://www.paypal.com/signup";
    static constexpr const char* kSandboxSignupUrl = "https://developer.paypal.com/tools/sandbox/";

    explicit CPaypalGeneral(CPaypalStdDS* settings);
    ~CPaypalGeneral() override;

    static const std::array<SPaypalCurrency, kCurrencyCount>& GetCurrencies();
    // The table index of a currency code; -1 when the table has none.
    static int FindCurrency(const QString& code);

    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    // Either way, the e-mail address must not be blank.
    int Validate(int goingBack) override;

protected:
    bool OnInitDialog() override;

private:
    // A payment type chosen: stored at once, and the pages that follow
    // change.
    void OnPaymentTypeClicked();

    CXEdit* m_pEmail = nullptr;
    CHTMLStaticEx2* m_pEmailHint = nullptr;
    CXCheckBox* m_pTestMode = nullptr;
    CHTMLStaticEx2* m_pTestModeHint = nullptr;
    QButtonGroup* m_pPaymentType = nullptr;
    CXComboBox* m_pCurrency = nullptr;
};
