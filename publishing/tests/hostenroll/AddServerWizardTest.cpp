// The add-server wizard against a real FTP server and Python's web server on
// loopback: what the user sees on each page and what the profile array holds
// afterwards.
#include <QAccessible>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "AddServerFacade.h"
#include "AddServerPageBasic.h"
#include "AddServerPageFTPFolder.h"
#include "AddServerPageFTPLogin.h"
#include "AddServerPageLocalFolder.h"
#include "AddServerPageSummary.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "DlgFolderInstrns.h"
#include "HostEnrollFixture.h"
#include "SilentPort.h"
#include "StringTable.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "WizSheetHandler.h"

namespace {
// Picture group handed to every BvnSaveWidgetPicture call below, next to a name of the picture's
// own.
const QString kPictures = QStringLiteral("hostenroll");

// Gives a null string when the wizard has no summary edit, so a missing control shows up as a
// failed comparison with the expected text and not as a crash.
QString SummaryText(QWidget* wizard)
{
    auto* summary = PageControl<QPlainTextEdit>(wizard, IDC_EDIT_SUMMARY);
    return summary ? summary->toPlainText() : QString();
}

// Line ends made visible, for the messages of failed comparisons.
std::string Visible(const QString& text)
{
    // QString::replace works in place, so it runs on a copy of the const text. A line break in
    // "a\r\nb" is then printed as the four characters \r\n, and a wrong kind of line end can be
    // told apart in the test's output.
    return QString(text).replace("\r", "\\r").replace("\n", "\\n").toStdString();
}

// The progress window of the login page.
CDlgFTPProgress* LoginProgress(QWidget* wizard)
{
    // Null when no login page is found below the wizard. Most callers use the result straight
    // away, so they belong in steps where the wizard has its login page.
    auto* login = wizard->findChild<CAddServerPageFTPLogin*>();
    return login ? login->GetProgressWindow() : nullptr;
}

// The summary as the 1570 text lays it out (the edit shows each "\r\n" as one
// line end).
QString ExpectedSummary(const QString& address, const QString& method, const QString& folder)
{
    // The three-argument arg() fills all places in one pass, so a "%2" inside an address or path
    // is not taken for a place of its own. The last label has no space behind its colon, unlike
    // the two above it, and the comparison is exact.
    return QStringLiteral("Server configuration summary:\n---------------------------------------------\nWeb "
                          "site URL: %1\nFile Upload method: %2\nPublish Folder:%3")
        .arg(address, method, folder);
}

// Once the event loop runs (the progress window's own loop), the user reads
// the shown progress window and closes it.
void CloseProgressWhenShown(bool& closed)
{
    // A zero timer fires the next time an event loop runs, so this must be called before the click
    // that may open the window. The flag is held by reference and has to live until the timer has
    // fired. It stays as it was when no progress window is on show at that moment.
    QTimer::singleShot(0, [&closed] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // Dialogs carry their template number as object name, which finds the window without a
            // pointer to it. Hidden progress windows may exist as well, hence the visibility test.
            if (window->objectName() == QString::number(CDlgFTPProgress::IDD) && window->isVisible()) {
                closed = true;
                ClickButton(window, CDlgFTPProgress::IDC_BUTTON_CLOSE);
            }
        }
    });
}

// Every access key of the wizard on its shown page is one control's.
void ExpectOwnAccessKeys(QWidget* wizard, const char* page)
{
    // Both lists are joined and compared with the empty string, so a failure prints the offending
    // controls and not just their number. EXPECT lets the second check run even if the first one
    // fails.
    EXPECT_EQ(BvnAccessKeyClashes(wizard).join("\n").toStdString(), "") << page;
    EXPECT_EQ(BvnUnnamedControls(wizard).join("\n").toStdString(), "") << page;
}

// The profile that was stored on disk, read back.
struct SStoredProfiles
{
    // The file is read once, while the object is made. Make it after the wizard has returned; a
    // later save does not show in an object made earlier.
    SStoredProfiles() { array.Load(); }
    CServerProfileArray array;
};
} // namespace

// Works on the pages directly, without the facade, a server or a shown window. The pages share one
// profile, and the folder page is also handed the login page, which therefore has to be made
// before it.
TEST(AddServerPagesTest, PagesKeepTheirTemplatesTitlesLabelsHelpAndTurnOnWithTheProfile)
{
    CServerProfile profile;
    CServerProfileArray profiles;
    CAddServerPageBasic basic(&profile, QString());
    CAddServerPageFTPLogin login(&profile);
    CAddServerPageFTPFolder folder(&profile, &login);
    CAddServerPageLocalFolder local(&profile);
    CAddServerPageSummary summary(&profile, &profiles, CAddServerPageSummary::eModeAdd);
    // The rows stand in the order in which the pages are added to the wizard; that order gives
    // each page its position in the strings of enabled states further down.
    const struct
    {
        CAddServerPage* page;
        unsigned id;
        const char* title;
        const char* label;
        const char* help;
    } pages[] = {
        {&basic, 1551, "Server Info", "Web Server: General", "add-server-dialog.html#ServerInfo"},
        {&login, 1555, "FTP Login", "FTP Login", "add-server-dialog.html#FTPLogin"},
        {&folder, 1554, "Publish Folder", "Web publish folder", "add-server-dialog.html#FtpFolder"},
        {&local, 1553, "Publish Folder", "Web publish folder", "add-server-dialog.html#LocalPubFolder"},
        {&summary, 1552, "Summary", "Summary", "add-server-dialog.html#Summary"},
    };
    CDlgGenericWizard wizard("Add Server Wizard");
    for (const auto& p : pages) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(p.page->GetTemplateID(), p.id);
        EXPECT_EQ(p.page->objectName(), QString::number(p.id));
        EXPECT_EQ(p.page->GetTitle(), p.title);
        EXPECT_EQ(p.page->GetLabel(), p.label);
        EXPECT_EQ(p.page->GetHelpFileName(), p.help);
        wizard.AddPage(p.page);
    }
    // One character for each page in the order added: basic, login, FTP folder, local folder,
    // summary. For example "11001" is FTP to a general publish folder, with both folder pages off;
    // a folder that is not general turns the third page on, and copying to a folder swaps login
    // and FTP folder for the fourth.
    const struct
    {
        int uploadType;
        int notGeneral;
        const char* enabled;
    } states[] = {
        {eUploadTypeFTP, 0, "11001"},
        {eUploadTypeFTP, 1, "11101"},
        {eUploadTypeCopyToFolder, 1, "10011"},
    };
    // The profile is changed after the pages were added and nothing tells the wizard so. The
    // states must therefore come from the profile's present values, not from a copy taken in
    // AddPage.
    for (const auto& s : states) {
        profile.SetUploadType(s.uploadType);
        profile.SetNotAGeneralPublishFolder(s.notGeneral);
        EXPECT_EQ(wizard.GetPageEnabledStates(), s.enabled) << s.uploadType << " " << s.notGeneral;
    }
}

