#include "PublicFolderTester.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "AbstractProgressReporter.h"
#include "FTPUploadAdapter.h"
#include "FileCopyAdapter.h"
#include "QletConfigControl.h"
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
const QString kStepEnd = QStringLiteral("\n\n");

bool RegisterSendBridgeStrings()
{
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

// Whether what the web server answered is the page that was uploaded: an
// answer may carry more after it.
bool IsServedText(QString fetched, const QString& local)
{
    if (fetched.size() > local.size())
        fetched.truncate(local.size());
    return !fetched.isEmpty() && fetched == local;
}
} // namespace

CPublicFolderTester::CPublicFolderTester(CFTPClient* client)
    : m_pUploader(std::make_unique<CFTPUploadAdapter>(client))
{
}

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
        CStringArrayEx names;
        if (!m_pUploader->GetListOfFiles(folder, names)) {
            ReportError(QStringLiteral("Failed getting the list of files in the folder %1").arg(folder),
                        reporter);
            m_eErrorCode = eListFilesFailed;
            break;
        }
        QString tempFile;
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
        if (!m_pUploader->Upload(tempFile, remotePath)) {
            ReportError(BvnLoadString(IDS_SAMPLE_UPLOAD_FAILED), reporter);
            m_eErrorCode = eUploadFailed;
            break;
        }
        uploaded = true;

        ReportProgress(
            QStringLiteral("Now trying to access the file '%1' using URL %2...").arg(sampleName, url),
            reporter);
        // The compared text decides, whatever the fetch answered.
        QString fetched;
        CWebGrabEx fetch;
        fetch.GetFile(url, fetched);

        QString local;
        if (!CUtils::ReadFileToString(tempFile, local)) {
            m_eErrorCode = eReadSampleFailed;
            break;
        }
        if (!IsServedText(fetched, local)) {
            // No answer at all has a reason of its own; an answer that is not
            // the sample may be the site's own "not found" page.
            const QString noAnswer = fetch.GetLastError();
            m_strNoAnswer = noAnswer;
            ReportError(noAnswer.isEmpty()
                            ? QStringLiteral("Failed accessing the URL %1. (custom 404 error?)").arg(url)
                            : QStringLiteral("Failed accessing the URL %1: %2").arg(url, noAnswer),
                        reporter);
            m_eErrorCode = eAccessURLFailed;
            break;
        }
        ReportProgress(QStringLiteral("Accessed the URL successfully."), reporter);
        passed = true;
        CheckDataFolderProtection(folder, webAddress, sampleName, reporter);
    } while (false);

    if (!passed && !sampleName.isEmpty() && !folder.isEmpty() && !url.isEmpty())
        AppendToSequence(
            BvnFillStringArgs(BvnLoadString(IDS_SAMPLE_TEST_EXPLAINED), {sampleName, folder, url}));
    if (uploaded && m_pUploader->DeleteRemoteFile(remotePath) != 1)
        m_leftOnServer.prepend(remotePath);
    return passed;
}

void CPublicFolderTester::CheckDataFolderProtection(const QString& folder, const QString& webAddress,
                                                    const QString& sampleName,
                                                    CAbstractProgressReporter* reporter)
{
    const auto notMade = [this](const QString& reason) {
        AppendToSequence(
            QStringLiteral("The check of the data folder protection was not made: %1").arg(reason));
    };
    // The deny-all file as the generator copies it into a data folder.
    CQletConfigControl config;
    QString securityFolder;
    config.GetAppSettingValue(kSecurityFilesSetting, securityFolder);
    const QString denyAll = CUtils::CombinePath(securityFolder, kDenyAllFile);
    QTemporaryDir local;
    const QString localHtaccess = local.filePath(kHtaccessName);
    const QString localPage = local.filePath(kProbePageName);
    if (securityFolder.isEmpty() || !local.isValid() || !QFile::copy(denyAll, localHtaccess) ||
        !CUtils::WriteUtf8TextFile(localPage, kProbePage)) {
        notMade(QStringLiteral("the file %1 could not be read.").arg(denyAll));
        return;
    }

    // A folder of the sample's name, which the folder did not hold.
    const QString probeName = CUtils::GetFileTitleOfPath(sampleName) + QStringLiteral("_datacheck");
    const QString probeFolder = m_pUploader->MakeRemotePath(folder, probeName);
    const QString remoteHtaccess = m_pUploader->MakeRemotePath(probeFolder, localHtaccess);
    const QString remotePage = m_pUploader->MakeRemotePath(probeFolder, localPage);
    bool created = false;
    bool htaccessUploaded = false;
    bool pageUploaded = false;
    if (!m_pUploader->IsFolderExisting(probeFolder)) {
        created = m_pUploader->CreateFolder(probeFolder) == 1;
        htaccessUploaded = created && m_pUploader->Upload(localHtaccess, remoteHtaccess) == 1;
        pageUploaded = htaccessUploaded && m_pUploader->Upload(localPage, remotePage) == 1;
    }
    if (pageUploaded) {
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

    if (pageUploaded && m_pUploader->DeleteRemoteFile(remotePage) != 1)
        m_leftOnServer.append(remotePage);
    if (htaccessUploaded && m_pUploader->DeleteRemoteFile(remoteHtaccess) != 1)
        m_leftOnServer.append(remoteHtaccess);
    if (created && m_pUploader->RemoveFolder(probeFolder, 0) != 1)
        m_leftOnServer.append(probeFolder);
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
        m_arrTempFiles.append(candidate);
        const QString name = CUtils::GetFileNameOfPath(candidate);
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
    QString address = webAddress;
    while (address.endsWith(u'/'))
        address.chop(1);
    return address + u'/' + CUtils::GetFileNameOfPath(localFile);
}

void CPublicFolderTester::DeleteTempFiles()
{
    for (const QString& path : std::as_const(m_arrTempFiles))
        CUtils::RemoveFile(path);
    m_arrTempFiles.clear();
}
