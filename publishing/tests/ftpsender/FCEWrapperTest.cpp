// The engine wrapper over a fake engine: channels, the worker's timing and
// status reports, cancelling, listings and the engine calls of each
// operation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "FCEWrapper.h"
#include "FakeFceEngine.h"
#include "StringArrayEx.h"
#include "filebytes.h"

namespace {
// One status report as the receiver got it. Kept as values so that a whole run of reports can be
// compared as a vector, with order and count included.
struct SStatusCall
{
    EFTPOperation operation;
    IFCEStatusReceiver::EStatus status;
    bool operator==(const SStatusCall&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SStatusCall. Without it a failed comparison would show only the raw bytes of the struct.
void PrintTo(const SStatusCall& call, std::ostream* out)
{
    *out << "{op " << int(call.operation) << ", status " << int(call.status) << "}";
}

// Stores every report in order and notes whether one came on another thread than the one that
// built the recorder. A test must therefore build it on the thread that calls the wrapper.
class CStatusRecorder : public IFCEStatusReceiver
{
public:
    void OnStatusUpdate(EFTPOperation operation, EStatus status) override
    {
        calls.push_back({operation, status});
        // Only noted here and never set back to false, so one stray report among many is still
        // seen when the test looks at the flag at the end.
        if (std::this_thread::get_id() != m_thread)
            wrongThread = true;
        // Runs after the report was stored, so a hook that cancels the operation leaves the report
        // that triggered it in the list, ahead of whatever the cancel brings.
        if (onUpdate)
            onUpdate(status);
    }
    std::vector<SStatusCall> calls;
    bool wrongThread = false;
    std::function<void(EStatus)> onUpdate;

private:
    std::thread::id m_thread = std::this_thread::get_id();
};

// The failure of Init is an EXPECT because GoogleTest's ASSERT macros need a function returning
// void; the caller gets the wrapper either way. Tests that pass a receiver declare it before the
// wrapper, so it outlives the wrapper.
std::unique_ptr<CFCEWrapper> StartedWrapper(IFCEStatusReceiver* receiver = nullptr)
{
    auto wrapper = std::make_unique<CFCEWrapper>(receiver);
    EXPECT_TRUE(wrapper->Init());
    // Drops what was recorded up to here, so the call lists in the tests begin with the operation
    // under test. The attach counter is not touched by this: the channel test still reads 1 after
    // many starts.
    CFakeFceEngine::Get().ClearCalls();
    return wrapper;
}

// A Unix listing line of a file or a folder.
QByteArray UnixLine(const QByteArray& name, bool folder = false)
{
    // Gives the line without a line end, which the callers add in the form they want to test.
    // UnixLine("images", true) is "drwxr-xr-x 1 owner group 531 Jan 29 03:26 images".
    return (folder ? "drwxr-xr-x" : "-rw-r--r--") + QByteArray(" 1 owner group 531 Jan 29 03:26 ") + name;
}
} // namespace

TEST(FCEWrapperChannels, TwentyAtOnceTheFreedLowestIsTakenNextAndEngineAttachesOnce)
{
    const CFakeFceScope fake(SFakeFceScript(), true);
    std::vector<std::unique_ptr<CFCEWrapper>> wrappers;
    // The vector keeps the wrappers alive, so no channel is returned during the loop and the
    // numbers have to come out as 0, 1, 2 and so on.
    for (int i = 0; i < CChannelTracker::kChannels; ++i) {
        wrappers.push_back(StartedWrapper());
        EXPECT_EQ(wrappers.back()->GetChannel(), i);
    }
    EXPECT_EQ(CFakeFceEngine::Get().AttachCalls(), 1);

    // With every channel held, Init fails and the number stays -1. The text carries no error code
    // here, unlike the one after a failed attach.
    CFCEWrapper twentyFirst(nullptr);
    EXPECT_FALSE(twentyFirst.Init());
    EXPECT_EQ(twentyFirst.GetChannel(), -1);
    EXPECT_EQ(twentyFirst.GetLastErrorText(), "The FTP engine could not be started.");

    wrappers[4].reset();
    // This wrapper is a temporary that dies at the end of the statement and gives channel 4 back,
    // which is why the next line can expect 4 once more.
    EXPECT_EQ(StartedWrapper()->GetChannel(), 4);
    wrappers[4] = StartedWrapper();
    EXPECT_EQ(wrappers[4]->GetChannel(), 4);
    // Shutting down twice frees the channel once and does no harm.
    wrappers[7]->Shutdown();
    wrappers[7]->Shutdown();
    EXPECT_EQ(wrappers[7]->GetChannel(), -1);
    // Channel 7 is the only free one at this point, so getting it shows that the first Shutdown
    // returned it and the second did not upset the count.
    EXPECT_EQ(StartedWrapper()->GetChannel(), 7);
}

TEST(FCEWrapperChannels, FailedAttachFailsInitAndFreesTheChannel)
{
    SFakeFceScript script;
    script.attachResult = eFceNoHandle;
    const CFakeFceScope fake(script, true);
    CFCEWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Init());
    EXPECT_EQ(wrapper.GetLastErrorCode(), eFceNoHandle);
    EXPECT_EQ(wrapper.GetChannel(), -1);
    EXPECT_EQ(wrapper.GetLastErrorText(),
              QStringLiteral("The FTP engine could not be started. (Error Code: %1)").arg(eFceNoHandle));
    // Acquire hands out the lowest free channel, so 0 proves that the failed Init kept nothing. No
    // wrapper owns this channel, so it must be released by hand or later tests would start at 1.
    EXPECT_EQ(CChannelTracker::Instance().Acquire(), 0);
    EXPECT_TRUE(CChannelTracker::Instance().Release(0));
    // Valid channels run from 0 to kChannels - 1. The number one past the end is refused with
    // false.
    EXPECT_FALSE(CChannelTracker::Instance().Release(CChannelTracker::kChannels));
}

TEST(FCEWrapperChannels, CreatingAWrapperDeletesTheOldLogBesideTheProgram)
{
    const CFakeFceScope fake;
    const QString log = QDir(QCoreApplication::applicationDirPath()).filePath("ftplog.txt");
    // The file has to exist first, or its absence after the constructor would prove nothing.
    ASSERT_TRUE(Touch(log));
    const CFCEWrapper wrapper(nullptr);
    EXPECT_FALSE(QFile::exists(log));
    // Nothing to delete is no failure.
    const CFCEWrapper another(nullptr);
}

// "Running" for each half second the caller waited, then the end once. How
// many halves a run of 1.2 s fills depends on how busy the machine is (a
// late wake-up of the waiting thread makes one half longer), never less
// than one.
TEST(FCEWrapperTiming, StatusReportsEveryHalfSecondThenTheEnd)
{
    using S = IFCEStatusReceiver;
    // Each length of operation is run with a good and a bad engine result. For 0 ms the least
    // number of running reports is 0 and not an exact count, since a slow machine may still fit
    // one in.
    const struct
    {
        int operationMs;
        int driveResult;
        bool ok;
        int leastRunning;
        S::EStatus end;
    } cases[] = {
        {1200, 0, true, 1, S::eStatusDone},
        {1200, -9, false, 1, S::eStatusFailed},
        {0, 0, true, 0, S::eStatusDone},
        {0, -9, false, 0, S::eStatusFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operationMs << " ms ending " << c.driveResult);
        SFakeFceScript script;
        script.operationMs = c.operationMs;
        script.driveResult = c.driveResult;
        const CFakeFceScope fake(script);
        CStatusRecorder receiver;
        const auto wrapper = StartedWrapper(&receiver);
        EXPECT_EQ(wrapper->SetServerDir("/www"), c.ok);
        EXPECT_EQ(wrapper->GetLastErrorCode(), c.driveResult);
        // Must stop the test when nothing was reported: back() and end() - 1 below are undefined
        // on an empty vector.
        ASSERT_FALSE(receiver.calls.empty());
        EXPECT_EQ(receiver.calls.back(), (SStatusCall{eFTPOpSetServerDir, c.end}));
        const std::vector<SStatusCall> before(receiver.calls.begin(), receiver.calls.end() - 1);
        // Compared with a vector of the same length filled with the running report. This demands
        // that everything before the end is "running" without fixing how many there were.
        EXPECT_EQ(before, std::vector<SStatusCall>(before.size(), {eFTPOpSetServerDir, S::eStatusRunning}));
        EXPECT_GE(int(before.size()), c.leastRunning);
        EXPECT_FALSE(receiver.wrongThread);
    }
}

// The cancel is not used up by the first operation that fails on it: the second one fails the same
// way. Reading the server folder still works afterwards.
TEST(FCEWrapperCancel, AbortFailsEveryLaterDrivenOperationButNotTheServerFolder)
{
    const CFakeFceScope fake;
    const auto wrapper = StartedWrapper();
    wrapper->Abort();
    EXPECT_FALSE(wrapper->MakeServerDir("/new"));
    EXPECT_EQ(wrapper->GetLastErrorCode(), CFCEWrapper::kErrCancelled);
    EXPECT_EQ(wrapper->GetLastErrorText(), "The operation was cancelled");
    EXPECT_FALSE(wrapper->SetServerDir("/www"));
    EXPECT_EQ(wrapper->GetLastErrorCode(), CFCEWrapper::kErrCancelled);
    QString folder;
    EXPECT_TRUE(wrapper->GetServerDir(folder));
    EXPECT_EQ(folder, "/home/site");
    // Nothing started on the engine after the cancel, and an idle engine is
    // not asked to abort.
    EXPECT_EQ(CFakeFceEngine::Get().Calls(),
              QStringList({"SetInteger 6 1", "GetServerDir", "SetInteger 6 0"}));
}

TEST(FCEWrapperCancel, AbortDuringAnOperationEndsItAsCancelled)
{
    // Far longer than the abort may take: an operation that ran its course
    // would succeed.
    SFakeFceScript script;
    script.operationMs = 120000;
    const CFakeFceScope fake(script);
    CStatusRecorder receiver;
    const auto wrapper = StartedWrapper(&receiver);
    // Called from inside the status report, so the abort comes on the waiting thread while the
    // engine is busy. The hook also runs for the final failed report, so a second Abort on a
    // finished operation has to be harmless.
    receiver.onUpdate = [&](IFCEStatusReceiver::EStatus) { wrapper->Abort(); };
    EXPECT_FALSE(wrapper->MakeServerDir("/www/new"));
    EXPECT_TRUE(CFakeFceEngine::Get().Calls().contains("Abort"));
    // The engine ends the aborted operation with its own code; the caller
    // and a later reader see the cancel.
    using S = IFCEStatusReceiver;
    // Exactly one running report: the abort comes with the first half second, and the next thing
    // the receiver hears is the failure.
    EXPECT_EQ(receiver.calls, (std::vector<SStatusCall>{{eFTPOpMakeServerDir, S::eStatusRunning},
                                                        {eFTPOpMakeServerDir, S::eStatusFailed}}));
    EXPECT_EQ(wrapper->GetLastErrorCode(), CFCEWrapper::kErrCancelled);
    EXPECT_EQ(wrapper->GetLastErrorText(), "The operation was cancelled");
}

TEST(FCEWrapperErrors, EngineErrorTextGreetsTheServerAgainAfterAPause)
{
    SFakeFceScript script;
    script.driveResult = eFceNotConnected;
    script.errorText = "not logged in";
    script.helloResult = 0;
    const CFakeFceScope fake(script);
    const auto wrapper = StartedWrapper();
    EXPECT_FALSE(wrapper->DelFile("/www/old.php"));
    // The code has to be read before the text. Reading the text sends a new greeting whose result,
    // 0 here, replaces the code of the failed deletion.
    EXPECT_EQ(wrapper->GetLastErrorCode(), eFceNotConnected);
    // Remembers how many calls there were, so that mid() below leaves only those made by asking
    // for the text.
    const QStringList before = CFakeFceEngine::Get().Calls();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(wrapper->GetLastErrorText(), "not logged in");
    // The pause is spent inside GetLastErrorText, so the caller is blocked for at least
    // kHelloPauseMs. Only a lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(CFCEWrapper::kHelloPauseMs));
    EXPECT_EQ(CFakeFceEngine::Get().Calls().mid(before.size()),
              QStringList({QStringLiteral("ErrorText %1").arg(eFceNotConnected), "SetInteger 6 1", "Hello",
                           "SetInteger 6 0"}));
    // The greeting's result is the last result now.
    EXPECT_EQ(wrapper->GetLastErrorCode(), 0);
}

TEST(FCEWrapperErrors, OperationsAfterShutdownFailAsSyncErrors)
{
    const CFakeFceScope fake;
    const auto wrapper = StartedWrapper();
    // The object outlives its channel: operations on it then fail with a code and a text of their
    // own and can still be queried.
    wrapper->Shutdown();
    EXPECT_FALSE(wrapper->SetServerDir("/www"));
    EXPECT_EQ(wrapper->GetLastErrorCode(), CFCEWrapper::kErrMutexWait);
    EXPECT_EQ(wrapper->GetLastErrorText(), "Internal Sync. Object Error");
}

TEST(FCEWrapperErrors, TextHoldingNulNeverReachesTheEngine)
{
    const CFakeFceScope fake;
    const auto wrapper = StartedWrapper();
    // A C string made from this path would end at the NUL and name /www/keep.php, a different file
    // from the one asked for. The wrapper has to refuse the text before the engine sees it.
    const QString path = QStringLiteral("/www/keep.php") + QChar(0) + QStringLiteral("x");
    EXPECT_FALSE(wrapper->DelFile(path));
    EXPECT_EQ(wrapper->GetLastErrorCode(), eFceBadText);
    EXPECT_FALSE(wrapper->SetServerDir(path));
    EXPECT_TRUE(CFakeFceEngine::Get().Calls().isEmpty())
        << CFakeFceEngine::Get().Calls().join("; ").toStdString();
}

TEST(FCEWrapperOperations, EachOperationMakesTheEngineCallsInOrder)
{
    // The list in each row is complete, so an extra, missing or reordered engine call fails the
    // row. Paths are split at the last slash: "/www/data/entries.csv" becomes the folder
    // "/www/data" and the file "entries.csv".
    const struct
    {
        const char* what;
        std::function<bool(CFCEWrapper&)> run;
        QStringList calls;
    } cases[] = {
        {"connect",
         [](CFCEWrapper& w) {
             // Only stored until Connect, which passes it on as "SetInteger 100 2" before the
             // connection is made. The recorded Connect call names host and user but not the
             // password.
             w.SetSecurity(2);
             return w.Connect("ftp.example.org", "user", "secret", 1, 2121);
         },
         {"SetInteger 6 0", "SetInteger 9 2121", "SetInteger 12 1", "SetInteger 100 2",
          "Connect ftp.example.org user"}},
        {"put keeps the local name",
         [](CFCEWrapper& w) { return w.PutFile("/tmp/forms/form.php", "/www/site/other.php"); },
         {"SetLocalDir /tmp/forms/", "SetServerDir /www/site", "SetMode 66", "SetInteger 101 0",
          "PutFile form.php"}},
        {"put into the root, under its own name",
         [](CFCEWrapper& w) {
             // Turns the "SetInteger 101 0" of the row before into "SetInteger 101 1". A remote
             // path without a slash has no folder part, so the server folder becomes "/".
             w.SetSendInPlace(true);
             return w.PutFile("/tmp/forms/form.php", "form.php");
         },
         {"SetLocalDir /tmp/forms/", "SetServerDir /", "SetMode 66", "SetInteger 101 1", "PutFile form.php"}},
        {"get",
         [](CFCEWrapper& w) { return w.GetFile("/www/data/entries.csv", "/tmp/copy/x.csv"); },
         {"SetLocalDir /tmp/copy/", "SetServerDir /www/data", "SetMode 66", "GetFile entries.csv"}},
        {"chmod",
         [](CFCEWrapper& w) { return w.ChMod("/www/form.php", "777"); },
         {"Command SITE CHMOD 777 /www/form.php"}},
        {"remove folder",
         [](CFCEWrapper& w) { return w.DelServerDir("/www/old"); },
         {"DelServerDir /www/old"}},
        {"server folder",
         [](CFCEWrapper& w) {
             QString folder;
             return w.GetServerDir(folder) && folder == "/home/site";
         },
         {"SetInteger 6 1", "GetServerDir", "SetInteger 6 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fake and a new wrapper for each row, so settings such as the security or sending
        // in place do not leak into the next one.
        const CFakeFceScope fake;
        const auto wrapper = StartedWrapper();
        EXPECT_TRUE(c.run(*wrapper));
        EXPECT_EQ(CFakeFceEngine::Get().Calls(), c.calls);
    }
}

TEST(FCEWrapperOperations, CloseClosesOnlyAConnectedChannelOnce)
{
    const CFakeFceScope fake;
    const auto wrapper = StartedWrapper();
    // Closing what was never connected counts as success but must not reach the engine.
    EXPECT_TRUE(wrapper->Close());
    EXPECT_FALSE(CFakeFceEngine::Get().Calls().contains("Close"));
    ASSERT_TRUE(wrapper->Connect("host", "user", "pw", 1, 21));
    EXPECT_TRUE(wrapper->Close());
    // The second Close succeeds as well, and the count below stays at 1 because the first one
    // already ended the connection.
    EXPECT_TRUE(wrapper->Close());
    EXPECT_EQ(CFakeFceEngine::Get().Calls().count("Close"), 1);
}

TEST(FCEWrapperListing, NamesOfEachKindFromTheListingLines)
{
    using G = IGenericFTP;
    // One file, one folder, one link and a summary line that is no entry. The link is expected
    // among the folders and not among the files, and its target is cut off.
    const QByteArray mixed = UnixLine("index.html") + "\r\n" + UnixLine("images", true) + "\r\n" +
                             "lrwxrwxrwx 1 owner group 7 Jan 29 03:26 bin -> usr/bin\r\n" + "total 12\r\n";
    // Names with a slash, a backslash or a control character are dropped, and so are "." and "..",
    // while the rest of the listing is kept. An unknown kind succeeds with no names. The UTF-8
    // name is split into two literals because the "e" after \x9F would otherwise be read as
    // another hex digit.
    const struct
    {
        const char* what;
        QByteArray listing;
        int kind;
        QStringList names;
    } cases[] = {
        {"empty folder", "", G::eListAll, {}},
        {"summary line only", "total 0\r\n", G::eListAll, {}},
        {"all", mixed, G::eListAll, {"index.html", "images", "bin"}},
        {"folders and links", mixed, G::eListFolders, {"images", "bin"}},
        {"files", mixed, G::eListFiles, {"index.html"}},
        {"unknown kind", mixed, 4, {}},
        {"line ends with and without CR",
         UnixLine("README") + "\r\n" + UnixLine("LICENSE") + "\n",
         G::eListFiles,
         {"README", "LICENSE"}},
        {"dots",
         UnixLine(".", true) + "\n" + UnixLine("..", true) + "\n" + UnixLine("site", true) + "\n",
         G::eListFolders,
         {"site"}},
        {"names that are no path component",
         UnixLine("a\\b.php") + "\n" + UnixLine("../../etc/passwd") + "\n" + UnixLine("bell\x07.txt") + "\n" +
             "+i8388621.48594,m825718503,r,s280,\tup/load.php\r\n" + UnixLine("ok.txt") + "\n",
         G::eListFiles,
         {"ok.txt"}},
        {"UTF-8 name",
         UnixLine("gr\xC3\xBC\xC3\x9F"
                  "e.txt") +
             "\n",
         G::eListFiles,
         {"grüße.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SFakeFceScript script;
        script.listing = c.listing;
        const CFakeFceScope fake(script);
        const auto wrapper = StartedWrapper();
        // An entry that is there beforehand shows that GetList appends to the array and does not
        // clear it.
        CStringArrayEx names{"kept"};
        EXPECT_TRUE(wrapper->GetList(names, "*", c.kind));
        EXPECT_EQ(names, QStringList{"kept"} + c.names);
    }
}

TEST(FCEWrapperListing, OnlyTheFirst65536BytesAreRead)
{
    // 64-byte lines: the first 1024 fill the buffer exactly.
    QByteArray listing;
    // 1100 lines of 64 bytes are 70400 bytes, 4864 more than the limit of 65536, so the last 76
    // lines lie beyond it.
    for (int i = 0; i < 1100; ++i) {
        QByteArray line = UnixLine("f" + QByteArray::number(i).rightJustified(5, '0'));
        // The line is 48 characters long before padding, 42 of them in front of the name. Fifteen
        // underscores bring it to 63 and the line feed makes 64, so no line straddles the limit.
        line = line.leftJustified(63, '_') + "\n";
        ASSERT_EQ(line.size(), 64);
        listing += line;
    }
    SFakeFceScript script;
    script.listing = listing;
    const CFakeFceScope fake(script);
    const auto wrapper = StartedWrapper();
    CStringArrayEx names;
    ASSERT_TRUE(wrapper->GetList(names, "*", IGenericFTP::eListFiles));
    ASSERT_EQ(names.size(), 1024);
    // Counting starts at f00000, so the 1024th name is f01023. Only its start is compared because
    // the underscores are part of the name.
    EXPECT_TRUE(names.last().startsWith("f01023"));
}

TEST(FCEWrapperListing, FailedListingFailsAndAddsNothing)
{
    SFakeFceScript script;
    script.listing = UnixLine("index.html") + "\n";
    // The listing holds a good line, yet the operation ends with an error. Lines that arrived
    // before the failure must not be handed out as if the listing were whole.
    script.listDriveResult = -9;
    const CFakeFceScope fake(script);
    const auto wrapper = StartedWrapper();
    CStringArrayEx names;
    EXPECT_FALSE(wrapper->GetList(names, "*", IGenericFTP::eListAll));
    EXPECT_TRUE(names.isEmpty());
}

TEST(FCEWrapperListing, LinkTargetsAreCutFromNames)
{
    const struct
    {
        QString name, cut;
    } cases[] = {{"bin -> usr/bin", "bin"}, {"bin  ->x", "bin"}, {"plain", "plain"}, {"a->b->c", "a"}};
    // The name ends at the first "->" and loses the blanks before it: "a->b->c" gives "a", and
    // "bin  ->x" gives "bin".
    for (const auto& c : cases)
        EXPECT_EQ(CFCEWrapper::CutLinkTarget(c.name), c.cut) << c.name.toStdString();
}
