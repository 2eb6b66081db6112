// The canvas window: data, coordinates, painting, zoom, scrolling, panning,
// pages, property boxes and the editing commands. The mouse, the keys and
// the arrangements are in DiagramEditorInput.cpp.
#include "DiagramEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "ActionDispatcher.h"
#include "ActionHandler.h"
#include "CommandEvent.h"
#include "DiagramClipboardHandler.h"
#include "DiagramEntityContainer.h"
#include "DiagramHelpers.h"
#include "DiagramMenu.h"
#include "diagramframeids.h"

using namespace DiagramHelpers;
using namespace DiagramEditor;

namespace {
// The canvas as a screen reader sees it: a canvas named by the widget's
// accessible name ("Canvas" without one), described by what is selected on
// it. Its viewport and scroll bars are the drawing's machinery, not parts to
// read.
class CCanvasAccessible : public QAccessibleWidget
{
public:
    explicit CCanvasAccessible(QWidget* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        // Both fallbacks apply only when the widget has no text of its own, so a description set
        // on it wins over the selection. The cast holds because the factory below makes this class
        // for CDiagramEditor objects only.
        if (kind == QAccessible::Description && text.isEmpty())
            return static_cast<const CDiagramEditor*>(widget())->GetSelectionDescription();
        return kind == QAccessible::Name && text.isEmpty() ? QStringLiteral("Canvas") : text;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// Qt asks with the object's own class name and then with those of its base classes, so a class
// derived from CDiagramEditor gets this interface too. Null lets Qt go on looking elsewhere.
QAccessibleInterface* CanvasAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CDiagramEditor") && object && object->isWidgetType())
        return new CCanvasAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Installs the factory during static initialisation. installFactory returns nothing, so the comma
// expression supplies the value the constant needs.
[[maybe_unused]] const bool s_canvasAccessible = (QAccessible::installFactory(CanvasAccessibleFactory), true);
} // namespace

// The dispatcher is given the action handler's raw pointer while the members are being built, so
// the handler has to be declared before the dispatcher in the class.
CDiagramEditor::CDiagramEditor()
    : m_panTimer(new QTimer(this)), m_actionHandler(std::make_unique<CActionHandler>(this)),
      m_dispatcher(std::make_unique<CActionDispatcher>(m_actionHandler.get())),
      m_clipboard(std::make_unique<CDiagramClipboardHandler>(this)),
      m_pages(std::make_unique<CDiagramPages>())
{
    m_paperColour = palette().color(QPalette::Base);
    m_nonPaperColour = palette().color(QPalette::Dark);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The bars start switched off and SetupScrollbars turns them on when needed. Other methods
    // read these policies to learn whether there is anything to scroll, so a policy must not be
    // changed for looks alone.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself, so Qt need not erase it first, which would
    // flicker.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_panTimer->setInterval(10);
    connect(m_panTimer, &QTimer::timeout, this, [this] { OnPanTimer(); });
    Clear();
}

// The pages go last: the clipboard and the undo steps delete the objects they hold while the pages
// still exist, as such objects may refer to their page.
CDiagramEditor::~CDiagramEditor()
{
    m_drawingTemplate.reset();
    m_editorMenu.reset();
    m_clipboard.reset();
    m_actionHandler.reset();
    m_dispatcher.reset();
    m_pages.reset();
}

// --- IDiagramEditor ---

void CDiagramEditor::OnAddObjectToCanvas(CDiagramEntity*)
{
    OnDiagramEvent(eObjectAdded);
}

void CDiagramEditor::OnRemoveObjectFromCanvas(CDiagramEntity*) {}

// Takes both snapshots. They pass on to the current page, and without one they are deleted here,
// so the caller must not use them afterwards.
void CDiagramEditor::RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                                          IEntityPropertyContainer* after)
{
    if (m_currentPage) {
        m_currentPage->RecordPropertyChange(object, before, after);
        return;
    }
    delete before;
    delete after;
}

int CDiagramEditor::GetCanvasWidth() const
{
    return GetCanvasSize().width();
}

int CDiagramEditor::GetCanvasHeight() const
{
    return GetCanvasSize().height();
}

// The rectangle is in page units, and null stands for the whole canvas. Painting happens at once,
// inside the call, and not at the next turn of the event loop.
void CDiagramEditor::RedrawRect(const CRect* rect)
{
    if (!rect)
        RedrawWindow();
    else if (m_created)
        viewport()->repaint(PageToClient(*rect).ToQRect());
}

void CDiagramEditor::OnPropertiesBoxShown(IObjectWithProprtiesBox* box)
{
    // A box shown again stays open.
    if (m_openBox != box)
        HideOpenPropertiesBox();
    m_openBox = box;
}

void CDiagramEditor::OnPropertiesBoxClosed(IObjectWithProprtiesBox* box)
{
    // When another box has been opened meanwhile, the closing of the earlier one must not make the
    // canvas forget the newer one.
    if (box == m_openBox)
        m_openBox = nullptr;
    OnDiagramEvent(ePropertiesBoxClosed);
}

void CDiagramEditor::FindFittingRectangle(CDiagramEntity* object)
{
    if (m_currentPage)
        m_currentPage->FindFittingRectangle(object);
}

void CDiagramEditor::ClampObjectToCanvas(CDiagramEntity* object)
{
    CRect rect = object->GetRect();
    // With no restraint set (0) the rectangle comes back unchanged.
    ClampRectToCanvas(rect, object);
    object->SetRect(rect);
}

void CDiagramEditor::ScrollObjectIntoView(CDiagramEntity* object)
{
    const CRect rect = object->GetRect();
    const QSize client = viewport()->size();
    if (client.width() >= rect.Width() && client.height() >= rect.Height()) {
        SetHScroll(rect.left - (client.width() - rect.Width()) / 2);
        SetVScroll(rect.top - (client.height() - rect.Height()) / 2);
        RedrawWindow();
    } else
        ZoomToFit();
}

void CDiagramEditor::ZoomToFit()
{
    if (!m_currentPage)
        return;
    // An empty page has no extent (its origin lies beyond everything).
    const QSize extent = m_currentPage->GetContentExtent();
    if (extent.width() <= 0 || extent.height() <= 0)
        return;
    const QPoint origin = m_currentPage->GetContentOrigin();
    const QSize client = viewport()->size();
    const QSize marker = m_canvasMarkerSize;
    setUpdatesEnabled(false);
    // The tighter direction decides. With markers of 10 by 10, content of 400 by 200 and a client
    // area of 630 by 660, the factors are 630 / 420 = 1.5 and 660 / 220 = 3, so the zoom becomes
    // 1.5, subject to the limits in SetZoom.
    SetZoom(qMin(double(client.width()) / (extent.width() + 2 * marker.width()),
                 double(client.height()) / (extent.height() + 2 * marker.height())));
    // Scrolling comes after SetZoom, which has by then clamped m_zoom and set the bars' new
    // ranges. Earlier, the old range could cut the position short.
    SetHScroll(Rnd(m_zoom * (origin.x() - marker.width())));
    SetVScroll(Rnd(m_zoom * (origin.y() - marker.height())));
    setUpdatesEnabled(true);
    RedrawWindow();
}

int CDiagramEditor::GetObjectCount() const
{
    return m_currentPage ? m_currentPage->GetSize() : 0;
}

CDiagramEntity* CDiagramEditor::GetObjectAt(int index) const
{
    return m_currentPage ? m_currentPage->GetAt(index) : nullptr;
}

void CDiagramEditor::SetCanvasSize(int width, int height)
{
    if (m_currentPage)
        m_currentPage->SetVirtualSize(width, height);
}

void CDiagramEditor::ResizeCanvasTo(int width, int height)
{
    if (!m_currentPage)
        return;
    // The page never becomes smaller than what its objects cover from its
    // corner.
    const QPointF end = m_currentPage->GetContentEnd();
    // A size too small is refused as a whole, not trimmed: with content ending at 300, a width of
    // 299 changes nothing and raises no event.
    if (width < Rnd(end.x()) || height < Rnd(end.y()))
        return;
    // The size has to be saved before SetVirtualSize overwrites it.
    m_currentPage->SaveSizeForUndo();
    m_currentPage->SetVirtualSize(width, height, true);
    m_currentPage->SetModified(true);
    SetupScrollbars();
    OnDiagramEvent(eCanvasResized);
    RedrawWindow();
}

void CDiagramEditor::ShowPageOfContainer(CDiagramEntityContainer* page)
{
    // A negative index means the page is not one of this canvas's pages, and the call does
    // nothing.
    const int index = m_pages->FindPage(page);
    if (index >= 0 && index != m_currentPageIndex)
        ShowPage(index, true);
}

// Returns the index of the page shown afterwards, which is the inserted page only when show is
// set. An index out of range is pulled in: with 3 pages, -1 becomes 0 and 9 becomes 3. Inserting
// at 1 while page 2 is shown turns the shown index into 3.
int CDiagramEditor::InsertPage(CDiagramEntityContainer* page, int index, bool show)
{
    index = std::clamp(index, 0, GetPageCount());
    m_pages->InsertAt(index, page);
    // The shown page keeps its index in step with its place.
    if (m_currentPage && index <= m_currentPageIndex)
        ++m_currentPageIndex;
    OnInsertingNewPage(index);
    OnDiagramEvent(ePageInserted);
    if (show)
        ShowPage(index, true);
    return m_currentPageIndex;
}

int CDiagramEditor::RemovePage(int index, bool show)
{
    const int count = GetPageCount();
    // A canvas keeps at least one page, so removing the only one is refused.
    if (count < 2 || index < 0 || index >= count)
        return count;
    // A neighbour takes over while the page is still in the list: the one before it, or page 1
    // when page 0 goes.
    if (show)
        ShowPage(index == 0 ? 1 : index - 1, true);
    CDiagramEntityContainer* page = m_pages->GetAt(index);
    m_pages->RemoveAt(index);
    // The list has closed up, so the index is looked up again: after removing page 0, the page
    // shown as 1 is now 0. Without show, the removed page may be the current one. It is then not
    // found, and the old index stays until the caller shows a page, as CMovePageAction does.
    if (const int shown = m_pages->FindPage(m_currentPage); shown >= 0)
        m_currentPageIndex = shown;
    OnDiagramEvent(ePageRemoved);
    // The page object outlives its removal, which lets CRemovePageAction insert it again on undo.
    OnRemovingPage(index, page);
    return m_currentPageIndex;
}

int CDiagramEditor::GetCurrentPageIndex() const
{
    return m_currentPageIndex;
}

CDiagramEntityContainer* CDiagramEditor::GetCurrentContainer() const
{
    return m_currentPage;
}

int CDiagramEditor::GetPageCount() const
{
    return m_pages->GetSize();
}

QString CDiagramEditor::GetCurrentPageTitle() const
{
    return QString();
}

CRect CDiagramEditor::GetObjectsBoundingRect() const
{
    return m_currentPage ? m_currentPage->GetBoundingRect() : CRect();
}

void CDiagramEditor::MoveAllObjects(int dx, int dy)
{
    if (m_currentPage)
        m_currentPage->MoveAll(dx, dy);
}

// Showing a page goes through Clear, so the zoom returns to 1, the scroll position to the corner,
// and an unfinished drag or drawing is dropped. That also happens when the current page is shown
// again, which ShowPageIfNotCurrent avoids.
void CDiagramEditor::ShowPage(int index, bool save)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // The hook runs while the old page is still the current one.
    if (save)
        BeforeMovingToAnotherPage();
    Clear();
    m_currentPageIndex = index;
    m_currentPage = m_pages->GetAt(index);
    if (m_created) {
        SetupScrollbars();
        RedrawWindow();
    }
    OnDiagramEvent(ePageShown);
}

