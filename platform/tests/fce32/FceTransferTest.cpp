// Transfers, listings, server commands, refusals and aborts, against a real
// FTP server.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include <csignal>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FceSenders.h"
#include "FceTestSupport.h"
#include "Utils.h"
#include "diskfaults.h"
#include "fce32.h"
#include "filebytes.h"
#include "readgate.h"

class FceTransferTest : public CFceServerTest<FceTransferTest>
{
};

namespace {
// Bytes a text-mode transfer would change: NULs, CR LF pairs, lone CRs and
// LFs, high bytes; long enough to take many reads.
QByteArray AwkwardBytes()
{
    static const char head[] = "head\r\n\0\0nul\r\rcr\nlf\xff\xfe\r\n";
    QByteArray bytes(head, sizeof head - 1);
    for (int i = 0; i < 40000; ++i)
        bytes += char(i % 251) + QByteArray("\r\n", 2);
    return bytes;
}

// The temporary name the channel's last upload sent its file under.
QString PartOf(int channel)
{
    char buffer[512];
    return fceGetPartName(channel, buffer, int(sizeof buffer)) >= 0 ? QString::fromUtf8(buffer) : QString();
}

// The one temporary name every upload of a file of that name used before
// each had its own.
QString EarlierPartOf(const QString& name)
{
    return QString::fromLatin1(kFcePartPrefix) + name + QString::fromLatin1(kFcePartSuffix);
}

// What the part and aside names of the file name end in: its extension.
QString EndingOf(const QString& name)
{
    const QString extension = QFileInfo(name).suffix();
    return extension.isEmpty() || name.startsWith(u'.') ? QString::fromLatin1(kFcePartSuffix)
                                                         : u'.' + extension;
}

// The names of the files waiting aside for the file name in folder.
QStringList AsidesIn(const QString& folder, const QString& name)
{
    return QDir(folder).entryList({QString::fromLatin1(kFceAsidePrefix) + name + ".????????" + EndingOf(name)},
                                  QDir::Files | QDir::Hidden);
}

// From now on every call of the channel finishes its operation itself.
int UseBlocking(int channel)
{
    return fceSetInteger(channel, eFceBlocking, 1);
}
} // namespace

TEST_F(FceTransferTest, SendsAndFetchesFilesByteForByteUnderTheirNames)
{
    QTemporaryDir from;
    QTemporaryDir to;
    ASSERT_TRUE(from.isValid() && to.isValid());
    const qsizetype logStart = Server().CommandLog().size();
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(fceMakeServerDir(0, "arrivals"), 0);
    ASSERT_EQ(FceDrive(0), 0);
    ASSERT_EQ(fceSetServerDir(0, "arrivals"), 0);
    ASSERT_EQ(FceDrive(0), 0);
    ASSERT_EQ(fceSetMode(0, kFceBinaryMode), 0);

    for (const QString& name : {QStringLiteral("data.bin"), QStringLiteral("Grüße ñ 文字.txt")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = AwkwardBytes() + name.toUtf8();
        WriteBytes(from.filePath(name), bytes);

        ASSERT_EQ(fceSetLocalDir(0, from.path().toUtf8().constData()), 0);
        ASSERT_EQ(fcePutFile(0, name.toUtf8().constData()), 0);
        int result = FceDrive(0);
        ASSERT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
        EXPECT_EQ(ReadBytes(Server().Root() + "/arrivals/" + name), bytes);

        ASSERT_EQ(fceSetLocalDir(0, to.path().toUtf8().constData()), 0);
        ASSERT_EQ(fceGetFile(0, name.toUtf8().constData()), 0);
        result = FceDrive(0);
        ASSERT_EQ(result, 0) << FceErrorTextOf(0, result).toStdString();
        EXPECT_EQ(ReadBytes(to.filePath(name)), bytes);
    }

    // One login served every operation.
    EXPECT_EQ(Server().CommandLog().mid(logStart).count("USER "), 1);

    // A file the server does not have leaves no local file behind.
    ASSERT_EQ(fceGetFile(0, "absent.txt"), 0);
    EXPECT_LT(FceDrive(0), 0);
    EXPECT_FALSE(QFile::exists(to.filePath("absent.txt")));
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A fetched file that stays in the write buffer until the end: a disk that
// does not take it fails the fetch with the system's reason, and the local
// file fetched before stays as it was (the caller may remove the server's
// copy only after a whole fetch).
TEST_F(FceTransferTest, AFetchTheDiskDoesNotTakeWholeFailsAndKeepsTheLocalFile)
{
    QTemporaryDir to;
    ASSERT_TRUE(to.isValid());
    WriteBytes(Server().Root() + "/contact.csv", QByteArray(2604, 'c'));
    WriteBytes(to.filePath("contact.csv"), "the earlier download\r\n");
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(UseBlocking(0), 0);
    ASSERT_EQ(fceSetMode(0, kFceBinaryMode), 0);
    ASSERT_EQ(fceSetLocalDir(0, to.path().toUtf8().constData()), 0);
    int result = 0;
    {
        CFileSizeLimit limit(1024);
        result = fceGetFile(0, "contact.csv");
    }
    EXPECT_EQ(result, eFceLocalFile);
    EXPECT_TRUE(FceErrorTextOf(0, result).endsWith("File too large"))
        << FceErrorTextOf(0, result).toStdString();
    EXPECT_EQ(ReadBytes(to.filePath("contact.csv")), QByteArray("the earlier download\r\n"));
    EXPECT_EQ(QDir(to.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"contact.csv"});
}

TEST_F(FceTransferTest, MakesRemovesDeletesAndChangesModes)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(local.filePath("form.php"), "<?php\n");
    const QString root = Server().Root();
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(UseBlocking(0), 0);

    ASSERT_EQ(fceMakeServerDir(0, "site"), 0);
    ASSERT_EQ(fceSetServerDir(0, "site"), 0);
    ASSERT_EQ(fceMakeServerDir(0, "/site/empty"), 0);
    EXPECT_TRUE(QFileInfo(root + "/site/empty").isDir());
    ASSERT_EQ(fceSetLocalDir(0, local.path().toUtf8().constData()), 0);
    ASSERT_EQ(fcePutFile(0, "form.php"), 0);
    ASSERT_TRUE(QFile::setPermissions(root + "/site/form.php", QFile::ReadOwner | QFile::WriteOwner));

    const QString chmod = QString::asprintf("SITE CHMOD %s %s", "777", "form.php");
    EXPECT_EQ(fceCommand(0, chmod.toUtf8().constData()), 0);
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(root + "/site/form.php") & all, all);

    // Driven, as the program runs them.
    ASSERT_EQ(fceSetInteger(0, eFceBlocking, 0), 0);
    ASSERT_EQ(fceDelServerDir(0, "empty"), 0);
    EXPECT_EQ(FceDrive(0), 0);
    EXPECT_FALSE(QFileInfo::exists(root + "/site/empty"));
    ASSERT_EQ(fceDelFile(0, "form.php"), 0);
    EXPECT_EQ(FceDrive(0), 0);
    EXPECT_FALSE(QFileInfo::exists(root + "/site/form.php"));
    ASSERT_EQ(UseBlocking(0), 0);

    // Refused by the server: failures, never success.
    const int missing = fceDelFile(0, "form.php");
    EXPECT_LT(missing, 0);
    EXPECT_TRUE(FceErrorTextOf(0, missing).contains("550")) << FceErrorTextOf(0, missing).toStdString();
    EXPECT_LT(fceCommand(0, "SITE CHMOD 777 nothing-here"), 0);
    EXPECT_LT(fceMakeServerDir(0, "/no/such/parent"), 0);
}

