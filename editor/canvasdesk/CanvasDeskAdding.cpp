// The form editor's additions: new elements from the host with their field
// labels, typed group items, sections and new pages with their widgets.
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>

#include "ActionDispatcher.h"
#include "CanvasDesk.h"
#include "DiagramEntityContainer.h"
#include "DiagramHelpers.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormSection.h"
#include "GroupItemObjects.h"
#include "GroupItems.h"
#include "ItemsNValues.h"
#include "ObjectMoveArray.h"
#include "TextObjects.h"
#include "VisualElementFactory.h"
#include "VisualPage.h"

using namespace DiagramHelpers;

namespace {
// Room the widgets of a first page add below its objects.
constexpr int kNextButtonRoom = 30;
constexpr int kPageNumberRoom = 23;
// A page narrower than this is widened when AddFirstPageElements prepares it: a canvas 250 wide
// becomes 300, one 800 wide stays 800.
constexpr int kFirstPageMinimumWidth = 300;
// Gap between a widget and the page's edge, and between a label and its field.
constexpr int kWidgetGap = 5;
// CalculateDropPos and CreateVisualQSElement both add this gap, also when there is no label. They
// must stay in step, or label and field together are no longer centred.
constexpr int kLabelGap = 5;

enum EWidgetPlace : int { ePlaceRight = 1, ePlaceLeft = 2, ePlaceCentre = 3 };

// The kinds that carry their caption themselves and get no field label.
bool NeedsNoLabel(EElementType type)
{
    return type == eSingleCheckBox || type == eSubmitButton || type == eResetButton || type == eGeneralButton;
}

// The widgets a page's insertion puts at its bottom: Next, Previous, Save,
// its number and its progress.
bool IsPageNavigation(CDiagramEntity* object)
{
    // A section is no CVisualFormElement, so the cast gives null and it counts as an ordinary
    // object.
    auto* visual = dynamic_cast<CVisualFormElement*>(object);
    CFormElement* element = visual ? visual->GetFormElement() : nullptr;
    if (!element)
        return false;
    // The page title is not in this list: it stands at the top, and what is placed later has to
    // keep clear of it.
    switch (element->GetElementType()) {
    case eNextButton:
    case ePrevButton:
    case eSaveAndCloseButton:
    case eFormPageNumber:
    case ePageProgressBox:
        return true;
    default:
        return false;
    }
}
} // namespace

// --- placement ---

int CCanvasDesk::GetRectForPlacement(CDiagramEntity* object, int, int)
{
    // The two numbers are ignored. With a view from 100 to 500 and an object 20 high the top is
    // 100 + (400 - 20) / 2 = 290. An object higher than the view gets a top above the view's.
    const CRect visible = GetVisibleRect();
    return visible.top + (visible.Height() - object->GetRect().Height()) / 2;
}

void CCanvasDesk::FindFittingRectangle(CDiagramEntity* object)
{
    const CRect rect = object->GetRect();
    const int top = GetRectForPlacement(object, 0, 0);
    object->SetRect(rect.left, top, rect.right, top + rect.Height());
    CDiagramEditor::FindFittingRectangle(object);
    // Set only by AddNewObjectInFreePlace. Page widgets go through AddNewObjectCentred without it,
    // so they push nothing aside before AddPageButton gives them their real place.
    if (m_bPlacingInFreePlace)
        MoveIntoFreePlace({object});
}

void CCanvasDesk::AddNewObjectInFreePlace(CDiagramEntity* object)
{
    {
        // Placing the object may also grow the page and push its navigation down; the step makes
        // one undo take all of it back.
        const COneStep step(this);
        // Puts the old value back when the block is left in whatever way, so later placements are
        // not moved as well.
        QScopedValueRollback placing(m_bPlacingInFreePlace, true);
        AddNewObjectCentred(object);
    }
    ShowWholly(object);
}

