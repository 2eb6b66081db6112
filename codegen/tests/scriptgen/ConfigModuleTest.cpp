// The main processor configuration, written through the real facade and the
// real script writers. The processing modules other than the validations are
// replaced by stand-ins, so the configuration shows only what the main
// configuration module (and, where a test needs it, the validator) writes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "BVNConfigSettings.h"
#include "CalcField.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "Conditions.h"
#include "FormData.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PasswordCipher.h"
#include "PhpTestSupport.h"
#include "ProcessorModules.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using genfixtures::AddButton;
using genfixtures::AddElement;
using genfixtures::AddTextBox;

// These tests generate PHP scripts from small forms built in memory and check the text that comes
// out. The fixture fills a temporary folder with placeholder library files, templates and a
// picture and points the application settings at it. A test then builds a form, wraps it in
// CConfigTestFacade, replaces module slots where it needs to, and generates into the shared output
// folder. The main script is read back and split into the calls on one PHP object, which are
// compared with exact expected lines. Most tests end with a PHP syntax check of the output, and
// the small processing form is also compared with a golden file.
const QString kData = QStringLiteral("scriptgen/config/");

// Every library file a run of these tests may ask for. The core list itself
// is pinned by the golden generations' library files.
QStringList LibraryFiles()
{
    // SetUp writes a placeholder for each name in this list. A module that starts asking for a
    // further library file needs its name added here, or the library folder of the tests will not
    // hold it.
    return CFormConfigGen::CoreLibraryFiles() +
           QStringList{"pear/PEAR.php",          "pear/encr-lib.php", "form-page-display-module.inc",
                       "reffile-dispatcher.inc", "fm_dbutil.inc",     "fm_submissionserializer.inc",
                       "formvalidator.inc",      "DateObj.inc",       "mailer.inc"};
}

// The line that identifies a placeholder inside the generated library. The regular expression in
// MainScriptOfSmallProcessingForm spells out the same prefix, so the two have to change together.
QString LibraryMarker(const QString& name)
{
    return QStringLiteral("// library file: ") + name;
}

// A processing module that only asks for library files.
class CLibraryRequestModule : public CModuleCodeGen
{
public:
    // With the defaults the module asks for no file and still reports itself enabled, so it fills
    // a slot without adding anything to the script.
    explicit CLibraryRequestModule(QStringList files = {}, int enabled = 1)
        : m_files(std::move(files)), m_enabled(enabled)
    {
    }
    // The files are requested in list order, which the library order test relies on. Nothing is
    // written to the script itself, so no PHP object stands behind this module.
    int GenerateCode() override
    {
        for (const QString& file : std::as_const(m_files))
            m_pScriptWriter->IncludeFile(file);
        return 1;
    }
    // Other modules can see this answer: DisplayModuleLinksOnlyToWrittenObjects passes 0 or 1 here
    // and expects the link to the uploader to disappear or appear with it.
    int IsCodegenEnabled() override { return m_enabled; }

private:
    QStringList m_files;
    int m_enabled;
};

// Derives from the real validations module and changes only the answer to whether it is enabled,
// so it can take that module's slot in the facade.
class CDisabledValidationsGen : public CServerSideValidationsGen
{
public:
    int IsCodegenEnabled() override { return 0; }
};

// A multi-script writer that says it writes a preview.
class CPreviewLikeWriter : public CMultiscriptWriter
{
public:
    // Everything else is inherited, so the preview is still written to disk and can be read back
    // like a normal run.
    bool IsPreviewWriter() override { return true; }
};

// The real form page, configuration, style and validation modules; stand-ins
// for the other processing modules.
class CConfigTestFacade : public CCodeGenFacade
{
public:
    // The base constructor runs first, so the module array is already filled when the loop
    // replaces entries in it.
    explicit CConfigTestFacade(CFormData* form) : CCodeGenFacade(form)
    {
        for (int index = 4; index < 18; ++index)
            SetModule(index, new CLibraryRequestModule);
    }
    // Modules are addressed by their position in the array, so the numbers in the tests depend on
    // the facade's order: 3 holds the validations, 4 the file uploader. The pointer comes from a
    // plain new and no test deletes it afterwards.
    void SetModule(int index, CModuleCodeGen* module) { GetModuleArray()->SetAt(index, module); }
    using CCodeGenFacade::Generate;
};

// An empty processing form named contact.
std::unique_ptr<CFormData> NewForm(bool positioned = true)
{
    return genfixtures::NewForm(QStringLiteral("contact"), positioned, true);
}

