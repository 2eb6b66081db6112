#pragma once

#include "ScriptWriterBase.h"

class CConfigCoderArray;
class CContentIncludeHandler;
class CFileIncludeHandler;

// What the writers of a processed form share: the twelve PHP configuration
// sections, the processor library files and the content variables, and the
// counter that numbers those variables within one run.
class CProcessorScriptWriter : public CScriptWriterBase
{
public:
    CProcessorScriptWriter();
    ~CProcessorScriptWriter() override;

    // --- IScriptWriter ---
    void Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
              IServerSideCoder* coder) override;
    // Throws CInvalidArgException for a section outside 0 to 11.
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override;
    int IncludeFile(const QString& fileName) override;
    int DoesSupportPlaceholderVariable() override;
    int IncludeFormDataFolder(QString& relativePath) override;

    // --- CScriptWriterBase ---
    int GetNumConfigSections() override;

protected:
    // The next number of this run; counted, not drawn, so that two pieces
    // never share a variable.
    int NextVariableNumber() { return ++m_nVariableCount; }

    CFileIncludeHandler* m_pLibraryFiles = nullptr; // owned
    CConfigCoderArray* m_pConfigSections = nullptr; // owned
    CContentIncludeHandler* m_pContents = nullptr;  // owned

private:
    int m_nVariableCount = 0; // numbers the variables handed out in this run
};
