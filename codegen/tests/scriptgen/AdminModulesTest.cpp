// The administration page: the page template that the data file, database
// table and list modules fill, and the module that turns it into the page
// handler's configuration. Runs through the real facade and multi-script
// writer; the modules of other areas are replaced by ones that do nothing.

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "AdminPageTemplate.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "FormLocale.h"
#include "GenerationFixtures.h"
#include "HTMLCodeGen.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "PasswordCipher.h"
#include "PhpTestSupport.h"
#include "ProcessorModules.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// Placeholders are written under these names, with "// file NAME" as content. The test that
// expects "// file adminpage_handler.inc" in the generated library relies on NAME being replaced
// by the file's name.
const QStringList kAdminLibraryFiles = {
    "adminpage_handler.inc", "formdata-csvmaker.inc", "secure-file-maker.inc",
    "make-tar.inc",          "json-util.inc",         "csvparser.inc",
    "fm_listloader.inc",     "fm_dbutil.inc",         "list-handler.inc",
};

const QStringList kClientFiles = {
    "jquery/jquery-1.7.2.min.js",
    "jqueryui/jquery-ui-1.8.18.custom.min.js",
    "jqueryui/css/jquery-ui-1.8.16.css",
    "jquery.zun.listadmin.js",
    "grid/grid.js",
    "grid/grid.css",
};

// Has no html element to carry a language and ends in CRLF, so the generated content can be
// compared with it character for character.
const QString kLoginTemplate =
    QStringLiteral("<form method='post'>%login_error%<input name='bvn_user'/></form>\r\n");

// What the database table module does with the page: a section on top, with
// a script and a style sheet of its own and a start-up line.
class CGridSectionModule : public CModuleCodeGen
{
public:
    int GenerateCode() override
    {
        CAdminPageTemplate* page = GetAdminPageTemplate();
        // Read back from the settings because the fixture points them at its own folder of
        // placeholders, whose path differs from run to run.
        QString js;
        CQletConfigControl().GetAppSettingValue(QStringLiteral("JSFilesLocation"), js);
        page->IncludeScriptFile(js + QStringLiteral("/grid/grid.js"));
        page->IncludeStylesheet(js + QStringLiteral("/grid/grid.css"));
        // The spaces around the call are part of the input, so the golden page also fixes how they
        // come out.
        page->AddScriptLine(QStringLiteral("  $('#grid').grid();  "));
        CHTMLCodeGen* html = page->GetFirstSectionGen();
        html->StartTag(QStringLiteral("h2"));
        html->AddText(QStringLiteral("Submissions"));
        html->EndTag();
        return 1;
    }
};

