#include "SafeFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The new file's name: this prefix, a hash of the target's name, a dash and
// random letters or digits. A leading dot hides it, and ".ht" puts it under
// the rule by which web servers never hand out ".ht*" files.
const QString kTemporaryPrefix = QStringLiteral(".htbvn-save-");
constexpr int kHashLength = 8;
constexpr int kRandomLength = 6;
// The new file ends in its target's extension: a web server that runs the
// target (a PHP file) runs or refuses the new file too, and never hands out
// its source; others serve it as they serve the target.
constexpr int kMostSuffixLength = 16;
// What followed the target's name in the names of earlier versions' new
// files, before the random part; their leftovers are still removed.
const QString kOldTemporaryTag = QStringLiteral(".bvnsave-");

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

QString HashOfName(const QString& targetName)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(targetName), QCryptographicHash::Sha1)
            .toHex()
            .left(kHashLength));
}

bool IsAsciiLetterOrDigit(QChar c)
{
    return c.unicode() <= 127 && c.isLetterOrNumber();
}

// ".ext" of the target's name, when its extension is short letters or
// digits; empty otherwise.
QString SuffixOf(const QString& targetName)
{
    const QString suffix = QFileInfo(targetName).suffix();
    if (suffix.isEmpty() || suffix.size() > kMostSuffixLength ||
        !std::all_of(suffix.cbegin(), suffix.cend(), IsAsciiLetterOrDigit))
        return QString();
    return u'.' + suffix;
}

bool IsRandomPart(const QString& name, qsizetype from)
{
    if (name.size() != from + kRandomLength)
        return false;
    for (qsizetype i = from; i < name.size(); ++i) {
        if (!IsAsciiLetterOrDigit(name.at(i)))
            return false;
    }
    return true;
}

// The random part at from, followed by nothing or by suffix.
bool IsRandomPartWithSuffix(const QString& name, qsizetype from, const QString& suffix)
{
    return IsRandomPart(name, from) ||
           (!suffix.isEmpty() && name.endsWith(suffix) && IsRandomPart(name.chopped(suffix.size()), from));
}

