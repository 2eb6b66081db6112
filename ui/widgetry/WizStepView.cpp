/*
 * Draws the wizard's steps as a column of boxes joined by arrows, and turns clicks and keys on
 * them into jumps of the sheet handler. An update with the sheet handler hint makes one box per
 * page; the layout then picks the boxes of enabled pages and gives them rectangles in unscrolled
 * coordinates, which painting, hit testing and the screen reader classes shift by the scroll
 * offset. Hover and key positions are indexes into the boxes shown, not page numbers, so a new
 * layout must reset or clamp them. Which step is current is asked of the pages at each paint.
 */
#include "WizStepView.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QScrollBar>

#include "ItemListAccessible.h"
#include "WindowText.h"
#include "WizSheetHandler.h"

namespace {
// The lowest byte is red and the third is blue, the reverse of Qt's usual hex notation: 0x0000FF
// gives pure red here.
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

// The order of the tests is the priority. The shown page wins over the rest, a page that cannot be
// jumped to gets no hover or press feedback, and pressed comes before hover because a box under a
// held mouse button is usually both.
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

// Used both to measure a label in RecalcLayout and to draw it in DrawButton; if the two differed,
// the text could wrap in other places than the box was sized for.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

// A box of the step list as a screen reader sees it: an item named by its
// label, selected while its page is shown, disabled while it cannot be
// jumped to. It stands for the index-th box shown, whatever box that is now.
class CStepItemAccessible : public QAccessibleInterface
{
public:
    CStepItemAccessible(CWizStepView* view, int index) : m_pView(view), m_nIndex(index) {}

    // An item outlives the box it was made for: once the list has fewer boxes or the view is gone,
    // Button() gives null and the item reports itself invalid.
    bool isValid() const override { return Button() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pView ? m_pView->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pView); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        const CStepButton* button = Button();
        return button && kind == QAccessible::Name ? BvnAccessibleText(button->GetLabel()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const CStepButton* button = Button();
        if (!button)
            return QRect();
        // The box is relative to the viewport, not to the view, so the viewport must do the
        // mapping to the screen.
        const QRect box = m_pView->StepBoxInViewport(*button);
        return QRect(m_pView->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const CStepButton* button = Button();
        if (!button)
            return state;
        state.selectable = true;
        state.focusable = true;
        state.focused = m_pView->hasFocus() && m_pView->GetKeyIndex() == m_nIndex;
        state.selected = button->GetPage()->IsCurrentlyShown();
        // The shown step is not reported as disabled even if its page refuses navigation, which
        // matches the order of the tests in LookOf.
        state.disabled = !state.selected && !button->GetPage()->IsNavigationEnabled();
        state.invisible = !m_pView->isVisible();
        state.offscreen = !m_pView->viewport()->rect().intersects(m_pView->StepBoxInViewport(*button));
        return state;
    }

private:
    // Looks the box up anew at each call instead of keeping a pointer, since DeleteStepButtons
    // destroys the boxes while a screen reader may still hold the item. The QPointer turns null
    // when the view is destroyed.
    const CStepButton* Button() const
    {
        return m_pView && m_nIndex < m_pView->GetVisibleButtonCount() ? m_pView->GetVisibleButton(m_nIndex)
                                                                      : nullptr;
    }

    QPointer<CWizStepView> m_pView;
    int m_nIndex;
};

// The step list as a list of its boxes; the viewport and the scroll bars it
// scrolls them with are not items of it.
class CStepListAccessible : public CItemListAccessible
{
public:
    explicit CStepListAccessible(CWizStepView* view) : CItemListAccessible(view, QAccessible::List) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && text.isEmpty() ? QStringLiteral("Steps") : text;
    }

protected:
    int ItemCount() const override { return View()->GetVisibleButtonCount(); }
    QAccessibleInterface* MakeItem(int index) const override { return new CStepItemAccessible(View(), index); }
    int FocusedItem() const override { return View()->GetKeyIndex(); }

private:
    CWizStepView* View() const { return static_cast<CWizStepView*>(widget()); }
};

// Qt asks the installed factories by class name; null for other objects lets it go on to the next
// factory.
QAccessibleInterface* StepListAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CWizStepView") && object && object->isWidgetType())
        return new CStepListAccessible(static_cast<CWizStepView*>(object));
    return nullptr;
}

