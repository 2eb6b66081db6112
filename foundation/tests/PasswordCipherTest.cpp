// Stored passwords: the text functions under the application's key setting
// and under a caller's key, the hex form, and what happens to damaged input.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

#include "BlowfishCipher.h"
#include "PasswordCipher.h"
#include "StringUtils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// The fixture and the build tree check look the key up under this same name, so the two cannot
// drift apart.
const QString kKeySetting = "PasswordCipherKey";
const QString kTestKey = "Tk3Wq8Lp2Zr7Mx4Nb6Y";
// One or more groups of 16 digits: the pattern checks the digits and the whole-block length
// together, since 16 hex digits are 8 bytes. Lower-case letters and an empty text do not match.
const QRegularExpression kUpperHex("^([0-9A-F]{16})+$");

// Checks with EXPECT because a fatal gtest assertion needs a function that returns void. After a
// failure the calling test goes on with whatever out holds, and the message names the text that
// failed.
QString Encrypted(const QString& text)
{
    QString out;
    EXPECT_EQ(EncryptText(text, out), 1) << text.toStdString();
    return out;
}

class PasswordCipherTest : public ::testing::Test
{
protected:
    // The key is set anew before each test, so a test that replaces or removes the setting does
    // not disturb the next one.
    void SetUp() override { BvnSetAppSettingValue(kKeySetting, kTestKey); }
    // gtest runs this after a fatal failure in the test body as well, so the test key does not
    // stay behind.
    void TearDown() override { BvnRemoveAppSettingValue(kKeySetting); }
};
} // namespace

