// The older general-properties page on the test host: the form name check in
// both directions, the choices stored at once and what the page stores when
// it is left.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FormData.h"
#include "PageCreateForm.h"
#include "PageFormProcessingOptions.h"
#include "RecordingPrompts.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "testsettings.h"

namespace {
using SGeneralPage = SPageBetweenSamples<CPageCreateForm>;
using EGeneralId = CPageCreateForm::EControlId;

// Replaces the name in the page's name field as the user types it.
void TypeFormName(SGeneralPage& shown, const QString& name)
{
    // The field is emptied first because the key clicks add to the text it already holds. Tests
    // that leave the page by moving forward need a name that passes the check, which is why they
    // call this even when the name is not their subject.
    auto* edit = shown.Control<CXEdit>(CPageCreateForm::IDC_EDIT_FORM_NAME);
    edit->clear();
    QTest::keyClicks(edit, name);
}

// The checked radio of each group of the page, by id; 0 for none.
QList<unsigned> CheckedGeneralRadios(SGeneralPage& shown)
{
    // The order of the groups is the order of the result: method, look, processor, template. The
    // expected lists in the tests are compared by position, so they must follow it.
    const QList<QList<unsigned>> groups = {
        {CPageCreateForm::IDC_RADIO_METHOD_GET, CPageCreateForm::IDC_RADIO_METHOD_POST},
        {CPageCreateForm::IDC_RADIO_LOOK_STANDARD, CPageCreateForm::IDC_RADIO_LOOK_CUSTOM,
         CPageCreateForm::IDC_RADIO_LOOK_NONE},
        {CPageCreateForm::IDC_RADIO_OWN_PROCESSOR, CPageCreateForm::IDC_RADIO_OTHER_PROCESSOR},
        {CPageCreateForm::IDC_RADIO_TEMPLATE_YES, CPageCreateForm::IDC_RADIO_TEMPLATE_NO}};
    QList<unsigned> checked;
    for (const QList<unsigned>& group : groups) {
        // A group with nothing checked still adds its 0, so the result has four entries in every
        // case. If two radios of a group were checked at once, the later one in the list would be
        // reported.
        unsigned chosen = 0;
        for (unsigned id : group) {
            if (shown.Control<QRadioButton>(id)->isChecked())
                chosen = id;
        }
        checked.append(chosen);
    }
    return checked;
}
} // namespace

// Each name is tried on a fresh page, once forward and once back, which makes twelve runs. A name
// that passes must lead to the neighbouring page without a prompt. A refused one must show one
// message, keep the page current, put the focus in the name field and leave the document
// unchanged.
TEST(PageCreateForm, AFormNameIsCheckedInBothDirectionsAndARefusalFocusesTheName)
{
    const QString characters = "The form name can contain only the letters a-z and A-Z, "
                               "the digits 0-9 and _ (underscore). The first character should not be a digit";
    // Blanks at the ends don't count: three blanks get the same message as an empty name, and "
    // Contact_2 " passes. A blank inside, as in "my form", is refused as a wrong character. A
    // digit is refused at the start, as in "1abc", but passes later, as in "_a1".
    const struct
    {
        const char* name;
        QString message; // empty: the name passes
    } cases[] = {
        {"   ", "Please provide the form name."},
        {"", "Please provide the form name."},
        {"1abc", characters},
        {"my form", characters},
        {"_a1", ""},
        {"  Contact_2 ", ""},
    };
    for (const auto& c : cases) {
        for (const bool back : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (back ? " back" : " forward"));
            // The recorder is shared by all the runs, so without the reset the count of one record
            // below would include messages from earlier names.
            BvnTestPrompts().Reset();
            SGeneralPage shown;
            shown.Enter();
            ASSERT_TRUE(shown.IsCurrent());
            TypeFormName(shown, QString::fromUtf8(c.name));
            // With the focus left in the name field, the focus check after a refusal would pass
            // even if the page did nothing.
            shown.host.setFocus(); // away from the name field
            // The answer has to be waiting before the button is pressed, because the message box
            // comes up during the press.
            if (!c.message.isEmpty())
                BvnTestPrompts().QueueButton(IDOK);
            shown.Press(back ? CWizsheetUIInterface::ButtonBack : CWizsheetUIInterface::ButtonNext);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
                EXPECT_EQ(shown.host.GetSheetHandler().GetCurrentPage(), back ? &shown.before : &shown.after);
                continue;
            }
            // This stops the test when no message was recorded, since the next lines read the last
            // record.
            ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.message);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.Answers(), QList<int>{IDOK});
            EXPECT_TRUE(shown.IsCurrent());
            EXPECT_TRUE(shown.page.isVisible());
            EXPECT_EQ(shown.host.focusWidget(), shown.Control(CPageCreateForm::IDC_EDIT_FORM_NAME));
            EXPECT_EQ(shown.document.data.GetFormName(), "") << "a refused page is not stored";
        }
    }
}

