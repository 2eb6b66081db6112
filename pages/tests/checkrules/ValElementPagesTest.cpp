// The detail pages of lists, multi-line texts, file uploads and date pickers.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DatePicker.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "ListElements.h"
#include "MultilineText.h"
#include "RecordingPrompts.h"
#include "ValPageDate.h"
#include "ValPageListBox.h"
#include "ValPageMultiline.h"
#include "ValPageTestSupport.h"
#include "ValidationKinds.h"
#include "ValpageFileInput.h"
#include "checkrulesids.h"

namespace {
// Gives the page a list of three entries whose values are the captions in lower case, so that a
// test can tell a stored caption from a stored value. There are no rules at first; tests add them
// as needed.
class CListBoxPageTest : public CValPageFixture<CValPageListBox>
{
protected:
    CListBoxPageTest()
    {
        m_list.SetName("country");
        for (const char* caption : {"Select ...", "France", "Spain"})
            m_list.AddItem(0, QString::fromLatin1(caption), QString::fromLatin1(caption).toLower());
    }
    void AddRule(const QString& item, int position)
    {
        // IncludeValidation hands back the rule for the given kind as its base type. The cast is
        // right only as long as the kind and the class belong together.
        auto* rule = static_cast<CValidationDontSelectItem*>(
            m_list.GetValidationContainer()->IncludeValidation(eValidationDontSelectItem));
        rule->SetDontSelectItem(item);
        rule->SetDontSelectItemIndex(position);
        rule->SetErrorString("choose one");
    }
    CListBoxElement m_list;
};
} // namespace

TEST_F(CListBoxPageTest, TheRuleIsFoundByPositionThenByTextAndDroppedWhenItsItemIsGone)
{
    // The stored position counts only if the text there agrees. "Spain" at 0 meets "Select ..."
    // and is then found by its text at 2; "fra" at 5 lies past the three entries and finds
    // "France" as a prefix, ignoring case; "Italy" at 1 meets "France", matches nothing and is
    // given up.
    const struct
    {
        const char* name;
        const char* item;
        int position;
        int selected; // -1: not found
    } cases[] = {
        {"position and text agree", "Spain", 2, 2},
        {"the item moved", "Spain", 0, 2},
        {"a prefix of the text", "fra", 5, 1},
        {"the item is gone", "Italy", 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a container with just its own rule, because the result of the save is
        // read from index 0.
        m_list.GetValidationContainer()->RemoveAll();
        AddRule(QString::fromLatin1(c.item), c.position);
        // The sink counts over the life of the fixture, so it is set back for each case.
        m_sink.m_nUpdates = 0;
        m_page.LoadElement(&m_list);
        auto* box = Control<QCheckBox>(IDC_CHECK_DONT_SELECT_ITEM);
        auto* combo = Control<QComboBox>(IDC_COMBO_DONT_SELECT_ITEM);
        EXPECT_EQ(box->isChecked(), c.selected >= 0);
        EXPECT_EQ(combo->isEnabled(), c.selected >= 0);
        EXPECT_EQ(combo->currentIndex(), c.selected >= 0 ? c.selected : 0);
        // Loading normally reports no change. A rule that no longer fits is the exception: the box
        // is cleared, and the one update tells the owner that the element now differs from what
        // was stored.
        EXPECT_EQ(m_sink.m_nUpdates, c.selected >= 0 ? 0 : 1);
        m_page.SaveElement(&m_list);
        if (c.selected < 0) {
            // Saving with the box cleared removes the rule from the element.
            EXPECT_TRUE(BvnValRuleTexts(&m_list).isEmpty());
            continue;
        }
        auto* rule = static_cast<CValidationDontSelectItem*>(m_list.GetValidationContainer()->GetAt(0));
        // Saving repairs the rule: "fra" with position 5 is stored as "France" with position 1.
        EXPECT_EQ(rule->GetDontSelectItemIndex(), c.selected);
        EXPECT_EQ(rule->GetDontSelectItem(), combo->currentText());
    }
}

TEST_F(CListBoxPageTest, TickingTheBoxStoresTheChosenItemWithItsValue)
{
    m_page.LoadElement(&m_list);
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_DONT_SELECT_ITEM));
    // The element has no rule, so the box started clear and this one click both ticks it and
    // enables the list.
    EXPECT_TRUE(Control<QComboBox>(IDC_COMBO_DONT_SELECT_ITEM)->isEnabled());
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    Picture();
    m_page.SaveElement(&m_list);
    auto* rule = static_cast<CValidationDontSelectItem*>(m_list.GetValidationContainer()->GetAt(0));
    EXPECT_EQ(rule->GetDontSelectItem(), "Select ...");
    // Caption and value are stored separately; the value is the lower-case text given when the
    // item was added.
    EXPECT_EQ(rule->GetDontSelItemValue(), "select ...");
    // A new rule gets a standard message made from the element's name.
    EXPECT_EQ(rule->GetErrorString(), "Please select an option for country");

    // A list without items keeps the rule as it was.
    CListBoxElement empty;
    empty.SetName("empty");
    auto* kept = static_cast<CValidationDontSelectItem*>(
        empty.GetValidationContainer()->IncludeValidation(eValidationDontSelectItem));
    kept->SetDontSelectItem("Old");
    m_page.LoadElement(&empty);
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_DONT_SELECT_ITEM));
    m_page.SaveElement(&empty);
    // An ASSERT, because GetAt(0) below needs the rule to be there.
    ASSERT_EQ(empty.GetValidationContainer()->GetCount(), 1);
    EXPECT_EQ(static_cast<CValidationDontSelectItem*>(empty.GetValidationContainer()->GetAt(0))
                  ->GetDontSelectItem(),
              "Old");
}

