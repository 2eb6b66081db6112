/*
 * Creates form elements from kind numbers and from stored tags and checks that each result is of
 * the expected kind. A table written out here states what the factory must do, while other tests
 * walk the factory's own table, so a changed kind has to agree with both. Creation gives a raw
 * pointer that the caller owns, or null where a kind is not made that way. Later tests cover tag
 * lookup, the separate component factory, and DoConversions, which returns either the element it
 * was given or one of another kind.
 */
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

#include "BetterTextArchiver.h"
#include "FormElement.h"
#include "FormElementFactory.h"
#include "ListElements.h"
#include "ModelTestUtils.h"
#include "SpecialFields.h"
#include "StringFile.h"
#include "TextBox.h"

namespace {

// The whole table of kinds as the product defines it: number, stored tag,
// and whether the factory creates the kind from its number and from its tag.
struct SKindRow
{
    int number;
    const char* tag;
    // The two ways of creation are independent: 14, 48 and 55 are made from their tag but not from
    // their number, and 16, 23 and 38 from neither.
    bool byNumber;
    bool byName;
};
// Past 35 a row's position is no longer its number, because the numbers have gaps: 38 stands at
// index 36. Look rows up by their number, not by index.
const SKindRow kKindTable[] = {
    {0, "textbox", true, true},
    {1, "singlecheckbox", true, true},
    {2, "checkboxgroup", true, true},
    {3, "radiogroup", true, true},
    {4, "listbox", true, true},
    {5, "multilinetext", true, true},
    {6, "fileupload", true, true},
    {7, "hidden", true, true},
    {8, "submit", true, true},
    {9, "reset", true, true},
    {10, "generalbutton", true, true},
    {11, "subheading", true, true},
    {12, "separator", true, true},
    {13, "textblock", true, true},
    {14, "CCaptcha", false, true},
    {15, "CImageElement", true, true},
    {16, "CSpecialField", false, false},
    {17, "decimalfield", true, true},
    {18, "FieldLabel", true, true},
    {19, "TextblockBox", true, true},
    {20, "heading", true, true},
    {21, "CVisitorIP", true, true},
    {22, "CFormSubmissionTime", true, true},
    {23, "printbutton", false, false},
    {24, "CRefererPage", true, true},
    {25, "CUserAgent", true, true},
    {26, "CUsersOperatingSystem", true, true},
    {27, "CVisitorsBrowser", true, true},
    {28, "CFormSubmissionDate", true, true},
    {29, "DocModelHyperLink", true, true},
    {30, "NextButton", true, true},
    {31, "PrevButton", true, true},
    {32, "SaveAndCloseButton", true, true},
    {33, "FormPageNumber", true, true},
    {34, "CPageProgressBox", true, true},
    {35, "PageTitle", true, true},
    {38, "CGeneralButtonEx", false, false},
    {46, "CDropdownList", true, true},
    {47, "CFileUploadEx", true, true},
    {48, "CCalcField", false, true},
    {49, "CUniqueID", true, true},
    {50, "CHorizLine", true, true},
    {51, "CVertLine", true, true},
    {52, "CBoxElement", true, true},
    {54, "CMultiSelectBox", true, true},
    {55, "CDatePicker", false, true},
    {56, "CCustomFormWidget", true, true},
};

// The first line the element's Save writes: its object name and version.
QString SavedObjectLine(CFormElement* element)
{
    // Collects the saved text in memory. It is declared before the archiver that gets its address,
    // so it is destroyed after it.
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    element->Save(&archiver);
    // Section 0 to 0 is the text before the first line break, so content that starts with
    // "CElementRect.1{" and a line break would give just "CElementRect.1{".
    return file.GetContent().section('\n', 0, 0);
}

// Every number and every stored name creates the kind of that number, or
// null where the table says the factory does not create it that way.
TEST(FormElementFactoryTest, WholeTableCreatesEachKindByNumberAndByName)
{
    // Declared before any element, and so destroyed after the unique_ptrs below, since locals are
    // destroyed in reverse order.
    const CColorFactoryScope colors;
    for (const SKindRow& row : kKindTable) {
        SCOPED_TRACE(row.tag);
        // Held in a unique_ptr even for rows that expect null, so an element that is created
        // against the table is still freed when the check fails.
        std::unique_ptr<CFormElement> byNumber(
            CFormElementFactory().CreateFormElement(static_cast<EElementType>(row.number)));
        if (row.byNumber) {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer. A null
            // here ends the whole test, so the rows after it are not checked.
            ASSERT_NE(byNumber, nullptr);
            EXPECT_EQ(byNumber->GetElementType(), row.number);
        } else {
            EXPECT_EQ(byNumber, nullptr);
        }
        std::unique_ptr<CFormElement> byName(CFormElementFactory().CreateFormElement(QString(row.tag)));
        if (row.byName) {
            ASSERT_NE(byName, nullptr);
            EXPECT_EQ(byName->GetElementType(), row.number);
        } else {
            EXPECT_EQ(byName, nullptr);
        }
    }
}

// Every kind that can be created agrees with its row: the prefix new
// elements are named from, and the object name and version its Save writes
// (which is what creation by tag matches when a document is loaded).
TEST(FormElementFactoryTest, CreatableKindsMatchTheirRow)
{
    const CColorFactoryScope colors;
    int count = 0;
    const SElementKindInfo* table = CFormElementFactory::GetKindTable(count);
    for (int i = 0; i < count; ++i) {
        const SElementKindInfo& kind = table[i];
        // Rows without a create function describe kinds that cannot be made from this table entry,
        // so there is no element to compare with them.
        if (kind.create == nullptr)
            continue;
        SCOPED_TRACE(kind.tag);
        std::unique_ptr<CFormElement> element(kind.create());
        EXPECT_EQ(element->GetElementType(), kind.type);
        EXPECT_EQ(element->GetElementNamePrefix(), QLatin1String(kind.prefix));
        // Builds the line as tag, dot, version and an opening brace. If a Save wrote another name
        // or version than its row, this comparison would fail for that tag.
        EXPECT_EQ(SavedObjectLine(element.get()), QString("%1.%2{").arg(kind.tag).arg(kind.version));
    }
}

TEST(FormElementFactoryTest, TableHasDistinctNumbersAndTags)
{
    const CColorFactoryScope colors;
    int count = 0;
    const SElementKindInfo* table = CFormElementFactory::GetKindTable(count);
    // 57 numbers from 0 to 56, less the 10 in the gaps, leave 47. Adding a kind means raising this
    // count and adding a row to kKindTable.
    EXPECT_EQ(count, 47); // 0 to 56 without 36, 37, 39 to 45 and 53
    QSet<int> numbers;
    QSet<QString> tags;
    for (int i = 0; i < count; ++i) {
        numbers.insert(table[i].type);
        // Lower-cased because tags are looked up without regard to case: two tags that differ only
        // in case would claim the same lookup.
        tags.insert(QString(table[i].tag).toLower());
    }
    // A set drops duplicates, so its size equals the row count only if no number occurs twice.
    EXPECT_EQ(numbers.size(), count);
    EXPECT_EQ(tags.size(), count);
}

TEST(FormElementFactoryTest, NumbersWithoutCreationGiveNull)
{
    const CColorFactoryScope colors;
    // Mixes three groups: numbers that have a row but are not created by number (14, 16, 23, 38,
    // 48, 55), numbers in the gaps (36, 37, 39, 45, 53), and values outside the range, with -1 and
    // 57 just past its ends.
    const int numbers[] = {14, 16, 23, 38, 48, 53, 55, 36, 37, 39, 45, -1, 57, 1000};
    for (int number : numbers) {
        EXPECT_EQ(CFormElementFactory().CreateFormElement(static_cast<EElementType>(number)), nullptr)
            << number;
    }
}

TEST(FormElementFactoryTest, TagIsComparedWithoutCase)
{
    const CColorFactoryScope colors;
    for (const char* tag : {"TEXTBOX", "Textbox", "textbox"}) {
        std::unique_ptr<CFormElement> element(CFormElementFactory().CreateFormElement(QString(tag)));
        ASSERT_NE(element, nullptr) << tag;
        // The cast checks the class of the object itself, not just the number it reports.
        EXPECT_NE(dynamic_cast<CTextBox*>(element.get()), nullptr) << tag;
    }
    std::unique_ptr<CFormElement> number(CFormElementFactory().CreateFormElement(QString("DecimalField")));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetElementType(), eDecimalField);