// Shared ground for the tests: settings, folders, install options and one output object. A test
// that loops over cases keeps the same fixture throughout, so options, collected messages and
// files of one pass are still there in the next.
class ConfigModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test
        // generates into an invalid folder.
        ASSERT_TRUE(m_dir.isValid());
        // The settings live outside the fixture. They are reset before this test sets its own, and
        // again in TearDown, because the paths set below point into a temporary folder that
        // disappears with the fixture.
        BvnResetSettings();
        // Client scripts, styles and security files come from the real runtime folder; only the
        // form processing library is replaced by placeholders.
        const QString runtime = QStringLiteral(BVN_RUNTIME_DIR);
        BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), runtime + QStringLiteral("/client"));
        BvnSetAppSettingValue(QStringLiteral("CalcJSFolder"), runtime + QStringLiteral("/client/calc"));
        BvnSetAppSettingValue(QStringLiteral("CSSFilesLocation"), runtime + QStringLiteral("/css"));
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), runtime + QStringLiteral("/security"));
        BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), QStringLiteral("config-test-key"));

        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        // Each placeholder names itself in its content. That lets a test read from the combined
        // library which files were included and in what order.
        ASSERT_TRUE(WritePlaceholderFiles(library, LibraryFiles(), kNamedLibraryFile));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);

        m_templates = m_dir.filePath(QStringLiteral("templates"));
        ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/print_preview_templ.html"),
                               "<html><head><title>Print</title></head><body>%form%</body></html>\n"));
        BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), m_templates);

        // The submit lock of the positioned layout shows the loading picture.
        const QString images = m_dir.filePath(QStringLiteral("appimages"));
        ASSERT_TRUE(
            WriteBytes(images + QStringLiteral("/loading.gif"),
                       QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7")));
        BvnSetAppSettingValue(QStringLiteral("AppImagesLocation"), images);
        // Only the path is set here. The folder is filled by the generation, so its content comes
        // from the runs of this one test.
        m_out = m_dir.filePath(QStringLiteral("out"));
    }
    void TearDown() override { BvnResetSettings(); }

    // Generates the form; returns the main script (empty when none was
    // written).
    QString Generate(CConfigTestFacade& facade, CFormData* form, int scriptStyle = 2)
    {
        // Normalise needs the form of the current run, so it is remembered before anything is
        // generated. A failed run is recorded with EXPECT, because ASSERT cannot be used in a
        // function that returns a value; callers therefore stop on an empty script themselves.
        m_form = form;
        PrepareOptions(form, scriptStyle);
        EXPECT_TRUE(facade.GenerateCode(&m_install, &m_output)) << m_output.GetErrors().toStdString();
        return MainScript();
    }

    // Generates a form of a text box, "Save and Close" and the submit
    // button whose saved-form message is the one given.
    void GenerateSavedFormMessage(const QString& message, std::unique_ptr<CFormData>& form, CCodegenOutput& output)
    {
        // The form is handed to the caller, who keeps it alive while m_form points to it. The
        // output is the caller's as well, so the warnings of one case cannot show up in the checks
        // of the next.
        form = NewForm(false);
        CFormData* f = form.get();
        AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
        AddButton(f, eSaveAndCloseButton, QStringLiteral("save"), QStringLiteral("Save"), 20, 60);
        AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 60);
        f->InitVisualStyleForAllElements();
        f->GetFormPersistData()->SetSavedMessage(message);
        CConfigTestFacade facade(f);
        PrepareOptions(f, 2);
        m_form = f;
        // This ASSERT leaves only the helper, not the test that called it. Callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(facade.GenerateCode(&m_install, &output)) << output.GetErrors().toStdString();
    }

    void PrepareOptions(CFormData* form, int scriptStyle)
    {
        // Each call directs the run to the same folder. In a test that loops, a later pass writes
        // over files of the same name, and files it does not write stay from the pass before.
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        options->SetOutputFolder(m_out);
        options->SetScriptStyle(scriptStyle);
        options->InitForm(form, 0);
    }

    QString MainScript() const
    {
        // The file name follows from the form name contact given in NewForm; renaming the form
        // there means changing this path too.
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/contact.php")));
    }

    // Every PHP file of the output passes the PHP syntax check.
    void ExpectPhpFilesPass() const { ::ExpectPhpFilesPass(m_out); }

    // The run's random identities become fixed tokens.
    QString Normalise(const QString& text) const { return NormaliseRunIdentities(m_form, text); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_out;
    QString m_templates;
    // Settings stay from one pass of a loop to the next, so a test whose passes differ in an
    // option sets that option in each pass.
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
    // Borrowed, not owned: the test holds the form. In a looping test the pointer is valid only
    // until the pass ends and is set anew by the next generation.
    CFormData* m_form = nullptr;
};

