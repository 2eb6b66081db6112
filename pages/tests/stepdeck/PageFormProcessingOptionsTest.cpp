// The older processing-options page on the test host: the feature switches
// stored at once, the mail format, logging, debug mode and error address
// stored with the page, the address book and the help link.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "DlgAddressbook.h"
#include "FormData.h"
#include "PageFormProcessingOptions.h"
#include "QletConfigControl.h"
#include "QletGroupBox.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "testsettings.h"

namespace {
using SProcessingPage = SPageBetweenSamples<CPageFormProcessingOptions>;
using CPage = CPageFormProcessingOptions;

// Every setting the page writes, as one text, to see what a store changed.
QString ProcessingSettings(CServerSideData* data)
{
    // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of the markers. The error address comes last because it is free text: nothing is
    // substituted after it, so a percent sign in it can't be taken for a marker. After
    // SetSomeProcessingSettings the text begins "confirm=1 mail=1 response=0 file=0 db=1
    // modules=0".
    return QStringLiteral("confirm=%1 mail=%2 response=%3 file=%4 db=%5 modules=%6 format=%7 log=%8 debug=%9 "
                          "errors=[%10]")
        .arg(data->IsShowConfirmPageEnabled())
        .arg(data->IsFormMailEnabled())
        .arg(data->IsAutoResponseEnabled())
        .arg(data->IsSave2FileEnabled())
        .arg(data->IsSimpleDBEnabled())
        .arg(data->IsExtensionModulesEnabled())
        .arg(int(data->GetMailFormat()))
        .arg(data->IsLoggingEnabledW())
        .arg(data->IsDebugMode())
        .arg(data->GetErrorEmail());
}

// A document with some of every kind of setting switched on.
void SetSomeProcessingSettings(CServerSideData* data)
{
    // The four flags are, in order, the confirmation page, the form mail, the auto response and
    // the data file. The first test spells out the resulting check states by hand, so a value
    // changed here has to be changed there too.
    data->SetFormProcessingOptions(1, 1, 0, 0);
    data->EnableSimpleDB(1);
    data->EnableExtensionModules(0);
    data->SetMailFormat(eEmailFormatText);
    data->EnableLogging(1);
    data->SetDebugMode(0);
    data->SetErrorEmail("ops@example.org");
}
} // namespace

TEST(PageFormProcessingOptions, TheControlsShowTheSettingsAndStoringChangesOnlyWhatWasSwitched)
{
    SProcessingPage shown;
    CServerSideData* data = shown.document.data.GetServerSideData();
    SetSomeProcessingSettings(data);
    shown.Enter();
    // Taken once the page is shown. Both later checks build their expected text from a copy of it
    // with one field replaced, so a click or a page change that alters some other setting as well
    // fails them.
    const QString before = ProcessingSettings(data);
    // The first pair is written out in full because the type of the list is deduced from it; the
    // bare braces that follow are converted to that type.
    for (const auto& [id, checked] : {std::pair{CPage::IDC_CHECK_CONFIRM_PAGE, true},
                                      {CPage::IDC_CHECK_FORM_MAIL, true},
                                      {CPage::IDC_CHECK_AUTO_RESPONSE, false},
                                      {CPage::IDC_CHECK_DATA_FILE, false},
                                      {CPage::IDC_CHECK_DATABASE, true},
                                      {CPage::IDC_CHECK_EXTENSION_MODULES, false},
                                      {CPage::IDC_CHECK_LOGGING, true},
                                      {CPage::IDC_CHECK_DEBUG_MODE, false}})
        EXPECT_EQ(shown.Control<CXCheckBox>(id)->isChecked(), checked) << id;
    EXPECT_TRUE(shown.Control<QRadioButton>(CPage::IDC_RADIO_PLAIN_TEXT)->isChecked());
    EXPECT_EQ(shown.Control<QLineEdit>(CPage::IDC_EDIT_ERROR_EMAIL)->text(), "ops@example.org");

    // The first comparison is made while the page is still up, so it covers the immediate store.
    // The second Enter leaves the page and comes back, which stores the remaining controls too; as
    // these were not touched, the text must stay the same.
    shown.Click(CPage::IDC_CHECK_DATA_FILE);
    EXPECT_EQ(ProcessingSettings(data), QString(before).replace("file=0", "file=1"));
    shown.Enter();
    EXPECT_EQ(ProcessingSettings(data), QString(before).replace("file=0", "file=1"));
}

