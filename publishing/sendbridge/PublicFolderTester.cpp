/*
 * Finds out whether a folder is the one a web address serves: a sample page goes up through an
 * uploader, is fetched back by its URL and compared. When that works, a probe folder with a
 * deny-all ".htaccess" and a page shows whether the web server would keep data folders closed.
 * Paths are noted in a file for each server before they are sent and struck out once gone, so that
 * a later run can remove what a crash or a refused deletion left. The steps and errors also gather
 * in one text, the account of the run, and a failed step sets an error code.
 */
#include "PublicFolderTester.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include "AbstractProgressReporter.h"
#include "FTPUploadAdapter.h"
#include "FileCopyAdapter.h"
#include "Logger.h"
#include "QletConfigControl.h"
#include "SafeFileWriter.h"
#include "StringFormat.h"
#include "StringTable.h"
#include "Utils.h"
#include "WebGrabEx.h"

namespace {
const QString kSamplePage = QStringLiteral(
    "<HTML><HEAD>Test file uploaded by brevanto forms</HEAD><BODY><H1>Test file uploaded by brevanto "
    "forms</H1></BODY></HTML>");
const QString kProbePage = QStringLiteral(
    "<HTML><BODY>Data folder check of brevanto forms: this page must not be served</BODY></HTML>");
const QString kProbePageName = QStringLiteral("index.html");
const QString kHtaccessName = QStringLiteral(".htaccess");
const QString kDenyAllFile = QStringLiteral("denyall-htaccess.txt");
const QString kSecurityFilesSetting = QStringLiteral("SecurityFiles");
// A blank line between the steps of the account.
const QString kStepEnd = QStringLiteral("\n\n");

// Returns a value only so that the initializer of a static can call it.
bool RegisterSendBridgeStrings()
{
    // The "%s" are filled by position: TestFolder passes the sample's name, the folder and the URL
    // in this order, which a changed wording must keep.
    BvnRegisterStrings({
        {IDS_SAMPLE_UPLOAD_FAILED, "Failed Uploading Sample file. Please check the folder permissions"},
        {IDS_SAMPLE_TEST_EXPLAINED,
         "The test was to upload a sample file %s to the remote path %s and access using URL %s. This does "
         "not seem to be working. Please ensure that you have selected the right server and the correct "
         "folder."},
    });
    return true;
}

// Registers when the library loads.
[[maybe_unused]] const bool s_sendBridgeStrings = RegisterSendBridgeStrings();

// What folder tests put on one server (and account), kept in the user's
// data folder: a first line naming the server, then one line a path:
// "<told 0|1> <f|d> <path>".
class CTestFileNotes
{
public:
    struct SEntry
    {
        QString path;
        bool folder = false;
        // A told path is still tried again by later clean-ups, but is no longer listed as news for
        // the user.
        bool told = false;
    };

    // server: empty for this computer's own folders.
    explicit CTestFileNotes(const QString& server)
        : m_server(server.isEmpty() ? QStringLiteral("this computer") : server)
    {
        // Without a data folder m_path stays empty: Read then finds nothing and Write returns
        // false, and the test runs without notes. The hash turns any server key, whatever
        // characters it holds, into a file name of 40 hex digits.
        QString folder;
        if (CUtils::GetUserDataPath(QStringLiteral("FolderTestFiles"), folder))
            m_path = folder + u'/' +
                     QString::fromLatin1(
                         QCryptographicHash::hash(m_server.toUtf8(), QCryptographicHash::Sha1).toHex());
    }
    // A missing or unreadable file reads like one without entries.
    QList<SEntry> Read() const
    {
        QFile file(m_path);
        if (m_path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Notes of another server under the same name are none of this one.
        if (lines.isEmpty() || lines.first() != m_server)
            return {};
        QList<SEntry> entries;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // In "1 d /www/x" character 0 is the told flag, character 2 the kind, and the path
            // starts at 4, so it may hold spaces itself. A line too short for a path or without
            // the two blanks is skipped.
            const QString& line = lines[i];
            if (line.size() > 4 && line[1] == u' ' && line[3] == u' ')
                entries.append({line.mid(4), line[2] == u'd', line[0] == u'1'});
        }
        return entries;
    }
    // Replaces the whole list, so callers read, change and write back. They ignore the result,
    // which is why a failed write is logged here.
    bool Write(const QList<SEntry>& entries) const
    {
        if (m_path.isEmpty())
            return false;
        // The last entry struck out takes the file with it; a file that was never there counts as
        // success.
        if (entries.isEmpty())
            return !QFile::exists(m_path) || QFile::remove(m_path);
        QString text = m_server + u'\n';
        for (const SEntry& entry : entries)
            text += QString(QChar(entry.told ? u'1' : u'0')) + u' ' + QChar(entry.folder ? u'd' : u'f') + u' ' +
                    entry.path + u'\n';
        QString error;
        if (!QDir().mkpath(QFileInfo(m_path).absolutePath()) ||
            !CSafeFileWriter::WriteFile(m_path, text.toUtf8(), &error)) {
            CLogger::Log(QStringLiteral("The files of the folder test could not be noted in %1: %2")
                             .arg(m_path, error));
            return false;
        }
        return true;
    }

private:
    QString m_server;
    QString m_path;
};

// A path holding a line break cannot be noted (nor is it sent).
bool IsNoteable(const QString& path)
{
    // Each entry is one line of the notes, so a break inside a path would cut it in two, and Read
    // would return a wrong path.
    return !path.isEmpty() && !path.contains(u'\n') && !path.contains(u'\r');
}

// Whether what the web server answered is the page that was uploaded: an
// answer may carry more after it.
bool IsServedText(QString fetched, const QString& local)
{
    // With a page of 100 characters and an answer of 130, the first 100 are compared. A shorter
    // answer is left as it is and cannot match.
    if (fetched.size() > local.size())
        fetched.truncate(local.size());
    // An empty answer is no match, even for an empty local text.
    return !fetched.isEmpty() && fetched == local;
}
} // namespace

