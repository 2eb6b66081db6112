// The install wizard's shared state, its table of pages and the facade that
// runs it: what the working record, the installer and the saved web sites
// hold after a run.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CommonDialogIds.h"
#include "DlgGenericWizard.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "InstallWizFixture.h"
#include "InstallWizPage.h"
#include "InstallWizardFacade.h"
#include "InstallWizardPages.h"
#include "PageTTCReInstall.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "WidgetPictures.h"
#include "deploydeskids.h"
#include "diskfaults.h"
#include "filetestutils.h"

namespace {
// The wizard page the user sees.
CInstallWizPage* ShownWizardPage(QDialog* wizard)
{
    // The search takes in every page below the wizard at any depth. The sheet shows one at a time,
    // so the visible one is the current page; null comes back when the wizard itself is not shown.
    for (CInstallWizPage* page : wizard->findChildren<CInstallWizPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

// Runs the facade's wizard; inspect sees it on its first page, and Cancel
// then closes it.
void RunTakeTheCode(CInstallWizFixture& f, CInstallRecordEx* record, bool reinstall,
                    const std::function<void(QDialog*, CInstallWizPage*)>& inspect)
{
    // Queued first, because ShowTakeTheCode returns after the wizard has closed. For the same
    // reason the handler can safely refer to the locals and arguments of this function.
    BvnTestPrompts().QueueDialog([&](QDialog* wizard) {
        CInstallWizPage* page = ShownWizardPage(wizard);
        // An ASSERT here would leave the handler before the click on Cancel and the wizard would
        // stay open. One inside inspect ends inspect alone, so Cancel still follows.
        EXPECT_NE(page, nullptr);
        if (page)
            inspect(wizard, page);
        QTest::mouseClick(
            wizard->findChild<QPushButton*>(QString::number(CDlgGenericWizard::IDC_BUTTON_CANCEL)),
            Qt::LeftButton);
    });
    CInstallWizardFacade().ShowTakeTheCode(&f.m_form, &f.m_installer, record, reinstall);
}

bool FolderIsEmpty(const QString& path)
{
    // Qt finds no entries in a folder that does not exist, so that counts as empty too. Hidden
    // files are not looked at.
    return QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
}
} // namespace

TEST(InstallWizardTableTest, ElevenPagesWithTheirTemplatesLabelsTitlesAndHelp)
{
    // The fixture is a local here and is declared before the pages, which use its m_data, so that
    // it outlives them.
    CInstallWizFixture f;
    const struct
    {
        // The template id doubles as the page's object name. Two pages are called General: the
        // first opens a new installation, the second a re-install. Label and title differ for the
        // admin page and the failure page, so both are checked.
        unsigned templateId;
        const char* label;
        const char* title;
    } expected[] = {{5510, "General", "General"},
                    {5625, "General", "General"},
                    {5512, "Email Settings", "Email Settings"},
                    {5514, "Database Login", "Database Login"},
                    {5584, "AdminPage Settings", "Create Admin Page Login"},
                    {5517, "Generate Code", "Generate Code"},
                    {5522, "Upload Method", "Upload Method"},
                    {5523, "Swift Upload", "Swift Upload"},
                    {5525, "Manual Upload", "Manual Upload"},
                    {5580, "Failed", "Failed Uploading The Form"},
                    {5619, "Integrate with website", "Integrate with website"}};
    auto pages = BvnCreateInstallWizardPages(&f.m_data);
    // Stops on a wrong count, since the loop uses the page's index to read the expected table.
    ASSERT_EQ(pages.size(), std::size(expected));
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pages[i]->GetTemplateID(), expected[i].templateId);
        EXPECT_EQ(pages[i]->objectName(), QString::number(expected[i].templateId));
        EXPECT_EQ(pages[i]->GetLabel(), expected[i].label);
        EXPECT_EQ(pages[i]->GetTitle(), expected[i].title);
        EXPECT_EQ(pages[i]->GetHelpFileName(), "take-the-code-wiz.html");
    }
}

