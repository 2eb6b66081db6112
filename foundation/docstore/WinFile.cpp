/*
 * Reads and writes archive text on disk as a small state machine: closed, writing or reading.
 * Writing encodes text into one large buffer, which FlushWriteBuffer sends either straight to the
 * target file or to a CSafeFileWriter that replaces the target on Commit. The first failed write
 * is remembered, and later appends are refused until a new file is created. Reading loads the
 * whole file at open, detects UTF-16 by its mark, and then moves a byte position through memory.
 * Opening or creating closes whatever was open before.
 */
#include "WinFile.h"

#include <QStringDecoder>
#include <QtAlgorithms>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#include "SafeFileWriter.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Bytes collected before they go to the disk in one write.
constexpr qsizetype kWriteBufferSize = qsizetype(1) << 20;

// Only the bytes written into it are ever read: the buffer is not cleared,
// so a short file touches a page or two of it, not the whole megabyte.
std::unique_ptr<char[]> NewWriteBuffer()
{
    return std::make_unique_for_overwrite<char[]>(kWriteBufferSize);
}

inline bool IsBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// UTF-8 of text with a CR before every line feed, as a text-mode stream
// writes it. A lone surrogate becomes U+FFFD. out needs room for three bytes
// per unit.
char* EncodeUtf8(const char16_t* text, qsizetype length, char* out)
{
    // The line feed that ends a line is written after the runs, so they do
    // not stop at it.
    const bool finalFeed = length > 0 && text[length - 1] == u'\n';
    const char16_t* const end = text + length - (finalFeed ? 1 : 0);
    // Units right before text that went out as one byte each.
    qsizetype plainBefore = 0;
    while (text < end) {
#ifdef __SSE2__
        // Eight units at a time while they are ASCII other than the line
        // feed. Short of eight units, the block reaches back over units that
        // are written already (their bytes are written again unchanged).
        const qsizetype left = end - text;
        // With 3 units left the block must reach back 5, which works only if at least 5 units just
        // before went out as one byte each; then text - back and out - back still point at
        // matching places. Otherwise the code below takes the units one by one.
        if (left >= 8 || plainBefore >= 8 - left) {
            const int back = left >= 8 ? 0 : int(8 - left);
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text - back));
            // A unit is ASCII when its upper nine bits are all zero.
            const __m128i ascii =
                _mm_cmpeq_epi16(_mm_and_si128(units, _mm_set1_epi16(qint16(0xFF80))), _mm_setzero_si128());
            const __m128i plain = _mm_andnot_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\n')), ascii);
            // Each unit has two bits in the mask. Those of the units reached back over are set, so
            // the first zero bit can only belong to a new unit.
            const unsigned mask = unsigned(_mm_movemask_epi8(plain)) | ((1u << (2 * back)) - 1);
            // The room of three bytes per unit left makes the whole store safe.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out - back), _mm_packus_epi16(units, units));
            // For "abc\n" at the start of a full block the lowest zero bit is 6, so run is 3. The
            // store above wrote eight bytes, but out moves by 3 only and later output overwrites
            // the rest.
            const int run = (mask == 0xFFFF ? 8 : int(qCountTrailingZeroBits(~mask)) / 2) - back;
            text += run;
            out += run;
            plainBefore += run;
            if (text >= end)
                break;
            // After a shorter run the next unit is a line feed or not ASCII, which the code below
            // handles.
            if (run == 8 - back)
                continue;
        }
#endif
        const char16_t c = *text++;
        if (c < 0x80 && c != u'\n') {
            *out++ = char(c);
            ++plainBefore;
            continue;
        }
        // From here bytes and units no longer match one to one, so a later block must not reach
        // back past this point.
        plainBefore = 0;
        if (c == u'\n') {
            *out++ = '\r';
            *out++ = '\n';
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && text < end && QChar::isLowSurrogate(*text)) {
            // Two units give four bytes, within the six reserved for them.
            const char32_t code = QChar::surrogateToUcs4(c, *text++);
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            *out++ = char(0xEF);
            *out++ = char(0xBF);
            *out++ = char(0xBD);
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    if (finalFeed) {
        *out++ = '\r';
        *out++ = '\n';
    }
    return out;
}

