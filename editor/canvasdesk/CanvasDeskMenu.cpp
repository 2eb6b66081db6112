#include "CanvasDeskMenu.h"

#include <QAction>
#include <QMenu>

#include "DiagramClipboardHandler.h"
#include "DiagramEditor.h"
#include "DiagramEntityContainer.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "diagramframeids.h"

namespace {
// The icon resources, in list order.
constexpr unsigned kIconIds[] = {2302, 2303, 2301, 2296, 2304, 2305, 2328, 2329, 2327, 2330,
                                 2321, 2323, 2322, 2320, 2324, 2336, 2335, 2325, 2326};

enum EIcon : int {
    kIconCut,
    kIconCopy,
    kIconPaste,
    kIconDuplicate,
    kIconUndo,
    kIconRedo,
    kIconUp,
    kIconDown,
    kIconFront,
    kIconBack,
    kIconAlignLeft,
    kIconAlignRight,
    kIconAlignTop,
    kIconAlignMiddle,
    kIconAlignBottom,
    kIconSameWidth,
    kIconSameHeight,
    kIconSpaceAcross,
    kIconSpaceDown,
    kNoIcon = -1,
};
} // namespace

CCanvasDeskMenu::CCanvasDeskMenu()
{
    for (unsigned id : kIconIds)
        m_icons.append(BvnLoadIcon(id));
}

CCanvasDeskMenu::~CCanvasDeskMenu() = default;

namespace {
void AddItem(QMenu* menu, const QList<QIcon>& icons, const char* text, int commandId, int icon)
{
    QAction* action = BvnAddMenuCommand(menu, QString::fromLatin1(text), commandId);
    if (icon != kNoIcon)
        action->setIcon(icons[icon]);
}
} // namespace

QMenu* CCanvasDeskMenu::GetPopupMenu(CDiagramEditor* editor)
{
    m_popup = std::make_unique<QMenu>();
    QMenu* menu = m_popup.get();
    CDiagramEntityContainer* page = editor->GetCurrentContainer();
    const int selected = page ? page->GetSelectCount() : 0;
    const bool canPaste = page && editor->GetClipboard()->GetHeldObjectCount() > 0;
    if (selected > 0) {
        AddItem(menu, m_icons, "Cut\t Ctrl+X", ID_EDIT_CUT, kIconCut);
        AddItem(menu, m_icons, "Copy\t Ctrl+C", ID_EDIT_COPY, kIconCopy);
    }
    if (canPaste)
        AddItem(menu, m_icons, "Paste\t Ctrl+V", ID_EDIT_PASTE, kIconPaste);
    if (selected > 0) {
        AddItem(menu, m_icons, "Duplicate\t Ctrl+D", ID_EDIT_DUPLICATE, kIconDuplicate);
        menu->addSeparator();
    } else if (canPaste)
        menu->addSeparator();
    if (selected > 1) {
        QMenu* align = menu->addMenu(QStringLiteral("Align"));
        AddItem(align, m_icons, "Align Left", ID_ALIGN_LEFT, kIconAlignLeft);
        AddItem(align, m_icons, "Align Right", ID_ALIGN_RIGHT, kIconAlignRight);
        align->addSeparator();
        AddItem(align, m_icons, "Align Top", ID_ALIGN_TOP, kIconAlignTop);
        AddItem(align, m_icons, "Align Middle", ID_ALIGN_MIDDLE, kIconAlignMiddle);
        AddItem(align, m_icons, "Align Bottom", ID_ALIGN_BOTTOM, kIconAlignBottom);
        align->addSeparator();
        AddItem(align, m_icons, "Make Same Width", ID_SAME_WIDTH, kIconSameWidth);
        AddItem(align, m_icons, "Make Same Height", ID_SAME_HEIGHT, kIconSameHeight);
        align->addSeparator();
        AddItem(align, m_icons, "Same Distance Across", ID_SPACE_ACROSS, kIconSpaceAcross);
        AddItem(align, m_icons, "Same Distance Downwards", ID_SPACE_DOWN, kIconSpaceDown);
        menu->addSeparator();
    }
    AddItem(menu, m_icons, "Undo\t Ctrl+Z", ID_EDIT_UNDO, kIconUndo);
    AddItem(menu, m_icons, "Redo\t Ctrl+Y", ID_EDIT_REDO, kIconRedo);
    menu->addSeparator();
    AddItem(menu, m_icons, "Select All\t Ctrl+A", ID_EDIT_SELECT_ALL, kNoIcon);
    if (selected > 0)
        AddItem(menu, m_icons, "Delete\t Del", ID_EDIT_DELETE, kNoIcon);
    return menu;
}

void CCanvasDeskMenu::AppendObjectItems(QMenu* menu)
{
    AddItem(menu, m_icons, "Cut\t Ctrl+X", ID_OBJECT_CUT, kIconCut);
    AddItem(menu, m_icons, "Copy\t Ctrl+C", ID_OBJECT_COPY, kIconCopy);
    AddItem(menu, m_icons, "Duplicate\t Ctrl+D", ID_OBJECT_DUPLICATE, kIconDuplicate);
    menu->addSeparator();
    AddItem(menu, m_icons, "Up\t Page Up", ID_OBJECT_UP, kIconUp);
    AddItem(menu, m_icons, "Down\t Page Down", ID_OBJECT_DOWN, kIconDown);
    AddItem(menu, m_icons, "To front\t Ctrl+Page Up", ID_OBJECT_FRONT, kIconFront);
    AddItem(menu, m_icons, "To back\t Ctrl+Page Down", ID_OBJECT_BOTTOM, kIconBack);
    menu->addSeparator();
    AddItem(menu, m_icons, "Delete\t Del", ID_OBJECT_DELETE, kNoIcon);
    menu->addSeparator();
    AddItem(menu, m_icons, "Properties\t Ctrl+Enter", ID_OBJECT_PROPERTIES, kNoIcon);
}
