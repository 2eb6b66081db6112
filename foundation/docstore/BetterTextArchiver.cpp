#include "BetterTextArchiver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtAlgorithms>

#include <charconv>
#include <cstring>
#include <limits>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "ArchiveScan.h"
#include "Base64.h"
#include "EnhArchiver.h"
#include "StringArrayEx.h"
#include "StringFile.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
const QString kHeaderName = QStringLiteral("|header");
const QString kArrayName = QStringLiteral("CStringArrayEx");
constexpr int kHeaderVersion = 3;
constexpr int kMaxNumberedNames = 10000;

// Wider Unicode spaces are text and stay.
using ArchiveScan::IsBlank;
using ArchiveScan::ScanDouble;
using ArchiveScan::ScanInt;

QStringView Trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// text without the blanks that end its lines, which the reader drops (a
// text-mode file's CR among them): what a reader makes of the text written.
QString WithoutLineEndBlanks(const QString& text)
{
    QString kept;
    bool changed = false;
    qsizetype copied = 0;
    for (qsizetype lineStart = 0; lineStart <= text.size();) {
        qsizetype feed = text.indexOf(u'\n', lineStart);
        if (feed < 0)
            feed = text.size();
        qsizetype end = feed;
        while (end > lineStart && IsBlank(text[end - 1]))
            --end;
        if (end != feed) {
            kept.append(QStringView(text).sliced(copied, end - copied));
            copied = feed;
            changed = true;
        }
        lineStart = feed + 1;
    }
    if (!changed)
        return text;
    kept.append(QStringView(text).sliced(copied));
    return kept;
}

// The first unit equal to c, or end.
const char16_t* FindUnit(const char16_t* text, const char16_t* end, char16_t c)
{
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(qint16(c));
    for (; end - text >= 8; text += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
        if (mask)
            return text + qCountTrailingZeroBits(mask) / 2;
    }
#endif
    while (text < end && *text != c)
        ++text;
    return text;
}

qsizetype IndexOf(QStringView text, char16_t c, qsizetype from = 0)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* found = FindUnit(begin + qMin(from, text.size()), end, c);
    return found == end ? -1 : found - begin;
}

// Where needle occurs in text from position from on, or -1.
qsizetype IndexOf(QStringView text, QStringView needle, qsizetype from)
{
    const char16_t first = needle.front().unicode();
    for (qsizetype at = IndexOf(text, first, from); at >= 0; at = IndexOf(text, first, at + 1)) {
        if (text.sliced(at).startsWith(needle))
            return at;
    }
    return -1;
}

// A number as text for a line, without allocating.
class CNumberText
{
public:
    explicit CNumberText(qint64 value)
    {
        char16_t reversed[24];
        int length = 0;
        quint64 rest = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            reversed[length++] = char16_t(u'0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (value < 0)
            reversed[length++] = u'-';
        for (m_nSize = 0; length > 0;)
            m_units[m_nSize++] = reversed[--length];
    }
    // "%f" with the given decimals; empty when it does not fit.
    CNumberText(double value, int decimals)
    {
        char digits[sizeof(m_units) / sizeof(char16_t)];
        const auto [end, ec] =
            std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, decimals);
        if (ec == std::errc())
            Widen(digits, end);
    }
    QStringView View() const { return QStringView(m_units, m_nSize); }

private:
    void Widen(const char* begin, const char* end)
    {
        for (m_nSize = 0; begin < end; ++begin)
            m_units[m_nSize++] = char16_t(*begin);
    }
    char16_t m_units[400];
    qsizetype m_nSize = 0;
};

// Most parts of a line are a few characters long: a call of memcpy would cost
// more than the copy.
inline char16_t* CopyUnits(char16_t* out, QStringView part)
{
    const qsizetype length = part.size();
    const char16_t* in = part.utf16();
    if (length > 64) {
        std::memcpy(out, in, size_t(length) * sizeof(char16_t));
        return out + length;
    }
#ifdef __SSE2__
    if (length >= 8) {
        // Blocks of eight; the last one overlaps the one before.
        for (qsizetype i = 0; i + 8 < length; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + length - 8),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + length - 8)));
        return out + length;
    }