// The adapter only borrows the client, which must stay alive for as long as tests or clean-ups run
// through this object.
CPublicFolderTester::CPublicFolderTester(CFTPClient* client)
    : m_pUploader(std::make_unique<CFTPUploadAdapter>(client))
{
}

// The copy adapter has no server key, so the notes of these tests go under "this computer".
CPublicFolderTester::CPublicFolderTester() : m_pUploader(std::make_unique<CFileCopyAdapter>()) {}

CPublicFolderTester::~CPublicFolderTester()
{
    DeleteTempFiles();
}

void CPublicFolderTester::AppendToSequence(const QString& text)
{
    m_strSequence += text + kStepEnd;
}

void CPublicFolderTester::ReportProgress(const QString& text, CAbstractProgressReporter* reporter)
{
    AppendToSequence(text);
    reporter->ReportProgress(text);
}

void CPublicFolderTester::ReportError(const QString& text, CAbstractProgressReporter* reporter)
{
    m_strLastError = text;
    AppendToSequence(text);
    reporter->ReportError(text);
}

// True only when the sample came back through the web address. The data folder check that follows
// can set a warning or leave files behind but does not change the result.
bool CPublicFolderTester::TestFolder(const QString& folder, const QString& webAddress,
                                     CAbstractProgressReporter* reporter)
{
    m_strSequence.clear();
    m_strWarning.clear();
    m_strNoAnswer.clear();
    m_leftOnServer.clear();
    ReportProgress(QStringLiteral("Getting List of files in folder %1...").arg(folder), reporter);

    bool passed = false;
    bool uploaded = false;
    QString sampleName;
    QString remotePath;
    QString url;
    // One pass: a failure leaves it for the account and the clean-up below.
    do {
        // The listing shows that the folder can be read, and also supplies the names the sample
        // must not take.
        CStringArrayEx names;
        if (!m_pUploader->GetListOfFiles(folder, names)) {
            ReportError(QStringLiteral("Failed getting the list of files in the folder %1").arg(folder),
                        reporter);
            m_eErrorCode = eListFilesFailed;
            break;
        }
        QString tempFile;
        // The upload overwrites a file of the same name, so the name has to be one the folder does
        // not hold yet.
        if (!CreateTempHTMLFile(names, tempFile)) {
            m_eErrorCode = eTempFileFailed;
            break;
        }
        if (!CUtils::WriteUtf8TextFile(tempFile, kSamplePage)) {
            m_eErrorCode = eWriteSampleFailed;
            break;
        }
        sampleName = CUtils::GetFileNameOfPath(tempFile);
        ReportProgress(QStringLiteral("Creating a sample HTML file '%1' ...").arg(sampleName), reporter);
        remotePath = m_pUploader->MakeRemotePath(folder, tempFile);
        // Known before the upload, so that the account of a failed upload
        // names it too.
        url = CreateURL(webAddress, tempFile);
        ReportProgress(QStringLiteral("Uploading the sample file %1 to %2 ...").arg(sampleName, folder),
                       reporter);
        // Noted first: if the program ends during the upload, RemoveEarlierTestFiles still finds
        // the path.
        NotePut(remotePath);
        if (!m_pUploader->Upload(tempFile, remotePath)) {
            // What a failed upload sent is its own to remove.
            NoteGone(remotePath);
            ReportError(BvnLoadString(IDS_SAMPLE_UPLOAD_FAILED), reporter);
            m_eErrorCode = eUploadFailed;
            break;
        }
        // From here on the sample is on the server and must be deleted below, however the rest of
        // the pass ends.
        uploaded = true;

        ReportProgress(
            QStringLiteral("Now trying to access the file '%1' using URL %2...").arg(sampleName, url),
            reporter);
        // The compared text decides, whatever the fetch answered.
        QString fetched;
        CWebGrabEx fetch;
        fetch.GetFile(url, fetched);

        QString local;
        // Reading the file back compares the answer with what was really sent.
        if (!CUtils::ReadFileToString(tempFile, local)) {
            m_eErrorCode = eReadSampleFailed;
            break;
        }
        if (!IsServedText(fetched, local)) {
            // No answer at all has a reason of its own; an answer that is not
            // the sample may be the site's own "not found" page.
            const QString noAnswer = fetch.GetLastError();
            // Empty when the server did answer, only with another text.
            m_strNoAnswer = noAnswer;
            ReportError(noAnswer.isEmpty()
                            ? QStringLiteral("Failed accessing the URL %1. (custom 404 error?)").arg(url)
                            : QStringLiteral("Failed accessing the URL %1: %2").arg(url, noAnswer),
                        reporter);
            m_eErrorCode = eAccessURLFailed;
            break;
        }
        ReportProgress(QStringLiteral("Accessed the URL successfully."), reporter);
        // Set before the protection check, whose outcome is no part of the verdict.
        passed = true;
        CheckDataFolderProtection(folder, webAddress, sampleName, reporter);
    } while (false);

    // The explanation needs a sample name, a folder and a URL. A failed listing has no sample name
    // yet and gets none; a failed upload has all three and does.
    if (!passed && !sampleName.isEmpty() && !folder.isEmpty() && !url.isEmpty())
        AppendToSequence(
            BvnFillStringArgs(BvnLoadString(IDS_SAMPLE_TEST_EXPLAINED), {sampleName, folder, url}));
    // The sample goes whether or not it could be fetched. If its deletion fails, it is listed
    // ahead of what the protection check left.
    if (uploaded && m_pUploader->DeleteRemoteFile(remotePath) != 1)
        m_leftOnServer.prepend(remotePath);
    else if (uploaded)
        NoteGone(remotePath);
    // Named to the user by the caller; they stay noted for the next
    // installation on this server to remove where it may.
    if (!m_leftOnServer.isEmpty())
        NoteTestFilesToldIn(m_pUploader.get(), m_leftOnServer, m_leftOnServer.join(u'\n'));
    return passed;
}

