/*
 * Carries out and reverses the undoable steps of a canvas: adding, deleting, moving and restacking
 * objects, resizing a page, changing properties, and inserting, removing and reordering pages.
 * Many Undo methods depend on what the preceding Redo left behind, such as saved places, an index
 * or an ownership flag, so Redo has to run first and the two have to alternate. Object steps work
 * on the page container directly, while steps on whole pages go through the editor.
 */
#include "DiagramActions.h"

#include "DiagramEntityContainer.h"
#include "DiagramHelpers.h"

using namespace DiagramHelpers;

IDiagramAction::~IDiagramAction() = default;

// Null stands for a step that is not tied to the contents of one page. The page insertion, removal
// and move steps inherit this, and CPageAction overrides it.
CDiagramEntityContainer* IDiagramAction::GetContainer()
{
    return nullptr;
}

CObjectsAction::~CObjectsAction()
{
    // After AddAll the page holds these objects, so deleting them then would leave it with
    // dangling pointers.
    if (m_owning)
        for (CDiagramEntity* object : m_objects)
            delete object;
}

void CObjectsAction::AddAll()
{
    // On the first Redo of an addition m_places is still empty, as no RemoveAll has run.
    m_page->PutBack(m_objects, m_places);
    m_owning = false;
}

void CObjectsAction::RemoveAll()
{
    // Each removal shifts the later objects down. Objects at places 2 and 3 are both recorded as
    // 2, which comes out right only because the last one taken goes back first.
    m_places.clear();
    for (CDiagramEntity* object : m_objects)
        m_places.push_back(m_page->Remove(object));
    m_owning = true;
}

CAddObjectsAction::CAddObjectsAction(CDiagramEntityContainer* page, CDiagramEntity* object)
    : CObjectsAction(page, {object}, true)
{
}

CAddObjectsAction::CAddObjectsAction(CDiagramEntityContainer* page, const CDiagramEntityArray& objects)
    : CObjectsAction(page, objects, true)
{
}

void CAddObjectsAction::Redo()
{
    AddAll();
    // A separate loop, so that each object is told only when all of them are on the page.
    for (CDiagramEntity* object : m_objects)
        object->AfterAddingElementsToCanvas();
}

void CAddObjectsAction::Undo()
{
    RemoveAll();
}

CDeleteAction::CDeleteAction(CDiagramEntityContainer* page, const CDiagramEntityArray& objects)
    : CObjectsAction(page, objects, false)
{
}

void CDeleteAction::Redo()
{
    RemoveAll();
}

void CDeleteAction::Undo()
{
    AddAll();
}

CMoveObjectsAction::CMoveObjectsAction(CDiagramEntityContainer* page, CObjectMoveArray* moves)
    : CPageAction(page), m_moves(moves)
{
}

void CMoveObjectsAction::Redo()
{
    for (int i = 0; i < m_moves->GetSize(); ++i)
        m_moves->Get(i).m_object->SetRect(m_moves->Get(i).m_newRect);
}

void CMoveObjectsAction::Undo()
{
    for (int i = 0; i < m_moves->GetSize(); ++i)
        m_moves->Get(i).m_object->SetRect(m_moves->Get(i).m_oldRect);
}

CChangeCanvasSizeAction::CChangeCanvasSizeAction(CDiagramEntityContainer* page, int oldWidth, int oldHeight,
                                                 int newWidth, int newHeight, const CRect& storedBounds)
    : CPageAction(page), m_oldWidth(oldWidth), m_oldHeight(oldHeight), m_newWidth(newWidth),
      m_newHeight(newHeight)
{
    // With the left edge at 50 when the resize began and at 30 now, m_dx is 20: Undo moves by 20
    // and a later Redo by -20.
    const CRect stored = Normalized(storedBounds);
    const CRect current = Normalized(page->GetBoundingRect());
    m_dx = stored.left - current.left;
    m_dy = stored.top - current.top;
}

void CChangeCanvasSizeAction::Redo()
{
    m_page->SetVirtualSize(m_newWidth, m_newHeight);
    // The first execution finds the objects already moved by the resize.
    if (m_undone && (m_dx != 0 || m_dy != 0))
        m_page->MoveAll(-m_dx, -m_dy);
}

