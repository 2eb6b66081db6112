// What the mouse, the keys and the arrangement commands do on the canvas.
// A gesture changes the objects while it lasts and hands one undoable step to
// the page's dispatcher when it ends.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

#include "CommandEvent.h"
#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "DiagramHelpers.h"
#include "DiagramMenu.h"
#include "ObjectMoveArray.h"
#include "PromptService.h"
#include "diagramframeids.h"

using namespace DiagramHelpers;
using namespace DiagramEditor;

namespace {
// The interaction states of the left button.
enum EInteraction : int {
    kIdle = 0,
    kRubberBand = 1,
    kMoving = 2,
    kResizing = 3,
    // OnLButtonDown keeps this state where it resets the others, so that LeftButtonPlace can still
    // see it. A mouse move in this state does nothing, and the release ends it like the others.
    kDrawing = 4,
    kResizingPage = 5,
};

// A corner handle belongs to two sides: DEHT_TOPLEFT answers true here and in MovesTop, so a drag
// on it changes left and top together. A handle of 0 matches none of the four tests and moves no
// side.
bool MovesLeft(int handle)
{
    return handle == DEHT_TOPLEFT || handle == DEHT_BOTTOMLEFT || handle == DEHT_LEFTMIDDLE;
}

bool MovesRight(int handle)
{
    return handle == DEHT_TOPRIGHT || handle == DEHT_BOTTOMRIGHT || handle == DEHT_RIGHTMIDDLE;
}

bool MovesTop(int handle)
{
    return handle == DEHT_TOPLEFT || handle == DEHT_TOPMIDDLE || handle == DEHT_TOPRIGHT;
}

bool MovesBottom(int handle)
{
    return handle == DEHT_BOTTOMLEFT || handle == DEHT_BOTTOMMIDDLE || handle == DEHT_BOTTOMRIGHT;
}

// The frontmost object whose body is under the point.
CDiagramEntity* ObjectAt(CDiagramEntityContainer* page, const QPoint& pagePoint)
{
    // Later entries lie in front of earlier ones, so the walk runs from the end and the first hit
    // wins. Only a body hit counts; a point on a handle does not find the object.
    for (int i = page->GetSize() - 1; i >= 0; --i)
        if (page->GetAt(i)->GetHitCode(pagePoint) == DEHT_BODY)
            return page->GetAt(i);
    return nullptr;
}

// Returns the page's own objects, not copies, in page order from back to front. Callers loop over
// this list while they change rectangles, and ArrangeSelected relies on the order when it takes
// the last entry as its reference.
CDiagramEntityArray SelectedObjects(CDiagramEntityContainer* page)
{
    CDiagramEntityArray selected;
    for (int i = 0; i < page->GetSize(); ++i)
        if (page->GetAt(i)->IsSelected())
            selected.push_back(page->GetAt(i));
    return selected;
}
} // namespace

// --- Qt's events to the handlers ---

void CDiagramEditor::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        OnLButtonDown(event->modifiers(), point);
        break;
    case Qt::RightButton:
        OnRButtonDown(event->modifiers(), point);
        break;
    case Qt::MiddleButton:
        OnMButtonDown(point);
        break;
    default:
        break;
    }
    event->accept();
}

void CDiagramEditor::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(event->modifiers(), point);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(event->modifiers(), point);
    event->accept();
}

void CDiagramEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press. For the other buttons it therefore has
    // to be passed on as a press, or the second of two quick right clicks would arrive without
    // one.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    OnLButtonDblClk(event->modifiers(), event->position().toPoint());
    event->accept();
}

void CDiagramEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    viewport()->setCursor(GetCursorForPoint(point));
    OnMouseMove(event->modifiers(), point);
    event->accept();
}

void CDiagramEditor::wheelEvent(QWheelEvent* event)
{
    // Only the vertical part of the turn is passed on, so a purely horizontal wheel movement
    // arrives as 0.
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}

void CDiagramEditor::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out, because the tests below compare for equality and a key that
    // carries the flag would fail them. OnKeyDown still gets the full set, which it needs to
    // recognise the keypad's plus and minus.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((event->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        event->accept();
        ShowContextMenuFromKeyboard();
        return;
    }
    OnKeyDown(event->key(), event->modifiers());
    event->accept();
}

void CDiagramEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key's press that follows this event opens the menu (on a
    // screen that sends no such event too); the right button opens it on
    // its release. Taken here, it reaches no window below the canvas.
    event->accept();
}

// --- the left button ---

