/*
 * Checks a list of user names with enciphered passwords and the ways it travels: as one line of
 * text, through the user settings file and through an archive. Passwords go in as plain text and
 * come out of GetPassword() the same, while the stored forms must hold cipher text. The key comes
 * from an application setting that the logins share, so it must be set before a password is added.
 * Reading text or the global setting replaces the list, whereas loading an archive adds to it.
 */
#include <memory>
#include <sys/stat.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "InvalidArgException.h"
#include "PasswordCipher.h"
#include "QletConfigControl.h"
#include "TestArchive.h"
#include "UserLogins.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
const QString kCipherKey = QStringLiteral("Tq7Bx2Lm9Rv4Hw8Kz3N");

class UserLoginsTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey); }
    // One test removes the key, so it is put back here for the tests that run after it in the same
    // process.
    void TearDown() override { BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey); }
};

// Takes one value out of the user settings file, leaving the others.
void RemoveUserSetting(const QString& name)
{
    QFile file(BvnSettingsFilePath(false));
    // ASSERT leaves just this helper, not the test that called it, so the caller has to check
    // afterwards that the setting is gone.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject values = root.value("values").toObject();
    ASSERT_TRUE(values.contains(name));
    values.remove(name);
    root.insert("values", values);
    BvnWriteSettingsFile(false, QJsonDocument(root).toJson());
}

QStringList Names(const CUserLogins& logins)
{
    QStringList names;
    for (int i = 0; i < logins.GetSize(); ++i)
        names << logins.GetUserNameW(i);
    return names;
}

QStringList Passwords(const CUserLogins& logins)
{
    QStringList passwords;
    for (int i = 0; i < logins.GetSize(); ++i)
        passwords << logins.GetAt(i)->GetPassword();
    return passwords;
}
} // namespace

