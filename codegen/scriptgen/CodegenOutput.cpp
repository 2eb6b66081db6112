#include "CodegenOutput.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "EnhArchiver.h"
#include "FileStamp.h"
#include "FolderFailure.h"
#include "InvalidArgException.h"
#include "Logger.h"
#include "SafeFileWriter.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
// The bytes compared at a time with an earlier run's file.
constexpr qint64 kCompareBlock = 65536;

const QString kWriteError = QStringLiteral(
    "Error generating the script file.\n Error: %1\n Please make sure that disk is not full and is not "
    "write protected. ");

// Whether the open file holds the size bytes of data at offset at; buffer
// holds kCompareBlock bytes.
bool HoldsAt(int fd, const char* data, qint64 size, qint64 at, char* buffer)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t read =
            ::pread(fd, buffer, size_t(std::min(kCompareBlock, size - done)), off_t(at + done));
        if (read <= 0 || std::memcmp(buffer, data + done, size_t(read)) != 0)
            return false;
        done += read;
    }
    return true;
}

// Whether path is already a regular file the user may write that holds
// exactly bytes: an earlier run's output that this run would only write
// again. It is kept as it is (a file the user may not write goes on to the
// writer, which tells why it cannot be replaced).
bool AlreadyHolds(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Not held up by a pipe or a device in the file's place; path is the
    // file a write replaces, so a link there is one a write replaces too.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == bytes.size() &&
                ::access(name.constData(), W_OK) == 0;
    if (same) {
        const std::unique_ptr<char[]> buffer(new char[kCompareBlock]);
        same = HoldsAt(fd, bytes.constData(), bytes.size(), 0, buffer.get());
    }
    ::close(fd);
    return same;
}

QString MD5OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}
} // namespace

// --- CGeneratedFile ---

CGeneratedFile::~CGeneratedFile() = default;

int CGeneratedFile::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QStringLiteral("CGeneratedFile"), 1);
    ar.Save(QStringLiteral("FilePath"), FilePath);
    ar.Save(QStringLiteral("MakeWriteable"), qint32(MakeWriteable ? 1 : 0));
    ar.Save(QStringLiteral("IsFolder"), qint32(IsFolder ? 1 : 0));
    ar.Save(QStringLiteral("Signature"), Signature);
    ar.EndSavingObject(QStringLiteral("CGeneratedFile"));
    return 1;
}

int CGeneratedFile::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(QStringLiteral("CGeneratedFile"), &version);
    qint32 number = 0;
    ar.Load(QStringLiteral("FilePath"), FilePath);
    ar.Load(QStringLiteral("MakeWriteable"), number);
    MakeWriteable = number;
    ar.Load(QStringLiteral("IsFolder"), number);
    IsFolder = number;
    ar.Load(QStringLiteral("Signature"), Signature);
    ar.EndLoadingObject(QStringLiteral("CGeneratedFile"));
    return 1;
}

// --- CGeneratedFileArray ---

CGeneratedFileArray::~CGeneratedFileArray()
{
    Destroy();
}

int CGeneratedFileArray::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("nitems"), qint32(m_arrFiles.size()));
    for (CGeneratedFile* file : m_arrFiles)
        file->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CGeneratedFileArray::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("nitems"), count);
    for (qint32 i = 0; i < count; ++i) {
        // Held until loaded, so that an archive exception leaks nothing.
        auto file = std::make_unique<CGeneratedFile>();
        file->Load(archiver);
        m_arrFiles.append(file.release());
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

namespace {
// Whether the ends of two paths of one length show them apart at once: the
// files of one folder share all but their last letters. Two ASCII letters
// fold to themselves in lower case, so a pair of them that differs there
// differs in the full comparison too.
bool EndsDiffer(const QString& one, const QString& other)
{
    constexpr qsizetype kLettersLooked = 8;
    const QChar* a = one.constData();
    const QChar* b = other.constData();
    for (qsizetype i = one.size() - 1, last = qMax<qsizetype>(0, one.size() - kLettersLooked); i >= last;
         --i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y || x >= 0x80 || y >= 0x80)
            continue;
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return true;
    }
    return false;
}
} // namespace

