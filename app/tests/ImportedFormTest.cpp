// An imported form kept in step with its source page when its project
// opens, from a local page and from an address on a local web server; and
// the two import dialogs, driven as a user drives them.
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ColorFactoryScope.h"
#include "DlgErrors.h"
#include "DlgImportForm.h"
#include "DlgSelectForm.h"
#include "FormData.h"
#include "FormImport.h"
#include "ImportDownload.h"
#include "PageCharset.h"
#include "ParseInfo.h"
#include "PromptService.h"
#include "QuillworksDoc.h"
#include "RecordingPrompts.h"
#include "StringArrayEx.h"
#include "TextBox.h"
#include "Utils.h"
#include "WebTestServer.h"
#include "WidgetPictures.h"
#include "appcoreids.h"
#include "diskfaults.h"

namespace {
// A page with one form whose text boxes have the given names.
void WritePage(const QString& path, const QStringList& fields)
{
    // The form is always called "enquiry", the name the messages below quote. Writing the same
    // field names again gives the same bytes, which the tests use to serve an unchanged page.
    QString html = "<html><body><form name=\"enquiry\" action=\"send.php\" method=\"post\">\n";
    for (const QString& field : fields)
        html += "<input type=\"text\" name=\"" + field + "\">\n";
    html += "</form></body></html>\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(html.toUtf8());
}

// The texts of the message boxes shown since the last reset, in order, one below the other.
// Dialogs and file choosers are passed over, so an empty result means that no message box opened,
// not that nothing was asked.
std::string ImportMessages()
{
    QStringList texts;
    for (const SPromptRecord& record : BvnTestPrompts().Records()) {
        if (record.kind == EPromptKind::MessageBox)
            texts.append(record.messageBox.text);
    }
    return texts.join(u'\n').toStdString();
}

// What the errors dialog shows: its labels, then its list of errors.
QString ErrorsShown(QDialog* dialog)
{
    QString shown;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        shown += label->text() + '\n';
    // The cast is unchecked: call this only from an answer queued for the errors dialog.
    return shown + static_cast<CDlgErrors*>(dialog)->GetText();
}

// The names in the order of the form's container. The tests search or filter this list instead of
// comparing it whole, so that other elements in the form do not matter.
QStringList ElementNames(CQuillworksDoc& doc)
{
    QStringList names;
    CFormElementContainer* elements = doc.GetFormData()->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i)
        names.append(elements->GetElementAt(i)->GetName());
    return names;
}

// The folder fetched pages are stored in. It lies below the user's data and not in a test's
// temporary folder, so it outlives a test unless it is cleared.
QString ImportFolder()
{
    QString folder;
    CUtils::GetUserDataPath("ImportedForms", folder);
    return folder;
}

// Just the file names, sorted as QDir sorts by default, by name. A folder that does not exist
// gives an empty list.
QStringList ImportedCopies()
{
    return QDir(ImportFolder()).entryList(QDir::Files);
}

// What the import tests share: a temporary folder for pages and projects, an empty import folder,
// and the steps that make a project from a page. A test makes it first, before anything is
// fetched.
struct SImportFixture
{
    CColorFactoryScope colours;
    QTemporaryDir dir;

    SImportFixture() { QDir(ImportFolder()).removeRecursively(); }

    // A project of the form imported from page (fetched from url when given).
    QString ImportedProject(const QString& page, const QString& url = QString())
    {
        CQuillworksDoc doc;
        doc.NewDocument();
        CFormParser parser;
        EXPECT_EQ(parser.ParseFile(page, QString(), doc.GetFormData()), 1);
        EXPECT_TRUE(doc.GetFormData()->IsParsed());
        // The address has to be set before saving, as the later opens know it from the project
        // file alone. A project with an address fetches its page again; one without it looks at
        // the local page only.
        if (!url.isEmpty())
            doc.GetFormData()->GetParseInfo()->SetSourceURL(url);
        const QString project = dir.filePath("imported.zqt");
        EXPECT_TRUE(doc.DoSave(project));
        return project;
    }
    QString Site() const { return dir.filePath("site"); }
    // The page name with two fields, served by server from Site(); its
    // address, and in copy the page fetched into the import folder.
    QString ServeAndFetch(CWebTestServer& server, const QString& name, QString& copy)
    {
        // The page is written before the server starts, and the address is read after the start,
        // when the server has its port.
        EXPECT_TRUE(QDir().mkpath(Site()));
        WritePage(Site() + '/' + name, {"first", "second"});
        EXPECT_TRUE(server.Start(Site(), "stock"));
        const QString url = server.Address() + '/' + name;
        QString error;
        // These are EXPECTs, because a method that returns a value cannot use ASSERT. Callers
        // therefore check HasFailure before they go on.
        EXPECT_TRUE(DownloadPageToImportFolder(url, copy, error)) << error.toStdString();
        return url;
    }
};
} // namespace