// The comma expression installs the factory while the program's static objects are initialized and
// yields true; the variable exists only to have that happen.
[[maybe_unused]] const bool s_stepListAccessible =
    (QAccessible::installFactory(StepListAccessibleFactory), true);
} // namespace

CStepButton::CStepButton(CAbstractPage* page) : m_font(QApplication::font()), m_pPage(page) {}

CWizStepView::CWizStepView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and boxes would not
    // react to a hovering mouse.
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
}

CWizStepView::~CWizStepView() = default;

void CWizStepView::OnInitialUpdate()
{
    // A provisional extent until RecalcLayout knows the real height of the boxes.
    SetScrollSizes(QSize(viewport()->width(), 100));
}

// Only the sheet handler hint rebuilds the boxes; other hints just repaint. A null handler with
// that hint leaves the list without boxes.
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

// The filters come off first, skipping page windows that are already destroyed. The visible list
// holds plain pointers to boxes owned by m_arrButtons, so it has to be emptied along with it.
void CWizStepView::DeleteStepButtons()
{
    for (const QPointer<QWidget>& watched : m_arrWatched)
        if (watched)
            watched->removeEventFilter(this);
    m_arrWatched.clear();
    m_arrVisible.clear();
    m_arrButtons.clear();
    m_nHoverIndex = -1;
    m_nKeyIndex = -1;
}

void CWizStepView::CreateStepButtons()
{
    DeleteStepButtons();
    if (!m_pSheetHandler)
        return;
    // Disabled pages get a box too, so that an index in m_arrButtons is also the page's index in
    // the handler. RecalcLayout and JumpTo rely on this.
    for (int i = 0; i < m_pSheetHandler->GetPageCount(); ++i) {
        CAbstractPage* page = m_pSheetHandler->GetPage(i);
        auto button = std::make_unique<CStepButton>(page);
        page->SetPageEventSink(this);
        // A page need not be a widget by its type; only those that are can be watched for the show
        // and hide events handled in eventFilter.
        if (auto* window = dynamic_cast<QWidget*>(page)) {
            window->installEventFilter(this);
            m_arrWatched.emplace_back(window);
        }
        button->SetLabel(m_pSheetHandler->GetPageLabel(i));
        m_arrButtons.push_back(std::move(button));
    }
}

// Rebuilds the visible list from the pages enabled now and stacks their boxes from the top down.
// Hover and pressed state are dropped, because the indexes and positions they belonged to may have
// changed.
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
        // The height of 1 << 20 is in effect unlimited, so the label wraps at the fixed width and
        // the result tells how tall it gets. A word too long to wrap can make the box wider than
        // kBoxWidth.
        const QRect text = QFontMetrics(bold).boundingRect(QRect(0, y, kBoxWidth - 2 * kTextInset, 1 << 20),
                                                           kTextFlags, button->GetLabel());
        const int width = qMax(text.width() + 2 * kTextInset, kBoxWidth);
        // Centred in the viewport: with a client width of 200 and a box of 150, the box spans 25
        // to 175.
        const int left = (clientWidth - width) / 2;
        button->SetRect(CRect(left, y, left + width, y + text.height()));
        m_arrVisible.push_back(button);
        y = button->GetRect().bottom + kBoxGap;
    }
    // The keys stay on a box that is still there; a list that has the focus
    // before it has boxes starts on the shown step.
    m_nKeyIndex = std::min(m_nKeyIndex, int(m_arrVisible.size()) - 1);
    // ShownIndex gives 0 for an empty list too, hence the check that there is a box.
    if (m_nKeyIndex < 0 && hasFocus() && !m_arrVisible.empty())
        m_nKeyIndex = ShownIndex();
    // The height does not depend on the client width, so the layout that follows a scroll bar's
    // change finds the same height and leaves the ranges alone; the two cannot keep triggering
    // each other.
    if (y != m_sizeTotal.height())
        SetScrollSizes(QSize(kScrollWidth, y));
    // A scroll bar that came or went changes the client width; the resize
    // that follows lays the boxes out again for it.
}