#endif
    for (qsizetype i = 0; i < length; ++i)
        out[i] = in[i];
    return out + length;
}

// "name.version{": the line that opens an object.
bool IsObjectTag(QStringView line)
{
    if (!line.endsWith(u'{'))
        return false;
    while (line.endsWith(u'{'))
        line.chop(1);
    const qsizetype dot = line.lastIndexOf(u'.');
    if (dot <= 0 || dot + 1 == line.size())
        return false;
    for (const QChar c : line.sliced(dot + 1)) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool PathTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

CBetterTextArchiver::CBetterTextArchiver(CAbstractFile* file, const QString& recreateFolder)
    : m_pFile(file), m_strRecreateFolder(recreateFolder)
{
}

CBetterTextArchiver::~CBetterTextArchiver() = default;

void CBetterTextArchiver::SetIntegrateExternalFiles(int on, QString recreateFolder)
{
    m_nIntegrateExternalFiles = on;
    m_strRecreateFolder = recreateFolder;
}

QString CBetterTextArchiver::GetFileVersion()
{
    return m_strFileVersion;
}

QString CBetterTextArchiver::GetFileSign()
{
    return m_strFileSign;
}

void CBetterTextArchiver::Close()
{
    if (m_pFile)
        m_pFile->Close();
}

// ---------------------------------------------------------------- writing

template <class... Parts> int CBetterTextArchiver::WriteParts(const Parts&... parts)
{
    if (!m_pFile)
        return 0;
    m_strOut.resize((qsizetype(1) + ... + parts.size()));
    char16_t* out = reinterpret_cast<char16_t*>(m_strOut.data());
    ((out = CopyUnits(out, parts)), ...);
    *out = u'\n';
    return m_pFile->WriteString(m_strOut) ? 1 : 0;
}

int CBetterTextArchiver::WriteKeyAndNumber(const QString& key, qint64 value)
{
    const CNumberText number(value);
    return WriteParts(QStringView(key), QStringView(u":"), number.View());
}

int CBetterTextArchiver::CreateFileW(const QString& path)
{
    return m_pFile && m_pFile->CreateFileW(path) ? 1 : 0;
}

int CBetterTextArchiver::WriteHeader(const QString& sign, const QString& version, const QString& progname)
{
    return StartSavingObject(kHeaderName, kHeaderVersion) && Save(QStringLiteral("sign"), sign) &&
                   Save(QStringLiteral("version"), version) && Save(QStringLiteral("progname"), progname) &&
                   EndSavingObject(kHeaderName)
               ? 1
               : 0;
}

int CBetterTextArchiver::StartSavingObject(const QString& name, int version)
{
    const CNumberText number(version);
    return WriteParts(QStringView(name), QStringView(u"."), number.View(), QStringView(u"{"));
}

int CBetterTextArchiver::EndSavingObject(const QString&)
{
    return WriteParts(QStringView(u"}"));
}

int CBetterTextArchiver::Save(const QString& name, qint32 value)
{
    return WriteKeyAndNumber(name, value);
}

int CBetterTextArchiver::SaveDouble(const QString& name, double value)
{
    // "%f": six decimals and a dot, whatever the user's locale.
    const CNumberText number(value, 6);
    if (number.View().isEmpty())
        return 0;
    return WriteParts(QStringView(name), QStringView(u":"), number.View());
}

qsizetype CBetterTextArchiver::SplitLongLine(QStringView rest)
{
    if (rest.size() <= kWrapLength)
        return rest.size();
    // Never leave half of a surrogate pair at the end of a piece: the reader
    // joins the pieces, so a shorter piece does not change the text.
    if (rest[kWrapLength - 1].isHighSurrogate() && rest[kWrapLength].isLowSurrogate())
        return kWrapLength - 1;
    return kWrapLength;
}

void CBetterTextArchiver::WrapLongLines(QStringView text, QVarLengthArray<QStringView, 16>& pieces)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* lineStart = begin;
    for (;;) {
        const char16_t* feed = FindUnit(lineStart, end, u'\n');
        QStringView line(lineStart, feed - lineStart);
        do {
            const qsizetype length = SplitLongLine(line);
            pieces.append(line.first(length));
            line = line.sliced(length);
        } while (!line.isEmpty());
        if (feed == end)
            break;
        lineStart = feed + 1;
    }
}

