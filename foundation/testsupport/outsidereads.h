#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <sys/types.h>

#include "fanotifywatch.h"

// Records what this process opens (files, and folders it lists) on the file
// system of "/" outside the given folders and the system's own (programs,
// libraries, settings, devices, and the temporary folders this program makes
// for itself), by the system's events on file access (fanotify; needs root):
// a test shows that nothing another run left on the machine, such as a file
// at the root, went into its result. Where it cannot watch, it records
// nothing.
class COutsideReads
{
public:
    explicit COutsideReads(const QStringList& folders);
    COutsideReads(const COutsideReads&) = delete;
    COutsideReads& operator=(const COutsideReads&) = delete;
    ~COutsideReads();
    bool IsWatching() const { return m_watch.IsWatching(); }
    // The paths opened outside so far, each once, in their order; every open
    // made before the call is in.
    QStringList Opened();

private:
    void Take(pid_t pid, int fd);
    bool IsOwn(const QString& path) const;

    QStringList m_folders;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_opened;
    int m_roots = 0; // opens of "/" itself seen: the marks Opened() waits for
    pid_t m_self = 0;
    CFanotifyWatch m_watch; // last: its thread ends before the rest goes
};
