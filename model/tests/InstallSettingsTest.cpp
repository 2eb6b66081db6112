/*
 * Checks the server install settings: code generation options with folders and file names, mail
 * server, database and admin page, held as four parts of CServerInstallSettings. The central rule
 * is that a password is enciphered when it is set, is archived in that form and comes back in
 * plain from the getters. This needs a cipher key in the program settings, which the fixture
 * installs, and FillSettings() supplies one known set of values. Further tests cover path
 * building, web visibility, older archive versions and cloning.
 */
#include <memory>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "FormData.h"
#include "InstallSettings.h"
#include "ModelTestUtils.h"
#include "PasswordCipher.h"
#include "TestArchive.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// The test that removes the key puts this same value back, so that passwords enciphered before the
// removal can be read again.
const QString kCipherKey = QStringLiteral("Tq7Bx2Lm9Rv4Hw8Kz3N");

// Every test starts with the cipher key installed, as an installed program
// has it; a test that needs it missing removes it.
class InstallSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey); }
    // Runs even when a test stops at a failed check, so a removed key is back for whatever runs
    // next.
    void TearDown() override { BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey); }
};

// The text stored under a key written as one line of text ("key:1" and the
// text on the next line); empty when the key holds no such value.
QString StoredText(const QStringList& lines, const QString& key)
{
    // A missing key gives -1, and a key on the last line has nothing after it; both end in an
    // empty string instead of a read out of range. Whole lines are compared, so "Pwd:1" does not
    // match "SMTPPWD:1". An empty password is stored as "Pwd:0" and is not found either.
    const qsizetype at = lines.indexOf(key + QStringLiteral(":1"));
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
}

// Settings with every field away from its default.
void FillSettings(CServerInstallSettings& settings)
{
    // The getters hand out pointers to the parts inside settings, so the calls below change the
    // object itself. The password setters need the cipher key, so this helper has to run while it
    // is installed.
    CCodeGenOptions* options = settings.GetCodegenOptions();
    options->SetFolderSetting("contact.php", "img", "js", "css", "data", "inc", "tpl");
    options->SetOutputFolder("/srv/out");
    // Template files and PEAR are on in new settings, and the script style is 2. Setting each to
    // something else makes a field that is lost in the archive or in a copy visible.
    options->SetSeperateTemplFiles(false);
    options->SetScriptStyle(eScriptSingleFile);
    options->SetIntegrateWithPear(false);
    CServerEmailSettings* mail = settings.GetEmailSettings();
    mail->SetFromAddress("forms@example.com");
    mail->SetUseSMTP(1);
    // ASSERT_TRUE returns from the function it is used in, which is why this helper has to return
    // void.
    ASSERT_TRUE(mail->SetSMTPSettings("smtp.example.com", "mailer", "smtp-Secret1", 587));
    ASSERT_TRUE(settings.GetDBSettings()->SetDBSettings("db.example.com", "forms", "dbuser", "db-Secret2"));
    CAdminPageSettings* admin = settings.GetAdminPageSettings();
    admin->SetUsername("admin");
    ASSERT_TRUE(admin->SetPassword("admin-Secret3"));
    admin->EnableAdminPage(true);
}
} // namespace