void CDiagramEditor::OnLButtonDown(Qt::KeyboardModifiers flags, const QPoint& point)
{
    // A press ends panning and then goes on as a normal press, so the same click can already
    // select or drag.
    if (m_panning) {
        StopPanning();
        RedrawWindow();
    }
    const QPoint pagePoint = ClientToPage(point);
    // Kept in client coordinates, because OnMouseMove compares it with the raw pointer position
    // before it converts anything to page units.
    m_pressPoint = point;
    setFocus();
    if (m_interactionState != kDrawing) {
        m_interactionState = kIdle;
        m_dragHandle = 0;
    }
    m_canvasSelected = false;
    m_grabbedObject = nullptr;
    if (m_currentPage) {
        const bool toggle = flags & (Qt::ShiftModifier | Qt::ControlModifier);
        // The steps run in this order and the first that returns true ends the chain. Resizing
        // comes before selecting, so a handle of the single selected object wins over another
        // object beneath it. Placing comes last, so in drawing mode a press on an existing object
        // grabs that object instead of putting a new one on top.
        const bool done = (toggle && LeftButtonToggle(pagePoint)) || LeftButtonStartResize(pagePoint) ||
                          LeftButtonSelect(pagePoint) || LeftButtonStartMove(pagePoint) ||
                          (m_interactionState == kDrawing && LeftButtonPlace(pagePoint));
        if (!done) {
            // The result is not needed, as the state tells what happened. A press inside the
            // canvas returns true as well but leaves the state alone, so it goes on to start a
            // rubber band.
            LeftButtonCanvasHandles(pagePoint);
            if (m_interactionState != kResizingPage) {
                // The band starts with no size and is held in client coordinates; OnLButtonUp
                // converts it to page units when the drag ends.
                m_rubberBand = CRect(point.x(), point.y(), point.x(), point.y());
                m_interactionState = kRubberBand;
            }
        }
        // The saved rectangles are what FinishMove later compares with to see what the drag
        // changed. They have to be stored after the steps above, which may just have changed the
        // selection.
        if (m_interactionState == kMoving || m_interactionState == kResizing)
            StoreSelectionRects();
        if (m_openBox) {
            // An open box follows the selection: it closes and opens again for what is selected
            // now. With no open box, the loop below hides the boxes of the unselected objects.
            HideOpenPropertiesBox();
            ShowPropertiesOfSelected();
        } else
            for (int i = 0; i < m_currentPage->GetSize(); ++i)
                if (CDiagramEntity* object = m_currentPage->GetAt(i); !object->IsSelected())
                    object->HidePropertiesBox(this);
    }
    if (m_interactionState != kIdle)
        RedrawWindow();
    OnDiagramEvent(eLeftButtonDown);
}

bool CDiagramEditor::LeftButtonToggle(const QPoint& pagePoint)
{
    CDiagramEntity* object = ObjectAt(m_currentPage, pagePoint);
    if (!object)
        return false;
    // The interaction state is left as it was, so a drag that follows a toggling click does not
    // move the object. The rest of the selection is kept.
    object->Select(!object->IsSelected(), false);
    return true;
}

bool CDiagramEditor::LeftButtonStartResize(const QPoint& pagePoint)
{
    // Handles count only while exactly one object is selected. This test is also what lets the
    // next line use GetLastSelectedObject without a null check.
    if (m_currentPage->GetSelectCount() != 1)
        return false;
    const int hit = GetLastSelectedObject()->GetHitCode(pagePoint);
    // Codes up to DEHT_BODY mean a miss or the body; the codes above it are handles and go into
    // m_dragHandle as they are.
    if (hit <= DEHT_BODY)
        return false;
    m_dragHandle = hit;
    m_interactionState = kResizing;
    return true;
}

// Takes an unselected object, drops the old selection and starts the move at once, so that one
// press and drag both selects and moves.
bool CDiagramEditor::LeftButtonSelect(const QPoint& pagePoint)
{
    CDiagramEntity* object = ObjectAt(m_currentPage, pagePoint);
    // A click on a selected object moves the whole selection (next step).
    if (!object || object->IsSelected())
        return false;
    m_currentPage->UnselectAll();
    object->Select(true, true);
    m_interactionState = kMoving;
    const CRect rect = Normalized(object->GetRect());
    // The distance from the object's top-left corner to the pointer. MoveSelection subtracts it
    // again, so the object stays under the pointer where it was grabbed instead of jumping to it
    // with its corner.
    m_grabOffset = pagePoint - QPoint(rect.left, rect.top);
    m_grabbedObject = object;
    viewport()->setCursor(object->GetCursor(DEHT_BODY));
    OnDiagramEvent(eObjectSelected);
    return true;
}

// Reached when LeftButtonSelect declined, either because nothing was hit or because the front
// object is already selected. If several selected objects lie under the point, the rearmost is
// grabbed; this does not change the drag much, as the whole selection moves by one common offset.
bool CDiagramEditor::LeftButtonStartMove(const QPoint& pagePoint)
{
    for (int i = 0; i < m_currentPage->GetSize(); ++i) {
        CDiagramEntity* object = m_currentPage->GetAt(i);
        if (!object->IsSelected() || object->GetHitCode(pagePoint) != DEHT_BODY)
            continue;
        m_interactionState = kMoving;
        m_grabbedObject = object;
        const CRect rect = Normalized(object->GetRect());
        m_grabOffset = pagePoint - QPoint(rect.left, rect.top);
        return true;
    }
    return false;
}

bool CDiagramEditor::LeftButtonPlace(const QPoint& pagePoint)
{
    // With nothing to place, or a point outside the allowed area, drawing mode ends. The false
    // result lets the press go on as an ordinary click on the canvas.
    if (!m_drawingTemplate || (m_restraint != 0 && !Contains(GetAllowedArea(), pagePoint))) {
        m_interactionState = kIdle;
        return false;
    }
    m_currentPage->UnselectAll();
    // The page gets a clone, so the template keeps its own state for the next placement.
    CDiagramEntity* object = m_drawingTemplate->Clone();
    QPoint at = pagePoint;
    if (m_snapToGrid)
        at = QPoint(int(SnapX(at.x())), int(SnapY(at.y())));
    // The object starts as a single point, at the snapped position if the grid is on, and gets its
    // size from the drag that follows.
    object->SetRect(CRect(at.x(), at.y(), at.x(), at.y()));
    // The new object must be the only selected one, because MoveResizeObject works on the last
    // selected object.
    object->Select(true, false);
    AddObject(object);
    // Dragging now sizes the new object from its bottom-right corner.
    m_interactionState = kResizing;
    m_dragHandle = DEHT_BOTTOMRIGHT;
    return true;
}

