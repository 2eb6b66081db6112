/*
 * Draws scroll bars and the menu bar item that has the keys in its own way, and hands other
 * drawing to the base style. The constructor records whether that base is the stock style, and
 * both draw overrides pass the call on unchanged when it is not. InstallOnApplication is the way
 * in: it wraps the application's current style if that is the stock one.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {
bool IsStockStyle(const QString& name)
{
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

// The halves are cut to whole numbers, so 255 and 240 give 247. Alpha is not carried over; the
// result is opaque.
QColor Mixed(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}
} // namespace

CAppStyle::CAppStyle(const QString& baseKey) : QProxyStyle(baseKey)
{
    // Kept as a flag because the draw methods need the answer at each paint.
    m_bOnStockStyle = IsStockStyle(baseStyle()->name());
}

void CAppStyle::InstallOnApplication()
{
    QStyle* current = QApplication::style();
    // The cast keeps a second call from wrapping the program's style in itself.
    if (qobject_cast<CAppStyle*>(current) || !IsStockStyle(current->name()))
        return;
    // The base is created anew from its name, because setStyle may delete the style it replaces.
    // The application takes ownership of the new one.
    QApplication::setStyle(new CAppStyle(current->name()));
}

void CAppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && m_bOnStockStyle && (item->state & State_Selected) &&
        qobject_cast<const QMenuBar*>(widget) && widget->hasFocus()) {
        // The keys are on the menu bar (Alt alone, or Left and Right between
        // its menus): its item is drawn as while its menu is open.
        QStyleOptionMenuItem keyed = *item;
        // The option is const, so the extra state goes on a copy.
        keyed.state |= State_Sunken;
        QProxyStyle::drawControl(element, &keyed, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void CAppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !m_bOnStockStyle) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The arrow buttons as the stock style draws them; the groove and the
    // thumb of our own.
    QStyleOptionSlider arrows = *bar;
    // Masking the copy leaves the stock style only the arrow buttons that were asked for, so it
    // paints no groove or thumb beneath ours.
    arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);

    const QPalette& palette = bar->palette;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    painter->save();
    // Asked through proxy(), so a style wrapped around this one can still change the geometry.
    const QRect groove = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarGroove, widget);
    if (bar->subControls & SC_ScrollBarGroove) {
        painter->fillRect(groove, Mixed(palette.color(QPalette::Window), palette.color(QPalette::Base)));
        // A hairline on the side of the scrolled content.
        painter->setPen(palette.color(QPalette::Midlight));
        painter->drawLine(horizontal ? QLine(groove.topLeft(), groove.topRight())
                                     : QLine(groove.topLeft(), groove.bottomLeft()));
    }
    const QRect slider = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    // With maximum equal to minimum there is nothing to scroll, and no thumb is drawn.
    if ((bar->subControls & SC_ScrollBarSlider) && slider.isValid() && bar->maximum > bar->minimum) {
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        QColor thumb = palette.color(QPalette::Mid);
        // The order decides: disabled wins over pressed, and pressed over hovered.
        if (!(bar->state & State_Enabled))
            thumb = palette.color(QPalette::Midlight);
        else if (active && (bar->state & State_Sunken))
            thumb = palette.color(QPalette::Dark).darker(125);
        else if (active && (bar->state & State_MouseOver))
            thumb = palette.color(QPalette::Dark);
        // Inset across the bar, so the groove shows on both sides.
        const int inset = qMax(2, (horizontal ? slider.height() : slider.width()) / 5);
        // A vertical thumb 14 wide gets an inset of 2, so the shape is 10 wide with a radius of 5,
        // which makes its ends round.
        const QRectF shape = QRectF(slider).adjusted(horizontal ? 1 : inset, horizontal ? inset : 1,
                                                     horizontal ? -1 : -inset, horizontal ? -inset : -1);
        const qreal radius = (horizontal ? shape.height() : shape.width()) / 2;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(thumb);
        painter->drawRoundedRect(shape, radius, radius);
    }
    painter->restore();
}