void CDiagramEditor::OnPagesMoved() {}

void CDiagramEditor::EntityPropertiesUpdated() {}

// --- the canvas's own operations ---

bool CDiagramEditor::Create(unsigned style, const CRect& rect, QWidget* parent, CDiagramEntityContainer* page)
{
    // A page passed in is used as it stands; without one the virtual CreatePageContainer makes it,
    // so a derived editor can supply its own kind.
    if (!page)
        page = CreatePageContainer(m_clipboard.get(), m_dispatcher.get());
    Clear();
    m_pages->Add(page);
    m_currentPageIndex = GetPageCount() - 1;
    m_currentPage = page;
    setParent(parent);
    setGeometry(rect.ToQRect());
    // From here on RedrawWindow and RedrawRect really paint; before this they return without
    // drawing.
    m_created = true;
    const QSize own = page->GetVirtualSize();
    // A page that already has both dimensions keeps them. If either is 0, both are taken from the
    // window's rectangle.
    if (own.width() == 0 || own.height() == 0)
        page->SetVirtualSize(rect.Width(), rect.Height());
    SetupScrollbars();
    if (style & kStyleVisible)
        show();
    RedrawWindow();
    return true;
}

// Resets the view and the state of the mouse interaction, not the page: its objects, their
// selection and the undo steps stay. A drawing template still waiting to be used is dropped.
void CDiagramEditor::Clear()
{
    m_rubberBand = CRect();
    m_zoom = 1.0;
    m_grabOffset = QPoint();
    m_interactionState = 0;
    m_canvasSelected = false;
    m_grabbedObject = nullptr;
    m_drawing = false;
    StopPanning();
    m_drawingTemplate.reset();
    // Before Create only the fields above are reset, which is why the constructor can call this.
    if (m_created) {
        SetupScrollbars();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        RedrawWindow();
    }
}

