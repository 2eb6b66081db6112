// The form template chooser, the template save dialog and the document's
// Save As Form Template, over real template files.
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "AppcoreStrings.h"
#include "ColorFactoryScope.h"
#include "FormData.h"
#include "FormTemplate.h"
#include "Logger.h"
#include "QuillworksDoc.h"
#include "RecordingPrompts.h"
#include "TemplateDialogs.h"
#include "TextBox.h"
#include "WidgetPictures.h"
#include "XEdit.h"
#include "accounts.h"
#include "diskfaults.h"
#include "testsettings.h"

namespace {
// A file that cannot be opened gives an empty array, just like an empty file. Where that
// difference matters, the tests ask QFileInfo::exists as well.
QByteArray TemplateTestBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the local QFile goes out of scope, so the bytes can be read back as soon
// as the call returns. A failed ASSERT leaves only this helper, not the calling test.
void WriteTemplateTestBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Returns its own path so that a call can stand directly as the screenshot argument of Template or
// as a settings value.
QString WritePicture(const QString& path, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Where a thumbnail is not white.
QRect InkedArea(const QImage& picture)
{
    // In RGB32 each pixel reads as opaque, so it can be compared directly with qRgb, which also
    // sets full alpha.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Starts as a null rectangle and grows with each non-white pixel to the bounding box of them
    // all. A wholly white picture leaves it null, and white gaps inside the ink do not show.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                area |= QRect(x, y, 1, 1);
    return area;
}

// Dialogs and file choosers are recorded in the same list and are passed over here, so index 0 is
// the first message box since the last Reset, not the first prompt.
QStringList TemplateTestMessages()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    return texts;
}

// Installed templates in a folder of their own, the default picture, and a
// user data folder of the test's own (where the chooser makes its work
// folder).
class TemplateDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so that TearDown can put it back. The redirection comes before a test builds a
        // chooser, because WorkParent expects the work folder below dir/data.
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
        QDir(dir.path()).mkpath("templates");
        // The settings of the build tree (the sample page is generated from
        // the runtime files), with templates of the test's own.
        QFile settings(BVN_BUILD_APP_SETTINGS);
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        m_installed = QJsonDocument::fromJson(settings.readAll()).object().value("values").toObject();
        // Changes go into a copy: m_installed keeps the folder and default picture of the build
        // tree, which the tests of the shipped templates read later.
        QJsonObject values = m_installed;
        values["TemplateFilesFolder"] = dir.filePath("templates");
        values["DefaultTemplateImage"] = WritePicture(dir.filePath("default.png"), 100, 100, Qt::red);
        BvnWriteSettingsFile(true, QJsonDocument(QJsonObject{{"values", values}}).toJson());
        RegisterAppcoreStrings();
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
    void TearDown() override
    {
        BvnResetSettings();
        qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    // A template of a form with one text box; screenshot may be empty. The
    // screenshot is then only in the template, as in an installed one.
    QString Template(const QString& title, const QString& description, const QString& screenshot)
    {
        // Declared before the form so that it is destroyed after it; the scope has to outlast the
        // elements made under it.
        CColorFactoryScope colours;
        CFormData form;
        form.SetFormName(title.toLower());
        auto* box = new CTextBox;
        box->SetName("email");
        form.GetElementContainer()->AddElement(box);
        // The file's base name is the title the chooser lists, so "Order" becomes
        // templates/Order.ftpl. The form inside gets the lower-case name, which is why a form made
        // from "Contact" is later expected to be called "contact".
        const QString path = dir.filePath("templates/" + title + ".ftpl");
        CTemplateFileObj(description, screenshot).SaveFile(path, &form);
        if (!screenshot.isEmpty())
            QFile::remove(screenshot);
        return path;
    }
    QString WorkParent() const { return dir.filePath("data/BrevantoForms/TemplDlg"); }

    static QListWidget* List(QWidget* dialog)
    {
        return dialog->findChild<QListWidget*>(
            QString::number(CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_LIST));
    }
    static QStringList Titles(QListWidget* list)
    {
        QStringList titles;
        for (int row = 0; row < list->count(); ++row)
            titles.append(list->item(row)->text());
        return titles;
    }
    // Gives null when no row has exactly this title, so callers check it or rely on a title they
    // know is listed.
    static QListWidgetItem* Item(QListWidget* list, const QString& title)
    {
        const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    static void ClickItem(QListWidget* list, const QString& title)
    {
        QListWidgetItem* item = Item(list, title);
        ASSERT_NE(item, nullptr) << title.toStdString();
        // The items are drawn on the viewport and visualItemRect is in viewport coordinates, so
        // the click has to go there and not to the list widget itself. A real click selects the
        // row and makes it current, as a user's would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void Click(QWidget* dialog, int id)
    {
        auto* button = dialog->findChild<QPushButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Each test has its own fixture object and so its own folder, which QTemporaryDir deletes with
    // its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QByteArray m_oldDataHome;
    QJsonObject m_installed;
};
} // namespace

TEST_F(TemplateDialogsTest, TheChooserListsEveryTemplateByTitleWithItsThumbnailAndDescription)
{
    const QString order = Template("Order", "Orders with their totals",
                                   WritePicture(dir.filePath("wide.png"), 360, 90, Qt::blue));
    Template("Survey", "A short survey", WritePicture(dir.filePath("small.png"), 90, 60, Qt::darkGreen));
    Template("Contact", "Name and e-mail", QString());
    const QString broken = dir.filePath("templates/Broken.ftpl");
    // The first 60 bytes of a good template make a file that starts properly and then breaks off,
    // so reading it has to fail.
    WriteTemplateTestBytes(broken, TemplateTestBytes(order).left(60));

    // The answer is queued before the dialog is built, because the error box for the broken file
    // has already come up by the time the chooser is on screen.
    BvnTestPrompts().QueueButton(IDOK);
    // Held by pointer so that the test can destroy the dialog midway and then look at what is left
    // on disk.
    auto dialog = std::make_unique<CDlgCreateFormFromTemplateEx>();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QStringList messages = TemplateTestMessages();
    ASSERT_EQ(messages.size(), 1);
    // The path is escaped because its dots would otherwise match any character. The dot option
    // lets ".*" run across line breaks, so the wording of the reason and the number of the error
    // code stay open while the frame around them is fixed.
    EXPECT_TRUE(QRegularExpression("^Error Reading Template File: " + QRegularExpression::escape(broken) +
                                       " \\n.*\\n\\(Error Code: \\d+\\)$",
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(messages[0])
                    .hasMatch())
        << messages[0].toStdString();

    QListWidget* list = List(dialog.get());
    ASSERT_EQ(Titles(list), (QStringList{"Broken", "Contact", "Order", "Survey"}));
    // The default picture (100 by 100, smaller than the cell) where there is
    // no screenshot; a wide one scaled to the cell's width; a small one as it
    // is; all centred.
    const struct
    {
        const char* title;
        // Positions follow from a cell of 180 by 180. The default picture leaves (180 - 100) / 2 =
        // 40 on each side. The 360 by 90 picture is halved to 180 by 45 and starts at (180 - 45) /
        // 2 = 67.5, cut to 67. The 90 by 60 picture keeps its size and starts at 45 and 60.
        QRect inked;
    } thumbnails[] = {{"Broken", QRect(40, 40, 100, 100)},
                      {"Contact", QRect(40, 40, 100, 100)},
                      {"Order", QRect(0, 67, 180, 45)},
                      {"Survey", QRect(45, 60, 90, 60)}};
    for (const auto& test : thumbnails) {
        const QImage icon = Item(list, test.title)->icon().pixmap(QSize(180, 180)).toImage();
        EXPECT_EQ(icon.size(), QSize(180, 180)) << test.title;
        EXPECT_EQ(InkedArea(icon), test.inked) << test.title;
    }

    // The screenshots were extracted into the work folder only.
    const QString work = dialog->GetWorkFolder();
    EXPECT_EQ(work, WorkParent() + "/prev");
    // Of the four templates only Order and Survey carry a screenshot, hence two files.
    EXPECT_EQ(QDir(work).entryList(QDir::Files).size(), 2);

    auto* description = dialog->findChild<CXMultiLineEdit*>(
        QString::number(CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_DESCRIPTION));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isReadOnly());
    ClickItem(list, "Order");
    EXPECT_EQ(description->GetMultiLineText(), "Orders with their totals");
    // Clicked between two templates that have a description, so that text left over from Order
    // would be noticed.
    ClickItem(list, "Broken");
    EXPECT_EQ(description->GetMultiLineText(), "");
    ClickItem(list, "Survey");
    EXPECT_EQ(description->GetMultiLineText(), "A short survey");
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog.get(), "appcore", "template-chooser").isEmpty());

    // Destroying the dialog is what removes the work folder; the template it listed has to survive
    // that.
    dialog.reset();
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_TRUE(QFileInfo::exists(order));
}

TEST_F(TemplateDialogsTest, TheChooserRemovesOnlyTheWorkFolderItMade)
{
    Template("Order", "Orders", WritePicture(dir.filePath("wide.png"), 360, 90, Qt::blue));
    ASSERT_TRUE(QDir().mkpath(WorkParent() + "/prev"));
    // Occupies the usual folder name with a foreign file, so the chooser has to move on to "prev1"
    // and must leave "prev" alone when it cleans up.
    WriteTemplateTestBytes(WorkParent() + "/prev/keep.txt", "mine");
    {
        // The inner block ends the dialog's life before the folders are checked.
        CDlgCreateFormFromTemplateEx dialog;
        dialog.show();
        EXPECT_EQ(dialog.GetWorkFolder(), WorkParent() + "/prev1");
        EXPECT_EQ(QDir(WorkParent() + "/prev1").entryList(QDir::Files).size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(WorkParent() + "/prev1"));
    EXPECT_EQ(TemplateTestBytes(WorkParent() + "/prev/keep.txt"), "mine");
}

TEST_F(TemplateDialogsTest, TheChoosersButtonsGiveTheChosenPathOrNothing)
{
    const QString contact = Template("Contact", "Name and e-mail", QString());
    const QString elsewhere = dir.filePath("elsewhere.ftpl");
    // In the first Browse row "Contact" is selected as well, so the row shows that the browsed
    // path wins over the selection. No file elsewhere.ftpl is created here: the chooser hands the
    // path on without needing the file.
    const struct
    {
        const char* what;
        bool folderThere;
        const char* select; // empty: no selection
        int button;
        const char* browsed; // the path the chooser answers, if asked
        int result;
        QString path;
    } cases[] = {
        {"OK with a selection", true, "Contact", IDOK, nullptr, IDOK, contact},
        {"Browse", true, "Contact", CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_BROWSE, "elsewhere", IDOK,
         elsewhere},
        {"Browse without templates", false, "", CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_BROWSE,
         "elsewhere", IDOK, elsewhere},
        {"Cancel", true, "Contact", IDCANCEL, nullptr, QDialog::Rejected, ""},
    };
    const QString logDir = dir.filePath("log");
    QDir().mkpath(logDir);
    // The variable is set before Init so that the log of this test goes into its own folder.
    qputenv("BREVANTO_LOG_DIR", QFile::encodeName(logDir));
    CLogger::Init();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        BvnSetAppSettingValue("TemplateFilesFolder",
                              test.folderThere ? dir.filePath("templates") : dir.filePath("missing"));
        BvnTestPrompts().Reset();
        // Stays -1 if the queued lambda does not run, which tells that case apart from an empty
        // list with 0 rows.
        int rows = -1;
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            rows = List(shown)->count();
            if (*test.select)
                ClickItem(List(shown), test.select);
            Click(shown, test.button);
        });
        // Queued after the dialog's lambda but before DoModal, so it is ready when the Browse
        // click inside the lambda opens the file chooser.
        if (test.browsed)
            BvnTestPrompts().QueuePath(dir.filePath(QString(test.browsed) + ".ftpl"));
        CDlgCreateFormFromTemplateEx dialog;
        EXPECT_EQ(dialog.DoModal(), test.result);
        EXPECT_EQ(dialog.GetTemplatePath(), test.path);
        EXPECT_EQ(rows, test.folderThere ? 1 : 0);
        if (test.browsed) {
            // The file chooser opens while the template dialog is still running and is recorded
            // ahead of it, so it is at index 0 and the dialog that opened it at index 1.
            ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
            EXPECT_EQ(BvnTestPrompts().Records()[0].kind, EPromptKind::OpenFile);
            EXPECT_EQ(BvnTestPrompts().Records()[0].fileChooser.filters,
                      QStringList{"Form Template (*.ftpl)"});
        }
    }
    CLogger::Destroy();
    qunsetenv("BREVANTO_LOG_DIR");
    // Picking a template is no event of the application log.
    const QString log = QString::fromUtf8(TemplateTestBytes(logDir + "/zqsapp.log"));
    for (const char* trace : {"CDlgCreateFormFromTemplateEx", "OnItemchangedListFormThumbs"})
        EXPECT_FALSE(log.contains(trace)) << log.toStdString();
}

