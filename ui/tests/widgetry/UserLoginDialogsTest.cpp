// The login dialogs on the user setting "UserLogins": the checks of the add
// and edit dialog, and the users list that picks a form's allowed users.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "CommonDialogTestUtils.h"
#include "DlgAddUser.h"
#include "DlgUsersList.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "UserLogins.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {
// "name:password" of each login, the passwords deciphered.
QStringList LoginPairs(const CUserLogins& logins)
{
    // GetPassword deciphers, so the cipher key must be in the settings whenever this is called.
    QStringList pairs;
    for (int i = 0; i < logins.GetSize(); ++i)
        pairs.append(logins.GetAt(i)->GetUserNameW() + ":" + logins.GetAt(i)->GetPassword());
    return pairs;
}

QStringList LoginStoredPairs()
{
    // A new object is loaded from the settings, so the result shows what was saved and not what a
    // dialog holds in memory.
    CUserLogins global;
    global.LoadGlobal();
    return LoginPairs(global);
}

// The users list's rows as "[x] name".
QStringList LoginRows(CReportCtrl* list)
{
    // The name is read from column 1.
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.append(
            QStringLiteral("[%1] %2").arg(list->GetCheck(row) ? "x" : " ", list->GetItemText(row, 1)));
    return rows;
}

// Fills the add dialog that the list opens and presses OK.
void LoginQueueAddUser(const QString& name, const QString& password)
{
    // The arguments are captured by value because the lambda runs after this function has
    // returned, when the list opens its add or edit dialog.
    BvnTestPrompts().QueueDialog([=](QDialog* d) {
        // Selecting all first lets the typed text replace what an edit dialog already shows.
        auto* edit = DlgControl<QLineEdit>(d, IDC_EDIT_USERNAME);
        edit->selectAll();
        QTest::keyClicks(edit, name);
        auto* secret = DlgControl<QLineEdit>(d, IDC_EDIT_PASSWORD);
        secret->selectAll();
        QTest::keyClicks(secret, password);
        DlgClick(d, IDOK);
    });
}

} // namespace

// Gives each test the same two stored logins, ann at index 0 and bob at index 1, under a known
// cipher key, and clears the settings again afterwards. The indexes and rows expected in the tests
// build on this order.
class UserLoginDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BvnResetSettings();
        // The key comes before the logins, since AddLogin cannot encipher a password without it.
        BvnSetAppSettingValue("PasswordCipherKey", "Lg7Test3Key9Users");
        CUserLogins global;
        global.AddLogin("ann", "ann-pw");
        global.AddLogin("bob", "bob-pw");
        ASSERT_TRUE(global.SaveGlobal());
    }
    void TearDown() override { BvnResetSettings(); }
};

