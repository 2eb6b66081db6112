// Keys on the canvas: steps, z-order, zoom, the clipboard keys, and the
// arrangements of the selection.
#include <gtest/gtest.h>

#include "CommandEvent.h"
#include "DiagramTestSupport.h"
#include "diagramframeids.h"

using namespace DiagramEditor;

namespace {
// Joins the names from index 0, the back, up to the last index, the front, so an order compares as
// one string such as ACDB.
QString ZOrder(CDiagramEditor& canvas)
{
    QString names;
    for (int i = 0; i < canvas.GetObjectCount(); ++i)
        names += canvas.GetObjectAt(i)->GetName();
    return names;
}
} // namespace

// Ctrl makes the step the grid's (8 screen pixels), snapping or not.
TEST(DiagramKeys, ArrowsMoveOrResizeTheSelectionByOneScreenPixelOrWithCtrlByAGridStep)
{
    // The expected rectangles start from 20, 20, 60, 40. One screen pixel is 2 page units at zoom
    // 0.5, hence 22; at zoom 2 it would be half a unit, and the step is held at 1. The Ctrl step
    // of 8 screen pixels shrinks to 4 units at zoom 2, hence 16. With snapping on, Down adds 8 and
    // snaps: top 28 goes to 32, and left 20 goes to 24 although the key is vertical. With Shift
    // just the dragged edge snaps: right 60 + 8 = 68 goes to 72.
    const struct
    {
        double zoom;
        bool snap;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CRect expected;
    } cases[] = {
        {1.0, false, Qt::Key_Right, {}, CRect(21, 20, 61, 40)},
        {0.5, false, Qt::Key_Right, {}, CRect(22, 20, 62, 40)},
        {2.0, false, Qt::Key_Right, {}, CRect(21, 20, 61, 40)},
        {1.0, false, Qt::Key_Up, {}, CRect(20, 19, 60, 39)},
        {1.0, true, Qt::Key_Down, {}, CRect(24, 32, 64, 52)},
        {1.0, false, Qt::Key_Right, Qt::ShiftModifier, CRect(20, 20, 61, 40)},
        {1.0, false, Qt::Key_Up, Qt::ShiftModifier, CRect(20, 20, 60, 39)},
        {1.0, true, Qt::Key_Right, Qt::ShiftModifier, CRect(20, 20, 72, 40)},
        {1.0, false, Qt::Key_Right, Qt::ControlModifier, CRect(28, 20, 68, 40)},
        {1.0, false, Qt::Key_Down, Qt::ControlModifier, CRect(20, 28, 60, 48)},
        {2.0, false, Qt::Key_Left, Qt::ControlModifier, CRect(16, 20, 56, 40)},
        {1.0, false, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, CRect(20, 20, 68, 40)},
    };
    for (const auto& c : cases) {
        // A new canvas for each case keeps the event count and the undo history from carrying
        // over.
        auto canvas = MakeCanvas();
        canvas->SetZoom(c.zoom);
        canvas->SetSnapToGrid(c.snap);
        CTrackedEntity* object = PutObject(*canvas, CRect(20, 20, 60, 40));
        // Never selected, so it must stay put whatever the key does.
        CTrackedEntity* other = PutObject(*canvas, CRect(100, 100, 120, 120));
        object->Select(true, false);
        Key(*canvas, c.key, c.modifiers);
        EXPECT_EQ(object->GetRect(), c.expected) << c.zoom << " " << c.key;
        EXPECT_EQ(other->GetRect(), CRect(100, 100, 120, 120));
        EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
        // One undo must restore the exact start, including the shift that snapping added on the
        // other axis.
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(object->GetRect(), CRect(20, 20, 60, 40));
    }
}

TEST(DiagramKeys, AStepAgainstTheEdgeRecordsNothing)
{
    auto canvas = MakeCanvas();
    // Restraint 1 holds objects on the page, which is 300 wide here. The object's right edge is
    // already at 300, so the step shrinks to nothing, and a step without effect must not enter the
    // undo history.
    canvas->SetRestraint(1);
    PutObject(*canvas, CRect(260, 20, 300, 40))->Select(true, false);
    Key(*canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->GetObjectAt(0)->GetRect(), CRect(260, 20, 300, 40));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 0);
}

