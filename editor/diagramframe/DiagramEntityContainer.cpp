/*
 * Keeps the objects of a page in an ordered list, owns them, and keeps the list of pages. User
 * commands such as Up, Paste or DeleteAllSelected check that there is something to do and hand the
 * step to the action dispatcher, while Add, Remove, Swap and MoveObject change the list directly.
 * Code that changes the list also raises m_revision and, when objects join or leave, keeps
 * m_layerCounts in step. The cached selection count depends on that revision together with the
 * selection stamp of CDiagramEntity.
 */
#include "DiagramEntityContainer.h"

#include <algorithm>
#include <atomic>

#include "ActionDispatcher.h"
#include "DiagramClipboardHandler.h"
#include "DiagramHelpers.h"
#include "ObjectMoveArray.h"
#include "StringUtils.h"

using namespace DiagramHelpers;

namespace {
// The first revision of a new page: pages count from starts 2^32 apart.
quint64 FirstRevision()
{
    // The increment comes before the shift: the first page starts at 4294967296, the second at
    // 8589934592. A revision remembered from one page therefore does not match another page's
    // until billions of changes have been made.
    static std::atomic<quint64> pages{0};
    return ++pages << 32;
}
} // namespace

CDiagramEntityContainer::CDiagramEntityContainer(IDiagramEditor* editor, CDiagramClipboardHandler* clipboard,
                                                 CActionDispatcher* dispatcher)
    : m_editor(editor), m_revision(FirstRevision()), m_size(300, 400), m_clipboard(clipboard),
      m_dispatcher(dispatcher)
{
    Reset();
}

CDiagramEntityContainer::~CDiagramEntityContainer()
{
    RemoveAll();
}

void CDiagramEntityContainer::Add(CDiagramEntity* object)
{
    const int layer = object->GetZLayer();
    // Before the first object of a higher layer: the end when there is none
    // (a paste of many objects of one layer looks at none of the others).
    auto after = m_objects.end();
    // The counts are sorted by layer, so this asks whether a higher layer is present at all. With
    // layers 1, 1, 5 in the list, a new object of layer 3 goes to index 2, and one of layer 5 goes
    // to the end, behind its equal.
    if (m_layerCounts.upper_bound(layer) != m_layerCounts.end())
        after = std::find_if(m_objects.begin(), m_objects.end(),
                             [layer](CDiagramEntity* o) { return o->GetZLayer() > layer; });
    Place(after - m_objects.begin(), object);
}

void CDiagramEntityContainer::AddAt(int index, CDiagramEntity* object)
{
    // An index equal to the size appends. An index outside the list, such as -1, falls back to the
    // place the layer gives; a valid index is used without regard to the layer.
    if (index < 0 || index > GetSize()) {
        Add(object);
        return;
    }
    Place(index, object);
}

void CDiagramEntityContainer::PutBack(const CDiagramEntityArray& objects, const std::vector<int>& places)
{
    // Going backwards undoes removals made one after another, where each place was noted after the
    // earlier ones had left. From A, B, C, D, taking D (3) and then B (1) is reversed by inserting
    // B at 1 and then D at 3. Without a place for each object the layers decide.
    if (places.size() == objects.size()) {
        for (size_t i = objects.size(); i-- > 0;)
            AddAt(places[i], objects[i]);
    } else {
        for (CDiagramEntity* object : objects)
            Add(object);
    }
}

void CDiagramEntityContainer::Place(std::ptrdiff_t index, CDiagramEntity* object)
{
    // The page takes ownership here. The object must not be in the list already, or RemoveAll
    // would delete it twice.
    object->SetParent(this);
    object->InitEditor(m_editor);
    const int layer = object->GetZLayer();
    // Has to be asked before the revision goes up, since the new revision makes the kept count
    // look stale. A known count is then carried forward, which spares a recount for each object
    // added.
    const bool counted = IsSelectedCountKnown();
    m_objects.insert(m_objects.begin() + index, object);
    ++m_layerCounts[layer];
    ++m_revision;
    if (counted)
        KeepSelectedCount(m_selectedCount.count + (object->IsSelected() ? 1 : 0));
    // The editor is told only after the list and the counts agree, so it can query the page from
    // this call.
    if (m_editor)
        m_editor->OnAddObjectToCanvas(object);
    m_modified = true;
}