TEST_F(InstallSettingsTest, NewSettingsHaveTheDefaults)
{
    CServerInstallSettings settings;
    const CCodeGenOptions* options = settings.GetCodegenOptions();
    QString fileName, images, scripts, style, formdata, includes, templ;
    options->GetFolderSetting(fileName, images, scripts, style, formdata, includes, templ);
    // Collecting the names in a list compares them in one step and in parameter order. The file
    // name is the one that starts out empty.
    EXPECT_EQ(QStringList({fileName, images, scripts, style, formdata, includes, templ}),
              QStringList({"", "images", "scripts", "style", "formdata", "includes", "templ"}));
    EXPECT_TRUE(options->IsIntegrateWithPear());
    EXPECT_TRUE(options->GetOutputFolder().isEmpty());
    EXPECT_TRUE(options->IsSeperateTemplateFiles());
    EXPECT_EQ(options->GetTemplFileExtension(), "txt");
    EXPECT_EQ(options->GetScriptStyle(), 2);
    EXPECT_TRUE(options->IsEncryptPasswords());

    const CServerEmailSettings* mail = settings.GetEmailSettings();
    // The variables start with other values, so the checks fail if GetSMTPSettings() leaves one of
    // them unwritten.
    QString host = "x", user = "x", password = "x";
    int port = 0;
    mail->GetSMTPSettings(host, user, password, port);
    EXPECT_TRUE(host.isEmpty() && user.isEmpty() && password.isEmpty());
    EXPECT_EQ(port, 25);
    EXPECT_FALSE(mail->IsUseSMTP());
    EXPECT_TRUE(mail->GetFromAddress().isEmpty());

    EXPECT_TRUE(settings.GetDBSettings()->GetPassword().isEmpty());
    // Status 1 means that the page was neither switched on, which is 3, nor off, which is 2.
    EXPECT_EQ(settings.GetAdminPageSettings()->GetAdminPageStatus(), 1);
}

TEST_F(InstallSettingsTest, FolderSettingKeepsTheArgumentOrder)
{
    CCodeGenOptions options;
    // Different letters make a swapped argument visible. After the file name come images, scripts,
    // styles, form data, server scripts and templates.
    options.SetFolderSetting("f.php", "a", "b", "c", "d", "e", "g");
    options.SetOutputFolder("/out");
    EXPECT_EQ(options.GetFormPageFileName(), "f.php");
    EXPECT_EQ(options.GetFormPagePath(), "/out/f.php");
    EXPECT_EQ(options.GetImagesPath(), "/out/a");
    EXPECT_EQ(options.GetJSFolderPath(), "/out/b");
    EXPECT_EQ(options.GetCSSFilePath(), "/out/c");
    EXPECT_EQ(options.GetFormdataFolderPath(), "/out/d");
    EXPECT_EQ(options.GetServerScriptFolderPath(), "/out/e");
    EXPECT_EQ(options.GetFolderPath(eFileTemplates), "/out/g");
}

