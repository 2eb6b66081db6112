#include "SafeFileWriter.h"
#include "WholeTextLeft.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {
// The new file's name: this prefix, a hash of the target's name, a dash and
// random letters or digits. A leading dot hides it, and ".ht" puts it under
// the rule by which web servers never hand out ".ht*" files.
const QString kTemporaryPrefix = QStringLiteral(".htbvn-save-");
constexpr int kHashLength = 8;
constexpr int kRandomLength = 6;
// The parts a write tries first, for its new file and for the copy of the
// old text it makes before a write in place: names the target alone
// determines, so that what a write cut short left is found by a look at
// each, whatever else the folder holds. A write that finds one held by a
// live write of the same target takes random letters instead; the leftovers
// of such writes, and of earlier versions, are found by a reading of the
// folder at the first write into it of each run of the program.
const QString kOwnPart = QStringLiteral("000000");
const QString kCopyPart = QStringLiteral("000001");
// A synced new file, once whole on the disk, waits under this part for the
// step that puts it in place: a kill there leaves the newest whole text of
// the file under a name the target alone determines, which no write removes
// while it is newer than the file (the file's opener offers it), and none
// takes for a write cut short.
const QString kWholePart = QStringLiteral("00000w");
// The new file ends in its target's extension: a web server that runs the
// target (a PHP file) runs or refuses the new file too, and never hands out
// its source; others serve it as they serve the target.
constexpr int kMostSuffixLength = 16;
// What followed the target's name in the names of earlier versions' new
// files, before the random part; their leftovers are still removed.
const QString kOldTemporaryTag = QStringLiteral(".bvnsave-");
// The copy of another account's file that a write in place keeps aside
// until the new text is whole in the file: this prefix, a hash of the
// target's name and inode, and the target's extension, so that the name
// alone finds it (one look, whatever else the folder holds) and a web
// server that runs the target never hands it out as source. A later write
// in place cut short too keeps no other: the file then holds no text it
// had. (Earlier versions gave an older copy a dash and a random part
// before the extension.) Never taken for a leftover of a write:
// a write cut short leaves it for the file's owner, and the next write of
// the file that ends whole removes it.
const QString kKeptPrefix = QStringLiteral(".htbvn-kept-");
// Where a write in place ended whole and could not remove the copy (another
// account's, in a folder where each may remove only its own files), the
// file holds a whole text newer than the copy: the write notes that on the
// file (an extended attribute naming each copy that stayed by its inode and
// time), and a later write in place, before it changes the file, removes
// the note and keeps that whole text too, under the copy's name followed by
// a dash and "00000N" (N from 2 up, the highest the newest) and the
// extension: a text the file had whole is never lost to a copy older than
// it. Where the file system keeps no such attribute (ramfs, some network
// file systems), the note stands in a file beside it instead: the copy's
// name without the extension, then kWholeOverMarkSuffix (a name no clean-up
// takes for a copy or a leftover), readable and writable by those who may
// read and write the file. Its first line is the file's inode and time as
// the note was written: a file changed since (a later write, cut short,
// which could not empty it) makes it void.
// Before a write in place changes the file, the note names the text the
// file holds once that write has ended whole (kWholeWhenMark, its size and
// digest, ';') and then the copies: a write killed after the file's last
// sync, before it noted the file whole, leaves a file the note fits (and
// holds however the file's time changed); one cut short, a file it does
// not fit.
const char kWholeOverName[] = "user.bvn.whole-over-kept";
const char kWholeWhenMark = '=';
const QString kWholeOverMarkSuffix = QStringLiteral(".whole-over");
constexpr int kFirstLaterCopy = 2;
constexpr int kLastLaterCopy = 9;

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

QString CleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool IsUnder(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && !path.isEmpty() &&
           (path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}

// The folder a confined write of path keeps to, as written: root when path
// lies in it, else the folder path's name stands in.
QString ConfinementOf(const QString& path, const QString& root)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    const QString base = root.isEmpty() ? QString() : CleanAbsolute(root);
    return IsUnder(folder, base) ? base : folder;
}

// The folder a confined write of path keeps to, its links resolved; empty
// when it cannot be found. The folders below it are checked on their own
// (FolderLinkRefusal): a linked folder is never inside by its own name.
QString CanonicalFolderOf(const QString& path, const QString& root)
{
    return QFileInfo(ConfinementOf(path, root)).canonicalFilePath();
}

bool IsInside(const QString& path, const QString& folder)
{
    return IsUnder(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath(), folder);
}

