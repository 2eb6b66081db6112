#include "PaneScroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

CPaneScroller::CPaneScroller() = default;

CPaneScroller::~CPaneScroller()
{
    // The window's children may still take the focus as they go.
    QObject::disconnect(m_focusFollow);
}

void CPaneScroller::Attach(QWidget* window)
{
    m_pWindow = window;
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SAxis& axis = Axis(orientation);
        axis.bar = new QScrollBar(orientation, window);
        axis.bar->setSingleStep(kLineStep);
        axis.bar->hide();
        QScrollBar* bar = axis.bar;
        // The bar's own step has moved its slider already; the scroll state
        // decides where it ends up.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, orientation](int action) {
            OnScroll(orientation, action, bar->sliderPosition());
            bar->setSliderPosition(Axis(orientation).pos);
        });
    }
    // What Tab reaches inside the window is scrolled into view.
    m_focusFollow = QObject::connect(qApp, &QApplication::focusChanged, window, [this](QWidget*, QWidget* now) {
        if (now && m_pWindow && now != m_pWindow && m_pWindow->isAncestorOf(now) &&
            !qobject_cast<QScrollBar*>(now))
            ScrollIntoView(now);
    });
}

void CPaneScroller::ScrollIntoView(QWidget* descendant)
{
    const QRect rect(descendant->mapTo(m_pWindow, QPoint(0, 0)), descendant->size());
    const int visibleHeight = m_pWindow->height() - (m_horz.bar->isVisibleTo(m_pWindow) ? m_horz.bar->height() : 0);
    if (rect.top() < 0)
        ScrollVertically(rect.top());
    else if (rect.bottom() >= visibleHeight)
        ScrollVertically(std::min(rect.top(), rect.bottom() + 1 - visibleHeight));
}

void CPaneScroller::SetContentSize(int width, int height)
{
    m_horz.content = width;
    m_vert.content = height;
    if (m_pWindow)
        UpdateScrollBars();
}

void CPaneScroller::UpdateScrollBars()
{
    if (!m_pWindow)
        return;
    // The bars lie over the window, so its size is the size without them.
    int dx = 0;
    int dy = 0;
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SAxis& axis = Axis(orientation);
        const int visible = orientation == Qt::Vertical ? m_pWindow->height() : m_pWindow->width();
        const int oldPos = axis.pos;
        if (visible < axis.content) {
            if (axis.page > 0 && visible > 0)
                axis.pos = int(double(axis.pos) * double(visible) / double(axis.page));
            axis.page = visible;
            axis.pos = std::min(axis.pos, axis.content - axis.page - 1);
        } else {
            axis.page = 0;
            axis.pos = 0;
        }
        (orientation == Qt::Vertical ? dy : dx) = oldPos - axis.pos;
    }
    if (dx || dy)
        ScrollWindow(dx, dy);
    ShowBar(m_horz);
    ShowBar(m_vert);
    PlaceBars();
}

void CPaneScroller::ShowBar(const SAxis& axis)
{
    QSignalBlocker block(axis.bar);
    axis.bar->setRange(0, std::max(0, axis.content - axis.page));
    axis.bar->setPageStep(axis.page);
    axis.bar->setValue(axis.pos);
    axis.bar->setVisible(axis.page > 0);
}

void CPaneScroller::PlaceBars()
{
    if (!m_pWindow)
        return;
    const int extent = m_pWindow->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vert.bar);
    const int w = m_pWindow->width();
    const int h = m_pWindow->height();
    const bool vert = m_vert.page > 0;
    const bool horz = m_horz.page > 0;
    m_vert.bar->setGeometry(w - extent, 0, extent, h - (horz ? extent : 0));
    m_horz.bar->setGeometry(0, h - extent, w - (vert ? extent : 0), extent);
    // Children placed later must not cover the bars.
    m_vert.bar->raise();
    m_horz.bar->raise();
}

void CPaneScroller::ScrollWindow(int dx, int dy)
{
    // The children move whether or not the window is on screen (a stack is
    // loaded and arranged before it is shown, and QWidget::scroll moves
    // nothing while the window is hidden); the bars stay where they are.
    for (QObject* child : m_pWindow->children()) {
        QWidget* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && widget != m_horz.bar && widget != m_vert.bar)
            widget->move(widget->pos() + QPoint(dx, dy));
    }
    m_pWindow->update();
}

void CPaneScroller::MoveTo(Qt::Orientation orientation, int pos)
{
    SAxis& axis = Axis(orientation);
    // Without a bar the content fits and stays at 0.
    pos = std::clamp(pos, 0, axis.page > 0 ? axis.content - axis.page : 0);
    const int step = pos - axis.pos;
    if (step == 0)
        return;
    axis.pos = pos;
    if (m_pWindow)
        ScrollWindow(orientation == Qt::Horizontal ? -step : 0, orientation == Qt::Vertical ? -step : 0);
    QSignalBlocker block(axis.bar);
    axis.bar->setValue(pos);
}

void CPaneScroller::OnScroll(Qt::Orientation orientation, int action, int trackPos)
{
    SAxis& axis = Axis(orientation);
    // A direction without a bar has nothing to scroll.
    if (axis.page <= 0)
        return;
    int pos = axis.pos;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        pos -= kLineStep;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        pos += kLineStep;
        break;
    case QAbstractSlider::SliderPageStepSub:
        pos -= axis.page;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        pos += axis.page;
        break;
    case QAbstractSlider::SliderMove:
        pos = trackPos;
        break;
    default:
        return;
    }
    MoveTo(orientation, pos);
}

bool CPaneScroller::OnMouseWheel(int angleDelta)
{
    if (m_vert.page <= 0)
        return true;
    // The desktop has no page-at-a-time wheel setting: always lines.
    const int notches = std::abs(angleDelta) / 120;
    const int steps = std::max(notches * QApplication::wheelScrollLines() / 3, 1);
    const int action =
        angleDelta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < steps; ++i)
        OnScroll(Qt::Vertical, action, 0);
    return true;
}

void CPaneScroller::ScrollVertically(int delta)
{
    MoveTo(Qt::Vertical, m_vert.pos + delta);
}

int CPaneScroller::GetScrollPos(Qt::Orientation orientation) const
{
    return Axis(orientation).pos;
}

int CPaneScroller::GetPageSize(Qt::Orientation orientation) const
{
    return Axis(orientation).page;
}

int CPaneScroller::GetContentSize(Qt::Orientation orientation) const
{
    return Axis(orientation).content;
}

QScrollBar* CPaneScroller::GetScrollBar(Qt::Orientation orientation) const
{
    return Axis(orientation).bar;
}
