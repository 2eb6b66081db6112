#include "FocusPlace.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// Where the user types or chooses: an edit, a list, a box to tick; not a
// tab, a push button or a link.
bool IsInput(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isCheckable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}
} // namespace

void BvnGrabPageFocus(QWidget* page)
{
    // The first input in the tab order; without one, the first control.
    for (const bool inputsOnly : {true, false}) {
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
                (w->focusPolicy() & Qt::TabFocus) && (!inputsOnly || IsInput(w))) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

