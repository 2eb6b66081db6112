// The create-form step in a project's wizard: its tabs as a user clicks
// through them, what each stores in the form document and when, the form
// name's check and lock, the locale list and the date page.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "CommandEvent.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormLocale.h"
#include "OutputConfig.h"
#include "PageCreateFormEx.h"
#include "ProjectTestWizard.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "blankstartids.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
// Positions of the tabs in the sheet. kBlendTab exists only while the blending setting is "1";
// otherwise the sheet ends with kLocaleTab.
constexpr int kBasicTab = 0;
constexpr int kLookTab = 1;
constexpr int kProcessingTab = 2;
constexpr int kLocaleTab = 3;
constexpr int kBlendTab = 4;
// Positions of steps in the wizard. They index the strings in SequenceChanges(), which hold one
// character per step: '1' when the step takes part, '0' when it does not.
constexpr int kPageTemplateStep = 2;
constexpr int kGenerateCodeStep = CQuilletPageContainer::kGenerateCodeIndex;

// The control with that id on one tab (ids repeat across tabs).
template <class T = QWidget> T* TabControl(CPageCreateFormEx* page, int tab, unsigned id)
{
    // A tab other than the first gets its window when it is first shown, so tests call ShowTab
    // before they look for a control there. A missing tab or control is recorded as a failure and
    // null comes back; gtest's ASSERT macros cannot be used here because they need a function that
    // returns void.
    QWidget* tabWindow = page->GetSheet().GetPage(tab);
    EXPECT_NE(tabWindow, nullptr) << tab;
    T* control = tabWindow ? tabWindow->findChild<T*>(QString::number(id)) : nullptr;
    EXPECT_NE(control, nullptr) << tab << ": " << id;
    return control;
}

// Clicks the tab's caption; the tab is laid out as the user then sees it.
void ShowTab(CPageCreateFormEx* page, int tab)
{
    // The click goes through the real tab bar, so the tab being left stores its values just as it
    // does for a user. Several tests go back to kBasicTab merely to bring about that store.
    QTabBar* bar = page->GetSheet().GetTabControl()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    // Lets the pending show and layout events run, so that visibility and sizes can be checked
    // right after the call.
    QApplication::processEvents();
    EXPECT_EQ(page->GetSheet().GetActiveIndex(), tab);
}

