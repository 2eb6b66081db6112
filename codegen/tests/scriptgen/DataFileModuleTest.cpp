// The data file module: the CSV maker's configuration and the CSV download
// section of the administration page. Runs through the real facade and
// multi-script writer with the real data file and administration page
// modules; the others do nothing.

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "DataFileFields.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "PhpTestSupport.h"
#include "ProcessorModules.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// SetUp writes each name here as a placeholder holding its marker line once, so the library's
// marker count in the first test must equal the length of this list, 4.
const QStringList kDataFileLibraryFiles = {"adminpage_handler.inc", "formdata-csvmaker.inc",
                                           "secure-file-maker.inc", "make-tar.inc"};

// Compared with the whole trimmed warning text, so a second warning in the same run would fail the
// comparison too.
const QString kSignatureWarning = QStringLiteral(
    "Some form elements were added/removed/modified after updating the settings in the 'Form to "
    "File' page. You may go to the 'Form to File' page and make sure that all the required form "
    "fields are added to the Form Data file structure");

// Each test starts from a form with the text boxes name and email and with saving to a file
// switched on. A test calls SaveFields, then Generate, and only then reads Page or m_output, which
// both hold the result of the latest run. Changing the form between SaveFields and Generate makes
// the stored field signature out of date.
class DataFileModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only SetUp, but googletest then skips the test body, so no test
        // runs on a half-made folder.
        ASSERT_TRUE(m_dir.isValid());
        // The settings belong to the whole application, not to the fixture, so they are reset here
        // and again in TearDown to keep tests from affecting each other.
        BvnResetSettings();
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), QStringLiteral(BVN_RUNTIME_DIR) + "/security");
        BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), QStringLiteral("data-file-test-key"));
        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        ASSERT_TRUE(WritePlaceholderFiles(library, kDataFileLibraryFiles, "<?php\n// placeholder\n"));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        ASSERT_TRUE(InstallAdminPageClientFiles(m_dir));

        m_form = genfixtures::NewForm(QStringLiteral("contact"), false, true);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("email"), QStringLiteral("E-mail"), 20, 60);
        // The third argument is save to file, the option the module under test depends on.
        m_form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);

        ASSERT_TRUE(EnableAdminPage(m_install, QStringLiteral("secret")));
        m_out = m_dir.filePath(QStringLiteral("out"));
        m_install.GetCodegenOptions()->SetOutputFolder(m_out);
        m_install.GetCodegenOptions()->InitForm(m_form.get(), 0);
    }
    void TearDown() override { BvnResetSettings(); }

    CForm2File* FileSettings() { return m_form->GetServerSideData()->GetForm2File(); }

    // Saves the fields and marks the settings as made for the current form.
    void SaveFields(const QStringList& fields)
    {
        // Tests call this repeatedly on one form; without clearing, the fields of an earlier pass
        // would stay in the list.
        FileSettings()->ClearAll();
        for (const QString& field : fields)
            FileSettings()->AddField2Save(field);
        // The signature is taken from the form as it is now, so elements must be added before this
        // call unless a test wants the warning about changed fields.
        FileSettings()->SetFieldSignature(m_form->GetFieldListSignature());
    }

    // Generates anew; returns the main script.
    QString Generate()
    {
        // Some tests generate several times into this folder. Removing it first means a file read
        // afterwards can only come from this run.
        QDir(m_out).removeRecursively();
        // A new object for each run, so warnings of an earlier run are not counted. It is a member
        // because tests read it after the facade is gone.
        m_output = std::make_unique<CCodegenOutput>();
        // The real data file (9) and administration page (17) modules.
        CStandInFacade facade(m_form.get(), {9, 17});
        // EXPECT and not ASSERT, because ASSERT needs a function returning void and this one
        // returns the script.
        EXPECT_TRUE(facade.GenerateCode(&m_install, m_output.get())) << m_output->GetErrors().toStdString();
        ExpectPhpFilesPass(m_out);
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/contact.php")));
    }

    QString Page() const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/templ/contact_admin_page_templ.txt")));
    }

    // Members are destroyed in reverse order, so this scope outlives the form, and the form
    // outlives m_install, whose options were given a plain pointer to it in SetUp.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_out;
    std::unique_ptr<CFormData> m_form;
    CServerInstallSettings m_install;
    std::unique_ptr<CCodegenOutput> m_output;
};

} // namespace

