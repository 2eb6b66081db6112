#pragma once

#include <QString>
#include <QStringList>

class CAbstractInstallProgressReporter;
class CAbstractProgressReporter;
class CCodegenOutput;
class CInstallRecordEx;
class CSingleScriptInstaller;
class IFileUploader;

// The attempts of one automatic installation: each Run uploads the generated
// files below the form page's folder into the install folder and has the
// installed form checked. Everything given is borrowed.
class CSwiftInstaller
{
public:
    CSwiftInstaller(IFileUploader* uploader, CCodegenOutput* output, const QString& installFolder,
                    CAbstractProgressReporter* reporter, CAbstractInstallProgressReporter* installProgress);
    CSwiftInstaller(const CSwiftInstaller&) = delete;
    CSwiftInstaller& operator=(const CSwiftInstaller&) = delete;
    virtual ~CSwiftInstaller();

    // One attempt: true when every file arrived and the installed form
    // passed its check (without an installer or record: when the files
    // arrived).
    bool Run(CSingleScriptInstaller* installer, CInstallRecordEx* record);
    // Further attempts upload the form page alone.
    void SetFormPageOnly(bool formPageOnly = true) { m_bFormPageOnly = formPageOnly; }
    // The attempt stops after the current file.
    void Cancel() { m_bCancelled = true; }
    bool IsCancelled() const { return m_bCancelled; }

    QString GetError() const { return m_strError; }
    QString GetErrorDetails() const { return m_strErrorDetails; }
    // The last attempt failed because a file or folder did not reach the
    // server; no change of the form's settings mends that.
    bool IsUploadFailed() const { return !m_arrUploadFailures.isEmpty(); }
    // An attempt began to send a file: any file the attempts were to send
    // may be replaced on the server.
    bool HasTouchedServer() const { return m_bTouched; }
    // After a cancel: that the installation was cancelled and what it left
    // on the server. replacing: an earlier installation was there, which
    // may now be partly replaced; folderCopy: the server is a folder copy.
    QString DescribeCancelled(bool replacing, bool folderCopy);

    // The mode of writeable entries: the application setting
    // "WriteableFolderMode" when it is an octal mode, else "777".
    static QString GetWriteableMode();

protected:
    void Reset();
    void UploadAll();
    bool UploadFile(const QString& localPath, const QString& remotePath);
    bool EnsureFolderCached(const QString& remoteFilePath);
    bool EnsureFolder(const QString& folder);
    // The remote path of a generated entry below the form page's folder.
    bool MapToRemote(const QString& localPath, QString& remotePath);
    void MakeWriteable(const QString& remotePath);
    bool CheckForm(CSingleScriptInstaller* installer, CInstallRecordEx* record);

private:
    // Notes a failed upload or folder with the uploader's cause; a lost
    // connection stops the attempt.
    void ReportUploadFailure(const QString& text);
    // What a failed attempt left on the server: the files that arrived.
    QString DescribeLeftOnServer();
    // Where the file whose sending did not end keeps what was sent; empty
    // when nothing is kept.
    QString DescribeCutUpload() const;

    IFileUploader* m_pUploader;
    CCodegenOutput* m_pOutput;
    QString m_strInstallFolder;
    CAbstractProgressReporter* m_pReporter;
    CAbstractInstallProgressReporter* m_pInstallProgress;
    QStringList m_arrEnsuredFolders;
    QStringList m_arrUploadFailures;
    QStringList m_arrUploaded; // remote paths of the files that arrived
    QString m_strCutUpload;    // the remote path whose sending did not end
    bool m_bTouched = false;
    int m_nFilesToUpload = 0;
    bool m_bConnectionLost = false;
    QString m_strError;
    QString m_strErrorDetails;
    bool m_bFormPageOnly = false;
    bool m_bCancelled = false;
};
