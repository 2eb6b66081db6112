// The e-mail dialogs: the address checks of the add dialog and of the e-mail
// dialog, the address book on its user setting (checks, Add, Remove, the
// caller's edit box), and the e-mail dialog's history and completion.
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "CommonDialogTestUtils.h"
#include "DlgAddEmail.h"
#include "DlgAddressbook.h"
#include "DlgEmail.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "WidgetPictures.h"
#include "WindowText.h"
#include "XComboBox.h"
#include "testsettings.h"

namespace {
// Runs each e-mail dialog modally with a queued callback acting as the user, then compares its
// results with the stored user settings. A test writes the settings first, queues the callback,
// and calls DoModal, which returns once the callback has closed the dialog. Answers to prompts,
// and callbacks for dialogs opened from inside, must be queued before the click that asks for
// them. The settings are shared by all the tests, so the fixture resets them around each one.
QString MailSetting(const char* key)
{
    QString value;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(key), value);
    return value;
}

void MailSetSetting(const char* key, const QString& value)
{
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(key), value);
}

// Drives the add dialog that Add opens: types the name and address, presses OK.
void MailQueueAddEmail(const QString& name, const QString& email)
{
    // Captures by value, since the callback runs after this function has returned and its
    // parameters are gone. Call it just before the click on Add.
    BvnTestPrompts().QueueDialog([=](QDialog* d) {
        QTest::keyClicks(DlgControl(d, IDC_EDIT_NAME), name);
        QTest::keyClicks(DlgControl(d, IDC_EDIT_EMAIL), email);
        DlgClick(d, IDOK);
    });
}

// What a user types into the name and the address box, and the error OK then
// gives (empty: accepted) with the field it focuses.
struct SMailEntryCase
{
    const char* name;
    QString typedName, typedEmail;
    QString error;
    // Read only when error is not empty; accepted cases put 0 here.
    int focus;
};

// Keys are added to what a box already holds, so the typed text equals the case's text only in a
// freshly opened dialog with empty boxes.
void MailTypeCase(QDialog* d, const SMailEntryCase& c, int nameId, int emailId)
{
    QTest::keyClicks(DlgControl(d, nameId), c.typedName);
    QTest::keyClicks(DlgControl(d, emailId), c.typedEmail);
}

// Presses OK: the dialog closes, or refuses as the case says and is cancelled.
void MailFinishCase(QDialog* d, const SMailEntryCase& c)
{
    // An accepted case closes through OK, and DoModal's result or the saved settings then show the
    // outcome.
    if (c.error.isEmpty()) {
        DlgClick(d, IDOK);
        return;
    }
    DlgExpectRefusedOK(d, c.error, c.focus);
    // A refused OK leaves the dialog open, so without this DoModal would not return.
    d->reject();
}

// A right click on the row as a user makes it: the row is selected and the
// list's menu asked for.
void MailRightClickRow(CReportCtrl* list, int row)
{
    // The rectangle is in viewport coordinates, so both the click and the menu event go to the
    // viewport and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(row, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    // QTest's right click sends only press and release; the context menu event has to be sent
    // separately. It comes second, so that the menu acts on the row just selected.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &menu);
}

} // namespace

class EmailDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnResetSettings(); }
    void TearDown() override { BvnResetSettings(); }
};

TEST_F(EmailDialogsTest, AddEmailRejectsNameCharactersAndBadAddressesWithTheFocusOnTheField)
{
    const QString rejectedComma = QStringLiteral(
        "Characters like ',' in the name can cause problem while sending email. Please provide a name that "
        "contains alphabetic characters only.");
    const SMailEntryCase cases[] = {
        {"comma in the name", "Doe, Jane", "jane@example.org", rejectedComma, IDC_EDIT_NAME},
        {"empty address", "Jane", "",
         "The email address field is empty! Please provide a valid email address.", IDC_EDIT_EMAIL},
        {"no at sign", "Jane", "jane.example.org",
         "Invalid email address! Please enter an email address of the form name@hostname", IDC_EDIT_EMAIL},
        {"a second at sign", "", "a@b@c",
         "Invalid email address! Please enter an email address of the form name@hostname", IDC_EDIT_EMAIL},
        {"one letter and an at sign", "", "j@", "", 0},
        {"name and address", "Jane Doe", "jane@example.org", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the prompts of the case before, so that a message found later belongs to this one.
        // It comes before anything is queued for the case.
        BvnTestPrompts().Reset();
        CDlgAddEmail dialog;
        // Capturing by reference is sound here: DoModal runs the callback while c and dialog are
        // still in scope.
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Add Email");
            MailTypeCase(d, c, IDC_EDIT_NAME, IDC_EDIT_EMAIL);
            // Taken before OK, while the filled-in dialog is still on screen.
            if (c.error.isEmpty())
                BvnSaveWidgetPicture(d, "widgetry");
            MailFinishCase(d, c);
        });
        EXPECT_EQ(dialog.DoModal(), c.error.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        // Read after the dialog has closed, so the getters must return what was typed and not
        // depend on open controls. "j@" passes with an empty name.
        if (c.error.isEmpty()) {
            EXPECT_EQ(dialog.GetName(), c.typedName);
            EXPECT_EQ(dialog.GetEmail(), c.typedEmail);
        }
    }
}

