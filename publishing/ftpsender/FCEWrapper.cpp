/*
 * Runs the FTP operations of one engine channel on a worker thread while the caller waits. A
 * public call starts an operation through an entry of the SFceEngine table, then Execute posts it
 * with the command event; the worker calls Driver until the operation ends, stores m_nLastResult
 * and sets the done event that the caller waits for. Init has to succeed first and claims the
 * channel, which Shutdown gives back. Abort's cancel mark stays set until Resume clears it. Steps
 * share m_nLastResult, which holds the newest code, negative for a failure.
 */
#include "FCEWrapper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>

#include <chrono>
#include <system_error>
#include <vector>

#include "FTPListParser.h"
#include "StringArrayEx.h"
#include "Utils.h"
#include "fce32.h"

namespace {

constexpr int kWorkerWaitMs = 200;
constexpr int kIdleWaitMs = 100;
// Sets both how often a waiting caller reports eStatusRunning and how long a cancel can go
// unnoticed in WaitForDone: up to about 500 ms.
constexpr int kDoneWaitMs = 500;
constexpr int kResumeWaitMs = 5000;

// The entries are matched to the members of SFceEngine by position alone. Several have the same
// signature, such as fceSetServerDir and fceMakeServerDir, so two swapped entries would still
// compile and call the wrong function.
const SFceEngine g_fce32Engine{
    fceAttach,        fceSetInteger,     fceConnect,      fceDriver,      fceGetServerDir,
    fceSetServerDir,  fceMakeServerDir,  fceDelServerDir, fceDelFile,     fceSetLocalDir,
    fceSetMode,       fcePutFile,        fceGetFile,      fceGetList,     fceCommand,
    fceAbort,         fceErrorText,      fceHello,        fceClose,       fceIsEncrypted,
    fceIsOldFileLeft, fceGetOldFileName, fceGetSettled,   fceGetPartName, fceOldFilesTold,
};

std::atomic<const SFceEngine*> g_engine{&g_fce32Engine};
// The engine that fceAttach succeeded for; another engine put in its place
// is attached again.
std::atomic<const SFceEngine*> g_attachedEngine{nullptr};

// Made when ftpsender loads.
CChannelTracker g_channelTracker;

// The text of a zero-terminated buffer, read no further than its size.
QByteArray BufferText(const char* buffer, int size)
{
    return QByteArray(buffer, int(qstrnlen(buffer, size_t(size))));
}
} // namespace

const SFceEngine& BvnFce32Engine()
{
    return g_fce32Engine;
}

// Null puts the built-in engine back. The former engine is returned so that the caller can restore
// it. Only wrappers constructed afterwards use the new one, and since just the pointer is stored,
// the table has to outlive its use.
const SFceEngine* BvnSetFceEngine(const SFceEngine* engine)
{
    return g_engine.exchange(engine ? engine : &g_fce32Engine);
}

// --- channel tracker ---

CChannelTracker& CChannelTracker::Instance()
{
    return g_channelTracker;
}

// Hands out the lowest free channel: with 0 and 2 in use the next caller gets 1. When all are
// taken the result is -1, which Init treats as a failure.
int CChannelTracker::Acquire()
{
    const std::lock_guard lock(m_mutex);
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!m_inUse[channel]) {
            m_inUse[channel] = 1;
            return channel;
        }
    }
    return -1;
}

bool CChannelTracker::Release(int channel)
{
    // The range check lets a caller pass the -1 of a failed Acquire without harm to the table.
    // Releasing a channel that is already free still returns true.
    if (channel < 0 || channel >= kChannels)
        return false;
    const std::lock_guard lock(m_mutex);
    m_inUse[channel] = 0;
    return true;
}

// --- log file ---

CFtpLogFile::CFtpLogFile()
{
    // A new wrapper thus begins without the log that an earlier one left.
    QFile::remove(FilePath());
}

QString CFtpLogFile::FilePath()
{
    // applicationDirPath needs an application object; without one the folder is taken from the
    // link to the running program under /proc.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(folder).filePath(QStringLiteral("ftplog.txt"));
}

// --- auto-reset event ---

void CAutoResetEvent::Set()
{
    {
        const std::lock_guard lock(m_mutex);
        // The signal is a flag, not a count: two calls of Set before a Wait release one Wait only.
        m_signalled = true;
    }
    m_condition.notify_one();
}

