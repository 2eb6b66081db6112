/*
 * Ties a canvas object to one element of the document and moves the ownership of that element back
 * and forth. Entering a page puts the element into the document's list, which then owns it;
 * leaving takes it out and makes the object its owner again. In between, changes of the rectangle
 * are written into the element, and property changes swap in a clone taken from a snapshot.
 * Entering can also give a field a place in the page's tab order, and the object remembers which
 * fields that moved, so that leaving can move them back.
 */
#include "VisualFormElement.h"

#include <QList>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "CanvasDesk.h"
#include "DiagramHelpers.h"
#include "DiagramPropertyDlg.h"
#include "ElementRename.h"
#include "ElementSnapshots.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormStyle.h"
#include "ListElements.h"

using namespace DiagramHelpers;

CVisualFormElement::CVisualFormElement(CFormData* document, IValidationErrorHandler* handler)
    : m_document(document), m_errorHandler(handler)
{
}

CVisualFormElement::~CVisualFormElement()
{
    // Both tests are needed: a placed element belongs to the document's list, and
    // RemoveElementObjectFromContainer sets the owner flag even when there is no element.
    if (m_owner && m_element) {
        m_element->Destroy();
        delete m_element;
    }
}

namespace {
// A field new to the document on the canvas's shown page, when the page's
// fields have a tab order and the field none: it takes its place in the
// order by where it sits (before the first ordered field below it, or right
// of it on its line), the fields after it moving on; last when none is.
// Whether it took a place; shifted gets each field it moved on, with the
// index it gave it.
bool PlaceInTabOrder(CFormElement* element, CFormElementContainer* elements, CCanvasDesk* canvas,
                     QList<QPair<CFormElement*, int>>& shifted)
{
    // Cleared ahead of the early returns, so a field that takes no place does not keep the shifts
    // of an earlier placing.
    shifted.clear();
    if (!element->IsTabIndexSupported() || element->GetTabIndex() != 0 || !elements->MayHaveTabOrder())
        return false;
    QList<CFormElement*> ordered;
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* other = elements->GetElementAt(i);
        if (other != element && other->IsTabIndexSupported() && other->GetTabIndex() > 0 &&
            canvas->DoesElementBelongToCurrentPage(other))
            ordered.append(other);
    }
    if (ordered.isEmpty())
        return false; // no order set: the page goes by where the fields sit
    // Stable, so fields sharing a tab index stay in the order of the element list.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](CFormElement* a, CFormElement* b) { return a->GetTabIndex() < b->GetTabIndex(); });
    const CElementRect at = element->GetElementRect();
    // Finds the first match in tab order, not the nearest field on the page. If the order is A at
    // top 300, then B at top 100, a new field at top 50 goes before A, although B lies closer.
    const auto next = std::find_if(ordered.cbegin(), ordered.cend(), [&at](CFormElement* other) {
        const CElementRect rect = other->GetElementRect();
        return rect.GetTop() > at.GetTop() || (rect.GetTop() == at.GetTop() && rect.GetLeft() > at.GetLeft());
    });
    if (next == ordered.cend()) {
        CFormElement* last = ordered.last();
        // The new field follows the last one at that field's own increment; no other field moves,
        // so shifted stays empty.
        element->SetTabIndex(last->GetTabIndex() + last->GetTabIndexIncremenet());
        return true;
    }
    // Read before the loop, which raises the index of this very field too. With indexes 1, 2, 3,
    // an increment of 1 and the new field landing before the second, the old fields become 1, 3, 4
    // and the new one takes 2.
    const int index = (*next)->GetTabIndex();
    for (CFormElement* other : std::as_const(ordered))
        if (other->GetTabIndex() >= index) {
            other->SetTabIndex(other->GetTabIndex() + element->GetTabIndexIncremenet());
            shifted.append({other, other->GetTabIndex()});
        }
    element->SetTabIndex(index);
    return true;
}

