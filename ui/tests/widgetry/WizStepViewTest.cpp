// The step list over recording pages: layout, look and mouse.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WidgetPictures.h"
#include "WizSheetHandler.h"
#include "WizStepView.h"
#include "WizardTestPages.h"

namespace {
// Shows a real step list over a real sequencer with recording pages, and checks it through box
// rectangles, pixels of grabbed pictures, and mouse and key events. SetUp shows the empty view
// first; each test then calls Start, which creates the pages, hands the sequencer to the view,
// builds the boxes and lays them out. Start ends by emptying the log, so later entries come from
// the test's own actions. Box rectangles are in the coordinates of the whole list, while events
// need those of the viewport, and InBox converts between them.
class StepViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_view.resize(204, 400);
        m_view.show();
        // The pending show and resize events are handled first, so that the initial update meets
        // the viewport at its real size.
        QApplication::processEvents();
        m_view.OnInitialUpdate();
    }

    // One page per label, all enabled and reachable; the first is shown.
    void Start(const QStringList& labels)
    {
        for (int i = 0; i < labels.size(); ++i) {
            m_pages.push_back(std::make_unique<CRecordingPage>(m_log, i, nullptr));
            m_pages.back()->SetLabel(labels[i]);
            m_handler.AddPage(m_pages.back().get());
        }
        // The pages are created before the view gets the sequencer, so there is already a current
        // page when the boxes are built.
        m_handler.CreatePages();
        m_view.SetSheetHandler(&m_handler);
        m_view.CreateStepButtons();
        m_view.RecalcLayout();
        QApplication::processEvents();
        m_log.clear();
    }
    CRecordingPage& Page(int i) { return *m_pages[size_t(i)]; }
    // The index counts visible boxes only, so it differs from the page number once a page before
    // it is disabled.
    CRect Box(int visibleIndex) const { return m_view.GetVisibleButton(visibleIndex)->GetRect(); }
    // A point inside a box, in the viewport's (scrolled) coordinates.
    QPoint InBox(int visibleIndex) const
    {
        const CRect r = Box(visibleIndex);
        // A box 500 down the list is at 200 in the viewport when the view is scrolled by 300.
        return QPoint(r.left + 4, (r.top + r.bottom) / 2) -
               QPoint(m_view.horizontalScrollBar()->value(), m_view.verticalScrollBar()->value());
    }
    QImage Picture() { return m_view.viewport()->grab().toImage(); }

    QStringList m_log;
    CRecordingHost m_host{m_log};
    CWizSheetHandler m_handler{&m_host, nullptr};
    std::vector<std::unique_ptr<CRecordingPage>> m_pages;
    // Declared last, the view is destroyed first, while the sequencer and the pages it points to
    // still exist.
    CWizStepView m_view;
};

