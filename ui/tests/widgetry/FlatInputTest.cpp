// The flat input controls: their colours by state as drawn, the line ends of
// their texts, the check box's drawing, the combo boxes' lists and completion,
// and the list control's Up and Down keys.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include "ColorRef.h"
#include "CustomCtlColorEvent.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "UIColorHandler.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XDialog.h"
#include "XEdit.h"
#include "XListBox.h"
#include "XListControl.h"

namespace {
// Sends the enter event straight to the widget, so the hover state does not depend on where the
// real mouse pointer is. sendEvent() returns after the handler has run, so the colours can be
// checked at once.
void FlatEnter(QWidget* widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

// The counterpart of FlatEnter. A plain QEvent is enough here, since a leave event carries no
// position.
void FlatLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// Gives widget the keyboard focus as a user's click would.
void FlatFocus(QWidget* widget)
{
    // Qt gives the keyboard focus only to widgets of the active window; before that, setFocus()
    // merely notes which widget is to get it later. So the window is shown and activated first.
    widget->window()->show();
    QApplication::setActiveWindow(widget->window());
    widget->setFocus(Qt::MouseFocusReason);
}

// Turns a colour number as the tests write it into the QColor that QImage::pixelColor() returns,
// so expected and drawn colours compare directly.
QColor FlatRef(quint32 colorRef)
{
    return BvnColorFromRef(colorRef);
}
} // namespace

// Goes through the four enabled combinations of focus and hover, and the two disabled ones where
// both or neither are set. The rows with both set show which state wins.
TEST(ColorHandler, TheStateIsDisabledThenFocusThenHoverThenNormal)
{
    struct SCase
    {
        bool enabled, focused, hover;
        int state;
    };
    const SCase cases[] = {
        {true, false, false, CUIColorHandler::kNormal},  {true, false, true, CUIColorHandler::kHover},
        {true, true, false, CUIColorHandler::kFocus},    {true, true, true, CUIColorHandler::kFocus},
        {false, true, true, CUIColorHandler::kDisabled}, {false, false, false, CUIColorHandler::kDisabled},
    };
    for (const SCase& c : cases) {
        // A new handler for each row, because hover and focus would otherwise carry over from the
        // row before.
        CUIColorHandler handler;
        if (c.hover)
            handler.OnMouseMove();
        if (c.focused)
            handler.OnSetFocus();
        // Disabling comes after hover and focus are set, so the row {false, true, true} shows that
        // it overrides states already entered and does not merely block new ones.
        handler.SetEnabled(c.enabled);
        EXPECT_EQ(handler.GetState(), c.state) << c.enabled << c.focused << c.hover;
        // The colour table is addressed as a group's base plus the state, so each getter must give
        // the entry of its group for the state just checked. A new state has to keep the same
        // offset in all three groups.
        EXPECT_EQ(handler.GetBorderColor(), handler.GetColor(CUIColorHandler::kBorder + c.state));
        EXPECT_EQ(handler.GetBgColor(), handler.GetColor(CUIColorHandler::kBackground + c.state));
        EXPECT_EQ(handler.GetTextColor(), handler.GetColor(CUIColorHandler::kText + c.state));
    }
    // Leaving ends the hover state; a second entry does not start it anew.
    CUIColorHandler handler;
    // The return value tells whether this call started the hover state: true for the first move,
    // false while the mouse is still inside.
    EXPECT_TRUE(handler.OnMouseMove());
    EXPECT_FALSE(handler.OnMouseMove());
    handler.OnMouseLeave();
    EXPECT_EQ(handler.GetState(), CUIColorHandler::kNormal);
}

// Each state of a flat edit as drawn: its border pixels, its inside and its
// text colour are those of the default table.
TEST(FlatEdit, EachStateShowsItsBorderBackgroundAndTextColours)
{
    // make brings an edit that is already shown into the state under test; the three numbers are
    // the colours it must then have.
    struct SCase
    {
        const char* name;
        std::function<void(CXEdit&)> make;
        quint32 border, background, text;
    };
    const SCase cases[] = {
        {"normal", [](CXEdit&) {}, 0xBB8080, 0xFFFFFF, 0x000000},
        {"hover", [](CXEdit& edit) { FlatEnter(&edit); }, 0x800000, 0xFFEEEE, 0xAA0000},
        {"focus under the mouse",
         [](CXEdit& edit) {
             // Focus comes first and the mouse enters afterwards, so the hover that arrives last
             // must not replace the focus colours.
             FlatFocus(&edit);
             FlatEnter(&edit);
         },
         0x000080, 0xEEFFFF, 0x000000},
        {"disabled", [](CXEdit& edit) { edit.setEnabled(false); }, 0x999999, 0xEEEEEE, 0x999999},
        {"normal colours set while shown",
         [](CXEdit& edit) {
             // Only the background and text entries of the normal state are changed, so the border
             // expected below is still the default 0xBB8080.
             edit.GetColorHandler().SetColor(CUIColorHandler::kBackground + int(CUIColorHandler::kNormal),
                                             0xF0D8C0);
             edit.GetColorHandler().SetColor(CUIColorHandler::kText + int(CUIColorHandler::kNormal),
                                             0x004000);
         },
         0xBB8080, 0xF0D8C0, 0x004000},
        {"read-only and focused",
         [](CXEdit& edit) {
             // Read-only takes precedence over focus: the expected colours are the same three as
             // in the disabled row, not those of the focus row.
             edit.setReadOnly(true);
             FlatFocus(&edit);
         },
         0x999999, 0xEEEEEE, 0x999999},
    };
    for (const SCase& c : cases) {
        QWidget window;
        window.resize(220, 60);
        auto* edit = new CXEdit(&window);
        // The pixels read below follow from this size of 200 by 26: x = 199 is the right edge, y =
        // 25 the bottom edge, and (190, 13) lies inside the border, to the right of the short
        // text.
        edit->setGeometry(10, 10, 200, 26);
        edit->setText("Reply address");
        window.show();
        // The state is set after the window is shown, so the edit has to follow changes made
        // during its life and not just those made before its first painting.
        c.make(*edit);
        const QImage picture = edit->grab().toImage();
        EXPECT_EQ(picture.pixelColor(0, 0), FlatRef(c.border)) << c.name;
        EXPECT_EQ(picture.pixelColor(199, 13), FlatRef(c.border)) << c.name;
        EXPECT_EQ(picture.pixelColor(100, 25), FlatRef(c.border)) << c.name;
        EXPECT_EQ(picture.pixelColor(190, 13), FlatRef(c.background)) << c.name;
        // Glyph pixels may be blended with the background by antialiasing and need not hold the
        // exact text colour, so it is read from the palette. The control therefore has to keep its
        // palette in step with its state.
        EXPECT_EQ(edit->palette().color(QPalette::Text), FlatRef(c.text)) << c.name;
    }
    // Leaving gives the normal colours back.
    CXEdit edit;
    // This edit has no window and is never shown; grab() renders it all the same, at the size
    // given here.
    edit.resize(100, 24);
    FlatEnter(&edit);
    FlatLeave(&edit);
    EXPECT_EQ(edit.grab().toImage().pixelColor(0, 0), FlatRef(0xBB8080));
}

// The flat border and Qt's own frame exclude each other: the edit starts without a frame, and
// SetFlatBorder(false) has to turn it on as well as stop the state border.
TEST(FlatEdit, WithoutTheFlatBorderTheEditHasItsFrameAndNoStateBorder)
{
    CXEdit edit;
    edit.resize(120, 26);
    EXPECT_FALSE(edit.hasFrame());
    edit.SetFlatBorder(false);
    EXPECT_TRUE(edit.hasFrame());
    EXPECT_NE(edit.grab().toImage().pixelColor(0, 0), FlatRef(0xBB8080));
}

TEST(FlatEdit, TextsAreNotCutAtTheUsualEditLimit)
{
    CXEdit edit;
    // QLineEdit stops at 32767 characters by default, so 40000 only get through whole if the edit
    // raises its maximum length.
    const QString text(40000, u'x');
    edit.setText(text);
    EXPECT_EQ(edit.text().size(), 40000);
}

// Both edits: the text kept has CR LF line ends; the text handed back LF.
TEST(FlatEdit, MultiLineTextsAreKeptWithCrLfAndHandedBackWithLf)
{
    // given goes into SetMultiLineText(), kept is what the control then holds, and handedBack is
    // what GetMultiLineText() returns.
    struct SCase
    {
        QString given, kept, handedBack;
    };
    // The first row has both lone characters: the CR in "a\rb" is dropped, while the LF before "c"
    // becomes CR LF. The second row shows that an existing CR LF is not doubled, and that a line
    // end at the close of the text is kept.
    const SCase cases[] = {
        {"a\rb\nc", "ab\r\nc", "ab\nc"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"\n\nx", "\r\n\r\nx", "\n\nx"},
        {"plain", "plain", "plain"},
    };
    for (const SCase& c : cases) {
        CXEdit single;
        single.SetMultiLineText(c.given);
        EXPECT_EQ(single.text(), c.kept);
        EXPECT_EQ(single.GetMultiLineText(), c.handedBack);

        CXMultiLineEdit multi;
        multi.SetMultiLineText(c.given);
        // A QTextDocument holds lines as blocks and not as CR LF characters, so GetWindowText()
        // has to put the line ends together again to match the single-line edit.
        EXPECT_EQ(multi.GetWindowText(), c.kept);
        EXPECT_EQ(multi.GetMultiLineText(), c.handedBack);
        // A text has one line more than it has line ends: "one\r\ntwo\r\n" has two and so makes
        // three blocks, the last of them empty.
        EXPECT_EQ(multi.document()->blockCount(), c.kept.count("\r\n") + 1) << "one line a CR LF";
    }
}

TEST(FlatEdit, ReplaceSelTextCanBeUndone)
{
    CXEdit single;
    // setText() clears the undo history of a QLineEdit, so the undo below can only take back the
    // replacement.
    single.setText("Dear NAME,");
    // Start 5 and length 4 select "NAME", leaving "Dear " and the comma in place.
    single.setSelection(5, 4);
    single.ReplaceSelText("John\nSmith");
    EXPECT_EQ(single.text(), "Dear John\r\nSmith,");
    // A single undo has to bring back the old text, so removing the selection and inserting the
    // new text must count as one step.
    single.undo();
    EXPECT_EQ(single.text(), "Dear NAME,");

    CXMultiLineEdit multi;
    multi.SetMultiLineText("Dear NAME,\nthanks");
    QTextCursor cursor = multi.textCursor();
    // The first call sets both ends of the selection to 5, the second moves only the cursor to 9,
    // which selects "NAME". textCursor() returns a copy, so the selection takes effect only with
    // setTextCursor().
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    multi.setTextCursor(cursor);
    multi.ReplaceSelText("John\nSmith");
    // The inserted line end is handed back as LF, just like the one that was there before.
    EXPECT_EQ(multi.GetMultiLineText(), "Dear John\nSmith,\nthanks");
    multi.undo();
    EXPECT_EQ(multi.GetMultiLineText(), "Dear NAME,\nthanks");
}

TEST(FlatCheckBox, TheBoxTickAndLabelAreDrawnWhereTheyBelong)
{
    QWidget window;
    auto* box = new CXCheckBox("Send a copy", &window);
    box->setGeometry(10, 10, 160, 24);
    window.show();
    // Box at the left edge, vertically centred: (24 - 14) / 2 = 5.
    EXPECT_EQ(box->GetBoxRect(), QRect(0, 5, 13, 14));
    QImage picture = box->grab().toImage();
    // The top left corner of the box rectangle (0, 5, 13, 14), which belongs to its border.
    EXPECT_EQ(picture.pixelColor(0, 5), FlatRef(0xBB8080)) << "the box's border";
    EXPECT_EQ(picture.pixelColor(6, 6), QColor(Qt::white)) << "its inside";
    // The same pixel as the start of the tick checked below, so the two checks together show that
    // the click draws the tick.
    EXPECT_EQ(picture.pixelColor(3, 13), QColor(Qt::white)) << "no tick while unchecked";

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 12));
    EXPECT_TRUE(box->isChecked());
    picture = box->grab().toImage();
    // The first stroke of the tick starts at (l + 3, t + e + 5) with e = 3.
    const QColor green = FlatRef(CXCheckBox::kTickColor);
    // With l = 0 and t = 5 this is x = 0 + 3 and y = 5 + 3 + 5 = 13.
    EXPECT_EQ(picture.pixelColor(3, 13), green);
    EXPECT_EQ(picture.pixelColor(5, 14), green) << "the strokes meet low at l + 5";
    // r is the left edge plus the width, 0 + 13, so r - 3 gives x = 10. QRect::right() would be 12
    // and lead to the wrong column.
    EXPECT_EQ(picture.pixelColor(10, 9), green) << "and rise to r - 3";
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 12));
    EXPECT_FALSE(box->isChecked());

    // Label on the left: the box 14 pixels from the right edge.
    box->SetLeftText(true);
    // The box is 13 wide and starts at 146, so it covers columns 146 to 158 and leaves the last
    // column, 159, free.
    EXPECT_EQ(box->GetBoxRect().left(), 160 - 14);
    picture = box->grab().toImage();
    EXPECT_EQ(picture.pixelColor(160 - 14, 5), FlatRef(0xBB8080));
    EXPECT_EQ(picture.pixelColor(0, 5), QColor(Qt::white)) << "the label's side";
}

