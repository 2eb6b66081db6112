/*
 * Builds the canvas's context menu and appends the object commands to a menu of the caller's.
 * Captions, command numbers and icons stand in constant tables, which AddItem turns into actions
 * or separators. The constructor loads the icons once, and the tables refer to them by position.
 * Which entries the context menu has depends on the selection and the clipboard at the moment it
 * is asked for.
 */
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

// Each value is the position of its icon in kIconIds, 0 for Cut up to 18 for the last. A new icon
// must go to the same position in both lists, or the entries after it show the wrong picture.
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

// Defined here, where QMenu is a complete type, as std::unique_ptr needs to delete the popup.
CCanvasDeskMenu::~CCanvasDeskMenu() = default;

namespace {
// One item of a menu; a null text is a separator.
struct SItem
{
    const char* text;
    int commandId;
    int icon;
};

constexpr SItem kSeparator{nullptr, 0, kNoIcon};

constexpr SItem kAlignItems[] = {
    {"Align Left", ID_ALIGN_LEFT, kIconAlignLeft},
    {"Align Right", ID_ALIGN_RIGHT, kIconAlignRight},
    kSeparator,
    {"Align Top", ID_ALIGN_TOP, kIconAlignTop},
    {"Align Middle", ID_ALIGN_MIDDLE, kIconAlignMiddle},
    {"Align Bottom", ID_ALIGN_BOTTOM, kIconAlignBottom},
    kSeparator,
    {"Make Same Width", ID_SAME_WIDTH, kIconSameWidth},
    {"Make Same Height", ID_SAME_HEIGHT, kIconSameHeight},
    kSeparator,
    {"Same Distance Across", ID_SPACE_ACROSS, kIconSpaceAcross},
    {"Same Distance Downwards", ID_SPACE_DOWN, kIconSpaceDown},
};

// These entries send ID_OBJECT commands, while the popup's entries of the same captions send
// ID_EDIT ones.
constexpr SItem kObjectItems[] = {
    {"Cut\t Ctrl+X", ID_OBJECT_CUT, kIconCut},
    {"Copy\t Ctrl+C", ID_OBJECT_COPY, kIconCopy},
    {"Duplicate\t Ctrl+D", ID_OBJECT_DUPLICATE, kIconDuplicate},
    kSeparator,
    {"Up\t Page Up", ID_OBJECT_UP, kIconUp},
    {"Down\t Page Down", ID_OBJECT_DOWN, kIconDown},
    {"To front\t Ctrl+Page Up", ID_OBJECT_FRONT, kIconFront},
    {"To back\t Ctrl+Page Down", ID_OBJECT_BOTTOM, kIconBack},
    kSeparator,
    {"Delete\t Del", ID_OBJECT_DELETE, kNoIcon},
    kSeparator,
    {"Properties\t Ctrl+Enter", ID_OBJECT_PROPERTIES, kNoIcon},
};

void AddItem(QMenu* menu, const QList<QIcon>& icons, const SItem& item)
{
    if (!item.text) {
        menu->addSeparator();
        return;
    }
    QAction* action = BvnAddMenuCommand(menu, QString::fromLatin1(item.text), item.commandId);
    // kNoIcon is -1 and must not reach the list as an index.
    if (item.icon != kNoIcon)
        action->setIcon(icons[item.icon]);
}

template <size_t N> void AddItems(QMenu* menu, const QList<QIcon>& icons, const SItem (&items)[N])
{
    for (const SItem& item : items)
        AddItem(menu, icons, item);
}
} // namespace

QMenu* CCanvasDeskMenu::GetPopupMenu(CDiagramEditor* editor)
{
    // Each call replaces the popup and destroys the one before, so the returned pointer holds only
    // until the next call or the end of this object. The caller must not delete it.
    m_popup = std::make_unique<QMenu>();
    QMenu* menu = m_popup.get();
    CDiagramEntityContainer* page = editor->GetCurrentContainer();
    // Without a page nothing counts as selected and nothing can be pasted, which leaves Undo, Redo
    // and Select All.
    const int selected = page ? page->GetSelectCount() : 0;
    const bool canPaste = page && editor->GetClipboard()->GetHeldObjectCount() > 0;
    if (selected > 0) {
        AddItem(menu, m_icons, {"Cut\t Ctrl+X", ID_EDIT_CUT, kIconCut});
        AddItem(menu, m_icons, {"Copy\t Ctrl+C", ID_EDIT_COPY, kIconCopy});
    }
    if (canPaste)
        AddItem(menu, m_icons, {"Paste\t Ctrl+V", ID_EDIT_PASTE, kIconPaste});
    if (selected > 0)
        AddItem(menu, m_icons, {"Duplicate\t Ctrl+D", ID_EDIT_DUPLICATE, kIconDuplicate});
    // Only when something stands above it, so the menu never opens with a separator.
    if (selected > 0 || canPaste)
        menu->addSeparator();
    // Aligning needs at least two objects.
    if (selected > 1) {
        AddItems(menu->addMenu(QStringLiteral("Align")), m_icons, kAlignItems);
        menu->addSeparator();
    }
    AddItem(menu, m_icons, {"Undo\t Ctrl+Z", ID_EDIT_UNDO, kIconUndo});
    AddItem(menu, m_icons, {"Redo\t Ctrl+Y", ID_EDIT_REDO, kIconRedo});
    menu->addSeparator();
    AddItem(menu, m_icons, {"Select All\t Ctrl+A", ID_EDIT_SELECT_ALL, kNoIcon});
    if (selected > 0)
        AddItem(menu, m_icons, {"Delete\t Del", ID_EDIT_DELETE, kNoIcon});
    return menu;
}

void CCanvasDeskMenu::AppendObjectItems(QMenu* menu)
{
    AddItems(menu, m_icons, kObjectItems);
}
