#pragma once

#include <QString>

#include "OwningArray.h"

#include <memory>
#include <vector>

class CAbstractArchiver;

// One item text of an element and the number it stands for in formulas.
class CSingleItemMap
{
public:
    CSingleItemMap() = default;
    CSingleItemMap(const QString& item, double value) : m_strItem(item), m_dValue(value) {}
    CSingleItemMap(const CSingleItemMap& other) = default;
    CSingleItemMap& operator=(const CSingleItemMap& other) = default;
    virtual ~CSingleItemMap();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetItem() const { return m_strItem; }
    double GetValue() const { return m_dValue; }
    // The pair as a member of a script object literal: "item":value.
    QString GenerateCode() const;

    static QString _getClassName() { return QStringLiteral("CSingleItemMap"); }

private:
    QString m_strItem;
    double m_dValue = 0.0;
};

// The pairs of one value map, in order; owns them.
class CItemValueMapArray : public COwningPtrArray<CSingleItemMap>
{
public:
    ~CItemValueMapArray() override;
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the pairs read to those already held.
    virtual int Load(CAbstractArchiver* archiver);

    static QString _getClassName() { return QStringLiteral("CItemValueMapArray"); }
};

// The numbers that the item texts of one element (a radio group, a list, a
// check box group) stand for in a calculated field's formula.
class CValueMap
{
public:
    CValueMap() = default;
    explicit CValueMap(const QString& elementName) : m_strElementName(elementName) {}
    CValueMap(const CValueMap&) = delete;
    CValueMap& operator=(const CValueMap&) = delete;
    virtual ~CValueMap();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the pairs read to those already held.
    virtual int Load(CAbstractArchiver* archiver);

    QString GetElementName() const { return m_strElementName; }
    void SetElementName(const QString& name) { m_strElementName = name; }
    void AddValueMap(const QString& item, double value);
    int GetMapItemCount() const { return m_items.GetSize(); }
    // Throws CInvalidArgException for an index outside the map.
    void GetItem(int index, QString& item, double& value) const;
    // The value of the first pair whose item is exactly that text; false,
    // and value unchanged, when there is none.
    bool GetItem(const QString& item, double& value) const;
    void DestroyMap();
    // Name, and the target's pairs replaced by copies of these.
    void CopyTo(CValueMap* target) const;
    // Same name and the same pairs in the same order.
    bool Compare(const CValueMap* other) const;
    CValueMap* Clone() const; // the caller owns it
    // name:{"item":value,...}
    QString GenerateCode() const;

    static QString _getClassName() { return QStringLiteral("CValueMap"); }

private:
    QString m_strElementName;
    CItemValueMapArray m_items;
};

// The value maps of one calculated field; owns them.
class CFormulaMaps : public COwningPtrArray<CValueMap>
{
public:
    ~CFormulaMaps() override;
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the maps read to those already held.
    virtual int Load(CAbstractArchiver* archiver);

    // The first map of exactly that element name (case-sensitive), or null.
    CValueMap* GetValueMap(const QString& elementName) const;
    // That map, or a new empty one appended for the element.
    CValueMap* GetCreateValueMap(const QString& elementName);
    // The maps of the elements whose names occur in the formula text, as one
    // script object literal; empty text when there are none.
    QString GenerateCode(const QString& formula) const;

    static QString _getClassName() { return QStringLiteral("CFormulaMaps"); }
};
