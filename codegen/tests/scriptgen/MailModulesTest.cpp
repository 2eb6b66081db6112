/*
 * Runs the owner mail and auto-response modules one at a time on a small form and checks the PHP
 * they produce. A module is first bound to a helper, which ties together form, writer, settings
 * and output, and then generates: subject and body go to the writer as named content, the sender's
 * code to configuration section 9 and its upload link to section 10. Tests read these from a
 * recording writer without touching the output folder; a single test goes on to GenerateScript and
 * checks the library and form page on disk. Another has PHP evaluate a generated string.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "CodeGenControl.h"
#include "CodegenOutput.h"
#include "Conditions.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "FormMailDefaults.h"
#include "GenerationFixtures.h"
#include "InstallSettings.h"
#include "JustFormWriters.h"
#include "MailModules.h"
#include "ModelTestUtils.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "PhpTestSupport.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

const QString kStaleMailWarning = QStringLiteral(
    "Some form elements were added/removed/modified after updating the template in the 'Form to "
    "Email' page. You may go to the 'Form to email' page and make sure that all the required form "
    "elements are present in the template.\n");

// The processor library files the mail modules request, as placeholders that
// name themselves so the library file shows what was copied.
const QStringList kMailLibraryFiles = {
    "mailer.inc",
    "composed-mail-sender.inc",
    "formdata-sender.inc",
    "autoresponse-sender.inc",
    "pear/PEAR.php",
    "pear/Mail.php",
    "pear/Mail/RFC822.php",
    "pear/Mail_Mime/mime.php",
    "pear/Mail_Mime/mimePart.php",
    "pear/Mail/mail.php",
};

// Holds one form, one writer and both modules, wired together by SetUp with both mails switched
// on. The modules receive m_helper.get(), and the helper is built from the addresses of members
// declared above it, so the declaration order matters: destruction runs backwards, modules first,
// then the helper, then what it points to.
class MailModulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString library = m_dir.filePath(QStringLiteral("formproc"));
        ASSERT_TRUE(WritePlaceholderFiles(library, kMailLibraryFiles, kNamedLibraryFile));
        BvnSetAppSettingValue(QStringLiteral("FormProcFilesFolder"), library);
        ASSERT_TRUE(InstallPlaceholderSecurityFiles(m_dir.filePath(QStringLiteral("security"))));
        BvnRemoveAppSettingValue(QStringLiteral("CommentFilesLocation"));

        m_form.SetFormName(QStringLiteral("contact"));
        m_form.SetSeverSideProcessingReqd(1);
        genfixtures::AddTextBox(&m_form, QStringLiteral("name"), QStringLiteral("Name"), 20, 20);
        genfixtures::AddTextBox(&m_form, QStringLiteral("email"), QStringLiteral("E-mail"), 20, 60);
        // The second switch turns on the owner mail and the fourth the auto-response.
        Data()->SetFormProcessingOptions(0, 1, 0, 1);
        // Taken after both text boxes are added, so the stored signature matches the form and no
        // stale-template warning appears unless a test changes it.
        Data()->SetFormToMailFieldSign(m_form.GetFieldListSignature());

        CCodeGenOptions* options = m_install.GetCodegenOptions();
        SetScriptFolders(options, m_dir.filePath(QStringLiteral("out")));
        m_writer.Init(&m_form, options, &m_output, &m_coder);
        m_helper = std::make_unique<CCodegenHelper>(&m_form, &m_control, &m_writer, &m_install, &m_output);
    }

    // Settings outlive the fixture, so the folder paths are taken out again before the temporary
    // folder is deleted along with m_dir.
    void TearDown() override
    {
        BvnRemoveAppSettingValue(QStringLiteral("FormProcFilesFolder"));
        BvnRemoveAppSettingValue(QStringLiteral("SecurityFiles"));
    }

    CServerSideData* Data() { return m_form.GetServerSideData(); }
    CEmailInfo* OwnerMail() { return Data()->GetMail2OwnerObject(); }
    CEmailInfo* VisitorMail() { return Data()->GetMail2VisitorObject(); }

    // InitCodegen has to come first, as it gives the module its form and writer; the result is 1
    // on success. Runs add to the same sections of m_writer, so tests that generate for several
    // cases make a new writer for each case.
    int Run(CModuleCodeGen& module)
    {
        module.InitCodegen(m_helper.get());
        return module.GenerateCodeEx();
    }

    // Section 9 holds the creation, setup and registration of the senders; section 10 holds the
    // line that links a sender to the uploader.
    QString Section(int index) { return m_writer.GetServerSideConfigCoder(index)->GetCode(); }

    QStringList LinesWith(const QString& section, const QString& text) const
    {
        QStringList lines;
        for (const QString& line : section.split(QStringLiteral("\r\n")))
            if (line.contains(text))
                lines << line;
        return lines;
    }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    CFormData m_form;
    CServerInstallSettings m_install;
    CMessageOutput m_output;
    CPHPCoder m_coder;
    // Keeps each piece of content by name, so a test can look up its text, the PHP variable that
    // stands for it and whether linked files are to be copied.
    CContentRecordingWriter m_writer;
    CErrorControl m_control;
    std::unique_ptr<CCodegenHelper> m_helper;
    CAdminEmailTemplateGen m_ownerMail;
    CAutoResponseEmailTemplateGen m_autoResponse;
};

} // namespace

TEST_F(MailModulesTest, EnabledOnlyWithProcessingAndTheirOwnSwitch)
{
    struct SCase
    {
        int processing;
        int formMail;
        int autoResponse;
    };
    // The first two cases turn on one mail each, so a module reading the other's switch would
    // fail. The third has both mail switches on but no processing and expects both modules off;
    // the last has processing alone and expects the same.
    for (const SCase c : {SCase{1, 1, 0}, SCase{1, 0, 1}, SCase{0, 1, 1}, SCase{1, 0, 0}}) {
        m_form.SetSeverSideProcessingReqd(c.processing);
        Data()->SetFormProcessingOptions(0, c.formMail, 0, c.autoResponse);
        m_ownerMail.InitCodegen(m_helper.get());
        m_autoResponse.InitCodegen(m_helper.get());
        EXPECT_EQ(m_ownerMail.IsCodegenEnabled(), (c.processing && c.formMail) ? 1 : 0)
            << c.processing << c.formMail;
        EXPECT_EQ(m_autoResponse.IsCodegenEnabled(), (c.processing && c.autoResponse) ? 1 : 0)
            << c.processing << c.autoResponse;
    }
}

TEST_F(MailModulesTest, ThreeRecipientsOneConditionalGiveThreeAddToAddrLines)
{
    OwnerMail()->SetEmailInfo(QStringLiteral("Forms <forms@example.com>"), QStringLiteral("New order"),
                              QStringLiteral("<p>%name%</p>"));
    CEmailAddresses* to = OwnerMail()->GetEmailAddresses();
    to->AddEmail(QStringLiteral("Sales"), QStringLiteral("sales@example.com"));
    // AddEmail returns the index of the new entry, which GetAt turns into the stored address that
    // takes the condition. With an empty name the bare address is printed, without angle brackets.
    CSimpleEmailAddress* conditional = to->GetAt(to->AddEmail(QString(), QStringLiteral("big@example.com")));
    to->AddEmail(QStringLiteral("O'Neil"), QStringLiteral("boss@example.com"));
    conditional->SetConditional(true);
    CConditionalValidation size;
    size.SetData(QStringLiteral("size"), eCondEquals, QStringLiteral("L"));
    conditional->GetConditions()->Add(&size);

    ASSERT_EQ(Run(m_ownerMail), 1);
    const QString section = Section(9);
    const QStringList lines = LinesWith(section, QStringLiteral("AddToAddr"));
    ASSERT_EQ(lines.size(), 3) << section.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("$data_email_sender->AddToAddr('Sales <sales@example.com>');"));
    // A condition becomes a second argument in double quotes. The expected text comes from the
    // same condition object, so this test fixes the place of the code and leaves its wording to
    // the next one.
    EXPECT_EQ(lines.at(1), QStringLiteral("$data_email_sender->AddToAddr('big@example.com',\"") +
                               size.GenerateServerSideCode() + QStringLiteral("\");"));
    EXPECT_EQ(lines.at(2), QStringLiteral("$data_email_sender->AddToAddr('O\\'Neil <boss@example.com>');"));

    const auto* subject = m_writer.Find(QStringLiteral("email_subj"));
    const auto* body = m_writer.Find(QStringLiteral("email_body"));
    ASSERT_TRUE(subject && body);
    EXPECT_EQ(subject->Content, QStringLiteral("New order"));
    // The body is the author's HTML, handed over as it is; a mail's links are
    // not copied.
    EXPECT_EQ(body->Content, QStringLiteral("<p>%name%</p>"));
    EXPECT_EQ(subject->CopyLinkedFiles, 0);
    EXPECT_EQ(body->CopyLinkedFiles, 0);
    // The constructor takes the variables the writer gave out for subject and body, then the
    // address stored with the mail. This check and the next pin creation to the start of the
    // section and registration to its end, with the recipients in between.
    EXPECT_TRUE(section.startsWith(QStringLiteral("$data_email_sender =  new FM_FormDataSender(") +
                                   subject->Variable + u',' + body->Variable +
                                   QStringLiteral(",'Forms <forms@example.com>');\r\n")))
        << section.toStdString();
    EXPECT_TRUE(section.endsWith(QStringLiteral("$formproc_obj->addModule($data_email_sender);\r\n\r\n")));
    EXPECT_TRUE(m_output.Warnings().isEmpty()) << m_output.GetWarnings().toStdString();
}

// A condition's value reaches the processor as the text the user typed, not
// as PHP to interpolate.
TEST_F(MailModulesTest, ConditionArgumentIsAPlainPhpString)
{
    struct SCase
    {
        const char* element;
        EValidationConditionType type;
        const char* value;
        const char* printed; // what the processor receives
    };
    // The first value mixes things PHP would act on inside double quotes: a variable, a braced
    // expression that calls a function, inner quotes, and a backslash just before the closing
    // quote. All of them have to arrive literally, so the printed text ends in back\").
    const SCase cases[] = {
        {"size", eCondEquals, "$name {${phpinfo()}} \"q\" back\\",
         "isequal(size,\"$name {${phpinfo()}} \"q\" back\\\")"},
        // A bare "$" (here in an element name) is not read as a variable.
        {"amount$total", eCondGreaterThan, "5", "greaterthan(amount$total,\"5\")"},
    };
    for (const SCase& c : cases) {
        // Clears the address of the previous case; otherwise the second pass would print two
        // AddToAddr lines and fail the count below.
        OwnerMail()->GetEmailAddresses()->Destroy();
        CEmailAddresses* to = OwnerMail()->GetEmailAddresses();
        CSimpleEmailAddress* address = to->GetAt(to->AddEmail(QString(), QStringLiteral("a@example.com")));
        address->SetConditional(true);
        CConditionalValidation condition;
        condition.SetData(QString::fromLatin1(c.element), c.type, QString::fromLatin1(c.value));
        address->GetConditions()->Add(&condition);
        CContentRecordingWriter writer;
        writer.Init(&m_form, m_install.GetCodegenOptions(), &m_output, &m_coder);
        CCodegenHelper helper(&m_form, &m_control, &writer, &m_install, &m_output);
        m_ownerMail.InitCodegen(&helper);
        ASSERT_EQ(m_ownerMail.GenerateCode(), 1);

        const QStringList lines =
            LinesWith(writer.GetServerSideConfigCoder(9)->GetCode(), QStringLiteral("AddToAddr"));
        ASSERT_EQ(lines.size(), 1);
        const QString prefix = QStringLiteral("$data_email_sender->AddToAddr('a@example.com',");
        ASSERT_TRUE(lines.first().startsWith(prefix)) << lines.first().toStdString();
        // Leaves the quoted argument alone: the prefix is cut from the front, and the closing
        // bracket and semicolon are the two characters cut from the end.
        const QString argument = lines.first().mid(prefix.size()).chopped(2);

        QString printed;
        // PHP itself evaluates the argument, so the test judges the resulting value and accepts
        // whatever escaping produces it.
        ASSERT_TRUE(RunPhp({QStringLiteral("-r"), QStringLiteral("echo ") + argument + u';'}, printed))
            << printed.toStdString();
        EXPECT_EQ(printed, QString::fromLatin1(c.printed)) << c.element;
    }
}

TEST_F(MailModulesTest, NoRecipientsStillCreatesAndRegistersTheSender)
{
    // The fixture adds no addresses, so the mail has neither recipients nor a body of its own.
    // That is not an error: the module still returns 1, and the sender is created and registered
    // once.
    ASSERT_EQ(Run(m_ownerMail), 1);
    const QString section = Section(9);
    EXPECT_TRUE(LinesWith(section, QStringLiteral("AddToAddr")).isEmpty());
    EXPECT_EQ(LinesWith(section, QStringLiteral("new FM_FormDataSender(")).size(), 1);
    EXPECT_EQ(LinesWith(section, QStringLiteral("addModule($data_email_sender)")).size(), 1);
}

TEST_F(MailModulesTest, UploadLinksFollowTheUploadElementAndAttachSwitch)
{
    struct SCase
    {
        bool upload;
        int attach;
        const char* attachLine; // empty: none
    };
    // Without an upload element the attach switch has no effect, even when on. With one, both
    // values of the switch give an explicit line, false as well as true, and the uploader is
    // linked either way.
    for (const SCase c : {SCase{false, 1, ""}, SCase{true, 0, "$data_email_sender->SetAttachFiles(false);"},
                          SCase{true, 1, "$data_email_sender->SetAttachFiles(true);"}}) {
        CFormData form;
        form.SetFormName(QStringLiteral("contact"));
        form.SetSeverSideProcessingReqd(1);
        if (c.upload)
            genfixtures::AddElement(&form, eFileUpload, QStringLiteral("photo"), 20, 20, 220, 42);
        form.GetServerSideData()->EnableUploadAttachToMailToOwner(c.attach);
        CContentRecordingWriter writer;
        writer.Init(&form, m_install.GetCodegenOptions(), &m_output, &m_coder);
        CCodegenHelper helper(&form, &m_control, &writer, &m_install, &m_output);
        CAdminEmailTemplateGen module;
        module.InitCodegen(&helper);
        ASSERT_EQ(module.GenerateCode(), 1);

        const QString modules = writer.GetServerSideConfigCoder(9)->GetCode();
        const QString links = writer.GetServerSideConfigCoder(10)->GetCode();
        const QStringList attach = LinesWith(modules, QStringLiteral("SetAttachFiles"));
        if (c.upload) {
            EXPECT_EQ(attach, QStringList{QString::fromLatin1(c.attachLine)});
            EXPECT_EQ(links, QStringLiteral("$data_email_sender->SetFileUploader($upld);\r\n"));
            // Attachments are set before the sender is registered.
            EXPECT_LT(modules.indexOf(QStringLiteral("SetAttachFiles")),
                      modules.indexOf(QStringLiteral("addModule")));
        } else {
            EXPECT_TRUE(attach.isEmpty());
            EXPECT_TRUE(links.isEmpty()) << links.toStdString();
        }
    }
}

TEST_F(MailModulesTest, StaleFieldSignatureWarnsOnlyForTheOwnerMail)
{
    // The warning needs a body: the signature set below names one field while the form has two,
    // but a mail without a body gets a fresh template and cannot be stale.
    OwnerMail()->SetEmailInfo(QString(), QStringLiteral("New order"), QStringLiteral("<p>%name%</p>"));
    Data()->SetFormToMailFieldSign(QStringLiteral("name"));
    ASSERT_EQ(Run(m_ownerMail), 1);
    ASSERT_EQ(Run(m_autoResponse), 1);
    // A single entry in the list shows that the auto-response, which ran too, added none.
    EXPECT_EQ(m_output.Warnings(), CStringArrayEx{kStaleMailWarning});
}

// A mail without a body was never made on its step: it is sent with the
// step's template of the fields as they are now (so no stale warning), its
// subject and the e-mail field as Reply-To; a stored subject and Reply-To
// are kept.
TEST_F(MailModulesTest, AnOwnerMailWithoutABodyIsSentWithTheStepsTemplate)
{
    // The text format gives the plain template with line feeds that the checks below expect. The
    // signature is then made stale on purpose, so that the lack of a warning means something.
    Data()->SetMailFormat(eEmailFormatText);
    Data()->SetFormToMailFieldSign(QStringLiteral("name"));
    OwnerMail()->SetEmailInfo(QString(), QStringLiteral("Typed subject"), QString());
    ASSERT_EQ(Run(m_ownerMail), 1);
    const auto* subject = m_writer.Find(QStringLiteral("email_subj"));
    const auto* body = m_writer.Find(QStringLiteral("email_body"));
    ASSERT_TRUE(subject && body);
    EXPECT_EQ(subject->Content, QStringLiteral("Typed subject"));
    // The fields, then the stored special fields.
    EXPECT_TRUE(
        body->Content.startsWith(QStringLiteral("The following data was submitted in the form named contact "
                                                "by a visitor \n\n   name : %name% \n\n   email : %email% "
                                                "\n\n")))
        << body->Content.toStdString();
    EXPECT_TRUE(body->Content.endsWith(QStringLiteral("   UniqueID : %_bvn_unique_id_% \n\n")))
        << body->Content.toStdString();
    // The first mail value was stored empty, so the third argument falls back to the e-mail field.
    EXPECT_TRUE(Section(9).contains(u',' + body->Variable + QStringLiteral(",'%email%');")))
        << Section(9).toStdString();
    EXPECT_TRUE(m_output.Warnings().isEmpty()) << m_output.GetWarnings().toStdString();

    // The opposite mix, with the reply address stored and the subject empty, is asked of the
    // defaults directly. The body again comes from the template, so it equals the one the module
    // handed over.
    OwnerMail()->SetEmailInfo(QStringLiteral("%name%"), QString(), QString());
    QString from, subjectText, content;
    EXPECT_TRUE(CFormMailDefaults::GetMail(&m_form, from, subjectText, content));
    EXPECT_EQ(from, QStringLiteral("%name%"));
    EXPECT_EQ(subjectText, QStringLiteral("New submission for the form:contact"));
    EXPECT_EQ(content, body->Content);
}

TEST_F(MailModulesTest, AutoResponseNamesTheVisitorFields)
{
    VisitorMail()->SetEmailInfo(QString(), QStringLiteral("Thanks, %name%"), QStringLiteral("We got it."));
    // The second name is not a field of the form; its apostrophe shows that the names are escaped
    // for a single-quoted PHP string.
    VisitorMail()->SetSingleEmail(QStringLiteral("%name%"), QStringLiteral("%email's%"));
    genfixtures::AddElement(&m_form, eFileUpload, QStringLiteral("photo"), 20, 100, 220, 122);

    ASSERT_EQ(Run(m_autoResponse), 1);
    const auto* subject = m_writer.Find(QStringLiteral("resp_subj"));
    const auto* body = m_writer.Find(QStringLiteral("resp_body"));
    ASSERT_TRUE(subject && body);
    EXPECT_EQ(body->Content, QStringLiteral("We got it."));
    EXPECT_EQ(Section(9), QStringLiteral("$autoresp =  new FM_AutoResponseSender(") + subject->Variable +
                              u',' + body->Variable +
                              QStringLiteral(");\r\n"
                                             "$autoresp->SetToVariables('%name%','%email\\'s%');\r\n"
                                             "$formproc_obj->addModule($autoresp);\r\n\r\n"));
    // No upload link for the auto-response.
    EXPECT_TRUE(Section(10).isEmpty());
}

TEST_F(MailModulesTest, BodyDeclaringACharsetIsSwitchedToUtf8)
{
    OwnerMail()->SetEmailInfo(
        QString(), QStringLiteral("s"),
        QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                       "content=\"text/html; charset=iso-8859-1\"></head><body>x</body></html>"));
    ASSERT_EQ(Run(m_ownerMail), 1);
    const auto* body = m_writer.Find(QStringLiteral("email_body"));
    ASSERT_TRUE(body);
    // Only the charset is replaced; the rest of the content value stays, and the old charset name
    // must be gone entirely.
    EXPECT_TRUE(body->Content.contains(QStringLiteral("content=\"text/html; charset=utf-8\"")))
        << body->Content.toStdString();
    EXPECT_FALSE(body->Content.contains(QStringLiteral("iso-8859-1")));
}

TEST_F(MailModulesTest, BothMailsShareTheirLibraryFilesAndRunInOrder)
{
    OwnerMail()->GetEmailAddresses()->AddEmail(QString(), QStringLiteral("owner@example.com"));
    VisitorMail()->SetSingleEmail(QStringLiteral("%name%"), QStringLiteral("%email%"));
    ASSERT_EQ(Run(m_ownerMail), 1);
    // Both modules append to section 9, so the order of these two calls is the order of the
    // senders in the script.
    ASSERT_EQ(Run(m_autoResponse), 1);

    const QString section = Section(9);
    const int owner = section.indexOf(QStringLiteral("new FM_FormDataSender("));
    const int visitor = section.indexOf(QStringLiteral("new FM_AutoResponseSender("));
    ASSERT_GE(owner, 0);
    EXPECT_GT(visitor, owner);

    ASSERT_EQ(m_writer.GenerateScript(), 1) << m_output.GetErrors().toStdString();
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
    const QString libPath =
        m_install.GetCodegenOptions()->GetServerScriptFolderPath() + QStringLiteral("/contact-lib.php");
    const QString library = QString::fromUtf8(ReadBytes(libPath));
    for (const QString& name : kMailLibraryFiles) {
        const QString marker = QStringLiteral("// library file: ") + name;
        // Exactly one marker means that the file was copied and that a second request for it added
        // nothing.
        EXPECT_EQ(library.count(marker), 1) << name.toStdString();
    }
    // First request fixes the place: the owner mail's files come first.
    EXPECT_LT(library.indexOf(QStringLiteral("formdata-sender.inc")),
              library.indexOf(QStringLiteral("autoresponse-sender.inc")));

    ExpectPhpSyntaxOk(m_install.GetCodegenOptions()->GetFormPagePath());
    ExpectPhpSyntaxOk(libPath);
}

// The form-only writer has no configuration: the modules hand over their
// content and stop there.
TEST_F(MailModulesTest, WriterWithoutConfigurationGetsNoSender)
{
    CJustFormPageWriter writer(0);
    writer.Init(&m_form, m_install.GetCodegenOptions(), &m_output, &m_coder);
    CCodegenHelper helper(&m_form, &m_control, &writer, &m_install, &m_output);
    m_ownerMail.InitCodegen(&helper);
    m_autoResponse.InitCodegen(&helper);
    // The modules still return 1 and leave no error: a writer without configuration is a normal
    // case for them and not a failure.
    EXPECT_EQ(m_ownerMail.GenerateCode(), 1);
    EXPECT_EQ(m_autoResponse.GenerateCode(), 1);
    EXPECT_FALSE(m_output.IsErrorPresent()) << m_output.GetErrors().toStdString();
}
