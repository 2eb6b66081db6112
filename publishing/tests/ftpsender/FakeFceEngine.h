/*
 * Supplies a table of static functions in place of the engine's own and lets them all work on one
 * shared object. Calls that start an operation note the time, and Driver then answers 1 until the
 * scripted duration is over, after which it gives the scripted result; other calls answer at once.
 * A scope object loads the script, puts the table in place and restores the previous one at its
 * end. A mutex guards the shared state, because client and test may run on different threads.
 */
#pragma once

// A stand-in for the FTP engine, for timing, cancel and listing cases that a
// real server cannot produce on demand. Every channel answers from one
// script; the calls (except fceDriver) are recorded as text.

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

#include "FCEWrapper.h"
#include "fce32.h"

// With the defaults each operation succeeds at the first drive, so a test sets only the fields
// that make its case.
struct SFakeFceScript
{
    int attachResult = CChannelTracker::kChannels;
    int operationMs = 0;     // how long driving an operation takes
    int driveResult = 0;     // what driving ends with
    int listDriveResult = 0; // what driving a listing ends with
    int getServerDirResult = 0;
    QByteArray serverDir = "/home/site";
    QByteArray listing; // what a listing writes (cut at the buffer's size, no zero then)
    QByteArray errorText = "fake failure";
    int helloResult = 0;
};

class CFakeFceEngine
{
public:
    static CFakeFceEngine& Get()
    {
        static CFakeFceEngine engine;
        return engine;
    }

    // Starts a test afresh: script, record, attach count and abort mark. The scope calls it at its
    // start and not at its end, so the record can still be read afterwards.
    void Reset(const SFakeFceScript& script = SFakeFceScript())
    {
        const std::lock_guard lock(m_mutex);
        m_script = script;
        m_calls.clear();
        m_attachCalls = 0;
        m_aborted = false;
        m_started = {};
    }
    void ClearCalls()
    {
        const std::lock_guard lock(m_mutex);
        m_calls.clear();
    }
    // Swaps the answers in the middle of a test and leaves the record, the start time and the
    // abort mark as they are. An operation already under way ends by the new script.
    void SetScript(const SFakeFceScript& script)
    {
        const std::lock_guard lock(m_mutex);
        m_script = script;
    }
    // Returns a copy, so the caller can go through it while other calls are being recorded.
    QStringList Calls()
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    int AttachCalls()
    {
        const std::lock_guard lock(m_mutex);
        return m_attachCalls;
    }

    // A table of its own, at an address of its own: the wrapper attaches
    // each table once.
    static const SFceEngine* NewTable()
    {
        // A list, because its elements keep their addresses when more are added, and the tables
        // handed out earlier stay in use.
        static std::list<SFceEngine> tables;
        // The functions are matched to the members of SFceEngine by position alone, so the order
        // here must follow that struct.
        tables.push_back({Attach,        SetInteger,     Connect,      Driver,      GetServerDir,
                          SetServerDir,  MakeServerDir,  DelServerDir, DelFile,     SetLocalDir,
                          SetMode,       PutFile,        GetFile,      GetList,     Command,
                          Abort,         ErrorText,      Hello,        Close,       IsEncrypted,
                          IsOldFileLeft, GetOldFileName, GetSettled,   GetPartName, OldFilesTold});
        return &tables.back();
    }

private:
    // Records a call and starts an operation that driving then finishes.
    int Start(const QString& call)
    {
        const std::lock_guard lock(m_mutex);
        m_calls << call;
        m_started = std::chrono::steady_clock::now();
        // An abort counts for the operation under way only; the next one starts without it.
        m_aborted = false;
        // Remembers the kind of operation, as Driver gives listings a result of their own.
        m_listing = call == QLatin1String("GetList");
        return 0;
    }
    int Record(const QString& call, int result)
    {
        const std::lock_guard lock(m_mutex);
        m_calls << call;
        return result;
    }