// Adds nothing to the base fixture; it gives these tests a suite of their own, beside the one for
// modifying, whose SetUp stores a profile first.
class AddServerWizardTest : public CHostEnrollTest
{
};

// The FTP address says beside it how a port is given, and the summary names
// the server's root folder "/" rather than nothing.
TEST(AddServerPagesTest, LoginHintsAtThePortAndTheSummaryShowsTheRootAsASlash)
{
    CServerProfile profile;
    profile.SetUploadType(eUploadTypeFTP);
    profile.SetWebAddress("http://203.0.113.7");
    // An empty root and an empty folder stand for the server's top folder, the case in which the
    // summary has no folder name to print.
    profile.SetWebPublishFolder(QString(), QString());
    CServerProfileArray profiles;
    CAddServerPageFTPLogin login(&profile);
    CAddServerPageSummary summary(&profile, &profiles, CAddServerPageSummary::eModeAdd);
    CDlgGenericWizard wizard("Add Server Wizard");
    wizard.AddPage(&login);
    wizard.AddPage(&summary);
    wizard.show();
    // QWidget::isVisible is true only while the parents are shown too, so the window has to be up
    // before the hint is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    auto* hint = PageControl<QLabel>(&wizard, IDC_STATIC_SERVER_HINT);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "host, or host:port (port 21 unless given)");
    BvnSaveWidgetPicture(&wizard, kPictures, "login-port-hint");

    // Pages are numbered from 0 in the order added, so 1 is the summary. Going there directly
    // avoids Next, which would try to log in, and this test has no server to log in to.
    wizard.GetSheetHandler()->GoToPage(1);
    ASSERT_EQ(ShownPageId(&wizard), CAddServerPageSummary::IDD);
    // The expected address is read back from the profile, which leaves the layout, the method and
    // above all the "/" as what this comparison checks.
    EXPECT_EQ(Visible(SummaryText(&wizard)), Visible(ExpectedSummary(profile.GetWebAddress(), "FTP", "/")));
    BvnSaveWidgetPicture(&wizard, kPictures, "summary-root");
    wizard.hide();
}

// A port that takes the connection and never greets keeps a login waiting
// for its whole time: the progress window's Cancel ends it.
TEST(AddServerPagesTest, CancelEndsALoginToAPortWhereNoFtpServerAnswers)
{
    // The prompts are shared between tests and this one has no fixture. Clearing them here makes
    // the later check for no messages speak of this login alone.
    BvnTestPrompts().Reset();
    CSilentPort silent;
    // Without a listening port the login would fail at once for another reason, and there would be
    // no waiting to cancel.
    ASSERT_GT(silent.Port(), 0);
    CServerProfile profile;
    profile.SetUploadType(eUploadTypeFTP);
    CAddServerPageFTPLogin login(&profile);
    CDlgGenericWizard wizard("Add Server Wizard");
    wizard.AddPage(&login);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    SetText(&wizard, IDC_EDIT_SERVER, QString::fromLatin1(silent.Address()));
    SetText(&wizard, IDC_EDIT_USER, QStringLiteral("someone"));
    SetText(&wizard, IDC_EDIT_PASSWORD, QStringLiteral("secret"));

    // DoLogin returns only when the login has ended, so the click on Cancel has to come from a
    // timer that fires while it waits. The lambda notes whether the button was enabled before it
    // clicks, and the check follows after DoLogin.
    bool cancelEnabled = false;
    QTimer cancel;
    cancel.setSingleShot(true);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        CDlgFTPProgress* progress = login.GetProgressWindow();
        // A failed ASSERT leaves just this lambda. The login then goes on uncancelled, and
        // cancelEnabled stays false, which fails the check further down as well.
        ASSERT_NE(progress, nullptr);
        auto* button = progress->findChild<QPushButton*>(QString::number(CDlgFTPProgress::IDC_BUTTON_CANCEL));
        cancelEnabled = button->isEnabled();
        BvnSaveWidgetPicture(progress, kPictures, "login-waiting-for-greeting");
        QTest::mouseClick(button, Qt::LeftButton);
    });
    // Started before DoLogin, because no line after that call runs while it waits. The 1.5 seconds
    // let the login get as far as waiting for the greeting.
    cancel.start(1500);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(login.DoLogin(), 0);
    EXPECT_TRUE(cancelEnabled);
    // The measured time includes the 1.5 seconds before the click, which leaves about 8.5 seconds
    // for the login to notice the cancel and return.
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_FALSE(login.GetProgressWindow()->isVisible());
    // A cancelled login returns 0 like a failed one, but the user asked for it, so no message box
    // may follow.
    EXPECT_TRUE(MessageTexts().isEmpty());
    wizard.hide();
    BvnTestPrompts().Reset();
}

