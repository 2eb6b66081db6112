// The conditions panel in a host window and in its pop-up: rows and links
// after removals, adding and editing through the single-condition dialog,
// and the match choice kept or dropped.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "DlgConditions.h"
#include "DlgConditionsPopup.h"
#include "DlgValidationCondition.h"
#include "FormData.h"
#include "FormLocale.h"
#include "RulePickerTestSupport.h"
#include "rulepickerids.h"

namespace {
// A form with three text boxes and a list of one condition on each.
struct SPanelFixture
{
    // The host is declared after the form and the conditions, so it is destroyed first and takes
    // the panel along while the objects the panel points to still exist.
    CRpForm form;
    CConditions conditions;
    QWidget host;
    // Null until Show is called, so List, RowTexts and ClickLink may be used only after it.
    CDlgConditions* panel = nullptr;

    SPanelFixture()
    {
        for (const char* name : {"First", "Second", "Third"}) {
            form.Add(eTextBox, name);
            // The condition lives for one pass of the loop and the tests read the list afterwards,
            // so the list has to keep a copy.
            const CConditionalValidation condition =
                RpCondition(name, eCondEquals, QStringLiteral("v-%1").arg(name));
            conditions.Add(&condition);
        }
    }
    // Kept apart from the constructor so that a test can change the conditions, the match type or
    // the form's culture first. Load then fills the rows from them, and the events processed last
    // settle the layout that the link positions depend on.
    void Show()
    {
        panel = new CDlgConditions(&conditions, form.Form(), nullptr);
        EXPECT_TRUE(panel->Create(&host));
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(panel);
        host.resize(520, 240);
        host.show();
        panel->Load();
        QApplication::processEvents();
    }
    CLinkListCtrl* List() const { return panel->GetList(); }
    QStringList RowTexts() const
    {
        QStringList texts;
        for (int row = 0; row < List()->rowCount(); ++row)
            texts.append(List()->GetItemText(row, 0));
        return texts;
    }
    void ClickLink(int row, int column)
    {
        // Mouse events of an item view go to its viewport, so the click is sent there, in the
        // middle of the link's cell.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->GetLinkRect(row, column).ToQRect().center());
    }
};

QString PanelConditionText(const CConditions& conditions, int index)
{
    return conditions.GetConditionAt(index)->ToString();
}
} // namespace

// Rows and conditions share one index, and it shifts after a removal. With "First" gone, "Third"
// moves from row 2 to row 1, and a link that kept its old index would act on the wrong condition.
TEST(ConditionsPanel, RemovingTheFirstOfThreeLeavesTwoRowsWhoseLinksActOnTheirConditions)
{
    SPanelFixture f;
    f.Show();
    ASSERT_EQ(f.RowTexts(),
              (QStringList{"First is 'v-First'", "Second is 'v-Second'", "Third is 'v-Third'"}));
    EXPECT_EQ(f.List()->GetItemText(0, 1), "Edit");
    EXPECT_EQ(f.List()->GetItemText(0, 2), "Remove");
    BvnSaveWidgetPicture(&f.host, "rulepicker");

    f.ClickLink(0, CDlgConditions::kRemoveColumn);
    ASSERT_EQ(f.conditions.GetCount(), 2);
    EXPECT_EQ(f.RowTexts(), (QStringList{"Second is 'v-Second'", "Third is 'v-Third'"}));
    // Row 2 no longer exists, so no link may be left behind there.
    EXPECT_FALSE(f.List()->IsLink(2, 1));

    // "Edit" on row 1 opens on the third condition.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(RpControl<QComboBox>(d, IDC_COMBO_ELEMENT)->currentText(), "Third");
        EXPECT_EQ(RpControl<QLineEdit>(d, IDC_EDIT_VALUE)->text(), "v-Third");
        d->reject();
    });
    f.ClickLink(1, CDlgConditions::kEditColumn);
    // The edit dialog is the only prompt so far, which also shows that the removal asked for no
    // confirmation.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);

    // Row 1 is "Third" by now, so "Second" must be the one that stays.
    f.ClickLink(1, CDlgConditions::kRemoveColumn);
    ASSERT_EQ(f.conditions.GetCount(), 1);
    EXPECT_EQ(PanelConditionText(f.conditions, 0), "Second is 'v-Second'");
    EXPECT_EQ(f.RowTexts(), QStringList{"Second is 'v-Second'"});
}

