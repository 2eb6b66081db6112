// The canvas under load. Goals: a left-button press on the backmost of 1000
// objects of one page under 1 ms (the canvas not shown, so its repaint paints
// nothing, and the search from the front passes every object); one undo and
// one redo of a recorded move of 100 selected objects, on a shown 800 x 600
// canvas with a page of 200, under 16 ms each, repaint included.
//
// The form editor on the generation benchmark's form of 1000 elements: made
// on the loaded five-page document, created, loaded, entered and its first
// page rendered into an 800 x 600 picture under 160 ms together; one undo and
// one redo of a move of the 100 objects of the first page under 16 ms each,
// repaint included; a press on the backmost object of the one-page form under
// 1 ms. (Kinds without a visual object yet are not shown; the choices and
// group items are.)
//
// Ctrl+A, Ctrl+C, Ctrl+V of a one-page form of 200 to 2,000 elements: the
// paste, whose copies all get new names that their rules and labels
// follow, grows with the count, not with its square. So does the undo of
// the deletion of a page of 200 to 2,000 elements (the form's other page
// holds as many). Run from a release build:
//   build-rel/bin/canvas_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

#include "CanvasDesk.h"
#include "ColorObjects.h"
#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "FieldLabel.h"
#include "FormElementContainer.h"
#include "GenerationFixtures.h"
#include "widgetbench.h"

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

// The generation benchmark's form of 1000 elements on pages, the page list
// in use as the form editor leaves it.
std::unique_ptr<CFormData> LargeForm(int pages)
{
    std::unique_ptr<CFormData> form = genfixtures::BuildLargeForm(1000, pages, true);
    form->GetPageContainer()->SetLoaded(true);
    return form;
}

// The form editor as its host makes it, shown when asked.
std::unique_ptr<CCanvasDesk> OpenDesk(CFormData* form, ICanvasDeskEvents* events, bool shown)
{
    auto desk = std::make_unique<CCanvasDesk>(form, events);
    desk->Create(shown ? CDiagramEditor::kStyleVisible : 0, CRect(0, 0, 800, 600), nullptr);
    desk->LoadElements();
    desk->OnLoad();
    desk->OnMovingIntoEditor();
    return desk;
}

void BM_FormCanvasOpenAndRender(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = LargeForm(5);
    ICanvasDeskEvents events;
    QImage picture(800, 600, QImage::Format_ARGB32_Premultiplied);
    int objects = 0;
    for (auto _ : state) {
        std::unique_ptr<CCanvasDesk> desk = OpenDesk(form.get(), &events, true);
        desk->viewport()->render(&picture);
        state.PauseTiming();
        objects = desk->GetObjectCount();
        desk.reset();
        state.ResumeTiming();
    }
    state.counters["objects on the first page"] = objects;
}

// The first page's objects moved one to the right in one recorded step.
std::unique_ptr<CCanvasDesk> MovedDesk(CFormData* form, ICanvasDeskEvents* events)
{
    std::unique_ptr<CCanvasDesk> desk = OpenDesk(form, events, true);
    QApplication::processEvents();
    desk->SelectAll();
    desk->OnKeyDown(Qt::Key_Right, Qt::NoModifier);
    return desk;
}

void BM_FormCanvasUndoMove(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = LargeForm(5);
    ICanvasDeskEvents events;
    const auto desk = MovedDesk(form.get(), &events);
    for (auto _ : state) {
        desk->Undo();
        state.PauseTiming();
        desk->Redo();
        state.ResumeTiming();
    }
    state.counters["moved"] = desk->GetObjectCount();
}

void BM_FormCanvasRedoMove(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = LargeForm(5);
    ICanvasDeskEvents events;
    const auto desk = MovedDesk(form.get(), &events);
    for (auto _ : state) {
        state.PauseTiming();
        desk->Undo();
        state.ResumeTiming();
        desk->Redo();
    }
    state.counters["moved"] = desk->GetObjectCount();
}

void BM_FormCanvasPressOnBackmost(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = LargeForm(1);
    ICanvasDeskEvents events;
    const auto desk = OpenDesk(form.get(), &events, false);
    CDiagramEntity* backmost = desk->GetObjectAt(0);
    const CRect rect = backmost->GetRect();
    const QPoint point = desk->PageToClient(QPoint(rect.left + 2, rect.top + 2));
    for (auto _ : state) {
        desk->OnLButtonDown(Qt::NoModifier, point);
        state.PauseTiming();
        if (!backmost->IsSelected())
            state.SkipWithError("the press did not select the backmost object");
        desk->OnLButtonUp(Qt::NoModifier, point);
        desk->GetCurrentContainer()->UnselectAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = desk->GetObjectCount();
}

// The paste of the whole one-page form copied; taken back between pastes.
void BM_FormCanvasPasteAll(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = genfixtures::BuildLargeForm(int(state.range(0)), 1, true);
    form->GetPageContainer()->SetLoaded(true);
    // Each label labels the field after it, as a user's form has them.
    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i + 1 < elements->GetElementCount(); ++i) {
        if (auto* label = dynamic_cast<CFieldLabel*>(elements->GetElementAt(i)))
            label->SetLabelFor(elements->GetElementAt(i + 1)->GetName());
    }
    ICanvasDeskEvents events;
    const auto desk = OpenDesk(form.get(), &events, false);
    const int before = desk->GetObjectCount();
    desk->SelectAll();
    desk->Copy();
    for (auto _ : state) {
        desk->Paste();
        state.PauseTiming();
        if (desk->GetObjectCount() != 2 * before)
            state.SkipWithError("the paste did not add every object");
        desk->Undo();
        state.ResumeTiming();
    }
    state.counters["objects"] = before;
}

// The undo of a whole page's deletion; the deletion redone between undos.
void BM_FormCanvasUndoPageDeletion(benchmark::State& state)
{
    const std::unique_ptr<CFormData> form = genfixtures::BuildLargeForm(2 * int(state.range(0)), 2, true);
    form->GetPageContainer()->SetLoaded(true);
    ICanvasDeskEvents events;
    const auto desk = OpenDesk(form.get(), &events, false);
    const int pages = desk->GetPageCount();
    const int elements = form->GetElementContainer()->GetElementCount();
    desk->ShowPage(pages - 1, true);
    const int objects = desk->GetObjectCount();
    desk->RemoveCurrentPage();
    for (auto _ : state) {
        desk->Undo();
        state.PauseTiming();
        if (desk->GetPageCount() != pages || form->GetElementContainer()->GetElementCount() != elements)
            state.SkipWithError("the undo did not bring the page back whole");
        desk->Redo();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

BENCHMARK(BM_PressOnBackmostOf1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoMoveOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoMoveOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCanvasOpenAndRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCanvasUndoMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCanvasRedoMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCanvasPressOnBackmost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormCanvasPasteAll)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCanvasUndoPageDeletion)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
