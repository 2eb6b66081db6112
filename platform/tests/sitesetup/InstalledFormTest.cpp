// The check of an installed form against the real form processor under PHP's
// built-in server, and against stand-ins for answers it never gives.

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "BetterTextArchiver.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "ServerSideData.h"
#include "ServerWriteNotes.h"
#include "SingleScriptInstaller.h"
#include "SiteTestSupport.h"
#include "StringFile.h"
#include "filetestutils.h"

namespace {

using sitetest::CInstalledFormTest;

// A router that refuses the data folder, as a web server that reads
// ".htaccess" files does.
const QByteArray kProtectingRouter =
    "<?php\n"
    "if (preg_match('#/formdata(/|$)#', parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH))) {\n"
    "    http_response_code(403);\n"
    "    echo 'Forbidden';\n"
    "    return true;\n"
    "}\n"
    "return false;\n";

// Adds a failure message and a repeated code generation to the shared fixture, which supplies the
// form, the record, the server and the temporary folder. A test usually builds its form, installs
// it and lets PingInstallForm ask the installed page; the tests with stub servers commit a record
// to the stub's address instead.
class InstalledFormCheckTest : public CInstalledFormTest
{
protected:
    // Joins the error, its details and the server's log for a failure message. It reads m_server,
    // so it belongs after Install. GoogleTest evaluates it only when the assertion fails, so the
    // log is then the one that includes the failed request.
    std::string Why(const CSingleScriptInstaller& installer) const
    {
        return (installer.GetError() + u'\n' + installer.GetErrorDetails()).toStdString() + m_server->Log();
    }

    // Generates the record's code again into its folder.
    void Regenerate(CInstallRecordEx& record)
    {
        // GenerateCode fills the same output object, so the former result is reset first. This
        // also undoes the shortening by FilterOutUploadedFiles, and the list is complete again.
        record.ReInitCodeOutput();
        CCodeGenFacade facade(m_form.get());
        ASSERT_TRUE(facade.GenerateCode(record.GetInstallSettings(), record.GetCodeGenOutput()));
    }
};

// Checks the same installation twice, first with the data folder open and then with it refused.
// Only the warning differs; the check passes both times.
TEST_F(InstalledFormCheckTest, PassesAndWarnsWhileTheDataFolderIsServed)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    ASSERT_NO_FATAL_FAILURE(Install(m_form.get()));
    CSingleScriptInstaller installer(m_form.get());
    // Putting the files in place does not make a record installed. Only the passed check below
    // does.
    EXPECT_FALSE(m_record.IsInstalled());

    // PHP's built-in server ignores ".htaccess": the folder lies open.
    ASSERT_EQ(installer.PingInstallForm(&m_record), 1) << Why(installer);
    // A warning is kept apart from the error: the check returns 1, and the result and the error
    // text stay empty of any failure.
    EXPECT_EQ(installer.GetInstallResult(), eInstallResultNone);
    EXPECT_TRUE(installer.GetError().isEmpty());
    EXPECT_TRUE(m_record.IsInstalled());
    EXPECT_TRUE(installer.GetWarning().contains(QStringLiteral(".htaccess")));
    EXPECT_TRUE(installer.GetWarning().contains(m_server->Url(QStringLiteral("formdata/"))))
        << installer.GetWarning().toStdString();
    installer.SetLastInstall(&m_record);
    EXPECT_TRUE(installer.IsFormInstalled());

    // Behind a server that refuses the folder the check passes quietly.
    ASSERT_NO_FATAL_FAILURE(Restart(kProtectingRouter));
    ASSERT_EQ(installer.PingInstallForm(&m_record), 1) << Why(installer);
    // The same installer is used again, so the second check must also drop the warning left by the
    // first.
    EXPECT_TRUE(installer.GetWarning().isEmpty()) << installer.GetWarning().toStdString();
}

// The form is built to send mail, and Install gets a sender without an "@". The processor is
// reached, but the check returns 0 with a result of its own for mail settings, so this case can be
// told from a server that does not answer.
TEST_F(InstalledFormCheckTest, SenderThatIsNoAddressIsAMailSettingsResult)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), false, true);
    ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), QStringLiteral("not an address")));
    CSingleScriptInstaller installer(m_form.get());
    EXPECT_EQ(installer.PingInstallForm(&m_record), 0);
    EXPECT_EQ(installer.GetInstallResult(), eInstallResultMailSettings);
    EXPECT_TRUE(installer.GetError().contains(QStringLiteral("sender"))) << Why(installer);
    // The details carry the rejected sender exactly as it was entered.
    EXPECT_EQ(installer.GetErrorDetails(), "not an address");
    EXPECT_FALSE(m_record.IsInstalled());
}

