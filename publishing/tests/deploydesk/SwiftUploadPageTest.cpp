// The upload pages inside the install wizard, against the FTP server on
// loopback and PHP's server over its public_html: the Swift Upload page's
// server list, remote folder and address, the upload's outcomes and the
// buttons they leave, the server list dialog's changes (cancelled, or not
// saved), and a manual upload that passes its check.
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "../ftpsender/FakeFceEngine.h"
#include "CommonDialogIds.h"
#include "DlgFormInstallSuccess.h"
#include "DlgServers.h"
#include "HTMLStaticEx2.h"
#include "InstallWizRun.h"
#include "PageTTCSwiftUpload.h"
#include "RecordingPrompts.h"
#include "SwiftInstallFixture.h"
#include "WidgetPictures.h"
#include "WindowKeys.h"
#include "deploydeskids.h"
#include "filetestutils.h"

namespace {
// The server list dialog's list and "Delete" (its ids share names with ours).
constexpr int kServerListId = 1603;
// Both ids are used in decimal as object names for findChild. A number that does not match the
// dialog's own gives a null pointer, which the lambdas below use without a check.
constexpr int kDeleteServerId = 1586;

// Finds a control by its id, written in decimal as the object name. A missing control marks the
// test failed but does not stop it, so null is still returned and a caller that goes on with "->"
// crashes. Asking for QWidget matches a control of any kind, which suits checks of isEnabled().
template <class T> T* UploadPageControl(QWidget* page, int id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks 4 pixels from the left edge at half height, not in the centre: a control 24 pixels high
// is hit at (4, 12).
void ClickUploadPageControl(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// Chooses the combo's entry of that text as the user does.
void ChooseServer(QComboBox* combo, const QString& name)
{
    // findText gives -1 for an unknown name. The assertion then leaves this function only; the
    // calling test runs on.
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    // setCurrentIndex alone does not send activated(), which Qt keeps for a choice made by the
    // user. It is emitted by hand so that a slot on either signal runs, with the new index already
    // current.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Keeps the combo's order, so comparing the result with a list checks the order of the servers as
// well as their names.
QStringList ComboTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

// Adds a wizard run to the install fixture. A test prepares everything first, usually servers,
// saved profiles and generated code in that order, and then opens the page, because a new run
// reads the server list file as it stands then. The helpers that look at the page use m_run
// unchecked and need an open run.
class SwiftUploadPageTest : public CSwiftInstallFixture
{
protected:
    static constexpr const char* kOtherServer = "old host";

    void SetUp() override
    {
        CSwiftInstallFixture::SetUp();
        // The prompts' queue and records are reached through a global function, so each test
        // starts by emptying them; the checks on Records() and Last() count from here.
        BvnTestPrompts().Reset();
    }
    void TearDown() override
    {
        // An answer still queued means that a prompt the test expected never came. This has to be
        // checked before Reset(), which drops the queue.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnTestPrompts().Reset();
        CSwiftInstallFixture::TearDown();
    }
    // The saved servers: one that answers nowhere first, then the test's.
    void SaveTwoServers()
    {
        // Folder and web address differ from those of the test's server, so a page that kept the
        // old values after a change of server would be noticed.
        CServerProfile other;
        other.SetProfileName(QString::fromLatin1(kOtherServer));
        other.SetUploadType(eUploadTypeFTP);
        other.SetFTPLoginInfo(QStringLiteral("127.0.0.1:1"), QStringLiteral("nobody"), QStringLiteral("x"), 1,
                              1);
        other.SetWebPublishFolder(QString(), QStringLiteral("www"));
        other.SetWebAddress(QStringLiteral("http://old.example.org"));
        // The order matters: index 0 is kOtherServer and index 1 the test's own server. Tests rely
        // on it when they read GetAt(0) or click the first item of the server list dialog.
        CServerProfileArray profiles;
        profiles.AddProfile(other);
        profiles.AddProfile(m_profile);
        profiles.Save();
    }
    // Asks the run each time instead of keeping a pointer, so after the wizard has moved on this
    // is the new page. The three helpers below therefore work only while the upload page is shown.
    QWidget* Page() const { return m_run->Shown(); }
    QComboBox* Servers() const { return UploadPageControl<QComboBox>(Page(), IDC_COMBO_SERVERS); }
    QLineEdit* Folder() const { return UploadPageControl<QLineEdit>(Page(), IDC_EDIT_REMOTE_FOLDER); }
    QString URLShown() const { return UploadPageControl<QLineEdit>(Page(), IDC_EDIT_UPLOAD_URL)->text(); }
    void OpenPage()
    {
        // The upload method is set before the run is built, as in the manual upload test, which
        // sets the other method for its own page.
        m_record.SetUploadMethod(eUploadAutomatic);
        m_run = std::make_unique<CInstallWizRun>(m_data.get());
        m_run->GoTo(CInstallWizRun::kSwiftUploadPage);
        // Stops the helper if another page came up. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
        // since the assertion by itself would not end their test.
        ASSERT_EQ(m_run->ShownId(), unsigned(CPageTTCSwiftUpload::IDD));
    }
    // The success message is answered (its text kept), then the warning the
    // check passed with.
    void QueueSuccessMessages(QString& html)
    {
        // The lambda runs later, during the upload, and writes through the reference: the caller's
        // string must outlive the click that starts the upload. The text is read before accept(),
        // while the dialog is surely there.
        BvnTestPrompts().QueueDialog([&html](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgFormInstallSuccess::IDD));
            html = dialog->findChild<CHTMLStaticEx2*>(QString::number(IDC_HTML_SUCCESS))
                       ->GetHtmlStatic()
                       ->text();
            dialog->accept();
        });
        // Queued second because the warning comes after the success dialog.
        BvnTestPrompts().QueueButton(IDOK);
    }
    // The upload page, with the test's server saved with a password it
    // refuses.
    void OpenPageWithAWrongPassword()
    {
        // The servers must run first, as the profile takes its address from m_ftp.
        ASSERT_NO_FATAL_FAILURE(StartServers());
        // Address and user are right and only the password is wrong, so the connection succeeds
        // and the failure comes from the login.
        m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                                  QString::fromLatin1(CFtpTestServer::kUser),
                                  QStringLiteral("wrong password"), 1, 1);
        SaveProfile();
        ASSERT_NO_FATAL_FAILURE(Generate());
        ASSERT_NO_FATAL_FAILURE(OpenPage());
    }
    // Lets a test open the page twice. Assigning a new run to m_run would build it while the old
    // wizard still existed; this destroys the old one first.
    void TearDownRun() { m_run.reset(); }

    // Null until a test opens a page.
    std::unique_ptr<CInstallWizRun> m_run;
};

TEST_F(SwiftUploadPageTest, ListsTheSavedServersAndShowsTheAddressOfTheRemoteFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveTwoServers();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QComboBox* servers = Servers();
    EXPECT_EQ(ComboTexts(servers), QStringList({kOtherServer, kProfileName}));
    // Each entry carries its index in the saved list as item data, here 0 and 1.
    EXPECT_EQ(servers->itemData(0).toInt(), 0);
    EXPECT_EQ(servers->itemData(1).toInt(), 1);
    // The record's server and folder.
    EXPECT_EQ(servers->currentText(), kProfileName);
    EXPECT_EQ(Folder()->text(), kInstallFolder);
    // The expected address is computed by the record from the same profile and folder. The next
    // check ties it to the PHP server's real address, so the two cannot merely agree on a wrong
    // one.
    EXPECT_EQ(URLShown(), m_record.MakeFormURL(&m_profile, kInstallFolder));
    EXPECT_TRUE(URLShown().startsWith(m_php->Url(QString())));
    BvnSaveWidgetPicture(m_run->Wizard(), "deploydesk", "swift-upload");

    // The address follows the folder typed.
    Folder()->clear();
    // Typed key by key, since setText would not send textEdited as a user's typing does.
    QTest::keyClicks(Folder(), "public_html/forms/enquiry");
    EXPECT_EQ(URLShown(), m_record.MakeFormURL(&m_profile, "public_html/forms/enquiry"));

    // Another server starts from its own folder for the form.
    ChooseServer(servers, kOtherServer);
    // SaveTwoServers keeps its list to itself, so the other profile is read back from the file to
    // work out the expected folder and address.
    CServerProfileArray saved;
    saved.Load();
    // The folder typed for the first server is dropped, not carried over to the new one.
    EXPECT_EQ(Folder()->text(), saved.GetAt(0)->MakeInstallFolder("contact"));
    EXPECT_EQ(URLShown(), m_record.MakeFormURL(saved.GetAt(0), Folder()->text()));
    EXPECT_TRUE(URLShown().startsWith("http://old.example.org/")) << URLShown().toStdString();
}

// The page's server buttons have access keys of their own: Alt+A opens the
// wizard that adds a server and Alt+M the list of servers, from the folder
// box as from anywhere on the page, and the folder typed stays.
TEST_F(SwiftUploadPageTest, AltAAddsAServerAndAltMManagesTheServersFromTheFolderBox)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveTwoServers();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // Two controls with the same access key make the shortcut ambiguous, and Qt then clicks
    // neither. The clashes are joined into one text so that a failure prints them.
    EXPECT_EQ(BvnAccessKeyClashes(m_run->Wizard()).join("\n").toStdString(), "");
    const struct
    {
        Qt::Key key;
        QString title;
    } cases[] = {{Qt::Key_A, QStringLiteral("Add Server Wizard")}, {Qt::Key_M, QStringLiteral("My Servers")}};
    for (const auto& c : cases) {
        // Qt matches a shortcut only in the active window, so each round activates the wizard
        // again after the dialog of the round before.
        m_run->Wizard()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_run->Wizard()));
        QString opened;
        // The dialog's title is kept to tell which one opened, and the dialog is rejected so that
        // the server list stays as it was for the next round.
        BvnTestPrompts().QueueDialog([&opened](QDialog* dialog) {
            opened = dialog->windowTitle();
            dialog->reject();
        });
        Folder()->setFocus();
        ASSERT_TRUE(Folder()->hasFocus());
        const QString folder = Folder()->text();
        QTest::keyClick(Folder(), c.key, Qt::AltModifier);
        // An access key clicks its button as the mouse does, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 5000));
        EXPECT_TRUE(opened.startsWith(c.title)) << opened.toStdString();
        // The key press must neither type a letter into the box nor, after a cancelled dialog,
        // bring back the server's own folder.
        EXPECT_EQ(Folder()->text(), folder);
        // If no dialog came, its answer is still queued and holds a reference to this round's
        // string. It is removed so that the next round's dialog cannot take it.
        if (opened.isEmpty())
            BvnTestPrompts().Reset();
    }
}