int CBetterTextArchiver::Save(const QString& name, const QString& given)
{
    // Written as it reads back, so that a file saved, read and saved again
    // is the same bytes.
    const QString text = WithoutLineEndBlanks(given);
    if (text.isEmpty())
        return WriteKeyAndNumber(name, 0);
    QVarLengthArray<QStringView, 16> pieces;
    WrapLongLines(text, pieces);
    const qsizetype count = pieces.size();
    if (count > std::numeric_limits<qint32>::max() || !WriteKeyAndNumber(name, count))
        return 0;
    const QStringView endLine(kEndLine);
    for (const QStringView& piece : pieces) {
        // A piece is followed by the marker unless it ends its line, that is,
        // unless a line feed or the end of the text comes right after it.
        const char16_t* after = piece.utf16() + piece.size();
        const bool wrapped = after != QStringView(text).utf16() + text.size() && *after != u'\n';
        const QStringView written = piece == endLine ? QStringView(kEscapedEndLine) : piece;
        if (!WriteParts(written, wrapped ? QStringView(kWrapMarker) : QStringView()))
            return 0;
    }
    return count >= 2 ? WriteParts(endLine) : 1;
}

// Stops at the first write that fails and reports it, rather than claiming
// success for a partly written array.
int CBetterTextArchiver::Save(const QString&, CStringArrayEx* items)
{
    if (!StartSavingObject(kArrayName, 1))
        return 0;
    const qsizetype count = items ? items->size() : 0;
    if (!Save(QStringLiteral("nitems"), qint32(count)))
        return 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (!Save(QStringLiteral("string"), items->at(i)))
            return 0;
    }
    return EndSavingObject(kArrayName);
}

int CBetterTextArchiver::SaveFile(const QString& name, const QString& path)
{
    if (!Save(name, path))
        return 0;
    if (m_nIntegrateExternalFiles && !path.isEmpty())
        return SaveFileData(name, path);
    return 1;
}

int CBetterTextArchiver::SaveFileData(const QString& name, const QString& path)
{
    QByteArray encoded;
    if (CUtils::FileExists(path))
        CBase64::EncodeFile(path, encoded);
    if (!WriteKeyAndNumber(name, encoded.size()))
        return 0;
    if (encoded.isEmpty())
        return 1;
    // The Base64 text ends with a line feed, so the end line has a line of its own.
    if (!m_pFile->WriteUTF8(encoded.size(), encoded.constData()))
        return 0;
    return WriteParts(QStringView(kEndLine));
}

// ---------------------------------------------------------------- reading

int CBetterTextArchiver::OpenFile(const QString& path)
{
    ResetReadPosition();
    m_strReadFolder.clear();
    if (!m_pFile || !m_pFile->OpenFileForReading(path, false))
        return 0;
    m_strReadFolder = QFileInfo(path).absolutePath();
    // Back to just after a UTF-16 mark, not to the very first byte.
    const qint64 start = m_pFile->GetCurPos();
    int version = 1;
    StartLoadingObject(kHeaderName, &version);
    ResetReadPosition();
    if (version >= 2)
        return m_pFile->SetCurPos(start) ? 1 : 0;
    // The older layout counts text in characters of a text-mode stream.
    m_pFile->Close();
    return m_pFile->OpenFileForReading(path, true) ? 1 : 0;
}

