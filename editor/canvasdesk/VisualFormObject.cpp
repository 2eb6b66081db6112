/*
 * Gives an object on a form page its neutral defaults, so a derived class overrides just the
 * notifications and capabilities it needs. Changes of the rectangle meet in OnRectUpdate: OnMove()
 * forwards to it unless SafeSetRect is at work, while OnFormResizing calls it without that test.
 * The two resize capabilities are read back by the OnMove overload that corrects a proposed
 * rectangle.
 */
#include "VisualFormObject.h"

#include <QMenu>

#include <memory>

#include "CanvasDeskMenu.h"
#include "CommandEvent.h"
#include "DiagramHelpers.h"
#include "PromptService.h"

using namespace DiagramHelpers;

CVisualFormObject::CVisualFormObject() = default;

CVisualFormObject::~CVisualFormObject() = default;

bool CVisualFormObject::IsFormElement()
{
    return false;
}

bool CVisualFormObject::IsSection()
{
    return false;
}

void CVisualFormObject::SaveZorder(int) {}

bool CVisualFormObject::Validate()
{
    return true;
}

void CVisualFormObject::OnMovingOutFromEditor() {}

void CVisualFormObject::OnMovingIntoEditor() {}

void CVisualFormObject::OnAddObjectToCanvas() {}

void CVisualFormObject::OnRemoveObjectFromCanvas() {}

void CVisualFormObject::OnFormResizing()
{
    OnRectUpdate();
}

void CVisualFormObject::BeforeMovingToAnotherPage() {}

bool CVisualFormObject::IsVerticalResizePossible()
{
    return true;
}

bool CVisualFormObject::IsHorizontalResizePossible()
{
    return true;
}

ICanvasDeskEvents* CVisualFormObject::GetEditorEventReceiver()
{
    return nullptr;
}

void CVisualFormObject::OnRectUpdate() {}

QString CVisualFormObject::GetName() const
{
    return QString();
}

void CVisualFormObject::OnMove()
{
    if (!m_ownRect)
        OnRectUpdate();
}

void CVisualFormObject::OnMove(const CRect& oldRect, CRect& newRect)
{
    // A changed height marks a resize, so a plain move passes even for a fixed-size object. With
    // top 10 and bottom 30, a proposed 10 to 50 has height 40 instead of 20 and goes back to 10
    // and 30.
    if (!IsVerticalResizePossible() && newRect.Height() != oldRect.Height()) {
        newRect.top = oldRect.top;
        newRect.bottom = oldRect.bottom;
    }
    if (!IsHorizontalResizePossible() && newRect.Width() != oldRect.Width()) {
        newRect.left = oldRect.left;
        newRect.right = oldRect.right;
    }
}

void CVisualFormObject::SafeSetRect(double left, double top, double right, double bottom)
{
    // The flag must be up before SetRect runs, since OnMove() reads it to decide whether to report
    // the change.
    m_ownRect = true;
    SetRect(left, top, right, bottom);
    m_ownRect = false;
}

void CVisualFormObject::ShowPopup(const QPoint& screenPoint, QWidget* parent)
{
    CCanvasDeskMenu items;
    const auto menu = std::make_unique<QMenu>();
    items.AppendObjectItems(menu.get());
    const int chosen = BvnPrompts().TrackPopupMenu({menu.get(), 0, screenPoint, parent});
    BvnSendCommand(parent, chosen);
}

void CVisualFormObject::DisplayPreview(QPainter* painter, const CRect& rect)
{
    // Left and top stay fixed while right and bottom give way; a limit of zero or less means no
    // limit. With left 10, right 60 and a minimum width of 80, right becomes 90. The maximum is
    // tested last, so it wins over a larger minimum.
    CRect r = Normalized(rect);
    const QSize minimum = GetMinimumSize();
    const QSize maximum = GetMaximumSize();
    if (minimum.width() > 0 && r.Width() < minimum.width())
        r.right = r.left + minimum.width();
    if (minimum.height() > 0 && r.Height() < minimum.height())
        r.bottom = r.top + minimum.height();
    if (maximum.width() > 0 && maximum.width() < r.Width())
        r.right = r.left + maximum.width();
    if (maximum.height() > 0 && maximum.height() < r.Height())
        r.bottom = r.top + maximum.height();
    Draw(painter, r);
}
