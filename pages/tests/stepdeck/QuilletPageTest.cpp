// The page base on the test host, driven by the page sequencer as the main
// window's wizard drives it.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ColorRef.h"
#include "StepdeckTestPages.h"
#include "SystemColours.h"
#include "WidgetPictures.h"

namespace {
// Counts the paint events a widget gets.
class CPaintCounter : public QObject
{
public:
    // Qt does not take ownership of an event filter and drops it when either object is destroyed,
    // so the counter can live on the stack. It sees only events delivered after this call.
    explicit CPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints as usual while it is being
        // counted.
        return false;
    }
};

// The colour at a point of control, in a picture of page.
QColor ColourIn(const QImage& picture, QWidget* page, QWidget* control, QPoint at)
{
    // mapTo needs page to be an ancestor of control. The picture must start at the page's top left
    // corner with one pixel per widget unit, or the point would land elsewhere.
    return picture.pixelColor(control->mapTo(page, at));
}

// Whether some pixel of control's area in the picture is the link's blue.
bool ShowsLinkBlue(const QImage& picture, QWidget* page, QWidget* control)
{
    const QRect area(control->mapTo(page, QPoint(0, 0)), control->size());
    // QRect's bottom() and right() lie inside the rectangle, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A range rather than one exact colour, because smoothed glyph edges blend with the
            // background. Pure blue (0, 0, 255) passes, while white (255, 255, 255) has enough
            // blue but fails on red.
            if (c.blue() > 200 && c.red() < 90 && c.green() < 90)
                return true;
        }
    }
    return false;
}
} // namespace

TEST(QuilletPage, TheBaseAnswersOfAPage)
{
    // This page is never handed to a sequencer, so the answers are those it has before any window
    // is made for it.
    CQuilletPage page(7830);
    EXPECT_EQ(page.objectName(), "7830");
    EXPECT_EQ(page.GetLabel(), "No Name");
    EXPECT_EQ(page.GetHelpFileName(), "FirstPage.html");
    EXPECT_EQ(page.GetIconBitmapID(), 0u);
    EXPECT_TRUE(page.GetTitle().isEmpty());
    EXPECT_EQ(page.IsPageEnabled(), 1);
    EXPECT_EQ(page.Validate(0), 1);
    EXPECT_EQ(page.Validate(1), 1);
    EXPECT_EQ(page.IsNavigationEnabled(), 0);
    EXPECT_EQ(page.IsCurrentlyShown(), 0);
}

TEST(QuilletPage, TheSequencerCreatesThePageAtThePageAreasCornerInItsOwnSize)
{
    CSamplePage first;
    CSamplePage second("Look and feel");
    SHostedPages shown({&first, &second});

    const CRect area = shown.host.GetPageArea();
    for (CSamplePage* page : {&first, &second}) {
        EXPECT_EQ(page->parentWidget(), &shown.host);
        // Only the corner comes from the page area; the size stays the page's own, however large
        // the area is.
        EXPECT_EQ(page->geometry(), QRect(area.left, area.top, CSamplePage::kWidth, CSamplePage::kHeight));
    }
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.IsCurrentlyShown(), 1);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.IsCurrentlyShown(), 0);
    // Fatal on failure, because the lines below index the first entry and an empty list must not
    // be read.
    ASSERT_EQ(shown.host.Titles().size(), 1);
    EXPECT_EQ(shown.host.Titles()[0].icon, 1700u);
    EXPECT_EQ(shown.host.Titles()[0].title, "Name your form");
    EXPECT_TRUE(shown.host.IsNextEnabled());
    EXPECT_FALSE(shown.host.IsBackEnabled());
    EXPECT_FALSE(BvnSaveWidgetPicture(&shown.host, "stepdeck").isEmpty());

    // QTest delivers the click synchronously, so the page has changed by the next line without
    // running the event loop.
    QTest::mouseClick(shown.host.GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(first.IsCurrentlyShown(), 0);
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(shown.host.Titles().last().title, "Look and feel");
    EXPECT_FALSE(shown.host.IsNextEnabled());
    EXPECT_TRUE(shown.host.IsBackEnabled());
}

