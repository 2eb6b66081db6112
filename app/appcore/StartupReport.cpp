#include "StartupReport.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "AbstractPage.h"
#include "MainFrame.h"
#include "QuillworksView.h"
#include "WizSheetHandler.h"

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
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first-paint-epoch-us: %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    return false;
}
