/*
 * Runs the Python FTP server as a child process and steers it through files in a temporary folder.
 * Options set beforehand become command line arguments in Start; orders to the running server are
 * small files beside commands.log, and what came of them is read back by polling that log. Orders
 * need the folder that Start makes, and fail without it. Stop ends the process but keeps the
 * folder, so the log and the root can still be examined until the next Start or the destructor.
 */
#include "FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {
// Debian's own: another python3 found first on the PATH may lack pyftpdlib.
const char* const kPython = "/usr/bin/python3";
constexpr int kStartMs = 20000;
} // namespace

CFtpTestServer::CFtpTestServer(bool tls) : m_tls(tls) {}

CFtpTestServer::~CFtpTestServer()
{
    Stop();
}

QString CFtpTestServer::CertificateFile()
{
    // Both statics are set up once per program, so all servers share one certificate. A failure is
    // remembered too: the path then stays empty and openssl is not tried again. The folder goes
    // when the program ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        if (!folder.isValid())
            return QString();
        const QString cert = folder.filePath("cert.pem");
        QProcess openssl;
        // The key is written without a passphrase (-nodes), so nothing has to prompt for one when
        // it is loaded.
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                       "-keyout", folder.filePath("key.pem"), "-out", cert});
        if (!openssl.waitForFinished(kStartMs) || openssl.exitCode() != 0 || !QFile::exists(cert))
            return QString();
        return cert;
    }();
    return path;
}

QString CFtpTestServer::KeyFile()
{
    // Only of use when CertificateFile is not empty, which Start checks before it asks for the
    // key.
    return QFileInfo(CertificateFile()).absolutePath() + "/key.pem";
}

bool CFtpTestServer::Start()
{
    // Start may be called again: the options stay set, while the old folder goes with its root,
    // log and orders. m_holds is not reset, so after two holds the next one is number 3 on the new
    // server too.
    Stop();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid() || !QDir(m_folder->path()).mkdir("root")) {
        m_error = "no temporary folder";
        return false;
    }
    // With -I Python ignores the PYTHON* environment variables and the user's own site folder, so
    // the caller's environment does not change which modules load.
    QStringList arguments{"-I",         BVN_FTP_TEST_SERVER_SCRIPT,
                          "--root",     Root(),
                          "--user",     kUser,
                          "--password", kPassword,
                          "--log",      m_folder->filePath("commands.log")};
    if (m_uploadLimit > 0)
        arguments << "--upload-limit" << QString::number(m_uploadLimit);
    if (m_uploadKeep > 0)
        arguments << "--upload-keep" << QString::number(m_uploadKeep);
    if (m_refuseRename > 0)
        arguments << "--refuse-rename" << QString::number(m_refuseRename);
    if (m_refuseRenameOver)
        arguments << "--refuse-rename-over";
    if (m_hideDotFiles)
        arguments << "--hide-dot-files";
    if (m_hideHtFiles)
        arguments << "--hide-ht-files";
    if (m_renameByCopy)
        arguments << "--rename-by-copy";
    // Here 0 is a real value, a disk that is already full; only a negative number means no limit.
    if (m_storageLeft >= 0)
        arguments << "--quota" << QString::number(m_storageLeft);
    if (m_tls) {
        if (CertificateFile().isEmpty()) {
            m_error = "openssl made no certificate";
            return false;
        }
        arguments << "--cert" << CertificateFile() << "--key" << KeyFile();
    }
    m_process = std::make_unique<QProcess>();
    m_process->start(kPython, arguments);
    // The server prints its port once it listens.
    while (!m_process->canReadLine() && m_process->state() != QProcess::NotRunning)
        m_process->waitForReadyRead(kStartMs);
    bool ok = false;
    // The first line of output must be the port alone: "40213\n" is trimmed and gives 40213. Where
    // the process ended without a line, ok stays false.
    m_port = m_process->canReadLine() ? m_process->readLine().trimmed().toInt(&ok) : 0;
    if (!ok || m_port <= 0) {
        // The error output has to be read before Stop, which destroys the process object holding
        // it.
        m_error = "the FTP server did not start: " + QString::fromUtf8(m_process->readAllStandardError());
        Stop();
        return false;
    }
    return true;
}