int CGeneratedFileArray::Find(const QString& path) const
{
    // Paths equal but for letter case are of one length (no letter's other
    // case lies outside its plane): the others are passed over unread.
    for (int i = 0; i < m_arrFiles.size(); ++i) {
        const QString& listed = m_arrFiles.at(i)->FilePath;
        if (listed.size() == path.size() && !EndsDiffer(listed, path) &&
            listed.compare(path, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CGeneratedFileArray::Add(const QString& path, int makeWriteable, int isFolder)
{
    const int index = Find(path);
    if (index >= 0)
        return index;
    auto* file = new CGeneratedFile;
    file->FilePath = path;
    file->MakeWriteable = makeWriteable;
    file->IsFolder = isFolder;
    m_arrFiles.append(file);
    return static_cast<int>(m_arrFiles.size()) - 1;
}

int CGeneratedFileArray::AddFile(const QString& path, int makeWriteable)
{
    return Add(path, makeWriteable, 0);
}

int CGeneratedFileArray::AddFolder(const QString& path, int makeWriteable)
{
    return Add(path, makeWriteable, 1);
}

CGeneratedFile* CGeneratedFileArray::GetAt(int index) const
{
    if (index < 0 || index >= m_arrFiles.size())
        throw CInvalidArgException("CGeneratedFileArray index out of range");
    return m_arrFiles.at(index);
}

void CGeneratedFileArray::GetAt(int index, QString& path, int& makeWriteable, int& isFolder) const
{
    const CGeneratedFile* file = GetAt(index);
    path = file->FilePath;
    makeWriteable = file->MakeWriteable;
    isFolder = file->IsFolder;
}

void CGeneratedFileArray::CopyTo(CGeneratedFileArray* other) const
{
    if (other == this)
        return;
    other->Destroy();
    for (const CGeneratedFile* file : m_arrFiles)
        other->m_arrFiles.append(new CGeneratedFile(*file));
}

void CGeneratedFileArray::MergeFrom(CGeneratedFileArray* other)
{
    if (other == this)
        return;
    for (const CGeneratedFile* file : other->m_arrFiles) {
        const int index = Find(file->FilePath);
        if (index >= 0)
            *m_arrFiles.at(index) = *file;
        else
            m_arrFiles.append(new CGeneratedFile(*file));
    }
}

void CGeneratedFileArray::UpdateAllMD5()
{
    for (CGeneratedFile* file : m_arrFiles) {
        if (!file->IsFolder && CUtils::FileExists(file->FilePath))
            file->Signature = MD5OfFile(file->FilePath);
        else
            file->Signature.clear();
    }
}

void CGeneratedFileArray::RemoveExistingFiles(CGeneratedFileArray* previous)
{
    UpdateAllMD5();
    if (previous == this)
        return;
    for (const CGeneratedFile* old : previous->m_arrFiles) {
        const int index = Find(old->FilePath);
        if (index >= 0 && m_arrFiles.at(index)->Signature == old->Signature)
            delete m_arrFiles.takeAt(index);
    }
}

void CGeneratedFileArray::Destroy()
{
    qDeleteAll(m_arrFiles);
    m_arrFiles.clear();
}

// --- CQletCodeGen ---

int CQletCodeGen::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassName(), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("generated_files_count"), count);
    QString text;
    for (qint32 i = 0; i < count; ++i) {
        ar.StartLoadingObject(QStringLiteral("filepath"), &version);
        ar.Load(QStringLiteral("filepath"), text);
        ar.EndLoadingObject(QStringLiteral("filepath"));
    }
    ar.Load(QStringLiteral("formpage"), text);
    qint32 flag = 0;
    ar.Load(QStringLiteral("codegenerated_flag"), flag);
    ar.EndLoadingObject(GetClassName());
    return 1;
}

// --- CCodegenOutput ---

CCodegenOutput::CCodegenOutput() : m_pGeneratedFiles(new CGeneratedFileArray), m_run(NewRun()) {}

CCodegenOutput::~CCodegenOutput()
{
    delete m_pGeneratedFiles;
}

void CCodegenOutput::AddError(const QString& message)
{
    m_arrErrors.append(message);
}

void CCodegenOutput::AddWarning(const QString& message)
{
    m_arrWarnings.append(message);
}

namespace {
// The warnings told once a session that a window showed this session.
QMutex g_toldWarningsMutex;
QSet<QString> g_toldWarnings;
} // namespace

void CCodegenOutput::AddSessionWarning(const QString& key, const QString& message)
{
    {
        const QMutexLocker lock(&g_toldWarningsMutex);
        if (g_toldWarnings.contains(key))
            return;
    }
    if (m_sessionWarningKeys.contains(key))
        return;
    m_sessionWarningKeys.append(key);
    AddWarning(message);
}

void CCodegenOutput::NoteWarningsShown()
{
    const QMutexLocker lock(&g_toldWarningsMutex);
    for (const QString& key : std::as_const(m_sessionWarningKeys))
        g_toldWarnings.insert(key);
}

bool CCodegenOutput::IsErrorPresent() const
{
    return !m_arrErrors.isEmpty();
}

bool CCodegenOutput::IsWarningPresent() const
{
    return !m_arrWarnings.isEmpty();
}

namespace {
QString JoinMessages(const QStringList& messages)
{
    QString text;
    for (const QString& message : messages)
        text += message.trimmed() + QStringLiteral("\n\n");
    return text;
}
} // namespace

void CCodegenOutput::WarnOfStayedCopies()
{
    if (m_stayedNotices.isEmpty())
        return;
    AddWarning(QStringLiteral("The code is generated whole, but copies of older texts of some files stay "
                              "beside them: another account's generation that was cut short kept them, and "
                              "this account may not remove them.\n") +
               m_stayedNotices.join(u'\n'));
    m_stayedNotices.clear();
}

QString CCodegenOutput::GetErrors() const
{
    return JoinMessages(m_arrErrors);
}

QString CCodegenOutput::GetWarnings() const
{
    return JoinMessages(m_arrWarnings);
}

bool CCodegenOutput::EnsurePath(const QString& filePath)
{
    if (CUtils::CreateFoldersForFile(filePath))
        return true;
    AddError(QStringLiteral("Error while making folder for %1: %2")
                 .arg(filePath, BvnFolderFailure(QFileInfo(filePath).path())));
    return false;
}

QString BvnFolderFailure(const QString& folder)
{
    QString missing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(QFileInfo(missing).path()) && QFileInfo(missing).path() != missing)
        missing = QFileInfo(missing).path();
    if (::mkdir(QFile::encodeName(missing).constData(), 0777) != 0)
        return qt_error_string(errno);
    ::rmdir(QFile::encodeName(missing).constData());
    return QStringLiteral("unknown reason");
}

bool CCodegenOutput::ReadBack(const QString& path, QString& text, QString* error)
{
    return CUtils::ReadFileToString(path, text, error);
}

bool CCodegenOutput::WriteToFile(const QString& path, const QString& content, bool append)
{
    EnsurePath(path);

    QString text = content;
    if (append && m_pGeneratedFiles->Find(path) >= 0) {
        QString existing;
        QString readError;
        if (!ReadBack(path, existing, &readError)) {
            // Writing the new piece alone would silently drop what this run
            // already put there.
            const QString message =
                QStringLiteral("Failed opening file ") + path + QStringLiteral("for appending");
            CLogger::Log(message);
            AddError(kWriteError.arg(readError.isEmpty() ? message : readError));
            return false;
        }
        text = existing + content;
    }

    // Written beside and put in place whole, so a failed run leaves the last
    // good file; not synced: the output is written again on every run. A
    // link that leads out of the output's folder, or another account's, is
    // replaced, never written through, and a folder link that does either
    // fails the write. A file that holds the text already is kept, and what
    // killed runs left beside it goes.
    const QByteArray bytes = CStringUtils::MakeUtf8String(text);
    const QString replaced = CSafeFileWriter::ReplacedFileOf(path, true, m_strOutputFolder);
    QString writeError;
    QString notice;
    if (!replaced.isEmpty() && AlreadyHolds(replaced, bytes)) {
        CSafeFileWriter::RemoveLeftoversOf(replaced);
    } else if (!CSafeFileWriter::WriteFile(path, bytes, &writeError, false, true, m_strOutputFolder,
                                           &notice)) {
        // A folder link refused is no matter of the disk: no advice on it.
        const QString detail = QStringLiteral("%1 (%2)").arg(writeError, path);
        AddError(replaced.isEmpty()
                     ? QStringLiteral("Error generating the script file.\n Error: %1").arg(detail)
                     : kWriteError.arg(detail));
        return false;
    }
    if (!notice.isEmpty())
        m_stayedNotices.append(notice);
    m_pGeneratedFiles->AddFile(path, 0);
    return true;
}

bool CCodegenOutput::MakeFolder(const QString& folder)
{
    const bool made = EnsurePath(CUtils::CombinePath(folder, QStringLiteral("t.txt")));
    // Folders asked for are listed (and made writeable) even when making one
    // failed; the error is already in the list.
    m_pGeneratedFiles->AddFolder(folder, 1);
    return made;
}

namespace {

// Whether the open destination, of the source's size, holds exactly the
// bytes of the source, read from where it stands. An earlier run's copy of
// an unchanged file is kept rather than written again.
bool HoldsTheSameBytes(int fd, QFile& in, qint64 sourceSize)
{
    const std::unique_ptr<char[]> wanted(new char[kCompareBlock]);
    const std::unique_ptr<char[]> held(new char[kCompareBlock]);
    for (qint64 at = 0;;) {
        const qint64 read = in.read(wanted.get(), kCompareBlock);
        if (read <= 0)
            return read == 0 && at == sourceSize;
        if (!HoldsAt(fd, wanted.get(), read, at, held.get()))
            return false;
        at += read;
    }
}

// Whether destination is the output's own earlier copy of the source (a
// regular file, not a link, with no other name) that holds its bytes
// already; it then takes the source's mode. Opened without waiting: a named
// pipe in its place would hold the run until some writer came.
bool KeepsAnEarlierCopy(const QString& destination, QFile& in, const struct stat& source)
{
    const int fd = ::open(QFile::encodeName(destination).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    const bool kept = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
                      info.st_size == source.st_size && HoldsTheSameBytes(fd, in, source.st_size);
    // Only a mode that differs is set: setting it moves the file's time of
    // change, and an unchanged copy keeps its stamp from run to run.
    if (kept && (info.st_mode & 07777) != (source.st_mode & 0777))
        ::fchmod(fd, source.st_mode & 0777);
    ::close(fd);
    return kept;
}

// A copy with the source's mode, written beside the destination and put in
// its place once whole (not synced: the output is written again on every
// run); a failed copy leaves the last run's file as it was. A link in the
// destination's place is followed as a generated text file's is (only
// inside the output's folder and when it is this user's), else replaced; a
// file with other names keeps its bytes under them; a folder link that
// leads out of root (the output's folder) or is another account's fails the
// copy. reason: the system's reason of a failure; notice: what a copy that
// ended whole says of older texts that stay beside it.
bool CopyFileContent(const QString& source, const QString& destination, const QString& root, QString& reason,
                     QString& notice)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        reason = in.errorString();
        return false;
    }
    struct stat sourceInfo = {};
    if (::fstat(in.handle(), &sourceInfo) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QString replaced = CSafeFileWriter::ReplacedFileOf(destination, true, root);
    if (!replaced.isEmpty() && KeepsAnEarlierCopy(replaced, in, sourceInfo)) {
        CSafeFileWriter::RemoveLeftoversOf(replaced);
        return true;
    }
    // The comparison may have read some of the source.
    if (!in.seek(0)) {
        reason = in.errorString();
        return false;
    }
    CSafeFileWriter out(destination, false);
    out.Confine(root);
    if (!out.Open(in.permissions())) {
        reason = out.ErrorString();
        return false;
    }
    char buffer[65536];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0) {
            reason = in.errorString();
            return false;
        }
        if (read == 0)
            break;
        if (!out.Write(buffer, read)) {
            reason = out.ErrorString();
            return false;
        }
    }
    if (!out.Commit()) {
        reason = out.ErrorString();
        return false;
    }
    notice = out.Notice();
    return true;
}

