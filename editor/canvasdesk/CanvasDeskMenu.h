#pragma once

#include <QIcon>
#include <QList>

#include <memory>

#include "DiagramMenu.h"

class QMenu;

// The form editor's two right-click menus, with icons: the menu of the page
// (built anew on every right click, from what the canvas holds) and the menu
// of an object (appended to a menu the object pops up).
class CCanvasDeskMenu : public CDiagramMenu
{
public:
    CCanvasDeskMenu();
    ~CCanvasDeskMenu() override;

    QMenu* GetPopupMenu(CDiagramEditor* editor) override;
    void AppendObjectItems(QMenu* menu);

private:
    // The icons in the order the items name them (kIcon... in the source).
    QList<QIcon> m_icons;
    std::unique_ptr<QMenu> m_popup;
};
