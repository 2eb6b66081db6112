#include "FceChannel.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "QletConfigControl.h"
#include "SafeFileWriter.h"
#include "Utils.h"
#include "fce32.h"

namespace {

constexpr long kConnectTimeoutSecs = 30;
constexpr long kResponseTimeoutSecs = 60;
// The longest wait of one driving; the caller sees an abort this soon.
constexpr int kDriverWaitMs = 50;
// A closing socket waits in steps of this long for the server to take the
// bytes sent, and then reads at most that much left unread: far more than a
// TLS close and its session tickets, far less than a download given up on.
constexpr int kCloseWaitMs = 5;
constexpr qint64 kLingerBytes = 64 * 1024;
// How long an abort waits for the server's answer to a rename of the live
// file (aside, or back) before it gives the connection up and leaves what
// the server did to the next connection, which looks before it removes.
constexpr int kAbortedMoveWaitSecs = 5;
// How long a control connection closed during an upload's transfer waits
// for the server's reason.
constexpr int kClosingReplyWaitMs = 2000;

bool HasLineBreak(const QByteArray& text)
{
    return text.contains('\r') || text.contains('\n');
}

// Checks a text that goes into an FTP command; 0 when it may.
int CheckCommandText(const char* text, bool mayBeEmpty)
{
    if (!text || (!mayBeEmpty && !*text))
        return eFceBadArgument;
    return HasLineBreak(QByteArray(text)) ? eFceBadText : 0;
}

// A remote name that becomes a local file must stay one plain name in the
// local folder.
bool IsSafeLocalName(const QByteArray& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

// The absolute path of path taken from the folder base, with "." and ".."
// resolved; "/" for the root.
QByteArray ResolvePath(const QByteArray& base, const QByteArray& path)
{
    QList<QByteArray> parts;
    const QByteArray whole = path.startsWith('/') ? path : base + '/' + path;
    for (const QByteArray& part : whole.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

bool IsHostByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || byte >= 0x80;
}

bool IsPort(const QByteArray& text, int& port)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    port = text.toInt();
    return port >= 1 && port <= 65535;
}

// "host", "host:port", "[v6]" or "[v6]:port" (a bare v6 address too) as the
// host and port part of a URL; false for anything that could change the
// URL's meaning.
bool UrlHostOf(const QByteArray& server, int defaultPort, QByteArray& urlHost)
{
    QByteArray host = server;
    int port = defaultPort;
    bool v6 = false;
    if (server.startsWith('[')) {
        const qsizetype close = server.indexOf(']');
        if (close < 0)
            return false;
        host = server.mid(1, close - 1);
        const QByteArray rest = server.mid(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(':') && IsPort(rest.mid(1), port)))
            return false;
        v6 = true;
    } else if (server.count(':') == 1) {
        const qsizetype colon = server.indexOf(':');
        host = server.left(colon);
        if (!IsPort(server.mid(colon + 1), port))
            return false;
    } else if (server.count(':') > 1) {
        v6 = true;
    }
    if (host.isEmpty())
        return false;
    for (const char c : host) {
        const bool ok = v6 ? ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                              c == ':' || c == '.')
                           : IsHostByte(c);
        if (!ok)
            return false;
    }
    urlHost = (v6 ? '[' + host + ']' : host) + ':' + QByteArray::number(port);
    return true;
}

QByteArray ReasonOf(int code)
{
    switch (code) {
    case eFceNotAttached:
        return "The FTP engine is not attached";
    case eFceBadChannel:
        return "There is no such FTP channel";
    case eFceBusy:
        return "Another operation is running on this FTP channel";
    case eFceNotConnected:
        return "Not connected to the FTP server";
    case eFceBadText:
        return "A path, name or command holding a line break (or a raw command starting with \"*\") was "
               "refused";
    case eFceBadRemoteName:
        return "The server's file name cannot be used as a local file name";
    case eFceBadArgument:
        return "Invalid argument";
    case eFceBadAddress:
        return "The server address is not a host name or host:port";
    case eFceBufferTooSmall:
        return "The buffer is too small";
    case eFceLocalFile:
        return "The local file could not be read or written";
    case eFceAborted:
        return "The operation was aborted";
    case eFceNoHandle:
        return "The FTP connection could not be set up";
    case eFceIncomplete:
        return "The file arrived incomplete on the server";
    case eFceNotReplaced:
        return "The file arrived, but the server did not let it replace its file of that name";
    case eFceServerFull:
        return "The server's disk or quota is full";
    case eFceNotNoted:
        return "This computer could not note a file going aside on the server";
    case -CURLE_COULDNT_RESOLVE_HOST:
        return "The server's name was not found";
    case -CURLE_COULDNT_CONNECT:
        return "The connection to the server could not be made";
    case -CURLE_OPERATION_TIMEDOUT:
        return "The server did not answer in time";
    case -CURLE_LOGIN_DENIED:
        return "The server refused the login (user name or password)";
    case -CURLE_SEND_ERROR:
    case -CURLE_RECV_ERROR:
    case -CURLE_GOT_NOTHING:
        return "The connection to the server was lost";
    case -CURLE_QUOTE_ERROR:
        return "The server refused the command";
    case -CURLE_PEER_FAILED_VERIFICATION:
        return "The server's certificate was not trusted";
    case -CURLE_USE_SSL_FAILED:
        return "TLS is required and the server does not offer it";
    default:
        break;
    }
    if (code < 0 && code > -CURL_LAST)
        return curl_easy_strerror(static_cast<CURLcode>(-code));
    return "Unknown FTP error " + QByteArray::number(code);
}

// Whether the socket's peer is at that port.
bool IsPeerPort(int socket, int port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port) == port;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port) == port;
    return false;
}

// The last whole reply line ("452 ...") in bytes; empty when none.
QByteArray LastReplyLine(const QByteArray& bytes)
{
    QByteArray found;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.size() >= 4 && line[3] == ' ' && std::isdigit(static_cast<unsigned char>(line[0])) &&
            std::isdigit(static_cast<unsigned char>(line[1])) &&
            std::isdigit(static_cast<unsigned char>(line[2])))
            found = line;
    }
    return found;
}

// A reply that says the server's disk or the account's quota is full.
bool IsFullReply(const QByteArray& reply)
{
    return reply.startsWith("452 ") || reply.startsWith("552 ");
}

// The moves aside and the parts noted on this computer, one file per server
// and user (in the user's data folder): the key, then a line per move, the
// aside path and the live path (absolute, percent-encoded), when it was
// noted (seconds since the epoch) and the path of its upload's part ("-" for
// none, "=" once a login found the part still there after the move; earlier
// versions wrote neither), and a line per part being sent, its path, the
// live path and the word "part". A kill
// between a move aside and the part taking the name leaves the live file
// aside, and a kill during an upload its part; the next connection to that
// server finds them noted and settles them.
using SAsideNote = SFceAsideNote;
std::mutex g_asideNotesMutex;
// The moves aside and parts whose uploads run, or may still put them back,
// in this process (key, line break, path): no connection settles them. Each
// holds a lock on a file of its own beside the notes while it is here, so
// that another process's connection leaves it too; the lock's descriptor.
QHash<QByteArray, int> g_asidesInFlight;
// The other names an aside file takes where the server refuses its own
// (it holds a file of that name): a file found under an aside name is never
// deleted, as it may be the live file of another upload running now.
constexpr int kMostOtherAsideNames = 3;
// Earlier versions numbered the other aside names: ".1" to ".3".
constexpr int kEarlierNumberedAsideNames = 3;
// How often an upload starts its replacing anew because another upload of
// the same file took the live name between two of its steps.
constexpr int kMostReplaceRounds = 3;
// How long after a move aside was noted a server may still carry it out
// (one busy with it when the upload stopped): until then a login that finds
// the live file in place and nothing aside keeps the note.
constexpr qint64 kMoveMayStillComeSecs = 600;

QString AsideNotesPath(const QByteArray& key)
{
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("FtpMovesAside"), folder))
        return QString();
    return folder + u'/' +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
}

// The notes of the server of key; where they are there but cannot be read,
// none, with the reason in error.
QList<SAsideNote> ReadAsideNotes(const QByteArray& key, QString* error = nullptr)
{
    const QString path = AsideNotesPath(key);
    if (path.isEmpty())
        return {};
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that is not there holds no notes: one in a folder
        // this account may not search may hold some too.
        const int reason = errno;
        if (error && reason != ENOENT)
            *error = QStringLiteral("%1 could not be read: %2")
                         .arg(file.fileName(), reason != 0 ? QString::fromLocal8Bit(std::strerror(reason))
                                                           : file.errorString());
        return {};
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("%1 could not be read: %2").arg(file.fileName(), file.errorString());
        return {};
    }
    QList<QByteArray> lines = text.split('\n');
    // Another server's notes under the same name are none of this one's.
    if (lines.isEmpty() || QByteArray::fromPercentEncoding(lines.takeFirst()) != key)
        return {};
    QList<SAsideNote> notes;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        SAsideNote note{.path = QByteArray::fromPercentEncoding(fields[0]),
                        .live = QByteArray::fromPercentEncoding(fields[1])};
        if (fields.size() == 3 && fields[2] == "part") {
            note.part = true;
        } else if (fields.size() == 4) {
            bool number = false;
            note.noted = fields[2].toLongLong(&number);
            if (!number)
                continue;
            if (fields[3] == "=")
                note.newNeverStood = true;
            else if (fields[3] != "-")
                note.forPart = QByteArray::fromPercentEncoding(fields[3]);
        } else if (fields.size() != 2) {
            continue;
        }
        notes.append(note);
    }
    return notes;
}