// Whether destination is the source itself under another spelling (or a
// link to it). A file of one name is told by its identity alone, without
// resolving every part of both paths.
bool IsInPlaceAlready(const QString& source, const QString& destination)
{
    struct stat from = {};
    struct stat to = {};
    if (::stat(QFile::encodeName(source).constData(), &from) != 0 ||
        ::stat(QFile::encodeName(destination).constData(), &to) != 0 || from.st_dev != to.st_dev ||
        from.st_ino != to.st_ino)
        return false;
    return from.st_nlink == 1 ||
           QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath();
}

// A copy made, or found the same, by a run of this process: its source, the
// output folder it was confined to, both files' stamps right after it, and
// whether the destination's stamp was settled then (a change of it after
// that shows in its stamp).
struct SCopy
{
    QString source;
    QString root;
    SBvnFileStamp from;
    SBvnFileStamp to;
    QList<SBvnFileStamp> folders;
    quint64 run = 0;
    bool settled = false;
};

// What the folders between root and destination are (each one's device,
// number and kind, not followed): a folder made a link, or put in another's
// place, since a copy is told apart, as the copy's checks of folder links
// would see it. Where destination lies outside root, its own folder.
QList<SBvnFileStamp> FoldersOf(const QString& root, const QString& destination)
{
    const QString folder = QFileInfo(destination).absolutePath();
    const QString top = root.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    QStringList paths{folder};
    if (!top.isEmpty() && (folder + QLatin1Char('/')).startsWith(top + QLatin1Char('/'))) {
        for (QString at = folder; at.size() > top.size();) {
            at.truncate(qMax(0, at.lastIndexOf(QLatin1Char('/'))));
            paths.append(at.isEmpty() ? QStringLiteral("/") : at);
        }
    }
    QList<SBvnFileStamp> folders;
    for (const QString& path : paths) {
        SBvnFileStamp stamp;
        if (!BvnFileStampOf(path, false, stamp))
            return {};
        folders.append(SBvnFileStamp{stamp.device, stamp.inode, 0, 0, 0, stamp.mode});
    }
    return folders;
}