// Goes through three states, each with a new run: no server list, an unreadable one, and a list
// from which no server is chosen. Next must stay on the page without a message in all of the
// states where it is clicked.
TEST_F(SwiftUploadPageTest, WithoutAServerOnlyAddingOneIsOfferedAndNextStays)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    EXPECT_EQ(Servers()->count(), 0);
    for (int id :
         {IDC_COMBO_SERVERS, IDC_STATIC_SELECT_SERVER, IDC_BUTTON_MANAGE_SERVERS, IDC_BUTTON_CHANGE_FOLDER,
          IDC_BUTTON_UPLOAD, IDC_EDIT_REMOTE_FOLDER, IDC_STATIC_REMOTE_FOLDER, IDC_STATIC_URL})
        EXPECT_FALSE(UploadPageControl<QWidget>(Page(), id)->isEnabled()) << id;
    // Adding a server is the one way on from here, so this button must stay enabled while the
    // others are not.
    EXPECT_TRUE(UploadPageControl<QWidget>(Page(), IDC_BUTTON_ADD_SERVER)->isEnabled());
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_run->ShownId(), unsigned(CPageTTCSwiftUpload::IDD));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    // A damaged list file reads as no servers.
    TearDownRun();
    // Written between two runs, because the page opened next is the one that has to cope with the
    // file.
    ASSERT_TRUE(WriteBytes(CServerProfileArray::GetFilePath(), "not a server list"));
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    EXPECT_EQ(Servers()->count(), 0);
    EXPECT_FALSE(UploadPageControl<QWidget>(Page(), IDC_BUTTON_UPLOAD)->isEnabled());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());

    // With servers but none chosen, the list and "Manage Servers ..." are
    // offered, the rest waits for a choice.
    TearDownRun();
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveTwoServers();
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // -1 is Qt's index for no choice: the page does not fall back to the first server.
    EXPECT_EQ(Servers()->currentIndex(), -1);
    EXPECT_TRUE(Servers()->isEnabled());
    EXPECT_TRUE(UploadPageControl<QWidget>(Page(), IDC_BUTTON_MANAGE_SERVERS)->isEnabled());
    EXPECT_FALSE(UploadPageControl<QWidget>(Page(), IDC_BUTTON_UPLOAD)->isEnabled());
    EXPECT_EQ(Folder()->text(), "");
    EXPECT_EQ(URLShown(), "");
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_run->ShownId(), unsigned(CPageTTCSwiftUpload::IDD));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(SwiftUploadPageTest, AFailedUploadLeadsToTheFailedPageWithTheLog)
{
    ASSERT_NO_FATAL_FAILURE(OpenPageWithAWrongPassword());
    // Queued before the click, since the upload and its message run inside that click. The same
    // holds for the answers in the other tests.
    BvnTestPrompts().QueueButton(IDOK);
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, "Error logging on to the server");

    EXPECT_FALSE(m_data->IsInstalled());
    ASSERT_TRUE(m_data->HasFailureLog());
    EXPECT_EQ(m_run->Shown()->GetTitle(), "Failed Uploading The Form");
    // The edit shows each CR LF as one line end.
    EXPECT_EQ(UploadPageControl<QPlainTextEdit>(Page(), IDC_EDIT_FAILURE_LOG)->toPlainText(),
              QString(m_data->GetFailureLog()).replace("\r\n", "\n"));
    EXPECT_TRUE(m_data->GetFailureLog().contains("Login Failed")) << m_data->GetFailureLog().toStdString();
    // Nothing is installed, so the wizard can be cancelled but not finished, and the step with the
    // code to copy stays closed. After a successful upload the two buttons are the other way
    // round.
    EXPECT_FALSE(m_run->Button(CWizsheetUIInterface::ButtonFinish)->isEnabled());
    EXPECT_TRUE(m_run->Button(CWizsheetUIInterface::ButtonCancel)->isEnabled());
    EXPECT_EQ(m_run->IsPageEnabled(CInstallWizRun::kCopyCodePage), 0);
}

