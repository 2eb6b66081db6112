/*
 * Joins the editor's canvas to a form document: it builds canvas pages and objects from the
 * document's page list and elements, and writes stacking, page contents and sizes back. Create
 * makes the first canvas page, LoadElements then fills a canvas page for each form page and ends
 * on the first. Much of the work goes by the page shown, so that page is saved before another one
 * takes its place and again when the editor is left. Canvas events enter through OnDiagramEvent
 * and leave through the broadcast, which calls the added receivers first and then the receivers
 * offered by objects on the page shown. Groups that lost their last item are kept aside in
 * m_removedGroups, where an undo or a restore can still find them.
 */
#include "CanvasDesk.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "BoxStyles.h"
#include "CanvasDeskMenu.h"
#include "CheckboxGroup.h"
#include "ColorObjects.h"
#include "DiagramClipboardHandler.h"
#include "DiagramHelpers.h"
#include "FormBoxStyles.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormSection.h"
#include "FormStyle2.h"
#include "GroupItemObjects.h"
#include "SimpleBorderStyle.h"
#include "StyleDrawObject.h"
#include "TextObjects.h"
#include "VisualElementFactory.h"
#include "VisualFormElement.h"
#include "VisualPage.h"

using namespace DiagramHelpers;
using namespace DiagramEditor;

namespace {
// The style of the box that holds the form; null when the document has none.
CFormStyleObj* FormBoxStyle(CFormData* document)
{
    if (!document || !document->GetFormStyle2())
        return nullptr;
    // Also null when the style kept under eFormStyle is of another class, so callers need one null
    // test for a missing document, a missing style and a wrong one.
    return dynamic_cast<CFormStyleObj*>(document->GetFormStyle2()->GetElementStyle(CFormStyle2::eFormStyle));
}

// Null for a null pointer and for objects of other classes, so callers can hand in whatever stands
// on a page and test the result.
CVisualFormObject* VisualObject(CDiagramEntity* object)
{
    return dynamic_cast<CVisualFormObject*>(object);
}

// An element's kind as the palette calls it.
QString KindCaption(CDiagramEntity* object)
{
    // Sections are told apart by class before the table is asked, because the table is keyed by
    // the type of a form element.
    if (dynamic_cast<CFormSection*>(object))
        return QStringLiteral("Section");
    auto* visual = dynamic_cast<CVisualFormElement*>(object);
    CFormElement* element = visual ? visual->GetFormElement() : nullptr;
    if (!element)
        return QStringLiteral("Object");
    // Built once, on the first call. Different types may share a caption: eFieldLabel and
    // eTextBlockBox are both "Label". A type without an entry gives the null default and is called
    // "Element" below.
    static const QHash<int, const char*> kCaptions = {
        {eTextBox, "Textbox"},
        {eSingleCheckBox, "Checkbox"},
        {eCheckboxGroup, "Checkbox group"},
        {eRadioGroup, "Radio button"},
        {eListBox, "List box"},
        {eMultilineText, "Multi-line text"},
        {eFileUpload, "Native file upload"},
        {eHidden, "Hidden field"},
        {eSubmitButton, "Submit button"},
        {eResetButton, "Reset button"},
        {eGeneralButton, "Button"},
        {eGeneralButtonEx, "Button"},
        {ePrintButton, "Print button"},
        {eSubHeading, "Sub-heading"},
        {eSeperator, "Separator"},
        {eTextBlock, "Text block"},
        {eCaptcha, "Captcha"},
        {eImage, "Image"},
        {eDecimalField, "Number"},
        {eFieldLabel, "Label"},
        {eTextBlockBox, "Label"},
        {eHeading, "Heading"},
        {eHyperLink, "Hyperlink"},
        {eNextButton, "Next button"},
        {ePrevButton, "Previous button"},
        {eSaveAndCloseButton, "Save and close button"},
        {eFormPageNumber, "Page number"},
        {ePageProgressBox, "Page progress"},
        {eFormPageTitle, "Page title"},
        {eDropdownList, "Dropdown list"},
        {eFileUploadEx, "File upload box"},
        {eCalcField, "Calculation field"},
        {eHorizLine, "Horizontal line"},
        {eVertLine, "Vertical line"},
        {eBoxElement, "Box"},
        {eMultiSelectBox, "Multi-select box"},
        {eDatePicker, "Date picker"},
        {eCustomFormWidget, "Custom widget"},
    };
    const char* caption = kCaptions.value(element->GetElementType(), nullptr);
    return caption ? QString::fromLatin1(caption) : QStringLiteral("Element");
}
} // namespace

// Returns an empty string when there is no page or the object is not a section;
// GetSelectionDescription uses that to tell a section from other objects. One pass over the page
// finds both the number and the total.
QString CCanvasDesk::GetSectionCaption(CDiagramEntity* object) const
{
    CDiagramEntityContainer* page = GetCurrentContainer();
    if (!page || !dynamic_cast<CFormSection*>(object))
        return {};
    // Sections have no name: each is told by its number on the page, counted
    // from the top.
    const CRect rect = Normalized(object->GetRect());
    int number = 1;
    int sections = 0;
    for (int i = 0; i < page->GetSize(); ++i) {
        CDiagramEntity* other = page->GetAt(i);
        if (!dynamic_cast<CFormSection*>(other))
            continue;
        // Counted before the comparison, so the total includes the section asked about.
        ++sections;
        const CRect at = Normalized(other->GetRect());
        // Sections with the same top are ordered by their place on the page, which keeps their
        // numbers distinct. With tops 0, 120 and 120 at places 0, 1 and 2, the last one has one
        // section above it and one tied but earlier, so it becomes "Section 3 of 3".
        if (other != object && (at.top < rect.top || (at.top == rect.top && i < page->Find(object))))
            ++number;
    }
    return QStringLiteral("Section %1 of %2").arg(number).arg(sections);
}

