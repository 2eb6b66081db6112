#include "WindowKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMultiMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>

#include "TextBoxKeys.h"

namespace {

// The letter after a single "&", upper-cased; null when there is none.
QChar AccessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

// What window shows of widget: widget and its parents up to window are shown,
// and none of them is a window of its own below window.
bool ShownIn(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (w->isWindow() || w->isHidden())
            return false;
    return widget->isVisibleTo(window) || widget == window;
}

bool IsChoice(const QWidget* widget)
{
    return qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

// A choice's caption may be wrapped or padded where it is drawn; it is heard
// on one line with single spaces.
bool OnOneLine(const QString& name)
{
    return !name.isEmpty() && name == name.simplified();
}

QString Described(const QWidget* widget, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

} // namespace

QMultiMap<QChar, QString> BvnAccessKeys(QWidget* window)
{
    QMultiMap<QChar, QString> keys;
    const auto add = [&keys](const QWidget* widget, const QString& text) {
        if (const QChar key = AccessKeyOf(text); !key.isNull())
            keys.insert(key, Described(widget, text));
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!ShownIn(widget, window))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->buddy())
                add(label, label->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group, group->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(tabs, tabs->tabText(i));
        } else if (auto* menus = qobject_cast<QMenuBar*>(widget)) {
            for (QAction* action : menus->actions())
                if (action->isVisible())
                    add(menus, action->text());
        }
    }
    return keys;
}

QStringList BvnAccessKeyClashes(QWidget* window)
{
    const QMultiMap<QChar, QString> keys = BvnAccessKeys(window);
    QStringList clashes;
    for (const QChar key : keys.uniqueKeys()) {
        const QStringList texts = keys.values(key);
        if (texts.size() > 1)
            clashes.append(QStringLiteral("Alt+%1: %2").arg(key).arg(texts.join(QStringLiteral(", "))));
    }
    return clashes;
}

QStringList BvnUnnamedControls(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!ShownIn(widget, window))
            continue;
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                             qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QAbstractSlider*>(widget);
        if (!control)
            continue;
        // The parts a control is made of (a scroll area's bars) but for the
        // text of a combo box or a spin box, which a reader reaches inside.
        if ((qobject_cast<QComboBox*>(widget->parentWidget()) ||
             qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) &&
            !qobject_cast<QLineEdit*>(widget))
            continue;
        if (qobject_cast<QAbstractSlider*>(widget) && widget->focusPolicy() == Qt::NoFocus)
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty() || name != name.trimmed() || (IsChoice(widget) && !OnOneLine(name)))
            unnamed.append(Described(widget, name));
    }
    // Each tab is named apart from its bar.
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!ShownIn(bar, window))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        for (int i = 0; face && i < face->childCount(); ++i) {
            QAccessibleInterface* tab = face->child(i);
            if (!tab || tab->role() != QAccessible::PageTab)
                continue;
            const QString name = tab->text(QAccessible::Name);
            if (name.trimmed().isEmpty() || name != name.trimmed())
                unnamed.append(Described(bar, name));
        }
    }
    return unnamed;
}

QStringList BvnChoicesNotNamedOnOneLine(QWidget* window)
{
    QStringList faults;
    for (QAbstractButton* choice : window->findChildren<QAbstractButton*>()) {
        if (!IsChoice(choice) || !ShownIn(choice, window))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(choice);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (!OnOneLine(name))
            faults.append(Described(choice, name));
    }
    return faults;
}

QStringList BvnDisabledAccessKeysThatType(QWidget* window)
{
    QLineEdit* box = nullptr;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (ShownIn(edit, window) && edit->isEnabled() && !edit->isReadOnly() &&
            edit->focusPolicy() != Qt::NoFocus) {
            box = edit;
            break;
        }
    QStringList typed;
    if (!box)
        return typed;
    QWidget* focus = QApplication::focusWidget();
    const QString before = box->text();
    box->setFocus(Qt::OtherFocusReason);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QChar key = AccessKeyOf(button->text());
        if (button->isEnabled() || key.isNull() || !key.isLetterOrNumber() || !ShownIn(button, window))
            continue;
        QTest::keyClick(box, key.toLower().toLatin1(), Qt::AltModifier);
        if (box->text() != before) {
            typed.append(Described(button, button->text()) + " typed into " + Described(box, box->text()));
            box->setText(before);
        }
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return typed;
}

QWidget* BvnTabUntil(const std::function<bool(QWidget*)>& found, int presses, bool back)
{
    for (int press = 0; press <= presses; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && found(focus))
            return focus;
        if (!focus || press == presses)
            break;
        QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return nullptr;
}

QWidget* BvnTabToNamed(const QString& name, int presses)
{
    return BvnTabUntil(
        [&name](QWidget* focus) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
            return face && face->text(QAccessible::Name) == name;
        },
        presses);
}

