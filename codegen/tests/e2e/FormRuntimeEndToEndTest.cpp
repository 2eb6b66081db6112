// Generated forms on the form runtime, end to end: a contact form is
// generated with the build tree's installation files, served by PHP's
// built-in server with a sendmail stand-in that keeps every mail as a file,
// then submitted over HTTP and in Debian's Chromium (driven by
// browser_check.js through playwright-core). The browser must stop an empty
// required field itself; the server must check again, store the data file
// row, send the owner mail and the auto-response with the submitted values
// and show them on the thank-you page. A list's marks of chosen items must
// never carry submitted text, also when another site posts to the form.

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "ColorFactoryScope.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

const QString kForm = QStringLiteral("contact");
const QString kNameMessage = QStringLiteral("Please enter your name");
const QString kOwner = QStringLiteral("owner@example.com");
const QString kOwnerSubject = QStringLiteral("New contact form submission from %1");
const QString kResponseSubject = QStringLiteral("Thanks for writing to us");
const QString kThankYou = QStringLiteral("Your message has reached us, %1. We will answer to %2.");
// A submitted value that, written into a tag as attributes, runs a script
// as soon as Chromium shows the page.
const QString kHostileChoice = QStringLiteral("x tabindex=1 autofocus onfocus=alert(1)");

// ---------------------------------------------------------------------------
// The fixture forms

CTextBox* AddNameField(CFormData* form, int left, int top, int page)
{
    CTextBox* box =
        genfixtures::AddTextBox(form, QStringLiteral("name"), QStringLiteral("Name"), left, top, page);
    CValidationContainer* rules = box->GetValidationContainer();
    rules->GetAt(rules->AddValidation(eValidationReqdField, box))->SetErrorString(kNameMessage);
    return box;
}

// A list of several rows whose first item, chosen at first, has an empty value.
void AddCountryList(CFormData* form, int left, int top, int page)
{
    auto* list = static_cast<CListBoxElement*>(genfixtures::AddElement(
        form, eListBox, QStringLiteral("country"), left, top, left + 200, top + 60, page));
    list->SetCaption(QStringLiteral("Country"));
    list->SetData(CListBoxElement::eListTypeMultiRow, 0, 3);
    list->AddItem(1, QStringLiteral("Choose"), QString());
    list->AddItem(0, QStringLiteral("Germany"), QStringLiteral("DE"));
    list->AddItem(0, QStringLiteral("France"), QStringLiteral("FR"));
}

// Form mail to the owner (its Reply-To the visitor's address), auto-response
// to the visitor, the data file with the fields and three special fields,
// the thank-you page as content; all but the data file show field values.
void ConfigureProcessing(CFormData* form)
{
    CServerSideData* data = form->GetServerSideData();
    data->SetFormProcessingOptions(0, 1, 1, 1);
    data->SetFormToMailFieldSign(form->GetFieldListSignature());

    CEmailInfo* owner = data->GetMail2OwnerObject();
    owner->SetEmailInfo(QStringLiteral("%email%"), kOwnerSubject.arg(QStringLiteral("%name%")),
                        QStringLiteral("Name: %name%\nE-mail: %email%\nCountry: %country%\n"));
    owner->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), kOwner);

    CEmailInfo* visitor = data->GetMail2VisitorObject();
    visitor->SetEmailInfo(QString(), kResponseSubject, QStringLiteral("We got your message, %name%.\n"));
    visitor->SetSingleEmail(QStringLiteral("name"), QStringLiteral("email"));

    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    for (const char* field : {"name", "email", "FormSubmissionTime", "VisitorsIP", "UniqueID"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(form->GetFieldListSignature());

    data->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title>"
                       "</head><body><h1>Thank you</h1><p id=\"thanks\">") +
            kThankYou.arg(QStringLiteral("%name%"), QStringLiteral("%email%")) +
            QStringLiteral("</p></body></html>\n"));
}

