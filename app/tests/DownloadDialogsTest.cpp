// The download dialogs of the maintenance view, driven as a user would: their
// controls at the start, the folder rules, the keys that must not close them,
// and downloads from the real form processor under PHP's built-in server.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DataviewFacade.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "DownloadDialogs.h"
#include "ElementTypes.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "QletConfigControl.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "SiteTestSupport.h"
#include "Utils.h"
#include "VirtualGridCtrl.h"
#include "WidgetPictures.h"
#include "accounts.h"
#include "filetestutils.h"
#include "testsettings.h"

namespace {

using sitetest::CInstalledFormTest;

// The file test helpers' writer has a namesake in another test file of this
// program's batches.
bool WriteDownloadTestFile(const QString& path, const QByteArray& bytes)
{
    // QFile creates no folders, so the path down to the file is made first. That lets a test write
    // into a folder the server has not made yet, such as uploads.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // True only when every byte was accepted; a short write counts as a failure. Older contents
    // are dropped.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Reads the folder the dialogs remember from the user settings. The tests take an empty string to
// mean that no folder is remembered.
QString LastDownloadFolder()
{
    QString value;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(CDownloadDialogBase::kLastFolderSetting),
                                             value);
    return value;
}

// Both dialogs over one form, made and shown by the tests.
using DialogMaker = std::function<std::unique_ptr<CDownloadDialogBase>(CFormData*, const QString&)>;

// This maker and the next give two constructors with different arguments one signature, so that
// one table can drive both dialogs through the same steps.
std::unique_ptr<CDownloadDialogBase> MakeDataFileDialog(CFormData* form, const QString& address)
{
    return std::make_unique<CDlgDownloadDataFile>(address, nullptr, form);
}

// The log dialog also wants the form's name, and wants it first; it is taken from the form itself.
std::unique_ptr<CDownloadDialogBase> MakeLogDialog(CFormData* form, const QString& address)
{
    return std::make_unique<CDlgDownloadLog>(form->GetFormName(), address, nullptr, form);
}

// The dialogs that share the folder, closing and help rules. The name marks a failure in the
// test's trace, and the help page is the last part of the address F1 must open. A further dialog
// of this base joins those tests by a row here.
const struct SDownloadDialogCase
{
    const char* name;
    DialogMaker make;
    const char* helpPage;
} kDownloadDialogs[] = {
    {"data file", MakeDataFileDialog, "download-data-file-dlg.html"},
    {"log", MakeLogDialog, "download-log-file-dlg.html"},
};

class DownloadDialogsTest : public CInstalledFormTest
{
protected:
    // The base class prepares first. The site address is fixed because the help test expects its
    // links to start with it, and the recorders are cleared so that no prompt or opened page of an
    // earlier test is counted.
    void SetUp() override
    {
        CInstalledFormTest::SetUp();
        BvnSetAppSettingValue("MakerSiteURL", "https://forms.example.org");
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
    }
    // Builds the form, adds the upload field if wanted and then installs it; the field has to be
    // in the form before Install gets it. A sender other than the default also changes how the
    // contact form is built. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, because a fatal
    // failure in here ends this method but not the test.
    void InstallContactForm(bool upload, const QString& sender = QStringLiteral("forms@127.0.0.1"))
    {
        m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, sender != "forms@127.0.0.1");
        if (upload)
            genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162);
        ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), sender));
    }
    // Handling the waiting events lets the window finish showing and laying out before a test
    // looks at it or sends it keys.
    static void ShowDialog(QDialog* dialog)
    {
        dialog->show();
        QApplication::processEvents();
    }
    // The controls carry their numeric id as object name, so the id written as text finds them.
    // The result is null when no child has both that name and type T.
    template <typename T> static T* Child(QWidget* dialog, int id)
    {
        return dialog->findChild<T*>(QString::number(id));
    }
    static void ClickIn(QWidget* dialog, int id) { Child<QPushButton>(dialog, id)->click(); }
    static QLineEdit* Folder(QWidget* dialog)
    {
        return Child<QLineEdit>(dialog, CDownloadDialogBase::IDC_FOLDER);
    }
    // Queues the error dialog with the downloader's error and answers it.
    static void ExpectDownloadError(const QString& errorPart)
    {
        // The answer has to be queued before the click that starts the download, because the error
        // dialog opens inside that click. The text is captured by value: the lambda runs after
        // this method has returned.
        BvnTestPrompts().QueueDialog([errorPart](QDialog* dialog) {
            EXPECT_NE(qobject_cast<CDlgErrorWithDetails*>(dialog), nullptr);
            bool found = false;
            // The error may stand in a label or in the details box, so both kinds are searched,
            // ignoring case.
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                found = found || label->text().contains(errorPart, Qt::CaseInsensitive);
            for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
                found = found || edit->toPlainText().contains(errorPart, Qt::CaseInsensitive);
            EXPECT_TRUE(found) << "no \"" << errorPart.toStdString() << "\" in the error";
            // Closes the dialog, so that the click that opened it can return.
            dialog->accept();
        });
    }
};

} // namespace

