#include "SwiftInstallWrapper.h"

#include <QWidget>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "DlgAskDBLogin.h"
#include "DlgAskPassword.h"
#include "DlgErrorWithDetails.h"
#include "DlgErrors.h"
#include "DlgFTPProgress.h"
#include "DlgFolderList.h"
#include "DlgSMTPSettings.h"
#include "FTPClient.h"
#include "FTPUploadAdapter.h"
#include "FileCopyAdapter.h"
#include "GarbageCollector.h"
#include "InstallRecord.h"
#include "InstallWizData.h"
#include "Logger.h"
#include "PromptService.h"
#include "ServerProfile.h"
#include "ServerWriteNotes.h"
#include "SingleScriptInstaller.h"
#include "SwiftInstaller.h"
#include "Utils.h"

namespace {
// Every FTP login goes to this port; a ":port" in the server address wins.
constexpr int kFTPPort = 21;
} // namespace

CSwiftInstallWrapper::CSwiftInstallWrapper(QWidget* parent)
    : m_pParent(parent), m_pProgressDlg(new CDlgFTPProgress(parent))
{
    m_pProgressDlg->Create(parent);
}

CSwiftInstallWrapper::~CSwiftInstallWrapper()
{
    // The client reports to the window no more once it is disposed of.
    DisposeFTPClient();
    delete m_pProgressDlg;
    m_pProgressDlg = nullptr;
    Destroy();
}

void CSwiftInstallWrapper::SetupProgressDialog(const QString& title, const QString& firstLine)
{
    m_pProgressDlg->SetProgressControll(this);
    m_pProgressDlg->setWindowTitle(title);
    m_pProgressDlg->BeforeConnect(0);
    m_pProgressDlg->show();
    m_pProgressDlg->ReportProgress(firstLine);
}

bool CSwiftInstallWrapper::CreateFileUploader(CServerProfile* profile)
{
    Destroy();
    if (profile->IsUploadMethodFTP()) {
        m_pFTPClient = new CFTPClient(m_pProgressDlg);
        if (!LoginToFTP(profile))
            return false;
        m_pUploader = new CFTPUploadAdapter(m_pFTPClient);
    } else {
        m_pUploader = new CFileCopyAdapter;
    }
    return true;
}

bool CSwiftInstallWrapper::LoginToFTP(CServerProfile* profile)
{
    m_pFTPClient->SetFTPSecurity(profile->GetFTPSecurity());
    for (;;) {
        if (!AskPasswordIfRequired(profile)) {
            // Refusing the password is the user's cancel.
            m_bCancelled = true;
            m_pProgressDlg->hide();
            return false;
        }
        QString server;
        QString user;
        QString password;
        int remember = 0;
        int passive = 0;
        profile->GetFTPLoginInfo(server, user, password, remember, passive);
        if (m_pFTPClient->Login(server, user, password, passive, kFTPPort))
            return true;
        // A cancelled connection never logs in again: asking for the
        // password once more would only fail silently.
        if (m_pFTPClient->IsCanceled())
            return false;
        // Only a refused login is a matter of the password; a server that
        // cannot be reached is told as such and not asked again.
        const QString text = QStringLiteral("Error logging on to the server");
        const QString cause = m_pFTPClient->GetLastFailure();
        if (!m_pFTPClient->IsLoginRefused()) {
            CUtils::ShowErrorBox(cause.isEmpty() ? text : text + QStringLiteral(": ") + cause);
            return false;
        }
        CUtils::ShowErrorBox(text);
        if (profile->IsPasswordSaved())
            return false;
        profile->SetPwd(QString());
    }
}

bool CSwiftInstallWrapper::Install(CServerProfile* profile, const QString& folder, CInstallWizData* data)
{
    CInstallRecordEx* record = data->GetInstallRecord();
    CCodegenOutput* output = record->GetCodeGenOutput();
    record->RecordInstalledFiles();
    return Install(profile, folder, output, data, data->GetInstaller(), record);
}

