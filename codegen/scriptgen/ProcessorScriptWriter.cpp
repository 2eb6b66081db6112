/*
 * Sets up and hands out what a run of a PHP script writer shares. Init must come first: it builds
 * the section coders, the library file handler and the content handler. Calling it again replaces
 * all three and restarts the variable numbers.
 */
#include "ProcessorScriptWriter.h"

#include "IncludeHandlers.h"
#include "InvalidArgException.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"

namespace {
const int kConfigSections = 12;
} // namespace

CProcessorScriptWriter::CProcessorScriptWriter() = default;

CProcessorScriptWriter::~CProcessorScriptWriter()
{
    delete m_pLibraryFiles;
    delete m_pConfigSections;
    delete m_pContents;
}

void CProcessorScriptWriter::Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
                                  IServerSideCoder* coder)
{
    // The base goes first: it stores the options and output and sets the output folder before the
    // handlers are made with that output.
    CScriptWriterBase::Init(form, options, output, coder);

    delete m_pConfigSections;
    m_pConfigSections = new CConfigCoderArray(GetNumConfigSections(), CConfigCoderArray::eLanguagePHP);

    QString libraryFolder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("FormProcFilesFolder"), libraryFolder);
    delete m_pLibraryFiles;
    m_pLibraryFiles = new CFileIncludeHandler(output, libraryFolder);

    delete m_pContents;
    m_pContents = new CContentIncludeHandler(output);
    m_nVariableCount = 0;
}

IServerSideConfigCoder* CProcessorScriptWriter::GetServerSideConfigCoder(int section)
{
    // The sections exist only after Init, so an early call throws instead of following a null
    // pointer.
    if (!m_pConfigSections)
        throw CInvalidArgException("script writer used before Init");
    return m_pConfigSections->GetAt(section);
}

int CProcessorScriptWriter::IncludeFile(const QString& fileName)
{
    m_pLibraryFiles->AddIncludeFile(fileName);
    return 1;
}

int CProcessorScriptWriter::DoesSupportPlaceholderVariable()
{
    return 1;
}

int CProcessorScriptWriter::IncludeFormDataFolder(QString& relativePath)
{
    return MakeFormDataFolderPath(relativePath);
}

int CProcessorScriptWriter::GetNumConfigSections()
{
    return kConfigSections;
}
