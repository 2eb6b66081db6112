/*
 * Builds the table of functions offered for formulas and answers lookups by row, identifier and
 * name. The constructor fills the table through InitFunctions, which passes each row to Add, and
 * the lookups then scan or index that one list. Identifiers follow from the row order, so moving
 * or inserting a row renumbers those after it. The table only describes functions: the formula
 * check defines its own set in its parser, and a name added here must be defined there too before
 * a formula using it parses.
 */
#include "FormulaFunctions.h"

CFormulaFunctions::CFormulaFunctions(int firstId) : m_nFirstId(firstId)
{
    InitFunctions();
}

CFormulaFunctions::~CFormulaFunctions()
{
    Destroy();
}

// The identifier is taken from the size before the row is appended. With a first identifier of
// 100, "max" gets 100, "min" 101 and the last row, "find_perc", 126.
void CFormulaFunctions::Add(const char* name, EFuncType type, const char* help)
{
    auto item = std::make_unique<SFunctionItem>();
    item->name = QString::fromLatin1(name);
    item->id = m_nFirstId + GetSize();
    item->type = type;
    // Read as Latin-1, one character per byte, so a UTF-8 sequence in a help text would come out
    // as several wrong characters.
    item->help = QString::fromLatin1(help);
    m_items.push_back(std::move(item));
}

// Appends without clearing: a second call without Destroy would list every function twice, the
// copies under new identifiers.
void CFormulaFunctions::InitFunctions()
{
    Add("max", eFuncFormCalc, "max(p1,p2,p3,...)\n You can give any number of arguments");
    Add("min", eFuncFormCalc, "min(p1,p2,p3,...)\n You can give any number of arguments");
    Add("avg", eFuncFormCalc, "avg(p1,p2,p3,...)\n You can give any number of arguments");
    Add("if_else", eFuncFormCalc,
        "if_else(cond,true_part,false_part)\n check condition 'cond' and returns true_part or false_part");
    Add("is_empty", eFuncFormCalc,
        "is_empty(input)\nCheck whether the input is empty or not. returns 0 if empty, 1 if not empty");
    Add("map_to_number", eFuncFormCalc,
        "map_to_number(mapstr,value)\n map string to a number. Useful for including radio groups and list "
        "boxes in a formula. example: map_to_number(\"none=>0, basic=>100, advanced=>200\",myRadioOptions)");
    Add("format_currency", eFuncFormCalc,
        "format_currency(amount,add_comma)\n format a number to currency.\n Setting add_comma to 1 adds "
        "separator (like 1,000)");
    Add("is_checked", eFuncFormCalc,
        "is_checked(checkbox_name)\n check whether the single check box is selected or not. Returns 1 if "
        "selected, 0 otherwise.");
    Add("is_checked_grp", eFuncFormCalc,
        "is_checked_grp(value,checkbox_group)\n This function is for a check box group. It checks whether "
        "the "
        "check box with the given value is selected. Returns 1 if selected, 0 otherwise. example: "
        "is_checked_grp(\"PCMag\",Magazines)");
    Add("abs", eFuncMath, "abs(x)\n returns the absolute value of the number x");
    Add("ceil", eFuncMath,
        "ceil(x)\n returns the value of the number rounded UPWARDS to the nearest integer");
    Add("floor", eFuncMath,
        "floor(x)\n returns the value of the number rounded DOWNWARDS to the nearest integer");
    // Typed as a page script function although it stands among the mathematical ones; the type is
    // set row by row, not by position.
    Add("round", eFuncFormCalc, "round(num,dec)\n rounds num to dec decimal places. example: round(x,2)");
    Add("pow", eFuncMath, "pow(x,y)\n returns the value of x to the power of y");
    Add("sqrt", eFuncMath, "sqrt(x)\n returns the square root of the number");
    Add("log", eFuncMath, "log(x)\n returns the natural logarithm (base E) of a number");
    Add("sin", eFuncMath, "sin(x)\n returns the sine of the number");
    Add("cos", eFuncMath, "cos(x)\n returns the cosine of the number");
    Add("tan", eFuncMath, "tan(x)\n returns the tangent of the number");
    Add("asin", eFuncMath, "asin(x)\n returns the arcsine of the number");
    Add("acos", eFuncMath, "acos(x)\n returns the arccosine of the number");
    Add("atan", eFuncMath, "atan(x)\n returns the arctangent of the number");
    Add("days_between", eFuncFormCalc,
        "days_between(date1,date2)\n returns the number of days between the two dates.\n (date1 - date2) "
        "the return value can be -ve if date1 is before date2");
    Add("days_from_today", eFuncFormCalc,
        "days_from_today(other_date)\n returns the number of days from today to 'other_date'.\n "
        "(other_date - today) the return value can be -ve if other_date is in the past");
    Add("age", eFuncFormCalc,
        "age(date)\n returns the number of years after date. \n returns -ve value, if the date is in the "
        "future.");
    Add("perc_of", eFuncFormCalc, "perc_of(total,perc)\nreturns the 'perc' percentage of the total");
    Add("find_perc", eFuncFormCalc, "find_perc(fraction,max)\nreturns the percentage of (fraction/max)");
}

bool CFormulaFunctions::GetFunction(int index, QString& name, int& id, QString& help) const
{
    // Tested before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= GetSize()) {
        return false;
    }
    const SFunctionItem& item = *m_items[static_cast<size_t>(index)];
    name = item.name;
    id = item.id;
    help = item.help;
    return true;
}

// Takes an identifier, not a row index: with a first identifier of 100, 103 gives "if_else" while
// 3 gives empty text.
QString CFormulaFunctions::GetFunction(unsigned id) const
{
    for (const auto& item : m_items) {
        if (static_cast<unsigned>(item->id) == id) {
            return item->name;
        }
    }
    return QString();
}

// A name the parser accepts may still be unknown here: "sum" is defined for the check but has no
// row, so it gives eFuncUnknown, as "Max" does because of its capital.
EFuncType CFormulaFunctions::GetFunctionType(const QString& name) const
{
    for (const auto& item : m_items) {
        if (item->name == name) {
            return item->type;
        }
    }
    return eFuncUnknown;
}

void CFormulaFunctions::Destroy()
{
    // Frees the rows but leaves the first identifier, so a following InitFunctions gives the same
    // numbers again.
    m_items.clear();
}
