#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A small HTTP server on 127.0.0.1 for code that blocks the test's thread
// while it fetches: it serves on a thread of its own, one connection at a
// time, and closes each connection after its answer.
struct SWebTestRequest
{
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray headers; // the header lines as sent
    // The value of a header (case-insensitive name); empty when missing.
    QByteArray Header(const QByteArray& name) const;
};

class CWebTestServer
{
public:
    // handler answers each request with the whole raw answer (status line,
    // headers, body); it runs on the server's thread.
    explicit CWebTestServer(std::function<QByteArray(const SWebTestRequest&)> handler);
    ~CWebTestServer();
    CWebTestServer(const CWebTestServer&) = delete;
    CWebTestServer& operator=(const CWebTestServer&) = delete;

    quint16 Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>" + path.
    QString Url(const QString& path) const;
    QList<SWebTestRequest> Requests() const;
    // Stops serving and frees the port.
    void Stop();

    // An answer with a content length.
    static QByteArray Answer(int status, const QByteArray& reason, const QByteArray& body,
                             const QByteArray& extraHeaders = QByteArray());

private:
    void Serve();

    std::function<QByteArray(const SWebTestRequest&)> m_handler;
    int m_listener = -1;
    quint16 m_nPort = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<SWebTestRequest> m_requests;
};
