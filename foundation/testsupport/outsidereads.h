#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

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
    bool IsWatching() const { return m_fd >= 0; }
    // The paths opened outside so far, each once, in their order; every open
    // made before the call is in.
    QStringList Opened();

private:
    void Run();
    bool IsOwn(const QString& path) const;

    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    QStringList m_folders;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QStringList m_opened;
    int m_roots = 0; // opens of "/" itself seen: the marks Opened() waits for
};
