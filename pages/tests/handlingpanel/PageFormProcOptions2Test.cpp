// The processing options step in a project's wizard: what entering, the
// switches and leaving it do to the form's processing settings.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "EmailSettings.h"
#include "ExpanderControl.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "PageFormProcOptions2.h"
#include "PayPalSettings.h"
#include "ProcPageGenSettings.h"
#include "ProcPageGeneral.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "SectionHeader2.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "WindowKeys.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XPictureCtrl.h"
#include "testsettings.h"

namespace {
// Index of the step under test. The tests compare the wizard's current index with it: equal means
// the page was kept, greater that Next passed, less that Back did.
constexpr int kOptionsStep = CQuilletPageContainer::kProcessingOptionsIndex;
using COptionsPage = CPageFormProcOptions2;
using CGeneral = CProcPageGeneral;

// Finds a control by its decimal id, which is its object name. A missing control is reported as a
// failure but still returned as null, so a caller that dereferences the result crashes right after
// the message.
template <class T = QWidget> T* OptionsControl(QWidget* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks 4 pixels from the left edge at half height, where a check box or radio button has its
// indicator. The centre of a wide control could lie beyond its text and miss.
void ClickOption(QWidget* page, unsigned id)
{
    QWidget* control = OptionsControl(page, id);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
}

// The elements of the form that carry a unique-value rule, by name.
QStringList UniqueFields(CFormData& data)
{
    QStringList names;
    CFormElementContainer* elements = data.GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        // Elements may have no validation container at all, hence the null test before asking for
        // the rule.
        CFormElement* element = elements->GetElementAt(i);
        if (element->GetValidationContainer() &&
            element->GetValidationContainer()->IsPresent(eValidationUniqueField))
            names.append(element->GetName());
    }
    return names;
}

// Clicks the caption of the host's pane: expands a collapsed pane, collapses
// an expanded one. The caption's box is laid out when the header is painted.
void ClickPane(CPageFormProcOptions2* page, const char* pane)
{
    CSectionHeader2* header = nullptr;
    // A failed ASSERT leaves this helper and not the calling test, which then goes on with the
    // pane unclicked.
    ASSERT_TRUE(page->GetHost()->Find(QString::fromLatin1(pane), header)) << pane;
    header->grab();
    QTest::mouseClick(header, Qt::LeftButton, {}, header->GetCaptionBox().center().toPoint());
}

// A form with server-side processing and two text boxes.
class ProcessingOptionsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The prompt recorder is shared between tests, so answers and records left over from an
        // earlier one are dropped before the wizard is used.
        BvnTestPrompts().Reset();
        CFormData& data = m_wizard.Data();
        data.SetFormName("contact");
        // Without this flag the options step is disabled and Enter could not reach it.
        data.SetSeverSideProcessingReqd(1);
        for (const char* name : {"email", "login"}) {
            CFormElement* element = CFormElementFactory().CreateFormElement(eTextBox);
            element->SetName(QString::fromLatin1(name));
            data.GetElementContainer()->AddElement(element);
        }
    }
    void TearDown() override
    {
        BvnTestPrompts().Reset();
        // Settings such as the image folder or the help site would otherwise leak into the next
        // test, where the help link is expected to be hidden.
        BvnResetSettings();
    }

    CServerSideData* Data() { return m_wizard.Data().GetServerSideData(); }
    // Puts a unique-value rule on one of the fixture's two text boxes. The name must be "email" or
    // "login", as the element found is used without a null check.
    void AddUniqueRule(const char* name)
    {
        CFormElement* field =
            m_wizard.Data().GetElementContainer()->GetElementByName(QString::fromLatin1(name));
        field->GetValidationContainer()->AddValidation(eValidationUniqueField, field);
    }
    // Moves the wizard to the options step and returns its page, or null after a recorded failure.
    // Entering already acts on the form, for instance by switching the database on for unique
    // rules, so a test prepares its data before calling this.
    COptionsPage* Enter()
    {
        EXPECT_TRUE(m_wizard.MoveTo(kOptionsStep));
        auto* page = m_wizard.Page<COptionsPage>(kOptionsStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Presses the wizard's real Next button, so the page's own checks on leaving run and may hold
    // the wizard back. Whether it moved is for the caller to test.
    void ClickNext()
    {
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    }

    CProjectTestWizard m_wizard;
};
} // namespace