// The shortest way through for FTP: the login also tries the usual folder, and as public_html
// passes, Next goes from the login page straight to the summary. The stored profile is then
// checked both in memory and on disk.
TEST_F(AddServerWizardTest, FtpServerWhosePublicHtmlPassesSkipsTheFolderPage)
{
    Publish("public_html");
    // Only queued here. The lambda runs when ShowAddServerWizard shows its dialog, and that call
    // does not return before the wizard is closed, so everything the user does has to be lined up
    // beforehand.
    BvnTestPrompts().QueueDialog([this](QDialog* wizard) {
        EXPECT_EQ(wizard->windowTitle(), "Add Server Wizard : Server Info");
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_WEB_ADDRESS)->text(), WebAddressNoScheme());
        EXPECT_TRUE(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP)->isChecked());
        BvnSaveWidgetPicture(wizard, kPictures, "basic");
        ExpectOwnAccessKeys(wizard, "basic");
        // Back's key types nothing while Back is disabled.
        wizard->activateWindow();
        // Qt delivers access keys only to controls of the active window. Without this wait the Alt
        // keys below could go nowhere and the check on Alt+B would pass for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
        QLineEdit* address = PageControl(wizard, IDC_EDIT_WEB_ADDRESS);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(address)->text(QAccessible::Name),
                  "Web address of the server");
        address->setFocus();
        // End drops a selection and puts the cursor behind the text, so a "b" that slipped through
        // from Alt+B would be added there and change the compared text.
        QTest::keyClick(address, Qt::Key_End);
        QTest::keyClick(address, Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(address->text(), WebAddressNoScheme());
        QTest::keyClick(address, Qt::Key_N, Qt::AltModifier);

        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
        // The server address starts as the web address's host.
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_SERVER)->text(), "127.0.0.1");
        // The expected default for a new profile. The test then picks plain FTP, so that the
        // eFTPPlain found in the profile at the end must come from the user's choice.
        EXPECT_TRUE(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_TLS_IF_OFFERED)->isChecked());
        TypeLogin(wizard);
        ClickCheck(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_PLAIN));
        BvnSaveWidgetPicture(wizard, kPictures, "login");
        ExpectOwnAccessKeys(wizard, "login");
        // Python's web server ignores ".htaccess": the passed test warns.
        BvnTestPrompts().QueueButton(IDOK);
        // This one key logs in, tests public_html and changes the page. The warning appears while
        // the key is still being handled, which is why its answer is queued before it.
        QTest::keyClick(PageControl(wizard, IDC_EDIT_USER), Qt::Key_N, Qt::AltModifier);

        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_FALSE(LoginProgress(wizard)->isVisible());
        EXPECT_EQ(Visible(SummaryText(wizard)),
                  Visible(ExpectedSummary(m_web.Address(), "FTP", "public_html")));
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PROFILE_NAME)->text(), "127.0.0.1");
        BvnSaveWidgetPicture(wizard, kPictures, "summary");
        ExpectOwnAccessKeys(wizard, "summary");
        ClickFinish(wizard);
    });
    // Any value other than the expected 0 would do: it shows that the wizard really writes the new
    // profile's index.
    int index = 7;
    EXPECT_TRUE(CAddServerFacade::ShowAddServerWizard(&m_profiles, &index, WebAddressNoScheme()));

    ASSERT_EQ(MessageTexts().size(), 1);
    const SMessageBox warning = LastMessageBox();
    EXPECT_EQ(warning.icon, EMessageIcon::Warning);
    EXPECT_TRUE(warning.text.contains("\".htaccess\"")) << warning.text.toStdString();
    EXPECT_EQ(index, 0);
    // Made after the wizard has returned, so it holds what was saved. The loop puts the same
    // demands on the array in memory and on the one read back; only the password differs, and it
    // is checked separately.
    SStoredProfiles stored;
    for (CServerProfileArray* profiles : {&m_profiles, &stored.array}) {
        ASSERT_EQ(profiles->GetSize(), 1);
        const CServerProfile* profile = profiles->GetAt(0);
        EXPECT_EQ(profile->GetProfileName(), "127.0.0.1");
        EXPECT_EQ(profile->GetWebAddress(), m_web.Address());
        EXPECT_TRUE(profile->IsUploadMethodFTP());
        EXPECT_EQ(profile->GetServerName(), FtpServer());
        EXPECT_EQ(profile->GetUserNameW(), CFtpTestServer::kUser);
        // The choice is kept in two parts, the root "/" and the folder without a leading slash.
        // Because public_html was found by the login's own test, the folder counts as a general
        // one; the test that picks /site on the folder page expects the opposite.
        EXPECT_EQ(profile->GetWebPublishRoot(), "/");
        EXPECT_EQ(profile->GetWebPublishFolder(), "public_html");
        EXPECT_FALSE(profile->IsNotAGeneralPublishFolder());
        EXPECT_EQ(profile->GetFTPSecurity(), eFTPPlain);
    }
    // Not remembered: the password stays in memory only.
    EXPECT_EQ(m_profiles.GetAt(0)->GetPwd(), CFtpTestServer::kPassword);
    EXPECT_EQ(stored.array.GetAt(0)->GetPwd(), "");
}

// On an account that may not delete, the login's folder test leaves its
// sample and its probe on the server: one warning names each of them, after
// the test's own warning, and the wizard goes on.
TEST_F(AddServerWizardTest, WhatTheFolderTestCannotRemoveIsNamedOnce)
{
    Publish("public_html");
    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        QTest::keyClick(PageControl(wizard, IDC_EDIT_WEB_ADDRESS), Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
        TypeLogin(wizard);
        // TypeLogin has filled in the usual login. Only the user name is replaced, so the account
        // that may not delete logs in with the same password.
        SetText(wizard, IDC_EDIT_USER, CFtpTestServer::kNoDeleteUser);
        ClickCheck(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_PLAIN));
        // Two answers for two boxes, both raised during the one key press below: first the warning
        // about ".htaccess", then the one about the files left behind.
        BvnTestPrompts().QueueButton(IDOK);
        BvnTestPrompts().QueueButton(IDOK);
        QTest::keyClick(PageControl(wizard, IDC_EDIT_USER), Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        ClickFinish(wizard);
    });
    int index = -1;
    EXPECT_TRUE(CAddServerFacade::ShowAddServerWizard(&m_profiles, &index, WebAddressNoScheme()));

    const QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains("\".htaccess\"")) << messages[0].toStdString();
    const SMessageBox left = LastMessageBox();
    EXPECT_EQ(left.icon, EMessageIcon::Warning);
    // The message is one line of introduction followed by one path per line. Five lines therefore
    // mean four paths, and takeFirst below removes the introduction so that only the paths are
    // left to compare.
    QStringList lines = left.text.split(u'\n');
    ASSERT_EQ(lines.size(), 5) << left.text.toStdString();
    EXPECT_TRUE(lines.takeFirst().endsWith("Please remove them:")) << left.text.toStdString();
    // Each named path is on the server; nothing else the test made is.
    QStringList onServer;
    // Hidden is needed because names that start with a dot, such as ".htaccess", are skipped
    // without it. Subdirectories brings in what lies inside a folder the test left behind.
    QDirIterator it(s_ftp->Root() + "/public_html", QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        onServer << it.next().mid(s_ftp->Root().size());
    // Cutting off the local root turns a path on disk into the path as the FTP user sees it, such
    // as "/public_html/x". QDirIterator promises no order, so both lists are sorted before they
    // are compared.
    lines.sort();
    onServer.sort();
    EXPECT_EQ(lines, onServer);
    // Exactly one sample page lies directly in the tested folder: "[^/]+" does not match across a
    // slash, so a page in a subfolder is not counted.
    EXPECT_TRUE(lines.filter(QRegularExpression("^/public_html/[^/]+\\.html$")).size() == 1)
        << lines.join(u' ').toStdString();
}

namespace {
// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be chained and checked once at the end.
QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& name)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == name)
            return parent->child(i);
    }
    return nullptr;
}

// Sorted, so the expected lists are written alphabetically and do not depend on the order the
// server lists its folders in. A null parent gives an empty list.
QStringList ChildNames(QTreeWidgetItem* parent)
{
    QStringList names;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        names << parent->child(i)->text(0);
    names.sort();
    return names;
}

// The item's rectangle is in the viewport's coordinates, so the click goes to the viewport and not
// to the tree itself. The item has to be on show, as visualItemRect is empty otherwise. The ASSERT
// leaves only this helper; the calling test goes on.
void ClickItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// The message and the details of the error dialog with details.
QStringList ErrorDialogTexts(QDialog* dialog)
{
    // findChildren also returns hidden edits, so the details can be read without first opening
    // them.
    QStringList texts;
    for (QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
        texts << edit->toPlainText();
    return texts;
}

// Complements the flag of CloseProgressWhenShown: that one tells whether a window was open when
// the event loop ran, this one looks once the click has returned.
bool AProgressWindowIsShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QString::number(CDlgFTPProgress::IDD) && window->isVisible())
            return true;
    }
    return false;
}

