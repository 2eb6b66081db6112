/*
 * Exercises the folder helpers of CUtils on a real POSIX file system: building and creating paths,
 * deleting trees, moving the current folder and listing entries. The fixture gives a test a fresh
 * temporary root; the test builds its input there, calls the helper and then looks at the disk as
 * well as at the returned value. The current folder and HOME belong to the whole process, so the
 * fixture saves both beforehand and puts them back afterwards. Path predicates that need no disk
 * contents run without the fixture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Utils.h"
#include "filebytes.h"
#include "testenv.h"

namespace {
// Restores the process's current folder and HOME, which DeleteFolder and
// these tests change.
class FolderUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Canonical, so it compares with the current folder the system reports.
        m_root = QFileInfo(m_dir.path()).canonicalFilePath();
        m_savedCurrent = QDir::currentPath();
        m_savedHome = qgetenv("HOME");
    }
    void TearDown() override
    {
        // Runs before the destructor of m_dir, so the process has left the temporary tree by the
        // time that tree is removed.
        QDir::setCurrent(m_savedCurrent);
        qputenv("HOME", m_savedHome);
    }

    QTemporaryDir m_dir;
    QString m_root;
    QString m_savedCurrent;
    QByteArray m_savedHome;
};
} // namespace

TEST_F(FolderUtilsTest, UserDataPathIsBelowTheDataFolderAndNotCreated)
{
    const QString expected = BvnTestRoot() + "/data/BrevantoForms/MyForms";
    QString path;
    ASSERT_TRUE(CUtils::GetUserDataPath("MyForms", path));
    EXPECT_EQ(path, expected);
    EXPECT_FALSE(QFileInfo::exists(expected));

    // The variable still holds the first result here, so the call has to replace it, not append to
    // it.
    ASSERT_TRUE(CUtils::GetUserDataPath("Recreated", path));
    EXPECT_EQ(path, BvnTestRoot() + "/data/BrevantoForms/Recreated");
}

TEST_F(FolderUtilsTest, CreateFoldersForFileCreatesEveryMissingLevel)
{
    const QString file = m_root + "/a/b/c/f.txt";
    ASSERT_TRUE(CUtils::CreateFoldersForFile(file));
    EXPECT_TRUE(QFileInfo(m_root + "/a/b/c").isDir());
    EXPECT_FALSE(QFileInfo::exists(file)); // the last element is a file name

    // Everything exists already, and a mix of separators names the same levels.
    EXPECT_TRUE(CUtils::CreateFoldersForFile(file));
    // A backslash is an ordinary name character on this system, so the helper has to translate it
    // itself. The path reads as a/b/d plus the file name g.txt, and only d is new.
    ASSERT_TRUE(CUtils::CreateFoldersForFile(m_root + "\\a\\b/d\\g.txt"));
    EXPECT_TRUE(QFileInfo(m_root + "/a/b/d").isDir());

    // Climbing out of levels that do not exist yet names the folder after the climb.
    ASSERT_TRUE(CUtils::CreateFoldersForFile(m_root + "/out/x/y/../../templ/t.txt"));
    // The two climbs cancel y and x, which leaves out/templ. Creating the levels one by one as
    // written would leave out/x behind, which the next check rules out.
    EXPECT_TRUE(QFileInfo(m_root + "/out/templ").isDir());
    EXPECT_FALSE(QFileInfo::exists(m_root + "/out/x"));

    // A file in the root has no folder to create.
    EXPECT_TRUE(CUtils::CreateFoldersForFile("/a.txt"));
    EXPECT_FALSE(QFileInfo::exists("/a.txt"));
}

TEST_F(FolderUtilsTest, CreateFoldersForFileRefusesPathsThatAreNotAbsoluteHere)
{
    ASSERT_TRUE(QDir::setCurrent(m_root));
    // Covers relative names, the empty path, drive letters, a share name and a path starting with
    // a backslash. The last one shows that backslashes separate levels only in a path that already
    // begins with a forward slash.
    for (const char* path : {"rel/sub/f.txt", "f.txt", "", "C:\\x\\f.txt", "C:/x/f.txt",
                             "\\\\server\\share\\f.txt", "\\x\\f.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CUtils::CreateFoldersForFile(path));
    }
    // The root is the current folder, so a relative or drive path taken literally would have left
    // an entry here. Hidden entries are included so that none goes unnoticed.
    EXPECT_TRUE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(FolderUtilsTest, CreateFoldersForFileFailsBelowAFile)
{
    // A plain file sits where a folder would be needed. The call must fail and must not replace
    // the file.
    ASSERT_TRUE(Touch(m_root + "/plain"));
    EXPECT_FALSE(CUtils::CreateFoldersForFile(m_root + "/plain/sub/f.txt"));
    EXPECT_TRUE(QFileInfo(m_root + "/plain").isFile());
}

TEST_F(FolderUtilsTest, CreateFolderCreatesTheFolderItself)
{
    ASSERT_TRUE(CUtils::CreateFolder(m_root + "/x/y"));
    EXPECT_TRUE(QFileInfo(m_root + "/x/y").isDir());
    // Unlike CreateFoldersForFile, the last element is a folder too, and a trailing separator adds
    // no further level.
    ASSERT_TRUE(CUtils::CreateFolder(m_root + "\\p\\q\\"));
    EXPECT_TRUE(QFileInfo(m_root + "/p/q").isDir());
    EXPECT_FALSE(QFileInfo::exists(m_root + "/p/q/t.txt"));
    EXPECT_TRUE(CUtils::FolderExists(m_root + "/p/q"));
    EXPECT_FALSE(CUtils::FolderExists(m_root + "/p/r"));
}

TEST_F(FolderUtilsTest, DeleteFolderRemovesTheWholeTree)
{
    const QString tree = m_root + "/tree";
    ASSERT_TRUE(QDir().mkpath(tree + "/sub/deeper"));
    ASSERT_TRUE(Touch(tree + "/f.txt"));
    ASSERT_TRUE(Touch(tree + "/.hidden"));
    ASSERT_TRUE(Touch(tree + "/sub/deeper/g.txt"));
    // Deleting a file takes write permission on its folder, not on the file, so a read-only file
    // must not stop the removal.
    ASSERT_TRUE(QFile::setPermissions(tree + "/sub/deeper/g.txt", QFile::ReadOwner));

    // The trailing slash must still name the tree itself, while its parent m_root stays.
    EXPECT_TRUE(CUtils::DeleteFolder(tree + "/", true));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo(m_root).isDir());

    EXPECT_FALSE(CUtils::DeleteFolder(tree, false)); // nothing left to delete
}

TEST_F(FolderUtilsTest, DeleteFolderDoesNotFollowSymbolicLinks)
{
    const QString outside = m_root + "/outside";
    ASSERT_TRUE(QDir().mkpath(outside + "/inner"));
    ASSERT_TRUE(Touch(outside + "/keep.txt"));
    ASSERT_TRUE(Touch(outside + "/inner/keep2.txt"));

    const QString tree = m_root + "/tree";
    ASSERT_TRUE(QDir().mkpath(tree + "/sub"));
    // If the deletion walked through this link, it would empty the outside folder, including
    // inner/keep2.txt.
    ASSERT_TRUE(QFile::link(outside, tree + "/sub/dirlink"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", tree + "/filelink"));
    // The target does not exist, so an existence test that follows links reports nothing here. The
    // link still has to be removed, or the folder holding it would not be empty and could not go.
    ASSERT_TRUE(QFile::link(m_root + "/nowhere", tree + "/broken"));

    EXPECT_TRUE(CUtils::DeleteFolder(tree, true));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo(outside + "/keep.txt").isFile());
    EXPECT_TRUE(QFileInfo(outside + "/inner/keep2.txt").isFile());

    // A link given as the folder itself is removed as a link.
    ASSERT_TRUE(QFile::link(outside, m_root + "/toplink"));
    EXPECT_TRUE(CUtils::DeleteFolder(m_root + "/toplink", true));
    // Asks about the link itself; an existence test would follow it to its target.
    EXPECT_FALSE(QFileInfo(m_root + "/toplink").isSymLink());
    EXPECT_TRUE(QFileInfo(outside + "/inner/keep2.txt").isFile());
}

TEST_F(FolderUtilsTest, DeleteFolderRefusesEmptyRelativeAndHome)
{
    // Relative names would resolve against the current folder.
    ASSERT_TRUE(QDir::setCurrent(m_root));
    // The folder really exists, so the refusals below come from the form of the path and not from
    // a missing folder.
    ASSERT_TRUE(QDir().mkpath(m_root + "/rel/sub"));
    EXPECT_FALSE(CUtils::DeleteFolder("", true));
    EXPECT_FALSE(CUtils::DeleteFolder("rel", true));
    EXPECT_FALSE(CUtils::DeleteFolder("./rel", true));
    EXPECT_TRUE(QFileInfo(m_root + "/rel/sub").isDir());

    const QString home = m_root + "/home/user";
    ASSERT_TRUE(QDir().mkpath(home + "/docs"));
    // HOME points to a throw-away folder, so a failed refusal would cost only temporary files.
    qputenv("HOME", QFile::encodeName(home));
    // Five spellings of one folder: extra slashes, a step down and back up, and a "." level. A
    // plain text comparison with HOME would catch just the first. The docs folder has to exist for
    // its ".." to resolve.
    for (const QString& path : {home, home + "/", home + "//", home + "/docs/..", m_root + "/home/./user/"}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(CUtils::DeleteFolder(path, true));
    }
    EXPECT_TRUE(QFileInfo(home + "/docs").isDir());
}

// The root refusal runs in a child process shut in a throw-away root folder,
// so a fault here cannot reach the real file system.
TEST_F(FolderUtilsTest, DeleteFolderRefusesTheRoot)
{
    const QString jail = m_root + "/jail";
    ASSERT_TRUE(QDir().mkpath(jail + "/sub"));
    ASSERT_TRUE(Touch(jail + "/sub/keep.txt"));
    const QByteArray jailPath = QFile::encodeName(jail);

    // The child leaves through _exit on every path, so neither the test framework nor the
    // fixture's destructor runs a second time; the latter would remove the temporary folder the
    // parent still needs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chroot(jailPath.constData()) != 0) {
            // Not privileged: become root of a user namespace mapped to our
            // own user, so the files in the jail stay deletable.
            const uid_t uid = getuid();
            // A new user namespace can be entered only by a single-threaded process, which the
            // child is, because fork copies just the calling thread. Status 77 tells the parent
            // that the set-up was not possible. The uid is read before this call, since it has no
            // mapping in the new namespace until one is written.
            if (unshare(CLONE_NEWUSER) != 0)
                _exit(77);
            QFile map("/proc/self/uid_map");
            // The fields are the id inside, the id outside and the length of the range: "0 1000 1"
            // makes user 1000 appear as root and maps nobody else.
            if (!map.open(QIODevice::WriteOnly) || map.write("0 " + QByteArray::number(uid) + " 1\n") < 0)
                _exit(77);
            // QFile buffers the write; closing flushes it while /proc can still be reached.
            map.close();
            if (chroot(jailPath.constData()) != 0)
                _exit(77);
        }
        // chroot does not move the current folder, which would otherwise stay outside the jail.
        if (chdir("/") != 0)
            _exit(77);
        // The chain stops at the first spelling that reports a deletion, so status 0 means that
        // all three were refused.
        const bool deleted = CUtils::DeleteFolder("/", true) || CUtils::DeleteFolder("//", true) ||
                             CUtils::DeleteFolder("/sub/..", true);
        _exit(deleted ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if a signal ended the child, in which case there is no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "cannot change the root folder here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Checked from the parent, outside the jail, so the result does not rest on the returned value
    // alone.
    EXPECT_TRUE(QFileInfo(jail + "/sub/keep.txt").isFile());
}

TEST_F(FolderUtilsTest, DeleteFolderMovesCurrentFolderToTheParent)
{
    const QString tree = m_root + "/tree";
    ASSERT_TRUE(QDir().mkpath(tree + "/a/b"));
    // The current folder lies two levels inside the tree, so it has to move out to m_root, the
    // nearest folder that survives.
    ASSERT_TRUE(QDir::setCurrent(tree + "/a/b"));

    EXPECT_TRUE(CUtils::DeleteFolder(tree, true));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(QDir::currentPath(), m_root);
}

TEST_F(FolderUtilsTest, DeleteFolderMovesCurrentFolderUpToTheCommonParent)
{
    const QString tree = m_root + "/tree";
    ASSERT_TRUE(QDir().mkpath(tree));
    ASSERT_TRUE(QDir().mkpath(m_root + "/other/x"));
    // This folder is neither inside the tree nor above it, yet it moves: from other/x over other
    // to m_root, the first folder that also contains the tree.
    ASSERT_TRUE(QDir::setCurrent(m_root + "/other/x"));

    EXPECT_TRUE(CUtils::DeleteFolder(tree, true));
    EXPECT_EQ(QDir::currentPath(), m_root);
}

TEST_F(FolderUtilsTest, DeleteFolderMovesCurrentFolderElsewhereUpToFirstLevel)
{
    // A folder below another first-level folder than the temporary one; the
    // test only changes into it.
    const QString elsewhere = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // The path starts with a slash, so field 0 is empty and field 1 is the first level:
    // "/home/u/build" gives "/home".
    const QString firstLevel = "/" + elsewhere.section('/', 1, 1);
    // With a shared first level the climb could end at a common parent instead, and with fewer
    // than two slashes the program's folder is already at the first level, so no climb would be
    // seen.
    if (firstLevel == "/" + m_root.section('/', 1, 1) || elsewhere.count('/') < 2)
        GTEST_SKIP() << "the program lies below the temporary folder's first level";

    const QString tree = m_root + "/tree";
    ASSERT_TRUE(QDir().mkpath(tree));
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    EXPECT_TRUE(CUtils::DeleteFolder(tree, true));
    // Only the root is common to both paths, and the climb stops one level short of it.
    EXPECT_EQ(QDir::currentPath(), firstLevel);
    EXPECT_FALSE(QFileInfo::exists(tree));
}

TEST(FolderUtilsRootTest, IsDriveRoot)
{
    // A letter and a colon, with at most one backslash after them, or a single slash.
    for (const char* path : {"C:", "c:", "C:\\", "z:\\", "/"})
        EXPECT_TRUE(CUtils::IsDriveRoot(path)) << path;
    // A forward slash after the drive, a colon without a letter and a doubled separator are all
    // refused.
    for (const char* path : {"", "C", "C:/", "C:\\a", "1:", "::", "/tmp", "//", "C:\\\\"})
        EXPECT_FALSE(CUtils::IsDriveRoot(path)) << path;
}

// The folder must match the start of the path without regard to case, even for "/Tmp", and a
// separator plus at least one more character must follow. "C:\AB" fails because B follows "C:\A",
// and "C:\A\" fails because nothing follows the separator.
TEST(FolderUtilsRootTest, IsParentFolderOf)
{
    const struct
    {
        const char* folder;
        const char* path;
        bool result;
    } cases[] = {
        {"C:\\A", "c:\\a\\b", true}, {"C:\\A", "C:\\AB", false}, {"C:\\A", "C:\\A\\", false},
        {"C:\\A", "C:\\A\\x", true}, {"/tmp", "/tmp/x", true},   {"/tmp", "/tmpx/y", false},
        {"/tmp/x", "/tmp", false},   {"/Tmp", "/tmp/x", true},   {"/tmp", "/tmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtils::IsParentFolderOf(c.folder, c.path), c.result) << c.folder << " " << c.path;
}

TEST_F(FolderUtilsTest, MoveCurrentFolderUpStopsBelowTheRoot)
{
    ASSERT_TRUE(QDir().mkpath(m_root + "/a/b"));
    ASSERT_TRUE(QDir::setCurrent(m_root + "/a/b"));
    QString path;
    ASSERT_TRUE(CUtils::MoveCurrentFolderUp(path));
    EXPECT_EQ(path, m_root + "/a");
    EXPECT_EQ(QDir::currentPath(), path);

    const QString firstLevel = "/" + m_root.section('/', 1, 1);
    ASSERT_TRUE(QDir::setCurrent(firstLevel));
    // The parent would be the root: the call reports it in path but refuses to go there, so the
    // current folder stays.
    EXPECT_FALSE(CUtils::MoveCurrentFolderUp(path));
    EXPECT_EQ(path, QString("/"));
    EXPECT_EQ(QDir::currentPath(), firstLevel);

    ASSERT_TRUE(QDir::setCurrent("/"));
    // At the root there is no parent to report, so the marker must survive. A false result
    // therefore comes either with "/" or with path unchanged.
    path = "untouched";
    EXPECT_FALSE(CUtils::MoveCurrentFolderUp(path));
    EXPECT_EQ(path, QString("untouched"));
    EXPECT_EQ(QDir::currentPath(), QString("/"));
}

TEST_F(FolderUtilsTest, ListFileNamesInFolderAppendsFilesOnly)
{
    QStringList names;
    // A folder without files gives the same answer as a missing one, so false does not tell the
    // two apart.
    EXPECT_FALSE(CUtils::ListFileNamesInFolder(m_root, names));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(CUtils::ListFileNamesInFolder(m_root + "/missing", names));

    ASSERT_TRUE(Touch(m_root + "/b.txt"));
    ASSERT_TRUE(Touch(m_root + "/a"));
    ASSERT_TRUE(Touch(m_root + "/.hidden"));
    // The dot in the name must not make the folder pass for a file, and the file inside it must
    // not be listed.
    ASSERT_TRUE(QDir(m_root).mkdir("folder.d"));
    ASSERT_TRUE(Touch(m_root + "/folder.d/inner.txt"));

    // Earlier entries stay in front, because the helper appends. The rest is sorted before
    // comparing, so the test does not depend on the order of the listing.
    names = QStringList{"earlier"};
    ASSERT_TRUE(CUtils::ListFileNamesInFolder(m_root, names));
    EXPECT_EQ(names.takeFirst(), QString("earlier"));
    names.sort();
    EXPECT_EQ(names, QStringList({".hidden", "a", "b.txt"}));
}

TEST_F(FolderUtilsTest, ListSubFoldersGivesFullPaths)
{
    // Unlike ListFileNamesInFolder, this helper clears the list first, even when it finds nothing
    // and returns false.
    QStringList folders{"stale"};
    EXPECT_FALSE(CUtils::ListSubFolders(m_root, folders));
    EXPECT_TRUE(folders.isEmpty());

    ASSERT_TRUE(QDir().mkpath(m_root + "/b/nested"));
    ASSERT_TRUE(QDir().mkpath(m_root + "/a"));
    ASSERT_TRUE(Touch(m_root + "/file.txt"));

    folders = QStringList{"stale"};
    ASSERT_TRUE(CUtils::ListSubFolders(m_root, folders));
    folders.sort();
    EXPECT_EQ(folders, QStringList({m_root + "/a", m_root + "/b"}));

    // The list still holds the previous two results, so this shows the clearing again, and that
    // trailing slashes are not carried into the full paths.
    ASSERT_TRUE(CUtils::ListSubFolders(m_root + "//", folders));
    folders.sort();
    EXPECT_EQ(folders, QStringList({m_root + "/a", m_root + "/b"}));
}

TEST(FolderUtilsRootTest, GetTempFolderEndsWithSeparator)
{
    QString path;
    ASSERT_TRUE(CUtils::GetTempFolder(path));
    // Callers can append a file name directly.
    EXPECT_TRUE(path.endsWith('/'));
    EXPECT_TRUE(QFileInfo(path).isDir());
}
