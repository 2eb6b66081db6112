/*
 * Drives the single-file PHP script writer and checks both the text it writes and what that text
 * does when PHP runs it. Each test gets a fresh writer tied to a form, options, an error and
 * result collector and a PHP coder, with its output under a temporary folder. Pages, libraries,
 * style sheets and scripts are added first; GenerateScript then writes the whole to the form page
 * path, where Script reads it and RunScript executes it. Copies of pictures and server scripts are
 * checked in the output folder as soon as the call that makes them returns.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "SingleScriptWriter.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

const QString kInstall = QStringLiteral("scriptgen/scriptwriters/install/");

// Text that a careless literal would break: quotes, backslashes, a "$" and
// the PHP closing tag.
const QString kTrickyText = QStringLiteral("It's \"ok\" C:\\dir\\ $price ?> <?php end\r\nline two");

class SingleScriptWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a usable folder.
        ASSERT_TRUE(m_dir.isValid());
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"),
                              InstallFixtureFolder(m_dir, QStringLiteral("formproc")));
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"),
                              InstallFixtureFolder(m_dir, QStringLiteral("security")));
        // Application settings outlive the fixture and there is no TearDown, so a comment folder
        // set by one test would otherwise put a comment block at the head of the next script.
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));

        m_form.SetFormName(QStringLiteral("contact"));
        SetScriptFolders(&m_options, m_dir.filePath(QStringLiteral("out")));
        m_options.SetScriptStyle(eScriptSingleFile);
        // The writer is given addresses, not copies, so the form and options are filled in first
        // and all four objects must outlive it.
        m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
    }

    QString OutPath(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("out/") + relative);
    }
    // Reads the file anew on each call, so a test that generates twice to the same path sees the
    // later script.
    QString Script() const { return QString::fromUtf8(ReadBytes(m_options.GetFormPagePath())); }

    // What the script prints when PHP runs it; the test library defines the
    // objects the configuration calls.
    QString RunScript()
    {
        QString output;
        // EXPECT rather than ASSERT, because the fatal macros can only be used in functions that
        // return void.
        EXPECT_TRUE(RunPhp({m_options.GetFormPagePath()}, output)) << output.toStdString();
        return output;
    }

    // Members are built in this order and destroyed in reverse: the color factory is there before
    // the form, and the writer goes first, while the objects it was given addresses of still
    // exist.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CCodeGenOptions m_options;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    CSingleScriptWriter m_writer;
};

TEST_F(SingleScriptWriterTest, ScriptHoldsLibraryPagesAndReferredFilesThatPhpReadsBackExactly)
{
    const QString jsPath = m_dir.filePath(QStringLiteral("src/calc.js"));
    ASSERT_TRUE(WriteBytes(jsPath, kTrickyText.toUtf8()));

    // Asked for twice on purpose: the class count of 1 further down shows that the second request
    // adds no second copy.
    m_writer.IncludeFile(QStringLiteral("test-lib.php"));
    m_writer.IncludeFile(QStringLiteral("test-lib.php"));
    // Unlike IncludeFile, this leaves a require_once line in the script instead of the library's
    // text.
    m_writer.HashIncludeFile(QStringLiteral("PEAR.php"));
    QString page0;
    QString page1;
    // The last argument receives the PHP variable that holds the page. The echo below uses it, so
    // the test need not know its number.
    ASSERT_EQ(m_writer.AddFormPageCode(0, QStringLiteral("<p>first</p>"), QString(), page0), 1);
    ASSERT_EQ(m_writer.AddFormPageCode(1, kTrickyText, QString(), page1), 1);
    // Two pieces under one name are joined in call order with nothing between them, which is why
    // the run prints "a{}" directly followed by the tricky text.
    m_writer.IncludeCSSCode(QStringLiteral("a{}"), QStringLiteral("contact.css"));
    m_writer.IncludeCSSCode(kTrickyText, QStringLiteral("contact.css"));
    QString jsLink;
    // The link keeps only the file name and addresses the script itself, which hands out the
    // embedded copy.
    ASSERT_EQ(m_writer.HandleJSFileInclude(jsPath, jsLink), 1);
    EXPECT_EQ(jsLink, "%bvn_self_script%&bvn_get_ref_file=calc.js");

    EXPECT_NE(page0, page1);
    EXPECT_TRUE(page0.startsWith("$var")) << page0.toStdString();
    // Modules print through the configuration; here the last section does.
    m_writer.GetServerSideConfigCoder(11)->AddCode(
        QStringLiteral(
            "echo %1, '|', %2, '|', $ref_file->files['contact.css'], '|', $ref_file->files['calc.js'];")
            .arg(page0, page1));

    ASSERT_EQ(m_writer.GenerateScript(), 1) << m_output.GetErrors().toStdString();
    EXPECT_EQ(m_output.GetFormPagePath(), m_options.GetFormPagePath());
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();

    const QString script = Script();
    // Without a comment file the script opens with the error-handling lines.
    EXPECT_TRUE(script.startsWith("<?PHP\n\r\n@ini_set(\"display_errors\", 0);")) << script.toStdString();
    EXPECT_TRUE(script.endsWith("\r\n\n?>"));
    EXPECT_TRUE(script.contains("require_once(\"PEAR.php\");\r\n"));
    EXPECT_EQ(script.count("class BVN_RefFileList"), 1) << "library copied once, without its own tags";
    // The style sheet written twice is one piece with one registration.
    EXPECT_EQ(script.count("$ref_file->AddRefferedFile('contact.css',"), 1);
    EXPECT_EQ(script.count("$ref_file->AddRefferedFile('calc.js',"), 1);
    // Checked here, before the file is overwritten below, so that it is the generated script that
    // PHP parses.
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());

    // PHP cannot resolve PEAR.php here, so run a copy without that include.
    QString runnable = script;
    runnable.remove(QStringLiteral("require_once(\"PEAR.php\");"));
    // Written over the generated script, because RunScript runs whatever lies at the form page
    // path.
    ASSERT_TRUE(WriteBytes(m_options.GetFormPagePath(), runnable.toUtf8()));
    // The four fields are page 0, page 1, the joined style sheet and calc.js. Exact equality shows
    // that quotes, backslashes, "$price", "?>" and the line break all pass through the PHP
    // literals unchanged.
    EXPECT_EQ(RunScript(), "<p>first</p>|" + kTrickyText + "|a{}" + kTrickyText + "|" + kTrickyText);
}

TEST_F(SingleScriptWriterTest, CommentFileOpensTheScriptAsACommentBlock)
{
    // Init already ran in SetUp without this setting, so the test also requires that the writer
    // looks it up later than that.
    BvnSetAppSettingValue(QStringLiteral("CommentFilesLocation"),
                          InstallFixtureFolder(m_dir, QStringLiteral("comments")));
    ASSERT_EQ(m_writer.GenerateScript(), 1);
    const QString comments = ReadFixture(kInstall + "comments/single-script-main-comments.txt");
    EXPECT_TRUE(Script().startsWith("<?PHP\n/*\r\n" + comments + "\r\n*/\r\n\r\n@ini_set("))
        << Script().toStdString();
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());
}

