// The list handler module: lists kept on the server, their first items as
// content, and the lists section of the administration page. Runs through
// the real facade and multi-script writer with the real data file, list
// handler and administration page modules; the others do nothing.

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "PhpTestSupport.h"
#include "ProcessorModules.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// SetUp writes these processor library files as small placeholders. Each one carries its own name
// in a comment line, and the tests search for that line in the generated library. A file that a
// module asks for has to be listed here to exist in the test's folder.
const QStringList kListHandlerLibraryFiles = {
    "json-util.inc", "csvparser.inc",         "fm_listloader.inc",
    "fm_dbutil.inc", "list-handler.inc",      "adminpage_handler.inc",
    "make-tar.inc",  "formdata-csvmaker.inc", "secure-file-maker.inc"};

// Builds a form with one text box and a working administration page; each test then adds its lists
// and calls Generate. The checks work on files read back from disk, so Script, Library and Content
// have something to return only after Generate has run.
class ListHandlerModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Application settings are shared by the whole process, so values left by an earlier test
        // are dropped before this one sets its own.
        BvnResetSettings();
        BvnSetAppSettingValue(QStringLiteral("SecurityFiles"), QStringLiteral(BVN_RUNTIME_DIR) + "/security");
        BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), QStringLiteral("list-test-key"));
        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        ASSERT_TRUE(WritePlaceholderFiles(library, kListHandlerLibraryFiles, "<?php\n// file NAME\n"));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        ASSERT_TRUE(InstallAdminPageClientFiles(m_dir, {QStringLiteral("jquery.zun.listadmin.js")}));

        m_form = genfixtures::NewForm(QStringLiteral("contact"), false, true);
        genfixtures::AddTextBox(m_form.get(), QStringLiteral("name"), QStringLiteral("Name"), 20, 20);

        ASSERT_TRUE(EnableAdminPage(m_install, QStringLiteral("secret")));
        m_out = m_dir.filePath(QStringLiteral("out"));
        m_install.GetCodegenOptions()->SetOutputFolder(m_out);
        m_install.GetCodegenOptions()->InitForm(m_form.get(), 0);
    }
    void TearDown() override { BvnResetSettings(); }

    // The cast is unchecked: type has to be a list element whose class derives from CDropdownList,
    // as the dropdown and multi-select types used here must. Every list gets the same position, so
    // tests can rely only on the order in which they add them.
    CDropdownList* AddList(EElementType type, const QString& name, bool fromServer, const QString& items = {})
    {
        auto* list =
            static_cast<CDropdownList*>(genfixtures::AddElement(m_form.get(), type, name, 20, 60, 200, 80));
        list->SetLoadFromDB(fromServer);
        list->SetItems(items);
        return list;
    }

    // Generates; returns the main script.
    QString Generate()
    {
        // The real data file (9), list handler (16) and administration page
        // (17) modules.
        CStandInFacade facade(m_form.get(), {9, 16, 17});
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value. After a failure the script is still read and the caller's checks run
        // too.
        EXPECT_TRUE(facade.GenerateCode(&m_install, &m_output)) << m_output.GetErrors().toStdString();
        ExpectPhpFilesPass(m_out);
        return Script();
    }
    QString Script() const { return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/contact.php"))); }
    QString Library() const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/includes/contact-lib.php")));
    }
    // The form name is part of the file name: list_city reads templ/contact_list_city.txt.
    QString Content(const QString& name) const
    {
        return QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/templ/contact_") + name + ".txt"));
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    QString m_out;
    std::unique_ptr<CFormData> m_form;
    CServerInstallSettings m_install;
    CCodegenOutput m_output;
};

// Cuts at CRLF, the line end of the generated script, and keeps matching lines whole and in script
// order. Comparing the result with a full list therefore checks number, order and text together.
QStringList LinesWith(const QString& script, const QString& text)
{
    QStringList lines;
    for (const QString& line : script.split(QStringLiteral("\r\n"))) {
        if (line.contains(text))
            lines << line;
    }
    return lines;
}

} // namespace

