// The value maps of the formula editor: the tabs of the lists a formula
// uses, the numbers shown and typed, and what reaches the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include "CalcedTestForm.h"
#include "EditFormula.h"
#include "FormData.h"
#include "FormLocale.h"
#include "FormulaValidation.h"
#include "GridCtrl.h"
#include "PageValueMaps.h"
#include "PromptService.h"
#include "RecordingPrompts.h"
#include "SheetCalcEditor.h"
#include "ValueMaps.h"
#include "WidgetPictures.h"
#include "calcedids.h"
#include "localescope.h"
#include "qtprinters.h"

// Opens the calculation sheet on a test form and works the value map grids with mouse and keys.
// Rows() reads what a grid shows and MapOf() what the field holds, both as "item=number" strings,
// so a test can compare the two sides and see when a typed number crosses over. Open() must come
// first, since the other grid helpers go through m_sheet.
class ValueMapsTest : public ::testing::Test
{
protected:
    // The sheet opened on the value maps of a field with formula.
    void Open(const QString& formula)
    {
        m_form.total->SetFormula(formula);
        // The new sheet is built before the assignment destroys the one before it, so a test may
        // call Open() repeatedly on the same form and field. The last argument picks tab 1, the
        // value maps.
        m_sheet = std::make_unique<CSheetCalcEditor>(m_form.form.get(), m_form.total, nullptr, 1);
        m_sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
    }

