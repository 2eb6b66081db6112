// The FTP uploader: its path rules, and its operations against a real FTP
// server on loopback.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

#include "FTPClient.h"
#include "FTPUploadAdapter.h"
#include "FtpTestServer.h"
#include "RecordingReporter.h"
#include "StringArrayEx.h"
#include "testsettings.h"

namespace {
// An adapter whose client's home folder is given by the test.
class CHomeFolderAdapter : public CFTPUploadAdapter
{
public:
    explicit CHomeFolderAdapter(QString home) : CFTPUploadAdapter(nullptr), m_home(std::move(home)) {}
    int GetHomeFolder(QString& folder) override
    {
        // GetFullRemotePath is expected to ask for the home through this virtual call, so the
        // test's value takes the place of a server's answer; 1 means success.
        folder = m_home;
        return 1;
    }

private:
    QString m_home;
};

TEST(FTPUploadAdapterPaths, MakeRemotePathJoinsTheFolderAndTheFileName)
{
    // The local path counts for its file name alone, whether backslashes or slashes split it.
    // Missing, doubled and trailing slashes of the folder end as one: "//www/forms//" and "a.php"
    // give "/www/forms/a.php".
    const struct
    {
        const char* folder;
        const char* local;
        const char* expected;
    } cases[] = {
        {"/www/", "C:\\out\\a.php", "/www/a.php"},
        {"www", "/tmp/out/a.php", "/www/a.php"},
        {"//www/forms//", "a.php", "/www/forms/a.php"},
        {"", "C:\\out\\a.php", "/a.php"},
        {"/", "a.php", "/a.php"},
    };
    CFTPUploadAdapter adapter(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(adapter.MakeRemotePath(c.folder, c.local), c.expected) << c.folder << " + " << c.local;
}

TEST(FTPUploadAdapterPaths, FullRemotePathJoinsTheHomeFolder)
{
    // One slash stands between home and path, whether both, one or neither bring it. A home of "/"
    // or an empty one leaves the path at the root.
    const struct
    {
        const char* home;
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/site", "public_html/x.php", "/home/site/public_html/x.php"},
        {"/home/site/", "/public_html/x.php", "/home/site/public_html/x.php"},
        {"/", "public_html/x.php", "/public_html/x.php"},
        {"", "/public_html/x.php", "/public_html/x.php"},
    };
    for (const auto& c : cases) {
        CHomeFolderAdapter adapter(c.home);
        EXPECT_EQ(adapter.GetFullRemotePath(c.path), c.expected) << c.home << " + " << c.path;
    }
}

class FTPUploadAdapterServerTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_server = std::make_unique<CFtpTestServer>();
        // A failed ASSERT leaves just this function, so SetUp looks at the server again before it
        // uses it.
        ASSERT_TRUE(s_server->Start()) << s_server->Error().toStdString();
    }
    static void TearDownTestSuite() { s_server.reset(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_server && s_server->Port() > 0);
        BvnResetSettings();
        m_client = std::make_unique<CFTPClient>(&m_reporter);
        ASSERT_EQ(m_client->Login(QString::fromLatin1(s_server->Address()), CFtpTestServer::kUser,
                                  CFtpTestServer::kPassword, 1, 21),
                  1);
        // The adapter is given the raw pointer of a client the fixture owns, which is why TearDown
        // drops the adapter before the client.
        m_adapter = std::make_unique<CFTPUploadAdapter>(m_client.get());
    }
    void TearDown() override
    {
        m_adapter.reset();
        m_client->Disconnect();
        m_client.reset();
        // The suite shares one server, so what a test put there, hidden entries too, must go
        // before the next one; the root itself stays, as the running server still serves it.
        QDir root(s_server->Root());
        for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QFileInfo(root.filePath(entry)).isDir() ? QDir(root.filePath(entry)).removeRecursively()
                                                    : QFile::remove(root.filePath(entry));
    }

