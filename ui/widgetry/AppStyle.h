#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that on the stock style
// ("Fusion", which a desktop without a style of its own gets) scroll bars
// read as common desktops draw them: a light groove with a mid-grey thumb
// that darkens under the mouse and darker still while dragged. The stock
// style draws a white thumb on a grey groove, which reads as inverted. And
// the menu bar's item the keys are on (Alt alone puts them on the first
// menu) is drawn highlighted, as while its menu is open; the stock style
// draws nothing there, so the keys seem to be nowhere.
class CAppStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // baseKey: the style to draw on, by its factory name.
    explicit CAppStyle(const QString& baseKey);

    // Puts the program's style on the application (which must exist) when
    // its style is the stock one; any other style stays as it is.
    static void InstallOnApplication();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    // Whether the style drawn on is the stock one.
    bool m_bOnStockStyle = false;
};
