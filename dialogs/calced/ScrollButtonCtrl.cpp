/*
 * Stacks buttons in a column and moves them by hand to scroll, instead of using a scroll area.
 * Each button's unscrolled top is kept beside it at the same index, and its place on screen is
 * that top minus the scroll position. Adding a button or resizing the strip refreshes the scroll
 * bar, which ends in ScrollTo, where the position is clamped and the buttons are moved. The bar
 * and the wheel lead there too.
 */
#include "ScrollButtonCtrl.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "CommandEvent.h"

CButtonArray::CButtonArray() = default;

CButtonArray::~CButtonArray()
{
    RemoveAll();
}

void CButtonArray::Add(QPushButton* button)
{
    m_buttons.emplace_back(button);
}

QPushButton* CButtonArray::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_buttons[size_t(index)].get() : nullptr;
}

void CButtonArray::RemoveAll()
{
    m_buttons.clear();
}

CScrollButtonCtrl::CScrollButtonCtrl() : m_pScrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_pScrollBar->setObjectName(QStringLiteral("vscroll"));
    m_pScrollBar->setSingleStep(kLineStep);
    m_pScrollBar->hide();
    connect(m_pScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // Setting the bar's range or value from code also emits valueChanged; the flag keeps that
        // from calling ScrollTo again.
        if (!m_bUpdating)
            ScrollTo(value);
    });
}

CScrollButtonCtrl::~CScrollButtonCtrl() = default;

bool CScrollButtonCtrl::Create(const QRect& rect, QWidget* parent)
{
    setParent(parent);
    setObjectName(QStringLiteral("0"));
    setFont(parent->font());
    setGeometry(rect);
    m_displaySize = rect.size();
    UpdateScrollBar();
    show();
    return true;
}

QPushButton* CScrollButtonCtrl::AddButton(const QString& text, unsigned id, const QString& tooltip)
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int left = kLeftMargin;
    // Room for the bar is reserved even while it is hidden, so buttons need no new width when it
    // appears. A strip 200 wide with a bar of 16 gives buttons from 10 to 174.
    const int right = width() - kLeftMargin - scrollBarWidth;
    // Below the last button where it stands now: in the column, that is its
    // top as placed plus its height, whatever the scroll position.
    const int top = m_buttonTops.empty() ? kTopMargin : m_buttonTops.back() + kButtonHeight + kSpacing;

    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    button->setFont(parentWidget() != nullptr ? parentWidget()->font() : font());
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    button->setGeometry(left, top - m_nScrollPos, std::max(0, right - left), kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, id] { OnButtonClicked(id); });
    // The button is also a Qt child of the strip, but the array is destroyed before the QWidget
    // base and so deletes it first.
    m_buttons.Add(button);
    m_buttonTops.push_back(top);
    // A new child is stacked on top of its siblings, so the bar is raised again.
    m_pScrollBar->raise();
    button->show();

    // Three buttons have tops 10, 50 and 90, giving a column of 90 + 30 + 10 = 130. In a strip 100
    // high, the scroll position can reach 30.
    m_displaySize.setHeight(top + kButtonHeight + kTopMargin);
    UpdateScrollBar();
    return button;
}

void CScrollButtonCtrl::OnButtonClicked(unsigned id)
{
    BvnSendCommand(parentWidget(), int(id));
}

int CScrollButtonCtrl::PageHeight() const
{
    return height();
}

int CScrollButtonCtrl::MaxScrollPos() const
{
    return std::max(0, m_displaySize.height() - PageHeight());
}

void CScrollButtonCtrl::UpdateScrollBar()
{
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_pScrollBar->setGeometry(width() - scrollBarWidth, 0, scrollBarWidth, height());
    m_bUpdating = true;
    if (m_displaySize.height() > PageHeight()) {
        m_pScrollBar->setRange(0, MaxScrollPos());
        m_pScrollBar->setPageStep(PageHeight());
        m_pScrollBar->show();
    } else {
        m_pScrollBar->setRange(0, 0);
        m_pScrollBar->hide();
    }
    m_bUpdating = false;
    // A taller strip lowers the largest position, so the current one is clamped again and the
    // buttons follow.
    ScrollTo(m_nScrollPos);
}

void CScrollButtonCtrl::ScrollTo(int offset)
{
    offset = std::clamp(offset, 0, MaxScrollPos());
    if (offset != m_nScrollPos) {
        m_nScrollPos = offset;
        for (int i = 0; i < m_buttons.GetSize(); ++i)
            m_buttons.GetAt(i)->move(m_buttons.GetAt(i)->x(), m_buttonTops[size_t(i)] - offset);
    }
    m_bUpdating = true;
    // Set even when nothing moved, so the bar agrees with a position that was clamped.
    m_pScrollBar->setValue(m_nScrollPos);
    m_bUpdating = false;
    update();
}

void CScrollButtonCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
}

void CScrollButtonCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

// As many line steps as the desktop's wheel lines per notch, a third of them
// per notch, at least one; only when there is something to scroll.
void CScrollButtonCtrl::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (MaxScrollPos() == 0 || delta == 0) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    // With 3 lines per notch, a delta of 120 gives 3 * 120 / 120 / 3 = 1 step, or 60 pixels. A
    // delta of 15 would round to 0 and is raised to 1.
    const int steps = std::max(1, QApplication::wheelScrollLines() * std::abs(delta) / 120 / 3);
    ScrollTo(m_nScrollPos + (delta > 0 ? -steps : steps) * kLineStep);
    event->accept();
}