TEST_F(InstallSettingsTest, FolderPathByKind)
{
    CCodeGenOptions options;
    // The output folder ends with a separator and the template folder begins with one, to test the
    // joint. A forward slash is put there whatever the parts use, while backslashes inside the
    // output folder stay: "C:\site\out\" and "img" give "C:\site\out/img".
    options.SetOutputFolder("C:\\site\\out\\");
    options.SetFolderSetting("f.php", "img", "js", "css", "data", "inc", "\\templ");
    struct SCase
    {
        int type;
        const char* path;
    };
    // Kinds 1 to 5 name a folder. The values 0, 6 and -1 lie outside that range and give an empty
    // path, without even the output folder. Styles are kind 2 and scripts kind 3, the reverse of
    // their order in SetFolderSetting().
    const SCase cases[] = {
        {1, "C:\\site\\out/img"},
        {2, "C:\\site\\out/css"},
        {3, "C:\\site\\out/js"},
        {4, "C:\\site\\out/templ"}, // one separator though both sides bring one
        {5, "C:\\site\\out/inc"},
        {0, ""},
        {6, ""},
        {-1, ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(options.GetFolderPath(c.type), QString(c.path)) << c.type;
}

TEST_F(InstallSettingsTest, OnlyTheOutputImageStyleAndScriptFoldersAreWebVisible)
{
    CCodeGenOptions options;
    // The capital letter is there for the last two checks: "/srv/out" and "/srv/Out/IMAGES" differ
    // from visible folders in case alone and must be refused.
    options.SetOutputFolder("/srv/Out");
    EXPECT_TRUE(options.IsWebVisibleFolder("/srv/Out"));
    EXPECT_TRUE(options.IsWebVisibleFolder(options.GetImagesPath()));
    EXPECT_TRUE(options.IsWebVisibleFolder(options.GetCSSFilePath()));
    EXPECT_TRUE(options.IsWebVisibleFolder(options.GetJSFolderPath()));
    // The data, script and template folders lie below the output folder too, so being inside a
    // visible folder does not make a folder visible.
    EXPECT_FALSE(options.IsWebVisibleFolder(options.GetFormdataFolderPath()));
    EXPECT_FALSE(options.IsWebVisibleFolder(options.GetServerScriptFolderPath()));
    EXPECT_FALSE(options.IsWebVisibleFolder(options.GetFolderPath(eFileTemplates)));
    EXPECT_FALSE(options.IsWebVisibleFolder("/srv/Out/IMAGES"));
    EXPECT_FALSE(options.IsWebVisibleFolder("/srv/out"));
}

TEST_F(InstallSettingsTest, InitFormNamesTheProcessorFileOnce)
{
    // Declared before the form, so that it outlives it: local objects are destroyed in reverse
    // order.
    CColorFactoryScope colours;
    CFormData form;
    form.SetFormName("contact");
    ASSERT_EQ(form.GetFormName(), "contact");
    // A new form asks for server-side processing without being told to; the ".php" expected below
    // rests on this.
    ASSERT_NE(form.NeedServerSideProcessing(), 0);

    CCodeGenOptions server;
    server.InitForm(&form, 0);
    EXPECT_EQ(server.GetFormPageFileName(), "contact.php");
    CCodeGenOptions forced;
    // The second argument wins over the form's need: with 1 the page is named ".html" although the
    // form still wants server-side processing.
    forced.InitForm(&form, 1);
    EXPECT_EQ(forced.GetFormPageFileName(), "contact.html");

    // With the need switched off on the form itself, the same call with 0 gives ".html" as well.
    form.SetSeverSideProcessingReqd(0);
    CCodeGenOptions plain;
    plain.InitForm(&form, 0);
    EXPECT_EQ(plain.GetFormPageFileName(), "contact.html");

    // A name that is set stays.
    server.InitForm(&form, 1);
    EXPECT_EQ(server.GetFormPageFileName(), "contact.php");

    server.SetOutputFolder("/out");
    server.ClearFormSpecificFields();
    EXPECT_TRUE(server.GetFormPageFileName().isEmpty());
    EXPECT_TRUE(server.GetOutputFolder().isEmpty());
    // The folder names survive the clearing; only the file name and output folder go. An empty
    // output folder joined with "images" leaves "/images".
    EXPECT_EQ(server.GetImagesPath(), "/images");
}

TEST_F(InstallSettingsTest, PasswordsAreHeldEncipheredAndReadInPlain)
{
    CServerInstallSettings settings;
    FillSettings(settings);
    QString host, user, password;
    int port = 0;
    settings.GetEmailSettings()->GetSMTPSettings(host, user, password, port);
    // The port is turned into text so that one list comparison covers the four values in order.
    EXPECT_EQ(QStringList({host, user, password, QString::number(port)}),
              QStringList({"smtp.example.com", "mailer", "smtp-Secret1", "587"}));
    EXPECT_EQ(settings.GetEmailSettings()->GetSMTPServerName(), "smtp.example.com");

    QString server, db;
    settings.GetDBSettings()->GetDBSettings(server, db, user, password);
    EXPECT_EQ(QStringList({server, db, user, password}),
              QStringList({"db.example.com", "forms", "dbuser", "db-Secret2"}));
    EXPECT_EQ(settings.GetDBSettings()->GetPassword(), "db-Secret2");
    EXPECT_EQ(settings.GetAdminPageSettings()->GetPassword(), "admin-Secret3");
    EXPECT_EQ(settings.GetAdminPageSettings()->GetUserNameW(), "admin");
}

TEST_F(InstallSettingsTest, SaveAndLoadEveryFieldWithoutAClearPassword)
{
    CServerInstallSettings source;
    FillSettings(source);
    // Turned off on purpose: the checks below show that passwords are enciphered in the archive
    // all the same, and that the switch itself is not stored.
    source.GetCodegenOptions()->SetEncryptPasswords(0);
    CTestArchive archive;
    archive.Save(&source);

    const QString text = archive.Text();
    // The last entry is the part common to the other three, so a password stored in clear only in
    // part is caught too. Letter case is ignored.
    for (const char* secret : {"smtp-Secret1", "db-Secret2", "admin-Secret3", "Secret"})
        EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << secret;
    // What is stored is the cipher text of each password, in upper-case hex.
    const QStringList lines = archive.BodyLines();
    const struct
    {
        const char* key;
        const char* plain;
    } stored[] = {{"SMTPPWD", "smtp-Secret1"}, {"Pwd", "db-Secret2"}, {"Password", "admin-Secret3"}};
    for (const auto& s : stored) {
        const QString hex = StoredText(lines, s.key);
        // Sixteen hex digits are eight bytes. The text has to consist of whole groups of that
        // size, and at least one, so an empty value fails.
        EXPECT_TRUE(QRegularExpression("^([0-9A-F]{16})+$").match(hex).hasMatch()) << s.key;
        QString plain;
        // The form alone proves little; the text must also decipher to exactly the password that
        // was set.
        EXPECT_EQ(DecryptText(hex, plain), 1);
        EXPECT_EQ(plain, s.plain);
    }

    CServerInstallSettings loaded;
    archive.Load(&loaded);
    // Saving the loaded object gives the same text: every archived field came back.
    CTestArchive again;
    again.Save(&loaded);
    // The comparison includes the cipher texts, so a change that made them differ from one save to
    // the next would fail here.
    EXPECT_EQ(again.BodyLines(), archive.BodyLines());
    EXPECT_EQ(loaded.GetDBSettings()->GetPassword(), "db-Secret2");
    // Status 3 comes from EnableAdminPage(true) in FillSettings(); a new object has 1.
    EXPECT_EQ(loaded.GetAdminPageSettings()->GetAdminPageStatus(), 3);
    // eScriptSingleFile is stored as 1; a new object has 2.
    EXPECT_EQ(loaded.GetCodegenOptions()->GetScriptStyle(), 1);
    EXPECT_FALSE(loaded.GetCodegenOptions()->IsSeperateTemplateFiles());
    EXPECT_FALSE(loaded.GetCodegenOptions()->IsIntegrateWithPear());
    EXPECT_EQ(loaded.GetCodegenOptions()->GetFormPagePath(), "/srv/out/contact.php");
    EXPECT_TRUE(loaded.GetEmailSettings()->IsUseSMTP());
    EXPECT_EQ(loaded.GetEmailSettings()->GetFromAddress(), "forms@example.com");
    // The switch is not archived: a new object keeps it on.
    EXPECT_TRUE(loaded.GetCodegenOptions()->IsEncryptPasswords());
}

TEST_F(InstallSettingsTest, ArchiveObjectLayout)
{
    CServerInstallSettings settings;
    CTestArchive archive;
    archive.Save(&settings);
    QStringList skeleton;
    // Reduces the body to its structure: headers and closing braces stay whole, "Port:25" becomes
    // "Port", and a line without a colon, such as a text on its own line, is dropped. A stored
    // text with a colon would be taken for a key, so the settings are left at their defaults.
    for (const QString& line : archive.BodyLines()) {
        if (line.endsWith('{') || line == "}")
            skeleton << line;
        else if (line.contains(':'))
            skeleton << line.section(':', 0, 0);
    }
    // The number after the dot is the object's version. The settings object and the admin page
    // object are at 2, and the next two tests read version 1 of each.
    const QStringList expected = {"CServerInstallSettings.2{",
                                  "CCodeGenOptions.1{",
                                  "IntergratePear",
                                  "FormProcFileName",
                                  "FormDataFolder",
                                  "ImagesFolder",
                                  "JSFolder",
                                  "CSSFolder",
                                  "ServerScriptFolder",
                                  "TemplatesFolder",
                                  "OutputFolder",
                                  "SeperateTemplateFiles",
                                  "TemplFileExtension",
                                  "ScriptStyle",
                                  "}",
                                  "CServerEmailSettings.1{",
                                  "FromAddress",
                                  "UseSMTP",
                                  "SMTPHost",
                                  "SMTPUName",
                                  "SMTPPWD",
                                  "Port",
                                  "}",
                                  "CDBSettings.1{",
                                  "ServerName",
                                  "DBName",
                                  "UserName",
                                  "Pwd",
                                  "}",
                                  "CAdminPageSettings.2{",
                                  "UserName",
                                  "Password",
                                  "AdminPageStatus",
                                  "}",
                                  "}"};
    EXPECT_EQ(skeleton, expected);
}

TEST_F(InstallSettingsTest, FirstVersionHasNoAdminPageObject)
{
    CServerInstallSettings source;
    FillSettings(source);
    CTestArchive archive;
    archive.Save(&source);
    QStringList lines = archive.BodyLines();
    SetObjectVersion(lines, "CServerInstallSettings", 1);
    const qsizetype start = lines.indexOf("CAdminPageSettings.2{");
    // Must hold before the iterator arithmetic below, which an index of -1 would send out of
    // range.
    ASSERT_GE(start, 0);
    // The admin page object contains no other object, so the first "}" after its header is its
    // own. The + 1 takes that brace into the erased range and leaves the one that closes the outer
    // object.
    lines.erase(lines.begin() + start, lines.begin() + lines.indexOf("}", start) + 1);
    ASSERT_TRUE(archive.SetBodyLines(lines));

    CServerInstallSettings loaded;
    archive.Load(&loaded);
    // The source had status 3 and a user name, so 1 and an empty name show that the part was left
    // as new. The database part, stored before it, loads as usual.
    EXPECT_EQ(loaded.GetAdminPageSettings()->GetAdminPageStatus(), 1);
    EXPECT_TRUE(loaded.GetAdminPageSettings()->GetUserNameW().isEmpty());
    EXPECT_EQ(loaded.GetDBSettings()->GetPassword(), "db-Secret2");
}

TEST_F(InstallSettingsTest, FirstAdminPageVersionReadsTheOnOffSwitch)
{
    // Version 1 stored a switch: 1 and 7 both load as on, status 3, and 0 loads as off, status 2.
    // Status 1 does not come out of such a file.
    for (const int enabled : {1, 0, 7}) {
        CAdminPageSettings source;
        source.SetUsername("boss");
        ASSERT_TRUE(source.SetPassword("pw"));
        CTestArchive archive;
        archive.Save(&source);
        QStringList lines = archive.BodyLines();
        SetObjectVersion(lines, "CAdminPageSettings", 1);
        // The returned index is where the removed line stood, so the old key takes the place of
        // the new one, after the user name and password.
        const qsizetype at = RemoveNumberKey(lines, "AdminPageStatus");
        lines.insert(at, QStringLiteral("AdminPageEnabled:%1").arg(enabled));
        ASSERT_TRUE(archive.SetBodyLines(lines));

        CAdminPageSettings loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetAdminPageStatus(), enabled ? 3 : 2) << enabled;
        EXPECT_EQ(loaded.GetUserNameW(), "boss");
        EXPECT_EQ(loaded.GetPassword(), "pw");
    }
}

TEST_F(InstallSettingsTest, AdminPageStatus)
{
    CAdminPageSettings admin;
    admin.EnableAdminPage(true);
    EXPECT_EQ(admin.GetAdminPageStatus(), 3);
    admin.EnableAdminPage(false);
    EXPECT_EQ(admin.GetAdminPageStatus(), 2);
    // Clearing goes back to the undecided 1, not to the 2 of a page that was switched off.
    admin.ClearInstallSpecificFields();
    EXPECT_EQ(admin.GetAdminPageStatus(), 1);
}

TEST_F(InstallSettingsTest, WithoutTheCipherKeyPasswordSettersKeepTheOldPassword)
{
    CServerInstallSettings settings;
    // The settings are filled while the key is still there, as the password setters fail without
    // it. Only then is it removed.
    FillSettings(settings);
    BvnRemoveAppSettingValue(QStringLiteral("PasswordCipherKey"));

    CServerEmailSettings* mail = settings.GetEmailSettings();
    EXPECT_FALSE(mail->SetSMTPSettings("other.example.com", "u2", "new-Secret", 2525));
    EXPECT_EQ(mail->GetSMTPServerName(), "other.example.com"); // the rest is set
    // The new passwords share the word "Secret" with the old ones, so the single search of the
    // archive text below covers both sets.
    EXPECT_FALSE(settings.GetDBSettings()->SetDBSettings("s", "d", "u", "new-Secret"));
    EXPECT_FALSE(settings.GetAdminPageSettings()->SetPassword("new-Secret"));

    // Nothing is saved in clear, and no password was emptied.
    CTestArchive archive;
    // Saving works without the key, because the parts already hold their passwords enciphered.
    archive.Save(&settings);
    EXPECT_FALSE(archive.Text().contains("Secret"));
    for (const char* key : {"SMTPPWD", "Pwd", "Password"})
        EXPECT_FALSE(StoredText(archive.BodyLines(), key).isEmpty()) << key;

    // The old passwords were enciphered with this key, so it has to be back before they are read.
    // Getting them in plain shows that the refused calls did not touch them.
    BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey);
    QString host, user, password;
    int port = 0;
    mail->GetSMTPSettings(host, user, password, port);
    EXPECT_EQ(password, "smtp-Secret1");
    EXPECT_EQ(settings.GetDBSettings()->GetPassword(), "db-Secret2");
    EXPECT_EQ(settings.GetAdminPageSettings()->GetPassword(), "admin-Secret3");
}

