// The HTTP page fetch against a real HTTP server on 127.0.0.1, its progress
// texts and the credentials dialog.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgHTTPAuth.h"
#include "FtpTestServer.h"
#include "Logger.h"
#include "PasswordCipher.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "WebGrabEx.h"
#include "WebGrabSession.h"
#include "WebPictureIds.h"
#include "WebTestServer.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {
// The start value survives when nothing is stored, so callers can tell a missing setting from one
// stored empty.
QString FetchUserSetting(const QString& name)
{
    QString value = "<missing>";
    CQletConfigControl().GetUserSettingValue(name, value);
    return value;
}

// Fills the credentials dialog as the user does and presses OK, or Cancel.
void FetchAnswerCredentials(QDialog* dialog, const QString& user, const QString& password, bool remember,
                            bool ok = true)
{
    auto* userEdit = dialog->findChild<QLineEdit*>(QString::number(IDC_HTTPAUTH_USERNAME));
    auto* passwordEdit = dialog->findChild<QLineEdit*>(QString::number(IDC_HTTPAUTH_PASSWORD));
    auto* rememberBox = dialog->findChild<QCheckBox*>(QString::number(IDC_HTTPAUTH_REMEMBER));
    // Checked before use; on failure only this helper returns, leaving the dialog open and
    // unanswered.
    ASSERT_TRUE(userEdit && passwordEdit && rememberBox);
    // The dialog may open with remembered values, and typed keys would be added to them.
    userEdit->clear();
    QTest::keyClicks(userEdit, user);
    passwordEdit->clear();
    QTest::keyClicks(passwordEdit, password);
    // Clicks only when the state differs, since a click toggles the box. The point lies near the
    // left edge, on the tick mark: the middle of a wide check box may be beyond its text, where a
    // click does nothing.
    if (rememberBox->isChecked() != remember)
        QTest::mouseClick(rememberBox, Qt::LeftButton, {}, QPoint(5, rememberBox->height() / 2));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(ok ? IDOK : IDCANCEL)), Qt::LeftButton);
}

// A copy of what the dialog showed, so it can be checked after the dialog has closed or its fields
// were overwritten.
struct SFetchShownFields
{
    QString user;
    QString password;
    bool remember = false;
    QString message;
};

// Call it before FetchAnswerCredentials, which replaces the contents of the fields. The controls
// are not checked for null, so the dialog must be the credentials dialog.
SFetchShownFields FetchReadFields(QDialog* dialog)
{
    SFetchShownFields shown;
    shown.user = dialog->findChild<QLineEdit*>(QString::number(IDC_HTTPAUTH_USERNAME))->text();
    shown.password = dialog->findChild<QLineEdit*>(QString::number(IDC_HTTPAUTH_PASSWORD))->text();
    shown.remember = dialog->findChild<QCheckBox*>(QString::number(IDC_HTTPAUTH_REMEMBER))->isChecked();
    shown.message = dialog->findChild<QLabel*>(QString::number(IDC_HTTPAUTH_MESSAGE))->text();
    return shown;
}

// 401 unless the request carries Basic credentials of alice with the
// password "right".
QByteArray FetchProtectedAnswer(const SWebTestRequest& request)
{
    // Basic credentials are the base64 form of "user:password", so one comparison covers scheme,
    // user and password. A wrong password gets the same 401 as no header at all.
    if (request.Header("Authorization") == "Basic " + QByteArray("alice:right").toBase64())
        return CWebTestServer::Answer(200, "OK", "members only \xE2\x9C\x93");
    // The extra header names the scheme the client should answer with. It carries its own line end
    // because it goes in among the other header lines.
    return CWebTestServer::Answer(401, "Unauthorized", "<h1>Who are you?</h1>",
                                  "WWW-Authenticate: Basic realm=\"members\"\r\n");
}

