#pragma once

#include "ValControls.h"
#include "ValTabPage.h"

// The Basic tab of a number field: required (rule 1) and the range (rules 8
// and 9).
class CValPageDecimalSize : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 10038;

    CValPageDecimalSize();
    ~CValPageDecimalSize() override;

    void LoadRules(CFormElement* element) override;
    void SaveRules(CFormElement* element) override;

protected:
    bool OnInitDialog() override;

private:
    void PutValues();

    int m_bRequired = 0;
    SRangeValues m_range;
    QCheckBox* m_pRequired = nullptr;
    SCheckedNumber m_greaterThan, m_lessThan;
};
