#pragma once

#include "ValPage.h"

class QCheckBox;

// A single check box's rules: it must be checked (rule 5) or must not be
// (rule 4); ticking one clears the other.
class CValPageSingleCheckBox : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9931;

    CValPageSingleCheckBox();
    ~CValPageSingleCheckBox() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    void OnClick(QCheckBox* clicked, QCheckBox* other);

    QCheckBox* m_pShouldSelect = nullptr;
    QCheckBox* m_pShouldNotSelect = nullptr;
};
