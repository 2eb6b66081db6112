/*
 * Checks the server-side settings of a form: their defaults, saving and loading in the present and
 * in older layouts, and the answers derived from the switches. FillAll moves an object away from
 * its defaults, the object goes through an archive into a second one, and getters or the whole
 * written text are compared. Older layouts are rows of kOldLayouts: WriteLayout writes the
 * optional parts whose flags are set, and the parameterised test expects the file's value for a
 * set flag and mostly the default otherwise. Rows, writer and expectations therefore have to
 * change together.
 */
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "DatabaseSettings.h"
#include "EmailSettings.h"
#include "EnhArchiver.h"
#include "FormSecurity.h"
#include "HandlingOptions.h"
#include "ModelTestUtils.h"
#include "PayPalSettings.h"
#include "ServerSideData.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

// Lower-case hex digits in groups of 8, 4, 4, 4 and 12, without braces; the anchors reject text
// around them.
const QRegularExpression
    kUuidText(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// What an object writes, without the archive header.
template <class T> QStringList BodyOf(T* object)
{
    // Each call writes into its own archive, so the results for two objects can be compared line
    // by line.
    CTestArchive file;
    file.Save(object);
    return file.BodyLines();
}

QString ContentOf(CEmailInfo* mail)
{
    QString content;
    mail->GetContent(content);
    return content;
}

class ServerSideDataTest : public ::testing::Test
{
protected:
    // Every field away from its default, the sub-objects included.
    static void FillAll(CServerSideData& data)
    {
        // In order: confirmation page, form mail, save to file, automatic response. A new object
        // has 0, 1, 0, 0, so all four switches are flipped here.
        data.SetFormProcessingOptions(1, 0, 1, 1);
        data.SetMailFormat(eEmailFormatText);
        data.GetMail2OwnerObject()->SetEmailInfo(
            QStringLiteral("me@example.com"), QStringLiteral("New entry"), QStringLiteral("Hello\n%Email%"));
        data.GetMail2OwnerObject()->GetEmailAddresses()->LoadFromString(
            QStringLiteral("Owner <owner@example.com>;copy@example.com"));
        data.GetMail2VisitorObject()->SetSingleEmail(QStringLiteral("%Name%"), QStringLiteral("%Email%"));
        data.GetForm2File()->AddField2Save(QStringLiteral("Email"));
        data.GetForm2File()->SetFieldSignature(QStringLiteral("Email;"));
        data.SetThankYouPage(eThankYouPageURL, QStringLiteral("https://example.com/thanks"));
        data.SetErrorPage(QStringLiteral("<p>Sorry</p>"));
        data.EnableLogging(1);
        data.SetErrorEmail(QStringLiteral("errors@example.com"));
        data.SetDebugMode(1);
        data.EnableExtensionModules(1);
        // Exactly one module goes in; the layout test counts on 1 after loading a layout with
        // extensions and on 0 without.
        data.GetExtensionModuleContainer()->AddModule(QStringLiteral("/srv/ext/crm.php"));
        data.EnableSimpleDB(1);
        data.GetSimpleDB()->SetTableName(QStringLiteral("entries"));
        // The only database field; the ReInit test expects a field count of 1.
        data.GetSimpleDB()->GetDBFields()->AddField(QStringLiteral("Email"), QStringLiteral("VARCHAR"), 100,
                                                    0);
        // This switch is on in a new object, so 0 is the value that shows whether it was loaded.
        data.EnableUploadAttachToMailToOwner(0);
        data.SetFormToMailFieldSign(QStringLiteral("Email;Name;"));
        // The text has no line breaks, so the line end conversion done by the setter does not
        // touch it.
        data.SetConfirmPageTemplate(QStringLiteral("<p>Check: %_bvn_non_blank_field_table_%</p>"));
        data.SetConfPageFieldSign(QStringLiteral("Email;"));
        data.SetConfirmButtonLabel(QStringLiteral("Send it"));
        data.GetSecurityData()->EnableHiddenInputTrap(false);
        data.GetSecurityData()->SetBanSomeIPs(true);
        data.GetSecurityData()->GetBannedIPList()->append(QStringLiteral("10.0.0.1"));
        data.GetIntegratedWebServices()->EnablePaypalStd(true);
        data.GetIntegratedWebServices()->GetPaypalStd()->SetEmail(QStringLiteral("pay@example.com"));
        data.SetDefaultTimeZone(QStringLiteral("Europe/Berlin"));
        data.SetLoadFromURL(true);
    }

    // As a member it exists before a test body creates its objects and is destroyed after them,
    // since the body's local variables go first.
    CColorFactoryScope m_colors; // the confirmation buttons have styles
};

TEST_F(ServerSideDataTest, NewObjectHasItsDefaultsAndTwoDifferentUuids)
{
    CServerSideData data;
    EXPECT_TRUE(kUuidText.match(data.GetEncrPwd()).hasMatch()) << data.GetEncrPwd().toStdString();
    EXPECT_TRUE(kUuidText.match(data.GetFormID()).hasMatch()) << data.GetFormID().toStdString();
    EXPECT_NE(data.GetEncrPwd(), data.GetFormID());
    // The trap name follows from the form ID: the letter t and the first 20 hex digits of the ID's
    // MD5 hash. left(20) applies to the hash text alone, so the name has 21 characters and starts
    // with a letter even if the hash starts with a digit.
    const QString trap =
        QLatin1Char('t') +
        QString::fromLatin1(
            QCryptographicHash::hash(data.GetFormID().toUtf8(), QCryptographicHash::Md5).toHex())
            .left(20);
    EXPECT_EQ(data.GetSecurityData()->GetHiddenInputName(), trap);

    EXPECT_EQ(data.GetDefaultTimeZone(), QStringLiteral("default"));
    EXPECT_EQ(data.GetMailFormat(), eEmailFormatHTML);
    // Both variables start with values other than the expected ones, so the checks fail if
    // GetThankYouPage leaves either unwritten.
    EThankYouPageType type = eThankYouPageURL;
    QString page = QStringLiteral("x");
    data.GetThankYouPage(type, page);
    EXPECT_EQ(type, eThankYouPageContent);
    EXPECT_TRUE(page.isEmpty());
    EXPECT_EQ(data.IsShowConfirmPageEnabled(), 0);
    EXPECT_EQ(data.IsFormMailEnabled(), 1);
    EXPECT_EQ(data.IsSave2FileEnabled(), 0);
    EXPECT_EQ(data.IsAutoResponseEnabled(), 0);
    EXPECT_EQ(data.IsServerSideVdnsEnabled(), 1);
    EXPECT_EQ(data.IsUploadAttachToMailToOwnerEnabled(), 1);
    EXPECT_FALSE(data.IsLoadFromURLAllowed());
    EXPECT_EQ(data.GetConformButtonLabel(), QStringLiteral("Confirmed"));

    // A second object must get its own key and ID; values made once per program run would pass the
    // checks above but fail here.
    CServerSideData other;
    EXPECT_NE(other.GetFormID(), data.GetFormID());
    EXPECT_NE(other.GetEncrPwd(), data.GetEncrPwd());
}

// A confirmation template made in the session (the step makes it with CR LF
// line ends) is kept as a saved project reads it back: an unchanged form
// generates the same bytes before and after a reopen.
TEST_F(ServerSideDataTest, TheConfirmationTemplateKeepsTheLineEndsItReadsBackWith)
{
    CServerSideData source;
    source.SetConfirmPageTemplate(QStringLiteral("<table>\r\n<tr><td>%name%</td></tr>\r\n</table>\r\n"));
    // Read before any save, so the setter itself must have turned CR LF into LF. A conversion done
    // only while saving or loading would fail here.
    EXPECT_EQ(source.GetConfirmPageTemplate(),
              QStringLiteral("<table>\n<tr><td>%name%</td></tr>\n</table>\n"));
    CTestArchive file;
    file.Save(&source);
    CServerSideData loaded;
    file.Load(&loaded);
    EXPECT_EQ(loaded.GetConfirmPageTemplate(), source.GetConfirmPageTemplate());
}

TEST_F(ServerSideDataTest, SavesVersion7AndLoadsBackEveryField)
{
    CServerSideData source;
    FillAll(source);
    CTestArchive file;
    file.Save(&source);
    // Kept for the last check, which compares it with what the loaded object writes; that covers
    // values no getter below asks for.
    const QStringList saved = file.BodyLines();
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.first(), QStringLiteral("server_side_data.7{"));
    EXPECT_EQ(saved.last(), QStringLiteral("}"));

    CServerSideData loaded;
    file.Load(&loaded);
    EXPECT_EQ(loaded.IsShowConfirmPageEnabled(), 1);
    EXPECT_EQ(loaded.IsFormMailEnabled(), 0);
    EXPECT_EQ(loaded.IsSave2FileEnabled(), 1);
    EXPECT_EQ(loaded.IsAutoResponseEnabled(), 1);
    EXPECT_EQ(loaded.GetMailFormat(), eEmailFormatText);
    EXPECT_EQ(loaded.GetThankYouPage(), QStringLiteral("https://example.com/thanks"));
    EXPECT_FALSE(loaded.IsThankyouPageLocalFile());
    QString errorPage;
    loaded.GetErrorPage(errorPage);
    EXPECT_EQ(errorPage, QStringLiteral("<p>Sorry</p>"));
    // Every new object makes its own key and ID, so equality with the source shows that the load
    // replaced them.
    EXPECT_EQ(loaded.GetEncrPwd(), source.GetEncrPwd());
    EXPECT_EQ(loaded.GetFormID(), source.GetFormID());
    EXPECT_EQ(loaded.IsLoggingEnabledW(), 1);
    EXPECT_EQ(loaded.GetErrorEmail(), QStringLiteral("errors@example.com"));
    EXPECT_EQ(loaded.IsDebugMode(), 1);
    EXPECT_EQ(loaded.IsExtensionModulesEnabled(), 1);
    EXPECT_TRUE(loaded.AreExtensionModulesPresent());
    EXPECT_EQ(loaded.IsSimpleDBEnabled(), 1);
    EXPECT_EQ(loaded.GetSimpleDB()->GetTableName(), QStringLiteral("entries"));
    EXPECT_EQ(loaded.IsUploadAttachToMailToOwnerEnabled(), 0);
    EXPECT_EQ(loaded.GetFormToMailFieldSign(), QStringLiteral("Email;Name;"));
    EXPECT_EQ(loaded.GetConfirmPageTemplate(), source.GetConfirmPageTemplate());
    EXPECT_EQ(loaded.GetConfPageFieldSign(), QStringLiteral("Email;"));
    EXPECT_EQ(loaded.GetConformButtonLabel(), QStringLiteral("Send it"));
    EXPECT_FALSE(loaded.GetSecurityData()->IsHiddenInputTrapValidationEnabled());
    // A new object derives its trap name from its own form ID, so the names agree only if the load
    // brought the name along with the ID.
    EXPECT_EQ(loaded.GetSecurityData()->GetHiddenInputName(), source.GetSecurityData()->GetHiddenInputName());
    EXPECT_TRUE(loaded.GetIntegratedWebServices()->IsPayPalStdEnabled());
    EXPECT_EQ(loaded.GetDefaultTimeZone(), QStringLiteral("Europe/Berlin"));
    EXPECT_TRUE(loaded.IsLoadFromURLAllowed());
    EXPECT_EQ(ContentOf(loaded.GetMail2OwnerObject()), QStringLiteral("Hello\n%Email%"));
    EXPECT_EQ(loaded.GetMail2OwnerObject()->GetEmailAddresses()->MakeString(),
              QStringLiteral("Owner <owner@example.com>;copy@example.com"));

    // Every sub-object too: the loaded object writes what the source wrote.
    EXPECT_EQ(BodyOf(&loaded), saved);
}