// Answers the next prompt, the error dialog of a failed folder test, noting
// its message (the first text) and whether it offers its details.
void QueueFolderTestFailure(QString& message, bool& offersDetails, const QString& picture)
{
    // The dialog comes up after this function has returned. The picture's name is therefore
    // captured by value, while message and offersDetails are references to the caller's variables,
    // which must still exist when the dialog is shown.
    BvnTestPrompts().QueueDialog([&message, &offersDetails, picture](QDialog* error) {
        EXPECT_EQ(error->objectName(), QString::number(CDlgErrorWithDetails::IDD));
        BvnSaveWidgetPicture(error, kPictures, picture);
        const QStringList texts = ErrorDialogTexts(error);
        // value(0) gives an empty string when the dialog has no text edit, so the caller's
        // comparison fails instead of an index running out of range.
        message = texts.value(0);
        offersDetails = false;
        // isHidden asks whether the button itself was hidden, regardless of the dialog's own
        // state. The compared text includes the "&" that marks the access key.
        for (const QPushButton* button : error->findChildren<QPushButton*>())
            offersDetails = offersDetails || (!button->isHidden() && button->text() == "Show &Details >>");
        // Closes the dialog so that the click that led to it can return. If it stayed open, the
        // wizard's step would never end.
        error->reject();
    });
}
} // namespace

// The long way through for FTP: no usual folder passes, so the user has to choose one. It also
// follows when a tested folder is remembered, when it is tested again, and what a new login does
// to the page.
TEST_F(AddServerWizardTest, FolderPageShowsTheTreeWithTheHintAndTestsTheChosenFolder)
{
    // The site is published from a folder of no usual name.
    ASSERT_TRUE(QDir(s_ftp->Root()).mkpath("site/inner"));
    Publish("site");
    BvnTestPrompts().QueueDialog([this](QDialog* wizard) {
        // No answers are queued for these steps: that none of the usual folders passes is not
        // reported in a box, it just leads to the folder page instead of the summary.
        ClickNext(wizard);
        TypeLogin(wizard);
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPFolder::IDD);
        EXPECT_FALSE(LoginProgress(wizard)->isVisible());

        auto* tree = PageControl<QTreeWidget>(wizard, IDC_TREE_FOLDERS);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), "/");
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(root->data(0, Qt::UserRole).toInt(), CAddServerPageFTPFolder::kItemLoaded);
        // Only the root is loaded at first. "site" was made above, so its being listed shows that
        // the names come from the server and are not a fixed list.
        EXPECT_EQ(ChildNames(root), QStringList({"other", "public_html", "site", "www"}));
        QTreeWidgetItem* site = ChildNamed(root, "site");
        ASSERT_NE(site, nullptr);
        EXPECT_FALSE(site->isExpanded());
        EXPECT_EQ(ChildNames(site), QStringList{"Loading ..."});
        EXPECT_EQ(site->data(0, Qt::UserRole).toInt(), CAddServerPageFTPFolder::kItemNotLoaded);
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PUBLISH_FOLDER)->text(), "/public_html");
        EXPECT_FALSE(PageControl(wizard, IDC_EDIT_INSTRUCTIONS)->isVisible());
        const QString instructions = wizard->findChild<CDlgFolderInstrns*>()->GetText();
        EXPECT_TRUE(instructions.contains("URL \r\n <font color=blue>" + m_web.Address() +
                                          "/<b>page.html</b></font>, \r\nin which folder"))
            << instructions.toStdString();
        EXPECT_TRUE(instructions.endsWith(
            "below.\r\n<b>Hint:</b> The folder '<b>public_html</b>' seems to be your web publish folder. "
            "Press the 'Test' button to confirm</font>"))
            << instructions.toStdString();
        BvnSaveWidgetPicture(wizard, kPictures, "folder");
        ExpectOwnAccessKeys(wizard, "folder");

        // Opening a folder lists it.
        site->setExpanded(true);
        EXPECT_EQ(ChildNames(site), QStringList{"inner"});
        EXPECT_EQ(site->data(0, Qt::UserRole).toInt(), CAddServerPageFTPFolder::kItemLoaded);

        // A folder the site is not published from fails with the test's account.
        BvnTestPrompts().QueueDialog([](QDialog* error) {
            EXPECT_EQ(error->objectName(), QString::number(CDlgErrorWithDetails::IDD));
            const QStringList texts = ErrorDialogTexts(error);
            EXPECT_TRUE(
                texts.contains("Folder /public_html does not appear to be the web publish folder. ( Press "
                               "the 'Show Details' button for more info.)"))
                << texts.join("|").toStdString();
            EXPECT_TRUE(texts.join("|").contains("Failed accessing the URL"))
                << texts.join("|").toStdString();
            error->reject();
        });
        // Opening "site" did not select it. The field still holds the suggested /public_html, and
        // that is the folder tested here.
        ClickButton(ShownAddServerPage(wizard), IDC_BUTTON_TEST);
        // After a failure the progress window stays open for reading, with Close enabled. After
        // the success further down it is hidden.
        EXPECT_TRUE(LoginProgress(wizard)->isVisible());
        EXPECT_EQ(LoginProgress(wizard)->windowTitle(), "Testing folder ...");
        EXPECT_EQ(BvnLoadString(1581), LoginProgress(wizard)->windowTitle()) << "the title's string";
        EXPECT_TRUE(
            Control<QPushButton>(LoginProgress(wizard), CDlgFTPProgress::IDC_BUTTON_CLOSE)->isEnabled());

        ClickItem(tree, site);
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PUBLISH_FOLDER)->text(), "/site");
        // Remembers how many prompts there were so far, so that MessageTexts(asked) returns only
        // what the next clicks bring up. The error dialog above is left out that way.
        const qsizetype asked = BvnTestPrompts().Records().size();
        BvnTestPrompts().QueueButton(IDOK);
        BvnTestPrompts().QueueButton(IDOK); // the data-folder warning
        ClickButton(ShownAddServerPage(wizard), IDC_BUTTON_TEST);
        const QStringList said = MessageTexts(asked);
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said[0], "Tested successfully; /site is the right web publish folder");
        EXPECT_TRUE(said[1].contains("\".htaccess\""));
        EXPECT_FALSE(LoginProgress(wizard)->isVisible());

        // The tested folder is not tested again, also after Back.
        const int uploads = Commands("STOR");
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        ClickBack(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPFolder::IDD);
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PUBLISH_FOLDER)->text(), "/site");

        // Without a folder there is nothing to test.
        SetText(wizard, IDC_EDIT_PUBLISH_FOLDER, "");
        BvnTestPrompts().QueueButton(IDOK);
        ClickButton(ShownAddServerPage(wizard), IDC_BUTTON_TEST);
        BvnTestPrompts().QueueButton(IDOK);
        ClickNext(wizard);
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageFTPFolder::IDD);
        // The first two messages after the mark belong to the successful test, hence asked + 2.
        // Test and Next refuse an empty folder with different words, in the order clicked.
        EXPECT_EQ(
            MessageTexts(asked + 2),
            QStringList({"Web publish folder is empty!",
                         "Please select the folder from the folder tree above where you publish web pages"}));

        SetText(wizard, IDC_EDIT_PUBLISH_FOLDER, "/site");
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        // A folder test uploads files, so an unchanged number of STOR commands means that none was
        // run. Emptying the field and typing the same folder again did not lose the result of the
        // earlier test.
        EXPECT_EQ(Commands("STOR"), uploads);
        // The field shows "/site", the summary "site": the root is kept apart from the folder in
        // the profile. Only the root itself is shown as a slash.
        EXPECT_EQ(Visible(SummaryText(wizard)), Visible(ExpectedSummary(m_web.Address(), "FTP", "site")));

        // After another login the tree is new and the folder is tested again.
        ClickBack(wizard);
        ClickBack(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
        // Switching passive mode is enough to make it another login, even with the same server,
        // user and password. What was known about the tested folder goes with the old login.
        ClickCheck(PageControl<QCheckBox>(wizard, IDC_CHECK_PASSIVE));
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPFolder::IDD);
        // The profile's folder, kept by Back.
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PUBLISH_FOLDER)->text(), "/site");
        BvnTestPrompts().QueueButton(IDOK); // the data-folder warning
        // Counted just before Next. The check below asks only for more uploads than this, so it
        // does not depend on how many files one folder test sends. Next reports no success, so one
        // queued answer is enough here, where the Test button needed two.
        const int uploadsBefore = Commands("STOR");
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_GT(Commands("STOR"), uploadsBefore);
        ClickFinish(wizard);
    });
    EXPECT_TRUE(CAddServerFacade::ShowAddServerWizard(&m_profiles, nullptr, WebAddressNoScheme()));
    ASSERT_EQ(m_profiles.GetSize(), 1);
    EXPECT_EQ(m_profiles.GetAt(0)->GetWebPublishRoot(), "/");
    EXPECT_EQ(m_profiles.GetAt(0)->GetWebPublishFolder(), "site");
    // The folder was chosen on the folder page, so the profile says so. This is the flag that
    // turns that page on in the list of steps.
    EXPECT_TRUE(m_profiles.GetAt(0)->IsNotAGeneralPublishFolder());
}