TEST(QuilletPage, ReSizeMovesAndRepaintsOnlyForAnotherRectangle)
{
    CSamplePage page;
    SHostedPages shown({&page});
    // Delivers the paints still pending from the first show. Without this they would reach the
    // counter and spoil the expected zero below.
    QApplication::processEvents();
    CPaintCounter counter(&page);
    const QRect before = page.geometry();

    page.ReSize(CRect::FromQRect(before));
    QApplication::processEvents();
    EXPECT_EQ(page.geometry(), before);
    EXPECT_EQ(counter.paints, 0);

    const CRect other(20, 50, 420, 250);
    page.ReSize(other);
    QApplication::processEvents();
    EXPECT_EQ(CRect::FromQRect(page.geometry()), other);
    // Qt may merge or split repaints, so the test asks for at least one and not for an exact
    // number.
    EXPECT_GT(counter.paints, 0);
}

TEST(QuilletPage, GetSizeAnswersOnlyForAPageWithAWindow)
{
    CSamplePage created;
    CBrokenPage broken;
    SHostedPages shown({&broken, &created});

    // Negative values that no widget size can give, so an untouched variable is recognisable; they
    // differ so that a swap would show too. The created page is asked last because it overwrites
    // both.
    int width = -5, height = -6;
    CSamplePage neverCreated;
    neverCreated.GetSize(width, height);
    EXPECT_EQ(width, -5);
    EXPECT_EQ(height, -6);
    broken.GetSize(width, height);
    EXPECT_EQ(width, -5);
    EXPECT_EQ(height, -6);
    created.GetSize(width, height);
    EXPECT_EQ(width, CSamplePage::kWidth);
    EXPECT_EQ(height, CSamplePage::kHeight);

    // The page without a window was shown first: it is marked shown, but no
    // window of its own appeared.
    EXPECT_EQ(broken.IsCurrentlyShown(), 1);
    EXPECT_FALSE(broken.isVisible());
    // Qt counts a plain widget without a parent as a window, so this also rules out that the page
    // was left as a top level one.
    EXPECT_FALSE(broken.isWindow());
}