// Destinations are few (the files a form installs); a process that
// generates very many forms starts the record anew past this.
constexpr qsizetype kMostCopies = 20000;

QMutex g_copiesLock;
// The copies this process's runs made, by destination.
QHash<QString, SCopy> g_copies;
quint64 g_lastRun = 0;

} // namespace

quint64 CCodegenOutput::NewRun()
{
    const QMutexLocker lock(&g_copiesLock);
    return ++g_lastRun;
}

bool CCodegenOutput::IsCopiedAlready(const QString& source, const QString& destination) const
{
    SCopy copy;
    {
        const QMutexLocker lock(&g_copiesLock);
        const auto found = g_copies.constFind(destination);
        if (found == g_copies.cend())
            return false;
        copy = *found;
    }
    // An earlier run's copy counts only where a change of the destination
    // since would show: written in the same step of the clock as the copy,
    // it might not.
    if (copy.source != source || copy.root != m_strOutputFolder || (copy.run != m_run && !copy.settled))
        return false;
    SBvnFileStamp from;
    SBvnFileStamp to;
    return BvnFileStampOf(source, true, from) && from == copy.from &&
           BvnFileStampOf(destination, false, to) && to == copy.to &&
           FoldersOf(m_strOutputFolder, destination) == copy.folders;
}

