#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QWidget>

// Dialog units of the window's font in pixels: a quarter of the average
// character width across and an eighth of the line height down. Dialogs take
// their sizes and fixed positions from the units their templates give.
inline QSize BvnDialogUnits(const QWidget* window, int cx, int cy)
{
    const QFontMetrics metrics(window->font());
    return QSize(cx * metrics.averageCharWidth() / 4, cy * metrics.height() / 8);
}

inline QRect BvnDialogRect(const QWidget* window, int x, int y, int cx, int cy)
{
    const QSize topLeft = BvnDialogUnits(window, x, y);
    return QRect(QPoint(topLeft.width(), topLeft.height()), BvnDialogUnits(window, cx, cy));
}
