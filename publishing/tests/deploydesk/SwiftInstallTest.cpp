// The automatic installation of a generated form: over FTP (plain and TLS)
// and by folder copy, against pyftpdlib and PHP's built-in server, with the
// prompt service answering the password, correction and error dialogs.
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "DatabaseSettings.h"
#include "DlgAskDBLogin.h"
#include "DlgAskPassword.h"
#include "DlgErrorWithDetails.h"
#include "DlgSMTPSettings.h"
#include "FCEWrapper.h"
#include "FTPClient.h"
#include "FceSendingProcess.h"
#include "FceTestSupport.h"
#include "FileCopyAdapter.h"
#include "GarbageCollector.h"
#include "PublicFolderTester.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "SilentPort.h"
#include "SwiftInstallFixture.h"
#include "SwiftInstallWrapper.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "deploydeskids.h"
#include "filetestutils.h"
#include "readgate.h"
#include "testsettings.h"

namespace {
// Answers the next error dialog with OK, noting what it showed; a picture of
// it is written when suffix is given.
void QueueErrorDialog(SSeenDialog& shown, const QString& suffix = QString())
{
    BvnTestPrompts().QueueDialog([&shown, suffix](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgErrorWithDetails::IDD));
        shown = SSeenDialog::Of(dialog);
        if (!suffix.isNull())
            BvnSaveWidgetPicture(dialog, QStringLiteral("deploydesk"), suffix);
        dialog->accept();
    });
}

// Types password into the password prompt and presses OK.
void QueuePassword(const QString& password)
{
    BvnTestPrompts().QueueDialog([password](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgAskPassword::IDD));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_PWD)), password);
        dialog->accept();
    });
}

// A reporter that keeps nothing, for the folder test run as Add Server does.
class CSilentReporter : public CAbstractProgressReporter
{
public:
    void ReportProgress(const QString&) override {}
    void ReportError(const QString&) override {}
    void ReportTransferProgress(quint32, quint32) override {}
    int ProcessMessage(QEvent*) override { return 0; }
    QString GetErrorLog() override { return QString(); }
};

QStringList MessageBoxTexts()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts;
}
} // namespace

class SwiftInstallTest : public CSwiftInstallFixture
{
protected:
    void SetUp() override
    {
        CSwiftInstallFixture::SetUp();
        BvnTestPrompts().Reset();
    }
    void TearDown() override
    {
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnTestPrompts().Reset();
        CSwiftInstallFixture::TearDown();
    }
    // Each generated entry below the form page's folder: its local path, its
    // place in the installed folder and whether it is a folder; the count.
    int ForEachEntryBelowTheFormsFolder(
        const std::function<void(const QString& path, const QString& installed, bool isFolder)>& each)
    {
        CGeneratedFileArray* files = Output()->GetGeneratedFileArray();
        int below = 0;
        for (int i = 0; i < files->GetSize(); ++i) {
            QString path;
            int writeable = 0;
            int isFolder = 0;
            files->GetAt(i, path, writeable, isFolder);
            if (!path.startsWith(LocalRoot()))
                continue;
            ++below;
            each(path, InstalledFolderOnDisk() + u'/' + path.mid(LocalRoot().size()), isFolder != 0);
        }
        return below;
    }
    // PHP's server, asked for the file at path of the served folder, hands
    // out nothing of source (its start, and 64 bytes from middle on).
    void ExpectNotServed(const QString& path, const QByteArray& source, qsizetype middle)
    {
        const QByteArray target = path.mid(m_profile.GetWebPublishFolder().size()).toUtf8();
        const e2e::SHttpResponse served = e2e::HttpRequest(m_php->Port(), "GET", target);
        EXPECT_FALSE(served.body.contains(source.left(64)))
            << served.status << " " << served.body.left(300).toStdString();
        EXPECT_FALSE(served.body.contains(source.mid(middle, 64))) << served.body.left(300).toStdString();
    }
    // The largest PHP file of the form's includes folder: its local path and
    // its place in the installed folder (both empty when there is none).
    std::pair<QString, QString> LargestLibrary()
    {
        QString library;
        QString installed;
        ForEachEntryBelowTheFormsFolder([&](const QString& path, const QString& target, bool isFolder) {
            if (!isFolder && path.endsWith(QStringLiteral(".php")) &&
                path.contains(QStringLiteral("/includes/")) &&
                (library.isEmpty() || QFileInfo(path).size() > QFileInfo(library).size())) {
                library = path;
                installed = target;
            }
        });
        return {library, installed};
    }
    // Every generated entry below the form page's folder is in the installed
    // folder with the same layout and bytes.
    void ExpectGeneratedFilesInstalled()
    {
        const int below =
            ForEachEntryBelowTheFormsFolder([](const QString& path, const QString& installed, bool isFolder) {
                if (isFolder)
                    EXPECT_TRUE(QDir(installed).exists()) << installed.toStdString();
                else
                    EXPECT_EQ(ReadBytes(installed), ReadBytes(path)) << installed.toStdString();
            });
        EXPECT_GT(below, 1);
    }
    // The form generated for a test FTP server that renames over no file
    // (the live file goes aside before the new one takes its name).
    void GenerateForAServerThatRenamesOverNoFile()
    {
        m_setUpFtp = [](CFtpTestServer& server) { server.SetRefuseRenameOverFile(true); };
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
    }
    // The form installed once, its end box answered.
    void InstallOnce()
    {
        BvnTestPrompts().QueueButton(IDOK);
        CSwiftInstallWrapper first(nullptr);
        ASSERT_TRUE(first.Install(&m_profile, InstallFolder(), m_data.get()))
            << first.GetErrorLog().toStdString();
        BvnTestPrompts().Reset();
    }
    // Logs in as that user of the FTP server.
    void UseLogin(const char* user)
    {
        m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()), QString::fromLatin1(user),
                                  QString::fromLatin1(CFtpTestServer::kPassword), 1, 1);
    }
    // The generated folders and only the first count files.
    void KeepFirstFiles(int count)
    {
        CGeneratedFileArray* files = Output()->GetGeneratedFileArray();
        CGeneratedFileArray kept;
        for (int i = 0; i < files->GetSize(); ++i) {
            QString path;
            int writeable = 0;
            int isFolder = 0;
            files->GetAt(i, path, writeable, isFolder);
            if (isFolder)
                kept.AddFolder(path, writeable);
            else if (count-- > 0)
                kept.AddFile(path, writeable);
        }
        kept.CopyTo(files);
    }
    // Every folder of the form (and of its files) already on the server.
    void MakeFoldersOnServer()
    {
        ASSERT_TRUE(QDir().mkpath(InstalledFolderOnDisk()));
        ForEachEntryBelowTheFormsFolder([](const QString&, const QString& installed, bool isFolder) {
            EXPECT_TRUE(QDir().mkpath(isFolder ? installed : QFileInfo(installed).absolutePath()))
                << installed.toStdString();
        });
    }
    // The part files (or the files of another prefix) on the FTP server's
    // disk, as "name in /server/folder".
    QStringList PartFilesOnServer(const QString& prefix = QStringLiteral(".htbvn-part-")) const
    {
        QStringList parts;
        QDirIterator it(m_ftp->Root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.fileName().startsWith(prefix))
                parts.append(QStringLiteral("%1 in %2")
                                 .arg(file.fileName(), file.absolutePath().mid(m_ftp->Root().size())));
        }
        return parts;
    }
    // The size of big.bin (StartSlowServersWithABigFile).
    static constexpr qsizetype kBigFileSize = 32 * 1024 * 1024;
    // Servers whose FTP side takes 512 KiB a second, and the code with a
    // generated 32 MiB file "big.bin" last, which takes a minute: a test
    // acts during its upload, however busy the machine.
    void StartSlowServersWithABigFile()
    {
        ASSERT_NO_FATAL_FAILURE(StartServers(false, 512 * 1024));
        ASSERT_NO_FATAL_FAILURE(Generate());
        const QString big = LocalRoot() + QStringLiteral("big.bin");
        ASSERT_TRUE(WriteBytes(big, QByteArray(kBigFileSize, 'x')));
        Output()->GetGeneratedFileArray()->AddFile(big, 0);
    }
    // Runs act once, as soon as the progress window tells the upload of
    // big.bin, while watch runs.
    static void WhenUploadingBigFile(CDlgFTPProgress* progress, QTimer& watch, std::function<void()> act)
    {
        QObject::connect(&watch, &QTimer::timeout, [progress, act, done = false]() mutable {
            if (done || !progress->GetErrorLog().contains(QStringLiteral("Uploading big.bin")))
                return;
            done = true;
            act();
        });
        watch.start(50);
    }
};

TEST_F(SwiftInstallTest, FtpInstallUploadsTheFormFolderMakesTheDataFolderWriteableAndChecksTheForm)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    // A generated file outside the form page's folder stays where it is.
    const QString outside = m_dir.filePath(QStringLiteral("outside-the-form.js"));
    ASSERT_TRUE(WriteBytes(outside, "var outside = 1;"));
    Output()->GetGeneratedFileArray()->AddFile(outside, 0);
    const QString dataFolder = Output()->GetFormdataFolderName();
    ASSERT_FALSE(dataFolder.isEmpty());

    for (const char* mode : {"777", "755"}) {
        SCOPED_TRACE(mode);
        BvnSetAppSettingValue(QStringLiteral("WriteableFolderMode"), QString::fromLatin1(mode));
        m_record.SetInstallTime(QDateTime());
        CSwiftInstallWrapper wrapper(nullptr);
        ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
        EXPECT_TRUE(m_record.IsInstalled());
        ExpectGeneratedFilesInstalled();
        EXPECT_TRUE(m_ftp->CommandLog().contains(QStringLiteral("SITE CHMOD %1 /public_html/contact/%2")
                                                     .arg(QString::fromLatin1(mode), dataFolder)))
            << m_ftp->CommandLog().toStdString();

        const QString log = wrapper.GetErrorLog();
        for (const QString& line :
             {QStringLiteral("Logging in..."),
              QStringLiteral(
                  "Warning: the login went unencrypted, the password travelled in clear (plain FTP "
                  "was chosen)."),
              QStringLiteral("Logged in ..."),
              QStringLiteral("Uploading contact.php to /public_html/contact/contact.php ..."),
              QStringLiteral("Uploaded the files. "), QStringLiteral("Checking the form page ...")})
            EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
        // PHP's server hands out the data folder: the check's warning stays
        // in the log as an error line.
        ASSERT_FALSE(m_installer->GetWarning().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Error:\r\n") + m_installer->GetWarning()))
            << log.toStdString();
    }
    QDirIterator everything(m_ftp->Root(), QDir::Files, QDirIterator::Subdirectories);
    while (everything.hasNext())
        EXPECT_FALSE(everything.next().endsWith(QStringLiteral("outside-the-form.js")));
    EXPECT_TRUE(MessageBoxTexts().isEmpty());
}

