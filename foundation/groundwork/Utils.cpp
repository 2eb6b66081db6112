/*
 * Takes paths apart and joins them as plain text, and adds small helpers for sorting, colours and
 * script error texts. The path getters rest on SplitPath, whose four results joined in order give
 * the path back unchanged, so a change there reaches them and the picture test alike. The two
 * searches for a free file name ask the file system through FileExists but create nothing.
 */
#include "Utils.h"

#include "PathSeparators.h"

#include <QStringList>

#include <algorithm>

CUtils::~CUtils() = default;

void CUtils::SplitPath(const QString& path, QString& drive, QString& folder, QString& name,
                       QString& extension)
{
    // Cleared before path is read, so no result may be the same string object as path.
    drive.clear();
    folder.clear();
    name.clear();
    extension.clear();

    qsizetype start = 0;
    if (path.size() >= 2 && path.at(1) == u':') {
        drive = path.left(2);
        start = 2;
    }

    qsizetype lastSep = -1;
    for (qsizetype i = path.size() - 1; i >= start; --i) {
        if (IsPathSeparator(path.at(i))) {
            lastSep = i;
            break;
        }
    }
    // For "C:\dir\logo.png" start is 2 and lastSep is 6, so folder becomes "\dir\" with both
    // separators.
    if (lastSep >= 0)
        folder = path.mid(start, lastSep + 1 - start);

    const qsizetype nameStart = lastSep >= 0 ? lastSep + 1 : start;
    const QString rest = path.mid(nameStart);
    // Only the text after the last separator is searched, so a dot in a folder name starts no
    // extension. ".profile" gives an empty name and the extension ".profile".
    const qsizetype dot = rest.lastIndexOf(u'.');
    if (dot >= 0) {
        name = rest.left(dot);
        extension = rest.mid(dot);
    } else {
        name = rest;
    }

    // A network path has no drive letter: its server name stands in as the
    // drive ("\\server\share\f.txt" or "//server/share/f.txt").
    if (drive.isEmpty() && folder.size() >= 2 && IsPathSeparator(folder.at(0)) &&
        IsPathSeparator(folder.at(1))) {
        // The search starts after the two leading separators. "\\server\share\f.txt" finds sep 8,
        // so drive becomes "\\server" and folder "\share\". In "//server" there is no further one:
        // drive is "//" and the name stays "server".
        qsizetype sep = -1;
        for (qsizetype i = 2; i < folder.size(); ++i) {
            if (IsPathSeparator(folder.at(i))) {
                sep = i;
                break;
            }
        }
        if (sep < 0) {
            drive = folder;
            folder.clear();
        } else {
            drive = folder.left(sep);
            folder = folder.mid(sep);
        }
    }
}

QString CUtils::GetFileExtension(const QString& path)
{
    QString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return ext;
}

QString CUtils::GetFolderOfPath(const QString& path)
{
    QString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder;
}

QString CUtils::GetFileNameOfPath(const QString& path)
{
    QString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return name + ext;
}

QString CUtils::GetFileTitleOfPath(const QString& path)
{
    QString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return name;
}

bool CUtils::GetParentFolder(const QString& path, QString& parent)
{
    QString copy = path;
    // Without this "/a/b/" would split into folder "/a/b/" and an empty name, and come back as its
    // own parent; now it gives "/a/".
    while (!copy.isEmpty() && IsPathSeparator(copy.back()))
        copy.chop(1);
    QString drive, folder, name, ext;
    SplitPath(copy, drive, folder, name, ext);
    // A parent that is just the root is refused: "/a" and "C:\a" return false and leave parent
    // alone.
    if (folder.isEmpty() || (folder.size() == 1 && IsPathSeparator(folder.at(0))))
        return false;
    parent = drive + folder;
    return true;
}

