// The mouse on the canvas: selecting, moving, resizing, placing, the rubber
// band and the page's own handles.
#include <QScrollBar>
#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "RecordingPrompts.h"

using namespace DiagramEditor;

TEST(DiagramMouse, SnapPutsADraggedObjectOnTheGridAClickChangesNothingAndOneGestureIsOneStep)
{
    auto canvas = MakeCanvas();
    canvas->SetSnapToGrid(true);
    // Left 13 and top 20 are off the 8-unit grid, so a click that snapped by mistake would show in
    // the rectangle.
    CTrackedEntity* object = PutObject(*canvas, CRect(13, 20, 53, 50));
    // Clicks select and change nothing: on the object, on it once selected,
    // on its corner handle, and a press that ends where it began.
    ClickAt(*canvas, QPoint(30, 30));
    EXPECT_TRUE(object->IsSelected());
    // Counted after the first click alone; the later clicks meet an object that is already
    // selected.
    EXPECT_EQ(canvas->Count(eObjectSelected), 1);
    ClickAt(*canvas, QPoint(30, 30));
    ClickAt(*canvas, QPoint(53, 50));
    PressAt(*canvas, QPoint(30, 30));
    MoveTo(*canvas, QPoint(30, 30));
    ReleaseAt(*canvas, QPoint(30, 30));
    EXPECT_EQ(object->GetRect(), CRect(13, 20, 53, 50));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 0);
    // No gesture so far recorded a step, so undo has nothing to take back.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object->GetRect(), CRect(13, 20, 53, 50));

    // Dragged by one pixel: released on the grid, one step.
    DragFromTo(*canvas, QPoint(30, 30), QPoint(31, 30));
    EXPECT_EQ(object->GetRect(), CRect(16, 24, 56, 54));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object->GetRect(), CRect(13, 20, 53, 50));
    // Redone because the next part grabs the corner of the snapped rectangle at 56, 54.
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    SavePicture(*canvas, "snapped");

    // The bottom-right handle dragged to 101 ends on 104; left and top stay.
    canvas->events.clear();
    PressAt(*canvas, QPoint(56, 54));
    // State 3 is entered by pressing a handle of the selected object. If the press missed the
    // handle, the moves below would test something else, hence ASSERT.
    ASSERT_EQ(canvas->GetInteractionState(), 3);
    MoveTo(*canvas, QPoint(80, 60));
    MoveTo(*canvas, QPoint(101, 61));
    ReleaseAt(*canvas, QPoint(101, 61));
    // Both dragged edges snap: 101 goes to 104 and 61 goes to 64.
    EXPECT_EQ(object->GetRect(), CRect(16, 24, 104, 64));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
    EXPECT_GE(canvas->Count(eObjectResizing), 2);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(object->GetRect(), CRect(16, 24, 56, 54));
}

TEST(DiagramMouse, AtZoomTwoTheGrabbedCornerFollowsThePointer)
{
    auto canvas = MakeCanvas(QSize(800, 900), QSize(300, 400));
    canvas->SetZoom(2.0);
    CTrackedEntity* object = PutObject(*canvas, CRect(40, 50, 80, 70));
    // The grab point lies 7 right of and 5 below the object's corner at 40, 50. That offset has to
    // hold for the whole drag: with the pointer at 100, 120 the corner is at 93, 115.
    PressAt(*canvas, QPoint(47, 55));
    MoveTo(*canvas, QPoint(100, 120));
    EXPECT_EQ(object->GetRect(), CRect(93, 115, 133, 135));
    // Three and one screen pixels are 1.5 and 0.5 page units at zoom 2, a point the page-based
    // MoveTo can't name. The expected corner therefore goes through ClientToPage, the same
    // conversion the canvas offers for pointer positions.
    const QPoint client = canvas->PageToClient(QPoint(100, 120)) + QPoint(3, 1);
    QTest::mouseMove(canvas->viewport(), client);
    const QPoint pointer = canvas->ClientToPage(client);
    EXPECT_EQ(QPoint(int(object->GetLeft()), int(object->GetTop())), pointer - QPoint(7, 5));
    MoveTo(*canvas, QPoint(150, 150));
    ReleaseAt(*canvas, QPoint(150, 150));
    EXPECT_EQ(object->GetRect(), CRect(143, 145, 183, 165));
    EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
    // Each of the three pointer moves sends a moving event, but the gesture is recorded once, on
    // release.
    EXPECT_EQ(canvas->Count(eSelectionMoving), 3);
    SavePicture(*canvas);
}

