/*
 * Checks the formula parser front end and the converter built on it. CheckFormula parses a
 * formula, reports function and variable names with their positions to a receiver, and returns
 * syntax errors as text; CFormulaToJSCode compares such names with the elements of a form and
 * records the missing ones in a CPageElementWriter. The recurring rules are that a faulty formula
 * still makes the calls return true, that names read before an error are still reported, and that
 * positions count characters of the original formula, not bytes.
 */
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "FormulaCheck.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "TestElementContainer.h"
#include "localescope.h"
#include "qtprinters.h"

namespace {

// Records what the parser reports: "T:name@start-end" for function names,
// "N:name@start-end" for variable names.
class CRecordingReceiver : public IFormulaTokenReceiver
{
public:
    // The end position is exclusive: "max" starting at 8 is recorded as 8-11.
    void OnToken(const QString& token, int start, int end) override
    {
        heard << QString("T:%1@%2-%3").arg(token).arg(start).arg(end);
    }
    void OnName(const QString& name, int start, int end) override
    {
        heard << QString("N:%1@%2-%3").arg(name).arg(start).arg(end);
    }
    QStringList heard;
};

struct SChecked
{
    QStringList heard;
    QString error;
};

// The error text is filled beforehand, so a valid formula must actively clear it. The return value
// is true for faulty formulas too; whether the formula is valid shows in the error alone.
SChecked Check(const QString& formula)
{
    CRecordingReceiver receiver;
    SChecked result;
    result.error = "left over";
    EXPECT_TRUE(CheckFormula(formula, &receiver, result.error));
    result.heard = receiver.heard;
    return result;
}

// Repeats the converter's message word for word, line break included, so a change to the wording
// there has to be made here as well.
QString MissingMessage(const QString& field, const QString& name)
{
    return "Calculation field '" + field + "': the form element '" + name +
           "' is used in the formula; but '" + name +
           "' does not exist in the form. \nPlease update the formula. \nNote: The field names are "
           "case-sensitive.";
}

} // namespace

TEST(FormulaCheck, NormalizeBracketedNames)
{
    // Each bracket, and each character inside that cannot be part of a name, becomes one
    // underscore. The length stays the same, 12 characters for the first row before and after, and
    // so positions found in the normalized text also fit the original. Text outside a closed pair
    // of brackets is left alone.
    const struct
    {
        QString formula;
        QString normalized;
    } cases[] = {
        {"[My Field]+1", "_My_Field_+1"},
        {"[a]*[b-c] + d e", "_a_*_b_c_ + d e"},
        {"[x_1]", "_x_1_"},
        {"[[x]]", "__x_]"},         // up to the first "]"
        {"[open + 1", "[open + 1"}, // no closing bracket
        {"a] + [b", "a] + [b"},
        {"[Größe]", "_Gr__e_"}, // the parser's names are ASCII
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeFormulaElementNames(c.formula), c.normalized) << c.formula.toStdString();
    }
}

TEST(FormulaCheck, EveryNameInOrder)
{
    // The line break counts as one character, which puts "max" at 8. The repeated "a" is reported
    // at each place, not once per name.
    const SChecked checked = Check("a+b*a\n+ max(a, sin(b))");
    EXPECT_EQ(checked.error, "");
    EXPECT_EQ(checked.heard, QStringList({"N:a@0-1", "N:b@2-3", "N:a@4-5", "T:max@8-11", "N:a@12-13",
                                          "T:sin@15-18", "N:b@19-20"}));

    // The name arrives in its normalized form, while the range 0-10 covers the brackets in the
    // original text.
    EXPECT_EQ(Check("[My Field]+1").heard, QStringList({"N:_My_Field_@0-10"}));
    // A function's name without a call is a name; constants are not names.
    EXPECT_EQ(Check("max+_pi*_e").heard, QStringList({"N:max@0-3"}));
    // Nothing inside string literals is a name.
    EXPECT_EQ(Check(R"(map_to_number("a=>1, max(b)=>\"2\"",Plan)+x)").heard,
              QStringList({"T:map_to_number@0-13", "N:Plan@36-40", "N:x@42-43"}));
}

TEST(FormulaCheck, PositionsAreCharacterIndexes)
{
    const QString formula = u8"is_checked_grp(\"Zeitschrift ü€\",Mags)+qty";
    const SChecked checked = Check(formula);
    EXPECT_EQ(checked.error, "");
    // In UTF-8 "ü" takes two bytes and "€" three, so byte offsets would lie 3 too high here. The
    // expected values come from searching the QString itself.
    const int mags = static_cast<int>(formula.indexOf("Mags"));
    const int qty = static_cast<int>(formula.indexOf("qty"));
    EXPECT_EQ(checked.heard,
              QStringList({"T:is_checked_grp@0-14", QString("N:Mags@%1-%2").arg(mags).arg(mags + 4),
                           QString("N:qty@%1-%2").arg(qty).arg(qty + 3)}));

    // The error's position too: "a" stands at character 24, byte 27.
    const QString wrong = u8"is_checked_grp(\"ü😀\",g) a";
    // The emoji takes two QString units, 17 and 18, which puts "g" at 21 and "a" at 24. In bytes
    // "ü" adds one more and the emoji two more, hence 27.
    EXPECT_EQ(wrong.indexOf(" a") + 1, 24);
    const SChecked error = Check(wrong);
    EXPECT_EQ(error.error, "Unexpected variable \"a\" found at position 24");
    // The unexpected "a" is named in the error but not reported to the receiver.
    EXPECT_EQ(error.heard, QStringList({"T:is_checked_grp@0-14", "N:g@21-22"}));
}

