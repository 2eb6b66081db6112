#pragma once

#include "FileUploader.h"

// The uploader that copies into a local or network folder (a mounted share)
// that a web server serves. Every path may be written with "\" or "/"; a path
// that does not start at the root is a relative one. Failures are its 0
// results: nothing is reported; GetLastFailure tells why an upload failed.
class CFileCopyAdapter : public IFileUploader
{
public:
    CFileCopyAdapter();
    ~CFileCopyAdapter() override;

    // The folder's files, hidden ones included, not recursive; always 1.
    int GetListOfFiles(const QString& folder, CStringArrayEx& names) override;
    // Makes the missing folders of the target, then copies, overwriting an
    // existing file.
    int Upload(const QString& localPath, const QString& remotePath) override;
    int IsFileThere(const QString& path) override;
    // Never through a folder link: the file in a folder someone replaced by
    // a link stays.
    bool RemoveLeftOver(const QString& path) override;
    // Removes the new files that copies which never ended (a crash) left in
    // the folders, and the old texts kept aside of files no longer there,
    // one line told for each; a file's kept whole text stays, told, until a
    // copy of that file ends whole.
    QStringList SettleCrashLeftOvers(const QStringList& folders) override;
    // Why the last Upload failed (the file and the system's reason); empty
    // after one that succeeded.
    QString GetLastFailure() const override { return m_strLastFailure; }
    // The last Upload failed for want of room on the folder's disk.
    bool IsServerFull() const override { return m_bFull; }
    // After the last Upload, to remotePath, ended: the copies of older texts
    // of the file that another account's cut copy kept and that stay beside
    // it (a folder where each account removes only its own files).
    QStringList GetOldFilesLeft(const QString& remotePath) const override
    {
        return NormalizePath(remotePath) == m_strLastTarget ? m_oldFilesLeft : QStringList();
    }
    // 0 for a relative path.
    int EnsureFolder(const QString& folder) override;
    int DeleteRemoteFile(const QString& path) override;
    QString MakeRemotePath(const QString& folder, const QString& localPath) override;
    int GetListOfFolders(const QString& folder, CFolderList& folders) override;
    // Gives path the mode written as octal digits ("777"); 0 when the mode
    // is no such text or the path's mode cannot be changed (logged).
    int ChMod(const QString& path, const QString& mode) override;
    // The empty text; 1.
    int GetHomeFolder(QString& folder) override;
    // 1 when the path exists.
    int IsFolderExisting(const QString& folder) override;
    // Makes this one folder (no parents).
    int CreateFolder(const QString& folder) override;
    // Removes the folder, which must be empty.
    int RemoveFolder(const QString& folder, int flags) override;
    // The path unchanged.
    QString GetFullRemotePath(const QString& path) override;

    void ConfineTo(const QString& folder) override { m_strServedFolder = NormalizePath(folder); }

    // Every "\" turned into "/".
    static QString NormalizePath(const QString& path);

private:
    QString m_strLastFailure;
    QString m_strServedFolder;
    QString m_strLastTarget;
    QStringList m_oldFilesLeft;
    bool m_bFull = false;
};
