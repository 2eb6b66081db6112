#pragma once

#include <QColor>

// Colours are kept as the stored formats keep them, COLORREF
// values 0x00BBGGRR; they become QColor only for drawing.
inline QColor BvnColorFromRef(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// The COLORREF of a colour drawn or chosen; its alpha is dropped.
inline quint32 BvnColorToRef(const QColor& color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}
