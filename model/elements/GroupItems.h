#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "FormElement.h"

class CAbstractArchiver;
class IElementTagUpdater;

// One item of a group or a list: a check box, a radio button or an option.
// Each item has its own rectangle so the visual editor places it on its own.
class CGroupItem
{
public:
    CGroupItem() = default; // as loading makes it: no default string yet
    // An item of a group: its default string is "checked".
    CGroupItem(int checked, const QString& caption, const QString& value);
    CGroupItem(const CGroupItem& other) = default;
    CGroupItem& operator=(const CGroupItem& other) = default;
    virtual ~CGroupItem();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    virtual CElementRect* GetElementRectPtr() { return &m_rect; }
    // A new item of the same kind with every field copied; the caller owns it.
    virtual CGroupItem* Clone() const;

    void Set(int checked, const QString& caption, const QString& value);
    void Get(int& checked, QString& caption, QString& value) const;
    QString GetCaption() const { return m_strCaption; }
    void SetCaption(const QString& caption) { m_strCaption = caption; }
    QString GetValue() const { return m_strValue; }
    void SetValue(const QString& value) { m_strValue = value; }
    int IsChecked() const { return m_nChecked; }
    void SetChecked(int checked) { m_nChecked = checked; }
    CElementRect GetElementRect() const { return m_rect; }
    void SetElementRect(int left, int top, int right, int bottom)
    {
        m_rect.SetRect(left, top, right, bottom);
    }
    // Where the item's checked or selected attribute lies in an imported page.
    void SetValueOffsets(quint32 start, quint32 end);
    void GetValueOffsets(quint32& start, quint32& end) const;
    void SetDefaultString(const QString& text) { m_strDefaultString = text; }
    // The attribute word that marks the item as chosen, empty when it is not.
    QString GetDefaultString() const;

    // Checked flag, caption, value and rectangle; not the offsets or the
    // default string.
    bool Compare(const CGroupItem* other) const;
    void UpdateValue(IElementTagUpdater* updater, const QString& fieldName);

    static QString GetClassNameW() { return QStringLiteral("groupitem"); }

private:
    int m_nChecked = 0;
    QString m_strCaption;
    QString m_strValue;
    CElementRect m_rect;
    quint32 m_nValueStartOffset = 0;
    quint32 m_nValueEndOffset = 0;
    QString m_strDefaultString;
};

// An item of a check box group; behaves exactly as a plain item.
class CChekboxGroupItem : public CGroupItem
{
public:
    using CGroupItem::CGroupItem;
    CChekboxGroupItem(const CChekboxGroupItem& other) = default;
    CChekboxGroupItem& operator=(const CChekboxGroupItem& other) = default;
    ~CChekboxGroupItem() override;
    CGroupItem* Clone() const override;
};

// The ordered items of a field; owns them. Accessors lend the items.
class CGroupItemArray
{
public:
    CGroupItemArray() = default;
    CGroupItemArray(const CGroupItemArray& other);            // clones every item
    CGroupItemArray& operator=(const CGroupItemArray& other); // clones every item
    virtual ~CGroupItemArray();
    virtual int Save(CAbstractArchiver* archiver);
    // Frees the items first, then makes and loads as many as were stored.
    virtual int Load(CAbstractArchiver* archiver);
    virtual CGroupItem* CreateNewItem();
    virtual CGroupItem* CreateNewItem(int checked, const QString& caption, const QString& value);

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    CGroupItem* GetAt(int index) const; // null outside the list

    // Makes the item through CreateNewItem and appends it; returns it.
    CGroupItem* AddItem(int checked, const QString& caption, const QString& value);
    // Takes ownership of the item and appends it; returns it.
    CGroupItem* AddItem(CGroupItem* item);
    // Takes ownership of the item and puts it at index, or last when index
    // lies outside the list and the place after it; returns it.
    CGroupItem* InsertItem(int index, CGroupItem* item);
    // An index outside the list leaves the outputs unchanged.
    void ReadItem(int index, int& checked, QString& caption, QString& value) const;
    QString GetCaption(int index) const; // empty outside the list
    int FindItemByPtr(const CGroupItem* item) const;
    // Takes the item out without freeing it: the caller owns it then. False
    // when it is not in the list.
    bool RemoveItem(CGroupItem* item);
    // Puts newItem (taking ownership) in oldItem's place and frees oldItem.
    // False, and nothing taken, when oldItem is not in the list.
    bool ReplaceItem(CGroupItem* oldItem, CGroupItem* newItem);
    void RemoveAllItems();
    void UnselectAllItems();
    // Frees the target's items, then appends a clone of each item.
    void CopyTo(CGroupItemArray* target) const;
    // Same count and each item equal in order.
    bool Compare(const CGroupItemArray* other) const;
    // The smallest rectangle around all items; left 9999, top 9999, right 0,
    // bottom 0 when there are none.
    CElementRect GetBoundingRect() const;
    int GetValueMaxLength() const;

    static QString GetClassNameW() { return QStringLiteral("groupitems"); }

private:
    std::vector<std::unique_ptr<CGroupItem>> m_items;
};

// The items of a check box group.
class CCheckBoxGroupItemArray : public CGroupItemArray
{
public:
    CCheckBoxGroupItemArray() = default;
    CCheckBoxGroupItemArray(const CCheckBoxGroupItemArray& other);
    CCheckBoxGroupItemArray& operator=(const CCheckBoxGroupItemArray& other);
    ~CCheckBoxGroupItemArray() override;
    CGroupItem* CreateNewItem() override;
    CGroupItem* CreateNewItem(int checked, const QString& caption, const QString& value) override;
};