// Prepares a full run in a temporary folder: placeholder files and a login template behind the
// settings, a form with one text box, and install settings with the administration page enabled. A
// test changes settings, form or modules first and then generates; Script, Library and Content
// read the results back from m_out.
class AdminModulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Settings outlive a test, so values set by an earlier one are cleared before new ones are
        // put in.
        BvnResetSettings();
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), QStringLiteral(BVN_RUNTIME_DIR) + "/security");
        BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), QStringLiteral("admin-test-key"));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"),
                              WriteFiles("formproc", kAdminLibraryFiles, "<?php\n// file NAME\n"));
        BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"),
                              WriteFiles("client", kClientFiles, "/* placeholder */\n"));
        BvnSetAppSettingValue(QStringLiteral("CSSFilesLocation"),
                              WriteFiles("css", {"adminpage.css"}, "body{}\n"));
        m_templates = m_dir.filePath(QStringLiteral("templates"));
        ASSERT_TRUE(
            WriteBytes(m_templates + QStringLiteral("/admin_login_templ.html"), kLoginTemplate.toUtf8()));
        BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), m_templates);

        m_form = genfixtures::NewForm(QStringLiteral("contact"), false, true);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        // The third argument is the switch for saving to a file. It is what makes this form need
        // an administration page; the status test sets it to 0 and expects none.
        m_form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
        // Taken after the text box was added, because the signature stands for the current field
        // list. A test that adds a field has to set it again.
        m_form->GetServerSideData()->GetForm2File()->SetFieldSignature(m_form->GetFieldListSignature());

        // The quote in the password is deliberate: it shows whether the value is escaped in PHP
        // code and whether it survives enciphering.
        ASSERT_TRUE(EnableAdminPage(m_install, QStringLiteral("pa'ss")));
        m_out = m_dir.filePath(QStringLiteral("out"));
        m_install.GetCodegenOptions()->SetOutputFolder(m_out);
        m_install.GetCodegenOptions()->InitForm(m_form.get(), 0);
        // The real data file (9), list handler (16) and administration page
        // (17) modules; the others do nothing.
        m_facade = std::make_unique<CStandInFacade>(m_form.get(), std::initializer_list<int>{9, 16, 17});
    }
    void TearDown() override { BvnResetSettings(); }

    // Returns the folder even if writing failed, so that it can stand directly in a settings call.
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that has a result.
    QString WriteFiles(const char* folder, const QStringList& names, const char* content)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(folder));
        EXPECT_TRUE(WritePlaceholderFiles(path, names, content));
        return path;
    }

    // Reports into the fixture's m_output, which suits a test with a single run. Tests that loop
    // over several runs pass a fresh CCodegenOutput each time, so that errors of one run do not
    // show up in the next.
    bool Generate() { return m_facade->GenerateCode(&m_install, &m_output); }

    QString Script() const { return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/contact.php"))); }
    QString Library() const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/includes/contact-lib.php")));
    }
    // Content files carry the form's name in front: "admin_page_templ" is read from
    // templ/contact_admin_page_templ.txt.
    QString Content(const QString& name) const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/templ/contact_") + name + ".txt"));
    }
    QString Page() const { return Content(QStringLiteral("admin_page_templ")); }

    // The leading :: is needed, as the member's name hides the free function and the call with an
    // argument would not compile.
    void ExpectPhpFilesPass() const { ::ExpectPhpFilesPass(m_out); }

    // Members are destroyed in reverse order, so the facade goes before the form it was given, and
    // the temporary folder and the colour scope go after both. Keep this order when adding
    // members.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_out;
    QString m_templates;
    std::unique_ptr<CFormData> m_form;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
    std::unique_ptr<CStandInFacade> m_facade;
};

// Gives the text between the first start and the next end after it, or an empty string if either
// is missing. In "a('x');" with start "('" and end "');", from is 1 and to is 4, so 4 - 1 - 2 = 1
// character is taken: x. Searching for end only behind start keeps an earlier occurrence from
// being used.
QString Between(const QString& text, const QString& start, const QString& end)
{
    const int from = text.indexOf(start);
    if (from < 0)
        return QString();
    const int to = text.indexOf(end, from + start.size());
    return to < 0 ? QString() : text.mid(from + start.size(), to - from - start.size());
}

} // namespace

TEST_F(AdminModulesTest, EnabledPageConfiguresHandlerWithEncipheredLogin)
{
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    const QString script = Script();

    EXPECT_TRUE(script.contains("$admin_page =  new FM_AdminPageHandler();\r\n"));
    EXPECT_TRUE(script.contains("$admin_page->SetPageTemplate(bvn_readfile(dirname(__FILE__)."
                                "\"/templ/contact_admin_page_templ.txt\"));\r\n"));
    EXPECT_TRUE(script.contains("$admin_page->SetLoginTemplate(bvn_readfile(dirname(__FILE__)."
                                "\"/templ/contact_admin_page_login.txt\"));\r\n"));
    EXPECT_TRUE(script.contains("$formproc_obj->addModule($admin_page);\r\n\r\n"));
    // The parenthesis in "SetLogin(" keeps the search from stopping at SetLoginTemplate. indexOf
    // gives -1 for missing text, which would satisfy this comparison, so the check above that the
    // SetPageTemplate call is present matters.
    EXPECT_LT(script.indexOf("SetPageTemplate"), script.indexOf("SetLogin("));
    EXPECT_LT(script.indexOf("SetLogin("), script.indexOf("SetLoginTemplate"));
    EXPECT_TRUE(Library().contains("// file adminpage_handler.inc"));

    // The password is enciphered with the form's own key, never in plain.
    const QString cipher = Between(script, "$admin_page->SetLogin('owner','", "');");
    ASSERT_FALSE(cipher.isEmpty()) << script.toStdString();
    // Both spellings are looked for, since a password that skipped the cipher would appear escaped
    // for PHP and not as it was typed.
    EXPECT_FALSE(script.contains("pa'ss")) << script.toStdString();
    EXPECT_FALSE(script.contains("pa\\'ss"));
    QString plain;
    // The plain text comes back without a backslash, which shows that the password was enciphered
    // as typed and not after quoting.
    ASSERT_EQ(DecryptWithKey(cipher, m_form->GetServerSideData()->GetEncrPwd(), plain), 1);
    EXPECT_EQ(plain, "pa'ss");

    EXPECT_EQ(Content(QStringLiteral("admin_page_login")), kLoginTemplate);
    const QString page = Page();
    EXPECT_TRUE(page.contains(">Form Admin Page: contact</title>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href='?bvn_adminpage=disp&amp;bvn_logout=yes'>Logout</a>"))
        << page.toStdString();
    ExpectPhpFilesPass();
}

