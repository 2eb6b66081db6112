// The FTP client over a fake engine: what a server cannot be made to do on
// demand, the client without an engine, the events handled while it waits,
// and its disposal on another thread.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "FCEWrapper.h"
#include "FTPClient.h"
#include "FakeFceEngine.h"
#include "RecordingPrompts.h"
#include "RecordingReporter.h"
#include "StringArrayEx.h"

namespace {
// Counts the events of one type that reach it.
class CClientEventSpy : public QObject
{
public:
    // Holds the one type to count; an event of another type still reaches QObject but leaves the
    // count alone.
    explicit CClientEventSpy(QEvent::Type type) : m_type(type) {}
    int received = 0;

protected:
    // Counts at delivery, so an event that the client's wait takes away beforehand leaves the
    // count at 0.
    bool event(QEvent* e) override
    {
        if (e->type() == m_type)
            ++received;
        return QObject::event(e);
    }

private:
    QEvent::Type m_type;
};
} // namespace

// Login answers 1 although the folder query after the connect fails. The home folder stays empty
// and the reporter gets one error, made of the failed step, the scripted code -9 and the fake's
// default error text in brackets.
TEST(FTPClientFake, LoginSucceedsWhenTheServerFolderCannotBeRead)
{
    SFakeFceScript script;
    script.getServerDirResult = -9;
    const CFakeFceScope fake(script);
    CRecordingReporter reporter;
    CFTPClient client(&reporter);
    EXPECT_EQ(client.Login("ftp.example.org", "user", "pw", 1, 21), 1);
    EXPECT_EQ(client.GetHomeFolder(), "");
    EXPECT_EQ(reporter.errors, QStringList{"Change directory failed(Error Code: -9)[fake failure]"});
}

TEST(FTPClientFake, LoginHandsTheSecurityChoiceToTheEngine)
{
    const CFakeFceScope fake;
    CFTPClient client(nullptr);
    for (const int security : {2, 0}) {
        // Each round starts with an empty record, so the SetInteger call looked for below must
        // come from this login and not from the one before.
        CFakeFceEngine::Get().ClearCalls();
        client.SetFTPSecurity(security);
        ASSERT_EQ(client.Login("ftp.example.org", "user", "pw", 0, 21), 1);
        EXPECT_TRUE(
            CFakeFceEngine::Get().Calls().contains(QStringLiteral("SetInteger 100 %1").arg(security)));
        EXPECT_EQ(client.GetHomeFolder(), "/home/site");
    }
}

// The fake fills the listing buffer before the operation is driven, so index.html is already in
// memory when driving ends with -28. A client that read the buffer without looking at the result
// would return that name. Only listings fail here, since driveResult stays 0, and the three calls
// must leave one error each.
TEST(FTPClientFake, FailedListingIsAnErrorNotAnEmptyFolder)
{
    SFakeFceScript script;
    script.listing = "-rw-r--r-- 1 owner group 531 Jan 29 03:26 index.html\r\n";
    script.listDriveResult = -28;
    const CFakeFceScope fake(script);
    CRecordingReporter reporter;
    CFTPClient client(&reporter);
    CStringArrayEx names;
    CFolderList folders;
    EXPECT_EQ(client.GetListOfFiles("/www", names, "*"), 0);
    EXPECT_EQ(client.GetListOfFolders("/www", names), 0);
    EXPECT_EQ(client.GetListOfFolders("/www", folders), 0);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(folders.GetSize(), 0);
    EXPECT_EQ(reporter.errors,
              QStringList(3, "Listing the folder /www failed(Error Code: -28)[fake failure]"));
}

