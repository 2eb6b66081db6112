// The extension modules step in a project's wizard: the module files listed
// with the class names read from them, adding through the file chooser,
// removing, the question when the list is left empty, and the help link.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "CommonDialogIds.h"
#include "DlgErrorWithDetails.h"
#include "FormData.h"
#include "HTMLStaticEx2.h"
#include "HandlingOptions.h"
#include "PageExtensionModule.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ReportCtrl.h"
#include "ServerSideData.h"
#include "StepdeckTestPages.h"
#include "WidgetPictures.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {
constexpr int kModulesStep = CQuilletPageContainer::kExtensionModulesIndex;
using CModulesPage = CPageExtensionModule;

constexpr const char* kEmptyListQuestion =
    "You haven't added any extension modules. Do you want to proceed without extension modules?";

// The list's rows, each as "Module|Module Name|Path".
QStringList ModuleRows(CModulesPage* page)
{
    auto* list = StepControl<CReportCtrl>(page, CModulesPage::IDC_LIST_MODULES);
    QStringList rows;
    // The test for list gives an empty result when the control was not found. Comparing the rows
    // then fails in an ordinary way instead of reading through a null pointer.
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells << list->GetItemText(row, column);
        // An empty cell still takes its place: a module without a readable class name gives two
        // bars in a row, as in "two.php||" and the path.
        rows << cells.join(u'|');
    }
    return rows;
}

// The error of a file without a module, closed with OK; its message and
// details are kept.
struct SModuleError
{
    QString message;
    QString details;
};
void QueueModuleError(SModuleError& seen)
{
    // Keeps a reference to the caller's struct, which must therefore live until the dialog has
    // run. Both texts stay empty if the dialog does not come.
    BvnTestPrompts().QueueDialog([&seen](QDialog* dialog) {
        EXPECT_EQ(dialog->objectName(), QString::number(CDlgErrorWithDetails::IDD));
        // The texts are read before OK is clicked, while the dialog and its edits are certain to
        // exist.
        seen.message = StepControl<QPlainTextEdit>(dialog, IDC_EDIT_MESSAGE)->toPlainText();
        seen.details = StepControl<QPlainTextEdit>(dialog, IDC_EDIT_DETAILS)->toPlainText();
        StepClick(dialog, IDOK);
    });
}

// A processed form with its extension modules switched on, and a folder for
// module files.
class ExtensionModulesPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_folder.isValid());
        m_wizard.Data().SetFormName("order");
        m_wizard.Data().SetSeverSideProcessingReqd(1);
        // No mail to the owner: its step would stop Next on the way.
        ServerSide()->SetFormProcessingOptions(0, 0, 0, 0);
        // The step is part of the wizard while this switch is on. Answering Yes to the empty list
        // question turns it off, and the page then reports itself as disabled.
        ServerSide()->EnableExtensionModules(1);
        // Something to draw: the drawing step refuses an empty form.
        m_wizard.AddElement(eTextBox, "item");
        m_wizard.AddElement(eSubmitButton, "send");
    }

    CServerSideData* ServerSide() { return m_wizard.Data().GetServerSideData(); }
    CExtensionModuleContainer* Modules() { return ServerSide()->GetExtensionModuleContainer(); }
    // Reads the paths from the project's data and not from the list, so a test can compare what is
    // stored with what is shown.
    QStringList StoredPaths()
    {
        QStringList paths;
        for (int index = 0; index < Modules()->GetModuleCount(); ++index)
            paths << Modules()->GetModulePath(index);
        return paths;
    }
    // A module file of the folder with the text; its path.
    QString WriteModule(const QString& name, const QByteArray& text)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // WriteOnly empties an existing file, so writing the same name again replaces the old
        // text. The file is closed when this function returns, before the page reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
        return path;
    }
    // The smallest text that the page accepts as a module: a class that extends
    // FM_ExtensionModule, with one empty function.
    QString WriteHandler(const QString& name, const QString& className)
    {
        return WriteModule(name,
                           "<?php\nclass " + className.toUtf8() +
                               " extends FM_ExtensionModule\n{\n    function BeforeFormDisplay() {}\n}\n");
    }
    // The list is filled on the way in. A test with a file that cannot be read therefore has to
    // queue the answer to the error dialog before calling this.
    CModulesPage* Enter()
    {
        EXPECT_TRUE(m_wizard.MoveTo(kModulesStep));
        auto* page = m_wizard.Page<CModulesPage>(kModulesStep);
        EXPECT_NE(page, nullptr);
        return page;
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    void SelectRow(CModulesPage* page, int row)
    {
        auto* list = StepControl<CReportCtrl>(page, CModulesPage::IDC_LIST_MODULES);
        // Keeps item(row, 0) below from being asked for a row that does not exist. An ASSERT in
        // this helper ends the helper and not the calling test.
        ASSERT_LT(row, list->GetItemCount());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row, 0)).center());
        ASSERT_EQ(list->GetFirstSelectedItem(), row);
    }

    QTemporaryDir m_folder;
    CProjectTestWizard m_wizard;
};
} // namespace

