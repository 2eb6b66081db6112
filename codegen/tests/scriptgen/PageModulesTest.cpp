/*
 * Tests the two modules that add a confirmation page and a thank-you page to a generated PHP form
 * script. The fixture fills in a form and binds it, a recording writer and the output into a
 * helper, which both modules receive through InitCodegen before they generate anything. A test
 * then changes the form's data, runs a module, and reads the contents handed to the writer, the
 * warnings, and the PHP lines in configuration sections 9 and 10. Several tests go on to write the
 * whole script and check its PHP syntax. Application settings live outside the fixture, so SetUp
 * and TearDown remove them.
 */
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "Buttons.h"
#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "CustomPageCode.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "OutputConfig.h"
#include "PHPCoder.h"
#include "PageModules.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// The tests compare the complete message, including the line break at its end, so this text has to
// follow the generator's wording exactly.
const QString kStaleConfirmWarning = QStringLiteral(
    "Some form elements were added/removed/modified after updating the template in the 'Confirm "
    "Data page'. You may go to the 'Confirm Data page' page and make sure that all the required "
    "form elements are present in the template.\n");
// Comes when the confirm template has no head that could take the charset.
const QString kConfirmCharsetWarning =
    QStringLiteral("Failed updating the charset of the confirm page template");
// Comes in the same way for an empty thank-you page.
const QString kThankYouCharsetWarning =
    QStringLiteral("Failed updating the charset of the thank you page template");

// Has a head but no charset, so the modules can add one without a warning, and a charset found in
// the output is known to be theirs.
const QString kPageModulesPage =
    QStringLiteral("<html><head><title>t</title></head><body><p>Thanks</p></body></html>");

class PageModulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The setting points into the test's own folder, so the script is put together from the
        // two library files written here and not from installed ones.
        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        ASSERT_TRUE(WritePlaceholderFiles(
            library, {QStringLiteral("confirmpage.inc"), QStringLiteral("thankyoupage.inc")},
            kNamedLibraryFile));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        ASSERT_TRUE(InstallPlaceholderSecurityFiles(m_dir.filePath(QStringLiteral("security"))));
        // Every test begins without a default thank-you template and without a picture fix script.
        // The tests that need one set it themselves.
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));
        BvnRemoveAppSettingValue(QStringLiteral("ThankyouPageTemplate"));
        BvnRemoveAppSettingValue(QStringLiteral("IE6PNGFixJS"));

        m_form.SetFormName(QStringLiteral("contact"));
        m_form.SetSeverSideProcessingReqd(1);
        genfixtures::AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        Data()->SetConfirmationPage(1);
        Data()->SetConfirmPageTemplate(kPageModulesPage);
        // Taken after the text box was added, because the module compares the stored signature
        // with the form's fields and warns when they differ. A test that adds a field later has to
        // store it again.
        Data()->SetConfPageFieldSign(m_form.GetFieldListSignature());

        CCodeGenOptions* options = m_install.GetCodegenOptions();
        SetScriptFolders(options, m_dir.filePath(QStringLiteral("out")));
        m_writer.Init(&m_form, options, &m_output, &m_coder);
        m_helper = std::make_unique<CCodegenHelper>(&m_form, &m_control, &m_writer, &m_install, &m_output);
        m_confirm.InitCodegen(m_helper.get());
        m_thankYou.InitCodegen(m_helper.get());
    }

    // The settings would outlive the temporary folder, and a later test would find paths to files
    // that are gone.
    void TearDown() override
    {
        for (const char* name :
             {"FormProcFilesFolder", "SecurityFiles", "ThankyouPageTemplate", "IE6PNGFixJS"})
            BvnRemoveAppSettingValue(QString::fromLatin1(name));
    }

    CServerSideData* Data() { return m_form.GetServerSideData(); }
    // The code gathered so far in one configuration section. The modules write their object to
    // section 9, and the link to the file uploader goes to section 10.
    QString Section(int index) { return m_writer.GetServerSideConfigCoder(index)->GetCode(); }
    // Gives the variable under which the writer keeps a content, as the configuration code names
    // it. An unknown name gives a text that matches no generated code, so the comparison fails and
    // shows the name instead of following a null pointer.
    QString Ref(const QString& name) const
    {
        const auto* content = m_writer.Find(name);
        return content ? content->Variable : QStringLiteral("<no content %1>").arg(name);
    }

    // Writes the script and checks that every PHP file of it parses.
    void GenerateAndLint()
    {
        // A failed ASSERT leaves only this helper and not the test that called it, which is why
        // the tests call it as their last step.
        ASSERT_EQ(m_writer.GenerateScript(), 1) << m_output.GetErrors().toStdString();
        EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
        const CCodeGenOptions* options = m_install.GetCodegenOptions();
        ExpectPhpSyntaxOk(options->GetFormPagePath());
        // The file name begins with the form's name, "contact" from SetUp.
        ExpectPhpSyntaxOk(options->GetServerScriptFolderPath() + QStringLiteral("/contact-lib.php"));
    }

    // Members are destroyed in reverse order: the modules go first, then the helper, then the
    // form, writer and output whose addresses the helper was given. A new member that others point
    // to belongs above them.
    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CServerInstallSettings m_install;
    CMessageOutput m_output;
    CPHPCoder m_coder;
    CContentRecordingWriter m_writer;
    CErrorControl m_control;
    std::unique_ptr<CCodegenHelper> m_helper;
    CConfirmPageGen m_confirm;
    CThankYouPageCodeGen m_thankYou;
};

} // namespace