// Measures how far the label reaches instead of comparing glyphs, so the test holds for whatever
// font is in use. A mark that was drawn would push the end of the label to the right.
TEST(FlatCheckBox, AMnemonicMarkUnderlinesItsLetterAndIsNotDrawn)
{
    // The label's right end: the last column with a dark pixel.
    const auto labelEnd = [](const QString& text) {
        CXCheckBox box(text);
        box.resize(200, 24);
        const QImage picture = box.grab().toImage();
        int end = -1;
        // Starts to the right of the 13 pixel wide box, whose own dark pixels would otherwise
        // count. end is overwritten for each later dark column, so the rightmost one remains, or
        // -1 when there is none.
        for (int x = 16; x < picture.width(); ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if (picture.pixelColor(x, y).lightness() < 128)
                    end = x;
            }
        }
        return end;
    };
    const int plain = labelEnd("Enable Logging");
    // Without this check a label that is not drawn at all would pass the next comparison, as -1
    // equals -1.
    ASSERT_GT(plain, 16);
    EXPECT_EQ(labelEnd("Enable &Logging"), plain);
    EXPECT_GT(labelEnd("Enable && Logging"), plain) << "a doubled mark is one ampersand";
}

TEST(FlatCheckBox, TheNormalBackgroundCanBeSetButNotToZero)
{
    CXCheckBox box("Required");
    box.resize(120, 24);
    box.SetBackgroundColor(0xCCEEFF);
    // The hover state has a background of its own in the edits; here the colour set by the caller
    // must show in that state too.
    FlatEnter(&box);
    EXPECT_EQ(box.grab().toImage().pixelColor(118, 1), FlatRef(0xCCEEFF)) << "whatever the state";
    // Zero leaves the earlier colour in place, so black cannot be chosen through this call.
    box.SetBackgroundColor(0);
    EXPECT_EQ(box.grab().toImage().pixelColor(118, 1), FlatRef(0xCCEEFF));
    // Replaces the colour set before by the palette's button colour, which also shows that the set
    // colour is not permanent.
    box.UseButtonFaceBackground();
    EXPECT_EQ(box.grab().toImage().pixelColor(118, 1), box.palette().color(QPalette::Button));
}