TEST_F(ExtensionModulesPage, ListsEachStoredModuleWithTheClassNameReadFromItsFile)
{
    const QString handler = WriteHandler("handler.php", "MyHandler");
    // Stored before the step is entered, so the row comes from the project's data and not from the
    // Add button.
    Modules()->AddModule(handler);
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "7819");
    EXPECT_EQ(page->GetLabel(), "Extension Modules");
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Add Extension Modules");
    EXPECT_EQ(m_wizard.Host().Titles().last().icon, 7829u);
    QString help;
    ASSERT_TRUE(m_wizard.Host().GetSheetHandler().GetCurrentPageHelpFileName(help));
    EXPECT_EQ(help, "extension-module-page.html");

    auto* list = StepControl<CReportCtrl>(page, CModulesPage::IDC_LIST_MODULES);
    QStringList columns;
    for (int column = 0; column < list->columnCount(); ++column)
        columns << list->horizontalHeaderItem(column)->text() + u',' +
                       QString::number(list->horizontalHeader()->sectionSize(column));
    EXPECT_EQ(columns.join(u';'), "Module,160;Module Name,110;Path,120");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(ModuleRows(page), QStringList{"handler.php|MyHandler|" + handler});
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "with-module").isEmpty());

    // A class renamed in the file shows on the next visit; with a module the
    // page lets the user go on without a question.
    WriteHandler("handler.php", "OrderHandler");
    Press(CWizsheetUIInterface::ButtonNext);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kModulesStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kModulesStep);
    EXPECT_EQ(ModuleRows(page), QStringList{"handler.php|OrderHandler|" + handler});
    // Just the shown class name was read anew; the stored path is the same as before.
    EXPECT_EQ(StoredPaths(), QStringList{handler});
}

