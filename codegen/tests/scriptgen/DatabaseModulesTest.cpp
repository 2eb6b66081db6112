/*
 * Checks how a form's stored table settings become PHP configuration, first for single column
 * types, then for the module in a run, and last in a script written to disk. The fixture builds a
 * form and a matching table, and its Run sends the chosen modules through one context. Tests then
 * compare what the recording writer kept: section 9 for the table configuration, section 10 for
 * the links to other objects, and the list of include and copy calls. Changes to the form, the
 * table or the user settings must be made before Run. The last test uses the real writer and has
 * PHP check the syntax of the results.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "AdminPageTemplate.h"
#include "CodegenOutput.h"
#include "DatabaseModules.h"
#include "DatabaseModulesTestSupport.h"
#include "DatabaseSettings.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HTMLCodeGen.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PhpTestSupport.h"
#include "QletConfigControl.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"

namespace {

// The numbers by which Run picks modules. A plain enum, because its values must convert to int for
// the initializer list.
enum { kValidations = 3, kDatabase = 12, kSimpleDB = 13 };

// Expected in section 9, whereas the line below belongs in section 10. Both depend on the unique
// rule that SetUp puts on email.
const QString kUniqueLine = QStringLiteral("$s_db_handler->AddUniqueFields('email');\r\n");
const QString kSetDatabaseLine = QStringLiteral("$validator->SetDatabase($s_db_handler);\r\n");

// --- the column type of each stored type ---

struct SColumnCase
{
    // The text as the document stores it. When valid is false, column must be empty.
    const char* stored;
    int size;
    int precision;
    bool valid;
    const char* column;
};

TEST(SimpleDBColumnType, MapsThePageTypesAndRefusesAnyOtherText)
{
    // Size and precision count only for some types: DECIMAL 10 and 2 gives DECIMAL(10,2), size 0
    // falls back to 10, and precision -1 drops the brackets, while Number with 11 is plain INT.
    // String without a size is plain VARCHAR. The match is exact, so string in lower case is
    // refused, and so is VARCHAR(10), since a size may only come through its own argument.
    const SColumnCase cases[] = {
        {"String", 50, 0, true, "VARCHAR(50)"},
        {"String", 0, 0, true, "VARCHAR"},
        {"VARCHAR", 20, 0, true, "VARCHAR(20)"},
        {"DECIMAL", 10, 2, true, "DECIMAL(10,2)"},
        {"DECIMAL", 10, -1, true, "DECIMAL"},
        {"DECIMAL", 0, 0, true, "DECIMAL(10,0)"},
        {"Number", 11, 0, true, "INT"},
        {"BigText", 0, 0, true, "MEDIUMTEXT"},
        {"DATE", 10, 0, true, "DATE"},
        {"LONGTEXT", 5, 0, true, "LONGTEXT"},
        {"BLOB", 0, 0, true, "BLOB"},
        // the page's list headings, other letter case, nothing, and SQL
        {"----Generic----", 0, 0, false, ""},
        {"----Advanced----", 0, 0, false, ""},
        {"string", 50, 0, false, ""},
        {"", 0, 0, false, ""},
        {"INT) ; DROP TABLE users; --", 0, 0, false, ""},
        {"VARCHAR(10)", 0, 0, false, ""},
    };
    for (const SColumnCase& c : cases) {
        // Filled beforehand so that a refused type shows whether the function clears its result;
        // leaving the old text in place would fail the comparison below.
        QString column = QStringLiteral("stale");
        EXPECT_EQ(CSimpleDBCodegen::MakeColumnType(QString::fromUtf8(c.stored), c.size, c.precision, column),
                  c.valid)
            << c.stored;
        EXPECT_EQ(column, QString::fromUtf8(c.column)) << c.stored;
    }
}

// --- the module in a run ---

class SimpleDBModuleTest : public ModuleSectionTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Nothing is created in this folder; the tests on this fixture only compare the paths in
        // the recorded copy calls.
        BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), m_dir.filePath(QStringLiteral("client")));
        // User settings are kept outside the fixture, so both switches get a known value here and
        // again in TearDown, after tests that set them to 1.
        SetUserSetting("DisableShortUniqueID", "0");
        SetUserSetting("DisablePackedCodegen", "0");

        m_form = genfixtures::NewForm(QStringLiteral("orders"), false, true);
        CServerSideData* data = m_form->GetServerSideData();
        data->EnableSimpleDB(1);
        data->SetFormProcessingOptions(0, 0, 0, 0);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        CTextBox* email =
            genfixtures::AddTextBox(m_form.get(), QStringLiteral("email"), QStringLiteral("E-mail"), 20, 60);
        // AddValidation returns the index of the new rule, which GetAt needs to reach it and set
        // its message.
        CValidationContainer* rules = email->GetValidationContainer();
        rules->GetAt(rules->AddValidation(eValidationUniqueField, email))
            ->SetErrorString(QStringLiteral("This e-mail is registered already"));
        // A new document holds the special fields, the visitor's address among them.
        ASSERT_NE(m_form->GetElementContainer()->GetElementByName(QStringLiteral("VisitorsIP")), nullptr);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("price"), QStringLiteral("Price"), 20, 100);

        // Four columns, one for each of name, email, VisitorsIP and price. Tests rely on these
        // values, such as DECIMAL with 10 and 2 for price, and on the count of 4.
        CSimpleDBTable* table = Table();
        table->SetTableName(QStringLiteral("T_orders"));
        table->GetDBFields()->AddField(QStringLiteral("name"), QStringLiteral("String"), 50, 0);
        table->GetDBFields()->AddField(QStringLiteral("email"), QStringLiteral("String"), 100, 0);
        table->GetDBFields()->AddField(QStringLiteral("VisitorsIP"), QStringLiteral("String"), 15, 0);
        table->GetDBFields()->AddField(QStringLiteral("price"), QStringLiteral("DECIMAL"), 10, 2);
        // Taken after the last element is added, so an unchanged form gives no warning. A test
        // that adds an element later gets the warning unless it renews the signature.
        table->SetFieldSignature(m_form->GetFieldListSignature());
        m_facade = std::make_unique<CCodeGenFacade>(m_form.get());
    }

    void TearDown() override
    {
        SetUserSetting("DisableShortUniqueID", "0");
        SetUserSetting("DisablePackedCodegen", "0");
    }

    static void SetUserSetting(const char* name, const char* value)
    {
        CQletConfigControl().SaveUserSettingValue(QLatin1String(name), QLatin1String(value));
    }

    // The table belongs to the form's server side data, so the pointer is good only while m_form
    // lives.
    CSimpleDBTable* Table() { return m_form->GetServerSideData()->GetSimpleDB(); }

    // The validations module and the database table module on one context,
    // as the pipeline runs them; the administration page's first section
    // and script lines are kept.
    void Run(std::initializer_list<int> modules = {kValidations, kDatabase, kSimpleDB})
    {
        // The base class name is required, because the Run of this class hides the inherited one.
        // The callback copies the page texts out of the context, which the tests themselves cannot
        // reach after the run.
        ModuleSectionTest::Run(modules, [this](CCodegenHelper& context) {
            m_pageSection = context.GetAdminPageTemplate()->GetFirstSectionGen()->GenerateCode();
            m_pageScript = context.GetAdminPageTemplate()->GetScriptCode();
        });
    }

    QTemporaryDir m_dir;
    QString m_pageSection;
    QString m_pageScript;
};

TEST_F(SimpleDBModuleTest, WritesTheTableColumnsUniqueFieldsAndLinks)
{
    Run();
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
    EXPECT_FALSE(m_output.IsWarningPresent()) << m_output.GetWarnings().toStdString();
    // The visitor's address is known to the processor by its internal name;
    // the column keeps the element's name as third argument.
    ExpectMatchesGolden(QStringLiteral("scriptgen/database/orders-section9.txt"), m_writer.Section(9));
    const QString links = m_writer.Section(10);
    EXPECT_TRUE(links.contains(kSetDatabaseLine)) << links.toStdString();
    // The short ID module is given the table name T_orders, not the form name orders.
    EXPECT_TRUE(links.contains(QStringLiteral("$uniqueid_s =  new FM_ShortUniqueID('T_orders');\r\n")));
    EXPECT_TRUE(links.contains(QStringLiteral("$formproc_obj->AddExtensionModule($uniqueid_s);\r\n")));
    // The form has no upload field here, so no uploader may be linked.
    EXPECT_FALSE(links.contains(QStringLiteral("SetFileUploader")));

    const QStringList includes = m_writer.CallsStartingWith(QStringLiteral("include:"));
    const QStringList own = {QStringLiteral("fm_dbutil.inc"),          QStringLiteral("simpledb.inc"),
                             QStringLiteral("gridForDB.inc"),          QStringLiteral("json-util.inc"),
                             QStringLiteral("make-tar.inc"),           QStringLiteral("DateObj.inc"),
                             QStringLiteral("ShortUniqueIDModule.inc")};
    // Compares only the stretch starting at this module's first include, so other modules may add
    // theirs before or after it, but these seven must stand together and in this order.
    EXPECT_EQ(includes.mid(includes.indexOf(own.first()), own.size()), own);
}

TEST_F(SimpleDBModuleTest, DatabaseLinkToTheValidatorOnlyWhenTheValidatorWasWritten)
{
    // When the validations module did not write "$validator" (here: it did
    // not run) there is nothing to call.
    Run({kSimpleDB});
    // The unique rule is still honoured in section 9, so the missing link below is due to the
    // absent validator and not to a missing rule.
    EXPECT_TRUE(m_writer.Section(9).contains(kUniqueLine));
    EXPECT_FALSE(m_writer.Section(10).contains(QStringLiteral("SetDatabase")));
}

TEST_F(SimpleDBModuleTest, NoUniqueRuleWritesNeitherUniqueFieldsNorDatabaseLink)
{
    CFormElement* email = m_form->GetElementContainer()->GetElementByName(QStringLiteral("email"));
    // Takes away the form's unique rule from SetUp, on which both checked lines depend.
    email->GetValidationContainer()->RemoveAll();
    genfixtures::AddEmailField(m_form.get(), QStringLiteral("contact"), QStringLiteral("Contact"), 20, 140);
    // The form has just gained a field; renewing the signature keeps that from counting as a
    // change made after the table was set up.
    Table()->SetFieldSignature(m_form->GetFieldListSignature());
    Run();
    EXPECT_FALSE(m_writer.Section(9).contains(QStringLiteral("AddUniqueFields")));
    EXPECT_FALSE(m_writer.Section(10).contains(QStringLiteral("SetDatabase")));
}

TEST_F(SimpleDBModuleTest, ATableNeverSetUpIsWrittenAsItsStepProposesIt)
{
    // Not set up (as a copy saved under a new name keeps it): the form's
    // name, the stored columns of its fields and its suggested fields, with
    // no warning of fields changed since.
    Table()->SetTableName(QString());
    // Name and signature are both emptied, which together make the table look never set up.
    Table()->SetFieldSignature(QString());
    // A field the user took out must not return with the suggested ones; the check on UniqueID
    // below depends on this entry.
    Table()->AddToRemovedFields(QStringLiteral("UniqueID"));
    Run();
    EXPECT_EQ(m_output.GetErrors(), QString());
    EXPECT_FALSE(m_output.GetWarnings().contains(QStringLiteral("Some form elements")))
        << m_output.GetWarnings().toStdString();
    const QString config = m_writer.Section(9);
    EXPECT_TRUE(config.contains(QStringLiteral("$s_db_handler =  new FM_SimpleDB('orders');\r\n")))
        << config.toStdString();
    // Price keeps its stored type and size, so the proposal builds on existing columns instead of
    // replacing them.
    EXPECT_TRUE(config.contains(QStringLiteral("AddField('price','DECIMAL(10,2)')"))) << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral("'DATETIME','FormSubmissionTime');"))) << config.toStdString();
    EXPECT_FALSE(config.contains(QStringLiteral("AddField('UniqueID'"))) << config.toStdString();
    // The proposed name and extra columns exist only in the output: the stored name stays empty,
    // and the table keeps the four columns from SetUp.
    EXPECT_EQ(Table()->GetTableName(), QString()) << "generation stores nothing";
    EXPECT_EQ(Table()->GetFieldCount(), 4);
}

TEST_F(SimpleDBModuleTest, NoTableNameAndNoFormNameToProposeOneIsAnErrorButTheConfigurationIsWritten)
{
    Table()->SetTableName(QString());
    // An empty table name alone would be replaced by the form's name, so both have to be empty to
    // reach the error.
    m_form->SetFormName(QString());
    Run();
    // An exact comparison, so this must be the only error of the run.
    EXPECT_EQ(m_output.GetErrors(),
              QStringLiteral("The database table name is empty. Please go to the 'Save to Database' page and "
                             "update the table name.\n\n"));
    EXPECT_TRUE(m_writer.Section(9).contains(QStringLiteral("$s_db_handler =  new FM_SimpleDB('');\r\n")));
    EXPECT_TRUE(m_writer.Section(9).contains(QStringLiteral("$formproc_obj->addModule($s_db_handler);")));
}

TEST_F(SimpleDBModuleTest, UnknownStoredTypeIsAnErrorAndNeverReachesTheConfiguration)
{
    const QString injected = QStringLiteral("TEXT); DROP TABLE T_orders; --");
    // The table now has two entries for price: the DECIMAL one from SetUp and this one. Only this
    // one may be dropped, which the last check of the test confirms.
    Table()->GetDBFields()->AddField(QStringLiteral("price"), injected, 0, 0);
    Table()
        ->GetDBFields()
        ->FindField(QStringLiteral("name"))
        ->SetFieldType(QStringLiteral("----Generic----"));
    Run();
    // The message quotes the refused text, so the user can see which stored type is meant.
    EXPECT_TRUE(m_output.GetErrors().contains(u'\'' + injected + u'\''));
    EXPECT_TRUE(m_output.GetErrors().contains(QStringLiteral("'----Generic----'")));
    const QString section = m_writer.Section(9);
    EXPECT_FALSE(section.contains(QStringLiteral("DROP")));
    // A column with a refused type is left out completely, not written with a substitute type.
    EXPECT_FALSE(section.contains(QStringLiteral("AddField('name'")));
    // The good columns are still written.
    EXPECT_TRUE(section.contains(QStringLiteral("$s_db_handler->AddField('price','DECIMAL(10,2)');\r\n")));
}

TEST_F(SimpleDBModuleTest, OddNamesArriveQuotedForSqlAndEscapedForPhp)
{
    // A damaged or edited document: quotes and a backquote in the names.
    Table()->SetTableName(QStringLiteral("T_o'rders"));
    // SQL quoting comes first: the name is wrapped in backquotes and its own backquote doubled.
    // PHP escaping follows and puts a backslash before the apostrophe, giving `it\'s``x`. Plain
    // names such as price are written without backquotes.
    Table()->GetDBFields()->AddField(QStringLiteral("it's`x"), QStringLiteral("INT"), 0, 0);
    Run();
    const QString section = m_writer.Section(9);
    EXPECT_TRUE(section.contains(QStringLiteral("new FM_SimpleDB('`T_o\\'rders`');")));
    EXPECT_TRUE(section.contains(QStringLiteral("AddField('`it\\'s``x`','INT');")));
}

TEST_F(SimpleDBModuleTest, ChangedFieldListGivesTheWarning)
{
    // Added after SetUp stored the signature, and not renewed, so form and table settings no
    // longer match.
    genfixtures::AddTextBox(m_form.get(), QStringLiteral("phone"), QStringLiteral("Phone"), 20, 180);
    Run();
    EXPECT_EQ(
        m_output.GetWarnings(),
        QStringLiteral("Some form elements were added/removed/modified after updating the settings in "
                       "the 'Save to Database' page. You may go to the 'Save to Database' page and make "
                       "sure that all the required form fields are added to the database table "
                       "structure\n\n"));
    // A changed field list is only a warning and must not count as an error.
    EXPECT_FALSE(m_output.IsErrorPresent());
}

TEST_F(SimpleDBModuleTest, ShortUniqueIdCanBeSwitchedOff)
{
    SetUserSetting("DisableShortUniqueID", "1");
    Run();
    // Switching the feature off has to remove the library include as well as the object in section
    // 10; an include left behind would go unnoticed by the second check alone.
    EXPECT_FALSE(m_writer.Calls.contains(QStringLiteral("include:ShortUniqueIDModule.inc")));
    EXPECT_FALSE(m_writer.Section(10).contains(QStringLiteral("uniqueid_s")));
}

TEST_F(SimpleDBModuleTest, AddsTheSubmissionsTableToTheAdministrationPage)
{
    Run();
    const QString folder = m_dir.filePath(QStringLiteral("client"));
    const QStringList scripts = m_writer.CallsStartingWith(QStringLiteral("copyjs:"));
    // The whole list is compared, so both the order and the absence of further scripts are
    // checked. The plain flexigrid.js is expected because SetUp leaves DisablePackedCodegen at 0.
    EXPECT_EQ(scripts, QStringList({folder + QStringLiteral("/flexigrid/js/flexigrid.js"),
                                    folder + QStringLiteral("/jquery.zun.utils.js"),
                                    folder + QStringLiteral("/multi-select/src/jquery.multiselect.js"),
                                    folder + QStringLiteral("/jquery.zun.flexgridSave.js"),
                                    folder + QStringLiteral("/jquery.zun.SubmissionTable.js")}));
    EXPECT_EQ(m_writer.CallsStartingWith(QStringLiteral("copycss:")),
              QStringList({folder + QStringLiteral("/flexigrid/css/flexigrid.css:1"),
                           folder + QStringLiteral("/multi-select/css/jquery.multiselect.css:1")}));
    // The table and its field selector are tied together by their ids: the selector's id is passed
    // as fieldsel here and made a multiselect by the line checked next.
    EXPECT_TRUE(m_pageScript.contains(
        QStringLiteral("\r\n$('table#orders_report').submissionTable({url:'?bvn_adminpage=recs',"
                       "fieldsel:'orders_report_fld_sel'});\r\n")));
    // This call has to be the last script text, after the one that sets up the submissions table.
    EXPECT_TRUE(m_pageScript.endsWith(QStringLiteral("\r\n$('#orders_report_fld_sel').multiselect();\r\n")));
    ExpectMatchesGolden(QStringLiteral("scriptgen/database/orders-admin-section.html"), m_pageSection);
}

TEST_F(SimpleDBModuleTest, UploadsAddTheLinkAndTheAttachmentsChoice)
{
    // With this setting at 1 the .pack files are expected below; the test before this one has it
    // at 0 and expects the plain ones.
    SetUserSetting("DisablePackedCodegen", "1");
    genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 20, 220, 220, 242);
    Run();
    EXPECT_TRUE(m_writer.Section(10).contains(QStringLiteral("$s_db_handler->SetFileUploader($upld);\r\n")));
    EXPECT_TRUE(m_pageSection.contains(QStringLiteral("name='attachments'")));
    EXPECT_TRUE(m_pageSection.contains(QStringLiteral("Include file uploads")));
    const QStringList scripts = m_writer.CallsStartingWith(QStringLiteral("copyjs:"));
    // Has to stop the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(scripts.isEmpty());
    EXPECT_TRUE(scripts.first().endsWith(QStringLiteral("/flexigrid/js/flexigrid.pack.js")));
    EXPECT_TRUE(m_writer.CallsStartingWith(QStringLiteral("copycss:"))
                    .first()
                    .endsWith(QStringLiteral("/flexigrid/css/flexigrid.pack.css:1")));
}

TEST_F(SimpleDBModuleTest, OffWithoutProcessingOrTable)
{
    CSimpleDBCodegen module;
    CCodegenHelper context(m_form.get(), m_facade.get(), &m_writer, &m_settings, &m_output);
    module.InitCodegen(&context);
    // The module is initialised once and asked again after each change, so its answer must follow
    // the form's present state. Each condition is switched off alone, and the table is enabled
    // again before processing is turned off.
    EXPECT_TRUE(module.IsCodegenEnabled());
    m_form->GetServerSideData()->EnableSimpleDB(0);
    EXPECT_FALSE(module.IsCodegenEnabled());
    m_form->GetServerSideData()->EnableSimpleDB(1);
    m_form->SetSeverSideProcessingReqd(0);
    EXPECT_FALSE(module.IsCodegenEnabled());

    // The database module of the table writes nothing, whatever the form.
    CDatabaseCodegen database;
    database.InitCodegen(&context);
    // Turned on again so that the refusal below cannot come from missing server processing.
    m_form->SetSeverSideProcessingReqd(1);
    EXPECT_FALSE(database.IsCodegenEnabled());
    // Writing nothing still counts as success. Section 9 is empty because no other module has
    // written to this writer in the test.
    EXPECT_TRUE(database.GenerateCode());
    EXPECT_TRUE(m_writer.Section(9).isEmpty());
}

// --- the whole configuration in a real script ---

TEST(SimpleDBModuleScript, ProducesPhpThatParses)
{
    // Declared before the form, so it is destroyed after it.
    CColorFactoryScope colors;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These stand in for the PHP library: the seven includes of the table module and
    // formvalidator.inc. Each file's text contains its own name, which the check on the library
    // script uses.
    BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"),
                          MakePlaceholderFolder(dir, QStringLiteral("formproc"),
                                                {"fm_dbutil.inc", "simpledb.inc", "gridForDB.inc",
                                                 "json-util.inc", "make-tar.inc", "DateObj.inc",
                                                 "ShortUniqueIDModule.inc", "formvalidator.inc"}));
    // Both the plain and the packed flexigrid files are provided, so the run finds its files
    // whichever way the user setting stands.
    BvnSetAppSettingValue(
        QStringLiteral("JSFilesLocation"),
        MakePlaceholderFolder(dir, QStringLiteral("client"),
                              {"flexigrid/js/flexigrid.js", "flexigrid/js/flexigrid.pack.js",
                               "flexigrid/css/flexigrid.css", "flexigrid/css/flexigrid.pack.css",
                               "jquery.zun.utils.js", "multi-select/src/jquery.multiselect.js",
                               "multi-select/css/jquery.multiselect.css", "jquery.zun.flexgridSave.js",
                               "jquery.zun.SubmissionTable.js"}));
    BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));

    auto form = genfixtures::NewForm(QStringLiteral("orders"), false, true);
    form->GetServerSideData()->EnableSimpleDB(1);
    CTextBox* email =
        genfixtures::AddTextBox(form.get(), QStringLiteral("email"), QStringLiteral("E-mail"), 20, 20);
    // Without this unique rule the script would have no SetDatabase line to check.
    email->GetValidationContainer()->AddValidation(eValidationUniqueField, email);
    CSimpleDBTable* table = form->GetServerSideData()->GetSimpleDB();
    table->SetTableName(QStringLiteral("T_orders"));
    table->GetDBFields()->AddField(QStringLiteral("email"), QStringLiteral("String"), 50, 0);
    table->SetFieldSignature(form->GetFieldListSignature());

    CModuleScriptRun run(form.get(), dir, QStringLiteral("orders.php"));
    // The validations module has to take part, because the link to the database is written only
    // when the validator was.
    ASSERT_TRUE(run.Run({kValidations, kSimpleDB}));
    // These refer to parts of run, so they must not be used after it is gone.
    CCodeGenOptions* options = run.Options();
    CCodegenOutput& output = run.Output;
    CMultiscriptWriter& writer = run.Writer;
    // The modules have only filled the writer so far; this call produces the script files, so it
    // must come before any of them is read.
    ASSERT_EQ(writer.GenerateScript(), 1) << output.GetErrors().toStdString();
    EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();

    const QString script = QString::fromUtf8(ReadBytes(options->GetFormPagePath()));
    // The stored type String with size 50 arrives in the finished script as VARCHAR(50).
    EXPECT_TRUE(script.contains(QStringLiteral("$s_db_handler->AddField('email','VARCHAR(50)');")));
    EXPECT_TRUE(script.contains(kSetDatabaseLine));
    ExpectPhpSyntaxOk(options->GetFormPagePath());
    const QString library = options->GetServerScriptFolderPath() + QStringLiteral("/orders-lib.php");
    // The text of the included file is copied into the library script, so the placeholder's
    // content must appear there.
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(library)).contains(QStringLiteral("placeholder simpledb.inc")));
    ExpectPhpSyntaxOk(library);
}

} // namespace
