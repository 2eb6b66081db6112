// Installation records and the installation section of a project: every
// value survives saving and loading, passwords only enciphered; the last
// installation is a copy; the form URL of an installation; the sender check;
// the legacy installer section; the list of installations.

#include <QComboBox>
#include <QDateTime>
#include <gtest/gtest.h>

#include "BetterTextArchiver.h"
#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormMaintUtil.h"
#include "InstallSettings.h"
#include "PasswordCipher.h"
#include "ScriptgenTestSupport.h"
#include "ServerProfile.h"
#include "SingleScriptInstaller.h"
#include "SiteTestSupport.h"
#include "StringFile.h"
#include "archiveerror.h"

namespace {

// Three different passwords, so a mix-up between the mail, database and admin settings shows up as
// a wrong value after loading. No other value that FillRecord sets contains one of them, so a hit
// in the saved text means the password itself was written there.
const QString kSmtpPassword = QStringLiteral("smtp-S3cret!");
const QString kDBPassword = QStringLiteral("db-Pa55word");
const QString kAdminPassword = QStringLiteral("admin-Geheim");
// The record's address is stored by Commit as it stands here. Its page name agrees with the file
// name setting and the form page path that FillRecord sets.
const QString kRecordURL = QStringLiteral("http://www.example.com/forms/contact.php");

// A record with every member set.
void FillRecord(CInstallRecordEx& record, CFormData* form)
{
    record.SetWebsiteName(QStringLiteral("www.example.com"));
    record.SetUploadMethod(eUploadManual);
    record.SetOutputPath(QStringLiteral("/home/user/MyForms/contact/code"));
    record.SetInstallProfile(QStringLiteral("Example site"), QStringLiteral("public_html/forms"));
    record.SetEnabledPages(QStringLiteral("10101111001"));
    // The dialog state looks like an archive object itself, with a head, braces and line breaks.
    // Saving has to keep such a text apart from the section's own structure, or the closing brace
    // would end an object too early on loading.
    record.SetCopyCodeDlgState(QStringLiteral("DlgCopyCode.1{\nWidth:640\nHeight:480\n}"));
    // A fixed UTC time in whole seconds keeps the comparison after loading independent of the
    // clock and the local time zone.
    record.SetInstallTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    CCodeGenOptions* options = record.GetCodegenOptions();
    options->SetFolderSetting(QStringLiteral("contact.php"), QStringLiteral("img"), QStringLiteral("js"),
                              QStringLiteral("css"), QStringLiteral("data"), QStringLiteral("inc"),
                              QStringLiteral("tpl"));
    options->SetScriptStyle(eScriptSingleFile);
    CServerEmailSettings* mail = record.GetServerEmailSettings();
    mail->SetFromAddress(QStringLiteral("forms@example.com"));
    mail->SetUseSMTP(1);
    // A failed ASSERT leaves only this function, not the test that called it. The caller therefore
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(mail->SetSMTPSettings(QStringLiteral("smtp.example.com"), QStringLiteral("mailer"),
                                      kSmtpPassword, 587));
    ASSERT_TRUE(record.GetDBSettings()->SetDBSettings(
        QStringLiteral("db.example.com"), QStringLiteral("forms"), QStringLiteral("dbuser"), kDBPassword));
    CAdminPageSettings* admin = record.GetAdminPageSettings();
    admin->EnableAdminPage(true);
    admin->SetUsername(QStringLiteral("owner"));
    ASSERT_TRUE(admin->SetPassword(kAdminPassword));
    CCodegenOutput* output = record.GetCodeGenOutput();
    output->SetFormPagePath(QStringLiteral("/home/user/MyForms/contact/code/contact.php"));
    output->SetFormdataFolderName(QStringLiteral("data"));
    // The order matters: ExpectFilledRecord looks for the folder at index 0 and the page at index
    // 1. The 1 given here comes back as MakeWriteable.
    output->GetGeneratedFileArray()->AddFolder(QStringLiteral("/home/user/MyForms/contact/code/data"), 1);
    output->GetGeneratedFileArray()->AddFile(QStringLiteral("/home/user/MyForms/contact/code/contact.php"),
                                             0);
    // Commit gives the record its URL and takes over the form's flags for saving and logging,
    // which are not set anywhere above. Without a URL, SetLastInstall would not add the record to
    // the list.
    record.Commit(kRecordURL, form);
}

// Compares a record with the values of FillRecord, getter by getter, so a value added there needs
// its check here. The pointer may be null: the first ASSERT then ends the check before anything is
// read through it.
void ExpectFilledRecord(const CInstallRecordEx* record)
{
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetWebsiteName(), "www.example.com");
    EXPECT_EQ(record->GetUploadMethod(), eUploadManual);
    EXPECT_EQ(record->GetFormURL(), kRecordURL);
    EXPECT_EQ(record->GetOutputPath(), "/home/user/MyForms/contact/code");
    // FillRecord never gives this folder to the options themselves. It gets there through
    // SetOutputPath, so the record and its options have to agree after loading too.
    EXPECT_EQ(record->GetCodegenOptions()->GetOutputFolder(), "/home/user/MyForms/contact/code");
    QString profile, folder;
    record->GetInstallProfile(profile, folder);
    EXPECT_EQ(profile, "Example site");
    EXPECT_EQ(folder, "public_html/forms");
    EXPECT_EQ(record->GetEnabledPages(), "10101111001");
    EXPECT_EQ(record->GetCopyCodeDlgState(), "DlgCopyCode.1{\nWidth:640\nHeight:480\n}");
    EXPECT_EQ(record->GetInstallTime(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    // FillRecord does not set this version explicitly, nor the three flags below. The flags follow
    // the form passed to Commit, which saves to a file and logs but uses no database.
    EXPECT_EQ(record->GetInstalledMasterScriptVersion(), 2);
    EXPECT_TRUE(record->IsSaveToFileEnabled());
    EXPECT_TRUE(record->IsLoggingEnabled());
    EXPECT_FALSE(record->IsSaveToDatabaseEnabled());
    QString fileName, images, scripts, style, formdata, includes, templ;
    record->GetCodegenOptions()->GetFolderSetting(fileName, images, scripts, style, formdata, includes,
                                                  templ);
    // Comparing whole lists shows swapped values at once: if two folders changed places, the
    // failure message prints all seven strings side by side.
    EXPECT_EQ(QStringList({fileName, images, scripts, style, formdata, includes, templ}),
              QStringList({"contact.php", "img", "js", "css", "data", "inc", "tpl"}));
    EXPECT_EQ(record->GetCodegenOptions()->GetScriptStyle(), eScriptSingleFile);
    EXPECT_EQ(record->GetServerEmailSettings()->GetFromAddress(), "forms@example.com");
    EXPECT_TRUE(record->IsSMTPEnabled());
    QString host, user, password;
    int port = 0;
    // The variables user and password are filled again by GetDBSettings further down, so the SMTP
    // values must be compared before that call.
    record->GetServerEmailSettings()->GetSMTPSettings(host, user, password, port);
    EXPECT_EQ(QStringList({host, user, password}),
              QStringList({"smtp.example.com", "mailer", kSmtpPassword}));
    EXPECT_EQ(port, 587);
    QString server, database;
    record->GetDBSettings()->GetDBSettings(server, database, user, password);
    EXPECT_EQ(QStringList({server, database, user, password}),
              QStringList({"db.example.com", "forms", "dbuser", kDBPassword}));
    EXPECT_EQ(record->GetAdminPageSettings()->GetAdminPageStatus(), eAdminPageEnabled);
    EXPECT_EQ(record->GetAdminPageSettings()->GetUserNameW(), "owner");
    EXPECT_EQ(record->GetAdminPageSettings()->GetPassword(), kAdminPassword);
    const CCodegenOutput* output = record->GetCodeGenOutput();
    EXPECT_EQ(output->GetFormPagePath(), "/home/user/MyForms/contact/code/contact.php");
    EXPECT_EQ(output->GetFormdataFolderName(), "data");
    // An ASSERT, because the lines below dereference entries 0 and 1 and must not run on a shorter
    // list.
    ASSERT_EQ(output->GetGeneratedFileArray()->GetSize(), 2);
    EXPECT_TRUE(output->GetGeneratedFileArray()->GetAt(0)->IsFolder);
    EXPECT_TRUE(output->GetGeneratedFileArray()->GetAt(0)->MakeWriteable);
    EXPECT_EQ(output->GetGeneratedFileArray()->GetAt(1)->FilePath,
              "/home/user/MyForms/contact/code/contact.php");
}

// Saves into a string file in memory and returns the text. A failed save is reported by EXPECT,
// since ASSERT cannot be used in a function that returns a value, so the caller still gets
// whatever was written up to then.
QString SaveSection(CSingleScriptInstaller& installer)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    EXPECT_EQ(ErrorOf([&] { installer.Save(&archiver); }), 0);
    return file.GetContent();
}

// Returns the error number instead of checking it, so that a test can demand either 0 for a good
// section or a failure for a damaged one.
int LoadSection(CSingleScriptInstaller& installer, const QString& text)
{
    CStringFile file;
    file.InitContent(text);
    CBetterTextArchiver archiver(&file, QString());
    return ErrorOf([&] { installer.Load(&archiver); });
}

// Each test gets its own fixture and so its own form. Members are constructed in the order of
// declaration: m_colors exists before the form is built and is destroyed after it. Both are there
// before SetUp applies the settings.
class InstallRecordTest : public ::testing::Test
{
protected:
    // The build tree's settings hold the key that enciphers passwords.
    void SetUp() override { ASSERT_TRUE(ApplyRuntimeSettings()); }
    // GoogleTest calls this even when the ASSERT in SetUp failed, so the settings are reset for
    // the next test in either case.
    void TearDown() override { BvnResetSettings(); }

