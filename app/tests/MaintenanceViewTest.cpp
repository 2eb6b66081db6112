// The installation maintenance view in the running designer: projects whose
// install records are written before the start, opened as main opens them and
// driven as a user would, answered through the recording prompts and opener.
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "ColorFactoryScope.h"
#include "CommandEvent.h"
#include "DownloadDialogs.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "LayoutFaults.h"
#include "MainFrame.h"
#include "MainWindowRequests.h"
#include "MaintenanceView.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "RecordingPrompts.h"
#include "SingleScriptInstaller.h"
#include "TextBox.h"
#include "WidgetPictures.h"
#include "WizSheetHandler.h"
#include "testsettings.h"

namespace {
constexpr const char* kMaintSite = "https://forms.example.org";
constexpr const char* kFirstAddress = "https://www.example.org/forms/contact/contact.php";
// Both addresses end in contact.php but differ in host and folder, so a check against one of them
// fails if the view shows or opens the other.
constexpr const char* kSecondAddress = "https://shop.example.net/contact.php";

// One installation of the test project.
struct SMaintInstall
{
    // Tests fill address and installed by position, as in {kFirstAddress, MaintLocalTime(...)}, so
    // these two must stay first and in this order; the members after them then keep their
    // defaults.
    QString address;
    QDateTime installed;
    bool savesToFile = true;
    bool savesToDatabase = false;
    bool logging = true;
    // Takes one of three values, eAdminPageEnabled, eAdminPageDisabled or eAdminPageNotSet, which
    // StartWith turns into calls on the record's admin page settings.
    int adminStatus = eAdminPageEnabled;
};

// Each test calls StartWith to save a project with install records and open it in a new program,
// then drives the maintenance view through Click and MoreOptions. Message boxes, menus and dialogs
// are answered from the queue in BvnTestPrompts, and addresses the program opens are collected by
// BvnTestOpener. Both recorders are shared by all tests, so SetUp empties them, and tests that
// loop over cases empty what they need between rounds.
class MaintenanceViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The designer's preview pane runs the web engine, which refuses to
        // start sandboxed as root.
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The reset comes before the two values below, which it would otherwise wipe out.
        BvnResetSettings();
        BvnSetAppSettingValue("BinFilesFolder", QCoreApplication::applicationDirPath());
        BvnSetAppSettingValue("MakerSiteURL", kMaintSite);
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
    // Ends the program after a test that an ASSERT left early too. Tests that have already reset
    // app lose nothing, since resetting an empty unique_ptr does nothing.
    void TearDown() override { app.reset(); }