// Two server lists give two pieces of content and two AddList lines in
// element order; a list with its own items is left alone.
TEST_F(ListHandlerModuleTest, ServerListsBecomeContentAndAddListLines)
{
    AddList(eDropdownList, QStringLiteral("size"), false, QStringLiteral("S\nL"));
    // The cascaded flag has to come out as the third AddList argument, true here and false for
    // city. The apostrophe in Ham's shows that items go to the content file unescaped.
    AddList(eMultiSelectBox, QStringLiteral("toppings"), true, QStringLiteral("Cheese\nHam's"))
        ->SetCascaded(true);
    AddList(eDropdownList, QStringLiteral("city"), true, QStringLiteral("Oslo\nRome"));
    const QString script = Generate();

    EXPECT_EQ(LinesWith(script, "$list_handler->AddList("),
              QStringList({"$list_handler->AddList('toppings',bvn_readfile(dirname(__FILE__).\"/templ/"
                           "contact_list_toppings.txt\"),true);",
                           "$list_handler->AddList('city',bvn_readfile(dirname(__FILE__).\"/templ/"
                           "contact_list_city.txt\"),false);"}))
        << script.toStdString();
    EXPECT_EQ(Content(QStringLiteral("list_toppings")), "Cheese\nHam's");
    EXPECT_EQ(Content(QStringLiteral("list_city")), "Oslo\nRome");
    EXPECT_FALSE(QFile::exists(m_out + QStringLiteral("/templ/contact_list_size.txt")));

    const int created = script.indexOf("$list_handler =  new FM_ListHandler();\r\n");
    // indexOf gives -1 for missing text, and -1 would pass the less-than check below, so the
    // creation line must be found first.
    ASSERT_GE(created, 0) << script.toStdString();
    EXPECT_LT(created, script.indexOf("$list_handler->AddList("));
    EXPECT_LT(script.indexOf("$list_handler->AddList('city'"),
              script.indexOf("$formproc_obj->addModule($list_handler);\r\n\r\n"));

    const QString library = Library();
    // Starting at -1 lets one comparison cover presence and order: a missing first file gives -1 >
    // -1, which is false, and a later missing one falls below the position found before it.
    int last = -1;
    for (const char* name :
         {"json-util.inc", "csvparser.inc", "fm_listloader.inc", "fm_dbutil.inc", "list-handler.inc"}) {
        const int at = library.indexOf(QStringLiteral("// file ") + QString::fromLatin1(name));
        EXPECT_GT(at, last) << name;
        last = at;
    }
}

// A list that reuses another list's items still needs the handler and the
// lists section, but adds no list of its own.
TEST_F(ListHandlerModuleTest, ReusingListEnablesModuleWithoutAddList)
{
    // Loading from the server stays on; with the copy flag set as well, the handler is created and
    // registered but gets no items of its own.
    AddList(eDropdownList, QStringLiteral("city"), true)->SetCopyFromAnotherList(true);
    const QString script = Generate();
    EXPECT_TRUE(script.contains("$list_handler =  new FM_ListHandler();\r\n"));
    EXPECT_TRUE(script.contains("$formproc_obj->addModule($list_handler);"));
    EXPECT_FALSE(script.contains("AddList("));
    EXPECT_TRUE(Library().contains("// file list-handler.inc"));
    const QString page = Content(QStringLiteral("admin_page_templ"));
    EXPECT_TRUE(page.contains("<select id='bvn_admin_list'></select>")) << page.toStdString();
}

TEST_F(ListHandlerModuleTest, NoServerListNoHandler)
{
    AddList(eDropdownList, QStringLiteral("size"), false, QStringLiteral("S\nL"));
    m_form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
    // The bare name without a dollar sign catches creation, AddList and registration lines with
    // one search.
    const QString script = Generate();
    EXPECT_FALSE(script.contains("list_handler")) << script.toStdString();
    EXPECT_FALSE(Library().contains("list-handler.inc"));
    EXPECT_FALSE(Content(QStringLiteral("admin_page_templ")).contains("bvn_admin_list"));
}

// The lists section brings its script and start-up line, and stands after
// the CSV section although both go into the same section writer.
TEST_F(ListHandlerModuleTest, ListsSectionFollowsCSVSectionWithItsScript)
{
    AddList(eDropdownList, QStringLiteral("city"), true, QStringLiteral("Oslo"));
    m_form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
    Generate();
    const QString page = Content(QStringLiteral("admin_page_templ"));
    EXPECT_TRUE(QFile::exists(m_out + QStringLiteral("/scripts/jquery.zun.listadmin.js")));
    EXPECT_TRUE(
        page.contains("<script src='scripts/jquery.zun.listadmin.js' type='text/javascript'></script>"))
        << page.toStdString();
    // The line breaks on both sides are part of the match, so the call must stand alone on its
    // line.
    EXPECT_TRUE(
        page.contains("\r\n$('select#bvn_admin_list').bvnListAdmin({url:'?bvn_adminpage=list'});\r\n"));
    const int csv = page.indexOf(">Form submission CSV file</h2>");
    const int lists = page.indexOf(">Lists</h2>");
    // Needed for the order check: a missing CSV heading would give -1 and count as coming first,
    // while a missing Lists heading gives -1 and fails by itself.
    ASSERT_GE(csv, 0) << page.toStdString();
    EXPECT_LT(csv, lists);
    // The pattern fixes the tags, ids, texts and nesting, while the optional white space between
    // them leaves indentation and line breaks free.
    EXPECT_TRUE(page.contains(QRegularExpression(
        "<div id='bvn_admin_list_container'>\\s*<div id='bvn_list_msg'></div>\\s*"
        "<label for='bvn_admin_list'>Select List to Edit:</label>\\s*<select "
        "id='bvn_admin_list'></select>\\s*"
        "<button id='bvn_list_load_button'>Load</button>\\s*<div id='bvn_list_editor_div'>\\s*"
        "<textarea id='bvn_list_editor' aria-label='Items of the list' rows='5' cols='40'></textarea>\\s*"
        "<button id='bvn_list_editor_button'>Update</button>\\s*</div>\\s*</div>")))
        << page.toStdString();
}
