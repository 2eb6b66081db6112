#pragma once

class QWidget;

// Where the keys go when a page or a box opens: the first enabled, visible
// input of page that takes the focus by Tab (an edit, a list, a check box:
// not a tab, a push button or a link) gets it, else its first such control
// of any kind; page itself when it has none. A choice of radio buttons is
// entered at its chosen one; the text of a box is selected, so typing
// replaces it.
void BvnGrabPageFocus(QWidget* page);

// Everywhere, a choice of radio buttons with a chosen one is one Tab stop,
// that button: Tab enters it there, never at a button not chosen where Space
// would change the choice; the arrows move and choose within it.
// A text of links (a label whose links the keys follow) is entered by Tab
// at its first link and by Shift+Tab at its last, one stop per link.
