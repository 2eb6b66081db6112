// The form-mail step in a project's wizard: the first visit's template,
// subject and Reply-To, "Auto generate" and its question, the checks on the
// way forward, the field signature stored on leaving, Insert Field's target,
// the field table, the attach switch and the recipients' links.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "DlgInplaceEditor.h"
#include "EditorDll.h"
#include "EmailSettings.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormMailDefaults.h"
#include "GenerationFixtures.h"
#include "HTMLStaticEx2.h"
#include "PageFormMailSettings.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "TemplatePageTestSupport.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "qtprinters.h"
#include "testsettings.h"

#if defined(__SANITIZE_ADDRESS__)
// The editing engine's own teardown frees objects with a size its allocator
// did not give them; the check stays off for the program that runs it.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace formmailtest {
// The editing engine of the mail pages' editors runs without its sandbox
// (test machines lack its privileges; the pages are local) and is released
// after the last test.
class CMailEditorEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    void TearDown() override { TerminateDll(); }
};

[[maybe_unused]] ::testing::Environment* const s_mailEditorEngine =
    ::testing::AddGlobalTestEnvironment(new CMailEditorEngineEnvironment);

using CMailPage = CPageFormMailSettings;
constexpr int kFormMailStep = CQuilletPageContainer::kFormMailIndex;
const QString kReplaceQuestion =
    QStringLiteral("This will replace the existing email template with the new one. \n Replace?");

template <class T = QWidget> T* MailControl(CMailPage* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

QString MailContent(CMailPage* page)
{
    QString content;
    page->GetEditor()->GetContent(content);
    return content;
}

void ClickMailButton(CMailPage* page, unsigned id)
{
    QTest::mouseClick(MailControl(page, id), Qt::LeftButton);
}

// Replaces an edit's text as the user does.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The texts of the message boxes shown since the last reset.
QStringList ShownMessages()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        if (record.kind == EPromptKind::MessageBox)
            texts << record.messageBox.text;
    return texts;
}

// A form named contact that mails its submissions: the visitor's name, an
// Email field and comments in the table layout.
class FormMailPage : public ::testing::Test
{
public:
    static void SetUpTestSuite() { InitEditorDll(); }

protected:
    void SetUp() override
    {
        for (const auto& [name, value] : genfixtures::RuntimeSettings())
            BvnSetAppSettingValue(name, value);
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        Server()->SetFormProcessingOptions(0, 1, 0, 0);
        Server()->SetMailFormat(eEmailFormatText);
        genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
        genfixtures::AddTextBox(&data, "Email", "Your email", 20, 60);
        genfixtures::AddTextBox(&data, "comments", "Comments", 20, 100);
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 140);
        data.InitVisualStyleForAllElements();
    }
    void TearDown() override
    {
        BvnResetSettings();
        BvnTestPrompts().Reset();
    }

    CServerSideData* Server() { return m_wizard.Data().GetServerSideData(); }
    CEmailInfo* Mail() { return Server()->GetMail2OwnerObject(); }
    // A stored mail, so that the first visit makes no template.
    void StoreMail(const QString& from, const QString& subject, const QString& content)
    {
        Mail()->SetEmailInfo(from, subject, content);
        Mail()->GetEmailAddresses()->LoadFromString("Owner <owner@example.org>");
    }
    CMailPage* Enter()
    {
        EXPECT_TRUE(m_wizard.MoveTo(kFormMailStep));
        auto* page = m_wizard.Page<CMailPage>(kFormMailStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    QString PlainTemplate()
    {
        return "The following data was submitted in the form named contact by a visitor \n" +
               CTemplateGen::GetFormFieldsAsAList(m_wizard.Data().GetElementContainer());
    }

    CProjectTestWizard m_wizard;
};
} // namespace formmailtest
using namespace formmailtest;

TEST_F(FormMailPage, TheEditorStartsItsBrowserOnlyWhenTheStepIsFirstShown)
{
    StoreMail("%Email%", "Stored subject", "Stored body");
    ASSERT_TRUE(m_wizard.Start());
    CMailPage* page = m_wizard.Page<CMailPage>(kFormMailStep);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetEditor(), nullptr);
    EXPECT_EQ(page->GetEditor()->IsCreated(), 0) << "a step not visited starts no browser";
    m_wizard.SaveProject();
    QString from, subject, content;
    Mail()->GetEmailInfo(from, subject, content);
    EXPECT_EQ(content, "Stored body");

    page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetEditor()->IsCreated(), 1);
    EXPECT_TRUE(page->GetEditor()->isVisible());
    EXPECT_EQ(MailContent(page), "Stored body");
}

