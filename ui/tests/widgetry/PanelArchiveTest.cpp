// Panel stacks in the project file: which sections are expanded, the scroll
// position and each child dialog's own object.
#include <gtest/gtest.h>

#include "AutoSizerControl.h"
#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "ExpanderControl.h"
#include "InvalidArgException.h"
#include "PaneScroller.h"
#include "PanelFixtures.h"
#include "SectionHeader2.h"
#include "StringFile.h"

namespace {
// An expander 300 x 200 with a fixed panel and two sections, the first
// expanded: taller than its window.
struct SSavedExpander
{
    // Members are destroyed in reverse order, so the expander goes before the panels and the host.
    // A QWidget deletes the children it still has, so a host declared after the expander would
    // delete a member that is not on the heap.
    QWidget host;
    CFixedTestPanel fixed{250, 120};
    CFixedTestPanel open{250, 300};
    CFixedTestPanel shut{250, 80};
    CExpanderControl expander;
    CCountingSectionReceiver clicks;

    SSavedExpander()
    {
        expander.Create(CRect(0, 0, 300, 200), &host);
        expander.AddFixedPanel(&fixed);
        expander.AddPane("Open", &open);
        expander.AddPane("Shut", &shut);
        // Both headers report to the one counter. Captions match by containment, so neither may
        // contain the other.
        for (const char* caption : {"Open", "Shut"}) {
            CSectionHeader2* header = nullptr;
            expander.Find(caption, header);
            header->SetEventReceiver(&clicks);
        }
        // Open now takes part in the layout: 120 + 40 + 300 + 40 = 500 pixels in a window of 200,
        // which leaves scroll positions 0 to 300.
        Header("Open")->SetExpanded(true);
        expander.ReArrangeAll();
    }
    CSectionHeader2* Header(const char* caption)
    {
        CSectionHeader2* header = nullptr;
        expander.Find(caption, header);
        return header;
    }
};

QStringList SavedLines(IChildDialog& stack)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    stack.Save(&archiver);
    // Empty pieces are dropped, such as the one split leaves after a final line break, so that the
    // list compares line by line.
    return file.GetContent().split('\n', Qt::SkipEmptyParts);
}

void LoadFrom(IChildDialog& stack, const QStringList& lines)
{
    CStringFile file;
    file.InitContent(lines.join('\n') + '\n');
    CBetterTextArchiver archiver(&file, QString());
    stack.Load(&archiver);
}
} // namespace

TEST(PanelArchive, AStackSavesEachPanesExpandedMarkFollowedByTheChildsObject)
{
    SSavedExpander s;
    s.fixed.m_nValue = 7;
    s.open.m_nValue = 8;
    s.shut.m_nValue = 9;
    // A single step is 60 pixels from the current position; the 0 passed as position plays no
    // part, and ScrollY becomes 60.
    s.expander.GetScroller().OnScroll(Qt::Vertical, QAbstractSlider::SliderSingleStepAdd, 0);

    // The fixed panel has a mark too, 0, and counts in nItems. The collapsed section's child is
    // stored like the expanded one's.
    const QStringList expected = {"ExpanderControl.1{",
                                  "ScrollX:0",
                                  "ScrollY:60",
                                  "AutoSizerControl.1{",
                                  "nItems:3",
                                  "Expanded:0",
                                  "TestPanel.1{",
                                  "Value:7",
                                  "}",
                                  "Expanded:1",
                                  "TestPanel.1{",
                                  "Value:8",
                                  "}",
                                  "Expanded:0",
                                  "TestPanel.1{",
                                  "Value:9",
                                  "}",
                                  "}",
                                  "}"};
    EXPECT_EQ(SavedLines(s.expander), expected);
}

