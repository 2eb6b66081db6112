/*
 * Runs the server-side validation, file-upload and captcha generators over small forms built in
 * memory and checks the PHP configuration they write. The fixture holds the form, the writer, the
 * output log and a control through which the modules are looked up; Run gives them one shared
 * context and generates in a fixed order, because uploads and captchas are linked to a validator
 * written earlier. Results are checked either as the text of a numbered script section or by
 * executing the script against recording PHP classes. A test fills the form before generating, and
 * reads sections and requested files before RunScript, which adds its own.
 */
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Captcha.h"
#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "Conditions.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValidationModules.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using genfixtures::AddElement;
using genfixtures::AddTextBox;

// The processor library files the modules ask for. The classes record every
// call, so that a test can run the configuration and see the values PHP got.
const char* const kValidationLibraryFiles[] = {
    "formvalidator.inc",   "DateObj.inc",           "json-util.inc",      "file-upload-handler.inc",
    "ThumbnailModule.inc", "captcha-validator.inc", "captcha-creator.inc"};
// The FM_ classes define no constructor or methods, so creation lands in Rec's constructor and any
// other call in __call; both append [class, method, arguments] to the one static log. The class
// names must match those in the generated script, or PHP stops at the first unknown class. An
// object passed as an argument, such as $validator, is encoded as an empty JSON object because Rec
// has no instance properties.
const char* const kRecorder = "<?php\n"
                              "class Rec {\n"
                              "  public static $log = array();\n"
                              "  function __construct() { Rec::$log[] = array(get_class($this), 'new', "
                              "func_get_args()); }\n"
                              "  function __call($n, $a) { Rec::$log[] = array(get_class($this), $n, $a); }\n"
                              "}\n"
                              "class Proc extends Rec {}\n"
                              "class FM_FormValidator extends Rec {}\n"
                              "class FM_FileUploadHandler extends Rec {}\n"
                              "class FM_ThumbnailModule extends Rec {}\n"
                              "class FM_CaptchaCreator extends Rec {}\n";

// Derives from the writer to reach its m_pLibraryFiles member. The tests compare the returned list
// by position, so the order in which modules ask for files is part of what they check.
class CMultiscriptWriterProbe : public CMultiscriptWriter
{
public:
    QStringList RequestedFiles() const { return m_pLibraryFiles->GetIncludeFiles(); }
};

// The confirmation page module as the captcha module sees it.
class CConfirmPageStub : public CModuleCodeGen
{
public:
    int IsCodegenEnabled() override { return m_nEnabled; }
    // Zero means the captcha module writes no SetConfirmPage line; a test that wants the link sets
    // this to 1 before generating.
    int m_nEnabled = 0;
};

// Hands out the modules under test by their index in the module table.
class CTestControl : public ICodeGenControl
{
public:
    // The case numbers have to agree with the indexes the modules use to find one another. Any
    // other index yields null, as for a module that is not there.
    CModuleCodeGen* GetCodegenModule(int index) override
    {
        switch (index) {
        case 3:
            return &m_validations;
        case 4:
            return &m_uploads;
        case 5:
            return &m_confirmPage;
        case 11:
            return &m_captcha;
        default:
            return nullptr;
        }
    }
    void AddError(const QString&, const QString& message) override { m_errors.append(message); }

    // The modules are held by value and are not rebuilt between two calls of Run in one test, so
    // whatever a module remembers from the first run is still there in the second.
    CServerSideValidationsGen m_validations;
    CFileUploadHandlerCodeGen m_uploads;
    CConfirmPageStub m_confirmPage;
    CCaptchaCodeGen m_captcha;
    QStringList m_errors;
};

class ValidationModulesTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the setup and keeps the test body from running, so no test works
    // on a half-written installation folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString library = m_dir.filePath(QStringLiteral("install/formproc"));
        // These files hold nothing but a PHP comment. They exist so that the library files the
        // modules request can be found, while the classes themselves come from recorder.inc, which
        // avoids declaring a class twice.
        for (const char* name : kValidationLibraryFiles)
            ASSERT_TRUE(WriteBytes(library + u'/' + QLatin1String(name), "<?php\n// placeholder\n"));
        ASSERT_TRUE(WriteBytes(library + QStringLiteral("/recorder.inc"), kRecorder));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        const QString security = m_dir.filePath(QStringLiteral("install/security"));
        ASSERT_TRUE(WriteBytes(security + QStringLiteral("/denyall-htaccess.txt"), "Deny from all\n"));
        ASSERT_TRUE(WriteBytes(security + QStringLiteral("/index.html"), "<html></html>\n"));
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), security);
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));
        m_defaultFont = m_dir.filePath(QStringLiteral("install/fonts/captcha.ttf"));
        ASSERT_TRUE(WriteBytes(m_defaultFont, "font bytes"));
        BvnSetAppSettingValue(QStringLiteral("CaptchaFont"), m_defaultFont);

        m_form.SetFormName(QStringLiteral("contact"));
        // Server-side processing has to be on for the validations module to be enabled; one test
        // sets it back to 0 to switch the module off.
        m_form.SetSeverSideProcessingReqd(1);
        SetScriptFolders(&m_options, m_dir.filePath(QStringLiteral("out")));
    }

    // The setting names a font inside m_dir, which is deleted together with the fixture, so it
    // must not outlive the test.
    void TearDown() override { BvnRemoveAppSettingValue(QStringLiteral("CaptchaFont")); }

    // Runs the three modules as the pipeline does: all initialised, then
    // validations, uploads and captcha in processing order.
    void Run()
    {
        // The writer is initialised anew on each run, so the sections checked afterwards hold the
        // code of the latest run and not that of an earlier one as well.
        m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
        // The context is kept in a member rather than a local, so it is still alive when a test
        // questions the modules after Run has returned.
        m_context = std::make_unique<CCodegenHelper>(&m_form, &m_control, &m_writer, &m_settings, &m_output);
        // The casts give the braced list a single element type; with four different pointer types
        // the loop's initializer list could not be deduced. The confirmation page is initialised
        // like the others but generates nothing below.
        for (CModuleCodeGen* module : {static_cast<CModuleCodeGen*>(&m_control.m_validations),
                                       static_cast<CModuleCodeGen*>(&m_control.m_uploads),
                                       static_cast<CModuleCodeGen*>(&m_control.m_confirmPage),
                                       static_cast<CModuleCodeGen*>(&m_control.m_captcha)})
            module->InitCodegen(m_context.get());
        // Validations must come first: the later modules refer to $validator only if it was
        // created in this run. GenerateCodeEx is expected to return 1 even for a module that is
        // switched off or has nothing to write.
        EXPECT_EQ(m_control.m_validations.GenerateCodeEx(), 1);
        EXPECT_EQ(m_control.m_uploads.GenerateCodeEx(), 1);
        EXPECT_EQ(m_control.m_captcha.GenerateCodeEx(), 1);
    }

    // Sections used here are 3 for captchas, 7 for the validator, 8 for uploads and 10 for the
    // lines that link modules together. Section 10 follows the others, so the variables it names
    // are already assigned when PHP reaches it.
    QString Section(int index) { return m_writer.GetServerSideConfigCoder(index)->GetCode(); }

    // Writes the script with a processor stub, runs it, and gives every call
    // the configuration made: [class, method, [arguments...]].
    QJsonArray RunScript()
    {
        // The recorder has to be included for the classes to exist, section 2 creates
        // $formproc_obj before the modules are added to it, and section 11 prints the log after
        // all the configuration has run. Output that is not valid JSON gives an empty array, which
        // is why callers check the number of calls before indexing.
        m_writer.IncludeFile(QStringLiteral("recorder.inc"));
        m_writer.GetServerSideConfigCoder(2)->AddCode(QStringLiteral("$formproc_obj = new Proc();"));
        m_writer.GetServerSideConfigCoder(11)->AddCode(QStringLiteral("echo json_encode(Rec::$log);"));
        const QString output = GenerateAndRunContactScript(m_writer, m_output, m_options);
        return QJsonDocument::fromJson(output.toUtf8()).array();
    }

    // The arguments of every call of that method, in order.
    static QList<QStringList> CallsOf(const QJsonArray& log, const QString& method)
    {
        // Matches on the method name alone, whatever the class. An array argument is flattened
        // with '|', so array('photo','docs') becomes the single string "photo|docs"; an object
        // argument becomes an empty string.
        QList<QStringList> calls;
        for (const QJsonValue& entry : log) {
            const QJsonArray call = entry.toArray();
            if (call.at(1).toString() != method)
                continue;
            QStringList arguments;
            for (const QJsonValue& argument : call.at(2).toArray())
                arguments.append(argument.isArray() ? argument.toVariant().toStringList().join(u'|')
                                                    : argument.toVariant().toString());
            calls.append(arguments);
        }
        return calls;
    }

    // AddValidation gives back an index, which is used to fetch the new rule. Returning the rule
    // lets a test go on to set its condition or its type-specific data.
    CValidation* AddRule(CFormElement* element, EValidationType type, const QString& message)
    {
        CValidationContainer* rules = element->GetValidationContainer();
        CValidation* rule = rules->GetAt(rules->AddValidation(type, element));
        rule->SetErrorString(message);
        return rule;
    }

    // A positioned page holding a section from y 100 to 200 shown on the
    // given conditions; elements between those heights lie in it.
    CConditions* AddConditionalSection()
    {
        // The tests place a text box at y 120 to have it inside the section and one at y 20 to
        // have it outside. The returned conditions are the section's own, so adding to them after
        // this call still takes effect.
        CFormPageContainer* pages = m_form.GetPageContainer();
        CFormPage* page = pages->GetCreatePage(0);
        page->SetPageSize(480, 320);
        auto* section = new CFormSectionData;
        section->SetRect(100, 200);
        page->AddSection(section);
        return section->GetConditions();
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_defaultFont;
    CFormData m_form;
    CCodeGenOptions m_options;
    CServerInstallSettings m_settings;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    CMultiscriptWriterProbe m_writer;
    CTestControl m_control;
    // Declared last so that it is destroyed first, before the form, control, writer, settings and
    // output whose addresses it was given.
    std::unique_ptr<CCodegenHelper> m_context;
};