TEST_F(PageModulesTest, ConfirmPageNeedsProcessingItsSwitchAndATemplate)
{
    // inSite: the form is placed into a page template, where a page never
    // made has a default.
    struct SCase
    {
        int processing;
        int show;
        const char* pageTemplate;
        int inSite;
        int enabled;
    };
    // A template of nothing but white space counts as none: blank text gives 0 on its own but 1
    // with inSite set, where the default page takes its place. Processing and the page's switch
    // are needed in both settings, as the last two cases show.
    for (const SCase c : {SCase{1, 1, "<p>x</p>", 0, 1}, SCase{1, 1, "  \r\n\t \n ", 0, 0}, SCase{1, 1, "", 0, 0},
                          SCase{1, 0, "<p>x</p>", 0, 0}, SCase{0, 1, "<p>x</p>", 0, 0}, SCase{1, 1, "", 1, 1},
                          SCase{1, 1, " \n", 1, 1}, SCase{1, 0, "", 1, 0}, SCase{0, 1, "", 1, 0}}) {
        m_form.SetSeverSideProcessingReqd(c.processing);
        m_form.GetOutputConfig()->SetPageTemplateRequired(c.inSite);
        Data()->SetConfirmationPage(c.show);
        Data()->SetConfirmPageTemplate(QString::fromLatin1(c.pageTemplate));
        // The same module object answers for each case, so the answer has to come from the form's
        // data at the time of the call and not from what InitCodegen saw.
        EXPECT_EQ(m_confirm.IsCodegenEnabled(), c.enabled)
            << c.processing << c.show << '[' << c.pageTemplate << ']' << c.inSite;
    }
}

// A confirmation page never made on its step, in a form placed into a page
// template: the page the step shows on its first look, inside the site's
// page, with the stored captions and without the stale-template warning.
TEST_F(PageModulesTest, ConfirmPageNeverMadeInAPageTemplateIsTheDefaultPage)
{
    m_form.GetOutputConfig()->SetPageTemplateRequired(1);
    m_form.GetOutputConfig()->SetPageTemplateContent(
        QStringLiteral("<html><head><meta charset='utf-8'><title>Site</title></head><body><div id='site'>"
                       "{_PLACE_GENERATED_CODE_HERE_}</div></body></html>"));
    Data()->SetConfirmPageTemplate(QString());
    // An empty signature does not match the form's fields, yet no warning may come: there is no
    // stored template that could be out of date.
    Data()->SetConfPageFieldSign(QString());
    Data()->SetConfirmButtonLabel(QStringLiteral("Go on"));
    Data()->GetConfirmPageData()->SetEditButtonLabel(QStringLiteral("Back"));
    // The default page made on its own from the same form. The loop below looks for each part both
    // here and in the generated page.
    const QString made = CConfirmPageGen::MakeDefaultPage(&m_form);
    ASSERT_EQ(m_confirm.GenerateCode(), 1);
    EXPECT_TRUE(m_output.Warnings().isEmpty()) << m_output.GetWarnings().toStdString();
    const auto* page = m_writer.Find(QStringLiteral("confirm_page"));
    ASSERT_TRUE(page);
    const qsizetype site = page->Content.indexOf(QStringLiteral("<div id='site'>"));
    EXPECT_GE(site, 0) << page->Content.toStdString();
    // The captions set above have to show up in the instructions. The marks in percent signs and
    // the comment mark are still there after generating; they are not filled in at this stage.
    for (const char* part : {"Please Confirm...", "Press the 'Go on' button", "press the 'Back' button", "%name%",
                             "%_bvn_confirm_button_%", "<!--{ExtraCodePlace}-->"}) {
        // Standing after the site's own division shows that the page went in at the placeholder. A
        // missing part has index -1 and fails too.
        EXPECT_GT(page->Content.indexOf(QLatin1String(part)), site) << part << "\n" << page->Content.toStdString();
        EXPECT_TRUE(made.contains(QLatin1String(part))) << part;
    }
    EXPECT_TRUE(Data()->GetConfirmPageTemplate().isEmpty()) << "generating never changes the document";

    m_form.GetOutputConfig()->SetPageTemplateRequired(0);
    EXPECT_TRUE(CConfirmPageGen::MakeDefaultPage(&m_form).isEmpty()) << "no default outside a page template";
}