TEST_F(FceTransferTest, RefusesTextsThatWouldSmuggleCommandsOrEscapeTheLocalFolder)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    ASSERT_TRUE(QDir(Server().Root()).mkpath("guarded"));
    WriteBytes(Server().Root() + "/guarded/victim.txt", "keep me");
    WriteBytes(Server().Root() + "/guarded/evil", "bait");
    const qsizetype logStart = Server().CommandLog().size();
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(UseBlocking(0), 0);
    ASSERT_EQ(fceSetServerDir(0, "guarded"), 0);
    ASSERT_EQ(fceSetLocalDir(0, local.path().toUtf8().constData()), 0);

    const char* const smuggled = "evil\r\nDELE victim.txt";
    const struct
    {
        const char* what;
        std::function<int()> call;
        int code;
    } cases[] = {
        {"make folder", [&] { return fceMakeServerDir(0, smuggled); }, eFceBadText},
        {"change folder", [&] { return fceSetServerDir(0, smuggled); }, eFceBadText},
        {"remove folder", [&] { return fceDelServerDir(0, smuggled); }, eFceBadText},
        {"delete file", [&] { return fceDelFile(0, smuggled); }, eFceBadText},
        {"raw command", [&] { return fceCommand(0, "NOOP\nDELE victim.txt"); }, eFceBadText},
        {"lone CR", [&] { return fceCommand(0, "NOOP\rDELE victim.txt"); }, eFceBadText},
        {"failure-ignoring star", [&] { return fceCommand(0, "*DELE victim.txt"); }, eFceBadText},
        {"put", [&] { return fcePutFile(0, smuggled); }, eFceBadText},
        {"get", [&] { return fceGetFile(0, smuggled); }, eFceBadText},
        {"get, empty", [&] { return fceGetFile(0, ""); }, eFceBadRemoteName},
        {"get, dot", [&] { return fceGetFile(0, "."); }, eFceBadRemoteName},
        {"get, dot dot", [&] { return fceGetFile(0, ".."); }, eFceBadRemoteName},
        {"get, slash", [&] { return fceGetFile(0, "../evil"); }, eFceBadRemoteName},
        {"get, absolute", [&] { return fceGetFile(0, "/guarded/evil"); }, eFceBadRemoteName},
        {"get, backslash", [&] { return fceGetFile(0, "..\\evil"); }, eFceBadRemoteName},
        {"get, tab", [&] { return fceGetFile(0, "ev\til"); }, eFceBadRemoteName},
        {"get, escape", [&] { return fceGetFile(0, "\x1b[2Jevil"); }, eFceBadRemoteName},
        {"get, delete", [&] { return fceGetFile(0, "evil\x7f"); }, eFceBadRemoteName},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.code) << c.what;
        EXPECT_EQ(FceServerDirOf(0), "/guarded") << c.what;
    }
    EXPECT_FALSE(FceErrorTextOf(0, eFceBadText).isEmpty());

    EXPECT_EQ(ReadBytes(Server().Root() + "/guarded/victim.txt"), "keep me");
    const QString commands = Server().CommandLog().mid(logStart);
    EXPECT_FALSE(commands.contains("DELE")) << commands.toStdString();
    EXPECT_FALSE(commands.contains("RETR")) << commands.toStdString();
    EXPECT_TRUE(QDir(local.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // The channel still works.
    EXPECT_EQ(fceGetFile(0, "evil"), 0);
    EXPECT_EQ(ReadBytes(local.filePath("evil")), "bait");
}

TEST_F(FceTransferTest, ListingNeverPassesItsBuffer)
{
    ASSERT_TRUE(QDir(Server().Root()).mkpath("many"));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(Touch(Server().Root() + QStringLiteral("/many/a-rather-long-file-name-%1.txt").arg(i)));
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(UseBlocking(0), 0);
    ASSERT_EQ(fceSetServerDir(0, "many"), 0);

    char small[256];
    std::memset(small, 'G', sizeof small);
    ASSERT_EQ(fceGetList(0, 0, small, 200), 0);
    EXPECT_EQ(std::strlen(small), 199u);
    EXPECT_TRUE(QByteArray(small).contains("a-rather-long-file-name-")) << small;
    for (size_t i = 200; i < sizeof small; ++i)
        ASSERT_EQ(small[i], 'G') << "written past the buffer at " << i;

    // The rest was read and dropped: the next listing is whole.
    std::vector<char> whole(65536);
    ASSERT_EQ(fceGetList(0, 0, whole.data(), int(whole.size())), 0);
    EXPECT_EQ(QByteArray(whole.data()).count('\n'), 40);
}

TEST_F(FceTransferTest, AbortEndsAnUploadAndTheChannelConnectsAgain)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    QFile large(local.filePath("large.bin"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(1) << 30)); // sparse: no disk used
    large.close();
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(fceSetLocalDir(0, local.path().toUtf8().constData()), 0);
    ASSERT_EQ(fcePutFile(0, "large.bin"), 0);

    // Drive until the server has received part of the file, which goes up
    // under its temporary name.
    const QString arrived = Server().Root() + "/" + PartOf(0);
    EXPECT_TRUE(PartOf(0).startsWith(QStringLiteral(".htbvn-part-large.bin."))) << PartOf(0).toStdString();
    for (int i = 0; i < 400 && QFileInfo(arrived).size() == 0; ++i)
        ASSERT_GT(fceDriver(0), 0);
    ASSERT_GT(QFileInfo(arrived).size(), 0);
    EXPECT_EQ(fceAbort(0), 0);
    const int result = fceDriver(0);
    EXPECT_EQ(result, eFceAborted);
    EXPECT_FALSE(FceErrorTextOf(0, result).isEmpty());
    EXPECT_LT(QFileInfo(arrived).size(), large.size());
    EXPECT_FALSE(QFile::exists(Server().Root() + "/large.bin"));

    EXPECT_EQ(fceClose(0), 0);
    ASSERT_EQ(FceConnect(0, Server()), 0);
    EXPECT_EQ(FceServerDirOf(0), "/");

    // The login removed what the aborted upload left (its part), and said
    // nothing of it: a part was never live.
    EXPECT_FALSE(QFile::exists(arrived));
    EXPECT_EQ(SettledOf(0), QByteArray());

    // As the engine is used: one thread drives, another aborts.
    ASSERT_EQ(fcePutFile(0, "large.bin"), 0);
    const QString again = Server().Root() + "/" + PartOf(0);
    EXPECT_NE(again, arrived);
    std::atomic<int> driven{1};
    std::thread driver([&driven] { driven = FceDrive(0); });
    for (int i = 0; i < 1000 && QFileInfo(again).size() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(fceAbort(0), 0);
    driver.join();
    EXPECT_EQ(driven, eFceAborted);
    EXPECT_LT(QFileInfo(again).size(), large.size());
    QFile::remove(again);
    EXPECT_EQ(fceClose(0), 0);
}

TEST_F(FceTransferTest, AbortWhileTheServerStillReadsTheSentBytesLeavesTheChannelReady)
{
    // The whole file fits into the socket buffers at once, so libcurl has
    // sent it all and waits for the server's end-of-transfer reply, which
    // this server gives only after some two minutes: whatever waits for it
    // finds the whole file arrived.
    CFtpTestServer slow;
    slow.SetUploadLimit(512);
    ASSERT_TRUE(slow.Start()) << slow.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(local.filePath("buffered.bin"), QByteArray(64 * 1024, 'b'));
    ASSERT_EQ(FceConnect(1, slow), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    ASSERT_EQ(fcePutFile(1, "buffered.bin"), 0);
    std::atomic<int> driven{1};
    const QString part = PartOf(1);
    std::thread driver([&driven] { driven = FceDrive(1); });
    const QString arrived = slow.Root() + "/" + part;
    for (int i = 0; i < 6000 && QFileInfo(arrived).size() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(QFileInfo(arrived).size(), 0);

    EXPECT_EQ(fceAbort(1), 0);
    driver.join();
    EXPECT_EQ(driven, eFceAborted);
    ASSERT_LT(QFileInfo(arrived).size(), 64 * 1024) << "the aborted driving waited for the server";

    // The next call is served at once.
    ASSERT_EQ(UseBlocking(1), 0);
    char listing[4096];
    const int listed = fceGetList(1, 0, listing, int(sizeof listing));
    ASSERT_EQ(listed, 0) << FceErrorTextOf(1, listed).toStdString();
    EXPECT_TRUE(QByteArray(listing).contains(part.toUtf8())) << listing;
    EXPECT_EQ(fceClose(1), 0);
    // Many servers serve nothing more on a session while its transfer runs:
    // the next operation went on a login of its own.
    const QString commands = slow.CommandLog();
    const qsizetype stored = commands.indexOf("STOR " + part);
    ASSERT_GE(stored, 0) << commands.toStdString();
    const qsizetype relogin = commands.indexOf("USER ", stored);
    EXPECT_TRUE(relogin > stored && relogin < commands.indexOf("LIST", stored)) << commands.toStdString();
    EXPECT_LT(QFileInfo(arrived).size(), 64 * 1024) << "the listing waited for the server to read the file";
}

TEST_F(FceTransferTest, AnUploadTheServerHoldsShortFailsThoughTheServerConfirmedIt)
{
    // This server keeps the first 1000 bytes of every upload and answers
    // 226 all the same.
    CFtpTestServer losing;
    losing.SetUploadKeep(1000);
    ASSERT_TRUE(losing.Start()) << losing.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(local.filePath("whole.bin"), AwkwardBytes().left(1000));
    WriteBytes(local.filePath("cut.bin"), AwkwardBytes());
    ASSERT_EQ(FceConnect(1, losing), 0);
    ASSERT_EQ(UseBlocking(1), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);

    const int cut = fcePutFile(1, "cut.bin");
    EXPECT_EQ(cut, eFceIncomplete);
    EXPECT_EQ(FceErrorTextOf(1, cut),
              "The file arrived incomplete on the server: the server holds 1000 of the " +
                  QByteArray::number(AwkwardBytes().size()) + " bytes sent");
    // Only its temporary name holds the cut file.
    EXPECT_FALSE(QFile::exists(losing.Root() + "/cut.bin"));
    // The channel goes on; a file the server keeps whole is sent.
    EXPECT_EQ(fcePutFile(1, "whole.bin"), 0);
    EXPECT_EQ(ReadBytes(losing.Root() + "/whole.bin"), AwkwardBytes().left(1000));
    EXPECT_EQ(fceClose(1), 0);
}

TEST_F(FceTransferTest, AnUploadStoppedMidTransferLeavesTheServersFileWhole)
{
    // A server that takes 256 KiB a second, holding the old version of the
    // file; the new one takes eight seconds.
    CFtpTestServer slow;
    slow.SetUploadLimit(256 * 1024);
    ASSERT_TRUE(slow.Start()) << slow.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QByteArray old = AwkwardBytes();
    const QByteArray fresh(2 << 20, 'n');
    const QString live = slow.Root() + "/script.php";
    QString part;
    WriteBytes(live, old);
    WriteBytes(local.filePath("script.php"), fresh);
    ASSERT_EQ(FceConnect(1, slow), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);

    // Drives the upload until the server holds part of it, then stop ends
    // it; the driving's result.
    const auto sendAndStop = [&](const std::function<void()>& stop) {
        if (const int started = fcePutFile(1, "script.php"); started < 0)
            return started;
        part = slow.Root() + "/" + PartOf(1);
        int result = 1;
        for (int i = 0; i < 2000 && result > 0 && QFileInfo(part).size() < 64 * 1024; ++i)
            result = fceDriver(1);
        EXPECT_GE(QFileInfo(part).size(), 64 * 1024);
        stop();
        while (result > 0)
            result = fceDriver(1);
        return result;
    };

    // Aborted: the live file is the old one, byte for byte, and the part
    // was never put in its place. (How much of the part the server still
    // took from its socket after the abort is no promise of the engine's.)
    EXPECT_EQ(sendAndStop([] { fceAbort(1); }), eFceAborted);
    EXPECT_EQ(ReadBytes(live), old);
    EXPECT_FALSE(slow.CommandLog().contains(QStringLiteral("RNTO script.php")))
        << slow.CommandLog().toStdString();

    // The server stops: the same.
    ASSERT_EQ(FceConnect(1, slow), 0);
    const int lost = sendAndStop([&] { slow.Stop(); });
    EXPECT_LT(lost, 0);
    EXPECT_NE(lost, eFceAborted);
    EXPECT_EQ(ReadBytes(live), old);
    EXPECT_EQ(fceClose(1), 0);

    // Sent whole, the file replaces the old one and the part is gone; so is
    // a part of the earlier form, which every upload of the file used to
    // share, that a cut upload left.
    ASSERT_EQ(FceConnect(0, Server()), 0);
    ASSERT_EQ(UseBlocking(0), 0);
    WriteBytes(Server().Root() + "/script.php", old);
    WriteBytes(Server().Root() + "/" + EarlierPartOf("script.php"), "left by a cut upload");
    ASSERT_EQ(fceSetLocalDir(0, local.path().toUtf8().constData()), 0);
    const int sent = fcePutFile(0, "script.php");
    ASSERT_EQ(sent, 0) << FceErrorTextOf(0, sent).toStdString();
    EXPECT_EQ(ReadBytes(Server().Root() + "/script.php"), fresh);
    EXPECT_FALSE(QFile::exists(Server().Root() + "/" + PartOf(0)));
    EXPECT_FALSE(QFile::exists(Server().Root() + "/" + EarlierPartOf("script.php")));
    const QString commands = Server().CommandLog();
    EXPECT_TRUE(commands.contains(QStringLiteral("RNFR %1\nRNTO script.php").arg(PartOf(0))))
        << commands.toStdString();
}

// The connection lost just after the part took the name (while what
// earlier versions left beside the file is looked for): the upload
// succeeded, and says so.
TEST_F(FceTransferTest, AConnectionLostJustAfterTheRenameStillCountsTheFileReplaced)
{
    CFtpTestServer server;
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(server.Root() + "/page.php", "the live version");
    WriteBytes(local.filePath("page.php"), "the new version");
    ASSERT_EQ(FceConnect(1, server), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    const int removing = server.HoldCommand(QStringLiteral("^SIZE \\S+\\.part$"));
    ASSERT_EQ(fcePutFile(1, "page.php"), 0);
    int result = 1;
    while (result > 0 && !server.IsHeld(removing))
        result = fceDriver(1);
    ASSERT_GT(result, 0) << FceErrorTextOf(1, result).toStdString() << server.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(server.Root() + "/page.php"), "the new version");
    server.Stop();
    result = FceDrive(1);
    EXPECT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString();
    EXPECT_EQ(fceClose(1), 0);
}

// A server that refuses renames keeps a whole file under its part name,
// which web servers' stock rules refuse to hand out and which ends in the
// script's own extension, so that one without those rules runs it and never
// hands out its source; sent in place, the file goes under its own name and
// its size is checked.
TEST_F(FceTransferTest, AServerThatRefusesRenamesTakesTheFileInPlaceWithItsSizeChecked)
{
    CFtpTestServer refusing;
    refusing.SetRefuseRename(502);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QByteArray fresh = AwkwardBytes();
    WriteBytes(local.filePath("script.php"), fresh);
    WriteBytes(refusing.Root() + "/script.php", "the old version");
    ASSERT_EQ(FceConnect(1, refusing), 0);
    ASSERT_EQ(UseBlocking(1), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);

    const int refused = fcePutFile(1, "script.php");
    EXPECT_EQ(refused, eFceNotReplaced);
    EXPECT_EQ(ReadBytes(refusing.Root() + "/script.php"), "the old version");
    const QString part = PartOf(1);
    EXPECT_TRUE(part.startsWith(".ht")) << part.toStdString();
    EXPECT_TRUE(part.endsWith(".php")) << part.toStdString();
    EXPECT_EQ(ReadBytes(refusing.Root() + "/" + part), fresh);

    ASSERT_EQ(fceSetInteger(1, eFceSendInPlace, 1), 0);
    const int sent = fcePutFile(1, "script.php");
    ASSERT_EQ(sent, 0) << FceErrorTextOf(1, sent).toStdString();
    EXPECT_EQ(ReadBytes(refusing.Root() + "/script.php"), fresh);
    const QString commands = refusing.CommandLog();
    const qsizetype stored = commands.indexOf("STOR script.php");
    EXPECT_GE(stored, 0) << commands.toStdString();
    EXPECT_GT(commands.indexOf("SIZE script.php", stored), stored) << commands.toStdString();
    EXPECT_EQ(fceSetInteger(1, eFceSendInPlace, 0), 0);
    EXPECT_EQ(fceClose(1), 0);
}

// A server that renames over no existing file: the live file is moved aside
// (never deleted) while the new one takes its name, and removed once it
// stands. Stopped in between, the live file waits aside, and the channel's
// next operation (the removal of the part, as after a cancel) puts it back.
TEST_F(FceTransferTest, AServerThatRenamesOverNoFileNeverLosesTheLiveFile)
{
    CFtpTestServer refusing;
    refusing.SetRefuseRenameOverFile(true);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QByteArray old = "the live version";
    const QByteArray fresh = AwkwardBytes();
    const QString live = refusing.Root() + "/script.php";
    WriteBytes(local.filePath("script.php"), fresh);
    WriteBytes(live, old);
    ASSERT_EQ(FceConnect(1, refusing), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);

    // Stopped once the live file was moved aside (the server makes that
    // rename and answers nothing more).
    ASSERT_TRUE(refusing.StallAfterRenames(2));
    ASSERT_EQ(fcePutFile(1, "script.php"), 0);
    int result = 1;
    while (result > 0 && !refusing.CommandLog().contains(QStringLiteral("-- stalled")))
        result = fceDriver(1);
    ASSERT_GT(result, 0) << FceErrorTextOf(1, result).toStdString() << refusing.CommandLog().toStdString();
    fceAbort(1);
    while (result > 0)
        result = fceDriver(1);
    EXPECT_EQ(result, eFceAborted);
    EXPECT_FALSE(refusing.CommandLog().contains(QStringLiteral("DELE script.php")))
        << refusing.CommandLog().toStdString();
    const QStringList aside = AsidesIn(refusing.Root(), "script.php");
    EXPECT_TRUE(ReadBytes(live) == old ||
                (aside.size() == 1 && ReadBytes(refusing.Root() + "/" + aside.first()) == old))
        << "the live file is gone";

    ASSERT_EQ(UseBlocking(1), 0);
    EXPECT_EQ(fceDelFile(1, PartOf(1).toUtf8().constData()), 0);
    EXPECT_EQ(ReadBytes(live), old);
    EXPECT_EQ(AsidesIn(refusing.Root(), "script.php"), QStringList());
    EXPECT_FALSE(QFile::exists(refusing.Root() + "/" + PartOf(1)));

    // Sent whole, the new file replaces it and nothing is left beside.
    const int sent = fcePutFile(1, "script.php");
    ASSERT_EQ(sent, 0) << FceErrorTextOf(1, sent).toStdString() << refusing.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(live), fresh);
    EXPECT_EQ(AsidesIn(refusing.Root(), "script.php"), QStringList());
    EXPECT_EQ(fceIsOldFileLeft(1), 0);
    EXPECT_FALSE(QFile::exists(refusing.Root() + "/" + PartOf(1)));
    EXPECT_FALSE(refusing.CommandLog().contains(QStringLiteral("DELE script.php")))
        << refusing.CommandLog().toStdString();
    EXPECT_EQ(fceClose(1), 0);
}

namespace {
// The one aside name every upload of a file of that name used before each
// had its own.
QString AsideOf(const QString& name)
{
    return QString::fromLatin1(kFceAsidePrefix) + name + QString::fromLatin1(kFcePartSuffix);
}
} // namespace

// An engine that ends (the program killed) while the live file waits aside,
// or once the new file took its name but before the old one went: the next
// connection to that server puts the live file back, or removes the old one
// beside the new, and tells what it did.
TEST_F(FceTransferTest, WhatAnEndedEngineLeftAsideIsSettledByTheNextConnection)
{
    const struct
    {
        const char* what;
        int renames; // the rename after which the server answers no more
        bool newStands;
        const char* told;
    } cases[] = {
        {"ended with the live file aside", 2, false, "was put back"},
        {"ended with the new file in place", 3, true, "was removed"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CFtpTestServer refusing;
        refusing.SetRefuseRenameOverFile(true);
        ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
        QTemporaryDir local;
        ASSERT_TRUE(local.isValid());
        const QByteArray old = "the live version";
        const QByteArray fresh = AwkwardBytes();
        const QString live = refusing.Root() + "/jquery.js";
        WriteBytes(local.filePath("jquery.js"), fresh);
        WriteBytes(live, old);
        ASSERT_EQ(FceConnect(1, refusing), 0);
        EXPECT_EQ(SettledOf(1), QByteArray());
        ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);

        ASSERT_TRUE(refusing.StallAfterRenames(test.renames));
        ASSERT_EQ(fcePutFile(1, "jquery.js"), 0);
        int result = 1;
        while (result > 0 && !refusing.CommandLog().contains(QStringLiteral("-- stalled")))
            result = fceDriver(1);
        ASSERT_GT(result, 0) << FceErrorTextOf(1, result).toStdString();
        // The engine ends there: nothing it kept in memory is left.
        fceAbort(1);
        while (result > 0)
            result = fceDriver(1);
        EXPECT_EQ(fceClose(1), 0);
        const QStringList asides = AsidesIn(refusing.Root(), "jquery.js");
        ASSERT_EQ(asides.size(), 1);
        const QString aside = refusing.Root() + "/" + asides.first();
        ASSERT_EQ(ReadBytes(aside), old);
        ASSERT_EQ(QFile::exists(live), test.newStands);

        // A new engine connects to that server.
        ASSERT_EQ(FceConnect(2, refusing), 0);
        EXPECT_EQ(ReadBytes(live), test.newStands ? fresh : old);
        EXPECT_FALSE(QFile::exists(aside));
        const QByteArray told = SettledOf(2);
        EXPECT_TRUE(told.contains(test.told) && told.contains(asides.first().toUtf8())) << told.toStdString();
        EXPECT_FALSE(refusing.CommandLog().contains(QStringLiteral("DELE /jquery.js")))
            << refusing.CommandLog().toStdString();
        // Settled once: the connection after that finds nothing to do.
        EXPECT_EQ(fceClose(2), 0);
        ASSERT_EQ(FceConnect(2, refusing), 0);
        EXPECT_EQ(SettledOf(2), QByteArray());
        EXPECT_EQ(fceClose(2), 0);
    }
}

// A file under an aside name of another upload (one running now, whose live
// file it may be) is not removed by this one. Where the server does not let
// a replaced file be deleted, each upload leaves its own beside, and names
// it. Never is the file sent in place.
TEST_F(FceTransferTest, ATakenAsideNameKeepsTheRenameRoad)
{
    CFtpTestServer refusing;
    refusing.SetRefuseRenameOverFile(true);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QString live = refusing.Root() + "/script.php";
    const QString aside = refusing.Root() + "/" + kFceAsidePrefix + "script.php.0a1b2c3d.php";
    WriteBytes(live, "the live version");
    WriteBytes(aside, "a version another upload moved aside");
    WriteBytes(local.filePath("script.php"), "the new version");
    ASSERT_EQ(FceConnect(1, refusing), 0);
    ASSERT_EQ(UseBlocking(1), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    int result = fcePutFile(1, "script.php");
    ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString() << refusing.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(live), "the new version");
    EXPECT_EQ(ReadBytes(aside), "a version another upload moved aside");
    EXPECT_EQ(AsidesIn(refusing.Root(), "script.php"), QStringList{QFileInfo(aside).fileName()});
    EXPECT_EQ(fceIsOldFileLeft(1), 0);
    EXPECT_EQ(fceClose(1), 0);

    // A user who may not delete: the replaced file stays aside, under a
    // name of that upload's own, however many are there.
    fceSetInteger(1, eFcePort, 21);
    fceSetInteger(1, eFceSecurity, eFcePlain);
    ASSERT_EQ(fceConnect(1, refusing.Address().constData(), CFtpTestServer::kNoDeleteUser,
                         CFtpTestServer::kPassword),
              0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    QList<QByteArray> names;
    for (const QByteArray& version :
         {QByteArray("version two"), QByteArray("version three"), QByteArray("version four"),
          QByteArray("version five"), QByteArray("version six")}) {
        SCOPED_TRACE(version.toStdString());
        const QByteArray before = ReadBytes(live);
        WriteBytes(local.filePath("script.php"), version);
        result = fcePutFile(1, "script.php");
        ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString()
                             << refusing.CommandLog().toStdString();
        EXPECT_EQ(ReadBytes(live), version);
        ASSERT_EQ(fceIsOldFileLeft(1), 1);
        const QByteArray left = OldFileNameOf(1);
        // Ending in the script's own extension: run, never served as source.
        EXPECT_TRUE(left.startsWith(kFceAsidePrefix + QByteArray("script.php.")) && left.endsWith(".php"))
            << left.toStdString();
        EXPECT_FALSE(names.contains(left)) << left.toStdString();
        names.append(left);
        EXPECT_EQ(ReadBytes(refusing.Root() + "/" + QString::fromUtf8(left)), before);
    }
    EXPECT_FALSE(refusing.CommandLog().contains(QStringLiteral("STOR script.php")))
        << refusing.CommandLog().toStdString();
    EXPECT_EQ(fceClose(1), 0);
}

namespace {
// Starts a process that sends name as StartSending does, and lets it go on
// until its read number skip + 1 of this computer's notes, which gate
// holds; its id, or -1.
pid_t StartSendingHeldInNotes(CReadGate& gate, const CFtpTestServer& server, const QString& local,
                              const char* name, int skip)
{
    const pid_t child = StartSending(server, local, name);
    if (child <= 0)
        return -1;
    gate.HoldRead(child, QString(), skip);
    ::kill(child, SIGCONT);
    return child;
}

// The folder of this computer's notes of uploads, made where it was not;
// empty where it cannot be.
QString NotesFolder()
{
    QString notes;
    if (!CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), notes) || !QDir().mkpath(notes))
        return QString();
    return notes;
}

// Kills the processes it holds when the test ends, however it ends.
struct SChildren
{
    QList<pid_t> pids;
    ~SChildren()
    {
        for (const pid_t pid : pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Whether process pid waits for a lock on a file.
bool WaitsForALock(pid_t pid)
{
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        if (line.contains("->") && line.contains(" " + QByteArray::number(pid) + " "))
            return true;
    }
    return false;
}
} // namespace

// Two designers publish over one server account at once: one is held while
// it takes its note of a file moved aside off the notes; the other, who
// moves a file aside meanwhile and then dies, keeps its note, so the next
// connection puts that live file back and tells so.
TEST_F(FceTransferTest, TwoProcessesKeepEachOthersNotesOfFilesMovedAside)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: a designer is held in a read of its notes.";
    CFtpTestServer refusing;
    refusing.SetRefuseRenameOverFile(true);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    const QString notes = NotesFolder();
    ASSERT_FALSE(notes.isEmpty());
    CReadGate gate(notes);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    for (const char* name : {"a.js", "b.js"}) {
        WriteBytes(refusing.Root() + "/" + name, QByteArray("live ") + name);
        WriteBytes(local.filePath(name), QByteArray("new ") + name);
    }

    // The first sends a.js and is held as it reads the notes to take its
    // note of the move aside off (its third read of them: the two before,
    // the text and its end, are those of the move aside's note, after its
    // part's note made the file).
    SChildren children;
    const pid_t first = StartSendingHeldInNotes(gate, refusing, local.path(), "a.js", 2);
    ASSERT_GT(first, 0);
    children.pids.append(first);
    ASSERT_TRUE(gate.WaitHeld()) << refusing.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(refusing.Root() + "/a.js"), "new a.js");

    // The second moves b.js aside and hears nothing more from the server.
    ASSERT_TRUE(refusing.StallAfterRenames(2));
    const pid_t second = StartSending(refusing, local.path(), "b.js");
    ASSERT_GT(second, 0);
    children.pids.append(second);
    ::kill(second, SIGCONT);
    const auto stalled = [&] { return refusing.CommandLog().contains(QStringLiteral("-- stalled")); };
    for (int tries = 0; tries < 6000 && !stalled() && !WaitsForALock(second); ++tries)
        ::usleep(10000);
    gate.Release();
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    children.pids.removeAll(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int tries = 0; tries < 6000 && !stalled(); ++tries)
        ::usleep(10000);
    ASSERT_TRUE(stalled()) << refusing.CommandLog().toStdString();
    ::kill(second, SIGKILL);
    ::waitpid(second, nullptr, 0);
    children.pids.removeAll(second);
    ASSERT_FALSE(QFile::exists(refusing.Root() + "/b.js")) << "b.js was left aside";

    // The next connection finds the second's note and puts b.js back.
    ASSERT_EQ(FceConnect(2, refusing), 0);
    EXPECT_EQ(ReadBytes(refusing.Root() + "/b.js"), "live b.js");
    const QByteArray told = SettledOf(2);
    EXPECT_TRUE(told.contains("was put back") && told.contains(kFceAsidePrefix + QByteArray("b.js.")))
        << told.toStdString();
    EXPECT_EQ(ReadBytes(refusing.Root() + "/a.js"), "new a.js");
    EXPECT_EQ(fceClose(2), 0);
}

namespace {
// Drives the channel's operation until the server holds the hold's command
// (the client then waits for the server's answer, whatever the driving) or
// the operation ends; the last result.
int DriveUntilHeld(int channel, const CFtpTestServer& server, int hold)
{
    int result = 1;
    while (result > 0 && !server.IsHeld(hold))
        result = fceDriver(channel);
    return result;
}

// Starts server, renaming over an existing file or not, with "live <name>"
// as its file name, and puts "new <name>" under name into local; the path
// of the server's file, or empty (with a failure) when the server does not
// start.
QString StartWithLiveAndNew(CFtpTestServer& server, bool refusesRenameOverFile, const QTemporaryDir& local,
                            const QString& name)
{
    server.SetRefuseRenameOverFile(refusesRenameOverFile);
    if (!server.Start() || !local.isValid()) {
        ADD_FAILURE() << server.Error().toStdString();
        return QString();
    }
    const QString live = server.Root() + u'/' + name;
    WriteBytes(live, "live " + name.toUtf8());
    WriteBytes(local.filePath(name), "new " + name.toUtf8());
    return live;
}

// The locks of uploads in flight among this computer's notes.
QStringList InFlightLocks()
{
    QString notes;
    if (!CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), notes))
        return {};
    return QDir(notes).entryList({QStringLiteral("*.live")}, QDir::Files | QDir::Hidden);
}
} // namespace