// One page in the table layout: name (required), e-mail (e-mail rule),
// country, submit.
std::unique_ptr<CFormData> BuildOnePageForm()
{
    auto form = genfixtures::NewForm(kForm, false, true);
    form->SetFormHeading(QStringLiteral("Contact us"));
    form->SetWhen2Validate(eValidateOnSubmit);
    form->SetValidationMessageStyle(eValidationMsgNextToInput);
    AddNameField(form.get(), 150, 20, -1);
    genfixtures::AddEmailField(form.get(), QStringLiteral("email"), QStringLiteral("E-mail"), 150, 60);
    AddCountryList(form.get(), 150, 90, -1);
    genfixtures::AddButton(form.get(), eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150,
                           100);
    form->InitVisualStyleForAllElements();
    ConfigureProcessing(form.get());
    return form;
}

// Two pages (pages need the positioned layout): the name, the country and
// "Next", then the e-mail and the submit button.
std::unique_ptr<CFormData> BuildTwoPageForm()
{
    auto form = genfixtures::NewForm(kForm, true, true);
    CFormData* f = form.get();
    f->SetWhen2Validate(eValidateOnSubmit);
    f->SetValidationMessageStyle(eValidationMsgNextToInput);
    CFormPageContainer* pages = f->GetPageContainer();
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    for (int p = 0; p < 2; ++p) {
        pages->GetPage(p)->SetPageSize(480, 240);
        pages->GetPage(p)->SetPageTitle(QStringLiteral("Step %1").arg(p + 1));
    }
    genfixtures::AddLabel(f, QStringLiteral("label_name"), QStringLiteral("Name"), QStringLiteral("name"), 20,
                          40, 0);
    AddNameField(f, 150, 40, 0);
    AddCountryList(f, 150, 80, 0);
    genfixtures::AddButton(f, eNextButton, QStringLiteral("next_1"), QStringLiteral("Next"), 360, 190, 0);
    genfixtures::AddLabel(f, QStringLiteral("label_email"), QStringLiteral("E-mail"), QStringLiteral("email"),
                          20, 40, 1);
    genfixtures::AddEmailField(f, QStringLiteral("email"), QStringLiteral("E-mail"), 150, 40, 1);
    genfixtures::AddButton(f, eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 360, 190, 1);
    f->InitVisualStyleForAllElements();
    ConfigureProcessing(f);
    return form;
}

// ---------------------------------------------------------------------------
// Reading what the server produced

// The options of the page's list of that name: each one's value, whether it
// is selected, and the rest of its tag's text besides the value attribute.
struct SOption
{
    QString value;
    bool selected = false;
    QString rest;
};

