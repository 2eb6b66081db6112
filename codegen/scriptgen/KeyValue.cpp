/*
 * Keeps key and value pairs in a list that owns them: Add takes over each pair, and RemoveAll,
 * also run by the destructor, deletes them, so a pointer from GetAt must not outlive either.
 */
#include "KeyValue.h"

#include "InvalidArgException.h"

CKeyValue::~CKeyValue() = default;

CKeyValueArray::~CKeyValueArray()
{
    RemoveAll();
}

int CKeyValueArray::Add(CKeyValue* pair)
{
    m_items.append(pair);
    return static_cast<int>(m_items.size()) - 1;
}

int CKeyValueArray::Add(const QString& key, const QString& value)
{
    return Add(new CKeyValue(key, value));
}

CKeyValue* CKeyValueArray::GetAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw CInvalidArgException("CKeyValueArray: index outside the list");
    return m_items.at(index);
}

void CKeyValueArray::GetAt(int index, QString& key, QString& value) const
{
    const CKeyValue* pair = GetAt(index);
    key = pair->m_strKey;
    value = pair->m_strValue;
}

void CKeyValueArray::RemoveAll()
{
    // Clearing alone would drop the pointers without freeing the pairs.
    qDeleteAll(m_items);
    m_items.clear();
}