// Paints from back to front, with the objects' selections last so that no object covers them. The
// painter is expected to be shifted to the paper's corner already, and rect is the paper in zoomed
// pixels.
void CDiagramEditor::Draw(QPainter* painter, const CRect& rect)
{
    DrawBackground(painter, rect, m_zoom);
    if (m_gridVisible)
        DrawGrid(painter, rect, m_zoom);
    DrawObjects(painter, m_zoom);
    if (m_canvasResizable && m_canvasSelected) {
        // The page's handles are in page units, as they are hit-tested.
        painter->save();
        painter->scale(m_zoom, m_zoom);
        DrawSelectionMarkers(painter);
        painter->restore();
    }
    if (m_panning)
        DrawPanningMarker(painter);
    DrawObjectSelections(painter, m_zoom);
}

void CDiagramEditor::Print(QPainter* painter, const CRect& rect, double zoom)
{
    // This really drops the page's selection, which does not come back after printing.
    if (m_currentPage)
        m_currentPage->UnselectAll();
    DrawBackground(painter, rect, zoom);
    DrawObjects(painter, zoom);
}

void CDiagramEditor::EraseBackground(QPainter* painter, const CRect& rect)
{
    painter->fillRect(rect.ToQRect(), m_nonPaperColour);
}

void CDiagramEditor::DrawBackground(QPainter* painter, const CRect& rect, double)
{
    painter->fillRect(Normalized(rect).ToQRect(), m_paperColour);
}

void CDiagramEditor::DrawGrid(QPainter* painter, const CRect& rect, double zoom)
{
    const QSize size = GetCanvasSize();
    if (m_gridSize.width() <= 0 || m_gridSize.height() <= 0)
        return;
    // A canvas 100 wide with a grid of 8 has 12 whole columns but 13 dots across, at 0 to 96,
    // hence the inclusive loops below.
    const int columns = size.width() / m_gridSize.width();
    const int rows = size.height() / m_gridSize.height();
    // The dots of the painted area (and one more around it).
    int firstColumn = 0;
    int lastColumn = columns;
    int firstRow = 0;
    int lastRow = rows;
    if (!m_paintedArea.isNull()) {
        const double cellWidth = zoom * m_gridSize.width();
        const double cellHeight = zoom * m_gridSize.height();
        // With cells of 8 pixels, rect at 0 and a painted area from 50 to 70, the columns are
        // floor(6.25) - 1 = 5 to ceil(8.75) + 1 = 10. Both ends are held within the grid.
        firstColumn = std::max(0, int(std::floor((m_paintedArea.left() - rect.left) / cellWidth)) - 1);
        lastColumn = std::min(columns, int(std::ceil((m_paintedArea.right() - rect.left) / cellWidth)) + 1);
        firstRow = std::max(0, int(std::floor((m_paintedArea.top() - rect.top) / cellHeight)) - 1);
        lastRow = std::min(rows, int(std::ceil((m_paintedArea.bottom() - rect.top) / cellHeight)) + 1);
    }
    QPolygon dots;
    dots.reserve(std::max(0, (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1)));
    for (int i = firstColumn; i <= lastColumn; ++i) {
        // Each dot is rounded from its exact position, so errors do not add up: with cells of 6.25
        // pixels, dot 4 lands on 25, where a cell width rounded to 6 would put it on 24.
        const int x = Rnd(zoom * m_gridSize.width() * i) + rect.left;
        for (int j = firstRow; j <= lastRow; ++j)
            dots.append(QPoint(x, Rnd(zoom * m_gridSize.height() * j) + rect.top));
    }
    painter->setPen(QPen(ToQColor(m_gridColour), 1));
    painter->drawPoints(dots);
    painter->setPen(Qt::black);
}

bool CDiagramEditor::IsInPaintedArea(const CDiagramEntity* object, double zoom) const
{
    // paintEvent sets the area only around its call to Draw. At other times, as in Print, it is
    // null and every object counts as inside.
    if (m_paintedArea.isNull())
        return true;
    const CRect r = Normalized(object->GetRect());
    const QRect drawn(QPoint(Rnd(r.left * zoom), Rnd(r.top * zoom)),
                      QPoint(Rnd(r.right * zoom), Rnd(r.bottom * zoom)));
    // The object's rectangle is widened by kPaintSlack on all sides, because lines and markers
    // drawn a little outside it must still be repainted.
    return drawn.adjusted(-kPaintSlack, -kPaintSlack, kPaintSlack, kPaintSlack).intersects(m_paintedArea);
}

void CDiagramEditor::DrawObjects(QPainter* painter, double zoom)
{
    if (!m_currentPage)
        return;
    // Objects are drawn in page order, so a later one covers an earlier one. The steps that move
    // an object up or down change just this order.
    for (int i = 0; i < m_currentPage->GetSize(); ++i)
        if (CDiagramEntity* object = m_currentPage->GetAt(i); IsInPaintedArea(object, zoom))
            object->DrawObject(painter, zoom);
}

void CDiagramEditor::DrawSelectionMarkers(QPainter* painter)
{
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    for (int code : {DEHT_TOPLEFT, DEHT_TOPMIDDLE, DEHT_TOPRIGHT, DEHT_BOTTOMLEFT, DEHT_BOTTOMMIDDLE,
                     DEHT_BOTTOMRIGHT, DEHT_RIGHTMIDDLE, DEHT_LEFTMIDDLE})
        PaintRectangle(painter, GetCanvasMarkerRect(code));
}

int CDiagramEditor::GetPaperGap() const
{
    return 20;
}

void CDiagramEditor::DrawObjectSelections(QPainter* painter, double zoom)
{
    if (!m_currentPage)
        return;
    for (int i = 0; i < m_currentPage->GetSize(); ++i)
        if (CDiagramEntity* object = m_currentPage->GetAt(i); IsInPaintedArea(object, zoom))
            object->DrawSelection(painter, zoom);
}

void CDiagramEditor::OnBeforeShowingProperties() {}

void CDiagramEditor::SetZoom(double zoom)
{
    // The zoom has to be clamped before SetupScrollbars, which computes the bars' ranges from it.
    m_zoom = std::clamp(zoom, m_zoomMinimum, m_zoomMaximum);
    SetupScrollbars();
    RedrawWindow();
}