    CColorFactoryScope m_colors;
    // With these arguments a committed record reports saving to a file and no saving to a
    // database, which several tests below rely on.
    std::unique_ptr<CFormData> m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
};

// Takes a full record through the installer, the saved text and a second installer, then empties
// that one and feeds it a damaged text. The enciphered passwords are searched for in the text as
// well, because the absence of the plain ones would also hold if they had been dropped.
TEST_F(InstallRecordTest, InstallationSectionGivesEveryValueBackWithPasswordsEnciphered)
{
    CInstallRecordEx record;
    ASSERT_NO_FATAL_FAILURE(FillRecord(record, m_form.get()));
    CSingleScriptInstaller installer(m_form.get());
    installer.SetLastInstall(&record);
    // The installer keeps copies: a later change of the record is not theirs.
    record.SetWebsiteName(QStringLiteral("changed"));
    // The name is a value of the record itself, the script style lies in its options object.
    // Changing both shows that the copy is deep and does not share the options.
    record.GetCodegenOptions()->SetScriptStyle(eScriptMultipleFiles);
    EXPECT_EQ(installer.GetLastInstall()->GetWebsiteName(), "www.example.com");
    EXPECT_EQ(installer.GetLastInstall()->GetCodegenOptions()->GetScriptStyle(), eScriptSingleFile);

    const QString text = SaveSection(installer);
    for (const QString& secret : {kSmtpPassword, kDBPassword, kAdminPassword}) {
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
        QString enciphered;
        // The search works only because EncryptText gives the same result for the same input and
        // the same key as the save did.
        ASSERT_TRUE(EncryptText(secret, enciphered));
        EXPECT_TRUE(text.contains(enciphered)) << secret.toStdString();
    }

    CSingleScriptInstaller fresh(m_form.get());
    ASSERT_EQ(LoadSection(fresh, text), 0) << text.toStdString();
    ExpectFilledRecord(fresh.GetLastInstall());
    ASSERT_EQ(fresh.m_arrInstallRecords.GetSize(), 1);
    ExpectFilledRecord(fresh.m_arrInstallRecords.GetAt(0));
    // Equal in value but two objects: the list holds a record of its own, so a change to the last
    // installation does not reach the list entry.
    EXPECT_NE(fresh.m_arrInstallRecords.GetAt(0), fresh.GetLastInstall());
    EXPECT_TRUE(fresh.IsFormInstalled());
    EXPECT_TRUE(fresh.IsInstalledManally());

    // ReInit has to clear the last installation as well as the list, since both were filled by the
    // load.
    fresh.ReInit();
    EXPECT_FALSE(fresh.IsFormInstalled());
    EXPECT_FALSE(fresh.IsInstalledManally());
    EXPECT_EQ(fresh.GetLastInstall(), nullptr);
    EXPECT_EQ(fresh.m_arrInstallRecords.GetSize(), 0);

    // A damaged section is an archive error, not a quiet half load.
    EXPECT_NE(LoadSection(fresh, text.left(text.size() / 2)), 0);
}

// One record per form URL: a new installation of the same address replaces
// the old record; a record that never got an address is only the last one.
TEST_F(InstallRecordTest, SetLastInstallKeepsOneRecordPerFormURL)
{
    CSingleScriptInstaller installer(m_form.get());
    CInstallRecordEx record;
    record.SetWebsiteName(QStringLiteral("first"));
    installer.SetLastInstall(&record);
    // Without a form URL there is no key for the list, so it stays empty while the last
    // installation is set. IsFormInstalled stays false as well.
    EXPECT_EQ(installer.m_arrInstallRecords.GetSize(), 0);
    EXPECT_EQ(installer.GetLastInstall()->GetWebsiteName(), "first");
    EXPECT_FALSE(installer.IsFormInstalled());

    // One record object is committed three times. The list grows to a, then to a and b; the third
    // call finds a again and replaces it in place, so index 0 reads "second" and b keeps index 1.
    record.Commit(QStringLiteral("http://a.example/contact.php"), m_form.get());
    installer.SetLastInstall(&record);
    record.Commit(QStringLiteral("http://b.example/contact.php"), m_form.get());
    record.SetInstallTime(QDateTime::currentDateTimeUtc());
    installer.SetLastInstall(&record);
    record.Commit(QStringLiteral("http://a.example/contact.php"), m_form.get());
    record.SetWebsiteName(QStringLiteral("second"));
    installer.SetLastInstall(&record);
    ASSERT_EQ(installer.m_arrInstallRecords.GetSize(), 2);
    EXPECT_EQ(installer.m_arrInstallRecords.GetAt(0)->GetWebsiteName(), "second");
    EXPECT_EQ(installer.m_arrInstallRecords.GetAt(1)->GetFormURL(), "http://b.example/contact.php");
    EXPECT_TRUE(installer.IsFormInstalled());
    EXPECT_FALSE(installer.IsInstalledManally()); // uploaded automatically

    // The installation list shows the form URLs and hands out the records.
    QComboBox combo;
    // Filling must clear the box first: with this entry kept, the count would be 3 and the indexes
    // would no longer match the list.
    combo.addItem(QStringLiteral("stale"));
    CFormMaintUtil::FillInstallList(&combo, &installer.m_arrInstallRecords);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "http://b.example/contact.php");
    // The box hands out the list's own record, not a copy, so the pointer is good only as long as
    // the list keeps that record. Index 2 is one past the end and gives null.
    EXPECT_EQ(CFormMaintUtil::GetInstallRecord(&combo, 1), installer.m_arrInstallRecords.GetAt(1));
    EXPECT_EQ(CFormMaintUtil::GetInstallRecord(&combo, 2), nullptr);
}

