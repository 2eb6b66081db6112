#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QTabBar;
class QTableWidget;
class CPropertyListCtrl;

// One named value of a property list. The id is what a manager finds the
// item's field by.
class CPropertyItem
{
public:
    explicit CPropertyItem(const QString& label);
    virtual ~CPropertyItem();

    const QString& GetLabel() const { return m_strLabel; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetPropertyID(unsigned char id) { m_nID = id; }
    unsigned char GetPropertyID() const { return m_nID; }

    // The value as the list shows it.
    virtual QString GetDisplayText() const = 0;
    // The in-place editor of the value; it calls changed() after the user
    // changed the value.
    virtual QWidget* CreateEditor(QWidget* parent, std::function<void()> changed) = 0;

private:
    QString m_strLabel;
    bool m_bEnabled = true;
    unsigned char m_nID = 0;
};

// Text, also used for numbers: read as a number it takes the leading
// decimal number of the text, 0 when there is none.
class CPropertyItemString : public CPropertyItem
{
public:
    using CPropertyItem::CPropertyItem;
    void SetData(const QString& text) { m_strData = text; }
    void SetData(int value) { m_strData = QString::number(value); }
    const QString& GetData() const { return m_strData; }
    void GetData(int& value) const;

    QString GetDisplayText() const override { return m_strData; }
    QWidget* CreateEditor(QWidget* parent, std::function<void()> changed) override;

private:
    QString m_strData;
};

// A colour, a COLORREF 0x00BBGGRR.
class CPropertyItemColor : public CPropertyItem
{
public:
    using CPropertyItem::CPropertyItem;
    void SetData(quint32 color) { m_crColor = color; }
    void GetData(quint32& color) const { color = m_crColor; }

    QString GetDisplayText() const override;
    QWidget* CreateEditor(QWidget* parent, std::function<void()> changed) override;

protected:
    virtual bool IsNoneable() const { return false; }

private:
    quint32 m_crColor = 0;
};

// A colour or none; none is held as the no-colour value 0xFF000000.
class CPropertyItemColorNoneable : public CPropertyItemColor
{
public:
    static constexpr quint32 kNone = 0xFF000000u;
    using CPropertyItemColor::CPropertyItemColor;

protected:
    bool IsNoneable() const override { return true; }
};

// A font: face, size as CSS text, and the bold, italic and underline flags.
class CPropertyItemFont : public CPropertyItem
{
public:
    using CPropertyItem::CPropertyItem;
    void SetItemData(const QString& face, const QString& size, int bold, int italic, int underline);
    void GetItemData(QString& face, QString& size, int& bold, int& italic, int& underline) const;

    QString GetDisplayText() const override;
    QWidget* CreateEditor(QWidget* parent, std::function<void()> changed) override;

private:
    QString m_strFace;
    QString m_strSize;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
};

// A position in a category's items: the index of the next item, null at the
// end.
using PROPERTY_POSITION = const void*;

// One tab of a property list; it owns its items.
class CPropertyItemCategory
{
public:
    explicit CPropertyItemCategory(const QString& label);
    ~CPropertyItemCategory();

    const QString& GetLabel() const { return m_strLabel; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }

    // Takes ownership.
    void AddPropertyItem(CPropertyItem* item);
    PROPERTY_POSITION GetHeadPosition() const;
    // The item at pos; pos moves to the next one.
    CPropertyItem* GetNext(PROPERTY_POSITION& pos) const;
    int GetCount() const { return int(m_items.size()); }
    CPropertyItem* GetItem(int index) const { return m_items[size_t(index)].get(); }

private:
    QString m_strLabel;
    bool m_bEnabled = true;
    std::vector<std::unique_ptr<CPropertyItem>> m_items;
};

// The tabs and items a property list shows; it owns them.
class CPropertyItemManager
{
public:
    CPropertyItemManager();
    virtual ~CPropertyItemManager();
    CPropertyItemManager(const CPropertyItemManager&) = delete;
    CPropertyItemManager& operator=(const CPropertyItemManager&) = delete;

    CPropertyItemCategory* AddNewTab(const QString& label);
    int GetTabCount() const { return int(m_tabs.size()); }
    CPropertyItemCategory* GetTab(int index) const { return m_tabs[size_t(index)].get(); }

    // Called after the user changed item, the index-th line of list; the
    // list shows the item's new value.
    virtual void OnDataChanged(CPropertyItem* item, CPropertyListCtrl* list, int index);

private:
    std::vector<std::unique_ptr<CPropertyItemCategory>> m_tabs;
};

// The property list: a tab bar with one tab per category over a two-column
// list (label, value) of the category's items, edited in place.
class CPropertyListCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CPropertyListCtrl(QWidget* parent = nullptr);
    ~CPropertyListCtrl() override;

    // Borrowed; shows its first tab.
    void SetPropertyItemManager(CPropertyItemManager* manager);
    CPropertyItemManager* GetPropertyItemManager() const { return m_pManager; }
    int GetCurrentTab() const;
    // Shows the line's new value.
    void RefreshItem(int index);

    QTabBar* TabBar() const { return m_pTabs; }
    QTableWidget* Table() const { return m_pTable; }

private:
    void ShowTab(int tab);

    CPropertyItemManager* m_pManager = nullptr;
    QTabBar* m_pTabs = nullptr;
    QTableWidget* m_pTable = nullptr;
};
