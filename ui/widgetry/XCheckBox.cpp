/*
 * Paints a check box wholly by itself, from the colours in m_colors and two layout flags. The
 * setters store a value and ask for a repaint, and paintEvent reads it then. The box's place comes
 * from GetBoxRect, so the box drawn and the box reported to callers agree.
 */
#include "XCheckBox.h"

#include <QPainter>

#include "ColorRef.h"

CXCheckBox::CXCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    m_colors.Attach(this);
}

CXCheckBox::~CXCheckBox() = default;

void CXCheckBox::UseButtonFaceBackground()
{
    m_colors.SetColor(CUIColorHandler::kBackground, BvnColorToRef(palette().color(QPalette::Button)));
    update();
}

void CXCheckBox::SetBackgroundColor(quint32 color)
{
    if (color == 0)
        return;
    m_colors.SetColor(CUIColorHandler::kBackground, color);
    update();
}

void CXCheckBox::SetLeftText(bool leftText)
{
    m_bLeftText = leftText;
    update();
}

void CXCheckBox::SetTopAligned(bool top)
{
    m_bTopAligned = top;
    update();
}

QRect CXCheckBox::GetBoxRect() const
{
    const QRect item = rect();
    const int top = m_bTopAligned ? item.top() : item.top() + (item.height() - kBoxHeight) / 2;
    // right() + 1 is the edge just past the control: at 100 pixels wide the box covers 86 to 98,
    // leaving one pixel free.
    const int left = m_bLeftText ? item.right() + 1 - 14 : item.left();
    return QRect(left, top, kBoxWidth, kBoxHeight);
}

void CXCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect item = rect();
    // The normal background whatever the state: the box shows the state.
    painter.fillRect(item, BvnColorFromRef(m_colors.GetColor(CUIColorHandler::kBackground)));

    // A label on the right starts at 16, which leaves 3 pixels after the 13-pixel box.
    const QRect label = m_bLeftText ? item.adjusted(0, 0, -13, 0) : item.adjusted(16, 0, 0, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Dark));
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     text());

    const QRect box = GetBoxRect();
    painter.setPen(BvnColorFromRef(m_colors.GetBorderColor()));
    painter.setBrush(Qt::white);
    // A pen outline extends one pixel beyond the rectangle given, hence the -1.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!isChecked())
        return;
    // Three two-segment strokes, each one pixel above the one before.
    const int l = box.left();
    const int t = box.top();
    const int r = box.left() + kBoxWidth;
    const int b = box.top() + kBoxHeight;
    // For the 14-pixel box e is 3: the first stroke runs from (3, 8) to (5, 10) to (10, 4),
    // counted from the box's corner.
    const int e = (b - t - 4) / 2 - 2;
    painter.setPen(BvnColorFromRef(kTickColor));
    for (int k = 0; k < 3; ++k) {
        const QPoint points[] = {QPoint(l + 3, t + e + 5 - k), QPoint(l + 5, b - 4 - k),
                                 QPoint(r - 3, t + 4 - k)};
        painter.drawPolyline(points, 3);
    }
}
