// The canvas window: where the paper lies, the grid, scroll bars, the wheel,
// panning and the pages.
#include <QCursor>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "DiagramTestSupport.h"

namespace {
// Grabs the viewport, not the whole widget, so at a device pixel ratio of 1 the image's pixels are
// client points. Results of GetPaperOrigin and PageToClient can then index the image directly.
QImage Grab(CDiagramEditor& canvas)
{
    return canvas.viewport()->grab().toImage();
}

// Compares one pixel with the grid's grey and nothing more, so anything else drawn in that grey
// passes too; the panning test uses this for its marker. The point must lie inside the image.
bool IsGridDot(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)) == QColor(0xC0, 0xC0, 0xC0);
}

void SendWheel(CDiagramEditor& canvas, int delta)
{
    const QPoint at(50, 50);
    // The pixel delta stays empty, so the canvas has to work from the angle delta, where 120 is
    // one notch of an ordinary wheel. sendEvent delivers before it returns, so callers can read
    // the scroll bar at once.
    QWheelEvent wheel(at, canvas.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas.viewport(), &wheel);
}
} // namespace

TEST(DiagramCanvas, ASmallPageIsCentredAndALargeOneStartsAtTheGap)
{
    auto small = MakeCanvas(QSize(800, 600), QSize(300, 400));
    // Half of the room left over on each axis: (800 - 300) / 2 = 250 and (600 - 400) / 2 = 100.
    EXPECT_EQ(small->GetPaperOrigin(), QPoint(250, 100));
    EXPECT_EQ(small->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(small->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Pixel (250, 300) is page point (0, 200), a multiple of the grid's spacing of 8 both ways.
    // With the grid on, a dot would stand there instead of plain paper.
    small->ShowGrid(false);
    const QImage image = Grab(*small);
    const QRgb paper = small->palette().color(QPalette::Base).rgb();
    const QRgb outside = small->palette().color(QPalette::Dark).rgb();
    // The paper covers 250 to 549 across and 100 to 499 down. The far edges, 250 + 300 = 550 and
    // 100 + 400 = 500, already belong to the surround.
    EXPECT_EQ(image.pixel(249, 300), outside);
    EXPECT_EQ(image.pixel(250, 300), paper);
    EXPECT_EQ(image.pixel(549, 499), paper);
    EXPECT_EQ(image.pixel(550, 499), outside);
    EXPECT_EQ(image.pixel(400, 500), outside);
    SavePicture(*small, "small");

    auto large = MakeCanvas(QSize(800, 600), QSize(1000, 900));
    EXPECT_EQ(large->GetPaperOrigin(), QPoint(20, 20));
    ASSERT_EQ(large->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    ASSERT_EQ(large->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The range takes in the gap on both sides.
    const QSize client = large->viewport()->size();
    // 1040 is the page's 1000 plus 20 on either side, and 940 is 900 plus the same. The part
    // visible at once is taken off, because the bar's value is an offset of the view.
    EXPECT_EQ(large->horizontalScrollBar()->maximum(), 1040 - client.width());
    EXPECT_EQ(large->verticalScrollBar()->maximum(), 940 - client.height());
    EXPECT_EQ(large->horizontalScrollBar()->pageStep(), client.width());
    large->SetHScroll(large->horizontalScrollBar()->maximum());
    // Scrolled to the end, the page's right edge is at 1000 + 20 - (1040 - width) = width - 20, so
    // the right gap is fully in view.
    EXPECT_EQ(large->PageToClient(QPoint(1000, 0)).x(), client.width() - 20);
    SavePicture(*large, "large-scrolled");
}

TEST(DiagramCanvas, ScrollBarsSettleWhereOneBarCallsForTheOther)
{
    // Pages just inside, at and just past the canvas's client area: showing
    // one bar narrows the area for the other, and a bar shown or hidden
    // resizes the window again while the bars are being set.
    for (const QSize page :
         {QSize(440, 260), QSize(430, 250), QSize(445, 250), QSize(430, 265), QSize(460, 280)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(page.width()).arg(page.height()).toStdString());
        // Plus gaps of 40, the page of 440 by 260 fills the 480 by 300 window exactly. The one of
        // 445 by 250 needs 485 across and so a horizontal bar; its 290 down then stops fitting if
        // that bar is more than 10 pixels thick. 430 by 265 is the same case turned round.
        auto canvas = MakeCanvas(QSize(480, 300), page);
        // Read after the bars have settled. The checks compare each bar with the area that is
        // finally left, so a bar that was needed only at an intermediate size would fail them.
        const QSize client = canvas->viewport()->size();
        const bool horizontal = canvas->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        const bool vertical = canvas->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        EXPECT_EQ(horizontal, page.width() + 40 > client.width());
        EXPECT_EQ(vertical, page.height() + 40 > client.height());
        if (horizontal) {
            // The range must come from the final width. A maximum worked out before the vertical
            // bar appeared would be short by that bar's width.
            EXPECT_EQ(canvas->horizontalScrollBar()->maximum(), page.width() + 40 - client.width());
        }
    }
}

TEST(DiagramCanvas, AtZoomTwoTheGridDotsAreSixteenPixelsApart)
{
    auto canvas = MakeCanvas(QSize(700, 900), QSize(300, 400));
    canvas->SetZoom(2.0);
    ASSERT_EQ(canvas->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QPoint origin = canvas->GetPaperOrigin();
    // Doubled, the page is 600 by 800, which leaves 100 on each axis, half of it on either side.
    // With its gaps it needs 640 by 840, still less than the window, hence no scroll bars.
    EXPECT_EQ(origin, QPoint(50, 50));
    const QImage image = Grab(*canvas);
    int dots = 0;
    // Every pixel of the picture is visited, so a dot off the grid or outside the paper shows up
    // as a wrong remainder or a wrong count.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsGridDot(image, x, y)) {
                ++dots;
                EXPECT_EQ((x - origin.x()) % 16, 0) << x << "," << y;
                EXPECT_EQ((y - origin.y()) % 16, 0) << x << "," << y;
            }
    // Columns stand at 0, 8, ... 296, which makes 38, since 304 would pass the width of 300. Rows
    // run from 0 to 400 and make 51, because the bottom edge itself still gets a row.
    EXPECT_EQ(dots, 38 * 51);
    // The last column at 296 (inside the right edge), the last row on the bottom edge.
    EXPECT_TRUE(IsGridDot(image, origin.x() + 592, origin.y() + 800));
    // 608 pixels are 304 page units, the first column past the right edge.
    EXPECT_FALSE(IsGridDot(image, origin.x() + 608, origin.y()));
    SavePicture(*canvas, "zoom2");
}

TEST(DiagramCanvas, ThePagesOwnHandlesSitOnTheZoomedCorners)
{
    auto canvas = MakeCanvas(QSize(700, 900), QSize(300, 400));
    canvas->SetCanvasResizable(true);
    canvas->SetZoom(2.0);
    // No object was put on this page, so the click selects the page itself, and its handles
    // appear.
    ClickAt(*canvas, QPoint(150, 200));
    ASSERT_TRUE(canvas->IsFormSelected());
    const QImage image = Grab(*canvas);
    const QPoint corner = canvas->PageToClient(QPoint(300, 400));
    // The corner maps to 50 + 600 = 650 and 50 + 800 = 850, just past the last paper pixel.
    // Sampling 2 pixels further in lands within the handle.
    EXPECT_EQ(QColor(image.pixel(corner - QPoint(2, 2))), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(canvas->PageToClient(QPoint(150, 400)) - QPoint(0, 2))), QColor(Qt::black));
    // Nothing drawn where the corner would be without the zoom.
    EXPECT_NE(QColor(image.pixel(canvas->PageToClient(QPoint(150, 200)))), QColor(Qt::black));
    SavePicture(*canvas);
}

TEST(DiagramCanvas, RemovingInsertingAndShowingPages)
{
    auto canvas = MakeCanvas();
    // The only page cannot be removed: the call returns the unchanged page count and sends no
    // event.
    EXPECT_EQ(canvas->RemovePage(0, true), 1);
    EXPECT_EQ(canvas->GetPageCount(), 1);
    EXPECT_TRUE(canvas->events.empty());

    CDiagramEntityContainer* first = canvas->Page();
    auto* second = new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher());
    // With false as the last argument the new page is inserted but not shown, so the insertion is
    // the only event and the first page stays current.
    canvas->InsertPage(second, 1, false);
    EXPECT_EQ(canvas->events, std::vector<int>{DiagramEditor::ePageInserted});
    EXPECT_EQ(canvas->GetCurrentContainer(), first);
    // With two pages, index 2 is past the end; nothing is removed and the count comes back as it
    // was.
    EXPECT_EQ(canvas->RemovePage(2, true), 2);

    canvas->events.clear();
    canvas->RemovePage(0, true);
    EXPECT_EQ(canvas->GetCurrentContainer(), second);
    EXPECT_EQ(canvas->GetCurrentPageIndex(), 0);
    // When the shown page goes, another is shown first, so ePageShown comes before ePageRemoved.
    EXPECT_EQ(canvas->events, (std::vector<int>{DiagramEditor::ePageShown, DiagramEditor::ePageRemoved}));
    // The canvas gives up a removed page without freeing it, so the test has to.
    delete first;
}

TEST(DiagramCanvas, APageInsertedBeforeTheShownOneKeepsTheShownIndexInStep)
{
    auto canvas = MakeCanvas();
    CDiagramEntityContainer* shown = canvas->Page();
    canvas->InsertPage(
        new CDiagramEntityContainer(canvas.get(), canvas->GetClipboard(), canvas->GetDispatcher()), 0, false);
    EXPECT_EQ(canvas->GetCurrentContainer(), shown);
    // The insertion pushes the shown page from index 0 to 1. With a stale 0, ShowPreviousPage
    // would find nothing before it and the steps below would not leave the shown page and return.
    EXPECT_EQ(canvas->GetCurrentPageIndex(), 1);
    canvas->ShowPreviousPage();
    EXPECT_NE(canvas->GetCurrentContainer(), shown);
    canvas->ShowNextPage();
    EXPECT_EQ(canvas->GetCurrentContainer(), shown);
}

TEST(DiagramCanvas, WheelNotchesAddUpToOneStepOfTenPixels)
{
    auto scrolled = MakeCanvas(QSize(400, 300), QSize(300, 900));
    auto fits = MakeCanvas(QSize(400, 300), QSize(100, 100));
    QScrollBar* bar = scrolled->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);
    // Three deltas of 40 reach 120 only on the last one, which then scrolls up by 10.
    for (int expected : {100, 100, 90}) {
        SendWheel(*scrolled, 40);
        EXPECT_EQ(bar->value(), expected);
    }
    // Without a range nothing scrolls and the notches are kept, for any canvas.
    SendWheel(*fits, 120);
    EXPECT_EQ(fits->verticalScrollBar()->value(), 0);
    // The 120 sent to the other canvas is still pending, so this 40 makes 160 and completes a step
    // at once. The remainder is therefore shared between canvases; one kept for each canvas would
    // leave the bar at 90.
    SendWheel(*scrolled, 40);
    EXPECT_EQ(bar->value(), 80);
    // Shows that the step used up its 120. Were 160 still pending, 120 would be left here and the
    // bar would move again.
    SendWheel(*scrolled, -40);
    EXPECT_EQ(bar->value(), 80);
    SendWheel(*scrolled, -120);
    EXPECT_EQ(bar->value(), 90);
}

TEST(DiagramCanvas, PanningNeedsAScrollBarAndFollowsThePointer)
{
    auto fits = MakeCanvas(QSize(800, 600), QSize(300, 400));
    const QPoint start(400, 300);
    QTest::mouseClick(fits->viewport(), Qt::MiddleButton, {}, start);
    // Without a scroll bar the middle button starts no panning, so the cursor stays an arrow even
    // 100 pixels away.
    EXPECT_EQ(fits->GetCursorForPoint(start + QPoint(100, 0)), Qt::ArrowCursor);

    auto large = MakeCanvas(QSize(400, 300), QSize(1000, 900));
    QTest::mouseClick(large->viewport(), Qt::MiddleButton, {}, QPoint(200, 150));
    EXPECT_EQ(large->GetCursorForPoint(QPoint(300, 150)), Qt::SizeHorCursor);
    EXPECT_EQ(large->GetCursorForPoint(QPoint(300, 250)), Qt::SizeFDiagCursor);
    // Only 10 pixels off on both axes, the point gets neither the diagonal nor the horizontal
    // shape.
    EXPECT_EQ(large->GetCursorForPoint(QPoint(210, 160)), Qt::SizeVerCursor);
    // The marker sits where the button went down.
    const QImage image = Grab(*large);
    // These pixels are page points 179 to 181 by 129 to 131. None is a multiple of 8, so the grey
    // found here is the marker and not a grid dot.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_TRUE(IsGridDot(image, 200 + dx, 150 + dy)) << dx << "," << dy;
    SavePicture(*large, "panning");
    // Each tick scrolls by a sixteenth of the pointer's distance from the origin.
    QCursor::setPos(large->viewport()->mapToGlobal(QPoint(360, 150)));
    // Polls for about two seconds at most instead of relying on a fixed number of ticks in a fixed
    // time.
    for (int wait = 0; wait < 200 && large->horizontalScrollBar()->value() < 20; ++wait)
        QTest::qWait(10);
    EXPECT_GE(large->horizontalScrollBar()->value(), 20);
    EXPECT_EQ(large->verticalScrollBar()->value(), 0);
    // A key stops it.
    Key(*large, Qt::Key_Shift);
    const int stopped = large->horizontalScrollBar()->value();
    // Lets the event loop run, so that a timer still ticking after the key would move the bar and
    // be noticed.
    QTest::qWait(50);
    EXPECT_EQ(large->horizontalScrollBar()->value(), stopped);
    EXPECT_EQ(large->GetCursorForPoint(QPoint(300, 150)), Qt::ArrowCursor);
}

TEST(DiagramCanvas, ZoomToFitShowsAnObjectLargerThanTheView)
{
    auto canvas = MakeCanvas(QSize(400, 300), QSize(2000, 2000));
    CTrackedEntity* big = PutObject(*canvas, CRect(100, 200, 1100, 700));
    PutObject(*canvas, CRect(1500, 1500, 1600, 1600));
    // Selecting also brings the object into view. At 1000 by 500 it cannot fit the window, so the
    // canvas zooms out instead of just scrolling.
    canvas->SelectObject(big);
    EXPECT_TRUE(big->IsSelected());
    EXPECT_TRUE(big->IsPrimary());
    EXPECT_EQ(canvas->events.back(), DiagramEditor::eObjectSelected);
    // The content runs from 100, 200 to 1600, 1600, with a handle's width around it.
    const QSize client = canvas->viewport()->size();
    // 1516 is 1500 + 2 * 8 and 1416 is 1400 + 2 * 8. The smaller ratio is the one at which both
    // directions fit.
    const double expected = qMin(client.width() / 1516.0, client.height() / 1416.0);
    EXPECT_DOUBLE_EQ(canvas->GetZoom(), expected);
    SavePicture(*canvas);

    // Without objects on the page there is nothing to fit.
    auto empty = MakeCanvas(QSize(400, 300), QSize(2000, 2000));
    // This object is never added to the page, so its own size, though larger than the view, must
    // not change the zoom.
    CTrackedEntity loose(CRect(0, 0, 1000, 1000));
    empty->ScrollObjectIntoView(&loose);
    EXPECT_DOUBLE_EQ(empty->GetZoom(), 1.0);

    // An object that fits is scrolled to the middle.
    auto roomy = MakeCanvas(QSize(400, 300), QSize(2000, 2000));
    CTrackedEntity* small = PutObject(*roomy, CRect(1000, 1000, 1100, 1100));
    roomy->SelectObject(small);
    EXPECT_DOUBLE_EQ(roomy->GetZoom(), 1.0);
    // Half of the width left beside the object goes to its left: with a client 380 wide, 1000 -
    // (380 - 100) / 2 = 860.
    EXPECT_EQ(roomy->horizontalScrollBar()->value(), 1000 - (roomy->viewport()->width() - 100) / 2);
}

TEST(DiagramCanvas, ObjectsPlacedAndSizedFromOutside)
{
    auto canvas = MakeCanvas();
    // Under this restraint objects are held inside the page, which the typed position below
    // depends on.
    canvas->SetRestraint(1);
    EXPECT_EQ(canvas->GetVisibleRect(), CRect(0, 0, 300, 400));
    auto* first = new CTrackedEntity(CRect(0, 0, 40, 20));
    canvas->AddNewObjectCentred(first);
    // Centred across the visible area, (300 - 40) / 2 = 130, but placed 20 from its top, not
    // halfway down.
    EXPECT_EQ(first->GetRect(), CRect(130, 20, 170, 40));
    EXPECT_TRUE(first->IsSelected());
    auto* second = new CTrackedEntity(CRect(0, 0, 40, 20));
    canvas->AddNewObjectCentred(second);
    // The centred place is taken by the first object, so the second moves on by 5 both ways.
    EXPECT_EQ(second->GetRect(), CRect(135, 25, 175, 45));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(canvas->Count(DiagramEditor::eObjectAdded), 2);

    // A typed position and size, kept on the page; one step.
    canvas->SetSelectedObjectRect(280, 10, 50, 30);
    // 280 + 50 would end at 330, so the object is pushed back by 30 until its right edge is at
    // 300. Its size is kept.
    EXPECT_EQ(second->GetRect(), CRect(250, 10, 300, 40));
    EXPECT_EQ(canvas->Count(DiagramEditor::eSelectedObjectRectSet), 1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(second->GetRect(), CRect(135, 25, 175, 45));
    // The second undo takes back the addition itself, which leaves only the first object.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 1);
    // Redo returns the second object, so that SelectAll really selects two.
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);

    // Two selected: nothing is set.
    canvas->SelectAll();
    canvas->SetSelectedObjectRect(0, 0, 10, 10);
    EXPECT_EQ(first->GetRect(), CRect(130, 20, 170, 40));
}

TEST(DiagramCanvas, ResizingThePageFromOutsideKeepsItsContentAndIsOneStep)
{
    auto canvas = MakeCanvas();
    PutObject(*canvas, CRect(10, 20, 120, 80));
    // The content reaches 120 by 80 from the page's corner: a page as small
    // as the content's own 110 by 60 would cut its right and bottom off.
    for (const QSize refused : {QSize(119, 500), QSize(500, 79), QSize(110, 60)}) {
        canvas->ResizeCanvasTo(refused.width(), refused.height());
        EXPECT_EQ(canvas->GetCanvasSize(), QSize(300, 400)) << refused.width() << "x" << refused.height();
    }
    EXPECT_EQ(canvas->Count(DiagramEditor::eCanvasResized), 0);

    // Exactly as far as the content reaches is still allowed, one pixel less was not.
    canvas->ResizeCanvasTo(120, 80);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(120, 80));
    canvas->ResizeCanvasTo(200, 250);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(200, 250));
    EXPECT_EQ(canvas->Count(DiagramEditor::eCanvasResized), 2);
    EXPECT_TRUE(canvas->GetCurrentContainer()->IsModified());
    // Each resize is one step.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(120, 80));
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetCanvasSize(), QSize(300, 400));
}

