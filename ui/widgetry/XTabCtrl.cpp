#include "XTabCtrl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>

#include <algorithm>

#include "ColorRef.h"
#include "ControlNames.h"
#include "InvalidArgException.h"
#include "ItemListAccessible.h"
#include "Logger.h"
#include "Rect.h"
#include "WindowText.h"

namespace {
// A tab of a row (the program's own rows and every other row of tabs: Qt's
// own calls the current tab focused wherever the keys are, also in a closed
// box) as a screen reader sees it: a page tab named by its text, selected
// while it is the current one and focused only while the row also has the
// focus. It stands for the index-th tab, whatever tab that is now.
class CXTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CXTabAccessible(QTabBar* row, int index) : m_pRow(row), m_nIndex(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override { return m_pRow && m_nIndex < m_pRow->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_pRow ? m_pRow->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pRow); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return QString();
        if (kind == QAccessible::Name) {
            const QString name = m_pRow->accessibleTabName(m_nIndex);
            return name.isEmpty() ? BvnAccessibleText(m_pRow->tabText(m_nIndex)) : name;
        }
        if (kind == QAccessible::Description)
            return m_pRow->tabToolTip(m_nIndex);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect tab = m_pRow->tabRect(m_nIndex);
        return QRect(m_pRow->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const bool current = m_nIndex == m_pRow->currentIndex();
        state.selectable = true;
        state.focusable = true;
        state.selected = current;
        state.focused = current && m_pRow->hasFocus();
        state.disabled = !m_pRow->isTabEnabled(m_nIndex);
        state.invisible = !m_pRow->isVisible() || !m_pRow->isTabVisible(m_nIndex);
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid() && m_pRow->isTabEnabled(m_nIndex))
            m_pRow->setCurrentIndex(m_nIndex);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_pRow;
    int m_nIndex;
};

// The row of tabs as a list of its tabs; the buttons that scroll a long
// row are not tabs of it.
class CXTabRowAccessible : public CItemListAccessible
{
public:
    explicit CXTabRowAccessible(QTabBar* row) : CItemListAccessible(row, QAccessible::PageTabList) {}

protected:
    int ItemCount() const override { return Row()->count(); }
    QAccessibleInterface* MakeItem(int index) const override { return new CXTabAccessible(Row(), index); }
    int FocusedItem() const override { return Row()->currentIndex(); }

private:
    QTabBar* Row() const { return static_cast<QTabBar*>(widget()); }
};

QAccessibleInterface* XTabRowAccessibleFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("CXTabBar") && className != QLatin1String("QTabBar"))
        return nullptr;
    if (auto* row = qobject_cast<QTabBar*>(object))
        return new CXTabRowAccessible(row);
    return nullptr;
}

void InstallTabRowAccessible()
{
    BvnInstallAccessibleFactoryAfterQt(XTabRowAccessibleFactory);
}

// Unselected tabs sit this much lower than the selected one.
constexpr int kTabDrop = 2;
// The frame of the display area, and room inside it.
constexpr int kFrame = 2;
} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallTabRowAccessible)

void BvnDrawTabAreaFrame(QPainter* painter, const QRect& area, const SXTabColors& colors)
{
    painter->fillRect(area, BvnColorFromRef(colors.background));
    const int left = area.left();
    const int top = area.top();
    const int right = area.right();
    const int bottom = area.bottom();
    painter->setPen(BvnColorFromRef(colors.highlight));
    painter->drawLine(left, top, left, bottom);
    painter->setPen(BvnColorFromRef(colors.shadow));
    painter->drawLine(right - 1, top, right - 1, bottom - 1);
    painter->drawLine(left + 1, bottom - 1, right - 1, bottom - 1);
    painter->setPen(BvnColorFromRef(colors.darkShadow));
    painter->drawLine(right, top, right, bottom);
    painter->drawLine(left, bottom, right, bottom);
}

CXTabBar::CXTabBar(QWidget* parent) : QTabBar(parent)
{
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CXTabBar::SetFixedWidthTabs(bool fixed)
{
    if (fixed == m_bFixedWidth)
        return;
    m_bFixedWidth = fixed;
    // The row keeps the tab widths it was laid out with (and its size hint
    // with them) until something lays it out again, as a change of font does.
    QEvent relayout(QEvent::FontChange);
    changeEvent(&relayout);
}

int CXTabBar::GetRowHeight() const
{
    if (count() > 0)
        return sizeHint().height();
    // What a tab with one line of text would need.
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = shape();
    option.text = QStringLiteral("X");
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    const QSize contents(text.width() + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this),
                         text.height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this).height();
}