TEST(DiagramMouse, UnderRestraintOneTheSelectionStopsAtThePageEdgeAsABlock)
{
    auto canvas = MakeCanvas();
    canvas->SetRestraint(1);
    CTrackedEntity* left = PutObject(*canvas, CRect(100, 100, 150, 120));
    CTrackedEntity* right = PutObject(*canvas, CRect(200, 150, 260, 170));
    left->Select(true, false);
    right->Select(true, false);
    // The pointer asks for 100 right and 20 down, but the right object has just 40 left before the
    // page edge at 300. The whole selection takes the smaller step of 40, so the distance between
    // the two stays the same.
    DragFromTo(*canvas, QPoint(110, 110), QPoint(210, 130));
    EXPECT_EQ(right->GetRect(), CRect(240, 170, 300, 190));
    EXPECT_EQ(left->GetRect(), CRect(140, 120, 190, 140));
    // One step for both.
    EXPECT_EQ(canvas->Count(eMoveRecorded), 1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(left->GetRect(), CRect(100, 100, 150, 120));
    EXPECT_EQ(right->GetRect(), CRect(200, 150, 260, 170));
}

TEST(DiagramMouse, ClicksSelectToggleAndMoveTheSelection)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* a = PutObject(*canvas, CRect(20, 20, 60, 40));
    CTrackedEntity* b = PutObject(*canvas, CRect(100, 20, 140, 40));
    CTrackedEntity* tiny = PutObject(*canvas, CRect(199, 199, 200, 200));

    // A plain click also makes the object primary, the one that alignments follow.
    ClickAt(*canvas, QPoint(30, 30));
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(a->IsPrimary());
    // Ctrl adds to the selection instead of replacing it.
    ClickAt(*canvas, QPoint(110, 30), Qt::ControlModifier);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_TRUE(a->IsSelected());

    // A click on a selected object drags the whole selection.
    DragFromTo(*canvas, QPoint(30, 30), QPoint(40, 50));
    EXPECT_EQ(a->GetRect(), CRect(30, 40, 70, 60));
    EXPECT_EQ(b->GetRect(), CRect(110, 40, 150, 60));
    EXPECT_TRUE(b->IsSelected());

    // Ctrl-click takes it out of the selection.
    ClickAt(*canvas, QPoint(120, 50), Qt::ControlModifier);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(a->IsSelected());

    // A click without a move is a band around the point, grown by 1.
    ClickAt(*canvas, QPoint(200, 200));
    EXPECT_TRUE(tiny->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    ClickAt(*canvas, QPoint(250, 300));
    EXPECT_EQ(canvas->Page()->GetSelectCount(), 0);
}

TEST(DiagramMouse, TheRubberBandSelectsWhatLiesWhollyInsideIt)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* inside = PutObject(*canvas, CRect(20, 20, 60, 40));
    CTrackedEntity* across = PutObject(*canvas, CRect(90, 20, 130, 40));
    // The press has to land on empty page; on an object it would start a move. The band ends at
    // 10, 10, 100, 60, and the second object runs on to 130, so it is not selected.
    PressAt(*canvas, QPoint(10, 10));
    MoveTo(*canvas, QPoint(60, 40));
    MoveTo(*canvas, QPoint(100, 60));
    SavePicture(*canvas, "band");
    ReleaseAt(*canvas, QPoint(100, 60));
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(across->IsSelected());
    // Drawing a band changes no object and must leave no undo step.
    EXPECT_EQ(canvas->Count(eMoveRecorded), 0);
}

TEST(DiagramMouse, PlacingObjectsAndEscapingFromIt)
{
    auto canvas = MakeCanvas();
    auto* drawingTemplate = new CTrackedEntity;
    drawingTemplate->SetType("box");
    // From here the next press places an object instead of selecting, and the cross cursor shows
    // it.
    canvas->StartDrawingObject(drawingTemplate);
    EXPECT_EQ(canvas->GetCursorForPoint(QPoint(10, 10)), Qt::CrossCursor);
    // The object is added on the press already, at the minimum size of 1 by 1. The same drag then
    // pulls its bottom-right corner.
    PressAt(*canvas, QPoint(40, 50));
    ASSERT_EQ(canvas->GetObjectCount(), 1);
    // Looked up on the canvas, not taken from the template pointer.
    CDiagramEntity* placed = canvas->GetObjectAt(0);
    EXPECT_EQ(placed->GetType(), "box");
    EXPECT_EQ(canvas->Count(eObjectAdded), 1);
    MoveTo(*canvas, QPoint(100, 90));
    ReleaseAt(*canvas, QPoint(100, 90));
    EXPECT_EQ(placed->GetRect(), CRect(40, 50, 100, 90));
    // The addition and the sizing are two steps.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back the sizing alone and leaves the object as the press had placed it,
    // 1 by 1 at 40, 50.
    EXPECT_EQ(placed->GetRect(), CRect(40, 50, 41, 51));
    // The size is needed again: the last click of the test at 50, 60 must hit the object.
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);

    // Outside the page under a restraint nothing is placed.
    canvas->StartDrawingObject(new CTrackedEntity);
    // A negative x is off the page, which matters just because of the restraint.
    canvas->SetRestraint(1);
    ClickAt(*canvas, QPoint(-5, 50));
    EXPECT_EQ(canvas->GetObjectCount(), 1);

    canvas->StartDrawingObject(new CTrackedEntity);
    // Escape returns to state 0, where a click selects again. The click at 150, 200 would
    // otherwise have placed a second object.
    Key(*canvas, Qt::Key_Escape);
    EXPECT_EQ(canvas->GetInteractionState(), 0);
    ClickAt(*canvas, QPoint(150, 200));
    EXPECT_EQ(canvas->GetObjectCount(), 1);
    ClickAt(*canvas, QPoint(50, 60));
    EXPECT_TRUE(placed->IsSelected());
}

