#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "ArchiveWriteError.h"
#include "ProcessSetup.h"
#include "SafeFileWriter.h"
#include "Utils.h"
#include "WinFile.h"
#include "accounts.h"
#include "diskfaults.h"
#include "readgate.h"

namespace {
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadBytes(const QString& name) const
    {
        QFile file(PathOf(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir m_dir;
};

const QString kMixed = QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                         "e \xE2\x82\xAC\r\nline 2 \xF0\x9F\x98\x80\t'\"\\");
} // namespace

TEST_F(FileUtilsTest, TextRoundTripsInBothEncodings)
{
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "utf-8" : "utf-16");
        const QString name = utf8 ? "u8.txt" : "u16.txt";
        QString error;
        ASSERT_TRUE(CUtils::WriteTextFile(PathOf(name), kMixed, &error, utf8)) << error.toStdString();
        EXPECT_EQ(CUtils::IsUnicodeFile(PathOf(name)), !utf8);
        QString text;
        ASSERT_TRUE(CUtils::ReadFileToString(PathOf(name), text));
        EXPECT_EQ(text, kMixed);
    }

    // The exact bytes: UTF-8 without a mark; UTF-16 little endian after FF FE.
    EXPECT_EQ(ReadBytes("u8.txt"), kMixed.toUtf8());
    const QByteArray u16 = ReadBytes("u16.txt");
    ASSERT_EQ(u16.size(), 2 + 2 * kMixed.size());
    EXPECT_EQ(u16.left(4), QByteArray("\xFF\xFEG\x00", 4));
    EXPECT_EQ(u16.mid(2 + 2 * 7, 2), QByteArray("\x0D\x00", 2)); // the CR, one unit per character
}

TEST_F(FileUtilsTest, WriteUtf8TextFileReplacesLongerContent)
{
    WriteBytes("f.txt", QByteArray(100, 'x'));
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(PathOf("f.txt"), "short"));
    EXPECT_EQ(ReadBytes("f.txt"), QByteArray("short"));
}

TEST_F(FileUtilsTest, EmptyTextsAndEmptyFiles)
{
    // An empty UTF-16 text is just the mark, and reads back as an empty text.
    ASSERT_TRUE(CUtils::WriteTextFile(PathOf("mark.txt"), QString(), nullptr, false));
    EXPECT_EQ(ReadBytes("mark.txt"), QByteArray("\xFF\xFE"));
    QString text = "previous";
    ASSERT_TRUE(CUtils::ReadFileToString(PathOf("mark.txt"), text));
    EXPECT_TRUE(text.isEmpty());

    // An empty file is read as nothing at all: the caller's text stays.
    WriteBytes("empty.txt", QByteArray());
    text = "previous";
    ASSERT_TRUE(CUtils::ReadFileToString(PathOf("empty.txt"), text));
    EXPECT_EQ(text, QString("previous"));
}

// A read that fails after the open is a failure with the system's reason,
// and leaves the caller's text as it was.
TEST_F(FileUtilsTest, AReadThatFailsAfterTheOpenIsAFailure)
{
    const QString unreadable = UnreadableFilePath();
    if (unreadable.isEmpty())
        GTEST_SKIP() << "no file here fails its read";
    QString text = "previous";
    QString error;
    EXPECT_FALSE(CUtils::ReadFileToString(unreadable, text, &error));
    EXPECT_EQ(text, QString("previous"));
    EXPECT_EQ(error, QString("Input/output error"));
    EXPECT_FALSE(CUtils::FileContentEquals(unreadable, QString()));
}

