#pragma once

#include "PaypalWizPage.h"

class CSpinEdit;
class CXComboBox;
class CXEdit;
class QButtonGroup;
class QPushButton;

// The terms of a subscription: name and amount, the billing cycle, how often
// it recurs and an optional trial period with its price.
class CPageSubscription : public CPaypalWizPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8933;
    // The arrows of the two counts keep to this range; typing does not.
    static constexpr int kCountLowest = 0;
    static constexpr int kCountHighest = 100;

    CPageSubscription(CFormData* form, CPaypalStdDS* settings);
    ~CPageSubscription() override;

    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;

private:
    // The number of times and its ">>" only for "Fixed number of times".
    void ShowRecurTimes();

    CXEdit* m_pName = nullptr;
    CXEdit* m_pAmount = nullptr;
    CSpinEdit* m_pBillingCount = nullptr;
    CXComboBox* m_pBillingUnit = nullptr;
    QButtonGroup* m_pRecurrence = nullptr;
    CXEdit* m_pRecurTimes = nullptr;
    QPushButton* m_pRecurTimesButton = nullptr;
    CSpinEdit* m_pTrialCount = nullptr;
    CXComboBox* m_pTrialUnit = nullptr;
    CXEdit* m_pTrialPrice = nullptr;
};