// One row of the URL test: the site's address, the publish folder as root and name, the install
// folder on the server, and the URL that must result.
struct SFormURLCase
{
    const char* webAddress;
    const char* publishRoot;
    const char* publishFolder;
    const char* folder;
    const char* expected;
};

TEST_F(InstallRecordTest, FormURLJoinsWebAddressFolderBelowThePublishFolderAndPage)
{
    // The rows cover a missing scheme, which becomes http, surplus slashes at the end of the
    // address, and folders inside and outside the publish folder. For example,
    // "/home/site/public_html/a/b/" loses the root and "public_html" and leaves "a/b", while
    // "other/place" lies outside and is kept whole. A folder equal to the publish folder adds
    // nothing to the URL.
    const SFormURLCase cases[] = {
        {"http://127.0.0.1:8080/", "/", "public_html", "public_html/contact",
         "http://127.0.0.1:8080/contact/contact.php"},
        {"example.com", "/", "", "forms/", "http://example.com/forms/contact.php"},
        {"https://example.com//", "/home/site", "public_html", "/home/site/public_html/a/b/",
         "https://example.com/a/b/contact.php"},
        {"http://example.com", "/home/site", "www", "www", "http://example.com/contact.php"},
        {"http://example.com", "/", "public_html", "other/place",
         "http://example.com/other/place/contact.php"},
    };
    CInstallRecordEx record;
    // The page name at the end of each expected URL comes from these options, as neither the
    // profile nor the folder names a page.
    record.GetCodegenOptions()->InitForm(m_form.get(), 0);
    for (const SFormURLCase& c : cases) {
        CServerProfile profile;
        profile.SetWebAddress(QString::fromUtf8(c.webAddress));
        profile.SetWebPublishFolder(QString::fromUtf8(c.publishRoot), QString::fromUtf8(c.publishFolder));
        EXPECT_EQ(record.MakeFormURL(&profile, QString::fromUtf8(c.folder)), QString::fromUtf8(c.expected))
            << c.folder;
    }

    // A folder copy: the install folder of the form below the local publish
    // folder, committed with the form's flags.
    CServerProfile copy;
    copy.SetUploadType(eUploadTypeCopyToFolder);
    copy.SetWebAddress(QStringLiteral("http://intranet/"));
    // The trailing slash must not be doubled when the form's folder is appended: the result is
    // "/var/www/html/contact".
    copy.GenerateFoldersFromWebPublishFolder(QStringLiteral("/var/www/html/"));
    const QString folder = copy.MakeInstallFolder(QStringLiteral("contact"));
    EXPECT_EQ(folder, "/var/www/html/contact");
    record.Commit(&copy, folder, m_form.get());
    EXPECT_EQ(record.GetFormURL(), "http://intranet/contact/contact.php");
    EXPECT_TRUE(record.m_bSavesToFile);
    EXPECT_TRUE(record.m_bLoggingEnabled);
    EXPECT_FALSE(record.m_bSavesToDatabase);
}

