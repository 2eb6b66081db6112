#include "Downloaders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

#include "AbstractProgressReporter.h"
#include "FormData.h"
#include "Logger.h"
#include "SafeFileWriter.h"
#include "ServerSideData.h"
#include "SingleScriptInstaller.h"
#include "SiteRequest.h"
#include "StringArrayEx.h"

namespace {
const QString kData = QStringLiteral("data");
const QString kUpload = QStringLiteral("upload");

quint32 Clamped(qint64 value)
{
    return quint32(qBound<qint64>(0, value, qint64(std::numeric_limits<quint32>::max())));
}

// A name as a message can show it: control characters as their codes.
QString Printable(const QString& name)
{
    QString text;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QList<QPair<QString, QString>> GetParameters(const QString& kind, const QString& name)
{
    return {{QStringLiteral("bvn_kind"), kind}, {QStringLiteral("bvn_name"), name}};
}

QString RemovalLine(const QString& kind, const QString& name, qint64 size, qint64 time)
{
    return kind + u'\t' + name + u'\t' + QString::number(size) + u'\t' + QString::number(time);
}

// The file's name as the form processor names its data files: the form's
// name with every character but letters, digits, "_" and "-" made "_".
QString DataFileStem(const QString& formName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    QString stem = formName;
    stem.replace(unsafe, QStringLiteral("_"));
    return stem.isEmpty() ? QStringLiteral("formdata") : stem;
}

// A data file's lines as text, one at a time, whichever encoding it was
// downloaded in (UTF-8, or UTF-16 with its mark), without line ends and
// without the empty end after the last line: a file of any size is read
// with the memory of one line.
class CDataFileLines
{
public:
    explicit CDataFileLines(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return;
        m_stream.setDevice(&m_file);
        m_stream.setEncoding(QStringConverter::Utf8);
        m_stream.setAutoDetectUnicode(true);
    }
    bool IsOpen() const { return m_file.isOpen(); }
    QString ErrorString() const { return m_file.errorString(); }
    // The next line; false at the end.
    bool Next(QString& line)
    {
        if (!m_file.isOpen() || m_stream.atEnd())
            return false;
        line = m_stream.readLine();
        if (line.endsWith(u'\r'))
            line.chop(1);
        return true;
    }

private:
    QFile m_file;
    QTextStream m_stream;
};

// Whether the file at path begins with every line of the file at start.
bool FileBeginsWith(const QString& path, const QString& start)
{
    CDataFileLines whole(path);
    CDataFileLines first(start);
    QString line;
    QString expected;
    while (first.Next(expected)) {
        if (!whole.Next(line) || line != expected)
            return false;
    }
    return true;
}

// Whether the rows below the heading of the file part are rows of the file
// whole, one after the other (a copy of rows that another file holds too,
// however the files were cut). The rows of part are held as 64-bit hashes,
// those of whole are read one at a time.
bool RowsAreWithin(const QString& part, const QString& whole)
{
    std::vector<size_t> rows;
    {
        CDataFileLines lines(part);
        QString line;
        if (!lines.Next(line))
            return false;
        while (lines.Next(line))
            rows.push_back(qHash(line, size_t(0x9E3779B97F4A7C15ULL)));
    }
    if (rows.empty())
        return false;
    // Knuth-Morris-Pratt over the rows: whole is read once.
    std::vector<size_t> fallback(rows.size(), 0);
    for (size_t i = 1, k = 0; i < rows.size(); ++i) {
        while (k > 0 && rows[i] != rows[k])
            k = fallback[k - 1];
        if (rows[i] == rows[k])
            ++k;
        fallback[i] = k;
    }
    CDataFileLines lines(whole);
    QString line;
    if (!lines.Next(line))
        return false;
    size_t matched = 0;
    while (lines.Next(line)) {
        const size_t row = qHash(line, size_t(0x9E3779B97F4A7C15ULL));
        while (matched > 0 && rows[matched] != row)
            matched = fallback[matched - 1];
        if (rows[matched] == row && ++matched == rows.size())
            return true;
    }
    return false;
}

// Passes the UTF-8 text it is given on to target as UTF-16 (little-endian,
// after FF FE; a mark at the text's start dropped), piece by piece.
class CUtf16Sink : public QIODevice
{
public:
    explicit CUtf16Sink(QIODevice& target) : m_target(target)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_failed = m_target.write("\xFF\xFE", 2) != 2;
    }
    // The UTF-8 bytes taken.
    qint64 Received() const { return m_received; }
    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        QString text = m_decoder.decode(QByteArrayView(data, size));
        if (!m_started && !text.isEmpty()) {
            m_started = true;
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        }
        const QByteArray bytes = m_encoder.encode(text);
        if (m_failed || m_target.write(bytes) != bytes.size()) {
            m_failed = true;
            setErrorString(m_target.errorString());
            return -1;
        }
        m_received += size;
        return size;
    }

private:
    QIODevice& m_target;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QStringEncoder m_encoder{QStringEncoder::Utf16LE};
    qint64 m_received = 0;
    bool m_started = false;
    bool m_failed = false;
};
} // namespace

