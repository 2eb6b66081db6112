// The data viewer over downloaded data files: the load of 10,000 rows (the
// window not shown), and a 200 MB file opened, scrolled, sorted and closed
// in the shown window, with the time of each step, the process's peak
// memory and what it still holds after the viewer closed.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include <unistd.h>

#include "DlgDataView.h"
#include "FormData.h"
#include "StringArrayEx.h"
#include "VirtualGridCtrl.h"
#include "largedata.h"
#include "widgetbench.h"

namespace {

constexpr int kRows = 10000;
constexpr int kFields = 8;

// A data file as the form processor writes it (PHP's fputcsv): fields with
// blanks, commas or quotes are quoted, lines end with "\n".
QString WriteDataFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("form.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "Name,Email,Phone,Comments,Choice,Amount,_bvn_visitor_ip_,_bvn_form_submision_time_\n";
    for (int row = 0; row < kRows; ++row) {
        const QByteArray n = QByteArray::number(row);
        text += "\"Visitor " + n + "\",visitor" + n + "@example.com,555-" + n +
                ",\"A comment, with \"\"quotes\"\" " + n + "\",Option " + QByteArray::number(row % 5) + "," +
                QByteArray::number(row * 3) + ".50,192.0.2." + QByteArray::number(row % 250) +
                ",\"2026-12-13 10:00:00\"\n";
    }
    file.write(text);
    return path;
}

void BM_DataViewLoadRecordsAndFillGrid(benchmark::State& state)
{
    QTemporaryDir dir;
    const CStringArrayEx files(QStringList{WriteDataFile(dir)});
    CFormData form;
    for (auto _ : state) {
        CDlgDataView view(files, dir.filePath(QStringLiteral("attachments")), &form);
        view.LoadRecords();
        if (view.GetGrid()->GetRowCount() != kRows + 1)
            state.SkipWithError("the grid misses rows");
    }
}
BENCHMARK(BM_DataViewLoadRecordsAndFillGrid)->Unit(benchmark::kMillisecond);

// The process's resident memory now, in MiB.
double ResidentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

void BM_DataViewOpenScrollSortAndCloseA200MBFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form.csv"));
    const qint64 rows = BvnWriteLargeDataFile(path, true);
    const CStringArrayEx files(QStringList{path});
    CFormData form;
    QApplication::processEvents();
    for (auto _ : state) {
        const double before = ResidentMiB();
        QElapsedTimer clock;
        clock.start();
        auto view = std::make_unique<CDlgDataView>(files, dir.filePath(QStringLiteral("attachments")), &form);
        view->resize(1000, 700);
        view->show();
        auto* grid = view->GetGrid();
        // The first rows painted.
        grid->viewport()->repaint();
        const double firstRows = double(clock.nsecsElapsed()) / 1e9;
        if (grid->GetRowCount() != rows + 1) {
            // Kept: the library may keep the text's address.
            static QByteArray error;
            error = QStringLiteral("the grid shows %1 rows of %2")
                        .arg(grid->GetRowCount() - 1)
                        .arg(rows)
                        .toUtf8();
            state.SkipWithError(error.constData());
        }

        clock.restart();
        QScrollBar* bar = grid->verticalScrollBar();
        for (int step = 1; step <= 20; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 20));
            grid->viewport()->repaint();
        }
        bar->setValue(0);
        const double scrolled = double(clock.nsecsElapsed()) / 1e9;

        clock.restart();
        grid->SortItems(0, true);
        grid->viewport()->repaint();
        const double sorted = double(clock.nsecsElapsed()) / 1e9;

        clock.restart();
        view->reject();
        view.reset();
        QApplication::processEvents();
        const double closed = double(clock.nsecsElapsed()) / 1e9;

        state.counters["first_rows_s"] = firstRows;
        state.counters["scroll_s"] = scrolled;
        state.counters["sort_s"] = sorted;
        state.counters["close_s"] = closed;
        state.counters["peak_MiB"] = BvnPeakMiB();
        state.counters["held_after_close_MiB"] = ResidentMiB() - before;
        state.counters["rows"] = double(rows);
    }
}
BENCHMARK(BM_DataViewOpenScrollSortAndCloseA200MBFile)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
