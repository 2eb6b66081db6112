#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CAbstractProgressReporter;
class CFormData;
class CSingleScriptInstaller;
class CStringArrayEx;
class IFormSubmissionProgressReporter;
class QUrl;
struct SSiteAnswer;

// What an installed form keeps on its server, fetched over the form
// processor's signed requests. Every step is reported to the progress
// reporter; every transfer reports its bytes to the submission progress
// reporter, whose cancel stops it. A file lands only whole: a transfer that
// is cancelled, ends early or is answered with other than success leaves
// no file. A name the server gives becomes a local name only when it is a
// plain file name; others are skipped and reported, so nothing is written
// outside the chosen folder.
class CSubmissionDownloader
{
public:
    // Everything is borrowed and may be null but the form or the installer
    // (the form's key signs the requests).
    CSubmissionDownloader(const QString& formURL, CFormData* form, CAbstractProgressReporter* reporter,
                          CSingleScriptInstaller* installer);
    CSubmissionDownloader(const CSubmissionDownloader&) = delete;
    CSubmissionDownloader& operator=(const CSubmissionDownloader&) = delete;
    virtual ~CSubmissionDownloader();

    void SetSubmissionProgressReporter(IFormSubmissionProgressReporter* reporter)
    {
        m_pSubmissionReporter = reporter;
    }

    // After a failure: what failed, and the address with the status or
    // reason.
    QString GetError() const { return m_strError; }
    QString GetErrorDetails() const { return m_strErrorDetails; }
    // After a download, also a failed one: what the files it wrote whole say
    // of copies of their older texts that stay beside them (another
    // account's cut write kept them, and this account may not remove them).
    QStringList GetStayedNotices() const { return m_stayedNotices; }

protected:
    struct SRemoteFile
    {
        QString name;
        qint64 size = 0;
        qint64 time = 0; // modification time, seconds since 1970
    };
    struct SListing
    {
        QList<SRemoteFile> data;
        QList<SRemoteFile> uploads;
        bool hasLog = false;
        SRemoteFile log;
    };

    void ResetError();
    bool Fail(const QString& error, const QString& details = QString());
    bool FailRequest(const QString& what, const QUrl& url, const SSiteAnswer& answer);
    void ReportProgress(const QString& text);
    void ReportError(const QString& text);
    QString FormKey() const;
    bool PrepareFolder(const QString& folder);
    // The form's list of data files, uploads and log.
    bool GetListing(SListing& listing);
    // Whether the server's name may name a local file; reports it when not.
    bool CheckRemoteName(const QString& name);
    // Downloads with the signed request into localPath, to the disk as it
    // comes; with utf16 the text is stored as UTF-16 after FF FE. The file
    // takes the listed time. An answer shorter than the listed size is
    // refused. The copy takes the local file's place only once it is whole
    // on disk; beforeReplace, when given, is first handed the path of the
    // whole copy, and false from it stops there.
    bool DownloadTo(const QUrl& url, const QString& localPath, const SRemoteFile& file, bool utf16,
                    const std::function<bool(const QString&)>& beforeReplace = {});

    QString m_strFormURL;
    CFormData* m_pForm;
    CAbstractProgressReporter* m_pReporter;
    CSingleScriptInstaller* m_pInstaller;
    IFormSubmissionProgressReporter* m_pSubmissionReporter = nullptr;
    QString m_strError;
    QString m_strErrorDetails;
    QStringList m_stayedNotices;
    bool m_bCancelled = false; // the last failed request was cancelled
};

// The data files (CSV) of submissions, their attachments, and the removal
// of what was downloaded from the server.
class CDataFilesDownloader : public CSubmissionDownloader
{
public:
    // Without SetOptions: UTF-8, local files replaced, nothing removed from
    // the server, attachments exactly when the form has a file upload field.
    CDataFilesDownloader(const QString& formURL, CFormData* form, CAbstractProgressReporter* reporter,
                         CSingleScriptInstaller* installer);
    ~CDataFilesDownloader() override;

    // Files whose local copy has the listed size and time are not fetched
    // again.
    void SetOptimizeDownloads(bool optimize) { m_bOptimize = optimize; }
    void SetOptions(bool unicode, bool replace, bool truncate, bool attachments);

    // Downloads into folder (made when missing); files receives the local
    // paths of the form's data files there, the oldest rows first: those
    // just downloaded, and the earlier ones whose rows the server no longer
    // has. A local data file is replaced only by a copy that holds its rows
    // (the server's file grew, or a backup of it holds them); otherwise it
    // is kept beside, as "<name>-kept-N.csv". True on success. A file that
    // could not be fetched fails the download (GetError tells each such
    // file) and removes nothing from the server, yet the others come and
    // files lists what is in the folders, so the rows here can be shown;
    // so does a failed listing (the server unreachable or refusing). After a
    // cancel files stays empty.
    bool DownloadDataFiles(const QString& folder, CStringArrayEx& files);
    // Other folders whose data files of the form join those listed (rows a
    // download elsewhere took from the server).
    void SetOtherFolders(const QStringList& folders) { m_otherFolders = folders; }
    // Where the attachments go: "attachments" below the download folder.
    QString GetAttachmentsFolder() const { return m_strAttachmentsFolder; }

private:
    // Fetches one listed file of that kind into the folder unless it is
    // kept; removable gets its line for the server's removal when the local
    // copy is the server's. False on a failed transfer.
    bool FetchListed(const QString& kind, const SRemoteFile& file, const QString& folder, bool utf16,
                     QString& localPath, QStringList& removable);
    bool Truncate(const QStringList& removable);
    // Adds to files the form's data files here and in the other folders not
    // yet in it, orders them oldest rows first and leaves out the copies
    // whose rows another of them holds.
    void AddLocalDataFiles(const QString& folder, CStringArrayEx& files);
    QString FormName() const;
    // The form's data files in the folder, by name.
    QStringList LocalDataFiles(const QString& folder) const;
    // Before the whole copy at copy replaces the local data file at
    // localPath: renames that file to a name of its own unless its rows
    // begin the copy or another local data file. False (reported) when it
    // cannot be kept.
    bool KeepEarlierCopy(const QString& localPath, const QString& copy, const QString& folder);
    // Takes out of files each copy made here (in folder) whose rows another
    // of them holds: files the server wrote always stay.
    void DropRepeatedFiles(CStringArrayEx& files, const QString& folder);

    QStringList m_otherFolders;
    bool m_bOptimize = false;
    bool m_bUnicode = false;
    bool m_bReplace = true;
    bool m_bTruncate = false;
    bool m_bAttachments;
    QString m_strAttachmentsFolder;
};

// The form's log file.
class CLogFileDownloader : public CSubmissionDownloader
{
public:
    CLogFileDownloader(const QString& formURL, CFormData* form, CAbstractProgressReporter* reporter,
                       CSingleScriptInstaller* installer);
    ~CLogFileDownloader() override;

    // Downloads the log into folder (made when missing), replacing a local
    // copy; path receives its local path. True on success.
    bool DownloadLogFile(const QString& folder, QString& path);
};