// Replaces an edit's text as the user does: select all, then type.
void TypeInto(QLineEdit* edit, const QString& text)
{
    // Select all and Delete come first so that an empty text works too: it leaves the edit empty.
    // The characters then arrive one by one, and whatever listens to the edit sees each state in
    // between.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QStringList ComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The user setting "EnableBlendingOption"; empty removes it.
void SetBlendingOption(const QString& value)
{
    // A failed ASSERT_TRUE returns from this helper alone; the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue("EnableBlendingOption", value));
}

// The create-form step of a project's wizard, with a locale list file in a
// folder of its own named by "JSFilesLocation".
class CreateFormPage : public ::testing::Test
{
protected:
    // No list file is written here, so the locale list is empty unless a test calls
    // WriteLocaleList before it starts the wizard.
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        BvnSetAppSettingValue("JSFilesLocation", m_temp.path());
        // A name that passes the step's check, so that Next works in the tests that are about
        // something else.
        m_wizard.Data().SetFormName("contact");
    }
    // The settings live outside the fixture object, so they have to be reset here or the folder of
    // this test would be seen by the next one.
    void TearDown() override { BvnResetSettings(); }

    // A row holds the locale name, the name shown in the list, the first day of the week (0 for
    // Sunday, 1 for Monday) and the date format. The last two may be left out.
    void WriteLocaleList(const QByteArray& rows)
    {
        // mkpath also succeeds when the folder exists and WriteOnly truncates the file, so a test
        // may call this once per case and each call replaces the whole list.
        ASSERT_TRUE(QDir(m_temp.path()).mkpath("globalize"));
        QFile file(m_temp.filePath("globalize/langfile.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(rows);
    }

    // Starts the wizard on the step; the page.
    CPageCreateFormEx* Start()
    {
        // The wizard does not have to stop on this step: for an imported form the page comes back
        // although the wizard stands on the next one.
        EXPECT_TRUE(m_wizard.Start());
        auto* page = m_wizard.Page<CPageCreateFormEx>(CQuilletPageContainer::kCreateFormIndex);
        EXPECT_NE(page, nullptr);
        return page;
    }

    void Click(CPageCreateFormEx* page, int tab, unsigned id)
    {
        QWidget* control = TabControl(page, tab, id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible()) << id;
        // Six pixels from the left edge at half height hits the box, the radio circle or the
        // beginning of a link's text. The centre of a control that is much wider than its text
        // could miss what reacts to the mouse.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }

    // Next, as a user leaves the step; true when the step was left.
    bool PressNext()
    {
        // The result comes from the wizard's position, not from the prompts: a refused Next stays
        // on this step, whatever message was shown. A test that expects a message must queue its
        // answer before calling this.
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        return m_wizard.GetCurrentIndex() != CQuilletPageContainer::kCreateFormIndex;
    }

    // Declared before the wizard because members are destroyed in reverse order: the folder is
    // still there while the wizard is taken down.
    QTemporaryDir m_temp;
    CProjectTestWizard m_wizard;
};
} // namespace

// Runs one wizard for each value of the blending setting: removed, "0" and "1". The form document
// is filled before the start, and Next is then pressed with the Basic tab as the one tab ever
// shown, so a value that differs afterwards was written by a tab the user never saw.
TEST_F(CreateFormPage, TheSheetHasItsTabsAtTheTopCentreAndTabsThatWereNeverShownStoreNothing)
{
    // The blanks around the captions are part of the comparison. In a Qt tab caption "&&" stands
    // for one visible ampersand, and tabText() returns it with both characters.
    const QStringList fourTabs = {"  Basic   ", "  Look && Feel    ", "  Form Processing    ",
                                  "  Localization   "};
    const struct
    {
        const char* setting;
        QStringList tabs;
    } cases[] = {
        {"", fourTabs},
        {"0", fourTabs},
        {"1", fourTabs + QStringList{"  'Blending' with website    "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The setting has to be in place before the wizard is built and started, because the
        // number of tabs follows from it.
        SetBlendingOption(c.setting);
        CProjectTestWizard wizard;
        CFormData& data = wizard.Data();
        data.SetFormName("orders");
        data.SetFormOptions(eLookNFeelNone, 1);
        data.SetActionURL("https://example.org/old.php");
        data.SetFormMethod(0);
        data.GetOutputConfig()->SetPageTemplateRequired(0);
        data.GetOutputConfig()->SetFormPageGenerationMethod(3);
        data.GetLocaleInfoW()->SetLocaleName("fr-FR");
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        ASSERT_NE(page, nullptr);
        CXPropertySheet& sheet = page->GetSheet();

        QStringList captions;
        for (int i = 0; i < sheet.GetTabControl()->count(); ++i)
            captions << sheet.GetTabControl()->tabText(i);
        EXPECT_EQ(captions, c.tabs);
        EXPECT_EQ(sheet.windowTitle(), "Create Form");
        EXPECT_EQ(sheet.parentWidget(), page);
        EXPECT_FALSE(page->findChild<QWidget*>("3142")->isVisible());
        EXPECT_TRUE(sheet.isVisible());
        // Only the first tab has its window yet.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            EXPECT_EQ(sheet.GetPage(i)->IsCreated(), i == 0) << i;

        // Leaving the step stores what its shown tab holds, nothing else.
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        ASSERT_GT(wizard.GetCurrentIndex(), 0);
        // The name is the one value in this group that belongs to the shown tab. The look, the
        // processing, the output and the locale belong to tabs without a window, where a store
        // would have no controls to read.
        EXPECT_EQ(data.GetFormName(), "orders");
        EXPECT_EQ(data.GetLooknFeelSupport(), eLookNFeelNone);
        EXPECT_EQ(data.NeedServerSideProcessing(), 1);
        EXPECT_EQ(data.GetActionURL(), "https://example.org/old.php");
        EXPECT_EQ(data.GetFormMethod(), 0);
        EXPECT_EQ(data.GetOutputConfig()->IsPageTemplateRequired(), 0);
        EXPECT_EQ(data.GetOutputConfig()->GetFormPageGenerationMethod(), 3);
        EXPECT_EQ(data.GetLocaleInfoW()->GetLocaleName(), "fr-FR");
    }
}

// Goes through the five tabs and takes a picture of each, then measures the row of tabs and the
// sheet around it, and at last resizes the page to see where the sheet goes. The blending setting
// is on so that the fifth tab takes part.
TEST_F(CreateFormPage, EveryTabIsShownCentredAtTheTopOfThePageWithItsPicture)
{
    SetBlendingOption("1");
    WriteLocaleList("de-DE,German,1,dd.MM.yyyy\nfr-FR,French\n");
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    CXPropertySheet& sheet = page->GetSheet();
    EXPECT_EQ(page->objectName(), "3119");
    EXPECT_EQ(page->GetLabel(), "Form: General");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Configure General Form Properties");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 2291u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "gen-form-properties.html");

    // The pictures show the whole sheet: the test's host is as wide as a
    // designer window's page area, not the small size it starts with.
    m_wizard.Host().setFixedSize(std::max(m_wizard.Host().width(), 900), m_wizard.Host().height());
    QApplication::processEvents();
    for (int tab = 0; tab < sheet.GetPageCount(); ++tab) {
        ShowTab(page, tab);
        EXPECT_TRUE(sheet.GetPage(tab)->IsCreated());
        // The names of the tab windows in tab order. They do not rise with the position: the
        // second tab is 3118 and the last one 3116.
        EXPECT_EQ(sheet.GetPage(tab)->objectName(),
                  QString::number(QList<int>{3115, 3118, 3117, 3121, 3116}[tab]));
        EXPECT_FALSE(
            BvnSaveWidgetPicture(&m_wizard.Host(), "blankstart", QString("tab%1").arg(tab)).isEmpty());
    }

    // Every caption is whole: each tab holds its text and no tab reaches
    // past the row, which needs no scrolling. The sheet is at least as wide
    // as its usual size, and no wider than the row of tabs and its margins
    // need (it was sized by a row of tabs as wide as the widest).
    QTabBar* tabBar = sheet.GetTabControl()->tabBar();
    // The checks run after every tab was shown, with the host at its final width.
    for (int tab = 0; tab < sheet.GetPageCount(); ++tab) {
        EXPECT_TRUE(tabBar->rect().contains(tabBar->tabRect(tab))) << tab;
        // TextShowMnemonic measures the caption as it is drawn, so "Look && Feel" counts with a
        // single ampersand.
        EXPECT_GE(tabBar->tabRect(tab).width(),
                  tabBar->fontMetrics().size(Qt::TextShowMnemonic, tabBar->tabText(tab)).width())
            << tab;
    }
    EXPECT_LE(tabBar->sizeHint().width(), tabBar->width());
    // QRect::right() is left plus width minus one, hence the + 1. Two tabs that cover 0 to 99 and
    // 100 to 249 give 249 - 0 + 1 = 250.
    const int row = tabBar->tabRect(tabBar->count() - 1).right() - tabBar->tabRect(0).left() + 1;
    const QRect before = sheet.geometry();
    EXPECT_GE(before.width(), CPageCreateFormEx::kSheetWidth);
    // The upper bound is the larger of the usual width and the row with its margin, so a short row
    // still leaves the sheet at kSheetWidth.
    EXPECT_LE(before.width(),
              std::max<int>(CPageCreateFormEx::kSheetWidth, row + CPageCreateFormEx::kTabRowMargin))
        << "the row of tabs needs " << row;
    EXPECT_EQ(before.height(), CPageCreateFormEx::kSheetHeight);
    EXPECT_EQ(before.top(), CPageCreateFormEx::kSheetTop);
    // A page that is 120 wider moves a centred sheet by half of that, 60, to the right. The extra
    // height of 40 changes nothing, since the sheet keeps its distance from the top and its size.
    page->resize(page->width() + 120, page->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(sheet.geometry(), before.translated(60, 0));
    EXPECT_EQ(sheet.geometry().center().x(), page->rect().center().x());
}

// Each case types a name into a fresh wizard and presses Next. "form" is refused while "Form"
// passes, so the check for reserved words tells capitals from small letters; a name of blanks
// counts as missing and gets the same message as an empty one.
TEST_F(CreateFormPage, MovingForwardChecksTheFormNameAndRefusesWithItsMessage)
{
    const QString characters = "The form name can contain only the letters a-z and A-Z, "
                               "the digits 0-9 and _ (underscore). The first character should not be a digit";
    const struct
    {
        const char* name;
        QString message; // empty: the step is left
    } cases[] = {
        {"", "Please provide the form name."},
        {"   ", "Please provide the form name."},
        {"my form", characters},
        {"form",
         "'form' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing the case; example: "
         "'Name' instead of 'name')"},
        {"Form", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BvnTestPrompts().Reset();
        CProjectTestWizard wizard;
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        auto* name = TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_NAME);
        TypeInto(name, c.name);
        EXPECT_EQ(page->Validate(1), 1) << "moving back always passes";
        // Takes the focus off the edit, so that finding it there again after the message proves
        // that the refusal moved it.
        wizard.Host().setFocus();
        // The answer is queued first because the message box opens and is answered while the click
        // is still being handled. For the accepted name nothing is queued and no prompt may be
        // recorded.
        if (!c.message.isEmpty())
            BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
            EXPECT_NE(wizard.GetCurrentIndex(), 0);
            continue;
        }
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.message);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        EXPECT_EQ(wizard.GetCurrentIndex(), 0);
        // Asks the host for its own focus widget, which is known even while the window is not the
        // active one.
        EXPECT_EQ(wizard.Host().focusWidget(), name);
    }
}

// Next pressed with the name empty while another tab is shown: after the
// message the keys go to the form name, on its tab, not to a control of the
// tab that was shown.
TEST_F(CreateFormPage, AfterTheMissingNameMessageTheKeysGoToTheFormNameFromEveryTab)
{
    // SetUp named the form "contact", which would pass the check, so the name is emptied before
    // the start.
    m_wizard.Data().SetFormName(QString());
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    auto* name = TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_NAME);
    ASSERT_NE(name, nullptr);
    // The blending tab is left out because this test does not turn its setting on.
    for (const int tab : {kLookTab, kProcessingTab, kLocaleTab}) {
        SCOPED_TRACE(tab);
        ShowTab(page, tab);
        QWidget* onTab = nullptr;
        // Looks for the first control on the tab that a user could reach with the Tab key. Giving
        // it the focus sets up the situation in question: the keys belong to the shown tab when
        // Next is pressed.
        for (QWidget* control : page->GetSheet().GetPage(tab)->findChildren<QWidget*>())
            if (!onTab && control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
                onTab = control;
        ASSERT_NE(onTab, nullptr);
        onTab->setFocus();
        // Clears the records of the round before, so that the comparison below sees exactly one
        // message.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(BvnTestPrompts().MessageTexts(), QStringList{"Please provide the form name."});
        EXPECT_EQ(m_wizard.GetCurrentIndex(), 0);
        EXPECT_EQ(page->GetSheet().GetActiveIndex(), kBasicTab);
        EXPECT_EQ(QApplication::focusWidget(), name) << QApplication::focusWidget()->metaObject()->className();
        // Sent to whatever widget has the focus instead of straight to the edit, so the letter
        // shows where a user's typing would really go.
        QTest::keyClicks(QApplication::focusWidget(), "x");
        EXPECT_EQ(name->text(), "x");
        // Without this the next round would start with the name "x", which passes the check, and
        // no message would appear.
        name->clear();
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "blankstart", "create-form-name-missing").isEmpty());
}

// Starts with no name and sets the focus nowhere itself: the step has to hand the keys to the form
// name on its own. The typed name must then be good enough to leave the step without a prompt.
TEST_F(CreateFormPage, WhatTheUserTypesAtOnceNamesTheForm)
{
    m_wizard.Data().SetFormName(QString());
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    // Read directly after the start, before any click or setFocus in the test could move the
    // focus.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing takes the keys";
    auto* name = TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_NAME);
    EXPECT_EQ(focus, name) << focus->metaObject()->className();
    QTest::keyClicks(focus, "contact");
    EXPECT_EQ(name->text(), "contact");
    EXPECT_TRUE(PressNext()) << BvnTestPrompts().MessageTexts().join("; ").toStdString();
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_EQ(m_wizard.Data().GetFormName(), "contact");
}

// Types into a locked name at its end and in its middle, then takes the focus away, and finally
// unlocks the name to show that the same keys work again.
TEST_F(CreateFormPage, ALockedNameUndoesTheTypedCharacterAndShowsWhyUntilTheFocusLeaves)
{
    // The lock is set after SetUp has stored "contact", so the document has a name to go back to.
    m_wizard.Data().BlockFormNameUpdate(true);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    // Focus moves inside a window send focus-out only while it is active.
    page->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page->window()));
    auto* name = TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_NAME);
    ASSERT_EQ(name->text(), "contact");
    EXPECT_FALSE(QToolTip::isVisible()) << "loading the locked name is no change of the user's";
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(name->text(), "contact");
    // "contact" has seven letters, so End puts the caret at 7. The x would give "contactx" with
    // the caret at 8; taking it back restores both the text and the position.
    EXPECT_EQ(name->cursorPosition(), 7);
    EXPECT_EQ(m_wizard.Data().GetFormName(), "contact");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "The form name can not be changed now.\nTo change the form name, first do: "
                                "\"File->Save As\" from the "
                                "menu");
    // In the middle the caret stays where the character went in.
    QTest::keyClick(name, Qt::Key_Home);
    // Home and Right put the caret at 1. The y would give "cyontact" with the caret at 2, and
    // afterwards it must be at 1 again and not at the end of the text.
    QTest::keyClick(name, Qt::Key_Right);
    QTest::keyClick(name, Qt::Key_Y);
    EXPECT_EQ(name->text(), "contact");
    EXPECT_EQ(name->cursorPosition(), 1);

    // The heading edit is hidden while visual editing is on: the focus simply leaves.
    name->clearFocus();
    EXPECT_FALSE(name->hasFocus());
    // The tool tip may close a little later than the focus leaves, so this polls for up to two
    // seconds and ends as soon as the tip is gone.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));

    // Unlocked (after "Save As"), the name is the user's again.
    m_wizard.Data().BlockFormNameUpdate(false);
    // The document is unlocked while the page is open, so the lock has to be looked up at the time
    // of typing and not once when the page loads.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(name->text(), "contactx");
}

