// Scrolling panel windows: lines, pages, the thumb, the wheel and size
// changes, and bringing a header into view.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ExpanderControl.h"
#include "PaneScroller.h"
#include "PanelFixtures.h"
#include "ScrollDlgCtrl.h"
#include "SectionHeader2.h"
#include "WidgetPictures.h"

namespace {
// An expander 300 x 200 whose panes are 500 pixels high together.
struct STallExpander
{
    QWidget host;
    CFixedTestPanel top{250, 100};
    CFixedTestPanel middle{250, 360};
    CFixedTestPanel last{250, 40};
    CExpanderControl expander;

    STallExpander()
    {
        host.resize(400, 400);
        expander.Create(CRect(0, 0, 300, 200), &host);
        expander.AddFixedPanel(&top);
        expander.AddFixedPanel(&middle);
        expander.AddFixedPanel(&last);
        expander.ReArrangeAll();
        host.show();
    }
    CPaneScroller& Scroller() { return expander.GetScroller(); }
    QScrollBar* Bar() { return Scroller().GetScrollBar(Qt::Vertical); }
    int Pos() { return Scroller().GetScrollPos(Qt::Vertical); }
};

void SendWheel(QWidget* target, int angleDelta)
{
    const QPoint at(10, 10);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}
} // namespace

TEST(PaneScroll, TheBarsStepsStopAtTheLastPositionAndAtTheTop)
{
    STallExpander s;
    ASSERT_TRUE(s.Bar()->isVisible());
    EXPECT_EQ(s.Scroller().GetPageSize(Qt::Vertical), 200);
    EXPECT_EQ(s.Scroller().GetContentSize(Qt::Vertical), 500);

    // Each action as the bar's arrows, trough and thumb give it.
    const struct
    {
        QAbstractSlider::SliderAction action;
        int expected;
    } steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 60},  {QAbstractSlider::SliderPageStepAdd, 260},
        {QAbstractSlider::SliderSingleStepAdd, 300}, {QAbstractSlider::SliderSingleStepAdd, 300},
        {QAbstractSlider::SliderSingleStepSub, 240}, {QAbstractSlider::SliderPageStepSub, 40},
        {QAbstractSlider::SliderSingleStepSub, 0},   {QAbstractSlider::SliderSingleStepSub, 0},
        {QAbstractSlider::SliderToMaximum, 0},
    };
    for (const auto& step : steps) {
        s.Bar()->triggerAction(step.action);
        EXPECT_EQ(s.Pos(), step.expected) << step.action;
        EXPECT_EQ(s.Bar()->value(), step.expected) << step.action;
        EXPECT_EQ(s.top.y(), -step.expected) << "the panes scroll with the bar";
    }
    // The thumb dragged to a position.
    s.Bar()->setSliderPosition(170);
    EXPECT_EQ(s.Pos(), 170);
    EXPECT_EQ(s.last.y(), 460 - 170);
    s.Scroller().OnScroll(Qt::Vertical, QAbstractSlider::SliderMove, 900);
    EXPECT_EQ(s.Pos(), 300);
    // The bar stays at the window's right edge while the panes move.
    EXPECT_EQ(s.Bar()->geometry().right(), s.expander.width() - 1);
    EXPECT_EQ(s.Bar()->y(), 0);
}

TEST(PaneScroll, AWindowThatGrowsUntilTheContentFitsLosesItsBarAndScrollsBack)
{
    STallExpander s;
    s.Bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    s.Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    ASSERT_EQ(s.Pos(), 140);

    // A larger page keeps the position in proportion.
    s.expander.resize(300, 250);
    EXPECT_EQ(s.Pos(), 140 * 250 / 200);
    EXPECT_EQ(s.top.y(), -175);
    EXPECT_TRUE(s.Bar()->isVisible());

    s.expander.resize(300, 500);
    EXPECT_FALSE(s.Bar()->isVisible());
    EXPECT_EQ(s.Pos(), 0);
    EXPECT_EQ(s.top.y(), 0);
    EXPECT_EQ(s.Scroller().GetPageSize(Qt::Vertical), 0);
    // Nothing left to scroll.
    s.Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    SendWheel(&s.expander, -120);
    EXPECT_EQ(s.Pos(), 0);
    EXPECT_EQ(s.top.y(), 0);
}

