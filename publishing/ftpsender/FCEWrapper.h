#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "FCEStatusReceiver.h"

class CStringArrayEx;

// One FTP connection. Results are true on success; the reason of a failure
// is GetLastErrorCode and GetLastErrorText.
class IGenericFTP
{
public:
    enum EListKind : int { eListFiles = 1, eListAll = 2, eListFolders = 3 };

    virtual bool Connect(const QString& server, const QString& user, const QString& password, int passive,
                         int port) = 0;
    virtual bool Close() = 0;
    // Reading the text of an engine error greets the server again, which
    // replaces the code: read GetLastErrorCode first.
    virtual QString GetLastErrorText() = 0;
    virtual int GetLastErrorCode() = 0;
    // The remote file always gets the local file's name, in the remote
    // path's folder.
    virtual bool PutFile(const QString& localPath, const QString& remotePath) = 0;
    // The local file gets the remote file's name, in the local path's folder.
    virtual bool GetFile(const QString& remotePath, const QString& localPath) = 0;
    // Cancels this connection for good: every later driven operation fails
    // without reaching the server.
    virtual void Abort() = 0;
    virtual bool GetServerDir(QString& folder) = 0;
    virtual bool SetServerDir(const QString& folder) = 0;
    virtual bool MakeServerDir(const QString& folder) = 0;
    virtual bool DelServerDir(const QString& folder) = 0;
    // Appends the names of the current server folder's entries of that kind
    // (EListKind); the filter is not used. Names that cannot be one path
    // component ("", ".", "..", or holding "/", "\", NUL or a control
    // character) are left out.
    virtual bool GetList(CStringArrayEx& names, const QString& filter, int kind) = 0;
    virtual bool DelFile(const QString& path) = 0;
    virtual bool ChMod(const QString& path, const QString& mode) = 0;
    virtual ~IGenericFTP() = default;
};

// The calls of the FTP engine (fce32.h tells what each does). The wrapper
// reaches the engine only through such a table, so tests can put a fake in
// the engine's place.
struct SFceEngine
{
    int (*Attach)(int channels);
    int (*SetInteger)(int channel, int parameter, int value);
    int (*Connect)(int channel, const char* server, const char* user, const char* password);
    int (*Driver)(int channel);
    int (*GetServerDir)(int channel, char* buffer, int size);
    int (*SetServerDir)(int channel, const char* path);
    int (*MakeServerDir)(int channel, const char* path);
    int (*DelServerDir)(int channel, const char* path);
    int (*DelFile)(int channel, const char* path);
    int (*SetLocalDir)(int channel, const char* folder);
    int (*SetMode)(int channel, int mode);
    int (*PutFile)(int channel, const char* name);
    int (*GetFile)(int channel, const char* name);
    int (*GetList)(int channel, int flags, char* buffer, int size);
    int (*Command)(int channel, const char* command);
    int (*Abort)(int channel);
    int (*ErrorText)(int channel, int code, char* buffer, int size);
    int (*Hello)(int channel);
    int (*Close)(int channel);
    int (*IsEncrypted)(int channel);
    int (*IsOldFileLeft)(int channel);
    int (*GetOldFileName)(int channel, char* buffer, int size);
    int (*GetSettled)(int channel, char* buffer, int size);
    int (*GetPartName)(int channel, char* buffer, int size);
    int (*OldFilesTold)(int channel);
};

// The fce32 library's calls.
const SFceEngine& BvnFce32Engine();
// The engine of wrappers created from now on (null: fce32); the one before.
const SFceEngine* BvnSetFceEngine(const SFceEngine* engine);

// The engine's channels 0 to 19 in use in this process. A wrapper acquires
// one on the user-interface thread and may release it on the disposal
// thread, so the flags are guarded.
class CChannelTracker
{
public:
    static constexpr int kChannels = 20;

    static CChannelTracker& Instance();
    // The lowest free channel, now in use; -1 when all are in use.
    int Acquire();
    // Frees the channel; false for a number outside 0 to 19.
    bool Release(int channel);

private:
    std::mutex m_mutex;
    unsigned char m_inUse[kChannels] = {};
};

// Deletes "ftplog.txt" in the running program's folder (nothing writes it
// any more); a failed deletion is ignored.
class CFtpLogFile
{
public:
    CFtpLogFile();
    static QString FilePath();
};

// An event that wakes one waiter and then resets itself.
class CAutoResetEvent
{
public:
    void Set();
    void Reset();
    // true when the event was signalled within timeoutMs (it is reset then).
    bool Wait(int timeoutMs);

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_signalled = false;
};

// One engine channel for one FTP connection. The engine's driving runs on a
// worker thread of the wrapper; the calling thread posts one operation at a
// time and waits for its end, telling the status receiver every 500 ms.
class CFCEWrapper : public IGenericFTP
{
public:
    // Own codes of the last result.
    static constexpr int kErrCancelled = -2500;
    static constexpr int kErrMutexWait = -2499;
    static constexpr int kErrCommandEvent = -2498;
    // The engine's parameters and mode that the wrapper sets.
    static constexpr int kParamBlocking = 6;
    static constexpr int kParamPort = 9;
    static constexpr int kParamPassive = 12;
    static constexpr int kParamSecurity = 100;
    static constexpr int kParamSendInPlace = 101;
    static constexpr int kBinaryMode = 66;
    // Sizes of the engine's buffers and the pause before greeting again.
    static constexpr int kServerDirBytes = 512;
    static constexpr int kErrorTextBytes = 256;
    static constexpr int kListingBytes = 65536;
    static constexpr int kHelloPauseMs = 1500;

