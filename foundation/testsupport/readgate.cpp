#include "readgate.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

namespace {
void Answer(int gate, int fd)
{
    fanotify_response response = {};
    response.fd = fd;
    response.response = FAN_ALLOW;
    ::write(gate, &response, sizeof response);
    ::close(fd);
}

// Whether process pid runs still (neither gone nor a zombie).
bool IsRunning(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (::kill(pid, 0) != 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.size() < end + 3 || line.at(end + 2) != 'Z';
}

QString NameOf(int fd)
{
    char target[PATH_MAX];
    const ssize_t size = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                    sizeof target - 1);
    return size > 0 ? QFileInfo(QFile::decodeName(QByteArray(target, size))).fileName() : QString();
}
} // namespace

CReadGate::CReadGate(const QString& folder)
{
    m_fd = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
    if (m_fd < 0)
        return;
    if (::fanotify_mark(m_fd, FAN_MARK_ADD, FAN_ACCESS_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        QFile::encodeName(folder).constData()) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

CReadGate::~CReadGate()
{
    if (m_fd < 0)
        return;
    ::write(m_wake[1], "x", 1);
    m_thread.join();
    Release();
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void CReadGate::HoldRead(pid_t pid, const QString& prefix, int skip)
{
    const std::lock_guard lock(m_mutex);
    m_pid = pid;
    m_prefix = prefix;
    m_skip = skip;
    m_armed = true;
}

bool CReadGate::WaitHeld(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return m_held >= 0 || (m_pid > 0 && !IsRunning(m_pid));
    }) && m_held >= 0;
}

void CReadGate::Release()
{
    const std::lock_guard lock(m_mutex);
    m_armed = false;
    if (m_held >= 0)
        Answer(m_fd, m_held);
    m_held = -1;
}

void CReadGate::Run()
{
    alignas(fanotify_event_metadata) char buffer[8192];
    for (;;) {
        pollfd events[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(events, 2, 200) < 0 && errno != EINTR)
            return;
        if (events[1].revents != 0)
            return;
        if (events[0].revents == 0) {
            m_changed.notify_all(); // a held process may have ended
            continue;
        }
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        if (got <= 0)
            continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        for (ssize_t left = got; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0)
                continue;
            std::unique_lock lock(m_mutex);
            if (m_armed && event->pid == m_pid && NameOf(event->fd).startsWith(m_prefix)) {
                if (m_skip > 0)
                    --m_skip;
                else {
                    m_armed = false;
                    m_held = event->fd;
                    lock.unlock();
                    m_changed.notify_all();
                    continue;
                }
            }
            Answer(m_fd, event->fd);
        }
    }
}
