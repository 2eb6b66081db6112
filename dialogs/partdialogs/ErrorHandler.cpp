/*
 * Checks a proposed element name through the borrowed validator and, when it is refused, shows the
 * user a message for the reason. GetError is asked only after a refusal. A result of 1 means the
 * name may stand; 0 means that the message has been shown and the focus sent to the name box, if
 * there is one.
 */
#include "ErrorHandler.h"

#include <QLineEdit>

#include "FormDataValidator.h"
#include "StringTable.h"
#include "Utils.h"
#include "partdialogsids.h"

CErrorHandler::CErrorHandler(CFormDataValidator* validator, int elementIndex)
    : m_pValidator(validator), m_nElementIndex(elementIndex)
{
}

CErrorHandler::~CErrorHandler() = default;

int CErrorHandler::ValidateElementName(const QString& name, QLineEdit* nameBox, CFormElement* element)
{
    if (m_pValidator->ValidateElementName(name, m_nElementIndex, element))
        return 1;
    QString text;
    switch (m_pValidator->GetError()) {
    case CFormDataValidator::eEmptyName:
        text = BvnLoadString(IDS_EMPTY_ELEMENT_NAME);
        break;
    case CFormDataValidator::eInvalidChars:
        text = BvnLoadString(IDS_INVALID_NAME_CHARS);
        break;
    case CFormDataValidator::eNameNotUnique:
        text = BvnLoadString(IDS_ELEMENT_NAME_NOT_UNIQUE);
        break;
    case CFormDataValidator::eReservedWord:
        // The name goes in by plain text replacement, so a percent sign typed by the user appears
        // in the message as it is.
        text = QString::fromLatin1(kReservedWordText).replace(QLatin1String("%s"), name);
        break;
    case CFormDataValidator::eFormName:
        text = QString::fromLatin1(kFormNameText).replace(QLatin1String("%s"), name);
        break;
    default:
        // A refusal without one of the known reasons lets the name pass.
        return 1;
    }
    CUtils::ShowErrorBox(text);
    if (nameBox)
        nameBox->setFocus();
    return 0;
}