TEST_F(ProcessingOptionsPage, IsTheStepOfServerSideFormsWithItsPanesCollapsedAndExpanded)
{
    EXPECT_EQ(m_wizard.Page(kOptionsStep)->IsPageEnabled(), 1);
    // The same page object answers differently once the flag changes, so the state is read from
    // the form each time and not fixed at creation.
    m_wizard.Data().SetSeverSideProcessingReqd(0);
    EXPECT_EQ(m_wizard.Page(kOptionsStep)->IsPageEnabled(), 0);
    m_wizard.Data().SetSeverSideProcessingReqd(1);

    // The settings are made before entering, so the page finds the pictures, the zone list and the
    // help site when it is set up.
    BvnSetAppSettingValue(QStringLiteral("AppImagesLocation"), QStringLiteral(BVN_RUNTIME_DIR "/images"));
    BvnSetAppSettingValue(QStringLiteral("TimeZoneListFilePath"),
                          QStringLiteral(BVN_RUNTIME_DIR "/timezones/timezonelist.csv"));
    // The help link below the extension modules shows only with a help site.
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QStringLiteral("https://maker.example.org"));
    COptionsPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLabel(), "Form Processing \nOptions");
    // The pictures beside the groups are the installed ones.
    for (unsigned id : {CGeneral::IDC_PICTURE_CONFIRM, CGeneral::IDC_PICTURE_EMAIL,
                        CGeneral::IDC_PICTURE_DATABASE, CGeneral::IDC_PICTURE_PAYMENT})
        EXPECT_FALSE(OptionsControl<CXPictureCtrl>(page, id)->GetImage().isNull()) << id;
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Select Form Processing Options");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 2299u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "form-proc-options-page.html");
    EXPECT_EQ(page->objectName(), "6079");

    // The link opens its help page through the opener.
    BvnTestOpener().Reset();
    ClickOption(page, CGeneral::IDC_LINK_EXTENSION_MODULES);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/extension-module.html");

    // The host lies where the placeholder was, as wide, and grows with the page.
    CExpanderControl* host = page->GetHost();
    QWidget* place = OptionsControl(page, COptionsPage::IDC_STATIC_PLACE);
    EXPECT_TRUE(place->isHidden());
    EXPECT_EQ(host->width(), place->width());
    const int height = host->height();
    page->resize(page->width(), page->height() + 100);
    // Layout changes are delivered as events, so they are processed before the new height is read.
    QApplication::processEvents();
    EXPECT_EQ(host->height(), height + 100);
    // Back to the old size, so that the pictures and clicks below see the usual layout.
    page->resize(page->width(), page->height() - 100);
    QApplication::processEvents();

    EXPECT_TRUE(OptionsControl(page, CGeneral::IDC_CHECK_CONFIRM_PAGE)->isVisible());
    EXPECT_FALSE(OptionsControl(page, CProcPageGenSettings::IDC_COMBO_TIME_ZONE)->isVisible());
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "handlingpanel", "collapsed").isEmpty());
    // From the bottom up, so that no expanded pane moves a header yet to click.
    for (const char* pane : {"Security", "Troubleshooting", "General Settings"}) {
        ClickPane(page, pane);
        CSectionHeader2* header = nullptr;
        ASSERT_TRUE(host->Find(QString::fromLatin1(pane), header));
        EXPECT_TRUE(header->IsExpanded()) << pane;
    }
    // The installed time-zone list, after the two fixed entries.
    auto* zones = OptionsControl<QComboBox>(page, CProcPageGenSettings::IDC_COMBO_TIME_ZONE);
    EXPECT_TRUE(zones->isVisible());
    // More than 300 entries can't come from the two fixed ones, so the list file was really read.
    EXPECT_GT(zones->count(), 300);
    EXPECT_EQ(zones->itemText(1), "UTC");
    const int berlin = zones->findText("Europe: Berlin");
    // Indexes 0 and 1 are the fixed entries; a zone from the file must come after them, and -1
    // would mean that it wasn't found.
    ASSERT_GT(berlin, 1);
    // Home selects index 0, and one Down for each step then ends on Berlin's index. The keys take
    // the path of a user's choice, which setCurrentIndex would bypass.
    QTest::keyClick(zones, Qt::Key_Home);
    for (int i = 0; i < berlin; ++i)
        QTest::keyClick(zones, Qt::Key_Down);
    ClickNext();
    // Leaving the page stores the zone's identifier, "Europe/Berlin", and not the "Europe: Berlin"
    // shown in the list.
    EXPECT_EQ(Data()->GetDefaultTimeZone(), "Europe/Berlin");
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kOptionsStep);
    // Coming back must map the stored identifier to the same entry again.
    EXPECT_EQ(zones->currentIndex(), berlin);
    // Made taller for the picture, to give the expanded panes room.
    host->resize(host->width(), 820);
    EXPECT_FALSE(BvnSaveWidgetPicture(host, "handlingpanel", "expanded").isEmpty());
}