// OK with no template selected takes the one the keyboard stands on; with
// none at all it asks for one and the chooser stays.
TEST_F(TemplateDialogsTest, OkWithoutASelectionTakesTheCurrentTemplateOrAsksForOne)
{
    const QString contact = Template("Contact", "Name and e-mail", QString());
    for (bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere ? "a template without selection" : "no template");
        BvnSetAppSettingValue("TemplateFilesFolder",
                              folderThere ? dir.filePath("templates") : dir.filePath("missing"));
        BvnTestPrompts().Reset();
        bool stayed = false;
        BvnTestPrompts().QueueDialog([&](QDialog* shown) {
            QListWidget* list = List(shown);
            list->clearSelection();
            // NoUpdate moves the current row without selecting it, which is the state the keyboard
            // can leave behind. Row -1 means that there is no current row either.
            list->setCurrentRow(folderThere ? 0 : -1, QItemSelectionModel::NoUpdate);
            ASSERT_TRUE(list->selectedItems().isEmpty());
            // Only the case without a template brings up a message box. An answer queued in the
            // other case would be left over.
            if (!folderThere)
                BvnTestPrompts().QueueButton(IDOK);
            Click(shown, IDOK);
            // Tells whether OK ended the dialog. If it did not, Cancel has to be clicked here,
            // because otherwise DoModal would not return.
            stayed = shown->isVisible();
            if (stayed)
                Click(shown, IDCANCEL);
        });
        CDlgCreateFormFromTemplateEx dialog;
        // With the folder there, the current row counts as the choice and gives IDOK with its
        // path. Without it the later Cancel decides: Rejected and an empty path.
        EXPECT_EQ(dialog.DoModal(), folderThere ? IDOK : int(QDialog::Rejected));
        EXPECT_EQ(dialog.GetTemplatePath(), folderThere ? contact : QString());
        EXPECT_EQ(stayed, !folderThere);
        QStringList messages;
        for (const SPromptRecord& record : BvnTestPrompts().Records())
            if (record.kind == EPromptKind::MessageBox)
                messages.append(record.messageBox.text);
        EXPECT_EQ(messages, folderThere ? QStringList()
                                        : QStringList{"Please choose a template, or choose a template file "
                                                      "with \"Browse ...\"."});
    }
}