bool CDiagramEditor::LeftButtonCanvasHandles(const QPoint& pagePoint)
{
    if (!m_canvasResizable)
        return false;
    const QSize size = GetCanvasSize();
    // The area reaches past the canvas edge by the tolerance, so that handles on the border can
    // also be caught from just outside.
    const CRect area =
        Inflate(CRect(0, 0, size.width(), size.height()), m_canvasHandleTolerance, m_canvasHandleTolerance);
    if (!Contains(area, pagePoint))
        return false;
    m_canvasSelected = true;
    const int code = GetCanvasHitCode(pagePoint);
    // A body hit only clears the object selection. The state stays as it is, which lets
    // OnLButtonDown start a rubber band there.
    if (code == DEHT_BODY)
        m_currentPage->UnselectAll();
    else {
        // A point in the tolerance band off the handles (0) moves no side.
        m_interactionState = kResizingPage;
        m_dragHandle = code;
        // Has to come before the first MoveResizePage, which changes the page size while the drag
        // is still going on.
        m_currentPage->SaveSizeForUndo();
    }
    RedrawWindow();
    return true;
}

void CDiagramEditor::OnMouseMove(Qt::KeyboardModifiers, const QPoint& point)
{
    if (m_interactionState == kIdle || !m_currentPage)
        return;
    // A pointer still where the button went down has not dragged anything.
    if ((m_interactionState == kMoving || m_interactionState == kResizing) && point == m_pressPoint)
        return;
    // Converted before AutoScroll runs, so the position belongs to the scroll offset at which the
    // pointer was reported.
    const QPoint pagePoint = ClientToPage(point);
    switch (m_interactionState) {
    case kResizingPage:
        MoveResizePage(pagePoint);
        AutoScroll(point);
        OnDiagramEvent(eCanvasResizing);
        break;
    case kResizing:
        MoveResizeObject(pagePoint);
        AutoScroll(point);
        RedrawWindow();
        break;
    case kMoving:
        if (m_grabbedObject)
            MoveSelection(pagePoint);
        else
            MoveSingleObject(pagePoint);
        AutoScroll(point);
        RedrawWindow();
        break;
    case kRubberBand: {
        // The band's fixed corner is in client coordinates, so after scrolling it must shift the
        // other way to stay on the same spot of the page. If the view scrolls down by 10, a top of
        // 50 becomes 40. The moving corner simply takes the pointer position.
        const QPoint scrolled = AutoScroll(point);
        m_rubberBand.left -= scrolled.x();
        m_rubberBand.top -= scrolled.y();
        m_rubberBand.right = point.x();
        m_rubberBand.bottom = point.y();
        RedrawWindow();
        break;
    }
    default:
        break;
    }
}

void CDiagramEditor::MoveResizePage(const QPoint& pagePoint)
{
    QPoint point = pagePoint;
    if (m_snapToGrid)
        point = QPoint(int(SnapX(point.x())), int(SnapY(point.y())));
    const QSize size = GetCanvasSize();
    // The page is taken to start at 0,0, and the dragged sides replace their coordinates. On an
    // 800 wide canvas, a right handle dragged to 900 gives a width of 900; sides the handle does
    // not move keep the current size.
    CRect page(0, 0, size.width(), size.height());
    if (MovesLeft(m_dragHandle))
        page.left = point.x();
    if (MovesRight(m_dragHandle))
        page.right = point.x();
    if (MovesTop(m_dragHandle))
        page.top = point.y();
    if (MovesBottom(m_dragHandle))
        page.bottom = point.y();
    int width = page.Width();
    int height = page.Height();
    const CRect bounds = m_currentPage->GetBoundingRect();
    // A restrained page cannot get smaller than the block of its objects, and under restraint 2
    // the margins are added. With objects spanning 300 and side margins of 20 each, the width
    // stops at 340.
    if (m_restraint == 1) {
        width = qMax(width, bounds.Width());
        height = qMax(height, bounds.Height());
    } else if (m_restraint == 2) {
        width = qMax(width, bounds.Width() + m_marginLeft + m_marginRight);
        height = qMax(height, bounds.Height() + m_marginTop + m_marginBottom);
    }
    if (QSize(width, height) != m_currentPage->GetVirtualSize()) {
        m_currentPage->SetVirtualSize(width, height);
        SetupScrollbars();
        RedrawWindow();
    }
    // Objects that now stick out move back onto the page as a block.
    int dx = 0;
    int dy = 0;
    if (m_restraint == 1) {
        // How far the objects stick out on the right and at the bottom. With bounds.right at 500
        // and a new width of 450, dx is 50. As the width is at least that of the block, moving it
        // back by dx cannot push its left side below 0.
        dx = bounds.right - width;
        dy = bounds.bottom - height;
    } else if (m_restraint == 2) {
        dx = bounds.right + m_marginRight - width;
        dy = bounds.bottom + m_marginBottom - height;
    }
    // Only a positive overhang moves anything. A negative one means there is room to spare, and
    // must not drag the objects towards the edge of a growing page.
    if (dx > 0 || dy > 0)
        m_currentPage->MoveAll(-qMax(dx, 0), -qMax(dy, 0));
}

