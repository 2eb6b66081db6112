/*
 * Checks conditions that tie an element name, an operator number and a value together, and lists
 * that join several of them. A condition renders itself as words, as a browser expression, as a
 * server test and as SQL, and tables of cases pin the exact text of each form, including escaping
 * for the string it ends up in. Some operators need the element itself and look it up in a
 * container; for browser code a missing element is reported through the writer. The remaining
 * tests cover copying, change handlers and the archive, where a limit from an earlier object
 * version must be settled with the form's locale.
 */
#include <QStringList>
#include <gtest/gtest.h>

#include "Conditions.h"
#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormLocale.h"
#include "ModelTestUtils.h"
#include "RecordingElementWriter.h"
#include "TestArchive.h"
#include "TestElementContainer.h"
#include "TestValidationWriters.h"
#include "testsettings.h"

namespace {

// Takes the operator as a plain int and casts it, so that the tables can also pass numbers that
// are no operator, such as -1 and 17.
CConditionalValidation MakeCondition(const QString& element, int type, const QString& value)
{
    CConditionalValidation condition;
    condition.SetData(element, static_cast<EValidationConditionType>(type), value);
    return condition;
}

// One operator with the text expected in each of the four forms. An empty string means that the
// operator has no rendering in that form.
struct RenderCase
{
    int type;
    const char* value;
    const char* words;
    const char* client;
    // The quotes around the value come with a backslash in the output itself, because this test is
    // placed inside a double-quoted string.
    const char* server;
    const char* sql;
};

// Element Country (a text box whose column is country_col), as the dialogs
// store conditions.
const RenderCase kRenderCases[] = {
    {0, "USA", "", "", "", ""},
    {1, "USA", "Country is 'USA'", "is_equal(Country,\"USA\")", "isequal(Country,\\\"USA\\\")",
     "Country='USA'"},
    {2, "US", "Country contains 'US'", "contains(Country,\"US\")", "contains(Country,\\\"US\\\")",
     "Country LIKE '%US%'"},
    {3, "10", "Country is greater than 10", "Country>10", "greaterthan(Country,\\\"10\\\")", "Country > 10"},
    {4, "10", "Country is less than 10", "Country<10", "lessthan(Country,\\\"10\\\")", "Country < 10"},
    {5, "", "Country is checked", "Country", "ischecked_single(Country,\\\"\\\")",
     "(Country IS NOT NULL AND Country <> '')"},
    {6, "", "Country is not checked", "!Country", "is_not_checked_single(Country,\\\"\\\")",
     "(Country IS NULL OR Country = '')"},
    {7, "red", "item with value 'red' is selected for Country", "Country[\"red\"]",
     "is_checked_group(Country,\\\"red\\\")",
     "Country REGEXP '^red[[.,.]]|[[.,.]]red[[.,.]]|[[.,.]]red$|^red$'"},
    {8, "red", "item with value 'red' is not selected for Country", "!Country[\"red\"]",
     "is_not_checked_group(Country,\\\"red\\\")",
     "Country NOT REGEXP '^red[[.,.]]|[[.,.]]red[[.,.]]|[[.,.]]red$|^red$'"},
    {9, "red", "item with value 'red' is selected for Country", "is_selected(Country,\"red\")",
     "is_selected_radio(Country,\\\"red\\\")", "Country='red'"},
    {10, "red", "item with value 'red' is not selected for Country", "!is_selected(Country,\"red\")",
     "is_not_selected_radio(Country,\\\"red\\\")", "Country <> 'red'"},
    // A text box is not a list: no SQL.
    {11, "red", "item with value 'red' is selected for Country", "is_selected(Country,\"red\")",
     "is_selected_list_item(Country,\\\"red\\\")", ""},
    {12, "red", "item with value 'red' is not selected for Country", "!is_selected(Country,\"red\")",
     "is_not_selected_list_item(Country,\\\"red\\\")", ""},
    {13, "x", "Country is empty", "is_empty(Country)", "is_empty(Country,\\\"\\\")",
     "(Country IS NULL OR Country = '')"},
    {14, "x", "Country is not empty", "!is_empty(Country)", "is_not_empty(Country,\\\"\\\")",
     "(Country IS NOT NULL AND Country <> '')"},
    {15, "3 day", "form submission is within the last 3 day", "", "",
     "country_col >= DATE_SUB(CURDATE(), INTERVAL 3 day)"},
    {16, "2 month", "form submission is older than 2 month ", "", "",
     "country_col < DATE_SUB(CURDATE(), INTERVAL 2 month)"},
    {17, "USA", "", "", "", ""},
    {-1, "USA", "", "", "", ""},
};

TEST(ConditionsRender, EveryOperatorInAllFourForms)
{
    // Element name and column name differ, so the SQL shows which one is used: the date operators
    // 15 and 16 take country_col, the others the element name.
    CNamedTestElement country(QStringLiteral("Country"), eTextBox, QStringLiteral("country_col"));
    CTestElementContainer elements;
    elements.Add(&country);
    for (const RenderCase& c : kRenderCases) {
        SCOPED_TRACE(c.type);
        const CConditionalValidation condition =
            MakeCondition(QStringLiteral("Country"), c.type, QString::fromUtf8(c.value));
        // Operators 13 and 14 are given the value x, which appears in none of their texts. 15 and
        // 16 have words and SQL but no page or server test, and 0, 17 and -1 give empty text in
        // all four forms.
        EXPECT_EQ(condition.ToString(), QString::fromUtf8(c.words));
        EXPECT_EQ(condition.GenerateClientSideCode(QStringLiteral("form1")), QString::fromUtf8(c.client));
        EXPECT_EQ(condition.GenerateServerSideCode(), QString::fromUtf8(c.server));
        // Operators 7 and 8 test a comma-separated column. The pattern accepts red at the start,
        // in the middle, at the end or alone, each time bounded by a comma or the edge of the
        // text, so darkred does not count as red.
        EXPECT_EQ(condition.GenerateSQLCode(&elements), QString::fromUtf8(c.sql));
    }
}

// A limit is written for the page and the processor as the number it
// stands for: a plain number with a point first (as the condition dialog
// keeps it and older projects wrote it: "1.000" is 1), else as the form
// writes numbers; a text that is neither stays as it is.
TEST(ConditionsRender, LimitsAreTheNumbersTheyStandFor)
{
    CLocaleInfo german;
    german.SetLocaleName(QStringLiteral("de-DE"));
    // Without a name set, the locale writes 1000.125 as 1,000.125, so it serves as the English
    // case.
    CLocaleInfo english;
    const struct
    {
        const CLocaleInfo* locale;
        const char* value;
        const char* client;
        const char* server;
        const char* shown;
    } cases[] = {
        {&german, "10.5", "Amount>10.5", "greaterthan(Amount,\\\"10.5\\\")", "10,5"},
        {&german, "1.000", "Amount>1", "greaterthan(Amount,\\\"1\\\")", "1"},
        {&german, "0.250", "Amount>0.25", "greaterthan(Amount,\\\"0.25\\\")", "0,25"},
        {&german, " 1000 ", "Amount>1000", "greaterthan(Amount,\\\"1000\\\")", "1.000"},
        {&german, "10,5", "Amount>10.5", "greaterthan(Amount,\\\"10,5\\\")", "10,5"},
        {&english, "10,5", "Amount>10,5", "greaterthan(Amount,\\\"10,5\\\")", "10,5"},
        {&english, "1000.125", "Amount>1000.125", "greaterthan(Amount,\\\"1000.125\\\")", "1,000.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const CConditionalValidation condition =
            MakeCondition(QStringLiteral("Amount"), eCondGreaterThan, QString::fromUtf8(c.value));
        // The browser expression and the shown limit get the locale, the server test does not.
        // German 10,5 therefore becomes 10.5 for the page but stays 10,5 in the server text. In
        // the English locale 10,5 is no number by either reading and stays as it is in all three.
        EXPECT_EQ(condition.GenerateClientSideCode(QStringLiteral("form1"), c.locale), QString::fromUtf8(c.client));
        EXPECT_EQ(condition.GenerateServerSideCode(), QString::fromUtf8(c.server));
        EXPECT_EQ(condition.LimitAsFormWrites(c.locale), QString::fromUtf8(c.shown));
    }
}

TEST(ConditionsRender, ListAndDateTestsNeedTheElement)
{
    CTestElementContainer empty;
    // These operators need the element for its type or its column. An empty container and a null
    // one are both accepted and give empty SQL instead of a guess from the name.
    for (int type : {11, 12, 15, 16}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(
            MakeCondition(QStringLiteral("Gone"), type, QStringLiteral("3 day")).GenerateSQLCode(&empty),
            QString());
        EXPECT_EQ(
            MakeCondition(QStringLiteral("Gone"), type, QStringLiteral("3 day")).GenerateSQLCode(nullptr),
            QString());
    }
}

TEST(ConditionsRender, SingleSelectionListComparesTheValue)
{
    // A list box this time, so operators 11 and 12 give a plain comparison, where the text box in
    // the first table gave no SQL.
    CNamedTestElement list(QStringLiteral("Colour"), eListBox);
    CTestElementContainer elements;
    elements.Add(&list);
    // The lookup ignores case, so colour finds Colour, but the SQL keeps the spelling used in the
    // condition.
    EXPECT_EQ(MakeCondition(QStringLiteral("colour"), 11, QStringLiteral("it's")).GenerateSQLCode(&elements),
              QStringLiteral("colour = 'it\\'s'"));
    EXPECT_EQ(MakeCondition(QStringLiteral("Colour"), 12, QStringLiteral("red")).GenerateSQLCode(&elements),
              QStringLiteral("Colour <> 'red'"));
}

TEST(ConditionsRender, ServerTestNeedsAnElementName)
{
    // Without an element name there is nothing to hand to isequal, so the whole test is left out.
    EXPECT_EQ(MakeCondition(QString(), 1, QStringLiteral("USA")).GenerateServerSideCode(), QString());
}

// One operator and value with a single expected text; which of the renderings is meant depends on
// the test that uses the table.
struct EscapeCase
{
    int type;
    const char* value;
    const char* expected;
};

TEST(ConditionsEscaping, ServerTestStaysInsideADoubleQuotedString)
{
    // The dollar sign gets a backslash because it would start a variable in a double-quoted PHP
    // string. The apostrophe has no special meaning there and stays bare. Operator 13 drops its
    // value altogether, so nothing of it reaches the output.
    const EscapeCase cases[] = {
        {1, "a\"b", "isequal(Name,\\\"a\\\"b\\\")"},
        {1, "a\\b", "isequal(Name,\\\"a\\\\b\\\")"},
        {1, "cost $total", "isequal(Name,\\\"cost \\$total\\\")"},
        {1, "{$x}", "isequal(Name,\\\"{\\$x}\\\")"},
        {1, "O'Brien", "isequal(Name,\\\"O'Brien\\\")"},
        {13, "$x\"", "is_empty(Name,\\\"\\\")"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeCondition(QStringLiteral("Name"), c.type, QString::fromUtf8(c.value))
                      .GenerateServerSideCode(),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ConditionsEscaping, SqlValuesCannotLeaveTheirLiteral)
{
    CNamedTestElement name(QStringLiteral("Name"));
    CTestElementContainer elements;
    elements.Add(&name);
    // In a LIKE pattern the wildcards in the value get a backslash as well: 50%_off becomes
    // 50\%\_off between the two outer percent signs, so they match themselves. For operators 3 and
    // 4 the value decides the form: 1e3 and the trimmed 7 count as numbers and stand bare, while
    // 0x1F does not and is quoted.
    const EscapeCase cases[] = {
        {1, "O'Brien", "Name='O\\'Brien'"},
        {1, "x' OR '1'='1", "Name='x\\' OR \\'1\\'=\\'1'"},
        {1, "a\\b\"c", "Name='a\\\\b\\\"c'"},
        {9, "it's", "Name='it\\'s'"},
        {10, "it's", "Name <> 'it\\'s'"},
        {2, "50%_off", "Name LIKE '%50\\%\\_off%'"},
        {2, "it's", "Name LIKE '%it\\'s%'"},
        {2, "a\\", "Name LIKE '%a\\\\%'"},
        {7, "a'b", "Name REGEXP '^a\\'b[[.,.]]|[[.,.]]a\\'b[[.,.]]|[[.,.]]a\\'b$|^a\\'b$'"},
        // Operators 3 and 4 write numbers bare and anything else as a string.
        {3, "5", "Name > 5"},
        {3, "-2.5", "Name > -2.5"},
        {4, "1e3", "Name < 1e3"},
        {4, " 7 ", "Name < 7"},
        {3, "5 OR 1=1", "Name > '5 OR 1=1'"},
        {3, "0x1F", "Name > '0x1F'"},
        {4, "", "Name < ''"},
        {4, "1; DROP TABLE t", "Name < '1; DROP TABLE t'"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeCondition(QStringLiteral("Name"), c.type, QString::fromUtf8(c.value))
                      .GenerateSQLCode(&elements),
                  QString::fromUtf8(c.expected));
    }
}

TEST(ConditionsEscaping, SqlControlCharactersAreEscaped)
{
    // The zero character, carriage return and line feed come out as the two-character escapes \0,
    // \r and \n. The null container does no harm here because operator 1 does not need the
    // element.
    const QString value = QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\nc");
    EXPECT_EQ(MakeCondition(QStringLiteral("Name"), 1, value).GenerateSQLCode(nullptr),
              QStringLiteral("Name='a\\0b\\r\\nc'"));
}

TEST(ConditionsEscaping, SubmissionIntervalMustBeANumberAndAUnit)
{
    CNamedTestElement date(QStringLiteral("SubDate"), eFormSubmissionDate);
    CTestElementContainer elements;
    elements.Add(&date);
    // The interval stands in the SQL outside quotes, so escaping cannot be applied to it; the text
    // has to match as a whole instead. Accepted are a whole number and one of the units day, week,
    // month or year, with the case kept as in 2 MONTH. A plural, a fraction, a sign, a missing
    // part or anything after the unit gives empty SQL.
    const EscapeCase cases[] = {
        {15, "1 day", "SubDate >= DATE_SUB(CURDATE(), INTERVAL 1 day)"},
        {16, "3 week", "SubDate < DATE_SUB(CURDATE(), INTERVAL 3 week)"},
        {15, "12 year", "SubDate >= DATE_SUB(CURDATE(), INTERVAL 12 year)"},
        {15, "2 MONTH", "SubDate >= DATE_SUB(CURDATE(), INTERVAL 2 MONTH)"},
        {15, "3 weeks", ""},
        {15, "1.5 day", ""},
        {15, "-1 day", ""},
        {15, "day", ""},
        {15, "", ""},
        {16, "1 day) OR (1=1", ""},
        {16, "1 day; DROP TABLE t", ""},
        {16, "1 hour", ""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeCondition(QStringLiteral("SubDate"), c.type, QString::fromUtf8(c.value))
                      .GenerateSQLCode(&elements),
                  QString::fromUtf8(c.expected));
    }
}

// Runs GenerateCode with a writer that knows the form's elements. Country is in the container and
// Region is not, which the tests use for the found and the missing case.
class ConditionsRuleCode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The address of the calculation script is built from this folder; the first test expects
        // it in front of jquery.zun.FormCalc.js.
        BvnSetAppSettingValue(QStringLiteral("CalcJSFolder"), QStringLiteral("/opt/brevanto/calc"));
        m_elements.Add(&m_country);
        m_writer.SetElementContainer(&m_elements);
        // Email is the element that owns the rule, not the one being tested. It appears in the
        // error text, and this call is the first entry in the recorded calls of each test.
        m_writer.SetElementName(QStringLiteral("Email"));
    }
    void TearDown() override { BvnRemoveAppSettingValue(QStringLiteral("CalcJSFolder")); }

    // Declared before the container that is given its address, so it is destroyed after it.
    CNamedTestElement m_country{QStringLiteral("Country")};
    CTestElementContainer m_elements;
    CRecordingValidationWriter m_writer{QStringLiteral("myform")};
};

TEST_F(ConditionsRuleCode, BrowserSideWrapsTheExpressionAndIncludesTheCalcScript)
{
    const CConditionalValidation condition =
        MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("USA"));
    // The second argument selects the side, 0 for the browser and 1 for the server. For the
    // browser the expression is passed as text to bvn_condition_check, together with the form
    // name.
    EXPECT_EQ(condition.GenerateCode(QStringLiteral("myform"), 0, &m_writer),
              QStringLiteral("bvn_condition_check('is_equal(Country,\"USA\")','myform')"));
    // The first entry comes from SetUp. GenerateCode itself adds the two includes, jQuery ahead of
    // the calculation script.
    EXPECT_EQ(
        m_writer.GetCalls(),
        (QStringList{QStringLiteral("SetElementName(Email)"), QStringLiteral("IncludeJSFile(JQueryJSFile)"),
                     QStringLiteral("IncludeJSFile(/opt/brevanto/calc/jquery.zun.FormCalc.js)")}));
    EXPECT_TRUE(m_writer.GetErrors().isEmpty());
}

TEST_F(ConditionsRuleCode, BrowserSideEscapesTheExpressionAsAScriptString)
{
    // Two layers of escaping meet here. A double quote in the value gets a backslash for the
    // string inside the expression, and that backslash is doubled for the outer script string, so
    // a"b ends up as a\\"b. An apostrophe matters just to the outer string and gets a single
    // backslash.
    const EscapeCase cases[] = {
        {1, "O'Brien", "bvn_condition_check('is_equal(Country,\"O\\'Brien\")','myform')"},
        {1, "a\"b", "bvn_condition_check('is_equal(Country,\"a\\\\\"b\")','myform')"},
        {3, "1');alert(1);('", "bvn_condition_check('Country>1\\');alert(1);(\\'','myform')"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MakeCondition(QStringLiteral("Country"), c.type, QString::fromUtf8(c.value))
                      .GenerateCode(QStringLiteral("myform"), 0, &m_writer),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ConditionsRuleCode, MissingElementIsReportedAndDropped)
{
    const CConditionalValidation condition = MakeCondition(QStringLiteral("Region"), 1, QStringLiteral("EU"));
    // The result is empty when the tested element does not exist, so the rule gets no condition
    // text that refers to a missing field.
    EXPECT_EQ(condition.GenerateCode(QStringLiteral("myform"), 0, &m_writer), QString());
    ASSERT_EQ(m_writer.GetErrors().size(), 1);
    // The message is compared character by character. It names the owner of the rule, the
    // condition in words and the missing element.
    EXPECT_EQ(m_writer.GetErrors().first(),
              QStringLiteral(
                  "Form element: 'Email', validation condition: 'Region is 'EU''.\n The element 'Region' "
                  "involded in this condition does not exist. You have to update the validation "
                  "condition."));
    // Just the call from SetUp is there: the lookup fails before the scripts are included.
    EXPECT_EQ(m_writer.GetCalls(), QStringList{QStringLiteral("SetElementName(Email)")});
}

TEST_F(ConditionsRuleCode, ElementLookupIgnoresCase)
{
    // Finds Country in spite of the capitals and reports no error, while the expression keeps the
    // name as the condition spells it.
    const CConditionalValidation condition = MakeCondition(QStringLiteral("COUNTRY"), 13, QString());
    EXPECT_EQ(condition.GenerateCode(QStringLiteral("myform"), 0, &m_writer),
              QStringLiteral("bvn_condition_check('is_empty(COUNTRY)','myform')"));
    EXPECT_TRUE(m_writer.GetErrors().isEmpty());
}

TEST_F(ConditionsRuleCode, ServerSideGivesTheTestWithoutChecks)
{
    m_writer.SetServerSide(1);
    // Region is not in the container, yet the server side returns the test and reports nothing, so
    // the lookup belongs to the browser side alone.
    const CConditionalValidation condition = MakeCondition(QStringLiteral("Region"), 1, QStringLiteral("EU"));
    EXPECT_EQ(condition.GenerateCode(QStringLiteral("myform"), 1, &m_writer),
              QStringLiteral("isequal(Region,\\\"EU\\\")"));
    EXPECT_TRUE(m_writer.GetErrors().isEmpty());
    // The single call is the one from SetUp, which shows that the server side includes no scripts.
    EXPECT_EQ(m_writer.GetCalls().size(), 1);
}

TEST_F(ConditionsRuleCode, NoOperatorOrNoElementGivesNothing)
{
    // An operator of 0 or an empty element name ends the work early on both sides. Region does not
    // exist either, but no error is recorded, so the check for the element is not reached.
    for (int serverSide : {0, 1}) {
        EXPECT_EQ(MakeCondition(QStringLiteral("Region"), 0, QStringLiteral("EU"))
                      .GenerateCode(QStringLiteral("myform"), serverSide, &m_writer),
                  QString());
        EXPECT_EQ(MakeCondition(QString(), 1, QStringLiteral("EU"))
                      .GenerateCode(QStringLiteral("myform"), serverSide, &m_writer),
                  QString());
    }
    EXPECT_TRUE(m_writer.GetErrors().isEmpty());
    EXPECT_EQ(m_writer.GetCalls().size(), 1);
}

TEST(ConditionalValidation, CompareCopyAndUnset)
{
    CConditionalValidation a = MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("USA"));
    // Clone returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CConditionalValidation> b(a.Clone());
    EXPECT_TRUE(a.Compare(b.get()));

    const CConditionalValidation otherCase =
        MakeCondition(QStringLiteral("COUNTRY"), 1, QStringLiteral("USA"));
    // Element names are compared without regard to case, like the lookup in the container, but
    // values are compared exactly: USA and usa are different conditions.
    EXPECT_TRUE(a.Compare(&otherCase));
    const CConditionalValidation otherValue =
        MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("usa"));
    EXPECT_FALSE(a.Compare(&otherValue));
    const CConditionalValidation otherType =
        MakeCondition(QStringLiteral("Country"), 2, QStringLiteral("USA"));
    EXPECT_FALSE(a.Compare(&otherType));
    // Comparing with null is allowed and counts as different.
    EXPECT_FALSE(a.Compare(nullptr));

    // Switches the condition off but keeps the element name and the value. The original stays
    // enabled, so the clone shares no state with it.
    b->UnsetValidation();
    EXPECT_EQ(b->IsEnabled(), 0);
    EXPECT_EQ(b->GetSourceElementName(), QStringLiteral("Country"));
    EXPECT_EQ(b->GetValue(), QStringLiteral("USA"));
    EXPECT_EQ(a.IsEnabled(), 1);
}

// Builds the list that most of the list tests use: Country is USA and Age is greater than 18,
// joined as matchType says. Some tests rely on the count of two and on this order.
CConditions MakeList(int matchType)
{
    CConditions list;
    list.SetMatchType(static_cast<CConditions::EMatchType>(matchType));
    const CConditionalValidation first = MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("USA"));
    const CConditionalValidation second = MakeCondition(QStringLiteral("Age"), 3, QStringLiteral("18"));
    // The list stores copies, so the local conditions may go out of scope when the function
    // returns.
    list.Add(&first);
    list.Add(&second);
    return list;
}

