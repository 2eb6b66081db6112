#pragma once

#include "ValPage.h"

class CDlgValidationCondition;
class CFormElementContainer;
class CLocaleInfo;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The page of one rule: its error text and whether it applies only under a
// condition, chosen in the condition dialog.
class CValPageEditValidation : public CValPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9924;

    // container (borrowed): the elements the condition dialog offers;
    // locale (borrowed, may be null): how the form writes numbers.
    explicit CValPageEditValidation(CFormElementContainer* container, const CLocaleInfo* locale = nullptr);
    ~CValPageEditValidation() override;

    int LoadValidation(CValidation* validation) override;
    int SaveValidation(CValidation* validation) override;

    // Ticks the condition box and runs the condition dialog, as the button
    // "&Condition ..." does.
    void EditConditionFromCommand();

protected:
    void CreateControls() override;

private:
    void OnCheckCondition();
    void OnButtonCondition();
    void EnableConditionControls();
    void ShowConditionText();

    QPlainTextEdit* m_pErrorText = nullptr;
    QCheckBox* m_pConditional = nullptr;
    QLineEdit* m_pConditionText = nullptr;
    QPushButton* m_pConditionButton = nullptr;
    CDlgValidationCondition* m_pConditionDlg;
    CValidation* m_pValidation = nullptr;
    const CLocaleInfo* m_pLocale;
    int m_bConditional = 0;
};
