// The page sequencer over recording pages and a recording host.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "InvalidArgException.h"
#include "WizSheetHandler.h"
#include "WizardTestPages.h"

namespace {
// Runs a real page sequencer against pages and a host that write their calls into one shared
// string list, so a test can compare the order of calls across all of them. A test builds its
// pages from a string of states, starts the sequencer with CreatePages or CreateFirstPage, makes a
// move and takes the log. Taking the log also empties it, so a test drops the entries of its setup
// that way before the move it checks. A page's answers are plain fields that a test sets between
// calls to change what the sequencer meets next.
class SequencerTest : public ::testing::Test
{
protected:
    // One page per character of enabledStates; "1" enables it.
    void MakePages(const QString& enabledStates)
    {
        for (int i = 0; i < enabledStates.size(); ++i) {
            m_pages.push_back(std::make_unique<CRecordingPage>(m_log, i, &m_store));
            m_pages.back()->enabled = enabledStates[i] == '1' ? 1 : 0;
            // The sequencer gets a bare pointer and m_pages keeps the ownership. The pages are
            // held by unique_ptr, so their addresses stay the same while the vector grows.
            m_handler.AddPage(m_pages.back().get());
        }
    }
    CRecordingPage& Page(int i) { return *m_pages[size_t(i)]; }
    // The log since the last call.
    QStringList TakeLog()
    {
        QStringList log = m_log;
        // The same list is emptied, not replaced, because the pages and the host go on writing
        // into it.
        m_log.clear();
        return log;
    }

    // Members are constructed in the order written: the log must exist before the host that takes
    // it, and the host and the store before the sequencer.
    QStringList m_log;
    CTestDataStore m_store;
    CRecordingHost m_host{m_log};
    CWizSheetHandler m_handler{&m_host, &m_store};
    std::vector<std::unique_ptr<CRecordingPage>> m_pages;
};

TEST_F(SequencerTest, CreatePagesCreatesEveryPageAndShowsThenLoadsTheFirstEnabledOne)
{
    MakePages("01111");
    EXPECT_EQ(m_handler.GetPageEnabledStates(), "01111");
    EXPECT_EQ(m_handler.GetCurrentPage(), nullptr);

    ASSERT_TRUE(m_handler.CreatePages());
    // The first enabled page is shown and loaded as soon as it is created, before p2 exists, while
    // the others are hidden after their creation. The buttons and the focus come last, once every
    // page is there. Back is disabled on index 1 because page 0 is disabled.
    EXPECT_EQ(TakeLog(),
              QStringList({"p0.Create(host,7,9)", "p0.Hide", "p1.Create(host,7,9)",
                           "host.UpdateTitle(101,Title 1)", "p1.Show", "p1.Load", "p2.Create(host,7,9)",
                           "p2.Hide", "p3.Create(host,7,9)", "p3.Hide", "p4.Create(host,7,9)", "p4.Hide",
                           "host.EnableNext", "host.DisableBack", "p1.GrabFocus"}));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));
    EXPECT_EQ(m_handler.GetPageEnabledStates(), "01111");
}

TEST_F(SequencerTest, NextAndBackValidateAndSaveTheLeftPageAndShowThenLoadTheNearestEnabledOne)
{
    MakePages("1101");
    m_handler.CreatePages();
    ASSERT_TRUE(m_handler.OnNext());
    ASSERT_EQ(m_handler.GetCurrentPage(), &Page(1));
    TakeLog();

    ASSERT_TRUE(m_handler.OnNext());
    // Validate gets 0 on the way forward and 1 on the way back. With "1101" the move from page 1
    // skips page 2 and lands on 3, the last index, so Next goes off.
    EXPECT_EQ(TakeLog(), QStringList({"p1.Validate(0)", "p1.Save", "p1.OnDeactivate", "p1.Hide",
                                      "host.UpdateTitle(103,Title 3)", "p3.Show", "p3.Load",
                                      "host.DisableNext", "host.EnableBack", "p3.GrabFocus"}));
    ASSERT_TRUE(m_handler.OnBack());
    EXPECT_EQ(TakeLog(), QStringList({"p3.Validate(1)", "p3.Save", "p3.OnDeactivate", "p3.Hide",
                                      "host.UpdateTitle(101,Title 1)", "p1.Show", "p1.Load",
                                      "host.EnableNext", "host.EnableBack", "p1.GrabFocus"}));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));

    ASSERT_TRUE(m_handler.OnFinish());
    // Finish validates as a forward move does and saves, but the page is neither deactivated nor
    // hidden.
    EXPECT_EQ(TakeLog(), QStringList({"p1.Validate(0)", "p1.Save"}));
}