TEST(FormulaCheck, ProgramFunctionsAndOperator)
{
    // Nothing here says which fields exist, so names such as Plan pass; syntax, argument counts
    // and argument kinds are what can fail.
    const char* valid[] = {
        "if_else(a>1,b,c)",
        "ceil(a)",
        "floor(a)",
        "round(a,2)",
        "pow(a,b)",
        "perc_of(a,10)",
        "find_perc(a,b)",
        "days_between(a,b)",
        "days_from_today(a)",
        "age(a)",
        "format_currency(a,1)",
        "is_checked(a)",
        "is_checked_grp(\"PCMag\",Magazines)",
        "map_to_number(\"none=>0, basic=>100\",Plan)",
        "is_empty(a)",
        "!a",
        "!0+1",
        "!(a>1) && b",
        "a>=1 || b!=2",
        "a>1 ? b : c",
    };
    for (const char* formula : valid) {
        EXPECT_EQ(Check(formula).error, "") << formula;
    }
}

TEST(FormulaCheck, ParserFunctionsAndConstants)
{
    const char* kept[] = {"sin(a)",  "cos(a)",     "tan(a)",       "asin(a)", "acos(a)",
                          "atan(a)", "log(a)",     "sqrt(a)",      "abs(a)",  "sum(a,b,c)",
                          "avg(a)",  "min(a,b,1)", "max(1,2,3,4)", "_pi*_e"};
    for (const char* formula : kept) {
        EXPECT_EQ(Check(formula).error, "") << formula;
    }
    // The wording of the error is left open, since these names are not functions to the parser and
    // each call fails merely as bad syntax.
    const char* removed[] = {"sinh(1)", "cosh(1)",  "tanh(1)", "asinh(1)", "acosh(1)", "atanh(1)",
                             "log2(1)", "log10(1)", "ln(1)",   "exp(1)",   "sign(1)",  "rint(1)"};
    for (const char* formula : removed) {
        EXPECT_NE(Check(formula).error, "") << formula;
    }
}

TEST(FormulaCheck, ErrorsKeepTheNamesReadBefore)
{
    // Names are reported while the text is read, before the number of arguments is known, so a
    // wrong count still yields all of them. In "a b" the second name is itself the error and is
    // left out.
    const struct
    {
        const char* formula;
        QStringList heard;
    } cases[] = {
        {"if_else(a,b)", {"T:if_else@0-7", "N:a@8-9", "N:b@10-11"}}, // too few arguments
        {"ceil(a,b)", {"T:ceil@0-4", "N:a@5-6", "N:b@7-8"}},         // too many
        {"is_checked_grp(a,1)", {"T:is_checked_grp@0-14", "N:a@15-16"}},
        {"qty+*2", {"N:qty@0-3"}},
        {"a b", {"N:a@0-1"}},
        {"2*(a", {"N:a@3-4"}},
        {"a+", {"N:a@0-1"}},
    };
    for (const auto& c : cases) {
        const SChecked checked = Check(c.formula);
        EXPECT_NE(checked.error, "") << c.formula;
        EXPECT_EQ(checked.heard, c.heard) << c.formula;
    }
    // Position 2 is the length of the formula, one past its last character.
    EXPECT_EQ(Check("1+").error, "Unexpected end of expression at position 2");
    EXPECT_NE(Check("").error, "");
}

TEST(FormulaCheck, NumbersIgnoreTheLocale)
{
    // Held in a named variable so that it lasts to the end of the test. German numbers use a
    // decimal comma, so a parser that followed the locale would stumble over "0.5".
    const CGermanLocaleScope german;
    EXPECT_EQ(Check("0.5*qty+1e3").error, "");
    EXPECT_EQ(Check("0.5*qty").heard, QStringList({"N:qty@4-7"}));
}