// --- server-side validations ---

TEST_F(ValidationModulesTest, EveryRuleBecomesAnAddValidationCall)
{
    genfixtures::AddEmailField(&m_form, QStringLiteral("email"), QStringLiteral("E-mail"), 20, 20);
    Run();

    // Both rules come with the e-mail field from the fixture helper. Neither has a condition, so
    // addValidation gets three arguments and no empty fourth one.
    EXPECT_EQ(Section(7),
              QStringLiteral("$validator =  new FM_FormValidator();\r\n"
                             "$validator->addValidation(\"email\",\"required\",\"Please enter your "
                             "e-mail\");\r\n"
                             "$validator->addValidation(\"email\",\"email\",\"Please enter a valid "
                             "e-mail address\");\r\n"
                             "$formproc_obj->addModule($validator);\r\n\r\n"));
    EXPECT_EQ(m_writer.RequestedFiles(), QStringList{QStringLiteral("formvalidator.inc")});
    EXPECT_TRUE(m_control.m_validations.IsValidatorCreated());
    EXPECT_EQ(Section(10), QString()); // no upload to link
}

TEST_F(ValidationModulesTest, FormWithoutRulesWritesNoValidator)
{
    AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
    Run();

    // Without a rule even the include of formvalidator.inc is left out, so the script does not
    // load a library it never uses.
    EXPECT_EQ(Section(7), QString());
    EXPECT_TRUE(m_writer.RequestedFiles().isEmpty());
    EXPECT_FALSE(m_control.m_validations.IsValidatorCreated());
}