void CDiagramEditor::MoveResizeObject(const QPoint& pagePoint)
{
    CDiagramEntity* object = GetLastSelectedObject();
    if (!object)
        return;
    int x = pagePoint.x();
    int y = pagePoint.y();
    if (m_snapToGrid) {
        x = int(SnapX(x));
        y = int(SnapY(y));
    }
    const CRect current = object->GetRect();
    const QSize minimum = object->GetMinimumSize();
    const QSize maximum = object->GetMaximumSize();
    // The opposite side stays fixed and the limits are measured from it; -1 stands for no limit.
    // With the right side at 200, a minimum width of 40 and a maximum of 150, x is held between 50
    // and 160. The three blocks below do the same for their sides.
    if (MovesLeft(m_dragHandle)) {
        if (minimum.width() != -1)
            x = qMin(x, current.right - minimum.width());
        if (maximum.width() != -1)
            x = qMax(x, current.right - maximum.width());
    }
    if (MovesRight(m_dragHandle)) {
        if (minimum.width() != -1)
            x = qMax(x, current.left + minimum.width());
        if (maximum.width() != -1)
            x = qMin(x, current.left + maximum.width());
    }
    if (MovesTop(m_dragHandle)) {
        if (minimum.height() != -1)
            y = qMin(y, current.bottom - minimum.height());
        if (maximum.height() != -1)
            y = qMax(y, current.bottom - maximum.height());
    }
    if (MovesBottom(m_dragHandle)) {
        if (minimum.height() != -1)
            y = qMax(y, current.top + minimum.height());
        if (maximum.height() != -1)
            y = qMin(y, current.top + maximum.height());
    }
    // This comes after the size limits, so where the two disagree the allowed area wins. The qMax
    // keeps the upper bound from falling below the lower one, which std::clamp does not permit.
    if (m_restraint != 0) {
        const CRect area = GetAllowedArea();
        x = std::clamp(x, area.left, qMax(area.left, area.right));
        y = std::clamp(y, area.top, qMax(area.top, area.bottom));
    }
    CRect proposed = current;
    if (MovesLeft(m_dragHandle))
        proposed.left = x;
    if (MovesRight(m_dragHandle))
        proposed.right = x;
    if (MovesTop(m_dragHandle))
        proposed.top = y;
    if (MovesBottom(m_dragHandle))
        proposed.bottom = y;
    // Sent on each resizing move, even if the rectangle turns out unchanged below.
    OnDiagramEvent(eObjectResizing);
    if (proposed == current)
        return;
    // OnMove sees the rectangle as the pointer asks for it; ClampRectToCanvas may still alter it
    // before it is set.
    object->OnMove(current, proposed);
    ClampRectToCanvas(proposed, object);
    object->SetRect(proposed);
}

void CDiagramEditor::MoveSelection(const QPoint& pagePoint)
{
    // Where the grabbed object's corner should be now. With a grab offset of 30,30 and the pointer
    // at 150,90 the target is 120,60; an object still at 100,50 then gives dx 20 and dy 10. The
    // offset is taken from the current position, not from the start of the drag.
    double left = pagePoint.x() - m_grabOffset.x();
    double top = pagePoint.y() - m_grabOffset.y();
    // Only the grabbed object is snapped. The others follow by the same offset and so keep their
    // distances to it while the drag lasts.
    if (m_snapToGrid) {
        left = SnapX(left);
        top = SnapY(top);
    }
    double dx = left - m_grabbedObject->GetLeft();
    double dy = top - m_grabbedObject->GetTop();
    // Must run before any rectangle is changed, because it adds the offset to the positions the
    // objects have now.
    RestrainMove(dx, dy);
    CDiagramEntity* grabbed = m_grabbedObject;
    grabbed->SetRect(grabbed->GetLeft() + dx, grabbed->GetTop() + dy, grabbed->GetRight() + dx,
                     grabbed->GetBottom() + dy);
    for (CDiagramEntity* object : SelectedObjects(m_currentPage))
        if (object != grabbed)
            object->MoveRect(dx, dy);
    OnDiagramEvent(eSelectionMoving);
}

void CDiagramEditor::MoveSingleObject(const QPoint& pagePoint)
{
    CDiagramEntity* object = GetLastSelectedObject();
    if (!object)
        return;
    double left = pagePoint.x() - m_grabOffset.x();
    double top = pagePoint.y() - m_grabOffset.y();
    if (m_snapToGrid) {
        left = SnapX(left);
        top = SnapY(top);
    }
    // The size is taken before the move and added to the new corner, so the object is shifted and
    // not stretched. Rounding is left to the end, when the rectangle is built.
    const double width = object->GetRight() - object->GetLeft();
    const double height = object->GetBottom() - object->GetTop();
    const CRect old = object->GetRect();
    CRect proposed(Rnd(left), Rnd(top), Rnd(left + width), Rnd(top + height));
    ClampRectToCanvas(proposed, object, false);
    object->SetRect(proposed);
    object->OnMove(old, proposed);
    OnDiagramEvent(eObjectMoving);
}