// Which parts an older "server_side_data" object holds. The loader must ask
// for exactly these, in order, or the load fails on the next key.
struct SOldLayout
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits only.
    const char* name;
    // Version of the saved object, written after its name, as in "server_side_data.7{". It is
    // independent of the file version below.
    int version;
    // Version of the whole archive. It matters beside the object version: the two version 4 rows
    // differ in the label key only because one file is 1.4 and the other 1.5.
    const char* fileVersion;
    // Tells project files from form templates; the last row shows why the loader needs it.
    const char* sign;
    bool confirmTemplateKey; // "ConfirmPageTemplate" of the old layout
    bool confirmLabelKey;    // "ConfirmButtonLabel" of the old layout
    bool identity;           // variable names, key and id
    bool logging;
    bool debug;
    bool extensions;
    bool simpleDB;
    bool attach; // attach switch and form-mail field signature
    // Set from version 5 on, where this object takes the place of the separate template, label and
    // signature keys.
    bool confirmObject;
    bool confirmSignKey; // "FieldSignOnConfirmPage" of version 4
    bool securityAndServices;
    bool timeZone;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// SOldLayout. Without it a failing test would show the parameter as raw bytes.
void PrintTo(const SOldLayout& layout, std::ostream* os)
{
    *os << layout.name;
}