TEST(InstallWizardTableTest, EnabledPagesFollowTheFormTheRecordAndTheRun)
{
    const struct
    {
        const char* name;
        std::function<void(CInstallWizFixture&)> set;
        // One character per page in the order of the table above, "1" for enabled. The first
        // string, 10100111001, has pages 1, 3, 6, 7, 8 and 11: General, Email Settings, Generate
        // Code, Upload Method, Swift Upload and Integrate with website. A database adds pages 4
        // and 5, saving to a file adds page 5 alone, and a failure log puts page 10 in the place
        // of page 11.
        const char* pages;
    } cases[] = {
        {"mail, automatic upload", [](CInstallWizFixture& f) { f.SendMailOnly(); }, "10100111001"},
        {"auto-response only",
         [](CInstallWizFixture& f) { f.m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 1); },
         "10100111001"},
        {"re-install, manual upload",
         [](CInstallWizFixture& f) {
             // The re-install trades page 1 for page 2 and the manual method trades page 8 for
             // page 9, so both swaps show in one string.
             f.m_data.SetReinstall(true);
             f.m_data.SetUploadMethod(eUploadManual);
         },
         "01000110101"},
        {"database", [](CInstallWizFixture& f) { f.m_form.GetServerSideData()->EnableSimpleDB(1); },
         "10011111001"},
        {"save to file",
         [](CInstallWizFixture& f) { f.m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0); },
         "10001111001"},
        {"failed upload", [](CInstallWizFixture& f) { f.m_data.SetFailureLog("530 Login incorrect."); },
         "10000111010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the re-install flag, the upload method and the failure
        // log of one case out of the next.
        CInstallWizFixture f;
        // All processing is switched off before the case's own setting goes in, so that optional
        // pages come from that setting and not from the form's defaults.
        f.m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        c.set(f);
        // Declared before the wizard, which is therefore destroyed first and gives the pages back
        // while their owners still exist.
        auto pages = BvnCreateInstallWizardPages(&f.m_data);
        CDlgGenericWizard wizard("Take the Code!");
        for (auto& page : pages)
            wizard.AddPage(page.get());
        EXPECT_EQ(wizard.GetPageEnabledStates(), c.pages);
    }
}

class InstallWizardFacadeTest : public ::testing::Test, public CInstallWizFixture
{
protected:
    // With no processing and the automatic upload, pages 1, 6, 7, 8 and 11 are enabled, which is
    // kPagesWithoutMail. Tests that need the e-mail page switch it on themselves.
    InstallWizardFacadeTest()
    {
        m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        m_record.SetUploadMethod(eUploadAutomatic);
    }
    // What the wizard stores for this form before e-mail was switched on.
    static constexpr const char* kPagesWithoutMail = "10000111001";
};

TEST_F(InstallWizardFacadeTest, StoresTheEnabledPagesAndStartsOnTheGeneralPage)
{
    SendMailOnly();
    RunTakeTheCode(*this, &m_record, false, [&](QDialog* wizard, CInstallWizPage* page) {
        EXPECT_EQ(page->GetTemplateID(), 5510u);
        EXPECT_EQ(wizard->windowTitle(), "Take the Code! : General");
        EXPECT_EQ(page->GetData()->GetInstallRecord()->GetEnabledPages(), "10100111001");
        // The working record starts with the values of the record handed in.
        EXPECT_EQ(page->GetData()->GetInstallRecord()->GetFormURL(), m_record.GetFormURL());
        EXPECT_FALSE(BvnSaveWidgetPicture(wizard, "deploydesk").isEmpty());
    });
    // Cancelled before any code was generated.
    EXPECT_EQ(m_installer.GetLastInstall(), nullptr);
    EXPECT_TRUE(FolderIsEmpty(m_output.path()));
}

TEST_F(InstallWizardFacadeTest, AFirstInstallationStartsFromAnEmptyRecord)
{
    // No record is handed in and none was installed before, so the re-install flag has nothing to
    // work on. The run starts with empty values, although m_record has some, and has page 1
    // enabled as a new installation does.
    RunTakeTheCode(*this, nullptr, true, [&](QDialog*, CInstallWizPage* page) {
        CInstallRecordEx* working = page->GetData()->GetInstallRecord();
        EXPECT_TRUE(working->GetFormURL().isEmpty());
        EXPECT_TRUE(working->GetOutputPath().isEmpty());
        EXPECT_EQ(working->GetEnabledPages(), kPagesWithoutMail);
    });
    EXPECT_EQ(m_installer.GetLastInstall(), nullptr);
}