TEST_F(DataFileModuleTest, CSVMakerGetsSizeLimitFieldsAndRegistration)
{
    SaveFields({QStringLiteral("name"), QStringLiteral("email")});
    const QString script = Generate();
    // One unbroken piece of text with its CRLF line ends, so it also checks the order: create the
    // maker, give it the fields, then register it. No test code sets the limit here; 1024 is what
    // the settings hold by themselves.
    EXPECT_TRUE(script.contains("$csv_maker =  new FM_FormDataCSVMaker(1024);\r\n"
                                "$csv_maker->AddCSVVariable(array('name','email'));\r\n"
                                "$formproc_obj->addModule($csv_maker);\r\n\r\n"))
        << script.toStdString();
    EXPECT_FALSE(script.contains("SetFileUploader"));
    EXPECT_FALSE(m_output->IsWarningPresent()) << m_output->GetWarnings().toStdString();

    const QString library = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/includes/contact-lib.php")));
    EXPECT_EQ(library.count(QStringLiteral("// placeholder")), 4);
}

// Each saved field is written by its internal name when it is an element of
// the form, else by its stored name; names are quoted for PHP.
TEST_F(DataFileModuleTest, FieldListUsesInternalNamesAndQuotesThem)
{
    // A new form holds the visitor's address field.
    ASSERT_NE(m_form->GetElementContainer()->GetElementByName(QStringLiteral("VisitorsIP")), nullptr);
    struct Case
    {
        QStringList fields;
        int sizeLimit;
        const char* expected;
    };
    // An empty choice still writes the call, with an empty array. VisitorsIP is an element and
    // becomes _bvn_visitor_ip_, while gone is none and stays as stored. For PHP, it's becomes
    // it\'s and the single backslash in a\b is doubled. The last row checks only the field call,
    // not its limit of 10.
    const Case cases[] = {
        {{}, 1024, "$csv_maker =  new FM_FormDataCSVMaker(1024);\r\n$csv_maker->AddCSVVariable(array());"},
        {{QStringLiteral("VisitorsIP"), QStringLiteral("gone")},
         2048,
         "$csv_maker =  new FM_FormDataCSVMaker(2048);\r\n"
         "$csv_maker->AddCSVVariable(array('_bvn_visitor_ip_','gone'));"},
        {{QStringLiteral("it's"), QStringLiteral("a\\b")}, 10, "AddCSVVariable(array('it\\'s','a\\\\b'));"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SaveFields(c.fields);
        // Set after SaveFields, which clears the settings first, so the clearing cannot undo the
        // limit.
        FileSettings()->SetFileSizeLimit(c.sizeLimit);
        const QString script = Generate();
        EXPECT_TRUE(script.contains(QString::fromLatin1(c.expected))) << script.toStdString();
    }
}

TEST_F(DataFileModuleTest, ChangedFieldListGivesWarningButStillWrites)
{
    // The signature is stored while the form lacks phone; adding that box on the next line is what
    // makes the two differ.
    SaveFields({QStringLiteral("name")});
    genfixtures::AddTextBox(m_form.get(), QStringLiteral("phone"), QStringLiteral("Phone"), 20, 100);
    const QString script = Generate();
    EXPECT_EQ(m_output->GetWarnings().trimmed(), kSignatureWarning);
    // The new element is only warned about, not added: the list still holds just the chosen name.
    EXPECT_TRUE(script.contains("$csv_maker->AddCSVVariable(array('name'));"));
}

// A form whose fields were never chosen (its step never shown) stores the
// fields the step offers as saved, in the form's order, and nothing warns.
TEST_F(DataFileModuleTest, AChoiceNeverStoredWritesTheStepsDefaultsWithoutAWarning)
{
    // SaveFields is left out on purpose, as it would store a choice. This makes sure the run
    // really starts without one.
    ASSERT_FALSE(CDataFileFields::IsChoiceStored(*FileSettings()));
    QStringList saved;
    QStringList notSaved;
    CDataFileFields::GetFieldLists(*FileSettings(), m_form->GetElementContainer(), saved, notSaved);
    // Guards the comparison below: with an empty list the test would expect array() and prove
    // little about the defaults.
    ASSERT_TRUE(saved.contains("name") && saved.contains("email")) << saved.join(',').toStdString();
    QStringList quoted;
    // The expected text is built from the step's own lists, so it follows their order and the
    // internal names instead of repeating them here.
    for (const QString& field : std::as_const(saved))
        quoted.append("'" + m_form->GetElementContainer()->GetElementByName(field)->GetInternalName() + "'");

    const QString script = Generate();
    EXPECT_TRUE(script.contains("$csv_maker->AddCSVVariable(array(" + quoted.join(',') + "));"))
        << script.toStdString();
    EXPECT_FALSE(m_output->IsWarningPresent()) << m_output->GetWarnings().toStdString();
    EXPECT_FALSE(CDataFileFields::IsChoiceStored(*FileSettings())) << "generating stores nothing";
}

TEST_F(DataFileModuleTest, EnabledOnlyWithSaveToFileAndServerProcessing)
{
    struct Case
    {
        int processing;
        int saveToFile;
        int expected;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{1, 0, 0}, Case{0, 1, 0}}) {
        // Shows both inputs as one number in a failure: 11, 10 or 1 for the three cases.
        SCOPED_TRACE(c.processing * 10 + c.saveToFile);
        m_form->SetSeverSideProcessingReqd(c.processing);
        m_form->GetServerSideData()->SetFormProcessingOptions(0, 1, c.saveToFile, 0);
        // The facade, the writer and the output are null, so the module has to decide from the
        // form and the settings alone.
        CCodegenHelper context(m_form.get(), nullptr, nullptr, &m_install, nullptr);
        CFormDataFileGen module;
        module.InitCodegen(&context);
        EXPECT_EQ(module.IsCodegenEnabled() != 0, c.expected != 0);
    }
}

