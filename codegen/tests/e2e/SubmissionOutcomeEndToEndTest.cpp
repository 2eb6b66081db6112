// What a visitor meets when the server cannot keep a submission, end to end:
// a contact form that only mails its owner is generated, served by PHP's
// built-in server whose sendmail refuses every mail, and submitted in
// Debian's Chromium (attempts_browser.js). The visitor must get the form back
// with the values and a request to try again later, never a thank-you; the
// form's log must say what failed. A double click on Submit must keep the
// submission once, and a page sent again after Back with a corrected value
// must be a submission of its own; on a form of several pages the visitor
// is told that the earlier pages are gone. Two tabs of one browser (also a
// tab duplicated from another, by Chromium's own Duplicate too, and tabs
// reloaded beside one in use) keep their own submissions, and a browser that
// refuses cookies sends them all the same. A key of a copy of the form that
// a page of another site planted in the visitor's browser gives its owner
// nothing of hers.

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Buttons.h"
#include "ColorFactoryScope.h"
#include "ElementContainerIntf.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

const QString kTryAgain =
    QStringLiteral("Sorry, your submission could not be completed. Please try again later.");

class SubmissionOutcomeTest : public CServedFormTest
{
protected:
    CColorFactoryScope m_colors;
    CServerInstallSettings m_install;
    // The script style the served forms are generated in (2: several
    // scripts, 1: one script).
    int m_scriptStyle = 2;

    // The attempts of attempts_browser.js at the served form's script, in
    // turn; *dump: what the run and the server said, for failures.
    QJsonArray RunAttempts(const QString& script, const QJsonArray& attempts, const QString& planName,
                           std::string* dump)
    {
        const QJsonObject plan{{QStringLiteral("url"), m_server->Url(script)},
                               {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                               {QStringLiteral("attempts"), attempts}};
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan, m_dir.filePath(planName));
        *dump = QJsonDocument(result).toJson().toStdString() + m_server->Log();
        return result.value(QStringLiteral("attempts")).toArray();
    }

    // The steps of tabs_browser.js at the served form's script, in tabs of
    // one browser (one that refuses cookies with blockCookies).
    QJsonArray RunTabs(const QString& script, const QJsonArray& steps, bool blockCookies,
                       const QString& planName, std::string* dump)
    {
        return RunTabsResult(script, steps, blockCookies, planName, dump).value(QStringLiteral("steps")).toArray();
    }