void CBetterTextArchiver::ResetReadPosition()
{
    m_nLinesRead = 0;
    m_nLastLine = 0;
    m_openObjects.clear();
}

int CBetterTextArchiver::ReadFileLine(QString& line)
{
    if (!m_pFile->ReadLine(line))
        return 0;
    m_nLastLine = ++m_nLinesRead;
    return 1;
}

QString CBetterTextArchiver::GetReadObjectName() const
{
    return m_openObjects.empty() ? QString() : m_openObjects.back();
}

int CBetterTextArchiver::ReadNextValidLine(QStringView& line)
{
    if (!m_pFile)
        return 0;
    for (;;) {
        if (!ReadFileLine(m_strLine))
            return 0;
        line = Trimmed(m_strLine);
        if (!line.isEmpty())
            return 1;
    }
}

int CBetterTextArchiver::ReadClassTag(QStringView& name, int& version)
{
    QStringView line;
    if (!ReadNextValidLine(line))
        return 0;
    while (line.endsWith(u'{'))
        line.chop(1);
    const qsizetype dot = line.lastIndexOf(u'.');
    if (dot < 0) {
        name = line;
        return 1;
    }
    qint32 scanned = 0;
    if (ScanInt(line.sliced(dot + 1), scanned))
        version = scanned;
    if (version <= 0)
        version = 1;
    name = line.first(dot);
    return 1;
}

int CBetterTextArchiver::ReadValuePart(QStringView key, QStringView& value)
{
    QStringView line;
    if (!ReadNextValidLine(line))
        return 0;
    const qsizetype colon = IndexOf(line, u':');
    if (colon < 0 || Trimmed(line.first(colon)) != key)
        return 0;
    value = line.sliced(colon + 1);
    return 1;
}

int CBetterTextArchiver::ReadTag(QStringView key, qint32& count)
{
    QStringView value;
    if (!ReadValuePart(key, value))
        return 0;
    ScanInt(value, count);
    return 1;
}

int CBetterTextArchiver::StartLoadingObject(const QString& name, int* version)
{
    // Entered before its tag is read: when the tag is not there, this is the
    // object that could not be read.
    m_openObjects.push_back(name);
    int scanned = version ? *version : 1;
    QStringView tag;
    if (!ReadClassTag(tag, scanned) || tag != name)
        return 0;
    if (version)
        *version = scanned;
    return 1;
}

int CBetterTextArchiver::EndLoadingObject(const QString&)
{
    QStringView line;
    if (!ReadNextValidLine(line) || line != u"}")
        return 0;
    if (!m_openObjects.empty())
        m_openObjects.pop_back();
    return 1;
}

int CBetterTextArchiver::SkipObject(const QString& name)
{
    int version = 1;
    if (!StartLoadingObject(name, &version))
        return 0;
    for (int depth = 1; depth > 0;) {
        QStringView line;
        if (!ReadNextValidLine(line))
            return 0;
        if (line == u"}") {
            --depth;
            continue;
        }
        if (IsObjectTag(line)) {
            ++depth;
            continue;
        }
        const qsizetype colon = IndexOf(line, u':');
        qint32 count = 0;
        if (colon > 0 && !m_bOlderLayout && ScanInt(line.sliced(colon + 1), count) && count > 0)
            SkipValueData(count);
    }
    if (!m_openObjects.empty())
        m_openObjects.pop_back();
    return 1;
}