void CAutoResetEvent::Reset()
{
    const std::lock_guard lock(m_mutex);
    m_signalled = false;
}

bool CAutoResetEvent::Wait(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // Testing the flag as the condition means that a Set made before the wait began is not lost,
    // and that a spurious wake-up does not count as a signal.
    if (!m_condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; }))
        return false;
    m_signalled = false;
    return true;
}

// --- wrapper ---

CFCEWrapper::CFCEWrapper(IFCEStatusReceiver* receiver)
    : m_engine(*g_engine.load()), m_pStatusReceiver(receiver), m_pLogFile(std::make_unique<CFtpLogFile>())
{
}

CFCEWrapper::~CFCEWrapper()
{
    // Goes first because it joins the worker, which uses members that are released afterwards.
    Shutdown();
    m_pLogFile.reset();
    FreeUtf8Copies();
}

bool CFCEWrapper::Init()
{
    m_nChannel = CChannelTracker::Instance().Acquire();
    if (m_nChannel < 0) {
        Shutdown();
        return false;
    }
    // Attaching concerns the engine as a whole and not one channel, so later wrappers on the same
    // engine skip it. A failure code is kept in m_nLastResult for GetLastErrorText; running out of
    // channels above stores none.
    if (g_attachedEngine.load() != &m_engine) {
        const int attached = m_engine.Attach(CChannelTracker::kChannels);
        if (attached < 0) {
            m_nLastResult = attached;
            Shutdown();
            return false;
        }
        g_attachedEngine = &m_engine;
    }
    try {
        m_pCommandEvent = std::make_unique<CAutoResetEvent>();
        m_pDoneEvent = std::make_unique<CAutoResetEvent>();
        m_pMutex = std::make_unique<std::mutex>();
        m_worker = std::thread(&CFCEWrapper::WorkerLoop, this);
    } catch (const std::exception&) {
        Shutdown();
        return false;
    }
    return true;
}

void CFCEWrapper::Shutdown()
{
    // The order matters: the receiver is dropped first so that it hears nothing more, the worker
    // is joined before the events and mutex it uses are destroyed, and the channel is released
    // last because Close still needs its number. A second call finds nothing left to do.
    m_pStatusReceiver = nullptr;
    StopWorker();
    m_pCommandEvent.reset();
    m_pDoneEvent.reset();
    m_pMutex.reset();
    if (m_nChannel >= 0) {
        CChannelTracker::Instance().Release(m_nChannel);
        m_nChannel = -1;
    }
}

void CFCEWrapper::StopWorker()
{
    if (m_worker.joinable()) {
        // Set even before the worker told it runs, so that it cannot miss it;
        // an idle worker is woken at once.
        m_bExit = true;
        m_pCommandEvent->Set();
        // m_bRunning is still false when the thread has not begun its loop, and false again once
        // it has left it; the waiting is then done by join alone.
        while (m_bRunning && !m_pDoneEvent->Wait(kIdleWaitMs)) {
        }
        m_worker.join();
    }
    Close();
}

void CFCEWrapper::WorkerLoop()
{
    m_bRunning = true;
    for (;;) {
        // The time limit makes an idle worker look at m_bExit at least every 200 ms even without a
        // signal.
        const bool signalled = m_pCommandEvent->Wait(kWorkerWaitMs);
        if (m_bExit) {
            m_pDoneEvent->Set();
            break;
        }
        if (!signalled)
            continue;
        bool exitNoted = false;
        {
            // Held for the whole drive, so PostOperation cannot note another operation while this
            // one is running.
            const std::lock_guard lock(*m_pMutex);
            RunDriver();
            exitNoted = m_bExit;
            m_nPendingOperation = eFTPOpNone;
        }
        m_pDoneEvent->Set();
        if (exitNoted)
            break;
    }
    m_bRunning = false;
}

void CFCEWrapper::RunDriver()
{
    m_bBusy = true;
    int result = 0;
    // A positive result means that the operation needs more calls, 0 that it finished and a
    // negative one that it failed.
    do {
        result = m_engine.Driver(m_nChannel);
    } while (result > 0);
    // Once cancelled, the operation ends as cancelled however the engine
    // ended it, so the waiting caller and a later reader see one code.
    m_nLastResult = m_bCancel ? kErrCancelled : result;
    m_bBusy = false;
}

