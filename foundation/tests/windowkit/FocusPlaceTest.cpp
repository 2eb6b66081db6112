// Where the keys go when a page opens.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "FocusPlace.h"

// The page's first input takes the keys; a choice of radio buttons (in a
// group of their own or side by side in one parent) is entered at its chosen
// one, as Tab enters it, else at its first.
TEST(FocusPlace, APageOpensOnItsFirstInputAndAChoiceOnItsChosenRadioButton)
{
    const struct
    {
        const char* name;
        bool checkBoxFirst;
        int chosen; // -1: none
        bool buttonGroup;
        const char* focused;
    } cases[] = {
        {"second of two chosen", false, 1, false, "HTML page"},
        {"second of two chosen, in a button group", false, 1, true, "HTML page"},
        {"first chosen", false, 0, false, "URL"},
        {"none chosen", false, -1, false, "URL"},
        {"a check box before the choice", true, 1, false, "Keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        if (c.checkBoxFirst)
            column->addWidget(new QCheckBox(QStringLiteral("Keep"), &page));
        QRadioButton* radios[] = {new QRadioButton(QStringLiteral("URL"), &page),
                                  new QRadioButton(QStringLiteral("HTML page"), &page)};
        QButtonGroup group;
        for (QRadioButton* radio : radios) {
            column->addWidget(radio);
            if (c.buttonGroup)
                group.addButton(radio);
        }
        if (c.chosen >= 0)
            radios[c.chosen]->setChecked(true);
        column->addWidget(new QLineEdit(&page));
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        BvnGrabPageFocus(&page);
        auto* focused = qobject_cast<QAbstractButton*>(page.focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text().toStdString(), c.focused);
    }
}

namespace {

// A dialog of a line box and a box of several lines (its Tab goes on, as
// in a list of items), both holding a default text, and a box of code.
struct STextBoxesDialog
{
    STextBoxesDialog()
    {
        auto* column = new QVBoxLayout(&dialog);
        for (QWidget* box :
             {static_cast<QWidget*>(title), static_cast<QWidget*>(items), static_cast<QWidget*>(code)})
            column->addWidget(box);
        title->setText(QStringLiteral("Untitled Page"));
        items->setPlainText(QStringLiteral("Option 1\nOption 2\nOption 3"));
        items->setTabChangesFocus(true);
        code->setPlainText(QStringLiteral("return true;"));
    }
    bool Open()
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }

    QDialog dialog;
    QLineEdit* title = new QLineEdit(&dialog);
    QPlainTextEdit* items = new QPlainTextEdit(&dialog);
    QPlainTextEdit* code = new QPlainTextEdit(&dialog);
};

} // namespace

// A box holding a text when its window opens with the keys in it, or when
// Tab or Shift+Tab enters it, has the text selected: typing replaces it.
// A box of code keeps its cursor, and so does a box whose window only comes
// back to the front.
TEST(FocusPlace, TypingReplacesTheTextOfABoxItsWindowOpensOnOrTabEnters)
{
    {
        SCOPED_TRACE("opened on a line box");
        STextBoxesDialog boxes;
        ASSERT_TRUE(boxes.Open());
        ASSERT_EQ(QApplication::focusWidget(), boxes.title);
        QTest::keyClicks(QApplication::focusWidget(), "Second");
        EXPECT_EQ(boxes.title->text().toStdString(), "Second");
        // Tab on to the items: they are typed over too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), boxes.items);
        QTest::keyClicks(QApplication::focusWidget(), "Red");
        EXPECT_EQ(boxes.items->toPlainText().toStdString(), "Red");
        // Tab into the box of code: its cursor stays where it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), boxes.code);
        QTest::keyClicks(QApplication::focusWidget(), "x");
        EXPECT_EQ(boxes.code->toPlainText().toStdString(), "xreturn true;");
        // Back into the items with Shift+Tab: selected again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClicks(QApplication::focusWidget(), "Blue");
        EXPECT_EQ(boxes.items->toPlainText().toStdString(), "Blue");
    }
    {
        SCOPED_TRACE("opened on a box of several lines");
        STextBoxesDialog boxes;
        boxes.items->setFocus();
        ASSERT_TRUE(boxes.Open());
        ASSERT_EQ(QApplication::focusWidget(), boxes.items);
        QTest::keyClicks(QApplication::focusWidget(), "Red");
        EXPECT_EQ(boxes.items->toPlainText().toStdString(), "Red");
        // Another window comes to the front and goes: the cursor the user
        // left stays, nothing is selected anew.
        QTest::keyClick(boxes.items, Qt::Key_Home);
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        other.hide();
        boxes.dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&boxes.dialog));
        ASSERT_EQ(QApplication::focusWidget(), boxes.items);
        QTest::keyClicks(QApplication::focusWidget(), "Dark ");
        EXPECT_EQ(boxes.items->toPlainText().toStdString(), "Dark Red");
    }
    {
        SCOPED_TRACE("a page given the keys in an open window");
        STextBoxesDialog boxes;
        boxes.code->setFocus();
        ASSERT_TRUE(boxes.Open());
        BvnGrabPageFocus(&boxes.dialog);
        ASSERT_EQ(QApplication::focusWidget(), boxes.title);
        QTest::keyClicks(QApplication::focusWidget(), "Second");
        EXPECT_EQ(boxes.title->text().toStdString(), "Second");
    }
}

