/*
 * Hosts child dialogs and leaves the scrolling to a scroller object. Create attaches the scroller
 * to this window and must run before dialogs are added; Create and AddDialog pass it the content
 * size, and the resize and wheel handlers pass on their events.
 */
#include "ScrollDlgCtrl.h"

#include <QPainter>
#include <QWheelEvent>

#include "ChildDialog.h"
#include "ColorRef.h"
#include "PaneScroller.h"
#include "Rect.h"

CScrollDlgCtrl::CScrollDlgCtrl(quint32 backgroundColor, QWidget* parent)
    : QWidget(parent), m_crBackground(backgroundColor), m_pScroller(std::make_unique<CPaneScroller>())
{
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CScrollDlgCtrl::~CScrollDlgCtrl()
{
    // Done here because QWidget's destructor, which runs later, deletes the windows that are still
    // its children.
    for (const QPointer<QWidget>& window : m_dialogWindows)
        BvnHandBackChildWindow(this, window);
}

int CScrollDlgCtrl::Create(const CRect& rect, QWidget* parent)
{
    // setParent hides a widget, hence the show() below.
    setParent(parent);
    setObjectName(QStringLiteral("0"));
    setGeometry(rect.ToQRect());
    m_pScroller->Attach(this);
    m_pScroller->SetContentSize(rect.Width(), rect.Height());
    show();
    return 1;
}

bool CScrollDlgCtrl::AddDialog(IChildDialog* dialog)
{
    dialog->Create(this);
    CRect rect;
    dialog->GetRect(rect);
    m_pScroller->SetContentSize(rect.Width(), rect.Height());
    if (QWidget* window = dialog->GetCWnd()) {
        m_dialogWindows.append(window);
        window->show();
    }
    return true;
}

void CScrollDlgCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     m_crBackground ? BvnColorFromRef(m_crBackground) : palette().color(QPalette::Button));
}

void CScrollDlgCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pScroller->OnSize();
}

void CScrollDlgCtrl::wheelEvent(QWheelEvent* event)
{
    if (m_pScroller->OnMouseWheel(event->angleDelta().y()))
        event->accept();
}
