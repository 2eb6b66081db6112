/*
 * Runs one blocking GET through a libcurl easy handle and turns libcurl's callbacks into status
 * texts. The constructor makes the handle, SendRequest sets the options, performs the request and
 * frees the handle, and Close ends the session whether or not a request was made. During the
 * request the callbacks share one SGrabTransfer on SendRequest's stack; they collect the body and
 * pass each step to ReportStatus, which calls the virtual OnStatusCallback.
 */
#include "WebGrabSession.h"

#include <QUrl>
#include <QWidget>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Utils.h"
#include "WebFetch.h"
#include "WindowText.h"

namespace {

// What the callbacks of one request share.
struct SGrabTransfer
{
    CWebGrabSession* session = nullptr;
    CURL* curl = nullptr;
    QByteArray* body = nullptr;
    bool resolving = false; // the resolving status was fed for the next socket
    bool connected = false; // a socket was opened and no request sent on it yet
    bool inHeaders = false; // between an answer's status line and its blank line
};

// The effective URL is that of the request under way, so after a redirect the new host is named.
// Without a URL the name is empty and the status is still reported.
QByteArray CurrentHost(CURL* curl)
{
    char* url = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &url) != CURLE_OK || !url)
        return QByteArray();
    return QUrl(QString::fromUtf8(url)).host().toUtf8();
}

QByteArray AddressText(const curl_sockaddr* address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address->family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr, text,
                  sizeof text);
    else if (address->family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr, text,
                  sizeof text);
    return QByteArray(text);
}

// Reports the lookup and leaves a mark, so that OnOpenSocket does not report it again for the next
// socket. Returning 0 lets libcurl go on; another value would abort the request.
int OnResolverStart(void*, void*, void* user)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_RESOLVING_NAME,
                                    CurrentHost(transfer->curl));
    transfer->resolving = true;
    return 0;
}

// The name is resolved when libcurl asks for a socket to an address.
curl_socket_t OnOpenSocket(void* user, curlsocktype, curl_sockaddr* address)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    CWebGrabSession* session = transfer->session;
    // Numeric hosts are not resolved, but the steps are reported alike.
    if (!transfer->resolving)
        session->ReportStatus(CWebGrabSession::INTERNET_STATUS_RESOLVING_NAME, CurrentHost(transfer->curl));
    // The mark serves one socket: if libcurl tries a second address after the same lookup, the
    // resolving step is reported again.
    transfer->resolving = false;
    session->ReportStatus(CWebGrabSession::INTERNET_STATUS_NAME_RESOLVED, AddressText(address));
    session->ReportStatus(CWebGrabSession::INTERNET_STATUS_CONNECTING_TO_SERVER);
    // This marks an opened socket, not a standing connection; OnBeforeRequest reports the
    // connection once libcurl is ready to send.
    transfer->connected = true;
    // SOCK_CLOEXEC keeps the socket out of programs this process starts. A failing call gives -1,
    // which libcurl takes as CURL_SOCKET_BAD.
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// Once this function is set, libcurl leaves the closing to it, so without close() here the
// descriptor would leak. The second status goes out whatever close() returned.
int OnCloseSocket(void* user, curl_socket_t socket)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_CLOSING_CONNECTION);
    const int result = close(socket);
    transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_CONNECTION_CLOSED);
    return result;
}

// Called once the connection stands, before each request is sent on it.
int OnBeforeRequest(void* user, char*, char*, int, int)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    // A further request on a reused connection, such as a redirect within the same host, finds the
    // flag cleared and reports only the sending.
    if (transfer->connected)
        transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_CONNECTED_TO_SERVER);
    transfer->connected = false;
    transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_SENDING_REQUEST);
    return CURL_PREREQFUNC_OK;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    const size_t bytes = size * count;
    // The first header line of an answer shows that the request went out, so both statuses are
    // reported from here. The blank line clears the flag, and a further answer, after a redirect
    // or a 401, reports them anew.
    if (!transfer->inHeaders) {
        transfer->inHeaders = true;
        transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_REQUEST_SENT);
        transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_RECEIVING_RESPONSE);
    }
    const QByteArray line(data, qsizetype(bytes));
    if (line == "\r\n" || line == "\n") {
        transfer->inHeaders = false;
        transfer->session->ReportStatus(CWebGrabSession::INTERNET_STATUS_RESPONSE_RECEIVED);
    }
    // Any other count would make libcurl fail the transfer; the same holds for OnBodyData.
    return bytes;
}

size_t OnBodyData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<SGrabTransfer*>(user);
    transfer->body->append(data, qsizetype(size * count));
    return size * count;
}
} // namespace

CWebGrabSession::CWebGrabSession()
{
    BvnInitCurl();
    m_hSession = curl_easy_init();
    m_bOpen = true;
    // Inside a constructor a virtual call reaches this class's own OnStatusCallback, not an
    // override; the same holds for Close when the destructor calls it.
    ReportStatus(INTERNET_STATUS_HANDLE_CREATED);
}

CWebGrabSession::~CWebGrabSession()
{
    Close();
}

