#pragma once

#include "PaypalWizPage.h"

class CXMultiLineEdit;

// The last page: the summary of the settings as the pages left them.
class CPageFinished : public CPaypalWizPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 8928;

    explicit CPageFinished(CPaypalStdDS* settings);
    ~CPageFinished() override;

    void Load(CAbstractDataStore* store) override;

protected:
    bool OnInitDialog() override;

private:
    CXMultiLineEdit* m_pSummary = nullptr;
};