// File versions compare part by part, not as decimals: 1.10 comes after 1.7, so the version 6 row
// has the logging keys, while 1.6 in the version 5 row comes before and has none. The last row
// holds the same parts as the 1.11 project file although its file version is 1.6, because its sign
// is that of a template.
const SOldLayout kOldLayouts[] = {
    // name               v  file    sign          tmpl   label  ident  log    debug  ext    db     attach
    // cobj   csign  sec    tz
    {"V1File12", 1, "1.2", "quillworks", true, false, false, false, false, false, false, false, false, false,
     false, false},
    {"V4File14", 4, "1.4", "quillworks", true, false, true, false, true, false, true, true, false, true,
     false, false},
    {"V4File15", 4, "1.5", "quillworks", true, true, true, false, true, false, true, true, false, true, false,
     false},
    {"V5File16", 5, "1.6", "quillworks", false, false, true, false, true, false, true, true, true, false,
     false, false},
    {"V6File110", 6, "1.10", "quillworks", false, false, true, true, true, false, true, true, true, false,
     true, false},
    {"V7File111", 7, "1.11", "quillworks", false, false, true, true, true, true, true, true, true, false,
     true, true},
    // Only project files lack the logging and extension keys before 1.7 and 1.11.
    {"V7TemplateFile16", 7, "1.6", "formtemplate", false, false, true, true, true, true, true, true, true,
     false, true, true},
};

