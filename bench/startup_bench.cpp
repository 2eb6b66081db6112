// The designer's start-up with a project of 1000 elements of mixed kinds:
// the time from starting the program (offscreen) to the first paint of the
// wizard view's page, the median of several starts. Goal: under 300 ms. Run
// from a release build:
//   build-rel/bin/startup_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

#include "ColorObjects.h"
#include "QletClassFactory.h"
#include "QuillworksDoc.h"
#include "StartupReport.h"
#include "benchenv.h"
#include "benchform.h"

namespace {
QString g_project;

long long NowMicroseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void BM_StartUpToFirstPagePaint(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CStartupReport::kVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        const long long started = NowMicroseconds();
        program.start(QStringLiteral(BVN_PROGRAM), {g_project});
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        const qsizetype at = output.indexOf(QStringLiteral("first-paint-epoch-us: "));
        if (at < 0) {
            state.SkipWithError("no first paint reported");
            return;
        }
        const long long painted = output.mid(at + 22).section(u'\n', 0, 0).trimmed().toLongLong();
        state.SetIterationTime(double(painted - started) / 1e6);
    }
}

BENCHMARK(BM_StartUpToFirstPagePaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnbench-XXXXXX"));
    BvnUsePrivateFolders(root);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BvnInitSettingKeys();
    // The started program reads the build tree's installation settings.
    QFile::copy(
        QStringLiteral(BVN_APP_SETTINGS_FILE),
        QDir(qEnvironmentVariable("BREVANTO_SETTINGS_DIR")).filePath(QStringLiteral("app-settings.json")));
    CFormObjectMaker::InitWnd();
    CQletClassFactory::Init();
    {
        CQuillworksDoc doc;
        doc.NewDocument();
        benchform::FillBigForm(doc.GetFormData());
        g_project = root.filePath(QStringLiteral("big.zqt"));
        if (!doc.DoSave(g_project))
            return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CQletClassFactory::Close();
    CFormObjectMaker::Destroy();
    return 0;
}
