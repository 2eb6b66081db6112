#pragma once

#include <QString>
#include <QStringList>

#include "ValidationGen.h"

class CFormData;
class ICodeGenControl;
class IElementCodeGen;

// Writes the browser-side validator set-up of one form page: the validator
// object, one addValidation call per rule of the page's elements and the
// form's own extra validation function. The validator itself is the client
// library the form makers include into the page.
class CJSCodeGen : public IValidationGen
{
public:
    // None of the pointers is owned; control and elementWriter may be null
    // (errors and script includes are then dropped).
    CJSCodeGen(CFormData* form, ICodeGenControl* control, int pageIndex, IElementCodeGen* elementWriter);
    CJSCodeGen(const CJSCodeGen&) = delete;
    CJSCodeGen& operator=(const CJSCodeGen&) = delete;
    virtual ~CJSCodeGen();

    void SetElementName(const QString& name) override;
    void AddValidation(const QString& descriptor, const QString& message, const QString& condition) override;
    QString GetFormName() override;
    int IsServerSide() override;
    QString GetElementNameInCode(const QString& name) override;
    void AddAdditionalValidationFunction(const QString& function, const QStringList* arguments) override;
    bool IsElementPresent(const QString& name) override;
    void AddError(const QString& message) override;
    const QString& GetElementName() override;
    void IncludeJSFile(const QString& file) override;
    const CLocaleInfo* GetLocaleInfo() override;

    // The whole script of the page; every call starts it anew.
    QString GenerateCode();
    // Whether a rule of the last script reads the field as a number (a
    // number type, a range, a comparison with another field) or has a
    // condition, which may compare numbers: the page then reads numbers the
    // way the form writes them.
    bool ReadsNumbers() const { return m_bReadsNumbers; }

protected:
    void StartValidator(const QString& formName);
    QString GetValidatorOptions();
    void GenerateValidations(CFormData* form);
    void AddExtraValidation(CFormData* form);
    QString MakeExtraValidationFunction(CFormData* form);
    QString MakeAddnlValidationCall(const QString& function, const QString& arguments);

private:
    QString m_strFormName;
    QString m_strCode;
    QString m_strElementName;
    QString m_strValidatorVar;
    QString m_strExtraFunctionName;
    CFormData* m_pForm;
    ICodeGenControl* m_pControl;
    IElementCodeGen* m_pElementWriter;
    int m_nPageIndex;
    bool m_bReadsNumbers = false;
};