TEST_F(SwiftInstallTest, AProfileThatRequiresTlsInstallsThroughTheTlsServer)
{
    ASSERT_FALSE(CFtpTestServer::CertificateFile().isEmpty());
    // The test server's own certificate is the one to trust.
    BvnSetAppSettingValue(QStringLiteral("FTPSCAFile"), CFtpTestServer::CertificateFile());
    ASSERT_NO_FATAL_FAILURE(StartServers(true));
    ASSERT_NO_FATAL_FAILURE(Generate());
    CSwiftInstallWrapper wrapper(nullptr);
    ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
        << wrapper.GetErrorLog().toStdString();
    EXPECT_TRUE(m_record.IsInstalled());
    ExpectGeneratedFilesInstalled();
    EXPECT_TRUE(m_ftp->CommandLog().contains(QStringLiteral("AUTH TLS")))
        << m_ftp->CommandLog().toStdString();
    EXPECT_FALSE(wrapper.GetErrorLog().contains(QStringLiteral("unencrypted")));
}

TEST_F(SwiftInstallTest, AFolderCopyProfileCopiesWithoutLoginAndChecksTheForm)
{
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    CSwiftInstallWrapper wrapper(nullptr);
    ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
        << wrapper.GetErrorLog().toStdString();
    EXPECT_TRUE(m_record.IsInstalled());
    ExpectGeneratedFilesInstalled();
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// A copy into the served folder killed half-way through the form's PHP
// library leaves its new file beside the library: PHP's server (which knows
// no rule against ".ht" names) never hands it out as source, and the next
// installation into that folder removes it and tells so.
TEST_F(SwiftInstallTest, WhatAKilledFolderCopyLeftIsNeverServedAsSourceAndGoesWithTheNextInstall)
{
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    CSwiftInstallWrapper first(nullptr);
    ASSERT_TRUE(first.Install(&m_profile, InstallFolder(), m_data.get()))
        << first.GetErrorLog().toStdString();
    const auto [library, installed] = LargestLibrary();
    ASSERT_FALSE(library.isEmpty());
    const QByteArray source = ReadBytes(library);
    ASSERT_GT(source.size(), 8192);

    // The copy is killed by the system once half of the library is written.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit half{rlim_t(source.size() / 2), rlim_t(source.size() / 2)};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &half);
        CFileCopyAdapter().Upload(library, installed);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const QDir includes(QFileInfo(installed).absolutePath());
    const QStringList left =
        includes.entryList({QStringLiteral(".htbvn-save-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1) << includes.entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    ASSERT_GT(QFileInfo(includes.filePath(left.first())).size(), 0);
    ASSERT_EQ(ReadBytes(installed), source);

    ExpectNotServed(includes.filePath(left.first()), source, source.size() / 4);

    // The next installation into that folder removes it and tells so.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper second(nullptr);
    ASSERT_TRUE(second.Install(&m_profile, InstallFolder(), m_data.get()))
        << second.GetErrorLog().toStdString();
    EXPECT_TRUE(includes.entryList({QStringLiteral(".htbvn-save-*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(ReadBytes(installed), source);
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(
        texts.first().contains(QStringLiteral("Found left by an earlier installation that never ended")) &&
        texts.first().contains(includes.filePath(left.first())))
        << texts.first().toStdString();
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
}

// A copy into the served folder by a member of the group of another
// account's PHP library, cut short in the middle of its write in place:
// the old text it keeps aside is never handed out as source by PHP's
// server, and the next installation takes it away and tells so.
TEST_F(SwiftInstallTest, AnOldTextKeptAsideByACutCopyIsNeverServedAsSourceAndGoesWithTheNextInstall)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the copy runs as a second account and is held in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    constexpr uid_t kOwner = 31338;
    constexpr gid_t kTeam = 31337;
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    CSwiftInstallWrapper first(nullptr);
    ASSERT_TRUE(first.Install(&m_profile, InstallFolder(), m_data.get()))
        << first.GetErrorLog().toStdString();
    const auto [library, installed] = LargestLibrary();
    ASSERT_FALSE(library.isEmpty());
    const QByteArray source = ReadBytes(library);
    ASSERT_GT(source.size(), 3 * 65536) << "big enough to be cut after two blocks";
    // The library is another account's, and the group's to write; its
    // folder every account's, as on a shared web host.
    const QString includes = QFileInfo(installed).absolutePath();
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(includes).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(installed).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(installed).constData(), 0660), 0);
    CReadGate gate(includes);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";

    // The new text goes in reversed, so that a cut file is neither.
    QByteArray reversed = source;
    std::reverse(reversed.begin(), reversed.end());
    const QString changed = m_dir.filePath(QStringLiteral("changed.php"));
    ASSERT_TRUE(WriteBytes(changed, reversed));
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kTeam, nobody->pw_gid};
        if (::setgroups(2, groups) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        ::raise(SIGSTOP);
        CFileCopyAdapter().Upload(changed, installed);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    gate.HoldRead(child, QStringLiteral(".htbvn-save-"), 2);
    ::kill(child, SIGCONT);
    const bool held = gate.WaitHeld();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    gate.Release();
    ASSERT_TRUE(held);
    ASSERT_NE(ReadBytes(installed), source) << "the library was cut";
    const QStringList kept =
        QDir(includes).entryList({QStringLiteral(".htbvn-kept-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1)
        << QDir(includes).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    ASSERT_EQ(ReadBytes(includes + u'/' + kept.first()), source);

    ExpectNotServed(includes + u'/' + kept.first(), source, source.size() / 2);

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper second(nullptr);
    ASSERT_TRUE(second.Install(&m_profile, InstallFolder(), m_data.get()))
        << second.GetErrorLog().toStdString();
    // The kept copy goes (the other account's cut new file is its own to
    // remove).
    EXPECT_TRUE(
        QDir(includes).entryList({QStringLiteral(".htbvn-kept-*")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(ReadBytes(installed), source);
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().contains(includes + u'/' + kept.first())) << texts.first().toStdString();
}

// A served folder on a full disk stops the copy at the first file that
// finds no room, as a full FTP server does, and says why.
TEST_F(SwiftInstallTest, AFolderCopyStopsAtTheFirstFileAFullDiskRefuses)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test mounts a small file system.";
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const QString folder = InstallFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=8k", "tmpfs", folder}), 0);
    SSeenDialog shown;
    QueueErrorDialog(shown);
    CSwiftInstallWrapper wrapper(nullptr);
    const bool installed = wrapper.Install(&m_profile, InstallFolder(), m_data.get());
    const QString log = wrapper.GetErrorLog();
    QProcess::execute("umount", {folder});
    EXPECT_FALSE(installed);
    // One file failed, and none after it was tried.
    static const QRegularExpression failed(QStringLiteral("Error uploading (\\S+) to"));
    QStringList failedFiles;
    for (auto match = failed.globalMatch(log); match.hasNext();) {
        const QString file = match.next().captured(1);
        if (!failedFiles.contains(file))
            failedFiles.append(file);
    }
    EXPECT_EQ(failedFiles.size(), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("No space left on device"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The upload stopped: the server's disk or quota is full.")))
        << log.toStdString();
    EXPECT_FALSE(m_record.IsInstalled());
}

// A copy into the served folder that fails tells its cause, as an FTP
// upload does: here a folder stands where the form's page must go.
TEST_F(SwiftInstallTest, AFailedFolderCopyTellsItsCause)
{
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const QString page = InstallFolder() + QStringLiteral("/contact.php");
    ASSERT_TRUE(QDir().mkpath(page + QStringLiteral("/in-the-way")));
    SSeenDialog shown;
    QueueErrorDialog(shown, QStringLiteral("folder-copy-failed"));
    CSwiftInstallWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    const QRegularExpression told(
        QStringLiteral("Error uploading \\S+/contact\\.php to %1: %1 could not be written: \\S")
            .arg(QRegularExpression::escape(page)));
    EXPECT_TRUE(told.match(shown.message).hasMatch()) << shown.message.toStdString();
    EXPECT_FALSE(m_record.IsInstalled());
}

TEST_F(SwiftInstallTest, ASavedWrongPasswordFailsOnceWithoutAnErrorDialog)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                              QString::fromLatin1(CFtpTestServer::kUser), QStringLiteral("wrong"), 1, 1);
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    EXPECT_EQ(MessageBoxTexts(), QStringList{QStringLiteral("Error logging on to the server")});
    EXPECT_FALSE(m_record.IsInstalled());
}

TEST_F(SwiftInstallTest, AStoppedServerIsToldAsSuchAndThePasswordIsNotAskedAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    // Without a saved password a refused login would ask for it again.
    m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                              QString::fromLatin1(CFtpTestServer::kUser), QString(), 0, 1);
    m_ftp->Stop();
    QueuePassword(QString::fromLatin1(CFtpTestServer::kPassword));
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Error logging on to the server: The server refused the "
                                                   "connection")))
        << texts[0].toStdString();
    EXPECT_FALSE(m_record.IsInstalled());
}

TEST_F(SwiftInstallTest, AServerThatStopsMidUploadIsToldOnceWithWhatWasLeftOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartSlowServersWithABigFile());
    const QString big = LocalRoot() + QStringLiteral("big.bin");
    // The live form's version of the file stays whole.
    const QString live = PublicHtml() + QStringLiteral("/contact/big.bin");
    ASSERT_TRUE(WriteBytes(live, "the installed version"));
    // Entries after it in folders of their own, each a further failure
    // once the server is gone.
    for (const char* folder : {"extra1", "extra2"}) {
        const QString path = LocalRoot() + QString::fromLatin1(folder);
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(WriteBytes(path + QStringLiteral("/more.js"), "var more = 1;"));
        Output()->GetGeneratedFileArray()->AddFolder(path, 0);
        Output()->GetGeneratedFileArray()->AddFile(path + QStringLiteral("/more.js"), 0);
    }

    CSwiftInstallWrapper wrapper(nullptr);
    CDlgFTPProgress* progress = wrapper.GetProgressDialog();
    bool stopped = false;
    QTimer watch;
    WhenUploadingBigFile(progress, watch, [&] {
        stopped = true;
        m_ftp->Stop();
    });
    SSeenDialog shown;
    QueueErrorDialog(shown, QStringLiteral("server-stopped"));
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(shown.message.startsWith(
        QStringLiteral("Error uploading %1 to /public_html/contact/big.bin: The ").arg(big)))
        << shown.message.toStdString();
    const QString log = progress->GetErrorLog();
    // Nothing more is tried once the server cannot be reached; a folder
    // that failed is named with the cause.
    EXPECT_LE(log.count(QStringLiteral("Error creating folder")), 1) << log.toStdString();
    if (log.contains(QStringLiteral("Error creating folder"))) {
        EXPECT_TRUE(log.contains(QStringLiteral(
            "Error creating folder /public_html/contact/extra1: The server refused the connection")))
            << log.toStdString();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("extra2"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The upload stopped: the server cannot be reached.")));
    for (const QString& text : {shown.details, log}) {
        EXPECT_TRUE(text.contains(QStringLiteral("Left on the server, an incomplete installation in "
                                                 "/public_html/contact: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("/public_html/contact/contact.php"))) << text.toStdString();
        // The server cannot be asked any more: the part file may be there.
        static const QRegularExpression told(
            QStringLiteral("What was sent of /public_html/contact/big\\.bin may be on the server as "
                           "/public_html/contact/\\.htbvn-part-big\\.bin\\.[0-9a-f]{8}\\.bin; "
                           "/public_html/contact/big\\.bin "
                           "itself was not replaced\\."));
        EXPECT_TRUE(told.match(text).hasMatch()) << text.toStdString();
    }
    EXPECT_EQ(ReadBytes(live), "the installed version");
    EXPECT_TRUE(MessageBoxTexts().isEmpty());
    EXPECT_FALSE(m_record.IsInstalled());
    EXPECT_TRUE(wrapper.IsServerFormIncomplete());
    EXPECT_EQ(m_data->GetTouchedFormURLs(), QStringList{m_record.GetFormURL()});
}

TEST_F(SwiftInstallTest, AnUnsavedPasswordIsAskedAgainAfterEachFailedLoginUntilCancelled)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                              QString::fromLatin1(CFtpTestServer::kUser), QString(), 0, 1);
    for (const char* password : {"wrong-1", "wrong-2"}) {
        QueuePassword(QString::fromLatin1(password));
        BvnTestPrompts().QueueButton(IDOK);
    }
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    CSwiftInstallWrapper wrapper(nullptr);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    EXPECT_EQ(MessageBoxTexts(), QStringList({QStringLiteral("Error logging on to the server"),
                                              QStringLiteral("Error logging on to the server"),
                                              QStringLiteral("The installation was cancelled. Nothing was "
                                                             "sent to the server.")}));
    EXPECT_FALSE(wrapper.GetProgressDialog()->isVisible());
    // The right password afterwards logs in.
    QueuePassword(QString::fromLatin1(CFtpTestServer::kPassword));
    CSwiftInstallWrapper second(nullptr);
    EXPECT_TRUE(second.Install(&m_profile, InstallFolder(), m_data.get()))
        << second.GetErrorLog().toStdString();
}

TEST_F(SwiftInstallTest, ACancelWhileThePasswordIsAskedEndsTheLoginWithoutAskingAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                              QString::fromLatin1(CFtpTestServer::kUser), QString(), 0, 1);
    CSwiftInstallWrapper wrapper(nullptr);
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        // The progress window's Cancel arrives while the prompt is up.
        wrapper.GetProgressDialog()->OnCancel();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_PWD)),
                         QString::fromLatin1(CFtpTestServer::kPassword));
        dialog->accept();
    });
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    EXPECT_EQ(wrapper.GetErrorLog(), "Upload was canceled");
    EXPECT_EQ(MessageBoxTexts(),
              QStringList{QStringLiteral("The installation was cancelled. Nothing was sent to the server.")});
    EXPECT_TRUE(m_data->GetTouchedFormURLs().isEmpty());
}

TEST_F(SwiftInstallTest, AFolderThatCannotBeMadeFailsTheInstallationEvenWhenTheFormAnswers)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    // A plain file where the data folder must go.
    const QString blocked = PublicHtml() + QStringLiteral("/contact/") + Output()->GetFormdataFolderName();
    ASSERT_TRUE(WriteBytes(blocked, "not a folder"));
    SSeenDialog shown;
    QueueErrorDialog(shown, QStringLiteral("final-error"));
    CSwiftInstallWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    // The folder and the server's refusal are named.
    const QString failure = QStringLiteral("Error creating folder /public_html/contact/%1: ")
                                .arg(Output()->GetFormdataFolderName());
    EXPECT_TRUE(shown.message.startsWith(failure)) << shown.message.toStdString();
    EXPECT_TRUE(shown.message.contains(QStringLiteral("The server refused the command")))
        << shown.message.toStdString();
    EXPECT_TRUE(shown.message.contains(QStringLiteral("550"))) << shown.message.toStdString();
    EXPECT_TRUE(shown.details.contains(failure));
    EXPECT_FALSE(m_record.IsInstalled());
    EXPECT_FALSE(wrapper.GetErrorLog().contains(QStringLiteral("Checking the form page ...")));
    // The form page itself arrived: only the folder was missing.
    EXPECT_TRUE(QFile::exists(PublicHtml() + QStringLiteral("/contact/contact.php")));
}

