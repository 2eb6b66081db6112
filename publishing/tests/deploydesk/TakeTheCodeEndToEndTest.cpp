// "Take the Code!" from the first page to Finish, as the user goes through
// it, against the FTP server on loopback and PHP's server over its
// public_html: the form ends up installed and working (its mail and its data
// file), and a re-upload with nothing changed needs no wizard. A form made
// from a shipped template answers only its own key, and an installation cut
// off by the server is not recorded.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "DlgAskPassword.h"
#include "DlgErrorWithDetails.h"
#include "DlgFormInstallSuccess.h"
#include "Downloaders.h"
#include "FormTemplate.h"
#include "InstallWizardFacade.h"
#include "PageTTCFailed.h"
#include "PageTTCGenerateCode.h"
#include "PageTTCSwiftUpload.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "SiteRequest.h"
#include "SwiftInstallFixture.h"
#include "WidgetPictures.h"
#include "WizSheetHandler.h"
#include "deploydeskids.h"
#include "filetestutils.h"

namespace {
// The add-server wizard's controls (its ids share names with ours).
constexpr int kAddServerEditServer = 1597;
constexpr int kAddServerEditUser = 1600;
constexpr int kAddServerEditPassword = 1596;
constexpr int kAddServerRadioPlainFTP = 1610;
constexpr unsigned kAddServerSummaryPage = 1552;

unsigned ShownTemplate(QDialog* wizard)
{
    auto* generic = qobject_cast<CDlgGenericWizard*>(wizard);
    if (!generic || !generic->GetSheetHandler()->GetCurrentPage())
        return 0;
    return static_cast<CGenericWizardPage*>(generic->GetSheetHandler()->GetCurrentPage())->GetTemplateID();
}

template <class T> T* EndToEndControl(QWidget* parent, int id)
{
    T* control = parent->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

void PressWizardButton(QDialog* wizard, int id)
{
    QTest::mouseClick(EndToEndControl<QPushButton>(wizard, id), Qt::LeftButton);
}

void TypeIntoEndToEnd(QWidget* parent, int id, const QString& text)
{
    auto* edit = EndToEndControl<QLineEdit>(parent, id);
    edit->clear();
    QTest::keyClicks(edit, text);
}

QStringList SeenDialogs()
{
    QStringList names;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::Dialog)
            names << record.dialogName;
    }
    return names;
}
} // namespace

class TakeTheCodeEndToEndTest : public CSwiftInstallFixture
{
protected:
    void SetUp() override
    {
        CSwiftInstallFixture::SetUp();
        BvnTestPrompts().Reset();
        m_mailForm = e2e::BuildContactForm(QStringLiteral("contact"), true, true);
        m_mailInstaller = std::make_unique<CSingleScriptInstaller>(m_mailForm.get());
    }
    void TearDown() override
    {
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        BvnTestPrompts().Reset();
        CSwiftInstallFixture::TearDown();
    }
    // "127.0.0.1:port".
    QString Website() const { return QUrl(m_php->Url(QString())).authority(); }