// The folder a path's name stands in, its links resolved; empty when it
// cannot be found.
QString CanonicalFolderOf(const QString& path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

bool IsInside(const QString& path, const QString& folder)
{
    const QString at = CanonicalFolderOf(path);
    return !folder.isEmpty() && !at.isEmpty() &&
           (at == folder || at.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}

// The file a write of path replaces. A link is followed when this user or
// the system owns it, so that the link stays and what it leads to gets the
// new text; another account's link is the file replaced (the kernel's guard
// for links in shared sticky folders does not see a path resolved here).
// confined: a link that leads out of the folder of path is replaced too.
QString FinalPath(const QString& path, bool confined)
{
    const QString folder = confined ? CanonicalFolderOf(path) : QString();
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link = {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        if (link.st_uid != ::geteuid() && link.st_uid != 0)
            return current;
        const QString next = QFileInfo(current).symLinkTarget();
        if (next.isEmpty() || (confined && !IsInside(next, folder)))
            return current;
        current = next;
    }
    // A loop of links: the link named is replaced.
    return path;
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
// other name, that no live write holds locked. Whether it was removed.
bool RemoveIfLeftover(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened = {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        opened.st_nlink == 1 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the file that was locked under that name.
        struct stat named = {};
        if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
            removed = ::unlinkat(folder, name, 0) == 0;
    }
    ::close(fd);
    return removed;
}

// The new files of earlier writes of final that were cut short.
void RemoveLeftovers(const QString& final)
{
    const QFileInfo info(final);
    const QString targetName = info.fileName();
    if (targetName.isEmpty())
        return;
    DIR* folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.' && std::strstr(entry->d_name, ".bvnsave-") == nullptr)
            continue;
        if (CSafeFileWriter::IsTemporaryNameOf(targetName, QFile::decodeName(entry->d_name)))
            RemoveIfLeftover(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}

bool WriteWhole(int fd, const char* data, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= size_t(written);
        at += written;
    }
    return true;
}
} // namespace

CSafeFileWriter::CSafeFileWriter(const QString& path, bool sync) : m_strPath(path), m_bSync(sync) {}

CSafeFileWriter::~CSafeFileWriter()
{
    Cancel();
}

bool CSafeFileWriter::IsTemporaryNameOf(const QString& targetName, const QString& fileName)
{
    if (targetName.isEmpty())
        return false;
    const QString prefix = kTemporaryPrefix + HashOfName(targetName) + u'-';
    if (fileName.startsWith(prefix))
        return IsRandomPartWithSuffix(fileName, prefix.size(), SuffixOf(targetName));
    const QString oldPrefix = targetName + kOldTemporaryTag;
    return fileName.startsWith(oldPrefix) && IsRandomPart(fileName, oldPrefix.size());
}

bool CSafeFileWriter::IsTemporaryName(const QString& fileName)
{
    if (!fileName.startsWith(kTemporaryPrefix))
        return false;
    const qsizetype dash = kTemporaryPrefix.size() + kHashLength;
    if (fileName.size() <= dash || fileName.at(dash) != u'-')
        return false;
    for (qsizetype i = kTemporaryPrefix.size(); i < dash; ++i) {
        const QChar c = fileName.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    const qsizetype random = dash + 1;
    const qsizetype dot = fileName.indexOf(u'.', random);
    return IsRandomPart(dot < 0 ? fileName : fileName.left(dot), random) &&
           (dot < 0 || SuffixOf(fileName.mid(dot)) == fileName.mid(dot));
}

bool CSafeFileWriter::RemoveLeftover(const QString& path)
{
    const QFileInfo info(path);
    if (!IsTemporaryName(info.fileName()))
        return false;
    const int folder =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool removed = RemoveIfLeftover(folder, QFile::encodeName(info.fileName()).constData());
    ::close(folder);
    return removed;
}

QString CSafeFileWriter::ReplacedFileOf(const QString& path, bool confined)
{
    return FinalPath(path, confined);
}

void CSafeFileWriter::RemoveLeftoversOf(const QString& path, bool confined)
{
    RemoveLeftovers(FinalPath(path, confined));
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
    m_strFinal = FinalPath(m_strPath, m_bConfined);
    struct stat info = {};
    if (::lstat(QFile::encodeName(m_strFinal).constData(), &info) == 0) {
        // A pipe would hold the program until some reader came.
        if (S_ISFIFO(info.st_mode))
            return Fail(QStringLiteral("A named pipe has the file's name; it is not written to."));
        if (S_ISSOCK(info.st_mode))
            return Fail(QStringLiteral("A socket has the file's name; it is not written to."));
        // Renaming over a device would put a regular file in its place.
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return OpenDirect(mode);
    }
    return OpenTemporary(permissions, mode);
}

bool CSafeFileWriter::OpenDirect(QIODevice::OpenMode mode)
{
    const int fd = ::open(QFile::encodeName(m_strFinal).constData(),
                          O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fail(SystemReason(errno));
    // Still a device once open: not a pipe put there meanwhile.
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISBLK(opened.st_mode))) {
        ::close(fd);
        return Fail(QStringLiteral("The file changed while it was opened."));
    }
    m_bDirect = true;
    m_pFile = std::make_unique<QFile>();
    if (!m_pFile->open(fd, QIODevice::WriteOnly | mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(ReasonOf(*m_pFile));
    }
    return true;
}

bool CSafeFileWriter::OpenTemporary(QFileDevice::Permissions permissions, QIODevice::OpenMode mode)
{
    const QByteArray finalName = QFile::encodeName(m_strFinal);
    struct stat existing = {};
    // A link that is not followed is replaced as a missing file would be.
    const bool exists = ::lstat(finalName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    // A file the user cannot write is not replaced behind his back.
    if (exists && ::access(finalName.constData(), W_OK) != 0)
        return Fail(SystemReason(errno));
    RemoveLeftovers(m_strFinal);

    // A new file without a mode asked for gets the one the umask gives;
    // otherwise nobody else can read it until it has its mode.
    const bool ownMode = exists || permissions != QFileDevice::Permissions();
    const QFileInfo finalInfo(m_strFinal);
    const QString prefix =
        QDir(finalInfo.absolutePath()).filePath(kTemporaryPrefix + HashOfName(finalInfo.fileName()) + u'-');
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = prefix + RandomPart() + SuffixOf(finalInfo.fileName());
        const QByteArray name = QFile::encodeName(candidate);
        // Readable too: a write in place copies it into the old file.
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, ownMode ? 0600 : 0666);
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
        // The file keeps its owner and group, as a write in place keeps
        // them. Where this user may not give them to the new file, the old
        // file is written in place at the commit.
        m_bInPlace = false;
        if (exists && (opened.st_uid != existing.st_uid || opened.st_gid != existing.st_gid) &&
            ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
            if (errno != EPERM)
                return Fail(SystemReason(errno));
            m_bInPlace = true;
            m_replacedDevice = existing.st_dev;
            m_replacedInode = existing.st_ino;
        }
        if (ownMode) {
            const mode_t wanted =
                permissions != QFileDevice::Permissions() ? ModeOf(permissions) : existing.st_mode & 0777;
            if (::fchmod(fd, m_bInPlace ? 0600 : wanted) != 0)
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

QString CSafeFileWriter::CopyIntoPlace()
{
    const int in = m_pFile->handle();
    struct stat source = {};
    if (::fstat(in, &source) != 0)
        return SystemReason(errno);
    const int out = ::open(QFile::encodeName(m_strFinal).constData(),
                           O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return SystemReason(errno);
    struct stat old = {};
    if (::fstat(out, &old) != 0 || !S_ISREG(old.st_mode) || old.st_dev != m_replacedDevice ||
        old.st_ino != m_replacedInode) {
        ::close(out);
        return QStringLiteral("The file was replaced while it was written.");
    }
    // Room and the size limit first, while the old text is still whole: a
    // full disk or a limit then leaves it untouched.
    const off_t size = source.st_size;
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur) {
        ::close(out);
        return SystemReason(EFBIG);
    }
    if (size > old.st_size && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        const int error = errno;
        ::ftruncate(out, old.st_size); // gives back what was reserved
        ::close(out);
        return SystemReason(error);
    }
    char buffer[65536];
    int error = 0;
    for (off_t at = 0; at < size && error == 0;) {
        const ssize_t read = ::pread(in, buffer, sizeof buffer, at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            error = read == 0 ? EIO : errno;
        else if (!WriteWhole(out, buffer, size_t(read), at))
            error = errno;
        else
            at += read;
    }
    if (error == 0 && ::ftruncate(out, size) != 0)
        error = errno;
    if (error == 0 && m_bSync && ::fsync(out) != 0)
        error = errno;
    if (::close(out) != 0 && error == 0)
        error = errno;
    return error == 0 ? QString() : SystemReason(error);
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
    if (m_bInPlace) {
        const QString reason = CopyIntoPlace();
        if (reason.isEmpty()) {
            Cancel();
            return true;
        }
        // The old file may be cut; the new text stays whole beside it.
        m_strError = QStringLiteral("%1. The whole new file is kept as %2.")
                         .arg(reason.endsWith(u'.') ? reason.chopped(1) : reason, m_strTemporary);
        m_strTemporary.clear();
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
    m_bInPlace = false;
}

bool CSafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, QString* error, bool sync,
                                bool confined)
{
    CSafeFileWriter file(path, sync);
    if (confined)
        file.Confine();
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (error)
        *error = file.ErrorString();
    return false;
}