// Runs right after the sample was served from the same folder, so the web address is known to lead
// there. Only the probe page coming back sets the warning; any other answer, or none, leaves it
// empty.
void CPublicFolderTester::CheckDataFolderProtection(const QString& folder, const QString& webAddress,
                                                    const QString& sampleName,
                                                    CAbstractProgressReporter* reporter)
{
    // Goes into the account only: the reporter hears nothing, and no error code is set.
    const auto notMade = [this](const QString& reason) {
        AppendToSequence(
            QStringLiteral("The check of the data folder protection was not made: %1").arg(reason));
    };
    // The deny-all file as the generator copies it into a data folder.
    CQletConfigControl config;
    QString securityFolder;
    config.GetAppSettingValue(kSecurityFilesSetting, securityFolder);
    const QString denyAll = CUtils::CombinePath(securityFolder, kDenyAllFile);
    // Removed with its files when the function returns.
    QTemporaryDir local;
    // MakeRemotePath and CreateURL take the name from the local file, so the local copies already
    // bear the names they need on the server.
    const QString localHtaccess = local.filePath(kHtaccessName);
    const QString localPage = local.filePath(kProbePageName);
    // Evaluated in this order, so that nothing is copied without a configured folder or a usable
    // temporary one.
    if (securityFolder.isEmpty() || !local.isValid() || !QFile::copy(denyAll, localHtaccess) ||
        !CUtils::WriteUtf8TextFile(localPage, kProbePage)) {
        notMade(QStringLiteral("the file %1 could not be read.").arg(denyAll));
        return;
    }

    // A folder of the sample's name, which the folder did not hold.
    const QString probeName = CUtils::GetFileTitleOfPath(sampleName) + QStringLiteral("_datacheck");
    // The bare name is passed as if it were a local file, since only its name part is used.
    const QString probeFolder = m_pUploader->MakeRemotePath(folder, probeName);
    const QString remoteHtaccess = m_pUploader->MakeRemotePath(probeFolder, localHtaccess);
    const QString remotePage = m_pUploader->MakeRemotePath(probeFolder, localPage);
    bool created = false;
    bool htaccessUploaded = false;
    bool pageUploaded = false;
    // Each noted before it goes; what did not arrive is forgotten again.
    const auto put = [this](const QString& path, bool folder, const std::function<bool()>& putIt) {
        NotePut(path, folder);
        const bool done = putIt();
        if (!done)
            NoteGone(path);
        return done;
    };
    // If a folder of this name exists after all, the three flags stay false: nothing in it is
    // overwritten, and the clean-up below leaves it alone.
    if (!m_pUploader->IsFolderExisting(probeFolder)) {
        created = put(probeFolder, true, [&] { return m_pUploader->CreateFolder(probeFolder) == 1; });
        // The page goes up only after ".htaccess" has arrived; served without it, the page would
        // say nothing about whether the server honours the file.
        htaccessUploaded = created && put(remoteHtaccess, false, [&] {
                               return m_pUploader->Upload(localHtaccess, remoteHtaccess) == 1;
                           });
        pageUploaded = htaccessUploaded &&
                       put(remotePage, false, [&] { return m_pUploader->Upload(localPage, remotePage) == 1; });
    }
    if (pageUploaded) {
        // The inner call adds the probe folder and the outer one the page: address "A/" and folder
        // "P" give "A/P", then "A/P/index.html".
        const QString url = CreateURL(CreateURL(webAddress, probeName), localPage);
        QString fetched;
        CWebGrabEx().GetFile(url, fetched);
        if (IsServedText(fetched, kProbePage)) {
            m_strWarning =
                QStringLiteral(
                    "Warning: forms' data folders in this folder would be readable by anyone, since the web "
                    "server does not honour \".htaccess\" (the page %1 was served).")
                    .arg(url);
            ReportProgress(m_strWarning, reporter);
        }
    } else {
        notMade(QStringLiteral("its files could not be uploaded to %1.").arg(probeFolder));
    }

    // Touches only what this run put there. A path that cannot be removed keeps its note and is
    // added to the list TestFolder marks as told.
    const auto remove = [this](bool put, const QString& path, const std::function<bool()>& removeIt) {
        if (!put)
            return;
        if (removeIt())
            NoteGone(path);
        else
            m_leftOnServer.append(path);
    };
    // The reverse of the order they were made in: the folder can only go once both files are out
    // of it.
    remove(pageUploaded, remotePage, [&] { return m_pUploader->DeleteRemoteFile(remotePage) == 1; });
    remove(htaccessUploaded, remoteHtaccess, [&] { return m_pUploader->DeleteRemoteFile(remoteHtaccess) == 1; });
    remove(created, probeFolder, [&] { return m_pUploader->RemoveFolder(probeFolder, 0) == 1; });
}