// Works in three passes: sort the page's other objects into ordinary ones and navigation, move the
// group as a block if any member covers an ordinary one, then make room below it. The navigation
// is pushed and the page grown even when the group itself did not have to move.
void CCanvasDesk::MoveIntoFreePlace(const CDiagramEntityArray& group)
{
    CDiagramEntityContainer* page = GetCurrentContainer();
    if (!page || group.empty())
        return;
    // A section stands across the page: what is anywhere in its rows is under it.
    const auto placeOf = [this](CDiagramEntity* object) {
        const CRect own = Normalized(object->GetRect());
        return dynamic_cast<CFormSection*>(object) ? CRect(0, own.top, GetCanvasWidth(), own.bottom) : own;
    };
    // The page's own navigation stays below whatever is placed: it does not
    // count for the lowest object, and it moves down when what is placed
    // reaches into its rows.
    CDiagramEntityArray others;
    CDiagramEntityArray navigation;
    int lowest = 0;
    int navigationTop = std::numeric_limits<int>::max();
    for (int i = 0; i < page->GetSize(); ++i) {
        CDiagramEntity* other = page->GetAt(i);
        // The members may already be on the page, as the items of AddGroupItems are. Without this
        // test each would be found to cover itself.
        if (std::find(group.begin(), group.end(), other) != group.end())
            continue;
        // Left out of others too, so a new object lying only on a Next button keeps its place and
        // the button gives way.
        if (IsPageNavigation(other)) {
            navigation.push_back(other);
            navigationTop = std::min(navigationTop, Normalized(other->GetRect()).top);
            continue;
        }
        others.push_back(other);
        lowest = std::max(lowest, placeOf(other).bottom);
    }
    // box becomes the smallest rectangle around all members. The cover test still runs for each
    // member, since the box may enclose gaps where another object does no harm.
    CRect box = placeOf(group.front());
    bool covers = false;
    for (CDiagramEntity* object : group) {
        const CRect own = placeOf(object);
        box = CRect(std::min(box.left, own.left), std::min(box.top, own.top), std::max(box.right, own.right),
                    std::max(box.bottom, own.bottom));
        covers = covers || IsOverlappingAnyObject(own, others);
    }
    if (covers) {
        // Clear of the others' 5-pixel margin, one gap more.
        const int dy = lowest + 2 * kWidgetGap + 1 - box.top;
        // With lowest 200 and the box's top at 150, dy is 200 + 10 + 1 - 150 = 61 and the new top
        // is 211. One dy for all members keeps a label beside its field and items in their column.
        for (CDiagramEntity* object : group)
            object->MoveRect(0, dy);
        box = Offset(box, 0, dy);
    }
    // With the box ending at 250 and the navigation starting at 240, push is 250 + 10 + 1 - 240 =
    // 21, so the navigation starts at 261. Navigation already far enough below gives 0.
    const int push = navigation.empty() ? 0 : std::max(0, box.bottom + 2 * kWidgetGap + 1 - navigationTop);
    // Adding push to the height keeps the navigation as far from the bottom edge as it was. The
    // larger of the two values is taken, so the page never shrinks here.
    const int needed = std::max(box.bottom + 2 * kWidgetGap, GetCanvasHeight() + push);
    if (needed > GetCanvasHeight()) {
        // The old size has to be saved before SetVirtualSize replaces it, or an undo would have
        // nothing to return to.
        page->SaveSizeForUndo();
        page->SetVirtualSize(GetCanvasWidth(), needed, true);
        SetupScrollbars();
    }
    if (push > 0) {
        // Each widget goes into the array with its target, its present rectangle lowered by push
        // at the same size. The page is then handed the whole array as one move, and with
        // release() this function gives up ownership.
        auto moves = std::make_unique<CObjectMoveArray>();
        for (CDiagramEntity* widget : navigation) {
            widget->SaveRect();
            moves->Add(widget, Offset(Normalized(widget->GetRect()), 0, push));
            widget->ClearSavedRect();
        }
        page->RecordMove(moves.release());
    }
}

void CCanvasDesk::ShowWholly(CDiagramEntity* object)
{
    // An object larger than the view fails this test wherever it stands, so it is scrolled to each
    // time.
    const CRect visible = GetVisibleRect();
    const CRect own = Normalized(object->GetRect());
    if (own.left < visible.left || own.top < visible.top || own.right > visible.right ||
        own.bottom > visible.bottom)
        ScrollObjectIntoView(object);
}

