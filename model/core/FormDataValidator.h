#pragma once

#include <QString>

class CFormData;
class CFormElement;
class CFormElementContainer;

// Checks the names the user gives elements: they become HTML names, script
// variables and server-side keys. A failed check keeps its reason as a code
// (see EError) for the dialogs' messages; a passed one leaves the last code.
class CFormDataValidator
{
public:
    enum EError {
        eEmptyName = 1,
        eInvalidChars = 2,  // not a letter, digit or underscore, or a leading digit
        eNameNotUnique = 3, // compared without regard to case
        eReservedWord = 4,
        eFormName = 5, // compared with regard to case
    };

    // Serves ValidateName and IsReservedWord only.
    CFormDataValidator();
    // Both borrowed and either may be null: the container the name must be
    // unique in, and the document whose form name it must differ from.
    CFormDataValidator(CFormElementContainer* container, CFormData* document);
    CFormDataValidator(const CFormDataValidator& other) = default;
    CFormDataValidator& operator=(const CFormDataValidator& other) = default;
    virtual ~CFormDataValidator();

    // Empty (code 1) and character rule (code 2) only.
    bool ValidateName(const QString& name);
    // The full check, codes 1 to 5 in that order. index is the place of the
    // element being renamed (it is not compared with itself); when it is
    // negative it is looked up from element.
    bool ValidateElementName(const QString& name, int index, CFormElement* element);
    // Case-sensitive: "Form" is not reserved, "form" is.
    static bool IsReservedWord(const QString& name);
    int GetError() const { return m_nError; }

private:
    static bool ValidateNameChars(const QString& name);

    int m_nError = 0;
    CFormElementContainer* m_pContainer = nullptr;
    CFormData* m_pDocument = nullptr;
};
