// The program's style on the stock style: a scroll bar's thumb is darker than
// its groove, darker still under the mouse and while dragged; the menu bar's
// item the keys are on is drawn highlighted.
#include <QTest>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include <memory>

#include "AppStyle.h"
#include "ScrollBarShades.h"
#include "WidgetPictures.h"

TEST(AppStyleTest, AScrollBarsThumbIsDarkerThanItsGrooveAndDarkensUnderTheMouseAndWhileDragged)
{
    CAppStyle style(QStringLiteral("Fusion"));
    QScrollArea area;
    QScrollBar* bar = area.verticalScrollBar();
    bar->setStyle(&style);
    ASSERT_TRUE(BvnShowTallScrollArea(area, QStringLiteral("A page taller than its window")));
    ASSERT_TRUE(bar->isVisible());

    const SScrollBarGreys shown = BvnScrollBarGreys(bar, bar->grab().toImage());
    ASSERT_GE(shown.thumb, 0) << "a thumb with groove beyond it";
    EXPECT_LT(shown.thumb + 40, shown.groove) << "thumb " << shown.thumb << ", groove " << shown.groove;
    EXPECT_GT(shown.groove, 230) << "a light groove";
    BvnSaveWidgetPicture(&area, "widgetry", "scroll-bar");

    // Each state drawn as the bar would draw it; the groove stays.
    const struct
    {
        const char* name;
        QStyle::State state;
    } states[] = {
        {"under the mouse", QStyle::State_MouseOver},
        {"dragged", QStyle::State_MouseOver | QStyle::State_Sunken},
    };
    int previous = shown.thumb;
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        QStyleOptionSlider option = BvnScrollBarOption(bar);
        option.state |= s.state;
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, bar);
        painter.end();
        const SScrollBarGreys drawn = BvnScrollBarGreys(bar, image);
        EXPECT_LT(drawn.thumb + 10, previous);
        EXPECT_EQ(drawn.groove, shown.groove);
        previous = drawn.thumb;
    }
    area.hide();
}

// Another style than the stock one keeps its own scroll bars.
TEST(AppStyleTest, OnlyTheStockStyleGetsItsScrollBarsRedrawn)
{
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(200, 16);
    const QStyleOptionSlider option = BvnScrollBarOption(&bar);
    for (const char* key : {"Fusion", "Windows"}) {
        SCOPED_TRACE(key);
        CAppStyle style(QString::fromLatin1(key));
        std::unique_ptr<QStyle> plain(QStyleFactory::create(QString::fromLatin1(key)));
        ASSERT_NE(plain, nullptr);
        QImage ours(bar.size(), QImage::Format_ARGB32);
        QImage theirs(bar.size(), QImage::Format_ARGB32);
        for (auto [image, drawing] : {std::pair<QImage*, QStyle*>{&ours, &style}, {&theirs, plain.get()}}) {
            image->fill(Qt::white);
            QPainter painter(image);
            drawing->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        }
        EXPECT_EQ(ours == theirs, QLatin1String(key) == QLatin1String("Windows"));
    }
}

// How many pixels of rect in image have the colour wanted.
int PixelsOf(const QImage& image, const QRect& rect, QColor wanted)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) == wanted;
    return count;
}

// Alt pressed and let go alone puts the keys on the menu bar's first menu
// (Left and Right go between the menus, Down opens one): that item is drawn
// highlighted, so the keys are seen where they are; Escape takes them back
// and the highlight goes.
TEST(AppStyleTest, TheMenuBarsItemTheKeysAreOnIsDrawnHighlighted)
{
    CAppStyle style(QStringLiteral("Fusion"));
    QMainWindow window;
    QMenuBar* menus = window.menuBar();
    menus->setStyle(&style);
    QAction* file = menus->addMenu(QStringLiteral("&File"))->menuAction();
    menus->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("Grid"));
    file->menu()->addAction(QStringLiteral("New"));
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    window.resize(300, 120);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    const QColor highlight = menus->palette().color(QPalette::Highlight);
    const QRect item = menus->actionGeometry(file).adjusted(2, 3, -2, -3);
    EXPECT_EQ(PixelsOf(menus->grab().toImage(), item, highlight), 0);

    QTest::keyPress(edit, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(edit, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(menus->hasFocus());
    ASSERT_EQ(menus->activeAction(), file);
    const QImage keyed = menus->grab().toImage();
    EXPECT_GT(PixelsOf(keyed, item, highlight), item.width() * item.height() / 2);
    BvnSaveImagePicture(keyed, "widgetry", QStringLiteral("menu-bar-keys-on-file"));

    QTest::keyClick(menus, Qt::Key_Escape);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(PixelsOf(menus->grab().toImage(), item, highlight), 0);
}
