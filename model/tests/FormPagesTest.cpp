/*
 * Checks the page model of a multi-page form: pages held in a container, the elements and sections
 * tied to them, and saving, loading, copying, moving and sorting. Pages refer to elements by page
 * id and by a list of names, so many tests set an element's id back to 0 to see which of the two
 * decides. Sections and pages are created with new and handed to their page or container, which
 * gives them up again on removal. New page ids come from the static counter CFormPage::m_snIDTop,
 * which the tests share, so a test that expects a fixed id sets the counter first. The storage
 * tests save to a text archive, in some cases edit its lines to imitate older data, and load the
 * result into fresh objects. The last group records the calls a section makes to a writer and
 * compares them as strings.
 */
#include <memory>

#include <QStringList>
#include <gtest/gtest.h>

#include "Conditions.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

// An element with the parts pages look at: name, rectangle, tab index and
// whether it is a server-filled special field.
class CPageTestElement : public CNamedTestElement
{
public:
    // The rectangle runs from x 0 to 50, so only top and bottom vary between tests. With the
    // defaults it has no height, which is enough for tests that look at names and ids.
    explicit CPageTestElement(const QString& name, int top = 0, int bottom = 0, int tabIndex = 0)
        : CNamedTestElement(name), m_rect(0, top, 50, bottom), m_tabIndex(tabIndex)
    {
    }
    CElementRect GetElementRect() override { return m_rect; }
    int GetTabIndex() override { return m_tabIndex; }
    bool IsSpecialField() override { return m_special; }

    // Public so that a test can replace the rectangle after construction, for instance to move the
    // left edge, which the constructor fixes at 0.
    CElementRect m_rect;
    int m_tabIndex;
    bool m_special = false;
};

// Returns by value. Callers keep the result in a local and pass its address to a condition list
// that outlives it, so this pattern works only while Add takes a copy.
CConditionalValidation MakeCondition(const QString& element, EValidationConditionType type,
                                     const QString& value)
{
    CConditionalValidation condition;
    condition.SetData(element, type, value);
    return condition;
}

// The result is a raw pointer that the caller has to pass on. The tests give it to AddSection and
// do not free it themselves, except where a section is taken off its page again.
CFormSectionData* MakeSection(int top, int bottom)
{
    auto* section = new CFormSectionData;
    section->SetRect(top, bottom);
    return section;
}

} // namespace

TEST(FormPagesTest, NewPagesTakeTheNextIdAndDefaults)
{
    // The constructor raises the counter and then takes its value, so 41 yields ids 42 and 43 and
    // the counter ends on the last id given out.
    CFormPage::m_snIDTop = 41;
    CFormPage first;
    CFormPage second;
    EXPECT_EQ(first.GetPageID(), 42u);
    EXPECT_EQ(second.GetPageID(), 43u);
    EXPECT_EQ(CFormPage::m_snIDTop, 43u);

    EXPECT_EQ(first.GetPageTitle(), QStringLiteral("Untitled Page"));
    EXPECT_FALSE(first.IsShowOnCondition());
    EXPECT_FALSE(first.IsPageSizeInitialized());
    EXPECT_EQ(first.GetElementCount(), 0);
    EXPECT_FALSE(first.HasSections());
    EXPECT_EQ(first.GetConditions()->GetCount(), 0);

    // Both dimensions have to be non-zero before the size counts as set: 300 by 0 is still
    // uninitialized, 300 by 400 is not.
    first.SetPageSize(300, 0);
    EXPECT_FALSE(first.IsPageSizeInitialized());
    first.SetPageSize(300, 400);
    EXPECT_TRUE(first.IsPageSizeInitialized());
}

TEST(FormPagesTest, ContainerListOperations)
{
    CFormPageContainer pages;
    // An empty container creates a page only for index 0. Index 1 gives null and leaves the count
    // at 0, so no gap can arise in the list.
    EXPECT_EQ(pages.GetCreatePage(1), nullptr);
    EXPECT_EQ(pages.GetPageCount(), 0);
    CFormPage* first = pages.GetCreatePage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pages.GetPageCount(), 1);
    // Once the page exists the same call just returns it, so asking for index 0 repeatedly does
    // not add pages.
    EXPECT_EQ(pages.GetCreatePage(0), first);
    EXPECT_EQ(pages.GetPage(-1), nullptr);
    EXPECT_EQ(pages.GetPage(1), nullptr);
    EXPECT_FALSE(pages.HasPages()) << "a single page is not a multi-page form";
    EXPECT_FALSE(pages.IsInited());
    first->SetPageSize(640, 480);
    EXPECT_TRUE(pages.IsInited());

    // This page has no size. Put in front of the 640 by 480 page, it turns IsInited back to false
    // although a sized page is still in the list.
    auto* second = new CFormPage;
    pages.InsertPage(0, second);
    EXPECT_TRUE(pages.HasPages());
    EXPECT_EQ(pages.GetPage(0), second);
    EXPECT_EQ(pages.GetPage(1), first);
    EXPECT_FALSE(pages.IsInited()) << "the first page decides";

    // Removed pages belong to the caller; deleting them here must be the only
    // delete (the sanitizer reports a double free otherwise).
    std::unique_ptr<CFormPage> removed(pages.RemovePage(0));
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(pages.RemovePage(5), nullptr);
    EXPECT_EQ(pages.GetPageCount(), 1);
    // Both unique_ptrs are destroyed before the container, as they were declared after it. By then
    // neither page may be in the list any more, and RemoveAll must have emptied it without
    // deleting.
    std::unique_ptr<CFormPage> kept(first);
    pages.RemoveAll();
    EXPECT_EQ(pages.GetPageCount(), 0);
}

