// The canvas under load. Goals: a left-button press on the backmost of 1000
// objects of one page under 1 ms (the canvas not shown, so its repaint paints
// nothing, and the search from the front passes every object); one undo and
// one redo of a recorded move of 100 selected objects, on a shown 800 x 600
// canvas with a page of 200, under 16 ms each, repaint included. Run from a
// release build:
//   build-rel/bin/canvas_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "benchenv.h"

namespace {

// A page of count objects of 30 x 20 in rows; the canvas shown when asked.
std::unique_ptr<CDiagramEditor> MakeCanvas(int count, bool shown, QSize page)
{
    auto canvas = std::make_unique<CDiagramEditor>();
    canvas->Create(shown ? CDiagramEditor::kStyleVisible : 0, CRect(0, 0, 800, 600), nullptr);
    canvas->SetCanvasSize(page.width(), page.height());
    canvas->SetupScrollbars();
    const int perRow = (page.width() - 20) / 40;
    for (int i = 0; i < count; ++i) {
        auto* object = new CDiagramEntity;
        const int x = 10 + (i % perRow) * 40;
        const int y = 10 + (i / perRow) * 30;
        object->SetRect(CRect(x, y, x + 30, y + 20));
        canvas->GetCurrentContainer()->AddWithoutUndo(object);
    }
    // Shown means exposed, so that repaints paint.
    QApplication::processEvents();
    return canvas;
}

void BM_PressOnBackmostOf1000(benchmark::State& state)
{
    const auto canvas = MakeCanvas(1000, false, QSize(800, 800));
    CDiagramEntity* backmost = canvas->GetObjectAt(0);
    const QPoint point = canvas->PageToClient(QPoint(15, 15));
    for (auto _ : state) {
        canvas->OnLButtonDown(Qt::NoModifier, point);
        state.PauseTiming();
        if (!backmost->IsSelected())
            state.SkipWithError("the press did not select the backmost object");
        canvas->OnLButtonUp(Qt::NoModifier, point);
        canvas->GetCurrentContainer()->UnselectAll();
        state.ResumeTiming();
    }
}

// A shown canvas whose 100 selected objects were moved in one recorded step.
std::unique_ptr<CDiagramEditor> MovedCanvas()
{
    auto canvas = MakeCanvas(200, true, QSize(800, 600));
    for (int i = 0; i < 200; i += 2)
        canvas->GetObjectAt(i)->Select(true, false);
    canvas->OnKeyDown(Qt::Key_Right, Qt::NoModifier);
    return canvas;
}

void BM_UndoMoveOf100(benchmark::State& state)
{
    const auto canvas = MovedCanvas();
    for (auto _ : state) {
        canvas->Undo();
        state.PauseTiming();
        canvas->Redo();
        state.ResumeTiming();
    }
}

void BM_RedoMoveOf100(benchmark::State& state)
{
    const auto canvas = MovedCanvas();
    for (auto _ : state) {
        state.PauseTiming();
        canvas->Undo();
        state.ResumeTiming();
        canvas->Redo();
    }
}

BENCHMARK(BM_PressOnBackmostOf1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoMoveOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoMoveOf100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bvnbench-XXXXXX"));
    BvnUsePrivateFolders(root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BvnInitSettingKeys();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