TEST_F(InstallWizardFacadeTest, AReuploadThatCannotSkipTheWizardShowsWhy)
{
    // Each re-upload here has its output folder, so a re-install would
    // generate the code into it.
    const struct
    {
        // Each case breaks one condition for skipping the wizard. In the first, the stored
        // 10000111001 no longer matches the form, which with mail on gives 10100111001. In the
        // second there is nothing to match. In the third the stored pages fit the manual method,
        // but that method leaves work for the user.
        const char* name;
        int method;
        const char* storedPages;
        bool mail;
    } cases[] = {
        {"e-mail switched on since", eUploadAutomatic, kPagesWithoutMail, true},
        {"nothing stored", eUploadAutomatic, "", false},
        {"manual upload", eUploadManual, "10000110101", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one fixture, so options, method and stored pages are all set anew each
        // time.
        m_form.GetServerSideData()->SetFormProcessingOptions(0, c.mail ? 1 : 0, 0, 0);
        m_record.SetUploadMethod(c.method);
        m_record.SetEnabledPages(c.storedPages);
        RunTakeTheCode(*this, &m_record, true, [&](QDialog* wizard, CInstallWizPage* page) {
            // The run opens on the page that explains the matter instead of on the usual General
            // page. The cast avoids comparing a signed with an unsigned number.
            EXPECT_EQ(page->GetTemplateID(), unsigned(CPageTTCReInstall::IDD));
            if (c.mail)
                BvnSaveWidgetPicture(wizard, "deploydesk");
            // Asked for without a name, findChild returns a label of the page, and it has to be
            // the one with the explanation.
            auto* text = page->findChild<QLabel*>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(),
                      "There were some changes that requires going through this 'Take the code' "
                      "wizard before doing a re-install.\n\nPress the 'Next' button to continue.");
        });
        // An empty folder shows that no code was generated before the wizard came up.
        EXPECT_TRUE(FolderIsEmpty(m_output.path()));
        EXPECT_EQ(m_installer.GetLastInstall(), nullptr);
    }
}

TEST_F(InstallWizardFacadeTest, AnUnchangedReuploadWhoseOutputFolderIsGoneRunsTheWizard)
{
    // This path is not created. Pages and upload method are those of an unchanged form, so the
    // folder is all that stands in the way of generating at once.
    const QString gone = m_output.path() + "/gone";
    m_record.SetOutputPath(gone);
    m_record.SetEnabledPages(kPagesWithoutMail);
    RunTakeTheCode(*this, &m_record, true, [&](QDialog*, CInstallWizPage* page) {
        EXPECT_EQ(page->GetTemplateID(), unsigned(CPageTTCReInstall::IDD));
    });
    // Looking for the folder must not create it either.
    EXPECT_FALSE(QDir(gone).exists());
    EXPECT_EQ(m_installer.GetLastInstall(), nullptr);
}

TEST_F(InstallWizardFacadeTest, AnUnchangedReuploadRegeneratesTheCodeFirst)
{
    // Here the stored pages match, the upload is automatic and the output folder exists, so the
    // code is generated before the wizard opens, and its first page already finds it.
    m_record.SetWebsiteName("www.example.com");
    m_record.SetEnabledPages(kPagesWithoutMail);
    // The upload driver finds no server for it, so the wizard runs after.
    RunTakeTheCode(*this, &m_record, true,
                   [&](QDialog*, CInstallWizPage* page) { EXPECT_TRUE(page->GetData()->IsCodeGenerated()); });
    EXPECT_FALSE(FolderIsEmpty(m_output.path()));
    // Generated but never installed: nothing is recorded.
    EXPECT_EQ(m_installer.GetLastInstall(), nullptr);
}