    // A project of one text box with these installations, the one of
    // lastAddress also as the last install, opened in the program.
    bool StartWith(const QList<SMaintInstall>& installs, const QString& lastAddress)
    {
        // The path is the same on every call, so a test that calls StartWith in a loop writes each
        // project over the one before.
        const QString path = dir.filePath("installed.zqt");
        {
            // This block ends before the program is created, so the document that wrote the file
            // and its colour scope are gone by then. Within the block the document is declared
            // after the scope and is therefore destroyed first.
            CColorFactoryScope colours;
            CQuillworksDoc doc;
            doc.NewDocument();
            doc.GetFormData()->SetFormName("contact");
            auto* box = new CTextBox;
            box->SetName("email");
            doc.GetFormData()->GetElementContainer()->AddElement(box);
            for (const SMaintInstall& install : installs) {
                auto* record = new CInstallRecordEx;
                // Commit comes before the setters, so the install time and options given by the
                // test are the ones that end up in the saved record.
                record->Commit(install.address, nullptr);
                record->SetInstallTime(install.installed);
                record->m_bSavesToFile = install.savesToFile;
                record->m_bSavesToDatabase = install.savesToDatabase;
                record->m_bLoggingEnabled = install.logging;
                // EnableAdminPage takes a bool and so can express only two of the three states.
                // For eAdminPageNotSet it is first called with false and the fields are then
                // cleared; in the opposite order the false would be written over the cleared
                // state.
                record->GetAdminPageSettings()->EnableAdminPage(install.adminStatus == eAdminPageEnabled);
                if (install.adminStatus == eAdminPageNotSet)
                    record->GetAdminPageSettings()->ClearInstallSpecificFields();
                // The whole address is compared. If lastAddress equals none of the installations,
                // SetLastInstall is not called and the project is saved without a last install.
                if (install.address == lastAddress)
                    doc.GetScriptInstaller()->SetLastInstall(record);
                doc.GetScriptInstaller()->m_arrInstallRecords.SetRecord(record);
            }
            // On a failed save the function returns with no new program created. Frame, View and
            // Control all go through app, so tests wrap StartWith in ASSERT_TRUE before using
            // them.
            if (!doc.DoSave(path))
                return false;
        }
        // The new program is constructed before the assignment would destroy an old one. Tests
        // that start more than once therefore reset app first, so that two programs do not exist
        // at the same time.
        app = std::make_unique<CQuillworksApp>();
        const bool started = app->InitInstance({path});
        Settle();
        return started;
    }
    // Runs the event loop three times, so that work posted while one round is handled gets a
    // further round to finish in.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    CMainFrame* Frame() const { return app->GetMainFrame(); }
    // Gives null when the active view is of another type, for example in editor mode. Control uses
    // the result unchecked, so tests assert View() before they reach for controls.
    CMaintenanceView* View() const { return qobject_cast<CMaintenanceView*>(Frame()->GetActiveView()); }
    // Controls carry their numeric id, written in decimal, as object name. The result is null if
    // no child has that name or if the child is not a T.
    template <typename T> T* Control(int id) const { return View()->findChild<T*>(QString::number(id)); }
    QComboBox* List() const { return Control<QComboBox>(CMaintenanceView::IDC_INSTALL_LIST); }
    QLineEdit* InstalledOn() const { return Control<QLineEdit>(CMaintenanceView::IDC_INSTALLED_ON); }
    void Click(int id) const { QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton); }
    // "More options" and a command of its menu.
    void MoreOptions(int command) const
    {
        // The answer has to be queued before the click, because the menu is opened and answered
        // while the click is still being handled.
        BvnTestPrompts().QueueCommand(command);
        Click(CMaintenanceView::IDC_MORE_OPTIONS);
    }
    // Gives one entry for each recorded opening, in order: the folder if a folder was explored,
    // otherwise the address as text. An empty list means that nothing was opened.
    QStringList OpenedAddresses() const
    {
        QStringList addresses;
        for (const CRecordingOpener::SRecord& record : BvnTestOpener().Records())
            addresses.append(record.explore ? record.folder : record.url.toString());
        return addresses;
    }

    // Declared before app, so it is destroyed after it and the project file outlives the program
    // that has it open.
    QTemporaryDir dir;
    std::unique_ptr<CQuillworksApp> app;
};

// Built in local time, so the hour the view is expected to show is the one written in the test,
// whatever the time zone of the machine: 14:07 must read 02:07 PM.
QDateTime MaintLocalTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}
} // namespace

TEST_F(MaintenanceViewTest, TwoInstallationsListBothAndTheLastIsPreselectedWithItsOwnTime)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)},
                           {kSecondAddress, MaintLocalTime(2025, 11, 21, 9, 30)}},
                          kSecondAddress));
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeMaintenance);
    ASSERT_NE(View(), nullptr);
    // An ASSERT rather than an EXPECT, since the item texts below mean nothing with another count.
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->itemText(0), kFirstAddress);
    EXPECT_EQ(List()->itemText(1), kSecondAddress);
    EXPECT_EQ(List()->currentText(), kSecondAddress);
    EXPECT_EQ(InstalledOn()->text(), "November 21, 2025  09:30 AM");
    EXPECT_TRUE(InstalledOn()->isReadOnly());
    EXPECT_EQ(Control<QLabel>(CMaintenanceView::IDC_TITLE)->text(), "Form Installation Maintenance");
    Frame()->resize(1000, 700);
    Settle();
    BvnSaveWidgetPicture(Frame(), "appcore", "maintenance-two-installs");

    // The other installation, chosen with the keyboard.
    List()->setFocus();
    // The last install is entry 1, so one step up reaches entry 0. The selected address, the time
    // shown and the address opened must all follow this choice and no longer the last install.
    QTest::keyClick(List(), Qt::Key_Up);
    EXPECT_EQ(List()->currentText(), kFirstAddress);
    EXPECT_EQ(View()->GetSelectedFormURL(), kFirstAddress);
    EXPECT_EQ(InstalledOn()->text(), "March 05, 2024  02:07 PM");
    Click(CMaintenanceView::IDC_OPEN_FORM);
    EXPECT_EQ(OpenedAddresses(), QStringList{kFirstAddress});
    EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
}