    // The same, with all the run recorded (the addresses asked for, the copy keys posted).
    QJsonObject RunTabsResult(const QString& script, const QJsonArray& steps, bool blockCookies,
                              const QString& planName, std::string* dump)
    {
        const bool duplicates = std::any_of(steps.begin(), steps.end(), [](const QJsonValue& step) {
            return step.toObject().contains(QStringLiteral("browserDuplicateOf"));
        });
        const QJsonObject plan{{QStringLiteral("url"), m_server->Url(script)},
                               {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                               {QStringLiteral("blockCookies"), blockCookies},
                               {QStringLiteral("browserTabs"), duplicates},
                               {QStringLiteral("sessionFolder"), m_server->SessionFolder()},
                               {QStringLiteral("steps"), steps}};
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_TABS_BROWSER_SCRIPT), plan, m_dir.filePath(planName));
        *dump = QJsonDocument(result).toJson().toStdString() + m_server->Log();
        EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << *dump;
        return result;
    }

    // The step with a file of that name and size attached to the upload
    // widget, clicking once the widget has sent it.
    static QJsonObject WithWidgetFile(QJsonObject step, const QString& name, int size)
    {
        step.insert(QStringLiteral("files"),
                    QJsonObject{{QStringLiteral("#docs_container input[type=file]"),
                                 QJsonArray{QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("size"), size}}}}});
        step.insert(QStringLiteral("wait"), QStringLiteral("#docs_container input[name=\"bvn_upload_docs[]\"]"));
        return step;
    }

    static QJsonObject Step(int tab, bool open, const QJsonObject& fill, const QString& click)
    {
        QJsonObject step{
            {QStringLiteral("tab"), tab}, {QStringLiteral("open"), open}, {QStringLiteral("fill"), fill}};
        if (!click.isEmpty())
            step.insert(QStringLiteral("click"), click);
        return step;
    }

    // The three-page survey with a data file of its fields.
    void ServeSurvey()
    {
        std::unique_ptr<CFormData> form = genfixtures::BuildThreePageForm();
        form->GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
        ServeSaving(form.get(), {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("comments")});
    }

    // The form generated and served, with a data file of those fields.
    void ServeSaving(CFormData* form, const QStringList& fields)
    {
        CForm2File* file = form->GetServerSideData()->GetForm2File();
        file->ClearAll();
        for (const QString& field : fields)
            file->AddField2Save(field);
        file->SetFieldSignature(form->GetFieldListSignature());
        const QString errors = GenerateForm(form, &m_install, m_out, m_scriptStyle);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // The survey with the upload widget "docs" on its second page, a data
    // file of every field and the owner's mail; with captcha, a captcha on
    // its first page.
    void ServeSurveyWithWidget(bool captcha = false)
    {
        std::unique_ptr<CFormData> form = genfixtures::BuildThreePageForm();
        if (captcha)
            genfixtures::AddElement(form.get(), eCaptcha, QStringLiteral("captcha"), 150, 100, 350, 230, 0);
        // The second page grows below its section for the widget and its list of files.
        form->GetPageContainer()->GetPage(1)->SetPageSize(480, 520);
        for (const QString& button : {QStringLiteral("prev_2"), QStringLiteral("next_2")}) {
            CElementRect* at = form->GetElementContainer()->GetElementByName(button)->GetElementRectPtr();
            at->SetRect(at->GetLeft(), 470, at->GetRight(), 470 + at->GetHeight());
        }
        auto* docs = static_cast<CFileUploadEx*>(
            genfixtures::AddElement(form.get(), eFileUploadEx, QStringLiteral("docs"), 20, 205, 450, 250, 1));
        docs->SetCaption(QStringLiteral("Documents"));
        docs->Initialize();
        form->InitVisualStyleForAllElements();
        CServerSideData* data = form->GetServerSideData();
        data->SetFormProcessingOptions(0, 1, 1, 0);
        CEmailInfo* owner = data->GetMail2OwnerObject();
        owner->SetEmailInfo(QString(), QStringLiteral("New submission"),
                            QStringLiteral("Name: %name%\nDetails: %details%\nDocs: %docs%\n"));
        owner->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
        data->SetFormToMailFieldSign(form->GetFieldListSignature());
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        ServeSaving(form.get(), {QStringLiteral("name"), QStringLiteral("details"), QStringLiteral("docs"),
                                 QStringLiteral("comments")});
    }

    // The contact form with a confirmation page and a thank-you page that
    // name the visitor, a data file and the owner's mail.
    void ServeConfirmedContact()
    {
        std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, true);
        CServerSideData* data = form->GetServerSideData();
        data->SetConfirmationPage(1);
        data->SetConfirmPageTemplate(QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Check</title></head><body>"
            "<p id=\"check\">Please check: %name%, %comments%</p>%_bvn_confirm_button_%</body></html>\n"));
        data->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral(
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
                "<body><p id=\"thanks\">Thank you, %name%: %comments%.</p></body></html>\n"));
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        const QString errors = GenerateForm(form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // For each mail kept, the first of the markers its text holds (or its
    // text), sorted.
    QStringList MailedMarkers(const QStringList& markers) const
    {
        QStringList found;
        for (const QFileInfo& file : QDir(m_server->MailFolder()).entryInfoList(QDir::Files, QDir::Name)) {
            const SMail mail = ParseMail(file.filePath());
            QString text = mail.body;
            for (const SMailPart& part : mail.parts)
                text += QString::fromUtf8(part.body);
            const auto marker = std::find_if(markers.begin(), markers.end(),
                                             [&text](const QString& m) { return text.contains(m); });
            found.append(marker != markers.end() ? *marker : text);
        }
        found.sort();
        return found;
    }

    // The contact form with the upload widget "docs" and a data file.
    void ServeContactWithWidget()
    {
        std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, false);
        auto* docs = static_cast<CFileUploadEx*>(
            genfixtures::AddElement(form.get(), eFileUploadEx, QStringLiteral("docs"), 150, 140, 450, 240));
        docs->SetCaption(QStringLiteral("Documents"));
        docs->Initialize();
        form->InitVisualStyleForAllElements();
        const QString errors = GenerateForm(form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    QList<QStringList> Rows(const QString& form) const
    {
        return ParseCsv(QString::fromUtf8(
            ReadBytes(m_out + QStringLiteral("/formdata/") + form + QStringLiteral(".csv"))));
    }

    // The survey's data file holds these rows (name, e-mail, comments) below its header.
    void ExpectSurveyRows(const QList<QStringList>& rows, const std::string& dump) const
    {
        const QList<QStringList> header{
            {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("comments")}};
        EXPECT_EQ(Rows(QStringLiteral("survey")), header + rows) << dump;
    }

    // The survey with the widget kept one row: that name and those details,
    // the file scan.pdf and the comment "fine".
    void ExpectSurveyRowWithTheFile(const QString& name, const QString& details, const std::string& dump) const
    {
        const QList<QStringList> rows = Rows(QStringLiteral("survey"));
        ASSERT_EQ(rows.size(), 2) << dump;
        ASSERT_EQ(rows[1].size(), 4) << dump;
        EXPECT_EQ(rows[1][0], name) << dump;
        EXPECT_EQ(rows[1][1], details) << dump;
        EXPECT_TRUE(rows[1][2].contains(QStringLiteral("scan.pdf"))) << dump;
        EXPECT_EQ(rows[1][3], QStringLiteral("fine")) << dump;
    }

    // A step of the tabs with Chromium's own Duplicate of the tab from (its
    // page then shows what the browser shows for the copied entry).
    static QJsonObject BrowserDuplicate(int tab, int from)
    {
        QJsonObject step = Step(tab, false, {}, {});
        step.insert(QStringLiteral("browserDuplicateOf"), from);
        return step;
    }

    // A step of the tabs with the tab's page loaded again (which sends
    // again the post its page answered), then a click.
    static QJsonObject Reload(int tab, const QString& click)
    {
        QJsonObject step = Step(tab, false, {}, click);
        step.insert(QStringLiteral("reloads"), 1);
        return step;
    }

    // The survey's name and e-mail as a tab types them.
    static QJsonObject Person(const QString& name)
    {
        return QJsonObject{
            {QStringLiteral("[name=\"name\"]"), name},
            {QStringLiteral("[name=\"email\"]"), name.toLower() + QStringLiteral("@example.com")}};
    }

    // The confirmation form's send and confirm buttons, and what a tab types.
    static inline const QString kSubmit = QStringLiteral("input[type=\"submit\"]");
    static inline const QString kConfirm = QStringLiteral("[name=\"bvn_confirm\"]");
    static QJsonObject ContactFill(const QString& name, const QString& comments)
    {
        return QJsonObject{{QStringLiteral("[name=\"name\"]"), name},
                           {QStringLiteral("[name=\"comments\"]"), comments}};
    }

    // The text of the page a step of the tabs saw.
    static QString TextAt(const QJsonArray& seen, int step)
    {
        return seen.at(step).toObject().value(QStringLiteral("text")).toString();
    }

    // Ada's "one" and Bob's "two", each stored once in that order and mailed.
    void ExpectAdaAndBobKept(const std::string& dump) const
    {
        const QList<QStringList> rows = Rows(QStringLiteral("contact"));
        ASSERT_EQ(rows.size(), 3) << dump;
        EXPECT_EQ(rows[1].mid(0, 2), (QStringList{QStringLiteral("Ada"), QStringLiteral("one")}));
        EXPECT_EQ(rows[2].mid(0, 2), (QStringList{QStringLiteral("Bob"), QStringLiteral("two")}));
        const QStringList names{QStringLiteral("Ada"), QStringLiteral("Bob")};
        EXPECT_EQ(MailedMarkers(names), names) << dump;
    }
};

TEST_F(SubmissionOutcomeTest, MailOnlyFormWhoseMailFailsAsksTheVisitorToTryAgain)
{
    std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), false, true);
    m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
    const QString errors = GenerateForm(form.get(), &m_install, m_out, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    m_server->SetFailingMail(true);
    const QString error = m_server->Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const QJsonObject attempt{
        {QStringLiteral("fill"),
         QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anna Lind")},
                     {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Call me")}}},
        {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
    const QJsonObject plan{{QStringLiteral("url"), m_server->Url(QStringLiteral("contact.php"))},
                           {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("attempts"), QJsonArray{attempt}}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("attempts-plan.json")));
    const QJsonObject seen = result.value(QStringLiteral("attempts")).toArray().first().toObject();
    const std::string dump = QJsonDocument(result).toJson().toStdString() + m_server->Log();

    // What the visitor sees: the form again, the values as typed, the message where errors show.
    EXPECT_TRUE(seen.value(QStringLiteral("navigated")).toBool()) << dump;
    const QString text = seen.value(QStringLiteral("text")).toString();
    EXPECT_FALSE(text.contains(QStringLiteral("Thank you"), Qt::CaseInsensitive)) << dump;
    EXPECT_EQ(seen.value(QStringLiteral("errors")).toArray(), QJsonArray{kTryAgain}) << dump;
    const QJsonObject values = seen.value(QStringLiteral("values")).toObject();
    EXPECT_EQ(values.value(QStringLiteral("name")).toString(), QStringLiteral("Anna Lind")) << dump;
    EXPECT_EQ(values.value(QStringLiteral("comments")).toString(), QStringLiteral("Call me")) << dump;
    EXPECT_TRUE(QDir(m_server->MailFolder()).isEmpty()) << "no mail was kept";

    // What the owner reads in the form's log ("View log file").
    const QString log = QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/contact-log.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("[error] The form mail to owner@example.com was not sent\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[error] The submission was lost: no step kept it")))
        << log.toStdString();
}

// A double click on Submit, with the button's loading sign and without it:
// the page sends the form once, the visitor gets the thank-you page, and the
// owner one row and one mail.
TEST_F(SubmissionOutcomeTest, DoubleClickOnSubmitKeepsTheSubmissionOnce)
{
    for (const int lock : {1, 0}) {
        SCOPED_TRACE(lock ? "with the loading sign" : "without the loading sign");
        const QString site = m_dir.filePath(QStringLiteral("site%1").arg(lock));
        std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, true);
        auto* button = dynamic_cast<CSubmitButton*>(
            form->GetElementContainer()->GetElementByName(QStringLiteral("Submit")));
        ASSERT_NE(button, nullptr);
        button->SetSubmitLock(lock);
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        const QString errors = GenerateForm(form.get(), &m_install, site, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        CPhpServer server(site, m_dir.filePath(QStringLiteral("work%1").arg(lock)));
        const QString error = server.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();

        const QJsonObject attempt{
            {QStringLiteral("fill"),
             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anna Lind")},
                         {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Once")}}},
            {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")},
            {QStringLiteral("double"), true}};
        const QJsonObject plan{{QStringLiteral("url"), server.Url(QStringLiteral("contact.php"))},
                               {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                               {QStringLiteral("attempts"), QJsonArray{attempt}}};
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                             m_dir.filePath(QStringLiteral("double-plan%1.json").arg(lock)));
        const QJsonObject seen = result.value(QStringLiteral("attempts")).toArray().first().toObject();
        const std::string dump = QJsonDocument(result).toJson().toStdString() + server.Log();

        EXPECT_EQ(seen.value(QStringLiteral("posts")).toInt(), 1) << dump;
        EXPECT_TRUE(seen.value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
            << dump;
        const QList<QStringList> rows =
            ParseCsv(QString::fromUtf8(ReadBytes(site + QStringLiteral("/formdata/contact.csv"))));
        ASSERT_EQ(rows.size(), 2) << dump;
        EXPECT_EQ(rows[1].value(0), QStringLiteral("Anna Lind"));
        EXPECT_EQ(QDir(server.MailFolder()).entryList(QDir::Files).size(), 1) << dump;
    }
}

// The visitor sends the form, goes Back, corrects the values and sends the
// page again: the correction is a submission of its own, with its own
// thank-you page, row and mail, and the first stays as it was.
TEST_F(SubmissionOutcomeTest, CorrectedResendAfterBackIsASubmissionOfItsOwn)
{
    std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, true);
    form->GetServerSideData()->SetThankYouPage(
        eThankYouPageContent,
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
            "<body><p id=\"thanks\">Thank you, %name%. Your size: %comments%.</p></body></html>\n"));
    m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
    const QString errors = GenerateForm(form.get(), &m_install, m_out, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString error = m_server->Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const auto send = [](const QString& name, const QString& size) {
        return QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"), name},
                                                 {QStringLiteral("[name=\"comments\"]"), size}}},
            {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
    };
    QJsonObject corrected = send(QStringLiteral("Bob"), QStringLiteral("XL"));
    corrected.insert(QStringLiteral("back"), true);
    const QJsonObject plan{{QStringLiteral("url"), m_server->Url(QStringLiteral("contact.php"))},
                           {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("attempts"),
                            QJsonArray{send(QStringLiteral("Ada"), QStringLiteral("L")), corrected}}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ATTEMPTS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("back-plan.json")));
    const QJsonArray seen = result.value(QStringLiteral("attempts")).toArray();
    const std::string dump = QJsonDocument(result).toJson().toStdString() + m_server->Log();
    ASSERT_EQ(seen.size(), 2) << dump;

    // What the visitor sees after each send: one post, the page of its own values.
    const QStringList thanks{QStringLiteral("Thank you, Ada. Your size: L."),
                             QStringLiteral("Thank you, Bob. Your size: XL.")};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject attempt = seen.at(i).toObject();
        EXPECT_EQ(attempt.value(QStringLiteral("posts")).toInt(), 1) << dump;
        EXPECT_TRUE(attempt.value(QStringLiteral("text")).toString().contains(thanks[i])) << dump;
    }

    // What the owner keeps: both rows and both mails.
    const QList<QStringList> rows =
        ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/contact.csv"))));
    ASSERT_EQ(rows.size(), 3) << dump;
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{QStringLiteral("Ada"), QStringLiteral("L")}));
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{QStringLiteral("Bob"), QStringLiteral("XL")}));
    const QStringList names{QStringLiteral("Name: Ada"), QStringLiteral("Name: Bob")};
    EXPECT_EQ(MailedMarkers(names), names) << dump;
}

