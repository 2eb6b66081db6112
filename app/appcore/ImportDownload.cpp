#include "ImportDownload.h"

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <thread>

#include "StringUtils.h"
#include "Utils.h"

namespace {
// The fetch blocks; the caller's windows paint meanwhile but take no input,
// so nothing starts a second fetch.
bool FetchAway(const QString& address, const QString& path)
{
    QEventLoop loop;
    std::atomic<bool> done{false};
    bool fetched = false;
    std::thread worker([&] {
        fetched = CUtils::DownloadURLToFile(address, path);
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return fetched;
}
} // namespace

bool DownloadPageToImportFolder(const QString& address, QString& localPath, QString& error)
{
    const QString host = CStringUtils::GetHostFromURL(address);
    if (host.isEmpty()) {
        error = QStringLiteral("Invalid URL: ") + address;
        return false;
    }
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("ImportedForms"), folder) || folder.isEmpty()) {
        error = QStringLiteral("Failed getting download folder");
        return false;
    }
    localPath = CUtils::MakeNumberedFilePath(folder, host, QStringLiteral("html"));
    if (localPath.isEmpty() || !CUtils::CreateFoldersForFile(localPath)) {
        error = QStringLiteral("Failed creating local file ") + localPath;
        return false;
    }
    if (!FetchAway(address, localPath)) {
        error = QStringLiteral("Failed downloading the page from URL ") + address +
                QStringLiteral(". Please make sure that the URL is correct");
        return false;
    }
    return true;
}