// Gives an empty array when the log cannot be opened. A test that a text is absent would then pass
// too, so pair it with a text that must be present.
QByteArray FetchLogText()
{
    QFile log(QDir(qEnvironmentVariable("BREVANTO_LOG_DIR")).filePath("zqsapp.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
} // namespace

// Passwords are remembered enciphered with the installation's key.
class PageFetchTest : public ::testing::Test
{
protected:
    // The reset comes first, as it would otherwise wipe the key that EncryptText and DecryptText
    // need.
    void SetUp() override
    {
        BvnResetSettings();
        BvnSetAppSettingValue("PasswordCipherKey", "Kx4Test7Key2Fetch");
    }
    void TearDown() override { BvnResetSettings(); }
};

TEST_F(PageFetchTest, ReadsTheWholeBodyUpToAZeroByteAndTellsTheProgressInOrder)
{
    const QByteArray big(200000, 'x');
    // The stated return type gives all the branches one type, though one returns a concatenation
    // and the others a finished answer.
    CWebTestServer server([&](const SWebTestRequest& request) -> QByteArray {
        // Without a content length the body ends where the connection closes, so the client has to
        // read on until then to get all 200000 bytes.
        if (request.target == "/big")
            return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big; // no content length
        // The length is given because the text holds a zero byte: 6 + 1 + 5 = 12 bytes, while a
        // count up to the zero would stop at 6.
        if (request.target == "/zero")
            return CWebTestServer::Answer(200, "OK", QByteArray("before\0after", 12));
        // The literal is split before the "e", as a hex escape takes every hex digit that follows
        // and would read \x9Fe as one number.
        if (request.target == "/utf8")
            return CWebTestServer::Answer(200, "OK",
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e");
        return CWebTestServer::Answer(404, "Not Found", "nothing here");
    });
    QLineEdit statusWindow;
    QStringList shown;
    // textChanged fires only when the text differs from the one before, so the same text twice in
    // a row would appear once in the list.
    QObject::connect(&statusWindow, &QLineEdit::textChanged,
                     [&](const QString& text) { shown.append(text); });
    CWebGrabEx grab;
    grab.SetStatusWnd(&statusWindow);

    QString body;
    EXPECT_EQ(grab.GetFile(server.Url("/big"), body), 1);
    EXPECT_EQ(body.size(), big.size());
    EXPECT_EQ(body, QString::fromLatin1(big));
    // Checked right after the first fetch, since the later ones add to the same list. The
    // connecting text ends in a blank with no address after it, and the final empty text clears
    // the status window.
    EXPECT_EQ(shown,
              (QStringList{"Resolving name for 127.0.0.1", "Resolved name for 127.0.0.1",
                           "Connecting to socket address ", "Connected to socket address",
                           "Sending request...", "Request sent", "Response received",
                           "Closing the connection to the server", "Connection to the server closed", ""}));

    EXPECT_EQ(grab.GetFile(server.Url("/zero"), body), 1);
    // Of the 12 bytes sent, the body keeps the 6 before the zero.
    EXPECT_EQ(body, "before");
    EXPECT_EQ(grab.GetFile(server.Url("/utf8"), body), 1);
    EXPECT_EQ(body, QString::fromUtf8("Grüße"));
    // Another status: false with the body of that answer.
    EXPECT_EQ(grab.GetFile(server.Url("/missing"), body), 0);
    // The fetch returned 0, but a status is known because an answer did arrive. Where no answer
    // came, the next test expects 0 here.
    EXPECT_EQ(grab.GetLastStatus(), 404u);
    EXPECT_EQ(body, "nothing here");
}

TEST_F(PageFetchTest, FailuresGiveZeroAndLeaveTheBody)
{
    CLogger::Init();
    CWebTestServer server([](const SWebTestRequest&) { return CWebTestServer::Answer(200, "OK", "up"); });
    // The address is taken while the server runs, so it holds the real port; after Stop nothing
    // listens there and the connection is refused.
    const QString refused = server.Url("/page.html");
    server.Stop();
    // Only the first address gets as far as a connection. The others, the empty one included, are
    // turned down for not being http or https.
    for (const QString& address :
         {refused, QString("ftp://127.0.0.1/page.html"), QString("file:///etc/hostname"),
          QString("no address at all"), QString()}) {
        SCOPED_TRACE(address.toStdString());
        CWebGrabEx grab;
        // A value to recognise: a fetch without any answer must not touch the caller's text,
        // unlike the 404 above, which replaces it.
        QString body = "kept";
        EXPECT_EQ(grab.GetFile(address, body), 0);
        EXPECT_EQ(grab.GetLastStatus(), 0u);
        EXPECT_EQ(body, "kept");
        // Why no answer came: the connection's own reason where it failed.
        EXPECT_EQ(grab.GetLastError(), address == refused ? QString("Couldn't connect to server: Connection refused")
                                                           : QString("not an http or https address"));
    }
    EXPECT_TRUE(
        FetchLogText().contains("Page fetch of " + refused.toUtf8() + " failed: Couldn't connect to server"))
        << FetchLogText().toStdString();
    CLogger::Destroy();
}

// One page over HTTPS with the certificate and key given, by Debian's
// python3; prints its port once it listens.
const char* const kHttpsServerScript = R"(
import http.server, ssl, sys
class Page(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"members only"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Page)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

TEST_F(PageFetchTest, AnUntrustedCertificateIsRefusedAndTheLogSaysWhy)
{
    // A certificate of its own for 127.0.0.1, trusted by nothing on this
    // machine.
    ASSERT_FALSE(CFtpTestServer::CertificateFile().isEmpty());
    QProcess server;
    // With -c, Python's sys.argv[0] is "-c" itself, so the certificate is argv[1] and the key
    // argv[2], as the script reads them.
    server.start("/usr/bin/python3",
                 {"-c", kHttpsServerScript, CFtpTestServer::CertificateFile(), CFtpTestServer::KeyFile()});
    // Waits for a whole line, since a first read may bring only part of it. A script that dies
    // ends the loop too; the port then parses as 0 and the ASSERT prints its error output.
    while (!server.canReadLine() && server.state() != QProcess::NotRunning)
        server.waitForReadyRead(20000);
    const int port = server.readLine().trimmed().toInt();
    ASSERT_GT(port, 0) << server.readAllStandardError().toStdString();
    CLogger::Init();
    const QString address = QStringLiteral("https://127.0.0.1:%1/members.html").arg(port);
    CWebGrabEx grab;
    QString body = "kept";
    EXPECT_EQ(grab.GetFile(address, body), 0);
    EXPECT_EQ(grab.GetLastStatus(), 0u);
    EXPECT_EQ(body, "kept");
    const QByteArray log = FetchLogText();
    // The expected text stops at "self", so the wording after it may differ between TLS library
    // versions.
    EXPECT_TRUE(log.contains("Page fetch of " + address.toUtf8() +
                             " failed: SSL peer certificate or SSH remote key was not OK: SSL certificate "
                             "problem: self"))
        << log.toStdString();
    CLogger::Destroy();
    // serve_forever does not return, so the process has to be ended from here; the wait gives it
    // up to five seconds to go.
    server.terminate();
    server.waitForFinished(5000);
}

TEST_F(PageFetchTest, AsksAgainUntilTheServerTakesTheCredentialsAndSendsNoneAtFirst)
{
    CWebTestServer server(FetchProtectedAnswer);
    const QString address = server.Url("/members/page.html");
    // Remembered values fill the fields but are not sent unasked.
    QString enciphered;
    // The password setting holds the enciphered form, so the test enciphers with the key from
    // SetUp before saving.
    ASSERT_EQ(EncryptText("remembered", enciphered), 1);
    // The setting name ends in the host alone; the server's port is not part of it.
    CQletConfigControl().SaveUserSettingValue("httpuser_127.0.0.1", "alice");
    CQletConfigControl().SaveUserSettingValue("httppwd_127.0.0.1", enciphered);

    QList<SFetchShownFields> prompts;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        prompts.append(FetchReadFields(dialog));
        // The box is ticked, so "wrong" is remembered though the server refuses it. That is why
        // the second prompt shows it in place of "remembered".
        FetchAnswerCredentials(dialog, "alice", "wrong", true);
    });
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        prompts.append(FetchReadFields(dialog));
        BvnSaveWidgetPicture(dialog, "widgetry");
        FetchAnswerCredentials(dialog, "alice", "right", false);
    });
    CWebGrabEx grab;
    QString body;
    EXPECT_EQ(grab.GetFile(address, body), 1);
    EXPECT_EQ(body, QString::fromUtf8("members only ✓"));
    EXPECT_EQ(grab.GetLastStatus(), 200u);

    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(BvnTestPrompts().Records()[0].dialogTitle, "Authorization Required");
    EXPECT_EQ(prompts[0].user, "alice");
    EXPECT_EQ(prompts[0].password, "remembered");
    EXPECT_TRUE(prompts[0].remember);
    EXPECT_EQ(prompts[0].message, CDlgHTTPAuth::kPlainHttpWarning);
    EXPECT_EQ(prompts[1].password, "wrong"); // remembered from the first answer
    // The first message is kept and the error goes on a line below it, so a plain http address
    // shows both.
    EXPECT_EQ(prompts[1].message,
              QString(CDlgHTTPAuth::kPlainHttpWarning) + "\nError: Wrong username/password.");

    const QList<SWebTestRequest> requests = server.Requests();
    // At least three: one without credentials, one with "wrong" and one with "right". More are
    // allowed, so the checks look at the first and last instead of fixed positions.
    ASSERT_GE(requests.size(), 3);
    EXPECT_EQ(requests.first().Header("Authorization"), "");
    EXPECT_EQ(requests.last().Header("Authorization"), "Basic " + QByteArray("alice:right").toBase64());
    for (const SWebTestRequest& request : requests)
        EXPECT_EQ(request.target, "/members/page.html");
    // The unticked box of the second answer kept the first one's values.
    QString stored;
    // "right" was sent and accepted, but with the box unticked it was not saved, and the stored
    // entry was not deleted either.
    ASSERT_EQ(DecryptText(FetchUserSetting("httppwd_127.0.0.1"), stored), 1);
    EXPECT_EQ(stored, "wrong");
}

