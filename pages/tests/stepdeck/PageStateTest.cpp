// The pages' state in the project file: one "quillet_page" object per page,
// after the page's own object when it has one.
#include <QTest>
#include <gtest/gtest.h>

#include "BetterTextArchiver.h"
#include "PageDummy.h"
#include "StepdeckTestPages.h"
#include "StringFile.h"
#include "archiveerror.h"

namespace {
// The archive text the pages write, in order, one line per entry.
QStringList SavedPageLines(const QList<CQuilletPage*>& pages)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    // The pages share one archiver, so their entries follow one another in list order. No entry
    // names its page, so a load has to take the pages in the same order.
    for (CQuilletPage* page : pages)
        EXPECT_EQ(page->Save(&archiver), 1);
    return file.GetContent().split('\n', Qt::SkipEmptyParts);
}

// Loads the pages, in order, from the lines.
void LoadPages(const QStringList& lines, const QList<CQuilletPage*>& pages)
{
    CStringFile file;
    // join() puts breaks only between lines; the added one ends the last "}" like the others.
    file.InitContent(lines.join('\n') + '\n');
    CBetterTextArchiver archiver(&file, QString());
    for (CQuilletPage* page : pages)
        EXPECT_EQ(page->Load(&archiver), 1);
}
} // namespace

TEST(PageState, EachPageWritesItsOwnObjectIfAnyThenOneQuilletPageObject)
{
    CStatefulPage stateful;
    CQuilletPage plain(7831);
    // Nothing was set or shown, so columns has its default 3 and both pages write loaded:0.
    EXPECT_EQ(SavedPageLines({&stateful, &plain}),
              QStringList({"CStatefulPage.2{", "columns:3", "}", "quillet_page.1{", "loaded:0", "}",
                           "quillet_page.1{", "loaded:0", "}"}));
}

TEST(PageState, AStoredPageStaysReachableByItsStepInTheNextRun)
{
    CStatefulPage first;
    CSamplePage second;
    {
        // The block ends the hosting before the checks below, so what they read is kept by the
        // pages themselves.
        SHostedPages shown({&first, &second});
        EXPECT_EQ(first.IsNavigationEnabled(), 0);
        QTest::mouseClick(shown.host.GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    }
    EXPECT_EQ(first.IsNavigationEnabled(), 1);
    EXPECT_EQ(second.IsNavigationEnabled(), 0);
    // Differs from the default 3, so a load that skipped the field would be noticed.
    first.columns = 5;
    const QStringList saved = SavedPageLines({&first, &second});
    EXPECT_TRUE(saved.contains("loaded:1"));

    CStatefulPage firstAgain;
    CSamplePage secondAgain;
    LoadPages(saved, {&firstAgain, &secondAgain});
    // The search for "loaded:1" above can't tell whose entry it was; these checks tie it to the
    // first page.
    EXPECT_EQ(firstAgain.IsNavigationEnabled(), 1);
    EXPECT_EQ(firstAgain.columns, 5);
    EXPECT_EQ(secondAgain.IsNavigationEnabled(), 0);
}

TEST(PageState, TheDummyPageDropsExactlyOnePageObject)
{
    CPageDummy dummy;
    EXPECT_EQ(CPageDummy::IDD, 7627);
    EXPECT_EQ(dummy.objectName(), "7627");
    EXPECT_EQ(dummy.IsPageEnabled(), 0);

    CQuilletPage next(7832);
    // The two objects differ so that the count shows: if the dummy took none, next would read
    // loaded:0, and if it took both, next would find no object.
    LoadPages({"quillet_page.1{", "loaded:0", "}", "quillet_page.1{", "loaded:1", "}"}, {&dummy, &next});
    EXPECT_EQ(next.IsNavigationEnabled(), 1);
}

TEST(PageState, AMissingPageObjectFailsTheLoad)
{
    CStringFile file;
    file.InitContent("CStatefulPage.2{\ncolumns:3\n}\n");
    CBetterTextArchiver archiver(&file, QString());
    CQuilletPage page(7833);
    // The only object has another name than the quillet_page a plain page reads, so the load fails
    // on opening it.
    EXPECT_EQ(ErrorOf([&] { page.Load(&archiver); }), eArchiverStartLoadingObject);
}