TEST_F(SwiftInstallTest, CancelDuringALargeUploadTellsWhatItLeftAndKeepsTheLiveFileWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartSlowServersWithABigFile());
    SaveProfile();
    const QString live = PublicHtml() + QStringLiteral("/contact/big.bin");
    ASSERT_TRUE(WriteBytes(live, "the installed version"));
    BvnTestPrompts().QueueButton(IDOK);

    CSwiftInstallWrapper wrapper(nullptr);
    CDlgFTPProgress* progress = wrapper.GetProgressDialog();
    bool clicked = false;
    QTimer watch;
    WhenUploadingBigFile(progress, watch, [&] {
        clicked = true;
        BvnSaveWidgetPicture(progress, QStringLiteral("deploydesk"), QStringLiteral("uploading"));
        QTest::mouseClick(ProgressCancelButton(progress), Qt::LeftButton);
    });
    EXPECT_EQ(wrapper.ReInstall(m_data.get()), eReinstallCodeCancelled);
    EXPECT_TRUE(clicked);
    // The cancel cut the upload short: it did not wait for the server to
    // take the whole file.
    const QRegularExpressionMatch received = m_ftp->WaitLogged(QRegularExpression(
        QStringLiteral("^-- received (\\d+) bytes for \\.htbvn-part-big\\.bin\\.[0-9a-f]{8}\\.bin$")));
    ASSERT_TRUE(received.hasMatch()) << m_ftp->CommandLog().toStdString();
    EXPECT_LT(received.captured(1).toLongLong(), kBigFileSize);
    EXPECT_EQ(wrapper.GetErrorLog(), "Upload was canceled");
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(m_record.IsInstalled());
    // No error dialog: the account of the cancel, in a message box.
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], wrapper.GetCancelAccount());
    for (const QString& part :
         {QStringLiteral("The installation was cancelled. The form installed in /public_html/contact may now "
                         "be partly replaced by the new files: "),
          QStringLiteral("/public_html/contact/contact.php"),
          QStringLiteral(" were replaced. Install the form again to put it right: every file is sent then.")})
        EXPECT_TRUE(texts[0].contains(part)) << part.toStdString() << "\n" << texts[0].toStdString();
    EXPECT_EQ(ReadBytes(live), "the installed version");
    // The part file of the cancelled upload went while the server could be
    // reached, so none is told as left.
    EXPECT_FALSE(texts[0].contains(QStringLiteral(".htbvn-part-"))) << texts[0].toStdString();
    EXPECT_EQ(PartFilesOnServer(), QStringList());
    EXPECT_TRUE(
        m_ftp->CommandLog().contains(QStringLiteral("DELE /public_html/contact/.htbvn-part-big.bin.")))
        << m_ftp->CommandLog().toStdString();
    EXPECT_EQ(m_data->GetTouchedFormURLs(), QStringList{m_record.GetFormURL()});
}

TEST_F(SwiftInstallTest, ACancelledFolderCopyReinstallCountsAsCancelled)
{
    // A sender that is no address: the check asks for the mail settings.
    m_form = e2e::BuildContactForm(QStringLiteral("contact"), false, true);
    m_installer = std::make_unique<CSingleScriptInstaller>(m_form.get());
    m_data = std::make_unique<CInstallWizData>(&m_record, m_form.get(), m_installer.get());
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    m_record.GetServerEmailSettings()->SetFromAddress(QStringLiteral("not an address"));
    ASSERT_NO_FATAL_FAILURE(Generate());
    SaveProfile();

    CSwiftInstallWrapper wrapper(nullptr);
    // The cancel comes while the correction is offered; the user then
    // refuses it too.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgSMTPSettings::IDD));
        wrapper.GetProgressDialog()->OnCancel();
        dialog->reject();
    });
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_EQ(wrapper.ReInstall(m_data.get()), eReinstallCodeCancelled);
    EXPECT_EQ(wrapper.GetErrorLog(), "Upload was canceled");
    // Every file was copied, the check not ended: the copy there may now
    // be partly the new one.
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QStringLiteral("The installation was cancelled. Every file of the form reached %1 on "
                                       "the server; the form's check did not end. The copy of the form in %1 "
                                       "may now be partly replaced by the new files. Install the form again "
                                       "to put it right: every file is sent then.")
                            .arg(InstallFolder()));
    EXPECT_EQ(m_data->GetTouchedFormURLs(), QStringList{m_record.GetFormURL()});
}