bool CFCEWrapper::Execute(EFTPOperation operation, bool checkResult)
{
    // The chain stops at the first failure. WaitForDone uses m_pDoneEvent unchecked and relies on
    // PostOperation having found it there.
    return WaitUntilIdle() && PostOperation(operation) && WaitForDone(operation, checkResult);
}

// The engine can still be busy here because WaitForDone leaves on a cancel without waiting for the
// worker to finish. A cancel seen while waiting fails the new operation too.
bool CFCEWrapper::WaitUntilIdle()
{
    while (m_bBusy) {
        const bool signalled = m_pDoneEvent ? m_pDoneEvent->Wait(kIdleWaitMs) : false;
        if (m_bCancel) {
            m_nLastResult = kErrCancelled;
            return false;
        }
        if (!m_bBusy || signalled)
            break;
    }
    return true;
}

bool CFCEWrapper::PostOperation(EFTPOperation operation)
{
    if (!m_pMutex || !m_pDoneEvent) {
        m_nLastResult = kErrMutexWait;
        return false;
    }
    try {
        const std::lock_guard lock(*m_pMutex);
        m_nPendingOperation = operation;
        // Clears a signal that an earlier, abandoned operation may have left; it would end the
        // next wait too early. This has to come before the command event is set, or it could wipe
        // out the signal of the new operation.
        m_pDoneEvent->Reset();
    } catch (const std::system_error&) {
        m_nLastResult = kErrMutexWait;
        return false;
    }
    if (!m_pCommandEvent) {
        m_nLastResult = kErrCommandEvent;
        return false;
    }
    m_pCommandEvent->Set();
    return true;
}

bool CFCEWrapper::WaitForDone(EFTPOperation operation, bool checkResult)
{
    // An operation of 1.2 seconds times out here at 500 and 1000 ms, giving two eStatusRunning
    // reports, and then leaves the loop on the done signal.
    while (!m_pDoneEvent->Wait(kDoneWaitMs)) {
        if (m_bCancel) {
            m_nLastResult = kErrCancelled;
            return false;
        }
        Notify(operation, IFCEStatusReceiver::eStatusRunning);
    }
    // Preparatory steps pass false: they report neither eStatusDone nor eStatusFailed, so a
    // receiver hears the end of a transfer once and not after each step.
    if (!checkResult)
        return true;
    const int result = m_nLastResult;
    if (result == 0)
        Notify(operation, IFCEStatusReceiver::eStatusDone);
    else if (result < 0)
        Notify(operation, IFCEStatusReceiver::eStatusFailed);
    return result >= 0;
}

void CFCEWrapper::Notify(EFTPOperation operation, IFCEStatusReceiver::EStatus status)
{
    if (IFCEStatusReceiver* receiver = m_pStatusReceiver)
        receiver->OnStatusUpdate(operation, status);
}

bool CFCEWrapper::Store(int result)
{
    m_nLastResult = result;
    return result >= 0;
}

// Also stores the cancel code, because the steps before may have overwritten m_nLastResult with a
// result of their own.
bool CFCEWrapper::NotCancelled()
{
    if (!m_bCancel)
        return true;
    m_nLastResult = kErrCancelled;
    return false;
}

const char* CFCEWrapper::KeepUtf8(const QString& text)
{
    // The engine takes zero-terminated text, so a name with a zero inside would be cut short: "a",
    // zero, "b" would arrive as "a". Null tells the caller that the text was refused.
    if (text.contains(QChar(0))) {
        m_nLastResult = eFceBadText;
        return nullptr;
    }
    // The wrapper keeps the bytes so that the pointer outlives this call; the callers free them
    // with a scope guard when they return. An empty text gives a valid pointer to an empty string,
    // so an empty password is not taken for a refused one.
    return m_utf8Copies.emplace_back(text.toUtf8()).constData();
}

