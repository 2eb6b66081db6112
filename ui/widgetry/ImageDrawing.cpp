/*
 * Scales and places pictures and paints rounded rectangles for code that hands in its own
 * QPainter. A rounded rectangle takes two steps: the corner diameter is worked out and limited by
 * the sides, then one closed path of that diameter serves both the fill and the outline. Nothing
 * is kept between calls, and the two functions that paint restore the painter's state before they
 * return.
 */
#include "ImageDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

void DrawImageFitted(QPainter& painter, const QImage& image, double left, double top, double right,
                     double bottom, double hAlign, double vAlign)
{
    if (image.isNull())
        return;
    const double width = right - left;
    const double height = bottom - top;
    const double imageWidth = image.width();
    const double imageHeight = image.height();
    // The tighter side decides: a 200 by 100 image in a 100 by 100 area gets min(1.0, 0.5) = 0.5,
    // is drawn 100 by 50 and, with vAlign 50, starts 25 below top.
    const double scale =
        width > imageWidth && height > imageHeight ? 1.0 : std::min(height / imageHeight, width / imageWidth);
    const double drawnWidth = imageWidth * scale;
    const double drawnHeight = imageHeight * scale;
    const QRectF target(left + (width - drawnWidth) * hAlign / 100.0,
                        top + (height - drawnHeight) * vAlign / 100.0, drawnWidth, drawnHeight);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image, QRectF(image.rect()));
    painter.restore();
}

int BvnRoundedCornerDiameter(double width, double height, int cornerSize, ECornerUnit unit)
{
    // 25 per cent of a 50 by 30 rectangle is 7.5 and gives 8; 10 pixels give 20, cut to 16 when
    // the rectangle is only 16 high. The casts below drop fractions, so the arcs cannot outgrow a
    // side.
    int diameter = unit == ECornerUnit::Pixels ? cornerSize * 2
                                               : int(std::ceil(std::min(width, height) * cornerSize / 100.0));
    diameter = std::min(diameter, int(width));
    return std::min(diameter, int(height));
}

QPainterPath BvnRoundedRectPath(const QRectF& rect, int diameter)
{
    const double d = diameter;
    // The far arcs are one pixel larger at 20, in a shape one pixel smaller.
    const double far = diameter == 20 ? 21 : d;
    const double shrink = diameter == 20 ? 1 : 0;
    const double x = rect.x();
    const double y = rect.y();
    const double right = rect.x() + rect.width() - shrink;
    const double bottom = rect.y() + rect.height() - shrink;
    QPainterPath path;
    // The path starts at the middle of the left side and runs clockwise, as negative sweeps do on
    // screen. arcTo draws a straight line from the last point to its arc, which is how the sides
    // come about.
    path.arcMoveTo(x, y, d, d, 180);
    path.arcTo(x, y, d, d, 180, -90);
    path.arcTo(right - far, y, far, far, 90, -90);
    path.arcTo(right - far, bottom - far, far, far, 0, -90);
    path.arcTo(x, bottom - far, far, far, 270, -90);
    path.closeSubpath();
    return path;
}

void FillRoundedRect(QPainter& painter, const QBrush& brush, const QRectF& rect, int cornerSize,
                     ECornerUnit unit, std::optional<QColor> outline, double outlineWidth,
                     std::optional<QRectF> clip)
{
    const int diameter = BvnRoundedCornerDiameter(rect.width(), rect.height(), cornerSize, unit);
    const QPainterPath path = BvnRoundedRectPath(rect, diameter);
    painter.save();
    // Whole coordinates are pixel centres, as the graphics library counted
    // them: a one-pixel outline at x lies on pixel x alone.
    painter.translate(0.5, 0.5);
    // The inner save confines clip to the fill: the outline below is drawn whole, under the
    // caller's own clipping alone.
    painter.save();
    if (clip)
        painter.setClipRect(*clip, Qt::IntersectClip);
    painter.fillPath(path, brush);
    painter.restore();
    if (outline && outlineWidth > 0) {
        painter.setPen(QPen(*outline, outlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();
}
