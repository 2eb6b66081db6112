/*
 * Walks the accessibility tree below a window and lists the names and descriptions still offered
 * by labels that are hidden themselves.
 */
#include "HiddenTexts.h"

#include <QAccessible>
#include <QWidget>

#include <functional>

QStringList BvnHiddenLabelsHeard(QWidget* window)
{
    QStringList heard;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || !node->isValid())
            return;
        const auto* widget = qobject_cast<const QWidget*>(node->object());
        // isHidden is true only for a widget hidden explicitly. A label that is invisible merely
        // because its parent is hidden returns false and is not listed.
        if (widget && widget != window && widget->isHidden() && node->role() == QAccessible::StaticText) {
            for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
                const QString text = node->text(kind).trimmed();
                if (!text.isEmpty())
                    heard.append(QStringLiteral("%1 '%2': %3")
                                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                                          widget->objectName(), text));
            }
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return heard;
}