TEST(PanelArchive, LoadingSetsTheMarksAndTheNextReArrangementScrollsToTheStoredPosition)
{
    SSavedExpander saved;
    saved.fixed.m_nValue = 3;
    saved.shut.m_nValue = 5;
    saved.Header("Open")->ExpandEx(false);
    saved.Header("Shut")->ExpandEx(true);
    saved.open.Grow(200); // collapsed: it takes no room
    // The child is now 80 + 400 = 480 high, so the content is 120 + 40 + 40 + 480 = 680 and
    // positions run to 480; 250 is within them.
    saved.shut.Grow(400);
    saved.expander.GetScroller().OnScroll(Qt::Vertical, QAbstractSlider::SliderMove, 250);
    ASSERT_EQ(saved.expander.GetScroller().GetScrollPos(Qt::Vertical), 250);
    const QStringList lines = SavedLines(saved.expander);

    SSavedExpander loaded;
    // Sizes are not in the archive, so this panel must be grown by hand. At 80 pixels the content
    // would be 280 after the load and the last position 80, short of the stored 250.
    loaded.shut.Grow(400);
    loaded.clicks.m_nClicks = 0;
    LoadFrom(loaded.expander, lines);
    EXPECT_FALSE(loaded.Header("Open")->IsExpanded());
    EXPECT_TRUE(loaded.Header("Shut")->IsExpanded());
    EXPECT_EQ(loaded.clicks.m_nClicks, 0) << "loading tells no receiver";
    EXPECT_EQ(loaded.fixed.m_nValue, 3);
    EXPECT_EQ(loaded.shut.m_nValue, 5);
    // The load leaves the view where it was; the stored position waits for the next layout.
    EXPECT_EQ(loaded.expander.GetScroller().GetScrollPos(Qt::Vertical), 0);

    loaded.expander.ReArrangeAll();
    EXPECT_EQ(loaded.expander.GetScroller().GetScrollPos(Qt::Vertical), 250);
    EXPECT_EQ(loaded.fixed.y(), -250);
    EXPECT_EQ(loaded.Header("Shut")->y(), 120 + 40 - 250);
    // Applied once: later re-arrangements keep the position the user has.
    loaded.expander.GetScroller().OnScroll(Qt::Vertical, QAbstractSlider::SliderSingleStepSub, 0);
    // 250 less one step of 60 is 190. Were the stored position still pending, this call would go
    // back to 250.
    loaded.expander.ReArrangeAll();
    EXPECT_EQ(loaded.expander.GetScroller().GetScrollPos(Qt::Vertical), 190);
}

TEST(PanelArchive, MoreStoredItemsThanPanesOrAMissingValueFailTheLoad)
{
    SSavedExpander s;
    QStringList lines = SavedLines(s.expander);

    QStringList tooMany = lines;
    tooMany.replace(tooMany.indexOf("nItems:3"), "nItems:4");
    EXPECT_THROW(LoadFrom(s.expander, tooMany), CInvalidArgException);

    // Fewer stored items leave the rest of the stack as it is.
    SSavedExpander fewer;
    fewer.Header("Shut")->SetExpanded(true);
    QStringList one = {"ExpanderControl.1{",
                       "ScrollX:0",
                       "ScrollY:0",
                       "AutoSizerControl.1{",
                       "nItems:1",
                       "Expanded:0",
                       "TestPanel.1{",
                       "Value:4",
                       "}",
                       "}",
                       "}"};
    LoadFrom(fewer.expander, one);
    EXPECT_EQ(fewer.fixed.m_nValue, 4);
    EXPECT_TRUE(fewer.Header("Open")->IsExpanded());
    EXPECT_TRUE(fewer.Header("Shut")->IsExpanded());

    QStringList missing = lines;
    // This is the mark of the second pane, so the first pane loads and the next read meets
    // TestPanel.1{ where a mark is due.
    missing.removeAt(missing.indexOf("Expanded:1"));
    try {
        LoadFrom(s.expander, missing);
        FAIL() << "a missing value loaded";
    } catch (CArchiverExcepion* error) {
        EXPECT_EQ(error->GetError(), eArchiverLoad);
        // This error is thrown as a pointer, so whoever catches it must delete it.
        delete error;
    }
}