QList<SOption> ListOptions(const QString& html, const QString& name)
{
    QList<SOption> options;
    const QRegularExpression select(QStringLiteral("<select\\b[^>]*\\bname\\s*=\\s*['\"]") +
                                        QRegularExpression::escape(name) +
                                        QStringLiteral("['\"][^>]*>(.*?)</select>"),
                                    QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression option(QStringLiteral("<option\\b([^>]*)>"));
    static const QRegularExpression valueAttribute(QStringLiteral("\\bvalue\\s*=\\s*(?:'[^']*'|\"[^\"]*\")"));
    auto it = option.globalMatch(select.match(html).captured(1));
    while (it.hasNext()) {
        const QString tag = it.next().captured(1);
        const QMap<QString, QString> attributes = Attributes(tag);
        options.append({attributes.value(QStringLiteral("value")),
                        attributes.value(QStringLiteral("selected")) == QLatin1String("selected"),
                        QString(tag).remove(valueAttribute).trimmed()});
    }
    return options;
}

// The options of the list that are selected; every option's tag holds its
// value and at most the attribute that selects it.
QStringList SelectedOptions(const QString& html, const QString& name)
{
    QStringList selected;
    const QList<SOption> options = ListOptions(html, name);
    EXPECT_FALSE(options.isEmpty()) << "no list " << name.toStdString();
    for (const SOption& option : options) {
        if (option.selected)
            selected << option.value;
        EXPECT_TRUE(option.rest.isEmpty() || option.rest == QLatin1String("selected='selected'") ||
                    option.rest == QLatin1String("selected=\"selected\""))
            << "option " << option.value.toStdString() << ": " << option.rest.toStdString();
    }
    return selected;
}

// ---------------------------------------------------------------------------
// The test

struct SResponse
{
    int status = 0;
    QString body;
    QUrl url;
    QString error;
};

struct SCase
{
    const char* name;
    int scriptStyle; // 1 one script, 2 several scripts
    bool twoPages;
};

class FormRuntimeEndToEndTest : public CServedFormTest, public ::testing::WithParamInterface<SCase>
{
protected:
    void SetUp() override
    {
        CServedFormTest::SetUp();
        m_mails = m_server->MailFolder();
    }

    void Generate(CFormData* form, int scriptStyle)
    {
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        const QString errors = GenerateForm(form, &m_install, m_out, scriptStyle);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        ASSERT_TRUE(QFileInfo::exists(m_out + QStringLiteral("/contact.php")));
    }

    void StartServer()
    {
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        m_port = m_server->Port();
    }

    std::string ServerLog() { return m_server->Log(); }

    QUrl PageUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/contact.php").arg(m_port)); }

    SResponse Send(const QUrl& url, const QByteArray* form)
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        if (form)
            request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = form ? m_net.post(request, *form) : m_net.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        SResponse response;
        if (!reply->isFinished()) {
            reply->abort();
            response.error = QStringLiteral("no answer in 30 s");
        } else if (reply->error() != QNetworkReply::NoError &&
                   reply->error() < QNetworkReply::ContentAccessDenied) {
            response.error = reply->errorString();
        }
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = QString::fromUtf8(reply->readAll());
        response.url = reply->url();
        reply->deleteLater();
        return response;
    }

    SResponse Get() { return Send(PageUrl(), nullptr); }

    // The fields a browser posts from the page's form: its hidden and text
    // inputs as they are, the values given instead (those of no input stand
    // for a list's choice), and the button clicked. The form's address
    // goes into action.
    QList<QPair<QString, QString>> FormFields(const SResponse& page, const QMap<QString, QString>& values,
                                              const QString& button, QUrl* action)
    {
        const SHtmlForm form = ParseForm(page.body);
        EXPECT_TRUE(form.found) << page.body.left(2000).toStdString();
        QList<QPair<QString, QString>> fields;
        QMap<QString, QString> rest = values;
        for (const SInput& input : form.inputs) {
            if (input.name.isEmpty())
                continue;
            if (input.type == QLatin1String("submit") || input.type == QLatin1String("image") ||
                input.type == QLatin1String("button") || input.type == QLatin1String("reset")) {
                if (input.name == button)
                    fields.append({input.name, input.value});
            } else if (input.type != QLatin1String("checkbox") && input.type != QLatin1String("radio")) {
                fields.append({input.name, rest.contains(input.name) ? rest.take(input.name) : input.value});
            }
        }
        for (auto it = rest.begin(); it != rest.end(); ++it)
            fields.append({it.key(), it.value()});
        EXPECT_NE(form.Find(button), nullptr) << "no button " << button.toStdString();
        *action = form.action.isEmpty() ? page.url : page.url.resolved(QUrl(form.action));
        return fields;
    }

    // Submits the page's form as a browser would (FormFields).
    SResponse Submit(const SResponse& page, const QMap<QString, QString>& values, const QString& button)
    {
        QUrl action;
        QByteArray body;
        for (const auto& [name, value] : FormFields(page, values, button, &action)) {
            if (!body.isEmpty())
                body += '&';
            body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        return Send(action, &body);
    }

    QStringList MailFiles() const
    {
        QStringList files = QDir(m_mails).entryList(QDir::Files, QDir::Name);
        for (QString& file : files)
            file = m_mails + u'/' + file;
        return files;
    }

    // Every row of every CSV file the processor wrote, without a heading
    // row that names the special fields.
    QList<QStringList> DataRows() const
    {
        QList<QStringList> rows;
        QDirIterator it(m_out, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            for (const QStringList& row : ParseCsv(QString::fromUtf8(ReadBytes(it.next())))) {
                if (!row.contains(QStringLiteral("_bvn_visitor_ip_")) &&
                    !row.contains(QStringLiteral("VisitorsIP")))
                    rows << row;
            }
        }
        return rows;
    }

    // The row of the submission: the fields in the configured order, then
    // the submission time, the visitor's address and a unique id.
    void ExpectRow(const QStringList& row, const QString& name, const QString& email)
    {
        ASSERT_EQ(row.size(), 5) << row.join(u'|').toStdString();
        EXPECT_EQ(row[0], name);
        EXPECT_EQ(row[1], email);
        EXPECT_TRUE(row[2].contains(QString::number(QDate::currentDate().year()))) << row[2].toStdString();
        EXPECT_EQ(row[3], QStringLiteral("127.0.0.1"));
        EXPECT_FALSE(row[4].trimmed().isEmpty());
    }

    // Exactly one mail to the owner and one auto-response to the visitor
    // among the mails, each with the visitor's values in place of its
    // template fields; the owner replies to the visitor, and neither mail
    // comes "from" the visitor.
    void ExpectMailsFor(const QList<SMail>& mails, const QString& name, const QString& visitor,
                        const QString& country)
    {
        static const QRegularExpression templateField(QStringLiteral("%\\w+%"));
        int owner = 0;
        int response = 0;
        for (const SMail& mail : mails) {
            const QString to = mail.headers.value(QStringLiteral("to"));
            const QString subject = mail.headers.value(QStringLiteral("subject"));
            EXPECT_FALSE(mail.headers.value(QStringLiteral("from")).contains(visitor))
                << mail.file.toStdString();
            EXPECT_FALSE(templateField.match(subject + mail.body).hasMatch())
                << mail.file.toStdString() << "\n"
                << mail.body.toStdString();
            if (to.contains(kOwner)) {
                ++owner;
                EXPECT_EQ(subject, kOwnerSubject.arg(name));
                EXPECT_EQ(mail.headers.value(QStringLiteral("reply-to")), visitor);
                EXPECT_TRUE(mail.body.contains(
                    QStringLiteral("Name: %1\nE-mail: %2\nCountry: %3\n").arg(name, visitor, country)))
                    << mail.body.toStdString();
            } else if (to.contains(visitor)) {
                ++response;
                EXPECT_EQ(subject, kResponseSubject);
                EXPECT_TRUE(mail.body.contains(QStringLiteral("We got your message, %1.").arg(name)))
                    << mail.body.toStdString();
            } else {
                ADD_FAILURE() << "mail to " << to.toStdString() << " (" << mail.file.toStdString() << ")";
            }
        }
        EXPECT_EQ(owner, 1);
        EXPECT_EQ(response, 1);
    }

    // The thank-you page shows the visitor's values and declares its
    // character set once.
    void ExpectThankYouPage(const SResponse& page, const QString& name, const QString& visitor)
    {
        EXPECT_EQ(page.status, 200);
        EXPECT_EQ(ElementText(page.body, QStringLiteral("thanks")), kThankYou.arg(name, visitor))
            << page.body.left(4000).toStdString() << ServerLog();
        static const QRegularExpression charset(QStringLiteral("<meta\\b[^>]*charset"),
                                                QRegularExpression::CaseInsensitiveOption);
        EXPECT_EQ(page.body.count(charset), 1) << page.body.left(4000).toStdString();
    }

    // The mails stored since the files seen were listed.
    QList<SMail> NewMails(const QStringList& seen = {}) const
    {
        QList<SMail> mails;
        for (const QString& file : MailFiles())
            if (!seen.contains(file))
                mails << ParseMail(file);
        return mails;
    }

    // Runs browser_check.js with the plan; the JSON it prints.
    QJsonObject RunBrowser(const QJsonObject& plan)
    {
        return RunBrowserScript(QStringLiteral(BVN_E2E_BROWSER_SCRIPT), plan,
                                m_dir.filePath(QStringLiteral("browser-plan.json")));
    }

    CColorFactoryScope m_colors;
    QString m_mails;
    CServerInstallSettings m_install;
    quint16 m_port = 0;
    QNetworkAccessManager m_net;
};

TEST_P(FormRuntimeEndToEndTest, VisitorFillsInTheGeneratedForm)
{
    const SCase c = GetParam();
    std::unique_ptr<CFormData> form = c.twoPages ? BuildTwoPageForm() : BuildOnePageForm();
    ASSERT_NO_FATAL_FAILURE(Generate(form.get(), c.scriptStyle));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    const QString firstButton = c.twoPages ? QStringLiteral("next_1") : QStringLiteral("Submit");
    // The table layout gives the field its own error location on the page;
    // the positioned layout shows the page's errors in the form's. In the
    // browser the validator shows them next to the field, in the field's.
    const QString nameErrors =
        kForm + (c.twoPages ? QStringLiteral("_errorloc") : QStringLiteral("_name_errorloc"));
    const QString nameErrorsInBrowser = kForm + QStringLiteral("_name_errorloc");

    // Over HTTP. The form, with every placeholder filled.
    const SResponse page = Get();
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString() << ServerLog();
    ASSERT_EQ(page.status, 200) << page.body.left(3000).toStdString() << ServerLog();
    const SHtmlForm shown = ParseForm(page.body);
    ASSERT_TRUE(shown.found) << page.body.left(3000).toStdString();
    ASSERT_NE(shown.Find(QStringLiteral("name")), nullptr);
    EXPECT_EQ(shown.Find(QStringLiteral("name"))->value, QString());
    EXPECT_EQ(shown.Find(QStringLiteral("email")) != nullptr, !c.twoPages);
    EXPECT_FALSE(page.body.contains(QStringLiteral("%bvn_self_script%")));
    EXPECT_FALSE(page.body.contains(QStringLiteral("%name%")));
    EXPECT_FALSE(page.body.contains(u'%' + nameErrors + u'%'));
    EXPECT_EQ(ElementText(page.body, nameErrors), QString()) << page.body.left(3000).toStdString();
    const QString country = QStringLiteral("country");
    EXPECT_EQ(SelectedOptions(page.body, country), QStringList{QString()})
        << page.body.left(4000).toStdString();

    // Without a name: the page again, with the rule's message where the
    // field's errors go, and nothing stored or sent. The list's items are
    // marked by the choice alone: a hostile value marks none and adds nothing
    // to their tags, a real one is selected.
    QMap<QString, QString> values{{QStringLiteral("name"), QString()}, {country, kHostileChoice}};
    if (!c.twoPages)
        values.insert(QStringLiteral("email"), QStringLiteral("ada@example.com"));
    const SResponse refused = Submit(page, values, firstButton);
    ASSERT_TRUE(refused.error.isEmpty()) << refused.error.toStdString() << ServerLog();
    EXPECT_EQ(refused.status, 200) << ServerLog();
    // The hostile choice is no item the list offers: the list says so too,
    // in the one box where the two-page form gathers its messages.
    EXPECT_EQ(ElementText(refused.body, nameErrors),
              c.twoPages ? kNameMessage + QStringLiteral("Please choose one of the items the list offers.") : kNameMessage)
        << refused.body.left(4000).toStdString();
    const SHtmlForm again = ParseForm(refused.body);
    ASSERT_NE(again.Find(QStringLiteral("name")), nullptr) << refused.body.left(3000).toStdString();
    if (!c.twoPages) {
        ASSERT_NE(again.Find(QStringLiteral("email")), nullptr);
        EXPECT_EQ(again.Find(QStringLiteral("email"))->value, QStringLiteral("ada@example.com"));
    }
    EXPECT_EQ(SelectedOptions(refused.body, country), QStringList());
    EXPECT_FALSE(refused.body.contains(QStringLiteral("onfocus"))) << refused.body.left(4000).toStdString();
    values.insert(country, QStringLiteral("FR"));
    const SResponse chosen = Submit(page, values, firstButton);
    EXPECT_EQ(SelectedOptions(chosen.body, country), QStringList{QStringLiteral("FR")})
        << chosen.body.left(4000).toStdString();
    EXPECT_TRUE(DataRows().isEmpty());
    EXPECT_TRUE(MailFiles().isEmpty());

    // A valid submission (over two pages: the session keeps the name).
    SResponse last;
    if (c.twoPages) {
        const SResponse second = Submit(
            refused,
            {{QStringLiteral("name"), QStringLiteral("Ada Lovelace")}, {country, QStringLiteral("FR")}},
            QStringLiteral("next_1"));
        ASSERT_EQ(second.status, 200) << ServerLog();
        const SHtmlForm secondForm = ParseForm(second.body);
        ASSERT_NE(secondForm.Find(QStringLiteral("email")), nullptr) << second.body.left(3000).toStdString();
        EXPECT_EQ(secondForm.Find(QStringLiteral("name")), nullptr);
        EXPECT_TRUE(DataRows().isEmpty());
        last = Submit(second, {{QStringLiteral("email"), QStringLiteral("ada@example.com")}},
                      QStringLiteral("Submit"));
    } else {
        last = Submit(refused,
                      {{QStringLiteral("name"), QStringLiteral("Ada Lovelace")},
                       {QStringLiteral("email"), QStringLiteral("ada@example.com")},
                       {country, QStringLiteral("FR")}},
                      QStringLiteral("Submit"));
    }
    ASSERT_TRUE(last.error.isEmpty()) << last.error.toStdString() << ServerLog();
    ExpectThankYouPage(last, QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"));
    const QList<QStringList> rows = DataRows();
    ASSERT_EQ(rows.size(), 1) << ServerLog();
    ExpectRow(rows[0], QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"));
    ExpectMailsFor(NewMails(), QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"),
                   QStringLiteral("FR"));
    const QStringList mailsBefore = MailFiles();

    // In Chromium: the validator stops the empty name without a request and
    // shows its message; a valid run reaches the thank-you page. Then a page
    // of another origin posts a hostile choice of the list with an empty
    // name: the form comes back with nothing chosen and runs no script.
    QJsonObject plan;
    plan[QStringLiteral("url")] = PageUrl().toString();
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    QJsonObject blocked;
    QJsonObject blockedFill{{QStringLiteral("[name=\"name\"]"), QString()}};
    if (!c.twoPages)
        blockedFill[QStringLiteral("[name=\"email\"]")] = QStringLiteral("grace@example.com");
    blocked[QStringLiteral("fill")] = blockedFill;
    blocked[QStringLiteral("click")] = QStringLiteral("[name=\"%1\"]").arg(firstButton);
    blocked[QStringLiteral("errorLocation")] = u'#' + nameErrorsInBrowser;
    plan[QStringLiteral("blocked")] = blocked;
    QJsonArray steps;
    if (c.twoPages) {
        steps.append(QJsonObject{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"),
                                                                       QStringLiteral("Grace Hopper")}}},
                                 {QStringLiteral("click"), QStringLiteral("[name=\"next_1\"]")}});
        steps.append(QJsonObject{{QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"email\"]"),
                                                                       QStringLiteral("grace@example.com")}}},
                                 {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
    } else {
        steps.append(QJsonObject{
            {QStringLiteral("fill"),
             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Grace Hopper")},
                         {QStringLiteral("[name=\"email\"]"), QStringLiteral("grace@example.com")}}},
            {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}});
    }
    plan[QStringLiteral("steps")] = steps;
    QUrl action;
    QJsonArray attackFields;
    for (const auto& [name, value] : FormFields(
             page, {{QStringLiteral("name"), QString()}, {country, kHostileChoice}}, firstButton, &action))
        attackFields.append(QJsonArray{name, value});
    plan[QStringLiteral("attack")] = QJsonObject{{QStringLiteral("action"), action.toString()},
                                                 {QStringLiteral("fields"), attackFields},
                                                 {QStringLiteral("list"), country}};

    const QJsonObject result = RunBrowser(plan);
    ASSERT_FALSE(result.isEmpty()) << ServerLog();
    EXPECT_EQ(result.value(QStringLiteral("blockedPosts")).toInt(-1), 0) << ServerLog();
    EXPECT_EQ(result.value(QStringLiteral("blockedErrorText")).toString().trimmed(), kNameMessage)
        << "dialogs: "
        << QJsonDocument(result.value(QStringLiteral("dialogs")).toArray()).toJson().toStdString()
        << "page: " << result.value(QStringLiteral("blockedPageHtml")).toString().toStdString();
    EXPECT_TRUE(result.value(QStringLiteral("blockedErrorVisible")).toBool());
    EXPECT_TRUE(
        result.value(QStringLiteral("finalText"))
            .toString()
            .contains(kThankYou.arg(QStringLiteral("Grace Hopper"), QStringLiteral("grace@example.com"))))
        << result.value(QStringLiteral("finalText")).toString().toStdString();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    EXPECT_TRUE(result.value(QStringLiteral("attackText")).toString().contains(kNameMessage))
        << result.value(QStringLiteral("attackText")).toString().toStdString();
    EXPECT_EQ(result.value(QStringLiteral("attackSelected")).toArray(), QJsonArray());
    EXPECT_TRUE(result.value(QStringLiteral("attackDialogs")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("attackDialogs")).toArray()).toJson().toStdString();

    // The browser's submission went through the server too.
    const QList<QStringList> after = DataRows();
    ASSERT_EQ(after.size(), 2) << ServerLog();
    ExpectRow(after[1], QStringLiteral("Grace Hopper"), QStringLiteral("grace@example.com"));
    EXPECT_NE(after[1].value(4), after[0].value(4));
    ExpectMailsFor(NewMails(mailsBefore), QStringLiteral("Grace Hopper"), QStringLiteral("grace@example.com"),
                   QString());
}