TEST(ConditionsList, JoinsByMatchType)
{
    struct JoinCase
    {
        int matchType;
        const char* words;
        const char* client;
        const char* server;
        const char* sql;
    };
    const JoinCase cases[] = {
        {1, "Country is 'USA' and Age is greater than 18", "is_equal(Country,\"USA\") && Age>18",
         "isequal(Country,\\\"USA\\\") && greaterthan(Age,\\\"18\\\")", "Country='USA' AND Age > 18"},
        {2, "Country is 'USA' or Age is greater than 18", "is_equal(Country,\"USA\") || Age>18",
         "isequal(Country,\\\"USA\\\") || greaterthan(Age,\\\"18\\\")", "Country='USA' OR Age > 18"},
        // Anything but 1 means "any".
        {0, "Country is 'USA' or Age is greater than 18", "is_equal(Country,\"USA\") || Age>18",
         "isequal(Country,\\\"USA\\\") || greaterthan(Age,\\\"18\\\")", "Country='USA' OR Age > 18"},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.matchType);
        // The match type picks the joiner in each form: 1 gives and, && and AND, while 2 gives or,
        // || and OR.
        const CConditions list = MakeList(c.matchType);
        EXPECT_EQ(list.ToString(), QString::fromUtf8(c.words));
        EXPECT_EQ(list.GenerateClientSideCode(QStringLiteral("f")), QString::fromUtf8(c.client));
        EXPECT_EQ(list.GenerateServerSideCode(), QString::fromUtf8(c.server));
        // A null container is enough here, because operators 1 and 3 write their SQL from the
        // element name.
        EXPECT_EQ(list.GenerateSQLCode(nullptr), QString::fromUtf8(c.sql));
    }
}

