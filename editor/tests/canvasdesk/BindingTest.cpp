// A visual element and its element: the rectangle follows the object, the
// element enters and leaves the document with the object, copies own their
// element, snapshots replace it; handles, markers and the z-order.
#include <gtest/gtest.h>

#include "DiagramClipboardHandler.h"
#include "ElementSnapshots.h"
#include "FormCanvasSupport.h"
#include "InputFieldObjects.h"
#include "TextBox.h"
#include "diagramframeids.h"

namespace {
CRect ElementRectOf(CVisualFormElement* object)
{
    return object->GetFormElement()->GetElementRect().GetRect();
}

CFormElementContainer* ElementsOf(CFormData& document)
{
    return document.GetElementContainer();
}
} // namespace

// The element is in the document before the object is bound to it, so the document remains its
// owner and the object must not free it.
TEST(VisualBinding, BindingTakesTheElementsRectangleWithoutWritingIntoIt)
{
    CFormData document;
    CTextBox* element = new CTextBox;
    element->SetElementRect(10, 20, 130, 60); // taller than a text box
    element->GetElementRectPtr()->SetZorder(5);
    ElementsOf(document)->AddElement(element);

    CVisualTextBox object(&document, nullptr);
    object.InitVisualElement(element);
    EXPECT_EQ(object.GetFormElement(), element);
    EXPECT_FALSE(object.IsElementOwner());
    // A text box is 22 units high here: top 20 gives bottom 42, whatever the element says. The
    // line after it still finds 60 in the element, so binding reads the rectangle and writes
    // nothing back.
    EXPECT_EQ(object.GetRect(), CRect(10, 20, 130, 42)); // the object keeps its height
    EXPECT_EQ(element->GetElementRect().GetRect(), CRect(10, 20, 130, 60));
    EXPECT_EQ(element->GetElementRect().GetZorder(), 5);
    EXPECT_EQ(object.GetZOrder(), 5);
    EXPECT_EQ(object.GetName(), element->GetName());
}

TEST(VisualBinding, EveryChangeOfTheRectangleReachesTheElementAtOnce)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* object = PlaceObject<CVisualMultiline>(*canvas, document, CRect(40, 40, 140, 100));
    ASSERT_EQ(ElementRectOf(object), CRect(40, 40, 140, 100));

    // Whole page units, normalised.
    object->SetRect(10.7, 20.2, 130.9, 60.6);
    // Fractions are cut off, not rounded: 10.7 becomes 10 and 130.9 becomes 130.
    EXPECT_EQ(ElementRectOf(object), CRect(10, 20, 130, 60));
    object->SetRect(CRect(130, 60, 10, 20));
    EXPECT_EQ(ElementRectOf(object), CRect(10, 20, 130, 60));

    // A drag, then keys, then undo and redo.
    DragFromTo(*canvas, QPoint(50, 40), QPoint(90, 70));
    // The press at (50, 40) hits the body, and the drag of 40 across and 30 down moves 10,20 to
    // 50,50 and 130,60 to 170,90, so the size of 120 x 40 stays.
    EXPECT_EQ(ElementRectOf(object), CRect(50, 50, 170, 90));
    Key(*canvas, Qt::Key_Right);
    EXPECT_EQ(ElementRectOf(object), object->GetRect());
    EXPECT_EQ(ElementRectOf(object).left, 51);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back the key step and the second the drag, which leads back to the
    // rectangle last set through SetRect.
    EXPECT_EQ(ElementRectOf(object), CRect(10, 20, 130, 60));
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    // One redo brings back the drag alone, so left is 50 and not the 51 the key had given.
    EXPECT_EQ(ElementRectOf(object), CRect(50, 50, 170, 90));
}

TEST(VisualBinding, ANameTakenInAnyLetterCaseIsReplacedWhenTheObjectEntersThePage)
{
    CFormData document;
    // Counts are compared with this start value, so the test does not depend on a new document
    // being empty.
    const int before = ElementsOf(document)->GetElementCount();
    auto canvas = MakeFormCanvas();
    auto* first = PlaceObject<CVisualTextBox>(*canvas, document, CRect(10, 10, 130, 32));
    first->GetFormElement()->SetName("Email");

    // A copy whose element is named like another, in other letters.
    auto* copy = static_cast<CVisualTextBox*>(first->Clone());
    // The copy's element is not in the document yet, so the clash is not settled here but when the
    // page takes the object.
    copy->GetFormElement()->SetName("EMAIL");
    EXPECT_TRUE(copy->IsElementOwner());
    canvas->Page()->AddObject(copy);
    EXPECT_FALSE(copy->IsElementOwner());
    EXPECT_EQ(ElementsOf(document)->GetElementCount(), before + 2);
    const QString given = copy->GetFormElement()->GetName();
    EXPECT_FALSE(given.isEmpty());
    EXPECT_NE(given.compare("Email", Qt::CaseInsensitive), 0);
    EXPECT_EQ(first->GetFormElement()->GetName(), "Email");

    // A new object makes its element on entering, named by the document.
    auto* fresh = new CVisualHiddenElement(&document, nullptr);
    canvas->Page()->AddObject(fresh);
    ASSERT_NE(fresh->GetFormElement(), nullptr);
    EXPECT_TRUE(fresh->IsElementPresentInContainer());
    EXPECT_FALSE(fresh->GetFormElement()->GetName().isEmpty());
    EXPECT_EQ(ElementsOf(document)->GetElementCount(), before + 3);
}

