/*
 * Keeps the shared state of one wizard run and carries out the steps that change it: choosing a
 * web site, generating code and saving the site's defaults. GenerateCode marks the code as failed
 * before it starts and as good only at its end, when it also keeps a text of the settings used.
 * IsGeneratedCodeCurrent compares that text with a fresh one to tell whether the code still fits
 * the record.
 */
#include "InstallWizData.h"

#include "ArchiveWriteError.h"
#include "BetterTextArchiver.h"
#include "BusyCounter.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "DlgErrors.h"
#include "EnhArchiver.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "PromptService.h"
#include "SingleScriptInstaller.h"
#include "Utils.h"
#include "WebsiteProfile.h"

CInstallWizData::CInstallWizData(CInstallRecordEx* record, CFormData* form, CSingleScriptInstaller* installer)
    : m_pRecord(record), m_pForm(form), m_pInstaller(installer),
      m_pWebsites(std::make_unique<CWebsiteProfileArray>())
{
}

CInstallWizData::~CInstallWizData() = default;

void CInstallWizData::LoadWebsiteProfiles()
{
    // Cleared before loading, so no pointer to an earlier profile is left, even when Load throws.
    m_pSelectedWebsite = nullptr;
    m_pWebsites->Load();
}

void CInstallWizData::NoteServerTouched(const QString& formURL)
{
    if (!m_arrTouchedFormURLs.contains(formURL))
        m_arrTouchedFormURLs.append(formURL);
}

int CInstallWizData::GetUploadMethod() const
{
    return m_pRecord->GetUploadMethod();
}

void CInstallWizData::SetUploadMethod(int method)
{
    m_pRecord->SetUploadMethod(method);
}

void CInstallWizData::SelectWebsite(const QString& name)
{
    m_pSelectedWebsite = m_pWebsites->GetProfile(name);
    // Case does not count: with "MySite" in the record, choosing "mysite" keeps the record's
    // settings and does not overwrite them with the profile's.
    if (name.compare(m_pRecord->GetWebsiteName(), Qt::CaseInsensitive) != 0)
        m_pSelectedWebsite->Load(m_pRecord);
    m_pRecord->GetCodegenOptions()->InitForm(m_pForm, 0);
}

bool CInstallWizData::SaveWebsiteProfile()
{
    if (!m_pSelectedWebsite)
        return true;
    m_pSelectedWebsite->Save(m_pRecord);
    try {
        m_pWebsites->Save();
    } catch (CArchiverExcepion* error) {
        // Comes at the end of an installation that succeeded: the install
        // record and the project stay; only the website's defaults are lost.
        // The file and the system's reason, as the server list says them.
        const auto* write = dynamic_cast<const CArchiveWriteError*>(error);
        // An exception of another type makes the cast give null, and its general text is shown
        // instead of the system's reason.
        CUtils::ShowErrorBox(QStringLiteral("Error saving website list (%1): %2")
                                 .arg(CWebsiteProfileArray::GetFilePath(),
                                      write ? write->GetReason() : error->GetErrorString()));
        // The exception is thrown as a pointer, so it is deleted here, after its text was used.
        delete error;
        return false;
    }
    return true;
}

bool CInstallWizData::GenerateCode(const QString& folder)
{
    // Until this run succeeds, the output is no run's whole code.
    NoteGenerationFailed();
    bool generated = false;
    {
        // The inner block ends the wait cursor before the error dialog opens.
        CPersistentWaitCursor wait;
        m_pRecord->ReInitCodeOutput();
        m_pRecord->SetOutputPath(folder);
        generated = CCodeGenFacade(m_pForm).GenerateCode(m_pRecord->GetInstallSettings(),
                                                         m_pRecord->GetCodeGenOutput());
    }
    CCodegenOutput* output = m_pRecord->GetCodeGenOutput();
    if (output->IsErrorPresent() || output->IsWarningPresent()) {
        CDlgErrors errors(true);
        errors.SetErrors(output->GetErrors(), output->GetWarnings());
        errors.DoModal();
        output->NoteWarningsShown();
        // Warnings alone let the run go on if the user ignores them. An error stops it whatever
        // the user chose.
        generated = generated && errors.IsIgnore() && !output->IsErrorPresent();
    }
    if (generated)
        NoteCodeGenerated();
    return generated;
}

void CInstallWizData::NoteCodeGenerated()
{
    m_bCodeGenerated = true;
    m_bGenerationFailed = false;
    // New code replaces what was installed before, so it has to be installed again.
    m_bInstalled = false;
    // Taken now, so any later change to the settings or the output path makes the comparison fail.
    m_strGeneratedFrom = GenerationInputs();
}

void CInstallWizData::NoteGenerationFailed()
{
    m_bCodeGenerated = false;
    m_bGenerationFailed = true;
    m_strGeneratedFrom.clear();
}

bool CInstallWizData::IsGeneratedCodeCurrent(const QString& folder) const
{
    // The test for empty text matters: if the settings could not be written, both texts would be
    // empty and would count as equal. It also means that SetCodeGenerated(true) alone does not
    // make code current.
    return m_bCodeGenerated && folder == m_pRecord->GetOutputPath() && !m_strGeneratedFrom.isEmpty() &&
           m_strGeneratedFrom == GenerationInputs();
}

QString CInstallWizData::GenerationInputs() const
{
    // Settings that cannot be written never count as unchanged.
    const QString settings = BvnArchiveText(
        [this](CAbstractArchiver* archiver) { m_pRecord->GetInstallSettings()->Save(archiver); });
    // The path goes in front on its own line, so a new output folder counts as a change even when
    // the settings are the same.
    return settings.isEmpty() ? QString() : m_pRecord->GetOutputPath() + u'\n' + settings;
}

void CInstallWizData::ShowInstallWarning() const
{
    const QString warning = m_pInstaller->GetWarning();
    if (!warning.isEmpty())
        BvnMessageBox(warning, EMessageButtons::OK, EMessageIcon::Warning);
}