TEST(ConditionsList, EmptyListAndEmptyRenderings)
{
    // No match type is set in this test, so the && expected in the last two checks is the default
    // of a new list.
    CConditions list;
    EXPECT_EQ(list.ToString(), QString());
    EXPECT_EQ(list.GenerateClientSideCode(QStringLiteral("f")), QString());
    EXPECT_EQ(list.GenerateSQLCode(nullptr), QString());

    // A condition that renders empty still gets its joiner.
    const CConditionalValidation date = MakeCondition(QStringLiteral("SubDate"), 15, QStringLiteral("1 day"));
    const CConditionalValidation country = MakeCondition(QStringLiteral("Country"), 13, QString());
    list.Add(&date);
    list.Add(&country);
    EXPECT_EQ(list.GenerateClientSideCode(QStringLiteral("f")), QStringLiteral(" && is_empty(Country)"));
    EXPECT_EQ(list.GenerateServerSideCode(), QStringLiteral(" && is_empty(Country,\\\"\\\")"));
}

TEST(ConditionsList, AddCopiesAndIndexesAreChecked)
{
    CConditions list;
    CConditionalValidation mine = MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("USA"));
    list.Add(&mine);
    // Changes the caller's object after Add. The list must still hold USA, which proves that it
    // made its own copy.
    mine.SetValue(QStringLiteral("changed"));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_NE(list.GetConditionAt(0), &mine);
    EXPECT_EQ(list.GetConditionAt(0)->GetValue(), QStringLiteral("USA"));
    // An index below zero or at the count gives null instead of reading outside the list.
    EXPECT_EQ(list.GetConditionAt(-1), nullptr);
    EXPECT_EQ(list.GetConditionAt(1), nullptr);

    // Removing at an index outside the list is ignored, so the count stays at 1 until index 0 is
    // removed.
    list.RemoveConditionAt(1);
    list.RemoveConditionAt(-1);
    EXPECT_EQ(list.GetCount(), 1);
    list.RemoveConditionAt(0);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ConditionsList, CopyCloneAndCompare)
{
    const CConditions source = MakeList(2);
    CConditions target = MakeList(1);
    const CConditionalValidation extra = MakeCondition(QStringLiteral("X"), 13, QString());
    // The target starts with three conditions and another match type. A count of 2 after CopyTo
    // shows that the old content is replaced and not added to.
    target.Add(&extra);

    source.CopyTo(&target);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetMatchType(), 2);
    EXPECT_TRUE(source.Compare(&target));
    // Different addresses mean that each list owns its conditions; the change to Canada below must
    // therefore not reach the source.
    EXPECT_NE(target.GetConditionAt(0), source.GetConditionAt(0));

    target.GetConditionAt(0)->SetValue(QStringLiteral("Canada"));
    EXPECT_EQ(source.GetConditionAt(0)->GetValue(), QStringLiteral("USA"));
    EXPECT_FALSE(source.Compare(&target));

    std::unique_ptr<CConditions> clone(source.Clone());
    EXPECT_TRUE(clone->Compare(&source));
    // Each of the next checks changes one thing. The match type is put back before a condition is
    // removed, so that the count is the sole difference in the last comparison.
    clone->SetMatchType(CConditions::eMatchAll);
    EXPECT_FALSE(clone->Compare(&source));
    clone->SetMatchType(CConditions::eMatchAny);
    clone->RemoveConditionAt(1);
    EXPECT_FALSE(clone->Compare(&source));

    CConditions copied(source);
    EXPECT_TRUE(copied.Compare(&source));
    // Copying a list onto itself must leave it as it was. Emptying the target before reading the
    // source would lose both conditions.
    source.CopyTo(const_cast<CConditions*>(&source));
    EXPECT_EQ(source.GetCount(), 2);
}