TEST_F(UserLoginDialogsTest, AddUserRefusesBlankFieldsSeparatorsAndTakenNamesWithTheFocusOnTheField)
{
    const struct
    {
        const char* name;
        int editIndex; // -1: add mode
        QString user, password;
        QString error; // empty: accepted
        // The control that must have the focus after a refusal; it is not used in the accepted
        // cases, which have 0 here.
        int focus;
    } cases[] = {
        {"blank user name", -1, "   ", "secret", "Please enter a user name", IDC_EDIT_USERNAME},
        {"blank password", -1, "carl", "  ", "The password should not be empty", IDC_EDIT_PASSWORD},
        {"comma in the name", -1, "carl,dee", "secret",
         "A user name cannot contain ',' or ':'. Please choose a different user name", IDC_EDIT_USERNAME},
        {"colon in the name", 0, "carl:x", "secret",
         "A user name cannot contain ',' or ':'. Please choose a different user name", IDC_EDIT_USERNAME},
        {"a taken name, added", -1, " bob ", "secret",
         "A login with the same user name already exists. Please choose a different user name",
         IDC_EDIT_USERNAME},
        {"another login's name, edited", 0, "bob", "secret",
         "A login with the same user name already exists. Please choose a different user name",
         IDC_EDIT_USERNAME},
        {"its own name, edited", 0, "ann", "new-pw", "", 0},
        {"a name of another letter case, added", -1, "Bob", "secret", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        // Loaded anew for each case, because an accepted case changes the list it was given.
        CUserLogins logins;
        logins.LoadGlobal();
        CDlgAddUser dialog(&logins);
        if (c.editIndex >= 0)
            dialog.SetEditMode(c.editIndex);
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Add User");
            auto* user = DlgControl<QLineEdit>(d, IDC_EDIT_USERNAME);
            auto* password = DlgControl<QLineEdit>(d, IDC_EDIT_PASSWORD);
            if (c.editIndex >= 0) {
                // Edit mode must open with the login's present name and its deciphered password
                // filled in.
                EXPECT_EQ(user->text(), logins.GetUserNameW(c.editIndex));
                EXPECT_EQ(password->text(), logins.GetAt(c.editIndex)->GetPassword());
            }
            user->selectAll();
            QTest::keyClicks(user, c.user);
            password->selectAll();
            QTest::keyClicks(password, c.password);
            if (c.error.isEmpty()) {
                DlgClick(d, IDOK);
                return;
            }
            DlgExpectRefusedOK(d, c.error, c.focus);
            // A refused OK leaves the dialog open, so it has to be closed here or DoModal would
            // not return.
            d->reject();
        });
        const int result = dialog.DoModal();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(result, QDialog::Rejected);
            // A refusal must leave the list as loaded, with nothing added and nothing half
            // changed.
            EXPECT_EQ(LoginPairs(logins), (QStringList{"ann:ann-pw", "bob:bob-pw"}));
            continue;
        }
        EXPECT_EQ(result, QDialog::Accepted);
        // An added login goes to the end: after ann at 0 and bob at 1 it gets index 2. An edited
        // one keeps its place.
        const int index = c.editIndex >= 0 ? c.editIndex : 2;
        EXPECT_EQ(dialog.GetIndex(), index);
        // The name is stored trimmed, which is also why " bob " collides with bob, while the
        // password is kept as typed. Letter case counts in names, so "Bob" may stand beside "bob".
        EXPECT_EQ(logins.GetUserNameW(index), c.user.trimmed());
        EXPECT_EQ(logins.GetAt(index)->GetPassword(), c.password);
    }
}

TEST_F(UserLoginDialogsTest, AFailedCipherIsToldAndKeepsWhatWasTypedAndTheLogins)
{
    // -1 adds a login, 1 edits bob; both ways must fail alike.
    for (int editIndex : {-1, 1}) {
        SCOPED_TRACE(editIndex < 0 ? "added" : "edited");
        BvnTestPrompts().Reset();
        CUserLogins logins;
        // The logins are loaded while the key is still there; it is removed only afterwards, so
        // just the enciphering on OK fails.
        logins.LoadGlobal();
        // Without the key nothing can be enciphered.
        BvnRemoveAppSettingValue("PasswordCipherKey");
        CDlgAddUser dialog(&logins);
        if (editIndex >= 0)
            dialog.SetEditMode(editIndex);
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            auto* user = DlgControl<QLineEdit>(d, IDC_EDIT_USERNAME);
            auto* password = DlgControl<QLineEdit>(d, IDC_EDIT_PASSWORD);
            user->selectAll();
            QTest::keyClicks(user, "carl");
            password->selectAll();
            QTest::keyClicks(password, "carl-pw");
            DlgExpectRefusedOK(d, CDlgAddUser::kCipherFailedText, IDC_EDIT_PASSWORD);
            if (editIndex < 0)
                BvnSaveWidgetPicture(d, "widgetry", "cipher-failed");
            // The user can try again without retyping, as both fields keep their text after the
            // message.
            EXPECT_EQ(user->text(), "carl");
            EXPECT_EQ(password->text(), "carl-pw");
            d->reject();
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
        // The key goes back before LoginPairs, which needs it to decipher, and before the next
        // pass loads the logins.
        BvnSetAppSettingValue("PasswordCipherKey", "Lg7Test3Key9Users");
        EXPECT_EQ(LoginPairs(logins), (QStringList{"ann:ann-pw", "bob:bob-pw"}));
    }
}