TEST(FormulaCheck, WithoutReceiver)
{
    QString error = "left over";
    // The same error variable serves both calls: the first must clear the old text and the second
    // must fill it again.
    EXPECT_TRUE(CheckFormula("a+max(b,1)", nullptr, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(CheckFormula("a+", nullptr, error));
    EXPECT_NE(error, "");
}

// The place of the error is a character index, also after characters that
// take more than one byte in the parser's text, and -1 when there is none.
TEST(FormulaCheck, ErrorPosition)
{
    // In "[größe]+*b" the bracketed name takes 0 to 6 and the plus 7, so the error is at 8,
    // although that is byte 10. An unfinished formula such as "a+(" reports its length, 3.
    const struct
    {
        QString formula;
        int position;
    } cases[] = {
        {"a+max(b,1)", -1}, {"*a", 0}, {"a+*b", 2}, {"[größe]+*b", 8}, {"map_to_number(\"größe\",1)+*b", 25},
        {"a+(", 3},
    };
    for (const auto& test : cases) {
        QString error;
        // 99 is no expected result, so a position that was never written would be noticed, also in
        // the case that expects -1.
        int position = 99;
        EXPECT_TRUE(CheckFormula(test.formula, nullptr, error, position));
        EXPECT_EQ(position, test.position) << qPrintable(test.formula) << ": " << qPrintable(error);
        EXPECT_EQ(error.isEmpty(), test.position < 0) << qPrintable(test.formula);
    }
}

// Runs the converter for a calculation field "total" against a small set of known elements.
class FormulaConvert : public ::testing::Test
{
protected:
    FormulaConvert()
    {
        // The container and the writer both get the same elements, by pointer; the fixture remains
        // their owner.
        for (CNamedTestElement* element : {&m_qty, &m_price, &m_field, &m_mags}) {
            m_elements.Add(element);
            m_writer.AddBorrowedElement(element);
        }
    }

    // The formula the converter gives and the errors it reports.
    QString Convert(const QString& formula)
    {
        // Each call builds a new converter, but they share m_writer, so errors add up over the
        // calls of one test.
        CFormulaToJSCode converter("order", &m_elements, "total", &m_writer);
        QString out = "left over";
        EXPECT_TRUE(converter.Convert(formula, out));
        return out;
    }

    // The elements are declared before the container and the writer, so they are destroyed after
    // both and the borrowed pointers stay valid.
    CNamedTestElement m_qty{"Qty"};
    CNamedTestElement m_price{"price"};
    // Named in the normalized form, which is what "[My Field]" in a formula is compared with.
    CNamedTestElement m_field{"_My_Field_"};
    CNamedTestElement m_mags{"Mags", eCheckboxGroup};
    CTestElementContainer m_elements;
    CPageElementWriter m_writer{"order"};
};

TEST_F(FormulaConvert, KnownNamesPassUnchanged)
{
    const QString formula = "if_else(Qty>10, Qty*price*0.9, Qty*price) + [My Field]";
    // Normalizing serves the lookup; the output keeps the brackets as they were typed.
    EXPECT_EQ(Convert(formula), formula);
    EXPECT_TRUE(m_writer.GetErrors().isEmpty()) << m_writer.GetErrors().join('|').toStdString();
}

TEST_F(FormulaConvert, NamesDifferingInCaseAreReportedPerOccurrence)
{
    EXPECT_EQ(Convert("qty*price + qty + Price"), "qty*price + qty + Price");
    // The elements are "Qty" and "price", so both uses of "qty" and the one of "Price" fail, in
    // the order they appear, while "price" passes.
    EXPECT_EQ(m_writer.GetErrors(),
              QStringList({MissingMessage("total", "qty"), MissingMessage("total", "qty"),
                           MissingMessage("total", "Price")}));
}

TEST_F(FormulaConvert, UnknownNames)
{
    const struct
    {
        QString formula;
        QStringList missing;
    } cases[] = {
        {"discount*2", {"discount"}},
        {"Mags__PCMag+1", {"Mags__PCMag"}}, // an item of a group is no element
        {"[My field]", {"_My_field_"}},
        {"sinh(Qty)", {"sinh"}}, // not a function: read as a name
    };
    for (const auto& c : cases) {
        // A writer for each case keeps the messages of earlier rows out of the comparison.
        CPageElementWriter writer("order");
        CFormulaToJSCode converter("order", &m_elements, "total", &writer);
        QString out;
        EXPECT_TRUE(converter.Convert(c.formula, out));
        EXPECT_EQ(out, c.formula);
        QStringList expected;
        for (const QString& name : c.missing) {
            expected << MissingMessage("total", name);
        }
        EXPECT_EQ(writer.GetErrors(), expected) << c.formula.toStdString();
    }
}

TEST_F(FormulaConvert, SyntaxErrorsAreNotReported)
{
    // Both names exist, so there is nothing to report, and the broken formula comes back unchanged
    // with a true result.
    EXPECT_EQ(Convert("if_else(Qty,price)"), "if_else(Qty,price)");
    EXPECT_EQ(Convert("Qty+*price"), "Qty+*price");
    EXPECT_TRUE(m_writer.GetErrors().isEmpty());

    // Names read before the error are still checked.
    EXPECT_EQ(Convert("nope+*Qty"), "nope+*Qty");
    // One message in total, since the two earlier calls on this writer added none.
    EXPECT_EQ(m_writer.GetErrors(), QStringList({MissingMessage("total", "nope")}));
}

TEST(FormulaConvertAlone, WithoutContainerEveryNameIsMissing)
{
    CPageElementWriter writer("order");
    // A null container is accepted and treated as a form without elements.
    CFormulaToJSCode converter("order", nullptr, "sum", &writer);
    QString out;
    EXPECT_TRUE(converter.Convert("a+1", out));
    EXPECT_EQ(out, "a+1");
    EXPECT_EQ(writer.GetErrors(), QStringList({MissingMessage("sum", "a")}));
}
