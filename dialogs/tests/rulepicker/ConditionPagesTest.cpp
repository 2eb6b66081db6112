// The condition pages as the user fills them in the single-condition
// dialog: the text page's checks, the item pages' operators by kind, the
// check-box page and the submission date page.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgVCondnSubmissionDate.h"
#include "DlgVCondnTextbox.h"
#include "DlgValidationCondition.h"
#include "FormLocale.h"
#include "RulePickerTestSupport.h"
#include "rulepickerids.h"

namespace {
// Opens the dialog on the condition and returns how it was closed. The drive function is queued
// before DoModal, which runs it while the dialog is open; it must close the dialog itself. Without
// a locale, numbers are read and shown in the English way.
int RunPage(CRpForm& form, CConditionalValidation& condition, std::function<void(QDialog*)> drive,
            const CLocaleInfo* locale = nullptr)
{
    CRpFilter filter;
    // Lets the submission date be a source as well, which the date tests need: their forms have no
    // elements at all.
    filter.submissionDate = true;
    CDlgValidationCondition dialog(form.Elements(), &filter);
    dialog.SetLocale(locale);
    dialog.SetCondition(&condition);
    BvnTestPrompts().QueueDialog(std::move(drive));
    return dialog.DoModal();
}

// OK is refused: the error box with the text, the dialog still open and
// the focus in the control.
void ExpectRefused(QDialog* d, const QString& text, int focusId)
{
    // The answer to the error box is queued before the click, because the box opens and closes
    // within that click.
    BvnTestPrompts().QueueButton(IDOK);
    RpClick(d, IDOK);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(RpLastMessage(), text);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
    QWidget* control = RpControl(d, focusId);
    // The focus may also sit in a widget inside the control, as a spin box has an editor of its
    // own.
    EXPECT_TRUE(d->focusWidget() == control || (d->focusWidget() && control->isAncestorOf(d->focusWidget())));
}
} // namespace

// Only the two comparisons demand a number. "1e5" is refused for "less than" but stored as it
// stands for "contains", and the two emptiness operators accept an empty box as well as a filled
// one.
TEST(ConditionPages, TheTextPageChecksTheValueOfEachOperator)
{
    struct STextCase
    {
        int radio;
        QString typed;
        QString refusal; // empty: accepted
        // The middle number is the condition type: 1 is, 2 contains, 3 greater than, 4 less than,
        // 13 is empty, 14 is not empty.
        QString stored;  // source/type/value after OK
    };
    const QString noValue = CDlgVCondnTextbox::kNoValueText;
    const QString notNumber = QString::fromLatin1(CDlgVCondnTextbox::kNotNumberText) + " (for example 1,234.5).";
    // A limit is stored normalised: " 12.5 " loses its blanks and "1,000" its grouping comma,
    // while "12,5" is refused because its comma does not stand before three digits. Compared text
    // keeps its blanks, as " a b " shows.
    const STextCase cases[] = {
        {IDC_RADIO_IS, "", noValue, ""},
        {IDC_RADIO_CONTAINS, "", noValue, ""},
        {IDC_RADIO_LESS_THAN, "", noValue, ""},
        {IDC_RADIO_GREATER_THAN, " 12.5 ", "", "Amount/3/12.5"},
        {IDC_RADIO_LESS_THAN, "1e5", notNumber, ""},
        {IDC_RADIO_GREATER_THAN, "12,5", notNumber, ""},
        {IDC_RADIO_GREATER_THAN, "+-.", notNumber, ""},
        {IDC_RADIO_LESS_THAN, "1,000", "", "Amount/4/1000"},
        {IDC_RADIO_IS, " a b ", "", "Amount/1/ a b "},
        {IDC_RADIO_CONTAINS, "1e5", "", "Amount/2/1e5"},
        {IDC_RADIO_IS_EMPTY, " kept as typed ", "", "Amount/13/ kept as typed "},
        {IDC_RADIO_IS_NOT_EMPTY, "", "", "Amount/14/"},
    };
    for (const STextCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.radio).arg(c.typed).toStdString());
        // Form and condition are new for each row, so a refused row can be checked against an
        // untouched condition.
        CRpForm form;
        form.Add(eTextBox, "Amount");
        CConditionalValidation condition;
        const int result = RunPage(form, condition, [&c](QDialog* d) {
            RpPickText(RpControl<QComboBox>(d, IDC_COMBO_ELEMENT), "Amount");
            RpClick(d, c.radio);
            QTest::keyClicks(RpControl<QLineEdit>(d, IDC_EDIT_VALUE), c.typed);
            if (!c.refusal.isEmpty()) {
                ExpectRefused(d, c.refusal, IDC_EDIT_VALUE);
                // The refused dialog is still open and would not end its modal loop without this.
                RpClick(d, IDCANCEL);
            } else {
                RpClick(d, IDOK);
            }
        });
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(result, QDialog::Accepted);
            EXPECT_EQ(RpDescribe(condition), c.stored.toStdString());
        } else {
            EXPECT_EQ(result, QDialog::Rejected);
            // An untouched condition has no source, type 0 and no value, so Cancel must have
            // written nothing.
            EXPECT_EQ(RpDescribe(condition), "/0/");
        }
    }
}