// The lines of the script that call the method on the object.
QStringList CallsOf(const QString& script, const QString& object, const QString& method)
{
    // Only calls at the very start of a line count. For page_renderer and SetFileUploader the line
    // must begin with "$page_renderer->SetFileUploader(", and the bracket keeps out methods whose
    // names merely start the same way.
    QStringList calls;
    // The scripts end their lines with CR LF. Text with bare line feeds would stay in one piece
    // here, and calls after its first line would be missed.
    for (const QString& line : script.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'$' + object + QStringLiteral("->") + method + u'('))
            calls << line;
    }
    return calls;
}

// Shorthand for the calls on the main processor object, in the order in which they stand in the
// script.
QStringList ProcessorCalls(const QString& script, const QString& method)
{
    return CallsOf(script, QStringLiteral("formproc_obj"), method);
}

} // namespace

// A small processing form in several scripts: the whole main script, the
// library order, one BanIP line for a list with blank entries.
TEST_F(ConfigModuleTest, MainScriptOfSmallProcessingForm)
{
    std::unique_ptr<CFormData> form = NewForm();
    CFormData* f = form.get();
    AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    AddTextBox(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 60);
    auto* size =
        static_cast<CDropdownList*>(AddElement(f, eDropdownList, QStringLiteral("size"), 150, 100, 300, 122));
    size->AddItem(0, QStringLiteral("Small"), QStringLiteral("S"));
    size->AddItem(1, QStringLiteral("Large"), QStringLiteral("L"));
    AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 200);
    f->InitVisualStyleForAllElements();
    CServerSideData* data = f->GetServerSideData();
    data->SetErrorEmail(QStringLiteral("errors@example.com"));
    data->EnableLogging(1);
    data->SetLoadFromURL(true);
    data->SetDefaultTimeZone(QStringLiteral("Europe/Berlin"));
    CFormSecurityData* security = data->GetSecurityData();
    // Of the three entries set here, one has blanks around the address, one is only blanks and one
    // is empty. Exactly one BanIP call is expected, with the blanks trimmed off.
    security->SetBanSomeIPs(true);
    *security->GetBannedIPList() =
        CStringArrayEx{QStringLiteral(" 192.0.2.7 "), QStringLiteral("   "), QString()};
    m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));

    CConfigTestFacade facade(f);
    // A processing module runs before the main configuration and asks for
    // one of the core files itself.
    facade.SetModule(
        7, new CLibraryRequestModule({QStringLiteral("mailer.inc"), QStringLiteral("fm_config.inc")}));
    const QString script = Generate(facade, f);
    ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();
    // The random identities of the run are replaced first; otherwise the script would differ from
    // the golden file each time.
    ExpectMatchesGolden(kData + QStringLiteral("contact.php"), Normalise(script));

    // Comparing the whole list, not just looking for the line, also proves that the blank entries
    // produced no call.
    EXPECT_EQ(ProcessorCalls(script, QStringLiteral("BanIP")),
              QStringList{QStringLiteral("$formproc_obj->BanIP('192.0.2.7');")});
    EXPECT_TRUE(script.contains(QStringLiteral("$formproc_obj =  new BVN_FormProcessor('contact');\r\n"
                                               "$formproc_obj->initTimeZone('Europe/Berlin');\r\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("$formproc_obj->ProcessForm();\r\n")));
    // With logging on, two calls are expected. The preview test switches logging on too but
    // expects one, as its form has no processing.
    EXPECT_EQ(ProcessorCalls(script, QStringLiteral("setIsInstalled")).size(), 2)
        << "logging needs installing";

    // Each file once, in the order of its first request.
    const QString library = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/includes/contact-lib.php")));
    QStringList expected = {QStringLiteral("mailer.inc"), QStringLiteral("fm_config.inc")};
    for (const QString& file : CFormConfigGen::CoreLibraryFiles()) {
        if (!expected.contains(file))
            expected << file;
    }
    // These come last, after the core files, and no further file may follow because the lists are
    // compared as a whole.
    expected << QStringLiteral("pear/PEAR.php") << QStringLiteral("pear/encr-lib.php")
             << QStringLiteral("form-page-display-module.inc");
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("// library file: (\\S+)"));
    // Matches are returned in text order, so the list found shows the order of inclusion, and a
    // file included twice would appear twice.
    for (auto it = marker.globalMatch(library); it.hasNext();)
        found << it.next().captured(1);
    EXPECT_EQ(found, expected);
    ExpectPhpFilesPass();
}

// The page index is the fourth element argument only in a form of several
// pages; a conditional page gets its condition as third page argument, a
// plain string that PHP does not interpolate.
TEST_F(ConfigModuleTest, PagesOfTheFormInElementAndPageLines)
{
    struct SCase
    {
        int pageCount;
        bool expectIndex;
    };
    for (const SCase& c : {SCase{1, false}, SCase{2, true}}) {
        SCOPED_TRACE(c.pageCount);
        std::unique_ptr<CFormData> form = NewForm();
        CFormData* f = form.get();
        CFormPageContainer* pages = f->GetPageContainer();
        // The first page is made sure of here and the loop adds the rest from index 1. With a page
        // count of 1 the loop does nothing.
        pages->GetCreatePage(0);
        for (int p = 1; p < c.pageCount; ++p)
            pages->InsertPage(p, new CFormPage);
        for (int p = 0; p < c.pageCount; ++p)
            pages->GetPage(p)->SetPageSize(480, 320);
        // The field sits on page 0, which is why its line ends in ",0" in the form of two pages.
        CFormElement* name = AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20, 0);
        if (c.pageCount > 1) {
            AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 360, 270, 0);
            AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 150, 20, 1);
            AddButton(f, ePrevButton, QStringLiteral("prev_2"), QStringLiteral("Back"), 20, 270, 1);
            AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 270, 1);
            CFormPage* second = pages->GetPage(1);
            second->SetShowOnCondition(true);
            CConditionalValidation test;
            // The value is chosen to upset a double-quoted PHP string: "$x" and "{${y}}" would be
            // interpolated, and the single backslash at its end would escape the closing quote.
            test.SetData(QStringLiteral("name"), eCondEquals, QStringLiteral("$x {${y}} \\"));
            second->GetConditions()->Add(&test);
        } else {
            AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 270, 0);
        }
        f->InitVisualStyleForAllElements();

        CConfigTestFacade facade(f);
        const QString script = Generate(facade, f);
        ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();
        const QString type = name->GetTypeString();
        ASSERT_FALSE(type.isEmpty());
        // The third placeholder becomes ",0" for two pages and nothing for one, so the call has
        // four arguments or three. The three texts are filled in by one call, so a percent sign in
        // the extra information is not taken for a placeholder.
        const QString line =
            QStringLiteral("$formproc_obj->AddElementInfo('name','%1','%2'%3);")
                .arg(type, name->GetExtraInfoString(), c.expectIndex ? QStringLiteral(",0") : QString());
        EXPECT_TRUE(ProcessorCalls(script, QStringLiteral("AddElementInfo")).contains(line))
            << script.toStdString();

        const QStringList pageLines = ProcessorCalls(script, QStringLiteral("setFormPage"));
        // This has to be fatal, since the lines are accessed by index below.
        ASSERT_EQ(pageLines.size(), c.pageCount);
        EXPECT_TRUE(pageLines.at(0).startsWith(QStringLiteral("$formproc_obj->setFormPage(0,bvn_readfile(")));
        // The first page has no condition, so the call closes directly after the file name,
        // without a third argument.
        EXPECT_TRUE(pageLines.at(0).endsWith(QStringLiteral(".txt\"));"))) << pageLines.at(0).toStdString();
        if (c.pageCount > 1) {
            // Captures the third argument together with its double quotes, so it can be used as a
            // PHP literal as it stands.
            static const QRegularExpression withCondition(
                QStringLiteral("^\\$formproc_obj->setFormPage\\(1,.*\\),(\".*\")\\);$"));
            const QRegularExpressionMatch match = withCondition.match(pageLines.at(1));
            ASSERT_TRUE(match.hasMatch()) << pageLines.at(1).toStdString();
            QString printed;
            // PHP itself evaluates the literal. Comparing its output with the wanted text tests
            // the escaping by its effect and not by how it is spelled.
            ASSERT_TRUE(
                RunPhp({QStringLiteral("-r"), QStringLiteral("echo ") + match.captured(1) + u';'}, printed));
            // The printed text is isequal(name,"$x {${y}} \"), with the dollar signs, braces and
            // the one backslash unchanged.
            EXPECT_EQ(printed, QStringLiteral("isequal(name,\"$x {${y}} \\\")"));
        }
        ExpectPhpFilesPass();
    }
}

