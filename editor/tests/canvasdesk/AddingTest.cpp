// What the host adds through the form editor: new elements with their field
// labels, typed group items, sections and new pages with their widgets.
#include <gtest/gtest.h>

#include "ButtonObjects.h"
#include "CanvasDeskTestSupport.h"
#include "CheckboxGroup.h"
#include "DiagramHelpers.h"
#include "FieldLabel.h"
#include "FormCanvasSupport.h"
#include "FormSection.h"
#include "GroupItemObjects.h"
#include "GroupItems.h"
#include "InputFieldObjects.h"
#include "ItemsNValues.h"
#include "TextObjects.h"
#include "VisualElementFactory.h"

namespace {
// A form page larger than the view, scrolled away from its corner; the part
// in view.
CRect ScrollIntoLargePage(CCanvasDesk& desk)
{
    // The scroll offsets make page and view coordinates differ. In an unscrolled view, starting at
    // 0, 0, an object centred in the view could not be told from one placed by mistaken
    // coordinates.
    desk.SetCanvasSize(1400, 1200);
    desk.SetupScrollbars();
    desk.SetHScroll(60);
    desk.SetVScroll(110);
    return desk.GetVisibleRect();
}

// Lists the objects of the shown page that are a TKind or derive from it, in index order. A base
// such as CVisualGroupElement therefore finds radio buttons and check boxes alike. The pointers
// are borrowed from the desk.
template <class TKind> std::vector<TKind*> ObjectsOfKind(CCanvasDesk& desk)
{
    std::vector<TKind*> found;
    for (int i = 0; i < desk.GetObjectCount(); ++i)
        if (auto* object = dynamic_cast<TKind*>(desk.GetObjectAt(i)))
            found.push_back(object);
    return found;
}

// The element belongs to no document yet; a test hands it to CreateVisualQSElement, which adds it
// when an object can be made for it.
CFormElement* NewElement(EElementType type, const QString& name, const QString& caption)
{
    CFormElement* element = CFormElementFactory().CreateFormElement(type);
    element->SetName(name);
    element->SetCaption(caption);
    return element;
}
} // namespace

// The text box comes with a label 60 wide that ends 5 left of it, the submit button without one.
// Horizontally the label, gap and field are centred as a unit; vertically the field alone counts.
TEST(CanvasDeskAdding, ANewFieldGetsItsLabelAtItsLeftAndThePairIsCentredInTheView)
{
    const struct
    {
        EElementType type;
        const char* caption;
        bool labelled;
    } cases[] = {{eTextBox, "Your name", true}, {eSubmitButton, "Send", false}};
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 1);
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        const CRect visible = ScrollIntoLargePage(desk);
        CFormElement* element = NewElement(c.type, "Field", c.caption);

        desk.CreateVisualQSElement(element);
        // The label is an object of its own, so a labelled field makes two.
        ASSERT_EQ(desk.GetObjectCount(), c.labelled ? 2 : 1) << c.caption;
        auto* object = dynamic_cast<CVisualFormElement*>(host.Object("Field"));
        ASSERT_NE(object, nullptr);
        // The object must hold the very element passed in, not a copy.
        EXPECT_EQ(object->GetFormElement(), element);
        EXPECT_EQ(document.GetElementContainer()->GetElementIndex(element) >= 0, true);
        const CRect field = object->GetRect();
        // The rectangle in the document has to match the one on the canvas.
        EXPECT_EQ(element->GetElementRect().GetRect(), field);
        CRect pair = field;
        if (c.labelled) {
            auto* label = ObjectsOfKind<CVisualFieldLabel>(desk).at(0);
            const CRect labelRect = label->GetRect();
            EXPECT_EQ(labelRect.Width(), 60);
            EXPECT_EQ(labelRect.right + 5, field.left);
            EXPECT_EQ(labelRect.top, field.top);
            auto* text = static_cast<CFieldLabel*>(label->GetFormElement());
            QString shown;
            text->GetText(shown);
            EXPECT_EQ(shown, c.caption);
            // The label is tied to its field by the field's name, while its text is the caption.
            EXPECT_EQ(text->GetLabelFor(), "Field");
            EXPECT_EQ(text->GetHorizAlign(), CTextBlock::eHAlignRight);
            pair.left = labelRect.left;
        } else {
            // So a lone button sits slightly right of the middle: the empty 5 pixels at its left
            // count as part of the unit.
            pair.left -= 5; // the gap is kept without a label too
        }
        // Halving an odd remainder leaves one side a pixel larger, hence the difference of 1
        // allowed.
        EXPECT_LE(std::abs((pair.left - visible.left) - (visible.right - pair.right)), 1) << c.caption;
        EXPECT_LE(std::abs((field.top - visible.top) - (visible.bottom - field.bottom)), 1) << c.caption;
        SaveDeskPicture(desk, QStringLiteral("new-%1").arg(c.labelled ? "field" : "button"));

        // One step takes both out of the page and the document.
        desk.Undo();
        EXPECT_EQ(desk.GetObjectCount(), 0);
        EXPECT_EQ(document.GetElementContainer()->GetElementByName("Field"), nullptr);
        desk.Redo();
        EXPECT_EQ(desk.GetObjectCount(), c.labelled ? 2 : 1);
        // Redo brings back the same element, compared by pointer, so the undo step has to keep it
        // alive while it is out of the document.
        EXPECT_EQ(document.GetElementContainer()->GetElementByName("Field"), element);
    }
}