// Decodes UTF-8 into line, reusing its storage. ASCII, the bulk of an
// archive, is widened directly; the rest goes through Qt's decoder, which
// keeps a byte-order mark as a character: it is not recognised in these files.
void DecodeUtf8(const char* bytes, qsizetype length, QString& line)
{
    // One unit per byte is exact for ASCII; other text is cut to its real length at the end.
    line.resize(length);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // The mask holds the top bit of each byte, so it is non-zero as soon as one byte is not
        // ASCII. The loop below then takes the ASCII bytes at the start of this block.
        if (_mm_movemask_epi8(chunk))
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
#endif
    // Stops on the first byte that is not ASCII, so the decoder starts at a character boundary.
    for (; i < length && quint8(bytes[i]) < 0x80; ++i)
        out[i] = char16_t(bytes[i]);
    if (i == length)
        return;
    QStringDecoder decoder(QStringConverter::Encoding::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The decoder may ask for more room than it fills, and appendToBuffer does not check the space
    // itself.
    const qsizetype needed = i + decoder.requiredSpace(length - i);
    if (needed > length)
        line.resize(needed);
    // Fetched after the resize, which can move the storage and leave out pointing at the old one.
    QChar* const start = line.data() + i;
    const QChar* end = decoder.appendToBuffer(start, QByteArrayView(bytes + i, length - i));
    line.resize(end - line.constData());
}

void DecodeUtf16(const char* bytes, qsizetype units, QString& line)
{
    line.resize(units);
    // Copies from bytes of any alignment and swaps them on a big-endian machine.
    qFromLittleEndian<char16_t>(bytes, units, line.data());
}
} // namespace

CWinFile::CWinFile() = default;

CWinFile::~CWinFile()
{
    // Bytes still buffered for a direct write go out here, but the caller gets no result; call
    // Commit first to learn whether the write succeeded.
    Close();
}

// ---------------------------------------------------------------- writing

int CWinFile::CreateFileW(const QString& path)
{
    Close();
    m_file.setFileName(path);
    m_strError.clear();
    // Unbuffered, since m_pWriteBuffer already collects the bytes. The owner-only permissions take
    // effect when the open creates the file.
    const bool opened = m_bOwnerOnly
                            ? m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                            : m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (!opened) {
        m_strError = m_file.errorString();
        return 0;
    }
    // Allocated once and kept for the files written later through this object.
    if (!m_pWriteBuffer)
        m_pWriteBuffer = NewWriteBuffer();
    m_nWriteLength = 0;
    m_nWritten = 0;
    m_bWriteFailed = false;
    m_bWriting = true;
    return 1;
}

int CWinFile::CreateFileAtomic(const QString& path)
{
    Close();
    auto file = std::make_unique<CSafeFileWriter>(path);
    m_strError.clear();
    m_bRefused = false;
    const QFileDevice::Permissions mode =
        m_bOwnerOnly ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions();
    // Opened through the local pointer: on failure m_pSafeFile stays empty and the object remains
    // closed.
    if (!file->Open(mode, QIODevice::Unbuffered)) {
        m_strError = file->ErrorString();
        m_bRefused = file->IsRefused();
        return 0;
    }
    // From here on a non-null m_pSafeFile is what marks an atomic write for flushing, Commit and
    // Close.
    m_pSafeFile = std::move(file);
    if (!m_pWriteBuffer)
        m_pWriteBuffer = NewWriteBuffer();
    m_nWriteLength = 0;
    m_nWritten = 0;
    m_bWriteFailed = false;
    m_bWriting = true;
    return 1;
}

int CWinFile::Commit()
{
    // Also the answer to a second Commit or one after Close.
    if (!m_bWriting)
        return 0;
    // False as well when an earlier write failed and the buffer is now empty, so an incomplete
    // file is never committed.
    bool written = FlushWriteBuffer();
    m_bWriting = false;
    if (m_pSafeFile) {
        if (written && !m_pSafeFile->Commit()) {
            written = false;
            m_strError = m_pSafeFile->ErrorString();
        }
        // The notice has to be fetched before the writer is destroyed on the next line.
        m_strNotice = written ? m_pSafeFile->Notice() : QString();
        m_pSafeFile.reset();
    } else {
        if (written && (!m_file.flush() || m_file.error() != QFileDevice::NoError)) {
            written = false;
            m_strError = m_file.errorString();
        }
        m_file.close();
    }
    // The failure stays recorded until another file is created.
    m_bWriteFailed = !written;
    return written ? 1 : 0;
}