TEST_F(EmailDialogsTest, TheBookTakesInTheEditBoxsNewAddressCheckedAndOKWritesBothBack)
{
    MailSetSetting(CDlgAddressbook::kBookKey,
                   "Ann Lee <ann@example.org>;bob@example.org;Cy <cy@example.org>");
    // Holds one address known to the book and one new to it, with blanks at both ends that must
    // not reach the rows.
    QLineEdit target(QStringLiteral("  bob@example.org;New Person <new@example.org> "));
    CDlgAddressbook dialog(&target, true);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Select Recipients");
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_ADDRESSES);
        EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Select");
        EXPECT_EQ(list->columnWidth(2), 150);
        // The book's three entries keep their order and the new one follows as row 3. Rows 1 and 3
        // are checked because the edit box names them; an entry without a name shows an empty
        // first column.
        EXPECT_EQ(DlgReportRows(list),
                  (QStringList{"[ ] Ann Lee | ann@example.org", "[x]  | bob@example.org",
                               "[ ] Cy | cy@example.org", "[x] New Person | new@example.org"}));
        EXPECT_FALSE(DlgControl(d, IDC_BUTTON_REMOVE)->isVisible());
        // Several rows can be checked: Ann joins the others.
        list->SelectItem(0);
        // Space toggles the check of the selected row: rows 1 and 3 were checked, and row 0 joins
        // them.
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(list->GetCheckedItems(), (QList<int>{0, 1, 3}));
        BvnSaveWidgetPicture(d, "widgetry");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    // Follows the order of the rows (0, 1, 3), not the order in which they were checked. Cy,
    // unchecked, is left out.
    const QString picked = "Ann Lee <ann@example.org>;bob@example.org;New Person <new@example.org>";
    EXPECT_EQ(dialog.GetSelectedEmails(), picked);
    EXPECT_EQ(target.text(), picked);
    // The book keeps unchecked entries too, so Cy stays and only New Person is appended.
    EXPECT_EQ(MailSetting(CDlgAddressbook::kBookKey),
              "Ann Lee <ann@example.org>;bob@example.org;Cy <cy@example.org>;New Person <new@example.org>");
    // Only the start is compared, as the numbers depend on where the window was placed.
    EXPECT_TRUE(MailSetting(CDlgAddressbook::kPlacementKey).startsWith("left="));
}

TEST_F(EmailDialogsTest, WithOneCheckAtATimeCheckingARowClearsTheOtherAndTheCaptionIsTheCallers)
{
    MailSetSetting(CDlgAddressbook::kBookKey, "Ann <ann@example.org>;Bob <bob@example.org>");
    QLineEdit target(QStringLiteral("Bob <bob@example.org>"));
    // The second argument decides whether several rows may be checked; false allows one.
    CDlgAddressbook dialog(&target, false);
    dialog.SetStrings(QStringLiteral("Select 'From' Address"), QStringLiteral("Pick the sender."));
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Select 'From' Address");
        // The caller's caption replaces both the window title and the title of the list's frame.
        EXPECT_EQ(DlgControl<QGroupBox>(d, IDC_FRAME_LIST)->title(), "Select 'From' Address");
        EXPECT_EQ(BvnGetWindowText(DlgControl(d, IDC_STATIC_DESCRIPTION)), "Pick the sender.");
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_ADDRESSES);
        EXPECT_EQ(list->GetCheckedItems(), QList<int>{1});
        list->SelectItem(0);
        QTest::keyClick(list, Qt::Key_Space);
        // Checking row 0 has cleared row 1, so OK writes Ann alone into the edit box.
        EXPECT_EQ(list->GetCheckedItems(), QList<int>{0});
        DlgClick(d, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(target.text(), "Ann <ann@example.org>");
}

