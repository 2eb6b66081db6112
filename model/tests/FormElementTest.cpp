/*
 * Checks the base layer that element kinds build on: the rectangle with its z-order, the help tip,
 * and the answers, storage and cloning of CFormElement. Two small kinds defined here supply what
 * the base asks of a kind, with public fields that a test sets first and reads afterwards. On
 * saving, a kind opens its own object, writes its data and lets the base write a nested object
 * with the page id; loading follows the same order. Elements stored without that nested object
 * must load too, with page id 0.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

#include "EnhArchiver.h"
#include "FormElement.h"
#include "TestArchive.h"

namespace {

// A small element kind that wraps the base: its own object holds its name and,
// inside it, the base object; it answers the field questions as told.
class CTestElement : public CFormElement
{
public:
    // Clone asks for this number to choose what the factory makes, so a test changes m_type to
    // steer it.
    EElementType GetElementType() override { return m_type; }
    QString GetElementNamePrefix() override { return "test"; }
    QString GetName() override { return m_name; }
    void SetName(const QString& name) override { m_name = name; }
    void SetCaption(const QString& caption) override { m_caption = caption; }
    QString GetCaption() override { return m_caption; }
    int IsField() override { return m_field; }
    bool IsSpecialField() override { return m_special; }
    int IsCloneable() override { return m_cloneable; }
    int CopyTo(CFormElement* target) override
    {
        // Counts the calls and remembers the target, so the clone tests can tell whether copying
        // was reached and with which object.
        ++m_copies;
        m_copyTarget = target;
        return CFormElement::CopyTo(target);
    }

    int Save(CAbstractArchiver* archiver) override
    {
        // Wraps the archiver that was passed in, so what the base writes through it lands in the
        // same stream.
        CEnhArchiver ar(archiver);
        ar.StartSavingObject("TestElement", 1);
        ar.Save("Name", m_name);
        // Has to stand between the start and end calls: that is what nests the base's object
        // inside this one.
        CFormElement::Save(archiver);
        ar.EndSavingObject("TestElement");
        return 1;
    }

    int Load(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        int version = 1;
        ar.StartLoadingObject("TestElement", &version);
        // Reads in the order Save wrote: the name first, then the base object, then the end of
        // this object.
        ar.Load("Name", m_name);
        CFormElement::Load(archiver);
        ar.EndLoadingObject("TestElement");
        return 1;
    }

    EElementType m_type = eHidden;
    QString m_name;
    QString m_caption;
    int m_field = 0;
    bool m_special = false;
    int m_cloneable = 0;
    int m_copies = 0;
    // Kept for comparing addresses; the element does not own it.
    CFormElement* m_copyTarget = nullptr;
};

// A kind with a rectangle of its own.
class CTestBoxElement : public CTestElement
{
public:
    // The plain test kind leaves this to the base, which returns null. Overriding it is what gives
    // the base a rectangle to read the top from.
    CElementRect* GetElementRectPtr() override { return &m_rect; }
    // Left, top, right, bottom. The four values differ, so reading the wrong edge instead of the
    // top, 42, would show.
    CElementRect m_rect{5, 42, 50, 80};
};

TEST(ElementRectTest, ConstructionAndGeometry)
{
    CElementRect empty;
    EXPECT_TRUE(empty.IsNullRect());
    EXPECT_EQ(empty.GetZorder(), 0);

    CElementRect rect(10, 20, 110, 70);
    // Width is right minus left, 110 - 10 = 100, and height is bottom minus top, 70 - 20 = 50.
    EXPECT_EQ(rect.GetWidth(), 100);
    EXPECT_EQ(rect.GetHeight(), 50);
    EXPECT_EQ(rect.GetRect(), CRect(10, 20, 110, 70));

    rect.SetZorder(4);
    // Copying from a plain rectangle puts the z-order back to 0, here from 4.
    rect.CopyFromRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(rect.GetRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(rect.GetZorder(), 0);

    rect.SetZorder(7);
    // SetRect, in contrast, changes the edges and leaves the z-order as it was.
    rect.SetRect(-5, -6, 5, 6);
    EXPECT_EQ(rect.GetRect(), CRect(-5, -6, 5, 6));
    EXPECT_EQ(rect.GetZorder(), 7);

    CElementRect copy;
    copy = rect;
    EXPECT_TRUE(copy.Compare(rect));
    EXPECT_EQ(copy.GetZorder(), 7);
}

TEST(ElementRectTest, CompareCountsTheZorderNullRectDoesNot)
{
    CElementRect a(1, 2, 3, 4);
    CElementRect b(1, 2, 3, 4);
    // Compare returns true for equal rectangles, not zero as a strcmp-like function would.
    EXPECT_TRUE(a.Compare(b));
    b.SetZorder(1);
    EXPECT_FALSE(a.Compare(b));
    // The z-order is put back first, so the next difference comes from the bottom edge alone.
    b.SetZorder(0);
    b.SetRect(1, 2, 3, 5);
    EXPECT_FALSE(a.Compare(b));

    CElementRect onlyZorder;
    onlyZorder.SetZorder(3);
    EXPECT_TRUE(onlyZorder.IsNullRect());
    // One edge other than zero is enough to make a rectangle not null, tried for each of the four
    // edges.
    for (const CElementRect& edge : {CElementRect(1, 0, 0, 0), CElementRect(0, 1, 0, 0),
                                     CElementRect(0, 0, 1, 0), CElementRect(0, 0, 0, 1)})
        EXPECT_FALSE(edge.IsNullRect());
}

TEST(ElementRectTest, DeflateMovesEveryEdgeInwards)
{
    CElementRect rect(10, 20, 110, 70);
    rect.SetZorder(2);
    rect.DeflateRect(3);
    // With 3, left and top grow (10 to 13, 20 to 23) while right and bottom shrink (110 to 107, 70
    // to 67).
    EXPECT_EQ(rect.GetRect(), CRect(13, 23, 107, 67));
    EXPECT_EQ(rect.GetZorder(), 2);
    // A negative amount moves the edges outwards and so undoes the step above.
    rect.DeflateRect(-3);
    EXPECT_EQ(rect.GetRect(), CRect(10, 20, 110, 70));
}

TEST(ElementRectTest, FitsInsideASection)
{
    const CRect section(0, 100, 500, 300);
    // To fit, all four edges must lie within the section, borders included. For the top part the
    // bottom edge is ignored: left and right must be within 0 to 500 and the top within 100 to
    // 300, so a top of 300 still counts and 301 does not.
    const struct
    {
        CElementRect rect;
        bool fits;
        bool topFits;
        const char* what;
    } cases[] = {
        {{10, 120, 200, 180}, true, true, "inside"},
        {{0, 100, 500, 300}, true, true, "on every edge"},
        {{10, 250, 200, 350}, false, true, "bottom sticks out"},
        {{10, 300, 200, 320}, false, true, "top on the section's bottom"},
        {{10, 50, 200, 150}, false, false, "top above the section"},
        {{10, 301, 200, 320}, false, false, "below the section"},
        {{-1, 120, 200, 180}, false, false, "left sticks out"},
        {{10, 120, 501, 180}, false, false, "right sticks out"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rect.DoesFitInside(section), c.fits) << c.what;
        EXPECT_EQ(c.rect.DoesTopPartFitInside(section), c.topFits) << c.what;
    }
}

TEST(ElementRectTest, SaveAndLoadAllFiveFields)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CElementRect rect(-10, 20, 300, 400);
        rect.SetZorder(6);
        EXPECT_EQ(rect.Save(ar), 1);
    });
    EXPECT_EQ(file.BodyLines(), QStringList({"CElementRect.1{", "left:-10", "top:20", "right:300",
                                             "bottom:400", "zorder:6", "}"}));
    file.Read([](CAbstractArchiver* ar) {
        // Starts with other values in its edges, so a field that Load skipped would keep its 1 and
        // fail the comparison.
        CElementRect rect(1, 1, 1, 1);
        EXPECT_EQ(rect.Load(ar), 1);
        CElementRect expected(-10, 20, 300, 400);
        expected.SetZorder(6);
        EXPECT_TRUE(rect.Compare(expected));
    });
}

TEST(HelpTipTest, SaveAndLoadFormatAndText)
{
    CHelpTip fresh;
    // Both variables start with values a fresh tip does not have, which shows that GetHelpTip
    // overwrites them.
    EHelpTipFormat format = 9;
    QString text = "old";
    fresh.GetHelpTip(format, text);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(text, "");

    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CHelpTip tip;
        tip.SetHelpTip(2, "Enter your\nfull name");
        EXPECT_EQ(tip.Save(ar), 1);
        CHelpTip copy(tip);
        copy.SetHelpTip(0, "");
        EXPECT_EQ(copy.Save(ar), 1);
    });
    // A string is stored as its number of lines followed by the lines: "string:2" for this text
    // and "string:0" for an empty one. The end marker follows the two-line text; one-line values
    // such as the "Name:1" and "email" further down have none.
    EXPECT_EQ(file.BodyLines(),
              QStringList({"helptip.1{", "format:2", "string:2", "Enter your", "full name",
                           "---|||StringEnd|||---", "}", "helptip.1{", "format:0", "string:0", "}"}));
    file.Read([](CAbstractArchiver* ar) {
        CHelpTip tip;
        EXPECT_EQ(tip.Load(ar), 1);
        EHelpTipFormat format = 0;
        QString text;
        tip.GetHelpTip(format, text);
        EXPECT_EQ(format, 2);
        EXPECT_EQ(text, "Enter your\nfull name");

        CHelpTip second;
        // Filled beforehand to show that loading an empty text clears the old one instead of
        // leaving it.
        second.SetHelpTip(5, "replaced");
        EXPECT_EQ(second.Load(ar), 1);
        second.GetHelpTip(format, text);
        EXPECT_EQ(format, 0);
        EXPECT_EQ(text, "");
    });
}

TEST(FormElementTest, BaseAnswers)
{
    CTestElement element;
    element.SetName("first_name");
    EXPECT_EQ(element.GetPageID(), 0u);
    EXPECT_EQ(element.GetContainerID(), "first_name_container");
    EXPECT_EQ(element.GetInternalName(), "first_name");
    EXPECT_EQ(element.GetNameInTheFormCode(), "first_name");
    EXPECT_EQ(element.GetTypeString(), "");
    EXPECT_EQ(element.GetExtraInfoString(), "");
    EXPECT_EQ(element.GetValidationContainer(), nullptr);
    EXPECT_EQ(element.IsValidationsPresent(), 0);
    EXPECT_EQ(element.GetTabIndexIncremenet(), 1);
    EXPECT_EQ(element.GetTabIndex(), 0);
    // The base accepts the call but keeps nothing, in line with IsTabIndexSupported being false.
    element.SetTabIndex(5);
    EXPECT_EQ(element.GetTabIndex(), 0);
    EXPECT_FALSE(element.IsTabIndexSupported());
    EXPECT_EQ(element.NeedConversion(), eNoConversion);
    // Pins the number behind the name as well, so renumbering the enumeration is noticed.
    EXPECT_EQ(element.NeedConversion(), -1);
    EXPECT_FALSE(element.LoadFrom(nullptr));
    EXPECT_EQ(element.GetGroupItemArray(), nullptr);
    EXPECT_EQ(element.IsGroupElement(), 0);
    EXPECT_FALSE(element.SuggestSaving());
    EXPECT_FALSE(element.IsDBSupportRequired());
    EXPECT_TRUE(element.Compare(nullptr));
    EXPECT_EQ(element.NeedNameUpdateInPage(), 0);

    EXPECT_EQ(element.GetElementRectPtr(), nullptr);
    EXPECT_TRUE(element.GetElementRect().IsNullRect());
    // Without a rectangle of its own the element has nowhere to store this, so the values are
    // dropped.
    element.SetElementRect(1, 2, 3, 4);
    EXPECT_TRUE(element.GetElementRect().IsNullRect());
    EXPECT_EQ(element.GetElementTop(), 0); // no rectangle: no dereference

    QString type = "Number";
    int size = 7;
    // The base overwrites both arguments with its default field type, whatever they held.
    element.GetFieldType(type, size);
    EXPECT_EQ(type, "String");
    EXPECT_EQ(size, 100);

    QString name = "keep";
    quint32 start = 3, end = 9;
    // Here the opposite holds: the base leaves all three arguments untouched, so callers must set
    // them beforehand.
    element.GetNameUpdateInfo(name, start, end);
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 9u);

    CTestElement unnamed;
    // The suffix is added even to an empty name, so two unnamed elements would share this id.
    EXPECT_EQ(unnamed.GetContainerID(), "_container");
}

TEST(FormElementTest, SaveableFieldsAreFieldsOrSpecialFields)
{
    const struct
    {
        int field;
        bool special;
        bool saveable;
    } cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {0, true, true}, {1, true, true}};
    // IsField returns an int, and 2 counts as much as 1. A special field is saveable even when
    // IsField says 0.
    for (const auto& c : cases) {
        CTestElement element;
        element.m_field = c.field;
        element.m_special = c.special;
        EXPECT_EQ(element.IsSaveableField(), c.saveable) << c.field << " " << c.special;
    }
}

TEST(FormElementTest, ElementTopIsTheTopOfTheKindsRectangle)
{
    CTestBoxElement box;
    EXPECT_EQ(box.GetElementTop(), 42);
    // The top is read from the current rectangle at each call, so a later change shows and
    // negative values pass through.
    box.m_rect.SetRect(0, -7, 10, 10);
    EXPECT_EQ(box.GetElementTop(), -7);
}

TEST(FormElementTest, CopyConstructionAndAssignmentCopyThePageId)
{
    CTestElement element;
    element.SetPageID(12);
    CTestElement copy(element);
    EXPECT_EQ(copy.GetPageID(), 12u);
    CTestElement assigned;
    assigned = element;
    EXPECT_EQ(assigned.GetPageID(), 12u);

    CTestElement target;
    target.SetPageID(3);
    // The qualified call skips the override in CTestElement and tests the base alone. Page ids
    // travel by construction and assignment but not by CopyTo.
    EXPECT_EQ(element.CFormElement::CopyTo(&target), 1);
    EXPECT_EQ(target.GetPageID(), 3u); // the base copies nothing
}

TEST(FormElementTest, SaveWritesThePageIdInsideTheKindsObject)
{
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CTestElement element;
        element.SetName("email");
        element.SetPageID(7);
        // Writes the base object on its own first; the next line writes it again, nested in the
        // kind's object.
        EXPECT_EQ(element.CFormElement::Save(ar), 1);
        EXPECT_EQ(element.Save(ar), 1);
        CTestElement highPage;
        // All 32 bits set reads as -1 when taken as signed, which is the text expected below;
        // loading turns -1 back into 0xFFFFFFFF.
        highPage.SetPageID(0xFFFFFFFFu); // stored as a signed long
        highPage.Save(ar);
    });
    EXPECT_EQ(file.BodyLines(),
              QStringList({"FormElement.1{", "PageID:7", "}", "TestElement.1{", "Name:1", "email",
                           "FormElement.1{", "PageID:7", "}", "}", "TestElement.1{", "Name:0",
                           "FormElement.1{", "PageID:-1", "}", "}"}));
    file.Read([](CAbstractArchiver* ar) {
        // The archive is read from front to back, so the objects are loaded in the order they were
        // written.
        CTestElement bare;
        EXPECT_EQ(bare.CFormElement::Load(ar), 1);
        EXPECT_EQ(bare.GetPageID(), 7u);
        CTestElement element;
        EXPECT_EQ(element.Load(ar), 1);
        EXPECT_EQ(element.GetName(), "email");
        EXPECT_EQ(element.GetPageID(), 7u);
        CTestElement highPage;
        highPage.Load(ar);
        EXPECT_EQ(highPage.GetPageID(), 0xFFFFFFFFu);
    });
}

TEST(FormElementTest, DocumentWithoutPageIdsLoadsWithPageZero)
{
    // Documents older than the page id hold only the kinds' own objects.
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        // Writes the old layout by hand, since Save would add the nested base object.
        CEnhArchiver enh(ar);
        for (const char* name : {"a", "b"}) {
            enh.StartSavingObject("TestElement", 1);
            enh.Save("Name", QString(name));
            enh.EndSavingObject("TestElement");
        }
        // Marks the place where reading must stop, so the test can see whether an element load ran
        // too far.
        enh.StartSavingObject("after", 1);
        enh.EndSavingObject("after");
    });
    file.Read([](CAbstractArchiver* ar) {
        CTestElement first;
        EXPECT_EQ(first.Load(ar), 1);
        EXPECT_EQ(first.GetName(), "a");
        EXPECT_EQ(first.GetPageID(), 0u);
        // Loading this one depends on the first: a base load that finds no object of its own must
        // leave the closing brace and the next element in place.
        CTestElement second;
        EXPECT_EQ(second.Load(ar), 1);
        EXPECT_EQ(second.GetName(), "b");
        EXPECT_EQ(second.GetPageID(), 0u);
        // Nothing beyond the elements was consumed.
        QString next;
        CEnhArchiver(ar).ReadNextClassName(next);
        EXPECT_EQ(next, "after");
    });
}

TEST(FormElementTest, OldElementLastInItsFileLoads)
{
    // Without a page id and with nothing after it, the look for a
    // "FormElement" object meets the end of the file: still a good load.
    CTestArchive file;
    file.Write([](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        enh.StartSavingObject("TestElement", 1);
        enh.Save("Name", QString("last"));
        enh.EndSavingObject("TestElement");
    });
    file.Read([](CAbstractArchiver* ar) {
        CTestElement element;
        EXPECT_EQ(element.Load(ar), 1);
        EXPECT_EQ(element.GetName(), "last");
        EXPECT_EQ(element.GetPageID(), 0u);
    });
}

TEST(FormElementTest, CloneOfANonCloneableElementIsNull)
{
    // With IsCloneable at 0, Clone gives up before it copies anything.
    CTestElement element;
    element.m_cloneable = 0;
    EXPECT_EQ(element.Clone(), nullptr);
    EXPECT_EQ(element.m_copies, 0);
}

TEST(FormElementTest, CloneOfAKindTheFactoryDoesNotMakeIsNull)
{
    // 36 belongs to no kind: the factory makes nothing, and nothing is copied.
    CTestElement element;
    // Set so that the null comes from the factory and not from the check for cloneable elements.
    element.m_cloneable = 1;
    element.m_type = EElementType(36);
    EXPECT_EQ(element.Clone(), nullptr);
    EXPECT_EQ(element.m_copies, 0);
}

TEST(FormElementTest, CloneMakesTheKindThroughTheFactoryAndCopiesIntoIt)
{
    CTestElement element;
    element.m_cloneable = 1;
    element.m_type = eTextBox;
    element.SetPageID(5);
    // The caller owns the clone. It is a real text box from the factory, not another CTestElement,
    // because only the kind's number is handed on.
    std::unique_ptr<CFormElement> clone(element.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetElementType(), eTextBox);
    EXPECT_EQ(element.m_copies, 1);
    EXPECT_EQ(element.m_copyTarget, clone.get());
    // The base CopyTo leaves the page id alone, so the clone keeps 0 although the source is on
    // page 5.
    EXPECT_EQ(clone->GetPageID(), 0u); // the caller places the clone
}

} // namespace