// What earlier versions of the program left under their fixed names beside
// a file (the part all uploads shared, the old versions waiting aside, the
// numbered ones where the first was taken) goes once the new file stands,
// and is told; where the server does not let it be deleted, it is named
// with the replaced files left.
TEST_F(FceTransferTest, WhatEarlierVersionsLeftUnderTheirFixedNamesGoesOnceTheNewFileStands)
{
    const struct
    {
        const char* user;
        bool removes;
    } cases[] = {{CFtpTestServer::kUser, true}, {CFtpTestServer::kNoDeleteUser, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.user);
        CFtpTestServer refusing;
        QTemporaryDir local;
        const QString live = StartWithLiveAndNew(refusing, true, local, "contact.php");
        ASSERT_FALSE(live.isEmpty());
        const QStringList earlier = {EarlierPartOf("contact.php"), AsideOf("contact.php"),
                                     kFceAsidePrefix + QString("contact.php.1.part")};
        for (const QString& name : earlier)
            WriteBytes(refusing.Root() + "/" + name, "<?php $db_password = 'earlier';");
        fceSetInteger(1, eFcePort, 21);
        fceSetInteger(1, eFceSecurity, eFcePlain);
        ASSERT_EQ(fceConnect(1, refusing.Address().constData(), test.user, CFtpTestServer::kPassword), 0);
        ASSERT_EQ(FceDrive(1), 0);
        ASSERT_EQ(UseBlocking(1), 0);
        ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
        const int result = fcePutFile(1, "contact.php");
        ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString() << refusing.CommandLog().toStdString();
        EXPECT_EQ(ReadBytes(live), "new contact.php");
        const QByteArray told = SettledOf(1);
        const QByteArray left = OldFileNameOf(1);
        for (const QString& name : earlier) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QFile::exists(refusing.Root() + "/" + name), !test.removes);
            EXPECT_EQ(told.contains("/" + name.toUtf8() + " was removed"), test.removes) << told.toStdString();
            EXPECT_EQ(left.split('\n').contains(name.toUtf8()), !test.removes) << left.toStdString();
        }
        EXPECT_EQ(fceIsOldFileLeft(1), test.removes ? 0 : 1);
        EXPECT_EQ(fceClose(1), 0);
    }
}

