// The canvas's own menus: the plain menu of the empty canvas and the menu of
// an object, whose commands are undoable steps.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "CommandEvent.h"
#include "DiagramClipboardHandler.h"
#include "DiagramMenu.h"
#include "DiagramTestSupport.h"
#include "RecordingPrompts.h"
#include "diagramframeids.h"

namespace {
// Lists the texts in menu order. Separators are actions too, so they are left out explicitly.
QStringList EnabledItems(QMenu* menu)
{
    QStringList enabled;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled())
            enabled << action->text();
    return enabled;
}

// Sends both halves of the click. A menu command has to be queued before the call, since the menu
// is answered while the click is handled.
void RightClickAt(CDiagramEditor& canvas, QPoint pagePoint)
{
    PressAt(canvas, pagePoint, {}, Qt::RightButton);
    ReleaseAt(canvas, pagePoint, {}, Qt::RightButton);
}
} // namespace

TEST(DiagramMenus, TheCanvasMenuOffersWhatTheCanvasCanDo)
{
    auto canvas = MakeCanvas();
    CDiagramMenu menu;
    // Undo and Redo are offered even on a new canvas with no history. The same CDiagramMenu is
    // asked again after each change, so the enabled state has to be worked out anew on each call.
    EXPECT_EQ(EnabledItems(menu.GetPopupMenu(canvas.get())), QStringList({"Undo", "Redo", "Select All"}));

    CTrackedEntity* object = PutObject(*canvas, CRect(10, 10, 50, 50));
    object->Select(true, false);
    EXPECT_EQ(EnabledItems(menu.GetPopupMenu(canvas.get())),
              QStringList({"Cut", "Copy", "Duplicate", "Undo", "Redo", "Select All", "Delete"}));
    // Copying fills the clipboard and unselecting empties the selection: Paste appears, while the
    // commands that need a selected object go.
    canvas->Copy();
    canvas->UnselectAll();
    EXPECT_EQ(EnabledItems(menu.GetPopupMenu(canvas.get())),
              QStringList({"Paste", "Undo", "Redo", "Select All"}));

    // A right click on the empty page pops it up; the chosen command is carried out.
    BvnTestPrompts().QueueCommand(ID_EDIT_SELECT_ALL);
    RightClickAt(*canvas, QPoint(200, 300));
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().owner, canvas.get());
    EXPECT_TRUE(object->IsSelected());
}

TEST(DiagramMenus, ObjectMenuCutDuplicateAndDeleteAreUndoableSteps)
{
    auto canvas = MakeCanvas();
    // Taken before the first object exists, so the comparison at the end covers the objects on the
    // page as well as those held by the history and the clipboard.
    const int alive = CTrackedEntity::s_alive;
    CTrackedEntity* object = PutObject(*canvas, CRect(20, 20, 60, 40));
    PutObject(*canvas, CRect(100, 100, 140, 120));

    // Cut: gone, held, and back with an undo.
    BvnTestPrompts().QueueCommand(ID_OBJECT_CUT);
    RightClickAt(*canvas, QPoint(30, 30));
    QStringList offered;
    // The record outlives the menu, so its items can still be read after the command has run.
    for (const SMenuRecordItem& item : BvnTestPrompts().Last().menuItems)
        offered << item.text;
    EXPECT_EQ(offered, QStringList({"Cut\t Ctrl+X", "Copy\t Ctrl+C", "Duplicate\t Ctrl+D", "Up\t Page Up",
                                    "Down\t Page Down", "To front\t Ctrl+Page Up", "To back\t Ctrl+Page Down",
                                    "Properties\t Ctrl+Enter"}));
    EXPECT_EQ(canvas->GetObjectCount(), 1);
    EXPECT_EQ(canvas->GetClipboard()->GetHeldObjectCount(), 1);
    // Undo, redo, undo: the cut must work in both directions, and the last undo leaves both
    // objects on the page for the next part.
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(canvas->GetObjectCount(), 2);
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);

    // Duplicate: a copy 10, 10 on, the copy selected.
    canvas->UnselectAll();
    // The pointer is used again after the cut was undone, so undo has to bring back the same
    // object, not a copy. Unselecting first makes sure that one object alone is duplicated.
    object->Select(true, false);
    BvnSendCommand(canvas.get(), ID_OBJECT_DUPLICATE);
    ASSERT_EQ(canvas->GetObjectCount(), 3);
    // The copy is appended at the front, index 2, and takes over the selection from its original.
    EXPECT_EQ(canvas->GetObjectAt(2)->GetRect(), CRect(30, 30, 70, 50));
    EXPECT_TRUE(canvas->GetObjectAt(2)->IsSelected());
    EXPECT_FALSE(object->IsSelected());
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 2);

    // Delete: undone and redone.
    object->Select(true, false);
    // Remembered so that the undo is checked for the place in the z-order as well. Find looks for
    // this very object, so a clone in its place would fail.
    const int place = canvas->Page()->Find(object);
    BvnSendCommand(canvas.get(), ID_OBJECT_DELETE);
    EXPECT_EQ(canvas->Page()->Find(object), -1);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas->Page()->Find(object), place); // back where it stood
    Key(*canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas->GetObjectCount(), 1);

    // The canvas has to go before counting, because its history still owns the deleted object.
    canvas.reset();
    EXPECT_EQ(CTrackedEntity::s_alive, alive);
}