TEST_F(SequencerTest, AJumpValidatesInItsDirectionAndIgnoresTheCurrentAndDisabledPages)
{
    MakePages("1101");
    m_handler.CreatePages();
    TakeLog();
    ASSERT_TRUE(m_handler.JumpToPage(3));
    // The first two entries are enough here: they show that a jump from 0 to 3 counts as forward.
    // The jump back below is compared in full.
    EXPECT_EQ(TakeLog().mid(0, 2), QStringList({"p0.Validate(0)", "p0.Save"}));
    ASSERT_EQ(m_handler.GetCurrentPage(), &Page(3));

    ASSERT_TRUE(m_handler.JumpToPage(0));
    EXPECT_EQ(TakeLog(), QStringList({"p3.Validate(1)", "p3.Save", "p3.OnDeactivate", "p3.Hide",
                                      "host.UpdateTitle(100,Title 0)", "p0.Show", "p0.Load",
                                      "host.EnableNext", "host.DisableBack", "p0.GrabFocus"}));

    // A jump to the current page or to a disabled one answers false before any validation. Only an
    // index outside 0 to 3 throws.
    EXPECT_FALSE(m_handler.JumpToPage(0));
    EXPECT_FALSE(m_handler.JumpToPage(2));
    EXPECT_TRUE(TakeLog().isEmpty());
    EXPECT_THROW(m_handler.JumpToPage(4), CInvalidArgException);
}

TEST_F(SequencerTest, APageThatRefusesValidationIsNeitherSavedNorLeft)
{
    const struct
    {
        const char* move;
        // The lambdas capture nothing, so they convert to plain function pointers and get the
        // fixture's sequencer as an argument.
        bool (*run)(CWizSheetHandler&);
        const char* validation;
    } moves[] = {
        {"Next", [](CWizSheetHandler& h) { return h.OnNext(); }, "p1.Validate(0)"},
        {"Back", [](CWizSheetHandler& h) { return h.OnBack(); }, "p1.Validate(1)"},
        {"Finish", [](CWizSheetHandler& h) { return h.OnFinish(); }, "p1.Validate(0)"},
        {"jump back", [](CWizSheetHandler& h) { return h.JumpToPage(0); }, "p1.Validate(1)"},
        {"jump on", [](CWizSheetHandler& h) { return h.JumpToPage(3); }, "p1.Validate(0)"},
    };
    MakePages("1111");
    m_handler.CreatePages();
    // Page 1 of four enabled pages has neighbours on both sides, so each move in the table would
    // succeed if the page agreed.
    m_handler.OnNext();
    Page(1).validateAnswer = 0;
    TakeLog();
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        EXPECT_FALSE(m.run(m_handler));
        // The refused validation is the only call, so nothing was saved or hidden. The page stays
        // current, and the next row starts from the same state.
        EXPECT_EQ(TakeLog(), QStringList({m.validation}));
        EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));
    }
}

TEST_F(SequencerTest, NextIsDisabledOnlyOnTheLastPageAndFindsNoLaterEnabledPageWithoutLeaving)
{
    MakePages("110");
    m_handler.CreatePages();
    m_handler.OnNext();
    ASSERT_EQ(m_handler.GetCurrentPage(), &Page(1));
    EXPECT_TRUE(TakeLog().contains("host.EnableNext"));

    // Page 2 follows, disabled: Next stays enabled, validates and saves.
    EXPECT_FALSE(m_handler.OnNext());
    // The left page is saved before the search for a later enabled page fails, so a false answer
    // from OnNext does not mean that nothing was saved.
    EXPECT_EQ(TakeLog(), QStringList({"p1.Validate(0)", "p1.Save"}));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));

    // The enabled state is asked again on each move, so a page can be switched on without being
    // added anew.
    Page(2).enabled = 1;
    ASSERT_TRUE(m_handler.OnNext());
    EXPECT_TRUE(TakeLog().contains("host.DisableNext"));
}

TEST_F(SequencerTest, EnablingAPageBeforeTheFirstIndexLeavesBackDisabledThere)
{
    MakePages("011");
    m_handler.CreatePages();
    // Page 0 becomes enabled only after the start, when page 1 has already been taken as the first
    // one.
    Page(0).enabled = 1;
    m_handler.OnNext();
    TakeLog();
    ASSERT_TRUE(m_handler.OnBack());
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));
    // The seven entries skipped are Validate, Save, OnDeactivate and Hide of page 2, the title,
    // and Show and Load of page 1. What is left shows Back still disabled on page 1.
    EXPECT_EQ(TakeLog().mid(7), QStringList({"host.EnableNext", "host.DisableBack", "p1.GrabFocus"}));
}

