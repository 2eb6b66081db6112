// Undo and redo: every kind of step, the owning of removed objects and pages,
// and the page an undone step belongs to.
#include <gtest/gtest.h>

#include "ActionDispatcher.h"
#include "ActionHandler.h"
#include "DiagramTestSupport.h"

namespace {
// Joins the names from index 0, the bottom of the page, to the top. With names of one letter the
// result reads as the drawing order: "xazb" means x lowest and b highest.
QString UndoOrder(const CDiagramEntityContainer& page)
{
    QString names;
    for (int i = 0; i < page.GetSize(); ++i)
        names += page.GetAt(i)->GetName();
    return names;
}

CTrackedEntity* Named(const QString& name, int layer = 999)
{
    // The rectangle is the same for each object, since these tests look at order and lifetime. The
    // caller owns the object until a page takes it.
    auto* object = new CTrackedEntity(CRect(0, 0, 10, 10), layer);
    object->SetName(name);
    return object;
}
} // namespace

TEST(DiagramUndo, AnAdditionComesBackByLayerAndAnUndoneOneIsFreedByTheNextStep)
{
    auto canvas = MakeCanvas();
    CDiagramEntityContainer* page = canvas->Page();
    page->AddWithoutUndo(Named("x", 0));
    page->AddWithoutUndo(Named("z", 999));
    // Taken after x and z are in place, so the differences below count only the objects added
    // later.
    const int alive = CTrackedEntity::s_alive;
    const int hooks = CTrackedEntity::s_afterAdding;
    page->AddObjects({Named("a", 1), Named("b", 999)});
    // Layers decide the places: a with layer 1 goes above x (0) and below z (999), while b shares
    // layer 999 with z and goes above it.
    EXPECT_EQ(UndoOrder(*page), "xazb");
    EXPECT_EQ(CTrackedEntity::s_afterAdding, hooks + 2);

    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(UndoOrder(*page), "xz");
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(UndoOrder(*page), "xazb");
    // The redo calls the hook again for both objects, and the undo calls it for none: 2 from the
    // addition and 2 from the redo.
    EXPECT_EQ(CTrackedEntity::s_afterAdding, hooks + 4);
    EXPECT_EQ(canvas->Count(DiagramEditor::eUndone), 1);
    EXPECT_EQ(canvas->Count(DiagramEditor::eRedone), 1);

    // Undone, then another step: nobody can bring them back, so they go.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // The undone a and b are off the page but still alive, because a redo could need them.
    EXPECT_EQ(CTrackedEntity::s_alive, alive + 2);
    page->AddObject(Named("c"));
    // The new step drops the redo side: a and b are freed (-2) and c is added (+1), so alive + 2
    // becomes alive + 1.
    EXPECT_EQ(CTrackedEntity::s_alive, alive + 1);
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    // With the redo side gone, Ctrl+Y changes nothing.
    EXPECT_EQ(UndoOrder(*page), "xzc");
}

// A deletion taken back puts every object where it stood among the others,
// however many there were and wherever they stood; a redo and another undo
// do the same.
TEST(DiagramUndo, DeletedObjectsComeBackToTheirPlaces)
{
    // The sets cover gaps in the middle, the bottom, the top, the whole page and every other
    // object. For "bd" the page keeps "ace", and the undo must put b back at index 1 and d at
    // index 3.
    for (const char* deleted : {"bd", "a", "e", "abcde", "ace"}) {
        SCOPED_TRACE(deleted);
        auto canvas = MakeCanvas();
        CDiagramEntityContainer* page = canvas->Page();
        for (const char* name : {"a", "b", "c", "d", "e"})
            page->AddWithoutUndo(Named(name));
        QString kept;
        for (int i = 0; i < page->GetSize(); ++i) {
            // A plain substring test is enough because each name is one letter.
            const bool selected = QString(deleted).contains(page->GetAt(i)->GetName());
            page->GetAt(i)->Select(selected, false);
            if (!selected)
                kept += page->GetAt(i)->GetName();
        }
        Key(*canvas, Qt::Key_Delete);
        EXPECT_EQ(UndoOrder(*page), kept);
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(UndoOrder(*page), "abcde");
        Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(UndoOrder(*page), kept);
        // The second undo shows that the redo recorded the places afresh or kept them, and did not
        // use them up.
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(UndoOrder(*page), "abcde");
    }
}

