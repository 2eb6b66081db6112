/*
 * Drives the modal pattern wizard through RunPatternWizard as a user would, with mouse clicks and
 * key strokes. Each test first queues a handler with the recording prompts and only then starts
 * the wizard; the handler runs while the dialog is open, walks its three pages and has to close
 * it, or the call would not return. The pattern string goes in as the starting value and is
 * compared afterwards: Finish replaces it, leaving by Cancel or rejection keeps it. Controls are
 * looked up by their numeric ids, and the picture calls save the pages as they look at that
 * moment.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "PatternWizard.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "checkrulesids.h"

namespace {
// A control's object name is the decimal text of its id. The type takes part in the search too, so
// asking for the wrong widget class fails just like a wrong id.
template <typename T> T* WizControl(QWidget* window, int id)
{
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

void ClickWizButton(QWidget* window, int id)
{
    QTest::mouseClick(WizControl<QPushButton>(window, id), Qt::LeftButton);
}

int ActivePage(QDialog* dialog)
{
    // The cast is unchecked, so this may only be called with the dialog that RunPatternWizard
    // opens.
    return static_cast<CPatternWizardSheet*>(dialog)->GetActiveIndex();
}

QStringList ListedRanges(QWidget* window)
{
    QStringList lines;
    auto* list = WizControl<QListWidget>(window, IDC_LIST_RANGES);
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Which of Back, Next and Finish are enabled, as "BNF" with "-" for off.
QString WizButtons(QWidget* window)
{
    QString state;
    // The order here fixes the order of the letters: the first page, with only Next enabled, gives
    // "-N-", and the last gives "B-F".
    const std::pair<int, QChar> buttons[] = {{ID_WIZBACK, u'B'}, {ID_WIZNEXT, u'N'}, {ID_WIZFINISH, u'F'}};
    for (const auto& [id, letter] : buttons)
        state += WizControl<QPushButton>(window, id)->isEnabled() ? letter : QChar(u'-');
    return state;
}

void TypeRangeEnds(QWidget* window, const QString& from, const QString& to)
{
    // Clearing comes first because typed keys add to the text already there. Typing key by key,
    // unlike setText, respects the length limit of the box.
    for (const auto& [id, text] : {std::pair{IDC_EDIT_RANGE_FROM, from}, std::pair{IDC_EDIT_RANGE_TO, to}}) {
        auto* edit = WizControl<QLineEdit>(window, id);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
}
} // namespace

TEST(PatternWizard, FinishingUnchangedGivesTheReadExpressionBackAndEachPageSetsItsButtons)
{
    // Queued before the wizard starts, since RunPatternWizard does not return until the dialog is
    // closed.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Make Pattern Wizard");
        EXPECT_EQ(ActivePage(dialog), 0);
        EXPECT_EQ(WizButtons(dialog), "-N-");
        EXPECT_TRUE(WizControl<QRadioButton>(dialog, IDC_RADIO_ALLOW)->isChecked());
        BvnSaveWidgetPicture(dialog, "checkrules", "selecttype");
        ClickWizButton(dialog, ID_WIZNEXT);
        EXPECT_EQ(ActivePage(dialog), 1);
        EXPECT_EQ(WizButtons(dialog), "BN-");
        // Ranges read from an expression have no blanks, unlike the predefined "a - z", and they
        // are listed in the order of the expression.
        EXPECT_EQ(ListedRanges(dialog), QStringList({"a-z", "0-9"}));
        EXPECT_FALSE(WizControl<QCheckBox>(dialog, IDC_CHECK_ALL_CHARACTERS)->isChecked());
        // The box for single characters is usable only while its check box is ticked. The starting
        // pattern holds ranges alone, so both are off.
        EXPECT_FALSE(WizControl<QLineEdit>(dialog, IDC_EDIT_CHARACTERS)->isEnabled());
        auto* predefined = WizControl<QComboBox>(dialog, IDC_COMBO_PREDEFINED_RANGES);
        EXPECT_EQ(predefined->count(), 4);
        EXPECT_EQ(predefined->currentText(), "a - z");
        EXPECT_EQ(predefined->itemText(3), "Space & Tab");
        BvnSaveWidgetPicture(dialog, "checkrules", "characters");
        ClickWizButton(dialog, ID_WIZNEXT);
        EXPECT_EQ(ActivePage(dialog), 2);
        EXPECT_EQ(WizButtons(dialog), "B-F");
        EXPECT_EQ(WizControl<QLineEdit>(dialog, IDC_EDIT_SUMMARY_REGEXP)->text(), "^[a-z0-9]*$");
        // The data class ends its lines with "\r\n"; the text widget hands them back as "\n".
        // There is no section for characters because the set has none.
        EXPECT_EQ(WizControl<QPlainTextEdit>(dialog, IDC_EDIT_SUMMARY)->toPlainText(),
                  "Allow \ncharacter ranges:\na-z, 0-9\n");
        BvnSaveWidgetPicture(dialog, "checkrules", "summary");
        ClickWizButton(dialog, ID_WIZFINISH);
    });
    QString pattern = QStringLiteral("^[a-z0-9]*$");
    // The pattern is passed by reference: it is the starting value and also receives the result.
    EXPECT_TRUE(RunPatternWizard(pattern));
    EXPECT_EQ(pattern, "^[a-z0-9]*$");
}

TEST(PatternWizard, ADisallowedSetReopensOnItsChoiceAndCancelKeepsThePattern)
{
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // The second "^" in "^[^\s]*$" is what makes the wizard open on Disallow.
        EXPECT_TRUE(WizControl<QRadioButton>(dialog, IDC_RADIO_DISALLOW)->isChecked());
        ClickWizButton(dialog, ID_WIZNEXT);
        // \s in the expression is listed under its label "spaces".
        EXPECT_EQ(ListedRanges(dialog), QStringList{"spaces"});
        // Back does not lose the choice either.
        ClickWizButton(dialog, ID_WIZBACK);
        EXPECT_TRUE(WizControl<QRadioButton>(dialog, IDC_RADIO_DISALLOW)->isChecked());
        QTest::mouseClick(WizControl<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
    });
    QString pattern = QStringLiteral("^[^\\s]*$");
    EXPECT_FALSE(RunPatternWizard(pattern));
    // The string must be untouched after Cancel, even though the wizard had read it and pages had
    // been changed.
    EXPECT_EQ(pattern, "^[^\\s]*$");
}

TEST(PatternWizard, APatternOfAnotherFormStartsFromTheDefaultsAndFinishReplacesIt)
{
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        // "^[a-z]+$" ends in "+" where the wizard's own form has "*", so nothing of it is taken
        // over: Allow is chosen and, on the next page, the list of ranges is empty.
        EXPECT_TRUE(WizControl<QRadioButton>(dialog, IDC_RADIO_ALLOW)->isChecked());
        // On its indicator: the button is wider than its text.
        auto* disallow = WizControl<QRadioButton>(dialog, IDC_RADIO_DISALLOW);
        QTest::mouseClick(disallow, Qt::LeftButton, {}, QPoint(6, disallow->height() / 2));
        EXPECT_TRUE(disallow->isChecked());
        ClickWizButton(dialog, ID_WIZNEXT);
        EXPECT_TRUE(ListedRanges(dialog).isEmpty());
        // Ticking this enables the edit box; keys sent to it before that would have no effect.
        QTest::mouseClick(WizControl<QCheckBox>(dialog, IDC_CHECK_ALL_CHARACTERS), Qt::LeftButton);
        EXPECT_TRUE(WizControl<QLineEdit>(dialog, IDC_EDIT_CHARACTERS)->isEnabled());
        QTest::keyClicks(WizControl<QLineEdit>(dialog, IDC_EDIT_CHARACTERS), "<>");
        ClickWizButton(dialog, ID_WIZNEXT);
        ClickWizButton(dialog, ID_WIZFINISH);
    });
    QString pattern = QStringLiteral("^[a-z]+$");
    EXPECT_TRUE(RunPatternWizard(pattern));
    // Nothing of the former expression remains: Disallow gives the inner "^" and the typed "<>" is
    // the whole set.
    EXPECT_EQ(pattern, "^[^<>]*$");
}

TEST(PatternWizard, TheCharactersPageRefusesAnEmptySetBothWays)
{
    // The message depends on the check box: unticked with no range means that nothing was
    // selected, ticked with an empty edit box means that the characters are missing. Back is
    // checked like Next, so the page cannot be left either way.
    struct SCase
    {
        bool checkBox;
        int button;
        const char* message;
    } cases[] = {
        {false, ID_WIZNEXT, CPattWizPageCharacters::kNothingSelectedText},
        {false, ID_WIZBACK, CPattWizPageCharacters::kNothingSelectedText},
        {true, ID_WIZNEXT, CPattWizPageCharacters::kNoCharactersText},
        {true, ID_WIZBACK, CPattWizPageCharacters::kNoCharactersText},
    };
    for (const SCase& c : cases) {
        // Clears what the round before recorded, so that Last() can only refer to this round.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueDialog([&c](QDialog* dialog) {
            ClickWizButton(dialog, ID_WIZNEXT);
            if (c.checkBox)
                QTest::mouseClick(WizControl<QCheckBox>(dialog, IDC_CHECK_ALL_CHARACTERS), Qt::LeftButton);
            // The answer has to be queued before the click, because the message box opens inside
            // the click and blocks until it is answered.
            BvnTestPrompts().QueueButton(IDOK);
            ClickWizButton(dialog, c.button);
            EXPECT_EQ(ActivePage(dialog), 1) << c.button;
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.message);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
            if (c.checkBox) {
                // After the message about missing characters the cursor waits in the box that has
                // to be filled.
                EXPECT_EQ(QApplication::focusWidget(), WizControl<QLineEdit>(dialog, IDC_EDIT_CHARACTERS));
            }
            // Without this the modal loop would go on, since the refused button left the wizard
            // open on the same page.
            dialog->reject();
        });
        QString pattern;
        EXPECT_FALSE(RunPatternWizard(pattern));
        EXPECT_TRUE(pattern.isEmpty());
    }
}

TEST(PatternWizard, RangesAreAddedOnceByTheirTextAndRemovedByPosition)
{
    // Starts from the one range "a-z" read from the pattern. The list is then changed in steps,
    // each relying on the state the step before left behind.
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        ClickWizButton(dialog, ID_WIZNEXT);
        EXPECT_EQ(ListedRanges(dialog), QStringList{"a-z"});
        auto* addFromTo = WizControl<QPushButton>(dialog, IDC_BUTTON_ADD_FROMTO);
        auto* remove = WizControl<QPushButton>(dialog, IDC_BUTTON_REMOVE);
        EXPECT_FALSE(addFromTo->isEnabled());
        // Nothing is selected in the list yet, so there is no line to remove.
        EXPECT_FALSE(remove->isEnabled());
        // One character per box; equal ends add nothing.
        TypeRangeEnds(dialog, "zz", "z");
        // The second "z" was cut off by the length limit, which leaves "z" in both boxes.
        EXPECT_EQ(WizControl<QLineEdit>(dialog, IDC_EDIT_RANGE_FROM)->text(), "z");
        EXPECT_FALSE(addFromTo->isEnabled());
        // The larger end is typed first. The label is put in order, giving "a - z", and the second
        // click adds nothing because that text is already listed.
        TypeRangeEnds(dialog, "z", "a");
        EXPECT_TRUE(addFromTo->isEnabled());
        QTest::mouseClick(addFromTo, Qt::LeftButton);
        QTest::mouseClick(addFromTo, Qt::LeftButton);
        // The predefined "a - z" is already there; "0 - 9" is not.
        QTest::mouseClick(WizControl<QPushButton>(dialog, IDC_BUTTON_ADD_PREDEFINED), Qt::LeftButton);
        // Entry 2 of the predefined ranges is "0 - 9".
        WizControl<QComboBox>(dialog, IDC_COMBO_PREDEFINED_RANGES)->setCurrentIndex(2);
        QTest::mouseClick(WizControl<QPushButton>(dialog, IDC_BUTTON_ADD_PREDEFINED), Qt::LeftButton);
        TypeRangeEnds(dialog, "^", "]");
        QTest::mouseClick(addFromTo, Qt::LeftButton);
        // "a-z" and "a - z" stay side by side, as only equal text counts as a duplicate. The ends
        // "^" and "]" are swapped because "]" has the smaller code (93 against 94).
        EXPECT_EQ(ListedRanges(dialog), QStringList({"a-z", "a - z", "0 - 9", "] - ^"}));
        BvnSaveWidgetPicture(dialog, "checkrules", "ranges");

        auto* list = WizControl<QListWidget>(dialog, IDC_LIST_RANGES);
        list->setCurrentRow(0);
        EXPECT_TRUE(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        // Only the line at the chosen position goes; "a - z", which means the same characters, is
        // left.
        EXPECT_EQ(ListedRanges(dialog), QStringList({"a - z", "0 - 9", "] - ^"}));
        ClickWizButton(dialog, ID_WIZNEXT);
        // Special characters at the ends of a range are escaped one by one, while the hyphen
        // between them stays bare and so keeps its meaning as a range.
        EXPECT_EQ(WizControl<QLineEdit>(dialog, IDC_EDIT_SUMMARY_REGEXP)->text(), "^[a-z0-9\\]-\\^]*$");
        ClickWizButton(dialog, ID_WIZFINISH);
    });
    QString pattern = QStringLiteral("^[a-z]*$");
    EXPECT_TRUE(RunPatternWizard(pattern));
    EXPECT_EQ(pattern, "^[a-z0-9\\]-\\^]*$");
}