TEST_F(SwiftInstallTest, CorrectionsThatDoNotHelpEndAfterEightAttemptsWithTheLastError)
{
    // A sender the correction dialog lets through but the form refuses (two
    // dots in a row): no SMTP setting mends that.
    m_form = e2e::BuildContactForm(QStringLiteral("contact"), false, true);
    m_installer = std::make_unique<CSingleScriptInstaller>(m_form.get());
    m_data = std::make_unique<CInstallWizData>(&m_record, m_form.get(), m_installer.get());
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    m_record.GetServerEmailSettings()->SetFromAddress(QStringLiteral("forms..desk@example.com"));
    ASSERT_NO_FATAL_FAILURE(Generate());

    for (int attempt = 0; attempt < CSwiftInstallWrapper::kMaxAttempts; ++attempt) {
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgSMTPSettings::IDD));
            auto* useSmtp = dialog->findChild<QCheckBox*>(QString::number(IDC_CHECK_USE_SMTP));
            if (!useSmtp->isChecked())
                QTest::mouseClick(useSmtp, Qt::LeftButton, {}, QPoint(4, useSmtp->height() / 2));
            auto* host = dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_SERVER));
            host->clear();
            QTest::keyClicks(host, QStringLiteral("smtp.example.com"));
            dialog->accept();
        });
    }
    SSeenDialog shown;
    QueueErrorDialog(shown);
    CSwiftInstallWrapper wrapper(nullptr);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    EXPECT_EQ(shown.message, m_installer->GetError());
    EXPECT_TRUE(shown.details.contains(QStringLiteral("(Swift Upload)"))) << shown.details.toStdString();
    QString host;
    QString user;
    QString password;
    int port = 0;
    m_record.GetServerEmailSettings()->GetSMTPSettings(host, user, password, port);
    EXPECT_EQ(host, "smtp.example.com");
    EXPECT_EQ(wrapper.GetErrorLog().count(QStringLiteral("Checking the form page ...")),
              CSwiftInstallWrapper::kMaxAttempts);
}

namespace {
// The contact form saving its submissions into a table of the database.
void SaveToDatabase(CFormData* form)
{
    CServerSideData* data = form->GetServerSideData();
    data->SetFormProcessingOptions(0, 0, 0, 0);
    data->EnableSimpleDB(1);
    CSimpleDBTable* table = data->GetSimpleDB();
    table->SetTableName(QStringLiteral("T_contact"));
    table->GetDBFields()->AddField(QStringLiteral("name"), QStringLiteral("String"), 50, 0);
    table->GetDBFields()->AddField(QStringLiteral("comments"), QStringLiteral("BigText"), 0, 0);
    table->SetFieldSignature(form->GetFieldListSignature());
}

// The modification times of the files below folder but one.
QMap<QString, QDateTime> FileTimes(const QString& folder, const QString& except)
{
    QMap<QString, QDateTime> times;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(u'/' + except))
            times.insert(path, QFileInfo(path).lastModified());
    }
    return times;
}
} // namespace

TEST_F(SwiftInstallTest, ARefusedDatabaseLoginIsCorrectedAndOnlyTheFormPageUploadedAgain)
{
    QString why;
    e2e::CMariaDbServer* db = e2e::SharedMariaDb(&why);
    ASSERT_NE(db, nullptr) << why.toStdString();
    SaveToDatabase(m_form.get());
    ASSERT_NO_FATAL_FAILURE(StartServers());
    for (const bool correct : {false, true}) {
        SCOPED_TRACE(correct ? "corrected" : "refused");
        BvnTestPrompts().Reset();
        m_record.SetInstallTime(QDateTime());
        ASSERT_TRUE(m_record.GetDBSettings()->SetDBSettings(db->Socket(), db->Database(), db->User(),
                                                            QStringLiteral("not-the-password")));
        ASSERT_NO_FATAL_FAILURE(Generate());
        const QString formPage = InstalledFolderOnDisk() + QStringLiteral("/contact.php");
        QMap<QString, QDateTime> timesBefore;
        QByteArray pageBefore;
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgAskDBLogin::IDD));
            timesBefore = FileTimes(InstalledFolderOnDisk(), QStringLiteral("contact.php"));
            pageBefore = ReadBytes(formPage);
            if (!correct) {
                dialog->reject();
                return;
            }
            auto* password = dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_PWD));
            password->clear();
            QTest::keyClicks(password, db->Password());
            dialog->accept();
        });
        CSwiftInstallWrapper wrapper(nullptr);
        EXPECT_EQ(wrapper.Install(&m_profile, InstallFolder(), m_data.get()), correct)
            << wrapper.GetErrorLog().toStdString();
        EXPECT_EQ(m_record.IsInstalled(), correct);
        if (!correct)
            continue;
        EXPECT_FALSE(timesBefore.isEmpty());
        EXPECT_EQ(FileTimes(InstalledFolderOnDisk(), QStringLiteral("contact.php")), timesBefore);
        EXPECT_NE(ReadBytes(formPage), pageBefore);
        // After the first check: one upload, the form page's.
        const QString log = wrapper.GetErrorLog();
        const QString second = log.mid(log.indexOf(QStringLiteral("Checking the form page ...")));
        EXPECT_EQ(second.count(QStringLiteral("Uploading ")), 1) << log.toStdString();
        EXPECT_TRUE(second.contains(QStringLiteral("Uploading contact.php to"))) << log.toStdString();
    }
}

// A server that refuses renames takes no file whole under its part name:
// the designer says so once, removes the part that arrived and sends each
// file under its own name, without logging in again for each.
TEST_F(SwiftInstallTest, AServerThatRefusesRenamesIsToldOnceAndTakesEachFileUnderItsOwnName)
{
    for (const int code : {502, 550}) {
        SCOPED_TRACE(code);
        BvnTestPrompts().Reset();
        m_setUpFtp = [code](CFtpTestServer& server) { server.SetRefuseRename(code); };
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        // An earlier version of the form page is live.
        const QString page = PublicHtml() + QStringLiteral("/contact/contact.php");
        ASSERT_TRUE(QDir().mkpath(PublicHtml() + QStringLiteral("/contact")));
        ASSERT_TRUE(WriteBytes(page, "<?php echo 'the earlier version';"));
        BvnTestPrompts().QueueButton(IDOK);

        CSwiftInstallWrapper wrapper(nullptr);
        ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
        ExpectGeneratedFilesInstalled();
        EXPECT_TRUE(PartFilesOnServer().isEmpty()) << PartFilesOnServer().join(", ").toStdString();

        const QString log = wrapper.GetErrorLog();
        EXPECT_EQ(log.count(QStringLiteral("The server did not let ")), 1) << log.toStdString();
        const QRegularExpression told(
            QStringLiteral(
                "The server did not let /public_html/contact/\\S*\\.htbvn-part-\\S+ be renamed "
                "to /public_html/contact/\\S+ \\(.*%1.*\\)\\. This server does not let a file be "
                "renamed")
                .arg(code));
        EXPECT_TRUE(told.match(log).hasMatch()) << log.toStdString();
        const QString warning = QStringLiteral(
            "This server does not let a file be renamed, so each file was sent under its own name and its "
            "size "
            "checked on the server: on this server a transfer that stops can leave a file cut.");
        EXPECT_EQ(MessageBoxTexts(), QStringList{warning});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);

        const QString commands = m_ftp->CommandLog();
        // One part, removed; every later file under its own name, with its
        // size asked.
        EXPECT_EQ(commands.count(QStringLiteral("STOR .htbvn-part-")), 1) << commands.toStdString();
        EXPECT_EQ(commands.count(QStringLiteral("DELE /public_html/contact/")), 1) << commands.toStdString();
        EXPECT_GT(commands.count(QStringLiteral("SIZE ")), 2);
        // A refused rename drops the connection (four times where the server
        // takes RNFR: the part's rename, the live file's move aside, which
        // finds no live file, and both once more, as another upload of the
        // file may have moved it aside meanwhile): no login per file.
        EXPECT_LE(commands.count(QStringLiteral("USER ")), 5) << commands.toStdString();
    }
}