bool CCanvasDesk::IsOverlappingAnyObject(const CRect& rect, const CDiagramEntityArray& objects)
{
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    return std::any_of(objects.begin(), objects.end(), [&area](CDiagramEntity* object) {
        // Only the other object is grown, so the gap asked for is 5, not 10. An object whose right
        // edge is 100 blocks up to 105: a rect starting at 104 in the same rows overlaps, one
        // starting at 105 does not.
        const CRect other = Inflate(Normalized(object->GetRect()), kWidgetGap, kWidgetGap);
        return area.intersects(QRect(other.left, other.top, other.Width(), other.Height()));
    });
}

// --- new elements ---

void CCanvasDesk::CreateVisualQSElement(CFormElement* element)
{
    if (!element)
        return;
    // Label, field and companions are each selected without clearing the rest, so the old
    // selection has to go first for the new objects to be the only ones selected.
    UnselectAll();
    CVisualFormElement* object = CreateVisualElement(element);
    if (!object) {
        // Nothing shows it: it never entered the document.
        element->Destroy();
        delete element;
        return;
    }
    element->InitVisualStyle(m_document->GetFormStyle(), m_document->GetFormStyle2(), true);
    // An element with an empty caption gets no label either, whatever its kind.
    const QString labelText = NeedsNoLabel(element->GetElementType()) ? QString() : element->GetCaption();
    const CRect labelRect = labelText.isEmpty() ? CRect() : CVisualLabel::GetDefaultRect();
    // Label and field are centred as one. In a view 800 wide from 0, a label of 100 and a field of
    // 195 total 300 with the gap: the label starts at 250, the field at 355.
    const QPoint drop = CalculateDropPos(object, labelRect);

    CDiagramEntityArray added;
    if (!labelText.isEmpty())
        added.push_back(CreateLabel(labelText, drop, element));
    std::vector<CDiagramEntity*> extra;
    InitVisualElement(object, element, QPoint(drop.x() + labelRect.Width() + kLabelGap, drop.y()), extra);
    added.push_back(object);
    for (CDiagramEntity* companion : extra) {
        companion->Select(true, false);
        added.push_back(companion);
    }
    // The base version is called on purpose: the override would centre each object by its own
    // height, and a label would lose the common top with a higher field.
    for (CDiagramEntity* entity : added)
        CDiagramEditor::FindFittingRectangle(entity);
    {
        const COneStep step(this);
        // Moving comes before clamping, because it may grow the page: the objects are then held to
        // the new height and not to the old one.
        MoveIntoFreePlace(added);
        for (CDiagramEntity* entity : added)
            ClampObjectToCanvas(entity);
        AddObjects(added);
    }
    ShowWholly(object);
    RedrawWindow();
}

QPoint CCanvasDesk::CalculateDropPos(CDiagramEntity* object, const CRect& labelRect)
{
    const CRect visible = GetVisibleRect();
    const int total = object->GetRect().Width() + labelRect.Width() + kLabelGap;
    // Only the field's height counts for the top; the label takes the same top, whatever its own
    // height.
    return QPoint(visible.left + (visible.Width() - total) / 2, GetRectForPlacement(object, 0, 0));
}

CVisualFormElement* CCanvasDesk::CreateLabel(const QString& text, const QPoint& at, CFormElement* element)
{
    auto* label = new CVisualFieldLabel(m_document);
    if (auto* field = dynamic_cast<CFieldLabel*>(label->GetCreateFormElement())) {
        field->SetText(text);
        field->SetHorizAlign(CTextBlock::eHAlignRight);
        // A group element's label is not tied to a name; other labels refer to the element by the
        // name it has at this moment.
        if (!element->IsGroupElement())
            field->SetLabelFor(element->GetName());
    }
    label->SetRect(Offset(label->GetRect(), at.x(), at.y()));
    // Has to follow SetRect, so that the label's element receives the place on the page and not
    // the default rectangle.
    label->SaveElementRect();
    label->Select(true, false);
    return label;
}

void CCanvasDesk::InitVisualElement(CVisualFormElement* object, CFormElement* element, const QPoint& point,
                                    std::vector<CDiagramEntity*>& extra)
{
    const CRect rect = Offset(object->GetRect(), point.x(), point.y());
    object->SetRect(rect);
    // Object and element hold the same rectangle before they are bound to each other in the next
    // call.
    element->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
    object->InitVisualElement(element, &extra, &point);
    object->Select(true, false);
}

