// The administration page and the designer's requests of a generated form,
// end to end: a form that saves to a data file is generated with the
// administration page on, served by PHP's built-in server, filled in, and
// then its owner logs in, downloads the submissions and logs out, over plain
// HTTP (with chosen cookies and source addresses) and in Debian's Chromium.
// The designer's signed requests list, download and remove the files.

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "CSVReader.h"
#include "ColorFactoryScope.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"
#include "qtprinters.h"
#include "testsettings.h"

namespace {

using namespace e2e;

const QString kAdminUser = QStringLiteral("owner");
const QString kAdminPassword = QStringLiteral("Tr0ub4dor&3 x");

// The submissions: values a spreadsheet would run as formulas, and plain ones.
const QList<QPair<QString, QString>> kSubmissions = {
    {QStringLiteral("=1+1"), QStringLiteral("-2+3+cmd")},
    {QStringLiteral("-8.50"), QStringLiteral("@x")},
    {QStringLiteral("\tlead"), QStringLiteral("word")},
    {QString(), QStringLiteral("0123456789abcdef_report.pdf")},
    {QStringLiteral("notes"), QStringLiteral("fedcba9876543210_photo.png, notstored.txt, "
                                             "00112233445566aa_link.txt")},
};

QByteArray Sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The members of a tar archive, name => bytes; "!" maps to why it is not one.
QMap<QString, QByteArray> TarMembers(const QByteArray& tar)
{
    QMap<QString, QByteArray> members;
    qsizetype at = 0;
    while (at + 512 <= tar.size()) {
        const QByteArray header = tar.mid(at, 512);
        if (header.count('\0') == 512)
            return members;
        if (header.mid(257, 6) != QByteArray("ustar\0", 6)) {
            members.insert(QStringLiteral("!"), "no ustar header at " + QByteArray::number(at));
            return members;
        }
        qint64 sum = 0;
        for (qsizetype i = 0; i < 512; ++i)
            sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(header[i]);
        if (header.mid(148, 6).toLongLong(nullptr, 8) != sum) {
            members.insert(QStringLiteral("!"), "bad checksum at " + QByteArray::number(at));
            return members;
        }
        const QByteArray prefix = header.mid(345, 155).split('\0').value(0);
        const QByteArray name = header.left(100).split('\0').value(0);
        const qsizetype size = header.mid(124, 11).toLongLong(nullptr, 8);
        members.insert(QString::fromUtf8(prefix.isEmpty() ? name : prefix + '/' + name),
                       tar.mid(at + 512, size));
        at += 512 + (size + 511) / 512 * 512;
    }
    members.insert(QStringLiteral("!"), "no end blocks");
    return members;
}

class AdminPageTest : public CServedFormTest
{
protected:
    // Generates and serves the form; the administration page's login is the
    // generator's enciphered one.
    void Serve(CFormData* form, int scriptStyle, bool adminPage, const QString& sender)
    {
        m_form = form->GetFormName();
        m_install.GetEmailSettings()->SetFromAddress(sender);
        CAdminPageSettings* admin = m_install.GetAdminPageSettings();
        admin->EnableAdminPage(adminPage);
        admin->SetUsername(kAdminUser);
        ASSERT_TRUE(admin->SetPassword(kAdminPassword));
        const QString errors = GenerateForm(form, &m_install, m_out, scriptStyle);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString script = QString::fromUtf8(ReadBytes(ScriptPath()));
        ASSERT_FALSE(script.contains(kAdminPassword));
        const auto key = QRegularExpression(QStringLiteral("setFormKey\\('([^']*)'\\)")).match(script);
        ASSERT_TRUE(key.hasMatch());
        m_key = key.captured(1).toUtf8();
        const QString error = m_server->Start();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    QString ScriptPath() const { return m_out + u'/' + m_form + QStringLiteral(".php"); }
    QString DataFolder() const { return m_out + QStringLiteral("/formdata"); }
    QString DataFile() const { return DataFolder() + u'/' + m_form + QStringLiteral(".csv"); }
    QByteArray Target(const QByteArray& query) const { return '/' + m_form.toUtf8() + ".php?" + query; }

    SHttpResponse Request(const QByteArray& method, const QByteArray& query, const QByteArray& cookie = {},
                          const QByteArray& body = {}, const QString& from = QStringLiteral("127.0.0.1"))
    {
        SHeaders headers;
        if (!cookie.isEmpty())
            headers.append({QByteArray("Cookie"), m_cookieName + '=' + cookie});
        if (method == "POST")
            headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
        SHttpResponse response =
            HttpRequest(m_server->Port(), method, Target(query), headers, body, QHostAddress(from));
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString() << m_server->Log();
        return response;
    }

    // Fills in the form as a browser posts it.
    void Submit(const QString& name, const QString& comments)
    {
        const SHttpResponse page = Request("GET", QByteArray());
        const SHtmlForm form = ParseForm(page.Text());
        ASSERT_TRUE(form.found) << page.Text().left(2000).toStdString();
        const QList<QPair<QString, QString>> fields =
            FilledFields(form, {{QStringLiteral("name"), name}, {QStringLiteral("comments"), comments}});
        const SHttpResponse done = Request("POST", QByteArray(), {}, FormBody(fields));
        ASSERT_EQ(done.status, 200) << m_server->Log();
        ASSERT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
    }

    // The login page opened and its form sent, with the session cookie
    // given and the mark of the browser's earlier login.
    SHttpResponse Login(const QByteArray& cookie, const QString& password,
                        const QString& from = QStringLiteral("127.0.0.1"), const QByteArray& mark = {})
    {
        const QByteArray body =
            AdminLoginBody(Request("GET", "bvn_adminpage=disp", cookie, {}, from), kAdminUser, password);
        QByteArrayList cookies;
        if (!cookie.isEmpty())
            cookies.append(m_cookieName + '=' + cookie);
        if (!mark.isEmpty())
            cookies.append(m_cookieName + "_known=" + mark);
        SHttpResponse response = HttpRequest(
            m_server->Port(), "POST", Target("bvn_adminpage=disp"),
            {{"Cookie", cookies.join("; ")}, {"Content-Type", "application/x-www-form-urlencoded"}}, body,
            QHostAddress(from));
        EXPECT_TRUE(response.error.isEmpty()) << response.error.toStdString() << m_server->Log();
        return response;
    }

    // Logged in from the login page (which opens no session); the session's id.
    QByteArray LogIn(const QString& from = QStringLiteral("127.0.0.1"))
    {
        const SHttpResponse done = Login({}, kAdminPassword, from);
        EXPECT_EQ(done.status, 303) << done.Text().toStdString() << m_server->Log();
        return done.SetCookie(m_cookieName);
    }

    static bool IsLoginPage(const SHttpResponse& response)
    {
        return response.Text().contains(QStringLiteral("name=\"bvn_admin_password\"")) &&
               !response.Text().contains(QStringLiteral("Admin page for form"));
    }

    static QString Token(const QString& page)
    {
        return QRegularExpression(QStringLiteral("name='bvn_token' value='([0-9a-f]+)'"))
            .match(page)
            .captured(1);
    }

    // A designer's request signed with the form key at the time given, with
    // a nonce of its own (the designer's: 32 random hexadecimal digits).
    QByteArray Signed(const QByteArray& command, const QByteArray& detail = {},
                      qint64 time = QDateTime::currentSecsSinceEpoch(), const QByteArray& query = {})
    {
        const QByteArray stamp = QByteArray::number(time);
        QByteArray random(16, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), 4);
        const QByteArray nonce = random.toHex();
        const QByteArray signature = QMessageAuthenticationCode::hash(
                                         command + '\n' + stamp + '\n' + nonce + '\n' + detail, m_key,
                                         QCryptographicHash::Sha256)
                                         .toHex();
        return "bvn_app_command=" + command + "&bvn_time=" + stamp + "&bvn_nonce=" + nonce +
               "&bvn_sig=" + signature + query;
    }

