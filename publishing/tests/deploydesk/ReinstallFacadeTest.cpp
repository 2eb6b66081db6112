// The facade's re-upload of an unchanged automatic installation: installed
// without the wizard through the upload driver, with the wizard when the
// server is gone, and with the driver's log when the upload fails.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <thread>

#include "BetterTextArchiver.h"
#include "DlgErrorWithDetails.h"
#include "DlgFormInstallSuccess.h"
#include "DlgGenericWizard.h"
#include "InstallWizPage.h"
#include "InstallWizardFacade.h"
#include "InstallWizardPages.h"
#include "RecordingPrompts.h"
#include "StringFile.h"
#include "SwiftInstallFixture.h"
#include "SwiftInstallWrapper.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "filetestutils.h"

namespace {
// The enabled-page text the wizard gives for the data now.
QString CurrentEnabledPages(CInstallWizData* data)
{
    std::vector<std::unique_ptr<CGenericWizardPage>> pages = BvnCreateInstallWizardPages(data);
    CDlgGenericWizard wizard(QStringLiteral("Take the Code!"));
    for (auto& page : pages)
        wizard.AddPage(page.get());
    return wizard.GetPageEnabledStates();
}
} // namespace

namespace {
// How many files the FTP server's command log shows sent from line from on.
int StoredFiles(const QString& log, qsizetype from)
{
    return int(log.mid(from).split(u'\n').filter(QRegularExpression(QStringLiteral("^STOR "))).size());
}
} // namespace

class ReinstallFacadeTest : public CSwiftInstallFixture
{
protected:
    // The form generated, installed over FTP from a saved server and kept by
    // the installer as its last good installation; everyFile: how many
    // files went up.
    void InstallAndKeep(int& everyFile)
    {
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        m_record.SetUploadMethod(eUploadAutomatic);
        m_record.SetEnabledPages(CurrentEnabledPages(m_data.get()));
        SaveProfile();
        const qsizetype start = m_ftp->CommandLog().size();
        CSwiftInstallWrapper wrapper(nullptr);
        ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
        everyFile = StoredFiles(m_ftp->CommandLog(), start);
        ASSERT_GT(everyFile, 2);
        m_installer->SetLastInstall(&m_record);
    }
};

TEST_F(ReinstallFacadeTest, AnUnchangedReuploadInstallsWithoutTheWizardUnlessTheServerIsGone)
{
    const struct
    {
        const char* name;
        bool saveProfile;
        bool blockDataFolder;
        QStringList dialogs;
        bool installed;
    } cases[] = {
        {"installed", true, false, {QString::number(CDlgFormInstallSuccess::IDD)}, true},
        {"server removed", false, false, {QString::number(CDlgGenericWizard::IDD)}, false},
        // One box: the re-install's, with the cause in it.
        {"upload failed", true, true, {QString::number(CDlgErrorWithDetails::IDD)}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        RemoveProfileFiles();
        // The installation being uploaded again passed its check a day ago.
        const QDateTime earlier = QDateTime::currentDateTimeUtc().addDays(-1);
        m_record.SetInstallTime(earlier);
        m_installer = std::make_unique<CSingleScriptInstaller>(m_form.get());
        m_data = std::make_unique<CInstallWizData>(&m_record, m_form.get(), m_installer.get());
        ASSERT_NO_FATAL_FAILURE(StartServers());
        ASSERT_NO_FATAL_FAILURE(Generate());
        m_record.SetUploadMethod(eUploadAutomatic);
        m_record.SetEnabledPages(CurrentEnabledPages(m_data.get()));
        if (c.saveProfile)
            SaveProfile();
        if (c.blockDataFolder) {
            ASSERT_TRUE(
                WriteBytes(PublicHtml() + QStringLiteral("/contact/") + Output()->GetFormdataFolderName(),
                           "not a folder"));
        }

        QList<SSeenDialog> seen;
        for (int i = 0; i < c.dialogs.size(); ++i) {
            BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
                seen.append(SSeenDialog::Of(dialog));
                dialog->reject();
            });
        }
        // php -S hands out the data folder: a passed check warns of it.
        if (c.installed)
            BvnTestPrompts().QueueButton(IDOK);
        CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(), &m_record, true);
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        if (c.installed) {
            EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::MessageBox);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, m_installer->GetWarning());
        }
        QStringList ids;
        for (const SSeenDialog& shown : seen)
            ids.append(shown.id);
        EXPECT_EQ(ids, c.dialogs);
        // Only a run that installed the form is recorded, with the time of
        // its own check; any other leaves the installer as it was.
        if (c.installed) {
            ASSERT_NE(m_installer->GetLastInstall(), nullptr);
            EXPECT_GT(m_installer->GetLastInstall()->GetInstallTime(), earlier);
            ASSERT_EQ(m_installer->m_arrInstallRecords.GetSize(), 1);
            EXPECT_GT(m_installer->m_arrInstallRecords.GetAt(0)->GetInstallTime(), earlier);
        } else {
            EXPECT_EQ(m_installer->GetLastInstall(), nullptr);
            EXPECT_EQ(m_installer->m_arrInstallRecords.GetSize(), 0);
            EXPECT_FALSE(m_installer->IsFormInstalled());
        }
        EXPECT_EQ(QFile::exists(PublicHtml() + QStringLiteral("/contact/contact.php")), c.saveProfile);
        if (c.blockDataFolder && seen.size() == 2) {
            EXPECT_TRUE(seen[0].message.startsWith("Error creating folder /public_html/contact/"))
                << seen[0].message.toStdString();
            // The form page went up before the folder failed.
            EXPECT_TRUE(seen[1].message.startsWith("Error re-installing the form. The form on the server may "
                                                   "now be incomplete"))
                << seen[1].message.toStdString();
            for (const char* line : {"Logging in...", "Uploading contact.php to", "Error creating folder"})
                EXPECT_TRUE(seen[1].details.contains(QString::fromLatin1(line))) << line;
        }
    }
    BvnTestPrompts().Reset();
}

