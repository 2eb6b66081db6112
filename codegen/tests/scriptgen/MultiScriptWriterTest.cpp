/*
 * Runs CMultiscriptWriter against a temporary folder and checks both the files it leaves there and
 * what PHP makes of them. The fixture points the settings at fixture folders and ties one form,
 * options, output and coder to the writer through Init. Adding content hands back a PHP
 * expression, which GenerateAndRun echoes from the last configuration section, so that the running
 * script prints the content back for comparison. Content and library names have to be given before
 * the script is generated.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

const QString kInstall = QStringLiteral("scriptgen/scriptwriters/install/");

// Text that a careless literal would break: quotes, backslashes, a "$" and
// the PHP closing tag.
const QString kTrickyText = QStringLiteral("It's \"ok\" C:\\dir\\ $price ?> <?php end\r\nline two");

// Reaches the writer's content variables directly.
class CMultiscriptWriterProbe : public CMultiscriptWriter
{
public:
    using CMultiscriptWriter::AppendToTemplateScript;
};

class MultiScriptWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"),
                              InstallFixtureFolder(m_dir, QStringLiteral("formproc")));
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"),
                              InstallFixtureFolder(m_dir, QStringLiteral("security")));
        // The settings are changed through free functions and the fixture has no TearDown, so a
        // comments folder set by one test could still be in force for the next.
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));
        m_form.SetFormName(QStringLiteral("contact"));
        SetFolders(QStringLiteral("out"), QStringLiteral("templ"));
    }

    // The output folder is taken below the temporary folder, the templates folder as it is given,
    // relative to the output: "out" with "templ" means out/templ. Init runs again here, so a test
    // can change the folders after SetUp, before it adds content.
    void SetFolders(const QString& output, const QString& templates)
    {
        SetScriptFolders(&m_options, m_dir.filePath(output), QStringLiteral("contact.php"), templates);
        m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
    }

    QString Script() const { return QString::fromUtf8(ReadBytes(m_options.GetFormPagePath())); }
    // Fixed to "out", the folder SetUp chooses; it does not follow a later SetFolders call.
    QString OutPath(const QString& relative) const
    {
        return m_dir.filePath(QStringLiteral("out/") + relative);
    }

    // Generates, checks every PHP file, and runs the main script with a last
    // section that prints the expression, as a module would use it.
    QString GenerateAndRun(const QString& expression)
    {
        m_writer.IncludeFile(QStringLiteral("test-lib.php"));
        // Index 11 is the last section, since 12 is refused, so the echo comes after what the
        // other sections set up. For "$page_1" the added line is "echo $page_1;".
        m_writer.GetServerSideConfigCoder(11)->AddCode(QStringLiteral("echo ") + expression + u';');
        return GenerateAndRunContactScript(m_writer, m_output, m_options);
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CCodeGenOptions m_options;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    // Declared last so that it is destroyed first, while the objects whose addresses Init received
    // still exist.
    CMultiscriptWriterProbe m_writer;
};

TEST_F(MultiScriptWriterTest, SeparateTemplateFilesAreReadAtRunTime)
{
    QString variable;
    ASSERT_EQ(m_writer.AddFormPageCode(0, kTrickyText, QString(), variable), 1);
    // What comes back is an expression, not a variable's name; dirname(__FILE__) makes it
    // independent of the folder PHP is started in.
    EXPECT_EQ(variable, "bvn_readfile(dirname(__FILE__).\"/templ/contact_form_page_0.txt\")");
    // The file is there before GenerateScript runs and holds the text unescaped, since PHP reads
    // it as data instead of parsing it.
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("templ/contact_form_page_0.txt"))), kTrickyText.toUtf8());
    // The templates folder is not web-visible, so it is protected.
    EXPECT_TRUE(QFile::exists(OutPath(QStringLiteral("templ/.htaccess"))));
    EXPECT_TRUE(QFile::exists(OutPath(QStringLiteral("templ/index.html"))));

    EXPECT_EQ(GenerateAndRun(variable), kTrickyText);
    EXPECT_FALSE(QFile::exists(OutPath(QStringLiteral("includes/contact-templ.php"))));
    EXPECT_TRUE(Script().contains("require_once(dirname(__FILE__).\"/includes/contact-lib.php\");"));
    EXPECT_TRUE(m_output.GetGeneratedFileArray()->Find(
                    OutPath(QStringLiteral("templ/contact_form_page_0.txt"))) >= 0);
}

TEST_F(MultiScriptWriterTest, TemplatesTwoLevelsUpKeepTheirClimbInTheLink)
{
    // The output folder exists, as one chosen by the user does: the file
    // system resolves the climb only through existing folders.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("site/forms/contact"))));
    SetFolders(QStringLiteral("site/forms/contact"), QStringLiteral("../../templ"));
    QString variable;
    ASSERT_EQ(m_writer.IncludeContent(QStringLiteral("thanks"), QStringLiteral("Thank you"), variable, 0), 1)
        << m_output.GetErrors().toStdString();
    EXPECT_TRUE(variable.contains("\"/../../templ/contact_thanks.txt\"")) << variable.toStdString();
    EXPECT_EQ(GenerateAndRun(variable), "Thank you");
}

TEST_F(MultiScriptWriterTest, ContentVariablesGoIntoOneTemplScript)
{
    m_options.SetSeperateTemplFiles(false);
    QString page;
    QString mail;
    ASSERT_EQ(m_writer.AddFormPageCode(1, kTrickyText, QString(), page), 1);
    ASSERT_EQ(m_writer.IncludeContent(QStringLiteral("mail.html"), QStringLiteral("<b>hi</b>"), mail, 0), 1);
    // The 1 in the name is the page number passed in; the digits after it are the writer's own
    // count, which the pattern leaves open.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$form_page_1_\\d+$")).match(page).hasMatch())
        << page.toStdString();
    // A name a PHP variable cannot hold is made into one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$mail_html_\\d+$")).match(mail).hasMatch())
        << mail.toStdString();

    EXPECT_EQ(GenerateAndRun(page + QStringLiteral(", '|', ") + mail), kTrickyText + "|<b>hi</b>");
    ExpectPhpSyntaxOk(OutPath(QStringLiteral("includes/contact-templ.php")));
    EXPECT_TRUE(Script().contains("require_once(dirname(__FILE__).\"/includes/contact-templ.php\");"));
    EXPECT_FALSE(QDir(OutPath(QStringLiteral("templ"))).exists());
}

TEST_F(MultiScriptWriterTest, ContentVariablesAreCountedSoNoneRepeats)
{
    m_options.SetSeperateTemplFiles(false);
    QString first;
    QString second;
    // The same name is used twice: only the count keeps the second assignment from overwriting the
    // first when both are in one script.
    m_writer.AppendToTemplateScript(QStringLiteral("page"), QStringLiteral("a"), first);
    m_writer.AppendToTemplateScript(QStringLiteral("page"), QStringLiteral("b"), second);
    EXPECT_EQ(first, QStringLiteral("$page_1"));
    EXPECT_EQ(second, QStringLiteral("$page_2"));
}

TEST_F(MultiScriptWriterTest, WithoutLibraryFilesAnEmptyLibraryIsStillWrittenAndIncluded)
{
    BvnSetAppSettingValue(QStringLiteral("CommentFilesLocation"),
                          InstallFixtureFolder(m_dir, QStringLiteral("comments")));
    // No IncludeFile call comes before this, so the library consists of the PHP tags alone.
    ASSERT_EQ(m_writer.GenerateScript(), 1);
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("includes/contact-lib.php"))), "<?PHP\r\n\r\n?>");
    ExpectPhpSyntaxOk(OutPath(QStringLiteral("includes/contact-lib.php")));
    ExpectPhpSyntaxOk(m_options.GetFormPagePath());

    const QString comments = ReadFixture(kInstall + "comments/multi-script-main-comments.txt");
    const QString script = Script();
    EXPECT_TRUE(script.startsWith("<?PHP\r\n/*\r\n" + comments + "\r\n*/\r\n\r\n@ini_set("))
        << script.toStdString();
    EXPECT_TRUE(script.endsWith("require_once(dirname(__FILE__).\"/includes/contact-lib.php\");\r\n\r\n?>"))
        << script.toStdString();
    EXPECT_EQ(m_output.GetFormPagePath(), m_options.GetFormPagePath());
}

