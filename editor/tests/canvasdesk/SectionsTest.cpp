// Conditional sections on the canvas: full width, vertical moves that carry
// the elements inside, edges that other objects may not straddle, and the
// document's section lists.
#include <gtest/gtest.h>

#include "CanvasDeskTestSupport.h"
#include "FormSection.h"
#include "GroupItems.h"

namespace {
CFormPage* SectionPage(CFormData& document, int index)
{
    return document.GetPageContainer()->GetPage(index);
}

// A section of the document's page, loaded onto the canvas with it.
void AddSectionOf(CFormData& document, int page, int top, int bottom)
{
    // Only top and bottom are given; the width comes from the canvas. Call this before the
    // CDeskHost is built, so that the section is on the page when the page is loaded.
    auto* data = new CFormSectionData;
    data->SetRect(top, bottom);
    SectionPage(document, page)->AddSection(data);
}

// The index is the object's place on the canvas, not in the page's section list. Returns null if
// the object there is no section.
CFormSection* SectionAt(CCanvasDesk& desk, int index)
{
    return dynamic_cast<CFormSection*>(desk.GetObjectAt(index));
}

// Reads the rectangle stored in the document, not the one of the canvas object, so a move that
// never reached the data would fail. The name must exist, as the lookup isn't checked.
CRect ElementRect(CFormData& document, const QString& name)
{
    return document.GetElementContainer()->GetElementByName(name)->GetElementRect().GetRect();
}
} // namespace

TEST(FormSections, ANewSectionSpansTheCanvasOnceAddedAndFollowsItsWidth)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // Until it is added the section has a plain starting rectangle, 120 by 100, and owns its data,
    // since no page holds it yet.
    auto* section = new CFormSection(SectionPage(document, 0), &document);
    EXPECT_EQ(section->GetRect(), CRect(0, 0, 120, 100));
    EXPECT_TRUE(section->IsDataOwner());

    desk.AddObject(section);
    // Adding stretches the width to the page's 500 and leaves the height at 100.
    EXPECT_EQ(section->GetRect(), CRect(0, 0, 500, 100));
    ASSERT_EQ(SectionPage(document, 0)->GetSectionCount(), 1);
    EXPECT_EQ(SectionPage(document, 0)->GetSection(0), section->GetSectionData());
    EXPECT_EQ(section->GetSectionData()->GetBottomY(), 100);
    // Ownership has passed to the page along with the data. Were both owners, the data would be
    // deleted twice.
    EXPECT_FALSE(section->IsDataOwner());

    // Undo takes the data off the page and gives it back to the section object, which stays alive
    // for the redo.
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SectionPage(document, 0)->GetSectionCount(), 0);
    EXPECT_TRUE(section->IsDataOwner());
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(SectionPage(document, 0)->GetSectionCount(), 1);

    // Widening the page with its handle widens the section.
    desk.SetCanvasResizable(true);
    // The canvas's own right handle, not the section's. The grip is 8 px inside its corner, and a
    // pull of 100 takes the page and the section from 500 to 600.
    const CRect handle = desk.GetCanvasMarkerRect(DEHT_RIGHTMIDDLE);
    const QPoint grip(handle.left + 8, handle.top + 8);
    DragFromTo(desk, grip, grip + QPoint(100, 0));
    EXPECT_EQ(section->GetRect(), CRect(0, 0, 600, 100));
    SaveDeskPicture(desk);
}