TEST_F(ExtensionModulesPage, AddModuleStoresOnlyAFileWithAModuleClass)
{
    struct SCase
    {
        const char* file;
        QByteArray text;
        const char* moduleName; // null: refused
        const char* error;
    };
    // The words class and extends are found in upper case too, with a line break, a tab or two
    // spaces between the parts, but the base class must be spelled exactly. The last file has the
    // base class name in a comment and a class that does not extend it, which gives a different
    // error from a file without that name.
    const SCase cases[] = {
        {"plain.php", "<?php\nclass MyHandler extends FM_ExtensionModule {}\n", "MyHandler", nullptr},
        {"upper.php", "<?php\nCLASS Upper\n\textends  FM_ExtensionModule {}\n", "Upper", nullptr},
        {"lower.php", "<?php\nclass Lower extends fm_extensionmodule {}\n", nullptr,
         "Could not find a class derived from FM_ExtensionModule in this file"},
        {"comment.php", "<?php\n// extends FM_ExtensionModule\nclass Helper {}\n", nullptr,
         "Could not find an extension module in this file"},
    };
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Both lists grow through the two loops below, since the page is not left in between. After a
    // refused file they must match unchanged, which shows that it left neither a row nor a stored
    // path.
    QStringList rows;
    QStringList stored;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        BvnTestPrompts().Reset();
        const QString path = WriteModule(QString::fromLatin1(c.file), c.text);
        BvnTestPrompts().QueuePath(path);
        SModuleError error;
        // The error dialog is expected for refused files alone. It is queued behind the path
        // because the chooser comes first.
        if (!c.moduleName)
            QueueModuleError(error);
        StepClick(page, CModulesPage::IDC_BUTTON_ADD);
        const SPromptRecord& chooser = BvnTestPrompts().Records().first();
        EXPECT_EQ(chooser.kind, EPromptKind::OpenFile);
        EXPECT_EQ(chooser.fileChooser.title, "Select Extension Module File...");
        EXPECT_EQ(chooser.fileChooser.filters, (QStringList{"PHP scripts (*.php)", "All Files (*)"}));
        EXPECT_EQ(chooser.fileChooser.parent, page);
        if (c.moduleName) {
            rows << QString::fromLatin1(c.file) + u'|' + QString::fromLatin1(c.moduleName) + u'|' + path;
            stored << path;
        } else {
            EXPECT_EQ(error.message, "Error extracting the module name from the file");
            EXPECT_EQ(error.details, QString::fromLatin1(c.error));
        }
        EXPECT_EQ(ModuleRows(page), rows);
        EXPECT_EQ(StoredPaths(), stored);
    }

    // A file that cannot be a module is refused when it is added, with a
    // message; folders above the file that start with "." do not count.
    struct SFileCase
    {
        const char* file;
        const char* message; // null: taken
    };
    // The last extension decides, so "module.php.bak" is refused in spite of its ".php".
    // ".secret.php" has a permitted extension and fails for the dot that begins its own name.
    const SFileCase files[] = {
        {"notes.txt", "Only .php and .inc files can be extension modules"},
        {"module.php.bak", "Only .php and .inc files can be extension modules"},
        {".secret.php", "A hidden file (its name starts with \".\") cannot be an extension module"},
        {".local/share/.modules/shared.inc", nullptr},
    };
    for (const SFileCase& c : files) {
        SCOPED_TRACE(c.file);
        BvnTestPrompts().Reset();
        const QString name = QString::fromLatin1(c.file);
        // Opening a file for writing does not create folders, so those of the last case are made
        // first. For the other names the folder already exists and mkpath changes nothing.
        QDir(m_folder.path()).mkpath(QFileInfo(m_folder.filePath(name)).path());
        // The text is a proper module in each case, so a refusal here can come just from the
        // file's name.
        const QString path = WriteHandler(name, QStringLiteral("Checked"));
        BvnTestPrompts().QueuePath(path);
        if (c.message)
            BvnTestPrompts().QueueButton(IDOK);
        StepClick(page, CModulesPage::IDC_BUTTON_ADD);
        if (c.message) {
            ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
            const SMessageBox& message = BvnTestPrompts().Last().messageBox;
            EXPECT_EQ(BvnTestPrompts().Last().kind, EPromptKind::MessageBox);
            EXPECT_EQ(message.text, QString::fromLatin1(c.message) + QStringLiteral(":\n") + path);
            EXPECT_EQ(message.caption, "Extension Modules");
            EXPECT_EQ(message.icon, EMessageIcon::Warning);
        } else {
            EXPECT_EQ(BvnTestPrompts().Records().size(), 1) << "only the chooser";
            // The first column shows the bare file name, "shared.inc", while the stored path keeps
            // the folders.
            rows << QFileInfo(path).fileName() + QStringLiteral("|Checked|") + path;
            stored << path;
        }
        EXPECT_EQ(ModuleRows(page), rows);
        EXPECT_EQ(StoredPaths(), stored);
    }

    // A cancelled chooser adds nothing.
    BvnTestPrompts().QueueCancel();
    StepClick(page, CModulesPage::IDC_BUTTON_ADD);
    EXPECT_EQ(StoredPaths(), stored);
}

TEST_F(ExtensionModulesPage, RemoveTakesTheSelectedModuleAndRemoveAllEmptiesTheListWithoutAsking)
{
    const QStringList paths = {WriteHandler("one.php", "One"), WriteHandler("two.php", "Two"),
                               WriteHandler("three.php", "Three")};
    for (const QString& path : paths)
        Modules()->AddModule(path);
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);

    // Entering the step selects no row, so Remove has nothing to act on and leaves the stored
    // modules and the rows alone.
    StepClick(page, CModulesPage::IDC_BUTTON_REMOVE);
    EXPECT_EQ(StoredPaths(), paths) << "nothing is selected";
    EXPECT_EQ(ModuleRows(page).size(), 3);

    SelectRow(page, 1);
    StepClick(page, CModulesPage::IDC_BUTTON_REMOVE);
    EXPECT_EQ(StoredPaths(), (QStringList{paths[0], paths[2]}));
    EXPECT_EQ(ModuleRows(page), (QStringList{"one.php|One|" + paths[0], "three.php|Three|" + paths[2]}));

    StepClick(page, CModulesPage::IDC_BUTTON_REMOVE_ALL);
    EXPECT_TRUE(StoredPaths().isEmpty());
    EXPECT_TRUE(ModuleRows(page).isEmpty());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

