/*
 * Checks the rules for names of forms and elements through the validator's numeric error codes.
 * Plain name checks can report 1 (empty) or 2 (bad characters); element checks go on to 3
 * (duplicate), 4 (reserved word) and 5 (same as the form name), and the first failing rule decides
 * the code. The fixture supplies a form called Contact and a container holding one text box called
 * Email, which the element checks compare against. A code is read only after a failure, because a
 * pass leaves the previous one standing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElementContainer.h"
#include "ModelTestUtils.h"
#include "TextBox.h"

namespace {

struct SNameCase
{
    const char* name;
    int expected; // 0: passes
};

TEST(FormDataValidatorTest, CharacterRule)
{
    // Only ASCII letters, digits and the underscore are accepted, and a digit may not come first:
    // "lives9" passes, "9lives" gives 2, and so does an accented letter.
    const SNameCase cases[] = {
        {"9lives", 2},     {"_9lives", 0}, {"lives9", 0}, {"my name", 2}, {"my-name", 2}, {"caf\u00e9", 2},
        {"\u00c4rger", 2}, {"a.b", 2},     {"x[]", 2},    {"", 1},        {"_", 0},       {"Name", 0},
        {"name", 0},       {"A_b_9", 0},   {"0", 2},      {"tab\t", 2},
    };
    for (const SNameCase& c : cases) {
        // A new validator for each case keeps a code left by an earlier failure from satisfying
        // this one.
        CFormDataValidator validator;
        const bool ok = validator.ValidateName(QString::fromUtf8(c.name));
        EXPECT_EQ(ok, c.expected == 0) << c.name;
        if (c.expected != 0) {
            EXPECT_EQ(validator.GetError(), c.expected) << c.name;
        }
    }
}

// ValidateName checks neither reserved words nor uniqueness.
TEST(FormDataValidatorTest, ValidateNameAcceptsReservedWords)
{
    CFormDataValidator validator;
    EXPECT_TRUE(validator.ValidateName("form"));
    EXPECT_TRUE(validator.ValidateName("function"));
}

TEST(FormDataValidatorTest, ReservedWordsAreCaseSensitive)
{
    for (const char* word : {"form", "var", "function", "instanceof", "synchronized", "null", "true", "in"})
        EXPECT_TRUE(CFormDataValidator::IsReservedWord(word)) << word;
    for (const char* word : {"Form", "VAR", "Function", "name", "let", "forms", "", "undefined"})
        EXPECT_FALSE(CFormDataValidator::IsReservedWord(word)) << word;
}

class FormDataValidatorContainerTest : public ::testing::Test
{
protected:
    FormDataValidatorContainerTest()
    {
        // The mixed case matters: CodesInOrder expects "Contact" to clash with the form name while
        // "contact" passes.
        m_document.SetFormName("Contact");
        m_email = new CTextBox;
        m_email->SetName("Email");
        m_container.AddElement(m_email);
        m_emailIndex = m_container.GetElementIndex(m_email);
    }

    // Declared first, so it is constructed before the document and the elements and destroyed
    // after them.
    const CColorFactoryScope m_colors;
    CFormData m_document;
    CFormElementContainer m_container;
    CTextBox* m_email;
    int m_emailIndex;
};

TEST_F(FormDataValidatorContainerTest, CodesInOrder)
{
    CFormDataValidator validator(&m_container, &m_document);
    // Duplicates are matched without regard to case, so "EMAIL" gives 3, and "visitorsip" clashes
    // with a special field that a new container already holds. Reserved words and the form name
    // are matched exactly, so "Form" and "contact" pass.
    const SNameCase cases[] = {
        {"", 1},    {"9lives", 2},  {"EMAIL", 3},   {"visitorsip", 3}, {"form", 4},
        {"var", 4}, {"Contact", 5}, {"contact", 0}, {"Form", 0},       {"Phone", 0},
    };
    for (const SNameCase& c : cases) {
        // With -1 and a null element nothing is left out of the duplicate check.
        const bool ok = validator.ValidateElementName(c.name, -1, nullptr);
        EXPECT_EQ(ok, c.expected == 0) << c.name;
        if (c.expected != 0) {
            EXPECT_EQ(validator.GetError(), c.expected) << c.name;
        }
    }
}

TEST_F(FormDataValidatorContainerTest, OwnNamePassesWhenElementOrIndexGiven)
{
    CFormDataValidator validator(&m_container, &m_document);
    EXPECT_TRUE(validator.ValidateElementName("Email", m_emailIndex, nullptr));
    EXPECT_TRUE(validator.ValidateElementName("email", -1, m_email));
    EXPECT_FALSE(validator.ValidateElementName("Email", -1, nullptr));
    EXPECT_EQ(validator.GetError(), 3);

    // An element that is not in the list is compared with all of them.
    CTextBox stranger;
    EXPECT_FALSE(validator.ValidateElementName("Email", -1, &stranger));
    EXPECT_EQ(validator.GetError(), 3);
}

// A name both duplicated and reserved reports the duplicate.
TEST_F(FormDataValidatorContainerTest, DuplicateBeforeReserved)
{
    auto* reserved = new CTextBox;
    reserved->SetName("var"); // the list itself does not check words
    m_container.AddElement(reserved);
    CFormDataValidator validator(&m_container, nullptr);
    EXPECT_FALSE(validator.ValidateElementName("var", -1, nullptr));
    EXPECT_EQ(validator.GetError(), 3);
    // Naming the element itself takes it out of the duplicate check, so the same word now gets as
    // far as the reserved word rule.
    EXPECT_FALSE(validator.ValidateElementName("var", -1, reserved));
    EXPECT_EQ(validator.GetError(), 4);
}

TEST_F(FormDataValidatorContainerTest, ErrorCodeSurvivesLaterPass)
{
    CFormDataValidator validator(&m_container, &m_document);
    EXPECT_FALSE(validator.ValidateElementName("form", -1, nullptr));
    EXPECT_TRUE(validator.ValidateElementName("Phone", -1, nullptr));
    EXPECT_EQ(validator.GetError(), 4);

    // The copy takes over the container and document as well as the code: rejecting "Contact" with
    // 5 needs the form name.
    CFormDataValidator copy(validator);
    EXPECT_EQ(copy.GetError(), 4);
    EXPECT_FALSE(copy.ValidateElementName("Contact", -1, nullptr));
    EXPECT_EQ(copy.GetError(), 5);
}

} // namespace
