// Pages: the z-order, placement, bounds, the page record and the page list.
#include <gtest/gtest.h>

#include "ActionDispatcher.h"
#include "ActionHandler.h"
#include "DiagramClipboardHandler.h"
#include "DiagramTestSupport.h"

namespace {
// A page with its own undo stacks and clipboard, without a canvas.
struct SStandalonePage
{
    // The order of these members matters. Each one gets pointers to those above it, and
    // destruction runs from the bottom up, so the page goes before the clipboard, the dispatcher
    // and the handler that it points to.
    CActionHandler handler{nullptr};
    CActionDispatcher dispatcher{&handler};
    CDiagramClipboardHandler clipboard{nullptr};
    CDiagramEntityContainer page{nullptr, &clipboard, &dispatcher};

    // Objects named "A", "B", ... at distinct places.
    std::vector<CDiagramEntity*> Fill(int count)
    {
        // Uses Add, which is not the recorded AddObject. Names run on from 'A' by index, so Order
        // starts out as "ABC" for three objects. The page owns them; the returned pointers are
        // only for the test's use.
        std::vector<CDiagramEntity*> objects;
        for (int i = 0; i < count; ++i) {
            auto* object = new CTrackedEntity(CRect(10 * i, 0, 10 * i + 5, 5));
            object->SetName(QString(QChar('A' + i)));
            page.Add(object);
            objects.push_back(object);
        }
        return objects;
    }
    // Joins the names by list index, so the string's first letter is the bottom object and its
    // last the top one.
    QString Order() const
    {
        QString names;
        for (int i = 0; i < page.GetSize(); ++i)
            names += page.GetAt(i)->GetName();
        return names;
    }
};
} // namespace

TEST(DiagramPage, ObjectsKeepTheOrderOfTheirDrawingLayers)
{
    SStandalonePage s;
    // The layers arrive mixed, so Add has to find a place for each: after 999, the first 0 must go
    // in front of it. Objects of one layer share a name here, so their order among themselves is
    // not checked.
    for (int layer : {999, 0, 1, 999, 0}) {
        auto* object = new CTrackedEntity(CRect(0, 0, 5, 5), layer);
        object->SetName(QString::number(layer));
        s.page.Add(object);
        EXPECT_EQ(object->GetParent(), &s.page);
    }
    QStringList layers;
    for (int i = 0; i < s.page.GetSize(); ++i)
        layers << s.page.GetAt(i)->GetName();
    EXPECT_EQ(layers, QStringList({"0", "0", "1", "999", "999"}));
    EXPECT_TRUE(s.page.IsModified());
}

TEST(DiagramPage, MoveObjectEndsJustBeforeTheTargetAndBadIndexesChangeNothing)
{
    const struct
    {
        int from, to;
        const char* order;
    } cases[] = {
        {0, 5, "BCDEA"}, {0, 3, "BCADE"}, {4, 0, "EABCD"}, {3, 1, "ADBCE"},
        {2, 2, "ABCDE"}, {5, 0, "ABCDE"}, {0, 6, "ABCDE"}, {-1, 2, "ABCDE"},
    };
    for (const auto& c : cases) {
        SStandalonePage s;
        s.Fill(5);
        s.page.MoveObject(c.from, c.to);
        EXPECT_EQ(s.Order(), c.order) << c.from << " to " << c.to;
    }
    SStandalonePage s;
    s.Fill(3);
    // With three objects, index 3 is one past the end. Swap leaves the order alone and GetAt
    // answers null, so both accept bad indexes.
    s.page.Swap(0, 3);
    EXPECT_EQ(s.Order(), "ABC");
    EXPECT_EQ(s.page.GetAt(3), nullptr);
    EXPECT_EQ(s.page.GetAt(-1), nullptr);
    s.page.Swap(0, 2);
    EXPECT_EQ(s.Order(), "CBA");
}

TEST(DiagramPage, BoundsContentAndMovingEveryObject)
{
    SStandalonePage s;
    // An empty page yields the values a search for minimum and maximum starts from, not an empty
    // rectangle at the origin. Callers have to expect left greater than right.
    EXPECT_EQ(s.page.GetBoundingRect(), CRect(99999, 99999, 0, 0));
    s.page.Add(new CTrackedEntity(CRect(10, 20, 30, 40)));
    auto* second = new CTrackedEntity;
    second->SetRect(50.4, 5.0, 60.6, 25.0);
    s.page.Add(second);
    // Left and bottom come from the first object, top and right from the second, whose right edge
    // of 60.6 counts as 61.
    EXPECT_EQ(s.page.GetBoundingRect(), CRect(10, 5, 61, 40));
    EXPECT_EQ(s.page.GetContentOrigin(), QPoint(10, 5));
    // The extent is measured from the content's origin and not from the page's corner: 61 - 10 =
    // 51 and 40 - 5 = 35.
    EXPECT_EQ(s.page.GetContentExtent(), QSize(51, 35));

    s.page.MoveAll(-3, 4);
    EXPECT_EQ(s.page.GetAt(0)->GetRect(), CRect(7, 24, 27, 44));
    // The right edge that began at 60.6 ends at 57 and not 58, although the bounds above took it
    // as 61.
    EXPECT_EQ(s.page.GetAt(1)->GetRect(), CRect(47, 9, 57, 29));
}

