#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

// Writes a file beside its target and puts it in place only once all of it is
// on the disk: a full disk, a file-size limit or a crash leaves the old file
// as it was, and a power cut the old or the new one, never a cut one.
//
// Every writer of a file that must not be left half-written goes through this
// class. QSaveFile is not used: its commit takes a failed final flush for
// success and syncs every file, output that is made again on every run
// included.
//
// The new file is "<target>.bvnsave-XXXXXX" beside the target, held under a
// lock while it is written. One left by a write that never ended (a kill, a
// power cut) is removed when the program next writes that target; a file of
// that name that a live write holds, or that is not a regular file of this
// user, is left alone.
class CSafeFileWriter
{
public:
    // sync: the new file reaches the disk before it takes the old one's
    // place. Output that is written again on every run (generated code) has
    // nothing to gain from it and skips the cost: it is then never synced.
    explicit CSafeFileWriter(const QString& path, bool sync = true);
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;
    // A write that was not committed is dropped: the old file stays.
    ~CSafeFileWriter();

    // Starts the new file. permissions, when given, is its mode (the owner's,
    // group's and others' flags); otherwise it
    // keeps the old file's mode, and a new file gets the mode the user's
    // umask gives new files. A target that is a device or a pipe cannot be
    // replaced: it is written directly.
    bool Open(QFileDevice::Permissions permissions = {}, QIODevice::OpenMode mode = {});
    bool IsOpen() const;
    // For writers that stream into a device (images, copies, downloads).
    QFileDevice& Device();
    bool Write(const char* data, qint64 size);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // Writes out what is buffered, checks that all of it reached the file,
    // syncs it (when asked) and puts it in place. beforeReplace, when given,
    // runs once the new file is whole and before it takes the old one's
    // place; its false drops the new file (ErrorString left empty). false
    // when any step failed; the old file is then untouched and ErrorString
    // says why.
    bool Commit(const std::function<bool()>& beforeReplace = {});
    // Drops what was written; the old file stays.
    void Cancel();
    // The system's reason for the first failure ("No space left on device").
    QString ErrorString() const { return m_strError; }
    const QString& Path() const { return m_strPath; }

    // Writes bytes to path this way, in one step; false with the reason in
    // error when the old file stays.
    static bool WriteFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                          bool sync = true);

    // Whether fileName (a name in the target's folder) has the form of the
    // new files this class writes for the target named targetName.
    static bool IsTemporaryNameOf(const QString& targetName, const QString& fileName);

private:
    bool Fail(const QString& reason);
    bool OpenTemporary(QFileDevice::Permissions permissions, QIODevice::OpenMode mode);
    void RemoveTemporary();

    QString m_strPath;
    QString m_strError;
    bool m_bSync;
    // The file that is replaced (the target, links followed) and the new
    // file beside it.
    QString m_strFinal;
    QString m_strTemporary;
    std::unique_ptr<QFile> m_pFile;
    // The target is a device or a pipe, written in place.
    bool m_bDirect = false;
};
