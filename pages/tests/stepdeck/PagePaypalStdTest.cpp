// The PayPal step in a project's wizard: the summary of the PayPal settings,
// the payment wizard behind "Configure", the switch of conditional payment
// with its conditions, and the help link.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Conditions.h"
#include "DlgConditionsPopup.h"
#include "DlgGenericWizard.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "PagePaypalStd.h"
#include "PayPalSettings.h"
#include "ProjectTestWizard.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "paymentwizids.h"
#include "qtprinters.h"
#include "rulepickerids.h"
#include "testsettings.h"

namespace {
// Fills the PayPal settings of a processed form, moves a test wizard to the PayPal step and
// compares what the page shows with what the settings hold. The settings have to be complete
// before the step is entered, as the page shows them from then on. The tests look at the stored
// switch after Next has left the page. Dialogs opened by a button are driven by callbacks that
// must be queued before the click, and the link's target is read from a recording opener.
constexpr int kPaypalStep = CQuilletPageContainer::kPaypalIndex;
using CPaypalPage = CPagePaypalStd;

// Whether the conditions edit and "Conditions ..." are shown, as "11".
QString ConditionControlsShown(CPaypalPage* page)
{
    QString shown;
    // isVisibleTo(page) asks whether the control would show if the page did, so the answer does
    // not depend on the page itself being on screen. The edit comes first: "10" would mean the
    // edit without its button.
    for (int id : {CPaypalPage::IDC_EDIT_CONDITIONS, CPaypalPage::IDC_BUTTON_CONDITIONS})
        shown += StepControl(page, id)->isVisibleTo(page) ? '1' : '0';
    return shown;
}

// A processed form with PayPal switched on, fields to test, and PayPal
// settings with a merchant and two conditions, payment only when they hold.
class PaypalPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFormData& data = m_wizard.Data();
        data.SetFormName("order");
        data.SetSeverSideProcessingReqd(1);
        // No mail to the owner: its step would stop Next on the way.
        data.GetServerSideData()->SetFormProcessingOptions(0, 0, 0, 0);
        // These names are the ones the two conditions below test, so each condition refers to a
        // field the form really has.
        for (const char* name : {"Quantity", "Country"})
            m_wizard.AddElement(eTextBox, QString::fromLatin1(name));
        // Together with the server-side processing set above, this enables the step; without it
        // MoveTo would have no PayPal step to reach.
        data.GetServerSideData()->GetIntegratedWebServices()->EnablePaypalStd(true);
        Settings()->SetEmail("shop@example.com");
        Settings()->SetCurrency("NOK");
        Settings()->SetConditional(true);
        // The first entry fixes the pair type and the second, a plain braced list, is converted to
        // it.
        for (const auto& [field, value] : {std::pair{"Quantity", "2"}, {"Country", "NO"}}) {
            CConditionalValidation condition;
            condition.SetData(QString::fromLatin1(field), eCondEquals, QString::fromLatin1(value));
            Settings()->GetConditions()->Add(&condition);
        }
    }

    CPaypalStdDS* Settings()
    {
        // Looked up through the form data at each call, so the tests read the stored settings and
        // not anything held by the page.
        return m_wizard.Data().GetServerSideData()->GetIntegratedWebServices()->GetPaypalStd();
    }
    CPaypalPage* Enter()
    {
        // A failed move or a missing page is only recorded here, since the method returns a value;
        // each test then stops on a null page.
        EXPECT_TRUE(m_wizard.MoveTo(kPaypalStep));
        auto* page = m_wizard.Page<CPaypalPage>(kPaypalStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    QString Summary(CPaypalPage* page)
    {
        return StepControl<CXMultiLineEdit>(page, CPaypalPage::IDC_EDIT_SUMMARY)->GetMultiLineText();
    }
    QString ConditionsText(CPaypalPage* page)
    {
        return StepControl<CXEdit>(page, CPaypalPage::IDC_EDIT_CONDITIONS)->text();
    }

    // gtest builds a new fixture for each test, so changes to the settings in one test do not
    // reach the next.
    CProjectTestWizard m_wizard;
};
} // namespace