TEST_F(SequencerTest, QuestionsOutsideTheListAndBeforeTheStart)
{
    MakePages("111");
    EXPECT_FALSE(m_handler.AddPage(nullptr));
    EXPECT_EQ(m_handler.GetPageCount(), 3);
    // A label outside the list is an empty string, while GetPage and IsPageEnabled throw for such
    // an index.
    EXPECT_EQ(m_handler.GetPageLabel(-1), "");
    EXPECT_EQ(m_handler.GetPageLabel(3), "");
    EXPECT_EQ(m_handler.GetPageLabel(2), "Step 2");
    EXPECT_THROW(m_handler.GetPage(3), CInvalidArgException);
    EXPECT_THROW(m_handler.GetPage(-1), CInvalidArgException);
    EXPECT_THROW(m_handler.IsPageEnabled(3), CInvalidArgException);
    // Moves need a current page.
    EXPECT_THROW(m_handler.OnNext(), CInvalidArgException);

    QString help = "untouched";
    // Without a current page the answer is false and the caller's string keeps its old value.
    EXPECT_FALSE(m_handler.GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "untouched");
    EXPECT_FALSE(m_handler.SaveCurrentPage());

    m_handler.CreatePages();
    Page(0).help = "step-one.html";
    EXPECT_TRUE(m_handler.GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "step-one.html");
}

TEST_F(SequencerTest, CreateFirstPageLeavesTheOtherPagesUntilTheyAreShownOrCreated)
{
    // Pages 1, 2 and 4 are enabled; 0, 3 and 5 are not.
    MakePages("011010");
    ASSERT_TRUE(m_handler.CreateFirstPage());
    EXPECT_EQ(TakeLog(), QStringList({"p1.Create(host,7,9)", "host.UpdateTitle(101,Title 1)", "p1.Show",
                                      "p1.Load", "host.EnableNext", "host.DisableBack", "p1.GrabFocus"}));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(1));
    // The enabled pages after the current one, then before it, then the
    // disabled ones.
    EXPECT_EQ(m_handler.GetNextPageToCreate(), 2);

    // Next reaches a page that is created on the way, before it is shown.
    ASSERT_TRUE(m_handler.OnNext());
    // The new page is created after the old one is hidden and before the title changes. A page
    // that refuses validation would therefore cause no creation.
    EXPECT_EQ(TakeLog(), QStringList({"p1.Validate(0)", "p1.Save", "p1.OnDeactivate", "p1.Hide",
                                      "p2.Create(host,7,9)", "host.UpdateTitle(102,Title 2)", "p2.Show",
                                      "p2.Load", "host.EnableNext", "host.EnableBack", "p2.GrabFocus"}));
    EXPECT_EQ(m_handler.GetNextPageToCreate(), 4);

    // Created ahead: hidden, and not again when shown.
    EXPECT_TRUE(m_handler.CreatePage(4));
    // A second creation answers false and adds nothing to the log, as the comparison below shows.
    EXPECT_FALSE(m_handler.CreatePage(4));
    EXPECT_TRUE(m_handler.IsPageCreated(4));
    EXPECT_EQ(TakeLog(), QStringList({"p4.Create(host,7,9)", "p4.Hide"}));
    ASSERT_TRUE(m_handler.JumpToPage(4));
    EXPECT_FALSE(TakeLog().contains("p4.Create(host,7,9)"));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(4));

    // Only disabled pages are left: in step order from the current page on.
    ASSERT_TRUE(m_handler.GoToPage(1));
    // Pages 1, 2 and 4 exist by now. The search runs on from page 1 to 3 and 5, then wraps round
    // to 0.
    for (int i : {3, 5, 0}) {
        EXPECT_EQ(m_handler.GetNextPageToCreate(), i);
        EXPECT_TRUE(m_handler.CreatePage(i)) << i;
    }
    // Minus one means that every page exists. CreatePage answers false for it and for other
    // indexes outside the list instead of throwing.
    EXPECT_EQ(m_handler.GetNextPageToCreate(), -1);
    EXPECT_FALSE(m_handler.CreatePage(-1));
    EXPECT_FALSE(m_handler.CreatePage(6));
}