// The first Enter brings the page up and the second one leaves it forward, which stores it. The
// name is typed as " contact " and must arrive in the document as "contact".
TEST(PageCreateForm, TheNameIsStoredWithoutTheBlanksAtItsEnds)
{
    SGeneralPage shown;
    shown.Enter();
    TypeFormName(shown, " contact ");
    shown.Enter();
    ASSERT_FALSE(shown.IsCurrent());
    EXPECT_EQ(shown.document.data.GetFormName(), "contact");
}

// The last 0 means that neither template radio is checked yet. That group gets its choice from the
// document when the page is entered, as the next test shows.
TEST(PageCreateForm, ACreatedPageShowsTheInitialChoicesBeforeItIsEntered)
{
    SGeneralPage shown;
    // Created but not yet entered.
    EXPECT_EQ(CheckedGeneralRadios(shown), (QList<unsigned>{CPageCreateForm::IDC_RADIO_METHOD_POST,
                                                            CPageCreateForm::IDC_RADIO_LOOK_STANDARD,
                                                            CPageCreateForm::IDC_RADIO_OWN_PROCESSOR, 0}));
    // The page is not on screen yet, so isVisible would be false for both radios. isVisibleTo
    // tells whether a control would show once its page does, which separates the offered look from
    // the hidden one.
    EXPECT_TRUE(shown.Control(CPageCreateForm::IDC_RADIO_LOOK_CUSTOM)->isVisibleTo(&shown.page));
    EXPECT_FALSE(shown.Control(CPageCreateForm::IDC_RADIO_LOOK_NONE)->isVisibleTo(&shown.page));
    EXPECT_EQ(shown.page.objectName(), "7720");
}

// The document is filled before Enter because entering is what loads the controls. The rows tie
// the action address to the processor choice: with server-side processing at 1 the field and its
// label are disabled, at 0 they are enabled. Method 0 checks GET, and the 7 in the last row shows
// that a value other than 0 and 1 checks POST.
TEST(PageCreateForm, TheControlsShowTheDocumentWhenThePageIsEntered)
{
    const struct
    {
        int method, lookNFeel, serverSide, templateRequired;
        QList<unsigned> checked;
        bool actionEnabled;
    } cases[] = {
        {1,
         eLookNFeelStandard,
         1,
         0,
         {CPageCreateForm::IDC_RADIO_METHOD_POST, CPageCreateForm::IDC_RADIO_LOOK_STANDARD,
          CPageCreateForm::IDC_RADIO_OWN_PROCESSOR, CPageCreateForm::IDC_RADIO_TEMPLATE_NO},
         false},
        {0,
         eLookNFeelCustom,
         0,
         1,
         {CPageCreateForm::IDC_RADIO_METHOD_GET, CPageCreateForm::IDC_RADIO_LOOK_CUSTOM,
          CPageCreateForm::IDC_RADIO_OTHER_PROCESSOR, CPageCreateForm::IDC_RADIO_TEMPLATE_YES},
         true},
        {7,
         eLookNFeelNone,
         0,
         0,
         {CPageCreateForm::IDC_RADIO_METHOD_POST, CPageCreateForm::IDC_RADIO_LOOK_NONE,
          CPageCreateForm::IDC_RADIO_OTHER_PROCESSOR, CPageCreateForm::IDC_RADIO_TEMPLATE_NO},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method * 100 + c.lookNFeel * 10 + c.serverSide);
        SGeneralPage loaded;
        CFormData& data = loaded.document.data;
        data.SetFormName("orders");
        data.SetFormHeading("Place an order");
        data.SetFormMethod(c.method);
        data.SetFormOptions(c.lookNFeel, c.serverSide);
        data.SetActionURL("https://shop.example.org/order.php");
        data.GetOutputConfig()->SetPageTemplateRequired(c.templateRequired);
        loaded.Enter();
        EXPECT_EQ(CheckedGeneralRadios(loaded), c.checked);
        EXPECT_EQ(loaded.Control<CXEdit>(CPageCreateForm::IDC_EDIT_FORM_NAME)->text(), "orders");
        EXPECT_EQ(loaded.Control<CXEdit>(CPageCreateForm::IDC_EDIT_FORM_HEADING)->text(), "Place an order");
        // The document holds an address in every row, yet the field stays empty while it is
        // disabled. An empty field here therefore doesn't mean that the document has no address.
        EXPECT_EQ(loaded.Control<CXEdit>(CPageCreateForm::IDC_EDIT_ACTION_URL)->text(),
                  c.actionEnabled ? "https://shop.example.org/order.php" : "");
        EXPECT_EQ(loaded.Control(CPageCreateForm::IDC_EDIT_ACTION_URL)->isEnabled(), c.actionEnabled);
        EXPECT_EQ(loaded.Control(CPageCreateForm::IDC_STATIC_ACTION_URL)->isEnabled(), c.actionEnabled);
    }
}

