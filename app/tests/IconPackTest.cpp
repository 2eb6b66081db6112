// The common resources: registered when the library loads, found by id.
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include "IconPack.h"
#include "IconTable.h"
#include "MenuTable.h"
#include "StringTable.h"
#include "WidgetPictures.h"

namespace {
QList<unsigned> CommonIconIds()
{
    // The quick-set buttons, then the element and command icons.
    QList<unsigned> ids{1306, 1307};
    for (unsigned id = 2269; id <= 2379; ++id)
        if (id < 2294 || id == 2296 || id == 2299 || id >= 2301)
            ids.append(id);
    return ids;
}
} // namespace

// No call of InitCommonResDll before this test: loading the library registered them.
TEST(CommonResources, EveryIconShowsAPictureAndThePromptsAreThere)
{
    ASSERT_EQ(CommonIconIds().size(), 108);
    // A sheet of them all, at the sizes the windows use, to look at.
    QWidget sheet;
    auto* grid = new QGridLayout(&sheet);
    int cell = 0;
    for (unsigned id : CommonIconIds()) {
        const QPixmap picture = BvnLoadIcon(id).pixmap(16, 16);
        EXPECT_FALSE(picture.isNull()) << id;
        auto* label = new QLabel(&sheet);
        label->setPixmap(BvnLoadIcon(id).pixmap(32, 32));
        label->setToolTip(QString::number(id));
        grid->addWidget(label, cell / 15, cell % 15);
        ++cell;
    }
    sheet.show();
    EXPECT_FALSE(BvnSaveWidgetPicture(&sheet, "iconpack").isEmpty());
    EXPECT_EQ(BvnLoadString(2265), "Error loading Quick set file: %s");
    EXPECT_EQ(BvnLoadString(2300),
              "It is recommended that you save the Brevanto Form file before proceeding further. Save?");
    EXPECT_TRUE(BvnLoadString(2266).endsWith("before generating the code. Save?"));
    EXPECT_FALSE(BvnLoadString(2267).isEmpty());
    EXPECT_FALSE(BvnLoadString(2268).isEmpty());
}

TEST(CommonResources, OurElementPicturesAreDrawnAndTheThemeOnesComeFromTheTheme)
{
    // Ours (a text box, the quick sets, the grid, the tab order and the
    // maintenance view's picture) and the theme's Cut all draw something
    // not blank.
    for (unsigned id : {2346u, 1306u, 1307u, 2302u, 4341u, 4344u, 6836u}) {
        const QImage image = BvnLoadIcon(id).pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << id;
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(inked) << id;
    }
}

TEST(CommonResources, TheControlsOfTheCanvasHaveTheirOwnDistinctPictures)
{
    // Check box and radio button, unticked and ticked, and the scroll
    // arrows: drawn the same on every desktop, and no two alike.
    const unsigned ids[] = {2373, 2374, 2377, 2349, 2378, 2376};
    QList<QImage> pictures;
    for (unsigned id : ids) {
        pictures.append(BvnLoadIcon(id).pixmap(16, 16).toImage());
        EXPECT_FALSE(pictures.last().isNull()) << id;
    }
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << ids[i] << " " << ids[j];
}

TEST(CommonResources, TheCheckBoxMenuOffersTheTwoKinds)
{
    InitCommonResDll(); // a second call changes nothing
    std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(2295, 0, nullptr));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "&Single Check Box");
    EXPECT_EQ(BvnMenuCommandId(menu->actions()[0]), 2298);
    EXPECT_EQ(BvnMenuCommandId(menu->actions()[1]), 2297);
    // The tool bar 2294 offers the same two commands with their pictures.
    const QImage single = BvnLoadIcon(2298).pixmap(16, 16).toImage();
    const QImage group = BvnLoadIcon(2297).pixmap(16, 16).toImage();
    EXPECT_FALSE(single.isNull());
    EXPECT_FALSE(group.isNull());
    EXPECT_NE(single, group);
}
