// The take-the-code step in a project's wizard: what a form shows before and
// after its installation, the install wizard runs it starts, the copy-code
// sheet, the online form page and output folder, the form maintenance and
// preview requests, and the e-mail and logging hints.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BVNConfigSettings.h"
#include "BetterTextArchiver.h"
#include "DlgCopyCode.h"
#include "DlgGenericWizard.h"
#include "DlgNoEmailTroubleshoot.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "InstallWizPage.h"
#include "InstallWizardPages.h"
#include "MainWindowRequests.h"
#include "PageTakeTheCode.h"
#include "ProjectTestWizard.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "StringFile.h"
#include "WidgetPictures.h"
#include "XComboBox.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
constexpr int kTakeStep = CQuilletPageContainer::kTakeTheCodeIndex;
using CTakePage = CPageTakeTheCode;
using STakeRequest = CRecordingMainWindow::SRequest;

constexpr const char* kContactAddress = "http://127.0.0.1:8081/contact/contact.php";
constexpr const char* kOldAddress = "http://127.0.0.1:8081/old/contact.php";

// Every control of the page, in the order of its template.
constexpr unsigned kTakeControls[] = {
    CTakePage::IDC_GROUP_TOP,
    CTakePage::IDC_STATIC_ALMOST_DONE,
    CTakePage::IDC_BUTTON_PREVIEW,
    CTakePage::IDC_BUTTON_TAKE_THE_CODE,
    CTakePage::IDC_GROUP_INSTALLED,
    CTakePage::IDC_STATIC_FORM,
    CTakePage::IDC_COMBO_INSTALLATIONS,
    CTakePage::IDC_BUTTON_REINSTALL,
    CTakePage::IDC_BUTTON_REINSTALL_MENU,
    CTakePage::IDC_BUTTON_OPEN_FORM,
    CTakePage::IDC_BUTTON_OPEN_FOLDER,
    CTakePage::IDC_BUTTON_COPY_CODE,
    CTakePage::IDC_BUTTON_MAINTENANCE,
    CTakePage::IDC_LINK_NO_EMAILS,
    CTakePage::IDC_LINK_DISABLE_LOGGING,
};

// The ids of the controls a user sees.
QStringList ShownTakeControls(const CTakePage* page)
{
    QStringList shown;
    for (unsigned id : kTakeControls) {
        const QWidget* control = StepControl(page, id);
        if (control && control->isVisible())
            shown << QString::number(id);
    }
    return shown;
}

QStringList TakeIds(std::initializer_list<unsigned> ids)
{
    QStringList texts;
    for (unsigned id : ids)
        texts << QString::number(id);
    return texts;
}

// What is shown before any installation, and with one (no hint links).
const QStringList kNotInstalledControls =
    TakeIds({CTakePage::IDC_GROUP_TOP, CTakePage::IDC_STATIC_ALMOST_DONE, CTakePage::IDC_BUTTON_PREVIEW,
             CTakePage::IDC_BUTTON_TAKE_THE_CODE});
const QStringList kInstalledControls = TakeIds(
    {CTakePage::IDC_GROUP_TOP, CTakePage::IDC_BUTTON_PREVIEW, CTakePage::IDC_BUTTON_TAKE_THE_CODE,
     CTakePage::IDC_GROUP_INSTALLED, CTakePage::IDC_STATIC_FORM, CTakePage::IDC_COMBO_INSTALLATIONS,
     CTakePage::IDC_BUTTON_REINSTALL, CTakePage::IDC_BUTTON_REINSTALL_MENU, CTakePage::IDC_BUTTON_OPEN_FORM,
     CTakePage::IDC_BUTTON_OPEN_FOLDER, CTakePage::IDC_BUTTON_COPY_CODE, CTakePage::IDC_BUTTON_MAINTENANCE});