TEST(FlatComboBox, ItDrawsItsStateAndDropsItsListAsWideAsTheWidestItem)
{
    QWidget window;
    auto* combo = new CXComboBox(&window);
    // The combo box is far narrower than its widest item, so the width of the list cannot simply
    // come from that of the control.
    combo->setGeometry(10, 10, 80, 24);
    const QString widest = "Send the form results to the address in the field";
    combo->addItem("Short", 1);
    combo->addItem(widest, 2);
    combo->addItem("Medium length item", 3);
    window.show();

    QImage picture = combo->grab().toImage();
    EXPECT_EQ(picture.pixelColor(40, 0), FlatRef(0xBB8080));
    EXPECT_EQ(picture.pixelColor(4, 2), FlatRef(0xFFFFFF));
    // The arrow's position depends on the width of the drop button, so it is asked for. If it were
    // 18, the arrow pixel would be x = 80 - 18 + 5 + 4 = 71 and y = 9 + 2 = 11.
    const int button = combo->GetDropButtonWidth();
    // The middle of the arrow, 8 by 6 in the middle of the drop button.
    const QPoint arrow(80 - button + (button - 8) / 2 + 4, (24 - 6) / 2 + 2);
    // rgb() compares plain 8-bit values. Comparing QColor objects could fail for the same visible
    // colour, as they also compare how the colour is stored.
    EXPECT_EQ(picture.pixelColor(arrow).rgb(), combo->palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(picture.pixelColor(80 - button, 12), FlatRef(0xBB8080)) << "the drop button's outline";
    FlatFocus(combo);
    picture = combo->grab().toImage();
    EXPECT_EQ(picture.pixelColor(40, 0), FlatRef(0x000080));
    EXPECT_EQ(picture.pixelColor(arrow).rgb(), combo->palette().color(QPalette::Highlight).rgb());

    // The dropped width is checked once the list is open, while its view is laid out and has a
    // real width.
    combo->showPopup();
    // The widest text plus the width of a scroll bar plus one "0" as margin. The first two keep
    // the text readable even when a scroll bar takes its place beside it.
    const int expected = combo->fontMetrics().horizontalAdvance(widest) +
                         combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo->view()) +
                         combo->fontMetrics().horizontalAdvance("0");
    EXPECT_EQ(combo->GetDroppedWidth(), expected);
    EXPECT_GE(combo->view()->width(), expected);
    // The view may be up to 9 pixels wider than asked for; more would mean that something other
    // than the widest item sets its width.
    EXPECT_LT(combo->view()->width(), expected + 10);
    combo->hidePopup();
}