TEST(FormPagesTest, LargestPageSizeTakesEachMaximumSeparately)
{
    CFormPageContainer pages;
    // Starting at -1 shows that an empty container really writes zeros to both outputs and does
    // not leave them untouched.
    int width = -1;
    int height = -1;
    pages.GetLargetPageSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    pages.GetCreatePage(0)->SetPageSize(800, 300);
    auto* tall = new CFormPage;
    tall->SetPageSize(400, 900);
    pages.InsertPage(1, tall);
    // The width comes from the 800 by 300 page and the height from the 400 by 900 page, so the
    // result, 800 by 900, is a size that neither page has.
    pages.GetLargetPageSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 900);
}

TEST(FormPagesTest, ElementsBelongByNameUntilTheyCarryAPageId)
{
    // The page has no name entries and the element has no page id yet, so neither way of belonging
    // applies.
    CFormPage page;
    CPageTestElement email(QStringLiteral("Email"));
    EXPECT_FALSE(page.DoesElementBelongToThisPage(&email));

    // A name entry alone ties an element without a page id, with regard to case.
    CFormPage byName;
    CPageTestElement other(QStringLiteral("email"));
    byName.AddElement(&other); // gives other the page id
    // An id of 0 means the element is tied to no page. Clearing it leaves the name entry in byName
    // as the only link, and that is what the next checks are about.
    other.SetPageID(0);
    CPageTestElement sameName(QStringLiteral("email"));
    CPageTestElement otherCase(QStringLiteral("EMAIL"));
    EXPECT_TRUE(byName.DoesElementBelongToThisPage(&sameName));
    EXPECT_FALSE(byName.DoesElementBelongToThisPage(&otherCase));

    // A page id decides over the name list.
    sameName.SetPageID(page.GetPageID());
    EXPECT_FALSE(byName.DoesElementBelongToThisPage(&sameName));
    EXPECT_TRUE(page.DoesElementBelongToThisPage(&sameName));

    // AddElement does two things: it lists the name and writes the page's id into the element.
    // Adding the element again must not list the name twice, because the element count follows the
    // list.
    page.AddElement(&email);
    EXPECT_EQ(email.GetPageID(), page.GetPageID());
    EXPECT_TRUE(page.DoesElementBelongToThisPage(&email));
    page.AddElement(&email);
    EXPECT_EQ(page.GetElementCount(), 1) << "the same name is listed once";

    // A special field belongs only by id, even when its name is listed.
    CPageTestElement visitor(QStringLiteral("_bvn_visitor_ip_"));
    visitor.m_special = true;
    page.AddElement(&visitor);
    // With the id cleared only the listed name is left. For an ordinary element that would be
    // enough, as sameName showed above, but the special flag rules the name out.
    visitor.SetPageID(0);
    EXPECT_FALSE(page.DoesElementBelongToThisPage(&visitor));
}

TEST(FormPagesTest, ElementsOfPagesAreFoundInTheContainer)
{
    CPageTestElement email(QStringLiteral("Email"));
    CTestElementContainer elements;
    elements.Add(&email);

    CFormPage page;
    page.AddElement(&email);
    // This element is listed on the page but never put into the container, so its entry keeps
    // index 1 and resolves to null. Callers must expect null inside the valid range as well as
    // outside it.
    CPageTestElement gone(QStringLiteral("Gone"));
    page.AddElement(&gone);

    EXPECT_EQ(page.GetElementAt(&elements, 0), &email);
    EXPECT_EQ(page.GetElementAt(&elements, 1), nullptr) << "a name no element has";
    EXPECT_EQ(page.GetElementAt(&elements, 2), nullptr);
    EXPECT_EQ(page.GetElementAt(&elements, -1), nullptr);

    // All at once, as one by one: without case, the first of a name.
    CPageTestElement twin(QStringLiteral("EMAIL"));
    CPageTestElement name(QStringLiteral("Name"));
    elements.Add(&twin);
    elements.Add(&name);
    CPageTestElement lower(QStringLiteral("name"));
    page.AddElement(&lower);
    // The entries are Email, Gone and name. Email finds email and not twin, because email was
    // added first; Gone finds nothing; name finds the element called Name, since the lookup
    // ignores case.
    const std::vector<CFormElement*> all = page.GetElements(&elements);
    EXPECT_EQ(all, (std::vector<CFormElement*>{&email, nullptr, &name}));
    for (int i = 0; i < page.GetElementCount(); ++i)
        EXPECT_EQ(all.at(size_t(i)), page.GetElementAt(&elements, i)) << i;
    // Without a container the result still has one slot for each entry, all null, so its indexes
    // stay in step with the name list.
    EXPECT_EQ(page.GetElements(nullptr), (std::vector<CFormElement*>(3, nullptr)));
    page.ClearElements();
    EXPECT_EQ(page.GetElementCount(), 0);

    // A whole list at once, as one by one: each name once (with its case),
    // every element tied to the page by id.
    CFormPage other;
    // Both elements still carry the id of the earlier page. Clearing it makes sure that the ids
    // checked below were written by SetElements.
    email.SetPageID(0);
    lower.SetPageID(0);
    other.AddElement(&gone);
    // Five pointers give four entries: the second email repeats a name exactly and is dropped,
    // while Name and name differ in case and both stay. The entry for gone, added just before,
    // must disappear.
    other.SetElements({&email, &name, &lower, &email, &twin});
    for (CFormElement* element : {&email, &name, &lower, &twin})
        EXPECT_EQ(element->GetPageID(), other.GetPageID());
    // Replacing the list does not show whether gone lost its id, so the id is cleared by hand. The
    // check then depends on the name list alone.
    gone.SetPageID(0);
    EXPECT_FALSE(other.DoesElementBelongToThisPage(&gone)) << "the list is replaced";
    EXPECT_EQ(other.GetElementCount(), 4) << "Email, Name, name, EMAIL";
    CFormPage oneByOne;
    for (CFormElement* element : {&email, &name, &lower, &email, &twin})
        oneByOne.AddElement(element);
    EXPECT_EQ(other.GetElementCount(), oneByOne.GetElementCount());
    // Both pages resolve to email, name, name, email. The list tells Name from name and Email from
    // EMAIL, but the lookup ignores case and takes the first match in the container.
    EXPECT_EQ(other.GetElements(&elements), oneByOne.GetElements(&elements));
}

