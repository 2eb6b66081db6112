/*
 * Supplies empty defaults for the optional child dialog hooks and detaches a child's window from
 * its host.
 */
#include "ChildDialog.h"

#include <QWidget>

IChildDialogEventReceiver::~IChildDialogEventReceiver() = default;

ISectionEventReceiver::~ISectionEventReceiver() = default;

IChildDialog::~IChildDialog() = default;

void IChildDialog::SetEventReceiver(IChildDialogEventReceiver*) {}

void IChildDialog::Save(CAbstractArchiver*) {}

void IChildDialog::Load(CAbstractArchiver*) {}

void BvnHandBackChildWindow(QWidget* host, QWidget* window)
{
    // A window already moved elsewhere stays untouched, so a repeated call does nothing.
    if (!window || !host || !host->isAncestorOf(window))
        return;
    window->hide();
    window->setParent(nullptr);
}
