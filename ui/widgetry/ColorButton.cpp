#include "ColorButton.h"

#include <QColorDialog>
#include <QPainter>

#include "ColorRef.h"
#include "PromptService.h"

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CColorButton::ChooseColor);
}

CColorButton::~CColorButton() = default;

void CColorButton::SetColor(quint32 color)
{
    m_crColor = color;
    update();
}

QRect CColorButton::GetSwatchRect() const
{
    return rect().adjusted(5, 5, -5, -5);
}

void CColorButton::ChooseColor()
{
    QColorDialog dialog(BvnColorFromRef(m_crColor), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return;
    SetColor(BvnColorToRef(dialog.selectedColor()));
    emit ColorChosen(m_crColor, objectName().toInt());
}

void CColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect swatch = GetSwatchRect();
    painter.fillRect(swatch, BvnColorFromRef(m_crColor));
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