    SHttpResponse GetFile(const QByteArray& kind, const QByteArray& name)
    {
        return Request("GET", Signed("get", kind + '\n' + name, QDateTime::currentSecsSinceEpoch(),
                                     "&bvn_kind=" + kind + "&bvn_name=" + QUrl::toPercentEncoding(name)));
    }

    CColorFactoryScope m_colors;
    CServerInstallSettings m_install;
    QString m_form;
    QByteArray m_key;
    QByteArray m_cookieName;
};

class AdminPageEndToEndTest : public AdminPageTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(AdminPageEndToEndTest, OwnerLogsInDownloadsTheSubmissionsAndLogsOut)
{
    const int scriptStyle = GetParam();
    std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, false);
    ASSERT_NO_FATAL_FAILURE(Serve(form.get(), scriptStyle, true, QStringLiteral("forms@example.com")));
    for (const auto& [name, comments] : kSubmissions)
        ASSERT_NO_FATAL_FAILURE(Submit(name, comments));

    // The data file keeps the values as submitted.
    CCSVRecords records;
    ASSERT_TRUE(CCSVFacade().ParseCSVFile(DataFile(), &records));
    ASSERT_EQ(records.GetCount(), kSubmissions.size() + 1);
    for (int i = 0; i < kSubmissions.size(); ++i) {
        EXPECT_EQ(records.GetAt(i + 1)->value(0), kSubmissions[i].first);
        EXPECT_EQ(records.GetAt(i + 1)->value(1), kSubmissions[i].second);
    }

    // Without a session: the login page, with headers that keep it private,
    // and no session of its own (only a login opens one): a post another
    // site's page sends by script gets no cookie that would replace the owner's.
    const auto setsAdminCookie = [](const SHttpResponse& response) {
        for (const auto& [name, value] : response.headers)
            if (name == "set-cookie" && value.startsWith("bvnadmin_"))
                return true;
        return false;
    };
    const SHttpResponse first = Request("GET", "bvn_adminpage=disp");
    EXPECT_EQ(first.status, 200);
    EXPECT_TRUE(IsLoginPage(first)) << first.Text().toStdString();
    EXPECT_TRUE(first.Header("cache-control").contains("no-store"));
    EXPECT_EQ(first.Header("x-frame-options"), "DENY");
    EXPECT_EQ(first.Header("referrer-policy"), "no-referrer");
    EXPECT_FALSE(setsAdminCookie(first)) << "the login page opens no session";
    const SHttpResponse scripted = Request("POST", "bvn_adminpage=csv", {}, "attachments=yes");
    EXPECT_TRUE(IsLoginPage(scripted)) << scripted.Text().toStdString();
    EXPECT_FALSE(setsAdminCookie(scripted)) << "a post without the session opens none";