// A re-install that failed after it began to send files may have left the
// form on the server part new, part old: it says so, and the next re-install
// sends every file, not only those changed since the last good install.
TEST_F(ReinstallFacadeTest, AFailedReinstallSaysTheFormMayBeIncompleteAndTheNextSendsEveryFile)
{
    BvnTestPrompts().Reset();
    // The last good installation, kept by the installer with the files it
    // counts as on the server.
    int everyFile = 0;
    ASSERT_NO_FATAL_FAILURE(InstallAndKeep(everyFile));
    ASSERT_EQ(m_installer->m_arrInstallRecords.GetSize(), 1);
    CInstallRecordEx* kept = m_installer->m_arrInstallRecords.GetAt(0);

    // The data folder cannot be made again: the re-install fails after the
    // form page went up.
    const QString dataFolder = InstalledFolderOnDisk() + u'/' + Output()->GetFormdataFolderName();
    ASSERT_TRUE(QDir(dataFolder).removeRecursively());
    ASSERT_TRUE(WriteBytes(dataFolder, "not a folder"));
    QList<SSeenDialog> seen;
    BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
        seen.append(SSeenDialog::Of(dialog));
        BvnSaveWidgetPicture(dialog, QStringLiteral("deploydesk"), QStringLiteral("reinstall-failed-cause"));
        dialog->reject();
    });
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(), kept, true);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    // One box, and no other prompt.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    ASSERT_EQ(seen.size(), 1);
    // The cause below is in the message itself, with what was left.
    const QString intro =
        "Error re-installing the form. The form on the server may now be incomplete: some of its files "
        "may be new and others old. Re-install the form once the cause below is put right; every file "
        "of the form is sent again then.\n\n";
    ASSERT_TRUE(seen[0].message.startsWith(intro)) << seen[0].message.toStdString();
    const QString cause = seen[0].message.mid(intro.size());
    EXPECT_TRUE(cause.startsWith("Error creating folder /public_html/contact/")) << cause.toStdString();
    EXPECT_TRUE(cause.contains("The form installed in /public_html/contact may now be partly replaced"))
        << cause.toStdString();
    // The last good installation stays recorded.
    ASSERT_EQ(m_installer->m_arrInstallRecords.GetSize(), 1);
    EXPECT_TRUE(m_installer->IsFormInstalled());

    // Once the cause is gone, the next re-install sends every file again.
    ASSERT_TRUE(QFile::remove(dataFolder));
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgFormInstallSuccess::IDD));
        dialog->accept();
    });
    BvnTestPrompts().QueueButton(IDOK); // php -S hands out the data folder
    const qsizetype lastStart = m_ftp->CommandLog().size();
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(),
                                           m_installer->m_arrInstallRecords.GetAt(0), true);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(StoredFiles(m_ftp->CommandLog(), lastStart), everyFile) << m_ftp->CommandLog().toStdString();
    EXPECT_TRUE(QFileInfo(dataFolder).isDir());

    // Unchanged and whole on the server, the next re-install sends only the
    // form page again.
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->accept(); });
    BvnTestPrompts().QueueButton(IDOK);
    const qsizetype quickStart = m_ftp->CommandLog().size();
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(),
                                           m_installer->m_arrInstallRecords.GetAt(0), true);
    EXPECT_EQ(StoredFiles(m_ftp->CommandLog(), quickStart), 1) << m_ftp->CommandLog().toStdString();
    BvnTestPrompts().Reset();
}