// The blocks build on each other: each one takes the page as the previous one left it, while the
// project file stays as first saved, with the fields first and second.
TEST(ImportedForm, AProjectOpensInStepWithItsLocalSourcePage)
{
    SImportFixture fixture;
    const QString page = fixture.dir.filePath("page.html");
    WritePage(page, {"first", "second"});
    const QString project = fixture.ImportedProject(page);

    {
        SCOPED_TRACE("unchanged");
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(ImportMessages(), "");
        EXPECT_EQ(doc.GetRefreshFailed(), 0);
    }
    {
        SCOPED_TRACE("one removed, one added");
        WritePage(page, {"second", "third"});
        // The message about the merge opens inside OpenDocument, so its answer is queued before.
        BvnTestPrompts().QueueButton(IDOK);
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        // The project has first and second, the page now second and third: first goes, third comes
        // and second stays, which makes one each.
        EXPECT_EQ(ImportMessages(), "The form in the source file was modified after last parse.\n Removed 1 "
                                    "element(s) and added 1 element(s)");
        EXPECT_TRUE(ElementNames(doc).contains("third"));
        EXPECT_FALSE(ElementNames(doc).contains("first"));
    }
    {
        SCOPED_TRACE("missing, not looked for");
        const QString moved = fixture.dir.filePath("moved.html");
        // From here on the path recorded in the project leads nowhere.
        ASSERT_TRUE(QFile::rename(page, moved));
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDNO);
        CQuillworksDoc doc;
        EXPECT_FALSE(doc.OpenDocument(project));
        // A refused open leaves the document without a path, so a later save cannot land in the
        // project that was not opened.
        EXPECT_EQ(doc.GetPathName(), "");
        EXPECT_EQ(doc.GetRefreshFailed(), 1);
        EXPECT_EQ(ImportMessages(),
                  "Could not find the source file:\n \"" + page.toStdString() +
                      "\"\n from where the form \"enquiry\" was parsed out.\n\n Do you want to "
                      "browse and find the file?");
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
        // The program then makes a new project on the same document: its
        // work must not be lost silently.
        doc.NewDocument();
        auto* box = new CTextBox;
        box->SetName("name");
        doc.GetFormData()->GetElementContainer()->AddElement(box);
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDNO);
        // Answering No lets the document go and gives true. What counts is that the question was
        // asked at all after the failed open.
        EXPECT_TRUE(doc.SaveModified());
        EXPECT_EQ(ImportMessages(), "Do you want to save changes to a Brevanto Forms project file?");

        SCOPED_TRACE("missing, found");
        BvnTestPrompts().Reset();
        // The answers are used in the order they are queued: Yes to the question, then the path
        // for the file chooser, then OK for the merge message. The merge comes up again because
        // none of the opens above was saved.
        BvnTestPrompts().QueueButton(IDYES);
        BvnTestPrompts().QueuePath(moved);
        // The page found is the changed one: merged.
        BvnTestPrompts().QueueButton(IDOK);
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(doc.GetRefreshFailed(), 0);
        // The page the user found becomes the source, in place of the recorded path.
        EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(), moved);
    }
}

