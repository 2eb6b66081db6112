#include "WhiteSurface.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "CustomCtlColorEvent.h"

// Colours the controls whenever the surface is shown.
class CWhiteSurfaceFilter : public QObject
{
public:
    CWhiteSurfaceFilter(CWhiteSurface* surface, QObject* parent) : QObject(parent), m_pSurface(surface) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == m_pSurface->m_pSurface)
            m_pSurface->ColourControls(m_pSurface->m_pSurface);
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
// white the control would inherit.
void KeepSystemColours(QWidget* control)
{
    QPalette system = QApplication::palette();
    system.setResolveMask(~QPalette::ResolveMask(0));
    control->setPalette(system);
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
        QWidget* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || dynamic_cast<CWhiteSurface*>(control))
            continue;
        // The program's flat controls paint their own colours.
        if (BvnHasCustomCtlColor(control))
            continue;
        if (IsEditBox(control)) {
            KeepSystemColours(control);
            continue;
        }
        bool numbered = false;
        const unsigned id = control->objectName().toUInt(&numbered);
        if (numbered && m_bAskControls && IsControlHavingCustomCtlColor(id)) {
            KeepSystemColours(control);
            control->setAutoFillBackground(true);
            continue;
        }
        ColourControls(control);
    }
}