TEST(DiagramMenus, ObjectMenuZOrderAndCopyCommands)
{
    auto canvas = MakeCanvas();
    // All three share one rectangle, so the index alone tells them apart.
    for (const char* name : {"A", "B", "C"})
        PutObject(*canvas, CRect(10, 10, 50, 50))->SetName(name);
    CDiagramEntity* b = canvas->GetObjectAt(1);
    b->Select(true, false);
    // B goes from index 1 to 2, then 0, 1 and 0. Each command changes the index, so one that did
    // nothing would be noticed.
    BvnSendCommand(canvas.get(), ID_OBJECT_FRONT);
    EXPECT_EQ(canvas->GetObjectAt(2), b);
    BvnSendCommand(canvas.get(), ID_OBJECT_BOTTOM);
    EXPECT_EQ(canvas->GetObjectAt(0), b);
    BvnSendCommand(canvas.get(), ID_OBJECT_UP);
    EXPECT_EQ(canvas->GetObjectAt(1), b);
    BvnSendCommand(canvas.get(), ID_OBJECT_DOWN);
    EXPECT_EQ(canvas->GetObjectAt(0), b);
    BvnSendCommand(canvas.get(), ID_OBJECT_COPY);
    EXPECT_EQ(canvas->GetClipboard()->GetHeldObjectCount(), 1);
    // Commands reach selected objects only.
    b->Select(false, false);
    BvnSendCommand(canvas.get(), ID_OBJECT_FRONT);
    EXPECT_EQ(canvas->GetObjectAt(0), b);
}

// The keyboard leaves the canvas as any other control (Tab and Shift+Tab to
// the next and the previous one) and opens its menus: the menu key and
// Shift+F10 pop up the menu of the only selected object beside it, or the
// canvas's own, through the prompt service.
TEST(DiagramMenus, TabLeavesTheCanvasAndTheMenuKeysOpenItsMenus)
{
    // Declared on the stack as the parent of the other widgets, which Qt deletes with it. That is
    // why the canvas is a plain new here.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* canvas = new CRecordingCanvas;
    // Qt's default Tab order follows the order in which widgets are created in the window, so the
    // canvas has to come between the two line edits.
    canvas->Create(CDiagramEditor::kStyleVisible, CRect(0, 0, 400, 300), &window);
    canvas->SetCanvasSize(300, 400);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(canvas);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    // Without an active window there is no focus widget, and the key helper below would have no
    // target; hence ASSERT.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Sends the key to whatever holds the focus at that moment, so after a Tab the next key goes
    // to the new widget, as it would for a user.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    canvas->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), canvas);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), canvas);

    // The record list is shared between tests; cleared here so that the counts of 1 and 2 below
    // hold.
    BvnTestPrompts().Reset();
    CTrackedEntity* object = PutObject(*canvas, CRect(40, 40, 120, 80));
    object->Select(true, false);
    // Command 0 dismisses the menu without choosing anything, which leaves the object selected.
    BvnTestPrompts().QueueCommand(0);
    key(Qt::Key_Menu);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    // A copy, because the next menu adds to the list the record lives in.
    const SPromptRecord objectMenu = BvnTestPrompts().Last();
    EXPECT_EQ(objectMenu.kind, EPromptKind::PopupMenu);
    EXPECT_EQ(objectMenu.owner, canvas);
    const CRect shown = canvas->PageToClient(object->GetRect());
    // The menu position is in screen coordinates. The object's rectangle goes from page to
    // viewport to screen before the two can be compared.
    EXPECT_TRUE(QRect(canvas->viewport()->mapToGlobal(QPoint(shown.left, shown.top)),
                      QSize(shown.Width(), shown.Height()))
                    .contains(objectMenu.screenPos));

    // With nothing selected the key falls back to the canvas's own menu. No reset in between, so
    // the second menu makes the count 2.
    canvas->UnselectAll();
    BvnTestPrompts().QueueCommand(ID_EDIT_SELECT_ALL);
    key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    EXPECT_EQ(BvnTestPrompts().Last().owner, canvas);
    EXPECT_TRUE(object->IsSelected()) << "the canvas menu's Select All";
    // Closing the menu must give the focus back, or the next key would go elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    EXPECT_FALSE(BvnSaveWidgetPicture(&window, "diagramframe", "menu-keys").isEmpty());
    // Leaves no records behind for a later test.
    BvnTestPrompts().Reset();
}