void CFtpTestServer::Stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate(); // SIGTERM to its process id
        // The server gets five seconds to end by itself before it is killed; the second wait
        // collects the killed process before its object is destroyed.
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

bool CFtpTestServer::StallAfterRenames(int count)
{
    if (!m_folder)
        return false;
    // Written whole before the server may read it.
    const QString order = m_folder->filePath("commands.log.stall");
    QFile file(order + ".new");
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(count)) < 0)
        return false;
    file.close();
    return QFile::rename(order + ".new", order);
}

namespace {
// Writes text whole into path before the server may read it.
bool WriteOrder(const QString& path, const QByteArray& text)
{
    // The text goes to a ".new" file that is then renamed, so the final name never shows a
    // half-written order. QFile::rename does not replace an existing file: a second order of the
    // same name fails while the first is still there.
    QFile file(path + ".new");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0)
        return false;
    file.close();
    return QFile::rename(path + ".new", path);
}
} // namespace

int CFtpTestServer::HoldCommand(const QString& pattern)
{
    if (!m_folder)
        return 0;
    // Numbers start at 1, which leaves 0 free to report failure. RefuseCommand and DropAtCommand
    // draw on the same counter and file names, and the first line of the file tells the kinds
    // apart: a first hold of "^STOR" writes "hold" and "^STOR" into commands.log.hold-1.
    const int hold = ++m_holds;
    return WriteOrder(m_folder->filePath("commands.log.hold-" + QString::number(hold)),
                      "hold\n" + pattern.toUtf8())
               ? hold
               : 0;
}

bool CFtpTestServer::RefuseCommand(const QString& pattern)
{
    return m_folder && WriteOrder(m_folder->filePath("commands.log.hold-" + QString::number(++m_holds)),
                                  "refuse\n" + pattern.toUtf8());
}

bool CFtpTestServer::DropAtCommand(const QString& pattern)
{
    return m_folder && WriteOrder(m_folder->filePath("commands.log.hold-" + QString::number(++m_holds)),
                                  "drop\n" + pattern.toUtf8());
}

bool CFtpTestServer::SetNoDeleteUserMayDelete(bool mayDelete)
{
    if (!m_folder)
        return false;
    // The file's presence alone grants the right, its text does not matter. Taking the right away
    // also succeeds when the file was not there.
    const QString order = m_folder->filePath("commands.log.keeper-deletes");
    return mayDelete ? WriteOrder(order, "") : (QFile::remove(order) || !QFile::exists(order));
}

bool CFtpTestServer::IsHeld(int hold) const
{
    // The line end belongs to the search: without it, hold 1 would be found in "-- held 12".
    return CommandLog().contains("-- held " + QString::number(hold) + "\n");
}

bool CFtpTestServer::Release(int hold)
{
    return m_folder && WriteOrder(m_folder->filePath("commands.log.release-" + QString::number(hold)), "");
}

bool CFtpTestServer::WaitServed(int hold, int timeoutMs) const
{
    // In the session "-- served N" ends the line; after it " after ...".
    return WaitLogged(QRegularExpression(QStringLiteral("^-- served %1( |$)").arg(hold),
                                         QRegularExpression::MultilineOption),
                      timeoutMs)
        .hasMatch();
}

QRegularExpressionMatch CFtpTestServer::WaitLogged(const QRegularExpression& line, int timeoutMs) const
{
    QRegularExpression multiline = line;
    multiline.setPatternOptions(line.patternOptions() | QRegularExpression::MultilineOption);
    // The log is read whole each time and searched from its start, so a line logged before the
    // call counts as well; a pattern must tell a new event from an older one. The deadline is
    // tested after the search, so even a timeout of 0 looks once.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QRegularExpressionMatch match = multiline.match(CommandLog());
        if (match.hasMatch() || deadline.hasExpired())
            return match;
        QThread::msleep(10);
    }
}

QByteArray CFtpTestServer::Address() const
{
    return "127.0.0.1:" + QByteArray::number(m_port);
}

QString CFtpTestServer::Root() const
{
    return m_folder ? m_folder->filePath("root") : QString();
}

QString CFtpTestServer::CommandLog() const
{
    QFile file(m_folder ? m_folder->filePath("commands.log") : QString());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