// A server that renames over no existing file, with an account that may not
// delete: each replaced file stays beside its new one and is told with the
// part files left, for the user to remove.
TEST_F(SwiftInstallTest, AReinstallThatCannotDeleteTheReplacedFilesTellsThemForRemoval)
{
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    const QString page = PublicHtml() + QStringLiteral("/contact/contact.php");
    ASSERT_TRUE(QDir().mkpath(PublicHtml() + QStringLiteral("/contact")));
    const QByteArray earlier = "<?php $db_password = 's3cret-earlier'; echo 'the earlier version';";
    ASSERT_TRUE(WriteBytes(page, earlier));
    UseLogin(CFtpTestServer::kNoDeleteUser);
    BvnTestPrompts().QueueButton(IDOK);

    auto wrapper = std::make_unique<CSwiftInstallWrapper>(nullptr);
    ASSERT_TRUE(wrapper->Install(&m_profile, InstallFolder(), m_data.get()))
        << wrapper->GetErrorLog().toStdString();
    EXPECT_NE(ReadBytes(page), earlier);
    const QStringList old = PartFilesOnServer(QStringLiteral(".htbvn-old-"));
    ASSERT_EQ(old.size(), 1) << m_ftp->CommandLog().toStdString();
    EXPECT_TRUE(old.first().startsWith(QStringLiteral(".htbvn-old-contact.php.")) &&
                old.first().endsWith(QStringLiteral(".php in /public_html/contact")))
        << old.first().toStdString();
    const QString first = PublicHtml() + QStringLiteral("/contact/") + old.first().section(u' ', 0, 0);
    // A web server without the rule against ".ht" names (PHP's own) runs
    // the old processor left aside, and never hands out its source.
    const e2e::SHttpResponse served =
        e2e::HttpRequest(m_php->Port(), "GET", "/contact/" + old.first().section(u' ', 0, 0).toUtf8());
    EXPECT_FALSE(served.body.contains("s3cret-earlier")) << served.status << " " << served.body.toStdString();
    EXPECT_EQ(served.body, QByteArray("the earlier version"));
    const QStringList texts = MessageBoxTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Part files left on the server")))
        << texts.first().toStdString();
    EXPECT_TRUE(texts.first().contains(QStringLiteral("Please remove them:\n")) &&
                texts.first().split(u'\n').contains(old.first()))
        << texts.first().toStdString();
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);

    // The next re-install takes the rename road again (never sent in
    // place), and the files it replaced are told under the names they
    // stayed under, the first ones staying as they were.
    // The first one's connection ends first, as when its window closed.
    wrapper.reset();
    CGarbageCollector::StopCollector();
    const QByteArray before = ReadBytes(page);
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    const qsizetype start = m_ftp->CommandLog().size();
    CSwiftInstallWrapper again(nullptr);
    ASSERT_TRUE(again.Install(&m_profile, InstallFolder(), m_data.get()))
        << again.GetErrorLog().toStdString();
    EXPECT_EQ(ReadBytes(page), ReadBytes(Output()->GetFormPagePath()));
    const QString commands = m_ftp->CommandLog().mid(start);
    EXPECT_FALSE(commands.contains(QStringLiteral("STOR contact.php"))) << commands.toStdString();
    const QString log = again.GetErrorLog();
    EXPECT_FALSE(log.contains(QStringLiteral("does not let a file be renamed"))) << log.toStdString();
    EXPECT_EQ(ReadBytes(first), earlier);
    QStringList now = PartFilesOnServer(QStringLiteral(".htbvn-old-contact.php."));
    now.removeAll(old.first());
    ASSERT_EQ(now.size(), 1) << now.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(PublicHtml() + QStringLiteral("/contact/") + now.first().section(u' ', 0, 0)),
              before);
    const QStringList told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().contains(now.first())) << told.first().toStdString();
    // The first install told its own: the re-install's login names it no
    // more, as left by an installation that never ended.
    EXPECT_FALSE(told.first().contains(old.first().section(u' ', 0, 0))) << told.first().toStdString();
    // Each file this re-install replaced and left is named on a line of its
    // own, never in a paragraph of names.
    const QStringList replaced = PartFilesOnServer(QStringLiteral(".htbvn-old-"));
    int named = 0;
    for (const QString& line : told.first().split(u'\n')) {
        if (line.startsWith(QStringLiteral(".htbvn-old-"))) {
            ++named;
            EXPECT_TRUE(replaced.contains(line)) << line.toStdString();
        }
    }
    EXPECT_EQ(named, int(replaced.size()) - 1 /* the first install's, told then */) << told.first().toStdString();
    EXPECT_GT(named, 1) << told.first().toStdString();
    EXPECT_FALSE(told.first().contains(QStringLiteral("does not let a file be renamed")))
        << told.first().toStdString();
}

// What an earlier version of the program left beside the form's processor
// under its fixed names (the old processor moved aside and kept where the
// server refused its deletion, a part of the name all uploads shared) is
// found by the next installation: removed and told, or, where the account
// may not delete, named for removal.
TEST_F(SwiftInstallTest, WhatAnEarlierVersionLeftOnTheServerIsRemovedAndTold)
{
    const struct
    {
        const char* user;
        bool removes;
    } cases[] = {{CFtpTestServer::kUser, true}, {CFtpTestServer::kNoDeleteUser, false}};
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    const QString folder = PublicHtml() + QStringLiteral("/contact/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.user);
        const QStringList earlier = {QStringLiteral(".htbvn-old-contact.php.part"),
                                     QStringLiteral(".htbvn-old-contact.php.1.part"),
                                     QStringLiteral(".htbvn-part-contact.php.part")};
        for (const QString& name : earlier)
            ASSERT_TRUE(WriteBytes(folder + name, "<?php $db_password = 's3cret-earlier';"));
        UseLogin(test.user);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        CSwiftInstallWrapper wrapper(nullptr);
        ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
        const QStringList texts = MessageBoxTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join(u'\n').toStdString();
        for (const QString& name : earlier) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(QFile::exists(folder + name), !test.removes);
            EXPECT_EQ(texts.first().contains(QStringLiteral("/public_html/contact/") + name +
                                             QStringLiteral(" was removed: an earlier version")),
                      test.removes)
                << texts.first().toStdString();
            // Named once, where it stays.
            EXPECT_EQ(texts.first().count(name), 1) << texts.first().toStdString();
        }
        for (const QString& name : earlier)
            QFile::remove(folder + name);
    }
}

// Where this computer cannot note the files going aside on a server that
// renames over no existing file (its notes folder in the way), the
// re-install stops at the first file that would go aside, with the reason,
// and tries no other.
TEST_F(SwiftInstallTest, AReinstallThatCannotNoteAMoveAsideStopsAtTheFirstWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    ASSERT_NO_FATAL_FAILURE(InstallOnce());
    QString notes;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), notes));
    ASSERT_TRUE(QDir(notes).removeRecursively());
    ASSERT_TRUE(WriteBytes(notes, "a file where the folder must be"));
    SSeenDialog shown;
    QueueErrorDialog(shown);
    const qsizetype start = m_ftp->CommandLog().size();
    CSwiftInstallWrapper wrapper(nullptr);
    const bool installed = wrapper.Install(&m_profile, InstallFolder(), m_data.get());
    EXPECT_TRUE(QFile::remove(notes));
    EXPECT_FALSE(installed);
    const QString log = wrapper.GetErrorLog();
    // One file failed, for that reason, and none after it was tried.
    static const QRegularExpression failed(QStringLiteral("Error uploading (\\S+) to"));
    QStringList failedFiles;
    for (auto match = failed.globalMatch(log); match.hasNext();) {
        const QString file = match.next().captured(1);
        if (!failedFiles.contains(file))
            failedFiles.append(file);
    }
    EXPECT_EQ(failedFiles.size(), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("could not note that"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("The upload stopped: this computer cannot note"))) << log.toStdString();
    // No file went up after the first that would have gone aside.
    EXPECT_EQ(m_ftp->CommandLog().mid(start).count(QStringLiteral("\nSTOR ")), 1)
        << m_ftp->CommandLog().mid(start).toStdString();
}

// Two designers re-install at once over an account that may not delete, on
// a server that renames over no existing file; the server holds each at
// known points. The other designer (an engine of its own) and this one's
// installation both reach the form page's move aside; this one moves it
// aside first, the other then finds it gone and puts its own page in the free
// name, and this one then finds the name taken again and moves that page
// aside in its turn. Both succeed by renames; this installation never turns
// to sending in place and tells both files it left aside, under the names
// they are on the server as.
TEST_F(SwiftInstallTest, TwoDesignersInstallingAtOnceEachTellWhatTheirOwnUploadLeftAside)
{
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    ASSERT_NO_FATAL_FAILURE(InstallOnce());
    const QString page = PublicHtml() + QStringLiteral("/contact/contact.php");
    const QByteArray installed = ReadBytes(page);
    ASSERT_FALSE(installed.isEmpty());
    UseLogin(CFtpTestServer::kNoDeleteUser);

    // The other designer, held as it moves the live page aside.
    constexpr int kOther = CChannelTracker::kChannels - 1;
    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    ASSERT_TRUE(
        WriteBytes(otherFolder.filePath(QStringLiteral("contact.php")), "<?php echo 'the other designer';"));
    ASSERT_EQ(fceAttach(CChannelTracker::kChannels), CChannelTracker::kChannels);
    fceSetInteger(kOther, eFcePort, 21);
    fceSetInteger(kOther, eFceSecurity, eFcePlain);
    ASSERT_EQ(fceConnect(kOther, m_ftp->Address().constData(), CFtpTestServer::kNoDeleteUser,
                         CFtpTestServer::kPassword),
              0);
    ASSERT_EQ(FceDrive(kOther), 0);
    ASSERT_EQ(fceSetLocalDir(kOther, otherFolder.path().toUtf8().constData()), 0);
    ASSERT_EQ(fceSetServerDir(kOther, "/public_html/contact"), 0);
    ASSERT_EQ(FceDrive(kOther), 0);
    const QString moveAside = QStringLiteral("^RNFR contact\\.php$");
    const int otherMoves = m_ftp->HoldCommand(moveAside);
    ASSERT_EQ(fcePutFile(kOther, "contact.php"), 0);
    int otherResult = 1;
    while (otherResult > 0 && !m_ftp->IsHeld(otherMoves))
        otherResult = fceDriver(kOther);
    ASSERT_GT(otherResult, 0) << m_ftp->CommandLog().toStdString();

    // This installation: held at its move aside, then as its page is to take
    // the name; the other goes on in between and ends.
    const int thisMoves = m_ftp->HoldCommand(moveAside);
    int thisTakes = 0;
    int step = 0;
    int ticks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Only a failing run gets this far: every hold goes, so that it ends.
        if (++ticks > 6000) {
            for (const int hold : {otherMoves, thisMoves, thisTakes})
                m_ftp->Release(hold);
            watch.stop();
            return;
        }
        if (step == 0 && m_ftp->IsHeld(thisMoves)) {
            thisTakes = m_ftp->HoldCommand(QStringLiteral("^RNFR \\.htbvn-part-contact\\.php\\."));
            m_ftp->Release(thisMoves);
            step = 1;
        } else if (step == 1 && m_ftp->IsHeld(thisTakes)) {
            m_ftp->Release(otherMoves);
            step = 2;
        } else if (step == 2) {
            otherResult = fceDriver(kOther);
            if (otherResult <= 0) {
                m_ftp->Release(thisTakes);
                step = 3;
            }
        }
    });
    watch.start(20);
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper wrapper(nullptr);
    const bool done = wrapper.Install(&m_profile, InstallFolder(), m_data.get());
    watch.stop();
    const QString commands = m_ftp->CommandLog();
    ASSERT_EQ(step, 3) << commands.toStdString();
    EXPECT_TRUE(done) << wrapper.GetErrorLog().toStdString();
    EXPECT_EQ(otherResult, 0) << FceErrorTextOf(kOther, otherResult).toStdString();
    EXPECT_EQ(fceIsOldFileLeft(kOther), 0);
    EXPECT_EQ(fceClose(kOther), 0);

    EXPECT_EQ(ReadBytes(page), ReadBytes(Output()->GetFormPagePath()));
    EXPECT_FALSE(commands.contains(QStringLiteral("STOR contact.php"))) << commands.toStdString();
    EXPECT_FALSE(wrapper.GetErrorLog().contains(QStringLiteral("does not let a file be renamed")))
        << wrapper.GetErrorLog().toStdString();
    // Both pages aside, the installed one and the other's, told by this one
    // (as every other file's earlier version, which this account may not
    // delete either).
    const QStringList aside = PartFilesOnServer(QStringLiteral(".htbvn-old-contact.php."));
    ASSERT_EQ(aside.size(), 2) << aside.join(u'\n').toStdString();
    QSet<QByteArray> held;
    for (const QString& name : aside)
        held.insert(ReadBytes(PublicHtml() + QStringLiteral("/contact/") + name.section(u' ', 0, 0)));
    EXPECT_EQ(held, (QSet<QByteArray>{installed, "<?php echo 'the other designer';"}));
    const QStringList told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    for (const QString& name : aside)
        EXPECT_TRUE(told.first().contains(name)) << name.toStdString() << "\n" << told.first().toStdString();
    EXPECT_TRUE(PartFilesOnServer().isEmpty()) << PartFilesOnServer().join(u' ').toStdString();
    BvnTestPrompts().Reset();
}