TEST_F(PasswordCipherTest, CipherTextIsWholeBlocksOfUpperCaseHex)
{
    // One to eight zero bytes are always added: 7 bytes fit one block, 8 need two.
    const struct
    {
        QString text;
        // Hex digits, two for each byte after padding: 15 bytes are padded to 16 and give 32
        // digits, 16 are padded to 24 and give 48.
        int digits;
    } cases[] = {
        {"a", 16},
        {"1234567", 16},
        {"12345678", 32},
        {QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC") + "x", 16},  // 7 UTF-8 bytes, 4 characters
        {QString::fromUtf8("\xC3\xA4\xC3\xB6\xC3\xBC") + "xy", 32}, // 8 UTF-8 bytes
        {QString(15, u'z'), 16 * 2},
        {QString(16, u'z'), 16 * 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString hex = Encrypted(c.text);
        EXPECT_EQ(hex.size(), c.digits);
        EXPECT_TRUE(kUpperHex.match(hex).hasMatch()) << hex.toStdString();
    }
}

TEST_F(PasswordCipherTest, IsBlowfishEcbOverZeroPaddedUtf8)
{
    // The stored form that documents carry: the cipher's own ECB output over
    // the padded UTF-8 bytes, keyed with the UTF-8 bytes of the key text.
    const QString key = QString::fromUtf8("schl\xC3\xBC"
                                          "ssel");
    const QString text = QString::fromUtf8("Kennwort-\xC3\xA4\xC3\x9F");
    QByteArray padded = text.toUtf8();
    // The text has 13 UTF-8 bytes, 9 plain ones and two letters of 2 bytes each, so 8 - 13 % 8 = 3
    // zero bytes fill it up to 16.
    padded.append(8 - padded.size() % 8, '\0');
    const QByteArray keyBytes = key.toUtf8();
    // The expected value is worked out with the cipher class directly, so a change to the padding,
    // the key's encoding or the block mode inside EncryptWithKey shows up as a different text.
    CBlowfishCipher cipher;
    ASSERT_TRUE(
        cipher.Initialize(reinterpret_cast<const quint8*>(keyBytes.constData()), int(keyBytes.size())));
    QByteArray expected(padded.size(), '\0');
    ASSERT_TRUE(cipher.Encrypt(reinterpret_cast<const quint8*>(padded.constData()),
                               reinterpret_cast<quint8*>(expected.data()), int(padded.size()),
                               CBlowfishCipher::MODE_ECB));

    QString out;
    ASSERT_EQ(EncryptWithKey(text, key, out), 1);
    EXPECT_EQ(out, QString::fromLatin1(expected.toHex().toUpper()));
}

TEST_F(PasswordCipherTest, RoundTripsAnyText)
{
    // No text ends in a zero character, because that could not be told from the zero padding. The
    // literal with the euro sign is split before the letter e: a hex escape takes in every hex
    // digit that follows it, and e is one.
    const QString texts[] = {
        "x",
        "secret",
        "12345678",
        "with space and \"quotes\" & <tags>",
        QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"),
        QString(1000, u'p'),
        "line\r\nbreak\ttab",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QString plain;
        ASSERT_EQ(DecryptText(Encrypted(text), plain), 1);
        EXPECT_EQ(plain, text);

        QString hex;
        ASSERT_EQ(EncryptWithKey(text, "other key", hex), 1);
        // The same text under another key has to give other cipher text; equal output would mean
        // that the key argument is ignored.
        EXPECT_NE(hex, Encrypted(text));
        ASSERT_EQ(DecryptWithKey(hex, "other key", plain), 1);
        EXPECT_EQ(plain, text);
    }
}

TEST_F(PasswordCipherTest, AcceptsLowerCaseHex)
{
    const QString hex = Encrypted(QString::fromUtf8("p\xC3\xA4ss"));
    QString plain;
    ASSERT_EQ(DecryptText(hex.toLower(), plain), 1);
    EXPECT_EQ(plain, QString::fromUtf8("p\xC3\xA4ss"));
}

TEST_F(PasswordCipherTest, KeyBeyond56BytesActsAsItsFirst56)
{
    // 50 + 6 one-byte characters land exactly on the limit. The ending matters: Blowfish repeats a
    // key cyclically, so 55 and 56 equal letters would act as the same key and the comparison with
    // the shorter key would prove nothing.
    const QString key56 = QString(50, u'k') + "123456";
    QString withKey56, withLonger, withShorter;
    ASSERT_EQ(EncryptWithKey("password", key56, withKey56), 1);
    ASSERT_EQ(EncryptWithKey("password", key56 + "tail beyond the limit", withLonger), 1);
    ASSERT_EQ(EncryptWithKey("password", key56.left(55), withShorter), 1);
    EXPECT_EQ(withLonger, withKey56);
    // Byte 56 still counts, so the cut does not come too early.
    EXPECT_NE(withShorter, withKey56);
    // A multi-byte character counts by its UTF-8 bytes: 28 of them are 56 bytes.
    const QString wide(28, QChar(0xE4));
    QString wideOut, wideLonger;
    ASSERT_EQ(EncryptWithKey("password", wide, wideOut), 1);
    // The x is byte 57 and is dropped. If the limit counted characters, this key of 29 characters
    // would give another result.
    ASSERT_EQ(EncryptWithKey("password", wide + "x", wideLonger), 1);
    EXPECT_EQ(wideLonger, wideOut);
}

TEST_F(PasswordCipherTest, KeyComesFromTheApplicationSetting)
{
    EXPECT_EQ(MakeEncryptionKey(), kTestKey.toUtf8());
    const QString first = Encrypted("secret");
    // EncryptText has to equal EncryptWithKey with the setting's text as the key, so either
    // function can read what the other wrote.
    QString viaKey;
    ASSERT_EQ(EncryptWithKey("secret", kTestKey, viaKey), 1);
    EXPECT_EQ(first, viaKey);

    // The setting is looked up again for the next call, so a new key takes effect at once.
    BvnSetAppSettingValue(kKeySetting, "AnotherKey123456789");
    EXPECT_NE(Encrypted("secret"), first);
    // A result of 1 says that the hex was well formed, not that the key was right: padded ECB
    // blocks carry no checksum that could tell.
    QString plain = "unchanged";
    ASSERT_EQ(DecryptText(first, plain), 1); // wrong key: garbage, not the password
    EXPECT_NE(plain, QString("secret"));
}

TEST_F(PasswordCipherTest, MissingKeySettingFailsWithoutTouchingOutput)
{
    BvnRemoveAppSettingValue(kKeySetting);
    EXPECT_TRUE(MakeEncryptionKey().isEmpty());
    QString out = "old value";
    EXPECT_EQ(EncryptText("secret", out), 0);
    EXPECT_EQ(out, QString("old value"));
    // This hex is one whole block, so the refusal comes from the absent key and not from the
    // format.
    EXPECT_EQ(DecryptText("7214E3E32249E4C2", out), 0);
    EXPECT_EQ(out, QString("old value"));
    EXPECT_EQ(EncryptWithKey("secret", QString(), out), 0);
    EXPECT_EQ(out, QString("old value"));
}

TEST_F(PasswordCipherTest, EmptyAndDamagedCipherTextIsRefused)
{
    const QString good = Encrypted("secret"); // 16 digits
    // The last three entries keep 16 characters, so the length cannot give them away and the digit
    // check has to. A number parser such as strtol would accept the blank before the 1 and the
    // minus sign.
    const QString bad[] = {
        QString(),
        good.left(8),         // half a block
        good.left(15),        // odd
        good + "00",          // a block and a byte
        good.left(15) + "G",  // not a hex digit
        good.left(14) + " 1", // blank inside
        QString("-1") + good.mid(2),
    };
    for (const QString& hex : bad) {
        SCOPED_TRACE(hex.toStdString());
        QString out = "old value";
        EXPECT_EQ(DecryptText(hex, out), 0);
        EXPECT_EQ(DecryptWithKey(hex, kTestKey, out), 0);
        EXPECT_EQ(out, QString("old value"));
    }
    QString out = "old value";
    // Empty text is an error and does not become a block of eight zero bytes.
    EXPECT_EQ(EncryptText(QString(), out), 0);
    EXPECT_EQ(out, QString("old value"));
}

TEST_F(PasswordCipherTest, DecryptToBytesGivesEveryPlainByte)
{
    const QString hex = Encrypted("123456789"); // 9 bytes + 7 zero bytes
    char* bytes = nullptr;
    int length = -1;
    // White space around the hex and lower-case digits are accepted here.
    ASSERT_EQ(DecryptToBytes("  \t" + hex.toLower() + "\r\n", kTestKey, bytes, length), 1);
    // On success the caller owns the array and frees it with delete[]. Taking it over at once also
    // frees it when the next ASSERT returns early.
    std::unique_ptr<char[]> owner(bytes);
    // The length includes the padding, 9 + 7 = 16, so a caller that wants the text has to drop the
    // zero bytes itself.
    ASSERT_EQ(length, 16);
    EXPECT_EQ(QByteArray(bytes, length), QByteArray("123456789") + QByteArray(7, '\0'));

    // Part of a block, an empty key and a text of blanks are each refused with pointer and length
    // as they were, so there is nothing to free.
    char* untouched = nullptr;
    int untouchedLength = -1;
    EXPECT_EQ(DecryptToBytes(hex.left(10), kTestKey, untouched, untouchedLength), 0);
    EXPECT_EQ(DecryptToBytes(hex, QString(), untouched, untouchedLength), 0);
    EXPECT_EQ(DecryptToBytes(" ", kTestKey, untouched, untouchedLength), 0);
    EXPECT_EQ(untouched, nullptr);
    EXPECT_EQ(untouchedLength, -1);
}

TEST(PasswordCipherHexTest, HexHelpers)
{
    // The length 4 is needed because the literal begins with a zero byte and would otherwise count
    // as empty.
    EXPECT_EQ(BytesToHex(QByteArray("\x00\x0f\xa5\xff", 4)), QString("000FA5FF"));
    EXPECT_EQ(BytesToHex(QByteArray()), QString());

    QByteArray bytes = "old";
    ASSERT_TRUE(HexToBytes("000fA5Ff", bytes));
    EXPECT_EQ(bytes, QByteArray("\x00\x0f\xa5\xff", 4));
    for (const char* bad : {"0", "0G", "g0", "1 ", "0x"}) {
        SCOPED_TRACE(bad);
        // Set again for every entry, so a half-finished conversion such as the valid first digit
        // of 0G would be noticed.
        bytes = "old";
        EXPECT_FALSE(HexToBytes(bad, bytes));
        EXPECT_EQ(bytes, QByteArray("old"));
    }
}

TEST(PasswordCipherSettingsTest, BuildTreeCarriesTheProgramKey)
{
    // Running uninstalled reads the build tree's application settings; every
    // stored password depends on this key never changing.
    QFile file(QStringLiteral(BVN_BUILD_APP_SETTINGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << BVN_BUILD_APP_SETTINGS;
    // A file that does not parse or lacks an entry on the way ends as an empty key here, which the
    // pattern below refuses.
    const QString key = QJsonDocument::fromJson(file.readAll())
                            .object()
                            .value("values")
                            .toObject()
                            .value(kKeySetting)
                            .toString();
    // Exactly 19 letters or digits. The message gives the key's length and not its text, which
    // keeps the key out of the test output.
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{19}$").match(key).hasMatch()) << key.size();
    QString plain;
    // A cipher text fixed in the source ties down the key's value and not just its shape: a
    // different key of 19 characters would not turn this block back into the word.
    ASSERT_EQ(DecryptWithKey("7214E3E32249E4C2", key, plain), 1);
    EXPECT_EQ(plain, QString("secret"));
}