// The field leaves the place PlaceInTabOrder gave it: each field that
// placing moved on and that still has the index it got there (none was
// ordered anew since) moves back, and the field has no place of its own
// again when it still holds the one it was given.
void LeaveTabOrder(CFormElement* element, int placed, CFormElementContainer* elements,
                   const QList<QPair<CFormElement*, int>>& shifted)
{
    // Membership is tested before the field's index is read, since a field that has left the list
    // may no longer exist. In the example of PlaceInTabOrder, 3 and 4 go back to 2 and 3, while a
    // field whose index was changed since keeps it.
    for (const auto& [other, index] : shifted)
        if (elements->GetElementIndex(other) >= 0 && other->GetTabIndex() == index)
            other->SetTabIndex(index - element->GetTabIndexIncremenet());
    if (element->GetTabIndex() == placed)
        element->SetTabIndex(0);
}
} // namespace

CFormElement* CVisualFormElement::GetCreateFormElement()
{
    if (!m_element) {
        m_element = CreateFormElement();
        // Does nothing when no element could be made, so null is passed on to the caller, as
        // AddElementObjectToContainer expects.
        SaveElementRect();
    }
    return m_element;
}

void CVisualFormElement::InitVisualElement(CFormElement* element, std::vector<CDiagramEntity*>*,
                                           const QPoint*)
{
    if (IsHavingAssociatedFormElement() && element) {
        const CElementRect rect = element->GetElementRect();
        m_element = element;
        SafeSetRect(rect.GetLeft(), rect.GetTop(), rect.GetRight(), rect.GetBottom());
    }
    // Runs even when no element was bound, so a kind's OnInit must not count on having one.
    OnInit();
}

namespace {
// The items of every list that copies another list: what a list's dialog
// may change besides the list itself.
CElementWrapper::CListCopies ListCopies(CFormElementContainer* container, CFormElement* element)
{
    CElementWrapper::CListCopies copies;
    // A null element fails the cast as well, so an unbound object gets an empty set of copies.
    if (!container || !dynamic_cast<CDropdownList*>(element))
        return copies;
    for (int i = 0; i < container->GetElementCount(); ++i) {
        auto* list = dynamic_cast<CDropdownList*>(container->GetElementAt(i));
        // The list itself is left out because the snapshot's clone already carries its items.
        if (list && list != element && list->IsCopyFromAnother())
            copies.append({list->GetName(), list->GetItems()});
    }
    return copies;
}
} // namespace

IEntityPropertyContainer* CVisualFormElement::CreateDataElementSnapshot()
{
    // Without an element the wrapper holds null, and ChangeProperties ignores such a snapshot.
    return new CElementWrapper(m_element ? m_element->Clone() : nullptr,
                               ListCopies(GetElementContainer(), m_element));
}

bool CVisualFormElement::IsHavingAssociatedFormElement()
{
    return true;
}

void CVisualFormElement::AddElementObjectToContainer()
{
    CFormElement* element = GetCreateFormElement();
    CFormElementContainer* container = GetElementContainer();
    if (!element || !container)
        return;
    const QString name = element->GetName();
    m_replacedName.clear();
    // Read and reset in one step, so a remembered place serves a single return. An element that
    // was last, say at place 2 of 3, finds a count of 2 on its return, fails the range test and
    // goes through AddElement.
    const int place = std::exchange(m_removedAt, -1);
    if (place >= 0 && place < container->GetElementCount() && !name.isEmpty() &&
        container->IsNameUnique(name, -1)) {
        // Back where it was, as the undo of a deletion brings it.
        container->InsertElementAt(place, element);
    } else {
        // A duplicate never fails: the list makes a name of its own.
        if (!name.isEmpty() && !container->IsNameUnique(name, -1)) {
            element->SetName(QString());
            m_replacedName = name;
        }
        container->AddElement(element);
    }
    // Brings the element's rectangle up to date before PlaceInTabOrder, which compares the
    // rectangles of elements, not those of objects.
    OnRectUpdate();
    m_owner = false;
    if (auto* canvas = dynamic_cast<CCanvasDesk*>(GetEditor()))
        m_placedTabIndex =
            PlaceInTabOrder(element, container, canvas, m_shiftedInTabOrder) ? element->GetTabIndex() : 0;
}

QString CVisualFormElement::TakeReplacedName()
{
    // A second call gives an empty name until another replacement happens.
    return std::exchange(m_replacedName, QString());
}