TEST(DiagramCanvas, PrintingDrawsThePageWithoutGridOrHandles)
{
    auto canvas = MakeCanvas();
    // Selected on purpose, so that there are handles to leave out. Print drops the selection, as
    // the count below shows.
    PutObject(*canvas, CRect(10, 10, 50, 30))->Select(true, false);
    QImage page(300, 400, QImage::Format_RGB32);
    // Red appears nowhere in the expected picture, so a spot that printing fails to cover stands
    // out.
    page.fill(Qt::red);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&page);
        canvas->Print(&painter, CRect(0, 0, 300, 400), 1.0);
    }
    EXPECT_EQ(canvas->Page()->GetSelectCount(), 0);
    EXPECT_EQ(page.pixel(10, 10), QColor(Qt::black).rgb());
    EXPECT_EQ(page.pixel(30, 20), canvas->palette().color(QPalette::Base).rgb());
    // No grid dot, no handle.
    EXPECT_EQ(page.pixel(8, 8), canvas->palette().color(QPalette::Base).rgb());
    EXPECT_EQ(page.pixel(200, 200), canvas->palette().color(QPalette::Base).rgb());
}

namespace {
// An object that shows where it is drawn, and counts its draws.
class CDrawnEntity : public CTrackedEntity
{
public:
    using CTrackedEntity::CTrackedEntity;
    // Draws since the test last set this to zero, which it does before each band.
    int draws = 0;
    // Passes the call on to the base class, so counting does not alter the picture that the bands
    // are compared with.
    void Draw(QPainter* painter, const CRect& rect) override
    {
        ++draws;
        CTrackedEntity::Draw(painter, rect);
    }
};
} // namespace

