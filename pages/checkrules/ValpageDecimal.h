#pragma once

#include <memory>

#include "ValSheetPage.h"

class CFormData;
class CTextboxValidationComparisonPage;
class CValPageDecimalSize;

// A number field's rules on two tabs: Basic (required and range) and the
// comparisons with other elements.
class CValpageDecimal : public CValSheetPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 10037;

    // The form (not owned) gives the elements to compare with and its culture.
    explicit CValpageDecimal(CFormData* form);
    ~CValpageDecimal() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

private:
    std::unique_ptr<CValPageDecimalSize> m_pSize;
    std::unique_ptr<CTextboxValidationComparisonPage> m_pComparison;
};
