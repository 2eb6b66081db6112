/*
 * Centres a window's frame on its owner's top-level window or on the screen's available area.
 */
#include "WizWindowGeometry.h"

#include <QScreen>
#include <QWidget>

void CentreWindowOnOwner(QWidget* window)
{
    QRect area;
    if (QWidget* owner = window->parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = window->screen())
        area = screen->availableGeometry();
    // A shown window's frame counts; move() places the frame.
    const QSize size = window->frameGeometry().size();
    // With neither owner nor screen the area stays invalid, and the window is not moved.
    if (area.isValid())
        window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}
