// The icon and menu tables.
#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "IconTable.h"
#include "MenuTable.h"
#include "StringTable.h"

TEST(IconTable, ThemeIconsComeFromTheThemeOrItsFallbackAndOursFillTheGaps)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("ours.svg");
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
               "<rect x='2' y='2' width='12' height='12' fill='#3060c0'/></svg>");
    file.close();

    BvnRegisterIcons({{61001, {"edit-cut", QString()}},
                      {61002, {"no-such-icon-anywhere", svg}},
                      {61003, {QString(), svg}},
                      {61004, {"no-such-icon-anywhere", QString()}}});
    EXPECT_FALSE(BvnLoadIcon(61001).isNull());
    EXPECT_FALSE(BvnLoadIcon(61001).pixmap(16, 16).isNull());
    const QImage ours = BvnLoadIcon(61002).pixmap(16, 16).toImage();
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(QColor(ours.pixel(8, 8)), QColor("#3060c0"));
    EXPECT_FALSE(BvnLoadIcon(61003).isNull());
    EXPECT_TRUE(BvnLoadIcon(61004).isNull());
    EXPECT_TRUE(BvnLoadIcon(61999).isNull());
}

TEST(MenuTable, APopupMenuIsBuiltFromASubMenuWithItsCommandIdsSeparatorsAndNestedMenus)
{
    BvnRegisterMenus(
        {{62001,
          {SMenuItem::SubMenu("Element", {SMenuItem::Command("Duplicate", 511), SMenuItem::Separator(),
                                          SMenuItem::SubMenu("Move", {SMenuItem::Command("Up", 514)}),
                                          SMenuItem::Command("Remove", 512)}),
           SMenuItem::SubMenu("Second", {SMenuItem::Command("Other", 600)})}}});
    std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(62001, 0, nullptr));
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Duplicate");
    EXPECT_EQ(BvnMenuCommandId(actions[0]), 511);
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_TRUE(actions[2]->menu());
    EXPECT_EQ(BvnMenuCommandId(actions[2]->menu()->actions().value(0)), 514);
    EXPECT_EQ(BvnMenuCommandId(actions[3]), 512);

    std::unique_ptr<QMenu> second(BvnCreatePopupMenu(62001, 1, nullptr));
    ASSERT_TRUE(second);
    EXPECT_EQ(BvnMenuCommandId(second->actions().value(0)), 600);
    EXPECT_FALSE(BvnCreatePopupMenu(62001, 2, nullptr));
    EXPECT_FALSE(BvnCreatePopupMenu(62999, 0, nullptr));
    QList<SMenuItem> items{SMenuItem::Command("kept", 1)};
    EXPECT_FALSE(BvnLoadMenu(62999, items));
    EXPECT_EQ(items.size(), 1);
}

TEST(MenuTable, ALaterRegistrationReplacesTheMenuOfAnId)
{
    BvnRegisterMenus({{62002, {SMenuItem::SubMenu("A", {SMenuItem::Command("First", 1)})}}});
    BvnRegisterMenus({{62002, {SMenuItem::SubMenu("A", {SMenuItem::Command("Second", 2)})}}});
    std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(62002, 0, nullptr));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().value(0)->text(), "Second");
}
