/*
 * Exercises the container that holds a form field's validation rules, from adding a rule to
 * writing and storing it. The tests build rules by kind number, then check the container by index,
 * by kind and by pointer. Rules and their optional conditions are then sent to recording writers,
 * one for browser script and one for server-side output, and the recorded rows are compared with
 * literal text. The last group saves containers through a test archive and loads them back,
 * including archives with an edited kind number. Containers and writers are built anew for each
 * test, but inside a test the steps build on one another, so the expected indexes and counts
 * depend on their order.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "EnhArchiver.h"
#include "FormElement.h"
#include "InvalidArgException.h"
#include "ModelTestUtils.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TestValidationWriters.h"
#include "TextBox.h"
#include "Validation.h"
#include "ValidationKinds.h"

namespace {

// Lists the kind numbers in container order, so a single comparison checks count, order and kind
// together. A container with a maximum length, a minimum length and a required rule gives {"6",
// "7", "1"}.
QStringList Kinds(const CValidationContainer& container)
{
    QStringList kinds;
    for (int i = 0; i < container.GetCount(); ++i)
        kinds.append(QString::number(container.GetAt(i)->GetValidationType()));
    return kinds;
}

// One container is carried through the whole test. AddValidation returns the index of the appended
// rule, so an extra rule put in early shifts the numbers expected later.
TEST(ValidationContainer, AddingAndKeyedOperations)
{
    CNamedTestElement field(QStringLiteral("Email"));
    CValidationContainer rules;
    EXPECT_EQ(rules.AddValidation(eValidationReqdField, &field), 0);
    EXPECT_EQ(rules.GetAt(0)->GetErrorString(), QStringLiteral("Please fill in Email"));
    // The default message is built from the field's name, so a rule added with a null field starts
    // with an empty message.
    EXPECT_EQ(rules.AddValidation(eValidationMaxLen, nullptr), 1);
    EXPECT_EQ(rules.GetAt(1)->GetErrorString(), QString());

    // SetValidationOn finds the present rule and keeps its message.
    rules.GetAt(0)->SetErrorString(QStringLiteral("mine"));
    EXPECT_EQ(rules.SetValidationOn(eValidationReqdField, &field), 0);
    EXPECT_EQ(rules.GetAt(0)->GetErrorString(), QStringLiteral("mine"));
    // No minimum length rule exists yet, so this call appends one at index 2 and gives it a
    // default message, unlike the call above that returned the existing index 0.
    EXPECT_EQ(rules.SetValidationOn(eValidationMinLen, &field), 2);
    EXPECT_FALSE(rules.GetAt(2)->GetErrorString().isEmpty());

    // AddValidation appends a second rule of a kind; keyed operations see the first.
    EXPECT_EQ(rules.AddValidation(eValidationReqdField, &field), 3);
    EXPECT_EQ(rules.GetValidation(eValidationReqdField), rules.GetAt(0));
    EXPECT_EQ(rules.IncludeValidation(eValidationReqdField), rules.GetAt(0));
    // Removes just the first rule of the kind. The kinds go from 1, 6, 7, 1 to 6, 7, 1, and the
    // later required rule, now at index 2, becomes the one that lookups by kind return.
    rules.UnsetValidation(eValidationReqdField);
    EXPECT_EQ(Kinds(rules), (QStringList{"6", "7", "1"}));
    EXPECT_EQ(rules.GetValidation(eValidationReqdField), rules.GetAt(2));

    // IncludeValidation adds without a message.
    CValidation* regexp = rules.IncludeValidation(eValidationRegExp);
    ASSERT_NE(regexp, nullptr);
    EXPECT_EQ(regexp->GetValidationType(), eValidationRegExp);
    EXPECT_EQ(regexp->GetErrorString(), QString());
    EXPECT_EQ(rules.GetCount(), 4);
    EXPECT_EQ(rules.IsPresent(eValidationRegExp), 1);
    EXPECT_EQ(rules.IsPresent(eValidationUniqueField), 0);
    // Unsetting a kind that is not in the container leaves it as it was, so the count stays at 4.
    rules.UnsetValidation(eValidationUniqueField);
    EXPECT_EQ(rules.GetCount(), 4);
}

TEST(ValidationContainer, UnknownKindsAddNothing)
{
    CNamedTestElement field(QStringLiteral("Email"));
    CValidationContainer rules;
    // 0 and 24 lie directly outside the range 1 to 23 that the MandatoryKinds test walks, which
    // makes them the boundary cases; -1 and 1000 lie further out. The trace names the failing
    // number, since the loop body is the same for them.
    for (int type : {0, 24, -1, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(rules.AddValidation(static_cast<EValidationType>(type), &field), -1);
        EXPECT_EQ(rules.SetValidationOn(static_cast<EValidationType>(type), &field), -1);
        EXPECT_EQ(rules.IncludeValidation(static_cast<EValidationType>(type)), nullptr);
        EXPECT_EQ(CreateValidation(type), nullptr);
    }
    EXPECT_EQ(rules.GetCount(), 0);
}

// Valid indexes run from 0 to count - 1, so with one rule index 1 already throws. A RemoveAt that
// throws must leave the contents alone, hence the count of 1 before the last removal.
TEST(ValidationContainer, IndexesOutsideTheArrayThrow)
{
    CValidationContainer rules;
    EXPECT_THROW(rules.GetAt(0), CInvalidArgException);
    rules.AddValidation(eValidationReqdField, nullptr);
    EXPECT_THROW(rules.GetAt(1), CInvalidArgException);
    EXPECT_THROW(rules.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(rules.RemoveAt(1), CInvalidArgException);
    EXPECT_THROW(rules.RemoveAt(-1), CInvalidArgException);
    EXPECT_EQ(rules.GetCount(), 1);
    rules.RemoveAt(0);
    EXPECT_EQ(rules.GetCount(), 0);
}

TEST(ValidationContainer, RemovingComparisonsOneByOne)
{
    CValidationContainer rules;
    rules.AddValidation(eValidationReqdField, nullptr);
    const int first = rules.AddValidation(eValidationComparison, nullptr);
    const int second = rules.AddValidation(eValidationComparison, nullptr);
    CValidation* secondRule = rules.GetAt(second);
    EXPECT_NE(rules.GetAt(first), secondRule);

    CValidationContainer other;
    other.AddValidation(eValidationComparison, nullptr);
    // Rules are matched by identity, not by kind: this comparison belongs to another container, so
    // nothing is removed even though two rules of the same kind are present. The result is 1 when
    // nothing matched, null included, and 0 when a rule was removed.
    EXPECT_EQ(rules.RemoveValidation(other.GetAt(0)), 1);
    EXPECT_EQ(rules.RemoveValidation(nullptr), 1);
    EXPECT_EQ(rules.GetCount(), 3);

    EXPECT_EQ(rules.RemoveValidation(secondRule), 0);
    EXPECT_EQ(Kinds(rules), (QStringList{"1", "10"}));
    rules.RemoveAll();
    EXPECT_EQ(rules.GetCount(), 0);
}

TEST(ValidationContainer, MandatoryKinds)
{
    CValidationContainer rules;
    for (int type = 1; type <= 23; ++type) {
        // The kinds that make a field mandatory are spelled out here, so a change to that set in
        // the container has to be repeated in this list. The streamed type shows which kind
        // disagreed.
        const bool mandatory =
            type == 1 || type == 3 || type == 5 || type == 11 || type == 13 || type == 14 || type == 15;
        EXPECT_EQ(rules.IsMandatoryType(static_cast<EValidationType>(type)), mandatory ? 1 : 0) << type;
    }
    rules.AddValidation(eValidationMaxLen, nullptr);
    // A maximum length rule alone does not make the field mandatory; adding one required rule is
    // enough to change the answer.
    EXPECT_EQ(rules.IsMandatoryField(), 0);
    rules.AddValidation(eValidationReqdField, nullptr);
    EXPECT_NE(rules.IsMandatoryField(), 0);
}

TEST(ValidationContainer, CopiesAreIndependent)
{
    CNamedTestElement field(QStringLiteral("Email"));
    CValidationContainer source;
    source.AddValidation(eValidationReqdField, &field);
    const int maxLen = source.AddValidation(eValidationMaxLen, &field);
    static_cast<CValidationMaxLen*>(source.GetAt(maxLen))->SetMaxLength(12);
    source.GetAt(maxLen)->SetErrorString(QStringLiteral("Too long"));
    source.GetAt(maxLen)->GetValidationCondition()->SetData(QStringLiteral("Country"), eCondEquals,
                                                            QStringLiteral("USA"));

    CValidationContainer target;
    // The target starts with two unrelated rules to show that CopyTo replaces the contents instead
    // of appending: the result is 1, 6 and not four rules.
    target.AddValidation(eValidationUniqueField, nullptr);
    target.AddValidation(eValidationRegExp, nullptr);
    EXPECT_EQ(source.CopyTo(&target), 1);
    ASSERT_EQ(Kinds(target), (QStringList{"1", "6"}));
    // The static_cast relies on the ASSERT above, which ends the test unless index 1 holds kind 6.
    auto* copy = static_cast<CValidationMaxLen*>(target.GetAt(1));
    EXPECT_NE(copy, source.GetAt(1));
    EXPECT_EQ(copy->GetMaxLength(), 12);
    EXPECT_EQ(copy->GetErrorString(), QStringLiteral("Too long"));
    EXPECT_TRUE(copy->GetValidationCondition()->Compare(source.GetAt(1)->GetValidationCondition()));
    EXPECT_EQ(target.GetAt(0)->GetErrorString(), QStringLiteral("Please fill in Email"));

    // Both the rule and its condition are changed in the copy. The source still reads 12 and USA,
    // so the condition object is duplicated too and not shared between the two rules.
    copy->SetMaxLength(99);
    copy->GetValidationCondition()->SetValue(QStringLiteral("Canada"));
    EXPECT_EQ(static_cast<CValidationMaxLen*>(source.GetAt(1))->GetMaxLength(), 12);
    EXPECT_EQ(source.GetAt(1)->GetValidationCondition()->GetValue(), QStringLiteral("USA"));

    // Copying into itself keeps the rules.
    source.CopyTo(&source);
    EXPECT_EQ(Kinds(source), (QStringList{"1", "6"}));

    // The copy constructor must also create new rule objects; equal kinds alone would not show
    // that, so the pointers are compared as well.
    const CValidationContainer byValue(source);
    EXPECT_EQ(Kinds(byValue), (QStringList{"1", "6"}));
    EXPECT_NE(byValue.GetAt(0), source.GetAt(0));
}

TEST(Validation, CloneAndErrorString)
{
    CNamedTestElement field(QStringLiteral("Email"));
    CValidationMaxLen rule;
    // Returns 1 when a message was generated and 0 when an existing one was kept.
    // CreateDefaultErrorString, further down, overwrites even a custom message. The 30 in the text
    // is the length a new rule has before SetMaxLength is called.
    EXPECT_EQ(rule.GenerateErrorStringIfEmpty(&field), 1);
    EXPECT_EQ(rule.GetErrorString(),
              QStringLiteral("The length of the input for Email should not exceed 30"));
    rule.SetErrorString(QStringLiteral("custom"));
    EXPECT_EQ(rule.GenerateErrorStringIfEmpty(&field), 0);
    EXPECT_EQ(rule.GetErrorString(), QStringLiteral("custom"));
    rule.CreateDefaultErrorString(&field);
    EXPECT_EQ(rule.GetErrorString(),
              QStringLiteral("The length of the input for Email should not exceed 30"));

    rule.GetValidationCondition()->SetData(QStringLiteral("Country"), eCondNotEmpty, QString());
    EXPECT_NE(rule.IsConditionalValidation(), 0);
    // Clone hands back a raw pointer that the caller must delete, so the unique_ptr takes it over.
    // Clearing the clone's condition afterwards must not touch the one in the original rule.
    std::unique_ptr<CValidation> clone(rule.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetValidationType(), eValidationMaxLen);
    EXPECT_NE(clone->IsConditionalValidation(), 0);
    clone->UnSetConditionalValidation();
    EXPECT_EQ(clone->IsConditionalValidation(), 0);
    EXPECT_NE(rule.IsConditionalValidation(), 0);

    // CopyTo into another kind refuses instead of writing a foreign object.
    CValidationMinLen other;
    EXPECT_EQ(rule.CopyTo(&other), 0);
}

// Provides two registered elements, Email and Country, and a browser and a server writer that look
// them up in the same container. A condition naming another element, such as Region, therefore
// cannot be resolved. Members are destroyed in reverse order of declaration, so the elements
// outlive the container and the writers that refer to them; keep them declared first.
class ValidationWriting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_elements.Add(&m_email);
        m_elements.Add(&m_country);
        m_browser.SetElementContainer(&m_elements);
        m_server.SetElementContainer(&m_elements);
        // The only setting in which the two writers differ, so differences in their recorded rows
        // come from the server-side form of the condition.
        m_server.SetServerSide(1);
        // GenerateValidations receives nothing but the writer, so the name of the field being
        // written is set there beforehand.
        m_browser.SetElementName(QStringLiteral("Email"));
        m_server.SetElementName(QStringLiteral("Email"));
    }

    CNamedTestElement m_email{QStringLiteral("Email")};
    CNamedTestElement m_country{QStringLiteral("Country")};
    CTestElementContainer m_elements;
    CRecordingValidationWriter m_browser{QStringLiteral("form1")};
    CRecordingValidationWriter m_server{QStringLiteral("form1")};
};

TEST_F(ValidationWriting, RulesGoToTheWriterInOrderWithTheirConditions)
{
    CValidationContainer rules;
    rules.AddValidation(eValidationReqdField, &m_email);
    const int maxLen = rules.AddValidation(eValidationMaxLen, &m_email);
    rules.GetAt(maxLen)->GetValidationCondition()->SetData(QStringLiteral("Country"), eCondEquals,
                                                           QStringLiteral("USA"));
    rules.GenerateValidations(&m_browser);
    rules.GenerateValidations(&m_server);

    using V = CRecordingValidationWriter::SValidation;
    // A row holds the field name, the rule descriptor, the message and the condition, which is
    // empty for an unconditional rule. The browser form wraps the test in a call that also carries
    // the form name, while the server form is a bare expression whose quotes are preceded by
    // backslashes.
    EXPECT_EQ(m_browser.GetValidations(),
              (QList<V>{{"Email", "required", "Please fill in Email", ""},
                        {"Email", "maxlen=30", "The length of the input for Email should not exceed 30",
                         "bvn_condition_check('is_equal(Country,\"USA\")','form1')"}}));
    EXPECT_EQ(m_server.GetValidations(),
              (QList<V>{{"Email", "required", "Please fill in Email", ""},
                        {"Email", "maxlen=30", "The length of the input for Email should not exceed 30",
                         "isequal(Country,\\\"USA\\\")"}}));
}

TEST_F(ValidationWriting, ConditionOnMissingElementIsReportedAndTheRuleStays)
{
    CValidationContainer rules;
    const int index = rules.AddValidation(eValidationReqdField, &m_email);
    // Region is not among the registered elements. The rule is still written, but with an empty
    // condition, so it then applies unconditionally, and one error is recorded.
    rules.GetAt(index)->GetValidationCondition()->SetData(QStringLiteral("Region"), eCondEquals,
                                                          QStringLiteral("EU"));
    rules.GenerateValidations(&m_browser);
    ASSERT_EQ(m_browser.GetValidations().size(), 1);
    EXPECT_EQ(m_browser.GetValidations().first().condition, QString());
    ASSERT_EQ(m_browser.GetErrors().size(), 1);
    // Only the start of the message is compared, so the wording after the condition may change
    // without breaking the test.
    EXPECT_TRUE(m_browser.GetErrors().first().startsWith(
        QStringLiteral("Form element: 'Email', validation condition: 'Region is 'EU''.")));
}

TEST_F(ValidationWriting, EmptyDescriptorStillRendersTheCondition)
{
    // A comparison without a valid comparison writes nothing but its
    // condition is still checked.
    CValidationComparison rule;
    rule.SetData(static_cast<CValidationComparison::ComparisonType>(6), QStringLiteral("Other"));
    rule.GetValidationCondition()->SetData(QStringLiteral("Region"), eCondEquals, QStringLiteral("EU"));
    rule.GenerateValidation(&m_browser);
    EXPECT_TRUE(m_browser.GetValidations().isEmpty());
    // No row was recorded, so this error is the only sign that the condition was looked at. A
    // shortcut that returns early on an empty descriptor would lose it.
    EXPECT_EQ(m_browser.GetErrors().size(), 1);
}

TEST_F(ValidationWriting, DisabledConditionWithStoredElementWritesNoCondition)
{
    CValidationReqdField rule;
    // Region is unregistered here too, but with eNoCondition the stored name is not looked up, so
    // no error appears.
    rule.GetValidationCondition()->SetData(QStringLiteral("Region"), eNoCondition, QStringLiteral("EU"));
    rule.GenerateValidation(&m_browser);
    ASSERT_EQ(m_browser.GetValidations().size(), 1);
    EXPECT_EQ(m_browser.GetValidations().first().condition, QString());
    EXPECT_TRUE(m_browser.GetErrors().isEmpty());
}

TEST_F(ValidationWriting, BrowserScriptLineKeepsAnApostropheInside)
{
    // Declared before the text box, so it exists when the box is constructed and is destroyed
    // after it.
    const CColorFactoryScope colours;
    CTextBox email;
    email.SetName(QStringLiteral("Email"));
    CValidationContainer* rules = email.GetValidationContainer();
    CValidation* rule = rules->GetAt(rules->AddValidation(eValidationReqdField, &email));
    rule->SetErrorString(QStringLiteral("Required"));
    rule->GetValidationCondition()->SetData(QStringLiteral("Country"), eCondEquals,
                                            QStringLiteral("O'Brien"));
    // The condition sits inside a single-quoted script string, so the apostrophe in O'Brien must
    // come out as \' or the string would end after the O. The double quotes around the value need
    // no escaping there.
    EXPECT_EQ(
        ModelTest::BrowserValidationScript(QStringLiteral("form1"), {&email, &m_country}),
        QStringLiteral("var form1Validator = new Validator(\"form1\");\r\n"
                       "form1Validator.addValidation(\"Email\",{required:true,message:\"Required\","
                       "condition:function(){ return bvn_condition_check('is_equal(Country,\"O\\'Brien\")',"
                       "'form1')}} );\r\n"));
}

TEST(ValidationArchive, EmptyContainerIsJustItsSize)
{
    CTestArchive archive;
    archive.SetFileVersion(CEnhArchiver::CreateVersion(1, 31));
    CValidationContainer empty;
    archive.Write([&](CAbstractArchiver* ar) { empty.Save(ar); });
    EXPECT_EQ(archive.BodyLines(), (QStringList{QStringLiteral("validationcontainer.1{"),
                                                QStringLiteral("size:0"), QStringLiteral("}")}));

    CValidationContainer loaded;
    // The container is filled first to show that Load discards existing rules even when the
    // archive holds none.
    loaded.AddValidation(eValidationReqdField, nullptr);
    loaded.AddValidation(eValidationMaxLen, nullptr);
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST(ValidationArchive, RulesRoundTripWithTypesAndConditions)
{
    CNamedTestElement field(QStringLiteral("Email"));
    CValidationContainer saved;
    saved.AddValidation(eValidationReqdField, &field);
    const int c1 = saved.AddValidation(eValidationComparison, &field);
    const int c2 = saved.AddValidation(eValidationComparison, &field);
    static_cast<CValidationComparison*>(saved.GetAt(c1))
        ->SetData(CValidationComparison::eEqual, QStringLiteral("Email2"));
    static_cast<CValidationComparison*>(saved.GetAt(c2))
        ->SetData(CValidationComparison::eGreaterOrEqual, QStringLiteral("Start"));
    // The archive text is compared line by line in these tests, so a message containing a line
    // break is the case that could split a stored value; it must come back whole.
    saved.GetAt(c2)->SetErrorString(QStringLiteral("two\nlines"));
    saved.GetAt(0)->GetValidationCondition()->SetData(QStringLiteral("Country"), eCondEquals,
                                                      QStringLiteral("USA"));

    CTestArchive archive;
    archive.SetFileVersion(CEnhArchiver::CreateVersion(1, 31));
    archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
    const QStringList lines = archive.BodyLines();
    ASSERT_GE(lines.size(), 4);
    // The kind number is written before the rule's own block, so it is known before the block's
    // contents are read.
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"validationcontainer.1{", "size:3", "type:1", "validation.1{"}));

    CValidationContainer loaded;
    ASSERT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);
    ASSERT_EQ(Kinds(loaded), (QStringList{"1", "10", "10"}));

    // Comparing rows from two writers covers descriptor, message and condition together. Both need
    // the same form name and server setting, otherwise the rows could differ for reasons unrelated
    // to the archive.
    CRecordingValidationWriter before(QStringLiteral("f")), after(QStringLiteral("f"));
    before.SetServerSide(1);
    after.SetServerSide(1);
    saved.GenerateValidations(&before);
    loaded.GenerateValidations(&after);
    EXPECT_EQ(after.GetValidations(), before.GetValidations());
    EXPECT_EQ(loaded.GetAt(2)->GetErrorString(), QStringLiteral("two\nlines"));
    EXPECT_EQ(after.GetValidations().at(0).condition, QStringLiteral("isequal(Country,\\\"USA\\\")"));
}

TEST(ValidationArchive, UnknownStoredKindFailsTheLoad)
{
    CValidationContainer saved;
    saved.AddValidation(eValidationReqdField, nullptr);
    saved.AddValidation(eValidationMaxLen, nullptr);
    saved.AddValidation(eValidationUniqueField, nullptr);
    // Only the second of three rules is damaged, so the test can tell rules read before the
    // failure from those after it. The archive is written anew for each number because EditLine
    // changes it.
    for (const char* badType : {"type:0", "type:24", "type:-5"}) {
        SCOPED_TRACE(badType);
        CTestArchive archive;
        archive.SetFileVersion(CEnhArchiver::CreateVersion(1, 31));
        archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });
        // Without this assertion a line that was not found would leave the archive intact, and the
        // failure would show up only later as an unexpected successful load.
        ASSERT_TRUE(archive.EditLine(QStringLiteral("type:6"), QString::fromLatin1(badType)));
        CValidationContainer loaded;
        // A failed load is not rolled back: the required rule read first remains, while the third
        // rule is not added. Callers must check the error and not judge by the container's
        // contents.
        EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), eArchiverLoad);
        // The rules read before stay.
        EXPECT_EQ(Kinds(loaded), QStringList{"1"});
    }
}

} // namespace