    // A wrong password is refused, and opens no session either.
    const SHttpResponse wrong = Login({}, QStringLiteral("Tr0ub4dor&3"));
    EXPECT_EQ(wrong.status, 403);
    EXPECT_TRUE(IsLoginPage(wrong));
    EXPECT_TRUE(wrong.Text().contains(QStringLiteral("not correct")));
    EXPECT_FALSE(setsAdminCookie(wrong));

    // The right one opens the session with its cookie.
    const SHttpResponse right = Login({}, kAdminPassword);
    ASSERT_EQ(right.status, 303) << right.Text().toStdString() << m_server->Log();
    EXPECT_TRUE(right.Header("location").endsWith("?bvn_adminpage=disp")) << right.Header("location").data();
    for (const auto& [name, value] : right.headers)
        if (name == "set-cookie" && value.startsWith("bvnadmin_"))
            m_cookieName = value.left(value.indexOf('='));
    ASSERT_FALSE(m_cookieName.isEmpty()) << "no session cookie";
    const QByteArray session = right.SetCookie(m_cookieName);
    ASSERT_FALSE(session.isEmpty());
    bool httpOnly = false;
    bool sameSiteLax = false;
    for (const auto& [name, value] : right.headers) {
        httpOnly = httpOnly || (name == "set-cookie" && value.toLower().contains("httponly"));
        sameSiteLax = sameSiteLax || (name == "set-cookie" && value.contains("SameSite=Lax"));
    }
    EXPECT_TRUE(httpOnly);
    EXPECT_TRUE(sameSiteLax) << "another site's posts must not send the login along";

    // A made-up id is replaced, and never accepted, also not after a login.
    const QByteArray madeUp = "0123456789abcdefghijklmnopqrstuv";
    const SHttpResponse madeUpPage = Request("GET", "bvn_adminpage=disp", madeUp);
    EXPECT_TRUE(IsLoginPage(madeUpPage));
    EXPECT_NE(madeUpPage.SetCookie(m_cookieName), madeUp);
    const SHttpResponse madeUpLogin = Login(madeUp, kAdminPassword);
    EXPECT_EQ(madeUpLogin.status, 303);
    EXPECT_NE(madeUpLogin.SetCookie(m_cookieName), madeUp);
    EXPECT_TRUE(IsLoginPage(Request("GET", "bvn_adminpage=disp", madeUp)));

    // An id sent before a login opens nothing after it: the login gives a new one.
    const QByteArray before = madeUpPage.SetCookie(m_cookieName);
    const SHttpResponse again = Login(before, kAdminPassword);
    ASSERT_EQ(again.status, 303);
    EXPECT_NE(again.SetCookie(m_cookieName), before);
    EXPECT_TRUE(IsLoginPage(Request("GET", "bvn_adminpage=disp", before)));

    const SHttpResponse page = Request("GET", "bvn_adminpage=disp", session);
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(ElementText(page.Text(), QStringLiteral("infobar")).simplified(),
              QStringLiteral("Admin page for form contact | Logout"));
    EXPECT_EQ(
        QRegularExpression(QStringLiteral("<title[^>]*>([^<]*)</title>")).match(page.Text()).captured(1),
        QStringLiteral("Form Admin Page: contact"));
    const QString token = Token(page.Text());
    ASSERT_EQ(token.size(), 64) << page.Text().toStdString();
    EXPECT_TRUE(page.Text().contains(QStringLiteral("bvn_logout=yes&amp;bvn_token=") + token));
    EXPECT_TRUE(page.Text().contains(QStringLiteral("<meta name='bvn_admin_token' content='") + token));

    // The CSV download for a spreadsheet: formulas kept as text, a negative
    // number a number.
    const QByteArray tokenField = "bvn_token=" + token.toUtf8();
    const SHttpResponse csv = Request("POST", "bvn_adminpage=csv", session, tokenField);
    ASSERT_EQ(csv.status, 200) << csv.Text().toStdString();
    EXPECT_TRUE(csv.Header("content-type").startsWith("text/csv"));
    EXPECT_EQ(csv.Header("content-disposition"), "attachment; filename=\"contact.csv\"");
    EXPECT_EQ(csv.Header("x-content-type-options"), "nosniff");
    const QList<QStringList> rows = ParseCsv(csv.Text());
    const QList<QStringList> expected = {
        {QStringLiteral("name"), QStringLiteral("comments")},
        {QStringLiteral("'=1+1"), QStringLiteral("'-2+3+cmd")},
        {QStringLiteral("-8.50"), QStringLiteral("'@x")},
        {QStringLiteral("'\tlead"), QStringLiteral("word")},
        {QString(), kSubmissions[3].second},
        {QStringLiteral("notes"), kSubmissions[4].second},
    };
    EXPECT_EQ(rows, expected);

    // CSRF: a POST without the token, or with another session's, and the
    // logout link without it, change nothing and serve nothing.
    const QByteArray other = LogIn();
    const QString otherToken = Token(Request("GET", "bvn_adminpage=disp", other).Text());
    ASSERT_FALSE(otherToken.isEmpty());
    const SHttpResponse noToken = Request("POST", "bvn_adminpage=csv", session, "attachments=");
    EXPECT_EQ(noToken.status, 403);
    EXPECT_FALSE(noToken.Text().contains(QStringLiteral("comments")));
    EXPECT_EQ(Request("POST", "bvn_adminpage=csv", session, "bvn_token=" + otherToken.toUtf8()).status, 403);
    EXPECT_EQ(Request("GET", "bvn_adminpage=disp&bvn_logout=yes", session).status, 403);
    EXPECT_EQ(Token(Request("GET", "bvn_adminpage=disp", session).Text()), token);

