#include "FileCopyAdapter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>

#include "FTPClient.h"
#include "Logger.h"
#include "SafeFileWriter.h"
#include "StringArrayEx.h"
#include "Utils.h"

namespace {
// The mode as octal digits ("777", "0644") turned into the permissions of
// the owner, group and others; false for anything else.
bool ModeToPermissions(const QString& mode, QFileDevice::Permissions& permissions)
{
    bool ok = false;
    const uint bits = mode.trimmed().toUInt(&ok, 8);
    if (!ok || bits > 0777)
        return false;
    static constexpr struct
    {
        uint bit;
        QFileDevice::Permissions flags;
    } kBits[] = {
        {0400, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {0200, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {0100, QFileDevice::ExeOwner | QFileDevice::ExeUser},
        {0040, QFileDevice::ReadGroup},
        {0020, QFileDevice::WriteGroup},
        {0010, QFileDevice::ExeGroup},
        {0004, QFileDevice::ReadOther},
        {0002, QFileDevice::WriteOther},
        {0001, QFileDevice::ExeOther},
    };
    permissions = {};
    for (const auto& entry : kBits)
        if (bits & entry.bit)
            permissions |= entry.flags;
    return true;
}

// Copies source onto target, replacing target only once the copy is whole
// on the disk; failure receives the cause when it fails. Confined to root
// (the served folder; target's own when empty) as generated output is: a
// link that leads out of it is replaced, a folder link that leads out of it
// or is another account's refuses the copy.
// stayed: after a copy that ended, the copies of older texts of target
// (kept by another account's cut save) that stay beside it.
bool CopyOver(const QString& source, const QString& target, const QString& root, QString& failure, bool& full,
              QStringList& stayed)
{
    full = false;
    stayed.clear();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        failure = QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
        return false;
    }
    CSafeFileWriter out(target);
    out.Confine(root);
    bool copied = out.Open();
    constexpr qint64 kChunk = 64 * 1024;
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            failure = QStringLiteral("%1 could not be read: %2").arg(source, in.errorString());
            return false; // the new file is discarded
        }
        copied = out.Write(chunk);
    }
    if (copied && out.Commit()) {
        stayed = out.StayedCopies();
        return true;
    }
    // No later file finds room either.
    const QString reason = out.ErrorString();
    full = reason.startsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))) ||
           reason.startsWith(QString::fromLocal8Bit(std::strerror(EDQUOT)));
    failure = QStringLiteral("%1 could not be written: %2").arg(target, reason);
    return false;
}
} // namespace

CFileCopyAdapter::CFileCopyAdapter() = default;

CFileCopyAdapter::~CFileCopyAdapter() = default;

QString CFileCopyAdapter::NormalizePath(const QString& path)
{
    QString normalized = path;
    normalized.replace(u'\\', u'/');
    return normalized;
}

int CFileCopyAdapter::GetListOfFiles(const QString& folder, CStringArrayEx& names)
{
    CUtils::ListFileNamesInFolder(NormalizePath(folder), names);
    return 1;
}

int CFileCopyAdapter::Upload(const QString& localPath, const QString& remotePath)
{
    const QString target = NormalizePath(remotePath);
    m_strLastFailure.clear();
    // No folder is made through a folder link the copy would refuse.
    if (!CSafeFileWriter::ReplacedFileOf(target, true, m_strServedFolder).isEmpty())
        CUtils::CreateFoldersForFile(target);
    m_strLastTarget = target;
    if (CopyOver(NormalizePath(localPath), target, m_strServedFolder, m_strLastFailure, m_bFull,
                 m_oldFilesLeft))
        return 1;
    CLogger::Log(QStringLiteral("Copy failed: ") + m_strLastFailure);
    return 0;
}

int CFileCopyAdapter::IsFileThere(const QString& path)
{
    return QFileInfo(NormalizePath(path)).isFile() ? 1 : 0;
}

bool CFileCopyAdapter::RemoveLeftOver(const QString& path)
{
    const QFileInfo file(NormalizePath(path));
    if (QFileInfo(file.absolutePath()).isSymLink())
        return false;
    return QFile::remove(file.filePath());
}

