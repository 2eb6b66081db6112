/*
 * Delivers fanotify events to a handler on a thread of its own. The constructor opens the group,
 * its mark and a wake pipe; Start launches the Run loop, which polls both, and Stop writes one
 * byte to the pipe and joins. The destructor stops first, so no descriptor is closed while the
 * loop still polls it.
 */
#include "fanotifywatch.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

CFanotifyWatch::CFanotifyWatch(unsigned initFlags, unsigned markFlags, std::uint64_t mask, const QString& path)
{
    m_fd = ::fanotify_init(initFlags | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // When the mark or the pipe fails, m_fd goes back to -1, which makes IsWatching false and
    // Start do nothing.
    if (::fanotify_mark(m_fd, FAN_MARK_ADD | markFlags, mask, AT_FDCWD, QFile::encodeName(path).constData()) !=
            0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CFanotifyWatch::~CFanotifyWatch()
{
    Stop();
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void CFanotifyWatch::Start(Handler each, int quietMs)
{
    if (m_fd >= 0 && !m_thread.joinable())
        m_thread = std::thread([this, each = std::move(each), quietMs] { Run(each, quietMs); });
}

void CFanotifyWatch::Stop()
{
    if (!m_thread.joinable())
        return;
    ::write(m_wake[1], "x", 1);
    m_thread.join();
}

QString CFanotifyWatch::PathOf(int fd)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                    sizeof target - 1);
    if (size <= 0)
        return QString();
    QString path = QFile::decodeName(QByteArray(target, size));
    // The kernel's suffix is 10 characters long: "/tmp/a (deleted)" comes back as "/tmp/a".
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return path;
}

void CFanotifyWatch::Run(const Handler& each, int quietMs)
{
    alignas(fanotify_event_metadata) char buffer[16384];
    for (;;) {
        pollfd events[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(events, 2, quietMs) < 0 && errno != EINTR)
            return;
        // Tested before the group's events, so Stop ends the loop even while more of them are
        // queued.
        if (events[1].revents != 0)
            return;
        if (events[0].revents == 0) {
            if (quietMs >= 0)
                each(0, -1);
            continue;
        }
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        // One read can return several events; one without a file, such as a queue overflow, has a
        // negative fd and is skipped.
        for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd >= 0)
                each(event->pid, event->fd);
        }
    }
}