void CDiagramEditor::AddObject(CDiagramEntity* object)
{
    if (m_currentPage)
        m_currentPage->AddObject(object);
}

void CDiagramEditor::AddObjects(const CDiagramEntityArray& objects)
{
    if (m_currentPage)
        m_currentPage->AddObjects(objects);
}

// Takes the template and deletes any earlier one; null ends drawing. State 4 also keeps
// GetCursorForPoint on the cross cursor while the pointer moves.
void CDiagramEditor::StartDrawingObject(CDiagramEntity* drawingTemplate)
{
    m_drawingTemplate.reset(drawingTemplate);
    m_interactionState = drawingTemplate ? 4 : 0;
    m_drawing = drawingTemplate != nullptr;
    viewport()->setCursor(drawingTemplate ? Qt::CrossCursor : Qt::ArrowCursor);
}

void CDiagramEditor::ClearPage()
{
    HideOpenPropertiesBox();
    // Updates stay off until the page is reset, so the half-cleared canvas is never painted.
    setUpdatesEnabled(false);
    Clear();
    // The steps may point at the objects about to be deleted.
    m_actionHandler->Clear();
    if (m_currentPage)
        m_currentPage->Reset();
    setUpdatesEnabled(true);
    RedrawWindow();
}

void CDiagramEditor::SelectAll()
{
    if (!m_currentPage)
        return;
    m_currentPage->SelectAll();
    RedrawWindow();
}

void CDiagramEditor::UnselectAll()
{
    HideOpenPropertiesBox();
    if (!m_currentPage)
        return;
    m_currentPage->UnselectAll();
    RedrawWindow();
}

void CDiagramEditor::DeleteAllSelected()
{
    // The open box may belong to an object that is about to go, so it closes while that object is
    // still on the page.
    HideOpenPropertiesBox();
    if (!m_currentPage)
        return;
    m_currentPage->DeleteAllSelected();
    RedrawWindow();
    OnDiagramEvent(eSelectionDeleted);
}

void CDiagramEditor::LeftAlignSelected()
{
    ArrangeSelected(ARRANGE_LEFT);
}

void CDiagramEditor::RightAlignSelected()
{
    ArrangeSelected(ARRANGE_RIGHT);
}

void CDiagramEditor::TopAlignSelected()
{
    ArrangeSelected(ARRANGE_TOP);
}

void CDiagramEditor::BottomAlignSelected()
{
    ArrangeSelected(ARRANGE_BOTTOM);
}

void CDiagramEditor::MakeSameSizeSelected()
{
    ArrangeSelected(ARRANGE_SAME_SIZE);
}

void CDiagramEditor::Cut()
{
    HideOpenPropertiesBox();
    if (!m_currentPage)
        return;
    // The copy is made from the selection, so it has to come before the deletion.
    m_currentPage->CopyAllSelected();
    DeleteAllSelected();
}

void CDiagramEditor::Copy()
{
    HideOpenPropertiesBox();
    if (m_currentPage)
        m_currentPage->CopyAllSelected();
}

void CDiagramEditor::Paste()
{
    HideOpenPropertiesBox();
    if (!m_currentPage)
        return;
    // Painting is held back while the old selection goes and the new objects arrive, so only the
    // result is seen.
    setUpdatesEnabled(false);
    m_currentPage->UnselectAll();
    m_currentPage->Paste();
    setUpdatesEnabled(true);
    RedrawWindow();
}

void CDiagramEditor::Undo()
{
    // Closing a box can record a change as a step of its own. That step is then the latest one,
    // and the one undone here.
    HideOpenPropertiesBox();
    if (m_currentPage)
        m_actionHandler->Undo();
    // The step may have changed the page's size, as CChangeCanvasSizeAction does, so the bars are
    // fitted again before the redraw.
    SetupScrollbars();
    RedrawWindow();
    OnDiagramEvent(eUndone);
}

void CDiagramEditor::Redo()
{
    HideOpenPropertiesBox();
    if (m_currentPage)
        m_actionHandler->Redo();
    SetupScrollbars();
    RedrawWindow();
    OnDiagramEvent(eRedone);
}

int CDiagramEditor::GetUndoCount() const
{
    return m_actionHandler->GetUndoCount();
}

int CDiagramEditor::GetRedoCount() const
{
    return m_actionHandler->GetRedoCount();
}

void CDiagramEditor::DrawPanningMarker(QPainter* painter)
{
    // Where the middle button went down: the client point in Draw's coordinates.
    const QPoint centre = m_panningOrigin - GetPaperOrigin() +
                          QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The outer circle reaches 16 pixels from the centre, the distance at which OnPanTimer's
    // division by 16 first gives a step. The inner one has a radius of 16 - 12 = 4.
    const CRect outer(centre.x() - 16, centre.y() - 16, centre.x() + 16, centre.y() + 16);
    const CRect inner = Inflate(outer, -12, -12);
    painter->setPen(QColor(128, 128, 128));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(outer.ToQRect());
    painter->setBrush(QColor(192, 192, 192));
    painter->drawEllipse(inner.ToQRect());
    painter->setPen(Qt::black);
}

// The point is in page units. A handle wins over the body, and where handles overlap the highest
// code wins. The loop needs the handle codes to follow one another without gaps; callers tell a
// handle by a code above DEHT_BODY.
int CDiagramEditor::GetCanvasHitCode(const QPoint& pagePoint) const
{
    const QSize size = GetCanvasSize();
    int result = Contains(CRect(0, 0, size.width(), size.height()), pagePoint) ? DEHT_BODY : DEHT_NONE;
    for (int code = DEHT_TOPLEFT; code <= DEHT_RIGHTMIDDLE; ++code)
        if (Contains(GetCanvasMarkerRect(code), pagePoint))
            result = code;
    return result;
}

CRect CDiagramEditor::GetCanvasMarkerRect(int code) const
{
    const QSize size = GetCanvasSize();
    return HandleRect(code, CRect(0, 0, size.width(), size.height()), m_canvasMarkerSize);
}

