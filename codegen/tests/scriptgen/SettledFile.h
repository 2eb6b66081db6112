#pragma once

#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include "FileStamp.h"

// Waits until any change of the file at path gives it another stamp, as for
// a file an earlier session left (a tenth of a second on this disk).
inline void WaitUntilSettled(const QString& path)
{
    SBvnFileStamp stamp;
    for (int i = 0; i < 400 && BvnFileStampOf(path, true, stamp) && !BvnIsSettledStamp(stamp); ++i)
        QThread::msleep(25);
    ASSERT_TRUE(BvnFileStampOf(path, true, stamp) && BvnIsSettledStamp(stamp)) << path.toStdString();
}