// An installation of the form at address that passed its check.
std::unique_ptr<CInstallRecordEx> NewInstallation(CFormData& form, const QString& address,
                                                  bool logging = false)
{
    auto record = std::make_unique<CInstallRecordEx>();
    record->Commit(address, &form);
    record->m_bLoggingEnabled = logging;
    record->SetInstallTime(QDateTime::currentDateTimeUtc());
    return record;
}

// Gives the record the form processor version of an older installation, as
// a project file of that time holds it.
void SetMasterScriptVersion(CInstallRecordEx& record, int version)
{
    CStringFile saved;
    CBetterTextArchiver writer(&saved, QString());
    record.Save(&writer);
    QString text = saved.GetContent();
    text.replace(QStringLiteral("MasterScriptVersion:%1").arg(record.GetInstalledMasterScriptVersion()),
                 QStringLiteral("MasterScriptVersion:%1").arg(version));
    CStringFile file;
    file.InitContent(text);
    CBetterTextArchiver reader(&file, QString());
    record.Load(&reader);
    ASSERT_EQ(record.GetInstalledMasterScriptVersion(), version);
}

// What one run of the install wizard started from.
struct SWizardRun
{
    unsigned firstPage = 0; // the template of the page it opened on
    bool reinstall = false; // the run's re-install flag
    QString startAddress;   // the form address of the record it started from
    bool nameBlocked = false;
};

