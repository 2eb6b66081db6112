// What a login does with what killed uploads left on the server (files
// moved aside, parts), on servers whose listings and renames differ and on
// an account that may not delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "FceSenders.h"
#include "FceTestSupport.h"
#include "fce32.h"
#include "filebytes.h"

class FceSettleTest : public CFceServerTest<FceSettleTest>
{
};

namespace {
// Sends name as user in a process of its own, held by the server at the
// command pattern matches (its occurrence-th such command), and kills it
// there: the number of the hold it was killed at, or 0 (with a failure)
// when it never got there.
int SendAndKillAt(CFtpTestServer& server, const QString& local, const char* name, const char* user,
                  const QString& pattern, int occurrence = 1)
{
    QList<int> holds;
    for (int n = 0; n < occurrence; ++n)
        holds.append(server.HoldCommand(pattern));
    const pid_t child = StartSending(server, local, name, user);
    if (child <= 0) {
        ADD_FAILURE() << "no sending process";
        return 0;
    }
    ::kill(child, SIGCONT);
    bool held = true;
    for (int n = 0; n < occurrence && held; ++n) {
        held = HeldOrGone(server, child, holds[n]);
        if (held && n + 1 < occurrence)
            server.Release(holds[n]);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!held) {
        ADD_FAILURE() << "never held at " << pattern.toStdString() << "\n" << server.CommandLog().toStdString();
        return 0;
    }
    return holds.last();
}

// Logs channel in as user (plainly, not blocking); the driven result.
int LoginAs(int channel, const CFtpTestServer& server, const char* user)
{
    fceSetInteger(channel, eFceBlocking, 0);
    fceSetInteger(channel, eFcePort, 21);
    fceSetInteger(channel, eFcePassive, 1);
    fceSetInteger(channel, eFceSecurity, eFcePlain);
    const int started = fceConnect(channel, server.Address().constData(), user, CFtpTestServer::kPassword);
    return started < 0 ? started : FceDrive(channel);
}

// Logs in as user and out again; what the login told.
QByteArray LoginTells(const CFtpTestServer& server, const char* user = CFtpTestServer::kUser)
{
    const int result = LoginAs(2, server, user);
    EXPECT_EQ(result, 0) << FceErrorTextOf(2, result).toStdString();
    const QByteArray told = SettledOf(2);
    fceClose(2);
    return told;
}

// A server that refuses a rename onto a taken name, with /contact.php, and
// a local folder to send from.
struct SLiveFileOnARefusingServer
{
    CFtpTestServer server;
    QTemporaryDir local;
    QString live;

    // Starts the server with the live file holding text.
    void Start(const QByteArray& text)
    {
        server.SetRefuseRenameOverFile(true);
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        ASSERT_TRUE(local.isValid());
        live = server.Root() + "/contact.php";
        WriteBytes(live, text);
    }
};

} // namespace

