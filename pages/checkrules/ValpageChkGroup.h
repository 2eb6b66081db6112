#pragma once

#include "ValPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// A check-box group's rules: at least (rule 3) and at most (rule 19) so many
// boxes, a box the visitor should select (rule 5) and one not to (rule 4).
class CValpageChkGroup : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9923;

    CValpageChkGroup();
    ~CValpageChkGroup() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    void UpdateEdits();
    void OnClickLimit(QLineEdit* edit);

    QCheckBox* m_pMin = nullptr;
    QLineEdit* m_pMinEdit = nullptr;
    QCheckBox* m_pMax = nullptr;
    QLineEdit* m_pMaxEdit = nullptr;
    QComboBox* m_pShouldSelect = nullptr;
    QComboBox* m_pShouldNotSelect = nullptr;
};
