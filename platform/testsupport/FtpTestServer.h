#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <memory>

class QProcess;
class QTemporaryDir;

// A real FTP server for tests: pyftpdlib (ftptestserver.py) run by Debian's
// python3 as an ordinary process, on 127.0.0.1 at a port the system picks,
// with one user (kUser, kPassword) whose root is a new temporary folder and
// who may do everything, changing modes included; with TLS it offers
// explicit TLS with the certificate of CertificateFile. The destructor stops
// it.
class CFtpTestServer
{
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "Pa55-w0rd-xyz";
    // A user of the same root (password kPassword) who may list and
    // download but not change anything.
    static constexpr const char* kReadOnlyUser = "tester-reader";
    // A user of the same root (password kPassword) who may do everything
    // but delete.
    static constexpr const char* kNoDeleteUser = "tester-keeper";

    explicit CFtpTestServer(bool tls = false);
    ~CFtpTestServer();
    CFtpTestServer(const CFtpTestServer&) = delete;
    CFtpTestServer& operator=(const CFtpTestServer&) = delete;

    // Uploads to the server (started next) receive at most that many bytes
    // a second; 0, the default: no limit. Not with TLS.
    void SetUploadLimit(int bytesPerSecond) { m_uploadLimit = bytesPerSecond; }
    // Uploads to the server (started next) keep only that many bytes yet
    // are answered as complete, as by a server that lost their end; 0, the
    // default: kept whole.
    void SetUploadKeep(int bytes) { m_uploadKeep = bytes; }
    // The server (started next) refuses renames: 502, it knows no RNFR; 550,
    // it takes RNFR and refuses RNTO, as for an account without that right.
    void SetRefuseRename(int code) { m_refuseRename = code; }
    // The server (started next) refuses (550) only a rename onto a name
    // that is taken, as servers that never replace a file by a rename.
    void SetRefuseRenameOverFile(bool refuse) { m_refuseRenameOver = refuse; }
    // The server's listings (started next) leave out names that start with
    // a dot, as many servers' do.
    void SetHideDotFiles(bool hide) { m_hideDotFiles = hide; }
    // The server's listings (started next) leave out only names that start
    // with ".ht", and show other names that start with a dot.
    void SetHideHtFiles(bool hide) { m_hideHtFiles = hide; }
    // The server (started next) renames by a copy under the new name and
    // then the removal of the original; a hold of "COPIED <new name>"
    // (HoldCommand) keeps the original until its release, the rename
    // unanswered.
    void SetRenameByCopy(bool copy) { m_renameByCopy = copy; }
    // The server's disk (started next) takes that many bytes of uploads in
    // all; the upload that passes it keeps what fitted and is refused (452).
    void SetStorageLeft(qint64 bytes) { m_storageLeft = bytes; }
    // The running server's session that serves the next count renames
    // answers nothing more after the last of them ("-- stalled" in the
    // command log); later sessions are served as before.
    bool StallAfterRenames(int count);
    // The next command line of any session of the running server that
    // matches pattern (a regular expression, searched in the line) is held
    // unserved, "-- held N" in the command log, until Release(N); N, or 0
    // when the order could not be given. Orders given earlier match first.
    // A held command is carried out on its release even where its session
    // ended meanwhile, as by a server still busy with it ("-- served N after
    // the session ended").
    int HoldCommand(const QString& pattern);
    // Whether the hold's command has arrived and waits.
    bool IsHeld(int hold) const;
    // Lets the hold's command be served.
    bool Release(int hold);
    // Waits until the released hold's command was carried out, in its
    // session or after it ended ("-- served N" in the command log), for at
    // most timeoutMs; whether it was.
    bool WaitServed(int hold, int timeoutMs = 60000) const;
    // Waits until the command log holds a match of line (multi-line: ^ and
    // $ match at each line), for at most timeoutMs; its first match, none
    // when the time ran out. The end of each upload is logged as
    // "-- received N bytes for NAME" (N: the bytes it brought, NAME: the
    // file's name on the server).
    QRegularExpressionMatch WaitLogged(const QRegularExpression& line, int timeoutMs = 60000) const;
    // Whether kNoDeleteUser may delete on the running server from its next
    // command on, as where the host changed the account's rights; false when
    // the order could not be given.
    bool SetNoDeleteUserMayDelete(bool mayDelete);
    // The next command line of any session of the running server that
    // matches pattern is answered 550 and not served ("-- refused N" in the
    // command log); false when the order could not be given.
    bool RefuseCommand(const QString& pattern);
    // The next command line of any session of the running server that
    // matches pattern ends its connection unanswered ("-- dropped N" in the
    // command log); false when the order could not be given.
    bool DropAtCommand(const QString& pattern);
    // Starts the server and waits until it listens; false, with Error(),
    // when it does not come up.
    bool Start();
    // Stops the server by its process id.
    void Stop();

    QString Error() const { return m_error; }
    int Port() const { return m_port; }
    // "127.0.0.1:PORT".
    QByteArray Address() const;
    // The user's root folder on disk.
    QString Root() const;
    // Every command line the server received, one a line (passwords masked).
    QString CommandLog() const;

    // A self-signed certificate for 127.0.0.1 (PEM), made with openssl on
    // first use; empty when it could not be made.
    static QString CertificateFile();
    // Its private key (PEM), beside it.
    static QString KeyFile();

private:
    bool m_tls;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    int m_uploadLimit = 0;
    int m_uploadKeep = 0;
    int m_refuseRename = 0;
    bool m_refuseRenameOver = false;
    bool m_hideDotFiles = false;
    bool m_hideHtFiles = false;
    bool m_renameByCopy = false;
    qint64 m_storageLeft = -1;
    int m_holds = 0; // orders to hold or refuse a command given
    QString m_error;
};