TEST_F(UserLoginsTest, TextFormHoldsNamesAndEncipheredPasswords)
{
    CUserLogins logins;
    EXPECT_EQ(logins.AddLogin("anna", "first Pass"), 0);
    EXPECT_EQ(logins.AddLogin("bert", "zweites Paßwort"), 1);
    const QString text = logins.ToString();
    EXPECT_FALSE(text.contains("Pass", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains("Paßwort"));
    // Logins are joined by a comma without a space, and each cipher text is a whole number of
    // 16-digit groups, that is, of 8-byte blocks. Group 1 is all of anna's cipher text, since the
    // inner group holds just the last repeat.
    const QRegularExpression form("^anna:(([0-9A-F]{16})+),bert:(([0-9A-F]{16})+)$");
    const QRegularExpressionMatch match = form.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    QString plain;
    ASSERT_EQ(DecryptText(match.captured(1), plain), 1);
    EXPECT_EQ(plain, "first Pass");

    CUserLogins rebuilt;
    rebuilt.AddLogin("stale", "x");
    rebuilt.FromString(text);
    EXPECT_EQ(Names(rebuilt), QStringList({"anna", "bert"}));
    EXPECT_EQ(Passwords(rebuilt), QStringList({"first Pass", "zweites Paßwort"}));
    EXPECT_EQ(rebuilt.ToString(), text);
}

// Commas separate logins, and the first colon in a piece separates the name from the cipher text,
// so a:b:c has the name a and the rest b:c. A piece without a colon still adds a login, with empty
// name and password, because CUserLoginEx::FromString leaves the new object as it was.
TEST_F(UserLoginsTest, FromStringPieces)
{
    struct SCase
    {
        const char* text;
        QStringList names;
    };
    const SCase cases[] = {
        {"", {}},          {",,", {}},
        {"nocolon", {""}}, {" a:1 , b:2 ,", {"a", "b"}}, // pieces trimmed, empty ones skipped
        {"a:b:c", {"a"}},                                // the first colon splits
        {":ABCD", {""}},
    };
    for (const SCase& c : cases) {
        CUserLogins logins;
        logins.FromString(c.text);
        EXPECT_EQ(Names(logins), c.names) << c.text;
    }
    CUserLoginEx login;
    login.FromString("a:b:c");
    EXPECT_EQ(login.ToString(), "a:b:c");
    login.FromString("without separator");
    EXPECT_EQ(login.GetUserNameW(), "a"); // unchanged
    CUserLogins blank;
    blank.FromString("nocolon");
    ASSERT_EQ(blank.GetSize(), 1);
    EXPECT_TRUE(blank.GetAt(0)->GetPassword().isEmpty());
}

// The second argument is an index to pass over, with -1 for none, which lets a caller look for
// another login of the same name: skipping index 0 finds the second Anna at 2.
TEST_F(UserLoginsTest, FindUserIsExactAndCanSkipAnIndex)
{
    CUserLogins logins;
    logins.AddLogin("Anna", "1");
    logins.AddLogin("bert", "2");
    logins.AddLogin("Anna", "3"); // duplicates are not refused
    EXPECT_EQ(logins.GetSize(), 3);
    EXPECT_EQ(logins.FindUser("Anna", -1), 0);
    EXPECT_EQ(logins.FindUser("Anna", 0), 2);
    EXPECT_EQ(logins.FindUser("bert", 1), -1);
    EXPECT_EQ(logins.FindUser("anna", -1), -1);
    EXPECT_EQ(logins.FindUser("ANNA"), -1);
    EXPECT_EQ(logins.FindUser("", -1), -1);
}

TEST_F(UserLoginsTest, DisplayStringAndNamesByIndex)
{
    CUserLogins logins;
    EXPECT_EQ(logins.GetDisplayString(), "");
    logins.AddLogin("solo", "p");
    EXPECT_EQ(logins.GetDisplayString(), "solo");
    logins.AddLogin("duo", "p");
    EXPECT_EQ(logins.GetDisplayString(), "solo, duo");
    // The two accessors treat a bad index differently: GetUserNameW throws and GetAt returns null.
    // With two logins, 2 is the first index out of range.
    EXPECT_THROW(logins.GetUserNameW(2), CInvalidArgException);
    EXPECT_THROW(logins.GetUserNameW(-1), CInvalidArgException);
    EXPECT_EQ(logins.GetAt(2), nullptr);
}

// Users are matched by name, and a match keeps its own password: anna stays with mine, and carl is
// added at the end.
TEST_F(UserLoginsTest, ReconcileAppendsOnlyMissingUsers)
{
    CUserLogins mine;
    mine.AddLogin("anna", "mine");
    CUserLogins other;
    other.AddLogin("anna", "theirs");
    other.AddLogin("carl", "c-pass");
    mine.ReconcileFromList(&other);
    EXPECT_EQ(Names(mine), QStringList({"anna", "carl"}));
    EXPECT_EQ(Passwords(mine), QStringList({"mine", "c-pass"}));
    // The appended login is a copy of its own.
    other.RemoveUser("carl");
    EXPECT_EQ(mine.GetAt(1)->GetPassword(), "c-pass");
}

// CopyFromList adds the user with the given name. A name that isn't found leaves the list as it
// was, and so it does with RemoveUser.
TEST_F(UserLoginsTest, CopyFromListAndRemoveUser)
{
    CUserLogins global;
    global.AddLogin("anna", "a");
    global.AddLogin("bert", "b");
    CUserLogins selected;
    selected.CopyFromList(&global, "bert");
    selected.CopyFromList(&global, "nobody");
    EXPECT_EQ(Names(selected), QStringList({"bert"}));
    EXPECT_EQ(Passwords(selected), QStringList({"b"}));

    global.RemoveUser("nobody");
    EXPECT_EQ(global.GetSize(), 2);
    global.RemoveUser("anna");
    EXPECT_EQ(Names(global), QStringList({"bert"}));
    global.Destroy();
    EXPECT_EQ(global.GetSize(), 0);
}

TEST_F(UserLoginsTest, LoginCopiesKeepTheEncipheredPassword)
{
    CUserLoginEx login;
    ASSERT_TRUE(login.Init("anna", "secret"));
    const std::unique_ptr<CUserLoginEx> clone(login.Clone());
    EXPECT_EQ(clone->ToString(), login.ToString());
    EXPECT_EQ(clone->GetPassword(), "secret");
    ASSERT_TRUE(login.Init("anna", "changed"));
    EXPECT_EQ(clone->GetPassword(), "secret");
}

TEST_F(UserLoginsTest, GlobalListLivesInTheUserSettingsWithoutClearPasswords)
{
    CUserLogins logins;
    logins.AddLogin("anna", "Global-Secret-1");
    logins.AddLogin("bert", "Global-Secret-2");
    ASSERT_TRUE(logins.SaveGlobal());

    QString stored;
    ASSERT_NE(CQletConfigControl().GetUserSettingValue("UserLogins", stored), 0);
    EXPECT_EQ(stored, logins.ToString());
    QFile file(BvnSettingsFilePath(false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray json = file.readAll();
    EXPECT_TRUE(json.contains("UserLogins"));
    EXPECT_FALSE(json.contains("Global-Secret"));
    struct stat st
    {
    };
    ASSERT_EQ(stat(QFile::encodeName(file.fileName()).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    CUserLogins loaded;
    loaded.AddLogin("stale", "x");
    loaded.LoadGlobal();
    EXPECT_EQ(Names(loaded), QStringList({"anna", "bert"}));
    EXPECT_EQ(Passwords(loaded), QStringList({"Global-Secret-1", "Global-Secret-2"}));
}

TEST_F(UserLoginsTest, MissingGlobalSettingGivesAnEmptyList)
{
    CUserLogins saved;
    saved.AddLogin("someone", "p");
    ASSERT_TRUE(saved.SaveGlobal());
    // Saving first makes sure that there is a setting to remove, whatever earlier tests left in
    // the file.
    RemoveUserSetting("UserLogins");
    QString value;
    ASSERT_EQ(CQletConfigControl().GetUserSettingValue("UserLogins", value), 0);

    CUserLogins logins;
    logins.AddLogin("stale", "x");
    logins.LoadGlobal();
    EXPECT_EQ(logins.GetSize(), 0);
}

TEST_F(UserLoginsTest, SaveAndLoadAppendWithoutClearPasswords)
{
    CUserLogins source;
    source.AddLogin("anna", "Archive-Secret-1");
    source.AddLogin("bert", "Archive-Secret-2");
    CTestArchive archive;
    archive.Save(&source);
    EXPECT_FALSE(archive.Text().contains("Archive-Secret"));
    const QStringList body = archive.BodyLines();
    ASSERT_GE(body.size(), 3);
    EXPECT_EQ(body[0], "CUserLogins.1{");
    EXPECT_EQ(body[1], "nitems:2");
    EXPECT_EQ(body[2], "CUserLoginEx.1{");

    CUserLogins loaded;
    loaded.AddLogin("kept", "k");
    archive.Load(&loaded);
    EXPECT_EQ(Names(loaded), QStringList({"kept", "anna", "bert"}));
    EXPECT_EQ(Passwords(loaded), QStringList({"k", "Archive-Secret-1", "Archive-Secret-2"}));
}

// One login is stored but the count promises a million, so the load must end with an error once
// the stored logins run out.
TEST_F(UserLoginsTest, ACountBeyondTheStoredLoginsFailsTheLoad)
{
    CUserLogins source;
    source.AddLogin("anna", "a");
    CTestArchive archive;
    archive.Save(&source);
    ASSERT_TRUE(archive.EditLine("nitems:1", "nitems:1000000"));
    CUserLogins loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 7);
}

// Without a key nothing can be enciphered, so AddLogin returns -1 and Init returns false, and
// neither changes the list. The old cipher text stays and can be read again once the key is back.
TEST_F(UserLoginsTest, WithoutTheCipherKeyNoPasswordIsStoredOrEmptied)
{
    CUserLogins logins;
    logins.AddLogin("anna", "old-pass");
    const QString before = logins.ToString();
    BvnRemoveAppSettingValue(QStringLiteral("PasswordCipherKey"));

    EXPECT_EQ(logins.AddLogin("bert", "new-pass"), -1);
    EXPECT_EQ(logins.GetSize(), 1);
    EXPECT_FALSE(logins.GetAt(0)->Init("anna", "new-pass"));
    EXPECT_EQ(logins.ToString(), before);

    BvnSetAppSettingValue(QStringLiteral("PasswordCipherKey"), kCipherKey);
    EXPECT_EQ(logins.GetAt(0)->GetPassword(), "old-pass");
}

// An empty password gets no cipher text, so the text form ends at the colon. Another password is
// set first so that the empty one has something to clear.
TEST_F(UserLoginsTest, AnEmptyPasswordIsStoredEmpty)
{
    CUserLoginEx login;
    ASSERT_TRUE(login.Init("anna", "pw"));
    EXPECT_TRUE(login.Init("anna", ""));
    EXPECT_EQ(login.ToString(), "anna:");
    EXPECT_TRUE(login.GetPassword().isEmpty());
}