int CDiagramEntityContainer::Remove(CDiagramEntity* object)
{
    // The object is taken off the page but not deleted, so whoever removes it becomes responsible
    // for it. The returned index is the place it had, and -1 means it was not here.
    const int index = Find(object);
    if (index < 0)
        return -1;
    const bool counted = IsSelectedCountKnown();
    m_objects.erase(m_objects.begin() + index);
    CountOut(object);
    ++m_revision;
    if (counted)
        KeepSelectedCount(m_selectedCount.count - (object->IsSelected() ? 1 : 0));
    if (m_editor)
        m_editor->OnRemoveObjectFromCanvas(object);
    m_modified = true;
    return index;
}

void CDiagramEntityContainer::Swap(int index1, int index2)
{
    // GetAt returns null for an index outside the list, which makes this the range check for both.
    if (!GetAt(index1) || !GetAt(index2))
        return;
    std::swap(m_objects[size_t(index1)], m_objects[size_t(index2)]);
    ++m_revision;
    m_modified = true;
}

void CDiagramEntityContainer::MoveObject(int from, int to)
{
    CDiagramEntity* object = GetAt(from);
    if (!object || to < 0 || to > GetSize() || to == from)
        return;
    // The target is a gap in the list as it stands before the move. In A, B, C, D, moving 0 to 2
    // puts A before C and gives B, A, C, D, so A ends at index 1; moving 3 to 1 gives A, D, B, C.
    // Inserting first on the way up keeps the target valid, and a target equal to the size means
    // the end.
    if (to > from) {
        m_objects.insert(m_objects.begin() + to, object);
        m_objects.erase(m_objects.begin() + from);
    } else {
        m_objects.erase(m_objects.begin() + from);
        m_objects.insert(m_objects.begin() + to, object);
    }
    ++m_revision;
    m_modified = true;
}

int CDiagramEntityContainer::Find(CDiagramEntity* object) const
{
    // Compares pointers without following them, so a null or unknown object simply gives -1.
    for (int i = GetSize() - 1; i >= 0; --i)
        if (m_objects[size_t(i)] == object)
            return i;
    return -1;
}

int CDiagramEntityContainer::GetSize() const
{
    return int(m_objects.size());
}

CDiagramEntity* CDiagramEntityContainer::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_objects[size_t(index)] : nullptr;
}

CRect CDiagramEntityContainer::GetBoundingRect() const
{
    // Starts inside out so that the first object sets the left and top sides. An empty page
    // returns these starting values, and the right and bottom sides do not go below 0.
    CRect bounds(99999, 99999, 0, 0);
    for (CDiagramEntity* object : m_objects)
        object->IncludeInRect(bounds);
    return bounds;
}

void CDiagramEntityContainer::MoveAll(int dx, int dy)
{
    // Starts from the truncated rectangle, so a left side of 10.7 moved by 5 ends at 15.
    for (CDiagramEntity* object : m_objects)
        object->SetRect(Offset(Normalized(object->GetRect()), dx, dy));
}

void CDiagramEntityContainer::SetVirtualSize(int width, int height)
{
    m_size = QSize(width, height);
}

bool CDiagramEntityContainer::FromString(const QString& text)
{
    QStringList pieces;
    CStringUtils::SplitString(text, pieces, u':', 1);
    if (pieces.size() != 2 || pieces[0].trimmed() != QLatin1String("paper"))
        return false;
    QString size = pieces[1].trimmed();
    // Drops the closing semicolon: "paper:300,400;" leaves "300,400", which splits into the two
    // fields required.
    size.chop(1);
    QStringList fields;
    CStringUtils::SplitString(size, fields, u',', 1);
    // The two numbers (width and height) are not applied: no caller wants them.
    return fields.size() == 2;
}

void CDiagramEntityContainer::Export(QStringList& lines, int format) const
{
    // Adds one entry per object, even an empty one, so the lines keep the order and number of the
    // objects.
    for (CDiagramEntity* object : m_objects)
        lines.append(object->Export(format));
}

void CDiagramEntityContainer::SetClipboardHandler(CDiagramClipboardHandler* clipboard)
{
    m_clipboard = clipboard;
}

CDiagramClipboardHandler* CDiagramEntityContainer::GetClipboardHandler() const
{
    return m_clipboard;
}

void CDiagramEntityContainer::AddObject(CDiagramEntity* object)
{
    m_dispatcher->DispatchAddObject(this, object);
}

