#pragma once

#include <memory>

#include "ValSheetPage.h"

class CFormData;
class CTextboxBasicValidationPage;
class CTextboxSizeValidationPage;
class CTextboxValidationComparisonPage;
class CTextboxValidationPatternPage;

// A text box's rules on four tabs: Basic, Size, Comparison and Pattern. The
// Basic tab exists from the start, the others from their first showing; a tab
// never shown leaves its rules as they are.
class CValPageTextbox : public CValSheetPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 9932;

    // The form (not owned) gives the elements to compare with and its culture.
    explicit CValPageTextbox(CFormData* form);
    ~CValPageTextbox() override;

    int LoadElement(CFormElement* element) override;
    int SaveElement(CFormElement* element) override;

private:
    std::unique_ptr<CTextboxBasicValidationPage> m_pBasic;
    std::unique_ptr<CTextboxSizeValidationPage> m_pSize;
    std::unique_ptr<CTextboxValidationComparisonPage> m_pComparison;
    std::unique_ptr<CTextboxValidationPatternPage> m_pPattern;
};
