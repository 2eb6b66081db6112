#pragma once

#include <QPoint>
#include <QSize>
#include <QStringList>

#include <cstddef>
#include <map>
#include <vector>

#include "DiagramEntity.h"

class CActionDispatcher;
class CDiagramClipboardHandler;
class CObjectMoveArray;
class QWidget;

// A page of the canvas: its objects in z-order (index 0 at the back, owned),
// its size in page units, a modified flag, and its way to the canvas's
// clipboard and undo dispatcher. Undoable changes go through the dispatcher,
// whose action makes the change; the others change the list directly.
class CDiagramEntityContainer : public IDigramContainer
{
public:
    CDiagramEntityContainer(IDiagramEditor* editor, CDiagramClipboardHandler* clipboard,
                            CActionDispatcher* dispatcher);
    ~CDiagramEntityContainer() override;
    CDiagramEntityContainer(const CDiagramEntityContainer&) = delete;
    CDiagramEntityContainer& operator=(const CDiagramEntityContainer&) = delete;

    // After every object of its drawing layer and the lower ones.
    void Add(CDiagramEntity* object) override;
    // At index, where an undo puts back what it took away, so the list is
    // again as it was, also where it did not follow the drawing layers (a
    // page loaded from a file holds its sections before its other objects);
    // an index outside the list, as Add.
    void AddAt(int index, CDiagramEntity* object);
    // Each object at its place (AddAt), the last one first, as an undo
    // brings back what it took away; appended in order without places.
    virtual void PutBack(const CDiagramEntityArray& objects, const std::vector<int>& places);
    // The object's index, or -1; the object is not deleted.
    int Remove(CDiagramEntity* object) override;
    void Swap(int index1, int index2) override;
    // The object at from ends just before the one that was at to (to may be
    // the count: last).
    void MoveObject(int from, int to) override;
    int Find(CDiagramEntity* object) const override;
    int GetSize() const override;
    CDiagramEntity* GetAt(int index) const override;
    // {99999, 99999, 0, 0} grown by every object.
    CRect GetBoundingRect() const override;
    void MoveAll(int dx, int dy) override;
    void SetVirtualSize(int width, int height) override;

    // A page record "paper:width,height;": true when it has that form; it
    // applies nothing.
    virtual bool FromString(const QString& text);
    virtual void Export(QStringList& lines, int format) const;
    virtual void SetClipboardHandler(CDiagramClipboardHandler* clipboard);
    virtual CDiagramClipboardHandler* GetClipboardHandler() const;
    // Undoable additions and deletion.
    virtual void AddObject(CDiagramEntity* object);
    virtual void RemoveAt(int index);
    virtual void RemoveAll();
    virtual void DeleteAllSelected();
    virtual void SelectAll();
    virtual void UnselectAll();
    virtual void Group();
    virtual void Ungroup();
    // Without undo records.
    virtual void Duplicate(CDiagramEntity* object);
    virtual void Cut(CDiagramEntity* object);
    virtual void Copy(CDiagramEntity* object);
    // Undoable z-order changes.
    virtual void Up(CDiagramEntity* object);
    virtual void Down(CDiagramEntity* object);
    virtual void Front(CDiagramEntity* object);
    virtual void Bottom(CDiagramEntity* object);
    virtual void Paste();
    virtual void CopyAllSelected();
    virtual int ObjectsInPaste() const;
    virtual void ClearPaste();
    virtual void AddObjects(const CDiagramEntityArray& objects);
    // Stops after the first object that handles the command.
    virtual void SendMessageToObjects(int id, bool selectedOnly, CDiagramEntity* sender, QWidget* param);
    virtual void ChangeProperties(IEntityPropertyContainer* properties);

    // Binds the object to this page without ordering, notice or undo (a page
    // filled from a document).
    void AddWithoutUndo(CDiagramEntity* object);
    // Takes moves.
    void RecordMove(CObjectMoveArray* moves);
    // Takes both snapshots.
    void RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                              IEntityPropertyContainer* after);
    QSize GetVirtualSize() const { return m_size; }
    // Undoable only once SaveSizeForUndo stored a size.
    void SetVirtualSize(int width, int height, bool undoable);
    void SaveSizeForUndo();
    void Reset();
    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    int GetSelectCount() const;
    // Moves a new object by 5, 5 for every object it would cover exactly.
    void FindFittingRectangle(CDiagramEntity* object);
    QPoint GetContentOrigin() const;
    // The largest right and bottom edges of the objects, counted from the
    // page's corner (0, 0 for an empty page).
    QPointF GetContentEnd() const;
    QSize GetContentExtent() const;
    CActionDispatcher* GetDispatcher() const { return m_dispatcher; }
    IDiagramEditor* GetEditor() const { return m_editor; }
    // Goes up by one whenever an object joins or leaves the page or changes
    // its place in the page's order. No two pages ever show the same
    // revision (each page counts from a start of its own).
    quint64 GetRevision() const { return m_revision; }
    // GetSelectCount() == 1, without counting past a second one (nor at all
    // while the count is known: objects put back one by one, each told to
    // the editor, which asks this each time, cost no walk each).
    bool HasOneSelected() const;

protected:
    // The objects a paste has just added (as one step of undo).
    virtual void OnPasted(const CDiagramEntityArray& /*objects*/) {}

private:
    // The object leaves the layer counts.
    void CountOut(CDiagramEntity* object);
    // Puts the object at index and tells the editor.
    void Place(std::ptrdiff_t index, CDiagramEntity* object);
    // The count of selected objects below holds: no object joined or left
    // the page uncounted and no selection changed since it was taken.
    bool IsSelectedCountKnown() const;
    void KeepSelectedCount(int count) const;

    IDiagramEditor* m_editor;
    CDiagramEntityArray m_objects;
    // How many of the objects are on each layer (GetZLayer).
    std::map<int, int> m_layerCounts;
    quint64 m_revision;
    QSize m_size;
    QSize m_savedSize;
    CRect m_savedBounds;
    CDiagramClipboardHandler* m_clipboard;
    CActionDispatcher* m_dispatcher;
    bool m_modified = false;
    // The number of selected objects as a whole walk found it, at a revision
    // and selection stamp; Place and Remove keep it up to date.
    struct SSelectedCount
    {
        quint64 revision = 0;
        quint64 stamp = 0;
        int count = -1;
    };
    mutable SSelectedCount m_selectedCount;
};

// The pages of one canvas, in page order; owns the pages it holds.
class CDiagramPages
{
public:
    CDiagramPages() = default;
    ~CDiagramPages();
    CDiagramPages(const CDiagramPages&) = delete;
    CDiagramPages& operator=(const CDiagramPages&) = delete;

    int GetSize() const { return int(m_pages.size()); }
    CDiagramEntityContainer* GetAt(int index) const;
    void Add(CDiagramEntityContainer* page);
    void InsertAt(int index, CDiagramEntityContainer* page);
    // The page leaves the list without being deleted.
    void RemoveAt(int index);
    // -1 when the page is not in the list.
    int FindPage(CDiagramEntityContainer* page) const;

private:
    std::vector<CDiagramEntityContainer*> m_pages;
};