// The first visit shows the template, subject and Reply-To that the processor
// sends for a mail without a body, and stores them only once the user
// changes something.
TEST_F(FormMailPage, TheFirstVisitShowsTheTemplateSubjectAndReplyToSentAndStoresThemOnlyWhenChanged)
{
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7722");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Configure Form-mail");
    EXPECT_EQ(MailContent(page), PlainTemplate());
    EXPECT_EQ(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT)->text(),
              "New submission for the form:contact");
    EXPECT_EQ(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_FROM)->text(), "%Email%");
    EXPECT_FALSE(MailControl(page, CMailPage::IDC_BUTTON_EDITOR)->isVisible())
        << "plain text has no HTML editor";
    EXPECT_TRUE(ShownMessages().isEmpty()) << "the first template is made without asking";
    EXPECT_TRUE(MailControl(page, CMailPage::IDC_GROUP_CONTENT)->isAncestorOf(page->GetEditor()))
        << "the editor takes the placeholder's place in the content frame";
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "formmail-text").isEmpty());

    QString from, subject, content;
    EXPECT_TRUE(CFormMailDefaults::GetMail(&m_wizard.Data(), from, subject, content));
    EXPECT_EQ(from, "%Email%");
    EXPECT_EQ(subject, "New submission for the form:contact");
    EXPECT_EQ(content, PlainTemplate());

    m_wizard.SaveProject();
    Mail()->GetEmailInfo(from, subject, content);
    EXPECT_EQ(QStringList({from, subject, content}), QStringList({"", "", ""})) << "a look stores nothing";
    EXPECT_EQ(Server()->GetFormToMailFieldSign(), "");

    TypeInto(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT), "Typed subject");
    m_wizard.SaveProject();
    Mail()->GetEmailInfo(from, subject, content);
    EXPECT_EQ(from, "%Email%");
    EXPECT_EQ(subject, "Typed subject");
    EXPECT_EQ(content, PlainTemplate());
    EXPECT_EQ(Server()->GetFormToMailFieldSign(), m_wizard.Data().GetFieldListSignature());
}

// A mail whose body was emptied keeps its typed subject: the step shows it
// and the processor sends it, and a look stores nothing.
TEST_F(FormMailPage, ATypedSubjectIsKeptWhenTheBodyWasEmptied)
{
    StoreMail("", "Typed subject", "");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT)->text(), "Typed subject");
    EXPECT_EQ(MailContent(page), PlainTemplate());
    QString from, subject, content;
    EXPECT_TRUE(CFormMailDefaults::GetMail(&m_wizard.Data(), from, subject, content));
    EXPECT_EQ(subject, "Typed subject");
    m_wizard.SaveProject();
    Mail()->GetEmailInfo(from, subject, content);
    EXPECT_EQ(QStringList({from, subject, content}), QStringList({"", "Typed subject", ""}))
        << "a look stores nothing";
}

TEST_F(FormMailPage, AutoGenerateReplacesOnlyWhenTheUserAgrees)
{
    StoreMail("", "Kept subject", "My own template");
    Server()->SetFormToMailFieldSign("old");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* subject = MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT);
    TypeInto(subject, "Typed subject");

    BvnTestPrompts().QueueButton(IDNO);
    ClickMailButton(page, CMailPage::IDC_BUTTON_AUTO_GENERATE);
    EXPECT_EQ(ShownMessages(), QStringList{kReplaceQuestion});
    EXPECT_EQ(MailContent(page), "My own template");
    EXPECT_EQ(subject->text(), "Typed subject");
    EXPECT_EQ(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_FROM)->text(), "");
    EXPECT_EQ(Server()->GetFormToMailFieldSign(), "old");

    BvnTestPrompts().QueueButton(IDYES);
    ClickMailButton(page, CMailPage::IDC_BUTTON_AUTO_GENERATE);
    EXPECT_EQ(MailContent(page), PlainTemplate());
    EXPECT_EQ(subject->text(), "New submission for the form:contact") << "a typed subject is replaced";
    EXPECT_EQ(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_FROM)->text(), "%Email%");
    EXPECT_EQ(Server()->GetFormToMailFieldSign(), m_wizard.Data().GetFieldListSignature());
}

