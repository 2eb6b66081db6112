#pragma once

#include <QEvent>

// A menu or tool-bar command on its way to the window that handles it (what
// WM_COMMAND carried): its type keeps WM_COMMAND's number above QEvent::User.
// Windows take it in customEvent or event.
class CCommandEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 0x0111);

    explicit CCommandEvent(int commandId) : QEvent(kType), m_nCommandId(commandId) {}
    int GetCommandId() const { return m_nCommandId; }

private:
    int m_nCommandId;
};

class QObject;

// Sends the command at once to receiver (nothing when the id is 0 or there is
// no receiver); true when the receiver accepted it.
bool BvnSendCommand(QObject* receiver, int commandId);
