/*
 * Writes the configuration code that loads PHP extension modules and the data handler into the
 * form processor. Both generators are switched on by the same test of the form and write to the
 * same section, through the coder that the script writer hands out. A module file is checked and
 * its class name read before anything is written for it; a file that fails either step is reported
 * and the loop goes on with the next.
 */
#include "ExtensionModules.h"

#include "CodegenOutput.h"
#include "FormData.h"
#include "HandlingOptions.h"
#include "PHPCoder.h"
#include "PHPModuleNameParser.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "Utils.h"

namespace {

// The section that creates and registers the processor's modules.
const int kModuleSection = 9;
const QString kExtensionModulesProcessor = QStringLiteral("formproc_obj");

bool IsExtensionModuleFeatureOn(CFormData* form)
{
    // The server-side data is touched only once the form is known to exist and to need processing.
    return form && form->NeedServerSideProcessing() && form->GetServerSideData()->IsExtensionModulesEnabled();
}

} // namespace

// ---------------------------------------------------------------------------
// CExtensionModuleCodeGen

CExtensionModuleCodeGen::~CExtensionModuleCodeGen() = default;

int CExtensionModuleCodeGen::IsCodegenEnabled()
{
    return IsExtensionModuleFeatureOn(m_pForm) ? 1 : 0;
}

int CExtensionModuleCodeGen::GenerateCode()
{
    // A script writer that does not take modules is no failure: nothing is written and the result
    // is success.
    if (!m_pScriptWriter->IsExtensionModulesSupported())
        return 1;

    CExtensionModuleContainer* modules = m_pForm->GetServerSideData()->GetExtensionModuleContainer();
    bool failed = false;
    for (int i = 0; i < modules->GetModuleCount(); ++i) {
        const QString path = modules->GetModulePath(i);
        // The file is copied onto the web server as code, so only PHP files
        // the user could have meant as modules qualify.
        const QString refused = CPHPModuleNameParser::CheckModuleFile(path);
        if (!refused.isEmpty()) {
            ReportFailure(path, refused);
            failed = true;
            continue;
        }
        CPHPModuleNameParser parser;
        QString className;
        if (!parser.GetModuleNameFromFile(path, className)) {
            ReportFailure(path, parser.GetError());
            failed = true;
            continue;
        }
        WriteModule(className, path);
    }
    return failed ? 0 : 1;
}

void CExtensionModuleCodeGen::WriteModule(const QString& className, const QString& path)
{
    // Fetched before the file is included, so that without a coder no file is included that no
    // code would then use.
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kModuleSection);
    if (!coder)
        return;

    QString relativePath;
    // Fills in relativePath, so it must run before the coder's include, which needs that path and
    // not the user's own.
    m_pScriptWriter->IncludeServersideScriptFile(path, relativePath);
    coder->IncludeFile(relativePath, true);

    // A class named MyCheck gives the variable objMyCheck.
    const QString variable = QStringLiteral("obj") + className;
    coder->CreateObject(variable, className, nullptr);
    coder->CallMethod(kExtensionModulesProcessor, QStringLiteral("AddExtensionModule"), coder->MakeVariable(variable));
}

void CExtensionModuleCodeGen::ReportFailure(const QString& path, const QString& message)
{
    // The file's path is part of the text: the message alone does not tell
    // which of several modules failed.
    m_pControl->AddError(path, QStringLiteral("%1 (%2)").arg(message, path));
}

// ---------------------------------------------------------------------------
// CDataHandlerCodegen

CDataHandlerCodegen::~CDataHandlerCodegen() = default;

int CDataHandlerCodegen::IsCodegenEnabled()
{
    return IsExtensionModuleFeatureOn(m_pForm) ? 1 : 0;
}

int CDataHandlerCodegen::GenerateCode()
{
    IServerSideConfigCoder* coder = m_pScriptWriter->GetServerSideConfigCoder(kModuleSection);
    if (!coder)
        return 1;

    m_pScriptWriter->IncludeFile(QStringLiteral("datahandler.inc"));
    const QString variable = QStringLiteral("datahandler");
    // Both calls get the same variable name, so the object registered is the one just created.
    coder->CreateObject(variable, QStringLiteral("FM_DataHandler"), nullptr);
    coder->AddModule(variable);
    return 1;
}
