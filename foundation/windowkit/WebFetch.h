#pragma once

// libcurl, initialised once per process, and the options every fetch of a
// web address takes: http and https only (redirects too, at most ten),
// certificates and host names verified, no signals, and a time limit for the
// connection. curl is a libcurl easy handle (CURL*), so that this header
// needs no libcurl.
void BvnInitCurl();
void BvnSetWebFetchOptions(void* curl, int connectTimeoutSecs);