TEST_F(PageModulesTest, ConfirmPageWithPlainButtonsHasNoExtraCode)
{
    // On a form not drawn on the canvas, where the step offers no button
    // type, the image buttons whose pictures were never made are written as
    // the standard buttons they always were, and stay image buttons in the
    // document.
    m_form.SetVisualEdit(0);
    CConfirmPageData* buttons = Data()->GetConfirmPageData();
    CFormButton* const all[] = {buttons->GetConfirmButton(), buttons->GetEditButton(),
                                buttons->GetPrintButton()};
    // Makes sure that image buttons go in, without which the same check after the run would prove
    // nothing.
    for (CFormButton* button : all)
        ASSERT_EQ(button->GetVisualType(), CFormButton::eImageButton);
    ASSERT_EQ(m_confirm.GenerateCodeEx(), 1);
    for (CFormButton* button : all)
        EXPECT_EQ(button->GetVisualType(), CFormButton::eImageButton) << button->GetName().toStdString();

    // Fixes the order of the contents as well as their number, so an extra script content would
    // fail here.
    EXPECT_EQ(m_writer.Names(),
              QStringList({QStringLiteral("confirm_page"), QStringLiteral("confirm_button_code"),
                           QStringLiteral("edit_button_code"), QStringLiteral("print_button_code")}));
    // Files linked from the page itself are to be copied along; for the button code that is not
    // asked for.
    EXPECT_EQ(m_writer.Find(QStringLiteral("confirm_page"))->CopyLinkedFiles, 1);
    EXPECT_EQ(m_writer.Find(QStringLiteral("print_button_code"))->CopyLinkedFiles, 0);
    const QString page = m_writer.Find(QStringLiteral("confirm_page"))->Content;
    EXPECT_TRUE(page.contains(QStringLiteral("charset=utf-8"))) << page.toStdString();

    const QString confirm = m_writer.Find(QStringLiteral("confirm_button_code"))->Content;
    EXPECT_TRUE(confirm.contains(QStringLiteral("name='bvn_confirm'"))) << confirm.toStdString();
    EXPECT_TRUE(confirm.contains(QStringLiteral("value='Confirmed'"))) << confirm.toStdString();
    EXPECT_TRUE(
        m_writer.Find(QStringLiteral("print_button_code"))->Content.contains(QStringLiteral("Print")));

    // Compares the whole section, so no SetExtraCode call may stand between the buttons and
    // addModule, as it does for drawn buttons.
    EXPECT_EQ(Section(9),
              QStringLiteral("$confirmpage =  new FM_ConfirmPage(") + Ref(QStringLiteral("confirm_page")) +
                  QStringLiteral(");\r\n$confirmpage->SetButtonCode(") +
                  Ref(QStringLiteral("confirm_button_code")) + u',' +
                  Ref(QStringLiteral("edit_button_code")) + u',' + Ref(QStringLiteral("print_button_code")) +
                  QStringLiteral(");\r\n$formproc_obj->addModule($confirmpage);\r\n\r\n"));
    // The form has no upload field, so nothing is linked to an uploader.
    EXPECT_TRUE(Section(10).isEmpty());
    EXPECT_TRUE(m_output.Warnings().isEmpty()) << m_output.GetWarnings().toStdString();
    GenerateAndLint();
}