// Words the selection in three ways: several items of one group as that group with its common box,
// a single object by kind, name and place, and anything else by the base class's text.
QString CCanvasDesk::GetSelectionDescription() const
{
    CDiagramEntityContainer* page = GetCurrentContainer();
    const int count = page ? page->GetSelectCount() : 0;
    const auto place = [](const CRect& rect) {
        return QStringLiteral("left %1, top %2, width %3, height %4")
            .arg(rect.left)
            .arg(rect.top)
            .arg(rect.Width())
            .arg(rect.Height());
    };
    if (count > 1) {
        // The items of one group, as a group is placed: heard as that group.
        CGroupElement* group = nullptr;
        CRect box;
        for (int i = 0; i < page->GetSize(); ++i) {
            CDiagramEntity* object = page->GetAt(i);
            if (!object->IsSelected())
                continue;
            auto* item = dynamic_cast<CVisualGroupElement*>(object);
            // An object that is no group item, or belongs to another group than the items before
            // it, ends the search with the base text. The first item passes the last test because
            // group is still null.
            if (!item || !item->GetGroup() || (group && item->GetGroup() != group))
                return CDiagramEditor::GetSelectionDescription();
            const CRect own = Normalized(object->GetRect());
            // The first item's own rect starts the union; an empty start box would pull in a
            // corner that no item has. Items at (10, 20, 60, 40) and (10, 50, 80, 70) give the box
            // (10, 20, 80, 70).
            box = group ? CRect(std::min(box.left, own.left), std::min(box.top, own.top),
                                std::max(box.right, own.right), std::max(box.bottom, own.bottom))
                        : own;
            group = item->GetGroup();
        }
        // Here group is set as long as the page's select count agrees with the objects' selected
        // flags: the loop has then met at least two items and returned on none of them.
        const QString kind = group->GetElementType() == eRadioGroup ? QStringLiteral("Radio button group")
                                                                     : QStringLiteral("Checkbox group");
        return QStringLiteral("%1 \"%2\" selected, %3 items, %4").arg(kind, group->GetName()).arg(count).arg(place(box));
    }
    if (count != 1)
        return CDiagramEditor::GetSelectionDescription();
    CDiagramEntity* object = GetLastSelectedObject();
    const CRect rect = Normalized(object->GetRect());
    if (const QString section = GetSectionCaption(object); !section.isEmpty())
        return QStringLiteral("%1 selected, %2").arg(section, place(rect));
    CVisualFormObject* visual = VisualObject(object);
    // One arg call fills in all three strings at once, so a name that itself contains "%3" is kept
    // as text and not replaced by the place.
    return QStringLiteral("%1 \"%2\" selected, %3")
        .arg(KindCaption(object), visual ? visual->GetName() : object->GetTitle(), place(rect));
}

// Covers the page shown, not the other pages, and skips objects that are no CVisualFormObject. The
// count is read again on each turn, so a call that removes objects does not send the loop past the
// end.
template <class TCall> void CCanvasDesk::ForEachObject(TCall call)
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CVisualFormObject* object = VisualObject(GetObjectAt(i)))
            call(object);
}

// --- the broadcast ---

template <class TCall> void CCanvasDeskEventBroadcast::Dispatch(TCall call)
{
    // This list is walked directly, not copied, so receivers must not be added to or removed from
    // it during a call.
    for (ICanvasDeskEvents* receiver : m_receivers)
        call(receiver);
    // Without an editor there is no page to take object receivers from, and the event ends with
    // the added ones.
    if (!m_editor)
        return;
    // A copy: a receiver may change the page, and one the change took off
    // it hears no more.
    const CDiagramEntityContainer* page = m_editor->GetCurrentContainer();
    const std::vector<ICanvasDeskEvents*> receivers = ObjectReceivers();
    // Read after ObjectReceivers, which has just brought m_receiversRevision level with the page,
    // so it is the revision the copied list belongs to.
    const quint64 revision = m_receiversRevision;
    for (ICanvasDeskEvents* receiver : receivers) {
        // While page and revision stay the same the copy is still right and no search is needed.
        // If receiver A takes B off the page, the revision differs, the fresh list holds A and C,
        // B is skipped and C is still called. A receiver that joins during the loop is not in the
        // copy and first hears the next event.
        if (m_editor->GetCurrentContainer() != page || (page && page->GetRevision() != revision)) {
            const std::vector<ICanvasDeskEvents*>& now = ObjectReceivers();
            // The pointer is only compared here, not followed, so it does no harm if the object
            // behind it has been deleted meanwhile.
            if (std::find(now.begin(), now.end(), receiver) == now.end())
                continue;
        }
        call(receiver);
    }
}

// The list is kept until the page or its revision changes; without a page it is rebuilt on each
// call. Needs m_editor to be set. The reference points at the kept list itself, whose contents a
// later call may replace, so whoever calls receivers while walking it must take a copy, as
// Dispatch does.
const std::vector<ICanvasDeskEvents*>& CCanvasDeskEventBroadcast::ObjectReceivers()
{
    const CDiagramEntityContainer* page = m_editor->GetCurrentContainer();
    if (page != m_receiversPage || !page || page->GetRevision() != m_receiversRevision) {
        m_objectReceivers.clear();
        for (int i = 0; i < m_editor->GetObjectCount(); ++i)
            if (CVisualFormObject* object = VisualObject(m_editor->GetObjectAt(i)))
                if (ICanvasDeskEvents* receiver = object->GetEditorEventReceiver())
                    m_objectReceivers.push_back(receiver);
        m_receiversPage = page;
        m_receiversRevision = page ? page->GetRevision() : 0;
    }
    return m_objectReceivers;
}