TEST(DiagramCanvas, APaintDrawsOnlyWhatShowsInTheExposedArea)
{
    auto canvas = MakeCanvas(QSize(400, 300), QSize(300, 3000));
    std::vector<CDrawnEntity*> objects;
    for (int i = 0; i < 100; ++i) {
        auto* object = new CDrawnEntity(CRect(10, 30 * i, 110, 30 * i + 20));
        canvas->GetCurrentContainer()->AddWithoutUndo(object);
        objects.push_back(object);
    }
    objects[55]->Select(true, false);
    // Client row y now shows page row y + 1480, because the gap of 20 scrolls along. The selected
    // object 55, at page 1650, stands at client row 170, so its handles are in the picture.
    canvas->SetVScroll(1500);
    // Both pictures are brought to one format, so that comparing them compares only what was
    // drawn.
    const QImage whole = Grab(*canvas).convertToFormat(QImage::Format_RGB32);

    // Each case repaints a band of the client area: every object that shows
    // in it is drawn, those far from it are not, and the band looks as in
    // the whole picture (objects, handles and grid dots).
    const int width = canvas->viewport()->width();
    const QRect bands[] = {canvas->viewport()->rect(), QRect(0, 100, width, 40), QRect(0, 0, width, 10)};
    for (const QRect& band : bands) {
        for (CDrawnEntity* object : objects)
            object->draws = 0;
        // Grabbing a part makes the canvas paint only that area, which is how the exposed region
        // is limited here.
        const QImage part = canvas->viewport()->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(part, whole.copy(band)) << band.y() << "+" << band.height();
        for (CDrawnEntity* object : objects) {
            // For example, object 53 covers page rows 1590 to 1610 and so client rows 110 to 130,
            // inside the band from 100 to 140: it must be drawn.
            const QRect onScreen = canvas->PageToClient(object->GetRect()).ToQRect();
            if (onScreen.intersects(band)) {
                EXPECT_GT(object->draws, 0) << object->GetTop();
            } else if (!onScreen.adjusted(-100, -100, 100, 100).intersects(band)) {
                EXPECT_EQ(object->draws, 0) << object->GetTop();
            }
        }
    }
}