QRgb RgbOf(quint32 colorRef)
{
    // The lowest byte is red: 0x123456 gives red 0x56, green 0x34 and blue 0x12. qRgb makes the
    // colour opaque, as the pixels of the pictures are.
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// The darkest grey inside a box, its border left out.
int DarkestInside(const QImage& image, const CRect& box)
{
    // Starts at white, so a box without any text gives the grey of its fill.
    int darkest = 255;
    for (int y = box.top + 1; y < box.bottom - 1; ++y)
        for (int x = box.left + 3; x < box.right - 3; ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

TEST_F(StepViewTest, OneLineLabelsGiveBoxes140WideFrom20Down18ApartJoinedByArrows)
{
    Start({"Website", "Mail", "Finish"});
    ASSERT_EQ(m_view.GetVisibleButtonCount(), 3);
    const int clientWidth = m_view.viewport()->width();
    const int lineHeight = QFontMetrics(m_view.font()).height();
    EXPECT_EQ(Box(0).top, 20);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Box(i).Width(), 140);
        EXPECT_EQ(Box(i).left, (clientWidth - 140) / 2);
        EXPECT_EQ(Box(i).Height(), lineHeight);
        if (i > 0) {
            // With a line height of 16, the boxes would start at 20, 54 and 88, and the list would
            // end at 104 + 18 = 122.
            EXPECT_EQ(Box(i).top, Box(i - 1).bottom + 18);
        }
    }
    EXPECT_EQ(m_view.GetTotalSize(), QSize(130, Box(2).bottom + 18));

    const QImage image = Picture();
    BvnSaveWidgetPicture(&m_view, "widgetry");
    // The middle column of an arrow 10 wide, centred in the client: for a width of 204 this is 97
    // + 5 = 102.
    const int arrowX = (clientWidth - 10) / 2 + 5;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(image.pixel(arrowX, Box(i).bottom + 6), RgbOf(CWizStepView::kArrowColor)) << i;
    // The same spot below the last box is not arrow coloured, since no step follows.
    EXPECT_NE(image.pixel(arrowX, Box(2).bottom + 6), RgbOf(CWizStepView::kArrowColor));
}

TEST_F(StepViewTest, LongLabelsWrapIntoTallerBoxesAndOnlyAWordWiderThanTheBoxWidensIt)
{
    Start({"Short", "A label that is far too long for one line of the step list",
           "Unbreakablewordthatisfartoowidetofit"});
    const int lineHeight = QFontMetrics(m_view.font()).height();
    EXPECT_EQ(Box(1).Width(), 140);
    EXPECT_GE(Box(1).Height(), 2 * lineHeight);
    EXPECT_EQ(Box(1).top, Box(0).bottom + 18);
    // A single word offers no place to wrap, so the box grows in width and keeps the height of one
    // line.
    EXPECT_GT(Box(2).Width(), 140);
    EXPECT_EQ(Box(2).Height(), lineHeight);
    EXPECT_EQ(Box(2).left, (m_view.viewport()->width() - Box(2).Width()) / 2);
}

TEST_F(StepViewTest, EveryBoxHoldsItsLabelInBoldAsTheShownStepDrawsIt)
{
    // A label that fits one line in the regular weight but not in bold.
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    QString edge = QStringLiteral("Integrate");
    // The label grows until it is too wide in bold, and stops early if one more letter would not
    // fit in the regular weight. A space goes in at each length divisible by 6, to give the text
    // places to wrap.
    while (QFontMetrics(QApplication::font()).horizontalAdvance(edge + "w") <= CWizStepView::kBoxWidth &&
           QFontMetrics(bold).horizontalAdvance(edge) <= CWizStepView::kBoxWidth)
        edge += edge.size() % 6 ? QStringLiteral("w") : QStringLiteral(" ");
    // The loop can also end because the regular weight is full. The label would then not be the
    // borderline case, so the test stops.
    ASSERT_GT(QFontMetrics(bold).horizontalAdvance(edge), CWizStepView::kBoxWidth) << edge.toStdString();
    const QStringList labels = {"Integrate with website", edge, "Website",
                                "Mail sender and the server that sends the form's mails",
                                "Web Server: General"};
    Start(labels);
    // Any of the steps may be the shown one; the label keeps clear of the
    // rounded outline on both sides.
    for (int i = 0; i < labels.size(); ++i) {
        const int room = Box(i).Width() - 2 * CWizStepView::kTextInset;
        // The height of 1 << 20 is practically unlimited, so only the width decides where the text
        // wraps.
        const QRect need = QFontMetrics(bold).boundingRect(QRect(0, 0, room, 1 << 20),
                                                           Qt::AlignCenter | Qt::TextWordWrap, labels[i]);
        EXPECT_LE(need.height(), Box(i).Height()) << labels[i].toStdString();
        // A word that cannot wrap makes the needed rectangle wider than the room given, which the
        // height check alone would miss.
        EXPECT_LE(need.width(), room) << labels[i].toStdString();
    }
    BvnSaveWidgetPicture(&m_view, "widgetry");
}

TEST_F(StepViewTest, EachStateHasItsLook)
{
    // All three boxes have the same label, so differences between them come from their state
    // alone.
    Start({"HIIH", "HIIH", "HIIH"});
    Page(2).navigation = 0; // never loaded
    m_view.viewport()->repaint();
    QImage image = Picture();
    BvnSaveWidgetPicture(&m_view, "widgetry");
    // The picture is captured by reference, so after each new grab the lambda reads the new one.
    auto fillOf = [&](int i) { return image.pixel(Box(i).left + 4, Box(i).top + 1); };

    // Shown: white, black bold text, a 2-pixel dark border.
    EXPECT_EQ(fillOf(0), qRgb(255, 255, 255));
    EXPECT_LT(DarkestInside(image, Box(0)), 0x40);
    // The second column of the box is still dark, which shows that the border is more than one
    // pixel wide.
    EXPECT_EQ(image.pixel(Box(0).left + 1, (Box(0).top + Box(0).bottom) / 2), RgbOf(0x333333));
    // Reachable: white, black text.
    EXPECT_EQ(fillOf(1), qRgb(255, 255, 255));
    EXPECT_LT(DarkestInside(image, Box(1)), 0x40);
    // Never loaded: grey text on near-white.
    EXPECT_EQ(fillOf(2), RgbOf(0xFCFCFC));
    // Smoothed letter edges may not reach the exact text colour, hence the tolerance of 8.
    EXPECT_NEAR(DarkestInside(image, Box(2)), 0x99, 8);

    // The mouse over a reachable box lightens it grey; leaving restores it.
    QMouseEvent move(QEvent::MouseMove, InBox(1), m_view.viewport()->mapToGlobal(InBox(1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event is handled before sendEvent returns, so the hover state can be read on the next
    // line.
    QApplication::sendEvent(m_view.viewport(), &move);
    EXPECT_TRUE(m_view.GetVisibleButton(1)->IsHover());
    image = Picture();
    EXPECT_EQ(fillOf(1), RgbOf(0xEEEEEE));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view.viewport(), &leave);
    EXPECT_FALSE(m_view.GetVisibleButton(1)->IsHover());
    image = Picture();
    EXPECT_EQ(fillOf(1), qRgb(255, 255, 255));
}

TEST_F(StepViewTest, AClickJumpsOnlyToAReachablePageWhoseBoxWasPressed)
{
    Start({"One", "Two", "Three", "Four"});
    Page(2).navigation = 0;

    // Three clicks that must do nothing: on a step never loaded, with the right button, and on the
    // step already shown.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, InBox(2));
    QTest::mouseClick(m_view.viewport(), Qt::RightButton, {}, InBox(3));
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, InBox(0));
    // Pressed on one box, released on another.
    QTest::mousePress(m_view.viewport(), Qt::LeftButton, {}, InBox(1));
    QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, {}, InBox(3));
    // An empty log shows that the sequencer did not even validate the current page.
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(", ").toStdString();
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(0));

    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, InBox(3));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(3));
    // The click goes through the sequencer's jump, so page 0 is validated first, with 0 for a
    // forward move.
    EXPECT_EQ(m_log.first(), "p0.Validate(0)");
    EXPECT_FALSE(m_view.GetVisibleButton(3)->IsPressed());
}