TEST(FormPagesTest, PageOfElementAndBelongingToAnIndex)
{
    CFormPageContainer pages;
    CPageTestElement loose(QStringLiteral("Loose"));
    // The two queries answer differently for a loose element. GetPageOfElement reports -1, while
    // DoesElementBelongsToPage accepts index 0 as long as there is at most one page.
    EXPECT_EQ(pages.GetPageOfElement(&loose), -1);
    EXPECT_TRUE(pages.DoesElementBelongsToPage(0, &loose)) << "no pages: index 0 holds everything";
    EXPECT_FALSE(pages.DoesElementBelongsToPage(1, &loose));

    pages.GetCreatePage(0);
    EXPECT_TRUE(pages.DoesElementBelongsToPage(0, &loose)) << "one page holds everything";

    // From the second page on, the catch-all rule for index 0 ends. An element tied to neither
    // page, such as loose, then belongs to no index.
    pages.InsertPage(1, new CFormPage);
    CPageTestElement onSecond(QStringLiteral("OnSecond"));
    pages.GetPage(1)->AddElement(&onSecond);
    EXPECT_EQ(pages.GetPageOfElement(&onSecond), 1);
    EXPECT_EQ(pages.GetPagePtrOfElement(&onSecond), pages.GetPage(1));
    EXPECT_EQ(pages.GetPagePtrOfElement(&loose), nullptr);
    EXPECT_FALSE(pages.DoesElementBelongsToPage(0, &onSecond));
    EXPECT_TRUE(pages.DoesElementBelongsToPage(1, &onSecond));
    EXPECT_FALSE(pages.DoesElementBelongsToPage(0, &loose));
    EXPECT_FALSE(pages.DoesElementBelongsToPage(2, &onSecond));
}

TEST(FormPagesTest, SectionOverlapCases)
{
    struct Case
    {
        // The order of the two sections matters: the first pair is added to the page before the
        // second, and swapping them can change the expected result.
        int firstTop, firstBottom, secondTop, secondBottom;
        bool overlapping;
    };
    // The expected values fit one rule: an edge of the later section lies strictly inside the
    // earlier one. For 50-150 followed by 0-200, neither 0 nor 200 lies between 50 and 150, so the
    // result is false; swapped, 50 lies between 0 and 200 and it is true.
    const Case cases[] = {
        {0, 100, 50, 150, true},   {0, 100, 100, 200, false}, // touching
        {0, 200, 50, 150, true},                              // a later section inside an earlier one
        {50, 150, 0, 200, false},                             // a later section enclosing an earlier one
        {100, 200, 0, 150, true}, // a later section reaching into an earlier one from above
        {0, 100, 200, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstTop << "-" << c.firstBottom << " then " << c.secondTop
                                        << "-" << c.secondBottom);
        CFormPage page;
        page.AddSection(MakeSection(c.firstTop, c.firstBottom));
        page.AddSection(MakeSection(c.secondTop, c.secondBottom));
        EXPECT_EQ(page.IsSectionsOverlapping(), c.overlapping);
    }

    // The first two sections only touch at 100 and the first and third are apart. The overlap is
    // between the second and third, where 150 lies inside 100-200.
    CFormPage three;
    three.AddSection(MakeSection(0, 100));
    three.AddSection(MakeSection(100, 200));
    three.AddSection(MakeSection(150, 250));
    EXPECT_TRUE(three.IsSectionsOverlapping()) << "pairs other than the first are checked too";
}

TEST(FormPagesTest, SectionListOperations)
{
    CFormPage page;
    // An index without a section gives null from GetSection but 0 from the edge getters. A top of
    // 0 therefore does not prove that a section exists; use GetSection or the count for that.
    EXPECT_EQ(page.GetSection(0), nullptr);
    EXPECT_EQ(page.GetSectionTop(0), 0);
    EXPECT_EQ(page.GetSectionBottom(0), 0);

    page.AddSection(MakeSection(300, 400));
    page.AddSection(MakeSection(0, 100));
    page.AddSection(MakeSection(150, 250));
    // Sorting is by top edge, so 300, 0, 150 becomes 0, 150, 300. The bottom of 400 is checked at
    // the end to show that whole sections moved and not just their tops.
    page.SortPageSections();
    EXPECT_EQ(page.GetSectionTop(0), 0);
    EXPECT_EQ(page.GetSectionTop(1), 150);
    EXPECT_EQ(page.GetSectionTop(2), 300);
    EXPECT_EQ(page.GetSectionBottom(2), 400);

    // The unique_ptr takes over the section while the page still lists it. RemoveSection must
    // follow before either goes out of scope, or the page would keep a pointer to freed memory.
    std::unique_ptr<CFormSectionData> removed(page.GetSection(1));
    page.RemoveSection(removed.get()); // given back, not freed
    EXPECT_EQ(page.GetSectionCount(), 2);
    EXPECT_EQ(page.GetSectionTop(1), 300);
    page.ClearSections();
    EXPECT_FALSE(page.HasSections());
}

