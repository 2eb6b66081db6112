/*
 * Chooses the colours of a flat control from its hover, focus and enabled state. Attach installs
 * an event filter on the control; the filter passes state changes to the handler, which records
 * them and calls Refresh. The colours are looked up from the current state whenever they are
 * needed, so a change of state needs only a repaint, or a new palette for controls coloured that
 * way. CFocusRecord is separate and follows the application's focus changes.
 */
#include "UIColorHandler.h"

#include <QApplication>
#include <QBrush>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "ColorRef.h"
#include "CustomCtlColorEvent.h"
#include "FocusRecord.h"

bool BvnHasCustomCtlColor(QWidget* control)
{
    if (!control)
        return false;
    CCustomCtlColorEvent question;
    // sendEvent delivers at once, so the answer can be read from the event on the stack. A control
    // with an attached CUIColorHandler accepts it through the tracker's filter.
    QCoreApplication::sendEvent(control, &question);
    return question.isAccepted();
}

void CUIColorState::Set(QWidget* window, int flags)
{
    m_pWindow = window;
    m_nFlags = flags;
}

void CUIColorState::ApplyFlags(QWidget* window) const
{
    // Both the client area and the frame are parts of the one widget.
    if (window && (m_nFlags & (kInvalidateClient | kRedrawFrame)))
        window->update();
}

bool CUIColorState::OnMouseMove(QWidget* window)
{
    if (!window)
        window = m_pWindow;
    // Only the first move starts the hover state, repaints and returns true; later moves at most
    // change the tracked window.
    if (!m_bHover) {
        m_bHover = 1;
        ApplyFlags(window);
        m_pTracked = window;
        return true;
    }
    // Qt reports leaving every widget on its own; only the window whose
    // leaving ends the hover state changes.
    if (window != m_pTracked)
        m_pTracked = window;
    return false;
}

bool CUIColorState::OnMouseLeave(QWidget* window)
{
    if (!window)
        window = m_pWindow;
    // Leaving a window other than the tracked one does not end the hover state.
    if (window != m_pTracked)
        return false;
    m_bHover = 0;
    ApplyFlags(window);
    return true;
}

// Hands the events of the attached window to its handler.
class CUIColorTracker : public QObject
{
public:
    explicit CUIColorTracker(CUIColorHandler* handler) : m_pHandler(handler) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of a window that is no longer served must not change the state.
        if (watched != m_pHandler->m_pWindow)
            return false;
        switch (event->type()) {
        case QEvent::Enter:
            m_pHandler->OnMouseMove();
            break;
        case QEvent::Leave:
            m_pHandler->OnMouseLeave();
            break;
        case QEvent::FocusIn:
            m_pHandler->OnSetFocus();
            break;
        case QEvent::FocusOut:
            m_pHandler->OnKillFocus();
            break;
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
            // SetEnabled only stores the flag, so Refresh has to follow it.
            m_pHandler->SetEnabled(IsUsable(m_pHandler->m_pWindow));
            m_pHandler->Refresh();
            break;
        default:
            if (event->type() == CCustomCtlColorEvent::kType) {
                // Accepting the question is the answer that BvnHasCustomCtlColor reads; returning
                // true keeps the control from handling it. The other events return false and still
                // reach the control.
                event->accept();
                return true;
            }
            break;
        }
        return false;
    }

    // An edit the user cannot change shows the disabled colours although it
    // can still be focused and selected.
    static bool IsUsable(const QWidget* window)
    {
        // A widget without a readOnly property yields an invalid variant, which reads as false, so
        // only its enabled state counts.
        return window->isEnabled() && !window->property("readOnly").toBool();
    }

private:
    CUIColorHandler* m_pHandler;
};

namespace {
// COLORREF values hold blue in the high byte and red in the low one: 0x800000 is a dark blue,
// 0x000080 a dark red. Each row runs normal, hover, focus, disabled, in the order of EState,
// because the state is added to the row's first index.
constexpr std::array<quint32, CUIColorHandler::kColorCount> kDefaultColors = {
    0xBB8080, 0x800000, 0x000080, 0x999999, // border
    0xFFFFFF, 0xFFEEEE, 0xEEFFFF, 0xEEEEEE, // background
    0x000000, 0xAA0000, 0x000000, 0x999999, // text
};
} // namespace

CUIColorHandler::CUIColorHandler() : m_colors(kDefaultColors) {}

CUIColorHandler::~CUIColorHandler()
{
    // The window may have been destroyed first; m_pWindow is then null and there is no filter to
    // remove.
    if (m_pWindow && m_pTracker)
        m_pWindow->removeEventFilter(m_pTracker.get());
}