TEST(CanvasDeskAdding, AnElementWithoutVisualObjectAddsNothing)
{
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // Counted beforehand, because the test is that the document stays as it was, not that it is
    // empty.
    const int before = document.GetElementContainer()->GetElementCount();
    // A general button, as the button quick sets hold: no object draws it.
    desk.CreateVisualQSElement(NewElement(eGeneralButton, "Plain", "Go"));
    EXPECT_EQ(desk.GetObjectCount(), 0);
    EXPECT_EQ(document.GetElementContainer()->GetElementCount(), before);
    desk.Undo(); // nothing to undo
    EXPECT_EQ(desk.GetObjectCount(), 0);
}

// The items are separate objects stacked 18 apart, at 0, 18 and 36 below the first, and share one
// element in the document.
TEST(CanvasDeskAdding, AQuickSetRadioGroupBringsOneObjectPerItem)
{
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    auto* group = static_cast<CGroupElement*>(NewElement(eRadioGroup, "Size", "Size"));
    for (const char* caption : {"S", "M", "L"})
        group->AddItem(0, caption, caption);
    desk.CreateVisualQSElement(group);
    const auto items = ObjectsOfKind<CVisualRadiobutton>(desk);
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetRect(), DiagramHelpers::Offset(items[0]->GetRect(), 0, 18 * int(i)));
    // The group's label names no field.
    auto* label = ObjectsOfKind<CVisualFieldLabel>(desk).at(0);
    // The label belongs to the whole group, so its link to a field stays empty.
    EXPECT_EQ(static_cast<CFieldLabel*>(label->GetFormElement())->GetLabelFor(), "");
    // Three items and the label are left selected together.
    EXPECT_EQ(desk.GetCurrentContainer()->GetSelectCount(), 4);
    // A single undo removes the four objects and the group element.
    desk.Undo();
    EXPECT_EQ(desk.GetObjectCount(), 0);
    EXPECT_EQ(document.GetElementContainer()->GetElementByName("Size"), nullptr);
}

// Rows are typed as name, value and a selected flag, of which the last two may be missing. The
// objects stand 20 apart, so the third is 40 below the first; quick set items above are 18 apart.
TEST(CanvasDeskAdding, TypedItemsBecomeAGroupOfObjects20Apart)
{
    const struct
    {
        EElementType type;
        const char* items;
        int count;
    } cases[] = {
        {eRadioGroup, "Red,r,selected\nGreen\nBlue,b", 3},
        {eCheckboxGroup, "Red,r\nGreen,g,y\nBlue", 3},
        {eRadioGroup, "", 0},
    };
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 1);
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        desk.AddGroupItems(c.type, "Colour", c.items);
        const auto objects = ObjectsOfKind<CVisualGroupElement>(desk);
        ASSERT_EQ(int(objects.size()), c.count) << c.items;
        // An empty text makes no objects, and the checks below need a group to look at.
        if (!c.count)
            continue;
        // The expected captions, values and marks come from the parser itself, so the loop checks
        // that they reach the items. That the flag is read correctly is checked separately after
        // the cases.
        CItemsNValues rows(false);
        ASSERT_TRUE(rows.Parse(c.items));
        auto* group =
            dynamic_cast<CGroupElement*>(document.GetElementContainer()->GetElementByName("Colour"));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetElementType(), c.type);
        EXPECT_EQ(group->GetItemCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(objects[i]->GetRect(), DiagramHelpers::Offset(objects[0]->GetRect(), 0, 20 * i)) << i;
            // The objects share the one group element found by name in the document.
            EXPECT_EQ(objects[i]->GetGroup(), group);
            CGroupItem* item = objects[i]->GetGroupItem();
            EXPECT_EQ(item->GetCaption(), rows.GetNameAt(i));
            EXPECT_EQ(item->GetValue(), rows.GetValueAt(i));
            EXPECT_EQ(item->IsChecked(), rows.IsSelectedAt(i)) << c.items << i;
        }
        SaveDeskPicture(desk, QStringLiteral("typed-items-%1").arg(int(c.type)));
    }
    // The first row's flag marks its item; the others stay clear.
    CItemsNValues probe(false);
    // The first row carries the flag and the second has neither value nor flag.
    ASSERT_TRUE(probe.Parse("Red,r,selected\nGreen"));
    EXPECT_TRUE(probe.IsSelectedAt(0));
    EXPECT_FALSE(probe.IsSelectedAt(1));
}