// A form of three pages sent, then Back from the thank-you page: the
// browser sends the post that showed the last page again (Reload on its
// "Confirm Form Resubmission"). The earlier pages went with the first
// submission, so the visitor is told what happened on the first page, no
// field they filled is blamed, and nothing is stored twice.
TEST_F(SubmissionOutcomeTest, LastPageAgainAfterBackIsToldItsEarlierPagesAreGone)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());

    const auto step = [](const QJsonObject& fill, const QString& click) {
        return QJsonObject{{QStringLiteral("fill"), fill}, {QStringLiteral("click"), click}};
    };
    const QJsonArray attempts{
        step(QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                         {QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}},
             QStringLiteral("#next_1")),
        step(QJsonObject{}, QStringLiteral("#next_2")),
        step(QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("First")}},
             QStringLiteral("#Submit")),
        QJsonObject{{QStringLiteral("back"), true}}};
    std::string dump;
    const QJsonArray seen =
        RunAttempts(QStringLiteral("survey.php"), attempts, QStringLiteral("pages-back-plan.json"), &dump);
    ASSERT_EQ(seen.size(), 4) << dump;
    EXPECT_TRUE(
        seen.at(2).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;

    const QJsonObject after = seen.at(3).toObject();
    EXPECT_EQ(
        after.value(QStringLiteral("errors")).toArray(),
        QJsonArray{QStringLiteral("This page belongs to a form that was already sent or left for too long: "
                                  "what was entered on its pages is no longer kept, and nothing was sent "
                                  "now. Please fill in the form again.")})
        << dump;
    EXPECT_FALSE(after.value(QStringLiteral("text")).toString().contains(QStringLiteral("Please enter")))
        << dump;
    EXPECT_TRUE(after.value(QStringLiteral("values")).toObject().contains(QStringLiteral("name"))) << dump;

    const QList<QStringList> rows =
        ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/survey.csv"))));
    ASSERT_EQ(rows.size(), 2) << dump;
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("Ada"), QStringLiteral("ada@example.com"),
                                    QStringLiteral("First")}));
}

// The upload widget after Back from the thank-you page: the file went with
// the first submission, so the widget names it and asks for it again, and
// the first send of the corrected page without it is stopped with that note;
// a second send goes without the file, as the visitor then chose.
TEST_F(SubmissionOutcomeTest, UploadWidgetAfterBackAsksForTheFileAgain)
{
    ASSERT_NO_FATAL_FAILURE(ServeContactWithWidget());

    const auto send = [](const QString& comments) {
        return QJsonObject{
            {QStringLiteral("fill"), QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                                                 {QStringLiteral("[name=\"comments\"]"), comments}}},
            {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
    };
    QJsonObject first = send(QStringLiteral("First"));
    first.insert(QStringLiteral("files"),
                 QJsonObject{{QStringLiteral("#docs_container input[type=file]"),
                              QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("scan.pdf")},
                                                     {QStringLiteral("size"), 300}}}}});
    first.insert(QStringLiteral("wait"), QStringLiteral("#docs_container input[name=\"bvn_upload_docs[]\"]"));
    QJsonObject corrected = send(QStringLiteral("Corrected"));
    corrected.insert(QStringLiteral("back"), true);
    corrected.insert(QStringLiteral("wait"), QStringLiteral("#docs_container .bvn_upload_resend"));
    std::string dump;
    const QJsonArray seen = RunAttempts(QStringLiteral("contact.php"),
                                        QJsonArray{first, corrected, send(QStringLiteral("Corrected"))},
                                        QStringLiteral("widget-back-plan.json"), &dump);
    ASSERT_EQ(seen.size(), 3) << dump;
    EXPECT_TRUE(
        seen.at(0).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;
    const QJsonObject asked = seen.at(1).toObject();
    EXPECT_EQ(asked.value(QStringLiteral("posts")).toInt(), 0) << dump;
    EXPECT_TRUE(
        asked.value(QStringLiteral("text"))
            .toString()
            .contains(QStringLiteral(
                "Sent with your earlier submission: scan.pdf. Please attach the files again to send them "
                "with this one.")))
        << dump;
    EXPECT_EQ(asked.value(QStringLiteral("values")).toObject().value(QStringLiteral("comments")).toString(),
              QStringLiteral("Corrected"))
        << dump;
    EXPECT_EQ(seen.at(2).toObject().value(QStringLiteral("posts")).toInt(), 1) << dump;

    const QList<QStringList> rows =
        ParseCsv(QString::fromUtf8(ReadBytes(m_out + QStringLiteral("/formdata/contact.csv"))));
    ASSERT_EQ(rows.size(), 3) << dump;
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{QStringLiteral("Ada"), QStringLiteral("First")}));
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{QStringLiteral("Ada"), QStringLiteral("Corrected")}));
}

// A form of several pages filled in two tabs of one browser, the second
// begun while the first is on its way: each tab's submission is stored
// with its own pages.
TEST_F(SubmissionOutcomeTest, TwoTabsOfAFormOfSeveralPagesEachSendTheirOwnPages)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const QJsonObject none;
    const QJsonArray steps{
        Step(0, true, Person(QStringLiteral("Ada")), QStringLiteral("#next_1")),
        Step(1, true, Person(QStringLiteral("Bob")), QStringLiteral("#next_1")),
        Step(0, false, none, QStringLiteral("#next_2")),
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("From Ada")}},
             QStringLiteral("#Submit")),
        Step(1, false, none, QStringLiteral("#next_2")),
        Step(1, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("From Bob")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("tabs-pages.json"), &dump);
    ASSERT_EQ(seen.size(), 6) << dump;
    for (const int sent : {3, 5})
        EXPECT_TRUE(seen.at(sent)
                        .toObject()
                        .value(QStringLiteral("text"))
                        .toString()
                        .contains(QStringLiteral("Thank you")))
            << dump;
    ExpectSurveyRows({{QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QStringLiteral("From Ada")},
                      {QStringLiteral("Bob"), QStringLiteral("bob@example.com"), QStringLiteral("From Bob")}},
                     dump);
}

