#pragma once

#include <QProxyStyle>

// The program's style: the platform's own, except that on the stock style
// ("Fusion", which a desktop without a style of its own gets) scroll bars
// read as common desktops draw them: a light groove with a mid-grey thumb
// that darkens under the mouse and darker still while dragged. The stock
// style draws a white thumb on a grey groove, which reads as inverted.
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

private:
    bool m_bOwnScrollBars = false;
};