// Each page names, once each, the fields of other pages that its script
// reads: its sections' conditions, its fields' rules' conditions, the
// fields they compare with (values and dates) and its formulas; a field of
// the page itself is not named.
TEST_F(ConfigModuleTest, PagesNameTheFieldsOfOtherPagesTheirScriptsRead)
{
    std::unique_ptr<CFormData> form = NewForm();
    CFormData* f = form.get();
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0)->SetPageSize(480, 320);
    for (int p = 1; p < 3; ++p) {
        pages->InsertPage(p, new CFormPage);
        pages->GetPage(p)->SetPageSize(480, 320);
    }
    // These three fields are on page 0, at heights 20, 60 and 100. The fields that refer to them
    // are on page 1.
    const QStringList first = {QStringLiteral("name"), QStringLiteral("start"), QStringLiteral("qty")};
    for (int i = 0; i < first.size(); ++i)
        AddTextBox(f, first.at(i), first.at(i), 150, 20 + 40 * i, 0);
    AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 360, 270, 0);
    CFormElement* city = AddTextBox(f, QStringLiteral("city"), QStringLiteral("City"), 150, 20, 1);
    AddTextBox(f, QStringLiteral("price"), QStringLiteral("Price"), 150, 60, 1);
    // The formula reads qty from page 0 and price from its own page 1, so only qty may be named
    // for it.
    static_cast<CCalcField*>(AddElement(f, eCalcField, QStringLiteral("total"), 150, 100, 270, 124, 1))
        ->SetFormula(QStringLiteral("qty*price"));
    AddButton(f, eNextButton, QStringLiteral("next_2"), QStringLiteral("Next"), 360, 270, 1);
    AddTextBox(f, QStringLiteral("comments"), QStringLiteral("Comments"), 150, 20, 2);
    AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 270, 2);

    // Adds a section shown only when the given field is not empty. The section is created with new
    // and handed to the page; the lambda does not delete it.
    const auto addSection = [](CFormPage* page, const QString& element) {
        auto* section = new CFormSectionData;
        section->SetRect(10, 50);
        CConditionalValidation when;
        when.SetData(element, eCondNotEmpty, QString());
        section->GetConditions()->Add(&when);
        page->AddSection(section);
    };
    // City is on page 1, so page 0 has to name it. References are followed to later pages as well
    // as to earlier ones.
    addSection(pages->GetPage(0), QStringLiteral("city"));
    // Page 1 reads name here and again in the condition of the required rule below, yet one line
    // is expected for it.
    addSection(pages->GetPage(1), QStringLiteral("name"));
    // City belongs to page 1 itself, so this section must add no line.
    addSection(pages->GetPage(1), QStringLiteral("city"));
    CValidationContainer* rules = city->GetValidationContainer();
    // AddValidation returns the position of the new rule, which GetAt turns into the rule. The
    // condition decides when the rule applies, and the field it reads counts as read by the page.
    rules->GetAt(rules->AddValidation(eValidationReqdField, city))
        ->GetValidationCondition()
        ->SetData(QStringLiteral("name"), eCondNotEmpty, QString());
    // The cast is not checked at run time, so the class must fit the kind passed to AddValidation.
    // The comparison reads qty, which the formula has already named.
    static_cast<CValidationComparison*>(rules->GetAt(rules->AddValidation(eValidationComparison, city)))
        ->SetData(CValidationComparison::eEqual, QStringLiteral("qty"));
    // Start is read by nothing but this date comparison, so its line proves that the other field
    // of a date rule is followed.
    static_cast<CValidationDateCompare*>(rules->GetAt(rules->AddValidation(eValidationDateAfter, city)))
        ->SetOtherDate(CValidationDateCompare::eOtherField, QStringLiteral("start"), QStringLiteral("start"));
    f->InitVisualStyleForAllElements();

    CConfigTestFacade facade(f);
    const QString script = Generate(facade, f);
    ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();
    // The list is compared exactly, so order and repeats count. Page 2 has no line because its one
    // text field refers to nothing elsewhere.
    EXPECT_EQ(ProcessorCalls(script, QStringLiteral("AddOtherPageField")),
              (QStringList{QStringLiteral("$formproc_obj->AddOtherPageField(0,'city');"),
                           QStringLiteral("$formproc_obj->AddOtherPageField(1,'name');"),
                           QStringLiteral("$formproc_obj->AddOtherPageField(1,'qty');"),
                           QStringLiteral("$formproc_obj->AddOtherPageField(1,'start');")}));
    ExpectPhpFilesPass();
}