TEST(FormPagesTest, SectionOfElementNeedsTheRectangleStrictlyAboveTheBottom)
{
    CFormPage page;
    page.AddSection(MakeSection(0, 100));
    page.AddSection(MakeSection(0, 101));
    // The field ends at 100. The first section also ends at 100 and is refused, because the bottom
    // must be strictly below the field's; the second ends at 101 and fits.
    CPageTestElement field(QStringLiteral("Field"), 10, 100);
    EXPECT_EQ(page.GetSectionOfElement(&field), nullptr) << "not on the page";
    // Belonging is checked before position: the same rectangle found no section until the element
    // was added to the page.
    page.AddElement(&field);
    EXPECT_EQ(page.GetSectionOfElement(&field), page.GetSection(1));

    // The top edge is not strict: this element starts at 0, just like both sections, and still
    // fits. As both sections could hold it, the one with the lower index wins.
    CPageTestElement above(QStringLiteral("Above"), 0, 50);
    page.AddElement(&above);
    EXPECT_EQ(page.GetSectionOfElement(&above), page.GetSection(0)) << "the first fitting section";

    CPageTestElement empty(QStringLiteral("Empty"));
    // Replaces the 50 wide rectangle of the constructor with a default one. The element is on the
    // page, yet without a real rectangle it gets no section.
    empty.m_rect = CElementRect();
    page.AddElement(&empty);
    EXPECT_EQ(page.GetSectionOfElement(&empty), nullptr);
}

// The fixture holds the elements as members so that they outlive Fill and can be looked up by name
// after loading.
class FormPagesSaveTest : public ::testing::Test
{
protected:
    // Two pages as a designer leaves them: names, a section with a
    // condition, the show-on-condition rule and sizes.
    void Fill(CFormPageContainer& pages)
    {
        CFormPage* first = pages.GetCreatePage(0);
        first->SetPageTitle(QStringLiteral("Contact"));
        first->SetPageSize(640, 480);
        first->AddElement(&m_email);
        first->AddElement(&m_name);
        CFormSectionData* section = MakeSection(10, 200);
        const CConditionalValidation condition =
            MakeCondition(QStringLiteral("Country"), eCondEquals, QStringLiteral("USA"));
        section->GetConditions()->Add(&condition);
        first->AddSection(section);

        auto* second = new CFormPage;
        // The title contains a character outside ASCII, so a save and load that lost the text
        // encoding would show up in the comparison.
        second->SetPageTitle(QStringLiteral("Zahlung \u00fcber Karte"));
        second->SetShowOnCondition(true);
        const CConditionalValidation paying = MakeCondition(QStringLiteral("Pay"), eCondChecked, QString());
        second->GetConditions()->Add(&paying);
        second->GetConditions()->SetMatchType(CConditions::eMatchAny);
        second->SetPageSize(320, 900);
        pages.InsertPage(1, second);
        // Sets the flag explicitly so that the comparison after loading has a known value to look
        // for in the container's last stored field.
        pages.SetLoaded(true);
    }

    static void ExpectSame(CFormPageContainer& saved, CFormPageContainer& loaded)
    {
        // The counts are asserted before anything is indexed, since a missing page would be
        // dereferenced below. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(loaded.GetPageCount(), saved.GetPageCount());
        EXPECT_EQ(loaded.IsLoaded(), saved.IsLoaded());
        for (int i = 0; i < saved.GetPageCount(); ++i) {
            SCOPED_TRACE(i);
            CFormPage* a = saved.GetPage(i);
            CFormPage* b = loaded.GetPage(i);
            // Compare covers just the title and the size, so ids, the condition flag, conditions,
            // element counts and sections need checks of their own here.
            EXPECT_TRUE(a->Compare(b));
            EXPECT_EQ(b->GetPageID(), a->GetPageID());
            EXPECT_EQ(b->IsShowOnCondition(), a->IsShowOnCondition());
            EXPECT_TRUE(b->GetConditions()->Compare(a->GetConditions()));
            EXPECT_EQ(b->GetConditions()->GetMatchType(), a->GetConditions()->GetMatchType());
            ASSERT_EQ(b->GetElementCount(), a->GetElementCount());
            ASSERT_EQ(b->GetSectionCount(), a->GetSectionCount());
            for (int s = 0; s < a->GetSectionCount(); ++s)
                EXPECT_TRUE(b->GetSection(s)->Compare(a->GetSection(s)));
        }
    }

    CPageTestElement m_email{QStringLiteral("Email")};
    CPageTestElement m_name{QStringLiteral("Name")};
    CTestArchive m_archive;
};

TEST_F(FormPagesSaveTest, SavesAndLoadsEveryPart)
{
    CFormPageContainer pages;
    Fill(pages);
    m_archive.Save(&pages);

    CFormPageContainer loaded;
    m_archive.Load(&loaded);
    ExpectSame(pages, loaded);

    // Names are matched against the element list after loading.
    CTestElementContainer elements;
    // The archive stores names and no pointers to elements. The loaded page finds these two again
    // only because the container holds elements with the same names.
    elements.Add(&m_email);
    elements.Add(&m_name);
    EXPECT_EQ(loaded.GetPage(0)->GetElementAt(&elements, 0), &m_email);
    EXPECT_EQ(loaded.GetPage(0)->GetElementAt(&elements, 1), &m_name);
    EXPECT_EQ(loaded.GetPage(1)->GetPageTitle(), QStringLiteral("Zahlung \u00fcber Karte"));
}

