#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// While it lives, no file of this process grows past limit bytes: writes
// beyond fail with "File too large" (SIGXFSZ is ignored), as on a disk that
// fills up mid-write.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_old;
        tight.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
    ~CFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// The device that takes no byte ("No space left on device" on every write),
// where the system has it; empty otherwise.
inline QString FullDevicePath()
{
    const QString path = QStringLiteral("/dev/full");
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && info.isWritable() ? path : QString();
}

// A file that opens but whose first read fails ("Input/output error"), as a
// file on a failing disk or a dropped network folder: this process's memory
// read from address 0, which is never mapped. Empty where the system has no
// such file.
inline QString UnreadableFilePath()
{
    const QString path = QStringLiteral("/proc/self/mem");
    return QFileInfo::exists(path) ? path : QString();
}