// The same module object runs twice. If the flag from the first run survived, modules asking
// IsValidatorCreated would link to a $validator that the second script never assigns.
TEST_F(ValidationModulesTest, ValidatorOfAnEarlierRunIsForgottenWhenTheModuleIsOff)
{
    genfixtures::AddEmailField(&m_form, QStringLiteral("email"), QStringLiteral("E-mail"), 20, 20);
    Run();
    ASSERT_TRUE(m_control.m_validations.IsValidatorCreated());

    m_form.SetSeverSideProcessingReqd(0);
    Run();
    EXPECT_EQ(m_control.m_validations.IsCodegenEnabled(), 0);
    EXPECT_FALSE(m_control.m_validations.IsValidatorCreated());
}

TEST_F(ValidationModulesTest, DatePickerAddsTheDateLibraryAfterTheValidator)
{
    CFormElement* date = AddElement(&m_form, eDatePicker, QStringLiteral("when"), 20, 20, 200, 40);
    // The rule is what causes a validator to be written; the date picker then adds its own library
    // behind formvalidator.inc.
    AddRule(date, eValidationReqdField, QStringLiteral("Pick a date"));
    Run();

    EXPECT_EQ(m_writer.RequestedFiles(),
              (QStringList{QStringLiteral("formvalidator.inc"), QStringLiteral("DateObj.inc")}));
}

// Three cases in one form: the required rule on "details" has no condition and takes the section's
// alone, the length rule has one and gets "own && section", and "name" lies outside the section
// and gets no fourth argument.
TEST_F(ValidationModulesTest, SectionConditionIsAddedAndJoinedWithTheRuleCondition)
{
    CConditionalValidation ticked;
    ticked.SetData(QStringLiteral("more"), eCondChecked, QString());
    AddConditionalSection()->Add(&ticked);
    CFormElement* inside =
        AddTextBox(&m_form, QStringLiteral("details"), QStringLiteral("Details"), 20, 120, 0);
    AddRule(inside, eValidationReqdField, QStringLiteral("Details please"));
    AddRule(inside, eValidationMaxLen, QStringLiteral("Too long"))
        ->GetValidationCondition()
        ->SetData(QStringLiteral("kind"), eCondEquals, QStringLiteral("long"));
    CFormElement* outside = AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20, 0);
    AddRule(outside, eValidationReqdField, QStringLiteral("Name please"));
    Run();

    EXPECT_EQ(Section(7),
              QStringLiteral("$validator =  new FM_FormValidator();\r\n"
                             "$validator->addValidation(\"details\",\"required\",\"Details "
                             "please\",\"ischecked_single(more,\\\"\\\")\");\r\n"
                             "$validator->addValidation(\"details\",\"maxlen=30\",\"Too "
                             "long\",\"isequal(kind,\\\"long\\\") && "
                             "ischecked_single(more,\\\"\\\")\");\r\n"
                             "$validator->addValidation(\"name\",\"required\",\"Name please\");\r\n"
                             "$formproc_obj->addModule($validator);\r\n\r\n"));
}

// In the condition language && is written between a rule's condition and the section's, and binds
// tighter than ||. Without parentheses, kind = "y" with b filled would read as (false && a) || b
// and apply the rule although kind is not "x". Alone, as in the first call, the section's
// alternatives need no parentheses.
TEST_F(ValidationModulesTest, AnyMatchSectionStaysOneOperandOfTheJoin)
{
    CConditions* conditions = AddConditionalSection();
    conditions->SetMatchType(CConditions::eMatchAny);
    CConditionalValidation first;
    first.SetData(QStringLiteral("a"), eCondNotEmpty, QString());
    CConditionalValidation second;
    second.SetData(QStringLiteral("b"), eCondNotEmpty, QString());
    conditions->Add(&first);
    conditions->Add(&second);
    CFormElement* inside =
        AddTextBox(&m_form, QStringLiteral("details"), QStringLiteral("Details"), 20, 120, 0);
    AddRule(inside, eValidationReqdField, QStringLiteral("m"));
    AddRule(inside, eValidationMaxLen, QStringLiteral("m"))
        ->GetValidationCondition()
        ->SetData(QStringLiteral("kind"), eCondEquals, QStringLiteral("x"));
    Run();

    const QStringList conditionArgs = {QStringLiteral("is_not_empty(a,\"\") || is_not_empty(b,\"\")"),
                                       QStringLiteral("isequal(kind,\"x\") && (is_not_empty(a,\"\") || "
                                                      "is_not_empty(b,\"\"))")};
    const QList<QStringList> calls = CallsOf(RunScript(), QStringLiteral("addValidation"));
    ASSERT_EQ(calls.size(), 2);
    // The condition is the fourth argument. value(3) gives an empty string when a call has fewer,
    // so a missing condition fails the comparison instead of indexing past the end.
    EXPECT_EQ(calls[0].value(3), conditionArgs[0]);
    EXPECT_EQ(calls[1].value(3), conditionArgs[1]);
}