TEST_F(FormPagesSaveTest, WritesTheStoredLayout)
{
    CFormPageContainer pages;
    CFormPage* page = pages.GetCreatePage(0);
    page->SetPageTitle(QStringLiteral("One"));
    page->SetPageSize(5, 6);
    page->AddElement(&m_email);
    page->AddSection(MakeSection(1, 2));
    m_archive.Save(&pages);

    // An empty condition list as it stores itself.
    CConditions none;
    // The layout of a condition list is taken from a real save and not spelled out here, so this
    // test keeps to the page layout and does not fail when the conditions store themselves
    // differently.
    CTestArchive conditionsArchive;
    conditionsArchive.Save(&none);
    const QStringList conditions = conditionsArchive.BodyLines();
    ASSERT_FALSE(conditions.isEmpty());

    // The id depends on how many pages earlier tests created, so it is read from the page.
    const QString id = QString::number(page->GetPageID());
    // Each object opens with its name and version and closes with a brace, numbers are written as
    // key and value on one line, and a text follows on the line after its key. The order is part
    // of the format, so a changed line here means that stored forms read differently.
    QStringList expected = {
        QStringLiteral("CFormPageContainer.2{"),
        QStringLiteral("CPageArray.1{"),
        QStringLiteral("nitems:1"),
        QStringLiteral("CFormPage.5{"),
        QStringLiteral("CPageElementArray.1{"),
        QStringLiteral("nitems:1"),
        QStringLiteral("CPageElement.1{"),
        QStringLiteral("FormElementName:1"),
        QStringLiteral("Email"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QStringLiteral("CFormSectionArray.1{"),
        QStringLiteral("nitems:1"),
        QStringLiteral("CFormSectionData.1{"),
        QStringLiteral("TopY:1"),
        QStringLiteral("BottomY:2"),
    };
    // The condition list appears twice: here inside the section, and again after ShowOnCondition
    // for the page itself. Both are empty, so the same lines serve for both.
    expected << conditions;
    expected << QStringLiteral("}") << QStringLiteral("}") << QStringLiteral("PageTitle:1")
             << QStringLiteral("One") << QStringLiteral("ShowOnCondition:0");
    expected << conditions;
    expected << QStringLiteral("PageWidth:5") << QStringLiteral("PageHeight:6")
             << QStringLiteral("InternalID:") + id << QStringLiteral("}") << QStringLiteral("}")
             << QStringLiteral("IsLoaded:0") << QStringLiteral("}");
    EXPECT_EQ(m_archive.BodyLines(), expected);
}

TEST_F(FormPagesSaveTest, OlderObjectsKeepTheirDefaults)
{
    CFormPageContainer pages;
    Fill(pages);
    const quint32 storedId = pages.GetPage(0)->GetPageID();
    m_archive.Save(&pages);

    // Container version 1 has no loaded flag: it counts as loaded.
    {
        // Older data is imitated by lowering the version number and taking out the keys that this
        // version did not have. Both edits belong together, because the version tells the reader
        // which keys to expect.
        QStringList lines = m_archive.BodyLines();
        SetObjectVersion(lines, QStringLiteral("CFormPageContainer"), 1);
        RemoveNumberKey(lines, QStringLiteral("IsLoaded"));
        ASSERT_TRUE(m_archive.SetBodyLines(lines));
        CFormPageContainer loaded;
        // Set to false first, so that the true found afterwards must come from loading the old
        // version.
        loaded.SetLoaded(false);
        m_archive.Load(&loaded);
        EXPECT_TRUE(loaded.IsLoaded());
        EXPECT_EQ(loaded.GetPageCount(), 2);
    }

    m_archive.Save(&pages);
    // Page version 4 has its size but no id; version 3 has neither.
    for (int version : {4, 3}) {
        SCOPED_TRACE(version);
        QStringList lines = m_archive.BodyLines();
        // The edits reach only the first object or key of that name. The second page thus stays at
        // version 5, and one archive holds pages of two versions.
        SetObjectVersion(lines, QStringLiteral("CFormPage"), version);
        if (version < 4) {
            RemoveNumberKey(lines, QStringLiteral("PageWidth"));
            RemoveNumberKey(lines, QStringLiteral("PageHeight"));
        }
        RemoveNumberKey(lines, QStringLiteral("InternalID"));
        // Works on a copy so that m_archive keeps the unedited lines for the next version in the
        // loop.
        CTestArchive old;
        old.SetLines(m_archive.Lines());
        ASSERT_TRUE(old.SetBodyLines(lines));

        // The first page built while loading takes 7001. As its data has no id, that number must
        // survive the load.
        CFormPage::m_snIDTop = 7000;
        CFormPageContainer loaded;
        old.Load(&loaded);
        CFormPage* first = loaded.GetPage(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetPageID(), 7001u) << "the id the constructor gave";
        EXPECT_NE(first->GetPageID(), storedId);
        EXPECT_EQ(first->GetPageTitle(), QStringLiteral("Contact"));
        EXPECT_EQ(first->GetElementCount(), 2);
        if (version == 4) {
            EXPECT_EQ(first->GetWidth(), 640);
            EXPECT_TRUE(loaded.IsInited());
        } else {
            // A page of version 3 ends up 0 by 0. Since the first page decides, the container
            // counts as not initialized even though the second page has its size.
            EXPECT_EQ(first->GetWidth(), 0);
            EXPECT_EQ(first->GetHeight(), 0);
            EXPECT_FALSE(loaded.IsInited());
        }
        // The second page is still version 5 and keeps its stored size.
        EXPECT_EQ(loaded.GetPage(1)->GetHeight(), 900);
    }
}

TEST_F(FormPagesSaveTest, LoadedIdsMoveTheCounterPastThem)
{
    CFormPage::m_snIDTop = 999;
    CFormPage page; // id 1000
    m_archive.Save(&page);

    // Puts the counter far behind the stored id, as in a newly started program. Loading id 1000
    // lifts it to 1001, so the next page gets 1002; without the lift new pages would in time be
    // given 1000 again.
    CFormPage::m_snIDTop = 5;
    CFormPage loaded; // id 6 until loaded
    m_archive.Load(&loaded);
    EXPECT_EQ(loaded.GetPageID(), 1000u);
    EXPECT_EQ(CFormPage::m_snIDTop, 1001u);
    CFormPage next;
    EXPECT_NE(next.GetPageID(), loaded.GetPageID());

    // A counter already past the loaded id stays.
    CFormPage::m_snIDTop = 5000;
    // The constructor moves the counter from 5000 to 5001. Loading id 1000 must not pull it back,
    // or ids already handed out would be given again.
    CFormPage again;
    m_archive.Load(&again);
    EXPECT_EQ(CFormPage::m_snIDTop, 5001u);
}

TEST_F(FormPagesSaveTest, DuplicatePageIdsAreRepaired)
{
    // Three pages stored with one id, as copied pages of older versions were.
    CFormPageContainer pages;
    CFormPage* first = pages.GetCreatePage(0);
    first->AddElement(&m_email);
    auto* second = new CFormPage;
    second->AddElement(&m_name);
    pages.InsertPage(1, second);
    pages.InsertPage(2, new CFormPage);
    m_archive.Save(&pages);

    const QString sharedId = QString::number(first->GetPageID());
    QStringList lines = m_archive.BodyLines();
    // Overwrites the id of each stored page with that of the first one, which gives three pages
    // sharing one id.
    for (QString& line : lines) {
        if (line.startsWith(QStringLiteral("InternalID:")))
            line = QStringLiteral("InternalID:") + sharedId;
    }
    ASSERT_TRUE(m_archive.SetBodyLines(lines));

    CFormPageContainer loaded;
    m_archive.Load(&loaded);
    ASSERT_EQ(loaded.GetPageCount(), 3);
    // Loading keeps the duplicates as they are. The repair is a separate call that needs the
    // elements, so it has to come after both pages and elements are loaded.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(loaded.GetPage(i)->GetPageID(), sharedId.toUInt());

    // The elements carry the stored id, as they would after loading.
    CPageTestElement email(QStringLiteral("email")); // found without regard to case
    CPageTestElement name(QStringLiteral("Name"));
    email.SetPageID(sharedId.toUInt());
    name.SetPageID(sharedId.toUInt());
    CTestElementContainer elements;
    elements.Add(&email);
    elements.Add(&name);

    // The first two pages get new ids and the third keeps the shared one. Their elements are found
    // through the name lists and given the new id too; otherwise both would still carry the shared
    // id and end up on the third page, as the id decides over the name.
    loaded.FixPageUniqueIDs(&elements);
    const quint32 id0 = loaded.GetPage(0)->GetPageID();
    const quint32 id1 = loaded.GetPage(1)->GetPageID();
    const quint32 id2 = loaded.GetPage(2)->GetPageID();
    EXPECT_NE(id0, id1);
    EXPECT_NE(id0, id2);
    EXPECT_NE(id1, id2);
    EXPECT_EQ(id2, sharedId.toUInt()) << "the last of equal pages keeps the id";
    EXPECT_EQ(email.GetPageID(), id0);
    EXPECT_EQ(name.GetPageID(), id1);
    EXPECT_EQ(loaded.GetPageOfElement(&email), 0);
    EXPECT_EQ(loaded.GetPageOfElement(&name), 1);

    // Unique ids stay as they are.
    loaded.FixPageUniqueIDs(&elements);
    EXPECT_EQ(loaded.GetPage(0)->GetPageID(), id0);
    EXPECT_EQ(loaded.GetPage(1)->GetPageID(), id1);
}

TEST_F(FormPagesSaveTest, ListsAppendWhatTheyLoad)
{
    CFormPageContainer pages;
    Fill(pages);
    m_archive.Save(&pages);
    CFormPageContainer loaded;
    // The page already present stays at index 0 and the two loaded ones follow, which makes three.
    // Code that wants to replace the contents has to empty the container before loading.
    loaded.GetCreatePage(0);
    m_archive.Load(&loaded);
    EXPECT_EQ(loaded.GetPageCount(), 3);
    EXPECT_EQ(loaded.GetPage(0)->GetPageTitle(), QStringLiteral("Untitled Page"));
    EXPECT_EQ(loaded.GetPage(1)->GetPageTitle(), QStringLiteral("Contact"));
}

TEST(FormPagesTest, CopyCloneAndCompare)
{
    CFormPage page;
    page.SetPageTitle(QStringLiteral("Details"));
    page.SetPageSize(100, 200);
    page.SetShowOnCondition(true);
    CPageTestElement email(QStringLiteral("Email"));
    page.AddElement(&email);
    CFormSectionData* section = MakeSection(0, 50);
    const CConditionalValidation condition = MakeCondition(QStringLiteral("Email"), eCondNotEmpty, QString());
    section->GetConditions()->Add(&condition);
    page.AddSection(section);
    page.GetConditions()->Add(&condition);

    // A clone takes a new id from the counter, so it can stand next to the original in one
    // container without a clash.
    std::unique_ptr<CFormPage> clone(page.Clone());
    EXPECT_NE(clone->GetPageID(), page.GetPageID());
    EXPECT_TRUE(clone->Compare(&page));
    EXPECT_TRUE(clone->IsShowOnCondition());
    EXPECT_EQ(clone->GetElementCount(), 1);
    ASSERT_EQ(clone->GetSectionCount(), 1);
    EXPECT_NE(clone->GetSection(0), section) << "sections are cloned";
    EXPECT_TRUE(clone->GetSection(0)->Compare(section));
    EXPECT_TRUE(clone->GetConditions()->Compare(page.GetConditions()));

    // Compare looks at title (case counts) and size only.
    clone->ClearElements();
    // The clone has its own sections, so emptying it leaves those of the original alone; section
    // is still used further down.
    clone->ClearSections();
    EXPECT_TRUE(clone->Compare(&page));
    clone->SetPageTitle(QStringLiteral("details"));
    EXPECT_FALSE(clone->Compare(&page));
    clone->SetPageTitle(QStringLiteral("Details"));
    clone->SetPageSize(100, 201);
    EXPECT_FALSE(clone->Compare(&page));

    // CopyTo keeps the target's id and replaces its lists.
    CFormPage target;
    // Gives the target a section that CopyTo has to drop. One section with top 0 afterwards means
    // replaced; two sections, or a top of 5, would mean appended or kept.
    target.AddSection(MakeSection(5, 6));
    const quint32 targetId = target.GetPageID();
    page.CopyTo(&target);
    EXPECT_EQ(target.GetPageID(), targetId);
    EXPECT_EQ(target.GetSectionCount(), 1);
    EXPECT_EQ(target.GetSectionTop(0), 0);

    // Sections compare their conditions too.
    std::unique_ptr<CFormSectionData> sectionCopy(section->Clone());
    EXPECT_TRUE(sectionCopy->Compare(section));
    // Removes the condition from the copy only. If both shared one list they would still be equal
    // and the next check would fail.
    sectionCopy->GetConditions()->RemoveConditionAt(0);
    EXPECT_FALSE(sectionCopy->Compare(section));
}

TEST(FormPagesTest, MovingAPageTakesItsListsAlong)
{
    CFormPage page;
    page.SetPageTitle(QStringLiteral("Moved"));
    page.AddSection(MakeSection(0, 10));
    CPageTestElement email(QStringLiteral("Email"));
    page.AddElement(&email);
    const quint32 id = page.GetPageID();

    // Unlike Clone and CopyTo, a move carries the id along, so elements tied to the page by id
    // belong to the new object without being touched.
    CFormPage target(std::move(page));
    EXPECT_EQ(target.GetPageID(), id);
    EXPECT_EQ(target.GetPageTitle(), QStringLiteral("Moved"));
    EXPECT_EQ(target.GetSectionCount(), 1);
    EXPECT_EQ(target.GetElementCount(), 1);
    // The source is left usable, without the lists.
    EXPECT_EQ(page.GetSectionCount(), 0);     // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(page.GetElementCount(), 0);     // NOLINT(bugprone-use-after-move)
    // The tests call methods on the result of GetConditions without a null check, so even a page
    // that was moved from must still offer a list.
    EXPECT_NE(page.GetConditions(), nullptr); // NOLINT(bugprone-use-after-move)

    CFormPageContainer pages;
    pages.GetCreatePage(0);
    // The source has to end up empty: if both containers still listed the page, two owners would
    // hold the same pointer.
    CFormPageContainer moved(std::move(pages));
    EXPECT_EQ(moved.GetPageCount(), 1);
    EXPECT_EQ(pages.GetPageCount(), 0); // NOLINT(bugprone-use-after-move)
}

TEST(FormPagesTest, SortElementsByPageTabIndexAndBottom)
{
    CFormElementContainer elements;
    elements.Destroy();
    // Added out of order; the expected order is by page, then tab index,
    // then bottom edge.
    auto* late = new CPageTestElement(QStringLiteral("Late"), 0, 10, 1);        // page 1
    auto* low = new CPageTestElement(QStringLiteral("Low"), 0, 90, 2);          // page 0, tab 2, bottom 90
    auto* high = new CPageTestElement(QStringLiteral("High"), 0, 20, 2);        // page 0, tab 2, bottom 20
    auto* first = new CPageTestElement(QStringLiteral("First"), 0, 99, 1);      // page 0, tab 1
    auto* nowhere = new CPageTestElement(QStringLiteral("Nowhere"), 0, 500, 9); // on no page: -1
    for (CFormElement* element :
         {static_cast<CFormElement*>(late), static_cast<CFormElement*>(low), static_cast<CFormElement*>(high),
          static_cast<CFormElement*>(first), static_cast<CFormElement*>(nowhere)})
        elements.AddElement(element);

    CFormPageContainer pages;
    CFormPage* page0 = pages.GetCreatePage(0);
    auto* page1 = new CFormPage;
    pages.InsertPage(1, page1);
    page0->AddElement(low);
    page0->AddElement(high);
    page0->AddElement(first);
    page1->AddElement(late);

    // Nowhere comes first because its page index is -1, in spite of tab index 9. On page 0, First
    // leads with tab 1 although its bottom is 99, then High at 20 comes before Low at 90. Late has
    // tab 1 but is on page 1, so it is last.
    pages.SortElements(&elements);
    QStringList names;
    for (int i = 0; i < elements.GetElementCount(); ++i)
        names.append(elements.GetElementAt(i)->GetName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nowhere"), QStringLiteral("First"), QStringLiteral("High"),
                                  QStringLiteral("Low"), QStringLiteral("Late")}));
}

