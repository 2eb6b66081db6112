/*
 * Reads a typed list of items through the CSV facade and answers questions about its rows by
 * index. Parse fills the records the getters read; before it, or outside the range, GetRowAt gives
 * null and they answer with an empty text or 0. Indexes count the rows left after any group rows
 * are dropped.
 */
#include "ItemsNValues.h"

namespace {
// Lines that only structure the groups of a cascaded list: a group heading
// ("Colours>"), its braces, and blank lines.
bool IsGroupRow(const CStringArrayEx& row)
{
    const QString first = row.isEmpty() ? QString() : row.first().trimmed();
    return first.isEmpty() || first == u'{' || first == u'}' || first.endsWith(u'>');
}
} // namespace

CItemsNValues::CItemsNValues(bool skipGroupRows)
    : m_pRecords(std::make_unique<CCSVRecords>()), m_bSkipGroupRows(skipGroupRows)
{
}

CItemsNValues::~CItemsNValues() = default;

bool CItemsNValues::Parse(const QString& text)
{
    // ParseCSVString appends, so the earlier items must go first.
    m_pRecords->Destroy();
    CCSVFacade facade;
    facade.SetTrimSpaces(true);
    facade.ParseCSVString(text, m_pRecords.get());
    if (m_bSkipGroupRows) {
        m_pRecords->DeleteRowsIf(IsGroupRow);
    }
    return m_pRecords->GetSize() > 0;
}

int CItemsNValues::GetItemCount() const
{
    return m_pRecords->GetSize();
}

QString CItemsNValues::GetNameAt(int i) const
{
    const CStringArrayEx* row = GetRowAt(i);
    if (row == nullptr || row->isEmpty()) {
        return QString();
    }
    return row->first().trimmed();
}

QString CItemsNValues::GetValueAt(int i) const
{
    const CStringArrayEx* row = GetRowAt(i);
    if (row == nullptr) {
        return QString();
    }
    if (row->size() < 2) {
        return GetNameAt(i);
    }
    const QString& value = row->at(1);
    // Parse trims unquoted fields, so blanks can only come from a quoted value: Red," " has the
    // value Red.
    if (value.isEmpty() || value == QLatin1String(" ") || value == QLatin1String("  ")) {
        return GetNameAt(i);
    }
    return value;
}

int CItemsNValues::IsSelectedAt(int i) const
{
    const CStringArrayEx* row = GetRowAt(i);
    if (row == nullptr || row->size() < 3) {
        return 0;
    }
    // Not trimmed here, so a quoted " y" does not count.
    const QString flag = row->at(2).toLower();
    return flag == QLatin1String("selected") || flag == QLatin1String("checked") ||
                   flag == QLatin1String("y") || flag == QLatin1String("s")
               ? 1
               : 0;
}

CStringArrayEx* CItemsNValues::GetRowAt(int i) const
{
    return m_pRecords->GetAt(i);
}
