#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <sys/stat.h>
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
// The new file is ".htbvn-save-HHHHHHHH-000000.ext" beside the target (H: a
// hash of the target's name, then random letters where a live write holds
// that name; ext: the target's extension where it is short letters or
// digits): hidden, denied by web servers' stock rule for ".ht*" files in a
// served folder, and run or refused by one without that rule that runs the
// target (PHP), never handed out as source. It is locked while written. One
// a write that never ended left (a kill, a power cut) goes when the program
// next writes the target or finds it unchanged: one look at its name, what
// else the folder holds. Random names, and the earlier form
// "<target>.bvnsave-XXXXXX", go at the first write in the folder of a run.
// A file of such a name that a live write holds, or not this user's, stays.
//
// The file keeps its owner, group, mode, access list and extended
// attributes; no write widens a permission. Where the system lets this user
// give the new file neither owner nor group (another account's file that
// this user may write), the new file is first written whole beside it, the
// old text is copied aside whole (".htbvn-kept-HHHHHHHH.ext" beside it, H
// a hash of the file's name and inode, readable by the file's owner and
// group as the file is), and only then is the new text copied into the old
// file in place, one such write of a file at a time (a lock on the file
// itself). Where the copy aside finds no room, or the folder takes no new
// file, nothing is touched. A write cut short there leaves the copy aside:
// the next write of the file tells of it (Notice), and so does
// KeptCopyNotice for a file being opened, each found by one look; the
// next write of the file that ends whole removes it. A write in place
// after such a cut one keeps that copy as the file's old text, never what
// the cut one left in the file: a file has one kept copy, only ever a text
// it had whole. A write in place that ended whole notes on the file (or
// beside it, where no user attribute can be written) that its text is
// newer than its copies before it removes them; where one stays, or a kill
// came first, a later write in place keeps that text too (the copy's name, a
// dash, "00000N"), told as the text the file had, the older ones as what
// they are. Copies earlier versions kept under random names
// (".htbvn-kept-HHHHHHHH-XXXXXX", H a hash of the name alone, or of the
// name and inode with the extension after) are found by one read of the
// folder a run, told (the oldest as the whole text, the others as what cut
// saves left) and removed as these are.
//
// A link in the target's place is followed as the kernel follows links in
// shared folders: another account's link in a sticky folder that every
// account may write is replaced by the new file, never written through,
// and the new file gets the owner, group and mode of what it led to. A
// confined write also replaces a link that leads out of the folder it is
// confined to, and refuses a folder link below that folder that leads out
// of it or is another account's (generated output).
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
    // The system's reason for the first failure ("No space left on device"),
    // and for a write in place which file holds which text.
    QString ErrorString() const { return m_strError; }
    // The last Open did not begin the write, for a reason that tells the
    // user what to do instead (ErrorString), and changed nothing: no failure
    // of the system.
    bool IsRefused() const { return m_bRefused; }
    // Set by Open when an earlier write in place of the file was cut short:
    // where the text it had before is kept; after a Commit that ended whole,
    // only where such copies that the whole new file supersedes could not
    // be removed (which this saver is to be told).
    QString Notice() const { return m_strNotice; }
    // After a Commit that ended whole: the copies of older texts that stay
    // beside the file (their removal refused), which Notice names.
    QStringList StayedCopies() const { return m_stayedCopies; }
    const QString& Path() const { return m_strPath; }

    // Writes bytes to path this way, in one step; false with the reason in
    // error when the old file stays. notice, when given, gets Notice() of a
    // write that ended whole (the copies of older texts that stay).
    static bool WriteFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                          bool sync = true, bool confined = false, const QString& root = {},
                          QString* notice = nullptr);

    // Links that lead out of root (the output's folder; the target's own
    // folder when root is empty or the target lies outside it) are replaced
    // rather than followed, and a folder link below root that leads out of
    // it or is another account's refuses the write.
    void Confine(const QString& root = {})
    {
        m_bConfined = true;
        m_strRoot = root;
    }

    // The file a write of path replaces: path itself, or what the links in
    // its place lead to as far as the write follows them; empty where a
    // confined write is refused for a folder link.
    static QString ReplacedFileOf(const QString& path, bool confined = false, const QString& root = {});
    // Removes what writes of path that never ended left beside the file it
    // replaces: for a file found unchanged, which is not written again.
    static void RemoveLeftoversOf(const QString& path, bool confined = false, const QString& root = {});
    // The copies of the old text that writes in place of path, cut short,
    // left; and the text that tells the user of them (empty when none).
    // Newest first: the copy of the name the file alone determines (one
    // look), then those of random names (one read of the folder a run).
    static QStringList KeptCopiesOf(const QString& path);
    static QString KeptCopyNotice(const QString& path);
    // The name the newest such copy of the file as it stands has; empty when
    // there is no file.
    static QString KeptCopyPathOf(const QString& path);
    // Whether fileName has the form of such a copy's name, of any target;
    // removes path when it is such a copy (whoever's) that no live write
    // holds (a clean-up of a served folder), and says whether it did.
    static bool IsKeptCopyName(const QString& fileName);
    static bool RemoveKeptCopy(const QString& path);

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
    // Copies the old text (open as old, of info) aside whole; the reason of
    // a failure, empty with the copy's path in kept and its locked
    // descriptor in keptFd on success. Where an earlier write in place that
    // was cut short kept a copy, the file holds no whole text: that copy is
    // kept (earlier true) and nothing is copied; unless a write that ended
    // whole after that copy, and could not remove it, noted that the file
    // holds a newer whole text: that is copied too, under a name of its own
    // (wholeOver true).
    QString KeepAside(int old, const struct stat& info, QString& kept, int& keptFd, bool& earlier,
                      bool& wholeOver);
    // Copies the whole new file into the old one, its old text aside first.
    bool CommitInPlace();

    QString m_strPath;
    QString m_strError;
    bool m_bSync;
    bool m_bConfined = false;
    QString m_strRoot;
    QString m_strNotice;
    QStringList m_stayedCopies;
    bool m_bRefused = false;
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
    // A regular file stood in the target's place at Open (of device and
    // inode m_replaced).
    bool m_bHadTarget = false;
    dev_t m_replacedDevice = 0;
    ino_t m_replacedInode = 0;
};