TEST_F(FileUtilsTest, ReadingStopsAtTheFirstZero)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"bom8",
         QByteArray("\xEF\xBB\xBF"
                    "abc"),
         QString(QChar(0xFEFF)) + "abc"},
        {"zero8", QByteArray("ab\0cd", 5), "ab"},
        {"zero16",
         QByteArray("\xFF\xFE"
                    "a\0b\0\0\0c\0",
                    10),
         "ab"},
        {"odd16",
         QByteArray("\xFF\xFE"
                    "a\0b",
                    5),
         "ab"},
        {"bad8",
         QByteArray("a\xFF"
                    "b"),
         QString("a") + QChar(0xFFFD) + "b"},
        {"one", QByteArray("\xFF"), QString(QChar(0xFFFD))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(c.name, c.bytes);
        QString text = "previous";
        ASSERT_TRUE(CUtils::ReadFileToString(PathOf(c.name), text));
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(FileUtilsTest, IsUnicodeFileNeedsTheMark)
{
    WriteBytes("one", QByteArray("\xFF"));
    WriteBytes("mark", QByteArray("\xFF\xFE"));
    WriteBytes("swapped", QByteArray("\xFE\xFF"
                                     "a"));
    EXPECT_FALSE(CUtils::IsUnicodeFile(PathOf("one")));
    EXPECT_TRUE(CUtils::IsUnicodeFile(PathOf("mark")));
    EXPECT_FALSE(CUtils::IsUnicodeFile(PathOf("swapped")));
    EXPECT_FALSE(CUtils::IsUnicodeFile(PathOf("missing")));
    EXPECT_FALSE(CUtils::IsUnicodeFile(m_dir.path()));
}

TEST_F(FileUtilsTest, OpenFailuresReportTheReason)
{
    QString text = "previous";
    QString error;
    EXPECT_FALSE(CUtils::ReadFileToString(PathOf("missing.txt"), text, &error));
    EXPECT_EQ(text, QString("previous"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CUtils::ReadFileToString(PathOf("missing.txt"), text)); // no error text wanted

    for (const bool utf8 : {true, false}) {
        error.clear();
        EXPECT_FALSE(CUtils::WriteTextFile(PathOf("no/such/folder.txt"), "x", &error, utf8));
        EXPECT_FALSE(error.isEmpty());
    }
    error.clear();
    EXPECT_FALSE(CUtils::WriteFileData(PathOf("no/such/folder.bin"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(PathOf("no")));
}

TEST_F(FileUtilsTest, WriteFileDataWritesBytesAsTheyAre)
{
    const QByteArray bytes("\x00\xFF\xFE\r\n\x01", 6);
    WriteBytes("data.bin", QByteArray(50, 'z'));
    ASSERT_TRUE(CUtils::WriteFileData(PathOf("data.bin"), bytes));
    EXPECT_EQ(ReadBytes("data.bin"), bytes);
    EXPECT_EQ(CUtils::GetFileLength(PathOf("data.bin")), 6);
}

// A write the disk does not take whole leaves the old file byte for byte,
// tells the system's reason and leaves nothing beside it. The small writes
// matter: they stay in the write buffer until the final flush.
TEST_F(FileUtilsTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = "the old file, whole\n";
    const QByteArray text = QByteArray(2000, 'n');
    const std::vector<std::pair<const char*, std::function<bool(const QString&, QString*)>>> writers = {
        {"data",
         [&](const QString& path, QString* error) { return CUtils::WriteFileData(path, text, error); }},
        {"utf-8 text",
         [&](const QString& path, QString* error) {
             return CUtils::WriteTextFile(path, QString::fromLatin1(text), error, true);
         }},
        {"utf-16 text",
         [&](const QString& path, QString* error) {
             return CUtils::WriteTextFile(path, QString::fromLatin1(text), error, false);
         }},
    };
    for (const auto& [what, write] : writers) {
        SCOPED_TRACE(what);
        WriteBytes("kept.txt", old);
        QString error;
        {
            CFileSizeLimit limit(1024);
            EXPECT_FALSE(write(PathOf("kept.txt"), &error));
        }
        EXPECT_EQ(ReadBytes("kept.txt"), old);
        EXPECT_EQ(error, QString("File too large"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});

        // A device that takes nothing is written in place, never replaced.
        const QString full = FullDevicePath();
        if (full.isEmpty())
            continue;
        error.clear();
        EXPECT_FALSE(write(full, &error));
        EXPECT_EQ(error, QString("No space left on device"));
        EXPECT_FALSE(QFileInfo(full).isFile());
    }
}

// Under a file-size limit (ulimit -f, a container's) a write fails and is
// told, and the program goes on: its start-up ignores SIGXFSZ, which would
// otherwise end it with the work unsaved. A process of its own starts as a
// new program does, with the signal's default action.
TEST_F(FileUtilsTest, AWritePastTheFileSizeLimitFailsAndTheProgramGoesOn)
{
    WriteBytes("kept.txt", "old");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        BvnPrepareProcess();
        const rlimit small{1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        QString error;
        const bool written = CUtils::WriteFileData(PathOf("kept.txt"), QByteArray(4096, 'n'), &error);
        ::_exit(!written && error == QLatin1String("File too large") ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes("kept.txt"), QByteArray("old"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.txt"});
}

namespace {
unsigned FileModeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0xFFFFu;
}
} // namespace

TEST_F(FileUtilsTest, SafeWritesKeepOrSetTheFileMode)
{
    WriteBytes("shared.txt", "old");
    ASSERT_TRUE(QFile::setPermissions(PathOf("shared.txt"), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(CUtils::WriteFileData(PathOf("shared.txt"), "new"));
    EXPECT_EQ(ReadBytes("shared.txt"), QByteArray("new"));
    EXPECT_EQ(FileModeOf(PathOf("shared.txt")), 0644u);

    CSafeFileWriter secret(PathOf("secret.txt"));
    ASSERT_TRUE(secret.Open(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(secret.Write(QByteArray("key")));
    ASSERT_TRUE(secret.Commit());
    EXPECT_EQ(FileModeOf(PathOf("secret.txt")), 0600u);

    // Not committed: nothing changes.
    {
        CSafeFileWriter dropped(PathOf("secret.txt"));
        ASSERT_TRUE(dropped.Open());
        ASSERT_TRUE(dropped.Write(QByteArray("half")));
    }
    EXPECT_EQ(ReadBytes("secret.txt"), QByteArray("key"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"secret.txt", "shared.txt"}));
}

// Two writes of one file at once (two designers storing their settings):
// the second never takes the first one's new file for a leftover, and each
// puts its whole text in place.
TEST_F(FileUtilsTest, AWriteLeavesTheNewFileOfALiveWriteOfTheSameFile)
{
    WriteBytes("shared.json", "old");
    CSafeFileWriter first(PathOf("shared.json"));
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(first.Write(QByteArray("first")));
    ASSERT_TRUE(CUtils::WriteFileData(PathOf("shared.json"), "second"));
    EXPECT_EQ(ReadBytes("shared.json"), QByteArray("second"));
    ASSERT_TRUE(first.Commit()) << first.ErrorString().toStdString();
    EXPECT_EQ(ReadBytes("shared.json"), QByteArray("first"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.json"});
}

// The new file beside the target has a name of its own length, hidden and
// under the web servers' rule for ".ht*" files: names of up to the system's
// 255 bytes can be written.
TEST_F(FileUtilsTest, TargetsOfEveryNameLengthAreWrittenThroughAHiddenNewFile)
{
    const QString cjk = QString(80, QChar(0x6587)) + ".zqt"; // 244 bytes
    const QString longest = QString(251, u'a') + ".php";     // 255 bytes
    for (const QString& name : {QString("a"), cjk, longest}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        WriteBytes(name, "old");
        CSafeFileWriter file(PathOf(name));
        ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
        ASSERT_TRUE(file.Write(QByteArray("new")));
        const QStringList beside = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(beside.size(), 2) << beside.join(u' ').toStdString();
        const QString temporary = beside.first() == name ? beside.last() : beside.first();
        EXPECT_TRUE(temporary.startsWith(".htbvn-save-")) << temporary.toStdString();
        EXPECT_TRUE(CSafeFileWriter::IsTemporaryNameOf(name, temporary));
        EXPECT_FALSE(CSafeFileWriter::IsTemporaryNameOf(name + "x", temporary));
        ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
        EXPECT_EQ(ReadBytes(name), QByteArray("new"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        ASSERT_TRUE(QFile::remove(PathOf(name)));
    }
}

// A named pipe in the file's place is refused at once, even with a reader
// there, and stays as it was; a device is still written directly.
TEST_F(FileUtilsTest, ANamedPipeInTheFilesPlaceIsRefusedNeverWaitedOn)
{
    const QString pipe = PathOf("project.zqt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A reader, so that a write would go through rather than hang.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QString error;
    EXPECT_FALSE(CUtils::WriteFileData(pipe, "project", &error));
    EXPECT_EQ(error, "A named pipe has the file's name; it is not written to.");
    char byte = 0;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    struct stat info = {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"project.zqt"});
    EXPECT_TRUE(CUtils::WriteFileData("/dev/null", "discarded"));
}

namespace {
struct SOwner
{
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    ino_t inode = 0;
};

SOwner OwnerOf(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {uid_t(-1), gid_t(-1), 0, 0};
    return {info.st_uid, info.st_gid, mode_t(info.st_mode & 07777), info.st_ino};
}

} // namespace

// Writes in a shared sticky folder and of other accounts' files, as root
// and as a second account: another account's link is replaced, never
// written through; every file keeps its owner and group; another account's
// writable file is written in place where its owner cannot be kept
// otherwise.
TEST_F(FileUtilsTest, AWriteKeepsTheOwnerAndNeverFollowsAnotherAccountsLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account (nobody) in a sticky folder.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const gid_t team = 31337; // a group the second account is a member of, not its own
    // Under /tmp, which every account can reach whatever TMPDIR is.
    QTemporaryDir base("/tmp/bvn-owners-XXXXXX");
    ASSERT_TRUE(base.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString rootOnly = base.filePath("root-only");
    const QString shared = base.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const auto at = [&](const char* name) { return shared + '/' + name; };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    };

    // Another account put a link to a root-only file in a project's place:
    // root's save replaces the link and the root-only file stays.
    ASSERT_TRUE(CUtils::WriteFileData(rootOnly, "root's secret"));
    ASSERT_EQ(::chmod(QFile::encodeName(rootOnly).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(rootOnly, at("project.zqt")));
    ASSERT_EQ(::lchown(QFile::encodeName(at("project.zqt")).constData(), uid, gid), 0);
    ASSERT_TRUE(CUtils::WriteFileData(at("project.zqt"), "project"));
    EXPECT_EQ(read(rootOnly), QByteArray("root's secret"));
    EXPECT_FALSE(QFileInfo(at("project.zqt")).isSymLink());
    EXPECT_EQ(read(at("project.zqt")), QByteArray("project"));
    // Root's own link is followed as before.
    ASSERT_TRUE(QFile::link(rootOnly, at("own.zqt")));
    ASSERT_TRUE(CUtils::WriteFileData(at("own.zqt"), "root's new secret"));
    EXPECT_TRUE(QFileInfo(at("own.zqt")).isSymLink());
    EXPECT_EQ(read(rootOnly), QByteArray("root's new secret"));

    // Root saves the user's project: it stays the user's.
    const QString users = at("users.zqt");
    ASSERT_TRUE(CUtils::WriteFileData(users, "user's"));
    ASSERT_EQ(::chown(QFile::encodeName(users).constData(), uid, gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(users).constData(), 0640), 0);
    ASSERT_TRUE(CUtils::WriteFileData(users, "saved by root"));
    EXPECT_EQ(OwnerOf(users).uid, uid);
    EXPECT_EQ(OwnerOf(users).gid, gid);
    EXPECT_EQ(OwnerOf(users).mode, 0640u);
    EXPECT_TRUE(BvnRunsAs(uid, gid, {}, [&] { return CUtils::WriteFileData(users, "the user's own save"); }));
    EXPECT_EQ(read(users), QByteArray("the user's own save"));

    // Root's writable file in the sticky folder, saved by the second
    // account: written in place, still root's, nothing left beside it.
    const QString roots = at("roots.zqt");
    ASSERT_TRUE(CUtils::WriteFileData(roots, "root's"));
    ASSERT_EQ(::chmod(QFile::encodeName(roots).constData(), 0666), 0);
    const ino_t inode = OwnerOf(roots).inode;
    EXPECT_TRUE(
        BvnRunsAs(uid, gid, {}, [&] { return CUtils::WriteFileData(roots, QByteArray(100000, 'n')); }));
    EXPECT_EQ(read(roots), QByteArray(100000, 'n'));
    EXPECT_EQ(OwnerOf(roots).uid, 0u);
    EXPECT_EQ(OwnerOf(roots).inode, inode);
    EXPECT_EQ(OwnerOf(roots).mode, 0666u);
    // Shorter again: the old file's end goes.
    EXPECT_TRUE(BvnRunsAs(uid, gid, {}, [&] { return CUtils::WriteFileData(roots, "short"); }));
    EXPECT_EQ(read(roots), QByteArray("short"));

    // A file shared with a group keeps the group, not the saver's own.
    const QString teamFile = at("team.zqt");
    ASSERT_TRUE(CUtils::WriteFileData(teamFile, "team's"));
    ASSERT_EQ(::chown(QFile::encodeName(teamFile).constData(), uid, team), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(teamFile).constData(), 0664), 0);
    EXPECT_TRUE(BvnRunsAs(uid, gid, {team}, [&] { return CUtils::WriteFileData(teamFile, "team's new"); }));
    EXPECT_EQ(read(teamFile), QByteArray("team's new"));
    EXPECT_EQ(OwnerOf(teamFile).uid, uid);
    EXPECT_EQ(OwnerOf(teamFile).gid, team);
    EXPECT_EQ(OwnerOf(teamFile).mode, 0664u);

    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({"own.zqt", "project.zqt", "roots.zqt", "team.zqt", "users.zqt"}));
}

namespace {
// Whether the account uid (primary group gid) may open path for reading.
bool ReadableAs(uid_t uid, gid_t gid, const QString& path)
{
    return BvnRunsAs(uid, gid, {}, [&] {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        return fd >= 0 && ::close(fd) == 0;
    });
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray AttributeOf(const QString& path, const char* name)
{
    char value[4096];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray("<none>") : QByteArray(value, size);
}

// The accounts of the tests of writes in place: the file's owner, a group
// it shares with the saver (nobody), who is not its owner's member.
constexpr uid_t kOwner = 31338;
constexpr gid_t kTeam = 31337;

// A folder under /tmp that every account can reach, whatever TMPDIR is.
struct SSharedFolder
{
    // keepsNoUserAttributes: the folder is a ramfs mounted for the test (as
    // root), a file system that keeps owners and modes but no user
    // attributes, as some network file systems; unmounted however the test
    // ends.
    explicit SSharedFolder(mode_t mode, bool keepsNoUserAttributes = false)
    {
        if (base.isValid()) {
            ::chmod(QFile::encodeName(base.path()).constData(), 0755);
            QDir().mkdir(path);
            if (keepsNoUserAttributes)
                mounted = QProcess::execute("mount", {"-t", "ramfs", "ramfs", path}) == 0;
            ::chmod(QFile::encodeName(path).constData(), mode);
        }
    }
    ~SSharedFolder()
    {
        if (mounted)
            QProcess::execute("umount", {"-l", path});
    }
    SSharedFolder(const SSharedFolder&) = delete;
    SSharedFolder& operator=(const SSharedFolder&) = delete;
    QString At(const char* name) const { return path + '/' + name; }
    QStringList Entries() const
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir base{"/tmp/bvn-shared-XXXXXX"};
    QString path = base.filePath("shared");
    bool mounted = false;
};

// A file of kOwner and the group kTeam, mode 0660, holding bytes.
void MakeTeamFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(CUtils::WriteFileData(path, bytes));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
}
} // namespace

// A save keeps the file's access list and extended attributes, and widens
// no permission: the group's flags shown in the mode are the list's mask.
// The second account the list lets write the file still may.
TEST_F(FileUtilsTest, ASaveKeepsTheAccessListAndAttributesAndWidensNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account (nobody).";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    const QString project = folder.At("project.zqt");
    ASSERT_TRUE(CUtils::WriteFileData(project, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(project).constData(), 0640), 0);
    ASSERT_EQ(QProcess::execute("setfacl", {"-m", QStringLiteral("u:%1:rw").arg(nobody->pw_uid), project}),
              0);
    ASSERT_EQ(QProcess::execute("setfattr", {"-n", "user.origin", "-v", "designer", project}), 0);
    const QByteArray acl = AttributeOf(project, "system.posix_acl_access");
    ASSERT_NE(acl, QByteArray("<none>"));

    ASSERT_TRUE(CUtils::WriteFileData(project, "saved by its owner"));
    EXPECT_EQ(ReadAll(project), QByteArray("saved by its owner"));
    EXPECT_EQ(AttributeOf(project, "system.posix_acl_access"), acl);
    EXPECT_EQ(AttributeOf(project, "user.origin"), QByteArray("designer"));
    EXPECT_EQ(FileModeOf(project), 0660u); // the mask, as before

    // The list lets the second account write: its save goes through, in
    // place, and the file keeps all it carries.
    EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {},
                          [&] { return CUtils::WriteFileData(project, "saved by the second account"); }));
    EXPECT_EQ(ReadAll(project), QByteArray("saved by the second account"));
    EXPECT_EQ(AttributeOf(project, "system.posix_acl_access"), acl);
    EXPECT_EQ(AttributeOf(project, "user.origin"), QByteArray("designer"));
    EXPECT_EQ(OwnerOf(project).uid, 0u);

    // A mode asked for is the file's whole access: the list's entries go.
    CSafeFileWriter secret(project);
    ASSERT_TRUE(secret.Open(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(secret.Write(QByteArray("key")));
    ASSERT_TRUE(secret.Commit());
    EXPECT_EQ(AttributeOf(project, "system.posix_acl_access"), QByteArray("<none>"));
    EXPECT_EQ(FileModeOf(project), 0600u);
    EXPECT_EQ(folder.Entries(), QStringList{"project.zqt"});
}

// A link is followed as the kernel follows links in shared folders: root's
// save through a user's own link in the user's own folder writes what it
// leads to, which stays the user's. Another account's link in a sticky
// folder is replaced by a file with the owner, group and mode of what it
// led to, which stays as it was.
TEST_F(FileUtilsTest, ALinkIsFollowedByTheKernelsRuleAndAReplacedOneGivesItsTargetsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account (nobody).";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const SSharedFolder own(0755);
    ASSERT_EQ(::chown(QFile::encodeName(own.path).constData(), uid, gid), 0);
    const QString target = own.At("projects.zqt");
    ASSERT_TRUE(CUtils::WriteFileData(target, "user's"));
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), uid, gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = own.At("current.zqt");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), uid, gid), 0);

    ASSERT_TRUE(CUtils::WriteFileData(link, "saved by root"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), QByteArray("saved by root"));
    EXPECT_EQ(OwnerOf(target).uid, uid);
    EXPECT_EQ(OwnerOf(target).gid, gid);
    EXPECT_EQ(OwnerOf(target).mode, 0640u);
    EXPECT_TRUE(BvnRunsAs(uid, gid, {}, [&] { return CUtils::WriteFileData(link, "the user's own save"); }));
    EXPECT_EQ(ReadAll(target), QByteArray("the user's own save"));

    // In a sticky folder every account may write: replaced, never written
    // through.
    const SSharedFolder shared(01777);
    const QString planted = shared.At("project.zqt");
    ASSERT_TRUE(QFile::link(target, planted));
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), uid, gid), 0);
    ASSERT_TRUE(CUtils::WriteFileData(planted, "root's project"));
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(ReadAll(planted), QByteArray("root's project"));
    EXPECT_EQ(ReadAll(target), QByteArray("the user's own save"));
    EXPECT_EQ(OwnerOf(planted).uid, uid);
    EXPECT_EQ(OwnerOf(planted).gid, gid);
    EXPECT_EQ(OwnerOf(planted).mode, 0640u);
}

// A group member saves a file the group may write in a folder that takes
// no new file: no copy of its old text could stand where its owner finds
// it, so the save is not begun and says so. Nothing goes anywhere else,
// least of all into a folder another account made in the temporary
// folder under the name this user's copies once had.
TEST_F(FileUtilsTest, AGroupMemberIsToldWhereTheFolderTakesNoNewFileAndNothingLeavesIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second and a third account.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(0755);
    const QString project = folder.At("team.zqt");
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, "the team's"));
    const ino_t inode = OwnerOf(project).inode;
    // A third account made the saver's old fallback folder in the
    // temporary folder first, as a link to a folder of its own that every
    // account may write. (The saver's temporary folder is one of the
    // test's, which other tests running at the same time never touch.)
    const SSharedFolder temporary(01777);
    const SSharedFolder trap(0777);
    ASSERT_EQ(::chown(QFile::encodeName(trap.path).constData(), kOwner + 1, kOwner + 1), 0);
    const QString planted = temporary.path + QStringLiteral("/BrevantoForms-kept-%1").arg(nobody->pw_uid);
    ASSERT_TRUE(QFile::link(trap.path, planted));
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), kOwner + 1, kOwner + 1), 0);

    EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
        qputenv("TMPDIR", QFile::encodeName(temporary.path));
        QString error;
        return !CUtils::WriteFileData(project, QByteArray(200000, 'n'), &error) &&
               error == project +
                            " is in a folder that takes no new file, so it cannot be saved safely there: "
                            "a save cut short would leave it neither old nor new. Nothing was changed; "
                            "please save it in another folder.";
    })) << "the save was refused and told";
    // A project's save reads that text alone, not framed as a failure.
    EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
        CWinFile file;
        try {
            BvnWriteGivingReason(&file, [&] {
                if (!file.CreateFileAtomic(project))
                    throw new CArchiverExcepion(eArchiverCreateFile);
            });
        } catch (CArchiverExcepion* error) {
            const std::unique_ptr<CArchiverExcepion> owned(error);
            const QString text = BvnArchiveErrorText(*error);
            return BvnIsArchiveWriteRefusal(*error) && text.startsWith(project + " is in a folder") &&
                   !text.contains("Failed");
        }
        return false;
    })) << "the refusal was read as it stands";
    EXPECT_EQ(ReadAll(project), QByteArray("the team's"));
    EXPECT_EQ(OwnerOf(project).inode, inode);
    EXPECT_EQ(folder.Entries(), QStringList{"team.zqt"});
    EXPECT_TRUE(trap.Entries().isEmpty()) << trap.Entries().join(' ').toStdString();
    EXPECT_TRUE(CSafeFileWriter::KeptCopiesOf(project).isEmpty());
}