// Inherits FillAll and the colour scope from the plain fixture and adds the layout row as the test
// parameter.
class ServerSideDataLayoutTest : public ServerSideDataTest, public ::testing::WithParamInterface<SOldLayout>
{
protected:
    // Writes the layout by hand; the sub-objects come from a filled object.
    static void WriteLayout(CAbstractArchiver* archiver, CServerSideData& parts, const SOldLayout& layout)
    {
        // The wrapper and the sub-objects write to the same archiver, so the order of the
        // statements below is the order in the file. Moving one would make a layout the loader
        // does not expect.
        CEnhArchiver ar(archiver);
        ar.StartSavingObject(QStringLiteral("server_side_data"), layout.version);
        // These six keys and the thank-you and error page keys are in every layout. The first five
        // values are the opposite of a new object's defaults.
        ar.Save(QStringLiteral("ShowConfirmPage"), 1);
        ar.Save(QStringLiteral("EnableFormMail"), 0);
        ar.Save(QStringLiteral("Save2File"), 1);
        ar.Save(QStringLiteral("SendAutoResponse"), 1);
        ar.Save(QStringLiteral("ServerSideValidations"), 0);
        ar.Save(QStringLiteral("MailFormat"), 1);
        // The old confirmation keys are not stored together: template and label come before the
        // thank-you page, the signature only after the attachment keys.
        if (layout.confirmTemplateKey)
            ar.Save(QStringLiteral("ConfirmPageTemplate"), QStringLiteral("<p>old confirm</p>"));
        if (layout.confirmLabelKey)
            ar.Save(QStringLiteral("ConfirmButtonLabel"), QStringLiteral("Go on"));
        ar.Save(QStringLiteral("ThankYouPageType"), 0);
        ar.Save(QStringLiteral("ThankYouPage"), QStringLiteral("https://example.com/thanks"));
        ar.Save(QStringLiteral("ErrorPage"), QStringLiteral("oops"));
        parts.GetMail2OwnerObject()->Save(archiver);
        parts.GetForm2File()->Save(archiver);
        parts.GetMail2VisitorObject()->Save(archiver);
        // The variable names, key and ID come as one block. The version 1 row has none of them, so
        // its loaded object has to keep the key and ID it was created with.
        if (layout.identity) {
            parts.GetVarNameSettings()->Save(archiver);
            // Fixed text in place of a UUID, so it cannot be mistaken for a value the loaded
            // object made itself.
            ar.Save(QStringLiteral("EncrKey"), QStringLiteral("key-from-file"));
            ar.Save(QStringLiteral("FormID"), QStringLiteral("id-from-file"));
        }
        if (layout.logging) {
            ar.Save(QStringLiteral("LoggingEnabled"), 1);
            ar.Save(QStringLiteral("ErrorEmail"), QStringLiteral("errors@example.com"));
        }
        if (layout.debug)
            ar.Save(QStringLiteral("DebugMode"), 1);
        if (layout.extensions) {
            ar.Save(QStringLiteral("EnableExtensionModules"), 1);
            parts.GetExtensionModuleContainer()->Save(archiver);
        }
        if (layout.simpleDB) {
            ar.Save(QStringLiteral("EnableSimpleDBSupport"), 1);
            parts.GetSimpleDB()->Save(archiver);
        }
        // One flag covers both keys, as the rows have either both or neither.
        if (layout.attach) {
            ar.Save(QStringLiteral("AttachUploadsToMail2Owner"), 0);
            ar.Save(QStringLiteral("FieldSignOnForm2Mail"), QStringLiteral("Email;Name;"));
        }
        if (layout.confirmObject)
            parts.GetConfirmPageData()->Save(archiver);
        if (layout.confirmSignKey)
            ar.Save(QStringLiteral("FieldSignOnConfirmPage"), QStringLiteral("sig-old"));
        // Security data first, then the web services; both come from the filled object, so a
        // loaded one has banned IPs and PayPal switched on.
        if (layout.securityAndServices) {
            parts.GetSecurityData()->Save(archiver);
            parts.GetIntegratedWebServices()->Save(archiver);
        }
        if (layout.timeZone) {
            ar.Save(QStringLiteral("TimeZone"), QStringLiteral("Europe/Berlin"));
            ar.Save(QStringLiteral("AllowLoadFromURL"), 1);
        }
        ar.EndSavingObject(QStringLiteral("server_side_data"));
    }
};