TEST_F(SequencerTest, CreateFirstPageWithNoEnabledPageStillCreatesTheCurrentOne)
{
    MakePages("00");
    ASSERT_TRUE(m_handler.CreateFirstPage());
    EXPECT_TRUE(m_handler.IsPageCreated(0));
    EXPECT_FALSE(m_handler.IsPageCreated(1));
    EXPECT_EQ(m_handler.GetNextPageToCreate(), 1);
}

TEST_F(SequencerTest, CreatePagesWithoutPagesDoesNothing)
{
    EXPECT_FALSE(m_handler.CreatePages());
    EXPECT_EQ(m_handler.GetCurrentPage(), nullptr);
    EXPECT_TRUE(m_log.isEmpty());
    EXPECT_EQ(m_handler.GetPageEnabledStates(), "");
}

TEST_F(SequencerTest, WithNoEnabledPageEveryPageIsHiddenAndNextFindsNothing)
{
    MakePages("00");
    ASSERT_TRUE(m_handler.CreatePages());
    // Page 0 becomes the current page although it is hidden, so there is no title, Show, Load or
    // focus. Next is enabled because index 0 is not the last.
    EXPECT_EQ(TakeLog(), QStringList({"p0.Create(host,7,9)", "p0.Hide", "p1.Create(host,7,9)", "p1.Hide",
                                      "host.EnableNext", "host.DisableBack"}));
    EXPECT_EQ(m_handler.GetCurrentPage(), &Page(0));
    EXPECT_FALSE(m_handler.OnNext());
    EXPECT_EQ(TakeLog(), QStringList({"p0.Validate(0)", "p0.Save"}));
}

TEST_F(SequencerTest, PagesShownAfterResizePagesTakeItsRectangleBeforeTheyShow)
{
    MakePages("111");
    m_handler.CreatePages();
    m_handler.OnNext();
    EXPECT_FALSE(TakeLog().join(' ').contains("ReSize"));

    m_handler.ResizePages(CRect(10, 20, 300, 200));
    // Only the shown page is resized at once. The others get the stored rectangle when their turn
    // comes.
    EXPECT_EQ(TakeLog(), QStringList({"p1.ReSize(10,20,300,200)"}));
    m_handler.OnNext();
    const QStringList log = TakeLog();
    const qsizetype resize = log.indexOf("p2.ReSize(10,20,300,200)");
    // A missing entry gives -1, and the check below would then accept a Show at index 0, so the
    // test stops here.
    ASSERT_GE(resize, 0) << log.join(", ").toStdString();
    EXPECT_EQ(log.indexOf("p2.Show"), resize + 1);
}

TEST_F(SequencerTest, MaxPageSizeTakesEachMaximumFromAnyPage)
{
    MakePages("111");
    // The negative start values show that both results are written even when no page has a size.
    int width = -5, height = -5;
    m_handler.GetMaxPageSize(&width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    Page(0).width = 100;
    Page(0).height = 300;
    Page(2).width = 250;
    Page(2).height = 80;
    m_handler.GetMaxPageSize(&width, &height);
    // The width comes from page 2 and the height from page 0, so the result is larger than either
    // page.
    EXPECT_EQ(width, 250);
    EXPECT_EQ(height, 300);
}

TEST_F(SequencerTest, SaveCurrentPageAndRestartAtTheFirstEnabledPage)
{
    MakePages("0111");
    m_handler.CreatePages();
    m_handler.OnNext();
    TakeLog();
    // Saving alone does not validate, unlike Next, Back and Finish.
    EXPECT_TRUE(m_handler.SaveCurrentPage());
    EXPECT_EQ(TakeLog(), QStringList({"p2.Save"}));

    m_handler.RestartAtFirstEnabledPage();
    // A restart leaves page 2 without validating or saving it. Page 1 is loaded twice: once by
    // being shown, and once more by the restart itself.
    EXPECT_EQ(TakeLog(),
              QStringList({"p2.OnDeactivate", "p2.Hide", "host.UpdateTitle(101,Title 1)", "p1.Show",
                           "p1.Load", "host.EnableNext", "host.DisableBack", "p1.GrabFocus", "p1.Load"}));
    // Already there: the page is read again, nothing else.
    m_handler.RestartAtFirstEnabledPage();
    EXPECT_EQ(TakeLog(), QStringList({"p1.Load"}));

    for (int i = 0; i < 4; ++i)
        Page(i).enabled = 0;
    // With no enabled page to go to, the restart does not even load the current page again.
    m_handler.RestartAtFirstEnabledPage();
    EXPECT_TRUE(TakeLog().isEmpty());
}
} // namespace