    CSheetValueMaps* Inner() const { return m_sheet->GetValueMapsPage()->GetSheet(); }
    CGridCtrl* Grid(int tab) const { return Inner()->GetPage(tab)->GetGrid(); }
    QStringList Rows(int tab) const
    {
        QStringList rows;
        // Row 0 holds the column titles, so the first item is in row 1 of the grid but at index 0
        // of the list returned. An item without a number comes out as "blue=".
        for (int row = 1; row < Grid(tab)->GetRowCount(); ++row)
            rows << Grid(tab)->GetItemText(row, 0) + "=" + Grid(tab)->GetItemText(row, 1);
        return rows;
    }
    // Types into the number cell of row as a user does; the edit stays open.
    void Type(int tab, int row, const QString& text)
    {
        CGridCtrl* grid = Grid(tab);
        // visualRect() gives viewport coordinates, which is why the clicks go to the viewport and
        // not to the grid itself.
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        // A user's double click: a click, then the second press.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // The cell editor is found through the focus. If the double click opened none, the
        // assertion leaves this helper, but the calling test runs on.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // keyClicks() with an empty text sends no key at all, so clearing the cell needs a
        // Backspace on the selected text.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
    static QStringList MapOf(const CCalcField* field, const QString& name)
    {
        QStringList pairs;
        const CValueMap* map = field->GetValueMap(name);
        // A missing map and an empty one both give an empty list. Tests that care about the
        // difference ask GetValueMap() for null themselves.
        for (int i = 0; map != nullptr && i < map->GetMapItemCount(); ++i) {
            QString item;
            double value = 0;
            map->GetItem(i, item, value);
            // Twelve digits keep 1000000 written out; with the default six it would come out as
            // "1e+06".
            pairs << item + "=" + QString::number(value, 'g', 12);
        }
        return pairs;
    }

    SCalcedTestForm m_form;
    // Declared after m_form and so destroyed before it, as the sheet works on the form and field
    // that m_form holds.
    std::unique_ptr<CSheetCalcEditor> m_sheet;
};

TEST_F(ValueMapsTest, FormulaWithoutListsShowsTheTextOnly)
{
    Open("a + other * 2");
    EXPECT_EQ(m_sheet->GetTabControl()->currentIndex(), 1);
    EXPECT_FALSE(Inner()->isVisible());
    // Controls carry their id, written as a decimal number, as object name, and that is how they
    // are found here.
    const QLabel* text = m_sheet->findChild<QLabel*>(QString::number(IDC_STATIC_VALUE_MAPS_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_TRUE(text->text().startsWith("Map from string values in the form element to numeric values to be "
                                        "used in the calculation. \nThe  elements"));
    BvnSaveWidgetPicture(m_sheet.get(), "calced");
}

TEST_F(ValueMapsTest, NumbersShowAsTheFormWritesThemAndItemsFollowTheElement)
{
    CGermanLocaleScope german; // the user's locale does not count: the form's does
    CValueMap* map = m_form.total->GetCreateValueMap("color");
    map->AddValueMap("red", 2.5);
    map->AddValueMap("green", 1000000);
    map->AddValueMap("purple", 7); // no longer an item of the element
    Open("color * 2 + a");
    ASSERT_TRUE(Inner()->isVisible());
    ASSERT_EQ(Inner()->count(), 1);
    EXPECT_EQ(Inner()->tabText(0), "color");
    EXPECT_EQ(Grid(0)->GetItemText(0, 0), "Item");
    EXPECT_EQ(Grid(0)->GetItemText(0, 1), "Numeric Value");
    // The rows come from the element's items, not from the map: purple gets no row, and blue,
    // which has no number yet, gets an empty cell.
    EXPECT_EQ(Rows(0), QStringList({"red=2.5", "green=1,000,000", "blue="}));
    BvnSaveWidgetPicture(m_sheet.get(), "calced");

    // The blanks around the number must be ignored on reading. The cell edit is still open when OK
    // is pressed, so OK also has to take over what is being typed.
    Type(0, 1, " 3.75 ");
    QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
    EXPECT_FALSE(m_sheet->isVisible());
    // The typed number, 1,000,000 as it was, the empty cell unmapped, purple dropped.
    EXPECT_EQ(MapOf(m_form.total, "color"), QStringList({"red=3.75", "green=1000000"}));
}

TEST_F(ValueMapsTest, TypedTextIsReadAsTheFormWritesNumbersAndOtherTextIsRefused)
{
    // In this locale the comma is the decimal sign and the dot groups thousands, so "1.000" is one
    // thousand and "2.5" is no number.
    m_form.form->GetLocaleInfoW()->SetLocaleName("de-DE");
    const struct
    {
        QString typed;
        QString stored; // empty: refused; "none": left unmapped
    } cases[] = {{"2,5", "2.5"}, {"1.000", "1000"}, {" -4,25 ", "-4.25"}, {"", "none"},
                 {"2.5", ""},    {"2,5 kg", ""},    {"abc", ""}};
    for (const auto& test : cases) {
        SCOPED_TRACE(qPrintable(test.typed));
        // Clears what earlier cases recorded and queued, so that Last() below speaks of this case.
        BvnTestPrompts().Reset();
        Open("color");
        // The field is shared by the cases, so this is what the case before left behind. For "2.5"
        // that is a map without green, since the empty text came just before it.
        const QStringList before = MapOf(m_form.total, "color");
        Type(0, 2, test.typed);
        if (test.stored.isEmpty()) {
            // The answer has to be queued before the click, because the message box comes up while
            // the click is handled.
            BvnTestPrompts().QueueButton(IDOK);
            QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
            EXPECT_TRUE(m_sheet->isVisible());
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                      "The numeric value of green is not a number as this form writes numbers (for example "
                      "1.234,5).");
            EXPECT_EQ(MapOf(m_form.total, "color"), before) << "nothing reaches the field";
            // After the refusal the sheet is still open. A valid number replaces the text so that
            // the OK below closes it, which is why a refused case ends with green at 2.5.
            Type(0, 2, "2,5");
        }
        QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
        EXPECT_FALSE(m_sheet->isVisible());
        // The anchored pattern picks out green alone, whatever other items the map holds.
        const QStringList green = MapOf(m_form.total, "color").filter(QRegularExpression("^green="));
        if (test.stored == "none")
            EXPECT_EQ(green, QStringList());
        else
            EXPECT_EQ(green, QStringList("green=" + (test.stored.isEmpty() ? QString("2.5") : test.stored)));
    }
    // Shown again as the form writes numbers.
    Open("color");
    // The last case was a refused one and left 2.5 in the field. Index 1 of the list is green, the
    // second item.
    EXPECT_EQ(Rows(0).value(1), "green=2,5");
}

TEST_F(ValueMapsTest, ElementUsedTwiceGetsTwoTabsAndTheLastSavedWins)
{
    Open("color + size * color");
    ASSERT_EQ(Inner()->count(), 3);
    EXPECT_EQ(Inner()->tabText(0), "color");
    EXPECT_EQ(Inner()->tabText(1), "size");
    EXPECT_EQ(Inner()->tabText(2), "color");
    EXPECT_EQ(Rows(1), QStringList()) << "a tab is filled when it is first shown";

    Type(0, 1, "5");
    Inner()->setCurrentIndex(1); // leaving the first tab saves it
    EXPECT_EQ(Rows(1), QStringList({"S=", "M="}));
    Inner()->setCurrentIndex(2);
    // The third tab is filled only now, after the first one was saved, so it already shows the 5
    // typed there. Filled at opening, it would have been empty.
    EXPECT_EQ(Rows(2), QStringList({"red=5", "green=", "blue="})) << "empty cells map nothing";
    Type(2, 1, "6");
    QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
    // Both color tabs write to the same map: the 5 went in on leaving the first tab, and OK then
    // saved the 6 over it.
    EXPECT_EQ(MapOf(m_form.total, "color"), QStringList({"red=6"}));
    EXPECT_EQ(m_form.total->GetValueMap("size"), nullptr) << "a tab only looked at makes no map";
}

// Items whose values are numbers ("2,5") need no map: the tab shown and OK
// pressed maps none of them (they were all mapped to 0 before), and a map
// left as it was shown keeps its numbers exactly, items gone included.
TEST_F(ValueMapsTest, OkOnTheTabAsItWasShownChangesNothing)
{
    m_form.form->GetLocaleInfoW()->SetLocaleName("de-DE");
    CGroupItemArray* packs = m_form.size->GetGroupItemArray();
    packs->RemoveAllItems();
    for (const char* item : {"2,5", "1,5"})
        packs->AddItem(0, item, item);
    CValueMap* map = m_form.total->GetCreateValueMap("color");
    // A third has no exact decimal form. The grid shows ten digits of it, so reading the cell back
    // would store a slightly different number.
    map->AddValueMap("red", 1.0 / 3);
    map->AddValueMap("purple", 7); // no longer an item of the element
    Open("size*2 + color");
    ASSERT_EQ(Inner()->count(), 2);
    EXPECT_EQ(Rows(0), QStringList({"2,5=", "1,5="}));
    // Shows the second tab as well, so OK meets two filled grids, neither of them edited.
    Inner()->setCurrentIndex(1);
    EXPECT_EQ(Rows(1), QStringList({"red=0,3333333333", "green=", "blue="}));
    QTest::mouseClick(m_sheet->GetButton(IDOK), Qt::LeftButton);
    ASSERT_FALSE(m_sheet->isVisible());
    EXPECT_EQ(m_form.total->GetValueMap("size"), nullptr);
    // Purple stays here because nothing was typed; in the test with 3.75 an edit of the tab
    // rebuilt the map from the rows and dropped it.
    EXPECT_EQ(MapOf(m_form.total, "color"),
              QStringList({"red=" + QString::number(1.0 / 3, 'g', 12), "purple=7"}));
    EXPECT_EQ(m_form.total->GetValueMap("color")->GetMapItemCount(), 2);
    double red = 0;
    // The value is fetched directly because MapOf() rounds to twelve digits and would hide a small
    // change.
    EXPECT_TRUE(m_form.total->GetValueMap("color")->GetItem("red", red));
    EXPECT_EQ(red, 1.0 / 3) << "kept exactly, not as shown";
}

TEST_F(ValueMapsTest, CancelDropsTheNumbersAndRevisitingRebuildsTheTabs)
{
    Open("color");
    Type(0, 1, "9");
    QTabWidget* tabs = m_sheet->GetTabControl();
    // Leaves the page with the 9 still in its open cell edit. The number may be kept by the sheet,
    // but it must not get into the field.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(m_form.total->GetValueMap("color"), nullptr) << "nothing reaches the field before OK";

    // A new formula on the formula page gives new tabs on the way back.
    CEditFormula* box = m_sheet->findChild<CEditFormula*>(QString::number(IDC_EDIT_FORMULA));
    ASSERT_NE(box, nullptr);
    // Changes the edit box only. The field keeps "color" as its formula, and the tabs must follow
    // the box when the page is shown again.
    box->setPlainText("size");
    tabs->setCurrentIndex(1);
    ASSERT_EQ(Inner()->count(), 1);
    EXPECT_EQ(Inner()->tabText(0), "size");

    QTest::mouseClick(m_sheet->GetButton(IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(m_form.total->GetFormula(), "color");
    EXPECT_EQ(m_form.total->GetValueMap("color"), nullptr);
    EXPECT_EQ(m_form.total->GetValueMap("size"), nullptr);
}

TEST(FormulaVariables, EveryUseInOrderAndThoseBeforeAnError)
{
    const struct
    {
        QString formula;
        QStringList names;
    } cases[] = {
        {"color + size * color", {"color", "size", "color"}},
        {"max(a, b) + is_checked(c)", {"a", "b", "c"}},
        {"a + b + * c", {"a", "b"}},
        {"", {}},
    };
    for (const auto& test : cases) {
        CFormulaVariables variables;
        // The result is true even for "a + b + * c" and for the empty formula, so it cannot be
        // used to tell whether a formula is valid. The names found before the error are kept.
        EXPECT_TRUE(CollectFormulaVariables(test.formula, variables));
        EXPECT_EQ(variables.GetNames(), test.names) << qPrintable(test.formula);
    }
}
