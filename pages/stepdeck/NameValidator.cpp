/*
 * Checks a name for emptiness, then form, then reserved words, and stops at the first failure with
 * a message that includes the given kind or the name. IsValidIdentifier accepts an empty name, so
 * Validate has to test for that first.
 */
#include "NameValidator.h"

#include "FormDataValidator.h"

bool IsValidIdentifier(const QString& name)
{
    // The document's own rule for names.
    return name.isEmpty() || CFormDataValidator().ValidateName(name);
}

CNameValidator::CNameValidator() = default;

CNameValidator::~CNameValidator() = default;

int CNameValidator::Validate(const QString& name, const QString& kind)
{
    // Only this trimmed copy is checked; the caller's string keeps its outer blanks.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        m_strErrorMessage = QStringLiteral("Please provide the %1 name.").arg(kind);
        return 0;
    }
    if (!IsValidIdentifier(trimmed)) {
        m_strErrorMessage =
            QStringLiteral("The %1 name can contain only the letters a-z and A-Z, the digits 0-9 and _ "
                           "(underscore). The first character should not be a digit")
                .arg(kind);
        return 0;
    }
    if (CFormDataValidator::IsReservedWord(trimmed)) {
        m_strErrorMessage =
            QStringLiteral("'%1' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing "
                           "the case; example: 'Name' instead of 'name')")
                .arg(trimmed);
        return 0;
    }
    // The message is not cleared here, so it is meaningful only after a 0.
    return 1;
}
