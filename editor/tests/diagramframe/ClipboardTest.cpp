// The in-memory clipboard: copies, pastes that move on, new group numbers,
// pages, and pastes of nothing.
#include <gtest/gtest.h>

#include "DiagramClipboardHandler.h"
#include "DiagramTestSupport.h"

namespace {
// Relies on pastes going to the end of the page's list: firstIndex is the object count before the
// paste, and everything from there on is new. The page keeps ownership of the objects returned.
std::vector<CDiagramEntity*> PastedObjects(CDiagramEntityContainer* page, int firstIndex)
{
    std::vector<CDiagramEntity*> objects;
    for (int i = firstIndex; i < page->GetSize(); ++i)
        objects.push_back(page->GetAt(i));
    return objects;
}
} // namespace

TEST(DiagramClipboard, PastesMoveOnAndGiveCopiedGroupsNewNumbersEachTime)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* grouped1 = PutObject(*canvas, CRect(10, 10, 50, 30), 5);
    CTrackedEntity* grouped2 = PutObject(*canvas, CRect(60, 10, 90, 30), 5);
    CTrackedEntity* loose = PutObject(*canvas, CRect(10, 40, 50, 60));
    PutObject(*canvas, CRect(100, 100, 120, 120)); // not selected
    for (CTrackedEntity* e : {grouped1, grouped2, loose})
        e->Select(true, false);
    Key(*canvas, Qt::Key_C, Qt::ControlModifier);
    // The fourth object was not selected, so it is not held.
    EXPECT_EQ(canvas->GetClipboard()->GetHeldObjectCount(), 3);

    Key(*canvas, Qt::Key_V, Qt::ControlModifier);
    const auto first = PastedObjects(canvas->Page(), 4);
    ASSERT_EQ(first.size(), 3u);
    // Each paste lands 10 further right and down than the one before: 10, 10 becomes 20, 20 here
    // and 30, 30 the next time.
    EXPECT_EQ(first[0]->GetRect(), CRect(20, 20, 60, 40));
    EXPECT_EQ(first[2]->GetRect(), CRect(20, 50, 60, 70));
    // The two copies stay together, but under a number of their own. With 5 they would join the
    // originals' group. Group 0 means no group, so the loose copy keeps it.
    EXPECT_EQ(first[0]->GetGroup(), first[1]->GetGroup());
    EXPECT_NE(first[0]->GetGroup(), 5);
    EXPECT_NE(first[0]->GetGroup(), 0);
    EXPECT_EQ(first[2]->GetGroup(), 0);
    // The pasted objects are the selection now.
    EXPECT_FALSE(grouped1->IsSelected());
    EXPECT_TRUE(first[1]->IsSelected());
    SavePicture(*canvas, "pasted");

    Key(*canvas, Qt::Key_V, Qt::ControlModifier);
    const auto second = PastedObjects(canvas->Page(), 7);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0]->GetRect(), CRect(30, 30, 70, 50));
    EXPECT_EQ(second[0]->GetGroup(), second[1]->GetGroup());
    // The number is drawn anew at each paste and not at the copy, otherwise both pastes would form
    // one group.
    EXPECT_NE(second[0]->GetGroup(), first[0]->GetGroup());
    EXPECT_NE(second[0]->GetGroup(), 5);

    // One paste is one step.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // Ten objects were on the page, and one undo takes away all three of the last paste.
    EXPECT_EQ(canvas->GetObjectCount(), 7);
}

TEST(DiagramClipboard, ACopyOnOnePagePastesOnAnother)
{
    auto canvas = MakeCanvas();
    PutObject(*canvas, CRect(10, 10, 40, 40))->Select(true, false);
    canvas->Copy();
    auto* second = new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
    // The page is shown as it is inserted, because Paste works on the current page.
    canvas->InsertPage(second, 1, true);
    canvas->Paste();
    ASSERT_EQ(second->GetSize(), 1);
    // The shift of 10 applies on another page as well, and the pasted object's parent is the page
    // it landed on.
    EXPECT_EQ(second->GetAt(0)->GetRect(), CRect(20, 20, 50, 50));
    EXPECT_EQ(second->GetAt(0)->GetParent(), second);
    canvas->ShowPage(0, false);
    EXPECT_EQ(canvas->GetObjectCount(), 1);
}

TEST(DiagramClipboard, PastesStopAtThePageEdgeUnderARestraint)
{
    auto canvas = MakeCanvas();
    canvas->SetRestraint(1);
    PutObject(*canvas, CRect(250, 350, 290, 390))->Select(true, false);
    canvas->Copy();
    canvas->Paste();
    canvas->Paste();
    // The first paste already touches the corner at 300, 400. The second would reach 310, 410 and
    // is held at the same place.
    EXPECT_EQ(canvas->Page()->GetAt(2)->GetRect(), CRect(260, 360, 300, 400));
}

TEST(DiagramClipboard, StepsOfNothingKeepWhatCanBeRedone)
{
    // A paste with nothing held, an empty addition and a Del with nothing
    // selected add no step, so the undone step can still be redone.
    const std::function<void(CRecordingCanvas&)> nothings[] = {
        [](CRecordingCanvas& c) { Key(c, Qt::Key_V, Qt::ControlModifier); },
        [](CRecordingCanvas& c) { c.AddObjects({}); },
        [](CRecordingCanvas& c) { Key(c, Qt::Key_Delete); },
    };
    // Each case gets a fresh canvas with one undone addition. A real new step would discard what
    // can be redone, and the final redo would then bring nothing back.
    for (const auto& nothing : nothings) {
        auto canvas = MakeCanvas();
        canvas->AddObject(new CTrackedEntity(CRect(10, 10, 20, 20)));
        canvas->UnselectAll();
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(canvas->GetObjectCount(), 0);
        nothing(*canvas);
        Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(canvas->GetObjectCount(), 1);
    }
}

TEST(DiagramClipboard, HeldCopiesAreToldWhenTheyComeAndGo)
{
    // These counters are static and shared by the whole test program, so the test compares against
    // their starting values and not against zero.
    const int holds = CTrackedEntity::s_clipboardHolds;
    const int alive = CTrackedEntity::s_alive;
    {
        auto canvas = MakeCanvas();
        PutObject(*canvas, CRect(10, 10, 20, 20))->Select(true, false);
        PutObject(*canvas, CRect(30, 10, 40, 20))->Select(true, false);
        canvas->Copy();
        EXPECT_EQ(CTrackedEntity::s_clipboardHolds, holds + 2);
        // A copy of nothing empties the clipboard.
        canvas->UnselectAll();
        canvas->Copy();
        EXPECT_EQ(CTrackedEntity::s_clipboardHolds, holds);
        EXPECT_EQ(canvas->GetClipboard()->GetHeldObjectCount(), 0);
        canvas->SelectAll();
        // Two copies are held again as the canvas goes out of scope. Both counters must then fall
        // back, so the clipboard has to release and free what it still holds.
        canvas->Copy();
    }
    EXPECT_EQ(CTrackedEntity::s_clipboardHolds, holds);
    EXPECT_EQ(CTrackedEntity::s_alive, alive);
}