void CDiagramEntityContainer::RemoveAt(int index)
{
    if (!GetAt(index))
        return;
    // Counted out while the index still names this object; after the erase it would name the next
    // one. Unlike Remove, this does not notify the editor, and the object is not deleted here
    // either.
    CountOut(GetAt(index));
    m_objects.erase(m_objects.begin() + index);
    ++m_revision;
    m_modified = true;
}

void CDiagramEntityContainer::RemoveAll()
{
    // The pointers dangle until the list is cleared below, so a destructor must not look objects
    // up on the page.
    for (CDiagramEntity* object : m_objects)
        delete object;
    m_objects.clear();
    m_layerCounts.clear();
    ++m_revision;
    m_modified = true;
}

void CDiagramEntityContainer::DeleteAllSelected()
{
    CDiagramEntityArray selection;
    for (int i = GetSize() - 1; i >= 0; --i) {
        CDiagramEntity* object = m_objects[size_t(i)];
        if (object->IsSelected()) {
            // Unselected before the dispatch, so the objects do not carry a selection into the
            // undo step. The walk runs from the back, which gives the dispatcher the objects in
            // that order.
            object->Select(false, false);
            selection.push_back(object);
        }
    }
    // An empty step would only empty the redo stack.
    if (!selection.empty())
        m_dispatcher->DispatchDelete(this, selection);
}

void CDiagramEntityContainer::SelectAll()
{
    // Selecting a grouped object calls back into SendMessageToObjects during this loop. That is
    // allowed because the group command only sets flags and leaves the list alone.
    for (CDiagramEntity* object : m_objects)
        object->Select(true, false);
}

void CDiagramEntityContainer::UnselectAll()
{
    for (CDiagramEntity* object : m_objects)
        object->Select(false, false);
}

void CDiagramEntityContainer::Group()
{
    // One number is taken for the whole selection, and it replaces the groups its members had
    // before.
    const int group = CDiagramClipboardHandler::GetNewGroupNumber();
    for (CDiagramEntity* object : m_objects)
        if (object->IsSelected())
            object->SetGroup(group);
    m_modified = true;
}

void CDiagramEntityContainer::Ungroup()
{
    // Group 0 means no group, which is what Select tests before it spreads a selection.
    for (CDiagramEntity* object : m_objects)
        if (object->IsSelected())
            object->SetGroup(0);
    m_modified = true;
}

void CDiagramEntityContainer::Duplicate(CDiagramEntity* object)
{
    if (Find(object) < 0)
        return;
    // The copy keeps the selected flag but not the group, and is shifted by 10 units both ways so
    // that it does not cover the original. It is added directly, without a dispatcher step.
    CDiagramEntity* clone = object->Clone();
    clone->SetRect(clone->GetLeft() + 10, clone->GetTop() + 10, clone->GetRight() + 10,
                   clone->GetBottom() + 10);
    Add(clone);
}

void CDiagramEntityContainer::Cut(CDiagramEntity* object)
{
    Copy(object);
    Remove(object);
}

void CDiagramEntityContainer::Copy(CDiagramEntity* object)
{
    if (object && m_clipboard)
        m_clipboard->CopyObject(object);
}

void CDiagramEntityContainer::Up(CDiagramEntity* object)
{
    // An object that is not on the page, or already the last one, is skipped here, so no step is
    // recorded that would change nothing.
    const int index = Find(object);
    if (index >= 0 && index < GetSize() - 1)
        m_dispatcher->DispatchUp(this, index);
}

void CDiagramEntityContainer::Down(CDiagramEntity* object)
{
    const int index = Find(object);
    if (index > 0)
        m_dispatcher->DispatchDown(this, index);
}

void CDiagramEntityContainer::Front(CDiagramEntity* object)
{
    const int index = Find(object);
    if (index >= 0 && index < GetSize() - 1)
        m_dispatcher->DispatchMoveToTop(this, object);
}

void CDiagramEntityContainer::Bottom(CDiagramEntity* object)
{
    const int index = Find(object);
    if (index > 0)
        m_dispatcher->DispatchMoveToBottom(this, object);
}

void CDiagramEntityContainer::Paste()
{
    if (!m_clipboard)
        return;
    CDiagramEntityArray pasted;
    m_clipboard->PasteObjects(pasted);
    // The objects join the page before OnPasted is called, so that call can rely on their being in
    // the list.
    AddObjects(pasted);
    if (!pasted.empty())
        OnPasted(pasted);
}

void CDiagramEntityContainer::CopyAllSelected()
{
    if (m_clipboard)
        m_clipboard->CopySelectedObjects(this);
}

