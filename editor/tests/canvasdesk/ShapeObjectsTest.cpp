// The drawings: lines that change only along their length, boxes with a
// title set into the frame, and images that keep their proportions.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BoxStyles.h"
#include "CanvasDeskTestSupport.h"
#include "ColorObjects.h"
#include "ControlStyles.h"
#include "HTMLFont.h"
#include "ImageElement.h"
#include "PaintRecorder.h"
#include "ShapeObjects.h"
#include "SimpleBorderStyle.h"
#include "VisualElements.h"

namespace {
// A picture file of the size in dir.
QString WritePicture(const QTemporaryDir& dir, QSize size)
{
    // A new QImage has undefined pixels, hence the fill. The file is deleted with the
    // QTemporaryDir, so dir must outlive any loading of it, and a second call on the same dir
    // overwrites the first picture.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(70, 130, 180));
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    EXPECT_TRUE(image.save(path));
    return path;
}

// Compares with the path's stored points, the ends of segments and the control points of curves. A
// point halfway along a straight edge is not found.
bool PathPassesThrough(const QPainterPath& path, QPointF point)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (QPointF(path.elementAt(i)) == point)
            return true;
    return false;
}
} // namespace

TEST(ShapeObjects, ALineIsDrawnThroughItsMiddleAndOnlyItsLengthChanges)
{
    CFormData document;
    MakePages(document, 1);
    AddFormElement(document, eHorizLine, "across", CRect(20, 40, 220, 50), 0);
    AddFormElement(document, eVertLine, "down", CRect(300, 40, 310, 240), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // The cases share one canvas and a resize stays in force, so for each line the handle that
    // does nothing comes first and the one that changes the length last. The right handle dragged
    // from 224 to 264 makes 264 the right edge.
    const struct
    {
        const char* name;
        QRectF line;
        int handle;
        Qt::CursorShape cursor;
        QPoint grip;
        QPoint by;
        CRect expected;
    } cases[] = {
        // Drawn at top + 5; the bottom handle leaves it 10 high, the right
        // one takes the pointer.
        {"across", QRectF(20, 45, 200, 0), DEHT_BOTTOMMIDDLE, Qt::BlankCursor, QPoint(120, 54), QPoint(0, 30),
         CRect(20, 40, 220, 50)},
        {"across", QRectF(20, 45, 200, 0), DEHT_RIGHTMIDDLE, Qt::SizeHorCursor, QPoint(224, 45),
         QPoint(40, 0), CRect(20, 40, 264, 50)},
        {"down", QRectF(305, 40, 0, 200), DEHT_RIGHTMIDDLE, Qt::BlankCursor, QPoint(314, 140), QPoint(30, 0),
         CRect(300, 40, 310, 240)},
        {"down", QRectF(305, 40, 0, 200), DEHT_BOTTOMMIDDLE, Qt::SizeVerCursor, QPoint(305, 244),
         QPoint(0, 40), CRect(300, 40, 310, 284)},
    };
    for (const auto& c : cases) {
        CVisualFormObject* object = host.Object(c.name);
        ASSERT_NE(object, nullptr);
        CPaintRecorder recorder;
        {
            // The inner block ends the painter before the recorded calls are read.
            QPainter painter(&recorder);
            object->Draw(&painter, object->GetRect());
        }
        ASSERT_EQ(recorder.Count(SPaintCall::Lines), 1) << c.name;
        EXPECT_EQ(recorder.OfKind(SPaintCall::Lines)[0].bounds, c.line) << c.name;
        EXPECT_EQ(object->GetCursor(c.handle), c.cursor) << c.name << " " << c.handle;

        // Handles respond on a selected object, so the line is clicked first, 3 px inside its
        // corner and clear of them.
        ClickAt(desk, QPoint(object->GetRect().left + 3, object->GetRect().top + 3));
        DragFromTo(desk, c.grip, c.grip + c.by);
        EXPECT_EQ(object->GetRect(), c.expected) << c.name << " " << c.handle;
    }
    SaveDeskPicture(desk);
}

TEST(ShapeObjects, AnImageKeepsItsProportionsWhileAHandleIsDragged)
{
    QTemporaryDir dir;
    CFormData document;
    MakePages(document, 1);
    auto* element =
        static_cast<CImageElement*>(AddFormElement(document, eImage, "photo", CRect(20, 20, 220, 120), 0));
    // The picture is 400 by 200 and the rectangle 200 by 100, both 2 to 1, so loading leaves the
    // rectangle as it is.
    element->SetImageFile(WritePicture(dir, QSize(400, 200)));
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    auto* image = dynamic_cast<CVisualImage*>(host.Object("photo"));
    ASSERT_NE(image, nullptr);
    // The proportions come from the loaded picture, so this has to precede the drags.
    image->LoadImageW(0);
    EXPECT_EQ(image->GetRect(), CRect(20, 20, 220, 120));

    ClickAt(desk, QPoint(100, 60));
    // The edge follows the pointer to 320. A width of 300 at 2 to 1 needs a height of 150, so the
    // bottom becomes 170.
    DragFromTo(desk, QPoint(224, 70), QPoint(320, 70)); // the right handle to width 300
    EXPECT_EQ(image->GetRect(), CRect(20, 20, 320, 170));
    // Here the height leads: 140 - 20 = 120 asks for a width of 240, which puts the right edge at
    // 260.
    DragFromTo(desk, QPoint(170, 174), QPoint(170, 140)); // the bottom handle to height 120
    EXPECT_EQ(image->GetRect(), CRect(20, 20, 260, 140));
    EXPECT_EQ(element->GetElementRect().GetRect(), CRect(20, 20, 260, 140));
    SaveDeskPicture(desk);
    // Each drag is its own step, so one undo returns to the result of the first drag, not to the
    // start.
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(image->GetRect(), CRect(20, 20, 320, 170));
}

TEST(ShapeObjects, UpdateForAspectRatioFollowsTheLoadedPictureOrLeavesTheRectangle)
{
    QTemporaryDir dir;
    CFormData document;
    CVisualImage image(&document, nullptr);
    auto* element = static_cast<CImageElement*>(image.GetCreateFormElement());
    // No container holds this element, so the object is made its owner.
    image.SetElementOwner(true);
    CRect rect(0, 0, 140, 140);
    image.UpdateForAspectRatio(rect, CVisualImage::eMoveHeight); // nothing loaded
    EXPECT_EQ(rect, CRect(0, 0, 140, 140));

    element->SetImageFile(WritePicture(dir, QSize(300, 150)));
    image.LoadImageW(0);
    // The picture is 2 to 1 and the rectangle starts as a square of 140. eMoveHeight keeps the
    // height and doubles the width to 280; eMoveWidth keeps the width and halves the height to 70;
    // eMoveNone gives the same as eMoveHeight.
    const struct
    {
        CVisualImage::EMoveCode code;
        CRect expected;
    } cases[] = {
        {CVisualImage::eMoveHeight, CRect(0, 0, 280, 140)},
        {CVisualImage::eMoveWidth, CRect(0, 0, 140, 70)},
        {CVisualImage::eMoveNone, CRect(0, 0, 280, 140)},
    };
    for (const auto& c : cases) {
        // The rectangle is changed in place, so it is set back for each case.
        rect = CRect(0, 0, 140, 140);
        image.UpdateForAspectRatio(rect, c.code);
        EXPECT_EQ(rect, c.expected) << c.code;
    }
}

TEST(ShapeObjects, ARoundedTitledFrameUsesArcsNoLargerThanItsHeight)
{
    // Radius 10 would give arcs of 20; the frame is 12 high.
    const QPainterPath path = CVisualBoxElement::GetTitledFramePath(CRect(0, 20, 200, 32), 15, 60, 10);
    // The arc size is cut from 20 to the height, 12, so the arc ends 6 below the top, at 26. The
    // right side is drawn at 199, one less than the rectangle's 200.
    EXPECT_TRUE(PathPassesThrough(path, QPointF(199, 26)));  // the top-right arc ends half its size down
    EXPECT_FALSE(PathPassesThrough(path, QPointF(199, 30))); // where an arc of 20 would end
    // The path starts at 60, runs round the frame and stops at 15, leaving the stretch under the
    // title undrawn.
    EXPECT_EQ(path.elementAt(0), QPointF(60, 20));           // from the title's right end
    EXPECT_EQ(QPointF(path.elementAt(path.elementCount() - 1)), QPointF(15, 20)); // to its left end
}

TEST(ShapeObjects, ATitledBoxBreaksItsTopEdgeUnderTheTitleWhereItsBackgroundStarts)
{
    CFormData document;
    CVisualBoxElement object(&document);
    auto* box = static_cast<CBoxElement*>(object.GetCreateFormElement());
    object.SetElementOwner(true);
    box->SetTitle("Hi");
    CBoxElementStyle* style = box->GetStyle();
    style->GetBorderStyle()->SetWidth(2);
    style->GetBorderStyle()->GetColor()->SetColor(0x000000);
    // The lowest byte is red, so 0x00FFFF is yellow here and would be cyan in web order.
    style->GetBgStyle()->GetBgColor()->SetColor(0x00FFFF); // yellow
    // With a title background of its own the gap in the edge would be painted over, and the check
    // under the title would say nothing about the break.
    style->GetTitleBgColor()->SetTransparent();
    style->GetCurve()->SetCurve(0);
    QImage picture = BlankPicture(240, 140);
    {
        QPainter painter(&picture);
        object.Draw(&painter, CRect(10, 10, 210, 110));
    }
    SaveDrawnPicture(picture, "canvasdesk");
    const CRect title = box->GetTitleRect().GetRect();
    const CRect frame = box->GetOuterRect().GetRect();
    EXPECT_EQ(title.left, 15);
    // The frame starts half a title's height below the box's top of 10, so the title sits across
    // the edge.
    EXPECT_EQ(frame.top, 10 + title.Height() / 2);
    const int y = frame.top;
    EXPECT_TRUE(PixelIs(picture, title.right + 20, y, Qt::black, 40)); // the edge beside the title
    EXPECT_FALSE(PixelIs(picture, title.left + 1, y, Qt::black, 80));  // the gap under it
    // The samples lie 3 px above and 4 px below the edge, clear of the 2 px border, so they show
    // the background alone.
    EXPECT_TRUE(PixelIs(picture, 150, y - 3, Qt::white, 8));           // above the edge: no background
    EXPECT_TRUE(PixelIs(picture, 150, y + 4, QColor(255, 255, 0), 8)); // below it: the box's
}

TEST(ShapeObjects, EveryShapeOnACanvas)
{
    // Declared first and so destroyed last, after the canvas and document that use the picture in
    // it.
    QTemporaryDir dir;
    CFormData document;
    MakePages(document, 1);
    auto* box =
        static_cast<CBoxElement*>(AddFormElement(document, eBoxElement, "frame", CRect(20, 20, 260, 160), 0));
    box->SetTitle("Your details");
    box->GetStyle()->GetBorderStyle()->SetWidth(1);
    box->GetStyle()->GetBorderStyle()->GetColor()->SetColor(0x808080);
    box->GetStyle()->GetCurve()->SetCurveType(true);
    box->GetStyle()->GetCurve()->SetCurve(8);
    AddFormElement(document, eHorizLine, "across", CRect(20, 190, 260, 200), 0);
    AddFormElement(document, eVertLine, "down", CRect(290, 20, 300, 200), 0);
    static_cast<CImageElement*>(AddFormElement(document, eImage, "photo", CRect(320, 20, 470, 95), 0))
        ->SetImageFile(WritePicture(dir, QSize(400, 200)));
    // An image without a file must still get an object on the canvas.
    AddFormElement(document, eImage, "empty", CRect(320, 110, 470, 200), 0);
    CDeskHost host(document);
    for (const char* name : {"frame", "across", "down", "photo", "empty"})
        EXPECT_NE(host.Object(name), nullptr) << name;
    // The frame has a layer of its own, whatever the order in which the shapes were added.
    EXPECT_EQ(host.Object("frame")->GetZLayer(), 1);
    SaveDeskPicture(host.Desk());
}