TEST_F(MultiScriptWriterTest, UnreadableLibraryFileWritesNoMainScript)
{
    // The missing file makes GenerateScript return 0, with the file's name in the errors, and
    // neither the main script nor the library is left on disk.
    m_writer.IncludeFile(QStringLiteral("missing-lib.php"));
    EXPECT_EQ(m_writer.GenerateScript(), 0);
    EXPECT_FALSE(QFile::exists(m_options.GetFormPagePath()));
    EXPECT_FALSE(QFile::exists(OutPath(QStringLiteral("includes/contact-lib.php"))));
    EXPECT_TRUE(m_output.GetErrors().contains("missing-lib.php"));
}

TEST_F(MultiScriptWriterTest, LinksAreRelativeToTheMainScript)
{
    EXPECT_EQ(m_writer.GetActionURL(), "%bvn_self_script%");
    // Only the file name of the path is used. The sheet named after the form gets the extra query,
    // and the comparison minds case: Contact.css is linked without it, as theme.css is.
    EXPECT_EQ(m_writer.GetCSSLink(QStringLiteral("/anywhere/contact.css")),
              "style/contact.css?r=%bvn_css_rand%");
    EXPECT_EQ(m_writer.GetCSSLink(QStringLiteral("/anywhere/theme.css")), "style/theme.css");
    EXPECT_EQ(m_writer.GetCSSLink(QStringLiteral("/anywhere/Contact.css")), "style/Contact.css");
    EXPECT_EQ(m_writer.GetJSRelativePath(QStringLiteral("/anywhere/calc.js")), "scripts/calc.js");
    EXPECT_EQ(m_writer.IsModuleRequired(IScriptWriter::eModuleTwo), 0);
    EXPECT_EQ(m_writer.IsModuleRequired(IScriptWriter::eModuleOne), 1);
    EXPECT_THROW(m_writer.GetServerSideConfigCoder(12), CInvalidArgException);

    const QString source = m_dir.filePath(QStringLiteral("src/hook.php"));
    // Blanks around the code are trimmed in the copy; PHP would print the two leading spaces as
    // output when the file is included.
    ASSERT_TRUE(WriteBytes(source, "  <?php echo 1; ?>\n"));
    QString relative;
    EXPECT_EQ(m_writer.IncludeServersideScriptFile(source, relative), 1);
    EXPECT_EQ(relative, "./includes/hook.php");
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("includes/hook.php"))), "<?php echo 1; ?>");
    ExpectPhpSyntaxOk(OutPath(QStringLiteral("includes/hook.php")));
}

TEST_F(MultiScriptWriterTest, PagePicturesAreCopiedAndTheTemplateLinksTheCopy)
{
    const QString picture = m_dir.filePath(QStringLiteral("src/logo.png"));
    ASSERT_TRUE(MakePicture(picture, 0xffff0000, 2, 2));

    QString variable;
    // Adding the page is enough to copy the picture; no script is generated here. The absolute
    // path in the markup becomes images/logo.png, relative to the main script.
    ASSERT_EQ(m_writer.AddFormPageCode(0, "<p><img src=\"" + picture + "\"></p>", QString(), variable), 1);
    EXPECT_EQ(ReadBytes(OutPath(QStringLiteral("images/logo.png"))), ReadBytes(picture));
    const QString page =
        QString::fromUtf8(ReadBytes(OutPath(QStringLiteral("templ/contact_form_page_0.txt"))));
    EXPECT_TRUE(page.contains("src=\"images/logo.png\"")) << page.toStdString();
}

} // namespace