int CDiagramEntityContainer::ObjectsInPaste() const
{
    return m_clipboard ? m_clipboard->GetHeldObjectCount() : 0;
}

void CDiagramEntityContainer::ClearPaste()
{
    if (m_clipboard)
        m_clipboard->ClearHeldObjects();
}

void CDiagramEntityContainer::AddObjects(const CDiagramEntityArray& objects)
{
    // Nothing to add is no step: it would only empty the redo stack.
    if (!objects.empty())
        m_dispatcher->DispatchAddObjects(this, objects);
}

void CDiagramEntityContainer::SendMessageToObjects(int id, bool selectedOnly, CDiagramEntity* sender,
                                                   QWidget* param)
{
    // By index: a handled command may change the list, and then the walk ends.
    for (int i = 0; i < GetSize(); ++i) {
        CDiagramEntity* object = m_objects[size_t(i)];
        if (selectedOnly && !object->IsSelected())
            continue;
        // The object may have left the page during this call and is not used afterwards. One true
        // answer is enough for commands such as delete, which act on the whole selection at once.
        const bool handled = object->OnCommand(id, sender, param);
        m_modified = true;
        if (handled)
            break;
    }
}

void CDiagramEntityContainer::ChangeProperties(IEntityPropertyContainer*) {}

void CDiagramEntityContainer::AddWithoutUndo(CDiagramEntity* object)
{
    object->SetParent(this);
    object->InitEditor(m_editor);
    // Appends whatever the layer is, so the caller has to supply objects in page order. The editor
    // is not notified and the modified flag keeps its value.
    m_objects.push_back(object);
    ++m_layerCounts[object->GetZLayer()];
    ++m_revision;
}

void CDiagramEntityContainer::RecordMove(CObjectMoveArray* moves)
{
    m_dispatcher->DispatchMoveObjects(this, moves);
    m_modified = true;
}

void CDiagramEntityContainer::RecordPropertyChange(CDiagramEntity* object, IEntityPropertyContainer* before,
                                                   IEntityPropertyContainer* after)
{
    m_dispatcher->DispatchPropertyChange(this, object, before, after);
}

void CDiagramEntityContainer::SetVirtualSize(int width, int height, bool undoable)
{
    // The new size is applied in any case; only the undo step depends on the conditions below.
    // SaveSizeForUndo must have run before the resize began, or the comparison uses an older
    // state. The bounds are compared as well because objects can move although the size ends
    // unchanged.
    SetVirtualSize(width, height);
    // A resize that ended where it began changed nothing: no step, which
    // would only empty the redo stack.
    const bool changed = QSize(width, height) != m_savedSize || GetBoundingRect() != m_savedBounds;
    // A saved width or height of 0 counts as no saved size, so there is nothing to return to.
    if (undoable && changed && m_savedSize.width() != 0 && m_savedSize.height() != 0)
        m_dispatcher->DispatchChangeCanvasSize(this, m_savedSize.width(), m_savedSize.height(), width, height,
                                               m_savedBounds);
}

void CDiagramEntityContainer::SaveSizeForUndo()
{
    m_savedSize = m_size;
    m_savedBounds = GetBoundingRect();
}

void CDiagramEntityContainer::Reset()
{
    RemoveAll();
    // Must follow RemoveAll, which sets the flag.
    m_modified = false;
}

void CDiagramEntityContainer::CountOut(CDiagramEntity* object)
{
    // Relies on the object reporting the layer it was counted under. An entry that reaches 0 is
    // erased, because Add takes the mere presence of a higher layer as a reason to search the
    // list.
    const auto layer = m_layerCounts.find(object->GetZLayer());
    if (layer != m_layerCounts.end() && --layer->second <= 0)
        m_layerCounts.erase(layer);
}

bool CDiagramEntityContainer::IsSelectedCountKnown() const
{
    // A negative count means that none is kept. The stamp is shared by all pages, so a selection
    // change elsewhere also makes the count unknown; that costs a recount but cannot give a wrong
    // number.
    return m_selectedCount.count >= 0 && m_selectedCount.revision == m_revision &&
           m_selectedCount.stamp == CDiagramEntity::GetSelectionStamp();
}

void CDiagramEntityContainer::KeepSelectedCount(int count) const
{
    // Call this only after the revision has been raised, or the count is out of date as soon as it
    // is stored.
    m_selectedCount = {m_revision, CDiagramEntity::GetSelectionStamp(), count};
}