// The page and its login form say the form's language on their roots, the
// page in both attributes as it is XHTML.
TEST_F(AdminModulesTest, PageAndLoginSayTheFormsLanguage)
{
    // Replaces the fixture's template, which has no html element, before the run reads it. Apart
    // from the added lang attribute the content is expected unchanged, line ends included.
    ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/admin_login_templ.html"),
                           "<!DOCTYPE html>\n<html>\n<body>%login_error%</body>\n</html>\n"));
    // Set after SetUp has already called InitForm, so the new locale has to take effect in the run
    // itself.
    m_form->GetLocaleInfoW()->SetLocaleName(QStringLiteral("de-DE"));
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    EXPECT_TRUE(Page().contains("<html xmlns='http://www.w3.org/1999/xhtml' xml:lang='de-DE' lang='de-DE'>"))
        << Page().toStdString();
    EXPECT_EQ(Content(QStringLiteral("admin_page_login")),
              "<!DOCTYPE html>\n<html lang=\"de-DE\">\n<body>%login_error%</body>\n</html>\n");
}

TEST_F(AdminModulesTest, PlainPasswordWhenEncipheringIsOffIsQuotedSafely)
{
    // The password now stands in a single-quoted PHP string. Unescaped, the quote in pa'ss would
    // end that string after "pa" and the script would no longer parse.
    m_install.GetCodegenOptions()->SetEncryptPasswords(0);
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    EXPECT_TRUE(Script().contains("$admin_page->SetLogin('owner','pa\\'ss');\r\n")) << Script().toStdString();
    ExpectPhpFilesPass();
}

// Status 1 (not set) and 2 (off) suppress the page even when the form needs
// it; a form that needs no page gets none even with status 3.
TEST_F(AdminModulesTest, PageOnlyWithStatusThreeAndWhenTheFormNeedsIt)
{
    struct Case
    {
        int status;
        bool saveToFile;
        bool expected;
    };
    for (const Case& c :
         {Case{1, true, false}, Case{2, true, false}, Case{3, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.status);
        SCOPED_TRACE(c.saveToFile);
        CAdminPageSettings* admin = m_install.GetAdminPageSettings();
        // EnableAdminPage only yields status 2 or 3, so status 1 is reached by clearing the
        // fields. The third row uses the same settings object after that clearing and still
        // expects a page, so it relies on the user name and password being kept.
        if (c.status == 1)
            admin->ClearInstallSpecificFields();
        else
            admin->EnableAdminPage(c.status == 3);
        m_form->GetServerSideData()->SetFormProcessingOptions(0, 0, c.saveToFile ? 1 : 0, 0);
        CCodegenOutput output;
        ASSERT_TRUE(m_facade->GenerateCode(&m_install, &output)) << output.GetErrors().toStdString();
        EXPECT_EQ(Script().contains("FM_AdminPageHandler"), c.expected);
        EXPECT_EQ(QFile::exists(m_out + QStringLiteral("/templ/contact_admin_page_templ.txt")), c.expected);
        // All rows write to the same folder. Without this, the page template of the third row
        // would still be there when the fourth checks that none exists.
        QDir(m_out).removeRecursively();
    }
}

// An enabled page without a complete login would be open to everyone: the
// run reports it and writes no page handler.
TEST_F(AdminModulesTest, MissingUserNameOrPasswordIsAnError)
{
    const QList<QPair<QString, QString>> logins = {{QString(), QStringLiteral("secret")},
                                                   {QStringLiteral("owner"), QString()}};
    for (const auto& [user, password] : logins) {
        SCOPED_TRACE(user.toStdString());
        CAdminPageSettings* admin = m_install.GetAdminPageSettings();
        // Both values are set in each round, so that the second row does not inherit the password
        // of the first and really lacks one.
        admin->SetUsername(user);
        admin->SetPassword(password);
        CCodegenOutput output;
        EXPECT_FALSE(m_facade->GenerateCode(&m_install, &output));
        EXPECT_TRUE(output.GetErrors().contains("The admin page needs a user name and a password"))
            << output.GetErrors().toStdString();
        // Searches for the bare name, so neither the handler object nor a reference to one of its
        // template files may be left in the script.
        EXPECT_FALSE(Script().contains("admin_page")) << Script().toStdString();
        EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/templ/contact_admin_page_templ.txt")));
        QDir(m_out).removeRecursively();
    }
}

TEST_F(AdminModulesTest, UnreadableLoginTemplateGivesEmptyContentWithoutError)
{
    // This folder is never created, so the login template cannot be read. The script must still
    // load the login content file, which is therefore written, only empty.
    BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), m_dir.filePath(QStringLiteral("none")));
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    EXPECT_FALSE(m_output.IsWarningPresent());
    EXPECT_TRUE(Script().contains("SetLoginTemplate("));
    // Existence is checked apart from the content, because empty text alone might not tell an
    // empty file from a missing one.
    EXPECT_TRUE(QFile::exists(m_out + QStringLiteral("/templ/contact_admin_page_login.txt")));
    EXPECT_TRUE(Content(QStringLiteral("admin_page_login")).isEmpty());
    ExpectPhpFilesPass();
}