bool CSwiftInstallWrapper::Install(CServerProfile* profile, const QString& folder, CCodegenOutput* output,
                                   CInstallWizData* data, CSingleScriptInstaller* installer,
                                   CInstallRecordEx* record)
{
    m_bCancelled = false;
    m_bServerFilesReplaced = false;
    m_bServerFilesCut = false;
    m_strCancelAccount.clear();
    m_strError.clear();
    SetupProgressDialog(QStringLiteral("Uploading ..."), QStringLiteral("Logging in..."));
    if (!CreateFileUploader(profile)) {
        if (m_bCancelled)
            TellCancelled(QStringLiteral("The installation was cancelled. Nothing was sent to the server."));
        return false;
    }

    // Before the first byte goes: should this attempt never end (a crash),
    // the next one sends every file whatever a saved project counts as on
    // the server.
    QString noteError;
    if (record && !CServerWriteNotes::NoteWriting(record->GetFormURL(), &noteError)) {
        m_strError = QStringLiteral("The installation did not start: this computer could not note that the "
                                    "form at %1 is being sent (%2). Nothing was sent to the server.")
                         .arg(record->GetFormURL(), noteError);
        m_pProgressDlg->ReportError(m_strError);
        m_pProgressDlg->hide();
        // A re-install's caller tells its failure, this cause with it, in a
        // box of its own.
        if (!m_bReinstall)
            CUtils::ShowErrorBox(m_strError);
        return false;
    }

    CSwiftInstaller swift(m_pUploader, output, folder, m_pProgressDlg, m_pProgressDlg);
    swift.SetReplacing(m_bReinstall || (data && data->IsReinstall()), !profile->IsUploadMethodFTP());
    m_pCurrentInstaller = &swift;
    bool installed = false;
    bool refused = false;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (m_bRegenerated)
            swift.SetFormPageOnly();
        if (swift.Run(installer, record)) {
            installed = true;
            break;
        }
        if (m_bCancelled)
            break;
        m_pProgressDlg->ReportError(swift.GetErrorDetails());
        // Missing files are no matter of the form's settings.
        if (swift.IsUploadFailed())
            break;
        if (!TryCorrectingError(installer, profile, folder, data, refused))
            break;
    }
    m_pCurrentInstaller = nullptr;
    if (!installed) {
        m_bServerFilesReplaced = swift.HasReplacedServerFiles();
        m_bServerFilesCut = swift.HasCutServerFiles();
    }
    if (!installed && swift.HasTouchedServer()) {
        // Any file it was to send may now be the new one: the next attempt
        // sends them all, whatever the record counted as on the server.
        if (record) {
            record->ForgetInstalledFiles();
            if (data)
                data->NoteServerTouched(record->GetFormURL());
        }
    }
    m_strError = installed ? QString() : swift.GetError();
    bool told = true;
    QString toldText;
    if (!installed && m_bCancelled) {
        toldText = swift.DescribeCancelled();
        TellCancelled(toldText);
    } else if (!installed && !refused && !m_bReinstall) {
        // A re-install's caller tells the failure, this cause with it.
        toldText = swift.GetError();
        CDlgErrorWithDetails error(toldText, swift.GetErrorDetails(), QString(), m_pParent);
        error.DoModal();
    } else if (installed && !swift.DescribeInstalledLeftOvers().isEmpty()) {
        // Installed, with files left beside it for the user to remove, or on
        // a server where a stopped transfer can cut a file.
        toldText = swift.DescribeInstalledLeftOvers();
        BvnMessageBox(toldText, EMessageButtons::OK, EMessageIcon::Warning);
    } else {
        told = installed;
    }
    swift.NoteTestFilesToldIn(toldText);
    // The replaced files the server kept, named in what was just shown, are
    // not named again by the next login; where the program ends before
    // they were shown, or a caller tells them later, the next login does.
    if (told && m_pUploader)
        m_pUploader->OldFilesTold();
    return installed;
}