bool CFCEWrapper::Connect(const QString& server, const QString& user, const QString& password, int passive,
                          int port)
{
    const auto freeCopies = qScopeGuard([this] { FreeUtf8Copies(); });
    if (!NotCancelled())
        return false;
    const char* serverText = KeepUtf8(server);
    const char* userText = KeepUtf8(user);
    const char* passwordText = KeepUtf8(password);
    if (!serverText || !userText || !passwordText)
        return false;
    // The settings go in before Connect because they shape the connection it opens. Blocking is
    // off so that Connect only starts the work and the worker drives it to its end.
    if (!Store(m_engine.SetInteger(m_nChannel, kParamBlocking, 0)) ||
        !Store(m_engine.SetInteger(m_nChannel, kParamPort, port)) ||
        !Store(m_engine.SetInteger(m_nChannel, kParamPassive, passive)) ||
        !Store(m_engine.SetInteger(m_nChannel, kParamSecurity, m_nSecurity)) ||
        !Store(m_engine.Connect(m_nChannel, serverText, userText, passwordText)) ||
        !Execute(eFTPOpConnect, true))
        return false;
    m_bConnected = true;
    return true;
}

bool CFCEWrapper::Close()
{
    if (!m_bConnected)
        return true;
    // StopWorker has joined the worker by the time it calls this, so nobody would drive a
    // non-blocking close; the engine has to finish it within the call.
    m_engine.SetInteger(m_nChannel, kParamBlocking, 1);
    const int result = m_engine.Close(m_nChannel);
    m_bConnected = false;
    return Store(result);
}

QStringList CFCEWrapper::GetOldFileNames() const
{
    if (m_nChannel < 0)
        return {};
    std::vector<char> buffer(kListingBytes);
    // A failed query gives an empty list, the same as when there are no names.
    if (m_engine.GetOldFileName(m_nChannel, buffer.data(), kListingBytes) < 0)
        return {};
    return QString::fromUtf8(BufferText(buffer.data(), kListingBytes)).split(u'\n', Qt::SkipEmptyParts);
}

void CFCEWrapper::OldFilesTold() const
{
    // An engine table may leave this entry null, unlike the others, which are called without a
    // test.
    if (m_nChannel >= 0 && m_engine.OldFilesTold)
        m_engine.OldFilesTold(m_nChannel);
}

QString CFCEWrapper::GetPartName() const
{
    if (m_nChannel < 0)
        return QString();
    char buffer[kServerDirBytes] = {};
    return m_engine.GetPartName(m_nChannel, buffer, kServerDirBytes) >= 0
               ? QString::fromUtf8(BufferText(buffer, kServerDirBytes))
               : QString();
}

QStringList CFCEWrapper::GetSettled() const
{
    if (m_nChannel < 0)
        return {};
    std::vector<char> buffer(kListingBytes);
    if (m_engine.GetSettled(m_nChannel, buffer.data(), kListingBytes) < 0)
        return {};
    return QString::fromUtf8(BufferText(buffer.data(), kListingBytes)).split(u'\n', Qt::SkipEmptyParts);
}

QString CFCEWrapper::GetLastErrorText()
{
    const int code = m_nLastResult;
    if (code == kErrCancelled)
        return QStringLiteral("The operation was cancelled");
    if (code == kErrMutexWait || code == kErrCommandEvent)
        return QStringLiteral("Internal Sync. Object Error");
    if (m_nChannel < 0) {
        // Without a channel the engine has nothing to tell or to greet.
        const QString text = QStringLiteral("The FTP engine could not be started.");
        return code ? text + QStringLiteral(" (Error Code: %1)").arg(code) : text;
    }
    char buffer[kErrorTextBytes] = {};
    m_engine.ErrorText(m_nChannel, code, buffer, kErrorTextBytes);
    m_engine.SetInteger(m_nChannel, kParamBlocking, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(kHelloPauseMs));
    // Replaces the code that was just explained with the result of the greeting. A second call
    // would therefore describe the greeting, and whatever needs the original code has to read it
    // before.
    m_nLastResult = m_engine.Hello(m_nChannel);
    m_engine.SetInteger(m_nChannel, kParamBlocking, 0);
    return QString::fromLocal8Bit(BufferText(buffer, kErrorTextBytes));
}