TEST_P(ServerSideDataLayoutTest, LoadsExactlyWhatTheLayoutHoldsAndKeepsDefaultsForTheRest)
{
    const SOldLayout& layout = GetParam();
    // Supplies the sub-objects only; the plain values are literals in WriteLayout.
    CServerSideData parts;
    FillAll(parts);
    CTestArchive file;
    file.SetFileVersion(QString::fromLatin1(layout.fileVersion));
    file.SetFileSign(QString::fromLatin1(layout.sign));
    file.Write([&](CAbstractArchiver* ar) { WriteLayout(ar, parts, layout); });

    CServerSideData loaded;
    // Taken before the load, because a layout with the identity block replaces both values.
    const QString freshKey = loaded.GetEncrPwd();
    const QString freshId = loaded.GetFormID();
    // Zero means no archive error. A key asked for but not written, or written but not asked for,
    // shows up here, and the checks below would mean little after a broken load.
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) { loaded.Load(ar); }), 0);

    EXPECT_EQ(loaded.IsShowConfirmPageEnabled(), 1);
    EXPECT_EQ(loaded.IsServerSideVdnsEnabled(), 0);
    EXPECT_EQ(loaded.GetThankYouPage(), QStringLiteral("https://example.com/thanks"));
    EXPECT_EQ(loaded.GetEncrPwd(), layout.identity ? QStringLiteral("key-from-file") : freshKey);
    EXPECT_EQ(loaded.GetFormID(), layout.identity ? QStringLiteral("id-from-file") : freshId);
    EXPECT_EQ(loaded.IsLoggingEnabledW(), layout.logging ? 1 : 0);
    EXPECT_EQ(loaded.GetErrorEmail(), layout.logging ? QStringLiteral("errors@example.com") : QString());
    EXPECT_EQ(loaded.IsDebugMode(), layout.debug ? 1 : 0);
    EXPECT_EQ(loaded.IsExtensionModulesEnabled(), layout.extensions ? 1 : 0);
    EXPECT_EQ(loaded.GetExtensionModuleContainer()->GetModuleCount(), layout.extensions ? 1 : 0);
    EXPECT_EQ(loaded.IsSimpleDBEnabled(), layout.simpleDB ? 1 : 0);
    EXPECT_EQ(loaded.GetSimpleDB()->GetTableName(), layout.simpleDB ? QStringLiteral("entries") : QString());
    // The other way round from the switches above: the default is 1 and the file holds 0.
    EXPECT_EQ(loaded.IsUploadAttachToMailToOwnerEnabled(), layout.attach ? 0 : 1);
    EXPECT_EQ(loaded.GetFormToMailFieldSign(), layout.attach ? QStringLiteral("Email;Name;") : QString());
    EXPECT_EQ(loaded.GetIntegratedWebServices()->IsPayPalStdEnabled(), layout.securityAndServices);
    EXPECT_EQ(loaded.GetSecurityData()->IsSomeIPsBanned(), layout.securityAndServices);
    EXPECT_EQ(loaded.GetDefaultTimeZone(),
              layout.timeZone ? QStringLiteral("Europe/Berlin") : QStringLiteral("default"));
    EXPECT_EQ(loaded.IsLoadFromURLAllowed(), layout.timeZone);

    if (layout.version < 5) {
        // The old keys move into the confirm page data; a missing label is
        // stored as empty too.
        EXPECT_EQ(loaded.GetConfirmPageTemplate(), QStringLiteral("<p>old confirm</p>"));
        EXPECT_EQ(loaded.GetConformButtonLabel(),
                  layout.confirmLabelKey ? QStringLiteral("Go on") : QString());
        // Only the version 4 rows hold a signature, so version 1 ends with an empty one.
        EXPECT_EQ(loaded.GetConfPageFieldSign(),
                  layout.confirmSignKey ? QStringLiteral("sig-old") : QString());
    } else {
        // From version 5 on the whole confirmation object was saved from the filled parts, so the
        // values are those of FillAll and not the literals of the old keys.
        EXPECT_EQ(loaded.GetConfirmPageTemplate(), parts.GetConfirmPageTemplate());
        EXPECT_EQ(loaded.GetConformButtonLabel(), QStringLiteral("Send it"));
        EXPECT_EQ(loaded.GetConfPageFieldSign(), QStringLiteral("Email;"));
    }
}