// A Cancel while the server is still moving the live file aside (it has not
// answered the rename): the abort waits for that answer and puts the file
// back before it ends, so that no later login takes the live name, seen
// before the server moved it, for a new file and removes the only copy
// from aside. The next login clears the part.
TEST_F(FceTransferTest, ACancelWhileTheServerMovesTheLiveFileAsideEndsWithTheLiveFileInPlace)
{
    CFtpTestServer refusing;
    QTemporaryDir local;
    const QString live = StartWithLiveAndNew(refusing, true, local, "contact.php");
    ASSERT_FALSE(live.isEmpty());
    ASSERT_EQ(FceConnect(1, refusing), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    const int move = refusing.HoldCommand(QStringLiteral("^RNTO \\.htbvn-old-contact\\.php\\."));
    ASSERT_EQ(fcePutFile(1, "contact.php"), 0);
    ASSERT_GT(DriveUntilHeld(1, refusing, move), 0) << refusing.CommandLog().toStdString();

    fceAbort(1);
    int result = fceDriver(1);
    EXPECT_GT(result, 0) << "the abort ended before the server answered the move aside";
    ASSERT_TRUE(refusing.Release(move));
    while (result > 0)
        result = fceDriver(1);
    EXPECT_EQ(result, eFceAborted);
    EXPECT_EQ(fceIsOldFileLeft(1), 0);
    // Served, in the session or after it: the file is where the abort left it.
    ASSERT_TRUE(refusing.WaitServed(move)) << refusing.CommandLog().toStdString();
    const QString part = PartOf(1);
    EXPECT_EQ(fceClose(1), 0);
    EXPECT_EQ(ReadBytes(live), "live contact.php");
    EXPECT_EQ(AsidesIn(refusing.Root(), "contact.php"), QStringList());

    ASSERT_EQ(FceConnect(2, refusing), 0);
    const QByteArray told = SettledOf(2);
    EXPECT_FALSE(told.contains("removed: an upload that was stopped had left it beside")) << told.toStdString();
    EXPECT_EQ(ReadBytes(live), "live contact.php");
    EXPECT_EQ(LeftBeside(refusing.Root()), QStringList()) << part.toStdString();
    EXPECT_EQ(fceClose(2), 0);
}

// Two designers send the same file into one folder at once, each held at a
// known point by the server: each sends into a part of its own, so neither
// puts the other's file (or a mix of both) in place, and each succeeds
// with its own file.
TEST_F(FceTransferTest, TwoUploadsOfOneFileAtOnceEachPutTheirOwnFileInPlace)
{
    CFtpTestServer server;
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QByteArray mine(300000, 'm');
    const QByteArray theirs(300000, 't');
    const QString live = server.Root() + "/form.js";
    WriteBytes(live, "the live version");
    WriteBytes(first.filePath("form.js"), mine);
    WriteBytes(second.filePath("form.js"), theirs);
    ASSERT_EQ(FceConnect(1, server), 0);
    ASSERT_EQ(FceConnect(2, server), 0);
    ASSERT_EQ(fceSetLocalDir(1, first.path().toUtf8().constData()), 0);
    ASSERT_EQ(fceSetLocalDir(2, second.path().toUtf8().constData()), 0);

    // The first has sent its file whole and is held as it renames it into
    // place; the second sends its own meanwhile and is held there too.
    const int firstRename = server.HoldCommand(QStringLiteral("^RNFR "));
    ASSERT_EQ(fcePutFile(1, "form.js"), 0);
    ASSERT_GT(DriveUntilHeld(1, server, firstRename), 0) << server.CommandLog().toStdString();
    const int secondRename = server.HoldCommand(QStringLiteral("^RNFR "));
    ASSERT_EQ(fcePutFile(2, "form.js"), 0);
    ASSERT_GT(DriveUntilHeld(2, server, secondRename), 0) << server.CommandLog().toStdString();
    EXPECT_NE(PartOf(1), PartOf(2));

    ASSERT_TRUE(server.Release(firstRename));
    int result = FceDrive(1);
    EXPECT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString();
    EXPECT_EQ(ReadBytes(live), mine);
    ASSERT_TRUE(server.Release(secondRename));
    result = FceDrive(2);
    EXPECT_EQ(result, 0) << FceErrorTextOf(2, result).toStdString();
    EXPECT_EQ(ReadBytes(live), theirs);
    EXPECT_EQ(LeftBeside(server.Root()), QStringList()) << server.CommandLog().toStdString();
    // A put that never starts names no part (the caller would remove it).
    EXPECT_EQ(fcePutFile(1, "missing.js"), eFceLocalFile);
    EXPECT_EQ(PartOf(1), QString());
    EXPECT_EQ(fceClose(1), 0);
    EXPECT_EQ(fceClose(2), 0);
}

// Two designers install at once over an account that may not delete, on a
// server that renames over no existing file. The first moves the live file
// aside; the second, which finds it gone from its name, puts its own file
// there; the first then finds the name taken again and moves that one aside
// in its turn. Both succeed by renames (never sent in place), and every
// file left aside is named, by the upload that moved it, as what it holds.
TEST_F(FceTransferTest, TwoUploadsAtOnceOverAnAccountThatMayNotDeleteEachTellWhatTheyLeftAside)
{
    CFtpTestServer refusing;
    refusing.SetRefuseRenameOverFile(true);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QString live = refusing.Root() + "/contact.php";
    WriteBytes(live, "the live version");
    WriteBytes(first.filePath("contact.php"), "the first designer's");
    WriteBytes(second.filePath("contact.php"), "the second designer's");
    for (const auto& [channel, folder] : {std::pair{1, &first}, std::pair{2, &second}}) {
        fceSetInteger(channel, eFcePort, 21);
        fceSetInteger(channel, eFceSecurity, eFcePlain);
        ASSERT_EQ(fceConnect(channel, refusing.Address().constData(), CFtpTestServer::kNoDeleteUser,
                             CFtpTestServer::kPassword),
                  0);
        ASSERT_EQ(FceDrive(channel), 0);
        ASSERT_EQ(fceSetLocalDir(channel, folder->path().toUtf8().constData()), 0);
    }

    // Each has sent its part and found the name taken; each is held as it
    // moves the live file aside.
    const QString moveAside = QStringLiteral("^RNFR contact\\.php$");
    const int firstMove = refusing.HoldCommand(moveAside);
    ASSERT_EQ(fcePutFile(1, "contact.php"), 0);
    ASSERT_GT(DriveUntilHeld(1, refusing, firstMove), 0) << refusing.CommandLog().toStdString();
    const int secondMove = refusing.HoldCommand(moveAside);
    ASSERT_EQ(fcePutFile(2, "contact.php"), 0);
    ASSERT_GT(DriveUntilHeld(2, refusing, secondMove), 0) << refusing.CommandLog().toStdString();

    // The first moves the live file aside and is held as its part is to take
    // the name.
    const int firstTakes = refusing.HoldCommand(QStringLiteral("^RNFR \\.htbvn-part-"));
    ASSERT_TRUE(refusing.Release(firstMove));
    ASSERT_GT(DriveUntilHeld(1, refusing, firstTakes), 0) << refusing.CommandLog().toStdString();
    ASSERT_FALSE(QFile::exists(live));

    // The second finds no live file to move: its own takes the free name.
    ASSERT_TRUE(refusing.Release(secondMove));
    int result = FceDrive(2);
    EXPECT_EQ(result, 0) << FceErrorTextOf(2, result).toStdString() << refusing.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(live), "the second designer's");
    EXPECT_EQ(fceIsOldFileLeft(2), 0);

    // The first goes on over the second's file.
    ASSERT_TRUE(refusing.Release(firstTakes));
    result = FceDrive(1);
    EXPECT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString() << refusing.CommandLog().toStdString();
    EXPECT_EQ(ReadBytes(live), "the first designer's");
    EXPECT_EQ(fceIsOldFileLeft(1), 1);

    // What each left aside, by the names each told.
    QMap<QString, QByteArray> told;
    for (const int channel : {1, 2}) {
        for (const QByteArray& name : OldFileNameOf(channel).split('\n')) {
            if (!name.isEmpty())
                told.insert(QString::fromUtf8(name),
                            ReadBytes(refusing.Root() + "/" + QString::fromUtf8(name)));
        }
    }
    QStringList aside = AsidesIn(refusing.Root(), "contact.php");
    aside.sort();
    EXPECT_EQ(QStringList(told.keys()), aside);
    EXPECT_EQ(QSet<QByteArray>(told.begin(), told.end()),
              (QSet<QByteArray>{"the live version", "the second designer's"}));
    const QString commands = refusing.CommandLog();
    EXPECT_FALSE(commands.contains(QStringLiteral("STOR contact.php"))) << commands.toStdString();
    // Told by their caller: nothing is left for a later connection to settle.
    EXPECT_EQ(fceOldFilesTold(1), 0);
    EXPECT_EQ(fceOldFilesTold(2), 0);
    EXPECT_EQ(fceClose(1), 0);
    EXPECT_EQ(fceClose(2), 0);
    ASSERT_EQ(fceConnect(3, refusing.Address().constData(), CFtpTestServer::kNoDeleteUser,
                         CFtpTestServer::kPassword),
              0);
    ASSERT_EQ(FceDrive(3), 0);
    EXPECT_EQ(SettledOf(3), QByteArray());
    EXPECT_EQ(fceClose(3), 0);
    for (const QString& name : LeftBeside(refusing.Root()))
        EXPECT_TRUE(aside.contains(name)) << name.toStdString() << " was left untold";
}