TEST_F(EmailDialogsTest, AddChecksTheNewEntryAndSavesItWhileCancelReturnsNothing)
{
    MailSetSetting(CDlgAddressbook::kBookKey, "ann@example.org");
    // The size follows from the edges: 540 - 40 = 500 wide and 650 - 50 = 600 high.
    MailSetSetting(CDlgAddressbook::kPlacementKey, "left=40 top=50 right=540 bottom=650 maximized=0");
    QLineEdit target(QStringLiteral("ann@example.org"));
    CDlgAddressbook dialog(&target, true);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->size(), QSize(500, 600)); // the place kept last time
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_ADDRESSES);
        // Queued first, because the click on Add opens the inner dialog and comes back only when
        // that has closed. The rows can be read right after it.
        MailQueueAddEmail("Dee", "dee@example.org");
        DlgClick(d, IDC_BUTTON_ADD);
        EXPECT_EQ(DlgReportRows(list), (QStringList{"[x]  | ann@example.org", "[x] Dee | dee@example.org"}));
        EXPECT_EQ(list->GetSelectedItems(), QList<int>{1});
        // A known entry (letter case aside) is checked, not added again.
        list->SetCheck(0, false);
        // Row 0 was unchecked just before, so its check in the next comparison can only come from
        // this Add. The row also keeps its own spelling, not the capitals typed here.
        MailQueueAddEmail("", "ANN@example.org");
        DlgClick(d, IDC_BUTTON_ADD);
        EXPECT_EQ(DlgReportRows(list), (QStringList{"[x]  | ann@example.org", "[x] Dee | dee@example.org"}));
        DlgClick(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    // Cancel leaves the caller's box as it was, yet Dee is in the book below: Add saves at once,
    // without waiting for OK.
    EXPECT_EQ(target.text(), "ann@example.org");
    EXPECT_EQ(MailSetting(CDlgAddressbook::kBookKey), "ann@example.org;Dee <dee@example.org>");
}

TEST_F(EmailDialogsTest, RemoveAsksFirstAndRemovesOnlyAfterYes)
{
    MailSetSetting(CDlgAddressbook::kBookKey, "Ann <ann@example.org>;Bob <bob@example.org>;cy@example.org");
    // This constructor takes the selection as text, with no edit box to write back to; the result
    // is read from GetSelectedEmails.
    CDlgAddressbook dialog(QStringLiteral("Ann <ann@example.org>;Bob <bob@example.org>"), true);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* list = DlgControl<CReportCtrl>(d, IDC_LIST_ADDRESSES);
        // No.
        BvnTestPrompts().QueueCommand(IDC_BUTTON_REMOVE);
        // The command answers the menu and the button answers the question after it, so both must
        // be waiting before the right click.
        BvnTestPrompts().QueueButton(IDNO);
        MailRightClickRow(list, 1);
        // The menu comes first and the question second. A failed ASSERT leaves only this callback,
        // not the test.
        ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
        // A copy, so it stays valid while later prompts are added to the records.
        const SPromptRecord menu = BvnTestPrompts().Records()[0];
        ASSERT_EQ(menu.kind, EPromptKind::PopupMenu);
        ASSERT_EQ(menu.menuItems.size(), 1);
        EXPECT_EQ(menu.menuItems[0].text, "Remove ...");
        EXPECT_EQ(DlgLastMessage(),
                  "Are you sure you want to remove the following addresses from the address book?\n"
                  "Bob <bob@example.org>\n");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
        EXPECT_EQ(list->GetItemCount(), 3);

        // Yes: Bob leaves the book and the selection; Ann stays checked.
        BvnTestPrompts().QueueCommand(IDC_BUTTON_REMOVE);
        BvnTestPrompts().QueueButton(IDYES);
        // Row 1 is still Bob, since No removed nothing. Afterwards cy moves up into row 1.
        MailRightClickRow(list, 1);
        EXPECT_EQ(DlgReportRows(list), (QStringList{"[x] Ann | ann@example.org", "[ ]  | cy@example.org"}));
        EXPECT_EQ(MailSetting(CDlgAddressbook::kBookKey), "Ann <ann@example.org>;cy@example.org");

        // A dismissed menu removes nothing.
        BvnTestPrompts().QueueCommand(0);
        // No button is queued, as a dismissed menu leads to no question.
        MailRightClickRow(list, 0);
        EXPECT_EQ(list->GetItemCount(), 2);
        DlgClick(d, IDOK);
    });
    dialog.DoModal();
    // Bob was in the selection passed in, but his row is gone, so OK returns Ann alone.
    EXPECT_EQ(dialog.GetSelectedEmails(), "Ann <ann@example.org>");
}

