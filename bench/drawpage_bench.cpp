// The draw-the-form step on the generation benchmark's form of 1000 elements,
// in a shown window of the size of the main window's page area. Wall-clock
// time; the event loop runs, so that the paints a user waits for happen. Run
// from a release build:
//   build-rel/bin/drawpage_bench
//
// On five pages: making the step in the page container (the container's
// pages, the step's window with its palette, tool bars and bottom bar, the
// visual objects of every page), entering it and painting it with its first
// page into a picture under 200 ms together; switching to another page with
// the bottom bar's page list, repaint included, under 30 ms. The same on one
// page with an image button beside every 14th element (200, 1000 and 2000
// elements with 14, 71 and 142 buttons): entering costs what it costs
// without them, about in proportion to the elements.
//
// With every element on one page (200 elements are 240 objects, 1000 are
// 1200): adding one text box with the palette's button, adding one with its
// field label the way a quick set does, moving the selected object one step
// with an arrow key and undoing an addition, each with its repaint, under
// 8 ms on 1200 objects and no more than 1.5 times the time on 240.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>

#include <memory>

#include "CanvasDesk.h"
#include "ClassFactoryScope.h"
#include "DlgElementButtons.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "GenerationFixtures.h"
#include "PageBottomBar.h"
#include "PageContainer.h"
#include "PageVisualCanvasDesk2.h"
#include "SingleScriptInstaller.h"
#include "widgetbench.h"

namespace {

constexpr int kElements = 1000;
constexpr int kPages = 5;
// The main window's page area at a common window size.
const QSize kPageArea(960, 640);

// Paints of a widget, counted.
class CPaintCounter : public QObject
{
public:
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The generation benchmark's form with the visual editing it was made for
// and its page list in use as the form editor leaves it, its installations,
// and the window that holds the wizard's pages.
struct SDrawingProject
{
    explicit SDrawingProject(int elements = kElements, int pages = kPages, bool imageButtons = false)
        : form(genfixtures::BuildLargeForm(elements, pages, true)), installer(form.get())
    {
        if (imageButtons)
            AddImageButtons();
        form->GetPageContainer()->SetLoaded(true);
        host.resize(kPageArea);
        host.show();
        QApplication::processEvents();
    }

    // An image button beside every 14th element (71 on 1000), as a form
    // with a send button on each of its parts has them.
    void AddImageButtons()
    {
        CFormElementContainer* elements = form->GetElementContainer();
        CFormPageContainer* pages = form->GetPageContainer();
        const int count = elements->GetElementCount();
        for (int i = 13; i < count; i += 14) {
            CFormElement* beside = elements->GetElementAt(i);
            const CElementRect rect = beside->GetElementRect();
            int page = -1;
            for (int p = 0; p < pages->GetPageCount() && page < 0; ++p)
                if (pages->GetPage(p)->DoesElementBelongToThisPage(beside))
                    page = p;
            CFormElement* button =
                genfixtures::AddElement(form.get(), eSubmitButton, QStringLiteral("send_%1").arg(i), 400,
                                        rect.GetTop(), 480, rect.GetTop() + 25, page);
            button->SetCaption(QStringLiteral("Send"));
        }
        form->InitVisualStyleForAllElements();
    }

