// The dialogs of the owner's mail: the Reply-To chooser, one recipient with
// its conditions (from the form-mail step's links), and the hints for mails
// that do not arrive.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "Conditions.h"
#include "DlgChooseFrom.h"
#include "DlgConditions.h"
#include "DlgNoEmailTroubleshoot.h"
#include "DlgRecipient.h"
#include "EditorDll.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HTMLStaticEx2.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "PageFormMailSettings.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "SolutionSearchLink.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace maildialogstest {
// Controls carry their numeric id as object name, so 7787 is looked up as "7787", at any depth
// below the dialog. A miss is a non-fatal failure that prints the id, and the null pointer is
// still returned to the caller.
template <class T = QWidget> T* DialogControl(QWidget* dialog, unsigned id)
{
    T* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks the real button rather than calling accept(), so that the dialog's own checks run and may
// refuse to close.
void PressOk(QWidget* dialog)
{
    QTest::mouseClick(DialogControl<QPushButton>(dialog, IDOK), Qt::LeftButton);
}

// A form with text boxes, a hidden field and a check box.
void AddMailFields(CFormData& data)
{
    // The order counts: the chooser test expects "name" and "email" as the first two entries of
    // its list. The hidden field and the check box are there to be left out of it.
    data.SetFormName("contact");
    genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
    genfixtures::AddTextBox(&data, "email", "Your email", 20, 60);
    genfixtures::AddElement(&data, eHidden, "ref", 20, 100, 120, 120);
    genfixtures::AddElement(&data, eSingleCheckBox, "agree", 20, 140, 120, 160);
}

QStringList Entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The text as shown, without the line breaks of the table cell that keeps
// room above the recipients.
QString PlainText(const QString& html)
{
    // Parsing the HTML drops the tags and decodes entities, so "B &amp; B" is compared as "B & B".
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().trimmed();
}
} // namespace maildialogstest
using namespace maildialogstest;

TEST(ChooseFromDialog, OpensOnTheGivenFieldListsTextBoxesAndReturnsTheChoice)
{
    SPageTestDocument document;
    AddMailFields(document.data);
    struct SCase
    {
        const char* given;
        bool noReplyTo; // the user picks "No 'Reply-To' required"
        // The number, as text, of the radio button checked on opening. 7787 goes with an enabled
        // field list, 7807 with a disabled one.
        const char* expectedRadio;
        // The list has a current field even while it is disabled, so switching to the field radio
        // button yields a usable choice at once.
        const char* expectedField;
        const char* result;
    };
    const SCase cases[] = {
        {"%email%", false, "7787", "email", "%email%"},
        {"%email%", true, "7787", "email", ""},
        {"", false, "7807", "email", "%email%"},
        {"%name%", false, "7787", "name", "%name%"},
    };
    for (const SCase& c : cases) {
        CDlgChooseFrom dialog(&document.data);
        dialog.SetFrom(QString::fromLatin1(c.given));
        // Queued before DoModal(), which does not return until the dialog is closed. The captured
        // references stay valid because the handler runs within the same pass of the loop.
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            auto* fields = DialogControl<QComboBox>(shown, CDlgChooseFrom::IDC_COMBO_EMAIL_FIELD);
            EXPECT_TRUE(DialogControl<QRadioButton>(shown, QString::fromLatin1(c.expectedRadio).toUInt())
                            ->isChecked())
                << c.given;
            EXPECT_EQ(fields->currentText(), c.expectedField) << c.given;
            // QByteArray compares the characters; comparing two const char* directly would compare
            // addresses.
            EXPECT_EQ(fields->isEnabled(), QByteArray(c.expectedRadio) == "7787");
            const QStringList entries = Entries(fields);
            // Only the first two entries are pinned, as the special fields share the list with the
            // form's own.
            EXPECT_EQ(entries.mid(0, 2), (QStringList{"name", "email"}));
            EXPECT_FALSE(entries.contains("ref") || entries.contains("agree"));
            EXPECT_TRUE(entries.contains("VisitorsIP")) << "special fields are offered";
            // Taken by the row that opens without a field but still expects one back. The click on
            // the field radio button enables the list, and OK then returns the preselected "email"
            // as "%email%".
            if (!c.noReplyTo && QByteArray(c.given).isEmpty()) {
                BvnSaveWidgetPicture(shown, "stepdeck", "choosefrom");
                QTest::mouseClick(DialogControl(shown, CDlgChooseFrom::IDC_RADIO_FIELD), Qt::LeftButton);
                EXPECT_TRUE(fields->isEnabled());
            }
            if (c.noReplyTo) { // on the indicator: the button is wider than its text
                QWidget* none = DialogControl(shown, CDlgChooseFrom::IDC_RADIO_NO_REPLY_TO);
                QTest::mouseClick(none, Qt::LeftButton, {}, QPoint(8, none->height() / 2));
            }
            PressOk(shown);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetFrom(), c.result) << c.given;
    }
}