// A page fetched from an address reads as a browser reads it: the charset
// its server sends comes before the page's own declaration.
TEST(ImportedForm, AnAddressImportReadsThePageInTheCharsetItsServerSent)
{
    SImportFixture fixture;
    const QString site = fixture.dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(site));
    // Puts a page together from raw bytes, so that each case decides the encoding of the value
    // itself. The head is empty where the page declares no charset.
    const auto page = [](const QByteArray& head, const QByteArray& value) {
        return "<html><head>" + head +
               "<title>Kurse</title></head><body><form name=\"f\" action=\"send.php\">" +
               "<input type=\"text\" name=\"course\" value=\"" + value + "\"></form></body></html>";
    };
    // The bytes as served, and the letters they must become. The first page declares a charset
    // that is not the one sent with it: read by its own declaration, C3 BC would turn into two
    // letters instead of one u with dots. The others declare nothing. The last one ends in E9 46,
    // whose second byte alone would be the letter F.
    const struct
    {
        const char* file; // NAME.CHARSET.html is sent with that charset
        QByteArray bytes;
        QString value;
    } cases[] = {
        {"stale.utf-8.html",
         page("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
              "Anmeldung f\xC3\xBCr Kurse in K\xC3\xB6ln"),
         QStringLiteral("Anmeldung f\u00fcr Kurse in K\u00f6ln")},
        {"japanese.Shift_JIS.html", page("", "\x93\xFA\x96\x7B\x8C\xEA"),
         QStringLiteral("\u65e5\u672c\u8a9e")},
        {"japanese.EUC-JP.html", page("", "\xC6\xFC\xCB\xDC\xB8\xEC"), QStringLiteral("\u65e5\u672c\u8a9e")},
        {"chinese.GBK.html", page("", "\xD6\xD0\xCE\xC4 \xE9\x46"), QStringLiteral("\u4e2d\u6587 \u9555")},
    };
    for (const auto& c : cases) {
        QFile file(site + '/' + c.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
    }
    QProcess server;
    // With -I Python ignores its environment variables and the user's own packages, so the server
    // runs the same on each machine.
    server.start("/usr/bin/python3", {"-I", BVN_APPCORE_TEST_DATA "/charset_server.py", site});
    // The server's first line of output carries its port, so waiting for it also shows that the
    // server is up. The limit is 20 seconds.
    ASSERT_TRUE(server.waitForReadyRead(20000)) << server.readAllStandardError().toStdString();
    const QString address = "http://127.0.0.1:" + QString::fromLatin1(server.readLine().trimmed());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString copy, error;
        ASSERT_TRUE(DownloadPageToImportFolder(address + '/' + c.file, copy, error)) << error.toStdString();
        // The copy every reader of the import reads (importer, merger,
        // rewrite) holds the letters the browser showed.
        QString text;
        // The reader gets only the file, not what the server sent, so the right charset must be
        // settled by the time the copy is on the disk.
        ASSERT_TRUE(BvnReadHTMLPage(copy, text));
        EXPECT_TRUE(text.contains("value=\"" + c.value + "\"")) << text.toStdString();
        CQuillworksDoc doc;
        doc.NewDocument();
        CFormParser parser;
        // The importer must also be able to parse the copy, not just read its text.
        EXPECT_EQ(parser.ParseFile(copy, QString(), doc.GetFormData()), 1);
    }
    // The server does not end by itself; waiting after the kill makes sure the process is gone
    // before its object is.
    server.kill();
    server.waitForFinished();
}

