#pragma once

class QWidget;

// The windows of the wizards and progress windows keep the proportions of
// their dialog templates: dialog units become pixels by the base units of the
// templates' 8-point dialog font (6 by 13 pixels for 4 by 8 units), rounded
// to the nearest pixel.
constexpr int DluToPixelsX(int dlu)
{
    return (dlu * 6 * 2 + 4) / (4 * 2);
}

constexpr int DluToPixelsY(int dlu)
{
    return (dlu * 13 * 2 + 8) / (8 * 2);
}

// Centres a window over its owner's window, or on its screen without one.
void CentreWindowOnOwner(QWidget* window);
