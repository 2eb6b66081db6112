// The textbox sheet and its tabs, the Add Comparison dialog, and the
// number-field page that shares the comparison tab.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgValidationAddComparison.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "RecordingPrompts.h"
#include "TextBox.h"
#include "TextboxSizeValidationPage.h"
#include "TextboxValidationPatternPage.h"
#include "ValControls.h"
#include "ValPageTestSupport.h"
#include "ValPageTextbox.h"
#include "ValTabPage.h"
#include "ValidationKinds.h"
#include "ValpageDecimal.h"
#include "checkrulesids.h"
#include "testsettings.h"

namespace {
// A form with the text boxes Age and Age2, a number field Price and a
// textbox or number-field page over it, created in a host window.
template <class Page> class CSheetPageTest : public CValPageFixture<Page>
{
protected:
    // The three fields go into the form before the base SetUp runs, so the page is set up over a
    // form that already has them. They are added as Age, Age2 and Price, the order in which the
    // Add Comparison dialog later offers them as second elements.
    void SetUp() override
    {
        m_pAge = AddField<CTextBox>("Age");
        m_pAge2 = AddField<CTextBox>("Age2");
        m_pPrice = AddField<CDecimalField>("Price");
        CValPageFixture<Page>::SetUp();
    }

    // Makes an element of the given class, names it and hands it to the form's container. The
    // returned plain pointer is kept for the tests; the fixture does not delete it. The base class
    // depends on the template parameter, so its members are reached through this->.
    template <class Element> Element* AddField(const char* name)
    {
        auto* element = new Element;
        element->SetName(QString::fromLatin1(name));
        this->m_form.GetElementContainer()->AddElement(element);
        return element;
    }
    QTabWidget* Tabs() { return this->m_page.GetSheet()->GetTabControl(); }
    // The cast is not checked: the index must be that of an existing sheet page derived from
    // CValTabPage.
    CValTabPage* Tab(int index) { return static_cast<CValTabPage*>(this->m_page.GetSheet()->GetPage(index)); }
    // Goes through the tab control, so the page reacts as to a user's switch and may refuse it. A
    // test that needs to know where it ended up has to read currentIndex afterwards.
    void ShowTab(int index) { Tabs()->setCurrentIndex(index); }

    CTextBox* m_pAge = nullptr;
    CTextBox* m_pAge2 = nullptr;
    CDecimalField* m_pPrice = nullptr;
};

using CTextboxPageTest = CSheetPageTest<CValPageTextbox>;
using CDecimalPageTest = CSheetPageTest<CValpageDecimal>;

// Tab positions on the textbox sheet, where 0 is Basic. They do not fit the number-field sheet:
// that has two tabs, and its comparison tab is at index 1.
constexpr int kSizeTab = 1;
constexpr int kComparisonTab = 2;
constexpr int kPatternTab = 3;

// Answers the Add Comparison dialog: the button of the comparison (none when
// 0) and the second element's entry (none when empty); OK.
void QueueAddComparison(int comparisonId, const QString& second, QString* signs = nullptr)
{
    // The answer is queued before the click that opens the dialog, because that click returns only
    // once the modal dialog has closed. The lambda therefore runs after this function has returned
    // and captures by value; the string behind signs belongs to the caller and must still exist
    // then.
    BvnTestPrompts().QueueDialog([=](QDialog* dialog) {
        if (comparisonId)
            BvnClickValButton(dialog->findChild<QRadioButton*>(QString::number(comparisonId)));
        auto* combo = dialog->findChild<QComboBox*>(QString::number(IDC_COMBO_SECOND_ELEMENT));
        // findText gives -1 for a name that is not offered, and setting index -1 clears the
        // choice, so a misspelt field name shows up as a dialog that OK does not accept.
        if (!second.isEmpty())
            combo->setCurrentIndex(combo->findText(second));
        if (signs)
            *signs = dialog->findChild<QLabel*>(QString::number(IDC_STATIC_COMPARISON))->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        // When OK was refused the dialog is still open. Rejecting it ends the modal loop, so the
        // test goes on to its expectations instead of waiting.
        if (dialog->isVisible())
            dialog->reject();
    });
}
} // namespace

