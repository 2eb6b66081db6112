/*
 * Builds the popup once, then on each request matches its entries to the current page's selection
 * and the clipboard's content. The same menu object is returned every time, so callers must not
 * delete it, and its states hold only as of the last request.
 */
#include "DiagramMenu.h"

#include <QAction>
#include <QMenu>

#include "DiagramClipboardHandler.h"
#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "MenuTable.h"
#include "diagramframeids.h"

CDiagramMenu::CDiagramMenu() = default;

// Defined here because destroying the unique_ptr needs the complete QMenu, which the header only
// declares.
CDiagramMenu::~CDiagramMenu() = default;

QMenu* CDiagramMenu::GetPopupMenu(CDiagramEditor* editor)
{
    if (!m_popup) {
        m_popup = std::make_unique<QMenu>();
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Cut"), ID_EDIT_CUT);
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Copy"), ID_EDIT_COPY);
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Paste"), ID_EDIT_PASTE);
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Duplicate"), ID_EDIT_DUPLICATE);
        m_popup->addSeparator();
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Undo"), ID_EDIT_UNDO);
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Redo"), ID_EDIT_REDO);
        m_popup->addSeparator();
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Select All"), ID_EDIT_SELECT_ALL);
        BvnAddMenuCommand(m_popup.get(), QStringLiteral("Delete"), ID_EDIT_DELETE);
    }
    CDiagramEntityContainer* page = editor->GetCurrentContainer();
    const bool anySelected = page && page->GetSelectCount() > 0;
    // Without a current page the clipboard is not asked, and both flags are false.
    const bool canPaste = page && editor->GetClipboard()->GetHeldObjectCount() > 0;
    for (QAction* action : m_popup->actions()) {
        switch (BvnMenuCommandId(action)) {
        case ID_EDIT_CUT:
        case ID_EDIT_COPY:
        case ID_EDIT_DELETE:
        case ID_EDIT_DUPLICATE:
            action->setEnabled(anySelected);
            break;
        case ID_EDIT_PASTE:
            action->setEnabled(canPaste);
            break;
        // Undo, Redo and Select All land here and keep their enabled state, whatever the
        // selection.
        default:
            break;
        }
    }
    return m_popup.get();
}