// Spares a new scan of the page when the added object offers no receiver, since the kept list is
// then still right. That holds only if this addition is the one change since the list was built:
// with the list at revision 41 and the page now at 42, the list is moved on to 42; with the page
// at 43 something else changed too, and the next ObjectReceivers call rebuilds it.
void CCanvasDeskEventBroadcast::OnObjectAdded(CDiagramEntity* object)
{
    const CDiagramEntityContainer* page = m_editor ? m_editor->GetCurrentContainer() : nullptr;
    CVisualFormObject* visual = VisualObject(object);
    if (page && page == m_receiversPage && page->GetRevision() == m_receiversRevision + 1 &&
        object->GetParent() == static_cast<const IDigramContainer*>(page) &&
        !(visual && visual->GetEditorEventReceiver()))
        m_receiversRevision = page->GetRevision();
}

void CCanvasDeskEventBroadcast::OnSingleSelectedObject(CVisualFormObject* object)
{
    Dispatch([object](ICanvasDeskEvents* r) { r->OnSingleSelectedObject(object); });
}

void CCanvasDeskEventBroadcast::OnSingleObjectMoving(CVisualFormObject* object)
{
    Dispatch([object](ICanvasDeskEvents* r) { r->OnSingleObjectMoving(object); });
}

void CCanvasDeskEventBroadcast::OnSelectionChange()
{
    Dispatch([](ICanvasDeskEvents* r) { r->OnSelectionChange(); });
}

void CCanvasDeskEventBroadcast::OnFormSelected()
{
    Dispatch([](ICanvasDeskEvents* r) { r->OnFormSelected(); });
}

void CCanvasDeskEventBroadcast::OnFormResizing()
{
    Dispatch([](ICanvasDeskEvents* r) { r->OnFormResizing(); });
}

void CCanvasDeskEventBroadcast::OnRawEvent(EDiagramEvents code)
{
    Dispatch([code](ICanvasDeskEvents* r) { r->OnRawEvent(code); });
}

void CCanvasDeskEventBroadcast::BeforeMovingObject(CDiagramEntity* object, CRect& rect)
{
    // The rect is captured by reference, so the receivers are handed the caller's own rect and not
    // a copy.
    Dispatch([object, &rect](ICanvasDeskEvents* r) { r->BeforeMovingObject(object, rect); });
}

// --- life ---

CCanvasDesk::CCanvasDesk(CFormData* document, ICanvasDeskEvents* events)
    : m_document(document), m_broadcast(std::make_unique<CCanvasDeskEventBroadcast>(this))
{
    m_broadcast->Add(events);
    setAccessibleName(QStringLiteral("Form"));
    SetCanvasMarkerSize(16, 16);
    SetEditorMenu(new CCanvasDeskMenu);
}

CCanvasDesk::~CCanvasDesk()
{
    // The pages and objects go with the canvas; nothing may reach the
    // receivers while they do.
    m_broadcast.reset();
    // No object owns a removed group that is still out of the document.
    CFormElementContainer* elements = GetElementContainer();
    // The document must outlive the canvas, because its element container is asked here. A group
    // it lists again belongs to it and is left alone, so it is not deleted twice.
    for (CFormElement* group : m_removedGroups)
        if (elements->GetElementIndex(group) < 0) {
            group->Destroy();
            delete group;
        }
}

// A page handed in is used as it is. Otherwise the canvas starts on a visual page for the
// document's page 0, and LoadElementsInPage later fills that page instead of appending one for
// index 0.
bool CCanvasDesk::Create(unsigned style, const CRect& rect, QWidget* parent, CDiagramEntityContainer* page)
{
    if (!page)
        page = CreateNewVisualPage(m_document->GetPageContainer()->GetCreatePage(0));
    return CDiagramEditor::Create(style, rect, parent, page);
}

// Takes the margins from the form's box style. A margin of 8 sets restraint 2 and 8 on all four
// sides; a margin of 0, or no style at all, sets restraint 1 and no margins.
void CCanvasDesk::OnLoad()
{
    CFormStyleObj* style = FormBoxStyle(m_document);
    const int margin = style ? style->GetMargin() : 0;
    SetRestraint(margin > 0 ? 2 : 1);
    SetMargins(margin, margin, margin, margin);
}

void CCanvasDesk::ShowPageProperties()
{
    // Any open box is closed first, even when the current page turns out to be no CVisualPage and
    // nothing is shown in its place.
    HideOpenPropertiesBox();
    if (CVisualPage* page = GetCurrentVisualPage())
        page->ShowProperties(this, this);
}

CFormElementContainer* CCanvasDesk::GetElementContainer()
{
    return m_document->GetElementContainer();
}

CVisualFormElement* CCanvasDesk::CreateVisualElement(CFormElement* element)
{
    CVisualElementFactory factory(m_document, m_errorHandler, this);
    return factory.CreateVisualElement(element);
}

CDiagramEntityContainer* CCanvasDesk::CreateNewPageObject()
{
    // Null because the page does not come from the document. Its form page joins the document's
    // list in OnInsertingNewPage.
    return CreateNewVisualPage(nullptr);
}

// Does nothing here; LoadElements calls it before the first page is read.
void CCanvasDesk::OnBeforeLoadElements() {}

void CCanvasDesk::LoadElements()
{
    OnBeforeLoadElements();
    LoadAlPages();
    // Loading shows each further page while filling it, so the last one is current at this point.
    ShowPageIfNotCurrent(0);
}

// Goes by the first page even when another is shown. The canvas size stands in when there is no
// first page.
QSize CCanvasDesk::GetFirstPageSize() const
{
    CDiagramEntityContainer* first = GetPageAt(0);
    return first ? first->GetVirtualSize() : GetCanvasSize();
}

