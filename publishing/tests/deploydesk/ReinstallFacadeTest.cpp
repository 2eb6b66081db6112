// The facade's re-upload of an unchanged automatic installation: installed
// without the wizard through the upload driver, with the wizard when the
// server is gone, and with the driver's log when the upload fails.

#include <QRegularExpression>

#include "DlgErrorWithDetails.h"
#include "DlgFormInstallSuccess.h"
#include "DlgGenericWizard.h"
#include "InstallWizPage.h"
#include "InstallWizardFacade.h"
#include "InstallWizardPages.h"
#include "RecordingPrompts.h"
#include "SwiftInstallFixture.h"
#include "SwiftInstallWrapper.h"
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

class ReinstallFacadeTest : public CSwiftInstallFixture
{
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
        {"upload failed",
         true,
         true,
         {QString::number(CDlgErrorWithDetails::IDD), QString::number(CDlgErrorWithDetails::IDD)},
         false},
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

namespace {
// How many files the FTP server's command log shows sent from line from on.
int StoredFiles(const QString& log, qsizetype from)
{
    return int(log.mid(from).split(u'\n').filter(QRegularExpression(QStringLiteral("^STOR "))).size());
}
} // namespace

// A re-install that failed after it began to send files may have left the
// form on the server part new, part old: it says so, and the next re-install
// sends every file, not only those changed since the last good install.
TEST_F(ReinstallFacadeTest, AFailedReinstallSaysTheFormMayBeIncompleteAndTheNextSendsEveryFile)
{
    BvnTestPrompts().Reset();
    ASSERT_NO_FATAL_FAILURE(StartServers());
    ASSERT_NO_FATAL_FAILURE(Generate());
    m_record.SetUploadMethod(eUploadAutomatic);
    m_record.SetEnabledPages(CurrentEnabledPages(m_data.get()));
    SaveProfile();
    // The last good installation, kept by the installer with the files it
    // counts as on the server.
    const qsizetype firstStart = m_ftp->CommandLog().size();
    {
        CSwiftInstallWrapper wrapper(nullptr);
        ASSERT_TRUE(wrapper.Install(&m_profile, InstallFolder(), m_data.get()))
            << wrapper.GetErrorLog().toStdString();
    }
    const int everyFile = StoredFiles(m_ftp->CommandLog(), firstStart);
    ASSERT_GT(everyFile, 2);
    m_installer->SetLastInstall(&m_record);
    ASSERT_EQ(m_installer->m_arrInstallRecords.GetSize(), 1);
    CInstallRecordEx* kept = m_installer->m_arrInstallRecords.GetAt(0);

    // The data folder cannot be made again: the re-install fails after the
    // form page went up.
    const QString dataFolder = InstalledFolderOnDisk() + u'/' + Output()->GetFormdataFolderName();
    ASSERT_TRUE(QDir(dataFolder).removeRecursively());
    ASSERT_TRUE(WriteBytes(dataFolder, "not a folder"));
    QList<SSeenDialog> seen;
    for (int i = 0; i < 2; ++i) {
        BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
            seen.append(SSeenDialog::Of(dialog));
            dialog->reject();
        });
    }
    CInstallWizardFacade().ShowTakeTheCode(m_form.get(), m_installer.get(), kept, true);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[1].message,
              "Error re-installing the form. The form on the server may now be incomplete: some of its files "
              "may be new and others old. Re-install the form once the cause below is put right; every file "
              "of the form is sent again then.");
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
