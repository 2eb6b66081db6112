/*
 * Answers HTTP requests on a loopback port so that tests can talk to a real server. The
 * constructor opens the listener and starts a thread that runs Serve, which takes one connection
 * at a time, records the request, sends what the handler returns and closes. The recorded requests
 * are shared with the test's thread under m_mutex. The handler runs on the server's thread without
 * that lock, so it must guard its own data.
 */
#include "WebTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

QByteArray SWebTestRequest::Header(const QByteArray& name) const
{
    // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes. The first match wins.
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}

CWebTestServer::CWebTestServer(std::function<QByteArray(const SWebTestRequest&)> handler)
    : m_handler(std::move(handler))
{
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the system choose a free port, which getsockname reads back. After a failure no
    // thread is started.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 8) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CWebTestServer::~CWebTestServer()
{
    Stop();
}

void CWebTestServer::Stop()
{
    // The thread is joined before the listener closes, so Serve never polls a closed descriptor. A
    // second call finds nothing left to join or close.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    m_listener = -1;
}

QString CWebTestServer::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_nPort).arg(path);
}

QList<SWebTestRequest> CWebTestServer::Requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

QByteArray CWebTestServer::Answer(int status, const QByteArray& reason, const QByteArray& body,
                                  const QByteArray& extraHeaders)
{
    // Each extra header must end with "\r\n", because the blank line follows directly.
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extraHeaders + "\r\n" + body;
}

void CWebTestServer::Serve()
{
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 20 ms limit lets the loop notice m_stop without a connection.
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Reads the request head; requests here carry no body.
        QByteArray received;
        while (!received.contains("\r\n\r\n") && received.size() < 65536) {
            pollfd reading{connection, POLLIN, 0};
            if (poll(&reading, 1, 5000) <= 0)
                break;
            char buffer[4096];
            const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            received.append(buffer, count);
        }
        SWebTestRequest request;
        const qsizetype lineEnd = received.indexOf("\r\n");
        const QList<QByteArray> requestLine = received.left(lineEnd).split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        // In "GET / HTTP/1.1\r\nHost: a\r\n\r\n" lineEnd is 14 and the blank line is found at 23,
        // so 7 bytes from 16 give "Host: a".
        request.headers = received.mid(lineEnd + 2, received.indexOf("\r\n\r\n") - lineEnd - 2);
        {
            // Recorded before answering, so a client that has its reply finds its request in
            // Requests().
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.append(request);
        }
        const QByteArray answer = m_handler(request);
        // send may take only part of the answer, so the rest is sent in further rounds.
        for (qsizetype sent = 0; sent < answer.size();) {
            const ssize_t count =
                send(connection, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += count;
        }
        shutdown(connection, SHUT_WR);
        close(connection);
    }
}