TEST(FlatComboBox, ItemDataSelectsTheLastMatchAndAnswersZeroWithoutSelection)
{
    CXComboBox combo;
    combo.addItem("Left Top", 1);
    combo.addItem("Left Center", 2);
    combo.addItem("Also Center", 2);
    // Adding the first item to an empty QComboBox selects it, so the selection has to be cleared
    // before the case without one can be checked.
    combo.setCurrentIndex(-1);
    // Callers cannot tell this answer from that of an item whose data is 0.
    EXPECT_EQ(combo.GetSelectedItemData(), 0);
    // The items at index 1 and 2 both have the data 2; the search does not stop at the first, so
    // index 2 is selected.
    combo.SelectItemWithData(2);
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(combo.GetSelectedItemData(), 2);
    // No item has the data 9, and the selection stays where it was instead of being cleared.
    combo.SelectItemWithData(9);
    EXPECT_EQ(combo.currentIndex(), 2);
}

TEST(ComboCompletion, TypingCompletesWithTheFirstItemAndBackspaceDoesNot)
{
    CComboCompletion combo;
    combo.addItems({"Banana", "apple pie", "Apricot", "apple"});
    // Adding items selects the first one and puts "Banana" into the edit, so it is emptied before
    // the typing starts.
    combo.setEditText(QString());
    QLineEdit* edit = combo.lineEdit();

    // "apple pie", "Apricot" and "apple" all begin with these letters. The first in the list wins,
    // neither the shortest nor the first by alphabet, and its spelling replaces the typed
    // capitals.
    QTest::keyClicks(edit, "AP");
    EXPECT_EQ(edit->text(), "apple pie") << "the first in list order, case ignored";
    // Only the part that was not typed is selected: 9 characters less the 2 typed leave 7. The
    // next key therefore replaces the completion and not the user's own letters.
    EXPECT_EQ(edit->selectedText(), "ple pie");
    EXPECT_EQ(edit->selectionStart(), 2);

    // Backspace deletes the selected rest. If the remaining "ap" were completed again, the user
    // could never shorten the text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "ap") << "the completed rest removed, nothing completed again";
    EXPECT_FALSE(edit->hasSelectedText());

    // "apr" now fits only "Apricot", so the completion moves on to another item than before.
    QTest::keyClicks(edit, "r");
    EXPECT_EQ(edit->text(), "Apricot");
    EXPECT_EQ(edit->selectedText(), "icot");

    // Typing over the selection with no match keeps what was typed.
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "Aprx");

    // With the completion on, "ba" would become "Banana"; switched off, the typed text stays as it
    // is.
    combo.EnableCompletion(0);
    edit->clear();
    QTest::keyClicks(edit, "ba");
    EXPECT_EQ(edit->text(), "ba");
}

