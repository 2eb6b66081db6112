#include "Downloaders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringEncoder>
#include <QUrl>

#include "AbstractProgressReporter.h"
#include "FormData.h"
#include "Logger.h"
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
    m_strError.clear();
    m_strErrorDetails.clear();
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
    if (answer.cancelled)
        why = QStringLiteral("the download was cancelled.");
    else if (!answer.received)
        why = QStringLiteral("the server could not be reached, or the transfer broke off.");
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
                                       bool utf16)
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

    // The file appears only when committed: a failed transfer leaves none,
    // and an earlier copy stays as it was.
    QSaveFile out(localPath);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("Could not write the file %1: %2").arg(localPath, out.errorString()));
    SSiteAnswer answer = request.Get(url, utf16 ? nullptr : &out);
    if (!answer.IsSuccess()) {
        out.cancelWriting();
        return FailRequest(what, url, answer);
    }
    if (utf16) {
        QString text = QString::fromUtf8(answer.body);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        const QByteArray bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
        if (out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return Fail(QStringLiteral("Could not write the file %1: %2").arg(localPath, out.errorString()));
        }
    }
    if (!out.commit())
        return Fail(QStringLiteral("Could not write the file %1: %2").arg(localPath, out.errorString()));

    // The listed time, so an optimised download knows the copy again.
    QFile written(localPath);
    if (file.time > 0 && written.open(QIODevice::ReadWrite))
        written.setFileTime(QDateTime::fromSecsSinceEpoch(file.time), QFileDevice::FileModificationTime);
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
    if (!GetListing(listing))
        return false;

    QStringList removable;
    for (const SRemoteFile& file : listing.data) {
        if (!CheckRemoteName(file.name))
            continue;
        QString local;
        if (!FetchListed(kData, file, folder, m_bUnicode, local, removable))
            return false;
        if (QFileInfo::exists(local))
            files.append(local);
    }
    if (m_bAttachments) {
        bool folderMade = false;
        for (const SRemoteFile& file : listing.uploads) {
            if (!CheckRemoteName(file.name))
                continue;
            if (!folderMade && !PrepareFolder(m_strAttachmentsFolder))
                return false;
            folderMade = true;
            QString local;
            if (!FetchListed(kUpload, file, m_strAttachmentsFolder, false, local, removable))
                return false;
        }
    }
    if (m_bTruncate && !removable.isEmpty() && !Truncate(removable))
        return false;
    return true;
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
    if (!DownloadTo(url, localPath, file, utf16))
        return false;
    removable.append(line);
    return true;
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