TEST(ConditionsList, ChangeHandlersGoToExistingTestedElements)
{
    CNamedTestElement country(QStringLiteral("Country"));
    CNamedTestElement age(QStringLiteral("Age"));
    CTestElementContainer elements;
    elements.Add(&country);
    elements.Add(&age);
    CConditions list;
    // Written in lower case to show that the element is found regardless of case. Missing stands
    // between two existing names, so the test also shows that an unknown element is skipped and
    // the ones after it still get their handler.
    const CConditionalValidation c1 = MakeCondition(QStringLiteral("country"), 1, QStringLiteral("USA"));
    const CConditionalValidation c2 = MakeCondition(QStringLiteral("Missing"), 1, QStringLiteral("x"));
    const CConditionalValidation c3 = MakeCondition(QStringLiteral("Age"), 3, QStringLiteral("18"));
    list.Add(&c1);
    list.Add(&c2);
    list.Add(&c3);
    CRecordingElementWriter writer;
    list.AddOnChangeEventHandlers(&elements, &writer, QStringLiteral("bvn_update_sections();"));
    // The comparison with a one-entry list also proves that the handler was added exactly once.
    EXPECT_EQ(country.handlers, QStringList{QStringLiteral("bvn_update_sections();")});
    EXPECT_EQ(age.handlers, QStringList{QStringLiteral("bvn_update_sections();")});
    EXPECT_EQ(country.lastWriter, &writer);
}