TEST(DiagramKeys, PageKeysChangeTheZOrderOfTheOnlySelectedObject)
{
    // B starts at index 1. Ctrl+Page Up takes it past C and D to the end, plain Page Up past C
    // alone. Both Page Down rows give BACD because just A lies below B.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* order;
    } cases[] = {
        {Qt::Key_PageUp, Qt::ControlModifier, "ACDB"},
        {Qt::Key_PageDown, Qt::ControlModifier, "BACD"},
        {Qt::Key_PageUp, {}, "ACBD"},
        {Qt::Key_PageDown, {}, "BACD"},
    };
    for (const auto& c : cases) {
        auto canvas = MakeCanvas();
        for (const char* name : {"A", "B", "C", "D"})
            PutObject(*canvas, CRect(10, 10, 50, 50))->SetName(name);
        canvas->GetObjectAt(1)->Select(true, false);
        Key(*canvas, c.key, c.modifiers);
        EXPECT_EQ(ZOrder(*canvas), c.order) << c.key;
        // The z-order change is an undoable step as well, and undo puts B back at its old index.
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ZOrder(*canvas), "ABCD");
    }
    // Two selected: no change.
    auto canvas = MakeCanvas();
    for (const char* name : {"A", "B", "C"})
        PutObject(*canvas, CRect(10, 10, 50, 50))->SetName(name);
    // The z-order keys need exactly one selected object; with the whole page selected the order
    // stays as it was.
    canvas->SelectAll();
    Key(*canvas, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ZOrder(*canvas), "ABC");
}

TEST(DiagramKeys, KeypadMinusStopsAtTheSmallestZoom)
{
    auto canvas = MakeCanvas();
    // A keypad press changes the zoom by 0.01. The keypad modifier is what makes plus and minus
    // zoom keys.
    Key(*canvas, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), 1.01);
    // The plain plus key of the main keyboard is not the zoom key.
    Key(*canvas, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), 1.01);
    // From 1.01 a hundred presses reach 0.01, and the remaining twenty push against the limit.
    // Unchecked they would take the zoom through zero to about -0.19.
    for (int i = 0; i < 120; ++i)
        Key(*canvas, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), 0.01);
    EXPECT_GT(canvas->GetZoom(), 0.0);
    // Page coordinates come from dividing by the zoom, so 100 pixels are about 10000 units at
    // 0.01. A zoom that had slipped to nearly zero would go far beyond the bound.
    const QPoint page = canvas->ClientToPage(QPoint(100, 100));
    EXPECT_LT(std::abs(page.x()), 100000);
    SavePicture(*canvas, "smallest-zoom");
}

TEST(DiagramKeys, ClipboardAndSelectionKeys)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* a = PutObject(*canvas, CRect(10, 10, 30, 30));
    PutObject(*canvas, CRect(50, 10, 70, 30));
    Key(*canvas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(canvas->Page()->GetSelectCount(), 2);
    Key(*canvas, Qt::Key_A);
    EXPECT_EQ(canvas->Page()->GetSelectCount(), 2);

    // The copies are appended in the order of their originals, 10 right and 10 down, so index 2 is
    // the copy of a.
    Key(*canvas, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 4);
    EXPECT_EQ(canvas->GetObjectAt(2)->GetRect(), CRect(20, 20, 40, 40));
    // Insert adds two objects, not four, because after Ctrl+D the two copies are the selection.
    // Delete then removes just the two newest for the same reason.
    Key(*canvas, Qt::Key_Insert);
    EXPECT_EQ(canvas->GetObjectCount(), 6);
    Key(*canvas, Qt::Key_Delete);
    EXPECT_EQ(canvas->GetObjectCount(), 4);
    EXPECT_EQ(canvas->Count(eSelectionDeleted), 1);
    // The paste needs no copy key before it: the clipboard already holds two objects at this
    // point.
    Key(*canvas, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 6);
    Key(*canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 4);

    canvas->UnselectAll();
    a->Select(true, false);
    // Shift+Delete cuts. The clipboard count of 1 shows that a cut replaces what was held before
    // instead of adding to it.
    Key(*canvas, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 3);
    EXPECT_EQ(canvas->GetClipboard()->GetHeldObjectCount(), 1);
    // Six keys changed the page: Ctrl+D, Insert, Delete, Shift+Insert, Ctrl+X and Shift+Delete.
    // Undoing them takes the count from 3 through 4, 6, 4, 6 and 4 to 2.
    for (int i = 0; i < 6; ++i)
        Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 2);
}