// A form with a confirmation page in two tabs: each tab's Confirm stores,
// mails and thanks for the values that tab showed.
TEST_F(SubmissionOutcomeTest, TwoTabsOfAConfirmationFormEachConfirmTheirOwnValues)
{
    ASSERT_NO_FATAL_FAILURE(ServeConfirmedContact());
    const QJsonArray steps{Step(0, true, ContactFill(QStringLiteral("Ada"), QStringLiteral("one")), kSubmit),
                           Step(1, true, ContactFill(QStringLiteral("Bob"), QStringLiteral("two")), kSubmit),
                           Step(0, false, {}, kConfirm), Step(1, false, {}, kConfirm)};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("contact.php"), steps, false, QStringLiteral("tabs-confirm.json"), &dump);
    ASSERT_EQ(seen.size(), 4) << dump;
    EXPECT_TRUE(TextAt(seen, 0).contains(QStringLiteral("Please check: Ada, one"))) << dump;
    EXPECT_TRUE(TextAt(seen, 2).contains(QStringLiteral("Thank you, Ada: one."))) << dump;
    EXPECT_TRUE(TextAt(seen, 3).contains(QStringLiteral("Thank you, Bob: two."))) << dump;
    ExpectAdaAndBobKept(dump);
}

// A tab duplicated from another's history entry (which a browser copies with
// the key of the form's copy it holds, and the tab's session storage) goes
// on as a submission of its own: each tab's row holds its own pages.
TEST_F(SubmissionOutcomeTest, DuplicatedTabOfAFormOfSeveralPagesSendsItsOwnPages)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const auto comments = [](const QString& text) {
        return QJsonObject{{QStringLiteral("[name=\"comments\"]"), text}};
    };
    QJsonObject duplicate = Step(1, false, Person(QStringLiteral("Bob")), QStringLiteral("#next_1"));
    duplicate.insert(QStringLiteral("duplicateOf"), 0);
    const QJsonArray steps{Step(0, true, {}, {}),
                           duplicate,
                           Step(0, false, Person(QStringLiteral("Ada")), QStringLiteral("#next_1")),
                           Step(1, false, {}, QStringLiteral("#next_2")),
                           Step(0, false, {}, QStringLiteral("#next_2")),
                           Step(0, false, comments(QStringLiteral("From Ada")), QStringLiteral("#Submit")),
                           Step(1, false, comments(QStringLiteral("From Bob")), QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("duplicate-pages.json"), &dump);
    ASSERT_EQ(seen.size(), 7) << dump;
    for (const int sent : {5, 6})
        EXPECT_TRUE(seen.at(sent)
                        .toObject()
                        .value(QStringLiteral("text"))
                        .toString()
                        .contains(QStringLiteral("Thank you")))
            << dump;
    ExpectSurveyRows({{QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QStringLiteral("From Ada")},
                      {QStringLiteral("Bob"), QStringLiteral("bob@example.com"), QStringLiteral("From Bob")}},
                     dump);
}

// The same on a form with a confirmation page: each tab's confirmation
// shows, stores, mails and thanks with that tab's values.
TEST_F(SubmissionOutcomeTest, DuplicatedTabOfAConfirmationFormConfirmsItsOwnValues)
{
    ASSERT_NO_FATAL_FAILURE(ServeConfirmedContact());
    QJsonObject duplicate =
        Step(1, false, ContactFill(QStringLiteral("Bob"), QStringLiteral("two")), kSubmit);
    duplicate.insert(QStringLiteral("duplicateOf"), 0);
    const QJsonArray steps{Step(0, true, {}, {}), duplicate,
                           Step(0, false, ContactFill(QStringLiteral("Ada"), QStringLiteral("one")), kSubmit),
                           Step(0, false, {}, kConfirm), Step(1, false, {}, kConfirm)};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("contact.php"), steps, false, QStringLiteral("duplicate-confirm.json"), &dump);
    ASSERT_EQ(seen.size(), 5) << dump;
    EXPECT_TRUE(TextAt(seen, 1).contains(QStringLiteral("Please check: Bob, two"))) << dump;
    EXPECT_TRUE(TextAt(seen, 2).contains(QStringLiteral("Please check: Ada, one"))) << dump;
    EXPECT_TRUE(TextAt(seen, 3).contains(QStringLiteral("Thank you, Ada: one."))) << dump;
    EXPECT_TRUE(TextAt(seen, 4).contains(QStringLiteral("Thank you, Bob: two."))) << dump;
    ExpectAdaAndBobKept(dump);
}

// Chromium's own Duplicate of a tab that shows the confirmation page offers
// to send its post again; sent again (Reload) after the first tab went
// back and changed the name, it changes nothing of the first tab: that
// tab's Confirm thanks, stores and mails the newer name, and the duplicated
// tab's confirmation is its own and is sent with what it showed.
TEST_F(SubmissionOutcomeTest, PostSentAgainInABrowserDuplicatedTabLeavesTheFirstTabsNewerConfirmation)
{
    ASSERT_NO_FATAL_FAILURE(ServeConfirmedContact());
    QJsonObject back =
        Step(0, false, ContactFill(QStringLiteral("second"), QStringLiteral("hello")), kSubmit);
    back.insert(QStringLiteral("back"), true);
    const QJsonArray steps{
        Step(0, true, ContactFill(QStringLiteral("first"), QStringLiteral("hello")), kSubmit),
        BrowserDuplicate(1, 0),
        back,
        Reload(1, {}),
        Step(0, false, {}, kConfirm),
        Step(1, false, {}, kConfirm)};
    std::string dump;
    const QJsonArray seen = RunTabs(QStringLiteral("contact.php"), steps, false,
                                    QStringLiteral("browser-duplicate-confirm.json"), &dump);
    ASSERT_EQ(seen.size(), 6) << dump;
    EXPECT_TRUE(TextAt(seen, 0).contains(QStringLiteral("Please check: first, hello"))) << dump;
    EXPECT_TRUE(TextAt(seen, 1).contains(QStringLiteral("Confirm Form Resubmission"))) << dump;
    EXPECT_TRUE(TextAt(seen, 2).contains(QStringLiteral("Please check: second, hello"))) << dump;
    EXPECT_TRUE(TextAt(seen, 3).contains(QStringLiteral("Please check: first, hello"))) << dump;
    EXPECT_TRUE(TextAt(seen, 4).contains(QStringLiteral("Thank you, second: hello."))) << dump;
    EXPECT_TRUE(TextAt(seen, 5).contains(QStringLiteral("Thank you, first: hello."))) << dump;
    const QList<QStringList> rows = Rows(QStringLiteral("contact"));
    ASSERT_EQ(rows.size(), 3) << dump;
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{QStringLiteral("second"), QStringLiteral("hello")})) << dump;
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{QStringLiteral("first"), QStringLiteral("hello")})) << dump;
    EXPECT_EQ(MailedMarkers({QStringLiteral("Name: second"), QStringLiteral("Name: first")}),
              (QStringList{QStringLiteral("Name: first"), QStringLiteral("Name: second")}))
        << dump;
}

