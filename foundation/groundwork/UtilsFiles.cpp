#include "Utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>

#include "SafeFileWriter.h"
#include "StringUtils.h"

bool CUtils::FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CUtils::RemoveFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFile::remove(path);
}

qint64 CUtils::GetFileLength(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

bool CUtils::IsFileModifiedAfter(const QString& path, const QDateTime& time, bool& newer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    newer = file.fileTime(QFileDevice::FileModificationTime) > time;
    return true;
}

namespace {
// The mark of a UTF-16 little-endian text at the start of bytes.
bool StartsWithUtf16Mark(const QByteArray& bytes)
{
    return bytes.size() >= 2 && quint8(bytes.at(0)) == 0xFF && quint8(bytes.at(1)) == 0xFE;
}
} // namespace

bool CUtils::IsUnicodeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && StartsWithUtf16Mark(file.read(2));
}

bool CUtils::ReadFileToString(const QString& path, QString& text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails after the open (an I/O error of the disk or of a
    // network folder) is no text: the caller's stays.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (bytes.isEmpty())
        return true;
    if (StartsWithUtf16Mark(bytes)) {
        // UTF-16 little endian after the mark, up to the first zero character;
        // an odd last byte is its own character.
        QString out;
        out.reserve((bytes.size() - 1) / 2);
        for (qsizetype i = 2; i < bytes.size(); i += 2) {
            const quint16 lo = quint8(bytes.at(i));
            const quint16 hi = i + 1 < bytes.size() ? quint8(bytes.at(i + 1)) : 0;
            const char16_t c = char16_t(lo | (hi << 8));
            if (c == 0)
                break;
            out.append(QChar(c));
        }
        text = out;
    } else {
        text = CStringUtils::Utf8StringToWide(bytes);
    }
    return true;
}

bool CUtils::WriteTextFile(const QString& path, const QString& text, QString* error, bool utf8, bool sync)
{
    QByteArray bytes;
    if (utf8) {
        bytes = CStringUtils::MakeUtf8String(text);
    } else {
        // UTF-16 little endian after its byte-order mark.
        bytes.resize(2 + text.size() * 2);
        bytes[0] = char(0xFF);
        bytes[1] = char(0xFE);
        qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data() + 2);
    }
    return WriteFileData(path, bytes, error, sync);
}

bool CUtils::WriteUtf8TextFile(const QString& path, const QString& text, QString* error)
{
    return WriteTextFile(path, text, error, true);
}

bool CUtils::WriteFileData(const QString& path, const QByteArray& bytes, QString* error, bool sync)
{
    // Written beside and put in place whole (CSafeFileWriter).
    return CSafeFileWriter::WriteFile(path, bytes, error, sync);
}

bool CUtils::FileContentEquals(const QString& path, const QString& text)
{
    QString content;
    if (!ReadFileToString(path, content))
        return false;
    return content == text;
}

bool CUtils::FilesHaveSameText(const QString& path1, const QString& path2)
{
    QString text1;
    QString text2;
    if (!ReadFileToString(path1, text1) || !ReadFileToString(path2, text2))
        return false;
    return text1 == text2;
}

namespace {
// Creates a new file exclusively (mode 0600) and keeps it, so no other
// process can take the name between making it and using it.
bool CreateTempFile(const QString& suffix, QString& path)
{
    // A temporary folder that does not exist has no path: the file would
    // otherwise land in the root folder.
    QString folder;
    if (!CUtils::GetTempFolder(folder))
        return false;
    QTemporaryFile file(folder + QLatin1String("brwXXXXXX") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    path = file.fileName();
    return true;
}
} // namespace

bool CUtils::MakeTempFilePath(QString& path)
{
    return CreateTempFile(QStringLiteral(".tmp"), path);
}

bool CUtils::MakeTempHTMLFilePath(QString& path)
{
    return CreateTempFile(QStringLiteral(".tmp.html"), path);
}