// Elements of a page that end on one line (equal page, tab index and
// bottom) are put in one order whatever order they came in: by left edge,
// then top, then name without regard to case; elements on no page keep
// the order they came in.
TEST(FormPagesTest, SortElementsGivesOneOrderForElementsOnOneLine)
{
    // Left starts at -20 and leads those on the page. The others start at 0, where Tall has top 0
    // and the last two have top 10, so the name decides: alpha before Beta, which a comparison
    // with case would turn round.
    const QStringList sorted{QStringLiteral("Hidden2"), QStringLiteral("Hidden1"), QStringLiteral("Left"),
                             QStringLiteral("Tall"),    QStringLiteral("alpha"),   QStringLiteral("Beta")};
    // Hidden2 arrives ahead of Hidden1 in each list, so sorting these two by name would be
    // noticed.
    const QList<QStringList> arrivals{
        {QStringLiteral("Hidden2"), QStringLiteral("Beta"), QStringLiteral("alpha"), QStringLiteral("Tall"),
         QStringLiteral("Left"), QStringLiteral("Hidden1")},
        {QStringLiteral("Beta"), QStringLiteral("Hidden2"), QStringLiteral("Tall"), QStringLiteral("alpha"),
         QStringLiteral("Hidden1"), QStringLiteral("Left")},
        {QStringLiteral("alpha"), QStringLiteral("Left"), QStringLiteral("Hidden2"), QStringLiteral("Beta"),
         QStringLiteral("Tall"), QStringLiteral("Hidden1")},
    };
    for (const QStringList& arrival : arrivals) {
        SCOPED_TRACE(arrival.join(' ').toStdString());
        CFormElementContainer elements;
        elements.Destroy();
        CFormPageContainer pages;
        CFormPage* page = pages.GetCreatePage(0);
        for (const QString& name : arrival) {
            // Tab index and bottom are the same for all elements here, so just the later criteria
            // can separate them.
            auto* element = new CPageTestElement(name, 10, 40);
            if (name == QLatin1String("Left"))
                element->m_rect = CElementRect(-20, 10, 30, 40);
            else if (name == QLatin1String("Tall"))
                element->m_rect = CElementRect(0, 0, 50, 40);
            elements.AddElement(element);
            // The hidden elements get no page id and no name entry. Sorting uses page index -1 for
            // them even though the form has a single page, which puts them in front.
            if (!name.startsWith(QLatin1String("Hidden")))
                page->AddElement(element);
        }
        pages.SortElements(&elements);
        QStringList names;
        for (int i = 0; i < elements.GetElementCount(); ++i)
            names.append(elements.GetElementAt(i)->GetName());
        QStringList expected = sorted;
        // Those on no page stay in the order they came.
        if (arrival.indexOf(QStringLiteral("Hidden1")) < arrival.indexOf(QStringLiteral("Hidden2")))
            expected.swapItemsAt(0, 1);
        EXPECT_EQ(names, expected);
    }
}

class FormSectionCodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setting applies to the whole application, so TearDown removes it again to keep it
        // from reaching other tests. Its value appears in the path of the calculation script
        // expected below.
        BvnSetAppSettingValue(QStringLiteral("CalcJSFolder"), QStringLiteral("/opt/brevanto/calc"));
        m_writer.SetFormName(QStringLiteral("Contact"));
    }
    void TearDown() override { BvnRemoveAppSettingValue(QStringLiteral("CalcJSFolder")); }

    CFormSectionData m_section;
    CRecordingElementWriter m_writer;
};

TEST_F(FormSectionCodeTest, WithoutConditionsNothingIsWritten)
{
    // Without conditions even the script files are left out, so a plain section adds nothing to
    // the page.
    m_section.GenerateCode(QStringLiteral("Section1"), QStringLiteral("sec1"), nullptr, &m_writer);
    EXPECT_TRUE(m_writer.GetCalls().isEmpty());
}

TEST_F(FormSectionCodeTest, WritesTheDisplayConditionScript)
{
    const CConditionalValidation country =
        MakeCondition(QStringLiteral("Country"), eCondEquals, QStringLiteral("USA"));
    const CConditionalValidation agreed = MakeCondition(QStringLiteral("Agree"), eCondChecked, QString());
    m_section.GetConditions()->Add(&country);
    m_section.GetConditions()->Add(&agreed);
    m_section.GenerateCode(QStringLiteral("Section1"), QStringLiteral("sec1"), nullptr, &m_writer);

    const QStringList calls = m_writer.GetCalls();
    // Asserted so that reading index 4 below is valid. The included files have to come before the
    // code, since dispCondition must be defined when it is called.
    ASSERT_EQ(calls.size(), 5) << calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(calls.mid(0, 3),
              (QStringList{QStringLiteral("AddGlobalize()"), QStringLiteral("IncludeJSFile(JQueryJSFile,0)"),
                           QStringLiteral("IncludeJSFile(/opt/brevanto/calc/jquery.zun.FormCalc.js,0)")}));
    EXPECT_TRUE(calls.at(4).startsWith(QStringLiteral("AddJavaScriptCode($('#sec1').dispCondition(")));
    // The condition text is produced by the same generator and placed between the quotes
    // unchanged. This works because these conditions contain no single quote or backslash;
    // escaping is checked in the next test.
    EXPECT_EQ(calls.at(4), QStringLiteral("AddJavaScriptCode($('#sec1').dispCondition("
                                          "'") +
                               m_section.GetConditions()->GenerateClientSideCode(QStringLiteral("Contact")) +
                               QStringLiteral("','Contact');)"));
}

