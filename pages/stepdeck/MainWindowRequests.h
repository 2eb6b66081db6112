#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;
class QWidget;

// The private requests that pages and the project document make of the main
// window, with the numbers of the window messages they were.
constexpr unsigned WM_SWITCHVIEWMODE = 0x47B; // wparam: 1 start view, 2 editor, 3 maintenance view
constexpr unsigned WM_ASKSAVEDOCUMENT =
    0x47E;                                 // wparam: the save question's id; 0 saves a named project silently
constexpr unsigned WM_SHOWPREVIEW = 0x480; // store the current page, then open the preview
constexpr unsigned WM_EDITQUICKSETS = 0x481; // the quick-set editor

// One request on its way to the main window. The type keeps WM_USER's
// number, from which the private messages count, above QEvent::User.
class CMainWindowRequestEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x400);

    CMainWindowRequestEvent(unsigned message, quintptr wParam, qintptr lParam)
        : QEvent(kType), m_nMessage(message), m_wParam(wParam), m_lParam(lParam)
    {
    }

    unsigned GetMessage() const { return m_nMessage; }
    quintptr GetWParam() const { return m_wParam; }
    qintptr GetLParam() const { return m_lParam; }
    // The handler's answer, for the sender.
    qintptr GetResult() const { return m_nResult; }
    void SetResult(qintptr result) { m_nResult = result; }

private:
    unsigned m_nMessage;
    quintptr m_wParam;
    qintptr m_lParam;
    qintptr m_nResult = 0;
};

// What the main window does with a request; its answer goes back to a sender.
class IMainWindowRequestHandler
{
public:
    virtual qintptr OnMainWindowRequest(unsigned message, quintptr wParam, qintptr lParam) = 0;

protected:
    ~IMainWindowRequestHandler() = default;
};

// Registers the process's one main window: the requests are delivered to
// window as events and handed to handler (usually the window itself). A later
// registration replaces the earlier one; a null window unregisters, and so
// does the destruction of the registered window.
void BvnRegisterMainWindow(QObject* window, IMainWindowRequestHandler* handler);
// The registered main window; null when there is none.
QObject* BvnGetMainWindow();
// The registered main window when it is a widget, for dialogs to centre on.
QWidget* BvnGetMainWindowWidget();

// Sends a request and waits for it to be handled: the handler's answer, or 0
// when no main window is registered.
qintptr BvnSendMainWindowRequest(unsigned message, quintptr wParam = 0, qintptr lParam = 0);
// Queues a request, handled from the event loop once the current work is
// done; nothing happens when no main window is registered.
void BvnPostMainWindowRequest(unsigned message, quintptr wParam = 0, qintptr lParam = 0);
