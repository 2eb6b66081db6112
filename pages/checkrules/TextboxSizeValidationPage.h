#pragma once

#include "ValTabPage.h"

#include "ValControls.h"

class CFormData;
class CLocaleInfo;

// The Size tab of a text box: maximum and minimum length (rules 6 and 7) and
// the numeric range (rules 8 and 9).
class CTextboxSizeValidationPage : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9936;
    static constexpr const char* kNotAnIntegerText = "Enter a whole number for the length.";

    // The form (not owned; may be null) whose culture writes the range's numbers.
    explicit CTextboxSizeValidationPage(CFormData* form = nullptr);
    ~CTextboxSizeValidationPage() override;

    void LoadRules(CFormElement* element) override;
    void SaveRules(CFormElement* element) override;
    // Refuses to leave the tab while a length is no integer or a range value
    // no number.
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void PutValues();
    const CLocaleInfo* Locale() const;

    CFormData* m_pForm;

    SLengthValues m_lengths{0, 30, 0, 0};
    SRangeValues m_range;
    SCheckedNumber m_maxLength, m_minLength, m_greaterThan, m_lessThan;
};