QFileDevice& CWinFile::Output()
{
    if (m_pSafeFile)
        return m_pSafeFile->Device();
    return m_file;
}

bool CWinFile::FlushWriteBuffer()
{
    // Nothing to send, but an earlier failure must still be reported.
    if (m_nWriteLength == 0)
        return !m_bWriteFailed;
    if (m_pSafeFile) {
        if (!m_pSafeFile->Write(m_pWriteBuffer.get(), m_nWriteLength)) {
            m_bWriteFailed = true;
            m_strError = m_pSafeFile->ErrorString();
        }
    } else if (m_file.write(m_pWriteBuffer.get(), m_nWriteLength) != m_nWriteLength) {
        m_bWriteFailed = true;
        // A short write leaves Qt without a text; errno has the system's.
        const int error = errno;
        m_strError = m_file.error() != QFileDevice::NoError ? m_file.errorString()
                                                            : QString::fromLocal8Bit(std::strerror(error));
    }
    // The buffer is emptied even after a failure: the bytes are not tried again, and the append
    // methods accept no more.
    m_nWritten += m_nWriteLength;
    m_nWriteLength = 0;
    return !m_bWriteFailed;
}

bool CWinFile::AppendUtf8(const QChar* text, qsizetype length)
{
    if (!m_bWriting || m_bWriteFailed)
        return false;
    const char16_t* units = reinterpret_cast<const char16_t*>(text);
    // Three bytes per unit is the worst case: a line feed takes two and a surrogate pair four for
    // its two units. The limit is therefore 1048576 / 3 = 349525 units.
    if (length * 3 <= kWriteBufferSize) {
        // A line: fits the buffer at once.
        if (m_nWriteLength + length * 3 > kWriteBufferSize && !FlushWriteBuffer())
            return false;
        // The space was checked for the worst case, so the encoder can write without testing
        // bounds.
        char* start = m_pWriteBuffer.get() + m_nWriteLength;
        m_nWriteLength += EncodeUtf8(units, length, start) - start;
        return true;
    }
    while (length > 0) {
        // Longer text goes in pieces, each of which fits an empty buffer even in the worst case.
        qsizetype chunk = qMin(length, kWriteBufferSize / 3);
        // Keep a surrogate pair in one chunk.
        if (chunk < length && QChar::isHighSurrogate(units[chunk - 1]))
            --chunk;
        if (m_nWriteLength + chunk * 3 > kWriteBufferSize && !FlushWriteBuffer())
            return false;
        char* start = m_pWriteBuffer.get() + m_nWriteLength;
        m_nWriteLength += EncodeUtf8(units, chunk, start) - start;
        units += chunk;
        length -= chunk;
    }
    return true;
}

bool CWinFile::AppendBytes(const char* bytes, qsizetype length)
{
    if (!m_bWriting || m_bWriteFailed)
        return false;
    while (length > 0) {
        // Each byte can become two, so a piece is at most half the buffer: 524288 bytes, or
        // 1048576 if all were line feeds.
        const qsizetype chunk = qMin(length, kWriteBufferSize / 2);
        if (m_nWriteLength + chunk * 2 > kWriteBufferSize && !FlushWriteBuffer())
            return false;
        char* out = m_pWriteBuffer.get() + m_nWriteLength;
        for (qsizetype i = 0; i < chunk; ++i) {
            // Apart from the added CR the bytes are copied as they are, without a check that they
            // form valid UTF-8.
            if (bytes[i] == '\n')
                *out++ = '\r';
            *out++ = bytes[i];
        }
        m_nWriteLength = out - m_pWriteBuffer.get();
        bytes += chunk;
        length -= chunk;
    }
    return true;
}

int CWinFile::WriteString(const QString& text)
{
    return AppendUtf8(text.constData(), text.size()) ? 1 : 0;
}

int CWinFile::Write(qint64 count, const QString& text)
{
    // count matters only as a test for zero; otherwise the whole text is written, whatever count
    // says.
    if (count == 0)
        return 1;
    return AppendUtf8(text.constData(), text.size()) ? 1 : 0;
}

int CWinFile::WriteUTF8(qint64 count, const char* bytes)
{
    if (count == 0)
        return 1;
    // bytes must hold at least count bytes; no terminating zero is needed or looked for.
    if (count < 0 || !bytes)
        return 0;
    return AppendBytes(bytes, qsizetype(count)) ? 1 : 0;
}

