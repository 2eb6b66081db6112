/*
 * Fetches a page and repeats the request with credentials while the server answers 401. GetFile
 * holds the loop and the dialog, GetFileInternal checks the address and runs one attempt, and
 * ReadResponse turns the bytes into text. The status and error text kept in the object describe
 * the latest attempt, so callers read them after GetFile returns.
 */
#include "WebGrabEx.h"

#include <QUrl>

#include "DlgHTTPAuth.h"
#include "Logger.h"
#include "PromptService.h"
#include "StringUtils.h"
#include "WebGrabSession.h"

namespace {
constexpr quint32 kStatusOK = 200;
constexpr quint32 kStatusUnauthorized = 401;
} // namespace

CWebGrabEx::CWebGrabEx() = default;

CWebGrabEx::~CWebGrabEx() = default;

int CWebGrabEx::GetFile(const QString& address, QString& body)
{
    // The first attempt never sends credentials, remembered or not.
    quint32 status = GetFileInternal(address, body, nullptr, nullptr);
    m_dwLastStatus = status;
    QString errorMessage;
    // Cancelling leaves status at 401, so the result is 0 and body keeps the text of that answer.
    while (status == kStatusUnauthorized) {
        CDlgHTTPAuth dialog(address, nullptr);
        dialog.SetErrorMsg(errorMessage);
        if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
            break;
        const QString userName = dialog.GetUserNameW();
        const QString password = dialog.GetPassword();
        status = GetFileInternal(address, body, &userName, &password);
        m_dwLastStatus = status;
        // Shown by the next round's dialog; the first one opens with an empty message.
        if (status == kStatusUnauthorized)
            errorMessage = QStringLiteral("Error: Wrong username/password.");
    }
    return status == kStatusOK ? 1 : 0;
}

quint32 CWebGrabEx::GetFileInternal(const QString& address, QString& body, const QString* userName,
                                    const QString* password)
{
    m_strLastError.clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        // The address itself is not logged: it may carry a password.
        CLogger::Log(
            QStringLiteral("Page fetch: not an http or https address (scheme \"%1\")").arg(url.scheme()));
        m_strLastError = QStringLiteral("not an http or https address");
        return 0;
    }
    CWebGrabSession session;
    session.SetStatusWnd(m_pStatusWnd);
    quint32 status = 0;
    QByteArray received;
    QString error;
    // Any answer counts as success here, a 404 too: its text reaches body, and GetFile returns 0
    // for the status. Bytes of a broken-off answer stay in received and are dropped.
    if (session.SendRequest(url, userName, password, status, received, error)) {
        ReadResponse(received, body);
    } else {
        m_strLastError = error;
        CLogger::Log(
            QStringLiteral("Page fetch of %1 failed: %2")
                .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment),
                     error));
    }
    session.Close();
    return status;
}

int CWebGrabEx::ReadResponse(const QByteArray& received, QString& body)
{
    body.clear();
    CStringUtils::Utf8ToWide(received.constData(), body);
    return 1;
}
