/*
 * Delivers a command synchronously from a stack event; a receiver must ignore() it to yield false.
 */
#include "CommandEvent.h"

#include <QCoreApplication>

bool BvnSendCommand(QObject* receiver, int commandId)
{
    if (!receiver || commandId == 0)
        return false;
    CCommandEvent event(commandId);
    QCoreApplication::sendEvent(receiver, &event);
    return event.isAccepted();
}
