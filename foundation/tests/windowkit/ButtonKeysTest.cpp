// Return and keypad Enter on a focused button click it, in a dialog and
// outside one, whatever the window's default button is.
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

// Builds a small window with a text box, a default OK button and a second button, then sends
// Return and keypad Enter to the second one and counts the clicks on both. Each case and key gets
// a new window, so the counts start at zero. In a dialog the key is then typed in the text box,
// where the default button has to answer it.
TEST(ButtonKeys, ReturnAndEnterClickTheFocusedButtonNotTheDefaultOne)
{
    struct SCase
    {
        const char* name;
        bool inDialog;
        bool toolButton;
    };
    const SCase cases[] = {{"push button without auto default, in a dialog", true, false},
                           {"tool button, in a dialog", true, true},
                           {"push button, in a plain window", false, false}};
    for (const SCase& c : cases) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SCOPED_TRACE(c.name);
            // The pointer owns the window, and the window as parent owns the widgets, so each
            // round cleans up after itself.
            std::unique_ptr<QWidget> window(c.inDialog ? new QDialog : new QWidget);
            auto* row = new QHBoxLayout(window.get());
            auto* text = new QLineEdit(window.get());
            auto* ok = new QPushButton(QStringLiteral("OK"), window.get());
            ok->setDefault(true);
            QAbstractButton* focused = nullptr;
            if (c.toolButton) {
                auto* tool = new QToolButton(window.get());
                tool->setText(QStringLiteral("Cancel"));
                tool->setFocusPolicy(Qt::StrongFocus);
                focused = tool;
            } else {
                auto* push = new QPushButton(QStringLiteral("Cancel"), window.get());
                // A push button in a dialog is auto default from the start and would take over as
                // default once focused. Switching that off keeps OK the default, so a click here
                // cannot come from the dialog's own handling.
                push->setAutoDefault(false);
                focused = push;
            }
            row->addWidget(text);
            row->addWidget(ok);
            row->addWidget(focused);
            window->show();
            window->activateWindow();
            // Keyboard focus needs an active window, and activation may arrive later, so the test
            // waits before it sets the focus.
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            QSignalSpy okClicks(ok, &QAbstractButton::clicked);
            QSignalSpy clicks(focused, &QAbstractButton::clicked);
            focused->setFocus(Qt::TabFocusReason);
            // A real keypad Enter carries the keypad modifier, so the simulated one does too.
            QTest::keyClick(focused, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(clicks.count(), 1);
            EXPECT_EQ(okClicks.count(), 0);
            EXPECT_TRUE(window->isVisible());
            // Typed in a box, Return is still the window's.
            if (c.inDialog) {
                // QDialog clicks its default button when Return reaches it from the text box. A
                // plain QWidget has no such handling, so this part is for dialogs only.
                text->setFocus(Qt::TabFocusReason);
                QTest::keyClick(text, key);
                EXPECT_EQ(okClicks.count(), 1);
                EXPECT_EQ(clicks.count(), 1);
            }
        }
    }
}