// --- group items and sections ---

void CCanvasDesk::AddGroupItems(EElementType type, const QString& name, const QString& items)
{
    // Makes one item through the factory, pastes copies of it for the further rows, and only then
    // fills all of them from the rows. Empty text or text that does not parse leaves the page
    // untouched.
    CItemsNValues rows(false);
    if (items.isEmpty() || !rows.Parse(items))
        return;
    CVisualElementFactory factory(m_document, m_errorHandler, this);
    CVisualFormElement* first = factory.CreateBasicElement(type);
    auto* firstItem = dynamic_cast<CVisualGroupElement*>(first);
    if (!firstItem) {
        delete first;
        return;
    }
    // The group, its items and the page's growth are one step.
    const COneStep step(this);
    AddNewObjectInFreePlace(first);
    // A name another element has (in any letter case) stays that element's:
    // the group keeps the name it was made with, as every new element does.
    CFormElement* group = first->GetFormElement();
    CFormElementContainer* elements = GetElementContainer();
    if (!name.isEmpty() && group && elements &&
        elements->IsNameUnique(name, elements->GetElementIndex(group)))
        group->SetName(name);
    // Comes after the renaming, so the copies are taken from the group under its final name.
    Copy();
    std::vector<CVisualGroupElement*> objects{firstItem};
    // For k = 3 the paste lands 30 right and 30 down; moving it by -30 and 30 leaves it 0 right
    // and 60 down, which is 20 per item. This counts on the first item staying put until the loop
    // ends, so the free place is sought afterwards.
    for (int k = 1; k < rows.GetItemCount(); ++k) {
        Paste();
        auto* pasted = dynamic_cast<CVisualGroupElement*>(GetLastSelectedObject());
        // Without a pasted item the loop stops: the items made so far stay, and the remaining rows
        // are dropped.
        if (!pasted)
            break;
        // The paste put it 10 k to the right and down: under the first.
        pasted->MoveRect(-10 * k, 10 * k);
        objects.push_back(pasted);
    }
    // The items below the first, all clear of the rest of the page.
    MoveIntoFreePlace(CDiagramEntityArray(objects.begin(), objects.end()));
    // The last item is the lowest, so the view follows the end of the column.
    ShowWholly(objects.back());
    for (size_t i = 0; i < objects.size(); ++i) {
        CVisualGroupElement* object = objects[i];
        object->Select(true, false);
        if (CGroupItem* item = object->GetGroupItem())
            item->Set(rows.IsSelectedAt(int(i)), rows.GetNameAt(int(i)), rows.GetValueAt(int(i)));
    }
    viewport()->update();
}

void CCanvasDesk::AddSection()
{
    AddNewObjectInFreePlace(new CFormSection(GetCurrentFormPage(), m_document));
}

// --- pages ---

void CCanvasDesk::InsertPage(CVisualElementFactory* factory, SInsertPageOptions* options)
{
    if (!factory || !options)
        return;
    // The page, its widgets and the first page's own are one step.
    const COneStep step(this);
    // Asked before CreateNewVisualPage, which adds a page to the document. The shown page then
    // gets its widgets while it is still the current one.
    if (!m_document->HasPages())
        AddFirstPageElements(factory, options);
    CVisualPage* page = CreateNewVisualPage(nullptr);
    // The size is read before the insertion, while the canvas still has that of the page shown so
    // far.
    if (GetCurrentVisualPage())
        page->SetVirtualSize(GetCanvasWidth(), GetCanvasHeight());
    page->GetFormPage()->SetPageTitle(options->pageTitle);
    GetDispatcher()->DispatchInsertPage(this, page, GetCurrentPageIndex());
    // GetCurrentContainer is asked anew after the insertion, as the widgets belong on the page
    // shown from then on.
    if (options->pageTitleBox)
        AddPageButtonTop(GetCurrentContainer(), 0, factory, eFormPageTitle);
    AddBottomButtons(GetCurrentContainer(), factory, options, false);
    RedrawWindow();
}