namespace {
// Whether any of widget is drawn: a part not covered, or a child drawn (a
// grid without a frame is covered whole by its cells and headers).
bool IsDrawn(const QWidget* widget)
{
    if (!widget->isVisible())
        return false;
    if (!widget->visibleRegion().isEmpty())
        return true;
    const QList<QWidget*> children = widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(),
                       [](const QWidget* child) { return !child->isWindow() && IsDrawn(child); });
}
} // namespace

QStringList BvnUndrawnTabStops(int presses)
{
    QStringList undrawn;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return undrawn;
    QWidget* focus = start;
    for (int press = 0; press < presses; ++press) {
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
        focus = QApplication::focusWidget();
        if (!focus || focus == start)
            break;
        if (!IsDrawn(focus)) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
            const QString line = Described(focus, face ? face->text(QAccessible::Name) : QString());
            if (!undrawn.contains(line))
                undrawn.append(line);
        }
    }
    return undrawn;
}

namespace {

// The text of a box the user types over that is not selected: empty when
// all of it is (or it holds none, or is no such box).
QString UnselectedText(QWidget* widget)
{
    if (!BvnIsTypedOverBox(widget))
        return {};
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        widget = combo->lineEdit();
    else if (qobject_cast<QAbstractSpinBox*>(widget))
        widget = widget->findChild<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->selectedText() == line->text() ? QString() : line->text();
    QTextCursor cursor;
    QString text;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        cursor = plain->textCursor();
        text = plain->toPlainText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        cursor = rich->textCursor();
        text = rich->toPlainText();
    }
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n') == text ? QString() : text;
}

} // namespace

QStringList BvnTabRoundFaults(bool opening, int presses)
{
    QStringList faults;
    QWidget* start = QApplication::focusWidget();
    if (!start)
        return faults;
    const auto line = [](QWidget* widget, const QString& what) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return Described(widget, face ? face->text(QAccessible::Name) : QString()) + what;
    };
    // A box entered holds its text selected; a text of links is entered by
    // Tab at a link, not as a stop of its own before them.
    const auto lookAt = [&](QWidget* widget, bool byTab) {
        const QString unselected = UnselectedText(widget);
        if (!unselected.isEmpty())
            faults.append(line(widget, " holds \"" + unselected + "\" unselected"));
        if (auto* label = qobject_cast<QLabel*>(widget);
            byTab && label && label->textFormat() != Qt::PlainText &&
            label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive) && !label->hasSelectedText())
            faults.append(line(widget, " is a Tab stop before its links"));
    };
    // Another control of the window Tab could go on to.
    const auto othersTakeTab = [](QWidget* focus) {
        for (QWidget* w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain())
            if (w->window() == focus->window() && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                return true;
        return false;
    };
    if (opening)
        lookAt(start, false);
    QWidget* focus = start;
    for (int press = 0; press < presses; ++press) {
        // Where a tab is text (a box of code) Ctrl+Tab goes on.
        bool tabIsText = false;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
            tabIsText = !plain->tabChangesFocus() && !plain->isReadOnly();
        else if (auto* rich = qobject_cast<QTextEdit*>(focus))
            tabIsText = !rich->tabChangesFocus() && !rich->isReadOnly();
        const auto* label = qobject_cast<QLabel*>(focus);
        const QString link = label ? label->selectedText() : QString();
        QTest::keyClick(focus, Qt::Key_Tab, tabIsText ? Qt::ControlModifier : Qt::NoModifier);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (!now)
            break;
        if (now == focus) {
            // The next link of a text of links is a stop of its own.
            if (label && !label->selectedText().isEmpty() && label->selectedText() != link)
                continue;
            if (othersTakeTab(now))
                faults.append(line(now, " keeps Tab"));
            break;
        }
        focus = now;
        lookAt(focus, true);
        if (focus == start)
            break;
    }
    if (QApplication::focusWidget() != start)
        start->setFocus(Qt::OtherFocusReason);
    return faults;
}

