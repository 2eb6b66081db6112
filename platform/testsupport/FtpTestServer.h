#pragma once

#include <QByteArray>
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
    QString m_error;
};
