/*
 * Helps tests check that a scroll bar's thumb and groove differ in brightness. One function puts
 * up a window whose vertical bar has room to scroll, another rebuilds the bar's style option, and
 * the last uses that option to ask the style where the parts lie and samples one pixel of each.
 */
#include "ScrollBarShades.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

bool BvnShowTallScrollArea(QScrollArea& area, const QString& text)
{
    auto* content = new QLabel(text);
    content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content->setFixedSize(200, 2000);
    // The scroll area takes ownership of the label.
    area.setWidget(content);
    area.resize(240, 300);
    area.show();
    return QTest::qWaitForWindowExposed(&area);
}

QStyleOptionSlider BvnScrollBarOption(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return option;
}

SScrollBarGreys BvnScrollBarGreys(const QScrollBar* bar, const QImage& image)
{
    const QStyleOptionSlider option = BvnScrollBarOption(bar);
    const auto part = [&](QStyle::SubControl control) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    };
    const QRect slider = part(QStyle::SC_ScrollBarSlider);
    const QRect groove = part(QStyle::SC_ScrollBarGroove);
    // Without a usable layout both greys stay at -1, which no real pixel gives.
    if (!groove.contains(slider))
        return {};
    // With a vertical thumb ending at 60 and a groove ending at 280, the sample is taken at y =
    // 170, in the middle of the thumb's width.
    const QPoint beyond = bar->orientation() == Qt::Vertical
                              ? QPoint(slider.center().x(), (slider.bottom() + groove.bottom()) / 2)
                              : QPoint((slider.right() + groove.right()) / 2, slider.center().y());
    // With the thumb at the far end both ends meet, the midpoint falls on the thumb itself, and no
    // groove can be measured.
    if (!groove.contains(beyond) || slider.contains(beyond))
        return {};
    return {qGray(image.pixel(slider.center())), qGray(image.pixel(beyond))};
}