TEST_F(CTextboxPageTest, WithoutRulesTheBasicTabShowsNoTypeAndTheOtherTabsAreNotYetMade)
{
    m_page.LoadElement(m_pAge);
    EXPECT_EQ(Tabs()->count(), 4);
    EXPECT_EQ(Tabs()->tabText(0), "  Basic   ");
    EXPECT_TRUE(Tab(0)->IsCreated());
    // Tabs are made when first shown, so after loading just Basic exists. Controls of the other
    // three can be looked up only after ShowTab.
    for (int tab : {kSizeTab, kComparisonTab, kPatternTab})
        EXPECT_FALSE(Tab(tab)->IsCreated()) << tab;
    EXPECT_EQ(Control<QComboBox>(IDC_COMBO_INPUT_TYPE)->currentText(), "No Type Validation");
    EXPECT_FALSE(Control<QCheckBox>(IDC_CHECK_ALLOW_SPACES)->isEnabled());
    EXPECT_FALSE(Picture("basic").isEmpty());

    ShowTab(kSizeTab);
    // 30 and 0 are defaults that the edits show beside unticked boxes. They are no rules: the save
    // below leaves the element without any.
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MAX_LENGTH)->text(), "30");
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MIN_LENGTH)->text(), "0");
    for (int id : {IDC_CHECK_MAX_LENGTH, IDC_CHECK_MIN_LENGTH, IDC_CHECK_GREATER_THAN, IDC_CHECK_LESS_THAN})
        EXPECT_FALSE(Control<QCheckBox>(id)->isChecked()) << id;
    EXPECT_FALSE(Control<QLineEdit>(IDC_EDIT_MAX_LENGTH)->isEnabled());
    Picture("size");
    m_page.SaveElement(m_pAge);
    EXPECT_TRUE(BvnValRuleTexts(m_pAge).isEmpty());
    // Loading, making a tab, switching to it and saving must not count as edits; m_nUpdates goes
    // up only for changes reported to the page's host.
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}

TEST_F(CTextboxPageTest, TheInputTypeDecidesWhetherSpacesMayBeAllowed)
{
    m_page.LoadElement(m_pAge);
    auto* type = Control<QComboBox>(IDC_COMBO_INPUT_TYPE);
    auto* spaces = Control<QCheckBox>(IDC_CHECK_ALLOW_SPACES);
    // Setting the index from code emits the combo's change signal just as a user's choice does, so
    // this is the first of the three updates counted at the end.
    type->setCurrentIndex(1); // Alphabetic
    EXPECT_TRUE(spaces->isEnabled());
    BvnClickValButton(spaces);
    EXPECT_TRUE(spaces->isChecked());
    EXPECT_EQ(m_sink.m_nUpdates, 1) << "the spaces box reports nothing";
    // A type that cannot have spaces disables the box and also clears its tick; otherwise the tick
    // made for Alphabetic would be stored with the Numeric rule. The stored rule is checked for
    // that below.
    type->setCurrentIndex(3); // Numeric
    EXPECT_FALSE(spaces->isEnabled());
    EXPECT_FALSE(spaces->isChecked());
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_REQUIRED));
    m_page.SaveElement(m_pAge);
    ASSERT_EQ(BvnValRuleTexts(m_pAge).size(), 2);
    EXPECT_EQ(BvnValRuleTexts(m_pAge)[0], "1:Please fill in Age");
    // The required rule comes first and the input type second, which is what makes the cast of
    // index 1 valid. The size check above ends the test before a missing rule could be read.
    auto* rule = static_cast<CValidationInputType*>(m_pAge->GetValidationContainer()->GetAt(1));
    EXPECT_EQ(rule->GetInputType(), eInputNumeric);
    EXPECT_EQ(rule->GetAllowSpaces(), 0);
    // Two type changes and the Required click make 3; the spaces box adds nothing, neither when
    // clicked nor when it is cleared by the type.
    EXPECT_EQ(m_sink.m_nUpdates, 3);
}

