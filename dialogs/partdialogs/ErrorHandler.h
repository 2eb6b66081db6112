#pragma once

#include "IValidationErrorHandler.h"

class CFormDataValidator;

// Turns the document validator's verdict on a proposed element name into the
// message the user sees, and puts the focus back into the name box.
class CErrorHandler : public IValidationErrorHandler
{
public:
    // validator is borrowed and must outlive the handler; elementIndex is the
    // container index of the element being renamed, -1 for a new element.
    CErrorHandler(CFormDataValidator* validator, int elementIndex);
    CErrorHandler(const CErrorHandler& other) = default;
    CErrorHandler& operator=(const CErrorHandler& other) = default;
    ~CErrorHandler() override;

    // Non-zero when the name may be used. element may be null.
    int ValidateElementName(const QString& name, QLineEdit* nameBox, CFormElement* element) override;

    int GetElementIndex() const { return m_nElementIndex; }

    static constexpr const char* kReservedWordText =
        "'%s' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing the case; example: 'Name' "
        "instead of 'name')";
    static constexpr const char* kFormNameText =
        "'%s' is same as the form's name. Please give a different name.\n\n(Hint: Try changing the case; "
        "example: 'Name' instead of 'name')";

private:
    CFormDataValidator* m_pValidator;
    int m_nElementIndex;
};
