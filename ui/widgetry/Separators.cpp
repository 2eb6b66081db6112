/*
 * Draws etched separator lines, alone or to the right of a caption. CThemeLibrary reports that no
 * theme is active, so CSeparator fills its background and draws a dark line with a light one
 * beside it. CStaticSeparator is a bold label that owns a CSeparator child: Layout measures the
 * text and builds the child anew in the space left over. It runs at construction, on a new text
 * and on a move, while a resize only stretches the existing line.
 */
#include "StaticSeparator.h"
#include "ThemeLibrary.h"

#include <QDialog>
#include <QPainter>
#include <QResizeEvent>

CThemeLibrary& CThemeLibrary::Instance()
{
    static CThemeLibrary s_library;
    return s_library;
}

int CThemeLibrary::IsAppThemed() const
{
    // Zero sends callers down their unthemed branch; the theme calls below answer in the same
    // spirit, with no handle and a failure code.
    return 0;
}

CThemeLibrary::HTHEME CThemeLibrary::OpenThemeData(QWidget*, const wchar_t*) const
{
    return nullptr;
}

long CThemeLibrary::CloseThemeData(HTHEME) const
{
    return kE_FAIL;
}

long CThemeLibrary::DrawThemeBackground(HTHEME, QPainter*, int, int, const QRect&, const QRect*) const
{
    return kE_FAIL;
}

namespace {
// The separator parts of the tool-bar class.
constexpr int kTpSeparator = 5;
constexpr int kTpSeparatorVert = 6;
constexpr int kTsNormal = 1;
} // namespace

CSeparator::CSeparator(QWidget* parent) : QWidget(parent)
{
    // Transparent, and no text of its own.
    setAttribute(Qt::WA_TranslucentBackground);
}

CSeparator::~CSeparator() = default;

void CSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, 0);
}

void CSeparator::Draw(QPainter& painter, unsigned)
{
    const QRect client = rect();
    const CThemeLibrary& themes = CThemeLibrary::Instance();
    const bool themed = themes.IsAppThemed();
    // Property pages are no dialogs here.
    const bool inDialog = qobject_cast<const QDialog*>(parentWidget()) != nullptr;
    // The button face is the face of the dialog the separator lies on: the
    // window colour of its surface (white on the program's white surfaces).
    if (!themed || inDialog)
        painter.fillRect(client, palette().color(QPalette::Window));
    // A square area counts as horizontal.
    const bool horizontal = client.width() >= client.height();
    if (themed) {
        if (CThemeLibrary::HTHEME theme = themes.OpenThemeData(this, L"TOOLBAR")) {
            themes.DrawThemeBackground(theme, &painter, horizontal ? kTpSeparatorVert : kTpSeparator,
                                       kTsNormal, client, nullptr);
            themes.CloseThemeData(theme);
        }
        return;
    }
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (horizontal) {
        // In an area of 100 by 20, y is 19 / 2 = 9: the shadow lies on row 9 and the highlight on
        // row 10, both from x = 2 to 97, which leaves two pixels free at each end.
        const int y = client.top() + (client.height() - 1) / 2;
        const int x1 = client.left() + 2;
        const int x2 = client.left() + client.width() - 3;
        painter.setPen(shadow);
        painter.drawLine(x1, y, x2, y);
        painter.setPen(highlight);
        painter.drawLine(x1, y + 1, x2, y + 1);
    } else {
        // The same turned upright: 5 by 40 gives columns 2 and 3, from y = 2 to 37.
        const int x = client.left() + (client.width() - 1) / 2;
        const int y1 = client.top() + 2;
        const int y2 = client.top() + client.height() - 3;
        painter.setPen(shadow);
        painter.drawLine(x, y1, x, y2);
        painter.setPen(highlight);
        painter.drawLine(x + 1, y1, x + 1, y2);
    }
}

CStaticSeparator::CStaticSeparator(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // The bold font has to be in place before Layout, which measures the caption with it.
    setFont(bold);
    Layout();
}

CStaticSeparator::~CStaticSeparator() = default;

// QLabel's setter is not virtual, so a call through a QLabel pointer bypasses this one; paintEvent
// catches that case by comparing the text.
void CStaticSeparator::setText(const QString& text)
{
    QLabel::setText(text);
    Layout();
    repaint();
}

void CStaticSeparator::Layout()
{
    delete m_pLine;
    // Width and text are remembered as of this layout: resizeEvent works from the one, paintEvent
    // compares with the other.
    m_nLastWidth = width();
    m_strLaidOutText = text();
    // The added space keeps a gap between text and line; without a text the line takes the full
    // width.
    const QString caption = m_strLaidOutText.isEmpty() ? QString() : m_strLaidOutText + u' ';
    const int textWidth = fontMetrics().horizontalAdvance(caption);
    QRect area = rect();
    area.setLeft(textWidth);
    if (CThemeLibrary::Instance().IsAppThemed())
        area.setTop(fontMetrics().height() / 3);
    m_pLine = new CSeparator(this);
    m_pLine->setObjectName(QString::number(kLineId));
    m_pLine->setGeometry(area);
    // A child created after its parent is already on screen stays hidden until it is shown.
    m_pLine->show();
}

void CStaticSeparator::paintEvent(QPaintEvent* event)
{
    // A text changed through the label's own setter.
    if (text() != m_strLaidOutText)
        Layout();
    QLabel::paintEvent(event);
}

void CStaticSeparator::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!m_pLine)
        return;
    const QRect line = m_pLine->geometry();
    // Grows by the change in width and keeps the left edge: from 200 to 260 pixels, a line of 140
    // becomes 200. m_nLastWidth must be updated only afterwards, or the difference would be zero.
    m_pLine->setGeometry(line.left(), line.top(), line.width() + width() - m_nLastWidth, height());
    m_nLastWidth = width();
}

void CStaticSeparator::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    Layout();
}

// The controls declared in headers of their own are compiled here.
#include "moc_StaticSeparator.cpp"
