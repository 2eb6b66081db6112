// A project whose form sits in a common page template, read from its project
// file and generated as the designer generates it: with one script, with
// several scripts, and as its preview. Served by PHP's server, the page is the
// template with the whole form at the placeholder (its scripts validate, its
// style sheet places the fields), and a visitor's submission in Chromium
// reaches the thank-you page and, outside the preview, the owner's mail.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "HTMLPageGen.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "OutputConfig.h"
#include "PreviewControl.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "qtprinters.h"

namespace {

using namespace e2e;

// Used both as the recipient in the project and as the address expected in the mail's "to" header.
const QString kOwner = QStringLiteral("owner@example.com");
// Set as the error text of the rule and searched for in what the browser reports, so the message
// seen is known to come from this project.
const QString kNameMessage = QStringLiteral("Please enter your name");
// Stands before the placeholder and kFooter after it, so their positions in the served page show
// where the form was inserted.
const QString kHeader = QStringLiteral("Welcome to our site");
const QString kFooter = QStringLiteral("Our address is on every page");
// Where the name field is drawn, from the corner of the form's area.
const QPoint kNameAt(150, 40);

// OneScript and SeveralScripts generate into a folder served by the fixture's server and differ in
// the last argument of GenerateForm; Preview lets CPreviewControl generate and serve the form
// itself.
enum class ERoad { OneScript, SeveralScripts, Preview };

struct SCase
{
    // Also the suffix of the test's name and part of the picture's file name, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    ERoad road;
};

// GoogleTest finds this overload through the namespace of SCase and prints the name in its
// messages; otherwise it would show the bytes of the struct.
void PrintTo(const SCase& c, std::ostream* out)
{
    *out << c.name;
}

// A test saves a project with MakeProject, opens it in a second wizard, and passes the opened form
// to Serve, which gives the address for the HTTP requests and the browser. What is generated thus
// depends on what the project kept, not on the objects that built it.
class TemplatedPageEndToEnd : public CServedFormTest, public ::testing::WithParamInterface<SCase>
{
protected:
    void SetUp() override
    {
        // The base prepares the folder and server first. The two recorders are shared between
        // tests and are emptied here, because Serve expects exactly one opened address.
        CServedFormTest::SetUp();
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }

