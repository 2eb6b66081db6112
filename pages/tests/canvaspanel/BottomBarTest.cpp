/*
 * Tests the bar that sits under the form canvas by driving it like a user: typing in its edits,
 * clicking its links and pressing keys, then reading back both the bar and the canvas. The fixture
 * builds pages with two text boxes each, then the desk, then the bar on that desk. The tests
 * refresh the bar themselves with direct calls after a page or selection changes, so such a call
 * has to come before any check of what the bar shows. Undo is checked through Ctrl+Z sent to the
 * desk.
 */
#include "PageBottomBar.h"

#include <QLabel>

#include "CanvasPanelFixture.h"
#include "QletHyperLink.h"
#include "VisualFormObject.h"
#include "WidgetPictures.h"
#include "XComboBox.h"
#include "XEdit.h"

namespace {

constexpr unsigned kBarEdits[] = {CPageBottomBar::IDC_EDIT_LEFT, CPageBottomBar::IDC_EDIT_TOP,
                                  CPageBottomBar::IDC_EDIT_WIDTH, CPageBottomBar::IDC_EDIT_HEIGHT};

// The bottom bar under a canvas of pages pages titled "A", "B"...; page i
// holds a text box named "box<i>" and a second one "other<i>".
class BottomBarTest : public CanvasPanelFixture
{
protected:
    // The bar holds on to the fixture's desk, so it is destroyed before the base class tears down.
    void TearDown() override
    {
        bar.reset();
        CanvasPanelFixture::TearDown();
    }
    void MakeBar(int pages)
    {
        MakePages(document, pages);
        for (int i = 0; i < pages; ++i) {
            document.GetPageContainer()->GetPage(i)->SetPageTitle(QString(QChar('A' + i)));
            AddFormElement(document, eTextBox, QStringLiteral("box%1").arg(i), CRect(20, 30, 120, 52), i);
            AddFormElement(document, eTextBox, QStringLiteral("other%1").arg(i), CRect(20, 100, 300, 122), i);
        }
        // The desk has to exist before the bar, which takes its pointer and its window.
        MakeDesk();
        bar = std::make_unique<CPageBottomBar>(host->desk.get());
        bar->Create(host->desk->window());
        PlaceTool(bar.get(), 0, 600);
        bar->resize(800, bar->height());
        bar->HideBottomBar();
        bar->FillPageList();
    }
    // Controls are found by object name, which is the id in decimal. The result is null if no
    // child of type T has that name, and callers use it unchecked.
    template <class T> T* Control(unsigned id) const { return bar->findChild<T*>(QString::number(id)); }
    CXEdit* Edit(unsigned id) const { return Control<CXEdit>(id); }
    CQletHyperLink* Link(unsigned id) const { return Control<CQletHyperLink>(id); }
    // Keeps the order left, top, width, height and skips hidden edits, so the length of the list
    // also tells which edits are visible.
    QStringList Shown() const
    {
        QStringList shown;
        for (unsigned id : kBarEdits)
            if (Edit(id)->isVisible())
                shown << Edit(id)->text();
        return shown;
    }
    // The object named name on the shown page, selected alone and shown in the bar.
    CVisualFormObject* SelectShown(const QString& name)
    {
        // A missing name is recorded as a failure but does not stop the test, so a caller that
        // uses the result must check for null.
        for (int i = 0; i < host->desk->GetObjectCount(); ++i) {
            auto* object = dynamic_cast<CVisualFormObject*>(host->desk->GetObjectAt(i));
            if (object && object->GetName() == name) {
                host->desk->SelectObject(object);
                bar->UpdateObjPositionDisplay(object);
                return object;
            }
        }
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    void Type(unsigned id, const QString& text)
    {
        CXEdit* edit = Edit(id);
        // Selecting the old text makes the typed keys replace it; Return then commits the value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void ClickLink(unsigned id)
    {
        CQletHyperLink* link = Link(id);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(link->isVisible()) << id;
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }

    std::unique_ptr<CPageBottomBar> bar;
};

// One page switcher case. The shown index counts from 0, pageLink also covers the combo box, and a
// null picture means none is saved.
struct SPageSwitchCase
{
    int pages;
    int shown;
    bool pageLink;
    bool previous;
    bool next;
    const char* picture;
};

class BottomBarPagesTest : public BottomBarTest, public ::testing::WithParamInterface<SPageSwitchCase>
{
};

TEST_P(BottomBarPagesTest, ThePageSwitcherShowsOnlyTheWaysThatLeadSomewhere)
{
    const SPageSwitchCase& c = GetParam();
    MakeBar(c.pages);
    host->desk->ShowPage(c.shown, true);
    // Brings the links and tooltips up to date with the page just shown.
    bar->OnDisplayingAnotherPage();
    EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_PAGE)->isVisible(), c.pageLink);
    EXPECT_EQ(Control<CXComboBox>(CPageBottomBar::IDC_COMBO_PAGES)->isVisible(), c.pageLink);
    EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_PREV)->isVisible(), c.previous);
    EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_NEXT)->isVisible(), c.next);
    EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_PAGE)->toolTip(),
              QStringLiteral("\"%1\": Click here for page settings").arg(QChar('A' + c.shown)));
    // Tooltips count pages from 1. With index 1 of three shown, next reads "Page 3: C" and
    // previous "Page 1: A".
    if (c.next) {
        EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_NEXT)->toolTip(),
                  QStringLiteral("Page %1: %2").arg(c.shown + 2).arg(QChar('A' + c.shown + 1)));
    }
    if (c.previous) {
        EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_PREV)->toolTip(),
                  QStringLiteral("Page %1: %2").arg(c.shown).arg(QChar('A' + c.shown - 1)));
    }
    if (c.picture) {
        EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", c.picture).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BottomBarPagesTest,
                         ::testing::Values(SPageSwitchCase{1, 0, false, false, false, "bottombar-onepage"},
                                           SPageSwitchCase{2, 0, true, false, true, "bottombar-firstofpages"},
                                           SPageSwitchCase{2, 1, true, true, false, "bottombar-lastofpages"},
                                           SPageSwitchCase{3, 1, true, true, true, nullptr}));