// The lock on one server's notes that every process publishing as this
// user takes while it reads and writes them, so that none writes over a
// note another has just added: held while it lives.
class CAsideNotesLock
{
public:
    explicit CAsideNotesLock(const QString& notes)
    {
        m_fd = ::open(QFile::encodeName(notes + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = errno;
                ::close(m_fd);
                m_fd = -1;
            }
        }
        if (m_fd < 0 && m_error == 0)
            m_error = errno;
    }
    CAsideNotesLock(const CAsideNotesLock&) = delete;
    CAsideNotesLock& operator=(const CAsideNotesLock&) = delete;
    ~CAsideNotesLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool IsHeld() const { return m_fd >= 0; }
    QString Reason() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    int m_fd = -1;
    int m_error = 0;
};

enum class ENotesChange { eAdd, eRemove, eRewrite };

// Adds, removes, or rewrites (those still there) the notes of moves aside
// or parts in one write; false, with the reason in error, when the notes
// could not be read or written.
bool ChangeAsideNotes(const QByteArray& key, const QList<SAsideNote>& changed, ENotesChange change,
                      QString* error = nullptr)
{
    const std::lock_guard lock(g_asideNotesMutex);
    const QString path = AsideNotesPath(key);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("the folder of %1 cannot be made").arg(path);
        return false;
    }
    const CAsideNotesLock shared(path);
    if (!shared.IsHeld()) {
        if (error)
            *error = QStringLiteral("%1 could not be locked: %2").arg(path, shared.Reason());
        return false;
    }
    QString unreadable;
    QList<SAsideNote> notes = ReadAsideNotes(key, &unreadable);
    // Notes that cannot be read are never written over.
    if (!unreadable.isEmpty()) {
        if (error)
            *error = unreadable;
        return false;
    }
    bool changes = false;
    for (const SAsideNote& note : changed) {
        const qsizetype at = notes.indexOf(note);
        if ((at >= 0) == (change == ENotesChange::eAdd))
            continue;
        changes = true;
        if (change == ENotesChange::eAdd)
            notes.append(note);
        else if (change == ENotesChange::eRemove)
            notes.removeAll(note);
        else
            notes[at] = note;
    }
    if (!changes)
        return true;
    if (notes.isEmpty())
        return QFile::remove(path) || !QFile::exists(path);
    QByteArray text = key.toPercentEncoding() + '\n';
    for (const SAsideNote& each : notes) {
        text += each.path.toPercentEncoding() + ' ' + each.live.toPercentEncoding();
        if (each.part)
            text += " part";
        else if (each.noted > 0)
            text += ' ' + QByteArray::number(each.noted) + ' ' +
                    (each.newNeverStood     ? QByteArray("=")
                     : each.forPart.isEmpty() ? QByteArray("-")
                                              : each.forPart.toPercentEncoding());
        text += '\n';
    }
    return CSafeFileWriter::WriteFile(path, text, error);
}

bool ChangeAsideNotes(const QByteArray& key, const SAsideNote& note, bool add, QString* error = nullptr)
{
    return ChangeAsideNotes(key, QList<SAsideNote>{note}, add ? ENotesChange::eAdd : ENotesChange::eRemove,
                            error);
}

QByteArray InFlightEntry(const QByteArray& key, const QByteArray& aside)
{
    return key + '\n' + aside;
}

// The file whose lock tells other processes that the entry is in flight.
QByteArray InFlightLockPath(const QByteArray& key, const QByteArray& entry)
{
    const QString notes = AsideNotesPath(key);
    if (notes.isEmpty())
        return QByteArray();
    return QFile::encodeName(
        notes + u'.' +
        QString::fromLatin1(QCryptographicHash::hash(entry, QCryptographicHash::Sha1).toHex().left(20)) +
        QStringLiteral(".live"));
}

// Keeps the path from being settled, by this process's connections and by
// other processes', until DropInFlight; taken before the path is noted.
void HoldInFlight(const QByteArray& key, const QByteArray& path)
{
    const QByteArray entry = InFlightEntry(key, path);
    const std::lock_guard lock(g_asideNotesMutex);
    if (g_asidesInFlight.contains(entry))
        return;
    const QByteArray lockPath = InFlightLockPath(key, entry);
    if (!lockPath.isEmpty())
        QDir().mkpath(QFileInfo(QFile::decodeName(lockPath)).absolutePath());
    // A clean-up of another process that found the file unlocked may remove
    // it between its opening here and the lock: the lock then holds a file
    // no other process finds, and it is taken again.
    int fd = -1;
    for (int attempt = 0; !lockPath.isEmpty() && attempt < 10 && fd < 0; ++attempt) {
        fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        struct stat held = {};
        struct stat named = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            g_asidesInFlight.insert(entry, -1);
            return;
        }
        if (::fstat(fd, &held) != 0 || ::stat(lockPath.constData(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            fd = -1;
        }
    }
    g_asidesInFlight.insert(entry, fd);
}

void DropInFlight(const QByteArray& key, const QByteArray& path)
{
    const QByteArray entry = InFlightEntry(key, path);
    const std::lock_guard lock(g_asideNotesMutex);
    const int fd = g_asidesInFlight.take(entry);
    if (fd < 0)
        return;
    ::unlink(InFlightLockPath(key, entry).constData());
    ::close(fd);
}

// Removes the in-flight locks of the server of key that no process holds
// (one a process ended with before it noted what the lock was for).
void RemoveStaleInFlightLocks(const QByteArray& key)
{
    const QString notes = AsideNotesPath(key);
    if (notes.isEmpty())
        return;
    const QFileInfo info(notes);
    const std::lock_guard lock(g_asideNotesMutex);
    QSet<QByteArray> ours;
    for (auto it = g_asidesInFlight.cbegin(); it != g_asidesInFlight.cend(); ++it)
        ours.insert(InFlightLockPath(key, it.key()));
    const QDir folder(info.absolutePath());
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".*.live")}, QDir::Files)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (ours.contains(path))
            continue;
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// Whether an upload of this process or of another one that lives still
// keeps the path.
bool IsInFlight(const QByteArray& key, const QByteArray& path)
{
    const QByteArray entry = InFlightEntry(key, path);
    const std::lock_guard lock(g_asideNotesMutex);
    if (g_asidesInFlight.contains(entry))
        return true;
    const QByteArray lockPath = InFlightLockPath(key, entry);
    const int fd = lockPath.isEmpty() ? -1 : ::open(lockPath.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // A lock its process left when it ended goes.
    if (!held)
        ::unlink(lockPath.constData());
    ::close(fd);
    return held;
}

// What a part or an aside name of the file name ends in: the file's own
// extension where it is short letters or digits, so that a web server that
// runs the file (a PHP processor) runs or refuses its part and its old
// version too and never hands out their source, whatever its rules for
// ".ht" names; kFcePartSuffix for a name without one.
QByteArray EndingOf(const QByteArray& name)
{
    constexpr qsizetype kMostExtensionLength = 16;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray extension = dot <= 0 ? QByteArray() : name.mid(dot + 1);
    if (extension.isEmpty() || extension.size() > kMostExtensionLength)
        return kFcePartSuffix;
    for (const char c : extension) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return kFcePartSuffix;
    }
    return '.' + extension;
}

// Copies text into buffer, cut at a character boundary; its length.
int CopyOut(const QByteArray& text, char* buffer, int size)
{
    qsizetype length = qMin<qsizetype>(text.size(), size - 1);
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buffer, text.constData(), size_t(length));
    buffer[length] = '\0';
    return int(length);
}
} // namespace

CFceChannel::CFceChannel() = default;

CFceChannel::~CFceChannel()
{
    TearDown();
}

int CFceChannel::SetInteger(int parameter, int value)
{
    const std::lock_guard lock(m_mutex);
    switch (parameter) {
    case eFceBlocking:
        m_blocking = value != 0;
        return 0;
    case eFcePort:
        if (value < 1 || value > 65535)
            return eFceBadArgument;
        m_port = value;
        return 0;
    case eFcePassive:
        m_passive = value != 0;
        return 0;
    case eFceSecurity:
        if (value < eFcePlain || value > eFceTLSRequired)
            return eFceBadArgument;
        m_security = value;
        return 0;
    case eFceSendInPlace:
        m_sendInPlace = value != 0;
        return 0;
    default:
        return eFceBadArgument;
    }
}

int CFceChannel::Connect(const char* server, const char* user, const char* password)
{
    const std::lock_guard lock(m_mutex);
    if (m_operation != EOperation::eNone)
        return eFceBusy;
    if (!server || !user || !password)
        return eFceBadArgument;
    const QByteArray userName(user);
    const QByteArray secret(password);
    if (HasLineBreak(userName) || HasLineBreak(secret))
        return eFceBadText;
    QByteArray urlHost;
    if (!UrlHostOf(QByteArray(server), m_port, urlHost))
        return eFceBadAddress;

    TearDown();
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_easy || !m_multi) {
        TearDown();
        return eFceNoHandle;
    }
    m_urlHost = urlHost;
    if (m_notesKey != urlHost + ' ' + userName)
        ReleaseUntold();
    m_notesKey = urlHost + ' ' + userName;
    m_settled.clear();
    m_taggedFolders.clear();
    m_controlPort = urlHost.mid(urlHost.lastIndexOf(':') + 1).toInt();
    m_password = secret;
    m_lastFailure = 0;
    m_lastFailureDetail.clear();
    m_lastFailureIsNote = false;

    CURL* easy = m_easy;
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSecs);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSecs);
    // Verbose output stays off: it would show every command, the password's too.
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CFceChannel::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CFceChannel::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &CFceChannel::OnRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, this);
    // Called while data flows and, once a second, while libcurl waits for
    // the server's reply to a finished transfer: an abort ends both.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CFceChannel::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CFceChannel::OnCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    if (!userName.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, userName.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, secret.constData());
    }
    // One CWD to the absolute folder in place of one per level.
    curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(easy, CURLOPT_FTPPORT, m_passive ? nullptr : "-");
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);

    const long useSsl = m_security == eFceTLSRequired    ? long(CURLUSESSL_ALL)
                        : m_security == eFceTLSIfOffered ? long(CURLUSESSL_TRY)
                                                         : long(CURLUSESSL_NONE);
    curl_easy_setopt(easy, CURLOPT_USE_SSL, useSsl);
    curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    QString caFile;
    CQletConfigControl().GetCustomizableSettingValue(QStringLiteral("FTPSCAFile"), caFile);
    if (!caFile.isEmpty()) {
        // The file takes the place of the system's bundle; the system's
        // folder of certificates keeps the system's store in use.
        curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(caFile).constData());
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if (info && info->capath)
            curl_easy_setopt(easy, CURLOPT_CAPATH, info->capath);
    }

    m_connected = false;
    m_encrypted = false;
    m_serverDir.clear();
    return Begin(EOperation::eConnect, "ftp://" + m_urlHost + '/', true);
}

