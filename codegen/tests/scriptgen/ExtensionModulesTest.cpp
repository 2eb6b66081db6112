/*
 * Checks that PHP module files reach the generated form script. A module file is searched for a
 * class derived from FM_ExtensionModule, copied to "includes" in the output folder, and loaded,
 * created and registered by lines in the script's module section. The first fixture runs the data
 * handler and extension generators one by one against a writer, then reads the section, which
 * grows in the order of the runs, and the error list. The second sends a whole form through
 * CCodeGenFacade and looks at the written files and the output's errors.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodeGenControl.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ExtensionModules.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "PHPModuleNameParser.h"
#include "PhpTestSupport.h"
#include "PreviewGenerator.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "SingleScriptWriter.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// Start of the error for a module without a usable class. Tests compare just this beginning and
// look for the file's path separately.
const QString kNoClass =
    QStringLiteral("Could not find a class derived from FM_ExtensionModule in this file");
// Number of the config section that receives the code of both generators; Section() reads it back
// through the writer.
const int kModuleSection = 9;

class ExtensionModulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        // The library folder holds one small file. Its comment "// placeholder" is counted in the
        // finished script to see how often the file was taken in.
        ASSERT_TRUE(WriteBytes(library + QStringLiteral("/datahandler.inc"), "<?php\n// placeholder\n"));
        // The setting is not held by the fixture, so TearDown has to remove it; otherwise it would
        // go on naming a folder that is deleted with m_dir.
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));

        m_form.SetFormName(QStringLiteral("contact"));
        // Both this and EnableExtensionModules must be on, or the two generators write nothing.
        m_form.SetSeverSideProcessingReqd(1);
        genfixtures::AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        Data()->EnableExtensionModules(1);

        CCodeGenOptions* options = m_install.GetCodegenOptions();
        SetScriptFolders(options, OutFolder());
    }

    void TearDown() override { BvnRemoveAppSettingValue(QStringLiteral("FormProcFilesFolder")); }

    CServerSideData* Data() { return m_form.GetServerSideData(); }
    QString OutFolder() const { return m_dir.filePath(QStringLiteral("out")); }

    // A module file in the test folder, added to the form's modules.
    QString AddModuleFile(const QString& relativePath, const QByteArray& text)
    {
        const QString path = m_dir.filePath(relativePath);
        EXPECT_TRUE(WriteBytes(path, text));
        Data()->GetExtensionModuleContainer()->AddModule(path);
        return path;
    }

    // Binds a writer to the fixture's form, output and coder and builds a new helper around it.
    // The writer is kept as a plain pointer, so one created by a test must live as long as
    // m_writer is used.
    void InitWriter(CSingleScriptWriter* writer)
    {
        m_writer = writer;
        writer->Init(&m_form, m_install.GetCodegenOptions(), &m_output, &m_coder);
        m_helper = std::make_unique<CCodegenHelper>(&m_form, &m_control, writer, &m_install, &m_output);
    }

    int Run(CModuleCodeGen& module)
    {
        // Falls back to the fixture's own writer if the test has not chosen one. Later Run calls
        // in the same test keep that writer, so their code gathers in one section.
        if (!m_writer)
            InitWriter(&m_single);
        module.InitCodegen(m_helper.get());
        return module.GenerateCodeEx();
    }

    // Needs a writer, so it may be called only after InitWriter or Run has set m_writer.
    QString Section() const { return m_writer->GetServerSideConfigCoder(kModuleSection)->GetCode(); }

    // The section as a script of its own, for the PHP syntax check.
    void ExpectSectionIsValidPhp()
    {
        const QString path = m_dir.filePath(QStringLiteral("section.php"));
        // The section is a fragment without an opening tag. PHP would take it for plain text and
        // find no syntax errors in it, so the tag is put in front.
        ASSERT_TRUE(WriteBytes(path, "<?php\n" + Section().toUtf8()));
        ExpectPhpSyntaxOk(path);
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    CErrorControl m_control;
    CSingleScriptWriter m_single;
    CSingleScriptWriter* m_writer = nullptr;
    // The last member, so it is destroyed before the writer, the output and the form it was built
    // with.
    std::unique_ptr<CCodegenHelper> m_helper;
};

TEST_F(ExtensionModulesTest, ModuleFileIsCopiedRequiredCreatedAndRegistered)
{
    const QString source =
        AddModuleFile(QStringLiteral("modules/mymodule.php"),
                      "<?php\n/* sends a copy */\nclass MyModule extends FM_ExtensionModule\n{\n}\n?>\n");
    CDataHandlerCodegen dataHandler;
    CExtensionModuleCodeGen extensions;

    EXPECT_EQ(Run(dataHandler), 1);
    EXPECT_EQ(Run(extensions), 1);

    // The class name comes from the file's text and gives both $objMyModule and the "new"
    // expression. The file name gives the path below "includes", with the source folder "modules"
    // dropped. The blank line ends the data handler's part.
    EXPECT_EQ(Section(), QStringLiteral("$datahandler =  new FM_DataHandler();\r\n"
                                        "$formproc_obj->addModule($datahandler);\r\n"
                                        "\r\n"
                                        "require_once(dirname(__FILE__).\"/includes/mymodule.php\");\r\n"
                                        "$objMyModule =  new MyModule();\r\n"
                                        "$formproc_obj->AddExtensionModule($objMyModule);\r\n"));
    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join(u'\n').toStdString();
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();

    // The copy is the module's code, trimmed, recorded as produced.
    const QString copy = OutFolder() + QStringLiteral("/includes/mymodule.php");
    // The source has a newline after "?>", which the copy must lose.
    EXPECT_EQ(ReadBytes(copy), ReadBytes(source).trimmed());
    EXPECT_GE(m_output.GetGeneratedFileArray()->Find(copy), 0);
    ExpectPhpSyntaxOk(copy);
    ExpectSectionIsValidPhp();

    // The data handler's library file is requested once.
    ASSERT_EQ(m_single.GenerateScript(), 1);
    const QString script = QString::fromUtf8(ReadBytes(OutFolder() + QStringLiteral("/contact.php")));
    EXPECT_EQ(script.count(QStringLiteral("// placeholder")), 1);
}