QSize CXTabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (m_bFixedWidth) {
        for (int i = 0; i < count(); ++i) {
            if (i != index)
                size.setWidth(std::max(size.width(), QTabBar::tabSizeHint(i).width()));
        }
    }
    return size;
}

void CXTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BvnColorFromRef(m_colors.background));
    const int bottom = height() - 1;
    const QRect selected = currentIndex() >= 0 ? tabRect(currentIndex()) : QRect();

    // The top line of the display area's frame, open under the selected tab.
    painter.setPen(BvnColorFromRef(m_colors.highlight));
    if (selected.isValid()) {
        painter.drawLine(0, bottom, selected.left(), bottom);
        painter.drawLine(selected.right(), bottom, width() - 1, bottom);
    } else {
        painter.drawLine(0, bottom, width() - 1, bottom);
    }

    for (int i = 0; i < count(); ++i) {
        QRect tab = tabRect(i);
        if (i != currentIndex())
            tab.setTop(tab.top() + kTabDrop);
        const QColor fill = BvnColorFromRef(i == m_nHotTab ? m_colors.hover : m_colors.background);
        painter.fillRect(tab.adjusted(1, 1, -2, i == currentIndex() ? 0 : -1), fill);

        painter.setPen(BvnColorFromRef(m_colors.highlight));
        painter.drawLine(tab.left(), tab.bottom(), tab.left(), tab.top() + 2);
        painter.drawLine(tab.left(), tab.top() + 2, tab.left() + 2, tab.top());
        painter.drawLine(tab.left() + 2, tab.top(), tab.right() - 2, tab.top());
        painter.setPen(BvnColorFromRef(m_colors.shadow));
        painter.drawLine(tab.right() - 1, tab.top() + 1, tab.right() - 1, tab.bottom());
        painter.setPen(BvnColorFromRef(m_colors.darkShadow));
        painter.drawLine(tab.right(), tab.top() + 2, tab.right(), tab.bottom());

        painter.setPen(
            palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(tab, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
    }
    // The keyboard's place: the current tab framed while the row has the
    // focus, and only then.
    if (hasFocus() && selected.isValid()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = selected.adjusted(3, 3, -4, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void CXTabBar::mouseMoveEvent(QMouseEvent* event)
{
    QTabBar::mouseMoveEvent(event);
    const int hot = tabAt(event->position().toPoint());
    if (hot != m_nHotTab) {
        m_nHotTab = hot;
        update();
    }
}

void CXTabBar::leaveEvent(QEvent* event)
{
    QTabBar::leaveEvent(event);
    if (m_nHotTab != -1) {
        m_nHotTab = -1;
        update();
    }
}

CXTabCtrl::CXTabCtrl(QWidget* parent) : QWidget(parent), m_pTabBar(new CXTabBar(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_pTabBar, &QTabBar::currentChanged, this, [this](int) {
        // Selection changes come from the event loop, which no exception may
        // cross: a tab without a page is logged there.
        try {
            OnSelChange();
        } catch (const CInvalidArgException& error) {
            CLogger::Log(QStringLiteral("Tab control: ") + QString::fromStdString(error.what()));
        }
    });
    PlaceTabBar();
}

CXTabCtrl::~CXTabCtrl() = default;

int CXTabCtrl::InsertItem(int index, const QString& text)
{
    const int inserted = m_pTabBar->insertTab(index, text);
    // Captions are padded for their look; a screen reader says the words.
    m_pTabBar->setAccessibleTabName(inserted, BvnAccessibleText(text));
    PlaceTabBar();
    return inserted;
}

int CXTabCtrl::GetItemCount() const
{
    return m_pTabBar->count();
}

int CXTabCtrl::GetCurSel() const
{
    return m_pTabBar->currentIndex();
}

void CXTabCtrl::SetCurSel(int index)
{
    m_pTabBar->setCurrentIndex(index);
}

CRect CXTabCtrl::GetDisplayRect() const
{
    const int top = m_pTabBar->GetRowHeight();
    return CRect(kFrame, top + kFrame, std::max(kFrame, width() - kFrame),
                 std::max(top + kFrame, height() - kFrame));
}

void CXTabCtrl::OnSelChange() {}

void CXTabCtrl::PlaceTabBar()
{
    m_pTabBar->setGeometry(0, 0, width(), m_pTabBar->GetRowHeight());
}

void CXTabCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceTabBar();
}

void CXTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BvnDrawTabAreaFrame(&painter, rect().adjusted(0, m_pTabBar->height(), 0, 0), GetColors());
}