int CFceChannel::Driver()
{
    const std::lock_guard lock(m_mutex);
    return Step();
}

int CFceChannel::GetServerDir(char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    if (!m_connected)
        return eFceNotConnected;
    if (m_serverDir.size() >= size)
        return eFceBufferTooSmall;
    return CopyOut(m_serverDir, buffer, size);
}

int CFceChannel::SetServerDir(const char* path)
{
    const std::lock_guard lock(m_mutex);
    if (const int check = CheckCommandText(path, true))
        return check;
    if (const int state = CanStart())
        return state;
    m_targetDir = ResolvePath(m_serverDir, QByteArray(path));
    return Begin(EOperation::eChangeDir, UrlOf(m_targetDir), true);
}

int CFceChannel::MakeServerDir(const char* path)
{
    return StartPathCommand("MKD ", path);
}

int CFceChannel::DelServerDir(const char* path)
{
    return StartPathCommand("RMD ", path);
}

int CFceChannel::DelFile(const char* path)
{
    return StartPathCommand("DELE ", path);
}

int CFceChannel::Command(const char* command)
{
    const std::lock_guard lock(m_mutex);
    if (const int check = CheckCommandText(command, false))
        return check;
    // libcurl would send such a command without its star and call its
    // failure a success.
    if (*command == '*')
        return eFceBadText;
    return StartQuote(QByteArray(command));
}

int CFceChannel::Hello()
{
    const std::lock_guard lock(m_mutex);
    return StartQuote("NOOP");
}

int CFceChannel::SetLocalDir(const char* folder)
{
    const std::lock_guard lock(m_mutex);
    if (!folder || !*folder)
        return eFceBadArgument;
    m_localDir = QString::fromUtf8(folder);
    return 0;
}

int CFceChannel::SetMode(int mode)
{
    return mode == kFceBinaryMode ? 0 : eFceBadArgument;
}

int CFceChannel::PutFile(const char* name)
{
    const std::lock_guard lock(m_mutex);
    // A put that does not start sent nothing under any name.
    if (m_operation == EOperation::eNone)
        m_partName.clear();
    if (const int check = CheckCommandText(name, false))
        return check;
    if (m_localDir.isEmpty())
        return LocalFileFailure(QStringLiteral("No local folder was set"));
    if (const int state = CanStart())
        return state;
    auto file = std::make_unique<QFile>(m_localDir + '/' + QString::fromUtf8(name));
    if (!file->open(QIODevice::ReadOnly))
        return LocalFileFailure(file->errorString());
    m_putSize = file->size();
    curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_putSize));
    m_readFile = std::move(file);
    m_putName = QByteArray(name);
    const QByteArray tag = NewTag();
    m_partName = m_sendInPlace ? m_putName : PartNameOf(m_putName, tag);
    m_asideName = AsideNameOf(m_putName, tag);
    m_otherAsideNames = 0;
    m_replaceRounds = 0;
    m_triedFreeName = false;
    m_movedAside.clear();
    m_oldFilesLeft.clear();
    m_replaceUnknown = false;
    m_stoppedAside = false;
    if (!m_sendInPlace)
        NotePart();
    return Begin(EOperation::ePut, UrlOf(m_serverDir, m_partName), false);
}

int CFceChannel::GetFile(const char* name)
{
    const std::lock_guard lock(m_mutex);
    if (const int check = CheckCommandText(name, true))
        return check;
    if (!IsSafeLocalName(QByteArray(name)))
        return eFceBadRemoteName;
    if (m_localDir.isEmpty())
        return LocalFileFailure(QStringLiteral("No local folder was set"));
    if (const int state = CanStart())
        return state;
    auto file = std::make_unique<CSafeFileWriter>(m_localDir + '/' + QString::fromUtf8(name));
    if (!file->Open())
        return LocalFileFailure(file->ErrorString());
    m_saveFile = std::move(file);
    return Begin(EOperation::eGet, UrlOf(m_serverDir, QByteArray(name)), false);
}

int CFceChannel::GetList(int flags, char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    if (const int state = CanStart())
        return state;
    buffer[0] = '\0';
    m_listBuffer = buffer;
    m_listSize = size;
    m_listUsed = 0;
    return Begin(EOperation::eList, UrlOf(m_serverDir), false);
}

int CFceChannel::IsEncrypted()
{
    const std::lock_guard lock(m_mutex);
    if (!m_connected)
        return eFceNotConnected;
    return m_encrypted ? 1 : 0;
}

int CFceChannel::IsOldFileLeft()
{
    const std::lock_guard lock(m_mutex);
    return m_replaceUnknown ? 2 : !m_oldFilesLeft.isEmpty() ? 1 : 0;
}

int CFceChannel::GetOldFileName(char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    const QByteArray name =
        m_replaceUnknown ? (m_stoppedAside ? m_asideName : QByteArray()) : m_oldFilesLeft.join('\n');
    if (name.size() >= size)
        return eFceBufferTooSmall;
    return CopyOut(name, buffer, size);
}

int CFceChannel::GetPartName(char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    if (m_partName.size() >= size)
        return eFceBufferTooSmall;
    return CopyOut(m_partName, buffer, size);
}

int CFceChannel::OldFilesTold()
{
    const std::lock_guard lock(m_mutex);
    if (m_leftUntold.isEmpty())
        return 0;
    ChangeAsideNotes(m_notesKey, m_leftUntold, ENotesChange::eRemove);
    for (const SAsideNote& note : std::as_const(m_leftUntold))
        DropInFlight(m_notesKey, note.path);
    m_leftUntold.clear();
    return 0;
}

int CFceChannel::GetSettled(char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    if (m_settled.size() >= size)
        return eFceBufferTooSmall;
    return CopyOut(m_settled, buffer, size);
}

int CFceChannel::Abort()
{
    m_abort = true;
    return 0;
}

int CFceChannel::ErrorText(int code, char* buffer, int size)
{
    const std::lock_guard lock(m_mutex);
    if (!buffer || size < 1)
        return eFceBadArgument;
    QByteArray text = ReasonOf(code);
    if (code == m_lastFailure && m_lastFailureIsNote)
        return CopyOut(m_lastFailureDetail, buffer, size);
    if (code == -CURLE_COULDNT_CONNECT && code == m_lastFailure && m_lastOsError == ECONNREFUSED)
        text = "The server refused the connection";
    // A port that takes the connection and never greets (or a host that
    // never takes it) is most likely no FTP server's.
    // libcurl's own words ("... 0 bytes received") would add nothing there.
    const bool unanswered =
        code == -CURLE_OPERATION_TIMEDOUT && code == m_lastFailure && m_lastFailureUnanswered;
    if (unanswered)
        text = "No FTP server answered in time: the address or the port may not be an FTP server's";
    if (code == eFceServerFull && code == m_lastFailure)
        text += " (the server's last reply: " + m_lastFailureDetail + ")";
    else if (code == m_lastFailure && !unanswered && !m_lastFailureDetail.isEmpty() &&
             m_lastFailureDetail != text)
        text += ": " + m_lastFailureDetail;
    // The server's reply belongs to libcurl's codes: the engine's own are
    // found before anything is sent.
    if (code < 0 && code > -CURL_LAST && !m_lastReply.isEmpty())
        text += " (the server's last reply: " + m_lastReply + ")";
    return CopyOut(text, buffer, size);
}

int CFceChannel::Close()
{
    const std::lock_guard lock(m_mutex);
    TearDown();
    // Closed untold: the next login names them.
    ReleaseUntold();
    return 0;
}

int CFceChannel::CanStart() const
{
    if (!m_connected)
        return eFceNotConnected;
    return m_operation != EOperation::eNone ? eFceBusy : 0;
}

int CFceChannel::LocalFileFailure(const QString& reason)
{
    m_lastFailure = eFceLocalFile;
    m_lastFailureDetail = reason.toUtf8();
    return eFceLocalFile;
}

int CFceChannel::StartPathCommand(const char* verb, const char* path)
{
    const std::lock_guard lock(m_mutex);
    if (const int check = CheckCommandText(path, false))
        return check;
    return StartQuote(verb + QByteArray(path));
}

int CFceChannel::StartQuote(const QByteArray& command)
{
    if (const int state = CanStart())
        return state;
    // Sent after libcurl has changed into the current folder, so that
    // relative names count from there.
    m_quote = curl_slist_append(nullptr, command.constData());
    if (!m_quote)
        return eFceNoHandle;
    return Begin(EOperation::eQuote, UrlOf(m_serverDir), true);
}

int CFceChannel::Begin(EOperation operation, const QByteArray& url, bool noBody)
{
    CURL* easy = m_easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, operation == EOperation::ePut ? 1L : 0L);
    // A live file that a stopped upload left moved aside goes back to its
    // name first (refused, harmlessly, where the new file took the name).
    m_restoreSent = false;
    if (!m_restore.isEmpty() && operation != EOperation::eConnect) {
        curl_slist* merged = nullptr;
        QList<QByteArray> commands = m_restore;
        for (curl_slist* item = m_quote; item; item = item->next)
            commands.append(QByteArray(item->data));
        for (const QByteArray& command : commands) {
            curl_slist* list = curl_slist_append(merged, command.constData());
            if (!list) {
                curl_slist_free_all(merged);
                merged = nullptr;
                break;
            }
            merged = list;
        }
        if (merged) {
            curl_slist_free_all(m_quote);
            m_quote = merged;
            m_restoreSent = true;
        }
    }
    curl_easy_setopt(easy, CURLOPT_PREQUOTE, m_quote);
    if (operation != EOperation::ePut)
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    m_errorBuffer[0] = '\0';
    m_lastReply.clear();
    m_stepReplies.clear();
    m_closingReply.clear();
    m_abort = false;
    m_abortSeen = false;
    m_putStep = EPutStep::eSending;
    m_renameFromAccepted = false;
    m_renamed = false;
    m_operation = operation;
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        Finish(eFceNoHandle);
        return eFceNoHandle;
    }
    m_result = 1;
    if (!m_blocking)
        return 0;
    int result;
    while ((result = Step()) > 0) {
    }
    return result;
}