// Each row runs as a test of its own under its name, for example one ending in "/V4File14", so a
// failure points to the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, ServerSideDataLayoutTest, ::testing::ValuesIn(kOldLayouts),
                         [](const ::testing::TestParamInfo<SOldLayout>& info) { return info.param.name; });

TEST_F(ServerSideDataTest, MailFormatConvertsBothMailsOnlyOnAChangeToHTML)
{
    CServerSideData data;
    const QString html = QStringLiteral("<p>a</p>\n<p>b</p>");
    data.GetMail2OwnerObject()->SetEmailInfo(QString(), QString(), html);
    data.SetMailFormat(eEmailFormatHTML); // already HTML: nothing happens
    EXPECT_EQ(ContentOf(data.GetMail2OwnerObject()), html);

    data.SetMailFormat(eEmailFormatText);
    EXPECT_EQ(ContentOf(data.GetMail2OwnerObject()), html); // the way back leaves it
    EXPECT_EQ(data.GetMailFormat(), eEmailFormatText);

    // The format is text at this point, so the next call is a real change to HTML and has to
    // convert both mails.
    data.GetMail2OwnerObject()->SetEmailInfo(QString(), QString(), QStringLiteral("a\nb"));
    data.GetMail2VisitorObject()->SetEmailInfo(QString(), QString(), QStringLiteral("thanks"));
    data.SetMailFormat(eEmailFormatHTML);
    const QString frameStart =
        QStringLiteral("<html><head><title></title></head><style>BODY,TD{font-family:Arial;"
                       "font-size :12px;}</style><body>");
    // The line break in "a\nb" becomes <br> and the text gets a full HTML page around it, so the
    // expected frame must match to the character, the space in "font-size :12px" included.
    EXPECT_EQ(ContentOf(data.GetMail2OwnerObject()), frameStart + QStringLiteral("a<br>b</body></html>"));
    EXPECT_EQ(ContentOf(data.GetMail2VisitorObject()), frameStart + QStringLiteral("thanks</body></html>"));
}

