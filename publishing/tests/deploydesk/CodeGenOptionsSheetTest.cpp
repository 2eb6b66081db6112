// The sheet "Code generation settings" as the user drives it: which pages it
// has, what each page shows of the code options and what OK stores.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "CodeGenOptionsSheet.h"
#include "InstallSettings.h"
#include "OptsCodegen.h"
#include "OptsFoldersPage.h"
#include "OptsLibsPage.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"
#include "deploydeskids.h"
#include "testsettings.h"

namespace {
// A control's object name is its resource id in decimal, so SheetControl(sheet, IDOK) looks for a
// child named "1". The name and the type T must both match or findChild yields null, and the
// callers use the result unchecked, so the id has to belong to a page that the sheet really has.
template <class T = QWidget> T* SheetControl(QWidget* sheet, int id)
{
    return sheet->findChild<T*>(QString::number(id));
}

QTabWidget* SheetTabs(QWidget* sheet)
{
    return sheet->findChild<QTabWidget*>();
}

// index is the tab position, not a page id: 0 is the code generation page, 1 the folders page, 2
// the libraries page. Position 2 exists only while the user setting is "1". Pending events are
// processed so that the page is laid out and visible before it is clicked or pictured.
void ShowSheetPage(QWidget* sheet, int index)
{
    SheetTabs(sheet)->setCurrentIndex(index);
    QApplication::processEvents();
}

// OK and Cancel end the sheet, so this has to be the last step of a queued dialog function.
void PressSheetButton(QWidget* sheet, int id)
{
    QTest::mouseClick(SheetControl<QPushButton>(sheet, id), Qt::LeftButton);
}

// A null value stands for a missing setting, which is a different case from "0". It is made by
// replacing the whole user root with an empty object, so other user values are dropped as well.
void SetPearSetting(const char* value)
{
    if (value)
        CQletConfigControl().SaveUserSettingValue(QStringLiteral("EnablePearLibOptions"),
                                                  QString::fromLatin1(value));
    else // the user root without any value
        BvnWriteSettingsFile(false, "{}");
}

} // namespace

// Options with every setting known, so that what a page stores shows.
struct SSheetOptions
{
    CCodeGenOptions options;
    SSheetOptions()
    {
        // Seven different texts, so that a page that exchanged two folders would show in a
        // comparison.
        options.SetFolderSetting("contact.php", "img", "js", "css", "data", "inc", "templ");
        options.SetScriptStyle(eScriptMultipleFiles);
        options.SetSeperateTemplFiles(true);
        options.SetIntegrateWithPear(true);
    }
    // The order is script file, images, js, css, form data, includes, templates. The lists that
    // tests compare with this one have to keep it.
    QStringList Folders() const
    {
        QString f[7];
        options.GetFolderSetting(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
        return QStringList(std::begin(f), std::end(f));
    }
};

class CodeGenOptionsSheetTest : public ::testing::Test
{
protected:
    // Starts without the setting, so a test that needs the libraries page sets "1" itself.
    // TearDown clears it again so that nothing carries over to other tests.
    void SetUp() override { SetPearSetting(nullptr); }
    void TearDown() override { SetPearSetting(nullptr); }
    // New for each test, since the framework builds a fixture object per test. Within one test it
    // keeps what an accepted sheet stored, so loops that need a known start make their own
    // SSheetOptions.
    SSheetOptions m_set;
};

TEST_F(CodeGenOptionsSheetTest, ThePearPageIsThereOnlyWhenTheUserSettingIsOne)
{
    const struct
    {
        const char* setting;
        // Page ids in tab order, so the comparison checks the order as well as the presence.
        QList<int> pages;
    } cases[] = {
        {nullptr, {COptsCodegen::IDD, COptsFoldersPage::IDD}},
        {"0", {COptsCodegen::IDD, COptsFoldersPage::IDD}},
        {"yes", {COptsCodegen::IDD, COptsFoldersPage::IDD}},
        {"1", {COptsCodegen::IDD, COptsFoldersPage::IDD, COptsLibsPage::IDD}},
    };
    for (const auto& c : cases) {
        SetPearSetting(c.setting);
        // Queued before the sheet is opened, because the call that shows it returns only after the
        // sheet has closed. The function runs inside that call, so capturing the loop's locals by
        // reference is sound.
        BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
            EXPECT_EQ(sheet->windowTitle(), "Code generation settings");
            EXPECT_EQ(sheet->parentWidget(), nullptr);
            QTabWidget* tabs = SheetTabs(sheet);
            QList<int> pages;
            QStringList titles;
            for (int i = 0; i < tabs->count(); ++i) {
                pages.append(tabs->widget(i)->objectName().toInt());
                titles.append(tabs->tabText(i));
            }
            EXPECT_EQ(pages, c.pages) << (c.setting ? c.setting : "missing");
            // Only the row with "1" has three pages, so titles and pictures are taken once. The
            // doubled "&&" is how Qt writes a plain ampersand in a tab title; a single one would
            // mark a shortcut key.
            if (pages.size() == 3) {
                EXPECT_EQ(titles,
                          QStringList({"Code generation", "Files && Folders", "Libraries && Modules"}));
                const char* names[] = {"codegen", "folders", "libs"};
                for (int i = 0; i < 3; ++i) {
                    ShowSheetPage(sheet, i);
                    EXPECT_FALSE(BvnSaveWidgetPicture(sheet, "deploydesk", names[i]).isEmpty());
                }
            }
            PressSheetButton(sheet, IDCANCEL);
        });
        EXPECT_EQ(BvnShowCodeGenOptionsSheet(&m_set.options), QDialog::Rejected);
    }
}