TEST_F(PageModulesTest, ConfirmPageWarnsOnStaleSignatureAndMissingHead)
{
    // The form's only field is "name", so this signature is out of date and brings the first
    // warning. The template below has no head, which brings the second.
    Data()->SetConfPageFieldSign(QStringLiteral("old;fields"));
    Data()->SetConfirmPageTemplate(QStringLiteral("<p>%name%</p>"));
    ASSERT_EQ(m_confirm.GenerateCode(), 1);
    // Compares the list in order. Neither problem stops the run: the result above is still 1.
    EXPECT_EQ(m_output.Warnings(), CStringArrayEx({kStaleConfirmWarning, kConfirmCharsetWarning}));
    // The template goes on unchanged.
    EXPECT_EQ(m_writer.Find(QStringLiteral("confirm_page"))->Content, QStringLiteral("<p>%name%</p>"));
}

TEST_F(PageModulesTest, ConfirmPageGetsCustomCodeAndUploadLink)
{
    // Code set for all pages has to reach the confirmation page too, not just the form page.
    m_form.GetCustomClientsideCode()->GetCustomXHTMLAllPages()->SetHeaderCode(
        QStringLiteral("<div>top</div>"));
    genfixtures::AddElement(&m_form, eFileUpload, QStringLiteral("photo"), 20, 60, 220, 82);
    // The upload field changed the form's signature, and with the one stored in SetUp the template
    // would count as stale.
    Data()->SetConfPageFieldSign(m_form.GetFieldListSignature());

    ASSERT_EQ(m_confirm.GenerateCode(), 1);
    const QString page = m_writer.Find(QStringLiteral("confirm_page"))->Content;
    // A header that was not put in has index -1 and fails here as well.
    EXPECT_GT(page.indexOf(QStringLiteral("<div>top</div>")), page.indexOf(QStringLiteral("<body>")))
        << page.toStdString();
    // One upload field is enough to bring in this link, which is kept apart from the object made
    // in section 9.
    EXPECT_EQ(Section(10), QStringLiteral("$confirmpage->SetFileUploader($upld);\r\n"));
}

// On a drawn form the buttons are image buttons, drawn for the run: the
// picture goes to the images folder, and the transparency fix script and its
// script line go to the page as extra code.
TEST_F(PageModulesTest, ButtonScriptsBecomeExtraCode)
{
    const QString fixScript = m_dir.filePath(QStringLiteral("install/pngfix.js"));
    // The script has to exist and its setting has to be in place before the run, since SetUp
    // removed the setting.
    ASSERT_TRUE(WriteBytes(fixScript, "function bvn_fix_png(){}\n"));
    BvnSetAppSettingValue(QStringLiteral("IE6PNGFixJS"), fixScript);
    // Visual editing is not switched off here as in the plain-button test, so the image buttons
    // are really drawn.
    ASSERT_EQ(Data()->GetConfirmPageData()->GetButtonType(), CFormButton::eImageButton);

    ASSERT_EQ(m_confirm.GenerateCode(), 1);
    const QString confirm = m_writer.Find(QStringLiteral("confirm_button_code"))->Content;
    // Put together from the form's name, a dash and the name of the button's input.
    const QString picture = QStringLiteral("contact-bvn_confirm.png");
    EXPECT_TRUE(confirm.contains(QStringLiteral("type='image' name='bvn_confirm'"))) << confirm.toStdString();
    EXPECT_TRUE(confirm.contains(QStringLiteral("src='images/") + picture + u'\'')) << confirm.toStdString();
    // Reads the picture back from disk. A QImage that cannot be loaded has the size 0 x 0, so the
    // size check also proves that the file was written.
    const QImage drawn(m_install.GetCodegenOptions()->GetImagesPath() + u'/' + picture);
    // The margin is 2 on each side: 100 + 2 + 2 = 104 and 25 + 2 + 2 = 29.
    EXPECT_EQ(drawn.size(), QSize(104, 29)) << "100 x 25 with a clear margin of the border's width";
    EXPECT_TRUE(
        Data()->GetConfirmPageData()->GetConfirmButton()->GetImageButton()->GetImageFilePath().isEmpty())
        << "the document keeps no picture";
    const auto* extra = m_writer.Find(QStringLiteral("confirm_ie6_png_fix"));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->CopyLinkedFiles, 0);
    EXPECT_TRUE(extra->Content.contains(QStringLiteral("pngfix.js"))) << extra->Content.toStdString();
    EXPECT_TRUE(extra->Content.contains(QStringLiteral("bvn_fix_png("))) << extra->Content.toStdString();
    const QString section = Section(9);
    // Checked as one piece of text, because the extra code has to be set before the module is
    // added.
    EXPECT_TRUE(section.contains(QStringLiteral("$confirmpage->SetExtraCode(") + extra->Variable +
                                 QStringLiteral(");\r\n$formproc_obj->addModule($confirmpage);")))
        << section.toStdString();
    // The control keeps its own error list apart from m_output, which GenerateAndLint looks at.
    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join('|').toStdString();
    GenerateAndLint();
}

