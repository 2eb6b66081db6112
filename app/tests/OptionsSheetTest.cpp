// The sheet "Options and Settings": its pages read the settings when they
// show and write them back only on OK, as the store then reads them.
#include <QTest>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "BVNConfigSettings.h"
#include "OptionsPages.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "SettingsSheet.h"
#include "Utils.h"
#include "WidgetPictures.h"
#include "appcoreids.h"
#include "testsettings.h"

namespace {
// Looks the control up by its object name, which is the resource id in decimal. A miss, or a
// control of a type other than T, fails the test with the id but still returns null, since EXPECT
// does not stop the caller.
template <class T> T* OptsChild(QWidget* sheet, int id)
{
    T* child = sheet->findChild<T*>(QString::number(id));
    EXPECT_NE(child, nullptr) << id;
    return child;
}

// Asks a fresh CQletConfigControl on each call, so the helper itself keeps no earlier value
// between two reads.
QString OptsUserValue(const char* name)
{
    QString value;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(name), value);
    return value;
}

// Tests call this before the sheet runs, since the pages read the store when they show. An empty
// value is how SOptsSettingsScope resets a setting.
void OptsSetUser(const char* name, const QString& value)
{
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(name), value);
}

QString OptsMyForms()
{
    QString path;
    CUtils::GetUserDataPath(QStringLiteral("MyForms"), path);
    return path;
}