// The same on the first page of the survey: the first page sent again in
// the duplicated tab leaves the first tab's newer first page, and each tab
// sends its own pages.
TEST_F(SubmissionOutcomeTest, FirstPageSentAgainInABrowserDuplicatedTabLeavesTheFirstTabsNewerPage)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const auto comments = [](const QString& text) {
        return QJsonObject{{QStringLiteral("[name=\"comments\"]"), text}};
    };
    QJsonObject back = Step(0, false, Person(QStringLiteral("Second")), QStringLiteral("#next_1"));
    back.insert(QStringLiteral("back"), true);
    const QJsonArray steps{Step(0, true, Person(QStringLiteral("First")), QStringLiteral("#next_1")),
                           BrowserDuplicate(1, 0),
                           back,
                           Reload(1, QStringLiteral("#next_2")),
                           Step(0, false, {}, QStringLiteral("#next_2")),
                           Step(0, false, comments(QStringLiteral("From A")), QStringLiteral("#Submit")),
                           Step(1, false, comments(QStringLiteral("From B")), QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen = RunTabs(QStringLiteral("survey.php"), steps, false,
                                    QStringLiteral("browser-duplicate-pages.json"), &dump);
    ASSERT_EQ(seen.size(), 7) << dump;
    EXPECT_TRUE(TextAt(seen, 1).contains(QStringLiteral("Confirm Form Resubmission"))) << dump;
    for (const int sent : {5, 6})
        EXPECT_TRUE(TextAt(seen, sent).contains(QStringLiteral("Thank you"))) << dump;
    ExpectSurveyRows(
        {{QStringLiteral("Second"), QStringLiteral("second@example.com"), QStringLiteral("From A")},
         {QStringLiteral("First"), QStringLiteral("first@example.com"), QStringLiteral("From B")}},
        dump);
}

// Her last page with a file of the upload widget, duplicated by Chromium
// and sent again there: the duplicate goes on from a copy of her newest
// state, which names the same stored file. Each tab then sends: each
// submission holds her file (the first moved it, the second finds it where
// it went), none goes without it.
TEST_F(SubmissionOutcomeTest, UploadWidgetFileOfAFollowedCopyGoesWithBothSubmissions)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurveyWithWidget());
    const auto comments = [](const QString& text) {
        return QJsonObject{{QStringLiteral("[name=\"comments\"]"), text}};
    };
    QJsonObject second = WithWidgetFile(
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"details\"]"), QStringLiteral("her details")}},
             QStringLiteral("#next_2")),
        QStringLiteral("scan.pdf"), 300);
    second.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    const QJsonArray steps{Step(0, true, Person(QStringLiteral("Vera")), QStringLiteral("#next_1")),
                           second,
                           BrowserDuplicate(1, 0),
                           Reload(1, {}),
                           Step(0, false, comments(QStringLiteral("From A")), QStringLiteral("#Submit")),
                           Step(1, false, comments(QStringLiteral("From B")), QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen = RunTabs(QStringLiteral("survey.php"), steps, false,
                                    QStringLiteral("widget-followed-copy.json"), &dump);
    ASSERT_EQ(seen.size(), 6) << dump;
    for (const int sent : {4, 5})
        EXPECT_TRUE(TextAt(seen, sent).contains(QStringLiteral("Thank you"))) << dump;
    const QList<QStringList> rows = Rows(QStringLiteral("survey"));
    ASSERT_EQ(rows.size(), 3) << dump;
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(rows[row].size(), 4) << dump;
        EXPECT_EQ(rows[row][1], QStringLiteral("her details")) << dump;
        EXPECT_TRUE(rows[row][2].contains(QStringLiteral("scan.pdf"))) << dump;
        EXPECT_TRUE(QFileInfo::exists(m_out + QStringLiteral("/formdata/uploads/") + rows[row][2])) << dump;
    }
    EXPECT_EQ(QSet<QString>({rows[1][3], rows[2][3]}), QSet<QString>({QStringLiteral("From A"), QStringLiteral("From B")}))
        << dump;
}

// Her tab on page 3 (details and a file on page 2), duplicated by Chromium;
// the duplicate goes back, changes the details and sends first. Her own
// tab's pages stay hers until she sends: her Back brings page 2 back with
// her details and file, and her submission holds them.
TEST_F(SubmissionOutcomeTest, TabWhoseBrowserDuplicateSentFirstKeepsItsPages)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurveyWithWidget());
    const auto fill = [](const char* field, const QString& text) {
        return QJsonObject{{QStringLiteral("[name=\"%1\"]").arg(QLatin1String(field)), text}};
    };
    const auto back = [](int tab, const QJsonObject& fill, const QString& click) {
        QJsonObject step = Step(tab, false, fill, click);
        step.insert(QStringLiteral("back"), true);
        return step;
    };
    QJsonObject second = WithWidgetFile(
        Step(0, false, fill("details", QStringLiteral("her details")), QStringLiteral("#next_2")),
        QStringLiteral("scan.pdf"), 300);
    second.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    const QJsonArray steps{
        Step(0, true, Person(QStringLiteral("Vera")), QStringLiteral("#next_1")),
        second,                 // 1: A on page 3
        BrowserDuplicate(1, 0), // 2: B
        Reload(1, {}),          // 3: B on page 3
        back(1, fill("details", QStringLiteral("his details")),
             QStringLiteral("#next_2")), // 4: B's page 2 changed
        Step(1, false, fill("comments", QStringLiteral("From B")), QStringLiteral("#Submit")), // 5: B sends
        back(0, {}, {}),                               // 6: A's Back to page 2
        Step(0, false, {}, QStringLiteral("#next_2")), // 7: A's page 3
        Step(0, false, fill("comments", QStringLiteral("From A")), QStringLiteral("#Submit"))}; // 8: A sends
    std::string dump;
    const QJsonArray seen = RunTabs(QStringLiteral("survey.php"), steps, false,
                                    QStringLiteral("duplicate-sent-first.json"), &dump);
    ASSERT_EQ(seen.size(), 9) << dump;
    for (const int sent : {5, 8})
        EXPECT_TRUE(TextAt(seen, sent).contains(QStringLiteral("Thank you"))) << sent << dump;
    EXPECT_EQ(
        seen.at(6).toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("details")).toString(),
        QStringLiteral("her details"))
        << dump;
    EXPECT_TRUE(TextAt(seen, 6).contains(QStringLiteral("scan.pdf"))) << dump;
    const QList<QStringList> rows = Rows(QStringLiteral("survey"));
    ASSERT_EQ(rows.size(), 3) << dump;
    QStringList details;
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(rows[row].size(), 4) << dump;
        details.append(rows[row][1] + u'|' + rows[row][3]);
        EXPECT_TRUE(rows[row][2].contains(QStringLiteral("scan.pdf"))) << dump;
        EXPECT_TRUE(QFileInfo::exists(m_out + QStringLiteral("/formdata/uploads/") + rows[row][2])) << dump;
    }
    EXPECT_EQ(details,
              (QStringList{QStringLiteral("his details|From B"), QStringLiteral("her details|From A")}))
        << dump;
}

// A page of another site loads the survey itself, keeps the key of its copy
// and makes the visitor's Chromium post it (Back from the second page, at
// the top of her tab); she fills the pages at the form's real address. The
// site's owner, with a plain HTTP client and the key he knows, then goes
// back with it, takes it up as a duplicated tab would, and sends the first
// page anew with his own name: no answer holds anything she typed, and her
// submission holds her values alone.
TEST_F(SubmissionOutcomeTest, KeyPlantedByAPageOfAnotherSiteGivesItsOwnerNothingOfTheVisitor)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const SHttpResponse loaded = HttpRequest(m_server->Port(), "GET", "/survey.php");
    const SHtmlForm form = ParseForm(loaded.Text());
    ASSERT_TRUE(form.found && form.Find(QStringLiteral("bvn_form_copy"))) << loaded.Text().toStdString();
    const QString known = form.Find(QStringLiteral("bvn_form_copy"))->value;
    // The survey's first page as his page or client posts it, with those fields set.
    const auto posted = [&form](const QMap<QString, QString>& set) {
        QList<QPair<QString, QString>> fields = FilledFields(form, set);
        for (auto it = set.begin(); it != set.end(); ++it)
            if (!form.Find(it.key()))
                fields.append({it.key(), it.value()});
        return fields;
    };
    const auto back = [&](const QString& copy, int fromPage) {
        return posted({{QStringLiteral("bvn_form_copy"), copy},
                       {QStringLiteral("bvn_form_page_num"), QString::number(fromPage)},
                       {QStringLiteral("bvn_prev_page"), QStringLiteral("Back")}});
    };

    CPhpServer otherSite(m_dir.filePath(QStringLiteral("other-site")),
                         m_dir.filePath(QStringLiteral("other-server")));
    QString planted;
    for (const auto& [name, value] : back(known, 1))
        planted += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\"/>")
                       .arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("other-site"))));
    ASSERT_TRUE(
        WriteBytes(m_dir.filePath(QStringLiteral("other-site/partner.html")),
                   (QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Partner"
                                   "</title></head><body onload=\"document.forms[0].submit()\">"
                                   "<p>Fill in our partner's survey</p><form method=\"post\" action=\"") +
                    m_server->Url(QStringLiteral("survey.php")) + QStringLiteral("\">") + planted +
                    QStringLiteral("</form></body></html>\n"))
                       .toUtf8()));
    const QString started = otherSite.Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();

    const auto client = [](const QList<QPair<QString, QString>>& fields) {
        return QJsonObject{{QStringLiteral("post"), QString::fromUtf8(FormBody(fields))}};
    };
    QJsonObject arrives = Step(0, false, {}, {});
    arrives.insert(QStringLiteral("goto"), otherSite.Url(QStringLiteral("partner.html")));
    QJsonObject details = Step(
        0, false, QJsonObject{{QStringLiteral("[name=\"details\"]"), QStringLiteral("my card ends 4242")}},
        QStringLiteral("#next_2"));
    details.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    const QString taken = QString(32, QLatin1Char('c'));
    const auto takenUp = [&](int fromPage) {
        QList<QPair<QString, QString>> fields = back(taken, fromPage);
        fields.append({QStringLiteral("bvn_form_copy_from"), known});
        return fields;
    };
    const QJsonArray steps{
        arrives, Step(0, false, Person(QStringLiteral("Vera")), QStringLiteral("#next_1")), details,
        // His client, while she is on the last page.
        client(back(known, 1)), client(back(known, 2)), client(takenUp(1)), client(takenUp(2)),
        client(posted({{QStringLiteral("bvn_form_copy"), known},
                       {QStringLiteral("name"), QStringLiteral("Mallory")},
                       {QStringLiteral("email"), QStringLiteral("mal@example.com")},
                       {QStringLiteral("next_1"), QStringLiteral("Next")}})),
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("fine")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("planted-key.json"), &dump);
    dump += otherSite.Log();
    ASSERT_EQ(seen.size(), 9) << dump;
    // She met the survey's first page, and went on to its last.
    const auto fields = [&seen](int step) {
        return seen.at(step).toObject().value(QStringLiteral("values")).toObject();
    };
    EXPECT_TRUE(fields(0).contains(QStringLiteral("name")) && fields(0).contains(QStringLiteral("email")))
        << dump;
    EXPECT_TRUE(fields(2).contains(QStringLiteral("comments")) && !fields(2).contains(QStringLiteral("name")))
        << dump;
    for (int post = 3; post <= 7; ++post) {
        SCOPED_TRACE(post);
        const QString answer = TextAt(seen, post);
        EXPECT_EQ(seen.at(post).toObject().value(QStringLiteral("status")).toInt(), 200) << dump;
        EXPECT_TRUE(answer.contains(QStringLiteral("bvn_form_page_num"))) << answer.toStdString();
        for (const QString& hers : {QStringLiteral("Vera"), QStringLiteral("vera@"), QStringLiteral("4242")})
            EXPECT_FALSE(answer.contains(hers)) << answer.toStdString();
    }
    EXPECT_TRUE(TextAt(seen, 8).contains(QStringLiteral("Thank you"))) << dump;
    ExpectSurveyRows({{QStringLiteral("Vera"), QStringLiteral("vera@example.com"), QStringLiteral("fine")}},
                     dump);
}