TEST(DiagramPage, ANewObjectCascadesPastTheObjectsItWouldCover)
{
    const CRect r(40, 40, 80, 60);
    const CRect moved5(45, 45, 85, 65);
    const CRect moved10(50, 50, 90, 70);
    const struct
    {
        std::vector<CRect> existing;
        CRect expected;
    } cases[] = {
        // Ordered by bottom edge: the one at R is met before the one 5 further.
        {{moved5, r}, moved10},
        {{r, r}, moved5},
        {{moved5}, r},
        {{}, r},
    };
    for (const auto& c : cases) {
        SStandalonePage s;
        for (const CRect& existing : c.existing)
            s.page.Add(new CTrackedEntity(existing));
        // Lives on the stack and is never added to the page: FindFittingRectangle only changes its
        // rectangle.
        CTrackedEntity fresh(r);
        s.page.FindFittingRectangle(&fresh);
        EXPECT_EQ(fresh.GetRect(), c.expected) << c.existing.size();
    }
}

TEST(DiagramPage, DeletingTheSelectionHandsItOverInReverseOrder)
{
    SStandalonePage s;
    auto objects = s.Fill(3);
    objects[0]->Select(true, false);
    objects[2]->Select(true, false);
    s.page.DeleteAllSelected();
    EXPECT_EQ(s.Order(), "B");
    // The deleted object can still be read, because the undo step keeps it alive. It has lost its
    // selection on the way.
    EXPECT_FALSE(objects[0]->IsSelected());
    // Undo puts them back where they stood.
    s.handler.Undo();
    EXPECT_EQ(s.Order(), "ABC");
}

TEST(DiagramPage, ZOrderStepsPastTheEndsRecordNothing)
{
    SStandalonePage s;
    auto objects = s.Fill(3);
    // AddObject records an undo step. That step serves as a marker for the last check.
    s.page.AddObject(new CTrackedEntity(CRect(0, 0, 5, 5)));
    EXPECT_EQ(s.page.GetSize(), 4);
    // Index 3 is already the top and objects[0] already the bottom, so none of these calls has
    // anywhere to go.
    s.page.Up(s.page.GetAt(3));
    s.page.Front(s.page.GetAt(3));
    s.page.Down(objects[0]);
    s.page.Bottom(objects[0]);
    EXPECT_EQ(s.Order().left(3), "ABC");
    // The last step is still the addition.
    s.handler.Undo();
    EXPECT_EQ(s.page.GetSize(), 3);
}

TEST(DiagramPage, TheGroupCommandReachesEveryObject)
{
    SStandalonePage s;
    auto objects = s.Fill(4);
    for (CDiagramEntity* object : objects)
        object->SetGroup(6);
    // The message goes out in the name of objects[2] and selects the others that share its group
    // 6.
    s.page.SendMessageToObjects(108, false, objects[2], nullptr);
    EXPECT_TRUE(objects[0]->IsSelected());
    EXPECT_TRUE(objects[3]->IsSelected());
    EXPECT_FALSE(objects[2]->IsSelected()); // the sender itself

    // Group numbers are new for every group made.
    s.page.Group();
    const int first = objects[0]->GetGroup();
    EXPECT_NE(first, 6);
    EXPECT_EQ(objects[3]->GetGroup(), first);
    EXPECT_EQ(objects[2]->GetGroup(), 6);
    s.page.Group();
    // Grouping the same objects again still takes a higher number; the old one is not used again.
    EXPECT_GT(objects[0]->GetGroup(), first);
    s.page.Ungroup();
    EXPECT_EQ(objects[0]->GetGroup(), 0);
}