bool CFCEWrapper::GetServerDir(QString& folder)
{
    bool ok = false;
    // Works without the worker: in blocking mode the answer is in the buffer when the call
    // returns. Non-blocking mode is restored on failure as well, since Execute depends on it.
    if (Store(m_engine.SetInteger(m_nChannel, kParamBlocking, 1))) {
        char buffer[kServerDirBytes] = {};
        ok = Store(m_engine.GetServerDir(m_nChannel, buffer, kServerDirBytes));
        if (ok)
            folder = QString::fromUtf8(BufferText(buffer, kServerDirBytes));
    }
    m_engine.SetInteger(m_nChannel, kParamBlocking, 0);
    return ok;
}

// Common path of the operations that take one text. The cancel test comes after KeepUtf8, so a
// cancelled call with a refused text ends with the cancel code.
bool CFCEWrapper::RunPathOperation(int (*call)(int, const char*), const QString& path,
                                   EFTPOperation operation)
{
    const auto freeCopies = qScopeGuard([this] { FreeUtf8Copies(); });
    const char* text = KeepUtf8(path);
    return NotCancelled() && text && Store(call(m_nChannel, text)) && Execute(operation, true);
}

bool CFCEWrapper::SetServerDir(const QString& folder)
{
    return RunPathOperation(m_engine.SetServerDir, folder, eFTPOpSetServerDir);
}

bool CFCEWrapper::MakeServerDir(const QString& folder)
{
    return RunPathOperation(m_engine.MakeServerDir, folder, eFTPOpMakeServerDir);
}

bool CFCEWrapper::DelServerDir(const QString& folder)
{
    return RunPathOperation(m_engine.DelServerDir, folder, eFTPOpDelServerDir);
}

bool CFCEWrapper::DelFile(const QString& path)
{
    return RunPathOperation(m_engine.DelFile, path, eFTPOpDelFile);
}

bool CFCEWrapper::ChMod(const QString& path, const QString& mode)
{
    // With mode "777" and path "/www/data" the server is sent "SITE CHMOD 777 /www/data". SITE
    // commands are optional in FTP, so a server may refuse this one.
    return Command(QStringLiteral("SITE CHMOD %1 %2").arg(mode, path));
}

bool CFCEWrapper::Command(const QString& command)
{
    return RunPathOperation(m_engine.Command, command, eFTPOpCommand);
}