// An upload killed while the live file is moved aside, or while it waits
// aside, on servers whose listings show every name, hide those beginning
// with ".ht" but show other dot files, or hide every dot name; on one that
// is still carrying out the move when the next login comes (the rename held,
// or carried out as a copy whose original is not yet removed). The live
// file is never left missing: a login keeps its note while the move may
// still come, never takes a hidden name or a copy under way for gone or for
// a clean-up, and the login after the move puts the live file back.
TEST_F(FceSettleTest, ALiveFileMovedAsideByAKilledUploadIsPutBackWhateverTheServerShows)
{
    enum class EListing { eAll, eHidesHt, eHidesDots };
    const struct
    {
        const char* what;
        EListing listing;
        bool byCopy;
        const char* killAt;   // the command held when the upload is killed
        int occurrence;       // of that command
        bool moveStillComing; // the server carries the move out after the first login
    } cases[] = {
        {"every name listed, killed with the live file aside", EListing::eAll, false, "^RNFR \\.htbvn-part-", 2,
         false},
        {"only .ht names hidden, killed with the live file aside", EListing::eHidesHt, false,
         "^RNFR \\.htbvn-part-", 2, false},
        {"every dot name hidden, killed with the live file aside", EListing::eHidesDots, false,
         "^RNFR \\.htbvn-part-", 2, false},
        {"only .ht names hidden, the move aside held", EListing::eHidesHt, false, "^RNTO \\.htbvn-old-", 1, true},
        {"every name listed, the move aside held", EListing::eAll, false, "^RNTO \\.htbvn-old-", 1, true},
        {"every name listed, renamed by a copy whose original is not yet removed", EListing::eAll, true,
         "^COPIED \\.htbvn-old-", 1, true},
        {"only .ht names hidden, renamed by a copy whose original is not yet removed", EListing::eHidesHt, true,
         "^COPIED \\.htbvn-old-", 1, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        CFtpTestServer server;
        server.SetRefuseRenameOverFile(true);
        server.SetHideHtFiles(test.listing == EListing::eHidesHt);
        server.SetHideDotFiles(test.listing == EListing::eHidesDots);
        server.SetRenameByCopy(test.byCopy);
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        QTemporaryDir local;
        ASSERT_TRUE(local.isValid());
        const QString live = server.Root() + "/contact.php";
        WriteBytes(live, "<?php // the live version");
        WriteBytes(server.Root() + "/.user.ini", "upload_max_filesize = 8M");
        WriteBytes(local.filePath("contact.php"), "<?php // the new version");

        const int hold = SendAndKillAt(server, local.path(), "contact.php", CFtpTestServer::kUser,
                                       QString::fromLatin1(test.killAt), test.occurrence);
        ASSERT_GT(hold, 0);

        QByteArray told = LoginTells(server);
        if (test.moveStillComing) {
            // The live file stands, and whatever waits beside it stays.
            EXPECT_EQ(ReadBytes(live), "<?php // the live version");
            EXPECT_FALSE(told.contains("removed")) << told.toStdString();
            ASSERT_TRUE(server.Release(hold));
            ASSERT_TRUE(server.WaitServed(hold)) << server.CommandLog().toStdString();
            ASSERT_FALSE(QFile::exists(live)) << "the server carried the move out";
            told = LoginTells(server);
        }
        EXPECT_EQ(ReadBytes(live), "<?php // the live version");
        EXPECT_TRUE(told.contains("contact.php was put back")) << told.toStdString();
        EXPECT_EQ(LeftBeside(server.Root()).join(u' ').toStdString(), "") << server.CommandLog().toStdString();
        EXPECT_EQ(LoginTells(server), QByteArray());
        EXPECT_EQ(ReadBytes(live), "<?php // the live version");
    }
}

// On an account that may not delete, on a server that refuses a rename onto
// a taken name: a killed upload leaves v0 aside beside v1 for good; a later
// killed upload moves v1 aside. The login between names v0 for removal,
// once; the next one puts v1, the newest, back and says so, and neither puts
// v0 back nor names it again.
TEST_F(FceSettleTest, TheNewestVersionLeftAsideIsTheOnePutBack)
{
    SLiveFileOnARefusingServer setup;
    ASSERT_NO_FATAL_FAILURE(setup.Start("v0"));
    CFtpTestServer& server = setup.server;
    const QTemporaryDir& local = setup.local;
    const QString& live = setup.live;
    const char* keeper = CFtpTestServer::kNoDeleteUser;

    // v1 took the name; killed before the old file's removal.
    WriteBytes(local.filePath("contact.php"), "v1");
    ASSERT_GT(SendAndKillAt(server, local.path(), "contact.php", keeper, QStringLiteral("^DELE \\.htbvn-old-")), 0);
    ASSERT_EQ(ReadBytes(live), "v1");
    const QStringList leftByV1 = LeftBeside(server.Root());
    ASSERT_EQ(leftByV1.size(), 1);
    const QString v0 = leftByV1.first();
    ASSERT_EQ(ReadBytes(server.Root() + u'/' + v0), "v0");
    QByteArray told = LoginTells(server, keeper);
    EXPECT_TRUE(told.contains('/' + v0.toUtf8() + ", the earlier version of /contact.php") &&
                told.contains("could not be removed: please remove it"))
        << told.toStdString();
    EXPECT_EQ(ReadBytes(live), "v1");

    // v2's upload moved v1 aside and was killed before v2 took the name.
    WriteBytes(local.filePath("contact.php"), "v2");
    ASSERT_GT(
        SendAndKillAt(server, local.path(), "contact.php", keeper, QStringLiteral("^RNFR \\.htbvn-part-"), 2), 0);
    ASSERT_FALSE(QFile::exists(live));

    told = LoginTells(server, keeper);
    EXPECT_EQ(ReadBytes(live), "v1");
    EXPECT_TRUE(told.contains("contact.php was put back")) << told.toStdString();
    EXPECT_FALSE(told.contains(v0.toUtf8())) << told.toStdString();
    EXPECT_EQ(ReadBytes(server.Root() + u'/' + v0), "v0");
    // The next login puts nothing else in its place.
    LoginTells(server, keeper);
    EXPECT_EQ(ReadBytes(live), "v1");
}

// What the version before this one left beside files under names of its
// uploads' own (prefix, the file's name, a dot, 8 hex digits, ".part": never
// run, so handed out as source by a server that ignores ".htaccess"), of
// the file sent and of others in its folder, goes with the install's first
// upload into that folder and is told; where the account may not delete,
// each is named for removal. A name this version gives too (a file without
// an extension) and other files stay.
TEST_F(FceSettleTest, WhatTheVersionBeforeLeftUnderTaggedNamesIsFoundByTheInstall)
{
    const struct
    {
        const char* user;
        bool removes;
    } cases[] = {{CFtpTestServer::kUser, true}, {CFtpTestServer::kNoDeleteUser, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.user);
        CFtpTestServer server;
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        QTemporaryDir local;
        ASSERT_TRUE(local.isValid());
        WriteBytes(local.filePath("contact.php"), "<?php // the new version");
        WriteBytes(local.filePath("form.js"), "// the new script");
        const QStringList earlier = {".htbvn-old-contact.php.d5422e01.part", ".htbvn-part-contact.php.0badc0de.part",
                                     ".htbvn-part-thanks.html.1234abcd.part"};
        const QStringList kept = {".htbvn-part-README.0badc0de.part", ".user.ini", "contact.php.0badc0de.part"};
        for (const QString& name : earlier + kept)
            WriteBytes(server.Root() + u'/' + name, "<?php $db_password = 'secret';");

        ASSERT_EQ(LoginAs(1, server, test.user), 0);
        ASSERT_EQ(fceSetInteger(1, eFceBlocking, 1), 0);
        ASSERT_EQ(fceSetLocalDir(1, local.path().toUtf8().constData()), 0);
        int result = fcePutFile(1, "contact.php");
        ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString() << server.CommandLog().toStdString();
        const QByteArray told = SettledOf(1);
        const QByteArray left = OldFileNameOf(1);
        for (const QString& name : earlier) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QFile::exists(server.Root() + u'/' + name), !test.removes);
            EXPECT_EQ(told.contains("/" + name.toUtf8() + " was removed"), test.removes) << told.toStdString();
            EXPECT_EQ(left.split('\n').contains(name.toUtf8()), !test.removes) << left.toStdString();
        }
        EXPECT_EQ(fceIsOldFileLeft(1), test.removes ? 0 : 1);
        for (const QString& name : kept)
            EXPECT_TRUE(QFile::exists(server.Root() + u'/' + name)) << name.toStdString();
        // Looked for once a connection and folder.
        result = fcePutFile(1, "form.js");
        ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString();
        EXPECT_EQ(server.CommandLog().count(QRegularExpression(QStringLiteral("(^|\\n)NLST"))),
                  2 /* "NLST -a", refused, then "NLST" */)
            << server.CommandLog().toStdString();
        fceClose(1);
    }
}

