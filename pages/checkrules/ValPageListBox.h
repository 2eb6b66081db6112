#pragma once

#include "ValPage.h"

class QCheckBox;
class QComboBox;

// A list's rule 14: an item the visitor should not keep selected.
class CValPageListBox : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9927;

    CValPageListBox();
    ~CValPageListBox() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

protected:
    void CreateControls() override;

private:
    QCheckBox* m_pDontSelect = nullptr;
    QComboBox* m_pItems = nullptr;
};