// The list is worked with the keys as with the mouse: the arrows, Home and
// End move a dotted frame over the boxes, heard as the focused item; Return
// and Space go to the framed step when it was shown before, as a click
// does. Without the focus no box is framed.
TEST_F(StepViewTest, ArrowsMoveOverTheStepsAndReturnGoesToAStepShownBefore)
{
    Start({"One", "Two", "Three", "Four"});
    Page(2).navigation = 0; // never loaded
    m_view.clearFocus();
    // Taken without the focus while page 0 is shown; it is compared again at the end of the test.
    const QImage unfocused = Picture();
    m_view.activateWindow();
    // A widget has the keyboard focus only in the active window, so the test waits before it sets
    // the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    m_view.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(m_view.hasFocus());
    EXPECT_EQ(m_view.GetKeyIndex(), 0) << "the keys start on the shown step";
    EXPECT_NE(Picture(), unfocused) << "the framed box is drawn";
    BvnSaveWidgetPicture(&m_view, "widgetry", "step-list-keys");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&m_view);
    ASSERT_NE(list, nullptr);

    // Each row starts from the state the row before left. The keys move the frame alone until
    // Return, Enter or Space, and Down on the last box stays there.
    const struct
    {
        Qt::Key key;
        int framed;
        int shown;
    } presses[] = {
        {Qt::Key_Down, 1, 0},   {Qt::Key_Return, 1, 1}, {Qt::Key_Down, 2, 1},
        {Qt::Key_Return, 2, 1}, // never shown: not gone to
        {Qt::Key_Down, 3, 1},   {Qt::Key_Space, 3, 3},  {Qt::Key_Down, 3, 3},
        {Qt::Key_Home, 0, 3},   {Qt::Key_Enter, 0, 0},  {Qt::Key_End, 3, 0},
        {Qt::Key_Up, 2, 0},     {Qt::Key_Up, 1, 0},     {Qt::Key_Return, 1, 1},
        {Qt::Key_Home, 0, 1},   {Qt::Key_Return, 0, 0},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(int(press.key));
        QTest::keyClick(&m_view, press.key);
        EXPECT_EQ(m_view.GetKeyIndex(), press.framed);
        EXPECT_EQ(m_handler.GetCurrentPage(), &Page(press.shown));
        QAccessibleInterface* focused = list->focusChild();
        ASSERT_NE(focused, nullptr);
        // The accessible list must name the same child as the frame, so a screen reader follows
        // each key press.
        EXPECT_EQ(list->indexOfChild(focused), press.framed);
        EXPECT_TRUE(focused->state().focused);
    }

    // The focus elsewhere: nothing framed, nothing heard as focused.
    m_view.clearFocus();
    EXPECT_EQ(list->focusChild(), nullptr);
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_FALSE(list->child(i)->state().focused) << i;
    // The pictures can be equal only because the last key press went back to page 0, the page
    // shown in the first one.
    EXPECT_EQ(Picture(), unfocused);
}