// Logging in takes time and adds entries to the server's log, so Next compares the fields with the
// last login that worked and logs in again only for a difference. The USER commands in the
// server's log show which happened.
TEST_F(AddServerWizardTest, LoginRunsAgainOnlyWhenTheLoginChanged)
{
    Publish("public_html");
    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        // The server's log holds the suite's earlier logins too.
        const int users = Commands("USER");
        const int passwords = Commands("PASS");
        ClickNext(wizard);
        TypeLogin(wizard);
        BvnTestPrompts().QueueButton(IDOK); // the data-folder warning of each login
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_EQ(Commands("USER"), users + 1);
        EXPECT_EQ(Commands("PASS"), passwords + 1);

        // No answer is queued for this Next: with the login unchanged there is neither a new login
        // nor a folder test, and so no warning.
        ClickBack(wizard);
        ClickNext(wizard);
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_EQ(Commands("USER"), users + 1);

        ClickBack(wizard);
        ClickCheck(PageControl<QCheckBox>(wizard, IDC_CHECK_PASSIVE));
        BvnTestPrompts().QueueButton(IDOK);
        ClickNext(wizard);
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_EQ(Commands("USER"), users + 2);

        // Each of these is a login of its own, which fails: the page stays
        // with the progress window's account, Close enabled.
        const struct
        {
            const char* name;
            QString server;
            QString user;
            QString password;
            int security;
        } failing[] = {
            // The same letters as the last login, split otherwise.
            {"split", FtpServer() + "t", "ester", CFtpTestServer::kPassword, IDC_RADIO_FTP_TLS_IF_OFFERED},
            {"password", FtpServer(), "tester", "Secret-4711-x", IDC_RADIO_FTP_TLS_IF_OFFERED},
            // The plain server offers no TLS.
            {"TLS required", FtpServer(), "tester", CFtpTestServer::kPassword, IDC_RADIO_FTP_TLS_REQUIRED},
        };
        // The "split" row moves the "t" of "tester" from the user to the server. Put end to end,
        // both logins read the same, so the page has to compare field by field to see the change.
        for (const auto& f : failing) {
            SCOPED_TRACE(f.name);
            ClickBack(wizard);
            ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
            SetText(wizard, IDC_EDIT_SERVER, f.server);
            SetText(wizard, IDC_EDIT_USER, f.user);
            SetText(wizard, IDC_EDIT_PASSWORD, f.password);
            ClickCheck(PageControl<QRadioButton>(wizard, f.security));
            // Nothing is queued here either: a failed login is told in the progress window and in
            // no message box.
            ClickNext(wizard);
            EXPECT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
            CDlgFTPProgress* progress = LoginProgress(wizard);
            ASSERT_NE(progress, nullptr);
            EXPECT_TRUE(progress->isVisible());
            EXPECT_EQ(progress->windowTitle(), "Connecting ...");
            EXPECT_TRUE(Control<QPushButton>(progress, CDlgFTPProgress::IDC_BUTTON_CLOSE)->isEnabled());
            EXPECT_FALSE(Control<QPushButton>(progress, CDlgFTPProgress::IDC_BUTTON_CANCEL)->isEnabled());
            const QString log = progress->GetErrorLog();
            EXPECT_TRUE(log.startsWith("Logging in ...")) << log.toStdString();
            EXPECT_TRUE(log.contains("Error: Login Failed.")) << log.toStdString();
            // The log is shown to the user and may be passed on, so the typed password must not be
            // in it, even after a login that failed.
            EXPECT_FALSE(log.contains(f.password)) << log.toStdString();
            if (QLatin1String(f.name) == QLatin1String("password"))
                BvnSaveWidgetPicture(progress, kPictures, "failed-login");
            // Back to the last login that worked: no new login is needed.
            SetText(wizard, IDC_EDIT_SERVER, FtpServer());
            SetText(wizard, IDC_EDIT_USER, CFtpTestServer::kUser);
            SetText(wizard, IDC_EDIT_PASSWORD, CFtpTestServer::kPassword);
            ClickCheck(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_TLS_IF_OFFERED));
            // Counted after the failed attempt, which may have sent a USER of its own. The failure
            // must not replace the remembered good login, or going back to its values would log in
            // once more. Passive mode is left as it was in that login.
            const int usersBefore = Commands("USER");
            ClickNext(wizard);
            ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
            EXPECT_EQ(Commands("USER"), usersBefore);
        }
        // Everything above changed only the wizard's working copy. After Cancel the array is still
        // empty and no file was written.
        ClickCancel(wizard);
    });
    EXPECT_FALSE(CAddServerFacade::ShowAddServerWizard(&m_profiles, nullptr, WebAddressNoScheme()));
    EXPECT_EQ(m_profiles.GetSize(), 0);
    EXPECT_FALSE(QFile::exists(CServerProfileArray::GetFilePath()));
}

