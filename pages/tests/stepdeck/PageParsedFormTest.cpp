// The options step of a form imported from an HTML page, in a project's
// wizard: what it shows, and how each choice is stored at once and changes
// the steps.
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "FormData.h"
#include "OutputConfig.h"
#include "PageParsedForm.h"
#include "ProjectTestWizard.h"
#include "QletConfigControl.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// Starts a test wizard on the options step, clicks its real controls and compares three things:
// the state of the controls, the options stored in the form data, and the step states that the
// wizard's host records. The form data has to be filled before the wizard starts, because the page
// takes its first state from it. Tests that need other starting data for each table row build
// their own wizard instead of using the fixture's. The blending setting lives outside the wizard,
// so it is written before the start and reset after the test.
constexpr int kOptionsStep = CQuilletPageContainer::kParsedFormIndex;
using COptionsPage = CPageParsedForm;

// Controls are found by their numeric id, which serves as the object name. A missing one is only
// recorded as a failure and comes back as null, so a caller that goes on to use the pointer has to
// check it.
template <class T = QWidget> T* OptionsControl(COptionsPage* page, unsigned id)
{
    T* control = page->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Clicks a radio button or check box on its mark, as a user does.
void ClickOption(COptionsPage* page, unsigned id)
{
    QWidget* control = OptionsControl(page, id);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << id;
    // Qt accepts a click on these buttons only over the mark and its label, so the centre of a
    // wide control could miss. Six pixels from the left edge lands on the mark.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

bool IsOptionChecked(COptionsPage* page, unsigned id)
{
    auto* button = OptionsControl<QAbstractButton>(page, id);
    return button && button->isChecked();
}

// The stored form options as "look/server side".
QString StoredOptions(CFormData& data)
{
    // For the fixture's starting values, look 1 with server side 1, the result is "1/1".
    int look = 0;
    int serverSide = 0;
    data.GetFormOptions(look, serverSide);
    return QStringLiteral("%1/%2").arg(look).arg(serverSide);
}

// The user setting "EnableBlendingOption"; empty removes it.
void SetOptionsBlending(const QString& value)
{
    ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue("EnableBlendingOption", value));
}

// An imported form named "imported" with server-side processing and the
// standard look.
class ParsedFormPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_wizard.Data().SetFormName("imported");
        m_wizard.Data().SetIsParsed(1);
        // The look comes first, then server-side processing, the same order in which StoredOptions
        // prints them.
        m_wizard.Data().SetFormOptions(1, 1);
    }
    // Runs even when an assertion has ended the test body early, so a blending value does not
    // depend on the test reaching its last line.
    void TearDown() override { BvnResetSettings(); }

    COptionsPage* Start()
    {
        // EXPECT is used because ASSERT needs a function that returns void. The tests therefore
        // check the returned page for null themselves.
        EXPECT_TRUE(m_wizard.Start());
        EXPECT_EQ(m_wizard.GetCurrentIndex(), kOptionsStep);
        return m_wizard.Page<COptionsPage>(kOptionsStep);
    }

    CProjectTestWizard m_wizard;
};
} // namespace

TEST_F(ParsedFormPage, AnImportedFormStartsHereWithItsNameReadOnly)
{
    // The template box is shown only with this setting in place; the "setting missing" row further
    // down covers the hidden case.
    SetOptionsBlending("1");
    COptionsPage* page = Start();
    ASSERT_NE(page, nullptr);
    auto* name = OptionsControl<CXEdit>(page, COptionsPage::IDC_EDIT_FORM_NAME);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "imported");
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_TRUE(IsOptionChecked(page, COptionsPage::IDC_RADIO_SERVER_SIDE));
    EXPECT_TRUE(IsOptionChecked(page, COptionsPage::IDC_RADIO_LOOK_STANDARD));
    // The control exists but is hidden: OptionsControl finds hidden children too, and it would
    // fail if there were none.
    EXPECT_FALSE(OptionsControl(page, COptionsPage::IDC_RADIO_LOOK_NONE)->isVisible());
    EXPECT_TRUE(OptionsControl(page, COptionsPage::IDC_CHECK_PAGE_TEMPLATE)->isVisible());
    // text() returns the raw label, so the mnemonic ampersand, the double space and the line break
    // all have to match.
    EXPECT_EQ(OptionsControl<QAbstractButton>(page, COptionsPage::IDC_RADIO_NO_SERVER_SIDE)->text(),
              "No s&erver side processing  support required. \nJust add validations");

    EXPECT_EQ(page->objectName(), "7624");
    EXPECT_EQ(page->GetLabel(), "Form: General");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Select General Options");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 2291u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "general-options.html");

    // The group stays centred in the page.
    QWidget* group = OptionsControl(page, COptionsPage::IDC_GROUP_OPTIONS);
    // QRect::center() rounds to whole pixels, so two centred rectangles may differ slightly; 2
    // pixels are allowed.
    EXPECT_NEAR(group->geometry().center().x(), page->rect().center().x(), 2);
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "options").isEmpty());

    // A form that is not imported never shows the step.
    m_wizard.Data().SetIsParsed(0);
    // The page is neither reloaded nor entered again here, so the answer has to come from the
    // current form data.
    EXPECT_EQ(page->IsPageEnabled(), 0);
}