// The browser's own Back, Forward and Reload on the survey with the upload
// widget: each page sent again comes back as the visitor left it (her
// details, her file), the first page changed after Back goes on to her
// second page whole, and the submission holds what she entered last.
// The browser's history at every page, in each script style of the form.
class HistoryInScriptStylesTest : public SubmissionOutcomeTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        SubmissionOutcomeTest::SetUp();
        m_scriptStyle = GetParam();
    }
};

TEST_P(HistoryInScriptStylesTest, BrowsersBackForwardAndReloadBringTheLaterPagesBack)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurveyWithWidget());
    const auto details = [](const QString& text) {
        return QJsonObject{{QStringLiteral("[name=\"details\"]"), text}};
    };
    const auto back = [](const QJsonObject& fill, const QString& click) {
        QJsonObject step = Step(0, false, fill, click);
        step.insert(QStringLiteral("back"), true);
        return step;
    };
    QJsonObject forward = Step(0, false, {}, {});
    forward.insert(QStringLiteral("forward"), true);
    QJsonObject attach = WithWidgetFile(Step(0, false, {}, {}), QStringLiteral("scan.pdf"), 300);
    attach.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    QJsonObject second = Step(0, false, details(QStringLiteral("first details")), QStringLiteral("#next_2"));
    second.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    const QString widgetFile = QStringLiteral("#docs_container input[name=\"bvn_upload_docs[]\"]");
    QJsonObject reloaded = Reload(0, {});
    reloaded.insert(QStringLiteral("wait"), widgetFile);
    const QJsonArray steps{
        Step(0, true, Person(QStringLiteral("Vera")), QStringLiteral("#next_1")),
        attach,
        reloaded,                                   // 2: Reload on page 2 after attaching the file
        second,                                     // 3: page 3
        back({}, {}),                               // 4: Back to page 2, sent again
        back(QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Vera B")}},
             QStringLiteral("#next_1")),            // 5: Back to page 1, changed, Next
        Step(0, false, details(QStringLiteral("second details")), QStringLiteral("#next_2")),
        Reload(0, {}),                              // 7: Reload on page 3
        back({}, {}),                               // 8: Back to page 2, sent again
        forward,                                    // 9: Forward to page 3, sent again
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("fine")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("history-pages.json"), &dump);
    ASSERT_EQ(seen.size(), 11) << dump;
    const auto value = [&seen](int step, const QString& field) {
        return seen.at(step).toObject().value(QStringLiteral("values")).toObject().value(field).toString();
    };
    for (const int page2 : {2, 4, 5, 8}) {
        SCOPED_TRACE(page2);
        EXPECT_TRUE(TextAt(seen, page2).contains(QStringLiteral("scan.pdf"))) << dump;
        EXPECT_TRUE(seen.at(page2).toObject().value(QStringLiteral("errors")).toArray().isEmpty()) << dump;
    }
    EXPECT_EQ(value(4, QStringLiteral("details")), QStringLiteral("first details")) << dump;
    EXPECT_EQ(value(5, QStringLiteral("details")), QStringLiteral("first details")) << dump;
    EXPECT_EQ(value(8, QStringLiteral("details")), QStringLiteral("second details")) << dump;
    for (const int page3 : {3, 6, 7, 9})
        EXPECT_TRUE(seen.at(page3).toObject().value(QStringLiteral("values")).toObject().contains(
            QStringLiteral("comments")))
            << page3 << dump;
    EXPECT_TRUE(TextAt(seen, 10).contains(QStringLiteral("Thank you"))) << dump;

    // What the owner keeps: one row and one mail, with the later pages.
    ExpectSurveyRowWithTheFile(QStringLiteral("Vera B"), QStringLiteral("second details"), dump);
    EXPECT_EQ(MailedMarkers({QStringLiteral("Details: second details")}),
              QStringList{QStringLiteral("Details: second details")})
        << dump;
    EXPECT_EQ(MailedMarkers({QStringLiteral("scan.pdf")}), QStringList{QStringLiteral("scan.pdf")}) << dump;
}

// A first page with a captcha keeps the key its code belongs to: shown
// again by the browser's Back, changed and sent, it goes on to her second
// page whole all the same, and the submission holds both.
TEST_P(HistoryInScriptStylesTest, FirstPageWithACaptchaAgainAfterBackGoesOnToTheLaterPages)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurveyWithWidget(true));
    QJsonObject first = Step(0, true, Person(QStringLiteral("Vera")), QStringLiteral("#next_1"));
    first.insert(QStringLiteral("captcha"), QStringLiteral("bvn_captcha_captcha"));
    QJsonObject second = WithWidgetFile(
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"details\"]"), QStringLiteral("her details")}},
             QStringLiteral("#next_2")),
        QStringLiteral("scan.pdf"), 300);
    second.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    QJsonObject again = Step(0, false, QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Vera B")}},
                             QStringLiteral("#next_1"));
    again.insert(QStringLiteral("back"), true);
    again.insert(QStringLiteral("captcha"), QStringLiteral("bvn_captcha_captcha"));
    QJsonObject twice = again;
    twice.remove(QStringLiteral("fill"));
    twice.remove(QStringLiteral("captcha"));
    twice.remove(QStringLiteral("click"));
    const QJsonArray steps{
        first, second,
        twice,  // 2: Back to page 2, sent again
        again,  // 3: Back to page 1 (a new captcha), changed, Next
        Step(0, false, {}, QStringLiteral("#next_2")),
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("fine")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("history-captcha.json"), &dump);
    ASSERT_EQ(seen.size(), 6) << dump;
    for (const int page2 : {2, 3}) {
        SCOPED_TRACE(page2);
        EXPECT_EQ(seen.at(page2).toObject().value(QStringLiteral("values")).toObject().value(
                      QStringLiteral("details")).toString(),
                  QStringLiteral("her details"))
            << dump;
        EXPECT_TRUE(TextAt(seen, page2).contains(QStringLiteral("scan.pdf"))) << dump;
    }
    EXPECT_TRUE(TextAt(seen, 5).contains(QStringLiteral("Thank you"))) << dump;
    ExpectSurveyRowWithTheFile(QStringLiteral("Vera B"), QStringLiteral("her details"), dump);
}