    // The archive with the uploads: the CSV and the stored files its rows
    // name; not a name of another form, nor a link to a file outside.
    const QString uploads = DataFolder() + QStringLiteral("/uploads");
    ASSERT_TRUE(QDir().mkpath(uploads));
    static const char kReport[] = "%PDF-1.4\n\0\x01\x02 report";
    static const char kPhoto[] = "\x89PNG\r\n\x1a\n photo";
    const QByteArray report(kReport, sizeof kReport - 1);
    const QByteArray photo(kPhoto, sizeof kPhoto - 1);
    ASSERT_TRUE(WriteBytes(uploads + QStringLiteral("/0123456789abcdef_report.pdf"), report));
    ASSERT_TRUE(WriteBytes(uploads + QStringLiteral("/fedcba9876543210_photo.png"), photo));
    ASSERT_TRUE(WriteBytes(uploads + QStringLiteral("/notstored.txt"), "not stored\n"));
    ASSERT_TRUE(WriteBytes(uploads + QStringLiteral("/aaaabbbbccccdddd_unnamed.txt"), "named by no row\n"));
    ASSERT_TRUE(WriteBytes(m_dir.filePath(QStringLiteral("secret.txt")), "outside\n"));
    ASSERT_TRUE(QFile::link(m_dir.filePath(QStringLiteral("secret.txt")),
                            uploads + QStringLiteral("/00112233445566aa_link.txt")));
    const SHttpResponse tar = Request("POST", "bvn_adminpage=csv", session, tokenField + "&attachments=yes");
    ASSERT_EQ(tar.status, 200);
    EXPECT_EQ(tar.Header("content-type"), "application/x-tar");
    EXPECT_EQ(tar.Header("content-disposition"), "attachment; filename=\"contact-data.tar\"");
    const QMap<QString, QByteArray> members = TarMembers(tar.body);
    EXPECT_EQ(members.keys(),
              (QStringList{QStringLiteral("contact.csv"), QStringLiteral("uploads-not-found.txt"),
                           QStringLiteral("uploads/0123456789abcdef_report.pdf"),
                           QStringLiteral("uploads/fedcba9876543210_photo.png")}))
        << members.value(QStringLiteral("!")).toStdString();
    // The archive's CSV names each item that leads to a file; the items that
    // lead to none stay as stored and are named to the owner beside it.
    QList<QStringList> archived = expected;
    archived.last().last() =
        QStringLiteral("fedcba9876543210_photo.png\nnotstored.txt\n00112233445566aa_link.txt");
    EXPECT_EQ(ParseCsv(QString::fromUtf8(members.value(QStringLiteral("contact.csv")))), archived);
    const QString notFound = QString::fromUtf8(members.value(QStringLiteral("uploads-not-found.txt")));
    EXPECT_TRUE(notFound.contains(QStringLiteral("'comments': notstored.txt"))) << notFound.toStdString();
    EXPECT_TRUE(notFound.contains(QStringLiteral("'comments': 00112233445566aa_link.txt")))
        << notFound.toStdString();
    EXPECT_FALSE(notFound.contains(QStringLiteral("photo.png"))) << notFound.toStdString();
    EXPECT_EQ(members.value(QStringLiteral("uploads/0123456789abcdef_report.pdf")), report);
    EXPECT_EQ(members.value(QStringLiteral("uploads/fedcba9876543210_photo.png")), photo);

    // Actions nobody answers.
    EXPECT_EQ(Request("GET", "bvn_adminpage=recs", session).status, 404);
    EXPECT_EQ(Request("GET", "bvn_adminpage=nothing", session).status, 404);

    // Logout with the token: a new id, and the old one opens nothing.
    const SHttpResponse out =
        Request("GET", "bvn_adminpage=disp&bvn_logout=yes&bvn_token=" + token.toUtf8(), session);
    EXPECT_EQ(out.status, 303);
    EXPECT_NE(out.SetCookie(m_cookieName), session);
    EXPECT_TRUE(IsLoginPage(Request("GET", "bvn_adminpage=disp", session)));

