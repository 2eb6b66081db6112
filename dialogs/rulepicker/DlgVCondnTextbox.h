#pragma once

#include "DlgVCondn.h"

class QButtonGroup;
class QLineEdit;

// The page of text boxes, hidden fields, number fields and calculation
// fields: is, contains, greater than, less than, is empty, is not empty,
// and the value compared with.
class CDlgVCondnTextbox : public CDlgVCondn
{
    Q_OBJECT
public:
    static constexpr int IDD = 2888;
    static constexpr const char* kNoValueText = "Please provide the value for the comparison";
    static constexpr const char* kNotNumberText =
        "For Greater Than or Less Than comparisons the value should be a number";

    explicit CDlgVCondnTextbox(QWidget* parent = nullptr);
    ~CDlgVCondnTextbox() override;

    bool LoadCondition(CConditionalValidation* condition) override;
    bool SaveCondition(CConditionalValidation* condition) override;

protected:
    void CreateControls() override;

private:
    QButtonGroup* m_pOperators = nullptr; // ids 0 to 5 in the order of the radios
    QLineEdit* m_pValue = nullptr;
};
