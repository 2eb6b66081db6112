#include "outsidereads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <fcntl.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include "testenv.h"

namespace {
// The system's own folders: what programs, libraries and the system read
// for any process.
const char* const kSystemFolders[] = {"/usr", "/lib",  "/lib32", "/lib64", "/libx32", "/bin",
                                      "/sbin", "/etc", "/proc",  "/sys",   "/dev",    "/run"};

bool IsIn(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}
} // namespace

COutsideReads::COutsideReads(const QStringList& folders)
    : m_self(::getpid()), m_watch(FAN_CLASS_NOTIF | FAN_NONBLOCK | FAN_UNLIMITED_QUEUE, FAN_MARK_MOUNT,
                                  FAN_OPEN | FAN_ONDIR, QStringLiteral("/"))
{
    for (const QString& folder : folders + QStringList{BvnTestRoot()}) {
        if (folder.isEmpty())
            continue;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        m_folders << QDir::cleanPath(QDir(folder).absolutePath());
        if (!canonical.isEmpty())
            m_folders << canonical;
    }
    m_watch.Start([this](pid_t pid, int fd) { Take(pid, fd); });
}

COutsideReads::~COutsideReads()
{
    m_watch.Stop();
}

QStringList COutsideReads::Opened()
{
    if (!IsWatching())
        return {};
    std::unique_lock lock(m_mutex);
    const int seen = m_roots;
    lock.unlock();
    // The system reports the opens of one process in their order: once this
    // open of "/" is read, every open made before it is in.
    const int root = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (root >= 0)
        ::close(root);
    lock.lock();
    // A bound that only ends a wait that never will.
    m_changed.wait_for(lock, std::chrono::minutes(2), [&] { return m_roots > seen; });
    return m_opened;
}

bool COutsideReads::IsOwn(const QString& path) const
{
    for (const QString& folder : m_folders) {
        if (IsIn(path, folder))
            return true;
    }
    for (const char* folder : kSystemFolders) {
        if (IsIn(path, QString::fromLatin1(folder)))
            return true;
    }
    // The temporary folders this program makes for itself are named after it.
    const QString temporary = QDir::tempPath() + u'/' + QCoreApplication::applicationName() + u'-';
    return path.startsWith(temporary);
}

void COutsideReads::Take(pid_t pid, int fd)
{
    if (pid == m_self) {
        const QString path = CFanotifyWatch::PathOf(fd);
        const std::lock_guard lock(m_mutex);
        if (path == QLatin1String("/"))
            ++m_roots;
        else if (!path.isEmpty() && !IsOwn(path) && !m_opened.contains(path))
            m_opened << path;
        m_changed.notify_all();
    }
    ::close(fd);
}
