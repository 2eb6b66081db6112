#pragma once

#include "FileUploader.h"

class CFTPClient;

// The uploader over a logged-in FTP client. The client is borrowed: its
// creator keeps and frees it. Failures are reported by the client to its own
// progress reporter; the adapter passes the results on.
class CFTPUploadAdapter : public IFileUploader
{
public:
    explicit CFTPUploadAdapter(CFTPClient* client);
    ~CFTPUploadAdapter() override;
    CFTPUploadAdapter(const CFTPUploadAdapter&) = delete;
    CFTPUploadAdapter& operator=(const CFTPUploadAdapter&) = delete;

    int GetListOfFiles(const QString& folder, CStringArrayEx& names) override;
    int Upload(const QString& localPath, const QString& remotePath) override;
    int EnsureFolder(const QString& folder) override;
    int DeleteRemoteFile(const QString& path) override;
    // "/", folder without its leading and trailing "/", "/" (only when that
    // is not empty), and the local file's name.
    QString MakeRemotePath(const QString& folder, const QString& localPath) override;
    int GetListOfFolders(const QString& folder, CFolderList& folders) override;
    int ChMod(const QString& path, const QString& mode) override;
    int GetHomeFolder(QString& folder) override;
    int IsFolderExisting(const QString& folder) override;
    // Like EnsureFolder: the folder and every missing parent.
    int CreateFolder(const QString& folder) override;
    // Only an empty folder (or one that cannot be entered) is removed.
    int RemoveFolder(const QString& folder, int flags) override;
    QString GetFullRemotePath(const QString& path) override;
    QString GetServerKey() const override;
    QString GetLastFailure() const override;
    bool IsConnectionLost() const override;
    bool IsServerFull() const override;
    bool IsNoteRefused() const override;
    // What the login did.
    QStringList SettleCrashLeftOvers(const QStringList& folders) override;
    // Empty once files go up under their own names.
    QString GetPartPath(const QString& remotePath) const override;
    QStringList GetOldFilesLeft(const QString& remotePath) const override;
    void OldFilesTold() override;
    bool MayHaveReplaced(const QString& remotePath, QString& waiting) const override;
    bool IsReplaceRefused() const override;
    bool SendInPlace() override;
    bool RemoveLeftOver(const QString& path) override;
    int IsFileThere(const QString& path) override;

private:
    CFTPClient* m_pClient; // borrowed
};
