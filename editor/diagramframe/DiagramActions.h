#pragma once

#include <memory>
#include <vector>

#include "DiagramEntity.h"
#include "ObjectMoveArray.h"

// The undoable steps of the canvas. Each is executed by its Redo, the first
// time too. Objects an action removed from its page belong to the action
// while it could bring them back (the owning flag); a page removed from the
// canvas likewise.

// Base of the actions on one page.
class CPageAction : public IDiagramAction
{
public:
    explicit CPageAction(CDiagramEntityContainer* page) : m_page(page) {}
    CDiagramEntityContainer* GetContainer() override { return m_page; }

protected:
    CDiagramEntityContainer* m_page;
};

// Base of the additions and deletions: the objects, owned while removed.
class CObjectsAction : public CPageAction
{
public:
    CObjectsAction(CDiagramEntityContainer* page, const CDiagramEntityArray& objects, bool owning)
        : CPageAction(page), m_objects(objects), m_owning(owning)
    {
    }
    ~CObjectsAction() override;

protected:
    // After a RemoveAll, the objects go back to the places they left, the
    // last one taken first, so that the page, the document's lists and the
    // groups read as they did before.
    void AddAll();
    void RemoveAll();

    CDiagramEntityArray m_objects;
    bool m_owning;

private:
    // Where each object was on its page when RemoveAll took it; empty before.
    std::vector<int> m_places;
};

class CAddObjectsAction : public CObjectsAction
{
public:
    CAddObjectsAction(CDiagramEntityContainer* page, CDiagramEntity* object);
    CAddObjectsAction(CDiagramEntityContainer* page, const CDiagramEntityArray& objects);
    void Redo() override;
    void Undo() override;
};

class CDeleteAction : public CObjectsAction
{
public:
    CDeleteAction(CDiagramEntityContainer* page, const CDiagramEntityArray& objects);
    void Redo() override;
    void Undo() override;
};

class CMoveObjectsAction : public CPageAction
{
public:
    // Takes moves.
    CMoveObjectsAction(CDiagramEntityContainer* page, CObjectMoveArray* moves);
    void Redo() override;
    void Undo() override;

private:
    std::unique_ptr<CObjectMoveArray> m_moves;
};

// A resize of the page. Shrinking it may have moved the objects (by the
// offset between the bounds stored when the resize began and the bounds now);
// undo moves them back, a later redo moves them again.
class CChangeCanvasSizeAction : public CPageAction
{
public:
    CChangeCanvasSizeAction(CDiagramEntityContainer* page, int oldWidth, int oldHeight, int newWidth,
                            int newHeight, const CRect& storedBounds);
    void Redo() override;
    void Undo() override;

private:
    int m_oldWidth;
    int m_oldHeight;
    int m_newWidth;
    int m_newHeight;
    int m_dx;
    int m_dy;
    bool m_undone = false;
};

class CPropertyChangeAction : public CPageAction
{
public:
    // Takes both snapshots.
    CPropertyChangeAction(CDiagramEntityContainer* page, CDiagramEntity* object,
                          IEntityPropertyContainer* before, IEntityPropertyContainer* after);
    void Redo() override;
    void Undo() override;

private:
    CDiagramEntity* m_object;
    std::unique_ptr<IEntityPropertyContainer> m_before;
    std::unique_ptr<IEntityPropertyContainer> m_after;
};

// One place up (the object at index and the one above change places).
class CUpAction : public CPageAction
{
public:
    CUpAction(CDiagramEntityContainer* page, int index) : CPageAction(page), m_index(index) {}
    void Redo() override;
    void Undo() override;

private:
    int m_index;
};

class CDownAction : public CPageAction
{
public:
    CDownAction(CDiagramEntityContainer* page, int index) : CPageAction(page), m_index(index) {}
    void Redo() override;
    void Undo() override;

private:
    int m_index;
};

class CMoveToTopAction : public CPageAction
{
public:
    CMoveToTopAction(CDiagramEntityContainer* page, CDiagramEntity* object)
        : CPageAction(page), m_object(object)
    {
    }
    void Redo() override;
    void Undo() override;

private:
    CDiagramEntity* m_object;
    int m_index = -1;
};

class CMoveToBottomAction : public CPageAction
{
public:
    CMoveToBottomAction(CDiagramEntityContainer* page, CDiagramEntity* object);
    void Redo() override;
    void Undo() override;

private:
    CDiagramEntity* m_object;
    int m_index;
};

// A page inserted after the page shown when it was made.
class CInsertPageAction : public IDiagramAction
{
public:
    CInsertPageAction(IDiagramEditor* editor, CDiagramEntityContainer* page, int shownIndex)
        : m_editor(editor), m_page(page), m_shownIndex(shownIndex)
    {
    }
    ~CInsertPageAction() override;
    void Redo() override;
    void Undo() override;

private:
    IDiagramEditor* m_editor;
    CDiagramEntityContainer* m_page;
    int m_shownIndex;
    bool m_owning = true;
};

// The removal of a page: its objects leave it first (the delete action) and
// come back after the page. The page belongs to the action while removed.
class CRemovePageAction : public IDiagramAction
{
public:
    CRemovePageAction(IDiagramEditor* editor, CDiagramEntityContainer* page, int index);
    ~CRemovePageAction() override;
    void Redo() override;
    void Undo() override;

private:
    IDiagramEditor* m_editor;
    CDiagramEntityContainer* m_page;
    int m_index;
    bool m_owning = false;
    std::unique_ptr<CDeleteAction> m_objects;
};

// A page taken from one place in the page order to another.
class CMovePageAction : public IDiagramAction
{
public:
    CMovePageAction(IDiagramEditor* editor, CDiagramEntityContainer* page, int from, int to)
        : m_editor(editor), m_page(page), m_from(from), m_to(to)
    {
    }
    void Redo() override;
    void Undo() override;

private:
    void Move(int from, int to);

    IDiagramEditor* m_editor;
    CDiagramEntityContainer* m_page;
    int m_from;
    int m_to;
};

// A change of a page's own properties (the page applies the snapshots).
class CChangePagePropsAction : public IDiagramAction
{
public:
    // Takes both snapshots.
    CChangePagePropsAction(CDiagramEntityContainer* page, IEntityPropertyContainer* before,
                           IEntityPropertyContainer* after)
        : m_page(page), m_before(before), m_after(after)
    {
    }
    void Redo() override;
    void Undo() override;

private:
    CDiagramEntityContainer* m_page;
    std::unique_ptr<IEntityPropertyContainer> m_before;
    std::unique_ptr<IEntityPropertyContainer> m_after;
};