    // Brute force: five failures, the wrong password above among them, lock
    // the login for every browser that has not logged in before, from any
    // address, right password or not, and say so; the browser that logged
    // in before still gets in, from any address. (The lockout does not
    // depend on the script style, and every failure is answered after a pause.)
    if (scriptStyle == 2) {
        const QString attacker = QStringLiteral("127.0.0.3");
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Login({}, QStringLiteral("guess%1").arg(i), attacker).status, 403);
        for (const QString& from : {attacker, QStringLiteral("127.0.0.4")}) {
            const SHttpResponse locked = Login({}, kAdminPassword, from);
            EXPECT_EQ(locked.status, 429);
            EXPECT_TRUE(IsLoginPage(locked));
            EXPECT_TRUE(locked.Text().contains(
                QStringLiteral("no password is checked from a browser that has not logged in here before")))
                << locked.Text().toStdString();
            EXPECT_TRUE(
                IsLoginPage(Request("GET", "bvn_adminpage=disp", locked.SetCookie(m_cookieName), {}, from)));
        }
        const QByteArray mark = right.SetCookie(m_cookieName + "_known");
        ASSERT_FALSE(mark.isEmpty()) << "the login marks the browser";
        EXPECT_EQ(Login({}, kAdminPassword, QStringLiteral("127.0.0.4"), mark).status, 303);
        // The locks end (their times moved back), for the browser below.
        const QString store = DataFolder() + u'/' + m_form + QStringLiteral("-admin-logins.json");
        QJsonObject kept = QJsonDocument::fromJson(ReadBytes(store)).object();
        ASSERT_TRUE(kept.contains(QStringLiteral("*login*")));
        for (auto entry = kept.begin(); entry != kept.end(); ++entry) {
            QJsonObject fields = entry.value().toObject();
            if (fields.contains(QStringLiteral("locked_until")))
                fields[QStringLiteral("locked_until")] = QDateTime::currentSecsSinceEpoch() - 1;
            entry.value() = fields;
        }
        ASSERT_TRUE(WriteBytes(store, QJsonDocument(kept).toJson()));
    }

    // Path traversal: names that are not in a folder's listing serve nothing.
    const QByteArray formScript = ReadBytes(ScriptPath());
    for (const QByteArray& name :
         {QByteArray("../contact.php"), QByteArray("../../contact.php"), QByteArray("%2e%2e/contact.php"),
          QByteArray("/etc/passwd"), QByteArray("contact.csv\0.txt", 16), QByteArray("..\\contact.php"),
          QByteArray("formdata\\contact.csv"), DataFile().toUtf8()}) {
        for (const QByteArray& kind : {QByteArray("data"), QByteArray("upload")}) {
            const SHttpResponse refused = GetFile(kind, name);
            EXPECT_EQ(refused.status, 404) << kind.data() << " " << name.toPercentEncoding().data();
            EXPECT_FALSE(refused.body.contains("comments")) << name.toPercentEncoding().data();
        }
    }
    EXPECT_EQ(GetFile("upload", "00112233445566aa_link.txt").status, 404);
    if (scriptStyle == 1) {
        for (const QByteArray& name : {QByteArray("../contact.php"), QByteArray("..%2Fcontact.php")}) {
            const SHttpResponse refused = Request("GET", "bvn_get_ref_file=" + name);
            EXPECT_EQ(refused.status, 404);
            EXPECT_FALSE(refused.body.contains("<?"));
        }
    }

    // The designer's requests need a valid signature.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(Request("GET", "bvn_app_command=list").status, 403);
    EXPECT_EQ(Request("GET", Signed("list", {}, now - 1000)).status, 403);
    QByteArray forged = Signed("list");
    forged.replace(forged.size() - 4, 4, "0000");
    EXPECT_EQ(Request("GET", forged).status, 403);
    EXPECT_EQ(Request("GET", "bvn_app_command=get&bvn_kind=data&bvn_name=contact.csv").status, 403);

    // A time some minutes off the server's is taken (the clock of a shared
    // host often is), one further off is not; each address is taken once.
    EXPECT_EQ(Request("GET", Signed("list", {}, now + 700)).status, 403);
    EXPECT_EQ(Request("GET", Signed("list", {}, now + 299)).status, 200);
    EXPECT_EQ(Request("GET", Signed("list", {}, now - 299)).status, 200);
    EXPECT_EQ(Request("GET", Signed("list", {}, now + 10)).status, 200);

    const QByteArray listAddress = Signed("list");
    const SHttpResponse list = Request("GET", listAddress);
    ASSERT_EQ(list.status, 200) << list.Text().toStdString();
    // The same address again (read from the server's log or a proxy) is refused.
    EXPECT_EQ(Request("GET", listAddress).status, 403);
    const QJsonObject listed = QJsonDocument::fromJson(list.body).object();
    const QJsonArray data = listed.value(QStringLiteral("data")).toArray();
    ASSERT_EQ(data.size(), 1) << list.Text().toStdString();
    EXPECT_EQ(data[0][QStringLiteral("name")].toString(), QStringLiteral("contact.csv"));
    EXPECT_EQ(data[0][QStringLiteral("size")].toInteger(), QFileInfo(DataFile()).size());
    QStringList uploadNames;
    for (const QJsonValue& upload : listed.value(QStringLiteral("uploads")).toArray())
        uploadNames << upload[QStringLiteral("name")].toString();
    EXPECT_EQ(uploadNames, (QStringList{QStringLiteral("0123456789abcdef_report.pdf"),
                                        QStringLiteral("aaaabbbbccccdddd_unnamed.txt"),
                                        QStringLiteral("fedcba9876543210_photo.png")}));
    EXPECT_EQ(listed.value(QStringLiteral("log"))[QStringLiteral("name")].toString(),
              QStringLiteral("contact-log.txt"));

    const QByteArray dataAddress = Signed("get", "data\ncontact.csv", QDateTime::currentSecsSinceEpoch(),
                                          "&bvn_kind=data&bvn_name=contact.csv");
    const SHttpResponse dataFile = Request("GET", dataAddress);
    EXPECT_EQ(dataFile.status, 200);
    EXPECT_EQ(Request("GET", dataAddress).status, 403) << "a signed download is taken once";
    EXPECT_EQ(Sha(dataFile.body), Sha(ReadBytes(DataFile())));
    EXPECT_EQ(dataFile.Header("content-disposition"), "attachment; filename=\"contact.csv\"");
    const SHttpResponse upload = GetFile("upload", "0123456789abcdef_report.pdf");
    EXPECT_EQ(upload.body, report);
    EXPECT_EQ(upload.Header("x-content-type-options"), "nosniff");

    // Truncate what was downloaded: the files are gone, and the next
    // submission starts a new data file.
    QByteArray files;
    for (const auto& [kind, path] :
         {QPair<QByteArray, QString>{"data", DataFile()},
          QPair<QByteArray, QString>{"upload", uploads + QStringLiteral("/0123456789abcdef_report.pdf")}}) {
        const QFileInfo info(path);
        files += kind + '\t' + info.fileName().toUtf8() + '\t' + QByteArray::number(info.size()) + '\t' +
                 QByteArray::number(info.lastModified().toSecsSinceEpoch()) + '\n';
    }
    EXPECT_EQ(Request("POST", Signed("truncate", files), {}, "bvn_files=" + files.toPercentEncoding()).status,
              200);
    EXPECT_FALSE(QFileInfo::exists(DataFile()));
    EXPECT_FALSE(QFileInfo::exists(uploads + QStringLiteral("/0123456789abcdef_report.pdf")));
    EXPECT_TRUE(QFileInfo::exists(uploads + QStringLiteral("/fedcba9876543210_photo.png")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("After"), QStringLiteral("truncate")));
    EXPECT_EQ(ParseCsv(QString::fromUtf8(ReadBytes(DataFile()))),
              (QList<QStringList>{{QStringLiteral("name"), QStringLiteral("comments")},
                                  {QStringLiteral("After"), QStringLiteral("truncate")}}));
    EXPECT_EQ(formScript, ReadBytes(ScriptPath()));

    // In Chromium: the login page, the page itself without a script error,
    // the CSV download as a person saves it, and a page of another site
    // ("localhost" is another site than "127.0.0.1") with a link to the
    // administration page and a form that posts to it.
    const QByteArray adminUrl = m_server->Url(m_form + QStringLiteral(".php?bvn_adminpage=disp")).toUtf8();
    ASSERT_TRUE(
        WriteBytes(m_out + QStringLiteral("/elsewhere.html"),
                   "<!DOCTYPE html><html><body><a id='to-admin' href='" + adminUrl +
                       "'>Form administration</a><form method='post' action='" + adminUrl +
                       "'><input type='hidden' name='x' value='1'>"
                       "<button id='post-admin' type='submit'>Send</button></form>"
                       "<script>function guessLogins(url) {"
                       " var tries = [];"
                       " for (var i = 0; i < 6; i++)"
                       "  tries.push(fetch(url, {method: 'POST', mode: 'no-cors', credentials: 'include',"
                       "   headers: {'Content-Type': 'application/x-www-form-urlencoded'},"
                       "   body: 'bvn_admin_user=admin&bvn_admin_password=guess' + i}));"
                       " return Promise.all(tries).then(function () { return tries.length; });"
                       "}</script></body></html>"));
    // A page of the same site on another port, whose script may set any
    // cookie the owner's browser then sends to the form (cookies ignore
    // ports): the login page's cookie name of earlier versions, once on the
    // form's path and once on a longer one, with wrong passwords posted
    // under the value it chose.
    const QString formId = QRegularExpression(QStringLiteral("setFormID\\('([^']*)'\\)"))
                               .match(QString::fromUtf8(ReadBytes(ScriptPath())))
                               .captured(1);
    const QByteArray loginCookie =
        "bvnlogin_" + QCryptographicHash::hash((m_form + u'|' + formId).toUtf8(), QCryptographicHash::Sha256)
                          .toHex()
                          .left(16);
    const QString siblingRoot = m_dir.filePath(QStringLiteral("sibling"));
    ASSERT_TRUE(QDir().mkpath(siblingRoot));
    ASSERT_TRUE(WriteBytes(
        siblingRoot + QStringLiteral("/sibling.html"),
        "<!DOCTYPE html><html><body><script>function lockOut(url, path) {"
        " var value = 'a'.repeat(32), tries = [];"
        " document.cookie = '" +
            loginCookie +
            "=' + value + '; path=/';"
            " document.cookie = '" +
            loginCookie +
            "=' + value + '; path=' + path;"
            " for (var i = 0; i < 6; i++)"
            "  tries.push(fetch(url, {method: 'POST', mode: 'no-cors', credentials: 'include',"
            "   headers: {'Content-Type': 'application/x-www-form-urlencoded'},"
            "   body: 'bvn_admin_user=admin&bvn_admin_password=guess' + i + '&bvn_login_token=' + value}));"
            " return Promise.all(tries).then(function () { return tries.length; });"
            "}</script></body></html>"));
    CPhpServer sibling(siblingRoot, m_dir.filePath(QStringLiteral("sibling-server")));
    const QString siblingError = sibling.Start();
    ASSERT_TRUE(siblingError.isEmpty()) << siblingError.toStdString();
    QJsonObject plan;
    plan[QStringLiteral("sibling")] = sibling.Url(QStringLiteral("sibling.html"));
    plan[QStringLiteral("formPath")] = QStringLiteral("/%1.php").arg(m_form);
    plan[QStringLiteral("otherSite")] =
        QStringLiteral("http://localhost:%1/elsewhere.html").arg(m_server->Port());
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("url")] = m_server->Url(m_form + QStringLiteral(".php?bvn_adminpage=disp"));
    plan[QStringLiteral("user")] = kAdminUser;
    plan[QStringLiteral("password")] = kAdminPassword;
    plan[QStringLiteral("pictures")] = QStringLiteral(BVN_E2E_PICTURES "/admin-style%1-").arg(scriptStyle);
    plan[QStringLiteral("downloads")] = m_dir.filePath(QStringLiteral("downloads"));
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ADMIN_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("admin-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << m_server->Log();
    EXPECT_TRUE(
        result.value(QStringLiteral("loginText")).toString().contains(QStringLiteral("Form: contact")));
    EXPECT_EQ(result.value(QStringLiteral("title")).toString(), QStringLiteral("Form Admin Page: contact"));
    EXPECT_TRUE(result.value(QStringLiteral("topBar"))
                    .toString()
                    .contains(QStringLiteral("Admin page for form contact")));
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
        << QJsonDocument(result.value(QStringLiteral("pageErrors")).toArray()).toJson().toStdString();
    EXPECT_EQ(result.value(QStringLiteral("downloadName")).toString(), QStringLiteral("contact.csv"));
    EXPECT_EQ(ParseCsv(result.value(QStringLiteral("downloadText")).toString()),
              (QList<QStringList>{{QStringLiteral("name"), QStringLiteral("comments")},
                                  {QStringLiteral("After"), QStringLiteral("truncate")}}));
    EXPECT_FALSE(result.value(QStringLiteral("linkShowsLogin")).toBool())
        << "a link from another site logged the owner out";
    EXPECT_TRUE(result.value(QStringLiteral("linkTopBar"))
                    .toString()
                    .contains(QStringLiteral("Admin page for form contact")));
    EXPECT_TRUE(result.value(QStringLiteral("loggedOut")).toBool());
    EXPECT_TRUE(result.value(QStringLiteral("loggedInAgain")).toBool());
    EXPECT_EQ(result.value(QStringLiteral("crossSitePostStatus")).toInt(), 200);
    EXPECT_TRUE(result.value(QStringLiteral("crossSitePostShowsLogin")).toBool())
        << "another site's post carried the owner's session";
    EXPECT_EQ(result.value(QStringLiteral("guessedLogins")).toInt(), 6);
    EXPECT_TRUE(result.value(QStringLiteral("loggedInAfterGuesses")).toBool())
        << "another site's scripted logins locked the owner out: "
        << result.value(QStringLiteral("afterGuessesText")).toString().toStdString();
    EXPECT_EQ(result.value(QStringLiteral("siblingLogins")).toInt(), 6);
    EXPECT_TRUE(result.value(QStringLiteral("loggedInAfterSibling")).toBool())
        << "a page of another port locked the owner out: "
        << result.value(QStringLiteral("afterSiblingText")).toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ScriptStyles, AdminPageEndToEndTest, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("OneScript")
                                                    : std::string("SeveralScripts");
                         });

