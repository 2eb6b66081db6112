// Shell operations, message boxes, system information and downloads of CUtils, and the libcurl set-up of
// every web fetch.
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

#include "Logger.h"
#include "Opener.h"
#include "PromptService.h"
#include "SafeFileWriter.h"
#include "StringTable.h"
#include "Utils.h"
#include "WebFetch.h"

namespace {

// What both libcurl callbacks receive through their user pointer. It owns nothing: the writer and
// the cancel function must outlive curl_easy_perform.
struct SDownload
{
    CSafeFileWriter* file;
    const std::function<bool()>* isCancelled;
    // Keeps a full disk apart from a network fault, since libcurl itself would only report that
    // writing the body failed.
    bool writeFailed = false;
};

// libcurl calls this for each piece of the body as it arrives. It must return the number of bytes
// taken, and any other number ends the transfer with an error.
size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<SDownload*>(user);
    const qint64 bytes = qint64(size * count);
    if (!download->file->Write(data, bytes)) {
        download->writeFailed = true;
        return 0; // stops the transfer
    }
    return size * count;
}

// Called by libcurl during the transfer, also while no data comes in. Returning 1 makes
// curl_easy_perform stop with an error, so a cancelled download takes the same path as a failed
// one. The function is tested before the call because calling an empty std::function throws.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* download = static_cast<SDownload*>(user);
    return (*download->isCancelled && (*download->isCancelled)()) ? 1 : 0;
}

// Logs the failure and gives it to the caller that asked for it.
void ReportDownloadFailure(const QUrl& url, const QString& reason, bool localFile, SDownloadFailure* failure)
{
    // Without user name and password: they never reach the log.
    CLogger::Log(QStringLiteral("Download of %1 failed: %2")
                     .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), reason));
    if (failure)
        *failure = {localFile, reason};
}
} // namespace

void BvnInitCurl()
{
    // Fetches may start on several threads: call_once makes the later ones wait until the first
    // has finished the initialisation.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void BvnSetWebFetchOptions(void* curl, int connectTimeoutSecs)
{
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are checked against this list of their own, so a server cannot lead a fetch
    // on to a file: or ftp: address.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this, libcurl may use signals to time out name lookups, which does not go with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt takes its value as a variadic argument and reads a long here, so the int
    // has to be converted.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(connectTimeoutSecs));
}

bool CUtils::OpenWithShell(const QString& pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    return COpener::Open(pathOrUrl);
}

void CUtils::ExploreFolder(const QString& folder, QWidget* owner)
{
    COpener::ExploreFolder(folder);
}

bool CUtils::DownloadURLToFile(const QString& url, const QString& path,
                               const std::function<bool()>& isCancelled, int timeLimitSecs,
                               int connectTimeoutSecs)
{
    return BvnDownloadURLToFile(url, path, isCancelled, timeLimitSecs, connectTimeoutSecs, nullptr);
}

// Returns true only after Commit has succeeded. Each failure is reported once through
// ReportDownloadFailure, and failure is left untouched on success. contentType may be filled even
// when the result is false, for example by a 404 page.
bool BvnDownloadURLToFile(const QString& url, const QString& path, const std::function<bool()>& isCancelled,
                          int timeLimitSecs, int connectTimeoutSecs, SDownloadFailure* failure,
                          QByteArray* contentType)
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || (address.scheme() != "http" && address.scheme() != "https")) {
        ReportDownloadFailure(address, QStringLiteral("only http and https addresses are fetched"), false,
                              failure);
        return false;
    }
    BvnInitCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        ReportDownloadFailure(address, QStringLiteral("the transfer could not be started"), false, failure);
        return false;
    }

    // The file appears only when all of it is on the disk: a failed transfer
    // or a full disk leaves none.
    CSafeFileWriter file(path);
    // Opened before the transfer, so an unwritable path costs no network access. From here on,
    // each early return has to release the curl handle.
    if (!file.Open()) {
        curl_easy_cleanup(curl);
        ReportDownloadFailure(address, file.ErrorString(), true, failure);
        return false;
    }
    SDownload download{&file, &isCancelled};
    const QByteArray encoded = address.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
    BvnSetWebFetchOptions(curl, connectTimeoutSecs);
    // This limit covers the whole transfer, connecting included; 0 means no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeLimitSecs));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    // Progress reports are off by default in libcurl: without this line Progress is never called
    // and cancelling has no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no answer arrived, which the range check below rejects.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const char* type = nullptr;
    // The string belongs to the curl handle, so it is copied before the cleanup.
    if (contentType && curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
        *contentType = type;
    curl_easy_cleanup(curl);

    // An HTTP error is still CURLE_OK to libcurl, with the error page written as the body. Only
    // the status check keeps a 404 page from being saved as the file.
    if (result != CURLE_OK || download.writeFailed || status < 200 || status > 299) {
        file.Cancel();
        ReportDownloadFailure(address,
                              download.writeFailed ? file.ErrorString()
                              : result != CURLE_OK ? QString::fromUtf8(curl_easy_strerror(result))
                                                   : QStringLiteral("status %1").arg(status),
                              download.writeFailed, failure);
        return false;
    }
    // The last data may fail to reach the disk only here, so this counts as a local failure too.
    if (!file.Commit()) {
        ReportDownloadFailure(address, file.ErrorString(), true, failure);
        return false;
    }
    return true;
}

int CUtils::ShowErrorBox(unsigned stringId)
{
    return BvnMessageBox(BvnLoadString(stringId), EMessageButtons::OK, EMessageIcon::Error, stringId);
}

int CUtils::ShowErrorBox(const QString& text)
{
    return BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error);
}

int CUtils::GetWindowsVersion()
{
    // No Windows version applies here: "any other system".
    return 0;
}

QString CUtils::GetInternetErrorText(int code)
{
    // The range check comes first because the cast is only meaningful for libcurl's own codes.
    // Other numbers get the hexadecimal text: 12007 becomes "Unknown Error Code:2ee7".
    if (code >= 0 && code < CURL_LAST) {
        const char* text = curl_easy_strerror(CURLcode(code));
        // libcurl answers this for the numbers it leaves unused.
        if (text && qstrcmp(text, "Unknown error") != 0)
            return QString::fromUtf8(text);
    }
    return QString::asprintf("Unknown Error Code:%x", unsigned(code));
}
