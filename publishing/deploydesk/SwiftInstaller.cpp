#include "SwiftInstaller.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "AbstractProgressReporter.h"
#include "CodegenOutput.h"
#include "FileUploader.h"
#include "InstallRecord.h"
#include "Logger.h"
#include "QletConfigControl.h"
#include "SingleScriptInstaller.h"

namespace {
const QString kWriteableModeSetting = QStringLiteral("WriteableFolderMode");
const QString kDefaultWriteableMode = QStringLiteral("777");

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}
} // namespace

CSwiftInstaller::CSwiftInstaller(IFileUploader* uploader, CCodegenOutput* output,
                                 const QString& installFolder, CAbstractProgressReporter* reporter,
                                 CAbstractInstallProgressReporter* installProgress)
    : m_pUploader(uploader), m_pOutput(output), m_strInstallFolder(installFolder), m_pReporter(reporter),
      m_pInstallProgress(installProgress)
{
}

CSwiftInstaller::~CSwiftInstaller() = default;

QString CSwiftInstaller::GetWriteableMode()
{
    QString mode = kDefaultWriteableMode;
    CQletConfigControl().GetAppSettingValue(kWriteableModeSetting, mode);
    // The mode goes into a server command: octal digits only.
    static const QRegularExpression octal(QStringLiteral("^[0-7]{3,4}$"));
    if (!octal.match(mode).hasMatch()) {
        CLogger::Log(QStringLiteral("The setting %1 is no octal mode: %2 is used")
                         .arg(kWriteableModeSetting, kDefaultWriteableMode));
        return kDefaultWriteableMode;
    }
    return mode;
}

void CSwiftInstaller::Reset()
{
    m_arrEnsuredFolders.clear();
    m_arrUploaded.clear();
    m_strCutUpload.clear();
    m_nFilesToUpload = 0;
    m_bConnectionLost = false;
    m_arrUploadFailures.clear();
    m_strError.clear();
    m_strErrorDetails.clear();
}

bool CSwiftInstaller::Run(CSingleScriptInstaller* installer, CInstallRecordEx* record)
{
    Reset();
    m_pReporter->ReportProgress(QStringLiteral("Logged in ..."));
    UploadAll();
    if (m_bCancelled)
        return false;
    // A file that did not arrive fails the installation even when the form
    // page answers: the page may depend on it.
    if (IsUploadFailed()) {
        const QString left = DescribeLeftOnServer();
        m_pReporter->ReportError(left);
        m_strError = m_arrUploadFailures.first();
        m_strErrorDetails =
            m_arrUploadFailures.join(u'\n') + u'\n' + left + QStringLiteral("\n(Swift Upload)\n");
        return false;
    }
    m_pReporter->ReportProgress(QStringLiteral("Uploaded the files. "));
    if (!installer || !record)
        return true;
    m_pReporter->ReportProgress(QStringLiteral("Checking the form page ..."));
    if (CheckForm(installer, record))
        return true;
    m_strError = installer->GetError();
    m_strErrorDetails = installer->GetErrorDetails() + QStringLiteral("\n(Swift Upload)\n");
    return false;
}

void CSwiftInstaller::UploadAll()
{
    const QString formPage = m_pOutput->GetFormPagePath();
    if (m_bFormPageOnly && !formPage.isEmpty()) {
        QString remote;
        if (MapToRemote(formPage, remote)) {
            m_nFilesToUpload = 1;
            UploadFile(formPage, remote);
            return;
        }
    }
    CGeneratedFileArray* files = m_pOutput->GetGeneratedFileArray();
    const int count = files->GetSize();
    m_pInstallProgress->StartReportInstallProgress(count + 1);
    // The entries below the form page's folder, with their remote paths.
    struct SEntry
    {
        int index;
        QString path;
        QString remote;
        bool writeable;
        bool isFolder;
    };
    std::vector<SEntry> entries;
    for (int i = 0; i < count; ++i) {
        QString path;
        int writeable = 0;
        int isFolder = 0;
        files->GetAt(i, path, writeable, isFolder);
        QString remote;
        if (!MapToRemote(path, remote))
            continue;
        entries.push_back({i, path, remote, writeable != 0, isFolder != 0});
        if (!isFolder)
            ++m_nFilesToUpload;
    }
    for (const SEntry& entry : entries) {
        if (entry.isFolder)
            EnsureFolder(entry.remote);
        else
            UploadFile(entry.path, entry.remote);
        if (m_bCancelled)
            return;
        if (m_bConnectionLost) {
            m_pReporter->ReportError(QStringLiteral("The upload stopped: the server cannot be reached."));
            return;
        }
        if (entry.writeable)
            MakeWriteable(entry.remote);
        m_pInstallProgress->ReportInstallProgress(entry.index + 1);
    }
}