// Every section opens from the keyboard: Tab reaches its header, which a
// screen reader hears by its title, collapsed or expanded; Space or Return
// opens it and Tab goes on into its settings.
TEST_F(ProcessingOptionsPage, EverySectionOpensWithTheKeyboardAndTabReachesItsSettings)
{
    BvnSetAppSettingValue(QStringLiteral("TimeZoneListFilePath"),
                          QStringLiteral(BVN_RUNTIME_DIR "/timezones/timezonelist.csv"));
    COptionsPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Key focus needs an active window; without the wait, the Tab presses could go nowhere.
    m_wizard.Host().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_wizard.Host()));
    // A known starting point above the panes, from which Tab walks down to the headers in the
    // order of the table.
    OptionsControl(page, CGeneral::IDC_CHECK_CONFIRM_PAGE)->setFocus();

    // Both opening keys are covered across the panes. A setting of 0 skips the search for a
    // particular control.
    const struct
    {
        const char* pane;
        Qt::Key key;
        unsigned setting; // a control of the pane that Tab then reaches
    } panes[] = {
        {"General Settings", Qt::Key_Space, CProcPageGenSettings::IDC_COMBO_TIME_ZONE},
        {"Troubleshooting", Qt::Key_Return, 0},
        {"Security", Qt::Key_Space, 0},
    };
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.pane);
        // The cast gives null if Tab ended on something other than a section header, so the name
        // alone isn't enough to pass.
        auto* header = qobject_cast<CSectionHeader2*>(BvnTabToNamed(QString::fromLatin1(pane.pane)));
        ASSERT_NE(header, nullptr);
        // The same accessible object is asked before and after the key, which shows that its state
        // follows the header and isn't a copy from the time of the query.
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(header);
        EXPECT_TRUE(heard->state().collapsed);
        QTest::keyClick(header, pane.key);
        EXPECT_TRUE(header->IsExpanded());
        EXPECT_TRUE(heard->state().expanded);
        EXPECT_FALSE(heard->state().collapsed);
        // The next Tab goes into the pane.
        QTest::keyClick(header, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        // Headers lie side by side in one parent. Had Tab skipped the pane and gone to the next
        // header, both parents would be equal.
        EXPECT_NE(next->parentWidget(), header->parentWidget()) << next->metaObject()->className();
        if (pane.setting) {
            QWidget* setting = OptionsControl(page, pane.setting);
            // Gives up after 10 Tabs, so an unreachable control fails the test instead of looping.
            EXPECT_EQ(BvnTabUntil([setting](QWidget* focus) { return focus == setting; }, 10), setting);
            EXPECT_TRUE(setting->isVisible());
            // In view in the scrolled host.
            const QRect shown(setting->mapTo(page->GetHost(), QPoint(0, 0)), setting->size());
            EXPECT_TRUE(page->GetHost()->rect().contains(shown));
        }
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "handlingpanel", "keyboard-opened").isEmpty());
}