    // A positioned form with a required name, an e-mail field and a submit
    // button that mails the owner and thanks the visitor by name, placed into
    // the site's page template; saved as a project file. With two pages, the
    // name and "Next" are on the first, the e-mail and the button on the
    // second.
    static QString MakeProject(bool twoPages = false)
    {
        CProjectTestWizard wizard;
        CFormData& form = wizard.Data();
        form.SetFormName(QStringLiteral("contact"));
        form.SetVisualEdit(1);
        form.SetSeverSideProcessingReqd(1);
        form.SetWhen2Validate(eValidateOnSubmit);
        form.SetValidationMessageStyle(eValidationMsgNextToInput);
        CFormPageContainer* pages = form.GetPageContainer();
        pages->GetCreatePage(0)->SetPageSize(480, 220);
        // The page that takes the e-mail field and the submit button: 0 puts the whole form on one
        // page, 1 leaves the first page to the name and "Next".
        const int last = twoPages ? 1 : 0;
        if (twoPages) {
            // The second page has to exist before the elements below are added with page index 1.
            pages->InsertPage(1, new CFormPage);
            pages->GetPage(1)->SetPageSize(480, 220);
        }
        genfixtures::AddLabel(&form, QStringLiteral("label_name"), QStringLiteral("Name"), QStringLiteral("name"),
                              20, kNameAt.y(), 0);
        // The position comes from kNameAt, which the layout check compares with the place the
        // browser reports; the two must stay the same constant.
        CTextBox* name = genfixtures::AddTextBox(&form, QStringLiteral("name"), QStringLiteral("Name"),
                                                 kNameAt.x(), kNameAt.y(), 0);
        CValidationContainer* rules = name->GetValidationContainer();
        // AddValidation gives the index of the new rule, which GetAt needs to reach it and set its
        // message.
        rules->GetAt(rules->AddValidation(eValidationReqdField, name))->SetErrorString(kNameMessage);
        if (twoPages)
            genfixtures::AddButton(&form, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 150, 150,
                                   0);
        genfixtures::AddLabel(&form, QStringLiteral("label_email"), QStringLiteral("E-mail"),
                              QStringLiteral("email"), 20, 80, last);
        genfixtures::AddEmailField(&form, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 80, last);
        // Submit has the same position as "Next", which does not collide because the two are never
        // on the same page.
        genfixtures::AddButton(&form, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150, 150,
                               last);
        // Called once the last element is in place, so that it runs over the complete form.
        form.InitVisualStyleForAllElements();

        CServerSideData* data = form.GetServerSideData();
        data->SetFormProcessingOptions(0, 1, 0, 0);
        CEmailInfo* owner = data->GetMail2OwnerObject();
        // The names between percent signs are field names, replaced by the submitted values: the
        // first line arrives as "Name: " and the name the visitor typed.
        owner->SetEmailInfo(QString(), QStringLiteral("New contact"),
                            QStringLiteral("Name: %name%\nE-mail: %email%\n"));
        owner->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), kOwner);
        // Taken from the finished field list; adding a field after this line would leave the
        // stored signature out of step with the form.
        data->SetFormToMailFieldSign(form.GetFieldListSignature());
        // The %name% in this page lets the browser check tell a processed submission from a page
        // that was merely served.
        data->SetThankYouPage(eThankYouPageContent,
                              QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks"
                                             "</title></head><body><p id=\"thanks\">Thank you, %name%</p>"
                                             "</body></html>\n"));

        COutputConfig* output = form.GetOutputConfig();
        output->SetPageTemplateRequired(1);
        // The placeholder comes from the generator itself, through the same call the test uses to
        // check that it is gone from the served page.
        output->SetPageTemplateContent(
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>"
                           "</head><body><div id=\"site-header\">") +
            kHeader + QStringLiteral("</div>\n") + CHTMLPageGen::GetTemplateReplacementCode() +
            QStringLiteral("\n<div id=\"site-footer\">") + kFooter +
            QStringLiteral("</div></body></html>\n"));
        return wizard.SaveProject();
    }

    // The form page's address once the project is generated and served
    // along the case's road.
    QString Serve(CFormData* form, ERoad road)
    {
        if (road == ERoad::Preview) {
            // Kept in a member because the address is used long after this method returns, and
            // because Log tells the roads apart by it.
            m_preview = std::make_unique<CPreviewControl>(form);
            EXPECT_EQ(m_preview->Init(), 1);
            EXPECT_EQ(m_preview->ShowPreview(), 1) << m_preview->GetErrors().toStdString();
            // Showing the preview opens its address once, through the recorder, so no real browser
            // window is involved.
            EXPECT_EQ(BvnTestOpener().Records().size(), 1);
            return m_preview->GetServedAddress();
        }
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        // GenerateForm reports its errors as text, and empty means success. Expectations are used
        // here rather than assertions, since a method that returns a value cannot use GoogleTest's
        // fatal ones; the tests check HasFailure after the call instead.
        const QString errors = GenerateForm(form, &m_install, m_out, road == ERoad::OneScript ? 1 : 2);
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString started = m_server->Start();
        EXPECT_TRUE(started.isEmpty()) << started.toStdString();
        return m_server->Url(QStringLiteral("contact.php"));
    }

    // The preview does not run on the fixture's server, so that server has no log to add to a
    // failure message.
    std::string Log() { return m_preview ? std::string() : m_server->Log(); }

    // Given to GenerateForm by pointer; Serve sets the sender address in it before generating.
    CServerInstallSettings m_install;
    // Null on the two generated roads, which is how Log knows that m_server is in use.
    std::unique_ptr<CPreviewControl> m_preview;
};

