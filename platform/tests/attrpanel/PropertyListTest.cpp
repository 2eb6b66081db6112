// The property list, driven as a user would: tabs clicked, values typed,
// colours and fonts chosen in their popups answered through the prompts.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ColorButton.h"
#include "DlgSelectFont.h"
#include "PropertyList.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"

namespace {
// One tab of each item kind; records every change the list reports.
class CPropListTestManager : public CPropertyItemManager
{
public:
    CPropListTestManager()
    {
        CPropertyItemCategory* general = AddNewTab("General");
        Add(general, new CPropertyItemString("Thickness"), 1)->SetData(2);
        Add(general, new CPropertyItemColor("Colour"), 2)->SetData(0x00336699u);
        Add(general, new CPropertyItemColorNoneable("Back"), 3)->SetData(0x00FFFFFFu);
        CPropertyItemCategory* text = AddNewTab("Text");
        Add(text, new CPropertyItemFont("Font"), 4)->SetItemData("Verdana", "x-small", 1, 0, 1);
        Add(text, new CPropertyItemString("Indicator"), 5)->SetData(QString("*"));
    }
    // Returns the item with its own type, so that the constructor can chain the setter of that
    // kind.
    template <class T> T* Add(CPropertyItemCategory* tab, T* item, unsigned char id)
    {
        item->SetEnabled(true);
        item->SetPropertyID(id);
        tab->AddPropertyItem(item);
        return item;
    }
    // Null when the item at that place is of another kind.
    template <class T> T* Item(int tab, int index) const
    {
        return dynamic_cast<T*>(GetTab(tab)->GetItem(index));
    }
    void OnDataChanged(CPropertyItem* item, CPropertyListCtrl* list, int index) override
    {
        changes << QString("%1@%2").arg(item->GetPropertyID()).arg(index);
        CPropertyItemManager::OnDataChanged(item, list, index);
    }
    QStringList changes;
};

// Members are destroyed in reverse order: the window goes first and deletes the list, its child,
// while the manager the list points to still exists.
struct SPropListWindow
{
    CPropListTestManager manager;
    QWidget window;
    CPropertyListCtrl* list = new CPropertyListCtrl(&window);