TEST_F(InstallRecordTest, FromAddressIsBadUnlessOnTheFormsHost)
{
    const struct
    {
        const char* url;
        const char* from;
        bool bad;
    } cases[] = {
        {"http://www.Example.com/f/contact.php", "forms@example.com", false},
        {"http://example.com/contact.php", "Forms <FORMS@EXAMPLE.COM>", false},
        {"http://WWW.example.com:8080/contact.php", "forms@example.com", false},
        {"http://example.com/contact.php", "forms@mail.example.com", true},
        {"http://example.com/contact.php", "forms@www.example.com", true},
        {"http://example.com/contact.php", "forms@other.org", true},
        {"http://example.com/contact.php", "", true},
    };
    for (const auto& c : cases) {
        CInstallRecordEx record;
        // The check needs the URL for its host, so the record is committed before it is asked.
        record.Commit(QString::fromUtf8(c.url), m_form.get());
        record.GetServerEmailSettings()->SetFromAddress(QString::fromUtf8(c.from));
        EXPECT_EQ(record.IsBadFromField(), c.bad) << c.url << " " << c.from;
    }
}

// Projects older than 1.3 carry the installer of the older program: it is
// read past whole, and what follows reads as usual.
TEST_F(InstallRecordTest, LegacyInstallerSectionIsSkippedWhole)
{
    CStringFile file;
    // The text of notes holds a brace that closes nothing and a line that only looks like the head
    // of an object. Skipping by counting braces would end at "line }", where the count falls to 0,
    // and leave the rest of the section to be read as the next object.
    file.InitContent(
        "QuillworksInstaller.4{\nnservers:2\nCServer.1{\nname:1\nmy server\n}\nnotes:3\nline }\n"
        "x.1{\nkey:value\n---|||StringEnd|||---\nlastinstalled:1\n}\npage_after.1{\nvalue:7\n}\n");
    CBetterTextArchiver archiver(&file, QString());
    qint32 value = 0;
    EXPECT_EQ(ErrorOf([&] {
                  // The load returns 1 both when it skipped a section and, in the second call,
                  // when none is there.
                  EXPECT_EQ(CQuilletInstaller().Load(&archiver), 1);
                  CEnhArchiver a(&archiver);
                  int version = 1;
                  // The object follows the skipped section directly, so loading it succeeds only
                  // if the skip stopped right behind the closing brace.
                  a.StartLoadingObject(QStringLiteral("page_after"), &version);
                  a.Load(QStringLiteral("value"), value);
                  a.EndLoadingObject(QStringLiteral("page_after"));
                  // Nothing more: nothing to skip.
                  EXPECT_EQ(CQuilletInstaller().Load(&archiver), 1);
              }),
              0);
    // The variable started at 0, so 7 shows that the value was really read from the text.
    EXPECT_EQ(value, 7);
}

} // namespace
