// Where the keys go when a page opens.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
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
