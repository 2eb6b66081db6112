#include "MainWindowRequests.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {
// Hands the request events that reach the main window to its handler. It is
// a child of the window, so it goes with the window.
class CMainWindowRequestFilter : public QObject
{
public:
    CMainWindowRequestFilter(QObject* window, IMainWindowRequestHandler* handler)
        : QObject(window), m_pHandler(handler)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != CMainWindowRequestEvent::kType)
            return false;
        // Other events may share the type's number.
        auto* request = dynamic_cast<CMainWindowRequestEvent*>(event);
        if (!request)
            return false;
        request->SetResult(m_pHandler->OnMainWindowRequest(request->GetMessage(), request->GetWParam(),
                                                           request->GetLParam()));
        return true;
    }

private:
    IMainWindowRequestHandler* m_pHandler;
};

QPointer<CMainWindowRequestFilter>& RegisteredFilter()
{
    static QPointer<CMainWindowRequestFilter> filter;
    return filter;
}
} // namespace

void BvnRegisterMainWindow(QObject* window, IMainWindowRequestHandler* handler)
{
    // A handler may register another window while it handles a request:
    // the filter then goes later, not from under its own call.
    if (CMainWindowRequestFilter* old = RegisteredFilter()) {
        old->parent()->removeEventFilter(old);
        old->deleteLater();
    }
    RegisteredFilter() = window && handler ? new CMainWindowRequestFilter(window, handler) : nullptr;
}

QObject* BvnGetMainWindow()
{
    const CMainWindowRequestFilter* filter = RegisteredFilter();
    return filter ? filter->parent() : nullptr;
}

QWidget* BvnGetMainWindowWidget()
{
    return qobject_cast<QWidget*>(BvnGetMainWindow());
}

qintptr BvnSendMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam)
{
    QObject* window = BvnGetMainWindow();
    if (!window)
        return 0;
    CMainWindowRequestEvent request(message, wParam, lParam);
    QCoreApplication::sendEvent(window, &request);
    return request.GetResult();
}

void BvnPostMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam)
{
    if (QObject* window = BvnGetMainWindow())
        QCoreApplication::postEvent(window, new CMainWindowRequestEvent(message, wParam, lParam));
}
