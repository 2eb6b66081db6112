/*
 * Adds scrolling to the panel stack of CAutoSizerControl. The scroller holds the position, and
 * this class tells it the content size on creation and after each re-arrangement. A loaded
 * position waits in the pending members until AfterReArrange applies it.
 */
#include "ExpanderControl.h"

#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include "EnhArchiver.h"
#include "PaneScroller.h"
#include "Rect.h"
#include "SectionHeader2.h"

CExpanderControl::CExpanderControl(quint32 backgroundColor, QWidget* parent)
    : CAutoSizerControl(backgroundColor, parent), m_pScroller(std::make_unique<CPaneScroller>())
{
    m_pScroller->Attach(this);
    m_pScroller->SetContentSize(width(), height());
}

CExpanderControl::~CExpanderControl() = default;

int CExpanderControl::Create(const CRect& rect, QWidget* parent)
{
    const int created = CAutoSizerControl::Create(rect, parent);
    // The base class may have changed the size since the constructor passed it on.
    m_pScroller->SetContentSize(width(), height());
    return created;
}

void CExpanderControl::MakeWndVisible(QWidget* window)
{
    const QRect rect(window->mapTo(this, QPoint(0, 0)), window->size());
    const int visibleHeight = height();
    // With a height of 400, no scrolling yet and a window 60 high at 500, the value passed is 500
    // + 60 - 400 = 160.
    if (rect.top() > visibleHeight + m_pScroller->GetScrollPos(Qt::Vertical))
        m_pScroller->ScrollVertically(rect.top() + rect.height() - visibleHeight);
}

void CExpanderControl::MakeVisible(CSectionHeader2* header, const QString& hint)
{
    // Scrolling comes first, so that the tip's place is asked for after the header has moved.
    MakeWndVisible(header);
    if (!hint.isEmpty())
        QToolTip::showText(header->GetTextStartPoint(), hint, this);
}

int CExpanderControl::GetWidthForPanes() const
{
    const QScrollBar* bar = m_pScroller->GetScrollBar(Qt::Vertical);
    // The style's extent is used rather than the bar's own width, so the room is counted even
    // while the bar is hidden.
    return GetPanesWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
}

void CExpanderControl::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver archive(archiver);
    archive.StartSavingObject("ExpanderControl", 1);
    archive.Save("ScrollX", qint32(m_pScroller->GetScrollPos(Qt::Horizontal)));
    archive.Save("ScrollY", qint32(m_pScroller->GetScrollPos(Qt::Vertical)));
    // The stack's data lies inside this object, after the two positions; Load must read in the
    // same order.
    CAutoSizerControl::Save(archiver);
    archive.EndSavingObject("ExpanderControl");
}

void CExpanderControl::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver archive(archiver);
    int version = 1;
    archive.StartLoadingObject("ExpanderControl", &version);
    qint32 x = 0;
    qint32 y = 0;
    archive.Load("ScrollX", x);
    archive.Load("ScrollY", y);
    m_nPendingScrollX = x;
    m_nPendingScrollY = y;
    CAutoSizerControl::Load(archiver);
    archive.EndLoadingObject("ExpanderControl");
}

void CExpanderControl::AfterReArrange(int width, int height)
{
    // The new size goes in before the pending position, which belongs to the re-arranged content.
    // Clearing the pending values afterwards keeps later re-arrangements from undoing the user's
    // own scrolling.
    m_pScroller->SetContentSize(width, height);
    if (m_nPendingScrollX || m_nPendingScrollY) {
        m_pScroller->ScrollVertically(m_nPendingScrollY);
        m_nPendingScrollX = 0;
        m_nPendingScrollY = 0;
    }
}

int CExpanderControl::GetScrollPosValue() const
{
    return m_pScroller->GetScrollPos(Qt::Vertical);
}

int CExpanderControl::GetClientWidth() const
{
    const QScrollBar* bar = m_pScroller->GetScrollBar(Qt::Vertical);
    // isVisibleTo ignores whether this window is itself on screen, so the bar is deducted before
    // the first show too: 300 wide with a bar of 16 gives 284.
    return width() - (bar->isVisibleTo(this) ? bar->width() : 0);
}

void CExpanderControl::resizeEvent(QResizeEvent* event)
{
    CAutoSizerControl::resizeEvent(event);
    m_pScroller->OnSize();
}

void CExpanderControl::wheelEvent(QWheelEvent* event)
{
    if (m_pScroller->OnMouseWheel(event->angleDelta().y()))
        event->accept();
}