TEST(DiagramUndo, ToBottomAndToTopGoBackToTheirPlaces)
{
    const struct
    {
        int index;
        bool toTop;
        // The order expected after the move. Taking D (index 3) to the bottom gives "DABCE", and
        // taking B (index 1) to the top gives "ACDEB"; the last two cases carry an object from one
        // end to the other.
        const char* done;
    } cases[] = {{3, false, "DABCE"}, {1, true, "ACDEB"}, {0, true, "BCDEA"}, {4, false, "EABCD"}};
    for (const auto& c : cases) {
        // No canvas is needed: the page reports its steps through the dispatcher to this handler.
        // The three are declared in this order so that they are destroyed in reverse, the page
        // first and the handler last.
        CActionHandler handler(nullptr);
        CActionDispatcher dispatcher(&handler);
        CDiagramEntityContainer page(nullptr, nullptr, &dispatcher);
        for (const char* name : {"A", "B", "C", "D", "E"})
            page.Add(Named(name));
        CDiagramEntity* object = page.GetAt(c.index);
        if (c.toTop)
            page.Front(object);
        else
            page.Bottom(object);
        EXPECT_EQ(UndoOrder(page), c.done) << c.index;
        handler.Undo();
        EXPECT_EQ(UndoOrder(page), "ABCDE") << c.index;
        handler.Redo();
        EXPECT_EQ(UndoOrder(page), c.done) << c.index;
    }
}

TEST(DiagramUndo, OnePlaceUpOrDownSwapsWithTheNeighbour)
{
    CActionHandler handler(nullptr);
    CActionDispatcher dispatcher(&handler);
    CDiagramEntityContainer page(nullptr, nullptr, &dispatcher);
    for (const char* name : {"A", "B", "C"})
        page.Add(Named(name));
    // Up means towards the end of the list: A at index 0 changes places with B.
    page.Up(page.GetAt(0));
    EXPECT_EQ(UndoOrder(page), "BAC");
    // The index counts in the new order "BAC", so this moves C below A and gives "BCA".
    page.Down(page.GetAt(2));
    EXPECT_EQ(UndoOrder(page), "BCA");
    handler.Undo();
    handler.Undo();
    EXPECT_EQ(UndoOrder(page), "ABC");
    // Nothing more to undo, nothing to lose.
    handler.Undo();
    EXPECT_EQ(UndoOrder(page), "ABC");
}

TEST(DiagramUndo, ACanvasResizeMovesTheObjectsBackAndAgain)
{
    CActionHandler handler(nullptr);
    CActionDispatcher dispatcher(&handler);
    CDiagramEntityContainer page(nullptr, nullptr, &dispatcher);
    page.Add(new CTrackedEntity(CRect(120, 230, 150, 250)));
    page.Add(new CTrackedEntity(CRect(200, 300, 290, 390)));
    // Must come before the move and the new size, as it keeps the state that the undo goes back
    // to.
    page.SaveSizeForUndo();
    // The resize shrank the page and pushed the objects by (-8, -12).
    page.MoveAll(-8, -12);
    page.SetVirtualSize(282, 378, true);
    // Each edge moves by the offset: 120 - 8 = 112 and 230 - 12 = 218, while width and height
    // stay.
    EXPECT_EQ(page.GetAt(0)->GetRect(), CRect(112, 218, 142, 238));
    EXPECT_EQ(page.GetVirtualSize(), QSize(282, 378));

    handler.Undo();
    // This test never set 300 x 400; it is the size the page had when it was made, saved before
    // the resize.
    EXPECT_EQ(page.GetVirtualSize(), QSize(300, 400));
    EXPECT_EQ(page.GetAt(0)->GetRect(), CRect(120, 230, 150, 250));
    EXPECT_EQ(page.GetAt(1)->GetRect(), CRect(200, 300, 290, 390));
    handler.Redo();
    EXPECT_EQ(page.GetVirtualSize(), QSize(282, 378));
    // The lower right corner goes from (290, 390) to (282, 378), exactly the corner of the
    // shrunken page, so the redo has to repeat the move as well as the size.
    EXPECT_EQ(page.GetAt(1)->GetRect(), CRect(192, 288, 282, 378));
}