TEST(ImportedForm, AnAddressImportedProjectFetchesItsPageAgain)
{
    SImportFixture fixture;
    const QString site = fixture.Site();
    CWebTestServer server;
    QString copy;
    const QString url = fixture.ServeAndFetch(server, "form.html", copy);
    // Stops here if the page could not be served or fetched, as the rest would only fail in its
    // wake.
    ASSERT_FALSE(HasFailure());
    // The copy is named after the host and a number; the page's own name and the port do not
    // appear.
    EXPECT_EQ(copy, ImportFolder() + "/127.0.0.1-0.html");
    const QString project = fixture.ImportedProject(copy, url);

    {
        SCOPED_TRACE("unchanged: no copy stays");
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(ImportMessages(), "");
        // Opening fetched the page once more, but a copy equal to the recorded one is dropped
        // again.
        EXPECT_EQ(ImportedCopies(), QStringList{"127.0.0.1-0.html"});
    }
    {
        SCOPED_TRACE("changed: merged, the new copy is the source");
        // Changed on the server only. The recorded copy still holds first and second, and the
        // comparison is made against that.
        WritePage(site + "/form.html", {"second", "third"});
        BvnTestPrompts().QueueButton(IDOK);
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(ImportMessages(), "The form in the source file was modified after last parse.\n Removed 1 "
                                    "element(s) and added 1 element(s)");
        // The older copy has to stay: the project file on the disk still names it, as this
        // document is never saved.
        EXPECT_EQ(ImportedCopies(), (QStringList{"127.0.0.1-0.html", "127.0.0.1-1.html"}));
        EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(),
                  ImportFolder() + "/127.0.0.1-1.html");
    }
    // From here on the address no longer answers, so each open has to fall back on files.
    server.Stop();
    const QString failed = "Failed refreshing the form from the URL: " + url +
                           " (from where the form was imported).Any change to the source form page won't be "
                           "reflected in Brevanto Forms.\n";
    {
        SCOPED_TRACE("server gone: the recorded copy, and why it was not fetched");
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        const QStringList texts = BvnTestPrompts().MessageTexts();
        ASSERT_EQ(texts.size(), 1);
        // Only the beginning is compared, since the reason behind it is worded by the transfer
        // library; the next check makes sure that more than a few letters follow.
        EXPECT_TRUE(texts[0].startsWith(failed)) << texts[0].toStdString();
        // The transfer's own reason follows.
        EXPECT_GT(texts[0].size(), failed.size() + 5) << texts[0].toStdString();
        // An information and not an error, because the project still opens, on its recorded copy.
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Information);
        EXPECT_EQ(ImportedCopies(), (QStringList{"127.0.0.1-0.html", "127.0.0.1-1.html"}));
    }
    // The path is that of copy 0 and not of copy 1: the open that merged the change was not saved.
    const std::string missing = "Could not find the source file:\n \"" + copy.toStdString() +
                                "\"\n from where the form \"enquiry\" was parsed out.\n\n Do you want to "
                                "browse and find the file?";
    const QString kept = fixture.dir.filePath("kept.html");
    // The copy is moved, not deleted, so that the last block can offer it as the page the user
    // finds.
    ASSERT_TRUE(QFile::rename(copy, kept));
    {
        SCOPED_TRACE("server and copy gone, not looked for: not opened");
        BvnTestPrompts().Reset();
        // Two boxes come in this order: the notice that the address failed, answered with OK, and
        // then the question about the missing file, answered with No.
        BvnTestPrompts().QueueButton(IDOK);
        BvnTestPrompts().QueueButton(IDNO);
        CQuillworksDoc doc;
        EXPECT_FALSE(doc.OpenDocument(project));
        const QStringList texts = BvnTestPrompts().MessageTexts();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[0].startsWith(failed)) << texts[0].toStdString();
        EXPECT_EQ(texts[1].toStdString(), missing);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.buttons, EMessageButtons::YesNo);
        EXPECT_EQ(doc.GetRefreshFailed(), 1);
    }
    {
        SCOPED_TRACE("server and copy gone, found: opened on the page found");
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        // This time the question is answered with Yes, so a path for the file chooser has to
        // follow in the queue.
        BvnTestPrompts().QueueButton(IDYES);
        BvnTestPrompts().QueuePath(kept);
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(doc.GetRefreshFailed(), 0);
        EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(), kept);
        // The page found is the original copy, so the fields are the first two and third is not
        // among them. The filter leaves other elements of the form out of the comparison.
        EXPECT_EQ(ElementNames(doc).filter(QRegularExpression("^(first|second|third)$")),
                  (QStringList{"first", "second"}));
    }
}

