/*
 * Checks a Blowfish cipher against published test data, then against its own output. Small helpers
 * turn hex text into bytes, bytes into block halves, and run a whole buffer through one mode. The
 * tests cover single blocks, the chained modes, encryption in place, refused arguments and the key
 * length limit. Each test sets up its own cipher objects, and a key must be accepted by Initialize
 * before anything is encrypted.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "BlowfishCipher.h"

namespace {
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// The pointer belongs to the array, so it holds only while that array lives and is not modified.
const quint8* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

// Reads eight bytes, most significant first, as two halves: FEDCBA9876543210 gives left 0xFEDCBA98
// and right 0x76543210. Shorter input would be read past its end.
CBlowfishCipher::SBlock BlockOf(const QByteArray& bytes)
{
    CBlowfishCipher::SBlock block;
    for (int i = 0; i < 4; ++i) {
        block.left = (block.left << 8) | quint8(bytes[i]);
        block.right = (block.right << 8) | quint8(bytes[4 + i]);
    }
    return block;
}

// The output has the size of the input, because no mode pads; callers must pass whole eight-byte
// blocks. A refusal fails the running test but still returns the buffer.
QByteArray Crypt(CBlowfishCipher& cipher, bool encrypt, const QByteArray& in, int mode)
{
    QByteArray out(in.size(), '\0');
    auto* target = reinterpret_cast<quint8*>(out.data());
    const bool ok = encrypt ? cipher.Encrypt(Bytes(in), target, int(in.size()), mode)
                            : cipher.Decrypt(Bytes(in), target, int(in.size()), mode);
    EXPECT_TRUE(ok);
    return out;
}

// The published test data of the algorithm's multi-block modes.
const QByteArray kModeKey = Hex("0123456789ABCDEFF0E1D2C3B4A59687");
const QByteArray kModeChain = Hex("FEDCBA9876543210");
// The text has 28 characters, and four zero bytes fill it up to 32, which is four blocks. They are
// appended separately because a QByteArray made from a plain literal ends at the first zero.
const QByteArray kModePlain = QByteArray("7654321 Now is the time for ") + QByteArray(4, '\0');
} // namespace

TEST(BlowfishCipherTest, PublishedVectors)
{
    const struct
    {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
        // A 24-byte key: every key byte reaches the P-array.
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QByteArray key = Hex(c.key);
        CBlowfishCipher cipher;
        ASSERT_TRUE(cipher.Initialize(Bytes(key), int(key.size())));
        // toHex gives lower case while the table is in upper case, hence toUpper.
        EXPECT_EQ(Crypt(cipher, true, Hex(c.plain), CBlowfishCipher::MODE_ECB).toHex().toUpper(), c.cipher);
        EXPECT_EQ(Crypt(cipher, false, Hex(c.cipher), CBlowfishCipher::MODE_ECB), Hex(c.plain));

        // The block functions work on the big-endian halves.
        CBlowfishCipher::SBlock block = BlockOf(Hex(c.plain));
        // Works in place: the same block holds the plain text, then the cipher text, then the
        // plain text again.
        cipher.EncipherBlock(block);
        const CBlowfishCipher::SBlock expected = BlockOf(Hex(c.cipher));
        EXPECT_EQ(block.left, expected.left);
        EXPECT_EQ(block.right, expected.right);
        cipher.DecipherBlock(block);
        EXPECT_EQ(block.left, BlockOf(Hex(c.plain)).left);
        EXPECT_EQ(block.right, BlockOf(Hex(c.plain)).right);
    }
}

TEST(BlowfishCipherTest, ChainedModesGivePublishedCipherText)
{
    CBlowfishCipher cipher;
    ASSERT_TRUE(cipher.Initialize(Bytes(kModeKey), int(kModeKey.size()), BlockOf(kModeChain)));

    const QByteArray cbc = Crypt(cipher, true, kModePlain, CBlowfishCipher::MODE_CBC);
    EXPECT_EQ(cbc.toHex().toUpper(), "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
    // Every call starts from the chaining value, so the same object decrypts.
    EXPECT_EQ(Crypt(cipher, false, cbc, CBlowfishCipher::MODE_CBC), kModePlain);

    // 64-bit cipher feedback is a stream: the published 29 bytes are the
    // start of the padded message's cipher text.
    const QByteArray cfb = Crypt(cipher, true, kModePlain, CBlowfishCipher::MODE_CFB);
    // The 29 bytes are the 28 characters and one of the zeros; the last three bytes are checked
    // only by the round trip.
    EXPECT_EQ(cfb.left(29).toHex().toUpper(), "E73214A2822139CAF26ECF6D2EB9E76E3DA3DE04D1517200519D57A6C3");
    EXPECT_EQ(Crypt(cipher, false, cfb, CBlowfishCipher::MODE_CFB), kModePlain);

    // ECB ignores the chain: equal blocks give equal cipher blocks, CBC not.
    const QByteArray twice = Hex("00112233445566770011223344556677");
    const QByteArray ecb = Crypt(cipher, true, twice, CBlowfishCipher::MODE_ECB);
    EXPECT_EQ(ecb.left(8), ecb.mid(8));
    const QByteArray chained = Crypt(cipher, true, twice, CBlowfishCipher::MODE_CBC);
    EXPECT_NE(chained.left(8), chained.mid(8));
}

TEST(BlowfishCipherTest, EncryptsInPlace)
{
    CBlowfishCipher cipher;
    ASSERT_TRUE(cipher.Initialize(Bytes(kModeKey), int(kModeKey.size()), BlockOf(kModeChain)));
    // Source and target are the same buffer here. CBC and CFB decryption need the previous cipher
    // block after its place has been overwritten, so the cipher must keep a copy of it.
    for (int mode : {CBlowfishCipher::MODE_ECB, CBlowfishCipher::MODE_CBC, CBlowfishCipher::MODE_CFB}) {
        SCOPED_TRACE(mode);
        QByteArray buffer = kModePlain;
        // The non-const data() detaches the buffer from kModePlain, which therefore stays intact
        // as the reference.
        auto* data = reinterpret_cast<quint8*>(buffer.data());
        ASSERT_TRUE(cipher.Encrypt(data, data, int(buffer.size()), mode));
        EXPECT_EQ(buffer, Crypt(cipher, true, kModePlain, mode));
        ASSERT_TRUE(cipher.Decrypt(data, data, int(buffer.size()), mode));
        EXPECT_EQ(buffer, kModePlain);
    }
}

TEST(BlowfishCipherTest, RefusesBadInput)
{
    CBlowfishCipher cipher;
    const quint8 key[] = {1, 2, 3};
    EXPECT_FALSE(cipher.Initialize(key, 0));
    EXPECT_FALSE(cipher.Initialize(nullptr, 3));
    // A valid key is set before the calls below, so their refusals come from the length or the
    // mode and not from a missing key.
    ASSERT_TRUE(cipher.Initialize(key, 3));

    quint8 in[16] = {};
    quint8 out[16] = {0xAA};
    // Covers empty input, lengths that are no multiple of eight, and -8, which passes a bare
    // remainder test but is negative.
    for (int length : {0, 7, 9, 15, -8}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(cipher.Encrypt(in, out, length, CBlowfishCipher::MODE_ECB));
        EXPECT_FALSE(cipher.Decrypt(in, out, length, CBlowfishCipher::MODE_CBC));
    }
    // Eight bytes is an accepted length, so only the mode can be the reason here.
    EXPECT_FALSE(cipher.Encrypt(in, out, 8, 3));
    EXPECT_FALSE(cipher.Decrypt(in, out, 8, -1));
    EXPECT_EQ(out[0], 0xAA); // nothing written on refusal
}

TEST(BlowfishCipherTest, KeyBeyond56BytesIsIgnored)
{
    QByteArray key56;
    // Gives 1, 8, 15 and so on; the last value, 55 * 7 + 1 = 386, is cut to 130.
    for (int i = 0; i < 56; ++i)
        key56.append(char(i * 7 + 1));
    // The key repeats to fill the P-array. After 56 bytes it starts over with 1, 8, 15, 22, so
    // using these four extra bytes would change the result.
    const QByteArray longer = key56 + QByteArray("\x55\x66\x77\x88", 4);
    const QByteArray shorter = key56.left(55);
    const QByteArray plain = Hex("0123456789ABCDEF");

    CBlowfishCipher a, b, c;
    ASSERT_TRUE(a.Initialize(Bytes(key56), 56));
    ASSERT_TRUE(b.Initialize(Bytes(longer), int(longer.size())));
    ASSERT_TRUE(c.Initialize(Bytes(shorter), int(shorter.size())));
    const QByteArray expected = Crypt(a, true, plain, CBlowfishCipher::MODE_ECB);
    EXPECT_EQ(Crypt(b, true, plain, CBlowfishCipher::MODE_ECB), expected);
    // ... while the 56th byte still counts.
    EXPECT_NE(Crypt(c, true, plain, CBlowfishCipher::MODE_ECB), expected);
}
