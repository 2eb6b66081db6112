/*
 * Sends HTTP requests through libcurl, and builds the signed commands for a form and reads its
 * refusals. Get loops over Perform and judges each redirect itself; Post makes a single request
 * and follows none. Perform fills an SSiteAnswer through callbacks that share an STransfer on its
 * stack. In the answer, received means that the transfer went through, whatever the status; for a
 * 3xx answer the body holds the target address instead of page text.
 */
#include "SiteRequest.h"

#include <QDateTime>
#include <QIODevice>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <curl/curl.h>

#include "WebFetch.h"

namespace {

constexpr long kConnectTimeoutSecs = 30;
constexpr int kMaxRedirects = 5;
// Bodies of failed answers are kept only this long, for the details.
constexpr qsizetype kMaxFailureBody = 4096;

struct STransfer
{
    CURL* curl = nullptr;
    QIODevice* sink = nullptr;
    SSiteAnswer* answer = nullptr;
    const CSiteRequest::ProgressFunction* progress = nullptr;
    bool sinkFailed = false;
};

long CurrentStatus(CURL* curl)
{
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<STransfer*>(user);
    const size_t bytes = size * count;
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    // Takes the words after the status code: "HTTP/1.1 404 Not Found" gives "Not Found". A later
    // status line, after an interim 100 answer for instance, replaces them, and a line without
    // words leaves the reason empty.
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.split(' ');
        transfer->answer->reason = QString::fromUtf8(parts.mid(2).join(' '));
    }
    return bytes;
}

// Only a successful answer reaches the sink; others are kept short for the
// details, and the body of a redirect is dropped.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<STransfer*>(user);
    const size_t bytes = size * count;
    const long status = CurrentStatus(transfer->curl);
    if (status >= 300 && status <= 399)
        return bytes;
    if (status >= 200 && status <= 299 && transfer->sink) {
        if (transfer->sink->write(data, qint64(bytes)) != qint64(bytes)) {
            // Returning fewer bytes than were given makes libcurl end the transfer; the flag lets
            // Perform tell this from a network error.
            transfer->sinkFailed = true;
            return 0;
        }
        return bytes;
    }
    QByteArray& body = transfer->answer->body;
    // Without a sink a successful body is kept whole. A failed one stops at 4096 bytes and the
    // rest is accepted but dropped: with 4000 held, a block of 500 adds 96.
    if (status >= 200 && status <= 299)
        body.append(data, qsizetype(bytes));
    else if (body.size() < kMaxFailureBody)
        body.append(data, qMin(qsizetype(bytes), kMaxFailureBody - body.size()));
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<STransfer*>(user);
    if (!*transfer->progress)
        return 0;
    // True from the caller means go on; a nonzero return to libcurl aborts the transfer.
    if ((*transfer->progress)(qint64(downloadNow), qint64(downloadTotal)))
        return 0;
    transfer->answer->cancelled = true;
    return 1;
}

// A redirect may go on only to the same server, never from https to http.
bool IsSameServer(const QUrl& from, const QUrl& to)
{
    const bool secureFrom = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const bool secureTo = to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (secureFrom && !secureTo)
        return false;
    // A missing port counts as the scheme's own, so under https an address with :443 matches one
    // without. The schemes must be equal, hence http to https is not followed either.
    return from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           from.port(secureFrom ? 443 : 80) == to.port(secureTo ? 443 : 80) && secureFrom == secureTo;
}

} // namespace

SSiteAnswer CSiteRequest::Get(const QUrl& url, QIODevice* sink)
{
    QUrl address = url;
    for (int redirects = 0;; ++redirects) {
        // The same sink can serve each round, since OnBody writes nothing of a 3xx answer to it.
        SSiteAnswer answer = Perform(address, nullptr, sink);
        if (!answer.received || answer.status < 300 || answer.status > 399 || !m_bFollowRedirects)
            return answer;
        if (answer.body.isEmpty())
            return answer;
        const QUrl next = address.resolved(QUrl(QString::fromUtf8(answer.body)));
        // With a limit of 5 at most six requests go out. A sixth redirect, or one to another
        // server, is returned as it is, so the caller sees the 3xx status.
        if (redirects >= kMaxRedirects || !IsSameServer(address, next))
            return answer;
        address = next;
    }
}

SSiteAnswer CSiteRequest::Post(const QUrl& url, const QByteArray& body, QIODevice* sink)
{
    return Perform(url, &body, sink);
}

SSiteAnswer CSiteRequest::Perform(const QUrl& url, const QByteArray* postBody, QIODevice* sink)
{
    SSiteAnswer answer;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        answer.error = QStringLiteral("not an http or https address");
        return answer;
    }
    BvnInitCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = QStringLiteral("the web library could not start a request");
        return answer;
    }
    STransfer transfer;
    transfer.curl = curl;
    transfer.sink = sink;
    transfer.answer = &answer;
    transfer.progress = &m_progress;

    const QByteArray address = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    BvnSetWebFetchOptions(curl, int(kConnectTimeoutSecs));
    // Redirects are judged here, one by one (Get).
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // A server that stops sending for a minute ends the request.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    if (postBody) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size is given because the body may hold zero bytes. libcurl keeps only the pointer
        // to the data, so the body must live until curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(curl);
    answer.status = CurrentStatus(curl);
    char* redirect = nullptr;
    // The text belongs to the curl handle, so it is copied before curl_easy_cleanup. libcurl has
    // already made a relative target absolute.
    if (answer.status >= 300 && answer.status <= 399 &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
        answer.body = QByteArray(redirect);
    curl_easy_cleanup(curl);

    // A stop from OnProgress or OnBody also comes back as an error code, so the flags are asked
    // before libcurl's own text to name the real cause.
    if (result == CURLE_OK) {
        answer.received = true;
    } else if (answer.cancelled) {
        answer.error = QStringLiteral("cancelled");
    } else if (transfer.sinkFailed) {
        answer.error = QStringLiteral("the local file could not be written: ") + sink->errorString();
    } else {
        answer.error = QString::fromUtf8(curl_easy_strerror(result));
    }
    return answer;
}