// Deletion can be undone, so neither the object nor its element is destroyed at once. Ownership
// moves with each step: to the object on delete and redo, back to the document on undo.
TEST(VisualBinding, ARemovedObjectOwnsItsElementUntilItComesBack)
{
    CFormData document;
    const int before = ElementsOf(document)->GetElementCount();
    auto canvas = MakeFormCanvas();
    auto* object = PlaceObject<CVisualTextBox>(*canvas, document, CRect(10, 10, 130, 32));
    CFormElement* element = object->GetFormElement();
    object->Select(true, true);
    canvas->DeleteAllSelected();
    EXPECT_EQ(ElementsOf(document)->GetElementIndex(element), -1);
    EXPECT_TRUE(object->IsElementOwner());
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // Indexes start at 0, so an element added behind the ones counted at the start has that count
    // as its index. Searching by the old pointer also shows that undo brings back the same
    // element, not a copy.
    EXPECT_EQ(ElementsOf(document)->GetElementIndex(element), before);
    EXPECT_FALSE(object->IsElementOwner());
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(object->IsElementOwner());
    // A new step drops the deletion: object and element go together (the
    // leak check of the test run sees to it).
    canvas->Page()->AddObject(new CVisualHiddenElement(&document, nullptr));
    EXPECT_EQ(ElementsOf(document)->GetElementCount(), before + 1);

    // An object that owns an element it made frees it too.
    auto* loose = new CVisualMultiline(&document, nullptr);
    loose->GetCreateFormElement();
    loose->SetElementOwner(true);
    delete loose;
}

TEST(VisualBinding, ACopyOwnsACloneAndASnapshotTakesTheElementsPlace)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* object = PlaceObject<CVisualTextBox>(*canvas, document, CRect(10, 10, 130, 32));
    auto* box = static_cast<CTextBox*>(object->GetFormElement());
    box->SetDefaultValue("first");
    const int index = ElementsOf(document)->GetElementIndex(box);
    // A later neighbour makes the index check below mean something: if the replacement were
    // appended instead of put in place, its index would no longer match.
    PlaceObject<CVisualHiddenElement>(*canvas, document, CRect(200, 10, 240, 28));

    // The copy never enters a page, so this pointer frees it, and the copy in turn frees the
    // element it owns.
    std::unique_ptr<CDiagramEntity> copy(object->Clone());
    auto* copied = static_cast<CVisualTextBox*>(copy.get());
    ASSERT_NE(copied->GetFormElement(), box);
    EXPECT_TRUE(copied->IsElementOwner());
    EXPECT_TRUE(copied->GetFormElement()->Compare(box));
    EXPECT_EQ(copied->GetRect(), object->GetRect());

    // A snapshot of another value replaces the element where it stood.
    std::unique_ptr<IEntityPropertyContainer> snapshot(copied->CreateDataElementSnapshot());
    static_cast<CTextBox*>(static_cast<CElementWrapper*>(snapshot.get())->GetElement())
        ->SetDefaultValue("second");
    object->ChangeProperties(snapshot.get());
    // From here on the element is fetched through the object, since box points to the element that
    // was replaced.
    EXPECT_EQ(ElementsOf(document)->GetElementIndex(object->GetFormElement()), index);
    EXPECT_EQ(object->GetDefaultValue(), "second");
    EXPECT_FALSE(object->IsElementOwner());
    EXPECT_EQ(canvas->propertyUpdates, 1);

    object->SaveZorder(7);
    EXPECT_EQ(object->GetZOrder(), 7);
}

TEST(VisualBinding, SortingByZOrderAscends)
{
    CFormData document;
    // The arrays below hold plain pointers; this vector keeps the objects alive until the test
    // ends.
    std::vector<std::unique_ptr<CVisualHiddenElement>> owned;
    CVisualFormElementArray objects;
    for (int z : {3, 1, 2, 1}) {
        owned.push_back(std::make_unique<CVisualHiddenElement>(&document, nullptr));
        owned.back()->GetCreateFormElement();
        owned.back()->SetElementOwner(true);
        owned.back()->SaveZorder(z);
        objects.push_back(owned.back().get());
    }
    // A copy is sorted, which leaves the original with the object of order 3 first for the
    // single-entry check at the end.
    CVisualFormElementArray sorted = objects;
    sorted.SortByZOrder();
    QList<int> order;
    for (CVisualFormElement* object : sorted)
        order.append(object->GetZOrder());
    EXPECT_EQ(order, QList<int>({1, 1, 2, 3}));

    CVisualFormElementArray none;
    none.SortByZOrder();
    EXPECT_TRUE(none.empty());
    CVisualFormElementArray one;
    one.push_back(objects[0]);
    one.SortByZOrder();
    EXPECT_EQ(one[0], objects[0]);
}