bool CSwiftInstallWrapper::TryCorrectingError(CSingleScriptInstaller* installer, CServerProfile* /*profile*/,
                                              const QString& /*folder*/, CInstallWizData* data, bool& refused)
{
    if (!installer || !data)
        return false;
    CDlgAskDBLogin dbLogin(data);
    CDlgSMTPSettings smtp(data->GetInstallRecord()->GetServerEmailSettings());
    CDialogBase* dialog = nullptr;
    switch (installer->GetInstallResult()) {
    case eInstallResultDBLogin:
        dbLogin.SetError(installer->GetError());
        dialog = &dbLogin;
        break;
    case eInstallResultMailSettings:
        smtp.SetError(installer->GetError());
        dialog = &smtp;
        break;
    default:
        return false;
    }
    m_pProgressDlg->hide();
    const int answer = dialog->DoModal();
    m_pProgressDlg->show();
    if (answer != QDialog::Accepted) {
        refused = true;
        return false;
    }
    if (!GenerateCode(data)) {
        data->NoteGenerationFailed();
        return false;
    }
    data->NoteCodeGenerated();
    m_bRegenerated = true;
    return true;
}

bool CSwiftInstallWrapper::GenerateCode(CInstallWizData* data)
{
    CInstallRecordEx* record = data->GetInstallRecord();
    CCodegenOutput* output = record->GetCodeGenOutput();
    const bool generated =
        CCodeGenFacade(data->GetFormData()).GenerateCode(record->GetInstallSettings(), output);
    if (output->IsErrorPresent()) {
        CDlgErrors errors(false);
        errors.SetErrors(output->GetErrors(), output->GetWarnings());
        errors.DoModal();
        output->NoteWarningsShown();
    }
    return generated;
}

EReinstallCode CSwiftInstallWrapper::ReInstall(CInstallWizData* data)
{
    CInstallRecordEx* record = data->GetInstallRecord();
    QString profileName;
    QString folder;
    record->GetInstallProfile(profileName, folder);
    CServerProfileArray profiles;
    try {
        profiles.Load();
    } catch (...) {
        // A damaged list is no saved profile.
        return eReinstallNoServer;
    }
    CServerProfile* profile = profiles.FindProfile(profileName);
    if (!profile)
        return eReinstallNoServer;
    record->FilterOutUploadedFiles();
    record->Commit(profile, folder, data->GetFormData());
    m_bReinstall = true;
    if (Install(profile, folder, data))
        return eReinstallCodeInstalled;
    // The user's own cancel, also where no FTP client saw it (folder copy).
    if (m_bCancelled || (m_pFTPClient && m_pFTPClient->IsCanceled()))
        return eReinstallCodeCancelled;
    return eReinstallCodeFailed;
}

bool CSwiftInstallWrapper::ShowSelectFolderDlg(CServerProfile* profile, QString& folder)
{
    SetupProgressDialog(QStringLiteral("Getting Folder List"), QStringLiteral("Getting Folder List..."));
    if (!CreateFileUploader(profile))
        return false;
    CDlgFolderList dialog(profile->GetWebPublishFolder(), m_pUploader, m_pProgressDlg, m_pParent);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    folder = dialog.GetSelectedFolderPath();
    return true;
}

QString CSwiftInstallWrapper::GetErrorLog() const
{
    if (m_bCancelled)
        return QStringLiteral("Upload was canceled");
    return m_pProgressDlg->GetErrorLog();
}

void CSwiftInstallWrapper::OnCancel()
{
    m_bCancelled = true;
    if (m_pCurrentInstaller)
        m_pCurrentInstaller->Cancel();
    if (m_pFTPClient)
        m_pFTPClient->Cancel();
    m_pProgressDlg->hide();
}

void CSwiftInstallWrapper::TellCancelled(const QString& account)
{
    m_strCancelAccount = account;
    CLogger::Log(account);
    BvnMessageBox(account, EMessageButtons::OK, EMessageIcon::Information);
}

void CSwiftInstallWrapper::DisposeFTPClient()
{
    if (!m_pFTPClient)
        return;
    m_pFTPClient->Quarantine();
    CGarbageCollector::DisposeObject(m_pFTPClient);
    m_pFTPClient = nullptr;
}

void CSwiftInstallWrapper::Destroy()
{
    delete m_pUploader;
    m_pUploader = nullptr;
    DisposeFTPClient();
}
