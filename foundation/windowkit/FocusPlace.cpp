#include "FocusPlace.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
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

// A choice among radio buttons is entered at the one chosen, as Tab enters
// it: the first of them otherwise (Space there would change the choice).
QWidget* ChosenOfItsChoice(QWidget* widget, const QWidget* page)
{
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (!radio || radio->isChecked() || !radio->autoExclusive())
        return widget;
    QList<QAbstractButton*> choice;
    if (radio->group())
        choice = radio->group()->buttons();
    else
        for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive())
                choice.append(other);
    for (QAbstractButton* other : choice)
        if (other->isChecked() && other->isEnabled() && other->isVisibleTo(page))
            return other;
    return widget;
}
} // namespace

void BvnGrabPageFocus(QWidget* page)
{
    // The first input in the tab order; without one, the first control.
    for (const bool inputsOnly : {true, false}) {
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
                (w->focusPolicy() & Qt::TabFocus) && (!inputsOnly || IsInput(w))) {
                ChosenOfItsChoice(w, page)->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}