// Another account's file written in place by a process killed at random
// moments: the file holds the old or the new text whole, or else the old
// text stands whole beside it under a name its owner can read, and the
// next save of the file and KeptCopyNotice tell where.
TEST_F(FileUtilsTest, AKillDuringAWriteInPlaceLeavesOneWholeVersionItsOwnerCanRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account (nobody).";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    const QString project = folder.At("project.zqt");
    QByteArray old(3 * 1024 * 1024, 'o');
    QByteArray text(3 * 1024 * 1024 + 500000, 'n');
    int cut = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        for (const QString& name : folder.Entries())
            QFile::remove(folder.At(name.toUtf8().constData()));
        ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, old));
        // The kill comes after a random number of the writes into the old
        // file itself (each a change that inotify reports), or never.
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(project).constData(), IN_MODIFY), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<gid_t> groups = {kTeam, nobody->pw_gid};
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(2);
            ::_exit(CUtils::WriteFileData(project, text) ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        const int changes = 1 + int(QRandomGenerator::global()->bounded(60));
        int seen = 0;
        bool ended = false;
        while (!ended && seen < changes) {
            pollfd events = {watch, POLLIN, 0};
            ::poll(&events, 1, 100);
            char buffer[4096];
            for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    seen += (event->mask & IN_MODIFY) != 0 ? 1 : 0;
                    at += ssize_t(sizeof(inotify_event) + event->len);
                }
            }
            ended = ::waitpid(child, nullptr, WNOHANG) == child;
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::close(watch);

        const QByteArray now = ReadAll(project);
        const QStringList kept = CSafeFileWriter::KeptCopiesOf(project);
        EXPECT_LE(kept.size(), 1);
        for (const QString& copy : kept) {
            EXPECT_EQ(ReadAll(copy), old) << "the kept copy is whole";
            EXPECT_TRUE(ReadableAs(kOwner, kOwner, copy)) << "the file's owner can read the kept copy";
            EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(project).contains(copy));
            // The next save tells of it too, and once it ends whole the
            // copy goes.
            EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
                CSafeFileWriter writer(project);
                return writer.Open() && writer.Notice().contains(copy) && writer.Write(text) &&
                       writer.Commit();
            }));
            EXPECT_EQ(ReadAll(project), text);
            EXPECT_FALSE(QFileInfo::exists(copy));
            EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(project).isEmpty());
        }
        if (now != old && now != text) {
            ++cut;
            EXPECT_EQ(kept.size(), 1) << "a file neither old nor new, and no whole copy of the old text";
        }
        EXPECT_EQ(OwnerOf(project).uid, kOwner);
    }
    std::printf("[ info ] %d of 30 writes in place were cut while the file was written\n", cut);
}