void CCanvasDesk::OnMovingIntoEditor()
{
    // The size OnMovingOutFromEditor compares with, to tell whether the user resized the first
    // page.
    m_enteredCanvasSize = GetFirstPageSize();
    ForEachObject([](CVisualFormObject* object) { object->OnMovingIntoEditor(); });
}

void CCanvasDesk::OnMovingOutFromEditor()
{
    HideOpenPropertiesBox();
    // The form takes its first page's size when the user sized that page
    // (a form without pages: the canvas), also back to what it was after an
    // undo; a look leaves the form's size, and so does the page shown, whose
    // size its page keeps.
    const QSize size = GetFirstPageSize();
    // Entered at 600x400 and left at 600x450, the form is set to 600x450 and that size is
    // remembered. If the change is then undone, the next leaving finds 600x400 against 600x450 and
    // writes 600x400 back. Comparing with the size at the first entry would miss that.
    if (size != m_enteredCanvasSize) {
        m_document->SetFormSize(size.width(), size.height());
        m_enteredCanvasSize = size;
    }
    SaveCurrentPage();
    SendNotificationToObjects();
    // Every page's title element reads its own page's title, whatever page
    // is shown.
    for (int i = 0; i < GetPageCount(); ++i) {
        CDiagramEntityContainer* page = GetPageAt(i);
        for (int k = 0; page && k < page->GetSize(); ++k)
            if (auto* title = dynamic_cast<CVisualFormPageTitle*>(page->GetAt(k)))
                title->SaveTitleOf(GetVisualPageObject(i));
    }
    RemoveEmptyGroupElements();
}

// --- writing back ---

void CCanvasDesk::SaveCurrentPage()
{
    // These three steps write the page shown, so this must run while that page is still the
    // current one.
    SaveZorderForAllElements();
    SaveElementsInCurrentPage();
    SavePageSize();
}

void CCanvasDesk::SaveZorderForAllElements()
{
    SaveStacking(GetCurrentContainer());
}

// Also reaches pages that are not shown, but writes stacking numbers only; their element lists and
// sizes stay as they were saved last.
void CCanvasDesk::SaveStackingOfAllPages()
{
    for (int i = 0; i < GetPageCount(); ++i)
        SaveStacking(GetPageAt(i));
}