int CFceChannel::Step()
{
    if (m_operation == EOperation::eNone)
        return m_result;
    // A rename of the live file runs on to the server's answer: only then is
    // it known where the file is. A server that does not answer for long is
    // given up.
    if (m_abort && !IsMovingLiveFile()) {
        NoteStoppedPut();
        Finish(eFceAborted);
        return m_result;
    }
    if (m_abort && !m_abortSeen) {
        m_abortSeen = true;
        m_abortDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAbortedMoveWaitSecs);
    } else if (m_abort && std::chrono::steady_clock::now() > m_abortDeadline) {
        StepAbortedMove(CURLE_OPERATION_TIMEDOUT);
        return m_result;
    }
    int running = 0;
    if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
        Finish(eFceNoHandle);
        return m_result;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy) {
            const CURLcode code = message->data.result;
            // The commands that put a moved live file back ran with it.
            if (m_restoreSent && code == CURLE_OK)
                m_restore.clear();
            m_restoreSent = false;
            if (code != CURLE_OK && m_abort && !IsMovingLiveFile()) {
                DropKeptConnection();
                NoteStoppedPut();
                Finish(eFceAborted);
            } else if (m_operation == EOperation::ePut) {
                StepPut(code);
            } else if (m_operation == EOperation::eConnect &&
                       (code == CURLE_OK || m_settleStep != ESettleStep::eNone)) {
                StepSettle(code);
            } else {
                Finish(code == CURLE_OK ? 0 : -int(code));
            }
            return m_result;
        }
    }
    curl_multi_poll(m_multi, nullptr, 0, kDriverWaitMs, nullptr);
    return 1;
}

bool CFceChannel::IsMovingLiveFile() const
{
    return m_operation == EOperation::ePut &&
           (m_putStep == EPutStep::eMovingAside || m_putStep == EPutStep::eMovingBack);
}

void CFceChannel::StepAbortedMove(CURLcode code)
{
    // The server answered the rename of the live file (or the connection
    // ended): a file it moved aside goes back to its name before the abort
    // ends, so that nothing waits aside for the next connection to settle
    // while the server may still be busy with it.
    if (m_putStep == EPutStep::eMovingAside && code == CURLE_OK) {
        m_putStep = EPutStep::eMovingBack;
        Restart({"RNFR " + m_asideName, "RNTO " + m_putName});
        return;
    }
    if (code == CURLE_OK || (m_putStep == EPutStep::eMovingAside && code == CURLE_QUOTE_ERROR)) {
        // Back in place, or never moved.
        m_restore.clear();
        ForgetMoveAside(m_asideName);
    } else {
        // The live file may wait aside: told, and left to the next
        // connection, which finds it noted.
        if (code != CURLE_QUOTE_ERROR)
            DropKeptConnection();
        m_replaceUnknown = true;
        m_stoppedAside = true;
    }
    Finish(eFceAborted);
}

void CFceChannel::NoteStoppedPut()
{
    // Whether the server made the rename that puts the new file in place,
    // only the server knows: the file may be the new one, and a live file
    // moved aside for it waits there until the next connection settles it.
    const bool overAside = m_putStep == EPutStep::eRenamingOverAside;
    m_replaceUnknown = m_operation == EOperation::ePut &&
                       ((m_putStep == EPutStep::eRenaming && m_renameFromAccepted) || overAside);
    m_stoppedAside = m_replaceUnknown && overAside;
}

void CFceChannel::StepPut(CURLcode code)
{
    if (m_abort && IsMovingLiveFile()) {
        StepAbortedMove(code);
        return;
    }
    switch (m_putStep) {
    case EPutStep::eSending:
        if (code == CURLE_OK) {
            StartSizeCheck();
            return;
        }
        // A full disk is told as such, whether libcurl read the server's
        // answer or its send failed first.
        for (const QByteArray& reply : {m_lastReply, m_closingReply}) {
            if (IsFullReply(reply)) {
                Finish(eFceServerFull, reply);
                return;
            }
        }
        break;
    case EPutStep::eCheckingSize: {
        QByteArray detail;
        const int result = SizeCheckResult(code, detail);
        if (result != 0 || m_partName == m_putName) {
            Finish(result, detail);
            return;
        }
        m_putStep = EPutStep::eRenaming;
        Restart(PartTakesNameCommands());
        return;
    }
    case EPutStep::eRenaming:
        // The part took the name; only the removal of an earlier-form part
        // sent after it failed (a lost connection).
        if (code != CURLE_OK && code != CURLE_QUOTE_ERROR && m_renamed)
            code = CURLE_OK;
        // A server that renames over no existing file took the RNFR and
        // refused the RNTO: the live file is moved aside, never deleted, so
        // that it stands until the new one is in its place.
        if (code == CURLE_QUOTE_ERROR && m_renameFromAccepted) {
            MoveAside();
            return;
        }
        if (code == CURLE_QUOTE_ERROR) {
            FinishNotReplaced(QByteArray());
            return;
        }
        // Taken again after another upload had moved the live file aside:
        // what this one moved aside before goes now.
        if (code == CURLE_OK) {
            m_putStep = EPutStep::eRemovingAside;
            m_removing = 0;
            RemoveMovedAside();
            return;
        }
        break;
    case EPutStep::eMovingAside:
        if (code == CURLE_OK) {
            m_putStep = EPutStep::eRenamingOverAside;
            Restart(PartTakesNameCommands());
            return;
        }
        if (code == CURLE_QUOTE_ERROR) {
            // The live file did not move: nothing to put back.
            m_restore.clear();
            ForgetMoveAside(m_asideName);
            if (!m_renameFromAccepted) {
                // No live file to move: where another upload of it at the
                // same time moved it aside since the part's rename was
                // refused, the name is free now, so that rename is tried
                // once more. A server that refuses renames refuses it again.
                if (!m_triedFreeName) {
                    m_triedFreeName = true;
                    m_putStep = EPutStep::eRenaming;
                    Restart(PartTakesNameCommands());
                    return;
                }
                FinishNotReplaced(QByteArray());
                return;
            }
            // Its aside name is taken (by a file another upload moved aside,
            // which stays): another name is used. A server that still
            // refuses does not let the live file be renamed.
            if (m_otherAsideNames < kMostOtherAsideNames) {
                ++m_otherAsideNames;
                m_asideName = AsideNameOf(m_putName, NewTag());
                MoveAside();
                return;
            }
            FinishNotReplaced(", and the server did not let " + m_putName + " be moved aside to " +
                              m_asideName + " either");
            return;
        }
        break;
    case EPutStep::eRenamingOverAside:
        if (code != CURLE_OK && code != CURLE_QUOTE_ERROR && m_renamed)
            code = CURLE_OK;
        if (code == CURLE_OK) {
            m_restore.clear();
            m_movedAside.append(m_asideName);
            m_putStep = EPutStep::eRemovingAside;
            m_removing = 0;
            RemoveMovedAside();
            return;
        }
        if (code == CURLE_QUOTE_ERROR && m_renameFromAccepted && m_replaceRounds < kMostReplaceRounds) {
            // Another upload of the file put its own in the live name
            // meanwhile: the file moved aside is replaced by it and goes with
            // the others once this upload's file stands; that one is moved
            // aside in its turn.
            ++m_replaceRounds;
            m_restore.clear();
            m_movedAside.append(m_asideName);
            m_otherAsideNames = 0;
            m_asideName = AsideNameOf(m_putName, NewTag());
            MoveAside();
            return;
        }
        if (code == CURLE_QUOTE_ERROR) {
            m_putStep = EPutStep::eMovingBack;
            Restart({"RNFR " + m_asideName, "RNTO " + m_putName});
            return;
        }
        break;
    case EPutStep::eRemovingAside: {
        const QByteArray removed = m_movedAside.value(m_removing);
        // A replaced file left (its deletion refused) is told by the upload,
        // and stays noted until its caller has told it.
        if (code != CURLE_OK || m_deleteRefused) {
            m_oldFilesLeft.append(removed);
            KeepUntilTold(removed);
        } else {
            ForgetMoveAside(removed);
        }
        ++m_removing;
        RemoveMovedAside();
        return;
    }
    case EPutStep::eAskingEarlier:
    case EPutStep::eRemovingEarlier:
        StepEarlier(code);
        return;
    case EPutStep::eListingEarlier:
        StepTaggedListing(code);
        return;
    case EPutStep::eMovingBack:
        if (code == CURLE_OK) {
            m_restore.clear();
            ForgetMoveAside(m_asideName);
        }
        FinishNotReplaced(code == CURLE_OK
                              ? QByteArray()
                              : ", and its file " + m_putName + " is on the server as " + m_asideName);
        return;
    }
    Finish(code == CURLE_OK ? 0 : -int(code));
}

void CFceChannel::RemoveMovedAside()
{
    if (m_removing >= m_movedAside.size()) {
        ClearEarlier();
        return;
    }
    m_deleteRefused = false;
    // The new file stands; an old one the server keeps is no failure.
    Restart({"*DELE " + m_movedAside[m_removing]});
}

QList<QByteArray> CFceChannel::PartTakesNameCommands() const
{
    return {"RNFR " + m_partName, "RNTO " + m_putName};
}