// A designer held while its live file waits aside and its part is whole:
// another designer's login leaves both alone, as they are still the held
// one's. Once the held one is killed, the next login puts the live file
// back and removes the part, which no later upload would send over now
// that each has a part of its own.
TEST_F(FceTransferTest, ALoginSettlesWhatAKilledDesignerLeftButNothingOfOneStillRunning)
{
    CFtpTestServer refusing;
    QTemporaryDir local;
    const QString live = StartWithLiveAndNew(refusing, true, local, QStringLiteral("a.js"));
    ASSERT_FALSE(live.isEmpty());

    // Held as it moves the live file aside, then as its part is to take
    // the name.
    SChildren children;
    const int moving = refusing.HoldCommand(QStringLiteral("^RNFR a\\.js$"));
    const pid_t held = StartSending(refusing, local.path(), "a.js");
    ASSERT_GT(held, 0);
    children.pids.append(held);
    ::kill(held, SIGCONT);
    ASSERT_TRUE(HeldOrGone(refusing, held, moving)) << refusing.CommandLog().toStdString();
    const int taking = refusing.HoldCommand(QStringLiteral("^RNFR \\.htbvn-part-"));
    ASSERT_TRUE(refusing.Release(moving));
    ASSERT_TRUE(HeldOrGone(refusing, held, taking)) << refusing.CommandLog().toStdString();
    ASSERT_FALSE(QFile::exists(live));
    const QStringList left = LeftBeside(refusing.Root());
    ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();

    ASSERT_EQ(FceConnect(2, refusing), 0);
    EXPECT_EQ(SettledOf(2), QByteArray());
    EXPECT_FALSE(QFile::exists(live));
    EXPECT_EQ(LeftBeside(refusing.Root()), left);
    EXPECT_EQ(fceClose(2), 0);

    ::kill(held, SIGKILL);
    ::waitpid(held, nullptr, 0);
    children.pids.removeAll(held);
    ASSERT_EQ(FceConnect(2, refusing), 0);
    EXPECT_EQ(ReadBytes(live), "live a.js");
    EXPECT_EQ(LeftBeside(refusing.Root()), QStringList());
    const QByteArray told = SettledOf(2);
    EXPECT_TRUE(told.contains("a.js was put back")) << told.toStdString();
    EXPECT_FALSE(told.contains(kFcePartPrefix)) << told.toStdString();
    EXPECT_EQ(fceClose(2), 0);
    ASSERT_EQ(FceConnect(2, refusing), 0);
    EXPECT_EQ(SettledOf(2), QByteArray());
    EXPECT_EQ(fceClose(2), 0);
}

