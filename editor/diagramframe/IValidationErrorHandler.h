#pragma once

#include <QString>

class CFormElement;
class QLineEdit;

// The check of an element name that every dialog editing a name goes
// through: non-zero when the name may be used; on a refusal the user has been
// told and the focus is back in the name box.
class IValidationErrorHandler
{
public:
    virtual int ValidateElementName(const QString& name, QLineEdit* nameBox, CFormElement* element) = 0;
    virtual ~IValidationErrorHandler();
};