TEST(DiagramUndo, UndoingAStepOfAnotherPageShowsThatPageFirst)
{
    auto canvas = MakeCanvas();
    canvas->Page()->AddObject(Named("first"));
    auto* second = new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
    // InsertPage called directly records no step, so the next undo takes back the addition on page
    // 0 while page 1 is shown.
    canvas->InsertPage(second, 1, true);
    ASSERT_EQ(canvas->GetCurrentPageIndex(), 1);
    canvas->events.clear();

    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
    EXPECT_EQ(canvas->GetObjectCount(), 0);
    // The order matters: the page is shown first and the undo reported after it, so a listener
    // that hears of the undo already sees the right page.
    EXPECT_EQ(canvas->events, (std::vector<int>{DiagramEditor::ePageShown, DiagramEditor::eUndone}));
}

TEST(DiagramUndo, AnUndoneInsertedPageIsKeptForRedoAndFreedByTheNextStep)
{
    auto canvas = MakeCanvas();
    const int alive = CTrackedEntity::s_alive;
    auto* page = new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
    page->AddWithoutUndo(Named("on the new page"));
    // Going through the dispatcher records the insertion as a step, unlike a direct InsertPage.
    canvas->GetDispatcher()->DispatchInsertPage(canvas.get(), page, canvas->GetCurrentPageIndex());
    EXPECT_EQ(canvas->GetPageCount(), 2);
    EXPECT_EQ(canvas->GetCurrentContainer(), page);

    canvas->Undo();
    EXPECT_EQ(canvas->GetPageCount(), 1);
    EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
    canvas->Redo();
    EXPECT_EQ(canvas->GetPageCount(), 2);
    // The same pointer comes back: the history held the page itself and not a copy of it.
    EXPECT_EQ(canvas->GetCurrentContainer(), page);

    canvas->Undo();
    // The undone page is out of the canvas, yet its object lives on with it in the history.
    EXPECT_EQ(CTrackedEntity::s_alive, alive + 1);
    canvas->Page()->AddObject(Named("elsewhere"));
    // One object freed with its page and one added leave the count as it was.
    EXPECT_EQ(CTrackedEntity::s_alive, alive + 1); // the page went with its object
}

TEST(DiagramUndo, ClearingThePageLeavesNoStepThatCouldBringBackOrMoveItsObjects)
{
    auto canvas = MakeCanvas();
    CDiagramEntityContainer* page = canvas->Page();
    const int alive = CTrackedEntity::s_alive;
    page->AddObject(Named("a"));
    page->AddObject(Named("b"));
    // Puts one step on each side before the clear: the addition of a can be undone, that of b
    // redone.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(UndoOrder(*page), "a");

    canvas->ClearPage();
    EXPECT_EQ(page->GetSize(), 0);
    // Back to the starting count, so b is freed too, although it was off the page and held only by
    // its undone step.
    EXPECT_EQ(CTrackedEntity::s_alive, alive);
    // Neither step may touch the deleted objects.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(page->GetSize(), 0);

    // The page works on after the clear.
    page->AddObject(Named("c"));
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(page->GetSize(), 0);
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(UndoOrder(*page), "c");
}

namespace {
// A canvas of pages named "A", "B"... (one object each, named as its page).
std::unique_ptr<CRecordingCanvas> MakeNamedPages(const QString& names)
{
    auto canvas = MakeCanvas();
    // The canvas already has its first page, which becomes "A"; only the later names need new
    // pages.
    canvas->Page()->AddWithoutUndo(Named(names.left(1)));
    for (int i = 1; i < names.size(); ++i) {
        auto* page =
            new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
        page->AddWithoutUndo(Named(names.mid(i, 1)));
        // Inserted without being shown, so the first page stays current, and without a step, so a
        // test starts with an empty history.
        canvas->InsertPage(page, i, false);
    }
    return canvas;
}

// Reads the order of the pages from their single objects; a page without objects would not show up
// in the result.
QString PageOrder(const CRecordingCanvas& canvas)
{
    QString order;
    for (int i = 0; i < canvas.GetPageCount(); ++i)
        order += UndoOrder(*canvas.GetPageAt(i));
    return order;
}
} // namespace