// The module is copied from its own folder: folders above it that start
// with "." (a module kept under ~/.local/share) do not make it hidden.
TEST_F(ExtensionModulesTest, ModuleBelowHiddenFoldersIsWritten)
{
    // Two folders on this path start with a dot, but the file's own name does not. A file name
    // with a leading dot, such as .mod.php, is refused in a later test.
    AddModuleFile(QStringLiteral(".local/share/.modules/shared.inc"),
                  "<?php\nclass SharedModule extends FM_ExtensionModule\n{\n}\n");
    CExtensionModuleCodeGen extensions;

    EXPECT_EQ(Run(extensions), 1);

    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join(u'\n').toStdString();
    EXPECT_TRUE(Section().contains(QStringLiteral("$objSharedModule =  new SharedModule();\r\n")));
    EXPECT_TRUE(QFile::exists(OutFolder() + QStringLiteral("/includes/shared.inc")));
}

TEST_F(ExtensionModulesTest, FailingFileIsReportedWithItsPathAndTheOthersAreStillWritten)
{
    // The unusable file is added first, so the run has to go on after an error to reach
    // second.inc, and still return 0 at the end.
    const QString broken = AddModuleFile(QStringLiteral("broken.php"), "<?php\n// no module here\n");
    // The extra spaces before "extends" must not become part of the name Second.
    AddModuleFile(QStringLiteral("second.inc"), "<?php\nclass Second   extends FM_ExtensionModule {}\n");
    CExtensionModuleCodeGen extensions;

    EXPECT_EQ(Run(extensions), 0);

    ASSERT_EQ(m_control.Errors.size(), 1);
    EXPECT_TRUE(m_control.Errors[0].startsWith(kNoClass)) << m_control.Errors[0].toStdString();
    EXPECT_TRUE(m_control.Errors[0].contains(broken));
    const QString section = Section();
    EXPECT_TRUE(section.contains(QStringLiteral("$objSecond =  new Second();\r\n")));
    EXPECT_TRUE(section.contains(QStringLiteral("$formproc_obj->AddExtensionModule($objSecond);\r\n")));
    EXPECT_FALSE(section.contains(QStringLiteral("broken")));
    EXPECT_FALSE(QFile::exists(OutFolder() + QStringLiteral("/includes/broken.php")));
}

