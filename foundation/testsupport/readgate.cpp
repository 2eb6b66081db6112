/*
 * Holds one read of a chosen process by leaving its permission event unanswered. HoldRead arms the
 * gate; Take, on the watch's thread, allows each event except the one it keeps in m_held; WaitHeld
 * sleeps until that happens and Release answers it. m_mutex guards the state these threads share.
 */
#include "readgate.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <csignal>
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
    // The process name may itself contain ')', so the last one counts: in "7 (sh) Z 1" it is at 5
    // and the state at 7.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.size() < end + 3 || line.at(end + 2) != 'Z';
}
} // namespace

CReadGate::CReadGate(const QString& folder)
    : m_watch(FAN_CLASS_CONTENT, 0, FAN_ACCESS_PERM | FAN_EVENT_ON_CHILD, folder)
{
    // Every 200 ms without an event: a held process may have ended.
    m_watch.Start([this](pid_t pid, int fd) { Take(pid, fd); }, 200);
}

CReadGate::~CReadGate()
{
    // Once the thread has ended, Take can't store another descriptor after Release; the group is
    // still open here to answer on.
    m_watch.Stop();
    Release();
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
        Answer(m_watch.Fd(), m_held);
    m_held = -1;
}

void CReadGate::Take(pid_t pid, int fd)
{
    // A process that ends causes no event, so each quiet period wakes WaitHeld to test IsRunning
    // again.
    if (fd < 0) {
        m_changed.notify_all();
        return;
    }
    std::unique_lock lock(m_mutex);
    if (m_armed && pid == m_pid &&
        QFileInfo(CFanotifyWatch::PathOf(fd)).fileName().startsWith(m_prefix)) {
        // With skip 2 the first two matching reads are allowed, and the third is held and disarms
        // the gate.
        if (m_skip > 0) {
            --m_skip;
        } else {
            m_armed = false;
            m_held = fd;
            lock.unlock();
            m_changed.notify_all();
            return;
        }
    }
    lock.unlock();
    Answer(m_watch.Fd(), fd);
}
