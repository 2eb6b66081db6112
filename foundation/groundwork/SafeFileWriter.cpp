#include "SafeFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// The reason for a failed call on file. A short write leaves Qt with no
// text but "Unknown error" while errno still holds the system's reason
// ("File too large", "No space left on device").
QString ReasonOf(const QFileDevice& file)
{
    const int error = errno;
    QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    if ((reason.isEmpty() || reason == QLatin1String("Unknown error")) && error != 0)
        reason = QString::fromLocal8Bit(std::strerror(error));
    return reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO)) : reason;
}

// A target that exists and is no regular file: renaming over it would put a
// regular file in place of the device.
bool IsSpecialFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}
} // namespace

CSafeFileWriter::CSafeFileWriter(const QString& path, bool sync) : m_strPath(path), m_bSync(sync) {}

CSafeFileWriter::~CSafeFileWriter()
{
    Cancel();
}

bool CSafeFileWriter::Fail(const QString& reason)
{
    if (m_strError.isEmpty())
        m_strError = reason;
    Cancel();
    return false;
}

bool CSafeFileWriter::Open(QFileDevice::Permissions permissions, QIODevice::OpenMode mode)
{
    Cancel();
    m_strError.clear();
    errno = 0;
    if (IsSpecialFile(m_strPath)) {
        m_pDirect = std::make_unique<QFile>(m_strPath);
        if (!m_pDirect->open(QIODevice::WriteOnly | mode))
            return Fail(ReasonOf(*m_pDirect));
        return true;
    }
    m_pSaveFile = std::make_unique<QSaveFile>(m_strPath);
    if (!m_pSaveFile->open(QIODevice::WriteOnly | mode))
        return Fail(ReasonOf(*m_pSaveFile));
    if (permissions != QFileDevice::Permissions() && !m_pSaveFile->setPermissions(permissions))
        return Fail(ReasonOf(*m_pSaveFile));
    return true;
}

bool CSafeFileWriter::IsOpen() const
{
    return m_pSaveFile || m_pDirect;
}

QFileDevice& CSafeFileWriter::Device()
{
    if (m_pDirect)
        return *m_pDirect;
    if (!m_pSaveFile)
        m_pSaveFile = std::make_unique<QSaveFile>(m_strPath);
    return *m_pSaveFile;
}

bool CSafeFileWriter::Write(const char* data, qint64 size)
{
    if (!IsOpen())
        return false;
    errno = 0;
    if (size > 0 && Device().write(data, size) != size)
        return Fail(ReasonOf(Device()));
    return true;
}

bool CSafeFileWriter::Commit()
{
    if (m_pDirect) {
        errno = 0;
        const bool flushed = m_pDirect->flush() && m_pDirect->error() == QFileDevice::NoError;
        const QString reason = flushed ? QString() : ReasonOf(*m_pDirect);
        m_pDirect->close();
        m_pDirect.reset();
        if (!flushed)
            return Fail(reason);
        return true;
    }
    if (!m_pSaveFile)
        return false;
    QString reason;
    const bool committed = CommitSaveFile(*m_pSaveFile, &reason, m_bSync);
    m_pSaveFile.reset();
    if (!committed)
        return Fail(reason);
    return true;
}

void CSafeFileWriter::Cancel()
{
    if (m_pSaveFile) {
        if (m_pSaveFile->isOpen()) {
            m_pSaveFile->cancelWriting();
            m_pSaveFile->commit();
        }
        m_pSaveFile.reset();
    }
    if (m_pDirect) {
        m_pDirect->close();
        m_pDirect.reset();
    }
}

bool CSafeFileWriter::WriteFile(const QString& path, const QByteArray& bytes, QString* error, bool sync)
{
    CSafeFileWriter file(path, sync);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    if (error)
        *error = file.ErrorString();
    return false;
}

bool CSafeFileWriter::CommitSaveFile(QSaveFile& file, QString* error, bool sync,
                                     const std::function<bool()>& beforeReplace)
{
    if (!file.isOpen()) {
        if (error)
            *error = QStringLiteral("The file is not open.");
        return false;
    }
    errno = 0;
    // commit() closes the file and flushes it on the way, but takes a failed
    // flush for success; and it syncs only after the descriptor is closed.
    QString reason;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        reason = ReasonOf(file);
    else if (sync && ::fsync(file.handle()) != 0)
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (!reason.isEmpty()) {
        file.cancelWriting();
        file.commit();
        if (error)
            *error = reason;
        return false;
    }
    if (beforeReplace && !beforeReplace()) {
        file.cancelWriting();
        file.commit();
        if (error)
            error->clear();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = ReasonOf(file);
        return false;
    }
    return true;
}
