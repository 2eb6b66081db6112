#pragma once

#include <QString>

#include <memory>

#include "CSVReader.h"

// The item lists users type for lists and groups: one item per line with a
// name, an optional value and an optional selected flag ("Red,1,Selected").
class CItemsNValues
{
public:
    // skipGroupRows: drop the lines that structure the groups of a cascaded
    // list ("Colours>", "{", "}") and blank lines.
    explicit CItemsNValues(bool skipGroupRows);
    CItemsNValues(const CItemsNValues&) = delete;
    CItemsNValues& operator=(const CItemsNValues&) = delete;
    virtual ~CItemsNValues();

    // Replaces the items with those of text; true when at least one is left.
    bool Parse(const QString& text);
    int GetItemCount() const;
    // The first field, trimmed; "" for a missing row.
    QString GetNameAt(int i) const;
    // The second field as typed; the name when there is none or it is blank
    // ("", " " or "  "); "" for a missing row.
    QString GetValueAt(int i) const;
    // The third field is "selected", "checked", "y" or "s" (any letter case).
    int IsSelectedAt(int i) const;

protected:
    CStringArrayEx* GetRowAt(int i) const;

private:
    std::unique_ptr<CCSVRecords> m_pRecords;
    bool m_bSkipGroupRows;
};