namespace {
// Starts a save of path as nobody in the group kTeam, holds it in place
// once its new text has gone into the file in part (at its third read of
// its new file), and kills it there.
void CutASave(CReadGate& gate, const QString& path, const QByteArray& text)
{
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const pid_t child = BvnStartAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
        ::raise(SIGSTOP); // until the gate knows it
        return CUtils::WriteFileData(path, text);
    });
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    gate.HoldRead(child, QStringLiteral(".htbvn-save-"), 2);
    ::kill(child, SIGCONT);
    const bool held = gate.WaitHeld();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    gate.Release();
    ASSERT_TRUE(held) << "the save was held in place";
}

// A file as MakeTeamFile makes it, in a folder whose file system keeps user
// attributes or not (then it has no access lists either: the file is
// readable by every account, so that a copy of its old text is one its
// owner, no known member of the team, may read).
void MakeTeamFileOn(bool attributes, const QString& path, const QByteArray& bytes)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(path, bytes));
    if (!attributes)
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), "user.probe", "1", 1, 0) == 0, attributes);
    ::removexattr(QFile::encodeName(path).constData(), "user.probe");
}

QString KeptTime(const QString& copy)
{
    return QFileInfo(copy).lastModified().toString("yyyy-MM-dd hh:mm:ss");
}
} // namespace

