#pragma once

#include <QString>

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
    // What the last failure came from, in words; empty when not known.
    virtual QString GetLastFailure() const { return QString(); }
    // The last failure found no server or cut the connection: nothing more
    // gets there.
    virtual bool IsConnectionLost() const { return false; }
    // Where an upload to remotePath that did not end keeps what it sent;
    // empty when it keeps nothing (the file is replaced only once whole).
    virtual QString GetPartPath(const QString& /*remotePath*/) const { return QString(); }
};
