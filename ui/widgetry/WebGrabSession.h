#pragma once

#include <QByteArray>
#include <QString>

class QUrl;
class QWidget;

// One HTTP session of the page fetch over libcurl. The progress of a request
// (resolving, connecting, sending, receiving, closing) reaches
// OnStatusCallback as the status numbers below, in that order, and becomes
// the last status text and the text of the status window, when one is set.
class CWebGrabSession
{
public:
    enum EInternetStatus : quint32 {
        INTERNET_STATUS_RESOLVING_NAME = 10,
        INTERNET_STATUS_NAME_RESOLVED = 11,
        INTERNET_STATUS_CONNECTING_TO_SERVER = 20,
        INTERNET_STATUS_CONNECTED_TO_SERVER = 21,
        INTERNET_STATUS_SENDING_REQUEST = 30,
        INTERNET_STATUS_REQUEST_SENT = 31,
        INTERNET_STATUS_RECEIVING_RESPONSE = 40,
        INTERNET_STATUS_RESPONSE_RECEIVED = 41,
        INTERNET_STATUS_CLOSING_CONNECTION = 50,
        INTERNET_STATUS_CONNECTION_CLOSED = 51,
        INTERNET_STATUS_HANDLE_CLOSING = 60,
        INTERNET_STATUS_HANDLE_CREATED = 70,
        INTERNET_STATUS_REQUEST_COMPLETE = 100,
    };
    // The information of INTERNET_STATUS_REQUEST_COMPLETE.
    struct SInternetAsyncResult
    {
        quint32 dwResult;
        quint32 dwError;
    };
    static constexpr quintptr kContext = 1;

    CWebGrabSession();
    virtual ~CWebGrabSession();
    CWebGrabSession(const CWebGrabSession&) = delete;
    CWebGrabSession& operator=(const CWebGrabSession&) = delete;

    // The window whose text shows the progress (borrowed; may be null).
    void SetStatusWnd(QWidget* window) { m_pStatusWnd = window; }
    const QString& GetLastStatusText() const { return m_strLastStatus; }

    // The one GET of the session: url (http or https only, certificates
    // verified, redirects followed). The user name and password, when given, are offered only to
    // the host of url. true with the answer's status and body bytes; false
    // with libcurl's reason when no answer came.
    bool SendRequest(const QUrl& url, const QString* userName, const QString* password, quint32& status,
                     QByteArray& body, QString& error);
    // Closes the connections and the session; the destructor does it too.
    void Close();

    // info: for the name statuses a zero-terminated UTF-8 name; for
    // INTERNET_STATUS_REQUEST_COMPLETE an SInternetAsyncResult.
    virtual void OnStatusCallback(quintptr context, quint32 status, const void* info, quint32 infoLength);

    // Feeds one status with an optional name (used by the transfer's
    // callbacks).
    void ReportStatus(quint32 status, const QByteArray& name = QByteArray());

private:
    void* m_hSession = nullptr; // the libcurl handle, until its request is done
    bool m_bOpen = false;
    QWidget* m_pStatusWnd = nullptr;
    QString m_strLastStatus;
};