// Without section modules the page holds the top bar only, and the ready
// block still carries the old-browser notice.
TEST_F(AdminModulesTest, PageWithoutSectionsHoldsTopBarAndNotice)
{
    // Module 9, the data file module, is the one that would add a section for this form; replaced
    // by one that does nothing, it leaves the page bare.
    m_facade->SetModule(9, new CModuleCodeGen);
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    const QString page = Page();
    ExpectMatchesGolden(QStringLiteral("scriptgen/admin/admin_page_top_bar_only.html"), page);
    // Counts only ids in single quotes. The errorbox in the notice is written with double quotes
    // and is not one of the two.
    EXPECT_EQ(page.count(QStringLiteral("<div id='")), 2) << page.toStdString();
    // The pattern runs from the opening of the ready block to its end, so it also proves that the
    // notice is the only statement in it. Only the address of the link is left open.
    EXPECT_TRUE(page.contains(QRegularExpression(
        "\\$\\(function\\(\\)\r\n\\{\r\nif\\(\\$\\.browser\\.msie && parseInt\\(\\$\\.browser\\.version, "
        "10\\) <= 7\\) "
        "\t\\{\\$\\('<div id=\"errorbox\">Please use the <a href=\"[^\"]+\">latest version of Internet "
        "Explorer</a></div>'\\)\\.appendTo\\('#topbar'\\);\\}\r\n\\}\\);")))
        << page.toStdString();
}

// The grid section stands on top although its module runs after the data
// file module; scripts and style sheets of every module reach the head.
TEST_F(AdminModulesTest, PageCollectsSectionsScriptsAndStyleSheetsOfAllModules)
{
    auto* list = static_cast<CDropdownList*>(
        genfixtures::AddElement(m_form.get(), eDropdownList, QStringLiteral("city"), 20, 60, 200, 80));
    list->SetLoadFromDB(true);
    m_form->GetServerSideData()->GetForm2File()->AddField2Save(QStringLiteral("name"));
    // The dropdown list changed the field list, so the signature taken in SetUp no longer matches
    // and is set anew.
    m_form->GetServerSideData()->GetForm2File()->SetFieldSignature(m_form->GetFieldListSignature());
    m_facade->SetModule(13, new CGridSectionModule);
    ASSERT_TRUE(Generate()) << m_output.GetErrors().toStdString();
    ExpectMatchesGolden(QStringLiteral("scriptgen/admin/admin_page_all_sections.html"), Page());
    ExpectPhpFilesPass();
}