QList<QByteArray> CFceChannel::EarlierNamesOf(const QByteArray& name)
{
    // The part all uploads of a file shared, then the names the live file
    // waited under, before each upload had names of its own; a numbered one
    // was taken only where the one before it was.
    QList<QByteArray> names{kFcePartPrefix + name + kFcePartSuffix, kFceAsidePrefix + name + kFcePartSuffix};
    for (int number = 1; number <= kEarlierNumberedAsideNames; ++number)
        names.append(kFceAsidePrefix + name + '.' + QByteArray::number(number) + kFcePartSuffix);
    return names;
}

void CFceChannel::ClearEarlier()
{
    // The new file stands: what uploads of earlier versions of this program
    // left of the file under their fixed names (parts, and old versions
    // whose removal the server refused) goes now. Each is asked for first
    // (starred: a refusal keeps the connection), the numbered old versions
    // only where the first old version is there; one the server keeps is
    // told with the replaced files left.
    const QList<QByteArray> names = EarlierNamesOf(m_putName);
    m_earlier = names.mid(0, 2);
    m_earlierFound.clear();
    m_earlierNumbered = false;
    m_earlierTagged = false;
    AskEarlier();
}

void CFceChannel::AskEarlier()
{
    m_putStep = EPutStep::eAskingEarlier;
    QList<QByteArray> commands{"TYPE I"};
    for (const QByteArray& name : std::as_const(m_earlier))
        commands.append("*SIZE " + name);
    Restart(commands);
}

void CFceChannel::StepEarlier(CURLcode code)
{
    // The new file stands whatever comes of this: a lost connection ends
    // the upload as done.
    if (code != CURLE_OK) {
        Finish(0);
        return;
    }
    // The replies of the commands just sent, one each, in their order.
    const QList<QByteArray> replies = m_stepReplies.mid(qMax<qsizetype>(0, m_stepReplies.size() - m_earlier.size()));
    if (replies.size() != m_earlier.size()) {
        Finish(0);
        return;
    }
    if (m_putStep == EPutStep::eAskingEarlier) {
        for (qsizetype i = 0; i < m_earlier.size(); ++i) {
            // There, or a server that tells no sizes: removed where it is.
            const bool missing = replies[i].startsWith("550") || replies[i].startsWith("450");
            if (!missing)
                m_earlierFound.append({m_earlier[i], replies[i].startsWith("213")});
        }
        const QByteArray firstOld = EarlierNamesOf(m_putName).value(1);
        const bool oldThere = std::any_of(m_earlierFound.cbegin(), m_earlierFound.cend(),
                                          [&](const auto& found) { return found.first == firstOld; });
        if (oldThere && !m_earlierNumbered) {
            m_earlierNumbered = true;
            m_earlier = EarlierNamesOf(m_putName).mid(2);
            AskEarlier();
            return;
        }
        if (m_earlierFound.isEmpty()) {
            FindTaggedEarlier();
            return;
        }
        m_putStep = EPutStep::eRemovingEarlier;
        m_earlier.clear();
        QList<QByteArray> commands;
        for (const auto& found : std::as_const(m_earlierFound)) {
            m_earlier.append(found.first);
            commands.append("*DELE " + found.first);
        }
        Restart(commands);
        return;
    }
    for (qsizetype i = 0; i < m_earlier.size(); ++i) {
        if (replies[i].startsWith('2'))
            m_settled += AbsoluteOf(m_earlier[i]) + " was removed: an earlier version of this program had left it" +
                         (m_earlierTagged ? QByteArray() : " beside " + AbsoluteOf(m_putName)) + '\n';
        else if (m_earlierFound[i].second)
            m_oldFilesLeft.append(m_earlier[i]);
    }
    if (m_earlierTagged)
        Finish(0);
    else
        FindTaggedEarlier();
}

