// Logging in, folders and the engine's refusals, against a real FTP server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

#include "FceTestSupport.h"
#include "SilentPort.h"
#include "fce32.h"

class FceSessionTest : public CFceServerTest<FceSessionTest>
{
};

TEST_F(FceSessionTest, LogsInByAddressWithPortOrByPortParameter)
{
    // Both cases reach the same server: the first carries the port in its address while the
    // parameter says 21, the second has a bare address and needs the parameter.
    const struct
    {
        QByteArray server;
        int port;
    } cases[] = {
        {Server().Address(), 21}, // the address's port wins over parameter 9
        {"127.0.0.1", Server().Port()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        // Each round ends with blocking turned on, so it has to be turned off again before the
        // next login.
        ASSERT_EQ(fceSetInteger(0, eFceBlocking, 0), 0);
        ASSERT_EQ(fceSetInteger(0, eFcePort, c.port), 0);
        ASSERT_EQ(fceSetInteger(0, eFcePassive, 1), 0);
        ASSERT_EQ(fceSetInteger(0, eFceSecurity, eFcePlain), 0);
        // Without blocking, 0 means only that the login has begun; whether it succeeds comes out
        // of the driving below.
        ASSERT_EQ(fceConnect(0, c.server.constData(), CFtpTestServer::kUser, CFtpTestServer::kPassword), 0);
        int working = 0;
        int result;
        // A positive result means there is still work to do, 0 that the login is done, and a
        // negative one is an error. The loop stops at either of the last two.
        while ((result = fceDriver(0)) > 0)
            ++working;
        EXPECT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
        EXPECT_GT(working, 0) << "not blocking: the login is finished by driving";
        EXPECT_EQ(fceDriver(0), 0) << "a finished operation keeps its result";
        EXPECT_EQ(FceServerDirOf(0), "/");

        // With blocking on, fceHello does its whole exchange within the call, so its result can be
        // checked without driving.
        ASSERT_EQ(fceSetInteger(0, eFceBlocking, 1), 0);
        EXPECT_EQ(fceHello(0), 0);
        EXPECT_EQ(fceClose(0), 0);
        char buffer[512];
        // A closed channel must refuse the question and not answer with the folder of the login
        // before.
        EXPECT_EQ(fceGetServerDir(0, buffer, 512), eFceNotConnected);
    }
}

TEST_F(FceSessionTest, WrongPasswordFailsWithoutShowingIt)
{
    // An unusual text, so that finding it in the message could only mean that the password was
    // passed on.
    const char* const wrong = "Wr0ng-Secret-42";
    const int result = FceConnect(0, Server(), eFcePlain, wrong);
    ASSERT_LT(result, 0);
    const QByteArray text = FceErrorTextOf(0, result);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("530")) << "the server's reply: " << text.toStdString();
    EXPECT_TRUE(text.startsWith("The server refused the login")) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
    // The command that carries the password must not show either, even with the password itself
    // cut out.
    EXPECT_FALSE(text.contains("PASS")) << text.toStdString();
    char buffer[512];
    EXPECT_EQ(fceGetServerDir(0, buffer, 512), eFceNotConnected);
    // The channel logs in with the right password afterwards.
    EXPECT_EQ(FceConnect(0, Server()), 0);
}

TEST_F(FceSessionTest, AStoppedServerIsToldAsARefusedConnection)
{
    // Starting a server and stopping it again gives an address that was valid a moment ago but
    // where nobody listens now.
    CFtpTestServer stopped;
    ASSERT_TRUE(stopped.Start()) << stopped.Error().toStdString();
    stopped.Stop();
    const int result = FceConnect(0, stopped);
    EXPECT_EQ(result, -7);
    EXPECT_TRUE(FceErrorTextOf(0, result).startsWith("The server refused the connection"))
        << FceErrorTextOf(0, result).toStdString();
    EXPECT_EQ(fceIsEncrypted(0), eFceNotConnected);
}

TEST_F(FceSessionTest, ALoginToAPortWhereNoFtpServerAnswersCanBeAbortedAndTimesOutSayingSo)
{
    CSilentPort silent;
    ASSERT_GT(silent.Port(), 0);
    // Both logins begin together, so channel 0 serves as the clock for channel 1: while it still
    // waits, channel 1 cannot have ended by running out of time.
    for (const int channel : {0, 1}) {
        ASSERT_EQ(fceSetInteger(channel, eFceBlocking, 0), 0);
        ASSERT_EQ(fceSetInteger(channel, eFceSecurity, eFcePlain), 0);
        ASSERT_EQ(fceConnect(channel, silent.Address().constData(), CFtpTestServer::kUser,
                             CFtpTestServer::kPassword),
                  0);
    }
    // Channel 1 is aborted while it waits for the greeting: it ends at once.
    const auto started = std::chrono::steady_clock::now();
    // Neither login moves unless it is driven, so both are driven in turn. Each must still be
    // working after half a second, otherwise the abort below would meet a login that had already
    // ended.
    while (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(500)) {
        ASSERT_GT(fceDriver(0), 0);
        ASSERT_GT(fceDriver(1), 0);
    }
    // The 0 says that the abort was accepted; the aborted operation itself reports eFceAborted
    // when it is driven next.
    EXPECT_EQ(fceAbort(1), 0);
    EXPECT_EQ(FceDrive(1), eFceAborted);
    // It did not wait for its time to run out: channel 0, started with it,
    // still waits.
    int result = fceDriver(0);
    // Not fatal, and the drive below is guarded by the same condition, so a login that has already
    // ended keeps its result for the checks that follow.
    EXPECT_GT(result, 0) << "the aborted login ended only when its time ran out";

    // Channel 0 waits until its time runs out; the text says what is likely.
    if (result > 0)
        result = FceDrive(0);
    EXPECT_EQ(result, -28);
    const QByteArray text = FceErrorTextOf(0, result);
    // In words alone: libcurl's own ("... 0 bytes received") would add nothing.
    EXPECT_EQ(text, "No FTP server answered in time: the address or the port may not be an FTP server's");
    EXPECT_EQ(fceIsEncrypted(0), eFceNotConnected);
}