TEST_F(SwiftUploadPageTest, ACancelledPasswordPromptSaysSoAndStaysOnTheUploadPage)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    // No saved password: the upload asks for it.
    m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                              QString::fromLatin1(CFtpTestServer::kUser), QString(), 0, 1);
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // The upload can be started by the page's button or by Next, and a cancelled prompt must end
    // the same way for both.
    for (const bool byNext : {false, true}) {
        SCOPED_TRACE(byNext ? "Next" : "Upload");
        // Clears the records of the round before, as the check below compares the whole list of
        // messages.
        BvnTestPrompts().Reset();
        // The first answer cancels the password dialog, the second closes the message that tells
        // of it.
        BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
        BvnTestPrompts().QueueButton(IDOK);
        if (byNext)
            m_run->Click(CWizsheetUIInterface::ButtonNext);
        else
            ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));
        EXPECT_EQ(BvnTestPrompts().MessageTexts(),
                  QStringList{"The installation was cancelled. Nothing was sent to the server."});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Information);
        EXPECT_FALSE(m_data->IsInstalled());
        // A cancelled prompt is no failure. It leaves no log, and even Next does not go to the
        // Failed page.
        EXPECT_FALSE(m_data->HasFailureLog()) << m_data->GetFailureLog().toStdString();
        EXPECT_EQ(m_run->ShownId(), unsigned(CPageTTCSwiftUpload::IDD));
        EXPECT_TRUE(m_run->Button(CWizsheetUIInterface::ButtonCancel)->isEnabled());
    }
    BvnSaveWidgetPicture(m_run->Wizard(), "deploydesk", "swift-upload-password-cancelled");
}

