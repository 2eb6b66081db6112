// The folder-copy uploader on real folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/file.h>
#include <sys/stat.h>

#include "FTPClient.h"
#include "FileCopyAdapter.h"
#include "SafeFileWriter.h"
#include "StringArrayEx.h"
#include "Utils.h"
#include "accounts.h"
#include "diskfaults.h"

namespace {
class FileCopyAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static unsigned ModeOf(const QString& path)
    {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? unsigned(info.st_mode & 07777)
                                                                       : 0xFFFFu;
    }

    QTemporaryDir m_dir;
    CFileCopyAdapter m_adapter;
};

TEST_F(FileCopyAdapterTest, UploadMakesTheMissingFoldersAndOverwrites)
{
    QDir(m_dir.path()).mkdir("site");
    Write("local/a.php", "first");
    // Written with "/" and with "\": the same target.
    for (const QString& target :
         {Path("site/new/sub/a.php"), Path("site/new/sub/a.php").replace('/', '\\')}) {
        SCOPED_TRACE(target.toStdString());
        Write("local/a.php", target.contains('\\') ? "second" : "first");
        EXPECT_EQ(m_adapter.Upload(Path("local/a.php"), target), 1);
        EXPECT_EQ(Read(Path("site/new/sub/a.php")), Read(Path("local/a.php")));
    }
    EXPECT_EQ(Read(Path("site/new/sub/a.php")), "second");
    EXPECT_EQ(QDir(Path("site/new/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"a.php"});
}

TEST_F(FileCopyAdapterTest, FailedUploadsAnswerZeroAndKeepTheTarget)
{
    Write("site/a.php", "kept");
    EXPECT_EQ(m_adapter.Upload(Path("no-such-file.php"), Path("site/a.php")), 0);
    EXPECT_EQ(Read(Path("site/a.php")), "kept");
    EXPECT_TRUE(m_adapter.GetLastFailure().startsWith(Path("no-such-file.php") + " could not be read: "))
        << m_adapter.GetLastFailure().toStdString();
    // A relative target names no place.
    Write("local/b.php", "b");
    EXPECT_EQ(m_adapter.Upload(Path("local/b.php"), "relative/b.php"), 0);
    EXPECT_FALSE(QFileInfo::exists("relative"));
}

// A live file is never replaced by a cut one: a copy the disk does not take
// whole answers zero (it was reported as uploaded) and leaves the live file.
TEST_F(FileCopyAdapterTest, ACopyTheDiskDoesNotTakeWholeAnswersZeroAndKeepsTheLiveFile)
{
    Write("site/contact.php", "<?php // the live form");
    Write("local/contact.php", QByteArray(2090, 'x'));
    {
        CFileSizeLimit limit(1024);
        EXPECT_EQ(m_adapter.Upload(Path("local/contact.php"), Path("site/contact.php")), 0);
    }
    // Too large is no full disk: later files may still go.
    EXPECT_FALSE(m_adapter.IsServerFull());
    // The cause is told, as the system gave it.
    EXPECT_TRUE(m_adapter.GetLastFailure().startsWith(Path("site/contact.php") + " could not be written: "))
        << m_adapter.GetLastFailure().toStdString();
    EXPECT_TRUE(m_adapter.GetLastFailure().contains("too large", Qt::CaseInsensitive))
        << m_adapter.GetLastFailure().toStdString();
    EXPECT_EQ(Read(Path("site/contact.php")), "<?php // the live form");
    EXPECT_EQ(QDir(Path("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"contact.php"});

    const QString full = FullDevicePath();
    if (full.isEmpty())
        return;
    EXPECT_EQ(m_adapter.Upload(Path("local/contact.php"), full), 0);
    EXPECT_FALSE(QFileInfo(full).isFile());
    // A full disk is: the installation stops there, as over FTP.
    EXPECT_TRUE(m_adapter.IsServerFull()) << m_adapter.GetLastFailure().toStdString();
    EXPECT_EQ(m_adapter.Upload(Path("local/contact.php"), Path("site/contact.php")), 1);
    EXPECT_FALSE(m_adapter.IsServerFull());
}

// The clean-up before an installation takes the old texts that cut copies
// in place kept aside (a web server might hand them out), and tells each;
// one that a live copy holds stays, and so does every other file.
TEST_F(FileCopyAdapterTest, TheCleanUpTakesOldTextsKeptAsideButNoLiveOne)
{
    Write("site/.htbvn-kept-0123abcd.php", "<?php // the old form");
    Write("site/.htbvn-kept-0123abcd-Ab12Cd.php", "<?php // an older form");
    Write("site/.htbvn-kept-89abcdef.php", "<?php // kept by a live copy");
    Write("site/.htbvn-kept-notahash.php", "not ours");
    Write("site/contact.php", "<?php // the form");
    QFile live(Path("site/.htbvn-kept-89abcdef.php"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(live.handle(), LOCK_EX), 0);

    const QStringList told = m_adapter.SettleCrashLeftOvers({Path("site")});
    EXPECT_EQ(told.size(), 2) << told.join('\n').toStdString();
    for (const QString& line : told)
        EXPECT_TRUE(line.contains(Path("site/.htbvn-kept-0123abcd")) && line.contains("was removed"))
            << line.toStdString();
    EXPECT_EQ(QDir(Path("site")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".htbvn-kept-89abcdef.php", ".htbvn-kept-notahash.php", "contact.php"}));
}

// A file a cut copy left cut, its whole text kept aside: the clean-up before
// an installation keeps that text and tells where it is; an installation
// stopped at that file (the disk takes no more) leaves it too, and the copy
// of the file that ends whole removes it.
TEST_F(FileCopyAdapterTest, AFilesKeptWholeTextGoesOnlyOnceTheFileStandsWhole)
{
    Write("site/contact.php", "<?php // the form as a cut co");
    const QString kept = CSafeFileWriter::KeptCopyPathOf(Path("site/contact.php"));
    ASSERT_FALSE(kept.isEmpty());
    Write(QDir(m_dir.path()).relativeFilePath(kept), "<?php // the whole form");
    Write("local/contact.php", QByteArray(2090, 'x'));

    const QStringList told = m_adapter.SettleCrashLeftOvers({Path("site")});
    EXPECT_EQ(Read(kept), "<?php // the whole form");
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told.first().contains("kept whole as " + kept)) << told.first().toStdString();
    {
        CFileSizeLimit limit(1024);
        EXPECT_EQ(m_adapter.Upload(Path("local/contact.php"), Path("site/contact.php")), 0);
    }
    EXPECT_EQ(Read(kept), "<?php // the whole form");
    EXPECT_EQ(Read(Path("site/contact.php")), "<?php // the form as a cut co");

    EXPECT_EQ(m_adapter.Upload(Path("local/contact.php"), Path("site/contact.php")), 1);
    EXPECT_EQ(Read(Path("site/contact.php")), QByteArray(2090, 'x'));
    EXPECT_FALSE(QFile::exists(kept));
}

// A copy into a served folder of every account, by the owner of the file it
// replaces, where another account's cut copy kept the file's old text that
// the owner may not remove: the copy ends whole and names what stays beside
// it, for the install to tell.
TEST_F(FileCopyAdapterTest, ACopyNamesTheOlderTextAnotherAccountKeptThatStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the copy runs as the file's owner, the kept copy is another account's.";
    Write("local/contact.php", "<?php // the new form");
    const QString site = BvnMakeTeamFolder(m_dir.path());
    ASSERT_FALSE(site.isEmpty());
    const QString live = site + "/contact.php";
    Write("team/contact.php", "<?php // the old form");
    const QString kept = BvnPlantNobodysKeptCopy(live, "<?php // the old form");
    ASSERT_FALSE(kept.isEmpty());

    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        return m_adapter.Upload(Path("local/contact.php"), live) == 1 &&
               m_adapter.GetOldFilesLeft(live) == QStringList{kept} &&
               m_adapter.GetOldFilesLeft(site + "/other.php").isEmpty();
    })) << "the copy that stays was not named";
    EXPECT_EQ(Read(live), "<?php // the new form");
    EXPECT_EQ(Read(kept), "<?php // the old form");
}

// Uploads into a served folder stay in it: a folder link there that leads
// out of it refuses the copy, a link in a file's place that leads out is
// replaced, and what both lead to keeps its bytes.
TEST_F(FileCopyAdapterTest, NoUploadIsWrittenThroughALinkLeadingOutOfTheServedFolder)
{
    Write("local/lib.php", "<?php // the library");
    Write("elsewhere/lib.php", "the user's own file");
    Write("elsewhere/index.php", "the user's own page");
    QDir().mkpath(Path("site/code"));
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("site/code/includes")));
    ASSERT_TRUE(QFile::link(Path("elsewhere/index.php"), Path("site/index.php")));
    m_adapter.ConfineTo(Path("site"));

    EXPECT_EQ(m_adapter.Upload(Path("local/lib.php"), Path("site/code/includes/lib.php")), 0);
    EXPECT_TRUE(
        m_adapter.GetLastFailure().contains(QStringLiteral("The folder %1 is a link that leads out of %2")
                                                .arg(Path("site/code/includes"), Path("site"))))
        << m_adapter.GetLastFailure().toStdString();
    EXPECT_EQ(Read(Path("elsewhere/lib.php")), "the user's own file");
    // Nor is a folder made through it before the refusal.
    EXPECT_EQ(m_adapter.Upload(Path("local/lib.php"), Path("site/code/includes/sub/lib.php")), 0);
    EXPECT_TRUE(
        m_adapter.GetLastFailure().contains(QStringLiteral("The folder %1 is a link that leads out of %2")
                                                .arg(Path("site/code/includes"), Path("site"))))
        << m_adapter.GetLastFailure().toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("elsewhere/sub")));

    EXPECT_EQ(m_adapter.Upload(Path("local/lib.php"), Path("site/index.php")), 1);
    EXPECT_FALSE(QFileInfo(Path("site/index.php")).isSymLink());
    EXPECT_EQ(Read(Path("site/index.php")), "<?php // the library");
    EXPECT_EQ(Read(Path("elsewhere/index.php")), "the user's own page");
}