TEST_F(PageFetchTest, CancelEndsWithTheBodyOfTheRefusalAndNoPasswordReachesTheLogOrAnotherHost)
{
    CLogger::Init();
    CWebTestServer server([](const SWebTestRequest& request) -> QByteArray {
        if (request.target == "/elsewhere")
            return CWebTestServer::Answer(200, "OK", "moved here");
        if (request.Header("Authorization").isEmpty())
            return FetchProtectedAnswer(request);
        // Accepted, then sent on to another host name of the same server.
        return "HTTP/1.1 302 Found\r\nLocation: http://localhost:" +
               QByteArray::number(request.Header("Host").split(':').value(1).toInt()) +
               "/elsewhere\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    });

    BvnTestPrompts().QueueDialog(
        [](QDialog* dialog) { FetchAnswerCredentials(dialog, "", "", false, false); });
    CWebGrabEx grab;
    QString body;
    // Cancel returns 0 and hands over the body of the 401, so the caller can show the server's own
    // page.
    EXPECT_EQ(grab.GetFile(server.Url("/members/page.html"), body), 0);
    EXPECT_EQ(grab.GetLastStatus(), 401u);
    EXPECT_EQ(body, "<h1>Who are you?</h1>");
    // One prompt: Cancel is final and does not lead to another question.
    EXPECT_EQ(BvnTestPrompts().Records().size(), 1);

    BvnTestPrompts().QueueDialog(
        [](QDialog* dialog) { FetchAnswerCredentials(dialog, "alice", "s3cret-pw", false); });
    EXPECT_EQ(grab.GetFile(server.Url("/members/page.html"), body), 1);
    EXPECT_EQ(body, "moved here");
    const QList<SWebTestRequest> requests = server.Requests();
    ASSERT_EQ(requests.last().target, "/elsewhere");
    EXPECT_EQ(requests.last().Header("Authorization"), "");
    EXPECT_TRUE(requests.last().Header("Host").startsWith("localhost:"));

    // The server goes away while the user types: the failure is logged
    // without the password.
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        // Stopped while the dialog is open: the first request has had its 401, and the repeat with
        // credentials finds nobody listening.
        server.Stop();
        FetchAnswerCredentials(dialog, "alice", "s3cret-pw", false);
    });
    EXPECT_EQ(grab.GetFile(server.Url("/members/page.html?user=alice"), body), 0);
    // The 401 from earlier in the same call does not remain; the status speaks for the last
    // attempt, which got no answer.
    EXPECT_EQ(grab.GetLastStatus(), 0u);
    const QByteArray log = FetchLogText();
    // Shows that the log was read and holds the failure. An empty log would pass the password
    // check below without proving anything.
    EXPECT_TRUE(log.contains("Couldn't connect to server")) << log.toStdString();
    EXPECT_FALSE(log.contains("s3cret-pw"));
    CLogger::Destroy();
}