bool CFceChannel::IsEarlierTaggedName(const QByteArray& name)
{
    // Prefix, the file's name, a dot, 8 hex digits, ".part": the form the
    // version before this one gave parts and old versions of every file.
    constexpr qsizetype kTagLength = 8;
    for (const QByteArray& prefix : {QByteArray(kFcePartPrefix), QByteArray(kFceAsidePrefix)}) {
        if (!name.startsWith(prefix) || !name.endsWith(kFcePartSuffix))
            continue;
        const QByteArray rest = name.mid(prefix.size(), name.size() - prefix.size() - qstrlen(kFcePartSuffix));
        if (rest.size() < kTagLength + 2 || rest[rest.size() - kTagLength - 1] != '.')
            continue;
        const QByteArray tag = rest.right(kTagLength);
        if (!std::all_of(tag.cbegin(), tag.cend(),
                         [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            continue;
        // This version too ends the names of a file without a short
        // extension in ".part": those may be an upload's running now.
        const QByteArray file = rest.left(rest.size() - kTagLength - 1);
        if (!file.isEmpty() && EndingOf(file) != kFcePartSuffix)
            return true;
    }
    return false;
}

void CFceChannel::FindTaggedEarlier()
{
    // Once a connection and folder: one listing finds them, of every file.
    if (m_taggedFolders.contains(m_serverDir)) {
        Finish(0);
        return;
    }
    m_taggedFolders.insert(m_serverDir);
    m_earlierTagged = true;
    m_putStep = EPutStep::eListingEarlier;
    m_earlierListing.clear();
    m_earlierAskedDotNames = true;
    Restart({}, m_serverDir, true);
}

void CFceChannel::StepTaggedListing(CURLcode code)
{
    // A server that takes no "-a" is asked for the plain listing.
    if (code != CURLE_OK && m_earlierAskedDotNames) {
        m_earlierAskedDotNames = false;
        m_earlierListing.clear();
        Restart({}, m_serverDir, false);
        return;
    }
    m_earlier.clear();
    m_earlierFound.clear();
    if (code == CURLE_OK) {
        for (QByteArray line : m_earlierListing.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
            if (IsEarlierTaggedName(name) && !m_earlier.contains(name)) {
                m_earlier.append(name);
                m_earlierFound.append({name, true});
            }
        }
    }
    m_earlierListing.clear();
    if (m_earlier.isEmpty()) {
        Finish(0);
        return;
    }
    m_putStep = EPutStep::eRemovingEarlier;
    QList<QByteArray> commands;
    for (const QByteArray& name : std::as_const(m_earlier))
        commands.append("*DELE " + name);
    Restart(commands);
}

QByteArray CFceChannel::NewTag()
{
    return QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
}

QByteArray CFceChannel::PartNameOf(const QByteArray& name, const QByteArray& tag)
{
    return kFcePartPrefix + name + '.' + tag + EndingOf(name);
}

QByteArray CFceChannel::AsideNameOf(const QByteArray& name, const QByteArray& tag)
{
    return kFceAsidePrefix + name + '.' + tag + EndingOf(name);
}

void CFceChannel::MoveAside()
{
    // Noted on this computer before the server moves it: should this
    // process end before the new file stands, the next connection to the
    // server puts it back.
    QString error;
    const QByteArray aside = AbsoluteOf(m_asideName);
    HoldInFlight(m_notesKey, aside);
    const SAsideNote note{aside, AbsoluteOf(m_putName), false, QDateTime::currentSecsSinceEpoch(),
                          m_partName == m_putName ? QByteArray() : AbsoluteOf(m_partName)};
    if (!ChangeAsideNotes(m_notesKey, note, true, &error)) {
        DropInFlight(m_notesKey, aside);
        // No local file of the user's failed: the text says what did.
        m_noteFailed = true;
        Finish(eFceNotNoted, "This computer could not note that " + m_putName +
                                  " goes aside on the server (" + error.toUtf8() +
                                  "), so it was not replaced");
        return;
    }
    m_inFlightAsides.append(aside);
    m_putStep = EPutStep::eMovingAside;
    m_restore = {"*RNFR " + aside, "*RNTO " + AbsoluteOf(m_putName)};
    Restart({"RNFR " + m_putName, "RNTO " + m_asideName});
}

void CFceChannel::ForgetMoveAside(const QByteArray& asideName)
{
    const QByteArray aside = AbsoluteOf(asideName);
    if (!m_inFlightAsides.contains(aside))
        return;
    ChangeAsideNotes(m_notesKey, {.path = aside, .live = AbsoluteOf(m_putName)}, false);
    m_inFlightAsides.removeAll(aside);
    DropInFlight(m_notesKey, aside);
}

void CFceChannel::KeepUntilTold(const QByteArray& asideName)
{
    const QByteArray aside = AbsoluteOf(asideName);
    if (!m_inFlightAsides.contains(aside))
        return;
    m_inFlightAsides.removeAll(aside);
    m_leftUntold.append({.path = aside, .live = AbsoluteOf(m_putName)});
}

void CFceChannel::ReleaseUntold()
{
    for (const SAsideNote& note : std::as_const(m_leftUntold))
        DropInFlight(m_notesKey, note.path);
    m_leftUntold.clear();
}

void CFceChannel::ReleaseInFlight()
{
    for (const QByteArray& aside : std::as_const(m_inFlightAsides))
        DropInFlight(m_notesKey, aside);
    m_inFlightAsides.clear();
    ReleasePart(false);
}

void CFceChannel::NotePart()
{
    // Noted on this computer before anything is sent: should this process
    // end before the part took the name, the next connection to the server
    // removes it. A part that cannot be noted is sent all the same: it is
    // never live, and the caller removes what a failed upload left.
    m_notedPart = AbsoluteOf(m_partName);
    HoldInFlight(m_notesKey, m_notedPart);
    if (!ChangeAsideNotes(m_notesKey, {.path = m_notedPart, .live = AbsoluteOf(m_putName), .part = true}, true)) {
        DropInFlight(m_notesKey, m_notedPart);
        m_notedPart.clear();
    }
}

void CFceChannel::ReleasePart(bool gone)
{
    if (m_notedPart.isEmpty())
        return;
    if (gone)
        ChangeAsideNotes(m_notesKey, {.path = m_notedPart, .live = AbsoluteOf(m_putName), .part = true}, false);
    DropInFlight(m_notesKey, m_notedPart);
    m_notedPart.clear();
}

namespace {
QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}
} // namespace

void CFceChannel::ListSettleFolder(const QByteArray& folder)
{
    m_settleFolder = folder;
    m_settleFolderListed = false;
    m_settleNames.clear();
    m_settleListingTellsAbsence = false;
    m_settleListing.clear();
    m_settleStep = ESettleStep::eListing;
    m_settleAskedDotNames = !m_settlePlainListing;
    Restart({}, folder, m_settleAskedDotNames);
}

bool CFceChannel::RemoveSettleTagged()
{
    // What the version before this one left beside any file of the folder
    // under names of its uploads' own goes with this login's own leftovers.
    m_settleAsked.clear();
    for (const QByteArray& name : std::as_const(m_settleNames)) {
        if (IsEarlierTaggedName(name))
            m_settleAsked.append(m_settleFolder == "/" ? '/' + name : m_settleFolder + '/' + name);
    }
    if (m_settleAsked.isEmpty())
        return false;
    std::sort(m_settleAsked.begin(), m_settleAsked.end());
    QList<QByteArray> commands;
    for (const QByteArray& path : std::as_const(m_settleAsked))
        commands.append("*DELE " + path);
    m_settleStep = ESettleStep::eRemovingTagged;
    Restart(commands);
    return true;
}

int CFceChannel::ListedState(const QByteArray& path) const
{
    if (!m_settleFolderListed || FolderOf(path) != m_settleFolder)
        return -1;
    const QByteArray name = NameOf(path);
    if (m_settleNames.contains(name))
        return 1;
    // A name without a dot in front is left out of no listing.
    return m_settleListingTellsAbsence || !name.startsWith('.') ? 0 : -1;
}

QList<QByteArray> CFceChannel::SizeCommands(const QList<QByteArray>& paths)
{
    QList<QByteArray> commands;
    if (!m_settleBinarySent)
        commands.append("TYPE I");
    m_settleBinarySent = true;
    for (const QByteArray& path : paths)
        commands.append("*SIZE " + path);
    return commands;
}

bool CFceChannel::SettleNext()
{
    while (m_settleNext < m_settleNotes.size()) {
        const SAsideNote note = m_settleNotes[m_settleNext];
        if (IsInFlight(m_notesKey, note.path)) {
            ++m_settleNext;
            continue;
        }
        // One listing of each folder tells which files of its notes are
        // there (the notes are in the order of their folders).
        if (FolderOf(note.path) != m_settleFolder) {
            ListSettleFolder(FolderOf(note.path));
            return true;
        }
        ++m_settleNext;
        m_settleAside = note.path;
        m_settleLive = note.live;
        m_settlePart = note.part;
        m_settleNote = note;
        if (note.part) {
            const int listed = ListedState(note.path);
            if (listed == 0) {
                m_settledNotes.append(note);
                continue;
            }
            // Many servers answer a removal refused (an account that may
            // not delete) as one of a file that is not there: a part the
            // listing did not show is asked for after its removal.
            m_settleStep = ESettleStep::eRemovingPart;
            m_settlePartListed = listed == 1;
            QList<QByteArray> commands = m_settlePartListed ? QList<QByteArray>() : SizeCommands({});
            commands.append("*DELE " + note.path);
            if (!m_settlePartListed)
                commands.append("*SIZE " + note.path);
            Restart(commands);
            return true;
        }
        // The file aside, the live file and the part, in the order an upload
        // makes them: all from the one listing where it tells all three,
        // else asked for by name, in that order, so that a file seen gone
        // is never one a move still brings.
        const int aside = ListedState(note.path);
        const int live = ListedState(note.live);
        const int part = note.newNeverStood ? 1 : note.forPart.isEmpty() ? 0 : ListedState(note.forPart);
        if (aside >= 0 && live >= 0 && part >= 0) {
            if (DecideAside(aside, live, part))
                return true;
            continue;
        }
        m_settleAsked = {note.path, note.live};
        if (!note.forPart.isEmpty() && !note.newNeverStood)
            m_settleAsked.append(note.forPart);
        m_settleStep = ESettleStep::eAskingStates;
        Restart(SizeCommands(m_settleAsked));
        return true;
    }
    m_settleStep = ESettleStep::eNone;
    return false;
}

bool CFceChannel::IsSettleNoteYoung() const
{
    const qint64 age = QDateTime::currentSecsSinceEpoch() - m_settleNote.noted;
    return m_settleNote.noted > 0 && age < kMoveMayStillComeSecs;
}

void CFceChannel::KeepSettleNote(int part, const QByteArray& told)
{
    // A part seen after the move never took the live name: the note keeps
    // that, so that the part may go (its own note removes it) and a later
    // login still knows that the live file is no new one.
    if (part == 1 && !m_settleNote.newNeverStood && !m_settleNote.forPart.isEmpty()) {
        SAsideNote kept = m_settleNote;
        kept.newNeverStood = true;
        kept.forPart.clear();
        m_settleRewritten.append(kept);
    }
    if (!told.isEmpty())
        m_settled += told + '\n';
}

bool CFceChannel::DecideAside(int aside, int live, int part)
{
    const bool young = IsSettleNoteYoung();
    if (aside != 0 && live == 0) {
        // The live name is free: the newest file aside goes back to it (the
        // notes of a live file come newest first).
        m_settleStep = ESettleStep::eMovingBack;
        Restart({"*RNFR " + m_settleAside, "*RNTO " + m_settleLive});
        return true;
    }
    if (aside != 0 && live == 1 && part == 0) {
        // The part took the live name after the move: the new file stands.
        m_settleStep = ESettleStep::eRemovingAside;
        Restart({"*DELE " + m_settleAside});
        return true;
    }
    if (aside != 0 && live == 1) {
        // Both names, and the part that never took the live name: the
        // server may still be moving the live file aside (a copy, then the
        // removal of the original); neither is touched.
        KeepSettleNote(part, young ? QByteArray()
                             : m_settleLive + " and " + m_settleAside +
                                   " are both on the server, where an upload that was stopped was moving " +
                                   m_settleLive + " aside; " + m_settleAside + " holds its earlier text, and " +
                                   m_settleLive + " may not be whole: please look at both");
        return false;
    }
    if (aside == 0 && live == 1) {
        // The move never happened, was undone, or a server still busy with
        // it has not carried it out yet: the note stays while it may.
        if (young)
            KeepSettleNote(part, QByteArray());
        else
            m_settledNotes.append(m_settleNote);
        return false;
    }
    if (aside == 0 && live == 0) {
        // Neither name: while the move may still come the note stays; long
        // after it, the file is gone from the server, and told so once.
        if (young) {
            KeepSettleNote(part, QByteArray());
        } else {
            m_settledNotes.append(m_settleNote);
            m_settleGoneBoth.append(m_settleLive);
        }
        return false;
    }
    KeepSettleNote(part, m_settleLive + " may be on the server as " + m_settleAside +
                   ", where an upload that was stopped left it; the server did not tell whether " + m_settleLive +
                   " is there");
    return false;
}

void CFceChannel::FinishSettling(int result)
{
    // The notes settled go in one write: a login that ends first leaves
    // them to the next, which finds them settled. What stays on the server
    // and was only named goes with a login that ends; one that fails (its
    // connection lost) hands its lines to nobody, so the next login names
    // them again.
    if (result == 0)
        m_settledNotes += m_settledLeft;
    if (!m_settledNotes.isEmpty())
        ChangeAsideNotes(m_notesKey, m_settledNotes, ENotesChange::eRemove);
    if (!m_settleRewritten.isEmpty())
        ChangeAsideNotes(m_notesKey, m_settleRewritten, ENotesChange::eRewrite);
    if (!m_settleGoneBoth.isEmpty()) {
        constexpr qsizetype kMostNamed = 5;
        QByteArray names = m_settleGoneBoth.mid(0, kMostNamed).join(", ");
        if (m_settleGoneBoth.size() > kMostNamed)
            names += " and " + QByteArray::number(m_settleGoneBoth.size() - kMostNamed) + " more";
        m_settled += "Not on the server, neither under their names nor aside where uploads that were stopped "
                     "long ago had moved them: " +
                     names + '\n';
    }
    m_settleGoneBoth.clear();
    m_settledNotes.clear();
    m_settledLeft.clear();
    m_settleRewritten.clear();
    m_settleNotes.clear();
    m_settlePutBack.clear();
    m_settleFolder.clear();
    m_settleFolderListed = false;
    m_settleNames.clear();
    m_settleListing.clear();
    Finish(result);
}

void CFceChannel::SettleSeen(const QByteArray& path, bool there)
{
    if (!m_settleFolderListed || FolderOf(path) != m_settleFolder)
        return;
    if (there)
        m_settleNames.insert(NameOf(path));
    else
        m_settleNames.remove(NameOf(path));
}

void CFceChannel::StepSettle(CURLcode code)
{
    if (m_settleStep == ESettleStep::eListing) {
        // A listing refused or cut tells nothing: each note of the folder
        // is then asked for on its own. A connection that was lost ends
        // the login at that first question.
        // A server that takes no "-a" (a name to it) is asked for the plain
        // listing; where that ends, for the next folders too.
        if (code != CURLE_OK && m_settleAskedDotNames) {
            m_settleAskedDotNames = false;
            m_settleListing.clear();
            Restart({}, m_settleFolder, false);
            return;
        }
        if (code == CURLE_OK && !m_settleAskedDotNames)
            m_settlePlainListing = true;
        m_settleFolderListed = true;
        if (code == CURLE_OK) {
            for (QByteArray line : m_settleListing.split('\n')) {
                if (line.endsWith('\r'))
                    line.chop(1);
                if (!line.isEmpty())
                    m_settleNames.insert(NameOf(line));
            }
            // Parts and files aside begin with ".ht", which many servers
            // leave out of listings while they show other names beginning
            // with a dot: only a listing that shows such a name tells that
            // one is not there.
            m_settleListingTellsAbsence =
                std::any_of(m_settleNames.cbegin(), m_settleNames.cend(),
                            [](const QByteArray& name) { return name.startsWith(".ht"); });
        } else {
            m_settleFolderListed = false;
        }
        m_settleListing.clear();
        if (!RemoveSettleTagged() && !SettleNext())
            FinishSettling(0);
        return;
    }
    // The commands are starred: a refusal is the server's answer (its reply)
    // and keeps the connection; anything else ends the login.
    if (code != CURLE_OK) {
        FinishSettling(-int(code));
        return;
    }
    // The reply of the step's last command, and of the one before it.
    const QByteArray last = m_stepReplies.value(m_stepReplies.size() - 1);
    const QByteArray before = m_stepReplies.value(m_stepReplies.size() - 2);
    const bool missing = last.startsWith("550") || last.startsWith("450");
    const QByteArray reply = last.isEmpty() ? QByteArray() : " (the server's last reply: " + last + ")";
    const auto settled = [this](const QByteArray& told, bool stays = false) {
        (stays ? m_settledLeft : m_settledNotes).append(m_settleNote);
        if (!told.isEmpty())
            m_settled += told + '\n';
    };
    switch (m_settleStep) {
    case ESettleStep::eNone: {
        // Logged in: the folder names count from the entry folder.
        char* entry = nullptr;
        curl_easy_getinfo(m_easy, CURLINFO_FTP_ENTRY_PATH, &entry);
        m_serverDir = ResolvePath("/", entry ? QByteArray(entry) : QByteArray());
        // The notes are read once; locks of uploads a process ended with
        // before noting them go.
        RemoveStaleInFlightLocks(m_notesKey);
        QString unreadable;
        m_settleNotes = ReadAsideNotes(m_notesKey, &unreadable);
        // Those of one folder together: one listing each. The moves aside
        // first, the newest of each first, so that the newest version of a
        // live file is the one put back; then the parts, which stay where a
        // move of theirs may still be under way.
        QList<std::pair<qsizetype, SAsideNote>> ordered;
        for (qsizetype i = 0; i < m_settleNotes.size(); ++i)
            ordered.append({i, m_settleNotes[i]});
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            const QByteArray folderA = FolderOf(a.second.path);
            const QByteArray folderB = FolderOf(b.second.path);
            if (folderA != folderB)
                return folderA < folderB;
            if (a.second.part != b.second.part)
                return !a.second.part;
            return a.second.part ? a.first < b.first : a.first > b.first;
        });
        m_settleNotes.clear();
        for (const auto& each : std::as_const(ordered))
            m_settleNotes.append(each.second);
        m_settleNext = 0;
        m_settledNotes.clear();
        m_settledLeft.clear();
        m_settleRewritten.clear();
        m_settleGoneBoth.clear();
        m_settlePutBack.clear();
        m_settleFolder.clear();
        m_settleFolderListed = false;
        m_settleBinarySent = false;
        m_settlePlainListing = false;
        if (!unreadable.isEmpty())
            m_settled += "The notes this computer keeps of uploads to this server that were stopped (" +
                         unreadable.toUtf8() +
                         ") are left as they are: what they name on the server was not looked at\n";
        break;
    }
    case ESettleStep::eListing: // settled above
        break;
    case ESettleStep::eRemovingTagged: {
        // Each was in the listing just made: one that stays was refused.
        const QList<QByteArray> replies =
            m_stepReplies.mid(qMax<qsizetype>(0, m_stepReplies.size() - m_settleAsked.size()));
        for (qsizetype i = 0; i < m_settleAsked.size(); ++i) {
            const QByteArray& path = m_settleAsked[i];
            const QByteArray answer = replies.value(i);
            if (answer.startsWith('2')) {
                SettleSeen(path, false);
                m_settled += path + " was removed: an earlier version of this program had left it\n";
            } else {
                m_settled += path + ", left by an earlier version of this program, could not be removed: please "
                                    "remove it" +
                             (answer.isEmpty() ? QByteArray() : " (the server's last reply: " + answer + ")") + '\n';
            }
        }
        m_settleAsked.clear();
        break;
    }
    case ESettleStep::eAskingStates: {
        // The replies of the questions just sent, one each, in their order:
        // 213 there, 550 or 450 not there, anything else unknown (a server
        // that tells no sizes).
        const QList<QByteArray> replies =
            m_stepReplies.mid(qMax<qsizetype>(0, m_stepReplies.size() - m_settleAsked.size()));
        QList<int> states;
        for (qsizetype i = 0; i < m_settleAsked.size(); ++i) {
            const QByteArray answer = replies.value(i);
            states.append(answer.startsWith("213")                               ? 1
                          : answer.startsWith("550") || answer.startsWith("450") ? 0
                                                                                 : -1);
        }
        const int part = m_settleNote.newNeverStood ? 1 : states.value(2, 0);
        if (DecideAside(states.value(0, -1), states.value(1, -1), part))
            return;
        break;
    }
    case ESettleStep::eMovingBack:
        if (before.startsWith("350") && last.startsWith('2')) {
            SettleSeen(m_settleAside, false);
            SettleSeen(m_settleLive, true);
            m_settlePutBack.insert(m_settleLive);
            // Older versions of the live file left aside come next.
            const bool older = std::any_of(m_settleNotes.cbegin() + m_settleNext, m_settleNotes.cend(),
                                           [this](const SAsideNote& note) {
                                               return !note.part && note.live == m_settleLive;
                                           });
            settled(m_settleLive + " was put back: an upload that was stopped had left it as " + m_settleAside +
                    (older ? QByteArray(" (the newest of the versions left aside, which now stands)")
                           : QByteArray()));
        } else if (!before.startsWith("350")) {
            // Nothing waits aside any more, and the live name was free: the
            // note stays.
            SettleSeen(m_settleAside, false);
            DecideAside(0, 0, 0);
        } else {
            m_settled += m_settleLive + " is on the server as " + m_settleAside +
                         ", where an upload that was stopped left it, and could not be put back" + reply + '\n';
        }
        break;
    case ESettleStep::eRemovingAside:
        if (last.startsWith('2')) {
            SettleSeen(m_settleAside, false);
            settled(m_settlePutBack.contains(m_settleLive)
                        ? m_settleAside + " was removed: an older version of " + m_settleLive +
                              " that an upload that was stopped had left"
                        : m_settleAside + " was removed: an upload that was stopped had left it beside the new " +
                              m_settleLive);
            break;
        }
        m_settleStep = ESettleStep::eAskingAside;
        Restart(SizeCommands({m_settleAside}));
        return;
    case ESettleStep::eRemovingPart: {
        // A part is never live: removed, or gone already, it needs no word.
        // One that stays is named, once: its note goes.
        const QByteArray removal = m_settlePartListed ? last : before;
        const bool gone = removal.startsWith('2') || (!m_settlePartListed && missing);
        if (gone)
            SettleSeen(m_settleAside, false);
        settled(gone ? QByteArray()
                     : m_settleAside + ", part of an upload of " + m_settleLive +
                           " that was stopped, could not be removed: please remove it" +
                           (removal.isEmpty() ? QByteArray() : " (the server's last reply: " + removal + ")"),
                !gone);
        break;
    }
    case ESettleStep::eAskingAside:
        // The new file stands: an older one that stays is named, once, and
        // its note goes.
        settled(missing
                    ? QByteArray()
                    : m_settleAside +
                          (m_settlePutBack.contains(m_settleLive) ? QByteArray(", an older version of ")
                                                                  : QByteArray(", the earlier version of ")) +
                          m_settleLive +
                          " that an upload that was stopped left, could not be removed: please remove it",
                !missing);
        break;
    }
    if (!SettleNext())
        FinishSettling(0);
}

