#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <utility>
#include <vector>

#include "SafeFileWriter.h"
#include "Utils.h"
#include "diskfaults.h"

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