// Database and administration logins follow the code options; the SMTP
// password is always enciphered with the form's own key, which the
// configuration holds.
TEST_F(ConfigModuleTest, PasswordsInTheConfiguration)
{
    // Both passes share the install settings, so the encryption option is set explicitly in each
    // and does not carry over.
    for (const bool encrypt : {true, false}) {
        SCOPED_TRACE(encrypt);
        std::unique_ptr<CFormData> form = NewForm(false);
        CFormData* f = form.get();
        AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
        AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 60);
        f->InitVisualStyleForAllElements();
        f->GetServerSideData()->EnableSimpleDB(1);
        m_install.GetCodegenOptions()->SetEncryptPasswords(encrypt ? 1 : 0);
        ASSERT_TRUE(m_install.GetDBSettings()->SetDBSettings(
            QStringLiteral("db.example.com"), QStringLiteral("forms"), QStringLiteral("dbuser"),
            QStringLiteral("db-secret")));
        CServerEmailSettings* mail = m_install.GetEmailSettings();
        mail->SetUseSMTP(1);
        ASSERT_TRUE(mail->SetSMTPSettings(QStringLiteral("smtp.example.com"), QStringLiteral("mailer"),
                                          QStringLiteral("smtp-secret"), 587));

        CConfigTestFacade facade(f);
        const QString script = Generate(facade, f);
        ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();
        // Read from the form after the generation, so the test compares with the key that belongs
        // to this script. The form is new in each pass.
        const QString key = f->GetServerSideData()->GetEncrPwd();
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(ProcessorCalls(script, QStringLiteral("setFormKey")),
                  QStringList{QStringLiteral("$formproc_obj->setFormKey('%1');").arg(key)});
        // The call appears only when encryption is off: none in the first pass, one in the second.
        EXPECT_EQ(ProcessorCalls(script, QStringLiteral("SetPasswordsEncrypted")).size(), encrypt ? 0 : 1);
        // Checked in both passes, since the option for encrypting passwords must not affect the
        // SMTP password.
        EXPECT_FALSE(script.contains(QStringLiteral("smtp-secret")));

        // The password is captured only if it consists of upper-case hexadecimal digits, so a
        // password written in plain text would not match.
        static const QRegularExpression smtp(
            QStringLiteral("\\$formproc_obj->InitSMTP\\('smtp.example.com','mailer','([0-9A-F]+)',587\\);"));
        const QRegularExpressionMatch smtpMatch = smtp.match(script);
        ASSERT_TRUE(smtpMatch.hasMatch()) << script.toStdString();
        QString plain;
        // Deciphering with the key from the same configuration shows that script and key belong
        // together. A result of 1 is required before the text in plain is looked at.
        ASSERT_EQ(DecryptWithKey(smtpMatch.captured(1), key, plain), 1);
        EXPECT_EQ(plain, QStringLiteral("smtp-secret"));

        // The password may be anything without a single quote, because this one pattern has to
        // match both the enciphered and the plain form.
        static const QRegularExpression db(QStringLiteral(
            "\\$formproc_obj->setFormDBLogin\\('db.example.com','dbuser','([^']*)','forms'\\);"));
        const QRegularExpressionMatch dbMatch = db.match(script);
        ASSERT_TRUE(dbMatch.hasMatch()) << script.toStdString();
        if (encrypt) {
            ASSERT_EQ(DecryptWithKey(dbMatch.captured(1), key, plain), 1);
            EXPECT_EQ(plain, QStringLiteral("db-secret"));
        } else {
            EXPECT_EQ(dbMatch.captured(1), QStringLiteral("db-secret"));
        }
        ExpectPhpFilesPass();
    }
}