TEST(DiagramMouse, ThePageResizedWithItsHandleIsOneStepAndMovesObjectsBackOn)
{
    auto canvas = MakeCanvas();
    canvas->SetCanvasResizable(true);
    canvas->SetRestraint(1);
    CTrackedEntity* object = PutObject(*canvas, CRect(200, 300, 280, 380));
    // The page's handles can be grabbed once the page itself is selected, which a click on an
    // empty spot does. The events are cleared afterwards so that the counts start with the drag.
    ClickAt(*canvas, QPoint(150, 150));
    ASSERT_TRUE(canvas->IsFormSelected());
    canvas->events.clear();

    // The bottom-right corner of the 300 by 400 page; state 5 is the page resize.
    PressAt(*canvas, QPoint(300, 400));
    ASSERT_EQ(canvas->GetInteractionState(), 5);
    // At 290 by 390 the object, ending at 280, 380, still fits. At 250 by 360 it would stick out
    // by 30 and 20, so it is moved back by just that much, already during the drag.
    MoveTo(*canvas, QPoint(290, 390));
    MoveTo(*canvas, QPoint(250, 360));
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(250, 360));
    EXPECT_EQ(object->GetRect(), CRect(170, 280, 250, 360));
    SavePicture(*canvas, "page-resized");
    ReleaseAt(*canvas, QPoint(250, 360));
    EXPECT_EQ(canvas->Count(eCanvasResizing), 2);
    EXPECT_EQ(canvas->Count(eCanvasResized), 1);
    // Listeners must see the final event after the running ones.
    EXPECT_EQ(canvas->events.back(), eCanvasResized);

    // Page size and object position form one step: undoing just the page would leave the object
    // where the smaller page had pushed it.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(300, 400));
    EXPECT_EQ(object->GetRect(), CRect(200, 300, 280, 380));
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(250, 360));
    EXPECT_EQ(object->GetRect(), CRect(170, 280, 250, 360));
}

TEST(DiagramMouse, AClickOnAPageHandleWithoutMovingKeepsWhatCanBeRedone)
{
    auto canvas = MakeCanvas();
    canvas->SetCanvasResizable(true);
    // AddObject records a step, which the undo below turns into the redo that must survive.
    canvas->AddObject(new CTrackedEntity(CRect(10, 10, 20, 20)));
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    ClickAt(*canvas, QPoint(150, 150));
    // A press and release on the page's corner handle still reports the end of a resize, but the
    // size is unchanged. Recording it would drop the redo, and Ctrl+Y would no longer bring the
    // object back.
    ClickAt(*canvas, QPoint(300, 400));
    EXPECT_EQ(canvas->Count(eCanvasResized), 1);
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 1);
}

TEST(DiagramMouse, ARightClickSelectsTheObjectUnderItAlone)
{
    auto canvas = MakeCanvas();
    CTrackedEntity* a = PutObject(*canvas, CRect(20, 20, 60, 40));
    CTrackedEntity* b = PutObject(*canvas, CRect(100, 20, 140, 40));
    // Selected first, to show that the right click replaces the selection instead of adding to it.
    a->Select(true, false);
    // The object's menu then comes up; dismissed here.
    BvnTestPrompts().QueueCommand(0);
    PressAt(*canvas, QPoint(110, 30), {}, Qt::RightButton);
    ReleaseAt(*canvas, QPoint(110, 30), {}, Qt::RightButton);
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    // The shortcut in the text marks the object's menu; the canvas's own menu says plain Cut.
    EXPECT_EQ(BvnTestPrompts().Last().menuItems.front().text, "Cut\t Ctrl+X");
}