// Files and class names that must never reach the generated script: the
// file is not copied, nothing is configured and the run fails with the path.
TEST_F(ExtensionModulesTest, UnusableFilesAndClassNamesAreRefused)
{
    struct SCase
    {
        const char* file;
        const char* text;
        // True for the four files with an unusable class name; false for the three whose class
        // name is good but whose file name is refused for its extension, its leading dot or its
        // missing extension.
        bool noClassText; // reported with the missing-class text
    };
    // A class name is copied into PHP lines such as "$objName =  new Name();", so text beyond an
    // identifier would become code there. The name in inject.php would add a call and then turn
    // the rest of the line into a comment.
    const SCase cases[] = {
        {"digit.php", "<?php class 9Lives extends FM_ExtensionModule {}", true},
        {"dash.php", "<?php class My-Module extends FM_ExtensionModule {}", true},
        {"inject.php", "<?php class X();system('id');// extends FM_ExtensionModule", true},
        {"dollar.php", "<?php class ${x} extends FM_ExtensionModule {}", true},
        {"notes.txt", "<?php class Notes extends FM_ExtensionModule {}", false},
        {".mod.php", "<?php class Dotted extends FM_ExtensionModule {}", false},
        {"noextension", "<?php class Bare extends FM_ExtensionModule {}", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder per case, so the check for emptiness concerns this case alone. The module's
        // source file goes to m_dir, outside this folder.
        QTemporaryDir out;
        m_install.GetCodegenOptions()->SetOutputFolder(out.path());
        // The cases share the form and the error list. Without clearing them, the second case
        // would meet the first case's module and error again, and the check for exactly one error
        // would fail.
        Data()->GetExtensionModuleContainer()->RemoveAll();
        m_control.Errors.clear();
        const QString path = AddModuleFile(QString::fromLatin1(c.file), c.text);
        CSingleScriptWriter writer;
        InitWriter(&writer);
        CExtensionModuleCodeGen extensions;

        EXPECT_EQ(Run(extensions), 0);

        ASSERT_EQ(m_control.Errors.size(), 1);
        EXPECT_TRUE(m_control.Errors[0].contains(path)) << m_control.Errors[0].toStdString();
        EXPECT_EQ(m_control.Errors[0].startsWith(kNoClass), c.noClassText)
            << m_control.Errors[0].toStdString();
        EXPECT_EQ(Section(), QString());
        EXPECT_TRUE(QDir(out.path()).isEmpty());
        // The local writer ends with this round, so its address must not stay behind in m_writer.
        m_writer = nullptr;
    }
}

TEST_F(ExtensionModulesTest, PreviewLeavesModulesOutButKeepsTheDataHandler)
{
    AddModuleFile(QStringLiteral("mymodule.php"), "<?php class MyModule extends FM_ExtensionModule {}");
    CPreviewScriptWriter preview;
    // Has to come before the first Run, which would otherwise pick the fixture's
    // CSingleScriptWriter.
    InitWriter(&preview);
    CDataHandlerCodegen dataHandler;
    CExtensionModuleCodeGen extensions;

    EXPECT_EQ(Run(dataHandler), 1);
    // Leaving the modules out of a preview counts as success, not as an error.
    EXPECT_EQ(Run(extensions), 1);

    EXPECT_TRUE(Section().contains(QStringLiteral("$datahandler =  new FM_DataHandler();")));
    EXPECT_FALSE(Section().contains(QStringLiteral("MyModule")));
    EXPECT_FALSE(QFile::exists(OutFolder() + QStringLiteral("/includes/mymodule.php")));
    EXPECT_TRUE(m_control.Errors.isEmpty());
}

TEST_F(ExtensionModulesTest, WithoutModuleFilesOnlyTheDataHandlerIsWritten)
{
    CDataHandlerCodegen dataHandler;
    CExtensionModuleCodeGen extensions;

    EXPECT_EQ(Run(dataHandler), 1);
    EXPECT_EQ(Run(extensions), 1);

    // With an empty module list the extension generator still returns 1 but adds no text, so what
    // remains is the data handler's two lines and its closing blank line.
    EXPECT_EQ(Section(), QStringLiteral("$datahandler =  new FM_DataHandler();\r\n"
                                        "$formproc_obj->addModule($datahandler);\r\n"
                                        "\r\n"));
    ExpectSectionIsValidPhp();
}

TEST_F(ExtensionModulesTest, BothModulesNeedTheSwitchAndServerSideProcessing)
{
    AddModuleFile(QStringLiteral("mymodule.php"), "<?php class MyModule extends FM_ExtensionModule {}");
    struct SCase
    {
        int processing;
        int modulesOn;
        int enabled;
    };
    // Both switches are needed: 1 and 1 enable the generators, while 1 and 0 or 0 and 1 leave them
    // off.
    for (const SCase c : {SCase{1, 1, 1}, SCase{1, 0, 0}, SCase{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "processing " << c.processing << " modules " << c.modulesOn);
        m_form.SetSeverSideProcessingReqd(c.processing);
        Data()->EnableExtensionModules(c.modulesOn);
        // A new writer starts with an empty section. With a shared one, the code of the first case
        // would still be there when the second expects none.
        CSingleScriptWriter writer;
        InitWriter(&writer);
        CDataHandlerCodegen dataHandler;
        CExtensionModuleCodeGen extensions;
        // Run is not used here, because IsCodegenEnabled is asked between InitCodegen and
        // GenerateCodeEx.
        dataHandler.InitCodegen(m_helper.get());
        extensions.InitCodegen(m_helper.get());

        EXPECT_EQ(dataHandler.IsCodegenEnabled(), c.enabled);
        EXPECT_EQ(extensions.IsCodegenEnabled(), c.enabled);
        // A disabled generator returns 1 as well, so having the modules switched off does not
        // count as a failure.
        EXPECT_EQ(dataHandler.GenerateCodeEx(), 1);
        EXPECT_EQ(extensions.GenerateCodeEx(), 1);
        EXPECT_EQ(Section().isEmpty(), c.enabled == 0);
        m_writer = nullptr;
    }
}

TEST(ExtensionModuleClassName, OnlyIdentifiersAreClassNames)
{
    EXPECT_TRUE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("MyModule")));
    EXPECT_TRUE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("_mod_2")));
    EXPECT_FALSE(CPHPModuleNameParser::IsValidClassName(QString()));
    EXPECT_FALSE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("2mod")));
    // PHP allows letters beyond ASCII in names. The two lines after this show that the whole text
    // must fit and not just a part of it: the same name followed by "()" is refused, and so is
    // "a;b".
    EXPECT_TRUE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("Mod\u00e8le")));
    EXPECT_FALSE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("Mod\u00e8le()")));
    EXPECT_FALSE(CPHPModuleNameParser::IsValidClassName(QStringLiteral("a;b")));
}