// Tab into a choice of radio buttons lands on the chosen one, from before
// it and from after it, and goes on out of the choice from there; the
// arrows move within it and choose; with none chosen it is entered at its
// first.
TEST(FocusPlace, TabEntersAChoiceOfRadioButtonsAtItsChosenOne)
{
    for (const bool buttonGroup : {false, true}) {
        SCOPED_TRACE(buttonGroup ? "in a button group" : "side by side in one parent");
        QDialog dialog;
        auto* column = new QVBoxLayout(&dialog);
        auto* before = new QLineEdit(&dialog);
        column->addWidget(before);
        QRadioButton* radios[] = {new QRadioButton(QStringLiteral("All"), &dialog),
                                  new QRadioButton(QStringLiteral("Common Webfonts"), &dialog),
                                  new QRadioButton(QStringLiteral("Gallery"), &dialog)};
        QButtonGroup group;
        for (QRadioButton* radio : radios) {
            column->addWidget(radio);
            if (buttonGroup)
                group.addButton(radio);
        }
        auto* after = new QLineEdit(&dialog);
        column->addWidget(after);
        before->setFocus();
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(QApplication::focusWidget(), before);

        // None chosen: the choice is entered at its first, and left.
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_FALSE(radios[0]->isChecked());

        radios[1]->setChecked(true);
        before->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), radios[1]);
        // Space on the chosen one keeps the choice.
        QTest::keyClick(radios[1], Qt::Key_Space);
        EXPECT_TRUE(radios[1]->isChecked());
        // Down chooses the next; Tab leaves from it and Shift+Tab comes back to it.
        QTest::keyClick(radios[1], Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), radios[2]);
        EXPECT_TRUE(radios[2]->isChecked());
        QTest::keyClick(radios[2], Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), before);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), radios[2]);
        EXPECT_TRUE(radios[2]->isChecked());
    }
}

// A text of two links is entered by Tab at its first link and by Shift+Tab
// at its last: a stop per link, none for the text before them.
TEST(FocusPlace, TabEntersATextOfLinksAtALink)
{
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    auto* before = new QLineEdit(&dialog);
    auto* links =
        new QLabel(QStringLiteral("See <a href=\"one\">One</a> and <a href=\"two\">Two</a>."), &dialog);
    links->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto* after = new QLineEdit(&dialog);
    for (QWidget* widget :
         {static_cast<QWidget*>(before), static_cast<QWidget*>(links), static_cast<QWidget*>(after)})
        column->addWidget(widget);
    before->setFocus();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto at = [links] {
        return QApplication::focusWidget() == links ? links->selectedText().toStdString()
                                                    : std::string("elsewhere");
    };
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(at(), "One");
    QTest::keyClick(links, Qt::Key_Tab);
    EXPECT_EQ(at(), "Two");
    QTest::keyClick(links, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), "Two");
    QTest::keyClick(links, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), "One");
    QTest::keyClick(links, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}