// Shortens the offset in place so that the selection as a whole stays within the allowed area. As
// one offset serves the whole block, the objects keep their places relative to each other. Without
// a restraint, a page or a selection the offset is left alone.
void CDiagramEditor::RestrainMove(double& dx, double& dy) const
{
    if (m_restraint == 0 || !m_currentPage)
        return;
    const CDiagramEntityArray selected = SelectedObjects(m_currentPage);
    if (selected.empty())
        return;
    double left = selected.front()->GetLeft();
    double top = selected.front()->GetTop();
    double right = selected.front()->GetRight();
    double bottom = selected.front()->GetBottom();
    for (CDiagramEntity* object : selected) {
        // Both sides go into both limits, because a rectangle may be turned over, with its right
        // side left of its left side.
        left = std::min({left, object->GetLeft(), object->GetRight()});
        top = std::min({top, object->GetTop(), object->GetBottom()});
        right = std::max({right, object->GetLeft(), object->GetRight()});
        bottom = std::max({bottom, object->GetTop(), object->GetBottom()});
    }
    const CRect area = GetAllowedArea();
    // With the block's left at 30, an area starting at 0 and dx of -50, the block would end at
    // -20; dx is raised by 20 to -30 and it stops at 0. The right and bottom tests come later, so
    // a block larger than the area ends up flush with those sides.
    if (left + dx < area.left)
        dx += area.left - (left + dx);
    if (top + dy < area.top)
        dy += area.top - (top + dy);
    if (right + dx > area.right)
        dx -= right + dx - area.right;
    if (bottom + dy > area.bottom)
        dy -= bottom + dy - area.bottom;
}

void CDiagramEditor::OnLButtonUp(Qt::KeyboardModifiers, const QPoint&)
{
    if (m_currentPage) {
        switch (m_interactionState) {
        case kMoving:
            FinishMove(false);
            break;
        case kResizing:
            FinishMove(true);
            break;
        case kRubberBand: {
            // The band replaces the old selection, even if Shift or Ctrl was held when it began on
            // an empty spot.
            m_currentPage->UnselectAll();
            CRect band = ClientToPage(m_rubberBand);
            // A click without a drag leaves a band of no size. It is grown by one unit on each
            // side so that IsWithin has an area to test.
            if (band.left == band.right && band.top == band.bottom)
                band = Inflate(band, 1, 1);
            for (int i = 0; i < m_currentPage->GetSize(); ++i)
                if (CDiagramEntity* object = m_currentPage->GetAt(i); object->IsWithin(band))
                    object->Select(true, false);
            break;
        }
        case kResizingPage: {
            const QSize size = m_currentPage->GetVirtualSize();
            // The drag has already applied this size; it is set once more to close the resize that
            // SaveSizeForUndo opened at the press.
            m_currentPage->SetVirtualSize(size.width(), size.height(), true);
            OnDiagramEvent(eCanvasResized);
            break;
        }
        default:
            break;
        }
    }
    // Reset on each release, with or without a page, so that no state outlives the button and
    // turns later pointer moves into a drag.
    m_drawing = false;
    m_interactionState = kIdle;
    m_dragHandle = 0;
    RedrawWindow();
}

// Ends a drag by comparing each selected object with the rectangle stored at the press, and
// collects the changed ones into one undoable step. handleSnap is true after a resize and false
// after a move, and decides how the result is fitted to the grid.
void CDiagramEditor::FinishMove(bool handleSnap)
{
    auto moves = std::make_unique<CObjectMoveArray>();
    for (CDiagramEntity* object : SelectedObjects(m_currentPage)) {
        CRect rect = object->GetRect();
        const CRect saved = object->GetSavedRect();
        // A click, or a drag back to the start, leaves the object as it was:
        // not even snapped to the grid.
        if (rect == saved) {
            object->ClearSavedRect();
            continue;
        }
        // After a resize only the dragged sides are snapped, so the opposite side stays put even
        // if it is off the grid. After a move the whole rectangle is shifted instead: if 23 to 73
        // snaps its left side to 20, it becomes 20 to 70 and keeps its width. Each object is
        // fitted on its own.
        if (m_snapToGrid && handleSnap) {
            const CRect snapped(int(SnapX(rect.left)), int(SnapY(rect.top)), int(SnapX(rect.right)),
                                int(SnapY(rect.bottom)));
            if (MovesLeft(m_dragHandle))
                rect.left = snapped.left;
            if (MovesRight(m_dragHandle))
                rect.right = snapped.right;
            if (MovesTop(m_dragHandle))
                rect.top = snapped.top;
            if (MovesBottom(m_dragHandle))
                rect.bottom = snapped.bottom;
        } else if (m_snapToGrid)
            rect = Offset(rect, int(SnapX(rect.left)) - rect.left, int(SnapY(rect.top)) - rect.top);
        // An object that had an empty rectangle at the press, or that snapping has put back at its
        // start, adds no entry.
        if (!IsEmpty(saved) && saved != rect) {
            // Called before the object's own entry is added, so anything BeforeMove puts into the
            // array comes ahead of it.
            object->BeforeMove(rect, moves.get());
            BeforeMovingObject(object, rect);
            moves->Add(object, rect);
        }
        object->ClearSavedRect();
    }
    // An empty array must not become an undo step that does nothing; the unique_ptr frees it here.
    if (moves->IsEmpty())
        return;
    // release gives up ownership, so from here on the array is no longer this method's to free or
    // use.
    m_currentPage->RecordMove(moves.release());
    OnDiagramEvent(eMoveRecorded);
}