// ---------------------------------------------------------------------------
// CSubmissionDownloader

CSubmissionDownloader::CSubmissionDownloader(const QString& formURL, CFormData* form,
                                             CAbstractProgressReporter* reporter,
                                             CSingleScriptInstaller* installer)
    : m_strFormURL(formURL.trimmed()), m_pForm(form), m_pReporter(reporter), m_pInstaller(installer)
{
}

CSubmissionDownloader::~CSubmissionDownloader() = default;

void CSubmissionDownloader::ResetError()
{
    m_bCancelled = false;
    m_strError.clear();
    m_strErrorDetails.clear();
    m_stayedNotices.clear();
}

bool CSubmissionDownloader::Fail(const QString& error, const QString& details)
{
    m_strError = error;
    m_strErrorDetails = details;
    ReportError(error);
    CLogger::Log(error);
    return false;
}

bool CSubmissionDownloader::FailRequest(const QString& what, const QUrl& url, const SSiteAnswer& answer)
{
    QString why;
    m_bCancelled = answer.cancelled;
    if (answer.cancelled)
        why = QStringLiteral("the download was cancelled.");
    else if (!answer.received)
        why = QStringLiteral("the server could not be reached, or the transfer broke off.");
    else if (const QString refused = SiteCommand::Refusal(answer); !refused.isEmpty())
        why = QStringLiteral("the form refused the request: ") + refused;
    else if (answer.status == 403)
        why = QStringLiteral("the form refused the request: it does not know this form's key (was the form "
                             "changed since it was installed?).");
    else
        why = QStringLiteral("the server answered with status %1.").arg(answer.status);
    return Fail(what + QStringLiteral(": ") + why, SiteCommand::DescribeFailure(url, answer));
}

void CSubmissionDownloader::ReportProgress(const QString& text)
{
    if (m_pReporter)
        m_pReporter->ReportProgress(text);
}

void CSubmissionDownloader::ReportError(const QString& text)
{
    if (m_pReporter)
        m_pReporter->ReportError(text);
}

QString CSubmissionDownloader::FormKey() const
{
    CFormData* form = m_pForm ? m_pForm : (m_pInstaller ? m_pInstaller->GetFormData() : nullptr);
    return form ? form->GetServerSideData()->GetEncrPwd() : QString();
}

bool CSubmissionDownloader::PrepareFolder(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return Fail(QStringLiteral("No folder to download into was given."));
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("Could not create the folder %1.").arg(folder));
    return true;
}

