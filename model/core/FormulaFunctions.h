#pragma once

#include <QString>

#include <memory>
#include <vector>

// Where a formula function is implemented.
enum EFuncType {
    eFuncUnknown = 0,  // not in the table
    eFuncMath = 1,     // a standard mathematical function
    eFuncFormCalc = 2, // a function of the page's calculation script
};

// One function that formulas of calculated fields may call.
struct SFunctionItem
{
    QString name; // as written in formulas
    int id = 0;   // the table's first identifier + the row index
    EFuncType type = eFuncUnknown;
    QString help; // the call pattern, a line feed, then the description
};

// The fixed table of formula functions. The formula editor numbers the rows
// from its first command identifier (each row is the command of the button
// that inserts it); the formula check numbers them from 0.
class CFormulaFunctions
{
public:
    explicit CFormulaFunctions(int firstId = 0);
    CFormulaFunctions(const CFormulaFunctions&) = delete;
    CFormulaFunctions& operator=(const CFormulaFunctions&) = delete;
    virtual ~CFormulaFunctions();

    // Appends the 27 rows, row i with identifier first identifier + i.
    void InitFunctions();
    // False, and the outputs unchanged, for an index outside the table.
    bool GetFunction(int index, QString& name, int& id, QString& help) const;
    // The name of the first row with that identifier, or empty text.
    QString GetFunction(unsigned id) const;
    // The type of the first row with exactly that name (case-sensitive), or
    // eFuncUnknown.
    EFuncType GetFunctionType(const QString& name) const;
    void Destroy();

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetFirstId() const { return m_nFirstId; }

private:
    void Add(const char* name, EFuncType type, const char* help);

    std::vector<std::unique_ptr<SFunctionItem>> m_items;
    int m_nFirstId;
};