TEST(ComboCompletion, CuttingTheWholeTextFillsInNoItem)
{
    CComboCompletion combo;
    combo.addItems({"Banana", "Cherry"});
    combo.setEditText(QString());
    QLineEdit* edit = combo.lineEdit();
    QTest::keyClicks(edit, "ch");
    ASSERT_EQ(edit->text(), "Cherry");
    edit->selectAll();
    // Cutting leaves an empty text, and an empty text is the beginning of every item. Completing
    // it would put "Banana" in at once, so cutting has to count as a deletion, as Backspace does.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "");
}

namespace {
// Builds ten rows with the focus item at row 4 and the given rows selected. The lists in these
// tests do not select row 4, so a key handler that started from the focus item would give other
// results.
CXListControl* MakeKeyList(QWidget* parent, const QList<int>& selected)
{
    auto* list = new CXListControl(parent);
    list->setColumnCount(2);
    for (int i = 0; i < 10; ++i)
        list->addTopLevelItem(new QTreeWidgetItem({QString("Field %1").arg(i), "text"}));
    // NoUpdate keeps the selection as it is; without it, making row 4 current could select it as
    // well.
    list->setCurrentItem(list->topLevelItem(4), 0, QItemSelectionModel::NoUpdate);
    for (int row : selected)
        list->topLevelItem(row)->setSelected(true);
    return list;
}

// The rows come in ascending order whatever the order of selecting, so the result can be compared
// directly with a sorted list.
QList<int> KeyListSelection(const CXListControl* list)
{
    QList<int> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            rows.append(i);
    return rows;
}
} // namespace