// A relative output folder an earlier version stored is taken under the
// form's default folder: the re-upload generates there, and nothing goes into
// the folder of that name under the current folder (a scratch folder stands
// in for the root a designer may be started in).
TEST_F(InstallWizardFacadeTest, AReuploadOfARelativeOutputFolderGeneratesUnderTheFormsDefaultFolder)
{
    // Undoes both process-wide changes, the current folder and the saved setting, in a destructor,
    // so that a failed ASSERT undoes them too. It is declared before the first change and goes
    // before the fixture's members, so the process has left the folder under m_output by the time
    // that one is cleaned up.
    struct SScope
    {
        const QString saved = QDir::currentPath();
        ~SScope()
        {
            QDir::setCurrent(saved);
            CQletConfigControl().SaveUserSettingValue(QStringLiteral("CodeOutputFolder"), QString());
        }
    } restore;
    const QString forms = m_output.path() + "/forms";
    CQletConfigControl().SaveUserSettingValue(QStringLiteral("CodeOutputFolder"), forms);
    // The setting gives the root, and the form's default folder below it is contact/code. The
    // relative "images" is therefore taken as forms/contact/code/images.
    const QString taken = forms + "/contact/code/images";
    // The folder has to exist beforehand, because a re-upload without its output folder generates
    // nothing and goes to the wizard.
    ASSERT_TRUE(QDir().mkpath(taken));
    const QString current = m_output.path() + "/current";
    // This second "images" is the one a plain relative path would reach. It exists so that code
    // generated into the wrong place would have somewhere to land and be noticed.
    ASSERT_TRUE(QDir().mkpath(current + "/images"));
    ASSERT_TRUE(QDir::setCurrent(current));
    m_record.SetOutputPath("images");
    m_record.SetWebsiteName("www.example.com");
    m_record.SetEnabledPages(kPagesWithoutMail);
    RunTakeTheCode(*this, &m_record, true,
                   [&](QDialog*, CInstallWizPage* page) { EXPECT_TRUE(page->GetData()->IsCodeGenerated()); });
    EXPECT_TRUE(FolderIsEmpty(current + "/images"));
    EXPECT_TRUE(QFile::exists(taken + "/contact.php"));
}

TEST_F(InstallWizardFacadeTest, CancelLeavesTheLastInstallationAsItWas)
{
    m_record.SetWebsiteName("old.example");
    // With no record handed in, a new run takes its values from this last installation, as the
    // website name in the wizard shows.
    m_installer.SetLastInstall(&m_record);
    SendMailOnly();
    RunTakeTheCode(*this, nullptr, false, [&](QDialog*, CInstallWizPage* page) {
        EXPECT_EQ(page->GetData()->GetInstallRecord()->GetWebsiteName(), "old.example");
        EXPECT_EQ(page->GetData()->GetInstallRecord()->GetEnabledPages(), "10100111001");
    });
    ASSERT_NE(m_installer.GetLastInstall(), nullptr);
    EXPECT_EQ(m_installer.GetLastInstall()->GetWebsiteName(), "old.example");
    // The working record had its enabled pages filled in, while the installed one still has none:
    // the run worked on a record of its own.
    EXPECT_TRUE(m_installer.GetLastInstall()->GetEnabledPages().isEmpty());
}

// A new installation cancelled on the Manual Upload page: the next run
// starts from the web site, the sender and the manual upload chosen in it;
// an installation that passes drops that draft.
TEST_F(InstallWizardFacadeTest, ACancelledNewInstallationIsWhereTheNextOneStarts)
{
    SendMailOnly();
    const QString folder = m_output.filePath("out");
    // Next validates the page shown, saves it and goes to the next enabled one, so a step that
    // refuses shows up in the template id checked after each call.
    const auto next = [](QDialog* wizard) {
        QTest::mouseClick(
            wizard->findChild<QPushButton*>(QString::number(CDlgGenericWizard::IDC_BUTTON_NEXT)),
            Qt::LeftButton);
    };
    // The way leads over pages 1, 3, 6, 7 and 9. With mail alone enabled, pages 2, 4 and 5 are
    // passed over, and choosing the manual upload brings page 9 up in place of page 8.
    RunTakeTheCode(*this, nullptr, false, [&](QDialog* wizard, CInstallWizPage* page) {
        ASSERT_EQ(page->GetTemplateID(), 5510u);
        auto* website = wizard->findChild<QComboBox*>(QString::number(IDC_COMBO_WEBSITE));
        ASSERT_NE(website, nullptr);
        QTest::keyClicks(website, "www.example.org");
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5512u);
        auto* from = wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_FROM));
        from->clear();
        QTest::keyClicks(from, "orders@example.org");
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5517u);
        auto* output = wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_OUTPUT_FOLDER));
        output->clear();
        QTest::keyClicks(output, folder);
        // Next on this page generates the code and reports it before returning, so the answer to
        // that box must already be waiting.
        BvnTestPrompts().QueueButton(IDOK); // "Generated code successfully!"
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5522u);
        auto* manual = wizard->findChild<QRadioButton*>(QString::number(IDC_RADIO_MANUAL_UPLOAD));
        // The radio button is pressed near its left edge, over its indicator, since the centre of
        // a wide one may lie beyond its label.
        QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(4, manual->height() / 2));
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5525u);
    });
    EXPECT_EQ(m_installer.GetLastInstall(), nullptr) << "never installed";

    // Again no record is handed in and there is no last installation, so the values found here can
    // come from the draft the installer kept when the first run was cancelled.
    RunTakeTheCode(*this, nullptr, false, [&](QDialog* wizard, CInstallWizPage* page) {
        ASSERT_EQ(page->GetTemplateID(), 5510u);
        EXPECT_EQ(wizard->findChild<QComboBox*>(QString::number(IDC_COMBO_WEBSITE))->currentText(),
                  "www.example.org");
        BvnSaveWidgetPicture(wizard, "deploydesk", "again-general");
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5512u);
        EXPECT_EQ(wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_FROM))->text(),
                  "orders@example.org");
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5517u);
        EXPECT_EQ(wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_OUTPUT_FOLDER))->text(), folder);
        // The draft keeps the choices but the second run generates the code anew, so its success
        // box needs an answer again.
        BvnTestPrompts().QueueButton(IDOK);
        next(wizard);
        ASSERT_EQ(ShownWizardPage(wizard)->GetTemplateID(), 5522u);
        EXPECT_TRUE(wizard->findChild<QRadioButton*>(QString::number(IDC_RADIO_MANUAL_UPLOAD))->isChecked());
        BvnSaveWidgetPicture(wizard, "deploydesk", "again-upload-method");
    });
    // An answer left over would mean that one of the runs did not show its box after generating.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);

    // An installation that passed is where the next one starts.
    m_record.SetWebsiteName("installed.example");
    // Recording an installation drops the draft; otherwise the next run would have two places to
    // start from.
    m_installer.SetLastInstall(&m_record);
    EXPECT_EQ(m_installer.GetDraftInstall(), nullptr);
    RunTakeTheCode(*this, nullptr, false, [&](QDialog*, CInstallWizPage* page) {
        EXPECT_EQ(page->GetData()->GetInstallRecord()->GetWebsiteName(), "installed.example");
    });
}

