/*
 * Checks how the common writer base publishes images, scripts, style sheets, server scripts, the
 * form data folder and generated text. One writer is bound to the shared form, options and output
 * before a test starts, so repeated calls act as one run and a further Init begins the next.
 * Results are compared with the files on disk, the records in the generated file list, and the
 * collected errors and warnings. The last test covers the ordered key and value list, the type in
 * which the writer hands out default values.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "InvalidArgException.h"
#include "KeyValue.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "ScriptWriterBase.h"
#include "ScriptgenTestSupport.h"
#include "StringUtils.h"
#include "Utils.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// Holds one ready writer for each test. GoogleTest builds a new fixture object every time, so
// files remembered by the writer never pass from one test to another, while application settings
// would.
class ScriptWriterBaseTest : public WriterFolderTest
{
protected:
    void SetUp() override
    {
        WriterFolderTest::SetUp();
        // Only the page name is given, so the other folders keep the helper's defaults; the tests
        // below find them as images, css, scripts and formdata.
        SetFolders(QStringLiteral("form.php"));
        m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
        // These settings may follow Init, because the writer looks them up when a call needs them:
        // a test below removes SecurityFiles after Init and gets the error for a missing setting.
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"),
                              GoldenPath(QStringLiteral("scriptgen/writers/security")));
        BvnSetAppSettingValue(QStringLiteral("CommentFilesLocation"),
                              GoldenPath(QStringLiteral("scriptgen/writers/comments")));
    }

    // Later tests of this process start without them, as a fresh process does.
    void TearDown() override
    {
        BvnRemoveAppSettingValue(QStringLiteral("SecurityFiles"));
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));
    }

    // Counts the matches where Find would stop at an index, so a file recorded twice shows up as
    // 2. Paths are compared as exact text; pass them as Out builds them.
    int RecordsOf(const QString& path) const
    {
        int count = 0;
        CGeneratedFileArray* files = m_output.GetGeneratedFileArray();
        for (int i = 0; i < files->GetSize(); ++i)
            count += files->GetAt(i)->FilePath == path ? 1 : 0;
        return count;
    }

    CTestScriptWriter m_writer;
};

// The second call has to return 1 and the same link without adding another record, since several
// pages of a form may use one picture.
TEST_F(ScriptWriterBaseTest, ImageCopiedTwiceIsRecordedOnceAndLinkedFromTheFormPage)
{
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("logo.png"))));
    QString link;
    EXPECT_EQ(m_writer.CopyImageFile(Src(QStringLiteral("logo.png")), link), 1);
    EXPECT_EQ(m_writer.CopyImageFile(Src(QStringLiteral("logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo.png"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("images/logo.png"))), ReadBytes(Src(QStringLiteral("logo.png"))));
    EXPECT_EQ(RecordsOf(Out(QStringLiteral("images/logo.png"))), 1);
    EXPECT_FALSE(m_output.IsErrorPresent());
}

// Within a run the writer may rely on having copied a source already, but a changed source must
// reach the output in the next run. Init is what separates the two, even with the same output
// object.
TEST_F(ScriptWriterBaseTest, ImageChangedBeforeTheNextRunIsCopiedAgain)
{
    const QString source = Src(QStringLiteral("logo.png"));
    ASSERT_TRUE(MakePicture(source));
    QString link;
    ASSERT_EQ(m_writer.CopyImageFile(source, link), 1);
    // The new picture must differ in its bytes from the first, or the final comparison would pass
    // with the old copy still in place.
    QImage changed(7, 3, QImage::Format_ARGB32);
    changed.fill(Qt::red);
    ASSERT_TRUE(changed.save(source, "PNG"));
    // The next run, as a new generation of the same writer starts it.
    m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
    ASSERT_EQ(m_writer.CopyImageFile(source, link), 1);
    // The name is logo.png again and not logo-1.png: Init gives up the names of the earlier run,
    // and a file left on disk does not count as a clash.
    EXPECT_EQ(link, QStringLiteral("images/logo.png"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("images/logo.png"))), ReadBytes(source));
}

// A source that does not exist is a failure and not a refusal: the call returns 0, records an
// error and leaves the caller's link as it was.
TEST_F(ScriptWriterBaseTest, MissingImageIsAnErrorAndGivesNoLink)
{
    QString link = QStringLiteral("unchanged");
    EXPECT_EQ(m_writer.CopyImageFile(Src(QStringLiteral("none.png")), link), 0);
    EXPECT_EQ(link, QStringLiteral("unchanged"));
    EXPECT_TRUE(m_output.GetErrors().contains(
        QStringLiteral("Failed copying %1 to %2")
            .arg(Src(QStringLiteral("none.png")), Out(QStringLiteral("images/none.png")))));
}

TEST_F(ScriptWriterBaseTest, CSSImageGoesIntoTheStyleImagesFolder)
{
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("bg.png"))));
    QString link;
    EXPECT_EQ(m_writer.CopyCSSImageFile(Src(QStringLiteral("bg.png")), link), 1);
    // The link is relative to the style sheet in css, so images/bg.png stands for the file
    // css/images/bg.png. Seen from the form page the same link would lead to another folder.
    EXPECT_EQ(link, QStringLiteral("images/bg.png"));
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("css/images/bg.png"))));
    EXPECT_EQ(RecordsOf(Out(QStringLiteral("css/images/bg.png"))), 1);
}

TEST_F(ScriptWriterBaseTest, ScriptIsCopiedAndLinkedRelativeToTheMainScript)
{
    // A form page in a sub-folder climbs out of it.
    m_options.SetFolderSetting(QStringLiteral("forms/form.php"), QStringLiteral("images"),
                               QStringLiteral("js/lib"), QStringLiteral("css"), QStringLiteral("formdata"),
                               QStringLiteral("includes"), QStringLiteral("templ"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("a.js")), "var a = 1;"));
    QString link;
    EXPECT_EQ(m_writer.HandleJSFileInclude(Src(QStringLiteral("a.js")), link), 1);
    // The page lies in forms, so the link goes up one folder and then down into js/lib.
    EXPECT_EQ(link, QStringLiteral("../js/lib/a.js"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("js/lib/a.js"))), QByteArray("var a = 1;"));
    EXPECT_EQ(RecordsOf(Out(QStringLiteral("js/lib/a.js"))), 1);
}

// Pictures are taken from the images folder beside the sheet. They are needed even when the sheet
// itself is not copied, and asking twice must not record them twice.
TEST_F(ScriptWriterBaseTest, StyleSheetBringsItsImagesFolderWithOrWithoutCopy)
{
    const QString sheet = Src(QStringLiteral("theme/site.css"));
    ASSERT_TRUE(WriteBytes(sheet, "body{}"));
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("theme/images/a.png"))));
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("theme/images/b.png"))));

    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        QString link;
        EXPECT_EQ(m_writer.HandleCSSFileInclude(sheet, link, copy), 1);
        // The base links the path as given, the copy when there is one.
        EXPECT_EQ(link, copy ? Out(QStringLiteral("css/site.css")) : sheet);
        // This works only because false comes first in the loop; a sheet copied by an earlier pass
        // would still be there and fail the check for the pass without a copy.
        EXPECT_EQ(QFile::exists(Out(QStringLiteral("css/site.css"))), copy);
        EXPECT_TRUE(QFile::exists(Out(QStringLiteral("css/images/a.png"))));
        EXPECT_TRUE(QFile::exists(Out(QStringLiteral("css/images/b.png"))));
    }
    // Both passes used the same writer and output, so the second one must have recognised the
    // pictures as already copied.
    EXPECT_EQ(RecordsOf(Out(QStringLiteral("css/images/a.png"))), 1);

    // A new run copies them again, as every run lists its files.
    ASSERT_TRUE(QDir(Out(QStringLiteral("css/images"))).removeRecursively());
    CCodegenOutput next;
    m_writer.Init(&m_form, &m_options, &next, &m_coder);
    QString link;
    EXPECT_EQ(m_writer.HandleCSSFileInclude(sheet, link, false), 1);
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("css/images/a.png"))));
}

// A style sheet named without its folder (the form's own, which the run
// writes) has no pictures beside it: none come from the current folder, or
// from the root that its empty folder would name.
TEST_F(ScriptWriterBaseTest, StyleSheetNamedWithoutItsFolderBringsNoPictures)
{
    // The current folder belongs to the whole process. The destructor puts it back on every way
    // out, including the early return of a failed ASSERT, so later tests are not affected.
    struct SCurrentFolder
    {
        // Taken when restore is created, which has to happen before the setCurrent call below.
        const QString saved = QDir::currentPath();
        ~SCurrentFolder() { QDir::setCurrent(saved); }
    } restore;
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("theme/images/a.png"))));
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("images/b.png"))));
    ASSERT_TRUE(QDir::setCurrent(m_src));
    for (const QString& sheet : {QStringLiteral("theme/site.css"), QStringLiteral("contact.css")}) {
        SCOPED_TRACE(sheet.toStdString());
        QString link;
        EXPECT_EQ(m_writer.HandleCSSFileInclude(sheet, link, false), 1);
        EXPECT_EQ(link, sheet);
    }
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("css/images"))));
    EXPECT_EQ(m_output.GetGeneratedFileArray()->GetSize(), 0);
    EXPECT_EQ(m_output.GetWarnings(), QString());
}

// The second call must add to the file and not replace it: the sheet holds both rules in call
// order, with their line ends unchanged.
TEST_F(ScriptWriterBaseTest, CSSCodeForOneFileIsAppended)
{
    EXPECT_EQ(m_writer.IncludeCSSCode(QStringLiteral(".a{}\r\n"), QStringLiteral("form.css")), 1);
    EXPECT_EQ(m_writer.IncludeCSSCode(QStringLiteral(".b{}\r\n"), QStringLiteral("form.css")), 1);
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("css/form.css"))), QByteArray(".a{}\r\n.b{}\r\n"));
}

// The missing file stands between two good ones, so the call has already done part of its work
// when it fails. It returns 0, and the error names both source and destination.
TEST_F(ScriptWriterBaseTest, CopyFilesStopsAtTheFirstFailureWithItsMessage)
{
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("one.txt")), "1"));
    CStringArrayEx files{Src(QStringLiteral("one.txt")), Src(QStringLiteral("missing.txt")),
                         Src(QStringLiteral("one.txt"))};
    const QString folder = Out(QStringLiteral("lib"));
    EXPECT_EQ(m_writer.CopyFiles(&files, folder), 0);
    // The file copied before the failure stays; the call does not undo its earlier copies.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/one.txt")));
    EXPECT_TRUE(m_output.GetErrors().contains(
        QStringLiteral("Failed copying file \r\n (source file:%1 \r\n destination file:%2)")
            .arg(Src(QStringLiteral("missing.txt")), folder + QStringLiteral("/missing.txt"))));

    // The target already exists from the failed call, so this also shows that copying over an
    // existing file counts as success.
    CStringArrayEx good{Src(QStringLiteral("one.txt"))};
    EXPECT_EQ(m_writer.CopyFiles(&good, folder), 1);
}

// White space at both ends is cut off. PHP sends text outside its tags to the browser as it is, so
// a blank line before the opening tag would go out ahead of the headers.
TEST_F(ScriptWriterBaseTest, ServerScriptIsCopiedTrimmed)
{
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("ext.php")), "\r\n  <?php echo 1; ?>\n\n"));
    const QString target = Out(QStringLiteral("includes/ext.php"));
    EXPECT_EQ(m_writer.CopyServersideScript(Src(QStringLiteral("ext.php")), target), 1);
    EXPECT_EQ(ReadBytes(target), QByteArray("<?php echo 1; ?>"));
    EXPECT_EQ(RecordsOf(target), 1);

    EXPECT_EQ(m_writer.CopyServersideScript(Src(QStringLiteral("none.php")), target), 0);
    EXPECT_TRUE(m_output.GetErrors().contains(QStringLiteral("Failed reading ServersideScript file ") +
                                              Src(QStringLiteral("none.php"))));
}

// The form data folder needs a record of its own, marked as a folder and as writeable, besides the
// records of the two files put into it.
TEST_F(ScriptWriterBaseTest, FormDataFolderIsMadeAndLockedWithTheSecurityFiles)
{
    QString relative;
    EXPECT_EQ(m_writer.MakeFormDataFolderPath(relative), 1);
    // The relative path starts from the form page's folder, here the output root, while the output
    // object keeps the bare folder name.
    EXPECT_EQ(relative, QStringLiteral("./formdata"));
    EXPECT_EQ(m_output.GetFormdataFolderName(), QStringLiteral("formdata"));

    const QString folder = Out(QStringLiteral("formdata"));
    CGeneratedFileArray* files = m_output.GetGeneratedFileArray();
    const int index = files->Find(folder);
    // An ASSERT, because a negative index means that the folder was not found, and the GetAt calls
    // below must not run with it.
    ASSERT_GE(index, 0);
    EXPECT_EQ(files->GetAt(index)->IsFolder, 1);
    EXPECT_EQ(files->GetAt(index)->MakeWriteable, 1);

    // The rules are stored as denyall-htaccess.txt and get the name .htaccess only in the output;
    // index.html keeps its name.
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/.htaccess")),
              ReadBytes(GoldenPath(QStringLiteral("scriptgen/writers/security/denyall-htaccess.txt"))));
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/index.html")),
              ReadBytes(GoldenPath(QStringLiteral("scriptgen/writers/security/index.html"))));
    EXPECT_EQ(RecordsOf(folder + QStringLiteral("/.htaccess")), 1);
    EXPECT_EQ(RecordsOf(folder + QStringLiteral("/index.html")), 1);
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// A form-data folder that is a link to a site's folder out of the output
// gets none of the security files: the site keeps its own, and the run
// fails saying why.
TEST_F(ScriptWriterBaseTest, AFormDataFolderLinkedOutOfTheOutputIsNeverWrittenThrough)
{
    // Lies beside the output folder and not in it, so a link to it leads out of the tree the run
    // may write to.
    const QString site = m_dir.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(site));
    // Made by hand because the link has to be in place before the writer's first call, which would
    // otherwise create the folder.
    ASSERT_TRUE(QDir().mkpath(m_out));
    // These have the same names as the two security files, so writing through the link would
    // replace their text and fail the comparisons below.
    ASSERT_TRUE(WriteBytes(site + QStringLiteral("/.htaccess"), "the site's rules"));
    ASSERT_TRUE(WriteBytes(site + QStringLiteral("/index.html"), "the site's page"));
    ASSERT_TRUE(QFile::link(site, Out(QStringLiteral("formdata"))));
    QString relative;
    m_writer.MakeFormDataFolderPath(relative);
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/.htaccess")), QByteArray("the site's rules"));
    EXPECT_EQ(ReadBytes(site + QStringLiteral("/index.html")), QByteArray("the site's page"));
    EXPECT_TRUE(m_output.GetErrors().contains(QStringLiteral("The folder %1 is a link that leads out of %2")
                                                  .arg(Out(QStringLiteral("formdata")), m_out)))
        << m_output.GetErrors().toStdString();
}

// A deny-all .htaccess in the output folder would shut visitors out of the form page itself, and
// one in images would block its pictures. Such folders must therefore stay without the security
// files, and the call still returns 1.
TEST_F(ScriptWriterBaseTest, FormDataFolderThatIsAWebFolderGetsNoSecurityFiles)
{
    // "" and "." name the output folder itself; "images" is published too.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral("images")}) {
        SCOPED_TRACE(name.toStdString());
        SetFolders(QStringLiteral("form.php"), name);
        QString relative;
        EXPECT_EQ(m_writer.MakeFormDataFolderPath(relative), 1);
        // The path comes from the options, since for an empty name or "." the folder to look in is
        // the output folder.
        EXPECT_FALSE(QFile::exists(
            CUtils::CombinePath(m_options.GetFormdataFolderPath(), QStringLiteral(".htaccess"))));
        EXPECT_FALSE(QFile::exists(
            CUtils::CombinePath(m_options.GetFormdataFolderPath(), QStringLiteral("index.html"))));
    }
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// The call returns 1 although an error is recorded, so the return code alone does not tell whether
// the folder was locked; the error list does.
TEST_F(ScriptWriterBaseTest, MissingSecuritySettingIsAnErrorButTheFolderIsStillMade)
{
    BvnRemoveAppSettingValue(QStringLiteral("SecurityFiles"));
    QString relative;
    EXPECT_EQ(m_writer.MakeFormDataFolderPath(relative), 1);
    const QString folder = Out(QStringLiteral("formdata"));
    EXPECT_TRUE(CUtils::FolderExists(folder));
    EXPECT_GE(m_output.GetGeneratedFileArray()->Find(folder), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/.htaccess")));
    // The whole text is compared, so the missing setting must be reported once, although two files
    // depend on it.
    EXPECT_EQ(m_output.GetErrors(), QStringLiteral("Setting not found: SecurityFiles\n\n"));
}

// Without an item the placeholder is the element name between percent signs; with one it is the
// MD5 of name and item joined. A default is recorded under the plain name, and for an item the
// recorded value is the item itself: "x" with default "checked" records x.
TEST_F(ScriptWriterBaseTest, ElementValueStringMakesPlaceholdersAndRecordsDefaults)
{
    // The hashed text is the name colour followed directly by the item x, with nothing in between.
    const QString md5Key = CStringUtils::GetMD5OfText(QStringLiteral("colourx"));
    struct Case
    {
        const char* item;
        const char* defaultValue;
        QString expected;
        const char* recorded; // null: nothing recorded
    } cases[] = {
        {"", "", QStringLiteral("%colour%"), nullptr},
        {"", "blue", QStringLiteral("%colour%"), "blue"},
        {"x", "", u'%' + md5Key + u'%', nullptr},
        {"x", "checked", u'%' + md5Key + u'%', "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.item, c.defaultValue).toStdString());
        // Defaults pile up in a writer, so each case needs a new one for the expected size of 0 or
        // 1 to hold.
        CTestScriptWriter writer;
        writer.Init(&m_form, &m_options, &m_output, &m_coder);
        EXPECT_EQ(writer.GetElementValueString(QStringLiteral("colour"), QString::fromUtf8(c.item),
                                               QString::fromUtf8(c.defaultValue)),
                  c.expected);
        CKeyValueArray* defaults = writer.GetDefaultValues();
        // An ASSERT, because the list throws on an index outside its range and the GetAt(0) below
        // needs an entry.
        ASSERT_EQ(defaults->GetSize(), c.recorded ? 1 : 0);
        if (c.recorded) {
            QString key, value;
            defaults->GetAt(0, key, value);
            EXPECT_EQ(key, QStringLiteral("colour"));
            EXPECT_EQ(value, QString::fromUtf8(c.recorded));
        }
    }
    // The hash must be 32 lower-case characters, the same form that PHP's md5() gives.
    EXPECT_EQ(md5Key.size(), 32);
    EXPECT_EQ(md5Key, md5Key.toLower());
}

TEST_F(ScriptWriterBaseTest, OpeningCommentsComeFromTheCommentFolder)
{
    QString comments;
    EXPECT_EQ(
        m_writer.GetMainScriptOpeningComments(QStringLiteral("single-script-main-comments.txt"), comments),
        1);
    EXPECT_EQ(comments,
              ReadFixture(QStringLiteral("scriptgen/writers/comments/single-script-main-comments.txt")));

    QString none;
    // A comment file that is not there gives 0 and leaves the text empty, but it is no error: a
    // script can do without its opening comments. The missing setting below is treated the same
    // way, unlike a missing SecurityFiles.
    EXPECT_EQ(m_writer.GetMainScriptOpeningComments(QStringLiteral("multi-script-main-comments.txt"), none),
              0);
    BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));
    EXPECT_EQ(m_writer.GetMainScriptOpeningComments(QStringLiteral("single-script-main-comments.txt"), none),
              0);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(m_output.IsErrorPresent());
}

// Asking for an include twice must give one require_once line, and the lines keep the order in
// which the names were first added.
TEST_F(ScriptWriterBaseTest, HashIncludesAndErrorHandlingGoToSectionZero)
{
    m_writer.HashIncludeFile(QStringLiteral("formproc.inc"));
    m_writer.HashIncludeFile(QStringLiteral("extra.inc"));
    m_writer.HashIncludeFile(QStringLiteral("formproc.inc"));
    m_writer.AddErrorHandling();
    // Has to come after the last HashIncludeFile call and before the code is read, as it brings
    // the collected includes into the section.
    EXPECT_EQ(m_writer.UpdateHashIncludes(), 1);
    const QString code = m_writer.m_section.GetCode();
    EXPECT_TRUE(code.contains(
        QStringLiteral("@ini_set(\"display_errors\", 0);//the error handler is added later in FormProc\r\n"
                       "error_reporting(E_ALL & ~((defined('E_STRICT')?E_STRICT:0)|E_NOTICE));\r\n")))
        << code.toStdString();
    EXPECT_EQ(code.count(QStringLiteral("require_once(\"formproc.inc\");")), 1) << code.toStdString();
    EXPECT_EQ(code.count(QStringLiteral("require_once(\"extra.inc\");")), 1) << code.toStdString();
    EXPECT_LT(code.indexOf(QStringLiteral("formproc.inc")), code.indexOf(QStringLiteral("extra.inc")));
}

// A page is rewritten in place as its files are copied. A refused file costs a warning, but the
// call still returns 1 and the rest of the page is handled.
TEST_F(ScriptWriterBaseTest, LinkedFilesAreCopiedAndRefusalsBecomeWarnings)
{
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("pic.png"))));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("secret.txt")), "password=1"));
    QString page = QStringLiteral("<html><body><img src=\"%1\"><img src=\"%2\"></body></html>")
                       .arg(Src(QStringLiteral("pic.png")), Src(QStringLiteral("secret.txt")));
    EXPECT_EQ(m_writer.CopyLinkedFiles(page), 1);

    EXPECT_TRUE(page.contains(QStringLiteral("src=\"images/pic.png\""))) << page.toStdString();
    EXPECT_TRUE(QFile::exists(Out(QStringLiteral("images/pic.png"))));
    EXPECT_EQ(RecordsOf(Out(QStringLiteral("images/pic.png"))), 1);
    // The text file keeps its link and is not published.
    EXPECT_TRUE(page.contains(Src(QStringLiteral("secret.txt")))) << page.toStdString();
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("images/secret.txt"))));
    EXPECT_TRUE(m_output.GetWarnings().contains(Src(QStringLiteral("secret.txt"))))
        << m_output.GetWarnings().toStdString();
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

TEST_F(ScriptWriterBaseTest, GeneratedTextReplacesThePageOnlyWhenSomethingCameBack)
{
    QString page = QStringLiteral("<p>no links</p>");
    EXPECT_EQ(m_writer.CopyLinkedFiles(page), 1);
    EXPECT_EQ(page, QStringLiteral("<p>no links</p>"));
    EXPECT_EQ(m_writer.GenerateFile(QStringLiteral("/ignored"), QStringLiteral("x")), 1);

    // An empty page links nothing: no error.
    for (QString empty : {QString(), QStringLiteral(" \r\n")}) {
        // The loop variable is a copy because the call takes the page by reference and may rewrite
        // it.
        EXPECT_EQ(m_writer.CopyLinkedFiles(empty), 1);
        EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
    }
}

TEST(KeyValueArrayTest, KeepsOrderAndRefusesIndexesOutsideTheList)
{
    CKeyValueArray pairs;
    pairs.Add(QStringLiteral("a"), QStringLiteral("1"));
    // The other form of Add takes a ready object. The test never deletes it, which leaves the list
    // as its owner.
    pairs.Add(new CKeyValue(QStringLiteral("b"), QStringLiteral("2")));
    ASSERT_EQ(pairs.GetSize(), 2);
    QString key, value;
    pairs.GetAt(1, key, value);
    EXPECT_EQ(key, QStringLiteral("b"));
    EXPECT_EQ(value, QStringLiteral("2"));
    // With two pairs the valid indexes are 0 and 1, so 2 is the first one past the end. Both forms
    // of GetAt must throw and not return an empty pair.
    EXPECT_THROW(pairs.GetAt(2, key, value), CInvalidArgException);
    EXPECT_THROW(pairs.GetAt(-1), CInvalidArgException);
}
} // namespace
