#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The process-wide menu table (id -> menu). A menu is a list of items as a
// menu resource lists them: its top-level items are usually sub-menus, and a
// pop-up menu shows one of them. Each library registers its menus when it
// loads; a later registration replaces the menu of an id.
struct SMenuItem
{
    QString text;
    int commandId = 0;
    bool separator = false;
    QList<SMenuItem> items; // a sub-menu when not empty

    static SMenuItem Command(const QString& text, int commandId);
    static SMenuItem Separator();
    static SMenuItem SubMenu(const QString& text, const QList<SMenuItem>& items);
};

void BvnRegisterMenus(const QHash<unsigned, QList<SMenuItem>>& menus);

// The items of menu id; false (items unchanged) when the table has none.
bool BvnLoadMenu(unsigned id, QList<SMenuItem>& items);

// A new QMenu (owned by the caller) of the sub-menu at position subMenu of
// menu id; null when there is no such menu or sub-menu.
QMenu* BvnCreatePopupMenu(unsigned id, int subMenu, QWidget* parent);

// Appends items to menu, each command's id kept as its action's data.
void BvnFillMenu(QMenu* menu, const QList<SMenuItem>& items);
QAction* BvnAddMenuCommand(QMenu* menu, const QString& text, int commandId);
// The command id of an action of such a menu; 0 for none.
int BvnMenuCommandId(const QAction* action);
// Takes the key written after a tab in a command's text ("&Open...\tCtrl+O")
// out of the text and makes it the action's shortcut, which the menu shows
// in the same place: a screen reader then says the command's name alone, and
// the key apart. The shortcut acts only while the menu itself has the focus,
// so the key stays with whoever handles it in the window.
void BvnMoveAcceleratorToShortcut(QAction* action);
