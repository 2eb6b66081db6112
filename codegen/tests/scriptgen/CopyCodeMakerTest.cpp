/*
 * Drives the embedding-code maker end to end and checks the HTML a site owner would paste into a
 * page, plus the sample pages built from it. The fixture wires a form, options, writer, output and
 * error-collecting control into one helper, and the maker works on that helper. MakeCode yields a
 * head piece and a body piece, GenerateCode joins the two, and GenerateSamplePage puts them in
 * place of the markers of a template and writes the page into a new folder. Settings and the
 * sample folder lie outside the fixture object, so they are set before a test and cleared after
 * it. Two tests at the end exercise the iframe and link writers without the fixture.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "ColorObjects.h"
#include "CopyCodeMaker.h"
#include "CopyCodeOptions.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "ModelTestUtils.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "filetestutils.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

const QString kAction = QStringLiteral("https://example.com/f/contact.php");

// Keeps the errors that reach the run's output.
class CErrorListControl : public ICodeGenControl
{
public:
    // No module is on offer here, so code under test that asks the control for one gets null.
    CModuleCodeGen* GetCodegenModule(int) override { return nullptr; }
    void AddError(const QString& source, const QString& message) override
    {
        // Source and message are kept in one string, so a failed check can print the whole list
        // joined by line breaks.
        errors << source + u':' + message;
    }
    QStringList errors;
};

// Holds one head marker, one side bar marker and two body markers, so a test can tell replacing
// every occurrence from replacing just the first. The CRLF line ends matter because the finished
// page is compared with this text in full.
const char kTemplate[] = "<html><head><!--header_code--></head>\r\n"
                         "<body><div id='side'><!--sidebarformlink--></div>\r\n"
                         "<div id='main'><!--bodyformlink--></div>\r\n"
                         "<p><!--bodyformlink--></p></body></html>\r\n";

// One embedding-code run as the generator sets it up: the form-only code
// writer on the installed processor's address, client scripts and page
// templates from folders of the test's own.
class CopyCodeMakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The expected code is XHTML; other tests of the process may leave
        // another document type set.
        CQletConfigControl().GetUserSettingValue(QStringLiteral("HTMLDocType"), m_savedDocType);
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("HTMLDocType"), QStringLiteral("xhtml1"));
        m_templates = m_dir.filePath(QStringLiteral("templates"));
        QDir().mkpath(m_templates);
        QDir().mkpath(m_dir.filePath(QStringLiteral("js")));
        // Both folder settings have to be in place before a test calls the maker; tests that need
        // a missing folder remove the setting again in their own body.
        BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), m_dir.filePath(QStringLiteral("js")));
        BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), m_templates);
        ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/sample-copy-code-page.html"), kTemplate));
        ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/sample-copy-code-page.css"), "body{margin:0}"));

        ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("SamplePage"), m_sampleRoot));
        // Folders left by an earlier run would shift the numbering, and the tests expect the first
        // page in "page" and the next in "page1".
        QDir(m_sampleRoot).removeRecursively();

        m_form.SetFormName(QStringLiteral("contact"));
        m_options.SetOutputFolder(m_dir.filePath(QStringLiteral("out")));
        m_options.SetFolderSetting(QStringLiteral("contact.php"), QStringLiteral("images"),
                                   QStringLiteral("scripts"), QStringLiteral("css"),
                                   QStringLiteral("formdata"), QStringLiteral("includes"),
                                   QStringLiteral("templ"));
        // Init comes last, once the form has its name and the options have their folders.
        m_writer.Init(&m_form, &m_options, &m_output, &m_coder);
    }
    void TearDown() override
    {
        QDir(m_sampleRoot).removeRecursively();
        // Puts back the value read in SetUp, so later tests in the process see the document type
        // they had before.
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("HTMLDocType"), m_savedDocType);
        BvnRemoveAppSettingValue(QStringLiteral("JSFilesLocation"));
        BvnRemoveAppSettingValue(QStringLiteral("HTMLTemplatesFolder"));
    }

    QString SampleFolder(const QString& name) const { return m_sampleRoot + u'/' + name; }

    // Members are built in this order and destroyed in reverse. The colour scope therefore
    // outlives the form, and the helper and the maker, which take the addresses of members above
    // them, must stay below those members.
    CColorFactoryScope m_colours;
    QString m_savedDocType;
    QTemporaryDir m_dir;
    QString m_templates;
    QString m_sampleRoot;
    CFormData m_form;
    CCodeGenOptions m_options;
    CCodegenOutput m_output;
    CPHPCoder m_coder;
    CJustFormCodeWriter m_writer{kAction};
    CErrorListControl m_control;
    CCodegenHelper m_context{&m_form, &m_control, &m_writer, nullptr, &m_output};
    CCopyCodeMaker m_maker{&m_context};
};

} // namespace

// ------------------------------------------------------------------ MakeCode

TEST_F(CopyCodeMakerTest, IFrameNeedsNothingInTheHead)
{
    CIFrameCodeOptions options;
    // The width of 700 does not show in the expected tag, which has width='100%'; the height of
    // 400 is passed through as it is.
    options.SetSize(700, 400);
    // Starts with text in it to prove that MakeCode overwrites the head piece even when it has
    // nothing to put there.
    QString header = QStringLiteral("stale");
    QString body;
    EXPECT_TRUE(m_maker.MakeCode(&options, header, body));
    EXPECT_EQ(header, QString());
    // The options leave the tag open; the tag writer ends it.
    EXPECT_EQ(body,
              QStringLiteral("<iframe src='https://example.com/f/contact.php?bvn_from_iframe=1' "
                             "frameborder='0' width='100%' height='400' allowtransparency='true'></iframe>"));
    EXPECT_TRUE(m_control.errors.isEmpty()) << m_control.errors.join('\n').toStdString();

    QString joined;
    EXPECT_TRUE(m_maker.GenerateCode(&options, joined));
    // Nothing for the head: the code starts with the tag, not an empty line.
    EXPECT_EQ(joined, body);
}

TEST_F(CopyCodeMakerTest, PopupPutsCommentsLinksAndScriptInTheirPieces)
{
    CPopupFormOptions options;
    // The quotes in the title test its escaping, since generated attributes are themselves
    // delimited by single quotes.
    options.Init(400, 300, QStringLiteral("Write to 'us'"));
    QString header, body;
    EXPECT_TRUE(m_maker.MakeCode(&options, header, body));
    EXPECT_TRUE(m_control.errors.isEmpty()) << m_control.errors.join('\n').toStdString();
    // Both pieces are compared with stored text, so an intended change to the generated code also
    // needs new golden files.
    ExpectMatchesGolden(QStringLiteral("scriptgen/embed/popup-header.html"), header);
    ExpectMatchesGolden(QStringLiteral("scriptgen/embed/popup-body.html"), body);

    QString joined;
    m_maker.GenerateCode(&options, joined);
    // With a head piece present, one CRLF separates the two; the iframe case above shows that the
    // separator is dropped when the head piece is empty.
    EXPECT_EQ(joined, header + QStringLiteral("\r\n") + body);
}

TEST_F(CopyCodeMakerTest, ScriptEmbedIncludesItsFilesInTheHead)
{
    CJSEmbedCodeOptions options;
    options.SetSize(500, 420);
    QString header, body;
    m_maker.MakeCode(&options, header, body);
    ExpectMatchesGolden(QStringLiteral("scriptgen/embed/script-header.html"), header);
    ExpectMatchesGolden(QStringLiteral("scriptgen/embed/script-body.html"), body);
}

TEST_F(CopyCodeMakerTest, ImportedFormGetsItsValidationFileAndStarterScript)
{
    // A field with a rule: the validation file is the rules' script.
    CTextBox* email =
        genfixtures::AddTextBox(&m_form, QStringLiteral("email"), QStringLiteral("E-mail"), 20, 20);
    email->GetValidationContainer()->AddValidation(eValidationReqdField, email);
    CCopyCodeParsedForm options;
    QString header, body;
    m_maker.MakeCode(&options, header, body);
    EXPECT_TRUE(m_control.errors.isEmpty()) << m_control.errors.join('\n').toStdString();
    EXPECT_TRUE(header.startsWith(
        QStringLiteral("<!--Put the following code between the header and /header tags of your page -->")))
        << header.toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("src='https://example.com/f/scripts/bvn_validatorv7.js'")))
        << header.toStdString();
    // The form's name is part of both the file name and the function called below: "contact" gives
    // bvn_validate_contact.
    EXPECT_TRUE(
        header.contains(QStringLiteral("src='https://example.com/f/scripts/bvn_validate_contact.js'")))
        << header.toStdString();
    // The user's page gets the hidden fields of a submission: the flag and
    // the form's id pair.
    EXPECT_TRUE(header.contains(QRegularExpression(QStringLiteral(
        "bvn_when_ready\\(function\\(\\)\\{ bvn_convert_imported_form\\('contact','https://example\\.com/f/"
        "contact\\.php',\\{'bvn_form_submitted':'yes','bvn_fid_[0-9a-f]{12}':'[0-9a-f]{32}'\\}\\); "
        "bvn_validate_contact\\(\\); \\}\\);"))))
        << header.toStdString();
    // The style block of the error texts is the body piece.
    EXPECT_TRUE(body.startsWith(QStringLiteral("<style type='text/css'>"))) << body.toStdString();
    EXPECT_TRUE(body.endsWith(QStringLiteral("</style>"))) << body.toStdString();
}

TEST_F(CopyCodeMakerTest, AMissingScriptFolderIsReportedThroughTheControl)
{
    BvnRemoveAppSettingValue(QStringLiteral("JSFilesLocation"));
    CWindowPopupFormOptions options;
    QString header, body;
    // A missing script folder is not fatal: MakeCode still returns true and delivers the link, and
    // the problem shows up solely in the control's error list.
    EXPECT_TRUE(m_maker.MakeCode(&options, header, body));
    EXPECT_FALSE(m_control.errors.isEmpty());
    EXPECT_TRUE(body.contains(QStringLiteral("bvn_wnd_contact_link"))) << body.toStdString();
}

// --------------------------------------------------------------- Sample page

TEST_F(CopyCodeMakerTest, SamplePageFillsEveryMarkerInANewFolder)
{
    CPopupFormOptions options;
    options.SetSize(500, 400);
    QString header, body;
    m_maker.MakeCode(&options, header, body);

    QString page;
    ASSERT_TRUE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, SampleFolder(QStringLiteral("page/sample-page.html")));
    const QByteArray bytes = ReadBytes(page);
    // The page must begin directly with the template's text, without a UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Builds the expected page from the pieces MakeCode returned. QString::replace changes every
    // occurrence, so the body code lands three times: once in the side bar and twice in the main
    // part.
    QString expected = QString::fromLatin1(kTemplate);
    expected.replace(QStringLiteral("<!--header_code-->"), header);
    expected.replace(QStringLiteral("<!--sidebarformlink-->"), body);
    expected.replace(QStringLiteral("<!--bodyformlink-->"), body);
    EXPECT_EQ(QString::fromUtf8(bytes), expected);
    // The style sheet next to the template is copied into the page's folder unchanged.
    EXPECT_EQ(ReadBytes(SampleFolder(QStringLiteral("page/sample-copy-code-page.css"))),
              QByteArray("body{margin:0}"));

    // Each page gets a folder of its own; earlier ones stay.
    QString second;
    ASSERT_TRUE(m_maker.GenerateSamplePage(&options, second));
    EXPECT_EQ(second, SampleFolder(QStringLiteral("page1/sample-page.html")));
    EXPECT_TRUE(QFile::exists(page));
}

TEST_F(CopyCodeMakerTest, SideBarMarkerStaysWhenTheKindDoesNotWantIt)
{
    CIFrameCodeOptions options;
    QString page;
    ASSERT_TRUE(m_maker.GenerateSamplePage(&options, page));
    const QString text = QString::fromUtf8(ReadBytes(page));
    EXPECT_TRUE(text.contains(QStringLiteral("<div id='side'><!--sidebarformlink--></div>")))
        << text.toStdString();
    // Two iframes match the two body markers; a third would mean the side bar had been filled too.
    EXPECT_EQ(text.count(QStringLiteral("<iframe ")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("<!--bodyformlink-->")));
}

TEST_F(CopyCodeMakerTest, SamplePageTakesTheFirstFreeFolderName)
{
    ASSERT_TRUE(QDir().mkpath(SampleFolder(QStringLiteral("page"))));
    ASSERT_TRUE(QDir().mkpath(SampleFolder(QStringLiteral("page1"))));
    // Leaves a gap at 2, so the expected "page2" shows that the search takes the first free name
    // and does not count on from the highest.
    ASSERT_TRUE(QDir().mkpath(SampleFolder(QStringLiteral("page3"))));
    CIFrameCodeOptions options;
    QString page;
    ASSERT_TRUE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, SampleFolder(QStringLiteral("page2/sample-page.html")));
}

TEST_F(CopyCodeMakerTest, SamplePageFailsWithoutTemplateOrFreeFolder)
{
    CIFrameCodeOptions options;
    // The output argument must keep its value on failure, which is checked after each of the three
    // failing calls.
    QString page = QStringLiteral("unchanged");

    ASSERT_TRUE(QFile::remove(m_templates + QStringLiteral("/sample-copy-code-page.html")));
    EXPECT_FALSE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, QStringLiteral("unchanged"));

    BvnRemoveAppSettingValue(QStringLiteral("HTMLTemplatesFolder"));
    EXPECT_FALSE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, QStringLiteral("unchanged"));

    // Setting and template are restored first, so that the last failure can come only from the
    // folder names.
    BvnSetAppSettingValue(QStringLiteral("HTMLTemplatesFolder"), m_templates);
    ASSERT_TRUE(WriteBytes(m_templates + QStringLiteral("/sample-copy-code-page.html"), kTemplate));
    ASSERT_TRUE(QDir().mkpath(SampleFolder(QStringLiteral("page"))));
    // Together with "page" this makes 1000 folders, using up every name the search may try:
    // "page", then "page1" to "page999".
    for (int i = 1; i <= 999; ++i)
        ASSERT_TRUE(QDir().mkpath(SampleFolder(QStringLiteral("page%1").arg(i))));
    EXPECT_FALSE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, QStringLiteral("unchanged"));
}

TEST_F(CopyCodeMakerTest, SamplePageFailsWhenItsFolderCannotBeMade)
{
    // A file where the sample folder belongs blocks every folder in it.
    QDir().mkpath(QFileInfo(m_sampleRoot).path());
    ASSERT_TRUE(WriteBytes(m_sampleRoot, "not a folder"));
    CIFrameCodeOptions options;
    QString page = QStringLiteral("unchanged");
    EXPECT_FALSE(m_maker.GenerateSamplePage(&options, page));
    EXPECT_EQ(page, QStringLiteral("unchanged"));
    // TearDown would leave this behind, because QDir::removeRecursively does nothing when the path
    // is a file and not a folder.
    QFile::remove(m_sampleRoot);
}

// ------------------------------------------------------- Iframe and link code

TEST(IFrameCodegen, HeightIsTheFormsPlusAHundred)
{
    CColorFactoryScope colours;
    CFormData form;
    // The height of 400 becomes 500 in the tag, while the width of 380 is not used there.
    form.SetFormSize(380, 400);
    // The address already has a query, so the extra parameter is joined with an escaped ampersand;
    // an address without one, as in the fixture, gets a question mark instead.
    CIFrameCodegen iframe(&form, QStringLiteral("https://example.com/f/form.php?lang=de&x=1"));
    EXPECT_EQ(iframe.GenerateCode(),
              QStringLiteral("<iframe src='https://example.com/f/form.php?lang=de&amp;x=1&amp;"
                             "bvn_from_iframe=1' frameborder='0' width='100%' height='500' "
                             "allowtransparency='true'></iframe>\r\n"));
}

TEST(LinkCodegen, OneLinkWithTheAddressEscaped)
{
    // The href is delimited by single quotes, so a quote within the address has to become &#039;
    // or it would end the attribute early.
    CLinkCodegen link;
    EXPECT_EQ(
        link.GenerateCode(QStringLiteral("https://example.com/f.php?a=1&b='2'")),
        QStringLiteral("<a href='https://example.com/f.php?a=1&amp;b=&#039;2&#039;'>Click here to open the "
                       "form</a>\r\n"));
}
