#include "SafeFileWriter.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What follows the target's name in the name of its new file, before six
// random letters or digits.
const QString kTemporaryTag = QStringLiteral(".bvnsave-");
constexpr int kRandomLength = 6;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO));
}

// The reason for a failed call on file. A short write leaves Qt with no
// text but "Unknown error" while errno still holds the system's reason
// ("File too large", "No space left on device").
QString ReasonOf(const QFileDevice& file)
{
    const int error = errno;
    QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && error != 0)
        reason = SystemReason(error);
    return reason.isEmpty() ? SystemReason(EIO) : reason;
}

// A target that exists and is no regular file: renaming over it would put a
// regular file in place of the device.
bool IsSpecialFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

// The file a write of path replaces: links are followed, so the link stays
// and its target gets the new text.
QString FinalPath(const QString& path)
{
    QFileInfo info(path);
    int depth = 128;
    while (info.isSymLink() && --depth > 0)
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

mode_t ModeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permissions, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR},  {QFileDevice::WriteOwner, S_IWUSR},
        {QFileDevice::ExeOwner, S_IXUSR},   {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},  {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH},
    };
    for (const auto& [flags, bit] : bits) {
        if (permissions & flags)
            mode |= bit;
    }
    return mode;
}

QString RandomPart()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < kRandomLength; ++i)
        part += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return part;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes name (in the folder open as folder) when it is a new file that a