TEST_F(FileCopyAdapterTest, EnsureFolderMakesAbsoluteFoldersOnly)
{
    EXPECT_EQ(m_adapter.EnsureFolder(Path("x\\y\\z")), 1);
    EXPECT_TRUE(QFileInfo(Path("x/y/z")).isDir());
    EXPECT_EQ(m_adapter.EnsureFolder(Path("x/y/z")), 1); // already there
    for (const QString& relative : {QStringLiteral("rel/folder"), QStringLiteral("rel\\folder"), QString()}) {
        EXPECT_EQ(m_adapter.EnsureFolder(relative), 0) << relative.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists("rel"));
}

TEST_F(FileCopyAdapterTest, SingleFolderOperations)
{
    // CreateFolder makes no parents; RemoveFolder removes empty folders only.
    EXPECT_EQ(m_adapter.CreateFolder(Path("new/sub")), 0);
    EXPECT_EQ(m_adapter.CreateFolder(Path("new")), 1);
    EXPECT_EQ(m_adapter.IsFolderExisting(Path("new")), 1);
    Write("new/f.txt", "f");
    EXPECT_EQ(m_adapter.RemoveFolder(Path("new"), 0), 0);
    EXPECT_TRUE(QFileInfo::exists(Path("new/f.txt")));
    EXPECT_EQ(m_adapter.DeleteRemoteFile(Path("new\\f.txt")), 1);
    EXPECT_EQ(m_adapter.DeleteRemoteFile(Path("new/f.txt")), 0);
    EXPECT_EQ(m_adapter.DeleteRemoteFile(QString()), 0);
    EXPECT_EQ(m_adapter.RemoveFolder(Path("new"), 0), 1);
    EXPECT_EQ(m_adapter.IsFolderExisting(Path("new")), 0);
}

