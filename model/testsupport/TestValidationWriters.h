#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ValidationGen.h"

class IElementContainer;

// Validation writer for tests: keeps every rule written, with the element
// that was current, and every other call as a readable line.
class CRecordingValidationWriter : public IValidationGen
{
public:
    struct SValidation
    {
        QString element;
        QString descriptor;
        QString message;
        QString condition;
        bool operator==(const SValidation& other) const = default;
    };

    explicit CRecordingValidationWriter(const QString& formName = QString());
    virtual ~CRecordingValidationWriter();

    void SetElementName(const QString& name) override;
    void AddValidation(const QString& descriptor, const QString& message, const QString& condition) override;
    QString GetFormName() override { return m_formName; }
    int IsServerSide() override { return m_serverSide; }
    // The element's GetNameInTheFormCode, or the name when the container has
    // no element of that name (or there is no container).
    QString GetElementNameInCode(const QString& name) override;
    void AddAdditionalValidationFunction(const QString& function, const QStringList* arguments) override;
    bool IsElementPresent(const QString& name) override;
    void AddError(const QString& message) override { m_errors.append(message); }
    const QString& GetElementName() override { return m_elementName; }
    void IncludeJSFile(const QString& file) override;

    void SetFormName(const QString& name) { m_formName = name; }
    void SetServerSide(int serverSide) { m_serverSide = serverSide; }
    void SetElementContainer(IElementContainer* container) { m_container = container; } // borrowed

    const QList<SValidation>& GetValidations() const { return m_validations; }
    QList<SValidation> GetValidationsOf(const QString& element) const;
    // "SetElementName(x)", "AddAdditionalValidationFunction(f,a,b)" (no
    // arguments: "(f)"), "IncludeJSFile(file)"; rules are in GetValidations.
    const QStringList& GetCalls() const { return m_calls; }
    const QStringList& GetErrors() const { return m_errors; }

protected:
    QString m_formName;
    QString m_elementName;

private:
    int m_serverSide = 0;
    IElementContainer* m_container = nullptr;
    QList<SValidation> m_validations;
    QStringList m_calls;
    QStringList m_errors;
};