void CBetterTextArchiver::SkipValueData(qint32 count)
{
    const qint64 position = m_pFile->GetCurPos();
    const qint64 linesRead = m_nLinesRead;
    const qint64 lastLine = m_nLastLine;
    auto rewind = [&] {
        m_pFile->SetCurPos(position);
        m_nLinesRead = linesRead;
        m_nLastLine = lastLine;
    };
    const QStringView endLine(kEndLine);
    if (count == 1) {
        if (ReadFileLine(m_strLine)) {
            const QStringView text = Trimmed(m_strLine);
            if (!text.isEmpty() && text != u"}" && !IsObjectTag(text) && IndexOf(text, u':') < 0)
                return;
        }
        rewind();
        return;
    }
    // A text: its count of lines, then the end line.
    qint32 read = 0;
    while (read < count && ReadFileLine(m_strLine))
        ++read;
    if (read == count && ReadFileLine(m_strLine) && m_strLine == endLine)
        return;
    rewind();
    // An embedded file: Base64 lines of count bytes with their line feeds,
    // then the end line.
    qint64 bytes = 0;
    while (bytes < count && ReadFileLine(m_strLine))
        bytes += m_strLine.size() + 1;
    if (bytes == count && ReadFileLine(m_strLine) && m_strLine == endLine)
        return;
    rewind();
}

int CBetterTextArchiver::ReadNextClassName(QString& name)
{
    if (!m_pFile)
        return 0;
    const qint64 position = m_pFile->GetCurPos();
    const qint64 linesRead = m_nLinesRead;
    int version = 1;
    QStringView tag;
    const int result = ReadClassTag(tag, version);
    if (result)
        name = tag.toString();
    m_pFile->SetCurPos(position);
    m_nLinesRead = linesRead;
    return result;
}

int CBetterTextArchiver::ReadHeader(QString& sign, QString& version, QString& progname)
{
    int headerVersion = 1;
    if (!StartLoadingObject(kHeaderName, &headerVersion))
        return 0;
    m_bOlderLayout = headerVersion < 2;
    if (!Load(QStringLiteral("sign"), sign))
        return 0;
    m_strFileSign = sign;
    if (!Load(QStringLiteral("version"), version))
        return 0;
    m_strFileVersion = version;
    if (!Load(QStringLiteral("progname"), progname))
        return 0;
    // The closing line is read but not checked.
    QStringView closing;
    ReadNextValidLine(closing);
    if (!m_openObjects.empty())
        m_openObjects.pop_back();
    return 1;
}

int CBetterTextArchiver::Load(const QString& name, qint32& value)
{
    QStringView text;
    if (!ReadValuePart(name, text))
        return 0;
    qint32 scanned = 0;
    if (ScanInt(text, scanned))
        value = scanned;
    return 1;
}

int CBetterTextArchiver::LoadDouble(const QString& name, double& value)
{
    QStringView text;
    if (!ReadValuePart(name, text))
        return 0;
    ScanDouble(text, value);
    return 1;
}

int CBetterTextArchiver::Load(const QString& name, QString& text)
{
    qint32 count = 0;
    if (!ReadTag(name, count))
        return 0;
    // A negative count only comes from a damaged file.
    if (count < 0)
        return 0;
    if (m_bOlderLayout) {
        QString raw;
        if (!m_pFile->Read(count, raw))
            return 0;
        // The raw text runs on from the next line; the line it ends in is
        // read on by the next read.
        if (!raw.isEmpty()) {
            m_nLinesRead += raw.count(u'\n');
            m_nLastLine = m_nLinesRead + 1;
        }
        text = raw;
        return 1;
    }
    return LoadCurrentText(count, text);
}

int CBetterTextArchiver::LoadCurrentText(qint32 count, QString& text)
{
    const QStringView endLine(kEndLine);
    const QStringView escapedEndLine(kEscapedEndLine);
    if (count == 0) {
        text.clear();
        return 1;
    }
    if (count == 1) {
        if (!ReadFileLine(text))
            return 0;
        if (text == escapedEndLine)
            text = endLine.toString();
    } else {
        // Lines up to the end line, whatever count says; the caller's text is
        // left alone when the end line is missing.
        QString joined;
        for (;;) {
            if (!ReadFileLine(m_strLine))
                return 0;
            if (m_strLine == endLine)
                break;
            if (m_strLine == escapedEndLine)
                joined.append(endLine);
            else
                joined.append(m_strLine);
            joined.append(u'\n');
        }
        joined.chop(1);
        text = std::move(joined);
    }
    // Wrapped pieces: drop the markers together with the line feed after them.
    const QStringView marker(kWrapMarker);
    if (IndexOf(text, marker, 1) >= 0) {
        text.remove(marker.toString() + u'\n');
        text.remove(marker.toString());
    }
    return 1;
}