TEST_F(FormMailPage, ForwardChecksRecipientsSubjectAndTemplateInOrderAndBackAlwaysPasses)
{
    Mail()->SetEmailInfo("", "Subject", "Template");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* subject = MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT);
    subject->clear();
    // The user empties the template.
    auto* text = page->GetEditor()->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Delete);

    struct SStep
    {
        const char* message;
        unsigned focus; // the control that gets the focus; 0: the editor
    };
    const SStep steps[] = {
        {"The 'To:' list is empty. Press the 'Select ...' button beside it to choose the recipients of the "
         "email.",
         CMailPage::IDC_BUTTON_ADD_TO},
        {"The subject line is empty! Please enter the subject line for the email.",
         CMailPage::IDC_EDIT_SUBJECT},
        {"The email template is empty! Click on the 'Auto generate' button to automatically generate an "
         "email "
         "template and then customize it according to your needs.",
         0},
    };
    for (const SStep& step : steps) {
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(page->Validate(0), 0);
        ASSERT_EQ(ShownMessages(), QStringList{QString::fromLatin1(step.message)});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        QWidget* focus = QApplication::focusWidget();
        if (step.focus)
            EXPECT_EQ(focus, MailControl(page, step.focus)) << step.message;
        else
            EXPECT_TRUE(focus && page->GetEditor()->isAncestorOf(focus)) << step.message;
        EXPECT_EQ(page->Validate(1), 1) << "backward passes";
        // Mend what was reported; the next check shows.
        if (step.focus == CMailPage::IDC_BUTTON_ADD_TO)
            Mail()->GetEmailAddresses()->LoadFromString("owner@example.org");
        else if (step.focus == CMailPage::IDC_EDIT_SUBJECT)
            TypeInto(subject, "Subject");
    }
    BvnTestPrompts().Reset();
    page->GetEditor()->SetContent("Template");
    EXPECT_EQ(page->Validate(0), 1);
    EXPECT_TRUE(ShownMessages().isEmpty());
}

TEST_F(FormMailPage, LeavingAfterAChangeStoresTheFieldSignature)
{
    StoreMail("%Email%", "Subject", "Template");
    for (const bool change : {false, true}) {
        Server()->SetFormToMailFieldSign("old");
        CMailPage* page = Enter();
        ASSERT_NE(page, nullptr);
        if (change)
            TypeInto(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT), "Other subject");
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
        ASSERT_NE(m_wizard.GetCurrentIndex(), kFormMailStep);
        EXPECT_EQ(Server()->GetFormToMailFieldSign(),
                  change ? m_wizard.Data().GetFieldListSignature() : "old")
            << change;
    }
}

TEST_F(FormMailPage, InsertFieldGoesWhereTheUserWasWorking)
{
    StoreMail("%name%", "Hello  there", "Dear ");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* subject = MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT);
    auto* from = MailControl<CXEdit>(page, CMailPage::IDC_EDIT_FROM);
    auto* fields = MailControl<QComboBox>(page, CMailPage::IDC_COMBO_FIELD);
    fields->setCurrentText("Email");
    ASSERT_EQ(fields->currentText(), "Email");
    const auto insert = [&] { ClickMailButton(page, CMailPage::IDC_BUTTON_INSERT_FIELD); };

    // The subject at its caret.
    subject->setFocus();
    subject->setCursorPosition(6);
    insert();
    EXPECT_EQ(subject->text(), "Hello %Email% there");
    // Reply-To as a whole.
    from->setFocus();
    insert();
    EXPECT_EQ(from->text(), "%Email%");
    // The subject again, with the field list clicked in between.
    subject->setFocus();
    subject->setCursorPosition(0);
    fields->setFocus();
    insert();
    EXPECT_EQ(subject->text(), "%Email%Hello %Email% there");
    // The editor otherwise, also after the list.
    page->GetEditor()->SetFocusOnEditor();
    fields->setFocus();
    insert();
    EXPECT_TRUE(MailContent(page).contains("%Email%")) << MailContent(page).toStdString();
    EXPECT_EQ(subject->text(), "%Email%Hello %Email% there");
}

TEST_F(FormMailPage, PlainTextFieldTableInsertsTheFieldListWithoutADialog)
{
    StoreMail("", "Subject", "Fields:");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    ClickMailButton(page, CMailPage::IDC_BUTTON_FIELD_TABLE);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_TRUE(
        MailContent(page).contains(CTemplateGen::GetFormFieldsAsAList(m_wizard.Data().GetElementContainer())))
        << MailContent(page).toStdString();
}

TEST_F(FormMailPage, TheAttachSwitchIsHiddenWithoutUploadsAndKeptAsStored)
{
    StoreMail("", "Subject", "Template");
    Server()->EnableUploadAttachToMailToOwner(1);
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* attach = MailControl<CXCheckBox>(page, CMailPage::IDC_CHECK_ATTACH_UPLOADS);
    EXPECT_FALSE(attach->isVisible());
    EXPECT_EQ(attach->text(), "&Attach file uploads to the Email");
    Server()->EnableUploadAttachToMailToOwner(0);
    m_wizard.SaveProject();
    EXPECT_EQ(Server()->IsUploadAttachToMailToOwnerEnabled(), 1);
}

