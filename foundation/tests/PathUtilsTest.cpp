/*
 * Runs tables of paths through the static functions of CUtils, which take Windows and Unix forms
 * alike. SplitPath is the base: the other getters have to agree with the parts it returns. Parent,
 * joining and slash conversion are checked purely as text, while the searches for a free file name
 * look at the disk and so work in a temporary folder. There the tests create files between the
 * calls, so that each call finds more names taken than the last.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Utils.h"
#include "filebytes.h"

namespace {
// In every row the four expected parts, put one after another, give the path back. A new row has
// to keep that.
struct SplitCase
{
    const char* path;
    // A letter with its colon, or two separators with the server name. The separator that follows
    // belongs to the folder.
    const char* drive;
    const char* folder;
    const char* name;
    // Runs from the last dot of the file name and includes it: archive.tar.gz splits into
    // archive.tar and .gz. The dot in dir.v2/name belongs to the folder and gives no extension.
    const char* extension;
};
} // namespace

TEST(PathUtilsTest, SplitPathAcceptsBothSeparatorsAndPrefixes)
{
    const SplitCase cases[] = {
        {"f.txt", "", "", "f", ".txt"},
        {"C:\\dir\\", "C:", "\\dir\\", "", ""},
        {"C:\\dir\\archive.tar.gz", "C:", "\\dir\\", "archive.tar", ".gz"},
        {"\\\\server\\share\\dir\\f.txt", "\\\\server", "\\share\\dir\\", "f", ".txt"},
        {"//server/share/f.txt", "//server", "/share/", "f", ".txt"},
        {"/home/u/forms/a.frm", "", "/home/u/forms/", "a", ".frm"},
        {"/a/b/", "", "/a/b/", "", ""},
        {"C:/mixed\\dir/x", "C:", "/mixed\\dir/", "x", ""},
        {"C:a.txt", "C:", "", "a", ".txt"},
        {"dir.v2/name", "", "dir.v2/", "name", ""},
        {".hidden", "", "", "", ".hidden"},
        {"name.", "", "", "name", "."},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Preset to x, so a part that SplitPath leaves alone when it should empty it is caught.
        QString drive = "x", folder = "x", name = "x", ext = "x";
        CUtils::SplitPath(c.path, drive, folder, name, ext);
        EXPECT_EQ(drive, c.drive);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.extension);

        // The folder getter keeps the drive in front and the file name getter keeps the extension;
        // the title is the bare name.
        EXPECT_EQ(CUtils::GetFolderOfPath(c.path), QString(c.drive) + c.folder);
        EXPECT_EQ(CUtils::GetFileNameOfPath(c.path), QString(c.name) + c.extension);
        EXPECT_EQ(CUtils::GetFileTitleOfPath(c.path), QString(c.name));
        EXPECT_EQ(CUtils::GetFileExtension(c.path), QString(c.extension));
    }
}

TEST(PathUtilsTest, GetParentFolder)
{
    // Separators at the end are skipped before the last part is dropped, so /a/b// gives /a/. A
    // bare root does not count as a parent: /a and C:\a fail, while the relative a/b gives a/.
    const struct
    {
        const char* path;
        bool ok;
        const char* parent;
    } cases[] = {
        {"C:\\a\\b\\", true, "C:\\a\\"},
        {"C:\\a\\b", true, "C:\\a\\"},
        {"C:\\a", false, ""},
        {"C:\\a\\\\", false, ""},
        {"/a/b/", true, "/a/"},
        {"/a/b//", true, "/a/"},
        {"/a", false, ""},
        {"/", false, ""},
        {"a/b", true, "a/"},
        {"\\\\server\\share\\dir", true, "\\\\server\\share\\"},
        {"f.txt", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QString parent = "untouched";
        EXPECT_EQ(CUtils::GetParentFolder(c.path, parent), c.ok);
        EXPECT_EQ(parent, c.ok ? QString(c.parent) : QString("untouched"));
    }
}

TEST(PathUtilsTest, CombinePathWritesExactlyOneSlash)
{
    // Separators of both kinds are removed where the two parts meet and one forward slash is put
    // there; those further inside stay as they are. An empty folder gets the slash too, so name
    // turns into /name.
    const struct
    {
        const char* folder;
        const char* name;
        const char* result;
    } cases[] = {
        {"C:\\dir\\\\", "\\\\name.txt", "C:\\dir/name.txt"},
        {"/a//", "//b", "/a/b"},
        {"/a/\\", "\\/b/c", "/a/b/c"},
        {"/a", "b", "/a/b"},
        {"/", "x", "/x"},
        {"", "name", "/name"},
        {"/folder", "", "/folder/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(CUtils::CombinePath(c.folder, c.name), QString(c.result));
    }
}

TEST(PathUtilsTest, ConvertToBackslashes)
{
    EXPECT_EQ(CUtils::ConvertToBackslashes("/a/b\\c/"), QString("\\a\\b\\c\\"));
    EXPECT_EQ(CUtils::ConvertToBackslashes("name"), QString("name"));
}

TEST(PathUtilsTest, LongAndShortFormsKeepThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.path() + "/Some Long Name.document";
    ASSERT_TRUE(Touch(existing));
    // An existing file, a path with .. in it and a DOS short name all come back unchanged, so
    // callers cannot rely on either function to resolve or tidy a path.
    for (const QString& path : {existing, dir.path() + "/missing/../x.txt", QString("C:\\PROGRA~1\\x")}) {
        EXPECT_EQ(CUtils::GetLongFilePath(path), path);
        EXPECT_EQ(CUtils::GetShortFilePath(path), path);
    }
}

TEST(PathUtilsTest, MakeUniqueFilePathAppendsNumberAfterExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString path = "untouched";
    ASSERT_TRUE(CUtils::MakeUniqueFilePath(dir.path(), "form.txt", path));
    EXPECT_EQ(path, dir.path() + "/form.txt");

    ASSERT_TRUE(Touch(dir.path() + "/form.txt"));
    ASSERT_TRUE(CUtils::MakeUniqueFilePath(dir.path(), "form.txt", path));
    EXPECT_EQ(path, dir.path() + "/form.txt1");

    ASSERT_TRUE(Touch(dir.path() + "/form.txt1"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("form.txt2")); // a folder takes the name as well
    ASSERT_TRUE(CUtils::MakeUniqueFilePath(dir.path(), "form.txt", path));
    EXPECT_EQ(path, dir.path() + "/form.txt3");
}

TEST(PathUtilsTest, MakeUniqueFilePathFailsWhenAllNamesTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(Touch(dir.path() + "/a"));
    // With the plain name these are 1000 taken names, which is where the search gives up.
    for (int n = 1; n <= 999; ++n)
        ASSERT_TRUE(Touch(dir.path() + "/a" + QString::number(n)));
    QString path = "untouched";
    EXPECT_FALSE(CUtils::MakeUniqueFilePath(dir.path(), "a", path));
    EXPECT_EQ(path, QString("untouched"));
}

TEST(PathUtilsTest, MakeNumberedFilePathTakesFirstFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A slash at the end of the folder is not doubled. Numbering starts at 0 and fills gaps: with
    // 0 and 2 taken, the next answer is 1.
    EXPECT_EQ(CUtils::MakeNumberedFilePath(dir.path() + "/", "report", "csv"), dir.path() + "/report-0.csv");

    ASSERT_TRUE(Touch(dir.path() + "/report-0.csv"));
    ASSERT_TRUE(Touch(dir.path() + "/report-2.csv"));
    EXPECT_EQ(CUtils::MakeNumberedFilePath(dir.path(), "report", "csv"), dir.path() + "/report-1.csv");
    ASSERT_TRUE(Touch(dir.path() + "/report-1.csv"));
    EXPECT_EQ(CUtils::MakeNumberedFilePath(dir.path(), "report", "csv"), dir.path() + "/report-3.csv");
}

TEST(PathUtilsTest, MakeNumberedFilePathIsEmptyWhenAllNamesTaken)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int n = 0; n <= 9999; ++n)
        ASSERT_TRUE(Touch(dir.path() + "/r-" + QString::number(n) + ".csv"));
    // Running out of numbers is reported by an empty path here, where MakeUniqueFilePath returns
    // false.
    EXPECT_TRUE(CUtils::MakeNumberedFilePath(dir.path(), "r", "csv").isEmpty());

    // Freeing the last number shows that 9999 itself is still tried.
    ASSERT_TRUE(QFile::remove(dir.path() + "/r-9999.csv"));
    EXPECT_EQ(CUtils::MakeNumberedFilePath(dir.path(), "r", "csv"), dir.path() + "/r-9999.csv");
}
