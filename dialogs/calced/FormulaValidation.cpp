#include "FormulaValidation.h"

bool ValidateFormulaText(const QString& formula, QString& message, int& position)
{
    QString error;
    int errorPos = -1;
    CheckFormula(formula, nullptr, error, errorPos);
    message = error;
    if (error.isEmpty())
        return true;
    position = errorPos;
    return false;
}

void CFormulaVariables::OnToken(const QString& /*token*/, int /*start*/, int /*end*/) {}

void CFormulaVariables::OnName(const QString& name, int /*start*/, int /*end*/)
{
    m_names.append(name);
}

bool CollectFormulaVariables(const QString& formula, CFormulaVariables& variables)
{
    QString error;
    CheckFormula(formula, &variables, error);
    return true;
}