TEST(DiagramPage, TheCountOfSelectedObjectsFollowsEveryChange)
{
    // The page keeps its count while objects join and leave; every way a
    // selection changes, and every way an object comes and goes, is checked
    // against a walk over the objects.
    SStandalonePage s;
    auto objects = s.Fill(4);
    // Compares the page's stored count with a fresh walk after every step. No expected numbers are
    // written down, so a step can be added anywhere as long as a check follows it.
    const auto check = [&s](const char* step) {
        int walked = 0;
        for (int i = 0; i < s.page.GetSize(); ++i)
            walked += s.page.GetAt(i)->IsSelected() ? 1 : 0;
        EXPECT_EQ(s.page.HasOneSelected(), walked == 1) << step;
        EXPECT_EQ(s.page.GetSelectCount(), walked) << step;
    };
    check("none selected");
    auto* fresh = new CTrackedEntity(CRect(0, 20, 5, 25));
    // Selected before it has a page, so Add itself must take the selection into the count.
    fresh->Select(true, true);
    s.page.Add(fresh);
    check("a selected object added");
    objects[1]->Select(true, false);
    check("another selected");
    s.page.Remove(fresh);
    check("the first one removed");
    // Remove does not free the object, which is why the same pointer can go back in, still
    // selected.
    s.page.AddAt(0, fresh);
    check("put back at the front");
    objects[1]->Select(false, false);
    fresh->Select(false, false);
    check("both unselected");
    objects[2]->Select(true, false);
    check("one selected before it joins a group");
    for (CDiagramEntity* object : {objects[0], objects[2], objects[3]})
        object->SetGroup(7);
    // Selecting a grouped object selects its whole group, so one call changes the count by
    // several, and objects[2] must not be counted twice.
    objects[2]->Select(true, false);
    check("one of a group selected again selects the group");
    s.page.UnselectAll();
    check("all unselected");
    objects[3]->Select(true, false);
    check("one selected");
    auto* copy = new CTrackedEntity;
    // Made from a selected object and before it joins a page. PutBack must count it according to
    // the state it arrives in.
    copy->Copy(objects[3]);
    s.page.PutBack({copy}, {2});
    check("a copy of the selected one put back");
    // Clears an object that is already on the page, so the page has to learn of any change in its
    // selection.
    copy->Clear();
    check("the copy cleared");
    // From here objects[3] belongs to the test: the steps below no longer reach it, and it is
    // deleted at the end.
    s.page.RemoveAt(s.page.Find(objects[3]));
    check("the selected one taken out without notice");
    s.page.SelectAll();
    check("all selected");
    s.page.DeleteAllSelected();
    check("the selection deleted");
    // Returns the deleted objects to the page, and the count has to agree with the state they
    // return in.
    s.handler.Undo();
    check("the deletion undone");
    delete objects[3];
}

TEST(DiagramPage, ThePageRecordIsReadButNotApplied)
{
    SStandalonePage s;
    EXPECT_TRUE(s.page.FromString("paper:640,480;"));
    // Spaces around the name and before the numbers are accepted.
    EXPECT_TRUE(s.page.FromString(" paper : 1,2;"));
    // Refused are a missing or extra number, a different name, a record without values and a
    // second colon.
    for (const char* refused : {"paper:640;", "page:640,480;", "paper:1,2,3;", "paper", "paper:1:2,3;"})
        EXPECT_FALSE(s.page.FromString(refused)) << refused;
    // The accepted records named 640 by 480 and 1 by 2, yet the page keeps its starting size.
    EXPECT_EQ(s.page.GetVirtualSize(), QSize(300, 400));
}

TEST(DiagramPages, ARemovedPageIsNotFoundAndDestroyingTheCanvasFreesEveryPageOnce)
{
    const int before = CTrackedEntity::s_alive;
    {
        auto canvas = MakeCanvas();
        PutObject(*canvas, CRect(10, 10, 20, 20));
        for (int i = 1; i < 3; ++i) {
            auto* page =
                new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
            // Added straight to the page, without a step on the undo stack.
            page->AddWithoutUndo(new CTrackedEntity(CRect(i, i, 20, 20)));
            page->AddWithoutUndo(new CTrackedEntity(CRect(i, i, 30, 30)));
            canvas->InsertPage(page, i, false);
        }
        // One object on the first page and two on each of the two new ones.
        EXPECT_EQ(CTrackedEntity::s_alive, before + 5);
        canvas->ShowPage(1, false);
        CDiagramEntityContainer* second = canvas->GetCurrentContainer();
        canvas->ShowPage(0, false);
        canvas->RemovePage(1, false);
        EXPECT_EQ(canvas->GetPageCount(), 2);
        // The removed container is no longer in the list, so the request is ignored and page 0
        // stays shown.
        canvas->ShowPageOfContainer(second);
        EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
        // The removed page is the caller's now.
        delete second;
        // Deleting the page frees its two objects: 5 - 2 = 3 remain, on the pages that the canvas
        // still owns.
        EXPECT_EQ(CTrackedEntity::s_alive, before + 3);
    }
    // A page that was not freed would leave the count too high, and one freed twice would take it
    // too low or crash.
    EXPECT_EQ(CTrackedEntity::s_alive, before);
}
