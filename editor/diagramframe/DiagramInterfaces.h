#pragma once

#include <QString>

#include "Rect.h"

class CDiagramEntity;
class CDiagramEntityContainer;
class IDiagramEditor;

namespace DiagramEditor {
// What the canvas reports through OnDiagramEvent; a host turns the codes
// into its own notifications.
enum EDiagramEvents {
    eObjectSelected = 1,        // an object was selected by a click
    eLeftButtonDown = 2,        // the left button went down on the canvas
    eCanvasResizing = 3,        // the page is being resized with its handles
    eObjectResizing = 4,        // an object is being resized with a handle
    eObjectMoving = 5,          // a single object is moved without a grabbed object
    eSelectionMoving = 6,       // the selection is being moved
    eSelectedObjectRectSet = 7, // SetSelectedObjectRect was applied
    eMoveRecorded = 8,          // a move or resize was recorded for undo
    eObjectAdded = 9,           // an object was added to a page
    eCanvasResized = 10,        // a resize of the page ended
    ePropertiesBoxClosed = 11,  // a property box was closed
    eSelectionDeleted = 12,     // the selection was deleted
    eUndone = 13,               // undo was performed
    eRedone = 14,               // redo was performed
    ePageInserted = 15,         // a page was inserted
    ePageRemoved = 16,          // a page was removed
    ePageShown = 17,            // a page was shown
};
} // namespace DiagramEditor

// Whatever has a property box (an object or a page): the canvas closes the
// open box through it.
class IObjectWithProprtiesBox
{
public:
    virtual ~IObjectWithProprtiesBox();
    virtual void HidePropertiesBox(IDiagramEditor* owner) = 0;
};

// A copy of the properties of one canvas object, taken before and after an
// edit; undo and redo apply them (ChangeProperties).
class IEntityPropertyContainer
{
public:
    virtual ~IEntityPropertyContainer();
    virtual bool IsDifferent(IEntityPropertyContainer* other) = 0;
};

// One undoable step. Its first execution is its Redo.
class IDiagramAction
{
public:
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    virtual ~IDiagramAction();
    // The page the action changed, shown before it is undone or redone; null
    // for actions on the page list.
    virtual CDiagramEntityContainer* GetContainer();
};

// The part of a page that objects and undo actions rely on.
class IDigramContainer
{
public:
    virtual ~IDigramContainer();
    virtual void Add(CDiagramEntity* object) = 0;
    virtual int Remove(CDiagramEntity* object) = 0;
    virtual void Swap(int index1, int index2) = 0;
    virtual void MoveObject(int from, int to) = 0;
    virtual int Find(CDiagramEntity* object) const = 0;
    virtual int GetSize() const = 0;
    virtual CDiagramEntity* GetAt(int index) const = 0;
    virtual CRect GetBoundingRect() const = 0;
    virtual void MoveAll(int dx, int dy) = 0;
    virtual void SetVirtualSize(int width, int height) = 0;
};

// The canvas as objects, pages, actions and property boxes see it.
class IDiagramEditor
{
public:
    virtual ~IDiagramEditor();
    virtual void OnAddObjectToCanvas(CDiagramEntity* object) = 0;
    virtual void OnRemoveObjectFromCanvas(CDiagramEntity* object) = 0;
    // Takes both snapshots.
    virtual void RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                                      IEntityPropertyContainer* after) = 0;
    virtual int GetCanvasWidth() const = 0;
    virtual int GetCanvasHeight() const = 0;
    // A page rectangle, or null for the whole window; repainted at once.
    virtual void RedrawRect(const CRect* rect) = 0;
    virtual void OnPropertiesBoxShown(IObjectWithProprtiesBox* box) = 0;
    virtual void OnPropertiesBoxClosed(IObjectWithProprtiesBox* box) = 0;
    virtual void FindFittingRectangle(CDiagramEntity* object) = 0;
    virtual void ClampObjectToCanvas(CDiagramEntity* object) = 0;
    virtual void ScrollObjectIntoView(CDiagramEntity* object) = 0;
    virtual int GetObjectCount() const = 0;
    virtual CDiagramEntity* GetObjectAt(int index) const = 0;
    virtual void SetCanvasSize(int width, int height) = 0;
    virtual void ShowPageOfContainer(CDiagramEntityContainer* page) = 0;
    virtual int InsertPage(CDiagramEntityContainer* page, int index, bool show) = 0;
    virtual int RemovePage(int index, bool show) = 0;
    virtual int GetCurrentPageIndex() const = 0;
    virtual CDiagramEntityContainer* GetCurrentContainer() const = 0;
    virtual int GetPageCount() const = 0;
    virtual QString GetCurrentPageTitle() const = 0;
    virtual CRect GetObjectsBoundingRect() const = 0;
    virtual void MoveAllObjects(int dx, int dy) = 0;
    virtual void ShowPage(int index, bool save) = 0;
    virtual void OnPagesMoved() = 0;
    virtual void EntityPropertiesUpdated() = 0;
};