TEST_F(SwiftUploadPageTest, ASuccessfulUploadShowsTheFormsAddressAndLeadsToTheCopyCodePage)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    // A failure of an earlier try is forgotten.
    m_data->SetFailureLog("Error logging on to the server");
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QString html;
    QueueSuccessMessages(html);
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));

    EXPECT_TRUE(m_data->IsInstalled());
    EXPECT_FALSE(m_data->HasFailureLog());
    // The dialog's text must be built from the address the record now holds, so this also shows
    // that the address was stored.
    EXPECT_EQ(html, CDlgFormInstallSuccess::MakeHtml(m_record.GetFormURL(), eMsgTypeForm));
    EXPECT_TRUE(m_record.GetFormURL().startsWith(m_php->Url("contact/")))
        << m_record.GetFormURL().toStdString();
    // php -S ignores ".htaccess": the data folder's warning follows.
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, m_installer->GetWarning());
    EXPECT_TRUE(
        QFile::exists(PublicHtml() + "/contact/" + m_record.GetCodegenOptions()->GetFormPageFileName()));
    QString name;
    QString folder;
    // Name and folder are filled in by the call. The upload has to leave both in the record, as
    // the page starts from the record's server and folder when it is opened.
    m_record.GetInstallProfile(name, folder);
    EXPECT_EQ(name, kProfileName);
    EXPECT_EQ(folder, kInstallFolder);
    EXPECT_TRUE(m_run->Button(CWizsheetUIInterface::ButtonFinish)->isEnabled());
    EXPECT_FALSE(m_run->Button(CWizsheetUIInterface::ButtonCancel)->isEnabled());

    // Next goes on without a second upload.
    BvnTestPrompts().Reset();
    // No answer is queued and the records were just cleared, so a second upload would show itself
    // by its prompts.
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_EQ(m_run->Shown()->GetTitle(), "Integrate with website");
}