TEST_F(FormMailPage, RecipientsShowAsTypedAsLinks)
{
    Mail()->SetEmailInfo("", "Subject", "Template");
    // A name with markup and an entity, as typed.
    Mail()->GetEmailAddresses()->AddEmail("Tom <b> &amp; Jerry", "tj@example.org");
    Mail()->GetEmailAddresses()->AddEmail("Zo\u00eb \u00dcnal", "second@example.org");
    ASSERT_EQ(Mail()->GetEmailAddresses()->GetCount(), 2);
    const QString first = Mail()->GetEmailAddresses()->GetEmailString(0);
    const QString second = Mail()->GetEmailAddresses()->GetEmailString(1);
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* view = page->findChild<CHTMLStaticEx2*>();
    ASSERT_NE(view, nullptr);
    QTextDocument shown;
    shown.setHtml(view->GetHtmlStatic()->text());
    // The table cell that keeps room above the names adds line breaks.
    EXPECT_EQ(shown.toPlainText().trimmed(), first + "; " + second);
    EXPECT_TRUE(second.contains(QStringLiteral("Zo\u00eb \u00dcnal"))) << second.toStdString();
    EXPECT_TRUE(view->GetHtmlStatic()->text().contains("msg='1'"));
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "formmail-recipients").isEmpty());
}

TEST_F(FormMailPage, EachHeaderRowHasItsLabelOnItsLeft)
{
    StoreMail("", "Subject", "Template");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QWidget* header = MailControl(page, CMailPage::IDC_GROUP_HEADER);
    const struct
    {
        QWidget* field;
        QString label;
    } rows[] = {{page->findChild<CHTMLStaticEx2*>(), "To:"},
                {MailControl(page, CMailPage::IDC_EDIT_FROM), "Reply-To:"},
                {MailControl(page, CMailPage::IDC_EDIT_SUBJECT), "&Subject:"}};
    for (const auto& row : rows) {
        ASSERT_NE(row.field, nullptr) << row.label.toStdString();
        const QRect field(row.field->mapTo(header, QPoint(0, 0)), row.field->size());
        QLabel* found = nullptr;
        for (QLabel* label : header->findChildren<QLabel*>()) {
            const QRect box = label->geometry();
            if (label->isVisible() && box.right() < field.left() && box.top() < field.bottom() &&
                box.bottom() > field.top())
                found = label;
        }
        ASSERT_NE(found, nullptr) << "no label beside " << row.label.toStdString();
        EXPECT_EQ(found->text(), row.label);
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck").isEmpty());
}

// The two "Select ..." buttons are told apart by a screen reader: Tab from
// the subject reaches each under the name of the row it fills.
TEST_F(FormMailPage, TheTwoSelectButtonsAreNamedByTheirRows)
{
    StoreMail("", "Subject", "Template");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    const struct
    {
        unsigned id;
        const char* name;
    } buttons[] = {{CMailPage::IDC_BUTTON_ADD_TO, "Select the recipients (To:)"},
                   {CMailPage::IDC_BUTTON_FROM, "Select the Reply-To field"}};
    for (const auto& button : buttons) {
        MailControl(page, CMailPage::IDC_EDIT_SUBJECT)->setFocus();
        EXPECT_EQ(BvnTabToNamed(QString::fromLatin1(button.name)), MailControl(page, button.id))
            << button.name;
    }
}

// The recipients are reached as the row reads: Shift+Tab from the row's
// "Select ..." lands on them, Tab from the subject goes on past the header;
// a screen reader hears them on one line.
TEST_F(FormMailPage, TheRecipientsAreHeardOnOneLineBeforeTheirSelectButton)
{
    StoreMail("", "Subject", "Template");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QWidget* recipients = page->findChild<CHTMLStaticEx2*>()->GetHtmlStatic();
    QWidget* addTo = MailControl(page, CMailPage::IDC_BUTTON_ADD_TO);
    addTo->setFocus();
    QTest::keyClick(addTo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), recipients);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(recipients);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name), "Owner <owner@example.org>");
    QWidget* subject = MailControl(page, CMailPage::IDC_EDIT_SUBJECT);
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_Tab);
    EXPECT_FALSE(MailControl(page, CMailPage::IDC_GROUP_HEADER)->isAncestorOf(QApplication::focusWidget()));
}

