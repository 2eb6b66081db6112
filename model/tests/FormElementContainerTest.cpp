/*
 * Exercises the ordered list of form elements: naming, lookup, moving, replacing, ownership, and
 * saving and loading. A new container starts with eight special fields, so the first user field
 * lands at index 8; tests that want plain indexes start from an emptied container instead.
 * Elements passed to a successful add or insert belong to the container, while rejected or
 * detached ones stay with the test, which holds them in a unique_ptr. The archive tests write an
 * "elements" object as text or to a test archive, read it back into another container and compare
 * the names in order, including for older object versions and broken input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "BetterTextArchiver.h"
#include "Buttons.h"
#include "ColorFactoryScope.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormElementContainer.h"
#include "ModelTestUtils.h"
#include "SpecialFields.h"
#include "StringFile.h"
#include "TestArchive.h"
#include "TestValidationWriters.h"
#include "TextBox.h"

namespace {

using ModelTest::FormDataErrorOf;

// A small element of any kind number, for list behaviour that does not
// depend on a real kind.
class CContainerTestElement : public CFormElement
{
public:
    explicit CContainerTestElement(EElementType type = eHidden, const QString& name = QString())
        : m_type(type), m_name(name)
    {
    }
    EElementType GetElementType() override { return m_type; }
    QString GetElementNamePrefix() override { return "Test"; }
    QString GetName() override { return m_name; }
    void SetName(const QString& name) override { m_name = name; }
    void SetCaption(const QString& caption) override { m_caption = caption; }
    QString GetCaption() override { return m_caption; }
    int GetTabIndex() override { return m_tabIndex; }
    CElementRect GetElementRect() override { return m_rect; }
    bool SuggestSaving() override { return m_suggestSaving; }
    int IsValidationsPresent() override { return m_hasRules ? 1 : 0; }
    // Writes just the name, so the recorded calls show which elements were visited and in what
    // order.
    void GenerateValidations(IValidationGen* writer) override { writer->SetElementName(m_name); }

    // The tab index and the rectangle's bottom are the two keys SortBasedOnYAxis is tested with.
    int m_tabIndex = 0;
    CElementRect m_rect;
    // Decides whether the name appears in the field list signature.
    bool m_suggestSaving = false;
    bool m_hasRules = false;

private:
    EElementType m_type;
    QString m_name;
    QString m_caption;
};

// Reads the names in list order, so one comparison checks content, order and count together.
QStringList Names(CFormElementContainer& container)
{
    QStringList names;
    for (int i = 0; i < container.GetElementCount(); ++i)
        names.append(container.GetElementAt(i)->GetName());
    return names;
}

// A container emptied of its special fields.
std::unique_ptr<CFormElementContainer> EmptyContainer()
{
    auto container = std::make_unique<CFormElementContainer>();
    container->Destroy();
    return container;
}

// The caller owns the returned box until a container accepts it. Tests that expect a rejection, or
// that need the box outside the list, wrap it in a unique_ptr.
CTextBox* NamedTextBox(const QString& name)
{
    auto* box = new CTextBox;
    box->SetName(name);
    return box;
}

// The order is part of what is tested: VisitorsIP stands at index 2 and UniqueID at 7, and the
// load tests build their expected lists from this one.
const QStringList kSpecialNames = {
    "FormSubmissionTime", "FormSubmissionDate",      "VisitorsIP",      "FormRefererPage",
    "UserAgent",          "VisitorsOperatingSystem", "VisitorsBrowser", "UniqueID"};

TEST(FormElementContainerTest, NewContainerHoldsTheSpecialFieldsInOrder)
{
    CFormElementContainer container;
    EXPECT_EQ(Names(container), kSpecialNames);
    EXPECT_EQ(container.GetUserFieldCount(), 0);
    EXPECT_TRUE(container.IsSpecialFieldsPresent());
    EXPECT_EQ(container.FindElementByType(eUniqueID), container.GetElementAt(7));
    // Internal names are a separate key from element names: "_BVN_VISITOR_IP_" finds the visitor
    // IP field, while its ordinary name "VisitorsIP" finds nothing here.
    EXPECT_EQ(container.GetElementByInternalName("_BVN_VISITOR_IP_"), container.GetElementAt(2));
    EXPECT_EQ(container.GetElementByInternalName(""), nullptr);
    EXPECT_EQ(container.GetElementByInternalName("VisitorsIP"), nullptr);
}

TEST(FormElementContainerTest, IndexesOutsideTheListGiveNothing)
{
    CFormElementContainer container;
    EXPECT_EQ(container.GetElementAt(-1), nullptr);
    EXPECT_EQ(container.GetElementAt(container.GetElementCount()), nullptr);
    EXPECT_EQ(container.GetElementByName(""), nullptr);
    EXPECT_EQ(container.GetElementIndexByName(""), -1);
    // The index equal to the count is already outside the list, so nothing is replaced and the
    // result is 0.
    EXPECT_EQ(container.ReplaceElement(container.GetElementCount(), nullptr), 0);
    container.RemoveElement(99, true); // no effect
    EXPECT_EQ(container.GetElementCount(), 8);
}

TEST(FormElementContainerTest, UnnamedElementsGetGeneratedNames)
{
    CFormElementContainer container;
    auto* first = new CTextBox;
    auto* second = new CTextBox;
    container.AddElement(first);
    container.AddElement(second);
    // The number comes from the text boxes already present: with none the bare word is used, with
    // one the new box gets 1.
    EXPECT_EQ(first->GetName(), "Textbox");
    EXPECT_EQ(second->GetName(), "Textbox1");
    EXPECT_EQ(first->GetCaption(), "Textbox"); // an empty caption takes the name
    EXPECT_EQ(container.GetUserFieldCount(), 2);

    // One text box left, and Textbox1 is taken: the next is Textbox2.
    container.RemoveElement(first, true);
    auto* third = new CTextBox;
    third->SetCaption("Your name");
    container.AddElement(third);
    EXPECT_EQ(third->GetName(), "Textbox2");
    EXPECT_EQ(third->GetCaption(), "Your name");
}

TEST(FormElementContainerTest, ASecondButtonIsNumberedInItsNameButKeepsItsLabel)
{
    // Declared before the container so that it outlives the buttons the container holds.
    const CColorFactoryScope colors;
    CFormElementContainer container;
    auto* first = new CSubmitButton;
    auto* second = new CSubmitButton;
    container.AddElement(first);
    container.AddElement(second);
    EXPECT_EQ(first->GetName(), "Submit");
    EXPECT_EQ(second->GetName(), "Submit1");
    EXPECT_EQ(first->GetCaption(), "Submit");
    // Unlike a text box, whose empty caption takes the generated name, a button already has a
    // label, so the number shows up only in its name.
    EXPECT_EQ(second->GetCaption(), "Submit");
}

TEST(FormElementContainerTest, DuplicateNameThrowsAndLeavesListAlone)
{
    CFormElementContainer container;
    container.AddElement(NamedTextBox("EMAIL"));
    const int count = container.GetElementCount();

    // The test keeps ownership because the add is expected to throw. A container that kept the
    // pointer after throwing would be left with an element the unique_ptr also deletes.
    std::unique_ptr<CTextBox> duplicate(NamedTextBox("email"));
    EXPECT_EQ(FormDataErrorOf([&] { container.AddElement(duplicate.get()); }),
              CFormDataException::eNameNotUnique);
    EXPECT_EQ(container.GetElementCount(), count);
    EXPECT_EQ(container.GetElementIndex(duplicate.get()), -1);

    // A special field's name counts too.
    std::unique_ptr<CTextBox> special(NamedTextBox("uniqueid"));
    EXPECT_EQ(FormDataErrorOf([&] { container.AddElement(special.get()); }),
              CFormDataException::eNameNotUnique);
}

TEST(FormElementContainerTest, NamesAreFoundWithoutRegardToCase)
{
    CFormElementContainer container;
    CTextBox* email = NamedTextBox("Email");
    container.AddElement(email);
    EXPECT_EQ(container.GetElementByName("email"), email);
    EXPECT_EQ(container.GetElementByName("EMAIL"), email);
    // Index 8 is the first place after the eight special fields.
    EXPECT_EQ(container.GetElementIndexByName("eMail"), 8);
    EXPECT_FALSE(container.IsNameUnique("EMAIL", -1));
    // The second argument is the index to leave out of the comparison, which lets an element keep
    // its own name; -1 leaves out none.
    EXPECT_TRUE(container.IsNameUnique("EMAIL", 8)); // its own place is skipped
    EXPECT_TRUE(container.IsNameUnique("Email2", -1));
}

// While a name index is in use, elements inserted before others (as an
// undo puts a page's elements back) are found by name at their new places,
// and so is every element they moved on; a new element is numbered past
// every element of its kind.
TEST(FormElementContainerTest, ElementsInsertedUnderANameIndexAreFoundWhereTheyStand)
{
    auto container = EmptyContainer();
    for (const char* name : {"a", "b", "c"})
        container->AddElement(NamedTextBox(name));
    // Declared after the container, so the scope ends while the container still exists.
    const CFormElementContainer::CNameIndexScope names(container.get());
    EXPECT_EQ(container->GetElementIndexByName("C"), 2); // the index is made
    // Inserting at 1 moves b and c on by one, so the index made above has to be corrected for them
    // as well as extended with the new name.
    container->InsertElementAt(1, NamedTextBox("TextBox1"));
    EXPECT_FALSE(container->IsNameUnique("textbox1", -1));
    container->InsertElementAt(0, NamedTextBox("d"));
    container->InsertElementAt(container->GetElementCount(), NamedTextBox("e"));
    EXPECT_EQ(Names(*container), (QStringList{"d", "a", "TextBox1", "b", "c", "e"}));
    // Looks names up in upper case and checks the position as well as the pointer, since a stale
    // index could still find the right element but report its old place.
    for (int i = 0; i < container->GetElementCount(); ++i) {
        const QString name = container->GetElementAt(i)->GetName().toUpper();
        EXPECT_EQ(container->GetElementByName(name), container->GetElementAt(i));
        EXPECT_EQ(container->GetElementIndexByName(name), i);
    }
    auto* added = new CTextBox;
    container->AddElement(added);
    // The list holds d, a, TextBox1, b, c and e, so the number starts at 6. The name is free and
    // the box goes to index 6.
    EXPECT_EQ(added->GetName(), "Textbox6"); // six text boxes before it
    EXPECT_EQ(container->GetElementIndexByName("textbox6"), 6);
    // A second element of a name put before the first is the one found by
    // that name from then on; one put after it is not.
    CFormElement* firstB = container->GetElementByName("b");
    // InsertElementAt accepts a name that is already taken, where AddElement would throw; that is
    // how two elements called b can stand in one list.
    container->InsertElementAt(container->GetElementCount(), NamedTextBox("B"));
    EXPECT_EQ(container->GetElementByName("b"), firstB);
    CFormElement* earlierB = NamedTextBox("B");
    container->InsertElementAt(1, earlierB);
    EXPECT_EQ(container->GetElementByName("b"), earlierB);
    EXPECT_EQ(container->GetElementIndexByName("b"), 1);
    // The list is now d, B, a, TextBox1, b, c, e, Textbox6, B: nine elements with e at index 6,
    // which is the count less 3.
    EXPECT_EQ(container->GetElementByName("E"), container->GetElementAt(container->GetElementCount() - 3));
    // Whether an element is held, from the index as by a walk: every
    // element put in is, one taken out (the index dropped) or never put in
    // is not.
    for (int i = 0; i < container->GetElementCount(); ++i)
        EXPECT_TRUE(container->ContainsElement(container->GetElementAt(i))) << i;
    std::unique_ptr<CFormElement> outside(NamedTextBox("a"));
    EXPECT_FALSE(container->ContainsElement(outside.get()));
    EXPECT_FALSE(container->ContainsElement(nullptr));
    // Passing false takes the element out without deleting it, so the unique_ptr on the next line
    // can become its owner.
    container->RemoveElement(earlierB, false);
    const std::unique_ptr<CFormElement> removed(earlierB);
    EXPECT_FALSE(container->ContainsElement(earlierB));
    EXPECT_TRUE(container->ContainsElement(firstB));
}

// The expected value is a zero-based index in the list of names, or -1 when no name fits.
struct SEmailCase
{
    QStringList names;
    int expected;
};

TEST(FormElementContainerTest, FindAnEmailField)
{
    // A name equal to "email" in any case wins over names that merely contain it: in the fourth
    // list EMAIL at 1 beats email_2 at 3. Without such a match the last name containing lower-case
    // "email" is taken, so my_email and work_email give 1.
    const SEmailCase cases[] = {
        {{"Email", "my_email"}, 0},
        {{"my_email", "work_email"}, 1},
        {{"EmailAddress"}, -1}, // containment is case-sensitive
        {{"name", "EMAIL", "x", "email_2"}, 1},
        {{"email", "Email_"}, 0},
        {{}, -1},
    };
    for (const SEmailCase& c : cases) {
        auto container = EmptyContainer();
        for (const QString& name : c.names)
            container->AddElement(new CContainerTestElement(eHidden, name));
        EXPECT_EQ(container->FindAnEmailField(), c.expected) << c.names.join(',').toStdString();
    }
}

TEST(FormElementContainerTest, AssignSimilarUniqueNameCountsFromTwo)
{
    CFormElementContainer container;
    container.AddElement(NamedTextBox("Email"));
    // The copy stays outside the container while it is renamed, since adding it under the taken
    // name would throw.
    std::unique_ptr<CTextBox> copy(NamedTextBox("Email"));
    container.AssignSimilarUniqueName(copy.get());
    EXPECT_EQ(copy->GetName(), "Email2");

    container.AddElement(copy.release());
    std::unique_ptr<CTextBox> another(NamedTextBox("email"));
    container.AssignSimilarUniqueName(another.get());
    // The copy keeps its own spelling but is compared without regard to case: "email" is taken by
    // Email and "email2" by Email2, so it becomes "email3".
    EXPECT_EQ(another->GetName(), "email3");

    std::unique_ptr<CTextBox> fresh(NamedTextBox("Phone"));
    container.AssignSimilarUniqueName(fresh.get());
    EXPECT_EQ(fresh->GetName(), "Phone");
}

TEST(FormElementContainerTest, MovesAndSwaps)
{
    auto container = EmptyContainer();
    for (const char* name : {"a", "b", "c", "d"})
        container->AddElement(new CContainerTestElement(eHidden, name));

    // Moving the first element up, the last one down or an index beyond the end changes nothing
    // and raises no error, unlike SwapElements, which throws for a bad index.
    container->MoveElementUp(0);
    container->MoveElementDown(3);
    container->MoveElementUp(7);
    EXPECT_EQ(Names(*container), QStringList({"a", "b", "c", "d"}));

    // A move exchanges two neighbours: c at 2 changes places with b at 1.
    container->MoveElementUp(2);
    EXPECT_EQ(Names(*container), QStringList({"a", "c", "b", "d"}));
    container->MoveElementDown(0);
    EXPECT_EQ(Names(*container), QStringList({"c", "a", "b", "d"}));

    container->SwapElements(0, 3);
    EXPECT_EQ(Names(*container), QStringList({"d", "a", "b", "c"}));
    EXPECT_THROW(container->SwapElements(0, 4), std::invalid_argument);
    EXPECT_THROW(container->SwapElements(-1, 0), std::invalid_argument);
}

TEST(FormElementContainerTest, SwitchElement)
{
    auto container = EmptyContainer();
    for (const char* name : {"a", "b", "c", "d"})
        container->AddElement(new CContainerTestElement(eHidden, name));
    CFormElement* a = container->GetElementAt(0);
    CFormElement* d = container->GetElementAt(3);

    // Asking for the place the element already has counts as success, while an index equal to the
    // count or below zero gives 0 and leaves the order alone.
    EXPECT_EQ(container->SwitchElement(a, 0), 1);
    EXPECT_EQ(container->SwitchElement(a, 4), 0);
    EXPECT_EQ(container->SwitchElement(a, -1), 0);
    EXPECT_EQ(Names(*container), QStringList({"a", "b", "c", "d"}));

    // Towards the end it lands one place before the index given.
    EXPECT_EQ(container->SwitchElement(a, 2), 1);
    EXPECT_EQ(Names(*container), QStringList({"b", "a", "c", "d"}));
    // Towards the start it lands at the index.
    EXPECT_EQ(container->SwitchElement(d, 0), 1);
    EXPECT_EQ(Names(*container), QStringList({"d", "b", "a", "c"}));

    // This element lives on the stack, so the container must refuse it rather than take it over;
    // the unchanged count confirms that.
    CContainerTestElement stranger(eHidden, "x");
    EXPECT_EQ(container->SwitchElement(&stranger, 1), 0);
    EXPECT_EQ(container->GetElementCount(), 4);
}

TEST(FormElementContainerTest, SortBasedOnYAxisByTabIndexThenBottom)
{
    auto container = EmptyContainer();
    struct
    {
        const char* name;
        int tabIndex;
        // Breaks ties between equal tab indexes, smaller values first. The tab index goes first:
        // t1 with bottom 999 still precedes t2 with bottom 10, and the three elements with tab
        // index 0 come out as 50, 120, 300.
        int bottom;
    } items[] = {{"t2", 2, 10}, {"low", 0, 300}, {"high", 0, 50}, {"t1", 1, 999}, {"mid", 0, 120}};
    for (const auto& item : items) {
        auto* element = new CContainerTestElement(eHidden, item.name);
        element->m_tabIndex = item.tabIndex;
        element->m_rect = CElementRect(0, 0, 10, item.bottom);
        container->AddElement(element);
    }
    container->SortBasedOnYAxis();
    EXPECT_EQ(Names(*container), QStringList({"high", "mid", "low", "t1", "t2"}));
}

TEST(FormElementContainerTest, FieldListSignatureSortsCaseSensitively)
{
    CFormElementContainer container;
    // Special fields that suggest a column: submission time, visitor IP, unique id.
    EXPECT_EQ(container.GetFieldListSignature(), "FormSubmissionTime;UniqueID;VisitorsIP;");

    for (const char* name : {"zeta", "Alpha", "age"}) {
        auto* element = new CContainerTestElement(eHidden, name);
        element->m_suggestSaving = true;
        container.AddElement(element);
    }
    // Does not suggest saving, so it must be missing from the signature.
    container.AddElement(new CContainerTestElement(eHidden, "ignored"));
    // Case-sensitive order puts capitals before small letters, which is why "age" follows
    // "VisitorsIP" instead of standing next to "Alpha".
    EXPECT_EQ(container.GetFieldListSignature(), "Alpha;FormSubmissionTime;UniqueID;VisitorsIP;age;zeta;");

    EXPECT_EQ(EmptyContainer()->GetFieldListSignature(), "");
}

TEST(FormElementContainerTest, PresenceQueries)
{
    auto container = EmptyContainer();
    EXPECT_FALSE(container->IsSpecialFieldsPresent());
    EXPECT_EQ(container->IsFileUploadPresent(), 0);
    EXPECT_EQ(container->IsSubmitButtonPresent(), 0);

    container->AddElement(new CContainerTestElement(eGeneralButton, "b"));
    EXPECT_EQ(container->IsSubmitButtonPresent(), 0); // other buttons do not count
    container->AddElement(new CContainerTestElement(eSubmitButton, "s"));
    EXPECT_EQ(container->IsSubmitButtonPresent(), 1);

    // This kind counts as an upload for the presence query, although UploadCountIsStored shows
    // that it is left out of the saved count.
    container->AddElement(new CContainerTestElement(eFileUploadEx, "f"));
    EXPECT_EQ(container->IsFileUploadPresent(), 1);
    container->AddElement(new CVisitorIP);
    EXPECT_TRUE(container->IsSpecialFieldsPresent());
    // The button, the submit button and the upload are user fields; the visitor IP is in the list
    // but not counted.
    EXPECT_EQ(container->GetUserFieldCount(), 3);
}

TEST(FormElementContainerTest, ReplaceElement)
{
    CFormElementContainer container;
    container.AddElement(NamedTextBox("first"));
    EXPECT_EQ(container.ReplaceElement(8, NamedTextBox("second")), 1); // the old one is deleted
    EXPECT_EQ(container.GetElementAt(8)->GetName(), "second");

    // The unique_ptr takes the element while it is still in the list, so the replacement below has
    // to detach it without deleting it, or it would be freed twice.
    std::unique_ptr<CFormElement> old(container.GetElementAt(8));
    CTextBox* third = NamedTextBox("third");
    EXPECT_EQ(container.ReplaceElementEx(old.get(), third), 1); // the old one stays ours
    EXPECT_EQ(container.GetElementAt(8), third);

    std::unique_ptr<CTextBox> absent(NamedTextBox("absent"));
    // The old element has left the list, so there is nothing to replace. The result is 0 and the
    // absent box remains with the test.
    EXPECT_EQ(container.ReplaceElementEx(old.get(), absent.get()), 0);
}

// Writes the container's object (and whatever follows) into a memory file.
QString SaveToText(const std::function<void(CAbstractArchiver*)>& save)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    save(&archiver);
    return file.GetContent();
}

TEST(FormElementContainerTest, UploadCountIsStored)
{
    auto container = EmptyContainer();
    container->AddElement(new CContainerTestElement(eFileUpload, "up1"));
    // Inserting must raise the upload count just as adding does: up1 and up2 make the 2 expected
    // below.
    container->InsertElementAt(0, new CContainerTestElement(eFileUpload, "up2"));
    container->AddElement(new CContainerTestElement(eFileUploadEx, "up3")); // only kind 6 counts
    EXPECT_EQ(container->IsFileUploadPresent(), 1);
    // The line breaks on both sides make the match cover a whole line, so a value such as 20
    // cannot pass for 2.
    EXPECT_TRUE(
        SaveToText([&](CAbstractArchiver* a) { container->Save(a); }).contains("\nupload_elements:2\n"));

    // Takes out up2, which stands at the front, and the saved count has to drop with it.
    container->RemoveElement(0, true);
    EXPECT_TRUE(
        SaveToText([&](CAbstractArchiver* a) { container->Save(a); }).contains("\nupload_elements:1\n"));
}

TEST(FormElementContainerTest, SaveAndLoadThroughFile)
{
    CTestArchive archive;
    ASSERT_TRUE(archive.IsValid());
    {
        CFormElementContainer container;
        container.AddElement(NamedTextBox("Email"));
        container.AddElement(new CTextBox);
        // Email moves from 8 to 7 and pushes UniqueID to 8, so the load has to keep the stored
        // order rather than put special fields first.
        container.MoveElementUp(8); // user fields may sit among the special fields
        container.GetElementAt(3)->SetPageID(4);
        archive.Save(&container);
    }

    // Starts with its own eight special fields, which the load must discard along with "gone";
    // otherwise they would appear twice.
    CFormElementContainer loaded;
    loaded.AddElement(NamedTextBox("gone")); // replaced by the load
    archive.Read([&](CAbstractArchiver* archiver) { EXPECT_EQ(loaded.Load(archiver), 1); });

    QStringList expected = kSpecialNames;
    expected.insert(7, "Email");
    expected.append("Textbox1"); // the second text box of the form
    EXPECT_EQ(Names(loaded), expected);
    EXPECT_EQ(loaded.GetElementAt(3)->GetPageID(), 4u);
    // The types are checked as well as the names, because loading has to create an element of the
    // right kind for each stored object.
    EXPECT_EQ(loaded.GetElementAt(7)->GetElementType(), eTextBox);
    EXPECT_EQ(loaded.GetElementAt(2)->GetElementType(), eVisitorIP);
}

// An "elements" object of the given version holding a text box named name.
QString OldElementsObject(int version, const QString& name)
{
    return SaveToText([&](CAbstractArchiver* archiver) {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject("elements", version);
        // Must agree with the number of elements written after it, here one. The upload count
        // follows the elements, as the container's stored layout has it.
        ar.Save("count", qint32(1));
        std::unique_ptr<CTextBox> box(NamedTextBox(name));
        box->Save(archiver);
        ar.Save("upload_elements", qint32(0));
        ar.EndSavingObject("elements");
    });
}

// Reads into the caller's container and lets exceptions through, so a test can look at what the
// list holds after a failed load.
int LoadFromText(CFormElementContainer& container, const QString& text)
{
    CStringFile file;
    file.InitContent(text);
    CBetterTextArchiver archiver(&file, QString());
    return container.Load(&archiver);
}

TEST(FormElementContainerTest, VersionOneWithoutSpecialFieldsGetsAllEight)
{
    CFormElementContainer container;
    LoadFromText(container, OldElementsObject(1, "Name"));
    // The stored element keeps its place at the front and the special fields are appended in their
    // usual order.
    QStringList expected = {"Name"};
    expected += kSpecialNames;
    EXPECT_EQ(Names(container), expected);
}

TEST(FormElementContainerTest, VersionTwoGetsTheUniqueId)
{
    CFormElementContainer container;
    LoadFromText(container, OldElementsObject(2, "Name"));
    EXPECT_EQ(Names(container), QStringList({"Name", "UniqueID"}));

    // From version 3 the list is taken as stored: no special field is added, not even the unique
    // id.
    CFormElementContainer current;
    LoadFromText(current, OldElementsObject(3, "Name"));
    EXPECT_EQ(Names(current), QStringList({"Name"}));
}

// The unique id added for an old document goes through the name check.
TEST(FormElementContainerTest, VersionTwoWithElementNamedLikeTheUniqueIdThrows)
{
    CFormElementContainer container;
    EXPECT_EQ(FormDataErrorOf([&] { LoadFromText(container, OldElementsObject(2, "uniqueID")); }),
              CFormDataException::eNameNotUnique);
    // The clash arises after the stored element has been loaded, so that element stays in the list
    // when the exception leaves Load.
    EXPECT_EQ(Names(container), QStringList({"uniqueID"}));
}

TEST(FormElementContainerTest, UnknownKindEndsTheLoadWithLoadError)
{
    const QString text = SaveToText([](CAbstractArchiver* archiver) {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject("elements", 3);
        // Announces three elements with the unknown one in the middle, which shows that the load
        // stops there: "before" is kept and "after" is never reached.
        ar.Save("count", qint32(3));
        std::unique_ptr<CTextBox> box(NamedTextBox("before"));
        box->Save(archiver);
        ar.StartSavingObject("CMysteryWidget", 1);
        ar.Save("size", qint32(3));
        ar.EndSavingObject("CMysteryWidget");
        std::unique_ptr<CTextBox> after(NamedTextBox("after"));
        after->Save(archiver);
        ar.Save("upload_elements", qint32(0));
        ar.EndSavingObject("elements");
    });

    CFormElementContainer container;
    EXPECT_EQ(ArchiveErrorOf([&] { LoadFromText(container, text); }), eArchiverLoad);
    EXPECT_EQ(Names(container), QStringList({"before"}));
}

// An element whose own load fails is freed, not left behind or leaked.
TEST(FormElementContainerTest, TruncatedElementFailsWithoutLeaking)
{
    QString text = OldElementsObject(3, "Name");
    const QString opening = "textbox.3{\n";
    // If the opening were not found, indexOf would give -1 and the cut below would fall at an
    // unrelated place, so the test would no longer be about a text box.
    ASSERT_GT(text.indexOf(opening), 0);
    // Cuts right after the opening line, so the text box has been started but none of its fields
    // can be read.
    text.truncate(text.indexOf(opening) + opening.size());
    CFormElementContainer container;
    // Any archive error will do here; what matters is that the load fails and the unfinished box
    // is not added.
    EXPECT_NE(ArchiveErrorOf([&] { LoadFromText(container, text); }), 0);
    EXPECT_EQ(container.GetElementCount(), 0);
}

TEST(FormElementContainerTest, ValidationsOfEveryElementInOrder)
{
    auto container = EmptyContainer();
    container->AddElement(new CContainerTestElement(eHidden, "first"));
    container->AddElement(new CVisitorIP); // declares nothing
    container->AddElement(new CContainerTestElement(eHidden, "second"));
    // Having no rules does not stop GenerateValidations from visiting the elements: the names
    // below are written although this query gives 0.
    EXPECT_EQ(container->IsValidationsPresent(), 0);

    CRecordingValidationWriter writer;
    container->GenerateValidations(&writer);
    EXPECT_EQ(writer.GetCalls(), QStringList({"SetElementName(first)", "SetElementName(second)"}));

    // A single element with rules is enough to turn the answer for the whole container to 1.
    auto* withRules = new CContainerTestElement(eHidden, "third");
    withRules->m_hasRules = true;
    container->AddElement(withRules);
    EXPECT_EQ(container->IsValidationsPresent(), 1);
}

} // namespace