// Whether a write follows the link (lstat gives link) at path, by the rule
// the kernel keeps for links in shared folders where it is asked to: a link
// in a sticky folder that every account may write is followed only when it
// is this user's or the folder owner's. The rule is kept here also where the
// system does not keep it.
bool FollowsLink(const QString& path, const struct stat& link)
{
    if (link.st_uid == ::geteuid())
        return true;
    struct stat folder = {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == folder.st_uid;
}

// Why a confined write of path may not go through the folders between its
// confinement and its name: one of them is a link that another account
// owns or that leads out of the confinement. Empty when none is.
QString FolderLinkRefusal(const QString& path, const QString& root)
{
    const QString base = ConfinementOf(path, root);
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    if (canonicalBase.isEmpty() || folder == base)
        return {};
    QString current = base;
    for (const QString& part : folder.mid(base.size()).split(u'/', Qt::SkipEmptyParts)) {
        current += u'/' + part;
        struct stat info = {};
        if (::lstat(QFile::encodeName(current).constData(), &info) != 0)
            return {}; // missing: the write itself fails
        if (!S_ISLNK(info.st_mode))
            continue;
        if ((info.st_uid != ::geteuid() && info.st_uid != 0) ||
            !IsUnder(QFileInfo(current).canonicalFilePath(), canonicalBase))
            return QStringLiteral("The folder %1 is a link that leads out of %2 or is another account's; "
                                  "nothing is written through it.")
                .arg(current, base);
    }
    return {};
}

// The file a write of path replaces. A link is followed as FollowsLink
// says, so that the link stays and what it leads to gets the new text;
// otherwise the link is the file replaced. confined: a link that leads out
// of the folder the write keeps to (root, or the folder of path) is
// replaced too.
QString FinalPath(const QString& path, bool confined, const QString& root)
{
    const QString folder = confined ? CanonicalFolderOf(path, root) : QString();
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat link = {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        if (!FollowsLink(current, link))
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

// Whether name has the form of an earlier version's new file, of any
// target: "<target>.bvnsave-XXXXXX".
bool IsOldTemporaryName(const QString& name)
{
    const qsizetype tag = name.lastIndexOf(kOldTemporaryTag);
    return tag > 0 && IsRandomPart(name, tag + kOldTemporaryTag.size());
}

// Whether this run of the program has not yet looked through folder for
// leftovers of random names; notes that it now does.
bool FirstLookThrough(const QString& folder)
{
    static std::mutex mutex;
    static QSet<QString> seen;
    const std::lock_guard lock(mutex);
    if (seen.contains(folder))
        return false;
    seen.insert(folder);
    return true;
}

// The names a write of the target named targetName in folder tries first
// (see kOwnPart).
QString FixedTemporaryPath(const QString& folder, const QString& targetName, const QString& part)
{
    return QDir(folder).filePath(kTemporaryPrefix + HashOfName(targetName) + u'-' + part +
                                 SuffixOf(targetName));
}

// Whether the file of a is newer than that of b (its last change).
bool IsNewer(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// Whether name is that of a whole new file waiting for its last step.
bool IsWholeTextName(const QString& name)
{
    const qsizetype part = kTemporaryPrefix.size() + kHashLength + 1;
    return name.mid(part, kWholePart.size()) == kWholePart;
}

// The new files of earlier writes of final that were cut short: a look at
// each name the target determines; once a run, the folder is read for
// those of random names, of every target.
void RemoveLeftovers(const QString& final)
{
    const QFileInfo info(final);
    const QString targetName = info.fileName();
    if (targetName.isEmpty())
        return;
    const QString path = info.absolutePath();
    for (const QString& part : {kOwnPart, kCopyPart})
        RemoveIfLeftover(AT_FDCWD, QFile::encodeName(FixedTemporaryPath(path, targetName, part)).constData());
    // A whole text goes once the file is newer than it.
    const QByteArray whole = QFile::encodeName(FixedTemporaryPath(path, targetName, kWholePart));
    struct stat wholeInfo = {};
    struct stat finalInfo = {};
    if (::lstat(whole.constData(), &wholeInfo) == 0 &&
        ::stat(QFile::encodeName(final).constData(), &finalInfo) == 0 && !IsNewer(wholeInfo, finalInfo))
        RemoveIfLeftover(AT_FDCWD, whole.constData());
    if (!FirstLookThrough(path))
        return;
    DIR* folder = ::opendir(QFile::encodeName(path).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.' && std::strstr(entry->d_name, ".bvnsave-") == nullptr)
            continue;
        // Of any target: the folder is read once a run. A whole text is
        // its own target's to weigh.
        const QString name = QFile::decodeName(entry->d_name);
        if ((CSafeFileWriter::IsTemporaryName(name) && !IsWholeTextName(name)) || IsOldTemporaryName(name))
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

// Copies size bytes from the start of in to the start of out; 0, or the
// system's reason (an errno value).
int CopyBytes(int in, int out, off_t size)
{
    char buffer[65536];
    for (off_t at = 0; at < size;) {
        const ssize_t read = ::pread(in, buffer, size_t(std::min<off_t>(sizeof buffer, size - at)), at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read == 0 ? EIO : errno;
        if (!WriteWhole(out, buffer, size_t(read), at))
            return errno;
        at += read;
    }
    return 0;
}

// Makes a new file exclusively under prefix and a random part, locked, so
// that another write of the same target never takes it for a leftover (one
// that such a write removed before the lock was taken is begun again). Its
// descriptor and name, or -1 with errno set.
int CreateLockedFile(const QString& prefix, mode_t mode, QString& name, const QString& suffix = {},
                     const QString& firstPart = {})
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The first part twice: once more after a leftover of that name
        // was removed.
        const bool fixed = !firstPart.isEmpty() && attempt < 2;
        const QString candidate = prefix + (fixed ? firstPart : RandomPart()) + suffix;
        const QByteArray encoded = QFile::encodeName(candidate);
        const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            // A write cut short left it, or a live one holds it.
            if (fixed && (attempt > 0 || !RemoveIfLeftover(AT_FDCWD, encoded.constData())))
                attempt = 1;
            continue;
        }
        struct stat opened = {};
        struct stat named = {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (!locked || ::fstat(fd, &opened) != 0 || ::stat(encoded.constData(), &named) != 0 ||
            !SameFile(opened, named)) {
            ::close(fd);
            continue;
        }
        name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The access list of a file, as the system keeps it in an extended
// attribute: a version, then entries of a tag, permissions and an id.
const char kAclName[] = "system.posix_acl_access";
constexpr uint32_t kAclVersion = 2;
struct SAclEntry
{
    uint16_t tag;
    uint16_t perm;
    uint32_t id;
};
enum : uint16_t {
    kAclUserObj = 0x01,
    kAclUser = 0x02,
    kAclGroupObj = 0x04,
    kAclGroup = 0x08,
    kAclMask = 0x10,
    kAclOther = 0x20
};

bool ParseAcl(const QByteArray& value, std::vector<SAclEntry>& entries)
{
    entries.clear();
    uint32_t version = 0;
    if (value.size() < qsizetype(sizeof version) || (value.size() - sizeof version) % sizeof(SAclEntry) != 0)
        return false;
    std::memcpy(&version, value.constData(), sizeof version);
    if (version != kAclVersion)
        return false;
    entries.resize((value.size() - sizeof version) / sizeof(SAclEntry));
    std::memcpy(entries.data(), value.constData() + sizeof version, entries.size() * sizeof(SAclEntry));
    return true;
}

QByteArray AclBytes(std::vector<SAclEntry> entries)
{
    std::sort(entries.begin(), entries.end(), [](const SAclEntry& a, const SAclEntry& b) {
        return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
    });
    QByteArray value(reinterpret_cast<const char*>(&kAclVersion), sizeof kAclVersion);
    value.append(reinterpret_cast<const char*>(entries.data()),
                 qsizetype(entries.size() * sizeof(SAclEntry)));
    return value;
}

QByteArray AttributeOf(const QByteArray& path, const char* name, bool followLinks)
{
    QByteArray value(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t size = followLinks ? ::getxattr(path.constData(), name, value.data(), value.size())
                                         : ::lgetxattr(path.constData(), name, value.data(), value.size());
        if (size >= 0)
            return value.left(size);
        if (errno != ERANGE)
            return {};
        const ssize_t needed = followLinks ? ::getxattr(path.constData(), name, nullptr, 0)
                                           : ::lgetxattr(path.constData(), name, nullptr, 0);
        if (needed < 0)
            return {};
        value.resize(needed + 1);
    }
}

// The mode a new file in the place of the file at path (of mode st_mode)
// gets before the old file's access list is given to it: where that list
// has entries of its own, the group's flags in st_mode are the list's mask,
// which may grant more than the owning group has.
mode_t NarrowedMode(const QByteArray& path, mode_t mode, bool followLinks)
{
    mode &= 0777;
    std::vector<SAclEntry> entries;
    if (!ParseAcl(AttributeOf(path, kAclName, followLinks), entries))
        return mode;
    uint16_t group = 07;
    uint16_t mask = 07;
    for (const SAclEntry& entry : entries) {
        if (entry.tag == kAclGroupObj)
            group = entry.perm;
        else if (entry.tag == kAclMask)
            mask = entry.perm;
    }
    return (mode & ~mode_t(S_IRWXG)) | (mode_t(group & mask & 07) << 3);
}

// Gives the file open as to the extended attributes of the file at path:
// its access list (withAcl) and the attributes of its users. Those the
// system keeps to itself, or a file system without them, are passed over.
void CopyAttributes(const QByteArray& path, int to, bool withAcl, bool followLinks)
{
    QByteArray names(1024, Qt::Uninitialized);
    ssize_t size = followLinks ? ::listxattr(path.constData(), names.data(), names.size())
                               : ::llistxattr(path.constData(), names.data(), names.size());
    if (size < 0 && errno == ERANGE) {
        size = followLinks ? ::listxattr(path.constData(), nullptr, 0)
                           : ::llistxattr(path.constData(), nullptr, 0);
        if (size <= 0)
            return;
        names.resize(size);
        size = followLinks ? ::listxattr(path.constData(), names.data(), names.size())
                           : ::llistxattr(path.constData(), names.data(), names.size());
    }
    for (qsizetype at = 0; size > 0 && at < size;) {
        const char* name = names.constData() + at;
        at += qsizetype(std::strlen(name)) + 1;
        // Capabilities belong to a program's bytes, never to new ones.
        if ((!withAcl && std::strcmp(name, kAclName) == 0) || std::strcmp(name, "security.capability") == 0 ||
            std::strcmp(name, kWholeOverName) == 0)
            continue;
        const QByteArray value = AttributeOf(path, name, followLinks);
        ::fsetxattr(to, name, value.constData(), size_t(value.size()), 0);
    }
}

// Lets the account owner read the file open as fd (of mode mode), by an
// entry in its access list, widening nothing else: the mask grows by the
// read flag only, and every entry it covers is cut to the old mask first.
bool GrantRead(int fd, uid_t owner, mode_t mode)
{
    std::vector<SAclEntry> entries;
    QByteArray current(1024, Qt::Uninitialized);
    const ssize_t size = ::fgetxattr(fd, kAclName, current.data(), current.size());
    if (size < 0 || !ParseAcl(current.left(size), entries)) {
        entries = {{kAclUserObj, uint16_t((mode >> 6) & 07), 0},
                   {kAclGroupObj, uint16_t((mode >> 3) & 07), 0},
                   {kAclMask, uint16_t((mode >> 3) & 07), 0},
                   {kAclOther, uint16_t(mode & 07), 0}};
    }
    uint16_t mask = 07;
    for (const SAclEntry& entry : entries) {
        if (entry.tag == kAclMask)
            mask = entry.perm;
    }
    bool found = false;
    for (SAclEntry& entry : entries) {
        if (entry.tag == kAclUser || entry.tag == kAclGroup || entry.tag == kAclGroupObj)
            entry.perm &= mask;
        if (entry.tag == kAclUser && entry.id == owner) {
            entry.perm |= 04;
            found = true;
        }
        if (entry.tag == kAclMask)
            entry.perm = uint16_t(mask | 04);
    }
    if (!found)
        entries.push_back({kAclUser, 04, owner});
    const QByteArray value = AclBytes(entries);
    return ::fsetxattr(fd, kAclName, value.constData(), size_t(value.size()), 0) == 0;
}

// Whether the account owner may read a file of the group gid and mode
// mode that is not its own without an entry of its own in the access list.
bool ReadsWithoutAnEntry(uid_t owner, gid_t gid, mode_t mode)
{
    if ((mode & S_IROTH) != 0)
        return true;
    if ((mode & S_IRGRP) == 0)
        return false;
    passwd account = {};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(owner, &account, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));
        if (::getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(size_t(count));
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The name, without the extension, of the newest copy kept of the file
// final (of inode inode): the file alone determines it.
QString KeptBaseOf(const QString& final, ino_t inode)
{
    return kKeptPrefix + HashOfName(QFileInfo(final).fileName() + u':' + QString::number(inode));
}

QString NewestKeptPathOf(const QString& final, ino_t inode)
{
    const QFileInfo info(final);
    return QDir(info.absolutePath()).filePath(KeptBaseOf(final, inode) + SuffixOf(info.fileName()));
}

// The name of the copy number (kFirstLaterCopy to kLastLaterCopy) of a
// whole text the file had after an older copy that stayed (kWholeOverName).
QString LaterKeptPathOf(const QString& final, ino_t inode, int number)
{
    const QFileInfo info(final);
    return QDir(info.absolutePath())
        .filePath(KeptBaseOf(final, inode) + QStringLiteral("-00000%1").arg(number) +
                  SuffixOf(info.fileName()));
}

// What a write in place notes of a copy that stayed: its inode and time.
QByteArray IdentityOf(const struct stat& info)
{
    return QByteArray::number(quint64(info.st_ino)) + ':' + QByteArray::number(qint64(info.st_mtim.tv_sec)) +
           '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

// The file beside final (of inode inode) that holds the note
// kWholeOverName where the file system keeps no user attributes.
QString WholeOverMarkOf(const QString& final, ino_t inode)
{
    return QDir(QFileInfo(final).absolutePath()).filePath(KeptBaseOf(final, inode) + kWholeOverMarkSuffix);
}

bool KeepsNoUserAttributes(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

// The note kWholeOverName of final (open as fd, or looked up by its name
// where fd is -1); empty where there is none.
QByteArray WholeOverNoteOf(const QString& final, int fd = -1)
{
    char value[1024];
    const ssize_t size =
        fd >= 0 ? ::fgetxattr(fd, kWholeOverName, value, sizeof value)
                : ::getxattr(QFile::encodeName(final).constData(), kWholeOverName, value, sizeof value);
    if (size > 0)
        return QByteArray(value, size);
    if (size == 0 || !KeepsNoUserAttributes(errno))
        return {};
    struct stat info = {};
    if ((fd >= 0 ? ::fstat(fd, &info) : ::stat(QFile::encodeName(final).constData(), &info)) != 0)
        return {};
    const int mark = ::open(QFile::encodeName(WholeOverMarkOf(final, info.st_ino)).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (mark < 0)
        return {};
    struct stat markInfo = {};
    const ssize_t read =
        ::fstat(mark, &markInfo) == 0 && S_ISREG(markInfo.st_mode) ? ::read(mark, value, sizeof value) : -1;
    ::close(mark);
    if (read <= 0)
        return {};
    const QByteArray text(value, read);
    const qsizetype end = text.indexOf('\n');
    if (end < 0 ||
        (text.left(end) != IdentityOf(info) && text.mid(end + 1, 1) != QByteArray(1, kWholeWhenMark)))
        return {};
    return text.mid(end + 1);
}

// The digest of the first size bytes of fd (hex); empty where they cannot
// be read. Read at once where they are not many.
QByteArray DigestOf(int fd, off_t size)
{
    constexpr off_t kMostAtOnce = off_t(16) << 20;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(size_t(std::clamp<off_t>(size, 1, kMostAtOnce)));
    for (off_t at = 0; at < size;) {
        const ssize_t read =
            ::pread(fd, buffer.data(), size_t(std::min<off_t>(off_t(buffer.size()), size - at)), at);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return {};
        hash.addData(QByteArrayView(buffer.data(), read));
        at += read;
    }
    return hash.result().toHex();
}

// The note a write in place sets before it changes the file: the file is
// whole once it holds the size bytes of in, and then newer than copies.
QByteArray WholeWhenNote(int in, off_t size, const QByteArray& copies)
{
    const QByteArray digest = DigestOf(in, size);
    if (digest.isEmpty())
        return {};
    return kWholeWhenMark + QByteArray::number(qint64(size)) + ':' + digest + ';' + copies;
}

// Notes on final (open as fd, for writing) that its text is whole and newer
// than the copies note names; an empty note removes it. removeMark: where
// the note stands beside the file, that file goes too (no copy is left to
// name), else it is emptied, as the file is about to change.
void SetWholeOverNote(const QString& final, int fd, const QByteArray& note, bool sync,
                      bool removeMark = false)
{
    if (note.isEmpty() ? ::fremovexattr(fd, kWholeOverName) == 0
                       : ::fsetxattr(fd, kWholeOverName, note.constData(), size_t(note.size()), 0) == 0)
        return;
    struct stat info = {};
    if (!KeepsNoUserAttributes(errno) || ::fstat(fd, &info) != 0)
        return;
    const QByteArray mark = QFile::encodeName(WholeOverMarkOf(final, info.st_ino));
    if (note.isEmpty()) {
        if (!removeMark || ::unlink(mark.constData()) != 0) {
            const int out =
                ::open(mark.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (out >= 0) {
                ::ftruncate(out, 0);
                ::close(out);
            }
        }
        return;
    }
    int out = ::open(mark.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (out >= 0) {
        // Those who may write the file may empty the note before they
        // change it.
        ::fchown(out, uid_t(-1), info.st_gid);
        ::fchmod(out, info.st_mode & 0666);
    } else if (errno == EEXIST)
        out = ::open(mark.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return;
    struct stat markInfo = {};
    const QByteArray text = IdentityOf(info) + '\n' + note;
    if (::fstat(out, &markInfo) == 0 && S_ISREG(markInfo.st_mode) && ::ftruncate(out, 0) == 0 &&
        ::write(out, text.constData(), size_t(text.size())) == ssize_t(text.size()) && sync)
        ::fsync(out);
    ::close(out);
}

// The identities of copies (IdentityOf), as a note names them.
QByteArray IdentitiesOf(const QStringList& copies)
{
    QList<QByteArray> identities;
    for (const QString& copy : copies) {
        struct stat info = {};
        if (::lstat(QFile::encodeName(copy).constData(), &info) == 0)
            identities << IdentityOf(info);
    }
    return identities.join(',');
}

// Whether note (kWholeOverName of the file open as fd) names every one of
// copies: the file then holds a whole text newer than all of them. A note
// set before a write (kWholeWhenMark) holds only where the file holds the
// text it names.
bool IsWholeOver(const QByteArray& note, const QStringList& copies, int fd)
{
    if (note.isEmpty() || copies.isEmpty())
        return false;
    QByteArray named = note;
    if (note.startsWith(kWholeWhenMark)) {
        const qsizetype end = note.indexOf(';');
        const QList<QByteArray> text = note.mid(1, end - 1).split(':');
        struct stat info = {};
        if (end < 0 || text.size() != 2 || fd < 0 || ::fstat(fd, &info) != 0 ||
            text[0] != QByteArray::number(qint64(info.st_size)) || DigestOf(fd, info.st_size) != text[1])
            return false;
        named = note.mid(end + 1);
    }
    const QList<QByteArray> noted = named.split(',');
    return std::all_of(copies.cbegin(), copies.cend(), [&noted](const QString& copy) {
        struct stat info = {};
        return ::lstat(QFile::encodeName(copy).constData(), &info) == 0 && noted.contains(IdentityOf(info));
    });
}

bool IsRegularFile(const QString& path, struct stat* info = nullptr)
{
    struct stat found = {};
    const bool regular = ::lstat(QFile::encodeName(path).constData(), &found) == 0 && S_ISREG(found.st_mode);
    if (info)
        *info = found;
    return regular;
}

bool IsKeptName(const QString& fileName);

// The names in folder of copies kept under a random part: ".htbvn-kept-",
// a hash, a dash and random letters, then nothing (an earlier version's
// copy, the hash of the file's name alone) or the file's extension (an
// older copy that an earlier version moved aside from the name the file
// determines, the hash of its name and inode). This version names no copy
// so: the folder is read for them at the first look of a run, and what was
// found is looked at again each time.
QStringList RandomKeptNamesIn(const QString& folder)
{
    static std::mutex mutex;
    static QHash<QString, QStringList> found;
    const std::lock_guard lock(mutex);
    const auto known = found.constFind(folder);
    if (known != found.cend())
        return *known;
    QStringList names;
    if (DIR* listed = ::opendir(QFile::encodeName(folder).constData())) {
        const QByteArray prefix = QFile::encodeName(kKeptPrefix);
        while (const dirent* entry = ::readdir(listed)) {
            if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
                continue;
            const QString name = QFile::decodeName(entry->d_name);
            const qsizetype dash = kKeptPrefix.size() + kHashLength;
            if (name.size() > dash && name.at(dash) == u'-' && IsKeptName(name))
                names << name;
        }
        ::closedir(listed);
    }
    found.insert(folder, names);
    return names;
}

// The copies kept of final (of inode inode), newest first: the one of the
// name the file alone determines (one look), and those of random names
// that earlier versions kept.
QStringList KeptCopiesAt(const QString& final, ino_t inode)
{
    const QFileInfo info(final);
    const QDir folder(info.absolutePath());
    const QString earlierPrefix = kKeptPrefix + HashOfName(info.fileName()) + u'-';
    const QString olderPrefix = KeptBaseOf(final, inode) + u'-';
    const QString suffix = SuffixOf(info.fileName());
    std::vector<std::pair<qint64, QString>> copies;
    for (const QString& name : RandomKeptNamesIn(info.absolutePath())) {
        struct stat found = {};
        const QString path = folder.filePath(name);
        if (((name.startsWith(earlierPrefix) && IsRandomPart(name, earlierPrefix.size())) ||
             (name.startsWith(olderPrefix) && IsRandomPartWithSuffix(name, olderPrefix.size(), suffix))) &&
            IsRegularFile(path, &found))
            copies.push_back({qint64(found.st_mtim.tv_sec) * 1000000000 + found.st_mtim.tv_nsec, path});
    }
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList kept;
    for (int number = kLastLaterCopy; number >= kFirstLaterCopy; --number) {
        const QString later = LaterKeptPathOf(final, inode, number);
        if (IsRegularFile(later))
            kept << later;
    }
    const QString newest = NewestKeptPathOf(final, inode);
    if (IsRegularFile(newest))
        kept << newest;
    for (const auto& copy : copies) {
        if (!kept.contains(copy.second))
            kept << copy.second;
    }
    return kept;
}

// Removes the copies of the old text that a write of final (of inode
// inode) which ended whole supersedes; those that stay, each with the
// system's reason (their paths alone in paths, and in note, their note for
// kWholeOverName).
QStringList RemoveKeptCopies(const QString& final, ino_t inode, QStringList& paths,
                             QByteArray* note = nullptr)
{
    QStringList stayed;
    paths.clear();
    QList<QByteArray> identities;
    for (const QString& copy : KeptCopiesAt(final, inode)) {
        struct stat info = {};
        const bool found = ::lstat(QFile::encodeName(copy).constData(), &info) == 0;
        if (::unlink(QFile::encodeName(copy).constData()) != 0 && errno != ENOENT) {
            stayed << QStringLiteral("%1 (%2)").arg(copy, SystemReason(errno));
            paths << copy;
            if (found)
                identities << IdentityOf(info);
        }
    }
    if (note)
        *note = identities.join(',');
    return stayed;
}

// Whether copy is one of the later copies (LaterKeptPathOf) of final.
bool IsLaterKeptPath(const QString& final, ino_t inode, const QString& copy)
{
    for (int number = kFirstLaterCopy; number <= kLastLaterCopy; ++number) {
        if (copy == LaterKeptPathOf(final, inode, number))
            return true;
    }
    return false;
}

// Whether fileName has the form of a kept copy's name: the prefix, the
// hash, then an optional dash and random part, then nothing or a suffix.
bool IsKeptName(const QString& fileName)
{
    if (!fileName.startsWith(kKeptPrefix))
        return false;
    const qsizetype end = kKeptPrefix.size() + kHashLength;
    if (fileName.size() < end)
        return false;
    for (qsizetype i = kKeptPrefix.size(); i < end; ++i) {
        const QChar c = fileName.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    QString rest = fileName.mid(end);
    if (rest.startsWith(u'-')) {
        if (rest.size() < 1 + kRandomLength)
            return false;
        for (qsizetype i = 1; i <= kRandomLength; ++i) {
            if (!IsAsciiLetterOrDigit(rest.at(i)))
                return false;
        }
        rest = rest.mid(1 + kRandomLength);
    }
    return rest.isEmpty() || SuffixOf(QStringLiteral("x") + rest) == rest;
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

QString CSafeFileWriter::ReplacedFileOf(const QString& path, bool confined, const QString& root)
{
    if (confined && !FolderLinkRefusal(path, root).isEmpty())
        return {};
    return FinalPath(path, confined, root);
}

void CSafeFileWriter::RemoveLeftoversOf(const QString& path, bool confined, const QString& root)
{
    const QString final = ReplacedFileOf(path, confined, root);
    if (!final.isEmpty())
        RemoveLeftovers(final);
}

QStringList CSafeFileWriter::KeptCopiesOf(const QString& path)
{
    const QString final = FinalPath(path, false, {});
    struct stat info = {};
    if (!IsRegularFile(final, &info))
        return {};
    return KeptCopiesAt(final, info.st_ino);
}

QString CSafeFileWriter::KeptCopyPathOf(const QString& path)
{
    const QString final = FinalPath(path, false, {});
    struct stat info = {};
    if (!IsRegularFile(final, &info))
        return {};
    return NewestKeptPathOf(final, info.st_ino);
}

QString CSafeFileWriter::KeptCopyNotice(const QString& path)
{
    QStringList kept = KeptCopiesOf(path);
    // A copy a write in place still running holds (its lock) is no sign of a
    // cut save: that write removes it as it ends.
    kept.removeIf([](const QString& copy) {
        const int fd = ::open(QFile::encodeName(copy).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return live;
    });
    if (kept.isEmpty())
        return {};
    const auto named = [](const QString& copy) {
        return QStringLiteral("%1 (kept %2)")
            .arg(copy, QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    };
    const auto namedAll = [&named](const QStringList& copies) {
        QStringList names;
        for (const QString& copy : copies)
            names << named(copy);
        return names.join(QStringLiteral(", "));
    };
    const QString final = FinalPath(path, false, {});
    // The file is whole, newer than every copy: a save that ended whole
    // could not remove them.
    const int read =
        ::open(QFile::encodeName(final).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool wholeOver = read >= 0 && IsWholeOver(WholeOverNoteOf(final, read), kept, read);
    if (read >= 0)
        ::close(read);
    if (wholeOver)
        return QStringLiteral(
                   "%1 is whole. Older texts of it, which a save that ended whole could not remove, "
                   "stay as %2.")
            .arg(path, namedAll(kept));
    struct stat info = {};
    if (IsRegularFile(final, &info) && IsLaterKeptPath(final, info.st_ino, kept.first()) && kept.size() > 1)
        return QStringLiteral(
                   "A save of %1 was cut short; the text the file had before it is kept whole as %2. Older "
                   "texts of it, which saves that ended whole could not remove, stay as %3. The next save of "
                   "the file that ends whole removes these copies: keep them elsewhere first if the file as "
                   "it "
                   "is now is not whole.")
            .arg(path, named(kept.first()), namedAll(kept.mid(1)));
    if (kept.size() == 1)
        return QStringLiteral(
                   "A save of %1 was cut short; the text the file had before it is kept whole as %2. The "
                   "next save of the file that ends whole removes this copy: keep it elsewhere first if "
                   "the file as it is now is not whole.")
            .arg(path, named(kept.first()));
    // Several: an earlier version kept a copy at each cut save, of the
    // file as the one before had left it. Only the oldest is a text the
    // file had whole.
    QStringList later;
    for (qsizetype i = 0; i + 1 < kept.size(); ++i)
        later << named(kept.at(i));
    return QStringLiteral(
               "Saves of %1 were cut short; the text the file had before the first of them is kept whole as "
               "%2. Later copies, which an earlier version of this program kept of what a cut save had "
               "left in the file and which may not be whole, stand as %3. The next save of the file that "
               "ends whole removes these copies: keep them elsewhere first if the file as it is now is not "
               "whole.")
        .arg(path, named(kept.last()), later.join(QStringLiteral(", ")));
}

bool CSafeFileWriter::IsKeptCopyName(const QString& fileName)
{
    return IsKeptName(fileName);
}

bool CSafeFileWriter::RemoveKeptCopy(const QString& path)
{
    const QFileInfo info(path);
    if (!IsKeptName(info.fileName()))
        return false;
    const int folder =
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    // Whoever's it is: a copy no live write holds is old text that a web
    // server must not hand out.
    const QByteArray name = QFile::encodeName(info.fileName());
    bool removed = false;
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened = {};
    struct stat named = {};
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, opened))
        removed = ::unlinkat(folder, name.constData(), 0) == 0;
    if (fd >= 0)
        ::close(fd);
    ::close(folder);
    return removed;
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
    m_strNotice.clear();
    m_stayedCopies.clear();
    m_bRefused = false;
    errno = 0;
    if (m_bConfined) {
        const QString refusal = FolderLinkRefusal(m_strPath, m_strRoot);
        if (!refusal.isEmpty())
            return Fail(refusal);
    }
    m_strFinal = FinalPath(m_strPath, m_bConfined, m_strRoot);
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
    const bool named = ::lstat(finalName.constData(), &existing) == 0;
    const bool exists = named && S_ISREG(existing.st_mode);
    // A link that is not followed is replaced as a missing file would be;
    // the new file takes the owner, group and mode of what it leads to.
    struct stat model = existing;
    const bool linkedFile = named && S_ISLNK(existing.st_mode) &&
                            ::stat(finalName.constData(), &model) == 0 && S_ISREG(model.st_mode);
    const bool hasModel = exists || linkedFile;
    // A file the user cannot write is not replaced behind his back.
    if (exists && ::access(finalName.constData(), W_OK) != 0)
        return Fail(SystemReason(errno));
    RemoveLeftovers(m_strFinal);
    if (exists)
        m_strNotice = KeptCopyNotice(m_strFinal);

    // A new file without a mode asked for gets the one the umask gives;
    // otherwise nobody else can read it until it has its mode.
    const bool ownMode = hasModel || permissions != QFileDevice::Permissions();
    const QFileInfo finalInfo(m_strFinal);
    const QString prefix =
        QDir(finalInfo.absolutePath()).filePath(kTemporaryPrefix + HashOfName(finalInfo.fileName()) + u'-');
    m_bInPlace = false;
    m_bHadTarget = exists;
    m_replacedDevice = existing.st_dev;
    m_replacedInode = existing.st_ino;
    // Readable too: a write in place copies it into the old file.
    int fd = CreateLockedFile(prefix, ownMode ? 0600 : 0666, m_strTemporary, SuffixOf(finalInfo.fileName()),
                              kOwnPart);
    if (fd < 0 && exists && (errno == EACCES || errno == EPERM)) {
        // The folder takes no new file, so no copy of the old text could
        // stand where the file's owner and group find it: a write in place
        // cut short would leave them a file neither old nor new and no
        // word of it. It is not begun.
        m_bRefused = true;
        return Fail(QStringLiteral("%1 is in a folder that takes no new file, so it cannot be saved safely "
                                   "there: a save cut short would leave it neither old nor new. Nothing was "
                                   "changed; please save it in another folder.")
                        .arg(m_strFinal));
    }
    if (fd < 0)
        return Fail(SystemReason(errno));
    m_pFile = std::make_unique<QFile>();
    if (!m_pFile->open(fd, QIODevice::WriteOnly | mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(ReasonOf(*m_pFile));
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
        return Fail(SystemReason(errno));
    // The file keeps its owner and group, as a write in place keeps them.
    // Where this user may not give them to the new file, the old file is
    // written in place at the commit.
    if (!m_bInPlace && hasModel && (opened.st_uid != model.st_uid || opened.st_gid != model.st_gid) &&
        ::fchown(fd, model.st_uid, model.st_gid) != 0) {
        if (errno != EPERM)
            return Fail(SystemReason(errno));
        // What a replaced link led to is not written: the new file stays
        // this user's.
        m_bInPlace = exists;
    }
    if (m_bInPlace)
        return true;
    if (ownMode) {
        // The mode first, then the old file's attributes: its access list
        // sets the group's flags as it had them; where the list cannot be
        // given, they are the owning group's, never the list's wider mask.
        const mode_t wanted = permissions != QFileDevice::Permissions()
                                  ? ModeOf(permissions)
                                  : NarrowedMode(finalName, model.st_mode, linkedFile);
        if (::fchmod(fd, wanted) != 0)
            return Fail(SystemReason(errno));
        // A mode asked for is the file's whole access.
        if (hasModel)
            CopyAttributes(finalName, fd, permissions == QFileDevice::Permissions(), linkedFile);
    }
    return true;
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

QString CSafeFileWriter::KeepAside(int old, const struct stat& info, QString& kept, int& keptFd,
                                   bool& earlier, bool& wholeOver)
{
    earlier = false;
    wholeOver = false;
    const QFileInfo finalInfo(m_strFinal);
    const QDir folder(finalInfo.absolutePath());
    const QString suffix = SuffixOf(finalInfo.fileName());
    const QString base = KeptBaseOf(m_strFinal, info.st_ino);
    const QString newest = folder.filePath(base + suffix);
    // A copy kept already: a write in place before this one was cut short,
    // and the file holds what it left, which is no text the file had. The
    // whole copy (the oldest, where earlier versions kept several) stays
    // the one, whoever's it is and whether or not this user may read it,
    // and this write keeps nothing more: no cut text is ever kept as the
    // file's, and no copy moves to another name.
    const QStringList existing = KeptCopiesAt(m_strFinal, info.st_ino);
    QString target = newest;
    // Unless a write that ended whole after them, and could not remove
    // them, noted that the file holds a text newer than all: that text is
    // kept too, under a name of its own.
    if (!existing.isEmpty() && IsWholeOver(WholeOverNoteOf(m_strFinal, old), existing, old)) {
        for (int number = kFirstLaterCopy; number <= kLastLaterCopy && target == newest; ++number) {
            const QString later = LaterKeptPathOf(m_strFinal, info.st_ino, number);
            struct stat found = {};
            if (::lstat(QFile::encodeName(later).constData(), &found) != 0 && errno == ENOENT)
                target = later;
        }
        wholeOver = target != newest;
    }
    if (!existing.isEmpty() && !wholeOver) {
        // The text the file had before the cut: the newest whole copy kept
        // after older ones that stayed, else the oldest.
        kept =
            IsLaterKeptPath(m_strFinal, info.st_ino, existing.first()) ? existing.first() : existing.last();
        keptFd = ::open(QFile::encodeName(kept).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (keptFd >= 0)
            ::flock(keptFd, LOCK_EX | LOCK_NB);
        earlier = true;
        return {};
    }
    QString written;
    const int fd =
        CreateLockedFile(folder.filePath(kTemporaryPrefix + HashOfName(finalInfo.fileName()) + u'-'), 0600,
                         written, suffix, kCopyPart);
    if (fd < 0)
        return SystemReason(errno);
    // Readable by the file's owner and group as the file is, with its
    // attributes; where the owner could not read it, nothing is begun.
    const QByteArray finalName = QFile::encodeName(m_strFinal);
    ::fchown(fd, uid_t(-1), info.st_gid);
    const mode_t mode = NarrowedMode(finalName, info.st_mode, false);
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    QString refusal;
    if (error == 0) {
        CopyAttributes(finalName, fd, true, false);
        if (info.st_uid != ::geteuid() && !GrantRead(fd, info.st_uid, info.st_mode) &&
            !ReadsWithoutAnEntry(info.st_uid, info.st_gid, mode))
            refusal = QStringLiteral("Its owner could not read a copy of its old text here (the file system "
                                     "takes no access list)");
        else
            error = CopyBytes(old, fd, info.st_size);
    }
    if (error == 0 && refusal.isEmpty() && m_bSync && ::fsync(fd) != 0)
        error = errno;
    // Named as a kept copy only once whole (a copy cut short is a
    // leftover), by one rename to the name the file alone determines. A
    // copy that took that name meanwhile is the whole one; this one goes.
    if (error == 0 && refusal.isEmpty()) {
        if (::renameat2(AT_FDCWD, QFile::encodeName(written).constData(), AT_FDCWD,
                        QFile::encodeName(target).constData(), RENAME_NOREPLACE) == 0)
            kept = target;
        else if (errno == EEXIST) {
            ::unlink(QFile::encodeName(written).constData());
            ::close(fd);
            kept = target;
            wholeOver = false;
            keptFd = -1;
            earlier = true;
            return {};
        } else
            error = errno;
    }
    if (kept.isEmpty()) {
        ::unlink(QFile::encodeName(written).constData());
        ::close(fd);
        if (!refusal.isEmpty())
            return refusal;
        return SystemReason(error == 0 ? EEXIST : error);
    }
    // Held locked until the write in place ends: no clean-up takes it
    // meanwhile.
    keptFd = fd;
    return {};
}

namespace {
// Whether path still leads to the file of info.
bool NamesFile(const QString& path, const struct stat& info)
{
    struct stat named = {};
    return ::stat(QFile::encodeName(path).constData(), &named) == 0 && SameFile(named, info);
}

QString Overtaken(const QString& path)
{
    return QStringLiteral("Another save of %1 ended while this one was under way; the file holds that "
                          "save's text, not this one's.")
        .arg(path);
}
} // namespace

bool CSafeFileWriter::CommitInPlace()
{
    const auto fail = [this](int error, const QString& state) {
        const QString reason = SystemReason(error);
        return Fail(QStringLiteral("%1. %2").arg(reason.endsWith(u'.') ? reason.chopped(1) : reason, state));
    };
    const QString untouched = QStringLiteral("Nothing was changed: %1 keeps its old text.").arg(m_strFinal);
    const int in = m_pFile->handle();
    struct stat source = {};
    if (::fstat(in, &source) != 0)
        return fail(errno, untouched);
    const int out = ::open(QFile::encodeName(m_strFinal).constData(),
                           O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return fail(errno, untouched);
    // One write in place of a file at a time, whichever process makes it:
    // a second waits until the first has ended, then keeps aside the text
    // the first left.
    while (::flock(out, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(out);
            return fail(error, untouched);
        }
    }
    struct stat old = {};
    if (::fstat(out, &old) != 0 || !S_ISREG(old.st_mode) || old.st_dev != m_replacedDevice ||
        old.st_ino != m_replacedInode) {
        ::close(out);
        return Fail(QStringLiteral("The file was replaced while it was written."));
    }
    // Another save that took the name while this one waited for the lock
    // (the owner's, a new file renamed into place) overtook it: its text
    // stands, and this one's would go into a file no name leads to.
    if (!NamesFile(m_strFinal, old)) {
        ::close(out);
        return Fail(Overtaken(m_strFinal));
    }
    // The size limit first, then the old text whole aside, where the file's
    // owner can read it: at every moment one whole version stands.
    const off_t size = source.st_size;
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur) {
        ::close(out);
        return fail(EFBIG, untouched);
    }
    QString kept;
    int keptFd = -1;
    bool keptEarlier = false; // the copy an earlier write cut short kept, not this one's
    bool wholeOver = false;   // the file's text is newer than copies that stayed: kept too
    const QString keepFailure = KeepAside(out, old, kept, keptFd, keptEarlier, wholeOver);
    if (!keepFailure.isEmpty()) {
        ::close(out);
        return Fail(QStringLiteral("%1. %2").arg(
            keepFailure.endsWith(u'.') ? keepFailure.chopped(1) : keepFailure, untouched));
    }
    const QByteArray keptName = QFile::encodeName(kept);
    // Before the file changes, the note that it is whole names the text
    // this write leaves: a write cut short leaves a file it does not fit.
    const QByteArray wholeNote = WholeOverNoteOf(m_strFinal, out);
    const QByteArray wholeWhen = WholeWhenNote(in, size, IdentitiesOf(KeptCopiesAt(m_strFinal, old.st_ino)));
    if (!wholeNote.isEmpty() || !wholeWhen.isEmpty())
        SetWholeOverNote(m_strFinal, out, wholeWhen, m_bSync);
    const auto release = [&] {
        if (keptFd >= 0)
            ::close(keptFd);
        keptFd = -1;
    };
    // Room reserved while the old text is still whole, where the file
    // system can reserve it.
    int error = 0;
    if (size > old.st_size && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        error = errno;
        ::ftruncate(out, old.st_size); // gives back what was reserved
        SetWholeOverNote(m_strFinal, out, wholeNote, m_bSync, true);
        ::close(out);
        if (!keptEarlier)
            ::unlink(keptName.constData());
        release();
        return fail(error, untouched);
    }
    error = CopyBytes(in, out, size);
    if (error == 0 && ::ftruncate(out, size) != 0)
        error = errno;
    if (error == 0 && m_bSync && ::fsync(out) != 0)
        error = errno;
    if (error == 0) {
        // The file is whole: this copy and those that earlier writes cut
        // short kept of it are old texts now.
        // The lock is kept (by a copy of the descriptor) until they are
        // gone, so that none a later write makes is taken for them.
        const int held = ::dup(out);
        if (::close(out) != 0) {
            error = errno;
            if (held >= 0)
                ::close(held);
            release();
            return fail(
                error,
                QStringLiteral("%1 may be cut; its old text is kept whole as %2.").arg(m_strFinal, kept));
        }
        // Noted before any of them goes: a kill while they are removed
        // leaves them named as older than the file's whole text, which a
        // later write in place then keeps too.
        const QByteArray identities = IdentitiesOf(KeptCopiesAt(m_strFinal, old.st_ino));
        if (held >= 0 && !identities.isEmpty())
            SetWholeOverNote(m_strFinal, held, identities, m_bSync);
        QByteArray stayedNote;
        const QStringList stayed = RemoveKeptCopies(m_strFinal, old.st_ino, m_stayedCopies, &stayedNote);
        // The copies that stay are older than the file's whole text now;
        // where none stays, no note is left (nor one beside the file that
        // an earlier write of this user emptied).
        if (held >= 0)
            SetWholeOverNote(m_strFinal, held, stayedNote, m_bSync, true);
        // A file renamed into its place meanwhile (a save by another
        // program, which takes no lock) overtook this one. Looked at while
        // the lock is still held: a save that waits for it takes the name
        // once it is free, after this one has ended whole.
        const bool overtaken = !NamesFile(m_strFinal, old);
        release();
        if (held >= 0)
            ::close(held);
        if (overtaken) {
            m_strNotice.clear();
            return Fail(Overtaken(m_strFinal));
        }
        m_strNotice.clear();
        if (!stayed.isEmpty())
            m_strNotice = QStringLiteral("%1 is whole again; older texts of it stay as %2.")
                              .arg(m_strFinal, stayed.join(QStringLiteral(", ")));
        Cancel();
        return true;
    }
    // The old text back from the copy (the whole one an earlier cut write
    // kept, where the file held what it left): the room it needs is the
    // file's own already, or was until this write.
    const int copy = ::open(keptName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat copyInfo = {};
    const bool restored = copy >= 0 && ::fstat(copy, &copyInfo) == 0 &&
                          CopyBytes(copy, out, copyInfo.st_size) == 0 &&
                          ::ftruncate(out, copyInfo.st_size) == 0 && (!m_bSync || ::fsync(out) == 0);
    if (copy >= 0)
        ::close(copy);
    // Whole again with the text it had: as much newer than the copies that
    // stayed as it was.
    SetWholeOverNote(m_strFinal, out, restored && wholeOver ? wholeNote : QByteArray(), m_bSync, true);
    if (::close(out) == 0 && restored) {
        ::unlink(keptName.constData());
        release();
        return fail(error, QStringLiteral("%1 holds its old text again.").arg(m_strFinal));
    }
    release();
    return fail(error,
                QStringLiteral("%1 may be cut; its old text is kept whole as %2.").arg(m_strFinal, kept));
}

namespace {
// Gives the whole, synced new file of final at temporary the name that
// tells it is whole: its new name. Where that name is taken (a whole text
// another write left, newer than the file), the new file goes on under its
// own: it is no less whole.
QString MarkWhole(const QString& temporary, const QString& final)
{
    const QFileInfo info(final);
    const QString whole = FixedTemporaryPath(info.absolutePath(), info.fileName(), kWholePart);
    if (::renameat2(AT_FDCWD, QFile::encodeName(temporary).constData(), AT_FDCWD,
                    QFile::encodeName(whole).constData(), RENAME_NOREPLACE) == 0)
        return whole;
    return temporary;
}

// Holds a whole text left beside its file as a write holds its new file, so
// that no clean-up takes it meanwhile: its descriptor, or -1 with the reason
// where it cannot be opened or another holds it.
int HoldWholeText(const QString& whole, QString* error)
{
    const int fd =
        ::open(QFile::encodeName(whole).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    if (error)
        *error = SystemReason(errno);
    if (fd >= 0)
        ::close(fd);
    return -1;
}
} // namespace

QString CWholeTextLeft::NewerOf(const QString& path, QString* owner)
{
    if (owner)
        owner->clear();
    const QString final = FinalPath(path, false, {});
    const QFileInfo info(final);
    const QString whole = FixedTemporaryPath(info.absolutePath(), info.fileName(), kWholePart);
    struct stat wholeInfo = {};
    struct stat finalInfo = {};
    const QByteArray encoded = QFile::encodeName(whole);
    if (::lstat(encoded.constData(), &wholeInfo) != 0 || !S_ISREG(wholeInfo.st_mode))
        return {};
    if (::stat(QFile::encodeName(final).constData(), &finalInfo) == 0 && !IsNewer(wholeInfo, finalInfo))
        return {};
    // One a save running now holds is that save's to put in place.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (live)
            return {};
    }
    if (owner && wholeInfo.st_uid != ::geteuid()) {
        const passwd* account = ::getpwuid(wholeInfo.st_uid);
        *owner = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(wholeInfo.st_uid);
    }
    return whole;
}

bool CWholeTextLeft::Take(const QString& path, QString* error)
{
    QString owner;
    const QString whole = NewerOf(path, &owner);
    if (whole.isEmpty() || !owner.isEmpty()) {
        if (error)
            *error = whole.isEmpty() ? QStringLiteral("no newer text stands beside %1").arg(path)
                                     : QStringLiteral("%1 is %2's").arg(whole, owner);
        return false;
    }
    // It already has the file's owner, group and mode.
    const int fd = HoldWholeText(whole, error);
    if (fd < 0)
        return false;
    const bool taken = ::rename(QFile::encodeName(whole).constData(),
                                QFile::encodeName(FinalPath(path, false, {})).constData()) == 0;
    if (!taken && error)
        *error = SystemReason(errno);
    ::close(fd);
    return taken;
}

bool CWholeTextLeft::Drop(const QString& path)
{
    const QString whole = NewerOf(path);
    return !whole.isEmpty() && CSafeFileWriter::RemoveLeftover(whole);
}

QStringList CWholeTextLeft::WithoutFileIn(const QString& folder, const QString& suffix)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QSet<QString> hashes;
    QStringList wholes;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        hashes.insert(HashOfName(name));
        if (name.startsWith(kTemporaryPrefix) && IsWholeTextName(name) && name.endsWith(suffix))
            wholes.append(name);
    }
    QList<std::pair<struct stat, QString>> found;
    for (const QString& name : std::as_const(wholes)) {
        // The hash of the file's name follows the prefix.
        if (hashes.contains(name.mid(kTemporaryPrefix.size(), kHashLength)))
            continue;
        struct stat info = {};
        if (::fstatat(::dirfd(dir), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const int fd = ::openat(::dirfd(dir), QFile::encodeName(name).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        if (!live)
            found.append({info, QDir(folder).filePath(name)});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return IsNewer(a.first, b.first); });
    QStringList paths;
    for (const auto& [info, path] : std::as_const(found))
        paths.append(path);
    return paths;
}

bool CWholeTextLeft::TakeAs(const QString& whole, const QString& path, QString* error)
{
    // A file of the name stays what it is.
    const int fd = HoldWholeText(whole, error);
    if (fd < 0)
        return false;
    const QByteArray from = QFile::encodeName(whole);
    const QByteArray to = QFile::encodeName(path);
    bool taken = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
    // A file system without that rename: a second name, then the first goes.
    if (!taken && (errno == EINVAL || errno == ENOSYS) && ::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        taken = true;
    }
    if (!taken && error)
        *error = SystemReason(errno);
    ::close(fd);
    return taken;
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
    if (m_bSync)
        m_strTemporary = MarkWhole(m_strTemporary, m_strFinal);
    if (m_bInPlace)
        return CommitInPlace();
    // The lock is kept until the new file has its place: a copy of the
    // descriptor holds it while the file is closed, which may report an
    // error of its own (a network file system).
    const int held = ::dup(m_pFile->handle());
    if (held < 0)
        return Fail(SystemReason(errno));
    // Another account's write in place of the file runs on the file itself
    // and holds its lock: the new file takes the name once that write has
    // ended, never in the middle of it, so that the save that ends last is
    // the one that stands.
    const int waited = m_bHadTarget ? ::open(QFile::encodeName(m_strFinal).constData(),
                                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                                    : -1;
    while (waited >= 0 && ::flock(waited, LOCK_EX) != 0 && errno == EINTR) {
    }
    errno = 0;
    m_pFile->close();
    QString reason;
    if (m_pFile->error() != QFileDevice::NoError)
        reason = ReasonOf(*m_pFile);
    else if (::rename(QFile::encodeName(m_strTemporary).constData(),
                      QFile::encodeName(m_strFinal).constData()) != 0)
        reason = SystemReason(errno);
    if (reason.isEmpty()) {
        m_strTemporary.clear();
        // The file is whole: what writes in place of the old one, cut
        // short, kept of it is old text now.
        m_strNotice.clear();
        if (m_bHadTarget) {
            const QStringList stayed = RemoveKeptCopies(m_strFinal, m_replacedInode, m_stayedCopies);
            // A note beside the file it replaced names copies of a file
            // that is gone.
            ::unlink(QFile::encodeName(WholeOverMarkOf(m_strFinal, m_replacedInode)).constData());
            if (!stayed.isEmpty())
                m_strNotice = QStringLiteral("%1 is whole again; older texts of it stay as %2.")
                                  .arg(m_strFinal, stayed.join(QStringLiteral(", ")));
        }
    } else
        ::unlink(QFile::encodeName(m_strTemporary).constData());
    if (waited >= 0)
        ::close(waited);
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
                                bool confined, const QString& root, QString* notice)
{
    CSafeFileWriter file(path, sync);
    if (confined)
        file.Confine(root);
    if (file.Open() && file.Write(bytes) && file.Commit()) {
        if (notice)
            *notice = file.Notice();
        return true;
    }
    if (error)
        *error = file.ErrorString();
    return false;
}