// Names are compared without regard to case, so "Colour" clashes with the text box "colour". The
// group must get another name that is not empty.
TEST(CanvasDeskAdding, TypedItemsNamedLikeAnotherElementGetAGroupNameOfTheirOwn)
{
    CFormData document;
    MakePages(document, 1);
    CFormElement* box = AddFormElement(document, eTextBox, "colour", CRect(20, 20, 140, 42), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    desk.AddGroupItems(eRadioGroup, "Colour", "Red\nGreen");
    const auto objects = ObjectsOfKind<CVisualGroupElement>(desk);
    ASSERT_EQ(objects.size(), 2u);
    CGroupElement* group = objects[0]->GetGroup();
    ASSERT_NE(group, nullptr);
    // Both items still belong to one group: the new name is chosen once, not per item.
    EXPECT_EQ(objects[1]->GetGroup(), group);
    EXPECT_FALSE(group->GetName().isEmpty());
    EXPECT_NE(group->GetName().compare("Colour", Qt::CaseInsensitive), 0) << group->GetName().toStdString();
    CFormElementContainer* elements = document.GetElementContainer();
    // The older element keeps its name and is still found by it, and the group is found under its
    // new one.
    EXPECT_EQ(elements->GetElementByName("colour"), box);
    EXPECT_EQ(elements->GetElementByName(group->GetName()), group);
}

// Vertically the section is centred in the scrolled view. Horizontally it ignores the scroll
// position and runs from 0 to the full canvas width.
TEST(CanvasDeskAdding, ASectionComesToTheMiddleOfTheViewAsWideAsTheCanvas)
{
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    const CRect visible = ScrollIntoLargePage(desk);
    desk.AddSection();
    const auto sections = ObjectsOfKind<CFormSection>(desk);
    ASSERT_EQ(sections.size(), 1u);
    const CRect placed = sections[0]->GetRect();
    EXPECT_EQ(placed.top, visible.top + (visible.Height() - placed.Height()) / 2);
    EXPECT_EQ(sections[0]->GetRect().left, 0);
    EXPECT_EQ(sections[0]->GetRect().right, desk.GetCanvasWidth());
    // The section is held by the page in the document as well as on the canvas, and the undo below
    // must clear both.
    EXPECT_EQ(document.GetPageContainer()->GetPage(0)->GetSectionCount(), 1);
    SaveDeskPicture(desk, "new-section");
    desk.Undo();
    EXPECT_EQ(desk.GetObjectCount(), 0);
    EXPECT_EQ(document.GetPageContainer()->GetPage(0)->GetSectionCount(), 0);
}

// Fitting changes the top alone when the place is free: the object keeps its left edge at 100 and
// its size of 120 x 22. If another object has exactly the resulting rectangle, the new one is
// shifted so that it does not hide it.
TEST(CanvasDeskAdding, FittingCentresANewObjectInTheViewAndStepsItOffItsTwin)
{
    CFormData document;
    MakePages(document, 1);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    const CRect visible = ScrollIntoLargePage(desk);
    CVisualElementFactory factory(&document, nullptr, &desk);
    // The object is not on the desk, so the test owns it, and fitting does not find the object
    // itself as its twin.
    std::unique_ptr<CVisualFormElement> loose(factory.CreateBasicElement(eTextBox));
    loose->SetRect(CRect(100, 0, 220, 22));
    desk.FindFittingRectangle(loose.get());
    const int top = desk.GetRectForPlacement(loose.get(), 0, 0);
    // The 22 is the object's height: the space above it and the space below it may differ by 1 at
    // most.
    EXPECT_LE(std::abs((top - visible.top) - (visible.bottom - top - 22)), 1);
    EXPECT_EQ(loose->GetRect(), CRect(100, top, 220, top + 22));

    // An object already there with exactly that rectangle: 5, 5 further.
    PlaceObject<CVisualTextBox>(desk, document, CRect(100, top, 220, top + 22));
    // Put back to the starting rectangle, so the second fitting begins like the first and meets
    // the placed twin.
    loose->SetRect(CRect(100, 0, 220, 22));
    desk.FindFittingRectangle(loose.get());
    // 100 + 5 = 105 and 220 + 5 = 225 across; top + 5 and top + 22 + 5 down.
    EXPECT_EQ(loose->GetRect(), CRect(105, top + 5, 225, top + 27));
}

namespace {
// The next button is asked for in each case; save button and title box are not set here, and a
// test that needs them turns them on itself.
CCanvasDesk::SInsertPageOptions PageOptions(bool previous, bool number, bool progress)
{
    CCanvasDesk::SInsertPageOptions options;
    options.nextButton = true;
    options.previousButton = previous;
    options.pageNumber = number;
    options.pageProgressBox = progress;
    options.pageTitle = QStringLiteral("Details");
    return options;
}
} // namespace

// Inserting a page into a form of one page also changes that page: it gets a next button and a
// page number, and room for them. The height grows by 53, from 200 to 253 and from 300 to 353. A
// width of 250 is raised to 300, while 480 is wide enough to stay.
TEST(CanvasDeskAdding, TheFirstInsertedPageReadiesTheFormsOnlyPageWithoutAPreviousButton)
{
    const struct
    {
        QSize before, after;
    } cases[] = {{QSize(250, 200), QSize(300, 253)}, {QSize(480, 300), QSize(480, 353)}};
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 1, c.before);
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        CVisualElementFactory factory(&document, nullptr, &desk);
        // A previous button is asked for, yet the first page must not get one, as nothing comes
        // before it.
        auto options = PageOptions(true, true, false);
        desk.InsertPage(&factory, &options);

        ASSERT_EQ(desk.GetPageCount(), 2);
        // The inserted page follows the current one and becomes the current page itself.
        EXPECT_EQ(desk.GetCurrentPageIndex(), 1);
        EXPECT_EQ(document.GetPageContainer()->GetPage(1)->GetPageTitle(), "Details");
        EXPECT_EQ(desk.GetCanvasSize(), c.after); // the new page takes the first's size
        const struct
        {
            // How many widgets of each kind a page must hold: page 0 has no previous button, page
            // 1 has one of each.
            int page, next, previous, number;
        } pages[] = {{0, 1, 0, 1}, {1, 1, 1, 1}};
        for (const auto& p : pages) {
            // The objects listed are those of the page on show, so the page is switched before
            // counting.
            desk.ShowPageIfNotCurrent(p.page);
            EXPECT_EQ(desk.GetCanvasSize(), c.after);
            EXPECT_EQ(int(ObjectsOfKind<CVisualNextButton>(desk).size()), p.next) << p.page;
            EXPECT_EQ(int(ObjectsOfKind<CVisualPrevButton>(desk).size()), p.previous) << p.page;
            EXPECT_EQ(int(ObjectsOfKind<CVisualFormPageNumber>(desk).size()), p.number) << p.page;
            SaveDeskPicture(desk, QStringLiteral("inserted-%1-page-%2").arg(c.before.width()).arg(p.page));
        }
        // A second insertion leaves the first page as it is.
        desk.ShowPageIfNotCurrent(1);
        desk.InsertPage(&factory, &options);
        desk.ShowPageIfNotCurrent(0);
        // The first page is neither enlarged again nor given a second next button.
        EXPECT_EQ(desk.GetCanvasSize(), c.after);
        EXPECT_EQ(ObjectsOfKind<CVisualNextButton>(desk).size(), 1u);
    }
}