TEST(ConditionsArchive, ListRoundTripAndLayout)
{
    CTestArchive archive;
    CConditions saved = MakeList(2);
    archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });

    // Conditions are nested in an array object, which starts with its item count, and the match
    // type follows after the array closes. A text takes two lines: the key line, as in element:1,
    // and then the text itself. The number in each header is the object version, 2 for a single
    // condition and 1 for the two containers.
    const QStringList expected = {
        QStringLiteral("CConditions.1{"),
        QStringLiteral("CConditionArray.1{"),
        QStringLiteral("nitems:2"),
        QStringLiteral("ConditionalValidation.2{"),
        QStringLiteral("element:1"),
        QStringLiteral("Country"),
        QStringLiteral("type:1"),
        QStringLiteral("value:1"),
        QStringLiteral("USA"),
        QStringLiteral("}"),
        QStringLiteral("ConditionalValidation.2{"),
        QStringLiteral("element:1"),
        QStringLiteral("Age"),
        QStringLiteral("type:3"),
        QStringLiteral("value:1"),
        QStringLiteral("18"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QStringLiteral("MatchType:2"),
        QStringLiteral("}"),
    };
    EXPECT_EQ(archive.BodyLines(), expected);

    CConditions loaded;
    archive.Read([&](CAbstractArchiver* ar) { loaded.Load(ar); });
    EXPECT_TRUE(loaded.Compare(&saved));
    EXPECT_EQ(loaded.GetConditionAt(1)->GetValue(), QStringLiteral("18"));
}

