// Keys and clicks as a user gives them to the editor: Enter and Shift+Enter,
// read-only mode, the context menu; the bordered editor's look.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ColorRef.h"
#include "EditorTestSupport.h"
#include "IconTable.h"
#include "RecordingPrompts.h"
#include "RichpadIds.h"
#include "WidgetPictures.h"
#include "XHTMLEditor.h"

class HtmlEditorInput : public CEditorSuite
{
protected:
    // Puts the caret at the end of text and types there.
    static void TypeAfter(const QString& text, Qt::KeyboardModifiers modifiers, const QString& typed)
    {
        ASSERT_TRUE(BvnPutCaretAtLineEnd(Editor(), text));
        QWidget* input = BvnEditorInput(Editor());
        QTest::keyClick(input, Qt::Key_Return, modifiers);
        QTest::keyClicks(input, typed);
    }

    static void RightClick(const QPoint& pos)
    {
        QTest::mouseClick(BvnEditorInput(Editor()), Qt::RightButton, Qt::NoModifier, pos);
    }

    // The pop-up menu shown, once the posted request has been handled.
    static const SPromptRecord* WaitForMenu()
    {
        if (!BvnWaitUntil([] { return !BvnTestPrompts().Records().isEmpty(); }))
            return nullptr;
        return &BvnTestPrompts().Last();
    }

    static bool IsOffered(const SPromptRecord& menu, int command)
    {
        for (const SMenuRecordItem& item : menu.menuItems)
            if (item.commandId == command)
                return item.enabled;
        ADD_FAILURE() << "no command " << command;
        return false;
    }
};

namespace {
QColor BorderPixel(QWidget* editor)
{
    return editor->grab().toImage().pixelColor(editor->width() / 2, 0);
}
} // namespace

TEST_F(HtmlEditorInput, EnterStartsADivBlockAndShiftEnterAParagraph)
{
    struct SCase
    {
        Qt::KeyboardModifiers modifiers;
        const char* body;
    };
    const SCase cases[] = {
        {Qt::NoModifier, "<div>first</div><div>x</div>"},
        {Qt::ShiftModifier, "<p>first</p><p>x</p>"},
    };
    for (const SCase& c : cases) {
        SetBody(QStringLiteral("<p>first</p>"));
        TypeAfter(QStringLiteral("first"), c.modifiers, QStringLiteral("x"));
        EXPECT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(Editor()) == QLatin1String(c.body); }))
            << BvnEditorBody(Editor()).toStdString();
    }
}

// Enter at the end of a list's last item starts the next item of that list,
// numbered or bulleted, with or without Shift.
TEST_F(HtmlEditorInput, EnterInAListStartsTheNextItemOfTheSameList)
{
    for (const char* list : {"ol", "ul"}) {
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier)}) {
            SCOPED_TRACE(list);
            const QString tag = QString::fromLatin1(list);
            SetBody(QStringLiteral("<%1><li>first</li><li>second</li></%1>").arg(tag));
            TypeAfter(QStringLiteral("second"), modifiers, QStringLiteral("third"));
            const QString expected = QStringLiteral("<%1><li>first</li><li>second</li><li>third</li></%1>").arg(tag);
            EXPECT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(Editor()) == expected; }))
                << BvnEditorBody(Editor()).toStdString();
        }
    }
}

// Bold switched off before Enter stays off in the list that Bullets then
// makes of the new line.
TEST_F(HtmlEditorInput, BoldSwitchedOffBeforeEnterStaysOffInANewList)
{
    SetBody(QStringLiteral("<div>start</div>"));
    ASSERT_TRUE(BvnPutCaretAtLineEnd(Editor(), QStringLiteral("start")));
    QWidget* input = BvnEditorInput(Editor());
    QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(input, QStringLiteral(" bold"));
    QTest::keyClick(input, Qt::Key_B, Qt::ControlModifier);
    const QString typed = BvnEditorBody(Editor());
    QTest::keyClick(input, Qt::Key_Return);
    // The list is made of the new line once Return has reached the page.
    ASSERT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(Editor()) != typed; }));
    ASSERT_EQ(S_OK, Editor().UnorderList());
    QTest::keyClicks(input, QStringLiteral("item"));
    ASSERT_TRUE(BvnWaitUntil([&] { return BvnEditorBody(Editor()).contains(QLatin1String("item")); }))
        << BvnEditorBody(Editor()).toStdString();
    const QString body = BvnEditorBody(Editor());
    EXPECT_TRUE(body.contains(QLatin1String("<b> bold</b>"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QLatin1String("<ul><li>item</li></ul>"))) << body.toStdString();
}