TEST_F(SingleScriptWriterTest, UnreadableLibraryFileWritesNoScript)
{
    // A readable library comes first, so the failure has to come from the second one and must
    // discard what was already gathered.
    m_writer.IncludeFile(QStringLiteral("test-lib.php"));
    m_writer.IncludeFile(QStringLiteral("missing-lib.php"));
    EXPECT_EQ(m_writer.GenerateScript(), 0);
    EXPECT_FALSE(QFile::exists(m_options.GetFormPagePath()));
    EXPECT_TRUE(m_output.GetErrors().contains("missing-lib.php")) << m_output.GetErrors().toStdString();
}

TEST_F(SingleScriptWriterTest, UnreadableReferredFileLeavesAnErrorButTheScriptIsWritten)
{
    const QString missing = m_dir.filePath(QStringLiteral("src/gone.js"));
    QString link;
    // Returns 1 although the file does not exist: the loss is reported through the output object
    // only. A missing library, in contrast, stops the whole script.
    EXPECT_EQ(m_writer.HandleJSFileInclude(missing, link), 1);
    EXPECT_TRUE(m_output.GetErrors().contains("gone.js")) << m_output.GetErrors().toStdString();
    ASSERT_EQ(m_writer.GenerateScript(), 1);
    EXPECT_TRUE(Script().contains("$ref_file->AddRefferedFile('gone.js',"));
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());
}

TEST_F(SingleScriptWriterTest, LinksPointAtTheScriptItself)
{
    EXPECT_EQ(m_writer.GetActionURL(), "%bvn_self_script%");
    EXPECT_EQ(m_writer.GetFormFillerPlaceholder(), "%bvn_form_filler_place%");
    QString scriptLink;
    QString fillLink;
    EXPECT_EQ(m_writer.GetFillerScriptLink(scriptLink, fillLink), 1);
    EXPECT_EQ(scriptLink, "%bvn_self_script%&bvn_get_ref_file=form-filler-helper.js");
    EXPECT_EQ(fillLink, "%bvn_self_script%&bvn_fill_the_form=1");
    // Only the last part of the path is used, so "/lib/js/gen_validatorv4.js" is linked as
    // "gen_validatorv4.js".
    EXPECT_EQ(m_writer.GetJSRelativePath(QStringLiteral("/lib/js/gen_validatorv4.js")),
              "%bvn_self_script%&bvn_get_ref_file=gen_validatorv4.js");
}

