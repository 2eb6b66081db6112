#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Fetches one address by HTTP GET into a text, on the calling thread. When
// the server answers 401 the user is asked for a user name and password
// (CDlgHTTPAuth) until the server accepts them or the user cancels.
class CWebGrabEx
{
public:
    CWebGrabEx();
    virtual ~CWebGrabEx();

    // The window whose text shows the connection's progress (may be null).
    void SetStatusWnd(QWidget* window) { m_pStatusWnd = window; }
    // 1 when the final answer has status 200, else 0; body holds the text of
    // the last answer read. Network failures give 0 (logged), never an
    // exception.
    int GetFile(const QString& address, QString& body);
    // The HTTP status of the latest attempt; 0 when none was obtained.
    quint32 GetLastStatus() const { return m_dwLastStatus; }
    // Why the latest attempt got no answer ("Couldn't connect to server:
    // Connection refused"); empty when an answer came.
    QString GetLastError() const { return m_strLastError; }

protected:
    // One GET attempt; credentials only when given (null for none). 0 and
    // the body unchanged when the address is no http or https address or no
    // answer came.
    quint32 GetFileInternal(const QString& address, QString& body, const QString* userName,
                            const QString* password);
    // The answer's bytes up to the first zero byte, decoded from UTF-8.
    int ReadResponse(const QByteArray& received, QString& body);

private:
    quint32 m_dwLastStatus = 0;
    QString m_strLastError;
    QWidget* m_pStatusWnd = nullptr;
};
