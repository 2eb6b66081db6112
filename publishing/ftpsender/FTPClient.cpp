#include "FTPClient.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

#include "AbstractProgressReporter.h"
#include "FCEWrapper.h"
#include "Logger.h"
#include "ModalWork.h"
#include "PromptService.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "fce32.h"

namespace {
// How long one status update handles pending events.
constexpr int kPumpMs = 50;

// The engine's codes of a server that was never reached: the host unknown,
// the connection refused, no answer in time.
constexpr int kNoHostCode = -6;
constexpr int kNoConnectionCode = -7;
constexpr int kTimedOutCode = -28;

bool RegisterStrings()
{
    BvnRegisterStrings({
        {IDS_FTP_LOGIN_FAILED, "Error: Login Failed."},
        {IDS_FTP_CWD_FAILED, "Change directory failed"},
        {IDS_FTP_CHECK_FOLDER_FAILED, "Failed checking folder existence"},
        {IDS_FTP_UPLOAD_FAILED, "Failed uploading file: %s"},
        {IDS_FTP_DOWNLOAD_FAILED, "Failed downloading file: %s"},
        {IDS_FTP_CHANGE_DIR_FAILED, "Changing to directory %s failed"},
        {IDS_FTP_DELETE_FILE_FAILED, "Failed deleting file: %s "},
        {IDS_FTP_CREATE_FOLDER_FAILED, "Failed creating folder %s in the remote server"},
        {IDS_FTP_REMOVE_FOLDER_FAILED, "Failed removing folder %s"},
    });
    return true;
}

// Registers when the library loads.
[[maybe_unused]] const bool s_registered = RegisterStrings();

// Engine codes (libcurl's negated) after which the server cannot be reached
// on this connection any more.
constexpr int kConnectionLostCodes[] = {
    -6,  // the server's name was not found
    -7,  // no connection could be made (refused, unreachable)
    -28, // no answer in time
    -52, // the server closed the connection without a word
    -55, // sending failed
    -56, // receiving failed
};
// The server refused the user name or password.
constexpr int kLoginDeniedCode = -67;

// The string of id with its "%s" filled.
QString FormatString(unsigned id, const QString& argument)
{
    QString text = BvnLoadString(id);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return text;
}
} // namespace

// Installed on the application while a status update handles events: drops
// what would close a window or end the program, and offers the rest to the
// reporter first.
class CFTPClient::CWaitEventFilter : public QObject
{
public:
    explicit CWaitEventFilter(CFTPClient& client) : m_client(client) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_client.HandleSpecialMessages(watched, event))
            return true;
        CAbstractProgressReporter* reporter = m_client.m_pReporter;
        return reporter && reporter->ProcessMessage(event);
    }

private:
    CFTPClient& m_client;
};

void CFolderList::AddFolder(const QString& name, int hasSubFolders)
{
    m_folders.push_back(std::make_unique<CFolder>(name, hasSubFolders));
}

CFTPClient::CFTPClient(CAbstractProgressReporter* reporter)
{
    auto wrapper = std::make_unique<CFCEWrapper>(this);
    if (wrapper->Init())
        m_pWrapper = wrapper.release();
    else
        BvnMessageBox(wrapper->GetLastErrorText(), EMessageButtons::OK, EMessageIcon::Error);
    m_pReporter = reporter;
    m_bCancelled = 0;
}

CFTPClient::~CFTPClient()
{
    delete m_pWrapper;
}

void CFTPClient::SetFTPSecurity(int security)
{
    m_nSecurity = security;
}

// --- reporting ---

void CFTPClient::ReportError(const QString& text)
{
    QString message = text;
    if (m_pWrapper) {
        m_nLastFailureCode = m_pWrapper->GetLastErrorCode();
        if (m_nLastFailureCode)
            message += QStringLiteral("(Error Code: %1)").arg(m_nLastFailureCode);
        m_strLastFailure = m_pWrapper->GetLastErrorText();
        if (!m_strLastFailure.isEmpty())
            message += QLatin1Char('[') + m_strLastFailure + QLatin1Char(']');
    }
    CLogger::Log(QStringLiteral("Error Reported: ") + message);
    ReportErrorEx(message);
}

