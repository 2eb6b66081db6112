#pragma once

#include <QString>
#include <QStringList>

#include "FormulaFunctions.h"
#include "UpdateInfo.h"

class IElementCodeGen;
class IElementContainer;

// Hears the names the expression parser reads in a formula. Positions are
// character indexes in the formula, the end one past the last character.
class IFormulaTokenReceiver
{
public:
    // A function name was read.
    virtual void OnToken(const QString& token, int start, int end) = 0;
    // A variable name was read; called for every occurrence, in order.
    virtual void OnName(const QString& name, int start, int end) = 0;
    virtual ~IFormulaTokenReceiver();
};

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

// Every "[" ... "]" part of the formula with each character that is not an
// ASCII letter, digit or "_" (the brackets included) replaced by "_", so that
// "[My Field]" reads as the name "_My_Field_".
QString NormalizeFormulaElementNames(const QString& formula);

// Parses the formula once with the functions of calculated fields, the
// parser's own mathematical functions and constants and the prefix operator
// "!"; the receiver (may be null) hears every function and variable name
// read before the end or the first error. error is emptied, or receives the
// parser's message (positions in it are character indexes). Always true.
bool CheckFormula(const QString& formula, IFormulaTokenReceiver* receiver, QString& error);
// The same; errorPos receives the character index at which the parser failed,
// -1 when it parsed the whole formula or named no place.
bool CheckFormula(const QString& formula, IFormulaTokenReceiver* receiver, QString& error, int& errorPos);

// Checks the element names of a calculated field's formula while the form
// is generated: each name that is not exactly an element's name is reported
// to the element writer. The formula goes to the page unchanged.
class CFormulaToJSCode : public IFormulaTokenReceiver
{
public:
    // The container and the writer are borrowed.
    CFormulaToJSCode(const QString& formName, IElementContainer* container, const QString& fieldName,
                     IElementCodeGen* writer);
    CFormulaToJSCode(const CFormulaToJSCode&) = delete;
    CFormulaToJSCode& operator=(const CFormulaToJSCode&) = delete;
    ~CFormulaToJSCode() override;

    // out is the formula unchanged. Syntax errors are not reported here: the
    // formula editor reports them while the user edits.
    bool Convert(const QString& formula, QString& out);

    void OnToken(const QString& token, int start, int end) override;
    void OnName(const QString& name, int start, int end) override;

private:
    QString m_strFormName;
    CUpdateInfoArray m_updates; // none are recorded
    CFormulaFunctions m_functions{0};
    IElementContainer* m_pContainer;
    QString m_strFieldName;
    IElementCodeGen* m_pWriter;
};