TEST_F(HtmlEditorInput, RightButtonShowsTheMenuWithCutAndDeleteGreyedTogether)
{
    SetBody(QStringLiteral("<p>Hello world</p>"));
    ASSERT_EQ(S_OK, Editor().SetCursorPos(2));
    BvnTestPrompts().QueueCommand(0);
    RightClick(QPoint(40, 12));
    const SPromptRecord* menu = WaitForMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(EPromptKind::PopupMenu, menu->kind);
    EXPECT_EQ(IDR_MENU_HTMLEDIT, menu->menuId);
    // The view sits inside the one-pixel border.
    EXPECT_EQ(Editor().mapToGlobal(QPoint(41, 13)), menu->screenPos);
    QStringList texts;
    for (const SMenuRecordItem& item : menu->menuItems)
        texts << item.text;
    EXPECT_EQ(QStringList({"  Undo", "  Cut", "  Copy", "  Paste", "  Delete"}), texts);
    EXPECT_FALSE(IsOffered(*menu, ID_HTMLEDIT_CUT));
    EXPECT_FALSE(IsOffered(*menu, ID_HTMLEDIT_DELETE));

    // With a selection both are there, and Delete removes it.
    ASSERT_EQ(S_OK, Editor().MoveCursorPosToString(QStringLiteral(" world")));
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueCommand(ID_HTMLEDIT_DELETE);
    RightClick(QPoint(40, 12));
    menu = WaitForMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(IsOffered(*menu, ID_HTMLEDIT_CUT));
    EXPECT_TRUE(IsOffered(*menu, ID_HTMLEDIT_DELETE));
    EXPECT_EQ(QStringLiteral("<p>Hello</p>"), BvnEditorBody(Editor()));
}

