// The download of a 200 MB data file from a form's server (PHP's built-in
// server and a stand-in of the form processor's list and get commands), as
// the data viewer does it: the first download into an empty folder, then the
// one that finds the earlier copy there and compares its rows. Counters give
// the process's peak memory and how much the downloads added to it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Downloaders.h"
#include "FormData.h"
#include "StringArrayEx.h"
#include "largedata.h"
#include "widgetbench.h"

namespace {

constexpr qint64 kFileTime = 1700000000;

// A socket address of 127.0.0.1 at port (0: any).
sockaddr_in Loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port on 127.0.0.1 that is free now.
quint16 FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

// Whether something takes connections at port.
bool Listens(quint16 port)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool taken = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return taken;
}

void BM_DownloadA200MBDataFile(benchmark::State& state)
{
    QTemporaryDir site;
    const QString data = site.filePath(QStringLiteral("bench.csv"));
    const qint64 size = BvnWriteLargeDataFile(data, false) < 0 ? -1 : QFileInfo(data).size();
    if (size <= 0) {
        state.SkipWithError("the data file could not be written");
        return;
    }
    QFile script(site.filePath(QStringLiteral("form.php")));
    if (!script.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the script could not be written");
        return;
    }
    script.write("<?php\n"
                 "$file = __DIR__ . '/bench.csv';\n"
                 "if (($_GET['bvn_app_command'] ?? '') === 'list') {\n"
                 "    header('Content-Type: application/json');\n"
                 "    echo json_encode(['form' => 'bench', 'data' => [['name' => 'bench.csv', 'size' => "
                 "filesize($file), 'time' => " +
                 QByteArray::number(kFileTime) +
                 "]], 'uploads' => [], 'log' => null]);\n"
                 "} else {\n"
                 "    header('Content-Type: text/csv');\n"
                 "    header('Content-Length: ' . filesize($file));\n"
                 "    readfile($file);\n"
                 "}\n");
    script.close();
    const quint16 port = FreePort();
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(port),
                                      QStringLiteral("-t"), site.path()});
    if (!php.waitForStarted()) {
        state.SkipWithError("php did not start");
        return;
    }
    // Ready once it takes connections.
    for (int i = 0; i < 200 && !Listens(port); ++i)
        QThread::msleep(50);
    CFormData form;
    form.SetFormName(QStringLiteral("bench"));
    const QString url = QStringLiteral("http://127.0.0.1:%1/form.php").arg(port);
    const double before = BvnPeakMiB();
    for (auto _ : state) {
        QTemporaryDir downloads;
        for (int pass = 0; pass < 2; ++pass) {
            CDataFilesDownloader downloader(url, &form, nullptr, nullptr);
            CStringArrayEx files;
            if (!downloader.DownloadDataFiles(downloads.path(), files) || files.size() != 1 ||
                QFileInfo(files.first()).size() != size) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("the download failed: ") + downloader.GetError()));
                break;
            }
        }
    }
    state.counters["peak_MiB"] = BvnPeakMiB();
    state.counters["added_MiB"] = BvnPeakMiB() - before;
    state.counters["file_MiB"] = double(size) / (1 << 20);
    php.terminate();
    php.waitForFinished();
}
BENCHMARK(BM_DownloadA200MBDataFile)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The form's objects are those the program makes, fonts and all.
    return BvnRunWidgetBenchmarks(argc, argv);
}