TEST(DiagramKeys, SpacingThreeTouchingObjectsPutsThemFiveApartInOneStep)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* a = PutObject(*canvas, CRect(10, 10, 30, 20));
    // Put on the canvas before b although it lies to the right of b, so spacing has to go by
    // position and not by z-order.
    CTrackedEntity* c = PutObject(*canvas, CRect(70, 30, 80, 40));
    CTrackedEntity* b = PutObject(*canvas, CRect(30, 50, 70, 60));
    canvas->SelectAll();
    // The gaps are 0, so a spacing of 5 is used instead. a stays, b starts at 30 + 5 = 35 and ends
    // at 75, and c starts at 75 + 5 = 80.
    BvnSendCommand(canvas.get(), ID_SPACE_ACROSS);
    EXPECT_EQ(a->GetRect(), CRect(10, 10, 30, 20));
    EXPECT_EQ(b->GetRect(), CRect(35, 50, 75, 60));
    EXPECT_EQ(c->GetRect(), CRect(80, 30, 90, 40));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(b->GetRect(), CRect(30, 50, 70, 60));
    EXPECT_EQ(c->GetRect(), CRect(70, 30, 80, 40));

    // The average of the positive gaps is kept.
    b->SetRect(CRect(40, 50, 60, 60));
    c->SetRect(CRect(80, 30, 90, 40));
    canvas->ArrangeSelected(ARRANGE_SPACE_ACROSS);
    EXPECT_EQ(b->GetRect(), CRect(45, 50, 65, 60));
    EXPECT_EQ(c->GetRect(), CRect(80, 30, 90, 40));
}

TEST(DiagramKeys, AligningFollowsTheClickedObject)
{
    // The other object is 20 wide and 10 high and keeps its size when aligned: right gives 160 -
    // 20 = 140, bottom gives 130 - 10 = 120. Middle centres it on y 115, hence 110 to 120. The
    // size codes keep its left and top and take over width 60 or height 30.
    const struct
    {
        int code;
        CRect expectedOther;
    } cases[] = {
        {ARRANGE_LEFT, CRect(100, 80, 120, 90)},     {ARRANGE_RIGHT, CRect(140, 80, 160, 90)},
        {ARRANGE_TOP, CRect(10, 100, 30, 110)},      {ARRANGE_BOTTOM, CRect(10, 120, 30, 130)},
        {ARRANGE_SAME_WIDTH, CRect(10, 80, 70, 90)}, {ARRANGE_SAME_HEIGHT, CRect(10, 80, 30, 110)},
        {ARRANGE_SAME_SIZE, CRect(10, 80, 70, 110)}, {ARRANGE_MIDDLE, CRect(10, 110, 30, 120)},
    };
    for (const auto& c : cases) {
        auto canvas = MakeCanvas();
        CTrackedEntity* reference = PutObject(*canvas, CRect(100, 100, 160, 130));
        CTrackedEntity* other = PutObject(*canvas, CRect(10, 80, 30, 90));
        // The primary flag makes this the object the others follow; it must not move itself.
        reference->Select(true, true);
        other->Select(true, false);
        canvas->ArrangeSelected(c.code);
        EXPECT_EQ(other->GetRect(), c.expectedOther) << c.code;
        EXPECT_EQ(reference->GetRect(), CRect(100, 100, 160, 130)) << c.code;
    }
    // One object selected: nothing to align.
    auto canvas = MakeCanvas();
    PutObject(*canvas, CRect(100, 100, 160, 130))->Select(true, true);
    canvas->LeftAlignSelected();
    EXPECT_EQ(canvas->Count(eMoveRecorded), 0);
}