TEST_F(CodeGenOptionsSheetTest, TheMethodChoiceEnablesTheTemplateChoiceAndOKStoresBothAsShown)
{
    const struct
    {
        int storedStyle;
        bool storedSeparateTemplates;
        int shownMethod;    // the radio checked on opening
        int shownTemplates; // the radio checked on opening
        // Clicked in this order, which matters because the method decides whether the template
        // radios react. In the third row the single template is chosen first and the single script
        // after it: the template radios end up disabled, yet OK stores false for separate
        // templates, the choice made before.
        QList<int> clicks;
        bool templatesEnabledAfter;
        int expectedStyle;
        bool expectedSeparateTemplates;
    } cases[] = {
        // A stored single script: the template choice is shown, disabled, and kept.
        {eScriptSingleFile,
         true,
         IDC_RADIO_SINGLE_SCRIPT,
         IDC_RADIO_SEPARATE_TEMPLATES,
         {},
         false,
         eScriptSingleFile,
         true},
        {eScriptSingleFile,
         false,
         IDC_RADIO_SINGLE_SCRIPT,
         IDC_RADIO_SINGLE_TEMPLATE,
         {IDC_RADIO_SEPARATE_FILES},
         true,
         eScriptMultipleFiles,
         false},
        // Every style other than 1 shows separate files.
        {0,
         true,
         IDC_RADIO_SEPARATE_FILES,
         IDC_RADIO_SEPARATE_TEMPLATES,
         {IDC_RADIO_SINGLE_TEMPLATE, IDC_RADIO_SINGLE_SCRIPT},
         false,
         eScriptSingleFile,
         false},
        {eScriptMultipleFiles,
         false,
         IDC_RADIO_SEPARATE_FILES,
         IDC_RADIO_SINGLE_TEMPLATE,
         {IDC_RADIO_SINGLE_SCRIPT, IDC_RADIO_SEPARATE_FILES, IDC_RADIO_SEPARATE_TEMPLATES},
         true,
         eScriptMultipleFiles,
         true},
    };
    for (const auto& c : cases) {
        // Fresh options for each row, so that what one row stores is not the start of the next.
        SSheetOptions set;
        set.options.SetScriptStyle(c.storedStyle);
        set.options.SetSeperateTemplFiles(c.storedSeparateTemplates);
        const QString label = QStringLiteral("stored style %1, separate templates %2")
                                  .arg(c.storedStyle)
                                  .arg(c.storedSeparateTemplates);
        BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
            EXPECT_TRUE(SheetControl<QRadioButton>(sheet, c.shownMethod)->isChecked()) << label.toStdString();
            EXPECT_TRUE(SheetControl<QRadioButton>(sheet, c.shownTemplates)->isChecked())
                << label.toStdString();
            const bool separate = c.shownMethod == IDC_RADIO_SEPARATE_FILES;
            // The group box is checked along with its two radios, before the clicks for the stored
            // method and after them for the last one chosen.
            for (int id : {IDC_GROUP_TEMPLATES, IDC_RADIO_SEPARATE_TEMPLATES, IDC_RADIO_SINGLE_TEMPLATE})
                EXPECT_EQ(SheetControl(sheet, id)->isEnabled(), separate) << id << " " << label.toStdString();
            for (int id : c.clicks)
                QTest::mouseClick(SheetControl(sheet, id), Qt::LeftButton, {}, QPoint(5, 5));
            for (int id : {IDC_GROUP_TEMPLATES, IDC_RADIO_SEPARATE_TEMPLATES, IDC_RADIO_SINGLE_TEMPLATE})
                EXPECT_EQ(SheetControl(sheet, id)->isEnabled(), c.templatesEnabledAfter)
                    << id << " " << label.toStdString();
            PressSheetButton(sheet, IDOK);
        });
        EXPECT_EQ(BvnShowCodeGenOptionsSheet(&set.options), QDialog::Accepted);
        EXPECT_EQ(set.options.GetScriptStyle(), c.expectedStyle) << label.toStdString();
        EXPECT_EQ(set.options.IsSeperateTemplateFiles(), c.expectedSeparateTemplates) << label.toStdString();
    }
}