void CCanvasDesk::MeasureStaleTextPlaces()
{
    // Drawn unseen on a device of the canvas's resolution, at full size,
    // as the canvas paints the text: its Draw measures and stores the place.
    QImage unseen(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage wants dots per metre and the widget gives dots per inch, so the value is divided by
    // 0.0254: 96 per inch becomes 3779.5, rounded to 3780.
    const QWidget* shown = viewport();
    unseen.setDotsPerMeterX(qRound(shown->logicalDpiX() / 0.0254));
    unseen.setDotsPerMeterY(qRound(shown->logicalDpiY() / 0.0254));
    // A text that follows the page shown (its title, its number) is drawn
    // for the page it stands on, as the canvas shows it with that page.
    std::optional<QPainter> painter;
    // The painter is declared after the image it draws on, so it is destroyed first, as QPainter
    // requires of its device.
    const int shownIndex = GetCurrentPageIndex();
    for (int i = 0; i < GetPageCount(); ++i) {
        CDiagramEntityContainer* page = GetPageAt(i);
        // Lasts for this page's turn only. It is made at the first stale text of a page that is
        // not shown, serves the rest of that page, and is gone before the next page begins.
        std::optional<CPageDrawnFor> drawnFor;
        for (int j = 0; page && j < page->GetSize(); ++j) {
            auto* text = dynamic_cast<CVisualTextElement*>(page->GetAt(j));
            if (!text || !text->HoldsStalePlace())
                continue;
            if (i != shownIndex && !drawnFor)
                drawnFor.emplace(this, i);
            // Made when the first stale text turns up, so a form with none costs no painter. A
            // painter on an image does not start with a widget's font, so the font is set by hand.
            if (!painter) {
                painter.emplace(&unseen);
                painter->setFont(parentWidget() ? parentWidget()->font() : font());
            }
            // Drawing is done at zoom 1.0, so the object's own zoom is read before and set again
            // after; otherwise measuring could change how the canvas treats the text.
            const double zoom = text->GetZoom();
            text->DrawObject(&*painter, 1.0);
            text->SetZoom(zoom);
        }
    }
}

void CCanvasDesk::SaveStacking(CDiagramEntityContainer* page)
{
    if (!page)
        return;
    // Only elements keep a stacking number: sections are read beneath them
    // and are not counted. The generated page stacks its elements by their
    // numbers, equal numbers in the order the document lists the elements.
    // The numbers the elements had before the canvas first numbered the page
    // anew are written while they stack the objects as the canvas does, so a
    // page read and left as it was (also one numbered with gaps, or never
    // numbered) is written as it was read, and so is a page whose edits were
    // undone, whatever a save in between wrote. Otherwise the page is
    // numbered from 1 up in the canvas's order. Either way the numbers follow
    // from the page as it is, not from the saves before.
    std::vector<CVisualFormElement*> elements;
    for (int i = 0; i < page->GetSize(); ++i)
        if (auto* element = dynamic_cast<CVisualFormElement*>(page->GetAt(i)))
            elements.push_back(element);
    CFormElementContainer* listed = GetElementContainer();
    QHash<const CFormElement*, int> places;
    const auto place = [listed, &places](const CFormElement* element) {
        // The table is filled at the first tie that needs it; pages with rising numbers never pay
        // for it. An element the document does not list gets -1 and so comes before the listed
        // ones.
        if (places.isEmpty())
            for (int i = 0; i < listed->GetElementCount(); ++i)
                places.insert(listed->GetElementAt(i), i);
        return places.value(element, -1);
    };
    // Starting from 0 and no element lets a page that was never numbered pass: a listed element
    // with number 0 ties with 0, and its place is above the -1 of no element. Numbers 1, 3, 3 pass
    // if the two threes stand in the document's order. Numbers 1, 3, 2 fail at the 2, and the page
    // is renumbered 1, 2, 3.
    int below = 0;
    const CFormElement* belowElement = nullptr;
    const bool stacked = std::all_of(elements.begin(), elements.end(), [&](CVisualFormElement* element) {
        const int zorder = element->GetFirstZorder();
        const CFormElement* formElement = element->GetFormElement();
        // The items of one group stand in the group's place.
        const bool above = zorder > below ||
                           (zorder == below && (formElement == belowElement ||
                                                (formElement && place(formElement) > place(belowElement))));
        // Moved on even when the test fails; that does not matter, since all_of stops there and
        // the values are not used again.
        below = zorder;
        belowElement = formElement;
        return above;
    });
    // A page without elements counts as stacked, because all_of is true for an empty range, and
    // nothing is written for it.
    if (stacked) {
        for (CVisualFormElement* element : elements)
            element->SaveZorder(element->GetFirstZorder());
        return;
    }
    int zorder = 0;
    // Counts visuals, not form elements, so each item of a group takes a number of its own.
    for (CVisualFormElement* element : elements)
        element->Renumber(++zorder);
}

void CCanvasDesk::SaveElementsInCurrentPage()
{
    CFormPageContainer* pages = m_document->GetPageContainer();
    if (!pages)
        return;
    // From now on LoadAlPages takes the page lists as complete and no longer puts elements without
    // a page on the first one.
    pages->SetLoaded(true);
    CFormPage* page = GetCurrentFormPage();
    if (!page)
        return;
    // The vector keeps the canvas's order for the page list; the set answers the lookups below.
    std::vector<CFormElement*> shown;
    QSet<CFormElement*> shownSet;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CVisualFormObject* object = VisualObject(GetObjectAt(i));
        auto* element = dynamic_cast<CVisualFormElement*>(object);
        if (object && object->IsFormElement() && element && element->GetFormElement()) {
            shown.push_back(element->GetFormElement());
            shownSet.insert(element->GetFormElement());
        }
    }
    // Elements of kinds the canvas does not draw stay on their page; one
    // the canvas shows on another page (a page list written elsewhere may
    // name it twice) is that page's.
    std::vector<CFormElement*> unshown;
    std::optional<QSet<CFormElement*>> elsewhere;
    for (CFormElement* element : page->GetElements(GetElementContainer())) {
        if (!element || shownSet.contains(element))
            continue;
        // The scan of the other pages is put off until an element turns up that this page does not
        // draw, so a page with all its elements drawn skips it.
        if (!elsewhere) {
            elsewhere.emplace();
            for (int p = 0; p < GetPageCount(); ++p)
                if (CDiagramEntityContainer* other = GetPageAt(p); other && other != GetCurrentContainer())
                    for (int i = 0; i < other->GetSize(); ++i)
                        if (auto* visual = dynamic_cast<CVisualFormElement*>(other->GetAt(i)))
                            elsewhere->insert(visual->GetFormElement());
        }
        if (!elsewhere->contains(element))
            unshown.push_back(element);
    }
    // If the page listed A, X, B, the canvas now has B above nothing and A above it, and X is not
    // drawn, the new list is B, A, X: canvas order first, then the rest in their old order.
    shown.insert(shown.end(), unshown.begin(), unshown.end());
    page->SetElements(shown);
}

void CCanvasDesk::SavePageSize()
{
    if (CFormPage* page = GetCurrentFormPage())
        page->SetPageSize(GetCanvasWidth(), GetCanvasHeight());
}

// Takes groups without items out of the document but keeps them alive in m_removedGroups, so that
// undoing the deletion of an item still finds its group. The destructor frees those that never
// came back. Groups the clipboard refers to stay in the document.
void CCanvasDesk::RemoveEmptyGroupElements()
{
    CFormElementContainer* elements = GetElementContainer();
    // Runs from the end, so that taking one element out does not shift the places still to be
    // visited.
    for (int i = elements->GetElementCount() - 1; i >= 0; --i) {
        auto* group = dynamic_cast<CGroupElement*>(elements->GetElementAt(i));
        if (group && group->GetItemCount() <= 0 && !group->IsClipBoardReferred()) {
            elements->RemoveElement(group, false);
            m_removedGroups.push_back(group);
        }
    }
}