void CVisualFormElement::RemoveElementObjectFromContainer()
{
    CFormElementContainer* container = GetElementContainer();
    // Done while the element is still in the list. Both records are emptied on the way, so the
    // shifts cannot be taken back twice.
    if (const int placed = std::exchange(m_placedTabIndex, 0); container && m_element && placed > 0)
        LeaveTabOrder(m_element, placed, container, std::exchange(m_shiftedInTabOrder, {}));
    if (container && m_element) {
        m_removedAt = container->GetElementIndex(m_element);
        container->RemoveElement(m_removedAt, false);
    }
    // From here on the destructor deletes the element, unless AddElementObjectToContainer hands it
    // to the list again.
    m_owner = true;
}

int CVisualFormElement::GetZOrder()
{
    return m_element ? m_element->GetElementRect().GetZorder() : 0;
}

int CVisualFormElement::GetFirstZorder()
{
    return m_firstZorder.value_or(GetZOrder());
}

void CVisualFormElement::Renumber(int zorder)
{
    // Only the first call records the number, and it must do so before SaveZorder overwrites it.
    // An element read with 7 and renumbered to 2 and then 5 has a z-order of 5, while
    // GetFirstZorder still gives 7.
    if (!m_firstZorder)
        m_firstZorder = GetZOrder();
    SaveZorder(zorder);
}

bool CVisualFormElement::IsFitToCanvasObject()
{
    return false;
}

void CVisualFormElement::FitToCanvass()
{
    if (IDiagramEditor* editor = GetEditor()) {
        // Only the left and right edges are set; the object keeps its top and bottom.
        SetLeft(0);
        SetRight(editor->GetCanvasWidth());
    }
}

void CVisualFormElement::OnInit() {}

CFormElementContainer* CVisualFormElement::GetElementContainer()
{
    return m_document ? m_document->GetElementContainer() : nullptr;
}

CFormElement* CVisualFormElement::MakeFormElement(EElementType type)
{
    CFormElementFactory factory;
    CFormElement* element = factory.CreateFormElement(type);
    if (element)
        MakeFormElement(element);
    return element;
}

// The element must not be null. One the object already holds is replaced without being deleted, so
// its fate has to be settled before the call.
void CVisualFormElement::MakeFormElement(CFormElement* element)
{
    const CRect rect = Normalized(GetRect());
    element->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
    if (m_document)
        element->InitVisualStyle(m_document->GetFormStyle(), m_document->GetFormStyle2(), true);
    m_element = element;
}

bool CVisualFormElement::IsFormElement()
{
    return true;
}

void CVisualFormElement::SaveZorder(int zorder)
{
    // Kinds without a rectangle of their own answer no record.
    if (CElementRect* rect = m_element ? m_element->GetElementRectPtr() : nullptr)
        rect->SetZorder(zorder);
}

void CVisualFormElement::OnAddObjectToCanvas()
{
    if (IsHavingAssociatedFormElement())
        AddElementObjectToContainer();
}

void CVisualFormElement::OnRemoveObjectFromCanvas()
{
    if (IsHavingAssociatedFormElement())
        RemoveElementObjectFromContainer();
}

ICanvasDeskEvents* CVisualFormElement::GetEditorEventReceiver()
{
    return IsFitToCanvasObject() ? static_cast<ICanvasDeskEvents*>(this) : nullptr;
}

QString CVisualFormElement::GetName() const
{
    return m_element ? m_element->GetName() : QString();
}

void CVisualFormElement::OnRectUpdate()
{
    if (!m_element)
        return;
    // Fitting comes before saving, so that the element receives the full-width rectangle.
    if (IsFitToCanvasObject())
        FitToCanvass();
    SaveElementRect();
}

void CVisualFormElement::Copy(CDiagramEntity* source)
{
    CVisualFormObject::Copy(source);
    auto* other = dynamic_cast<CVisualFormElement*>(source);
    // A source without an element ends the copy here, and this object keeps the element and the
    // first z-order it had.
    if (!other || !other->m_element)
        return;
    CopyFirstZorder(other);
    // Only an owned element is deleted; a placed one stays with the document's list.
    if (m_owner && m_element) {
        m_element->Destroy();
        delete m_element;
    }
    m_element = other->m_element->Clone();
    // The clone is in no list yet, so this object must own it until it enters a page.
    m_owner = true;
}

