#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QBrush;
class QImage;
class QPainter;
class QPainterPath;

// Draws image into the rectangle left, top, right, bottom (right and bottom
// exclusive), scaled down to fit with its proportions kept, never enlarged;
// hAlign and vAlign (per cent) place it in the room left over: 50, 50 centres it.
void DrawImageFitted(QPainter& painter, const QImage& image, double left, double top, double right,
                     double bottom, double hAlign, double vAlign);

// How the corner size of FillRoundedRect counts.
enum class ECornerUnit {
    Pixels,  // a radius: the diameter is twice the size
    Percent, // per cent of the shorter side, rounded up
};

// The diameter of the corner arcs of a rectangle, at most its width and height.
int BvnRoundedCornerDiameter(double width, double height, int cornerSize, ECornerUnit unit);
// The outline: four quarter circles of the diameter, joined. At a diameter of
// 20 the right and bottom arcs are 21 across and the shape one pixel narrower
// and lower, as the program always drew it.
QPainterPath BvnRoundedRectPath(const QRectF& rect, int diameter);

// Fills the rounded rectangle with brush (inside clip when one is given) and,
// when outline is given and outlineWidth is above 0, draws its outline
// centred on the path. Whole coordinates are pixel centres: the outline of
// 0, 0, w - 1, h - 1 lies on the outer pixels of a w by h area. The painter
// is left as it was.
void FillRoundedRect(QPainter& painter, const QBrush& brush, const QRectF& rect, int cornerSize,
                     ECornerUnit unit, std::optional<QColor> outline = std::nullopt, double outlineWidth = 0,
                     std::optional<QRectF> clip = std::nullopt);