// Another computer, or a cleaned data folder: the page's copy recorded with
// the project is gone, and the page is served as it was imported. The
// project opens on a fresh copy, which becomes its source.
TEST(ImportedForm, AnAddressImportedProjectWhoseCopyIsGoneOpensOnAFreshCopy)
{
    SImportFixture fixture;
    CWebTestServer server;
    QString copy;
    const QString url = fixture.ServeAndFetch(server, "contact.html", copy);
    ASSERT_FALSE(HasFailure());
    // The copy as the other computer's data folder held it.
    const QString elsewhere = fixture.dir.filePath("other-home");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString recorded = elsewhere + "/127.0.0.1-0.html";
    // Moving the copy away also frees number 0 in the import folder, so the fresh copy can take
    // that name.
    ASSERT_TRUE(QFile::rename(copy, recorded));
    // The project is made from the moved copy, so it records a path outside the import folder;
    // removing the file then leaves that path empty.
    const QString project = fixture.ImportedProject(recorded, url);
    ASSERT_TRUE(QFile::remove(recorded));

    // The first open starts from the lost path and saves the project. The second starts from the
    // path saved then, and must not collect another copy.
    for (int open : {1, 2}) {
        SCOPED_TRACE(open);
        BvnTestPrompts().Reset();
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(ImportMessages(), "");
        EXPECT_EQ(doc.GetRefreshFailed(), 0);
        EXPECT_EQ(ElementNames(doc).filter(QRegularExpression("^(first|second)$")),
                  (QStringList{"first", "second"}));
        // One fresh copy, kept as the source; the project is unchanged
        // otherwise, and an unchanged page asks for no save.
        EXPECT_EQ(ImportedCopies(), QStringList{"127.0.0.1-0.html"});
        EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(),
                  ImportFolder() + "/127.0.0.1-0.html");
        // The first pass saves, so that the new source path reaches the project file. In the
        // second no answer is queued and SaveModified must still agree, which shows that opening
        // alone did not mark the project as changed.
        if (open == 2)
            EXPECT_TRUE(doc.SaveModified());
        else
            ASSERT_TRUE(doc.DoSave(project));
    }
    server.Stop();
}

// A changed source page the merge cannot take (an input without a name)
// leaves the project as it was saved: it opens, and the user is told what
// could not be taken in.
TEST(ImportedForm, ASourcePageTheMergeCannotTakeLeavesTheProjectOpenAsSaved)
{
    SImportFixture fixture;
    const QString page = fixture.dir.filePath("page.html");
    WritePage(page, {"first", "second"});
    const QString project = fixture.ImportedProject(page);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray html = file.readAll();
    // A field without a name, which the merge refuses, and a good one behind it. The good one
    // shows that the merge takes a page whole or not at all.
    html.replace("</form>",
                 "<input type=\"text\" size=\"4\">\n<input type=\"text\" name=\"third\">\n</form>");
    // Emptying the open file also moves its position back to the start, so the write below begins
    // at byte 0 and not behind the old text.
    ASSERT_TRUE(file.resize(0));
    file.write(html);
    // Closing flushes the text to the disk, where the open below reads it through a file of its
    // own.
    file.close();

    QString shown, title;
    BvnTestPrompts().Reset();
    // The dialog is gone once OpenDocument returns, so its title and texts are copied out while it
    // is open.
    BvnTestPrompts().QueueDialog([&shown, &title](QDialog* dialog) {
        BvnSaveWidgetPicture(dialog, "appcore", "merge-left-out");
        title = dialog->windowTitle();
        shown = ErrorsShown(dialog);
        dialog->accept();
    });
    CQuillworksDoc doc;
    ASSERT_TRUE(doc.OpenDocument(project));
    EXPECT_EQ(doc.GetRefreshFailed(), 0);
    // The errors dialog is the only prompt: no message about a merge may come with it.
    ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
    EXPECT_EQ(title, "Found errors while parsing the form");
    EXPECT_TRUE(shown.contains("'input' element found with no name")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("The project opens as it was saved")) << shown.toStdString();
    // Nothing of the page was taken: the fields are the saved ones, and
    // the project reads as its file.
    EXPECT_FALSE(ElementNames(doc).contains("third"));
    EXPECT_TRUE(ElementNames(doc).contains("first"));
    EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(), page);
    // No question is expected here: a refused merge must not mark the project as changed.
    EXPECT_TRUE(doc.SaveModified());
}

