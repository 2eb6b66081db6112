#include "WizStepView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include "WizSheetHandler.h"

namespace {
QColor FromColorRef(quint32 color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// How a box looks in one state.
struct SStepLook
{
    int weight;
    bool underline;
    int borderWidth;
    quint32 border;
    quint32 fill;
    quint32 text;
};

SStepLook LookOf(const CStepButton& button)
{
    CAbstractPage* page = button.GetPage();
    if (page->IsCurrentlyShown())
        return {QFont::Bold, false, 2, 0x333333, 0xFFFFFF, 0x000000};
    if (!page->IsNavigationEnabled())
        return {QFont::Normal, false, 1, 0x999999, 0xFCFCFC, 0x999999};
    if (button.IsPressed())
        return {QFont::Normal, false, 1, 0x999999, 0xFFFFFF, 0x000000};
    if (button.IsHover())
        return {QFont::Normal, true, 1, 0x333333, 0xEEEEEE, 0x000000};
    return {QFont::Normal, false, 1, 0x999999, 0xFFFFFF, 0x000000};
}

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;
} // namespace

CStepButton::CStepButton(CAbstractPage* page) : m_font(QApplication::font()), m_pPage(page) {}

CWizStepView::CWizStepView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
}

CWizStepView::~CWizStepView() = default;

void CWizStepView::OnInitialUpdate()
{
    SetScrollSizes(QSize(viewport()->width(), 100));
}

void CWizStepView::OnUpdate(int hint, CWizSheetHandler* sheetHandler)
{
    if (hint != kHintSheetHandler) {
        viewport()->update();
        return;
    }
    DeleteStepButtons();
    m_pSheetHandler = sheetHandler;
    if (m_pSheetHandler) {
        CreateStepButtons();
        RecalcLayout();
    }
    viewport()->update();
}

void CWizStepView::DeleteStepButtons()
{
    for (const QPointer<QWidget>& watched : m_arrWatched)
        if (watched)
            watched->removeEventFilter(this);
    m_arrWatched.clear();
    m_arrVisible.clear();
    m_arrButtons.clear();
    m_nHoverIndex = -1;
}

void CWizStepView::CreateStepButtons()
{
    DeleteStepButtons();
    if (!m_pSheetHandler)
        return;
    for (int i = 0; i < m_pSheetHandler->GetPageCount(); ++i) {
        CAbstractPage* page = m_pSheetHandler->GetPage(i);
        auto button = std::make_unique<CStepButton>(page);
        page->SetPageEventSink(this);
        if (auto* window = dynamic_cast<QWidget*>(page)) {
            window->installEventFilter(this);
            m_arrWatched.emplace_back(window);
        }
        button->SetLabel(m_pSheetHandler->GetPageLabel(i));
        m_arrButtons.push_back(std::move(button));
    }
}

void CWizStepView::RecalcLayout()
{
    const int clientWidth = viewport()->width();
    m_nLayoutWidth = clientWidth;
    m_arrVisible.clear();
    m_nHoverIndex = -1;
    int y = kFirstTop;
    for (int i = 0; i < int(m_arrButtons.size()); ++i) {
        if (!m_pSheetHandler || !m_pSheetHandler->IsPageEnabled(i))
            continue;
        CStepButton* button = m_arrButtons[size_t(i)].get();
        button->SetHover(false);
        button->SetPressed(false);
        // Measured in bold, as the box of the shown page draws its label, so
        // that the label fits whichever page is shown.
        QFont bold = button->GetFont();
        bold.setWeight(QFont::Bold);
        const QRect text = QFontMetrics(bold).boundingRect(QRect(0, y, kBoxWidth - 2 * kTextInset, 1 << 20),
                                                           kTextFlags, button->GetLabel());
        const int width = qMax(text.width() + 2 * kTextInset, kBoxWidth);
        const int left = (clientWidth - width) / 2;
        button->SetRect(CRect(left, y, left + width, y + text.height()));
        m_arrVisible.push_back(button);
        y = button->GetRect().bottom + kBoxGap;
    }
    if (y != m_sizeTotal.height())
        SetScrollSizes(QSize(kScrollWidth, y));
    // A scroll bar that came or went changes the client width; the resize
    // that follows lays the boxes out again for it.
}

void CWizStepView::OnPageSequenceChange()
{
    RecalcLayout();
    viewport()->repaint();
}

void CWizStepView::SetScrollSizes(const QSize& total)
{
    m_sizeTotal = total;
    UpdateScrollBars();
}

