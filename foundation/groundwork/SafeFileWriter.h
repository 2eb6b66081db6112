#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

// Writes a file beside its target and puts it in place only once all of it is
// on the disk: a full disk, a file-size limit or a crash leaves the old file
// as it was, and a power cut the old or the new one, never a cut one.
//
// Every writer of a file that must not be left half-written goes through this
// class. QSaveFile is not used: its commit takes a failed final flush for
// success and syncs every file, output that is made again on every run
// included.
//
// The new file is ".htbvn-save-HHHHHHHH-XXXXXX.ext" beside the target (H: a
// hash of the target's name, X: random, ext: the target's extension where it
// is short letters or digits): hidden, denied by the stock rule of web
// servers for ".ht*" files when it stands in a served folder, and run or
// refused by a server without that rule that runs the target (a PHP file),
// never handed out as its source. It is held under a lock while it is
// written. One left by a write that never ended (a kill, a power cut) is
// removed when the program next writes that target or finds it unchanged;
// so are those of the earlier form "<target>.bvnsave-XXXXXX". A file of such
// a name that a live write holds, or that is not a regular file of this
// user, is left alone.
//
// The file keeps its owner and group. Where the system lets this user give
// the new file neither (another account's file that this user may write),
// the new file is first written whole beside it and then copied into the
// old file in place, room for it reserved first.
//
// A link in the target's place is followed only when it is this user's or
// the system's own: another account's link (in a shared folder) is replaced
// by the new file, never written through. A confined write also replaces a
// link that leads out of the target's folder (generated output).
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
    // umask gives new files. A target that is a device cannot be replaced:
    // it is written directly. A named pipe or a socket is refused, never
    // waited on.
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
                          bool sync = true, bool confined = false);

    // Links that lead out of the target's folder are replaced rather than
    // followed.
    void Confine() { m_bConfined = true; }

    // The file a write of path replaces: path itself, or what the links in
    // its place lead to as far as the write follows them.
    static QString ReplacedFileOf(const QString& path, bool confined = false);
    // Removes what writes of path that never ended left beside the file it
    // replaces: for a file found unchanged, which is not written again.
    static void RemoveLeftoversOf(const QString& path, bool confined = false);

    // Whether fileName (a name in the target's folder) has the form of the
    // new files this class writes, or wrote earlier, for the target named
    // targetName.
    static bool IsTemporaryNameOf(const QString& targetName, const QString& fileName);
    // Whether fileName has the form of the new files this class writes, for
    // any target.
    static bool IsTemporaryName(const QString& fileName);
    // Removes path when it is such a new file that a write never ended left
    // (not one a live write holds, and only a regular file of this user);
    // whether it was removed.
    static bool RemoveLeftover(const QString& path);

private:
    bool Fail(const QString& reason);
    bool OpenDirect(QIODevice::OpenMode mode);
    bool OpenTemporary(QFileDevice::Permissions permissions, QIODevice::OpenMode mode);
    // Copies the whole new file into the old one; the reason of a failure,
    // empty on success.
    QString CopyIntoPlace();

    QString m_strPath;
    QString m_strError;
    bool m_bSync;
    bool m_bConfined = false;
    // The file that is replaced (the target, links followed) and the new
    // file beside it.
    QString m_strFinal;
    QString m_strTemporary;
    std::unique_ptr<QFile> m_pFile;
    // The target is a device, written in place.
    bool m_bDirect = false;
    // The new file cannot take the old one's owner or group: it is copied
    // into the old file (of device and inode m_replaced) at the commit.
    bool m_bInPlace = false;
    dev_t m_replacedDevice = 0;
    ino_t m_replacedInode = 0;
};
