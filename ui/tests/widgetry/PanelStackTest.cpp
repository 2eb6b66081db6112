// Panel stacks: placing headers and child dialogs, sections that collapse
// and expand, nesting, showing and finding panes.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "AutoSizerControl.h"
#include "ExpanderControl.h"
#include "InvalidArgException.h"
#include "PanelFixtures.h"
#include "SectionHeader2.h"
#include "WidgetPictures.h"

namespace {
constexpr int kStackWidth = 300;

// The caption boxes are measured when the headers are drawn.
void PaintStack(QWidget* window)
{
    // grab() paints the window and its children at once, without waiting for the event loop; the
    // picture itself is thrown away.
    window->grab();
}

QPoint CaptionCentre(CSectionHeader2* header)
{
    return header->GetCaptionBox().center().toPoint();
}

// An outer stack holding, as a fixed panel, a stack with a fixed panel 120
// pixels high and a collapsed section over a dialog 80 pixels high, and a
// panel below it that shows where the outer stack puts what follows.
struct SStackOfTwo
{
    QWidget host;
    CFixedTestPanel fixed{kStackWidth, 120};
    CFixedTestPanel sectionDialog{200, 80};
    CFixedTestPanel below{kStackWidth, 50};
    CAutoSizerControl outer;
    CAutoSizerControl stack;
    CSectionHeader2* header = nullptr;

    SStackOfTwo()
    {
        host.resize(400, 600);
        outer.Create(CRect(0, 0, kStackWidth, 100), &host);
        // With no margin here the inner stack starts at x = 0, so the 35 pixels seen in the tests
        // are the inner stack's own indent.
        outer.SetMargin(0);
        // The inner stack joins the outer one before it gets panes of its own. To the outer stack
        // it is just another child dialog, whose height decides where the panel below goes.
        outer.AddFixedPanel(&stack);
        outer.AddFixedPanel(&below);
        stack.AddFixedPanel(&fixed);
        stack.AddPane("Colours and Fonts", &sectionDialog);
        stack.Find(&sectionDialog, header);
        outer.ReArrangeAll();
        stack.ReArrangeAll();
        host.show();
        // Painting comes last, with the panes placed, so that the tests can ask for the caption
        // box straight away.
        PaintStack(&host);
    }
};
} // namespace

TEST(PanelStack, ACollapsedSectionShowsOnlyItsHeaderBelowTheFixedPanel)
{
    SStackOfTwo s;
    ASSERT_NE(s.header, nullptr);
    EXPECT_EQ(s.fixed.geometry(), QRect(35, 0, kStackWidth, 120));
    EXPECT_EQ(s.header->geometry(), QRect(0, 120, kStackWidth, 40));
    EXPECT_FALSE(s.header->IsExpanded());
    EXPECT_FALSE(s.sectionDialog.isVisible());
    // 120 for the panel and 40 for the header; the hidden dialog's 80 pixels count for nothing.
    EXPECT_EQ(s.stack.height(), 160);
    EXPECT_EQ(s.below.y(), 160);
}

TEST(PanelStack, AClickOnTheCaptionExpandsTheSectionAndTheOuterStackFollows)
{
    SStackOfTwo s;
    // The test asks for no re-arrangement: the click alone must resize the inner stack and move
    // what follows in the outer one.
    QTest::mouseClick(s.header, Qt::LeftButton, {}, CaptionCentre(s.header));

    EXPECT_TRUE(s.header->IsExpanded());
    EXPECT_TRUE(s.header->GetCaptionFont().bold());
    EXPECT_TRUE(s.sectionDialog.isVisible());
    EXPECT_EQ(s.sectionDialog.geometry(), QRect(35, 160, 200, 80));
    // 160 + 80 = 240 for the inner stack, and 50 more for the panel below makes 290.
    EXPECT_EQ(s.stack.height(), 240);
    EXPECT_EQ(s.below.y(), 240);
    EXPECT_EQ(s.outer.height(), 290);

    // A click on the caption again collapses it.
    PaintStack(&s.host);
    // The centre is asked for anew because an open section's caption is bold, and the repaint
    // above has measured it in that font.
    QTest::mouseClick(s.header, Qt::LeftButton, {}, CaptionCentre(s.header));
    EXPECT_FALSE(s.header->IsExpanded());
    EXPECT_FALSE(s.sectionDialog.isVisible());
    EXPECT_EQ(s.below.y(), 160);
}

