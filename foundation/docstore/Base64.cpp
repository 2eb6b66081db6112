/*
 * Encodes a file as Base64 text and decodes such text to a device or a file, block by block.
 * Encoding hands its lines over only once the whole file was read; an empty or unreadable file
 * gives false and an empty result. Decoding carries leftover bits from one block to the next, so
 * block borders need not fall on groups.
 */
#include "Base64.h"

#include <QFile>

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr qint64 kBlockSize = 16384;
constexpr int kCharsPerLine = 72;

// Runs at compile time. Bytes outside the alphabet get -1, among them '=' and the line feed, and
// the decoder skips them.
constexpr std::array<qint8, 256> MakeDecodeTable()
{
    std::array<qint8, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = qint8(i);
    return table;
}
constexpr std::array<qint8, 256> kDecodeTable = MakeDecodeTable();

// Three bytes make 24 bits, cut from the top into four 6-bit indexes: "Man" gives 19, 22, 5 and
// 46, hence "TWFu".
inline char* EncodeGroup(char* out, const unsigned char* in)
{
    const quint32 bits = (quint32(in[0]) << 16) | (quint32(in[1]) << 8) | in[2];
    out[0] = kAlphabet[(bits >> 18) & 63];
    out[1] = kAlphabet[(bits >> 12) & 63];
    out[2] = kAlphabet[(bits >> 6) & 63];
    out[3] = kAlphabet[bits & 63];
    return out + 4;
}
} // namespace

CBase64::~CBase64() = default;

bool CBase64::EncodeFile(const QString& path, QByteArray& out)
{
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    QByteArray encoded;
    const qint64 size = file.size();
    if (size > 0)
        encoded.reserve(qsizetype(size / 3 * 4 + size / 54 + 16));
    // Up to two carried bytes stand before each new read, hence the extra room.
    unsigned char block[kBlockSize + 2];
    qint64 carried = 0; // bytes of an incomplete group left from the last block
    int lineLength = 0;
    qint64 total = 0;
    for (;;) {
        const qint64 got = file.read(reinterpret_cast<char*>(block) + carried, kBlockSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        const qint64 available = carried + got;
        const qint64 groups = available / 3;
        // Four characters per group plus a line feed per 18 groups.
        const qsizetype start = encoded.size();
        // A line begun in an earlier block can add one line feed more than groups / 18; the spare
        // room covers it, and the resize after the loop trims the rest.
        encoded.resize(start + qsizetype(groups * 4 + groups / 18 + 2));
        char* write = encoded.data() + start;
        for (qint64 g = 0; g < groups; ++g) {
            write = EncodeGroup(write, block + g * 3);
            lineLength += 4;
            if (lineLength == kCharsPerLine) {
                *write++ = '\n';
                lineLength = 0;
            }
        }
        encoded.resize(write - encoded.constData());
        carried = available - groups * 3;
        for (qint64 i = 0; i < carried; ++i)
            block[i] = block[groups * 3 + i];
    }
    if (total == 0)
        return false;
    if (carried > 0) {
        // Missing bytes count as zero and show as '=': a lone "M" gives "TQ==", and "Ma" gives
        // "TWE=".
        unsigned char last[3] = {block[0], carried > 1 ? block[1] : (unsigned char)0, 0};
        char group[4];
        EncodeGroup(group, last);
        if (carried == 1)
            group[2] = '=';
        group[3] = '=';
        encoded.append(group, 4);
    }
    encoded.append('\n');
    out = encoded;
    return true;
}

bool CBase64::DecodeToDevice(const char* bytes, qint64 length, QIODevice& device)
{
    if (!bytes || length <= 0)
        return true;
    quint32 accumulator = 0;
    int bits = 0;
    char decoded[kBlockSize];
    for (qint64 offset = 0; offset < length; offset += kBlockSize) {
        const qint64 slice = qMin(kBlockSize, length - offset);
        qsizetype produced = 0;
        for (qint64 i = 0; i < slice; ++i) {
            const qint8 value = kDecodeTable[static_cast<unsigned char>(bytes[offset + i])];
            if (value < 0)
                continue;
            // Bits already written stay in the accumulator and shift out at the top; bits counts
            // the low ones still to be written, at most 12.
            accumulator = (accumulator << 6) | quint32(value);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                decoded[produced++] = char((accumulator >> bits) & 0xFF);
            }
        }
        if (produced > 0 && device.write(decoded, produced) != produced)
            return false;
    }
    return true;
}

bool CBase64::DecodeToFile(const char* bytes, qint64 length, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Written data may still sit in QFile's buffer, so a full disk may show only at the flush,
    // which therefore counts towards the result.
    const bool written = DecodeToDevice(bytes, length, file) && file.flush();
    file.close();
    return written;
}