// Many uploads stopped over time leave many notes on this computer: a
// login settles them all with one listing of each folder they name and a
// command only for each file still there (the part removed, the old file
// removed beside the new one or put back where no new one took its name),
// and rewrites the notes once. Its commands grow with the folders, not with
// the notes. Where the server's listings leave out names that begin with a
// dot, each note's file is asked for on its own, binary mode set once, and
// the login ends the same.
TEST_F(FceTransferTest, ALoginSettlesManyNotesWithOneListingOfEachFolder)
{
    constexpr int kGone = 200;
    for (const bool hides : {false, true}) {
        SCOPED_TRACE(hides ? "listings without dot names" : "listings of every name");
        CFtpTestServer server;
        server.SetHideDotFiles(hides);
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        const QString root = server.Root();
        ASSERT_TRUE(QDir(root).mkpath("a") && QDir(root).mkpath("b"));
        const auto aside = [](const QString& name, int tag) {
            return QString::fromLatin1(kFceAsidePrefix) + name +
                   QStringLiteral(".%1.js").arg(tag, 8, 16, QChar(u'0'));
        };
        // The new file stands beside the old one; the live file waits aside
        // with no new one in its place; a part; and files long gone.
        WriteBytes(root + "/a/kept.js", "new kept.js");
        WriteBytes(root + "/a/" + aside("kept.js", 1), "old kept.js");
        WriteBytes(root + "/b/" + aside("lost.js", 2), "live lost.js");
        const QString part = QString::fromLatin1(kFcePartPrefix) + "sent.js.0000000f.js";
        WriteBytes(root + "/b/" + part, "half");
        QByteArray text = (server.Address() + ' ' + CFtpTestServer::kUser).toPercentEncoding() + '\n';
        const auto note = [&text](const QString& path, const QString& live, bool isPart) {
            text += path.toUtf8().toPercentEncoding() + ' ' + live.toUtf8().toPercentEncoding() +
                    (isPart ? " part" : "") + '\n';
        };
        note("/a/" + aside("kept.js", 1), "/a/kept.js", false);
        note("/b/" + aside("lost.js", 2), "/b/lost.js", false);
        note("/b/" + part, "/b/sent.js", true);
        for (int i = 0; i < kGone; ++i) {
            const QString folder = i % 2 == 0 ? "/a/" : "/b/";
            note(folder + aside(QStringLiteral("gone%1.js").arg(i), 16 + i),
                 folder + QStringLiteral("gone%1.js").arg(i), i % 10 == 0);
        }
        const QString notes = NotesFolder();
        ASSERT_FALSE(notes.isEmpty());
        const QString noted =
            notes + u'/' +
            QString::fromLatin1(QCryptographicHash::hash(server.Address() + ' ' + CFtpTestServer::kUser,
                                                         QCryptographicHash::Sha1)
                                    .toHex());
        WriteBytes(noted, text);

        ASSERT_EQ(FceConnect(1, server), 0);
        const QByteArray told = SettledOf(1);
        EXPECT_EQ(ReadBytes(root + "/a/kept.js"), "new kept.js");
        EXPECT_EQ(ReadBytes(root + "/b/lost.js"), "live lost.js");
        EXPECT_EQ(LeftBeside(root + "/a"), QStringList());
        EXPECT_EQ(LeftBeside(root + "/b"), QStringList());
        EXPECT_TRUE(told.contains("/b/lost.js was put back") && told.contains(" was removed: "))
            << told.toStdString();
        EXPECT_FALSE(QFile::exists(noted));
        const QStringList commands = server.CommandLog().split(u'\n', Qt::SkipEmptyParts);
        // A listing of each folder ("NLST -a" first, which this server
        // refuses, then "NLST" for both folders).
        EXPECT_EQ(commands.filter(QRegularExpression("^NLST")).size(), 3)
            << commands.join(u'\n').toStdString();
        EXPECT_EQ(commands.filter(QRegularExpression("^TYPE I$")).size(), hides ? 1 : 0);
        if (!hides)
            EXPECT_LT(commands.size(), 25) << commands.join(u'\n').toStdString();
        else
            EXPECT_GT(commands.filter(QRegularExpression("^SIZE ")).size(), kGone - kGone / 10)
                << commands.join(u'\n').toStdString();
        EXPECT_EQ(fceClose(1), 0);
        ASSERT_EQ(FceConnect(1, server), 0);
        EXPECT_EQ(SettledOf(1), QByteArray());
        EXPECT_EQ(fceClose(1), 0);
    }
}