// A setting changed after the code was generated (a click on a step may
// lead here past the code page): the upload generates the code afresh
// rather than send the stale files (here one was even removed).
TEST_F(SwiftUploadPageTest, CodeOlderThanASettingIsGeneratedAgainBeforeTheUpload)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    // Noted before the setting changes; in the other order the code would count as current and the
    // upload would have no reason to generate it again.
    m_data->NoteCodeGenerated();
    m_record.GetServerEmailSettings()->SetFromAddress("changed@example.com");
    const QString formPage = Output()->GetFormPagePath();
    // With the file gone, its existence after the upload proves that the code was generated again.
    ASSERT_TRUE(QFile::remove(formPage));
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    QString html;
    QueueSuccessMessages(html);
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));
    // Checks the local file, while IsInstalled() below speaks for the upload.
    EXPECT_TRUE(QFile::exists(formPage));
    EXPECT_TRUE(m_data->IsInstalled()) << m_data->GetFailureLog().toStdString();
    // The new generation must be noted as well, or the code would still count as older than the
    // setting.
    EXPECT_TRUE(m_data->IsGeneratedCodeCurrent(m_record.GetOutputPath()));
}

// A good generation, then one that failed and was told: the upload never
// sends the last run's list nor this run's part. It generates again, and
// when that fails too, nothing goes to the server.
TEST_F(SwiftUploadPageTest, AfterAFailedGenerationNothingIsUploadedUntilARunSucceeds)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    // Marks the good run as current, so that the failed run after it has something to overrule.
    m_data->NoteCodeGenerated();
    // A folder takes the form page's place: no run can write it.
    const QString formPage = Output()->GetFormPagePath();
    ASSERT_TRUE(QFile::remove(formPage));
    // A folder of the same name cannot be opened as a file for writing, so each later generation
    // fails at this path until the folder is gone.
    ASSERT_TRUE(QDir().mkpath(formPage));
    // Answers the dialog that tells of the failed generation. The upload below generates again,
    // fails again and needs an answer of its own.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    ASSERT_FALSE(m_data->GenerateCode(m_record.GetOutputPath()));

    ASSERT_NO_FATAL_FAILURE(OpenPage());
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2596");
    EXPECT_FALSE(m_data->IsInstalled());
    // Looks at the server's disk rather than at the wizard's state: not even the form's folder was
    // created.
    EXPECT_FALSE(QDir(InstalledFolderOnDisk()).exists());
}