TEST_F(InstallSettingsTest, AnEmptyPasswordClearsTheStoredOne)
{
    CServerInstallSettings settings;
    FillSettings(settings);
    // Setting an empty password counts as success and drops the old one, unlike a refused call,
    // which keeps it.
    EXPECT_TRUE(settings.GetEmailSettings()->SetSMTPSettings("h", "u", "", 25));
    EXPECT_TRUE(settings.GetDBSettings()->SetDBSettings("s", "d", "u", ""));
    EXPECT_TRUE(settings.GetAdminPageSettings()->SetPassword(""));
    EXPECT_TRUE(settings.GetDBSettings()->GetPassword().isEmpty());
    EXPECT_TRUE(settings.GetAdminPageSettings()->GetPassword().isEmpty());
    CTestArchive archive;
    archive.Save(&settings);
    // The 0 after the key says that no text follows; a stored password has "SMTPPWD:1" and its
    // text on the next line.
    EXPECT_TRUE(archive.BodyLines().contains("SMTPPWD:0"));
    EXPECT_TRUE(archive.BodyLines().contains("Pwd:0"));
    EXPECT_TRUE(archive.BodyLines().contains("Password:0"));
}

TEST_F(InstallSettingsTest, CloneMakesSeparateParts)
{
    CServerInstallSettings source;
    FillSettings(source);
    // Moves the switch off its default, so the check on the clone can tell a copied value from a
    // new object's. The archive does not carry this switch, so cloning by way of an archive would
    // lose it.
    source.GetCodegenOptions()->SetEncryptPasswords(0);
    // The caller owns the object that Clone() returns; the unique_ptr deletes it even when a check
    // ends the test early.
    const std::unique_ptr<CServerInstallSettings> clone(source.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->GetCodegenOptions(), source.GetCodegenOptions());
    EXPECT_FALSE(clone->GetCodegenOptions()->IsEncryptPasswords()); // CopyTo copies the switch
    EXPECT_EQ(clone->GetDBSettings()->GetPassword(), "db-Secret2");
    EXPECT_EQ(clone->GetAdminPageSettings()->GetAdminPageStatus(), 3);

    // Changes one value in each of the clone's four parts. If a part were shared, the change would
    // reach the source, which must keep what FillSettings() gave it.
    clone->SetOutputFolder("/elsewhere");
    clone->GetDBSettings()->SetDBSettings("s", "d", "u", "changed");
    clone->GetAdminPageSettings()->EnableAdminPage(false);
    clone->GetEmailSettings()->SetFromAddress("other@example.com");
    EXPECT_EQ(source.GetCodegenOptions()->GetOutputFolder(), "/srv/out");
    EXPECT_EQ(source.GetDBSettings()->GetPassword(), "db-Secret2");
    EXPECT_EQ(source.GetAdminPageSettings()->GetAdminPageStatus(), 3);
    EXPECT_EQ(source.GetEmailSettings()->GetFromAddress(), "forms@example.com");
}
