// Check boxes and radio buttons as a screen reader hears them: named by
// their caption on one line. A caption may be wrapped or padded to look
// right ("Allow ... to be  a value"), which Qt's own interface passes on as
// it stands; the reader then spells the line breaks and pauses at the gaps.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QRadioButton>

#include "ControlNames.h"
#include "WindowText.h"

namespace {

class CChoiceAccessible : public QAccessibleWidget
{
public:
    CChoiceAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString set = widget()->accessibleName();
            return set.isEmpty() ? BvnAccessibleText(Button()->text()) : set.simplified();
        }
        if (t == QAccessible::Accelerator) {
            const QKeySequence key = QKeySequence::mnemonic(Button()->text());
            if (!key.isEmpty())
                return key.toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        if (Button()->isChecked())
            s.checked = true;
        else if (auto* box = qobject_cast<QCheckBox*>(Button());
                 box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (Button()->isDown())
            s.pressed = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QKeySequence key = QKeySequence::mnemonic(Button()->text());
        if (action == toggleAction() && !key.isEmpty())
            return {key.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ChoiceAccessible(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<QCheckBox*>(object))
        return new CChoiceAccessible(box, QAccessible::CheckBox);
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        return new CChoiceAccessible(radio, QAccessible::RadioButton);
    return nullptr;
}

// Installs its factory once the first widget exists.
class CFactoryInstaller : public QObject
{
public:
    CFactoryInstaller(QAccessible::InterfaceFactory factory, QObject* parent) : QObject(parent), m_factory(factory)
    {
    }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (!watched->isWidgetType())
            return false;
        QAccessible::installFactory(m_factory);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QAccessible::InterfaceFactory m_factory;
};

void InstallChoiceAccessible()
{
    BvnInstallAccessibleFactoryAfterQt(ChoiceAccessible);
}

} // namespace

void BvnInstallAccessibleFactoryAfterQt(QAccessible::InterfaceFactory factory)
{
    // Qt's interfaces of its own widgets come from a factory the application
    // object installs after the libraries' start-up functions ran, and the
    // factory installed last is asked first: ours is installed once the
    // first widget exists, after Qt's.
    QCoreApplication::instance()->installEventFilter(
        new CFactoryInstaller(factory, QCoreApplication::instance()));
}

Q_COREAPP_STARTUP_FUNCTION(InstallChoiceAccessible)
