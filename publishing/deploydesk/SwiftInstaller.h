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
    // An attempt replaced a file of the form on the server with a whole new
    // one; or sent one under its own name and did not end it (cut).
    bool HasReplacedServerFiles() const { return !m_arrChanged.isEmpty(); }
    bool HasCutServerFiles() const { return !m_arrCutFiles.isEmpty(); }
    // replacing: an earlier installation is there (a form page found in the
    // install folder before the first file goes counts too); folderCopy: the
    // server is a folder copy. What is told of a cut attempt follows.
    void SetReplacing(bool replacing, bool folderCopy);
    // After a cancel: that the installation was cancelled and what it left
    // on the server, an earlier installation as partly replaced.
    QString DescribeCancelled();
    // The server refused to rename a file that had arrived whole: every
    // file went up under its own name from then on.
    bool IsSendingInPlace() const { return m_bSendingInPlace; }
    // What that means for the user; empty when files went up as usual.
    QString DescribeSendingInPlace() const;
    // After an installation that succeeded: the files it left beside the
    // new ones and, where files went up under their own names, what that
    // means; empty when neither.
    QString DescribeInstalledLeftOvers() const;

    // Those of the files and folders that the test of a server's folder left
    // and that were named to nobody which text names were told to the user.
    void NoteTestFilesToldIn(const QString& text);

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
    // The part files and cut files the attempts left, each with its folder;
    // empty when there are none.
    QString DescribeCutUploads() const;
    // An upload to remotePath did not end: its part file is removed while
    // the server can still be reached, else noted as left; a file sent
    // under its own name is noted as cut.
    void NoteCutUpload(const QString& remotePath);
    void NoteUploaded(const QString& remotePath);
    // After a cancelled upload: notes the file when the server may have put
    // the new one in its place before the cancel.
    void NoteStoppedReplace(const QString& remotePath);
    // " X may be replaced ..." of those files; empty when none.
    QString DescribeMaybeReplaced() const;
    // The server refused to rename the whole part of remotePath: the part is
    // removed, the user told once, and the file sent again under its own
    // name. Whether it arrived then.
    bool SendInPlace(const QString& localPath, const QString& remotePath);
    // "The form installed in folder may now be partly replaced by the new
    // files" (a folder copy: "The copy of the form in ...").
    QString DescribeReplaced(const QString& folder) const;
    // The install folder holds a form page before anything was sent.
    bool IsFormPageThere();
    // Has what an installation that never ended left put right, once, before
    // the first file goes.
    void SettleCrashLeftOvers(const QStringList& folders);
    // " Found left by ...: ..." of what that did, and the test files left
    // that no one was told of; empty when nothing.
    QString DescribeSettled() const;
    // Removes the part files left after a cancel, and keeps of the rest only
    // those the server lists (or that it cannot be asked about).
    void SettleLeftOvers();

    IFileUploader* m_pUploader;
    CCodegenOutput* m_pOutput;
    QString m_strInstallFolder;
    CAbstractProgressReporter* m_pReporter;
    CAbstractInstallProgressReporter* m_pInstallProgress;
    QStringList m_arrEnsuredFolders;
    QStringList m_arrUploadFailures;
    QStringList m_arrUploaded; // remote paths of the files that arrived
    // Those of every attempt, and those of the attempts before the last.
    QStringList m_arrChanged;
    QStringList m_arrUploadedEarlier;
    // A part file that may be left on the server: the file it was sent for,
    // its own path, and whether the server listed it (false: it could not
    // be asked).
    struct SPartFile
    {
        QString file;
        QString part;
        bool listed = false;
        bool replaced = false; // part is the replaced file, left where it waited
    };
    QList<SPartFile> m_arrPartFiles;
    // A file whose upload a cancel stopped while the server put it in
    // place, and where the live file it replaces waits (empty: nowhere).
    struct SMaybeReplaced
    {
        QString file;
        QString waiting;
    };
    QList<SMaybeReplaced> m_arrMaybeReplaced;
    // Files sent under their own names whose sending did not end.
    QStringList m_arrCutFiles;
    // What was put right of an installation that never ended.
    QStringList m_arrSettled;
    // What tests of the server's folder left there that this account may
    // not delete and no one was told of.
    QStringList m_arrTestFilesLeft;
    bool m_bSettled = false;
    bool m_bSendingInPlace = false;
    bool m_bReplacing = false;
    bool m_bFolderCopy = false;
    bool m_bTouched = false;
    int m_nFilesToUpload = 0;
    bool m_bConnectionLost = false;
    bool m_bServerFull = false;
    bool m_bNoteRefused = false; // this computer could not note a file going aside
    QString m_strError;
    QString m_strErrorDetails;
    bool m_bFormPageOnly = false;
    bool m_bCancelled = false;
};
