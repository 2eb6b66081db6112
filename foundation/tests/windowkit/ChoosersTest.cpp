// File and folder choosers: where they start, what they offer and what a
// choice changes.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "Utils.h"
#include "testsettings.h"

namespace {
// Runs the file and folder choosers of CUtils against recorded prompts instead of real windows. A
// test queues the answer, a path or a cancel, before it calls the chooser, then reads from the
// record what the chooser was asked to show. The effects are checked in the edit box, in the
// returned path and in the user setting that remembers the last folder, which UserSetting reads
// back. "<missing>" stands out if a setting was never written.
QString UserSetting(const QString& key)
{
    QString value = "<missing>";
    CQletConfigControl().GetUserSettingValue(key, value);
    return value;
}

// Remembered folders are stored settings, so without the reset a choice in one test would move the
// starting folder in the next.
class ChoosersTest : public ::testing::Test
{
protected:
    void SetUp() override { BvnResetSettings(); }
};
} // namespace

TEST_F(ChoosersTest, ImageChooserStartsInTheEditsFolderAndKeepsTheChosenFolder)
{
    // The remembered folder differs from the one in the edit, which shows that the edit's text
    // wins.
    CQletConfigControl().SaveUserSettingValue("LastImageFolder", "/srv/elsewhere/");
    QLineEdit edit("/home/ada/pictures/logo.png");
    BvnTestPrompts().QueuePath("/home/ada/new/banner.gif");
    EXPECT_TRUE(CUtils::BrowseForImageFile(nullptr, &edit));

    const SFileChooser& asked = BvnTestPrompts().Last().fileChooser;
    EXPECT_EQ(asked.startFolder, "/home/ada/pictures/");
    EXPECT_EQ(asked.filters, (QStringList{"Image files (*.jpg *.jpeg *.gif *.png *.bmp)", "All Files (*)"}));
    EXPECT_TRUE(asked.title.isEmpty());
    EXPECT_EQ(edit.text(), "/home/ada/new/banner.gif");
    EXPECT_EQ(UserSetting("LastImageFolder"), "/home/ada/new/");
}

TEST_F(ChoosersTest, CancelChangesNothing)
{
    CQletConfigControl().SaveUserSettingValue("LastHtmlFolder", "/srv/pages/");
    QLineEdit edit("/home/ada/form.html");
    QString path = "unchanged";
    // One cancel for each of the two calls below, queued before the first one runs.
    BvnTestPrompts().QueueCancel();
    BvnTestPrompts().QueueCancel();
    EXPECT_FALSE(CUtils::BrowseForHTMLFile(nullptr, &edit, "Pick a page"));
    EXPECT_FALSE(CUtils::BrowseForHTMLFile(nullptr, path));
    EXPECT_EQ(edit.text(), "/home/ada/form.html");
    EXPECT_EQ(path, "unchanged");
    EXPECT_EQ(UserSetting("LastHtmlFolder"), "/srv/pages/");
    // Record 0 is the call with the edit, the only one of the two that passes a title.
    EXPECT_EQ(BvnTestPrompts().Records()[0].fileChooser.title, "Pick a page");
}

TEST_F(ChoosersTest, WithoutAnEditTextTheChooserStartsInTheRememberedFolderOrWhereItChooses)
{
    QString path;
    BvnTestPrompts().QueuePath("/data/site/index.htm");
    EXPECT_TRUE(CUtils::BrowseForHTMLFile(nullptr, path));
    // Nothing is remembered after the reset, so the start folder is left empty. The choice made
    // here is stored and becomes the start folder of the second call below.
    EXPECT_TRUE(BvnTestPrompts().Last().fileChooser.startFolder.isEmpty());
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.filters,
              (QStringList{"HTML Files (*.htm *.html)", "All Files (*)"}));
    EXPECT_EQ(path, "/data/site/index.htm");
    EXPECT_EQ(UserSetting("LastHtmlFolder"), "/data/site/");

    QLineEdit empty;
    BvnTestPrompts().QueuePath("/data/other/a.html");
    EXPECT_TRUE(CUtils::BrowseForHTMLFile(nullptr, &empty, QString()));
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.startFolder, "/data/site/");
    EXPECT_EQ(empty.text(), "/data/other/a.html");
}