void CFceChannel::FinishNotReplaced(const QByteArray& more)
{
    QByteArray detail = "the whole file is on the server as " + m_partName + more;
    if (!m_lastReply.isEmpty())
        detail += " (the server's last reply: " + m_lastReply + ")";
    Finish(eFceNotReplaced, detail);
}

QByteArray CFceChannel::AbsoluteOf(const QByteArray& name) const
{
    return m_serverDir == "/" ? '/' + name : m_serverDir + '/' + name;
}

void CFceChannel::Restart(const QList<QByteArray>& commands, const QByteArray& listed, bool dotNames)
{
    curl_multi_remove_handle(m_multi, m_easy);
    curl_easy_setopt(m_easy, CURLOPT_PREQUOTE, nullptr);
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
    for (const QByteArray& command : commands) {
        curl_slist* list = curl_slist_append(m_quote, command.constData());
        if (!list) {
            Finish(eFceNoHandle);
            return;
        }
        m_quote = list;
    }
    curl_easy_setopt(m_easy, CURLOPT_URL, UrlOf(listed.isEmpty() ? m_serverDir : listed).constData());
    curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_easy, CURLOPT_NOBODY, listed.isEmpty() ? 1L : 0L);
    // The names of a folder listed, those beginning with a dot asked for
    // too where dotNames.
    curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST,
                     listed.isEmpty() ? nullptr
                     : dotNames       ? "NLST -a"
                                      : "NLST");
    curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    curl_easy_setopt(m_easy, CURLOPT_PREQUOTE, m_quote);
    m_errorBuffer[0] = '\0';
    m_lastReply.clear();
    m_stepReplies.clear();
    m_renameFromAccepted = false;
    m_renamed = false;
    if (curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
        Finish(eFceNoHandle);
}

void CFceChannel::StartSizeCheck()
{
    // The same file without a body: libcurl asks for its SIZE and fetches
    // nothing.
    curl_multi_remove_handle(m_multi, m_easy);
    m_readFile.reset();
    m_putStep = EPutStep::eCheckingSize;
    curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    if (curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
        Finish(eFceNoHandle);
}

int CFceChannel::SizeCheckResult(CURLcode code, QByteArray& detail)
{
    // The server confirmed the transfer: only a size it tells and that
    // differs makes the upload fail. A server without SIZE, or one that
    // hides uploaded files, keeps the confirmation.
    curl_off_t held = -1;
    if (code != CURLE_OK ||
        curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &held) != CURLE_OK || held < 0 ||
        held == m_putSize)
        return 0;
    detail = "the server holds " + QByteArray::number(qint64(held)) + " of the " +
             QByteArray::number(m_putSize) + " bytes sent";
    return eFceIncomplete;
}