TEST_F(ProcessingOptionsPage, EachSwitchIsStoredAtOnceAndTellsTheSteps)
{
    using Reader = bool (*)(CServerSideData*);
    // Pairs each check box with a reader of the setting behind it. The readers turn getters of
    // differing return types into a plain bool; the database counts as on for any value but 0,
    // while the other numeric ones must be exactly 1.
    const struct
    {
        unsigned id;
        Reader read;
    } switches[] = {
        {CGeneral::IDC_CHECK_CONFIRM_PAGE,
         [](CServerSideData* d) { return d->IsShowConfirmPageEnabled() == 1; }},
        {CGeneral::IDC_CHECK_FORM_MAIL, [](CServerSideData* d) { return d->IsFormMailEnabled() == 1; }},
        {CGeneral::IDC_CHECK_AUTO_RESPONSE,
         [](CServerSideData* d) { return d->IsAutoResponseEnabled() == 1; }},
        {CGeneral::IDC_CHECK_DATABASE, [](CServerSideData* d) { return d->IsSimpleDBEnabled() != 0; }},
        {CGeneral::IDC_CHECK_DATA_FILE, [](CServerSideData* d) { return d->IsSave2FileEnabled() == 1; }},
        {CGeneral::IDC_CHECK_PAYPAL,
         [](CServerSideData* d) { return d->GetIntegratedWebServices()->IsPayPalStdEnabled(); }},
        {CGeneral::IDC_CHECK_EXTENSION_MODULES,
         [](CServerSideData* d) { return d->IsExtensionModulesEnabled() == 1; }},
    };
    COptionsPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // No help site is configured: the help link below the switches is hidden.
    EXPECT_TRUE(OptionsControl(page, CGeneral::IDC_LINK_EXTENSION_MODULES)->isHidden());
    for (const auto& s : switches) {
        SCOPED_TRACE(s.id);
        auto* check = OptionsControl<CXCheckBox>(page, s.id);
        // The starting value is read and not assumed, so the test holds whatever the defaults are.
        const bool before = s.read(Data());
        EXPECT_EQ(check->isChecked(), before);
        // The host records each notice that the sequence of steps may have changed; one click must
        // add exactly one.
        const qsizetype changes = m_wizard.Host().SequenceChanges().size();
        ClickOption(page, s.id);
        EXPECT_EQ(s.read(Data()), !before);
        EXPECT_EQ(m_wizard.Host().SequenceChanges().size(), changes + 1);
        // The second click checks the way back and leaves the data as found for the next row.
        ClickOption(page, s.id);
        EXPECT_EQ(s.read(Data()), before);
    }
}