    // The add-server wizard for the test's FTP server, whose public_html
    // passes the folder test with the warning of a server that ignores
    // ".htaccess".
    void QueueAddServer()
    {
        BvnTestPrompts().QueueDialog([this](QDialog* wizard) {
            PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
            TypeIntoEndToEnd(wizard, kAddServerEditServer, QString::fromLatin1(m_ftp->Address()));
            TypeIntoEndToEnd(wizard, kAddServerEditUser, QString::fromLatin1(CFtpTestServer::kUser));
            TypeIntoEndToEnd(wizard, kAddServerEditPassword, QString::fromLatin1(CFtpTestServer::kPassword));
            QTest::mouseClick(EndToEndControl<QRadioButton>(wizard, kAddServerRadioPlainFTP), Qt::LeftButton,
                              {}, QPoint(4, 4));
            BvnTestPrompts().QueueButton(IDOK);
            PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
            EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.contains("\".htaccess\""));
            ASSERT_EQ(ShownTemplate(wizard), kAddServerSummaryPage);
            PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_FINISH);
        });
    }
    // The success message, then the data folder's warning.
    void QueueInstalledMessages()
    {
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgFormInstallSuccess::IDD));
            dialog->accept();
        });
        BvnTestPrompts().QueueButton(IDOK);
    }
    // Goes through the wizard page by page to Finish.
    void RunWizard(QDialog* wizard)
    {
        const QString output = m_dir.filePath(QStringLiteral("out"));
        for (int step = 0; step < 20; ++step) {
            const unsigned page = ShownTemplate(wizard);
            SCOPED_TRACE(page);
            switch (page) {
            case 5510: { // General
                auto* website = EndToEndControl<QComboBox>(wizard, IDC_COMBO_WEBSITE);
                website->clearEditText();
                QTest::keyClicks(website, Website());
                break;
            }
            case 5512: // the sender of the mails
                TypeIntoEndToEnd(wizard, IDC_EDIT_FROM, "forms@example.com");
                break;
            case 5584: // the administration page's login
                if (!EndToEndControl<QCheckBox>(wizard, IDC_CHECK_ENABLE_ADMIN)->isChecked())
                    QTest::mouseClick(EndToEndControl<QCheckBox>(wizard, IDC_CHECK_ENABLE_ADMIN),
                                      Qt::LeftButton, {}, QPoint(4, 4));
                TypeIntoEndToEnd(wizard, IDC_EDIT_ADMIN_USER, "admin");
                TypeIntoEndToEnd(wizard, IDC_EDIT_ADMIN_PASSWORD, "s3cret pass");
                break;
            case CPageTTCGenerateCode::IDD:
                TypeIntoEndToEnd(wizard, IDC_EDIT_OUTPUT_FOLDER, output);
                BvnTestPrompts().QueueButton(IDOK);
                break;
            case CPageTTCSwiftUpload::IDD: {
                if (m_onSwiftUpload) {
                    m_onSwiftUpload(wizard);
                    return;
                }
                QueueAddServer();
                PressWizardButton(wizard, IDC_BUTTON_ADD_SERVER);
                auto* servers = EndToEndControl<QComboBox>(wizard, IDC_COMBO_SERVERS);
                EXPECT_EQ(servers->currentText(), "127.0.0.1");
                EXPECT_EQ(EndToEndControl<QLineEdit>(wizard, IDC_EDIT_REMOTE_FOLDER)->text(),
                          "public_html/contact");
                QueueInstalledMessages();
                PressWizardButton(wizard, IDC_BUTTON_UPLOAD);
                EXPECT_TRUE(
                    EndToEndControl<QPushButton>(wizard, CDlgGenericWizard::IDC_BUTTON_FINISH)->isEnabled());
                PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_FINISH);
                return;
            }
            default:
                break;
            }
            PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
            if (ShownTemplate(wizard) == page) {
                ADD_FAILURE() << "the wizard stays on page " << page;
                wizard->reject();
                return;
            }
        }
        ADD_FAILURE() << "the wizard never reached the Swift Upload page";
        wizard->reject();
    }

    std::unique_ptr<CFormData> m_mailForm;
    std::unique_ptr<CSingleScriptInstaller> m_mailInstaller;
    // What the user does on the Swift Upload page, when not the first
    // installation's add-server and upload.
    std::function<void(QDialog*)> m_onSwiftUpload;
};

namespace {
// The key that every form made from the shipped "Contact Form" template
// carried before templates were written without one.
constexpr const char* kPublishedTemplateKey = "072e74e7-d40f-4792-a682-af7d990bfd28";

// A new form from the shipped template of that name, as "Create from
// template" makes it.
std::unique_ptr<CFormData> FormFromShippedTemplate(const QString& name)
{
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("TemplateFilesFolder"), folder);
    auto form = std::make_unique<CFormData>();
    CTemplateFileObj().ReadFile(QDir(folder).filePath(name + QStringLiteral(".ftpl")), form.get());
    return form;
}

// The status of the installed form's answer to a file list request signed
// with key.
long ListStatus(const QString& formURL, const QString& key)
{
    CSiteRequest request;
    return request.Get(SiteCommand::MakeSignedUrl(formURL, key, QStringLiteral("list"))).status;
}

// Once the upload is under way, stops the FTP server: the upload is cut off.
void StopServerWhileUploading(CFtpTestServer* ftp, QTimer& watch, bool& stopped)
{
    QObject::connect(&watch, &QTimer::timeout, [ftp, &stopped] {
        if (stopped)
            return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<CDlgFTPProgress*>(window);
            if (progress && progress->isVisible() &&
                progress->GetErrorLog().contains(QStringLiteral("Uploading"))) {
                stopped = true;
                ftp->Stop();
                return;
            }
        }
    });
    watch.start(20);
}
} // namespace