void CFTPClient::ReportConnectFailure(const QString& text)
{
    // The engine's code stays in the application log; the user reads the
    // reason in words.
    m_nLastFailureCode = m_pWrapper->GetLastErrorCode();
    m_strLastFailure = m_pWrapper->GetLastErrorText();
    CLogger::Log(QStringLiteral("Error Reported: %1 (Error Code: %2) %3")
                     .arg(text)
                     .arg(m_nLastFailureCode)
                     .arg(m_strLastFailure));
    // The engine's reason says what happened ("The server refused the
    // connection", "No FTP server answered in time ...").
    ReportErrorEx(m_strLastFailure.isEmpty() ? text + u'.' : m_strLastFailure);
}

void CFTPClient::ReportError(unsigned id)
{
    ReportError(BvnLoadString(id));
}

void CFTPClient::ReportError(unsigned id, const QString& argument)
{
    const QString text = FormatString(id, argument);
    CLogger::Log(QStringLiteral("reporting error(3):") + text);
    ReportError(text);
}

void CFTPClient::ReportErrorEx(const QString& text)
{
    if (m_pReporter)
        m_pReporter->ReportError(text);
}

void CFTPClient::ReportProgressEx(const QString& text)
{
    if (m_pReporter)
        m_pReporter->ReportProgress(text);
}

// --- connection ---

int CFTPClient::Login(const QString& server, const QString& user, const QString& password, int passive,
                      int port)
{
    m_strHomeFolder.clear();
    m_arrSettled.clear();
    m_bUnencryptedFallback = false;
    const QString host = server.trimmed().toLower();
    m_strServerKey = (host.contains(u':') ? host : host + u':' + QString::number(port)) + u' ' + user;
    CLogger::Log(QStringLiteral("FTP logging in ..."));
    if (!m_pWrapper)
        return 0;
    m_pWrapper->SetSecurity(m_nSecurity);
    if (!m_pWrapper->Connect(server, user, password, passive, port)) {
        // A server that could not be reached never saw the login.
        const int code = m_pWrapper->GetLastErrorCode();
        if (code == kTimedOutCode)
            ReportConnectFailure(QStringLiteral("The server did not answer in time"));
        else if (code == kNoHostCode || code == kNoConnectionCode)
            ReportConnectFailure(QStringLiteral("Could not connect to the server"));
        else
            ReportError(IDS_FTP_LOGIN_FAILED);
        return 0;
    }
    if (!m_pWrapper->IsEncrypted()) {
        const QString warning = QStringLiteral("Warning: the login went unencrypted, the password travelled "
                                               "in clear");
        const QString why = m_nSecurity == kSecurityPlain ? QStringLiteral(" (plain FTP was chosen).")
                                                          : QStringLiteral(" (the server offers no TLS).");
        CLogger::Log(warning + why);
        ReportProgressEx(warning + why);
        m_bUnencryptedFallback = m_nSecurity != kSecurityPlain;
    }
    m_arrSettled = m_pWrapper->GetSettled();
    for (const QString& line : std::as_const(m_arrSettled)) {
        CLogger::Log(line);
        ReportProgressEx(line);
    }
    GetCWD(m_strHomeFolder);
    return 1;
}

bool CFTPClient::IsLoginRefused() const
{
    return m_nLastFailureCode == kLoginDeniedCode;
}

bool CFTPClient::IsConnectionLost() const
{
    return std::find(std::begin(kConnectionLostCodes), std::end(kConnectionLostCodes), m_nLastFailureCode) !=
           std::end(kConnectionLostCodes);
}

bool CFTPClient::IsServerFull() const
{
    return m_nLastFailureCode == eFceServerFull;
}

bool CFTPClient::IsNoteRefused() const
{
    return m_nLastFailureCode == eFceNotNoted;
}

int CFTPClient::Disconnect()
{
    return m_pWrapper && m_pWrapper->Close() ? 1 : 0;
}

int CFTPClient::Cancel()
{
    m_bCancelled = 1;
    if (m_pWrapper)
        m_pWrapper->Abort();
    return 1;
}

