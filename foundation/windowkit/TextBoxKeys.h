#pragma once

class QWidget;

// Tab in a box of text (a QPlainTextEdit or QTextEdit; anything else is left
// as it is) where a tab is text (HTML and code): Tab types it; Ctrl+Tab and
// Ctrl+Shift+Tab go on to the next and the previous control instead. (Where
// a tab is not text, the box's tabChangesFocus is set.)
void BvnCtrlTabLeavesTextBox(QWidget* box);

// In every dialog of the program, Ctrl+Tab and Ctrl+Shift+Tab that no
// control took turn the dialog's tabs to the next and the previous one,
// wherever the focus is.

// A box the user types over (a line or spin box, an editable combo box, a
// box of several lines whose Tab goes on): its text is selected whole when
// its window opens with the keys in it and when Tab, Shift+Tab or an access
// key enters it, so typing replaces a default or earlier text. Boxes of code
// (where Tab is text) and read-only boxes keep their cursor.
bool BvnIsTypedOverBox(const QWidget* widget);
// Selects the whole text of box when it is such a box; false otherwise.
bool BvnSelectTypedOverText(QWidget* box);

// Everywhere, Return and keypad Enter on a focused push or tool button
// click that button, as Space does, never the window's default button.