namespace {

// The interface the keys are on: the focused widget's, or the item inside it
// that it names.
QAccessibleInterface* FocusedInterface()
{
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* face = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    for (int depth = 0; face && depth < 8; ++depth) {
        QAccessibleInterface* inner = face->focusChild();
        if (!inner || inner == face)
            break;
        face = inner;
    }
    return face;
}

// The widget an interface stands for, or, for a part of a control (an item,
// a tab), the nearest widget above it.
QWidget* WidgetOf(QAccessibleInterface* face)
{
    for (QAccessibleInterface* up = face; up; up = up->parent())
        if (QObject* object = up->object(); object && object->isWidgetType())
            return static_cast<QWidget*>(object);
    return nullptr;
}

// A part of a list, table or tree (an item, a row, a header cell): Qt's own,
// which marks the current item focused on every list and tells none of them
// when their list or its header is hidden.
bool IsListItem(QAccessibleInterface* face)
{
    if (face->object())
        return false;
    for (QWidget* widget = WidgetOf(face); widget; widget = widget->parentWidget())
        if (qobject_cast<QAbstractItemView*>(widget))
            return true;
    return false;
}

// Whether face is the one the keys are on: the same widget, or the same part
// of the widget that has the focus.
bool IsFocusedOne(QAccessibleInterface* face, QAccessibleInterface* focused)
{
    if (!focused)
        return false;
    if (face == focused)
        return true;
    if (face->object() || focused->object())
        return false;
    return WidgetOf(face) == WidgetOf(focused) && face->role() == focused->role() &&
           face->text(QAccessible::Name) == focused->text(QAccessible::Name) &&
           face->rect() == focused->rect();
}

// Whether face may say it is focused: a widget whose keys are on it or on
// the control it hands them to (its focus proxy: a tab widget's row of tabs,
// an editable combo box's text), or the part of a control the keys are on.
bool MayClaimFocus(QAccessibleInterface* face, QAccessibleInterface* focused)
{
    if (QObject* object = face->object())
        return object->isWidgetType() && static_cast<QWidget*>(object)->hasFocus();
    QWidget* widget = WidgetOf(face);
    return widget && widget->hasFocus() && IsFocusedOne(face, focused);
}

QString AccessibleLine(QAccessibleInterface* face, const QString& claim)
{
    QString where;
    for (QAccessibleInterface* up = face; up; up = up->parent()) {
        if (QObject* object = up->object()) {
            where = QStringLiteral("%1 %2").arg(QString::fromLatin1(object->metaObject()->className()),
                                                object->objectName());
            break;
        }
    }
    return QStringLiteral("%1 \"%2\" (in %3) %4")
        .arg(QAccessible::Role(face->role()) == QAccessible::PageTab ? QStringLiteral("tab")
                                                                     : QString::number(face->role(), 16),
             face->text(QAccessible::Name), where, claim);
}

void CollectClaims(QAccessibleInterface* face, bool hiddenAbove, QAccessibleInterface* focused,
                   QStringList& claims, int depth)
{
    if (!face || !face->isValid() || depth > 40)
        return;
    const QAccessible::State state = face->state();
    // The items of a list are Qt's own: they are not told when their list
    // is hidden, and are looked at as their list is.
    if (hiddenAbove && !state.invisible && !IsListItem(face))
        claims.append(AccessibleLine(face, QStringLiteral("showing in a hidden window or parent")));
    if (state.focused && !IsListItem(face) && !MayClaimFocus(face, focused))
        claims.append(AccessibleLine(face, QStringLiteral("focused while the keys are elsewhere")));
    const bool hidden = hiddenAbove || state.invisible;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // A child window has its own place below the application.
        if (child && child->object() && child->object()->isWidgetType() &&
            static_cast<QWidget*>(child->object())->isWindow() && depth > 0)
            continue;
        CollectClaims(child, hidden, focused, claims, depth + 1);
    }
}

} // namespace

QStringList BvnFalseAccessibleClaims()
{
    QStringList claims;
    QAccessibleInterface* focused = FocusedInterface();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->windowHandle() || window->windowType() == Qt::Popup ||
            window->windowType() == Qt::ToolTip || window->windowType() == Qt::Desktop)
            continue;
        CollectClaims(QAccessible::queryAccessibleInterface(window), false, focused, claims, 0);
    }
    claims.removeDuplicates();
    return claims;
}

namespace {

void CollectUnnamedPanels(QAccessibleInterface* face, QStringList& unnamed, int depth)
{
    if (!face || !face->isValid() || face->state().invisible || depth > 40)
        return;
    const QAccessible::Role role = face->role();
    // The parts of a list or table (a table's corner between its headers)
    // are Qt's own.
    if ((role == QAccessible::Grouping || role == QAccessible::Pane) && !IsListItem(face) &&
        face->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* object = face->object();
        unnamed.append(object
                           ? QStringLiteral("%1 %2").arg(
                                 QString::fromLatin1(object->metaObject()->className()), object->objectName())
                           : QStringLiteral("a part of role %1").arg(role, 0, 16));
    }
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (child && child->object() && child->object()->isWidgetType() &&
            static_cast<QWidget*>(child->object())->isWindow())
            continue;
        CollectUnnamedPanels(child, unnamed, depth + 1);
    }
}

} // namespace

QStringList BvnUnnamedPanels(QWidget* window)
{
    QStringList unnamed;
    CollectUnnamedPanels(QAccessible::queryAccessibleInterface(window), unnamed, 0);
    return unnamed;
}
