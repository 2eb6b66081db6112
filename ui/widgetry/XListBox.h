#pragma once

#include <QListWidget>

#include <memory>

#include "UIColorHandler.h"

class QAbstractItemDelegate;

// The program's flat list box: a one-pixel border and background and text in
// the state's colours. Its items can be drawn and measured by another object
// (the combo box whose list it is).
class CXListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CXListBox(QWidget* parent = nullptr);
    ~CXListBox() override;

    // drawer (not owned) draws and measures the items from now on; null
    // gives the list its own drawing back.
    void SetItemDrawer(QAbstractItemDelegate* drawer);
    QAbstractItemDelegate* GetItemDrawer() const { return m_pDrawer; }
    CUIColorHandler& GetColorHandler() { return m_colors; }

protected:
    bool event(QEvent* event) override;

private:
    CUIColorHandler m_colors;
    QAbstractItemDelegate* m_pDrawer = nullptr;
    QAbstractItemDelegate* m_pOwnDrawer;
};

// A list box with rows 24 pixels high, each item with its picture.
class CNiceListBox : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    explicit CNiceListBox(QWidget* parent = nullptr);
    ~CNiceListBox() override;
};