TEST(FlatListControl, UpAndDownMoveTheSelectionNextToTheSelectedItems)
{
    struct SCase
    {
        QList<int> selected;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<int> expected;
    };
    // Up goes to the row above the first selected one, Down to the row below the last: from {2, 5}
    // to 1 or 6. Shift adds that row instead of replacing the selection. At either end nothing
    // changes, and with nothing selected Down takes row 0 while Up does nothing.
    const SCase cases[] = {
        {{2, 5}, Qt::Key_Up, Qt::NoModifier, {1}},
        {{2, 5}, Qt::Key_Down, Qt::NoModifier, {6}},
        {{2, 5}, Qt::Key_Up, Qt::ShiftModifier, {1, 2, 5}},
        {{2, 5}, Qt::Key_Down, Qt::ShiftModifier, {2, 5, 6}},
        {{0, 3}, Qt::Key_Up, Qt::NoModifier, {0, 3}},
        {{9}, Qt::Key_Down, Qt::NoModifier, {9}},
        {{}, Qt::Key_Down, Qt::NoModifier, {0}},
        {{}, Qt::Key_Up, Qt::NoModifier, {}},
    };
    for (const SCase& c : cases) {
        QWidget window;
        CXListControl* list = MakeKeyList(&window, c.selected);
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(KeyListSelection(list), c.expected) << c.selected.size() << " " << c.key;
        EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 4) << "the focus item stays";
    }
    // With Ctrl the list's own handling moves the focus item alone.
    QWidget window;
    CXListControl* list = MakeKeyList(&window, {2, 5});
    // Row 5 is already selected, so the unchanged {2, 5} and the move from 4 to 5 show that only
    // the focus item went on.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(KeyListSelection(list), (QList<int>{2, 5}));
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 5);
}

namespace {
// Gives rows a fixed height of 40, so the height of a row tells which drawer is in use.
class CTallRowDrawer : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(50, 40); }
};
} // namespace