bool CSwiftInstaller::UploadFile(const QString& localPath, const QString& remotePath)
{
    QString name = localPath;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    m_pReporter->ReportProgress(QStringLiteral("Uploading %1 to %2 ...").arg(name, remotePath));
    if (!EnsureFolderCached(remotePath) || m_bCancelled)
        return false;
    m_bTouched = true;
    if (m_pUploader->Upload(localPath, remotePath)) {
        m_arrUploaded.append(remotePath);
        return true;
    }
    m_strCutUpload = remotePath;
    if (!m_bCancelled)
        ReportUploadFailure(QStringLiteral("Error uploading %1 to %2").arg(localPath, remotePath));
    return true;
}

bool CSwiftInstaller::EnsureFolderCached(const QString& remoteFilePath)
{
    QString path = remoteFilePath;
    while (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    QString parent = slash < 0 ? QStringLiteral("/") : path.left(slash);
    if (parent.isEmpty())
        parent = QStringLiteral("/");
    if (m_arrEnsuredFolders.contains(parent))
        return true;
    if (!EnsureFolder(parent))
        return false;
    m_arrEnsuredFolders.append(parent);
    return true;
}

bool CSwiftInstaller::EnsureFolder(const QString& folder)
{
    if (m_pUploader->EnsureFolder(folder))
        return true;
    ReportUploadFailure(QStringLiteral("Error creating folder %1").arg(folder));
    return false;
}

bool CSwiftInstaller::MapToRemote(const QString& localPath, QString& remotePath)
{
    QString localRoot = m_pOutput->GetFormPagePath();
    qsizetype end = localRoot.size();
    while (end > 0 && !IsSeparator(localRoot.at(end - 1)))
        --end;
    localRoot.truncate(end);
    if (localRoot.isEmpty() || !localPath.startsWith(localRoot, Qt::CaseSensitive))
        return false;
    QString webRoot = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    while (!webRoot.isEmpty() && IsSeparator(webRoot.back()))
        webRoot.chop(1);
    remotePath = webRoot + u'/' + localPath.mid(localRoot.size());
    remotePath.replace(u'\\', u'/');
    return true;
}

void CSwiftInstaller::MakeWriteable(const QString& remotePath)
{
    // A failed mode change is only logged: some servers refuse it and serve
    // the form all the same.
    if (!m_pUploader->ChMod(remotePath, GetWriteableMode()))
        CLogger::Log(QStringLiteral("Could not make %1 writeable").arg(remotePath));
}

bool CSwiftInstaller::CheckForm(CSingleScriptInstaller* installer, CInstallRecordEx* record)
{
    if (!installer->PingInstallForm(record))
        return false;
    // Kept in the log, for the user to read with the result.
    if (!installer->GetWarning().isEmpty())
        m_pReporter->ReportError(installer->GetWarning());
    return true;
}

void CSwiftInstaller::ReportUploadFailure(const QString& text)
{
    // With the cause the uploader knows: a refused connection, a lost one,
    // a refusal of the server.
    const QString cause = m_pUploader->GetLastFailure();
    const QString line = cause.isEmpty() ? text : text + QStringLiteral(": ") + cause;
    m_bConnectionLost = m_bConnectionLost || m_pUploader->IsConnectionLost();
    m_arrUploadFailures.append(line);
    m_pReporter->ReportError(line);
}

QString CSwiftInstaller::DescribeLeftOnServer()
{
    const QString folder = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    if (m_arrUploaded.isEmpty())
        return QStringLiteral("No file of the form reached %1 on the server.").arg(folder) +
               DescribeCutUpload();
    return QStringLiteral("Left on the server, an incomplete installation in %1: %2 of %3 files (%4).")
               .arg(folder)
               .arg(m_arrUploaded.size())
               .arg(std::max(m_nFilesToUpload, int(m_arrUploaded.size())))
               .arg(m_arrUploaded.join(QStringLiteral(", "))) +
           DescribeCutUpload();
}

QString CSwiftInstaller::DescribeCutUpload() const
{
    const QString part = m_strCutUpload.isEmpty() ? QString() : m_pUploader->GetPartPath(m_strCutUpload);
    if (part.isEmpty())
        return QString();
    return QStringLiteral(" What was sent of %1 may be on the server as %2; %1 itself was not replaced.")
        .arg(m_strCutUpload, part);
}

QString CSwiftInstaller::DescribeCancelled(bool replacing, bool folderCopy)
{
    QString text = QStringLiteral("The installation was cancelled.");
    if (!m_bTouched)
        return text + QStringLiteral(" Nothing was sent to the server.");
    const QString folder = m_pUploader->GetFullRemotePath(m_strInstallFolder);
    if (m_strCutUpload.isEmpty() && m_arrUploaded.size() >= m_nFilesToUpload)
        text += QStringLiteral(" Every file of the form reached %1 on the server; the form's check did not "
                               "end.")
                    .arg(folder);
    else
        text += u' ' + DescribeLeftOnServer();
    if (replacing) {
        text += folderCopy ? QStringLiteral(" The copy of the form in %1 may now be partly replaced by the "
                                            "new files.")
                                 .arg(folder)
                           : QStringLiteral(" The form installed in %1 may now be partly replaced by the "
                                            "new files.")
                                 .arg(folder);
    }
    return text + QStringLiteral(" Install the form again to put it right: every file is sent then.");
}
