// The button strip as a user scrolls and clicks it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "CommandEvent.h"
#include "ScrollButtonCtrl.h"
#include "WidgetPictures.h"
#include "qtprinters.h"

// A parent that keeps the commands it is sent.
class CStripCommandRecorder : public QWidget
{
public:
    // Ids are kept in order of arrival, so a test can check the order of clicks as well as their
    // targets.
    QList<int> commands;

protected:
    bool event(QEvent* event) override
    {
        // The type check is what makes the static_cast valid; other events go on to QWidget, so
        // the parent still paints and lays out normally.
        if (event->type() == CCommandEvent::kType) {
            commands << static_cast<CCommandEvent*>(event)->GetCommandId();
            return true;
        }
        return QWidget::event(event);
    }
};

// Puts a 200 by 200 strip into a shown parent. The numbers in the tests follow from that size and
// from the button layout: a margin of 10, buttons 30 high and a gap of 10, so n buttons need 10 +
// n * 40 pixels.
class ScrollButtonStripTest : public ::testing::Test
{
protected:
    ScrollButtonStripTest()
    {
        m_parent.resize(240, 260);
        m_strip = new CScrollButtonCtrl;
        m_strip->Create(QRect(5, 5, 200, 200), &m_parent);
        m_parent.show();
        // isVisible() is true in Qt only when the ancestors are shown too, so the scroll bar
        // checks need the parent on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_parent));
    }

    void AddButtons(int count)
    {
        // Names and ids start again at field0 and 3000 on each call, so a second call in the same
        // test adds duplicates of both.
        for (int i = 0; i < count; ++i)
            m_strip->AddButton(QString("field%1").arg(i), unsigned(3000 + i), QString());
    }