// The login that settles a folder (here, the note of a killed upload's part)
// finds in its listing what the version before left there under names of its
// uploads' own, of any file, and removes it and tells it, or names it for
// removal where the account may not delete. Other names stay.
TEST_F(FceSettleTest, WhatTheVersionBeforeLeftUnderTaggedNamesIsFoundByTheLogin)
{
    const struct
    {
        const char* user;
        bool removes;
    } cases[] = {{CFtpTestServer::kUser, true}, {CFtpTestServer::kNoDeleteUser, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.user);
        CFtpTestServer server;
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        QTemporaryDir local;
        ASSERT_TRUE(local.isValid());
        WriteBytes(local.filePath("contact.php"), "<?php // the new version");
        const QStringList earlier = {".htbvn-old-contact.php.d5422e01.part", ".htbvn-part-thanks.html.1234abcd.part"};
        const QStringList kept = {".htbvn-part-README.0badc0de.part", ".user.ini", "thanks.html"};
        for (const QString& name : earlier + kept)
            WriteBytes(server.Root() + u'/' + name, "<?php $db_password = 'secret';");
        ASSERT_GT(SendAndKillAt(server, local.path(), "contact.php", test.user, QStringLiteral("^STOR ")), 0);

        const QByteArray told = LoginTells(server, test.user);
        for (const QString& name : earlier) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QFile::exists(server.Root() + u'/' + name), !test.removes);
            const QByteArray path = '/' + name.toUtf8();
            EXPECT_EQ(told.contains(path + " was removed: an earlier version of this program had left it\n"),
                      test.removes)
                << told.toStdString();
            EXPECT_EQ(told.contains(path + ", left by an earlier version of this program, could not be removed: "
                                           "please remove it"),
                      !test.removes)
                << told.toStdString();
        }
        for (const QString& name : kept)
            EXPECT_TRUE(QFile::exists(server.Root() + u'/' + name)) << name.toStdString();
    }
}