void CDiagramEditor::OnLButtonDblClk(Qt::KeyboardModifiers, const QPoint&)
{
    // The first click of the pair has already settled the selection, so the box opens for the
    // object under the pointer if there was one.
    HideOpenPropertiesBox();
    ShowPropertiesOfSelected();
}

// --- the right button ---

void CDiagramEditor::OnRButtonDown(Qt::KeyboardModifiers, const QPoint& point)
{
    if (m_panning) {
        StopPanning();
        RedrawWindow();
    }
    if (m_currentPage) {
        const QPoint pagePoint = ClientToPage(point);
        // A right click on an unselected object selects it alone.
        for (int i = 0; i < m_currentPage->GetSize(); ++i) {
            CDiagramEntity* object = m_currentPage->GetAt(i);
            // The loop does not stop at a hit. When unselected objects overlap under the pointer,
            // each later one replaces the one before, and the frontmost ends up selected. If those
            // under the pointer are already selected, the whole selection is kept for the menu.
            if (object->GetHitCode(pagePoint) == DEHT_BODY && !object->IsSelected()) {
                m_currentPage->UnselectAll();
                object->Select(true, false);
            }
        }
        RedrawWindow();
    }
    // A right press also ends a left-button gesture or drawing mode, so further pointer moves
    // change nothing until the next left press.
    m_interactionState = kIdle;
    m_drawing = false;
}

void CDiagramEditor::ShowContextMenuFromKeyboard()
{
    if (m_panning) {
        StopPanning();
        RedrawWindow();
    }
    m_interactionState = kIdle;
    m_drawing = false;
    if (m_currentPage && m_currentPage->GetSelectCount() == 1) {
        CDiagramEntity* object = GetLastSelectedObject();
        const CRect rect = PageToClient(object->GetRect());
        const QRect view = viewport()->rect();
        // The menu opens 8 pixels inside the object's corner, or at half its size if that is less:
        // 5 pixels in for an object 10 wide. The bounds keep the point in the viewport, so an
        // object scrolled out of view still gets its menu at the nearest edge.
        const QPoint at(qBound(view.left(), rect.left + qMin(8, rect.Width() / 2), view.right()),
                        qBound(view.top(), rect.top + qMin(8, rect.Height() / 2), view.bottom()));
        object->ShowPopup(viewport()->mapToGlobal(at), this);
        return;
    }
    ShowEditorMenu(viewport()->mapToGlobal(QPoint(8, 8)));
}

void CDiagramEditor::ShowEditorMenu(const QPoint& screenPoint)
{
    // The menu object is built on first use and kept for later calls.
    if (!m_editorMenu)
        m_editorMenu = std::make_unique<CDiagramMenu>();
    QMenu* menu = m_editorMenu->GetPopupMenu(this);
    BvnSendCommand(this, BvnPrompts().TrackPopupMenu({menu, 0, screenPoint, this}));
}

// Works on the selection that OnRButtonDown made. The object's own menu needs a single selected
// object and the pointer still on its body; with several selected, or after sliding off, the
// editor's menu opens.
void CDiagramEditor::OnRButtonUp(Qt::KeyboardModifiers, const QPoint& point)
{
    const QPoint screenPoint = viewport()->mapToGlobal(point);
    if (m_currentPage && m_currentPage->GetSelectCount() == 1) {
        CDiagramEntity* object = GetLastSelectedObject();
        if (object->GetHitCode(ClientToPage(point)) == DEHT_BODY) {
            object->ShowPopup(screenPoint, this);
            return;
        }
    }
    ShowEditorMenu(screenPoint);
}

// --- keys ---

