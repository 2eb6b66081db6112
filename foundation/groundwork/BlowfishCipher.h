#pragma once

#include <QtGlobal>

// The Blowfish block cipher (64-bit blocks, 16 rounds, keys of 1 to 56 bytes)
// with ECB, CBC and 64-bit CFB over whole blocks. Blocks are read from and
// written to bytes as two big-endian 32-bit halves.
class CBlowfishCipher
{
public:
    enum EMode {
        MODE_ECB = 0,
        MODE_CBC = 1,
        MODE_CFB = 2,
    };

    // One 64-bit block as its two halves.
    struct SBlock
    {
        SBlock() : left(0), right(0) {}
        SBlock(quint32 l, quint32 r) : left(l), right(r) {}

        quint32 left;
        quint32 right;
    };

    CBlowfishCipher();
    virtual ~CBlowfishCipher();

    // Keys the cipher; an empty key fails, bytes after the 56th are ignored.
    // The chaining value is the starting block of CBC and CFB.
    bool Initialize(const quint8* key, int keyLength, const SBlock& chain = SBlock());

    // length must be a positive multiple of 8; in and out may be the same
    // buffer. Every call starts its chain from the chaining value, so a
    // message encrypted in one call decrypts in one call.
    bool Encrypt(const quint8* in, quint8* out, int length, int mode);
    bool Decrypt(const quint8* in, quint8* out, int length, int mode);

    void EncipherBlock(SBlock& block) const;
    void DecipherBlock(SBlock& block) const;

private:
    quint32 F(quint32 x) const;

    SBlock m_initialChain;
    SBlock m_chain;
    quint32 m_p[18];
    quint32 m_s[4][256];
};