void CWizStepView::UpdateScrollBars()
{
    const QSize client = viewport()->size();
    verticalScrollBar()->setRange(0, qMax(0, m_sizeTotal.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(qMax(1, m_sizeTotal.height() / 100));
    horizontalScrollBar()->setRange(0, qMax(0, m_sizeTotal.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(qMax(1, m_sizeTotal.width() / 100));
}

QPoint CWizStepView::ScrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CWizStepView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (m_nLayoutWidth >= 0 && viewport()->width() != m_nLayoutWidth) {
        RecalcLayout();
        viewport()->update();
    }
}

void CWizStepView::scrollContentsBy(int, int)
{
    viewport()->update();
}

int CWizStepView::HitTest(const QPoint& logical) const
{
    for (int i = 0; i < int(m_arrVisible.size()); ++i) {
        const CRect& r = m_arrVisible[size_t(i)]->GetRect();
        if (logical.x() >= r.left && logical.x() < r.right && logical.y() >= r.top && logical.y() < r.bottom)
            return i;
    }
    return -1;
}

void CWizStepView::RepaintButton(const CStepButton* button)
{
    const CRect& r = button->GetRect();
    const CRect grown(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
    viewport()->repaint(grown.ToQRect().translated(-ScrollOffset()));
}

void CWizStepView::ClearHover()
{
    if (m_nHoverIndex >= 0 && m_nHoverIndex < int(m_arrVisible.size())) {
        CStepButton* old = m_arrVisible[size_t(m_nHoverIndex)];
        old->SetHover(false);
        old->SetPressed(false);
        RepaintButton(old);
    }
    m_nHoverIndex = -1;
}

CStepButton* CWizStepView::LeftButtonBox(const QMouseEvent* event) const
{
    if (event->button() != Qt::LeftButton)
        return nullptr;
    const int index = HitTest(event->position().toPoint() + ScrollOffset());
    return index < 0 ? nullptr : m_arrVisible[size_t(index)];
}

void CWizStepView::mouseMoveEvent(QMouseEvent* event)
{
    const int index = HitTest(event->position().toPoint() + ScrollOffset());
    if (index >= 0 && index != m_nHoverIndex) {
        ClearHover();
        CStepButton* button = m_arrVisible[size_t(index)];
        button->SetHover(true);
        m_nHoverIndex = index;
        RepaintButton(button);
    } else if (index < 0 && m_nHoverIndex >= 0) {
        ClearHover();
    }
}

bool CWizStepView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        ClearHover();
    return QAbstractScrollArea::viewportEvent(event);
}

bool CWizStepView::eventFilter(QObject* watched, QEvent* event)
{
    // The shown page is drawn from the pages' own state: a page that comes
    // or goes changes which box is bold.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        viewport()->update();
    return QAbstractScrollArea::eventFilter(watched, event);
}

void CWizStepView::mousePressEvent(QMouseEvent* event)
{
    CStepButton* button = LeftButtonBox(event);
    if (!button)
        return;
    button->SetPressed(true);
    RepaintButton(button);
}

void CWizStepView::mouseReleaseEvent(QMouseEvent* event)
{
    CStepButton* button = LeftButtonBox(event);
    if (!button)
        return;
    if (button->IsPressed()) {
        button->SetPressed(false);
        if (m_pSheetHandler && button->GetPage()->IsNavigationEnabled()) {
            for (int page = 0; page < int(m_arrButtons.size()); ++page) {
                if (m_arrButtons[size_t(page)].get() == button) {
                    m_pSheetHandler->JumpToPage(page);
                    break;
                }
            }
            viewport()->repaint();
            return;
        }
    }
    RepaintButton(button);
}

void CWizStepView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-ScrollOffset());
    const int clientWidth = viewport()->width();
    for (size_t i = 0; i < m_arrVisible.size(); ++i) {
        DrawButton(painter, *m_arrVisible[i]);
        if (i + 1 < m_arrVisible.size())
            DrawArrow(painter, m_arrVisible[i]->GetRect().bottom + 4, clientWidth);
    }
}

void CWizStepView::DrawButton(QPainter& painter, const CStepButton& button) const
{
    const SStepLook look = LookOf(button);
    const CRect& r = button.GetRect();
    // The outline lies inside the box grown by 2 pixels at the top and bottom.
    const qreal inset = look.borderWidth / 2.0;
    const QRectF frame(r.left + inset, r.top - 2 + inset, r.Width() - look.borderWidth,
                       r.Height() + 4 - look.borderWidth);
    painter.setPen(QPen(FromColorRef(look.border), look.borderWidth));
    painter.setBrush(FromColorRef(look.fill));
    painter.drawRoundedRect(frame, 5, 5);

    QFont font = button.GetFont();
    font.setWeight(QFont::Weight(look.weight));
    font.setUnderline(look.underline);
    painter.setFont(font);
    painter.setPen(FromColorRef(look.text));
    painter.drawText(r.ToQRect().adjusted(kTextInset, 0, -kTextInset, 0), kTextFlags, button.GetLabel());
}

void CWizStepView::DrawArrow(QPainter& painter, int top, int clientWidth) const
{
    const int left = (clientWidth - 10) / 2;
    const QPolygon triangle({QPoint(left, top), QPoint(left + 10, top), QPoint(left + 5, top + 8)});
    painter.setPen(QPen(FromColorRef(kArrowColor), 1));
    painter.setBrush(FromColorRef(kArrowColor));
    painter.drawPolygon(triangle);
}