TEST_F(DownloadDialogsTest, DataFileDialogStartsAtTheFormsFolderWithAttachmentsOnlyForUploadForms)
{
    // The same checks run on a form without and with a file upload; no download is started here,
    // so the address is only shown.
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload);
        m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
        if (upload)
            genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162);
        CDlgDownloadDataFile dialog("https://www.example.org/contact.php", nullptr, m_form.get());
        ShowDialog(&dialog);
        QString base;
        ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("MyForms"), base));
        // The proposed folder is built from the form's name, here "contact", below the user's
        // MyForms folder.
        EXPECT_EQ(Folder(&dialog)->text(), base + "/contact/DataDownloads");
        EXPECT_EQ(Child<QLineEdit>(&dialog, CDownloadDialogBase::IDC_FORM_URL)->text(),
                  "https://www.example.org/contact.php");
        EXPECT_TRUE(Child<QLineEdit>(&dialog, CDownloadDialogBase::IDC_FORM_URL)->isReadOnly());
        EXPECT_TRUE(Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_REPLACE)->isChecked());
        EXPECT_EQ(Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_REPLACE)->text(),
                  "&Replace existing files in the local folder");
        EXPECT_FALSE(Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_TRUNCATE)->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_UNICODE)->isChecked());
        auto* attachments = Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_ATTACHMENTS);
        // The attachments box and its information link follow the form. With an upload field both
        // can be used and the box starts ticked; without one they are disabled and the box is
        // clear.
        EXPECT_EQ(attachments->isEnabled(), upload);
        EXPECT_EQ(attachments->isChecked(), upload);
        EXPECT_EQ(Child<QWidget>(&dialog, CDlgDownloadDataFile::IDC_ATTACHMENTS_INFO)->isEnabled(), upload);
        EXPECT_EQ(dialog.GetProgressWindow()->windowTitle(), "Downloading Data File(s)...");
        // The progress window exists as soon as the dialog does, but stays hidden until a download
        // starts.
        EXPECT_FALSE(dialog.GetProgressWindow()->isVisible());
        if (upload)
            BvnSaveWidgetPicture(&dialog, "appcore", "download-data-file");
    }
    CDlgDownloadLog log("contact", "https://www.example.org/contact.php", nullptr, m_form.get());
    ShowDialog(&log);
    EXPECT_EQ(log.GetProgressWindow()->windowTitle(), "Downloading Log file ...");
    BvnSaveWidgetPicture(&log, "appcore", "download-log");
}