// A re-install whose first file does not reach the server changed nothing
// of the form there: its box says that, and not that files may be new and
// others old.
TEST_F(ReinstallFacadeTest, AFailedReinstallThatChangedNoFileSaysOnlyWhatHappened)
{
    BvnTestPrompts().Reset();
    int everyFile = 0;
    ASSERT_NO_FATAL_FAILURE(InstallAndKeep(everyFile));
    CInstallRecordEx* kept = m_installer->m_arrInstallRecords.GetAt(0);
    const QString page = InstalledFolderOnDisk() + QStringLiteral("/contact.php");
    const QByteArray live = ReadBytes(page);
    // The server takes none of the form page's upload, which goes first.
    ASSERT_TRUE(m_ftp->RefuseCommand(QStringLiteral("^STOR ")));
    QList<SSeenDialog> seen;
    BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
        seen.append(SSeenDialog::Of(dialog));
        BvnSaveWidgetPicture(dialog, QStringLiteral("deploydesk"),
                             QStringLiteral("reinstall-failed-unchanged"));
        dialog->reject();
    });
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(), kept, true);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    ASSERT_EQ(seen.size(), 1);
    const QString& message = seen[0].message;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error re-installing the form\n\nError uploading ")))
        << message.toStdString();
    EXPECT_TRUE(
        message.contains(QStringLiteral("No file of the form reached /public_html/contact on the server.")))
        << message.toStdString();
    for (const char* claim : {"may now be incomplete", "may be new and others old", "partly replaced"})
        EXPECT_FALSE(message.contains(QString::fromLatin1(claim))) << claim << "\n" << message.toStdString();
    EXPECT_EQ(ReadBytes(page), live);
    BvnTestPrompts().Reset();
}

// A re-install that cannot note on this computer that it begins to send
// (its notes' folder cannot be made) sends nothing and says so in one box.
TEST_F(ReinstallFacadeTest, AReinstallThatCannotNoteItsStartSaysSoOnce)
{
    BvnTestPrompts().Reset();
    int everyFile = 0;
    ASSERT_NO_FATAL_FAILURE(InstallAndKeep(everyFile));
    CInstallRecordEx* kept = m_installer->m_arrInstallRecords.GetAt(0);
    QString notes;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("ServerWrites"), notes));
    ASSERT_TRUE(QDir(notes).removeRecursively());
    ASSERT_TRUE(WriteBytes(notes, "a file where the folder must be"));

    QList<SSeenDialog> seen;
    for (int i = 0; i < 2; ++i) {
        BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
            seen.append(SSeenDialog::Of(dialog));
            dialog->reject();
        });
    }
    const qsizetype start = m_ftp->CommandLog().size();
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(), kept, true);
    EXPECT_TRUE(QFile::remove(notes));
    EXPECT_EQ(StoredFiles(m_ftp->CommandLog(), start), 0) << m_ftp->CommandLog().toStdString();
    const QList<SPromptRecord> records = BvnTestPrompts().Records();
    EXPECT_EQ(records.size(), 1);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].message.contains(QStringLiteral("could not note that the form at")))
        << seen[0].message.toStdString();
    EXPECT_TRUE(seen[0].message.contains(QStringLiteral("Nothing was sent to the server.")))
        << seen[0].message.toStdString();
    BvnTestPrompts().Reset();
}

namespace {
// What a child test program, started by the crash test, is told through its
// environment: the test's folder (with the saved project) and the parent's
// data folder (its server list and its notes of server writes).
constexpr const char* kChildFolder = "BVN_REINSTALL_CHILD_FOLDER";
constexpr const char* kChildData = "BVN_REINSTALL_CHILD_DATA";
const QString kSavedHeading = QStringLiteral("Heading of the saved project");
const QString kKilledHeading = QStringLiteral("Heading of the killed attempt");

// The heading the form's visitors read.
void AddHeading(CFormData* form, const QString& text)
{
    genfixtures::AddLabel(form, QStringLiteral("heading"), text, QString(), 20, 0);
    form->InitVisualStyleForAllElements();
}

// The installer's section of the project file, as saved.
QString SavedSection(CSingleScriptInstaller& installer)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    installer.Save(&archiver);
    return file.GetContent();
}

