/*
 * Drives CParsedFormUpdater over HTML pages that a test writes to disk and checks the edited page,
 * the messages and the validation script it leaves behind. Each test imports a page into m_form,
 * usually changes the form's settings, and then calls Update(), which hands the same form to a new
 * updater. The page on disk matters twice: the import records places in it, and the update reads
 * it again, so tests that delete, swap or shorten it do so between the two. Messages gather in
 * m_control.Errors, while the validation script goes to a per-user folder that outlives a test.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "FormElementContainer.h"
#include "FormImport.h"
#include "FormSecurity.h"
#include "PageBuildersTestSupport.h"
#include "ParseInfo.h"
#include "ParsedFormUpdater.h"
#include "ServerSideData.h"
#include "StyleWriters.h"
#include "Utils.h"
#include "diskfaults.h"
#include "golden.h"
#include "qtprinters.h"

namespace {

// Several details here are what tests look for: the single "%" that must double, the method and
// action that are kept or replaced, the empty value that a placeholder fills, and the absence of
// any style element. Changing one of them can make a negative check pass for no reason.
const QString kImportedPage = QStringLiteral("<html><head><title>Mine</title></head><body>\r\n"
                                             "<p>Save 50% today</p>\r\n"
                                             "<form name=\"contact\" method=\"get\" action=\"old.php\">\r\n"
                                             "<input type=\"text\" name=\"email\" value=\"\">\r\n"
                                             "<input type=\"submit\" name=\"send\" value=\"Send\">\r\n"
                                             "</form>\r\n"
                                             "<p>after</p></body></html>");

// The start tag of the page's form.
QString FormTag(const QString& page)
{
    // The cut runs up to and including the first ">" after the tag opens, so an attribute value
    // containing ">" would end it early. In "<p/><form a>" the start is 4 and the ">" is at 11,
    // which gives 11 - 4 + 1 = 8 characters, "<form a>". A page without a form gives a null
    // string.
    const qsizetype start = page.indexOf(QStringLiteral("<form"));
    return start < 0 ? QString() : page.mid(start, page.indexOf(u'>', start) - start + 1);
}

// Holds the steps shared by the tests: import a page, require the email field, update, and find
// the validation file. The form must be imported before the other steps, because they work on the
// elements and places the parser recorded.
class ParsedFormUpdaterTest : public PageGenTest
{
protected:
    void SetUp() override
    {
        PageGenTest::SetUp();
        // The trap input takes its name from here, and a test reads it back through
        // GetHiddenInputName(). A test that calls ReInitialize() on the form generates the name
        // again before it imports.
        m_form.GetServerSideData()->GetSecurityData()->GenerateHiddenInputTrapVarName(
            QStringLiteral("contact"));
        m_form.GetServerSideData()->GetSecurityData()->EnableFormIDInputValidation(false);
        // The per-user data folder outlives a test.
        QFile::remove(ValidationFile());
    }

    // Writes the page and imports its form, as the user did.
    void Import(const QString& html) { ImportBytes(html.toUtf8()); }

    // Takes raw bytes so that a test can choose the page's encoding; Import() is the UTF-8 case.
    // The file stays at m_pagePath afterwards because the updater opens it again. A failed ASSERT
    // leaves only this helper, not the calling test, which then goes on with the failure recorded.
    void ImportBytes(const QByteArray& bytes)
    {
        m_pagePath = m_dir.filePath(QStringLiteral("site/page.html"));
        ASSERT_TRUE(WriteBytes(m_pagePath, bytes));
        CFormParser parser;
        ASSERT_EQ(parser.ParseFile(m_pagePath, QString(), &m_form), 1);
        ASSERT_TRUE(parser.GetErrors()->isEmpty()) << parser.GetErrors()->join('|').toStdString();
        ASSERT_TRUE(m_form.IsParsed());
    }

    // Runs one update with a new updater and returns the page text. The string starts as "stale"
    // so that a failure test can tell an untouched output from an emptied one. With expected set
    // to 0 the return value is still checked, and the collected messages are printed when it
    // differs.
    QString Update(int expected = 1)
    {
        CParsedFormUpdater updater(&m_context);
        QString page = QStringLiteral("stale");
        EXPECT_EQ(updater.Update(page), expected) << m_control.Errors.join('|').toStdString();
        return page;
    }

    // Needs an import first, since the element is looked up by name in the imported form. The null
    // check stops the helper before it would dereference a missing element.
    void RequireEmail()
    {
        CFormElement* email = m_form.GetElementContainer()->GetElementByName(QStringLiteral("email"));
        ASSERT_NE(email, nullptr);
        email->GetValidationContainer()->AddValidation(eValidationReqdField, email);
    }

    // The file name is built around the form name "contact", so tests that import that form share
    // one path. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    QString ValidationFile() const
    {
        QString folder;
        EXPECT_TRUE(CUtils::GetUserDataPath(QStringLiteral("validation_files"), folder));
        return folder + QStringLiteral("/bvn_validate_contact.js");
    }

    // Set by ImportBytes(); tests use it to delete or overwrite the source page after the import.
    QString m_pagePath;
};

} // namespace

// The form keeps server-side processing on, so its page becomes a template: placeholders stand
// between single percent signs and a literal "%" has to be written as "%%".
TEST_F(ParsedFormUpdaterTest, ProcessedFormGetsActionCharsetHiddenFieldsAndDoubledPercents)
{
    Import(kImportedPage);
    const QString page = Update();

    const QString tag = FormTag(page);
    // The leading space is part of the match, so an attribute glued to the one before it would
    // fail.
    EXPECT_TRUE(tag.contains(QStringLiteral(" action=\"%bvn_self_script%\""))) << tag.toStdString();
    EXPECT_TRUE(tag.contains(QStringLiteral(" accept-charset=\"UTF-8\""))) << tag.toStdString();
    EXPECT_TRUE(tag.contains(QStringLiteral("method=\"get\""))) << tag.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("old.php")));
    // Every "%" of the page doubles; the inserted placeholders stay single.
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Save 50%% today</p>"))) << page.toStdString();
    // A doubled sign here would mean that the doubling ran over text the updater had inserted
    // itself.
    EXPECT_FALSE(page.contains(QStringLiteral("%%bvn_self_script")));

    // The hidden fields right after the form tag, the trap input among them,
    // hidden by its own style since the page has no rule for it.
    const QString trap = m_form.GetServerSideData()->GetSecurityData()->GetHiddenInputName();
    ASSERT_FALSE(trap.isEmpty());
    // Position of the first character behind the form's start tag. The submitted marker must begin
    // exactly there, with not even a line break between them.
    const qsizetype afterTag = page.indexOf(tag) + tag.size();
    EXPECT_EQ(page.indexOf(QStringLiteral("<input type='hidden' name='bvn_form_submitted' value='yes'")),
              afterTag)
        << page.toStdString();
    // Both "%1" markers are replaced by the one arg() call, so the name and the id carry the same
    // trap name.
    const QString trapTag =
        QStringLiteral("<input type='text' name='%1' id='%1' style='width:5px;height:5px;display:none'")
            .arg(trap);
    const qsizetype trapAt = page.indexOf(trapTag);
    // A missing trap tag gives -1 and fails here too, so no separate check for its presence is
    // needed. The next check keeps it ahead of the page's own first field.
    EXPECT_GT(trapAt, afterTag) << page.toStdString();
    EXPECT_LT(trapAt, page.indexOf(QStringLiteral("<input type=\"text\" name=\"email\"")));

    // No validations: no error division, no validator, no file.
    EXPECT_FALSE(page.contains(QStringLiteral("contact_errorloc")));
    EXPECT_FALSE(page.contains(QStringLiteral("bvn_validatorv7.js")));
    // Means something only because SetUp() removed the file that an earlier test may have left.
    EXPECT_FALSE(QFile::exists(ValidationFile()));
    EXPECT_TRUE(m_control.Errors.isEmpty());
}

// The import and the update read the page in the set it declares, so its
// letters survive and the recorded offsets hold; the edited page, written in
// UTF-8, says so.
TEST_F(ParsedFormUpdaterTest, APageInLatin1KeepsItsLettersAndDeclaresUtf8)
{
    // The three special letters before the form take one byte each in Latin-1 but two in UTF-8.
    // Read as UTF-8 those single bytes are malformed and the letters would be lost, and counting
    // them in another encoding would shift the form's place, so the action check below also guards
    // the offsets.
    ImportBytes(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=iso-8859-1\"></head><body>\r\n<p>Gr\u00f6\u00dfe w\u00e4hlen</p>\r\n"
                               "<form name=\"contact\" method=\"get\" action=\"old.php\">\r\n"
                               "<select name=\"size\"><option>Gro\u00df</option></select>\r\n"
                               "<input type=\"text\" name=\"email\" value=\"\">\r\n</form></body></html>")
                    .toLatin1());
    const QString page = Update();
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Gr\u00f6\u00dfe w\u00e4hlen</p>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<option>Gro\u00df</option>"))) << page.toStdString();
    const QString tag = FormTag(page);
    EXPECT_TRUE(tag.contains(QStringLiteral(" action=\"%bvn_self_script%\""))) << tag.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("old.php")));
    EXPECT_TRUE(page.contains(QStringLiteral("content=\"text/html; charset=utf-8\""))) << page.toStdString();
    // Compared without regard to case, so an old declaration left in capitals is caught as well.
    EXPECT_FALSE(page.contains(QStringLiteral("iso-8859-1"), Qt::CaseInsensitive));
}

TEST_F(ParsedFormUpdaterTest, MissingActionIsInserted)
{
    // A fragment with no head and no action attribute, so there is no old value to overwrite and
    // the attribute has to be added to the tag.
    Import(QStringLiteral("<body><form name=\"contact\"><input type=\"text\" name=\"email\"></form></body>"));
    const QString tag = FormTag(Update());
    // The added attributes must follow the tag name and a space; the name attribute has to survive
    // beside them.
    EXPECT_TRUE(tag.startsWith(QStringLiteral("<form "))) << tag.toStdString();
    EXPECT_TRUE(tag.contains(QStringLiteral(" action=\"%bvn_self_script%\""))) << tag.toStdString();
    EXPECT_TRUE(tag.contains(QStringLiteral(" accept-charset=\"UTF-8\"")));
    EXPECT_TRUE(tag.contains(QStringLiteral(" name=\"contact\"")));
}

// Turning processing off removes the template side of the update, while client-side validation
// still has to reach the page.
TEST_F(ParsedFormUpdaterTest, FormWithoutProcessingKeepsItsPageButGetsItsValidation)
{
    Import(kImportedPage);
    RequireEmail();
    m_form.SetSeverSideProcessingReqd(0);
    const QString page = Update();

    // Compared as a whole, so an added accept-charset or a changed action would fail. The "%" also
    // stays single, since this page is not a template.
    EXPECT_EQ(FormTag(page), QStringLiteral("<form name=\"contact\" method=\"get\" action=\"old.php\">"));
    EXPECT_TRUE(page.contains(QStringLiteral("<p>Save 50% today</p>")));
    EXPECT_FALSE(page.contains(QStringLiteral("bvn_form_submitted")));
    EXPECT_TRUE(page.contains(QStringLiteral("contactValidator.addValidation(\"email\",{required:true")))
        << page.toStdString();
}

// One required field is enough to bring in the whole client side: markup before the form, a script
// after it, and the same script as a file of its own.
TEST_F(ParsedFormUpdaterTest, ValidationsBringErrorDivStyleValidatorAndTheScriptFile)
{
    Import(kImportedPage);
    RequireEmail();
    const QString page = Update();

    const qsizetype formStart = page.indexOf(QStringLiteral("<form"));
    // The text taken from here starts with the closing tag itself, so the script is looked for
    // from "</form>" onwards.
    const qsizetype formEnd = page.indexOf(QStringLiteral("</form>"));
    // Before the form: the error summary (unsized), its style rules and the
    // validator's script files, jQuery first.
    const QString before = page.left(formStart);
    EXPECT_TRUE(before.contains(QStringLiteral("<div id='contact_errorloc' class='error_strings' style=''>")))
        << before.toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("<style type='text/css'>")));
    const qsizetype jquery = before.indexOf(QStringLiteral("jquery-1.7.2.min.js"));
    // Together with the next check this proves that both files are referenced and in order: jQuery
    // must be found, and a missing validator would give -1 and fail the comparison.
    EXPECT_GE(jquery, 0) << before.toStdString();
    EXPECT_GT(before.indexOf(QStringLiteral("bvn_validatorv7.js")), jquery);
    // After the form: the validation script.
    const QString after = page.mid(formEnd);
    EXPECT_TRUE(after.contains(QStringLiteral("var contactValidator = new Validator(\"contact\"")))
        << after.toStdString();

    const QString file = QString::fromUtf8(ReadBytes(ValidationFile()));
    // In the file the validation code is wrapped in a function named after the form. The file ends
    // at the closing brace, with no line break behind it.
    EXPECT_TRUE(file.startsWith(QStringLiteral("function bvn_validate_contact()\r\n{\r\n")))
        << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("\r\n}")));
    EXPECT_TRUE(file.contains(QStringLiteral("contactValidator.addValidation(\"email\"")));
    // Copied into the output's script folder.
    EXPECT_TRUE(QFile::exists(OutPath(QStringLiteral("scripts/bvn_validate_contact.js"))));
    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join('|').toStdString();
}

// Only the style rules depend on the look and feel; the error division stays. The imported page
// has no style element of its own, so a "<style" found here could only come from the update.
TEST_F(ParsedFormUpdaterTest, NoErrorStyleWithoutLookAndFeel)
{
    Import(kImportedPage);
    RequireEmail();
    m_form.SetLooknFeel(eLookNFeelNone);
    const QString page = Update();
    EXPECT_TRUE(page.contains(QStringLiteral("contact_errorloc")));
    EXPECT_FALSE(page.contains(QStringLiteral("<style")));
}

TEST_F(ParsedFormUpdaterTest, UploadMakesTheFormAMultipartPost)
{
    // One start tag as the page has it, with the method setting the form is given after the
    // import. The rows cover both attributes present, only the method present, and neither.
    struct SCase
    {
        const char* formTag;
        int formMethodPost;
    };
    // Files travel only in a post request, whatever the page or the setting
    // said; attributes the page has are replaced, missing ones added.
    const SCase cases[] = {
        {"<form name=\"contact\" method=\"get\" enctype=\"text/plain\">", 1},
        {"<form name=\"contact\" method=\"get\">", 0},
        {"<form name=\"contact\">", 1},
    };
    // The rounds share one form, so it is reset each time and gets a trap name again before the
    // next page is imported.
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.formTag);
        m_form.ReInitialize();
        m_form.GetServerSideData()->GetSecurityData()->GenerateHiddenInputTrapVarName(
            QStringLiteral("contact"));
        Import(
            QString::fromLatin1(test.formTag) +
            QStringLiteral("<input type=\"file\" name=\"cv\"><input type=\"text\" name=\"email\"></form>"));
        // Set after the import so that this value stands whatever the page's own method was. The
        // second row passes 0 on top of a "get" in the page, and the result must still be a post.
        m_form.SetFormMethod(test.formMethodPost);
        const QString tag = FormTag(Update());
        // A count of exactly one shows that an existing attribute was replaced rather than
        // followed by a second one, and that a missing one was added.
        EXPECT_EQ(tag.count(QStringLiteral("method=")), 1) << tag.toStdString();
        EXPECT_EQ(tag.count(QStringLiteral("enctype=")), 1) << tag.toStdString();
        EXPECT_TRUE(tag.contains(QStringLiteral("method=\"post\""))) << tag.toStdString();
        EXPECT_TRUE(tag.contains(QStringLiteral("enctype=\"multipart/form-data\""))) << tag.toStdString();
        EXPECT_FALSE(tag.contains(QStringLiteral("\"get\"")) || tag.contains(QStringLiteral("text/plain")))
            << tag.toStdString();
    }
}

TEST_F(ParsedFormUpdaterTest, ConfirmationPageGivesFieldsTheirValuePlaceholders)
{
    Import(kImportedPage);
    m_form.GetServerSideData()->SetConfirmationPage(1);
    const QString page = Update();
    // The imported field has an empty value, which is replaced by the field's name between single
    // percent signs.
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"email\" value=\"%email%\""))) << page.toStdString();
}

// PHP collects several values of one field into an array only when its name ends in "[]", so a
// multiple list called "colors" has to be sent as "colors[]". The rest of the tag stays as it was.
TEST_F(ParsedFormUpdaterTest, ListWhoseNameMustChangeGetsItsNewName)
{
    Import(QStringLiteral("<form name=\"contact\"><select name=\"colors\" multiple size=\"3\">"
                          "<option value=\"r\">Red</option></select></form>"));
    const QString page = Update();
    EXPECT_TRUE(page.contains(QStringLiteral("<select name=\"colors[]\" multiple size=\"3\">")))
        << page.toStdString();
}

// A page whose read fails after the open (a failing disk) is told with the
// system's reason, not as whatever later step an empty page fails.
TEST_F(ParsedFormUpdaterTest, UnreadableSourcePageIsReportedWithItsReason)
{
    // An empty path means that the system offers no file that opens but cannot be read, and then
    // the test is skipped.
    const QString unreadable = UnreadableFilePath();
    if (unreadable.isEmpty())
        GTEST_SKIP() << "no file here fails its read";
    Import(kImportedPage);
    // Swapped only after the import, which needs a readable page itself. The update then fails at
    // its first read of the source.
    m_form.GetParseInfo()->SetParsedSourcePage(unreadable);
    const QString page = Update(0);
    EXPECT_EQ(page, QStringLiteral("stale"));
    // Comparing the whole list also shows that no later step added a message of its own.
    EXPECT_EQ(m_control.Errors, QStringList{QStringLiteral("Error reading the source HTML file: ") + unreadable +
                                            QStringLiteral(" \n Input/output error")});
}

TEST_F(ParsedFormUpdaterTest, MissingSourcePageIsReportedAndNothingIsCommitted)
{
    Import(kImportedPage);
    // The import has succeeded by now, so the form still holds its path and recorded places while
    // the file is gone.
    ASSERT_TRUE(QFile::remove(m_pagePath));
    const QString page = Update(0);
    EXPECT_EQ(page, QStringLiteral("stale"));
    ASSERT_EQ(m_control.Errors.size(), 1);
    // Only the start is compared, which leaves the wording of the system's reason open.
    EXPECT_TRUE(m_control.Errors.first().startsWith(QStringLiteral("Error reading the source HTML file: ") +
                                                    m_pagePath))
        << m_control.Errors.first().toStdString();
}

TEST_F(ParsedFormUpdaterTest, OffsetsBeyondTheChangedPageFailTheCommit)
{
    Import(kImportedPage);
    // The page shrank after the import: the recorded places are gone.
    ASSERT_TRUE(WriteBytes(m_pagePath, "<p>x</p>"));
    // The page now has just 8 characters, so the update must return 0 rather than write at places
    // past the end. The test asks for one message that is not empty and leaves its text open.
    Update(0);
    ASSERT_EQ(m_control.Errors.size(), 1);
    EXPECT_FALSE(m_control.Errors.first().isEmpty());
}

TEST_F(ParsedFormUpdaterTest, WholeImportedPageMatchesExpectedText)
{
    // Combines a required field with the confirmation page in one update, so their edits to the
    // same page are checked against each other in the stored text. The fixture needs a field named
    // "email", or RequireEmail() fails.
    Import(ReadFixture(QStringLiteral("scriptgen/pages/contact-page.html")));
    RequireEmail();
    m_form.GetServerSideData()->SetConfirmationPage(1);
    const QString page = Update();
    EXPECT_TRUE(m_control.Errors.isEmpty()) << m_control.Errors.join('|').toStdString();
    ExpectMatchesGolden(QStringLiteral("scriptgen/pages/contact-page-updated.html"), page);
}
