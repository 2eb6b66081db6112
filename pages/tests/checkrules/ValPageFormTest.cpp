// The rule page, the form options page and the custom validation dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgCustomValidation.h"
#include "HTMLStaticEx2.h"
#include "RecordingPrompts.h"
#include "TextBox.h"
#include "ValPageEditValidation.h"
#include "ValPageForm.h"
#include "ValPageTestSupport.h"
#include "ValidationKinds.h"
#include "XPictureCtrl.h"
#include "checkrulesids.h"
#include "rulepickerids.h"
#include "testsettings.h"

namespace {
// A form with the text boxes Age and Name; Name is required.
class CEditValidationPageTest : public CValPageFixture<CValPageEditValidation>
{
protected:
    // Age and Name are added and the rule is made before the base SetUp, which creates and shows
    // the page, so the form is complete by the time the page gets its controls. The page object
    // itself exists earlier: the fixture's constructor builds it over the still empty form.
    void SetUp() override
    {
        CTextBox* name = nullptr;
        for (const char* text : {"Age", "Name"}) {
            name = new CTextBox;
            name->SetName(QString::fromLatin1(text));
            m_form.GetElementContainer()->AddElement(name);
        }
        // After the loop name points at the last box made, so the rule lands on Name. Age carries
        // no rule and serves the tests as the source element of a condition.
        m_pRule = name->GetValidationContainer()->IncludeValidation(eValidationReqdField);
        m_pRule->SetErrorString("Please enter Name");
        CValPageFixture::SetUp();
    }
    QCheckBox* Conditional() { return Control<QCheckBox>(IDC_CHECK_CONDITIONAL); }
    QLineEdit* ConditionText() { return Control<QLineEdit>(IDC_EDIT_CONDITION); }
    QPushButton* ConditionButton() { return Control<QPushButton>(IDC_BUTTON_CONDITION); }