INSTANTIATE_TEST_SUITE_P(ScriptStyles, HistoryInScriptStylesTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "OneScript" : "SeveralScripts");
                         });

// Loads and reloads of the form in another tab take nothing from the tab in
// use: it goes on from its second page and sends its own first page.
TEST_F(SubmissionOutcomeTest, ReloadsInAnotherTabLeaveATabInUseItsPages)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    QJsonObject reloads = Step(1, true, {}, {});
    reloads.insert(QStringLiteral("reloads"), 20);
    const QJsonArray steps{
        Step(0, true,
             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                         {QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}},
             QStringLiteral("#next_1")),
        reloads, Step(0, false, {}, QStringLiteral("#next_2")),
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("From Ada")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, false, QStringLiteral("reloads.json"), &dump);
    ASSERT_EQ(seen.size(), 4) << dump;
    EXPECT_FALSE(seen.at(2)
                     .toObject()
                     .value(QStringLiteral("text"))
                     .toString()
                     .contains(QStringLiteral("already sent")))
        << dump;
    EXPECT_TRUE(
        seen.at(3).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;
    ExpectSurveyRows({{QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QStringLiteral("From Ada")}},
                     dump);
}

// A browser that refuses cookies, in two tabs: the confirmation form goes
// from the page to its confirmation and to the thank-you page in each tab,
// with the values that tab showed, and each is stored and mailed once (the
// key of each tab's copy of the form travels in its page, not in a cookie).
TEST_F(SubmissionOutcomeTest, BrowserThatRefusesCookiesSendsAConfirmationFormFromEachTab)
{
    ASSERT_NO_FATAL_FAILURE(ServeConfirmedContact());
    const QJsonArray steps{Step(0, true, ContactFill(QStringLiteral("Ada"), QStringLiteral("one")), kSubmit),
                           Step(1, true, ContactFill(QStringLiteral("Bob"), QStringLiteral("two")), kSubmit),
                           Step(0, false, {}, kConfirm), Step(1, false, {}, kConfirm)};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("contact.php"), steps, true, QStringLiteral("cookies-confirm.json"), &dump);
    ASSERT_EQ(seen.size(), 4) << dump;
    EXPECT_TRUE(TextAt(seen, 0).contains(QStringLiteral("Please check: Ada, one"))) << dump;
    EXPECT_TRUE(TextAt(seen, 2).contains(QStringLiteral("Thank you, Ada: one."))) << dump;
    EXPECT_TRUE(TextAt(seen, 3).contains(QStringLiteral("Thank you, Bob: two."))) << dump;
    ExpectAdaAndBobKept(dump);
}

// The form of several pages in a browser that refuses cookies: every page's
// values reach the data file.
TEST_F(SubmissionOutcomeTest, FormOfSeveralPagesInABrowserThatRefusesCookiesIsSent)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const QJsonObject none;
    const QJsonArray steps{
        Step(0, true,
             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                         {QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}},
             QStringLiteral("#next_1")),
        Step(0, false, none, QStringLiteral("#next_2")),
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("From Ada")}},
             QStringLiteral("#Submit"))};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, true, QStringLiteral("cookies-pages.json"), &dump);
    ASSERT_EQ(seen.size(), 3) << dump;
    EXPECT_TRUE(
        seen.at(2).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;
    ExpectSurveyRows({{QStringLiteral("Ada"), QStringLiteral("ada@example.com"), QStringLiteral("From Ada")}},
                     dump);
}

// In a browser that refuses cookies the server has no mark of hers to bring
// her later pages back after the browser's Back: page 1, page 2, page 3, then
// Back to page 2 (the post sent again, as she confirms) and Back to page 1,
// the name changed and sent. Each page she gets says that the later pages
// must be filled in again, rather than showing them empty without a word.
TEST_F(SubmissionOutcomeTest, BrowserThatRefusesCookiesIsToldItsLaterPagesMustBeFilledAgainAfterBack)
{
    ASSERT_NO_FATAL_FAILURE(ServeSurvey());
    const QJsonObject back{{QStringLiteral("tab"), 0}, {QStringLiteral("back"), true}};
    QJsonObject changed =
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada B")}},
             QStringLiteral("#next_1"));
    changed.insert(QStringLiteral("back"), true);
    QJsonObject details =
        Step(0, false, QJsonObject{{QStringLiteral("[name=\"details\"]"), QStringLiteral("her details")}},
             QStringLiteral("#next_2"));
    details.insert(QStringLiteral("check"), QJsonArray{QStringLiteral("#more")});
    const QJsonArray steps{
        Step(0, true,
             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                         {QStringLiteral("[name=\"email\"]"), QStringLiteral("ada@example.com")}},
             QStringLiteral("#next_1")),
        details, back, changed};
    std::string dump;
    const QJsonArray seen =
        RunTabs(QStringLiteral("survey.php"), steps, true, QStringLiteral("cookies-back.json"), &dump);
    ASSERT_EQ(seen.size(), 4) << dump;
    const QString told = QStringLiteral("An earlier page was sent again: what you had entered on the pages "
                                        "after it, and the files attached there, "
                                        "could not be brought back here (the browser keeps no cookie of this "
                                        "form here). Please fill in this page "
                                        "and the next ones again.");
    EXPECT_TRUE(seen.at(1).toObject().value(QStringLiteral("errors")).toArray().isEmpty()) << dump;
    for (const int at : {2, 3}) {
        const QJsonObject page = seen.at(at).toObject();
        EXPECT_TRUE(page.value(QStringLiteral("text")).toString().contains(QStringLiteral("Tell us more")))
            << dump;
        EXPECT_EQ(page.value(QStringLiteral("errors")).toArray(), QJsonArray{told}) << at << dump;
    }
}

// After a form was sent with a file of the upload widget, the form opened
// again in a new tab is a new visit: no note of the earlier files, and its
// first send goes.
TEST_F(SubmissionOutcomeTest, UploadWidgetNoteBelongsOnlyToTheCopyThatSentTheFile)
{
    ASSERT_NO_FATAL_FAILURE(ServeContactWithWidget());

    const auto fill = [](const QString& comments) {
        return QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                           {QStringLiteral("[name=\"comments\"]"), comments}};
    };
    const QString submit = QStringLiteral("input[type=\"submit\"]");
    const QJsonObject first =
        WithWidgetFile(Step(0, true, fill(QStringLiteral("With the file")), submit), QStringLiteral("plain.txt"), 53);
    std::string dump;
    QJsonObject opened = Step(1, true, {}, {});
    opened.insert(QStringLiteral("response"), QStringLiteral("bvn_file_upload=docs"));
    const QJsonArray seen =
        RunTabs(QStringLiteral("contact.php"),
                QJsonArray{first, opened, Step(1, false, fill(QStringLiteral("Unrelated")), submit)}, false,
                QStringLiteral("widget-new-tab.json"), &dump);
    ASSERT_EQ(seen.size(), 3) << dump;
    EXPECT_TRUE(
        seen.at(0).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;
    EXPECT_FALSE(
        seen.at(1).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("plain.txt")))
        << dump;
    EXPECT_EQ(seen.at(2).toObject().value(QStringLiteral("posts")).toInt(), 1) << dump;
    EXPECT_TRUE(
        seen.at(2).toObject().value(QStringLiteral("text")).toString().contains(QStringLiteral("Thank you")))
        << dump;
    const QList<QStringList> rows = Rows(QStringLiteral("contact"));
    ASSERT_EQ(rows.size(), 3) << dump;
    EXPECT_EQ(rows[2].mid(0, 2), (QStringList{QStringLiteral("Ada"), QStringLiteral("Unrelated")}));
}