// The processor choice reaches the document on the click itself, while the typed address gets
// there when the page is left. The test goes forward, comes back and switches to the own processor
// to see the address controls disabled again.
TEST(PageCreateForm, AnotherProcessorIsStoredAtOnceAndOffersTheActionAddress)
{
    SGeneralPage shown;
    shown.Enter();
    TypeFormName(shown, "contact");
    auto* action = shown.Control<CXEdit>(CPageCreateForm::IDC_EDIT_ACTION_URL);
    QWidget* label = shown.Control(CPageCreateForm::IDC_STATIC_ACTION_URL);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(label->isEnabled());

    shown.Click(CPageCreateForm::IDC_RADIO_OTHER_PROCESSOR);
    EXPECT_EQ(shown.document.data.NeedServerSideProcessing(), 0);
    // The list of changes grows over the whole test. It holds one entry here and two after the
    // second processor click, so typing the address and moving forward and back must not add any.
    EXPECT_EQ(shown.host.SequenceChanges().size(), 1);
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(shown.host.focusWidget(), action);

    QTest::keyClicks(action, "https://example.org/cgi-bin/mail.pl");
    EXPECT_EQ(shown.document.data.GetActionURL(), "") << "the address waits for the page to be stored";
    shown.Enter();
    EXPECT_EQ(shown.document.data.GetActionURL(), "https://example.org/cgi-bin/mail.pl");

    shown.Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_TRUE(shown.IsCurrent());
    shown.Click(CPageCreateForm::IDC_RADIO_OWN_PROCESSOR);
    EXPECT_EQ(shown.document.data.NeedServerSideProcessing(), 1);
    EXPECT_EQ(shown.host.SequenceChanges().size(), 2);
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(label->isEnabled());
}

// Template and look are stored on the click and reported as a sequence change. Method and heading
// are stored when the page is left and report nothing on the click.
TEST(PageCreateForm, TheChoicesThatDecideLaterStepsAreStoredAtOnceTheMethodWithThePage)
{
    SGeneralPage shown;
    shown.Enter();
    TypeFormName(shown, "contact");
    CFormData& data = shown.document.data;

    // Each click stores the page and tells the step list.
    const struct
    {
        unsigned id;
        int templateRequired, lookNFeel;
    } clicks[] = {
        {CPageCreateForm::IDC_RADIO_TEMPLATE_YES, 1, eLookNFeelStandard},
        {CPageCreateForm::IDC_RADIO_LOOK_CUSTOM, 1, eLookNFeelCustom},
        {CPageCreateForm::IDC_RADIO_TEMPLATE_NO, 0, eLookNFeelCustom},
        {CPageCreateForm::IDC_RADIO_LOOK_STANDARD, 0, eLookNFeelStandard},
    };
    // The rows build on one another, as all clicks go to the same page. The second row expects the
    // template value 1 left by the first, and the third expects the custom look left by the
    // second.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.id);
        // The count is taken before the click, so each click must add exactly one change, whatever
        // came before.
        const qsizetype changes = shown.host.SequenceChanges().size();
        shown.Click(c.id);
        EXPECT_EQ(data.GetOutputConfig()->IsPageTemplateRequired(), c.templateRequired);
        EXPECT_EQ(data.GetLooknFeelSupport(), c.lookNFeel);
        EXPECT_EQ(shown.host.SequenceChanges().size(), changes + 1);
        EXPECT_EQ(shown.page.IsNavigationEnabled(), 1);
    }

    // The method and heading wait for the page to be left.
    for (const auto& [id, method] : {std::pair{CPageCreateForm::IDC_RADIO_METHOD_GET, 0},
                                     std::pair{CPageCreateForm::IDC_RADIO_METHOD_POST, 1}}) {
        SCOPED_TRACE(id);
        const qsizetype changes = shown.host.SequenceChanges().size();
        // Neither radio stores a 5, so finding it after the click proves that the click left the
        // method alone. It is set while the page is already loaded, and leaving the page then
        // replaces it with 0 for GET or 1 for POST.
        data.SetFormMethod(5);
        shown.Click(id);
        EXPECT_EQ(data.GetFormMethod(), 5);
        EXPECT_EQ(shown.host.SequenceChanges().size(), changes);
        shown.Enter();
        EXPECT_EQ(data.GetFormMethod(), method);
        // Going back makes the page current again for the next round and, after the last one, for
        // typing the heading.
        shown.Press(CWizsheetUIInterface::ButtonBack);
        ASSERT_TRUE(shown.IsCurrent());
    }
    QTest::keyClicks(shown.Control(CPageCreateForm::IDC_EDIT_FORM_HEADING), "Contact us");
    EXPECT_EQ(data.GetFormHeading(), "");
    shown.Enter();
    EXPECT_EQ(data.GetFormHeading(), "Contact us");
    EXPECT_EQ(data.GetFormName(), "contact");
}