TEST_F(MaintenanceViewTest, EveryControlIsWholeAndApartWithTheUsualAndALargerFont)
{
    // The body is a lambda, so a failed ASSERT in it leaves only the lambda and not the whole
    // test.
    BvnWithEachFontSize([&](int pointSize) {
        ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)}}, kFirstAddress));
        ASSERT_NE(View(), nullptr);
        Frame()->resize(1000, 700);
        Settle();
        // The faults are joined into one text and compared with an empty one, so a failure prints
        // every fault found.
        EXPECT_EQ(BvnLayoutFaults(View()).join("\n").toStdString(), "");
        BvnSaveWidgetPicture(Frame(), "appcore", QString::number(pointSize));
        // The program is started afresh for each font size, so the view is laid out from the
        // beginning with that font.
        app.reset();
    });
}

TEST_F(MaintenanceViewTest, TheBlockKeepsToThirtyPerCentOfTheGrowthAndTheTitleToTheTop)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)}}, kFirstAddress));
    auto* modify = Control<QWidget>(CMaintenanceView::IDC_MODIFY);
    auto* title = Control<QWidget>(CMaintenanceView::IDC_TITLE);
    // Positions are mapped to the view, so they stay comparable even if a control sits inside
    // another widget.
    auto place = [&](QWidget* control) { return control->mapTo(View(), QPoint(0, 0)); };
    View()->resize(900, 600);
    QApplication::processEvents();
    const QPoint modifySmall = place(modify);
    const QPoint titleSmall = place(title);
    View()->resize(1900, 1600);
    QApplication::processEvents();
    // The view grows from 900 to 1900 wide and from 600 to 1600 high, 1000 each way, and thirty
    // per cent of that is 300. The tolerance of 2 pixels leaves room for rounding. The title moves
    // sideways with the block but keeps its height exactly.
    EXPECT_NEAR(place(modify).x() - modifySmall.x(), 300, 2);
    EXPECT_NEAR(place(modify).y() - modifySmall.y(), 300, 2);
    EXPECT_NEAR(place(title).x() - titleSmall.x(), 300, 2);
    EXPECT_EQ(place(title).y(), titleSmall.y());
}

TEST_F(MaintenanceViewTest, WithoutALastInstallNothingIsSelectedAndTheTimeAndFormPageAreDisabled)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)},
                           {kSecondAddress, MaintLocalTime(2025, 11, 21, 9, 30)}},
                          QString()));
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(List()->count(), 2);
    // Both installations are still listed; only the selection is missing, which the combo box
    // reports as index -1.
    EXPECT_EQ(List()->currentIndex(), -1);
    EXPECT_EQ(View()->GetSelectedInstall(), nullptr);
    EXPECT_EQ(View()->GetSelectedFormURL(), QString());
    for (int id : {CMaintenanceView::IDC_INSTALLED_ON_LABEL, CMaintenanceView::IDC_INSTALLED_ON,
                   CMaintenanceView::IDC_OPEN_FORM})
        EXPECT_FALSE(Control<QWidget>(id)->isEnabled()) << id;
    // Without a selection the tasks do nothing.
    Click(CMaintenanceView::IDC_OPEN_ADMIN);
    MoreOptions(CMaintenanceView::ID_VIEW_LOG);
    EXPECT_TRUE(OpenedAddresses().isEmpty());
    EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
}

