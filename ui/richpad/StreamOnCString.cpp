/*
 * Gives byte-stream access to a text held as a QString. Read serves the text as UTF-16
 * little-endian from a copy made when first needed, moving a position forward. Write decides for
 * each chunk by itself whether it is UTF-16 or 8-bit text, and appends the decoded characters
 * without touching the read copy.
 */
#include <QtEndian>

#include <cstring>

#include "HtmlEditCtrl2.h"
#include "StringUtils.h"

namespace {
// Our test of UTF-16: the byte-order mark FF FE first, or an even length
// with every odd byte zero (UTF-16 little-endian of ASCII text).
bool IsUtf16Chunk(const uchar* bytes, quint32 count, bool& byteOrderMark)
{
    byteOrderMark = count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
    if (byteOrderMark)
        return true;
    if (count % 2 != 0)
        return false;
    // The bytes 41 00 42 00 pass as "AB", while 41 42 fails at its second byte.
    for (quint32 i = 1; i < count; i += 2)
        if (bytes[i] != 0)
            return false;
    return true;
}
} // namespace

QByteArray CHtmlEditCtrl2::CStreamOnCString::ToUtf16Bytes(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian(text.at(i).unicode(), bytes.data() + i * 2);
    return bytes;
}

HRESULT CHtmlEditCtrl2::CStreamOnCString::Read(void* buffer, quint32 count, quint32* read)
{
    if (read)
        *read = 0;
    if (!buffer)
        return E_POINTER;
    if (m_readCopy.isEmpty())
        m_readCopy = ToUtf16Bytes(m_strText);
    const quint32 size = quint32(m_readCopy.size());
    if (m_nReadPos >= size)
        return S_FALSE;
    if (count == 0) {
        m_nReadPos = 0;
        return S_FALSE;
    }
    // The last read may be short: with 10 bytes in all and 8 already read, a request for 4 gets 2
    // and S_OK, and the next one gets S_FALSE.
    const quint32 served = std::min(count, size - m_nReadPos);
    std::memcpy(buffer, m_readCopy.constData() + m_nReadPos, served);
    m_nReadPos += served;
    if (read)
        *read = served;
    return S_OK;
}

HRESULT CHtmlEditCtrl2::CStreamOnCString::Write(const void* data, quint32 count, quint32* written)
{
    if (written)
        *written = 0;
    if (!data && count > 0)
        return E_POINTER;
    const auto* bytes = static_cast<const uchar*>(data);
    bool byteOrderMark = false;
    if (count > 0 && IsUtf16Chunk(bytes, count, byteOrderMark)) {
        // Starts past a byte-order mark. The bound i + 1 < count drops a lone last byte, possible
        // because a chunk with the mark is accepted at odd lengths too.
        for (quint32 i = byteOrderMark ? 2 : 0; i + 1 < count; i += 2) {
            const char16_t unit = qFromLittleEndian<char16_t>(bytes + i);
            if (unit == 0)
                break;
            m_strText.append(QChar(unit));
        }
    } else if (count > 0) {
        // Up to the first zero byte.
        m_strText += CStringUtils::Utf8StringToWide(QByteArray(static_cast<const char*>(data), count));
    }
    // The whole chunk is reported as taken even when a zero ended its text early, so the caller
    // does not send the rest again.
    if (written)
        *written = count;
    return S_OK;
}