TEST_F(ChoosersTest, OwnFiltersBecomeQtNameFiltersAndAComboBoxServesAsTheEdit)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText("C:\\Forms\\list.txt");
    QString path;
    BvnTestPrompts().QueuePath("/lists/colours.txt");
    // The filter text holds pairs of description and patterns separated by | and closed by ||.
    // "CSV|*.csv; *.tsv" becomes "CSV (*.csv *.tsv)", since Qt separates patterns with blanks. The
    // chosen path goes to both the combo box and the last argument.
    EXPECT_TRUE(CUtils::BrowseForFile(nullptr, &combo, "Text files (*.txt)|*.txt|CSV|*.csv; *.tsv||",
                                      "LastListFolder", "Load list", &path));
    // The folder is cut after the last backslash and keeps its Windows form.
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.startFolder, "C:\\Forms\\");
    EXPECT_EQ(BvnTestPrompts().Last().fileChooser.filters,
              (QStringList{"Text files (*.txt)", "CSV (*.csv *.tsv)"}));
    EXPECT_EQ(combo.currentText(), "/lists/colours.txt");
    EXPECT_EQ(path, "/lists/colours.txt");
    EXPECT_EQ(UserSetting("LastListFolder"), "/lists/");
}

// Each pattern list is shown once, whether the description names it or not.
TEST_F(ChoosersTest, FilterPatternsAreShownOnce)
{
    // Brackets in a description count as a pattern list only if they hold patterns: "(version 3)"
    // stays and (*.zqs) is added after it. The pattern *.* becomes *, because in Qt *.* would miss
    // names without a dot.
    struct
    {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"BrevantoForms' Files (*.zqt)|*.zqt|All Files (*.*)|*.*||",
         {"BrevantoForms' Files (*.zqt)", "All Files (*)"}},
        {"Pictures (*.png; *.jpg)|*.png;*.jpg||", {"Pictures (*.png *.jpg)"}},
        {"Templates|*.ftpl||", {"Templates (*.ftpl)"}},
        {"Old projects (version 3)|*.zqs||", {"Old projects (version 3) (*.zqs)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUtils::FilterToNameFilters(c.filter), c.expected) << c.filter;
}

TEST_F(ChoosersTest, FolderChooserPreparesADefaultFolderBelowMyFormsOnlyWithTheFlag)
{
    QString forms;
    ASSERT_TRUE(CUtils::GetUserDataPath("MyForms", forms));
    // The folder lies two levels below MyForms and does not exist yet, so creating it must also
    // create contact.
    const QString below = forms + "/contact/output";
    QLineEdit edit(below);

    BvnTestPrompts().QueueCancel();
    // Without the flag the chooser opens but creates nothing.
    EXPECT_FALSE(CUtils::BrowseFolderIntoEdit(&edit, "Output folder", false));
    EXPECT_FALSE(QDir(below).exists());

    BvnTestPrompts().QueueCancel();
    // With the flag the folder is created before the answer comes, so it remains after a cancel.
    // The edit keeps its text.
    EXPECT_FALSE(CUtils::BrowseFolderIntoEdit(&edit, "Output folder", true));
    EXPECT_TRUE(QDir(below).exists());
    EXPECT_EQ(edit.text(), below);
    EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Output folder");
    EXPECT_EQ(BvnTestPrompts().Last().folderChooser.startSelection, below);

    QTemporaryDir elsewhere;
    // This path lies outside MyForms, so the flag does not create it, and the chosen folder still
    // reaches the edit.
    const QString outside = elsewhere.filePath("not/below/forms");
    edit.setText(outside);
    BvnTestPrompts().QueuePath("/srv/www/forms");
    EXPECT_TRUE(CUtils::BrowseFolderIntoEdit(&edit, "Output folder", true));
    EXPECT_FALSE(QDir(outside).exists());
    EXPECT_EQ(edit.text(), "/srv/www/forms");
}