bool CFTPClient::DestroyObject()
{
    if (m_pWrapper) {
        m_pWrapper->Shutdown();
        delete m_pWrapper;
        m_pWrapper = nullptr;
    }
    return true;
}

// --- folders ---

int CFTPClient::GetCWD(QString& folder)
{
    CLogger::Log(QStringLiteral("FTP Getting CWD ..."));
    if (!m_pWrapper)
        return 0;
    if (!m_pWrapper->GetServerDir(folder)) {
        ReportError(IDS_FTP_CWD_FAILED);
        return 0;
    }
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    return 1;
}

int CFTPClient::IsFolderExisting(const QString& folder)
{
    CLogger::Log(QStringLiteral("FTP Check folder existing"));
    if (!m_pWrapper)
        return 0;
    QString current;
    if (!m_pWrapper->GetServerDir(current)) {
        ReportError(IDS_FTP_CHECK_FOLDER_FAILED);
        return 0;
    }
    if (!m_pWrapper->SetServerDir(folder))
        return 0;
    m_pWrapper->SetServerDir(current);
    return 1;
}

int CFTPClient::EnsureFolder(const QString& folder, int* existed)
{
    CLogger::Log(QStringLiteral("FTP EnsureFolder"));
    const int exists = IsFolderExisting(folder);
    if (existed)
        *existed = exists;
    if (exists)
        return 1;
    if (!m_pWrapper)
        return 0;
    CStringArrayEx missing;
    QString base;
    GetNonExistentFolderList(folder, missing, base);
    return CreateFolders(missing, base);
}

int CFTPClient::GetNonExistentFolderList(const QString& folder, CStringArrayEx& missing, QString& base)
{
    CLogger::Log(QStringLiteral("FTP NonExistentFolderList"));
    missing.clear();
    QString path = folder;
    for (;;) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            break;
        // An empty part (a doubled or trailing "/") names no folder to make.
        if (slash + 1 < path.size())
            missing.append(path.mid(slash + 1));
        path.truncate(slash);
        if (path.isEmpty() || IsFolderExisting(path))
            break;
    }
    base = path;
    return 1;
}

int CFTPClient::CreateFolders(const CStringArrayEx& missing, const QString& base)
{
    CLogger::Log(QStringLiteral("FTP create folders"));
    QString path = base;
    for (qsizetype i = missing.size() - 1; i >= 0; --i) {
        path += QLatin1Char('/') + missing[i];
        const bool made = m_pWrapper && m_pWrapper->MakeServerDir(path);
        if (m_bCancelled)
            return 0;
        if (!made) {
            ReportError(IDS_FTP_CREATE_FOLDER_FAILED, path);
            return 0;
        }
    }
    return 1;
}

int CFTPClient::RunReported(const std::function<bool(IGenericFTP&)>& operation, unsigned failureId,
                            const QString& argument)
{
    if (!m_pWrapper)
        return 0;
    if (!operation(*m_pWrapper)) {
        ReportError(failureId, argument);
        return 0;
    }
    return 1;
}

int CFTPClient::RemoveDirectoryW(const QString& folder)
{
    CLogger::Log(QStringLiteral("FTP remove dir"));
    return RunReported([&](IGenericFTP& ftp) { return ftp.DelServerDir(folder); },
                       IDS_FTP_REMOVE_FOLDER_FAILED, folder);
}

// --- files ---

int CFTPClient::Upload(const QString& localPath, const QString& remotePath)
{
    CLogger::Log(QStringLiteral("Uploading ") + localPath);
    const int result = RunReported([&](IGenericFTP& ftp) { return ftp.PutFile(localPath, remotePath); },
                                   IDS_FTP_UPLOAD_FAILED, localPath);
    // What the upload removed beside its file, left by earlier versions of
    // this program, follows what the login settled.
    if (result && m_pWrapper) {
        const QStringList settled = m_pWrapper->GetSettled();
        for (qsizetype i = m_arrSettled.size(); i < settled.size(); ++i) {
            m_arrSettled.append(settled[i]);
            CLogger::Log(settled[i]);
            ReportProgressEx(settled[i]);
        }
    }
    return result;
}

