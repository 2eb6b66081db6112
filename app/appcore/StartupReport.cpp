#include "StartupReport.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "AbstractPage.h"
#include "MainFrame.h"
#include "QuillworksView.h"
#include "WizSheetHandler.h"

namespace {
long long NowMicroseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::vector<std::pair<const char*, long long>>& Phases()
{
    static std::vector<std::pair<const char*, long long>> phases;
    return phases;
}
} // namespace

void CStartupReport::MarkPhase(const char* name)
{
    static const bool asked = !qEnvironmentVariableIsEmpty(kVariable);
    if (asked)
        Phases().emplace_back(name, NowMicroseconds());
}

CStartupReport* CStartupReport::StartIfAsked(CMainFrame* frame)
{
    if (!frame || qEnvironmentVariableIsEmpty(kVariable))
        return nullptr;
    return new CStartupReport(frame);
}

CStartupReport::CStartupReport(CMainFrame* frame) : QObject(frame), m_pFrame(frame)
{
    qApp->installEventFilter(this);
}

bool CStartupReport::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bReported || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    QWidget* view = m_pFrame->GetActiveView();
    if (auto* wizard = qobject_cast<CQuillworksView*>(view)) {
        CAbstractPage* page = wizard->GetSequencer() ? wizard->GetSequencer()->GetCurrentPage() : nullptr;
        view = dynamic_cast<QWidget*>(page);
    }
    if (!view || (widget != view && !view->isAncestorOf(widget)))
        return false;
    m_bReported = true;
    const long long now = NowMicroseconds();
    for (const auto& [name, at] : Phases())
        std::printf("phase-epoch-us: %s %lld\n", name, at);
    std::printf("first-paint-epoch-us: %lld\n", now);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return false;
}