TEST(ConditionsPanel, AddNewWithOKAppendsACopyAndItsRowAndCancelAddsNothing)
{
    SPanelFixture f;
    f.Show();
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        RpPickText(RpControl<QComboBox>(d, IDC_COMBO_ELEMENT), "Second");
        RpClick(d, IDC_RADIO_CONTAINS);
        QTest::keyClicks(RpControl<QLineEdit>(d, IDC_EDIT_VALUE), "abc");
        BvnSaveWidgetPicture(d, "rulepicker");
        RpClick(d, IDOK);
    });
    auto* add = RpControl<QPushButton>(&f.host, IDC_BUTTON_ADD_CONDITION);
    EXPECT_EQ(add->text(), "Add new ...");
    EXPECT_FALSE(add->icon().isNull());
    RpClick(&f.host, IDC_BUTTON_ADD_CONDITION);
    ASSERT_EQ(f.conditions.GetCount(), 4);
    // The new condition goes to the end, at index 3, with type 2 for "contains".
    EXPECT_EQ(RpDescribe(*f.conditions.GetConditionAt(3)), "Second/2/abc");
    EXPECT_EQ(f.RowTexts().last(), "Second contains 'abc'");
    // The added row needs both of its links, just like the rows that Load made.
    EXPECT_TRUE(f.List()->IsLink(3, 1));
    EXPECT_TRUE(f.List()->IsLink(3, 2));

    // The dialog is filled in before Cancel, so a condition that was added too early would show up
    // in the count.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        RpClick(d, IDC_RADIO_CONTAINS);
        QTest::keyClicks(RpControl<QLineEdit>(d, IDC_EDIT_VALUE), "zzz");
        RpClick(d, IDCANCEL);
    });
    RpClick(&f.host, IDC_BUTTON_ADD_CONDITION);
    EXPECT_EQ(f.conditions.GetCount(), 4);
    EXPECT_EQ(f.List()->rowCount(), 4);
}

TEST(ConditionsPanel, EditWithCancelKeepsTheRowAndWithOKShowsTheNewText)
{
    SPanelFixture f;
    f.Show();
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        // The choice is changed before Cancel, so an edit made directly in the list's condition
        // would be noticed.
        RpClick(d, IDC_RADIO_IS_EMPTY);
        RpClick(d, IDCANCEL);
    });
    f.ClickLink(1, CDlgConditions::kEditColumn);
    EXPECT_EQ(f.RowTexts()[1], "Second is 'v-Second'");
    EXPECT_EQ(PanelConditionText(f.conditions, 1), "Second is 'v-Second'");

    BvnTestPrompts().QueueDialog([](QDialog* d) {
        RpClick(d, IDC_RADIO_IS_EMPTY);
        RpClick(d, IDOK);
    });
    f.ClickLink(1, CDlgConditions::kEditColumn);
    // The row leaves the value out, since this operator does not use one.
    EXPECT_EQ(f.RowTexts()[1], "Second is empty");
    EXPECT_EQ(PanelConditionText(f.conditions, 1), "Second is empty");
    // Editing changes the condition in its place and does not append another.
    EXPECT_EQ(f.conditions.GetCount(), 3);
}

// A German form's limits are listed as the form writes numbers: "1.000,5"
// for the 1000.5 kept, also after the dialog's OK on "2.500".
TEST(ConditionsPanel, AGermanFormsLimitsAreListedAsTheFormWritesNumbers)
{
    SPanelFixture f;
    // The culture has to be set before Show, because Load writes the row texts with it.
    f.form.Form()->GetLocaleInfoW()->SetLocaleName("de-DE");
    // The limit is stored as a plain number with a point, whatever the form's culture is.
    f.conditions.GetConditionAt(0)->SetData("First", eCondGreaterThan, "1000.5");
    f.Show();
    EXPECT_EQ(f.RowTexts()[0], "First is greater than 1.000,5");
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        RpClick(d, IDC_RADIO_LESS_THAN);
        auto* value = d->findChild<QLineEdit*>(QString::number(IDC_EDIT_VALUE));
        ASSERT_NE(value, nullptr);
        // The box opens with "v-Second" in it; without the selection the typed digits would be
        // added to that text.
        value->selectAll();
        QTest::keyClicks(value, "2.500");
        RpClick(d, IDOK);
    });
    f.ClickLink(1, CDlgConditions::kEditColumn);
    EXPECT_EQ(f.RowTexts()[1], "Second is less than 2.500");
    // The point typed as a thousands separator is gone from the stored value but shown again in
    // the row.
    EXPECT_EQ(f.conditions.GetConditionAt(1)->GetValue(), "2500");
}