TEST_F(ProcessingOptionsPage, AUniqueRuleSwitchesTheDatabaseOnAndLeavingWithoutItAsks)
{
    AddUniqueRule("email");
    AddUniqueRule("login");
    // Switched off before entering, so that the page has to turn it on itself because of the two
    // rules.
    Data()->EnableSimpleDB(0);
    COptionsPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(Data()->IsSimpleDBEnabled(), 0);
    EXPECT_TRUE(OptionsControl<CXCheckBox>(page, CGeneral::IDC_CHECK_DATABASE)->isChecked());
    // Switching the database on by entering is announced to the wizard as well, just like a click.
    ASSERT_FALSE(m_wizard.Host().SequenceChanges().isEmpty());

    ClickOption(page, CGeneral::IDC_CHECK_DATABASE);
    EXPECT_EQ(Data()->IsSimpleDBEnabled(), 0);
    // "OK" keeps the page.
    BvnTestPrompts().QueueButton(IDCUSTOM1 + 1);
    ClickNext();
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kOptionsStep);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SMessageBox& box = BvnTestPrompts().Last().messageBox;
    EXPECT_EQ(box.caption, "'Unique' validation requires DB");
    EXPECT_EQ(box.text, CGeneral::kUniqueText);
    EXPECT_EQ(box.icon, EMessageIcon::Warning);
    EXPECT_EQ(box.customButtons, (QStringList{"Remove 'Unique' Validations", "OK"}));
    EXPECT_EQ(box.defaultButton, 1);
    // Staying on the page must leave both rules in place.
    EXPECT_EQ(UniqueFields(m_wizard.Data()), (QStringList{"email", "login"}));

    // Back passes without asking.
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    EXPECT_LT(m_wizard.GetCurrentIndex(), kOptionsStep);
    // Still the one record from Next: going back added none.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);
    ASSERT_TRUE(m_wizard.MoveTo(kOptionsStep));
    // Entering again switched the database on; off once more, then the rules go.
    ClickOption(page, CGeneral::IDC_CHECK_DATABASE);
    BvnTestPrompts().QueueButton(IDCUSTOM1);
    ClickNext();
    EXPECT_GT(m_wizard.GetCurrentIndex(), kOptionsStep);
    EXPECT_EQ(BvnTestPrompts().Records().size(), 2);
    // The chosen button removes the rules from both fields, which settles the conflict, so the
    // wizard moves on and the database stays off.
    EXPECT_TRUE(UniqueFields(m_wizard.Data()).isEmpty());
    EXPECT_EQ(Data()->IsSimpleDBEnabled(), 0);
}

// Counterpart of the test above: with no unique rule, entering leaves the database off and Next
// has nothing to ask.
TEST_F(ProcessingOptionsPage, WithoutUniqueRulesNextPassesWithoutAsking)
{
    Data()->EnableSimpleDB(0);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(Data()->IsSimpleDBEnabled(), 0);
    ClickNext();
    EXPECT_GT(m_wizard.GetCurrentIndex(), kOptionsStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(ProcessingOptionsPage, TheMailFormatChangesTheMailsWhenThePageIsStored)
{
    // Both mails start as plain text with a line break before the field, so the conversion of the
    // break can be seen.
    Data()->SetMailFormat(eEmailFormatText);
    Data()->GetMail2OwnerObject()->SetEmailInfo(QString(), QString(), QStringLiteral("Name:\n%email%"));
    Data()->GetMail2VisitorObject()->SetEmailInfo(QString(), QString(), QStringLiteral("Thanks\n%email%"));
    COptionsPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // The format buttons lie in a pane that starts collapsed, so it is opened before the click.
    ClickPane(page, "General Settings");
    ClickOption(page, CProcPageGenSettings::IDC_RADIO_HTML);
    // Unlike the switches, the format isn't stored at once: the data keeps plain text until the
    // page is left.
    EXPECT_EQ(Data()->GetMailFormat(), eEmailFormatText);
    ClickNext();
    EXPECT_EQ(Data()->GetMailFormat(), eEmailFormatHTML);
    for (CEmailInfo* mail : {Data()->GetMail2OwnerObject(), Data()->GetMail2VisitorObject()}) {
        QString content;
        mail->GetContent(content);
        EXPECT_TRUE(content.startsWith("<html>")) << content.toStdString();
        // The line break has become a tag and the field's placeholder is kept: "Name:\n%email%"
        // now contains "<br>%email%".
        EXPECT_TRUE(content.contains("<br>%email%")) << content.toStdString();
    }
}