TEST_F(InstallWizardFacadeTest, ADamagedWebsiteListIsReportedKeptAsideAndTheWizardStartsWithoutIt)
{
    const QString path = CWebsiteProfileArray::GetFilePath();
    const QByteArray damaged = "not a list of web sites";
    // Written after the fixture loaded its own list, so the damage is met when the facade reads
    // the file for its run.
    ASSERT_TRUE(WriteBytes(path, damaged));
    // Queued ahead of the wizard's handler because the error box appears first, before the wizard
    // opens.
    BvnTestPrompts().QueueButton(IDOK);
    RunTakeTheCode(*this, &m_record, false, [&](QDialog* wizard, CInstallWizPage* page) {
        EXPECT_FALSE(BvnSaveWidgetPicture(wizard, "deploydesk", "damaged-websites").isEmpty());
        ASSERT_EQ(page->GetTemplateID(), 5510u);
        auto* websites = page->findChild<QComboBox*>(QString::number(IDC_COMBO_WEBSITE));
        ASSERT_NE(websites, nullptr);
        EXPECT_EQ(websites->count(), 0);
    });
    const QStringList shown = BvnTestPrompts().MessageTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(path)) << shown[0].toStdString();
    // The first record is the error box, so the user hears of the damage before seeing a wizard
    // with no web sites in it.
    EXPECT_EQ(BvnTestPrompts().Records().front().messageBox.icon, EMessageIcon::Error);
    // The damaged file waits beside the list's place, as it was.
    EXPECT_FALSE(QFile::exists(path));
    // The copy takes the list's path with ".bad" added and must hold the same bytes, so that
    // nothing the user had is lost.
    QFile aside(path + ".bad");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), damaged);
    // The fixture removes the profile files under their own names and would leave this one behind
    // for later tests.
    aside.remove();
}

