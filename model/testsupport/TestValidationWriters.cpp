/*
 * Stores validation rules apart from the other recorded calls. SetElementName sets the current
 * element, and later AddValidation calls are filed under it until the next name. Questions about
 * elements go to the borrowed container, if one is set.
 */
#include "TestValidationWriters.h"

#include "ElementContainerIntf.h"
#include "FormElement.h"

CRecordingValidationWriter::CRecordingValidationWriter(const QString& formName) : m_formName(formName) {}

CRecordingValidationWriter::~CRecordingValidationWriter() = default;

void CRecordingValidationWriter::SetElementName(const QString& name)
{
    m_elementName = name;
    m_calls.append(QStringLiteral("SetElementName(%1)").arg(name));
}

void CRecordingValidationWriter::AddValidation(const QString& descriptor, const QString& message,
                                               const QString& condition)
{
    // A rule added before any SetElementName gets an empty element name. Rules leave no line in
    // m_calls, so their order relative to the calls there is not kept.
    m_validations.append(SValidation{m_elementName, descriptor, message, condition});
}

QString CRecordingValidationWriter::GetElementNameInCode(const QString& name)
{
    CFormElement* element = m_container ? m_container->GetElementByName(name) : nullptr;
    return element ? element->GetNameInTheFormCode() : name;
}

void CRecordingValidationWriter::AddAdditionalValidationFunction(const QString& function,
                                                                 const QStringList* arguments)
{
    // A null argument list and an empty one give the same line, with the function name alone.
    QStringList parts{function};
    if (arguments)
        parts += *arguments;
    m_calls.append(QStringLiteral("AddAdditionalValidationFunction(%1)").arg(parts.join(u',')));
}

bool CRecordingValidationWriter::IsElementPresent(const QString& name)
{
    // Without a container no element counts as present.
    return m_container && m_container->GetElementByName(name) != nullptr;
}

void CRecordingValidationWriter::IncludeJSFile(const QString& file)
{
    m_calls.append(QStringLiteral("IncludeJSFile(%1)").arg(file));
}

QList<CRecordingValidationWriter::SValidation>
CRecordingValidationWriter::GetValidationsOf(const QString& element) const
{
    QList<SValidation> found;
    for (const SValidation& validation : m_validations) {
        // The name must match exactly, case included, as it was given to SetElementName; matches
        // keep the order in which they were written.
        if (validation.element == element)
            found.append(validation);
    }
    return found;
}