TEST_F(PageFetchTest, RememberedCredentialsFollowTheBox)
{
    struct
    {
        const char* name;
        QString user;
        QString password;
        bool remember;
        QString savedUser;     // "<missing>" when nothing is stored
        QString savedPassword; // deciphered; "<missing>" when nothing is stored
    } cases[] = {
        {"ticked, no password", "bob", "", true, "bob", "<missing>"},
        {"ticked with password", "bob", "pa ss", true, "bob", "pa ss"},
        {"unticked", "carol", "other", false, "<missing>", "<missing>"},
    };
    // Nothing is fetched from this address; the dialog takes from it the host for the setting
    // names and the scheme for the warning.
    const QString address = "https://files.example.org:8443/folder/test.html";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before stored. The reset also takes the cipher key, so it is set
        // again.
        BvnResetSettings();
        BvnSetAppSettingValue("PasswordCipherKey", "Kx4Test7Key2Fetch");
        CDlgHTTPAuth dialog(address, nullptr);
        BvnTestPrompts().QueueDialog(
            [&](QDialog* shown) { FetchAnswerCredentials(shown, c.user, c.password, c.remember); });
        EXPECT_EQ(BvnPrompts().RunModal(&dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.GetUserNameW(), c.user);
        EXPECT_EQ(dialog.GetPassword(), c.password);
        EXPECT_EQ(FetchUserSetting("httpuser_files.example.org"), c.savedUser);
        const QString stored = FetchUserSetting("httppwd_files.example.org");
        // Covers two cases: an empty password is not stored even when ticked, though the user name
        // is, and an unticked box stores neither.
        if (c.savedPassword == "<missing>") {
            EXPECT_EQ(stored, "<missing>");
            continue;
        }
        // The setting must not hold the password as typed; deciphering it below has to give it
        // back.
        EXPECT_NE(stored, c.savedPassword);
        QString plain;
        EXPECT_EQ(DecryptText(stored, plain), 1);
        EXPECT_EQ(plain, c.savedPassword);

        // The next prompt for the host shows them, ticked; over https without
        // the plain-text warning.
        CDlgHTTPAuth again(address, nullptr);
        SFetchShownFields shown;
        BvnTestPrompts().QueueDialog([&](QDialog* next) {
            shown = FetchReadFields(next);
            // Closes the second prompt with nothing saved; the copy in shown is checked after
            // RunModal returns.
            next->reject();
        });
        EXPECT_EQ(BvnPrompts().RunModal(&again), QDialog::Rejected);
        EXPECT_EQ(shown.user, c.user);
        EXPECT_EQ(shown.password, c.password);
        EXPECT_TRUE(shown.remember);
        EXPECT_EQ(shown.message, "");
    }
}

