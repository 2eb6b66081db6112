// The data viewer's entry against the real form processor under PHP's
// built-in server: the submissions fetched into the user's data folder and
// shown, the log, and the errors of a refused or unreachable server.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DataviewFacade.h"
#include "DlgDataView.h"
#include "DlgErrorWithDetails.h"
#include "DlgFTPProgress.h"
#include "DlgViewLog.h"
#include "Downloaders.h"
#include "FormData.h"
#include "RecordingPrompts.h"
#include "SiteTestSupport.h"
#include "StringArrayEx.h"
#include "Utils.h"
#include "VirtualGridCtrl.h"
#include "WidgetPictures.h"
#include "filetestutils.h"

namespace {

using sitetest::CInstalledFormTest;

// The progress windows that are shown now.
int VisibleProgressWindows()
{
    // topLevelWidgets also returns hidden windows, so a progress window that was closed but not
    // yet deleted is still in the list; the isVisible test keeps it out of the count.
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CDlgFTPProgress*>(window) != nullptr && window->isVisible())
            ++count;
    }
    return count;
}

// The Queue and Expect helpers have to run before the facade call they are meant for, because
// their answer is given while that call has its dialog open. The string lists and strings handed
// to them are captured by reference, so they must live until that call returns. The helpers that
// hold ASSERT macros return void, and an ASSERT leaves just the helper, so the tests wrap them in
// ASSERT_NO_FATAL_FAILURE.
class DataviewFacadeTest : public CInstalledFormTest
{
protected:
    void InstallContactForm(const QString& sender = QStringLiteral("forms@127.0.0.1"))
    {
        // The last argument is false for the default sender and true for another one, so a test
        // that passes its own sender also gets a differently built form.
        m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true,
                                            sender != QStringLiteral("forms@127.0.0.1"));
        ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), sender));
    }
    // Needs an installed form, since it edits the script on disk. m_form keeps its key, so from
    // here on the two no longer agree and the processor refuses the facade's requests until the
    // script is installed again.
    void BreakFormKey()
    {
        const QString script = m_out + QStringLiteral("/contact.php");
        QString text = QString::fromUtf8(ReadBytes(script));
        // The class [^'] stops at the first closing quote, so setFormKey('abc') becomes
        // setFormKey('another key') and the rest of the line stays.
        const QRegularExpression key(QStringLiteral("setFormKey\\('[^']*'\\)"));
        // Without a match the replace below would change nothing, and a test would fail later, at
        // its missing refusal, instead of here.
        ASSERT_TRUE(key.match(text).hasMatch());
        text.replace(key, QStringLiteral("setFormKey('another key')"));
        ASSERT_TRUE(WriteBytes(script, text.toUtf8()));
    }
    // Queues the data viewer's answer: shown receives its grid's rows below
    // the heading ("name|comments"), and a picture of it is written.
    static void QueueViewerRows(QStringList& shown)
    {
        BvnTestPrompts().QueueDialog([&shown](QDialog* dialog) {
            EXPECT_NE(qobject_cast<CDlgDataView*>(dialog), nullptr);
            auto* grid = dialog->findChild<CVirtualGridCtrl*>(QStringLiteral("7003"));
            ASSERT_NE(grid, nullptr);
            // Row 0 is the heading, so the loop starts at 1: a grid of a heading and two
            // submissions gives two entries such as "Anna|first". Entries are appended, so a list
            // used twice has to be cleared in between.
            for (int row = 1; row < grid->GetRowCount(); ++row)
                shown.append(grid->GetItemText(row, 0) + u'|' + grid->GetItemText(row, 1));
            // The picture is taken before the click below, while the dialog is still open.
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, QStringLiteral("entrybrowser")).isEmpty());
            dialog->findChild<QPushButton*>(QStringLiteral("3566"))->click();
        });
    }
    // Queues the error dialog's answer: told receives its texts.
    static void QueueErrorText(QString& told)
    {
        // The type is checked with EXPECT, not ASSERT, so the lambda still reaches accept for a
        // wrong dialog and the call under test can return.
        BvnTestPrompts().QueueDialog([&told](QDialog* dialog) {
            EXPECT_NE(qobject_cast<CDlgErrorWithDetails*>(dialog), nullptr);
            // The texts of the dialog's edits are joined, one after the other, so a test can look
            // for a message without knowing which edit holds it.
            for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
                told += edit->toPlainText() + u'\n';
            dialog->accept();
        });
    }
    // Queues the error dialog's check: the downloader's error, and the
    // progress window gone with the download.
    void ExpectErrorDialog(const QString& errorPart)
    {
        // errorPart is captured by copy: the lambda runs after this helper has returned, when the
        // temporary string its callers pass is gone.
        BvnTestPrompts().QueueDialog([errorPart](QDialog* dialog) {
            EXPECT_NE(qobject_cast<CDlgErrorWithDetails*>(dialog), nullptr);
            bool found = false;
            // One edit that holds the text is enough, in upper or lower case.
            for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
                found = found || edit->toPlainText().contains(errorPart, Qt::CaseInsensitive);
            EXPECT_TRUE(found) << "no \"" << errorPart.toStdString() << "\" in the error";
            EXPECT_EQ(VisibleProgressWindows(), 0);
            dialog->accept();
        });
    }
};

