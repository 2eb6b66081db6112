#include "ImportDownload.h"

#include <QEventLoop>
#include <QFile>
#include <QMetaObject>

#include <atomic>
#include <thread>

#include "FormImport.h"
#include "ModalWork.h"
#include "PageCharset.h"
#include "StringUtils.h"
#include "Utils.h"
#include "WebFetch.h"

namespace {
// The fetch blocks; the caller's windows paint meanwhile but take no input,
// so nothing starts a second fetch.
bool FetchAway(const QString& address, const QString& path, SDownloadFailure& failure,
               QByteArray& contentType)
{
    QEventLoop loop;
    std::atomic<bool> done{false};
    bool fetched = false;
    std::thread worker([&] {
        // Nobody waits for the page once the program ends.
        fetched = BvnDownloadURLToFile(
            address, path, [] { return BvnIsProgramEnding(); }, CUtils::kDownloadTimeLimit,
            CUtils::kDownloadConnectTimeout, &failure, &contentType);
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return fetched;
}

// The copy of a page whose server named its charset (which a file cannot
// carry) is made to read as a browser read the page: written in UTF-8 and
// declaring it. A copy that reads the same without the server's word stays.
bool KeepServersCharset(const QString& path, const QByteArray& contentType, QString& error)
{
    const QByteArray label = BvnCharsetOfContentType(contentType);
    if (label.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Failed reading the downloaded page ") + path + QStringLiteral(": ") +
                file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Failed reading the downloaded page ") + path + QStringLiteral(": ") +
                file.errorString();
        return false;
    }
    file.close();
    SPageCharset charset;
    QString text = BvnDecodeHTMLPage(bytes, &charset, label);
    if (charset.source != SPageCharset::ESource::Transport || text == BvnDecodeHTMLPage(bytes))
        return true;
    BvnDeclareUtf8(text);
    QString reason;
    if (!CUtils::WriteUtf8TextFile(path, text, &reason)) {
        error = QStringLiteral("Failed writing the downloaded page ") + path + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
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
    SDownloadFailure failure;
    QByteArray contentType;
    if (!FetchAway(address, localPath, failure, contentType)) {
        // A page that arrived but could not be kept is no fault of the address.
        if (failure.localFile)
            error = QStringLiteral("Failed saving the page from URL %1 to %2: %3")
                        .arg(address, localPath, failure.reason);
        else
            error = BvnWithReason(QStringLiteral("Failed downloading the page from URL ") + address +
                                          QStringLiteral(". Please make sure that the URL is correct"),
                                      failure.reason);
        return false;
    }
    return KeepServersCharset(localPath, contentType, error);
}
