/*
 * Keeps formula edits on a clone of the field until Commit copies them back, so dropping the
 * helper without Commit discards them.
 */
#include "CalcEditorHelper.h"

#include "CalcField.h"

CCalcEditorHelper::CCalcEditorHelper(CFormData* formData, CCalcField* field)
    : m_pFormData(formData), m_pField(field), m_pWorkingCopy(static_cast<CCalcField*>(field->Clone()))
{
}

// Defined here, where CCalcField is complete, as unique_ptr needs to delete it.
CCalcEditorHelper::~CCalcEditorHelper() = default;

QString CCalcEditorHelper::GetName() const
{
    return m_pWorkingCopy->GetName();
}

QString CCalcEditorHelper::GetFormula() const
{
    return m_pWorkingCopy->GetFormula();
}

void CCalcEditorHelper::SetFormula(const QString& formula)
{
    m_pWorkingCopy->SetFormula(formula);
}

void CCalcEditorHelper::Commit()
{
    m_pWorkingCopy->CopyTo(m_pField);
}
