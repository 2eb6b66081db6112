/*
 * Draws a caption with a triangle and turns mouse, keyboard and screen-reader input into one
 * change of state. All three end in Toggle, which flips the mark, repaints and runs
 * HandleExpandCollapse; that tells assistive technology, calls the virtual OnExpand or OnCollapse,
 * and last the receiver. The clickable area is a by-product of painting: paintEvent measures the
 * caption and stores its box, and the mouse handlers test against it. The accessible interface at
 * the top reads its name and state straight from the header.
 */
#include "SectionHeader2.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

#include <limits>

#include "ChildDialog.h"
#include "ColorRef.h"
#include "Rect.h"

namespace {

// A header to a screen reader: a button named by its caption, expandable,
// and expanded or collapsed; pressing it flips it.
class CSectionHeaderAccessible : public QAccessibleWidget
{
public:
    explicit CSectionHeaderAccessible(CSectionHeader2* header) : QAccessibleWidget(header, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Header()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        // The base state is kept, focus included, and only the expandable part is added.
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Header()->IsExpanded();
        s.collapsed = !Header()->IsExpanded();
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override
    {
        // Both action names do the same, and through Toggle the receiver hears of it just as after
        // a click.
        if (action == pressAction() || action == toggleAction())
            Header()->Toggle();
    }

private:
    // The cast holds because the factory below creates this interface only for objects that passed
    // qobject_cast to the header class.
    CSectionHeader2* Header() const { return static_cast<CSectionHeader2*>(widget()); }
};

// Qt asks this for objects of other classes too; a null answer lets it try its other factories.
// Derived headers such as CSectionSeperator2 match as well.
QAccessibleInterface* SectionHeaderAccessible(const QString&, QObject* object)
{
    if (auto* header = qobject_cast<CSectionHeader2*>(object))
        return new CSectionHeaderAccessible(header);
    return nullptr;
}

} // namespace

CSectionHeader2::CSectionHeader2(quint32 backgroundColor, QWidget* parent)
    : QLabel(parent), m_crBackground(backgroundColor ? backgroundColor : 0xFFFFFF)
{
    // A static initializer runs once, so the factory is installed with the first header and not
    // again for later ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SectionHeaderAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Without tracking, moves arrive only while a button is held, and the caption would not turn
    // hot under a passing mouse.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CSectionHeader2::~CSectionHeader2() = default;

int CSectionHeader2::Create(const QString& caption, const CRect& rect, QWidget* parent)
{
    setParent(parent);
    // The object name stands in for the control id, here "65535". Headers share it, so a search by
    // this name cannot tell two of them apart.
    setObjectName(QString::number(kControlId));
    setText(caption);
    setGeometry(rect.ToQRect());
    show();
    return 1;
}

void CSectionHeader2::ExpandEx(bool expand)
{
    if (expand != m_bExpanded)
        Toggle();
}

// Only stores the values; they show at the next paint. The font height has no effect while
// m_bOwnFontHeight is false.
void CSectionHeader2::SetSizes(int margin, int triangleSize, int fontHeight)
{
    m_nMargin = margin;
    m_nTriangleSize = triangleSize;
    m_nFontHeight = fontHeight;
}

QPoint CSectionHeader2::GetTextStartPoint() const
{
    // With the default sizes this is 2 * 3 + 10 = 16 pixels from the left edge.
    return mapToGlobal(QPoint(2 * m_nMargin + m_nTriangleSize, 0));
}

void CSectionHeader2::Toggle()
{
    m_bExpanded = !m_bExpanded;
    // repaint draws at once, so the header already shows its new state when the handlers start to
    // move or resize things.
    repaint();
    HandleExpandCollapse();
}

void CSectionHeader2::HandleExpandCollapse()
{
    // These bits name which states changed, not their new values; a reader gets those from the
    // interface's state().
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);

    if (m_bExpanded)
        OnExpand();
    else
        OnCollapse();
    // Told after OnExpand or OnCollapse, so the receiver finds their layout changes already made.
    if (m_pReceiver)
        m_pReceiver->OnSectionClick();
}

QFont CSectionHeader2::GetCaptionFont() const
{
    QFont captionFont = font();
    if (m_bOwnFontHeight)
        captionFont.setPixelSize(m_nFontHeight);
    captionFont.setBold(m_bExpanded);
    return captionFont;
}

void CSectionHeader2::OnExpand() {}

void CSectionHeader2::OnCollapse() {}

void CSectionHeader2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect client = rect();
    painter.fillRect(client, BvnColorFromRef(m_crBackground));
    const QColor ink = QColor::fromRgba(m_bHot ? m_argbHot : m_argbNormal);