TEST_F(EmailDialogsTest, F1InTheAddressBookOpensItsHelpPage)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    CDlgAddressbook dialog(QString(), true);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        // F1 goes to the list and not to the dialog, so the key must work while a control inside
        // has the focus.
        QTest::keyClick(DlgControl(d, IDC_LIST_ADDRESSES), Qt::Key_F1);
        d->reject();
    });
    dialog.DoModal();
    // The opener records the address, so the test can read it after the dialog has closed.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/address-book.html");
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST_F(EmailDialogsTest, TheEmailDialogCompletesTheAddressFromTheNameAndKnownEntriesAddNothing)
{
    const QString history = QStringLiteral("John Smith<john@example.org>;solo@example.org");
    MailSetSetting(CDlgEmail::kHistoryKey, history);
    MailSetSetting(CDlgEmail::kCompletionKey, "yes"); // anything but "0" keeps it on
    CDlgEmail dialog;
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* name = DlgControl<CComboCompletion>(d, IDC_COMBO_NAME);
        auto* address = DlgControl<CComboCompletion>(d, IDC_COMBO_EMAIL);
        EXPECT_EQ(name->count(), 1);
        EXPECT_EQ(address->count(), 2);
        EXPECT_EQ(name->currentText(), "");
        EXPECT_EQ(address->currentText(), "");
        EXPECT_FALSE(DlgControl<QCheckBox>(d, IDC_CHECK_DISABLE_AUTOCOMPLETE)->isChecked());

        // Focus events reach only the active window, and the address is filled in by the focus
        // change below.
        QApplication::setActiveWindow(d);
        name->setFocus();
        // Lower-case "jo" must match and also take on the stored spelling "John Smith".
        QTest::keyClicks(name->lineEdit(), "jo");
        EXPECT_EQ(name->currentText(), "John Smith");
        address->setFocus(); // leaving the name box
        EXPECT_EQ(address->currentText(), "john@example.org");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetAddress(), "John Smith<john@example.org>");
    // The completed pair is already in the history, so OK leaves the text exactly as it was.
    EXPECT_EQ(MailSetting(CDlgEmail::kHistoryKey), history);

    // Completion off: a name that starts a known one counts as known.
    MailSetSetting(CDlgEmail::kCompletionKey, "0");
    CDlgEmail partial;
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_TRUE(DlgControl<QCheckBox>(d, IDC_CHECK_DISABLE_AUTOCOMPLETE)->isChecked());
        auto* name = DlgControl<CComboCompletion>(d, IDC_COMBO_NAME);
        QTest::keyClicks(name->lineEdit(), "Jo");
        EXPECT_EQ(name->currentText(), "Jo");
        QTest::keyClicks(DlgControl<CComboCompletion>(d, IDC_COMBO_EMAIL)->lineEdit(), "solo@example.org");
        DlgClick(d, IDOK);
    });
    EXPECT_EQ(partial.DoModal(), QDialog::Accepted);
    EXPECT_EQ(partial.GetAddress(), "Jo<solo@example.org>");
    EXPECT_EQ(MailSetting(CDlgEmail::kHistoryKey), history);
}