    // Taken from the container of Name in SetUp. The tests pass it straight to LoadValidation and
    // SaveValidation and then read it to see what the page has written.
    CValidation* m_pRule = nullptr;
};

TEST_F(CEditValidationPageTest, LoadsTheRuleAndStoresTheErrorTextOnlyWhenSaved)
{
    // Giving the condition a source element, an operator and a value is enough to make the rule
    // conditional, which is why the box comes up ticked after the load.
    m_pRule->GetValidationCondition()->SetData("Age", eCondEquals, "30");
    m_page.LoadValidation(m_pRule);
    EXPECT_EQ(Control<QPlainTextEdit>(IDC_EDIT_ERROR_STRING)->toPlainText(), "Please enter Name");
    EXPECT_TRUE(Conditional()->isChecked());
    // The expected text comes from ToString, so the wording of a condition is not fixed here. The
    // check for a non-empty text that follows keeps two empty strings from passing as equal.
    EXPECT_EQ(ConditionText()->text(), m_pRule->GetValidationCondition()->ToString());
    EXPECT_FALSE(ConditionText()->text().isEmpty());
    EXPECT_TRUE(ConditionText()->isEnabled());
    EXPECT_TRUE(ConditionButton()->isEnabled());
    Picture("rule");

    auto* error = Control<QPlainTextEdit>(IDC_EDIT_ERROR_STRING);
    // With the loaded text selected, the typed keys replace it; otherwise they would be inserted
    // beside "Please enter Name".
    error->selectAll();
    QTest::keyClicks(error, "Say \"who\" \\ you are");
    // Typing an error text neither writes the rule nor reports to the sink. SaveValidation carries
    // it over, with the quotes and the backslash unchanged.
    EXPECT_EQ(m_pRule->GetErrorString(), "Please enter Name");
    EXPECT_EQ(m_sink.m_nUpdates, 0);
    m_page.SaveValidation(m_pRule);
    EXPECT_EQ(m_pRule->GetErrorString(), "Say \"who\" \\ you are");
    EXPECT_EQ(m_pRule->IsConditionalValidation(), 1);
}

TEST_F(CEditValidationPageTest, ClearingTheBoxReportsAtOnceAndTickingAloneReportsNothing)
{
    m_pRule->GetValidationCondition()->SetData("Age", eCondEquals, "30");
    m_page.LoadValidation(m_pRule);
    BvnClickValButton(Conditional());
    EXPECT_FALSE(ConditionButton()->isEnabled());
    EXPECT_FALSE(ConditionText()->isEnabled());
    EXPECT_EQ(m_sink.m_nUpdates, 1);
    m_page.SaveValidation(m_pRule);
    EXPECT_EQ(m_pRule->IsConditionalValidation(), 0);
    // Saving with the box cleared switches the condition off but keeps its data, so the source
    // element is still Age.
    EXPECT_EQ(m_pRule->GetValidationCondition()->GetSourceElementName(), "Age");

    m_page.LoadValidation(m_pRule);
    EXPECT_FALSE(Conditional()->isChecked());
    BvnClickValButton(Conditional());
    EXPECT_TRUE(ConditionButton()->isEnabled());
    // The count is still the 1 from clearing the box: neither the save, the reload nor the new
    // tick has added a report.
    EXPECT_EQ(m_sink.m_nUpdates, 1);
}

TEST_F(CEditValidationPageTest, TheConditionDialogChangesTheRuleOnlyOnOk)
{
    m_pRule->GetValidationCondition()->SetData("Age", eCondEquals, "30");
    m_page.LoadValidation(m_pRule);
    const QString before = ConditionText()->text();

    // The answer must be queued before the click, because the dialog opens and is answered while
    // the click is being handled. An empty element name leaves the dialog's choice as shown.
    BvnQueueConditionAnswer(QString(), "1", IDCANCEL);
    QTest::mouseClick(ConditionButton(), Qt::LeftButton);
    EXPECT_EQ(m_pRule->GetValidationCondition()->GetValue(), "30");
    EXPECT_EQ(ConditionText()->text(), before);
    EXPECT_EQ(m_sink.m_nUpdates, 0);

    BvnQueueConditionAnswer(QString(), "1");
    QTest::mouseClick(ConditionButton(), Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2885");
    // The helper types after the shown value, so "30" and "1" give "301". Had the cancelled round
    // kept its "1", this round would have started from "301" and ended at "3011".
    EXPECT_EQ(m_pRule->GetValidationCondition()->GetValue(), "301");
    EXPECT_EQ(ConditionText()->text(), m_pRule->GetValidationCondition()->ToString());
    EXPECT_NE(ConditionText()->text(), before);
    // OK in the dialog writes the rule and reports once, with no SaveValidation in between, unlike
    // the error text.
    EXPECT_EQ(m_sink.m_nUpdates, 1);
}

TEST_F(CEditValidationPageTest, TheConditionCommandTicksTheBoxAndOpensTheDialog)
{
    // No condition has been set on the rule here, so the box starts clear and the button disabled.
    m_page.LoadValidation(m_pRule);
    EXPECT_FALSE(Conditional()->isChecked());
    EXPECT_FALSE(ConditionButton()->isEnabled());
    BvnQueueConditionAnswer("Age", "7");
    // One call does the work of ticking the box and pressing the button. The dialog runs inside
    // it, so the rule is already conditional when it returns, without a save.
    m_page.EditConditionFromCommand();
    EXPECT_TRUE(Conditional()->isChecked());
    EXPECT_TRUE(ConditionButton()->isEnabled());
    EXPECT_EQ(m_pRule->IsConditionalValidation(), 1);
    EXPECT_EQ(m_pRule->GetValidationCondition()->GetSourceElementName(), "Age");
    EXPECT_EQ(ConditionText()->text(), m_pRule->GetValidationCondition()->ToString());
}

class CFormPageTest : public CValPageFixture<CValPageForm>
{
protected:
    QRadioButton* Radio(int id) { return Control<QRadioButton>(id); }
    QComboBox* Combo() { return Control<QComboBox>(IDC_COMBO_MESSAGE_POS); }
    bool MessageButtonsHidden()
    {
        // isHidden looks at each button's own hidden state, whether or not the host window is
        // shown. The result is true only if all three are hidden, so an expected false is met as
        // soon as one of them is not.
        return Radio(IDC_RADIO_MSG_BOX)->isHidden() && Radio(IDC_RADIO_MSG_NEXT_TO_INPUT)->isHidden() &&
               Radio(IDC_RADIO_MSG_ABOVE_FORM)->isHidden();
    }
};

TEST_F(CFormPageTest, ShowsItsTitlePictureAndLink)
{
    EXPECT_EQ(
        m_page.findChild<CHTMLStaticEx2*>(QString::number(IDC_STATIC_OPTIONS_TITLE))->GetHtmlStatic()->text(),
        "<b>Validation Options</b>");
    EXPECT_EQ(Control<CXPictureCtrl>(IDC_PICTURE_OPTIONS)->GetPicture(), "setting_tools.png");
    // The query answers 1 for the link, which has a colour of its own, and 0 for an ordinary
    // control such as the combo box.
    EXPECT_EQ(m_page.IsControlHavingCustomCtlColor(IDC_LINK_RECOMMENDED), 1);
    EXPECT_EQ(m_page.IsControlHavingCustomCtlColor(IDC_COMBO_MESSAGE_POS), 0);
    EXPECT_EQ(Combo()->count(), 2);
}

TEST_F(CFormPageTest, ValidationByRuleKindHidesTheMessageButtonsAndStoresStyleThree)
{
    m_form.SetWhen2Validate(eValidateByRuleKind);
    // The form starts with another style on purpose: the next-to-input style found after the save
    // can then only have been written by SaveForm.
    m_form.SetValidationMessageStyle(eValidationMsgBoxAboveForm);
    m_page.LoadForm(&m_form);
    EXPECT_TRUE(Radio(IDC_RADIO_BY_RULE_KIND)->isChecked());
    EXPECT_TRUE(MessageButtonsHidden());
    EXPECT_TRUE(Combo()->isEnabled());
    Picture("by-rule-kind");
    m_page.SaveForm(&m_form);
    EXPECT_EQ(m_form.GetWhen2Validate(), eValidateByRuleKind);
    EXPECT_EQ(m_form.GetValidationMessageStyle(), eValidationMsgNextToInput);
}

TEST_F(CFormPageTest, StoresTheChoicesMadeOnSubmit)
{
    struct SCase
    {
        int messageButton;
        int comboEntry; // -1: left as loaded
        bool comboEnabled;
        EValidationMsgStyle style;
        EValidationMessagePos position;
    };
    // Entry 1 of the combo box stands for the position above and entry 0 for beside. The first two
    // rows leave the combo box disabled, and the position set on the form must come through the
    // save unchanged.
    const SCase cases[] = {
        {IDC_RADIO_MSG_BOX, -1, false, eValidationMsgBox, eValidationMsgAbove},
        {IDC_RADIO_MSG_ABOVE_FORM, -1, false, eValidationMsgBoxAboveForm, eValidationMsgAbove},
        {IDC_RADIO_MSG_NEXT_TO_INPUT, 1, true, eValidationMsgNextToInput, eValidationMsgAbove},
        {IDC_RADIO_MSG_NEXT_TO_INPUT, 0, true, eValidationMsgNextToInput, eValidationMsgBeside},
    };
    for (const SCase& c : cases) {
        // The trace shows the id of the clicked button. The last two rows share one id and differ
        // only in the combo entry.
        SCOPED_TRACE(c.messageButton);
        // The rows share one form and one page, so each round sets all three options again;
        // otherwise it would start from what the row before had saved.
        m_form.SetWhen2Validate(eValidateOnSubmit);
        // This style also loads as the message box button. In the first row the click changes
        // nothing, yet the save stores eValidationMsgBox: the Ex style does not survive a load and
        // save.
        m_form.SetValidationMessageStyle(eValidationMsgBoxEx);
        m_form.SetMessagePos(eValidationMsgAbove);
        m_page.LoadForm(&m_form);
        EXPECT_TRUE(Radio(IDC_RADIO_MSG_BOX)->isChecked());
        EXPECT_FALSE(MessageButtonsHidden());
        BvnClickValButton(Radio(c.messageButton));
        EXPECT_EQ(Combo()->isEnabled(), c.comboEnabled);
        if (c.comboEntry >= 0)
            Combo()->setCurrentIndex(c.comboEntry);
        if (c.messageButton == IDC_RADIO_MSG_BOX)
            Picture("on-submit");
        m_page.SaveForm(&m_form);
        EXPECT_EQ(m_form.GetWhen2Validate(), eValidateOnSubmit);
        EXPECT_EQ(m_form.GetValidationMessageStyle(), c.style);
        EXPECT_EQ(m_form.GetMessagePos(), c.position);
    }
    // Clicks, combo changes and saves on this page do not report to the sink; its choices reach
    // the form through SaveForm.
    EXPECT_EQ(m_sink.m_nUpdates, 0);
}

TEST_F(CFormPageTest, SwitchingTheWhenChoiceShowsOrHidesTheMessageButtons)
{
    m_form.SetWhen2Validate(eValidateOnSubmit);
    m_form.SetValidationMessageStyle(eValidationMsgNextToInput);
    m_form.SetMessagePos(eValidationMsgAbove);
    m_page.LoadForm(&m_form);
    EXPECT_EQ(Combo()->currentIndex(), 1);
    EXPECT_TRUE(Radio(IDC_RADIO_MSG_NEXT_TO_INPUT)->isChecked());
    // The form was loaded with next-to-input checked, so another button is chosen first. Only then
    // does the later check prove that switching to validation by rule kind moves the choice back.
    BvnClickValButton(Radio(IDC_RADIO_MSG_BOX));
    BvnClickValButton(Radio(IDC_RADIO_BY_RULE_KIND));
    EXPECT_TRUE(MessageButtonsHidden());
    EXPECT_TRUE(Radio(IDC_RADIO_MSG_NEXT_TO_INPUT)->isChecked());
    BvnClickValButton(Radio(IDC_RADIO_ON_SUBMIT));
    EXPECT_FALSE(MessageButtonsHidden());
    // Switching back to on-submit shows the buttons again but does not restore the message box
    // choice made before. The combo box is enabled, as it is for next-to-input.
    EXPECT_TRUE(Combo()->isEnabled());
}

TEST_F(CFormPageTest, TheRecommendedLinkOpensItsHelpPage)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    // Drops openings recorded earlier, so that the count of 1 below belongs to this click.
    BvnTestOpener().Reset();
    QTest::mouseClick(Control<QLabel>(IDC_LINK_RECOMMENDED), Qt::LeftButton);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/smart_validations_2.html");
    // The setting outlives the page, so it is emptied again for the tests that follow.
    BvnSetAppSettingValue("MakerSiteURL", "");
}

// Answers the custom validation dialog: the text typed at the end of its
// body (none: untouched), then OK.
void AnswerCustomValidation(const QString& typed)
{
    // The lambda runs later, when the dialog is open and this function has returned, so it
    // captures typed by value; a reference could outlive its argument.
    BvnTestPrompts().QueueDialog([=](QDialog* dialog) {
        auto* body = dialog->findChild<QPlainTextEdit*>(QString::number(IDC_EDIT_CUSTOM_FUNCTION));
        EXPECT_TRUE(body->hasFocus());
        if (!typed.isEmpty()) {
            // The typed text has to follow the sample; the test that uses it expects it directly
            // after "return true;".
            body->moveCursor(QTextCursor::End);
            QTest::keyClicks(body, typed);
        }
        BvnSaveWidgetPicture(dialog, "checkrules", "custom-validation");
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    });
}

TEST_F(CFormPageTest, TheCustomValidationFunctionIsEditedInItsDialog)
{
    m_page.LoadForm(&m_form);
    auto* edit = Control<QPushButton>(IDC_BUTTON_EDIT_CUSTOM);
    EXPECT_FALSE(edit->isEnabled());
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_CUSTOM_VALIDATION));
    ASSERT_TRUE(edit->isEnabled());

    // OK on the untouched sample takes nothing.
    AnswerCustomValidation(QString());
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Custom Validation Function");
    m_page.SaveForm(&m_form);
    EXPECT_FALSE(m_form.IsCustomValidationPresent());

    AnswerCustomValidation("if (x) return false;");
    QTest::mouseClick(edit, Qt::LeftButton);
    m_page.SaveForm(&m_form);
    const QString stored = m_form.GetCustomValidation();
    // The sample separates its lines with "\r\n", but the text comes back from the edit control
    // with "\n" alone, so the stored function is compared with plain line feeds.
    EXPECT_TRUE(stored.startsWith("//TODO: Place your custom \n//    validation script here"));
    EXPECT_TRUE(stored.endsWith("//   \n\nreturn true;if (x) return false;"));

    // Reloaded, the text comes back; cleared, the box stores none.
    m_page.LoadForm(&m_form);
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_CUSTOM_VALIDATION)->isChecked());
    EXPECT_EQ(m_page.GetCustomValidationText(), stored);
    // The box is ticked after the reload, so this click clears it, and the save then removes the
    // function the form still held.
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_CUSTOM_VALIDATION));
    m_page.SaveForm(&m_form);
    EXPECT_FALSE(m_form.IsCustomValidationPresent());
}