TEST_F(SwiftUploadPageTest, ServersRemovedInACancelledServerListComeBackAndUploadGoesToTheShownServer)
{
    // The folder typed below differs from the one the page started with, so a page that reset
    // itself after the dialog would be caught.
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveTwoServers();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    ASSERT_EQ(Servers()->currentText(), kProfileName);
    Folder()->clear();
    QTest::keyClicks(Folder(), "public_html/contact");

    // The first server is removed, then the dialog is left with Escape.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgServers::IDD));
        // A list view takes the mouse on its viewport, and visualItemRect is in the viewport's
        // coordinates, so the click has to go there and not to the list itself.
        auto* list = dialog->findChild<QListWidget*>(QString::number(kServerListId));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // "Delete" asks for confirmation inside its click. The answer is queued from within this
        // lambda, just before it is needed.
        BvnTestPrompts().QueueButton(IDYES);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(kDeleteServerId)), Qt::LeftButton);
        ASSERT_EQ(list->count(), 1);
        // The list does not use Escape, so the key passes up to the dialog, which rejects.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_MANAGE_SERVERS));
    EXPECT_EQ(ComboTexts(Servers()), QStringList({kOtherServer, kProfileName}));
    EXPECT_EQ(Servers()->currentText(), kProfileName);
    EXPECT_EQ(Folder()->text(), "public_html/contact");
    // The page's own list is checked besides the combo, since a restored combo over a shortened
    // list would send the upload to the wrong server. The cast holds only while the upload page is
    // shown.
    EXPECT_EQ(static_cast<CPageTTCSwiftUpload*>(Page())->GetProfiles().GetSize(), 2);

    // "Upload" takes the server the list shows.
    BvnTestPrompts().Reset();
    QString html;
    QueueSuccessMessages(html);
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));
    EXPECT_TRUE(m_data->IsInstalled()) << m_data->GetFailureLog().toStdString();
    EXPECT_TRUE(
        QFile::exists(PublicHtml() + "/contact/" + m_record.GetCodegenOptions()->GetFormPageFileName()));
}

TEST_F(SwiftUploadPageTest, ChangeTakesTheFolderChosenOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    // Created before the dialog opens, so that the server has the folder to list.
    ASSERT_TRUE(QDir(PublicHtml()).mkpath("forms"));
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // Both rounds select "forms". Rejecting must leave the folder as it was; accepting gives the
    // full path from the server's root, with a leading slash.
    const struct
    {
        bool ok;
        const char* folder;
    } cases[] = {{false, kInstallFolder}, {true, "/public_html/forms"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok);
        BvnTestPrompts().QueueDialog([&c](QDialog* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>(QString::number(IDC_TREE_FOLDERS));
            ASSERT_NE(tree, nullptr);
            QTreeWidgetItem* root = tree->topLevelItem(0);
            ASSERT_NE(root, nullptr);
            // If "forms" is not listed, the selection stays where it was, and the accepted round
            // fails on the folder's text below.
            for (int i = 0; i < root->childCount(); ++i) {
                if (root->child(i)->text(0) == "forms")
                    tree->setCurrentItem(root->child(i));
            }
            c.ok ? dialog->accept() : dialog->reject();
        });
        ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_CHANGE_FOLDER));
        EXPECT_EQ(Folder()->text(), c.folder);
        EXPECT_EQ(URLShown(), m_record.MakeFormURL(&m_profile, c.folder));
    }
}