TEST_F(DataviewFacadeTest, SubmissionsArriveInTheUsersFolderAndShowInTheGrid)
{
    // The folder is not emptied first, yet the exact row count below holds as long as the folder
    // has no data files but the two this test puts on the server; the other tests that fill it
    // remove it at their end.
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ben"), QStringLiteral("=1+1")));
    // A backup data file of the processor, with the same heading row.
    const QByteArray current = ReadBytes(DataFile());
    // The + 1 keeps the line feed, so the backup's own row starts on a new line. With no line feed
    // at all indexOf gives -1, and left(0) makes the heading empty.
    const QByteArray heading = current.left(current.indexOf('\n') + 1);
    const QString backup = DataFolder() + QStringLiteral("/contact-2026-01-02-030405.csv");
    ASSERT_TRUE(WriteBytes(backup, heading + "Old,\"from the backup\"\n"));

    QString base;
    ASSERT_TRUE(CUtils::GetUserDataPath(QStringLiteral("MyForms"), base));
    // The expected path is put together here from the user's data path and the form's name, so the
    // check on GetDownloadPath does not merely compare the method with itself.
    const QString folder = base + QStringLiteral("/contact/DataDownloads");
    EXPECT_EQ(CDataviewFacade::GetDownloadPath(m_form.get()), folder);

    QStringList shown;
    // QueueViewerRows would not do here: this lambda starts at row 0, as the test needs the
    // heading to see that it does not come twice, and it looks for progress windows while the
    // viewer is open.
    BvnTestPrompts().QueueDialog([&shown](QDialog* dialog) {
        EXPECT_NE(qobject_cast<CDlgDataView*>(dialog), nullptr);
        EXPECT_EQ(VisibleProgressWindows(), 0);
        auto* grid = dialog->findChild<CVirtualGridCtrl*>(QStringLiteral("7003"));
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < grid->GetRowCount(); ++row)
            shown.append(grid->GetItemText(row, 0) + u'|' + grid->GetItemText(row, 1));
        dialog->findChild<QPushButton*>(QStringLiteral("3566"))->click();
    });
    // The queued lambda has run by the time this call returns, so shown can be read right after
    // it.
    CDataviewFacade().ShowDataView(FormURL(), m_form.get(), nullptr, nullptr);
    EXPECT_EQ(VisibleProgressWindows(), 0);

    // Both downloads are compared byte for byte with the files on the server, so a changed line
    // end or a converted value would show.
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/contact.csv")), current);
    EXPECT_EQ(ReadBytes(folder + QStringLiteral("/contact-2026-01-02-030405.csv")), ReadBytes(backup));
    // One heading, Anna, Ben and the backup's row make 4. Had the backup's heading been taken for
    // a row, there would be 5.
    ASSERT_EQ(shown.size(), 4) << shown.join(u'\n').toStdString();
    EXPECT_FALSE(shown.mid(1).contains(shown.first())) << "a second heading row";
    // The submissions of the files in the server's order, =1+1 as submitted.
    QStringList submissions = shown.mid(1);
    const int old = int(submissions.indexOf(QStringLiteral("Old|from the backup")));
    ASSERT_GE(old, 0) << shown.join(u'\n').toStdString();
    submissions.removeAt(old);
    EXPECT_EQ(submissions, (QStringList{"Anna|first", "Ben|=1+1"})) << shown.join(u'\n').toStdString();
    // Before its removal the backup's row was one of three. Index 0 or 2 means that its file came
    // before or after contact.csv; index 1 would mean that it stood between Anna and Ben, which
    // are rows of one file.
    EXPECT_TRUE(old == 0 || old == 2);
}