// Labels are not read again here, only which pages are enabled; a changed label needs the boxes to
// be rebuilt through OnUpdate.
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
    // The range is the part that does not fit: a total of 500 in a viewport of 300 scrolls from 0
    // to 200, and content that fits gives an empty range. The single step is a hundredth of the
    // total, here 5, but at least 1.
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
    // Box positions depend on the width only, so a change of height needs just the new scroll
    // ranges. The test for a negative width skips the layout while none has been recorded.
    if (m_nLayoutWidth >= 0 && viewport()->width() != m_nLayoutWidth) {
        RecalcLayout();
        viewport()->update();
    }
}

void CWizStepView::scrollContentsBy(int, int)
{
    // No pixels are moved; paintEvent draws everything again at the new offset.
    viewport()->update();
}

// Takes a point in unscrolled coordinates, so callers add ScrollOffset first. The right and bottom
// edges are outside: a box from 25 to 175 is hit at 174 but not at 175. A gap between boxes gives
// -1.
int CWizStepView::HitTest(const QPoint& logical) const
{
    for (int i = 0; i < int(m_arrVisible.size()); ++i) {
        const CRect& r = m_arrVisible[size_t(i)]->GetRect();
        if (logical.x() >= r.left && logical.x() < r.right && logical.y() >= r.top && logical.y() < r.bottom)
            return i;
    }
    return -1;
}

QRect CWizStepView::StepBoxInViewport(const CStepButton& button) const
{
    return button.GetRect().ToQRect().translated(-ScrollOffset());
}

void CWizStepView::RepaintButton(const CStepButton* button)
{
    const CRect& r = button->GetRect();
    // DrawButton's outline reaches 2 pixels above and below the rectangle, so repainting the bare
    // rectangle would leave parts of the old outline.
    const CRect grown(r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
    viewport()->repaint(grown.ToQRect().translated(-ScrollOffset()));
}

// Also takes back the pressed state, so a press dragged off the hovered box is cancelled and
// coming back before the release does not jump.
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
    // No move event arrives once the mouse is outside, so without this the last box would stay
    // highlighted.
    if (event->type() == QEvent::Leave)
        ClearHover();
    return QAbstractScrollArea::viewportEvent(event);
}

bool CWizStepView::eventFilter(QObject* watched, QEvent* event)
{
    // The shown page is drawn from the pages' own state: a page that comes
    // or goes changes which box is bold.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // A queued update lets the hiding of one page and the showing of the next end in a single
        // paint.
        viewport()->update();
        // A screen reader hears which step is now the selected one.
        if (QAccessible::isActive()) {
            QAccessibleEvent change(this, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&change);
        }
    }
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
    // A release counts as a click only if the same box still holds the press. After a jump the
    // whole viewport has been repainted; a refused one needs just this box redrawn.
    if (button->IsPressed()) {
        button->SetPressed(false);
        if (JumpTo(button))
            return;
    }
    RepaintButton(button);
}

// True means that the jump was requested, not that the page changed: the handler's answer is not
// looked at. The box is searched in m_arrButtons because visible positions skip disabled pages:
// with page 1 of 0 to 2 disabled, the second visible box is page 2.
bool CWizStepView::JumpTo(const CStepButton* button)
{
    if (!m_pSheetHandler || !button->GetPage()->IsNavigationEnabled())
        return false;
    for (int page = 0; page < int(m_arrButtons.size()); ++page) {
        if (m_arrButtons[size_t(page)].get() == button) {
            m_pSheetHandler->JumpToPage(page);
            break;
        }
    }
    viewport()->repaint();
    return true;
}

