#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <thread>

// A watch by the system's events on file access (fanotify; needs root), read
// on a thread of its own that hands each event to the owner's handler.
class CFanotifyWatch
{
public:
    // Each event on the watch's thread: the process that caused it and the
    // file it opened (the handler closes it, or keeps it to answer later);
    // with fd -1 each time the quiet time given to Start passes without one.
    using Handler = std::function<void(pid_t pid, int fd)>;

    // Watches path (its mark: markFlags and mask) in a group of the class
    // in initFlags; not watching where the system refuses either.
    CFanotifyWatch(unsigned initFlags, unsigned markFlags, std::uint64_t mask, const QString& path);
    CFanotifyWatch(const CFanotifyWatch&) = delete;
    CFanotifyWatch& operator=(const CFanotifyWatch&) = delete;
    ~CFanotifyWatch();
    bool IsWatching() const { return m_fd >= 0; }
    // The group's descriptor, to answer permission events on.
    int Fd() const { return m_fd; }
    // Starts the thread; quietMs < 0: it waits for events only.
    void Start(Handler each, int quietMs = -1);
    // Ends the thread; no handler runs after it.
    void Stop();
    // The path of an open file (without the mark of a file removed since).
    static QString PathOf(int fd);

private:
    void Run(const Handler& each, int quietMs);

    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};
