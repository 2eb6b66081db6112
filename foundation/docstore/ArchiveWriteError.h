#pragma once

#include <QString>

#include <functional>

#include "EnhArchiver.h"

class CAbstractFile;

// A failed create or write of an archive file, with the system's reason
// ("Permission denied", "File too large").
class CArchiveWriteError : public CArchiverExcepion
{
public:
    CArchiveWriteError(EArchiverError code, const QString& reason, bool refused = false);
    QString GetReason() const { return m_strReason; }
    // The write was refused before anything was touched: the reason is the
    // whole message, which says what to do instead.
    bool IsRefusal() const { return m_bRefused; }

private:
    QString m_strReason;
    bool m_bRefused;
};

// Runs write, which writes through file: a CArchiverExcepion* it throws comes
// out as a CArchiveWriteError* with the reason of the file's failed create or
// write, where the file (a disk file) knew one.
void BvnWriteGivingReason(CAbstractFile* file, const std::function<void()>& write);

// What the user reads of an archiver failure: the code's text, or, where the
// system gave a reason, the step that failed with that reason in place of
// the advice ("Failed creating the file: Permission denied.").
QString BvnArchiveErrorText(const CArchiverExcepion& error);
// The message of a save of path that failed with error where the write told
// the system's reason: that the file was not saved and why, what the file
// on disk holds, and what to do; empty where it told no reason (the
// caller's own text stands).
QString BvnSaveFailureText(const QString& path, const CArchiverExcepion& error);
// Whether error is a write refused before anything was touched (its text
// then says all, and no failure is to be framed around it).
bool BvnIsArchiveWriteRefusal(const CArchiverExcepion& error);