TEST_F(FileCopyAdapterTest, ListsFilesAndFoldersWithTheirFlags)
{
    Write("root/one.html", "1");
    Write("root/.hidden", "h");
    QDir().mkpath(Path("root/a"));
    QDir().mkpath(Path("root/b/c"));
    Write("root/b/inner.txt", "i");

    CStringArrayEx names{"before"};
    EXPECT_EQ(m_adapter.GetListOfFiles(Path("root").replace('/', '\\'), names), 1);
    names.sort();
    EXPECT_EQ(names, (QStringList{".hidden", "before", "one.html"}));

    CFolderList folders;
    EXPECT_EQ(m_adapter.GetListOfFolders(Path("root") + "\\", folders), 1);
    ASSERT_EQ(folders.GetSize(), 2);
    EXPECT_EQ(folders.GetAt(0)->GetFolderName(), "a");
    EXPECT_EQ(folders.GetAt(0)->HasSubFolders(), 0);
    EXPECT_EQ(folders.GetAt(1)->GetFolderName(), "b");
    EXPECT_EQ(folders.GetAt(1)->HasSubFolders(), 1);
}

TEST_F(FileCopyAdapterTest, PathsAreJoinedWithSlashes)
{
    EXPECT_EQ(CFileCopyAdapter::NormalizePath("\\\\server\\share\\a"), "//server/share/a");
    EXPECT_EQ(m_adapter.MakeRemotePath("/srv/www\\site\\", "C:\\out\\a.php"), "/srv/www/site/a.php");
    EXPECT_EQ(m_adapter.GetFullRemotePath("site\\x.php"), "site/x.php");
    QString home = "unchanged";
    EXPECT_EQ(m_adapter.GetHomeFolder(home), 1);
    EXPECT_TRUE(home.isEmpty());
}

TEST_F(FileCopyAdapterTest, ChModSetsExactlyThatModeAndRunsNoCommand)
{
    // A name a shell would take for two commands.
    const QString name = "a b; touch pwned";
    Write(name, "x");
    Write("neighbour", "n");
    ::chmod(QFile::encodeName(Path(name)).constData(), 0600);
    ::chmod(QFile::encodeName(Path("neighbour")).constData(), 0600);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());

    const struct
    {
        const char* mode;
        int result;
        unsigned expected;
    } cases[] = {
        {"777", 1, 0777},
        {"644", 1, 0644},
        {"0750", 1, 0750},
        {"000", 1, 0},
        // No octal mode of the three digits: the mode stays.
        {"abc", 0, 0640},
        {"778", 0, 0640},
        {"1777", 0, 0640},
        {"", 0, 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ::chmod(QFile::encodeName(Path(name)).constData(), 0640);
        EXPECT_EQ(m_adapter.ChMod(Path(name), c.mode), c.result);
        EXPECT_EQ(ModeOf(Path(name)), c.expected);
    }
    QDir::setCurrent(previous);
    EXPECT_EQ(ModeOf(Path("neighbour")), 0600u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{name, "neighbour"}));
    EXPECT_EQ(m_adapter.ChMod(Path("missing.php"), "777"), 0);
    EXPECT_FALSE(QFileInfo::exists(Path("missing.php")));
}
} // namespace