TEST_F(SwiftUploadPageTest, AServerListThatCannotBeSavedIsToldOnceAndTheChangeStaysOnThePage)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveTwoServers();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // The profiles' folder becomes a plain file: nothing can be saved.
    const QString folder = QFileInfo(CServerProfileArray::GetFilePath()).absolutePath();
    // The folder has to go first, as a file cannot be written at a path that is still a folder.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WriteBytes(folder, "not a folder"));

    // The clicks nest their prompts: "Delete" takes the Yes, then OK tries to save and its error
    // message takes the OK. IDOK serves both as that answer and as the name of the dialog's
    // button.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QString::number(kServerListId));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        BvnTestPrompts().QueueButton(IDYES);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(kDeleteServerId)), Qt::LeftButton);
        BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_MANAGE_SERVERS));
    QStringList errors;
    // The records also hold the dialog and the question about deleting, so only message boxes with
    // the error icon are counted.
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox && record.messageBox.icon == EMessageIcon::Error)
            errors << record.messageBox.text;
    }
    // Exactly one error: the page must not repeat what the dialog has already told. It is an
    // assertion because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Error saving server list (" + CServerProfileArray::GetFilePath() +
                                     "): Not a directory"))
        << errors[0].toStdString();
    // Unlike after a cancelled dialog, the removed server stays away: the change was accepted, and
    // only writing it to disk failed.
    EXPECT_EQ(ComboTexts(Servers()), QStringList{kProfileName});
    EXPECT_EQ(Servers()->currentText(), kProfileName);
    // Removes the plain file, so that the profiles' folder can be created at this path again.
    ASSERT_TRUE(QFile::remove(folder));
}