Qt::CursorShape CDiagramEditor::GetCursorForPoint(const QPoint& clientPoint) const
{
    if (m_panning) {
        const int dx = clientPoint.x() - m_panningOrigin.x();
        const int dy = clientPoint.y() - m_panningOrigin.y();
        const bool right = dx > 16;
        const bool left = dx < -16;
        const bool below = dy > 16;
        const bool above = dy < -16;
        // A direction counts beyond 16 pixels from where panning began: 40 right and 5 down gives
        // the horizontal cursor, 40 right and 40 down a diagonal one. Within 16 pixels both ways
        // the vertical cursor is the fallback.
        if ((right && below) || (left && above))
            return Qt::SizeFDiagCursor;
        if ((right && above) || (left && below))
            return Qt::SizeBDiagCursor;
        if (right || left)
            return Qt::SizeHorCursor;
        return Qt::SizeVerCursor;
    }
    if (m_interactionState == 4)
        return Qt::CrossCursor;
    if (!m_currentPage)
        return Qt::ArrowCursor;
    // The loop does not stop at the first hit, so among overlapping handles the last object in
    // page order decides, the one drawn on top.
    std::optional<Qt::CursorShape> handleCursor;
    for (int i = 0; i < m_currentPage->GetSize(); ++i) {
        const CDiagramEntity* object = m_currentPage->GetAt(i);
        if (!object->IsSelected())
            continue;
        // Point and rectangle are both in client pixels here, whereas the canvas's own handles
        // further down are tested in page units.
        const int hit = object->GetHitCode(clientPoint, PageToClient(object->GetRect()));
        if (hit > DEHT_BODY)
            handleCursor = object->GetCursor(hit);
    }
    if (handleCursor)
        return *handleCursor;
    if (m_canvasSelected) {
        const int code = GetCanvasHitCode(ClientToPage(clientPoint));
        if (code > DEHT_BODY)
            return GetCanvasCursor(code);
    }
    return Qt::ArrowCursor;
}

Qt::CursorShape CDiagramEditor::GetCanvasCursor(int code) const
{
    return HandleCursor(code);
}

void CDiagramEditor::ShowPageIfNotCurrent(int index)
{
    if (index != m_currentPageIndex)
        ShowPage(index, true);
}

CDiagramEntityContainer* CDiagramEditor::CreatePageContainer(CDiagramClipboardHandler* clipboard,
                                                             CActionDispatcher* dispatcher)
{
    return new CDiagramEntityContainer(this, clipboard, dispatcher);
}

void CDiagramEditor::BeforeMovingToAnotherPage() {}

void CDiagramEditor::OnInsertingNewPage(int) {}

void CDiagramEditor::OnRemovingPage(int, CDiagramEntityContainer*) {}

void CDiagramEditor::OnDiagramEvent(EDiagramEvents) {}

void CDiagramEditor::BeforeMovingObject(CDiagramEntity*, CRect&) {}

void CDiagramEditor::GetObjectStrings(QStringList& strings) const
{
    if (!m_currentPage)
        return;
    for (int i = 0; i < m_currentPage->GetSize(); ++i)
        strings.append(m_currentPage->GetAt(i)->GetString());
}

void CDiagramEditor::SetInteractionState(int state, int handle)
{
    m_interactionState = state;
    m_dragHandle = handle;
}

int CDiagramEditor::GetInteractionState() const
{
    return m_interactionState;
}

CDiagramEntity* CDiagramEditor::GetDrawingTemplate() const
{
    return m_drawingTemplate.get();
}

void CDiagramEditor::OnSize(int, int)
{
    SetupScrollbars();
}

void CDiagramEditor::OnMouseWheel(int delta)
{
    // Shared by every canvas, as the wheel's remainder is the user's, not a window's.
    static int s_accumulated = 0;
    s_accumulated += delta;
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() == 0)
        return;
    int position = bar->value();
    // One notch is 120, and each moves the bar by 10. A delta of -250 moves it down by 20 and
    // leaves -10 for the next event, so devices that send small deltas still scroll.
    while (std::abs(s_accumulated) >= 120) {
        position += s_accumulated > 0 ? -10 : 10;
        s_accumulated += s_accumulated > 0 ? -120 : 120;
    }
    if (position != bar->value())
        SetVScroll(position);
}

// The middle button works as a switch: one press starts panning, the next ends it, with no need to
// hold it down. It starts only when at least one bar is shown.
void CDiagramEditor::OnMButtonDown(const QPoint& point)
{
    if (m_panning)
        StopPanning();
    else if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
             verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        m_panningOrigin = point;
        m_panning = true;
        m_panTimer->start();
    }
    RedrawWindow();
}

void CDiagramEditor::SetHScroll(int position)
{
    // Only the lower end is checked here; the bar itself holds the value to the upper end of its
    // range.
    horizontalScrollBar()->setValue(qMax(position, 0));
    RedrawWindow();
}

void CDiagramEditor::SetVScroll(int position)
{
    verticalScrollBar()->setValue(qMax(position, 0));
    RedrawWindow();
}

// --- settings ---

void CDiagramEditor::ShowGrid(bool visible)
{
    m_gridVisible = visible;
    RedrawWindow();
}

void CDiagramEditor::SetGridColour(quint32 colour)
{
    m_gridColour = colour;
    RedrawWindow();
}

void CDiagramEditor::SetMargins(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

void CDiagramEditor::SetEditorMenu(CDiagramMenu* menu)
{
    // The canvas takes the menu over and drops the one it had.
    m_editorMenu.reset(menu);
}

void CDiagramEditor::SetModified(bool modified)
{
    if (m_currentPage)
        m_currentPage->SetModified(modified);
}

CRect CDiagramEditor::GetVisibleRect() const
{
    const QSize page = GetCanvasSize();
    const QSize client = viewport()->size();
    const int left = horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    return CRect(left, top, qMin(left + client.width(), page.width()),
                 qMin(top + client.height(), page.height()));
}

// A dimension of 0 means the page has no size of its own in that direction, and the viewport's is
// used. Without a page both come from the viewport, so callers need not check for one.
QSize CDiagramEditor::GetCanvasSize() const
{
    const QSize own = m_currentPage ? m_currentPage->GetVirtualSize() : QSize(0, 0);
    const int width = own.width() != 0 ? own.width() : viewport()->width();
    const int height = own.height() != 0 ? own.height() : viewport()->height();
    return QSize(std::abs(width), std::abs(height));
}

void CDiagramEditor::SetupScrollbars()
{
    // Showing or hiding a bar resizes the viewport, which comes back here
    // through resizeEvent: the outer call settles both bars.
    if (m_settingUpScrollbars)
        return;
    // The guard resets the flag on leaving, so later resizes are handled again.
    QScopedValueRollback guard(m_settingUpScrollbars, true);
    const QSize page = GetCanvasSize();
    const int gap = GetPaperGap();
    const int zoomedWidth = Rnd(m_zoom * (page.width() + 2 * gap));
    const int zoomedHeight = Rnd(m_zoom * (page.height() + 2 * gap));
    // Decided from the area without bars: a bar that appears narrows the
    // area, which may call for the other bar too.
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // With a policy of always on, maximumViewportSize has already left out that bar's strip. It is
    // added back, so the decision below does not depend on which bars happen to be shown now.
    QSize area = maximumViewportSize();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        area.rwidth() += barWidth;
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        area.rheight() += barHeight;
    // Example with bars 16 thick and an area of 840 by 630: a zoomed page of 840 by 640 needs no
    // horizontal bar at first, but it needs the vertical one. That leaves 840 - 16 = 824, so the
    // horizontal bar is needed after all.
    bool horizontal = zoomedWidth > area.width();
    bool vertical = zoomedHeight > area.height() - (horizontal ? barHeight : 0);
    if (vertical && !horizontal)
        horizontal = zoomedWidth > area.width() - barWidth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Read after the policies are set, because showing or hiding a bar has changed the viewport's
    // size.
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, horizontal ? qMax(0, zoomedWidth - client.width()) : 0);
    horizontalScrollBar()->setPageStep(horizontal ? client.width() : 0);
    verticalScrollBar()->setRange(0, vertical ? qMax(0, zoomedHeight - client.height()) : 0);
    verticalScrollBar()->setPageStep(vertical ? client.height() : 0);
}