// Answers the form processor never gives: a page of the site's own, the
// answer of a processor that ignores the signature, and a database login
// the server refuses.
TEST_F(InstalledFormCheckTest, OnlyTheProcessorsSignedAnswerPasses)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    // The second answer names the right form and says "ok", yet that alone is not accepted. The
    // third also carries a result, an error and details: the result 1 becomes
    // eInstallResultDBLogin and its error text is passed on. The last shows that an HTTP failure
    // is reported with its status.
    const struct
    {
        QByteArray script;
        int result;
        const char* error;
    } cases[] = {
        {"<?php echo '<html><body><h1>Welcome to our site</h1></body></html>';", eInstallResultNone,
         "not the form's processor"},
        {"<?php header('Content-Type: application/json'); echo '{\"form\":\"contact\",\"answer\":\"ok\"}';",
         eInstallResultNone, "not the form's processor"},
        {"<?php header('Content-Type: application/json');\n"
         "echo json_encode(['form' => 'contact', 'answer' => 'ok', 'result' => 1,\n"
         "    'error' => 'The database login failed', 'details' => 'Access denied for user']);",
         eInstallResultDBLogin, "The database login failed"},
        {"<?php http_response_code(500); echo 'Internal error';", eInstallResultNone, "status 500"},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Each stub gets a folder of its own, stub1 to stub4, so no server can pick up the script
        // of another case.
        const QString folder = m_dir.filePath(QStringLiteral("stub%1").arg(++number));
        sitetest::CStubServer stub(folder, c.script);
        const QString error = stub.Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // A new record and a new installer for each case, so no result or error text is left over
        // from the case before.
        CInstallRecordEx record;
        record.Commit(stub.Url(QStringLiteral("contact.php")), m_form.get());
        CSingleScriptInstaller installer(m_form.get());
        EXPECT_EQ(installer.PingInstallForm(&record), 0) << c.script.constData();
        EXPECT_EQ(installer.GetInstallResult(), c.result) << c.script.constData();
        EXPECT_TRUE(installer.GetError().contains(QString::fromUtf8(c.error)))
            << installer.GetError().toStdString();
        // Every one of these failures must give details besides the error, even the bare status
        // 500.
        EXPECT_FALSE(installer.GetErrorDetails().isEmpty());
        EXPECT_FALSE(record.IsInstalled());
    }
}

// A signed request never follows the server to another host: the signature
// would reach it.
TEST_F(InstalledFormCheckTest, RedirectToAnotherHostIsNotFollowed)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    // The file is created by the first request that reaches the other server. As long as it does
    // not exist, no request has arrived.
    const QString hits = m_dir.filePath(QStringLiteral("other/hits.txt"));
    sitetest::CStubServer other(m_dir.filePath(QStringLiteral("other")),
                                "<?php file_put_contents('" + hits.toUtf8() +
                                    "', $_SERVER['REQUEST_URI'] . \"\\n\", FILE_APPEND); return true;");
    ASSERT_TRUE(other.Start().isEmpty());
    // The address still leads to this machine but under a different host name, which is what makes
    // it another host for the check. The server behind it is running, so a redirect that was
    // followed could be recorded there.
    const QString elsewhere =
        other.Url(QString()).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    // The redirect hands the query string on, as a real server might. Following it would carry the
    // signature along, and the Location header itself now contains it.
    sitetest::CStubServer redirecting(
        m_dir.filePath(QStringLiteral("redirecting")),
        "<?php header('Location: " + elsewhere.toUtf8() +
            "contact.php?' . $_SERVER['QUERY_STRING'], true, 302); return true;");
    ASSERT_TRUE(redirecting.Start().isEmpty());

    CInstallRecordEx record;
    record.Commit(redirecting.Url(QStringLiteral("contact.php")), m_form.get());
    CSingleScriptInstaller installer(m_form.get());
    EXPECT_EQ(installer.PingInstallForm(&record), 0);
    // The redirect is reported as a failure with its status, not passed over in silence.
    EXPECT_TRUE(installer.GetError().contains(QStringLiteral("302"))) << installer.GetError().toStdString();
    EXPECT_TRUE(installer.GetErrorDetails().contains(elsewhere)) << installer.GetErrorDetails().toStdString();
    // The details name the target of the redirect, but the query has to be cut from it, since the
    // Location header repeats the signature.
    EXPECT_FALSE(installer.GetErrorDetails().contains(QStringLiteral("bvn_sig")));
    EXPECT_FALSE(QFileInfo::exists(hits)) << ReadBytes(hits).toStdString();
}