// The form page display module links only to objects that this
// configuration defines.
TEST_F(ConfigModuleTest, DisplayModuleLinksOnlyToWrittenObjects)
{
    struct SCase
    {
        const char* what;
        bool validationsEnabled;
        int uploaderEnabled;
    };
    for (const SCase& c : {SCase{"both written", true, 1}, SCase{"neither written", false, 0}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CFormData> form = NewForm(false);
        CFormData* f = form.get();
        genfixtures::AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 20);
        AddElement(f, eFileUpload, QStringLiteral("photo"), 150, 60, 350, 82);
        AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 100);
        f->InitVisualStyleForAllElements();

        CConfigTestFacade facade(f);
        if (!c.validationsEnabled)
            facade.SetModule(3, new CDisabledValidationsGen);
        facade.SetModule(4, new CLibraryRequestModule({}, c.uploaderEnabled));
        const QString script = Generate(facade, f);
        ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();

        // The two blanks after the equals sign are part of what the writer prints, so the text has
        // to keep them to match.
        EXPECT_EQ(script.contains(QStringLiteral("$validator =  new FM_FormValidator();")),
                  c.validationsEnabled);
        // The expected list is empty when the module is off, so a leftover link to an undefined
        // object makes the test fail.
        EXPECT_EQ(CallsOf(script, QStringLiteral("page_renderer"), QStringLiteral("SetFormValidator")),
                  c.validationsEnabled
                      ? QStringList{QStringLiteral("$page_renderer->SetFormValidator($validator);")}
                      : QStringList());
        EXPECT_EQ(CallsOf(script, QStringLiteral("page_renderer"), QStringLiteral("SetFileUploader")),
                  c.uploaderEnabled ? QStringList{QStringLiteral("$page_renderer->SetFileUploader($upld);")}
                                    : QStringList());
        ExpectPhpFilesPass();
    }
}