// The page's copy kept with an address-imported project is gone, and the
// served page has changed so that the merge cannot take it: the project
// opens as saved, the message names the page by its address, and the
// refused page is never kept as the project's copy, at this open or the
// next; once the site serves the page the project was made from again,
// that page is the one kept.
TEST(ImportedForm, ARefusedPageIsNeverKeptAsTheProjectsCopy)
{
    SImportFixture fixture;
    CWebTestServer server;
    QString copy;
    const QString url = fixture.ServeAndFetch(server, "form.html", copy);
    ASSERT_FALSE(HasFailure());
    const QString project = fixture.ImportedProject(copy, url);
    QFile original(copy);
    // The bytes of the copy the project was made from are kept here, to compare with the copy
    // fetched at the end.
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray made = original.readAll();
    original.close();
    // With the recorded copy gone, opening depends on the served page alone, which is where a
    // refused page could slip in as the new copy.
    ASSERT_TRUE(QFile::remove(copy));
    // An input without a name: the merge cannot take the page.
    const QString served = fixture.Site() + "/form.html";
    {
        // The file lives in a block of its own, so it is closed and fully written before the
        // server is asked for the page.
        QFile file(served);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray html = file.readAll();
        html.replace("</form>", "<input type=\"text\" size=\"4\">\n</form>");
        ASSERT_TRUE(file.resize(0));
        file.write(html);
    }
    // The second open repeats the first with nothing saved in between: a refused page left behind
    // by the first would show up here.
    for (int open : {1, 2}) {
        SCOPED_TRACE(open);
        QString shown;
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueDialog([&shown](QDialog* dialog) {
            shown = ErrorsShown(dialog);
            dialog->accept();
        });
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(doc.GetRefreshFailed(), 0);
        // The user knows the page by its address; the path of a temporary copy would say nothing
        // and must not appear.
        EXPECT_TRUE(shown.contains("\"" + url + "\"")) << shown.toStdString();
        EXPECT_FALSE(shown.contains(ImportFolder())) << shown.toStdString();
        EXPECT_EQ(ImportedCopies(), QStringList{});
        // The project goes on naming its lost copy, although no file is there, rather than the
        // page it refused.
        EXPECT_EQ(doc.GetFormData()->GetParseInfo()->GetParsedSourcePagePath(), copy);
    }
    {
        SCOPED_TRACE("the page as it was made from");
        // The same field names give the same page again, so the project now matches what is
        // served.
        WritePage(served, {"first", "second"});
        BvnTestPrompts().Reset();
        CQuillworksDoc doc;
        ASSERT_TRUE(doc.OpenDocument(project));
        EXPECT_EQ(ImportMessages(), "");
        // The refused pages took no number, so the new copy gets number 0 and with it the very
        // path the project has recorded.
        ASSERT_EQ(ImportedCopies(), QStringList{"127.0.0.1-0.html"});
        QFile kept(copy);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte with the first copy, to be sure that the right page was kept.
        EXPECT_EQ(kept.readAll(), made);
    }
    server.Stop();
}