// Cut saves of another account's PHP file, killed at a known point of the
// write in place: the first leaves a copy of the text the file had before,
// found by its name alone, ending in the file's extension and readable by
// its owner, told with its time and with what a save does to it; a second
// keeps that whole copy, never the cut text the first left. The next
// save that ends whole removes them, whoever makes it: in place, or the
// owner's own save (which ends the notice even where the copy is not the
// owner's to remove).
TEST_F(FileUtilsTest, CutSavesLeaveCopiesToldNewestFirstThatTheNextWholeSaveRemoves)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account and holds it in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    CReadGate gate(folder.path);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QString form = folder.At("form.php");
    const QByteArray v1(1024 * 1024, '1');
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(form, v1));

    ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(1024 * 1024, '2')));
    const QByteArray cut = ReadAll(form);
    ASSERT_NE(cut, v1);
    const QString newest = CSafeFileWriter::KeptCopyPathOf(form);
    EXPECT_TRUE(newest.endsWith(".php")) << newest.toStdString();
    ASSERT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{newest});
    EXPECT_EQ(ReadAll(newest), v1);
    EXPECT_TRUE(ReadableAs(kOwner, kOwner, newest));
    const QString notice =
        QStringLiteral("A save of %1 was cut short; the text the file had before it is kept whole as %2 "
                       "(kept %3). The next save of the file that ends whole removes this copy: keep it "
                       "elsewhere first if the file as it is now is not whole.")
            .arg(form, newest, KeptTime(newest));
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), notice);

    // A second cut save: what the first left in the file is no text the
    // file had; the whole copy stays the only one, named as before.
    ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(1024 * 1024, '3')));
    ASSERT_NE(ReadAll(form), cut);
    EXPECT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{newest});
    EXPECT_EQ(ReadAll(newest), v1);
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), notice);

    // A save in place that ends whole removes it.
    EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam},
                          [&] { return CUtils::WriteFileData(form, "whole"); }));
    EXPECT_EQ(ReadAll(form), QByteArray("whole"));
    EXPECT_TRUE(CSafeFileWriter::KeptCopiesOf(form).isEmpty());
    EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(form).isEmpty());
    EXPECT_EQ(folder.Entries(), QStringList{"form.php"});

    // Cut again; the owner's own save, which may not remove the saver's
    // copy in the sticky folder, ends the notice and says what stays.
    ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(1024 * 1024, '4')));
    const QString left = CSafeFileWriter::KeptCopyPathOf(form);
    ASSERT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{left});
    EXPECT_TRUE(BvnRunsAs(kOwner, kTeam, {}, [&] {
        CSafeFileWriter writer(form);
        return writer.Open() && writer.Notice().contains(left) && writer.Write(QByteArray("the owner's")) &&
               writer.Commit() &&
               writer.Notice() == form + " is whole again; older texts of it stay as " + left +
                                      " (Operation not permitted).";
    }));
    EXPECT_EQ(ReadAll(form), QByteArray("the owner's"));
    EXPECT_TRUE(CSafeFileWriter::KeptCopiesOf(form).isEmpty());
    EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(form).isEmpty());
    EXPECT_EQ(ReadAll(left), QByteArray("whole"));
}

namespace {
// Starts a save of `text` in place of `file` by the account `nobody` of the
// team, and holds it in the middle of its write; -1 where it could not.
pid_t StartHeldWriteInPlace(CReadGate& gate, const passwd* nobody, const QString& file, const QByteArray& text)
{
    const pid_t pid = BvnStartAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
        ::raise(SIGSTOP);
        QString error;
        if (CUtils::WriteFileData(file, text, &error))
            return true;
        std::fprintf(stderr, "the held save failed: %s\n", qPrintable(error));
        return false;
    });
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, WUNTRACED) != pid)
        return -1;
    gate.HoldRead(pid, QStringLiteral(".htbvn-save-"), 2);
    ::kill(pid, SIGCONT);
    return gate.WaitHeld() ? pid : -1;
}

// Whether `pid` came to wait for a file's lock or ended first (its status
// then kept), looked at until one of the two, for a minute at most.
struct SLockWait
{
    bool ended = false;
    bool waiting = false;
    int status = 0;
};
SLockWait WaitForLockOrEnd(pid_t pid)
{
    SLockWait seen;
    for (int tries = 0; tries < 6000 && !seen.ended && !seen.waiting; ++tries) {
        seen.ended = ::waitpid(pid, &seen.status, WNOHANG) == pid;
        QFile locks("/proc/locks");
        if (locks.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : locks.readAll().split('\n'))
                seen.waiting =
                    seen.waiting || (line.contains("->") && line.contains(" " + QByteArray::number(pid) + " "));
        }
        if (!seen.ended && !seen.waiting)
            ::usleep(10000);
    }
    return seen;
}
} // namespace

// Two accounts save one file of a third in place at once: the second
// waits while the first writes (held in the middle of it), then writes its
// own text whole. Nothing mixes, and nothing is left beside the file.
TEST_F(FileUtilsTest, TwoWritesInPlaceOfOneFileTakeItOneAtATime)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as two other accounts and holds one in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    CReadGate gate(folder.path);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QString project = folder.At("project.zqt");
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, QByteArray(1024 * 1024, 'o')));
    const QByteArray first(1024 * 1024 + 300000, 'a');
    const QByteArray second(1024 * 1024 + 100000, 'b');

    const pid_t a = StartHeldWriteInPlace(gate, nobody, project, first);
    ASSERT_GT(a, 0) << "the first save was held in the middle of its write";

    // The third account's save, while the first is held.
    const pid_t b =
        BvnStartAs(kOwner + 1, kOwner + 1, {kTeam}, [&] { return CUtils::WriteFileData(project, second); });
    ASSERT_GT(b, 0);
    // It waits for the file's lock, or (before the lock) ends on its own.
    const SLockWait seen = WaitForLockOrEnd(b);
    EXPECT_FALSE(seen.ended) << "the second save went on while the first was writing";
    EXPECT_TRUE(seen.waiting || seen.ended);
    gate.Release();
    EXPECT_TRUE(BvnChildSucceeded(a));
    if (!seen.ended)
        EXPECT_TRUE(BvnChildSucceeded(b));
    else
        EXPECT_TRUE(WIFEXITED(seen.status) && WEXITSTATUS(seen.status) == 0);
    const QByteArray now = ReadAll(project);
    EXPECT_TRUE(now == second) << "the file holds " << now.count('a') << " of the first text's bytes and "
                               << now.count('b') << " of the second's";
    EXPECT_EQ(OwnerOf(project).uid, kOwner);
    EXPECT_EQ(folder.Entries(), QStringList{"project.zqt"});
}

// The owner saves the file (a new file renamed into its place) while a
// group member's save in place of it is held in the middle of its write:
// the owner is not told of a cut save meanwhile, and the owner's save waits
// until the other has ended, so that the text of the save that ends last
// stands and nothing is left beside the file.
TEST_F(FileUtilsTest, TheOwnersSaveWaitsForAWriteInPlaceStillRunning)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as two other accounts and holds one in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    CReadGate gate(folder.path);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QString project = folder.At("project.zqt");
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, QByteArray(1024 * 1024, 'o')));
    const QByteArray members(1024 * 1024 + 300000, 'm');
    const QByteArray owners(1024 * 1024 + 100000, 'w');

    const pid_t member = StartHeldWriteInPlace(gate, nobody, project, members);
    ASSERT_GT(member, 0) << "the member's save was held in the middle of its write";
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(project), QString()) << "a running save was told as cut";

    const pid_t owner = BvnStartAs(kOwner, kTeam, {}, [&] { return CUtils::WriteFileData(project, owners); });
    ASSERT_GT(owner, 0);
    const SLockWait seen = WaitForLockOrEnd(owner);
    EXPECT_FALSE(seen.ended) << "the owner's save took the name in the middle of the other";
    gate.Release();
    EXPECT_TRUE(BvnChildSucceeded(member));
    if (!seen.ended) {
        EXPECT_TRUE(BvnChildSucceeded(owner));
    }
    const QByteArray now = ReadAll(project);
    EXPECT_TRUE(now == owners) << "the file holds " << now.count('m') << " of the member's bytes and "
                               << now.count('w') << " of the owner's";
    EXPECT_EQ(folder.Entries(), QStringList{"project.zqt"});
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(project), QString());
}

