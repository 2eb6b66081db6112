/*
 * Prints start-up times to standard output and then ends the program, but only when the variable
 * kVariable is set and not empty. MarkPhase collects times from the start on, and the first paint
 * of the current page prints them. After that the report either waits until the view has made its
 * steps or, if asked by the variable's value, enters the drawing step and waits for its paint. The
 * exit code is 0, or 1 if that step could not be entered.
 */
#include "StartupReport.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "AbstractPage.h"
#include "MainFrame.h"
#include "PageContainer.h"
#include "QuillworksView.h"
#include "WizSheetHandler.h"

namespace {
// Wall-clock time since the epoch, so that another process, such as the one that started the
// program, can compare it with its own times.
long long NowMicroseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// Made on first use, so phases can be marked before any other object exists. The names are kept as
// pointers and must live until they are printed, as string literals do. There is no lock: marks
// have to come from one thread.
std::vector<std::pair<const char*, long long>>& Phases()
{
    static std::vector<std::pair<const char*, long long>> phases;
    return phases;
}
} // namespace

void CStartupReport::MarkPhase(const char* name)
{
    // Read once, at the first mark; a later change of the variable has no effect on MarkPhase.
    static const bool asked = !qEnvironmentVariableIsEmpty(kVariable);
    if (asked)
        Phases().emplace_back(name, NowMicroseconds());
}

CStartupReport* CStartupReport::StartIfAsked(CMainFrame* frame)
{
    if (!frame || qEnvironmentVariableIsEmpty(kVariable))
        return nullptr;
    // The frame is the parent and deletes the report, which is why a null frame gives none.
    return new CStartupReport(frame);
}

CStartupReport::CStartupReport(CMainFrame* frame)
    : QObject(frame), m_pFrame(frame),
      m_bDrawingStepAsked(qEnvironmentVariable(kVariable) == QLatin1String(kDrawingStepValue))
{
    qApp->installEventFilter(this);
}

// The widget whose paint counts: the current step in a wizard view, otherwise the view itself.
// Null while a wizard has no sequencer or no current page, and then paints are passed over.
QWidget* CStartupReport::CurrentPage() const
{
    QWidget* view = m_pFrame->GetActiveView();
    auto* wizard = qobject_cast<CQuillworksView*>(view);
    if (!wizard)
        return view;
    CAbstractPage* page = wizard->GetSequencer() ? wizard->GetSequencer()->GetCurrentPage() : nullptr;
    return dynamic_cast<QWidget*>(page);
}

bool CStartupReport::EnterDrawingStep()
{
    auto* wizard = qobject_cast<CQuillworksView*>(m_pFrame->GetActiveView());
    CWizSheetHandler* sequencer = wizard ? wizard->GetSequencer() : nullptr;
    // Taken before the jump, so the span up to the painted time includes making and showing the
    // page. It is printed even if the jump then fails.
    std::printf("drawing-step-entry-epoch-us: %lld\n", NowMicroseconds());
    return sequencer && sequencer->JumpToPage(CQuilletPageContainer::kDrawFormIndex);
}

bool CStartupReport::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns false on each path, as it only watches and the widgets must still get
    // their events.
    if (event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    // After the first report, paints are ignored until the drawing step is entered, and again once
    // it has painted.
    if (m_bReported && (!m_bDrawingStepEntered || m_bDrawingStepPainted))
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* view = CurrentPage();
    if (!view || (widget != view && !view->isAncestorOf(widget)))
        return false;
    // The flag is set only after JumpToPage has returned, so a paint that reaches this point
    // belongs to the page then current, the drawing step.
    if (m_bDrawingStepEntered) {
        // The whole repaint runs before the next event.
        m_bDrawingStepPainted = true;
        QTimer::singleShot(0, qApp, [] {
            std::printf("drawing-step-painted-epoch-us: %lld\n", NowMicroseconds());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }
    m_bReported = true;
    // Taken before the printing, so the output does not add to it. The widget has not handled the
    // event yet, so this is the start of the first paint.
    const long long now = NowMicroseconds();
    for (const auto& [name, at] : Phases())
        std::printf("phase-epoch-us: %s %lld\n", name, at);
    std::printf("first-paint-epoch-us: %lld\n", now);
    std::fflush(stdout);
    if (!m_bDrawingStepAsked) {
        // The steps made after the paint, then the end.
        auto* waiting = new QTimer(this);
        // Asks every millisecond, so the time can come out slightly late. A view that is no wizard
        // has no steps to wait for and ends at the first tick.
        waiting->setInterval(1);
        connect(waiting, &QTimer::timeout, this, [this, waiting] {
            auto* wizard = qobject_cast<CQuillworksView*>(m_pFrame->GetActiveView());
            if (wizard && wizard->HasPagesToCreate())
                return;
            waiting->stop();
            std::printf("steps-made-epoch-us: %lld\n", NowMicroseconds());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        waiting->start();
        return false;
    }
    // After the first repaint, as a user's click comes: once what the first
    // paint set going has run (the editing engine's start, posted in the same
    // paint pass), which holds the window for its time and which no click
    // could come before.
    QTimer::singleShot(0, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_bDrawingStepEntered = EnterDrawingStep();
            // Without the step no paint would come to end the program, so it ends here with a code
            // that tells the failure.
            if (!m_bDrawingStepEntered)
                QCoreApplication::exit(1);
        });
    });
    return false;
}
