#include <tuple>

#include "CanvasPanelFixture.h"
#include "DlgElementButtons.h"
#include "DlgTabOrder.h"
#include "EditingBars.h"
#include "QletButton.h"
#include "QletConfigControl.h"
#include "WidgetPictures.h"
#include "XListControl.h"
#include <QRegularExpression>

namespace {

// The tab-order dialog opened from the standard bar over a canvas of two
// pages: a label (no tab index), c, a and on the second page "other".
class TabOrderTest : public CanvasPanelFixture
{
protected:
    TabOrderTest() : CanvasPanelFixture(2) {}

    void SetUp() override
    {
        CanvasPanelFixture::SetUp();
        AddFormElement(document, eFieldLabel, "label", CRect(10, 10, 110, 30), 0)->SetTabIndex(1);
        AddFormElement(document, eTextBox, "c", CRect(10, 40, 110, 60), 0)->SetTabIndex(3);
        AddFormElement(document, eTextBox, "a", CRect(10, 70, 110, 90), 0)->SetTabIndex(1);
        AddFormElement(document, eTextBox, "other", CRect(10, 10, 110, 30), 1)->SetTabIndex(7);
        MakeDesk();
        // b: a radio group of three items, index 1 like a, after it in the
        // container; made on the canvas, it is in the page's element list only
        // once the bar saved the page.
        host->desk->AddGroupItems(eRadioGroup, "b", "x\ny\nz");
        Element("b")->SetTabIndex(1);
        bar = std::make_unique<CPageTopStdBar>(host->desk.get(), &document);
        bar->Create(host->desk->window());
        PlaceTool(bar.get(), 0, 600);
    }
    void TearDown() override
    {
        bar.reset();
        CanvasPanelFixture::TearDown();
    }

    CFormElement* Element(const QString& name)
    {
        return document.GetElementContainer()->GetElementByName(name);
    }
    QList<int> TabIndexes(const QStringList& names)
    {
        QList<int> indexes;
        for (const QString& name : names)
            indexes.append(Element(name)->GetTabIndex());
        return indexes;
    }
    // Opens the dialog from the bar; drive works in it and closes it.
    void OpenDialog(const std::function<void(QDialog*, CXListControl*)>& drive)
    {
        BvnTestPrompts().QueueDialog([drive](QDialog* dialog) {
            auto* list = dialog->findChild<CXListControl*>(QString::number(CDlgTabOrder::IDC_LIST_ELEMENTS));
            ASSERT_NE(list, nullptr);
            drive(dialog, list);
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(bar->GetButton(CPageTopStdBar::IDC_BUTTON_TABINDEX), Qt::LeftButton);
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    }
    static QStringList Rows(CXListControl* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + (list->topLevelItem(i)->isSelected() ? "*" : ""));
        return rows;
    }
    static void Press(QDialog* dialog, unsigned id)
    {
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::number(id)), Qt::LeftButton);
    }

    std::unique_ptr<CPageTopStdBar> bar;
};

} // namespace

TEST_F(TabOrderTest, RowsAreTheShownPagesElementsSortedByTabIndex)
{
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        EXPECT_EQ(dialog->windowTitle(), "Tab order");
        EXPECT_EQ(list->headerItem()->text(0), "Element");
        EXPECT_EQ(list->columnWidth(0), 150);
        EXPECT_EQ(Rows(list), (QStringList{"a", "b", "c"}));
        EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvaspanel", "taborder").isEmpty());
    });
}

TEST_F(TabOrderTest, OkNumbersTheRowsFromTheTopByEachElementsIncrementOnlyOnceTheirOrderChanged)
{
    // Nothing moved, or moved and back: every index stays as it was.
    OpenDialog([](QDialog* dialog, CXListControl*) { Press(dialog, IDOK); });
    EXPECT_EQ(TabIndexes({"a", "b", "c", "other"}), (QList<int>{1, 1, 3, 7}));
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        list->topLevelItem(0)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_DOWN);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_UP);
        EXPECT_EQ(Rows(list), (QStringList{"a*", "b", "c"}));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(TabIndexes({"a", "b", "c", "other"}), (QList<int>{1, 1, 3, 7}));

    // c moved above the group: numbered from the top, the group taking one
    // index per item.
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        list->topLevelItem(2)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_UP);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(TabIndexes({"a", "c", "b", "other"}), (QList<int>{1, 2, 3, 7}));
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        list->topLevelItem(0)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_DOWN);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(TabIndexes({"c", "a", "b", "other"}), (QList<int>{1, 2, 3, 7}));
}