// The single script serves its referred files through the dispatcher; the
// several scripts do not need it. Both show the pages through the display
// module.
TEST_F(ConfigModuleTest, OptionalModulesFollowTheWriter)
{
    // Style 1 writes the single script and style 2 the several scripts.
    for (const int style : {1, 2}) {
        SCOPED_TRACE(style);
        std::unique_ptr<CFormData> form = NewForm(false);
        CFormData* f = form.get();
        AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
        AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 60);
        f->InitVisualStyleForAllElements();
        CConfigTestFacade facade(f);
        const QString script = Generate(facade, f, style);
        ASSERT_FALSE(script.isEmpty()) << m_output.GetErrors().toStdString();
        // Creation and registration are matched as one text, so addModule must follow directly on
        // the line that creates the object.
        EXPECT_EQ(script.contains(QStringLiteral("$ref_file =  new FM_RefFileDispatcher();\r\n"
                                                 "$formproc_obj->addModule($ref_file);\r\n")),
                  style == 1);
        EXPECT_TRUE(script.contains(QStringLiteral("$page_renderer =  new FM_FormPageDisplayModule();\r\n"
                                                   "$formproc_obj->addModule($page_renderer);\r\n")));
        EXPECT_TRUE(script.contains(QStringLiteral("$formproc_obj->ProcessForm();\r\n")));
        ExpectPhpFilesPass();
    }
}

// The saved-form message goes into its template; without the template the
// run warns and writes no message.
TEST_F(ConfigModuleTest, SavedFormMessage)
{
    for (const bool templatePresent : {true, false}) {
        SCOPED_TRACE(templatePresent);
        const QString templ = m_templates + QStringLiteral("/formsaved_templ.html");
        // The pass with the template runs first and leaves the file in the shared template folder,
        // so the second pass has to remove it to test its absence.
        if (templatePresent)
            ASSERT_TRUE(WriteBytes(
                templ, "<html><head><title>Saved</title></head><body><p>%message%</p></body></html>\n"));
        else
            QFile::remove(templ);
        std::unique_ptr<CFormData> form;
        CCodegenOutput output;
        // The message holds a line break and the {link} placeholder. The break is expected to come
        // out as a br tag, while {link} stays as it is in the generated template.
        ASSERT_NO_FATAL_FAILURE(GenerateSavedFormMessage(QStringLiteral("Saved.\nCome back: {link}"), form, output));
        const QString script = MainScript();
        const QStringList saved = ProcessorCalls(script, QStringLiteral("SetSavedMessageTemplate"));
        // The path follows the colon without a blank, as in the warning itself.
        const QString warning = QStringLiteral("Failed opening file:") + templ;
        if (templatePresent) {
            EXPECT_EQ(saved,
                      QStringList{QStringLiteral("$formproc_obj->SetSavedMessageTemplate(bvn_readfile("
                                                 "dirname(__FILE__).\"/templ/contact_saved_msg.txt\"));")});
            const QString content =
                QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/templ/contact_saved_msg.txt")));
            EXPECT_TRUE(content.contains(QStringLiteral("<p>Saved.<br>Come back: {link}</p>")))
                << content.toStdString();
            // The template written above names no character set, so finding one here shows that
            // the generation added it.
            EXPECT_TRUE(content.contains(QStringLiteral("charset=utf-8"), Qt::CaseInsensitive))
                << content.toStdString();
            EXPECT_FALSE(output.GetWarnings().contains(warning));
        } else {
            // The check is on the call and the warning and not on the message file, because the
            // file written by the first pass is still in the output folder.
            EXPECT_TRUE(saved.isEmpty());
            EXPECT_TRUE(output.GetWarnings().contains(warning)) << output.GetWarnings().toStdString();
        }
        QString library = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/includes/contact-lib.php")));
        // Expected in both passes: the serializer is needed for saving the form, whether or not
        // there is a template for the message.
        EXPECT_TRUE(library.contains(LibraryMarker(QStringLiteral("fm_submissionserializer.inc"))));
        ExpectPhpFilesPass();
    }
}