TEST_F(UserLoginDialogsTest, ShowPasswordUnmasksThePassword)
{
    // An empty list is enough, since the dialog is rejected and no login is ever added.
    CUserLogins logins;
    CDlgAddUser dialog(&logins);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* password = DlgControl<QLineEdit>(d, IDC_EDIT_PASSWORD);
        QTest::keyClicks(DlgControl(d, IDC_EDIT_USERNAME), "carl");
        QTest::keyClicks(password, "s3cret");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        DlgClick(d, IDC_CHECK_SHOWPASSWORD);
        EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
        BvnSaveWidgetPicture(d, "widgetry");
        // The second click unticks the box and must mask the password again.
        DlgClick(d, IDC_CHECK_SHOWPASSWORD);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        d->reject();
    });
    dialog.DoModal();
}

TEST_F(UserLoginDialogsTest, TheListTakesInASelectedLoginItLacksAndOKGivesClonesOfTheCheckedOnes)
{
    CUserLogins selected;
    selected.AddLogin("bob", "bob-pw");
    selected.AddLogin("dee", "dee-pw"); // not in the user's logins yet
    CDlgUsersList dialog(&selected);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Select Users");
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_USERS);
        EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "UserName");
        EXPECT_EQ(list->columnWidth(1), 200);
        // The stored logins come first, ticked if they are in the selection: ann is not, bob is.
        // Dee is known only from the selection and is appended, ticked.
        EXPECT_EQ(LoginRows(list), (QStringList{"[ ] ann", "[x] bob", "[x] dee"}));
        // The list opens with row 0 selected, so the first press of Space toggles ann without
        // selecting her row.
        EXPECT_EQ(list->GetSelectedItems(), QList<int>{0});
        // Ann joins, Bob leaves.
        QTest::keyClick(list, Qt::Key_Space);
        list->SelectItem(1);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(LoginRows(list), (QStringList{"[x] ann", "[ ] bob", "[x] dee"}));
        BvnSaveWidgetPicture(d, "widgetry");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    // The selection is rebuilt from the ticked rows in list order, so ann comes in and bob drops
    // out.
    EXPECT_EQ(LoginPairs(selected), (QStringList{"ann:ann-pw", "dee:dee-pw"}));
    // Unticking bob takes him out of the selection only; he stays stored, and dee is now stored
    // too.
    EXPECT_EQ(LoginStoredPairs(), (QStringList{"ann:ann-pw", "bob:bob-pw", "dee:dee-pw"}));
}

TEST_F(UserLoginDialogsTest, AddEditAndRemoveChangeTheStoredLoginsOnlyAfterOK)
{
    CUserLogins selected;
    selected.AddLogin("ann", "ann-pw");
    // The same steps run before Cancel and before OK, so the two closings differ in nothing but
    // the button.
    const auto addEditRemove = [](QDialog* d) {
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_USERS);
        // The add dialog opens inside the click on Add, so its steps must be queued beforehand.
        LoginQueueAddUser("carl", "carl-pw");
        DlgClick(d, IDC_BUTTON_ADD);
        // A login just added is ticked, and its row 2 becomes the selected one.
        EXPECT_EQ(LoginRows(list), (QStringList{"[x] ann", "[ ] bob", "[x] carl"}));
        EXPECT_EQ(list->GetSelectedItems(), QList<int>{2});

        // Editing Bob: the dialog opens on his login, the row comes back checked.
        list->SelectItem(1);
        LoginQueueAddUser("bert", "bert-pw");
        DlgClick(d, IDC_BUTTON_EDIT);
        EXPECT_EQ(LoginRows(list), (QStringList{"[x] ann", "[x] bert", "[ ] carl"}));

        list->SelectItem(0);
        DlgClick(d, IDC_BUTTON_REMOVE);
        EXPECT_EQ(LoginRows(list), (QStringList{"[x] bert", "[ ] carl"}));
    };

    const struct
    {
        int button;
        int result;
        QStringList stored, selected;
    } closings[] = {
        {IDCANCEL, QDialog::Rejected, {"ann:ann-pw", "bob:bob-pw"}, {"ann:ann-pw"}},
        {IDOK, QDialog::Accepted, {"bert:bert-pw", "carl:carl-pw"}, {"bert:bert-pw"}},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.button);
        // Each pass gets a new dialog on the same selection, so whatever Cancel let through would
        // show up in the next pass.
        CDlgUsersList dialog(&selected);
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            addEditRemove(d);
            DlgClick(d, c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(LoginStoredPairs(), c.stored);
        EXPECT_EQ(LoginPairs(selected), c.selected);
    }
}
