#pragma once

#include <QString>
#include <QStringList>

class CFolderList;
class CStringArrayEx;

// "The web server" as the publishing code sees it, whether the generated
// files go over FTP or are copied into a folder that a web server serves.
// int results are 1 for success and 0 for failure.
class IFileUploader
{
public:
    virtual ~IFileUploader() = default;

    // Appends the names of the folder's files.
    virtual int GetListOfFiles(const QString& folder, CStringArrayEx& names) = 0;
    virtual int Upload(const QString& localPath, const QString& remotePath) = 0;
    // Makes the folder with every missing parent.
    virtual int EnsureFolder(const QString& folder) = 0;
    virtual int DeleteRemoteFile(const QString& path) = 0;
    // The remote path under which the local file is stored in folder.
    virtual QString MakeRemotePath(const QString& folder, const QString& localPath) = 0;
    // Appends the sub-folders, each flagged when it has sub-folders itself.
    virtual int GetListOfFolders(const QString& folder, CFolderList& folders) = 0;
    virtual int ChMod(const QString& path, const QString& mode) = 0;
    virtual int GetHomeFolder(QString& folder) = 0;
    virtual int IsFolderExisting(const QString& folder) = 0;
    virtual int CreateFolder(const QString& folder) = 0;
    // flags is read by no implementation.
    virtual int RemoveFolder(const QString& folder, int flags) = 0;
    // The path joined to the home folder.
    virtual QString GetFullRemotePath(const QString& path) = 0;
    // Which server and account the paths are of; empty for this computer's
    // own folders.
    virtual QString GetServerKey() const { return QString(); }
    // What the last failure came from, in words; empty when not known.
    virtual QString GetLastFailure() const { return QString(); }
    // The last failure found no server or cut the connection: nothing more
    // gets there.
    virtual bool IsConnectionLost() const { return false; }
    // The last failure was the server's disk or quota being full: no later
    // file gets there either.
    virtual bool IsServerFull() const { return false; }
    // The last failed upload could not be noted on this computer (over FTP,
    // a file going aside): the next would fail alike.
    virtual bool IsNoteRefused() const { return false; }
    // After an upload to remotePath that did not end: where it keeps what it
    // sent (a name of that upload's own); empty when it keeps nothing (the
    // file is replaced only once whole).
    virtual QString GetPartPath(const QString& /*remotePath*/) const { return QString(); }
    // After a successful Upload to remotePath: where the files it replaced
    // are still on the server (their deletion refused); more than one where
    // another upload of the file replaced it meanwhile; empty when none.
    virtual QStringList GetOldFilesLeft(const QString& /*remotePath*/) const { return {}; }
    // The user has been told of every file GetOldFilesLeft named: they are
    // not named again at the next connection. Untold (the program ended
    // first), the next connection names them.
    virtual void OldFilesTold() {}
    // After an Upload to remotePath that a cancel stopped while the server
    // was putting the new file in its place, before it answered: true, the
    // file may be the new one; waiting: where the live file it replaces
    // waits, moved aside, until the next connection to the server puts it
    // right (empty: nowhere).
    virtual bool MayHaveReplaced(const QString& /*remotePath*/, QString& waiting) const
    {
        waiting.clear();
        return false;
    }
    // The last Upload failed only because the server did not let the file,
    // which arrived whole under its part path, replace its file of that
    // name: the server refuses renames.
    virtual bool IsReplaceRefused() const { return false; }
    // Later uploads go up under the file's own name with their size checked
    // on the server (a stopped transfer can then leave the file cut); false
    // where that is not done.
    virtual bool SendInPlace() { return false; }
    // Deletes what an upload that did not end left at path, also after a
    // cancel, without reporting a failure; true when it was deleted.
    virtual bool RemoveLeftOver(const QString& /*path*/) { return false; }
    // Whether a file is at path, also after a cancel: 1 yes, 0 no, -1 not
    // known.
    virtual int IsFileThere(const QString& /*path*/) { return -1; }
    // Later uploads stay in folder (the installation's): none is written
    // through a link that leads out of it or through another account's
    // folder link. Nothing where the uploader cannot tell (a server).
    virtual void ConfineTo(const QString& /*folder*/) {}
    // Puts right what an installation that never ended (a crash) left where
    // files go into these folders, over FTP what the login found on the
    // server and what the uploads since then removed of earlier versions'
    // leftovers; what was done and what is left, one line each.
    virtual QStringList SettleCrashLeftOvers(const QStringList& /*folders*/) { return {}; }
};