// The administration page is still made for the database, but without the
// CSV section.
TEST_F(DataFileModuleTest, NoCSVMakerNorDownloadWithoutSaveToFile)
{
    // A field is chosen all the same, so a missing CSV maker comes from the switched-off option
    // and not from an empty list.
    SaveFields({QStringLiteral("name")});
    m_form->GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0);
    m_form->GetServerSideData()->EnableSimpleDB(1);
    EXPECT_FALSE(Generate().contains("csv_maker"));
    const QString page = Page();
    // Shows that the page was written at all; otherwise the missing download form below would
    // prove nothing.
    EXPECT_TRUE(page.contains("<div id='topbar'>")) << page.toStdString();
    EXPECT_FALSE(page.contains("csvdownload"));
}

// The download form offers the uploaded files only when the form has an
// upload field, and only then is the CSV maker linked to the uploader.
TEST_F(DataFileModuleTest, CSVDownloadSectionFollowsUploadField)
{
    // The order matters: both passes share one form and the upload field is never removed, so the
    // pass without it has to come first.
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload);
        if (upload)
            genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 20, 100, 200, 120);
        // Called after the upload field is added, so the signature covers it.
        SaveFields({QStringLiteral("name")});
        const QString script = Generate();
        EXPECT_EQ(script.contains("$csv_maker->SetFileUploader($upld);\r\n"), upload) << script.toStdString();

        const QString page = Page();
        const int heading = page.indexOf(QStringLiteral(">Form submission CSV file</h2>"));
        const int container = page.indexOf(QStringLiteral("<div id='csvfile_download_container'>"));
        const int form =
            page.indexOf(QStringLiteral("<form id='csvdownload' action='?bvn_adminpage=csv' method='post'>"));
        const int link = page.indexOf(
            QStringLiteral("<a href='javascript:void(0);' "
                           "onclick='document.forms[&#039;csvdownload&#039;].submit()'>Download CSV "
                           "file</a>"));
        // indexOf gives -1 for missing text, so the heading must be present to pass this line, and
        // the next two comparisons then force the container and the form to be present as well.
        EXPECT_GT(heading, page.indexOf(QStringLiteral("<div id='topbar'>"))) << page.toStdString();
        EXPECT_LT(heading, container);
        EXPECT_LT(container, form);
        // The search starts at the download form to find its own closing tag. The link stands
        // after it and submits the form by name through document.forms.
        EXPECT_LT(page.indexOf(QStringLiteral("</form>"), form), link);
        const bool checkbox =
            page.contains(QRegularExpression("<label\\s*>\\s*<input type='checkbox' name='attachments' "
                                             "value='yes'/>\\s*Include file uploads\\s*</label>"));
        EXPECT_EQ(checkbox, upload) << page.toStdString();
    }
}
