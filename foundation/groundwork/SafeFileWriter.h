#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

class QSaveFile;

// Writes a file beside its target and puts it in place only once all of it is
// on the disk: a full disk, a file-size limit or a crash leaves the old file
// as it was, and a power cut the old or the new one, never a cut one.
//
// Every writer of a file that must not be left half-written goes through this
// class, or through CommitSaveFile where it holds a QSaveFile of its own:
// QSaveFile::commit() alone takes a failed final flush for success and does
// not sync the new file before the rename.
class CSafeFileWriter
{
public:
    // sync: the new file reaches the disk before it takes the old one's
    // place. Output that is written again on every run (generated code) has
    // nothing to gain from it and skips the cost.
    explicit CSafeFileWriter(const QString& path, bool sync = true);
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;
    // A write that was not committed is dropped: the old file stays.
    ~CSafeFileWriter();

    // Starts the new file. permissions, when given, is its mode; otherwise it
    // keeps the old file's mode (a new file gets the usual one). A target
    // that is a device or a pipe cannot be replaced: it is written directly.
    bool Open(QFileDevice::Permissions permissions = {}, QIODevice::OpenMode mode = {});
    bool IsOpen() const;
    // For writers that stream into a device (images, copies).
    QFileDevice& Device();
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Writes out what is buffered, checks that all of it reached the file,
    // syncs it and puts it in place. false when any step failed; the old file
    // is then untouched and ErrorString says why.
    bool Commit();
    // Drops what was written; the old file stays.
    void Cancel();
    // The system's reason for the first failure ("No space left on device").
    QString ErrorString() const { return m_strError; }
    const QString& Path() const { return m_strPath; }

    // Writes bytes to path this way, in one step; false with the reason in
    // error when the old file stays.
    static bool WriteFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                          bool sync = true);

    // The end of every safe write: flush, check, fsync, rename. false (with
    // the reason in error) when the data did not all reach the disk; the new
    // file is then removed and the old one untouched. beforeReplace, when
    // given, runs once the new file is whole on the disk and before it takes
    // the old one's place; its false drops the new file (error left empty).
    static bool CommitSaveFile(QSaveFile& file, QString* error = nullptr, bool sync = true,
                               const std::function<bool()>& beforeReplace = {});

private:
    bool Fail(const QString& reason);

    QString m_strPath;
    QString m_strError;
    bool m_bSync;
    std::unique_ptr<QSaveFile> m_pSaveFile;
    // A device or pipe target, written in place.
    std::unique_ptr<QFile> m_pDirect;
};
