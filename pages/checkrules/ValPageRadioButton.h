#pragma once

#include "ValPage.h"

class QCheckBox;
class QComboBox;

// A radio group's rules: a button the visitor should select (rule 11), one
// not to select (rule 12) and whether one is required (rule 13).
class CValPageRadioButton : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9930;

    CValPageRadioButton();
    ~CValPageRadioButton() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    QComboBox* m_pShouldSelect = nullptr;
    QComboBox* m_pShouldNotSelect = nullptr;
    QCheckBox* m_pRequired = nullptr;
};
