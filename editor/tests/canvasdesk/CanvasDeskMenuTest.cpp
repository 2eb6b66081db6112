// The form editor's right-click menus: what they offer when, with icons.
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

#include "CanvasDeskMenu.h"
#include "DiagramTestSupport.h"
#include "MenuTable.h"
#include "RecordingPrompts.h"
#include "diagramframeids.h"

namespace {
// The items as a user reads them, "-" for a separator, "Sub/Item" inside a sub-menu.
QStringList Items(QMenu* menu, const QString& prefix = QString())
{
    QStringList items;
    // A sub-menu gives its title with ">" and then its own items, prefixed with that title alone,
    // so "Align>" is followed by "Align/Align Left". Items of a menu nested deeper would not carry
    // the outer title.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << prefix + "-";
        else if (action->menu())
            items << prefix + action->text() + ">" << Items(action->menu(), action->text() + "/");
        else
            items << prefix + action->text();
    }
    return items;
}

// The menu is not on screen here, so adjustSize first gives it the size its items need. An empty
// result from the save counts as a failure.
void SaveMenuPicture(QMenu* menu, const QString& suffix)
{
    menu->adjustSize();
    EXPECT_FALSE(BvnSaveWidgetPicture(menu, "canvasdesk", suffix).isEmpty());
}
} // namespace

TEST(CanvasDeskMenu, AnEmptyPageOffersUndoRedoAndSelectAllOnly)
{
    auto canvas = MakeCanvas();
    canvas->SetEditorMenu(new CCanvasDeskMenu);
    // The answer has to be queued before the click, because the menu is opened and answered while
    // the click is handled.
    BvnTestPrompts().QueueCommand(ID_EDIT_UNDO);
    QTest::mouseClick(canvas->viewport(), Qt::RightButton, {}, canvas->PageToClient(QPoint(100, 100)));
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    QStringList offered;
    // The record holds no separators: three entries here against the four actions of the same menu
    // built below.
    for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
        offered << item.text;
    EXPECT_EQ(offered, QStringList({"Undo\t Ctrl+Z", "Redo\t Ctrl+Y", "Select All\t Ctrl+A"}));
    EXPECT_EQ(canvas->Count(DiagramEditor::eUndone), 1);

    CCanvasDeskMenu menu;
    QMenu* popup = menu.GetPopupMenu(canvas.get());
    EXPECT_EQ(Items(popup), QStringList({"Undo\t Ctrl+Z", "Redo\t Ctrl+Y", "-", "Select All\t Ctrl+A"}));
    // The indices count the separator: 0 is Undo, 2 the separator and 3 Select All.
    EXPECT_FALSE(popup->actions()[0]->icon().isNull());
    EXPECT_TRUE(popup->actions()[3]->icon().isNull());
    SaveMenuPicture(popup, "empty");
}

TEST(CanvasDeskMenu, TheSelectionAndTheClipboardAddTheirItems)
{
    auto canvas = MakeCanvas();
    CCanvasDeskMenu menu;
    CTrackedEntity* a = PutObject(*canvas, CRect(10, 10, 50, 50));
    CTrackedEntity* b = PutObject(*canvas, CRect(60, 30, 90, 70));

    a->Select(true, false);
    // A QPointer turns null when its menu is deleted, which a plain pointer could not show.
    QPointer<QMenu> first = menu.GetPopupMenu(canvas.get());
    EXPECT_EQ(Items(first),
              QStringList({"Cut\t Ctrl+X", "Copy\t Ctrl+C", "Duplicate\t Ctrl+D", "-", "Undo\t Ctrl+Z",
                           "Redo\t Ctrl+Y", "-", "Select All\t Ctrl+A", "Delete\t Del"}));

    b->Select(true, false);
    // Two things change before the second menu: the copy brings in Paste, and the second selected
    // object brings in Align.
    canvas->Copy();
    QMenu* second = menu.GetPopupMenu(canvas.get());
    // Building it again frees the first.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(Items(second), QStringList({"Cut\t Ctrl+X",
                                          "Copy\t Ctrl+C",
                                          "Paste\t Ctrl+V",
                                          "Duplicate\t Ctrl+D",
                                          "-",
                                          "Align>",
                                          "Align/Align Left",
                                          "Align/Align Right",
                                          "Align/-",
                                          "Align/Align Top",
                                          "Align/Align Middle",
                                          "Align/Align Bottom",
                                          "Align/-",
                                          "Align/Make Same Width",
                                          "Align/Make Same Height",
                                          "Align/-",
                                          "Align/Same Distance Across",
                                          "Align/Same Distance Downwards",
                                          "-",
                                          "Undo\t Ctrl+Z",
                                          "Redo\t Ctrl+Y",
                                          "-",
                                          "Select All\t Ctrl+A",
                                          "Delete\t Del"}));
    for (QAction* action : second->actions()) {
        if (!action->menu())
            continue;
        // Separators carry no icon, so they are let through; the commands in the sub-menu must
        // have one.
        for (QAction* item : action->menu()->actions())
            EXPECT_TRUE(item->isSeparator() || !item->icon().isNull()) << item->text().toStdString();
        SaveMenuPicture(action->menu(), "align");
    }
    SaveMenuPicture(second, "two-selected");

    // The choice reaches the canvas: the two aligned on the last selected.
    canvas->SetEditorMenu(new CCanvasDeskMenu);
    BvnTestPrompts().QueueCommand(ID_ALIGN_TOP);
    // The point lies beside both objects, yet the selection has to outlast the right click, or the
    // command would have nothing to align.
    QTest::mouseClick(canvas->viewport(), Qt::RightButton, {}, canvas->PageToClient(QPoint(200, 300)));
    // The top moves from 10 to 30, that of b, which was selected last; the height of 40 is kept,
    // so the bottom goes from 50 to 70.
    EXPECT_EQ(a->GetRect(), CRect(10, 30, 50, 70));
    EXPECT_EQ(b->GetRect(), CRect(60, 30, 90, 70));

    // Without a selection Cut, Copy, Duplicate, Align and Delete go, while Paste stays, as it
    // depends on the clipboard.
    canvas->UnselectAll();
    EXPECT_EQ(
        Items(menu.GetPopupMenu(canvas.get())),
        QStringList({"Paste\t Ctrl+V", "-", "Undo\t Ctrl+Z", "Redo\t Ctrl+Y", "-", "Select All\t Ctrl+A"}));
}

TEST(CanvasDeskMenu, TheObjectItemsComeInTheirOrder)
{
    CCanvasDeskMenu menu;
    QMenu popup;
    // The items are added to a menu the test owns, with no canvas involved, so the list does not
    // depend on a selection.
    menu.AppendObjectItems(&popup);
    EXPECT_EQ(Items(&popup),
              QStringList({"Cut\t Ctrl+X", "Copy\t Ctrl+C", "Duplicate\t Ctrl+D", "-", "Up\t Page Up",
                           "Down\t Page Down", "To front\t Ctrl+Page Up", "To back\t Ctrl+Page Down", "-",
                           "Delete\t Del", "-", "Properties\t Ctrl+Enter"}));
    // The numbers do not follow the order shown: Delete has 109 and Properties, though last, has
    // 103. The texts and the numbers are therefore checked as two lists in the same order.
    QList<int> ids;
    for (QAction* action : popup.actions())
        if (!action->isSeparator())
            ids << BvnMenuCommandId(action);
    EXPECT_EQ(ids, QList<int>({100, 101, 102, 104, 105, 106, 107, 109, 103}));
    SaveMenuPicture(&popup, "object");
}