namespace {
// The import dialog as a user meets it, shown and worked by mouse. Each object holds one dialog;
// the tests make a new one where an import has to start afresh.
struct SImportDialog
{
    CDlgImportForm dialog;
    SImportDialog() { dialog.show(); }
    // The controls are found by their id written as object name. The result is null if the id or
    // the type does not fit.
    template <class T> T* Control(int id) { return dialog.findChild<T*>(QString::number(id)); }
    // A click on the radio button's text.
    void Choose(int id)
    {
        QRadioButton* radio = Control<QRadioButton>(id);
        // The click goes near the left edge, at half the height. A radio button reacts only on its
        // mark and its text, so a click in the middle of a wide one could miss.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }
    void PressOK()
    {
        // OK is clicked and not called, so that the dialog checks its boxes just as it does for a
        // user.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
    }
};
} // namespace

TEST(ImportFormDialog, RefusesWhatIsNoPageAndStaysOpen)
{
    SImportDialog w;
    auto* url = w.Control<QLineEdit>(IDC_IMPORT_URL);
    auto* file = w.Control<QLineEdit>(IDC_IMPORT_FILE_PATH);
    ASSERT_TRUE(url && file);
    // The dialog starts on the address, with the file's box and its Browse button disabled.
    EXPECT_TRUE(w.Control<QRadioButton>(IDC_IMPORT_FROM_URL)->isChecked());
    EXPECT_TRUE(url->isEnabled());
    EXPECT_FALSE(file->isEnabled());
    EXPECT_FALSE(w.Control<QPushButton>(IDC_IMPORT_BROWSE)->isEnabled());
    BvnSaveWidgetPicture(&w.dialog, "appcore");

    struct SCase
    {
        bool fromFile;
        const char* typed;
        const char* message;
        bool focusesBox; // an empty box takes the focus
    };
    // Blanks alone count as empty in both boxes, while a word that is no address has a message of
    // its own. The last value tells whether the box then takes the focus.
    const SCase cases[] = {
        {false, "   ", "URL is Empty! ", true},
        {false, "word", "Invalid URL: word", false},
        {true, "  ", "The file path is empty!", true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.typed);
        BvnTestPrompts().Reset();
        // The choice is made by a click in each case, since the switch is what enables one box and
        // disables the other.
        w.Choose(test.fromFile ? IDC_IMPORT_FROM_FILE : IDC_IMPORT_FROM_URL);
        QLineEdit* edit = test.fromFile ? file : url;
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_FALSE((test.fromFile ? url : file)->isEnabled());
        EXPECT_EQ(w.Control<QPushButton>(IDC_IMPORT_BROWSE)->isEnabled(), test.fromFile);
        EXPECT_EQ(w.Control<QPushButton>(IDC_IMPORT_PASTE)->isEnabled(), !test.fromFile);
        // The dialog stays the same for all cases, so the text typed in the case before is removed
        // first.
        edit->clear();
        QTest::keyClicks(edit, test.typed);
        BvnTestPrompts().QueueButton(IDOK);
        // The focus elsewhere, so that the refusal is seen to move it.
        w.dialog.findChild<QPushButton*>(QString::number(IDOK))->setFocus();
        w.PressOK();
        EXPECT_EQ(ImportMessages(), test.message);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
        // Works both ways: an empty box must have taken the focus from the OK button, and after an
        // invalid address it must not have.
        EXPECT_EQ(w.dialog.focusWidget() == edit, test.focusesBox);
        EXPECT_TRUE(w.dialog.isVisible());
        // The result is still 0, the value from before any button ended the dialog.
        EXPECT_EQ(w.dialog.result(), 0);
    }
    BvnSaveWidgetPicture(&w.dialog, "appcore", "file");
}

TEST(ImportFormDialog, FetchesAnAddressIntoNumberedCopiesAndTakesAFileAsItIs)
{
    SImportFixture fixture;
    const QString site = fixture.dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(site));
    WritePage(site + "/form.html", {"first"});
    CWebTestServer server;
    ASSERT_TRUE(server.Start(site, "stock"));
    const QString url = server.Address() + "/form.html";
    // The same page is imported twice, each time in a new dialog. Unlike reopening a project, an
    // import keeps its copy even if an equal one is there: the first gives number 0, the second
    // number 1.
    for (int fetch = 0; fetch < 2; ++fetch) {
        SImportDialog w;
        auto* edit = w.Control<QLineEdit>(IDC_IMPORT_URL);
        // Paste replaces what the box holds.
        QTest::keyClicks(edit, "typed before");
        // Blanks around the address, as they often come along when copying. The box shows them as
        // pasted, but the source address is expected without them.
        QApplication::clipboard()->setText("  " + url + " ");
        QTest::mouseClick(w.Control<QPushButton>(IDC_IMPORT_PASTE), Qt::LeftButton);
        EXPECT_EQ(edit->text(), "  " + url + " ");
        w.PressOK();
        EXPECT_EQ(w.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(w.dialog.IsFromURL(), 1);
        EXPECT_EQ(w.dialog.GetSourceURL(), url);
        EXPECT_EQ(w.dialog.GetSource(), ImportFolder() + QString("/127.0.0.1-%1.html").arg(fetch));
    }
    EXPECT_EQ(ImportedCopies(), (QStringList{"127.0.0.1-0.html", "127.0.0.1-1.html"}));
    {
        SCOPED_TRACE("a page the disk does not take: the system's reason, not the address");
        SImportDialog w;
        QTest::keyClicks(w.Control<QLineEdit>(IDC_IMPORT_URL), url);
        BvnTestPrompts().QueueButton(IDOK);
        {
            // The limit of 16 is far below the page's length, so writing the copy fails. It covers
            // only the click and ends with the inner block, so that nothing else the test writes
            // is cut short.
            CFileSizeLimit full(16);
            w.PressOK();
        }
        EXPECT_EQ(ImportMessages(), "Failed saving the page from URL " + url.toStdString() + " to " +
                                        ImportFolder().toStdString() + "/127.0.0.1-2.html: File too large");
        EXPECT_TRUE(w.dialog.isVisible());
        // The failed copy, number 2, must not stay behind in part.
        EXPECT_EQ(ImportedCopies().size(), 2);
        BvnTestPrompts().Reset();
    }
    server.Stop();

    {
        SCOPED_TRACE("no server");
        SImportDialog w;
        QTest::keyClicks(w.Control<QLineEdit>(IDC_IMPORT_URL), url);
        // The address is well formed, so this time the refusal comes from the transfer and not
        // from the check of the box.
        BvnTestPrompts().QueueButton(IDOK);
        w.PressOK();
        // The connection's reason (the transfer library's words) follows the
        // advice on a line of its own.
        const std::string advice = "Failed downloading the page from URL " + url.toStdString() +
                                   ". Please make sure that the URL is correct\n";
        const std::string message = ImportMessages();
        EXPECT_EQ(message.substr(0, advice.size()), advice) << message;
        // The search starts behind the advice, so that only the reason can match and not the
        // dialog's own words.
        EXPECT_NE(message.find("connect", advice.size()), std::string::npos) << message;
        EXPECT_TRUE(w.dialog.isVisible());
        EXPECT_EQ(ImportedCopies().size(), 2);
    }
    {
        SCOPED_TRACE("a file");
        SImportDialog w;
        w.Choose(IDC_IMPORT_FROM_FILE);
        // The file does not exist, and the dialog accepts it all the same: it only removes the
        // blanks around the path.
        QTest::keyClicks(w.Control<QLineEdit>(IDC_IMPORT_FILE_PATH), " /no/such/page.html ");
        w.PressOK();
        EXPECT_EQ(w.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(w.dialog.GetSource(), "/no/such/page.html");
        EXPECT_EQ(w.dialog.IsFromURL(), 0);
        // An import from a file must give no address, or the project would later try to fetch its
        // page.
        EXPECT_EQ(w.dialog.GetSourceURL(), "");
    }
}

TEST(SelectFormDialog, ListsTheFormsSortedAndStartsOnTheFirst)
{
    CStringArrayEx names;
    // Out of order on purpose, so that the sorted list differs from the order given.
    names << "b"
          << "a"
          << "c";
    // The first pass presses OK on what the dialog proposes, the second picks another form before.
    for (const char* chosen : {"a", "c"}) {
        CDlgSelectForm dialog(&names);
        dialog.show();
        auto* list = dialog.findChild<QComboBox*>(QString::number(IDC_SELECT_FORM_LIST));
        ASSERT_NE(list, nullptr);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->itemText(i) + "=" + list->itemData(i).toString());
        // Each entry carries the index the name had in the list given: b was 0, a was 1 and c was
        // 2, whatever place they have after sorting.
        EXPECT_EQ(shown.join(" ").toStdString(), "a=1 b=0 c=2");
        EXPECT_EQ(list->currentText(), "a");
        if (QString(chosen) == "a")
            BvnSaveWidgetPicture(&dialog, "appcore");
        else
            list->setCurrentIndex(2);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        EXPECT_EQ(dialog.GetSelectedForm(), chosen);
    }
}