// Clears first because the key clicks insert at the cursor and would otherwise add to the text
// already there. An empty text sends no keys and so leaves the edit empty.
void OptsSetText(QLineEdit* edit, const QString& text)
{
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Runs the options sheet; drive works on the shown sheet, then OK or Cancel
// closes it.
void OptsRun(const std::function<void(QDialog*)>& drive, int closeWith)
{
    // Queued before the sheet is shown, because BvnShowOptionsSheet returns its result only after
    // the sheet has closed. Anything to be done on the open sheet therefore has to run from this
    // callback.
    BvnTestPrompts().QueueDialog([drive, closeWith](QDialog* sheet) {
        drive(sheet);
        // This click comes after drive has returned, so drive must leave the sheet in a state that
        // the button can close.
        QTest::mouseClick(OptsChild<QPushButton>(sheet, closeWith), Qt::LeftButton);
    });
    // The dialog result must match the button: Accepted for IDOK, Rejected for any other id.
    EXPECT_EQ(BvnShowOptionsSheet(), closeWith == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

// The cast is unchecked, so the dialog passed in must be the options sheet. Index 0 is "General"
// and 1 is "Code generation".
void OptsShowPage(QDialog* sheet, int index)
{
    static_cast<CSettingsSheet*>(sheet)->SetActivePage(index);
}

// Puts the settings used here back to empty when a test ends, also when an ASSERT returns early,
// so that no test starts with the values of the one before. Each test declares it first, which
// makes it the last local to be destroyed.
struct SOptsSettingsScope
{
    ~SOptsSettingsScope()
    {
        // A test that writes a further user setting needs its name added here.
        // "LastThankYouPageTemplate" is set by no test directly; it is stored as a result of
        // browsing for a template.
        for (const char* name :
             {"ThankyouPageTemplate", "CodeOutputFolder", "HTMLDocType", "ElementPositionInStyleInline",
              "VariableFromField", "LastThankYouPageTemplate"})
            OptsSetUser(name, QString());
    }
};

TEST(OptionsSheetTest, TheSheetShowsGeneralThenCodeGenerationAndF1OpensTheHelp)
{
    SOptsSettingsScope scope;
    // This is an application setting and not one of those SOptsSettingsScope resets, so the test
    // has to empty it itself.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    OptsRun(
        [](QDialog* sheet) {
            EXPECT_EQ(sheet->windowTitle(), "Options and Settings");
            auto* tabs = static_cast<CSettingsSheet*>(sheet)->GetTabControl();
            // A failed ASSERT leaves just this lambda; OptsRun still clicks Cancel, so the sheet
            // does not stay open.
            ASSERT_EQ(tabs->count(), 2);
            EXPECT_EQ(tabs->tabText(0), "General");
            EXPECT_EQ(tabs->tabText(1), "Code generation");
            EXPECT_EQ(static_cast<CSettingsSheet*>(sheet)->GetActiveIndex(), 0);
            BvnSaveWidgetPicture(sheet, "appcore", "general");
            OptsShowPage(sheet, 1);
            BvnSaveWidgetPicture(sheet, "appcore", "codegen");
            // The key goes to the page itself, after it has been made the active one.
            QTest::keyClick(static_cast<CSettingsSheet*>(sheet)->GetPage(1), Qt::Key_F1);
        },
        IDCANCEL);
    // Emptied before the next ASSERT, which could end the test and leave the address set for later
    // ones.
    BvnSetAppSettingValue("MakerSiteURL", "");
    // Exactly one address may have been opened; the ASSERT also guards the index 0 used below.
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_TRUE(BvnTestOpener().Records()[0].url.toString().endsWith("options-dlg.html"))
        << BvnTestOpener().Records()[0].url.toString().toStdString();
}

TEST(OptionsSheetTest, TheDocumentTypeRadiosAndFromFieldAreStoredOnOk)
{
    SOptsSettingsScope scope;
    // One run of the sheet: the value in the store before, the label the list shows for it, the
    // label then picked, and the value in the store after OK.
    struct SDocTypeCase
    {
        const char* stored;
        const char* shown;
        const char* chosen; // null: kept
        const char* written;
    };
    // An unknown value such as "foo" shows as "XHTML 1.1", and OK then writes "xhtml1_1" although
    // nothing was picked. The second and third rows start from the value the row before them
    // wrote.
    const SDocTypeCase cases[] = {
        {"foo", "XHTML 1.1", nullptr, "xhtml1_1"},
        {"xhtml1_1", "XHTML 1.1", "HTML 4.01 Strict", "html41_strict"},
        {"html41_strict", "HTML 4.01 Strict", "XHTML 1.0 Frameset", "xhtml1_frame"},
    };
    for (const SDocTypeCase& docType : cases) {
        SCOPED_TRACE(docType.stored);
        OptsSetUser("HTMLDocType", QString::fromLatin1(docType.stored));
        OptsRun(
            [&](QDialog* sheet) {
                OptsShowPage(sheet, 1);
                auto* list = OptsChild<QComboBox>(sheet, IDC_OPTS_DOCTYPE);
                EXPECT_EQ(list->count(), 7);
                EXPECT_EQ(list->currentText(), docType.shown);
                // The label must match an entry exactly: findText gives -1 for no match, and that
                // index would clear the selection.
                if (docType.chosen)
                    list->setCurrentIndex(list->findText(docType.chosen));
            },
            IDOK);
        EXPECT_EQ(OptsUserValue("HTMLDocType"), docType.written);
    }

    // Both settings start as the opposite of what the clicks below choose, so an OK that wrote
    // nothing would be noticed.
    OptsSetUser("ElementPositionInStyleInline", "1");
    OptsSetUser("VariableFromField", "0");
    OptsRun(
        [](QDialog* sheet) {
            OptsShowPage(sheet, 1);
            EXPECT_TRUE(OptsChild<QRadioButton>(sheet, IDC_OPTS_POS_INLINE)->isChecked());
            EXPECT_FALSE(OptsChild<QCheckBox>(sheet, IDC_OPTS_FROM_FIELD)->isChecked());
            OptsChild<QRadioButton>(sheet, IDC_OPTS_POS_CSS)->click();
            OptsChild<QCheckBox>(sheet, IDC_OPTS_FROM_FIELD)->click();
        },
        IDOK);
    EXPECT_EQ(OptsUserValue("ElementPositionInStyleInline"), "0");
    EXPECT_EQ(OptsUserValue("VariableFromField"), "1");
    // The accessors of CBVNConfigSettings must agree with the raw strings: "0" reads as false and
    // "1" as true.
    EXPECT_FALSE(CBVNConfigSettings::IsElementPosInStyleInline());
    EXPECT_TRUE(CBVNConfigSettings::IsVariableFromField());
}

TEST(OptionsSheetTest, TheOutputFolderIsStoredOnlyWhenItIsANewFolder)
{
    SOptsSettingsScope scope;
    QTemporaryDir dir;
    // This folder is never created; it just serves as a stored value that differs from the texts
    // typed below. The other one is created, so OK has no missing folder to ask about.
    const QString other = dir.filePath("other");
    const QString newer = dir.filePath("newer");
    ASSERT_TRUE(QDir().mkpath(newer));
    OptsSetUser("CodeOutputFolder", other);
    // The MyForms folder and an empty edit leave the stored folder.
    for (const QString& text : {OptsMyForms(), QString(), QStringLiteral("   ")}) {
        OptsRun(
            [&](QDialog* sheet) {
                OptsShowPage(sheet, 1);
                auto* edit = OptsChild<QLineEdit>(sheet, IDC_OPTS_OUTPUT_FOLDER);
                // Seeing the stored folder again on each pass also shows that the text typed in
                // the pass before was not kept.
                EXPECT_EQ(edit->text(), other);
                OptsSetText(edit, text);
            },
            IDOK);
        EXPECT_EQ(OptsUserValue("CodeOutputFolder"), other);
    }
    // The folder chooser fills the edit.
    OptsRun(
        [&](QDialog* sheet) {
            OptsShowPage(sheet, 1);
            // The answer has to be waiting before the click, because the chooser opens and takes
            // it while the click is handled.
            BvnTestPrompts().QueuePath(newer);
            auto* page = static_cast<CSettingsSheet*>(sheet)->GetPage(1);
            // Searches from the page and not from the sheet: both pages have a button with this
            // id, and a search of the whole sheet could return the other one.
            QTest::mouseClick(OptsChild<QPushButton>(page, IDC_OPTS_BROWSE), Qt::LeftButton);
            EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Code Output Folder");
        },
        IDOK);
    EXPECT_EQ(OptsUserValue("CodeOutputFolder"), newer);

    // Without a stored folder (an empty one counts as none) the edit shows
    // MyForms.
    OptsSetUser("CodeOutputFolder", QString());
    OptsRun(
        [&](QDialog* sheet) {
            OptsShowPage(sheet, 1);
            EXPECT_EQ(OptsChild<QLineEdit>(sheet, IDC_OPTS_OUTPUT_FOLDER)->text(), OptsMyForms());
        },
        IDCANCEL);
}

TEST(OptionsSheetTest, TheTemplateIsKeptForAnEmptyEditAndCancelWritesNothing)
{
    SOptsSettingsScope scope;
    QTemporaryDir dir;
    // No file is made at this path. OK still closes the sheet below, because the edit is empty by
    // then.
    const QString stored = dir.filePath("thanks.html");
    OptsSetUser("ThankyouPageTemplate", stored);
    OptsRun(
        [&](QDialog* sheet) {
            auto* edit = OptsChild<QLineEdit>(sheet, IDC_OPTS_THANKYOU_TEMPLATE);
            EXPECT_EQ(edit->text(), stored);
            edit->clear();
        },
        IDOK);
    EXPECT_EQ(OptsUserValue("ThankyouPageTemplate"), stored);

    const QString browsed = dir.filePath("other.htm");
    // Opening for writing creates an empty file, which is enough for a template that OK requires
    // to exist.
    QFile browsedFile(browsed);
    ASSERT_TRUE(browsedFile.open(QIODevice::WriteOnly));
    browsedFile.close();
    OptsRun(
        [&](QDialog* sheet) {
            BvnTestPrompts().QueuePath(browsed);
            auto* page = static_cast<CSettingsSheet*>(sheet)->GetPage(0);
            QTest::mouseClick(OptsChild<QPushButton>(page, IDC_OPTS_BROWSE), Qt::LeftButton);
            EXPECT_EQ(BvnTestPrompts().Last().fileChooser.title, "Select 'thank you' page template");
            EXPECT_EQ(BvnTestPrompts().Last().fileChooser.filters,
                      QStringList({"HTML files (*.html *.htm)"}));
        },
        IDOK);
    EXPECT_EQ(OptsUserValue("ThankyouPageTemplate"), browsed);
    // Browsing also remembers the folder of the chosen file, with a slash at its end: for
    // "/tmp/x/other.htm" that is "/tmp/x/".
    EXPECT_EQ(OptsUserValue("LastThankYouPageTemplate"), dir.path() + u'/');

    // Cancel after edits on both pages leaves the settings file as it was.
    QFile file(BvnSettingsFilePath(false));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the whole content catches a change to any setting in the file. The file is closed
    // again because a QFile that is still open cannot be opened a second time below.
    const QByteArray before = file.readAll();
    file.close();
    OptsRun(
        [&](QDialog* sheet) {
            // Neither this template nor the folder typed below exists, and no answer is queued for
            // a message about them.
            OptsSetText(OptsChild<QLineEdit>(sheet, IDC_OPTS_THANKYOU_TEMPLATE), dir.filePath("cancel.html"));
            OptsShowPage(sheet, 1);
            OptsSetText(OptsChild<QLineEdit>(sheet, IDC_OPTS_OUTPUT_FOLDER), dir.filePath("cancelled"));
            auto* list = OptsChild<QComboBox>(sheet, IDC_OPTS_DOCTYPE);
            list->setCurrentIndex(0);
            OptsChild<QCheckBox>(sheet, IDC_OPTS_FROM_FIELD)->click();
        },
        IDCANCEL);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// OK checks the paths typed on both pages: "~/" is the home folder, a
// template that is not there or a relative path is told on its own page, and
// a missing output folder is made when the user agrees.
TEST(OptionsSheetTest, OkTakesOnlyPathsThatLeadSomewhere)
{
    SOptsSettingsScope scope;
    // Placed in the home folder so that "~/" plus its last path part leads to it. The X characters
    // become random ones, and the destructor removes the folder with all that the test made in it.
    QTemporaryDir home(QDir::homePath() + "/bvn-opts-XXXXXX");
    ASSERT_TRUE(home.isValid());
    const QString name = QFileInfo(home.path()).fileName();
    QFile thanks(home.filePath("thanks.html"));
    ASSERT_TRUE(thanks.open(QIODevice::WriteOnly));
    thanks.close();
    // Drops what earlier tests may have left, so that the count of pending answers at the end
    // belongs to this test.
    BvnTestPrompts().Reset();
    OptsRun(
        [&](QDialog* sheet) {
            auto* sheetObject = static_cast<CSettingsSheet*>(sheet);
            // Clicked three times inside the callback, each time with the sheet staying open; the
            // click by OptsRun is the fourth and closes it.
            auto* ok = OptsChild<QPushButton>(sheet, IDOK);
            auto* templateEdit = OptsChild<QLineEdit>(sheet, IDC_OPTS_THANKYOU_TEMPLATE);
            OptsSetText(templateEdit, "~/" + name + "/missing.html");
            OptsShowPage(sheet, 1);
            auto* folderEdit = OptsChild<QLineEdit>(sheet, IDC_OPTS_OUTPUT_FOLDER);
            OptsSetText(folderEdit, "~/" + name + "/code");

            // The shown page is asked first: its missing folder, and No
            // keeps the sheet open there.
            BvnTestPrompts().QueueButton(IDNO);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                      "The folder " + home.filePath("code") + " does not exist. Do you want to create it?");
            EXPECT_EQ(sheetObject->GetActiveIndex(), 1);
            EXPECT_TRUE(sheet->isVisible());
            EXPECT_FALSE(QDir(home.filePath("code")).exists());
            // The edit now holds the full path, although the answer was No.
            EXPECT_EQ(folderEdit->text(), home.filePath("code"));
            BvnSaveWidgetPicture(sheet, "appcore", "options-missing-folder");

            // Yes makes it; then the template of the page left earlier is
            // refused, and its page shown.
            BvnTestPrompts().QueueButton(IDYES);
            BvnTestPrompts().QueueButton(IDOK);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(QDir(home.filePath("code")).exists());
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                      "The 'thank you' page template file " + home.filePath("missing.html") +
                          " does not exist. Please choose an existing file.");
            EXPECT_EQ(sheetObject->GetActiveIndex(), 0);
            EXPECT_TRUE(sheet->isVisible());

            // A relative path is refused, naming what was typed.
            OptsSetText(templateEdit, "thanks.html");
            // One answer is enough here, since the output folder exists by now and raises no
            // question.
            BvnTestPrompts().QueueButton(IDOK);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_TRUE(BvnTestPrompts().Last().messageBox.text.startsWith(
                "The path \"thanks.html\" is not a full path."));
            EXPECT_TRUE(sheet->isVisible());

            // The OK that closes the sheet takes the file in the home folder.
            OptsSetText(templateEdit, "~/" + name + "/thanks.html");
        },
        IDOK);
    // Zero means that each queued answer was taken by a message, so none of the expected ones
    // failed to appear.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_TRUE(QDir(home.filePath("code")).exists());
    // The store gets the expanded paths, not the "~/" form that was typed.
    EXPECT_EQ(OptsUserValue("ThankyouPageTemplate"), home.filePath("thanks.html"));
    EXPECT_EQ(OptsUserValue("CodeOutputFolder"), home.filePath("code"));
}
} // namespace
