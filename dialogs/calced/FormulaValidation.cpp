/*
 * Adapts the formula check to a yes or no, where an empty error text means valid.
 */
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