    SPropListWindow()
    {
        list->setGeometry(0, 0, 360, 220);
        list->SetPropertyItemManager(&manager);
        window.resize(360, 220);
        window.show();
    }
    // The list names each editor after its item's property ID.
    template <class T> T* Editor(int id) const
    {
        auto* editor = list->findChild<T*>(QString::number(id));
        EXPECT_NE(editor, nullptr) << id;
        return editor;
    }
    void ClickTab(int tab) const
    {
        QTabBar* bar = list->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
};

// To be called before the click that opens the popup. The ID is captured by value because the
// function runs after this one has returned. The assertion leaves only the inner function, so the
// calling test goes on.
void ChoosePopupEntry(int entryId)
{
    BvnTestPrompts().QueueDialog([entryId](QDialog* popup) {
        auto* entry = popup->findChild<QAbstractButton*>(QString::number(entryId));
        ASSERT_NE(entry, nullptr) << entryId;
        QTest::mouseClick(entry, Qt::LeftButton);
    });
}
} // namespace

TEST(PropertyList, WalksEveryItemOfATabInOrderAndUntouchedItemsGiveBackWhatTheyGot)
{
    CPropListTestManager manager;
    QList<int> ids;
    // GetNext returns the item at pos and moves pos on; it becomes null after the last item, which
    // ends the loop. An empty tab starts with null.
    for (PROPERTY_POSITION pos = manager.GetTab(0)->GetHeadPosition(); pos;)
        ids << manager.GetTab(0)->GetNext(pos)->GetPropertyID();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    EXPECT_EQ(CPropertyItemCategory("empty").GetHeadPosition(), nullptr);

    // Shown and tabs switched, but nothing edited.
    SPropListWindow shown;
    shown.ClickTab(1);
    shown.ClickTab(0);
    // The start values differ from the expected ones, so a getter that writes nothing is noticed.
    int thickness = -1;
    quint32 colour = 0, back = 0;
    shown.manager.Item<CPropertyItemString>(0, 0)->GetData(thickness);
    shown.manager.Item<CPropertyItemColor>(0, 1)->GetData(colour);
    shown.manager.Item<CPropertyItemColorNoneable>(0, 2)->GetData(back);
    EXPECT_EQ(thickness, 2);
    EXPECT_EQ(colour, 0x00336699u);
    EXPECT_EQ(back, 0x00FFFFFFu);
    QString face, size;
    int bold = -1, italic = -1, underline = -1;
    shown.manager.Item<CPropertyItemFont>(1, 0)->GetItemData(face, size, bold, italic, underline);
    EXPECT_EQ(QStringList({face, size}), QStringList({"Verdana", "x-small"}));
    EXPECT_EQ(QList<int>({bold, italic, underline}), QList<int>({1, 0, 1}));
    EXPECT_EQ(shown.manager.Item<CPropertyItemString>(1, 1)->GetData(), "*");
    // Switching tabs takes editors away and brings them back; that alone must not count as a
    // change.
    EXPECT_TRUE(shown.manager.changes.isEmpty());
}

// Leading blanks are skipped and whatever follows the number is ignored, so " 12px" gives 12.
// "7.9" gives 7, cut off and not rounded. Text without a number gives 0, and the start value of
// -99 proves that 0 was really written.
TEST(PropertyList, TextReadAsANumberTakesItsLeadingNumber)
{
    const struct
    {
        const char* text;
        int number;
    } cases[] = {{"3", 3}, {" 12px", 12}, {"-4", -4}, {"abc", 0}, {"", 0}, {"7.9", 7}};
    for (const auto& c : cases) {
        CPropertyItemString item("n");
        item.SetData(QString(c.text));
        int number = -99;
        item.GetData(number);
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST(PropertyList, EachKindIsEditedInPlaceAndTheChangeIsReportedWithItsLine)
{
    SPropListWindow w;
    EXPECT_EQ(w.list->TabBar()->tabText(0), "General");
    EXPECT_EQ(w.list->TabBar()->tabText(1), "Text");

    // Typing a number.
    auto* thickness = w.Editor<QLineEdit>(1);
    // With the old "2" selected, the typed "3" replaces it instead of being added to it. Return
    // then commits the text.
    thickness->selectAll();
    QTest::keyClicks(thickness, "3");
    QTest::keyClick(thickness, Qt::Key_Return);
    int value = 0;
    w.manager.Item<CPropertyItemString>(0, 0)->GetData(value);
    EXPECT_EQ(value, 3);

    // "None" of a colour-or-none; the plain colour ignores the default entry.
    ChoosePopupEntry(CColorButton::kPopupDefaultId);
    QTest::mouseClick(w.Editor<CColorButton>(3), Qt::LeftButton);
    quint32 back = 0;
    w.manager.Item<CPropertyItemColorNoneable>(0, 2)->GetData(back);
    EXPECT_EQ(back, CPropertyItemColorNoneable::kNone);
    EXPECT_EQ(w.manager.Item<CPropertyItemColorNoneable>(0, 2)->GetDisplayText(), "None");
    // Property 2 cannot be without a colour, so the same popup entry must leave its value alone
    // and report nothing.
    ChoosePopupEntry(CColorButton::kPopupDefaultId);
    QTest::mouseClick(w.Editor<CColorButton>(2), Qt::LeftButton);
    ChoosePopupEntry(CColorButton::kPaletteFirstId); // black
    QTest::mouseClick(w.Editor<CColorButton>(3), Qt::LeftButton);
    // Black is 0 and must stay distinct from kNone. Property 2 is read into a variable holding 1,
    // so its old colour has to come from the item.
    quint32 colour = 1;
    w.manager.Item<CPropertyItemColor>(0, 1)->GetData(colour);
    EXPECT_EQ(colour, 0x00336699u);
    w.manager.Item<CPropertyItemColorNoneable>(0, 2)->GetData(back);
    EXPECT_EQ(back, 0u);
    BvnSaveWidgetPicture(&w.window, "attrpanel", "colours");

    // A font chosen in the font dialog.
    w.ClickTab(1);
    // Only the size is changed in the dialog. The face and the three flags must come through from
    // the item and back again.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* size = d->findChild<QComboBox*>(QString::number(CDlgSelectFont::IDC_SELFONT_SIZE));
        ASSERT_NE(size, nullptr);
        size->lineEdit()->selectAll();
        QTest::keyClicks(size->lineEdit(), "14pt");
        QTest::mouseClick(d->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
    QTest::mouseClick(w.Editor<QPushButton>(4), Qt::LeftButton);
    QString face, size;
    int bold = -1, italic = -1, underline = -1;
    w.manager.Item<CPropertyItemFont>(1, 0)->GetItemData(face, size, bold, italic, underline);
    EXPECT_EQ(QStringList({face, size}), QStringList({"Verdana", "14pt"}));
    EXPECT_EQ(QList<int>({bold, italic, underline}), QList<int>({1, 0, 1}));
    // The button names only the flags that are set: italic is 0 and does not appear.
    EXPECT_EQ(w.Editor<QPushButton>(4)->text(), "Verdana, 14pt, bold, underline");
    BvnSaveWidgetPicture(&w.window, "attrpanel", "font");

    EXPECT_EQ(w.manager.changes, (QStringList{"1@0", "3@2", "3@2", "4@0"}));
}