// The addresses the pages and the upload widget ask for (which the server's
// log keeps) never hold the key of a copy of the form: its posts carry it.
TEST_F(SubmissionOutcomeTest, NoAddressOfTheFormOrTheUploadWidgetHoldsACopyKey)
{
    ASSERT_NO_FATAL_FAILURE(ServeContactWithWidget());
    const QJsonObject sent =
        WithWidgetFile(Step(0, true,
                            QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ada")},
                                        {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}},
                            QStringLiteral("input[type=\"submit\"]")),
                       QStringLiteral("passport-scan.png"), 40);
    std::string dump;
    const QJsonObject result = RunTabsResult(QStringLiteral("contact.php"), QJsonArray{sent}, false,
                                             QStringLiteral("widget-addresses.json"), &dump);
    const QJsonArray steps = result.value(QStringLiteral("steps")).toArray();
    ASSERT_EQ(steps.size(), 1) << dump;
    EXPECT_TRUE(TextAt(steps, 0).contains(QStringLiteral("Thank you"))) << dump;
    const QJsonArray copies = result.value(QStringLiteral("postedCopies")).toArray();
    ASSERT_FALSE(copies.isEmpty()) << dump;
    const QJsonArray addresses = result.value(QStringLiteral("addresses")).toArray();
    EXPECT_TRUE(std::any_of(addresses.begin(), addresses.end(), [](const QJsonValue& address) {
        return address.toString().contains(QStringLiteral("bvn_file_upload=docs"));
    })) << dump;
    for (const QJsonValue& address : addresses)
        for (const QJsonValue& copy : copies)
            EXPECT_FALSE(address.toString().contains(copy.toString())) << address.toString().toStdString();
}

// A contact form with a file field, served under a post limit, and the
// attempts of attempts_browser.js at it.
class PostLimitTest : public SubmissionOutcomeTest
{
protected:
    void Serve(const QString& postMaxSize)
    {
        std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), false, true);
        genfixtures::AddElement(form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162)
            ->SetCaption(QStringLiteral("Photo"));
        form->InitVisualStyleForAllElements();
        m_install.GetEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
        const QString errors = GenerateForm(form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        m_server->AddIniSetting(QStringLiteral("post_max_size=") + postMaxSize);
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // Typed values, then a file of each size attached and sent in turn.
    QJsonArray Attempt(const QList<int>& fileSizes, std::string* dump)
    {
        QJsonArray attempts;
        for (const int size : fileSizes) {
            QJsonObject attempt{
                {QStringLiteral("files"),
                 QJsonObject{{QStringLiteral("input[name=\"photo\"]"),
                              QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("scan.pdf")},
                                                     {QStringLiteral("size"), size}}}}}},
                {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
            if (attempts.isEmpty())
                attempt[QStringLiteral("fill")] =
                    QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anna Lind")},
                                {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Call me")}};
            attempts.append(attempt);
        }
        return RunAttempts(QStringLiteral("contact.php"), attempts, QStringLiteral("limit-plan.json"), dump);
    }

    // Nothing left the page, which says why and keeps the values.
    void ExpectRefusedOnThePage(const QJsonObject& refused, const QString& limit, const std::string& dump)
    {
        EXPECT_EQ(refused.value(QStringLiteral("posts")).toInt(), 0) << dump;
        EXPECT_FALSE(refused.value(QStringLiteral("navigated")).toBool()) << dump;
        EXPECT_TRUE(
            refused.value(QStringLiteral("text"))
                .toString()
                .contains(QStringLiteral("The attached files are too large to be sent: the server takes at "
                                         "most %1 in all. Please attach smaller files.")
                              .arg(limit)))
            << dump;
        const QJsonObject values = refused.value(QStringLiteral("values")).toObject();
        EXPECT_EQ(values.value(QStringLiteral("name")).toString(), QStringLiteral("Anna Lind")) << dump;
        EXPECT_EQ(values.value(QStringLiteral("comments")).toString(), QStringLiteral("Call me")) << dump;
    }

    // The post went, with what was typed: the owner's mail holds it.
    void ExpectSent(const QJsonObject& sent, const std::string& dump)
    {
        EXPECT_EQ(sent.value(QStringLiteral("posts")).toInt(), 1) << dump;
        EXPECT_FALSE(sent.value(QStringLiteral("text")).toString().contains(QStringLiteral("too large")))
            << dump;
        const QFileInfoList files = QDir(m_server->MailFolder()).entryInfoList(QDir::Files);
        ASSERT_EQ(files.size(), 1) << dump;
        const SMail mail = ParseMail(files.first().filePath());
        QString text = mail.body;
        for (const SMailPart& part : mail.parts)
            text += QString::fromUtf8(part.body);
        EXPECT_TRUE(text.contains(QStringLiteral("Name: Anna Lind"))) << text.toStdString();
    }
};

// A post beyond the server's limit reaches the processor empty: the page
// weighs the attached files first and keeps what the visitor typed.
TEST_F(PostLimitTest, FilesBeyondTheServersLimitAreRefusedBeforeTheFormIsSent)
{
    ASSERT_NO_FATAL_FAILURE(Serve(QStringLiteral("64K")));
    std::string dump;
    const QJsonArray seen = Attempt({100 * 1024, 2 * 1024}, &dump);
    ASSERT_EQ(seen.size(), 2) << dump;
    ExpectRefusedOnThePage(seen.at(0).toObject(), QStringLiteral("64 KB"), dump);
    ExpectSent(seen.at(1).toObject(), dump);
}

// The page weighs what the browser sends, the form's encoding around the
// values included: files and texts that fit the limit only without it are
// refused on the page, not by the server after the typed text is gone.
TEST_F(PostLimitTest, ThePageCountsTheEncodingAroundTheFiles)
{
    ASSERT_NO_FATAL_FAILURE(Serve(QStringLiteral("4K")));
    std::string dump;
    const QJsonArray seen = Attempt({3700, 200}, &dump);
    ASSERT_EQ(seen.size(), 2) << dump;
    ExpectRefusedOnThePage(seen.at(0).toObject(), QStringLiteral("4 KB"), dump);
    ExpectSent(seen.at(1).toObject(), dump);
}

// Without a file attached, texts beyond the limit are what the page names.
TEST_F(PostLimitTest, TextsBeyondTheLimitWithoutAFileAreNamedAsTheCause)
{
    ASSERT_NO_FATAL_FAILURE(Serve(QStringLiteral("4K")));
    const QJsonObject attempt{
        {QStringLiteral("fill"),
         QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anna Lind")},
                     {QStringLiteral("[name=\"comments\"]"), QString(5000, QLatin1Char('c'))}}},
        {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
    std::string dump;
    const QJsonObject refused = RunAttempts(QStringLiteral("contact.php"), QJsonArray{attempt},
                                            QStringLiteral("texts-plan.json"), &dump)
                                    .first()
                                    .toObject();
    EXPECT_EQ(refused.value(QStringLiteral("posts")).toInt(), 0) << dump;
    const QString text = refused.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("What you typed is too large to be sent: the server takes at most 4 KB "
                                     "in all. Please shorten the texts.")))
        << dump;
    EXPECT_FALSE(text.contains(QStringLiteral("attached files"))) << dump;
}

// A small file beside typed texts that alone pass the limit: the texts are
// named as what is too large, not the file.
TEST_F(PostLimitTest, TextsBeyondTheLimitBesideASmallFileAreNamedAsTheCause)
{
    ASSERT_NO_FATAL_FAILURE(Serve(QStringLiteral("4K")));
    const QJsonObject attempt{
        {QStringLiteral("fill"),
         QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anna Lind")},
                     {QStringLiteral("[name=\"comments\"]"), QString(5000, QLatin1Char('c'))}}},
        {QStringLiteral("files"),
         QJsonObject{{QStringLiteral("input[name=\"photo\"]"),
                      QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("note.pdf")},
                                             {QStringLiteral("size"), 53}}}}}},
        {QStringLiteral("click"), QStringLiteral("input[type=\"submit\"]")}};
    std::string dump;
    const QJsonObject refused = RunAttempts(QStringLiteral("contact.php"), QJsonArray{attempt},
                                            QStringLiteral("small-file-plan.json"), &dump)
                                    .first()
                                    .toObject();
    EXPECT_EQ(refused.value(QStringLiteral("posts")).toInt(), 0) << dump;
    const QString text = refused.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("What you typed is too large to be sent: the server takes at most 4 KB "
                                     "in all. Please shorten the texts.")))
        << dump;
    EXPECT_FALSE(text.contains(QStringLiteral("attached files"))) << dump;
}

} // namespace