// Brings rect inside the allowed area, by moving it if it fits and by trimming its right or bottom
// side if it is too large. The result is normalised, so swapped corners come back in order. With
// restraint 0 it returns at once and the BeforeMovingObject hook is not called either.
void CDiagramEditor::ClampRectToCanvas(CRect& rect, CDiagramEntity* object, bool callBeforeMoving)
{
    if (m_restraint == 0)
        return;
    const CRect area = GetAllowedArea();
    CRect r = Normalized(rect);
    // Trimming comes first, so that the shifts below can satisfy both sides. In an area from 0 to
    // 800, a rectangle from -20 to 880 is cut to -20 to 780 and then shifted to 0 to 800; one from
    // 750 to 850 only moves, to 700 to 800.
    if (r.Width() > area.Width())
        r.right = r.left + area.Width();
    if (r.Height() > area.Height())
        r.bottom = r.top + area.Height();
    if (r.left < area.left)
        r = Offset(r, area.left - r.left, 0);
    if (r.top < area.top)
        r = Offset(r, 0, area.top - r.top);
    if (r.right > area.right)
        r = Offset(r, area.right - r.right, 0);
    if (r.bottom > area.bottom)
        r = Offset(r, 0, area.bottom - r.bottom);
    rect = r;
    // The hook gets the clamped rectangle and may still change it, so it has the last word.
    if (callBeforeMoving)
        BeforeMovingObject(object, rect);
}

void CDiagramEditor::StoreSelectionRects()
{
    if (!m_currentPage)
        return;
    for (int i = 0; i < m_currentPage->GetSize(); ++i)
        if (CDiagramEntity* object = m_currentPage->GetAt(i); object->IsSelected())
            object->SaveRect();
}

void CDiagramEditor::AddNewObjectCentred(CDiagramEntity* object)
{
    HideOpenPropertiesBox();
    if (!m_currentPage)
        return;
    m_currentPage->UnselectAll();
    const CRect visible = GetVisibleRect();
    const CRect old = object->GetRect();
    object->SetRect(Offset(old, visible.left + (visible.Width() - old.Width()) / 2, visible.top + 20));
    // The canvas's own placement (a form editor centres it in the view),
    // then the page's.
    FindFittingRectangle(object);
    ClampObjectToCanvas(object);
    // The object may alter the proposed rectangle in OnMove; SetRect is called again only if it
    // did.
    CRect proposed = object->GetRect();
    object->OnMove(old, proposed);
    if (proposed != object->GetRect())
        object->SetRect(proposed);
    object->Select(true, false);
    AddObject(object);
    RedrawWindow();
}

// Goes through the clipboard, so whatever was held there is replaced.
void CDiagramEditor::Duplicate()
{
    Copy();
    Paste();
}

void CDiagramEditor::SelectObject(CDiagramEntity* object)
{
    if (!m_currentPage)
        return;
    m_currentPage->UnselectAll();
    object->Select(true, true);
    ScrollObjectIntoView(object);
    OnDiagramEvent(eObjectSelected);
    RedrawWindow();
}

// Searches from the end of the page order, so the topmost selected object is found. Null when
// there is no page or nothing is selected.
CDiagramEntity* CDiagramEditor::GetLastSelectedObject() const
{
    if (!m_currentPage)
        return nullptr;
    for (int i = m_currentPage->GetSize() - 1; i >= 0; --i)
        if (CDiagramEntity* object = m_currentPage->GetAt(i); object->IsSelected())
            return object;
    return nullptr;
}

void CDiagramEditor::ShowPreviousPage()
{
    if (m_currentPageIndex > 0)
        ShowPageIfNotCurrent(m_currentPageIndex - 1);
}

void CDiagramEditor::ShowNextPage()
{
    if (m_currentPageIndex < GetPageCount())
        ShowPageIfNotCurrent(m_currentPageIndex + 1);
}

void CDiagramEditor::RemoveCurrentPage()
{
    // The only page is left alone, in line with RemovePage, which refuses it as well.
    if (GetPageCount() > 1)
        m_dispatcher->DispatchRemovePage(this, m_currentPage, m_currentPageIndex);
}

void CDiagramEditor::MovePageRight()
{
    if (m_currentPageIndex < GetPageCount() - 1)
        m_dispatcher->DispatchMovePage(this, m_currentPage, m_currentPageIndex, m_currentPageIndex + 1);
}

void CDiagramEditor::MovePageToEnd()
{
    // The target counts with the page already taken out, so with 4 pages the last place is 3.
    if (m_currentPageIndex < GetPageCount() - 1)
        m_dispatcher->DispatchMovePage(this, m_currentPage, m_currentPageIndex, GetPageCount() - 1);
}

void CDiagramEditor::ShowPropertiesOfSelected()
{
    // Exactly one object must be selected. That also means GetLastSelectedObject finds an object
    // below and can be used without a null check.
    if (!m_currentPage || m_currentPage->GetSelectCount() != 1)
        return;
    OnBeforeShowingProperties();
    GetLastSelectedObject()->ShowProperties(this, this);
}

// Gives the paper's corner in client pixels before scrolling. A paper smaller than the client area
// is centred: 400 in 600 starts at 100. A larger one starts at the fixed gap. Each direction is
// decided separately.
QPoint CDiagramEditor::GetPaperOrigin() const
{
    const QSize page = GetCanvasSize();
    const QSize client = viewport()->size();
    const int width = Rnd(page.width() * m_zoom);
    const int height = Rnd(page.height() * m_zoom);
    return QPoint(client.width() > width ? (client.width() - width) / 2 : GetPaperGap(),
                  client.height() > height ? (client.height() - height) / 2 : GetPaperGap());
}