// Whatever a message, descriptor or condition holds, PHP receives it as the
// plain text it is: nothing is interpolated and no string is broken.
TEST_F(ValidationModulesTest, MessagesDescriptorsAndConditionsReachPhpAsPlainText)
{
    struct SCase
    {
        QString message;
        QString pattern;        // of a regular-expression rule
        QString conditionValue; // tested against the element "kind"
    };
    // Each row mixes characters that matter inside a double-quoted PHP string: quotes, line
    // breaks, a backslash right before the closing quote, and $name or {${...}} forms that PHP
    // would otherwise evaluate.
    const QList<SCase> cases = {
        {QStringLiteral("Say \"hi\"\r\nnext line"), QStringLiteral("^a$"), QStringLiteral("plain")},
        {QStringLiteral("ends with a backslash\\"), QStringLiteral("\\d+\\\\"), QStringLiteral("ends\\")},
        {QStringLiteral("Dear $name, pay {${phpinfo()}} now"), QStringLiteral("^[$]{${x}}"),
         QStringLiteral("$name {${phpinfo()}} \"q\"")},
        {QStringLiteral("C:\\new\\table \\$x \\\\"), QStringLiteral("\"quoted\""), QStringLiteral("\\$y")},
    };
    for (int i = 0; i < cases.size(); ++i) {
        CFormElement* box =
            AddTextBox(&m_form, QStringLiteral("f%1").arg(i), QStringLiteral("F"), 20, 20 + 30 * i);
        CValidation* rule = AddRule(box, eValidationRegExp, cases[i].message);
        static_cast<CValidationRegExp*>(rule)->SetRegExp(cases[i].pattern);
        rule->SetErrorString(cases[i].message);
        rule->GetValidationCondition()->SetData(QStringLiteral("kind"), eCondEquals, cases[i].conditionValue);
    }
    Run();
    const QList<QStringList> calls = CallsOf(RunScript(), QStringLiteral("addValidation"));

    // A script that PHP cannot parse leaves the log empty, so this stops before calls[i] is
    // indexed and prints the validator section to show which string broke it.
    ASSERT_EQ(calls.size(), cases.size()) << Section(7).toStdString();
    for (int i = 0; i < cases.size(); ++i) {
        // The text arrives unchanged but for two rules: carriage returns are dropped while the
        // line feed stays, and a slash in a pattern is escaped because slashes delimit it. Row 0
        // thus arrives as regexp=/^a$/ with its message split by a bare line feed, and row 1 has
        // the condition isequal(kind,"ends\") with its single backslash.
        QString message = cases[i].message;
        message.remove(u'\r');
        QString pattern = cases[i].pattern;
        pattern.replace(u'/', QStringLiteral("\\/"));
        EXPECT_EQ(calls[i],
                  (QStringList{
                      QStringLiteral("f%1").arg(i), QStringLiteral("regexp=/") + pattern + u'/', message,
                      QStringLiteral("isequal(kind,\"") + cases[i].conditionValue + QStringLiteral("\")")}))
            << "case " << i;
    }
}

// --- file uploads ---

