#pragma once

#include <memory>

class CDiagramEditor;
class QMenu;

// The context menu of the empty canvas: built on first use, its states set
// from the canvas on every use.
class CDiagramMenu
{
public:
    CDiagramMenu();
    virtual ~CDiagramMenu();
    CDiagramMenu(const CDiagramMenu&) = delete;
    CDiagramMenu& operator=(const CDiagramMenu&) = delete;

    // The menu to pop up (owned here); its commands are the canvas's.
    virtual QMenu* GetPopupMenu(CDiagramEditor* editor);

private:
    std::unique_ptr<QMenu> m_popup;
};