TEST(PageFormProcessingOptions, EachFeatureSwitchIsStoredAtOnceAndTellsTheSteps)
{
    const struct
    {
        unsigned id;
        // A std::function can hold a pointer to a member function and takes the object as its
        // argument, so the loop reads a setting with s.setting(data).
        std::function<int(CServerSideData*)> setting;
    } switches[] = {
        {CPage::IDC_CHECK_CONFIRM_PAGE, &CServerSideData::IsShowConfirmPageEnabled},
        {CPage::IDC_CHECK_FORM_MAIL, &CServerSideData::IsFormMailEnabled},
        {CPage::IDC_CHECK_AUTO_RESPONSE, &CServerSideData::IsAutoResponseEnabled},
        {CPage::IDC_CHECK_DATA_FILE, &CServerSideData::IsSave2FileEnabled},
        {CPage::IDC_CHECK_DATABASE, &CServerSideData::IsSimpleDBEnabled},
        {CPage::IDC_CHECK_EXTENSION_MODULES, &CServerSideData::IsExtensionModulesEnabled},
    };
    SProcessingPage shown;
    CServerSideData* data = shown.document.data.GetServerSideData();
    // The first round expects a single click to switch a feature on, so the document must start
    // with all of them off.
    data->SetFormProcessingOptions(0, 0, 0, 0); // a new document mails the form
    shown.Enter();
    EXPECT_EQ(shown.page.IsNavigationEnabled(), 0);
    // The first round switches the six features on one after another, the second switches them off
    // again. The number of sequence changes is read afresh before each click, so a click that
    // reports twice, or not at all, is caught at the switch concerned.
    for (const int on : {1, 0}) {
        for (const auto& s : switches) {
            SCOPED_TRACE(testing::Message() << s.id << " to " << on);
            const qsizetype changes = shown.host.SequenceChanges().size();
            shown.Click(s.id);
            EXPECT_EQ(s.setting(data), on);
            EXPECT_EQ(shown.host.SequenceChanges().size(), changes + 1);
        }
    }
    // The switches are all off again, just as when navigation was found disabled above. The
    // difference therefore comes from the clicks made in between, not from a feature being on.
    EXPECT_EQ(shown.page.IsNavigationEnabled(), 1);

    // Logging, debug mode and the mail format wait for the page to be left.
    const qsizetype changes = shown.host.SequenceChanges().size();
    shown.Click(CPage::IDC_CHECK_LOGGING);
    shown.Click(CPage::IDC_CHECK_DEBUG_MODE);
    shown.Click(CPage::IDC_RADIO_PLAIN_TEXT);
    EXPECT_EQ(shown.host.SequenceChanges().size(), changes);
    EXPECT_EQ(data->IsLoggingEnabledW(), 0);
    EXPECT_EQ(data->IsDebugMode(), 0);
    EXPECT_EQ(data->GetMailFormat(), eEmailFormatHTML);
    // Entering again makes the page be left first, and that is when the three waiting values reach
    // the document.
    shown.Enter();
    EXPECT_EQ(data->IsLoggingEnabledW(), 1);
    EXPECT_EQ(data->IsDebugMode(), 1);
    EXPECT_EQ(data->GetMailFormat(), eEmailFormatText);
}