// Puts a removed group of this type and name back into the document, ignoring the case of the
// name: "Colors" also finds "colors". Returns null when none matches, and the caller then has no
// group to use.
CGroupElement* CCanvasDesk::RestoreRemovedGroup(const QString& name, EElementType type)
{
    CFormElementContainer* elements = GetElementContainer();
    for (auto it = m_removedGroups.begin(); it != m_removedGroups.end(); ++it) {
        auto* group = dynamic_cast<CGroupElement*>(*it);
        if (!group || group->GetElementType() != type ||
            group->GetName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The name may have been given to another element since. The group then stays in
        // m_removedGroups, where it can still be found later or freed at the end.
        if (!elements->IsNameUnique(group->GetName(), -1))
            return nullptr;
        // Erasing makes the iterator invalid, which is why the method returns straight after. From
        // here the document holds the group, and the destructor no longer considers it.
        m_removedGroups.erase(it);
        elements->AddElement(group);
        return group;
    }
    return nullptr;
}

void CCanvasDesk::SendNotificationToObjects()
{
    // Reaches the objects of the page shown. Objects on other pages are told by
    // BeforeMovingToAnotherPage when their page is left.
    ForEachObject([](CVisualFormObject* object) { object->OnMovingOutFromEditor(); });
}

void CCanvasDesk::EntityPropertiesUpdated()
{
    SaveElementsInCurrentPage();
}

void CCanvasDesk::OnBeforeShowingProperties()
{
    // Brings the document's element list for this page level with the canvas before a properties
    // box opens. Stacking and page size are not written here.
    SaveElementsInCurrentPage();
}

// --- pages ---

CVisualPage* CCanvasDesk::CreateNewVisualPage(CFormPage* page)
{
    return new CVisualPage(m_document, this, GetClipboard(), GetDispatcher(), page);
}

CDiagramEntityContainer* CCanvasDesk::CreatePageContainer(CDiagramClipboardHandler*, CActionDispatcher*)
{
    // Both arguments are left unused: CreateNewVisualPage takes the clipboard and the dispatcher
    // from the canvas itself.
    return CreateNewPageObject();
}

CVisualPage* CCanvasDesk::GetCurrentVisualPage() const
{
    return dynamic_cast<CVisualPage*>(GetCurrentContainer());
}

CVisualPage* CCanvasDesk::GetVisualPageObject(int index) const
{
    return dynamic_cast<CVisualPage*>(GetPageAt(index));
}

// Finds the form page by the index of the canvas page, so both lists must have the same order.
// OnInsertingNewPage, OnRemovingPage and OnPagesMoved keep them so.
CFormPage* CCanvasDesk::GetCurrentFormPage()
{
    CFormPageContainer* pages = m_document->GetPageContainer();
    return pages ? pages->GetCreatePage(GetCurrentPageIndex()) : nullptr;
}

QString CCanvasDesk::GetPageTitle(int index) const
{
    // An index out of range, or a page of another class, gives an empty title.
    const CVisualPage* page = index >= 0 && index < GetPageCount() ? GetVisualPageObject(index) : nullptr;
    return page ? page->GetPageTitle() : QString();
}

QString CCanvasDesk::GetCurrentPageTitle() const
{
    const CVisualPage* page = GetCurrentVisualPage();
    return page ? page->GetPageTitle() : QString();
}

void CCanvasDesk::OnInsertingNewPage(int index)
{
    CVisualPage* page = GetVisualPageObject(index);
    CFormPageContainer* pages = m_document->GetPageContainer();
    if (!page || !pages)
        return;
    // The form page goes into the document's list at the canvas page's index, and the visual page
    // is told that it no longer holds it. OnRemovingPage does the reverse, so that one side holds
    // the form page at a time.
    pages->InsertPage(index, page->GetFormPage());
    page->SetHoldsFormPage(false);
}

void CCanvasDesk::OnRemovingPage(int index, CDiagramEntityContainer* page)
{
    auto* visual = dynamic_cast<CVisualPage*>(page);
    CFormPageContainer* pages = m_document->GetPageContainer();
    if (!visual || !pages)
        return;
    // Once off the document's list, the form page is held by the visual page, so inserting that
    // page again can hand in the same one with its contents.
    pages->RemovePage(index);
    visual->SetHoldsFormPage(true);
}

void CCanvasDesk::OnPagesMoved()
{
    CFormPageContainer* pages = m_document->GetPageContainer();
    if (!pages)
        return;
    // The document's list is emptied and filled again in the canvas's order. This relies on
    // RemoveAll leaving the form pages alive, since the visual pages' pointers to them are used
    // right after.
    pages->RemoveAll();
    for (int i = 0; i < GetPageCount(); ++i)
        if (CVisualPage* page = GetVisualPageObject(i))
            pages->InsertPage(i, page->GetFormPage());
}

void CCanvasDesk::BeforeMovingToAnotherPage()
{
    SaveCurrentPage();
    ForEachObject([](CVisualFormObject* object) { object->BeforeMovingToAnotherPage(); });
}

// --- loading ---

void CCanvasDesk::LoadAlPages()
{
    CFormPageContainer* pages = m_document->GetPageContainer();
    CFormElementContainer* elements = GetElementContainer();
    // Each page shows the elements it lists, an element listed twice only on
    // the first page that lists it. A page list the canvas never stored (a
    // form drawn before it kept pages, or written by another program) has
    // the elements no page lists shown on the first page, in the form's
    // order, as the whole form was shown there before it had pages.
    std::vector<std::vector<CFormElement*>> listed;
    QSet<CFormElement*> drawn;
    for (int i = 0; i < pages->GetPageCount(); ++i) {
        // Added for an empty page too, so that places in this list and page indexes stay the same.
        listed.emplace_back();
        for (CFormElement* element : pages->GetPage(i)->GetElements(elements))
            if (element && !drawn.contains(element)) {
                drawn.insert(element);
                listed.back().push_back(element);
            }
    }
    // Needs the finished set of drawn elements, which is why the lists of all pages are read
    // before any page is filled. Say page 0 lists A and B, page 1 lists B and C, and the form also
    // has D: page 0 shows A, B, D and page 1 shows C. The test for an empty list guards front(),
    // which needs at least one page.
    if (!pages->IsLoaded() && !listed.empty())
        for (int i = 0; i < elements->GetElementCount(); ++i)
            if (CFormElement* element = elements->GetElementAt(i); element && !drawn.contains(element))
                listed.front().push_back(element);
    for (int i = 0; i < int(listed.size()); ++i)
        LoadElementsInPage(i, listed[size_t(i)]);
}

void CCanvasDesk::LoadElementsInPage(int index, const std::vector<CFormElement*>& elements)
{
    CFormPage* page = m_document->GetPageContainer()->GetPage(index);
    if (!page)
        return;
    // The first page has its canvas page from Create.
    if (index > 0)
        ShowPage(AppendPageWithoutNotice(CreateNewVisualPage(page)), false);
    // This step and those below work on the current page, so the page being loaded must already be
    // shown.
    LoadCurrentPageSize();
    CVisualFormElementArray list;
    for (CFormElement* element : elements)
        CreateVisualElementsForFormElements(list, element);
    // Sections are added before the elements, so they come earlier on the page and lie beneath
    // them.
    LoadSections(index);
    LoadVisualObjectsToCanvas(list);
}

void CCanvasDesk::LoadCurrentPageSize()
{
    CDiagramEntityContainer* container = GetCurrentContainer();
    if (!container)
        return;
    CFormPage* page = GetCurrentFormPage();
    // A page without a size of its own takes the form's size.
    if (page && page->IsPageSizeInitialized())
        container->SetVirtualSize(page->GetWidth(), page->GetHeight());
    else
        container->SetVirtualSize(m_document->GetFormWidth(), m_document->GetFormHeight());
    // The scrollbars depend on the page's extent, so they are set up again after the size has
    // changed.
    SetupScrollbars();
}

void CCanvasDesk::CreateVisualElementsForFormElements(CVisualFormElementArray& list, CFormElement* element)
{
    CVisualFormElement* object = CreateVisualElement(element);
    // Nothing is drawn for an element the factory makes no object for. It is not lost:
    // SaveElementsInCurrentPage keeps it in its page's list.
    if (!object)
        return;
    std::vector<CDiagramEntity*> extra;
    // One form element may need several objects on the canvas; the further ones come back in extra
    // and join the list after the first.
    object->InitVisualElement(element, &extra, nullptr);
    list.push_back(object);
    for (CDiagramEntity* companion : extra) {
        // The list holds only CVisualFormElement objects. A companion of another class would have
        // no owner after this loop, so it is deleted.
        if (auto* visual = dynamic_cast<CVisualFormElement*>(companion))
            list.push_back(visual);
        else
            delete companion;
    }
}

void CCanvasDesk::LoadSections(int index)
{
    CFormPage* page = m_document->GetPageContainer()->GetPage(index);
    if (!page)
        return;
    for (int i = 0; i < page->GetSectionCount(); ++i)
        LoadSection(page, page->GetSection(i));
}

void CCanvasDesk::LoadSection(CFormPage* page, CFormSectionData* section)
{
    CDiagramEntityContainer* container = GetCurrentContainer();
    if (!container || !section)
        return;
    auto* object = new CFormSection(page, m_document, section);
    // Added without an undo step, as loading is not an edit the user could take back.
    container->AddWithoutUndo(object);
    object->PlaceLoadedSection();
}

void CCanvasDesk::LoadVisualObjectsToCanvas(CVisualFormElementArray& list)
{
    CDiagramEntityContainer* container = GetCurrentContainer();
    if (!container) {
        // With no page to take them over, the objects belong to no one else and are deleted here.
        for (CVisualFormElement* object : list)
            delete object;
        return;
    }
    // Objects added later lie higher, so the lowest stacking number has to go first.
    list.SortByZOrder();
    for (CVisualFormElement* object : list)
        container->AddWithoutUndo(object);
}

bool CCanvasDesk::IsSectionsPresentInCurrentPage()
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (CVisualFormObject* object = VisualObject(GetObjectAt(i)); object && object->IsSection())
            return true;
    return false;
}