TEST_F(ServerSideDataTest, DerivedQuestionsFollowTheSwitches)
{
    CServerSideData data;
    // Form mail is on by default, which alone is enough for a yes.
    EXPECT_TRUE(data.IsAnyEmailEnabled());
    EXPECT_EQ(data.NeedInstallation(), 0);
    EXPECT_FALSE(data.IsAdminPageRequired());

    // Everything off first, so that the answers after the next switch come from PayPal alone:
    // database support and the admin page are required, yet no installation.
    data.SetFormProcessingOptions(0, 0, 0, 0);
    EXPECT_FALSE(data.IsAnyEmailEnabled());
    data.GetIntegratedWebServices()->EnablePaypalStd(true); // PayPal alone
    EXPECT_TRUE(data.IsDBSupportRequired());
    EXPECT_TRUE(data.IsAdminPageRequired());
    EXPECT_EQ(data.NeedInstallation(), 0);

    // Logging is the reverse case: it needs an installation but no admin page.
    CServerSideData logging;
    logging.EnableLogging(1);
    EXPECT_EQ(logging.NeedInstallation(), 1);
    EXPECT_FALSE(logging.IsAdminPageRequired());

    CServerSideData toFile;
    // Form mail and saving to a file. Compared with a new object only the file is added, and that
    // calls for both an installation and the admin page, but not for a database.
    toFile.SetFormProcessingOptions(0, 1, 1, 0);
    EXPECT_EQ(toFile.NeedInstallation(), 1);
    EXPECT_TRUE(toFile.IsAdminPageRequired());
    EXPECT_FALSE(toFile.IsDBSupportRequired());

    CServerSideData database;
    database.EnableSimpleDB(1);
    EXPECT_TRUE(database.IsDBSupportRequired());
}

TEST_F(ServerSideDataTest, ThankYouPageIsALocalFileForEveryTypeButZero)
{
    CServerSideData data;
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [type, local] : cases) {
        // The page text is the same in each round, so only the type can change the answer.
        data.SetThankYouPage(static_cast<EThankYouPageType>(type), QStringLiteral("page"));
        EXPECT_EQ(data.IsThankyouPageLocalFile(), local) << type;
    }
}

TEST_F(ServerSideDataTest, AutoFieldTableCountsOnlyPastTheStartOfEachText)
{
    // The name starts at index 1 in this text, after the percent sign, and at index 0 in the next
    // one. Only the first is expected to count.
    const QString placeholder = QStringLiteral("%_bvn_non_blank_field_table_%");
    const QString bare = QStringLiteral("_bvn_non_blank_field_table_ below");
    // Each place in turn.
    for (int place = 0; place < 4; ++place) {
        for (const QString& text : {placeholder, bare}) {
            // A new object for each of the eight rounds, four places with two texts, so text left
            // from an earlier place cannot give the answer.
            CServerSideData data;
            switch (place) {
            case 0:
                data.GetMail2OwnerObject()->SetEmailInfo(QString(), QString(), text);
                break;
            case 1:
                data.GetMail2VisitorObject()->SetEmailInfo(QString(), QString(), text);
                break;
            case 2:
                data.SetConfirmPageTemplate(text);
                break;
            default:
                // Stored as page content, not as a URL.
                data.SetThankYouPage(eThankYouPageContent, text);
                break;
            }
            EXPECT_EQ(data.IsAutoFieldTableUsed(), text == placeholder) << place << " " << text.toStdString();
        }
    }
    CServerSideData none;
    EXPECT_FALSE(none.IsAutoFieldTableUsed());
}

TEST_F(ServerSideDataTest, ReInitForgetsOnlyTheTableName)
{
    CServerSideData data;
    FillAll(data);
    const QString id = data.GetFormID();
    data.ReInit();
    EXPECT_TRUE(data.GetSimpleDB()->GetTableName().isEmpty());
    // The field added by FillAll stays, as do the database switch and the form ID, so ReInit is no
    // return to the defaults.
    EXPECT_EQ(data.GetSimpleDB()->GetFieldCount(), 1);
    EXPECT_EQ(data.IsSimpleDBEnabled(), 1);
    EXPECT_EQ(data.GetFormID(), id);
}

} // namespace
