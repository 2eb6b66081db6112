#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <memory>

#include "DiagramEntity.h"

class CActionDispatcher;
class CActionHandler;
class CDiagramClipboardHandler;
class CDiagramMenu;
class CDiagramPages;
class QPainter;
class QTimer;

// The canvas: shows one page of objects at a time on a zoomable paper, with
// a dot grid, scroll bars, panning and the handles of the selected objects;
// owns the pages, the undo stacks and the in-memory clipboard. The viewport
// is the client area. Nearly everything is virtual so that the form editor
// can bind the canvas to a document; objects and pages reach it only through
// IDiagramEditor.
//
// Page units are the page's own coordinates; on screen the page is scaled by
// the zoom and placed at the paper origin.
class CDiagramEditor : public QAbstractScrollArea, public IDiagramEditor
{
    Q_OBJECT
public:
    // The style bit of Create that shows the canvas.
    static constexpr unsigned kStyleVisible = 0x10000000;

    CDiagramEditor();
    ~CDiagramEditor() override;

    // --- IDiagramEditor ---
    void OnAddObjectToCanvas(CDiagramEntity* object) override;
    void OnRemoveObjectFromCanvas(CDiagramEntity* object) override;
    void RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                              IEntityPropertyContainer* after) override;
    int GetCanvasWidth() const override;
    int GetCanvasHeight() const override;
    void RedrawRect(const CRect* rect) override;
    void OnPropertiesBoxShown(IObjectWithProprtiesBox* box) override;
    void OnPropertiesBoxClosed(IObjectWithProprtiesBox* box) override;
    void FindFittingRectangle(CDiagramEntity* object) override;
    void ClampObjectToCanvas(CDiagramEntity* object) override;
    void ScrollObjectIntoView(CDiagramEntity* object) override;
    int GetObjectCount() const override;
    CDiagramEntity* GetObjectAt(int index) const override;
    void SetCanvasSize(int width, int height) override;
    void ShowPageOfContainer(CDiagramEntityContainer* page) override;
    int InsertPage(CDiagramEntityContainer* page, int index, bool show) override;
    int RemovePage(int index, bool show) override;
    int GetCurrentPageIndex() const override;
    CDiagramEntityContainer* GetCurrentContainer() const override;
    int GetPageCount() const override;
    QString GetCurrentPageTitle() const override;
    CRect GetObjectsBoundingRect() const override;
    void MoveAllObjects(int dx, int dy) override;
    void ShowPage(int index, bool save) override;
    void OnPagesMoved() override;
    void EntityPropertiesUpdated() override;

    // While one lives, every change made to the canvas is one step of undo
    // and redo: one user command (a new page with its widgets, an element
    // added with the page's growth that holds it). An open property box is
    // closed first, its change a step of its own.
    class COneStep
    {
    public:
        explicit COneStep(CDiagramEditor* editor);
        ~COneStep();
        COneStep(const COneStep&) = delete;
        COneStep& operator=(const COneStep&) = delete;

    private:
        CActionHandler* m_handler;
    };

    // --- the canvas's own operations ---
    // Adds page (or a new one) as the current page, makes the window a child
    // of parent at rect and gives the page rect's size when it has none.
    virtual bool Create(unsigned style, const CRect& rect, QWidget* parent,
                        CDiagramEntityContainer* page = nullptr);
    virtual void Clear();
    virtual void Draw(QPainter* painter, const CRect& rect);
    // The page without grid or handles, at zoom.
    virtual void Print(QPainter* painter, const CRect& rect, double zoom);
    virtual void EraseBackground(QPainter* painter, const CRect& rect);
    virtual void DrawBackground(QPainter* painter, const CRect& rect, double zoom);
    virtual void DrawGrid(QPainter* painter, const CRect& rect, double zoom);
    virtual void DrawObjects(QPainter* painter, double zoom);
    // The page's own handles, in page units (the painter is scaled by the zoom).
    virtual void DrawSelectionMarkers(QPainter* painter);
    virtual int GetPaperGap() const;
    virtual void DrawObjectSelections(QPainter* painter, double zoom);
    virtual void OnBeforeShowingProperties();
    virtual void SetZoom(double zoom);
    // Undoable additions to the current page.
    virtual void AddObject(CDiagramEntity* object);
    virtual void AddObjects(const CDiagramEntityArray& objects);
    // Clones of the template (owned here) are placed by the next clicks.
    virtual void StartDrawingObject(CDiagramEntity* drawingTemplate);
    // Deletes the current page's objects; the undo and redo history goes
    // with them.
    virtual void ClearPage();
    virtual void SelectAll();
    virtual void UnselectAll();
    virtual void DeleteAllSelected();
    virtual void LeftAlignSelected();
    virtual void RightAlignSelected();
    virtual void TopAlignSelected();
    virtual void BottomAlignSelected();
    virtual void MakeSameSizeSelected();
    // An EArrangeCode (diagramframeids.h).
    virtual void ArrangeSelected(int code);
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Undo();
    virtual void Redo();
    // How many steps Undo and Redo can take back and make again.
    int GetUndoCount() const;
    int GetRedoCount() const;
    virtual void DrawPanningMarker(QPainter* painter);
    virtual int GetCanvasHitCode(const QPoint& pagePoint) const;
    virtual CRect GetCanvasMarkerRect(int code) const;
    virtual Qt::CursorShape GetCursorForPoint(const QPoint& clientPoint) const;
    virtual Qt::CursorShape GetCanvasCursor(int code) const;
    virtual void ShowPageIfNotCurrent(int index);
    virtual CDiagramEntityContainer* CreatePageContainer(CDiagramClipboardHandler* clipboard,
                                                         CActionDispatcher* dispatcher);
    virtual void BeforeMovingToAnotherPage();
    virtual void OnInsertingNewPage(int index);
    virtual void OnRemovingPage(int index, CDiagramEntityContainer* page);
    virtual void OnDiagramEvent(DiagramEditor::EDiagramEvents code);
    virtual void BeforeMovingObject(CDiagramEntity* object, CRect& rect);
    virtual void GetObjectStrings(QStringList& strings) const;
    virtual void SetInteractionState(int state, int handle);
    virtual int GetInteractionState() const;
    virtual CDiagramEntity* GetDrawingTemplate() const;

    // --- input, in client (viewport) coordinates ---
    virtual void OnSize(int width, int height);
    virtual void OnLButtonDblClk(Qt::KeyboardModifiers flags, const QPoint& point);
    virtual void OnLButtonDown(Qt::KeyboardModifiers flags, const QPoint& point);
    virtual void OnLButtonUp(Qt::KeyboardModifiers flags, const QPoint& point);
    virtual void OnRButtonUp(Qt::KeyboardModifiers flags, const QPoint& point);
    // The context menu from the keyboard (the menu key, Shift+F10): the only
    // selected object's menu beside it, else the canvas's at the view's corner.
    void ShowContextMenuFromKeyboard();
    virtual void OnRButtonDown(Qt::KeyboardModifiers flags, const QPoint& point);
    virtual void OnMouseMove(Qt::KeyboardModifiers flags, const QPoint& point);
    // key is a Qt::Key; keypad keys carry Qt::KeypadModifier.
    virtual void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Commands 100 to 200, for the selected objects.
    virtual void OnObjectCommand(int id);
    // 120 a notch.
    virtual void OnMouseWheel(int delta);
    virtual void OnMButtonDown(const QPoint& point);
    virtual void SetHScroll(int position);
    virtual void SetVScroll(int position);

    // --- settings ---
    void ShowGrid(bool visible);
    bool IsGridVisible() const { return m_gridVisible; }
    // 0x00BBGGRR.
    void SetGridColour(quint32 colour);
    // The colour around the page.
    void SetNonPaperColour(const QColor& colour) { m_nonPaperColour = colour; }
    quint32 GetGridColour() const { return m_gridColour; }
    QSize GetGridSize() const { return m_gridSize; }
    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    bool GetSnapToGrid() const { return m_snapToGrid; }
    void SetCanvasResizable(bool resizable) { m_canvasResizable = resizable; }
    bool IsCanvasResizable() const { return m_canvasResizable; }

    double GetZoom() const { return m_zoom; }
    double GetZoomStep() const { return m_zoomStep; }
    void SetMargins(int left, int top, int right, int bottom);
    // 0 anywhere, 1 on the page, 2 inside the margins.
    void SetRestraint(int restraint) { m_restraint = restraint; }
    int GetRestraint() const { return m_restraint; }
    bool IsFormSelected() const { return m_canvasSelected; }
    // What a screen reader hears as the canvas's description: what is
    // selected, and where.
    virtual QString GetSelectionDescription() const;
    void SetCanvasMarkerSize(int cx, int cy) { m_canvasMarkerSize = QSize(cx, cy); }
    QSize GetCanvasMarkerSize() const { return m_canvasMarkerSize; }
    // Takes menu.
    void SetEditorMenu(CDiagramMenu* menu);
    void SetModified(bool modified);
    CDiagramClipboardHandler* GetClipboard() const { return m_clipboard.get(); }
    CActionDispatcher* GetDispatcher() const { return m_dispatcher.get(); }
    // The part of the page in view: scroll positions and client size, within the page.
    CRect GetVisibleRect() const;

    // --- used by the form editor and its host ---
    // The current page's size; the client size where the page has none.
    QSize GetCanvasSize() const;
    void SetupScrollbars();
    // Keeps rect inside the area the restraint allows; then BeforeMovingObject
    // unless asked not to.
    void ClampRectToCanvas(CRect& rect, CDiagramEntity* object, bool callBeforeMoving = true);
    // Every selected object saves its rectangle (the start of a gesture).
    void StoreSelectionRects();
    // Selects and adds object (undoable): centred across the view, 20 below
    // its top, then placed by FindFittingRectangle.
    void AddNewObjectCentred(CDiagramEntity* object);
    void Duplicate();
    void SelectObject(CDiagramEntity* object);
    void SetSelectedObjectRect(int x, int y, int width, int height);
    // Undoable resize of the current page; refused below the extent of its content.
    void ResizeCanvasTo(int width, int height);
    // The selected object last in z-order, or null.
    CDiagramEntity* GetLastSelectedObject() const;
    void ShowPreviousPage();
    void ShowNextPage();
    // Undoable page removal and moves of the shown page; nothing when the
    // page is the only one, or already the last.
    void RemoveCurrentPage();
    void MovePageRight();
    void MovePageToEnd();
    // Shows the property box of the only selected object.
    void ShowPropertiesOfSelected();

    // Client pixels and page units.
    QPoint GetPaperOrigin() const;
    QPoint ClientToPage(const QPoint& client) const;
    QPoint PageToClient(const QPoint& page) const;
    CRect ClientToPage(const CRect& client) const;
    CRect PageToClient(const CRect& page) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // While one lives, the editor answers for the page of that index as the
    // page it shows (its index and its elements), nothing shown or redrawn:
    // a text that follows the page shown (its title, its number) is drawn
    // unseen for the page it stands on.
    class CPageDrawnFor
    {
    public:
        CPageDrawnFor(CDiagramEditor* editor, int index);
        ~CPageDrawnFor();
        CPageDrawnFor(const CPageDrawnFor&) = delete;
        CPageDrawnFor& operator=(const CPageDrawnFor&) = delete;

    private:
        CDiagramEditor* m_editor;
        int m_shownIndex;
        CDiagramEntityContainer* m_shownPage;
    };

    // Repaints the client area at once.
    void RedrawWindow();
    // Tells a screen reader when what is selected, or where, changed
    // (GetSelectionDescription); each repaint does this.
    void AnnounceSelection();
    // The menu of the empty canvas at that screen point.
    void ShowEditorMenu(const QPoint& screenPoint);
    // The page at index, or null.
    CDiagramEntityContainer* GetPageAt(int index) const;
    // Appends page without the page hooks or an event (a canvas filled from a
    // document); its index.
    int AppendPageWithoutNotice(CDiagramEntityContainer* page);
    // Hides the open property box, if any.
    void HideOpenPropertiesBox();
    // Scrolls by 10 pixels toward a point outside the client area; the amount scrolled.
    QPoint AutoScroll(const QPoint& clientPoint);
    // The area objects may occupy (page units) under the restraint.
    CRect GetAllowedArea() const;
    double SnapX(double value) const;
    double SnapY(double value) const;
    void StopPanning();

