// The single-condition dialog: which elements it offers, the finder, the
// page that fits each element's kind, conditions whose element is gone or
// not offered, and help.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "DlgVCondn.h"
#include "DlgValidationCondition.h"
#include "RulePickerTestSupport.h"
#include "rulepickerids.h"
#include "testsettings.h"

namespace {
// The elements of every kind the dialog meets, after the special fields
// that every form holds (the submission time and date among them).
void AddEveryKind(CRpForm& form)
{
    // The order here is the order the offered lists expect. "Comments" and "Upload" are of kinds
    // the dialog has no page for, so they stand here to be left out; "Agree" and "News" are both
    // check boxes, so a test can switch between two elements of one kind.
    form.Add(eTextBox, "Email");
    form.Add(eMultilineText, "Comments");
    form.Add(eSingleCheckBox, "Agree");
    form.Add(eDecimalField, "Age");
    form.Add(eCheckboxGroup, "Pets", {"cat", "dog"});
    form.Add(eRadioGroup, "Size", {"S", "M"});
    form.Add(eListBox, "Fruit", {"apple", "pear"});
    form.Add(eDropdownList, "Country", {"FR", "DE"});
    form.Add(eMultiSelectBox, "Colours", {"red", "blue"});
    form.Add(eHidden, "Ref");
    form.Add(eCalcField, "Total");
    form.Add(eFileUpload, "Upload");
    form.Add(eSingleCheckBox, "News");
}

// Runs the dialog on the condition through the prompt service; drive acts
// as the user and closes it.
int RunCondition(CRpForm& form, IConditionDlgFilter* filter, CConditionalValidation& condition,
                 std::function<void(QDialog*)> drive)
{
    // The dialog keeps a pointer to the caller's condition and writes the outcome into it on OK,
    // so callers check the same object after this returns. The container comes from the form,
    // which must outlive the dialog too.
    CDlgValidationCondition dialog(form.Elements(), filter);
    dialog.SetCondition(&condition);
    // Queued before DoModal, which blocks until the dialog closes. A drive that captures by
    // reference is fine for that reason, but it has to end in OK, Cancel or reject.
    BvnTestPrompts().QueueDialog(std::move(drive));
    return dialog.DoModal();
}

QComboBox* ElementCombo(const QDialog* d)
{
    return RpControl<QComboBox>(d, IDC_COMBO_ELEMENT);
}

// The page shown; null when none is.
const QWidget* ShownPage(const QDialog* d)
{
    const QWidget* shown = nullptr;
    // Controls carry their id as object name. RpControl reports a missing one, so all four pages
    // must exist as children of the dialog even while hidden; only visibility tells which is in
    // use.
    for (const int id :
         {IDD_VCONDN_SELECTED, IDD_VCONDN_CHECKBOX, IDD_VCONDN_TEXTBOX, IDD_VCONDN_SUBMISSION_DATE}) {
        const QWidget* page = RpControl(d, id);
        if (page && page->isVisible()) {
            // The loop goes on after the first hit so that a second visible page is reported
            // rather than missed.
            EXPECT_EQ(shown, nullptr) << "two pages shown";
            shown = page;
        }
    }
    return shown;
}

int ShownPageId(const QDialog* d)
{
    const QWidget* page = ShownPage(d);
    // The object name is the id in decimal, so it converts straight back; 0 stands for no page.
    return page ? page->objectName().toInt() : 0;
}

// Finds the element by typing its name into the finder and choosing it;
// a refusal that follows is answered with OK.
void FindElement(const QDialog* d, const QString& name, bool refused = false)
{
    // The finder's steps are queued first because the click at the end opens it and they have to
    // be waiting by then. The name is captured by value, as the step runs later from the queue.
    BvnTestPrompts().QueueDialog([name](QDialog* finder) {
        QTest::keyClicks(RpControl(finder, IDC_EDIT_FIND), name);
        auto* list = RpControl<QListWidget>(finder, IDC_LIST_FIELDS);
        // Typing may leave other names in the list that merely contain the text, so the item is
        // picked by exact match. A missing or doubled name ends the step before OK is clicked.
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.front());
        RpClick(finder, IDOK);
    });
    // Queued after the finder's steps, in the order the two windows appear: the message box comes
    // once the finder has been accepted.
    if (refused)
        BvnTestPrompts().QueueButton(IDOK);
    RpClick(d, IDC_BUTTON_FIND_ELEMENT);
}

// AddEveryKind's names in form order, 11 of its 13: "Comments" and "Upload" have no page.
const QStringList kOfferedWithoutFilter{"Email",   "Agree",   "Age", "Pets",  "Size", "Fruit",
                                        "Country", "Colours", "Ref", "Total", "News"};
} // namespace