namespace {
// Supplies the page with a named multi-line text. The name matters as it appears in the standard
// error messages.
class CMultilinePageTest : public CValPageFixture<CValPageMultiline>
{
protected:
    CMultilinePageTest() { m_text.SetName("comments"); }
    CMultilineTextElement m_text;
};
} // namespace

TEST_F(CMultilinePageTest, LengthsAndPatternAreStoredAndTheWizardFillsThePatternWithoutAsking)
{
    // Two rules with messages of their own are set up first, to see that a load followed by a save
    // keeps both the values and those messages.
    CValidationContainer* rules = m_text.GetValidationContainer();
    auto* maxLength = static_cast<CValidationMaxLen*>(rules->IncludeValidation(eValidationMaxLen));
    maxLength->SetMaxLength(500);
    maxLength->SetErrorString("too long");
    auto* pattern = static_cast<CValidationRegExp*>(rules->IncludeValidation(eValidationRegExp));
    pattern->SetRegExp("^[a-z]+$");
    pattern->SetErrorString("letters");
    m_page.LoadElement(&m_text);
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MAX_LENGTH)->text(), "500");
    EXPECT_TRUE(Control<QLineEdit>(IDC_EDIT_MAX_LENGTH)->isEnabled());
    // A length without a rule shows "0" in a disabled box.
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MIN_LENGTH)->text(), "0");
    EXPECT_FALSE(Control<QLineEdit>(IDC_EDIT_MIN_LENGTH)->isEnabled());
    m_page.SaveElement(&m_text);
    // Each text is the number of the rule's kind, a colon and its message: 6 is the maximum
    // length, 18 the pattern.
    EXPECT_EQ(BvnValRuleTexts(&m_text), QStringList({"6:too long", "18:letters"}));
    EXPECT_EQ(m_sink.m_nUpdates, 0);

    // Typing a pattern reports nothing; the wizard's pattern goes in without
    // a question and reports one change.
    QTest::keyClicks(Control<QLineEdit>(IDC_EDIT_MULTILINE_PATTERN), "x");
    EXPECT_EQ(m_sink.m_nUpdates, 0);
    // The pattern in the box has "+" and not "*" behind its set, so the wizard opens with its
    // defaults. That is why Disallow and the characters are chosen here from scratch.
    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        BvnClickValButton(wizard->findChild<QRadioButton*>(QString::number(IDC_RADIO_DISALLOW)));
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::number(ID_WIZNEXT)), Qt::LeftButton);
        QTest::mouseClick(wizard->findChild<QCheckBox*>(QString::number(IDC_CHECK_ALL_CHARACTERS)),
                          Qt::LeftButton);
        QTest::keyClicks(wizard->findChild<QLineEdit*>(QString::number(IDC_EDIT_CHARACTERS)), "<>");
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::number(ID_WIZNEXT)), Qt::LeftButton);
        QTest::mouseClick(wizard->findChild<QPushButton*>(QString::number(ID_WIZFINISH)), Qt::LeftButton);
    });
    // The count is taken before the click; exactly one more record then means that the wizard
    // opened and no question came with it.
    const qsizetype prompts = BvnTestPrompts().Records().size();
    QTest::mouseClick(Control<QPushButton>(IDC_BUTTON_SELECT_PATTERN), Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().Records().size(), prompts + 1) << "the wizard alone";
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MULTILINE_PATTERN)->text(), "^[^<>]*$");
    EXPECT_EQ(m_sink.m_nUpdates, 1);

    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_MIN_LENGTH));
    auto* minEdit = Control<QLineEdit>(IDC_EDIT_MIN_LENGTH);
    // Ticking the box selects the old "0", so the typed "10" replaces it and does not become "010"
    // or "100".
    EXPECT_EQ(minEdit->selectedText(), "0");
    QTest::keyClicks(minEdit, "10");
    // The maximum length was on since loading, so this click turns it off and the save drops rule
    // 6.
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_MAX_LENGTH));
    Picture();
    m_page.SaveElement(&m_text);
    // The pattern rule now has the standard message and no longer "letters", which had survived
    // the save with the pattern unchanged. The new minimum length rule, kind 7, comes after it.
    EXPECT_EQ(BvnValRuleTexts(&m_text),
              QStringList({"18:Please enter a valid input for comments",
                           "7:The length of the input for comments should be at least 10."}));
}