private:
    // The routing of command ids to the editing commands.
    bool RouteCommand(int id);
    void OnPanTimer();
    bool LeftButtonToggle(const QPoint& pagePoint);
    bool LeftButtonStartResize(const QPoint& pagePoint);
    bool LeftButtonSelect(const QPoint& pagePoint);
    bool LeftButtonStartMove(const QPoint& pagePoint);
    bool LeftButtonPlace(const QPoint& pagePoint);
    bool LeftButtonCanvasHandles(const QPoint& pagePoint);
    void MoveResizePage(const QPoint& pagePoint);
    void MoveResizeObject(const QPoint& pagePoint);
    void MoveSelection(const QPoint& pagePoint);
    void MoveSingleObject(const QPoint& pagePoint);
    void FinishMove(bool handleSnap);
    void RestrainMove(double& dx, double& dy) const;
    void MoveOrResizeByKey(double dx, double dy, bool resize);
    void ZoomToFit();
    void ArrangeSpacing(int code, CObjectMoveArray* moves);
    // Whether object (at zoom) may show in the area being painted.
    bool IsInPaintedArea(const CDiagramEntity* object, double zoom) const;

    // How far an object may draw outside its rectangle: captions beside
    // their boxes, shades, the handles of a selected object.
    static constexpr int kPaintSlack = 64;

    double m_zoom = 1.0;
    bool m_settingUpScrollbars = false;
    double m_zoomStep = 0.01;
    double m_zoomMaximum = 10.0;
    double m_zoomMinimum = 0.01;
    int m_interactionState = 0;
    int m_dragHandle = 0;
    CRect m_rubberBand;
    QPoint m_grabOffset;
    // Where the left button went down, in client coordinates.
    QPoint m_pressPoint;
    bool m_drawing = false;
    CDiagramEntity* m_grabbedObject = nullptr;
    QColor m_paperColour;
    QColor m_nonPaperColour;
    int m_canvasHandleTolerance = 10;
    bool m_canvasResizable = false;
    bool m_canvasSelected = false;
    bool m_snapToGrid = false;
    bool m_gridVisible = true;
    QSize m_gridSize{8, 8};
    quint32 m_gridColour = 0xC0C0C0;
    int m_marginLeft = 8;
    int m_marginTop = 8;
    int m_marginRight = 8;
    int m_marginBottom = 16;
    int m_restraint = 0;
    QSize m_canvasMarkerSize{8, 8};
    QPoint m_panningOrigin;
    bool m_panning = false;
    QTimer* m_panTimer;
    std::unique_ptr<CActionHandler> m_actionHandler;
    std::unique_ptr<CActionDispatcher> m_dispatcher;
    std::unique_ptr<CDiagramClipboardHandler> m_clipboard;
    std::unique_ptr<CDiagramPages> m_pages;
    int m_currentPageIndex = 0;
    CDiagramEntityContainer* m_currentPage = nullptr;
    std::unique_ptr<CDiagramMenu> m_editorMenu;
    std::unique_ptr<CDiagramEntity> m_drawingTemplate;
    IObjectWithProprtiesBox* m_openBox = nullptr;
    bool m_created = false;
    // The selection's description a screen reader was last told of.
    QString m_announcedSelection;
    // The exposed area of the paint under way, in the zoomed page's pixels;
    // null outside a paint (printing draws everything).
    QRect m_paintedArea;
};
