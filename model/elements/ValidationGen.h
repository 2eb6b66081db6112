#pragma once

#include <QString>
#include <QStringList>

class CLocaleInfo;

// The validation writer: implemented once for the browser-side validator
// script and once for the form processor's server-side checks. Writers are
// created and destroyed through their own classes, never through this
// interface, so it has no public virtual destructor.
class IValidationGen
{
public:
    virtual void SetElementName(const QString& name) = 0;
    // descriptor: "key" or "key=value"; message may be empty; condition is an
    // expression in the writer's own language, empty for "always".
    virtual void AddValidation(const QString& descriptor, const QString& message,
                               const QString& condition) = 0;
    virtual QString GetFormName() = 0;
    virtual int IsServerSide() = 0;
    virtual QString GetElementNameInCode(const QString& name) = 0;
    virtual void AddAdditionalValidationFunction(const QString& function, const QStringList* arguments) = 0;
    virtual bool IsElementPresent(const QString& name) = 0;
    virtual void AddError(const QString& message) = 0;
    virtual const QString& GetElementName() = 0;
    virtual void IncludeJSFile(const QString& file) = 0;
    // The form's culture, whose numbers the page reads; null without one.
    virtual const CLocaleInfo* GetLocaleInfo() { return nullptr; }

protected:
    ~IValidationGen() = default;
};