namespace {
// Has no element of its own, as the same page serves two kinds of upload that the tests compare.
class CFilePageTest : public CValPageFixture<CValpageFileInput>
{
protected:
    // Gives either kind of upload both a size limit and a limit on the number of files, whether or
    // not the page offers the second one for that kind.
    void SetRules(CFormElement* element)
    {
        CValidationContainer* rules = element->GetValidationContainer();
        auto* size = static_cast<CValidationFileSize*>(rules->IncludeValidation(eValidationFileSize));
        size->SetMaxSize(2048, CValidationFileSize::eKiloBytes);
        size->SetErrorString("small files");
        auto* count = static_cast<CValidationMaxNumFiles*>(rules->IncludeValidation(eValidationMaxNumFiles));
        count->SetMaxFiles(4);
        count->SetErrorString("few files");
    }
};
} // namespace

TEST_F(CFilePageTest, ANativeUploadShowsTheNoteAndNeverGainsAFileCount)
{
    CFileElement upload;
    upload.SetName("photo");
    // Includes the file count as well, so the test can show that the page ignores that rule for a
    // native upload.
    SetRules(&upload);
    m_page.LoadElement(&upload);
    EXPECT_TRUE(Control<QLabel>(IDC_STATIC_FILE_SIZE_NOTE)->isVisible());
    EXPECT_EQ(Control<QLabel>(IDC_STATIC_FILE_SIZE_NOTE)->text(),
              "Note: file size validation is supported on the server side only");
    EXPECT_FALSE(Control<QCheckBox>(IDC_CHECK_MAX_FILES)->isVisible());
    EXPECT_FALSE(Control<QCheckBox>(IDC_CHECK_MAX_FILES)->isChecked()) << "rule 22 is not read for kind 6";
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MAX_SIZE)->text(), "2048");
    EXPECT_TRUE(Control<QRadioButton>(IDC_RADIO_KB)->isChecked());
    Picture();

    // Set by code because a hidden box cannot be clicked. setChecked does not emit clicked(), and
    // the single update counted below fits the one real click on the MB button.
    Control<QCheckBox>(IDC_CHECK_MAX_FILES)->setChecked(true);
    BvnClickValButton(Control<QRadioButton>(IDC_RADIO_MB));
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    // With the rule gone and the hidden box ticked, a save that looked at the box alone would
    // create the rule again. The one rule left afterwards shows that it does not.
    upload.GetValidationContainer()->UnsetValidation(eValidationMaxNumFiles);
    m_page.SaveElement(&upload);
    ASSERT_EQ(BvnValRuleTexts(&upload).size(), 1);
    // Both are output arguments. They start with values other than the expected ones, so the
    // checks cannot pass unless GetMaxSize fills them in.
    int size = 0;
    CValidationFileSize::FileSizeType unit = CValidationFileSize::eKiloBytes;
    static_cast<CValidationFileSize*>(upload.GetValidationContainer()->GetAt(0))->GetMaxSize(size, unit);
    // Changing the unit does not convert the number: 2048 KB becomes 2048 MB.
    EXPECT_EQ(size, 2048);
    EXPECT_EQ(unit, CValidationFileSize::eMegaBytes);
}

TEST_F(CFilePageTest, AnAdvancedUploadKeepsItsFileCountAndExtensions)
{
    CFileUploadEx upload;
    upload.SetName("photos");
    SetRules(&upload);
    m_page.LoadElement(&upload);
    EXPECT_FALSE(Control<QLabel>(IDC_STATIC_FILE_SIZE_NOTE)->isVisible());
    // The same rule that was ignored for the native upload is read here, with its value 4 in the
    // edit box.
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_MAX_FILES)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_MAX_FILES)->text(), "4");
    EXPECT_FALSE(Control<QLineEdit>(IDC_EDIT_EXTENSIONS)->isEnabled());
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_EXTENSIONS));
    // The extensions are typed with a comma but appear with a semicolon in the message, "jpg;png".
    QTest::keyClicks(Control<QLineEdit>(IDC_EDIT_EXTENSIONS), "jpg,png");
    Picture();
    m_page.SaveElement(&upload);
    // The two loaded rules keep their own messages and their order; the extensions, kind 16, are
    // new and follow with a standard message.
    EXPECT_EQ(BvnValRuleTexts(&upload),
              QStringList({"17:small files", "22:few files", "16:Allowed files types are: jpg;png"}));
}