// At the end of an installation that succeeded, a website list that cannot
// be saved is told; the installation stays recorded and the program goes on.
TEST_F(InstallWizardFacadeTest, AWebsiteListThatCannotBeSavedIsToldAndTheInstallationStaysRecorded)
{
    // Held outside the handler because the limit has to last beyond it: the list is saved after
    // Cancel has closed the wizard.
    std::unique_ptr<CFileSizeLimit> noRoom;
    RunTakeTheCode(*this, nullptr, false, [&](QDialog*, CInstallWizPage* page) {
        CInstallWizData* data = page->GetData();
        data->GetInstallRecord()->SetWebsiteName("www.example.com");
        // The list is saved for a selected web site, so without this there would be no attempt to
        // write and no error to tell.
        data->SelectWebsite("www.example.com");
        // Marks the run as installed, so that closing the wizard records the installation even
        // though the button is Cancel.
        data->SetInstalled(true);
        // No file may grow past 8 bytes from here on, which is too little for the list. It is set
        // last, so that the steps before it are not held up by it.
        noRoom = std::make_unique<CFileSizeLimit>(8);
        BvnTestPrompts().QueueButton(IDOK);
    });
    // Lifted before the checks, so that nothing written from here on runs into the limit.
    noRoom.reset();
    ASSERT_NE(m_installer.GetLastInstall(), nullptr);
    EXPECT_EQ(m_installer.GetLastInstall()->GetWebsiteName(), "www.example.com");
    const QStringList shown = BvnTestPrompts().MessageTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0],
              "Error saving website list (" + CWebsiteProfileArray::GetFilePath() + "): File too large");
    EXPECT_EQ(BvnTestPrompts().Records().back().messageBox.icon, EMessageIcon::Error);
    // The failed save must not leave a cut-off list behind, which the next run would read as a
    // damaged one.
    EXPECT_FALSE(QFile::exists(CWebsiteProfileArray::GetFilePath()));
}

class InstallWizDataTest : public ::testing::Test, public CInstallWizFixture
{
};

// A run that fails leaves no generated code behind: neither the last good
// run's state nor this run's partial output counts as current.
TEST_F(InstallWizDataTest, AFailedRunLeavesNoGeneratedCode)
{
    // A form mail made before the fields changed: the form generates with a
    // warning, which the user ignores.
    m_form.GetServerSideData()->GetMail2OwnerObject()->SetEmailInfo(QString(), "Subject", "Body");
    m_form.GetServerSideData()->SetFormToMailFieldSign("old");
    // One queued handler answers one dialog, and the old signature brings the warning up at each
    // run that gets that far, so this is called before each good run.
    const auto queueIgnore = [] {
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            auto* ignore = dialog->findChild<QPushButton*>(QString::number(IDC_BUTTON_IGNORE));
            ASSERT_NE(ignore, nullptr);
            QTest::mouseClick(ignore, Qt::LeftButton);
        });
    };
    m_data.SelectWebsite("www.example.com");
    queueIgnore();
    ASSERT_TRUE(m_data.GenerateCode(m_output.path()));
    ASSERT_TRUE(m_data.IsGeneratedCodeCurrent(m_output.path()));
    EXPECT_FALSE(m_data.HasGenerationFailed());

    // A folder takes the form page's place: the next run cannot write it.
    const QString page = m_record.GetCodeGenOutput()->GetFormPagePath();
    // The file has to go first, since a folder cannot be made under a name that is taken. A folder
    // in that place stops the writing whatever rights the user has, which a read-only file might
    // not.
    ASSERT_TRUE(QFile::remove(page));
    ASSERT_TRUE(QDir().mkpath(page));
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    EXPECT_FALSE(m_data.GenerateCode(m_output.path()));
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2596");
    // The first run had succeeded, so this shows that a new run clears the earlier result instead
    // of keeping it when it fails.
    EXPECT_FALSE(m_data.IsCodeGenerated());
    EXPECT_TRUE(m_data.HasGenerationFailed());
    EXPECT_FALSE(m_data.IsGeneratedCodeCurrent(m_output.path()));

    // The next good run counts again.
    ASSERT_TRUE(QDir(page).removeRecursively());
    queueIgnore();
    ASSERT_TRUE(m_data.GenerateCode(m_output.path()));
    EXPECT_TRUE(m_data.IsGeneratedCodeCurrent(m_output.path()));
    EXPECT_FALSE(m_data.HasGenerationFailed());
}

TEST_F(InstallWizDataTest, SavingTheWebsiteStoresTheRecordOnlyForAChosenWebsite)
{
    m_record.GetServerEmailSettings()->SetFromAddress("forms@example.com");
    // No web site is selected yet, so the call writes no file, although the record already has a
    // sender worth keeping.
    m_data.SaveWebsiteProfile();
    EXPECT_FALSE(QFile::exists(CWebsiteProfileArray::GetFilePath()));

    m_record.SetWebsiteName("example.com");
    m_data.SelectWebsite("example.com");
    m_data.SaveWebsiteProfile();
    // A new array reads the file back, so the checks see what was stored and not what m_data still
    // has in memory.
    CWebsiteProfileArray saved;
    saved.Load();
    ASSERT_EQ(saved.GetSize(), 1);
    CInstallRecordEx loaded;
    saved.GetAt(0)->Load(&loaded);
    EXPECT_EQ(loaded.GetWebsiteName(), "example.com");
    EXPECT_EQ(loaded.GetServerEmailSettings()->GetFromAddress(), "forms@example.com");
}