// Moves the keys to a visible box and scrolls it into view; an index outside the list, as in an
// empty one, is ignored.
void CWizStepView::SetKeyIndex(int index)
{
    if (index < 0 || index >= int(m_arrVisible.size()))
        return;
    m_nKeyIndex = index;
    const QRect box = StepBoxInViewport(*m_arrVisible[size_t(index)]);
    // Scrolls by just the hidden part plus half a gap. With the bar at 100 and a viewport 300
    // high, a box ending at 340 moves the bar to 140 plus that margin; the bar itself limits the
    // value to its range.
    if (box.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + box.top() - kBoxGap / 2);
    else if (box.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + box.bottom() - viewport()->height() +
                                      kBoxGap / 2);
    viewport()->update();
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void CWizStepView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The keys start on the shown step.
    SetKeyIndex(m_nKeyIndex >= 0 && m_nKeyIndex < int(m_arrVisible.size()) ? m_nKeyIndex : ShownIndex());
}

// Falls back to 0 when no visible box belongs to the shown page, so the result is a valid index
// only if there are boxes.
int CWizStepView::ShownIndex() const
{
    for (int i = 0; i < int(m_arrVisible.size()); ++i)
        if (m_arrVisible[size_t(i)]->GetPage()->IsCurrentlyShown())
            return i;
    return 0;
}

void CWizStepView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The next visit starts on the step shown then.
    m_nKeyIndex = -1;
    viewport()->update();
}

void CWizStepView::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_arrVisible.size());
    // Ctrl and Alt combinations are left to the base class. Returning for an empty list also keeps
    // the upper bound of the clamp below from being negative.
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Before the keys have a position the index is -1, which counts here as the first box. The
    // arrow keys stop at the ends and do not wrap around.
    const int at = std::clamp(m_nKeyIndex, 0, count - 1);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        SetKeyIndex(std::max(at - 1, 0));
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        SetKeyIndex(std::min(at + 1, count - 1));
        break;
    case Qt::Key_Home:
        SetKeyIndex(0);
        break;
    case Qt::Key_End:
        SetKeyIndex(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A step never shown cannot be gone to, as with a click.
        if (!m_arrVisible[size_t(at)]->GetPage()->IsCurrentlyShown())
            JumpTo(m_arrVisible[size_t(at)]);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CWizStepView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    // Comes after the background is filled, which must cover the viewport wherever it is scrolled;
    // from here on the boxes' own coordinates apply.
    painter.translate(-ScrollOffset());
    const int clientWidth = viewport()->width();
    for (size_t i = 0; i < m_arrVisible.size(); ++i) {
        DrawButton(painter, *m_arrVisible[i]);
        if (i + 1 < m_arrVisible.size())
            DrawArrow(painter, m_arrVisible[i]->GetRect().bottom + 4, clientWidth);
    }
    // The box the keys are on, while the list has the focus: a dotted frame
    // around it.
    if (hasFocus() && m_nKeyIndex >= 0 && m_nKeyIndex < int(m_arrVisible.size())) {
        const CRect& r = m_arrVisible[size_t(m_nKeyIndex)]->GetRect();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // With a one pixel pen drawRect covers one pixel more than the given width and height, so
        // these sizes leave the dots 3 pixels out from the box's outline on all four sides.
        painter.drawRect(QRect(r.left - 3, r.top - 5, r.Width() + 5, r.Height() + 9));
    }
}

void CWizStepView::DrawButton(QPainter& painter, const CStepButton& button) const
{
    const SStepLook look = LookOf(button);
    const CRect& r = button.GetRect();
    // The outline lies inside the box grown by 2 pixels at the top and bottom.
    const qreal inset = look.borderWidth / 2.0;
    // The pen is centred on the path, so the path moves in by half its width. For a border of 2 it
    // starts at top - 1 with a height of Height() + 2, and the stroke covers exactly top - 2 to
    // bottom + 2.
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
    // Centred by the same client width as the boxes: for 200 the base runs from 95 to 105 and the
    // tip, 8 pixels lower, is at 100.
    const int left = (clientWidth - 10) / 2;
    const QPolygon triangle({QPoint(left, top), QPoint(left + 10, top), QPoint(left + 5, top + 8)});
    painter.setPen(QPen(FromColorRef(kArrowColor), 1));
    painter.setBrush(FromColorRef(kArrowColor));
    painter.drawPolygon(triangle);
}