// A save in place overtaken by a new file renamed into the file's place
// (the owner's save by another program), once while it writes and once
// while it waits for the first: neither is told as success, the file holds
// the owner's text, and nothing is left beside it.
TEST_F(FileUtilsTest, ASaveInPlaceOvertakenByAnotherSaveIsNotToldAsSuccess)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as two other accounts and holds one in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    CReadGate gate(folder.path);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QString project = folder.At("project.zqt");
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, QByteArray(1024 * 1024, 'o')));

    const pid_t writing = StartHeldWriteInPlace(gate, nobody, project, QByteArray(1024 * 1024 + 300000, 'a'));
    ASSERT_GT(writing, 0) << "the first save was held in the middle of its write";
    const pid_t waiting = BvnStartAs(kOwner + 1, kOwner + 1, {kTeam}, [&] {
        CSafeFileWriter writer(project);
        return writer.Open() && writer.Write(QByteArray(1024 * 1024 + 100000, 'b')) && !writer.Commit() &&
               writer.ErrorString() == "Another save of " + project +
                                           " ended while this one was under way; the file holds that save's "
                                           "text, not this one's.";
    });
    ASSERT_GT(waiting, 0);
    const SLockWait seen = WaitForLockOrEnd(waiting);
    ASSERT_TRUE(seen.waiting) << "the second save waits for the first";

    // The owner's save by another program: a new file renamed into place.
    const QString owners = folder.At("owners-new");
    ASSERT_TRUE(CUtils::WriteFileData(owners, "the owner's"));
    ASSERT_EQ(::chown(QFile::encodeName(owners).constData(), kOwner, kTeam), 0);
    ASSERT_EQ(::rename(QFile::encodeName(owners).constData(), QFile::encodeName(project).constData()), 0);
    gate.Release();

    EXPECT_FALSE(BvnChildSucceeded(writing))
        << "the save that wrote into the replaced file was told as success";
    EXPECT_TRUE(BvnChildSucceeded(waiting)) << "the save that waited for the replaced file was not told so";
    EXPECT_EQ(ReadAll(project), QByteArray("the owner's"));
    EXPECT_EQ(folder.Entries(), QStringList{"project.zqt"});
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(project), QString());
}

namespace {
// A copy of owner under name holding bytes, last changed ago seconds
// before now.
void PlantCopy(const QString& name, const QByteArray& bytes, int ago, uid_t owner)
{
    ASSERT_TRUE(CUtils::WriteFileData(name, bytes));
    ASSERT_EQ(::chown(QFile::encodeName(name).constData(), owner, kTeam), 0);
    const QDateTime time = QDateTime::currentDateTime().addSecs(-ago);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

// What earlier versions left after cut saves of a file that is not whole
// now: the whole text moved aside under a random name (alone where such a
// version was killed between its two renames, or with the cut text the
// next cut save copied under the file's own name). The copy is found
// without the name the file determines, the notice calls only the oldest
// the text the file had, and a save in place cut short again keeps no
// copy of what the file holds beside them.
TEST_F(FileUtilsTest, CopiesEarlierVersionsKeptAreToldForWhatTheyHoldAndACutSaveAddsNoCutText)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as a second account and holds it in a read.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const SSharedFolder folder(01777);
    CReadGate gate(folder.path);
    if (!gate.IsWatching())
        GTEST_SKIP() << "No permission events on file access here (fanotify).";
    const QString form = folder.At("form.php");
    const QByteArray whole(512 * 1024, '0');
    const QByteArray cut = QByteArray(256 * 1024, '1') + QByteArray(256 * 1024, '0');
    ASSERT_NO_FATAL_FAILURE(MakeTeamFile(form, cut));
    const QString named = CSafeFileWriter::KeptCopyPathOf(form);
    ASSERT_TRUE(named.endsWith(".php"));
    const QString moved = named.chopped(4) + "-Ab12Cd.php";
    ASSERT_NO_FATAL_FAILURE(PlantCopy(moved, whole, 3600, nobody->pw_uid));
    const auto kept = [](const QString& copy) { return copy + " (kept " + KeptTime(copy) + ")"; };
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form),
              "A save of " + form + " was cut short; the text the file had before it is kept whole as " +
                  kept(moved) +
                  ". The next save of the file that ends whole removes this copy: keep it elsewhere first if "
                  "the file as it is now is not whole.");

    // Cut once more by this version: the whole copy stays the only one,
    // and nothing holds what the cut save left in the file.
    ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '2')));
    ASSERT_NE(ReadAll(form), cut);
    EXPECT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{moved});
    EXPECT_EQ(ReadAll(moved), whole);

    // With the cut text an earlier version copied under the file's own name.
    ASSERT_NO_FATAL_FAILURE(PlantCopy(named, cut, 60, nobody->pw_uid));
    const QString told =
        "Saves of " + form + " were cut short; the text the file had before the first of them is kept whole as " +
        kept(moved) +
        ". Later copies, which an earlier version of this program kept of what a cut save had left in the file "
        "and which may not be whole, stand as " +
        kept(named) +
        ". The next save of the file that ends whole removes these copies: keep them elsewhere first if the "
        "file as it is now is not whole.";
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), told);
    ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '3')));
    EXPECT_EQ(CSafeFileWriter::KeptCopiesOf(form), (QStringList{named, moved}));
    EXPECT_EQ(ReadAll(moved), whole);
    EXPECT_EQ(ReadAll(named), cut);
    EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), told);

    // A save that ends whole removes them all, and what the cut one left.
    EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam},
                          [&] { return CUtils::WriteFileData(form, "whole"); }));
    EXPECT_EQ(ReadAll(form), QByteArray("whole"));
    EXPECT_EQ(folder.Entries(), QStringList{"form.php"});
    EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(form).isEmpty());
}

namespace {
// Why a row of a test in a shared folder cannot run on this machine (no
// ramfs can be mounted, or no permission events on file access), or nothing.
QString WhyNotHere(const SSharedFolder& folder, bool attributes, const CReadGate& gate)
{
    if (!attributes && !folder.mounted)
        return QStringLiteral("A ramfs cannot be mounted here.");
    if (!gate.IsWatching())
        return QStringLiteral("No permission events on file access here (fanotify).");
    return QString();
}
} // namespace

// Three accounts save a file of the team in a folder where each may remove
// only its own files: a cut save of one leaves its copy of the text the
// file had; a second account's save in place ends whole but may not remove
// that copy, which stays; a later cut save then keeps the second account's
// whole text too, under a name of its own, and the notice names each copy
// for what it holds. A save of the first, who may remove both, ends it.
// On a file system that keeps user attributes and on one that keeps none
// (ramfs: the note that the file is whole stands beside it).
TEST_F(FileUtilsTest, ACutSaveAfterAWholeOneThatLeftAnOlderCopyKeepsTheWholeTextToo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as three accounts, holds one in a read, mounts a ramfs.";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    constexpr uid_t kMember = 31339;
    for (const bool attributes : {true, false}) {
        SCOPED_TRACE(attributes ? "user attributes" : "no user attributes (ramfs)");
        const SSharedFolder folder(01777, !attributes);
        CReadGate gate(folder.path);
        if (const QString why = WhyNotHere(folder, attributes, gate); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        const QString form = folder.At("form.php");
        const QByteArray first(512 * 1024, '0');
        const QByteArray second(512 * 1024, 'm');
        ASSERT_NO_FATAL_FAILURE(MakeTeamFileOn(attributes, form, first));
        ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '1')));
        const QString older = CSafeFileWriter::KeptCopyPathOf(form);
        ASSERT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{older});

        // The member's save ends whole; the copy is nobody's and stays.
        EXPECT_TRUE(BvnRunsAs(kMember, kMember, {kTeam}, [&] {
            CSafeFileWriter writer(form);
            return writer.Open() && writer.Write(second) && writer.Commit() &&
                   writer.Notice() == form + " is whole again; older texts of it stay as " + older +
                                          " (Operation not permitted).";
        }));
        ASSERT_EQ(ReadAll(form), second);
        const auto kept = [](const QString& copy) { return copy + " (kept " + KeptTime(copy) + ")"; };
        EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form),
                  form +
                      " is whole. Older texts of it, which a save that ended whole could not remove, stay "
                      "as " +
                      kept(older) + ".");

        // Cut again: the member's whole text is kept beside the older copy.
        ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '3')));
        ASSERT_NE(ReadAll(form), second);
        const QStringList copies = CSafeFileWriter::KeptCopiesOf(form);
        ASSERT_EQ(copies.size(), 2) << copies.join(u' ').toStdString();
        EXPECT_EQ(copies.last(), older);
        EXPECT_TRUE(copies.first().endsWith("-000002.php")) << copies.first().toStdString();
        EXPECT_EQ(ReadAll(copies.first()), second);
        EXPECT_EQ(ReadAll(older), first);
        EXPECT_TRUE(ReadableAs(kOwner, kOwner, copies.first()));
        const QString told =
            "A save of " + form + " was cut short; the text the file had before it is kept whole as " +
            kept(copies.first()) +
            ". Older texts of it, which saves that ended whole could not remove, stay as " + kept(older) +
            ". The next save of the file that ends whole removes these copies: keep them elsewhere first if "
            "the file as it is now is not whole.";
        EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), told);

        // Cut once more: nothing new is kept, the same two stand.
        ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '4')));
        EXPECT_EQ(CSafeFileWriter::KeptCopiesOf(form), copies);
        EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form), told);

        // The saver of both copies ends it whole and removes them. Where the
        // note stood beside the file, the member's emptied one stays (not
        // nobody's to remove in this folder) until the member's next save.
        EXPECT_TRUE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam},
                              [&] { return CUtils::WriteFileData(form, "whole"); }));
        EXPECT_EQ(ReadAll(form), QByteArray("whole"));
        EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(form).isEmpty());
        QStringList left = folder.Entries();
        left.removeOne("form.php");
        for (const QString& name : left)
            EXPECT_EQ(ReadAll(folder.At(name.toUtf8().constData())), QByteArray()) << name.toStdString();
        EXPECT_LE(left.size(), attributes ? 0 : 1) << left.join(u' ').toStdString();
        EXPECT_TRUE(
            BvnRunsAs(kMember, kMember, {kTeam}, [&] { return CUtils::WriteFileData(form, "again"); }));
        EXPECT_EQ(folder.Entries(), QStringList{"form.php"});
    }
}

