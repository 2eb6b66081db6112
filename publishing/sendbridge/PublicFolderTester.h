#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "StringArrayEx.h"

class CAbstractProgressReporter;
class CFTPClient;
class IFileUploader;

// Texts of the folder test in the string table.
enum ESendBridgeString : unsigned {
    IDS_SAMPLE_UPLOAD_FAILED = 9710,
    IDS_SAMPLE_TEST_EXPLAINED = 9711,
};

// Proves that a folder on the server (or in the file system) is the one the
// web site is served from: a sample page is uploaded into it and fetched
// back through the site's web address. After a passed test a probe tells
// whether the server honours ".htaccess", which is all that keeps the data
// folders of generated forms from visitors. The tester keeps an account of
// its steps; it serves one test.
class CPublicFolderTester
{
public:
    enum EError {
        eNoError = 0,
        eListFilesFailed = 1,
        eTempFileFailed = 2,
        eWriteSampleFailed = 3,
        eUploadFailed = 4,
        eReadSampleFailed = 7,
        eAccessURLFailed = 9,
    };

    // Over FTP, through client (logged in, borrowed).
    explicit CPublicFolderTester(CFTPClient* client);
    // Copying into the file system.
    CPublicFolderTester();
    // Deletes the local temporary files.
    virtual ~CPublicFolderTester();
    CPublicFolderTester(const CPublicFolderTester&) = delete;
    CPublicFolderTester& operator=(const CPublicFolderTester&) = delete;

    // reporter receives every step and must not be null.
    bool TestFolder(const QString& folder, const QString& webAddress, CAbstractProgressReporter* reporter);
    EError GetErrorCode() const { return m_eErrorCode; }
    // The account of the last test, each step followed by two line feeds.
    QString GetSequence() const { return m_strSequence; }
    // The warning of a passed test whose server does not honour
    // ".htaccess"; empty otherwise.
    QString GetWarning() const { return m_strWarning; }
    // Why nothing answered at the web address when the last test failed
    // so ("Couldn't connect to server: Connection refused"); empty
    // otherwise: the folder could not be tested.
    QString GetNoAnswerReason() const { return m_strNoAnswer; }
    // What the last test put on the server and could not remove again (an
    // account that may not delete): the files, then the folder they are in.
    // The caller names them to the user: they count as told.
    QStringList GetLeftOnServer() const { return m_leftOnServer; }

    // Every file and folder a test puts on a server is noted on this
    // computer before it goes, until it is removed again. This removes what
    // tests left on the uploader's server (and account) where it may now,
    // files before their folder; removed: what went; untold: what stays
    // that no test named to the user (one that never ended), to be named
    // now. What stays is tried again next time.
    static void RemoveEarlierTestFiles(IFileUploader* uploader, QStringList& removed, QStringList& untold);
    // Those of the untold ones that text names were told to the user.
    static void NoteTestFilesToldIn(IFileUploader* uploader, const QStringList& untold, const QString& text);

protected:
    void ReportProgress(const QString& text, CAbstractProgressReporter* reporter);
    void ReportError(const QString& text, CAbstractProgressReporter* reporter);
    // A new temporary ".html" file whose name differs, ignoring case, from
    // every name in names.
    bool CreateTempHTMLFile(const CStringArrayEx& names, QString& path);
    // One new temporary ".html" file path (the file is made).
    virtual bool MakeTempHTMLFilePath(QString& path);
    // webAddress without trailing "/", "/", and the local file's name.
    QString CreateURL(const QString& webAddress, const QString& localFile) const;
    void DeleteTempFiles();

private:
    // Uploads a folder closed by the deny-all ".htaccess" with a page in it,
    // fetches the page and removes the probe again; sampleName names it.
    void CheckDataFolderProtection(const QString& folder, const QString& webAddress,
                                   const QString& sampleName, CAbstractProgressReporter* reporter);
    void AppendToSequence(const QString& text);
    // Notes path (a folder where folder) as put on the server by this test,
    // before it goes.
    void NotePut(const QString& path, bool folder = false);
    // The server holds path no more.
    void NoteGone(const QString& path);

    std::unique_ptr<IFileUploader> m_pUploader;
    CStringArrayEx m_arrTempFiles;
    EError m_eErrorCode = eNoError;
    QString m_strLastError;
    QString m_strSequence;
    QString m_strWarning;
    QString m_strNoAnswer;
    QStringList m_leftOnServer;
};