// A saved-form message without "{link}" is generated as written, with a
// warning that the link goes after it; one with "{link}" warns of nothing.
TEST_F(ConfigModuleTest, SavedFormMessageWithoutLinkWarns)
{
    ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/formsaved_templ.html"),
                           "<html><head><title>Saved</title></head><body><p>%message%</p></body></html>\n"));
    // Only the start of the warning, which is enough because the check looks for it anywhere in
    // the collected warnings.
    const QString warning = QStringLiteral("The message shown when a visitor saves the form has no {link}");
    for (const QString& message : {QStringLiteral("Saved. We will mail you."), QStringLiteral("Saved: {link}")}) {
        SCOPED_TRACE(message.toStdString());
        std::unique_ptr<CFormData> form;
        CCodegenOutput output;
        ASSERT_NO_FATAL_FAILURE(GenerateSavedFormMessage(message, form, output));
        // The two sides must agree: "Saved. We will mail you." has no {link} and has to warn,
        // "Saved: {link}" has it and must not.
        EXPECT_EQ(output.GetWarnings().contains(warning), !message.contains(QStringLiteral("{link}")))
            << output.GetWarnings().toStdString();
        // Both passes write this same file. The messages differ, so finding the current one shows
        // that the file was written again.
        const QString content = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/templ/contact_saved_msg.txt")));
        EXPECT_TRUE(content.contains(QStringLiteral("<p>") + message + QStringLiteral("</p>"))) << content.toStdString();
    }
}

// A preview of a form without processing shows the pages and nothing of the
// submission handling.
TEST_F(ConfigModuleTest, PreviewOfFormWithoutProcessing)
{
    std::unique_ptr<CFormData> form = NewForm(false);
    CFormData* f = form.get();
    // Processing is switched off, but logging, the banned address and the sender address are still
    // set below. Each could bring lines into the script, so their absence at the end means
    // something.
    f->SetSeverSideProcessingReqd(0);
    AddTextBox(f, QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 60);
    f->InitVisualStyleForAllElements();
    f->GetServerSideData()->EnableLogging(1);
    CFormSecurityData* security = f->GetServerSideData()->GetSecurityData();
    security->SetBanSomeIPs(true);
    *security->GetBannedIPList() = CStringArrayEx{QStringLiteral("192.0.2.7")};
    m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));

    CConfigTestFacade facade(f);
    // The fixture's Generate is bypassed because the test passes its own writer. The options and
    // m_form, which it would have set, are therefore set by hand.
    PrepareOptions(f, 2);
    m_form = f;
    CPreviewLikeWriter writer;
    // This calls the overload that takes a writer, which the test facade makes public. The writer
    // answers that it is a preview.
    ASSERT_TRUE(facade.Generate(&writer, &m_install, &m_output)) << m_output.GetErrors().toStdString();
    // A form without processing keeps a page name of its own.
    const QString script = QString::fromUtf8(ReadBytes(m_output.GetFormPagePath()));
    ASSERT_FALSE(script.isEmpty()) << m_output.GetFormPagePath().toStdString();
    EXPECT_EQ(ProcessorCalls(script, QStringLiteral("setFormPage")).size(), 1);
    // One call remains although logging is on, against two for the processing form in the first
    // test.
    EXPECT_EQ(ProcessorCalls(script, QStringLiteral("setIsInstalled")).size(), 1);
    // These calls belong to handling a submission. The name is printed on failure, since the loop
    // would otherwise not tell which call was found.
    for (const char* absent :
         {"AddElementInfo", "BanIP", "setFormFileFolder", "SetFromAddress", "SetHiddenInputTrapVarName"})
        EXPECT_TRUE(ProcessorCalls(script, QString::fromLatin1(absent)).isEmpty()) << absent;
    EXPECT_TRUE(script.contains(QStringLiteral("$formproc_obj->ProcessForm();\r\n")));
    ExpectPhpFilesPass();
}