TEST(FormSections, HandlesLieOutsideTheBandAndTheSidesHaveNone)
{
    CFormData document;
    // No page and no canvas are needed: the markers are worked out from the band passed in.
    CFormSection section(nullptr, &document);
    const CRect band(0, 100, 500, 200);
    // Markers are 16 px squares outside the band: above it from 100 - 16 = 84 to 100, below it
    // from 200 to 216. The middle ones are centred on x = 250, so they run from 242 to 258. The
    // sides give an empty rectangle and a blank cursor, and the corners resize vertically too
    // because the width is fixed.
    const struct
    {
        int hit;
        CRect marker;
        Qt::CursorShape cursor;
    } cases[] = {
        {DEHT_TOPLEFT, CRect(0, 84, 16, 100), Qt::SizeVerCursor},
        {DEHT_TOPMIDDLE, CRect(242, 84, 258, 100), Qt::SizeVerCursor},
        {DEHT_BOTTOMRIGHT, CRect(484, 200, 500, 216), Qt::SizeVerCursor},
        {DEHT_BOTTOMMIDDLE, CRect(242, 200, 258, 216), Qt::SizeVerCursor},
        {DEHT_LEFTMIDDLE, CRect(), Qt::BlankCursor},
        {DEHT_RIGHTMIDDLE, CRect(), Qt::BlankCursor},
        {DEHT_BODY, band, Qt::SizeVerCursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(section.GetSelectionMarkerRect(c.hit, band), c.marker) << c.hit;
        EXPECT_EQ(section.GetCursor(c.hit), c.cursor) << c.hit;
    }
    EXPECT_FALSE(section.IsHorizontalResizePossible());
    EXPECT_TRUE(section.IsSection());
    EXPECT_FALSE(section.IsFormElement());
}

TEST(FormSections, AnElementDroppedAcrossAnEdgeIsPulledWhollyInside)
{
    // The band runs from 100 to 200. Moved by 70, the first box would lie at 190 to 212, across
    // the bottom edge, so it is set to end at 198. Moved by 30, the second would lie at 90 to 112,
    // across the top, so it starts at 102. The height of 22 is kept.
    const struct
    {
        CRect start;
        QPoint by;
        CRect expected;
    } cases[] = {
        {CRect(40, 120, 160, 142), QPoint(0, 70), CRect(40, 176, 160, 198)}, // across the bottom: 2 above it
        {CRect(40, 60, 160, 82), QPoint(0, 30), CRect(40, 102, 160, 124)},   // across the top: 2 below it
        {CRect(40, 120, 160, 142), QPoint(0, 20), CRect(40, 140, 160, 162)}, // inside: untouched
    };
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 1, QSize(500, 400));
        AddSectionOf(document, 0, 100, 200);
        AddFormElement(document, eTextBox, "box", c.start, 0);
        CDeskHost host(document);
        // Gripped 10 px inside the element, so that the drag takes hold of its body and not of a
        // handle or the section behind it.
        const QPoint grip(c.start.left + 10, c.start.top + 10);
        DragFromTo(host.Desk(), grip, grip + c.by);
        EXPECT_EQ(ElementRect(document, "box"), c.expected) << c.start.top << " by " << c.by.y();
    }
}

TEST(FormSections, ASectionDroppedOnAnotherLandsBelowIt)
{
    // The first section, 50 to 100, would land at 220 to 270, inside the other, and goes to 300.
    // The second, 200 to 300, would land at 30 to 130, covering the other, and goes to 100. Both
    // keep their height.
    const struct
    {
        int moved;
        QPoint by;
        CRect expected;
    } cases[] = {
        {0, QPoint(0, 170), CRect(0, 300, 500, 350)},  // its top inside the other
        {1, QPoint(0, -170), CRect(0, 100, 500, 200)}, // over the other whole
    };
    for (const auto& c : cases) {
        CFormData document;
        MakePages(document, 1, QSize(500, 400));
        AddSectionOf(document, 0, 50, 100);
        AddSectionOf(document, 0, 200, 300);
        CDeskHost host(document);
        CFormSection* section = SectionAt(host.Desk(), c.moved);
        const CRect start = section->GetRect();
        const QPoint grip(250, start.top + 10);
        DragFromTo(host.Desk(), grip, grip + c.by);
        EXPECT_EQ(section->GetRect(), c.expected) << c.moved;
        // The data must hold the corrected position, not the one where the mouse let go.
        EXPECT_EQ(section->GetSectionData()->GetTopY(), c.expected.top);
        EXPECT_EQ(section->GetSectionData()->GetBottomY(), c.expected.bottom);
    }
}