// Whole runs through the facade with the installation's files, in both
// script styles: the module's lines reach the main script, and a module
// without a usable class stops the run with its path in the output.
class ExtensionModulesGenerationTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Resetting first keeps values left by other tests from mixing with the runtime settings
        // set next.
        BvnResetSettings();
        for (const auto& [name, value] : genfixtures::RuntimeSettings())
            BvnSetAppSettingValue(name, value);
        m_form = genfixtures::BuildProcessingForm();
        m_form->GetServerSideData()->EnableExtensionModules(1);
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        options->SetOutputFolder(m_dir.filePath(QStringLiteral("out")));
        options->SetScriptStyle(GetParam());
        // InitForm gets the form after its module switch is set; the tests add their module files
        // to the same form object afterwards.
        options->InitForm(m_form.get(), 0);
    }
    void TearDown() override { BvnResetSettings(); }

    QString AddModuleFile(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("modules/") + name);
        EXPECT_TRUE(WriteBytes(path, text));
        m_form->GetServerSideData()->GetExtensionModuleContainer()->AddModule(path);
        return path;
    }

    QString MainScript() const { return m_dir.filePath(QStringLiteral("out/order.php")); }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    std::unique_ptr<CFormData> m_form;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
};

TEST_P(ExtensionModulesGenerationTest, ModuleReachesTheMainScript)
{
    AddModuleFile(QStringLiteral("mymodule.php"), "<?php\nclass MyModule extends FM_ExtensionModule\n{\n}\n");
    CCodeGenFacade facade(m_form.get());

    ASSERT_TRUE(facade.GenerateCode(&m_install, &m_output)) << m_output.GetErrors().toStdString();

    QString code;
    QDirIterator it(m_dir.filePath(QStringLiteral("out")), {QStringLiteral("*.php")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // Joins the text of the .php files below the output folder, whichever of them holds the
    // module's lines. A count of 1 therefore means once in the whole output. The copied module is
    // among the files checked for syntax.
    while (it.hasNext()) {
        const QString path = it.next();
        code += QString::fromUtf8(ReadBytes(path));
        ExpectPhpSyntaxOk(path);
    }
    EXPECT_EQ(code.count(QStringLiteral("require_once(dirname(__FILE__).\"/includes/mymodule.php\");\r\n")),
              1);
    EXPECT_EQ(code.count(QStringLiteral("$objMyModule =  new MyModule();\r\n")), 1);
    EXPECT_EQ(code.count(QStringLiteral("$formproc_obj->AddExtensionModule($objMyModule);\r\n")), 1);
    EXPECT_EQ(code.count(QStringLiteral("$datahandler =  new FM_DataHandler();\r\n")), 1);
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("out/includes/mymodule.php"))));
}

TEST_P(ExtensionModulesGenerationTest, UnusableModuleStopsTheRun)
{
    // This is valid PHP, but it declares no class, so the run must fail on the search for the
    // class and not on the syntax.
    const QString path = AddModuleFile(QStringLiteral("helpers.php"), "<?php\nfunction helper() {}\n");
    CCodeGenFacade facade(m_form.get());

    EXPECT_FALSE(facade.GenerateCode(&m_install, &m_output));

    // The errors are read from the output here, not from an error control as in the first fixture.
    // The text begins with the missing-class message and has the path further on.
    EXPECT_TRUE(m_output.GetErrors().contains(path)) << m_output.GetErrors().toStdString();
    EXPECT_TRUE(m_output.GetErrors().startsWith(kNoClass)) << m_output.GetErrors().toStdString();
    EXPECT_FALSE(QFile::exists(MainScript()));
}

// The values are passed to SetScriptStyle, so both tests above run once with style 1 and once with
// style 2.
INSTANTIATE_TEST_SUITE_P(ScriptStyles, ExtensionModulesGenerationTest, ::testing::Values(1, 2));

} // namespace
