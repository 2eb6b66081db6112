/*
 * Builds small forms in memory, runs the positioned maker and the table maker over them, and
 * checks the HTML, script links and style rules that come out. Each test shapes the shared form
 * first and then calls a fixture helper, which creates a fresh maker and returns its code as text.
 * The script writer, the control and the style module outlive those makers, so script sources,
 * errors and extra style rules pile up over several calls within one test. Complete layouts are
 * compared with golden files, and single features by searching for fragments of the code.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "BVNConfigSettings.h"
#include "CustomPageCode.h"
#include "DatePicker.h"
#include "ElementCodeWriter.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormMakers.h"
#include "FormPages.h"
#include "FormSecurity.h"
#include "FormStyle.h"
#include "HTMLCodeGen.h"
#include "MakerTestSupport.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "StringArrayEx.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "golden.h"
#include "qtprinters.h"
#include "testsettings.h"

using namespace makertest;

namespace {

// Copies the links so that a test can compare them after the maker that handed out the pointer is
// gone. A null pointer gives an empty list, so a maker without links needs no special case in the
// tests.
QStringList ToList(const CStringArrayEx* links)
{
    QStringList list;
    if (links) {
        for (const QString& link : *links)
            list << link;
    }
    return list;
}

// Holds one form and everything a maker needs around it. The tests change the form and the
// switches of the writer or control, then read the recorded results from the same members.
class FormMakersTest : public ::testing::Test
{
protected:
    // A failed assertion here skips the test body, but TearDown still runs, so the settings are
    // put back in that case too.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(SetMakerSettings(false, m_dir.path()));
        m_form.SetFormName("contact");
        m_form.SetFormSize(400, 300);
        // The trap field needs its name before a maker runs. Tests that look for the field read
        // the name back with GetHiddenInputName instead of repeating it.
        m_form.GetServerSideData()->GetSecurityData()->GenerateHiddenInputTrapVarName("contact");
        // Makers reach the style module through the control. A test can therefore take the module
        // away by setting this pointer to null.
        m_control.StyleModule = &m_style.Module;
    }
    // These settings are not part of the fixture object, so they would carry over into the next
    // test. Inline positions in particular would change where the element positions are written.
    void TearDown() override
    {
        SetPositionInline(false);
        BvnRemoveAppSettingValue("JSFilesLocation");
    }

    CTextBox* AddTextBox(const QString& name, int top, bool required = false)
    {
        return AddPlainTextBox(m_form, name, top, required);
    }
    void MakeThreePages() { MakeThreeTextBoxPages(m_form); }

    // The form code of a positioned maker for the page.
    QString DivFormCode(int pageIndex = 0)
    {
        // Context and maker are new on each call, while the writer, the control and the style
        // module are the fixture's. A second call in a test therefore adds to JsSources, Errors
        // and the extra style rules, but replaces m_jsLinks and m_cssLinks.
        CFormCodeGenHelper context(&m_form, &m_writer, &m_control);
        CDivFormMaker maker(&context);
        maker.SetPageIndex(pageIndex);
        CHTMLCodeGen* code = maker.GetFormCode();
        // An ASSERT macro cannot be used in a function that returns a value, so a null result is
        // recorded as a failure and an empty string is returned below.
        EXPECT_NE(code, nullptr);
        m_jsLinks = ToList(maker.GetIncludedJSLinks());
        m_cssLinks = ToList(maker.GetIncludedCSSLinks());
        // The text is generated while the maker still exists; the caller gets a plain string that
        // depends on neither maker nor context.
        return code ? code->GenerateCode() : QString();
    }

    // The table counterpart of DivFormCode, with the same recording and the same null handling. It
    // takes no page index, as the table tests here use forms of one page.
    QString TableFormCode()
    {
        CFormCodeGenHelper context(&m_form, &m_writer, &m_control);
        CTableFormMaker maker(&context);
        CHTMLCodeGen* code = maker.GetFormCode();
        EXPECT_NE(code, nullptr);
        m_jsLinks = ToList(maker.GetIncludedJSLinks());
        m_cssLinks = ToList(maker.GetIncludedCSSLinks());
        return code ? code->GenerateCode() : QString();
    }

    CColorFactoryScope m_colours;
    QTemporaryDir m_dir;
    CFormData m_form;
    CRecordingScriptWriter m_writer;
    CMakerControl m_control;
    // Declared after the form, the control and the writer because it is constructed with their
    // addresses. Members are destroyed in reverse order, so the module also goes before the
    // objects it points to.
    CStyleModuleScope m_style{&m_form, &m_control, &m_writer};
    QStringList m_jsLinks;
    QStringList m_cssLinks;
};

} // namespace

// Both layouts must open with the same form tag. A file upload decides the method by itself, since
// browsers send file contents only with a multipart post.
TEST_F(FormMakersTest, FormTagCarriesUploadEncodingAndMethod)
{
    struct SCase
    {
        bool upload;
        int method; // 1 post
        QString tag;
    };
    // The first case sets method 0, which alone gives 'get' as in the third case, yet expects
    // 'post' because of the upload field. The second and third differ in the method only.
    const SCase cases[] = {
        {true, 0,
         "<form id='contact' class='bvn_form' enctype='multipart/form-data' method='post' "
         "action='%bvn_self_script%' accept-charset='UTF-8'>"},
        {false, 1,
         "<form id='contact' class='bvn_form' method='post' action='%bvn_self_script%' "
         "accept-charset='UTF-8'>"},
        {false, 0,
         "<form id='contact' class='bvn_form' method='get' action='%bvn_self_script%' "
         "accept-charset='UTF-8'>"},
    };
    for (const SCase& c : cases) {
        // A form of its own for each case keeps the upload field of the first case out of the
        // later ones.
        CFormData form;
        form.SetFormName("contact");
        form.SetFormMethod(c.method);
        if (c.upload) {
            auto* upload = new CFileElement;
            upload->SetName("cv");
            form.GetElementContainer()->AddElement(upload);
        }
        // The control is null here: the form tag has to be written without a control to report to.
        CFormCodeGenHelper context(&form, &m_writer, nullptr);
        for (bool positioned : {true, false}) {
            std::unique_ptr<CFormCodeMaker> maker;
            if (positioned)
                maker = std::make_unique<CDivFormMaker>(&context);
            else
                maker = std::make_unique<CTableFormMaker>(&context);
            CHTMLCodeGen* code = maker->GetFormCode();
            ASSERT_NE(code, nullptr);
            // Section 0 up to the first line break is the opening tag alone, so the differing
            // bodies of the two layouts do not matter.
            EXPECT_EQ(code->GenerateCode().section("\r\n", 0, 0), c.tag) << "positioned " << positioned;
        }
    }
}

// The processor's submission flag belongs to the last page only, whereas the page number, counted
// from 0, is written on all three.
TEST_F(FormMakersTest, ThreePageFormHasSubmissionFlagOnLastPageAndPageNumberOnEach)
{
    MakeThreePages();
    for (int page = 0; page < 3; ++page) {
        const QString code = DivFormCode(page);
        EXPECT_EQ(code.contains("name='bvn_form_submitted'"), page == 2) << page;
        EXPECT_TRUE(code.contains(
            QStringLiteral("<input type='hidden' name='bvn_form_page_num' value='%1'>").arg(page)))
            << code.toStdString();
        // Only the page's own element is on it.
        EXPECT_TRUE(code.contains(QStringLiteral("name='p%1'").arg(page)));
        // The neighbour is taken modulo 3, so page 0 is checked against p1, page 1 against p2 and
        // page 2 wraps round to p0.
        EXPECT_FALSE(code.contains(QStringLiteral("name='p%1'").arg((page + 1) % 3)));
    }
}

// Page 0 is the first and the last page at once here, so it carries the submission flag, and a
// page number would have nothing to tell apart.
TEST_F(FormMakersTest, SinglePageFormHasSubmissionFlagAndNoPageField)
{
    AddTextBox("name", 40);
    const QString code = DivFormCode();
    EXPECT_TRUE(code.contains("<input type='hidden' name='bvn_form_submitted' value='yes'>"));
    EXPECT_FALSE(code.contains("bvn_form_page_num"));
    // No form-save scripts for one page.
    EXPECT_FALSE(m_writer.JsSources.join('|').contains("sessvars.js"));
}

// The box is required, so the form has a rule and the validator files come with it. The HTML is
// compared as a whole, while the rules handed to the style module are searched for separately.
TEST_F(FormMakersTest, PositionedFormMatchesExpectedCode)
{
    AddTextBox("name", 40, true);
    const QString code = DivFormCode();
    ExpectMatchesGolden("scriptgen/makers/positioned_form.html", code);
    // The element positions and the trap's rule go to the style sheet.
    const QString extra = m_style.Module.GetExtraStyleCode();
    EXPECT_TRUE(extra.contains("#contact #t")) << extra.toStdString();
    EXPECT_TRUE(extra.contains("display:none;")) << extra.toStdString();
    EXPECT_TRUE(extra.contains("#contact #name_container")) << extra.toStdString();
    EXPECT_EQ(m_cssLinks, QStringList{"style/contact.css"});
    EXPECT_EQ(m_writer.CssSources, QStringList{"contact.css linked"});
    // The validator files, the validator's with "/" separators.
    EXPECT_EQ(m_writer.JsSources.size(), 2);
    EXPECT_TRUE(m_writer.JsSources.last().endsWith("/form-validator/bvn_validatorv7.js"))
        << m_writer.JsSources.join('|').toStdString();
    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join('|').toStdString();
}

TEST_F(FormMakersTest, PositionedFormWithInlinePositionsTrapHidesItself)
{
    // Has to be set before the maker runs. With inline positions the element positions stand in
    // the tags themselves, so the style module must receive nothing at all, as the last check
    // confirms.
    SetPositionInline(true);
    AddTextBox("name", 40);
    const QString code = DivFormCode();
    const QString trap = m_form.GetServerSideData()->GetSecurityData()->GetHiddenInputName();
    EXPECT_TRUE(code.contains(QStringLiteral("<input type='text' name='%1' id='%1' "
                                             "style='width:5px;height:5px;display:none'>")
                                  .arg(trap)))
        << code.toStdString();
    EXPECT_TRUE(m_style.Module.GetExtraStyleCode().isEmpty());
}

// The form id field needs its switch, server-side processing and a placeholder from the writer.
// The trap needs only its switch and processing.
TEST_F(FormMakersTest, SecurityFieldsFollowSwitchesAndProcessing)
{
    AddTextBox("name", 40);
    CFormSecurityData* security = m_form.GetServerSideData()->GetSecurityData();
    const QString trap = security->GetHiddenInputName();
    const QString idField =
        "<input type='hidden' name='%_bvn_form_id_iput_var_%' value='%_bvn_form_id_iput_value_%'>";

    struct SCase
    {
        int processing;
        bool formId;
        bool trapOn;
        int placeholders;
        bool expectId;
        bool expectTrap;
    };
    // Row two drops the placeholders and loses the id but keeps the trap. Row three has both
    // switches off. Row four has both on but no server-side processing, which suppresses both
    // fields.
    const SCase cases[] = {
        {1, true, true, 1, true, true},
        {1, true, true, 0, false, true},
        {1, false, false, 1, false, false},
        {0, true, true, 1, false, false},
    };
    // The same form is reused, so each round sets all four inputs again and nothing is left over
    // from the round before.
    for (const SCase& c : cases) {
        m_form.SetSeverSideProcessingReqd(c.processing);
        security->EnableFormIDInputValidation(c.formId);
        security->EnableHiddenInputTrap(c.trapOn);
        m_writer.Placeholders = c.placeholders;
        for (bool positioned : {true, false}) {
            const QString code = positioned ? DivFormCode() : TableFormCode();
            EXPECT_EQ(code.contains(idField), c.expectId) << code.toStdString();
            EXPECT_EQ(code.contains(QStringLiteral("name='%1'").arg(trap)), c.expectTrap)
                << code.toStdString();
        }
    }
}

TEST_F(FormMakersTest, ErrorSummaryIsAsWideAsPageOrForm)
{
    AddTextBox("name", 40);
    // Without a page size the form's width counts.
    EXPECT_TRUE(DivFormCode().contains("<div id='contact_errorloc' class='error_strings' "
                                       "style='width:400px;text-align:left'>"));
    // The 400px above came from the fixture's form size of 400 by 300. Once the page has its own
    // size, 520 by 600, the page's width wins for the error box and its height shows up too.
    m_form.GetPageContainer()->GetCreatePage(0)->SetPageSize(520, 600);
    const QString code = DivFormCode();
    EXPECT_TRUE(code.contains("style='width:520px;text-align:left'>")) << code.toStdString();
    EXPECT_TRUE(code.contains("style='width:520px;height:600px'")) << code.toStdString();
    EXPECT_TRUE(code.contains("%bvn_error_display_loc%"));

    // Without placeholders from the writer the page must not contain the error location mark, as
    // nothing would replace it.
    m_writer.Placeholders = 0;
    EXPECT_FALSE(DivFormCode().contains("bvn_error_display_loc"));
}

TEST_F(FormMakersTest, NoValidationsMeansNoValidatorFilesOrScript)
{
    AddTextBox("name", 40);
    const QString code = DivFormCode();
    EXPECT_FALSE(code.contains("Validator"));
    EXPECT_TRUE(m_writer.JsSources.isEmpty()) << m_writer.JsSources.join('|').toStdString();

    // Custom validation code alone, without a rule on any element, is enough to bring in the
    // validator object and its script. The source list was empty just before, so the script can
    // only stem from this second call.
    m_form.SetCustomValidation("return true;");
    const QString custom = DivFormCode();
    EXPECT_TRUE(custom.contains("var contactValidator = new Validator(\"contact\"")) << custom.toStdString();
    EXPECT_TRUE(custom.contains("validate_contact_extra"));
    EXPECT_TRUE(m_writer.JsSources.join('|').contains("bvn_validatorv7.js"));
}

// Saving the entries between pages needs two scripts from the configured folder and a call on the
// form. The middle page is used, being neither first nor last.
TEST_F(FormMakersTest, ThreePageFormGetsFormSaveScripts)
{
    MakeThreePages();
    const QString code = DivFormCode(1);
    EXPECT_TRUE(code.contains("$('form#contact').zunSaveForm();")) << code.toStdString();
    const QString sources = m_writer.JsSources.join('|');
    EXPECT_TRUE(sources.contains(m_dir.path() + "/sessvars.js")) << sources.toStdString();
    EXPECT_TRUE(sources.contains(m_dir.path() + "/jquery.zun.formsave.js")) << sources.toStdString();
    // The order matters in the browser, since scripts run in the order they are linked: the
    // session storage script has to come ahead of the form-save plug-in.
    EXPECT_TRUE(sources.indexOf("sessvars.js") < sources.indexOf("jquery.zun.formsave.js"));
    EXPECT_TRUE(m_control.Errors.isEmpty());

    // With the folder setting gone the maker reports an error and leaves the form-save call out,
    // but still returns code. The check for an empty error list had to come before this step.
    BvnRemoveAppSettingValue("JSFilesLocation");
    const QString without = DivFormCode(1);
    EXPECT_FALSE(without.contains("zunSaveForm"));
    EXPECT_TRUE(m_control.Errors.contains("'client javascript' setting not found"))
        << m_control.Errors.join('|').toStdString();
    // The rest of the form is still written.
    EXPECT_TRUE(without.contains("name='p1'"));
}

TEST_F(FormMakersTest, GlobalizationOnlyForLocalizedFieldsInAnotherLocale)
{
    // The date picker is on another page: only the maker asks for the
    // globalization of page 0.
    MakeThreePages();
    auto* date = new CDatePicker;
    date->SetName("when");
    date->SetElementRect(20, 80, 220, 102);
    // The picker goes into the form's element container and also onto page 1, so page 0 belongs to
    // a form with a localized field without showing that field.
    m_form.GetElementContainer()->AddElement(date);
    m_form.GetPageContainer()->GetPage(1)->AddElement(date);
    // The first half of the test rests on the default locale; with another one the missing
    // globalization would prove nothing.
    ASSERT_TRUE(m_form.GetLocaleInfoW()->IsDefault());
    EXPECT_FALSE(DivFormCode(0).contains("Globalize"));
    EXPECT_FALSE(m_writer.JsSources.join('|').contains("globalize"));

    m_form.GetLocaleInfoW()->SetLocaleName("de-DE");
    const QString code = DivFormCode(0);
    EXPECT_FALSE(code.contains("name='when'"));
    EXPECT_TRUE(code.contains("Globalize.culture('de-DE')")) << code.toStdString();
    const QString sources = m_writer.JsSources.join('|');
    EXPECT_TRUE(sources.contains("globalize/globalize.js")) << sources.toStdString();
    EXPECT_TRUE(sources.contains("globalize/cultures/globalize.culture.de-DE.js")) << sources.toStdString();
}

TEST_F(FormMakersTest, RulesThatReadNumbersBringTheCultureLibrary)
{
    // A text box whose rules read a number is read as the form writes
    // numbers: without the culture library the page read "1,5" of a German
    // form as no number at all, while the processor took it for 1.5, and
    // "$12.50" of an en-US form as none, which the processor reads as 12.5.
    struct SCase
    {
        const char* what;
        EValidationType rule;
        const char* locale;
        bool table;
        bool culture;
        bool library;
    };
    // Library and culture file are separate: a numeric rule needs the library in both locales, but
    // only de-DE also needs a culture file and the culture call. A required rule alone needs
    // neither, whatever the locale.
    const SCase cases[] = {
        {"number type, de-DE", eValidationInputType, "de-DE", false, true, true},
        {"greater than, de-DE", eValidationGreaterThan, "de-DE", false, true, true},
        {"number type, de-DE, table layout", eValidationInputType, "de-DE", true, true, true},
        {"required only, de-DE", eValidationReqdField, "de-DE", false, false, false},
        {"number type, en-US", eValidationInputType, "en-US", false, false, true},
        {"greater than, en-US, table layout", eValidationGreaterThan, "en-US", true, false, true},
        {"required only, en-US", eValidationReqdField, "en-US", false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTextBox* price = AddTextBox("price", 40);
        CValidationContainer* rules = price->GetValidationContainer();
        // AddValidation returns the index of the new rule, which GetAt turns into the rule itself.
        // The casts below are valid only because c.rule has just been used to create it.
        CValidation* rule = rules->GetAt(rules->AddValidation(c.rule, price));
        if (c.rule == eValidationInputType)
            static_cast<CValidationInputType*>(rule)->SetData(eInputNumeric, 0);
        if (c.rule == eValidationGreaterThan)
            static_cast<CValidationGreaterThan*>(rule)->SetCompareValue(1.5);
        m_form.GetLocaleInfoW()->SetLocaleName(c.locale);
        // The writer keeps the sources of earlier rounds. Without this, the required-only rows
        // would still see the globalize scripts of the rows before them.
        m_writer.JsSources.clear();
        const QString code = c.table ? TableFormCode() : DivFormCode();
        const QString sources = m_writer.JsSources.join('|');
        EXPECT_EQ(code.contains(QStringLiteral("Globalize.culture('%1')").arg(c.locale)), c.culture)
            << code.toStdString();
        EXPECT_EQ(
            sources.contains(QStringLiteral("globalize/cultures/globalize.culture.%1.js").arg(c.locale)),
            c.culture)
            << sources.toStdString();
        EXPECT_EQ(sources.contains(QStringLiteral("globalize/globalize.js")), c.library)
            << sources.toStdString();
        EXPECT_TRUE(code.contains("addValidation(\"price\"")) << code.toStdString();
        // Takes the box out before the next round. Otherwise an earlier numeric rule would stay in
        // the form and pull in the library for a required-only row as well.
        m_form.GetElementContainer()->RemoveElement(price, true);
    }
}

// In either layout, with the form's jQuery as $ and as jQuery.
TEST_F(FormMakersTest, CustomScriptGoesIntoTheReadyHandler)
{
    AddTextBox("name", 40);
    m_form.GetCustomClientsideCode()->SetCustomJS("alert('hi');");
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "positioned");
        const QString code = table ? TableFormCode() : DivFormCode();
        // The outer function receives the form's jQuery as $, and the inner one is called with
        // that $ under the name jQuery, so custom code sees the same object by both names even if
        // the page loads another copy.
        EXPECT_TRUE(code.contains("jQuery(function($)\r\n{\r\n   (function(jQuery)\r\n   {\r\n   /* Custom JavaScript Start */\r\n"
                                  "   alert('hi');\r\n   /* Custom JavaScript End */\r\n   })($);\r\n"))
            << code.toStdString();
    }
}

