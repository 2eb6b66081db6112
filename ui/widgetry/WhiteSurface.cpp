#include "WhiteSurface.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "CustomCtlColorEvent.h"

// Colours the controls whenever the surface is shown, and a control added
// later when it is first shown (polished) on the surface or on a plain
// control of it.
class CWhiteSurfaceFilter : public QObject
{
public:
    CWhiteSurfaceFilter(CWhiteSurface* surface, QObject* parent) : QObject(parent), m_pSurface(surface) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == m_pSurface->m_pSurface) {
            m_pSurface->ColourControls(m_pSurface->m_pSurface);
        } else if (event->type() == QEvent::ChildPolished) {
            if (auto* control = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                m_pSurface->ColourControl(control);
        }
        return false;
    }

private:
    CWhiteSurface* m_pSurface;
};

namespace {
bool IsEditBox(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QTextEdit*>(control) ||
           qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control);
}

// The application's colours, set explicitly so that they win over the
// white the control would inherit; the colours the control set itself (a
// link's) stay.
void KeepSystemColours(QWidget* control)
{
    QPalette colours = control->palette().resolve(QApplication::palette());
    colours.setResolveMask(~QPalette::ResolveMask(0));
    control->setPalette(colours);
}
} // namespace

CWhiteSurface::CWhiteSurface(QWidget* surface, bool askControls)
    : m_pSurface(surface), m_bAskControls(askControls), m_pFilter(new CWhiteSurfaceFilter(this, surface))
{
    // Controls that draw no background of their own show the surface's.
    QPalette white = surface->palette();
    white.setColor(QPalette::Window, Qt::white);
    surface->setPalette(white);
    surface->setAutoFillBackground(true);
    surface->installEventFilter(m_pFilter);
}

CWhiteSurface::~CWhiteSurface()
{
    m_pSurface->removeEventFilter(m_pFilter);
    delete m_pFilter;
}

int CWhiteSurface::IsControlHavingCustomCtlColor(unsigned)
{
    return 0;
}

void CWhiteSurface::ColourControls(QWidget* parent)
{
    for (QObject* child : parent->children()) {
        if (auto* control = qobject_cast<QWidget*>(child))
            ColourControl(control);
    }
}

void CWhiteSurface::ColourControl(QWidget* control)
{
    if (control->isWindow() || dynamic_cast<CWhiteSurface*>(control))
        return;
    // The program's flat controls paint their own colours.
    if (BvnHasCustomCtlColor(control))
        return;
    if (IsEditBox(control)) {
        KeepSystemColours(control);
        return;
    }
    bool numbered = false;
    const unsigned id = control->objectName().toUInt(&numbered);
    if (numbered && m_bAskControls && IsControlHavingCustomCtlColor(id)) {
        KeepSystemColours(control);
        control->setAutoFillBackground(true);
        return;
    }
    // What a plain control holds, now or later, is coloured too.
    control->installEventFilter(m_pFilter);
    ColourControls(control);
}
