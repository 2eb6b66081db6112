// The first five pages of the install wizard as the user meets them: what
// they show, what they refuse and what they leave in the working record.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "InstallSettings.h"
#include "InstallWizFixture.h"
#include "PageTTCAdminLogin.h"
#include "PageTTCDatabase.h"
#include "PageTTCEmail.h"
#include "PageTTCGeneral.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "ShowPwdLink.h"
#include "WidgetPictures.h"
#include "deploydeskids.h"

namespace {
// Controls are found by object name, which is the decimal form of their id, and by class: a
// control of another class under the same id counts as not found. EXPECT_NE records the failure
// but lets the test go on, so the caller still gets null and has to stop with an ASSERT if it
// wants to avoid dereferencing it.
template <class T> T* PageControl(QWidget* page, int id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Presses 4 pixels in from the left edge at half height instead of Qt's default, the centre. A
// check box reacts over its indicator and label, so the centre of one stretched wider than its
// label would miss it.
void ClickControl(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// Empties the edit first, because typed keys are inserted at the cursor and would otherwise add to
// the old text. Real key events are sent so that whatever the page hangs on typing runs; for an
// empty text the clear alone does the work.
void SetLineText(QWidget* page, int id, const QString& text)
{
    auto* edit = PageControl<QLineEdit>(page, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Validates the page; the error box it shows is answered and its text
// returned (empty when the page passed).
QString PageRefusal(CGenericWizardPage& page, bool goingBack = false)
{
    // The recorder keeps earlier prompts, so a refusal is recognised by the count growing during
    // this call, not by the list being non-empty.
    const qsizetype before = BvnTestPrompts().Records().size();
    // The answer has to be queued before Validate, since the error box is answered inside that
    // call.
    BvnTestPrompts().QueueButton(IDOK);
    const int passed = page.Validate(goingBack ? 1 : 0);
    if (BvnTestPrompts().Records().size() == before) {
        // A page that passed used up no answer. Without the reset the OK would still be waiting
        // when a later dialog or box asks for one.
        BvnTestPrompts().Reset();
        EXPECT_TRUE(passed);
        return QString();
    }
    // Box and result have to agree: a page that shows a box must also return 0, or the wizard
    // would complain and move on all the same.
    EXPECT_FALSE(passed);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    return BvnTestPrompts().Last().messageBox.text;
}

// GoogleTest builds a new object for each test, so the form, the working record and the installer
// are fresh and the profile files are gone before the test body starts.
class InstallWizPagesTest : public ::testing::Test, public CInstallWizFixture
{
protected:
    // Creates and loads the page as the wizard does, shown on its own.
    void Open(CGenericWizardPage& page)
    {
        // Create comes before Load, which fills the controls from the run's data. Whatever a test
        // wants the page to show must therefore be in m_record or m_data before Open is called.
        page.Create(nullptr);
        page.Load(nullptr);
        page.show();
        page.activateWindow();
        // The tests ask isVisible() of single controls, which is true just when the window around
        // them is shown as well.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};
} // namespace

TEST_F(InstallWizPagesTest, GeneralPageListsTheWebsitesAndNeedsANameInBothDirections)
{
    // An empty record will do, as the list needs names alone. GetProfile is asked for names the
    // new array does not hold and adds a profile for each.
    CInstallRecordEx site;
    CWebsiteProfileArray websites;
    websites.GetProfile("www.example.com")->Save(&site);
    websites.GetProfile("shop.example.org")->Save(&site);
    websites.Save();
    // The fixture loaded the list in its constructor, when there was no file yet, so it has to be
    // read again after the save.
    m_data.LoadWebsiteProfiles();
    m_record.SetWebsiteName("www.example.com");

    CPageTTCGeneral page(&m_data);
    Open(page);
    auto* combo = PageControl<QComboBox>(&page, IDC_COMBO_WEBSITE);
    // The names come in the order they were saved, not sorted: www before shop.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "www.example.com");
    EXPECT_EQ(combo->itemText(1), "shop.example.org");
    EXPECT_EQ(combo->currentText(), "www.example.com");
    BvnSaveWidgetPicture(&page, "deploydesk");
    // The box's line, which a screen reader reaches inside it, is named as
    // the box is.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(combo->lineEdit());
    ASSERT_TRUE(box && line);
    // Without this check two controls that both have no name would pass the comparison below.
    EXPECT_FALSE(box->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(line->text(QAccessible::Name).toStdString(), box->text(QAccessible::Name).toStdString());

    const struct
    {
        // A blank name is refused going back as well, unlike on the e-mail and database pages. The
        // passing case stands last because its text stays in the box and is what Save stores
        // below.
        const char* typed;
        bool back;
        const char* refusal;
    } cases[] = {{"   ", false, "Please fill-in the website name"},
                 {"   ", true, "Please fill-in the website name"},
                 {"", true, "Please fill-in the website name"},
                 {"forms.example.net ", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" back " << c.back);
        combo->clearEditText();
        QTest::keyClicks(combo, c.typed);
        EXPECT_EQ(PageRefusal(page, c.back), c.refusal);
    }
    page.Save(nullptr);
    // The blank check disregards spaces but the name is stored as typed, with its trailing space.
    // Save also makes the profile of that same name the selected one.
    EXPECT_EQ(m_record.GetWebsiteName(), "forms.example.net ");
    EXPECT_EQ(m_data.GetSelectedWebsite()->GetName(), "forms.example.net ");
}

TEST_F(InstallWizPagesTest, EmailPageProposesAFromAddressOnTheWebsitesDomain)
{
    // A site without a mail domain gets no proposal: its form would refuse
    // the sender.
    const struct
    {
        const char* website;
        const char* proposed;
    } cases[] = {
        {"http://www.example.com/forms/contact.html", "forms@example.com"},
        {"https://www.example.com", "forms@example.com"},
        {"www.example.com", "forms@example.com"},
        {" example.com ", "forms@example.com"},
        {"example.com/forms/", "forms@example.com"},
        {"127.0.0.1:8080", ""},
        {"http://192.168.1.20/forms/", ""},
        {"localhost", ""},
        {"http://[::1]:8000/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.website);
        m_record.SetWebsiteName(c.website);
        // Each case gets a page of its own that is not saved, so the proposal stays in its edit.
        // If it reached the record, the later cases that expect an empty box would find it there
        // as a stored sender.
        CPageTTCEmail page(&m_data);
        Open(page);
        EXPECT_EQ(PageControl<QLineEdit>(&page, IDC_EDIT_FROM)->text(), c.proposed);
    }
    // A stored sender is kept.
    m_record.GetServerEmailSettings()->SetFromAddress("owner@example.org");
    // The record still names the last case's site, which gets no proposal, so this sender can have
    // come from the settings alone.
    CPageTTCEmail page(&m_data);
    Open(page);
    EXPECT_EQ(PageControl<QLineEdit>(&page, IDC_EDIT_FROM)->text(), "owner@example.org");
}

TEST_F(InstallWizPagesTest, EmailPageNeedsASenderAndTheSMTPServerItUses)
{
    // This points into the working record, so the checks below see what the page and the SMTP
    // dialog write there.
    CServerEmailSettings* settings = m_record.GetServerEmailSettings();
    settings->SetFromAddress("forms@example.com");
    CPageTTCEmail page(&m_data);
    Open(page);
    auto* useSMTP = PageControl<QCheckBox>(&page, IDC_CHECK_USE_SMTP);
    auto* smtpButton = PageControl<QPushButton>(&page, IDC_BUTTON_SMTP_SETTINGS);
    EXPECT_FALSE(useSMTP->isChecked());
    EXPECT_FALSE(smtpButton->isEnabled());
    ClickControl(useSMTP);
    EXPECT_TRUE(smtpButton->isEnabled());
    BvnSaveWidgetPicture(&page, "deploydesk");

    const struct
    {
        // The SMTP switch is on for all three cases, yet the first two report the sender: it is
        // checked first, and the lack of a server is told once the sender passes. Going back
        // checks neither, so the user can leave a half-filled page.
        const char* from;
        const char* refusal;
    } cases[] = {
        {"", "Please provide a valid email address for 'From'"},
        {"forms.example.com", "Please provide a valid email address for 'From'"},
        {"forms@example.com",
         "You have not provided the SMTP settings. Press the SMTP Settings button and provide the SMTP "
         "server details"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        SetLineText(&page, IDC_EDIT_FROM, c.from);
        EXPECT_EQ(PageRefusal(page), c.refusal);
        EXPECT_EQ(PageRefusal(page, true), "");
    }

    // The SMTP dialog edits the same settings and leaves the switch alone.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // The dialog has a check box under the same id as the page's. It must be hidden here, or
        // the user would meet two switches for one setting.
        EXPECT_TRUE(PageControl<QCheckBox>(dialog, IDC_CHECK_USE_SMTP)->isHidden());
        QTest::keyClicks(PageControl<QLineEdit>(dialog, IDC_EDIT_SERVER), "smtp.example.com");
        dialog->accept();
    });
    ClickControl(smtpButton);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "5521");
    EXPECT_EQ(settings->GetSMTPServerName(), "smtp.example.com");
    // The page's box has been checked since the first click, but the setting follows at Save, as
    // the check after it shows.
    EXPECT_FALSE(settings->IsUseSMTP());
    // The sender is still the one from the last case, so the server name from the dialog is all
    // that turns the refusal into a pass.
    EXPECT_EQ(PageRefusal(page), "");
    page.Save(nullptr);
    EXPECT_TRUE(settings->IsUseSMTP());
    EXPECT_EQ(settings->GetFromAddress(), "forms@example.com");
}

TEST_F(InstallWizPagesTest, EmailPageWarnsOfASenderWhoseDomainIsAnAddressOrALoneHost)
{
    // The page is not validated in this test: the warning has to come and go while the user types.
    // It follows the domain after the "@", also inside the angle brackets of a sender with a
    // display name.
    CPageTTCEmail page(&m_data);
    Open(page);
    auto* warning = PageControl<QLabel>(&page, IDC_STATIC_FROM_WARNING);
    const struct
    {
        const char* from;
        bool warned;
    } cases[] = {
        {"forms@127.0.0.1", true},
        {"Forms <forms@192.168.1.20>", true},
        {"forms@localhost", true},
        {"forms@example.com", false},
        {"Shop <owner@mail.example.org>", false},
        {"forms", false}, // not an address yet: Next tells it
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        SetLineText(&page, IDC_EDIT_FROM, c.from);
        EXPECT_EQ(warning->isVisible(), c.warned);
        // One picture of the warning is enough, so it is taken for the first case. The QString
        // makes this a comparison of texts and not of pointers.
        if (c.warned && QString::fromLatin1(c.from) == "forms@127.0.0.1") {
            EXPECT_EQ(warning->text(), CPageTTCEmail::kNoMailDomainWarning);
            // The picture as the user sees it: the wizard gives the page the
            // height its texts need at its width.
            page.resize(page.width(), qMax(page.height(), page.layout()->totalHeightForWidth(page.width())));
            // A resize leaves the new layout to a later event; activating it here puts the
            // controls in place before the picture is taken.
            page.layout()->activate();
            BvnSaveWidgetPicture(&page, "deploydesk", "sender-warning");
        }
    }
}

TEST_F(InstallWizPagesTest, EmailPageTakesTheSenderFromTheAddressBook)
{
    CPageTTCEmail page(&m_data);
    Open(page);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Select 'From' Address");
        dialog->reject();
    });
    ClickControl(PageControl<QPushButton>(&page, IDC_BUTTON_FROM_BOOK));
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2640");

    // A screen reader hears the "..." button by a real name, and Space
    // opens the address book from it.
    QPushButton* book = PageControl<QPushButton>(&page, IDC_BUTTON_FROM_BOOK);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(book);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name), "Choose the From address");
    book->setFocus();
    // Drops the record of the first opening, which would otherwise satisfy the last check even if
    // Space did nothing.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    QTest::keyClick(book, Qt::Key_Space);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2640");
}

TEST_F(InstallWizPagesTest, DatabasePageChecksServerDatabaseAndUserInThatOrder)
{
    m_record.GetDBSettings()->SetDBSettings("db.example.com", "forms", "webuser", "pw");
    CPageTTCDatabase page(&m_data);
    Open(page);
    EXPECT_EQ(PageControl<QLineEdit>(&page, IDC_EDIT_DB_SERVER)->text(), "db.example.com");
    EXPECT_EQ(PageControl<QLineEdit>(&page, IDC_EDIT_PWD)->text(), "pw");
    EXPECT_EQ(PageControl<QPlainTextEdit>(&page, IDC_EDIT_MESSAGE_BOX)->toPlainText(),
              "Please provide the MySql database details in this page. \nYou will need to get this "
              "information from your hosting service provider/server administrator");
    BvnSaveWidgetPicture(&page, "deploydesk");

    const struct
    {
        // Each case fills one field more than the one before. The first has all three blank and
        // reports the server alone, which shows the order; text made of spaces counts as empty.
        // The last case passes and stays in the edits for Save.
        const char* server;
        const char* database;
        const char* user;
        const char* refusal;
    } cases[] = {{" ", "", "", "The Database Server name is empty!"},
                 {"db", " ", "", "The Database name is empty!"},
                 {"db", "forms", "  ", "The user name is empty!"},
                 {" db.example.net ", " forms2 ", " admin ", ""}};
    // An empty password is no reason to refuse: the last case passes with it and stores it as
    // empty.
    SetLineText(&page, IDC_EDIT_PWD, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        SetLineText(&page, IDC_EDIT_DB_SERVER, c.server);
        SetLineText(&page, IDC_EDIT_DB_NAME, c.database);
        SetLineText(&page, IDC_EDIT_USER_NAME, c.user);
        EXPECT_EQ(PageRefusal(page), c.refusal);
        EXPECT_EQ(PageRefusal(page, true), "");
    }
    page.Save(nullptr);
    QString server, database, user, password;
    m_record.GetDBSettings()->GetDBSettings(server, database, user, password);
    // Server, database and user lose the spaces around them when stored.
    EXPECT_EQ(QStringList({server, database, user, password}),
              QStringList({"db.example.net", "forms2", "admin", ""}));
}

// "Show Password" on both pages that have it, by a click, Return, keypad
// Enter and Space alike: the password shows, and masks again.
TEST_F(InstallWizPagesTest, ShowPasswordUnmasksAndMasksAgainByClickOrKey)
{
    CPageTTCDatabase database(&m_data);
    CPageTTCAdminLogin admin(&m_data);
    const std::pair<CGenericWizardPage*, int> pages[] = {{&database, IDC_EDIT_PWD},
                                                         {&admin, IDC_EDIT_ADMIN_PASSWORD}};
    // Return and keypad Enter are different key codes in Qt, so a link that handles one of them
    // need not handle the other.
    const std::function<void(QWidget*)> gestures[] = {
        ClickControl,
        [](QWidget* link) { QTest::keyClick(link, Qt::Key_Return); },
        [](QWidget* link) { QTest::keyClick(link, Qt::Key_Enter, Qt::KeypadModifier); },
        [](QWidget* link) { QTest::keyClick(link, Qt::Key_Space); },
    };
    for (const auto& [page, edit] : pages) {
        Open(*page);
        auto* password = PageControl<QLineEdit>(page, edit);
        auto* link = PageControl<CShowPwdLink>(page, IDC_LINK_SHOW_PASSWORD);
        // PageControl may return null after a recorded failure, so the test stops here before
        // using either pointer.
        ASSERT_TRUE(password && link);
        if (!link->isEnabled()) // the admin page's login is there once the page is enabled
            ClickControl(PageControl<QCheckBox>(page, IDC_CHECK_ENABLE_ADMIN));
        ASSERT_TRUE(link->isEnabled());
        // Each gesture is used twice, once to show and once to mask, so a round leaves the page as
        // the next one expects to find it.
        for (const auto& gesture : gestures) {
            SCOPED_TRACE(testing::Message()
                         << page->objectName().toStdString() << " gesture " << (&gesture - gestures));
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            EXPECT_EQ(link->text(), "Show Password");
            link->setFocus(Qt::TabFocusReason);
            gesture(link);
            EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(link->text(), "Mask Password");
            // Heard as a link by what it says now, once: no description
            // keeps its earlier text.
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(link);
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(heard->role(), QAccessible::Link);
            EXPECT_EQ(heard->text(QAccessible::Name), "Mask Password");
            EXPECT_EQ(heard->text(QAccessible::Description), "");
            gesture(link);
            EXPECT_EQ(password->echoMode(), QLineEdit::Password);
            EXPECT_EQ(link->text(), "Show Password");
        }
        page->hide();
    }
    // Nothing opens.
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
}

TEST_F(InstallWizPagesTest, LinksOpenTheirHelpPages)
{
    // All four pages are made up front because the table keeps pointers to them. Each one is
    // opened in its own round.
    CPageTTCGeneral general(&m_data);
    CPageTTCEmail email(&m_data);
    CPageTTCDatabase database(&m_data);
    CPageTTCAdminLogin admin(&m_data);
    const struct
    {
        CGenericWizardPage* page;
        int link;
        const char* help;
    } cases[] = {{&general, IDC_LINK_WHY_UPLOAD, "why_do_i_need_to_upload_form_t_2_2.html"},
                 {&email, IDC_LINK_FROM_INFO, "enter_correct_from_address_for_2_2.html"},
                 {&database, IDC_LINK_WHY_DB_LOGIN, "features_that_require_database.html"},
                 {&admin, IDC_LINK_ADMIN_DETAILS, "form-admin-page.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help);
        Open(*c.page);
        // With the earlier records dropped, a count of one proves that this click opened one page
        // and not two.
        BvnTestOpener().Reset();
        ClickControl(PageControl<CQletHyperLink>(c.page, c.link));
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
                  QString("https://maker.example/forms/help/v40/") + c.help);
    }
}

TEST_F(InstallWizPagesTest, DatabasePageShowsALoginErrorWithWindowsLineEnds)
{
    // Each "\n" of the server's text becomes "\r\n", and the heading ends in one too. The function
    // is static, so no page has to be opened.
    EXPECT_EQ(CPageTTCDatabase::MakeMessage("Access denied\nfor user 'webuser'"),
              "There was an error logging in to the database: \r\nAccess denied\r\nfor user 'webuser'");
}

TEST_F(InstallWizPagesTest, AdminPageSwitchedOffChecksAndStoresNoLogin)
{
    CAdminPageSettings* admin = m_record.GetAdminPageSettings();
    // A name stored beside a switched-off page shows below whether Save touches the login.
    admin->SetUsername("keep");
    admin->EnableAdminPage(false);
    CPageTTCAdminLogin page(&m_data);
    Open(page);
    auto* enable = PageControl<QCheckBox>(&page, IDC_CHECK_ENABLE_ADMIN);
    auto* user = PageControl<QLineEdit>(&page, IDC_EDIT_ADMIN_USER);
    EXPECT_FALSE(enable->isChecked());
    // isHidden() tells that the control itself was hidden, where isVisible() would also be false
    // for a control in a window that is not shown.
    EXPECT_TRUE(PageControl<QGroupBox>(&page, IDC_GROUP_ADMIN_LOGIN)->isHidden());
    EXPECT_TRUE(user->isHidden());
    BvnSaveWidgetPicture(&page, "deploydesk", "off");

    // Switched on and off again by the user, with the name cleared.
    ClickControl(enable);
    EXPECT_TRUE(user->isVisible());
    user->clear();
    ClickControl(enable);
    EXPECT_TRUE(user->isHidden());
    // The user name was cleared while the page was on, and with the page on that would be refused.
    // Switched off, the page passes and Save leaves the stored name alone instead of overwriting
    // it with the empty text.
    EXPECT_EQ(PageRefusal(page), "");
    page.Save(nullptr);
    EXPECT_EQ(admin->GetAdminPageStatus(), eAdminPageDisabled);
    EXPECT_EQ(admin->GetUserNameW(), "keep");
}

TEST_F(InstallWizPagesTest, AdminPageSwitchedOnNeedsAndStoresTheTrimmedLogin)
{
    CPageTTCAdminLogin page(&m_data);
    Open(page);
    auto* enable = PageControl<QCheckBox>(&page, IDC_CHECK_ENABLE_ADMIN);
    // This test sets nothing in the record, so an enabled admin page is what a new record starts
    // with.
    EXPECT_TRUE(enable->isChecked());
    EXPECT_TRUE(PageControl<QLineEdit>(&page, IDC_EDIT_ADMIN_USER)->isVisible());
    BvnSaveWidgetPicture(&page, "deploydesk");

    const struct
    {
        // The first two cases leave one field blank each, so the message must name that field. The
        // last one is stored without its outer spaces, the password included: " s3cret " becomes
        // "s3cret".
        const char* user;
        const char* password;
        const char* refusal;
    } cases[] = {{"  ", "pw", "Please provide an admin username"},
                 {"admin", " ", "Please provide an admin password"},
                 {" admin ", " s3cret ", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        SetLineText(&page, IDC_EDIT_ADMIN_USER, c.user);
        SetLineText(&page, IDC_EDIT_ADMIN_PASSWORD, c.password);
        EXPECT_EQ(PageRefusal(page), c.refusal);
    }
    page.Save(nullptr);
    CAdminPageSettings* admin = m_record.GetAdminPageSettings();
    EXPECT_EQ(admin->GetAdminPageStatus(), eAdminPageEnabled);
    EXPECT_EQ(admin->GetUserNameW(), "admin");
    EXPECT_EQ(admin->GetPassword(), "s3cret");
}