// Two wizards of their own show which controls are visible with visual editing off and on. The
// fixture's wizard then does the typing with visual editing off, since the heading edit is hidden
// otherwise.
TEST_F(CreateFormPage, TheHeadingIsStoredAsItIsTypedTheNameTrimmedAndVisualFormsHaveNoHeading)
{
    for (const int visual : {0, 1}) {
        SCOPED_TRACE(visual);
        CProjectTestWizard wizard;
        wizard.Data().SetVisualEdit(visual);
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        EXPECT_EQ(TabControl(page, kBasicTab, IDC_EDIT_FORM_HEADING)->isVisible(), visual == 0);
        EXPECT_EQ(TabControl(page, kBasicTab, IDC_STATIC_FORM_HEADING)->isVisible(), visual == 0);
        EXPECT_TRUE(TabControl(page, kBasicTab, IDC_EDIT_FORM_NAME)->isVisible());
    }

    m_wizard.Data().SetVisualEdit(0);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    // The blanks around the name are typed on purpose: "  orders " has to arrive in the document
    // as "orders".
    TypeInto(TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_NAME), "  orders ");
    TypeInto(TabControl<CXEdit>(page, kBasicTab, IDC_EDIT_FORM_HEADING), "Place an order");
    EXPECT_EQ(m_wizard.Data().GetFormHeading(), "Place an order") << "stored before the step is left";
    EXPECT_EQ(m_wizard.Data().GetFormName(), "orders");
    ASSERT_TRUE(PressNext());
    // Leaving the step stores the shown tab once more, which must not bring the blanks back.
    EXPECT_EQ(m_wizard.Data().GetFormName(), "orders");
}

