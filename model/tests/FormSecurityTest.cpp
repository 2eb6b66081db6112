/*
 * Checks how a form's security settings and its saved-form message behave, both as plain values
 * and as archive text. The security tests set flags, a trap name and banned addresses, then read
 * them back directly, through a copy or through a test archive. On the archive path an object is
 * saved, its body is read or edited as lines, and the text is loaded into another object.
 */
#include <QCryptographicHash>
#include <QStringList>
#include <gtest/gtest.h>

#include "FormSecurity.h"
#include "TestArchive.h"
#include "qtprinters.h"

TEST(FormSecurityTest, BothChecksDecideTogether)
{
    CFormSecurityData security;
    EXPECT_TRUE(security.IsFormIDInputValidationEnabled());
    EXPECT_TRUE(security.IsHiddenInputTrapValidationEnabled());
    EXPECT_FALSE(security.IsSomeIPsBanned());
    EXPECT_TRUE(security.GetHiddenInputName().isEmpty());
    EXPECT_TRUE(security.GetBannedIPList()->isEmpty());
    EXPECT_TRUE(security.IsSecurityValidationsEnabled());

    // The combined query needs both checks. The ID check is switched back on before the trap goes
    // off, so the second false result comes from the trap alone.
    security.EnableFormIDInputValidation(false);
    EXPECT_FALSE(security.IsSecurityValidationsEnabled());
    security.EnableFormIDInputValidation(true);
    security.EnableHiddenInputTrap(false);
    EXPECT_FALSE(security.IsSecurityValidationsEnabled());

    // At this point the ID check is on and the trap is off, so the combined setter has to change
    // the trap to pass.
    security.EnableSecurityValidations(true);
    EXPECT_TRUE(security.IsFormIDInputValidationEnabled());
    EXPECT_TRUE(security.IsHiddenInputTrapValidationEnabled());
    security.EnableSecurityValidations(false);
    EXPECT_FALSE(security.IsFormIDInputValidationEnabled());
    EXPECT_FALSE(security.IsHiddenInputTrapValidationEnabled());
}

TEST(FormSecurityTest, TrapNameIsTAndTwentyDigitsOfTheMD5)
{
    CFormSecurityData security;
    // The MD5 of "abc" in hex begins 900150983cd24fb0d696; these 20 of its 32 digits follow the
    // letter t.
    security.GenerateHiddenInputTrapVarName(QStringLiteral("abc"));
    EXPECT_EQ(security.GetHiddenInputName(), QStringLiteral("t900150983cd24fb0d696"));

    // The digest is of the UTF-8 bytes.
    const QString id = QStringLiteral("f\u00fcr-3f2a");
    // The u-umlaut takes two bytes in UTF-8 but one in Latin-1, so hashing another encoding of the
    // same text would give a different name.
    security.GenerateHiddenInputTrapVarName(id);
    const QString expected =
        QLatin1Char('t') +
        QString::fromLatin1(QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex().left(20));
    EXPECT_EQ(security.GetHiddenInputName(), expected);
    EXPECT_EQ(security.GetHiddenInputName().size(), 21);
}

TEST(FormSecurityTest, SavesAndLoadsEverySetting)
{
    CFormSecurityData security;
    security.EnableFormIDInputValidation(false);
    security.GenerateHiddenInputTrapVarName(QStringLiteral("abc"));
    security.SetBanSomeIPs(true);
    *security.GetBannedIPList() = CStringArrayEx{QStringLiteral("10.0.0.1"), QStringLiteral("2001:db8::1")};

    CTestArchive archive;
    archive.Save(&security);
    const QStringList body = archive.BodyLines();
    ASSERT_GE(body.size(), 6);
    // A text value takes two lines: its key with a number, then the text itself. The banned
    // addresses are not among these six lines; the comparison of the loaded list covers them.
    EXPECT_EQ(
        body.mid(0, 6),
        (QStringList{QStringLiteral("CFormSecurityData.1{"), QStringLiteral("EnableFormIDInputValidation:0"),
                     QStringLiteral("EnableHiddenInputTrap:1"), QStringLiteral("HiddenInputTrapVariable:1"),
                     QStringLiteral("t900150983cd24fb0d696"), QStringLiteral("BanSomeIPs:1")}));

    // Loading into a used object replaces its list rather than adding to it.
    CFormSecurityData loaded;
    loaded.GetBannedIPList()->append(QStringLiteral("192.168.0.9"));
    archive.Load(&loaded);
    EXPECT_FALSE(loaded.IsFormIDInputValidationEnabled());
    EXPECT_TRUE(loaded.IsHiddenInputTrapValidationEnabled());
    EXPECT_EQ(loaded.GetHiddenInputName(), QStringLiteral("t900150983cd24fb0d696"));
    EXPECT_TRUE(loaded.IsSomeIPsBanned());
    EXPECT_EQ(*loaded.GetBannedIPList(), *security.GetBannedIPList());

    // Any non-zero number is on.
    QStringList lines = archive.BodyLines();
    lines[1] = QStringLiteral("EnableFormIDInputValidation:7");
    ASSERT_TRUE(archive.SetBodyLines(lines));
    CFormSecurityData seven;
    archive.Load(&seven);
    EXPECT_TRUE(seven.IsFormIDInputValidationEnabled());
}

TEST(FormSecurityTest, CopiesAreIndependent)
{
    CFormSecurityData security;
    security.GetBannedIPList()->append(QStringLiteral("10.0.0.1"));
    security.GenerateHiddenInputTrapVarName(QStringLiteral("x"));
    // One address exists before the copy is made. Adding a second to the copy must leave the
    // source at one entry, which a shared list would fail.
    CFormSecurityData copy(security);
    copy.GetBannedIPList()->append(QStringLiteral("10.0.0.2"));
    EXPECT_EQ(security.GetBannedIPList()->size(), 1);
    EXPECT_EQ(copy.GetHiddenInputName(), security.GetHiddenInputName());
}

TEST(FormPersistenceTest, SavedMessageRoundTrips)
{
    CFormPersistenceData data;
    EXPECT_EQ(
        data.GetSavedMessage(),
        QStringLiteral("The form is saved. You can continue editing the form by visiting this link: {link}"));

    // The line breaks, the empty line and the non-ASCII dash must come back character for
    // character.
    const QString message = QStringLiteral("Saved.\nResume here: {link}\n\nThanks \u2013 the team");
    data.SetSavedMessage(message);
    CTestArchive archive;
    archive.Save(&data);
    EXPECT_EQ(archive.BodyLines().constFirst(), QStringLiteral("CFormPersistenceData.1{"));
    CFormPersistenceData loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetSavedMessage(), message);
}