TEST_F(SingleScriptWriterTest, StyleSheetIncludeEmbedsOnlyWhenAskedAndBringsItsImages)
{
    const QString css = m_dir.filePath(QStringLiteral("src/theme.css"));
    ASSERT_TRUE(WriteBytes(css, "body{background:url(images/bg.png)}"));
    const QString picture = m_dir.filePath(QStringLiteral("src/images/bg.png"));
    ASSERT_TRUE(MakePicture(picture, 0xff00ff00, 2, 2));

    QString link;
    // With false the caller gets the link and the pictures are copied at once, but the sheet's
    // text stays out of the script.
    EXPECT_EQ(m_writer.HandleCSSFileInclude(css, link, false), 1);
    EXPECT_EQ(link, "%bvn_self_script%&bvn_get_ref_file=theme.css");
    // The style sheet's pictures go with the form's own images.
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("images/bg.png"))), ReadBytes(picture));
    ASSERT_EQ(m_writer.GenerateScript(), 1);
    EXPECT_FALSE(Script().contains("theme.css"));
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());

    // A second writer and output start without the first one's state. The options are shared, so
    // this run replaces the script at the same path.
    CCodegenOutput output;
    CSingleScriptWriter writer;
    writer.Init(&m_form, &m_options, &output, &m_coder);
    EXPECT_EQ(writer.HandleCSSFileInclude(css, link, true), 1);
    ASSERT_EQ(writer.GenerateScript(), 1);
    EXPECT_TRUE(Script().contains("$ref_file->AddRefferedFile('theme.css',"));
    // The picture address is embedded unchanged and still fits, since the copy lies at
    // images/bg.png under the output folder.
    EXPECT_TRUE(Script().contains("body{background:url(images/bg.png)}"));
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());
}

TEST_F(SingleScriptWriterTest, ServerScriptIsCopiedTrimmedIntoTheIncludesFolder)
{
    const QString source = m_dir.filePath(QStringLiteral("src/hook.php"));
    // PHP sends text outside its tags to the browser, so the blank lines around the tags have to
    // go when the file is copied.
    ASSERT_TRUE(WriteBytes(source, "\r\n  <?php echo 1; ?>\r\n\r\n"));
    QString relative;
    EXPECT_EQ(m_writer.IncludeServersideScriptFile(source, relative), 1);
    // The path handed back is relative to the output folder, with a forward slash, ready for use
    // in an include.
    EXPECT_EQ(relative, "includes/hook.php");
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("includes/hook.php"))), "<?php echo 1; ?>");
    ExpectPhpSyntaxOk(OutPath(QStringLiteral("includes/hook.php")));
}

TEST_F(SingleScriptWriterTest, PagePicturesAreCopiedAndTheStoredPageLinksTheCopy)
{
    const QString picture = m_dir.filePath(QStringLiteral("src/logo.png"));
    ASSERT_TRUE(MakePicture(picture, 0xffff0000, 2, 2));

    QString variable;
    // The page names the picture by its full path on this disk. Adding the page copies the file
    // and rewrites the address, so that path must not show up in the script.
    ASSERT_EQ(m_writer.AddFormPageCode(0, "<p><img src=\"" + picture + "\"></p>", QString(), variable), 1);
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("images/logo.png"))), ReadBytes(picture));
    ASSERT_EQ(m_writer.GenerateScript(), 1);
    EXPECT_TRUE(Script().contains("src=\"images/logo.png\"")) << Script().toStdString();
    EXPECT_FALSE(Script().contains(picture));
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());
}

TEST_F(SingleScriptWriterTest, SectionsOutsideTheTwelveAreRefused)
{
    EXPECT_NE(m_writer.GetServerSideConfigCoder(0), nullptr);
    // Valid sections run from 0 to 11; 12 and -1 are the nearest values outside on either side.
    EXPECT_NE(m_writer.GetServerSideConfigCoder(11), nullptr);
    EXPECT_THROW(m_writer.GetServerSideConfigCoder(12), CInvalidArgException);
    EXPECT_THROW(m_writer.GetServerSideConfigCoder(-1), CInvalidArgException);
}

TEST_F(SingleScriptWriterTest, VariablesAreCountedSoNoneRepeats)
{
    // Numbering starts at 1 for a fresh writer, and each call moves the counter on even if the
    // name is never used.
    EXPECT_EQ(m_writer.CreateVariable(), QStringLiteral("$var1"));
    EXPECT_EQ(m_writer.CreateVariable(), QStringLiteral("$var2"));
}

} // namespace