TEST(FlatListBox, ItemsAreDrawnByTheGivenDrawerUntilItIsTakenAway)
{
    QWidget window;
    auto* list = new CXListBox(&window);
    list->setGeometry(0, 0, 150, 200);
    list->addItems({"Arial", "Verdana"});
    window.show();
    // The list's own row height depends on font and style, so it is measured here and compared
    // later instead of being written as a number.
    const int ownHeight = list->visualItemRect(list->item(0)).height();
    CTallRowDrawer drawer;
    list->SetItemDrawer(&drawer);
    // Lays the items out again, so that the row rectangles read next come from the size hints of
    // the new drawer and not from the earlier layout.
    list->doItemsLayout();
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 40);
    // The drawer is a local object that is destroyed before the window and its list, so it is
    // taken away while it still exists.
    list->SetItemDrawer(nullptr);
    list->doItemsLayout();
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), ownHeight);
    EXPECT_EQ(list->grab().toImage().pixelColor(75, 0), FlatRef(0xBB8080));

    auto* nice = new CNiceListBox(&window);
    nice->setGeometry(0, 0, 150, 200);
    nice->addItems({"name", "email"});
    // A child created after its window was shown stays hidden until it is shown itself.
    nice->show();
    EXPECT_EQ(nice->visualItemRect(nice->item(1)).height(), CNiceListBox::kRowHeight);
}

TEST(CustomCtlColor, TheFlatControlsPaintTheirOwnColoursAndOtherWidgetsDoNot)
{
    QWidget window;
    const QList<QWidget*> flat = {new CXEdit(&window),
                                  new CXMultiLineEdit(&window),
                                  new CXComboBox(&window),
                                  new CXCheckBox("x", &window),
                                  new CXListBox(&window),
                                  new CXListControl(&window),
                                  new CQletButton("OK", &window),
                                  new CToolButton("T", &window)};
    for (QWidget* control : flat)
        EXPECT_TRUE(BvnHasCustomCtlColor(control)) << control->metaObject()->className();
    // The hyperlink is one of the program's own controls but belongs with the plain widgets here,
    // so the answer does not simply follow from being a custom class.
    const QList<QWidget*> plain = {new QLineEdit(&window), new QLabel("x", &window),
                                   new CQletHyperLink("https://example.org", &window),
                                   new QComboBox(&window)};
    for (QWidget* control : plain)
        EXPECT_FALSE(BvnHasCustomCtlColor(control)) << control->metaObject()->className();
}

namespace {
// Puts a plain edit and a flat edit of the same size into one dialog, so a single picture shows
// how the dialog treats either kind.
class CFlatOnWhiteDialog : public CXDialog
{
public:
    CFlatOnWhiteDialog() : CXDialog(2907) {}

protected:
    bool OnInitDialog() override
    {
        resize(240, 90);
        // The plain edit comes first and takes the focus.
        auto* plain = new QLineEdit(this);
        plain->setObjectName("1241");
        plain->setGeometry(10, 50, 200, 26);
        auto* edit = new CXEdit(this);
        edit->setObjectName("1240");
        edit->setGeometry(10, 10, 200, 26);
        return true;
    }
};
} // namespace

TEST(CustomCtlColor, AWhiteDialogLeavesTheFlatEditItsOwnColours)
{
    // The palette belongs to the whole application and would change the colours of later tests, so
    // it is put back at the end.
    const QPalette saved = QApplication::palette();
    QPalette system = saved;
    // A tinted base colour, because with a white one the flat edit's own white background could
    // not be told from the system's.
    system.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE0));
    QApplication::setPalette(system);
    CFlatOnWhiteDialog dialog;
    // DoModal() does not return while the dialog is open, so the checks have to be queued before
    // it and the queued function has to close the dialog.
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        const QImage picture = shown->grab().toImage();
        // The flat edit starts at (10, 10), so this is its own pixel (190, 13), the one read for
        // the background in the state test. The plain edit starts 40 lower, hence y = 63 below.
        EXPECT_EQ(picture.pixelColor(200, 23), FlatRef(0xFFFFFF)) << "the flat edit's own normal background";
        EXPECT_EQ(picture.pixelColor(10, 10), FlatRef(0xBB8080));
        EXPECT_EQ(picture.pixelColor(200, 63), QColor(0xFF, 0xFF, 0xE0)) << "a plain edit keeps the system's";
        EXPECT_FALSE(BvnSaveWidgetPicture(shown, "widgetry").isEmpty());
        shown->reject();
    });
    dialog.DoModal();
    QApplication::setPalette(saved);
}
