/*
 * Keeps a whole file as one string with a single position, so that archive code can run without a
 * disk. Writing appends at the end of the string wherever the position is, while reading starts at
 * the position and moves it. Opening for reading rewinds but keeps the content, so the text can be
 * set before or after the open.
 */
#include "StringFile.h"

namespace {
inline bool IsLineBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}
} // namespace

CStringFile::CStringFile() = default;

CStringFile::~CStringFile() = default;

QString CStringFile::GetContent() const
{
    return m_strContent;
}

void CStringFile::InitContent(const QString& text)
{
    m_strContent = text;
}

int CStringFile::CreateFileW(const QString&)
{
    return 1;
}

int CStringFile::OpenFileForReading(const QString&, bool)
{
    m_nPos = 0;
    return 1;
}

void CStringFile::Close() {}

int CStringFile::WriteString(const QString& text)
{
    m_strContent += text;
    m_strContent += u'\n';
    m_nPos += text.size();
    return 1;
}

int CStringFile::ReadLine(QString& line)
{
    const qsizetype size = m_strContent.size();
    if (m_nPos < 0 || m_nPos >= size)
        return 0;
    const qsizetype feed = m_strContent.indexOf(u'\n', m_nPos + 1);
    if (feed < 0) {
        line = m_strContent.sliced(m_nPos);
        m_nPos = size;
    } else {
        line = m_strContent.sliced(m_nPos, feed - m_nPos + 1);
        // Past the line feed and every CR and LF after it: empty lines are
        // never returned.
        m_nPos = feed;
        // With "a\n\nb" the first call returns "a" and leaves the position at 3, on the "b".
        while (m_nPos < size && (m_strContent[m_nPos] == u'\r' || m_strContent[m_nPos] == u'\n'))
            ++m_nPos;
    }
    qsizetype length = line.size();
    while (length > 0 && IsLineBlank(line[length - 1]))
        --length;
    line.truncate(length);
    return 1;
}

QChar CStringFile::GetNextChar()
{
    const qsizetype size = m_strContent.size();
    if (m_nPos < size)
        ++m_nPos;
    return m_nPos >= 0 && m_nPos < size ? m_strContent[m_nPos] : QChar();
}

void CStringFile::UnGetChar()
{
    if (m_nPos > 0)
        --m_nPos;
}

bool CStringFile::IsEof()
{
    // The last index already counts as the end, because GetNextChar steps forward before it reads.
    // An empty text is at the end too, as 0 >= -1.
    return m_nPos >= m_strContent.size() - 1;
}

qint64 CStringFile::GetCurPos()
{
    return m_nPos;
}

int CStringFile::SetCurPos(qint64 position)
{
    // Not checked here: with a position outside the text, ReadLine returns 0.
    m_nPos = qsizetype(position);
    return 1;
}

// A memory file carries no raw data: these do nothing and succeed.
int CStringFile::Read(qint64, QString&)
{
    return 1;
}

int CStringFile::Write(qint64, const QString&)
{
    return 1;
}

qint64 CStringFile::GetLengthReqdForData(const QString&)
{
    // Matches Write, which stores nothing.
    return 0;
}

int CStringFile::WriteUTF8(qint64, const char*)
{
    return 1;
}

int CStringFile::ReadUTF8(qint64, char*)
{
    return 1;
}
