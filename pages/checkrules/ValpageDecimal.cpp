/*
 * Builds the number-field page from a size tab and a comparison tab, loads both from the element's
 * rules and makes its save call to the size tab alone.
 */
#include "ValpageDecimal.h"

#include "FormData.h"
#include "FormElement.h"
#include "TextboxValidationComparisonPage.h"
#include "ValPageDecimalSize.h"

// The form must not be null, since its element container is fetched while the members are built.
CValpageDecimal::CValpageDecimal(CFormData* form)
    : CValSheetPage(IDD, QStringLiteral("Decimal Field Validation")),
      m_pSize(std::make_unique<CValPageDecimalSize>(form)),
      m_pComparison(std::make_unique<CTextboxValidationComparisonPage>(form->GetElementContainer()))
{
    AddTab(m_pSize.get());
    AddTab(m_pComparison.get());
}

CValpageDecimal::~CValpageDecimal() = default;

int CValpageDecimal::LoadElement(CFormElement* element)
{
    if (!element || !element->GetValidationContainer())
        return 1;
    m_pComparison->LoadRules(element);
    m_pSize->LoadRules(element);
    return 1;
}

int CValpageDecimal::SaveElement(CFormElement* element)
{
    if (!element || !element->GetValidationContainer())
        return 1;
    m_pSize->SaveRules(element);
    return 1;
}