// In a German form the limit is typed, shown and refused as the form writes
// numbers, and kept as the number it is: shown again the form's way, in an
// English form after a change of culture too. A limit of an older project
// (a plain number with a point, "1.000" being 1) keeps its value.
TEST(ConditionPages, TheLimitIsReadShownAndKeptAsTheFormWritesNumbers)
{
    CLocaleInfo german;
    german.SetLocaleName("de-DE");
    const QString notNumber = QString::fromLatin1(CDlgVCondnTextbox::kNotNumberText) + " (for example 1.234,5).";
    // The point groups thousands here, so "1.000" is a thousand and is stored as "1000", while
    // "12.5" and "0.250" are refused as badly grouped. "$ 12,50" loses its currency sign and its
    // last zero. Refused rows leave the last two texts out, which makes them empty.
    const struct
    {
        QString typed;
        QString stored; // empty: refused
        QString shown;  // in the German form, then in an English one
        QString english;
    } cases[] = {{"10,5", "10.5", "10,5", "10.5"},       {"1.000", "1000", "1.000", "1,000"},
                 {" -0,25 ", "-0.25", "-0,25", "-0.25"}, {"0,125", "0.125", "0,125", "0.125"},
                 {"$ 12,50", "12.5", "12,5", "12.5"}, {"0.250", ""}, {"12.5", ""}, {"1.2.3", ""},
                 {"-", ""}, {".", ""}, {"10,5 kg", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CRpForm form;
        form.Add(eDecimalField, "Amount");
        CConditionalValidation condition;
        const int result = RunPage(
            form, condition,
            [&c, &notNumber](QDialog* d) {
                RpPickText(RpControl<QComboBox>(d, IDC_COMBO_ELEMENT), "Amount");
                RpClick(d, IDC_RADIO_GREATER_THAN);
                QTest::keyClicks(RpControl<QLineEdit>(d, IDC_EDIT_VALUE), c.typed);
                if (c.stored.isEmpty()) {
                    ExpectRefused(d, notNumber, IDC_EDIT_VALUE);
                    RpClick(d, IDCANCEL);
                } else {
                    RpClick(d, IDOK);
                }
            },
            &german);
        if (c.stored.isEmpty()) {
            EXPECT_EQ(result, QDialog::Rejected);
            EXPECT_EQ(RpDescribe(condition), "/0/");
            continue;
        }
        EXPECT_EQ(RpDescribe(condition), ("Amount/3/" + c.stored).toStdString());
        CLocaleInfo english;
        // The stored text stays the same in both cultures and only the display changes: "1000"
        // shows as "1.000" and then as "1,000". The English pass starts from what OK stored in the
        // German one, so a value that shifted on the way would be caught.
        for (const auto& [locale, shown] : {std::pair{&german, c.shown}, std::pair{&english, c.english}}) {
            RunPage(
                form, condition,
                [&shown](QDialog* d) {
                    EXPECT_EQ(RpControl<QLineEdit>(d, IDC_EDIT_VALUE)->text(), shown);
                    // OK reads the shown text back as if it had been typed, so this checks that
                    // showing and reading are inverse to each other.
                    RpClick(d, IDOK);
                },
                locale);
            EXPECT_EQ(RpDescribe(condition), ("Amount/3/" + c.stored).toStdString()) << "OK changed nothing";
        }
    }

    // Limits of older projects: a plain number with a point, shown the form's way.
    for (const auto& [old, shown] : {std::pair{"0.250", "0,25"}, std::pair{"1.000", "1"}, std::pair{"12", "12"}}) {
        CRpForm form;
        form.Add(eTextBox, "Amount");
        CConditionalValidation condition;
        // SetData puts the old text in directly. Typed into a German form, "0.250" would be
        // refused and "1.000" would mean a thousand.
        condition.SetData("Amount", eCondLessThan, old);
        RunPage(
            form, condition,
            [shown = QString::fromLatin1(shown)](QDialog* d) {
                EXPECT_EQ(RpControl<QLineEdit>(d, IDC_EDIT_VALUE)->text(), shown);
                RpClick(d, IDOK);
            },
            &german);
        double limit = 0;
        EXPECT_TRUE(condition.ReadLimit(&german, &limit));
        // The numbers are compared and not the texts, since OK may rewrite "0.250" in a shorter
        // form. For "1.000" the limit must be 1 even when read with the German locale.
        EXPECT_EQ(limit, QString::fromLatin1(old).toDouble()) << old;
    }
}

TEST(ConditionPages, TheItemPageWritesTheOperatorOfTheElementsKindAndTheItemsValue)
{
    struct SItemCase
    {
        EElementType kind;
        EValidationConditionType selected;
        EValidationConditionType notSelected;
    };
    // Check-box groups and multi-select boxes share one pair of operators, list boxes and
    // drop-down lists another, and radio groups have a pair of their own.
    const SItemCase cases[] = {
        {eCheckboxGroup, eCondGroupItemChecked, eCondGroupItemNotChecked},
        {eMultiSelectBox, eCondGroupItemChecked, eCondGroupItemNotChecked},
        {eRadioGroup, eCondRadioSelected, eCondRadioNotSelected},
        {eListBox, eCondListItemSelected, eCondListItemNotSelected},
        {eDropdownList, eCondListItemSelected, eCondListItemNotSelected},
    };
    for (const SItemCase& c : cases) {
        SCOPED_TRACE(int(c.kind));
        for (const bool negated : {false, true}) {
            CRpForm form;
            // A second element ahead of the list means that "Choice" has to be picked and is not
            // simply the first one.
            form.Add(eTextBox, "Before");
            // The middle value has blanks around it, to show below that the value is stored
            // untouched but matched without them.
            form.Add(c.kind, "Choice", {"one", " two ", "three"});
            CConditionalValidation condition;
            RunPage(form, condition, [negated](QDialog* d) {
                RpPickText(RpControl<QComboBox>(d, IDC_COMBO_ELEMENT), "Choice");
                auto* items = RpControl<QComboBox>(d, IDC_COMBO_ITEM);
                // The combo box lists captions, while the condition stores the value that belongs
                // to the caption.
                EXPECT_EQ(RpComboTexts(items), (QStringList{"Caption 1", "Caption 2", "Caption 3"}));
                EXPECT_EQ(items->currentIndex(), 0);
                RpPickText(items, "Caption 2");
                RpClick(d, negated ? IDC_RADIO_NOT_SELECTED : IDC_RADIO_SELECTED);
                RpClick(d, IDOK);
            });
            EXPECT_EQ(condition.GetConditionType(), negated ? c.notSelected : c.selected);
            // The value is written with its blanks, exactly as the element has it.
            EXPECT_EQ(condition.GetValue(), " two ");
            EXPECT_EQ(condition.GetSourceElementName(), "Choice");

            // It opens again on the item whose value matches, trimmed.
            condition.SetValue("two");
            RunPage(form, condition, [negated](QDialog* d) {
                EXPECT_EQ(RpControl<QComboBox>(d, IDC_COMBO_ITEM)->currentText(), "Caption 2");
                EXPECT_TRUE(RpChecked(d, negated ? IDC_RADIO_NOT_SELECTED : IDC_RADIO_SELECTED));
                // Closes without OK, so the pass only looks at what was loaded.
                d->reject();
            });
        }
    }
}

TEST(ConditionPages, TheCheckBoxPageShowsAndWritesCheckedOrNot)
{
    CRpForm form;
    form.Add(eSingleCheckBox, "Agree");
    // Starting from "not checked" makes the click on the other radio button a real change.
    CConditionalValidation condition = RpCondition("Agree", eCondNotChecked, QString());
    RunPage(form, condition, [](QDialog* d) {
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_NOT_CHECKED));
        BvnSaveWidgetPicture(d, "rulepicker");
        RpClick(d, IDC_RADIO_CHECKED);
        RpClick(d, IDOK);
    });
    // Type 5 is "checked". This operator needs no value, so nothing follows the last slash.
    EXPECT_EQ(RpDescribe(condition), "Agree/5/");
}