// Answers the next modal run with the install wizard, which is noted in
// runs and cancelled; whileShown runs while it is up.
void QueueInstallWizard(QList<SWizardRun>& runs, CFormData& form,
                        const std::function<void()>& whileShown = {})
{
    BvnTestPrompts().QueueDialog([&runs, &form, whileShown](QDialog* wizard) {
        EXPECT_EQ(wizard->objectName(), QString::number(CDlgGenericWizard::IDD));
        SWizardRun run;
        for (CInstallWizPage* page : wizard->findChildren<CInstallWizPage*>()) {
            if (!page->isVisible())
                continue;
            run.firstPage = page->GetTemplateID();
            run.reinstall = page->GetData()->IsReinstall();
            run.startAddress = page->GetData()->GetInstallRecord()->GetFormURL();
        }
        run.nameBlocked = form.IsFormNameUpdateBlocked();
        runs.append(run);
        if (whileShown)
            whileShown();
        StepClick(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
}

// The contact form with server-side processing and no mail (the mail steps
// would stop Next on the way), in a project's wizard with the build tree's
// installation files.
class TakeTheCodePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto settings = genfixtures::RuntimeSettings();
        ASSERT_FALSE(settings.isEmpty()) << BVN_APP_SETTINGS_FILE;
        for (const auto& [name, value] : settings)
            BvnSetAppSettingValue(name, value);
        ASSERT_TRUE(m_temp.isValid());
        CFormData& data = Data();
        data.SetFormName("contact");
        data.SetVisualEdit(0);
        data.SetSeverSideProcessingReqd(1);
        ServerSide()->SetFormProcessingOptions(0, 0, 0, 0);
        // The thank-you step on the way wants an address.
        ServerSide()->SetThankYouPage(eThankYouPageURL, QStringLiteral("http://www.example.com/thanks.html"));
        genfixtures::AddTextBox(&data, "name", "Your name", 20, 20);
        genfixtures::AddTextBox(&data, "comments", "Comments", 20, 60);
        genfixtures::AddButton(&data, eSubmitButton, "Submit", "Send", 20, 100);
        data.InitVisualStyleForAllElements();
    }
    void TearDown() override
    {
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnResetSettings();
    }

    CFormData& Data() { return m_wizard.Data(); }
    CServerSideData* ServerSide() { return Data().GetServerSideData(); }
    CSingleScriptInstaller& Installer() { return m_wizard.Installer(); }

    // Makes the record the installer's last installation; the installer
    // keeps a copy, which is listed when the record has an address.
    void Install(CInstallRecordEx& record) { Installer().SetLastInstall(&record); }
    CInstallRecordEx* Listed(const QString& address)
    {
        return Installer().m_arrInstallRecords.GetAt(Installer().m_arrInstallRecords.Find(address));
    }
    // The old installation, then the contact one, the last.
    void InstallTwice(int masterScriptVersion = CInstallRecordEx::kMasterScriptVersion)
    {
        for (const char* address : {kOldAddress, kContactAddress}) {
            auto record = NewInstallation(Data(), address);
            SetMasterScriptVersion(*record, masterScriptVersion);
            Install(*record);
        }
    }
    // A last installation without an address (its upload was never
    // checked) after a listed one: the list has nothing selected.
    void InstallWithoutSelection(bool logging = false)
    {
        auto listed = NewInstallation(Data(), kContactAddress, logging);
        Install(*listed);
        CInstallRecordEx unchecked;
        Install(unchecked);
    }

    // Forgets the installations and releases the form's name, as a project
    // saved under a new name does.
    void StartOver()
    {
        Installer().ReInit();
        Data().BlockFormNameUpdate(false);
    }

    // Moves to the step with Next; on the step, leaves it with Back and
    // comes back with Next, as a user does after changing an earlier step.
    // The page.
    CTakePage* Enter()
    {
        if (m_wizard.GetCurrentIndex() == kTakeStep) {
            QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
            EXPECT_NE(m_wizard.GetCurrentIndex(), kTakeStep);
        }
        EXPECT_TRUE(m_wizard.MoveTo(kTakeStep));
        auto* page = m_wizard.Page<CTakePage>(kTakeStep);
        EXPECT_NE(page, nullptr);
        // The steps on the way make requests of their own (the thank-you
        // step asks for a save): only the page's count.
        Requests();
        return page;
    }

    CXComboBox* List(CTakePage* page)
    {
        return StepControl<CXComboBox>(page, CTakePage::IDC_COMBO_INSTALLATIONS);
    }
    // Chooses the installation above the selected one with the keyboard.
    void ChooseEarlierInstallation(CTakePage* page)
    {
        List(page)->setFocus();
        QTest::keyClick(List(page), Qt::Key_Up);
    }
    // Clicks "Re-&install the form ..." or chooses "Fresh Install ..." from
    // the drop-down menu beside it; the wizard it runs is noted in runs.
    void Reupload(CTakePage* page, bool fresh, QList<SWizardRun>& runs)
    {
        if (fresh)
            BvnTestPrompts().QueueCommand(CTakePage::ID_FRESH_INSTALL);
        QueueInstallWizard(runs, Data());
        StepClick(page, fresh ? CTakePage::IDC_BUTTON_REINSTALL_MENU : CTakePage::IDC_BUTTON_REINSTALL);
    }
    // The requests the main window has had since the last look, once the
    // posted ones arrived.
    QList<STakeRequest> Requests()
    {
        QCoreApplication::sendPostedEvents();
        const QList<STakeRequest> all = m_wizard.MainWindow().Requests();
        const QList<STakeRequest> since = all.mid(m_nSeenRequests);
        m_nSeenRequests = all.size();
        return since;
    }

    QTemporaryDir m_temp;
    CProjectTestWizard m_wizard;
    qsizetype m_nSeenRequests = 0;
};
} // namespace

