// The owner's mail and the auto-response made on their two steps, generated
// and submitted to the generated processor under PHP's server: what the
// owner and the visitor receive, also after the fields of a form made from
// a shipped template were renamed through "Modify" on the element list.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormTemplate.h"
#include "OutputConfig.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "PageAutoResponse.h"
#include "PageConfirmData.h"
#include "PageEditElements.h"
#include "PageFormMailSettings.h"
#include "ProjectTestWizard.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "qtprinters.h"
#include "testwaits.h"

namespace mailpagese2etest {
constexpr const char* kVisitor = "tom@visitor.example";
constexpr const char* kResponseSubject = "Thanks for writing";
// The name edit of the element dialogs.
constexpr int kNameEdit = 1271;

// Waits until the in-place editor has loaded its page and holds text.
bool WaitForEditor(CDlgInplaceEditor* editor)
{
    return QTest::qWaitFor([editor] { return !CDlgInplaceEditor::m_bNavigatePending && !editor->IsEmpty(); },
                           kBvnEngineWaitMs);
}

// Every text of the mail: its body, or the bodies of its parts.
QString MailText(const e2e::SMail& mail)
{
    QString text = mail.body;
    for (const e2e::SMailPart& part : mail.parts)
        text += QString::fromUtf8(part.body);
    return text;
}

// A form generated and submitted under PHP's server, the mails sorted by
// recipient.
class CMailFormTest : public e2e::CServedFormTest
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    struct SSubmission
    {
        e2e::SHttpResponse done;
        QList<e2e::SMail> owner;
        QList<e2e::SMail> visitor;
    };

    // Generates the form, posts values to its page and reads the mails it
    // sent (one to anyone but the owner and the visitor fails the test). The
    // form may be generated and submitted again: the server keeps running
    // and each submission reads only its own mails.
    void Submit(const QMap<QString, QString>& values, SSubmission& sent, QString* warnings = nullptr)
    {
        m_install.GetEmailSettings()->SetFromAddress("forms@example.com");
        const QString errors = e2e::GenerateForm(&m_wizard.Data(), &m_install, m_out, 1, warnings);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        if (m_server->Port() == 0) {
            const QString error = m_server->Start();
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }

        const e2e::SHttpResponse page = e2e::HttpRequest(m_server->Port(), "GET", "/contact.php");
        const e2e::SHtmlForm form = e2e::ParseForm(page.Text());
        ASSERT_TRUE(form.found) << page.Text().left(2000).toStdString() << m_server->Log();
        sent.done = e2e::HttpRequest(m_server->Port(), "POST", "/contact.php",
                                     {{"Content-Type", "application/x-www-form-urlencoded"}},
                                     e2e::FormBody(e2e::FilledFields(form, values)));
        ASSERT_EQ(sent.done.status, 200) << sent.done.Text().left(2000).toStdString() << m_server->Log();

        const QDir mails(m_server->MailFolder());
        for (const QString& file : mails.entryList(QDir::Files, QDir::Name)) {
            const e2e::SMail mail = e2e::ParseMail(mails.filePath(file));
            QFile::remove(mails.filePath(file));
            const QString to = mail.headers.value("to");
            if (to.contains("owner@example.org"))
                sent.owner.append(mail);
            else if (to.contains(kVisitor))
                sent.visitor.append(mail);
            else
                ADD_FAILURE() << "mail to " << to.toStdString();
        }
    }

    CProjectTestWizard m_wizard;
    CServerInstallSettings m_install;
};

class MailPagesEndToEnd : public CMailFormTest
{
protected:
    void SetUp() override
    {
        CMailFormTest::SetUp();
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        CServerSideData* server = data.GetServerSideData();
        server->SetFormProcessingOptions(0, 1, 0, 1);
        server->SetMailFormat(eEmailFormatHTML);
        server->GetMail2OwnerObject()->GetEmailAddresses()->LoadFromString("Owner <owner@example.org>");
        genfixtures::AddTextBox(&data, "name", "Your name", 150, 20);
        genfixtures::AddEmailField(&data, "email", "E-mail", 150, 60);
        genfixtures::AddTextBox(&data, "comments", "Comments", 150, 100);
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 150, 140);
        data.InitVisualStyleForAllElements();
    }
};