// The test server offers no TLS: a login with "TLS when the server offers
// it" goes through unencrypted, and the login page says so (the progress
// window that tells it too closes on success). Plain FTP chosen on purpose,
// or a login that failed, shows no notice; nothing is asked.
TEST_F(AddServerWizardTest, LoginPageTellsALoginThatWentUnencryptedForWantOfTls)
{
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageFTPLogin::IDD);
        auto* login = wizard->findChild<CAddServerPageFTPLogin*>();
        TypeLogin(wizard);
        auto* notice = PageControl<QLabel>(wizard, IDC_STATIC_UNENCRYPTED_LOGIN);
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->isVisible());

        // The plain login stands between two that fall back to no encryption, so the notice has to
        // go away and come back. The refused password follows a login that showed the notice,
        // which must not stay on.
        const struct
        {
            const char* name;
            int security;
            QString password;
            bool told;
        } logins[] = {
            {"TLS when offered", IDC_RADIO_FTP_TLS_IF_OFFERED, CFtpTestServer::kPassword, true},
            {"plain chosen", IDC_RADIO_FTP_PLAIN, CFtpTestServer::kPassword, false},
            {"TLS when offered again", IDC_RADIO_FTP_TLS_IF_OFFERED, CFtpTestServer::kPassword, true},
            {"refused password", IDC_RADIO_FTP_TLS_IF_OFFERED, "Secret-4711-x", false},
        };
        bool pictured = false;
        for (const auto& l : logins) {
            SCOPED_TRACE(l.name);
            ClickCheck(PageControl<QRadioButton>(wizard, l.security));
            SetText(wizard, IDC_EDIT_PASSWORD, l.password);
            // The Login button logs in without changing the page, so the notice can be looked at
            // after each attempt.
            ClickButton(wizard, IDC_BUTTON_LOGIN);
            // A failed attempt can leave the signature of the last good login in place. Its
            // password is therefore compared too: after "Secret-4711-x" the old signature does not
            // count as logged in.
            const bool loggedIn =
                login->GetLoginSignature().has_value() && login->GetLoginSignature()->password == l.password;
            EXPECT_EQ(loggedIn, l.password == CFtpTestServer::kPassword);
            EXPECT_EQ(notice->isVisible(), l.told);
            if (l.told) {
                EXPECT_EQ(notice->text(),
                          "The server offers no TLS: the login went unencrypted, the password "
                          "travelled in clear.");
                // Whole on the page, under the choice it is about.
                EXPECT_TRUE(login->rect().contains(QRect(notice->mapTo(login, QPoint()), notice->size())));
                const auto* choice = PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_TLS_REQUIRED);
                // Both points are mapped to the page, as the two controls may have different
                // parents. The notice has to start below the bottom edge of the last security
                // choice.
                EXPECT_GT(notice->mapTo(login, QPoint()).y(),
                          choice->mapTo(login, QPoint(0, choice->height())).y());
                if (!pictured)
                    BvnSaveWidgetPicture(wizard, kPictures, "login-unencrypted");
                pictured = true;
            }
        }
        ClickCancel(wizard);
    });
    // Nothing listens on port 9 of loopback: no folder passes, nothing warns.
    EXPECT_FALSE(CAddServerFacade::ShowAddServerWizard(&m_profiles, nullptr, "127.0.0.1:9"));
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(" | ").toStdString();
}

TEST(AddServerWizardTlsTest, EitherTlsChoiceLogsInEncryptedToTheTlsServerWithoutANotice)
{
    CFtpTestServer server(true);
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    // Must be set before the first login: the server's certificate is checked against this file.
    // It is an application setting, so it is reset at the end for the tests that follow.
    BvnSetAppSettingValue("FTPSCAFile", CFtpTestServer::CertificateFile());
    CServerProfileArray profiles;
    BvnTestPrompts().QueueDialog([&server](QDialog* wizard) {
        ClickNext(wizard);
        SetText(wizard, IDC_EDIT_SERVER, QString::fromLatin1(server.Address()));
        SetText(wizard, IDC_EDIT_USER, CFtpTestServer::kUser);
        SetText(wizard, IDC_EDIT_PASSWORD, CFtpTestServer::kPassword);
        // TLS when offered: this server offers it, the page tells nothing.
        ClickButton(wizard, IDC_BUTTON_LOGIN);
        EXPECT_TRUE(wizard->findChild<CAddServerPageFTPLogin*>()->GetLoginSignature().has_value());
        EXPECT_FALSE(PageControl<QLabel>(wizard, IDC_STATIC_UNENCRYPTED_LOGIN)->isVisible());
        // Requiring TLS where it was merely preferred counts as another login, so Next logs in
        // again and does not reuse the one made by the button.
        ClickCheck(PageControl<QRadioButton>(wizard, IDC_RADIO_FTP_TLS_REQUIRED));
        ClickNext(wizard);
        // No web server answers: the login worked, the folder is asked for.
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageFTPFolder::IDD);
        ClickCancel(wizard);
    });
    // Nothing listens on port 9 of loopback.
    EXPECT_FALSE(CAddServerFacade::ShowAddServerWizard(&profiles, nullptr, "127.0.0.1:9"));
    EXPECT_TRUE(server.CommandLog().contains("AUTH TLS"));
    // One login from the Login button and one from Next after the choice was changed.
    EXPECT_EQ(server.CommandLog().count("USER "), 2);
    BvnResetSettings();
}

