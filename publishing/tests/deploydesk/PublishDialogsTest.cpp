// The password, database-login and SMTP dialogs: what they ask, what they
// refuse and what they store.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgAskDBLogin.h"
#include "DlgAskPassword.h"
#include "DlgSMTPSettings.h"
#include "InstallSettings.h"
#include "InstallWizFixture.h"
#include "PageTTCDatabase.h"
#include "RecordingPrompts.h"
#include "ServerProfile.h"
#include "SolutionSearchLink.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "deploydeskids.h"
#include "diskfaults.h"

namespace {
// Controls are found by object name, which is the decimal text of the resource id, and findChild
// searches nested children too. A missing control or one of another type is recorded as a failure
// with its id and null comes back without ending the test, so a caller that must not go on needs
// its own ASSERT.
template <class T> T* DialogControl(QWidget* dialog, int id)
{
    T* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The text goes in as key events, so the field handles it as it would a user's typing. Clearing
// first matters because typed keys are added to what the field already holds; an empty text just
// leaves the field empty.
void TypeInto(QWidget* dialog, int id, const QString& text)
{
    auto* edit = DialogControl<QLineEdit>(dialog, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// A check box reacts only on its indicator and label, not across its whole width. The default
// click at the centre could miss in a wide box, so this one lands 4 pixels from the left edge at
// half height.
void ClickBox(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// Only the profile name varies. Host and user stay the same for each profile, which is why the
// password dialog can be checked against fixed texts even for a server called "gone.example.com".
CServerProfile MakeServer(const QString& name)
{
    CServerProfile profile;
    profile.SetProfileName(name);
    profile.SetFTPLoginInfo("ftp.example.com", "webmaster", QString(), 0, 1);
    return profile;
}

// The install wizard base supplies the m_data and m_record that the database login tests work on.
class PublishDialogsTest : public ::testing::Test, public CInstallWizFixture
{
protected:
    // One saved server, "ftp.example.com", that keeps no password.
    static void SaveServerList()
    {
        CServerProfileArray saved;
        saved.AddProfile(MakeServer("ftp.example.com"));
        saved.Save();
    }
    // Reads the list from disk again, so a test sees what was really stored and not a copy in
    // memory. The caller owns the array and must keep it alive while it uses the returned profile;
    // null means no profile has that name.
    static CServerProfile* SavedServer(CServerProfileArray& saved, const QString& name)
    {
        saved.Load();
        return saved.FindProfile(name);
    }
    // Answers the password dialog with password and the remember box.
    static void QueuePassword(const QString& password, bool remember, bool ok = true)
    {
        // The lambda runs later, when the code under test opens the dialog, so it captures by
        // value: the parameters are gone by then. Queue it before the call that asks.
        BvnTestPrompts().QueueDialog([=](QDialog* dialog) {
            EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_SERVER)->text(), "ftp.example.com");
            EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_USER_NAME)->text(), "webmaster");
            EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_PWD)->echoMode(), QLineEdit::Password);
            TypeInto(dialog, IDC_EDIT_PWD, password);
            // A click toggles, so this relies on the box starting unticked.
            if (remember)
                ClickBox(DialogControl<QCheckBox>(dialog, IDC_CHECK_REMEMBER));
            BvnSaveWidgetPicture(dialog, "deploydesk", "password");
            // The password is typed before either ending, so a cancelled dialog also shows that
            // typed text is dropped.
            ok ? dialog->accept() : dialog->reject();
        });
    }
};
} // namespace