// A designer killed while the live form page waited aside on a server that
// renames over no existing file: the next installation's login puts it back
// before anything is sent, and the installation tells so.
TEST_F(SwiftInstallTest, ALiveFileAKilledUploadLeftAsideIsPutBackAndTold)
{
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    const QString page = PublicHtml() + QStringLiteral("/contact/contact.php");
    ASSERT_TRUE(QDir().mkpath(PublicHtml() + QStringLiteral("/contact")));
    const QByteArray live = "<?php echo 'the live version';";
    ASSERT_TRUE(WriteBytes(page, live));

    // The engine of the killed designer: stopped once the live page went
    // aside, then gone with all it kept in memory.
    constexpr int kKilled = CChannelTracker::kChannels - 1;
    ASSERT_EQ(fceAttach(CChannelTracker::kChannels), CChannelTracker::kChannels);
    ASSERT_EQ(FceConnect(kKilled, *m_ftp), 0);
    ASSERT_EQ(
        fceSetLocalDir(kKilled, QFileInfo(Output()->GetFormPagePath()).absolutePath().toUtf8().constData()),
        0);
    ASSERT_EQ(fceSetServerDir(kKilled, "/public_html/contact"), 0);
    ASSERT_EQ(FceDrive(kKilled), 0);
    ASSERT_TRUE(m_ftp->StallAfterRenames(2));
    ASSERT_EQ(fcePutFile(kKilled, "contact.php"), 0);
    int result = 1;
    while (result > 0 && !m_ftp->CommandLog().contains(QStringLiteral("-- stalled")))
        result = fceDriver(kKilled);
    ASSERT_GT(result, 0);
    fceAbort(kKilled);
    while (result > 0)
        result = fceDriver(kKilled);
    fceClose(kKilled);
    ASSERT_FALSE(QFile::exists(page));
    const QStringList asides = PartFilesOnServer(QStringLiteral(".htbvn-old-contact.php."));
    ASSERT_EQ(asides.size(), 1);
    const QString asideName = asides.first().section(u' ', 0, 0);
    const QString aside = PublicHtml() + QStringLiteral("/contact/") + asideName;
    ASSERT_EQ(ReadBytes(aside), live);

    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper wrapper(nullptr);
    ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
        << wrapper.GetErrorLog().toStdString();
    EXPECT_EQ(ReadBytes(page), ReadBytes(Output()->GetFormPagePath()));
    EXPECT_FALSE(QFile::exists(aside));
    const QStringList told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.first().contains(
        QStringLiteral(
            "Found left by an earlier installation that never ended: /public_html/contact/contact.php "
            "was put back: an upload that was stopped had left it as /public_html/contact/") +
        asideName))
        << told.first().toStdString();
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
}

// A Cancel pressed while the server still holds the rename that puts a file
// in its place (a server that renames over no file: the live file went
// aside first). The account counts that file as perhaps the new one and
// says where its earlier version waits; the next installation's login
// removes that and tells so.
TEST_F(SwiftInstallTest, ACancelDuringTheLastRenameTellsWhatMayBeReplacedAndWhereTheOldVersionWaits)
{
    ASSERT_NO_FATAL_FAILURE(GenerateForAServerThatRenamesOverNoFile());
    ASSERT_NO_FATAL_FAILURE(InstallOnce());
    // Every file's new version differs from the installed one.
    QHash<QString, QByteArray> installed;
    QHash<QString, QString> localOf;
    ForEachEntryBelowTheFormsFolder([&](const QString& path, const QString& target, bool isFolder) {
        if (isFolder)
            return;
        installed.insert(target, ReadBytes(target));
        localOf.insert(target, path);
        ASSERT_TRUE(WriteBytes(path, ReadBytes(path) + "\n"));
    });

    // Per file: the refused rename over the live file, its move aside, the
    // part's rename into its place; the second file's last one is held.
    ASSERT_TRUE(m_ftp->StallAfterRenames(6));
    CSwiftInstallWrapper wrapper(nullptr);
    CDlgFTPProgress* progress = wrapper.GetProgressDialog();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&, done = false]() mutable {
        if (done || !m_ftp->CommandLog().contains(QStringLiteral("-- stalled")))
            return;
        done = true;
        QTest::mouseClick(ProgressCancelButton(progress), Qt::LeftButton);
    });
    watch.start(20);
    BvnTestPrompts().QueueButton(IDOK);
    EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
    watch.stop();
    const QString commands = m_ftp->CommandLog();
    static const QRegularExpression held(
        QStringLiteral("RNFR \\.htbvn-part-(\\S+)\\.([0-9a-f]{8})(\\.[a-z0-9]+)\nRNTO (\\S+)\n-- stalled"));
    const QRegularExpressionMatch match = held.match(commands);
    ASSERT_TRUE(match.hasMatch()) << commands.toStdString();
    ASSERT_EQ(match.captured(1), match.captured(4));
    // In the folder the session changed into last.
    const qsizetype cwd = commands.lastIndexOf(QStringLiteral("\nCWD "), match.capturedStart());
    ASSERT_GE(cwd, 0) << commands.toStdString();
    QString folder = commands.mid(cwd + 5, commands.indexOf(u'\n', cwd + 1) - cwd - 5);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QString onServer = folder + match.captured(1);
    const QString target = PublicHtml() + onServer.mid(QStringLiteral("/public_html").size());
    ASSERT_TRUE(installed.contains(target)) << target.toStdString() << "\n" << commands.toStdString();
    // The live file waits under the aside name of the upload's own.
    const QString aside = folder + QStringLiteral(".htbvn-old-") + match.captured(1) + u'.' +
                          match.captured(2) + match.captured(3);
    const QString asideOnDisk = PublicHtml() + aside.mid(QStringLiteral("/public_html").size());
    // What happened on the server: the file is the new one, its old
    // version aside.
    EXPECT_EQ(ReadBytes(target), ReadBytes(localOf.value(target)));
    EXPECT_EQ(ReadBytes(asideOnDisk), installed.value(target));

    const QStringList told = MessageBoxTexts();
    ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
    const QString& text = told.first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The installation was cancelled."))) << text.toStdString();
    static const QRegularExpression count(
        QStringLiteral("(\\d+) of \\d+ files \\(([^)]*)\\) were replaced\\."));
    const QRegularExpressionMatch counted = count.match(text);
    ASSERT_TRUE(counted.hasMatch()) << text.toStdString();
    EXPECT_EQ(counted.captured(1), QStringLiteral("1")) << text.toStdString();
    EXPECT_FALSE(counted.captured(2).contains(onServer)) << text.toStdString();
    EXPECT_TRUE(
        text.contains(onServer + QStringLiteral(" may be replaced by its new version: the installation "
                                                "was cancelled while the server put it in place")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Its earlier version waits on the server as ") + aside +
                              QStringLiteral(" until the next connection to the server removes it")))
        << text.toStdString();

    // The next installation's login removes it, and says so.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper next(nullptr);
    ASSERT_TRUE(next.Install(&m_profile, InstallFolder(), m_data.get())) << next.GetErrorLog().toStdString();
    EXPECT_FALSE(QFile::exists(asideOnDisk));
    const QString again = MessageBoxTexts().join(u'\n');
    EXPECT_TRUE(again.contains(aside +
                               QStringLiteral(" was removed: an upload that was stopped had left it "
                                              "beside the new ") +
                               onServer))
        << again.toStdString();
    BvnTestPrompts().Reset();
}