TEST_F(TabOrderTest, AFieldAddedAfterAnOrderWasSetTakesItsPlaceInItByWhereItSits)
{
    // An order set top to bottom: c, a, then "low" near the page's bottom;
    // the group b has none. The canvas made again over it.
    bar.reset();
    host.reset();
    Element("c")->SetTabIndex(1);
    Element("a")->SetTabIndex(2);
    Element("b")->SetTabIndex(0);
    AddFormElement(document, eTextBox, "low", CRect(10, 580, 110, 600), 0)->SetTabIndex(3);
    MakeDesk();
    bar = std::make_unique<CPageTopStdBar>(host->desk.get(), &document);
    bar->Create(host->desk->window());
    PlaceTool(bar.get(), 0, 600);
    CDlgElementButtons palette(host->desk.get(), &document, &names);
    palette.Create(host->desk->window());
    PlaceTool(&palette, 800, 0);

    // A text box from the palette, placed in the middle of the view.
    QTest::mouseClick(palette.findChild<QWidget*>(QString::number(CDlgElementButtons::IDC_BUTTON_TEXTBOX)),
                      Qt::LeftButton);
    CFormElementContainer* elements = document.GetElementContainer();
    CFormElement* added = elements->GetElementAt(elements->GetElementCount() - 1);
    ASSERT_EQ(added->GetElementType(), eTextBox);
    const int top = added->GetElementRect().GetTop();
    ASSERT_TRUE(top > 70 && top < 580) << top;
    EXPECT_EQ(added->GetTabIndex(), 3) << "between a above it and low below it";
    EXPECT_EQ(TabIndexes({"c", "a", "low", "b", "other"}), (QList<int>{1, 2, 4, 0, 7}));

    // The dialog shows it in its place; OK with nothing moved keeps it.
    OpenDialog([&](QDialog* dialog, CXListControl* list) {
        const QStringList rows = Rows(list); // the group without an index first, when on the page
        EXPECT_EQ(rows.mid(rows.size() - 4), (QStringList{"c", "a", added->GetName(), "low"}));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(added->GetTabIndex(), 3);
    EXPECT_EQ(TabIndexes({"c", "a", "low", "b", "other"}), (QList<int>{1, 2, 4, 0, 7}));

    // Undo takes it out with the order as it was; redo puts it back in it.
    const QString name = added->GetName();
    for (const auto& [button, present, order] :
         {std::tuple{CPageTopStdBar::IDC_BUTTON_UNDO, false, QList<int>{1, 2, 3, 0, 7}},
          std::tuple{CPageTopStdBar::IDC_BUTTON_REDO, true, QList<int>{1, 2, 4, 0, 7}}}) {
        auto* control = bar->findChild<QAbstractButton*>(QString::number(button));
        ASSERT_TRUE(control && control->isEnabled()) << button;
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(elements->GetElementByName(name) != nullptr, present) << button;
        EXPECT_EQ(TabIndexes({"c", "a", "low", "b", "other"}), order) << button;
    }
    EXPECT_EQ(elements->GetElementByName(name)->GetTabIndex(), 3);
}

TEST_F(TabOrderTest, SelectedRowsMoveTogetherAndStaySelected)
{
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        list->topLevelItem(0)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_UP);
        EXPECT_EQ(Rows(list), (QStringList{"a*", "b", "c"})) << "the top row stays";

        list->clearSelection();
        list->topLevelItem(1)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_UP);
        EXPECT_EQ(Rows(list), (QStringList{"b*", "c*", "a"}));
        EXPECT_EQ(QApplication::focusWidget(), list);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_DOWN);
        EXPECT_EQ(Rows(list), (QStringList{"a", "b*", "c*"}));
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_DOWN);
        EXPECT_EQ(Rows(list), (QStringList{"a", "b*", "c*"})) << "the last row stays";

        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_DOWN);
        EXPECT_EQ(Rows(list), (QStringList{"b", "a*", "c"}));
        Press(dialog, IDOK);
    });
    EXPECT_EQ(TabIndexes({"b", "a", "c", "other"}), (QList<int>{1, 4, 5, 7}));
}

TEST_F(TabOrderTest, CancelChangesNothingAndThePlacementIsKept)
{
    OpenDialog([](QDialog* dialog, CXListControl* list) {
        list->topLevelItem(2)->setSelected(true);
        Press(dialog, CDlgTabOrder::IDC_BUTTON_MOVE_UP);
        dialog->move(40, 30);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(TabIndexes({"a", "b", "c", "other"}), (QList<int>{1, 1, 3, 7}));
    QString placement;
    CQletConfigControl().GetUserSettingValue(CDlgTabOrder::kPlacementKey, placement);
    const QRegularExpression format("^left=(-?\\d+) top=(-?\\d+) right=-?\\d+ bottom=-?\\d+ maximized=0$");
    const QRegularExpressionMatch match = format.match(placement);
    ASSERT_TRUE(match.hasMatch()) << placement.toStdString();

    // The next dialog opens where the last one closed.
    QPoint reopened;
    OpenDialog([&](QDialog* dialog, CXListControl*) {
        reopened = dialog->pos();
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(reopened, QPoint(40, 30));
}

TEST_F(TabOrderTest, F1OpensTheHelpPage)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    OpenDialog([](QDialog* dialog, CXListControl*) { QTest::keyClick(dialog, Qt::Key_F1); });
    BvnSetAppSettingValue("MakerSiteURL", "");
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/tab-order-dlg.html");
}