void CChangeCanvasSizeAction::Undo()
{
    m_page->SetVirtualSize(m_oldWidth, m_oldHeight);
    if (m_dx != 0 || m_dy != 0)
        m_page->MoveAll(m_dx, m_dy);
    m_undone = true;
}

CPropertyChangeAction::CPropertyChangeAction(CDiagramEntityContainer* page, CDiagramEntity* object,
                                             IEntityPropertyContainer* before,
                                             IEntityPropertyContainer* after)
    : CPageAction(page), m_object(object), m_before(before), m_after(after)
{
}

void CPropertyChangeAction::Redo()
{
    m_object->ChangeProperties(m_after.get());
    m_object->Shake();
}

void CPropertyChangeAction::Undo()
{
    m_object->ChangeProperties(m_before.get());
    m_object->Shake();
}

void CUpAction::Redo()
{
    m_page->Swap(m_index, m_index + 1);
}

void CUpAction::Undo()
{
    m_page->Swap(m_index + 1, m_index);
}

void CDownAction::Redo()
{
    m_page->Swap(m_index, m_index - 1);
}

void CDownAction::Undo()
{
    m_page->Swap(m_index - 1, m_index);
}

void CMoveToTopAction::Redo()
{
    // Undo needs the place held just before this move, so it is looked up here on every Redo.
    m_index = m_page->Find(m_object);
    // A move up ends one place before its target, so with 5 objects the target 5 gives place 4,
    // the top.
    m_page->MoveObject(m_index, m_page->GetSize());
}

void CMoveToTopAction::Undo()
{
    m_page->MoveObject(m_page->Find(m_object), m_index);
}

CMoveToBottomAction::CMoveToBottomAction(CDiagramEntityContainer* page, CDiagramEntity* object)
    : CPageAction(page), m_object(object), m_index(page->Find(object))
{
}

void CMoveToBottomAction::Redo()
{
    m_index = m_page->Find(m_object);
    m_page->MoveObject(m_index, 0);
}

void CMoveToBottomAction::Undo()
{
    // Moving up ends one place before the target index.
    m_page->MoveObject(m_page->Find(m_object), m_index + 1);
}

CInsertPageAction::~CInsertPageAction()
{
    if (m_owning)
        delete m_page;
}

void CInsertPageAction::Redo()
{
    m_editor->InsertPage(m_page, m_shownIndex + 1, true);
    m_owning = false;
}

void CInsertPageAction::Undo()
{
    // The page is found by its place, so later changes to the page order must be undone before
    // this one.
    m_editor->RemovePage(m_shownIndex + 1, true);
    m_owning = true;
}

namespace {

CDiagramEntityArray ObjectsOfPage(CDiagramEntityContainer* page)
{
    // A copy is needed because RemoveAll empties the page while it walks the list.
    CDiagramEntityArray objects;
    for (int i = 0; i < page->GetSize(); ++i)
        objects.push_back(page->GetAt(i));
    return objects;
}

} // namespace

CRemovePageAction::CRemovePageAction(IDiagramEditor* editor, CDiagramEntityContainer* page, int index)
    : m_editor(editor), m_page(page), m_index(index),
      m_objects(std::make_unique<CDeleteAction>(page, ObjectsOfPage(page)))
{
}

CRemovePageAction::~CRemovePageAction()
{
    // The objects may refer to their page: they go first.
    m_objects.reset();
    if (m_owning)
        delete m_page;
}

void CRemovePageAction::Redo()
{
    m_objects->Redo();
    m_editor->RemovePage(m_index, true);
    m_owning = true;
}

void CRemovePageAction::Undo()
{
    m_editor->InsertPage(m_page, m_index, true);
    m_objects->Undo();
    m_owning = false;
}

void CMovePageAction::Redo()
{
    Move(m_from, m_to);
}

void CMovePageAction::Undo()
{
    Move(m_to, m_from);
}

void CMovePageAction::Move(int from, int to)
{
    // The target index counts with the page already taken out: moving A from 0 to 2 in A B C gives
    // B C A. Nothing is shown until the order is settled.
    m_editor->RemovePage(from, false);
    m_editor->InsertPage(m_page, to, false);
    m_editor->OnPagesMoved();
    m_editor->ShowPage(to, false);
}

void CChangePagePropsAction::Redo()
{
    m_page->ChangeProperties(m_after.get());
}

void CChangePagePropsAction::Undo()
{
    m_page->ChangeProperties(m_before.get());
}