INSTANTIATE_TEST_SUITE_P(ScriptStyles, FormRuntimeEndToEndTest,
                         ::testing::Values(SCase{"OnePageSeveralScripts", 2, false},
                                           SCase{"OnePageOneScript", 1, false},
                                           SCase{"TwoPagesSeveralScripts", 2, true}),
                         [](const ::testing::TestParamInfo<SCase>& info) {
                             return std::string(info.param.name);
                         });

// The README's way to try a generated form, its command line as written
// there: PHP's server with scripts/mailsink in place of sendmail. A valid
// submission's mails, with the submitted values, land in the mailbox file
// the line names.
class ReadmeTryItTest : public FormRuntimeEndToEndTest
{
protected:
    void TearDown() override
    {
        if (m_php.state() != QProcess::NotRunning) {
            m_php.kill();
            m_php.waitForFinished(5000);
        }
        FormRuntimeEndToEndTest::TearDown();
    }

    QProcess m_php;
};

TEST_F(ReadmeTryItTest, TheReadmeLineKeepsTheMailsWithTheSubmittedValues)
{
    QFile readme(QStringLiteral(BVN_E2E_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    QString line;
    for (const QString& text : QString::fromUtf8(readme.readAll()).split(u'\n'))
        if (text.trimmed().startsWith(QLatin1String("php -S ")))
            line = text.trimmed();
    const QString kAddress = QStringLiteral("127.0.0.1:8080");
    const QString kMailbox = QStringLiteral("/tmp/form-mails.txt");
    ASSERT_TRUE(line.contains(kAddress) && line.contains(QLatin1String("OUTPUT_FOLDER")) &&
                line.contains(kMailbox))
        << line.toStdString();

    std::unique_ptr<CFormData> form = BuildOnePageForm();
    ASSERT_NO_FATAL_FAILURE(Generate(form.get(), 2));
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    m_port = probe.serverPort();
    probe.close();
    const QString mailbox = m_dir.filePath(QStringLiteral("form-mails.txt"));
    line.replace(kAddress, QStringLiteral("127.0.0.1:%1").arg(m_port))
        .replace(QLatin1String("OUTPUT_FOLDER"), u'\'' + m_out + u'\'')
        .replace(kMailbox, mailbox);
    // Typed in the source tree, as the README says.
    m_php.setWorkingDirectory(QStringLiteral(BVN_E2E_SOURCE_DIR));
    m_php.setProcessChannelMode(QProcess::MergedChannels);
    m_php.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + line});
    ASSERT_TRUE(m_php.waitForStarted(10000));
    SResponse page;
    for (int attempt = 0; attempt < 100 && page.status != 200; ++attempt) {
        QThread::msleep(100);
        ASSERT_EQ(m_php.state(), QProcess::Running) << m_php.readAll().toStdString();
        page = Get();
    }
    ASSERT_EQ(page.status, 200) << m_php.readAll().toStdString();

    const SResponse last = Submit(page,
                                  {{QStringLiteral("name"), QStringLiteral("Ada Lovelace")},
                                   {QStringLiteral("email"), QStringLiteral("ada@example.com")},
                                   {QStringLiteral("country"), QStringLiteral("FR")}},
                                  QStringLiteral("Submit"));
    ExpectThankYouPage(last, QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"));
    const QString mails = QString::fromUtf8(ReadBytes(mailbox));
    // Two mails, each opened by its envelope sender's line.
    EXPECT_EQ(mails.count(QRegularExpression(QStringLiteral("^From forms@example\\.com "),
                                             QRegularExpression::MultilineOption)),
              2)
        << mails.toStdString() << m_php.readAll().toStdString();
    EXPECT_TRUE(mails.contains(QStringLiteral("Name: Ada Lovelace\nE-mail: ada@example.com\nCountry: FR\n")))
        << mails.toStdString();
    EXPECT_TRUE(mails.contains(QStringLiteral("We got your message, Ada Lovelace."))) << mails.toStdString();
}

} // namespace