// F1 is sent to the open dialog, and the address it opens is caught by the test opener instead of
// reaching a browser.
TEST(ChooseFromDialog, F1OpensItsHelpPage)
{
    SPageTestDocument document;
    AddMailFields(document.data);
    CDlgChooseFrom dialog(&document.data);
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example");
    // Clears what earlier tests opened, so that the count of one below belongs to this key press.
    BvnTestOpener().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        QTest::keyClick(shown, Qt::Key_F1);
        shown->reject();
    });
    dialog.DoModal();
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    // Only the end of the address is compared, which leaves the path before the page name free to
    // change.
    EXPECT_TRUE(BvnTestOpener().Records().first().url.toString().endsWith("from-field-dlg.html"))
        << BvnTestOpener().Records().first().url.toString().toStdString();
    BvnResetSettings();
}

TEST(RecipientDialog, AConditionalRecipientNeedsAConditionAndCancelKeepsTheConditions)
{
    SPageTestDocument document;
    AddMailFields(document.data);
    CSimpleEmailAddress recipient("Sales", "sales@example.org");
    CConditionalValidation condition;
    condition.SetData("name", EValidationConditionType(1), "Tom");

    // Conditional without conditions: OK is refused.
    CDlgRecipient refused(&recipient, &document.data);
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        QTest::mouseClick(DialogControl(shown, CDlgRecipient::IDC_CHECK_CONDITIONAL), Qt::LeftButton);
        // The message box opens inside the click on OK, so its answer has to be waiting before
        // PressOk() is called.
        BvnTestPrompts().QueueButton(IDOK);
        PressOk(shown);
        EXPECT_TRUE(shown->isVisible()) << "the dialog stays open";
        shown->reject();
    });
    EXPECT_EQ(refused.DoModal(), QDialog::Rejected);
    // Counted back from the end, so records left by earlier tests do not shift the index. The
    // message box is the last record but one.
    EXPECT_EQ(BvnTestPrompts().Records().at(BvnTestPrompts().Records().size() - 2).messageBox.text,
              "You have not selected any conditions! \nTo select conditions, press the 'Add New' button.");
    // The check box was ticked in the dialog, but neither the refused OK nor the cancel after it
    // may write that to the recipient.
    EXPECT_FALSE(recipient.IsConditional());

    // With a condition: Cancel after removing it keeps it, OK stores the edits.
    recipient.GetConditions()->Add(&condition);
    recipient.SetConditional(true);
    // Cancel goes first: it must leave "Sales" and the one condition in place, which is the state
    // the OK pass starts from. In the other order the cancel pass would open on "Sales team".
    for (const bool ok : {false, true}) {
        CDlgRecipient dialog(&recipient, &document.data);
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            // The condition list is a dialog of its own class embedded in this one, so it is found
            // by type and not by id.
            auto* list = shown->findChild<CDlgConditions*>();
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->isVisible());
            EXPECT_FALSE(DialogControl(shown, CDlgRecipient::IDC_STATIC_CONDITIONS)->isVisible());
            if (!ok)
                BvnSaveWidgetPicture(shown, "stepdeck", "recipient");
            auto* name = DialogControl<CXEdit>(shown, CDlgRecipient::IDC_EDIT_NAME);
            EXPECT_EQ(name->text(), ok ? "Sales" : "Sales");
            name->setText("Sales team");
            if (ok) {
                PressOk(shown);
            } else {
                // The removal must stay within the dialog: after the reject below, the recipient
                // still has to count one condition.
                list->RemoveItem(0);
                shown->reject();
            }
        });
        dialog.DoModal();
        // One in both passes: Cancel discards the removal, and the OK pass removes nothing.
        EXPECT_EQ(recipient.GetConditions()->GetCount(), 1) << ok;
        EXPECT_EQ(recipient.GetName(), ok ? "Sales team" : "Sales");
        EXPECT_TRUE(recipient.IsConditional());
    }
}