TEST_F(PaypalPage, ShowsTheSummaryAndTheConditionsOnlyWhileTheSwitchIsSet)
{
    CPaypalPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7832");
    EXPECT_EQ(page->GetLabel(), "Paypal Setup");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Setup Paypal Payment Processing");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 2316u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "paypal-page.html");
    EXPECT_TRUE(StepControl<CXMultiLineEdit>(page, CPaypalPage::IDC_EDIT_SUMMARY)->isReadOnly());
    EXPECT_TRUE(Summary(page).contains("Currency : NOK")) << Summary(page).toStdString();
    // Comparing with GetSummary() alone would also pass on a summary without the real values, so
    // the line before looks for the currency set in SetUp.
    EXPECT_EQ(Summary(page), Settings()->GetSummary());
    EXPECT_TRUE(StepControl<CXCheckBox>(page, CPaypalPage::IDC_CHECK_CONDITIONS)->isChecked());
    // SetUp chooses no match type, so the "and" shows that all conditions must hold by default.
    EXPECT_EQ(ConditionsText(page), "Quantity is '2' and Country is 'NO'");
    EXPECT_EQ(ConditionControlsShown(page), "11");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "with-conditions").isEmpty());

    // Cleared: the conditions leave the page, not the settings.
    StepClick(page, CPaypalPage::IDC_CHECK_CONDITIONS);
    EXPECT_EQ(ConditionControlsShown(page), "00");
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "without-conditions").isEmpty());
    Press(CWizsheetUIInterface::ButtonNext);
    // Just the leaving is checked, not which step follows, so the test does not depend on the
    // order of the later steps.
    EXPECT_NE(m_wizard.GetCurrentIndex(), kPaypalStep) << "the page has no validation";
    EXPECT_FALSE(Settings()->IsConditional());
    // The switch and the conditions are stored apart: clearing the switch leaves both conditions
    // in place, which is what lets them return below.
    EXPECT_EQ(Settings()->GetConditions()->GetCount(), 2);

    // Back on the page the switch is off; set again, the same conditions show.
    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kPaypalStep);
    // The same page pointer is used after Back, so this shows that the cleared switch survives a
    // round trip through the settings.
    EXPECT_FALSE(StepControl<CXCheckBox>(page, CPaypalPage::IDC_CHECK_CONDITIONS)->isChecked());
    EXPECT_EQ(ConditionControlsShown(page), "00");
    StepClick(page, CPaypalPage::IDC_CHECK_CONDITIONS);
    EXPECT_EQ(ConditionControlsShown(page), "11");
    EXPECT_EQ(ConditionsText(page), "Quantity is '2' and Country is 'NO'");
    Press(CWizsheetUIInterface::ButtonNext);
    EXPECT_TRUE(Settings()->IsConditional());
}

TEST_F(PaypalPage, TheStepIsOfferedForAProcessedFormWithPaypalSwitchedOn)
{
    // The page is taken without starting the wizard or moving to the step, because some of the
    // combinations below would not offer it.
    auto* page = m_wizard.Page<CPaypalPage>(kPaypalStep);
    ASSERT_NE(page, nullptr);
    CIntegratedWebServices* services = m_wizard.Data().GetServerSideData()->GetIntegratedWebServices();
    // The first tuple fixes the element type for the others. Of the four combinations, only server
    // side 1 with PayPal on enables the step.
    for (const auto& [serverSide, paypal, enabled] :
         {std::tuple{1, true, 1}, {1, false, 0}, {0, true, 0}, {0, false, 0}}) {
        m_wizard.Data().SetSeverSideProcessingReqd(serverSide);
        services->EnablePaypalStd(paypal);
        EXPECT_EQ(page->IsPageEnabled(), enabled) << serverSide << paypal;
    }
}