TEST_F(TemplateDialogsTest, TheSampleFormOpensAPreviewPageAndANewerTemplateOnlySaysSo)
{
    const QString good = Template("Contact", "Name and e-mail", QString());
    const QString newer = Template("Newer", "From a later version", QString());
    QByteArray bytes = TemplateTestBytes(newer);
    QList<QByteArray> lines = bytes.split('\n');
    // Guards the edit that follows: the version value is expected on the line after this heading,
    // so a changed file layout stops the test here instead of overwriting some other line.
    ASSERT_EQ(lines[3].trimmed(), "version:1");
    // Splitting at '\n' leaves the '\r' of a CRLF line at its end, so it is put back and only the
    // value changes.
    lines[4] = "9.9" + QByteArray(lines[4].endsWith('\r') ? "\r" : "");
    WriteTemplateTestBytes(newer, lines.join('\n'));
    // Taken before the preview so that the test can show that opening a sample page leaves the
    // template file as it was.
    const QByteArray goodBytes = TemplateTestBytes(good);
    CColorFactoryScope colours;

    CDlgCreateFormFromTemplateEx dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = List(&dialog);
    // Nothing selected: nothing happens.
    Click(&dialog, CDlgCreateFormFromTemplateEx::IDC_SAMPLE_FORM);
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());

    ClickItem(list, "Contact");
    Click(&dialog, CDlgCreateFormFromTemplateEx::IDC_SAMPLE_FORM);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    const QString page = BvnTestOpener().Records()[0].url.toLocalFile();
    EXPECT_TRUE(page.endsWith(".html")) << page.toStdString();
    // The text box of the template is named "email", so finding that name shows that the page was
    // made from this form.
    EXPECT_TRUE(TemplateTestBytes(page).contains("email"));
    EXPECT_EQ(TemplateTestBytes(good), goodBytes);
    EXPECT_TRUE(TemplateTestMessages().isEmpty());

    // Forgets the page opened for Contact, so that the empty list at the end speaks for Newer
    // alone.
    BvnTestOpener().Reset();
    BvnTestPrompts().QueueButton(IDOK);
    ClickItem(list, "Newer");
    Click(&dialog, CDlgCreateFormFromTemplateEx::IDC_SAMPLE_FORM);
    EXPECT_EQ(
        TemplateTestMessages(),
        QStringList{"The file you tried to open was created using a newer version of Brevanto Forms. \n "
                    "This file can't be opened using this version of Brevanto Forms."});
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(TemplateDialogsTest, SaveAsFormTemplateWritesATemplateTheFormComesBackFrom)
{
    const QString shot = WritePicture(dir.filePath("shot.png"), 120, 80, Qt::blue);
    // Read now, because Template deletes the screenshot file once it is embedded. These bytes are
    // the only record of the original for the comparison after the save.
    const QByteArray shotBytes = TemplateTestBytes(shot);
    const QString source = Template("Contact", "Name and e-mail", shot);
    CColorFactoryScope colours;
    CQuillworksDoc doc;
    doc.NewDocument();
    ASSERT_EQ(doc.NewFromTemplate(source), 1);
    const QString saved = dir.filePath("saved.ftpl");

    // Cancel writes nothing.
    QString shownDescription, shownShot;
    // The texts are copied out while the dialog is open, since its widgets cannot be relied on
    // after OnFileSaveAsTemplate returns.
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        shownDescription = shown
                               ->findChild<QPlainTextEdit*>(
                                   QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION))
                               ->toPlainText();
        shownShot =
            shown->findChild<QLineEdit*>(QString::number(CDlgSaveAsTemplate::IDC_SCREENSHOT_PATH))->text();
        Click(shown, IDCANCEL);
    });
    doc.OnFileSaveAsTemplate();
    EXPECT_EQ(shownDescription, "Name and e-mail");
    EXPECT_EQ(shownShot, doc.GetTemplateObject()->GetScreenshotPath());
    EXPECT_FALSE(QFileInfo::exists(saved));

    // OK asks for the file, then writes it with the edited description.
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        auto* description = shown->findChild<QPlainTextEdit*>(
            QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION));
        description->clear();
        QTest::keyClicks(description, "Our contact form");
        BvnSaveWidgetPicture(shown, "appcore", "save-as-template");
        Click(shown, IDOK);
    });
    // OK leads on to a file chooser, which takes this path. The cancelled round queued none
    // because it must not get that far.
    BvnTestPrompts().QueuePath(saved);
    doc.OnFileSaveAsTemplate();
    // Counted from the end, since the cancelled round is still in the list: the save dialog is
    // recorded last and the file chooser it led to just before it.
    const SPromptRecord& chooser = BvnTestPrompts().Records().at(BvnTestPrompts().Records().size() - 2);
    EXPECT_EQ(chooser.kind, EPromptKind::SaveFile);
    EXPECT_EQ(chooser.saveChooser.defaultSuffix, "ftpl");
    EXPECT_TRUE(chooser.saveChooser.confirmOverwrite);
    EXPECT_EQ(chooser.saveChooser.filters, QStringList{"Form Template (*.ftpl)"});
    EXPECT_TRUE(TemplateTestMessages().isEmpty());

    CQuillworksDoc reopened;
    reopened.NewDocument();
    ASSERT_EQ(reopened.NewFromTemplate(saved), 1);
    EXPECT_EQ(reopened.GetFormData()->GetFormName(), "contact");
    EXPECT_NE(reopened.GetFormData()->GetElementContainer()->GetElementByName("email"), nullptr);
    // The document gives back the form. The description and the screenshot are read here
    // separately, with no form to fill, and the picture is extracted into a folder of its own so
    // that it cannot be mistaken for an earlier extraction.
    CTemplateFileObj info;
    info.SetExtFilesFolder(dir.filePath("again"));
    ASSERT_EQ(info.ReadFile(saved, nullptr), 1);
    EXPECT_EQ(info.GetDescription(), "Our contact form");
    EXPECT_EQ(TemplateTestBytes(info.GetScreenshotPath()), shotBytes);

    // A file that cannot be written (its folder is a file) is said so.
    const QString locked = dir.filePath("locked");
    // A regular file stands where the path needs a folder, so the save fails with "Not a
    // directory" for every account. Missing write permission would not stop root.
    WriteTemplateTestBytes(locked, "a file");
    BvnTestPrompts().Reset();
    const auto typeAndSave = [&](QDialog* shown) {
        auto* description = shown->findChild<QPlainTextEdit*>(
            QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION));
        description->clear();
        QTest::keyClicks(description, "Typed before the failure");
        Click(shown, IDOK);
    };
    // The answers are queued in the order the failing save asks for them: the dialog with new
    // text, the target path, OK for the error box, and then the dialog once more, which is
    // cancelled.
    BvnTestPrompts().QueueDialog(typeAndSave);
    BvnTestPrompts().QueuePath(locked + "/t.ftpl");
    BvnTestPrompts().QueueButton(IDOK);
    // The dialog shows again with the description typed; Cancel ends it.
    QString again;
    const auto cancelAgain = [&](QDialog* shown) {
        again = shown
                    ->findChild<QPlainTextEdit*>(
                        QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION))
                    ->toPlainText();
        Click(shown, IDCANCEL);
    };
    BvnTestPrompts().QueueDialog(cancelAgain);
    doc.OnFileSaveAsTemplate();
    // Nothing left in the queue means that each of the four prompts came up, the second showing of
    // the dialog included.
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(again, "Typed before the failure");
    const QStringList messages = TemplateTestMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], locked +
                               "/t.ftpl was not saved: Not a directory. Nothing was written. Please save it "
                               "in another folder, or make room on the disk and save it again.");
    EXPECT_EQ(TemplateTestBytes(locked), "a file");

    // A disk that does not take the template whole: the same error box, and
    // the template saved before stays byte for byte.
    const QByteArray before = TemplateTestBytes(saved);
    // Makes sure that half the size is still a real limit and that the save is cut in the middle
    // of a template of some length.
    ASSERT_GT(before.size(), 1000);
    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog(typeAndSave);
    BvnTestPrompts().QueuePath(saved);
    BvnTestPrompts().QueueButton(IDOK);
    BvnTestPrompts().QueueDialog(cancelAgain);
    // Cleared because the round before left the same text here, which would satisfy the check even
    // if the dialog did not show again.
    again.clear();
    {
        // Limits files to half the saved template, for example 1000 bytes for one of 2000, so the
        // new text cannot be written whole. The block lifts the limit right after the save, before
        // anything else has to write.
        CFileSizeLimit limit(rlim_t(before.size() / 2));
        doc.OnFileSaveAsTemplate();
    }
    EXPECT_EQ(again, "Typed before the failure");
    EXPECT_EQ(TemplateTestBytes(saved), before);
    const QStringList full = TemplateTestMessages();
    ASSERT_EQ(full.size(), 1);
    EXPECT_EQ(full[0], saved +
                           " was not saved: File too large. The file on disk is unchanged. Please save it "
                           "in another folder, or make room on the disk and save it again.");
}

