/*
 * Checks CFormulaFunctions, a table that ties each formula function's name to an identifier, a
 * type and a help text. Identifiers run on from the base given to the constructor, so a row's
 * identifier is the base plus its index; the tests use base 600 and the default base 0. kRows
 * drives the row-by-row comparison, while full help texts, failed lookups and the emptying and
 * refilling of the table are checked apart. Adding, removing or moving a row means changing kRows
 * and also the literal indexes and identifiers in the other tests.
 */
#include <QString>
#include <gtest/gtest.h>
#include <iterator>

#include "FormulaFunctions.h"
#include "qtprinters.h"

namespace {

struct SExpectedRow
{
    // Of the help only the text before the first newline is kept here; HelpTexts compares the
    // longer texts in full for chosen rows.
    const char* name;
    EFuncType type;
    const char* firstHelpLine;
};

// The whole table, in row order.
const SExpectedRow kRows[] = {
    {"max", eFuncFormCalc, "max(p1,p2,p3,...)"},
    {"min", eFuncFormCalc, "min(p1,p2,p3,...)"},
    {"avg", eFuncFormCalc, "avg(p1,p2,p3,...)"},
    {"if_else", eFuncFormCalc, "if_else(cond,true_part,false_part)"},
    {"is_empty", eFuncFormCalc, "is_empty(input)"},
    {"map_to_number", eFuncFormCalc, "map_to_number(mapstr,value)"},
    {"format_currency", eFuncFormCalc, "format_currency(amount,add_comma)"},
    {"is_checked", eFuncFormCalc, "is_checked(checkbox_name)"},
    {"is_checked_grp", eFuncFormCalc, "is_checked_grp(value,checkbox_group)"},
    {"abs", eFuncMath, "abs(x)"},
    {"ceil", eFuncMath, "ceil(x)"},
    {"floor", eFuncMath, "floor(x)"},
    {"round", eFuncFormCalc, "round(num,dec)"},
    {"pow", eFuncMath, "pow(x,y)"},
    {"sqrt", eFuncMath, "sqrt(x)"},
    {"log", eFuncMath, "log(x)"},
    {"sin", eFuncMath, "sin(x)"},
    {"cos", eFuncMath, "cos(x)"},
    {"tan", eFuncMath, "tan(x)"},
    {"asin", eFuncMath, "asin(x)"},
    {"acos", eFuncMath, "acos(x)"},
    {"atan", eFuncMath, "atan(x)"},
    {"days_between", eFuncFormCalc, "days_between(date1,date2)"},
    {"days_from_today", eFuncFormCalc, "days_from_today(other_date)"},
    {"age", eFuncFormCalc, "age(date)"},
    {"perc_of", eFuncFormCalc, "perc_of(total,perc)"},
    {"find_perc", eFuncFormCalc, "find_perc(fraction,max)"},
};

QString HelpOf(const CFormulaFunctions& table, int index)
{
    QString name, help;
    int id = 0;
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // lookup the caller's own comparison still runs on whatever help holds.
    EXPECT_TRUE(table.GetFunction(index, name, id, help)) << index;
    return help;
}

} // namespace

TEST(FormulaFunctions, IdentifiersCountFromTheFirstOne)
{
    const CFormulaFunctions editor(600);
    // The one-argument GetFunction takes an identifier, the four-argument one a row index.
    EXPECT_EQ(editor.GetFunction(600u), "max");
    EXPECT_EQ(editor.GetFunction(601u), "min");
    // The last of 27 rows has identifier 600 + 26 = 626, so 627 and 599 are the nearest misses on
    // either side. A miss gives an empty name.
    EXPECT_EQ(editor.GetFunction(626u), "find_perc");
    EXPECT_EQ(editor.GetFunction(627u), "");
    EXPECT_EQ(editor.GetFunction(599u), "");
    EXPECT_EQ(editor.GetFunction(0u), "");

    // With base 0 identifier and index coincide, so 600 is now far past the last row.
    const CFormulaFunctions check;
    EXPECT_EQ(check.GetFirstId(), 0);
    EXPECT_EQ(check.GetFunction(0u), "max");
    EXPECT_EQ(check.GetFunction(26u), "find_perc");
    EXPECT_EQ(check.GetFunction(600u), "");
}