// The page made where a help site is configured, as its help link is shown
// only then.
class CTextboxPageWithHelpSiteTest : public CTextboxPageTest
{
protected:
    void SetUp() override
    {
        BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
        CTextboxPageTest::SetUp();
    }
    void TearDown() override
    {
        // The page is taken down while the setting still holds. The setting is application-wide
        // and outlives the fixture, so it is emptied for the tests that follow.
        CTextboxPageTest::TearDown();
        BvnSetAppSettingValue("MakerSiteURL", "");
    }
};

TEST_F(CTextboxPageWithHelpSiteTest, TheRequiresDBLinkOpensItsHelpPageAndKeepsItsOwnColours)
{
    // The opener is shared between tests; without the reset the single record expected below could
    // not be tied to this click.
    BvnTestOpener().Reset();
    auto* link = Control<QLabel>(IDC_LINK_REQUIRES_DB);
    EXPECT_EQ(link->text(), "[ Requires DB ]");
    EXPECT_EQ(Tab(0)->IsControlHavingCustomCtlColor(IDC_LINK_REQUIRES_DB), 1);
    EXPECT_EQ(Tab(0)->IsControlHavingCustomCtlColor(IDC_CHECK_UNIQUE), 0);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/unique_validation_requires_dat.html");
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}

TEST_F(CTextboxPageTest, AnInputTypeOutsideTheKnownOnesLoadsAsNoTypeAndIsDropped)
{
    auto* rule = static_cast<CValidationInputType*>(
        m_pAge->GetValidationContainer()->IncludeValidation(eValidationInputType));
    // 7 is forced into the enum by a cast, as a stored project could hold it. The page has no
    // entry for it, selects entry 0, and the save then removes the rule instead of writing the
    // number back.
    rule->SetData(EInputType(7), 1);
    m_page.LoadElement(m_pAge);
    EXPECT_EQ(Control<QComboBox>(IDC_COMBO_INPUT_TYPE)->currentIndex(), 0);
    m_page.SaveElement(m_pAge);
    EXPECT_TRUE(BvnValRuleTexts(m_pAge).isEmpty());
}

TEST_F(CTextboxPageTest, ATabNeverShownLeavesItsRulesAlone)
{
    CValidationContainer* rules = m_pAge->GetValidationContainer();
    static_cast<CValidationMaxLen*>(rules->IncludeValidation(eValidationMaxLen))->SetMaxLength(12);
    static_cast<CValidationRegExp*>(rules->IncludeValidation(eValidationRegExp))->SetRegExp("^[a-z]*$");
    m_page.LoadElement(m_pAge);
    // Size and Pattern were never shown: their defaults are not stored.
    m_page.SaveElement(m_pAge);
    // Each entry is the number of the rule's kind, a colon and its error text. No text was set
    // here, so both end at the colon; a save that rewrote these rules would show up as a default
    // text or a missing entry.
    EXPECT_EQ(BvnValRuleTexts(m_pAge), QStringList({"6:", "18:"}));
}