TEST(QuilletPage, ThePageIsWhiteAroundTheProgramsOwnControls)
{
    // Declared before the page and the host, so it outlives both and is in force while they are
    // built and painted.
    CSystemColoursScope system;
    CSamplePage page;
    SHostedPages shown({&page});
    // A control added to the shown page follows the same rules.
    auto* later = new QLineEdit(&page);
    later->setGeometry(300, CSamplePage::kHeight - 30, 200, 24);
    // Qt does not show a child added to an already visible parent, so each late control needs its
    // own show().
    later->show();
    auto* laterText = new QLabel("Added later", &page);
    laterText->setGeometry(20, CSamplePage::kHeight - 30, 200, 24);
    laterText->show();

    // Taken after the late controls are in place. Grabbing the page itself gives a picture in page
    // coordinates, as ColourIn expects.
    const QImage picture = page.grab().toImage();
    auto* text = page.Control<QLabel>(IDC_SAMPLE_TEXT);
    auto* check = page.Control<QCheckBox>(IDC_SAMPLE_CHECK);
    auto* group = page.Control<QGroupBox>(IDC_SAMPLE_GROUP);
    auto* edit = page.Control<QLineEdit>(IDC_SAMPLE_EDIT);
    auto* xedit = page.Control<CXEdit>(IDC_SAMPLE_XEDIT);
    auto* link = page.Control<CQletHyperLink>(IDC_SAMPLE_LINK);
    const auto rightEnd = [](QWidget* control) {
        // Near the right end at half height, clear of the frame and of text that starts at the
        // left: a control of 200 by 24 is probed at (194, 12).
        return QPoint(control->width() - 6, control->height() / 2);
    };

    EXPECT_EQ(ColourIn(picture, &page, text, rightEnd(text)), QColor(Qt::white)) << "static text";
    EXPECT_EQ(ColourIn(picture, &page, check, rightEnd(check)), QColor(Qt::white)) << "check box";
    // The group box's frame begins below the middle of its title.
    EXPECT_EQ(ColourIn(picture, &page, group, QPoint(group->width() - 6, 1)), QColor(Qt::white))
        << "group box";
    EXPECT_EQ(ColourIn(picture, &page, edit, rightEnd(edit)), kSystemBase) << "edit box";
    EXPECT_EQ(ColourIn(picture, &page, xedit, rightEnd(xedit)), BvnColorFromRef(kSampleXEditBackground))
        << "the program's edit box";
    EXPECT_EQ(ColourIn(picture, &page, link, rightEnd(link)), BvnColorFromRef(kSampleLinkBackground))
        << "link";
    // The background probe above would pass with no text drawn at all, so the glyphs are looked
    // for separately.
    EXPECT_TRUE(ShowsLinkBlue(picture, &page, link)) << "the link's text";
    EXPECT_EQ(ColourIn(picture, &page, later, rightEnd(later)), kSystemBase) << "edit box added later";
    EXPECT_EQ(ColourIn(picture, &page, laterText, rightEnd(laterText)), QColor(Qt::white))
        << "text added later";
    // Ten pixels above the row of late controls, which starts at kHeight - 30, and near the right
    // edge, so this probes the bare page.
    EXPECT_EQ(picture.pixelColor(CSamplePage::kWidth - 4, CSamplePage::kHeight - 40), QColor(Qt::white))
        << "page";
    EXPECT_FALSE(BvnSaveWidgetPicture(&shown.host, "stepdeck").isEmpty());
}

TEST(QuilletPage, EnterAndEscapeOnAPageCloseNothingAndPressNoButtonOfTheHost)
{
    CSamplePage first;
    CSamplePage second;
    SHostedPages shown({&first, &second});
    // The casts give both ids one type, which the braced list needs for its element type to be
    // deduced.
    for (unsigned id : {unsigned(IDC_SAMPLE_EDIT), unsigned(IDC_SAMPLE_XEDIT)}) {
        QLineEdit* edit = first.Control<QLineEdit>(id);
        QTest::keyClicks(edit, "contact");
        QTest::keyClick(edit, Qt::Key_Return);
        // Qt has separate codes for the main Return key and the keypad's Enter, so both are sent.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), "contact");
    }
    EXPECT_TRUE(shown.host.isVisible());
    // A rejected dialog has the result 0 too, so this rules out acceptance only; the visibility
    // check above covers Escape.
    EXPECT_EQ(shown.host.result(), 0);
    EXPECT_TRUE(shown.host.PressedButtons().isEmpty());
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.IsCurrentlyShown(), 1);
    EXPECT_EQ(second.IsCurrentlyShown(), 0);
}

TEST(QuilletPage, ASequenceChangeIsToldToTheSinkOnly)
{
    CSamplePage alone;
    alone.enabled = 0;
    alone.TriggerPageSequenceChangeEvent(); // no sink: nothing happens

    CSamplePage first;
    CSamplePage second;
    SHostedPages shown({&first, &second});
    // Switched off after the host has started. The empty list below shows that the change alone
    // reports nothing until the page triggers the event.
    second.enabled = 0;
    EXPECT_TRUE(shown.host.SequenceChanges().isEmpty());
    second.TriggerPageSequenceChangeEvent();
    // One entry for one trigger, with a digit for each page in order: the first is enabled and
    // gives 1, the second is disabled and gives 0. The trigger on the page without a sink left no
    // entry here.
    EXPECT_EQ(shown.host.SequenceChanges(), QStringList({"10"}));
}
