#pragma once

#include <QMultiMap>
#include <QStringList>

class QWidget;

// The access keys (Alt with the underlined letter) of what a user sees of
// window now, each with the texts that carry it: buttons, labels with a
// buddy, group boxes, tabs and the menu bar. Windows of their own (dialogs
// over it) and hidden controls are not counted.
QMultiMap<QChar, QString> BvnAccessKeys(QWidget* window);

// One line per access key that more than one visible text of window carries.
QStringList BvnAccessKeyClashes(QWidget* window);

// One line per visible control of window that a screen reader names by
// nothing, or by a name with blanks around it: the control's class, object
// name and the name heard. Labels, frames and containers are not controls.
QStringList BvnUnnamedControls(QWidget* window);