TEST_F(CTextboxPageTest, SwitchingBetweenBoxesKeepsEveryRuleAndTextUntilTheUserEdits)
{
    // The two boxes get different kinds of rules and texts of their own: Age a maximum length and
    // a lower limit, Age2 a minimum length, an upper limit and a pattern. A value left in a
    // control from one box would thus appear as an extra, missing or reworded rule on the other.
    CValidationContainer* age = m_pAge->GetValidationContainer();
    auto* maxLength = static_cast<CValidationMaxLen*>(age->IncludeValidation(eValidationMaxLen));
    maxLength->SetMaxLength(3);
    maxLength->SetErrorString("three at most");
    auto* greater = static_cast<CValidationGreaterThan*>(age->IncludeValidation(eValidationGreaterThan));
    greater->SetCompareValue(17.5);
    greater->SetErrorString("adults");
    CValidationContainer* age2 = m_pAge2->GetValidationContainer();
    auto* minLength = static_cast<CValidationMinLen*>(age2->IncludeValidation(eValidationMinLen));
    minLength->SetMinLength(2);
    minLength->SetErrorString("two at least");
    auto* less = static_cast<CValidationLessThan*>(age2->IncludeValidation(eValidationLessThan));
    less->SetCompareValue(0.25);
    less->SetErrorString("small");
    auto* pattern = static_cast<CValidationRegExp*>(age2->IncludeValidation(eValidationRegExp));
    pattern->SetRegExp("^[0-9]*$");
    pattern->SetErrorString("digits");

    // Shows each tab once so that their controls exist. A tab that was never shown is skipped by
    // the save, and the loop below would then prove nothing about it. The list ends with 0 to
    // leave Basic in front.
    for (int tab : {kSizeTab, kComparisonTab, kPatternTab, 0})
        ShowTab(tab);
    // Each box comes round twice, the second time after the controls have held the other box's
    // values.
    for (CTextBox* box : {m_pAge, m_pAge2, m_pAge, m_pAge2}) {
        m_page.LoadElement(box);
        m_page.SaveElement(box);
    }
    EXPECT_EQ(BvnValRuleTexts(m_pAge), QStringList({"6:three at most", "8:adults"}));
    EXPECT_EQ(BvnValRuleTexts(m_pAge2), QStringList({"7:two at least", "9:small", "18:digits"}));
    EXPECT_EQ(m_sink.m_nUpdates, 0);

    // An edited value gets the new value's default text.
    m_page.LoadElement(m_pAge);
    ShowTab(kSizeTab);
    auto* edit = Control<QLineEdit>(IDC_EDIT_GREATER_THAN);
    EXPECT_EQ(edit->text(), "17.5");
    // Typing replaces the selection, so the edit holds 21 and not 17.521. The changed limit drops
    // the text "adults" for the default one, while the untouched maximum length keeps "three at
    // most".
    edit->selectAll();
    QTest::keyClicks(edit, "21");
    m_page.SaveElement(m_pAge);
    EXPECT_EQ(BvnValRuleTexts(m_pAge),
              QStringList({"6:three at most", "8:The value of Age should be greater than 21"}));
}

TEST_F(CTextboxPageTest, TheSizeTabKeepsItselfShownWhileANumberIsWrong)
{
    m_page.LoadElement(m_pAge);
    ShowTab(kSizeTab);
    auto* maxBox = Control<QCheckBox>(IDC_CHECK_MAX_LENGTH);
    // Ticking the box enables the edit and selects its text, which is why "ten" replaces the 30
    // instead of being appended to it.
    BvnClickValButton(maxBox);
    auto* maxEdit = Control<QLineEdit>(IDC_EDIT_MAX_LENGTH);
    EXPECT_TRUE(maxEdit->isEnabled());
    EXPECT_EQ(maxEdit->selectedText(), "30");
    QTest::keyClicks(maxEdit, "ten");

    // The button for the message box is queued before the switch, since the switch itself opens
    // the box and waits for it.
    BvnTestPrompts().QueueButton(IDOK);
    ShowTab(kPatternTab);
    EXPECT_EQ(Tabs()->currentIndex(), kSizeTab);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, CTextboxSizeValidationPage::kNotAnIntegerText);

    // The length is put right first, so the next refusal can come only from the range.
    maxEdit->setText("12");
    auto* less = Control<QLineEdit>(IDC_EDIT_LESS_THAN);
    // The box beside this edit is still unticked, yet its text is checked on leaving the tab.
    // "1,5" fails because the comma groups thousands in this form and must be followed by three
    // digits.
    less->setText("1,5");
    BvnTestPrompts().QueueButton(IDOK);
    ShowTab(0);
    EXPECT_EQ(Tabs()->currentIndex(), kSizeTab);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Enter a number for the range as this form writes numbers (for example 1,234.5).");
    EXPECT_EQ(less->selectedText(), "1,5");

    // Blanks around the number and the grouping comma are accepted: " -1,234.5 " is read as
    // -1234.5, the value found in the rule below.
    less->setText(" -1,234.5 ");
    ShowTab(0);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    // The box is ticked with Basic in front again; the save still reads the Size tab, as it has
    // been made.
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_LESS_THAN));
    m_page.SaveElement(m_pAge);
    CValidationContainer* rules = m_pAge->GetValidationContainer();
    ASSERT_EQ(rules->GetCount(), 2);
    EXPECT_EQ(static_cast<CValidationMaxLen*>(rules->GetAt(0))->GetMaxLength(), 12);
    EXPECT_DOUBLE_EQ(static_cast<CValidationLessThan*>(rules->GetAt(1))->GetCompareValue(), -1234.5);
}

