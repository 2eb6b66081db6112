#include "XTreeCtrl.h"

#include <QEvent>

CXTreeCtrl::CXTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The tree keeps the system's window colour; only its border follows the
    // state.
    m_colors.Attach(this);
}

CXTreeCtrl::~CXTreeCtrl() = default;

bool CXTreeCtrl::event(QEvent* event)
{
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::Paint)
        m_colors.DrawBorder(this);
    return handled;
}
