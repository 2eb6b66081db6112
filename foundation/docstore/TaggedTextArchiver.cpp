/*
 * Stores objects and values as nested tags in a character file and reads them back in one forward
 * pass. Saving builds a complete tag text and hands it to Write; loading goes character by
 * character through ReadNextChar, which also records what it consumed in m_strCharBuffer. Tag
 * reading is built on that: ReadNextTag finds a name, and ReadTillClosingTag collects the text up
 * to the matching end tag. Loading must follow the order of saving, because a tag other than the
 * expected one makes the call fail instead of being searched for.
 */
#include "TaggedTextArchiver.h"

#include "ArchiveScan.h"

#include <QStringView>

#include <charconv>
#include <limits>

namespace {
const QString kTaggedHeaderName = QStringLiteral("header");

using ArchiveScan::IsBlank;
using ArchiveScan::ScanDouble;
using ArchiveScan::ScanInt;

// "&" first, so the entities made for "<" and ">" are not escaped again.
QString EscapeText(const QString& text)
{
    QString escaped = text;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

// "&amp;" last: "&amp;lt;" stands for the text "&lt;", not for "<".
void UnescapeText(QString& text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}
} // namespace

CTextArchiver::CTextArchiver(CAbstractFile* file) : m_pFile(file) {}

CTextArchiver::~CTextArchiver() = default;

// ---------------------------------------------------------------- writing

int CTextArchiver::Write(const QString& text)
{
    // A missing file gives 0, just like a failed write.
    return m_pFile && m_pFile->WriteString(text) ? 1 : 0;
}

int CTextArchiver::CreateFileW(const QString& path)
{
    return m_pFile && m_pFile->CreateFileW(path) ? 1 : 0;
}

int CTextArchiver::WriteHeader(const QString& sign, const QString& version, const QString& progname)
{
    // The three-argument arg replaces all places in one pass, so a "%2" inside sign stays as text.
    return Write(QStringLiteral("<header>\n<sign>%1</sign>\n<version>%2</version>\n <progname>%3</progname>\n"
                                "</header>\n")
                     .arg(sign, version, progname));
}

int CTextArchiver::StartSavingObject(const QString& name, int)
{
    return Write(QStringLiteral("<") + name + QStringLiteral(">\n"));
}

int CTextArchiver::EndSavingObject(const QString& name)
{
    return Write(QStringLiteral("</") + name + QStringLiteral(">\n"));
}

int CTextArchiver::Save(const QString& name, qint32 value)
{
    return Write(QStringLiteral("<%1>%2</%1>\n").arg(name, QString::number(value)));
}

int CTextArchiver::SaveDouble(const QString& name, double value)
{
    // "%f": six decimals and a dot, whatever the user's locale.
    return Write(QStringLiteral("<%1>%2</%1>\n").arg(name, QString::number(value, 'f', 6)));
}

int CTextArchiver::Save(const QString& name, const QString& text)
{
    const bool special = text.contains(u'<') || text.contains(u'>') || text.contains(u'&');
    // Both values go into one arg call: with two chained calls, a "%2" in the name would be taken
    // for a place to fill.
    return Write(QStringLiteral("<%1>%2</%1>\n").arg(name, special ? EscapeText(text) : text));
}

void CTextArchiver::Close()
{
    if (m_pFile)
        m_pFile->Close();
}

// ---------------------------------------------------------------- reading

int CTextArchiver::OpenFile(const QString& path)
{
    // With a CWinFile, false leaves CR LF pairs in the data as they are.
    return m_pFile && m_pFile->OpenFileForReading(path, false) ? 1 : 0;
}

void CTextArchiver::ClearCharBuffer()
{
    m_strCharBuffer.clear();
}

void CTextArchiver::AddToCharBuffer(QChar c)
{
    m_strCharBuffer += c;
}

bool CTextArchiver::ReadNextChar(QChar& c)
{
    // The end is tested first, because GetNextChar has no failure result of its own.
    if (!m_pFile || m_pFile->IsEof())
        return false;
    c = m_pFile->GetNextChar();
    AddToCharBuffer(c);
    return true;
}

void CTextArchiver::UnGetChar()
{
    m_pFile->UnGetChar();
    // Keeps the buffer equal to the characters consumed. Call this only after a successful
    // ReadNextChar, and once.
    m_strCharBuffer.chop(1);
}

bool CTextArchiver::SkipSpaces()
{
    QChar c;
    while (ReadNextChar(c)) {
        if (!IsBlank(c)) {
            // The first character of the word goes back so that the caller can collect it.
            UnGetChar();
            return true;
        }
    }
    return false;
}

bool CTextArchiver::ReadTagString(QString& name)
{
    if (!SkipSpaces())
        return false;
    QString collected;
    QChar c;
    // The character that ends the word is consumed too. After "<a b>" the name is "a" and reading
    // goes on at "b>". The end of the file also ends a word.
    while (ReadNextChar(c) && c != u'>' && !IsBlank(c))
        collected += c;
    // Collection stops at white space, so what was collected is one word.
    name = collected;
    return !collected.isEmpty();
}

bool CTextArchiver::SeekChar(QChar c, QString* collect)
{
    QChar read;
    while (ReadNextChar(read)) {
        // The character sought is consumed but not added to collect.
        if (read == c)
            return true;
        if (collect)
            *collect += read;
    }
    return false;
}

int CTextArchiver::ReadNextTag(QString& name)
{
    return SeekChar(u'<', nullptr) && ReadTagString(name) ? 1 : 0;
}

bool CTextArchiver::ReadNextEndTag(QString& text, QString& name)
{
    for (;;) {
        if (!SeekChar(u'<', &text))
            return false;
        QChar next;
        if (!ReadNextChar(next))
            return false;
        // Only a slash directly after "<" makes an end tag; name receives the word without the
        // slash.
        if (next == u'/')
            return ReadTagString(name);
        // An opening tag belongs to the text, so the two characters consumed for the test are put
        // back into it.
        text += u'<';
        text += next;
    }
}

int CTextArchiver::ReadTillClosingTag(QString& text, const QString& name)
{
    // The buffer must start exactly where the text starts, because the loop below rebuilds text
    // from it. For name "a" and the input "x<b>1</b>y</a>", the first end tag found is "b" and
    // text is "x<b>1"; the buffer restores "x<b>1</b>", then "y" is added and "</a>" ends the
    // search.
    ClearCharBuffer();
    text.clear();
    QString endName;
    while (ReadNextEndTag(text, endName)) {
        if (endName.compare(name, Qt::CaseInsensitive) == 0)
            return 1;
        // An end tag of a nested tag: it stays part of the text.
        text = m_strCharBuffer;
    }
    text.clear();
    return 0;
}

int CTextArchiver::StartLoadingObject(const QString& name, int*)
{
    QString tag;
    // On a mismatch the tag stays consumed; use ReadNextClassName to look ahead without moving.
    return ReadNextTag(tag) && tag.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int CTextArchiver::EndLoadingObject(const QString& name)
{
    QString skipped;
    return ReadTillClosingTag(skipped, name);
}

int CTextArchiver::Load(const QString& name, QString& text)
{
    QString tag;
    if (!ReadNextTag(tag) || tag.compare(name, Qt::CaseInsensitive) != 0)
        return 0;
    QString value;
    if (!ReadTillClosingTag(value, name))
        return 0;
    // Entities are decoded after the end tag was found, so an escaped "<" in a value cannot be
    // mistaken for a tag.
    if (value.contains(u'&'))
        UnescapeText(value);
    // Assigned only on success: a failed load leaves the caller's text as it was.
    text = value;
    return 1;
}

int CTextArchiver::Load(const QString& name, qint32& value)
{
    QString text;
    return Load(name, text) && ScanInt(text, value) ? 1 : 0;
}

int CTextArchiver::LoadDouble(const QString& name, double& value)
{
    QString text;
    return Load(name, text) && ScanDouble(text, value) ? 1 : 0;
}

int CTextArchiver::ReadNextClassName(QString& name)
{
    if (!m_pFile)
        return 0;
    // A look ahead: position and character buffer are saved, one tag is read, and both are put
    // back. name keeps what was found.
    const qint64 position = m_pFile->GetCurPos();
    const QString buffer = m_strCharBuffer;
    const int found = ReadNextTag(name);
    m_strCharBuffer = buffer;
    // SetCurPos stands first in the condition so that the position is restored even when no tag
    // was found.
    return m_pFile->SetCurPos(position) && found ? 1 : 0;
}

int CTextArchiver::ReadHeader(QString& sign, QString& version, QString& progname)
{
    int start = 0;
    // start only fills the parameter; this format stores no object version.
    if (!StartLoadingObject(kTaggedHeaderName, &start) || !Load(QStringLiteral("sign"), sign))
        return 0;
    // Kept at once, so GetFileSign returns the sign even if a later part of the header fails to
    // load.
    m_strFileSign = sign;
    if (!Load(QStringLiteral("version"), version))
        return 0;
    m_strFileVersion = version;
    // EndLoadingObject passes over further tags after progname until the header closes.
    return Load(QStringLiteral("progname"), progname) && EndLoadingObject(kTaggedHeaderName) ? 1 : 0;
}

QString CTextArchiver::GetFileVersion()
{
    return m_strFileVersion;
}

QString CTextArchiver::GetFileSign()
{
    return m_strFileSign;
}