// The look "none" has a radio button of its own that stays hidden, so neither of the two visible
// buttons is checked. Leaving the tab in that state must keep the value and not replace it with
// one of the visible choices.
TEST_F(CreateFormPage, TheLookIsStoredAtOnceAndAHiddenNoneIsKept)
{
    m_wizard.Data().SetLooknFeel(eLookNFeelNone);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    ShowTab(page, kLookTab);
    for (unsigned id : {IDC_RADIO_LOOK_STANDARD, IDC_RADIO_LOOK_CUSTOM})
        EXPECT_FALSE(TabControl<QRadioButton>(page, kLookTab, id)->isChecked()) << id;
    EXPECT_FALSE(TabControl(page, kLookTab, IDC_RADIO_LOOK_NONE)->isVisible());
    // Leaving the tab and the step stores 3 again.
    ShowTab(page, kBasicTab);
    // Going to the Basic tab made the Look tab store; with no visible choice the document still
    // says none.
    EXPECT_EQ(m_wizard.Data().GetLooknFeelSupport(), eLookNFeelNone);
    ShowTab(page, kLookTab);

    const struct
    {
        unsigned id;
        ELookNFeelSupport stored;
    } clicks[] = {{IDC_RADIO_LOOK_CUSTOM, eLookNFeelCustom}, {IDC_RADIO_LOOK_STANDARD, eLookNFeelStandard}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.id);
        // Counted before the click, because the comparison below wants exactly one more. A click
        // on one radio button also unchecks the other, which must not report a second change of
        // the sequence.
        const qsizetype changes = m_wizard.Host().SequenceChanges().size();
        Click(page, kLookTab, click.id);
        EXPECT_EQ(m_wizard.Data().GetLooknFeelSupport(), click.stored);
        EXPECT_EQ(m_wizard.Host().SequenceChanges().size(), changes + 1);
    }
    // A document changed elsewhere shows when the tab is shown again.
    ShowTab(page, kBasicTab);
    // The last click left Standard checked on the hidden tab, so Custom can only show up if the
    // tab loads the document again.
    m_wizard.Data().SetLooknFeel(eLookNFeelCustom);
    ShowTab(page, kLookTab);
    EXPECT_TRUE(TabControl<QRadioButton>(page, kLookTab, IDC_RADIO_LOOK_CUSTOM)->isChecked());
}

// The check box decides whether the action address is shown and whether it is kept. The box takes
// effect at once; the address and the method are checked after a change of tab, which stores them.
TEST_F(CreateFormPage, AClientSideFormKeepsItsActionAddressAndAServerSideOneNone)
{
    CFormData& data = m_wizard.Data();
    // Starts as a server-side form, so the box is unticked and the address hidden.
    data.SetSeverSideProcessingReqd(1);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    ShowTab(page, kProcessingTab);
    auto* action = TabControl<CXEdit>(page, kProcessingTab, IDC_EDIT_ACTION_URL);
    QWidget* actionLabel = TabControl(page, kProcessingTab, IDC_STATIC_ACTION_URL);
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(actionLabel->isVisible());
    EXPECT_EQ(TabControl<QLabel>(page, kProcessingTab, IDC_STATIC_ACTION_URL)->text(),
              "URL of the 'action' script (can be blank):");

    // Ticked: stored at once, and the generate-code step comes in.
    Click(page, kProcessingTab, IDC_CHECK_CLIENT_SIDE_ONLY);
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(actionLabel->isVisible());
    EXPECT_EQ(data.NeedServerSideProcessing(), 0);
    ASSERT_FALSE(m_wizard.Host().SequenceChanges().isEmpty());
    EXPECT_EQ(m_wizard.Host().SequenceChanges().last()[kGenerateCodeStep], '1');

    const struct
    {
        bool untick;
        unsigned method;
        const char* storedURL;
        int storedMethod;
    } steps[] = {
        {false, IDC_RADIO_METHOD_GET, "https://example.org/take.php", 0},
        {false, IDC_RADIO_METHOD_POST, "https://example.org/take.php", 1},
        // Unticked with the address still in the hidden edit.
        {true, IDC_RADIO_METHOD_GET, "", 0},
    };
    // Each round types the address, picks a method and leaves the tab to have both stored. The
    // third round unticks the box before it leaves: the address is then stored empty, while GET is
    // still stored as 0.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.storedURL);
        // The click toggles, so it is made only when the box is unticked. Otherwise it would hide
        // the address that is typed next.
        if (!TabControl<CXCheckBox>(page, kProcessingTab, IDC_CHECK_CLIENT_SIDE_ONLY)->isChecked())
            Click(page, kProcessingTab, IDC_CHECK_CLIENT_SIDE_ONLY);
        TypeInto(action, "https://example.org/take.php");
        Click(page, kProcessingTab, step.method);
        if (step.untick) {
            Click(page, kProcessingTab, IDC_CHECK_CLIENT_SIDE_ONLY);
            EXPECT_FALSE(action->isVisible());
            EXPECT_EQ(data.NeedServerSideProcessing(), 1);
        }
        ShowTab(page, kBasicTab);
        EXPECT_EQ(data.GetActionURL(), step.storedURL);
        EXPECT_EQ(data.GetFormMethod(), step.storedMethod);
        // Back on the tab for the next round, and after the last one for the final check of what a
        // server-side form shows.
        ShowTab(page, kProcessingTab);
    }
    // The third round left its address in the hidden edit. It is gone now because showing the tab
    // again loads the document, where the address is empty.
    EXPECT_EQ(action->text(), "") << "a server-side form shows no address";
}