TEST_F(MaintenanceViewTest, OnlyWebAddressesAreOpenedForTheFormAndItsAdministrationPage)
{
    // The scheme decides: http is opened, while a bare path, file, ftp and javascript are refused.
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://www.example.org/form.php", true},
        {"/home/user/forms/form.php", false},
        {"file:///home/user/forms/form.php", false},
        {"ftp://www.example.org/form.php", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        ASSERT_TRUE(StartWith({{test.address, MaintLocalTime(2024, 3, 5, 14, 7)}}, test.address));
        // A refused address is still listed and selected. The refusal comes only when a task tries
        // to open it.
        ASSERT_EQ(View()->GetSelectedFormURL(), test.address);
        // Each of the two clicks below shows one error box for a refused address, so two answers
        // are queued; an address that is opened must show none.
        if (!test.opened) {
            BvnTestPrompts().QueueButton(IDOK);
            BvnTestPrompts().QueueButton(IDOK);
        }
        Click(CMaintenanceView::IDC_OPEN_FORM);
        Click(CMaintenanceView::IDC_OPEN_ADMIN);
        if (test.opened) {
            EXPECT_EQ(OpenedAddresses(),
                      (QStringList{test.address, QString(test.address) + "?bvn_adminpage=disp"}));
            EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
        } else {
            EXPECT_TRUE(OpenedAddresses().isEmpty());
            ASSERT_EQ(BvnTestPrompts().MessageTexts().size(), 2);
            EXPECT_TRUE(BvnTestPrompts().MessageTexts()[0].startsWith("This form address cannot be opened"));
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        }
        // Program and recorders are cleared for the next case, whose checks expect exact lists of
        // addresses and messages.
        app.reset();
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
}

TEST_F(MaintenanceViewTest, TheAdministrationPageFollowsItsStatus)
{
    const struct
    {
        // A null message marks the status in which the page is opened. For the others the message
        // must appear and nothing may be opened.
        int status;
        const char* message;
    } cases[] = {
        {eAdminPageEnabled, nullptr},
        {eAdminPageDisabled,
         "Form admin page was not enabled for this form. \nWhile uploading the form, enable "
         "Admin page in the Take the code->Admin Page step"},
        {eAdminPageNotSet,
         "For this form, the options to save form submissions to database was not selected.\n"
         "In order to view the form submissions, do the following:\nIn the 'Form processing "
         "options' page, select 'save form submissions to database' option \n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        SMaintInstall install{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)};
        install.adminStatus = test.status;
        ASSERT_TRUE(StartWith({install}, kFirstAddress));
        if (test.message)
            BvnTestPrompts().QueueButton(IDOK);
        Click(CMaintenanceView::IDC_OPEN_ADMIN);
        if (test.message) {
            EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{test.message});
            EXPECT_TRUE(OpenedAddresses().isEmpty());
        } else {
            EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
            EXPECT_EQ(OpenedAddresses(), QStringList{QString(kFirstAddress) + "?bvn_adminpage=disp"});
        }
        app.reset();
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
}

// With both ways of saving and the logging switched off, the four menu commands lead to two
// messages: one for viewing or downloading submissions, one for viewing or downloading the log.
TEST_F(MaintenanceViewTest, SubmissionsAndLogTasksSayWhatTheFormDoesNotKeep)
{
    SMaintInstall install{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)};
    install.savesToFile = false;
    install.savesToDatabase = false;
    install.logging = false;
    ASSERT_TRUE(StartWith({install}, kFirstAddress));
    const struct
    {
        int command;
        const char* message;
    } cases[] = {
        {CMaintenanceView::ID_VIEW_SUBMISSIONS, CMaintenanceView::kNoSavedSubmissionsText},
        {CMaintenanceView::ID_DOWNLOAD_DATA_FILE, CMaintenanceView::kNoSavedSubmissionsText},
        {CMaintenanceView::ID_VIEW_LOG, CMaintenanceView::kNoLoggingText},
        {CMaintenanceView::ID_DOWNLOAD_LOG, CMaintenanceView::kNoLoggingText},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        // The prompts are emptied for each case, so the two records counted below are this case's
        // menu, at index 0, and its message box. The opener is not emptied, so the check after the
        // loop covers all four commands.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueCommand(test.command);
        BvnTestPrompts().QueueButton(IDOK);
        Click(CMaintenanceView::IDC_MORE_OPTIONS);
        ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
        EXPECT_EQ(BvnTestPrompts().Records()[0].menuId, CMaintenanceView::IDM_VIEW_SUBMISSIONS);
        EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{test.message});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    }
    EXPECT_TRUE(OpenedAddresses().isEmpty());
    // The loop compares the view's texts with its own constants and would not notice a change of
    // wording, so the wording itself is pinned here and below.
    EXPECT_STREQ(CMaintenanceView::kNoLoggingText,
                 "For this form, logging was not enabled.\nYou can enable logging in the 'Form processing "
                 "options' page and re-install the form.");
    EXPECT_STREQ(
        CMaintenanceView::kNoSavedSubmissionsText,
        "For this form, the options to save form submissions on the server were not selected.\nIn "
        "order to view the form submissions, do the following:\nIn the 'Form processing options' page, "
        "select 'save form submissions to database' option \n or select 'save form submissions to file' "
        "option and then re-install the form. ");
}