TEST(FormSections, AMovedSectionCarriesTheElementsInsideUndoablyAndAResizeMovesNothing)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    AddSectionOf(document, 0, 100, 200);
    AddFormElement(document, eTextBox, "inside", CRect(40, 120, 160, 142), 0);
    AddFormElement(document, eTextBox, "outside", CRect(40, 300, 160, 322), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CFormSection* section = SectionAt(desk, 0);

    // x = 300 is right of both boxes, which end at 160, so the drag takes the section itself. It
    // moves by 40, and the box at 120 goes to 160.
    DragFromTo(desk, QPoint(300, 150), QPoint(300, 190));
    EXPECT_EQ(section->GetRect(), CRect(0, 140, 500, 240));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 160, 160, 182));
    EXPECT_EQ(ElementRect(document, "outside"), CRect(40, 300, 160, 322));
    SaveDeskPicture(desk);
    // The section and what it carried are one step: a single undo puts both back.
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(section->GetRect(), CRect(0, 100, 500, 200));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 120, 160, 142));
    Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 160, 160, 182));

    // The bottom handle lies below the band.
    ClickAt(desk, QPoint(300, 150));
    // The edge goes to the pointer, not by the distance dragged: gripped at 248 and released at
    // 278, the bottom becomes 278 and not 240 + 30 = 270.
    DragFromTo(desk, QPoint(250, 248), QPoint(250, 278));
    EXPECT_EQ(section->GetRect(), CRect(0, 140, 500, 278));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 160, 160, 182));

    // A rectangle set from outside carries the contents once.
    desk.SetSelectedObjectRect(0, 150, 500, 138);
    EXPECT_EQ(section->GetRect(), CRect(0, 150, 500, 288));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 170, 160, 192));
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 160, 160, 182));
}

// The generated page writes an element, and each item of a group, into the
// section its top lies in: the move carries exactly those, a field that runs
// past the page's right side or out of the band's bottom too, and leaves an
// item whose top lies below the band.
TEST(FormSections, AMovedSectionCarriesWhatItsPageHidesWithItWhateverItsSides)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    AddSectionOf(document, 0, 100, 200);
    // Runs to 560 on a page 500 wide. Its top, 120, is in the band, and that alone decides.
    AddFormElement(document, eTextBox, "wide", CRect(300, 120, 560, 142), 0);
    AddFormElement(document, eMultilineText, "tall", CRect(40, 170, 160, 230), 0);
    // Its top equals the band's bottom, 200, and counts as outside: the band takes in its top edge
    // but not its bottom one.
    AddFormElement(document, eTextBox, "below", CRect(200, 200, 280, 222), 0);
    // The group's own frame reaches past the band, so its items are judged one by one: "Card" at
    // 150 goes along, "Invoice" at 240 stays.
    auto* group = static_cast<CGroupElement*>(AddFormElement(document, eRadioGroup, "pay", CRect(20, 150, 140, 260), 0));
    group->AddItem(0, "Card", "card")->SetElementRect(20, 150, 120, 170);
    group->AddItem(0, "Invoice", "invoice")->SetElementRect(20, 240, 120, 260);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    CFormSection* section = SectionAt(desk, 0);

    // Up 60 px, gripped where no element lies.
    DragFromTo(desk, QPoint(450, 180), QPoint(450, 120));
    EXPECT_EQ(section->GetRect(), CRect(0, 40, 500, 140));
    EXPECT_EQ(ElementRect(document, "wide"), CRect(300, 60, 560, 82));
    EXPECT_EQ(ElementRect(document, "tall"), CRect(40, 110, 160, 170));
    EXPECT_EQ(ElementRect(document, "below"), CRect(200, 200, 280, 222)) << "its top is on the edge below";
    // Item positions are stored apart from the group's rectangle, so they are checked on the
    // items: 150 - 60 = 90 for the first, no change for the second.
    EXPECT_EQ(group->GetGroupItemArray()->GetAt(0)->GetElementRect().GetRect(), CRect(20, 90, 120, 110));
    EXPECT_EQ(group->GetGroupItemArray()->GetAt(1)->GetElementRect().GetRect(), CRect(20, 240, 120, 260));
    SaveDeskPicture(desk);

    // The undo has to restore the moved group item as well as the elements.
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(section->GetRect(), CRect(0, 100, 500, 200));
    EXPECT_EQ(ElementRect(document, "wide"), CRect(300, 120, 560, 142));
    EXPECT_EQ(ElementRect(document, "tall"), CRect(40, 170, 160, 230));
    EXPECT_EQ(group->GetGroupItemArray()->GetAt(0)->GetElementRect().GetRect(), CRect(20, 150, 120, 170));

    // A field past the page's side dragged down within the band lands where
    // it is dropped, not pulled up off the band's bottom (the canvas keeps it
    // within its sides).
    DragFromTo(desk, QPoint(320, 130), QPoint(320, 140));
    // The box moves by 10 to 130 to 152, well within the band. Left and right aren't compared,
    // since the canvas may shift them to fit the page.
    const CRect dropped = ElementRect(document, "wide");
    EXPECT_EQ(dropped.top, 130);
    EXPECT_EQ(dropped.bottom, 152);
}