TEST_F(TakeTheCodePage, AFormNotInstalledShowsOnlyThePreviewAndTheTakeTheCodeButton)
{
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ShownTakeControls(page), kNotInstalledControls);
    EXPECT_EQ(
        StepControl<QLabel>(page, CTakePage::IDC_STATIC_ALMOST_DONE)->text(),
        "Almost done!  Press the 'Take the code' button to open the wizard that will take you through the "
        "process of uploading the form code to your web server and  putting the form on your web pages");
    const struct
    {
        unsigned id;
        const char* text;
        const char* picture;
        const char* tooltip;
    } buttons[] = {
        {CTakePage::IDC_BUTTON_PREVIEW, "&Preview the Form", "1321508782_konqsidebar_mediaplayer.png", ""},
        {CTakePage::IDC_BUTTON_TAKE_THE_CODE, "Ta&ke the code ...!", "Actions-arrow-up-icon.png",
         "Takes you step-by-step through the process of generating the script and uploading to your "
         "website."},
    };
    for (const auto& b : buttons) {
        auto* button = StepControl<CXImageButton>(page, b.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->GetImageName(), b.picture);
        EXPECT_FALSE(button->GetLoadedImage().isNull()) << "the picture is installed: " << b.picture;
        EXPECT_EQ(button->GetTooltipText(), b.tooltip);
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "before").isEmpty());

    EXPECT_EQ(page->objectName(), "7699");
    EXPECT_EQ(page->GetLabel(), "Take the Code!");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Take The Code!");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7630u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "take-the-code-page.html");
    // The step belongs to forms with server-side processing only.
    for (const int serverSide : {0, 1}) {
        Data().SetSeverSideProcessingReqd(serverSide);
        EXPECT_EQ(page->IsPageEnabled(), serverSide);
    }
}

TEST_F(TakeTheCodePage, TakeTheCodeFreezesTheNameRunsTheWizardAfreshAsksForASaveAndShowsTheInstallation)
{
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(Data().IsFormNameUpdateBlocked());
    QList<SWizardRun> runs;
    // The wizard installs the form before it closes.
    QueueInstallWizard(runs, Data(), [&] {
        auto installed = NewInstallation(Data(), kContactAddress);
        Install(*installed);
    });
    StepClick(page, CTakePage::IDC_BUTTON_TAKE_THE_CODE);

    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].firstPage, 5510u) << "the wizard's general page";
    EXPECT_FALSE(runs[0].reinstall);
    EXPECT_TRUE(runs[0].startAddress.isEmpty()) << "no installation to start from";
    EXPECT_TRUE(runs[0].nameBlocked) << "the name is frozen before the wizard runs";
    EXPECT_TRUE(Data().IsFormNameUpdateBlocked());
    EXPECT_EQ(Requests(), (QList<STakeRequest>{{WM_ASKSAVEDOCUMENT, 0, 1}}));

    // The page is rebuilt for the installed form.
    EXPECT_EQ(ShownTakeControls(page), kInstalledControls);
    EXPECT_EQ(List(page)->currentText(), kContactAddress);
}

