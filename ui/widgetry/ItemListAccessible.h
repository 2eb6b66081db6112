#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>

// A widget as a screen reader sees it where its items are parts of its own
// drawing (the tabs of a row, the boxes of the step list): its children are
// its items, the index-th one an interface made on demand that stands for
// whatever item is index-th then, registered until the widget's own goes.
class CItemListAccessible : public QAccessibleWidget
{
public:
    CItemListAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    ~CItemListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return ItemCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (m_items.size() <= index)
            m_items.append(QAccessible::registerAccessibleInterface(MakeItem(int(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[index]);
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        for (int i = 0; i < m_items.size(); ++i)
            if (QAccessible::accessibleInterface(m_items[i]) == item)
                return i < childCount() ? i : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* item = child(i); item->rect().contains(x, y))
                return item;
        return nullptr;
    }
    // The item the keys are on, while the widget has the focus.
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() ? child(FocusedItem()) : nullptr;
    }

protected:
    virtual int ItemCount() const = 0;
    virtual QAccessibleInterface* MakeItem(int index) const = 0;
    virtual int FocusedItem() const = 0;

private:
    mutable QList<QAccessible::Id> m_items;
};