TEST(RecipientDialog, TheSecondLinkOfTheFormMailPageEditsTheSecondRecipient)
{
    InitEditorDll();
    CProjectTestWizard wizard;
    AddMailFields(wizard.Data());
    // The element list step on the way asks for a submit button.
    genfixtures::AddButton(&wizard.Data(), eSubmitButton, "Submit", "Send", 20, 180);
    wizard.Data().SetVisualEdit(0);
    wizard.Data().SetSeverSideProcessingReqd(1);
    CServerSideData* server = wizard.Data().GetServerSideData();
    server->SetFormProcessingOptions(0, 1, 0, 0);
    server->SetMailFormat(eEmailFormatText);
    CEmailInfo* mail = server->GetMail2OwnerObject();
    mail->SetEmailInfo("", "Subject", "Template");
    // Recipients are separated by semicolons, either as a bare address or as a name with the
    // address in angle brackets. This gives index 0 without a name and index 1 named "Second".
    mail->GetEmailAddresses()->LoadFromString("first@example.org;Second <second@example.org>");
    ASSERT_TRUE(wizard.MoveTo(CQuilletPageContainer::kFormMailIndex));
    auto* view = wizard.Page(CQuilletPageContainer::kFormMailIndex)->findChild<CHTMLStaticEx2*>();
    ASSERT_NE(view, nullptr);

    // The handler must be queued before the signal is emitted, because the dialog opens and closes
    // during the emit.
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        EXPECT_EQ(DialogControl<CXEdit>(shown, CDlgRecipient::IDC_EDIT_EMAIL)->text(), "second@example.org");
        DialogControl<CXEdit>(shown, CDlgRecipient::IDC_EDIT_NAME)->setText("B & B");
        PressOk(shown);
    });
    // The link text is a zero-based index into the recipients, so "1" is the second one. Emitting
    // the signal stands in for a click on the link.
    emit view->MsgLinkClicked("1");
    // Shows that the dialog did open. Otherwise the handler would still be pending and its checks
    // would never have run.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    // The address in angle brackets survives only if the page escapes it; unescaped, it would be
    // parsed as a tag and vanish from the text.
    EXPECT_EQ(PlainText(view->GetHtmlStatic()->text()), "first@example.org; B & B <second@example.org>");
    // A link outside the list opens nothing.
    emit view->MsgLinkClicked("7");
}