TEST(PageCreateForm, TheLinkOpensThePageTemplateHelpPage)
{
    // The expected address starts with this value, so it must be set before the link is clicked.
    // It is removed at the end to keep it out of other tests.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    SGeneralPage shown;
    shown.Enter();
    auto* link = shown.Control<CQletHyperLink>(CPageCreateForm::IDC_LINK_MORE_INFO);
    EXPECT_EQ(link->text(), "more info ...");
    // The link carries no address of its own, so the one opened by the click has to come from
    // elsewhere: the setting followed by the path of the help page.
    EXPECT_TRUE(link->GetURL().isEmpty());
    EXPECT_TRUE(link->toolTip().isEmpty());
    shown.Click(CPageCreateForm::IDC_LINK_MORE_INFO);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/page-template.html");
    EXPECT_EQ(shown.page.IsControlHavingCustomCtlColor(CPageCreateForm::IDC_LINK_MORE_INFO), 1);
    EXPECT_EQ(shown.page.IsControlHavingCustomCtlColor(CPageCreateForm::IDC_EDIT_FORM_NAME), 0);
    BvnRemoveAppSettingValue("MakerSiteURL");
}

TEST(PageCreateForm, ThePageNamesItselfAndIsForFormsThatAreNotImported)
{
    SGeneralPage shown;
    shown.document.data.SetFormName("contact");
    shown.Enter();
    CPageCreateForm& page = shown.page;
    EXPECT_EQ(page.GetLabel(), "Form: General");
    EXPECT_EQ(shown.host.Titles().last().title, "Configure General Form Properties");
    EXPECT_EQ(shown.host.Titles().last().icon, 2291u);
    QString help;
    // The sheet handler is asked for the help file of the current page, so the page must have been
    // entered first.
    ASSERT_TRUE(shown.host.GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "gen-form-properties.html");
    EXPECT_EQ(page.IsPageEnabled(), 1);
    EXPECT_FALSE(BvnSaveWidgetPicture(&shown.host, "stepdeck").isEmpty());

    // The page is not entered again after this change. IsPageEnabled must follow the document's
    // present state, going from 1 to 0.
    shown.document.data.SetIsParsed(1);
    EXPECT_EQ(page.IsPageEnabled(), 0);
}

// Both pages are built directly on the document, without a host, and no window is created for
// them. Load and Save must then do nothing: a Save that wrote out missing or empty controls would
// overwrite the values set here, which are compared at the end.
TEST(PageCreateForm, OlderPagesWithoutTheirWindowsNeitherStoreNorLoad)
{
    SClassFactoryScope services;
    SPageTestDocument document;
    CFormData& data = document.data;
    data.SetFormName("orders");
    data.SetFormOptions(eLookNFeelCustom, 1);
    data.GetOutputConfig()->SetPageTemplateRequired(1);
    data.GetServerSideData()->SetErrorEmail("ops@example.org");
    CPageCreateForm general(&data);
    CPageFormProcessingOptions processing(&data);
    // The list type is spelled out because the two pointers have different types, and a plain
    // braced list could not settle on the common base class.
    for (CQuilletPage* page : std::initializer_list<CQuilletPage*>{&general, &processing}) {
        SCOPED_TRACE(page->objectName().toStdString());
        page->Load(&data);
        page->Save(&data);
        EXPECT_EQ(page->IsNavigationEnabled(), 0);
    }
    EXPECT_EQ(data.GetFormName(), "orders");
    EXPECT_EQ(data.GetLooknFeelSupport(), eLookNFeelCustom);
    EXPECT_EQ(data.GetOutputConfig()->IsPageTemplateRequired(), 1);
    EXPECT_EQ(data.GetServerSideData()->GetErrorEmail(), "ops@example.org");
}