// The recipients are one Tab stop, their link: Tab and Shift+Tab land on
// it and go on from it.
TEST_F(FormMailPage, TheRecipientsAreOneTabStop)
{
    StoreMail("", "Subject", "Template");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QLabel* recipients = page->findChild<CHTMLStaticEx2*>()->GetHtmlStatic();
    QWidget* addTo = MailControl(page, CMailPage::IDC_BUTTON_ADD_TO);
    addTo->setFocus();
    QTest::keyClick(addTo, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), recipients);
    EXPECT_TRUE(recipients->hasSelectedText()) << "entered at the link";
    QTest::keyClick(recipients, Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* before = QApplication::focusWidget();
    EXPECT_NE(before, recipients) << "one stop";
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), recipients);
    EXPECT_TRUE(recipients->hasSelectedText()) << "entered at the link";
    QTest::keyClick(recipients, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), addTo);
}

// Without a recipient the list is no Tab stop and is heard as nothing, not
// as the blank lines of its markup.
TEST_F(FormMailPage, NoRecipientIsNoTabStopAndHeardAsNothing)
{
    StoreMail("", "Subject", "Template");
    Mail()->GetEmailAddresses()->LoadFromString("");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QLabel* recipients = page->findChild<CHTMLStaticEx2*>()->GetHtmlStatic();
    QWidget* addTo = MailControl(page, CMailPage::IDC_BUTTON_ADD_TO);
    addTo->setFocus();
    QTest::keyClick(addTo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), recipients);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(recipients);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name).trimmed().toStdString(), "");
}

TEST_F(FormMailPage, TheFullEditorClosedUntouchedAsksNothingAndLeavesTheMailAsItWas)
{
    // An HTML mail as users write them, with their own line breaks and no
    // document type, which the editor's read-back would add.
    Server()->SetMailFormat(eEmailFormatHTML);
    const QString written = "<html><head><title>Mail</title></head>\n<body>\n"
                            "<p>From <b>%name%</b>:</p>\n<p>%comments%</p>\n</body></html>\n";
    StoreMail("%Email%", "Subject", written);
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(templatepagetest::WaitForEditorLoad(page->GetEditor()));
    const QString before = m_wizard.SaveProject();
    EXPECT_EQ(templatepagetest::CloseFullEditorUntouched(page, CMailPage::IDC_BUTTON_EDITOR,
                                                         "formmail-full-editor"),
              QStringList{});
    EXPECT_EQ(m_wizard.ChangesSince(before), "");
    QString content;
    Mail()->GetContent(content);
    EXPECT_EQ(content, written);
}

// Bold switched off before Return and Bullets in the mail's full editor: the
// list item is not bold in the project saved.
TEST_F(FormMailPage, BoldSwitchedOffBeforeReturnAndBulletsLeavesTheItemPlainInTheSavedProject)
{
    Server()->SetMailFormat(eEmailFormatHTML);
    StoreMail("%Email%", "Subject",
              "<html><head><title>Mail</title></head><body><p>Dear visitor</p></body></html>");
    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(templatepagetest::WaitForEditorLoad(page->GetEditor()));
    ASSERT_TRUE(
        templatepagetest::BulletsAfterBoldInFullEditor(page, CMailPage::IDC_BUTTON_EDITOR, "Dear visitor"));
    templatepagetest::ExpectOnlyTheTypedBoldIsBold(m_wizard.SaveProject(), QStringLiteral("Dear visitor"));
}

// A drawn form whose mail is set up (as a template or an older project has
// it, not marked as made on this step): a look leaves the project as it
// was; a subject typed by the user is stored with the mail marked as made
// here.
TEST_F(FormMailPage, ALookAtAStoredMailLeavesTheProjectAsItWasAndAnEditStoresIt)
{
    m_wizard.Data().SetVisualEdit(1);
    StoreMail("%Email%", "Subject", "Template");
    ASSERT_EQ(Mail()->GetUseTemplate(), 0);
    m_wizard.MarkAllStepsSeen();
    ASSERT_TRUE(m_wizard.MoveTo(CQuilletPageContainer::kProcessingOptionsIndex));
    const QString before = m_wizard.SaveProject();
    QPushButton* next = m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext);

    CMailPage* page = Enter();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kFormMailStep);
    EXPECT_EQ(m_wizard.ChangesSince(before), "");

    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kFormMailStep);
    TypeInto(MailControl<CXEdit>(page, CMailPage::IDC_EDIT_SUBJECT), "Other subject");
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kFormMailStep);
    QString from, subject, content;
    Mail()->GetEmailInfo(from, subject, content);
    EXPECT_EQ(subject, "Other subject");
    EXPECT_EQ(from, "%Email%");
    EXPECT_EQ(content, "Template");
    EXPECT_EQ(Mail()->GetUseTemplate(), 1);
}