TEST(ValRealNumbers, AnEditIsReadWholeAsTheFormWritesNumbers)
{
    CLocaleInfo german;
    german.SetLocaleName("de-DE");
    const struct
    {
        const CLocaleInfo* locale;
        const char* text;
        bool read;
        // What the edit must hold after reading. Refused texts expect 0, the value the variable
        // starts with, so a partly read number such as the 2.5 of "2,5 kg" must not come through.
        // In German "1.000" is a thousand, but "1.5" is refused because the point groups three
        // digits.
        double value;
    } cases[] = {
        {&german, "1,5", true, 1.5},        {&german, "1.000", true, 1000}, {&german, " -2,25 ", true, -2.25},
        {&german, "1.5", false, 0},         {&german, "2,5 kg", false, 0},  {&german, "", false, 0},
        {nullptr, "1,234.5", true, 1234.5}, {nullptr, "1,5", false, 0},     {nullptr, "1e3", false, 0}};
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(BvnReadFormNumber(QString::fromLatin1(c.text), c.locale, &value), c.read) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    // Writing is the reverse of reading: the same 1234.5 takes the German signs, or the 1,234.5
    // form when no locale is given.
    EXPECT_EQ(BvnFormNumberText(1234.5, &german), "1.234,5");
    EXPECT_EQ(BvnFormNumberText(1234.5, nullptr), "1,234.5");
}