TEST_F(TakeTheCodePage, AnInstalledFormListsItsInstallationsWithTheLastOneSelected)
{
    InstallTwice();
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ShownTakeControls(page), kInstalledControls);
    EXPECT_EQ(StepControl<QGroupBox>(page, CTakePage::IDC_GROUP_INSTALLED)->title(), "Uploaded forms online");
    CXComboBox* list = List(page);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), kOldAddress);
    EXPECT_EQ(list->currentText(), kContactAddress);
    EXPECT_EQ(page->GetSelectedInstallRec(), Listed(kContactAddress));
    const struct
    {
        unsigned id;
        const char* text;
    } tools[] = {
        {CTakePage::IDC_STATIC_FORM, "Form:"},
        {CTakePage::IDC_BUTTON_REINSTALL, "Re-&install the form ..."},
        {CTakePage::IDC_BUTTON_REINSTALL_MENU, ""},
        {CTakePage::IDC_BUTTON_OPEN_FORM, "Open &form page"},
        {CTakePage::IDC_BUTTON_OPEN_FOLDER, "O&pen Output Folder"},
        {CTakePage::IDC_BUTTON_COPY_CODE, "&Copy && paste form code ..."},
        {CTakePage::IDC_BUTTON_MAINTENANCE, "Do form &maintenance"},
    };
    for (const auto& tool : tools) {
        QWidget* control = StepControl(page, tool.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->property("text").toString(), tool.text) << tool.id;
    }
    EXPECT_EQ(
        StepControl<CQletButton>(page, CTakePage::IDC_BUTTON_MAINTENANCE)->GetTooltipText(),
        "Takes to the form maintenance page where you can view the form submissions,  form submission log "
        "etc");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "after").isEmpty());

    // Entering again shows what the installer holds then.
    Installer().ReInit();
    page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ShownTakeControls(page), kNotInstalledControls);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(TakeTheCodePage, ReinstallAndFreshInstallUpdateTheChosenInstallationOrRunTheFullWizard)
{
    // Each case chooses the earlier installation first.
    const struct
    {
        const char* name;
        int masterScriptVersion;
        bool fresh; // "Fresh Install ..." from the menu, else "Re-&install the form ..."
        unsigned firstPage;
        bool reinstall;
        const char* startAddress;
        QList<STakeRequest> requests;
    } cases[] = {
        {"re-install", 2, false, 5625, true, kOldAddress, {{WM_ASKSAVEDOCUMENT, 0, 1}}},
        {"fresh install", 2, true, 5510, false, kOldAddress, {}},
        // An older form processor is installed again with the full wizard
        // from the last installation, as "&Take the code ...!" does, which
        // asks for its own save.
        {"re-install of version 1",
         1,
         false,
         5510,
         false,
         kContactAddress,
         {{WM_ASKSAVEDOCUMENT, 0, 1}, {WM_ASKSAVEDOCUMENT, 0, 1}}},
        {"fresh install of version 1", 1, true, 5510, false, kContactAddress, {{WM_ASKSAVEDOCUMENT, 0, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        StartOver();
        InstallTwice(c.masterScriptVersion);
        CTakePage* page = Enter();
        ASSERT_NE(page, nullptr);
        ChooseEarlierInstallation(page);
        ASSERT_EQ(List(page)->currentText(), kOldAddress);

        QList<SWizardRun> runs;
        Reupload(page, c.fresh, runs);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].firstPage, c.firstPage);
        EXPECT_EQ(runs[0].reinstall, c.reinstall);
        EXPECT_EQ(runs[0].startAddress, c.startAddress);
        EXPECT_EQ(Data().IsFormNameUpdateBlocked(), c.masterScriptVersion < 2);
        EXPECT_EQ(Requests(), c.requests);
        // The page is rebuilt on the installer's records after the run.
        EXPECT_EQ(ShownTakeControls(page), kInstalledControls);
        EXPECT_EQ(page->GetSelectedInstallRec(), Listed(kContactAddress));
    }
    // The drop-down menu offers the one command.
    const SPromptRecord& menu = BvnTestPrompts().Records().front();
    ASSERT_EQ(menu.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(menu.menuId, unsigned(CTakePage::IDR_MENU_REINSTALL));
    ASSERT_EQ(menu.menuItems.size(), 1);
    EXPECT_EQ(menu.menuItems[0].text, "Fresh Install ...");
    EXPECT_EQ(menu.menuItems[0].commandId, CTakePage::ID_FRESH_INSTALL);
}

TEST_F(TakeTheCodePage, WithoutASelectedInstallationBothRunTheFullWizardFromTheLastInstallation)
{
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "fresh install" : "re-install");
        StartOver();
        InstallWithoutSelection();
        CTakePage* page = Enter();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetSelectedInstallRec(), nullptr);
        QList<SWizardRun> runs;
        Reupload(page, fresh, runs);
        ASSERT_EQ(runs.size(), 1);
        EXPECT_EQ(runs[0].firstPage, 5510u);
        EXPECT_FALSE(runs[0].reinstall);
        EXPECT_TRUE(runs[0].startAddress.isEmpty()) << "the last installation has no address";
        EXPECT_TRUE(Data().IsFormNameUpdateBlocked());
        // "Re-&install the form ..." asks for the save once more.
        const STakeRequest save{WM_ASKSAVEDOCUMENT, 0, 1};
        EXPECT_EQ(Requests(), (fresh ? QList<STakeRequest>{save} : QList<STakeRequest>{save, save}));
    }
}