TEST_F(ExtensionModulesPage, AModuleWhoseFileIsGoneKeepsItsRowSoRemoveTakesTheRightModule)
{
    const QStringList paths = {WriteHandler("one.php", "One"), WriteHandler("two.php", "Two"),
                               WriteHandler("three.php", "Three")};
    for (const QString& path : paths)
        Modules()->AddModule(path);
    // Deleted after it was stored, so the project still names a file that is gone.
    ASSERT_TRUE(QFile::remove(paths[1]));
    SModuleError error;
    // Queued before Enter() because the error comes up while the list is being filled.
    QueueModuleError(error);
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(error.message, "Error extracting the module name from the file");
    // The wording comes from the failed file access and can differ between systems, so the test
    // asks just for some text.
    EXPECT_FALSE(error.details.isEmpty()) << "the file error";
    // The row stays, with an empty class name, which keeps row numbers equal to module indexes.
    EXPECT_EQ(ModuleRows(page), (QStringList{"one.php|One|" + paths[0], "two.php||" + paths[1],
                                             "three.php|Three|" + paths[2]}));

    // Row 2 is "three.php". Had the missing file been left out of the list, that module would
    // stand in row 1 and Remove would hit index 1, the stored "two.php".
    SelectRow(page, 2);
    StepClick(page, CModulesPage::IDC_BUTTON_REMOVE);
    EXPECT_EQ(StoredPaths(), (QStringList{paths[0], paths[1]}));
    EXPECT_EQ(ModuleRows(page), (QStringList{"one.php|One|" + paths[0], "two.php||" + paths[1]}));
}

TEST_F(ExtensionModulesPage, LeavingForwardWithoutModulesAsksWhetherToGoOnWithoutThem)
{
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);
    // Back asks nothing.
    Press(CWizsheetUIInterface::ButtonBack);
    EXPECT_NE(m_wizard.GetCurrentIndex(), kModulesStep);
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    ASSERT_TRUE(m_wizard.MoveTo(kModulesStep));

    // The later checks count from here, so sequence changes made on the way to the step do not
    // matter.
    const qsizetype changesBefore = m_wizard.Host().SequenceChanges().size();
    // The custom buttons are numbered from IDCUSTOM1 in the order of their texts: "Yes" is
    // IDCUSTOM1 and "No" the next number.
    BvnTestPrompts().QueueButton(IDCUSTOM1 + 1); // "No"
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    const SMessageBox& question = BvnTestPrompts().Last().messageBox;
    EXPECT_EQ(question.text, kEmptyListQuestion);
    EXPECT_EQ(question.caption, "Extension Modules");
    EXPECT_EQ(question.customButtons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(question.icon, EMessageIcon::Warning);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kModulesStep);
    // No changes nothing: the modules stay switched on, and the wizard is not told of a new
    // sequence of steps.
    EXPECT_EQ(ServerSide()->IsExtensionModulesEnabled(), 1);
    EXPECT_EQ(m_wizard.Host().SequenceChanges().size(), changesBefore);

    // Closing the box stays too.
    BvnTestPrompts().QueueButton(question.CloseAnswer());
    Press(CWizsheetUIInterface::ButtonNext);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kModulesStep);

    BvnTestPrompts().QueueButton(IDCUSTOM1); // "Yes"
    Press(CWizsheetUIInterface::ButtonNext);
    // The records were not reset since the first question, so the three are those answered with
    // No, by closing and with Yes.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 3);
    EXPECT_GT(m_wizard.GetCurrentIndex(), kModulesStep);
    // Yes does more than let the user pass: it switches the modules off in the project, which
    // disables this page and changes the wizard's sequence once.
    EXPECT_EQ(ServerSide()->IsExtensionModulesEnabled(), 0);
    EXPECT_EQ(page->IsPageEnabled(), 0);
    ASSERT_EQ(m_wizard.Host().SequenceChanges().size(), changesBefore + 1);
    // The sequence is a string with a character for each step, indexed by the step's number; "0"
    // marks this step as switched off.
    EXPECT_EQ(m_wizard.Host().SequenceChanges().last().at(kModulesStep), u'0')
        << m_wizard.Host().SequenceChanges().last().toStdString();
}

TEST_F(ExtensionModulesPage, TheReferenceLinkOpensTheHelpOnWritingModules)
{
    // Set before the step is entered. The address expected at the end begins with this value, so
    // the test does not depend on the site set elsewhere.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org");
    CModulesPage* page = Enter();
    ASSERT_NE(page, nullptr);
    auto* reference = StepControl<CHTMLStaticEx2>(page, CModulesPage::IDC_HTML_REFERENCE);
    QLabel* text = reference->GetHtmlStatic();
    // The two spaces after "and" are part of the text that is compared.
    EXPECT_TRUE(text->text().contains("examples and  the reference documentation"));
    // The link begins after "Please see the " on the first line.
    const QPoint onLink(text->fontMetrics().horizontalAdvance("Please see the ") + 8,
                        text->fontMetrics().height() / 2);
    // The point is computed from the label's own font: the width of the words before the link plus
    // 8 pixels, and half a line down. It so falls on the link's first letters whatever the font.
    QTest::mouseClick(text, Qt::LeftButton, {}, onLink);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
              "https://maker.example.org/forms/help/v40/extension-module.html");
    // This fixture has no TearDown that resets settings, so the test takes its own setting out
    // again.
    BvnRemoveAppSettingValue("MakerSiteURL");
}