void CFceChannel::Finish(int result, const QByteArray& detail)
{
    // Taking the handle out in the middle of a transfer stops it; libcurl
    // then closes that connection and logs in again on the next operation.
    curl_multi_remove_handle(m_multi, m_easy);
    QString localError;
    switch (m_operation) {
    case EOperation::eConnect:
        if (result == 0) {
            m_connected = true;
            char* entry = nullptr;
            curl_easy_getinfo(m_easy, CURLINFO_FTP_ENTRY_PATH, &entry);
            m_serverDir = ResolvePath("/", entry ? QByteArray(entry) : QByteArray());
        }
        break;
    case EOperation::eChangeDir:
        if (result == 0)
            m_serverDir = m_targetDir;
        break;
    case EOperation::eGet:
        // The final flush and the sync are checked too: a full disk never
        // passes for a whole download.
        if (result == 0 && !m_saveFile->Commit()) {
            localError = m_saveFile->ErrorString();
            result = eFceLocalFile;
        }
        m_saveFile.reset();
        break;
    case EOperation::ePut:
        m_readFile.reset();
        // Done, the part took the name; else what became of it is for the
        // caller, or the next connection, to settle.
        ReleasePart(result == 0);
        break;
    case EOperation::eList:
        m_listBuffer = nullptr;
        break;
    case EOperation::eQuote:
    case EOperation::eNone:
        break;
    }
    curl_easy_setopt(m_easy, CURLOPT_PREQUOTE, nullptr);
    curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_slist_free_all(m_quote);
    m_quote = nullptr;
    if (result < 0) {
        long osError = 0;
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &osError);
        m_lastOsError = int(osError);
        m_lastFailure = result;
        m_lastFailureDetail = !detail.isEmpty()         ? detail
                              : result > -CURL_LAST     ? Scrub(QByteArray(m_errorBuffer))
                              : result == eFceLocalFile ? localError.toUtf8()
                                                        : QByteArray();
        m_lastFailureUnanswered = m_operation == EOperation::eConnect && m_lastReply.isEmpty();
        m_lastFailureIsNote = m_noteFailed;
    }
    m_noteFailed = false;
    m_restoreSent = false;
    // A move aside that nothing in this process can put back any more is
    // left to the next connection; so is one whose put an abort stopped
    // while the server put the new file in place: what to do with the file
    // aside depends on what the server did, which the next connection asks.
    if (m_restore.isEmpty() || result == eFceNoHandle || m_replaceUnknown)
        ReleaseInFlight();
    m_settleStep = ESettleStep::eNone;
    m_operation = EOperation::eNone;
    m_putStep = EPutStep::eSending;
    m_result = result;
}

void CFceChannel::DropKeptConnection()
{
    // An abort that came while libcurl waited for the end of a transfer
    // leaves the control connection in libcurl's cache with that reply
    // still to come. Shut down, libcurl finds it dead: the next operation
    // logs in anew and a close sends no QUIT that would wait for the
    // server.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(m_easy, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
}

void CFceChannel::TearDown()
{
    if (m_operation != EOperation::eNone)
        Finish(eFceAborted);
    // Cleaning up the multi handle closes the connections it keeps, with a
    // QUIT where the control connection still stands.
    if (m_multi)
        curl_multi_cleanup(m_multi);
    if (m_easy)
        curl_easy_cleanup(m_easy);
    m_multi = nullptr;
    m_easy = nullptr;
    m_connected = false;
    m_serverDir.clear();
    m_password.clear();
    m_restore.clear();
    ReleaseInFlight();
}

QByteArray CFceChannel::UrlOf(const QByteArray& folder, const QByteArray& name) const
{
    // "%2F" makes the path absolute: a plain "/" after the host only
    // separates it, and libcurl would start from the login folder.
    QByteArray url = "ftp://" + m_urlHost + "/%2F";
    for (const QByteArray& part : folder.split('/')) {
        if (!part.isEmpty())
            url += part.toPercentEncoding() + '/';
    }
    if (folder == "/")
        url += '/';
    return url + name.toPercentEncoding();
}

QByteArray CFceChannel::Scrub(QByteArray text) const
{
    if (!m_password.isEmpty())
        text.replace(m_password, "***");
    return text;
}

size_t CFceChannel::OnWrite(char* data, size_t size, size_t count, void* user)
{
    auto* channel = static_cast<CFceChannel*>(user);
    const size_t bytes = size * count;
    switch (channel->m_operation) {
    case EOperation::eList: {
        // The rest of a listing longer than the buffer is read and dropped,
        // so that the transfer ends normally.
        const int room = channel->m_listSize - 1 - channel->m_listUsed;
        const int taken = int(qMin<size_t>(bytes, size_t(qMax(room, 0))));
        std::memcpy(channel->m_listBuffer + channel->m_listUsed, data, size_t(taken));
        channel->m_listUsed += taken;
        channel->m_listBuffer[channel->m_listUsed] = '\0';
        return bytes;
    }
    case EOperation::eConnect:
        if (channel->m_settleStep == ESettleStep::eListing)
            channel->m_settleListing.append(data, qsizetype(bytes));
        return bytes;
    case EOperation::ePut:
        if (channel->m_putStep == EPutStep::eListingEarlier)
            channel->m_earlierListing.append(data, qsizetype(bytes));
        return bytes;
    case EOperation::eGet:
        // A short write stops the transfer with libcurl's write error.
        return channel->m_saveFile->Write(data, qint64(bytes)) ? bytes : 0;
    default:
        return bytes;
    }
}

size_t CFceChannel::OnRead(char* data, size_t size, size_t count, void* user)
{
    auto* channel = static_cast<CFceChannel*>(user);
    if (!channel->m_readFile)
        return 0;
    const qint64 read = channel->m_readFile->read(data, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

int CFceChannel::OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* channel = static_cast<CFceChannel*>(user);
    return channel->m_abort && !channel->IsMovingLiveFile() ? 1 : 0;
}

int CFceChannel::OnCloseSocket(void* user, curl_socket_t socket)
{
    // Closing a socket that still holds unread bytes (a TLS server's session
    // tickets on a data connection the client only wrote to) resets the
    // connection, and a reset drops what the system has not delivered yet:
    // the server would see an upload end early. So the socket closes only
    // once the server's system has taken every byte sent, for as long as the
    // server may take to answer, unless the operation is aborted; what came
    // in unread is read first.
    auto* channel = static_cast<CFceChannel*>(user);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kResponseTimeoutSecs);
    int unsent = 0;
    pollfd state{socket, 0, 0};
    // A reset or closed connection takes nothing more.
    while (!channel->m_abort && ::ioctl(socket, SIOCOUTQ, &unsent) == 0 && unsent > 0 &&
           std::chrono::steady_clock::now() < deadline) {
        if (::poll(&state, 1, kCloseWaitMs) < 0 || (state.revents & (POLLERR | POLLHUP | POLLNVAL)))
            break;
    }
    // The control connection, dropped while an upload's bytes went, may
    // still bring the server's reason (a full disk answers 452 as it drops
    // the transfer): it is waited for a moment and kept.
    const bool control = channel->m_operation == EOperation::ePut &&
                         channel->m_putStep == EPutStep::eSending && !channel->m_abort &&
                         IsPeerPort(socket, channel->m_controlPort);
    if (control) {
        pollfd reply{socket, POLLIN, 0};
        ::poll(&reply, 1, kClosingReplyWaitMs);
    }
    QByteArray kept;
    char sink[4096];
    for (qint64 drained = 0; drained < kLingerBytes;) {
        const ssize_t got = ::recv(socket, sink, sizeof sink, MSG_DONTWAIT);
        if (got <= 0)
            break;
        if (control)
            kept.append(sink, got);
        drained += got;
    }
    if (control && !kept.isEmpty())
        channel->m_closingReply = channel->Scrub(LastReplyLine(kept));
    return ::close(socket);
}

size_t CFceChannel::OnHeader(char* data, size_t size, size_t count, void* user)
{
    // libcurl hands every reply line of the control connection here; the
    // last line of a reply is three digits and a blank.
    auto* channel = static_cast<CFceChannel*>(user);
    const size_t bytes = size * count;
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    if (line.size() >= 4 && line[3] == ' ' && std::isdigit(static_cast<unsigned char>(line[0])) &&
        std::isdigit(static_cast<unsigned char>(line[1])) &&
        std::isdigit(static_cast<unsigned char>(line[2]))) {
        channel->m_lastReply = channel->Scrub(line);
        channel->m_stepReplies.append(channel->m_lastReply);
        const bool renaming =
            (channel->m_operation == EOperation::ePut &&
             (channel->m_putStep == EPutStep::eRenaming || channel->m_putStep == EPutStep::eMovingAside ||
              channel->m_putStep == EPutStep::eRenamingOverAside)) ||
            (channel->m_operation == EOperation::eConnect &&
             channel->m_settleStep == ESettleStep::eMovingBack);
        if (renaming && line.startsWith("350 "))
            channel->m_renameFromAccepted = true;
        else if (renaming && channel->m_renameFromAccepted && line[0] == '2')
            channel->m_renamed = true;
        // "*DELE" fails no step: only its refusal tells that the old file stayed.
        if (channel->m_operation == EOperation::ePut && channel->m_putStep == EPutStep::eRemovingAside &&
            (line[0] == '4' || line[0] == '5'))
            channel->m_deleteRefused = true;
        // The acceptance of AUTH: the login that follows goes encrypted.
        if (channel->m_operation == EOperation::eConnect &&
            (line.startsWith("234 ") || line.startsWith("334 ")))
            channel->m_encrypted = true;
    }
    return bytes;
}