namespace {
// Puts two date pickers in one form, since a date rule may refer to another picker of the same
// form. The page edits End, and Start is the one it can be compared with.
class CDatePageTest : public CValPageFixture<CValPageDate>
{
protected:
    void SetUp() override
    {
        for (const char* name : {"Start", "End"}) {
            auto* picker = new CDatePicker;
            picker->SetName(QString::fromLatin1(name));
            m_form.GetElementContainer()->AddElement(picker);
        }
        m_pEnd = m_form.GetElementContainer()->GetElementByName("End");
        // The override replaces the base version, so that one has to be called explicitly. It
        // comes last, when the form already has its pickers.
        CValPageFixture<CValPageDate>::SetUp();
    }
    CFormElement* m_pEnd = nullptr;
};
} // namespace

TEST_F(CDatePageTest, AFixedDateIsStoredInTheCLocaleWhateverTheDesktopsLanguage)
{
    const QLocale desktop;
    // The default locale is global to the process, so the former one is kept above and put back
    // once the page has saved.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_page.LoadElement(m_pEnd);
    auto* combo = Control<QComboBox>(IDC_COMBO_DATE_BEFORE);
    EXPECT_FALSE(combo->isEnabled());
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_DATE_BEFORE));
    ASSERT_TRUE(combo->isEnabled());
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // After the three fixed entries come the other pickers of the form; End does not offer itself.
    // This order is what makes index 2 below the fixed date.
    EXPECT_EQ(entries, QStringList({"Select ...", "Sameday ( Date on which form is submitted )",
                                    "A Fixed Date", "Start"}));
    auto* picker = Control<QDateEdit>(IDC_DATE_BEFORE);
    // The date box appears only for the entry "A Fixed Date".
    EXPECT_FALSE(picker->isVisible());
    combo->setCurrentIndex(2);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->displayFormat(), m_form.GetLocaleInfoW()->GetUsersFinalDateFormat());
    picker->setDate(QDate(2014, 6, 5));
    // One update each for ticking the box, choosing the entry and changing the date.
    EXPECT_EQ(m_sink.m_nUpdates, 3);
    Picture();
    m_page.SaveElement(m_pEnd);
    QLocale::setDefault(desktop);
    auto* rule = static_cast<CValidationDateBefore*>(m_pEnd->GetValidationContainer()->GetAt(0));
    EXPECT_EQ(rule->GetOtherDateType(), CValidationDateCompare::eFixedDate);
    // Year, month and day without leading zeros, whatever format the picker displays.
    EXPECT_EQ(rule->GetOtherDate(), "2014-6-5");
    EXPECT_EQ(rule->GetValidationName(), "before 2014 June 05");

    // It reads back as the same day.
    m_page.LoadElement(m_pEnd);
    // The stored text is parsed back under the restored locale, although it was written while
    // German was the default.
    EXPECT_EQ(picker->date(), QDate(2014, 6, 5));
    EXPECT_EQ(combo->currentText(), "A Fixed Date");
}

TEST_F(CDatePageTest, ARuleOnADeletedPickerStaysCheckedWithNothingChosenAndIsDropped)
{
    auto* rule = static_cast<CValidationDateAfter*>(
        m_pEnd->GetValidationContainer()->IncludeValidation(eValidationDateAfter));
    // The name is given in lower case while the element is called "Start"; the page still finds
    // it, so names are matched without regard to case.
    rule->SetOtherDate(CValidationDateCompare::eOtherField, "start", "start");
    m_page.LoadElement(m_pEnd);
    auto* combo = Control<QComboBox>(IDC_COMBO_DATE_AFTER);
    EXPECT_EQ(combo->currentText(), "Start");
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_DATE_AFTER)->isChecked());
    m_page.SaveElement(m_pEnd);
    // As long as the other picker exists, loading and saving keep the rule.
    EXPECT_EQ(m_pEnd->GetValidationContainer()->GetCount(), 1);

    m_form.GetElementContainer()->RemoveElement(m_form.GetElementContainer()->GetElementByName("Start"),
                                                true);
    m_page.LoadElement(m_pEnd);
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_DATE_AFTER)->isChecked());
    // With Start gone there is no entry to select, so the index is -1. The box stays ticked and no
    // update is reported, unlike the list page, which clears its box and reports a change when its
    // item is missing.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(m_sink.m_nUpdates, 0);
    m_page.SaveElement(m_pEnd);
    // The rule goes only on saving: a ticked box without a chosen entry stores nothing.
    EXPECT_TRUE(BvnValRuleTexts(m_pEnd).isEmpty());
}
