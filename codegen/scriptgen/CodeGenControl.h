#pragma once

#include <QString>

class CAdminPageTemplate;
class CCodegenOutput;
class CExtLibIncludeHandler;
class CFormData;
class CModuleCodeGen;
class CServerInstallSettings;
class IScriptWriter;

// How modules and element writers reach the generator that runs them.
class ICodeGenControl
{
public:
    // Throws CInvalidArgException for an index outside 0 to 17.
    virtual CModuleCodeGen* GetCodegenModule(int index) = 0;
    // Adds the message to the run's output; dropped when there is no output.
    virtual void AddError(const QString& source, const QString& message) = 0;
    virtual ~ICodeGenControl() = default;
};

// The context of one generation run, handed to every module before it runs.
class CCodegenHelper
{
public:
    CCodegenHelper(CFormData* form, ICodeGenControl* control, IScriptWriter* writer,
                   CServerInstallSettings* settings, CCodegenOutput* output);
    CCodegenHelper(const CCodegenHelper&) = delete;
    CCodegenHelper& operator=(const CCodegenHelper&) = delete;
    ~CCodegenHelper();

    CFormData* GetFormData() const { return m_pForm; }
    ICodeGenControl* GetCodegenControl() const { return m_pControl; }
    IScriptWriter* GetScriptWriter() const { return m_pScriptWriter; }
    CServerInstallSettings* GetInstallSettings() const { return m_pInstallSettings; }
    CCodegenOutput* GetCodegenOutput() const { return m_pOutput; }
    CAdminPageTemplate* GetAdminPageTemplate() const { return m_pAdminPageTemplate; }

private:
    CFormData* m_pForm;
    ICodeGenControl* m_pControl;
    IScriptWriter* m_pScriptWriter;
    CServerInstallSettings* m_pInstallSettings;
    CCodegenOutput* m_pOutput;
    CAdminPageTemplate* m_pAdminPageTemplate; // owned
};

// The base of the eighteen module generators.
class CModuleCodeGen
{
public:
    CModuleCodeGen() = default;
    CModuleCodeGen(const CModuleCodeGen&) = delete;
    CModuleCodeGen& operator=(const CModuleCodeGen&) = delete;
    virtual ~CModuleCodeGen();
    // Non-zero on success; a zero result stops the run.
    virtual int GenerateCode();
    virtual int IsCodegenEnabled();
    virtual int GenerateCodeEx();

    // Virtual so that a module can drop what it kept from an earlier run.
    virtual void InitCodegen(CCodegenHelper* context);
    CFormData* GetFormData() const { return m_pForm; }
    ICodeGenControl* GetCodeGenControl() const { return m_pControl; }
    CServerInstallSettings* GetServerInstallSettings() const { return m_pInstallSettings; }
    CExtLibIncludeHandler* GetExtLibHandler() const { return m_pExtLibHandler; }
    CAdminPageTemplate* GetAdminPageTemplate() const;
    void AddWarning(const QString& warning);
    // The internal name of the element of that name, or the name unchanged.
    QString GetInternalFieldName(const QString& name);
    // Enciphered with the form's own password; "" for "".
    QString EncryptString(const QString& value);

protected:
    CFormData* m_pForm = nullptr;
    ICodeGenControl* m_pControl = nullptr;
    IScriptWriter* m_pScriptWriter = nullptr;
    CCodegenOutput* m_pOutput = nullptr;
    CServerInstallSettings* m_pInstallSettings = nullptr;
    CExtLibIncludeHandler* m_pExtLibHandler = nullptr; // owned, made anew each run
    CCodegenHelper* m_pContext = nullptr;
};
