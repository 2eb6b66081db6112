#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "DisposableObj.h"
#include "FCEStatusReceiver.h"

class CAbstractProgressReporter;
class CFCEWrapper;
class IGenericFTP;
class CStringArrayEx;
class QEvent;
class QObject;

// Texts of the FTP client in the string table.
enum EFTPClientString : unsigned {
    IDS_FTP_LOGIN_FAILED = 8682,
    IDS_FTP_CWD_FAILED = 8683,
    IDS_FTP_CHECK_FOLDER_FAILED = 8684,
    IDS_FTP_UPLOAD_FAILED = 8686,
    IDS_FTP_DOWNLOAD_FAILED = 8687,
    IDS_FTP_CHANGE_DIR_FAILED = 8690,
    IDS_FTP_DELETE_FILE_FAILED = 8693,
    IDS_FTP_CREATE_FOLDER_FAILED = 8706,
    IDS_FTP_REMOVE_FOLDER_FAILED = 8711,
};

// A server folder found by a listing.
class CFolder
{
public:
    CFolder(const QString& name, int hasSubFolders) : m_strName(name), m_bHasSubFolders(hasSubFolders) {}
    virtual ~CFolder() = default;
    CFolder(const CFolder&) = default;
    CFolder& operator=(const CFolder&) = default;

    QString GetFolderName() const { return m_strName; }
    int HasSubFolders() const { return m_bHasSubFolders; }

private:
    QString m_strName; // one path component
    int m_bHasSubFolders = 0;
};

// Folder records, owned by the list.
class CFolderList
{
public:
    CFolderList() = default;
    ~CFolderList() { Destroy(); }
    CFolderList(const CFolderList&) = delete;
    CFolderList& operator=(const CFolderList&) = delete;

    void AddFolder(const QString& name, int hasSubFolders);
    // Deletes every record.
    void Destroy() { m_folders.clear(); }
    int GetSize() const { return int(m_folders.size()); }
    // Lent, valid while the list holds it.
    CFolder* GetAt(int index) const { return m_folders[size_t(index)].get(); }

private:
    std::vector<std::unique_ptr<CFolder>> m_folders;
};

// The program's FTP client: one connection, run through the FTP engine's
// wrapper, reporting progress and errors to a progress reporter and keeping
// the windows alive while it waits. Results are 1 for success and 0 for
// failure; server paths use "/". A client whose engine did not start
// answers 0 from every server operation.
class CFTPClient : public IFCEStatusReceiver, public IDisposableObj
{
public:
    // reporter is borrowed (may be null).
    explicit CFTPClient(CAbstractProgressReporter* reporter);
    ~CFTPClient() override;
    CFTPClient(const CFTPClient&) = delete;
    CFTPClient& operator=(const CFTPClient&) = delete;

    // The transport security of the next Login: the server profile's choice
    // (0 plain, 1 TLS when offered, 2 TLS required). A login that went
    // unencrypted is told to the reporter as a warning.
    static constexpr int kSecurityPlain = 0;
    void SetFTPSecurity(int security);
    int Login(const QString& server, const QString& user, const QString& password, int passive, int port);
    // The last successful login went without TLS although TLS was wanted
    // where offered: the server offered none.
    bool IsLoginUnencryptedFallback() const { return m_bUnencryptedFallback; }
    int Disconnect();
    // Cancels the running operation and this client for good (only
    // RemoveLeftOver and IsFileThere reach the server afterwards); returns 1.
    int Cancel();
    int IsCanceled() const { return m_bCancelled; }
    // Nothing is reported any more: the reporter's window is about to go.
    void Quarantine() { m_pReporter = nullptr; }
    QString GetHomeFolder() const { return m_strHomeFolder; }
    // The server and account of the last Login ("host:port user"); empty
    // before any.
    QString GetServerKey() const { return m_strServerKey; }
    // What the last Login found left on the server by uploads stopped while
    // a live file waited aside (a crash), and did with it, followed by what
    // the uploads since then removed beside their files of what earlier
    // versions of this program left; one line each, also reported as
    // progress.
    QStringList GetSettled() const { return m_arrSettled; }
    // What the last reported failure came from, in the engine's words
    // ("The server refused the connection: ..."); empty before any.
    QString GetLastFailure() const { return m_strLastFailure; }
    // The last reported failure was the server refusing the user name or
    // password.
    bool IsLoginRefused() const;
    // The last reported failure found no server or cut the connection:
    // nothing more gets there.
    bool IsConnectionLost() const;
    // The last reported failure was the server's disk or quota being full.
    bool IsServerFull() const;
    // The last reported failure was this computer not noting a file going
    // aside on the server (its notes folder full or not writable): no later
    // upload that replaces a file gets further.
    bool IsNoteRefused() const;