namespace {
// The path of a name in remotePath's folder.
QString BesidePath(const QString& remotePath, const QString& name)
{
    return remotePath.left(remotePath.lastIndexOf(QLatin1Char('/')) + 1) + name;
}
} // namespace

QString CFTPClient::PartPathOf(const QString& remotePath) const
{
    const QString name = m_pWrapper ? m_pWrapper->GetPartName() : QString();
    return name.isEmpty() ? QString() : BesidePath(remotePath, name);
}

QStringList CFTPClient::OldFilesLeftBy(const QString& remotePath) const
{
    if (!m_pWrapper || !m_pWrapper->IsOldFileLeft())
        return {};
    QStringList paths;
    for (const QString& name : m_pWrapper->GetOldFileNames())
        paths.append(BesidePath(remotePath, name));
    return paths;
}

void CFTPClient::OldFilesTold() const
{
    if (m_pWrapper)
        m_pWrapper->OldFilesTold();
}

bool CFTPClient::MayHaveReplaced(const QString& remotePath, QString& waiting) const
{
    waiting.clear();
    if (!m_pWrapper || !m_pWrapper->MayHaveReplaced())
        return false;
    const QStringList names = m_pWrapper->GetOldFileNames();
    if (!names.isEmpty())
        waiting = BesidePath(remotePath, names.first());
    return true;
}

bool CFTPClient::IsReplaceRefused() const
{
    return m_nLastFailureCode == eFceNotReplaced;
}

void CFTPClient::SendInPlace()
{
    m_bSendInPlace = true;
    if (m_pWrapper)
        m_pWrapper->SetSendInPlace(true);
}

int CFTPClient::RunCleanUp(const std::function<int(CFCEWrapper&)>& operation)
{
    if (!m_pWrapper)
        return 0;
    // A cancel stops sending; what the cancelled upload left is still
    // removed, and then the client is cancelled again.
    if (m_bCancelled && !m_pWrapper->Resume())
        return -1;
    const int result = operation(*m_pWrapper);
    if (m_bCancelled)
        m_pWrapper->Abort();
    return result;
}

int CFTPClient::RemoveLeftOver(const QString& path)
{
    const bool removed = RunCleanUp([&](CFCEWrapper& ftp) { return ftp.DelFile(path) ? 1 : 0; }) == 1;
    // Whether the server answered the removal is the connection's state now.
    m_nLastFailureCode = removed || !m_pWrapper ? 0 : m_pWrapper->GetLastErrorCode();
    CLogger::Log(removed ? QStringLiteral("Removed %1").arg(path)
                         : QStringLiteral("Could not remove %1 (%2)")
                               .arg(path)
                               .arg(m_pWrapper ? m_pWrapper->GetLastErrorCode() : 0));
    return removed ? 1 : 0;
}

int CFTPClient::IsFileThere(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    const QString name = path.mid(slash + 1);
    return RunCleanUp([&](CFCEWrapper& ftp) {
        // The file itself is asked for: many servers leave names that start
        // with a dot, as part files do, out of their listings. SIZE counts
        // bytes only in binary mode on some servers.
        const QStringList questions[] = {{QStringLiteral("MLST ") + path},
                                         {QStringLiteral("TYPE I"), QStringLiteral("SIZE ") + path}};
        for (const QStringList& question : questions) {
            bool answered = true;
            for (const QString& command : question)
                answered = answered && ftp.Command(command);
            if (answered)
                return 1;
            const int reply = ftp.GetLastReplyCode();
            // No such file.
            if (reply == 550 || reply == 450)
                return 0;
            // Only a command the server does not know is asked otherwise.
            if (reply != 500 && reply != 501 && reply != 502 && reply != 504)
                return -1;
        }
        CStringArrayEx names;
        if (!ftp.SetServerDir(folder) || !ftp.GetList(names, QStringLiteral("*"), IGenericFTP::eListAll))
            return -1;
        return names.contains(name) ? 1 : 0;
    });
}

