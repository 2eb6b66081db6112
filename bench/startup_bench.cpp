// The designer's start-up with a project of 1000 elements of mixed kinds:
// the time from starting the program (offscreen) to the first paint of the
// wizard view's page, the median of several starts. Goal: under 160 ms at a
// low load. Counters: the time of each phase of the start-up in ms (the
// program started and its libraries loaded, the settings, the shared drawing
// objects and the class factory, the main window's object, the document
// read, the window's view made and shown, the first paint), the time the
// wizard's other steps take to be made after the first paint, and the
// start-up as a multiple of the time this process takes to read the same
// project, measured in each run.
//
// Entering the drawing step after the start-up (the step entered as a click
// on it does, once the wizard's first page has painted, until the step's
// first repaint is done): under 55 ms at a low load.
// Run from a release build:
//   build-rel/bin/startup_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <vector>

#include "AllocatorSetup.h"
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

// The wall clock in microseconds that the program printed after key.
long long PrintedTime(const QString& output, const QString& key)
{
    const qsizetype at = output.indexOf(key);
    return at < 0 ? -1 : output.mid(at + key.size()).section(u'\n', 0, 0).trimmed().toLongLong();
}

// The time this process takes to read the project.
double ProjectReadSeconds()
{
    CQuillworksDoc doc;
    const long long started = NowMicroseconds();
    if (!doc.OnOpenDocument(g_project))
        return 0;
    return double(NowMicroseconds() - started) / 1e6;
}

// Starts the program offscreen on the project with the start-up report asked
// as report; what it printed, empty when it failed.
QString StartProgram(const QString& report)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CStartupReport::kVariable), report);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BVN_PROGRAM), {g_project});
    if (!program.waitForFinished(60000) || program.exitCode() != 0)
        return QString();
    return QString::fromUtf8(program.readAllStandardOutput());
}

void BM_StartUpToFirstPagePaint(benchmark::State& state)
{
    // The phases the program marks, in their order, and the first paint.
    const std::vector<QString> phases{"libraries loaded",   "settings",      "services",
                                      "main window object", "document read", "window made"};
    std::vector<double> phaseSeconds(phases.size() + 1, 0.0);
    double readSeconds = 0;
    double startSeconds = 0;
    double stepsSeconds = 0;
    for (auto _ : state) {
        const long long started = NowMicroseconds();
        const QString output = StartProgram(QStringLiteral("1"));
        if (output.isEmpty()) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        const long long painted = PrintedTime(output, QStringLiteral("first-paint-epoch-us: "));
        if (painted < 0) {
            state.SkipWithError("no first paint reported");
            return;
        }
        long long previous = started;
        for (size_t i = 0; i <= phases.size(); ++i) {
            const long long end =
                i < phases.size() ? PrintedTime(output, QStringLiteral("phase-epoch-us: ") + phases[i] + u' ')
                                  : painted;
            if (end < 0) {
                state.SkipWithError("a phase of the start-up was not reported");
                return;
            }
            phaseSeconds[i] += double(end - previous) / 1e6;
            previous = end;
        }
        const long long stepsMade = PrintedTime(output, QStringLiteral("steps-made-epoch-us: "));
        if (stepsMade < painted) {
            state.SkipWithError("the program did not report its steps made");
            return;
        }
        stepsSeconds += double(stepsMade - painted) / 1e6;
        startSeconds += double(painted - started) / 1e6;
        readSeconds += ProjectReadSeconds();
        state.SetIterationTime(double(painted - started) / 1e6);
    }
    const double runs = double(state.iterations());
    for (size_t i = 0; i <= phases.size(); ++i)
        state
            .counters[(i < phases.size() ? phases[i] : QStringLiteral("first paint")).toStdString() + " ms"] =
            phaseSeconds[i] * 1000 / runs;
    state.counters["steps made after the paint ms"] = stepsSeconds * 1000 / runs;
    state.counters["project read ms"] = readSeconds * 1000 / runs;
    state.counters["times the project read"] = readSeconds > 0 ? startSeconds / readSeconds : 0.0;
}

void BM_EnterDrawingStepAfterStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        const QString output = StartProgram(QString::fromLatin1(CStartupReport::kDrawingStepValue));
        const long long entry = PrintedTime(output, QStringLiteral("drawing-step-entry-epoch-us: "));
        const long long painted = PrintedTime(output, QStringLiteral("drawing-step-painted-epoch-us: "));
        if (entry < 0 || painted < entry) {
            state.SkipWithError("the program did not report the drawing step's repaint");
            return;
        }
        state.SetIterationTime(double(painted - entry) / 1e6);
    }
}

BENCHMARK(BM_StartUpToFirstPagePaint)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterDrawingStepAfterStartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // As the program runs: see AllocatorSetup.h.
    BvnKeepLargeBlocksInTheHeap();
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