// Picks locales with the keyboard and looks at three moments: the choice held by the tab, the
// document after a change of tab, and the document after Next.
TEST_F(CreateFormPage, TheLocaleListIsSortedByNameAndAChosenLocaleStartsFromItsOwnDates)
{
    // The second row has no name to show and does not get into the list. The French row has
    // neither a day nor a format and gets 0 and "M/d/yyyy". The rows are written with German
    // first, so the order checked below comes from sorting.
    WriteLocaleList("de-DE,German,1,dd.MM.yyyy\nxx,,3\nfr-FR,French\n");
    CLocaleInfo* locale = m_wizard.Data().GetLocaleInfoW();
    // Date settings of the form's own, which must not carry over to a locale chosen afterwards.
    locale->SetDateFormatEx("yyyy-MM-dd");
    locale->SetFirstDayOfWeek(3);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    ShowTab(page, kLocaleTab);
    auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
    EXPECT_EQ(ComboItems(combo), (QStringList{"French", "German"}));
    EXPECT_EQ(combo->currentIndex(), -1) << "en-US is not listed";
    // GetPage returns the common type of the tabs; the cast relies on kLocaleTab being the
    // localization tab.
    auto* tab = static_cast<CCreatePageLocalization*>(page->GetSheet().GetPage(kLocaleTab));

    combo->setFocus();
    // A letter typed into a combo box goes to an entry that begins with it, so F selects French.
    QTest::keyClick(combo, Qt::Key_F);
    ASSERT_EQ(combo->currentText(), "French");
    ASSERT_NE(tab->GetSelectedLocale(), nullptr);
    EXPECT_EQ(tab->GetSelectedLocale()->GetLocaleName(), "fr-FR");
    EXPECT_EQ(tab->GetSelectedLocale()->GetFirstDayOfWeek(), 0);
    EXPECT_EQ(tab->GetSelectedLocale()->GetDateFormatEx(), "M/d/yyyy");

    // One step down the sorted list leads from French to German.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), "German");
    ShowTab(page, kBasicTab);
    EXPECT_EQ(locale->GetLocaleName(), "en-US") << "the locale is stored with the step";
    ASSERT_TRUE(PressNext());
    EXPECT_EQ(locale->GetLocaleName(), "de-DE");
    // An empty format and a day of -1 mean that the form has no setting of its own. The format in
    // effect is then the chosen locale's, "dd.MM.yyyy", as the last check shows.
    EXPECT_EQ(locale->GetDateFormatEx(), "");
    EXPECT_EQ(locale->GetFirstDayOfWeek(), -1);
    EXPECT_EQ(locale->GetUsersFinalDateFormat(), "dd.MM.yyyy");
}

// The cases share one folder but use a wizard each. In all of them the form has its own day and
// format, and passing through the tab without a choice must leave both alone, whether or not the
// locale was found in the list.
TEST_F(CreateFormPage, OfOneLocaleListedTwiceTheLaterInTheListIsChosenAndNoListChoosesNothing)
{
    const struct
    {
        const char* what;
        const char* rows;    // null: no file
        const char* setting; // "JSFilesLocation"; null: the test's folder
        QStringList items;
        QString selected;
    } cases[] = {
        {"twice",
         "de-DE,German,1,d.M.yyyy\nde-DE,Deutsch,1,dd.MM.yyyy\n",
         nullptr,
         {"Deutsch", "German"},
         "German"},
        {"no file", nullptr, nullptr, {}, ""},
        {"no setting", "de-DE,German,1,d.M.yyyy\n", "", {}, ""},
    };
    // In the first case "German" stands first in the file but second in the sorted list, and it is
    // the one selected. So the later entry is the later one as shown, not as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder outlives a case, so a case without rows has to remove the file left by the
        // one before it.
        if (c.rows)
            WriteLocaleList(c.rows);
        else
            QFile::remove(m_temp.filePath("globalize/langfile.csv"));
        // A null setting means the test's folder. An empty one is stored as it is, so in the last
        // case the list file exists but is not found.
        BvnSetAppSettingValue("JSFilesLocation", c.setting ? QString(c.setting) : m_temp.path());
        BvnTestPrompts().Reset();
        CProjectTestWizard wizard;
        wizard.Data().SetFormName("contact");
        CLocaleInfo* locale = wizard.Data().GetLocaleInfoW();
        locale->SetLocaleName("de-DE");
        // The day 4 and the format "d.M.yy" differ from the day 1 and the formats of the rows. If
        // the locale were stored anew on leaving, both checks at the end would show it.
        locale->SetFirstDayOfWeek(4);
        locale->SetDateFormatOriginal("d.M.yy");
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        ShowTab(page, kLocaleTab);
        auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
        EXPECT_EQ(ComboItems(combo), c.items);
        EXPECT_EQ(combo->currentText(), c.selected);
        EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
        if (c.selected.isEmpty()) {
            // Nothing selected: "Edit ..." shows nothing.
            QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
            EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
        }

        // The Localization tab is still the shown one, so Next makes that very tab store.
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        ASSERT_NE(wizard.GetCurrentIndex(), 0);
        // The locale shown as the form's own, not chosen again, leaves the
        // form's settings as they were.
        EXPECT_EQ(locale->GetLocaleName(), "de-DE");
        EXPECT_EQ(locale->GetFirstDayOfWeek(), 4);
        EXPECT_EQ(locale->GetUsersFinalDateFormat(), "d.M.yy");
    }
}

