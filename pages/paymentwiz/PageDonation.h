/*
 * Declares the donation page, which keeps pointers to its two edits and works on the settings that
 * its base class holds.
 */
#pragma once

#include "PaypalWizPage.h"

class CXEdit;

// The description and amount of a donation.
class CPageDonation : public CPaypalWizPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8935;

    CPageDonation(CFormData* form, CPaypalStdDS* settings);
    ~CPageDonation() override;

    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;

private:
    // Null until OnInitDialog makes the edits.
    CXEdit* m_pDescription = nullptr;
    CXEdit* m_pAmount = nullptr;
};
