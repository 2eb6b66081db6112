#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/resource.h>

// While it lives, no file of this process grows past limit bytes: writes
// beyond fail with "File too large" (the process ignores SIGXFSZ as the
// program's own start-up makes it, BvnPrepareProcess), as on a disk that
// fills up mid-write.
class CFileSizeLimit
{
public:
    explicit CFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit tight = m_old;
        tight.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
    ~CFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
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
