#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// libcurl, initialised once per process, and the options every fetch of a
// web address takes: http and https only (redirects too, at most ten),
// certificates and host names verified, no signals, and a time limit for the
// connection. curl is a libcurl easy handle (CURL*), so that this header
// needs no libcurl.
void BvnInitCurl();
void BvnSetWebFetchOptions(void* curl, int connectTimeoutSecs);

// Why a fetch into a file failed: the local file (the system's reason, "No
// space left on device") or the transfer.
struct SDownloadFailure
{
    bool localFile = false; // the file could not be written
    QString reason;
};

// CUtils::DownloadURLToFile, which fetches through this; failure, when
// given, says why a fetch failed, and contentType, when given, receives the
// answer's Content-Type header (the charset a server names for a page).
bool BvnDownloadURLToFile(const QString& url, const QString& path, const std::function<bool()>& isCancelled,
                          int timeLimitSecs, int connectTimeoutSecs, SDownloadFailure* failure,
                          QByteArray* contentType = nullptr);