qint64 CWinFile::GetLengthReqdForData(const QString& text)
{
    // Counts UTF-8 bytes without the CR that writing adds before a line feed: "é\n" counts 3,
    // although 4 bytes reach the disk. Reading in text mode drops that CR again, so there the
    // count fits.
    qint64 length = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            length += 1;
        else if (c < 0x800)
            length += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            // A pair is counted once for both units, so the low half is stepped over. A lone
            // surrogate falls through to 3, the size of the U+FFFD written for it.
            length += 4;
            ++i;
        } else
            length += 3;
    }
    return length;
}

// ---------------------------------------------------------------- reading

int CWinFile::OpenFileForReading(const QString& path, bool textMode)
{
    Close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return 0;
    const qint64 size = m_file.size();
    // Sequential devices, and files that report size 0 although they have content, are read to
    // their end by readAll instead.
    if (size > 0 && !m_file.isSequential()) {
        m_data.resize(qsizetype(size));
        const qint64 got = m_file.read(m_data.data(), size);
        if (got < 0) {
            m_file.close();
            m_data = QByteArray();
            return 0;
        }
        // The read may return fewer bytes than the size announced; the unfilled tail must not be
        // taken for content.
        m_data.resize(qsizetype(got));
    } else {
        m_data = m_file.readAll();
    }
    // Everything is in memory; the descriptor is not needed any longer.
    m_file.close();
    // Without this mark the data is taken as UTF-8.
    m_bUtf16 = m_data.size() >= 2 && quint8(m_data[0]) == 0xFF && quint8(m_data[1]) == 0xFE;
    // Positions are byte offsets from the start of the file, mark included, so UTF-16 text begins
    // at 2.
    m_nPos = m_bUtf16 ? 2 : 0;
    if (textMode)
        DropCarriageReturns();
    m_bReading = true;
    return 1;
}

// A text-mode stream reads CR LF as a line feed; the older layout's character
// counts rely on that.
void CWinFile::DropCarriageReturns()
{
    char* data = m_data.data();
    const qsizetype size = m_data.size();
    // Packs the data in place: out never passes the read index, so no byte is overwritten before
    // it was read.
    qsizetype out = m_nPos;
    if (!m_bUtf16) {
        for (qsizetype in = m_nPos; in < size; ++in) {
            // Only a CR directly before a line feed goes: "a\r\r\n" becomes "a\r\n".
            if (data[in] == '\r' && in + 1 < size && data[in + 1] == '\n')
                continue;
            data[out++] = data[in];
        }
    } else {
        qsizetype in = m_nPos;
        for (; in + 1 < size; in += 2) {
            // All four bytes are compared, since a single 0x0D or 0x0A can be half of another
            // character.
            if (data[in] == '\r' && data[in + 1] == 0 && in + 3 < size && data[in + 2] == '\n' &&
                data[in + 3] == 0)
                continue;
            data[out++] = data[in];
            data[out++] = data[in + 1];
        }
        // An odd last byte is no full unit, but it is kept.
        if (in < size)
            data[out++] = data[in];
    }
    m_data.resize(out);
}

int CWinFile::ReadLine(QString& line)
{
    if (!m_bReading)
        return 0;
    const qsizetype size = m_data.size();
    const char* data = m_data.constData();
    if (!m_bUtf16) {
        if (m_nPos >= size)
            return 0;
        const char* start = data + m_nPos;
        // A line longer than kMaxLineUnits is returned in pieces by successive calls.
        const qsizetype limit = qMin(size - m_nPos, kMaxLineUnits);
        const void* feed = std::memchr(start, '\n', size_t(limit));
        qsizetype length = feed ? static_cast<const char*>(feed) - start + 1 : limit;
        // Moves past the whole line, feed included, before trimming, so the blanks cut off below
        // are not read again. An empty line is returned as an empty text with result 1.
        m_nPos += length;
        // Blank bytes never occur inside a multi-byte sequence.
        while (length > 0 && IsBlank(char16_t(quint8(start[length - 1]))))
            --length;
        DecodeUtf8(start, length, line);
        return 1;
    }
    const qsizetype available = (size - m_nPos) / 2;
    if (available <= 0) {
        // A single byte left over is no unit; going to the end makes IsEof true.
        m_nPos = size;
        return 0;
    }
    const char* start = data + m_nPos;
    const qsizetype limit = qMin(available, kMaxLineUnits);
    qsizetype units = limit;
    for (qsizetype i = 0; i < limit; ++i) {
        // Both bytes count: U+010A is stored as 0A 01 and must not end the line.
        if (start[2 * i] == '\n' && start[2 * i + 1] == 0) {
            units = i + 1;
            break;
        }
    }
    m_nPos += units * 2;
    qsizetype length = units;
    while (length > 0 && IsBlank(qFromLittleEndian<char16_t>(start + 2 * (length - 1))))
        --length;
    DecodeUtf16(start, length, line);
    return 1;
}