TEST_F(DownloadDialogsTest, AnEmptyFolderIsAskedForAndAChosenFolderIsRemembered)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    // The folder chooser gives a folder that is there.
    const QString chosen = m_dir.filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    for (const SDownloadDialogCase& test : kDownloadDialogs) {
        SCOPED_TRACE(test.name);
        BvnTestPrompts().Reset();
        // The settings are cleared for each dialog, as both keep their folder under the same
        // setting: the folder chosen in the first pass would otherwise still be there in the
        // second.
        BvnResetSettings();
        // Nothing has to answer at this address: the one click on Download is refused for its
        // empty folder before any transfer.
        std::unique_ptr<CDownloadDialogBase> dialog =
            test.make(m_form.get(), "http://127.0.0.1:1/contact.php");
        ShowDialog(dialog.get());
        Folder(dialog.get())->clear();
        // The answer to the message box is queued first, since the box opens during the click.
        BvnTestPrompts().QueueButton(IDOK);
        ClickIn(dialog.get(), CDownloadDialogBase::IDC_DOWNLOAD);
        // Both dialogs use this text, so the log dialog speaks of the data file too.
        EXPECT_EQ(BvnTestPrompts().MessageTexts(),
                  QStringList{"Please select the folder to download the data file"});
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        EXPECT_FALSE(dialog->GetProgressWindow()->isVisible());
        // A refused download must leave no folder remembered.
        EXPECT_EQ(LastDownloadFolder(), QString());

        // "&Open Folder" with an empty edit opens nothing.
        ClickIn(dialog.get(), CDownloadDialogBase::IDC_OPEN_FOLDER);
        EXPECT_TRUE(BvnTestOpener().Records().isEmpty());

        BvnTestPrompts().QueuePath(chosen);
        ClickIn(dialog.get(), CDownloadDialogBase::IDC_CHOOSE_FOLDER);
        EXPECT_EQ(BvnTestPrompts().Last().folderChooser.title, "Select Download Folder");
        EXPECT_EQ(Folder(dialog.get())->text(), chosen);
        // Choosing a folder is enough to remember it; no download has to follow.
        EXPECT_EQ(LastDownloadFolder(), chosen);
        ClickIn(dialog.get(), CDownloadDialogBase::IDC_OPEN_FOLDER);
        // Exactly one record: the click with the empty edit added none, and the recorder is reset
        // at the end of each pass.
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        EXPECT_TRUE(BvnTestOpener().Records()[0].explore);
        EXPECT_EQ(BvnTestOpener().Records()[0].folder, chosen);
        EXPECT_TRUE(BvnTestOpener().Records()[0].busy);
        BvnTestOpener().Reset();
    }
}

TEST_F(DownloadDialogsTest, EscapeAndTheCloseBoxKeepTheDialogsOpenButtonOneClosesAndF1GivesHelp)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    for (const SDownloadDialogCase& test : kDownloadDialogs) {
        SCOPED_TRACE(test.name);
        BvnTestOpener().Reset();
        std::unique_ptr<CDownloadDialogBase> dialog =
            test.make(m_form.get(), "http://127.0.0.1:1/contact.php");
        ShowDialog(dialog.get());
        // No download is running here, so Escape has nothing to stop and must simply be swallowed.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        // QWidget::close returns false when the window refuses its close event.
        EXPECT_FALSE(dialog->close());
        EXPECT_TRUE(dialog->isVisible());
        // The key goes to the folder edit, not to the dialog, to show that help also works while a
        // control has the focus.
        QTest::keyClick(Folder(dialog.get()), Qt::Key_F1);
        ASSERT_EQ(BvnTestOpener().Records().size(), 1);
        // The expected address joins the site set in SetUp, the help folder and the page from the
        // table.
        EXPECT_EQ(BvnTestOpener().Records()[0].url.toString(),
                  QString("https://forms.example.org/forms/help/v40/") + test.helpPage);
        // The dialog's own button is the one way out, and it ends the dialog with the result 1.
        ClickIn(dialog.get(), CDownloadDialogBase::IDC_CLOSE);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 1);
    }
}

TEST_F(DownloadDialogsTest, InfoLinkExplainsTheAttachmentOptions)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    genfixtures::AddElement(m_form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162);
    CDlgDownloadDataFile dialog("https://www.example.org/contact.php", nullptr, m_form.get());
    ShowDialog(&dialog);
    QStringList texts;
    QString title;
    // The lambda runs inside the mouse click below, while the information dialog is open.
    // Capturing the local variables by reference is therefore fine: they outlive the click.
    BvnTestPrompts().QueueDialog([&](QDialog* info) {
        title = info->windowTitle();
        for (const QLabel* label : info->findChildren<QLabel*>()) {
            texts.append(label->text());
            // Every line of the wrapped texts shows.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
        BvnSaveWidgetPicture(info, "appcore", "download-attachments-info");
        // Pressing OK ends the dialog; without it the mouse click would not return.
        info->findChild<QPushButton*>(QString::number(IDOK))->click();
    });
    QTest::mouseClick(Child<QWidget>(&dialog, CDlgDownloadDataFile::IDC_ATTACHMENTS_INFO), Qt::LeftButton);
    EXPECT_EQ(title, "Attachment Download");
    // The labels are compared as a whole list, so an extra, missing or swapped text fails as well.
    EXPECT_EQ(texts,
              (QStringList{CDlgDownloadAttachments::kUploadText, CDlgDownloadAttachments::kTruncateText}));
    // The link must open the dialog and no web page.
    EXPECT_TRUE(BvnTestOpener().Records().isEmpty());
}