TEST_F(FormSectionCodeTest, QuotesInTheConditionCannotEndTheScriptString)
{
    const CConditionalValidation quoted =
        MakeCondition(QStringLiteral("Name"), eCondEquals, QStringLiteral("O'Brien"));
    m_section.GetConditions()->Add(&quoted);
    m_section.GenerateCode(QString(), QStringLiteral("sec2"), nullptr, &m_writer);
    ASSERT_FALSE(m_writer.GetCalls().isEmpty());
    // In the script the value reads O\'Brien, since the whole condition sits in a single-quoted
    // string. The double quotes around the value need no escape there.
    EXPECT_EQ(m_writer.GetCalls().constLast(),
              QStringLiteral(
                  "AddJavaScriptCode($('#sec2').dispCondition('is_equal(Name,\"O\\'Brien\")','Contact');)"));

    // A backslash before the quote must not undo its escape.
    m_writer.ClearCalls();
    CFormSectionData section;
    const CConditionalValidation slashed =
        MakeCondition(QStringLiteral("Name"), eCondEquals, QStringLiteral("a\\'b"));
    // The value is a, backslash, quote, b. The backslash becomes two and the quote gets one of its
    // own, three in a row before the quote. Escaping just the quote would leave two, which a
    // script reads as one backslash followed by the end of the string.
    section.GetConditions()->Add(&slashed);
    section.GenerateCode(QString(), QStringLiteral("sec3"), nullptr, &m_writer);
    EXPECT_EQ(m_writer.GetCalls().constLast(),
              QStringLiteral(
                  "AddJavaScriptCode($('#sec3').dispCondition('is_equal(Name,\"a\\\\\\'b\")','Contact');)"));
}
