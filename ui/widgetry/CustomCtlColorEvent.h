#pragma once

#include <QEvent>

class QWidget;

// Asks a control whether it paints its own colours (what the private control
// message WM_HASCUSTOMCTLCOLOR, 0x48D, asked): the type keeps that number
// above QEvent::User. The event starts ignored; the program's flat controls
// accept it, so surfaces that colour their controls leave them alone.
class CCustomCtlColorEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x48D);

    CCustomCtlColorEvent() : QEvent(kType) { ignore(); }
};

// true when control accepts the question: it paints its own colours.
bool BvnHasCustomCtlColor(QWidget* control);