TEST(PageFormProcessingOptions, TheMailFormatAndTheErrorAddressAsStored)
{
    const struct
    {
        // Plain numbers, cast to EEmailFormat in the loop, so that several stored values can be
        // tried. Here 3 and 2 are shown as HTML and 1 as plain text. In the first row nothing is
        // chosen, yet leaving the page still stores eEmailFormatHTML, since the format is taken
        // from the radio that is checked.
        int stored;      // the format in the document
        unsigned click;  // the radio the user chooses; 0 for none
        bool showsHtml;  // what the page shows
        int storedAfter; // what leaving the page stores
        const char* typed;
        const char* errorAfter;
    } cases[] = {
        {3, 0, true, eEmailFormatHTML, "", ""},
        {2, CPage::IDC_RADIO_PLAIN_TEXT, true, eEmailFormatText, "   ", ""},
        {1, 0, false, eEmailFormatText, "  ops@example.org ", "ops@example.org"},
        {1, CPage::IDC_RADIO_HTML, false, eEmailFormatHTML, "a@example.org;b@example.org",
         "a@example.org;b@example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " " << c.click);
        SProcessingPage shown;
        CServerSideData* data = shown.document.data.GetServerSideData();
        data->SetMailFormat(EEmailFormat(c.stored));
        // An old address is stored first, so the rows expecting an empty one prove that leaving
        // the page clears it, not that it was empty all along.
        data->SetErrorEmail("old@example.org");
        shown.Enter();
        EXPECT_EQ(shown.Control<QRadioButton>(CPage::IDC_RADIO_HTML)->isChecked(), c.showsHtml);
        EXPECT_EQ(shown.Control<QRadioButton>(CPage::IDC_RADIO_PLAIN_TEXT)->isChecked(), !c.showsHtml);
        if (c.click)
            shown.Click(c.click);
        auto* edit = shown.Control<QLineEdit>(CPage::IDC_EDIT_ERROR_EMAIL);
        // The edit already shows the old address, and keyClicks would add to it. For the first row
        // no key is sent at all, so the cleared edit itself is what gets stored.
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        shown.Enter();
        EXPECT_EQ(int(data->GetMailFormat()), c.storedAfter);
        EXPECT_EQ(data->GetErrorEmail(), c.errorAfter);
    }
}

TEST(PageFormProcessingOptions, TheAddressBookFillsTheErrorAddressAndTheLinkOpensItsHelpPage)
{
    // The book is a user setting, not part of the document, with a semicolon between its entries.
    // It and the site address outlive the page, which is why both are undone at the end of the
    // test.
    CQletConfigControl().SaveUserSettingValue(CDlgAddressbook::kBookKey,
                                              "Ann <ann@example.org>;Ops <ops@example.org>");
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    SProcessingPage shown;
    shown.Enter();
    // The answer has to be queued before the click, because the dialog runs inside it. The ASSERT
    // in the lambda leaves just the lambda, not the test.
    BvnTestPrompts().QueueDialog([](QDialog* d) {
        EXPECT_EQ(d->objectName(), QString::number(CDlgAddressbook::IDD));
        auto* list = d->findChild<CReportCtrl*>();
        ASSERT_NE(list, nullptr);
        // Rows count from 0, so 1 is the Ops entry, the one expected in the edit afterwards.
        list->SelectItem(1);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::mouseClick(d->findChild<QWidget*>(QString::number(IDOK)), Qt::LeftButton);
    });
    shown.Click(CPage::IDC_BUTTON_ADDRESS_BOOK);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::Dialog);
    EXPECT_EQ(shown.Control<QLineEdit>(CPage::IDC_EDIT_ERROR_EMAIL)->text(), "Ops <ops@example.org>");

    auto* link = shown.Control<CQletHyperLink>(CPage::IDC_LINK_MORE_INFO);
    EXPECT_EQ(link->text(), "( More Info )");
    // The link holds no address of its own; what the opener receives starts with the MakerSiteURL
    // value set above.
    EXPECT_TRUE(link->GetURL().isEmpty());
    shown.Click(CPage::IDC_LINK_MORE_INFO);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/extension-module.html");
    EXPECT_EQ(shown.page.IsControlHavingCustomCtlColor(CPage::IDC_LINK_MORE_INFO), 1);
    EXPECT_EQ(shown.page.IsControlHavingCustomCtlColor(CPage::IDC_EDIT_ERROR_EMAIL), 0);
    BvnRemoveAppSettingValue("MakerSiteURL");
    CQletConfigControl().SaveUserSettingValue(CDlgAddressbook::kBookKey, "");
}

TEST(PageFormProcessingOptions, TheControlsStayCentredAtTheTopOfAWiderPage)
{
    SProcessingPage shown;
    shown.Enter();
    QWidget& page = shown.page;
    const QList<QWidget*> groups = {shown.Control(CPage::IDC_GROUP_FEATURES),
                                    shown.Control(CPage::IDC_GROUP_EMAIL),
                                    shown.Control(CPage::IDC_GROUP_ERRORS)};
    QList<QRect> before;
    for (QWidget* group : groups)
        before.append(group->geometry());
    const QRect link = shown.Control(CPage::IDC_LINK_MORE_INFO)->geometry();

    // The page grows by 120 in width, and half of that, 60, is how far the groups must move to
    // stay centred. The extra 40 in height must not move them, hence the 0 in translated(60, 0).
    page.resize(page.width() + 120, page.height() + 40);
    // Lets pending layout events run before the positions are compared.
    QApplication::processEvents();
    for (int i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i]->geometry(), before[i].translated(60, 0));
    }
    // A widget's geometry is relative to its parent, and within its parent the link must not move.
    EXPECT_EQ(shown.Control(CPage::IDC_LINK_MORE_INFO)->geometry(), link);
}

TEST(PageFormProcessingOptions, ThePageNamesItselfAndNeedsServerSideProcessing)
{
    SProcessingPage shown;
    SetSomeProcessingSettings(shown.document.data.GetServerSideData());
    shown.Enter();
    CPage& page = shown.page;
    EXPECT_EQ(page.objectName(), "7620");
    EXPECT_EQ(page.GetLabel(), "Form Processing \nOptions");
    EXPECT_EQ(shown.host.Titles().last().title, "Select Form Processing Options");
    EXPECT_EQ(shown.host.Titles().last().icon, 2299u);
    QString help;
    ASSERT_TRUE(shown.host.GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "form-proc-options-page.html");
    EXPECT_FALSE(BvnSaveWidgetPicture(&shown.host, "stepdeck").isEmpty());

    // The page is not entered again between the two values, so its answer has to come from the
    // document as it stands at the time of the call.
    for (const int serverSide : {1, 0}) {
        shown.document.data.SetFormOptions(eLookNFeelStandard, serverSide);
        EXPECT_EQ(page.IsPageEnabled(), serverSide);
    }
}