    // Takes the path without its leading slash: "www/forms/page.php" for the remote
    // "/www/forms/page.php". QDir::filePath would hand an absolute path back unchanged, outside
    // the server's root.
    static QString OnServer(const QString& relative) { return QDir(s_server->Root()).filePath(relative); }
    QString Local(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_local.filePath(name));
        // EXPECT, as ASSERT cannot stand in a function that returns a value. The bytes are flushed
        // when file closes at the return, before the caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static std::unique_ptr<CFtpTestServer> s_server;
    QTemporaryDir m_local;
    CRecordingReporter m_reporter;
    std::unique_ptr<CFTPClient> m_client;
    std::unique_ptr<CFTPUploadAdapter> m_adapter;
};

std::unique_ptr<CFtpTestServer> FTPUploadAdapterServerTest::s_server;

TEST_F(FTPUploadAdapterServerTest, UploadsListsAndDeletesThroughTheClient)
{
    // Makes the missing parents too; CreateFolder below needs "/www" and the upload needs
    // "/www/forms".
    EXPECT_EQ(m_adapter->EnsureFolder("/www/forms/a"), 1);
    EXPECT_EQ(m_adapter->CreateFolder("/www/other"), 1);
    const QString local = Local("page.php", "<?php echo 1;");
    const QString remote = m_adapter->MakeRemotePath("/www/forms", local);
    EXPECT_EQ(m_adapter->Upload(local, remote), 1);
    QFile uploaded(OnServer("www/forms/page.php"));
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(uploaded.readAll(), "<?php echo 1;");

    CStringArrayEx files;
    EXPECT_EQ(m_adapter->GetListOfFiles("/www/forms", files), 1);
    EXPECT_EQ(files, QStringList{"page.php"});
    CFolderList folders;
    EXPECT_EQ(m_adapter->GetListOfFolders("/www", folders), 1);
    ASSERT_EQ(folders.GetSize(), 2);
    // Looks the flag up by name, so the order of the list does not matter: "forms" holds "a" and
    // gives 1, "other" is empty and gives 0.
    for (int i = 0; i < folders.GetSize(); ++i)
        EXPECT_EQ(folders.GetAt(i)->HasSubFolders(), folders.GetAt(i)->GetFolderName() == "forms" ? 1 : 0)
            << folders.GetAt(i)->GetFolderName().toStdString();

    EXPECT_EQ(m_adapter->ChMod(remote, "777"), 1);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(OnServer("www/forms/page.php")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777u);

    EXPECT_EQ(m_adapter->IsFolderExisting("/www/forms/a"), 1);
    EXPECT_EQ(m_adapter->IsFolderExisting("/www/none"), 0);
    EXPECT_EQ(m_adapter->DeleteRemoteFile(remote), 1);
    EXPECT_FALSE(QFileInfo::exists(OnServer("www/forms/page.php")));
    QString home;
    EXPECT_EQ(m_adapter->GetHomeFolder(home), 1);
    EXPECT_EQ(home, m_client->GetHomeFolder());
}

TEST_F(FTPUploadAdapterServerTest, RemoveFolderRemovesOnlyAnEmptyFolder)
{
    ASSERT_TRUE(QDir().mkpath(OnServer("full")));
    ASSERT_TRUE(QDir().mkpath(OnServer("empty")));
    Local("x", "");
    QFile::copy(m_local.filePath("x"), OnServer("full/kept.txt"));

    const auto removals = [] { return s_server->CommandLog().count(QStringLiteral("RMD ")); };
    // The server outlives a single test, so its log may hold earlier removals; what counts is the
    // growth from here.
    const qsizetype before = removals();
    EXPECT_EQ(m_adapter->RemoveFolder("/full", 0), 0);
    EXPECT_TRUE(QFileInfo::exists(OnServer("full/kept.txt")));
    // No RMD was sent: the adapter itself refused the full folder and did not leave that to the
    // server.
    EXPECT_EQ(removals(), before);
    EXPECT_EQ(m_adapter->RemoveFolder("/empty", 0), 1);
    EXPECT_FALSE(QFileInfo::exists(OnServer("empty")));
    EXPECT_EQ(removals(), before + 1);
}
} // namespace