// The owner of a template in a folder of every account saves it again with
// Save As Form Template where a group member's cut save kept a copy she may
// not remove: her save ends whole and she, who saved last, is told which
// copy stays, as a project's save tells it.
TEST_F(TemplateDialogsTest, TheOwnersSaveNamesTheCopyAnotherAccountsCutSaveLeftThatStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the save runs as the file's owner, the copy is another account's.";
    CColorFactoryScope colours;
    CQuillworksDoc doc;
    doc.NewDocument();
    ASSERT_EQ(doc.NewFromTemplate(Template("Contact", "Name and e-mail", QString())), 1);
    const QString team = BvnMakeTeamFolder(dir.path());
    ASSERT_FALSE(team.isEmpty());
    const QString path = team + "/shared.ftpl";
    BvnTestPrompts().QueueDialog([&](QDialog* shown) { Click(shown, IDOK); });
    BvnTestPrompts().QueuePath(path);
    doc.OnFileSaveAsTemplate();
    ASSERT_TRUE(TemplateTestMessages().isEmpty());
    // The text of the first save. It becomes the content of the planted copy and later shows that
    // the second save changed the shared file but not the copy.
    const QByteArray old = TemplateTestBytes(path);
    const QString kept = BvnPlantNobodysKeptCopy(path, old);
    ASSERT_FALSE(kept.isEmpty());

    BvnTestPrompts().Reset();
    BvnTestPrompts().QueueDialog([&](QDialog* shown) {
        // Typed without clearing first, so that the description, and with it the saved file,
        // differs from the first save.
        QTest::keyClicks(shown->findChild<QPlainTextEdit*>(
                             QString::number(CDlgSaveAsTemplate::IDC_SAVE_TEMPLATE_DESCRIPTION)),
                         " and more");
        Click(shown, IDOK);
    });
    BvnTestPrompts().QueuePath(path);
    BvnTestPrompts().QueueButton(IDOK);
    const QString stays =
        path + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    // The save runs in a child under the owner's account. What it records stays in the child, so
    // the messages are compared inside the lambda and only the verdict comes back.
    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        doc.OnFileSaveAsTemplate();
        return TemplateTestMessages() == QStringList{stays} &&
               BvnTestPrompts().Last().messageBox.icon == EMessageIcon::Warning;
    })) << "the copy that stays was not told";
    BvnTestPrompts().Reset(); // the answers queued were the child's to take
    // Files are shared between the processes, unlike the records, so the result on disk can be
    // checked here.
    EXPECT_NE(TemplateTestBytes(path), old);
    EXPECT_EQ(TemplateTestBytes(kept), old);
}

