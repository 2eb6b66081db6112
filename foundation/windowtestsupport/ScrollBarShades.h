#pragma once

#include <QStyleOptionSlider>

class QImage;
class QScrollArea;
class QScrollBar;
class QString;

// Fills area with a label far taller than it, shows it at 240 x 300 and
// waits until it is on screen: its vertical bar then shows, thumb at the start.
bool BvnShowTallScrollArea(QScrollArea& area, const QString& text);

// The style option a scroll bar paints itself with (every part asked for).
QStyleOptionSlider BvnScrollBarOption(const QScrollBar* bar);

// The grey (0 black to 255 white) of a scroll bar's thumb at its middle and
// of its groove halfway between the thumb's far end and the groove's, in
// image: the bar as drawn (QWidget::grab), in the bar's own coordinates.
// The groove needs room beyond the thumb (a bar at its start).
struct SScrollBarGreys
{
    int thumb = -1;
    int groove = -1;
};
SScrollBarGreys BvnScrollBarGreys(const QScrollBar* bar, const QImage& image);
