/*
 * Checks the handlers that gather library code, literal content, scripts and style sheets for a
 * generated form. Handlers that read files work on small files in a temporary folder and report
 * failures through a CCodegenOutput. Handlers that pass requests on get a CFacadeTestWriter, whose
 * Calls list keeps each request as text such as "copyjs:app.js", so a test can compare both the
 * resulting links and the requests behind them. The script and style sheet tests share a fixture
 * that puts the settings into a known state before each test and resets them afterwards.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "CodegenOutput.h"
#include "FacadeTestWriter.h"
#include "HTMLCodeGen.h"
#include "IncludeHandlers.h"
#include "InstallSettings.h"
#include "QletConfigControl.h"
#include "ScriptgenTestSupport.h"
#include "Utils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

bool WriteUtf8(const QString& path, const QByteArray& bytes)
{
    // A fresh temporary folder has no subfolders, so paths such as "scripts/calc.js" need their
    // folder made before the file can be opened.
    CUtils::CreateFoldersForFile(path);
    QFile file(path);
    // The file is opened without text translation, so a "\r\n" in the test data reaches the disk
    // as it stands. A short write gives false, and the QFile closes on return, before a handler
    // reads the file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// --- content include handler ------------------------------------------------

TEST(ContentIncludeHandler, FindsFirstRecordIgnoringCaseAndAppendsToIt)
{
    CCodegenOutput output;
    CContentIncludeHandler handler(&output);
    EXPECT_EQ(handler.AddContent("first", "$a", "Page.html"), 1);
    // A key that differs only in case is accepted as a second record and not merged. Lookups then
    // stop at the first one, index 0, which leaves "second" out of reach by name.
    EXPECT_EQ(handler.AddContent("second", "$b", "PAGE.HTML"), 1);
    EXPECT_EQ(handler.FindContent("page.html"), 0);
    EXPECT_EQ(handler.FindContent("other"), -1);

    QString variable = "unchanged";
    // With no matching record the result is 0 and the output argument keeps its old value, so a
    // caller must look at the result before using the variable.
    EXPECT_EQ(handler.AppendToContent("missing", "x", variable), 0);
    EXPECT_EQ(variable, "unchanged");
    // Besides appending, the call hands back the PHP variable of the record it found, here "$a",
    // so that the caller can refer to the content it joined.
    EXPECT_EQ(handler.AppendToContent("page.HTML", "+more", variable), 1);
    EXPECT_EQ(variable, "$a");
    EXPECT_EQ(handler.GetAt(0)->Content, "first+more");
    EXPECT_EQ(handler.GetAt(1)->Content, "second");
}

TEST(ContentIncludeHandler, ContentCodeEscapesOnlyBackslashAndApostrophe)
{
    CCodegenOutput output;
    CContentIncludeHandler handler(&output);
    EXPECT_EQ(handler.GetContentCode(), "");
    // The C++ literal stands for It's C:\dir, a line break and "$x". In a single-quoted PHP string
    // neither "$x" nor a raw line break needs an escape; an unescaped apostrophe would end the
    // string early.
    handler.AddContent("It's C:\\dir\r\n\"$x\"", "$t1", "one");
    // Empty content still yields an assignment, so generated code that uses $t2 finds it defined.
    handler.AddContent("", "$t2", "two");
    EXPECT_EQ(handler.GetContentCode(), "\r\n$t1='It\\'s C:\\\\dir\r\n\"$x\"';\r\n"
                                        "\r\n$t2='';\r\n");
}

TEST(ContentIncludeHandler, FileContentIsKeyedByFileNameAndMissingFileIsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scripts/calc.js");
    ASSERT_TRUE(WriteUtf8(path, "var x = 'y';"));
    CCodegenOutput output;
    CContentIncludeHandler handler(&output);
    EXPECT_EQ(handler.AddFileContent(path, "$calc"), 1);
    // The key is the file name without its folder: "scripts/calc.js" is found as "CALC.JS".
    ASSERT_EQ(handler.FindContent("CALC.JS"), 0);
    EXPECT_EQ(handler.GetAt(0)->Content, "var x = 'y';");
    EXPECT_EQ(handler.GetAt(0)->Variable, "$calc");
    EXPECT_FALSE(output.IsErrorPresent());

    const QString missing = dir.filePath("none.js");
    EXPECT_EQ(handler.AddFileContent(missing, "$none"), 0);
    // The failed read adds no record, so the count stays at the one from calc.js.
    EXPECT_EQ(handler.GetSize(), 1);
    ASSERT_TRUE(output.IsErrorPresent());
    EXPECT_TRUE(output.GetErrors().startsWith("Error opening script file " + missing + "\n "));
}

// --- library file include handler ------------------------------------------

TEST(FileIncludeHandler, StripsPhpTagsAndKeepsOrderWithoutDuplicates)
{
    QTemporaryDir dir;
    // Outer white space goes first, then the tags; the line breaks inside them stay. What is left
    // is "\r\nclass A {}\r\n", and one more "\r\n" follows each file.
    ASSERT_TRUE(WriteUtf8(dir.filePath("a.php"), "  \r\n<?php\r\nclass A {}\r\n?>\r\n"));
    // The "?>" inside the string must survive, since only a tag at the very end is dropped. The
    // text ends in a line comment, so without the "\r\n" added after the file the next file's code
    // would become part of that comment.
    ASSERT_TRUE(WriteUtf8(dir.filePath("sub/b.php"), "function b() { return '?>'; } // ends in a comment"));
    // The opening tag is recognised in capitals too.
    ASSERT_TRUE(WriteUtf8(dir.filePath("c.php"), "<?PHP echo 1; ?> "));
    CCodegenOutput output;
    CFileIncludeHandler handler(&output, dir.path());
    handler.AddIncludeFile("a.php");
    handler.AddIncludeFile("sub/b.php");
    // A repeated name keeps its first place and adds nothing; including the same library twice
    // would declare its classes and functions twice.
    handler.AddIncludeFile("a.php");
    handler.AddIncludeFile("c.php");
    EXPECT_EQ(handler.GetIncludeFiles(), QStringList({"a.php", "sub/b.php", "c.php"}));

    QString code;
    EXPECT_EQ(handler.GetIncludeCode(code), 1);
    EXPECT_EQ(code,
              "\r\nclass A {}\r\n\r\nfunction b() { return '?>'; } // ends in a comment\r\n echo 1; \r\n");
    // Collected anew on every call.
    EXPECT_EQ(handler.GetIncludeCode(code), 1);
    EXPECT_EQ(code,
              "\r\nclass A {}\r\n\r\nfunction b() { return '?>'; } // ends in a comment\r\n echo 1; \r\n");
    EXPECT_FALSE(output.IsErrorPresent());
}

// Library files are read again once they change, even to text of the same
// length, or are replaced by another file.
TEST(FileIncludeHandler, AChangedLibraryFileIsReadAnew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.php");
    ASSERT_TRUE(WriteUtf8(path, "<?php a(1); ?>"));
    CCodegenOutput output;
    CFileIncludeHandler handler(&output, dir.path());
    handler.AddIncludeFile("a.php");
    QString code;
    ASSERT_EQ(handler.GetIncludeCode(code), 1);
    EXPECT_EQ(code, " a(1); \r\n");

    ASSERT_TRUE(WriteUtf8(path, "<?php a(2); ?>"));
    ASSERT_EQ(handler.GetIncludeCode(code), 1);
    EXPECT_EQ(code, " a(2); \r\n");

    ASSERT_TRUE(WriteUtf8(dir.filePath("new.php"), "<?php a(3); ?>"));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(dir.filePath("new.php"), path));
    ASSERT_EQ(handler.GetIncludeCode(code), 1);
    EXPECT_EQ(code, " a(3); \r\n");
    EXPECT_FALSE(output.IsErrorPresent());
}

TEST(FileIncludeHandler, MissingFileFailsButTheOthersAreStillRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteUtf8(dir.filePath("b.php"), "<?php b(); ?>"));
    CCodegenOutput output;
    CFileIncludeHandler handler(&output, dir.path());
    handler.AddIncludeFile("missing.php");
    handler.AddIncludeFile("b.php");
    QString code;
    // The result 0 reports the missing file although the code is not empty, so a caller has to
    // test the result and not the text.
    EXPECT_EQ(handler.GetIncludeCode(code), 0);
    EXPECT_EQ(code, " b(); \r\n");
    EXPECT_TRUE(output.GetErrors().contains(dir.filePath("missing.php")));
}

// --- external library include handler --------------------------------------

TEST(ExtLibIncludeHandler, IntegratedMailLibrariesFollowTheSmtpSetting)
{
    CServerInstallSettings settings;
    settings.GetCodegenOptions()->SetIntegrateWithPear(true);
    const QStringList common = {"include:pear/Mail.php", "include:pear/Mail/RFC822.php",
                                "include:pear/Mail_Mime/mime.php", "include:pear/Mail_Mime/mimePart.php"};
    {
        CFacadeTestWriter writer;
        settings.GetEmailSettings()->SetUseSMTP(1);
        // The order matters to the comparison: the four common files come first, then those of the
        // chosen way of sending, seven with SMTP and one without.
        CExtLibIncludeHandler(&writer, &settings).IncludeLib(CExtLibIncludeHandler::Mail);
        EXPECT_EQ(writer.Calls,
                  common + QStringList({"include:pear/Mail/smtp.php", "include:pear/Net/Socket.php",
                                        "include:pear/Net/SMTP.php", "include:pear/SASL/Common.php",
                                        "include:pear/SASL/CramMD5.php", "include:pear/SASL/DigestMD5.php",
                                        "include:pear/SASL/SASL.php"}));
    }
    {
        CFacadeTestWriter writer;
        settings.GetEmailSettings()->SetUseSMTP(0);
        CExtLibIncludeHandler(&writer, &settings).IncludeLib(CExtLibIncludeHandler::Mail);
        EXPECT_EQ(writer.Calls, common + QStringList({"include:pear/Mail/mail.php"}));
    }
    CFacadeTestWriter writer;
    CExtLibIncludeHandler handler(&writer, &settings);
    handler.IncludeLib(CExtLibIncludeHandler::PearBase);
    handler.IncludeLib(CExtLibIncludeHandler::EncryptionLib);
    EXPECT_EQ(writer.Calls, QStringList({"include:pear/PEAR.php", "include:pear/encr-lib.php"}));
}

TEST(ExtLibIncludeHandler, WithoutIntegrationIncludesFromTheServerButCopiesTheEncryptionLibrary)
{
    CServerInstallSettings settings;
    settings.GetCodegenOptions()->SetIntegrateWithPear(false);
    // SMTP is on here, yet no SMTP file is requested: without integration the mail library comes
    // down to Mail.php and Mail/mime.php.
    settings.GetEmailSettings()->SetUseSMTP(1);
    CFacadeTestWriter writer;
    CExtLibIncludeHandler handler(&writer, &settings);
    handler.IncludeLib(CExtLibIncludeHandler::PearBase);
    handler.IncludeLib(CExtLibIncludeHandler::Mail);
    handler.IncludeLib(CExtLibIncludeHandler::EncryptionLib);
    // The value 7 leaves no entry in the list of calls.
    handler.HashIncludeFile(static_cast<CExtLibIncludeHandler::LibName>(7));
    EXPECT_EQ(writer.Calls, QStringList({"hash:PEAR.php", "hash:Mail.php", "hash:Mail/mime.php",
                                         "include:pear/encr-lib.php"}));
}

// --- client script and style sheet include handlers ------------------------

class ScriptIncludeHandlerTest : public ::testing::Test
{
protected:
    // Both switches are set explicitly, so each test starts with local copies whatever the
    // settings held before.
    void SetUp() override
    {
        BvnSetAppSettingValue("JSFilesLocation", m_dir.path());
        SetUserSetting("DisableLocalJqueryFile", "0");
        SetUserSetting("DisablePackedCodegen", "0");
    }
    // The settings outlive the fixture object. A "1" left behind by a test would send later ones
    // to the network links; gtest runs this even after a failed assertion.
    void TearDown() override
    {
        SetUserSetting("DisableLocalJqueryFile", "0");
        SetUserSetting("DisablePackedCodegen", "0");
        BvnRemoveAppSettingValue("JSFilesLocation");
    }

    // The tests put no files here; the path serves as the prefix expected in the recorded copy
    // requests.
    QTemporaryDir m_dir;
    CFacadeTestWriter m_writer;
};

TEST_F(ScriptIncludeHandlerTest, LocalJQueryComesFirstAndOnce)
{
    CJSIncludeHandler handler(&m_writer);
    // jQuery UI is asked for before jQuery on purpose. The links must still list jQuery first,
    // because the UI script needs it loaded, while the copy requests keep the order of asking.
    EXPECT_TRUE(handler.IncludeScript("JQueryUIJSFile", true));
    EXPECT_TRUE(handler.IncludeScript("JQueryJSFile", true));
    // The repeat still returns true but adds neither a link nor a copy.
    EXPECT_TRUE(handler.IncludeScript("JQueryJSFile", true));
    EXPECT_TRUE(handler.IncludeScript("app.js", true));
    EXPECT_EQ(handler.GetScriptLinks(),
              QStringList({"js/jquery-1.7.2.min.js", "js/jquery-ui-1.8.18.custom.min.js", "js/app.js"}));
    // The local copies come from the scripts folder of the installation.
    EXPECT_EQ(m_writer.Calls,
              QStringList({"copyjs:" + m_dir.path() + "/jqueryui/jquery-ui-1.8.18.custom.min.js",
                           "copyjs:" + m_dir.path() + "/jquery/jquery-1.7.2.min.js", "copyjs:app.js"}));
    // Requests are remembered under the name asked for, not under the file name it resolves to.
    EXPECT_TRUE(handler.IsScriptRequested("JQueryJSFile"));
    EXPECT_FALSE(handler.IsScriptRequested("jquery-1.7.2.min.js"));

    const QString code = handler.GetScriptTagsCode();
    const qsizetype jquery = code.indexOf("<script src='js/jquery-1.7.2.min.js' type='text/javascript'>");
    // indexOf gives -1 for absent text. With this position known to be at least 0, the two
    // comparisons below also fail when a later link is missing.
    EXPECT_GE(jquery, 0) << code.toStdString();
    EXPECT_LT(jquery, code.indexOf("js/jquery-ui-1.8.18.custom.min.js"));
    EXPECT_LT(code.indexOf("js/jquery-ui-1.8.18.custom.min.js"), code.indexOf("js/app.js"));
}

TEST_F(ScriptIncludeHandlerTest, NameResolvingToAListedLinkIsNotRecorded)
{
    CJSIncludeHandler handler(&m_writer);
    handler.IncludeScript("lib/util.js", true);
    handler.IncludeScript("other/util.js", true); // same link "js/util.js"
    EXPECT_EQ(handler.GetScriptLinks(), QStringList({"js/util.js"}));
    EXPECT_TRUE(handler.IsScriptRequested("util.js"));
    // The second name was not recorded, so asking again copies again.
    handler.IncludeScript("other/util.js", true);
    // Two copies, one for each time the name was asked for; "lib/util.js" was recorded, so its
    // repeat below stays at one.
    EXPECT_EQ(m_writer.Calls.count("copyjs:other/util.js"), 2);
    handler.IncludeScript("lib/util.js", true);
    EXPECT_EQ(m_writer.Calls.count("copyjs:lib/util.js"), 1);
}

TEST_F(ScriptIncludeHandlerTest, NetworkLinksFollowThePackedCodeSetting)
{
    SetUserSetting("DisableLocalJqueryFile", "1");
    struct Case
    {
        const char* packedSetting;
        QString jquery;
        QString jqueryUI;
    };
    const QString host = "https://ajax.googleapis.com";
    const Case cases[] = {
        {"1", host + "/ajax/libs/jquery/1.6.2/jquery.min.js",
         host + "/ajax/libs/jqueryui/1.8.15/jquery-ui.min.js"},
        {"0", host + "/ajax/libs/jquery/1.6.2/jquery.js", host + "/ajax/libs/jqueryui/1.8.15/jquery-ui.js"},
        {"yes", host + "/ajax/libs/jquery/1.6.2/jquery.js", host + "/ajax/libs/jqueryui/1.8.15/jquery-ui.js"},
    };
    // The value "yes" gives the same links as "0". Each case gets its own writer and handler, so
    // no link carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packedSetting);
        SetUserSetting("DisablePackedCodegen", c.packedSetting);
        CFacadeTestWriter writer;
        CJSIncludeHandler handler(&writer);
        handler.IncludeScript("JQueryUIJSFile", true);
        handler.IncludeScript("JQueryJSFile", true);
        EXPECT_EQ(handler.GetScriptLinks(), QStringList({c.jquery, c.jqueryUI}));
        EXPECT_TRUE(writer.Calls.isEmpty()); // nothing is copied
    }
}

TEST_F(ScriptIncludeHandlerTest, StyleSheetsPutTheJQueryUIThemeFirst)
{
    {
        CCSSIncludeHandler handler(&m_writer);
        // The second argument reaches the writer and shows as the last part of the recorded call,
        // 0 here and 1 for the theme.
        handler.IncludeScript("form.css", false);
        handler.IncludeScript("JQueryUI_StyleSheet", true);
        EXPECT_EQ(handler.GetScriptLinks(), QStringList({"css/jquery-ui-1.8.16.css", "css/form.css"}));
        EXPECT_EQ(m_writer.Calls,
                  QStringList({"copycss:form.css:0",
                               "copycss:" + m_dir.path() + "/jqueryui/css/jquery-ui-1.8.16.css:1"}));
        CHTMLCodeGen html;
        handler.AddStyleSheetTags(&html);
        const QString code = html.GenerateCode();
        EXPECT_TRUE(code.contains("href='css/jquery-ui-1.8.16.css'")) << code.toStdString();
        EXPECT_LT(code.indexOf("jquery-ui-1.8.16.css"), code.indexOf("form.css"));
    }
    SetUserSetting("DisableLocalJqueryFile", "1");
    // A new writer is needed, since m_writer already holds the two copies from the block above.
    CFacadeTestWriter writer;
    CCSSIncludeHandler handler(&writer);
    handler.IncludeScript("JQueryUI_StyleSheet", true);
    EXPECT_EQ(
        handler.GetScriptLinks(),
        QStringList({"https://ajax.googleapis.com/ajax/libs/jqueryui/1.8.15/themes/base/jquery-ui.css"}));
    EXPECT_TRUE(writer.Calls.isEmpty());
}

TEST_F(ScriptIncludeHandlerTest, JSFilePathNeedsTheSetting)
{
    EXPECT_EQ(CScriptIncludeHandler::GetJSFilePath("a/b.js"), m_dir.path() + "/a/b.js");
    BvnRemoveAppSettingValue("JSFilesLocation");
    // Without the setting the result is empty, not "/a/b.js", which would point to the root of the
    // file system.
    EXPECT_EQ(CScriptIncludeHandler::GetJSFilePath("a/b.js"), "");
}

TEST_F(ScriptIncludeHandlerTest, FileThatCannotBeCopiedAddsNoEmptyLink)
{
    BvnRemoveAppSettingValue("JSFilesLocation");
    CJSIncludeHandler handler(&m_writer);
    handler.IncludeScript("JQueryJSFile", true);
    // An empty link would end up as a script tag without a source, so a file with no known
    // location leaves the list and the tag code empty.
    EXPECT_TRUE(handler.GetScriptLinks().isEmpty());
    EXPECT_EQ(handler.GetScriptTagsCode(), "");
}