TEST_F(FceSessionTest, KeepsTheFolderLastChangedTo)
{
    // Made directly on the server's disk, so the test does not depend on the engine's own way of
    // making folders.
    ASSERT_TRUE(QDir(Server().Root()).mkpath("keep/deeper"));
    ASSERT_EQ(FceConnect(0, Server()), 0);
    // Each change of folder must be complete when its call returns, since the result and the
    // folder are checked at once.
    ASSERT_EQ(fceSetInteger(0, eFceBlocking, 1), 0);
    // The steps build on one another and their order matters: ".." leads to /keep only because the
    // step before went to /keep/deeper. The path with a slash at its end is told back without it.
    const struct
    {
        const char* path;
        bool changes;
        QByteArray folder;
    } steps[] = {
        {"keep", true, "/keep"},
        {"deeper", true, "/keep/deeper"},
        {"..", true, "/keep"},
        {"missing", false, "/keep"}, // a failed change leaves the folder as it was
        {"/keep/deeper/", true, "/keep/deeper"},
        {"/", true, "/"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        const int result = fceSetServerDir(0, step.path);
        if (step.changes) {
            EXPECT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
        } else {
            EXPECT_LT(result, 0);
            // 550 is the server's own reply code, so the message must carry what the server said
            // and not just that the change failed.
            EXPECT_TRUE(FceErrorTextOf(0, result).contains("550")) << FceErrorTextOf(0, result).toStdString();
        }
        // Asked after failed steps too: "missing" must leave /keep in place, or the later steps
        // would start from the wrong folder.
        EXPECT_EQ(FceServerDirOf(0), step.folder);
    }

    // Relative names of commands count from the folder last changed to.
    ASSERT_EQ(fceSetServerDir(0, "keep/deeper"), 0);
    EXPECT_EQ(fceMakeServerDir(0, "made"), 0);
    // Looked up on the disk and by its full path, because a name counted from the login folder
    // would have ended up as /made.
    EXPECT_TRUE(QFileInfo(Server().Root() + "/keep/deeper/made").isDir());
}

TEST_F(FceSessionTest, RefusesMisuseWithItsCode)
{
    char buffer[512];
    // The calls are stored and run only in the loop below, so a failure is reported under the name
    // of its own case. No case logs in, so each refusal must come without a session. The last two
    // show an order of checks: channel 5 is not logged in here either, yet the missing local
    // folder is what gets reported.
    const struct
    {
        const char* what;
        // std::function lets lambdas with and without a capture share one table. Those that
        // capture buffer hold a reference, so it must outlive the loop.
        std::function<int()> call;
        int code;
    } cases[] = {
        {"channel below 0", [] { return fceDriver(-1); }, eFceBadChannel},
        {"channel 20", [] { return fceSetInteger(20, eFceBlocking, 1); }, eFceBadChannel},
        {"unknown parameter", [] { return fceSetInteger(0, 7, 1); }, eFceBadArgument},
        {"port 0", [] { return fceSetInteger(0, eFcePort, 0); }, eFceBadArgument},
        {"security 3", [] { return fceSetInteger(0, eFceSecurity, 3); }, eFceBadArgument},
        {"text mode", [] { return fceSetMode(0, 65); }, eFceBadArgument},
        {"address with a path", [] { return fceConnect(0, "127.0.0.1/x", "u", "p"); }, eFceBadAddress},
        {"address with a user", [] { return fceConnect(0, "u@127.0.0.1", "u", "p"); }, eFceBadAddress},
        {"port 0 in the address", [] { return fceConnect(0, "127.0.0.1:0", "u", "p"); }, eFceBadAddress},
        {"port too large", [] { return fceConnect(0, "127.0.0.1:99999", "u", "p"); }, eFceBadAddress},
        {"empty address", [] { return fceConnect(0, "", "u", "p"); }, eFceBadAddress},
        {"user with a line break", [] { return fceConnect(0, "127.0.0.1", "u\r\nSITE X", "p"); },
         eFceBadText},
        {"listing before login", [&] { return fceGetList(0, 0, buffer, 512); }, eFceNotConnected},
        {"command before login", [] { return fceCommand(0, "NOOP"); }, eFceNotConnected},
        {"folder before login", [&] { return fceGetServerDir(0, buffer, 512); }, eFceNotConnected},
        {"fetch without a local folder", [] { return fceGetFile(5, "page.html"); }, eFceLocalFile},
        {"send without a local folder", [] { return fcePutFile(5, "page.html"); }, eFceLocalFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.call(), c.code) << c.what;
}