// Picks the three digits out of the engine's error text: "the server's last reply: 550" gives 550,
// and a text without that phrase gives 0. Call it before GetLastErrorText, which replaces
// m_nLastResult; this method leaves it alone.
int CFCEWrapper::GetLastReplyCode()
{
    if (m_nChannel < 0)
        return 0;
    char buffer[kErrorTextBytes] = {};
    m_engine.ErrorText(m_nChannel, m_nLastResult, buffer, kErrorTextBytes);
    static const QRegularExpression reply(QStringLiteral("the server's last reply: (\\d{3})"));
    const QRegularExpressionMatch match = reply.match(QString::fromUtf8(BufferText(buffer, kErrorTextBytes)));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool CFCEWrapper::PrepareTransfer(const QString& localPath, const QString& remotePath,
                                  EFTPOperation operation)
{
    // Sets the folder on both sides, local first, so that the transfer itself can name the file
    // without a path.
    if (!NotCancelled())
        return false;
    QString remoteFolder;
    QString remoteName;
    CUtils::SplitWebPath(remotePath, remoteFolder, remoteName);
    const QString localFolder = CUtils::GetShortFilePath(CUtils::GetFolderOfPath(localPath));
    const char* localText = KeepUtf8(localFolder);
    if (!localText || !Store(m_engine.SetLocalDir(m_nChannel, localText)) || !Execute(operation, false))
        return false;
    const char* remoteText = KeepUtf8(remoteFolder);
    return remoteText && Store(m_engine.SetServerDir(m_nChannel, remoteText)) && Execute(operation, false);
}

bool CFCEWrapper::PutFile(const QString& localPath, const QString& remotePath)
{
    const auto freeCopies = qScopeGuard([this] { FreeUtf8Copies(); });
    if (!PrepareTransfer(localPath, remotePath, eFTPOpPutFile))
        return false;
    if (!Store(m_engine.SetMode(m_nChannel, kBinaryMode)) ||
        !Store(m_engine.SetInteger(m_nChannel, kParamSendInPlace, m_bSendInPlace ? 1 : 0)) ||
        !Execute(eFTPOpPutFile, false))
        return false;
    const char* name = KeepUtf8(CUtils::GetFileNameOfPath(localPath));
    // The cancel is tested again because the steps before run with checkResult false and can
    // return true although a cancel came in meanwhile. The name given is that of the local file;
    // remotePath supplied only the folder.
    return name && NotCancelled() && Store(m_engine.PutFile(m_nChannel, name)) &&
           Execute(eFTPOpPutFile, true);
}

bool CFCEWrapper::GetFile(const QString& remotePath, const QString& localPath)
{
    const auto freeCopies = qScopeGuard([this] { FreeUtf8Copies(); });
    if (!PrepareTransfer(localPath, remotePath, eFTPOpGetFile))
        return false;
    // A path without a slash works too: lastIndexOf gives -1, so mid starts at 0 and returns the
    // whole path.
    const QString remoteName = remotePath.mid(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (!Store(m_engine.SetMode(m_nChannel, kBinaryMode)))
        return false;
    const char* name = KeepUtf8(remoteName);
    return name && NotCancelled() && Store(m_engine.GetFile(m_nChannel, name)) &&
           Execute(eFTPOpGetFile, true);
}

// The folder argument is not used: the listing is that of the channel's current server folder, so
// SetServerDir has to come first. Names are added to what the array already holds.
bool CFCEWrapper::GetList(CStringArrayEx& names, const QString&, int kind)
{
    if (!NotCancelled())
        return false;
    std::vector<char> buffer(size_t(kListingBytes), 0);
    if (!Store(m_engine.GetList(m_nChannel, 0, buffer.data(), kListingBytes)) ||
        !Execute(eFTPOpGetList, true))
        return false;
    const QString listing = QString::fromUtf8(BufferText(buffer.data(), kListingBytes));
    for (const QString& piece : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Listing lines commonly end in a carriage return and a line feed; the split removes the
        // second and trimming the first, which would otherwise stick to the name.
        const QByteArray line = piece.trimmed().toUtf8();
        SFTPListEntry entry;
        CFTPListParser::Parse(&entry, line.constData(), int(line.size()));
        if (!entry.m_pName)
            continue;
        const bool accepted = kind == eListAll || (kind == eListFolders && entry.m_nEnterable) ||
                              (kind == eListFiles && !entry.m_nEnterable);
        if (!accepted)
            continue;
        // The link target has to go before the name is tested, as the slashes in a target would
        // make the whole entry unusable.
        const QString name = CutLinkTarget(QString::fromUtf8(entry.m_pName, entry.m_nNameLen));
        if (IsUsableRemoteName(name))
            names.append(name);
    }
    return true;
}

bool CFCEWrapper::Resume()
{
    // An aborted operation ends within a second of the abort.
    for (int waited = 0; m_bBusy && m_pDoneEvent && waited < kResumeWaitMs; waited += kIdleWaitMs)
        m_pDoneEvent->Wait(kIdleWaitMs);
    // After about 50 waits of 100 ms the method gives up and leaves the cancel mark set, so that
    // no new operation is started beside the one still running.
    if (m_bBusy)
        return false;
    m_bCancel = false;
    return true;
}

void CFCEWrapper::Abort()
{
    // Marked before the engine is told, so that RunDriver already sees the cancel when the aborted
    // operation ends and stores kErrCancelled.
    m_bCancel = true;
    if (m_bBusy)
        m_engine.Abort(m_nChannel);
}

QString CFCEWrapper::CutLinkTarget(const QString& name)
{
    // A link listed as "logs -> /var/logs" is cut to "logs", with the space before the arrow
    // removed. If nothing stands before the arrow the result is empty, which IsUsableRemoteName
    // refuses.
    const qsizetype arrow = name.indexOf(QLatin1String("->"));
    if (arrow < 0)
        return name;
    QString cut = name.left(arrow);
    while (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut;
}

bool CFCEWrapper::IsUsableRemoteName(const QString& name)
{
    // Listings often contain "." and "..", the folder itself and its parent; taken as entries they
    // would lead a walk through the folders in circles.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar character : name) {
        // A separator would make the name point into another folder when it is joined to a path,
        // and a control character such as a line feed would break a command line.
        if (character == QLatin1Char('/') || character == QLatin1Char('\\') ||
            character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