TEST_F(FormMakersTest, StyleRulesGoToTheModuleAndTheMakerWorksWithoutIt)
{
    AddTextBox("name", 40);
    // The returned code is not needed; the call is made for the rules it leaves in the style
    // module.
    DivFormCode();
    const QString first = m_style.Module.GetExtraStyleCode();
    // Must stop the test if nothing was collected, because an empty string doubled is still empty
    // and the comparison below would pass without proving anything.
    ASSERT_FALSE(first.isEmpty());
    // Every page's maker appends its own rules.
    DivFormCode();
    EXPECT_EQ(m_style.Module.GetExtraStyleCode(), first + first);

    // Without a style-sheet module the form still links its style sheet.
    m_control.StyleModule = nullptr;
    EXPECT_FALSE(DivFormCode().isEmpty());
    EXPECT_EQ(m_cssLinks, QStringList{"style/contact.css"});
    EXPECT_FALSE(TableFormCode().isEmpty());
    EXPECT_EQ(m_cssLinks, QStringList{"style/contact.css"});
}

// A border of 1 and a heading with angle brackets take the table layout through its container box
// and its heading text. The error box and the outer div of the positioned layout must not appear.
TEST_F(FormMakersTest, TableFormMatchesExpectedCode)
{
    m_form.SetFormHeading("Contact <us>");
    m_form.GetFormStyle()->SetBorderThickness(1);
    AddTextBox("name", 40, true);
    const QString code = TableFormCode();
    ExpectMatchesGolden("scriptgen/makers/table_form.html", code);
    EXPECT_EQ(m_cssLinks, QStringList{"style/contact.css"});
    // The table layout has no style-sheet rule for the trap: it hides itself.
    const QString trap = m_form.GetServerSideData()->GetSecurityData()->GetHiddenInputName();
    EXPECT_TRUE(code.contains(QStringLiteral("<input type='text' name='%1' id='%1' "
                                             "style='width:5px;height:5px;display:none'>")
                                  .arg(trap)));
    EXPECT_FALSE(code.contains("_outer_div"));
    EXPECT_FALSE(code.contains("contact_errorloc"));
    EXPECT_FALSE(code.contains("bvn_form_page_num"));
}

TEST_F(FormMakersTest, TableFormWithoutContainerBoxOrModule)
{
    // White and borderless: no box.
    m_form.GetFormStyle()->SetBorderThickness(0);
    m_form.GetFormStyle()->GetBgColor()->SetColor(0x00FFFFFF);
    AddTextBox("name", 40);
    const QString code = TableFormCode();
    // A container box would put its table in front of the form tag, so the tag at the very start
    // shows that the box was left out.
    EXPECT_TRUE(code.startsWith("<form ")) << code.toStdString();
    EXPECT_TRUE(code.trimmed().endsWith("</form>")) << code.toStdString();
}