// The web server publishes only the first of the two folders, so the same page sees one folder
// fail and the other pass. After that the summary is taken through a taken, an empty and a free
// profile name.
TEST_F(AddServerWizardTest, FolderCopyTestsTheFolderAndNamesTheProfileUniquely)
{
    QTemporaryDir published;
    QTemporaryDir notPublished;
    ASSERT_TRUE(m_web.Start(published.path(), "stock"));
    // A profile of the web address's host is stored already.
    CServerProfile existing;
    existing.SetProfileName("127.0.0.1");
    m_profiles.AddProfile(existing);

    BvnTestPrompts().QueueDialog([&](QDialog* wizard) {
        ClickCheck(PageControl<QRadioButton>(wizard, IDC_RADIO_COPY));
        // The step list follows the choice at once.
        EXPECT_EQ(static_cast<CDlgGenericWizard*>(wizard)->GetPageEnabledStates(), "10011");
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageLocalFolder::IDD);
        EXPECT_EQ(PageControl<QPlainTextEdit>(wizard, IDC_EDIT_INSTRUCTIONS)->toPlainText().remove('\r'),
                  "If a web page, say, page.html needs to be accessed using URL \n " + m_web.Address() +
                      "/page.html, \nin which folder will you copy page.html ? Select the folder below.");
        // The examples are folders as this system names them.
        QStringList examples;
        for (const QLabel* label : ShownAddServerPage(wizard)->findChildren<QLabel*>()) {
            if (label->text().startsWith("Example:"))
                examples << label->text();
        }
        ASSERT_EQ(examples.size(), 1);
        EXPECT_FALSE(examples[0].contains(u'\\')) << examples[0].toStdString();
        // A line break followed by a path such as "/name/" is looked for, so the example has to
        // start at the root with forward slashes.
        EXPECT_TRUE(examples[0].contains(QRegularExpression("\n/\\w+/"))) << examples[0].toStdString();

        BvnTestPrompts().QueuePath(notPublished.path());
        ClickButton(ShownAddServerPage(wizard), IDC_BUTTON_BROWSE);
        EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Select the publish folder ");
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_FOLDER)->text(), notPublished.path());
        BvnSaveWidgetPicture(wizard, kPictures, "local-folder");
        ExpectOwnAccessKeys(wizard, "local folder");

        // Not published: the error dialog with the test's steps behind its
        // details button; the progress window closed with the test.
        QString message;
        bool offersDetails = false;
        // Both the answer to the error dialog and the timer have to be in place before Next, since
        // the test, its progress window and the dialog all run inside that click.
        QueueFolderTestFailure(message, offersDetails, "folder-test-not-published");
        bool leftOpen = false;
        CloseProgressWhenShown(leftOpen);
        ClickNext(wizard);
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(AProgressWindowIsShown());
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageLocalFolder::IDD);
        EXPECT_EQ(message, "Folder " + notPublished.path() +
                               " does not appear to be the web publish folder. ( Press the 'Show "
                               "Details' button for more info.)");
        EXPECT_TRUE(offersDetails);

        // Blanks alone count as no folder. The user gets a message and the focus goes back to the
        // field, without a test being run.
        SetText(wizard, IDC_EDIT_FOLDER, "  ");
        BvnTestPrompts().QueueButton(IDOK);
        ClickNext(wizard);
        EXPECT_EQ(MessageTexts().last(), "Please select the folder where you publish your web pages.");
        EXPECT_EQ(wizard->focusWidget(), PageControl(wizard, IDC_EDIT_FOLDER));

        // The test from Next is silent but for the data-folder warning.
        SetText(wizard, IDC_EDIT_FOLDER, published.path());
        BvnTestPrompts().QueueButton(IDOK);
        ClickNext(wizard);
        ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_TRUE(MessageTexts().last().contains("\".htaccess\""));
        EXPECT_EQ(Visible(SummaryText(wizard)),
                  Visible(ExpectedSummary(m_web.Address(), "Copy To Folder", published.path())));
        EXPECT_EQ(PageControl(wizard, IDC_EDIT_PROFILE_NAME)->text(), "127.0.0.1_1");

        // A taken name asks before it replaces.
        SetText(wizard, IDC_EDIT_PROFILE_NAME, "127.0.0.1");
        // With No nothing is replaced and the wizard stays open on the summary, with the focus on
        // the name so that another can be typed.
        BvnTestPrompts().QueueButton(IDNO);
        ClickFinish(wizard);
        EXPECT_EQ(
            LastMessageBox().text,
            "A profile with the same name (127.0.0.1) exists. \nDo you want to replace the existing profile "
            "with the new one?\n \nIf you choose 'No' please change the profile name and press 'Finish'.");
        EXPECT_EQ(LastMessageBox().buttons, EMessageButtons::YesNo);
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
        EXPECT_EQ(wizard->focusWidget(), PageControl(wizard, IDC_EDIT_PROFILE_NAME));

        SetText(wizard, IDC_EDIT_PROFILE_NAME, "");
        BvnTestPrompts().QueueButton(IDOK);
        ClickFinish(wizard);
        EXPECT_EQ(MessageTexts().last(), "Profile Name is empty!");

        SetText(wizard, IDC_EDIT_PROFILE_NAME, "127.0.0.1_1");
        // The name is free, so Finish asks nothing and no answer is queued.
        ClickFinish(wizard);
    });
    int index = -1;
    EXPECT_TRUE(CAddServerFacade::ShowAddServerWizard(&m_profiles, &index, WebAddressNoScheme()));
    EXPECT_EQ(index, 1);
    ASSERT_EQ(m_profiles.GetSize(), 2);
    const CServerProfile* profile = m_profiles.GetAt(1);
    EXPECT_EQ(profile->GetProfileName(), "127.0.0.1_1");
    EXPECT_FALSE(profile->IsUploadMethodFTP());
    EXPECT_EQ(profile->GetWebPublishFolder(), published.path());
    // The existing profile was only added in memory. Finding two on disk shows that the wizard
    // saves the whole array and not just the new entry.
    EXPECT_EQ(SStoredProfiles().array.GetSize(), 2);
}

// Each field is left blank in turn, in the order in which the pages check them. No server is
// needed, as the wizard never gets past the login page's own checks.
TEST_F(AddServerWizardTest, EmptyFieldsKeepTheUserOnThePage)
{
    // The edit typed into, its text, the page's message and the edit that
    // then has the focus.
    const struct
    {
        int edit;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_EDIT_WEB_ADDRESS, "  ", "Web address is empty!"},
        {IDC_EDIT_SERVER, " ",
         "Server name is empty! Please provide the address of the server where you want to upload the "
         "files."},
        {IDC_EDIT_USER, " ",
         "The user name is empty. Please provide the user name to be used for logging in to the server"},
    };
    BvnTestPrompts().QueueDialog([&cases](QDialog* wizard) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            // Noted at the start of each case, because the first one is on the basic page and the
            // other two are on the login page.
            const unsigned page = ShownPageId(wizard);
            SetText(wizard, c.edit, c.text);
            BvnTestPrompts().QueueButton(IDOK);
            ClickNext(wizard);
            EXPECT_EQ(ShownPageId(wizard), page);
            EXPECT_EQ(LastMessageBox().text, c.message);
            EXPECT_EQ(LastMessageBox().icon, EMessageIcon::Error);
            EXPECT_EQ(wizard->focusWidget(), PageControl(wizard, c.edit));
            // Filled, for the next case.
            SetText(wizard, c.edit, "www.example.org");
            // Moves on only from the basic page. Server and user share the login page, and the
            // server has to be filled before an empty user name is reported, so the cases depend
            // on their order.
            if (c.edit == IDC_EDIT_WEB_ADDRESS)
                ClickNext(wizard);
        }
        ClickCancel(wizard);
    });
    EXPECT_FALSE(CAddServerFacade::ShowAddServerWizard(&m_profiles, nullptr, QString()));
}