TEST_F(CTextboxPageTest, ComparisonsAreAddedAsRulesAndListedWithSigns)
{
    m_page.LoadElement(m_pAge);
    ShowTab(kComparisonTab);
    auto* list = Control<QListWidget>(IDC_LIST_COMPARISONS);
    auto* add = Control<QPushButton>(IDC_BUTTON_ADD_COMPARISON);

    QString signs;
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isEnabled());
    QueueAddComparison(IDC_RADIO_GREATER_OR_EQUAL, "Age2", &signs);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(signs, "Age >= Age2");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Age >= Age2");
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "9922");
    EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Add Comparison");

    // The same comparison a second time is not refused: it becomes a second rule and a second
    // line.
    QueueAddComparison(IDC_RADIO_GREATER_OR_EQUAL, "Age2");
    QTest::mouseClick(add, Qt::LeftButton);
    // Cancel adds nothing.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(add, Qt::LeftButton);
    // The rules are in the element without a SaveElement call; this tab writes to the container as
    // soon as the dialog is accepted.
    EXPECT_EQ(BvnValRuleTexts(m_pAge), QStringList({"10:Age should be greater than or equal to Age2",
                                                    "10:Age should be greater than or equal to Age2"}));
    EXPECT_EQ(list->count(), 2);
    Picture("comparison");

    // Remove takes the selected line's rule; without a selection nothing.
    QTest::mouseClick(Control<QPushButton>(IDC_BUTTON_REMOVE), Qt::LeftButton);
    EXPECT_EQ(m_pAge->GetValidationContainer()->GetCount(), 2);
    list->setCurrentRow(1);
    QTest::mouseClick(Control<QPushButton>(IDC_BUTTON_REMOVE), Qt::LeftButton);
    EXPECT_EQ(m_pAge->GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(list->count(), 1);
    // Two additions and one removal. The cancelled dialog and the Remove click without a selection
    // report nothing.
    EXPECT_EQ(m_sink.m_nUpdates, 3);

    // Another box lists its own comparisons.
    m_page.LoadElement(m_pAge2);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(CTextboxPageTest, TheAddComparisonDialogStaysOpenUntilBothChoicesAreMade)
{
    CDlgValidationAddComparison dialog(m_form.GetElementContainer());
    // The first element is passed as its index in the container and must be set before DoModal, as
    // the dialog shows its name and leaves it out of the second list.
    dialog.m_nFirstElement = m_form.GetElementContainer()->GetElementIndex(m_pAge);
    BvnTestPrompts().QueueDialog([this](QDialog* shown) {
        auto* combo = shown->findChild<QComboBox*>(QString::number(IDC_COMBO_SECOND_ELEMENT));
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        // Fields other than the first element and the special fields.
        EXPECT_EQ(entries, QStringList({"Select the Second Element...", "Age2", "Price"}));
        EXPECT_EQ(shown->findChild<QLabel*>(QString::number(IDC_STATIC_FIRST_ELEMENT))->text(), "Age");
        auto* ok = shown->findChild<QPushButton*>(QString::number(IDOK));
        BvnClickValButton(shown->findChild<QRadioButton*>(QString::number(IDC_RADIO_LESS)));
        auto* signs = shown->findChild<QLabel*>(QString::number(IDC_STATIC_COMPARISON));
        // With no second element chosen the preview ends after the sign and its blank.
        EXPECT_EQ(signs->text(), "Age < ");
        // Queued from within the running dialog: the OK click opens the message box on top of it
        // and returns when that has been answered.
        BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  "You have no selected the second element for the comparison! \n Please select the second "
                  "element from the list.");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        combo->setCurrentIndex(combo->findText("Price"));
        EXPECT_EQ(signs->text(), "Age < Price");
        BvnSaveWidgetPicture(shown, "checkrules");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(shown->isVisible());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strElement2, "Price");
    // The result is the dialog's own number for "less", not the ID of the radio button.
    EXPECT_EQ(dialog.m_nComparison, 2);

    CDlgValidationAddComparison second(m_form.GetElementContainer());
    BvnTestPrompts().QueueDialog([](QDialog* shown) {
        auto* combo = shown->findChild<QComboBox*>(QString::number(IDC_COMBO_SECOND_ELEMENT));
        // Entry 0 is the prompt, so 1 is the first real field. With the second element chosen, the
        // missing comparison is what OK complains about.
        combo->setCurrentIndex(1);
        BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        EXPECT_EQ(
            BvnTestPrompts().Last().messageBox.text,
            "The comparison type is not selected! Please select the comparison type from the radio buttons.");
        // The refused dialog is still open and has to be closed here for DoModal to return.
        shown->reject();
    });
    EXPECT_EQ(second.DoModal(), QDialog::Rejected);
}

TEST_F(CTextboxPageTest, APatternFromTheListReplacesADifferentOneOnlyAfterYes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("regexps.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("EXPNAME=Zip\nREGEXP=^[0-9]{5}$\nDESC=Five digits\n");
    // Closing writes out the buffered lines, so the page finds the whole entry when it opens the
    // file by the path in the setting.
    file.close();
    BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), path);

    m_page.LoadElement(m_pAge);
    ShowTab(kPatternTab);
    auto* edit = Control<QLineEdit>(IDC_EDIT_PATTERN);
    auto* fromList = Control<QPushButton>(IDC_BUTTON_SELECT_FROM_LIST);
    // Only queues the answer; the dialog opens with the later click on the button. Row 0 is the
    // single entry of the file.
    const auto chooseZip = [] {
        BvnTestPrompts().QueueDialog([](QDialog* shown) {
            shown->findChild<QListWidget*>(QString::number(IDC_LIST_REGEXPS))->setCurrentRow(0);
            QTest::mouseClick(shown->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
    };
    // Earlier prompts stay on record, so the difference is counted: one more means the list dialog
    // alone, without a question.
    const qsizetype before = BvnTestPrompts().Records().size();
    chooseZip();
    QTest::mouseClick(fromList, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "^[0-9]{5}$");
    EXPECT_EQ(BvnTestPrompts().Records().size(), before + 1) << "no question over an empty edit";
    EXPECT_EQ(m_sink.m_nUpdates, 1);

    edit->setText("^[a-z]*$");
    // The counter starts anew after the pattern is put in from code, so only what the two choices
    // report is counted.
    m_sink.m_nUpdates = 0;
    // No comes first, as it leaves the different pattern in place for the Yes round to ask about
    // again.
    for (const auto& [answer, expected] : {std::pair{IDNO, "^[a-z]*$"}, std::pair{IDYES, "^[0-9]{5}$"}}) {
        chooseZip();
        // Answers are queued in the order in which the prompts appear: first the list, then the
        // question.
        BvnTestPrompts().QueueButton(answer);
        QTest::mouseClick(fromList, Qt::LeftButton);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, CTextboxValidationPatternPage::kReplaceText);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
        EXPECT_EQ(edit->text(), expected);
    }
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    Picture("pattern");
    m_page.SaveElement(m_pAge);
    EXPECT_EQ(BvnValRuleTexts(m_pAge), QStringList({"18:Please enter a valid input for Age"}));
    BvnSetAppSettingValue(QStringLiteral("RegExpFilePath"), QString());
}

TEST_F(CDecimalPageTest, RequiredAndRangeAreStoredAndComparisonsShareTheTab)
{
    CValidationContainer* rules = m_pPrice->GetValidationContainer();
    // This rule exists before the page is loaded. It keeps its place and its text on saving, while
    // the rules ticked below are put after it, hence the order 9, 1, 8.
    auto* less = static_cast<CValidationLessThan*>(rules->IncludeValidation(eValidationLessThan));
    less->SetCompareValue(99.5);
    less->SetErrorString("too dear");
    m_page.LoadElement(m_pPrice);
    EXPECT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_LESS_THAN)->text(), "99.5");
    EXPECT_TRUE(Control<QLineEdit>(IDC_EDIT_LESS_THAN)->isEnabled());
    // Without a "greater than" rule its edit stays disabled until the box is ticked, so the tick
    // has to come before the typing below.
    EXPECT_FALSE(Control<QLineEdit>(IDC_EDIT_GREATER_THAN)->isEnabled());
    EXPECT_EQ(m_sink.m_nUpdates, 0);

    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_REQUIRED));
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_GREATER_THAN));
    QTest::keyClicks(Control<QLineEdit>(IDC_EDIT_GREATER_THAN), "0.5");
    Picture("basic");
    m_page.SaveElement(m_pPrice);
    EXPECT_EQ(BvnValRuleTexts(m_pPrice), QStringList({"9:too dear", "1:Please fill in Price",
                                                      "8:The value of Price should be greater than 0.5"}));

    // On this sheet the comparison tab is index 1, not kComparisonTab.
    ShowTab(1);
    QueueAddComparison(IDC_RADIO_NOT_EQUAL, "Age");
    QTest::mouseClick(Control<QPushButton>(IDC_BUTTON_ADD_COMPARISON), Qt::LeftButton);
    EXPECT_EQ(Control<QListWidget>(IDC_LIST_COMPARISONS)->item(0)->text(), "Price != Age");
    Picture("comparison");
    EXPECT_EQ(BvnValRuleTexts(m_pPrice).last(), "10:Price should not be equal to Age");
}
