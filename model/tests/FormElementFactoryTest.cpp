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

// The kinds whose classes are part of the library; an issue that adds a kind
// adds it here.
const EElementType kLandedKinds[] = {
    eTextBox,        eSingleCheckBox,       eCheckboxGroup,   eRadioGroup,         eListBox,
    eMultilineText,  eFileUpload,           eHidden,          eSubmitButton,       eResetButton,
    eGeneralButton,  eDecimalField,         eVisitorIP,       eFormSubmissionTime, eRefererPage,
    eUserAgent,      eUsersOperatingSystem, eVisitorsBrowser, eFormSubmissionDate, eNextButton,
    ePrevButton,     eSaveAndCloseButton,   eDropdownList,    eFileUploadEx,       eUniqueID,
    eMultiSelectBox, eCustomFormWidget,
};

// Kinds that only a stored document creates, by their tag.
const EElementType kByNameOnly[] = {eCaptcha, eDatePicker};

// The first line the element's Save writes: its object name and version.
QString SavedObjectLine(CFormElement* element)
{
    CStringFile file;
    CBetterTextArchiver archiver(&file, QString());
    element->Save(&archiver);
    return file.GetContent().section('\n', 0, 0);
}

TEST(FormElementFactoryTest, LandedKindsAreCreatedByNumberAndTag)
{
    const CColorFactoryScope colors;
    for (EElementType type : kLandedKinds) {
        SCOPED_TRACE(type);
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(kind->create, nullptr);

        std::unique_ptr<CFormElement> byNumber(CFormElementFactory().CreateFormElement(type));
        ASSERT_NE(byNumber, nullptr);
        EXPECT_EQ(byNumber->GetElementType(), type);

        std::unique_ptr<CFormElement> byTag(CFormElementFactory().CreateFormElement(QString(kind->tag)));
        ASSERT_NE(byTag, nullptr);
        EXPECT_EQ(byTag->GetElementType(), type);
    }
}

// Every kind that can be created agrees with its row: the prefix new
// elements are named from, and the object name and version its Save writes
// (which is what creation by tag matches when a document is loaded).
TEST(FormElementFactoryTest, SomeKindsAreCreatedByTagOnly)
{
    const CColorFactoryScope colors;
    for (EElementType type : kByNameOnly) {
        SCOPED_TRACE(type);
        const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(CFormElementFactory().CreateFormElement(type), nullptr);
        std::unique_ptr<CFormElement> byTag(CFormElementFactory().CreateFormElement(QString(kind->tag)));
        ASSERT_NE(byTag, nullptr);
        EXPECT_EQ(byTag->GetElementType(), type);
    }
}

TEST(FormElementFactoryTest, CreatableKindsMatchTheirRow)
{
    const CColorFactoryScope colors;
    int count = 0;
    const SElementKindInfo* table = CFormElementFactory::GetKindTable(count);
    for (int i = 0; i < count; ++i) {
        const SElementKindInfo& kind = table[i];
        if (kind.create == nullptr)
            continue;
        SCOPED_TRACE(kind.tag);
        std::unique_ptr<CFormElement> element(kind.create());
        EXPECT_EQ(element->GetElementType(), kind.type);
        EXPECT_EQ(element->GetElementNamePrefix(), QLatin1String(kind.prefix));
        EXPECT_EQ(SavedObjectLine(element.get()), QString("%1.%2{").arg(kind.tag).arg(kind.version));
    }
}

TEST(FormElementFactoryTest, TableHasDistinctNumbersAndTags)
{
    const CColorFactoryScope colors;
    int count = 0;
    const SElementKindInfo* table = CFormElementFactory::GetKindTable(count);
    EXPECT_EQ(count, 47); // 0 to 56 without 36, 37, 39 to 45 and 53
    QSet<int> numbers;
    QSet<QString> tags;
    for (int i = 0; i < count; ++i) {
        numbers.insert(table[i].type);
        tags.insert(QString(table[i].tag).toLower());
    }
    EXPECT_EQ(numbers.size(), count);
    EXPECT_EQ(tags.size(), count);
}

TEST(FormElementFactoryTest, NumbersWithoutCreationGiveNull)
{
    const CColorFactoryScope colors;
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
    for (const char* tag :
         {"printbutton", "CSpecialField", "CGeneralButtonEx", "", "textbox ", "nosuchkind"}) {
        EXPECT_EQ(CFormElementFactory().CreateFormElement(QString(tag)), nullptr) << tag;
        EXPECT_EQ(CFormElementFactory::FindKindByTag(QString(tag)), nullptr) << tag;
    }
}

// Old documents spell the separator "seperator"; both spellings name its row.
TEST(FormElementFactoryTest, SeparatorHasTwoSpellings)
{
    const CColorFactoryScope colors;
    for (const char* tag : {"separator", "Separator", "seperator", "Seperator", "SEPERATOR"}) {
        const SElementKindInfo* kind = CFormElementFactory::FindKindByTag(QString(tag));
        ASSERT_NE(kind, nullptr) << tag;
        EXPECT_EQ(kind->type, eSeperator) << tag;
    }
}

TEST(FormElementFactoryTest, ComponentFactoryMatchesCaseAndOnlyComponents)
{
    const CColorFactoryScope colors;
    CFormComponentFactory factory;
    EXPECT_EQ(factory.CreateComponent("ccaptcha"), nullptr);
    EXPECT_EQ(factory.CreateComponent("CCAPTCHA"), nullptr);
    EXPECT_EQ(factory.CreateComponent("textbox"), nullptr); // a kind, not a component
    EXPECT_EQ(factory.CreateComponent("CVisitorIP"), nullptr);
    EXPECT_EQ(factory.CreateComponent(""), nullptr);
    for (EElementType type : {eCaptcha, eDatePicker, eCustomFormWidget}) {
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
    std::unique_ptr<CFormElement> result(CFormElementFactory().DoConversions(listBox));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetElementType(), eDropdownList);
    EXPECT_EQ(result->GetName(), "colours");

    auto* multiRow = new CListBoxElement;
    multiRow->SetListType(CListBoxElement::eListTypeMultiRow);
    std::unique_ptr<CFormElement> kept(CFormElementFactory().DoConversions(multiRow));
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
    EElementType NeedConversion() override { return m_target; }

private:
    EElementType m_target;
    QString m_name = "kept";
};

TEST(FormElementFactoryTest, DoConversionsKeepsElementThatNeedsNone)
{
    const CColorFactoryScope colors;
    auto* element = new CConvertingElement(eNoConversion);
    CFormElement* result = CFormElementFactory().DoConversions(element);
    EXPECT_EQ(result, element);
    delete result;
    EXPECT_EQ(CFormElementFactory().DoConversions(nullptr), nullptr);
}

// A target the factory cannot create would leave nothing to load into; the
// loaded element is kept rather than lost.
TEST(FormElementFactoryTest, DoConversionsKeepsElementWhenTargetCannotBeCreated)
{
    const CColorFactoryScope colors;
    auto* element = new CConvertingElement(eSpecialField);
    CFormElement* result = CFormElementFactory().DoConversions(element);
    ASSERT_EQ(result, element);
    EXPECT_EQ(result->GetName(), "kept");
    delete result;
}

} // namespace