TEST(ValidationCondition, OffersTheElementsOfKindsWithAPageAndTheSubmissionFieldsOnlyThroughAFilter)
{
    struct SOfferCase
    {
        // False passes a null filter, and the case's other filter settings then have no effect.
        bool filter;
        QStringList excluded;
        bool submissionDate;
        QStringList offered;
    };
    QStringList withDates = kOfferedWithoutFilter;
    // Prepending turns the order round: the date goes in first and the time before it, giving
    // time, date, "Email" and so on.
    withDates.prepend("FormSubmissionDate");
    withDates.prepend("FormSubmissionTime");
    QStringList narrowed = kOfferedWithoutFilter;
    narrowed.removeAll("Age");
    narrowed.removeAll("Pets");
    // The first case asks for the submission fields but has no filter to ask through, so they stay
    // out. The last shows that both filter questions count: the date is allowed by
    // IncludeSubmissionDate yet excluded by name, which leaves the time alone in front.
    const SOfferCase cases[] = {
        {false, {}, true, kOfferedWithoutFilter},
        {true, {}, false, kOfferedWithoutFilter},
        {true, {}, true, withDates},
        {true, {"Age", "Pets", "FormSubmissionDate"}, true, QStringList{"FormSubmissionTime"} + narrowed},
    };
    for (const SOfferCase& c : cases) {
        CRpForm form;
        AddEveryKind(form);
        CRpFilter filter;
        filter.excluded = c.excluded;
        filter.submissionDate = c.submissionDate;
        CConditionalValidation condition;
        RunCondition(form, c.filter ? &filter : nullptr, condition, [&c](QDialog* d) {
            EXPECT_EQ(RpComboTexts(ElementCombo(d)), c.offered);
            // A condition just made names no element of the form, so the dialog starts on the
            // first one offered.
            EXPECT_EQ(ElementCombo(d)->currentIndex(), 0);
            d->reject();
        });
    }
}

TEST(ValidationCondition, EachKindShowsItsPage)
{
    CRpForm form;
    AddEveryKind(form);
    CRpFilter filter;
    // Without this the last two rows could not be picked, as their names would be missing from the
    // combo box.
    filter.submissionDate = true;
    // Picking steps through the combo box by arrow keys, so other elements are passed on the way.
    // From "Email" to "Age" the selection crosses "Agree", and the text page has to come back
    // after the check box page.
    const QList<QPair<QString, int>> pages{
        {"Email", IDD_VCONDN_TEXTBOX},
        {"Age", IDD_VCONDN_TEXTBOX},
        {"Ref", IDD_VCONDN_TEXTBOX},
        {"Total", IDD_VCONDN_TEXTBOX},
        {"Agree", IDD_VCONDN_CHECKBOX},
        {"Pets", IDD_VCONDN_SELECTED},
        {"Size", IDD_VCONDN_SELECTED},
        {"Fruit", IDD_VCONDN_SELECTED},
        {"Country", IDD_VCONDN_SELECTED},
        {"Colours", IDD_VCONDN_SELECTED},
        {"FormSubmissionTime", IDD_VCONDN_SUBMISSION_DATE},
        {"FormSubmissionDate", IDD_VCONDN_SUBMISSION_DATE},
    };
    CConditionalValidation condition;
    RunCondition(form, &filter, condition, [&pages](QDialog* d) {
        for (const auto& [name, page] : pages) {
            RpPickText(ElementCombo(d), name);
            EXPECT_EQ(ShownPageId(d), page) << name.toStdString();
            BvnSaveWidgetPicture(d, "rulepicker", QString::number(page));
        }
        d->reject();
    });
}

TEST(ValidationCondition, FindChoosesAnOfferedElementAndRefusesOthersByName)
{
    CRpForm form;
    AddEveryKind(form);
    // A text box has a page, so only the filter can be the cause of its refusal.
    form.Add(eTextBox, "Secret");
    CRpFilter filter;
    filter.excluded = QStringList{"Secret"};
    CConditionalValidation condition;
    RunCondition(form, &filter, condition, [](QDialog* d) {
        const auto* find = RpControl<QPushButton>(d, IDC_BUTTON_FIND_ELEMENT);
        EXPECT_TRUE(find->text().isEmpty());
        EXPECT_FALSE(find->icon().isNull());
        FindElement(d, "Size");
        EXPECT_EQ(ElementCombo(d)->currentText(), "Size");
        EXPECT_EQ(ShownPageId(d), IDD_VCONDN_SELECTED);
        EXPECT_EQ(RpMessageCount(), 0);
        // A kind without a page, and a name the filter leaves out.
        for (const QString name : {"Comments", "Secret"}) {
            // FindElement requires the name to be in the finder's list, so this also shows that
            // the finder lists elements the combo box lacks; the refusal comes after the choice.
            FindElement(d, name, true);
            EXPECT_EQ(
                RpLastMessage(),
                QStringLiteral("Sorry; the selected element (%1) is not supported in conditions.").arg(name));
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
            // A refusal leaves the earlier choice and its page in place.
            EXPECT_EQ(ElementCombo(d)->currentText(), "Size");
            EXPECT_EQ(ShownPageId(d), IDD_VCONDN_SELECTED);
        }
        RpClick(d, IDOK);
    });
    EXPECT_EQ(condition.GetSourceElementName(), "Size");
    // No operator was picked by hand: OK on the selection page takes the type that suits the
    // element's kind, here a radio group.
    EXPECT_EQ(condition.GetConditionType(), eCondRadioSelected);
}

