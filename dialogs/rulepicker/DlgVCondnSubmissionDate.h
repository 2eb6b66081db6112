#pragma once

#include "DlgVCondn.h"

class QComboBox;
class QSpinBox;

// The page of the submission time and date fields: the submission is
// within the last, or older than, a number of days, weeks, months or years.
// The value is kept as the number, a blank and the unit word ("3 week").
class CDlgVCondnSubmissionDate : public CDlgVCondn
{
    Q_OBJECT
public:
    static constexpr int IDD = 2893;
    static constexpr int kMaxNumber = 10000;
    static constexpr const char* kNoNumberText = "Please enter a number";

    explicit CDlgVCondnSubmissionDate(QWidget* parent = nullptr);
    ~CDlgVCondnSubmissionDate() override;

    bool LoadCondition(CConditionalValidation* condition) override;
    // Refuses a number that is missing or not above 0 before it writes
    // anything, so that Cancel then leaves the condition as it was.
    bool SaveCondition(CConditionalValidation* condition) override;

protected:
    void CreateControls() override;

private:
    QComboBox* m_pPeriod = nullptr;
    QSpinBox* m_pNumber = nullptr;
    QComboBox* m_pUnit = nullptr;
};