QString CUtils::CombinePath(QString folder, QString name)
{
    // Both sides lose their separators so that a single "/" joins them: "/a/" and "/b" give
    // "/a/b". A folder of "/" or an empty one gives "/b".
    while (!folder.isEmpty() && IsPathSeparator(folder.back()))
        folder.chop(1);
    qsizetype lead = 0;
    while (lead < name.size() && IsPathSeparator(name.at(lead)))
        ++lead;
    return folder + u'/' + name.mid(lead);
}

QString CUtils::ConvertToBackslashes(const QString& path)
{
    QString copy = path;
    copy.replace(u'/', u'\\');
    return copy;
}

// There are no short (8.3) names here, so both forms are the path itself.
QString CUtils::GetLongFilePath(const QString& path)
{
    return path;
}

QString CUtils::GetShortFilePath(const QString& path)
{
    return path;
}

bool CUtils::MakeUniqueFilePath(const QString& folder, const QString& name, QString& path)
{
    const QString first = folder + u'/' + name;
    if (!FileExists(first)) {
        path = first;
        return true;
    }
    for (int n = 1; n <= 999; ++n) {
        // The number follows the whole name, extension included: "a.txt1" up to "a.txt999".
        const QString candidate = first + QString::number(n);
        if (!FileExists(candidate)) {
            path = candidate;
            return true;
        }
    }
    return false;
}

QString CUtils::MakeNumberedFilePath(QString folder, QString title, QString extension)
{
    for (int n = 0; n <= 9999; ++n) {
        const QString candidate = CombinePath(folder, title + u'-' + QString::number(n) + u'.' + extension);
        if (!FileExists(candidate))
            return candidate;
    }
    // Every name is taken: handing back one of them would let the caller
    // overwrite an existing file.
    return QString();
}

void CUtils::TrimScriptErrorLocation(QString& text)
{
    const qsizetype filePos = text.indexOf(QLatin1String("file:"));
    // A match at position 0 is left alone as well, since cutting there would leave no text.
    if (filePos <= 0)
        return;
    if (text.indexOf(QLatin1String("-lib.php\nline:"), filePos) < 0)
        return;
    text.truncate(filePos);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
}

void CUtils::SortIntArray(QList<int>& values)
{
    std::sort(values.begin(), values.end());
}

void CUtils::SortWordArray(QList<quint16>& values)
{
    std::sort(values.begin(), values.end());
}

QString CUtils::ColorToHex(quint32 color)
{
    if (color == 0xFF000000u)
        return QString();
    // Red is the lowest byte but is written first: 0x000080FF gives "FF8000".
    return QString::asprintf("%02X%02X%02X", color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
}

namespace {
// One "%2x" field: white space skipped, then one or two hexadecimal digits.
bool ScanHexByte(const QString& text, qsizetype& pos, quint32& value)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    value = 0;
    int digits = 0;
    while (digits < 2 && pos < text.size()) {
        const char16_t c = text.at(pos).unicode();
        quint32 d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        value = value * 16 + d;
        ++digits;
        ++pos;
    }
    return digits > 0;
}
} // namespace

bool CUtils::HexToColor(const QString& text, quint32& color)
{
    qsizetype pos = 0;
    quint32 r = 0, g = 0, b = 0;
    // pos runs on through the three calls: "FF8000" gives 255, 128 and 0, and "1 2 3" reads as 1,
    // 2 and 3. color changes only when all three succeed, and text after them is ignored.
    if (!ScanHexByte(text, pos, r) || !ScanHexByte(text, pos, g) || !ScanHexByte(text, pos, b))
        return false;
    color = r | (g << 8) | (b << 16);
    return true;
}

bool CUtils::IsPictureFile(const QString& path)
{
    QString extension = GetFileExtension(path);
    // The list below has no dots, while GetFileExtension returns ".png" with one.
    while (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    static const QStringList kPictureExtensions = {"jpg", "jpeg", "png", "gif", "bmp"};
    return kPictureExtensions.contains(extension, Qt::CaseInsensitive);
}