TEST_F(InstallWizDataTest, SelectingAWebsiteKeepsTheRecordOnlyForItsOwnName)
{
    // A saved web site with a sender of its own.
    {
        // The saved site gets a sender unlike the record's, so the sender tells below which of the
        // two the values came from.
        CInstallRecordEx other;
        other.GetServerEmailSettings()->SetFromAddress("owner@other.example");
        CWebsiteProfileArray websites;
        websites.GetProfile("other.example")->Save(&other);
        websites.Save();
    }
    const struct
    {
        // The record is called "Example.com". Selecting "EXAMPLE.com" counts as the same site,
        // since case is disregarded: name, spelling and sender stay. Selecting "other.example" is
        // a change of site, and the sender saved for it replaces the record's own.
        const char* name;
        const char* website;
        const char* from;
    } cases[] = {{"EXAMPLE.com", "Example.com", "me@example.com"},
                 {"other.example", "other.example", "owner@other.example"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting changes the record, so each case starts with a new one, and with its own
        // CInstallWizData instead of the fixture's, which works on m_record.
        CInstallRecordEx record;
        record.SetWebsiteName("Example.com");
        record.GetServerEmailSettings()->SetFromAddress("me@example.com");
        CInstallWizData data(&record, &m_form, &m_installer);
        data.LoadWebsiteProfiles();
        data.SelectWebsite(c.name);
        EXPECT_EQ(record.GetWebsiteName(), c.website);
        EXPECT_EQ(record.GetServerEmailSettings()->GetFromAddress(), c.from);
        // Whichever way the site was selected, the record has a name for the form page afterwards.
        EXPECT_EQ(record.GetCodegenOptions()->GetFormPageFileName(), "contact.php");
        ASSERT_NE(data.GetSelectedWebsite(), nullptr);
        EXPECT_EQ(data.GetSelectedWebsite()->GetName().toLower(), QString(c.name).toLower());
    }
}

TEST_F(InstallWizDataTest, WarningsMayBeIgnoredButErrorsStopTheRun)
{
    // Saving to a file whose fields were set before the form changed warns;
    // without the admin page's login it is an error too.
    const struct
    {
        // A run passes when there are warnings alone and the user presses Ignore. Closing the same
        // dialog stops it, and an error stops it without a choice, because Ignore is then not
        // offered.
        const char* name;
        bool login;
        bool ignore;
        bool result;
    } cases[] = {{"warning ignored", true, true, true},
                 {"warning closed", true, false, false},
                 {"error", false, false, false}};
    // The website names the form page, as the General page does.
    m_data.SelectWebsite("www.example.com");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saving to a file is one of the features that need the admin page, so a login left empty
        // below is an error.
        m_form.GetServerSideData()->SetFormProcessingOptions(0, 0, 1, 0);
        m_form.GetServerSideData()->GetForm2File()->SetFieldSignature("stale");
        CAdminPageSettings* admin = m_record.GetAdminPageSettings();
        admin->EnableAdminPage(true);
        admin->SetUsername(c.login ? "admin" : "");
        admin->SetPassword(c.login ? "s3cret" : "");
        bool ignoreOffered = false;
        BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
            auto* ignore = dialog->findChild<QPushButton*>(QString::number(IDC_BUTTON_IGNORE));
            // Read while the dialog exists and checked after it has gone. isVisibleTo asks whether
            // the button would show in the dialog, so the answer does not depend on the dialog's
            // own visibility.
            ignoreOffered = ignore && ignore->isVisibleTo(dialog) && ignore->isEnabled();
            if (c.ignore && ignoreOffered)
                QTest::mouseClick(ignore, Qt::LeftButton);
            else
                dialog->accept();
        });
        EXPECT_EQ(m_data.GenerateCode(m_output.path()), c.result);
        EXPECT_EQ(ignoreOffered, c.login);
        EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2596");
        // The folder is recorded whether or not the run passed, so a failed run still leaves the
        // user's choice in the record.
        EXPECT_EQ(m_record.GetOutputPath(), m_output.path());
    }
}
