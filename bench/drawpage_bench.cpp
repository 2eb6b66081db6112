// The draw-the-form step on the generation benchmark's form of 1000 elements
// on five pages, in a shown window of the size of the main window's page
// area. Goals: making the step in the page container (the container's
// pages, the step's window with its palette, tool bars and bottom bar, the
// visual objects of every page), entering it and painting it with its first
// page into a picture under 200 ms together; switching to another page with
// the bottom bar's page list, repaint included, under 30 ms. Wall-clock
// time; the event loop runs, so that the paints a user waits for happen. Run
// from a release build:
//   build-rel/bin/drawpage_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>

#include <memory>

#include "CanvasDesk.h"
#include "ClassFactoryScope.h"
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
    SDrawingProject() : form(genfixtures::BuildLargeForm(kElements, kPages, true)), installer(form.get())
    {
        form->GetPageContainer()->SetLoaded(true);
        host.resize(kPageArea);
        host.show();
        QApplication::processEvents();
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

void BM_DrawPageCreateEnterAndPaint(benchmark::State& state)
{
    SDrawingProject project;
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

// The goals hold for the medians.
BENCHMARK(BM_DrawPageCreateEnterAndPaint)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageSwitchPageInBottomBar)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BvnRunWidgetBenchmarks(argc, argv);
}