// Part files are told only where the server holds them, each with its
// folder; while the server can be reached they are removed.
TEST_F(SwiftInstallTest, AFullServerDiskAndARefusedStorTellOnlyThePartFilesLeft)
{
    const struct
    {
        const char* name;
        const char* user;
        qint64 storage; // bytes the server's disk takes; -1: no limit
        bool partsLeft;
        bool hideDotFiles; // the server's listings leave out names that start with a dot
    } cases[] = {
        {"full-disk", CFtpTestServer::kUser, 500, false, false},
        {"full-disk-no-delete", CFtpTestServer::kNoDeleteUser, 500, true, false},
        {"full-disk-no-delete-hidden", CFtpTestServer::kNoDeleteUser, 500, true, true},
        {"refused-stor", CFtpTestServer::kReadOnlyUser, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        const qint64 storage = c.storage;
        const bool hide = c.hideDotFiles;
        m_setUpFtp = [storage, hide](CFtpTestServer& server) {
            if (storage >= 0)
                server.SetStorageLeft(storage);
            server.SetHideDotFiles(hide);
        };
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        KeepFirstFiles(6);
        ASSERT_NO_FATAL_FAILURE(MakeFoldersOnServer());
        UseLogin(c.user);
        SSeenDialog shown;
        QueueErrorDialog(shown, QStringLiteral("left-") + QString::fromLatin1(c.name));
        CSwiftInstallWrapper wrapper(nullptr);
        EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));

        // The cause and what was left are in the message itself.
        EXPECT_TRUE(shown.message.startsWith(QStringLiteral("Error uploading ")))
            << shown.message.toStdString();
        EXPECT_TRUE(shown.message.contains(c.storage >= 0 ? QStringLiteral("452") : QStringLiteral("550")))
            << shown.message.toStdString();
        // A full disk is told as such, never as a lost connection.
        EXPECT_EQ(shown.message.contains(QStringLiteral("The server's disk or quota is full")),
                  c.storage >= 0)
            << shown.message.toStdString();
        EXPECT_FALSE(shown.message.contains(QStringLiteral("connection to the server was lost")))
            << shown.message.toStdString();
        // The first full-disk answer ends the upload: no later file is sent.
        if (c.storage >= 0) {
            EXPECT_EQ(shown.details.count(QStringLiteral("Error uploading ")), 1)
                << shown.details.toStdString();
        }
        const QStringList parts = PartFilesOnServer();
        EXPECT_EQ(!parts.isEmpty(), c.partsLeft) << parts.join(", ").toStdString() << "\n"
                                                 << m_ftp->CommandLog().toStdString();
        if (c.partsLeft) {
            // The first cut, the others empty: one for each file that did
            // not arrive, each by name and folder.
            EXPECT_GE(parts.size(), 1);
            EXPECT_EQ(int(parts.size()), int(shown.details.count(QStringLiteral("Error uploading "))))
                << shown.details.toStdString() << "\n"
                << m_ftp->CommandLog().toStdString();
            EXPECT_TRUE(shown.message.contains(QStringLiteral("Part files left on the server")))
                << shown.message.toStdString();
            // Told so that the user removes them: a web server may hand them out.
            EXPECT_TRUE(shown.message.contains(QStringLiteral("Please remove them")))
                << shown.message.toStdString();
        }
        for (const QString& part : parts)
            EXPECT_TRUE(shown.message.contains(part)) << part.toStdString() << "\n"
                                                      << shown.message.toStdString();
        // None is told that is not there.
        EXPECT_EQ(int(shown.message.count(QStringLiteral(".htbvn-part-"))), int(parts.size()))
            << shown.message.toStdString();
        EXPECT_FALSE(m_record.IsInstalled());
    }
}

// A wizard install cut over a form that was already there calls that form
// partly replaced; over none, what it left is an incomplete installation.
// Either way the cause and what was left are in the message itself.
TEST_F(SwiftInstallTest, ACutInstallOverAFormThatWasThereCallsItPartlyReplaced)
{
    for (const bool formThere : {false, true}) {
        SCOPED_TRACE(formThere ? "a form there" : "no form there");
        BvnTestPrompts().Reset();
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        // A plain file where the data folder must go fails the install.
        ASSERT_TRUE(WriteBytes(PublicHtml() + QStringLiteral("/contact/") + Output()->GetFormdataFolderName(),
                               "not a folder"));
        if (formThere) {
            ASSERT_TRUE(WriteBytes(PublicHtml() + QStringLiteral("/contact/contact.php"),
                                   "<?php echo 'the earlier one';"));
        }
        SSeenDialog shown;
        QueueErrorDialog(shown,
                         formThere ? QStringLiteral("cut-over-a-form") : QStringLiteral("cut-new-form"));
        CSwiftInstallWrapper wrapper(nullptr);
        EXPECT_FALSE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()));
        EXPECT_TRUE(shown.message.startsWith(QStringLiteral("Error creating folder /public_html/contact/")))
            << shown.message.toStdString();
        EXPECT_EQ(
            shown.message.contains(QStringLiteral("The form installed in /public_html/contact may now be "
                                                  "partly replaced by the new files: ")),
            formThere)
            << shown.message.toStdString();
        EXPECT_EQ(shown.message.contains(QStringLiteral("an incomplete installation")), !formThere)
            << shown.message.toStdString();
        EXPECT_EQ(wrapper.GetError(), shown.message);
    }
}

// Adding the server tested its web folder over an account that may not
// delete, and the test's files stayed: named to the user by the test that
// ended, by no one where the designer was killed in the middle of it (held
// at its look for the probe folder). The next installation names those no
// one named (once), leaves the others untold, and once the account may
// delete, the next installation removes them all.
TEST_F(SwiftInstallTest, WhatTheTestOfTheServersFolderLeftGoesWithTheNextInstallWhereItMay)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    UseLogin(CFtpTestServer::kNoDeleteUser);
    // The entries of the publish folder outside the form's, as server paths.
    const auto testFilesOnServer = [this] {
        QStringList paths;
        QDirIterator it(PublicHtml(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(m_ftp->Root().size());
            if (!path.startsWith(QStringLiteral("/public_html/contact")))
                paths.append(path);
        }
        paths.sort();
        return paths;
    };
    // An installation: its progress log and the texts of the boxes it showed.
    const auto install = [this](const char* step) {
        SCOPED_TRACE(step);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        CSwiftInstallWrapper wrapper(nullptr);
        EXPECT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
        const std::pair<QString, QStringList> shown{wrapper.GetErrorLog(), MessageBoxTexts()};
        // The end box was answered only where one came.
        BvnTestPrompts().Reset();
        return shown;
    };
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed during the test" : "the test ended");
        ASSERT_TRUE(m_ftp->SetNoDeleteUserMayDelete(false));
        ASSERT_TRUE(testFilesOnServer().isEmpty());
        QString address;
        QString user;
        QString password;
        int remember = 0;
        int passive = 0;
        m_profile.GetFTPLoginInfo(address, user, password, remember, passive);
        const QString webAddress = m_profile.GetWebAddress();
        const auto testFolder = [&](CAbstractProgressReporter* reporter) {
            CFTPClient client(reporter);
            if (!client.Login(address, user, password, passive, 21))
                return QStringList{QStringLiteral("no login")};
            CPublicFolderTester tester(&client);
            tester.TestFolder(QStringLiteral("/public_html"), webAddress, reporter);
            QStringList left = tester.GetLeftOnServer();
            left.sort();
            return left;
        };
        CSilentReporter reporter;
        if (!killed) {
            const QStringList named = testFolder(&reporter);
            ASSERT_EQ(named, testFilesOnServer());
        } else {
            const int probe = m_ftp->HoldCommand(QStringLiteral("^CWD .*_datacheck"));
            ASSERT_GT(probe, 0);
            // No thread of this process holds a lock the child would wait for.
            CGarbageCollector::StopCollector();
            const pid_t child = ::fork();
            if (child == 0) {
                testFolder(&reporter);
                ::_exit(0);
            }
            ASSERT_GT(child, 0);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return m_ftp->IsHeld(probe) || ::waitpid(child, nullptr, WNOHANG) == child; }, 120000));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            m_ftp->Release(probe);
            ASSERT_TRUE(m_ftp->IsHeld(probe)) << m_ftp->CommandLog().toStdString();
        }
        const QStringList left = testFilesOnServer();
        ASSERT_EQ(left.size(), killed ? 1 : 4) << left.join(u' ').toStdString();

        // Still no deletion: what no one named is named once, with the
        // account's reason; what the test named is not named again.
        const QStringList told = install("named").second;
        EXPECT_EQ(testFilesOnServer(), left);
        if (killed) {
            ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
            EXPECT_TRUE(told.first().contains(QStringLiteral("this account may not delete them")))
                << told.first().toStdString();
            for (const QString& path : left)
                EXPECT_EQ(told.first().split(u'\n').count(path), 1) << told.first().toStdString();
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
        }
        const QStringList again = install("named once").second;
        EXPECT_TRUE(again.isEmpty()) << again.join(u'\n').toStdString();
        EXPECT_EQ(testFilesOnServer(), left);

        // The host lets the account delete now.
        ASSERT_TRUE(m_ftp->SetNoDeleteUserMayDelete(true));
        const qsizetype removingStart = m_ftp->CommandLog().size();
        const auto [removing, removingTold] = install("removed");
        EXPECT_TRUE(testFilesOnServer().isEmpty())
            << testFilesOnServer().join(u' ').toStdString() << "\n"
            << m_ftp->CommandLog().mid(removingStart).toStdString();
        EXPECT_TRUE(removingTold.isEmpty()) << removingTold.join(u'\n').toStdString();
        for (const QString& path : left)
            EXPECT_TRUE(removing.contains(
                path + QStringLiteral(" was removed: the test of the server's folder had left it")))
                << path.toStdString();
        // Nothing of them is asked for again.
        const qsizetype start = m_ftp->CommandLog().size();
        install("after");
        EXPECT_FALSE(m_ftp->CommandLog().mid(start).contains(QStringLiteral(".tmp")))
            << m_ftp->CommandLog().mid(start).toStdString();
    }
}