TEST(ValidationCondition, TheSubmissionFieldsAreNeverOfferedWithoutAFilter)
{
    // The finder lists fields only, so it never offers them either; a
    // condition on one opens with no element and no page, and OK leaves it.
    CRpForm form;
    AddEveryKind(form);
    for (const QString name : {"FormSubmissionTime", "FormSubmissionDate"}) {
        CConditionalValidation condition = RpCondition(name, eCondSubmittedWithin, "3 week");
        // OK still returns Accepted although there is nothing to bind; the comparison below shows
        // that name, type and value are untouched.
        EXPECT_EQ(RunCondition(form, nullptr, condition,
                               [](QDialog* d) {
                                   EXPECT_FALSE(RpComboTexts(ElementCombo(d)).contains("FormSubmissionTime"));
                                   EXPECT_EQ(ElementCombo(d)->currentIndex(), -1);
                                   EXPECT_EQ(ShownPage(d), nullptr);
                                   BvnSaveWidgetPicture(d, "rulepicker");
                                   RpClick(d, IDOK);
                               }),
                  QDialog::Accepted);
        EXPECT_EQ(RpDescribe(condition), RpDescribe(RpCondition(name, eCondSubmittedWithin, "3 week")));
    }
}

// An element missing from the form differs from one that exists but is not offered: the first
// falls back to the first offered element, the second opens with no selection at all.
TEST(ValidationCondition, AConditionWhoseElementIsGoneOpensOnTheFirstOfferedElementAndOKBindsItThere)
{
    CRpForm form;
    AddEveryKind(form);
    CConditionalValidation condition = RpCondition("Removed", eCondContains, "abc");
    RunCondition(form, nullptr, condition, [](QDialog* d) {
        EXPECT_EQ(ElementCombo(d)->currentText(), "Email");
        EXPECT_EQ(ShownPageId(d), IDD_VCONDN_TEXTBOX);
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_CONTAINS));
        EXPECT_EQ(RpControl<QLineEdit>(d, IDC_EDIT_VALUE)->text(), "abc");
        RpClick(d, IDOK);
    });
    // Name, operator number and value: only the name changed, as 2 is eCondContains and "abc" was
    // carried over to the text page.
    EXPECT_EQ(RpDescribe(condition), "Email/2/abc");
}

TEST(ValidationCondition, AShowingAfterTheElementsChangedOffersNoElementOfTheEarlierList)
{
    // Between two showings Beta makes way for a multi-line text at its
    // place; a condition on that one opens with no element, not with the
    // element that was the place's item before.
    CRpForm form;
    form.Add(eTextBox, "Alpha");
    CFormElement* beta = form.Add(eTextBox, "Beta");
    form.Add(eTextBox, "Gamma");
    // One dialog object serves both showings, so anything it kept from the first list would show
    // up in the second.
    CDlgValidationCondition dialog(form.Elements(), nullptr);
    CConditionalValidation first = RpCondition("Beta", eCondEquals, "b");
    dialog.SetCondition(&first);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(ElementCombo(d)->currentText(), "Beta");
        d->reject();
    });
    dialog.DoModal();

    // The index is taken while Beta is still in the container. It is looked up rather than written
    // as a number because the form's special fields come before the added elements.
    const int place = form.Elements()->GetElementIndex(beta);
    form.Elements()->RemoveElement(beta, true);
    CFormElement* notes = CFormElementFactory().CreateFormElement(eMultilineText);
    notes->SetName("Notes");
    form.Elements()->InsertElementAt(place, notes);
    CConditionalValidation second = RpCondition("Notes", eCondEquals, "n");
    dialog.SetCondition(&second);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(RpComboTexts(ElementCombo(d)), (QStringList{"Alpha", "Gamma"}));
        EXPECT_EQ(ElementCombo(d)->currentIndex(), -1);
        EXPECT_EQ(ShownPage(d), nullptr);
        RpClick(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    // The condition is unchanged: 1 is eCondEquals, and with no element selected OK writes nothing
    // to it.
    EXPECT_EQ(RpDescribe(second), "Notes/1/n");
}

