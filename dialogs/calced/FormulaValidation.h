#pragma once

#include <QString>

#include "FormulaCheck.h"

// Checks the formula's syntax; the names of fields are not compared with the
// form's elements. False with the parser's message and the character index
// of the error (-1 when the parser names none); on success the message is
// empty and position unchanged.
bool ValidateFormulaText(const QString& formula, QString& message, int& position);