// A form from the shipped contact template (table layout) with its mails and
// thank-you page set up as the steps leave them.
class RenamedTemplateEndToEnd : public CMailFormTest
{
protected:
    void SetUp() override
    {
        CMailFormTest::SetUp();
        QString folder;
        CQletConfigControl().GetAppSettingValue(QStringLiteral("TemplateFilesFolder"), folder);
        CFormData& data = m_wizard.Data();
        CTemplateFileObj().ReadFile(QDir(folder).filePath(QStringLiteral("Contact Form.ftpl")), &data);
        ASSERT_EQ(data.GetFormName(), "contact");
        ASSERT_FALSE(data.IsVisualEditEnabled()) << "the templates are laid out as tables";

        // The mails and the thank-you page as the steps leave them.
        CServerSideData* server = data.GetServerSideData();
        server->SetFormProcessingOptions(0, 1, 0, 1);
        server->SetMailFormat(eEmailFormatHTML);
        CEmailInfo* owner = server->GetMail2OwnerObject();
        owner->GetEmailAddresses()->LoadFromString("Owner <owner@example.org>");
        owner->SetEmailInfo("%email%", "Nachricht von %name%",
                            "<p>%name% (%email%) schreibt:</p><p>%message%</p>");
        owner->SetUseTemplate(1);
        CEmailInfo* visitor = server->GetMail2VisitorObject();
        visitor->SetSingleEmail("name", "email");
        visitor->SetEmailInfo(QString(), "Danke", "<p>Hallo %name%, wir melden uns.</p>");
        visitor->SetUseTemplate(1);
        server->SetThankYouPage(eThankYouPageContent, "<html><body><p>Danke %name%</p></body></html>");
    }

    // Selects the element's row on the list and renames it in its dialog.
    void RenameThroughModify(CPageEditElements* page, const QString& from, const QString& to)
    {
        auto* list = page->findChild<QTreeWidget*>(QString::number(CPageEditElements::IDC_LIST_ELEMENTS));
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->topLevelItemCount() && !row; ++i)
            if (list->topLevelItem(i)->text(0) == from)
                row = list->topLevelItem(i);
        ASSERT_NE(row, nullptr) << from.toStdString();
        list->clearSelection();
        row->setSelected(true);
        BvnTestPrompts().QueueDialog([to](QDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QString::number(kNameEdit));
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, to);
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "stepdeck", "modify-" + to).isEmpty());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        QTest::mouseClick(
            page->findChild<QPushButton*>(QString::number(CPageEditElements::IDC_BUTTON_MODIFY)),
            Qt::LeftButton);
        EXPECT_EQ(row->text(0), to);
    }
};
} // namespace mailpagese2etest
using namespace mailpagese2etest;

TEST_F(MailPagesEndToEnd, TheOwnerAndTheVisitorGetTheMailsMadeOnTheSteps)
{
    // The owner's mail: generated on the first visit, Reply-To the e-mail field.
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kFormMailIndex));
    auto* mailPage = m_wizard.Page<CPageFormMailSettings>(CQuilletPageContainer::kFormMailIndex);
    ASSERT_NE(mailPage, nullptr);
    ASSERT_TRUE(WaitForEditor(mailPage->GetEditor()));
    EXPECT_EQ(mailPage->findChild<CXEdit*>(QString::number(CPageFormMailSettings::IDC_EDIT_FROM))->text(),
              "%email%");

    // The auto-response: the visitor's fields chosen by the page, a typed
    // subject and content.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kAutoResponseIndex)
        << BvnTestPrompts().Records().size();
    auto* responsePage = m_wizard.Page<CPageAutoResponse>(CQuilletPageContainer::kAutoResponseIndex);
    ASSERT_NE(responsePage, nullptr);
    auto* subject = responsePage->findChild<CXEdit*>(QString::number(CPageAutoResponse::IDC_EDIT_SUBJECT));
    subject->setFocus();
    QTest::keyClicks(subject, kResponseSubject);
    responsePage->GetEditor()->SetContent(
        CDlgInplaceEditor::CreateHTML("We got your message, %name%.", QString(), QString()));
    ASSERT_TRUE(WaitForEditor(responsePage->GetEditor()));
    EXPECT_EQ(responsePage->Validate(0), 1);
    m_wizard.SaveProject();

    const QMap<QString, QString> values{
        {"name", "Tom Visitor"}, {"email", kVisitor}, {"comments", "Please call me back"}};
    SSubmission sent;
    ASSERT_NO_FATAL_FAILURE(Submit(values, sent));
    ASSERT_EQ(sent.owner.size(), 1) << m_server->Log();
    const e2e::SMail& owner = sent.owner.front();
    EXPECT_EQ(owner.headers.value("subject"), "New submission for the form:contact");
    EXPECT_EQ(owner.headers.value("reply-to"), kVisitor);
    for (const QString& value : values)
        EXPECT_TRUE(MailText(owner).contains(value)) << value.toStdString() << "\n"
                                                     << MailText(owner).toStdString();
    ASSERT_EQ(sent.visitor.size(), 1);
    const e2e::SMail& response = sent.visitor.front();
    EXPECT_EQ(response.headers.value("subject"), kResponseSubject);
    EXPECT_TRUE(MailText(response).contains("We got your message, Tom Visitor."))
        << MailText(response).toStdString();
}