// A limit of object version 1 is the owner's text, which the versions that
// wrote it read as the form writes numbers first ("1.000" was one thousand
// and "0.250" 250 in German), else as a plain number: it is settled so, and
// told where its text also reads as another plain number. A limit of
// version 2 is a plain number already.
TEST(ConditionsArchive, AnEarlierVersionsLimitIsReadAsThatVersionReadIt)
{
    // The last column is true when the text also reads as a different plain number. German 1.000
    // settles as 1000 but is 1 as a plain number, so it is told. 10,5 has no plain reading, and
    // 1.5 is not valid German grouping and falls back to 1.5, so neither is told. In en-US 1.000
    // is 1 either way.
    const struct
    {
        const char* locale;
        const char* typed;
        const char* kept; // the plain number settled; the text itself where it is none
        bool told;
    } cases[] = {
        {"de-DE", "1.000", "1000", true},     {"de-DE", "0.250", "250", true},  {"de-DE", "2.500", "2500", true},
        {"de-DE", "1.000,5", "1000.5", false}, {"de-DE", "10,5", "10.5", false}, {"de-DE", "1.5", "1.5", false},
        {"de-DE", "12", "12", false},         {"de-DE", "zehn", "zehn", false}, {"en-US", "1.000", "1", false},
        {"en-US", "1,000", "1000", false},    {"fr-FR", "1 000,5", "1000.5", false},
        {"de-CH", "1'000.5", "1000.5", false}, {"it-IT", "1.250", "1250", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        CLocaleInfo locale;
        locale.SetLocaleName(QString::fromLatin1(c.locale));
        CConditionalValidation written;
        written.SetData(QStringLiteral("amount"), eCondGreaterThan, QString::fromUtf8(c.typed));
        CTestArchive archive;
        archive.Save(&written);
        // An earlier file is imitated by lowering the version in the header of a current one. The
        // remaining lines stay as they are, so the version alone decides how the limit is treated.
        ASSERT_TRUE(archive.EditLine(QStringLiteral("ConditionalValidation.2{"),
                                     QStringLiteral("ConditionalValidation.1{")));
        CConditionalValidation older;
        archive.Load(&older);
        // The load just marks the limit as typed text. It has no locale at hand, so the conversion
        // waits for SettleTypedLimit.
        EXPECT_TRUE(older.IsLimitAsTyped());
        double plain = 0;
        // The return value says whether the owner should be told, not whether settling worked:
        // German 10,5 is changed to 10.5 and still returns false. A text that is no number, such
        // as zehn, is kept and returns false as well.
        EXPECT_EQ(older.SettleTypedLimit(&locale, &plain), c.told);
        EXPECT_EQ(older.GetValue(), QString::fromLatin1(c.kept));
        EXPECT_FALSE(older.IsLimitAsTyped());
        // Settling clears the mark, so a second call returns false even for the rows that were
        // told the first time. The number is not read through the locale twice.
        EXPECT_FALSE(older.SettleTypedLimit(&locale, &plain)) << "settled once";

        CConditionalValidation current;
        archive.Save(&written);
        // The same text saved without the change of version loads as a plain number already, so
        // settling must leave it alone: German 1.000 stays 1.000.
        archive.Load(&current);
        EXPECT_FALSE(current.IsLimitAsTyped());
        EXPECT_FALSE(current.SettleTypedLimit(&locale, &plain));
        EXPECT_EQ(current.GetValue(), QString::fromUtf8(c.typed));
    }
}

TEST(ConditionsArchive, LoadingAppendsToHeldConditions)
{
    CTestArchive archive;
    CConditions saved = MakeList(1);
    archive.Write([&](CAbstractArchiver* ar) { saved.Save(ar); });

    CConditions loaded;
    loaded.SetMatchType(CConditions::eMatchAny);
    // Held before the load to show that loading adds to a list. A caller who wants just the
    // archived conditions has to start with an empty one.
    const CConditionalValidation held = MakeCondition(QStringLiteral("Held"), 13, QString());
    loaded.Add(&held);
    archive.Read([&](CAbstractArchiver* ar) { loaded.Load(ar); });
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.GetConditionAt(0)->GetSourceElementName(), QStringLiteral("Held"));
    EXPECT_EQ(loaded.GetConditionAt(1)->GetSourceElementName(), QStringLiteral("Country"));
    EXPECT_EQ(loaded.GetConditionAt(2)->GetSourceElementName(), QStringLiteral("Age"));
    // Unlike the conditions, the match type is replaced: the list was set to any, and the archived
    // all takes over.
    EXPECT_EQ(loaded.GetMatchType(), CConditions::eMatchAll);
}

TEST(ConditionsArchive, BrokenListStopsTheLoadWithTheArchiveError)
{
    CTestArchive archive;
    archive.Write([&](CAbstractArchiver* ar) {
        CEnhArchiver enh(ar);
        enh.StartSavingObject(QStringLiteral("CConditions"), 1);
        enh.StartSavingObject(QStringLiteral("CConditionArray"), 1);
        // The count promises two conditions but one is written. When the second is due, the reader
        // meets the end of the array where an object should start, which gives
        // eArchiverStartLoadingObject.
        enh.Save(QStringLiteral("nitems"), qint32(2));
        MakeCondition(QStringLiteral("Country"), 1, QStringLiteral("USA")).Save(ar);
        enh.EndSavingObject(QStringLiteral("CConditionArray"));
        enh.EndSavingObject(QStringLiteral("CConditions"));
    });
    CConditions loaded;
    EXPECT_EQ(archive.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }),
              eArchiverStartLoadingObject);
    // The condition read before the error stays in the list. A failed load is not rolled back, so
    // the caller has to discard the object or accept a partly filled one.
    EXPECT_EQ(loaded.GetCount(), 1);
}

} // namespace
