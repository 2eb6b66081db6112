#pragma once

#include <QRect>

class QWidget;

// Scrolls window with its own scroll bars (its direct QScrollBar children),
// a mouse click at the end of a bar that leads towards control at a time,
// until part of control (all of it when part is empty; in control's
// coordinates) lies whole in the part of window the bars leave uncovered
// and its parents do not cut off.
// False when control is hidden or no bar leads further.
bool BvnScrollIntoSight(QWidget* window, QWidget* control, QRect part = QRect());