TEST_F(StepViewTest, ManyStepsScrollAndTheBoxesCentreInTheNarrowerClient)
{
    // Twelve boxes need 20 + 11 * 18 + 18 = 236 pixels for the gaps alone, so the list must scroll
    // in a height of 200 with any font.
    m_view.resize(204, 200);
    QStringList labels;
    for (int i = 0; i < 12; ++i)
        labels << QStringLiteral("Step %1").arg(i);
    Start(labels);
    ASSERT_TRUE(m_view.verticalScrollBar()->isVisible());
    const int clientWidth = m_view.viewport()->width();
    // The scroll bar takes part of the 204 pixels, and the boxes are centred in what is left.
    EXPECT_LT(clientWidth, 204);
    EXPECT_EQ(Box(0).left, (clientWidth - 140) / 2);
    EXPECT_EQ(m_view.GetTotalSize().height(), Box(11).bottom + 18);

    // Clicks are taken in the scrolled coordinates.
    m_view.verticalScrollBar()->setValue(m_view.verticalScrollBar()->maximum());
    // At the end of the scroll range the last box is inside the viewport. A view that ignored the
    // scroll offset would take this click for an earlier box.
    QTest::mouseClick(m_view.viewport(), Qt::LeftButton, {}, InBox(11));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(11));
}

TEST_F(StepViewTest, ASequenceChangeDropsDisabledPagesAndTheHintHandsOverASequencer)
{
    Start({"One", "Two", "Three"});
    // The view has registered itself with the page, so the test can report a change through the
    // page's own sink.
    ASSERT_EQ(Page(1).sink, &m_view);
    Page(1).enabled = 0;
    Page(1).sink->OnPageSequenceChange();
    ASSERT_EQ(m_view.GetVisibleButtonCount(), 2);
    EXPECT_EQ(m_view.GetVisibleButton(1)->GetPage(), &Page(2));
    // The third step moves up into the place of the dropped one, so no gap stays.
    EXPECT_EQ(Box(1).top, Box(0).bottom + 18);
    EXPECT_TRUE(m_log.isEmpty());

    QStringList otherLog;
    CRecordingHost otherHost(otherLog);
    CWizSheetHandler other(&otherHost, nullptr);
    CRecordingPage single(otherLog, 0, nullptr);
    single.SetLabel("Alone");
    other.AddPage(&single);
    // The second sequencer was never started; the view builds its boxes from the pages in its
    // list.
    m_view.OnUpdate(CWizStepView::kHintSheetHandler, &other);
    ASSERT_EQ(m_view.GetStepButtonCount(), 1);
    EXPECT_EQ(m_view.GetStepButton(0)->GetLabel(), "Alone");
    EXPECT_EQ(single.sink, &m_view);

    // The second sequencer and its page are locals that go before the fixture's view does. Handing
    // over null makes the view drop its boxes and its pointer to them in time.
    m_view.OnUpdate(CWizStepView::kHintSheetHandler, nullptr);
    EXPECT_EQ(m_view.GetStepButtonCount(), 0);
    EXPECT_EQ(m_view.GetSheetHandler(), nullptr);
}
} // namespace
