// Server and website profiles in their files of the user's data folder:
// what comes back after saving, how passwords are kept, the file's mode,
// and failures.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "InstallRecord.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "ServerProfile.h"
#include "SiteTestSupport.h"
#include "WebsiteProfile.h"
#include "archiveerror.h"
#include "filetestutils.h"
#include "testenv.h"

namespace {

// Round trips for lists of server and website profiles: a test fills an array, saves it, loads the
// file into a second array and compares what comes back. Loading into a fresh object matters,
// since the first one still holds its values in memory. Errors reach the tests as exceptions,
// which ErrorOf turns into a number, zero where saving or loading went through. The tests share
// the two profile files on disk, so the fixture clears both before each test. The two passwords
// below are distinctive texts, which lets a search of the test folder find them if they were
// written as they are.
const QString kRememberedPassword = QStringLiteral("Remembered-Pa55");
const QString kTypedPassword = QStringLiteral("Typed-Only-Pa55");

// Masking with 0777 keeps the permission bits and drops the file type: a regular file's 0100600
// becomes 0600. A failed stat gives -1, which no masked mode can equal, so a missing file fails
// the comparison instead of passing unnoticed.
int FileMode(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

class ProfileTest : public ::testing::Test
{
protected:
    // The build tree's settings hold the key that enciphers passwords.
    void SetUp() override
    {
        ASSERT_TRUE(ApplyRuntimeSettings());
        // The return values are ignored because a file that does not exist yet is fine here.
        // Without the removal, profiles saved by an earlier test would still be on disk for the
        // next one.
        QFile::remove(CServerProfileArray::GetFilePath());
        QFile::remove(CWebsiteProfileArray::GetFilePath());
    }
    void TearDown() override { BvnResetSettings(); }
};

// Two profiles take opposite remember and passive flags, so that one run shows a password that is
// stored and one that is dropped on saving. The list is then reduced and saved again.
TEST_F(ProfileTest, ServerProfilesComeBackWithOnlyTheRememberedPassword)
{
    EXPECT_EQ(CServerProfile().GetFTPSecurity(), eFTPTLSIfOffered);

    CServerProfile main;
    main.SetProfileName(QStringLiteral("Main site"));
    main.SetWebAddress(QStringLiteral("www.example.com"));
    // The last two arguments are the remember and passive flags, in the order GetFTPLoginInfo
    // hands them back: 1, 0 here and 0, 1 for the second profile.
    main.SetFTPLoginInfo(QStringLiteral("ftp.example.com:2121"), QStringLiteral("site"), kRememberedPassword,
                         1, 0);
    main.SetFTPSecurity(eFTPTLSRequired);
    main.SetWebPublishFolder(QStringLiteral("/home/site"), QStringLiteral("/home/site/public_html"));
    CServerProfile typed;
    typed.SetProfileName(QStringLiteral("Test site"));
    typed.SetWebAddress(QStringLiteral("https://test.example.com"));
    typed.SetFTPLoginInfo(QStringLiteral("test.example.com"), QStringLiteral("tester"), kTypedPassword, 0, 1);
    // The password is usable in memory although it is not marked for saving; after loading, the
    // same profile has none.
    EXPECT_TRUE(typed.GetPwd() == kTypedPassword && !typed.IsPasswordSaved());

    CServerProfileArray profiles;
    // AddProfile returns the index of the entry. The third call gives 0 again and the size stays
    // 2, and the address found after loading is the one set just before that call.
    EXPECT_EQ(profiles.AddProfile(main), 0);
    EXPECT_EQ(profiles.AddProfile(typed), 1);
    main.SetWebAddress(QStringLiteral("http://example.com/"));
    EXPECT_EQ(profiles.AddProfile(main), 0); // the same name replaces
    EXPECT_EQ(profiles.GetSize(), 2);
    ASSERT_EQ(ErrorOf([&] { profiles.Save(); }), 0);

    const QString path = CServerProfileArray::GetFilePath();
    EXPECT_TRUE(path.startsWith(BvnTestRoot()));
    EXPECT_EQ(FileMode(path), 0600);
    EXPECT_EQ(sitetest::FilesHolding(BvnTestRoot(), kRememberedPassword), QStringList());
    EXPECT_EQ(sitetest::FilesHolding(BvnTestRoot(), kTypedPassword), QStringList());

    CServerProfileArray loaded;
    ASSERT_EQ(ErrorOf([&] { EXPECT_EQ(loaded.Load(), 1); }), 0);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_LT(loaded.Find(QStringLiteral("Missing")), 0);
    // Names are matched without regard to case, as the search for MAIN SITE below shows, so only a
    // name that is truly absent gives a negative index or a null pointer.
    EXPECT_EQ(loaded.FindProfile(QStringLiteral("missing")), nullptr);
    const CServerProfile* back = loaded.FindProfile(QStringLiteral("MAIN SITE"));
    ASSERT_NE(back, nullptr);
    QString server, user, password;
    // Both start as the opposite of what is expected, so an output the call left untouched would
    // fail the checks.
    int remember = 0, passive = 1;
    back->GetFTPLoginInfo(server, user, password, remember, passive);
    EXPECT_EQ(server, "ftp.example.com:2121");
    EXPECT_EQ(user, "site");
    EXPECT_EQ(password, kRememberedPassword);
    EXPECT_TRUE(back->IsPasswordSaved());
    EXPECT_EQ(remember, 1);
    EXPECT_EQ(passive, 0);
    EXPECT_EQ(back->GetFTPSecurity(), eFTPTLSRequired);
    EXPECT_EQ(back->GetWebAddress(), "http://example.com/");
    // The publish folder comes back relative to the root: /home/site/public_html under /home/site
    // gives public_html, and the install folder adds the form's name to that.
    EXPECT_EQ(back->GetWebPublishRoot(), "/home/site");
    EXPECT_EQ(back->GetWebPublishFolder(), "public_html");
    EXPECT_EQ(back->MakeInstallFolder(QStringLiteral("contact")), "public_html/contact");
    const CServerProfile* other = loaded.FindProfile(QStringLiteral("Test site"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GetPwd().isEmpty());
    EXPECT_FALSE(other->IsPasswordSaved());
    EXPECT_EQ(other->GetWebAddressNoScheme(), "test.example.com");
    // Works on a copy, so the loaded list keeps its name for the second save.
    CServerProfile unnamed(*other);
    unnamed.SetProfileName(QString());
    unnamed.CreateServerProfileNameIfEmpty();
    EXPECT_EQ(unnamed.GetProfileName(), "test.example.com");

    // Index 0 is Main site. Removal changes the list in memory; the save that follows carries it
    // to the file, where Test site moves up to index 0.
    loaded.Remove(0);
    ASSERT_EQ(ErrorOf([&] { loaded.Save(); }), 0);
    CServerProfileArray again;
    ASSERT_EQ(ErrorOf([&] { again.Load(); }), 0);
    ASSERT_EQ(again.GetSize(), 1);
    EXPECT_EQ(again.GetAt(0)->GetProfileName(), "Test site");
    EXPECT_EQ(again.GetAt(1), nullptr);
}

// A profile stored before the FTP security choice existed asks for TLS when
// the server offers it.
TEST_F(ProfileTest, ProfileStoredWithoutSecurityChoiceTakesTLSWhenOffered)
{
    CServerProfileArray profiles;
    CServerProfile plain;
    plain.SetProfileName(QStringLiteral("Old"));
    // Plain differs from the expected default, so a stored choice that was still being read could
    // not pass for the default.
    plain.SetFTPSecurity(eFTPPlain);
    profiles.AddProfile(plain);
    ASSERT_EQ(ErrorOf([&] { profiles.Save(); }), 0);
    const QString path = CServerProfileArray::GetFilePath();
    QByteArray bytes = ReadBytes(path);
    // Replacing a text that does not occur changes nothing and reports nothing. This check makes
    // sure both edits below really turn the file into the older form, with version 1 and no
    // security line.
    ASSERT_TRUE(bytes.contains("CServerProfile.2{\r\n") && bytes.contains("FTPSecurity:0\r\n"));
    bytes.replace("CServerProfile.2{\r\n", "CServerProfile.1{\r\n");
    bytes.replace("FTPSecurity:0\r\n", "");
    ASSERT_TRUE(WriteBytes(path, bytes));

    CServerProfileArray loaded;
    ASSERT_EQ(ErrorOf([&] { loaded.Load(); }), 0);
    ASSERT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded.GetAt(0)->GetFTPSecurity(), eFTPTLSIfOffered);
}

// A save that cannot be completed throws and leaves the saved list and no
// stray file; a damaged file throws on loading and leaves the list in memory.
TEST_F(ProfileTest, FailedSaveAndDamagedFileThrow)
{
    CServerProfileArray profiles;
    CServerProfile profile;
    profile.SetProfileName(QStringLiteral("Kept"));
    profiles.AddProfile(profile);

    const QString path = CServerProfileArray::GetFilePath();
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file belongs
    EXPECT_NE(ErrorOf([&] { profiles.Save(); }), 0);
    // QDir::Files leaves out folders, so the one blocking the path is not counted and only a
    // leftover file would appear.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    // The folder has to go before a file can be written at this path, and the fixture's
    // QFile::remove would not delete it for later tests.
    ASSERT_TRUE(QDir(path).removeRecursively());

    ASSERT_TRUE(WriteBytes(path, "not an archive\r\n"));
    EXPECT_NE(ErrorOf([&] { profiles.Load(); }), 0);
    // The one profile added above is still there, so a failed load must not empty the list first.
    EXPECT_EQ(profiles.GetSize(), 1);
}

// Settings travel from one install record into a site's profile, through the file, and into a
// second record that starts with different folder names.
TEST_F(ProfileTest, WebsiteProfileCarriesTheRecordsDefaultsButNotTheFormPage)
{
    CWebsiteProfileArray sites;
    // GetProfile adds an entry when the name is unknown and otherwise returns the existing one,
    // ignoring case. Looking a site up can therefore make the list longer.
    CWebsiteProfile* site = sites.GetProfile(QStringLiteral("www.example.com"));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(sites.GetProfile(QStringLiteral("WWW.Example.com")), site);
    EXPECT_EQ(sites.GetSize(), 1);

    CInstallRecordEx record;
    record.SetUploadMethod(eUploadManual);
    record.SetInstallProfile(QStringLiteral("Main site"), QStringLiteral("public_html/forms"));
    CCodeGenOptions* options = record.GetCodegenOptions();
    options->SetScriptStyle(eScriptSingleFile);
    options->SetFolderSetting(QStringLiteral("contact.php"), QStringLiteral("img"), QStringLiteral("js"),
                              QStringLiteral("css"), QStringLiteral("data"), QStringLiteral("inc"),
                              QStringLiteral("tpl"));
    record.GetServerEmailSettings()->SetFromAddress(QStringLiteral("forms@example.com"));
    ASSERT_TRUE(record.GetServerEmailSettings()->SetSMTPSettings(
        QStringLiteral("smtp.example.com"), QStringLiteral("mailer"), kTypedPassword, 25));
    ASSERT_TRUE(record.GetDBSettings()->SetDBSettings(QStringLiteral("db"), QStringLiteral("forms"),
                                                      QStringLiteral("dbuser"), kRememberedPassword));
    record.GetAdminPageSettings()->EnableAdminPage(false);
    EXPECT_EQ(site->Save(&record), 1);
    // Called only to add a second site by name; nothing is saved into it, which the last part of
    // the test relies on.
    sites.GetProfile(QStringLiteral("new.example.com"));
    ASSERT_EQ(ErrorOf([&] { sites.Save(); }), 0);
    EXPECT_EQ(FileMode(CWebsiteProfileArray::GetFilePath()), 0600);
    EXPECT_EQ(sitetest::FilesHolding(BvnTestRoot(), kTypedPassword), QStringList());

    CWebsiteProfileArray loaded;
    ASSERT_EQ(ErrorOf([&] { loaded.Load(); }), 0);
    ASSERT_EQ(loaded.GetSize(), 2);
    CInstallRecordEx other;
    // Each name differs from the one in the first record, so every value read back shows which
    // record it came from.
    other.GetCodegenOptions()->SetFolderSetting(QStringLiteral("survey.php"), QStringLiteral("images"),
                                                QStringLiteral("scripts"), QStringLiteral("style"),
                                                QStringLiteral("formdata"), QStringLiteral("includes"),
                                                QStringLiteral("templ"));
    EXPECT_EQ(loaded.GetProfile(QStringLiteral("www.example.com"))->Load(&other), 1);
    EXPECT_EQ(other.GetWebsiteName(), "www.example.com");
    EXPECT_EQ(other.GetUploadMethod(), eUploadManual);
    QString profile, folder;
    other.GetInstallProfile(profile, folder);
    EXPECT_EQ(profile, "Main site");
    EXPECT_EQ(folder, "public_html/forms");
    EXPECT_EQ(other.GetCodegenOptions()->GetScriptStyle(), eScriptSingleFile);
    QString fileName, images, scripts, style, formdata, includes, templ;
    other.GetCodegenOptions()->GetFolderSetting(fileName, images, scripts, style, formdata, includes, templ);
    // The form page stays survey.php, the second record's own, while the six folders are replaced
    // by those of the profile.
    EXPECT_EQ(QStringList({fileName, images, scripts, style, formdata, includes, templ}),
              QStringList({"survey.php", "img", "js", "css", "data", "inc", "tpl"}));
    EXPECT_EQ(other.GetServerEmailSettings()->GetFromAddress(), "forms@example.com");
    QString host, user, password;
    int port = 0;
    other.GetServerEmailSettings()->GetSMTPSettings(host, user, password, port);
    EXPECT_EQ(password, kTypedPassword);
    EXPECT_EQ(other.GetDBSettings()->GetPassword(), kRememberedPassword);
    EXPECT_EQ(other.GetAdminPageSettings()->GetAdminPageStatus(), eAdminPageDisabled);

    // A web site only named has no defaults: the record keeps its own.
    CInstallRecordEx fresh;
    fresh.GetServerEmailSettings()->SetFromAddress(QStringLiteral("keep@example.org"));
    // Load returns 1 here too and sets the website name, but the sender address set above must
    // survive.
    EXPECT_EQ(loaded.GetProfile(QStringLiteral("new.example.com"))->Load(&fresh), 1);
    EXPECT_EQ(fresh.GetWebsiteName(), "new.example.com");
    EXPECT_EQ(fresh.GetServerEmailSettings()->GetFromAddress(), "keep@example.org");
}

} // namespace