TEST_F(TemplateDialogsTest, TheInstalledTemplatesShowTheirScreenshotsAndDescriptionsAndOpen)
{
    const QString folder = m_installed.value("TemplateFilesFolder").toString();
    const QString picture = m_installed.value("DefaultTemplateImage").toString();
    ASSERT_FALSE(QImage(picture).isNull()) << picture.toStdString();
    BvnSetAppSettingValue("TemplateFilesFolder", folder);
    BvnSetAppSettingValue("DefaultTemplateImage", picture);
    const QStringList files = QDir(folder).entryList({"*.ftpl"}, QDir::Files);
    ASSERT_GE(files.size(), 3);
    // A shipped file names its picture without a folder of the machine that
    // made it.
    for (const QString& file : files) {
        const QStringList lines =
            QString::fromUtf8(TemplateTestBytes(QDir(folder).filePath(file))).split(QStringLiteral("\r\n"));
        const qsizetype at = lines.indexOf(QStringLiteral("Screenshot:1"));
        ASSERT_GE(at, 0) << file.toStdString();
        // The name stands on the line after the heading. If the file ended there, value() would
        // give an empty string and the ".png" check would fail without reading past the list.
        const QString named = lines.value(at + 1);
        EXPECT_TRUE(named.endsWith(".png")) << named.toStdString();
        EXPECT_FALSE(named.contains(u'/') || named.contains(u'\\')) << named.toStdString();
    }

    CDlgCreateFormFromTemplateEx dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(TemplateTestMessages().isEmpty());
    QListWidget* list = List(&dialog);
    ASSERT_EQ(list->count(), files.size());
    auto* description = dialog.findChild<CXMultiLineEdit*>(
        QString::number(CDlgCreateFormFromTemplateEx::IDC_TEMPLATE_DESCRIPTION));
    // The first thumbnail is that of the default picture. A shipped template whose icon equals it
    // would be showing no screenshot of its own.
    const QImage defaultThumbnail = dialog.GetThumbnails()[0].convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < list->count(); ++row) {
        const QString title = list->item(row)->text();
        SCOPED_TRACE(title.toStdString());
        const QImage icon = list->item(row)->icon().pixmap(QSize(180, 180)).toImage();
        EXPECT_NE(icon.convertToFormat(QImage::Format_RGB32), defaultThumbnail);
        ClickItem(list, title);
        EXPECT_FALSE(description->GetMultiLineText().isEmpty());
    }
    EXPECT_FALSE(BvnSaveWidgetPicture(&dialog, "appcore", "installed-templates").isEmpty());

    CColorFactoryScope colours;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        CQuillworksDoc doc;
        doc.NewDocument();
        ASSERT_EQ(doc.NewFromTemplate(QDir(folder).filePath(file)), 1);
        EXPECT_TRUE(doc.GetFormData()->IsElementsPresent());
    }
}

