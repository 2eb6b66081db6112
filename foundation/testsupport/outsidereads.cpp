#include "outsidereads.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include "testenv.h"

namespace {
// The system's own folders: what programs, libraries and the system read
// for any process.
const char* const kSystemFolders[] = {"/usr", "/lib",  "/lib32", "/lib64", "/libx32", "/bin",
                                      "/sbin", "/etc", "/proc",  "/sys",   "/dev",    "/run"};

QString PathOf(int fd)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                    sizeof target - 1);
    if (size <= 0)
        return QString();
    QString path = QFile::decodeName(QByteArray(target, size));
    // What was removed since it was opened is still named.
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return path;
}

bool IsIn(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/'));
}
} // namespace

COutsideReads::COutsideReads(const QStringList& folders)
{
    for (const QString& folder : folders + QStringList{BvnTestRoot()}) {
        if (folder.isEmpty())
            continue;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        m_folders << QDir::cleanPath(QDir(folder).absolutePath());
        if (!canonical.isEmpty())
            m_folders << canonical;
    }
    m_fd = ::fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC | FAN_NONBLOCK | FAN_UNLIMITED_QUEUE,
                           O_RDONLY | O_LARGEFILE | O_CLOEXEC);
    if (m_fd < 0)
        return;
    if (::fanotify_mark(m_fd, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_OPEN | FAN_ONDIR, AT_FDCWD, "/") != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

COutsideReads::~COutsideReads()
{
    if (m_fd < 0)
        return;
    ::write(m_wake[1], "x", 1);
    m_thread.join();
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

QStringList COutsideReads::Opened()
{
    if (m_fd < 0)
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

void COutsideReads::Run()
{
    const pid_t self = ::getpid();
    alignas(fanotify_event_metadata) char buffer[16384];
    for (;;) {
        pollfd events[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(events, 2, -1) < 0 && errno != EINTR)
            return;
        if (events[1].revents != 0)
            return;
        if (events[0].revents == 0)
            continue;
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0)
                continue;
            if (event->pid == self) {
                const QString path = PathOf(event->fd);
                const std::lock_guard lock(m_mutex);
                if (path == QLatin1String("/"))
                    ++m_roots;
                else if (!path.isEmpty() && !IsOwn(path) && !m_opened.contains(path))
                    m_opened << path;
                m_changed.notify_all();
            }
            ::close(event->fd);
        }
    }
}