TEST_F(ValidationModulesTest, UploadFieldsOfBothKindsAreListedInElementOrder)
{
    // The text box between the two uploads shows that other elements are skipped without
    // disturbing the order of the list.
    AddElement(&m_form, eFileUpload, QStringLiteral("photo"), 20, 20, 200, 40);
    AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 60);
    CFormElement* docs = AddElement(&m_form, eFileUploadEx, QStringLiteral("docs"), 20, 100, 200, 120);
    // This rule makes the validations module create $validator, which is the reason section 10 can
    // start with the SetFileUploader line.
    AddRule(docs, eValidationReqdFile, QStringLiteral("Send the documents"));
    Run();

    EXPECT_EQ(Section(8), QStringLiteral("$upld =  new FM_FileUploadHandler();\r\n"
                                         "$upld->SetFileUploadFields(array('photo','docs'));\r\n"
                                         "$formproc_obj->addModule($upld);\r\n\r\n"));
    EXPECT_EQ(Section(10), QStringLiteral("$validator->SetFileUploader($upld);\r\n"
                                          "$thumbnail =  new FM_ThumbnailModule();\r\n"
                                          "$formproc_obj->AddExtensionModule($thumbnail);\r\n"));
    EXPECT_EQ(
        m_writer.RequestedFiles(),
        (QStringList{QStringLiteral("formvalidator.inc"), QStringLiteral("json-util.inc"),
                     QStringLiteral("file-upload-handler.inc"), QStringLiteral("ThumbnailModule.inc")}));
    // Run after the check of the requested files, because RunScript adds recorder.inc to that
    // list.
    const QJsonArray log = RunScript();
    EXPECT_EQ(CallsOf(log, QStringLiteral("SetFileUploadFields")), (QList<QStringList>{{"photo|docs"}}));
    EXPECT_EQ(CallsOf(log, QStringLiteral("AddExtensionModule")).size(), 1);
}

TEST_F(ValidationModulesTest, FormWithoutUploadGetsNoUploadHandler)
{
    AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
    Run();

    // Being disabled is decided by the elements of the form here, as server-side processing is
    // still on.
    EXPECT_EQ(m_control.m_uploads.IsCodegenEnabled(), 0);
    EXPECT_EQ(Section(8), QString());
    EXPECT_EQ(Section(10), QString());
}

// --- captcha ---

class CaptchaModuleTest : public ValidationModulesTest
{
protected:
    // The values are picked to be told apart in the output: size 160 by 50, 5 characters, 3 lines.
    // The apostrophe in the character set and the line break in the first message exercise the
    // quoting. A captcha reaches 80 below its top, so one at 20 ends at 100 and leaves room for
    // another at 120.
    CCaptcha* AddCaptcha(const QString& name, int top)
    {
        auto* captcha = static_cast<CCaptcha*>(AddElement(&m_form, eCaptcha, name, 20, top, 200, top + 80));
        captcha->Set(QStringLiteral("ABC'9"), 160, 50, 5, 3, false);
        captcha->SetErrorStrings(QStringLiteral("Type the\r\ncode"), QStringLiteral("Wrong code"));
        captcha->SetFontFile(m_defaultFont);
        return captcha;
    }
    // Names the published copy of the installation's font, so it says nothing about a captcha that
    // uses a font of another name.
    QString FontCopy() const { return m_options.GetImagesPath() + QStringLiteral("/captcha.ttf"); }
};