int CWinFile::Read(qint64 count, QString& text)
{
    if (count < 0 || !m_bReading)
        return 0;
    // Succeeds even at the end of the data, so an empty value can be read there.
    if (count == 0) {
        text.clear();
        return 1;
    }
    const qsizetype size = m_data.size();
    const char* start = m_data.constData() + m_nPos;
    if (!m_bUtf16) {
        // Here count means bytes, for UTF-16 it means units. Near the end fewer are returned and
        // the call still succeeds; it fails only when nothing is left.
        const qsizetype length = qsizetype(qMin<qint64>(count, size - m_nPos));
        if (length <= 0)
            return 0;
        m_nPos += length;
        DecodeUtf8(start, length, text);
        return 1;
    }
    const qsizetype units = qsizetype(qMin<qint64>(count, (size - m_nPos) / 2));
    if (units <= 0)
        return 0;
    m_nPos += units * 2;
    DecodeUtf16(start, units, text);
    return 1;
}

int CWinFile::ReadUTF8(qint64 count, char* bytes)
{
    if (count == 0)
        return 1;
    if (count < 0 || !bytes || !m_bReading)
        return 0;
    // Counts raw bytes for UTF-16 files too, without conversion. If fewer are left, they are
    // copied and consumed although the result is 0.
    const qsizetype length = qsizetype(qMin<qint64>(count, m_data.size() - m_nPos));
    if (length > 0) {
        std::memcpy(bytes, m_data.constData() + m_nPos, size_t(length));
        m_nPos += length;
    }
    return length == count ? 1 : 0;
}

QChar CWinFile::GetNextChar()
{
    if (!m_bReading)
        return QChar();
    const qsizetype unit = m_bUtf16 ? 2 : 1;
    if (m_nPos + unit > m_data.size())
        return QChar();
    // Only the low byte of a character is kept.
    const char low = m_data[m_nPos];
    m_nPos += unit;
    // The cast to quint8 prevents sign extension: byte 0xE9 becomes U+00E9, not U+FFE9.
    return QChar(char16_t(quint8(low)));
}

void CWinFile::UnGetChar()
{
    const qsizetype unit = m_bUtf16 ? 2 : 1;
    // At the start there is nothing to step back over, and the call does nothing.
    if (m_bReading && m_nPos >= unit)
        m_nPos -= unit;
}

bool CWinFile::IsEof()
{
    return !m_bReading || m_nPos >= m_data.size();
}

qint64 CWinFile::GetCurPos()
{
    if (m_bReading)
        return m_nPos;
    // Includes bytes still in the buffer and the CRs added before line feeds.
    if (m_bWriting)
        return m_nWritten + m_nWriteLength;
    return 0;
}

int CWinFile::SetCurPos(qint64 position)
{
    if (m_bReading) {
        // The size itself is allowed and means the end of the data.
        if (position < 0 || position > m_data.size())
            return 0;
        m_nPos = qsizetype(position);
        return 1;
    }
    if (m_bWriting) {
        // The buffered bytes belong at the old position, so they must go out before the seek.
        if (!FlushWriteBuffer() || !Output().seek(position))
            return 0;
        // The buffer is empty after the flush, so GetCurPos now returns exactly position.
        m_nWritten = position;
        return 1;
    }
    return 0;
}

void CWinFile::Close()
{
    if (m_pSafeFile) {
        // An atomic write not committed: the old file stays as it was.
        m_pSafeFile.reset();
        // Cleared here so that the branch for direct writes below is not entered; bytes still
        // buffered are dropped.
        m_bWriting = false;
    }
    if (m_bWriting) {
        FlushWriteBuffer();
        m_file.close();
        m_bWriting = false;
    }
    if (m_bReading) {
        // Assigning an empty array gives up this object's hold on the file content.
        m_data = QByteArray();
        m_nPos = 0;
        m_bReading = false;
    }
    m_bUtf16 = false;
}
