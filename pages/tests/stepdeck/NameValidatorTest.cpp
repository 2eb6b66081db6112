// The check of names that become identifiers of the generated code.
#include <gtest/gtest.h>

#include "NameValidator.h"

// The cases show how Validate treats blanks and case. Three blanks get the message for a missing
// name and not the one about characters, and "  form " is reported as 'form', so blanks at both
// ends are dropped first. "Form" passes where "form" is refused, so the reserved words are
// compared with case.
TEST(NameValidator, MessagesNameTheKindAndTheFailedRule)
{
    // The kind goes in for %1. The whole text is compared, so a change of wording in the validator
    // has to be made here too.
    const QString identifierRule =
        "The %1 name can contain only the letters a-z and A-Z, "
        "the digits 0-9 and _ (underscore). The first character should not be a digit";
    const struct
    {
        const char* name;
        const char* kind;
        int passes;
        QString message;
    } cases[] = {
        {"   ", "form", 0, "Please provide the form name."},
        {"", "table", 0, "Please provide the table name."},
        {"1abc", "form", 0, identifierRule.arg("form")},
        {"my form", "form", 0, identifierRule.arg("form")},
        {"na\u00efve", "form", 0, identifierRule.arg("form")},
        // Letters beyond a-z and A-Z are refused, as the message says.
        {"M\u00fcller", "form", 0, identifierRule.arg("form")},
        {"caf\u00e9", "form", 0, identifierRule.arg("form")},
        {"Stra\u00dfe", "table", 0, identifierRule.arg("table")},
        {"orders-2024", "table", 0, identifierRule.arg("table")},
        {"  form ", "form", 0,
         "'form' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing the case; example: "
         "'Name' "
         "instead of 'name')"},
        {"while", "table", 0,
         "'while' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing the case; example: "
         "'Name' "
         "instead of 'name')"},
        {"Form", "form", 1, ""},
        {"_ok", "form", 1, ""},
        {" Orders2 ", "table", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own validator, because a pass does not clear the message: a shared
        // one would still hold the text about 'while' when "Form" expects an empty one.
        CNameValidator validator;
        // Validate returns an int in which any value but 0 is a pass, so both sides are reduced to
        // a bool before they are compared.
        EXPECT_EQ(validator.Validate(QString::fromUtf8(c.name), c.kind) != 0, c.passes != 0);
        EXPECT_EQ(validator.GetErrorMessage(), c.message);
    }
}

// The message alone does not tell whether the last name passed. After "lives9" passes, the text
// about "9lives" is still there, so a caller has to go by the returned value.
TEST(NameValidator, APassLeavesTheMessageOfTheLastFailure)
{
    CNameValidator validator;
    EXPECT_EQ(validator.Validate("9lives", "form"), 0);
    const QString failure = validator.GetErrorMessage();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_NE(validator.Validate("lives9", "form"), 0);
    EXPECT_EQ(validator.GetErrorMessage(), failure);
}

TEST(NameValidator, IdentifiersAreAsciiLettersDigitsAndUnderscoresNotStartingWithADigit)
{
    // The empty string counts as valid here, so a missing name has to be caught apart from this
    // check. U+0661 is a digit in Unicode but not in ASCII; it is refused both at the start of a
    // name and inside it.
    const struct
    {
        const char* name;
        bool valid;
    } cases[] = {
        {"", true},        {"_", true},        {"a1", true},       {"Z_9", true},
        {"1a", false},     {"a b", false},     {"a-b", false},     {"caf\u00e9", false},
        {"\u00c4", false}, {"a\u0661", false}, {"\u0661a", false}, {"x\ty", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidIdentifier(QString::fromUtf8(c.name)), c.valid) << c.name;
}