TEST_F(CodeGenOptionsSheetTest, AnEmptyScriptNameIsReportedAndKeepsTheFoldersWhileThePageBeforeIsStored)
{
    // A name of nothing but white space has to be refused just like an empty one.
    for (const QString& name : {QString(), QStringLiteral("  \t ")}) {
        SSheetOptions set;
        const QStringList before = set.Folders();
        // Drops the records of the round before; otherwise the count of two below would fail in
        // the second round.
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
            ShowSheetPage(sheet, 1);
            auto* script = SheetControl<QLineEdit>(sheet, IDC_EDIT_SCRIPT_FILE);
            script->clear();
            QTest::keyClicks(script, name);
            // A second change on the same page: were the other fields stored despite the bad name,
            // the images folder would differ from before.
            QTest::keyClicks(SheetControl<QLineEdit>(sheet, IDC_EDIT_IMAGES_FOLDER), "2");
            ShowSheetPage(sheet, 0);
            // The style starts as multiple files, so finding the single file afterwards proves
            // that this page was stored although the folders page was refused.
            QTest::mouseClick(SheetControl(sheet, IDC_RADIO_SINGLE_SCRIPT), Qt::LeftButton, {}, QPoint(5, 5));
            PressSheetButton(sheet, IDOK);
        });
        // The answer to the message box, which appears while the sheet is handling OK; it
        // therefore has to be queued before the sheet is shown.
        BvnTestPrompts().QueueButton(IDOK);
        EXPECT_EQ(BvnShowCodeGenOptionsSheet(&set.options), QDialog::Accepted) << "the sheet closes";
        ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
        ASSERT_EQ(BvnTestPrompts().Records().at(0).kind, EPromptKind::MessageBox);
        const SMessageBox& box = BvnTestPrompts().Records().at(0).messageBox;
        EXPECT_EQ(box.text, "form processor script file name is empty!");
        EXPECT_EQ(box.icon, EMessageIcon::Error);
        EXPECT_EQ(set.Folders(), before);
        EXPECT_EQ(set.options.GetScriptStyle(), eScriptSingleFile);
    }
}

TEST_F(CodeGenOptionsSheetTest, FolderTextsAreShownAndStoredAsTyped)
{
    // Leading, trailing and inner blanks and an empty css folder must all come back unchanged:
    // nothing is trimmed, and only the script name may not be blank.
    const QStringList typed = {" form proc.php", "images ", "client js", "", "form data", "inc", "t"};
    // In the order of Folders(), so that one index serves the ids, the typed texts and the shown
    // texts.
    const int ids[] = {IDC_EDIT_SCRIPT_FILE,     IDC_EDIT_IMAGES_FOLDER,   IDC_EDIT_JS_FOLDER,
                       IDC_EDIT_CSS_FOLDER,      IDC_EDIT_FORMDATA_FOLDER, IDC_EDIT_INCLUDES_FOLDER,
                       IDC_EDIT_TEMPLATES_FOLDER};
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
        ShowSheetPage(sheet, 1);
        QStringList shown;
        for (int i = 0; i < 7; ++i) {
            auto* edit = SheetControl<QLineEdit>(sheet, ids[i]);
            // Read before the field is cleared, to compare what the page showed with the stored
            // folders.
            shown.append(edit->text());
            edit->clear();
            QTest::keyClicks(edit, typed[i]);
        }
        EXPECT_EQ(shown, m_set.Folders());
        PressSheetButton(sheet, IDOK);
    });
    EXPECT_EQ(BvnShowCodeGenOptionsSheet(&m_set.options), QDialog::Accepted);
    EXPECT_EQ(m_set.Folders(), typed);
}

