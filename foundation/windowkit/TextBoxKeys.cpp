#include "TextBoxKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool TabChangesFocus(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->tabChangesFocus();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        return rich->tabChangesFocus();
    return false;
}

void SetTabChangesFocus(QWidget* box, bool changes)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setTabChangesFocus(changes);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setTabChangesFocus(changes);
}

// Turns Ctrl+Tab and Ctrl+Shift+Tab on the box into the plain Tab and
// Shift+Tab of a box whose Tab changes the focus.
class CCtrlTabFilter : public QObject
{
public:
    explicit CCtrlTabFilter(QWidget* box) : QObject(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (!tab || !(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // The box takes the key before any shortcut of the window does.
            event->accept();
            return true;
        }
        auto* box = static_cast<QWidget*>(watched);
        const bool back = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        const bool changes = TabChangesFocus(box);
        SetTabChangesFocus(box, true);
        QKeyEvent plain(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(box, &plain);
        SetTabChangesFocus(box, changes);
        return true;
    }
};

// A box that takes typed text.
bool TakesText(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

// Swallows Alt+letter on its way into a box of a window where a disabled
// button carries that letter as its access key.
class CDisabledAccessKeyFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (modifiers != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isLetterOrNumber())
            return false;
        // A window on its way out (a web view's, as it is destroyed) may still
        // be handed a key: only a live widget is looked at.
        QWidget* widget = nullptr;
        for (QWidget* live : QApplication::allWidgets())
            if (live == watched) {
                widget = live;
                break;
            }
        if (!widget || !TakesText(widget))
            return false;
        const QKeySequence pressed(Qt::Key(key->key()) | Qt::AltModifier);
        for (const QAbstractButton* button : widget->window()->findChildren<QAbstractButton*>()) {
            if (button->isEnabled() || !button->isVisibleTo(widget->window()))
                continue;
            if (QKeySequence::mnemonic(button->text()) == pressed)
                return true;
        }
        return false;
    }
};

// Alt with the access key of a disabled button (Back on a first step) types
// nothing into the box that has the focus, as the key of an enabled button
// would not either: in every window of every program that has windows.
void KeepDisabledAccessKeysOutOfTextBoxes()
{
    QCoreApplication::instance()->installEventFilter(
        new CDisabledAccessKeyFilter(QCoreApplication::instance()));
}

// The row of tabs of window the keys should turn: the one whose pages hold
// the focus, else the only one shown; null when there is none to tell.
QTabBar* TabRowOf(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    QList<QTabBar*> shown;
    for (QTabBar* row : window->findChildren<QTabBar*>()) {
        if (!row->isVisible() || row->count() < 2 || row->window() != window)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(row->parentWidget());
            tabs && focus && tabs->isAncestorOf(focus))
            return row;
        shown.append(row);
    }
    return shown.size() == 1 ? shown.first() : nullptr;
}

// Ctrl+Tab and Ctrl+Shift+Tab that no control of a dialog took turn its tabs,
// wherever the focus is (on its Close button as on a page's field): the
// next or the previous enabled tab, round the row.
class CDialogTabKeysFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !qobject_cast<QDialog*>(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || modifiers != Qt::ControlModifier)
            return false;
        QTabBar* row = TabRowOf(static_cast<QWidget*>(watched));
        if (!row)
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int count = row->count();
        for (int step = 1; step < count; ++step) {
            const int index = (row->currentIndex() + (back ? count - step : step)) % count;
            if (row->isTabEnabled(index) && row->isTabVisible(index)) {
                row->setCurrentIndex(index);
                break;
            }
        }
        return true;
    }
};

void TurnTabsWithCtrlTab()
{
    QCoreApplication::instance()->installEventFilter(new CDialogTabKeysFilter(QCoreApplication::instance()));
}

// Return and keypad Enter on a focused push or tool button click it, as
// Space does: a button a dialog does not make its default on focus (one
// with autoDefault off, a tool button) would otherwise hand the key to the
// dialog, whose default button (OK) it then clicks instead, and outside a
// dialog the key did nothing.
class CButtonReturnFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A window on its way out may still be handed a key: only the live
        // focused widget is looked at, never watched itself.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || static_cast<QObject*>(focus) != watched)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(focus);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) ||
            !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

void ReturnClicksTheFocusedButton()
{
    QCoreApplication::instance()->installEventFilter(new CButtonReturnFilter(QCoreApplication::instance()));
}

// Set on a window from its showing until its first focus comes.
constexpr const char* kOpeningProperty = "bvnOpening";

// Selects the text of a box the user types over when its window opens with
// the keys in it (whoever put them there, but for a click) and when Tab,
// Shift+Tab or an access key enters it: a line edit selects itself on the
// keys but neither when its window opens nor is a box of several lines
// selected by any of them, so typing went after or before the text shown.
class CTypedOverTextFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Other events also reach objects that are being destroyed: only a
        // widget shown, and the live one the keys go to, are looked at.
        if (event->type() == QEvent::FocusIn) {
            if (static_cast<QObject*>(QApplication::focusWidget()) != watched)
                return false;
        } else if (event->type() != QEvent::Show || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            // A window shown again from minimized is not opened anew.
            if (widget->isWindow() && !event->spontaneous())
                widget->setProperty(kOpeningProperty, true);
            return false;
        }
        if (event->type() != QEvent::FocusIn)
            return false;
        // A dialog hands itself a focus of its own as it shows, before its
        // control's first: that one is not looked at.
        QWidget* window = widget->window();
        if (window == widget)
            return false;
        const bool opening = window->property(kOpeningProperty).toBool();
        if (opening)
            window->setProperty(kOpeningProperty, QVariant());
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool entered = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                             reason == Qt::ShortcutFocusReason;
        if (entered || (opening && reason != Qt::MouseFocusReason))
            BvnSelectTypedOverText(widget);
        return false;
    }
};

void SelectTheTextOfBoxesTypedOver()
{
    QCoreApplication::instance()->installEventFilter(new CTypedOverTextFilter(QCoreApplication::instance()));
}

// The whole text of box selected from its end back to its start: the start
// stays in view.
template <class TBox> void SelectFromTheEnd(TBox* box)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(KeepDisabledAccessKeysOutOfTextBoxes)
Q_COREAPP_STARTUP_FUNCTION(TurnTabsWithCtrlTab)
Q_COREAPP_STARTUP_FUNCTION(ReturnClicksTheFocusedButton)
Q_COREAPP_STARTUP_FUNCTION(SelectTheTextOfBoxesTypedOver)

bool BvnIsTypedOverBox(const QWidget* widget)
{
    if (!widget || !widget->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly() && line->inputMask().isEmpty();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly() && plain->tabChangesFocus();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly() && rich->tabChangesFocus();
    return false;
}

bool BvnSelectTypedOverText(QWidget* box)
{
    if (!BvnIsTypedOverBox(box))
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->lineEdit()->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        SelectFromTheEnd(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        SelectFromTheEnd(rich);
    return true;
}

void BvnCtrlTabLeavesTextBox(QWidget* box)
{
    if (!qobject_cast<QPlainTextEdit*>(box) && !qobject_cast<QTextEdit*>(box))
        return;
    SetTabChangesFocus(box, false);
    box->installEventFilter(new CCtrlTabFilter(box));
}