    int GetCWD(QString& folder);
    int IsFolderExisting(const QString& folder);
    // Makes the folder and its missing parents, level by level; *existed
    // (when given) tells whether the folder was there before.
    int EnsureFolder(const QString& folder, int* existed);
    // The remote file keeps the local file's name, in the remote path's
    // folder. It replaces the server's file of that name only once it
    // arrived whole: an upload that fails or is cancelled leaves that file
    // as it was (unless MayHaveReplaced), and what was sent under PartPathOf.
    int Upload(const QString& localPath, const QString& remotePath);
    // After an Upload to remotePath: the temporary path it sent the file
    // under (of that upload's own); empty when it sent none.
    QString PartPathOf(const QString& remotePath) const;
    // After an Upload to remotePath: where the files it replaced are still
    // on the server, the server having refused their deletion (more than
    // one where other uploads of the file ran at the same time); empty when
    // none is.
    QStringList OldFilesLeftBy(const QString& remotePath) const;
    // The user has been told of those files: no later login names them.
    void OldFilesTold() const;
    // After an Upload to remotePath that a cancel stopped while the server
    // was putting the new file in its place: true (the file may be the new
    // one), with where the live file waits moved aside (empty: nowhere).
    bool MayHaveReplaced(const QString& remotePath, QString& waiting) const;
    // The last Upload failed only because the server did not let the file,
    // which arrived whole under its part path, replace the file of its name:
    // the server refuses renames.
    bool IsReplaceRefused() const;
    // Later uploads go up under the file's own name, their size checked on
    // the server: a stopped transfer can then leave the file cut.
    void SendInPlace();
    bool IsSendingInPlace() const { return m_bSendInPlace; }
    // Deletes what an upload that did not end left at path, also after a
    // cancel; nothing is reported (only logged). 1 when it was deleted.
    int RemoveLeftOver(const QString& path);
    // Whether the server holds a file at path, also after a cancel: 1 yes,
    // 0 no, -1 not known. The file itself is asked for (MLST, else SIZE);
    // only a server that knows neither is asked for a listing, which may
    // leave out names that start with a dot.
    int IsFileThere(const QString& path);
    int Download(const QString& remotePath, const QString& localPath);
    int DeleteRemoteFile(const QString& path);
    int RemoveDirectoryW(const QString& folder);
    // A failure is only logged.
    int ChMod(const QString& path, const QString& mode);
    // 1 when the folder has no entries or cannot be entered.
    int IsFolderEmpty(const QString& folder);
    // The names are appended; the filter is not used.
    int GetListOfFiles(const QString& folder, CStringArrayEx& names, const QString& filter);
    int GetListOfFolders(const QString& folder, CStringArrayEx& names);
    // The sub-folders, each flagged when it has sub-folders of its own.
    int GetListOfFolders(const QString& folder, CFolderList& folders);

protected:
    int CreateFolders(const CStringArrayEx& missing, const QString& base);
    // The missing folders of folder, from the deepest up, and the deepest
    // existing one. Always 1.
    int GetNonExistentFolderList(const QString& folder, CStringArrayEx& missing, QString& base);
    // 0 for an event to drop while an operation runs: the application's
    // quit and the close of a top-level window; else 1. The program's end
    // (BvnIsProgramEnding) cancels the operation instead.
    int HandleSpecialMessages(QObject* receiver, QEvent* event);
    void ReportError(const QString& text);
    void ReportError(unsigned id);
    // A server that could not be reached: text and the engine's reason.
    void ReportConnectFailure(const QString& text);
    void ReportError(unsigned id, const QString& argument);
    void ReportErrorEx(const QString& text);
    void ReportProgressEx(const QString& text);
    void OnStatusUpdate(EFTPOperation operation, EStatus status) override;
    bool DestroyObject() override;

private:
    class CWaitEventFilter;

    // Runs operation on the wrapper; its failure is reported as the string
    // failureId filled with argument. 0 without a wrapper.
    int RunReported(const std::function<bool(IGenericFTP&)>& operation, unsigned failureId,
                    const QString& argument);
    // Runs a clean-up operation, also after a cancel, and cancels again.
    int RunCleanUp(const std::function<int(CFCEWrapper&)>& operation);
    // Changes into folder (8690 on failure), then lists it.
    int ListFolder(const QString& folder, CStringArrayEx& names, const QString& filter, int kind);

    CFCEWrapper* m_pWrapper = nullptr; // owned
    CAbstractProgressReporter* m_pReporter = nullptr;
    int m_bCancelled = 0;
    bool m_bSendInPlace = false;
    QString m_strHomeFolder;
    QString m_strServerKey;
    QStringList m_arrSettled;
    int m_nSecurity = 1;
    bool m_bUnencryptedFallback = false;
    int m_nLastFailureCode = 0;
    QString m_strLastFailure;
};
