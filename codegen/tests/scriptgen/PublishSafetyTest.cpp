/*
 * Runs the script writers on real files in a temporary tree and checks the link handed back, the
 * collected warnings and errors, and the files that reach the output folder. The fixture sets the
 * form name, folders and security file location; a test then binds a writer with Init before its
 * first copy call. A copy call that refuses a file is expected to return 1 with a warning and an
 * empty link, so the run goes on. Sources that share a name are expected to get numbered names,
 * and the same source its earlier name again. Application settings outlive a test, so the fixture
 * removes them at the end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "ScriptWriterBase.h"
#include "ScriptgenTestSupport.h"
#include "SingleScriptWriter.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

// What a document may publish through the writers, and the names its files
// get when several share one.

namespace {

// TearDown removes each of these names whether or not the test set it. A test that sets a further
// application setting needs its name added here, or the value stays for the tests that run later
// in the same process.
const QStringList kInstallSettings = {
    QStringLiteral("JSFilesLocation"),  QStringLiteral("CalcJSFolder"),
    QStringLiteral("CSSFilesLocation"), QStringLiteral("FormProcFilesFolder"),
    QStringLiteral("SecurityFiles"),    QStringLiteral("HTMLTemplatesFolder")};

// Adds a fixed form name, a default form data folder and the removal of settings to the folder
// fixture. Tests that check warnings case by case build their own CCodegenOutput, because m_output
// gathers messages for the whole test.
class PublishSafetyTest : public WriterFolderTest
{
protected:
    // The base class goes first, because the form and the folders used here are its members.
    // SecurityFiles points at the golden security folder, so that MakeFormDataFolderPath finds the
    // files it puts into a protected folder.
    void SetUp() override
    {
        WriterFolderTest::SetUp();
        m_form.SetFormName(QStringLiteral("contact"));
        SetFormdataFolder(QStringLiteral("formdata"));
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"),
                              GoldenPath(QStringLiteral("scriptgen/writers/security")));
    }
    // GoogleTest calls this after a failed ASSERT or a skip too, so the settings go away however
    // the test body ended.
    void TearDown() override
    {
        for (const QString& setting : kInstallSettings)
            BvnRemoveAppSettingValue(setting);
    }

    // The page name stays contact.php, so a test can change the form data folder alone, even in
    // the middle of its run.
    void SetFormdataFolder(const QString& name) { SetFolders(QStringLiteral("contact.php"), name); }
    // Binds a writer to the fixture's own m_output. Where one test runs several writers or passes,
    // it calls writer.Init with a local output instead, to keep their messages apart.
    void Init(CScriptWriterBase& writer) { writer.Init(&m_form, &m_options, &m_output, &m_coder); }

    // Hidden is needed for names such as .htaccess to show up; without it a wrongly copied one
    // would go unseen. Subfolders are left out, so css lists its sheets but not its images folder.
    // A folder that does not exist gives an empty list.
    QStringList FilesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

using CopyCall = std::function<int(CScriptWriterBase&, const QString&, QString&)>;

// These four wrappers give the copy calls one signature of writer, source path and returned link,
// so that the table of refused files can pair a source with the call under test.
const CopyCall kImage = [](CScriptWriterBase& w, const QString& s, QString& l) {
    return w.CopyImageFile(s, l);
};
const CopyCall kCSSImage = [](CScriptWriterBase& w, const QString& s, QString& l) {
    return w.CopyCSSImageFile(s, l);
};
const CopyCall kScript = [](CScriptWriterBase& w, const QString& s, QString& l) {
    return w.HandleJSFileInclude(s, l);
};
// Passes true to ask for a copy. With false the base writer hands back the sheet's path as given
// and makes no file of it.
const CopyCall kStyleSheet = [](CScriptWriterBase& w, const QString& s, QString& l) {
    return w.HandleCSSFileInclude(s, l, true);
};

// Runs each refused source through three kinds of writer and expects the same outcome from all:
// return code 1, an emptied link, a warning that names the source, no error, no file record and no
// output folder.
TEST_F(PublishSafetyTest, DocumentFilesThatDoNotFitTheirReferenceAreWarnedAndNotCopied)
{
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("passwd")), "root:x:0:0"));
    // The name fits a picture but the bytes are text, so a check of the extension alone would let
    // it through.
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("fake.png")), "root:x:0:0"));
    // A real picture, so that the hidden folder in its path is the one thing that can get it
    // refused.
    ASSERT_TRUE(MakePicture(Src(QStringLiteral(".hidden/logo.png"))));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("config.php")), "<?php $password = 'x';"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("notes.txt")), "secret"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral(".config/app.js")), "var a;"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("db.inc")), "<?php"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("a.js")), "var a;"));
    // The first argument is the target and the second the new link. The name logo.png looks like a
    // picture, while reading through the link gives the text of passwd.
    ASSERT_TRUE(QFile::link(Src(QStringLiteral("passwd")), Src(QStringLiteral("logo.png"))));

    struct Case
    {
        const char* what;
        CopyCall call;
        QString source;
    };
    // The kind of call counts as well as the file: a.js is refused here because it is offered as a
    // style sheet, while HandleJSFileInclude copies plain .js files in a later test.
    const Case cases[] = {
        {"text as image", kImage, Src(QStringLiteral("passwd"))},
        {"text named .png", kImage, Src(QStringLiteral("fake.png"))},
        {"picture in a hidden folder", kImage, Src(QStringLiteral(".hidden/logo.png"))},
        {"picture name linked to text", kImage, Src(QStringLiteral("logo.png"))},
        {"text as style image", kCSSImage, Src(QStringLiteral("notes.txt"))},
        {"server code as script", kScript, Src(QStringLiteral("config.php"))},
        {"text as script", kScript, Src(QStringLiteral("notes.txt"))},
        {"script in a hidden folder", kScript, Src(QStringLiteral(".config/app.js"))},
        {"include file as style sheet", kStyleSheet, Src(QStringLiteral("db.inc"))},
        {"script as style sheet", kStyleSheet, Src(QStringLiteral("a.js"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int writerKind = 0; writerKind < 3; ++writerKind) {
            SCOPED_TRACE(writerKind);
            // Output and writers are new for each pass, so a warning or file record found below
            // can come only from the one call made in it.
            CCodegenOutput output;
            CTestScriptWriter base;
            CMultiscriptWriter multi;
            CSingleScriptWriter single;
            // The order matters: index 2 must stay the single-script writer, as the check of its
            // config code below depends on it.
            CScriptWriterBase* writers[] = {&base, &multi, &single};
            CScriptWriterBase& writer = *writers[writerKind];
            writer.Init(&m_form, &m_options, &output, &m_coder);

            // Preset to some text, so the check for an empty link proves that the call cleared it.
            // A missing source behaves differently: the call returns 0 and leaves the link alone.
            QString link = QStringLiteral("unchanged");
            EXPECT_EQ(c.call(writer, c.source, link), 1);
            EXPECT_TRUE(link.isEmpty()) << link.toStdString();
            EXPECT_TRUE(output.GetWarnings().contains(c.source)) << output.GetWarnings().toStdString();
            EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
            EXPECT_EQ(output.GetGeneratedFileArray()->GetSize(), 0);
            // Not even the output folder may exist, so the refusal has to come before any folder
            // is made. This holds only while nothing earlier in the test writes to m_out.
            EXPECT_FALSE(QFileInfo::exists(m_out));
            if (writerKind == 2) {
                // The single-script writer registers its files through AddRefferedFile calls in
                // the config code, so an empty output folder alone would not show that the file
                // was left out.
                EXPECT_FALSE(single.GetConfigCode().contains(QStringLiteral("AddRefferedFile")));
            }
        }
    }
}

// Names a file by an absolute path outside the test's own folders. It is skipped where that file
// does not exist, because a missing source is an error with return code 0, not a refusal.
TEST_F(PublishSafetyTest, SystemFileNamedAsImageCopiesNothing)
{
    if (!QFileInfo::exists(QStringLiteral("/etc/passwd")))
        GTEST_SKIP() << "no /etc/passwd here";
    CTestScriptWriter writer;
    Init(writer);
    QString link;
    EXPECT_EQ(writer.CopyImageFile(QStringLiteral("/etc/passwd"), link), 1);
    EXPECT_TRUE(link.isEmpty());
    EXPECT_TRUE(m_output.GetWarnings().contains(QStringLiteral("/etc/passwd")));
    EXPECT_FALSE(QFileInfo::exists(m_out));

    // The embedding code keeps no link either (not a bare folder address).
    CCodegenOutput output;
    CJustFormCodeWriter code(QStringLiteral("https://example.com/forms/contact.php"));
    code.Init(&m_form, &m_options, &output, &m_coder);
    // The first writer left this variable empty, so without a new preset the last check would pass
    // even if the second call never touched it.
    link = QStringLiteral("unchanged");
    EXPECT_EQ(code.CopyImageFile(QStringLiteral("/etc/passwd"), link), 1);
    EXPECT_TRUE(link.isEmpty()) << link.toStdString();
}

// Files under the folders named by the installation settings are copied although .local is a
// hidden folder, which would get a document's own file refused. The same test then shows where
// that exception ends.
TEST_F(PublishSafetyTest, InstallationFilesAreCopiedAsBefore)
{
    // Installed under a hidden folder, as under a home folder's ".local".
    const QString install = m_dir.filePath(QStringLiteral(".local/brevanto"));
    ASSERT_TRUE(WriteBytes(install + QStringLiteral("/client/lib.js"), "var lib;"));
    ASSERT_TRUE(WriteBytes(install + QStringLiteral("/css/theme.css"), "a{}"));
    ASSERT_TRUE(MakePicture(install + QStringLiteral("/css/images/ui.png")));
    // Not a picture, yet expected in css/images below: the images folder beside an installed sheet
    // is brought over whole, while one beside a document's sheet is sifted file by file.
    ASSERT_TRUE(WriteBytes(install + QStringLiteral("/css/images/ui.txt"), "notes"));
    // One setting is given without a closing slash and the next with one; both spellings must be
    // recognised as the folder that holds the file.
    BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), install + QStringLiteral("/client"));
    BvnSetAppSettingValue(QStringLiteral("CSSFilesLocation"), install + QStringLiteral("/css/"));

    CTestScriptWriter writer;
    Init(writer);
    QString link;
    EXPECT_EQ(writer.HandleJSFileInclude(install + QStringLiteral("/client/lib.js"), link), 1);
    EXPECT_EQ(link, QStringLiteral("scripts/lib.js"));
    EXPECT_EQ(writer.HandleCSSFileInclude(install + QStringLiteral("/css/theme.css"), link, true), 1);
    // For a copied sheet the base writer hands back the full output path, whereas the script above
    // gets a link relative to the form page.
    EXPECT_EQ(link, Out(QStringLiteral("css/theme.css")));
    EXPECT_EQ(FilesIn(Out(QStringLiteral("scripts"))), QStringList{QStringLiteral("lib.js")});
    EXPECT_EQ(FilesIn(Out(QStringLiteral("css"))), QStringList{QStringLiteral("theme.css")});
    EXPECT_EQ(FilesIn(Out(QStringLiteral("css/images"))), QStringList({"ui.png", "ui.txt"}));
    EXPECT_TRUE(m_output.GetWarnings().isEmpty()) << m_output.GetWarnings().toStdString();

    // Climbing out of an installation folder is a document's file again.
    ASSERT_TRUE(WriteBytes(m_dir.filePath(QStringLiteral(".local/secret.js")), "var key;"));
    // The text of this path begins with the client folder, but its two steps up lead from
    // .local/brevanto/client to .local, so it names .local/secret.js. Comparing the start of the
    // raw path would wrongly treat it as installed; resolved, it is a document's file in a hidden
    // folder and is refused.
    EXPECT_EQ(writer.HandleJSFileInclude(install + QStringLiteral("/client/../../secret.js"), link), 1);
    EXPECT_TRUE(link.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("scripts/secret.js"))));
}

// The images folder next to a document's sheet is filtered file by file: a.png arrives, while the
// script, the .htaccess and the text named b.png each get a warning.
TEST_F(PublishSafetyTest, StyleSheetImagesFolderOfADocumentBringsOnlyPictures)
{
    const QString sheet = Src(QStringLiteral("theme/site.css"));
    ASSERT_TRUE(WriteBytes(sheet, "body{}"));
    ASSERT_TRUE(MakePicture(Src(QStringLiteral("theme/images/a.png"))));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("theme/images/run.php")), "<?php"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("theme/images/.htaccess")), "Allow"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("theme/images/b.png")), "not a picture"));

    // The pictures must come with or without a copy of the sheet. The output folder is kept
    // between the two passes, but the writer and its output are new, so the warnings are counted
    // from zero again.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        CCodegenOutput output;
        CTestScriptWriter writer;
        writer.Init(&m_form, &m_options, &output, &m_coder);
        QString link;
        // Every page of a form links its style sheets: each refusal is told
        // once a run.
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(writer.HandleCSSFileInclude(sheet, link, copy), 1);
        // Three calls for one sheet must still leave a single a.png; taking the repeats for new
        // files would add a-1.png.
        EXPECT_EQ(FilesIn(Out(QStringLiteral("css/images"))), QStringList{QStringLiteral("a.png")});
        // The path is counted together with the space and bracket that follow it in the warning,
        // so each refused file must be reported exactly once after three pages.
        for (const char* refused : {"run.php", ".htaccess", "b.png"})
            EXPECT_EQ(output.GetWarnings().count(Src(QStringLiteral("theme/images/") + refused) +
                                                 QStringLiteral(" (")),
                      1)
                << refused << output.GetWarnings().toStdString();
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
    }
}

// The first source to ask for a name keeps it, the next gets a number before the extension, and a
// source that asks again gets the name it already has. Names are counted separately for each
// target folder.
TEST_F(PublishSafetyTest, SameNamedFilesGetTheirOwnNamesAcrossEveryCopyOfARun)
{
    for (const char* folder : {"a", "b", "c"}) {
        const QString f = QString::fromLatin1(folder);
        // Opaque red, green and blue make the three pictures differ in their bytes, so the
        // comparisons below can tell which source ended up under which name.
        const QRgb color = folder[0] == 'a' ? 0xffff0000 : (folder[0] == 'b' ? 0xff00ff00 : 0xff0000ff);
        ASSERT_TRUE(MakePicture(Src(f + QStringLiteral("/logo.png")), color));
        ASSERT_TRUE(WriteBytes(Src(f + QStringLiteral("/x.js")), "var " + QByteArray(folder) + ";"));
        ASSERT_TRUE(WriteBytes(Src(f + QStringLiteral("/site.css")), "/*" + QByteArray(folder) + "*/"));
    }
    CTestScriptWriter writer;
    Init(writer);
    QString link;

    EXPECT_EQ(writer.CopyImageFile(Src(QStringLiteral("a/logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo.png"));
    EXPECT_EQ(writer.CopyImageFile(Src(QStringLiteral("b/logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo-1.png"));
    // Asking for a/logo.png again after b took logo-1.png must give the first name back. The
    // writer has to remember names by full source path, not by file name.
    EXPECT_EQ(writer.CopyImageFile(Src(QStringLiteral("a/logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo.png"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("images/logo.png"))),
              ReadBytes(Src(QStringLiteral("a/logo.png"))));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("images/logo-1.png"))),
              ReadBytes(Src(QStringLiteral("b/logo.png"))));

    // css/images is a target of its own, so numbering starts afresh: a gets logo.png, and c gets
    // logo-1.png here although b holds that name in the images folder.
    EXPECT_EQ(writer.CopyCSSImageFile(Src(QStringLiteral("a/logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo.png"));
    EXPECT_EQ(writer.CopyCSSImageFile(Src(QStringLiteral("c/logo.png")), link), 1);
    EXPECT_EQ(link, QStringLiteral("images/logo-1.png"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("css/images/logo-1.png"))),
              ReadBytes(Src(QStringLiteral("c/logo.png"))));

    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("a/x.js")), link), 1);
    EXPECT_EQ(link, QStringLiteral("scripts/x.js"));
    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("b/x.js")), link), 1);
    EXPECT_EQ(link, QStringLiteral("scripts/x-1.js"));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("scripts/x-1.js"))), QByteArray("var b;"));

    EXPECT_EQ(writer.HandleCSSFileInclude(Src(QStringLiteral("a/site.css")), link, true), 1);
    EXPECT_EQ(link, Out(QStringLiteral("css/site.css")));
    EXPECT_EQ(writer.HandleCSSFileInclude(Src(QStringLiteral("b/site.css")), link, true), 1);
    EXPECT_EQ(link, Out(QStringLiteral("css/site-1.css")));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("css/site-1.css"))), QByteArray("/*b*/"));

    // The page's own links go through the same names.
    QString page = QStringLiteral("<img src=\"%1\"><img src=\"%2\">")
                       .arg(Src(QStringLiteral("c/logo.png")), Src(QStringLiteral("b/logo.png")));
    // In the images folder a holds logo.png and b holds logo-1.png, so c becomes logo-2.png and b
    // keeps its earlier name. The logo-1.png that c has in css/images plays no part.
    ASSERT_EQ(writer.CopyLinkedFiles(page), 1);
    EXPECT_EQ(page, QStringLiteral("<img src=\"images/logo-2.png\"><img src=\"images/logo-1.png\">"));
    // The hyphen sorts before the dot, which puts logo.png last in this list.
    EXPECT_EQ(FilesIn(Out(QStringLiteral("images"))), QStringList({"logo-1.png", "logo-2.png", "logo.png"}));
    EXPECT_EQ(ReadBytes(Out(QStringLiteral("images/logo-2.png"))),
              ReadBytes(Src(QStringLiteral("c/logo.png"))));
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// Here a link is the script's own placeholder followed by a key in place of a file path. Keys must
// differ just as file names do, or two sources would answer to one link.
TEST_F(PublishSafetyTest, SingleScriptServesSameNamedFilesUnderTheirOwnKeys)
{
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("a/calc.js")), "var a;"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("b/calc.js")), "var b;"));
    ASSERT_TRUE(WriteBytes(Src(QStringLiteral("contact.css")), "a{}"));
    BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), m_src);
    CSingleScriptWriter writer;
    Init(writer);

    QString link;
    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("a/calc.js")), link), 1);
    EXPECT_EQ(link, QStringLiteral("%bvn_self_script%&bvn_get_ref_file=calc.js"));
    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("b/calc.js")), link), 1);
    EXPECT_EQ(link, QStringLiteral("%bvn_self_script%&bvn_get_ref_file=calc-1.js"));
    EXPECT_EQ(writer.HandleJSFileInclude(Src(QStringLiteral("a/calc.js")), link), 1);
    EXPECT_EQ(link, QStringLiteral("%bvn_self_script%&bvn_get_ref_file=calc.js"));

    // The form's generated style sheet holds its name against a document's.
    writer.IncludeCSSCode(QStringLiteral(".x{}"), QStringLiteral("contact.css"));
    // The generated code was included first and so holds contact.css; the document's sheet of that
    // name has to move to contact-1.css.
    EXPECT_EQ(writer.HandleCSSFileInclude(Src(QStringLiteral("contact.css")), link, true), 1);
    EXPECT_EQ(link, QStringLiteral("%bvn_self_script%&bvn_get_ref_file=contact-1.css"));

    // Read after the last include, so it covers all four keys. The key is matched with its quotes
    // and comma; calc.js was asked for twice and must still be registered once.
    const QString config = writer.GetConfigCode();
    for (const char* key : {"calc.js", "calc-1.js", "contact.css", "contact-1.css"})
        EXPECT_EQ(config.count(QStringLiteral("$ref_file->AddRefferedFile('%1',").arg(QLatin1String(key))), 1)
            << key << "\n"
            << config.toStdString();
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// The default folder is locked with an .htaccess and draws no warning. A folder that visitors can
// reach is still accepted with return code 1, but the run warns about it.
TEST_F(PublishSafetyTest, WebVisibleFormDataFolderIsWarnedTheProtectedDefaultIsNot)
{
    {
        CTestScriptWriter writer;
        Init(writer);
        QString relative;
        EXPECT_EQ(writer.MakeFormDataFolderPath(relative), 1);
        EXPECT_TRUE(m_output.GetWarnings().isEmpty()) << m_output.GetWarnings().toStdString();
        EXPECT_TRUE(QFileInfo::exists(Out(QStringLiteral("formdata/.htaccess"))));
    }
    // An empty name and "." both mean the output folder itself, and the others are folders that
    // the writers publish into. The slash after scripts shows that the comparison must not depend
    // on how the name is spelled.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral("images"),
                                QStringLiteral("css"), QStringLiteral("scripts/")}) {
        SCOPED_TRACE(name.toStdString());
        SetFormdataFolder(name);
        // A new output for each name, since a warning left over from an earlier pass would satisfy
        // the checks of a later one.
        CCodegenOutput output;
        CTestScriptWriter writer;
        writer.Init(&m_form, &m_options, &output, &m_coder);
        QString relative;
        EXPECT_EQ(writer.MakeFormDataFolderPath(relative), 1);
        EXPECT_TRUE(output.GetWarnings().contains(QStringLiteral("form data folder")))
            << output.GetWarnings().toStdString();
        // The warning must carry the full folder path as the options resolve it, not just the name
        // that was set.
        EXPECT_TRUE(output.GetWarnings().contains(m_options.GetFormdataFolderPath()));
        EXPECT_FALSE(output.IsErrorPresent());
    }
}

TEST_F(PublishSafetyTest, MainScriptsKeepErrorDisplayOff)
{
    BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), m_src);
    CMultiscriptWriter multi;
    Init(multi);
    ASSERT_EQ(multi.GenerateScript(), 1) << m_output.GetErrors().toStdString();
    // Reads the page from disk at the path the options give, so the check covers the script as
    // written out.
    const QString script = QString::fromUtf8(ReadBytes(m_options.GetFormPagePath()));
    EXPECT_TRUE(script.contains(QStringLiteral("@ini_set(\"display_errors\", 0);"))) << script.toStdString();
    // Looking for the 0 alone is not enough, because a later ini_set call with 1 would override it
    // when the script runs.
    EXPECT_FALSE(script.contains(QStringLiteral("\"display_errors\", 1"))) << script.toStdString();
}

} // namespace
