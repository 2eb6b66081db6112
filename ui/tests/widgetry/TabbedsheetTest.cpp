// Tab controls in the program's colours, and the tabbed sheet that shows
// one page below its tabs.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ColorRef.h"
#include "InvalidArgException.h"
#include "Rect.h"
#include "Tabbedsheet.h"
#include "WidgetPictures.h"

namespace {
// A page of the canvas bars: a few controls, as a derived page builds them.
class CCanvasTestPage : public CXTabPage
{
public:
    CCanvasTestPage(unsigned id, const QString& text) : CXTabPage(id), m_strText(text) {}
    int m_nInitCount = 0;

protected:
    bool OnInitDialog() override
    {
        ++m_nInitCount;
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(m_strText, this));
        auto* edit = new QLineEdit(this);
        edit->setObjectName("1201");
        edit->setText("Name");
        layout->addWidget(edit);
        layout->addWidget(new QCheckBox("Show the grid", this));
        resize(260, 110);
        return true;
    }

private:
    QString m_strText;
};

// Exposes the selection change to call it with a tab that has no page.
class CTestTabbedsheet : public CTabbedsheet
{
public:
    using CTabbedsheet::OnSelChange;
};

// The sheet with its two pages at top in host, shown.
void ShowTwoPages(QWidget& host, CTabbedsheet& sheet, int top, CCanvasTestPage& elements, CCanvasTestPage& layout)
{
    sheet.setParent(&host);
    sheet.setGeometry(10, top, 300, 200);
    sheet.AddPage("Elements", &elements);
    sheet.AddPage("Layout", &layout);
    host.show();
}

void ClickTab(CXTabCtrl& tabs, int index)
{
    QTest::mouseClick(tabs.GetTabBar(), Qt::LeftButton, {}, tabs.GetTabBar()->tabRect(index).center());
}
} // namespace

TEST(Tabbedsheet, TheFirstPageShowsAndAClickOnATabSwitchesPages)
{
    QWidget host;
    host.resize(320, 220);
    CCanvasTestPage elements(2701, "Elements of the form"), layout(2702, "Layout of the page");
    CTestTabbedsheet sheet;
    ShowTwoPages(host, sheet, 10, elements, layout);

    EXPECT_EQ(sheet.GetItemCount(), 2);
    EXPECT_EQ(sheet.GetTabBar()->tabText(1), "Layout");
    EXPECT_EQ(elements.parentWidget(), &sheet);
    EXPECT_EQ(elements.m_nInitCount, 1);
    const CRect area = sheet.GetDisplayRect();
    EXPECT_EQ(elements.pos(), QPoint(area.left + 4, area.top + 4));
    EXPECT_EQ(layout.pos(), elements.pos());
    EXPECT_EQ(elements.size(), QSize(260, 110)) << "a page keeps its own size";
    EXPECT_TRUE(elements.isVisible());
    EXPECT_FALSE(layout.isVisible());
    EXPECT_FALSE(BvnSaveWidgetPicture(&host, "widgetry").isEmpty());

    ClickTab(sheet, 1);
    EXPECT_EQ(sheet.GetCurrentIndex(), 1);
    EXPECT_FALSE(elements.isVisible());
    EXPECT_TRUE(layout.isVisible());
    ClickTab(sheet, 0);
    EXPECT_TRUE(elements.isVisible());
    EXPECT_FALSE(layout.isVisible());
    EXPECT_EQ(elements.m_nInitCount, 1);

    // A tab without a page is refused and leaves the pages as they were.
    sheet.InsertItem(2, "Empty");
    ClickTab(sheet, 2);
    EXPECT_TRUE(elements.isVisible());
    EXPECT_EQ(sheet.GetCurrentIndex(), 0);
    EXPECT_THROW(sheet.OnSelChange(), CInvalidArgException);
}

TEST(Tabbedsheet, TabsAreDrawnInTheProgramsColoursAndTheTabUnderTheMouseIsLit)
{
    EXPECT_EQ(BvnColorFromRef(kXTabColors.highlight), QColor(128, 128, 170));
    EXPECT_EQ(BvnColorFromRef(kXTabColors.darkShadow), QColor(96, 96, 170));
    EXPECT_EQ(BvnColorFromRef(kXTabColors.hover), QColor(238, 238, 255));

    QWidget host;
    CXTabCtrl tabs(&host);
    tabs.setGeometry(0, 0, 300, 120);
    tabs.InsertItem(0, "First");
    tabs.InsertItem(1, "Second");
    host.show();
    CXTabBar* bar = tabs.GetTabBar();
    const QRect second = bar->tabRect(1);

    QImage picture = tabs.grab().toImage();
    EXPECT_EQ(picture.pixelColor(290, 5), QColor(Qt::white)) << "background beside the tabs";
    EXPECT_EQ(picture.pixelColor(second.left() + 4, second.bottom() - 3), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(second.left(), second.center().y()), QColor(128, 128, 170)) << "left edge";
    EXPECT_EQ(picture.pixelColor(second.right(), second.center().y()), QColor(96, 96, 170)) << "right edge";
    EXPECT_EQ(picture.pixelColor(0, 80), QColor(128, 128, 170)) << "frame of the display area";

    QMouseEvent over(QEvent::MouseMove, second.center(), bar->mapToGlobal(second.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &over);
    EXPECT_EQ(bar->GetHotTab(), 1);
    picture = tabs.grab().toImage();
    EXPECT_EQ(picture.pixelColor(second.left() + 4, second.bottom() - 3), QColor(238, 238, 255));
    EXPECT_EQ(picture.pixelColor(bar->tabRect(0).left() + 4, second.bottom() - 3), QColor(Qt::white));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar, &leave);
    EXPECT_EQ(bar->GetHotTab(), -1);
    EXPECT_EQ(tabs.grab().toImage().pixelColor(second.left() + 4, second.bottom() - 3), QColor(Qt::white));
}

// The current tab is drawn and told as focused only while the row of tabs
// has the focus: Tab onto the row frames it and a screen reader hears it
// focused; Tab on to another control takes both away.
TEST(Tabbedsheet, TheCurrentTabLooksAndIsHeardFocusedOnlyWhileTheRowHasTheFocus)
{
    QWidget host;
    host.resize(320, 260);
    auto* before = new QLineEdit(&host);
    before->setGeometry(10, 10, 100, 22);
    CCanvasTestPage elements(2701, "Elements of the form"), layout(2702, "Layout of the page");
    CTabbedsheet sheet;
    ShowTwoPages(host, sheet, 40, elements, layout);
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    before->setFocus();
    CXTabBar* tabs = sheet.GetTabBar();
    const auto currentTab = [tabs] {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(tabs);
        return row ? row->child(tabs->currentIndex()) : nullptr;
    };
    ASSERT_NE(currentTab(), nullptr);
    EXPECT_FALSE(currentTab()->state().focused) << "the keys are in the box";
    const QImage away = tabs->grab().toImage();

    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    EXPECT_TRUE(currentTab()->state().focused);
    EXPECT_TRUE(currentTab()->state().selected);
    EXPECT_NE(tabs->grab().toImage(), away) << "the focused tab looks as before";
    EXPECT_FALSE(BvnSaveWidgetPicture(&host, "widgetry", "focused-tab").isEmpty());

    // On to the page's box: the tab stays the current one, no more focused.
    QTest::keyClick(tabs, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), tabs);
    EXPECT_FALSE(currentTab()->state().focused);
    EXPECT_TRUE(currentTab()->state().selected);
    EXPECT_EQ(tabs->grab().toImage(), away) << "the tab keeps its focused look";
}