TEST(FTPClientFake, WithoutAnEngineTheStartFailureIsShownAndServerOperationsAnswerZero)
{
    const CFakeFceScope fake;
    // These wrappers occupy all the channels, which leaves none for the client below. They are
    // declared after the fake, so they are destroyed before the previous engine table is put back.
    std::vector<std::unique_ptr<CFCEWrapper>> holders;
    for (int i = 0; i < CChannelTracker::kChannels; ++i) {
        holders.push_back(std::make_unique<CFCEWrapper>(nullptr));
        ASSERT_TRUE(holders.back()->Init());
    }
    // The answer must be queued before the client exists, because the constructor itself shows the
    // message box.
    BvnTestPrompts().QueueButton(IDOK);
    CRecordingReporter reporter;
    CFTPClient client(&reporter);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "The FTP engine could not be started.");
    // Removes the calls made by the holders, so that the empty record checked at the end speaks
    // for the client alone.
    CFakeFceEngine::Get().ClearCalls();

    CStringArrayEx names;
    CFolderList folders;
    QString folder;
    // Starts at -1, a value the client does not give, so the 0 checked later proves that
    // EnsureFolder wrote it even though it failed.
    int existed = -1;
    // The position in this list is the number printed on a failure: operation 0 is Login, 4 is
    // EnsureFolder and 12 is the listing into a CFolderList.
    const std::vector<std::function<int()>> operations{
        [&] { return client.Login("ftp.example.org", "user", "pw", 1, 21); },
        [&] { return client.Disconnect(); },
        [&] { return client.GetCWD(folder); },
        [&] { return client.IsFolderExisting("/www"); },
        [&] { return client.EnsureFolder("/www/a", &existed); },
        [&] { return client.Upload("/tmp/form.php", "/www/form.php"); },
        [&] { return client.Download("/www/form.php", "/tmp/form.php"); },
        [&] { return client.DeleteRemoteFile("/www/form.php"); },
        [&] { return client.RemoveDirectoryW("/www"); },
        [&] { return client.ChMod("/www/form.php", "777"); },
        [&] { return client.GetListOfFiles("/www", names, "*"); },
        [&] { return client.GetListOfFolders("/www", names); },
        [&] { return client.GetListOfFolders("/www", folders); },
    };
    for (size_t i = 0; i < operations.size(); ++i)
        EXPECT_EQ(operations[i](), 0) << "operation " << i;
    EXPECT_EQ(existed, 0);
    // Unlike the operations above, this one answers 1 when it cannot ask the server, so a 1 is no
    // proof that the folder was read.
    EXPECT_EQ(client.IsFolderEmpty("/www"), 1);
    // Cancelling still succeeds and is remembered, and the check below shows that no Abort went to
    // the engine.
    EXPECT_EQ(client.Cancel(), 1);
    EXPECT_EQ(client.IsCanceled(), 1);
    EXPECT_TRUE(CFakeFceEngine::Get().Calls().isEmpty())
        << CFakeFceEngine::Get().Calls().join("; ").toStdString();
    EXPECT_TRUE(reporter.errors.isEmpty());
}

TEST(FTPClientFake, WhileWaitingWindowClosesAreDroppedAndOtherEventsRun)
{
    SFakeFceScript script;
    // The deletion has to last long enough for the client to handle the posted events while it
    // waits; with the default of 0 the first drive would already finish it.
    script.operationMs = 1200;
    const CFakeFceScope fake(script);
    // Freshly registered types are used by nothing else in Qt, so the spies count just the events
    // posted here.
    const auto consumedType = QEvent::Type(QEvent::registerEventType());
    const auto passedType = QEvent::Type(QEvent::registerEventType());
    CRecordingReporter reporter;
    // Returning true takes the event away from its receiver, which is why consumedSpy must stay at
    // 0 while passedSpy reaches 1.
    reporter.consume = [&](QEvent* event) { return event->type() == consumedType; };
    CFTPClient client(&reporter);

    QWidget window;
    window.show();
    // The close event is posted to the native window object, which a widget has only once it has
    // been created, here by show().
    ASSERT_TRUE(window.windowHandle());
    CClientEventSpy consumedSpy(consumedType);
    CClientEventSpy passedSpy(passedType);
    // Posted events wait in the queue, which then owns them, until events are processed. None of
    // the three is delivered before the deletion below starts to wait.
    QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
    QCoreApplication::postEvent(&consumedSpy, new QEvent(consumedType));
    QCoreApplication::postEvent(&passedSpy, new QEvent(passedType));

    EXPECT_EQ(client.DeleteRemoteFile("/www/old.php"), 1);
    EXPECT_EQ(passedSpy.received, 1);
    EXPECT_EQ(consumedSpy.received, 0);
    EXPECT_TRUE(window.isVisible());
    // Dropped, not kept for later.
    QCoreApplication::processEvents();
    // A close that had merely been put off would arrive in the processing just above and hide the
    // window.
    EXPECT_TRUE(window.isVisible());

    // Outside an operation the same close closes the window.
    QCoreApplication::postEvent(window.windowHandle(), new QCloseEvent);
    QCoreApplication::processEvents();
    // Shows that the posted close does work on this window, so the earlier checks did not pass
    // merely because it had no effect.
    EXPECT_FALSE(window.isVisible());
}