TEST_F(BottomBarTest, TheComboAndTheArrowsShowOtherPagesAndGiveTheCanvasTheFocus)
{
    MakeBar(3);
    auto* combo = Control<CXComboBox>(CPageBottomBar::IDC_COMBO_PAGES);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "3");
    // Focus starts on the bar, so the later check proves that it moved to the canvas.
    bar->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(host->desk->hasFocus());
    bar->OnDisplayingAnotherPage();
    ClickLink(CPageBottomBar::IDC_LINK_NEXT);
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 2);
    bar->OnDisplayingAnotherPage();
    EXPECT_EQ(combo->currentText(), "3");
    // Index 2 is the last page, so asking for the next one stays there and does not wrap round.
    host->desk->ShowNextPage();
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 2);
    ClickLink(CPageBottomBar::IDC_LINK_PREV);
    EXPECT_EQ(host->desk->GetCurrentPageIndex(), 1);
}

TEST_F(BottomBarTest, TypedValuesMoveAndResizeTheSelectedObjectAsOneStep)
{
    MakeBar(1);
    CVisualFormObject* box = SelectShown("box0");
    ASSERT_NE(box, nullptr);
    const CRect before = box->GetRect();
    // Width and height are differences of the rectangle's edges: 120 - 20 = 100 and 52 - 30 = 22.
    EXPECT_EQ(Shown(), QStringList({"20", "30", "100", "22"}));
    EXPECT_EQ(Link(CPageBottomBar::IDC_LINK_NAME)->text(), "box0");
    EXPECT_TRUE(Edit(CPageBottomBar::IDC_EDIT_WIDTH)->isEnabled());
    EXPECT_FALSE(Edit(CPageBottomBar::IDC_EDIT_HEIGHT)->isEnabled());
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "bottombar-object").isEmpty());

    Type(CPageBottomBar::IDC_EDIT_WIDTH, "200");
    // The left edge stays at 20, so a width of 200 puts the right edge at 220.
    EXPECT_EQ(box->GetRect(), CRect(20, 30, 220, 52));
    Key(*host->desk, Qt::Key_Z, Qt::ControlModifier);
    // A single undo restores the whole rectangle. The same pointer is read afterwards, so undo
    // must keep the object alive.
    EXPECT_EQ(box->GetRect(), before);

    // Negative and non-numbers count as 0.
    SelectShown("box0");
    Type(CPageBottomBar::IDC_EDIT_LEFT, "-5");
    EXPECT_EQ(box->GetRect().left, 0);
    SelectShown("box0");
    Type(CPageBottomBar::IDC_EDIT_TOP, "x");
    EXPECT_EQ(box->GetRect().top, 0);

    // Enter without an edit changes nothing.
    SelectShown("box0");
    // Taken afresh, because the edits above have already moved the box to 0, 0.
    const CRect now = box->GetRect();
    QTest::keyClick(Edit(CPageBottomBar::IDC_EDIT_WIDTH), Qt::Key_Return);
    EXPECT_EQ(box->GetRect(), now);
}

TEST_F(BottomBarTest, TheFormSizeSnapsBackBelowItsContentAndOtherwiseIsOneStep)
{
    MakeBar(1);
    bar->DisplayFormSize();
    EXPECT_TRUE(bar->IsFormMode());
    // In form mode only width and height are visible, and they show the canvas size.
    EXPECT_EQ(Shown(), QStringList({"500", "400"}));
    EXPECT_FALSE(Link(CPageBottomBar::IDC_LINK_NAME)->isVisible());
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "bottombar-form").isEmpty());

    // The content is 280 wide, from 20 to 300.
    Type(CPageBottomBar::IDC_EDIT_WIDTH, "279");
    // 279 is one less than the content needs, so the canvas keeps its size and the edit returns to
    // 500.
    EXPECT_EQ(host->desk->GetCanvasSize(), QSize(500, 400));
    EXPECT_EQ(Shown(), QStringList({"500", "400"}));
    Type(CPageBottomBar::IDC_EDIT_WIDTH, "640");
    EXPECT_EQ(host->desk->GetCanvasSize(), QSize(640, 400));
    EXPECT_EQ(Shown(), QStringList({"640", "400"}));
    Key(*host->desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(host->desk->GetCanvasSize(), QSize(500, 400));

    bar->HideBottomBar();
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(BvnSaveWidgetPicture(bar.get(), "canvaspanel", "bottombar-hidden").isEmpty());
}

} // namespace