void CCodegenOutput::NoteCopy(const QString& source, const QString& destination)
{
    // Only into a plain file (what a link leads to may change while the
    // link stays as it was), and from a source whose next change shows in
    // its stamp.
    SCopy copy{source, m_strOutputFolder, {}, {}, FoldersOf(m_strOutputFolder, destination), m_run, false};
    const bool noted = BvnFileStampOf(source, true, copy.from) && BvnIsSettledStamp(copy.from) &&
                       BvnFileStampOf(destination, false, copy.to) && S_ISREG(copy.to.mode) &&
                       !copy.folders.isEmpty();
    copy.settled = noted && BvnIsSettledStamp(copy.to);
    const QMutexLocker lock(&g_copiesLock);
    if (!noted) {
        g_copies.remove(destination);
        return;
    }
    if (g_copies.size() >= kMostCopies && !g_copies.contains(destination))
        g_copies.clear();
    g_copies.insert(destination, copy);
}

void CCodegenOutput::ForgetCopy(const QString& destination)
{
    const QMutexLocker lock(&g_copiesLock);
    g_copies.remove(destination);
}

bool CCodegenOutput::CopyFile(QString source, QString destination)
{
    source = source.trimmed();
    destination = destination.trimmed();
    if (source.isEmpty() || source == destination)
        return true;

    EnsurePath(destination);
    // A file a run copies for every element that shows it (the spacer of
    // image buttons), and every run copies again (the script libraries), is
    // copied, or found the same, once in the process: a copy asked again
    // while neither file changed would find it the same again. A copy that
    // left an older text of the file beside it is not noted, so every run
    // that copies it tells that copy again.
    QString notice;
    if (!IsCopiedAlready(source, destination)) {
        QString reason;
        const bool copied = IsInPlaceAlready(source, destination) ||
                            CopyFileContent(source, destination, m_strOutputFolder, reason, notice);
        if (!copied) {
            ForgetCopy(destination);
            AddError(
                QStringLiteral("Error copying file %1 to %2\n Error: %3").arg(source, destination, reason));
            return false;
        }
        if (notice.isEmpty())
            NoteCopy(source, destination);
        else
            ForgetCopy(destination);
    }
    if (!notice.isEmpty())
        m_stayedNotices.append(notice);
    m_pGeneratedFiles->AddFile(destination, 0);
    return true;
}

void CCodegenOutput::CopyTo(CCodegenOutput* other) const
{
    if (other == this)
        return;
    other->m_strFormPagePath = m_strFormPagePath;
    other->m_strOutputFolder = m_strOutputFolder;
    m_pGeneratedFiles->CopyTo(other->m_pGeneratedFiles);
    other->m_arrErrors = m_arrErrors;
    other->m_arrWarnings = m_arrWarnings;
    other->m_stayedNotices = m_stayedNotices;
    other->m_sessionWarningKeys = m_sessionWarningKeys;
}
