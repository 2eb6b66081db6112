// The FTP client against a real FTP server on loopback (plain, TLS, and one
// that takes uploads slowly), as the publishing windows use it.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "DlgFTPProgress.h"
#include "FTPClient.h"
#include "FtpTestServer.h"
#include "Logger.h"
#include "RecordingReporter.h"
#include "StringArrayEx.h"
#include "WidgetPictures.h"
#include "closedport.h"
#include "filebytes.h"
#include "testsettings.h"

namespace {
// Gives an empty string when the log cannot be opened. A check that something is absent from the
// log therefore needs one beside it that finds something in it.
QString ClientLogText()
{
    QFile log(QDir(qEnvironmentVariable("BREVANTO_LOG_DIR")).filePath("zqsapp.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
} // namespace

// A suite with a server of its own, started once: plain, TLS, or plain with
// uploads limited to uploadLimit bytes a second.
template <bool Tls, int UploadLimit = 0> class CClientServerSuite : public ::testing::Test
{
public:
    // GoogleTest calls this once before the first test of a suite. Each instantiation of the
    // template has its own s_server, so suites with different arguments do not share a server.
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<CFtpTestServer>(Tls);
        s_server->SetUploadLimit(UploadLimit);
        ASSERT_TRUE(s_server->Start()) << s_server->Error().toStdString();
    }
    // Ends the server with its suite instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { s_server.reset(); }

protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // server that did not start.
        ASSERT_TRUE(s_server && s_server->Port() > 0);
        ASSERT_TRUE(m_local.isValid());
        // The reset has to come before the certificate setting, which it would otherwise wipe out
        // again. The test of the untrusted certificate relies on just that effect.
        BvnResetSettings();
        if (Tls)
            BvnSetAppSettingValue("FTPSCAFile", CFtpTestServer::CertificateFile());
        ASSERT_EQ(CLogger::Init(), 1);
    }
    void TearDown() override
    {
        CLogger::Destroy();
        BvnResetSettings();
    }

    static CFtpTestServer& Server() { return *s_server; }
    QString Root() const { return s_server->Root(); }
    QString Local(const QString& name) const { return m_local.filePath(name); }

    // A client logged in as the server's user, in passive mode.
    std::unique_ptr<CFTPClient> LoggedIn(CAbstractProgressReporter* reporter, int security = 0)
    {
        // Returns the client even when the login failed, since a function with a return value can
        // only use EXPECT. The reporter must outlive the client's use of it.
        auto client = std::make_unique<CFTPClient>(reporter);
        client->SetFTPSecurity(security);
        EXPECT_EQ(client->Login(QString::fromLatin1(s_server->Address()), CFtpTestServer::kUser,
                                CFtpTestServer::kPassword, 1, 21),
                  1);
        return client;
    }

    // The server's command lines from line mark on that start with verb.
    static QStringList Commands(const QString& verb, qsizetype mark = 0)
    {
        // The verb goes into a regular expression, so "(USER|PASS)" matches either command. The
        // space after it keeps a longer command with the same beginning from matching. Lines are
        // counted as in CommandMark, so a mark taken there fits here.
        const QStringList lines = s_server->CommandLog().split('\n', Qt::SkipEmptyParts).mid(mark);
        return lines.filter(QRegularExpression("^" + verb + " "));
    }
    // Take this before the action under test: the log runs through the whole suite and also holds
    // the commands of earlier tests.
    static qsizetype CommandMark() { return s_server->CommandLog().split('\n', Qt::SkipEmptyParts).size(); }

private:
    // New for each test, unlike the server, whose files stay until the suite ends. The tests of
    // one suite therefore work in remote folders of their own, such as /a, /list and /up.
    QTemporaryDir m_local;
    static inline std::unique_ptr<CFtpTestServer> s_server;
};

class FTPClientServerTest : public CClientServerSuite<false>
{
};

TEST_F(FTPClientServerTest, LoginFindsTheHomeFolderAndAWrongPasswordIsReportedWithoutIt)
{
    CRecordingReporter reporter;
    CFTPClient refused(&reporter);
    const QString wrongPassword = "Wr0ng-Pa55-zzz";
    EXPECT_EQ(
        refused.Login(QString::fromLatin1(Server().Address()), CFtpTestServer::kUser, wrongPassword, 1, 21),
        0);
    ASSERT_EQ(reporter.errors.size(), 1);
    const QString error = reporter.errors[0];
    EXPECT_TRUE(error.startsWith("Error: Login Failed.(Error Code: ")) << error.toStdString();
    // The reason follows the code in square brackets at the very end of the message.
    EXPECT_TRUE(error.contains('[') && error.endsWith(']')) << error.toStdString();

    const auto client = LoggedIn(&reporter);
    EXPECT_EQ(client->GetHomeFolder(), "/");
    // Still the one error of the refused login: a good login adds none.
    EXPECT_EQ(reporter.errors.size(), 1);

    const QString log = ClientLogText();
    EXPECT_TRUE(log.contains("Error Reported: " + error));
    // One line for the refused and one for the good login. This also shows that the log was read,
    // without which the password checks below would pass on an empty text.
    EXPECT_EQ(log.count("FTP logging in ..."), 2);
    for (const QString& password : {wrongPassword, QString(CFtpTestServer::kPassword)}) {
        EXPECT_FALSE(log.contains(password));
        EXPECT_FALSE(error.contains(password));
    }
}

TEST_F(FTPClientServerTest, FailuresSayWhatFailedAndAnUnencryptedLoginIsTold)
{
    // A server of this test's own, because it is stopped halfway and the suite's server is still
    // needed by others.
    CFtpTestServer goes;
    ASSERT_TRUE(goes.Start()) << goes.Error().toStdString();
    // Kept as text before the server stops: the "no server" case below logs in to the same address
    // to find nobody there.
    const QString goneAddress = QString::fromLatin1(goes.Address());
    CRecordingReporter reporter;
    CFTPClient client(&reporter);
    // With 1, TLS is used if the server offers it. This server has none, so the login goes through
    // in clear and the client has to say so.
    client.SetFTPSecurity(1);
    ASSERT_EQ(client.Login(goneAddress, CFtpTestServer::kUser, CFtpTestServer::kPassword, 1, 21), 1);
    EXPECT_EQ(reporter.progress, QStringList{"Warning: the login went unencrypted, the password travelled in "
                                             "clear (the server offers no TLS)."});
    EXPECT_TRUE(client.IsLoginUnencryptedFallback());
    // The server stops while the client is logged in.
    goes.Stop();
    EXPECT_EQ(client.EnsureFolder("/gone", nullptr), 0);
    ASSERT_EQ(reporter.errors.size(), 1);
    EXPECT_TRUE(reporter.errors[0].startsWith("Failed creating folder /gone in the remote server(Error Code: "
                                              "-7)[The server refused the connection"))
        << reporter.errors[0].toStdString();
    // Noticed only by the failed operation; nothing was sent between the stop and EnsureFolder.
    EXPECT_TRUE(client.IsConnectionLost());

    // The two flags tell the causes apart: an unreachable server is a lost connection but no
    // refused login, and a wrong password is the reverse.
    const struct
    {
        const char* what;
        QString address;
        const char* password;
        const char* failure;
        bool lost;
        bool refused;
    } cases[] = {
        {"no server", goneAddress, CFtpTestServer::kPassword, "The server refused the connection", true,
         false},
        {"wrong password", QString::fromLatin1(Server().Address()), "Wr0ng-Pa55-zzz",
         "The server refused the login", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingReporter failed;
        CFTPClient login(&failed);
        EXPECT_EQ(login.Login(c.address, CFtpTestServer::kUser, c.password, 1, 21), 0);
        EXPECT_TRUE(login.GetLastFailure().startsWith(c.failure)) << login.GetLastFailure().toStdString();
        ASSERT_EQ(failed.errors.size(), 1);
        EXPECT_TRUE(failed.errors[0].contains(c.failure)) << failed.errors[0].toStdString();
        EXPECT_EQ(login.IsConnectionLost(), c.lost);
        EXPECT_EQ(login.IsLoginRefused(), c.refused);
        EXPECT_FALSE(login.IsLoginUnencryptedFallback());
    }

    CRecordingReporter plain;
    const auto chosen = LoggedIn(&plain, CFTPClient::kSecurityPlain);
    EXPECT_EQ(plain.progress, QStringList{"Warning: the login went unencrypted, the password travelled in "
                                          "clear (plain FTP was chosen)."});
    // The login was just as unencrypted, but by choice. The flag stands for falling back from TLS,
    // not for any login in clear.
    EXPECT_FALSE(chosen->IsLoginUnencryptedFallback());
}

TEST_F(FTPClientServerTest, EnsureFolderMakesTheMissingLevelsFromTheTopDown)
{
    ASSERT_TRUE(QDir(Root()).mkpath("a"));
    CRecordingReporter reporter;
    const auto client = LoggedIn(&reporter);
    // The rows build on each other: the second finds the folders made by the first, so it expects
    // existed to be 1 and no MKD. A slash at the end, as in "/t/u/", adds no empty level.
    const struct
    {
        QString folder;
        int existed;
        QStringList made;
    } cases[] = {
        {"/a/b/c", 0, {"/a/b", "/a/b/c"}},
        {"/a/b/c", 1, {}},
        {"/x/y", 0, {"/x", "/x/y"}},
        {"/t/u/", 0, {"/t", "/t/u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const qsizetype mark = CommandMark();
        // Neither 0 nor 1, so a value that EnsureFolder never wrote would show up in the
        // comparison.
        int existed = -1;
        EXPECT_EQ(client->EnsureFolder(c.folder, &existed), 1);
        EXPECT_EQ(existed, c.existed);
        QStringList made;
        // Cuts "MKD " from the line, four characters, so "MKD /a/b" leaves "/a/b". Since /a was
        // already there, no command for it may appear.
        for (const QString& line : Commands("MKD", mark))
            made << line.mid(4);
        EXPECT_EQ(made, c.made);
        EXPECT_TRUE(QFileInfo(Root() + c.folder).isDir());
    }
    EXPECT_EQ(client->EnsureFolder("/a", nullptr), 1);
    EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join("; ").toStdString();
}

TEST_F(FTPClientServerTest, ListingsOfFilesFoldersAndSubFolderFlags)
{
    const QDir root(Root());
    ASSERT_TRUE(root.mkpath("list/deep/inner") && root.mkpath("list/flat") && root.mkpath("list/empty"));
    ASSERT_TRUE(Touch(Root() + "/list/page.html") && Touch(Root() + "/list/flat/note.txt"));
    // The first argument is the target and the second the link. The target does not exist, so
    // /list/gone is a link that leads nowhere.
    ASSERT_TRUE(QFile::link(Root() + "/list/missing", Root() + "/list/gone"));
    CRecordingReporter reporter;
    const auto client = LoggedIn(&reporter);

    // A folder that does not exist counts as empty. That answer alone therefore does not prove
    // that the folder is there.
    const struct
    {
        const char* folder;
        int empty;
    } emptiness[] = {{"/list/empty", 1}, {"/list/flat", 0}, {"/list/nowhere", 1}};
    for (const auto& c : emptiness)
        EXPECT_EQ(client->IsFolderEmpty(c.folder), c.empty) << c.folder;

    CStringArrayEx files;
    EXPECT_EQ(client->GetListOfFiles("/list", files, "*.html"), 1);
    EXPECT_EQ(files, QStringList{"page.html"});

    CFolderList folders;
    ASSERT_EQ(client->GetListOfFolders("/list/", folders), 1);
    // Collected by name, so the order in which the server lists the folders does not matter.
    QMap<QString, int> flags;
    for (int i = 0; i < folders.GetSize(); ++i)
        flags[folders.GetAt(i)->GetFolderName()] = folders.GetAt(i)->HasSubFolders();
    // The dead link is listed as a folder because the listing does not say what it points to.
    // Looking inside it fails, which gives the flag 0 but does not fail the listing as a whole.
    const QMap<QString, int> expected{{"deep", 1}, {"flat", 0}, {"empty", 0}, {"gone", 0}};
    EXPECT_EQ(flags, expected);
    // The dead link causes the only report. Asking whether /list/nowhere is empty, further up,
    // must have added none.
    ASSERT_EQ(reporter.errors.size(), 1) << reporter.errors.join("; ").toStdString();
    EXPECT_TRUE(reporter.errors[0].startsWith("Changing to directory /list/gone failed(Error Code: "))
        << reporter.errors[0].toStdString();

    CStringArrayEx missing;
    EXPECT_EQ(client->GetListOfFolders("/list/nowhere", missing), 0);
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_TRUE(reporter.errors.last().startsWith("Changing to directory /list/nowhere failed"));
}

TEST_F(FTPClientServerTest, TransfersDeletionsAndModes)
{
    ASSERT_TRUE(QDir(Root()).mkpath("up/old") && QDir(Root()).mkpath("up/full"));
    ASSERT_TRUE(Touch(Root() + "/up/full/keep.txt") && Touch(Root() + "/up/stale.php"));
    QByteArray bytes;
    // Runs through all 256 byte values, among them NUL, CR and LF, so a transfer that translated
    // line ends or stopped at a NUL would not give back the same bytes.
    for (int i = 0; i < 70000; ++i)
        bytes += char(i % 256);
    WriteBytes(Local("form.php"), bytes);
    CRecordingReporter reporter;
    const auto client = LoggedIn(&reporter);

    // Only the folder of the remote path counts: the file arrives under its local name, form.php,
    // and no other.php is made.
    EXPECT_EQ(client->Upload(Local("form.php"), "/up/other.php"), 1);
    EXPECT_EQ(ReadBytes(Root() + "/up/form.php"), bytes);
    EXPECT_FALSE(QFile::exists(Root() + "/up/other.php"));

    ASSERT_TRUE(QDir(Local("back")).mkpath("."));
    // The same rule the other way round: the local path gives the folder, and the file keeps its
    // remote name.
    EXPECT_EQ(client->Download("/up/form.php", Local("back/ignored.bin")), 1);
    EXPECT_EQ(ReadBytes(Local("back/form.php")), bytes);

    EXPECT_EQ(client->ChMod("/up/form.php", "777"), 1);
    // Qt uses one hex digit each for owner, current user, group and others, so mode 777 shows as
    // 0x7777 and not as 0x777.
    EXPECT_EQ(QFileInfo(Root() + "/up/form.php").permissions() & 0x7777, QFileDevice::Permissions(0x7777));

    EXPECT_EQ(client->DeleteRemoteFile("/up/stale.php"), 1);
    EXPECT_FALSE(QFile::exists(Root() + "/up/stale.php"));
    EXPECT_EQ(client->RemoveDirectoryW("/up/old"), 1);
    EXPECT_FALSE(QFileInfo::exists(Root() + "/up/old"));
    EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join("; ").toStdString();

    // Failures: reported with the path, except a mode change, only logged.
    EXPECT_EQ(client->ChMod("/up/nothing.php", "777"), 0);
    EXPECT_TRUE(reporter.errors.isEmpty());
    EXPECT_TRUE(ClientLogText().contains("Chmod failed Error: -"));
    // The folder still holds keep.txt, so the server refuses. The check at the end makes sure that
    // nothing was deleted on the way.
    EXPECT_EQ(client->RemoveDirectoryW("/up/full"), 0);
    EXPECT_EQ(client->DeleteRemoteFile("/up/nothing.php"), 0);
    EXPECT_EQ(client->Upload(Local("absent.php"), "/up/absent.php"), 0);
    ASSERT_EQ(reporter.errors.size(), 3);
    EXPECT_TRUE(reporter.errors[0].startsWith("Failed removing folder /up/full(Error Code: "));
    EXPECT_TRUE(reporter.errors[1].startsWith("Failed deleting file: /up/nothing.php (Error Code: "));
    EXPECT_TRUE(
        reporter.errors[2].startsWith("Failed uploading file: " + Local("absent.php") + "(Error Code: "));
    EXPECT_TRUE(QFileInfo::exists(Root() + "/up/full/keep.txt"));
}

class FTPClientTlsTest : public CClientServerSuite<true>
{
};

TEST_F(FTPClientTlsTest, RequiredTlsWorksAsPlainFtp)
{
    WriteBytes(Local("form.php"), "<?php echo 1;");
    CRecordingReporter reporter;
    // With 2, TLS is required. The listing and the upload run over it as well, so data connections
    // are covered along with the commands.
    const auto client = LoggedIn(&reporter, 2);
    EXPECT_EQ(client->GetHomeFolder(), "/");
    EXPECT_EQ(client->EnsureFolder("/secure/site", nullptr), 1);
    EXPECT_EQ(client->Upload(Local("form.php"), "/secure/site/form.php"), 1);
    EXPECT_EQ(ReadBytes(Root() + "/secure/site/form.php"), "<?php echo 1;");
    CFolderList folders;
    ASSERT_EQ(client->GetListOfFolders("/secure", folders), 1);
    ASSERT_EQ(folders.GetSize(), 1);
    EXPECT_EQ(folders.GetAt(0)->GetFolderName(), "site");
    EXPECT_EQ(folders.GetAt(0)->HasSubFolders(), 0);
    EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join("; ").toStdString();
    EXPECT_TRUE(Server().CommandLog().contains("AUTH TLS"));

    // TLS taken when offered: no warning of a login in clear.
    CRecordingReporter offered;
    // The returned client is dropped at once; only what the reporter heard during the login is of
    // interest.
    LoggedIn(&offered, 1);
    EXPECT_TRUE(offered.progress.isEmpty()) << offered.progress.join("; ").toStdString();
}

TEST_F(FTPClientTlsTest, AnUntrustedCertificateFailsTheLoginAndSaysWhy)
{
    BvnResetSettings(); // the test server's certificate is trusted no more
    // Both settings must fail. With 1, the fallback to plain FTP is for servers that offer no TLS,
    // not for a certificate that did not pass.
    for (const int security : {1, 2}) {
        SCOPED_TRACE(security);
        CRecordingReporter reporter;
        CFTPClient client(&reporter);
        client.SetFTPSecurity(security);
        // Without the mark, USER and PASS lines from the logins of earlier tests could be counted
        // against this one.
        const qsizetype mark = CommandMark();
        EXPECT_EQ(client.Login(QString::fromLatin1(Server().Address()), CFtpTestServer::kUser,
                               CFtpTestServer::kPassword, 1, 21),
                  0);
        ASSERT_EQ(reporter.errors.size(), 1);
        EXPECT_TRUE(reporter.errors[0].contains("The server's certificate was not trusted"))
            << reporter.errors[0].toStdString();
        EXPECT_TRUE(reporter.errors[0].contains("certificate problem")) << reporter.errors[0].toStdString();
        EXPECT_TRUE(Commands("(USER|PASS)", mark).isEmpty()) << "no login in clear";
    }
}

// Uploads crawl at 256 KiB a second, so a large one runs while the user acts.
class FTPClientCancelTest : public CClientServerSuite<false, 256 * 1024>
{
};

namespace {
// Links the progress window's cancel to the client. It holds a reference to the caller's pointer
// because the window gets its control before the client exists. The pointer must be set before the
// button can be pressed.
class CCancellingControl : public CAbstractFTPProgressControl
{
public:
    explicit CCancellingControl(CFTPClient*& client) : m_client(client) {}
    void OnCancel() override { m_client->Cancel(); }

private:
    CFTPClient*& m_client;
};
} // namespace

TEST_F(FTPClientCancelTest, ProgressWindowCancelStopsALargeUploadAndCloseIsDropped)
{
    // Far more than the socket buffers of loopback hold, so the upload is
    // still sending when Cancel comes.
    WriteBytes(Local("big.bin"), QByteArray(32 * 1024 * 1024, 'x'));
    CDlgFTPProgress progress;
    ASSERT_TRUE(progress.Create(nullptr));
    CFTPClient* current = nullptr;
    CCancellingControl control(current);
    progress.SetProgressControll(&control);
    progress.BeforeConnect(0);
    QWidget mainWindow;
    mainWindow.setWindowTitle("main");
    mainWindow.show();
    ASSERT_TRUE(mainWindow.windowHandle());

    const auto client = LoggedIn(&progress);
    current = client.get();
    // The button's object name is its numeric ID, so it can be found without access to the
    // window's members.
    auto* cancel = progress.findChild<QPushButton*>(QString::number(CDlgFTPProgress::IDC_BUTTON_CANCEL));
    ASSERT_TRUE(cancel && cancel->isEnabled());
    // Upload blocks this thread, so the timer can fire only if events are processed while it runs.
    // The close event and the click are both queued, the close first, so the main window is asked
    // to close while the upload is still going.
    QTimer::singleShot(700, cancel, [&] {
        QCoreApplication::postEvent(mainWindow.windowHandle(), new QCloseEvent);
        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
    });
    // The server takes some two minutes to read the whole file: what it
    // holds shows whether the client waited for that.
    const auto largestArrived = [this] {
        // Hidden files count too, in case the server keeps an unfinished upload under such a name.
        // An empty folder gives 0.
        qint64 largest = 0;
        for (const QFileInfo& file : QDir(Root()).entryInfoList(QDir::Files | QDir::Hidden))
            largest = std::max(largest, file.size());
        return largest;
    };
    EXPECT_EQ(client->Upload(Local("big.bin"), "/big.bin"), 0);
    // At 256 KiB a second, 32 MiB take 128 seconds. A full-sized file here would mean that the
    // client sat through all of that after the cancel.
    EXPECT_LT(largestArrived(), 32 * 1024 * 1024) << "the cancelled upload waited for the server";
    EXPECT_EQ(client->IsCanceled(), 1);
    EXPECT_TRUE(progress.GetErrorLog().contains("The operation was cancelled"))
        << progress.GetErrorLog().toStdString();
    EXPECT_TRUE(mainWindow.isVisible());
    // Delivers whatever is still queued. Checking the window before and after shows that the close
    // event was dropped and not just put off until the upload ended.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mainWindow.isVisible());
    BvnSaveWidgetPicture(&progress, "ftpsender");

    // Nothing more reaches the server.
    const qsizetype mark = CommandMark();
    WriteBytes(Local("small.txt"), "small");
    CStringArrayEx names;
    // The cancel holds for the rest of the client's life as used here: each kind of operation
    // fails, and the log from the mark on shows that none of them sent its command.
    EXPECT_EQ(client->EnsureFolder("/after", nullptr), 0);
    EXPECT_EQ(client->Upload(Local("small.txt"), "/small.txt"), 0);
    EXPECT_EQ(client->GetListOfFolders("/", names), 0);
    EXPECT_EQ(client->DeleteRemoteFile("/big.bin"), 0);
    EXPECT_FALSE(QFileInfo::exists(Root() + "/after"));
    EXPECT_FALSE(QFile::exists(Root() + "/small.txt"));
    EXPECT_LT(largestArrived(), 32 * 1024 * 1024) << "what came after the cancel waited for the server";
    EXPECT_TRUE(Commands("(MKD|STOR|LIST|DELE|CWD)", mark).isEmpty())
        << Commands("[A-Z]+", mark).join("; ").toStdString();
}

TEST_F(FTPClientServerTest, AServerThatRefusesTheConnectionIsNotReportedAsAFailedLogin)
{
    // A local port on which nobody listens, so the refusal comes at once. A value of 0 or less
    // could not stand for a port, and the test stops there.
    const int port = BvnClosedLocalPort();
    ASSERT_GT(port, 0);
    CRecordingReporter reporter;
    CFTPClient client(&reporter);
    EXPECT_EQ(client.Login(QStringLiteral("127.0.0.1:%1").arg(port), CFtpTestServer::kUser, "x", 1, port), 0);
    ASSERT_EQ(reporter.errors.size(), 1);
    // In words, without the engine's code.
    EXPECT_TRUE(reporter.errors[0].startsWith("The server refused the connection"))
        << reporter.errors[0].toStdString();
    EXPECT_FALSE(reporter.errors[0].contains("Error")) << reporter.errors[0].toStdString();
}
