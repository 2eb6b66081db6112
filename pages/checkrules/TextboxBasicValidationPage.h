#pragma once

#include "ValTabPage.h"

class QCheckBox;
class QComboBox;
class QEvent;

// The Basic tab of a text box: required (rule 1), unique value (rule 23) and
// the input type with its spaces (rule 2).
class CTextboxBasicValidationPage : public CValTabPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9933;
    static constexpr const char* kUniqueHelpPage = "unique_validation_requires_dat.html";

    CTextboxBasicValidationPage();
    ~CTextboxBasicValidationPage() override;

    void LoadRules(CFormElement* element) override;
    void SaveRules(CFormElement* element) override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PutValues();
    void TakeValues();
    // "Allo&w Spaces" only for the alphabetic kinds; cleared for the others.
    void ApplySpacesRule();

    int m_bAllowSpaces = 0;
    int m_bRequired = 0;
    int m_nInputType = -1;
    int m_bUnique = 0;
    QCheckBox* m_pRequired = nullptr;
    QComboBox* m_pInputType = nullptr;
    QCheckBox* m_pAllowSpaces = nullptr;
    QCheckBox* m_pUnique = nullptr;
};
