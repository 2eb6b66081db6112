// Frames that only hold other controls, as a screen reader hears them: a
// dialog's row of buttons and a group box without a title are no group of
// their own (Qt hands both on as an unnamed panel, which the reader announces
// as "panel" each time the keys enter it); their controls are heard as the
// window's. A titled group box stays a group named by its title.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGroupBox>

#include "ControlNames.h"
#include "WindowText.h"

namespace {

class CFrameAccessible : public QAccessibleWidget
{
public:
    explicit CFrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        return Title().isEmpty() ? QAccessible::Client : QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Title();
        return QAccessibleWidget::text(t);
    }

private:
    // A box given a title after it was first heard is heard by it.
    QString Title() const
    {
        auto* box = qobject_cast<QGroupBox*>(widget());
        const QString title = box ? BvnAccessibleText(box->title()) : QString();
        return title.isEmpty() ? widget()->accessibleName() : title;
    }
};

QAccessibleInterface* FrameAccessible(const QString&, QObject* object)
{
    if (auto* buttons = qobject_cast<QDialogButtonBox*>(object))
        return new CFrameAccessible(buttons);
    // A titled box, and one with a check in its title (a control), are Qt's
    // own: a group that tells its title as what labels its controls.
    if (auto* box = qobject_cast<QGroupBox*>(object); box && box->title().isEmpty() && !box->isCheckable())
        return new CFrameAccessible(box);
    return nullptr;
}

void InstallFrameAccessible()
{
    BvnInstallAccessibleFactoryAfterQt(FrameAccessible);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFrameAccessible)