void CDiagramEditor::OnKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_panning) {
        StopPanning();
        RedrawWindow();
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Escape and the zoom keys are handled before the page test, so they also work while no page
    // is set.
    if (key == Qt::Key_Escape) {
        m_interactionState = kIdle;
        m_drawing = false;
        return;
    }
    if (keypad && key == Qt::Key_Plus) {
        SetZoom(m_zoom + m_zoomStep);
        return;
    }
    if (keypad && key == Qt::Key_Minus) {
        SetZoom(m_zoom - m_zoomStep);
        return;
    }
    if (!m_currentPage)
        return;
    // One pixel, or one grid step (while snapping to the grid, or with Ctrl
    // for a larger move), in page units; never less than one unit.
    const bool gridStep = m_snapToGrid || ctrl;
    // With Ctrl, a grid of 10 and a zoom of 2 the step is 5 page units. A single pixel at that
    // zoom would be 0.5 and is raised to 1, since rectangles hold whole units and a smaller step
    // could be lost. At a zoom of 0.5 one pixel makes 2 units.
    const double stepX = qMax(1.0, (gridStep ? m_gridSize.width() : 1) / m_zoom);
    const double stepY = qMax(1.0, (gridStep ? m_gridSize.height() : 1) / m_zoom);
    // Used by the stacking keys, which act on one object only; with any other count they leave the
    // order alone.
    CDiagramEntity* single = m_currentPage->GetSelectCount() == 1 ? GetLastSelectedObject() : nullptr;
    switch (key) {
    case Qt::Key_Down:
        MoveOrResizeByKey(0, stepY, shift);
        break;
    case Qt::Key_Up:
        MoveOrResizeByKey(0, -stepY, shift);
        break;
    case Qt::Key_Right:
        MoveOrResizeByKey(stepX, 0, shift);
        break;
    case Qt::Key_Left:
        MoveOrResizeByKey(-stepX, 0, shift);
        break;
    case Qt::Key_Delete:
        if (shift)
            Cut();
        else
            DeleteAllSelected();
        break;
    case Qt::Key_Insert:
        if (shift)
            Paste();
        else
            Duplicate();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl)
            ShowPropertiesOfSelected();
        break;
    case Qt::Key_A:
        if (ctrl)
            SelectAll();
        break;
    case Qt::Key_X:
        if (ctrl)
            Cut();
        break;
    case Qt::Key_D:
        if (ctrl)
            Duplicate();
        break;
    case Qt::Key_V:
        if (ctrl)
            Paste();
        break;
    case Qt::Key_C:
        if (ctrl)
            Copy();
        break;
    case Qt::Key_Z:
        if (ctrl)
            Undo();
        break;
    case Qt::Key_Y:
        if (ctrl)
            Redo();
        break;
    case Qt::Key_PageDown:
        if (single && ctrl)
            m_currentPage->Bottom(single);
        else if (single)
            m_currentPage->Down(single);
        break;
    case Qt::Key_PageUp:
        if (single && ctrl)
            m_currentPage->Front(single);
        else if (single)
            m_currentPage->Up(single);
        break;
    default:
        // A key without a meaning here skips the redraw below.
        return;
    }
    RedrawWindow();
}

// Works out the target rectangles without setting them on the objects and hands them to RecordMove
// as one step, so each key press can be undone by itself. With resize the top-left corner stays
// and the bottom-right one moves.
void CDiagramEditor::MoveOrResizeByKey(double dx, double dy, bool resize)
{
    // Limits the step for the selection as a whole first, so that at the edge of the area the
    // objects do not close up on each other.
    RestrainMove(dx, dy);
    StoreSelectionRects();
    auto moves = std::make_unique<CObjectMoveArray>();
    for (CDiagramEntity* object : SelectedObjects(m_currentPage)) {
        CRect rect;
        if (resize) {
            double right = object->GetRight() + dx;
            double bottom = object->GetBottom() + dy;
            if (m_snapToGrid) {
                right = SnapX(right);
                bottom = SnapY(bottom);
            }
            rect = CRect(int(object->GetLeft()), int(object->GetTop()), int(right), int(bottom));
        } else {
            double left = object->GetLeft() + dx;
            double top = object->GetTop() + dy;
            if (m_snapToGrid) {
                left = SnapX(left);
                top = SnapY(top);
            }
            const double width = object->GetRight() - object->GetLeft();
            const double height = object->GetBottom() - object->GetTop();
            rect = CRect(Rnd(left), Rnd(top), Rnd(left + width), Rnd(top + height));
            ClampRectToCanvas(rect, object);
            object->BeforeMove(rect, moves.get());
        }
        // A step that changes nothing records nothing.
        if (rect != object->GetRect())
            moves->Add(object, rect);
        object->ClearSavedRect();
        m_currentPage->SetModified(true);
    }
    if (moves->IsEmpty())
        return;
    m_currentPage->RecordMove(moves.release());
    OnDiagramEvent(eMoveRecorded);
}

// --- arranging the selection ---

void CDiagramEditor::ArrangeSelected(int code)
{
    // The box is closed before the count is checked, so it closes even when there is nothing to
    // arrange.
    HideOpenPropertiesBox();
    if (!m_currentPage || m_currentPage->GetSelectCount() < 2)
        return;
    StoreSelectionRects();
    auto moves = std::make_unique<CObjectMoveArray>();
    if (code == ARRANGE_SPACE_ACROSS || code == ARRANGE_SPACE_DOWN)
        ArrangeSpacing(code, moves.get());
    else {
        const CDiagramEntityArray selected = SelectedObjects(m_currentPage);
        CDiagramEntity* reference = nullptr;
        // The primary object is the one the others are fitted to. Without one, the last in page
        // order, the frontmost, takes its place.
        for (CDiagramEntity* object : selected)
            if (object->IsPrimary())
                reference = object;
        if (!reference)
            reference = selected.back();
        const double refLeft = reference->GetLeft();
        const double refTop = reference->GetTop();
        const double refRight = reference->GetRight();
        const double refBottom = reference->GetBottom();
        for (CDiagramEntity* object : selected) {
            double left = object->GetLeft();
            double top = object->GetTop();
            double right = object->GetRight();
            double bottom = object->GetBottom();
            const double width = right - left;
            const double height = bottom - top;
            switch (code) {
            case ARRANGE_LEFT:
                left = refLeft;
                right = left + width;
                break;
            case ARRANGE_RIGHT:
                // The far side is fixed first and the near one derived from it: with refRight at
                // 300, an object 80 wide gets a left of 220 and keeps its width.
                right = refRight;
                left = right - width;
                break;
            case ARRANGE_TOP:
                top = refTop;
                bottom = top + height;
                break;
            case ARRANGE_BOTTOM:
                bottom = refBottom;
                top = bottom - height;
                break;
            case ARRANGE_SAME_WIDTH:
                // The same-size cases keep the object's top-left corner and move only its right or
                // bottom side.
                right = left + (refRight - refLeft);
                break;
            case ARRANGE_SAME_HEIGHT:
                bottom = top + (refBottom - refTop);
                break;
            case ARRANGE_SAME_SIZE:
                right = left + (refRight - refLeft);
                bottom = top + (refBottom - refTop);
                break;
            case ARRANGE_MIDDLE:
                // Lines up the vertical centres and leaves the horizontal position alone. For a
                // reference from 100 to 200 and a height of 40, top is 150 - 20 = 130 and bottom
                // 170.
                top = refTop + (refBottom - refTop) / 2 - height / 2;
                bottom = top + height;
                break;
            default:
                break;
            }
            CRect rect{int(left), int(top), int(right), int(bottom)};
            ClampRectToCanvas(rect, object);
            if (rect != object->GetRect())
                moves->Add(object, rect);
            object->ClearSavedRect();
        }
    }
    // Needed for the spacing branch: ArrangeSpacing returns early with fewer than three objects
    // and never clears the first one, so saved rectangles would otherwise remain.
    for (CDiagramEntity* object : SelectedObjects(m_currentPage))
        object->ClearSavedRect();
    if (moves->IsEmpty())
        return;
    m_currentPage->RecordMove(moves.release());
    OnDiagramEvent(eMoveRecorded);
    m_currentPage->SetModified(true);
    RedrawWindow();
}