TEST(DiagramUndo, ARemovedPageComesBackWithItsObjectsAndIsFreedOnceFromEitherStack)
{
    // Taken before a canvas exists, because the last check comes after the canvas is destroyed.
    const int before = CTrackedEntity::s_alive;
    // Decides who owns page A when the canvas dies: the removal step on the undo side (false), or
    // the canvas itself while the step waits on the redo side (true). Both must free the page
    // exactly once.
    for (const bool undone : {false, true}) {
        {
            auto canvas = MakeNamedPages("ABC");
            canvas->RemoveCurrentPage();
            EXPECT_EQ(PageOrder(*canvas), "BC");
            // The index stays 0, but the page there is now B.
            EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
            EXPECT_EQ(UndoOrder(*canvas->GetCurrentContainer()), "B");
            EXPECT_EQ(CTrackedEntity::s_alive, before + 3) << "the removal keeps the objects";

            canvas->Undo();
            EXPECT_EQ(PageOrder(*canvas), "ABC");
            EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
            EXPECT_EQ(UndoOrder(*canvas->GetCurrentContainer()), "A");
            canvas->Redo();
            EXPECT_EQ(PageOrder(*canvas), "BC");
            if (undone)
                canvas->Undo();
        }
        EXPECT_EQ(CTrackedEntity::s_alive, before) << undone;
    }
}

TEST(DiagramUndo, ADroppedRemovalFreesItsPageAndObjects)
{
    auto canvas = MakeNamedPages("AB");
    const int alive = CTrackedEntity::s_alive;
    canvas->ShowPage(1, false);
    canvas->RemoveCurrentPage();
    // The last page in the list was removed, so the one before it is shown.
    EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
    canvas->RemoveCurrentPage(); // the last page stays
    EXPECT_EQ(PageOrder(*canvas), "A");
    // This must bring B back at once: a step left by the refused removal would use up this undo.
    canvas->Undo();
    canvas->Undo(); // nothing more to undo
    EXPECT_EQ(PageOrder(*canvas), "AB");
    canvas->Redo();
    // The redone removal keeps B and its object in the history, so nothing is freed yet.
    EXPECT_EQ(CTrackedEntity::s_alive, alive);
    canvas->GetDispatcher()->GetHandler()->Clear();
    // Clearing the history drops the only owner of page B, and its one object goes with it.
    EXPECT_EQ(CTrackedEntity::s_alive, alive - 1);
}

TEST(DiagramUndo, PageMovesGoToTheirPlaceShowItAndGoBack)
{
    const struct
    {
        int shown;
        // A pointer to a member function, so one loop can run either move on the canvas.
        void (CDiagramEditor::*move)();
        const char* order;
        int shownAfter;
    } cases[] = {
        {0, &CDiagramEditor::MovePageRight, "BACD", 1},
        {1, &CDiagramEditor::MovePageToEnd, "ACDB", 3},
        {3, &CDiagramEditor::MovePageRight, "ABCD", 3},
        {3, &CDiagramEditor::MovePageToEnd, "ABCD", 3},
    };
    for (const auto& entry : cases) {
        auto canvas = MakeNamedPages("ABCD");
        canvas->ShowPage(entry.shown, false);
        (canvas.get()->*entry.move)();
        EXPECT_EQ(PageOrder(*canvas), entry.order) << entry.shown;
        // The moved page stays the shown one: B goes from index 1 to 3 in the second case, and the
        // index follows it.
        EXPECT_EQ(canvas->GetCurrentPageIndex(), entry.shownAfter) << entry.shown;
        EXPECT_EQ(canvas->GetCurrentContainer(), canvas->GetPageAt(entry.shownAfter));
        canvas->Undo();
        EXPECT_EQ(PageOrder(*canvas), "ABCD") << entry.shown;
        // The undo also shows the page at its old index. In the last two cases the page was
        // already at the end, so order and index stay as they were.
        EXPECT_EQ(canvas->GetCurrentPageIndex(), entry.shown) << entry.shown;
    }
}