// At zoom 2 with the paper's origin at 20 and the bar at 100, client x 60 gives (60 - 20 + 100) /
// 2 = 70. PageToClient goes the other way: 70 * 2 - 100 + 20 = 60. The two must be changed
// together, or clicks would miss what is drawn.
QPoint CDiagramEditor::ClientToPage(const QPoint& client) const
{
    const QPoint origin = GetPaperOrigin();
    return QPoint(Rnd((client.x() - origin.x() + horizontalScrollBar()->value()) / m_zoom),
                  Rnd((client.y() - origin.y() + verticalScrollBar()->value()) / m_zoom));
}

QPoint CDiagramEditor::PageToClient(const QPoint& page) const
{
    const QPoint origin = GetPaperOrigin();
    return QPoint(Rnd(page.x() * m_zoom - horizontalScrollBar()->value() + origin.x()),
                  Rnd(page.y() * m_zoom - verticalScrollBar()->value() + origin.y()));
}

// Normalised first, so a rectangle dragged up or to the left converts to one with its corners in
// order.
CRect CDiagramEditor::ClientToPage(const CRect& client) const
{
    const CRect r = Normalized(client);
    const QPoint topLeft = ClientToPage(QPoint(r.left, r.top));
    const QPoint bottomRight = ClientToPage(QPoint(r.right, r.bottom));
    return CRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

CRect CDiagramEditor::PageToClient(const CRect& page) const
{
    const CRect r = Normalized(page);
    const QPoint topLeft = PageToClient(QPoint(r.left, r.top));
    const QPoint bottomRight = PageToClient(QPoint(r.right, r.bottom));
    return CRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
}

// --- Qt's side ---

bool CDiagramEditor::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // The event counts as handled either way; its accepted flag tells the sender whether the
        // command was known.
        event->setAccepted(RouteCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The canvas takes every key, shortcuts of the window included,
        // but for Alt with a letter, which it has no use for: the menus'
        // keys (Alt+F the File menu) open them as from any other place.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift and the keypad flag are masked out, so Alt+Shift+F is treated like Alt+F, while
        // Ctrl+Alt+F stays with the canvas.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::AltModifier && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            return QAbstractScrollArea::event(event);
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CDiagramEditor::paintEvent(QPaintEvent* event)
{
    // Whatever changed the drawing may have changed the selection.
    AnnounceSelection();
    QPainter painter(viewport());
    // The viewport is marked as opaque, so every pixel has to be filled here, or old content would
    // show around the paper.
    EraseBackground(&painter, CRect::FromQRect(viewport()->rect()));
    const QPoint origin = GetPaperOrigin();
    // After the translation, the drawing code can work from 0, 0 at the paper's corner and knows
    // nothing of scrolling. It is the same origin minus scroll position that PageToClient uses.
    const QPoint shift(origin.x() - horizontalScrollBar()->value(),
                       origin.y() - verticalScrollBar()->value());
    painter.translate(shift);
    if (parentWidget())
        painter.setFont(parentWidget()->font());
    const QSize page = GetCanvasSize();
    // Only what shows in the exposed part of the client area is drawn.
    m_paintedArea = event->rect().translated(-shift);
    Draw(&painter, CRect(0, 0, Rnd(page.width() * m_zoom), Rnd(page.height() * m_zoom)));
    // Set back to null so that drawing outside a paint event, such as Print, is not clipped to the
    // last exposed area.
    m_paintedArea = QRect();
    painter.resetTransform();
    // In state 1 the selection rectangle is being pulled. It is kept in client coordinates, so it
    // is drawn only after the transform has been reset, and not while both its sides are 0.
    if (m_interactionState == 1 &&
        (m_rubberBand.left != m_rubberBand.right || m_rubberBand.top != m_rubberBand.bottom)) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        PaintRectangle(&painter, m_rubberBand);
    }
}

void CDiagramEditor::resizeEvent(QResizeEvent*)
{
    OnSize(viewport()->width(), viewport()->height());
}

void CDiagramEditor::scrollContentsBy(int, int)
{
    // Overridden to repaint instead of moving pixels: paintEvent works out everything from the
    // bars' values, so the whole viewport is simply drawn anew.
    viewport()->update();
}

void CDiagramEditor::focusOutEvent(QFocusEvent* event)
{
    // Panning goes on with no button held, so without this the timer would keep scrolling a canvas
    // that has lost the focus.
    if (m_panning) {
        StopPanning();
        RedrawWindow();
    }
    QAbstractScrollArea::focusOutEvent(event);
}

CDiagramEditor::COneStep::COneStep(CDiagramEditor* editor) : m_handler(editor->m_actionHandler.get())
{
    // A property box open before the command records its own step.
    editor->HideOpenPropertiesBox();
    // The destructor ends the step, so it is closed on an early return as well. The object has to
    // live until the command is done.
    m_handler->BeginStep();
}

CDiagramEditor::COneStep::~COneStep()
{
    m_handler->EndStep();
}

// Makes another page the current one for a short time, without the resets, hooks and events of
// ShowPage. An index out of range leaves the shown page in place. As the old index and pointer are
// put back unchecked, pages must not be inserted, removed or shown meanwhile.
CDiagramEditor::CPageDrawnFor::CPageDrawnFor(CDiagramEditor* editor, int index)
    : m_editor(editor), m_shownIndex(editor->m_currentPageIndex), m_shownPage(editor->m_currentPage)
{
    if (index >= 0 && index < editor->GetPageCount()) {
        editor->m_currentPageIndex = index;
        editor->m_currentPage = editor->m_pages->GetAt(index);
    }
}

CDiagramEditor::CPageDrawnFor::~CPageDrawnFor()
{
    m_editor->m_currentPageIndex = m_shownIndex;
    m_editor->m_currentPage = m_shownPage;
}

void CDiagramEditor::RedrawWindow()
{
    if (!m_created)
        return;
    viewport()->repaint();
    // paintEvent announces too, but it does not run while the widget is hidden or its updates are
    // off, so the change is reported from here as well.
    AnnounceSelection();
}

// Called on every paint, so it compares the text with the last one announced and speaks up only
// when it differs. Moving a single selected object counts as a change, since its position is part
// of the text.
void CDiagramEditor::AnnounceSelection()
{
    const QString described = GetSelectionDescription();
    if (described != m_announcedSelection) {
        m_announcedSelection = described;
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString CDiagramEditor::GetSelectionDescription() const
{
    // A single object reads like "Button selected, left 10, top 20, width 80, height 25"; several
    // are only counted. The rectangle is normalised, so the sizes do not come out negative.
    const int count = m_currentPage ? m_currentPage->GetSelectCount() : 0;
    if (count == 0)
        return QStringLiteral("Nothing selected");
    if (count > 1)
        return QStringLiteral("%1 objects selected").arg(count);
    const CRect rect = Normalized(GetLastSelectedObject()->GetRect());
    return QStringLiteral("%1 selected, left %2, top %3, width %4, height %5")
        .arg(GetLastSelectedObject()->GetTitle())
        .arg(rect.left)
        .arg(rect.top)
        .arg(rect.Width())
        .arg(rect.Height());
}

CDiagramEntityContainer* CDiagramEditor::GetPageAt(int index) const
{
    return m_pages->GetAt(index);
}

// Returns the new page's index. Unlike InsertPage it calls no hook, raises no event and does not
// show the page. The shown index needs no correction, as the page goes to the end.
int CDiagramEditor::AppendPageWithoutNotice(CDiagramEntityContainer* page)
{
    m_pages->Add(page);
    return GetPageCount() - 1;
}

void CDiagramEditor::HideOpenPropertiesBox()
{
    if (!m_openBox)
        return;
    IObjectWithProprtiesBox* box = m_openBox;
    box->HidePropertiesBox(this);
    // Cleared here too, so the box is forgotten whether or not it reported back through
    // OnPropertiesBoxClosed.
    m_openBox = nullptr;
}

// Scrolls by 10 in each direction in which the point lies outside the client area. Returns the
// distance really scrolled: with the bar 4 short of its end it is 4, and at the end 0.
QPoint CDiagramEditor::AutoScroll(const QPoint& clientPoint)
{
    const QSize client = viewport()->size();
    const QSize page = GetCanvasSize();
    QPoint scrolled;
    // The bar limits the value itself, so the step taken is measured from its value before and
    // after.
    auto scroll = [](QScrollBar* bar, int step) {
        const int before = bar->value();
        bar->setValue(before + step);
        return bar->value() - before;
    };
    if (client.width() < page.width() && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        const int step = clientPoint.x() >= client.width() ? 10 : clientPoint.x() < 0 ? -10 : 0;
        if (step != 0)
            scrolled.setX(scroll(horizontalScrollBar(), step));
    }
    if (client.height() < page.height() && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        const int step = clientPoint.y() >= client.height() ? 10 : clientPoint.y() < 0 ? -10 : 0;
        if (step != 0)
            scrolled.setY(scroll(verticalScrollBar(), step));
    }
    if (!scrolled.isNull())
        RedrawWindow();
    return scrolled;
}

// Restraint 2 keeps objects within the margins: a page of 800 by 600 with margins of 10 allows 10,
// 10 to 790, 590. With other values it is the whole page.
CRect CDiagramEditor::GetAllowedArea() const
{
    const QSize page = GetCanvasSize();
    if (m_restraint == 2)
        return CRect(m_marginLeft, m_marginTop, page.width() - m_marginRight, page.height() - m_marginBottom);
    return CRect(0, 0, page.width(), page.height());
}

// Rounds to the nearest grid line: with a grid of 8, 13 gives trunc(1.625 + 0.5) = 2 and so 16,
// while 11 gives trunc(1.875) = 1 and so 8. Needs a grid width above 0.
double CDiagramEditor::SnapX(double value) const
{
    return m_gridSize.width() * std::trunc(value / m_gridSize.width() + 0.5);
}

double CDiagramEditor::SnapY(double value) const
{
    return m_gridSize.height() * std::trunc(value / m_gridSize.height() + 0.5);
}

void CDiagramEditor::StopPanning()
{
    if (!m_panning)
        return;
    m_panTimer->stop();
    m_panning = false;
}

void CDiagramEditor::OnPanTimer()
{
    // The timer rests while the canvas scrolls and repaints, so a slow repaint does not let ticks
    // pile up.
    m_panTimer->stop();
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    // The speed grows with the distance from where panning began: 40 pixels to the right scroll by
    // 40 / 16 = 2 a tick. The division drops the remainder, so within 15 pixels nothing moves.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    (pointer.x() - m_panningOrigin.x()) / 16);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + (pointer.y() - m_panningOrigin.y()) / 16);
    RedrawWindow();
    m_panTimer->start();
}

// Returns false only for an id that is neither listed here nor in the object range; event() passes
// that on to the sender. A known command counts as handled even when it had nothing to work on.
bool CDiagramEditor::RouteCommand(int id)
{
    switch (id) {
    case ID_EDIT_COPY:
        Copy();
        break;
    case ID_EDIT_CUT:
        Cut();
        break;
    case ID_EDIT_PASTE:
        Paste();
        break;
    case ID_EDIT_SELECT_ALL:
        SelectAll();
        break;
    case ID_EDIT_UNDO:
        Undo();
        break;
    case ID_EDIT_REDO:
        Redo();
        break;
    case ID_EDIT_GROUP:
    case ID_EDIT_UNGROUP:
        HideOpenPropertiesBox();
        if (m_currentPage) {
            // Painting is held back while the grouping changes, then done once.
            setUpdatesEnabled(false);
            if (id == ID_EDIT_GROUP)
                m_currentPage->Group();
            else
                m_currentPage->Ungroup();
            setUpdatesEnabled(true);
            RedrawWindow();
        }
        break;
    case ID_EDIT_DUPLICATE:
        Duplicate();
        break;
    case ID_EDIT_DELETE:
        DeleteAllSelected();
        break;
    case ID_ALIGN_LEFT:
        ArrangeSelected(ARRANGE_LEFT);
        break;
    case ID_ALIGN_RIGHT:
        ArrangeSelected(ARRANGE_RIGHT);
        break;
    case ID_ALIGN_TOP:
        ArrangeSelected(ARRANGE_TOP);
        break;
    case ID_ALIGN_MIDDLE:
        ArrangeSelected(ARRANGE_MIDDLE);
        break;
    case ID_ALIGN_BOTTOM:
        ArrangeSelected(ARRANGE_BOTTOM);
        break;
    case ID_SAME_WIDTH:
        ArrangeSelected(ARRANGE_SAME_WIDTH);
        break;
    case ID_SAME_HEIGHT:
        ArrangeSelected(ARRANGE_SAME_HEIGHT);
        break;
    case ID_SPACE_ACROSS:
        ArrangeSelected(ARRANGE_SPACE_ACROSS);
        break;
    case ID_SPACE_DOWN:
        ArrangeSelected(ARRANGE_SPACE_DOWN);
        break;
    default:
        if (id < ID_OBJECT_FIRST || id > ID_OBJECT_LAST)
            return false;
        // Ids between ID_OBJECT_FIRST and ID_OBJECT_LAST, both included, are commands for objects
        // and are passed on as they are.
        OnObjectCommand(id);
        break;
    }
    return true;
}