// Returns when the answer is complete or the request has failed. body is appended to, not cleared,
// and may hold part of an answer after a failure, while status is then 0. So pass an empty buffer
// and use it only on true.
bool CWebGrabSession::SendRequest(const QUrl& url, const QString* userName, const QString* password,
                                  quint32& status, QByteArray& body, QString& error)
{
    status = 0;
    CURL* curl = static_cast<CURL*>(m_hSession);
    // The handle is null after the first request, after Close, or when curl_easy_init failed.
    if (!curl) {
        error = QStringLiteral("the session serves one request");
        return false;
    }
    SGrabTransfer transfer;
    transfer.session = this;
    transfer.curl = curl;
    transfer.body = &body;

    // Whatever the text held, only the address goes to libcurl: credentials
    // travel in the options below and nowhere else.
    const QByteArray address = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    BvnSetWebFetchOptions(curl, CUtils::kDownloadConnectTimeout);
    // Credentials never follow a redirect to another host.
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    // A server that stops sending for a minute ends the request, as the
    // system's receive time-out did.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    QByteArray user;
    QByteArray secret;
    if (userName || password) {
        user = userName ? userName->toUtf8() : QByteArray();
        secret = password ? password->toUtf8() : QByteArray();
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
        // The strongest scheme the server offers, after its first answer.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_ANY));
    }
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_FUNCTION, OnResolverStart);
    curl_easy_setopt(curl, CURLOPT_RESOLVER_START_DATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, OnOpenSocket);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, OnCloseSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, OnBeforeRequest);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBodyData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);

    // libcurl's own account of a failure, such as why a certificate was
    // not trusted.
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    const CURLcode result = curl_easy_perform(curl);
    // This and the system error below are read from the handle, so both must be fetched before the
    // cleanup.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The system's word on a connection that could not be made: refused,
    // no route to the host.
    long systemError = 0;
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &systemError);
    // The connection closes now, while the callbacks' data still lives; a
    // session serves one request.
    curl_easy_cleanup(curl);
    m_hSession = nullptr;
    if (result != CURLE_OK) {
        error = QString::fromUtf8(curl_easy_strerror(result));
        // The general reason gets a cause behind it: the system's text for a failed connection
        // with an error number, otherwise libcurl's detail. A cause that is empty or equal to the
        // reason is left off.
        const QString why = result == CURLE_COULDNT_CONNECT && systemError != 0
                                ? qt_error_string(int(systemError))
                                : QString::fromUtf8(detail).trimmed();
        if (!why.isEmpty() && why != error)
            error += QStringLiteral(": ") + why;
        return false;
    }
    status = quint32(code);
    return true;
}

void CWebGrabSession::Close()
{
    if (m_hSession)
        curl_easy_cleanup(static_cast<CURL*>(m_hSession));
    m_hSession = nullptr;
    // SendRequest clears the handle but not this flag, so the closing status still comes after a
    // request, and a second Close reports nothing.
    if (m_bOpen) {
        m_bOpen = false;
        ReportStatus(INTERNET_STATUS_HANDLE_CLOSING);
    }
}

void CWebGrabSession::ReportStatus(quint32 status, const QByteArray& name)
{
    // The length counts the closing zero: "abc" gives 4, and a status without a name gives 1 and
    // an empty text.
    OnStatusCallback(kContext, status, name.constData(), quint32(name.size() + 1));
}

void CWebGrabSession::OnStatusCallback(quintptr context, quint32 status, const void* info, quint32 infoLength)
{
    const auto name = [&] {
        return info && infoLength > 0 ? QString::fromUtf8(static_cast<const char*>(info)) : QString();
    };
    QString text;
    switch (status) {
    case INTERNET_STATUS_RESOLVING_NAME:
        text = QStringLiteral("Resolving name for %1").arg(name());
        break;
    case INTERNET_STATUS_NAME_RESOLVED:
        text = QStringLiteral("Resolved name for %1").arg(name());
        break;
    case INTERNET_STATUS_CONNECTING_TO_SERVER:
        text = QStringLiteral("Connecting to socket address ");
        break;
    case INTERNET_STATUS_CONNECTED_TO_SERVER:
        text = QStringLiteral("Connected to socket address");
        break;
    case INTERNET_STATUS_SENDING_REQUEST:
        text = QStringLiteral("Sending request...");
        break;
    case INTERNET_STATUS_REQUEST_SENT:
        text = QStringLiteral("Request sent");
        break;
    case INTERNET_STATUS_RECEIVING_RESPONSE:
    case INTERNET_STATUS_HANDLE_CREATED:
        return;
    case INTERNET_STATUS_RESPONSE_RECEIVED:
        text = QStringLiteral("Response received");
        break;
    case INTERNET_STATUS_CLOSING_CONNECTION:
        text = QStringLiteral("Closing the connection to the server");
        break;
    case INTERNET_STATUS_CONNECTION_CLOSED:
        text = QStringLiteral("Connection to the server closed");
        break;
    // Closing leaves the text empty, which also clears the status window.
    case INTERNET_STATUS_HANDLE_CLOSING:
        break;
    case INTERNET_STATUS_REQUEST_COMPLETE:
        if (info && infoLength == sizeof(SInternetAsyncResult)) {
            const auto* result = static_cast<const SInternetAsyncResult*>(info);
            text = QString::asprintf("Request complete, dwResult = %8.8X, dwError = %8.8X", result->dwResult,
                                     result->dwError);
        } else {
            text = QStringLiteral("Request complete");
        }
        break;
    default:
        text = QStringLiteral("Unknown status: %1").arg(status);
        break;
    }
    m_strLastStatus = text;
    if (m_pStatusWnd) {
        BvnSetWindowText(m_pStatusWnd, text);
        // The request blocks this thread's event loop, so the new text is painted at once instead
        // of waiting for it.
        m_pStatusWnd->repaint();
    }
}