bool CDiagramEntityContainer::HasOneSelected() const
{
    if (IsSelectedCountKnown())
        return m_selectedCount.count == 1;
    // From the back, where new objects join: a paste's copies are selected.
    int selected = 0;
    auto object = m_objects.rbegin();
    // Two selected objects settle the answer, so with the last two of 1000 selected only those two
    // are looked at.
    for (; object != m_objects.rend() && selected < 2; ++object)
        if ((*object)->IsSelected())
            ++selected;
    // Only a walk that reached the front has seen every object. After an early stop the number is
    // just a lower bound and must not be kept.
    if (object == m_objects.rend())
        KeepSelectedCount(selected);
    return selected == 1;
}

int CDiagramEntityContainer::GetSelectCount() const
{
    if (IsSelectedCountKnown())
        return m_selectedCount.count;
    const int selected = int(
        std::count_if(m_objects.begin(), m_objects.end(), [](CDiagramEntity* o) { return o->IsSelected(); }));
    KeepSelectedCount(selected);
    return selected;
}

void CDiagramEntityContainer::FindFittingRectangle(CDiagramEntity* object)
{
    // A step moves the bottom down, past every object already compared: one
    // pass per step, until no other object has exactly the rectangle.
    const auto twin = [this, object](const CRect& own) {
        return std::any_of(m_objects.begin(), m_objects.end(), [object, &own](CDiagramEntity* other) {
            return other != object && Normalized(other->GetRect()) == own;
        });
    };
    // With others at 10,10,50,40 and 15,15,55,45, an object at the first place moves to the second
    // and then rests at 20,20,60,50. The rectangle is read again after each step because SetRect
    // may have adjusted it.
    for (CRect own = Normalized(object->GetRect()); twin(own); own = Normalized(object->GetRect()))
        object->SetRect(Offset(own, 5, 5));
}

QPoint CDiagramEntityContainer::GetContentOrigin() const
{
    // 2000 is also the upper limit of the result: an empty page, or content that starts further
    // out, gives 2000. Both sides are compared because an object may have left and right, or top
    // and bottom, reversed.
    double x = 2000;
    double y = 2000;
    for (CDiagramEntity* o : m_objects) {
        x = std::min({x, o->GetLeft(), o->GetRight()});
        y = std::min({y, o->GetTop(), o->GetBottom()});
    }
    return QPoint(Rnd(x), Rnd(y));
}

QPointF CDiagramEntityContainer::GetContentEnd() const
{
    // Starting at 0 means that an empty page ends at 0,0, as does content lying wholly at negative
    // coordinates.
    double right = 0;
    double bottom = 0;
    for (CDiagramEntity* o : m_objects) {
        right = std::max({right, o->GetLeft(), o->GetRight()});
        bottom = std::max({bottom, o->GetTop(), o->GetBottom()});
    }
    return QPointF(right, bottom);
}

QSize CDiagramEntityContainer::GetContentExtent() const
{
    // An empty page gives -2000 by -2000, from the starting values of the two calls, so a caller
    // has to take a negative size as no content.
    const QPoint origin = GetContentOrigin();
    const QPointF end = GetContentEnd();
    return QSize(Rnd(end.x() - origin.x()), Rnd(end.y() - origin.y()));
}

CDiagramPages::~CDiagramPages()
{
    for (CDiagramEntityContainer* page : m_pages) {
        // The pages in the list are owned here, and their objects go with them.
        page->Reset();
        delete page;
    }
    m_pages.clear();
}

CDiagramEntityContainer* CDiagramPages::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_pages[size_t(index)] : nullptr;
}

void CDiagramPages::Add(CDiagramEntityContainer* page)
{
    m_pages.push_back(page);
}

void CDiagramPages::InsertAt(int index, CDiagramEntityContainer* page)
{
    // An index out of range is moved to the nearest end: with three pages, 99 appends and -1
    // inserts at the front.
    m_pages.insert(m_pages.begin() + std::clamp(index, 0, GetSize()), page);
}

void CDiagramPages::RemoveAt(int index)
{
    // Only takes the page off the list; it is not deleted, and the destructor above no longer
    // reaches it.
    if (GetAt(index))
        m_pages.erase(m_pages.begin() + index);
}

int CDiagramPages::FindPage(CDiagramEntityContainer* page) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_pages[size_t(i)] == page)
            return i;
    return -1;
}
