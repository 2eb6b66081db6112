/*
 * Declares a condition page that turns a pair of radio buttons into a condition type and back.
 */
#pragma once

#include "DlgVCondn.h"

class QRadioButton;

// The page of single check boxes: checked or not checked.
class CDlgVCondnCheckbox : public CDlgVCondn
{
    Q_OBJECT
public:
    static constexpr int IDD = 2887;

    explicit CDlgVCondnCheckbox(QWidget* parent = nullptr);
    ~CDlgVCondnCheckbox() override;

    bool LoadCondition(CConditionalValidation* condition) override;
    bool SaveCondition(CConditionalValidation* condition) override;
    void Reset() override;

protected:
    void CreateControls() override;

private:
    // Both buttons are null until CreateControls has run, so loading, saving and Reset need Create
    // first.
    QRadioButton* m_pChecked = nullptr;
    QRadioButton* m_pNotChecked = nullptr;
};