    SClassFactoryScope services;
    std::unique_ptr<CFormData> form;
    CSingleScriptInstaller installer;
    QWidget host;
};

// The container's pages made on the project; the drawing step created in
// the host (which builds the visual objects), entered and shown.
CPageVisualCanvasDesk2* EnterDrawingStep(SDrawingProject& project, CQuilletPageContainer& container)
{
    container.CreatePages(project.form.get(), &project.installer);
    auto* page =
        dynamic_cast<CPageVisualCanvasDesk2*>(container.GetPage(CQuilletPageContainer::kDrawFormIndex));
    if (page == nullptr)
        return nullptr;
    page->Create(&project.host, 0, 0, nullptr);
    page->ReSize(CRect(0, 0, kPageArea.width(), kPageArea.height()));
    page->Load(project.form.get());
    page->Show();
    QApplication::processEvents();
    return page;
}

// Arguments: the elements and the pages they are spread over.
void BM_DrawPageCreateEnterAndPaint(benchmark::State& state)
{
    SDrawingProject project(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    QImage picture(kPageArea, QImage::Format_ARGB32_Premultiplied);
    int objects = 0;
    int pages = 0;
    for (auto _ : state) {
        auto container = std::make_unique<CQuilletPageContainer>();
        CPageVisualCanvasDesk2* page = EnterDrawingStep(project, *container);
        if (page == nullptr) {
            state.SkipWithError("the container has no drawing step");
            return;
        }
        page->render(&picture);
        state.PauseTiming();
        objects = page->GetCanvas()->GetObjectCount();
        pages = page->GetCanvas()->GetPageCount();
        container.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["objects on the first page"] = objects;
    state.counters["pages"] = pages;
}

// A press and release of key on widget, as the keyboard delivers them.
void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Each iteration moves one entry along the page list with the arrow keys,
// as a user does on the closed list: from the first page to the second and
// back, every time to another page.
void BM_DrawPageSwitchPageInBottomBar(benchmark::State& state)
{
    SDrawingProject project;
    CQuilletPageContainer container;
    CPageVisualCanvasDesk2* page = EnterDrawingStep(project, container);
    CCanvasDesk* canvas = page != nullptr ? page->GetCanvas() : nullptr;
    auto* list =
        page != nullptr
            ? page->GetBottomBar()->findChild<QComboBox*>(QString::number(CPageBottomBar::IDC_COMBO_PAGES))
            : nullptr;
    if (list == nullptr || list->count() != kPages) {
        state.SkipWithError("no page list of every page");
        return;
    }
    CPaintCounter paints(canvas->viewport());
    long long switches = 0;
    for (auto _ : state) {
        const int from = canvas->GetCurrentPageIndex();
        PressKey(list, from == 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        if (canvas->GetCurrentPageIndex() == from) {
            state.SkipWithError("the page list did not switch the page");
            return;
        }
        ++switches;
    }
    state.counters["canvas paints per switch"] =
        switches > 0 ? double(paints.paints) / double(switches) : 0.0;
    state.counters["objects on the page"] = canvas->GetObjectCount();
}

// The drawing step entered on the form with every element on one page, the
// view scrolled to the page's middle, where the edits happen among objects.
struct SOnePageStep
{
    explicit SOnePageStep(int elements) : project(elements, 1), page(EnterDrawingStep(project, container))
    {
        if (page == nullptr)
            return;
        canvas = page->GetCanvas();
        canvas->SelectObject(canvas->GetObjectAt(canvas->GetObjectCount() / 2));
        canvas->setFocus();
        QApplication::processEvents();
        objectsBefore = canvas->GetObjectCount();
    }
    // Why the step cannot be measured; null when it can.
    const char* Fault() const
    {
        if (canvas == nullptr)
            return "the container has no drawing step";
        return canvas->GetObjectCount() > 0 ? nullptr : "no objects on the page";
    }
    void Count(benchmark::State& state) const { state.counters["objects"] = objectsBefore; }

    SDrawingProject project;
    CQuilletPageContainer container;
    CPageVisualCanvasDesk2* page;
    CCanvasDesk* canvas = nullptr;
    int objectsBefore = 0;
};

// The palette's Textbox button clicked: one new text box in the view.
void AddFromPalette(SOnePageStep& step)
{
    auto* button = step.page->GetPalette()->findChild<QAbstractButton*>(
        QString::number(CDlgElementButtons::IDC_BUTTON_TEXTBOX));
    if (button != nullptr)
        button->click();
    QApplication::processEvents();
}

// What a quick set of a text box hands the canvas: a copy of the saved
// element under a name of its own, placed with its field label.
void AddQuickSet(SOnePageStep& step)
{
    CFormElement* element = CFormElementFactory().CreateFormElement(eTextBox);
    element->SetName(QStringLiteral("email"));
    element->SetCaption(QStringLiteral("E-mail address"));
    step.project.form->GetElementContainer()->AssignSimilarUniqueName(element);
    step.canvas->CreateVisualQSElement(element);
    QApplication::processEvents();
}

void Undo(SOnePageStep& step)
{
    step.canvas->Undo();
    QApplication::processEvents();
}

// Each iteration adds one element as add does, timed; the addition is
// undone outside the time, so that every addition meets the same page.
template <void (*TAdd)(SOnePageStep&)> void BM_DrawPageAddOne(benchmark::State& state)
{
    SOnePageStep step(int(state.range(0)));
    if (const char* fault = step.Fault()) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state) {
        TAdd(step);
        state.PauseTiming();
        const bool added = step.canvas->GetObjectCount() > step.objectsBefore;
        Undo(step);
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("nothing was added");
            return;
        }
    }
    step.Count(state);
}

void BM_DrawPageAddFromPalette(benchmark::State& state)
{
    BM_DrawPageAddOne<AddFromPalette>(state);
}

void BM_DrawPageAddQuickSetWithLabel(benchmark::State& state)
{
    BM_DrawPageAddOne<AddQuickSet>(state);
}

// The undo of an addition from the palette, timed; the addition not.
void BM_DrawPageUndoAddition(benchmark::State& state)
{
    SOnePageStep step(int(state.range(0)));
    if (const char* fault = step.Fault()) {
        state.SkipWithError(fault);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        AddFromPalette(step);
        state.ResumeTiming();
        Undo(step);
        if (step.canvas->GetObjectCount() != step.objectsBefore) {
            state.SkipWithError("the addition was not undone");
            return;
        }
    }
    step.Count(state);
}

// The selected object moved one step with the arrow keys, right and back
// left by turns, as the keyboard delivers the keys to the canvas.
void BM_DrawPageMoveWithArrowKey(benchmark::State& state)
{
    SOnePageStep step(int(state.range(0)));
    if (const char* fault = step.Fault()) {
        state.SkipWithError(fault);
        return;
    }
    CDiagramEntity* moved = step.canvas->GetLastSelectedObject();
    bool right = true;
    for (auto _ : state) {
        const CRect before = moved->GetRect();
        PressKey(step.canvas, right ? Qt::Key_Right : Qt::Key_Left);
        QApplication::processEvents();
        if (moved->GetRect() == before) {
            state.SkipWithError("the key did not move the object");
            return;
        }
        right = !right;
    }
    step.Count(state);
}

// The goals hold for the medians.
BENCHMARK(BM_DrawPageCreateEnterAndPaint)
    ->Args({kElements, kPages, 0})
    ->Args({200, 1, 0})
    ->Args({kElements, 1, 0})
    ->Args({200, 1, 1})
    ->Args({kElements, 1, 1})
    ->Args({2000, 1, 1})
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageSwitchPageInBottomBar)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
// Every element on one page: 240 and 1200 objects.
BENCHMARK(BM_DrawPageAddFromPalette)->Arg(200)->Arg(kElements)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageAddQuickSetWithLabel)
    ->Arg(200)
    ->Arg(kElements)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageMoveWithArrowKey)
    ->Arg(200)
    ->Arg(kElements)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageUndoAddition)->Arg(200)->Arg(kElements)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