TEST_F(TakeTheCodeEndToEndTest, AFormFromATemplateAnswersOnlyItsOwnKeyAndACutOffInstallIsNotRecorded)
{
    // The user's settings on the processing step: mails to the owner and
    // the submissions kept in a data file.
    std::unique_ptr<CFormData> form = FormFromShippedTemplate(QStringLiteral("Contact Form"));
    ASSERT_EQ(form->GetFormName(), "contact");
    CServerSideData* processing = form->GetServerSideData();
    processing->SetFormProcessingOptions(0, 1, 1, 0);
    CEmailInfo* mail = processing->GetMail2OwnerObject();
    mail->SetEmailInfo(QString(), QStringLiteral("New submission"), QStringLiteral("Name: %name%\n"));
    mail->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
    processing->SetFormToMailFieldSign(form->GetFieldListSignature());
    CForm2File* file = processing->GetForm2File();
    for (const char* field : {"name", "email", "message"})
        file->AddField2Save(QString::fromLatin1(field));
    file->SetFieldSignature(form->GetFieldListSignature());
    // Two forms from one template have keys and ids of their own.
    std::unique_ptr<CFormData> sibling = FormFromShippedTemplate(QStringLiteral("Contact Form"));
    const QString key = processing->GetEncrPwd();
    EXPECT_EQ(key.size(), 36);
    EXPECT_NE(key, sibling->GetServerSideData()->GetEncrPwd());
    EXPECT_NE(processing->GetFormID(), sibling->GetServerSideData()->GetFormID());
    CSingleScriptInstaller installer(form.get());

    // Slow uploads, so that the server can be stopped in the middle of one.
    ASSERT_NO_FATAL_FAILURE(StartServers(false, 256 * 1024));
    BvnTestPrompts().QueueDialog([this](QDialog* wizard) { RunWizard(wizard); });
    CInstallWizardFacade().ShowTakeTheCode(form.get(), &installer, nullptr, false);
    ASSERT_TRUE(installer.IsFormInstalled());
    const QString formURL = installer.GetLastInstall()->GetFormURL();
    const QDateTime installedAt = installer.GetLastInstall()->GetInstallTime();

    // A submission lands in the data file.
    const QByteArray target = QUrl(formURL).path().toUtf8();
    const e2e::SHtmlForm page = e2e::ParseForm(e2e::HttpRequest(m_php->Port(), "GET", target).Text());
    ASSERT_TRUE(page.found) << m_php->Log();
    const e2e::SHttpResponse done = e2e::HttpRequest(
        m_php->Port(), "POST", target,
        {{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}},
        e2e::FormBody(e2e::FilledFields(
            page, {{"name", "Anna Lindqvist"}, {"email", "anna@example.org"}, {"message", "Call me"}})));
    ASSERT_EQ(done.status, 200) << m_php->Log();

    // Only the form's own key reads it: neither the key the template once
    // published nor the key of another form made from the same template.
    EXPECT_EQ(ListStatus(formURL, key), 200);
    EXPECT_EQ(ListStatus(formURL, QString::fromLatin1(kPublishedTemplateKey)), 403);
    EXPECT_EQ(ListStatus(formURL, sibling->GetServerSideData()->GetEncrPwd()), 403);
    CDataFilesDownloader downloader(formURL, form.get(), nullptr, &installer);
    CStringArrayEx files;
    ASSERT_TRUE(downloader.DownloadDataFiles(m_dir.filePath("downloads"), files))
        << downloader.GetError().toStdString();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(files[0])).contains("Anna Lindqvist"));

    // Installed again into another folder, the server stops half-way.
    BvnTestPrompts().Reset();
    QTimer watch;
    bool stopped = false;
    m_onSwiftUpload = [&](QDialog* wizard) {
        TypeIntoEndToEnd(wizard, IDC_EDIT_REMOTE_FOLDER, "public_html/contact-again");
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgAskPassword::IDD));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_PWD)),
                             CFtpTestServer::kPassword);
            dialog->accept();
        });
        BvnTestPrompts().QueueDialog([](QDialog* dialog) {
            EXPECT_EQ(dialog->objectName(), QString::number(CDlgErrorWithDetails::IDD));
            dialog->accept();
        });
        StopServerWhileUploading(m_ftp.get(), watch, stopped);
        PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(ShownTemplate(wizard), unsigned(CPageTTCFailed::IDD));
        BvnSaveWidgetPicture(wizard, QStringLiteral("deploydesk"), QStringLiteral("cut-off-install"));
        PressWizardButton(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    };
    BvnTestPrompts().QueueDialog([this](QDialog* wizard) { RunWizard(wizard); });
    CInstallWizardFacade().ShowTakeTheCode(form.get(), &installer, nullptr, false);
    watch.stop();

    // The earlier installation stays as it was, the only one listed.
    ASSERT_EQ(installer.m_arrInstallRecords.GetSize(), 1);
    EXPECT_EQ(installer.m_arrInstallRecords.GetAt(0)->GetFormURL(), formURL);
    EXPECT_EQ(installer.m_arrInstallRecords.GetAt(0)->GetInstallTime(), installedAt);
    EXPECT_EQ(installer.GetLastInstall()->GetFormURL(), formURL);
    EXPECT_EQ(installer.GetLastInstall()->GetInstallTime(), installedAt);
}

