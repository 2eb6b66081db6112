#pragma once

class QWidget;

// Where the keys go when a page or a box opens: the first enabled, visible
// input of page that takes the focus by Tab (an edit, a list, a check box:
// not a tab, a push button or a link) gets it, else its first such control
// of any kind; page itself when it has none. A choice of radio buttons is
// entered at its chosen one.
void BvnGrabPageFocus(QWidget* page);
