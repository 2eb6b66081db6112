/*
 * Turns each editing request into one newly allocated action and hands it to the handler, which
 * takes ownership, runs its Redo at once and files it for undo. A caller therefore leaves the edit
 * itself to the action, and finds it carried out when the call returns. Dispatches made between
 * the handler's BeginStep and EndStep are gathered into a single undo step.
 */
#include "ActionDispatcher.h"

#include "ActionHandler.h"
#include "DiagramActions.h"

void CActionDispatcher::DispatchAddObject(CDiagramEntityContainer* page, CDiagramEntity* object)
{
    // One object goes through the same action class as a list, so both forms of adding share one
    // undo path.
    m_handler->ExecuteAction(new CAddObjectsAction(page, object));
}

void CActionDispatcher::DispatchAddObjects(CDiagramEntityContainer* page, const CDiagramEntityArray& objects)
{
    m_handler->ExecuteAction(new CAddObjectsAction(page, objects));
}

void CActionDispatcher::DispatchMoveObjects(CDiagramEntityContainer* page, CObjectMoveArray* moves)
{
    m_handler->ExecuteAction(new CMoveObjectsAction(page, moves));
}

void CActionDispatcher::DispatchDelete(CDiagramEntityContainer* page, const CDiagramEntityArray& objects)
{
    m_handler->ExecuteAction(new CDeleteAction(page, objects));
}

void CActionDispatcher::DispatchChangeCanvasSize(CDiagramEntityContainer* page, int oldWidth, int oldHeight,
                                                 int newWidth, int newHeight, const CRect& storedBounds)
{
    // Old and new sizes travel together because the action has to work in both directions without
    // asking the caller again.
    m_handler->ExecuteAction(
        new CChangeCanvasSizeAction(page, oldWidth, oldHeight, newWidth, newHeight, storedBounds));
}

void CActionDispatcher::DispatchPropertyChange(CDiagramEntityContainer* page, CDiagramEntity* object,
                                               IEntityPropertyContainer* before,
                                               IEntityPropertyContainer* after)
{
    // The after snapshot must be complete before this call, because ExecuteAction runs Redo before
    // it returns.
    m_handler->ExecuteAction(new CPropertyChangeAction(page, object, before, after));
}

void CActionDispatcher::DispatchUp(CDiagramEntityContainer* page, int index)
{
    // The index has to be current at the call. In a series of dispatches, an earlier step has
    // already run and may have shifted it.
    m_handler->ExecuteAction(new CUpAction(page, index));
}

void CActionDispatcher::DispatchDown(CDiagramEntityContainer* page, int index)
{
    m_handler->ExecuteAction(new CDownAction(page, index));
}

void CActionDispatcher::DispatchMoveToTop(CDiagramEntityContainer* page, CDiagramEntity* object)
{
    m_handler->ExecuteAction(new CMoveToTopAction(page, object));
}

void CActionDispatcher::DispatchMoveToBottom(CDiagramEntityContainer* page, CDiagramEntity* object)
{
    m_handler->ExecuteAction(new CMoveToBottomAction(page, object));
}

void CActionDispatcher::DispatchInsertPage(IDiagramEditor* editor, CDiagramEntityContainer* page,
                                           int shownIndex)
{
    m_handler->ExecuteAction(new CInsertPageAction(editor, page, shownIndex));
}

void CActionDispatcher::DispatchRemovePage(IDiagramEditor* editor, CDiagramEntityContainer* page, int index)
{
    m_handler->ExecuteAction(new CRemovePageAction(editor, page, index));
}

void CActionDispatcher::DispatchMovePage(IDiagramEditor* editor, CDiagramEntityContainer* page, int from,
                                         int to)
{
    m_handler->ExecuteAction(new CMovePageAction(editor, page, from, to));
}

void CActionDispatcher::DispatchChangePageProps(CDiagramEntityContainer* page,
                                                IEntityPropertyContainer* before,
                                                IEntityPropertyContainer* after)
{
    // No object is passed, unlike in DispatchPropertyChange: the snapshots describe the page
    // itself.
    m_handler->ExecuteAction(new CChangePagePropsAction(page, before, after));
}
