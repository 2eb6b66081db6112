#pragma once

#include <QString>

// Whether name can become an identifier of the generated code: ASCII letters,
// digits and "_" only, not starting with a digit. An empty name passes (the
// callers check for one first).
bool IsValidIdentifier(const QString& name);

// Checks a name the user typed for something that becomes an identifier of
// the generated code (the form's name, a database table's name) and keeps
// what is wrong with it.
class CNameValidator
{
public:
    CNameValidator();
    virtual ~CNameValidator();

    // Nonzero when name, without the blanks at its ends, is acceptable. kind
    // names the thing in the messages ("form", "table"). A passed check
    // leaves the last message.
    int Validate(const QString& name, const QString& kind);
    QString GetErrorMessage() const { return m_strErrorMessage; }

private:
    QString m_strErrorMessage;
};