// Rows a download took from the server ("Truncate downloaded files") into
// the viewer's folder stay there: the viewer's own download of the rows
// that came since keeps them, and the grid shows them all.
TEST_F(DataviewFacadeTest, RowsTakenFromTheServerStillShowWithTheNewOnes)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ben"), QStringLiteral("second")));
    // The folder is the user's, kept between the tests: no earlier test's rows.
    const QString folder = CDataviewFacade::GetDownloadPath(m_form.get());
    // removeRecursively also returns true when the folder does not exist, so this holds on a first
    // run too.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    CDataFilesDownloader truncating(FormURL(), m_form.get(), nullptr, nullptr);
    truncating.SetOptions(false, true, true, false);
    CStringArrayEx files;
    ASSERT_TRUE(truncating.DownloadDataFiles(folder, files)) << truncating.GetError().toStdString();
    // This makes the test mean something: with the file gone from the server, Anna and Ben can
    // reach the grid only from the folder on this computer. Carl's submission below then starts a
    // new data file.
    ASSERT_FALSE(QFile::exists(DataFile()));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Carl"), QStringLiteral("third")));

    QStringList shown;
    QueueViewerRows(shown);
    CDataviewFacade().ShowDataView(FormURL(), m_form.get(), nullptr, nullptr);
    // The rows taken earlier come first and the new one last, without a repeated or lost row.
    EXPECT_EQ(shown, (QStringList{"Anna|first", "Ben|second", "Carl|third"}));
    EXPECT_TRUE(QFile::exists(DataFile())) << "the viewer removes nothing from the server";
    // The folder outlives the test, so it is emptied here for the tests that count rows.
    EXPECT_TRUE(QDir(folder).removeRecursively());
}

// One file's get fails (the server's temporary folder full): the error says
// which, and the viewer still shows the rows on this computer with those
// that did come.
TEST_F(DataviewFacadeTest, AFailedGetToldAndTheRowsHereStillShow)
{
    // The form is built but not installed, because the stub server below answers in place of the
    // real processor.
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    const QByteArray current = "name,comments\r\nAnna,first\r\nBen,second\r\n";
    // The stub lists two files but serves just contact.csv; a get of the other one falls into the
    // last branch and is answered with status 500. The listed size is taken from current, 15 + 12
    // + 12 = 39 bytes. Its line ends are turned into the escapes \r\n, which PHP's double quotes
    // turn back, so the echoed body has the same 39 bytes. The replace works on a copy, as current
    // is const.
    const QByteArray script =
        "<?php\n"
        "$command = $_GET['bvn_app_command'] ?? '';\n"
        "if ($command === 'list') {\n"
        "    header('Content-Type: application/json');\n"
        "    echo json_encode(['form' => 'contact', 'data' => [\n"
        "        ['name' => 'contact-2026-01-02-030405.csv', 'size' => 40, 'time' => 1700000000],\n"
        "        ['name' => 'contact.csv', 'size' => " +
        QByteArray::number(current.size()) +
        ", 'time' => 1700000100]], 'uploads' => [], 'log' => null]);\n"
        "} elseif ($command === 'get' && $_GET['bvn_name'] === 'contact.csv') {\n"
        "    header('Content-Type: text/csv');\n"
        "    echo \"" +
        QByteArray(current).replace("\r\n", "\\r\\n") +
        "\";\n"
        "} else {\n"
        "    http_response_code(500);\n"
        "    echo 'The file could not be read.';\n"
        "}\n"
        "return true;\n";
    sitetest::CStubServer stub(m_dir.filePath(QStringLiteral("stub")), script);
    const QString started = stub.Start();
    // Start returns an empty string on success and otherwise the reason, which the assertion
    // prints.
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    // Rows an earlier download brought, which the server no longer lists.
    const QString folder = CDataviewFacade::GetDownloadPath(m_form.get());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString earlier = folder + QStringLiteral("/contact-2023-01-01-000000.csv");
    ASSERT_TRUE(WriteBytes(earlier, "name,comments\r\nOld,from before\r\n"));
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A file just written would be newer than both listed ones. 1690000000 lies before their
    // times, 1700000000 and 1700000100, which agrees with the order expected below, where the old
    // row comes first. The file has to be open for setFileTime.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1690000000), QFileDevice::FileModificationTime));
    file.close();

    QString told;
    // The answers are queued in the order the dialogs should come, the error first and the viewer
    // second. Each lambda checks the type of its dialog, so a swapped order fails.
    QueueErrorText(told);
    QStringList shown;
    QueueViewerRows(shown);
    CDataviewFacade().ShowDataView(stub.Url(QStringLiteral("contact.php")), m_form.get(), nullptr, nullptr);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << "the viewer was not shown";
    // The failed file gives no row, and it neither stops contact.csv, listed after it, nor hides
    // the row that was here before.
    EXPECT_EQ(shown, (QStringList{"Old|from before", "Anna|first", "Ben|second"}));
    EXPECT_TRUE(told.contains(QStringLiteral("Could not download contact-2026-01-02-030405.csv: the server "
                                             "answered with status 500.")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("The rows already on this computer are shown.")))
        << told.toStdString();
    EXPECT_TRUE(QDir(folder).removeRecursively());
}