// --- objects, selection and checks ---

void CCanvasDesk::OnAddObjectToCanvas(CDiagramEntity* object)
{
    // Told before the eObjectAdded event at the end, so that the kept receiver list can be moved
    // on to the new revision instead of being rebuilt for each added object. The broadcast is
    // already gone while the canvas is being destroyed.
    if (m_broadcast)
        m_broadcast->OnObjectAdded(object);
    if (CVisualFormObject* visual = VisualObject(object))
        visual->OnAddObjectToCanvas();
    // A removed group brought back by its item belongs to the document again.
    if (auto* element = dynamic_cast<CVisualFormElement*>(object); element && !m_removedGroups.empty())
        std::erase_if(m_removedGroups, [this, element](CFormElement* group) {
            // Both conditions must hold. A group that the document does not list yet stays in
            // m_removedGroups, so the destructor can still free it.
            return group == element->GetFormElement() && GetElementContainer()->ContainsElement(group);
        });
    OnDiagramEvent(eObjectAdded);
}

void CCanvasDesk::OnRemoveObjectFromCanvas(CDiagramEntity* object)
{
    // The broadcast is not told: it notices a removal by the page's revision when the next event
    // is sent.
    if (CVisualFormObject* visual = VisualObject(object))
        visual->OnRemoveObjectFromCanvas();
}

void CCanvasDesk::SelectElement(CFormElement* element)
{
    if (!element)
        return;
    // The element's page is shown first, because SelectItem searches only the page shown. An
    // element that no page lists is looked for on the current page.
    if (CFormPageContainer* pages = m_document->GetPageContainer()) {
        const int index = pages->GetPageOfElement(element);
        if (index >= 0 && index < GetPageCount())
            ShowPageIfNotCurrent(index);
    }
    SelectItem(element);
}

bool CCanvasDesk::SelectItem(CFormElement* element)
{
    // Matches by name, not by pointer, and takes the first object that has it, so names must be
    // unique within the page for the right one to be selected. The element must not be null;
    // SelectElement checks that.
    const QString name = element->GetName();
    for (int i = 0; i < GetObjectCount(); ++i) {
        CVisualFormObject* object = VisualObject(GetObjectAt(i));
        if (object && object->GetName() == name) {
            UnselectAll();
            object->Select(true, true);
            ScrollObjectIntoView(object);
            // Sent after the selection is made, because OnDiagramEvent reads the selection to
            // decide which receivers' method to call.
            OnDiagramEvent(eObjectSelected);
            RedrawWindow();
            return true;
        }
    }
    return false;
}