TEST_F(RenamedTemplateEndToEnd, FieldsRenamedThroughModifyReachTheMailsAndTheThankYouPage)
{
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kEditElementsIndex));
    auto* page = m_wizard.Page<CPageEditElements>(CQuilletPageContainer::kEditElementsIndex);
    ASSERT_NE(page, nullptr);
    // The mail step signs the fields as the element step left them (with
    // the special fields it adds).
    m_wizard.SaveProject();
    CServerSideData* server = m_wizard.Data().GetServerSideData();
    server->SetFormToMailFieldSign(m_wizard.Data().GetFieldListSignature());
    RenameThroughModify(page, "email", "kontakt");
    RenameThroughModify(page, "name", "vollname");
    m_wizard.SaveProject();

    const QMap<QString, QString> values{{"vollname", "Tom Visitor"}, {"kontakt", kVisitor}};
    SSubmission sent;
    QString warnings;
    ASSERT_NO_FATAL_FAILURE(Submit(values, sent, &warnings));
    EXPECT_FALSE(warnings.contains("'Form to Email'")) << warnings.toStdString();
    EXPECT_TRUE(sent.done.Text().contains("Danke Tom Visitor")) << sent.done.Text().left(2000).toStdString();

    ASSERT_EQ(sent.owner.size(), 1) << m_server->Log();
    const e2e::SMail& owner = sent.owner.front();
    EXPECT_EQ(owner.headers.value("subject"), "Nachricht von Tom Visitor");
    EXPECT_EQ(owner.headers.value("reply-to"), kVisitor);
    EXPECT_TRUE(MailText(owner).contains("Tom Visitor (tom@visitor.example) schreibt:"))
        << MailText(owner).toStdString();
    ASSERT_EQ(sent.visitor.size(), 1) << "the auto-response keeps its name and e-mail fields";
    const e2e::SMail& response = sent.visitor.front();
    EXPECT_TRUE(response.headers.value("to").contains("Tom Visitor"))
        << response.headers.value("to").toStdString();
    EXPECT_TRUE(MailText(response).contains("Hallo Tom Visitor, wir melden uns."))
        << MailText(response).toStdString();
}