TEST_F(TakeTheCodePage, AReinstallThatInstalledNothingLeavesTheInstallationAsItWas)
{
    // An automatic installation that nothing changed since, with its output
    // folder: the re-install generates the code again, then finds its
    // server gone and runs the wizard, which installs nothing. The
    // installer's record of that address stays as it was.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    auto record = NewInstallation(Data(), kContactAddress, true);
    record->SetUploadMethod(eUploadAutomatic);
    record->SetOutputPath(m_temp.path());
    {
        CInstallWizData data(record.get(), &Data(), &Installer());
        auto pages = BvnCreateInstallWizardPages(&data);
        CDlgGenericWizard wizard(QStringLiteral("Take the Code!"));
        for (auto& wizardPage : pages)
            wizard.AddPage(wizardPage.get());
        record->SetEnabledPages(wizard.GetPageEnabledStates());
    }
    Install(*record);
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    const CInstallRecordEx* before = Listed(kContactAddress);
    ASSERT_EQ(page->GetSelectedInstallRec(), before);

    QList<SWizardRun> runs;
    QueueInstallWizard(runs, Data());
    StepClick(page, CTakePage::IDC_BUTTON_REINSTALL);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(QDir(m_temp.path()).isEmpty()) << "the code was generated again";
    EXPECT_EQ(Listed(kContactAddress), before) << "the installer's record was kept";
    EXPECT_EQ(page->GetSelectedInstallRec(), before);
    EXPECT_TRUE(StepControl(page, CTakePage::IDC_LINK_DISABLE_LOGGING)->isVisible());
}

TEST_F(TakeTheCodePage, OpenFormPageOpensOnlyAWebAddressOfTheList)
{
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {kContactAddress, true},
        {"https://www.example.com/forms/contact.php", true},
        // The project file could hold anything here.
        {"file:///etc/passwd", false},
        {"/home/someone/contact.html", false},
        {"ftp://example.com/contact.php", false},
        {"mailto:someone@example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        BvnTestOpener().Reset();
        StartOver();
        auto record = NewInstallation(Data(), c.address);
        Install(*record);
        CTakePage* page = Enter();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(List(page)->currentText(), c.address);
        StepClick(page, CTakePage::IDC_BUTTON_OPEN_FORM);
        ASSERT_EQ(BvnTestOpener().Records().size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(), c.address);
            EXPECT_FALSE(BvnTestOpener().Records()[0].explore);
            EXPECT_TRUE(BvnTestOpener().Records()[0].busy) << "under the wait cursor";
        }
    }

    // Nothing selected: the list's text is empty.
    BvnTestOpener().Reset();
    StartOver();
    InstallWithoutSelection();
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    StepClick(page, CTakePage::IDC_BUTTON_OPEN_FORM);
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
}

