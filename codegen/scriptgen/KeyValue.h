#pragma once

#include <QList>
#include <QString>

// One default field value of a generated form: the field's name and the value
// it starts with (for a group item, the item's value).
class CKeyValue
{
public:
    CKeyValue() = default;
    CKeyValue(const QString& key, const QString& value) : m_strKey(key), m_strValue(value) {}
    virtual ~CKeyValue();

    QString m_strKey;
    QString m_strValue;
};

// The default values of one run, in the order the element writers asked for
// them; owns its pairs.
class CKeyValueArray
{
public:
    CKeyValueArray() = default;
    CKeyValueArray(const CKeyValueArray&) = delete;
    CKeyValueArray& operator=(const CKeyValueArray&) = delete;
    virtual ~CKeyValueArray();

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Takes ownership; returns the new pair's index.
    int Add(CKeyValue* pair);
    int Add(const QString& key, const QString& value);
    // Both throw CInvalidArgException for an index outside the list.
    CKeyValue* GetAt(int index) const;
    void GetAt(int index, QString& key, QString& value) const;
    void RemoveAll();

private:
    QList<CKeyValue*> m_items;
};