namespace {
// Makes HandleSpecialMessages callable from the test, so the decision can be checked without
// running an operation.
class CSpecialEventClient : public CFTPClient
{
public:
    CSpecialEventClient() : CFTPClient(nullptr) {}
    using CFTPClient::HandleSpecialMessages;
};
} // namespace

// Receiver and type decide together. The same quit event is dropped for the application but kept
// for another object, and the same close is dropped for a top-level widget or a QWindow but kept
// for a child widget. The result 0 means drop, 1 means deliver.
TEST(FTPClientFake, TheApplicationsQuitAndTopLevelClosesAreTheEventsToDrop)
{
    const CFakeFceScope fake;
    CSpecialEventClient client;
    QWidget window;
    QWidget child(&window);
    QWindow bare;
    QObject other;
    QEvent quit(QEvent::Quit);
    QCloseEvent close;
    QEvent timer(QEvent::Timer);
    const struct
    {
        const char* what;
        QObject* receiver;
        QEvent* event;
        int keep;
    } cases[] = {
        {"quit of the application", QCoreApplication::instance(), &quit, 0},
        {"quit of another object", &other, &quit, 1},
        {"close of a top-level widget", &window, &close, 0},
        {"close of a child widget", &child, &close, 1},
        {"close of a window", &bare, &close, 0},
        {"timer of a top-level widget", &window, &timer, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(client.HandleSpecialMessages(c.receiver, c.event), c.keep) << c.what;
}

TEST(FTPClientFake, QuarantinedClientReportsNothingAndIsDestroyedOnAnotherThread)
{
    const CFakeFceScope fake;
    CRecordingReporter reporter;
    // A plain pointer, because the other thread deletes the client below.
    auto* client = new CFTPClient(&reporter);
    ASSERT_EQ(client->Login("ftp.example.org", "user", "pw", 1, 21), 1);
    SFakeFceScript failing;
    failing.driveResult = -9;
    // Changes the script after a good login. Unlike Reset, this keeps the recorded calls and the
    // state of the last operation.
    CFakeFceEngine::Get().SetScript(failing);
    client->Quarantine();
    // Both calls still run and fail with their usual answers, 0 and 1; what the quarantine takes
    // away is the reporting.
    EXPECT_EQ(client->EnsureFolder("/new", nullptr), 0);
    EXPECT_EQ(client->IsFolderEmpty("/www"), 1);
    EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join("; ").toStdString();
    EXPECT_TRUE(reporter.progress.isEmpty());

    // From here the record holds the disposal only: the two calls expected below come from
    // DestroyObject and the delete together, in that order.
    CFakeFceEngine::Get().ClearCalls();
    IDisposableObj* disposable = client;
    bool destroyed = false;
    std::thread([&] {
        destroyed = disposable->DestroyObject();
        delete disposable;
    }).join();
    // Read only after the join, so the other thread has finished writing the flag and deleting the
    // client.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(CFakeFceEngine::Get().Calls(), QStringList({"SetInteger 6 1", "Close"}));
    // Its channel is free again.
    const int channel = CChannelTracker::Instance().Acquire();
    // With no other holder left, the tracker hands out channel 0; had the client kept its channel,
    // the number would differ.
    EXPECT_EQ(channel, 0);
    CChannelTracker::Instance().Release(channel);
}