// Nothing listens at the address, so the failure comes from the connection and not from an answer.
// Such messages tend to quote the requested URL, which is why both texts are searched for the key
// and the signature.
TEST_F(InstalledFormCheckTest, RefusedConnectionFailsWithAnErrorThatHoldsNoSecret)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    const QString key = m_form->GetServerSideData()->GetEncrPwd();
    // Any string contains the empty string, so with an empty key the searches below would fail
    // without saying anything about the messages.
    ASSERT_FALSE(key.isEmpty());
    CInstallRecordEx record;
    const QString address = QStringLiteral("http://127.0.0.1:%1/contact.php").arg(sitetest::ClosedPort());
    record.Commit(address, m_form.get());
    CSingleScriptInstaller installer(m_form.get());
    EXPECT_EQ(installer.PingInstallForm(&record), 0);
    EXPECT_EQ(installer.GetInstallResult(), eInstallResultNone);
    // The message names the plain form address, without the signed query that was added for the
    // request.
    EXPECT_TRUE(installer.GetError().contains(address)) << installer.GetError().toStdString();
    EXPECT_FALSE(installer.GetErrorDetails().isEmpty());
    for (const QString& text : {installer.GetError(), installer.GetErrorDetails()}) {
        EXPECT_FALSE(text.contains(key));
        EXPECT_FALSE(text.contains(QStringLiteral("bvn_sig")));
    }
}

// Files noted before an upload count once the check passed: a re-upload of
// unchanged code then leaves out every file but the form page (and the
// folders); without a passed check nothing is left out.
TEST_F(InstalledFormCheckTest, UnchangedFilesAreLeftOutOnlyAfterAPassedCheck)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), QStringLiteral("forms@127.0.0.1"), {}, 2));
    // The files are noted before the check, in the same order as for an upload. The note alone
    // leaves nothing out; the passed check below makes it count.
    m_record.RecordInstalledFiles();
    CInstallRecordEx unchecked;
    // This copy has the noted files but is taken before the check, so the passed check is the only
    // thing it lacks.
    m_record.CopyTo(&unchecked);
    CSingleScriptInstaller installer(m_form.get());
    ASSERT_EQ(installer.PingInstallForm(&m_record), 1) << Why(installer);

    // Generating again stands for a re-upload of unchanged code, and it gives the filter a full
    // list to work on.
    ASSERT_NO_FATAL_FAILURE(Regenerate(m_record));
    const CCodegenOutput* output = m_record.GetCodeGenOutput();
    // The size is kept now because the filter shortens this very list.
    const int generated = output->GetGeneratedFileArray()->GetSize();
    QString changed;
    for (int i = 0; i < generated && changed.isEmpty(); ++i) {
        const CGeneratedFile* file = output->GetGeneratedFileArray()->GetAt(i);
        // A style sheet is neither a folder nor the form page, which stay in the list anyway. If
        // it is still there after filtering, the change of its content must be the reason.
        if (!file->IsFolder && file->FilePath.endsWith(QLatin1String(".css")))
            changed = file->FilePath;
    }
    ASSERT_FALSE(changed.isEmpty());
    // The appended comment changes the content but not the path, so the filter has to compare more
    // than names.
    ASSERT_TRUE(WriteBytes(changed, ReadBytes(changed) + "\n/* changed */\n"));

    m_record.FilterOutUploadedFiles();
    const CGeneratedFileArray* left = m_record.GetCodeGenOutput()->GetGeneratedFileArray();
    bool pageLeft = false;
    bool changedLeft = false;
    for (int i = 0; i < left->GetSize(); ++i) {
        const CGeneratedFile* file = left->GetAt(i);
        pageLeft = pageLeft || file->FilePath == output->GetFormPagePath();
        changedLeft = changedLeft || file->FilePath == changed;
        // Nothing but folders, the form page and the changed file may be left. The two flags check
        // the other direction, that the page and the changed file were not left out.
        EXPECT_TRUE(file->IsFolder || file->FilePath == output->GetFormPagePath() ||
                    file->FilePath == changed)
            << file->FilePath.toStdString();
    }
    EXPECT_TRUE(pageLeft);
    EXPECT_TRUE(changedLeft);
    // Guards against a filter that removes nothing at all.
    EXPECT_LT(left->GetSize(), generated);

    // The same steps on the unchecked copy: the list keeps its full size although the files were
    // noted.
    ASSERT_NO_FATAL_FAILURE(Regenerate(unchecked));
    const int all = unchecked.GetCodeGenOutput()->GetGeneratedFileArray()->GetSize();
    unchecked.FilterOutUploadedFiles();
    EXPECT_EQ(unchecked.GetCodeGenOutput()->GetGeneratedFileArray()->GetSize(), all);
}