bool CSubmissionDownloader::GetListing(SListing& listing)
{
    const QString key = FormKey();
    if (key.isEmpty())
        return Fail(QStringLiteral("The form has no key to sign its requests with."));
    ReportProgress(QStringLiteral("Getting the list of the form's files ..."));
    const QUrl url = SiteCommand::MakeSignedUrl(m_strFormURL, key, QStringLiteral("list"));
    CSiteRequest request;
    const SSiteAnswer answer = request.Get(url);
    if (!answer.IsSuccess())
        return FailRequest(QStringLiteral("Could not get the list of the form's files"), url, answer);

    const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
    if (!reply.value(QStringLiteral("data")).isArray())
        return Fail(QStringLiteral("The answer at %1 is not the form's list of files.")
                        .arg(SiteCommand::ForMessages(url)),
                    QStringLiteral("Address: ") + SiteCommand::ForMessages(url));
    auto read = [](const QJsonObject& entry) {
        SRemoteFile file;
        file.name = entry.value(QStringLiteral("name")).toString();
        file.size = qint64(entry.value(QStringLiteral("size")).toDouble());
        file.time = qint64(entry.value(QStringLiteral("time")).toDouble());
        return file;
    };
    for (const QJsonValue entry : reply.value(QStringLiteral("data")).toArray())
        listing.data.append(read(entry.toObject()));
    for (const QJsonValue entry : reply.value(QStringLiteral("uploads")).toArray())
        listing.uploads.append(read(entry.toObject()));
    const QJsonValue log = reply.value(QStringLiteral("log"));
    listing.hasLog = log.isObject();
    if (listing.hasLog)
        listing.log = read(log.toObject());
    return true;
}

bool CSubmissionDownloader::CheckRemoteName(const QString& name)
{
    if (SiteCommand::IsSafeRemoteName(name))
        return true;
    const QString text =
        QStringLiteral("Skipped the file \"%1\" of the server: its name is not a plain file name.")
            .arg(Printable(name));
    ReportError(text);
    CLogger::Log(text);
    return false;
}

bool CSubmissionDownloader::DownloadTo(const QUrl& url, const QString& localPath, const SRemoteFile& file,
                                       bool utf16, const std::function<bool(const QString&)>& beforeReplace)
{
    const QString name = QFileInfo(localPath).fileName();
    CSiteRequest request;
    request.SetProgress([&](qint64 done, qint64 total) {
        if (total <= 0)
            total = file.size;
        if (m_pReporter)
            m_pReporter->ReportTransferProgress(Clamped(done), Clamped(total));
        if (!m_pSubmissionReporter)
            return true;
        int cancel = 0;
        m_pSubmissionReporter->OnProgress(Clamped(total), Clamped(done), cancel);
        return cancel == 0;
    });
    const QString what = QStringLiteral("Could not download %1").arg(name);
    auto failWrite = [&](const QString& reason) {
        return Fail(QStringLiteral("Could not write the file %1: %2").arg(localPath, reason));
    };

    // The file appears only when committed: a failed transfer leaves none,
    // and an earlier copy stays as it was. It goes to the disk as it comes,
    // converted on the way where it is kept as UTF-16.
    CSafeFileWriter out(localPath);
    if (!out.Open())
        return failWrite(out.ErrorString());
    std::optional<CUtf16Sink> converter;
    if (utf16)
        converter.emplace(out.Device());
    QIODevice* sink = converter ? static_cast<QIODevice*>(&*converter) : &out.Device();
    const SSiteAnswer answer = request.Get(url, sink);
    if (!answer.IsSuccess()) {
        const bool writeFailed =
            converter ? converter->Failed() : out.Device().error() != QFileDevice::NoError;
        const QString reason = out.Device().errorString();
        out.Cancel();
        return writeFailed && !answer.cancelled ? failWrite(reason) : FailRequest(what, url, answer);
    }
    // Files on the server only grow until they are removed: less than was
    // listed is a file cut or begun again while it was sent, never taken for
    // the file (nor removed from the server).
    const qint64 received = converter ? converter->Received() : out.Device().pos();
    if (received < file.size) {
        out.Cancel();
        return Fail(
            QStringLiteral("Could not download %1: the server sent %2 of its %3 bytes (the file changed "
                           "on the server while it was sent). Nothing was changed; please download again.")
                .arg(name)
                .arg(received)
                .arg(file.size),
            QStringLiteral("Address: ") + SiteCommand::ForMessages(url));
    }
    bool stopped = false;
    const bool committed = out.Commit([&] {
        // The listed time, so an optimised download knows the copy again.
        if (file.time > 0)
            out.Device().setFileTime(QDateTime::fromSecsSinceEpoch(file.time),
                                     QFileDevice::FileModificationTime);
        // The whole copy, read through its descriptor: the writer names
        // its file beside the target itself.
        stopped =
            beforeReplace && !beforeReplace(QStringLiteral("/proc/self/fd/%1").arg(out.Device().handle()));
        return !stopped;
    });
    if (!committed)
        return stopped ? false : failWrite(out.ErrorString());
    if (!out.Notice().isEmpty())
        m_stayedNotices.append(out.Notice());
    ReportProgress(QStringLiteral("Downloaded %1").arg(name));
    return true;
}