// Compares the saved project before and after a visit to the tab. The document may differ in two
// of the five cases: when another locale stays chosen, and when the date box sets another first
// day. Choosing German and going back to English (US) has to end where it began.
TEST_F(CreateFormPage, LookingAtTheLocalizationTabChangesNothingAndOnlyAChosenLocaleIsStored)
{
    WriteLocaleList("en-US,English (US),0,M/d/yyyy\nde-DE,German,1,dd.MM.yyyy\n");
    // Moves through the list with the arrow keys, as a user does.
    const auto choose = [](QComboBox* combo, Qt::Key key) {
        combo->setFocus();
        QTest::keyClick(combo, key);
    };
    const struct
    {
        const char* what;
        QList<Qt::Key> typed; // in the locale list, in order
        const char* dateBox;  // the date box opened and closed with OK: the day chosen in it; "": none
        QString locale, format;
        int firstDay;
    } cases[] = {
        {"only looked at", {}, nullptr, "en-US", "yyyy-MM-dd", -1},
        {"another chosen and the form's own again",
         {Qt::Key_Down, Qt::Key_Up},
         nullptr,
         "en-US",
         "yyyy-MM-dd",
         -1},
        {"another chosen", {Qt::Key_Down}, nullptr, "de-DE", "dd.MM.yyyy", -1},
        {"the date box closed untouched", {}, "", "en-US", "yyyy-MM-dd", -1},
        {"another first day in the date box", {}, "Monday", "en-US", "yyyy-MM-dd", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BvnTestPrompts().Reset();
        CProjectTestWizard wizard;
        wizard.Data().SetFormName("contact");
        // Done before the project is saved for comparison, so that walking through the steps does
        // not count as a change of its own.
        wizard.MarkAllStepsSeen();
        // The state that the end of the case is compared with; it has to be taken before the
        // wizard starts.
        const QString before = wizard.SaveProject();
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(CQuilletPageContainer::kCreateFormIndex);
        ASSERT_NE(page, nullptr);
        ShowTab(page, kLocaleTab);
        auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), "English (US)");
        // English (US) comes before German in the list, so Down selects German and Up returns to
        // the form's own locale.
        for (Qt::Key key : c.typed)
            choose(combo, key);
        if (c.typed.isEmpty() && !c.dateBox)
            BvnSaveWidgetPicture(&wizard.Host(), "blankstart", "localization-looked-at");
        if (c.dateBox) {
            // The box shows the format the form's dates are written in.
            QString shownFormat;
            // The function runs while the click on the edit button below is being handled. That is
            // why it may capture the loop's variables by reference.
            BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
                auto* format = sheet->findChild<QLineEdit*>(QString::number(IDC_EDIT_DATE_FORMAT));
                auto* day = sheet->findChild<QComboBox*>(QString::number(IDC_COMBO_FIRST_DAY));
                // Inside the function a failed ASSERT leaves just the function, not the test.
                ASSERT_TRUE(format && day);
                shownFormat = format->text();
                EXPECT_EQ(day->currentText(), "Sunday") << "the locale's day where the form has none";
                // Three cases share this pointer: null opens no box at all, an empty text closes
                // it with OK untouched, and a day's name changes the day first. One Down leads
                // from Sunday to Monday, which is stored as 1.
                if (*c.dateBox) {
                    day->setFocus();
                    QTest::keyClick(day, Qt::Key_Down);
                    ASSERT_EQ(day->currentText(), c.dateBox);
                }
                QTest::mouseClick(sheet->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            });
            QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
            // No answer may be left over: this proves that the box really opened and the checks
            // inside it ran.
            EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
            EXPECT_EQ(shownFormat, "yyyy-MM-dd");
        }
        // Leaves the tab first and the step second, so both occasions on which the tab could store
        // something are covered.
        ShowTab(page, kBasicTab);
        QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
        ASSERT_NE(wizard.GetCurrentIndex(), CQuilletPageContainer::kCreateFormIndex);
        const CLocaleInfo* locale = wizard.Data().GetLocaleInfoW();
        EXPECT_EQ(locale->GetLocaleName(), c.locale);
        // The list gives en-US the format "M/d/yyyy", yet "yyyy-MM-dd" is expected where the form
        // keeps its own locale. Storing the listed entry after a mere look would be caught here.
        EXPECT_EQ(locale->GetUsersFinalDateFormat(), c.format);
        EXPECT_EQ(locale->GetFirstDayOfWeek(), c.firstDay);
        // A form that still has en-US and no first day must save exactly as before. With the day
        // set to 1 the locale is the same, but the saved project has to differ.
        if (c.locale == "en-US" && c.firstDay < 0)
            EXPECT_EQ(wizard.ChangesSince(before), "");
        else
            EXPECT_NE(wizard.SaveProject(), before);
    }
}

// Opens the date box on a locale that was just chosen and closes it in three ways. The wizard is
// not moved on in these cases, so whatever the document holds afterwards was written by the box
// itself.
TEST_F(CreateFormPage, TheDatePageKeepsOnlySettingsThatDifferFromTheLocalesAndMakesItTheFormsAtOnce)
{
    WriteLocaleList("de-DE,German,1,dd.MM.yyyy\n");
    const struct
    {
        const char* what;
        const char* typed; // null: left as shown
        int answer;
        QString locale, format;
        int firstDay;
    } cases[] = {
        {"OK unchanged", nullptr, IDOK, "de-DE", "", -1},
        {"typed", "d.M.yyyy", IDOK, "de-DE", "d.M.yyyy", 1},
        {"cancelled", "d.M.yyyy", IDCANCEL, "en-US", "", -1},
    };
    // OK on unchanged values stores German with an empty format and -1, since the box showed
    // nothing but the locale's own settings. With the format "d.M.yyyy" typed, the shown Monday is
    // stored with it as 1. Cancel leaves the form at en-US, although German is still selected in
    // the list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BvnTestPrompts().Reset();
        CProjectTestWizard wizard;
        wizard.Data().SetFormName("contact");
        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        ShowTab(page, kLocaleTab);
        auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_G);
        ASSERT_EQ(combo->currentText(), "German");

        // Filled inside the dialog and compared after it, because its widgets need not exist any
        // more once it is closed.
        QString shownFormat, shownDay;
        QStringList days;
        BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
            auto* format = sheet->findChild<QLineEdit*>(QString::number(IDC_EDIT_DATE_FORMAT));
            auto* day = sheet->findChild<QComboBox*>(QString::number(IDC_COMBO_FIRST_DAY));
            ASSERT_NE(format, nullptr);
            ASSERT_NE(day, nullptr);
            shownFormat = format->text();
            shownDay = day->currentText();
            days = ComboItems(day);
            EXPECT_FALSE(BvnSaveWidgetPicture(sheet, "blankstart", "date").isEmpty());
            // A null text leaves the format untouched, which is the case of OK without a change.
            if (c.typed)
                TypeInto(format, c.typed);
            // The buttons carry their answer code as object name, so the same line finds OK or
            // Cancel.
            auto* button = sheet->findChild<QPushButton*>(QString::number(c.answer));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
        QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
        // One record means that the date box was the only prompt: neither OK nor Cancel may raise
        // a message.
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        EXPECT_EQ(BvnTestPrompts().Last().dialogTitle, "Localization Settings");
        EXPECT_EQ(shownFormat, "dd.MM.yyyy");
        EXPECT_EQ(shownDay, "Monday");
        EXPECT_EQ(days, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                     "Saturday"}));

        const CLocaleInfo* locale = wizard.Data().GetLocaleInfoW();
        EXPECT_EQ(locale->GetLocaleName(), c.locale) << "before the step is stored";
        EXPECT_EQ(locale->GetDateFormatEx(), c.format);
        EXPECT_EQ(locale->GetFirstDayOfWeek(), c.firstDay);
    }

    // Opened again on the form's own locale, it shows the form's settings.
    CProjectTestWizard wizard;
    CLocaleInfo* locale = wizard.Data().GetLocaleInfoW();
    locale->SetLocaleName("de-DE");
    // A format that differs from the list's "dd.MM.yyyy", so the box shows whether it reads the
    // form or the list. No first day is set, which lets Monday come from the list row.
    locale->SetDateFormatEx("d.M.yy");
    ASSERT_TRUE(wizard.Start());
    auto* page = wizard.Page<CPageCreateFormEx>(0);
    ShowTab(page, kLocaleTab);
    QString shownFormat, shownDay;
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
        shownFormat = sheet->findChild<QLineEdit*>(QString::number(IDC_EDIT_DATE_FORMAT))->text();
        shownDay = sheet->findChild<QComboBox*>(QString::number(IDC_COMBO_FIRST_DAY))->currentText();
        // Closes the box without OK, since this part looks only at what the box shows.
        sheet->reject();
    });
    QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
    EXPECT_EQ(shownFormat, "d.M.yy");
    EXPECT_EQ(shownDay, "Monday") << "the locale's day where the form has none";
}