namespace {
// Starts a save of path as account (in the group kTeam) that ends whole in
// place and is killed at its first removal of a file (the copy of the old
// text it kept), by strace's fault injection; whether it was killed there.
// Writes text in place of path as account, killed at the first of the
// system calls named (strace's list) once the write has begun.
bool KillAWholeSaveInPlaceAt(const char* calls, uid_t account, const QString& path, const QByteArray& text)
{
    const pid_t child = BvnStartAs(account, account, {kTeam}, [&] {
        ::raise(SIGSTOP); // until strace holds it
        return CUtils::WriteFileData(path, text);
    });
    if (child <= 0)
        return false;
    int status = 0;
    if (::waitpid(child, &status, WUNTRACED) != child)
        return false;
    QProcess strace;
    strace.start("strace",
                 {"-qq", "-o", "/dev/null", "-e", QStringLiteral("trace=%1").arg(calls), "-e",
                  QStringLiteral("inject=%1:signal=KILL").arg(calls), "-p", QString::number(child)});
    const auto traced = [child] {
        QFile status(QStringLiteral("/proc/%1/status").arg(child));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("TracerPid:"))
                return line.mid(10).trimmed() != "0";
        }
        return false;
    };
    const bool started = strace.waitForStarted();
    while (started && strace.state() == QProcess::Running && !traced())
        strace.waitForFinished(20);
    ::kill(child, SIGCONT);
    const bool ended = ::waitpid(child, &status, 0) == child;
    strace.waitForFinished(60000);
    return started && ended && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
} // namespace

// A save in place that ended whole is killed before it removed the copy of
// the old text it kept, or right after the file's last sync, before it
// noted the file whole; another account's save, cut short after it, keeps
// the whole text the killed one left too, never the older copy alone as
// "the text the file had": on a file system with user attributes and on
// one without (ramfs).
TEST_F(FileUtilsTest, AWholeSaveInPlaceKilledBeforeItRemovedItsCopyKeepsItsTextAtTheNextCutSave)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test acts as three accounts, holds one in a read, mounts a ramfs.";
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "No strace here.";
    constexpr uid_t kMember = 31339;
    const struct
    {
        const char* what;
        const char* calls; // the first of them after the file's last sync
        bool attributes;
    } cases[] = {
        {"killed as it removes its copy, user attributes", "unlink,unlinkat", true},
        {"killed as it removes its copy, no user attributes (ramfs)", "unlink,unlinkat", false},
        {"killed before it notes the file whole, user attributes", "dup", true},
        {"killed before it notes the file whole, no user attributes (ramfs)", "dup", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const bool attributes = test.attributes;
        const SSharedFolder folder(01777, !attributes);
        CReadGate gate(folder.path);
        if (const QString why = WhyNotHere(folder, attributes, gate); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        const QString form = folder.At("form.php");
        const QByteArray first(512 * 1024, '0');
        const QByteArray second(512 * 1024, 'm');
        ASSERT_NO_FATAL_FAILURE(MakeTeamFileOn(attributes, form, first));
        ASSERT_TRUE(KillAWholeSaveInPlaceAt(test.calls, kMember, form, second));
        ASSERT_EQ(ReadAll(form), second);
        const QString older = CSafeFileWriter::KeptCopyPathOf(form);
        ASSERT_EQ(CSafeFileWriter::KeptCopiesOf(form), QStringList{older});
        EXPECT_EQ(ReadAll(older), first);
        EXPECT_TRUE(CSafeFileWriter::KeptCopyNotice(form).startsWith(form + " is whole."))
            << CSafeFileWriter::KeptCopyNotice(form).toStdString();

        ASSERT_NO_FATAL_FAILURE(CutASave(gate, form, QByteArray(512 * 1024, '3')));
        ASSERT_NE(ReadAll(form), second);
        const QStringList copies = CSafeFileWriter::KeptCopiesOf(form);
        ASSERT_EQ(copies.size(), 2) << copies.join(u' ').toStdString();
        EXPECT_EQ(copies.last(), older);
        EXPECT_EQ(ReadAll(copies.first()), second) << "the whole text the killed save left";
        EXPECT_EQ(ReadAll(older), first);
        const auto kept = [](const QString& copy) { return copy + " (kept " + KeptTime(copy) + ")"; };
        EXPECT_EQ(CSafeFileWriter::KeptCopyNotice(form),
                  "A save of " + form + " was cut short; the text the file had before it is kept whole as " +
                      kept(copies.first()) +
                      ". Older texts of it, which saves that ended whole could not remove, stay as " +
                      kept(older) +
                      ". The next save of the file that ends whole removes these copies: keep them elsewhere "
                      "first if the file as it is now is not whole.");
    }
}

namespace {
// A small ext3 file system mounted for the test, as root: it cannot
// reserve room for a file (fallocate answers "Operation not supported"),
// as NFS v3 and FUSE shares cannot either.
class CExt3Mount
{
public:
    CExt3Mount()
    {
        if (!m_dir.isValid())
            return;
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        const QString image = m_dir.filePath("disk.img");
        m_mount = m_dir.filePath("mnt");
        QDir().mkdir(m_mount);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(24 * 1024 * 1024))
            return;
        file.close();
        if (QProcess::execute("mkfs.ext3", {"-q", "-F", "-m", "0", image}) != 0)
            return;
        m_mounted = QProcess::execute("mount", {"-o", "loop", image, m_mount}) == 0;
    }
    ~CExt3Mount()
    {
        if (m_mounted)
            QProcess::execute("umount", {m_mount});
    }
    bool IsMounted() const { return m_mounted; }
    QString Path() const { return m_mount; }

private:
    QTemporaryDir m_dir{"/tmp/bvn-ext3-XXXXXX"};
    QString m_mount;
    bool m_mounted = false;
};

qint64 FreeBytes(const QString& folder)
{
    struct statvfs info = {};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0
               ? qint64(info.f_bavail) * info.f_frsize
               : -1;
}
} // namespace