// One profile holds a password marked as remembered, the other a password without that mark;
// either is enough. No answer is queued, and the empty record list proves that nothing was asked.
TEST_F(PublishDialogsTest, APasswordAtHandIsNotAskedFor)
{
    CServerProfile saved = MakeServer("a");
    saved.SetPwd("kept");
    saved.SetRememberPassword(1);
    CServerProfile typedEarlier = MakeServer("b");
    typedEarlier.SetPwd("typed");
    for (CServerProfile* profile : {&saved, &typedEarlier})
        EXPECT_EQ(AskPasswordIfRequired(profile), 1);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(PublishDialogsTest, AskedPasswordServesTheRunAndIsRememberedOnlyForASavedServer)
{
    // savedHasIt differs from remember only in the last row: "gone.example.com" is not in the
    // saved list, so its password has no stored profile to go to, though the box was ticked.
    const struct
    {
        const char* name;
        bool remember;
        bool savedHasIt;
    } cases[] = {{"ftp.example.com", false, false},
                 {"ftp.example.com", true, true},
                 {"gone.example.com", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " remember " << c.remember);
        // Written anew for each case. Otherwise the password stored by the second case would still
        // be there in the third, which expects the saved server to have none.
        SaveServerList();
        CServerProfile profile(MakeServer(c.name));
        QueuePassword("p4ss", c.remember);
        EXPECT_EQ(AskPasswordIfRequired(&profile), 1);
        EXPECT_EQ(BvnTestPrompts().Last().dialogName, "5488");
        EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Enter Password");
        EXPECT_EQ(profile.GetPwd(), "p4ss");
        // The profile in memory takes over the tick even when its server is not in the saved list.
        EXPECT_EQ(profile.IsPasswordSaved(), c.remember);
        CServerProfileArray saved;
        CServerProfile* stored = SavedServer(saved, "ftp.example.com");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->GetPwd(), c.savedHasIt ? "p4ss" : "");
        EXPECT_EQ(stored->IsPasswordSaved(), c.savedHasIt);
        // An unknown server must not be added to the list as a side effect of remembering its
        // password.
        EXPECT_EQ(saved.GetSize(), 1);
    }
}

TEST_F(PublishDialogsTest, CancelledPasswordStopsAndChangesNothing)
{
    // No list is saved beforehand and the remember box is ticked, so a list file found at the end
    // could only come from the cancelled dialog.
    CServerProfile profile(MakeServer("ftp.example.com"));
    QueuePassword("p4ss", true, false);
    EXPECT_EQ(AskPasswordIfRequired(&profile), 0);
    EXPECT_TRUE(profile.GetPwd().isEmpty());
    EXPECT_FALSE(QFile::exists(CServerProfileArray::GetFilePath()));
}

TEST_F(PublishDialogsTest, AServerListThatCannotBeSavedKeepsThePasswordInMemory)
{
    SaveServerList();
    CServerProfile profile(MakeServer("ftp.example.com"));
    QueuePassword("p4ss", true);
    // Answers are queued in the order they are needed: first the password dialog, then the message
    // box about the failed save.
    BvnTestPrompts().QueueButton(IDOK);
    // Starts at a value that is neither of the two results tested here, 0 for cancelled and 1 for
    // going on. It is declared outside the block because the size limit must end before the list
    // is read back.
    int result = -1;
    {
        // No file of more than a few bytes can be written: the saved server
        // list cannot be saved.
        CFileSizeLimit full(8);
        result = AskPasswordIfRequired(&profile);
    }
    // A failed save costs only the remembering; the run still goes on with the typed password.
    EXPECT_EQ(result, 1);
    // With the file and the system's reason.
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Error saving server list (" + CServerProfileArray::GetFilePath() + "): File too large");
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    EXPECT_EQ(profile.GetPwd(), "p4ss");
    CServerProfileArray saved;
    // The earlier file survives the failed save: the server is still found in it, without a
    // password.
    ASSERT_NE(SavedServer(saved, "ftp.example.com"), nullptr);
    EXPECT_TRUE(SavedServer(saved, "ftp.example.com")->GetPwd().isEmpty());
}