// Begins each test with one folder-copy profile, "intranet", in memory and on disk. Its address
// has port 9 of loopback, where nothing answers, so a folder test that does run is bound to fail
// and be noticed.
class ModifyServerWizardTest : public CHostEnrollTest
{
protected:
    void SetUp() override
    {
        CHostEnrollTest::SetUp();
        CServerProfile profile;
        profile.SetProfileName("intranet");
        profile.SetWebAddress("127.0.0.1:9");
        profile.SetUploadType(eUploadTypeCopyToFolder);
        // Sets the profile's folders from one path on disk. The directory belongs to the fixture
        // and is removed with it, so the path is valid for the length of one test.
        profile.GenerateFoldersFromWebPublishFolder(m_folder.path());
        m_profiles.AddProfile(profile);
        m_profiles.Save();
        // Read after the save, so it is the file's exact content before the wizard runs.
        m_stored = StoredText();
    }
    // The raw bytes, not the loaded profiles: this also notices a file that was rewritten with
    // other content but loads the same. Empty when the file cannot be opened.
    static QByteArray StoredText()
    {
        QFile file(CServerProfileArray::GetFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    QByteArray m_stored;
};

TEST_F(ModifyServerWizardTest, FinishStoresTheChangesAndCancelKeepsTheProfile)
{
    // Cancel comes first on purpose. Finish renames the profile, and the second round still
    // expects to find "intranet" in the name field.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish);
        BvnTestPrompts().QueueDialog([this, finish](QDialog* wizard) {
            EXPECT_EQ(wizard->windowTitle(), "Modify server wizard : Server Info");
            EXPECT_EQ(PageControl(wizard, IDC_EDIT_WEB_ADDRESS)->text(), "127.0.0.1:9");
            EXPECT_TRUE(PageControl<QRadioButton>(wizard, IDC_RADIO_COPY)->isChecked());
            ClickNext(wizard);
            EXPECT_EQ(PageControl(wizard, IDC_EDIT_FOLDER)->text(), m_folder.path());
            // The stored folder was tested when it was chosen.
            ClickNext(wizard);
            // Getting here shows that the folder was not tested again: with nothing listening at
            // the address, a test would have failed and kept the wizard on the folder page.
            ASSERT_EQ(ShownPageId(wizard), CAddServerPageSummary::IDD);
            EXPECT_EQ(PageControl(wizard, IDC_EDIT_PROFILE_NAME)->text(), "intranet");
            SetText(wizard, IDC_EDIT_PROFILE_NAME, "renamed");
            finish ? ClickFinish(wizard) : ClickCancel(wizard);
        });
        EXPECT_EQ(CAddServerFacade::ShowModifyServerWizard(&m_profiles, 0), finish);
        ASSERT_EQ(m_profiles.GetSize(), 1);
        EXPECT_EQ(m_profiles.GetAt(0)->GetProfileName(), finish ? "renamed" : "intranet");
        EXPECT_EQ(SStoredProfiles().array.GetAt(0)->GetProfileName(), finish ? "renamed" : "intranet");
        EXPECT_EQ(m_profiles.GetAt(0)->GetWebPublishFolder(), m_folder.path());
        // Only Cancel has to leave the file as it was, byte for byte; after Finish it holds the
        // new name.
        if (!finish) {
            EXPECT_EQ(StoredText(), m_stored);
        }
    }
    // An index outside the array shows nothing.
    EXPECT_FALSE(CAddServerFacade::ShowModifyServerWizard(&m_profiles, 1));
    EXPECT_FALSE(CAddServerFacade::ShowModifyServerWizard(&m_profiles, -1));
    // One record for each of the two rounds above; the calls with index 1 and -1 added none. The
    // array has one profile, so 1 is the first index past its end.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 2);
}

TEST_F(ModifyServerWizardTest, ArrayThatCannotBeSavedShowsTheErrorAndStillFinishes)
{
    // Done after SetUp has stored the profile, so that it is the wizard's save that fails and not
    // the one in the fixture.
    BlockProfilesFolder();

    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        ClickNext(wizard);
        ClickNext(wizard);
        SetText(wizard, IDC_EDIT_PROFILE_NAME, "renamed");
        BvnTestPrompts().QueueButton(IDOK);
        ClickFinish(wizard);
    });
    // The result says that the user finished, not that the file was written. The new name is kept
    // in memory, and the message box is the one sign that it did not reach the disk.
    EXPECT_TRUE(CAddServerFacade::ShowModifyServerWizard(&m_profiles, 0));
    EXPECT_TRUE(LastMessageBox().text.startsWith("Error saving server list (" +
                                                 CServerProfileArray::GetFilePath() + "): Not a directory"))
        << LastMessageBox().text.toStdString();
    EXPECT_EQ(LastMessageBox().icon, EMessageIcon::Error);
    EXPECT_EQ(m_profiles.GetAt(0)->GetProfileName(), "renamed");
}

TEST_F(ModifyServerWizardTest, ChangedAddressAndFolderAreTestedAgainWhateverTheirJoinedText)
{
    // The web address takes the folder's first part: joined they read as
    // before, but they name another page.
    const QString path = m_folder.path();
    const QString first = path.section('/', 0, 1);
    // Changed in memory only. The wizard works on the array it is handed, so the file does not
    // have to match.
    m_profiles.GetAt(0)->SetWebAddress("127.0.0.1:9" + first);
    m_profiles.GetAt(0)->GenerateFoldersFromWebPublishFolder(path.mid(first.size()));
    BvnTestPrompts().QueueDialog([&path](QDialog* wizard) {
        SetText(wizard, IDC_EDIT_WEB_ADDRESS, "127.0.0.1:9");
        ClickNext(wizard);
        SetText(wizard, IDC_EDIT_FOLDER, path);
        // Nothing listens at that address: the folder could not be tested,
        // and the dialog says why in the connection's words; the progress
        // window closed with the test.
        QString message;
        bool offersDetails = false;
        QueueFolderTestFailure(message, offersDetails, "folder-test-nothing-answers");
        bool leftOpen = false;
        CloseProgressWhenShown(leftOpen);
        // The address and the folder are now both different from the stored ones. If only their
        // joined text were compared, the folder would pass as already tested and Next would reach
        // the summary.
        ClickNext(wizard);
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(AProgressWindowIsShown());
        EXPECT_EQ(ShownPageId(wizard), CAddServerPageLocalFolder::IDD);
        EXPECT_TRUE(message.startsWith(
            "The folder " + path +
            " could not be tested: nothing answered at the web address http://127.0.0.1:9 ("))
            << message.toStdString();
        EXPECT_TRUE(message.contains("Connection refused")) << message.toStdString();
        // A folder that could not be tested must not be reported as the wrong one, since no web
        // server answered to tell.
        EXPECT_FALSE(message.contains("does not appear")) << message.toStdString();
        EXPECT_TRUE(offersDetails);
        ClickCancel(wizard);
    });
    EXPECT_FALSE(CAddServerFacade::ShowModifyServerWizard(&m_profiles, 0));
}