TEST(CustomValidationDialog, TheSampleEndsInACommentLineAnEmptyLineAndReturnTrue)
{
    const QStringList lines = CDlgCustomValidation::SampleBody().split("\r\n");
    // The indexes 0, 1 and size minus 3 below rely on this minimum, so a shorter sample ends the
    // test here.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], "//TODO: Place your custom ");
    EXPECT_EQ(lines[1], "//    validation script here ");
    EXPECT_EQ(lines.mid(lines.size() - 3), (QStringList{"//   ", "", "return true;"}));
    // Leaves out just the last two lines, the empty one and "return true;". The bare comment line
    // before them is still checked.
    for (const QString& line : lines.mid(0, lines.size() - 2))
        EXPECT_TRUE(line.startsWith("//")) << line.toStdString();
}

TEST_F(CFormPageTest, ACheckedBoxWithAnEmptyBodyStoresNone)
{
    m_form.SetCustomValidation("return true;");
    m_page.LoadForm(&m_form);
    // The page has already loaded a function once. Loading the form again without one must clear
    // that text, or ticking the box would bring "return true;" back and the save would store it.
    m_form.UnsetCustomValidation();
    m_page.LoadForm(&m_form);
    BvnClickValButton(Control<QCheckBox>(IDC_CHECK_CUSTOM_VALIDATION));
    m_page.SaveForm(&m_form);
    EXPECT_FALSE(m_form.IsCustomValidationPresent());
}
} // namespace