// On a file system that cannot reserve room, a full disk during a write in
// place leaves another account's file whole, and the message says which
// file holds what: where the old text finds no room aside, nothing is
// touched; where the file cannot grow, its old text is put back.
TEST_F(FileUtilsTest, AFullDiskThatCannotReserveRoomLeavesAnotherAccountsFileWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the test mounts a file system and acts as a second account (nobody).";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const CExt3Mount disk;
    if (!disk.IsMounted())
        GTEST_SKIP() << "An ext3 image cannot be mounted here (no loop devices).";
    const QString shared = disk.Path() + "/shared";
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString project = shared + "/project.zqt";
    const QString filler = disk.Path() + "/filler";
    const qint64 kMiB = 1024 * 1024;
    const QByteArray old(kMiB, 'o');
    const QByteArray text(2 * kMiB, 'n');
    const struct
    {
        const char* what;
        qint64 free; // after the old file is there
        const char* told;
    } cases[] = {
        {"no room for the old text aside", 2 * kMiB + kMiB / 2,
         "No space left on device. Nothing was changed: %1 keeps its old text."},
        {"no room to grow the file", 3 * kMiB + kMiB / 2,
         "No space left on device. %1 holds its old text again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(filler);
        ASSERT_NO_FATAL_FAILURE(MakeTeamFile(project, old));
        {
            QFile fill(filler);
            ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
            const qint64 size = FreeBytes(disk.Path()) - c.free;
            ASSERT_GT(size, 0);
            const QByteArray block(64 * 1024, 'f');
            for (qint64 at = 0; at < size; at += block.size())
                ASSERT_EQ(fill.write(block.constData(), std::min<qint64>(block.size(), size - at)),
                          std::min<qint64>(block.size(), size - at));
            ASSERT_TRUE(fill.flush());
            ::fsync(fill.handle());
        }
        const ino_t inode = OwnerOf(project).inode;
        QString error;
        EXPECT_FALSE(BvnRunsAs(nobody->pw_uid, nobody->pw_gid, {kTeam}, [&] {
            QString failure;
            const bool written = CUtils::WriteFileData(project, text, &failure);
            if (!written)
                std::fprintf(stderr, "told: %s\n", failure.toUtf8().constData());
            return written || failure != QString::fromLatin1(c.told).arg(project);
        })) << "the save failed and told";
        EXPECT_EQ(ReadAll(project), old);
        EXPECT_EQ(OwnerOf(project).inode, inode);
        EXPECT_EQ(OwnerOf(project).uid, kOwner);
        EXPECT_TRUE(CSafeFileWriter::KeptCopiesOf(project).isEmpty());
        EXPECT_EQ(
            QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"project.zqt"});
    }
}

TEST_F(FileUtilsTest, ExistenceLengthAndRemoval)
{
    WriteBytes("f.txt", "12345");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));

    EXPECT_TRUE(CUtils::FileExists(PathOf("f.txt")));
    EXPECT_TRUE(CUtils::FileExists(PathOf("sub")));
    EXPECT_FALSE(CUtils::FileExists(PathOf("missing")));
    EXPECT_FALSE(CUtils::FileExists(QString()));

    EXPECT_EQ(CUtils::GetFileLength(PathOf("f.txt")), 5);
    EXPECT_EQ(CUtils::GetFileLength(PathOf("missing")), 0);

    EXPECT_FALSE(CUtils::RemoveFile(QString()));
    EXPECT_FALSE(CUtils::RemoveFile(PathOf("sub"))); // folders are not files
    EXPECT_TRUE(QFileInfo(PathOf("sub")).isDir());
    EXPECT_TRUE(CUtils::RemoveFile(PathOf("f.txt")));
    EXPECT_FALSE(QFileInfo::exists(PathOf("f.txt")));
    EXPECT_FALSE(CUtils::RemoveFile(PathOf("f.txt")));
}

TEST_F(FileUtilsTest, IsFileModifiedAfterComparesWithTheFileTime)
{
    WriteBytes("f.txt", "x");
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
    {
        QFile file(PathOf("f.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    bool newer = false;
    ASSERT_TRUE(CUtils::IsFileModifiedAfter(PathOf("f.txt"), stamp.addSecs(-1), newer));
    EXPECT_TRUE(newer);
    ASSERT_TRUE(CUtils::IsFileModifiedAfter(PathOf("f.txt"), stamp, newer));
    EXPECT_FALSE(newer);
    newer = true;
    ASSERT_TRUE(CUtils::IsFileModifiedAfter(PathOf("f.txt"), stamp.addSecs(1), newer));
    EXPECT_FALSE(newer);

    newer = true;
    EXPECT_FALSE(CUtils::IsFileModifiedAfter(PathOf("missing"), stamp, newer));
    EXPECT_TRUE(newer);
}

TEST_F(FileUtilsTest, ComparingFilesComparesTheirText)
{
    ASSERT_TRUE(CUtils::WriteTextFile(PathOf("a8.txt"), kMixed, nullptr, true));
    ASSERT_TRUE(CUtils::WriteTextFile(PathOf("a16.txt"), kMixed, nullptr, false));
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(PathOf("b.txt"), kMixed.toUpper()));

    EXPECT_TRUE(CUtils::FileContentEquals(PathOf("a16.txt"), kMixed));
    EXPECT_FALSE(CUtils::FileContentEquals(PathOf("b.txt"), kMixed));
    EXPECT_FALSE(CUtils::FileContentEquals(PathOf("missing"), QString()));

    EXPECT_TRUE(CUtils::FilesHaveSameText(PathOf("a8.txt"), PathOf("a16.txt")));
    EXPECT_FALSE(CUtils::FilesHaveSameText(PathOf("a8.txt"), PathOf("b.txt")));
    EXPECT_FALSE(CUtils::FilesHaveSameText(PathOf("a8.txt"), PathOf("missing")));
    EXPECT_FALSE(CUtils::FilesHaveSameText(PathOf("missing"), PathOf("missing")));
}

TEST(FileUtilsTempTest, AMissingTempFolderGivesNoTempFile)
{
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nonexistent-bvn-temp");
    QString plain, html;
    EXPECT_FALSE(CUtils::MakeTempFilePath(plain));
    EXPECT_FALSE(CUtils::MakeTempHTMLFilePath(html));
    EXPECT_TRUE(plain.isEmpty() && html.isEmpty()) << plain.toStdString() << html.toStdString();
    qputenv("TMPDIR", saved);
    if (plain.size())
        QFile::remove(plain);
    if (html.size())
        QFile::remove(html);
}

TEST(FileUtilsTempTest, TempFilesAreNewPrivateAndDistinct)
{
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        QString plain, html;
        ASSERT_TRUE(CUtils::MakeTempFilePath(plain));
        ASSERT_TRUE(CUtils::MakeTempHTMLFilePath(html));
        made << plain << html;
        EXPECT_TRUE(QFileInfo(plain).fileName().startsWith("brw"));
        EXPECT_TRUE(plain.endsWith(".tmp"));
        EXPECT_TRUE(QFileInfo(html).fileName().startsWith("brw"));
        EXPECT_TRUE(html.endsWith(".tmp.html"));
    }
    EXPECT_EQ(QStringList(made).removeDuplicates(), 0);
    QString tempFolder;
    ASSERT_TRUE(CUtils::GetTempFolder(tempFolder));
    for (const QString& path : made) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        EXPECT_TRUE(info.isFile());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath() + "/", tempFolder);
        struct stat st = {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // Callers write into the file they were given.
    ASSERT_TRUE(CUtils::WriteUtf8TextFile(made.at(1), "<html></html>"));
    EXPECT_TRUE(CUtils::FileContentEquals(made.at(1), "<html></html>"));
    for (const QString& path : made)
        EXPECT_TRUE(QFile::remove(path));
}