TEST_F(DownloadDialogsTest, DataFilesAndAttachmentsArriveInTheChosenFolderAsUnicode)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(true));
    // The umlaut shows whether the conversion to Unicode kept the text whole.
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna Müller"), QStringLiteral("with a photo")));
    // The PNG signature and 500 more bytes, 508 in all. The signature holds a carriage return,
    // line feeds and a byte above 127, which a transfer that treats the file as text would change.
    const QByteArray photo = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(500, '\x07');
    const QString stored = QStringLiteral("0123456789abcdef_photo.png");
    // The photo is put straight into the server's uploads folder under a stored name, as the
    // submission above brings no file along.
    ASSERT_TRUE(WriteDownloadTestFile(DataFolder() + QStringLiteral("/uploads/") + stored, photo));

    CDlgDownloadDataFile dialog(FormURL(), nullptr, m_form.get());
    ShowDialog(&dialog);
    const QString folder = m_dir.filePath("downloads");
    Folder(&dialog)->setText(folder);
    Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_UNICODE)->setChecked(true);
    // The click returns when the download has ended, so the files can be checked at once.
    ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);

    const QByteArray local = ReadBytes(folder + "/contact.csv");
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_TRUE(local.startsWith("\xFF\xFE")) << m_server->Log();
    // The two bytes of the mark are skipped and the rest is halved, since each unit takes two
    // bytes: a file of 102 bytes holds 50 units.
    EXPECT_TRUE(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(local.constData() + 2), (local.size() - 2) / 2)
            .contains("Anna Müller"));
    // The Unicode option is for the data file; the attachment has to arrive byte for byte.
    EXPECT_EQ(ReadBytes(folder + "/attachments/" + stored), photo);
    CDlgFTPProgress* progress = dialog.GetProgressWindow();
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(progress->GetErrorLog().contains("Done.")) << progress->GetErrorLog().toStdString();
    // The progress window stays after the download for the user to read, so its Close button has
    // to be usable by then.
    EXPECT_TRUE(Child<QPushButton>(progress, CDlgFTPProgress::IDC_BUTTON_CLOSE)->isEnabled());
    EXPECT_EQ(LastDownloadFolder(), folder);
    EXPECT_TRUE(dialog.isVisible());
    BvnSaveWidgetPicture(progress, "appcore", "download-data-file-progress");
}

// A download into a shared folder over a data file whose write another
// account cut short: the file is whole again, the older text that account
// kept stays (this account may not remove it), and the end message says so.
TEST_F(DownloadDialogsTest, TheEndMessageNamesTheCopyAnotherAccountsCutWriteLeftThatStays)
{
    // Switching to other accounts needs root, so the test is skipped for an ordinary user and does
    // not fail there.
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root: the download runs as the file's owner, the kept copy is another account's.";
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(false));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna Müller"), QStringLiteral("in a shared folder")));
    const QString team = BvnMakeTeamFolder(m_dir.path());
    ASSERT_FALSE(team.isEmpty());
    const QString local = team + "/contact.csv";
    // The empty file stands for the write that was cut short.
    ASSERT_TRUE(WriteDownloadTestFile(local, QByteArray()));
    // The text from before that write, planted next to the file under another account. Its path is
    // part of the expected message.
    const QString kept = BvnPlantNobodysKeptCopy(local, "\"Name\",\"Comments\"\n\"Earlier\",\"row\"\n");
    ASSERT_FALSE(kept.isEmpty());

    CDlgDownloadDataFile dialog(FormURL(), nullptr, m_form.get());
    ShowDialog(&dialog);
    Folder(&dialog)->setText(team);
    // The whole sentence is expected, with both paths and the system's reason for the refused
    // removal in brackets.
    const QString stays =
        "Done. " + local + " is whole again; older texts of it stay as " + kept + " (Operation not permitted).";
    // Only the click runs under the owner's account. The lambda reports by its return value and
    // prints the log it saw when the sentence is not in it.
    EXPECT_TRUE(BvnRunsAs(kBvnOwner, kBvnTeam, {}, [&] {
        ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);
        const QString log = dialog.GetProgressWindow()->GetErrorLog();
        if (!log.contains(stays))
            qWarning().noquote() << "shown:" << log;
        return log.contains(stays);
    })) << "the copy that stays was not told";
    EXPECT_TRUE(QString::fromUtf8(ReadBytes(local)).contains("Anna Müller")) << m_server->Log();
    // The kept copy must still have its contents: the download may neither remove nor overwrite
    // it.
    EXPECT_EQ(ReadBytes(kept), "\"Name\",\"Comments\"\n\"Earlier\",\"row\"\n");
}