// ---------------------------------------------------------------------------
// CDataFilesDownloader

CDataFilesDownloader::CDataFilesDownloader(const QString& formURL, CFormData* form,
                                           CAbstractProgressReporter* reporter,
                                           CSingleScriptInstaller* installer)
    : CSubmissionDownloader(formURL, form, reporter, installer)
{
    CFormData* owner = form ? form : (installer ? installer->GetFormData() : nullptr);
    m_bAttachments = owner && owner->IsFileUploadPresent() != 0;
}

CDataFilesDownloader::~CDataFilesDownloader() = default;

void CDataFilesDownloader::SetOptions(bool unicode, bool replace, bool truncate, bool attachments)
{
    m_bUnicode = unicode;
    m_bReplace = replace;
    m_bTruncate = truncate;
    m_bAttachments = attachments;
}

bool CDataFilesDownloader::DownloadDataFiles(const QString& folder, CStringArrayEx& files)
{
    ResetError();
    files.clear();
    if (!PrepareFolder(folder))
        return false;
    m_strAttachmentsFolder = QDir(folder).filePath(QStringLiteral("attachments"));
    SListing listing;
    if (!GetListing(listing)) {
        // The server cannot be reached or refuses: the rows already here
        // still show, with what could not be reached told.
        if (!m_bCancelled)
            AddLocalDataFiles(folder, files);
        return false;
    }

    QStringList removable;
    // A file that could not be fetched keeps its earlier copy; the others
    // still come, and what is here is listed, with the failures told.
    QStringList failures;
    for (const SRemoteFile& file : listing.data) {
        if (!CheckRemoteName(file.name))
            continue;
        QString local;
        if (!FetchListed(kData, file, folder, m_bUnicode, local, removable)) {
            if (m_bCancelled)
                return false;
            failures.append(m_strError);
        }
        if (QFileInfo::exists(local))
            files.append(local);
    }
    AddLocalDataFiles(folder, files);
    if (m_bAttachments) {
        bool folderMade = false;
        for (const SRemoteFile& file : listing.uploads) {
            if (!CheckRemoteName(file.name))
                continue;
            if (!folderMade && !PrepareFolder(m_strAttachmentsFolder)) {
                failures.append(m_strError);
                break;
            }
            folderMade = true;
            QString local;
            if (!FetchListed(kUpload, file, m_strAttachmentsFolder, false, local, removable)) {
                if (m_bCancelled) {
                    files.clear();
                    return false;
                }
                failures.append(m_strError);
            }
        }
    }
    if (!failures.isEmpty()) {
        // Nothing is removed from the server after a failure.
        m_strError = failures.join(u'\n');
        return false;
    }
    if (m_bTruncate && !removable.isEmpty() && !Truncate(removable))
        return false;
    return true;
}

void CDataFilesDownloader::AddLocalDataFiles(const QString& folder, CStringArrayEx& files)
{
    // With the rows of the files the server no longer has, and of those kept
    // beside a new copy, here and in the other folders, oldest rows first.
    QStringList folders{folder};
    for (const QString& other : m_otherFolders) {
        if (QFileInfo(other).isDir() && !folders.contains(QFileInfo(other).canonicalFilePath()) &&
            QFileInfo(other).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
            folders.append(QFileInfo(other).canonicalFilePath());
    }
    for (const QString& each : folders) {
        for (const QString& local : LocalDataFiles(each)) {
            if (!files.contains(local))
                files.append(local);
        }
    }
    // A copy takes the time of its last row; in one second, a kept copy
    // ("-kept-") and a backup (its date) come before the file by name.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const QDateTime first = QFileInfo(a).lastModified();
        const QDateTime second = QFileInfo(b).lastModified();
        return first != second ? first < second : a < b;
    });
    DropRepeatedFiles(files, folder);
}