void CVisualFormElement::ChangeProperties(IEntityPropertyContainer* properties)
{
    auto* snapshot = dynamic_cast<CElementWrapper*>(properties);
    if (!snapshot || !snapshot->GetElement())
        return;
    // The snapshot keeps its own element and this object takes a clone, so the same snapshot can
    // be applied again by a later undo or redo.
    CFormElement* clone = snapshot->GetElement()->Clone();
    if (!clone)
        return;
    const QString oldName = m_element ? m_element->GetName() : QString();
    // The list must point to the clone before the old element is deleted below, or it would hold a
    // dangling pointer. The owner flag stays as it is, because the clone takes over the old
    // element's position, in the list or outside it.
    if (CFormElementContainer* container = GetElementContainer(); container && m_element)
        container->ReplaceElementEx(m_element, clone);
    if (m_element) {
        m_element->Destroy();
        delete m_element;
    }
    m_element = clone;
    // Undoing or redoing a rename takes the references along, as the rename did.
    if (!oldName.isEmpty() && clone->GetName() != oldName)
        BvnCarryElementRename(m_document, clone, oldName);
    if (CFormElementContainer* container = GetElementContainer()) {
        // The other lists are looked up by name, not by pointer, because their elements may have
        // been replaced since the snapshot; a name that is no longer found is passed over.
        for (const auto& [name, items] : snapshot->GetListCopies()) {
            if (auto* list = dynamic_cast<CDropdownList*>(container->GetElementByName(name)))
                list->SetItems(items);
        }
    }
    if (IDiagramEditor* editor = GetEditor())
        editor->EntityPropertiesUpdated();
}

bool CVisualFormElement::CanResize(bool vertical) const
{
    auto* self = const_cast<CVisualFormElement*>(this);
    return vertical ? self->IsVerticalResizePossible() : self->IsHorizontalResizePossible();
}

Qt::CursorShape CVisualFormElement::GetCursor(int hit) const
{
    const bool vertical = CanResize(true);
    const bool horizontal = CanResize(false);
    // An edge handle needs its own direction and a corner needs both. For an object that resizes
    // only horizontally, the left and right handles keep their cursor and the other six get a
    // blank one.
    switch (hit) {
    case DEHT_TOPMIDDLE:
    case DEHT_BOTTOMMIDDLE:
        if (!vertical)
            return Qt::BlankCursor;
        break;
    case DEHT_LEFTMIDDLE:
    case DEHT_RIGHTMIDDLE:
        if (!horizontal)
            return Qt::BlankCursor;
        break;
    case DEHT_TOPLEFT:
    case DEHT_TOPRIGHT:
    case DEHT_BOTTOMLEFT:
    case DEHT_BOTTOMRIGHT:
        if (!vertical || !horizontal)
            return Qt::BlankCursor;
        break;
    default:
        break;
    }
    return CVisualFormObject::GetCursor(hit);
}

void CVisualFormElement::DrawSelectionMarkers(QPainter* painter, const CRect& rect)
{
    // The markers follow the same rule as GetCursor, so a grey marker goes with a visible cursor;
    // change the two together.
    const bool vertical = IsVerticalResizePossible();
    const bool horizontal = IsHorizontalResizePossible();
    const auto mark = [&](int hit, bool resizes) {
        painter->setBrush(resizes ? QColor(128, 128, 128) : QColor(Qt::white));
        PaintRectangle(painter, GetSelectionMarkerRect(hit, rect));
    };
    mark(DEHT_TOPMIDDLE, vertical);
    mark(DEHT_BOTTOMMIDDLE, vertical);
    for (int corner : {DEHT_TOPLEFT, DEHT_TOPRIGHT, DEHT_BOTTOMLEFT, DEHT_BOTTOMRIGHT})
        mark(corner, vertical && horizontal);
    mark(DEHT_RIGHTMIDDLE, horizontal);
    mark(DEHT_LEFTMIDDLE, horizontal);
}