// Rows a download took from the server ("Truncate") into a folder of the
// user's choice are there only: the dialog says so, and the data viewer,
// which downloads into its own folder, shows them from there.
TEST_F(DownloadDialogsTest, RowsTruncatedIntoAnotherFolderStillShowInTheDataViewer)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(false));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ben"), QStringLiteral("second")));
    // The viewer's own folder starts out absent, so rows it shows later cannot be left over from
    // an earlier download.
    ASSERT_TRUE(QDir(CDataviewFacade::GetDownloadPath(m_form.get())).removeRecursively());

    CDlgDownloadDataFile dialog(FormURL(), nullptr, m_form.get());
    ShowDialog(&dialog);
    const QString folder = m_dir.filePath("elsewhere");
    Folder(&dialog)->setText(folder);
    Child<QCheckBox>(&dialog, CDlgDownloadDataFile::IDC_TRUNCATE)->setChecked(true);
    ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);
    // Truncating removed the data file from the server. The rest of the test depends on it, hence
    // the assert: Anna and Ben are now in the chosen folder alone.
    ASSERT_FALSE(QFileInfo::exists(DataFile())) << m_server->Log();
    CDlgFTPProgress* progress = dialog.GetProgressWindow();
    EXPECT_TRUE(progress->GetErrorLog().contains("The rows removed from the server are in " + folder))
        << progress->GetErrorLog().toStdString();
    BvnSaveWidgetPicture(progress, "appcore", "download-truncated-elsewhere");
    dialog.close();

    // This row starts a new data file on the server, so a plain download would show Carl and
    // nobody else.
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Carl"), QStringLiteral("third")));
    QStringList shown;
    // Queued first, because the data view opens and closes inside ShowDataView.
    BvnTestPrompts().QueueDialog([&shown](QDialog* view) {
        auto* grid = view->findChild<CVirtualGridCtrl*>(QStringLiteral("7003"));
        ASSERT_NE(grid, nullptr);
        // The data starts at row 1, and column 0 holds the name.
        for (int row = 1; row < grid->GetRowCount(); ++row)
            shown.append(grid->GetItemText(row, 0));
        // Closes the view, so that ShowDataView returns and the collected names can be compared.
        view->reject();
    });
    CDataviewFacade().ShowDataView(FormURL(), m_form.get(), nullptr, nullptr);
    // The older rows come first, then the one fetched now, and no row appears twice.
    EXPECT_EQ(shown, (QStringList{"Anna", "Ben", "Carl"}));
    // Removes what the viewer downloaded, so that it does not reach into other tests.
    EXPECT_TRUE(QDir(CDataviewFacade::GetDownloadPath(m_form.get())).removeRecursively());
}