TEST(ConditionsPanel, TheMatchChoiceIsShownByLoadAndStoredBySave)
{
    struct SMatchCase
    {
        CConditions::EMatchType stored;
        int clicked; // radio clicked before Save; 0 for none
        CConditions::EMatchType saved;
    };
    // Two rows change the choice and two save without a click, which must keep what was stored,
    // "any" as well as "all".
    const SMatchCase cases[] = {
        {CConditions::eMatchAll, IDC_RADIO_MATCH_ANY, CConditions::eMatchAny},
        {CConditions::eMatchAny, 0, CConditions::eMatchAny},
        {CConditions::eMatchAny, IDC_RADIO_MATCH_ALL, CConditions::eMatchAll},
        {CConditions::eMatchAll, 0, CConditions::eMatchAll},
    };
    for (const SMatchCase& c : cases) {
        SCOPED_TRACE(c.clicked);
        SPanelFixture f;
        // Set before Show, since Load is what puts the stored choice into the radio buttons.
        f.conditions.SetMatchType(c.stored);
        f.Show();
        EXPECT_EQ(RpChecked(&f.host, IDC_RADIO_MATCH_ANY), c.stored == CConditions::eMatchAny);
        if (c.clicked)
            RpClick(&f.host, c.clicked);
        // The choice waits for Save.
        EXPECT_EQ(f.conditions.GetMatchType(), c.stored);
        f.panel->Save();
        EXPECT_EQ(f.conditions.GetMatchType(), c.saved);
    }
}

// The two kinds of change are stored at different times: a removal acts on the list at once and
// Cancel does not bring it back, while the match choice waits in the dialog until it is closed
// with OK.
TEST(ConditionsPopup, CancelKeepsARemovalAndDropsTheMatchChoiceAndCloseStoresIt)
{
    SPanelFixture f;
    CDlgConditionsPopup popup(&f.conditions, f.form.Form(), nullptr);
    BvnTestPrompts().QueueDialog([&f](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Conditions");
        auto* list = RpControl<CLinkListCtrl>(d, IDC_LIST_CONDITIONS);
        ASSERT_EQ(list->rowCount(), 3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetLinkRect(0, 2).ToQRect().center());
        RpClick(d, IDC_RADIO_MATCH_ANY);
        BvnSaveWidgetPicture(d, "rulepicker");
        // Escape stands for Cancel, so DoModal returns Rejected.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(popup.DoModal(), QDialog::Rejected);
    ASSERT_EQ(f.conditions.GetCount(), 2);
    EXPECT_EQ(PanelConditionText(f.conditions, 0), "Second is 'v-Second'");
    // The fixture sets no match type, so "all" is the default and the click on "any" was dropped.
    EXPECT_EQ(f.conditions.GetMatchType(), CConditions::eMatchAll);

    // Shown again it lists what the list holds now; Close stores "any".
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(RpControl<CLinkListCtrl>(d, IDC_LIST_CONDITIONS)->rowCount(), 2);
        // The same popup object runs a second time and must load the stored choice afresh, not
        // show the "any" clicked before Escape.
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_MATCH_ALL));
        RpClick(d, IDC_RADIO_MATCH_ANY);
        RpClick(d, IDOK);
    });
    EXPECT_EQ(popup.DoModal(), QDialog::Accepted);
    EXPECT_EQ(f.conditions.GetMatchType(), CConditions::eMatchAny);
}

// The list must take all of the extra room: 120 wider and 80 higher for the dialog means the same
// for the list, so the other controls keep their sizes.
TEST(ConditionsPopup, TheResizedPopupGivesTheListTheRoom)
{
    SPanelFixture f;
    CDlgConditionsPopup popup(&f.conditions, f.form.Form(), nullptr);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        auto* list = RpControl<CLinkListCtrl>(d, IDC_LIST_CONDITIONS);
        const QSize before = list->size();
        d->resize(d->width() + 120, d->height() + 80);
        // Lets the resize reach the layout before the list is measured.
        QApplication::processEvents();
        EXPECT_EQ(list->width(), before.width() + 120);
        EXPECT_EQ(list->height(), before.height() + 80);
        BvnSaveWidgetPicture(d, "rulepicker");
        RpClick(d, IDOK);
    });
    popup.DoModal();
}