// A designer killed at any step of an upload (before each command of it is
// served, on a server that renames over a file and on one that does not)
// leaves the live file whole, the old text or the new. The next login
// clears every part and file aside it left, puts the live file back where
// the kill left it aside, and keeps nothing noted: a login after it finds
// nothing to settle, and no lock of an upload in flight is left behind.
TEST_F(FceTransferTest, AnUploadKilledAtAnyStepLeavesTheLiveFileWholeAndTheNextLoginClearsWhatItLeft)
{
    struct SStep
    {
        bool refusesRenameOverFile;
        const char* command; // held before it is served
        int occurrence;      // of that command in the upload
    };
    const SStep steps[] = {
        {false, "^STOR ", 1},
        {false, "^SIZE ", 1},
        {false, "^RNFR \\.htbvn-part-", 1},
        {false, "^RNTO a\\.js$", 1},
        {false, "^SIZE \\S+\\.part$", 1}, // looking for what earlier versions left
        {true, "^STOR ", 1},
        {true, "^RNTO a\\.js$", 1},       // refused: a file holds the name
        {true, "^RNFR a\\.js$", 1},       // the live file to go aside
        {true, "^RNTO \\.htbvn-old-", 1},
        {true, "^RNFR \\.htbvn-part-", 2}, // the live file waits aside
        {true, "^RNTO a\\.js$", 2},
        {true, "^DELE \\.htbvn-old-", 1},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(std::string(step.refusesRenameOverFile ? "no rename over a file, " : "") + step.command +
                     " #" + std::to_string(step.occurrence));
        CFtpTestServer server;
        QTemporaryDir local;
        const QString live = StartWithLiveAndNew(server, step.refusesRenameOverFile, local, QStringLiteral("a.js"));
        ASSERT_FALSE(live.isEmpty());
        const QStringList locksBefore = InFlightLocks();

        QList<int> holds;
        for (int n = 0; n < step.occurrence; ++n)
            holds.append(server.HoldCommand(QString::fromLatin1(step.command)));
        SChildren children;
        const pid_t sending = StartSending(server, local.path(), "a.js");
        ASSERT_GT(sending, 0);
        children.pids.append(sending);
        ::kill(sending, SIGCONT);
        for (int n = 0; n < step.occurrence; ++n) {
            ASSERT_TRUE(HeldOrGone(server, sending, holds[n])) << server.CommandLog().toStdString();
            if (n + 1 < step.occurrence) {
                ASSERT_TRUE(server.Release(holds[n]));
            }
        }
        ::kill(sending, SIGKILL);
        ::waitpid(sending, nullptr, 0);
        children.pids.clear();
        const QByteArray killedAt = ReadBytes(live);
        EXPECT_TRUE(killedAt.isNull() || killedAt == "live a.js" || killedAt == "new a.js")
            << killedAt.toStdString();

        ASSERT_EQ(FceConnect(2, server), 0);
        // The live file stays as the kill left it, or comes back from aside.
        EXPECT_EQ(ReadBytes(live), killedAt.isNull() ? QByteArray("live a.js") : killedAt);
        EXPECT_EQ(LeftBeside(server.Root()).join(u' ').toStdString(), "")
            << SettledOf(2).toStdString() << server.CommandLog().toStdString();
        EXPECT_EQ(fceClose(2), 0);
        ASSERT_EQ(FceConnect(2, server), 0);
        EXPECT_EQ(SettledOf(2), QByteArray());
        EXPECT_EQ(fceClose(2), 0);
        EXPECT_EQ(InFlightLocks().join(u' ').toStdString(), locksBefore.join(u' ').toStdString());
    }
}

// A designer killed after it took the lock of a move aside in flight and
// before it noted the move (held in its first read of the notes, which the
// note of its part made): the live file was never moved, and the next
// login removes the lock file it left, which no note names, with the part.
TEST_F(FceTransferTest, ALockOfAMoveAsideAKillLeftUnnotedGoesWithTheNextLogin)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: a designer is held in a read of its notes.";
    CFtpTestServer refusing;
    QTemporaryDir local;
    const QString live = StartWithLiveAndNew(refusing, true, local, QStringLiteral("a.js"));
    ASSERT_FALSE(live.isEmpty());
    const QString notes = NotesFolder();
    ASSERT_FALSE(notes.isEmpty());
    CReadGate gate(notes);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QStringList locksBefore = InFlightLocks();

    SChildren children;
    const pid_t sending = StartSendingHeldInNotes(gate, refusing, local.path(), "a.js", 0);
    ASSERT_GT(sending, 0);
    children.pids.append(sending);
    ASSERT_TRUE(gate.WaitHeld()) << refusing.CommandLog().toStdString();
    ::kill(sending, SIGKILL);
    ::waitpid(sending, nullptr, 0);
    children.pids.clear();
    gate.Release();
    EXPECT_EQ(ReadBytes(live), "live a.js");
    ASSERT_EQ(InFlightLocks().size(), locksBefore.size() + 2) << "the part's lock and the move's";

    ASSERT_EQ(FceConnect(2, refusing), 0);
    EXPECT_EQ(ReadBytes(live), "live a.js");
    EXPECT_EQ(LeftBeside(refusing.Root()), QStringList());
    EXPECT_EQ(fceClose(2), 0);
    EXPECT_EQ(InFlightLocks().join(u' ').toStdString(), locksBefore.join(u' ').toStdString());
}

