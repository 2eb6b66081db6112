#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

// The web requests of this library over libcurl: http and https only,
// certificates and host names verified. Redirects are followed only to the
// same host and port without leaving https, so that a signed address never
// reaches another server.

struct SSiteAnswer
{
    bool received = false; // a whole answer arrived
    bool cancelled = false;
    long status = 0;
    QString reason;  // the reason phrase of the status line
    QByteArray body; // unless a sink took it
    QString error;   // why no whole answer arrived

    bool IsSuccess() const { return received && status >= 200 && status <= 299; }
};

class CSiteRequest
{
public:
    // Bytes done and expected (0 while unknown); false stops the transfer.
    using ProgressFunction = std::function<bool(qint64 done, qint64 total)>;

    void SetProgress(ProgressFunction progress) { m_progress = std::move(progress); }
    void SetFollowRedirects(bool follow) { m_bFollowRedirects = follow; }

    // The body goes to sink when one is given, else into the answer.
    SSiteAnswer Get(const QUrl& url, QIODevice* sink = nullptr);
    // An application/x-www-form-urlencoded body.
    SSiteAnswer Post(const QUrl& url, const QByteArray& body, QIODevice* sink = nullptr);

private:
    SSiteAnswer Perform(const QUrl& url, const QByteArray* postBody, QIODevice* sink);

    ProgressFunction m_progress;
    bool m_bFollowRedirects = true;
};

namespace SiteCommand {

// The form processor's requests of the designer: the form's address with
// "bvn_app_command" and, when signed, the time, a random nonce (the
// processor takes a signed request once) and the HMAC-SHA256 (with the
// form's key) of the command, the time, the nonce and detail. Further
// parameters are added as given.
QUrl MakeUrl(const QString& formURL, const QString& command, const QList<QPair<QString, QString>>& more = {});
QUrl MakeSignedUrl(const QString& formURL, const QString& key, const QString& command,
                   const QByteArray& detail = {}, const QList<QPair<QString, QString>>& more = {});
QByteArray Signature(const QString& key, const QString& command, qint64 time, const QByteArray& nonce,
                     const QByteArray& detail);

// The address as messages show it: no query, fragment or user information.
QString ForMessages(const QString& url);
QString ForMessages(const QUrl& url);

// What failed, for an error's details: the address, and the status with its
// reason or the transfer's error.
QString DescribeFailure(const QUrl& url, const SSiteAnswer& answer);

// Why the form processor refused a request when it says so and the reason
// is not the form's key (its clock differs from this computer's by more
// than it takes, its record of the requests taken cannot be written, the
// request was taken before): its own text, which tells what to do; else
// empty.
QString Refusal(const SSiteAnswer& answer);

// A name the server gave that may become a local file name: not empty, "."
// or "..", and without "/", "\", NUL or other control characters.
bool IsSafeRemoteName(const QString& name);

} // namespace SiteCommand
