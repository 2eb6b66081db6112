/*
 * Runs the page builders over a small form and checks both the finished HTML page and the bare
 * form code that come out. A test sets up the form, passes a builder to Build, and then reads the
 * variable names in m_vars, the form code in m_formCode and the pages recorded in m_writer.Pages.
 * Build empties the first two but not the recorded pages, so a test that builds more than once has
 * to clear those itself. User settings changed by a test are set back in the base fixture's
 * TearDown.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "CustomPageCode.h"
#include "FormPages.h"
#include "HTMLPageGen.h"
#include "OutputConfig.h"
#include "PageBuilders.h"
#include "PageBuildersTestSupport.h"
#include "ParseInfo.h"
#include "StringArrayEx.h"
#include "qtprinters.h"

namespace {

// The text between the first start tag of that name and its end tag.
QString Section(const QString& page, const QString& tag)
{
    // Only "<" and the name are matched, so a tag with attributes is found too. A longer name with
    // the same beginning would match as well: "<header" for "head", if it came first.
    const qsizetype start = page.indexOf(u'<' + tag);
    const qsizetype end = page.indexOf(QStringLiteral("</") + tag + u'>', start);
    // A missing tag gives an empty string, on which a check that something is absent passes. Such
    // a check needs a positive one on the same section beside it.
    if (start < 0 || end < 0)
        return QString();
    // The start tag stays in the result and the end tag does not: "<p>a</p>" gives "<p>a".
    return page.mid(start, end - start);
}

// The start tag of that name, up to its ">".
QString StartTag(const QString& page, const QString& tag)
{
    const qsizetype start = page.indexOf(u'<' + tag);
    // With start at -1 Qt searches from the last character, which in a page is often a ">", so end
    // alone proves nothing. The test of start below is what gives the empty result.
    const qsizetype end = page.indexOf(u'>', start);
    return start < 0 || end < 0 ? QString() : page.mid(start, end - start + 1);
}

// Keeps the two outputs of a build beside the context of the base fixture. Google Test makes a new
// fixture object for each test, so the form and the recorded pages carry over only within one
// test.
class PageBuildersTest : public PageGenTest
{
protected:
    // Returns the builder's own result. Both outputs are emptied first, so what they hold
    // afterwards comes from this run.
    int Build(CFormPageBuilder& builder)
    {
        m_vars.clear();
        m_formCode.clear();
        return builder.BuildPages(m_formCode, &m_vars);
    }
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a QString. The empty string for no page keeps first() from being
    // called on an empty list.
    QString OnlyPage()
    {
        EXPECT_EQ(m_writer.Pages.size(), 1);
        return m_writer.Pages.isEmpty() ? QString() : m_writer.Pages.first().PageCode;
    }

    CStringArrayEx m_vars;
    QString m_formCode;
};

} // namespace

TEST_F(PageBuildersTest, SinglePageCarriesTitleBodyIdMetaAndTheFormInBody)
{
    AddTextBox(QStringLiteral("email"), 20, true);
    CFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1) << m_output.GetErrors().toStdString();

    const QString page = OnlyPage();
    // Page numbers start at 0, also for a form with a single page.
    EXPECT_EQ(m_writer.Pages.first().Number, 0);
    ASSERT_EQ(m_vars.size(), 1);
    // The writer sets the name through its reference parameter, and the builder has to pass the
    // same name on to its caller.
    EXPECT_EQ(m_vars.first(), m_writer.Pages.first().Variable);
    EXPECT_FALSE(m_vars.first().isEmpty());

    const QString head = Section(page, QStringLiteral("head"));
    // No heading is set, so the title falls back to "Form Page: " and the form's name. The space
    // before ">" is part of the output and has to match.
    EXPECT_TRUE(head.contains(QStringLiteral("<title >Form Page: contact</title>"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("<meta name='generator' content='Brevanto Forms ")))
        << head.toStdString();
    // Accepts four numbers of any size with dots between them, so a new version number does not
    // break the test. The closing quote in the pattern means nothing may follow the last number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("content='Brevanto Forms \\d+\\.\\d+\\.\\d+\\.\\d+'"))
                    .match(head)
                    .hasMatch())
        << head.toStdString();
    // The includes the maker asked for: the validator after jQuery, the
    // form's own style sheet.
    const qsizetype jquery = head.indexOf(QStringLiteral("jquery-1.7.2.min.js"));
    const qsizetype validator = head.indexOf(QStringLiteral("bvn_validatorv7.js"));
    // A script that is not found has index -1, and a validator found anywhere would then pass as
    // "after" jQuery. Checking jquery first rules that out.
    EXPECT_GE(jquery, 0) << head.toStdString();
    EXPECT_GT(validator, jquery) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral("<link rel='stylesheet' type='text/css' href='")));
    EXPECT_TRUE(head.contains(QStringLiteral("style/contact.css?r="))) << head.toStdString();

    // A positioned form paints its own box: no transparent body.
    EXPECT_EQ(StartTag(page, QStringLiteral("body")), QStringLiteral("<body id='bvn_contact_body'>"));
    const QString body = Section(page, QStringLiteral("body"));
    EXPECT_TRUE(body.contains(QStringLiteral("<form id='contact' class='bvn_form'"))) << body.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("<form")));

    // The form code alone: includes, style links and the form, no page.
    EXPECT_EQ(m_writer.Pages.first().FormCode, m_formCode);
    EXPECT_FALSE(m_formCode.contains(QStringLiteral("<html")));
    EXPECT_FALSE(m_formCode.contains(QStringLiteral("<title")));
    const qsizetype script = m_formCode.indexOf(QStringLiteral("<script src="));
    const qsizetype link = m_formCode.indexOf(QStringLiteral("<link rel='stylesheet'"));
    const qsizetype form = m_formCode.indexOf(QStringLiteral("<form id='contact'"));
    // Each index is compared with the one before it, so this single check against 0 proves that
    // all three parts are present as well as in order.
    EXPECT_GE(script, 0);
    EXPECT_GT(link, script);
    EXPECT_GT(form, link);
}

// A heading set on the form replaces the whole default title, prefix included. It goes in as text:
// "&" becomes "&amp;" and "<b>" becomes "&lt;b&gt;", so it cannot open a tag in the head.
TEST_F(PageBuildersTest, HeadingIsTheTitleAsText)
{
    m_form.SetFormHeading(QStringLiteral("Tom & Jerry <b>Club</b>"));
    CFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1);
    const QString head = Section(OnlyPage(), QStringLiteral("head"));
    EXPECT_TRUE(head.contains(QStringLiteral("<title >Tom &amp; Jerry &lt;b&gt;Club&lt;/b&gt;</title>")))
        << head.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("Form Page:")));
}

TEST_F(PageBuildersTest, TransparentBodyOnlyForTableLayoutUnlessSwitchedOff)
{
    struct SCase
    {
        int visualEdit;
        // The switch is negative: "1" takes the transparent style away.
        const char* setting;
        bool transparent;
    };
    // Only the table layout with the switch at "0" gets the style. With visual editing on, the
    // switch makes no difference.
    const SCase cases[] = {{0, "0", true}, {0, "1", false}, {1, "0", false}, {1, "1", false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "visual " << test.visualEdit << " setting " << test.setting);
        SetUserSetting(QStringLiteral("NoBodyTransparentStyle"), QString::fromLatin1(test.setting));
        m_form.SetVisualEdit(test.visualEdit);
        // The writer would still hold the page of the round before, and OnlyPage expects exactly
        // one.
        m_writer.Pages.clear();
        CFormPageBuilder builder(&m_context);
        ASSERT_EQ(Build(builder), 1);
        const QString body = StartTag(OnlyPage(), QStringLiteral("body"));
        EXPECT_EQ(body.contains(QStringLiteral("style='background-color:transparent'")), test.transparent)
            << body.toStdString();
        // The layout chosen follows the visual-edit switch.
        EXPECT_EQ(m_formCode.contains(QStringLiteral("contact_outer_div")), test.visualEdit == 1);
        EXPECT_EQ(m_formCode.contains(QStringLiteral("<table cellspacing='2'")), test.visualEdit == 0);
    }
}

TEST_F(PageBuildersTest, DisableGeneratorMetaDropsTheMeta)
{
    SetUserSetting(QStringLiteral("DisableGeneratorMeta"), QStringLiteral("1"));
    CFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1);
    const QString page = OnlyPage();
    // Searches the whole page for the bare word, not just the head. The title check after it shows
    // that a page was really made, since an empty one would pass here.
    EXPECT_FALSE(page.contains(QStringLiteral("generator"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<title >Form Page: contact</title>")));
}

TEST_F(PageBuildersTest, ThreePagesGiveThreeNumberedPagesThatScrollToTop)
{
    MakeThreePages();
    CMultiPageFormBuilder builder(&m_context);
    // The result is 1 for three pages too: it tells success, not the number of pages.
    ASSERT_EQ(Build(builder), 1) << m_output.GetErrors().toStdString();

    // Both sizes are asserted because at(i) in the loop must not go past the end.
    ASSERT_EQ(m_writer.Pages.size(), 3);
    ASSERT_EQ(m_vars.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& page = m_writer.Pages.at(i);
        EXPECT_EQ(page.Number, i);
        EXPECT_EQ(m_vars.at(i), page.Variable);
        // A browser throws when a framed page scrolls a parent from another site; the empty catch
        // swallows that.
        EXPECT_EQ(StartTag(page.PageCode, QStringLiteral("body")),
                  QStringLiteral(
                      "<body id='bvn_contact_body' onload='try{window.parent.scroll(0,0);}catch(e){}'>"));
        // Each page holds its own element only and knows its number.
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(page.PageCode.contains(QStringLiteral("name='p%1'").arg(other)), other == i);
        EXPECT_TRUE(page.PageCode.contains(QStringLiteral("name='bvn_form_page_num' value='%1'").arg(i)))
            << page.PageCode.toStdString();
        EXPECT_EQ(page.PageCode.contains(QStringLiteral("name='bvn_form_submitted'")), i == 2);
        // The page's own size.
        EXPECT_TRUE(page.PageCode.contains(QStringLiteral("width:400px;height:300px")));
    }
    // After several pages the caller's form code is that of the last page, not all of them joined.
    EXPECT_EQ(m_formCode, m_writer.Pages.last().FormCode);
    EXPECT_TRUE(m_formCode.contains(QStringLiteral("name='p2'")));
}

// The box at 150 lies between the 100 and 300 given to SetRect, and the 100 comes back in the name
// of the division. AddTextBox puts the box into the form; it is entered on the page separately.
TEST_F(PageBuildersTest, PageWithSectionsIsWrittenInSectionDivisions)
{
    CFormPage* page = m_form.GetPageContainer()->GetCreatePage(0);
    auto* section = new CFormSectionData;
    section->SetRect(100, 300);
    page->AddSection(section);
    page->AddElement(AddTextBox(QStringLiteral("inside"), 150));
    CFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1);
    EXPECT_TRUE(m_formCode.contains(QStringLiteral("formsection_0_100"))) << m_formCode.toStdString();
}

// Whether the writer reads the form code or keeps only the page, the
// template's page holds the whole form at each placeholder.
TEST_F(PageBuildersTest, TemplateTakesTheFormCodeAtItsPlaceholder)
{
    AddTextBox(QStringLiteral("email"), 20, true);
    const QString placeholder = CHTMLPageGen::GetTemplateReplacementCode();
    // The percent sign would suffer if the template were used as a format string, and the second
    // placeholder shows that replacing does not stop after the first.
    m_form.GetOutputConfig()->SetPageTemplateContent(QStringLiteral("<html><body><h1>Mine 100%</h1>") +
                                                     placeholder + QStringLiteral("<p>end</p>") +
                                                     placeholder + QStringLiteral("</body></html>"));
    for (const bool wanted : {true, false}) {
        SCOPED_TRACE(wanted ? "writer reads the form code" : "writer keeps only the page");
        m_writer.Pages.clear();
        // This is what WantsFormCode answers. With false, m_formCode still has to come back
        // filled, since the expected page is put together from it.
        m_writer.FormCodeWanted = wanted;
        CTemplatedFormPageBuilder builder(&m_context);
        ASSERT_EQ(Build(builder), 1);
        const QString page = OnlyPage();
        EXPECT_EQ(m_writer.Pages.first().Number, 0);
        // Compares the complete page, so nothing around the placeholders may change. An empty form
        // code would pass here on both sides, which the checks below rule out.
        EXPECT_EQ(page, QStringLiteral("<html><body><h1>Mine 100%</h1>") + m_formCode +
                            QStringLiteral("<p>end</p>") + m_formCode + QStringLiteral("</body></html>"));
        // The form with its scripts and style sheets.
        EXPECT_TRUE(m_formCode.contains(QStringLiteral("<form id='contact'"))) << m_formCode.toStdString();
        EXPECT_TRUE(m_formCode.contains(QStringLiteral("name='email'"))) << m_formCode.toStdString();
        EXPECT_TRUE(m_formCode.contains(QStringLiteral("bvn_validatorv7.js"))) << m_formCode.toStdString();
        EXPECT_TRUE(m_formCode.contains(QStringLiteral("rel='stylesheet'"))) << m_formCode.toStdString();
        ASSERT_EQ(m_vars.size(), 1);
    }
}

// A template without the placeholder is no error: the result is still 1, and the form just does
// not appear on the page.
TEST_F(PageBuildersTest, TemplateWithoutPlaceholderIsHandedOverUnchanged)
{
    const QString pageTemplate = QStringLiteral("<html><body><p>no place</p></body></html>");
    m_form.GetOutputConfig()->SetPageTemplateContent(pageTemplate);
    CTemplatedFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1);
    EXPECT_EQ(OnlyPage(), pageTemplate);
}

TEST_F(PageBuildersTest, CustomHtmlOfTheFormPageAndAllPagesStaysMarkup)
{
    CCustomClientSideCode* custom = m_form.GetCustomClientsideCode();
    // The bare "&" and the double quotes would change if this code were escaped as the heading is.
    custom->GetCustomXHTMLFormPage()->SetHeaderCode(QStringLiteral("<p class=\"top\">Form & more</p>"));
    custom->GetCustomXHTMLAllPages()->SetFooterCode(QStringLiteral("<div id=\"foot\">All pages</div>"));
    custom->GetCustomXHTMLAllPages()->SetHeaderTagCode(QStringLiteral("<meta name=\"x\" content=\"y\">"));
    CFormPageBuilder builder(&m_context);
    ASSERT_EQ(Build(builder), 1);
    const QString page = OnlyPage();
    const QString body = Section(page, QStringLiteral("body"));
    EXPECT_TRUE(body.contains(QStringLiteral("<p class=\"top\">Form & more</p>"))) << page.toStdString();
    EXPECT_LT(body.indexOf(QStringLiteral("class=\"top\"")), body.indexOf(QStringLiteral("<form")));
    // A missing footer has index -1 and fails, so this checks its presence along with its place.
    EXPECT_GT(body.indexOf(QStringLiteral("<div id=\"foot\">All pages</div>")),
              body.indexOf(QStringLiteral("</form>")));
    EXPECT_TRUE(
        Section(page, QStringLiteral("head")).contains(QStringLiteral("<meta name=\"x\" content=\"y\">")));
    // The form code is the form alone, without the page's custom code.
    EXPECT_FALSE(m_formCode.contains(QStringLiteral("Form & more")));
}

TEST_F(PageBuildersTest, ImportedFormWhoseSourcePageIsGoneHandsNothingOver)
{
    m_form.SetIsParsed(1);
    m_form.CreateParseInfo()->SetParsedSourcePage(m_dir.filePath(QStringLiteral("gone.html")));
    CParsedFormPageBuilder builder(&m_context);
    // Calls BuildPages directly, because Build would empty the form code itself and hide whether
    // the builder does. The file "gone.html" is never created, so reading it fails.
    m_formCode = QStringLiteral("stale");
    EXPECT_EQ(builder.BuildPages(m_formCode, &m_vars), 0);
    EXPECT_TRUE(m_writer.Pages.isEmpty());
    EXPECT_TRUE(m_vars.isEmpty());
    EXPECT_TRUE(m_formCode.isEmpty());
    ASSERT_EQ(m_control.Errors.size(), 1);
    // Compares only the beginning, which leaves room for more text after the path.
    EXPECT_TRUE(m_control.Errors.first().startsWith(QStringLiteral("Error reading the source HTML file: ") +
                                                    m_dir.filePath(QStringLiteral("gone.html"))))
        << m_control.Errors.first().toStdString();
}