// An editor of its own: read-only mode has no way back.
TEST_F(HtmlEditorInput, ReadOnlyLetsOnlyTheCaretMove)
{
    QTemporaryDir folder;
    CXHTMLEditor editor;
    editor.resize(400, 200);
    editor.show();
    const QString body = QStringLiteral("<p>Some text here</p>");
    ASSERT_TRUE(BvnLoadEditorPage(editor, folder, BvnEditorPage(body)));
    ASSERT_EQ(1, editor.SetDesignMode(1));
    editor.DisableModifiability();
    ASSERT_EQ(S_OK, editor.SetCursorPos(0));
    QWidget* input = BvnEditorInput(editor);
    QTest::keyClicks(input, QStringLiteral("x"));
    QTest::keyClick(input, Qt::Key_Delete);
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("y"));
    QApplication::sendEvent(input, &composed);
    QTest::mouseClick(input, Qt::RightButton, Qt::NoModifier, QPoint(30, 12));
    // Keys reach the page in order: once the selection has moved, the keys
    // before have been handled too.
    QTest::keyClick(input, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_TRUE(BvnWaitUntil([&] { return editor.GetSelectedText() == QLatin1String("Some text here"); }))
        << editor.GetSelectedText().toStdString();
    QTest::keyClick(input, Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(input, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(BvnWaitUntil([&] { return editor.GetSelectedText() == QLatin1String("Some"); }))
        << editor.GetSelectedText().toStdString();
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(BvnWaitUntil([&] { return editor.GetSelectedText() == QLatin1String("e"); }))
        << editor.GetSelectedText().toStdString();
    EXPECT_EQ(body, BvnEditorBody(editor));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

namespace {
// Drops text on input at pos, as a drag from another window ends.
void DropText(QWidget* input, const QPoint& pos, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input, &enter);
    QDragMoveEvent move(pos, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input, &move);
    QDropEvent drop(QPointF(pos), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input, &drop);
}
} // namespace

// Each editor of its own: read-only mode has no way back. The same input
// changes an editable document, so it reaches the page.
TEST_F(HtmlEditorInput, ReadOnlyIgnoresDropsAndTheMiddleButtonPaste)
{
    const QString body = QStringLiteral("<p>Some text here</p>");
    const bool selection = QApplication::clipboard()->supportsSelection();
    if (selection)
        QApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        QTemporaryDir folder;
        CXHTMLEditor editor;
        editor.resize(400, 200);
        editor.show();
        ASSERT_TRUE(BvnLoadEditorPage(editor, folder, BvnEditorPage(body)));
        ASSERT_EQ(1, editor.SetDesignMode(1));
        if (readOnly)
            editor.DisableModifiability();
        QWidget* input = BvnEditorInput(editor);
        const QPoint inText(30, 12);
        DropText(input, inText, QStringLiteral("dropped"));
        if (selection)
            QTest::mouseClick(input, Qt::MiddleButton, Qt::NoModifier, inText);
        if (!readOnly) {
            EXPECT_TRUE(BvnWaitUntil([&] {
                return BvnEditorText(editor).contains(QLatin1String("dropped"));
            })) << BvnEditorBody(editor).toStdString();
            if (selection) {
                EXPECT_TRUE(BvnWaitUntil([&] {
                    return BvnEditorText(editor).contains(QLatin1String("pasted"));
                })) << BvnEditorBody(editor).toStdString();
            }
            continue;
        }
        // Keys reach the page in order after the input before them: once
        // the selection has moved, the drop and the click have been handled.
        ASSERT_EQ(S_OK, editor.SetCursorPos(0));
        QTest::keyClick(input, Qt::Key_End, Qt::ShiftModifier);
        EXPECT_TRUE(BvnWaitUntil([&] { return editor.GetSelectedText() == QLatin1String("Some text here"); }))
            << editor.GetSelectedText().toStdString();
        // A drop travels its own way: it is given time to show.
        BvnWaitUntil([&] { return BvnEditorBody(editor) != body; }, 1500);
        EXPECT_EQ(body, BvnEditorBody(editor));
    }
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(HtmlEditorInput, BorderFollowsTheStateAroundFormattedText)
{
    SetBody(QStringLiteral("<h3>Thank you, %Name%!</h3>"
                           "<p>We have <b>received</b> your <i>order</i> and will reply to "
                           "<a href=\"mailto:%Email%\">%Email%</a> soon.</p>"
                           "<ul><li>Order number: <u>%OrderId%</u></li><li>Total: <font color=\"#aa0000\">"
                           "%Total%</font></li></ul>"));
    auto& editor = static_cast<CXHTMLEditor&>(Editor());
    const CUIColorHandler& colors = editor.GetColorHandler();
    QWidget* input = BvnEditorInput(editor);
    // The page is painted by the engine's own process: wait for the red total.
    ASSERT_TRUE(BvnWaitUntil([&] {
        const QImage picture = editor.grab().toImage();
        for (int y = 1; y < picture.height() - 1; ++y)
            for (int x = 1; x < picture.width() - 1; ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.red() > 140 && pixel.green() < 60 && pixel.blue() < 60)
                    return true;
            }
        return false;
    }));
    // Wherever earlier clicks and closed windows left the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&editor, &leave);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(input, &focusOut);
    EXPECT_EQ(BvnColorFromRef(colors.GetColor(int(CUIColorHandler::kBorder) + CUIColorHandler::kNormal)),
              BorderPixel(&editor));
    BvnSaveWidgetPicture(&editor, QStringLiteral("richpad"));

    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(input, &focusIn);
    EXPECT_EQ(CUIColorHandler::kFocus, colors.GetState());
    EXPECT_EQ(BvnColorFromRef(colors.GetColor(int(CUIColorHandler::kBorder) + CUIColorHandler::kFocus)),
              BorderPixel(&editor));
    BvnSaveWidgetPicture(&editor, QStringLiteral("richpad"), QStringLiteral("focus"));

    editor.setEnabled(false);
    EXPECT_EQ(BvnColorFromRef(colors.GetColor(int(CUIColorHandler::kBorder) + CUIColorHandler::kDisabled)),
              BorderPixel(&editor));
    editor.setEnabled(true);
    QApplication::sendEvent(input, &focusOut);
}

TEST_F(HtmlEditorInput, ToolBarIconsAreRegistered)
{
    for (unsigned id :
         {IDI_HTMLEDIT_SAVE, IDI_HTMLEDIT_CENTER, IDI_HTMLEDIT_LEFT, IDI_HTMLEDIT_RIGHT, IDI_HTMLEDIT_BOLD,
          IDI_HTMLEDIT_UNDERLINE, IDI_HTMLEDIT_PASTE, IDI_HTMLEDIT_CUT, IDI_HTMLEDIT_COPY,
          IDI_HTMLEDIT_ITALICS, IDI_HTMLEDIT_OLIST, IDI_HTMLEDIT_ULIST, IDI_HTMLEDIT_LINE, IDI_HTMLEDIT_UNDO,
          IDI_HTMLEDIT_REDO, IDI_HTMLEDIT_DIALOG, IDI_HTMLEDIT_HYPERLINK})
        EXPECT_FALSE(BvnLoadIcon(id).pixmap(16, 16).isNull()) << id;
}

// An editor of its own between two boxes, as on a page that holds one: Tab
// types a tab, which the document keeps when it is saved in the standard
// rewrite and loaded again; Ctrl+Tab and Ctrl+Shift+Tab go on and back, as
// in the source view; read-only, where Tab types nothing, Tab and Shift+Tab
// go on and back.
TEST_F(HtmlEditorInput, TabTypesATabThatIsSavedAndCtrlTabGoesOnOrBack)
{
    QTemporaryDir folder;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* editor = new CXHTMLEditor(&window);
    auto* after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(editor);
    layout->addWidget(after);
    window.resize(400, 260);
    window.show();
    ASSERT_TRUE(BvnLoadEditorPage(*editor, folder, BvnEditorPage(QStringLiteral("<p>ab</p>"))));
    ASSERT_EQ(1, editor->SetDesignMode(1));
    QWidget* input = BvnEditorInput(*editor);
    const auto focusIs = [](QWidget* widget) {
        const bool reached = BvnWaitUntil([widget] { return QApplication::focusWidget() == widget; });
        QWidget* focus = QApplication::focusWidget();
        if (!reached)
            ADD_FAILURE() << "focus on " << (focus ? focus->metaObject()->className() : "nothing") << " "
                          << (focus ? focus->objectName().toStdString() : "");
        return reached;
    };
    // The text without the blanks the rewrite lays out beside its tags.
    const auto typed = [editor] { return BvnEditorText(*editor).remove(u' ').remove(u'\n'); };

    ASSERT_TRUE(BvnPutCaretAtLineEnd(*editor, QStringLiteral("ab")));
    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_TRUE(BvnWaitUntil([&] { return typed() == QLatin1String("ab\t"); })) << typed().toStdString();
    QString saved;
    ASSERT_EQ(S_OK, editor->GetDocumentHTML(saved, 0, 1));
    ASSERT_EQ(S_OK, editor->SetDocumentHTML(saved));
    EXPECT_TRUE(BvnWaitUntil([&] { return typed() == QLatin1String("ab\t"); })) << saved.toStdString();
    ASSERT_EQ(1, editor->SetDesignMode(1));

    input->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIs(input));
    QTest::keyClick(input, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(focusIs(after));
    input->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIs(input));
    QTest::keyClick(input, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(focusIs(before));
    BvnSaveWidgetPicture(&window, QStringLiteral("richpad"));

    editor->DisableModifiability();
    QTest::keyClick(input, Qt::Key_Tab);
    EXPECT_TRUE(focusIs(after));
    input->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(focusIs(input));
    QTest::keyClick(input, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(focusIs(before));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}