TEST(ConditionPages, TheDatePageShowsTheNumberAndTheUnitOfTheValue)
{
    struct SDateLoad
    {
        EValidationConditionType type;
        QString value;
        int period;
        int number;
        QString unit;
    };
    // A value is a number and a unit, with extra blanks allowed. An unknown unit falls back to
    // "day" but keeps the number, and "Week" is unknown because the case counts. Without a unit
    // the whole value is dropped for "1 day", and so is the value of a condition that is not one
    // of the two date types. Period 0 is "within" and 1 is "before".
    const SDateLoad cases[] = {
        {eCondSubmittedWithin, "3 week", 0, 3, "week"},
        {eCondSubmittedBefore, "3 Week", 1, 3, "day"},
        {eCondSubmittedBefore, "  12   year ", 1, 12, "year"},
        {eCondSubmittedWithin, "3", 0, 1, "day"},
        {eNoCondition, "5 month", 0, 1, "day"},
    };
    for (const SDateLoad& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        CRpForm form;
        // The source is a reserved name and not an element, so the form can stay empty.
        CConditionalValidation condition = RpCondition("FormSubmissionDate", c.type, c.value);
        RunPage(form, condition, [&c](QDialog* d) {
            EXPECT_EQ(RpControl<QComboBox>(d, IDC_COMBO_PERIOD)->currentIndex(), c.period);
            EXPECT_EQ(RpControl<QSpinBox>(d, IDC_EDIT_NUMBER)->value(), c.number);
            EXPECT_EQ(RpControl<QComboBox>(d, IDC_COMBO_UNIT)->currentText(), c.unit);
            d->reject();
        });
    }
}