// A mail never made on its step (a project as a template or an older version
// leaves it): the processor sends the table of the fields the step shows, and
// a look at the step leaves both the project and the mail as they were.
TEST_F(MailPagesEndToEnd, AMailNeverMadeOnItsStepIsSentAsTheStepShowsItAndALookChangesNothing)
{
    m_wizard.Data().GetServerSideData()->SetFormProcessingOptions(0, 1, 0, 0);
    m_wizard.MarkAllStepsSeen();
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kProcessingOptionsIndex));
    const QString before = m_wizard.SaveProject();
    const QMap<QString, QString> values{
        {"name", "Tom Visitor"}, {"email", kVisitor}, {"comments", "Please call me back"}};
    SSubmission unseen;
    QString warnings;
    ASSERT_NO_FATAL_FAILURE(Submit(values, unseen, &warnings));
    EXPECT_FALSE(warnings.contains("'Form to Email'")) << warnings.toStdString();
    ASSERT_EQ(unseen.owner.size(), 1) << m_server->Log();

    // The look: in and out with Next, nothing touched.
    QPushButton* next = m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kFormMailIndex);
    auto* page = m_wizard.Page<CPageFormMailSettings>(CQuilletPageContainer::kFormMailIndex);
    ASSERT_TRUE(WaitForEditor(page->GetEditor()));
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "formmail-never-made").isEmpty());
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kFormMailIndex)
        << BvnTestPrompts().Records().size();
    EXPECT_EQ(m_wizard.ChangesSince(before), "");

    SSubmission looked;
    ASSERT_NO_FATAL_FAILURE(Submit(values, looked));
    ASSERT_EQ(looked.owner.size(), 1) << m_server->Log();
    for (const e2e::SMail* mail : {&unseen.owner.front(), &looked.owner.front()}) {
        EXPECT_EQ(mail->headers.value("subject"), "New submission for the form:contact");
        EXPECT_EQ(mail->headers.value("reply-to"), kVisitor);
        const QString text = MailText(*mail);
        EXPECT_TRUE(text.contains("The following data was submitted in the form named contact"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("border-collapse")) << "styled with the mail's style file";
        for (const QString& value : values)
            EXPECT_TRUE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
    }
    // The same mail but for the submission's time and unique id.
    const auto sameParts = [](const e2e::SMail& mail) {
        return MailText(mail)
            .replace(QRegularExpression("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"), "(time)")
            .replace(QRegularExpression("[0-9a-f]{32}"), "(id)")
            .toStdString();
    };
    EXPECT_EQ(sameParts(looked.owner.front()), sameParts(unseen.owner.front()));
}

// A confirmation page never made on its step, in a form placed into the
// site's page template: the visitor is shown the same confirmation page,
// inside the site's page, whether or not the owner looked at the step, and
// nothing is mailed before the visitor confirms.
TEST_F(MailPagesEndToEnd, AConfirmationPageNeverMadeInASitesPageIsTheSameWhetherOrNotItsStepWasSeen)
{
    CFormData& data = m_wizard.Data();
    data.GetServerSideData()->SetFormProcessingOptions(1, 1, 0, 0);
    m_wizard.MarkAllStepsSeen();
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kProcessingOptionsIndex));
    COutputConfig* output = data.GetOutputConfig();
    output->SetPageTemplateRequired(1);
    output->SetPageTemplateContent("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>"
                                   "</head><body><div id=\"site\">{_PLACE_GENERATED_CODE_HERE_}</div></body></html>\n");
    const QMap<QString, QString> values{
        {"name", "Tom Visitor"}, {"email", kVisitor}, {"comments", "Please call me back"}};
    SSubmission unseen;
    QString warnings;
    ASSERT_NO_FATAL_FAILURE(Submit(values, unseen, &warnings));
    EXPECT_FALSE(warnings.contains("'Confirm Data page'")) << warnings.toStdString();

    // The look: the step entered from the step before it and left with Next.
    // It stores nothing: the project as the step leaves it is as it was.
    const QString before = m_wizard.SaveProject();
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kConfirmDataIndex));
    auto* page = m_wizard.Page<CPageConfirmData>(CQuilletPageContainer::kConfirmDataIndex);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitForEditor(page->GetEditor()));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty()) << "the step's first look asks nothing";
    EXPECT_EQ(m_wizard.ChangesSince(before), "");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "confirm-never-made-in-site").isEmpty());
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), CQuilletPageContainer::kConfirmDataIndex)
        << BvnTestPrompts().Records().size();
    SSubmission looked;
    ASSERT_NO_FATAL_FAILURE(Submit(values, looked, &warnings));
    EXPECT_FALSE(warnings.contains("'Confirm Data page'")) << warnings.toStdString();

    // The page but for the submission's keys.
    const auto sameParts = [](const SSubmission& sent) {
        return sent.done.Text().replace(QRegularExpression("[0-9a-f]{32,}"), "(id)").toStdString();
    };
    for (const SSubmission* sent : {&unseen, &looked}) {
        const QString shown = sent->done.Text();
        const qsizetype site = shown.indexOf("<div id=\"site\">");
        EXPECT_GE(site, 0) << shown.toStdString();
        for (const char* part : {"Please Confirm...", "Tom Visitor", "Please call me back", "Confirmed"})
            EXPECT_GT(shown.indexOf(part), site) << part << "\n" << shown.toStdString();
        EXPECT_TRUE(sent->owner.isEmpty()) << "nothing is mailed before the confirmation";
    }
    EXPECT_EQ(sameParts(looked), sameParts(unseen));
}