TEST_F(PublishDialogsTest, SMTPDialogFromTheEmailPageLeavesTheSwitchAlone)
{
    CServerEmailSettings settings;
    settings.SetUseSMTP(0);
    settings.SetSMTPSettings("smtp.example.com", "mailer", "pw", 587);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_TRUE(DialogControl<QCheckBox>(dialog, IDC_CHECK_USE_SMTP)->isHidden());
        // The page itself holds the sender.
        EXPECT_TRUE(DialogControl<QLineEdit>(dialog, IDC_EDIT_FROM)->isHidden());
        EXPECT_EQ(DialogControl<QPlainTextEdit>(dialog, IDC_EDIT_MESSAGE_BOX)->toPlainText(),
                  "Please enter your SMTP account details below");
        EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_SERVER)->text(), "smtp.example.com");
        EXPECT_EQ(DialogControl<QSpinBox>(dialog, IDC_EDIT_SMTP_PORT)->value(), 587);
        // The test sets no authentication flag. The box is ticked for settings that hold a login,
        // here "mailer".
        EXPECT_TRUE(DialogControl<QCheckBox>(dialog, IDC_CHECK_SMTP_AUTH)->isChecked());
        // SMTP is off in the settings, yet the fields are usable. With the switch hidden, the user
        // would have no way to enable them.
        EXPECT_TRUE(DialogControl<QLineEdit>(dialog, IDC_EDIT_SERVER)->isEnabled());
        EXPECT_TRUE(DialogControl<QLineEdit>(dialog, IDC_EDIT_SMTP_USER)->isEnabled());
        BvnSaveWidgetPicture(dialog, "deploydesk");
        dialog->accept();
    });
    CDlgSMTPSettings dialog(&settings);
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_FALSE(settings.IsUseSMTP());
}

TEST_F(PublishDialogsTest, SMTPDialogWithAnErrorOffersTheSwitchAndTheSolutionSearch)
{
    CServerEmailSettings settings;
    settings.SetUseSMTP(1);
    settings.SetFromAddress("forms@example.com");
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_FROM)->text(), "forms@example.com");
        auto* useSMTP = DialogControl<QCheckBox>(dialog, IDC_CHECK_USE_SMTP);
        EXPECT_FALSE(useSMTP->isHidden());
        EXPECT_TRUE(useSMTP->isChecked());
        EXPECT_EQ(dialog->windowTitle(), "SMTP Settings");
        EXPECT_EQ(DialogControl<QPlainTextEdit>(dialog, IDC_EDIT_MESSAGE_BOX)->toPlainText(),
                  "There was an error with SMTP settings:\nConnection refused");
        EXPECT_FALSE(DialogControl<CSolutionSearchLink>(dialog, IDC_LINK_SEARCH_SOLUTIONS)->isHidden());
        // Authentication is off: no user name to type.
        EXPECT_FALSE(DialogControl<QLineEdit>(dialog, IDC_EDIT_SMTP_USER)->isEnabled());
        BvnSaveWidgetPicture(dialog, "deploydesk", "error");
        TypeInto(dialog, IDC_EDIT_SERVER, "smtp.example.com");
        // Switched off, everything else goes grey.
        ClickBox(useSMTP);
        EXPECT_FALSE(DialogControl<QLineEdit>(dialog, IDC_EDIT_SERVER)->isEnabled());
        EXPECT_FALSE(DialogControl<QCheckBox>(dialog, IDC_CHECK_SMTP_AUTH)->isEnabled());
        dialog->accept();
    });
    CDlgSMTPSettings dialog(&settings);
    // Must come before DoModal. The error text is what brings up the switch, the sender field and
    // the solution search.
    dialog.SetError("Connection refused");
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_FALSE(settings.IsUseSMTP());
}