    static int Attach(int channels)
    {
        CFakeFceEngine& e = Get();
        const std::lock_guard lock(e.m_mutex);
        ++e.m_attachCalls;
        e.m_calls << QStringLiteral("Attach %1").arg(channels);
        return e.m_script.attachResult;
    }
    static int SetInteger(int, int parameter, int value)
    {
        return Get().Record(QStringLiteral("SetInteger %1 %2").arg(parameter).arg(value), 0);
    }
    // The password parameter has no name and is not recorded, so it cannot show up in a failed
    // test's output.
    static int Connect(int, const char* server, const char* user, const char*)
    {
        return Get().Start(QStringLiteral("Connect %1 %2").arg(server, user));
    }
    // Polled until it returns something other than 1. With operationMs at 1200 it answers 1 until
    // 1200 ms after Start, and with 0 the first poll ends the operation.
    static int Driver(int)
    {
        CFakeFceEngine& e = Get();
        {
            const std::lock_guard lock(e.m_mutex);
            // Checked before the time, so an aborted operation ends as aborted even when its
            // duration has already passed.
            if (e.m_aborted)
                return eFceAborted;
            if (std::chrono::steady_clock::now() - e.m_started >=
                std::chrono::milliseconds(e.m_script.operationMs))
                return e.m_listing ? e.m_script.listDriveResult : e.m_script.driveResult;
        }
        // Sleeps after the lock is released, so that Abort can get in from another thread, and
        // keeps a polling client from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    }
    static int GetServerDir(int, char* buffer, int size)
    {
        CFakeFceEngine& e = Get();
        const std::lock_guard lock(e.m_mutex);
        e.m_calls << QStringLiteral("GetServerDir");
        // A negative result leaves the buffer untouched. This query has no driving; its answer is
        // final at once.
        if (e.m_script.getServerDirResult < 0)
            return e.m_script.getServerDirResult;
        qstrncpy(buffer, e.m_script.serverDir.constData(), size_t(size));
        return 0;
    }
    static int SetServerDir(int, const char* path)
    {
        return Get().Start(QStringLiteral("SetServerDir %1").arg(path));
    }
    static int MakeServerDir(int, const char* path)
    {
        return Get().Start(QStringLiteral("MakeServerDir %1").arg(path));
    }
    static int DelServerDir(int, const char* path)
    {
        return Get().Start(QStringLiteral("DelServerDir %1").arg(path));
    }
    static int DelFile(int, const char* path) { return Get().Start(QStringLiteral("DelFile %1").arg(path)); }
    static int SetLocalDir(int, const char* folder)
    {
        return Get().Record(QStringLiteral("SetLocalDir %1").arg(folder), 0);
    }
    static int SetMode(int, int mode) { return Get().Record(QStringLiteral("SetMode %1").arg(mode), 0); }
    static int PutFile(int, const char* name) { return Get().Start(QStringLiteral("PutFile %1").arg(name)); }
    static int GetFile(int, const char* name) { return Get().Start(QStringLiteral("GetFile %1").arg(name)); }
    static int GetList(int, int, char* buffer, int size)
    {
        CFakeFceEngine& e = Get();
        // Copies the listing in a block of its own, because Start below takes the same mutex,
        // which one thread must not lock twice.
        const QByteArray listing = [&] {
            const std::lock_guard lock(e.m_mutex);
            return e.m_script.listing;
        }();
        // The whole listing is in the buffer before the operation is driven, so it is there even
        // if driving then fails. A listing of exactly size bytes fills the buffer and gets no
        // zero.
        const int copied = std::min(int(listing.size()), size);
        std::memcpy(buffer, listing.constData(), size_t(copied));
        if (copied < size)
            buffer[copied] = 0;
        return e.Start(QStringLiteral("GetList"));
    }
    static int Command(int, const char* command)
    {
        return Get().Start(QStringLiteral("Command %1").arg(command));
    }
    // Only sets the mark; the operation ends when Driver is next called.
    static int Abort(int)
    {
        CFakeFceEngine& e = Get();
        const std::lock_guard lock(e.m_mutex);
        e.m_calls << QStringLiteral("Abort");
        e.m_aborted = true;
        return 0;
    }
    static int ErrorText(int, int code, char* buffer, int size)
    {
        CFakeFceEngine& e = Get();
        const std::lock_guard lock(e.m_mutex);
        e.m_calls << QStringLiteral("ErrorText %1").arg(code);
        qstrncpy(buffer, e.m_script.errorText.constData(), size_t(size));
        return 0;
    }
    // HelloResult takes the lock and gives it back before Record is entered, so the two do not
    // block each other.
    static int Hello(int) { return Get().Record(QStringLiteral("Hello"), Get().HelloResult()); }
    static int Close(int) { return Get().Record(QStringLiteral("Close"), 0); }
    // Not recorded: every login asks it.
    static int IsEncrypted(int) { return 1; }
    static int IsOldFileLeft(int) { return 0; }
    static int GetOldFileName(int, char* buffer, int) { return Empty(buffer); }
    static int GetSettled(int, char* buffer, int) { return Empty(buffer); }
    static int GetPartName(int, char* buffer, int) { return Empty(buffer); }
    static int OldFilesTold(int) { return 0; }
    // Needs a buffer of at least one byte; the callers pass no size on.
    static int Empty(char* buffer)
    {
        buffer[0] = '\0';
        return 0;
    }

    int HelloResult()
    {
        const std::lock_guard lock(m_mutex);
        return m_script.helloResult;
    }

    std::mutex m_mutex;
    SFakeFceScript m_script;
    QStringList m_calls;
    int m_attachCalls = 0;
    bool m_aborted = false;
    bool m_listing = false; // the operation started last is a listing
    std::chrono::steady_clock::time_point m_started;
};

// Puts the fake engine (with a fresh script) in the engine's place for the
// wrappers created while it lives.
class CFakeFceScope
{
public:
    // The default table is shared by all scopes, so it is attached only the first time; newTable
    // gives a test a fresh address and thereby an attach to observe. The script is loaded before
    // the table goes in, so no call meets the old one.
    explicit CFakeFceScope(const SFakeFceScript& script = SFakeFceScript(), bool newTable = false)
    {
        CFakeFceEngine::Get().Reset(script);
        static const SFceEngine* const s_table = CFakeFceEngine::NewTable();
        m_previous = BvnSetFceEngine(newTable ? CFakeFceEngine::NewTable() : s_table);
    }
    ~CFakeFceScope() { BvnSetFceEngine(m_previous); }
    // Not copyable, since the end of a copy would put the previous engine back while the first
    // scope still lives.
    CFakeFceScope(const CFakeFceScope&) = delete;
    CFakeFceScope& operator=(const CFakeFceScope&) = delete;

private:
    const SFceEngine* m_previous = nullptr;
};