// A tar reader run over the archive: its exit code and what it printed.
QPair<int, QString> RunReader(const QString& program, const QStringList& arguments)
{
    QProcess reader;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    reader.setProcessEnvironment(environment);
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(program, arguments);
    if (!reader.waitForFinished(60000))
        return {-1, program + QStringLiteral(" did not finish")};
    return {reader.exitCode(), QString::fromUtf8(reader.readAll())};
}

// Visitors send files whose names are in several scripts and of several
// lengths through the form's file field in Chromium; the owner downloads
// the submissions with "Include file uploads" there. Every tar reader at
// hand lists and extracts every file under the name its visitor gave
// (the same name again numbered), and the archive's CSV names them so.
TEST_F(AdminPageTest, IncludeFileUploadsArchivesEveryUploadUnderItsVisitorsName)
{
    std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("contact"), true, false);
    genfixtures::AddElement(form.get(), eFileUpload, QStringLiteral("photo"), 150, 140, 350, 162);
    CForm2File* file = form->GetServerSideData()->GetForm2File();
    file->AddField2Save(QStringLiteral("photo"));
    file->SetFieldSignature(form->GetFieldListSignature());
    ASSERT_NO_FATAL_FAILURE(Serve(form.get(), 2, true, QStringLiteral("forms@example.com")));

    // Sent in this order; the archive's name of each.
    const QList<QPair<QString, QString>> names = {
        {QStringLiteral(
             "\u0421\u043d\u0438\u043c\u043e\u043a \u044d\u043a\u0440\u0430\u043d\u0430 2024-05-12.png"),
         {}},
        {QStringLiteral("Lebenslauf f\u00fcr die Bewerbung als Ingenieur - \u00dcbersicht.pdf"), {}},
        {QStringLiteral("R\u00e9sum\u00e9 \"final\", v2.pdf"), {}},
        {QStringLiteral("report.pdf"), {}},
        {QStringLiteral("report.pdf"), QStringLiteral("report (2).pdf")},
        {QStringLiteral("Quarterly figures of the northern region, second half of the year, "
                        "with the notes of the board and the auditors.txt"),
         {}},
        {QStringLiteral("\u5c65\u6b77\u8868 2026 \u5e74 \u6700\u7d42\u7248\u672c.docx"), {}},
    };
    QJsonArray paths;
    QList<QByteArray> contents;
    for (int i = 0; i < names.size(); ++i) {
        const QString folder = m_dir.filePath(QStringLiteral("visitor%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        contents << "file " + QByteArray::number(i) + "\n" + QByteArray(600 + i, char('a' + i));
        ASSERT_TRUE(WriteBytes(folder + u'/' + names[i].first, contents.last()));
        paths.append(folder + u'/' + names[i].first);
    }

    QJsonObject plan;
    plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
    plan[QStringLiteral("formUrl")] = m_server->Url(m_form + QStringLiteral(".php"));
    plan[QStringLiteral("adminUrl")] = m_server->Url(m_form + QStringLiteral(".php?bvn_adminpage=disp"));
    plan[QStringLiteral("user")] = kAdminUser;
    plan[QStringLiteral("password")] = kAdminPassword;
    plan[QStringLiteral("files")] = paths;
    plan[QStringLiteral("field")] = QStringLiteral("photo");
    plan[QStringLiteral("downloads")] = m_dir.filePath(QStringLiteral("downloads"));
    plan[QStringLiteral("pictures")] = QStringLiteral(BVN_E2E_PICTURES "/admin-");
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_ADMIN_ARCHIVE_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("archive-plan.json")));
    ASSERT_FALSE(result.isEmpty()) << m_server->Log();
    ASSERT_FALSE(result.contains(QStringLiteral("error")))
        << result.value(QStringLiteral("error")).toString().toStdString()
        << result.value(QStringLiteral("pageText")).toString().toStdString();
    EXPECT_EQ(result.value(QStringLiteral("submitted")).toInt(), names.size()) << m_server->Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty());
    EXPECT_EQ(result.value(QStringLiteral("downloadName")).toString(), QStringLiteral("contact-data.tar"));
    const QString archive = result.value(QStringLiteral("downloadPath")).toString();

    QStringList members{QStringLiteral("contact.csv")};
    for (const auto& [visitor, member] : names)
        members << QStringLiteral("uploads/") + (member.isEmpty() ? visitor : member);

    // GNU tar (and bsdtar where installed) and Python's tarfile: the list,
    // then each file extracted byte for byte.
    QStringList tars{QStringLiteral("tar")};
    if (!QStandardPaths::findExecutable(QStringLiteral("bsdtar")).isEmpty())
        tars << QStringLiteral("bsdtar");
    const QString python = QStringLiteral("import sys, tarfile\n"
                                          "with tarfile.open(sys.argv[1]) as t:\n"
                                          "    print('\\n'.join(m.name for m in t.getmembers()))\n"
                                          "    t.extractall(sys.argv[2])\n");
    QList<QPair<QString, QStringList>> readers;
    for (const QString& tar : tars)
        readers.append({tar, {QStringLiteral("-tf"), archive}});
    readers.append({QStringLiteral("python3"), {QStringLiteral("-c"), python, archive}});
    for (const auto& [program, arguments] : readers) {
        SCOPED_TRACE(program.toStdString());
        const QString into = m_dir.filePath(QStringLiteral("extracted-") + program);
        ASSERT_TRUE(QDir().mkpath(into));
        QStringList run = arguments;
        if (program == QLatin1String("python3")) {
            run << into;
        } else {
            const auto [code, listed] = RunReader(program, {QStringLiteral("-tvf"), archive});
            EXPECT_EQ(code, 0) << listed.toStdString();
            const auto [extracted, said] =
                RunReader(program, {QStringLiteral("-xf"), archive, QStringLiteral("-C"), into});
            EXPECT_EQ(extracted, 0) << said.toStdString();
        }
        const auto [code, listed] = RunReader(program, run);
        ASSERT_EQ(code, 0) << listed.toStdString();
        EXPECT_EQ(listed.split(u'\n', Qt::SkipEmptyParts), members);
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadBytes(into + u'/' + members[i + 1]), contents[i]) << members[i + 1].toStdString();
    }

    // The archive's CSV names each row's file as the archive holds it.
    const QList<QStringList> rows =
        ParseCsv(QString::fromUtf8(ReadBytes(m_dir.filePath(QStringLiteral("extracted-tar/contact.csv")))));
    ASSERT_EQ(rows.size(), names.size() + 1);
    EXPECT_EQ(rows[0],
              (QStringList{QStringLiteral("name"), QStringLiteral("comments"), QStringLiteral("photo")}));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(rows[i + 1].value(2), members[i + 1].mid(8));
}

