#pragma once

#include <QAccessible>

class QWidget;

// Gives each control of window that a screen reader would name by nothing
// the name of the label that captions it: the label just before it in their
// layout (beside it in a row, above it in a column, at its left in a grid),
// or, for controls placed by hand, the label at its left on its line or
// right above it. The label becomes the control's buddy, as a dialog made
// with a designer has it. Controls with a name of their own, or a label
// already, are left as they are; so are labels of more than a line.
void BvnNameControlsByTheirLabels(QWidget* window);

// Installs factory for what a screen reader is told of widgets, asked
// before Qt's own also for Qt's own classes: call it from a start-up
// function (Q_COREAPP_STARTUP_FUNCTION).
void BvnInstallAccessibleFactoryAfterQt(QAccessible::InterfaceFactory factory);