    std::unique_ptr<CFormElement> ip(CFormElementFactory().CreateFormElement(QString("cvisitorip")));
    ASSERT_NE(ip, nullptr);
    EXPECT_EQ(ip->GetElementType(), eVisitorIP);
}

TEST(FormElementFactoryTest, TagsNotCreatedByNameGiveNull)
{
    const CColorFactoryScope colors;
    // The first three have rows in kKindTable but are not created by tag. The others match no row;
    // "textbox " shows that a trailing space is not trimmed away.
    for (const char* tag :
         {"printbutton", "CSpecialField", "CGeneralButtonEx", "", "textbox ", "nosuchkind"}) {
        EXPECT_EQ(CFormElementFactory().CreateFormElement(QString(tag)), nullptr) << tag;
        // Lookup must give the same answer as creation. Numbers 16, 23 and 38 are among the 47
        // rows counted above, so having a row is not enough to be found by tag.
        EXPECT_EQ(CFormElementFactory::FindKindByTag(QString(tag)), nullptr) << tag;
    }
}

// Old documents spell the separator "seperator"; both spellings name its row.
TEST(FormElementFactoryTest, SeparatorHasTwoSpellings)
{
    const CColorFactoryScope colors;
    // The old spelling has to be handled by the lookup itself, as the table has one row for each
    // number and number 12 is stored as "separator". Case is ignored for both spellings.
    for (const char* tag : {"separator", "Separator", "seperator", "Seperator", "SEPERATOR"}) {
        const SElementKindInfo* kind = CFormElementFactory::FindKindByTag(QString(tag));
        ASSERT_NE(kind, nullptr) << tag;
        EXPECT_EQ(kind->type, eSeperator) << tag;
    }
}

