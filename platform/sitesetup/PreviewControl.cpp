#include "PreviewControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "Logger.h"
#include "Opener.h"
#include "PromptService.h"
#include "Utils.h"

namespace {
// A preview sends no mail; its sender is an address of the reserved example
// domain, its database login one that names the preview.
const QString kPreviewSender = QStringLiteral("preview@example.com");
const QString kPreviewDBServer = QStringLiteral("localhost");
const QString kPreviewDBName = QStringLiteral("bvn_preview");
const QString kPreviewDBUser = QStringLiteral("bvn_preview");
// PHP hands mail to this command through the shell: it reads the mail and
// drops it. The processor appends the envelope sender ("-f<address>"), which
// the "#" turns into a comment: an option cat refused failed every mail.
const QString kDiscardMail = QStringLiteral("cat >/dev/null #");
// Held by the control for its folder's life: a folder whose lock no live
// program holds was left by a program that ended abnormally.
const QString kInUseLock = QStringLiteral("in-use.lock");
constexpr int kServerStartAttempts = 100;
constexpr int kServerStartWaitMs = 100;
} // namespace

// A lock on a file of a preview folder, held for the folder's life. The
// system drops it when the program ends, however it ends. Nothing of it must
// outlast the program, so unlike a lock file that records its owner it is
// never synced to the disk.
class CInUseLock
{
public:
    explicit CInUseLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
    }
    CInUseLock(const CInUseLock&) = delete;
    CInUseLock& operator=(const CInUseLock&) = delete;
    ~CInUseLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // false when a live program holds it.
    bool TryLock() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

CPreviewControl::CPreviewControl(CFormData* form) : m_pForm(form) {}

CPreviewControl::~CPreviewControl()
{
    StopServer();
}

int CPreviewControl::Init()
{
    StopServer();
    m_pLock.reset();
    m_pFolder.reset();
    QString base;
    if (!CUtils::GetUserDataPath(QStringLiteral("Preview"), base) || !QDir().mkpath(base))
        return 0;
    auto folder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/prev-XXXXXX"));
    if (!folder->isValid())
        return 0;
    auto lock = std::make_unique<CInUseLock>(folder->filePath(kInUseLock));
    if (!lock->TryLock())
        return 0;
    m_pFolder = std::move(folder);
    m_pLock = std::move(lock);
    return 1;
}