namespace SiteCommand {

namespace {
QString Encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QUrl Build(const QString& formURL, const QList<QPair<QString, QString>>& parameters)
{
    QUrl url(formURL.trimmed());
    // A query the address already has is kept: "a=1" becomes "a=1&bvn_app_command=ping".
    QString query = url.query(QUrl::FullyEncoded);
    for (const auto& [name, value] : parameters) {
        if (!query.isEmpty())
            query += u'&';
        // Encoding both sides keeps an '&' or '=' inside a value from splitting it.
        query += Encoded(name) + u'=' + Encoded(value);
    }
    url.setQuery(query, QUrl::StrictMode);
    url.setFragment(QString());
    return url;
}
} // namespace

QUrl MakeUrl(const QString& formURL, const QString& command, const QList<QPair<QString, QString>>& more)
{
    return Build(formURL,
                 QList<QPair<QString, QString>>{{QStringLiteral("bvn_app_command"), command}} + more);
}

// An HMAC-SHA256 over the four parts, joined by line breaks, as 64 hex digits. The receiver has to
// build the very same bytes, so the order and the separators cannot change on one side alone.
QByteArray Signature(const QString& key, const QString& command, qint64 time, const QByteArray& nonce,
                     const QByteArray& detail)
{
    const QByteArray text = command.toUtf8() + '\n' + QByteArray::number(time) + '\n' + nonce + '\n' + detail;
    return QMessageAuthenticationCode::hash(text, key.toUtf8(), QCryptographicHash::Sha256).toHex();
}

QUrl MakeSignedUrl(const QString& formURL, const QString& key, const QString& command,
                   const QByteArray& detail, const QList<QPair<QString, QString>>& more)
{
    const qint64 time = QDateTime::currentSecsSinceEpoch();
    // Sixteen random bytes, filled as four 32-bit numbers and sent as 32 hex digits. The time and
    // nonce that are signed must be the ones sent, or the receiver could not recompute the
    // signature.
    QByteArray random(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const QByteArray nonce = random.toHex();
    return MakeUrl(formURL, command,
                   QList<QPair<QString, QString>>{
                       {QStringLiteral("bvn_time"), QString::number(time)},
                       {QStringLiteral("bvn_nonce"), QString::fromLatin1(nonce)},
                       {QStringLiteral("bvn_sig"), QString::fromLatin1(Signature(key, command, time, nonce, detail))}} +
                       more);
}

// The query can carry a signature and the user info a password, so both are left out of the text.
// An address that does not parse gives an empty text, for which PingInstallForm has a fallback.
QString ForMessages(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

QString ForMessages(const QString& url)
{
    return ForMessages(QUrl(url.trimmed()));
}

QString DescribeFailure(const QUrl& url, const SSiteAnswer& answer)
{
    QString text = QStringLiteral("Address: ") + ForMessages(url);
    if (!answer.received) {
        text += QStringLiteral("\nNo answer: ") + answer.error;
        return text;
    }
    text += QStringLiteral("\nStatus: %1").arg(answer.status);
    if (!answer.reason.isEmpty())
        text += u' ' + answer.reason;
    if (answer.status >= 300 && answer.status <= 399) {
        text += QStringLiteral("\nThe server sent the request to another address, which is not followed: ") +
                ForMessages(QString::fromUtf8(answer.body));
    } else {
        QString said = QString::fromUtf8(answer.body.left(300)).simplified();
        said.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        if (!said.isEmpty())
            text += QStringLiteral("\nThe server said: ") + said;
    }
    return text;
}

QString Refusal(const SSiteAnswer& answer)
{
    // "bvn-refusal: KIND" on the first line, the text on the second.
    if (!answer.received || answer.IsSuccess())
        return {};
    // What the page printed before it (a line break after a closing tag, a
    // byte order mark of a script file) does not count.
    const QString text = QString::fromUtf8(answer.body);
    static const QString marker = QStringLiteral("bvn-refusal: ");
    const qsizetype at = text.indexOf(marker);
    // Only white space may stand before the marker, so a page that merely mentions it further on
    // is no refusal.
    if (at < 0 || !text.left(at).trimmed().isEmpty())
        return {};
    const QStringList lines = text.mid(at + marker.size()).split(u'\n');
    const QString kind = lines.value(0).trimmed();
    // The rest of the marker's line is the kind and the next line the text: kind x followed by the
    // line "No access" gives "No access". The kind "key" gives nothing, which leaves the wording
    // to the caller.
    if (kind.isEmpty() || kind == QLatin1String("key") || lines.size() < 2)
        return {};
    return lines.value(1).trimmed();
}

bool IsSafeRemoteName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // With separators and the two dot names refused, the name stays a single entry of its folder;
    // ".htaccess" and names with spaces pass. The category test adds the control characters from
    // 0x80 to 0x9F.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace SiteCommand