TEST(FormulaFunctions, EveryRowInOrder)
{
    const CFormulaFunctions table(600);
    // This must stop the test on a mismatch, since the loop runs to the table's size and would
    // read past the end of kRows.
    ASSERT_EQ(table.GetSize(), static_cast<int>(std::size(kRows)));
    for (int i = 0; i < table.GetSize(); ++i) {
        QString name, help;
        int id = -1;
        ASSERT_TRUE(table.GetFunction(i, name, id, help)) << i;
        EXPECT_EQ(name, kRows[i].name) << i;
        EXPECT_EQ(id, 600 + i) << i;
        // Section 0 to 0 is the text before the first newline; a help text without a newline would
        // be compared whole.
        EXPECT_EQ(help.section(QLatin1Char('\n'), 0, 0), kRows[i].firstHelpLine) << i;
        EXPECT_EQ(table.GetFunctionType(name), kRows[i].type) << i;
    }
}

TEST(FormulaFunctions, HelpTexts)
{
    const CFormulaFunctions table;
    // The match is exact, down to the blank after a newline: row 0 has one there, row 4 has none.
    EXPECT_EQ(HelpOf(table, 0), "max(p1,p2,p3,...)\n You can give any number of arguments");
    EXPECT_EQ(HelpOf(table, 4),
              "is_empty(input)\nCheck whether the input is empty or not. returns 0 if empty, 1 if not empty");
    EXPECT_EQ(HelpOf(table, 5),
              "map_to_number(mapstr,value)\n map string to a number. Useful for including radio groups and "
              "list boxes in a formula. example: map_to_number(\"none=>0, basic=>100, "
              "advanced=>200\",myRadioOptions)");
    EXPECT_EQ(HelpOf(table, 6), "format_currency(amount,add_comma)\n format a number to currency.\n Setting "
                                "add_comma to 1 adds separator (like 1,000)");
    EXPECT_EQ(HelpOf(table, 8),
              "is_checked_grp(value,checkbox_group)\n This function is for a check box group. It checks "
              "whether the check box with the given value is selected. Returns 1 if selected, 0 otherwise. "
              "example: is_checked_grp(\"PCMag\",Magazines)");
    EXPECT_EQ(HelpOf(table, 22),
              "days_between(date1,date2)\n returns the number of days between the two "
              "dates.\n (date1 - date2) the return value can be -ve if date1 is before date2");
    EXPECT_EQ(HelpOf(table, 23),
              "days_from_today(other_date)\n returns the number of days from today to 'other_date'.\n "
              "(other_date - today) the return value can be -ve if other_date is in the past");
    EXPECT_EQ(HelpOf(table, 24), "age(date)\n returns the number of years after date. \n returns -ve value, "
                                 "if the date is in the future.");
    EXPECT_EQ(HelpOf(table, 25), "perc_of(total,perc)\nreturns the 'perc' percentage of the total");
    EXPECT_EQ(HelpOf(table, 26), "find_perc(fraction,max)\nreturns the percentage of (fraction/max)");
}

TEST(FormulaFunctions, IndexOutsideTheTableLeavesTheOutputs)
{
    const CFormulaFunctions table(600);
    // The last valid index is 26, so 27 is the first one past the end.
    for (int index : {27, -1, 1000}) {
        // Recognisable starting values show that a failed lookup writes to none of its three
        // outputs.
        QString name = "unchanged", help = "help";
        int id = 42;
        EXPECT_FALSE(table.GetFunction(index, name, id, help)) << index;
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(id, 42);
        EXPECT_EQ(help, "help");
    }
}

TEST(FormulaFunctions, TypeByExactName)
{
    const CFormulaFunctions table;
    const struct
    {
        const char* name;
        EFuncType type;
    } cases[] = {
        {"sqrt", eFuncMath}, {"round", eFuncFormCalc}, {"Max", eFuncUnknown}, {"max ", eFuncUnknown},
        {"", eFuncUnknown},  {"sinh", eFuncUnknown},   {"sum", eFuncUnknown}, {"if_else", eFuncFormCalc},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetFunctionType(c.name), c.type) << c.name;
    }
}

TEST(FormulaFunctions, DestroyEmptiesTheTable)
{
    CFormulaFunctions table(600);
    table.Destroy();
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.GetFunction(600u), "");
    EXPECT_EQ(table.GetFunctionType("max"), eFuncUnknown);
    // The base survives Destroy: after refilling, find_perc is again at 600 + 26 = 626.
    table.InitFunctions();
    EXPECT_EQ(table.GetSize(), 27);
    EXPECT_EQ(table.GetFunction(626u), "find_perc");
}