// A designer killed while testing the served folder, once the sample page
// was copied in (its fetch waits for an address where nothing answers): the
// next copy of a form into that folder removes the page.
TEST_F(SwiftInstallTest, WhatAKilledTestOfTheServedFolderLeftGoesWithTheNextCopy)
{
    ASSERT_NO_FATAL_FAILURE(UseFolderCopy());
    ASSERT_NO_FATAL_FAILURE(Generate());
    const QString web = m_profile.GetWebPublishFolder();
    const auto samples = [&web] {
        return QDir(web).entryList({QStringLiteral("*.tmp.html")}, QDir::Files);
    };
    CSilentPort silent;
    const QString nowhere = QStringLiteral("http://") + QString::fromLatin1(silent.Address());
    // No thread of this process holds a lock the child would wait for.
    CGarbageCollector::StopCollector();
    const pid_t child = ::fork();
    if (child == 0) {
        CSilentReporter reporter;
        CPublicFolderTester().TestFolder(web, nowhere, &reporter);
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    const bool copied = QTest::qWaitFor([&] { return !samples().isEmpty(); }, 120000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(copied);
    const QString sample = web + u'/' + samples().first();

    BvnTestPrompts().QueueButton(IDOK);
    CSwiftInstallWrapper next(nullptr);
    ASSERT_TRUE(next.Install(&m_profile, InstallFolder(), m_data.get())) << next.GetErrorLog().toStdString();
    EXPECT_TRUE(samples().isEmpty()) << samples().join(u' ').toStdString();
    EXPECT_TRUE(next.GetErrorLog().contains(sample + QStringLiteral(" was removed: the test of the server's folder")))
        << next.GetErrorLog().toStdString();
    EXPECT_TRUE(MessageBoxTexts().isEmpty()) << MessageBoxTexts().join(u'\n').toStdString();
    BvnTestPrompts().Reset();
}

// A designer killed in the middle of an upload over an account that may not
// delete: once the file's part arrived whole (held at its rename), or, on a
// server that renames over no existing file, once the upload ended with the
// live file it replaced left aside, its removal refused (held at the close
// after it). The next installation names what the killed one left, once, in
// what it says at its end, whether it installed the form, its check of the
// form failed, or it was cancelled before its first file.
TEST_F(SwiftInstallTest, WhatAKilledUploadLeftWhereTheAccountMayNotDeleteIsNamedAtTheNextInstallsEnd)
{
    const struct
    {
        const char* what;
        bool refusesRenameOverFile;
        const char* hold;
        bool carriedOut; // whether the held command, let go after the kill, is still carried out
        const char* prefix;
    } kinds[] = {
        {"its part, held at its rename", false, "^RNFR \\.htbvn-part-contact\\.php\\.", true, ".htbvn-part-"},
        {"the live file it replaced, held at the close", true, "^QUIT", false, ".htbvn-old-"},
    };
    const QString local = m_dir.filePath(QStringLiteral("killed"));
    ASSERT_TRUE(QDir().mkpath(local));
    ASSERT_TRUE(WriteBytes(local + QStringLiteral("/contact.php"), "<?php echo 'the killed upload';"));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        m_setUpFtp = [refuses = kind.refusesRenameOverFile](CFtpTestServer& server) {
            server.SetRefuseRenameOverFile(refuses);
        };
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        UseLogin(CFtpTestServer::kNoDeleteUser);
        if (kind.refusesRenameOverFile)
            ASSERT_TRUE(
                WriteBytes(m_ftp->Root() + QStringLiteral("/contact.php"), "<?php echo 'the live page';"));
        enum class EEnd { Installed, CheckFailed, Cancelled };
        for (const EEnd end : {EEnd::Installed, EEnd::Cancelled, EEnd::CheckFailed}) {
            SCOPED_TRACE(int(end));
            // The last installation's connections end first, as when its
            // window closed: no QUIT of theirs comes into the hold.
            CGarbageCollector::StopCollector();
            const int hold = m_ftp->HoldCommand(QString::fromLatin1(kind.hold));
            ASSERT_GT(hold, 0);
            const pid_t sender = StartSending(*m_ftp, local, "contact.php", CFtpTestServer::kNoDeleteUser);
            ASSERT_GT(sender, 0);
            ::kill(sender, SIGCONT);
            const bool held = HeldOrGone(*m_ftp, sender, hold);
            ::kill(sender, SIGKILL);
            ::waitpid(sender, nullptr, 0);
            m_ftp->Release(hold);
            ASSERT_TRUE(held) << m_ftp->CommandLog().toStdString();
            if (kind.carriedOut)
                ASSERT_TRUE(m_ftp->WaitServed(hold));
            else
                ASSERT_TRUE(
                    m_ftp->WaitLogged(QRegularExpression(QStringLiteral("^-- released %1$").arg(hold)))
                        .hasMatch());
            const QStringList parts = PartFilesOnServer(QString::fromLatin1(kind.prefix));
            ASSERT_EQ(parts.size(), 1) << parts.join(u' ').toStdString();
            const QString part = parts.first().section(u' ', 0, 0);

            BvnTestPrompts().Reset();
            SSeenDialog failed;
            if (end == EEnd::CheckFailed)
                QueueErrorDialog(failed);
            else
                BvnTestPrompts().QueueButton(IDOK);
            // Nothing answers at the form's address.
            if (end == EEnd::CheckFailed)
                m_php.reset();
            CSwiftInstallWrapper next(nullptr);
            // Cancel is pressed while the first file's folder is looked for.
            const int folder =
                end == EEnd::Cancelled ? m_ftp->HoldCommand(QStringLiteral("^CWD /public_html/contact")) : 0;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (folder == 0 || !m_ftp->IsHeld(folder))
                    return;
                watch.stop();
                QTest::mouseClick(ProgressCancelButton(next.GetProgressDialog()), Qt::LeftButton);
                m_ftp->Release(folder);
            });
            watch.start(20);
            EXPECT_EQ(next.Install(&m_profile, InstallFolder(), m_data.get()), end == EEnd::Installed)
                << next.GetErrorLog().toStdString();
            watch.stop();
            const QString told = end == EEnd::CheckFailed ? failed.message : MessageBoxTexts().value(0);
            EXPECT_EQ(told.count(part), 1) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("could not be removed: please remove it")))
                << told.toStdString();
            if (end == EEnd::Cancelled) {
                EXPECT_TRUE(told.contains(QStringLiteral("Nothing was sent to the server.")))
                    << told.toStdString();
            }
            EXPECT_TRUE(QFile::exists(m_ftp->Root() + u'/' + part));
            QFile::remove(m_ftp->Root() + u'/' + part);
            BvnTestPrompts().Reset();
        }
    }
}

TEST_F(SwiftInstallTest, WhatALoginStoppedWhileSettlingHadNamedIsNamedOnceByTheNextInstall)
{
    // Two designers killed at their parts' renames, on an account that may
    // not delete: each leaves its part. The next install's login names the
    // first and ends at its removal of the second (Cancel pressed, or the
    // connection lost); neither may go unnamed.
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    UseLogin(CFtpTestServer::kNoDeleteUser);
    const QString local = m_dir.filePath(QStringLiteral("killed"));
    ASSERT_TRUE(QDir().mkpath(local));
    ASSERT_TRUE(WriteBytes(local + QStringLiteral("/contact.php"), "<?php echo 'the killed upload';"));
    ASSERT_TRUE(WriteBytes(local + QStringLiteral("/other.php"), "<?php echo 'the other killed upload';"));
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "connection lost");
        // The first stays held while the second logs in, so that the
        // second's login leaves the first's part alone.
        CGarbageCollector::StopCollector();
        std::vector<std::pair<pid_t, int>> senders;
        for (const char* name : {"contact.php", "other.php"}) {
            const int hold =
                m_ftp->HoldCommand(QStringLiteral("^RNFR \\.htbvn-part-%1\\.")
                                       .arg(QRegularExpression::escape(QString::fromLatin1(name))));
            ASSERT_GT(hold, 0);
            const pid_t sender = StartSending(*m_ftp, local, name, CFtpTestServer::kNoDeleteUser);
            ASSERT_GT(sender, 0);
            ::kill(sender, SIGCONT);
            senders.emplace_back(sender, hold);
            ASSERT_TRUE(HeldOrGone(*m_ftp, sender, hold)) << m_ftp->CommandLog().toStdString();
        }
        for (const auto& [sender, hold] : senders) {
            ::kill(sender, SIGKILL);
            ::waitpid(sender, nullptr, 0);
            m_ftp->Release(hold);
            ASSERT_TRUE(m_ftp->WaitServed(hold));
        }
        const QStringList first = PartFilesOnServer(QStringLiteral(".htbvn-part-contact.php."));
        const QStringList second = PartFilesOnServer(QStringLiteral(".htbvn-part-other.php."));
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        const QString named = first.first().section(u' ', 0, 0);
        const QString unnamed = second.first().section(u' ', 0, 0);

        // The login asks the server to remove the second part, the first
        // named already.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        QString stopped;
        {
            CSwiftInstallWrapper next(nullptr);
            const QString removal = QStringLiteral("^DELE .*%1$").arg(QRegularExpression::escape(unnamed));
            const int hold = cancel ? m_ftp->HoldCommand(removal) : 0;
            ASSERT_TRUE(cancel ? hold > 0 : m_ftp->DropAtCommand(removal));
            bool pressed = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (!m_ftp->IsHeld(hold))
                    return;
                watch.stop();
                pressed = true;
                QTest::mouseClick(ProgressCancelButton(next.GetProgressDialog()), Qt::LeftButton);
                m_ftp->Release(hold);
            });
            if (cancel)
                watch.start(20);
            EXPECT_FALSE(next.Install(&m_profile, InstallFolder(), m_data.get()));
            watch.stop();
            ASSERT_EQ(pressed, cancel) << m_ftp->CommandLog().toStdString();
            if (!cancel)
                ASSERT_TRUE(m_ftp->CommandLog().contains(QStringLiteral("-- dropped")));
            stopped = MessageBoxTexts().value(0);
            EXPECT_TRUE(stopped.contains(cancel ? QStringLiteral("cancelled")
                                                : QStringLiteral("Error logging on to the server")))
                << stopped.toStdString();
        }
        CGarbageCollector::StopCollector();

        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        CSwiftInstallWrapper after(nullptr);
        EXPECT_TRUE(after.Install(&m_profile, InstallFolder(), m_data.get()))
            << after.GetErrorLog().toStdString();
        const QString told = stopped + u'\n' + MessageBoxTexts().value(0);
        for (const QString& part : {named, unnamed}) {
            EXPECT_EQ(told.count(part), 1) << part.toStdString() << '\n' << told.toStdString();
            EXPECT_TRUE(QFile::remove(m_ftp->Root() + u'/' + part));
        }
        EXPECT_TRUE(told.contains(QStringLiteral("could not be removed: please remove it")))
            << told.toStdString();
        BvnTestPrompts().Reset();
    }
}