TEST(ValidationCondition, OpeningTwiceShowsTheDocumentAsItIsEachTime)
{
    CRpForm form;
    AddEveryKind(form);
    CDlgValidationCondition dialog(form.Elements(), nullptr);
    CConditionalValidation condition = RpCondition("Age", eCondEquals, "30");
    dialog.SetCondition(&condition);
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        // Both the operator and the value are touched before Cancel, so the unchanged "Age/1/30"
        // below shows that neither reaches the condition.
        RpClick(d, IDC_RADIO_IS_NOT_EMPTY);
        QTest::keyClicks(RpControl<QLineEdit>(d, IDC_EDIT_VALUE), "1");
        RpClick(d, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(RpDescribe(condition), "Age/1/30");

    // SetCondition is not called again: the dialog holds the same pointer and reads the condition
    // afresh at each showing.
    condition.SetData("Agree", eCondNotChecked, QString());
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(ElementCombo(d)->currentText(), "Agree");
        EXPECT_EQ(ShownPageId(d), IDD_VCONDN_CHECKBOX);
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_NOT_CHECKED));
        RpClick(d, IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(RpDescribe(condition), "Agree/6/");

    // A condition that no page operator shows starts on a page without a
    // choice, whatever the earlier showing chose.
    condition.SetData("Email", eCondEquals, "x");
    // This showing leaves "is empty" chosen on the text page, giving the next one a choice it must
    // not inherit. OK also writes to the condition, hence the new SetData before the last showing.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        RpClick(d, IDC_RADIO_IS_EMPTY);
        RpClick(d, IDOK);
    });
    dialog.DoModal();
    condition.SetData("Email", eNoCondition, "y");
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(ShownPageId(d), IDD_VCONDN_TEXTBOX);
        EXPECT_FALSE(RpChecked(d, IDC_RADIO_IS_EMPTY));
        // The value is still loaded although the operator matches no radio button.
        EXPECT_EQ(RpControl<QLineEdit>(d, IDC_EDIT_VALUE)->text(), "y");
        d->reject();
    });
    dialog.DoModal();
}

TEST(ValidationCondition, SwitchingTextLikeElementsKeepsThePageAndSwitchingCheckBoxesResetsIt)
{
    CRpForm form;
    AddEveryKind(form);
    CConditionalValidation condition = RpCondition("Email", eCondContains, "abc");
    RunCondition(form, nullptr, condition, [](QDialog* d) {
        RpClick(d, IDC_RADIO_GREATER_THAN);
        auto* value = RpControl<QLineEdit>(d, IDC_EDIT_VALUE);
        value->clear();
        QTest::keyClicks(value, "7");
        // "Total" is nine Down keys from "Email", past check box and group elements, yet the text
        // page keeps "greater than" and "7", since only the condition's own element reloads it.
        RpPickText(ElementCombo(d), "Total");
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_GREATER_THAN));
        EXPECT_EQ(value->text(), "7");
        // Back on the condition's own element its operator and value return.
        RpPickText(ElementCombo(d), "Email");
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_CONTAINS));
        EXPECT_EQ(value->text(), "abc");

        RpPickText(ElementCombo(d), "Agree");
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_CHECKED));
        RpClick(d, IDC_RADIO_NOT_CHECKED);
        RpPickText(ElementCombo(d), "News");
        // "Agree" was just set to "not checked". The check box page goes back to "checked" for
        // "News" instead of carrying that over, unlike the text page above.
        EXPECT_TRUE(RpChecked(d, IDC_RADIO_CHECKED));
        EXPECT_FALSE(RpChecked(d, IDC_RADIO_NOT_CHECKED));
        RpClick(d, IDC_RADIO_NOT_CHECKED);
        RpClick(d, IDOK);
    });
    // The element and operator are new, with 6 for eCondNotChecked, while the value is still the
    // "abc" the condition began with: a check box does not clear it.
    EXPECT_EQ(RpDescribe(condition), "News/6/abc");
}

TEST(ValidationCondition, F1HandsTheHelpTopicToTheOpener)
{
    // The help address is built from this setting, so it is set before the dialog runs and removed
    // at the end to keep it from later tests.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    CRpForm form;
    AddEveryKind(form);
    CConditionalValidation condition = RpCondition("Email", eCondEquals, "a");
    RunCondition(form, nullptr, condition, [](QDialog* d) {
        // The key goes to the edit field inside the page, not to the dialog itself, so help has to
        // work from a child control. It must also leave the dialog open.
        QTest::keyClick(RpControl(d, IDC_EDIT_VALUE), Qt::Key_F1);
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    // An ASSERT, because the next check reads the first record. The count of one relies on the
    // opener's records being empty when the test starts.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/validation-condition-dlg.html");
    BvnRemoveAppSettingValue("MakerSiteURL");
}