TEST(FormSections, ASelectedElementInsideASelectedSectionMovesAndUndoesOnItsOwn)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    AddSectionOf(document, 0, 100, 200);
    AddFormElement(document, eTextBox, "inside", CRect(40, 120, 160, 142), 0);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // The first click selects the section, the second adds the box inside it. The box now has two
    // reasons to move: as selected and as contents.
    ClickAt(desk, QPoint(300, 150));
    ClickAt(desk, QPoint(60, 130), Qt::ShiftModifier);
    // A move of 30 takes the box from 120 to 150. Carried by the section as well, it would end at
    // 180.
    DragFromTo(desk, QPoint(300, 150), QPoint(300, 180));
    EXPECT_EQ(SectionAt(desk, 0)->GetRect(), CRect(0, 130, 500, 230));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 150, 160, 172)); // moved once
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SectionAt(desk, 0)->GetRect(), CRect(0, 100, 500, 200));
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 120, 160, 142));

    // Aligned to the section's left edge, and back.
    desk.LeftAlignSelected();
    // Both objects are still selected after the undo. The section's left edge is 0, so the box
    // shifts from 40 to 0 and keeps its width of 120.
    EXPECT_EQ(ElementRect(document, "inside"), CRect(0, 120, 120, 142));
    Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ElementRect(document, "inside"), CRect(40, 120, 160, 142));
}

TEST(FormSections, APastedSectionJoinsThePageItIsPastedOn)
{
    CFormData document;
    MakePages(document, 2, QSize(500, 400));
    AddSectionOf(document, 0, 100, 200);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    ClickAt(desk, QPoint(250, 150));
    Key(desk, Qt::Key_C, Qt::ControlModifier);
    // The copy must survive the change of page, and the paste must go to the page shown, not to
    // the one copied from.
    desk.ShowPage(1, true);
    Key(desk, Qt::Key_V, Qt::ControlModifier);
    // The second page starts empty, so the pasted section is its single object.
    ASSERT_EQ(desk.GetObjectCount(), 1);
    EXPECT_EQ(SectionPage(document, 0)->GetSectionCount(), 1);
    ASSERT_EQ(SectionPage(document, 1)->GetSectionCount(), 1);
    EXPECT_EQ(SectionPage(document, 1)->GetSection(0), SectionAt(desk, 0)->GetSectionData());
    // The two pages hold separate data; if they shared it, moving one section would move the
    // other.
    EXPECT_NE(SectionPage(document, 1)->GetSection(0), SectionPage(document, 0)->GetSection(0));
}

TEST(FormSections, ABandIsTintedBlueWithGreyEdgesAndLightMarkers)
{
    CFormData document;
    MakePages(document, 1, QSize(500, 400));
    AddSectionOf(document, 0, 100, 200);
    CDeskHost host(document);
    CCanvasDesk& desk = host.Desk();
    // Grid marks could fall on the sampled points and change their colours.
    desk.ShowGrid(false);
    // The section has to be selected for its markers to be drawn; the last check samples one.
    ClickAt(desk, QPoint(250, 150));
    const QImage picture = desk.viewport()->grab().toImage();
    SaveDeskPicture(desk);
    // Takes page coordinates and converts them to the viewport's, which are those of the grabbed
    // picture.
    const auto pixel = [&](int x, int y) { return picture.pixelColor(desk.PageToClient(QPoint(x, y))); };
    const QColor inside = pixel(250, 150);
    // Compares two channels instead of an exact colour, so the shade of the tint may change as
    // long as it stays blue.
    EXPECT_GT(inside.blue(), inside.red());
    // The edge is two-toned: dark grey at the band's top, 100, and lighter grey 2 px further in.
    // The tolerance of 30 is less than the 102 between the two greys, so they can't be mistaken
    // for each other.
    EXPECT_TRUE(PixelIs(picture, desk.PageToClient(QPoint(250, 100)).x(),
                        desk.PageToClient(QPoint(250, 100)).y(), QColor(0x66, 0x66, 0x66), 30));
    EXPECT_TRUE(PixelIs(picture, desk.PageToClient(QPoint(250, 102)).x(),
                        desk.PageToClient(QPoint(250, 102)).y(), QColor(0xCC, 0xCC, 0xCC), 30));
    // The marker spans 84 to 100, so y = 92 is its middle, away from any outline.
    EXPECT_EQ(pixel(250, 92), QColor(204, 204, 238)); // the top-middle marker
}