QStringList CFileCopyAdapter::SettleCrashLeftOvers(const QStringList& folders)
{
    QStringList told;
    for (const QString& folder : folders) {
        const QDir dir(NormalizePath(folder));
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        // The copies that hold the whole text of a file a cut copy left
        // there stay until that file stands whole again (its next copy
        // that ends whole removes them), and are told; those of no file
        // there are old texts.
        QSet<QString> wholeTexts;
        for (const QString& name : names) {
            if (CSafeFileWriter::IsTemporaryName(name) || CSafeFileWriter::IsKeptCopyName(name))
                continue;
            const QStringList kept = CSafeFileWriter::KeptCopiesOf(dir.filePath(name));
            if (kept.isEmpty())
                continue;
            for (const QString& copy : kept)
                wholeTexts.insert(QFileInfo(copy).fileName());
            const QString notice = CSafeFileWriter::KeptCopyNotice(dir.filePath(name));
            if (!notice.isEmpty())
                told.append(notice);
        }
        for (const QString& name : names) {
            // One that a live write holds is no leftover and stays.
            if (CSafeFileWriter::IsTemporaryName(name) && CSafeFileWriter::RemoveLeftover(dir.filePath(name)))
                told.append(QStringLiteral("%1 was removed: a copy that never ended had left it")
                                .arg(dir.filePath(name)));
            else if (CSafeFileWriter::IsKeptCopyName(name) && !wholeTexts.contains(name) &&
                     CSafeFileWriter::RemoveKeptCopy(dir.filePath(name)))
                told.append(QStringLiteral("%1 was removed: a copy that never ended had kept the old text of "
                                           "a file there in it")
                                .arg(dir.filePath(name)));
        }
    }
    for (const QString& line : std::as_const(told))
        CLogger::Log(line);
    return told;
}

int CFileCopyAdapter::EnsureFolder(const QString& folder)
{
    // An empty path is no place either (joined with a name it would be the
    // root's).
    const QString path = NormalizePath(folder);
    if (!path.startsWith(u'/'))
        return 0;
    return CUtils::CreateFolder(path) ? 1 : 0;
}

int CFileCopyAdapter::DeleteRemoteFile(const QString& path)
{
    return CUtils::RemoveFile(NormalizePath(path)) ? 1 : 0;
}

QString CFileCopyAdapter::MakeRemotePath(const QString& folder, const QString& localPath)
{
    return CUtils::CombinePath(NormalizePath(folder), CUtils::GetFileNameOfPath(localPath));
}

int CFileCopyAdapter::GetListOfFolders(const QString& folder, CFolderList& folders)
{
    QStringList subFolders;
    CUtils::ListSubFolders(NormalizePath(folder), subFolders);
    for (const QString& path : subFolders) {
        QStringList grandChildren;
        const bool hasSubFolders = CUtils::ListSubFolders(path, grandChildren);
        folders.AddFolder(CUtils::GetFileNameOfPath(path), hasSubFolders ? 1 : 0);
    }
    return 1;
}

int CFileCopyAdapter::ChMod(const QString& path, const QString& mode)
{
    const QString target = NormalizePath(path);
    QFileDevice::Permissions permissions;
    if (!ModeToPermissions(mode, permissions)) {
        CLogger::Log(QStringLiteral("Mode \"%1\" for %2 is no octal mode").arg(mode, target));
        return 0;
    }
    if (!QFile::setPermissions(target, permissions)) {
        CLogger::Log(QStringLiteral("Could not change the mode of %1 to %2").arg(target, mode));
        return 0;
    }
    return 1;
}

int CFileCopyAdapter::GetHomeFolder(QString& folder)
{
    folder.clear();
    return 1;
}

int CFileCopyAdapter::IsFolderExisting(const QString& folder)
{
    return QFileInfo::exists(NormalizePath(folder)) ? 1 : 0;
}

int CFileCopyAdapter::CreateFolder(const QString& folder)
{
    return QDir().mkdir(NormalizePath(folder)) ? 1 : 0;
}

int CFileCopyAdapter::RemoveFolder(const QString& folder, int /*flags*/)
{
    return QDir().rmdir(NormalizePath(folder)) ? 1 : 0;
}

QString CFileCopyAdapter::GetFullRemotePath(const QString& path)
{
    return NormalizePath(path);
}
