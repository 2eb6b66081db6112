#pragma once

#include <QString>

class QWidget;

// The text of a window as the window's own text was read and written: the
// text of an edit (single or multi-line), label, button or combo box (its edit
// text, or for a list-only one its current item); any other widget's title.
QString BvnGetWindowText(const QWidget* window);
// A list-only combo box selects the item with that text, when it has one.
void BvnSetWindowText(QWidget* window, const QString& text);

// A shown text as a screen reader should speak it: without the mnemonic's
// "&" ("&&" is one "&"), the accelerator after a tab and the blanks that pad
// it ("  &New\tCtrl+N " is "New").
QString BvnAccessibleText(const QString& shown);

// Hides a control that stays hidden (a link to a page that is not there) and
// takes its texts away: a screen reader walks hidden controls too, and would
// speak what the window never draws.
void BvnHideWithItsTexts(QWidget* control);