    // receiver is borrowed; null after Shutdown.
    explicit CFCEWrapper(IFCEStatusReceiver* receiver);
    ~CFCEWrapper() override;
    CFCEWrapper(const CFCEWrapper&) = delete;
    CFCEWrapper& operator=(const CFCEWrapper&) = delete;

    // Takes a channel, attaches the engine once per process and starts the
    // worker; false, shut down, on failure.
    bool Init();
    // Stops the worker, closes the connection and frees the channel; a second
    // call does nothing.
    void Shutdown();
    // The transport security (the engine's parameter 100) of later Connects.
    void SetSecurity(int security) { m_nSecurity = security; }
    // Later PutFiles send under the file's own name (the engine's parameter
    // 101), for a server that refuses renames.
    void SetSendInPlace(bool inPlace) { m_bSendInPlace = inPlace; }
    // After Abort: once the aborted operation has ended, operations reach
    // the server again (a clean-up of what it left); false when it did not
    // end in time.
    bool Resume();
    int GetChannel() const { return m_nChannel; }
    // After a login: whether it went over TLS.
    bool IsEncrypted() const { return m_engine.IsEncrypted(m_nChannel) == 1; }
    // After a PutFile that replaced a file: the replaced file stayed on the
    // server beside it, its deletion refused.
    bool IsOldFileLeft() const { return m_engine.IsOldFileLeft(m_nChannel) == 1; }
    // After a PutFile that an abort stopped once the server was asked to put
    // the new file in its place, before it answered: the file may be the
    // new one. GetOldFileName then names where the live file waits, moved
    // aside for it, until the next connection settles it; empty where it
    // was not moved.
    bool MayHaveReplaced() const { return m_engine.IsOldFileLeft(m_nChannel) == 2; }
    // Then the names they stayed under (one where the live file waits), in
    // the upload's folder.
    QStringList GetOldFileNames() const;
    // The user has been told of the files the uploads left that way: no
    // later login names them. Untold, the next login names them once.
    void OldFilesTold() const;
    // After a PutFile: the name it sent the file under, in the upload's
    // folder (its part name, of that upload's own); empty before any.
    QString GetPartName() const;
    // After a login: what it found left by uploads stopped while a live file
    // waited aside, and what it did with it; one line each.
    QStringList GetSettled() const;

    bool Connect(const QString& server, const QString& user, const QString& password, int passive,
                 int port) override;
    bool Close() override;
    QString GetLastErrorText() override;
    int GetLastErrorCode() override { return m_nLastResult; }
    bool PutFile(const QString& localPath, const QString& remotePath) override;
    bool GetFile(const QString& remotePath, const QString& localPath) override;
    void Abort() override;
    bool GetServerDir(QString& folder) override;
    bool SetServerDir(const QString& folder) override;
    bool MakeServerDir(const QString& folder) override;
    bool DelServerDir(const QString& folder) override;
    bool GetList(CStringArrayEx& names, const QString& filter, int kind) override;
    bool DelFile(const QString& path) override;
    bool ChMod(const QString& path, const QString& mode) override;
    // Sends a raw command in the current server folder; a reply of 400 or
    // above fails it.
    bool Command(const QString& command);
    // The code of the server's last reply to the last failed operation
    // (550, ...); 0 when the server gave none.
    int GetLastReplyCode();

    // The name without a link target: from the first "->" on, cut and
    // trailing blanks trimmed.
    static QString CutLinkTarget(const QString& name);
    // Whether a listed name can be one component of a path.
    static bool IsUsableRemoteName(const QString& name);

private:
    void WorkerLoop();
    void RunDriver();
    bool Execute(EFTPOperation operation, bool checkResult);
    bool WaitUntilIdle();
    bool PostOperation(EFTPOperation operation);
    bool WaitForDone(EFTPOperation operation, bool checkResult);
    void Notify(EFTPOperation operation, IFCEStatusReceiver::EStatus status);
    void StopWorker();
    // Stores an engine call's result as the last result; true when it is
    // not negative.
    bool Store(int result);
    // After a cancel no operation starts on the engine any more: false, with
    // the cancel as the last result.
    bool NotCancelled();
    // A UTF-8 copy of text that lives until the operation ends; null (and
    // the engine's "bad text" as the last result) for a text holding NUL,
    // which the engine would read shorter.
    const char* KeepUtf8(const QString& text);
    void FreeUtf8Copies() { m_utf8Copies.clear(); }
    // A path command of the engine, then driving it with result check.
    bool RunPathOperation(int (*call)(int, const char*), const QString& path, EFTPOperation operation);
    bool PrepareTransfer(const QString& localPath, const QString& remotePath, EFTPOperation operation);

    const SFceEngine& m_engine;
    int m_nChannel = -1;
    std::atomic<int> m_nLastResult{0};
    std::atomic<IFCEStatusReceiver*> m_pStatusReceiver;
    std::list<QByteArray> m_utf8Copies;
    std::unique_ptr<CAutoResetEvent> m_pCommandEvent;
    std::thread m_worker;
    std::unique_ptr<std::mutex> m_pMutex;
    std::unique_ptr<CAutoResetEvent> m_pDoneEvent;
    int m_nPendingOperation = eFTPOpNone; // guarded by m_pMutex
    std::atomic<bool> m_bBusy{false};
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<bool> m_bExit{false};
    int m_nSecurity = 1; // the engine's own default: TLS when offered
    bool m_bSendInPlace = false;
    std::unique_ptr<CFtpLogFile> m_pLogFile;
};