TEST(ConditionPages, TheDatePageRefusesANumberNotAboveZeroAndCancelThenLeavesTheCondition)
{
    CRpForm form;
    CConditionalValidation condition = RpCondition("FormSubmissionTime", eCondSubmittedWithin, "2 month");
    RunPage(form, condition, [](QDialog* d) {
        auto* number = RpControl<QSpinBox>(d, IDC_EDIT_NUMBER);
        // Zero can be entered, so it is the check on OK that refuses it and not the spin box.
        EXPECT_EQ(number->minimum(), 0);
        EXPECT_EQ(number->maximum(), CDlgVCondnSubmissionDate::kMaxNumber);
        // The period is changed as well, so that the Cancel below has an edit to throw away.
        RpPickText(RpControl<QComboBox>(d, IDC_COMBO_PERIOD), "is older than");
        number->setFocus();
        number->selectAll();
        // The selected number is replaced by the 0, and the spin box takes no letter.
        QTest::keyClicks(number, "0x");
        EXPECT_EQ(number->text(), "0"); // digits only
        ExpectRefused(d, CDlgVCondnSubmissionDate::kNoNumberText, IDC_EDIT_NUMBER);
        BvnSaveWidgetPicture(d, "rulepicker");
        RpClick(d, IDCANCEL);
    });
    // Neither the refused OK nor the changed period reached the condition: it still has type 15
    // and its two months.
    EXPECT_EQ(RpDescribe(condition), "FormSubmissionTime/15/2 month");

    // The second run edits the same condition, and this time OK writes all three parts: "is older
    // than" becomes type 16, followed by 45 and "year".
    RunPage(form, condition, [](QDialog* d) {
        RpPickText(RpControl<QComboBox>(d, IDC_COMBO_PERIOD), "is older than");
        auto* number = RpControl<QSpinBox>(d, IDC_EDIT_NUMBER);
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, "45");
        RpPickText(RpControl<QComboBox>(d, IDC_COMBO_UNIT), "year");
        RpClick(d, IDOK);
    });
    EXPECT_EQ(RpDescribe(condition), "FormSubmissionTime/16/45 year");
}