// The installed form refused the sender: the dialog lets the user mend it,
// and with SMTP off it asks for no server.
TEST_F(PublishDialogsTest, SMTPDialogForARefusedSenderTakesANewSenderWithoutAServer)
{
    CServerEmailSettings settings;
    settings.SetUseSMTP(0);
    settings.SetFromAddress("forms@127.0.0.1");
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* from = DialogControl<QLineEdit>(dialog, IDC_EDIT_FROM);
        // ASSERT leaves only this lambda, not the test around it.
        ASSERT_NE(from, nullptr);
        EXPECT_TRUE(from->isVisible());
        EXPECT_EQ(from->text(), "forms@127.0.0.1");
        // Without SMTP nothing here is about SMTP.
        EXPECT_EQ(dialog->windowTitle(), "Email Settings");
        EXPECT_EQ(
            DialogControl<QPlainTextEdit>(dialog, IDC_EDIT_MESSAGE_BOX)->toPlainText(),
            "There was an error with the email settings:\nThe sender address of the form's mails is not "
            "a valid e-mail address");
        EXPECT_FALSE(DialogControl<QCheckBox>(dialog, IDC_CHECK_USE_SMTP)->isChecked());
        EXPECT_FALSE(DialogControl<QLineEdit>(dialog, IDC_EDIT_SERVER)->isEnabled());
        BvnSaveWidgetPicture(dialog, "deploydesk", "refused-sender");
        // A numeric address, a host without a domain, a text without an at sign and an empty field
        // are all refused. The message box opens inside accept(), so its answer is queued just
        // before, and the dialog stays open for the next try.
        for (const char* refused : {"forms@127.0.0.1", "forms@localhost", "not an address", ""}) {
            SCOPED_TRACE(refused);
            TypeInto(dialog, IDC_EDIT_FROM, refused);
            BvnTestPrompts().QueueButton(IDOK);
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                      "Please provide a valid email address for 'From'");
        }
        // The blanks around the address are no reason to refuse it; they are trimmed before it is
        // stored.
        TypeInto(dialog, IDC_EDIT_FROM, " forms@example.com ");
        dialog->accept();
    });
    CDlgSMTPSettings dialog(&settings);
    dialog.SetError("The sender address of the form's mails is not a valid e-mail address");
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(settings.GetFromAddress(), "forms@example.com");
    EXPECT_FALSE(settings.IsUseSMTP());
    EXPECT_TRUE(settings.GetSMTPServerName().isEmpty());
}

TEST_F(PublishDialogsTest, SMTPDialogNeedsAHostAndAUserForAuthentication)
{
    CServerEmailSettings settings;
    settings.SetSMTPSettings("", "", "", 25);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        const struct
        {
            const char* host;
            bool auth;
            const char* user;
            const char* refusal;
        } cases[] = {{"", false, "", "SMTP host name is empty. Please provide your SMTP host name."},
                     {"smtp.example.com", true, "  ",
                      "The SMTP user name and password are required for "
                      "authentication."}};
        auto* auth = DialogControl<QCheckBox>(dialog, IDC_CHECK_SMTP_AUTH);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.refusal);
            TypeInto(dialog, IDC_EDIT_SERVER, c.host);
            // Clicks only when the state differs, since a click on a box that is already right
            // would turn it wrong.
            if (auth->isChecked() != c.auth)
                ClickBox(auth);
            if (c.auth)
                TypeInto(dialog, IDC_EDIT_SMTP_USER, c.user);
            BvnTestPrompts().QueueButton(IDOK);
            dialog->accept();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.refusal);
        }
        dialog->reject();
    });
    CDlgSMTPSettings dialog(&settings);
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    // The second case left "smtp.example.com" in the host field, so an empty name here shows that
    // rejecting stores nothing.
    EXPECT_TRUE(settings.GetSMTPServerName().isEmpty());
}

TEST_F(PublishDialogsTest, SMTPDialogWithoutAuthenticationClearsTheLogin)
{
    CServerEmailSettings settings;
    settings.SetSMTPSettings("smtp.example.com", "mailer", "pw", 25);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // The stored login has the box ticked, so one click turns authentication off.
        ClickBox(DialogControl<QCheckBox>(dialog, IDC_CHECK_SMTP_AUTH));
        EXPECT_FALSE(DialogControl<QLineEdit>(dialog, IDC_EDIT_PWD)->isEnabled());
        DialogControl<QSpinBox>(dialog, IDC_EDIT_SMTP_PORT)->setValue(2525);
        dialog->accept();
    });
    CDlgSMTPSettings dialog(&settings);
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    QString host, user, password;
    int port = 0;
    settings.GetSMTPSettings(host, user, password, port);
    // "mailer" and "pw" were never deleted by hand; accepting with authentication off empties both
    // and keeps the host.
    EXPECT_EQ(QStringList({host, user, password}), QStringList({"smtp.example.com", "", ""}));
    EXPECT_EQ(port, 2525);
}