TEST(PanelStack, OnlyTheCaptionBoxIsHotAndClickable)
{
    SStackOfTwo s;
    const QRectF box = s.header->GetCaptionBox();
    // The box reaches from the header's left edge to as far right of the
    // caption as the caption starts from that edge.
    ASSERT_EQ(box.left(), 0);
    // The point beside the caption is 5 pixels from the right edge, x = 295; the box must end
    // before 290 for it to be clearly outside.
    ASSERT_LT(box.right(), s.header->width() - 10);
    const QPoint beside(s.header->width() - 5, s.header->height() / 2);

    // sendEvent delivers the made-up move synchronously and without the real mouse pointer, so the
    // hot state can be checked on the next line.
    QMouseEvent overCaption(QEvent::MouseMove, CaptionCentre(s.header),
                            s.header->mapToGlobal(CaptionCentre(s.header)), Qt::NoButton, Qt::NoButton,
                            Qt::NoModifier);
    QApplication::sendEvent(s.header, &overCaption);
    EXPECT_TRUE(s.header->IsHot());
    // This second move ends inside the same header, so no leave event helps: the header has to
    // compare the position with the box.
    QMouseEvent away(QEvent::MouseMove, beside, s.header->mapToGlobal(beside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(s.header, &away);
    EXPECT_FALSE(s.header->IsHot());

    QTest::mouseClick(s.header, Qt::LeftButton, {}, beside);
    EXPECT_FALSE(s.header->IsExpanded());
    EXPECT_EQ(s.stack.height(), 160);
    // The right mouse button does not toggle either.
    QTest::mouseClick(s.header, Qt::RightButton, {}, CaptionCentre(s.header));
    EXPECT_FALSE(s.header->IsExpanded());
}

TEST(PanelStack, AChildThatWantsMoreRoomPushesThePanesBelowIt)
{
    SStackOfTwo s;
    // Grow reports to the inner stack through OnSizeChange, and the change has to travel on to the
    // outer one: 120 + 30 = 150 for the header, 150 + 40 = 190 for the panel below.
    s.fixed.Grow(30);
    EXPECT_EQ(s.header->y(), 150);
    EXPECT_EQ(s.stack.height(), 190);
    EXPECT_EQ(s.below.y(), 190);
}

TEST(PanelStack, ANestedStackHasSmallHeadersAndIsPlacedAtItsSize)
{
    QWidget host;
    host.resize(400, 400);
    CAutoSizerControl stack;
    stack.Create(CRect(0, 0, kStackWidth, 100), &host);
    CAutoSizerControl* nested = stack.AddAutoSizer("Advanced");
    CFixedTestPanel first(150, 60);
    CFixedTestPanel second(150, 70);
    nested->AddPane("Borders", &first);
    nested->AddPane("Margins", &second);
    CSectionHeader2* outerHeader = nullptr;
    CSectionHeader2* inner = nullptr;
    ASSERT_TRUE(stack.Find(nested, outerHeader));
    ASSERT_TRUE(nested->Find("Borders", inner));
    inner->SetExpanded(true);
    outerHeader->ExpandEx(true);
    stack.ReArrangeAll();

    EXPECT_EQ(stack.GetSectionHeight(), 40);
    EXPECT_EQ(nested->GetSectionHeight(), 20);
    EXPECT_EQ(nested->GetBgColor(), stack.GetBgColor());
    EXPECT_EQ(outerHeader->height(), 40);
    EXPECT_EQ(inner->height(), 20);
    EXPECT_EQ(inner->GetMargin(), 5);
    EXPECT_EQ(inner->GetTriangleSize(), 10);
    EXPECT_EQ(inner->GetCaptionFont().pixelSize(), 12);
    EXPECT_EQ(outerHeader->GetCaptionFont().pixelSize(), 24);
    // The start point is in screen coordinates, hence the subtraction. It lies margin, triangle,
    // margin from the left: 5 + 10 + 5 = 20.
    EXPECT_EQ(inner->GetTextStartPoint() - inner->mapToGlobal(QPoint(0, 0)), QPoint(2 * 5 + 10, 0));

    // Header 20, the first pane 60, the second header 20; the second pane is collapsed.
    EXPECT_EQ(nested->height(), 100);
    EXPECT_EQ(nested->geometry().topLeft(), QPoint(35, 40));
    EXPECT_EQ(stack.height(), 140);
}

TEST(PanelStack, ShowAllPanesBelowThisHidesTheLaterPanesOfThatChildOnly)
{
    QWidget host;
    CAutoSizerControl stack;
    stack.Create(CRect(0, 0, kStackWidth, 100), &host);
    CFixedTestPanel a(100, 30), b(100, 40), c(100, 50), stranger(100, 10);
    stack.AddFixedPanel(&a);
    stack.AddPane("Beta", &b);
    stack.AddFixedPanel(&c);
    stack.ReArrangeAll();
    ASSERT_EQ(stack.height(), 30 + 40 + 50);

    // A dialog that is no pane of this stack changes nothing, so the height stays 120.
    stack.ShowAllPanesBelowThis(&stranger, false);
    EXPECT_EQ(stack.height(), 120);
    // The host is never shown, so isVisible() would be false for every pane; isHidden() tells
    // whether the pane itself was hidden.
    EXPECT_FALSE(c.isHidden());

    stack.ShowAllPanesBelowThis(&a, false);
    EXPECT_TRUE(c.isHidden());
    // The section header goes along with the panel after it: 30 is left of 30 + 40 + 50.
    EXPECT_EQ(stack.height(), 30);
    EXPECT_FALSE(a.isHidden());

    stack.ShowAllPanesBelowThis(&a, true);
    // The section comes back as it was, collapsed: its header adds 40 and its dialog nothing.
    EXPECT_EQ(stack.height(), 120);
    EXPECT_EQ(c.y(), 70);
}

TEST(PanelStack, FindGivesTheFirstHeaderWhoseCaptionContainsTheText)
{
    QWidget host;
    CAutoSizerControl stack;
    stack.Create(CRect(0, 0, kStackWidth, 100), &host);
    CFixedTestPanel fixed(100, 30), fonts(100, 30), moreFonts(100, 30);
    stack.AddFixedPanel(&fixed);
    stack.AddPane("Text Fonts", &fonts);
    stack.AddPane("Heading Fonts", &moreFonts);

    // "Fonts" is in both captions and must give the first; "fonts" in lower case finds nothing,
    // since the match minds case.
    const struct
    {
        const char* text;
        IChildDialog* expected; // null: not found
    } cases[] = {{"Fonts", &fonts}, {"Heading", &moreFonts}, {"fonts", nullptr}, {"Borders", nullptr}};
    for (const auto& c : cases) {
        CSectionHeader2* header = nullptr;
        const bool found = stack.Find(QString::fromLatin1(c.text), header);
        EXPECT_EQ(found, c.expected != nullptr) << c.text;
        if (found) {
            CSectionHeader2* expected = nullptr;
            ASSERT_TRUE(stack.Find(c.expected, expected));
            EXPECT_EQ(header, expected) << c.text;
        }
    }
    CSectionHeader2* none = nullptr;
    EXPECT_FALSE(stack.Find(&fixed, none)) << "a fixed panel has no header";
    // Indexes start at 0 and count fixed panels as well.
    EXPECT_EQ(stack.FindIndexOf(&moreFonts), 2);
}

TEST(PanelStack, PaneIndexesOutsideTheStackAreRefused)
{
    QWidget host;
    CAutoSizerControl stack;
    stack.Create(CRect(0, 0, kStackWidth, 100), &host);
    CFixedTestPanel panel(100, 30);
    stack.AddFixedPanel(&panel);
    // With one pane the valid index is 0, so these are the nearest wrong values on either side.
    for (int index : {-1, 1}) {
        EXPECT_THROW(stack.ShowPane(index, false), CInvalidArgException) << index;
        EXPECT_THROW(stack.RemovePane(index), CInvalidArgException) << index;
    }
    EXPECT_EQ(stack.GetPaneCount(), 1);
}

// Child dialogs belong to whoever made them, also when they outlive the stack
// (here declared before it, so the stack goes first).
TEST(PanelStack, RemovingAPaneOrDestroyingTheStackLeavesTheChildDialogsToTheirCreators)
{
    QWidget host;
    CFixedTestPanel kept(100, 30), removed(100, 40);
    {
        // The inner block ends the stack's life while the host and both panels still exist.
        CExpanderControl stack;
        stack.Create(CRect(0, 0, kStackWidth, 200), &host);
        stack.AddPane("Kept", &kept);
        stack.AddFixedPanel(&removed);
        stack.AddAutoSizer("Nested");
        stack.ReArrangeAll();

        stack.RemovePane(1);
        EXPECT_EQ(stack.GetPaneCount(), 2);
        // Without a parent the panel is beyond the host's reach: a parent QWidget deletes its
        // children, and this one is a local variable.
        EXPECT_EQ(removed.parentWidget(), nullptr);
        EXPECT_TRUE(removed.isHidden());
        EXPECT_EQ(stack.FindIndexOf(&removed), -1);
    }
    // The stack's destructor must let go of this pane too, or Qt would delete it along with the
    // stack and the end of the test would destroy it a second time.
    EXPECT_EQ(kept.parentWidget(), nullptr);
}

TEST(PanelStack, PictureOfAnExpanderWithEveryKindOfPane)
{
    QWidget host;
    // The content comes to 360 pixels in a window 420 high, so the picture shows the whole stack
    // without scrolling.
    host.resize(360, 420);
    CExpanderControl expander;
    expander.Create(CRect(0, 0, 360, 420), &host);
    CFixedTestPanel fixed(300, 60, "A fixed panel: always shown", QColor(0xF2, 0xF2, 0xF2));
    CFixedTestPanel expanded(300, 90, "The dialog of an expanded section");
    CFixedTestPanel collapsed(300, 90, "Not shown");
    CFixedTestPanel nestedOpen(260, 50, "Inside the nested stack", QColor(0xE8, 0xF4, 0xDD));
    CFixedTestPanel nestedShut(260, 50, "Not shown");
    expander.AddFixedPanel(&fixed);
    expander.AddPane("Expanded section", &expanded);
    expander.AddPane("Collapsed section", &collapsed);
    CAutoSizerControl* nested = expander.AddAutoSizer("Nested stack");
    nested->AddPane("Small open header", &nestedOpen);
    nested->AddPane("Small closed header", &nestedShut);
    for (const char* caption : {"Expanded section", "Nested stack", "Small open header"}) {
        CSectionHeader2* header = nullptr;
        ASSERT_TRUE(expander.Find(caption, header) || nested->Find(caption, header)) << caption;
        header->SetExpanded(true);
    }
    expander.ReArrangeAll();
    host.show();

    EXPECT_TRUE(expanded.isVisible());
    EXPECT_FALSE(collapsed.isVisible());
    EXPECT_TRUE(nestedOpen.isVisible());
    EXPECT_FALSE(nestedShut.isVisible());
    // 60 + (40 + 90) + 40 + (40 + 20 + 50 + 20)
    EXPECT_EQ(expander.GetScroller().GetContentSize(Qt::Vertical), 360);
    EXPECT_FALSE(BvnSaveWidgetPicture(&host, "widgetry").isEmpty());
}

// A keyboard alone opens and closes every section: each header is a Tab stop
// between the controls before and after it, Space and Return flip it, a
// screen reader hears its caption and whether it is open, and what Tab
// reaches is scrolled into view.
TEST(PanelStack, HeadersAreTabStopsThatSpaceAndReturnOpenAndClose)
{
    QWidget host;
    host.resize(360, 300);
    auto* before = new QLineEdit(&host);
    before->setObjectName("before");
    before->setGeometry(0, 0, 100, 20);
    CExpanderControl expander;
    // The view is 270 pixels high and the first dialog 400, so moving through the open sections
    // calls for scrolling.
    expander.Create(CRect(0, 30, 360, 270), &host);
    CFixedTestPanel colours(300, 400, "Colours");
    CFixedTestPanel borders(300, 100, "Borders");
    auto* colour = new QLineEdit(&colours);
    colour->setObjectName("colour");
    auto* border = new QLineEdit(&borders);
    border->setObjectName("border");
    expander.AddPane("Colours and Fonts", &colours);
    expander.AddPane("Borders", &borders);
    CSectionHeader2* first = nullptr;
    CSectionHeader2* second = nullptr;
    ASSERT_TRUE(expander.Find("Colours", first));
    ASSERT_TRUE(expander.Find("Borders", second));
    expander.ReArrangeAll();
    host.show();
    host.activateWindow();
    // Keyboard focus needs an active window; without this wait focusWidget() could be null and the
    // first key would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();

    // Puts name and state into one string, for instance "Borders collapsed". A header that reports
    // neither state, or cannot take the focus, gives a different string and fails the comparison.
    const auto heard = [](CSectionHeader2* header) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(header);
        if (!face)
            return QString("none");
        const QAccessible::State state = face->state();
        return QString("%1 %2%3%4").arg(face->text(QAccessible::Name),
                                        state.expanded ? "expanded" : "",
                                        state.collapsed ? "collapsed" : "",
                                        state.focusable ? "" : " unfocusable");
    };
    EXPECT_EQ(heard(first), "Colours and Fonts collapsed");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Button);

    struct SStep
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus; // object name, or a header's caption
        bool firstOpen;
        bool secondOpen;
    };
    // The rows form one walk, each starting from the focus and sections the previous one left. A
    // closed section's controls are skipped: Tab goes from the first header to "colour" while it
    // is open, and straight to "Borders" in the last row, after Space has closed it.
    const SStep steps[] = {
        {Qt::Key_Tab, {}, "Colours and Fonts", false, false},
        {Qt::Key_Space, {}, "Colours and Fonts", true, false},
        {Qt::Key_Tab, {}, "colour", true, false},
        {Qt::Key_Tab, {}, "Borders", true, false},
        {Qt::Key_Return, {}, "Borders", true, true},
        {Qt::Key_Tab, {}, "border", true, true},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Borders", true, true},
        {Qt::Key_Enter, Qt::KeypadModifier, "Borders", true, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, "colour", true, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Colours and Fonts", true, false},
        {Qt::Key_Space, {}, "Colours and Fonts", false, false},
        {Qt::Key_Tab, {}, "Borders", false, false},
    };
    for (const SStep& step : steps) {
        // The key goes to whatever has the focus now, so a wrong step throws off the later ones as
        // well.
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        auto* header = qobject_cast<CSectionHeader2*>(focus);
        EXPECT_EQ(header ? header->text() : focus->objectName(), step.focus);
        EXPECT_EQ(first->IsExpanded(), step.firstOpen) << step.focus;
        EXPECT_EQ(second->IsExpanded(), step.secondOpen) << step.focus;
        EXPECT_EQ(colours.isVisible(), step.firstOpen);
        EXPECT_EQ(borders.isVisible(), step.secondOpen);
        // What has the focus lies inside the view (at the end of the stack
        // the scroll range leaves out its last pixel).
        const QRect shown(focus->mapTo(&expander, QPoint(0, 0)), focus->size());
        // QRect::bottom() is the last row inside, y + height - 1. In a view of 270 rows that is
        // 269 at most, and <= lets 270 pass for the pixel mentioned above.
        EXPECT_TRUE(shown.top() >= 0 && shown.bottom() <= expander.height())
            << step.focus << " at " << shown.y() << " of " << expander.height();
        // One row uses Return, the one that opens the second section while the first is open, so
        // the picture is taken with both open.
        if (step.key == Qt::Key_Return)
            EXPECT_FALSE(BvnSaveWidgetPicture(&host, "widgetry").isEmpty());
    }
    EXPECT_EQ(heard(first), "Colours and Fonts collapsed");
    EXPECT_EQ(heard(second), "Borders collapsed");
    second->ExpandEx(true);
    EXPECT_EQ(heard(second), "Borders expanded");

    // Other keys are the window's: Ctrl+Space flips nothing.
    QTest::keyClick(second, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(second->IsExpanded());
}
