#pragma once

#include <QRect>

// A rectangle as the stored formats keep it: left, top, right and bottom, with
// right and bottom exclusive (width = right - left). QRect::right() is
// left + width - 1, so convert only through these helpers.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const CRect& other) const = default;

    static CRect FromQRect(const QRect& r)
    {
        return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
};