void LoadSection(CSingleScriptInstaller& installer, const QString& text)
{
    CStringFile file;
    file.InitContent(text);
    CBetterTextArchiver archiver(&file, QString());
    installer.Load(&archiver);
}

QString LivePage(quint16 port)
{
    return e2e::HttpRequest(port, "GET", "/contact/contact.php").Text();
}
} // namespace

// The designer dies in the middle of a re-install, after two files of a
// changed form were replaced on the server. Started again with the project
// as it was saved (the old heading, the old records), its re-install sends
// every file, and the live page is the project's again.
TEST_F(ReinstallFacadeTest, AfterTheDesignerDiedMidReinstallTheNextReinstallSendsEveryFile)
{
    BvnTestPrompts().Reset();
    AddHeading(m_form.get(), kSavedHeading);
    int everyFile = 0;
    ASSERT_NO_FATAL_FAILURE(InstallAndKeep(everyFile));
    const QString project = SavedSection(*m_installer);
    ASSERT_TRUE(WriteBytes(m_dir.filePath(QStringLiteral("project.txt")), project.toUtf8()));
    ASSERT_TRUE(LivePage(m_php->Port()).contains(kSavedHeading));

    // A designer re-installs the form with a new heading; the server stops
    // answering it once it replaced two files, and it is killed there.
    ASSERT_TRUE(m_ftp->StallAfterRenames(2));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), m_dir.path());
    environment.insert(QString::fromLatin1(kChildData), qEnvironmentVariable("XDG_DATA_HOME"));
    const QString childTemp = m_dir.filePath(QStringLiteral("child-temp"));
    ASSERT_TRUE(QDir().mkpath(childTemp));
    environment.insert(QStringLiteral("TMPDIR"), childTemp);
    QProcess designer;
    designer.setProcessEnvironment(environment);
    designer.setProcessChannelMode(QProcess::ForwardedChannels);
    designer.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=ReinstallFacadeTest.DISABLED_ChildReinstallsAChangedForm"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(designer.waitForStarted());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!m_ftp->CommandLog().contains(QStringLiteral("-- stalled")) &&
           designer.state() == QProcess::Running && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const bool stalled = m_ftp->CommandLog().contains(QStringLiteral("-- stalled"));
    designer.kill();
    designer.waitForFinished();
    ASSERT_TRUE(stalled) << m_ftp->CommandLog().toStdString();
    // The killed attempt's page is live: the form is part new, part old.
    ASSERT_TRUE(LivePage(m_php->Port()).contains(kKilledHeading));

    // Started again with the saved project, the re-install sends every file.
    CSingleScriptInstaller restarted(m_form.get());
    LoadSection(restarted, project);
    ASSERT_EQ(restarted.m_arrInstallRecords.GetSize(), 1);
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgFormInstallSuccess::IDD));
        dialog->accept();
    });
    BvnTestPrompts().QueueButton(IDOK); // php -S hands out the data folder
    const qsizetype againStart = m_ftp->CommandLog().size();
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), &restarted, restarted.m_arrInstallRecords.GetAt(0),
                                           true);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(StoredFiles(m_ftp->CommandLog(), againStart), everyFile) << m_ftp->CommandLog().toStdString();
    const QString page = LivePage(m_php->Port());
    EXPECT_TRUE(page.contains(kSavedHeading)) << page.toStdString();
    EXPECT_FALSE(page.contains(kKilledHeading)) << page.toStdString();
    BvnTestPrompts().Reset();
}

// The designer the crash test kills: re-installs the saved project's form
// with a new heading. Runs only when started by that test.
TEST_F(ReinstallFacadeTest, DISABLED_ChildReinstallsAChangedForm)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by AfterTheDesignerDiedMidReinstallTheNextReinstallSendsEveryFile";
    qputenv("XDG_DATA_HOME", qgetenv(kChildData));
    AddHeading(m_form.get(), kKilledHeading);
    CSingleScriptInstaller installer(m_form.get());
    LoadSection(installer, QString::fromUtf8(ReadBytes(folder + QStringLiteral("/project.txt"))));
    ASSERT_EQ(installer.m_arrInstallRecords.GetSize(), 1);
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), &installer, installer.m_arrInstallRecords.GetAt(0),
                                           true);
    ADD_FAILURE() << "the re-install ended although the server stopped answering it";
}