TEST(PaneScroll, EachWheelNotchScrollsItsLinesInSixtyPixelSteps)
{
    const int savedLines = QApplication::wheelScrollLines();
    const struct
    {
        int linesPerNotch;
        int angleDelta;
        int expected;
    } cases[] = {
        {3, -120, 60},  // one notch toward the user: one line down
        {3, -240, 120}, // two notches
        {6, -120, 120}, // six lines a notch: two steps
        {1, -120, 60},  // at least one step
        {3, -30, 60},   // part of a notch still moves
        {3, -960, 300}, // stops at the last position
    };
    for (const auto& c : cases) {
        STallExpander s;
        QApplication::setWheelScrollLines(c.linesPerNotch);
        SendWheel(&s.expander, c.angleDelta);
        EXPECT_EQ(s.Pos(), c.expected) << c.linesPerNotch << " lines, delta " << c.angleDelta;
        SendWheel(&s.expander, 120);
        EXPECT_EQ(s.Pos(), std::max(0, c.expected - 60 * std::max(c.linesPerNotch / 3, 1)));
    }
    QApplication::setWheelScrollLines(savedLines);
}

TEST(PaneScroll, MakeVisibleScrollsAHeaderFromBelowTheWindowIntoItAndShowsTheHint)
{
    QWidget host;
    host.resize(400, 400);
    CExpanderControl expander;
    expander.Create(CRect(0, 0, 300, 200), &host);
    CFixedTestPanel tall(250, 500), dialog(250, 100);
    expander.AddFixedPanel(&tall);
    expander.AddPane("Far below", &dialog);
    expander.ReArrangeAll();
    host.show();
    CSectionHeader2* header = nullptr;
    ASSERT_TRUE(expander.Find("Far below", header));

    expander.MakeVisible(header, "Set the colour here");
    // Header at 500..540: scrolled so that it ends at the window's bottom.
    EXPECT_EQ(expander.GetScroller().GetScrollPos(Qt::Vertical), 340);
    EXPECT_EQ(header->geometry().bottom() + 1, 200);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Set the colour here");

    // A click in the expander puts the hint away.
    QTest::mouseClick(&expander, Qt::RightButton, {}, QPoint(295, 5));
    for (int i = 0; i < 50 && QToolTip::isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());

    // Partly visible already: left where it is, and no hint without a text.
    expander.MakeVisible(header, QString());
    EXPECT_EQ(expander.GetScroller().GetScrollPos(Qt::Vertical), 340);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(PaneScroll, AScrollHostShowsItsDialogAndScrollsIt)
{
    QWidget host;
    host.resize(300, 300);
    CScrollDlgCtrl scroller;
    scroller.Create(CRect(10, 10, 210, 160), &host);
    CFixedTestPanel dialog(180, 400, "A long dialog");
    EXPECT_TRUE(scroller.AddDialog(&dialog));
    host.show();

    EXPECT_EQ(dialog.parentWidget(), &scroller);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(scroller.GetScroller().GetContentSize(Qt::Vertical), 400);
    QScrollBar* bar = scroller.GetScroller().GetScrollBar(Qt::Vertical);
    ASSERT_TRUE(bar->isVisible());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dialog.y(), -60);
    SendWheel(&scroller, 120);
    EXPECT_EQ(dialog.y(), 0);

    // Without a colour of its own the host is the system's button face.
    CScrollDlgCtrl plain;
    plain.Create(CRect(0, 0, 50, 50), &host);
    EXPECT_EQ(plain.grab().toImage().pixelColor(25, 25), plain.palette().color(QPalette::Button));
}