// The widgets form two rows at the foot of the page. Page number and progress box stand in the
// lower one, with the buttons above them, and a margin of 5 is kept to the page's edges and
// between the rows.
TEST(CanvasDeskAdding, BottomWidgetsEnd5AboveThePageAndNextAboveTheHigherOfThem)
{
    CFormData document;
    MakePages(document, 2, QSize(500, 400));
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CVisualElementFactory factory(&document, nullptr, &desk);
    auto options = PageOptions(true, true, true);
    options.saveButton = true;
    options.pageTitleBox = true;
    desk.InsertPage(&factory, &options);
    // The new page goes right after page 0, before the form's old second page, and keeps the size
    // of 500 x 400.
    ASSERT_EQ(desk.GetCurrentPageIndex(), 1);
    ASSERT_EQ(desk.GetCanvasSize(), QSize(500, 400));

    const CRect number = ObjectsOfKind<CVisualFormPageNumber>(desk).at(0)->GetRect();
    const CRect progress = ObjectsOfKind<CVisualPageProgressBox>(desk).at(0)->GetRect();
    // 400 - 5 = 395 down and 500 - 5 = 495 across.
    EXPECT_EQ(number.bottom, 395);
    EXPECT_EQ(number.right, 495);
    EXPECT_EQ(progress.bottom, 395);
    EXPECT_EQ(progress.left, 5);
    // y grows downwards, so the smaller top is the higher widget. Measuring from it keeps the
    // buttons clear of both, even when their heights differ.
    const int higher = std::min(number.top, progress.top);
    const CRect next = ObjectsOfKind<CVisualNextButton>(desk).at(0)->GetRect();
    const CRect previous = ObjectsOfKind<CVisualPrevButton>(desk).at(0)->GetRect();
    const CRect save = ObjectsOfKind<CVisualSaveNCloseButton>(desk).at(0)->GetRect();
    EXPECT_EQ(next.bottom, higher - 5);
    EXPECT_EQ(next.right, 495);
    EXPECT_EQ(previous.bottom, higher - 5);
    EXPECT_EQ(previous.left, 5);
    EXPECT_EQ(save.bottom, higher - 5);
    // The save button is centred between the previous button at the left and the next button at
    // the right.
    EXPECT_EQ(save.left, (500 - save.Width()) / 2);
    const CRect title = ObjectsOfKind<CVisualFormPageTitle>(desk).at(0)->GetRect();
    EXPECT_EQ(title.left, 3);
    // The title starts its own height plus 3 below the top edge, so one 20 high would start at 23.
    EXPECT_EQ(title.top, title.Height() + 3);
    SaveDeskPicture(desk, "inserted-page-widgets");
}