TEST_F(MaintenanceViewTest, TheDownloadTasksOpenTheirDialogsOnTheSelectedAddress)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)},
                           {kSecondAddress, MaintLocalTime(2025, 11, 21, 9, 30)}},
                          kSecondAddress));
    // The last install is the second address. Choosing the first shows that the dialogs take the
    // current selection and not the preselected one.
    List()->setCurrentIndex(0);
    const struct
    {
        int command;
        int dialogId;
    } cases[] = {
        {CMaintenanceView::ID_DOWNLOAD_DATA_FILE, CDlgDownloadDataFile::IDD},
        {CMaintenanceView::ID_DOWNLOAD_LOG, CDlgDownloadLog::IDD},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        BvnTestPrompts().Reset();
        QString dialogName;
        QString address;
        BvnTestPrompts().QueueCommand(test.command);
        // This runs while the dialog is open, within the click on the menu button, so the captured
        // locals are still alive. It reads the address first and then presses Close, which ends
        // the dialog and lets the click return.
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            dialogName = dialog->objectName();
            address =
                dialog->findChild<QLineEdit*>(QString::number(CDownloadDialogBase::IDC_FORM_URL))->text();
            dialog->findChild<QPushButton*>(QString::number(CDownloadDialogBase::IDC_CLOSE))->click();
        });
        Click(CMaintenanceView::IDC_MORE_OPTIONS);
        // Nothing left in the queue means that both the menu command and the dialog answer were
        // used, so the dialog really appeared.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        EXPECT_EQ(dialogName, QString::number(test.dialogId));
        EXPECT_EQ(address, kFirstAddress);
        EXPECT_TRUE(BvnTestPrompts().MessageTexts().isEmpty());
    }
}

TEST_F(MaintenanceViewTest, ModifyGoesBackToTheKeptEditorAndMaintenanceAgainIsANewView)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)}}, kFirstAddress));
    ASSERT_EQ(Frame()->GetViewMode(), CMainFrame::ModeMaintenance);
    // The project opens in maintenance mode, so the editor is entered once first to have a page
    // whose contents can be lost or kept.
    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, CMainFrame::ModeEditor);
    Settle();
    auto* wizard = qobject_cast<CQuillworksView*>(Frame()->GetActiveView());
    ASSERT_NE(wizard, nullptr);
    CWizSheetHandler* sequencer = wizard->GetSequencer();
    auto* page = dynamic_cast<QWidget*>(sequencer->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // What the user typed and has not stored survives: the page is not loaded again.
    QLineEdit* edit = nullptr;
    // Any field the user could type into will do, so the first one that is visible, enabled and
    // writable is taken.
    for (QLineEdit* candidate : page->findChildren<QLineEdit*>()) {
        if (candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly()) {
            edit = candidate;
            break;
        }
    }
    ASSERT_NE(edit, nullptr);
    edit->setText("typed, not stored");
    // Kept so that its identity can be compared after the round trip: maintenance mode must hide
    // this splitter, and Modify must show the same one again rather than build another.
    CFixedSplitterWnd* splitter = Frame()->GetSplitter();

    BvnSendMainWindowRequest(WM_SWITCHVIEWMODE, CMainFrame::ModeMaintenance);
    Settle();
    // Used only for comparing pointers later on. It must not be dereferenced after Modify, since
    // the view is not kept when the mode changes.
    const CMaintenanceView* first = View();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(splitter->isHidden());
    Click(CMaintenanceView::IDC_MODIFY);
    Settle();
    EXPECT_EQ(Frame()->GetViewMode(), CMainFrame::ModeEditor);
    EXPECT_EQ(Frame()->GetSplitter(), splitter);
    EXPECT_FALSE(splitter->isHidden());
    EXPECT_EQ(dynamic_cast<QWidget*>(sequencer->GetCurrentPage()), page);
    EXPECT_EQ(edit->text(), "typed, not stored");

    // Maintenance is entered through the frame's menu command this time, where the switch above
    // used a window request. The new view must again preselect the last install.
    Frame()->OnCommand(CMainFrame::ID_MAINTENANCE);
    Settle();
    ASSERT_NE(View(), nullptr);
    EXPECT_NE(View(), first);
    EXPECT_EQ(List()->currentText(), kFirstAddress);
}

TEST_F(MaintenanceViewTest, QuickHelpAndF1OpenTheViewsHelpPage)
{
    ASSERT_TRUE(StartWith({{kFirstAddress, MaintLocalTime(2024, 3, 5, 14, 7)}}, kFirstAddress));
    Click(CMaintenanceView::IDC_QUICK_HELP);
    // The focus is on the list when F1 is pressed, so the key must reach the view's help from one
    // of its child controls.
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_F1);
    // The address starts with the MakerSiteURL set in SetUp. It is expected twice, once for the
    // Quick Help click and once for F1.
    const QString help = QString(kMaintSite) + "/forms/help/v40/install-maint-page.html";
    EXPECT_EQ(OpenedAddresses(), (QStringList{help, help}));
}