TEST(WebGrabSession, TurnsEachStatusIntoItsText)
{
    // The two numbers are printed as eight upper-case hex digits each: 1 becomes 00000001 and
    // 0x2EE2 becomes 00002EE2.
    const CWebGrabSession::SInternetAsyncResult result{1, 0x2EE2};
    struct
    {
        quint32 status;
        QByteArray name;
        const void* info;
        // Matters for status 100 only. With sizeof result both numbers are printed; with 4, less
        // than the whole structure, the text stays at "Request complete".
        quint32 infoLength;
        QString text; // "<unchanged>": the text before stays
    } cases[] = {
        {10, "files.example.org", nullptr, 0, "Resolving name for files.example.org"},
        {11, "192.0.2.7", nullptr, 0, "Resolved name for 192.0.2.7"},
        {20, {}, nullptr, 0, "Connecting to socket address "},
        {21, {}, nullptr, 0, "Connected to socket address"},
        {30, {}, nullptr, 0, "Sending request..."},
        {31, {}, nullptr, 0, "Request sent"},
        {40, {}, nullptr, 0, "<unchanged>"},
        {41, {}, nullptr, 0, "Response received"},
        {70, {}, nullptr, 0, "<unchanged>"},
        {50, {}, nullptr, 0, "Closing the connection to the server"},
        {51, {}, nullptr, 0, "Connection to the server closed"},
        {60, {}, nullptr, 0, ""},
        {100, {}, &result, sizeof result, "Request complete, dwResult = 00000001, dwError = 00002EE2"},
        {100, {}, &result, 4, "Request complete"},
        {77, {}, nullptr, 0, "Unknown status: 77"},
    };
    QLabel statusWindow;
    CWebGrabSession session;
    session.SetStatusWnd(&statusWindow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Sets a known text first. Statuses 40 and 70 must leave "Unknown status: 999" standing,
        // which also tells an untouched text from an emptied one such as that of status 60.
        session.ReportStatus(999);
        // Rows with info go through the callback as raw memory and length; the others pass a name
        // to ReportStatus directly.
        if (c.info)
            session.OnStatusCallback(CWebGrabSession::kContext, c.status, c.info, c.infoLength);
        else
            session.ReportStatus(c.status, c.name);
        const QString expected = c.text == "<unchanged>" ? QString("Unknown status: 999") : c.text;
        EXPECT_EQ(session.GetLastStatusText(), expected);
        // The session's own text and the window's must agree, also where the status changed
        // neither.
        EXPECT_EQ(statusWindow.text(), expected);
    }
}
