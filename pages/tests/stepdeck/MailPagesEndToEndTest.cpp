// The owner's mail and the auto-response made on their two steps, generated
// and submitted to the generated processor under PHP's server: what the
// owner and the visitor receive.
#include <QDir>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "PageAutoResponse.h"
#include "PageFormMailSettings.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "XEdit.h"
#include "qtprinters.h"

namespace mailpagese2etest {
constexpr const char* kVisitor = "tom@visitor.example";
constexpr const char* kResponseSubject = "Thanks for writing";

// Waits until the in-place editor has loaded its page and holds text.
bool WaitForEditor(CDlgInplaceEditor* editor)
{
    return QTest::qWaitFor([editor] { return !CDlgInplaceEditor::m_bNavigatePending && !editor->IsEmpty(); },
                           10000);
}

// Every text of the mail: its body, or the bodies of its parts.
QString MailText(const e2e::SMail& mail)
{
    QString text = mail.body;
    for (const e2e::SMailPart& part : mail.parts)
        text += QString::fromUtf8(part.body);
    return text;
}

class MailPagesEndToEnd : public e2e::CServedFormTest
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    void SetUp() override
    {
        e2e::CServedFormTest::SetUp();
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

    CProjectTestWizard m_wizard;
    CServerInstallSettings m_install;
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

    m_install.GetEmailSettings()->SetFromAddress("forms@example.com");
    const QString errors = e2e::GenerateForm(&m_wizard.Data(), &m_install, m_out, 1);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString error = m_server->Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const e2e::SHttpResponse page = e2e::HttpRequest(m_server->Port(), "GET", "/contact.php");
    const e2e::SHtmlForm form = e2e::ParseForm(page.Text());
    ASSERT_TRUE(form.found) << page.Text().left(2000).toStdString() << m_server->Log();
    const QMap<QString, QString> values{
        {"name", "Tom Visitor"}, {"email", kVisitor}, {"comments", "Please call me back"}};
    const e2e::SHttpResponse done = e2e::HttpRequest(m_server->Port(), "POST", "/contact.php",
                                                     {{"Content-Type", "application/x-www-form-urlencoded"}},
                                                     e2e::FormBody(e2e::FilledFields(form, values)));
    ASSERT_EQ(done.status, 200) << done.Text().left(2000).toStdString() << m_server->Log();

    int owner = 0;
    int response = 0;
    const QDir mails(m_server->MailFolder());
    for (const QString& file : mails.entryList(QDir::Files, QDir::Name)) {
        const e2e::SMail mail = e2e::ParseMail(mails.filePath(file));
        const QString to = mail.headers.value("to");
        if (to.contains("owner@example.org")) {
            ++owner;
            EXPECT_EQ(mail.headers.value("subject"), "New submission for the form: contact");
            EXPECT_EQ(mail.headers.value("reply-to"), kVisitor);
            for (const QString& value : values)
                EXPECT_TRUE(MailText(mail).contains(value)) << value.toStdString() << "\n"
                                                            << MailText(mail).toStdString();
        } else if (to.contains(kVisitor)) {
            ++response;
            EXPECT_EQ(mail.headers.value("subject"), kResponseSubject);
            EXPECT_TRUE(MailText(mail).contains("We got your message, Tom Visitor."))
                << MailText(mail).toStdString();
        } else {
            ADD_FAILURE() << "mail to " << to.toStdString();
        }
    }
    EXPECT_EQ(owner, 1) << m_server->Log();
    EXPECT_EQ(response, 1);
}
