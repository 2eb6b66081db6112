/*
 * Enciphers and deciphers whole 8-byte blocks with Blowfish. Initialize must run first: it mixes
 * the key into the P-array and S-boxes and sets the chaining value. Encrypt and Decrypt then check
 * the request, turn the bytes into blocks, apply the mode around EncipherBlock or DecipherBlock
 * and write the bytes back. They work on a local copy of the chain and leave the object's state as
 * it was.
 */
#include "BlowfishCipher.h"

#include <algorithm>
#include <cstring>

#include "BlowfishTables.h"

namespace {
constexpr int kRounds = 16;
constexpr int kMaxKeyBytes = 56;

CBlowfishCipher::SBlock ReadBlock(const quint8* bytes)
{
    CBlowfishCipher::SBlock block;
    // Each byte is widened to unsigned before the shift; as a plain int, a byte of 0x80 or more
    // shifted by 24 would reach the sign bit.
    block.left = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | bytes[3];
    block.right = (quint32(bytes[4]) << 24) | (quint32(bytes[5]) << 16) | (quint32(bytes[6]) << 8) | bytes[7];
    return block;
}

void WriteBlock(const CBlowfishCipher::SBlock& block, quint8* bytes)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = quint8(block.left >> (24 - 8 * i));
        bytes[4 + i] = quint8(block.right >> (24 - 8 * i));
    }
}

void XorInto(CBlowfishCipher::SBlock& block, const CBlowfishCipher::SBlock& other)
{
    block.left ^= other.left;
    block.right ^= other.right;
}
} // namespace

CBlowfishCipher::CBlowfishCipher()
{
    std::copy(std::begin(kBlowfishInitP), std::end(kBlowfishInitP), m_p);
    std::memcpy(m_s, kBlowfishInitS, sizeof(m_s));
}

CBlowfishCipher::~CBlowfishCipher() = default;

bool CBlowfishCipher::Initialize(const quint8* key, int keyLength, const SBlock& chain)
{
    if (!key || keyLength <= 0)
        return false;
    keyLength = std::min(keyLength, kMaxKeyBytes);

    // Starts again from the initial tables, so that keying the object a second time does not build
    // on the previous key.
    std::copy(std::begin(kBlowfishInitP), std::end(kBlowfishInitP), m_p);
    std::memcpy(m_s, kBlowfishInitS, sizeof(m_s));

    // The key bytes, taken cyclically, four to a word, big-endian.
    int pos = 0;
    // A 3-byte key a b c gives the words abca, bcab, cabc and so on. The 18 words take 72 bytes,
    // so even a 56-byte key starts over at the fifteenth word.
    for (quint32& p : m_p) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i) {
            word = (word << 8) | key[pos];
            pos = (pos + 1) % keyLength;
        }
        p ^= word;
    }

    // Replace the P-array and then the S-boxes, two words at a time, by the
    // successive encipherings of the zero block.
    SBlock block;
    // The block is carried on from step to step, and each step already uses the words replaced
    // before it, so the order is fixed: 9 encipherings fill the P-array, 512 more the S-boxes.
    for (int i = 0; i < kRounds + 2; i += 2) {
        EncipherBlock(block);
        m_p[i] = block.left;
        m_p[i + 1] = block.right;
    }
    for (auto& box : m_s) {
        for (int i = 0; i < 256; i += 2) {
            EncipherBlock(block);
            box[i] = block.left;
            box[i + 1] = block.right;
        }
    }

    m_initialChain = chain;
    m_chain = chain;
    return true;
}

// The additions wrap modulo 2^32, as the cipher requires; quint32 gives that.
quint32 CBlowfishCipher::F(quint32 x) const
{
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xFF]) ^ m_s[2][(x >> 8) & 0xFF]) + m_s[3][x & 0xFF];
}

void CBlowfishCipher::EncipherBlock(SBlock& block) const
{
    quint32 left = block.left;
    quint32 right = block.right;
    for (int i = 0; i < kRounds; ++i) {
        left ^= m_p[i];
        right ^= F(left);
        std::swap(left, right);
    }
    // Undoes the swap of the last round, before the two remaining P words are applied.
    std::swap(left, right);
    right ^= m_p[kRounds];
    left ^= m_p[kRounds + 1];
    block.left = left;
    block.right = right;
}

// The same network as EncipherBlock with the P words in reverse order, 17 down to 0; F needs no
// inverse.
void CBlowfishCipher::DecipherBlock(SBlock& block) const
{
    quint32 left = block.left;
    quint32 right = block.right;
    for (int i = kRounds + 1; i > 1; --i) {
        left ^= m_p[i];
        right ^= F(left);
        std::swap(left, right);
    }
    std::swap(left, right);
    right ^= m_p[1];
    left ^= m_p[0];
    block.left = left;
    block.right = right;
}

namespace {
bool IsValidRequest(const quint8* in, const quint8* out, int length, int mode)
{
    return in && out && length > 0 && length % 8 == 0 && mode >= CBlowfishCipher::MODE_ECB &&
           mode <= CBlowfishCipher::MODE_CFB;
}
} // namespace

bool CBlowfishCipher::Encrypt(const quint8* in, quint8* out, int length, int mode)
{
    if (!IsValidRequest(in, out, length, mode))
        return false;
    SBlock chain = m_chain;
    for (int offset = 0; offset < length; offset += 8) {
        SBlock block = ReadBlock(in + offset);
        switch (mode) {
        case MODE_CBC:
            XorInto(block, chain);
            EncipherBlock(block);
            chain = block;
            break;
        case MODE_CFB:
            // CFB enciphers the chain, not the data, so Decrypt calls EncipherBlock here as well.
            EncipherBlock(chain);
            XorInto(block, chain);
            chain = block;
            break;
        default:
            EncipherBlock(block);
            break;
        }
        WriteBlock(block, out + offset);
    }
    return true;
}

bool CBlowfishCipher::Decrypt(const quint8* in, quint8* out, int length, int mode)
{
    if (!IsValidRequest(in, out, length, mode))
        return false;
    SBlock chain = m_chain;
    for (int offset = 0; offset < length; offset += 8) {
        // The ciphertext is kept aside because it is the next chain value, and writing the result
        // may overwrite it when in and out are the same buffer.
        const SBlock cipher = ReadBlock(in + offset);
        SBlock block = cipher;
        switch (mode) {
        case MODE_CBC:
            DecipherBlock(block);
            XorInto(block, chain);
            chain = cipher;
            break;
        case MODE_CFB:
            EncipherBlock(chain);
            XorInto(block, chain);
            chain = cipher;
            break;
        default:
            DecipherBlock(block);
            break;
        }
        WriteBlock(block, out + offset);
    }
    return true;
}
