#pragma once

#include <QColor>

// The user interface keeps its colours as the stored formats do, COLORREF
// values 0x00BBGGRR; they become QColor only for drawing.
inline QColor BvnColorFromRef(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}