TEST(VisualBinding, HandlesThatCannotResizeShowNoCursorAndWhiteMarkers)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* box = PlaceObject<CVisualTextBox>(*canvas, document, CRect(40, 40, 200, 62));
    auto* area = PlaceObject<CVisualMultiline>(*canvas, document, CRect(40, 120, 200, 200));
    auto* upload = PlaceObject<CVisualFileUpload>(*canvas, document, CRect(240, 40, 460, 64));
    // One object for each case: the text box resizes in width only, the multiline both ways, the
    // upload not at all. A corner handle would change the height too, so on the text box it counts
    // as unable to resize.
    const struct
    {
        CVisualFormElement* object;
        int hit;
        Qt::CursorShape cursor;
    } cases[] = {
        {box, DEHT_TOPMIDDLE, Qt::BlankCursor},       {box, DEHT_BOTTOMMIDDLE, Qt::BlankCursor},
        {box, DEHT_TOPLEFT, Qt::BlankCursor},         {box, DEHT_BOTTOMRIGHT, Qt::BlankCursor},
        {box, DEHT_LEFTMIDDLE, Qt::SizeHorCursor},    {box, DEHT_RIGHTMIDDLE, Qt::SizeHorCursor},
        {box, DEHT_BODY, Qt::SizeAllCursor},          {area, DEHT_TOPLEFT, Qt::SizeFDiagCursor},
        {area, DEHT_BOTTOMMIDDLE, Qt::SizeVerCursor}, {upload, DEHT_RIGHTMIDDLE, Qt::BlankCursor},
        {upload, DEHT_BOTTOMRIGHT, Qt::BlankCursor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object->GetCursor(c.hit), c.cursor) << c.object->GetType().toStdString() << " " << c.hit;

    // The markers touch the rectangle from outside.
    EXPECT_EQ(box->GetSelectionMarkerRect(DEHT_TOPLEFT, CRect(40, 40, 200, 62)), CRect(32, 32, 40, 40));
    EXPECT_EQ(box->GetSelectionMarkerRect(DEHT_RIGHTMIDDLE, CRect(40, 40, 200, 62)), CRect(200, 47, 208, 55));
    EXPECT_EQ(box->GetSelectionMarkerRect(DEHT_BOTTOMMIDDLE, CRect(40, 40, 200, 62)),
              CRect(116, 62, 124, 70));

    box->Select(true, true);
    // This selection has to leave the text box selected, because markers of both objects are read
    // from the one picture.
    area->Select(true, false);
    const QImage picture = canvas->viewport()->grab().toImage();
    SaveCanvasPicture(*canvas);
    const auto markerColour = [&](CVisualFormElement* object, int hit) {
        const CRect marker = object->GetSelectionMarkerRect(hit, object->GetRect());
        // Four in from the marker's corner is the middle of its 8 units; the point is then turned
        // from page into client coordinates to match the grabbed viewport.
        const QPoint centre = canvas->PageToClient(QPoint(marker.left + 4, marker.top + 4));
        return picture.pixelColor(centre);
    };
    EXPECT_EQ(markerColour(box, DEHT_TOPMIDDLE), QColor(Qt::white));
    EXPECT_EQ(markerColour(box, DEHT_BOTTOMLEFT), QColor(Qt::white));
    EXPECT_EQ(markerColour(box, DEHT_LEFTMIDDLE), QColor(128, 128, 128));
    EXPECT_EQ(markerColour(area, DEHT_TOPMIDDLE), QColor(128, 128, 128));
    EXPECT_EQ(markerColour(area, DEHT_BOTTOMRIGHT), QColor(128, 128, 128));
}

TEST(VisualBinding, TheObjectsMenuOffersTheObjectCommandsAndSendsTheChoice)
{
    CFormData document;
    const int before = ElementsOf(document)->GetElementCount();
    auto canvas = MakeFormCanvas();
    auto* object = PlaceObject<CVisualTextBox>(*canvas, document, CRect(40, 40, 200, 62));
    object->Select(true, true);
    // The answer is queued before the menu opens, so ShowPopup gets its choice without a user.
    BvnTestPrompts().QueueCommand(ID_OBJECT_DUPLICATE);
    object->ShowPopup(QPoint(100, 100), canvas.get());
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    QStringList items;
    for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
        items.append(item.text);
    EXPECT_EQ(items.first(), "Cut\t Ctrl+X");
    EXPECT_TRUE(items.contains("Properties\t Ctrl+Enter"));
    // The command may still be waiting in the event loop, so pending events run before its effect
    // is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas->Page()->GetSize(), 2); // duplicated
    EXPECT_EQ(ElementsOf(document)->GetElementCount(), before + 2);
}