TEST_F(CaptchaModuleTest, CaptchaIsConfiguredAndLinkedToTheValidator)
{
    AddCaptcha(QStringLiteral("code"), 20);
    m_control.m_confirmPage.m_nEnabled = 1;
    Run();

    // These strings are single-quoted PHP, so the apostrophe is escaped with a backslash. The
    // message loses its whole line break, "Type the\r\ncode" becoming 'Type thecode', unlike
    // validator messages, which keep the line feed. The font is given relative to the form, not by
    // its path on this machine.
    EXPECT_EQ(Section(3), QStringLiteral("$bvn_captcha =  new FM_CaptchaCreator('code');\r\n"
                                         "$bvn_captcha->SetSize(160,50);\r\n"
                                         "$bvn_captcha->SetCharset('ABC\\'9');\r\n"
                                         "$bvn_captcha->SetCaseInsensitiveMatch(false);\r\n"
                                         "$bvn_captcha->SetNChars(5);\r\n"
                                         "$bvn_captcha->SetNLines(3);\r\n"
                                         "$bvn_captcha->SetFontFile('images/captcha.ttf');\r\n"
                                         "$bvn_captcha->SetErrorStrings('Type thecode','Wrong code');\r\n"
                                         "$formproc_obj->addModule($bvn_captcha);\r\n\r\n"));
    EXPECT_EQ(Section(10), QStringLiteral("$bvn_captcha->SetValidator($validator);\r\n"
                                          "$bvn_captcha->SetConfirmPage($confirmpage);\r\n"));
    EXPECT_TRUE(QFileInfo::exists(FontCopy()));
    const QStringList files = m_writer.RequestedFiles();
    // Compares the first three entries and leaves open what may follow them.
    EXPECT_EQ(files.mid(0, 3),
              (QStringList{QStringLiteral("formvalidator.inc"), QStringLiteral("captcha-validator.inc"),
                           QStringLiteral("captcha-creator.inc")}));
}

// The confirmation page stub stays disabled, so section 10 holds the validator lines without any
// SetConfirmPage.
TEST_F(CaptchaModuleTest, TwoCaptchasAreConfiguredTwiceWithoutConfirmPageLink)
{
    AddCaptcha(QStringLiteral("code1"), 20);
    AddCaptcha(QStringLiteral("code2"), 120);
    Run();

    EXPECT_EQ(Section(3).count(QStringLiteral("$bvn_captcha =  new FM_CaptchaCreator(")), 2);
    EXPECT_TRUE(Section(3).contains(QStringLiteral("FM_CaptchaCreator('code2')")));
    EXPECT_EQ(Section(10), QStringLiteral("$bvn_captcha->SetValidator($validator);\r\n"
                                          "$bvn_captcha->SetValidator($validator);\r\n"));
    EXPECT_EQ(CallsOf(RunScript(), QStringLiteral("SetNLines")).size(), 2);
}

// Leaves Run aside in order to skip the validations module's GenerateCodeEx. The captcha is still
// configured in section 3, but since no validator was created, and the confirmation page is off,
// section 10 stays empty.
TEST_F(CaptchaModuleTest, CaptchaIsNotLinkedToAValidatorThatWasNotWritten)
{
    AddCaptcha(QStringLiteral("code"), 20);
    m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
    CCodegenHelper context(&m_form, &m_control, &m_writer, &m_settings, &m_output);
    // The validations module is initialised but does not run (switched off).
    m_control.m_validations.InitCodegen(&context);
    m_control.m_captcha.InitCodegen(&context);
    EXPECT_EQ(m_control.m_captcha.GenerateCodeEx(), 1);

    EXPECT_TRUE(Section(3).contains(QStringLiteral("FM_CaptchaCreator('code')")));
    EXPECT_EQ(Section(10), QString());
}