namespace {
// The login dialog's page drawn whole, above the link and the buttons, its
// fields and "Show Password" in it; Tab reaches nothing undrawn.
void ExpectTheLoginPageWhole(QDialog* dialog)
{
    auto* page = dialog->findChild<CPageTTCDatabase*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // geometry() is relative to the parent widget, so these comparisons hold for a page, link and
    // buttons placed directly in the dialog.
    EXPECT_TRUE(dialog->rect().contains(page->geometry())) << page->geometry().height();
    // Lying inside the dialog is not enough: a page squeezed below its minimum height would cut
    // off its fields.
    EXPECT_GE(page->height(), page->minimumSizeHint().height());
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(page->geometry().intersects(buttons->geometry()));
    EXPECT_FALSE(page->geometry().intersects(DialogControl<QWidget>(dialog, IDC_LINK_SEARCH_SOLUTIONS)->geometry()));
    for (const int id : {IDC_EDIT_DB_SERVER, IDC_EDIT_PWD, IDC_LINK_SHOW_PASSWORD}) {
        QWidget* control = DialogControl<QWidget>(dialog, id);
        // A control may sit in a nested widget, so its corner is mapped to page coordinates before
        // comparing.
        EXPECT_TRUE(page->rect().contains(QRect(control->mapTo(page, QPoint(0, 0)), control->size()))) << id;
    }
    EXPECT_EQ(BvnUndrawnTabStops().join('\n').toStdString(), "");
}
} // namespace

// Without an error to tell, as the upload asks first, and with one: the page
// is drawn whole.
TEST_F(PublishDialogsTest, DatabaseLoginDialogDrawsItsPageWholeWithOrWithoutAnError)
{
    for (const bool error : {false, true}) {
        SCOPED_TRACE(error);
        BvnTestPrompts().QueueDialog([error](QDialog* dialog) {
            dialog->activateWindow();
            // Activation happens asynchronously, so the checks wait for it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            ExpectTheLoginPageWhole(dialog);
            BvnSaveWidgetPicture(dialog, "deploydesk", error ? "with-error" : "without-error");
            dialog->reject();
        });
        CDlgAskDBLogin dialog(&m_data);
        if (error)
            dialog.SetError("Access denied for user 'webuser'");
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    }
}

TEST_F(PublishDialogsTest, DatabaseLoginDialogShowsTheErrorAndStoresWhatWasTyped)
{
    // Settings go in and are read back through m_record while the dialog gets m_data, so the
    // dialog has to write to that same record.
    m_record.GetDBSettings()->SetDBSettings("db.example.com", "forms", "webuser", "old");
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Database Login");
        EXPECT_EQ(DialogControl<QPlainTextEdit>(dialog, IDC_EDIT_MESSAGE_BOX)->toPlainText(),
                  "There was an error logging in to the database: \nAccess denied for user 'webuser'");
        ExpectTheLoginPageWhole(dialog);
        EXPECT_EQ(DialogControl<QLineEdit>(dialog, IDC_EDIT_DB_SERVER)->text(), "db.example.com");
        BvnSaveWidgetPicture(dialog, "deploydesk");
        // The page's checks do not run here.
        TypeInto(dialog, IDC_EDIT_DB_SERVER, " ");
        TypeInto(dialog, IDC_EDIT_DB_NAME, " forms2 ");
        TypeInto(dialog, IDC_EDIT_PWD, " new ");
        dialog->accept();
    });
    CDlgAskDBLogin dialog(&m_data);
    dialog.SetError("Access denied for user 'webuser'");
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "5579");
    QString server, database, user, password;
    m_record.GetDBSettings()->GetDBSettings(server, database, user, password);
    // Each typed value is trimmed: " " becomes an empty server, which is accepted, " forms2 "
    // becomes "forms2" and " new " becomes "new". The user name was not touched and keeps
    // "webuser".
    EXPECT_EQ(QStringList({server, database, user, password}), QStringList({"", "forms2", "webuser", "new"}));
}