// write of ours began and never ended: a regular file of this user, with no
// other name, that no live write holds locked.
void RemoveIfLeftover(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened = {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the file that was locked under that name.
        struct stat named = {};
        if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
            ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

// The new files of earlier writes of final that were cut short.
void RemoveLeftovers(const QString& final)
{
    const QFileInfo info(final);
    const QString targetName = info.fileName();
    const QByteArray prefix = QFile::encodeName(targetName + kTemporaryTag);
    DIR* folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0 ||
            !CSafeFileWriter::IsTemporaryNameOf(targetName, QFile::decodeName(entry->d_name)))
            continue;
        RemoveIfLeftover(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}
} // namespace

CSafeFileWriter::CSafeFileWriter(const QString& path, bool sync) : m_strPath(path), m_bSync(sync) {}

CSafeFileWriter::~CSafeFileWriter()
{
    Cancel();
}

bool CSafeFileWriter::IsTemporaryNameOf(const QString& targetName, const QString& fileName)
{
    const qsizetype randomAt = targetName.size() + kTemporaryTag.size();
    if (targetName.isEmpty() || fileName.size() != randomAt + kRandomLength ||
        !fileName.startsWith(targetName + kTemporaryTag))
        return false;
    for (qsizetype i = randomAt; i < fileName.size(); ++i) {
        const QChar c = fileName.at(i);
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

bool CSafeFileWriter::Fail(const QString& reason)
{
    if (m_strError.isEmpty())
        m_strError = reason;
    Cancel();
    return false;
}

bool CSafeFileWriter::Open(QFileDevice::Permissions permissions, QIODevice::OpenMode mode)
{
    Cancel();
    m_strError.clear();
    errno = 0;
    m_strFinal = FinalPath(m_strPath);
    if (IsSpecialFile(m_strFinal)) {
        m_bDirect = true;
        m_pFile = std::make_unique<QFile>(m_strFinal);
        if (!m_pFile->open(QIODevice::WriteOnly | mode))
            return Fail(ReasonOf(*m_pFile));
        return true;
    }
    return OpenTemporary(permissions, mode);
}

bool CSafeFileWriter::OpenTemporary(QFileDevice::Permissions permissions, QIODevice::OpenMode mode)
{
    const QByteArray finalName = QFile::encodeName(m_strFinal);
    struct stat existing = {};
    const bool exists = ::stat(finalName.constData(), &existing) == 0;
    // A file the user cannot write is not replaced behind his back.
    if (exists && ::access(finalName.constData(), W_OK) != 0)
        return Fail(SystemReason(errno));
    RemoveLeftovers(m_strFinal);

    // A new file without a mode asked for gets the one the umask gives;
    // otherwise nobody else can read it until it has its mode.
    const bool ownMode = exists || permissions != QFileDevice::Permissions();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = m_strFinal + kTemporaryTag + RandomPart();
        const QByteArray name = QFile::encodeName(candidate);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownMode ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Fail(SystemReason(errno));
        }
        // Locked while it is written, so that another write of the target
        // never takes it for a leftover. One that such a write removed
        // before the lock was taken is begun again.
        struct stat opened = {};
        struct stat named = {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (!locked || ::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 ||
            !SameFile(opened, named)) {
            ::close(fd);
            continue;
        }
        m_strTemporary = candidate;
        m_pFile = std::make_unique<QFile>();
        if (!m_pFile->open(fd, QIODevice::WriteOnly | mode, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return Fail(ReasonOf(*m_pFile));
        }
        if (ownMode) {
            const mode_t wanted =
                permissions != QFileDevice::Permissions() ? ModeOf(permissions) : existing.st_mode & 0777;
            if (::fchmod(fd, wanted) != 0)
                return Fail(SystemReason(errno));
        }
        return true;
    }
    return Fail(SystemReason(EEXIST));
}

bool CSafeFileWriter::IsOpen() const
{
    return m_pFile && m_pFile->isOpen();
}

QFileDevice& CSafeFileWriter::Device()
{
    if (!m_pFile)
        m_pFile = std::make_unique<QFile>();
    return *m_pFile;
}

bool CSafeFileWriter::Write(const char* data, qint64 size)
{
    if (!IsOpen())
        return false;
    errno = 0;
    if (size > 0 && m_pFile->write(data, size) != size)
        return Fail(ReasonOf(*m_pFile));
    return true;
}

bool CSafeFileWriter::Commit(const std::function<bool()>& beforeReplace)
{
    if (!IsOpen())
        return false;
    errno = 0;
    if (!m_pFile->flush() || m_pFile->error() != QFileDevice::NoError)
        return Fail(ReasonOf(*m_pFile));
    if (m_bDirect) {
        m_pFile->close();
        m_pFile.reset();
        m_bDirect = false;
        return true;
    }
    if (m_bSync && ::fsync(m_pFile->handle()) != 0)
        return Fail(SystemReason(errno));
    if (beforeReplace && !beforeReplace()) {
        Cancel();
        return false;
    }
    // The lock is kept until the new file has its place: a copy of the
    // descriptor holds it while the file is closed, which may report an
    // error of its own (a network file system).
    const int held = ::dup(m_pFile->handle());
    if (held < 0)
        return Fail(SystemReason(errno));
    errno = 0;
    m_pFile->close();
    QString reason;
    if (m_pFile->error() != QFileDevice::NoError)
        reason = ReasonOf(*m_pFile);
    else if (::rename(QFile::encodeName(m_strTemporary).constData(),
                      QFile::encodeName(m_strFinal).constData()) != 0)
        reason = SystemReason(errno);
    if (reason.isEmpty())
        m_strTemporary.clear();
    else
        ::unlink(QFile::encodeName(m_strTemporary).constData());
    ::close(held);
    m_pFile.reset();
    m_strTemporary.clear();
    if (!reason.isEmpty()) {
        m_strError = reason;
        return false;
    }
    return true;
}

void CSafeFileWriter::Cancel()
{
    // Removed while still open: the lock keeps another write from taking
    // the name meanwhile.
    if (!m_strTemporary.isEmpty())
        ::unlink(QFile::encodeName(m_strTemporary).constData());
    m_strTemporary.clear();
    if (m_pFile) {
        m_pFile->close();
        m_pFile.reset();
    }
    m_bDirect = false;
}

bool CSafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, QString* error, bool sync)
{
    CSafeFileWriter file(path, sync);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (error)
        *error = file.ErrorString();
    return false;
}
