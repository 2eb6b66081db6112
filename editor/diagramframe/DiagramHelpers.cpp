/*
 * Places the canvas's handles, picks their resize cursors and paints rectangles, and gives the
 * abstract interfaces their destructor bodies. The functions keep no state and need no call order.
 * Both switches read the same hit codes, so a new handle needs a case in each.
 */
#include "DiagramHelpers.h"

#include <QPainter>

#include "DiagramEntity.h"
#include "IValidationErrorHandler.h"
#include "VisualElementInterfaces.h"

// Destroying a derived object runs these bodies, so even the purely abstract interfaces need them
// to link.
IObjectWithProprtiesBox::~IObjectWithProprtiesBox() = default;
IEntityPropertyContainer::~IEntityPropertyContainer() = default;
IDigramContainer::~IDigramContainer() = default;
IDiagramEditor::~IDiagramEditor() = default;
IValidationErrorHandler::~IValidationErrorHandler() = default;
IPreviewElement::~IPreviewElement() = default;
IPreviewElementFactory::~IPreviewElementFactory() = default;

namespace DiagramHelpers {

CRect HandleRect(int hit, const CRect& rect, const QSize& markerSize)
{
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    // Adding half the width to the left edge avoids the sum l + r; 10 and 21 give 10 + 5 = 15.
    const int centreX = l + (r - l) / 2;
    const int centreY = t + (b - t) / 2;
    QPoint anchor;
    switch (hit) {
    case DEHT_TOPLEFT:
        anchor = QPoint(l, t);
        break;
    case DEHT_TOPMIDDLE:
        anchor = QPoint(centreX, t);
        break;
    case DEHT_TOPRIGHT:
        anchor = QPoint(r, t);
        break;
    case DEHT_BOTTOMLEFT:
        anchor = QPoint(l, b);
        break;
    case DEHT_BOTTOMMIDDLE:
        anchor = QPoint(centreX, b);
        break;
    case DEHT_BOTTOMRIGHT:
        anchor = QPoint(r, b);
        break;
    case DEHT_LEFTMIDDLE:
        anchor = QPoint(l, centreY);
        break;
    case DEHT_RIGHTMIDDLE:
        anchor = QPoint(r, centreY);
        break;
    default:
        return rect;
    }
    // Halving drops an odd unit: a marker 7 wide gives a handle 6 wide.
    const int hx = markerSize.width() / 2;
    const int hy = markerSize.height() / 2;
    return CRect(anchor.x() - hx, anchor.y() - hy, anchor.x() + hx, anchor.y() + hy);
}

Qt::CursorShape HandleCursor(int hit)
{
    switch (hit) {
    case DEHT_TOPLEFT:
    case DEHT_BOTTOMRIGHT:
        return Qt::SizeFDiagCursor;
    case DEHT_TOPMIDDLE:
    case DEHT_BOTTOMMIDDLE:
        return Qt::SizeVerCursor;
    case DEHT_TOPRIGHT:
    case DEHT_BOTTOMLEFT:
        return Qt::SizeBDiagCursor;
    case DEHT_LEFTMIDDLE:
    case DEHT_RIGHTMIDDLE:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void PaintRectangle(QPainter* painter, const CRect& r)
{
    const CRect n = Normalized(r);
    if (n.Width() < 1 || n.Height() < 1)
        return;
    // A one-pixel outline reaches one pixel past the given width: edges 10 and 20 pass 9 and cover
    // 10 to 19.
    painter->drawRect(QRect(n.left, n.top, n.Width() - 1, n.Height() - 1));
}

} // namespace DiagramHelpers