TEST_F(DataviewFacadeTest, RefusedOrUnreachableServerShowsTheDownloadersErrorAndNoViewer)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    // Nothing on this computer yet: the error is all there is to show.
    ASSERT_TRUE(QDir(CDataviewFacade::GetDownloadPath(m_form.get())).removeRecursively());
    ASSERT_NO_FATAL_FAILURE(BreakFormKey());
    ExpectErrorDialog(QStringLiteral("refused"));
    CDataviewFacade().ShowDataView(FormURL(), m_form.get(), nullptr, nullptr);
    // The key in the script is still the broken one, so the log's request is refused as well.
    ExpectErrorDialog(QStringLiteral("refused"));
    CDataviewFacade().ShowLogView(FormURL(), m_form.get(), nullptr, nullptr);

    // On a closed port no server answers, so this error comes from the failed connection and not
    // from the processor; the test looks for the host's address in its text.
    const QString stopped = QStringLiteral("http://127.0.0.1:%1/contact.php").arg(sitetest::ClosedPort());
    ExpectErrorDialog(QStringLiteral("127.0.0.1"));
    CDataviewFacade().ShowDataView(stopped, m_form.get(), nullptr, nullptr);
    // Three calls give three records, one error dialog each. A viewer opened after an error would
    // add a fourth.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 3);
    for (const SPromptRecord& record : BvnTestPrompts().Records())
        EXPECT_EQ(record.dialogName, QString::number(CDlgErrorWithDetails::IDD));
    EXPECT_EQ(VisibleProgressWindows(), 0);
}

// The server cannot be reached (or refuses the list): the rows an earlier
// download brought still show, after the error that says what could not be
// reached.
TEST_F(DataviewFacadeTest, UnreachableOrRefusingServerToldAndTheRowsHereStillShow)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("first")));
    const QString folder = CDataviewFacade::GetDownloadPath(m_form.get());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QStringList shown;
    QueueViewerRows(shown);
    // This first, successful call fills the folder with the row that the failing calls below have
    // to show.
    CDataviewFacade().ShowDataView(FormURL(), m_form.get(), nullptr, nullptr);
    ASSERT_EQ(shown, QStringList{"Anna|first"});

    const QString stopped = QStringLiteral("http://127.0.0.1:%1/contact.php").arg(sitetest::ClosedPort());
    // The empty string stands for the real server with a broken key. It has to be the second pass:
    // BreakFormKey changes the installed script for good, while the closed port needs no script.
    for (const QString& url : {stopped, QString()}) {
        SCOPED_TRACE(url.toStdString());
        if (url.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(BreakFormKey());
        }
        BvnTestPrompts().Reset();
        QString told;
        QueueErrorText(told);
        // QueueViewerRows appends, so without the clear the second pass would compare "Anna|first"
        // twice with a list that holds it once.
        shown.clear();
        QueueViewerRows(shown);
        CDataviewFacade().ShowDataView(url.isEmpty() ? FormURL() : url, m_form.get(), nullptr, nullptr);
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0) << "the viewer was not shown";
        EXPECT_EQ(shown, QStringList{"Anna|first"});
        EXPECT_TRUE(told.contains(url.isEmpty() ? QStringLiteral("refused") : QStringLiteral("127.0.0.1"),
                                  Qt::CaseInsensitive))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("The rows already on this computer are shown.")))
            << told.toStdString();
        EXPECT_EQ(VisibleProgressWindows(), 0);
    }
    EXPECT_TRUE(QDir(folder).removeRecursively());
}