TEST_F(CodeGenOptionsSheetTest, APageNeverShownStoresNothingAndCancelStoresNoPage)
{
    SetPearSetting("1");
    // An empty script name would bring up the error message if the folders page were stored, so it
    // reveals whether a page that was never shown takes part in OK.
    m_set.options.SetFolderSetting("", "img", "js", "css", "data", "inc", "templ");
    const QStringList before = m_set.Folders();
    // OK without visiting the folders: no message about the empty name.
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) { PressSheetButton(sheet, IDOK); });
    EXPECT_EQ(BvnShowCodeGenOptionsSheet(&m_set.options), QDialog::Accepted);
    EXPECT_EQ(m_set.Folders(), before);
    EXPECT_TRUE(m_set.options.IsIntegrateWithPear());

    // Now two pages are shown and changed, so that Cancel alone can be the reason that the options
    // stay as they were.
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
        ShowSheetPage(sheet, 2);
        QTest::mouseClick(SheetControl(sheet, IDC_RADIO_NO_PEAR), Qt::LeftButton, {}, QPoint(5, 5));
        ShowSheetPage(sheet, 0);
        QTest::mouseClick(SheetControl(sheet, IDC_RADIO_SINGLE_SCRIPT), Qt::LeftButton, {}, QPoint(5, 5));
        PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(BvnShowCodeGenOptionsSheet(&m_set.options), QDialog::Rejected);
    EXPECT_TRUE(m_set.options.IsIntegrateWithPear());
    EXPECT_EQ(m_set.options.GetScriptStyle(), eScriptMultipleFiles);
}

TEST_F(CodeGenOptionsSheetTest, ThePearPageShowsAndStoresTheChoice)
{
    SetPearSetting("1");
    for (bool integrate : {true, false}) {
        // Both directions are tried: with true stored, the integrate radio is checked, the other
        // is clicked and false is stored; then the reverse.
        m_set.options.SetIntegrateWithPear(integrate);
        BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
            ShowSheetPage(sheet, 2);
            const int shown = integrate ? IDC_RADIO_INTEGRATE_PEAR : IDC_RADIO_NO_PEAR;
            const int other = integrate ? IDC_RADIO_NO_PEAR : IDC_RADIO_INTEGRATE_PEAR;
            EXPECT_TRUE(SheetControl<QRadioButton>(sheet, shown)->isChecked());
            QTest::mouseClick(SheetControl(sheet, other), Qt::LeftButton, {}, QPoint(5, 5));
            PressSheetButton(sheet, IDOK);
        });
        EXPECT_EQ(BvnShowCodeGenOptionsSheet(&m_set.options), QDialog::Accepted);
        EXPECT_EQ(m_set.options.IsIntegrateWithPear(), !integrate);
    }
}

TEST_F(CodeGenOptionsSheetTest, F1OnEveryPageOpensTheSheetsHelpPage)
{
    SetPearSetting("1");
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QStringLiteral("https://maker.example"));
    BvnTestPrompts().QueueDialog([&](QDialog* sheet) {
        for (int i = 0; i < 3; ++i) {
            ShowSheetPage(sheet, i);
            QWidget* page = SheetTabs(sheet)->widget(i);
            // From a control of the page, as the user presses it there.
            QWidget* control = page->findChildren<QWidget*>().value(1, page);
            QTest::keyClick(control, Qt::Key_F1);
        }
        PressSheetButton(sheet, IDCANCEL);
    });
    BvnShowCodeGenOptionsSheet(&m_set.options);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and would
    // keep the address for later tests.
    BvnRemoveAppSettingValue(QStringLiteral("MakerSiteURL"));
    // One opening for each of the three pages, all with the same address: the help belongs to the
    // sheet, not to the page.
    ASSERT_EQ(BvnTestOpener().Records().size(), 3);
    for (const auto& record : BvnTestOpener().Records())
        EXPECT_EQ(record.url.toString(), "https://maker.example/forms/help/v40/codegen-options.html");
}