TEST_F(ParsedFormPage, ServerSideChoicesAreStoredAtOnceAndSwitchTheSteps)
{
    COptionsPage* page = Start();
    ASSERT_NE(page, nullptr);
    // The row order matters: the fixture starts with server side 1, so the first click really
    // switches it off and the second switches it on again.
    const struct
    {
        unsigned radio;
        const char* stored;
        char generateCode; // the generate-code step enabled
        char processing;   // the processing steps enabled
    } cases[] = {
        {COptionsPage::IDC_RADIO_NO_SERVER_SIDE, "1/0", '1', '0'},
        {COptionsPage::IDC_RADIO_SERVER_SIDE, "1/1", '0', '1'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        const qsizetype changes = m_wizard.Host().SequenceChanges().size();
        ClickOption(page, c.radio);
        EXPECT_EQ(StoredOptions(m_wizard.Data()), c.stored);
        // Exactly one more entry is allowed: a click that told the steps twice would fail just as
        // one that told them nothing.
        ASSERT_EQ(m_wizard.Host().SequenceChanges().size(), changes + 1) << "the steps are told once";
        // The recorded string holds one character for each step, at the step's index. After the
        // click on no server side, the generate-code step reads '1' and both processing steps read
        // '0'.
        const QString states = m_wizard.Host().SequenceChanges().last();
        EXPECT_EQ(states[CQuilletPageContainer::kGenerateCodeIndex], c.generateCode) << states.toStdString();
        for (int step :
             {CQuilletPageContainer::kProcessingOptionsIndex, CQuilletPageContainer::kTakeTheCodeIndex})
            EXPECT_EQ(states[step], c.processing) << step << ": " << states.toStdString();
    }
}

TEST_F(ParsedFormPage, TheTemplateBoxFollowsServerSideProcessingAndIsWrittenEvenHidden)
{
    // All rows store the template as required. With server side 0 the box still loads unchecked,
    // and without the setting it is hidden but loads checked.
    const struct
    {
        const char* name;
        const char* blending;
        int serverSide;
        int required;
        bool shown;
        bool loadedChecked;
    } cases[] = {
        {"client side only", "1", 0, 1, true, false},
        {"server side", "1", 1, 1, true, true},
        {"setting missing", "", 1, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOptionsBlending(c.blending);
        // A new wizard for each row, started after the setting is written, so nothing loaded for
        // an earlier row remains.
        CProjectTestWizard wizard;
        wizard.Data().SetIsParsed(1);
        wizard.Data().SetFormOptions(1, c.serverSide);
        COutputConfig* output = wizard.Data().GetOutputConfig();
        output->SetPageTemplateRequired(c.required);
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<COptionsPage>(kOptionsStep);
        ASSERT_NE(page, nullptr);
        auto* box = OptionsControl<CXCheckBox>(page, COptionsPage::IDC_CHECK_PAGE_TEMPLATE);
        EXPECT_EQ(box->isVisible(), c.shown);
        EXPECT_EQ(box->isChecked(), c.loadedChecked);
        // Changed behind the page's back: the next store writes the box.
        output->SetPageTemplateRequired(c.loadedChecked ? 0 : 1);
        // A click on a look radio, not on the box, triggers the store. In the first row the data
        // was just set to 1 and the box is clear, so the store must bring it back to 0.
        ClickOption(page, COptionsPage::IDC_RADIO_LOOK_CUSTOM);
        EXPECT_EQ(output->IsPageTemplateRequired(), c.loadedChecked ? 1 : 0);
        EXPECT_EQ(StoredOptions(wizard.Data()), QStringLiteral("2/%1").arg(c.serverSide));
        if (c.shown) {
            const qsizetype changes = wizard.Host().SequenceChanges().size();
            ClickOption(page, COptionsPage::IDC_CHECK_PAGE_TEMPLATE);
            // The box now has the opposite of its loaded state: in the first row it becomes
            // checked, 1 is stored and the template step reads '1'.
            EXPECT_EQ(output->IsPageTemplateRequired(), c.loadedChecked ? 0 : 1);
            ASSERT_EQ(wizard.Host().SequenceChanges().size(), changes + 1);
            EXPECT_EQ(wizard.Host().SequenceChanges().last()[CQuilletPageContainer::kPageTemplateIndex],
                      c.loadedChecked ? '0' : '1');
        }
    }
}

TEST_F(ParsedFormPage, AnUnknownLookValueLeavesTheRadiosAndIsReplacedOnTheNextStore)
{
    // Look 5 matches no radio. Loaded after 2, it leaves the custom radio checked; loaded first,
    // it leaves the standard one.
    const struct
    {
        const char* name;
        int firstLook; // stored before the step is entered
        unsigned checkedAfterUnknown;
        const char* storedAfterClick;
    } cases[] = {
        {"custom before", 2, COptionsPage::IDC_RADIO_LOOK_CUSTOM, "2/0"},
        {"unknown from the start", 5, COptionsPage::IDC_RADIO_LOOK_STANDARD, "1/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectTestWizard wizard;
        wizard.Data().SetIsParsed(1);
        wizard.Data().SetFormOptions(c.firstLook, 1);
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<COptionsPage>(kOptionsStep);
        ASSERT_NE(page, nullptr);
        wizard.Data().SetFormOptions(5, 1);
        // Loads the page a second time by hand, after the data has changed underneath it, so the
        // radios still hold the choice of the first load.
        page->Load(static_cast<CAbstractDataStore*>(&wizard.Data()));
        EXPECT_TRUE(IsOptionChecked(page, c.checkedAfterUnknown));
        EXPECT_EQ(StoredOptions(wizard.Data()), "5/1") << "loading stores nothing";
        // Only server-side processing is clicked, yet the look is written from the radios as well:
        // 5/1 becomes 2/0 in the first row and 1/0 in the second.
        ClickOption(page, COptionsPage::IDC_RADIO_NO_SERVER_SIDE);
        EXPECT_EQ(StoredOptions(wizard.Data()), c.storedAfterClick);
    }
}
