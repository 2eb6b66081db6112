/*
 * Declares the single entry point through which canvas edits become undoable actions. Each
 * Dispatch method takes the page concerned and the data its action needs, and the work ends in the
 * one handler given at construction. The dispatcher keeps no other state, so the order of calls
 * matters just through the undo history they build.
 */
#pragma once

#include "DiagramEntity.h"

// Forward declarations are enough here because both classes appear only as pointers.
class CActionHandler;
class CObjectMoveArray;

// Builds each kind of undoable step and executes it through the handler.
class CActionDispatcher
{
public:
    // The pointer is stored unchecked and used by every Dispatch method, so it must not be null
    // when one is called.
    explicit CActionDispatcher(CActionHandler* handler) : m_handler(handler) {}

    void DispatchAddObject(CDiagramEntityContainer* page, CDiagramEntity* object);
    void DispatchAddObjects(CDiagramEntityContainer* page, const CDiagramEntityArray& objects);
    // Takes moves.
    void DispatchMoveObjects(CDiagramEntityContainer* page, CObjectMoveArray* moves);
    void DispatchDelete(CDiagramEntityContainer* page, const CDiagramEntityArray& objects);
    void DispatchChangeCanvasSize(CDiagramEntityContainer* page, int oldWidth, int oldHeight, int newWidth,
                                  int newHeight, const CRect& storedBounds);
    // Takes both snapshots.
    void DispatchPropertyChange(CDiagramEntityContainer* page, CDiagramEntity* object,
                                IEntityPropertyContainer* before, IEntityPropertyContainer* after);
    void DispatchUp(CDiagramEntityContainer* page, int index);
    void DispatchDown(CDiagramEntityContainer* page, int index);
    void DispatchMoveToTop(CDiagramEntityContainer* page, CDiagramEntity* object);
    void DispatchMoveToBottom(CDiagramEntityContainer* page, CDiagramEntity* object);
    void DispatchInsertPage(IDiagramEditor* editor, CDiagramEntityContainer* page, int shownIndex);
    // The page at index leaves the canvas; the action keeps it while removed.
    void DispatchRemovePage(IDiagramEditor* editor, CDiagramEntityContainer* page, int index);
    void DispatchMovePage(IDiagramEditor* editor, CDiagramEntityContainer* page, int from, int to);
    // Takes both snapshots.
    void DispatchChangePageProps(CDiagramEntityContainer* page, IEntityPropertyContainer* before,
                                 IEntityPropertyContainer* after);

    // Gives callers access to BeginStep and EndStep, to bracket several dispatches as one step.
    CActionHandler* GetHandler() const { return m_handler; }

private:
    // Borrowed: the dispatcher never deletes it, so the handler must outlive the last dispatch.
    CActionHandler* m_handler;
};
