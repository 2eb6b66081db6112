#pragma once

// What the end-to-end tests of generated forms share: generating a form into
// a folder served by PHP's built-in server, plain HTTP requests to it (with
// chosen headers and source address), reading pages and CSV text as a
// browser or a spreadsheet would, and running a Node script that drives
// Debian's Chromium.

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class CFormData;
class CServerInstallSettings;

namespace e2e {

QString HtmlUnescape(QString text);

// The attributes of a tag's text, names in lower case, values unescaped.
QMap<QString, QString> Attributes(const QString& tagText);

struct SInput
{
    QString type;
    QString name;
    QString value;
};

// The page's first form: its action and its inputs, as a browser sees them.
struct SHtmlForm
{
    bool found = false;
    QString action;
    QList<SInput> inputs;

    const SInput* Find(const QString& name) const;
};

SHtmlForm ParseForm(const QString& html);

// The fields a browser posts for the form: the values given for their
// inputs, every other input as the page has it, and of the submit buttons
// only the one named "Submit".
QList<QPair<QString, QString>> FilledFields(const SHtmlForm& form, const QMap<QString, QString>& values);

// A form in the table layout with the text fields "name" and "comments" and
// a submit button; the fields go to the data file when asked, the form keeps
// its log, and with mail on it mails the owner.
std::unique_ptr<CFormData> BuildContactForm(const QString& name, bool dataFile, bool mail);

// The text of the element with that id (tags removed), or a null string.
QString ElementText(const QString& html, const QString& id);

// Rows of CSV text: quoted cells with doubled quotes, LF or CRLF line ends.
QList<QStringList> ParseCsv(const QString& text);

// One part of a mail: lower-case header names (unfolded, encoded words
// decoded) and the body decoded from its transfer encoding.
struct SMailPart
{
    QMap<QString, QString> headers;
    QByteArray body;
};

struct SMail
{
    QString file;
    QMap<QString, QString> headers; // lower-case names, unfolded, decoded
    QStringList headerNames;        // every header line's name, lower case, in order
    QString body;                   // decoded, of a mail of one part
    QList<SMailPart> parts;         // the parts of a multipart mail
};

// A mail as the sendmail stand-in kept it.
SMail ParseMail(const QString& path);

// The file name a part names in its Content-Disposition (RFC 2231's
// encoded form preferred), or a null string.
QString PartFileName(const SMailPart& part);

// A multipart/form-data body of text fields and files (name, file name,
// content); the boundary goes into the content type.
struct SUploadFile
{
    QString field;
    QString fileName;
    QByteArray content;
};
QByteArray MultipartBody(const QList<QPair<QString, QString>>& fields, const QList<SUploadFile>& files,
                         QByteArray* contentType);

// Generates the form into the folder with the script style (1 one script,
// else several); the generator's errors, empty when it succeeded. Its
// warnings go to warnings when given.
QString GenerateForm(CFormData* form, CServerInstallSettings* install, const QString& folder, int scriptStyle,
                     QString* warnings = nullptr);

// Every file generated from the form with the build tree's application
// settings (both script styles), by its path in the folder prefixed with
// the style; the generator's errors under "errors". The settings are reset
// afterwards.
QMap<QString, QByteArray> GeneratedFiles(CFormData& form);

// The first line where the texts differ, as "line: before | after"; empty
// when they are the same.
std::string FirstDifference(const QByteArray& before, const QByteArray& after);

// Each file added, gone or changed between two generations, with its first
// difference, one a line; empty when they are the same.
std::string ChangedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after);

// PHP's built-in server on a free local port over a folder, with sessions
// in a folder of their own and a sendmail stand-in that keeps each mail as
// a file.
class CPhpServer
{
public:
    CPhpServer(const QString& root, const QString& workFolder);
    ~CPhpServer();

    // A PHP script that sees every request first (PHP's router script): it
    // answers itself, or returns false to let the server serve the file.
    // Set before Start.
    void SetRouter(const QString& script) { m_router = script; }
    // A sendmail stand-in that reads each mail and fails, keeping nothing.
    // Set before Start.
    void SetFailingMail(bool fail) { m_failingMail = fail; }
    // A php.ini setting of the server ("post_max_size=64K"). Set before Start.
    void AddIniSetting(const QString& setting) { m_ini.append(setting); }
    // An empty text when the server answers, else why it does not.
    QString Start();
    quint16 Port() const { return m_port; }
    QString Url(const QString& pathAndQuery) const;
    QString SessionFolder() const;
    QString MailFolder() const;
    // What the server printed so far (its last few thousand characters).
    std::string Log();

private:
    QString m_root;
    QString m_work;
    QString m_router;
    QStringList m_ini;
    bool m_failingMail = false;
    quint16 m_port = 0;
    QString LogFile() const;

    std::unique_ptr<QProcess> m_process;
};

struct SHttpResponse
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    QString error;

    QByteArray Header(const QByteArray& name) const;
    // The value of the cookie of that name the answer sets, or a null array.
    QByteArray SetCookie(const QByteArray& name) const;
    QString Text() const { return QString::fromUtf8(body); }
};

using SHeaders = QList<QPair<QByteArray, QByteArray>>;

// One HTTP/1.0 request to the local port, sent from the address given (any
// address of the loopback range), redirects not followed.
SHttpResponse HttpRequest(quint16 port, const QByteArray& method, const QByteArray& target,
                          const SHeaders& headers = {}, const QByteArray& body = {},
                          const QHostAddress& from = QHostAddress(QStringLiteral("127.0.0.1")));

// A logged-in session of the administration page of the script at target
// ("/form.php"): its cookie and the page's token; a failed login is a test
// failure.
struct SAdminSession
{
    QByteArray cookie;
    QString token;
};
SAdminSession LogInToAdminPage(quint16 port, const QByteArray& target, const QString& user,
                               const QString& password);

// application/x-www-form-urlencoded text of the fields.
QByteArray FormBody(const QList<QPair<QString, QString>>& fields);

// The post of the administration page's login form shown in loginPage, with
// the user and password typed in (and the page's login token).
QByteArray AdminLoginBody(const SHttpResponse& loginPage, const QString& user, const QString& password);

// A test with a folder of its own, the build tree's application settings,
// and PHP's server (not yet started) over the folder "site" in it.
class CServedFormTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_dir;
    QString m_out;
    std::unique_ptr<CPhpServer> m_server;
};

// A private MariaDB server (runtime/tests/db_server.php) with one database
// and one user with a password; Query runs SQL as that user.
class CMariaDbServer
{
public:
    ~CMariaDbServer();

    // An empty text when the server runs, else why it does not.
    QString Start(const QString& folder);
    void Stop();

    QString Socket() const { return m_login.value(QStringLiteral("socket")).toString(); }
    QString Database() const { return m_login.value(QStringLiteral("database")).toString(); }
    QString User() const { return m_login.value(QStringLiteral("user")).toString(); }
    QString Password() const { return m_login.value(QStringLiteral("password")).toString(); }

    // The rows of the answer, each value as stored (NULL as a null string);
    // failures are test failures.
    QList<QStringList> Query(const QString& sql) const;
    // Drops every table of the database.
    void DropTables() const;

private:
    QString m_folder;
    QJsonObject m_login;
};

// The private MariaDB server the tests of one run share: started when first
// asked for, stopped when the run ends. Null, with the reason in error, when
// it does not run.
CMariaDbServer* SharedMariaDb(QString* error);

// Runs a Node script with a plan file and returns the JSON object it prints;
// failures of the run are test failures.
QJsonObject RunBrowserScript(const QString& script, const QJsonObject& plan, const QString& planFile);

} // namespace e2e