// Checks the objects of all pages without showing them and stops at the first that fails. That one
// is then shown, selected and scrolled into view, so a false result also changes the page and the
// selection.
bool CCanvasDesk::Validate()
{
    for (int p = 0; p < GetPageCount(); ++p) {
        CDiagramEntityContainer* page = GetPageAt(p);
        for (int i = 0; page && i < page->GetSize(); ++i) {
            CVisualFormObject* object = VisualObject(page->GetAt(i));
            if (!object || object->Validate())
                continue;
            ShowPageIfNotCurrent(p);
            UnselectAll();
            object->Select(true, true);
            ScrollObjectIntoView(object);
            return false;
        }
    }
    return true;
}

bool CCanvasDesk::DoesElementBelongToCurrentPage(CFormElement* element)
{
    CFormPage* page = GetCurrentFormPage();
    // Asks the form page and not the canvas, so the answer is as fresh as the last
    // SaveElementsInCurrentPage.
    return page && element && page->DoesElementBelongToThisPage(element);
}

void CCanvasDesk::BeforeMovingObject(CDiagramEntity* object, CRect& rect)
{
    if (m_broadcast)
        m_broadcast->BeforeMovingObject(object, rect);
}

// --- events ---

void CCanvasDesk::OnDiagramEvent(EDiagramEvents code)
{
    // Events that arrive while the canvas is being destroyed are dropped, as the destructor lets
    // go of the broadcast first.
    if (!m_broadcast)
        return;
    // Each code is passed on raw before it is sorted below. The page and selection are read
    // afterwards, since a receiver may have changed them.
    m_broadcast->OnRawEvent(code);
    CDiagramEntityContainer* page = GetCurrentContainer();
    const bool single = page && page->HasOneSelected();
    // Stays null when several objects are selected, and also when the single one is no
    // CVisualFormObject.
    CVisualFormObject* selected = single ? VisualObject(GetLastSelectedObject()) : nullptr;
    switch (code) {
    case eObjectSelected:
    case eLeftButtonDown:
    case eObjectAdded:
    case ePropertiesBoxClosed:
    case eSelectionDeleted:
    case eUndone:
    case eRedone:
        // After an undo, for example, one selected textbox leads to OnSingleSelectedObject, the
        // selected form to OnFormSelected, and two selected objects or none to OnSelectionChange.
        if (selected)
            m_broadcast->OnSingleSelectedObject(selected);
        else if (IsFormSelected())
            m_broadcast->OnFormSelected();
        else
            m_broadcast->OnSelectionChange();
        break;
    case eCanvasResizing:
    case eCanvasResized:
        // The receivers hear of the new size first, then the objects on the page through their own
        // OnFormResizing.
        if (IsFormSelected()) {
            m_broadcast->OnFormResizing();
            ForEachObject([](CVisualFormObject* object) { object->OnFormResizing(); });
        }
        break;
    case eObjectResizing:
    case eObjectMoving:
    case eSelectedObjectRectSet:
    case eMoveRecorded:
        // When several objects move together, receivers get just the raw event sent above.
        if (selected)
            m_broadcast->OnSingleObjectMoving(selected);
        break;
    default:
        break;
    }
}

// --- drawing ---

void CCanvasDesk::DrawBackground(QPainter* painter, const CRect& rect, double)
{
    CRect r = Normalized(rect);
    CFormStyleObj* style = FormBoxStyle(m_document);
    CStyleDrawObject draw(painter);
    if (!style) {
        draw.DrawColorBackground(0xFFFFFFu, r);
        return;
    }
    // White is laid down first where the background colour is transparent, so that nothing drawn
    // earlier shows through.
    if (style->GetBgStyle()->GetBgColor()->IsTransparent())
        draw.DrawColorBackground(0xFFFFFFu, r);
    draw.DrawBackGround(style->GetBgStyle(), r);
    const int border = style->GetBorderStyle()->GetWidth();
    if (border > 0)
        draw.DrawBorder(style->GetBorderStyle(), r);
    // Negative amounts shrink the rect: a margin of 8 in (0, 0, 600, 400) draws the line at (8, 8,
    // 592, 392). It comes after the background, which would otherwise cover it.
    if (const int margin = style->GetMargin(); margin > 0)
        draw.DrawRectangle(Inflate(r, -margin, -margin), 0xFF0000u, true);
    // The rect is widened by half the border in whole numbers: a border of 5 gives 2, a border of
    // 1 gives 0.
    draw.DrawShade(Inflate(r, border / 2, border / 2), 3, 6);
}

void CCanvasDesk::DrawSelectionMarkers(QPainter* painter)
{
    const QColor green(0, 100, 0);
    painter->save();
    const CRect first = GetCanvasMarkerRect(DEHT_TOPLEFT);
    const CRect last = GetCanvasMarkerRect(DEHT_BOTTOMRIGHT);
    painter->setPen(QPen(green, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    // The dotted frame runs through the centres of the corner markers: a marker 16 wide starting
    // at 0 puts the line at 8. It is drawn before the markers, so they cover it where they meet.
    PaintRectangle(painter, CRect(first.left + first.Width() / 2, first.top + first.Height() / 2,
                                  last.left + last.Width() / 2, last.top + last.Height() / 2));
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(green);
    for (int code : {DEHT_TOPLEFT, DEHT_TOPMIDDLE, DEHT_TOPRIGHT, DEHT_BOTTOMLEFT, DEHT_BOTTOMMIDDLE,
                     DEHT_BOTTOMRIGHT, DEHT_RIGHTMIDDLE, DEHT_LEFTMIDDLE})
        PaintRectangle(painter, GetCanvasMarkerRect(code));
    painter->restore();
}
