#pragma once

#include <QList>
#include <QString>

#include "CodeGenControl.h"

class CCodeGenOptions;
class CCopyCodeOptions;
class IServerSideCoder;

// An owning list of module generators with the order in which they run.
class CCodeGenArray
{
public:
    CCodeGenArray() = default;
    CCodeGenArray(const CCodeGenArray&) = delete;
    CCodeGenArray& operator=(const CCodeGenArray&) = delete;
    virtual ~CCodeGenArray();

    virtual void Create();
    // The number of processing steps.
    virtual int GetSequenceNumModules();
    // The module index run at that processing position.
    virtual int GetAtSequence(int position);

    void Destroy();
    int GetSize() const { return static_cast<int>(m_arrModules.size()); }
    // Both throw CInvalidArgException for an index outside the list.
    CModuleCodeGen* GetAt(int index) const;
    // Replaces (and deletes) the module at that index; takes the new one.
    void SetAt(int index, CModuleCodeGen* module);

    void InitModules(CCodegenHelper* context);
    // Runs the modules in processing order; false at the first that fails.
    bool ProcessCodegenModules();
    bool RunModules(CCodegenHelper* context);

protected:
    QList<CModuleCodeGen*> m_arrModules; // owned
};

// The eighteen modules of this generator and their processing order.
class CFormCodegenArray : public CCodeGenArray
{
public:
    ~CFormCodegenArray() override;
    void Create() override;
    int GetSequenceNumModules() override;
    // Positions 0 to 17 only.
    int GetAtSequence(int position) override;
};

// The front door of the code generator: turns one form document into its web
// files. Problems reach the caller only through the output it passes.
class CCodeGenFacade : public ICodeGenControl
{
public:
    enum ECopyPasteCodeType { eFullFormCode = 0, eIFrameCode = 1, eLinkCode = 2 };

    explicit CCodeGenFacade(CFormData* form);
    CCodeGenFacade(const CCodeGenFacade&) = delete;
    CCodeGenFacade& operator=(const CCodeGenFacade&) = delete;
    ~CCodeGenFacade() override;

    // True when every module and the final script succeeded and the output
    // holds no error.
    bool GenerateCode(CServerInstallSettings* settings, CCodegenOutput* output);
    // Does not change the current output; false for an unknown type.
    bool GenerateCopyPasteCode(ECopyPasteCodeType type, const QString& text, CServerInstallSettings* settings,
                               CCodegenOutput* output, QString& result);
    // The embedding code for the options; the modules do not run. Always true.
    bool GenerateCode(CCopyCodeOptions* options, const QString& actionURL, CServerInstallSettings* settings,
                      CCodegenOutput* output, QString& result);
    bool GenerateSamplePage(CCopyCodeOptions* options, const QString& actionURL,
                            CServerInstallSettings* settings, CCodegenOutput* output, QString& result);
    // Generates a preview of the form into the folder with the preview
    // script writer; the settings' code options are set for it. Does not
    // change the current output.
    bool GeneratePreview(const QString& folder, CServerInstallSettings* settings, CCodegenOutput* output);

    // --- ICodeGenControl ---
    CModuleCodeGen* GetCodegenModule(int index) override;
    void AddError(const QString& source, const QString& message) override;

protected:
    bool GenerateFullFormCode(const QString& actionURL, CServerInstallSettings* settings,
                              CCodegenOutput* output, QString& result);
    // The form's full code with a captcha: the page's key comes from the
    // processor once the code is in a page.
    static void GivePastedCodeItsPageKey(const QString& actionURL, QString& code);
    // The page's own jQuery given back after the form's scripts in its code.
    static void GiveBackThePagesJQuery(QString& code);
    bool GenerateIFrameCode(const QString& url, QString& result);
    bool GenerateLinkCode(const QString& url, QString& result);
    bool Generate(IScriptWriter* writer, CServerInstallSettings* settings, CCodegenOutput* output);
    // The caller deletes the writer.
    IScriptWriter* CreateScriptWriter(CCodeGenOptions* options);

    CFormCodegenArray* GetModuleArray() const { return m_pModules; }
    CCodegenOutput* GetCurrentOutput() const { return m_pCurrentOutput; }

private:
    CFormData* m_pForm;                         // not owned
    CFormCodegenArray* m_pModules;              // owned
    CCodegenOutput* m_pCurrentOutput = nullptr; // not owned
    IServerSideCoder* m_pCoder;                 // owned
};
