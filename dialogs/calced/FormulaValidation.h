#pragma once

#include <QString>
#include <QStringList>

#include "FormulaCheck.h"

// Checks the formula's syntax; the names of fields are not compared with the
// form's elements. False with the parser's message and the character index
// of the error (-1 when the parser names none); on success the message is
// empty and position unchanged.
bool ValidateFormulaText(const QString& formula, QString& message, int& position);

// The variable names of a formula, every occurrence in formula order.
class CFormulaVariables : public IFormulaTokenReceiver
{
public:
    void OnToken(const QString& token, int start, int end) override;
    void OnName(const QString& name, int start, int end) override;

    const QStringList& GetNames() const { return m_names; }

private:
    QStringList m_names;
};

// Fills variables with the names of formula; after a syntax error the names
// read before it. Always true.
bool CollectFormulaVariables(const QString& formula, CFormulaVariables& variables);