TEST_F(DataviewFacadeTest, WithoutAUserDataFolderAnErrorOfOursShowsAndNothingIsFetched)
{
    ASSERT_NO_FATAL_FAILURE(InstallContactForm());
    // The user's data folder would lie below a plain file, so it cannot be
    // made; a request would go to a closed port and show the downloader's
    // error dialog.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString plainFile = scratch.filePath(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(WriteBytes(plainFile, "x"));
    // qgetenv gives a null array for a variable that is not set, which the restoring code below
    // tells apart from an empty one.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    // Both variables are changed because the data folder is taken from XDG_DATA_HOME if that is
    // set and otherwise lies below HOME. A path below a plain file cannot be created, whatever
    // rights the user has.
    qputenv("HOME", (plainFile + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (plainFile + QStringLiteral("/share")).toLocal8Bit());
    const QString stopped = QStringLiteral("http://127.0.0.1:%1/contact.php").arg(sitetest::ClosedPort());
    // One OK for each of the two calls below.
    BvnTestPrompts().QueueButton(IDOK);
    BvnTestPrompts().QueueButton(IDOK);
    CDataviewFacade().ShowDataView(stopped, m_form.get(), nullptr, nullptr);
    CDataviewFacade().ShowLogView(stopped, m_form.get(), nullptr, nullptr);
    // The environment belongs to the whole process, so it is put back before the assertions: an
    // ASSERT that fails leaves the test at once, and later tests would run with the unusable
    // paths.
    qputenv("HOME", oldHome);
    if (oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldData);

    // Two message boxes and nothing else show that both calls stopped before a request, since a
    // failed request would have opened the error dialog, which is no message box.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 2);
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        EXPECT_EQ(record.kind, EPromptKind::MessageBox);
        EXPECT_EQ(record.messageBox.text, QString::fromLatin1(CDataviewFacade::kNoDataFolderText));
    }
    EXPECT_EQ(VisibleProgressWindows(), 0);
}

TEST_F(DataviewFacadeTest, LogIsShownAfterTheProgressWindowIsGone)
{
    // A sender that is no address makes the processor log the mail it
    // could not send.
    ASSERT_NO_FATAL_FAILURE(InstallContactForm(QStringLiteral("forms at example")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Anna"), QStringLiteral("logged")));
    // The processor's log is read straight from its data folder, so the expected text does not
    // pass through the facade. An empty log would make the comparison at the end worthless, hence
    // the check below.
    const QByteArray onServer = ReadBytes(DataFolder() + QStringLiteral("/contact-log.txt"));
    ASSERT_FALSE(onServer.isEmpty()) << m_server->Log();
    QString text;
    BvnTestPrompts().QueueDialog([&text](QDialog* dialog) {
        EXPECT_NE(qobject_cast<CDlgViewLog*>(dialog), nullptr);
        EXPECT_EQ(VisibleProgressWindows(), 0);
        text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("3567"))->toPlainText();
        dialog->reject();
    });
    CDataviewFacade().ShowLogView(FormURL(), m_form.get(), nullptr, nullptr);
    // toPlainText separates lines by a line feed alone, so carriage returns are taken out of the
    // server's text, and both sides are trimmed: "a\r\nb\r\n" and "a\nb" count as equal.
    EXPECT_EQ(text.trimmed(), QString::fromUtf8(onServer).remove(u'\r').trimmed());
}

} // namespace