TEST_F(PageModulesTest, ThankYouPageByAddressRedirects)
{
    Data()->SetThankYouPage(eThankYouPageURL, QStringLiteral("http://x/"));
    ASSERT_EQ(m_thankYou.GenerateCodeEx(), 1);
    EXPECT_EQ(Section(9), QStringLiteral("$tupage =  new FM_ThankYouPage();\r\n"
                                         "$tupage->SetRedirURL('http://x/');\r\n"
                                         "$formproc_obj->addModule($tupage);\r\n\r\n"));
    // The address goes straight into the PHP code, so no page is handed to the writer.
    EXPECT_TRUE(m_writer.Contents.isEmpty());
    GenerateAndLint();
}

// The address is the user's text: it stays one PHP string.
TEST_F(PageModulesTest, ThankYouAddressIsEscaped)
{
    // Once C++ has read the literal, the address holds two single quotes and ends in one
    // backslash. Left as it is, that backslash would escape the quote that closes the PHP string.
    Data()->SetThankYouPage(eThankYouPageURL, QStringLiteral("http://x/?a='1'\\"));
    ASSERT_EQ(m_thankYou.GenerateCode(), 1);
    // In PHP's single-quoted form each quote gets a backslash and the backslash itself is doubled.
    // Linting the script afterwards confirms that the string ends where it should.
    EXPECT_TRUE(Section(9).contains(QStringLiteral("$tupage->SetRedirURL('http://x/?a=\\'1\\'\\\\');\r\n")))
        << Section(9).toStdString();
    GenerateAndLint();
}

TEST_F(PageModulesTest, LocalThankYouPageIsHandedOverAsContent)
{
    Data()->SetThankYouPage(eThankYouPageContent, kPageModulesPage);
    // The footer for all pages has to appear on this page too, although the page's own text does
    // not contain it.
    m_form.GetCustomClientsideCode()->GetCustomXHTMLAllPages()->SetFooterCode(QStringLiteral("<p>foot</p>"));
    ASSERT_EQ(m_thankYou.GenerateCode(), 1);

    const auto* page = m_writer.Find(QStringLiteral("thank_u"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->CopyLinkedFiles, 1);
    EXPECT_TRUE(page->Content.contains(QStringLiteral("charset=utf-8"))) << page->Content.toStdString();
    EXPECT_TRUE(page->Content.contains(QStringLiteral("<p>foot</p>"))) << page->Content.toStdString();
    // A page kept as content is passed to the constructor by its variable, and there is no
    // SetRedirURL call as there is for an address.
    EXPECT_EQ(Section(9), QStringLiteral("$tupage =  new FM_ThankYouPage(") + page->Variable +
                              QStringLiteral(");\r\n$formproc_obj->addModule($tupage);\r\n\r\n"));
    EXPECT_TRUE(m_output.Warnings().isEmpty()) << m_output.GetWarnings().toStdString();
    GenerateAndLint();
}

// A page never made on its step is the page the step makes: the installed
// template, its body put into the form's page template when it has one.
TEST_F(PageModulesTest, EmptyLocalThankYouPageIsTheDefaultTheStepMakes)
{
    const QString templ = m_dir.filePath(QStringLiteral("install/thankyou.html"));
    ASSERT_TRUE(
        WriteBytes(templ, QStringLiteral("<html><head></head><body>Default thanks</body></html>").toUtf8()));
    BvnSetAppSettingValue(QStringLiteral("ThankyouPageTemplate"), templ);
    // The empty text is what marks the page as never made and brings in the default.
    Data()->SetThankYouPage(eThankYouPageLocalFile, QString());
    const QString site = QStringLiteral(
        "<html><head><title>Site</title></head><body><div id='site'>{_PLACE_GENERATED_CODE_HERE_}"
        "</div></body></html>");

    for (const bool inPageTemplate : {false, true}) {
        SCOPED_TRACE(inPageTemplate);
        m_form.GetOutputConfig()->SetPageTemplateRequired(inPageTemplate ? 1 : 0);
        m_form.GetOutputConfig()->SetPageTemplateContent(inPageTemplate ? site : QString());
        QString made;
        ASSERT_TRUE(CThankYouPageCodeGen::MakeDefaultPage(&m_form, made));
        // Only the body's content moves into the site's page: "Default thanks" stands directly
        // between the tags of the division, with no html or head element of its own around it.
        EXPECT_EQ(made.contains(QStringLiteral("<div id='site'>Default thanks</div>")), inPageTemplate)
            << made.toStdString();

        // Each round has its own output, writer and module, so a page or warning of the first
        // round cannot be taken for one of the second.
        CMessageOutput output;
        CContentRecordingWriter writer;
        writer.Init(&m_form, m_install.GetCodegenOptions(), &output, &m_coder);
        CCodegenHelper helper(&m_form, &m_control, &writer, &m_install, &output);
        CThankYouPageCodeGen module;
        module.InitCodegen(&helper);
        ASSERT_EQ(module.GenerateCode(), 1);
        const auto* page = writer.Find(QStringLiteral("thank_u"));
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->Content.contains(QStringLiteral("Default thanks"))) << page->Content.toStdString();
        EXPECT_EQ(page->Content.contains(QStringLiteral("<div id='site'>")), inPageTemplate)
            << page->Content.toStdString();
        // The head of the installed template is empty but present, which is enough to take the
        // charset.
        EXPECT_TRUE(output.Warnings().isEmpty()) << output.GetWarnings().toStdString();
    }
}