// The element's rule of that range kind with the limit.
template <class Rule> Rule* RangeRule(CFormElement* element, EValidationType kind, double limit)
{
    // The container returns the rule as its general type. The cast holds only if Rule is the class
    // that belongs to kind, as CValidationGreaterThan does to eValidationGreaterThan, so callers
    // have to pass the two as a pair.
    auto* rule = static_cast<Rule*>(element->GetValidationContainer()->IncludeValidation(kind));
    rule->SetCompareValue(limit);
    return rule;
}

// A German form's range rules whose messages are still the defaults the
// rules page wrote ("1.234,5", or a number written plainly) say their numbers
// as the form writes them after the owner chose English (US), with the list
// and Next or with the date box's OK; a message the owner typed stays.
TEST_F(CreateFormPage, AnotherLocaleWritesTheNumbersOfTheRangeRulesDefaultMessagesItsWay)
{
    WriteLocaleList("de-DE,German,1,dd.MM.yyyy\nen-US,English (US),0,M/d/yyyy\n");
    const struct
    {
        const char* road;
        bool dateBox;
    } roads[] = {{"the list and Next", false}, {"the date box", true}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        BvnTestPrompts().Reset();
        CProjectTestWizard wizard;
        CFormData& data = wizard.Data();
        data.SetFormName("contact");
        data.GetLocaleInfoW()->SetLocaleName("de-DE");
        // A copy by value: it stays German when the wizard later changes the form's own locale to
        // English (US).
        const CLocaleInfo german = *data.GetLocaleInfoW();
        CFormElementFactory factory;
        const auto field = [&](const char* name) {
            CFormElement* element = factory.CreateFormElement(eDecimalField);
            element->SetName(QString::fromLatin1(name));
            data.GetElementContainer()->AddElement(element);
            return element;
        };
        CFormElement* rate = field("rate");
        CFormElement* fee = field("fee");
        auto* rateAbove = RangeRule<CValidationGreaterThan>(rate, eValidationGreaterThan, 1234.5);
        // Written with the German locale, 1234.5 becomes "1.234,5" in the message.
        rateAbove->SetErrorString(rateAbove->DefaultErrorString(rate, &german));
        auto* rateBelow = RangeRule<CValidationLessThan>(rate, eValidationLessThan, 2000);
        // A message of the user's own that happens to contain "2.000", the way a German form would
        // write this rule's limit. It must come through word for word, so replacing numbers
        // wherever they occur in the text would fail here.
        rateBelow->SetErrorString("Höchstens 2.000 bitte");
        auto* feeAbove = RangeRule<CValidationGreaterThan>(fee, eValidationGreaterThan, 2500.75);
        // Without a locale the number is written plainly. Such a message counts as a default too
        // and ends up with "2,500.75".
        feeAbove->SetErrorString(feeAbove->DefaultErrorString(fee, nullptr));
        // A limit with two separators: "1.000.000" has to turn into "1,000,000", not just its
        // first group.
        auto* feeBelow = RangeRule<CValidationLessThan>(fee, eValidationLessThan, 1e6);
        feeBelow->SetErrorString(feeBelow->DefaultErrorString(fee, &german));
        ASSERT_EQ(rateAbove->GetErrorString(), "The value of rate should be greater than 1.234,5");
        ASSERT_EQ(feeBelow->GetErrorString(), "The value of fee should be less than 1.000.000");

        ASSERT_TRUE(wizard.Start());
        auto* page = wizard.Page<CPageCreateFormEx>(0);
        ShowTab(page, kLocaleTab);
        auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
        ASSERT_EQ(combo->currentText(), "German");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_E);
        ASSERT_EQ(combo->currentText(), "English (US)");
        // The date box stores the locale when it is closed with OK, so this road stays on the
        // step. The other road needs Next, because the choice in the list is stored when the step
        // is left.
        if (road.dateBox) {
            BvnTestPrompts().QueueDialog([](QDialog* sheet) {
                auto* format = sheet->findChild<QLineEdit*>(QString::number(IDC_EDIT_DATE_FORMAT));
                ASSERT_NE(format, nullptr);
                TypeInto(format, "MM/dd/yyyy");
                QTest::mouseClick(sheet->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            });
            QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
            EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        } else {
            QTest::mouseClick(wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
            ASSERT_NE(wizard.GetCurrentIndex(), CQuilletPageContainer::kCreateFormIndex);
        }
        EXPECT_EQ(data.GetLocaleInfoW()->GetLocaleName(), "en-US");
        // Read through the rule pointers taken before the wizard started, so the messages must
        // have been changed in the form's own rules.
        EXPECT_EQ(rateAbove->GetErrorString(), "The value of rate should be greater than 1,234.5");
        EXPECT_EQ(rateBelow->GetErrorString(), "Höchstens 2.000 bitte");
        EXPECT_EQ(feeAbove->GetErrorString(), "The value of fee should be greater than 2,500.75");
        EXPECT_EQ(feeBelow->GetErrorString(), "The value of fee should be less than 1,000,000");
        BvnSaveWidgetPicture(&wizard.Host(), "blankstart",
                             QStringLiteral("locale-changed-%1").arg(road.dateBox));
    }
}

// Clicks the page template box twice and looks at the document after each click, without leaving
// the tab or the step in between.
TEST_F(CreateFormPage, ACommonPageTemplateIsStoredAtOnceAndBringsItsStep)
{
    SetBlendingOption("1");
    COutputConfig* output = m_wizard.Data().GetOutputConfig();
    output->SetPageTemplateRequired(0);
    output->SetFormPageGenerationMethod(3);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    ShowTab(page, kBlendTab);
    EXPECT_FALSE(TabControl(page, kBlendTab, IDC_GROUP_THIRD)->isVisible());
    EXPECT_FALSE(TabControl(page, kBlendTab, IDC_RADIO_NEW_PAGE)->isVisible());
    // Looked up as QAbstractButton, the Qt base class of check boxes, which is enough to read the
    // caption.
    EXPECT_EQ(TabControl<QAbstractButton>(page, kBlendTab, IDC_CHECK_PAGE_TEMPLATE)->text(),
              "Use a common page template for all generated pages");

    // The box starts unticked because the template was set to not required, so the first click
    // ticks it and the second one unticks it.
    for (const int required : {1, 0}) {
        SCOPED_TRACE(required);
        const qsizetype changes = m_wizard.Host().SequenceChanges().size();
        Click(page, kBlendTab, IDC_CHECK_PAGE_TEMPLATE);
        EXPECT_EQ(output->IsPageTemplateRequired(), required);
        // Expected after both clicks: the generation method is stored with the box in either
        // state.
        EXPECT_EQ(output->GetFormPageGenerationMethod(), COutputConfig::eInsertInExistingPage);
        // Each click reports one change of the sequence, and its last entry shows the template
        // step coming in with the tick and going out without it.
        ASSERT_EQ(m_wizard.Host().SequenceChanges().size(), changes + 1);
        EXPECT_EQ(m_wizard.Host().SequenceChanges().last()[kPageTemplateStep], required ? '1' : '0');
    }
}

// The form is marked as imported before the start, so the wizard passes over the disabled step and
// opens on index 1. The page object exists all the same, which is why Start() can return it.
TEST_F(CreateFormPage, AnImportedFormStartsPastTheStep)
{
    m_wizard.Data().SetIsParsed(1);
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->IsPageEnabled(), 0);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), 1);
    EXPECT_FALSE(page->isVisible());
}

