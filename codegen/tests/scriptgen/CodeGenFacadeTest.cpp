/*
 * Checks how the facade drives its eighteen modules and a script writer through one code
 * generation run. Recording modules take the place of the real ones and append their index to a
 * shared log, which the tests compare with the expected processing order. Generate is handed a
 * writer by the test, while GenerateCode and GenerateCopyPasteCode are called without one. The
 * tests pin down what makes a run fail: a module or script result of 0, an error in the output, or
 * a name outside the character rules. They also follow which output is current, because errors
 * added through the facade end up there.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "AdminPageTemplate.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "CopyCodeOptions.h"
#include "FacadeTestWriter.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPageCodeGen.h"
#include "FormStyleCodeGen.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "InvalidArgException.h"
#include "JustFormWriters.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PasswordCipher.h"
#include "ProcessorModules.h"
#include "ServerSideData.h"
#include "SingleScriptWriter.h"
#include "SpecialFields.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// What the recording modules of one facade did, in the order they did it.
struct SRunLog
{
    // Holds module indexes, not positions: a run in which index 15 comes fourth leaves 15 as the
    // fourth entry.
    QList<int> Runs;
};

// Stands in for the module at one index: records its calls and answers as
// told.
class CRecordingModule : public CModuleCodeGen
{
public:
    CRecordingModule(int index, SRunLog* log) : m_nIndex(index), m_pLog(log) {}

    int GenerateCode() override
    {
        // Logged before the error and the result, so a module that fails still shows up as having
        // run.
        m_pLog->Runs << m_nIndex;
        // The error travels through the facade, as a real module's would, and has no influence on
        // the value returned below. That lets a test raise an error from a module that otherwise
        // succeeds.
        if (!Error.isEmpty())
            GetCodeGenControl()->AddError(QStringLiteral("module"), Error);
        return Result;
    }
    // With 0 here the facade skips GenerateCode, so the module's index is missing from the log.
    int IsCodegenEnabled() override { return Enabled; }

    // The context of the last run, as the module sees it.
    CCodegenHelper* Context() const { return m_pContext; }
    IScriptWriter* Writer() const { return m_pScriptWriter; }
    CCodegenOutput* Output() const { return m_pOutput; }

    // The defaults describe a module that is enabled, succeeds and reports nothing; a test changes
    // just the field it is about.
    int Result = 1;
    int Enabled = 1;
    QString Error;

private:
    int m_nIndex;
    // Not owned. The log must stay alive for as long as the facade may run its modules.
    SRunLog* m_pLog;
};

// A facade whose eighteen modules are recording stand-ins, with the
// protected steps opened for the tests.
class CTestFacade : public CCodeGenFacade
{
public:
    explicit CTestFacade(CFormData* form) : CCodeGenFacade(form) {}

    void UseRecordingModules(SRunLog* log)
    {
        // All eighteen indexes are replaced. An index left out would keep its real module, which
        // would write no log entry and would make the cast in Module wrong.
        for (int index = 0; index < 18; ++index) {
            auto* module = new CRecordingModule(index, log);
            GetModuleArray()->SetAt(index, module);
        }
    }
    // The cast is unchecked, so it is valid only after UseRecordingModules; before that the array
    // holds the real modules.
    CRecordingModule* Module(int index) { return static_cast<CRecordingModule*>(GetCodegenModule(index)); }

    using CCodeGenFacade::CreateScriptWriter;
    using CCodeGenFacade::Generate;
    using CCodeGenFacade::GetCurrentOutput;
};

// Module indexes listed by processing position, counted from 0. Position 0 runs index 3, position
// 4 runs index 15, and index 1 comes last. A change to the processing order has to be made here as
// well.
const QList<int> kOrder = {3, 4, 5, 6, 15, 7, 8, 9, 12, 13, 10, 11, 14, 0, 2, 16, 17, 1};

class CodeGenFacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test generates into an
        // unusable folder.
        ASSERT_TRUE(m_dir.isValid());
        // A form without a valid name is refused before any module runs, so the shared form needs
        // one.
        m_form.SetFormName(QStringLiteral("contact"));
        m_settings.GetCodegenOptions()->SetOutputFolder(m_dir.path());
        m_facade.UseRecordingModules(&m_log);
    }

    // Members are built from top to bottom and destroyed in reverse. The colour scope therefore
    // surrounds the form, and the form and the log outlive the facade, which keeps pointers to
    // both.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CServerInstallSettings m_settings;
    CCodegenOutput m_output;
    SRunLog m_log;
    CTestFacade m_facade{&m_form};
    CFacadeTestWriter m_writer;
};

} // namespace

TEST(CodeGenModuleTable, EachIndexHoldsItsModuleAndOutsideIndexesThrow)
{
    CColorFactoryScope colors;
    CFormData form;
    CCodeGenFacade facade(&form);
    // Ordered by module index, not by processing position; kOrder links the two.
    const std::type_info* const table[18] = {
        &typeid(CFormPageCodeGen),
        &typeid(CFormConfigGen),
        &typeid(CFormStyleCodeGen),
        &typeid(CServerSideValidationsGen),
        &typeid(CFileUploadHandlerCodeGen),
        &typeid(CConfirmPageGen),
        &typeid(CDataHandlerCodegen),
        &typeid(CAdminEmailTemplateGen),
        &typeid(CAutoResponseEmailTemplateGen),
        &typeid(CFormDataFileGen),
        &typeid(CExtensionModuleCodeGen),
        &typeid(CCaptchaCodeGen),
        &typeid(CDatabaseCodegen),
        &typeid(CSimpleDBCodegen),
        &typeid(CThankYouPageCodeGen),
        &typeid(CPaypalCodegen),
        &typeid(CListHandlerCodeGen),
        &typeid(CAdminPageGen),
    };
    for (int index = 0; index < 18; ++index) {
        CModuleCodeGen* module = facade.GetCodegenModule(index);
        ASSERT_NE(module, nullptr) << index;
        // Dereferencing the pointer gives typeid the dynamic type, and the match is exact: a class
        // derived from the listed one fails.
        EXPECT_EQ(typeid(*module), *table[index]) << index;
    }
    EXPECT_THROW(facade.GetCodegenModule(18), CInvalidArgException);
    EXPECT_THROW(facade.GetCodegenModule(-1), CInvalidArgException);

    // The sequence is read from a separate array filled by Create, so it is checked without
    // starting a run.
    CFormCodegenArray modules;
    modules.Create();
    ASSERT_EQ(modules.GetSequenceNumModules(), 18);
    QList<int> order;
    for (int position = 0; position < 18; ++position)
        order << modules.GetAtSequence(position);
    EXPECT_EQ(order, kOrder);
    EXPECT_THROW(modules.GetAt(18), CInvalidArgException);
}

TEST_F(CodeGenFacadeTest, RunGivesEveryModuleTheContextRunsInProcessingOrderAndWritesTheScript)
{
    // Generate is called directly so that the test's own writer receives the calls and can count
    // them.
    EXPECT_TRUE(m_facade.Generate(&m_writer, &m_settings, &m_output));
    EXPECT_EQ(m_log.Runs, kOrder);
    EXPECT_EQ(m_writer.InitCalls, 1);
    EXPECT_EQ(m_writer.InitForm, &m_form);
    EXPECT_EQ(m_writer.InitOutput, &m_output);
    EXPECT_NE(m_writer.InitCoder, nullptr);
    EXPECT_EQ(m_writer.GenerateScriptCalls, 1);

    // Every module saw the same context of this run.
    CRecordingModule* first = m_facade.Module(0);
    for (int index = 0; index < 18; ++index) {
        CRecordingModule* module = m_facade.Module(index);
        EXPECT_EQ(module->GetFormData(), &m_form);
        EXPECT_EQ(module->GetCodeGenControl(), &m_facade);
        EXPECT_EQ(module->Writer(), &m_writer);
        EXPECT_EQ(module->Output(), &m_output);
        EXPECT_EQ(module->GetServerInstallSettings(), &m_settings);
        // Compares addresses: the modules share one context object and do not each get an equal
        // copy.
        EXPECT_EQ(module->Context(), first->Context());
        ASSERT_NE(module->GetExtLibHandler(), nullptr);
    }
}

TEST_F(CodeGenFacadeTest, ModuleFailingAtPositionFourStopsTheRest)
{
    m_facade.Module(15)->Result = 0; // PayPal, processing position 4
    m_facade.Module(3)->Enabled = 0; // disabled counts as success
    EXPECT_FALSE(m_facade.Generate(&m_writer, &m_settings, &m_output));
    // Index 3 sits at position 0 but is disabled, so the log starts with 4. Then 5, 6 and 15
    // follow, and the 0 returned by 15 ends the run before index 7.
    EXPECT_EQ(m_log.Runs, QList<int>({4, 5, 6, 15}));
    EXPECT_EQ(m_writer.GenerateScriptCalls, 0);
    // A module result of 0 fails the run without leaving a message, so a caller cannot tell
    // failure from the output's errors alone.
    EXPECT_FALSE(m_output.IsErrorPresent());
}

TEST_F(CodeGenFacadeTest, ErrorsDoNotStopTheRunButMakeItFail)
{
    struct Case
    {
        const char* name;
        bool errorBefore;
        QString moduleError;
    };
    const Case cases[] = {
        {"clean", false, QString()},
        {"error before the run", true, QString()},
        {"module error", false, QStringLiteral("Module problem")},
    };
    // Without server-side processing the form-only writer runs; it writes no
    // script of its own.
    m_form.SetSeverSideProcessingReqd(0);
    // Each case has its own log, facade and output, so an error from one case cannot fail the
    // next. Just the form and the settings are shared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SRunLog log;
        CTestFacade facade(&m_form);
        facade.UseRecordingModules(&log);
        facade.Module(7)->Error = c.moduleError;
        CCodegenOutput output;
        if (c.errorBefore)
            output.AddError(QStringLiteral("earlier"));
        // Only the clean case yields true. An error present before the run is enough to make it
        // fail, even though no module reports anything.
        EXPECT_EQ(facade.GenerateCode(&m_settings, &output), !c.errorBefore && c.moduleError.isEmpty());
        EXPECT_EQ(log.Runs, kOrder);
        if (!c.moduleError.isEmpty()) {
            // The output ends each message with a blank line, and the source name passed to
            // AddError is not part of the text.
            EXPECT_EQ(output.GetErrors(), c.moduleError + "\n\n");
        }
    }
}

TEST_F(CodeGenFacadeTest, FailingScriptFailsTheRun)
{
    // The modules succeed here, so the script's result alone decides the outcome.
    m_writer.ScriptResult = 0;
    EXPECT_FALSE(m_facade.Generate(&m_writer, &m_settings, &m_output));
    EXPECT_EQ(m_log.Runs, kOrder);
    EXPECT_EQ(m_writer.GenerateScriptCalls, 1);
}

TEST_F(CodeGenFacadeTest, ControlErrorsGoToTheOutputOfTheLastGenerateCode)
{
    m_facade.AddError(QStringLiteral("src"), QStringLiteral("dropped")); // no output yet
    m_form.SetSeverSideProcessingReqd(0);
    m_facade.Module(2)->Error = QStringLiteral("Style sheet problem");
    EXPECT_FALSE(m_facade.GenerateCode(&m_settings, &m_output));
    EXPECT_EQ(m_facade.GetCurrentOutput(), &m_output);
    // The exact comparison also shows that the message added before the run was not kept and
    // delivered later.
    EXPECT_EQ(m_output.GetErrors(), "Style sheet problem\n\n");
    EXPECT_EQ(m_log.Runs, kOrder);

    // Copy-paste code keeps the current output; an unknown type does nothing.
    CCodegenOutput other;
    QString result = QStringLiteral("unchanged");
    // The value 3 is outside the known types. The call returns false and leaves both the result
    // text and the current output as they were.
    EXPECT_FALSE(m_facade.GenerateCopyPasteCode(static_cast<CCodeGenFacade::ECopyPasteCodeType>(3),
                                                QStringLiteral("https://example.com/form.php"), &m_settings,
                                                &other, result));
    EXPECT_EQ(result, "unchanged");
    EXPECT_EQ(m_facade.GetCurrentOutput(), &m_output);
    m_facade.AddError(QStringLiteral("src"), QStringLiteral("later"));
    EXPECT_EQ(m_output.GetErrors(), "Style sheet problem\n\nlater\n\n");
    EXPECT_FALSE(other.IsErrorPresent());
}

TEST_F(CodeGenFacadeTest, WriterFollowsServerProcessingThenScriptStyle)
{
    struct Case
    {
        int serverSide;
        int style;
        // A reference, because type_info objects cannot be copied.
        const std::type_info& writer;
    };
    // Server-side processing is looked at first: with 0 the style makes no difference. With 1,
    // style 1 gives the single script writer, while 2 and the unlisted 7 both give the multiple
    // script writer.
    const Case cases[] = {
        {0, 1, typeid(CJustFormPageWriter)}, {0, 2, typeid(CJustFormPageWriter)},
        {1, 1, typeid(CSingleScriptWriter)}, {1, 2, typeid(CMultiscriptWriter)},
        {1, 7, typeid(CMultiscriptWriter)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serverSide << "/" << c.style);
        m_form.SetSeverSideProcessingReqd(c.serverSide);
        CCodeGenOptions options;
        options.SetScriptStyle(c.style);
        // The caller owns the writer returned, so the smart pointer deletes it after each case.
        std::unique_ptr<IScriptWriter> writer(m_facade.CreateScriptWriter(&options));
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(typeid(*writer), c.writer);
    }
}

TEST_F(CodeGenFacadeTest, ExtLibHandlerIsMadeAnewForEachRun)
{
    ASSERT_TRUE(m_facade.Generate(&m_writer, &m_settings, &m_output));
    CRecordingModule* module = m_facade.Module(7);
    CFacadeTestWriter second;
    ASSERT_TRUE(m_facade.Generate(&second, &m_settings, &m_output));
    EXPECT_EQ(module->Writer(), &second);
    ASSERT_NE(module->GetExtLibHandler(), nullptr);
    // The new handler writes to the new run's writer.
    module->GetExtLibHandler()->HashIncludeFile(CExtLibIncludeHandler::PearBase);
    EXPECT_EQ(second.Calls, QStringList({"hash:PEAR.php"}));
    // A handler kept from the first run would have written its line here instead.
    EXPECT_TRUE(m_writer.Calls.isEmpty());
}

TEST(CodeGenModule, InternalFieldNameAndEncryptionUseTheForm)
{
    CColorFactoryScope colors;
    CFormData form;
    // Adds the field only if the new form lacks it, so that the lookup by name below meets a
    // single match.
    if (!form.GetElementContainer()->GetElementByName(QStringLiteral("VisitorsIP")))
        form.GetElementContainer()->AddElement(new CVisitorIP);
    CServerInstallSettings settings;
    CCodegenOutput output;
    CFacadeTestWriter writer;
    CCodeGenFacade facade(&form);
    // Built by hand in place of a run, so a plain module can be tried with InitCodegen alone.
    CCodegenHelper context(&form, &facade, &writer, &settings, &output);
    CModuleCodeGen module;
    module.InitCodegen(&context);
    EXPECT_EQ(module.GetAdminPageTemplate(), context.GetAdminPageTemplate());
    ASSERT_NE(context.GetAdminPageTemplate(), nullptr);
    EXPECT_EQ(context.GetAdminPageTemplate()->GetFormData(), &form);

    // The lookup ignores case: "visitorsip" finds VisitorsIP and gives its internal name. A name
    // without a field comes back unchanged.
    EXPECT_EQ(module.GetInternalFieldName(QStringLiteral("visitorsip")), "_bvn_visitor_ip_");
    EXPECT_EQ(module.GetInternalFieldName(QStringLiteral("NoSuchField")), "NoSuchField");

    const QString key = form.GetServerSideData()->GetEncrPwd();
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(module.EncryptString(QString()), "");
    // The text has a letter outside ASCII, so the round trip also covers how characters are turned
    // into bytes.
    const QString cipher = module.EncryptString(QStringLiteral("s3cret ü"));
    EXPECT_FALSE(cipher.isEmpty());
    EXPECT_EQ(cipher, cipher.toUpper());
    QString plain;
    ASSERT_EQ(DecryptWithKey(cipher, key, plain), 1);
    EXPECT_EQ(plain, "s3cret ü");

    module.AddWarning(QStringLiteral("careful"));
    // The warning reaches the output given to the context, although this facade has not run
    // GenerateCode.
    EXPECT_EQ(output.GetWarnings(), "careful\n\n");
}

TEST_F(CodeGenFacadeTest, CopyPasteCodeRunsWithoutTakingTheOutput)
{
    const QString url = QStringLiteral("https://example.com/forms/it's.php");
    CCodegenOutput other;
    QString result = QStringLiteral("unchanged");
    // Full form code runs every module through the form-code writer.
    EXPECT_TRUE(
        m_facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode, url, &m_settings, &other, result));
    EXPECT_EQ(m_log.Runs, kOrder);
    EXPECT_EQ(result, ""); // the stand-in modules hand over no form code
    EXPECT_EQ(m_facade.GetCurrentOutput(), nullptr);

    EXPECT_TRUE(m_facade.GenerateCopyPasteCode(CCodeGenFacade::eLinkCode, url, &m_settings, &other, result));
    // The attribute is enclosed in single quotes, so a bare apostrophe from the address would end
    // it early; it is written as a character reference.
    EXPECT_TRUE(result.contains("href='https://example.com/forms/it&#039;s.php'")) << result.toStdString();
    EXPECT_TRUE(result.contains(">Click here to open the form<")) << result.toStdString();
    EXPECT_EQ(m_facade.GetCurrentOutput(), nullptr);
    // Still the eighteen entries of the full form run: link code started no module.
    EXPECT_EQ(m_log.Runs.size(), 18);
}

TEST_F(CodeGenFacadeTest, EmbeddingCodeTakesTheOutputButRunsNoModule)
{
    CIFrameCodeOptions options;
    QString result;
    EXPECT_TRUE(m_facade.GenerateCode(&options, QStringLiteral("https://example.com/f.php"), &m_settings,
                                      &m_output, result));
    EXPECT_TRUE(m_log.Runs.isEmpty());
    EXPECT_EQ(m_facade.GetCurrentOutput(), &m_output);
    // The embedding code points at the installed form processor.
    EXPECT_TRUE(result.contains("https://example.com/f.php")) << result.toStdString();

    CCodegenOutput other;
    QString page = QStringLiteral("unchanged");
    BvnRemoveAppSettingValue("HTMLTemplatesFolder"); // no sample page template
    EXPECT_FALSE(m_facade.GenerateSamplePage(&options, QStringLiteral("https://example.com/f.php"),
                                             &m_settings, &other, page));
    EXPECT_EQ(page, "unchanged");
    // The output was taken before the missing template made the call fail, so a failed sample page
    // still changes the current output.
    EXPECT_EQ(m_facade.GetCurrentOutput(), &other);
    EXPECT_TRUE(m_log.Runs.isEmpty());
}

TEST_F(CodeGenFacadeTest, StoppedRunWritesNoMainScript)
{
    CCodeGenOptions* options = m_settings.GetCodegenOptions();
    options->SetFolderSetting("form.php", "images", "js", "css", "formdata", "scripts", "templ");
    options->SetScriptStyle(eScriptMultipleFiles);
    m_form.SetSeverSideProcessingReqd(1);
    // Read after the folder settings are in place, since the path belongs to that layout.
    const QString mainScript = options->GetFormPagePath();

    m_facade.Module(15)->Result = 0;
    EXPECT_FALSE(m_facade.GenerateCode(&m_settings, &m_output));
    EXPECT_FALSE(QFileInfo::exists(mainScript));

    m_facade.Module(15)->Result = 1;
    // A fresh output, so that nothing recorded by the stopped run can fail this one. The second
    // run also proves that the path is right, without which the missing file above would show
    // nothing.
    CCodegenOutput output;
    const bool result = m_facade.GenerateCode(&m_settings, &output);
    EXPECT_TRUE(QFileInfo::exists(mainScript)) << output.GetErrors().toStdString();
    EXPECT_TRUE(result) << output.GetErrors().toStdString();
}

TEST_F(CodeGenFacadeTest, NamesOutsideTheCharacterRulesStopTheRunBeforeAnythingIsWritten)
{
    // The valid name from SetUp serves the element cases, so that the element name is the one
    // thing wrong in them.
    const QString formName = m_form.GetFormName();
    struct Case
    {
        QString formName;
        QString elementName;
        QString error;
    };
    const Case cases[] = {
        {QStringLiteral("con'tact"), QString(), QStringLiteral("The form name \"con'tact\"")},
        {QString(), QString(), QStringLiteral("The form name \"\"")},
        {formName, QStringLiteral("a'b"), QStringLiteral("The element name \"a'b\"")},
        {formName, QStringLiteral("9lives"), QStringLiteral("The element name \"9lives\"")},
    };
    for (const Case& c : cases) {
        CFormData form;
        form.SetFormName(c.formName);
        // An empty element name marks a case about the form name, and no element is added.
        if (!c.elementName.isEmpty()) {
            auto* element = new CNamedTestElement(c.elementName);
            form.GetElementContainer()->AddElement(element);
        }
        CTestFacade facade(&form);
        SRunLog log;
        facade.UseRecordingModules(&log);
        CFacadeTestWriter writer;
        CCodegenOutput output;
        EXPECT_FALSE(facade.Generate(&writer, &m_settings, &output));
        EXPECT_TRUE(log.Runs.isEmpty());
        // The names are checked ahead of the writer's initialisation, not just ahead of the
        // modules.
        EXPECT_EQ(writer.InitCalls, 0);
        EXPECT_EQ(output.GetErrors().count(QStringLiteral("is not valid")), 1);
        EXPECT_TRUE(output.GetErrors().contains(c.error)) << output.GetErrors().toStdString();
    }
}

TEST_F(CodeGenFacadeTest, ControlErrorsOfFullFormCodeBelongToThatRunAndFailIt)
{
    m_form.SetSeverSideProcessingReqd(0);
    // This first run makes m_output the current output, which the full form code run below must
    // leave in place.
    ASSERT_TRUE(m_facade.GenerateCode(&m_settings, &m_output)) << m_output.GetErrors().toStdString();
    m_facade.Module(0)->Error = QStringLiteral("Element problem");
    CCodegenOutput other;
    QString result;
    EXPECT_FALSE(m_facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode,
                                                QStringLiteral("https://example.com/f.php"), &m_settings,
                                                &other, result));
    // During the copy-paste run the module's error, sent through the facade, goes to the output
    // passed to that call.
    EXPECT_EQ(other.GetErrors(), "Element problem\n\n");
    // The output of the last GenerateCode keeps its own errors only, and stays current.
    EXPECT_EQ(m_facade.GetCurrentOutput(), &m_output);
    EXPECT_FALSE(m_output.GetErrors().contains(QStringLiteral("Element problem")));
}