    // The caption; what it covers, widened back to the left edge and as much
    // to the right, is the hot and click area.
    const QRectF textRect(client.left() + m_nMargin + m_nTriangleSize + 3, client.top() + m_nMargin - 3,
                          client.width(), client.height());
    painter.setFont(GetCaptionFont());
    painter.setPen(ink);
    QRectF drawn;
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text(), &drawn);
    // With the default sizes the text starts at 3 + 10 + 3 = 16. A caption 50 pixels wide then
    // gives a box from 0 to 50 + 2 * 16 = 82, which takes in the triangle on the left.
    const qreal widen = drawn.left() - client.left();
    m_rcCaption = QRectF(client.left(), drawn.top(), drawn.width() + 2 * widen, drawn.height());

    const QRect inner = client.adjusted(m_nMargin, m_nMargin, -m_nMargin, -m_nMargin);
    const int t = m_nTriangleSize;
    const int x0 = inner.left();
    // Centres the triangle: in a header 24 pixels high with margin 3, the inner height is 18 and
    // y0 is 3 + (18 - 10) / 2 = 7.
    const int y0 = inner.top() + (inner.height() - t) / 2;
    QPainterPath triangle;
    if (m_bExpanded) {
        // With those numbers the corners are (3,7), (13,7) and (8,17).
        triangle.moveTo(x0, y0);
        triangle.lineTo(x0 + t, y0);
        triangle.lineTo(x0 + t / 2, y0 + t);
    } else {
        triangle.moveTo(x0, y0);
        triangle.lineTo(x0 + t, y0 + t / 2);
        triangle.lineTo(x0, y0 + t);
    }
    triangle.closeSubpath();
    painter.fillPath(triangle, ink);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame follows the caption box but is cut to stay one pixel inside the header, as the
        // box may reach past its right edge.
        focus.rect = m_rcCaption.toAlignedRect().adjusted(m_nMargin / 2, 0, 0, 0) & client.adjusted(1, 1, -1, -1);
        focus.backgroundColor = BvnColorFromRef(m_crBackground);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The box is empty until the first paint; until then the mouse handlers neither heat nor flip the
// header.
bool CSectionHeader2::HasCaptionBox() const
{
    constexpr qreal epsilon = std::numeric_limits<float>::epsilon();
    return m_rcCaption.width() > epsilon && m_rcCaption.height() > epsilon;
}

bool CSectionHeader2::IsInCaptionBox(const QPointF& point) const
{
    // Left and top edges belong to the box, right and bottom do not.
    return point.x() >= m_rcCaption.left() && point.x() < m_rcCaption.left() + m_rcCaption.width() &&
           point.y() >= m_rcCaption.top() && point.y() < m_rcCaption.top() + m_rcCaption.height();
}

// Repaints immediately, so callers compare with m_bHot first and call it only on a change, not on
// each mouse move.
void CSectionHeader2::SetHot(bool hot)
{
    m_bHot = hot;
    repaint();
}

void CSectionHeader2::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (!HasCaptionBox())
        return;
    const bool inside = IsInCaptionBox(event->position());
    if (inside && !m_bHot)
        SetHot(true);
    else if (!inside && m_bHot)
        SetHot(false);
}

void CSectionHeader2::leaveEvent(QEvent* event)
{
    // What the mouse capture gave: the mouse leaving the header is outside.
    QLabel::leaveEvent(event);
    if (m_bHot)
        SetHot(false);
}

void CSectionHeader2::mousePressEvent(QMouseEvent* event)
{
    // The state flips on the press, not on the release; presses beside the caption or with another
    // button go to the label.
    if (event->button() != Qt::LeftButton || !HasCaptionBox() || !IsInCaptionBox(event->position())) {
        QLabel::mousePressEvent(event);
        return;
    }
    Toggle();
}

void CSectionHeader2::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric pad carries the keypad modifier, which must not count; with Ctrl, Alt
    // or Shift held the key goes on to the label.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            Toggle();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void CSectionHeader2::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // The focus frame is drawn only by paintEvent, so gaining focus has to ask for a repaint.
    update();
}

void CSectionHeader2::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}