int CFTPClient::Download(const QString& remotePath, const QString& localPath)
{
    CLogger::Log(QStringLiteral("Downloading ") + remotePath);
    return RunReported([&](IGenericFTP& ftp) { return ftp.GetFile(remotePath, localPath); },
                       IDS_FTP_DOWNLOAD_FAILED, remotePath);
}

int CFTPClient::DeleteRemoteFile(const QString& path)
{
    return RunReported([&](IGenericFTP& ftp) { return ftp.DelFile(path); }, IDS_FTP_DELETE_FILE_FAILED, path);
}

int CFTPClient::ChMod(const QString& path, const QString& mode)
{
    CLogger::Log(QStringLiteral("ChMod ") + path);
    if (!m_pWrapper)
        return 0;
    if (!m_pWrapper->ChMod(path, mode)) {
        CLogger::Log(QStringLiteral("Chmod failed Error: %d"), m_pWrapper->GetLastErrorCode());
        return 0;
    }
    return 1;
}

// --- listings ---

int CFTPClient::IsFolderEmpty(const QString& folder)
{
    CLogger::Log(QStringLiteral("FTP checking IsFolderEmpty"));
    CLogger::Log(QStringLiteral("FTP getting  list of files"));
    ReportProgressEx(folder);
    if (!m_pWrapper || !m_pWrapper->SetServerDir(folder))
        return 1;
    CStringArrayEx names;
    m_pWrapper->GetList(names, QStringLiteral("*"), IGenericFTP::eListAll);
    return names.isEmpty() ? 1 : 0;
}

int CFTPClient::ListFolder(const QString& folder, CStringArrayEx& names, const QString& filter, int kind)
{
    CLogger::Log(QStringLiteral("FTP Get list of files"));
    CLogger::Log(QStringLiteral("FTP set cur dir"));
    if (!m_pWrapper)
        return 0;
    if (kind == IGenericFTP::eListFolders)
        ReportProgressEx(folder);
    if (!m_pWrapper->SetServerDir(folder)) {
        ReportError(IDS_FTP_CHANGE_DIR_FAILED, folder);
        return 0;
    }
    if (!m_pWrapper->GetList(names, filter, kind)) {
        ReportError(QStringLiteral("Listing the folder %1 failed").arg(folder));
        return 0;
    }
    return 1;
}

int CFTPClient::GetListOfFiles(const QString& folder, CStringArrayEx& names, const QString& filter)
{
    return ListFolder(folder, names, filter, IGenericFTP::eListFiles);
}

int CFTPClient::GetListOfFolders(const QString& folder, CStringArrayEx& names)
{
    return ListFolder(folder, names, QStringLiteral("*"), IGenericFTP::eListFolders);
}

int CFTPClient::GetListOfFolders(const QString& folder, CFolderList& folders)
{
    CStringArrayEx names;
    if (!GetListOfFolders(folder, names))
        return 0;
    QString trimmed = folder;
    while (trimmed.startsWith(QLatin1Char('/')))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString parent =
        trimmed.isEmpty() ? QStringLiteral("/") : QLatin1Char('/') + trimmed + QLatin1Char('/');
    for (const QString& name : names) {
        CStringArrayEx children;
        GetListOfFolders(parent + name, children);
        folders.AddFolder(name, children.isEmpty() ? 0 : 1);
    }
    return 1;
}

// --- waiting ---

void CFTPClient::OnStatusUpdate(EFTPOperation, EStatus)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    // The program's end (a signal) is not dropped like a window's close:
    // nobody waits for the transfer any more, so it is cancelled.
    if (BvnIsProgramEnding()) {
        if (!m_bCancelled)
            Cancel();
        return;
    }
    const CModalWork modal;
    CWaitEventFilter filter(*this);
    application->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents, kPumpMs);
    application->removeEventFilter(&filter);
    if (BvnIsProgramEnding() && !m_bCancelled)
        Cancel();
}

int CFTPClient::HandleSpecialMessages(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Quit && receiver == QCoreApplication::instance())
        return 0;
    if (event->type() == QEvent::Close) {
        if (qobject_cast<QWindow*>(receiver))
            return 0;
        if (const auto* widget = qobject_cast<QWidget*>(receiver); widget && widget->isWindow())
            return 0;
    }
    return 1;
}
