#include "ControlNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

#include <algorithm>

#include "WindowText.h"

namespace {

// The controls a screen reader names by a label: the ones without a text of
// their own.
bool TakesALabelsName(const QWidget* widget)
{
    if (qobject_cast<QComboBox*>(widget->parentWidget()) ||
        qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && widget->focusPolicy() != Qt::NoFocus);
}

// A label that captions: a short text on one line.
bool IsCaption(const QLabel* label)
{
    if (label->buddy() || label->isHidden() || label->textFormat() == Qt::RichText ||
        label->openExternalLinks())
        return false;
    const QString text = label->text().trimmed();
    if (text.isEmpty() || text.size() > 80 || text.contains(u'\n') || text.startsWith(u'<'))
        return false;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The first widget of item, depth first.
QWidget* FirstWidget(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget())
        return widget;
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* widget = FirstWidget(layout->itemAt(i)))
                return widget;
    return nullptr;
}

// The layout that holds widget as an item, below layout; null when none.
QLayout* LayoutHolding(QLayout* layout, QWidget* widget, int& index)
{
    if (!layout)
        return nullptr;
    index = layout->indexOf(widget);
    if (index >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            if (QLayout* found = LayoutHolding(inner, widget, index))
                return found;
    return nullptr;
}

// What follows label in its layout: the next item of a row or column, the
// next cell of a grid's row (else the cell below), the field of a form's row.
QWidget* NextInLayout(QLabel* label)
{
    QWidget* parent = label->parentWidget();
    int index = -1;
    QLayout* layout = parent ? LayoutHolding(parent->layout(), label, index) : nullptr;
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (QWidget* beside = FirstWidget(grid->itemAtPosition(row, column + columns)))
            return beside;
        return FirstWidget(grid->itemAtPosition(row + rows, column));
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::LabelRole ? FirstWidget(form->itemAt(row, QFormLayout::FieldRole))
                                              : nullptr;
    }
    // A wrapped text above a control is a hint on it, not its caption.
    if (auto* box = qobject_cast<QBoxLayout*>(layout);
        box && label->wordWrap() &&
        (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))
        return nullptr;
    return index + 1 < layout->count() ? FirstWidget(layout->itemAt(index + 1)) : nullptr;
}

// For a label placed by hand: the nearest sibling control that starts on
// its line at its right, else the one just below it.
QWidget* NextByPlace(QLabel* label, const QList<QWidget*>& siblings)
{
    const QRect caption = label->geometry();
    QWidget* best = nullptr;
    int bestDistance = 0;
    for (QWidget* widget : siblings) {
        const QRect r = widget->geometry();
        int distance = -1;
        if (r.left() >= caption.right() - 2 && r.top() < caption.bottom() && r.bottom() > caption.top())
            distance = r.left() - caption.right();
        else if (r.top() >= caption.bottom() - 2 && r.top() - caption.bottom() < 2 * caption.height() &&
                 r.left() < caption.right() && r.right() > caption.left())
            distance = 1000 + r.top() - caption.bottom();
        if (distance >= 0 && distance < 1400 && (!best || distance < bestDistance)) {
            best = widget;
            bestDistance = distance;
        }
    }
    return best;
}

// The text line of an editable combo box or of a spin box is an object of
// its own to a screen reader, which reaches it inside its control: it is
// named as its control is, once the control shows.
class CInnerTextNames : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* line = qobject_cast<QLineEdit*>(watched);
        QWidget* control = line ? line->parentWidget() : nullptr;
        if (!control || !line->accessibleName().isEmpty() ||
            !(qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control)))
            return false;
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control))
            line->setAccessibleName(face->text(QAccessible::Name).simplified());
        return false;
    }
};

void NameInnerTexts()
{
    QCoreApplication::instance()->installEventFilter(new CInnerTextNames(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(NameInnerTexts)

void BvnNameControlsByTheirLabels(QWidget* window)
{
    if (!window)
        return;
    QSet<QWidget*> labelled;
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (label->buddy())
            labelled.insert(label->buddy());
    for (QLabel* label : labels) {
        if (!IsCaption(label) || !label->parentWidget())
            continue;
        QWidget* control = NextInLayout(label);
        if (!control && !label->parentWidget()->layout()) {
            QList<QWidget*> siblings;
            for (QObject* child : label->parentWidget()->children())
                if (auto* widget = qobject_cast<QWidget*>(child); widget && TakesALabelsName(widget))
                    siblings.append(widget);
            control = NextByPlace(label, siblings);
        }
        // Qt names a control by the label only when both have one parent.
        if (!control || control->parentWidget() != label->parentWidget() || !TakesALabelsName(control) ||
            labelled.contains(control) || !control->accessibleName().isEmpty())
            continue;
        label->setBuddy(control);
        labelled.insert(control);
    }
    // Lists, trees and text boxes are not named by a buddy: they take the
    // label's words as their name.
    for (QLabel* label : labels) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty() &&
            (qobject_cast<QAbstractItemView*>(buddy) || qobject_cast<QTextEdit*>(buddy) ||
             qobject_cast<QPlainTextEdit*>(buddy)))
            buddy->setAccessibleName(BvnAccessibleText(label->text()));
    }
    // A group box whose one unnamed control takes no label names it.
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (BvnAccessibleText(group->title()).isEmpty())
            continue;
        QList<QWidget*> unnamed;
        for (QObject* child : group->children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && TakesALabelsName(widget) &&
                                                              !labelled.contains(widget) &&
                                                              widget->accessibleName().isEmpty())
                unnamed.append(widget);
        if (unnamed.size() == 1)
            unnamed.front()->setAccessibleName(BvnAccessibleText(group->title()));
    }
    // A list's headings are named after the list.
    for (QHeaderView* header : window->findChildren<QHeaderView*>())
        if (header->accessibleName().isEmpty() && header->parentWidget() &&
            !header->parentWidget()->accessibleName().isEmpty())
            header->setAccessibleName(header->parentWidget()->accessibleName());
    // Buttons whose captions are padded for their look: the words alone.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && button->text() != button->text().trimmed())
            button->setAccessibleName(BvnAccessibleText(button->text()));
}