int CPreviewControl::RemoveStaleFolders()
{
    QString base;
    if (!CUtils::GetUserDataPath(QStringLiteral("Preview"), base))
        return 0;
    int removed = 0;
    const QDir folder(base);
    const QStringList names = folder.entryList({QStringLiteral("prev-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        {
            // A lock that a live program holds keeps its folder.
            CInUseLock lock(path + u'/' + kInUseLock);
            if (!lock.TryLock())
                continue;
        }
        if (QDir(path).removeRecursively()) {
            CLogger::Log(QStringLiteral("Preview: removed the folder left by an earlier run: %1").arg(path));
            ++removed;
        }
    }
    return removed;
}

int CPreviewControl::GeneratePreview(QString& path)
{
    m_strErrors.clear();
    if (!m_pForm || !m_pFolder) {
        m_strErrors = QStringLiteral("The preview is not ready: it has no form or no folder.");
        return 0;
    }
    // The server of the last preview may still read the old files.
    StopServer();
    const QString folder = m_pFolder->filePath(QStringLiteral("form"));
    if (!QDir(folder).removeRecursively() || !QDir().mkpath(folder)) {
        m_strErrors = QStringLiteral("The preview folder %1 could not be prepared.").arg(folder);
        return 0;
    }

    CServerInstallSettings settings;
    CCodeGenOptions* options = settings.GetCodegenOptions();
    options->SetScriptStyle(eScriptSingleFile);
    options->SetEncryptPasswords(0);
    options->SetOutputFolder(folder);
    options->InitForm(m_pForm, 0);
    settings.GetAdminPageSettings()->EnableAdminPage(false);
    settings.GetEmailSettings()->SetUseSMTP(0);
    settings.GetEmailSettings()->SetFromAddress(kPreviewSender);
    settings.GetDBSettings()->SetDBSettings(kPreviewDBServer, kPreviewDBName, kPreviewDBUser, QString());

    CCodeGenFacade facade(m_pForm);
    CCodegenOutput output;
    if (!facade.GenerateCode(&settings, &output) || output.IsErrorPresent()) {
        m_strErrors = output.GetErrors();
        if (m_strErrors.isEmpty())
            m_strErrors = QStringLiteral("The preview could not be generated.");
        return 0;
    }
    // A page without a processor is written under the options' name.
    QString page = output.GetFormPagePath();
    if (page.isEmpty())
        page = options->GetFormPagePath();
    if (!QFileInfo::exists(page)) {
        m_strErrors = QStringLiteral("The preview wrote no form page.");
        return 0;
    }
    path = page;
    return 1;
}

int CPreviewControl::ShowPreview()
{
    QString path;
    if (!GeneratePreview(path)) {
        BvnMessageBox(QStringLiteral("The preview could not be made:\n\n") + m_strErrors.trimmed(),
                      EMessageButtons::OK, EMessageIcon::Error);
        return 0;
    }
    if (!path.endsWith(QLatin1String(".php"), Qt::CaseInsensitive))
        return COpener::OpenLocalPath(path) ? 1 : 0;
    const QString address = Serve(path);
    if (address.isEmpty()) {
        BvnMessageBox(m_strErrors, EMessageButtons::OK, EMessageIcon::Warning);
        return 0;
    }
    return COpener::OpenAddress(address) ? 1 : 0;
}

QString CPreviewControl::Serve(const QString& pagePath)
{
    m_strErrors.clear();
    const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
    if (php.isEmpty()) {
        m_strErrors = QString::fromUtf8(kNoPhpText);
        return QString();
    }
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        m_strErrors = QStringLiteral("The preview found no free port on this computer.");
        return QString();
    }
    const quint16 port = probe.serverPort();
    probe.close();

    const QString root = QFileInfo(pagePath).absolutePath();
    const QString sessions = m_pFolder->filePath(QStringLiteral("sessions"));
    QDir().mkpath(sessions);
    const QString log = m_pFolder->filePath(QStringLiteral("server.log"));
    m_pServer = std::make_unique<QProcess>();
    m_pServer->setWorkingDirectory(root);
    // Its output goes to a file: an unread pipe would stop the server.
    m_pServer->setProcessChannelMode(QProcess::MergedChannels);
    m_pServer->setStandardOutputFile(log);
    // The server ends with this program, also when the program is killed or
    // crashes: the system sends it SIGTERM when the thread that started it
    // ends. A program that ended before the call took effect is seen as a
    // new parent.
    const pid_t parent = ::getpid();
    m_pServer->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    m_pServer->start(php, {QStringLiteral("-d"), QStringLiteral("sendmail_path=") + kDiscardMail,
                           QStringLiteral("-d"), QStringLiteral("session.save_path=") + sessions,
                           QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                           QStringLiteral("-t"), root});
    if (!m_pServer->waitForStarted(10000)) {
        m_strErrors = QStringLiteral("PHP's built-in server did not start: ") + m_pServer->errorString();
        StopServer();
        return QString();
    }
    for (int attempt = 0; attempt < kServerStartAttempts; ++attempt) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(kServerStartWaitMs)) {
            m_strServedAddress = QStringLiteral("http://127.0.0.1:%1/").arg(port) +
                                 QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(pagePath).fileName()));
            CLogger::Log(QStringLiteral("Preview served at ") + m_strServedAddress);
            return m_strServedAddress;
        }
        if (m_pServer->state() != QProcess::Running)
            break;
        QThread::msleep(kServerStartWaitMs);
    }
    QString printed;
    CUtils::ReadFileToString(log, printed);
    m_strErrors = QStringLiteral("PHP's built-in server did not answer on port %1.\n%2")
                      .arg(port)
                      .arg(printed.right(2000));
    StopServer();
    return QString();
}

void CPreviewControl::StopServer()
{
    m_strServedAddress.clear();
    if (!m_pServer)
        return;
    if (m_pServer->state() != QProcess::NotRunning) {
        m_pServer->terminate();
        if (!m_pServer->waitForFinished(5000)) {
            m_pServer->kill();
            m_pServer->waitForFinished(5000);
        }
    }
    m_pServer.reset();
}
