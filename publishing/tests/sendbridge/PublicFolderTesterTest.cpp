// The web-publish-folder test against real servers on loopback: pyftpdlib
// for FTP, and Python's web server (or the test's recording one) publishing
// the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "FTPClient.h"
#include "FtpTestServer.h"
#include "PublicFolderTester.h"
#include "RecordingReporter.h"
#include "StringTable.h"
#include "Utils.h"
#include "WebTestServer.h"
#include "closedport.h"
#include "testsettings.h"

namespace {
// Compared as the start of the served page, not as the whole of it, because the "trailing" server
// adds text after the sample.
const QString kSampleText = QStringLiteral(
    "<HTML><HEAD>Test file uploaded by brevanto forms</HEAD><BODY><H1>Test file uploaded by brevanto "
    "forms</H1></BODY></HTML>");
// The blank line belongs to the entry: the parts of the tester's sequence end with one, so a test
// can join this with the next part and compare the result.
const QString kAccessed = QStringLiteral("Accessed the URL successfully.\n\n");

// Every entry below folder (relative paths, hidden ones included) with the
// content of each file.
QStringList TreeOf(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // next() has to come before fileInfo(), which describes the entry the iterator has just
        // stepped to.
        const QString path = it.next();
        QFile file(path);
        const QString content = it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly)
                                    ? QStringLiteral("<folder>")
                                    : QString::fromUtf8(file.readAll());
        entries << QDir(folder).relativeFilePath(path) + " = " + content;
    }
    // QDirIterator promises no order; sorted lists let two snapshots of a folder be compared
    // directly.
    entries.sort();
    return entries;
}

// The URL of the "Now trying to access" step.
QString FetchedURL(const CRecordingReporter& reporter)
{
    // The first such line wins. The URL runs from " using URL " to the three characters that close
    // the line, which are cut off; without such a line the result is empty, which the callers'
    // checks of the name or address catch.
    for (const QString& line : reporter.progress)
        if (line.startsWith("Now trying to access the file '"))
            return line.section(" using URL ", 1).chopped(3);
    return {};
}

// The 9711 text as the sequence must hold it.
QString Explained(const QString& name, const QString& folder, const QString& url)
{
    QString text = BvnLoadString(IDS_SAMPLE_TEST_EXPLAINED);
    // Each turn fills the first "%s" still left, so the arguments must stand in the order the text
    // uses them: name, folder, URL.
    for (const QString& argument : {name, folder, url})
        text.replace(text.indexOf("%s"), 2, argument);
    return text + "\n\n";
}

// A tester whose first temporary file has a name the test chose.
class CNamedSampleTester : public CPublicFolderTester
{
public:
    explicit CNamedSampleTester(QString firstPath) : m_firstPath(std::move(firstPath)) {}

protected:
    bool MakeTempHTMLFilePath(QString& path) override
    {
        // The chosen name serves once. When the tester asks again, because it turned the first
        // name down, the base class makes one of its own.
        if (m_firstPath.isEmpty())
            return CPublicFolderTester::MakeTempHTMLFilePath(path);
        path = m_firstPath;
        m_firstPath.clear();
        // Creates the empty file, as the tester expects a file at the path it is given; the
        // temporary QFile closes it at the end of the statement.
        return QFile(path).open(QIODevice::WriteOnly);
    }

private:
    QString m_firstPath;
};

class PublicFolderTesterTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_ftp = std::make_unique<CFtpTestServer>();
        ASSERT_TRUE(s_ftp->Start()) << s_ftp->Error().toStdString();
    }
    static void TearDownTestSuite() { s_ftp.reset(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ftp && s_ftp->Port() > 0);
        ASSERT_TRUE(m_local.isValid());
        BvnResetSettings();
        // Has to follow the reset, which would drop it. The probe of the ".htaccess" protection
        // takes its files from there; without the setting the tester skips that check.
        BvnSetAppSettingValue("SecurityFiles", BVN_SECURITY_FILES_DIR);
        ASSERT_TRUE(QDir(s_ftp->Root()).mkpath("public_html"));
    }
    void TearDown() override
    {
        m_client.reset();
        // Takes away public_html alone, and SetUp makes it anew. A test that puts something
        // elsewhere in the shared root must remove it itself, or the tree comparisons of later
        // tests fail.
        QDir(Published()).removeRecursively();
        BvnResetSettings();
    }

    // One folder seen from two sides: "/public_html" for the FTP account and, where a test starts
    // the web server on it, the root of the site. This is what makes an uploaded sample reachable
    // by URL.
    static QString Published() { return QDir(s_ftp->Root()).filePath("public_html"); }

    // The fixture keeps the client, and a further call destroys the one before. A tester that
    // still uses the earlier pointer must be gone by then, as in the loops below, where it ends
    // with its turn.
    CFTPClient* LoggedIn(const char* user)
    {
        m_client = std::make_unique<CFTPClient>(&m_clientReporter);
        EXPECT_EQ(
            m_client->Login(QString::fromLatin1(s_ftp->Address()), user, CFtpTestServer::kPassword, 1, 21),
            1);
        return m_client.get();
    }

    static std::unique_ptr<CFtpTestServer> s_ftp;
    QTemporaryDir m_local;
    // Apart from m_reporter, so that messages of the client do not mix with the tester's errors
    // and progress, which the tests compare exactly. It stands before m_client and so outlives it.
    CRecordingReporter m_clientReporter;
    std::unique_ptr<CFTPClient> m_client;
    CRecordingReporter m_reporter;
};

std::unique_ptr<CFtpTestServer> PublicFolderTesterTest::s_ftp;