// Clicks the link of each tab and of the date box and compares the address handed to the recording
// opener. Each address is made of the site setting, the fixed path of the help page and an anchor
// for the tab.
TEST_F(CreateFormPage, TheMoreInfoLinksOpenTheirHelpPagesAndKeepTheirColours)
{
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    SetBlendingOption("1");
    WriteLocaleList("de-DE,German,1,dd.MM.yyyy\n");
    CPageCreateFormEx* page = Start();
    ASSERT_NE(page, nullptr);
    const QString help = "https://maker.example.org/forms/help/v40/gen-form-properties.html#";
    const struct
    {
        int tab;
        unsigned link;
        const char* anchor;
    } links[] = {
        {kBasicTab, IDC_LINK_MORE_INFO, "Basic"},
        {kLookTab, IDC_LINK_LOOK_N_FEEL, "LookNFeel"},
        {kProcessingTab, IDC_LINK_MORE_INFO, "FormProc"},
        {kBlendTab, IDC_LINK_BLENDING, "blending"},
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.anchor);
        // Emptied in each round, so that one record means one page opened by this click.
        BvnTestOpener().Reset();
        ShowTab(page, link.tab);
        auto* tab = static_cast<CCreatePageTab*>(page->GetSheet().GetPage(link.tab));
        EXPECT_EQ(tab->IsControlHavingCustomCtlColor(link.link), 1);
        // A group box stands for the controls that are not links: the tab claims no colour of its
        // own for it.
        EXPECT_EQ(tab->IsControlHavingCustomCtlColor(IDC_GROUP_FIRST), 0);
        EXPECT_EQ(TabControl<QLabel>(page, link.tab, link.link)->text(), "more info ...");
        Click(page, link.tab, link.link);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(), help + link.anchor);
    }
    // The hidden form-page link has no command.
    BvnTestOpener().Reset();
    QWidget* formPageLink = TabControl(page, kBlendTab, IDC_LINK_FORM_PAGE);
    // Click() insists on a visible control, so the command of the hidden link is sent straight to
    // the window that holds it. Nothing may open, although the link keeps its colour like the
    // others.
    BvnSendCommand(formPageLink->parentWidget(), IDC_LINK_FORM_PAGE);
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    EXPECT_EQ(static_cast<CCreatePageTab*>(page->GetSheet().GetPage(kBlendTab))
                  ->IsControlHavingCustomCtlColor(IDC_LINK_FORM_PAGE),
              1);

    // The date page's link.
    ShowTab(page, kLocaleTab);
    auto* combo = TabControl<QComboBox>(page, kLocaleTab, IDC_COMBO_LOCALE);
    combo->setFocus();
    // The form's en-US is not in this list and nothing is selected at first. The edit button opens
    // the date box only with a selection, so German is chosen before the click.
    QTest::keyClick(combo, Qt::Key_G);
    BvnTestPrompts().QueueDialog([](QDialog* sheet) {
        auto* link = sheet->findChild<QLabel*>(QString::number(IDC_LINK_DATE_FORMAT));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->text(), "More info ");
        // Four pixels from the left lands on the beginning of the text, even if the label is wider
        // than its words.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
        // Following the link leaves the box open, so it has to be closed here or the click that
        // opened it would not return.
        sheet->reject();
    });
    QTest::mouseClick(TabControl(page, kLocaleTab, IDC_BUTTON_EDIT_LOCALE), Qt::LeftButton);
    // The records were last emptied before the hidden link was tried, so the one entry belongs to
    // the date box.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(), help + "dateformat");
}