// Notes of uploads that were stopped which this account cannot read (the
// designer once ran as root with a private umask; or their folder is closed
// to it): the login says so, touches nothing on the server, and leaves the
// notes for an account that can read them, whose login settles them.
TEST_F(FceTransferTest, NotesThisAccountCannotReadAreToldAtTheLogin)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the login runs as a second account (nobody).";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    CFtpTestServer server;
    QTemporaryDir local;
    const QString live = StartWithLiveAndNew(server, false, local, QStringLiteral("a.js"));
    ASSERT_FALSE(live.isEmpty());
    // A designer killed while its part is sent leaves its note.
    const int sending = server.HoldCommand(QStringLiteral("^STOR "));
    SChildren children;
    const pid_t held = StartSending(server, local.path(), "a.js");
    ASSERT_GT(held, 0);
    children.pids.append(held);
    ::kill(held, SIGCONT);
    ASSERT_TRUE(HeldOrGone(server, held, sending)) << server.CommandLog().toStdString();
    ::kill(held, SIGKILL);
    ::waitpid(held, nullptr, 0);
    children.pids.clear();
    ASSERT_TRUE(server.Release(sending));
    // The part stands once the server carried the upload's command out.
    ASSERT_TRUE(server.WaitServed(sending)) << server.CommandLog().toStdString();
    QString notes;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), notes));
    for (const QString& name : QDir(notes).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::setPermissions(notes + u'/' + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QStringList left = LeftBeside(server.Root());
    ASSERT_EQ(left.size(), 1) << "the part";

    // As nobody: told, and nothing on the server is touched.
    ASSERT_EQ(::setegid(nobody->pw_gid), 0);
    ASSERT_EQ(::seteuid(nobody->pw_uid), 0);
    const int connected = FceConnect(2, server);
    const QByteArray told = SettledOf(2);
    fceClose(2);
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(told.contains(" could not be read: Permission denied) are left as they are: what they name on "
                              "the server was not looked at"))
        << told.toStdString();
    EXPECT_EQ(LeftBeside(server.Root()), left);

    // The account that wrote them settles them.
    ASSERT_EQ(FceConnect(2, server), 0);
    EXPECT_EQ(fceClose(2), 0);
    EXPECT_EQ(LeftBeside(server.Root()), QStringList());
    EXPECT_EQ(ReadBytes(live), "live a.js");
}

// Where this computer cannot note a move aside (here a file stands where
// the notes' folder goes), nothing is moved and the text says so, not that
// a local file failed.
TEST_F(FceTransferTest, AMoveAsideThatCannotBeNotedIsToldAsSuch)
{
    CFtpTestServer refusing;
    refusing.SetRefuseRenameOverFile(true);
    ASSERT_TRUE(refusing.Start()) << refusing.Error().toStdString();
    QString notes;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), notes));
    ASSERT_TRUE(QDir(notes).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(notes).absolutePath()));
    WriteBytes(notes, "in the way");
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(refusing.Root() + "/x.js", "live x.js");
    WriteBytes(local.filePath("x.js"), "new x.js");
    ASSERT_EQ(FceConnect(1, refusing), 0);
    ASSERT_EQ(UseBlocking(1), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    const int result = fcePutFile(1, "x.js");
    QFile::remove(notes);
    EXPECT_EQ(result, eFceNotNoted);
    const QByteArray text = FceErrorTextOf(1, result);
    EXPECT_TRUE(
        text.startsWith("This computer could not note that x.js goes aside on the server (the folder of "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("), so it was not replaced")) << text.toStdString();
    EXPECT_FALSE(text.contains("local file")) << text.toStdString();
    EXPECT_EQ(ReadBytes(refusing.Root() + "/x.js"), "live x.js");
    EXPECT_EQ(fceClose(1), 0);
}

// A full disk on this computer, where the notes are written: the part, which
// is never live, is sent all the same and takes the name; a live file is
// never moved aside unnoted, and the text says why it was not replaced.
// Nothing else is left on the server than the failed upload's part, which
// the engine names for its caller to remove.
TEST_F(FceTransferTest, AFullDiskHereSendsAnUnnotedPartButMovesNothingAsideUnnoted)
{
    for (const bool refusesRenameOverFile : {false, true}) {
        SCOPED_TRACE(refusesRenameOverFile ? "no rename over a file" : "renames over a file");
        CFtpTestServer server;
        QTemporaryDir local;
        const QString live = StartWithLiveAndNew(server, refusesRenameOverFile, local, QStringLiteral("x.js"));
        ASSERT_FALSE(live.isEmpty());
        ASSERT_EQ(FceConnect(1, server), 0);
        ASSERT_EQ(UseBlocking(1), 0);
        ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
        int result = 0;
        {
            const CFileSizeLimit full(0);
            result = fcePutFile(1, "x.js");
        }
        const QByteArray text = result == 0 ? QByteArray() : FceErrorTextOf(1, result);
        if (refusesRenameOverFile) {
            EXPECT_EQ(result, eFceNotNoted);
            EXPECT_TRUE(text.startsWith("This computer could not note that x.js goes aside on the server ("))
                << text.toStdString();
            EXPECT_TRUE(text.endsWith("), so it was not replaced")) << text.toStdString();
            EXPECT_EQ(ReadBytes(live), "live x.js");
        } else {
            EXPECT_EQ(result, 0) << text.toStdString();
            EXPECT_EQ(ReadBytes(live), "new x.js");
        }
        const QString left = result == 0 ? QString() : PartOf(1);
        EXPECT_EQ(fceClose(1), 0);
        EXPECT_EQ(LeftBeside(server.Root()).join(u' ').toStdString(), left.toStdString())
            << server.CommandLog().toStdString();
    }
}


// A server whose disk is full says so (452) as it drops the transfer: the
// upload fails as a full disk, whether the refusal came while the file was
// still being sent or once it had all gone, never as a lost connection.
TEST_F(FceTransferTest, AFullServerDiskIsToldAsSuch)
{
    CFtpTestServer full;
    full.SetStorageLeft(1000);
    ASSERT_TRUE(full.Start()) << full.Error().toStdString();
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    WriteBytes(local.filePath("big.bin"), QByteArray(4 << 20, 'b'));
    WriteBytes(local.filePath("small.bin"), QByteArray(3000, 's'));
    ASSERT_EQ(FceConnect(1, full), 0);
    ASSERT_EQ(UseBlocking(1), 0);
    ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        const char* name = run % 2 ? "small.bin" : "big.bin";
        const int result = fcePutFile(1, name);
        EXPECT_EQ(result, eFceServerFull) << FceErrorTextOf(1, result).toStdString();
        const QByteArray text = FceErrorTextOf(1, result);
        EXPECT_TRUE(text.startsWith("The server's disk or quota is full")) << text.toStdString();
        EXPECT_TRUE(text.contains("452")) << text.toStdString();
    }
    EXPECT_EQ(fceClose(1), 0);
}

TEST_F(FceTransferTest, TwoChannelsWorkAtTheSameTime)
{
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QByteArray first(3 << 20, 'a');
    const QByteArray second = AwkwardBytes().repeated(8);
    WriteBytes(local.filePath("first.bin"), first);
    WriteBytes(local.filePath("second.bin"), second);
    ASSERT_TRUE(QDir(Server().Root()).mkpath("one") && QDir(Server().Root()).mkpath("two"));

    // Both log in, change folder and send, driven in turns.
    const char* const names[] = {"first.bin", "second.bin"};
    const char* const folders[] = {"one", "two"};
    for (int channel : {0, 1}) {
        fceSetInteger(channel, eFceBlocking, 0);
        fceSetInteger(channel, eFcePassive, 1);
        fceSetInteger(channel, eFceSecurity, eFcePlain);
        ASSERT_EQ(fceConnect(channel, Server().Address().constData(), CFtpTestServer::kUser,
                             CFtpTestServer::kPassword),
                  0);
    }
    const std::function<int(int)> steps[] = {
        [&](int channel) { return fceSetServerDir(channel, folders[channel]); },
        [&](int channel) { return fceSetLocalDir(channel, local.path().toUtf8().constData()); },
        [&](int channel) { return fcePutFile(channel, names[channel]); },
    };
    auto driveBoth = [] {
        int results[2] = {1, 1};
        while (results[0] > 0 || results[1] > 0) {
            for (int channel : {0, 1}) {
                if (results[channel] > 0)
                    results[channel] = fceDriver(channel);
            }
        }
        EXPECT_EQ(results[0], 0) << FceErrorTextOf(0, results[0]).toStdString();
        EXPECT_EQ(results[1], 0) << FceErrorTextOf(1, results[1]).toStdString();
    };
    driveBoth();
    for (const auto& step : steps) {
        ASSERT_EQ(step(0), 0);
        ASSERT_EQ(step(1), 0);
        driveBoth();
    }
    EXPECT_EQ(FceServerDirOf(0), "/one");
    EXPECT_EQ(FceServerDirOf(1), "/two");
    EXPECT_EQ(ReadBytes(Server().Root() + "/one/first.bin"), first);
    EXPECT_EQ(ReadBytes(Server().Root() + "/two/second.bin"), second);
}