TEST_F(DownloadDialogsTest, CancelDuringALargeFileStopsItWithTheDownloadersErrorAndNoPartialFile)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(false));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    QByteArray rows;
    // Each row takes about 54 bytes, which makes some 3.2 MB: enough for the transfer to be still
    // going on when the cancel comes.
    for (int i = 0; i < 60000; ++i)
        rows += "\"Row " + QByteArray::number(i) + "\",\"a comment that fills the line up a bit\"\r\n";
    // The rows are added behind what the server wrote itself, so the file keeps its own beginning.
    ASSERT_TRUE(WriteDownloadTestFile(DataFile(), ReadBytes(DataFile()) + rows));

    // While the file comes the user presses the progress window's Cancel,
    // Escape in the dialog, or the dialog's close box: each stops the
    // download, and neither Escape nor the close box closes the dialog.
    const struct
    {
        const char* name;
        std::function<void(CDlgDownloadDataFile*)> press;
    } cases[] = {
        {"progress Cancel",
         [](CDlgDownloadDataFile* dialog) {
             Child<QPushButton>(dialog->GetProgressWindow(), CDlgFTPProgress::IDC_BUTTON_CANCEL)->click();
         }},
        {"Escape", [](CDlgDownloadDataFile* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"close box", [](CDlgDownloadDataFile* dialog) { EXPECT_FALSE(dialog->close()); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BvnTestPrompts().Reset();
        BvnResetSettings();
        CDlgDownloadDataFile dialog(FormURL(), nullptr, m_form.get());
        ShowDialog(&dialog);
        // Each case has its own folder, so a file left by one cannot be mistaken for that of
        // another.
        const QString folder = m_dir.filePath(QStringLiteral("downloads-") + test.name);
        Folder(&dialog)->setText(folder);
        // A timer of zero fires as soon as events are handled again, which is during the download
        // started below. The captured dialog and case both live until the end of the pass, after
        // that click has returned.
        QTimer::singleShot(0, dialog.GetProgressWindow(), [&dialog, &test] { test.press(&dialog); });
        ExpectDownloadError(QStringLiteral("cancelled"));
        ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);
        // No answer is left over, which proves that the error dialog really opened.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        EXPECT_TRUE(dialog.isVisible());
        // The part that had arrived must not stay behind as if it were the data file.
        EXPECT_FALSE(QFileInfo::exists(folder + "/contact.csv"));
        // A cancelled download leaves the server's file where it is.
        EXPECT_TRUE(QFileInfo::exists(DataFile()));
        // A failed download remembers its folder too.
        EXPECT_EQ(LastDownloadFolder(), folder);
    }
}

TEST_F(DownloadDialogsTest, LogDialogMakesTheMissingFoldersAndRefusesAFolderBelowAFile)
{
    // This sender is no mail address. The submission then leaves a log on the server, which the
    // assert below makes sure of before the dialog is tried.
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(false, QStringLiteral("forms at example")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("logged")));
    const QString onServer = DataFolder() + QStringLiteral("/contact-log.txt");
    ASSERT_TRUE(QFileInfo::exists(onServer)) << m_server->Log();

    CDlgDownloadLog dialog("contact", FormURL(), nullptr, m_form.get());
    ShowDialog(&dialog);
    const QString plainFile = m_dir.filePath("plain");
    // A plain file in the middle of the path makes the folder impossible to create whatever rights
    // the test runs with, root's included.
    ASSERT_TRUE(WriteDownloadTestFile(plainFile, "not a folder"));
    Folder(&dialog)->setText(plainFile + "/sub/logs");
    BvnTestPrompts().QueueButton(IDOK);
    ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);
    EXPECT_EQ(BvnTestPrompts().MessageTexts(), QStringList{"Could not create folder"});
    // The refusal comes before the transfer, so the progress window never shows.
    EXPECT_FALSE(dialog.GetProgressWindow()->isVisible());

    // None of the three folders exists yet; all of them have to be made.
    const QString folder = m_dir.filePath("a/b/logs");
    Folder(&dialog)->setText(folder);
    ClickIn(&dialog, CDownloadDialogBase::IDC_DOWNLOAD);
    EXPECT_EQ(ReadBytes(folder + "/contact-log.txt"), ReadBytes(onServer)) << m_server->Log();
    EXPECT_TRUE(dialog.GetProgressWindow()->isVisible());
    // The log dialog does not remember a typed folder after its download, unlike the data file
    // dialog; only choosing one with the button stores it.
    EXPECT_EQ(LastDownloadFolder(), QString());
}