    void Wheel(int delta)
    {
        const QPointF at(50, 50);
        // The pixel delta stays empty and the angle delta carries the movement, 120 being one
        // notch of a usual wheel.
        QWheelEvent wheel(at, m_strip->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the scroll position can be checked right after
        // the call.
        QApplication::sendEvent(m_strip, &wheel);
    }

    QPushButton* Last() const { return m_strip->GetButton(m_strip->GetButtonCount() - 1); }

    CStripCommandRecorder m_parent;
    CScrollButtonCtrl* m_strip;
};

TEST_F(ScrollButtonStripTest, LastButtonScrollsFullyIntoViewWithTheMarginBelow)
{
    AddButtons(8); // 10 + 8 * 40 = 330 pixels in a strip of 200
    EXPECT_EQ(m_strip->GetDisplaySize().height(), 330);
    ASSERT_TRUE(m_strip->GetScrollBar()->isVisible());
    // The width depends on the widget style, so it is read from the bar instead of being written
    // as a number.
    const int scrollBarWidth = m_strip->GetScrollBar()->width();
    EXPECT_EQ(m_strip->GetButton(0)->geometry(), QRect(10, 10, 200 - 20 - scrollBarWidth, 30));
    EXPECT_EQ(m_strip->GetButton(1)->y(), 50);

    m_strip->GetScrollBar()->setValue(m_strip->GetScrollBar()->maximum());
    // 330 pixels of content less the 200 visible leave 130 to scroll.
    EXPECT_EQ(m_strip->GetScrollPos(), 130);
    // QRect::bottom() is one less than top plus height, hence the + 1. The last button lies at 290
    // in the content, so at 160 after scrolling by 130, and ends at 190, which is 200 - 10.
    EXPECT_EQ(Last()->geometry().bottom() + 1, m_strip->height() - 10);
    BvnSaveWidgetPicture(&m_parent, "calced");
}

TEST_F(ScrollButtonStripTest, WheelScrollsByLinesOfSixtyPixelsInsideTheRange)
{
    AddButtons(12); // display 490, range 0..290
    // The expected positions are checked under Qt's setting of three lines a notch; the strip
    // still moves one line of 60 for a notch.
    ASSERT_EQ(QApplication::wheelScrollLines(), 3);
    const struct
    {
        int start;
        int delta;
        int expected;
    } cases[] = {
        {0, -120, 60},   // one notch down: one line
        {0, -240, 120},  // two notches: two lines
        {0, -40, 60},    // a fine wheel still moves one line
        {120, 120, 60},  // up
        {30, 120, 0},    // not above the top
        {260, -120, 290} // not past the last page
    };
    for (const auto& test : cases) {
        // Each case sets its own start, so none depends on where the one before it ended.
        m_strip->ScrollTo(test.start);
        Wheel(test.delta);
        EXPECT_EQ(m_strip->GetScrollPos(), test.expected) << test.start << " " << test.delta;
        EXPECT_EQ(m_strip->GetScrollBar()->value(), test.expected);
        EXPECT_EQ(m_strip->GetButton(0)->y(), 10 - test.expected) << "the buttons move with the content";
    }
    // Line steps of the scroll bar itself.
    m_strip->ScrollTo(0);
    m_strip->GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(m_strip->GetScrollPos(), 60);
    m_strip->GetScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page is the visible height: 60 + 200 = 260, still below the end of the range at 290.
    EXPECT_EQ(m_strip->GetScrollPos(), 260);
}

TEST_F(ScrollButtonStripTest, NothingScrollsWhileEverythingFits)
{
    AddButtons(4); // 170 pixels
    EXPECT_FALSE(m_strip->GetScrollBar()->isVisible());
    Wheel(-120);
    m_strip->ScrollTo(50);
    EXPECT_EQ(m_strip->GetScrollPos(), 0);
    EXPECT_EQ(m_strip->GetButton(0)->y(), 10);

    // Shrinking makes it scroll; growing again scrolls back.
    AddButtons(4);
    // Eight buttons need 330 pixels again, so 130 is the end of the range. At a height of 400
    // everything fits, and the old position must not survive.
    m_strip->ScrollTo(130);
    m_strip->resize(200, 400);
    EXPECT_FALSE(m_strip->GetScrollBar()->isVisible());
    EXPECT_EQ(m_strip->GetScrollPos(), 0);
    EXPECT_EQ(m_strip->GetButton(0)->y(), 10);
}

TEST_F(ScrollButtonStripTest, ButtonAddedWhileScrolledLandsUnderTheLast)
{
    AddButtons(8);
    m_strip->ScrollTo(100);
    // Taken before the new button is added, because Last() returns another button afterwards. At
    // scroll position 100 this one stands at 290 - 100 = 190, so the new one belongs at 230.
    const QRect last = Last()->geometry();
    m_strip->AddButton("late", 3100, "a tip");
    EXPECT_EQ(Last()->y(), last.y() + 30 + 10);
    EXPECT_EQ(Last()->toolTip(), "a tip");
    EXPECT_EQ(m_strip->GetDisplaySize().height(), 370);
    // Far past the end, so the strip has to stop at 370 - 200 = 170 for the margin check below to
    // hold.
    m_strip->ScrollTo(10000);
    EXPECT_EQ(Last()->geometry().bottom() + 1, m_strip->height() - 10);
}

TEST_F(ScrollButtonStripTest, WideningKeepsTheButtonWidthsAndClicksReachTheParent)
{
    AddButtons(3);
    // Three buttons need 130 pixels and fit into 200, so no scroll bar takes part in this width.
    const int width = m_strip->GetButton(0)->width();
    m_strip->resize(320, 200);
    for (int i = 0; i < m_strip->GetButtonCount(); ++i)
        EXPECT_EQ(m_strip->GetButton(i)->width(), width);

    QTest::mouseClick(m_strip->GetButton(2), Qt::LeftButton);
    QTest::mouseClick(m_strip->GetButton(0), Qt::LeftButton);
    // The ids are 3000 plus the index, in the order of the clicks: button 2 first, then button 0.
    EXPECT_EQ(m_parent.commands, QList<int>({3002, 3000}));
    EXPECT_NE(QApplication::focusWidget(), m_strip->GetButton(0)) << "a click takes no focus";
}
