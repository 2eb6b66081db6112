/*
 * Paints a label's text as a font sample. The style struct is read afresh on each paint, so a
 * change to it shows only after the owner asks for a repaint.
 */
#include "DrawStringStatic.h"

#include <QPainter>

#include <algorithm>

#include "ColorRef.h"

CDrawStringStatic::CDrawStringStatic(QWidget* parent) : QLabel(parent)
{
    // Qt then skips erasing the background, so paintEvent must fill the whole rectangle itself
    // before drawing the text.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDrawStringStatic::~CDrawStringStatic() = default;

QFont CDrawStringStatic::GetSampleFont() const
{
    QFont font(m_style.face);
    // A size below one is no size Qt draws; the smallest shows the face.
    const int size = std::max(1, m_style.size);
    if (m_style.points)
        font.setPointSize(size);
    else
        font.setPixelSize(size);
    font.setBold(m_style.bold);
    font.setItalic(m_style.italic);
    font.setUnderline(m_style.underline);
    return font;
}

void CDrawStringStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(GetSampleFont());
    painter.setPen(BvnColorFromRef(m_style.color));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