TEST_F(PageModulesTest, MissingDefaultTemplateGivesAnEmptyPageAndAWarning)
{
    // The order of the rounds matters. The first relies on SetUp having removed the setting; once
    // the second has written it, it stays until TearDown.
    for (const bool settingPresent : {false, true}) {
        CMessageOutput output;
        CContentRecordingWriter writer;
        writer.Init(&m_form, m_install.GetCodegenOptions(), &output, &m_coder);
        CCodegenHelper helper(&m_form, &m_control, &writer, &m_install, &output);
        // Names a file that is never created, so the setting is there but cannot be read from.
        if (settingPresent)
            BvnSetAppSettingValue(QStringLiteral("ThankyouPageTemplate"),
                                  m_dir.filePath(QStringLiteral("install/none.html")));
        Data()->SetThankYouPage(eThankYouPageContent, QString());
        CThankYouPageCodeGen module;
        module.InitCodegen(&helper);

        // A missing template does not fail the run. An empty page is still handed over, so there
        // is a content for the thank-you object to refer to.
        ASSERT_EQ(module.GenerateCode(), 1);
        const auto* page = writer.Find(QStringLiteral("thank_u"));
        ASSERT_TRUE(page) << settingPresent;
        EXPECT_TRUE(page->Content.isEmpty());
        // The charset warning is the only message in both rounds: an empty page has no head to
        // take the charset, and the missing template itself is not reported to this output.
        EXPECT_EQ(output.Warnings(), CStringArrayEx{kThankYouCharsetWarning}) << settingPresent;
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
    }
}

TEST_F(PageModulesTest, ThankYouPageInAPreviewWithoutProcessing)
{
    m_form.SetSeverSideProcessingReqd(0);
    EXPECT_EQ(m_thankYou.IsCodegenEnabled(), 0);
    // The module asks its writer at each call, so switching the preview on changes the answer of
    // the same object without another InitCodegen.
    m_writer.Preview = true;
    EXPECT_EQ(m_thankYou.IsCodegenEnabled(), 1);
    Data()->SetThankYouPage(eThankYouPageURL, QStringLiteral("http://x/"));
    ASSERT_EQ(m_thankYou.GenerateCodeEx(), 1);
    // The redirect object is configured in a preview just as it is in a form with processing.
    EXPECT_TRUE(Section(9).contains(QStringLiteral("$tupage =  new FM_ThankYouPage();")));
}

// The form-only writer has no configuration sections: nothing is configured
// and nothing fails.
TEST_F(PageModulesTest, WriterWithoutConfigurationGetsNoObjects)
{
    // Binds the modules to a second writer in place of the one from SetUp. The writer and its
    // helper end with the test body while the modules live on in the fixture, so the modules must
    // not be used after that.
    CJustFormPageWriter writer(0);
    writer.Init(&m_form, m_install.GetCodegenOptions(), &m_output, &m_coder);
    CCodegenHelper helper(&m_form, &m_control, &writer, &m_install, &m_output);
    m_confirm.InitCodegen(&helper);
    m_thankYou.InitCodegen(&helper);
    // Success with nothing written: a writer without sections is a normal case for both modules,
    // not an error to pass on.
    EXPECT_EQ(m_confirm.GenerateCode(), 1);
    EXPECT_EQ(m_thankYou.GenerateCode(), 1);
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}