TEST_F(EmailDialogsTest, TheEmailDialogAcceptsACommaInTheNameAndAddsNewEntriesToTheHistory)
{
    MailSetSetting(CDlgEmail::kHistoryKey, "solo@example.org");
    // Here ';' is refused and ',' accepted, while the add dialog refuses a comma. The history
    // separates its entries with ';'. An address of three blanks gets the message for an empty
    // one.
    const SMailEntryCase cases[] = {
        {"semicolon in the name", "A;B", "ab@example.org",
         "Characters like ';' in the name can cause problem while sending email. Please provide a name that "
         "contains alphabetic characters only.",
         IDC_COMBO_NAME},
        {"blank address", "Jane", "   ",
         "The email address field is empty! Please provide a valid email address.", IDC_COMBO_EMAIL},
        {"no at sign", "Jane", "jane.example.org",
         "Invalid email address! Please enter an email address of the form name@hostname", IDC_COMBO_EMAIL},
        {"one letter and an at sign", "", "j@", "", 0},
        {"comma in the name", " Doe, Jane ", "jane@example.org", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgEmail dialog;
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            MailTypeCase(d, c, IDC_COMBO_NAME, IDC_COMBO_EMAIL);
            MailFinishCase(d, c);
        });
        dialog.DoModal();
    }
    // Only the two accepted cases are added, in the order they ran. The blanks around " Doe, Jane
    // " are trimmed and the comma inside is kept.
    EXPECT_EQ(MailSetting(CDlgEmail::kHistoryKey), "solo@example.org;j@;Doe, Jane<jane@example.org>");
}

TEST_F(EmailDialogsTest, MoreShowsTheCompletionPartBelowTheBoxesAndItsControlsWork)
{
    MailSetSetting(CDlgEmail::kHistoryKey, "Ann<ann@example.org>");
    CDlgEmail dialog;
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* more = DlgControl<QPushButton>(d, IDC_BUTTON_MORE);
        auto* group = DlgControl(d, IDC_GROUP_AUTOCOMPLETE);
        auto* ok = DlgControl(d, IDOK);
        // Maps to dialog coordinates, so that the tops of different controls compare even if their
        // parents differ.
        const auto top = [d](QWidget* w) { return w->mapTo(d, QPoint(0, 0)).y(); };
        // Position and height are taken before More is pressed; the checks on the opened and the
        // closed dialog both measure against them.
        const int okTop = top(ok);
        const int height = d->height();
        EXPECT_EQ(more->text(), "&More");
        EXPECT_FALSE(group->isVisible());

        DlgClick(d, IDC_BUTTON_MORE);
        EXPECT_TRUE(group->isVisible());
        EXPECT_EQ(more->text(), "Less");
        // How far the completion part reaches below the e-mail frame. With the frame ending at 120
        // and the group at 210 the change is 90, and the dialog's height and the top of OK must
        // both grow by 90.
        const int change = group->geometry().bottom() - DlgControl(d, IDC_FRAME_EMAIL)->geometry().bottom();
        EXPECT_GT(change, 0);
        EXPECT_EQ(d->height(), height + change);
        EXPECT_EQ(top(ok), okTop + change);
        EXPECT_EQ(top(more), top(ok));
        BvnSaveWidgetPicture(d, "widgetry");

        // The switch is saved at once; Clear asks first.
        DlgClick(d, IDC_CHECK_DISABLE_AUTOCOMPLETE);
        // The box disables completion, so checking it stores "0" and unchecking it stores "1".
        EXPECT_EQ(MailSetting(CDlgEmail::kCompletionKey), "0");
        DlgClick(d, IDC_CHECK_DISABLE_AUTOCOMPLETE);
        EXPECT_EQ(MailSetting(CDlgEmail::kCompletionKey), "1");
        BvnTestPrompts().QueueButton(IDNO);
        DlgClick(d, IDC_BUTTON_CLEARLIST);
        EXPECT_EQ(DlgLastMessage(), "Do you want to clear all the email addresses from the list above?");
        // After No the stored history must be untouched; the same click answered with Yes empties
        // both the setting and the name box.
        EXPECT_EQ(MailSetting(CDlgEmail::kHistoryKey), "Ann<ann@example.org>");
        BvnTestPrompts().QueueButton(IDYES);
        DlgClick(d, IDC_BUTTON_CLEARLIST);
        EXPECT_EQ(MailSetting(CDlgEmail::kHistoryKey), "");
        EXPECT_EQ(DlgControl<CComboCompletion>(d, IDC_COMBO_NAME)->count(), 0);

        DlgClick(d, IDC_BUTTON_MORE);
        EXPECT_FALSE(group->isVisible());
        // The caption comes back without the '&' that it had when the dialog opened.
        EXPECT_EQ(more->text(), "More");
        // Closing the part must undo the growth exactly, or the dialog would creep with every
        // press.
        EXPECT_EQ(d->height(), height);
        EXPECT_EQ(top(ok), okTop);
        d->reject();
    });
    dialog.DoModal();
}
