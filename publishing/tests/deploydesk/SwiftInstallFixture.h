#pragma once

// An automatic installation against real servers: a contact form that keeps
// its submissions in a data file, generated into a folder of the test; a
// pyftpdlib server whose user's public_html PHP's built-in server serves; the
// install wizard's state over the form; and server profiles for that FTP
// server or for copying into its folder.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "CommonDialogIds.h"
#include "DlgFTPProgress.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FtpTestServer.h"
#include "InstallRecord.h"
#include "InstallSettings.h"
#include "InstallWizData.h"
#include "ScriptgenTestSupport.h"
#include "ServerProfile.h"
#include "SingleScriptInstaller.h"
#include "WebsiteProfile.h"

// A dialog the user saw: its id and, for an error, its message and details.
struct SSeenDialog
{
    QString id;
    QString message;
    QString details;

    static SSeenDialog Of(QDialog* dialog)
    {
        SSeenDialog seen{dialog->objectName(), {}, {}};
        if (auto* message = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_MESSAGE)))
            seen.message = message->toPlainText();
        if (auto* details = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_DETAILS)))
            seen.details = details->toPlainText();
        return seen;
    }
};

class CSwiftInstallFixture : public ::testing::Test
{
protected:
    static constexpr const char* kProfileName = "local test server";
    static constexpr const char* kInstallFolder = "public_html/contact";

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(ApplyRuntimeSettings());
        RemoveProfileFiles();
        m_form = e2e::BuildContactForm(QStringLiteral("contact"), true, false);
        m_installer = std::make_unique<CSingleScriptInstaller>(m_form.get());
        m_data = std::make_unique<CInstallWizData>(&m_record, m_form.get(), m_installer.get());
        m_data->LoadWebsiteProfiles();
    }
    void TearDown() override
    {
        m_php.reset();
        m_ftp.reset();
        RemoveProfileFiles();
        BvnResetSettings();
    }
    static void RemoveProfileFiles()
    {
        QFile::remove(CWebsiteProfileArray::GetFilePath());
        QFile::remove(CServerProfileArray::GetFilePath());
    }

    // The FTP server (with TLS, and uploads limited to bytes a second when
    // given) and PHP's server over its public_html.
    void StartServers(bool tls = false, int uploadLimit = 0)
    {
        m_ftp = std::make_unique<CFtpTestServer>(tls);
        m_ftp->SetUploadLimit(uploadLimit);
        if (m_setUpFtp)
            m_setUpFtp(*m_ftp);
        ASSERT_TRUE(m_ftp->Start()) << m_ftp->Error().toStdString();
        ASSERT_TRUE(QDir(m_ftp->Root()).mkpath(QStringLiteral("public_html")));
        StartWebServer(PublicHtml());
        m_profile.SetProfileName(QString::fromLatin1(kProfileName));
        m_profile.SetUploadType(eUploadTypeFTP);
        m_profile.SetFTPLoginInfo(QString::fromLatin1(m_ftp->Address()),
                                  QString::fromLatin1(CFtpTestServer::kUser),
                                  QString::fromLatin1(CFtpTestServer::kPassword), 1, 1);
        m_profile.SetFTPSecurity(tls ? eFTPTLSRequired : eFTPPlain);
        m_profile.SetWebPublishFolder(QString(), QStringLiteral("public_html"));
    }
    // A folder-copy profile into a web folder of the test's own.
    void UseFolderCopy()
    {
        const QString web = m_dir.filePath(QStringLiteral("web"));
        ASSERT_TRUE(QDir().mkpath(web));
        StartWebServer(web);
        m_profile.SetProfileName(QString::fromLatin1(kProfileName));
        m_profile.SetUploadType(eUploadTypeCopyToFolder);
        m_profile.GenerateFoldersFromWebPublishFolder(web);
    }
    void StartWebServer(const QString& root)
    {
        m_php = std::make_unique<e2e::CPhpServer>(root, m_dir.path());
        const QString error = m_php->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        m_profile.SetWebAddress(m_php->Url(QString()));
    }
    QString PublicHtml() const { return m_ftp->Root() + QStringLiteral("/public_html"); }
    // Where the form goes: below the FTP publish folder, or the copy folder.
    QString InstallFolder() const
    {
        return m_profile.IsUploadMethodFTP() ? QString::fromLatin1(kInstallFolder)
                                             : m_profile.GetWebPublishFolder() + QStringLiteral("/contact");
    }
    // That folder on this machine's disk.
    QString InstalledFolderOnDisk() const
    {
        return m_profile.IsUploadMethodFTP() ? PublicHtml() + QStringLiteral("/contact") : InstallFolder();
    }

    // Generates the form into the record's output folder and commits the
    // record to the install folder, as the wizard does before an upload.
    void Generate()
    {
        m_record.SetOutputPath(m_dir.filePath(QStringLiteral("out")));
        m_record.GetCodegenOptions()->InitForm(m_form.get(), 0);
        m_record.ReInitCodeOutput();
        ASSERT_TRUE(CCodeGenFacade(m_form.get())
                        .GenerateCode(m_record.GetInstallSettings(), m_record.GetCodeGenOutput()))
            << m_record.GetCodeGenOutput()->GetErrors().toStdString();
        m_record.Commit(&m_profile, InstallFolder(), m_form.get());
        m_record.SetInstallProfile(m_profile.GetProfileName(), InstallFolder());
    }
    // The profile as the user saved it.
    void SaveProfile()
    {
        CServerProfileArray profiles;
        profiles.AddProfile(m_profile);
        profiles.Save();
    }
    CCodegenOutput* Output() const { return m_record.GetCodeGenOutput(); }
    // The local folder of the form page, with its trailing "/".
    QString LocalRoot() const
    {
        const QString page = Output()->GetFormPagePath();
        return page.left(page.lastIndexOf(u'/') + 1);
    }
    static QPushButton* ProgressCancelButton(CDlgFTPProgress* progress)
    {
        return progress->findChild<QPushButton*>(QString::number(CDlgFTPProgress::IDC_BUTTON_CANCEL));
    }

    QTemporaryDir m_dir;
    CColorFactoryScope m_colors;
    std::unique_ptr<CFormData> m_form;
    CInstallRecordEx m_record;
    std::unique_ptr<CSingleScriptInstaller> m_installer;
    std::unique_ptr<CInstallWizData> m_data;
    std::unique_ptr<CFtpTestServer> m_ftp;
    // Faults of the FTP server the next StartServers starts.
    std::function<void(CFtpTestServer&)> m_setUpFtp;
    std::unique_ptr<e2e::CPhpServer> m_php;
    CServerProfile m_profile;
};
