#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// System colours that tell themselves apart from white in a picture: the
// face of dialogs and buttons, and the inside of edit boxes. Set for the
// scope's lifetime.
inline const QColor kSystemWindow(0xD4, 0xD0, 0xC8);
inline const QColor kSystemBase(0xFF, 0xFF, 0xE0);

class CSystemColoursScope
{
public:
    CSystemColoursScope() : m_saved(QApplication::palette())
    {
        QPalette system = m_saved;
        system.setColor(QPalette::Window, kSystemWindow);
        system.setColor(QPalette::Button, kSystemWindow);
        system.setColor(QPalette::Base, kSystemBase);
        QApplication::setPalette(system);
    }
    ~CSystemColoursScope() { QApplication::setPalette(m_saved); }
    CSystemColoursScope(const CSystemColoursScope&) = delete;
    CSystemColoursScope& operator=(const CSystemColoursScope&) = delete;

private:
    QPalette m_saved;
};