TEST(FormElementFactoryTest, ComponentFactoryMatchesCaseAndOnlyComponents)
{
    const CColorFactoryScope colors;
    // Unlike CFormElementFactory, this factory compares tags with case, so "ccaptcha" fails here
    // although the tag "CCaptcha" works.
    CFormComponentFactory factory;
    EXPECT_EQ(factory.CreateComponent("ccaptcha"), nullptr);
    EXPECT_EQ(factory.CreateComponent("CCAPTCHA"), nullptr);
    EXPECT_EQ(factory.CreateComponent("textbox"), nullptr); // a kind, not a component
    EXPECT_EQ(factory.CreateComponent("CVisitorIP"), nullptr);
    EXPECT_EQ(factory.CreateComponent(""), nullptr);
    for (EElementType type : {eCaptcha, eDatePicker, eCustomFormWidget}) {
        // The tag comes from the factory's table, which keeps its exact case. The pointer is used
        // unchecked below, so these three types must keep their rows.
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        std::unique_ptr<CFormElement> component(factory.CreateComponent(QString(kind->tag)));
        ASSERT_NE(component, nullptr) << kind->tag;
        EXPECT_EQ(component->GetElementType(), type);
    }
}

// A list box showing one row at a time (type 1) is a drop-down list today.
TEST(FormElementFactoryTest, DoConversionsTurnsADropDownListBoxIntoADropdownList)
{
    const CColorFactoryScope colors;
    auto* listBox = new CListBoxElement;
    listBox->SetName("colours");
    listBox->SetListType(CListBoxElement::eListTypeDropDown);
    // Only the result is held from here on. The test does not free or touch listBox after the
    // call, because a converted element is replaced by a new object.
    std::unique_ptr<CFormElement> result(CFormElementFactory().DoConversions(listBox));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetElementType(), eDropdownList);
    EXPECT_EQ(result->GetName(), "colours");

    auto* multiRow = new CListBoxElement;
    multiRow->SetListType(CListBoxElement::eListTypeMultiRow);
    std::unique_ptr<CFormElement> kept(CFormElementFactory().DoConversions(multiRow));
    // The same pointer comes back when nothing is converted, so the unique_ptr now owns multiRow
    // itself.
    EXPECT_EQ(kept.get(), multiRow);
}

// A loaded element that asks to become another kind.
class CConvertingElement : public CFormElement
{
public:
    explicit CConvertingElement(EElementType target) : m_target(target) {}
    EElementType GetElementType() override { return eListBox; }
    QString GetElementNamePrefix() override { return "Listbox"; }
    QString GetName() override { return m_name; }
    void SetName(const QString& name) override { m_name = name; }
    void SetCaption(const QString&) override {}
    QString GetCaption() override { return QString(); }
    // DoConversions is steered through this answer: each test picks the target in the constructor.
    EElementType NeedConversion() override { return m_target; }

private:
    EElementType m_target;
    // A preset name lets a test recognise the original element after a conversion that could not
    // take place.
    QString m_name = "kept";
};

TEST(FormElementFactoryTest, DoConversionsKeepsElementThatNeedsNone)
{
    const CColorFactoryScope colors;
    auto* element = new CConvertingElement(eNoConversion);
    CFormElement* result = CFormElementFactory().DoConversions(element);
    EXPECT_EQ(result, element);
    delete result;
    // Null is passed through, so a caller may hand on the result of a failed creation.
    EXPECT_EQ(CFormElementFactory().DoConversions(nullptr), nullptr);
}

// A target the factory cannot create would leave nothing to load into; the
// loaded element is kept rather than lost.
TEST(FormElementFactoryTest, DoConversionsKeepsElementWhenTargetCannotBeCreated)
{
    const CColorFactoryScope colors;
    // The table marks CSpecialField as created by neither number nor tag, which makes it a target
    // that cannot be reached.
    auto* element = new CConvertingElement(eSpecialField);
    CFormElement* result = CFormElementFactory().DoConversions(element);
    ASSERT_EQ(result, element);
    EXPECT_EQ(result->GetName(), "kept");
    delete result;
}

} // namespace