TEST_F(PublicFolderTesterTest, ServedFolderPassesAndTellsWhetherHtaccessIsHonoured)
{
    // An address without a closing slash, with one or with two must lead to the same URL. The
    // warning depends on the server: the "htaccess" one refuses the probe's page, the others hand
    // it out.
    const struct
    {
        const char* mode;
        const char* addressEnd;
        bool warns;
    } cases[] = {
        {"plain", "", true},
        {"plain", "/", true},
        {"stock", "//", true},
        // The sample followed by more text is still the sample.
        {"trailing", "/", true},
        {"htaccess", "/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.addressEnd);
        CWebTestServer web;
        ASSERT_TRUE(web.Start(Published(), c.mode));
        CRecordingReporter reporter;
        auto tester = std::make_unique<CPublicFolderTester>(LoggedIn(CFtpTestServer::kUser));

        EXPECT_TRUE(tester->TestFolder("/public_html", web.Address() + c.addressEnd, &reporter));
        EXPECT_EQ(tester->GetErrorCode(), CPublicFolderTester::eNoError);
        EXPECT_TRUE(reporter.errors.isEmpty()) << reporter.errors.join('\n').toStdString();
        const QString sequence = tester->GetSequence();
        EXPECT_TRUE(sequence.contains(kAccessed)) << sequence.toStdString();

        // One "/" before the sample's name, which the server served as it is.
        const QString url = FetchedURL(reporter);
        const QString name = url.section('/', -1);
        EXPECT_TRUE(name.endsWith(".html")) << url.toStdString();
        EXPECT_EQ(url, web.Address() + "/" + name);
        // The "stock" server is Python's own and keeps no record of its answers, so the requests
        // are checked for the recording modes only.
        if (QLatin1String(c.mode) != QLatin1String("stock")) {
            const auto answers = web.Answers();
            ASSERT_FALSE(answers.empty());
            EXPECT_EQ(answers.front().path, "/" + name);
            EXPECT_EQ(answers.front().status, 200);
            EXPECT_TRUE(answers.front().body.startsWith(kSampleText)) << answers.front().body.toStdString();
            // The probe's page was asked for too.
            ASSERT_EQ(answers.size(), 2u);
            EXPECT_TRUE(answers.back().path.endsWith("/index.html")) << answers.back().path.toStdString();
            // The probe's folder holds an ".htaccess" beside the page. A 200 shows that the server
            // ignored it and brings the warning; a 403 shows that it was honoured.
            EXPECT_EQ(answers.back().status, c.warns ? 200 : 403);
        }

        EXPECT_EQ(!tester->GetWarning().isEmpty(), c.warns) << tester->GetWarning().toStdString();
        if (c.warns) {
            EXPECT_TRUE(tester->GetWarning().contains("\".htaccess\""));
            // The warning comes right after the success text, and the test still passes: ignoring
            // ".htaccess" is no error.
            EXPECT_TRUE(sequence.contains(kAccessed + tester->GetWarning() + "\n\n"));
            EXPECT_EQ(reporter.progress.back(), tester->GetWarning());
        }
        // The tester is still alive here, so the sample and the probe were taken off the server by
        // TestFolder itself, not by the destructor.
        EXPECT_EQ(TreeOf(s_ftp->Root()), QStringList{"public_html = <folder>"});
    }
}

TEST_F(PublicFolderTesterTest, FolderThatIsNotServedFailsWithTheExplanation)
{
    // Two ways to miss the sample: the first uploads it outside the served folder, the second gets
    // an answer with other content. The page's text has to match, so an answer alone does not
    // pass.
    const struct
    {
        const char* folder;
        const char* mode;
    } cases[] = {
        // The site serves public_html, not the root.
        {"/", "plain"},
        // Every address answers with the site's own page.
        {"/public_html", "catchall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.mode);
        CWebTestServer web;
        ASSERT_TRUE(web.Start(Published(), c.mode));
        CRecordingReporter reporter;
        CPublicFolderTester tester(LoggedIn(CFtpTestServer::kUser));

        EXPECT_FALSE(tester.TestFolder(c.folder, web.Address() + "/", &reporter));
        EXPECT_EQ(tester.GetErrorCode(), CPublicFolderTester::eAccessURLFailed);
        const QString url = FetchedURL(reporter);
        const QString failure = QString("Failed accessing the URL %1. (custom 404 error?)").arg(url);
        EXPECT_EQ(reporter.errors, QStringList{failure});
        // The explanation closes the sequence, after the failure. The sample's name is random
        // here, so it is taken from the end of the URL the tester reported.
        EXPECT_TRUE(
            tester.GetSequence().endsWith(failure + "\n\n" + Explained(url.section('/', -1), c.folder, url)))
            << tester.GetSequence().toStdString();
        EXPECT_TRUE(tester.GetWarning().isEmpty());
        // The sample goes from the server after a failed access too, even from the root, where the
        // first case put it.
        EXPECT_EQ(TreeOf(s_ftp->Root()), QStringList{"public_html = <folder>"});
    }
}

// A web address where nothing answers: the failure gives the connection's
// own reason, not a guess at the server's "not found" page.
TEST_F(PublicFolderTesterTest, AnAddressNothingAnswersAtFailsWithTheConnectionsReason)
{
    const int port = BvnClosedLocalPort();
    ASSERT_GT(port, 0);
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(port);
    CPublicFolderTester tester(LoggedIn(CFtpTestServer::kUser));

    EXPECT_FALSE(tester.TestFolder("/public_html", address, &m_reporter));
    EXPECT_EQ(tester.GetErrorCode(), CPublicFolderTester::eAccessURLFailed);
    const QString url = FetchedURL(m_reporter);
    // Stops here if no URL was reported, since the expected texts below are built from it.
    ASSERT_TRUE(url.startsWith(address + "/")) << url.toStdString();
    const QString failure =
        QString("Failed accessing the URL %1: Couldn't connect to server: Connection refused").arg(url);
    EXPECT_EQ(m_reporter.errors, QStringList{failure});
    EXPECT_TRUE(tester.GetSequence().endsWith(failure + "\n\n" +
                                              Explained(url.section('/', -1), "/public_html", url)))
        << tester.GetSequence().toStdString();
    EXPECT_EQ(TreeOf(s_ftp->Root()), QStringList{"public_html = <folder>"});
}

TEST_F(PublicFolderTesterTest, UserWithoutWriteRightFailsTheUpload)
{
    // A working web server, so that its empty list of answers at the end proves that the tester
    // stopped at the upload and fetched nothing.
    CWebTestServer web;
    ASSERT_TRUE(web.Start(Published(), "plain"));
    CPublicFolderTester tester(LoggedIn(CFtpTestServer::kReadOnlyUser));

    EXPECT_FALSE(tester.TestFolder("/public_html", web.Address(), &m_reporter));
    EXPECT_EQ(tester.GetErrorCode(), CPublicFolderTester::eUploadFailed);
    EXPECT_EQ(m_reporter.errors,
              QStringList{"Failed Uploading Sample file. Please check the folder permissions"});
    // No "Now trying to access" line comes after a failed upload, so the name is read from the
    // earlier step, between its first two quotes. value(0) gives an empty text if that line is
    // missing, which the ASSERT catches.
    const QString name =
        m_reporter.progress.filter("Creating a sample HTML file").value(0).section('\'', 1, 1);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(tester.GetSequence().endsWith(
        "Failed Uploading Sample file. Please check the folder permissions\n\n" +
        Explained(name, "/public_html", web.Address() + "/" + name)))
        << tester.GetSequence().toStdString();
    EXPECT_TRUE(web.Answers().empty());
    EXPECT_EQ(TreeOf(s_ftp->Root()), QStringList{"public_html = <folder>"});
}

TEST_F(PublicFolderTesterTest, CopyTesterLeavesTheFolderAndRemovesItsTemporaryFiles)
{
    QDir(m_local.path()).mkpath("site/css");
    QFile page(m_local.filePath("site/index.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html>home</html>");
    // Closed before the snapshot and the server start, so that both see the written bytes.
    page.close();
    const QStringList before = TreeOf(m_local.filePath("site"));
    CWebTestServer web;
    ASSERT_TRUE(web.Start(m_local.filePath("site"), "stock"));

    QString sample;
    {
        // Made without a client, the tester copies into a local folder instead of uploading. The
        // block ends its life before the last checks.
        CPublicFolderTester tester;
        EXPECT_TRUE(tester.TestFolder(m_local.filePath("site"), web.Address() + "/", &m_reporter));
        EXPECT_EQ(tester.GetErrorCode(), CPublicFolderTester::eNoError);
        EXPECT_FALSE(tester.GetWarning().isEmpty());
        QString temp;
        ASSERT_TRUE(CUtils::GetTempFolder(temp));
        // The name is appended directly, so the temporary folder's path must end with a slash. The
        // local sample stays as long as the tester lives; its destructor removes it.
        sample = temp + FetchedURL(m_reporter).section('/', -1);
        EXPECT_TRUE(QFileInfo::exists(sample)) << sample.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(sample));
    EXPECT_EQ(TreeOf(m_local.filePath("site")), before);
}

TEST_F(PublicFolderTesterTest, SampleTakesANameTheFolderDoesNotHold)
{
    const QString site = m_local.filePath("site");
    QDir(m_local.path()).mkpath("site");
    QDir(m_local.path()).mkpath("temp");
    // Differs from the tester's first name, "clash.html", in case alone. That must count as taken,
    // since on a server that ignores case the upload would overwrite the user's page.
    QFile taken(site + "/CLASH.HTML");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("the user's page");
    taken.close();
    CWebTestServer web;
    ASSERT_TRUE(web.Start(site, "plain"));

    const QString first = m_local.filePath("temp/clash.html");
    {
        CNamedSampleTester tester(first);
        EXPECT_TRUE(tester.TestFolder(site, web.Address(), &m_reporter))
            << tester.GetSequence().toStdString();
        const QString name = FetchedURL(m_reporter).section('/', -1);
        EXPECT_NE(name.toLower(), "clash.html");
        // The file of the refused name is still the tester's to remove: it is there now and gone
        // once the block has ended.
        EXPECT_TRUE(QFileInfo::exists(first));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(TreeOf(site), QStringList{"CLASH.HTML = the user's page"});
}

TEST_F(PublicFolderTesterTest, ProbeThatCannotBeMadeOnlyAddsALine)
{
    const QString site = m_local.filePath("site");
    const struct
    {
        const char* what;
        bool withSetting;
        bool probeNameTaken;
    } cases[] = {
        {"no security files", false, false},
        {"the probe's name is taken", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(site).removeRecursively();
        QDir().mkpath(site);
        if (!c.withSetting)
            BvnRemoveAppSettingValue("SecurityFiles");
        if (c.probeNameTaken) {
            // The probe's folder is named after the sample without its last suffix:
            // "fixed.tmp.html" gives "fixed.tmp_datacheck". Here a plain file holds that name.
            QFile entry(site + "/fixed.tmp_datacheck");
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
            entry.write("kept");
        }
        const QStringList before = TreeOf(site);
        CWebTestServer web;
        ASSERT_TRUE(web.Start(site, "plain"));
        CRecordingReporter reporter;
        CNamedSampleTester tester(m_local.filePath("fixed.tmp.html"));

        EXPECT_TRUE(tester.TestFolder(site, web.Address(), &reporter));
        // A check that was not made is neither a warning nor an error; the folder passes, and the
        // sequence gets one more line with the reason.
        EXPECT_TRUE(tester.GetWarning().isEmpty());
        EXPECT_TRUE(reporter.errors.isEmpty());
        const QString afterAccess = tester.GetSequence().section(kAccessed, 1);
        EXPECT_TRUE(afterAccess.startsWith("The check of the data folder protection was not made: "))
            << tester.GetSequence().toStdString();
        EXPECT_TRUE(afterAccess.endsWith("\n\n"));
        // The one request is for the sample; no page of a probe was asked for.
        EXPECT_EQ(web.Answers().size(), 1u);
        EXPECT_EQ(TreeOf(site), before);
    }
}
} // namespace

// On an account that may not delete, what the test put on the server stays;
// the tester names each of those (the sample, the probe's files and folder),
// whether the test passed or not, and only those. Where the account may
// delete, nothing stays and nothing is named.
TEST_F(PublicFolderTesterTest, WhatTheTestCannotRemoveIsNamed)
{
    // The sample is uploaded in all three cases. The probe follows only once the sample was
    // fetched, so the case that fails, with folder "/", leaves the sample alone.
    const struct
    {
        const char* user;
        const char* folder;
        bool passes;
        bool keeps; // the account may not delete
    } cases[] = {
        {CFtpTestServer::kNoDeleteUser, "/public_html", true, true},
        {CFtpTestServer::kNoDeleteUser, "/", false, true},
        {CFtpTestServer::kUser, "/public_html", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.folder);
        CWebTestServer web;
        ASSERT_TRUE(web.Start(Published(), "plain"));
        CRecordingReporter reporter;
        CPublicFolderTester tester(LoggedIn(c.user));

        EXPECT_EQ(tester.TestFolder(c.folder, web.Address(), &reporter), c.passes)
            << tester.GetSequence().toStdString();
        const QString name = FetchedURL(reporter).section('/', -1);
        ASSERT_TRUE(name.endsWith(".html")) << name.toStdString();
        const QString folder = c.passes ? QStringLiteral("/public_html/") : QStringLiteral("/");
        QStringList left;
        if (c.keeps)
            left << folder + name;
        if (c.keeps && c.passes) {
            const QString probe = folder + QFileInfo(name).completeBaseName() + "_datacheck";
            // The comparison is exact in order too: the sample first, then the probe's files, then
            // their folder. For a sample "ab.html" the folder is "/public_html/ab_datacheck".
            left << probe + "/index.html" << probe + "/.htaccess" << probe;
        }
        EXPECT_EQ(tester.GetLeftOnServer(), left);
        // The account could not delete these, so the test does it on the disk. The paths start
        // with "/" and can be put right behind the root.
        for (const QString& path : left) {
            const QFileInfo info(s_ftp->Root() + path);
            EXPECT_TRUE(info.exists()) << path.toStdString();
            if (info.isDir())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        // With the named entries gone just the published folder is left, so a file that stayed
        // beside them without being named would show here.
        EXPECT_EQ(TreeOf(s_ftp->Root()), QStringList{"public_html = <folder>"});
    }
}