// Puts the selected objects one after another with an equal gap, in order of their left or top
// side. The first stays in place and the others, the last one included, are laid out from it. The
// changes are added to the caller's array, which the caller keeps and records.
void CDiagramEditor::ArrangeSpacing(int code, CObjectMoveArray* moves)
{
    const bool across = code == ARRANGE_SPACE_ACROSS;
    CDiagramEntityArray objects = SelectedObjects(m_currentPage);
    // The sort is stable, so objects that start at the same position keep their page order and the
    // result does not vary.
    std::stable_sort(objects.begin(), objects.end(), [across](CDiagramEntity* a, CDiagramEntity* b) {
        return across ? a->GetLeft() < b->GetLeft() : a->GetTop() < b->GetTop();
    });
    if (objects.size() < 3)
        return;
    int sum = 0;
    int count = 0;
    for (size_t i = 1; i < objects.size(); ++i) {
        const CRect previous = objects[i - 1]->GetRect();
        const CRect next = objects[i]->GetRect();
        const int gap = across ? next.left - previous.right : next.top - previous.bottom;
        // Overlapping or touching neighbours are left out of the average. Gaps of 10, -5 and 20
        // give 30 over 2, so 15.
        if (gap > 0) {
            sum += gap;
            ++count;
        }
    }
    int gap = count > 0 ? sum / count : 0;
    // Without a usable gap, or with an average of 1 or less, a gap of 5 is used so that the
    // objects stay visibly apart.
    if (gap <= 1)
        gap = 5;
    // The running end of the row. With an edge of 100, a gap of 15 and a width of 40, the next
    // object goes to 115 to 155, and the one after it starts at 170.
    int edge = across ? objects.front()->GetRect().right : objects.front()->GetRect().bottom;
    for (size_t i = 1; i < objects.size(); ++i) {
        CDiagramEntity* object = objects[i];
        const CRect current = object->GetRect();
        CRect rect = across ? CRect(edge + gap, current.top, edge + gap + current.Width(), current.bottom)
                            : CRect(current.left, edge + gap, current.right, edge + gap + current.Height());
        ClampRectToCanvas(rect, object);
        if (rect != current)
            moves->Add(object, rect);
        object->ClearSavedRect();
        // Taken from the rectangle after clamping, so the next object follows the place where this
        // one really ends.
        edge = across ? rect.right : rect.bottom;
    }
}

// --- commands from outside the canvas ---

void CDiagramEditor::OnObjectCommand(int id)
{
    if (!m_currentPage)
        return;
    m_currentPage->SendMessageToObjects(id, true, nullptr, this);
    RedrawWindow();
}

void CDiagramEditor::SetSelectedObjectRect(int x, int y, int width, int height)
{
    // One position and size can apply to one object only, so with any other count nothing happens
    // and no event is sent.
    if (!m_currentPage || m_currentPage->GetSelectCount() != 1)
        return;
    CDiagramEntity* object = GetLastSelectedObject();
    object->SaveRect();
    CRect rect(x, y, x + width, y + height);
    ClampRectToCanvas(rect, object);
    // Compared after clamping, so a request that the canvas limits bring back to the present
    // rectangle records no step and does not mark the page as modified.
    if (rect != object->GetRect()) {
        auto moves = std::make_unique<CObjectMoveArray>();
        object->BeforeMove(rect, moves.get());
        moves->Add(object, rect);
        m_currentPage->SetModified(true);
        m_currentPage->RecordMove(moves.release());
    }
    object->ClearSavedRect();
    RedrawWindow();
    // Sent even if the rectangle stayed the same, so a listener can show the values that really
    // apply after clamping.
    OnDiagramEvent(eSelectedObjectRectSet);
}