TEST_P(TemplatedPageEndToEnd, ThePageIsTheTemplateWithTheWholeFormAndItsSubmissionArrives)
{
    const SCase c = GetParam();
    const QString project = MakeProject();
    CProjectTestWizard opened;
    // A return of 0 means the project was read; the next check makes sure the template setting
    // came back with it.
    ASSERT_EQ(opened.OpenProject(project), 0u);
    ASSERT_EQ(opened.Data().GetOutputConfig()->IsPageTemplateRequired(), 1);
    const QString address = Serve(&opened.Data(), c.road);
    // Stops here if Serve recorded a failure, as the address would then be of no use to the steps
    // below.
    ASSERT_FALSE(HasFailure());
    const QUrl url(address);
    ASSERT_EQ(url.path(), QStringLiteral("/contact.php")) << address.toStdString();

    // Over HTTP: the template around the form, the placeholder gone, and
    // every script and style sheet the form links served.
    const quint16 port = quint16(url.port());
    // The port is taken from the address, so the same requests work against the fixture's server
    // and the preview's.
    const SHttpResponse page = HttpRequest(port, "GET", "/contact.php");
    ASSERT_EQ(page.status, 200) << page.Text().left(3000).toStdString() << Log();
    const QString html = page.Text();
    EXPECT_FALSE(html.contains(CHTMLPageGen::GetTemplateReplacementCode()));
    const qsizetype header = html.indexOf(kHeader);
    const qsizetype formStart = html.indexOf(QStringLiteral("<form"));
    const qsizetype footer = html.indexOf(kFooter);
    // A missing text has index -1 and breaks the chain: without a form, for example, header < -1
    // is false. One condition thus covers presence and order.
    EXPECT_TRUE(header >= 0 && header < formStart && formStart < footer) << html.toStdString();
    const SHtmlForm shown = ParseForm(html);
    ASSERT_TRUE(shown.found) << html.toStdString();
    ASSERT_TRUE(shown.Find(QStringLiteral("name")) && shown.Find(QStringLiteral("email")) &&
                shown.Find(QStringLiteral("Submit")))
        << html.toStdString();
    QStringList links;
    // Takes the quoted src or href of script and link tags only, so ordinary links and images in
    // the page are not requested.
    static const QRegularExpression linked(QStringLiteral("<(?:script|link)\\b[^>]*\\b(?:src|href)\\s*=\\s*"
                                                          "['\"]([^'\"]+)['\"]"));
    for (auto it = linked.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    // Checked before the loop, which would otherwise pass without a single request if the page
    // linked nothing.
    EXPECT_TRUE(links.filter(QStringLiteral(".js")).size() >= 2 && !links.filter(QStringLiteral(".css")).isEmpty())
        << links.join(u'\n').toStdString();
    for (const QString& link : links) {
        // A relative link is resolved against the page's address, as a browser does, before its
        // path is requested.
        const QUrl target = url.resolved(QUrl(link));
        const SHttpResponse file = HttpRequest(port, "GET", target.path(QUrl::FullyEncoded).toUtf8());
        EXPECT_EQ(file.status, 200) << link.toStdString();
    }

    // In Chromium: the style sheet places the name field where it was drawn.
    const QJsonObject layoutPlan{
        {QStringLiteral("url"), address},
        {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
        {QStringLiteral("boxes"), QJsonObject{{QStringLiteral("area"), QStringLiteral("#contact_inner_div")},
                                              {QStringLiteral("name"), QStringLiteral("[name=\"name\"]")}}},
        {QStringLiteral("picture"),
         QStringLiteral(BVN_E2E_PICTURES "/templated-page-%1.png").arg(QString::fromLatin1(c.name))}};
    // The folder must exist before the script runs, since the picture named in the plan goes
    // there.
    QDir().mkpath(QStringLiteral(BVN_E2E_PICTURES));
    const QJsonObject layout = RunBrowserScript(QStringLiteral(BVN_E2E_LAYOUT_BROWSER_SCRIPT), layoutPlan,
                                                m_dir.filePath(QStringLiteral("layout-plan.json")));
    const std::string layoutDump = QJsonDocument(layout).toJson().toStdString();
    ASSERT_FALSE(layout.contains(QStringLiteral("error"))) << layoutDump;
    EXPECT_TRUE(layout.value(QStringLiteral("failedRequests")).toArray().isEmpty()) << layoutDump;
    EXPECT_TRUE(layout.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << layoutDump;
    const QJsonObject boxes = layout.value(QStringLiteral("boxes")).toObject();
    // Browser coordinates can be fractional and are rounded to whole pixels. A missing box would
    // read as (0, 0), which is why both boxes are asserted to be present before this is used.
    const auto corner = [&boxes](const QString& key) {
        const QJsonObject box = boxes.value(key).toObject();
        return QPoint(qRound(box.value(QStringLiteral("x")).toDouble()),
                      qRound(box.value(QStringLiteral("y")).toDouble()));
    };
    ASSERT_TRUE(boxes.value(QStringLiteral("area")).isObject() && boxes.value(QStringLiteral("name")).isObject())
        << layoutDump;
    // Subtracting the area's corner removes the template's header and margins from the comparison:
    // with the area at (8, 60), the field has to be at (158, 100) to give (150, 40).
    EXPECT_EQ(corner(QStringLiteral("name")) - corner(QStringLiteral("area")), kNameAt) << layoutDump;
    const QString text = layout.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(text.contains(kHeader) && text.contains(kFooter)) << text.toStdString();

    // The validator stops an empty name without a request; a filled form
    // reaches the thank-you page.
    QJsonArray attempts;
    // The e-mail is filled in and the name emptied, so the required rule on the name is what has
    // to stop this attempt.
    attempts.append(QJsonObject{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"), QString()},
                                             {QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}}},
        {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
    // Fills in the name alone. The refused attempt did not leave the page, so the e-mail typed
    // there is still in its field and is expected in the mail.
    attempts.append(QJsonObject{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada Lovelace")}}},
        {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
    const QJsonObject plan{{QStringLiteral("url"), address},
                           {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("attempts"), attempts}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("attempts-plan.json")));
    const std::string dump = QJsonDocument(result).toJson().toStdString();
    const QJsonArray seen = result.value(QStringLiteral("attempts")).toArray();
    // Must hold before the two entries are read by index below.
    ASSERT_EQ(seen.size(), 2) << dump << Log();
    const QJsonObject refused = seen[0].toObject();
    // The default of -1 keeps a result without a count from passing as zero requests.
    EXPECT_EQ(refused.value(QStringLiteral("posts")).toInt(-1), 0) << dump;
    QStringList messages;
    for (const QJsonValue& message : refused.value(QStringLiteral("errors")).toArray())
        messages << message.toString();
    for (const QJsonValue& message : refused.value(QStringLiteral("dialogs")).toArray())
        messages << message.toString();
    // Messages beside the fields and messages in dialogs are gathered into one list, so the check
    // does not depend on which way the text was shown.
    EXPECT_TRUE(messages.contains(kNameMessage)) << dump;
    const QJsonObject sent = seen[1].toObject();
    EXPECT_TRUE(sent.value(QStringLiteral("navigated")).toBool()) << dump;
    EXPECT_TRUE(sent.value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you, Ada Lovelace")))
        << dump << Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;

    // The owner's mail holds the values; the preview sends none.
    if (c.road == ERoad::Preview)
        return;
    const QDir mails(m_server->MailFolder());
    const QStringList files = mails.entryList(QDir::Files, QDir::Name);
    // Exactly one file: the refused attempt sent nothing and the accepted one was mailed once.
    ASSERT_EQ(files.size(), 1) << Log();
    const SMail mail = ParseMail(mails.filePath(files.first()));
    EXPECT_TRUE(mail.headers.value(QStringLiteral("to")).contains(kOwner)) << mail.headers.value("to").toStdString();
    // Both lines of the message template with their values filled in, including the e-mail typed
    // during the first attempt.
    EXPECT_TRUE(mail.body.contains(QStringLiteral("Name: Ada Lovelace\nE-mail: ada@example.com\n")))
        << mail.body.toStdString();
}

// A form of two pages in the template: each page is the template around that
// page of the form, so "Next" leads to the e-mail and the form is sent.
TEST_P(TemplatedPageEndToEnd, EveryPageOfTheFormIsInTheTemplateAndTheFormIsSent)
{
    const SCase c = GetParam();
    // The argument moves the e-mail and the submit button to a second page.
    const QString project = MakeProject(true);
    CProjectTestWizard opened;
    ASSERT_EQ(opened.OpenProject(project), 0u);
    ASSERT_EQ(opened.Data().GetPageContainer()->GetPageCount(), 2);
    const QString address = Serve(&opened.Data(), c.road);
    // Failures inside Serve do not end the test by themselves, so it ends here before the browser
    // is started.
    ASSERT_FALSE(HasFailure());

    QJsonArray attempts;
    attempts.append(QJsonObject{
        {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada Lovelace")}}},
        {QStringLiteral("click"), QStringLiteral("[name=\"next_1\"]")}});
    // Works on the page the first attempt led to; the e-mail field and Submit are not on the first
    // page.
    attempts.append(QJsonObject{
        {QStringLiteral("fill"),
         QJsonObject{{QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}}},
        {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
    const QJsonObject plan{{QStringLiteral("url"), address},
                           {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("attempts"), attempts}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("attempts-plan.json")));
    const std::string dump = QJsonDocument(result).toJson().toStdString();
    const QJsonArray seen = result.value(QStringLiteral("attempts")).toArray();
    ASSERT_EQ(seen.size(), 2) << dump << Log();
    // The second page, in the template, with no complaint about the first.
    const QJsonObject second = seen[0].toObject();
    // An attempt's result describes the page after its click, so this entry is about the second
    // page of the form.
    EXPECT_TRUE(second.value(QStringLiteral("navigated")).toBool()) << dump;
    const QString secondText = second.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(secondText.contains(kHeader) && secondText.contains(kFooter)) << dump;
    EXPECT_TRUE(second.value(QStringLiteral("values")).toObject().contains(QStringLiteral("email"))) << dump;
    // The name field belongs to the first page, so finding it here would mean that "Next" had not
    // moved on or that both pages were shown together.
    EXPECT_FALSE(second.value(QStringLiteral("values")).toObject().contains(QStringLiteral("name"))) << dump;
    EXPECT_TRUE(second.value(QStringLiteral("errors")).toArray().isEmpty()) << dump;
    const QJsonObject sent = seen[1].toObject();
    EXPECT_TRUE(sent.value(QStringLiteral("navigated")).toBool()) << dump;
    // The name was typed on the first page, so its appearance here shows that it was carried over
    // to the final submission.
    EXPECT_TRUE(sent.value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you, Ada Lovelace")))
        << dump << Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;

    // The preview sends no mail, so its check ends with the thank-you page.
    if (c.road == ERoad::Preview)
        return;
    const QDir mails(m_server->MailFolder());
    const QStringList files = mails.entryList(QDir::Files, QDir::Name);
    // One mail for the whole form: moving to the second page must not send one of its own.
    ASSERT_EQ(files.size(), 1) << Log();
    const SMail mail = ParseMail(mails.filePath(files.first()));
    // The mail combines values entered on two different pages.
    EXPECT_TRUE(mail.body.contains(QStringLiteral("Name: Ada Lovelace\nE-mail: ada@example.com\n")))
        << mail.body.toStdString();
}

// Runs both tests on the three roads, six runs in all, and uses the case's name instead of an
// index as the suffix, so a failing road can be read from the test's name.
INSTANTIATE_TEST_SUITE_P(Roads, TemplatedPageEndToEnd,
                         ::testing::Values(SCase{"OneScript", ERoad::OneScript},
                                           SCase{"SeveralScripts", ERoad::SeveralScripts},
                                           SCase{"Preview", ERoad::Preview}),
                         [](const ::testing::TestParamInfo<SCase>& info) { return std::string(info.param.name); });

} // namespace
