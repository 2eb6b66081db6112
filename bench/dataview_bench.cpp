// The data viewer's load of a large data file: LoadRecords reads the file
// and FillGrid puts every submission into the grid (the window not shown).

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DlgDataView.h"
#include "FormData.h"
#include "GridCtrl.h"
#include "StringArrayEx.h"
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

} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
