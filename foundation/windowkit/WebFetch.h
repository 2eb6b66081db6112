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

// CUtils::DownloadURLToFile that also gives the answer's Content-Type header
// (the charset a server names for a page) when contentType is not null.
bool BvnDownloadURLToFile(const QString& url, const QString& path, const std::function<bool()>& isCancelled,
                          int timeLimitSecs, int connectTimeoutSecs, QByteArray* contentType);
