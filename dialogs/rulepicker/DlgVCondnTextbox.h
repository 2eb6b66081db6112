#pragma once

#include "DlgVCondn.h"

class CLocaleInfo;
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
    // Followed by the form's example: "(for example 1.234,5)."
    static constexpr const char* kNotNumberText =
        "For Greater Than or Less Than comparisons the value should be a number as this form writes numbers";

    explicit CDlgVCondnTextbox(QWidget* parent = nullptr);
    ~CDlgVCondnTextbox() override;

    // How the form writes numbers (borrowed; null: as English does).
    void SetLocale(const CLocaleInfo* locale) { m_pLocale = locale; }
    // The limit of "greater than" and "less than" is shown as the form
    // writes numbers, read so and kept as the number it is.
    bool LoadCondition(CConditionalValidation* condition) override;
    bool SaveCondition(CConditionalValidation* condition) override;

protected:
    void CreateControls() override;

private:
    const CLocaleInfo& Locale() const;

    QButtonGroup* m_pOperators = nullptr; // ids 0 to 5 in the order of the radios
    QLineEdit* m_pValue = nullptr;
    const CLocaleInfo* m_pLocale = nullptr;
};