// The part of an upload killed after it was sent whole stays on an account
// that may not delete (whose refusal reads like "no such file"): the next
// login names it, and the one after says nothing more of it. Where the account
// may delete, they go without a word.
TEST_F(FceSettleTest, PartsAKilledUploadLeftWhereTheAccountMayNotDeleteAreNamedOnce)
{
    const struct
    {
        const char* user;
        bool keeps; // the account may not delete
        bool hidesHt;
    } cases[] = {{CFtpTestServer::kNoDeleteUser, true, false},
                 {CFtpTestServer::kNoDeleteUser, true, true},
                 {CFtpTestServer::kUser, false, true}};
    for (const auto& test : cases) {
        const bool keeps = test.keeps;
        SCOPED_TRACE(std::string(test.user) + (test.hidesHt ? ", .ht names hidden" : ", every name listed"));
        CFtpTestServer server;
        server.SetHideHtFiles(test.hidesHt);
        ASSERT_TRUE(server.Start()) << server.Error().toStdString();
        QTemporaryDir local;
        ASSERT_TRUE(local.isValid());
        WriteBytes(local.filePath("contact.php"), "the new version");
        ASSERT_GT(
            SendAndKillAt(server, local.path(), "contact.php", test.user, QStringLiteral("^RNFR \\.htbvn-part-")), 0);
        const QStringList parts = LeftBeside(server.Root());
        ASSERT_EQ(parts.size(), 1) << server.CommandLog().toStdString();

        const QByteArray told = LoginTells(server, test.user);
        EXPECT_EQ(LeftBeside(server.Root()), keeps ? parts : QStringList());
        EXPECT_EQ(told.contains('/' + parts[0].toUtf8() +
                                ", part of an upload of /contact.php that was stopped, could not be removed: please "
                                "remove it"),
                  keeps)
            << told.toStdString();
        EXPECT_EQ(LoginTells(server, test.user), QByteArray());
    }
}

// On an account that may not delete, on a server that refuses a rename onto
// a taken name, an upload that took the name reports the replaced file left
// aside. It stays noted until the caller says it has told the user: killed
// before that (the process held at its last command), closed without it,
// the next login names it once; told, no login names it again. While the
// channel that reported it lives, other logins leave it to that channel.
TEST_F(FceSettleTest, AReplacedFileAnUploadReportedLeftIsNamedOnceUnlessItsCallerToldIt)
{
    enum class EAfter { eKilled, eClosedUntold, eTold };
    const struct
    {
        const char* what;
        EAfter after;
    } cases[] = {{"killed once the upload reported it", EAfter::eKilled},
                 {"closed without telling", EAfter::eClosedUntold},
                 {"told by the caller", EAfter::eTold}};
    const char* keeper = CFtpTestServer::kNoDeleteUser;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SLiveFileOnARefusingServer setup;
        ASSERT_NO_FATAL_FAILURE(setup.Start("v0"));
        CFtpTestServer& server = setup.server;
        const QString& live = setup.live;
        WriteBytes(setup.local.filePath("contact.php"), "v1");

        if (test.after == EAfter::eKilled) {
            // The upload ended (its file stands, the old one reported left);
            // killed at the close that follows it.
            ASSERT_GT(
                SendAndKillAt(server, setup.local.path(), "contact.php", keeper, QStringLiteral("^QUIT")), 0);
        } else {
            ASSERT_EQ(LoginAs(1, server, keeper), 0);
            ASSERT_EQ(fceSetInteger(1, eFceBlocking, 1), 0);
            ASSERT_EQ(fceSetLocalDir(1, setup.local.path().toUtf8().constData()), 0);
            const int result = fcePutFile(1, "contact.php");
            ASSERT_EQ(result, 0) << FceErrorTextOf(1, result).toStdString();
            ASSERT_EQ(fceIsOldFileLeft(1), 1);
            EXPECT_EQ(LoginTells(server, keeper), QByteArray()) << "the reporting channel keeps it";
            if (test.after == EAfter::eTold) {
                EXPECT_EQ(fceOldFilesTold(1), 0);
            }
            fceClose(1);
        }
        ASSERT_EQ(ReadBytes(live), "v1");
        const QStringList left = LeftBeside(server.Root());
        ASSERT_EQ(left.size(), 1) << server.CommandLog().toStdString();
        ASSERT_EQ(ReadBytes(server.Root() + u'/' + left[0]), "v0");

        const QByteArray told = LoginTells(server, keeper);
        const bool named = test.after != EAfter::eTold;
        EXPECT_EQ(told.contains('/' + left[0].toUtf8() +
                                ", the earlier version of /contact.php that an upload that "
                                "was stopped left, could not be removed: please remove it"),
                  named)
            << told.toStdString();
        EXPECT_EQ(LoginTells(server, keeper), QByteArray()) << "named once";
        EXPECT_EQ(ReadBytes(live), "v1");
        EXPECT_EQ(LeftBeside(server.Root()), left);
    }
}