bool CDataFilesDownloader::FetchListed(const QString& kind, const SRemoteFile& file, const QString& folder,
                                       bool utf16, QString& localPath, QStringList& removable)
{
    localPath = QDir(folder).filePath(file.name);
    const QFileInfo local(localPath);
    const QString line = RemovalLine(kind, file.name, file.size, file.time);
    if (local.exists()) {
        if (m_bOptimize && local.size() == file.size &&
            local.lastModified().toSecsSinceEpoch() == file.time) {
            ReportProgress(QStringLiteral("%1 is up to date").arg(file.name));
            removable.append(line);
            return true;
        }
        if (!m_bReplace) {
            ReportProgress(QStringLiteral("Kept the local file %1").arg(localPath));
            return true;
        }
    }
    ReportProgress(QStringLiteral("Downloading %1 ...").arg(file.name));
    const QUrl url =
        SiteCommand::MakeSignedUrl(m_strFormURL, FormKey(), QStringLiteral("get"),
                                   (kind + u'\n' + file.name).toUtf8(), GetParameters(kind, file.name));
    std::function<bool(const QString&)> keepEarlier;
    if (kind == kData) {
        keepEarlier = [&](const QString& copy) { return KeepEarlierCopy(localPath, copy, folder); };
    }
    if (!DownloadTo(url, localPath, file, utf16, keepEarlier))
        return false;
    removable.append(line);
    return true;
}

QString CDataFilesDownloader::FormName() const
{
    CFormData* form = m_pForm ? m_pForm : (m_pInstaller ? m_pInstaller->GetFormData() : nullptr);
    return form ? form->GetFormName() : QString();
}

QStringList CDataFilesDownloader::LocalDataFiles(const QString& folder) const
{
    // The data file, its backups ("-YYYY-MM-DD-HHMMSS[-N]") and the copies
    // kept beside them ("-kept-N").
    const QRegularExpression pattern(
        QStringLiteral("^%1(-\\d{4}-\\d{2}-\\d{2}-\\d{6}(-\\d+)?)?(-kept-\\d+)*\\.csv$")
            .arg(QRegularExpression::escape(DataFileStem(FormName()))));
    QStringList found;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (pattern.match(name).hasMatch())
            found.append(dir.filePath(name));
    }
    return found;
}

bool CDataFilesDownloader::KeepEarlierCopy(const QString& localPath, const QString& copy,
                                           const QString& folder)
{
    if (!QFileInfo::exists(localPath))
        return true;
    // Rows are compared as text: a copy in the other encoding holds the
    // same rows.
    if (CDataFileLines earlier(localPath); !earlier.IsOpen())
        return Fail(QStringLiteral("Could not read the file %1: %2").arg(localPath, earlier.ErrorString()));
    // The server's file grew: the new copy holds every row of the old one.
    if (FileBeginsWith(copy, localPath))
        return true;
    // The server began the file again after a backup, which holds the rows.
    for (const QString& other : LocalDataFiles(folder)) {
        if (other != localPath && FileBeginsWith(other, localPath))
            return true;
    }
    // The rows exist nowhere else (the server's copy was removed after the
    // last download): the earlier copy stays, under a name of its own.
    const QFileInfo info(localPath);
    QString kept;
    for (int n = 1;; ++n) {
        kept = info.dir().filePath(
            QStringLiteral("%1-kept-%2.%3").arg(info.completeBaseName(), QString::number(n), info.suffix()));
        if (!QFileInfo::exists(kept))
            break;
    }
    if (!QFile::rename(localPath, kept))
        return Fail(QStringLiteral("Could not keep the earlier %1 as %2; nothing was downloaded.")
                        .arg(info.fileName(), QFileInfo(kept).fileName()));
    ReportProgress(QStringLiteral("Kept the earlier %1 as %2: its rows are no longer on the server.")
                       .arg(info.fileName(), QFileInfo(kept).fileName()));
    return true;
}

