#pragma once

#include "CodeGenControl.h"
#include "StringArrayEx.h"
#include "ValidationGen.h"

class CCaptcha;
class CConditions;
class CFormElement;
class IServerSideConfigCoder;

// Writes the processor's form validator: one "addValidation" call per rule of
// the form, so that the server checks what the browser script checks. The
// elements and their rules write themselves through IValidationGen; this
// writer answers "server side", which makes their conditions PHP code.
class CServerSideValidationsGen : public CModuleCodeGen, public IValidationGen
{
public:
    ~CServerSideValidationsGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;
    void InitCodegen(CCodegenHelper* context) override;

    // True when the last run created "$validator" in the configuration; other
    // modules link it only then.
    bool IsValidatorCreated() const { return m_bValidatorCreated; }

    // --- IValidationGen
    void SetElementName(const QString& name) override;
    void AddValidation(const QString& descriptor, const QString& message, const QString& condition) override;
    QString GetFormName() override;
    int IsServerSide() override;
    QString GetElementNameInCode(const QString& name) override;
    void AddAdditionalValidationFunction(const QString& function, const QStringList* arguments) override;
    bool IsElementPresent(const QString& name) override;
    // Only browser-side conditions report errors; kept for the interface.
    void AddError(const QString& message) override;
    const QString& GetElementName() override;
    void IncludeJSFile(const QString& file) override;

private:
    // The conditions of the section that holds the current element; null
    // outside a section or when the section has none.
    CConditions* GetSectionConditions() const;

    QString m_strElementName;
    CStringArrayEx m_arrValidations; // the argument text of each call
    CFormElement* m_pCurrentElement = nullptr;
    bool m_bValidatorCreated = false;
};

// Configures the processor's upload handler "upld" with the form's upload
// fields, and the thumbnail module.
class CFileUploadHandlerCodeGen : public CModuleCodeGen
{
public:
    ~CFileUploadHandlerCodeGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;
};

// Configures "bvn_captcha", which draws the captcha image and checks the typed
// code, once for every captcha element of the form.
class CCaptchaCodeGen : public CModuleCodeGen
{
public:
    ~CCaptchaCodeGen() override;

    int GenerateCode() override;
    int IsCodegenEnabled() override;

private:
    void GenerateCaptchaCode(CCaptcha* captcha);
    // The link to the font's copy in the output; "" when none was copied.
    QString CopyFontFile(CCaptcha* captcha);
};
