#pragma once

#include <QString>
#include <QtGlobal>

// A file as stat finds it: its device and number, size, mode and the times
// of its last write and change. A file replaced, written or changed in place
// since has another stamp, but for a change in the same step of the file
// system's clock as the one before (see BvnIsSettledStamp).
struct SBvnFileStamp
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
    qint64 changed = 0;
    quint32 mode = 0;
    friend bool operator==(const SBvnFileStamp&, const SBvnFileStamp&) = default;
};

// followLinks: of what a link leads to, else of the name itself. False when
// there is no such file.
bool BvnFileStampOf(const QString& path, bool followLinks, SBvnFileStamp& stamp);

// Whether any change of the file from now on gives it another stamp: its
// last change lies further back than a step of the file system's clock
// (whole seconds on some, where the stamp's times show no fraction).
bool BvnIsSettledStamp(const SBvnFileStamp& stamp);