void CCanvasDesk::AddFirstPageElements(CVisualElementFactory* factory, SInsertPageOptions* options)
{
    CDiagramEntityContainer* page = GetCurrentContainer();
    if (!page)
        return;
    const int width = std::max(GetCanvasWidth(), kFirstPageMinimumWidth);
    // A canvas 400 high with a Next button and a page number becomes 400 + 30 + 23 = 453. The
    // other options add no height.
    const int height = GetCanvasHeight() + (options->nextButton ? kNextButtonRoom : 0) +
                       (options->pageNumber ? kPageNumberRoom : 0);
    page->SaveSizeForUndo();
    page->SetVirtualSize(width, height, true);
    // Must follow the growth, since the widgets are placed upwards from the canvas height.
    AddBottomButtons(page, factory, options, true);
}

void CCanvasDesk::AddBottomButtons(CDiagramEntityContainer* page, CVisualElementFactory* factory,
                                   SInsertPageOptions* options, bool firstPage)
{
    // The page has to be the one shown: the helpers place widgets on the shown canvas and do not
    // read the page they are given.
    const int bottom = GetCanvasHeight();
    const int numberTop =
        options->pageNumber ? AddPageButton(page, bottom, factory, eFormPageNumber, ePlaceRight) : bottom;
    const int progressTop = options->pageProgressBox
                                ? AddPageButton(page, bottom, factory, ePageProgressBox, ePlaceLeft)
                                : bottom;
    // Number and progress share the bottom row, and the buttons go above the higher of the two. If
    // number starts at 430 and progress at 425, the buttons build on 425; an absent one counts as
    // bottom and does not matter.
    const int y = std::min(numberTop, progressTop);
    if (options->nextButton)
        AddPageButton(page, y, factory, eNextButton, ePlaceRight);
    if (!firstPage && options->previousButton)
        AddPageButton(page, y, factory, ePrevButton, ePlaceLeft);
    if (options->saveButton)
        AddPageButton(page, y, factory, eSaveAndCloseButton, ePlaceCentre);
}

CVisualFormElement* CCanvasDesk::AddPageWidget(CVisualElementFactory* factory, int kind)
{
    CVisualFormElement* object = factory->CreateBasicElement(kind);
    if (object)
        AddNewObjectCentred(object);
    return object;
}

int CCanvasDesk::AddPageButton(CDiagramEntityContainer*, int y, CVisualElementFactory* factory, int kind,
                               int place)
{
    CVisualFormElement* object = AddPageWidget(factory, kind);
    // Handing back y means a kind without an object takes no room, and the next row starts where
    // this one would have.
    if (!object)
        return y;
    const int width = object->GetRect().Width();
    const int height = object->GetRect().Height();
    const int canvasWidth = GetCanvasWidth();
    int left = 0;
    switch (place) {
    case ePlaceRight:
        left = canvasWidth - kWidgetGap - width;
        break;
    case ePlaceLeft:
        left = kWidgetGap;
        break;
    case ePlaceCentre:
        left = (canvasWidth - width) / 2;
        break;
    default:
        break;
    }
    // On a canvas 800 wide with y at 600, a widget of 100 by 20 spans 575 to 595. Its left edge is
    // 695 at the right, 5 at the left and 350 in the centre.
    const int top = y - kWidgetGap - height;
    object->SetRect(left, top, left + width, top + height);
    // Sent after SetRect, because the widget was first added at the centre of the view and
    // receivers should find its final place.
    OnDiagramEvent(DiagramEditor::eSelectedObjectRectSet);
    return top;
}

int CCanvasDesk::AddPageButtonTop(CDiagramEntityContainer*, int top, CVisualElementFactory* factory, int kind)
{
    CVisualFormElement* object = AddPageWidget(factory, kind);
    if (!object)
        return top;
    const int width = object->GetRect().Width();
    const int height = object->GetRect().Height();
    // With top 0 and a height of 20 the widget spans 23 to 43, and 23 is returned.
    const int newTop = top + height + 3;
    object->SetRect(3, newTop, 3 + width, newTop + height);
    OnDiagramEvent(DiagramEditor::eSelectedObjectRectSet);
    return newTop;
}
