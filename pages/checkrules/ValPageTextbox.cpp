/*
 * Ties four tabs into the text box page and passes loads and saves on to them. The constructor
 * makes the tabs and registers them; the sheet base keeps plain pointers while this class owns the
 * tabs.
 */
#include "ValPageTextbox.h"

#include "FormData.h"
#include "FormElement.h"
#include "TextboxBasicValidationPage.h"
#include "TextboxSizeValidationPage.h"
#include "TextboxValidationComparisonPage.h"
#include "TextboxValidationPatternPage.h"

CValPageTextbox::CValPageTextbox(CFormData* form)
    : CValSheetPage(IDD, QStringLiteral("Textbox Validation")),
      m_pBasic(std::make_unique<CTextboxBasicValidationPage>()),
      m_pSize(std::make_unique<CTextboxSizeValidationPage>(form)),
      m_pComparison(std::make_unique<CTextboxValidationComparisonPage>(form->GetElementContainer())),
      m_pPattern(std::make_unique<CTextboxValidationPatternPage>())
{
    AddTab(m_pBasic.get());
    AddTab(m_pSize.get());
    AddTab(m_pComparison.get());
    AddTab(m_pPattern.get());
}

// Defaulted here because the unique_ptr members need the complete tab classes, which the header
// only declares.
CValPageTextbox::~CValPageTextbox() = default;

int CValPageTextbox::LoadElement(CFormElement* element)
{
    if (!element || !element->GetValidationContainer())
        return 1;
    m_pBasic->LoadRules(element);
    m_pSize->LoadRules(element);
    m_pComparison->LoadRules(element);
    m_pPattern->LoadRules(element);
    return 1;
}

int CValPageTextbox::SaveElement(CFormElement* element)
{
    if (!element || !element->GetValidationContainer())
        return 1;
    // The comparison tab is loaded above but gets no save call here.
    m_pBasic->SaveRules(element);
    m_pSize->SaveRules(element);
    m_pPattern->SaveRules(element);
    return 1;
}
