#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <Qt>

#include "Rect.h"

class QPainter;

// Small helpers of the canvas: its rounding, the rectangle operations the
// stored rectangles (CRect, exclusive right and bottom) need, and drawing a
// rectangle as the canvas draws objects and handles.
namespace DiagramHelpers {

// x + 0.5 truncated toward zero: how page units become whole numbers.
inline int Rnd(double x)
{
    return int(x + 0.5);
}

// Left not greater than right, top not greater than bottom.
inline CRect Normalized(const CRect& r)
{
    return CRect(qMin(r.left, r.right), qMin(r.top, r.bottom), qMax(r.left, r.right), qMax(r.top, r.bottom));
}

// The right and bottom edges are outside.
inline bool Contains(const CRect& r, const QPoint& p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

inline CRect Offset(const CRect& r, int dx, int dy)
{
    return CRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

inline CRect Inflate(const CRect& r, int dx, int dy)
{
    return CRect(r.left - dx, r.top - dy, r.right + dx, r.bottom + dy);
}

inline bool IsEmpty(const CRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// A colour kept as 0x00BBGGRR.
inline QColor ToQColor(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The handle (hit code 2 to 9) of markerSize anchored on rect's corners and
// edge middles; any other code gives rect itself.
CRect HandleRect(int hit, const CRect& rect, const QSize& markerSize);

// The resize cursor of a handle (hit code 2 to 9); the arrow for any other code.
Qt::CursorShape HandleCursor(int hit);

// The rectangle filled with the painter's brush and outlined with its pen,
// covering the pixels from left and top up to, not including, right and
// bottom.
void PaintRectangle(QPainter* painter, const CRect& r);

} // namespace DiagramHelpers
