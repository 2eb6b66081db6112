#pragma once

#include "ValControls.h"
#include "ValTabPage.h"

class CFormData;
class CLocaleInfo;

// The Basic tab of a number field: required (rule 1) and the range (rules 8
// and 9).
class CValPageDecimalSize : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 10038;

    // The form (not owned; may be null) whose culture writes the range's numbers.
    explicit CValPageDecimalSize(CFormData* form = nullptr);
    ~CValPageDecimalSize() override;

    void LoadRules(CFormElement* element) override;
    void SaveRules(CFormElement* element) override;
    // Refuses to leave the tab while a checked range value is no number as
    // the form writes numbers.
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void PutValues();
    const CLocaleInfo* Locale() const;

    CFormData* m_pForm;

    int m_bRequired = 0;
    SRangeValues m_range;
    QCheckBox* m_pRequired = nullptr;
    SCheckedNumber m_greaterThan, m_lessThan;
};