// An attempt that began to send files after the count (noted on the disk
// before its first byte) and never ended, as when the designer died: the
// count, also as read back from the saved project, no longer leaves out a
// file, until a check passes again.
TEST_F(InstalledFormCheckTest, FilesCountedBeforeALaterAttemptBeganAreAllSentAgain)
{
    m_form = sitetest::BuildContactForm(QStringLiteral("contact"), true, false);
    ASSERT_NO_FATAL_FAILURE(Install(m_form.get(), QStringLiteral("forms@127.0.0.1"), {}, 2));
    m_record.RecordInstalledFiles();
    CSingleScriptInstaller installer(m_form.get());
    ASSERT_EQ(installer.PingInstallForm(&m_record), 1) << Why(installer);
    installer.SetLastInstall(&m_record);
    // Returns how many entries would be sent. The code is generated anew each time, because a list
    // that was already filtered would give a number too small. ASSERT is no use here, as the
    // lambda returns a value.
    const auto leftAfterFilter = [this](CInstallRecordEx& record) {
        EXPECT_NO_FATAL_FAILURE(Regenerate(record));
        record.FilterOutUploadedFiles();
        return record.GetCodeGenOutput()->GetGeneratedFileArray()->GetSize();
    };
    // The filter works on a copy, so m_record keeps its own list and counted files for the later
    // steps.
    CInstallRecordEx before;
    m_record.CopyTo(&before);
    const int unchanged = leftAfterFilter(before);

    // The note is made by form URL and not in a record, so it affects every record of this
    // address: the loaded one and the one in memory alike.
    ASSERT_TRUE(CServerWriteNotes::NoteWriting(m_record.GetFormURL()));
    CSingleScriptInstaller saved(m_form.get());
    CStringFile written;
    {
        CBetterTextArchiver archiver(&written, QString());
        installer.Save(&archiver);
    }
    CStringFile read;
    read.InitContent(written.GetContent());
    {
        CBetterTextArchiver archiver(&read, QString());
        // The project is saved and loaded after the note was made, so the loaded record still
        // carries the earlier count and must have it overruled by the note.
        saved.Load(&archiver);
    }
    ASSERT_EQ(saved.m_arrInstallRecords.GetSize(), 1);
    // This copy never went through the saved text. Comparing it with the loaded record shows that
    // both treat the note in the same way.
    CInstallRecordEx inMemory;
    m_record.CopyTo(&inMemory);
    const int everyFile = leftAfterFilter(*saved.m_arrInstallRecords.GetAt(0));
    // Only more entries than before the note can mean that the count was set aside; the exact
    // number depends on the generated code.
    EXPECT_GT(everyFile, unchanged);
    EXPECT_EQ(leftAfterFilter(inMemory), everyFile);

    // A check that passes after the attempt counts the files again.
    m_record.RecordInstalledFiles();
    ASSERT_EQ(installer.PingInstallForm(&m_record), 1) << Why(installer);
    // The code has not changed, so after the new check the same number of entries is left as at
    // the start.
    EXPECT_EQ(leftAfterFilter(m_record), unchanged);
}

} // namespace