CRect CVisualFormElement::GetSelectionMarkerRect(int hit, const CRect& rect) const
{
    const int w = GetMarkerSize().width();
    const int h = GetMarkerSize().height();
    // For a rectangle (100, 50, 200, 90) and markers of 8 by 8, the middle is (150, 70): the top
    // middle marker is (146, 42, 154, 50) and the bottom right one (200, 90, 208, 98). Halving
    // drops the remainder, so with an odd marker width of 7 the top and bottom middle markers are
    // 6 wide.
    const int m = rect.left + (rect.right - rect.left) / 2;
    const int n = rect.top + (rect.bottom - rect.top) / 2;
    switch (hit) {
    case DEHT_TOPLEFT:
        return CRect(rect.left - w, rect.top - h, rect.left, rect.top);
    case DEHT_TOPMIDDLE:
        return CRect(m - w / 2, rect.top - h, m + w / 2, rect.top);
    case DEHT_TOPRIGHT:
        return CRect(rect.right, rect.top - h, rect.right + w, rect.top);
    case DEHT_BOTTOMLEFT:
        return CRect(rect.left - w, rect.bottom, rect.left, rect.bottom + h);
    case DEHT_BOTTOMMIDDLE:
        return CRect(m - w / 2, rect.bottom, m + w / 2, rect.bottom + h);
    case DEHT_BOTTOMRIGHT:
        return CRect(rect.right, rect.bottom, rect.right + w, rect.bottom + h);
    case DEHT_LEFTMIDDLE:
        return CRect(rect.left - w, n - h / 2, rect.left, n + h / 2);
    case DEHT_RIGHTMIDDLE:
        return CRect(rect.right, n - h / 2, rect.right + w, n + h / 2);
    default:
        // Hits that are no handle get the object's rectangle itself.
        return rect;
    }
}

void CVisualFormElement::BeforeShowingProps(CDiagramPropertyDlg* dialog)
{
    // The snapshot is a clone that freezes the element as it is now, so this has to run before the
    // dialog changes anything; CommitProps takes the matching one afterwards.
    dialog->SetSnapshot(CreateDataElementSnapshot());
}

void CVisualFormElement::CommitProps(CDiagramPropertyDlg* dialog)
{
    dialog->CommitSnapshot(CreateDataElementSnapshot());
}

void CVisualFormElement::OnPropertyChange() {}

void CVisualFormElement::SaveElementRect()
{
    if (!m_element)
        return;
    const CRect rect = Normalized(GetRect());
    m_element->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool CVisualFormElement::IsElementPresentInContainer()
{
    CFormElementContainer* container = GetElementContainer();
    // With a container present, asking this of an unbound object creates its element as a side
    // effect.
    return container && container->ContainsElement(GetCreateFormElement());
}

CVisualFormStyle* CVisualFormElement::GetVisualStyle()
{
    return m_document ? m_document->GetFormStyle()->GetVisualFormStyle() : nullptr;
}

void CVisualFormElement::SetupKind(const QString& kindText, const QSize& size, const QSize& minimum,
                                   const QSize& maximum)
{
    SetConstraints(minimum, maximum);
    SetRect(0, 0, size.width(), size.height());
    // Sets the entity's own name, which is separate from the element's name that GetName returns.
    CDiagramEntity::SetName(kindText);
    SetType(kindText);
}

void CVisualFormElementArray::SortByZOrder()
{
    // Each object's place is read once (it is copied out of its element);
    // the exchanges, and so the order of equal places, stay as they were.
    std::vector<int> keys;
    keys.reserve(size());
    for (CVisualFormElement* object : *this)
        keys.push_back(object->GetZOrder());
    // The loop tests i + 1 < n because n is unsigned: n - 1 would wrap round to a huge number for
    // an empty array.
    const size_t n = size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (keys[i] > keys[j]) {
                // Keys and objects are exchanged in step, so keys[i] keeps belonging to the object
                // at i. Keys 3, 1, 2 become 1, 3, 2 in the first pass and 1, 2, 3 in the second.
                std::swap(keys[i], keys[j]);
                std::swap((*this)[i], (*this)[j]);
            }
}