TEST_F(TakeTheCodeEndToEndTest, TheFormIsInstalledWorksAndIsUploadedAgainWithoutTheWizard)
{
    ASSERT_NO_FATAL_FAILURE(StartServers());
    BvnTestPrompts().QueueDialog([this](QDialog* wizard) { RunWizard(wizard); });
    EXPECT_TRUE(
        CInstallWizardFacade().ShowTakeTheCode(m_mailForm.get(), m_mailInstaller.get(), nullptr, false));

    // The run's record is the installer's last installation, checked.
    CInstallRecordEx* last = m_mailInstaller->GetLastInstall();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(m_mailInstaller->IsFormInstalled());
    EXPECT_TRUE(last->IsInstalled());
    const QString formURL = last->GetFormURL();
    EXPECT_EQ(formURL, m_php->Url("contact/contact.php"));
    EXPECT_EQ(last->GetWebsiteName(), Website());
    // The web site remembers the settings.
    CWebsiteProfileArray websites;
    websites.Load();
    ASSERT_EQ(websites.GetSize(), 1);
    EXPECT_EQ(websites.GetAt(0)->GetName(), Website());
    CServerProfileArray servers;
    servers.Load();
    ASSERT_EQ(servers.GetSize(), 1);

    // The form page answers with the form; a submission reaches the mail
    // and the data file.
    const QByteArray target = QUrl(formURL).path().toUtf8();
    const e2e::SHttpResponse page = e2e::HttpRequest(m_php->Port(), "GET", target);
    const e2e::SHtmlForm form = e2e::ParseForm(page.Text());
    ASSERT_TRUE(form.found) << page.Text().left(2000).toStdString() << m_php->Log();
    const e2e::SHttpResponse done =
        e2e::HttpRequest(m_php->Port(), "POST", target,
                         {{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}},
                         e2e::FormBody(e2e::FilledFields(
                             form, {{"name", "Anna Lindqvist"}, {"comments", "Please call back"}})));
    ASSERT_EQ(done.status, 200) << m_php->Log();
    EXPECT_TRUE(done.Text().contains("Thank you")) << done.Text().toStdString();
    QStringList mails;
    for (QDirIterator it(m_php->MailFolder(), QDir::Files); it.hasNext();)
        mails << it.next();
    ASSERT_EQ(mails.size(), 1);
    const e2e::SMail mail = e2e::ParseMail(mails[0]);
    EXPECT_TRUE(mail.headers.value("to").contains("owner@example.com"));
    EXPECT_TRUE(mail.body.contains("Name: Anna Lindqvist")) << mail.body.toStdString();

    CDataFilesDownloader downloader(formURL, m_mailForm.get(), nullptr, m_mailInstaller.get());
    CStringArrayEx files;
    ASSERT_TRUE(downloader.DownloadDataFiles(m_dir.filePath("downloads"), files))
        << downloader.GetError().toStdString() << downloader.GetErrorDetails().toStdString();
    ASSERT_EQ(files.size(), 1);
    const QList<QStringList> rows = e2e::ParseCsv(QString::fromUtf8(ReadBytes(files[0])));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1].contains("Anna Lindqvist"));
    EXPECT_TRUE(rows[1].contains("Please call back"));

    // A re-upload with nothing changed: the password that was not
    // remembered is asked, and no wizard shows.
    const QString formPage = PublicHtml() + "/contact/contact.php";
    ASSERT_TRUE(QFile::remove(formPage));
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgAskPassword::IDD));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::number(IDC_EDIT_PWD)),
                         CFtpTestServer::kPassword);
        dialog->accept();
    });
    QueueInstalledMessages();
    CInstallRecordEx again;
    last->CopyTo(&again);
    EXPECT_TRUE(
        CInstallWizardFacade().ShowTakeTheCode(m_mailForm.get(), m_mailInstaller.get(), &again, true));
    EXPECT_EQ(SeenDialogs(), QStringList({QString::number(CDlgAskPassword::IDD),
                                          QString::number(CDlgFormInstallSuccess::IDD)}));
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Warning);
    EXPECT_TRUE(QFile::exists(formPage));
    EXPECT_TRUE(m_mailInstaller->IsFormInstalled());
}