TEST_F(TakeTheCodePage, TheOutputFolderAndTheCopyCodeSheetAreThoseOfTheSelectedInstallation)
{
    // Both installations were generated: their output folders are there.
    ASSERT_TRUE(QDir().mkpath(m_temp.filePath("old")));
    ASSERT_TRUE(QDir().mkpath(m_temp.filePath("contact")));
    auto old = NewInstallation(Data(), kOldAddress);
    old->SetOutputPath(m_temp.filePath("old"));
    Install(*old);
    auto last = NewInstallation(Data(), kContactAddress);
    last->SetOutputPath(m_temp.filePath("contact"));
    Install(*last);
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);

    StepClick(page, CTakePage::IDC_BUTTON_OPEN_FOLDER);
    ChooseEarlierInstallation(page);
    StepClick(page, CTakePage::IDC_BUTTON_OPEN_FOLDER);
    const QList<CRecordingOpener::SRecord>& opened = BvnTestOpener().Records();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].explore);
    EXPECT_EQ(opened[0].folder, m_temp.filePath("contact"));
    EXPECT_EQ(opened[1].folder, m_temp.filePath("old"));

    // The sheet keeps its state in the record it shows.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgCopyCode::IDD));
        dialog->accept();
    });
    StepClick(page, CTakePage::IDC_BUTTON_COPY_CODE);
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_FALSE(Listed(kOldAddress)->GetCopyCodeDlgState().isEmpty());
    EXPECT_TRUE(Listed(kContactAddress)->GetCopyCodeDlgState().isEmpty());

    // An installation without an output path has no folder to open, and
    // without a selection there is neither folder nor code.
    BvnTestOpener().Reset();
    BvnTestPrompts().Reset();
    for (const bool selected : {true, false}) {
        StartOver();
        if (selected) {
            auto noFolder = NewInstallation(Data(), kContactAddress);
            Install(*noFolder);
        } else {
            InstallWithoutSelection();
        }
        page = Enter();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetSelectedInstallRec() != nullptr, selected);
        StepClick(page, CTakePage::IDC_BUTTON_OPEN_FOLDER);
        if (!selected)
            StepClick(page, CTakePage::IDC_BUTTON_COPY_CODE);
    }
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(TakeTheCodePage, PreviewAndFormMaintenanceAreRequestsOfTheMainWindow)
{
    InstallTwice();
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    StepClick(page, CTakePage::IDC_BUTTON_PREVIEW);
    StepClick(page, CTakePage::IDC_BUTTON_MAINTENANCE);
    EXPECT_EQ(Requests(), (QList<STakeRequest>{{WM_SHOWPREVIEW, 0, 0}, {WM_SWITCHVIEWMODE, 3, 0}}));

    // Without a main window neither goes anywhere, not even to a window
    // that comes later.
    BvnRegisterMainWindow(nullptr, nullptr);
    StepClick(page, CTakePage::IDC_BUTTON_PREVIEW);
    StepClick(page, CTakePage::IDC_BUTTON_MAINTENANCE);
    CRecordingMainWindow later;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(later.Requests().isEmpty());
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(TakeTheCodePage, TheEmailLinkShowsForAMailProblemAndOpensItsHint)
{
    // A phrase of each case's hint.
    const QString kHints[] = {QString(), "the From field you have configured", "'VariableFromField' option",
                              "first try without SMTP"};
    const struct
    {
        const char* name;
        bool variableFrom;
        bool mail;
        bool selected;
        const char* from;
        bool smtp;
        int problemCase; // 0: the link is hidden
    } cases[] = {
        {"sender from the form", true, true, true, "forms@127.0.0.1", false, 2},
        {"sender from the form, nothing selected", true, true, false, "forms@127.0.0.1", false, 2},
        {"sender of another domain", false, true, true, "someone@elsewhere.example", false, 1},
        {"SMTP", false, true, true, "forms@127.0.0.1", true, 3},
        {"nothing wrong", false, true, true, "forms@127.0.0.1", false, 0},
        {"nothing selected", false, true, false, "forms@127.0.0.1", true, 0},
        {"no mail", true, false, true, "someone@elsewhere.example", true, 0},
    };
    // On the step first: with mail the form-mail step would stop Next on
    // the way. The mail is then switched on as in an earlier step.
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        StartOver();
        CBVNConfigSettings::SetVariableFromField(c.variableFrom);
        ServerSide()->SetFormProcessingOptions(0, c.mail ? 1 : 0, 0, 0);
        auto record = NewInstallation(Data(), kContactAddress);
        record->GetServerEmailSettings()->SetFromAddress(c.from);
        record->GetServerEmailSettings()->SetUseSMTP(c.smtp ? 1 : 0);
        Install(*record);
        if (!c.selected) {
            CInstallRecordEx unchecked;
            Install(unchecked);
        }
        ASSERT_EQ(Enter(), page);
        ASSERT_EQ(page->GetSelectedInstallRec() != nullptr, c.selected);
        auto* link = StepControl<CQletHyperLink>(page, CTakePage::IDC_LINK_NO_EMAILS);
        ASSERT_EQ(link->isVisible(), c.problemCase != 0);
        if (!c.problemCase)
            continue;
        if (c.selected && c.problemCase == 1) {
            EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck").isEmpty());
        }
        EXPECT_EQ(link->text(), "Not getting emails? ");
        EXPECT_EQ(link->toolTip(),
                  "Are you not getting form submission emails? Click here for troubleshooting tips.");
        QString shown;
        BvnTestPrompts().QueueDialog([&shown](QDialog* dialog) {
            auto* hint = qobject_cast<CDlgNoEmailTroubleshoot*>(dialog);
            ASSERT_NE(hint, nullptr);
            shown = hint->GetText();
            dialog->accept();
        });
        StepClick(page, CTakePage::IDC_LINK_NO_EMAILS);
        EXPECT_TRUE(shown.contains(kHints[c.problemCase])) << shown.toStdString();
        if (c.problemCase == 1) {
            EXPECT_TRUE(shown.contains("someone@elsewhere.example")) << "the selected record's sender";
        }
    }
}