TEST_F(SwiftUploadPageTest, AManualUploadPassesItsCheckWithTheDataFolderWarning)
{
    // No profile is saved: the user's own copy and the form's address are enough for a manual
    // upload.
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    // The user copies the generated files up by hand.
    const QString target = PublicHtml() + "/contact";
    // QDir::Hidden is needed for names that begin with a dot, such as ".htaccess", which the
    // iterator would otherwise skip.
    for (QDirIterator it(LocalRoot(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        // Cutting off the root's length leaves the path below it, so a file in a subfolder lands
        // in the same subfolder of the target.
        ASSERT_TRUE(WriteBytes(target + "/" + file.mid(LocalRoot().size()), ReadBytes(file)));
    }
    // The loop copies files only, so a folder without any would be missing on the server. It is
    // therefore made here.
    ASSERT_TRUE(QDir(target).mkpath(Output()->GetFormdataFolderName()));
    m_record.SetUploadMethod(eUploadManual);
    m_run = std::make_unique<CInstallWizRun>(m_data.get());
    m_run->GoTo(CInstallWizRun::kManualUploadPage);
    auto* url = UploadPageControl<QLineEdit>(Page(), IDC_EDIT_FORM_URL);
    url->clear();
    // The blanks around the address are typed on purpose: the record must end up with the address
    // without them.
    QTest::keyClicks(url, " " + m_php->Url("contact/contact.php") + " ");

    BvnTestPrompts().QueueButton(IDOK);
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    // A single prompt, the warning: the success dialog of an automatic upload does not appear
    // here.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
    EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.contains("\".htaccess\""));
    EXPECT_TRUE(m_data->IsInstalled());
    EXPECT_EQ(m_record.GetFormURL(), m_php->Url("contact/contact.php"));
    EXPECT_EQ(m_run->Shown()->GetTitle(), "Integrate with website");
    EXPECT_TRUE(m_run->Button(CWizsheetUIInterface::ButtonFinish)->isEnabled());
    EXPECT_FALSE(m_run->Button(CWizsheetUIInterface::ButtonCancel)->isEnabled());
}

// Next after a failed upload tries again; the Failed page then tells the
// failed attempt as well as the retry.
TEST_F(SwiftUploadPageTest, NextAfterAFailedUploadTriesAgainAndTheFailedPageKeepsBothAccounts)
{
    ASSERT_NO_FATAL_FAILURE(OpenPageWithAWrongPassword());
    BvnTestPrompts().QueueButton(IDOK);
    ClickUploadPageControl(UploadPageControl<QPushButton>(Page(), IDC_BUTTON_UPLOAD));
    ASSERT_TRUE(m_data->HasFailureLog());
    // A copy taken before the retry, to be compared with the start of the longer log later.
    const QString first = m_data->GetFailureLog();
    // A failure after "Upload" stays on this page, while one after Next goes on to the Failed
    // page. Starting with the button is what makes a retry from here possible.
    EXPECT_EQ(m_run->ShownId(), unsigned(CPageTTCSwiftUpload::IDD));

    BvnTestPrompts().QueueButton(IDOK);
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_run->Shown()->GetTitle(), "Failed Uploading The Form");
    const QString shown = UploadPageControl<QPlainTextEdit>(Page(), IDC_EDIT_FAILURE_LOG)->toPlainText();
    EXPECT_TRUE(shown.startsWith(QString(first).replace("\r\n", "\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Tried again:")) << shown.toStdString();
    // One login line for each attempt: 1 would mean that an account was lost, 3 that one was
    // repeated.
    EXPECT_EQ(shown.count("Logging in..."), 2) << shown.toStdString();
    BvnSaveWidgetPicture(m_run->Wizard(), "deploydesk", "swift-upload-failed-twice");
}

// A port that takes the connection and never greets: the user reads that no
// FTP server answered in time, once, without the engine's codes.
TEST_F(SwiftUploadPageTest, ALoginThatTimesOutReadsAsATimeoutWithoutEngineCodes)
{
    // The profile is a working one, so the failure below comes from the scripted engine alone.
    ASSERT_NO_FATAL_FAILURE(StartServers());
    SaveProfile();
    ASSERT_NO_FATAL_FAILURE(Generate());
    ASSERT_NO_FATAL_FAILURE(OpenPage());
    // The engine's answer to such a port (the engine's own test shows it).
    SFakeFceScript script;
    script.driveResult = -28;
    script.errorText = "No FTP server answered in time: the address or the port may not be an FTP server's";
    // A named object, so that it lives to the end of the test; an unnamed one would be gone before
    // the click. It comes after the page is open and before the upload that is to meet it.
    const CFakeFceScope fake(script);
    BvnTestPrompts().QueueButton(IDOK);
    m_run->Click(CWizsheetUIInterface::ButtonNext);
    // Compares the whole list: one message, with the engine's text after the page's own words.
    EXPECT_EQ(
        BvnTestPrompts().MessageTexts(),
        QStringList{"Error logging on to the server: No FTP server answered in time: the address or the "
                    "port may not be an FTP server's"});
    EXPECT_EQ(m_run->Shown()->GetTitle(), "Failed Uploading The Form");
    const QString shown = UploadPageControl<QPlainTextEdit>(Page(), IDC_EDIT_FAILURE_LOG)->toPlainText();
    EXPECT_TRUE(shown.contains("Error:\nNo FTP server answered in time")) << shown.toStdString();
    // The first entry would be a heading doubled by the engine's own prefix; the others are
    // technical details that the user should not meet.
    for (const char* code : {"Error:\nError:", "Error Code", "Could not connect", "bytes received"})
        EXPECT_FALSE(shown.contains(code)) << code << "\n" << shown.toStdString();
    BvnSaveWidgetPicture(m_run->Wizard(), "deploydesk", "swift-upload-timed-out");
}