void CDataFilesDownloader::DropRepeatedFiles(CStringArrayEx& files, const QString& folder)
{
    // Only copies this program made are ever left out, told by where they
    // came from: a copy kept beside a new download ("-kept-"), whose rows a
    // backup that came later holds, and this folder's copy of a server file
    // that a later download took into another folder (the rows a truncating
    // download removed from the server). Files the server wrote are all
    // shown: identical rows there are identical submissions (a form that
    // keeps only its fields). A copy not shown stays on disk.
    static const QRegularExpression keptCopy(QStringLiteral("-kept-\\d+\\.csv$"));
    const QString own = QFileInfo(folder).canonicalFilePath();
    const auto earlierCopy = [&own](const QFileInfo& copy, const QFileInfo& other) {
        // A copy takes the server file's time: an earlier download of the
        // same file is never newer nor larger.
        return copy.canonicalPath() == own && other.canonicalPath() != own &&
               copy.fileName() == other.fileName() && copy.lastModified() <= other.lastModified() &&
               copy.size() <= other.size();
    };
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        const QFileInfo copy(files[i]);
        const bool kept = keptCopy.match(copy.fileName()).hasMatch();
        for (qsizetype j = 0; j < files.size(); ++j) {
            if (j == i)
                continue;
            const QFileInfo other(files[j]);
            if (!kept && !earlierCopy(copy, other))
                continue;
            if (RowsAreWithin(files[i], files[j])) {
                ReportProgress(QStringLiteral("%1 holds rows of %2 only: it is not shown.")
                                   .arg(copy.fileName(), other.fileName()));
                files.removeAt(i);
                break;
            }
        }
    }
}

bool CDataFilesDownloader::Truncate(const QStringList& removable)
{
    ReportProgress(QStringLiteral("Removing the downloaded files from the server ..."));
    const QString lines = removable.join(u'\n');
    const QUrl url =
        SiteCommand::MakeSignedUrl(m_strFormURL, FormKey(), QStringLiteral("truncate"), lines.toUtf8());
    CSiteRequest request;
    const SSiteAnswer answer = request.Post(url, "bvn_files=" + QUrl::toPercentEncoding(lines));
    if (!answer.IsSuccess())
        return FailRequest(QStringLiteral("Could not remove the downloaded files from the server"), url,
                           answer);
    const QJsonObject reply = QJsonDocument::fromJson(answer.body).object();
    const QJsonArray removed = reply.value(QStringLiteral("removed")).toArray();
    for (const QJsonValue kept : reply.value(QStringLiteral("kept")).toArray()) {
        ReportProgress(QStringLiteral("Kept %1 on the server: it changed after it was listed.")
                           .arg(kept.toObject().value(QStringLiteral("name")).toString()));
    }
    ReportProgress(QStringLiteral("Removed %1 file(s) from the server.").arg(removed.size()));
    return true;
}

// ---------------------------------------------------------------------------
// CLogFileDownloader

CLogFileDownloader::CLogFileDownloader(const QString& formURL, CFormData* form,
                                       CAbstractProgressReporter* reporter, CSingleScriptInstaller* installer)
    : CSubmissionDownloader(formURL, form, reporter, installer)
{
}

CLogFileDownloader::~CLogFileDownloader() = default;

bool CLogFileDownloader::DownloadLogFile(const QString& folder, QString& path)
{
    ResetError();
    if (!PrepareFolder(folder))
        return false;
    SListing listing;
    if (!GetListing(listing))
        return false;
    if (!listing.hasLog)
        return Fail(QStringLiteral("The form has no log file on the server (yet)."),
                    QStringLiteral("Address: ") + SiteCommand::ForMessages(m_strFormURL));
    if (!CheckRemoteName(listing.log.name))
        return Fail(QStringLiteral("The server named the log file \"%1\", which is not a plain file name.")
                        .arg(Printable(listing.log.name)));
    const QString local = QDir(folder).filePath(listing.log.name);
    ReportProgress(QStringLiteral("Downloading %1 ...").arg(listing.log.name));
    const QUrl url = SiteCommand::MakeSignedUrl(m_strFormURL, FormKey(), QStringLiteral("log"));
    if (!DownloadTo(url, local, listing.log, false))
        return false;
    path = local;
    return true;
}