TEST_F(PaypalPage, TheSummaryShowsWhatThePaymentWizardStoredBeforeItWasCancelled)
{
    CPaypalPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Makes sure the later match for the payment type comes from the dialog and not from the
    // starting settings.
    ASSERT_FALSE(Summary(page).contains("Subscription"));
    // The dialog runs while the click on the setup button is being handled, so its steps must be
    // queued first. Without them nothing would choose the subscription or press Cancel.
    BvnTestPrompts().QueueDialog([](QDialog* wizard) {
        StepClick(wizard, IDC_RADIO_SUBSCRIPTION);
        for (int step = 0; step < 2; ++step)
            StepClick(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
        // Finding the payment wizard's own summary edit shows that two Next clicks have led to the
        // step that has it. The id is the dialog's, not the page's constant of the same name.
        EXPECT_NE(StepControl(wizard, IDC_EDIT_SUMMARY), nullptr);
        StepClick(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
    });
    StepClick(page, CPaypalPage::IDC_BUTTON_SETUP);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, QString::number(CDlgGenericWizard::IDD));
    EXPECT_EQ(BvnTestPrompts().Last().answer, QDialog::Rejected);
    // The dialog was rejected, yet the chosen type is in the settings: the payment wizard stores
    // as it goes, and Cancel does not take that back. The page has to refresh its summary whatever
    // the answer is.
    EXPECT_EQ(Settings()->GetPaymentType(), CPaypalStdDS::eSubscription);
    EXPECT_TRUE(Summary(page).contains("Payment Type : Subscription")) << Summary(page).toStdString();
    EXPECT_EQ(Summary(page), Settings()->GetSummary());
}

TEST_F(PaypalPage, ConditionsEditsTheStoredSetAndItsTextFollows)
{
    CPaypalPage* page = Enter();
    ASSERT_NE(page, nullptr);
    BvnTestPrompts().QueueDialog([](QDialog* popup) {
        EXPECT_EQ(popup->objectName(), QString::number(CDlgConditionsPopup::IDD));
        // Only the match type is changed, so the fields and values in the text stay the same and
        // "and" turns into "or".
        StepClick(popup, IDC_RADIO_MATCH_ANY);
        StepClick(popup, IDOK);
    });
    StepClick(page, CPaypalPage::IDC_BUTTON_CONDITIONS);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(Settings()->GetConditions()->GetMatchType(), CConditions::eMatchAny);
    // The text has changed without leaving the page, so it is refreshed once the popup has closed.
    EXPECT_EQ(ConditionsText(page), "Quantity is '2' or Country is 'NO'");
}

TEST_F(PaypalPage, TheHowToLinkOpensItsHelpPage)
{
    // Set before the step is entered, so the site address is in place for whenever the page reads
    // it.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    CPaypalPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* link = StepControl<CQletHyperLink>(page, CPaypalPage::IDC_LINK_HOWTO_PAYPAL);
    EXPECT_EQ(link->text(), "How to setup Paypal");
    // The link carries no address of its own; the click has to be handled by building the target
    // from the site setting and the help path.
    EXPECT_TRUE(link->GetURL().isEmpty());
    // The page reports a colour of its own for the link but not for the summary edit, which serves
    // as the counterexample.
    EXPECT_EQ(page->IsControlHavingCustomCtlColor(CPaypalPage::IDC_LINK_HOWTO_PAYPAL), 1);
    EXPECT_EQ(page->IsControlHavingCustomCtlColor(CPaypalPage::IDC_EDIT_SUMMARY), 0);
    StepClick(page, CPaypalPage::IDC_LINK_HOWTO_PAYPAL);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/how_to_accept_payements_throug.html");
    // This fixture has no TearDown, so the test removes the setting itself.
    BvnRemoveAppSettingValue("MakerSiteURL");
}
