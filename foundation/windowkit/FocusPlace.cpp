#include "FocusPlace.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "TextBoxKeys.h"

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

// The radio buttons one choice is made among: radio's button group, else
// the auto-exclusive radio buttons beside it in its parent. Empty when radio
// is no part of such a choice.
QList<QAbstractButton*> ChoiceOf(QRadioButton* radio)
{
    QList<QAbstractButton*> choice;
    if (QButtonGroup* group = radio->group()) {
        if (group->exclusive())
            choice = group->buttons();
    } else if (radio->autoExclusive() && radio->parentWidget()) {
        for (QRadioButton* other :
             radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive() && !other->group())
                choice.append(other);
    }
    return choice;
}

// A choice among radio buttons is entered at the one chosen, as Tab enters
// it: the first of them otherwise (Space there would change the choice).
QWidget* ChosenOfItsChoice(QWidget* widget, const QWidget* page)
{
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (!radio || radio->isChecked())
        return widget;
    for (QAbstractButton* other : ChoiceOf(radio))
        if (other->isChecked() && other->isEnabled() && other->isVisibleTo(page))
            return other;
    return widget;
}

// The focus policy a radio button was given, before its choice took Tab
// from it.
constexpr const char* kOwnFocusPolicy = "bvnOwnFocusPolicy";

// Of a choice with a chosen button (enabled and shown), only that one is a
// Tab stop: Tab enters the choice there and leaves it from there, and the
// arrows go on to the others, choosing as they go. Without one, every
// button keeps its own policy.
void KeepTabOnTheChosen(QRadioButton* radio)
{
    const QList<QAbstractButton*> choice = ChoiceOf(radio);
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : choice)
        if (button->isChecked() && button->isEnabled() && !button->isHidden())
            chosen = button;
    for (QAbstractButton* button : choice) {
        QVariant own = button->property(kOwnFocusPolicy);
        if (!own.isValid()) {
            own = int(button->focusPolicy());
            button->setProperty(kOwnFocusPolicy, own);
        }
        auto policy = Qt::FocusPolicy(own.toInt());
        if (chosen && button != chosen)
            policy = Qt::FocusPolicy(policy & ~Qt::TabFocus);
        if (button->focusPolicy() != policy)
            button->setFocusPolicy(policy);
    }
}

// Keeps every choice of radio buttons of the program at one Tab stop, its
// chosen button, from the buttons' polish on through every change of the
// choice, their enabling and their showing.
class CChoiceTabStopFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            break;
        default:
            return false;
        }
        auto* radio = qobject_cast<QRadioButton*>(watched);
        if (!radio)
            return false;
        if (event->type() == QEvent::Polish)
            connect(radio, &QAbstractButton::toggled, radio, [radio] { KeepTabOnTheChosen(radio); });
        KeepTabOnTheChosen(radio);
        return false;
    }
};

void KeepChoicesAtOneTabStop()
{
    QCoreApplication::instance()->installEventFilter(new CChoiceTabStopFilter(QCoreApplication::instance()));
}

// A text with links the keys follow: Qt's label takes Tab first without a
// link (a stop heard as the whole text), then walks its links with the next
// Tabs. Entered by Tab it is entered at its first link, by Shift+Tab at its
// last: one stop per link.
class CLinkTextTabFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || m_delivering)
            return false;
        auto* label = qobject_cast<QLabel*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!label || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) ||
            !(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard) || label->hasSelectedText() ||
            !HasLinks(label))
            return false;
        // The label takes the focus first, then goes to its first or last
        // link, as its next Tab or Shift+Tab would.
        m_delivering = true;
        QCoreApplication::sendEvent(label, event);
        m_delivering = false;
        const bool back = reason == Qt::BacktabFocusReason;
        QKeyEvent key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(label, &key);
        return true;
    }

private:
    static bool HasLinks(const QLabel* label)
    {
        if (label->textFormat() == Qt::PlainText)
            return false;
        QTextDocument text;
        text.setHtml(label->text());
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            for (auto part = block.begin(); !part.atEnd(); ++part)
                if (part.fragment().charFormat().isAnchor())
                    return true;
        return false;
    }

    bool m_delivering = false;
};

void EnterLinkTextsAtALink()
{
    QCoreApplication::instance()->installEventFilter(new CLinkTextTabFilter(QCoreApplication::instance()));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(KeepChoicesAtOneTabStop)
Q_COREAPP_STARTUP_FUNCTION(EnterLinkTextsAtALink)

void BvnGrabPageFocus(QWidget* page)
{
    // The first input in the tab order; without one, the first control.
    for (const bool inputsOnly : {true, false}) {
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
                (w->focusPolicy() & Qt::TabFocus) && (!inputsOnly || IsInput(w))) {
                QWidget* input = ChosenOfItsChoice(w, page);
                input->setFocus(Qt::OtherFocusReason);
                // A text shown there is typed over, as after a Tab.
                BvnSelectTypedOverText(input);
                return;
            }
        }
    }
    page->setFocus(Qt::OtherFocusReason);
}
