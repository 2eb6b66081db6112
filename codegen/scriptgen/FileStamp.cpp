#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace {
constexpr qint64 kNanoseconds = 1000000000;
// How far back a change must lie: well past a step of the kernel's clock of
// file times where times have fractions of a millisecond, past a step of two
// seconds (the coarsest file systems) where they have none.
constexpr qint64 kFineSettling = kNanoseconds / 10;
constexpr qint64 kCoarseSettling = 5 * kNanoseconds;
} // namespace

bool BvnFileStampOf(const QString& path, bool followLinks, SBvnFileStamp& stamp)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if ((followLinks ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0)
        return false;
    stamp.device = quint64(info.st_dev);
    stamp.inode = quint64(info.st_ino);
    stamp.size = qint64(info.st_size);
    stamp.modified = qint64(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec;
    stamp.changed = qint64(info.st_ctim.tv_sec) * kNanoseconds + info.st_ctim.tv_nsec;
    stamp.mode = quint32(info.st_mode);
    return true;
}

bool BvnIsSettledStamp(const SBvnFileStamp& stamp)
{
    struct timespec now = {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    // The time of the last change is the kernel's own (no one sets it), and
    // every write, rename or change of mode moves it.
    const bool fine = stamp.changed % 1000000 != 0;
    return qint64(now.tv_sec) * kNanoseconds + now.tv_nsec - stamp.changed >
           (fine ? kFineSettling : kCoarseSettling);
}
