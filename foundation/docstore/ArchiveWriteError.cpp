#include "ArchiveWriteError.h"

#include <QFileInfo>

#include "WinFile.h"

CArchiveWriteError::CArchiveWriteError(EArchiverError code, const QString& reason, bool refused)
    : CArchiverExcepion(code), m_strReason(reason), m_bRefused(refused)
{
}

void BvnWriteGivingReason(CAbstractFile* file, const std::function<void()>& write)
{
    try {
        write();
    } catch (CArchiverExcepion* error) {
        const auto* disk = dynamic_cast<const CWinFile*>(file);
        const QString reason = disk ? disk->GetErrorReason() : QString();
        if (reason.isEmpty() || dynamic_cast<CArchiveWriteError*>(error))
            throw;
        const EArchiverError code = error->GetError();
        delete error;
        throw new CArchiveWriteError(code, reason, disk->IsRefused());
    }
}

bool BvnIsArchiveWriteRefusal(const CArchiverExcepion& error)
{
    const auto* write = dynamic_cast<const CArchiveWriteError*>(&error);
    return write && write->IsRefusal() && !write->GetReason().isEmpty();
}

QString BvnArchiveErrorText(const CArchiverExcepion& error)
{
    const QString text = error.GetErrorString();
    const auto* write = dynamic_cast<const CArchiveWriteError*>(&error);
    if (!write || write->GetReason().isEmpty())
        return text;
    if (write->IsRefusal())
        return write->GetReason();
    // "Failed creating the file. Please make sure ..." keeps its first
    // sentence; the advice was a guess at what the reason now says.
    const qsizetype end = text.indexOf(QLatin1String(". "));
    // A reason that ends a sentence of its own ("… holds its old text
    // again.") takes no second period.
    const QString reason = write->GetReason();
    return (end > 0 ? text.left(end) : text) + QStringLiteral(": ") + reason +
           (reason.endsWith(u'.') ? QString() : QStringLiteral("."));
}

QString BvnSaveFailureText(const QString& path, const CArchiverExcepion& error)
{
    const auto* write = dynamic_cast<const CArchiveWriteError*>(&error);
    if (!write || write->GetReason().isEmpty())
        return {};
    if (write->IsRefusal())
        return write->GetReason();
    QString reason = write->GetReason();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    // A write in place says itself which text the file holds, naming it;
    // every other failed write leaves the file as it was (the new text was
    // written beside it, and is gone).
    QString state;
    if (!reason.contains(QFileInfo(path).fileName()))
        state = QFileInfo::exists(path) ? QStringLiteral(" The file on disk is unchanged.")
                                        : QStringLiteral(" Nothing was written.");
    return QStringLiteral("%1 was not saved: %2%3 Please save it in another folder, or make room on the disk "
                          "and save it again.")
        .arg(path, reason, state);
}
