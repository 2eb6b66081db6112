#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <sys/types.h>

#include "fanotifywatch.h"

// Holds a process inside a read of a file of one folder, by the system's
// permission events on file access (fanotify; needs root): a test stops a
// writer at a known point of its work (after so many reads of a file)
// rather than guessing a moment. Every other read goes through at once.
class CReadGate
{
public:
    explicit CReadGate(const QString& folder);
    CReadGate(const CReadGate&) = delete;
    CReadGate& operator=(const CReadGate&) = delete;
    // Lets every read go.
    ~CReadGate();
    bool IsWatching() const { return m_watch.IsWatching(); }
    // The reads by process pid of files whose names start with prefix: the
    // first skip go through, the next is held.
    void HoldRead(pid_t pid, const QString& prefix, int skip);
    // Waits until that read is held, or the process ended, for at most
    // timeoutMs; whether it is held.
    bool WaitHeld(int timeoutMs = 60000);
    // Lets the held read go, and every later one.
    void Release();

private:
    void Take(pid_t pid, int fd);

    CFanotifyWatch m_watch;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    pid_t m_pid = 0;
    QString m_prefix;
    int m_skip = 0;
    bool m_armed = false;
    int m_held = -1;
};
