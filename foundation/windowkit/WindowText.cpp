/*
 * Reads, writes and removes the text of a widget whose kind is known only at run time, and turns a
 * shown text into a spoken one. Reading and writing try the same widget kinds in the same order,
 * so a kind added to one belongs in the other too. The functions keep no state between calls.
 */
#include "WindowText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString BvnGetWindowText(const QWidget* window)
{
    if (!window)
        return QString();
    if (const auto* edit = qobject_cast<const QLineEdit*>(window))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(window))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(window))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(window))
        return rich->toPlainText();
    return window->windowTitle();
}

void BvnSetWindowText(QWidget* window, const QString& text)
{
    if (!window)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(window)) {
        // findText gives -1 when no item has the text, and the current item then stays selected.
        if (combo->isEditable())
            combo->setEditText(text);
        else if (const int index = combo->findText(text); index >= 0)
            combo->setCurrentIndex(index);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(window))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(window))
        rich->setPlainText(text);
    else
        window->setWindowTitle(text);
}

QString BvnAccessibleText(const QString& shown)
{
    const QString text = shown.section(u'\t', 0, 0);
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single "&" is dropped, and of a pair the second is kept: "Save && E&xit" becomes "Save
        // & Exit". An "&" at the very end is dropped as well.
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        spoken.append(text[i]);
    }
    return spoken.simplified();
}

void BvnHideWithItsTexts(QWidget* control)
{
    if (!control)
        return;
    control->setVisible(false);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->clear();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(QString());
    // Qt offers the tool tip as the accessible description when none is set, so clearing the
    // description alone would leave a text to be spoken.
    control->setToolTip(QString());
    control->setAccessibleName(QString());
    control->setAccessibleDescription(QString());
}
