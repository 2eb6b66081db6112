#pragma once

#include "ValControls.h"
#include "ValPage.h"

// A multi-line text's rules: required (1), maximum and minimum length (6, 7)
// and the allowed or refused characters as a regular expression (18).
class CValPageMultiline : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9928;

    CValPageMultiline();
    ~CValPageMultiline() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    void OnClickLength(const SCheckedNumber& clicked);
    void OnSelectPattern();

    QCheckBox* m_pRequired = nullptr;
    SCheckedNumber m_maxLength, m_minLength;
    QLineEdit* m_pPattern = nullptr;
};