const std::array<quint32, CUIColorHandler::kColorCount>& CUIColorHandler::DefaultColors()
{
    return kDefaultColors;
}

void CUIColorHandler::SetColor(int index, quint32 color)
{
    if (index < 0 || index >= kColorCount)
        return;
    m_colors[size_t(index)] = color;
    // A window coloured through its palette shows the change only then.
    Refresh();
}

quint32 CUIColorHandler::GetColor(int index) const
{
    return index >= 0 && index < kColorCount ? m_colors[size_t(index)] : 0;
}

void CUIColorHandler::Attach(QWidget* window, bool paletteColours)
{
    // The previous window must lose the filter before m_pWindow is overwritten, as it could not be
    // found afterwards. A null window ends here detached.
    if (m_pWindow && m_pTracker)
        m_pWindow->removeEventFilter(m_pTracker.get());
    m_hover.Set(window, CUIColorState::kRedrawFrame);
    m_pWindow = window;
    m_bPaletteColours = paletteColours;
    if (!window)
        return;
    if (!m_pTracker)
        m_pTracker = std::make_unique<CUIColorTracker>(this);
    window->installEventFilter(m_pTracker.get());
    // The enabled state is read before Refresh, so the first colours already suit a disabled or
    // read-only control.
    m_bEnabled = CUIColorTracker::IsUsable(window);
    Refresh();
}

int CUIColorHandler::GetState() const
{
    // The order of the tests sets the precedence. A focused control under the mouse gives kFocus,
    // so its background is entry 4 + 2 = 6; a focused read-only edit still gives kDisabled.
    if (!m_bEnabled)
        return kDisabled;
    if (m_bFocused)
        return kFocus;
    if (m_hover.IsSet())
        return kHover;
    return kNormal;
}

void CUIColorHandler::SetEnabled(int enabled)
{
    m_bEnabled = enabled ? 1 : 0;
}

bool CUIColorHandler::OnMouseMove()
{
    const bool entered = m_hover.OnMouseMove();
    if (entered)
        Refresh();
    return entered;
}

void CUIColorHandler::OnMouseLeave()
{
    m_hover.OnMouseLeave();
    Refresh();
}

void CUIColorHandler::OnSetFocus()
{
    m_bFocused = 1;
    Refresh();
}

void CUIColorHandler::OnKillFocus()
{
    m_bFocused = 0;
    Refresh();
}

void CUIColorHandler::Refresh()
{
    if (!m_pWindow)
        return;
    // The palette is a copy with fixed colours, so it has to be filled and set again after each
    // change of state.
    if (m_bPaletteColours) {
        QPalette palette = m_pWindow->palette();
        OnCtlColor(palette);
        m_pWindow->setPalette(palette);
    }
    m_pWindow->update();
}

void CUIColorHandler::DrawBorder(QWidget* window) const
{
    if (!window)
        return;
    QPainter painter(window);
    DrawBorder(painter, window->rect());
}

void CUIColorHandler::DrawBorder(QPainter& painter, const QRect& rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(BvnColorFromRef(GetBorderColor()));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. For 100 by 20
    // pixels the outline is drawn as 99 by 19, which keeps the right and bottom edges inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void CUIColorHandler::CreateBrush(QBrush& brush, quint32 color)
{
    brush = QBrush(BvnColorFromRef(color));
}

void CUIColorHandler::CreateBackgroundBrush(QBrush& brush) const
{
    CreateBrush(brush, GetBgColor());
}

void CUIColorHandler::OnCtlColor(QPalette& palette) const
{
    const QColor background = BvnColorFromRef(GetBgColor());
    const QColor text = BvnColorFromRef(GetTextColor());
    // All three groups get the same colours, because the handler's state and not Qt's choice of
    // group decides how the control looks.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
    }
}

CFocusRecord::CFocusRecord() = default;

CFocusRecord::~CFocusRecord() = default;

void CFocusRecord::Attach(QWidget* control)
{
    // Replacing the context object destroys the old one and with it the earlier connection, so a
    // second Attach does not leave two controls recorded.
    m_pContext = std::make_unique<QObject>();
    QObject::connect(qApp, &QApplication::focusChanged, m_pContext.get(),
                     [this, control](QWidget* old, QWidget* now) {
                         // The widget that had the focus before is kept only while control has it;
                         // old is null if no widget had it.
                         if (now == control)
                             m_pPrevFocus = old;
                         else if (old == control)
                             m_pPrevFocus = nullptr;
                     });
}