namespace {
// The form editor with its protected overlap test in reach.
class CAddingDeskProbe : public CCanvasDesk
{
public:
    using CCanvasDesk::CCanvasDesk;
    using CCanvasDesk::IsOverlappingAnyObject;
};
} // namespace

// The other object, 100 to 140 across and 100 to 120 down, counts as grown by 5 on its sides: 95
// to 145 and 95 to 125. A rectangle ending at 96 reaches into that area, one ending at 95 merely
// touches it. Below, 124 is still inside and 125 is not.
TEST(CanvasDeskAdding, AnObjectOverlapsWithin5OfAnother)
{
    CFormData document;
    ICanvasDeskEvents events;
    CAddingDeskProbe desk(&document, &events);
    CDiagramEntity other;
    other.SetRect(CRect(100, 100, 140, 120));
    // The list borrows the entity, which lives on the test's stack.
    const CDiagramEntityArray objects{&other};
    const struct
    {
        CRect rect;
        bool overlaps;
    } cases[] = {
        {CRect(60, 100, 96, 120), true},   // 4 to the left
        {CRect(60, 100, 95, 120), false},  // 5 to the left: touching the grown edge
        {CRect(100, 124, 140, 140), true}, // 4 below
        {CRect(100, 125, 140, 140), false}, {CRect(110, 105, 120, 110), true}, // inside
    };
    for (const auto& c : cases)
        EXPECT_EQ(desk.IsOverlappingAnyObject(c.rect, objects), c.overlaps)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right;
    // With no objects to compare there is no overlap.
    EXPECT_FALSE(desk.IsOverlappingAnyObject(CRect(0, 0, 10, 10), {}));
}