bool CPublicFolderTester::MakeTempHTMLFilePath(QString& path)
{
    return CUtils::MakeTempHTMLFilePath(path);
}

bool CPublicFolderTester::CreateTempHTMLFile(const CStringArrayEx& names, QString& path)
{
    for (;;) {
        QString candidate;
        if (!MakeTempHTMLFilePath(candidate))
            return false;
        // Listed before the name is checked, so that rejected candidates are deleted from the disk
        // as well.
        m_arrTempFiles.append(candidate);
        const QString name = CUtils::GetFileNameOfPath(candidate);
        // Case is ignored because some servers take "A.html" and "a.html" for the same file.
        const bool taken = std::any_of(names.cbegin(), names.cend(), [&name](const QString& existing) {
            return existing.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken) {
            path = candidate;
            return true;
        }
    }
}

QString CPublicFolderTester::CreateURL(const QString& webAddress, const QString& localFile) const
{
    // Trailing slashes are dropped, so "A" and "A//" both give "A/s.html" for the local file
    // "/tmp/s.html".
    QString address = webAddress;
    while (address.endsWith(u'/'))
        address.chop(1);
    return address + u'/' + CUtils::GetFileNameOfPath(localFile);
}

void CPublicFolderTester::DeleteTempFiles()
{
    for (const QString& path : std::as_const(m_arrTempFiles))
        CUtils::RemoveFile(path);
    // Emptied so that a further call, such as the destructor's, does not try the same paths again.
    m_arrTempFiles.clear();
}

// The notes are read anew on each call, not kept in memory. A path already noted keeps its entry,
// with its told flag.
void CPublicFolderTester::NotePut(const QString& path, bool folder)
{
    if (!IsNoteable(path))
        return;
    const CTestFileNotes notes(m_pUploader->GetServerKey());
    QList<CTestFileNotes::SEntry> entries = notes.Read();
    if (std::none_of(entries.cbegin(), entries.cend(), [&](const auto& entry) { return entry.path == path; }))
        entries.append({path, folder, false});
    notes.Write(entries);
}

void CPublicFolderTester::NoteGone(const QString& path)
{
    const CTestFileNotes notes(m_pUploader->GetServerKey());
    QList<CTestFileNotes::SEntry> entries = notes.Read();
    // Nothing is written when the path was not noted.
    if (entries.removeIf([&](const auto& entry) { return entry.path == path; }) > 0)
        notes.Write(entries);
}

// Tries each path noted for this uploader's server, files before folders. What is gone lands in
// removed; what stays is noted again, and lands in untold unless the user already knows of it.
void CPublicFolderTester::RemoveEarlierTestFiles(IFileUploader* uploader, QStringList& removed,
                                                 QStringList& untold)
{
    removed.clear();
    untold.clear();
    const CTestFileNotes notes(uploader->GetServerKey());
    const QList<CTestFileNotes::SEntry> entries = notes.Read();
    if (entries.isEmpty())
        return;
    QList<CTestFileNotes::SEntry> staying;
    const auto handle = [&](const CTestFileNotes::SEntry& entry) {
        bool gone = false;
        if (!entry.folder) {
            // A file that someone else deleted counts as gone too. The answer -1, not known, keeps
            // the note for another try.
            gone = uploader->RemoveLeftOver(entry.path) || uploader->IsFileThere(entry.path) == 0;
        } else {
            // A folder that still holds a file of the test stays.
            const QString inside = entry.path + u'/';
            // The slash in inside keeps neighbours apart: "/a/t2/x" does not count as lying in
            // "/a/t". This works only because the files were handled first and staying already
            // names those left.
            const bool holds = std::any_of(staying.cbegin(), staying.cend(), [&](const auto& file) {
                return file.path.startsWith(inside);
            });
            // While something of the test is still inside, the uploader is not even asked to
            // remove the folder.
            gone = !holds && (uploader->RemoveFolder(entry.path, 0) == 1 ||
                              uploader->IsFolderExisting(entry.path) == 0);
        }
        if (gone) {
            removed.append(entry.path);
            return;
        }
        staying.append(entry);
        if (!entry.told)
            untold.append(entry.path);
    };
    for (const auto& entry : entries) {
        if (!entry.folder)
            handle(entry);
    }
    // The deepest folders first.
    QList<CTestFileNotes::SEntry> folders;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(folders),
                 [](const auto& entry) { return entry.folder; });
    // A sub-folder's path is longer than its parent's, so sorting by length is enough: "/a/b"
    // comes before "/a". A sub-folder that stays is then in staying and holds its parent back.
    std::sort(folders.begin(), folders.end(),
              [](const auto& a, const auto& b) { return a.path.size() > b.path.size(); });
    for (const auto& folder : std::as_const(folders))
        handle(folder);
    // Written once at the end. If the program stops earlier, the old notes remain, and the next
    // run finds the removed paths missing and strikes them out.
    notes.Write(staying);
}

// Marks a path as told only if it is in untold and also occurs in text, the message shown to the
// user; a path left out of the message stays news for the next time.
void CPublicFolderTester::NoteTestFilesToldIn(IFileUploader* uploader, const QStringList& untold,
                                              const QString& text)
{
    const CTestFileNotes notes(uploader->GetServerKey());
    QList<CTestFileNotes::SEntry> entries = notes.Read();
    bool changed = false;
    for (auto& entry : entries) {
        if (!entry.told && untold.contains(entry.path) && text.contains(entry.path)) {
            entry.told = true;
            changed = true;
        }
    }
    // The entries themselves stay, since telling the user removes nothing from the server.
    if (changed)
        notes.Write(entries);
}