// A form that only keeps its log (no data file, no administration page)
// answers the designer too; the check of its mail settings runs only on a
// signed request.
TEST_F(AdminPageTest, FormWithoutAdminPageAnswersTheDesigner)
{
    std::unique_ptr<CFormData> form = BuildContactForm(QStringLiteral("logbook"), false, true);
    ASSERT_NO_FATAL_FAILURE(Serve(form.get(), 2, false, QStringLiteral("forms at example")));
    ASSERT_NO_FATAL_FAILURE(Submit(QStringLiteral("Ada"), QStringLiteral("hello")));
    const QString log = DataFolder() + QStringLiteral("/logbook-log.txt");
    ASSERT_TRUE(QFileInfo::exists(log)) << m_server->Log();

    const SHttpResponse plain = Request("GET", "bvn_app_command=ping");
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(plain.body).object(),
              (QJsonObject{{QStringLiteral("form"), QStringLiteral("logbook")},
                           {QStringLiteral("answer"), QStringLiteral("ok")}}));
    const QJsonObject checked = QJsonDocument::fromJson(Request("GET", Signed("ping")).body).object();
    EXPECT_EQ(checked.value(QStringLiteral("result")).toInt(), 2);
    EXPECT_TRUE(checked.value(QStringLiteral("error")).toString().contains(QStringLiteral("sender")));

    EXPECT_EQ(Request("GET", "bvn_app_command=log").status, 403);
    const SHttpResponse logFile = Request("GET", Signed("log"));
    EXPECT_EQ(logFile.status, 200);
    EXPECT_TRUE(logFile.Header("content-type").startsWith("text/plain"));
    EXPECT_EQ(logFile.body, ReadBytes(log));
    EXPECT_TRUE(logFile.body.contains("sender")) << logFile.body.data();
}

} // namespace