// Covers three runs with the same missing font: the first two both warn because nobody marked the
// warnings as shown, and the third is silent after NoteWarningsShown. In all of them the captcha
// object keeps the path it was given.
TEST_F(CaptchaModuleTest, AMissingFontIsReplacedForTheRunAndToldOnceASession)
{
    CCaptcha* captcha = AddCaptcha(QStringLiteral("code"), 20);
    const QString missing = m_dir.filePath(QStringLiteral("gone/font.ttf"));
    captcha->SetFontFile(missing);
    Run();

    const QString told = QStringLiteral("Captcha font file %1 not found. The generated form uses the default "
                                        "captcha font; the project keeps its own font setting.")
                             .arg(missing);
    EXPECT_TRUE(m_output.GetWarnings().contains(told)) << m_output.GetWarnings().toStdString();
    // The page gets the default; the project keeps the font it names.
    EXPECT_EQ(captcha->GetFontFile(), missing);
    EXPECT_TRUE(Section(3).contains(QStringLiteral("$bvn_captcha->SetFontFile('images/captcha.ttf');\r\n")));
    EXPECT_TRUE(QFileInfo::exists(FontCopy()));

    // A run whose warnings no window showed (a preview) has not told it:
    // the next one tells it again; once shown, the session's later runs use
    // the default without telling it.
    const auto runAgain = [&](CCodegenOutput& output) {
        // The output is passed to both the writer and the new context, so this run's warnings are
        // collected apart from those of earlier runs. The validations module is not run again, as
        // the font handling does not depend on it.
        m_writer.Init(&m_form, &m_options, &output, &m_coder);
        m_context = std::make_unique<CCodegenHelper>(&m_form, &m_control, &m_writer, &m_settings, &output);
        m_control.m_captcha.InitCodegen(m_context.get());
        EXPECT_EQ(m_control.m_captcha.GenerateCodeEx(), 1);
    };
    CCodegenOutput unshown;
    runAgain(unshown);
    EXPECT_EQ(unshown.GetWarnings().count(told), 1) << unshown.GetWarnings().toStdString();
    // What was shown is remembered beyond this object: the next run uses a fresh output and still
    // leaves the warning out.
    unshown.NoteWarningsShown();
    CCodegenOutput again;
    runAgain(again);
    EXPECT_FALSE(again.GetWarnings().contains(QStringLiteral("Captcha font file")))
        << again.GetWarnings().toStdString();
    EXPECT_EQ(captcha->GetFontFile(), missing);
    // The writer and the context still point at the local outputs, which end with this test body
    // before the fixture does. Dropping the context and initialising the writer with m_output
    // removes those pointers.
    m_context.reset();
    m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
}

// One path is a PHP file and the other a font below a folder whose name starts with a dot. Both
// exist, so the refusal is not the missing-font case.
TEST_F(CaptchaModuleTest, FontThatMayNotBePublishedIsNotCopied)
{
    const QString secret = m_dir.filePath(QStringLiteral("site/config.php"));
    const QString hidden = m_dir.filePath(QStringLiteral("site/.private/font.ttf"));
    ASSERT_TRUE(WriteBytes(secret, "<?php $password = 'x';"));
    ASSERT_TRUE(WriteBytes(hidden, "font bytes"));
    CCaptcha* first = AddCaptcha(QStringLiteral("code1"), 20);
    first->SetFontFile(secret);
    CCaptcha* second = AddCaptcha(QStringLiteral("code2"), 120);
    second->SetFontFile(hidden);
    Run();

    for (const QString& font : {secret, hidden}) {
        EXPECT_TRUE(m_output.GetWarnings().contains(QStringLiteral("File not copied: ") + font))
            << m_output.GetWarnings().toStdString();
        // Checks by file name in the images folder, where a copy would have landed.
        EXPECT_FALSE(QFileInfo::exists(m_options.GetImagesPath() + u'/' + QFileInfo(font).fileName()));
    }
    // The document keeps its fonts; this run draws with the installation's.
    EXPECT_EQ(first->GetFontFile(), secret);
    EXPECT_EQ(second->GetFontFile(), hidden);
    // Two matches mean that both captchas fell back to the installation's font. A refused font is
    // a warning and not an error, so generation still succeeds.
    EXPECT_EQ(Section(3).count(QStringLiteral("SetFontFile('images/captcha.ttf')")), 2);
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}

// The counterpart of the refused fonts: an .otf file in an ordinary folder is copied under its own
// name, the script refers to that name instead of captcha.ttf, and no warning is given.
TEST_F(CaptchaModuleTest, FontOfTheUsersOwnIsPublished)
{
    const QString own = m_dir.filePath(QStringLiteral("site/fonts/hand.otf"));
    ASSERT_TRUE(WriteBytes(own, "font bytes"));
    AddCaptcha(QStringLiteral("code1"), 20)->SetFontFile(own);
    Run();
    EXPECT_TRUE(Section(3).contains(QStringLiteral("$bvn_captcha->SetFontFile('images/hand.otf');\r\n")))
        << Section(3).toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_options.GetImagesPath() + QStringLiteral("/hand.otf")));
    EXPECT_TRUE(m_output.GetWarnings().isEmpty()) << m_output.GetWarnings().toStdString();
}

} // namespace