TEST(NoEmailTroubleshootDialog, EachCaseShowsItsHint)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example");
    CInstallRecordEx record;
    record.Commit("http://www.shop.example/forms/contact.php", nullptr);
    // The sender is at mail.example while the form runs at shop.example. This mismatch is what
    // brings up the firm wording of case 1.
    record.GetServerEmailSettings()->SetFromAddress("Shop <owner@mail.example>");
    // A site named by an IP address or a lone host name has no mail domain
    // to hold the sender against: its sender, which may well work, is only
    // something to check, and the SMTP server is proposed only while it is
    // not in use.
    CInstallRecordEx byAddress;
    byAddress.Commit("http://127.0.0.1:8080/forms/contact.php", nullptr);
    byAddress.GetServerEmailSettings()->SetFromAddress("forms@example.org");
    CInstallRecordEx byHost;
    byHost.Commit("http://intranet/forms/contact.php", nullptr);
    // With SMTP already on, the hint must go straight to the address of the SMTP account and leave
    // out the proposal to turn SMTP on.
    byHost.GetServerEmailSettings()->SetUseSMTP(1);
    struct SCase
    {
        int problemCase;
        // Not owned; the records are locals of the test and outlive the table.
        CInstallRecordEx* record;
        const char* expected; // in the text shown
    };
    const SCase cases[] = {
        {1, &record,
         "The problem can be the From field you have configured ( Shop <owner@mail.example> ). The 'From' "
         "field should be an email that belongs to the domain  where the form is running. ( "
         "Example:forms@shop.example )\nIn the 'Take the code wizard', 'Email settings' page  update the "
         "'From' field to an email that belongs to the domain shop.example. More info"},
        {1, &byAddress,
         "If the form's emails do not arrive, one thing to check is the From field you have configured ( "
         "forms@example.org ). The form runs at 127.0.0.1, an IP address or a single host name rather than "
         "a mail domain, so whether this address suits the site cannot be told from here. Some mail servers "
         "refuse or discard mail whose 'From' address is not on the sending website's own mail domain.\nIf "
         "that is the cause, in the 'Take the code wizard', 'Email settings' page, set the 'From' field to "
         "an address on your website's own mail domain, or turn on 'Use SMTP server for sending emails' and "
         "use the address of the SMTP server's mail account. More info"},
        {1, &byHost,
         "The form runs at intranet, an IP address or a single host name rather than a mail domain, so "
         "whether this address suits the site cannot be told from here. Some mail servers refuse or discard "
         "mail whose 'From' address is not on the sending website's own mail domain.\nIf that is the cause, "
         "in the 'Take the code wizard', 'Email settings' page, set the 'From' field to the address of the "
         "SMTP server's mail account. More info"},
        {2, &record,
         "The problem can be that you are using the email address submitted in the form for the 'From' "
         "field. "
         "Try turning off the 'VariableFromField' option. More info"},
        {3, &record, "If you are not getting emails, first try without SMTP."},
        {4, &record, ""},
    };
    // Case 1 occurs three times, so the pictures are numbered by a running count and not by the
    // case, which would overwrite them.
    int shownCase = 0;
    for (const SCase& c : cases) {
        CDlgNoEmailTroubleshoot dialog(c.problemCase, c.record);
        // Both sides are simplified, which turns line breaks and runs of spaces into single
        // spaces; "domain  where" thus matches however the text is wrapped. The expected text need
        // only be a part of the hint.
        EXPECT_TRUE(
            PlainText(dialog.GetText()).simplified().contains(QString::fromLatin1(c.expected).simplified()))
            << c.problemCase << ": " << PlainText(dialog.GetText()).toStdString();
        EXPECT_FALSE(PlainText(dialog.GetText()).contains("Example:forms@127.0.0.1")) << c.problemCase;
        // A sender is never said to be refused where nothing shows that it is.
        EXPECT_FALSE(PlainText(dialog.GetText()).contains("refuses")) << c.problemCase;
        // At the dialog's own font, not a size of its own.
        EXPECT_FALSE(dialog.GetText().contains("<font")) << c.problemCase;
        // Raised before the dialog is shown, since the handler reads it by reference; the first
        // picture is troubleshoot-1.
        ++shownCase;
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            EXPECT_TRUE(shown->isSizeGripEnabled());
            EXPECT_EQ(shown->windowTitle(), "Troubleshoot : Not getting emails");
            BvnSaveWidgetPicture(shown, "stepdeck", QStringLiteral("troubleshoot-%1").arg(shownCase));
            shown->accept();
        });
        dialog.DoModal();
    }
    // Has to run while the help site is still set. Building the address with the same function
    // ties the check to the search phrase, not to the form of the address.
    const QString link = CSolutionSearchLink::MakeSearchAddress("'VariableFromField' option");
    // Case 2 is asked for its text without an install record, so its hint must not depend on one.
    EXPECT_TRUE(
        CDlgNoEmailTroubleshoot(2, nullptr).GetText().contains(QStringLiteral("<a href='%1'>").arg(link)));

    // Without a help site no link is offered.
    BvnSetAppSettingValue("MakerSiteURL", "");
    // These are the two cases whose hints end in "More info" in the table above.
    for (int problemCase : {1, 2}) {
        const QString text = CDlgNoEmailTroubleshoot(problemCase, &byAddress).GetText();
        EXPECT_FALSE(text.contains("<a")) << problemCase;
        EXPECT_FALSE(text.contains("More info")) << problemCase;
    }
    // Puts the settings back, so that the changed site address does not carry over into later
    // tests.
    BvnResetSettings();
}
