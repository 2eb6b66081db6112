/*
 * Turns text into Blowfish cipher text written as hex, and back. Encryption runs from text to
 * UTF-8 bytes, zero padding, cipher and hex; decryption takes these steps in reverse through
 * DecryptBlocks, which refuses input that is not whole blocks. EncryptText and DecryptText fetch
 * the key with MakeEncryptionKey on each call and hand over to the functions that take a key.
 * Results are built in local buffers and reach the caller's variables only after the last step has
 * succeeded.
 */
#include "PasswordCipher.h"

#include <algorithm>

#include "BlowfishCipher.h"
#include "QletConfigControl.h"
#include "StringUtils.h"

namespace {
const QString kKeySetting = QStringLiteral("PasswordCipherKey");

bool InitCipher(CBlowfishCipher& cipher, const QString& key)
{
    const QByteArray keyBytes = CStringUtils::MakeUtf8String(key);
    return cipher.Initialize(reinterpret_cast<const quint8*>(keyBytes.constData()), int(keyBytes.size()));
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The plain bytes of whole blocks of hex cipher text; false for anything
// else (a damaged stored password must not pass for an empty one).
bool DecryptBlocks(const QString& hex, const QString& key, QByteArray& plain)
{
    // Sixteen hex digits make one 8-byte cipher block; the empty text is refused on its own
    // because its length passes the modulo test.
    if (hex.isEmpty() || hex.size() % 16 != 0)
        return false;
    QByteArray bytes;
    if (!HexToBytes(hex, bytes))
        return false;
    CBlowfishCipher cipher;
    if (!InitCipher(cipher, key))
        return false;
    auto* data = reinterpret_cast<quint8*>(bytes.data());
    if (!cipher.Decrypt(data, data, int(bytes.size()), CBlowfishCipher::MODE_ECB))
        return false;
    plain = bytes;
    return true;
}
} // namespace

QString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool HexToBytes(const QString& hex, QByteArray& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    QByteArray out(hex.size() / 2, '\0');
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int high = HexDigitValue(hex.at(2 * i));
        const int low = HexDigitValue(hex.at(2 * i + 1));
        // Both digits are checked before they are combined, as -1 would set every bit; "3F"
        // becomes 3 * 16 + 15 = 63.
        if (high < 0 || low < 0)
            return false;
        out[i] = char((high << 4) | low);
    }
    bytes = out;
    return true;
}

int EncryptWithKey(const QString& text, const QString& key, QString& out)
{
    if (text.isEmpty())
        return 0;
    CBlowfishCipher cipher;
    if (!InitCipher(cipher, key))
        return 0;
    // A 5-byte text gets 3 zero bytes, and an 8-byte text a whole extra block of 8.
    QByteArray bytes = CStringUtils::MakeUtf8String(text);
    // One to eight zero bytes always follow the text, so the plain text
    // always ends inside the last block.
    bytes.append(8 - bytes.size() % 8, '\0');
    auto* data = reinterpret_cast<quint8*>(bytes.data());
    if (!cipher.Encrypt(data, data, int(bytes.size()), CBlowfishCipher::MODE_ECB))
        return 0;
    out = BytesToHex(bytes);
    return 1;
}

int DecryptWithKey(const QString& hex, const QString& key, QString& out)
{
    QByteArray plain;
    if (!DecryptBlocks(hex, key, plain))
        return 0;
    // Utf8StringToWide stops at the first zero byte: the padding.
    out = CStringUtils::Utf8StringToWide(plain);
    return 1;
}

QByteArray MakeEncryptionKey()
{
    QString value;
    CQletConfigControl config;
    if (!config.GetAppSettingValue(kKeySetting, value))
        value.clear();
    return value.toUtf8();
}

int EncryptText(const QString& text, QString& out)
{
    return EncryptWithKey(text, QString::fromUtf8(MakeEncryptionKey()), out);
}

int DecryptText(const QString& hex, QString& out)
{
    return DecryptWithKey(hex, QString::fromUtf8(MakeEncryptionKey()), out);
}

int DecryptToBytes(const QString& hex, const QString& key, char*& bytes, int& length)
{
    QByteArray plain;
    // Trimming comes first because a trailing line break alone would fail the length test.
    if (!DecryptBlocks(hex.trimmed(), key, plain))
        return 0;
    // The padding stays in the array and no terminator is added: a 5-byte text encrypted by
    // EncryptWithKey comes back with length 8.
    bytes = new char[plain.size()];
    std::copy(plain.cbegin(), plain.cend(), bytes);
    length = int(plain.size());
    return 1;
}
