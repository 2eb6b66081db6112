#pragma once

#include <QString>

#include "AbstractProgressReporter.h"

class CCodegenOutput;
class CDlgFTPProgress;
class CFTPClient;
class CInstallRecordEx;
class CInstallWizData;
class CServerProfile;
class CSingleScriptInstaller;
class CSwiftInstaller;
class IFileUploader;
class QWidget;

// What a re-install came to.
enum EReinstallCode : int {
    eReinstallNoServer = 0, // the install profile's server no longer exists
    eReinstallCodeFailed = 1,
    eReinstallCodeCancelled = 2,
    eReinstallCodeInstalled = 3,
};

// Carries out one automatic installation of a generated form on the web
// server of a server profile, with its own progress window: logs in (or
// copies into a folder), uploads the generated files, has the installed form
// checked and lets the user correct a database or mail problem, then tries
// again. Also lets the user choose a folder of the server. Made for one use
// and destroyed right after; its FTP client goes to the clean-up thread.
class CSwiftInstallWrapper : public CAbstractFTPProgressControl
{
public:
    static constexpr int kMaxAttempts = 8;

    // parent: of the progress window and the final error dialog (may be null).
    explicit CSwiftInstallWrapper(QWidget* parent);
    CSwiftInstallWrapper(const CSwiftInstallWrapper&) = delete;
    CSwiftInstallWrapper& operator=(const CSwiftInstallWrapper&) = delete;
    virtual ~CSwiftInstallWrapper();

    // Installs the working record's generated code into folder.
    bool Install(CServerProfile* profile, const QString& folder, CInstallWizData* data);
    // True when the form was installed and its check passed.
    bool Install(CServerProfile* profile, const QString& folder, CCodegenOutput* output,
                 CInstallWizData* data, CSingleScriptInstaller* installer, CInstallRecordEx* record);
    // Installs the working record again where it went last time.
    EReinstallCode ReInstall(CInstallWizData* data);
    // True when the user chose a folder below the profile's publish folder
    // (then in folder).
    bool ShowSelectFolderDlg(CServerProfile* profile, QString& folder);

    // "Upload was canceled" after a cancel, else the progress window's log.
    QString GetErrorLog() const;
    // Why the last installation failed, with what it left on the server;
    // empty after a success.
    QString GetError() const { return m_strError; }
    // The user cancelled: in the progress window or at the password prompt.
    bool IsCancelled() const { return m_bCancelled; }
    // What a cancelled installation told the user: that it was cancelled
    // and what it left on the server.
    QString GetCancelAccount() const { return m_strCancelAccount; }
    // The installation failed or was cancelled after it replaced files of
    // the form on the server (some may be new, others old), or left some
    // cut: the form there may now be incomplete.
    bool IsServerFormIncomplete() const { return m_bServerFilesReplaced || m_bServerFilesCut; }
    bool AreServerFilesReplaced() const { return m_bServerFilesReplaced; }
    void OnCancel() override;

    CDlgFTPProgress* GetProgressDialog() const { return m_pProgressDlg; }

protected:
    void SetupProgressDialog(const QString& title, const QString& firstLine);
    bool CreateFileUploader(CServerProfile* profile);
    bool LoginToFTP(CServerProfile* profile);
    bool TryCorrectingError(CSingleScriptInstaller* installer, CServerProfile* profile, const QString& folder,
                            CInstallWizData* data, bool& refused);
    bool GenerateCode(CInstallWizData* data);
    void DisposeFTPClient();
    void Destroy();
    // Tells the user, in a message box, the account of a cancel.
    void TellCancelled(const QString& account);

private:
    QWidget* m_pParent;
    CDlgFTPProgress* m_pProgressDlg; // owned
    IFileUploader* m_pUploader = nullptr;
    CFTPClient* m_pFTPClient = nullptr;
    bool m_bRegenerated = false;
    CSwiftInstaller* m_pCurrentInstaller = nullptr;
    bool m_bCancelled = false;
    bool m_bReinstall = false; // the form was installed there before
    bool m_bServerFilesReplaced = false;
    bool m_bServerFilesCut = false;
    QString m_strCancelAccount;
    QString m_strError;
};
