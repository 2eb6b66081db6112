/*
 * Keeps menu descriptions by id for the whole process and builds Qt menus from them. Item trees
 * are copied out under the mutex and turned into actions after it is released. Each command action
 * carries its id as data, which is how a chosen action is traced back to its command.
 */
#include "MenuTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <mutex>

namespace {
std::mutex g_menuMutex;

// Created on first use, so start-up code in other files can register early; callers hold
// g_menuMutex.
QHash<unsigned, QList<SMenuItem>>& MenuTable()
{
    static QHash<unsigned, QList<SMenuItem>> s_table;
    return s_table;
}
} // namespace

SMenuItem SMenuItem::Command(const QString& text, int commandId)
{
    SMenuItem item;
    item.text = text;
    item.commandId = commandId;
    return item;
}

SMenuItem SMenuItem::Separator()
{
    SMenuItem item;
    item.separator = true;
    return item;
}

SMenuItem SMenuItem::SubMenu(const QString& text, const QList<SMenuItem>& items)
{
    SMenuItem item;
    item.text = text;
    item.items = items;
    return item;
}

void BvnRegisterMenus(const QHash<unsigned, QList<SMenuItem>>& menus)
{
    std::lock_guard lock(g_menuMutex);
    for (auto it = menus.begin(); it != menus.end(); ++it)
        MenuTable().insert(it.key(), it.value());
}

bool BvnLoadMenu(unsigned id, QList<SMenuItem>& items)
{
    std::lock_guard lock(g_menuMutex);
    const auto it = MenuTable().constFind(id);
    if (it == MenuTable().constEnd())
        return false;
    items = it.value();
    return true;
}

QMenu* BvnCreatePopupMenu(unsigned id, int subMenu, QWidget* parent)
{
    QList<SMenuItem> items;
    // subMenu counts top-level items from 0, separators included; one without children gives null.
    if (!BvnLoadMenu(id, items) || subMenu < 0 || subMenu >= items.size() || items[subMenu].items.isEmpty())
        return nullptr;
    auto* menu = new QMenu(items[subMenu].text, parent);
    BvnFillMenu(menu, items[subMenu].items);
    return menu;
}

void BvnFillMenu(QMenu* menu, const QList<SMenuItem>& items)
{
    for (const SMenuItem& item : items) {
        // A submenu with an empty list ends up as a plain command.
        if (item.separator)
            menu->addSeparator();
        else if (!item.items.isEmpty())
            BvnFillMenu(menu->addMenu(item.text), item.items);
        else
            BvnAddMenuCommand(menu, item.text, item.commandId);
    }
}

QAction* BvnAddMenuCommand(QMenu* menu, const QString& text, int commandId)
{
    QAction* action = menu->addAction(text);
    action->setData(commandId);
    return action;
}

int BvnMenuCommandId(const QAction* action)
{
    // An action without data also gives 0, which BvnSendCommand refuses.
    return action ? action->data().toInt() : 0;
}

void BvnMoveAcceleratorToShortcut(QAction* action)
{
    const QString text = action->text();
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return;
    // "Copy\tCtrl+C" leaves the text "Copy" and the key Ctrl+C; the tab part goes even when it
    // holds no key.
    const QKeySequence key(text.mid(tab + 1).trimmed(), QKeySequence::PortableText);
    action->setText(text.left(tab).trimmed());
    if (key.isEmpty())
        return;
    action->setShortcut(key);
    // The key fires only while a widget holding this action has the focus.
    action->setShortcutContext(Qt::WidgetShortcut);
}