TEST_F(TakeTheCodePage, TheLoggingLinkFollowsTheSelectedInstallationAndOpensItsHelpPage)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    auto logged = NewInstallation(Data(), kOldAddress, true);
    Install(*logged);
    auto quiet = NewInstallation(Data(), kContactAddress, false);
    Install(*quiet);
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* link = StepControl<CQletHyperLink>(page, CTakePage::IDC_LINK_DISABLE_LOGGING);
    EXPECT_FALSE(link->isVisible());
    ChooseEarlierInstallation(page);
    ASSERT_TRUE(link->isVisible());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck").isEmpty());
    EXPECT_EQ(link->text(), "Disable logging after troubleshooting");
    EXPECT_EQ(link->toolTip(), "Disable logging for better performance");
    EXPECT_TRUE(page->IsControlHavingCustomCtlColor(CTakePage::IDC_LINK_DISABLE_LOGGING));
    EXPECT_TRUE(page->IsControlHavingCustomCtlColor(CTakePage::IDC_LINK_NO_EMAILS));
    EXPECT_FALSE(page->IsControlHavingCustomCtlColor(CTakePage::IDC_COMBO_INSTALLATIONS));

    StepClick(page, CTakePage::IDC_LINK_DISABLE_LOGGING);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/turn_logging_off_for_better_pe_2.html");

    // Without a help site the link would lead nowhere: it stays hidden.
    BvnSetAppSettingValue("MakerSiteURL", "");
    QTest::keyClick(List(page), Qt::Key_Down);
    ChooseEarlierInstallation(page);
    EXPECT_TRUE(page->GetSelectedInstallRec()->IsLoggingEnabled());
    EXPECT_FALSE(link->isVisible());

    // Logging on, but nothing selected.
    StartOver();
    InstallWithoutSelection(true);
    page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(StepControl(page, CTakePage::IDC_LINK_DISABLE_LOGGING)->isVisible());
}

TEST_F(TakeTheCodePage, TheControlsKeepTheirSizesCentredAtTheTopOfAWiderPage)
{
    InstallTwice();
    CTakePage* page = Enter();
    ASSERT_NE(page, nullptr);
    QList<QWidget*> controls;
    for (unsigned id : {CTakePage::IDC_GROUP_TOP, CTakePage::IDC_GROUP_INSTALLED})
        controls.append(StepControl(page, id));
    QList<QRect> before;
    for (QWidget* control : controls)
        before.append(control->geometry());
    const QRect inGroup = StepControl(page, CTakePage::IDC_BUTTON_REINSTALL)->geometry();

    page->resize(page->width() + 120, page->height() + 40);
    QApplication::processEvents();
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), before[i].translated(60, 0))
            << controls[i]->objectName().toStdString();
    EXPECT_EQ(StepControl(page, CTakePage::IDC_BUTTON_REINSTALL)->geometry(), inGroup);
}
