/*
 * Brings a control into view by clicking scroll bars as a user would. Each round measures afresh
 * what can be seen, compares the wanted part with it, and clicks one bar, until the part fits or a
 * click changes nothing.
 */
#include "WindowScrolling.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

namespace {
QScrollBar* ShownBar(QWidget* window, Qt::Orientation orientation)
{
    for (QScrollBar* bar : window->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->orientation() == orientation && bar->isVisible())
            return bar;
    return nullptr;
}
} // namespace

bool BvnScrollIntoSight(QWidget* window, QWidget* control, QRect part)
{
    if (part.isEmpty())
        part = control->rect();
    // Far more clicks than any window here needs; a bar at its end stops
    // the walk before.
    for (int click = 0; click < 200; ++click) {
        // Lets the previous click's pending events run before positions are measured again.
        QCoreApplication::processEvents();
        if (!control->isVisible())
            return false;
        QScrollBar* down = ShownBar(window, Qt::Vertical);
        QScrollBar* across = ShownBar(window, Qt::Horizontal);
        QRect visible(0, 0, window->width() - (down ? down->width() : 0),
                      window->height() - (across ? across->height() : 0));
        // What the window's parents cut off is not seen either.
        for (QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget()) {
            // The parent's area in window's coordinates: with window at (10, 20) in a 100 by 80
            // parent it is (-10, -20, 100, 80), which leaves x up to 89 and y up to 59.
            visible &= QRect(window->mapFrom(parent, QPoint(0, 0)), parent->size());
            if (parent->isWindow())
                break;
        }
        const QRect place = part.translated(control->mapTo(window, QPoint(0, 0)));
        if (visible.contains(place))
            return true;
        QScrollBar* bar = nullptr;
        QPoint end;
        // Vertical comes first; the horizontal bar gets its turn once the height fits. A part
        // sticking out both above and below is taken upwards.
        if (down && (place.bottom() > visible.bottom() || place.top() < 0)) {
            bar = down;
            end = QPoint(down->width() / 2, place.top() < 0 ? 2 : down->height() - 3);
        } else if (across && (place.right() > visible.right() || place.left() < 0)) {
            bar = across;
            end = QPoint(place.left() < 0 ? 2 : across->width() - 3, across->height() / 2);
        }
        if (!bar)
            return false;
        const int before = bar->value();
        QTest::mouseClick(bar, Qt::LeftButton, {}, end);
        // An unmoved value means the bar is at its end, so more clicks would change nothing.
        if (bar->value() == before)
            return false;
    }
    return false;
}