// Stops at the first read that fails and reports it, so a damaged array is
// not taken for a loaded one (and a huge count cannot keep it reading).
int CBetterTextArchiver::Load(const QString&, CStringArrayEx* items)
{
    int version = 1;
    if (!StartLoadingObject(kArrayName, &version))
        return 0;
    qint32 count = 0;
    if (!Load(QStringLiteral("nitems"), count))
        return 0;
    for (qint32 i = 0; i < count; ++i) {
        QString item;
        if (!Load(QStringLiteral("string"), item))
            return 0;
        if (items)
            items->append(item);
    }
    return EndLoadingObject(kArrayName);
}

int CBetterTextArchiver::LoadFile(const QString& name, QString& path)
{
    if (!Load(name, path))
        return 0;
    if (!m_nIntegrateExternalFiles || path.isEmpty())
        return 1;
    const QString existing = QDir::isAbsolutePath(path)  ? path
                             : m_strReadFolder.isEmpty() ? QString()
                                                         : QDir(m_strReadFolder).filePath(path);
    if (CUtils::FileExists(existing)) {
        path = existing;
        SkipFile(name);
        return 1;
    }
    // Only when no free name is left is the load a failure: a file that could
    // not be written leaves the stored path.
    return ReCreateFile(name, path, false) < 0 ? 0 : 1;
}

int CBetterTextArchiver::SkipFile(const QString& name)
{
    QString path;
    return ReCreateFile(name, path, true);
}

// Returns 1 when the file was recreated (path then names it), 0 when there was
// nothing to write or it could not be written, -1 when every numbered name is
// taken. Recreated files never replace an existing file: each is created
// exclusively, and a name that appears meanwhile moves on to the next number.
int CBetterTextArchiver::ReCreateFile(const QString& name, QString& path, bool skip)
{
    QString data;
    if (!Load(name, data) || skip || data.isEmpty())
        return 0;
    if (GetRecreateFolder().isEmpty())
        return 0;
    const QByteArray bytes = CStringUtils::MakeUtf8String(data);
    for (int attempt = 0; attempt < kMaxNumberedNames; ++attempt) {
        const QString candidate = GetNewFilePath(path);
        if (candidate.isEmpty())
            return -1;
        CUtils::CreateFoldersForFile(candidate);
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written =
                CBase64::DecodeToDevice(bytes.constData(), bytes.size(), file) && file.flush();
            file.close();
            if (!written) {
                file.remove();
                return 0;
            }
            path = candidate;
            return 1;
        }
        if (!PathTaken(candidate))
            return 0;
    }
    return -1;
}

QString CBetterTextArchiver::GetRecreateFolder() const
{
    QString folder = m_strRecreateFolder;
    if (folder.isEmpty() && !CUtils::GetUserDataPath(QStringLiteral("Recreated"), folder))
        return QString();
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

QString CBetterTextArchiver::GetNewFilePath(const QString& path)
{
    const QString folder = GetRecreateFolder();
    if (folder.isEmpty())
        return QString();
    const QString title = CUtils::GetFileTitleOfPath(path);
    const QString extension = CUtils::GetFileExtension(path);
    const QString stem = folder + u'/' + title + u'-';
    for (int number = 0; number < kMaxNumberedNames; ++number) {
        const QString candidate = stem + QString::number(number) + extension;
        if (!PathTaken(candidate))
            return candidate;
    }
    return QString();
}

QString BvnArchiveText(const std::function<void(CAbstractArchiver*)>& save)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    try {
        save(&archiver);
    } catch (CArchiverExcepion* error) {
        delete error;
        return QString();
    }
    return file.GetContent();
}