// The picture of each shipped template is its form as a browser shows it:
// the sample form of the template, shown in Debian's Chromium at the size of
// the picture, differs from the picture in few pixels only (font
// rendering). With BVN_WRITE_TEMPLATE_PICTURES naming a folder, the fresh
// pictures are written there (to embed them in the templates).
TEST_F(TemplateDialogsTest, EachShippedTemplatesPictureIsItsFormAsABrowserShowsIt)
{
    // An empty result means that no chromium is on the search path; the test then fails and is not
    // skipped.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(chromium.isEmpty()) << "Debian's chromium is needed";
    const QString folder = m_installed.value("TemplateFilesFolder").toString();
    BvnSetAppSettingValue("TemplateFilesFolder", folder);
    // Empty when the variable is not set, and then no pictures are written.
    const QString writeTo = qEnvironmentVariable("BVN_WRITE_TEMPLATE_PICTURES");
    CColorFactoryScope colours;
    CDlgCreateFormFromTemplateEx dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = List(&dialog);
    ASSERT_GE(list->count(), 3);
    for (int row = 0; row < list->count(); ++row) {
        const QString title = list->item(row)->text();
        SCOPED_TRACE(title.toStdString());
        // The picture as the file holds it.
        CTemplateFileObj shipped;
        // A new folder for each template holds its extracted picture for the length of one round.
        QTemporaryDir pictures;
        shipped.SetExtFilesFolder(pictures.path());
        shipped.ReadFile(QDir(folder).filePath(title + ".ftpl"), nullptr);
        const QImage picture = QImage(shipped.GetScreenshotPath()).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());

        // Cleared in each round so that record 0 is the page of this template and not of the first
        // one.
        BvnTestOpener().Reset();
        ClickItem(list, title);
        Click(&dialog, CDlgCreateFormFromTemplateEx::IDC_SAMPLE_FORM);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        const QString page = BvnTestOpener().Records()[0].url.toLocalFile();
        // A profile of its own keeps the run apart from any other Chromium data of the user. It
        // also holds the screenshot and goes away with it after the round.
        QTemporaryDir profile;
        const QString shot = profile.filePath("shot.png");
        QProcess browser;
        // The window has the size of the picture, the scale factor is 1 and the scrollbars are
        // hidden, so that one pixel of the screenshot stands for one pixel of the picture and the
        // two can be compared point by point.
        browser.start(chromium,
                      {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                       "--force-device-scale-factor=1", "--user-data-dir=" + profile.filePath("p"),
                       QStringLiteral("--window-size=%1,%2").arg(picture.width()).arg(picture.height()),
                       "--screenshot=" + shot, QUrl::fromLocalFile(page).toString()});
        ASSERT_TRUE(browser.waitForFinished(60000));
        const QImage shown = QImage(shot).convertToFormat(QImage::Format_RGB32);
        // If the browser wrote no screenshot, the image is null with size 0 by 0 and the test
        // stops here, before the pixel loop.
        ASSERT_EQ(shown.size(), picture.size());
        // Written before the comparison, so that fresh pictures come out even when the old ones
        // differ too much.
        if (!writeTo.isEmpty())
            shown.save(QDir(writeTo).filePath(QFileInfo(shipped.GetScreenshotPath()).fileName()));
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y);
                const QRgb b = picture.pixel(x, y);
                // A pixel counts once, however many of its channels differ. In a channel, 200
                // against 248 is a difference of 48 and still passes, while 200 against 249
                // counts.
                differing += qAbs(qRed(a) - qRed(b)) > 48 || qAbs(qGreen(a) - qGreen(b)) > 48 ||
                                     qAbs(qBlue(a) - qBlue(b)) > 48
                                 ? 1
                                 : 0;
            }
        }
        // Fewer than one pixel in fifty may differ: for a picture of 800 by 600 the bound is
        // 480000 / 50 = 9600, so 9599 pass and 9600 fail.
        EXPECT_LT(differing, shown.width() * shown.height() / 50) << differing;
    }
}
