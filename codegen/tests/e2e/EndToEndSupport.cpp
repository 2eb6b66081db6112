/*
 * Drives generated web forms the way a visitor and an owner would, for the end-to-end tests.
 * Builders make a contact form and write its scripts into a folder, CPhpServer serves that folder
 * with PHP's built-in server, and requests go in over a plain socket or through a Node browser
 * script. What comes back is read by small parsers for HTML, CSV, mail files and database rows.
 * Most helpers report trouble as a returned error string or a recorded test failure and then carry
 * on, so callers check the result. One database server and one browser worker are shared by the
 * whole test program and ended by googletest environments.
 */
#include "EndToEndSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "EmailSettings.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HandlingOptions.h"
#include "InstallSettings.h"
#include "ScriptgenTestSupport.h"
#include "ServerSideData.h"
#include "filetestutils.h"

namespace e2e {

// The ampersand has to come last. "&amp;lt;" stands for the literal text "&lt;"; replacing "&amp;"
// first would turn it into "&lt;" and the next step into "<", which unescapes twice.
QString HtmlUnescape(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#039;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Collects the quoted attributes of one tag under lower-case names, with entities in the values
// resolved. Attributes without a quoted value, such as a bare "checked", are not in the map, and a
// repeated name keeps its last value.
QMap<QString, QString> Attributes(const QString& tagText)
{
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:'([^']*)'|\"([^\"]*)\")"));
    QMap<QString, QString> attributes;
    auto it = attribute.globalMatch(tagText);
    while (it.hasNext()) {
        const auto m = it.next();
        // Only one of the two value groups takes part in a match. The start position tells which:
        // for value='' group 2 is empty but starts at 0 or later, while for value="x" it starts at
        // -1 and group 3 is used.
        attributes.insert(m.captured(1).toLower(),
                          HtmlUnescape(m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(3)));
    }
    return attributes;
}

// Returns the first input of that name, or null. The pointer leads into the form's own list, so it
// holds only while the form lives and its inputs are not changed.
const SInput* SHtmlForm::Find(const QString& name) const
{
    for (const SInput& input : inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Reads the first form of the page, up to the first closing form tag. Without one, the result
// keeps found as the type sets it and has no inputs. Only input tags are gathered; textarea and
// select elements do not appear in the list.
SHtmlForm ParseForm(const QString& html)
{
    SHtmlForm form;
    static const QRegularExpression formTag(QStringLiteral("<form\\b([^>]*)>(.*?)</form>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    const auto m = formTag.match(html);
    if (!m.hasMatch())
        return form;
    form.found = true;
    form.action = Attributes(m.captured(1)).value(QStringLiteral("action"));
    static const QRegularExpression inputTag(QStringLiteral("<input\\b([^>]*)>"),
                                             QRegularExpression::CaseInsensitiveOption);
    auto it = inputTag.globalMatch(m.captured(2));
    while (it.hasNext()) {
        const auto attributes = Attributes(it.next().captured(1));
        // An input without a type attribute counts as "text", as in HTML. A missing name or value
        // becomes an empty string, and FilledFields relies on the empty name to leave such inputs
        // out.
        form.inputs.append({attributes.value(QStringLiteral("type"), QStringLiteral("text")).toLower(),
                            attributes.value(QStringLiteral("name")),
                            attributes.value(QStringLiteral("value"))});
    }
    return form;
}

// Finds the element by its id and returns its plain text, or a null string when there is none. The
// text ends at the first closing tag of the same name, so the element should not contain another
// of its own kind: a div inside the wanted div would cut it short.
QString ElementText(const QString& html, const QString& id)
{
    const QRegularExpression element(QStringLiteral("<(\\w+)\\b[^>]*\\bid\\s*=\\s*['\"]") +
                                         QRegularExpression::escape(id) +
                                         QStringLiteral("['\"][^>]*>(.*?)</\\1>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const auto m = element.match(html);
    if (!m.hasMatch())
        return QString();
    QString text = m.captured(2);
    // Tags go before entities are resolved. In the other order, text shown to the visitor as
    // "&lt;b&gt;" would become "<b>" and then be removed as if it were markup.
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return HtmlUnescape(text).trimmed();
}

// Walks the text once, one character at a time, with a flag for being inside quotes, where commas
// and line breaks are ordinary text. For example, the line "a""b",c gives the two cells a"b and c.
// Empty lines give no row.
QList<QStringList> ParseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Tells an empty line from a row whose cells are empty. A line holding just "" has an empty
    // cell at its end but still counts as a row with one cell; without the flag it would vanish
    // like a blank line.
    bool rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Two quotes in a row inside a quoted cell stand for one quote, and the second is
            // skipped. This has to be tested before the single quote, which ends the quoted
            // stretch.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            rowStarted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
            rowStarted = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is taken as one line end. A CR or an LF alone ends a row as well.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            if (rowStarted || !cell.isEmpty()) {
                row << cell;
                rows << row;
            }
            row.clear();
            cell.clear();
            rowStarted = false;
        } else {
            cell += c;
            rowStarted = true;
        }
    }
    // The last row may lack a line end. For "a,b" the loop stops with "a" in the row and "b" still
    // in the cell, and both are stored here.
    if (rowStarted || !cell.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

// Builds the list of fields to post, in the order of the form's inputs. A given value replaces the
// one from the page, and the other named inputs keep theirs, so hidden fields travel along
// unchanged. Of the submit buttons without a given value, only the one named "Submit" is sent.
// Entries in values that match no input are ignored.
QList<QPair<QString, QString>> FilledFields(const SHtmlForm& form, const QMap<QString, QString>& values)
{
    QList<QPair<QString, QString>> fields;
    for (const SInput& input : form.inputs) {
        if (values.contains(input.name))
            fields.append({input.name, values.value(input.name)});
        else if (!input.name.isEmpty() && (input.type != QLatin1String("submit") || input.name == "Submit"))
            fields.append({input.name, input.value});
    }
    return fields;
}

// Builds a form with two text boxes and a submit button, and hands ownership to the caller. The
// dataFile and mail arguments switch the two kinds of processing on; the list of fields to save is
// filled in either way.
std::unique_ptr<CFormData> BuildContactForm(const QString& name, bool dataFile, bool mail)
{
    auto form = genfixtures::NewForm(name, false, true);
    genfixtures::AddTextBox(form.get(), QStringLiteral("name"), QStringLiteral("Name"), 150, 20);
    genfixtures::AddTextBox(form.get(), QStringLiteral("comments"), QStringLiteral("Comments"), 150, 60);
    genfixtures::AddButton(form.get(), eSubmitButton, QStringLiteral("Submit"), QStringLiteral("Send"), 150,
                           100);
    form->InitVisualStyleForAllElements();
    CServerSideData* data = form->GetServerSideData();
    data->SetFormProcessingOptions(0, mail ? 1 : 0, dataFile ? 1 : 0, 0);
    data->EnableLogging(1);
    if (mail) {
        CEmailInfo* owner = data->GetMail2OwnerObject();
        owner->SetEmailInfo(QString(), QStringLiteral("New submission"), QStringLiteral("Name: %name%\n"));
        owner->GetEmailAddresses()->AddEmail(QStringLiteral("Owner"), QStringLiteral("owner@example.com"));
        // The field signature is read from the form here and again for the data file, both after
        // the last control was added. A new control belongs above these calls, so that the
        // signatures are taken from the complete field list.
        data->SetFormToMailFieldSign(form->GetFieldListSignature());
    }
    CForm2File* file = data->GetForm2File();
    file->ClearAll();
    file->AddField2Save(QStringLiteral("name"));
    file->AddField2Save(QStringLiteral("comments"));
    file->SetFieldSignature(form->GetFieldListSignature());
    return form;
}

// ---------------------------------------------------------------------------
// Mails

namespace {

// "=?charset?B|Q?...?=" words of a header value, read as UTF-8.
QString DecodeHeader(const QString& value)
{
    // The trailing \s* takes in the white space after a word, because the gap between two
    // neighbouring encoded words is not part of the text: "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?="
    // reads "AB".
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?=\\s*"));
    QString decoded;
    qsizetype last = 0;
    auto it = word.globalMatch(value);
    while (it.hasNext()) {
        const auto m = it.next();
        decoded += value.mid(last, m.capturedStart() - last);
        QByteArray bytes = m.captured(3).toLatin1();
        // In the Q form an underscore means a space and "=XX" a byte in hex, so percent decoding
        // with "=" as its sign does the work. Underscores are replaced first, which keeps a real
        // one, written "=5F", intact: "a_b=5Fc" gives "a b_c".
        if (m.captured(2).compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0)
            bytes = QByteArray::fromBase64(bytes);
        else
            bytes = QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
        decoded += QString::fromUtf8(bytes);
        last = m.capturedEnd();
    }
    return decoded + value.mid(last);
}

// Joins lines split by a trailing "=" before the hex codes are decoded. "caf=C3=", a line break
// and "=A9" become "caf=C3=A9" and then the two UTF-8 bytes of one letter.
QByteArray DecodeQuotedPrintable(QByteArray text)
{
    text.replace("=\r\n", "").replace("=\n", "");
    return QByteArray::fromPercentEncoding(text, '=');
}

// Splits a message or part into its headers and its decoded body.
SMailPart ParsePart(const QByteArray& text, QStringList* names = nullptr)
{
    SMailPart part;
    static const QRegularExpression headEnd(QStringLiteral("\r?\n\r?\n"));
    // Latin-1 maps each byte to one character, so positions found in the string are also valid
    // byte positions in the original text. Reading it as UTF-8 here would shift them after the
    // first character outside ASCII.
    const QString asText = QString::fromLatin1(text);
    const auto end = headEnd.match(asText);
    // Without a blank line the whole text is taken as headers, and the body stays empty.
    const QByteArray head = end.hasMatch() ? text.left(end.capturedStart()) : text;
    QString current;
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A line that begins with a space or tab continues the header before it and is joined to
        // it with a single space. current holds that header's name, so it must keep its value
        // between turns of the loop.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !current.isEmpty()) {
            part.headers[current] += u' ' + QString::fromUtf8(line.trimmed());
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        current = QString::fromUtf8(line.left(colon).trimmed()).toLower();
        // The map keeps one value for each name, the last one read. The list of names keeps every
        // header line in its order, so a test can still see a header that occurs twice.
        if (names)
            names->append(current);
        part.headers[current] = QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    // Encoded words are decoded only once the continuation lines are joined, so that the gap
    // between two words on separate lines is seen and dropped by DecodeHeader.
    for (auto it = part.headers.begin(); it != part.headers.end(); ++it)
        it.value() = DecodeHeader(it.value());
    QByteArray body = end.hasMatch() ? text.mid(end.capturedEnd()) : QByteArray();
    const QString encoding = part.headers.value(QStringLiteral("content-transfer-encoding")).toLower();
    if (encoding == QLatin1String("quoted-printable"))
        body = DecodeQuotedPrintable(body);
    else if (encoding == QLatin1String("base64"))
        body = QByteArray::fromBase64(body);
    part.body = body;
    return part;
}

} // namespace

// Reads a stored mail into headers, text and parts. A mail that is not multipart, or names no
// boundary, has just its decoded body as UTF-8 with CR LF turned into LF. For a multipart mail the
// parts are split and decoded, and the text ones are joined into the body. A multipart inside a
// part is not split further.
SMail ParseMail(const QString& path)
{
    SMail mail;
    mail.file = QFileInfo(path).fileName();
    const SMailPart whole = ParsePart(ReadBytes(path), &mail.headerNames);
    mail.headers = whole.headers;
    const QString type = mail.headers.value(QStringLiteral("content-type"));
    static const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto m = boundary.match(type);
    if (!type.startsWith(QLatin1String("multipart/")) || !m.hasMatch()) {
        mail.body = QString::fromUtf8(whole.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return mail;
    }
    const QByteArray separator = "--" + m.captured(1).toLatin1();
    const QList<QByteArray> chunks = whole.body.split('\n');
    QByteArray current;
    bool inPart = false;
    // Text before the first separator is skipped, and so is what follows the closing one, since
    // both leave inPart false. A part is stored when the separator after it is met. For the lines
    // "--b", "Content-Type: text/plain", "", "Hi", "--b--" with CR LF ends, that gives one part
    // with the body "Hi".
    for (QByteArray line : chunks) {
        const QByteArray bare = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        if (bare == separator || bare == separator + "--") {
            if (inPart) {
                // The line break in front of a separator belongs to the separator, not to the
                // part. Left in place, it would add two bytes to an attachment and spoil a
                // comparison with the file that was sent.
                if (current.endsWith("\r\n"))
                    current.chop(2);
                mail.parts.append(ParsePart(current));
            }
            current.clear();
            inPart = bare == separator;
            continue;
        }
        if (inPart)
            current += line + '\n';
    }
    // The content type alone decides, so an attached text file ends up in the body too, after the
    // parts that come before it.
    for (SMailPart& part : mail.parts)
        if (part.headers.value(QStringLiteral("content-type")).startsWith(QLatin1String("text/")))
            mail.body += QString::fromUtf8(part.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return mail;
}

// Prefers the extended form filename*=UTF-8''a%20b.txt, which gives "a b.txt", over the quoted
// filename. The result is empty when the part names no file.
QString PartFileName(const SMailPart& part)
{
    const QString disposition = part.headers.value(QStringLiteral("content-disposition"));
    static const QRegularExpression encoded(QStringLiteral("filename\\*=UTF-8''([^;\\s]+)"));
    static const QRegularExpression plain(QStringLiteral("filename=\"([^\"]*)\""));
    const auto e = encoded.match(disposition);
    if (e.hasMatch())
        return QString::fromUtf8(QByteArray::fromPercentEncoding(e.captured(1).toLatin1()));
    const auto p = plain.match(disposition);
    return p.hasMatch() ? p.captured(1) : QString();
}

// Builds the body of a file upload and sets contentType, which must not be null, to the header
// value that goes with it. The two belong together, as the receiver can split the body only by the
// boundary named there. Fields come first, then files, and file content goes in byte for byte, so
// it must not contain the boundary.
QByteArray MultipartBody(const QList<QPair<QString, QString>>& fields, const QList<SUploadFile>& files,
                         QByteArray* contentType)
{
    const QByteArray boundary = "----bvnTestBoundary7MA4YWxkTrZu0gW";
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() +
                "\"\r\n\r\n" + value.toUtf8() + "\r\n";
    // The file name goes in as a browser sends it: quotes and line breaks
    // escaped as %22, %0D and %0A.
    for (const SUploadFile& file : files) {
        QByteArray fileName = file.fileName.toUtf8();
        fileName.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + file.field.toUtf8() +
                "\"; filename=\"" + fileName + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                file.content + "\r\n";
    }
    // Each separator has two dashes in front of the boundary, and the closing one has two more
    // behind it. The header value carries the boundary without these.
    body += "--" + boundary + "--\r\n";
    *contentType = "multipart/form-data; boundary=" + boundary;
    return body;
}

// Writes the scripts of a form into folder and returns an empty string on success or the error
// text. The folder and script style are stored in the options of install, so that object is
// changed and keeps them afterwards.
QString GenerateForm(CFormData* form, CServerInstallSettings* install, const QString& folder, int scriptStyle,
                     QString* warnings)
{
    CCodeGenOptions* options = install->GetCodegenOptions();
    options->SetOutputFolder(folder);
    options->SetScriptStyle(scriptStyle);
    options->InitForm(form, 0);
    CCodeGenFacade facade(form);
    CCodegenOutput output;
    const bool generated = facade.GenerateCode(install, &output);
    // Warnings are handed over before the error check, so the caller gets them from a failed
    // generation as well.
    if (warnings)
        *warnings = output.GetWarnings();
    if (!generated || output.IsErrorPresent())
        return QStringLiteral("generation failed: ") + output.GetErrors();
    return QString();
}

// Generates the form in script styles 1 and 2 and returns the content of every file that could be
// read. Keys are the style followed directly by the relative path, so "sub/a.php" in style 2
// becomes "2sub/a.php". Failures do not stop the run but are stored under "errors", where the
// caller has to look for them.
QMap<QString, QByteArray> GeneratedFiles(CFormData& form)
{
    QMap<QString, QByteArray> files;
    // As the program run from the build tree has them.
    if (!ApplyRuntimeSettings())
        files.insert(QStringLiteral("errors"), "no application settings");
    // The settings apply to the whole process, so they are put back on every way out of the
    // function.
    const auto reset = qScopeGuard([] { BvnResetSettings(); });
    for (int style : {1, 2}) {
        // Each style has a folder and install settings of its own, so nothing from the first can
        // show up in the second. The folder is deleted at the end of the turn, which is why the
        // files are read into memory here.
        QTemporaryDir folder;
        CServerInstallSettings install;
        const QString errors = GenerateForm(&form, &install, folder.path(), style);
        if (!errors.isEmpty())
            files.insert(QStringLiteral("errors"), errors.toUtf8());
        QDirIterator found(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString path = found.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                files.insert(QString::number(style) + QDir(folder.path()).relativeFilePath(path),
                             file.readAll());
        }
    }
    return files;
}

// Gives the first differing line as "number: before | after", counted from 1, with each side cut
// to 200 bytes. Lines past the end of the shorter text count as empty. If only a final line break
// differs, no line differs and the result is empty, though ChangedFiles still lists the path
// because it compares the bytes.
std::string FirstDifference(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> was = before.split('\n');
    const QList<QByteArray> is = after.split('\n');
    for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i)
        if (was.value(i) != is.value(i))
            return QString::number(i + 1).toStdString() + ": " + was.value(i).left(200).toStdString() +
                   " | " + is.value(i).left(200).toStdString();
    return {};
}

std::string ChangedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    std::string changed;
    // The paths of both sides are merged and sorted, so added and missing files are reported too
    // and the text has the same order in each run. An empty result means that both sets are equal.
    QStringList paths = before.keys() + after.keys();
    paths.removeDuplicates();
    paths.sort();
    for (const QString& path : std::as_const(paths)) {
        if (!before.contains(path))
            changed += path.toStdString() + ": added\n";
        else if (!after.contains(path))
            changed += path.toStdString() + ": gone\n";
        else if (before.value(path) != after.value(path))
            changed +=
                path.toStdString() + ": " + FirstDifference(before.value(path), after.value(path)) + "\n";
    }
    return changed;
}

// ---------------------------------------------------------------------------
// CPhpServer

CPhpServer::CPhpServer(const QString& root, const QString& workFolder) : m_root(root), m_work(workFolder) {}

// Ends PHP if Start got as far as creating the process: first a polite request with 5 seconds to
// comply, then a kill. The wait makes sure that the process is gone before its folders are
// removed.
CPhpServer::~CPhpServer()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString CPhpServer::SessionFolder() const
{
    return m_work + QStringLiteral("/sessions");
}

QString CPhpServer::MailFolder() const
{
    return m_work + QStringLiteral("/mails");
}

// Takes the path without a leading slash, since one is already there. The port is chosen in Start,
// so the address is of use only after that.
QString CPhpServer::Url(const QString& pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + pathAndQuery;
}

std::string CPhpServer::Log()
{
    return QString::fromUtf8(ReadBytes(LogFile())).right(6000).toStdString();
}

// The server writes a line for each request: into a file, since a pipe that
// nobody reads while a test waits on a browser fills up, and the server then
// stops in the middle of an answer.
QString CPhpServer::LogFile() const
{
    return m_work + QStringLiteral("/php-server.log");
}

// Starts PHP's server and waits until it says it is listening; returns an empty string then, or
// the reason it failed. The folder given as root must exist by this time, as PHP is started in it
// and serves from it.
QString CPhpServer::Start()
{
    QDir().mkpath(SessionFolder());
    QDir().mkpath(MailFolder());
    const QString sendmail = m_work + QStringLiteral("/sendmail.sh");
    // PHP pipes each mail into this script instead of a real mailer. The keeping script gives
    // every mail a file with a unique name, so that two mails never overwrite each other. The
    // refusing one reads its input to the end before failing, so that PHP can finish writing and
    // then sees the exit code.
    const QByteArray script = m_failingMail
                                  ? QByteArray("#!/bin/sh\n# Refuses each mail.\ncat > /dev/null\nexit 1\n")
                                  : "#!/bin/sh\n# Keeps each mail as a file.\nf=$(mktemp \"" +
                                        MailFolder().toUtf8() + "/mail-XXXXXX\") && cat > \"$f\"\n";
    if (!WriteBytes(sendmail, script) ||
        !QFile::setPermissions(sendmail, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("cannot write ") + sendmail;

    // A free port is only found by asking for one; another process may take
    // it before PHP listens there: PHP then says so and ends, and another
    // port is tried. The server listens once it says it started.
    for (int attempt = 0;; ++attempt) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        m_port = probe.serverPort();
        probe.close();

        // The log is appended to by every attempt. Remembering its size lets the checks below look
        // only at what this attempt wrote; an "Address already in use" from an earlier one would
        // otherwise be seen again.
        const qint64 logStart = QFileInfo(LogFile()).size();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setStandardOutputFile(LogFile(), QIODevice::Append);
        m_process->setWorkingDirectory(m_root);
        // The built-in server keeps compiled scripts and looks at their files
        // again only every two seconds: a test that generates the form anew
        // under a running server would be answered by the old scripts.
        QStringList arguments{QStringLiteral("-d"), QStringLiteral("opcache.revalidate_freq=0"),
                              QStringLiteral("-d"), QStringLiteral("sendmail_path=") + sendmail,
                              QStringLiteral("-d"), QStringLiteral("session.save_path=") + SessionFolder(),
                              QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                              QStringLiteral("-t"), m_root};
        // Extra settings are put in front of the fixed ones, the last of them first: a and b
        // become "-d b -d a" before the rest. The router script has no option of its own and so
        // has to follow all the others.
        for (const QString& setting : m_ini)
            arguments = QStringList{QStringLiteral("-d"), setting} + arguments;
        if (!m_router.isEmpty())
            arguments.append(m_router);
        m_process->start(QStringLiteral("php"), arguments);
        if (!m_process->waitForStarted(10000))
            return QStringLiteral("php: ") + m_process->errorString();
        const QByteArray started = "(http://127.0.0.1:" + QByteArray::number(m_port) + ") started";
        // A bound that only ends a wait that never will.
        QDeadlineTimer deadline(120000);
        for (;;) {
            const QByteArray said = ReadBytes(LogFile()).mid(logStart);
            if (said.contains(started))
                return QString();
            if (m_process->state() != QProcess::Running) {
                m_process->waitForFinished(5000);
                // The break leaves only the waiting loop, and the outer loop then asks for another
                // port. Attempts count from 0, so a port lost ten times is followed by an eleventh
                // and last start, whose failure is returned.
                if (ReadBytes(LogFile()).mid(logStart).contains("Address already in use") && attempt < 10)
                    break;
                return QStringLiteral("php stopped: ") + QString::fromStdString(Log());
            }
            if (deadline.hasExpired())
                return QStringLiteral("the PHP server did not start on port %1\n").arg(m_port) +
                       QString::fromStdString(Log());
            // Serves as the pause between two looks at the log, and ends early if PHP stops.
            m_process->waitForFinished(50);
        }
    }
}

// ---------------------------------------------------------------------------
// Plain HTTP

QByteArray SHttpResponse::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key == name.toLower())
            return value;
    return QByteArray();
}

// Gives the value of the named cookie without its attributes: "a=1; path=/" yields "1" for "a". If
// the answer sets the cookie more than once, the last one counts, as it does in a browser. The
// value is not percent-decoded.
QByteArray SHttpResponse::SetCookie(const QByteArray& name) const
{
    QByteArray found;
    for (const auto& [key, value] : headers) {
        if (key != "set-cookie")
            continue;
        const QByteArray pair = value.split(';').value(0).trimmed();
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0 && pair.left(equals) == name)
            found = pair.mid(equals + 1);
    }
    return found;
}

SHttpResponse HttpRequest(quint16 port, const QByteArray& method, const QByteArray& target,
                          const SHeaders& headers, const QByteArray& body, const QHostAddress& from)
{
    SHttpResponse response;
    QTcpSocket socket;
    if (!socket.bind(from, 0)) {
        response.error = QStringLiteral("cannot send from ") + from.toString();
        return response;
    }
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000)) {
        response.error = socket.errorString();
        return response;
    }
    // HTTP/1.0 with a closed connection keeps reading simple: the body ends where the connection
    // does, and the server may not send it in chunks, which this reader does not decode.
    QByteArray request = method + ' ' + target + " HTTP/1.0\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                         "\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    if (!body.isEmpty() || method == "POST")
        request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "\r\n" + body;
    socket.write(request);
    QByteArray answer;
    // Data may still be waiting after the server has closed the connection, hence the second
    // condition. The 30 seconds apply to each wait for more data, not to the whole answer.
    while (socket.state() == QAbstractSocket::ConnectedState || socket.bytesAvailable() > 0) {
        if (!socket.waitForReadyRead(30000) && socket.bytesAvailable() == 0)
            break;
        answer += socket.readAll();
    }
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end < 0) {
        response.error = QStringLiteral("no answer");
        return response;
    }
    const QList<QByteArray> lines = answer.left(end).split('\n');
    // "HTTP/1.0 303 See Other" gives 303. A first line without a number gives 0, which matches no
    // real status.
    response.status = lines.value(0).split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            response.headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    response.body = answer.mid(end + 4);
    return response;
}

// Encodes fields as a browser form post, keeping their order and any repeated names. "&" and "="
// inside a value are escaped, so they cannot be read as separators: a="x y" and b="1&2" give
// "a=x%20y&b=1%262".
QByteArray FormBody(const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Takes the login token out of the page and posts it back with the name and password. The pattern
// depends on the exact markup, with single quotes and the name before the value. If it does not
// match, an empty token is sent.
QByteArray AdminLoginBody(const SHttpResponse& loginPage, const QString& user, const QString& password)
{
    const QString token = QRegularExpression(QStringLiteral("name='bvn_login_token' value='([0-9a-f-]+)'"))
                              .match(loginPage.Text())
                              .captured(1);
    return FormBody({{QStringLiteral("bvn_admin_user"), user},
                     {QStringLiteral("bvn_admin_password"), password},
                     {QStringLiteral("bvn_login_token"), token}});
}

// Logs in with three requests: the login page for its token, the post that is answered with a
// redirect, and the admin page with the new cookie for the token that later actions need. target
// must have no query of its own, as one is appended. A failed step is recorded but the function
// goes on, so the session may come back with empty members.
SAdminSession LogInToAdminPage(quint16 port, const QByteArray& target, const QString& user,
                               const QString& password)
{
    const QByteArray page = target + "?bvn_adminpage=disp";
    SAdminSession session;
    const QByteArray body = AdminLoginBody(HttpRequest(port, "GET", page), user, password);
    const SHttpResponse done =
        HttpRequest(port, "POST", page, {{"Content-Type", "application/x-www-form-urlencoded"}}, body);
    EXPECT_EQ(done.status, 303) << done.Text().toStdString();
    for (const auto& [name, value] : done.headers)
        if (name == "set-cookie")
            session.cookie = value.split(';').value(0).trimmed();
    const QString shown = HttpRequest(port, "GET", page, {{"Cookie", session.cookie}}).Text();
    session.token =
        QRegularExpression(QStringLiteral("name='bvn_token' value='([0-9a-f]+)'")).match(shown).captured(1);
    EXPECT_FALSE(session.token.isEmpty()) << shown.left(3000).toStdString();
    return session;
}

// Prepares the folder, settings and server object, but neither creates the site folder nor starts
// PHP. A test first generates its form into m_out and then calls Start.
void CServedFormTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(ApplyRuntimeSettings()) << BVN_APP_SETTINGS_FILE;
    m_out = m_dir.filePath(QStringLiteral("site"));
    m_server = std::make_unique<CPhpServer>(m_out, m_dir.path());
}

void CServedFormTest::TearDown()
{
    // The server goes first, while its folders are still there; the temporary folder is removed
    // later, with the fixture itself.
    m_server.reset();
    BvnResetSettings();
}

// ---------------------------------------------------------------------------
// CMariaDbServer

CMariaDbServer::~CMariaDbServer()
{
    Stop();
}

// Runs the helper script, which starts the database server for folder and prints the login data as
// JSON. The server outlives the helper, so Stop is needed to end it. Output that is not a JSON
// object leaves the login empty and counts as a failure.
QString CMariaDbServer::Start(const QString& folder)
{
    m_folder = folder;
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral(BVN_E2E_DB_SERVER), QStringLiteral("start"), folder});
    if (!php.waitForFinished(120000))
        return QStringLiteral("the database server helper did not finish");
    m_login = QJsonDocument::fromJson(php.readAllStandardOutput()).object();
    if (php.exitCode() != 0 || m_login.isEmpty())
        return QStringLiteral("the database server did not start: ") +
               QString::fromUtf8(php.readAllStandardError());
    return QString();
}

void CMariaDbServer::Stop()
{
    // A filled login stands for a running server. It is cleared at the end, so the destructor does
    // nothing after an earlier call of Stop.
    if (m_login.isEmpty())
        return;
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral(BVN_E2E_DB_SERVER), QStringLiteral("stop"), m_folder});
    php.waitForFinished(60000);
    m_login = QJsonObject();
}

// Runs one statement through the command-line client and returns its rows without column names;
// NULL becomes a null string. A failure is recorded as a test failure and also returns an empty
// list, the same as a statement without rows.
QList<QStringList> CMariaDbServer::Query(const QString& sql) const
{
    QProcess client;
    // --no-defaults is accepted only as the first option. It keeps the settings files of the
    // machine from changing the login or the output format.
    client.start(QStringLiteral("mariadb"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + Socket(),
                  QStringLiteral("--user=") + User(), QStringLiteral("--password=") + Password(),
                  QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-N"),
                  QStringLiteral("-B"), Database(), QStringLiteral("-e"), sql});
    if (!client.waitForFinished(30000) || client.exitCode() != 0) {
        ADD_FAILURE() << "query failed: " << sql.toStdString() << "\n"
                      << client.readAllStandardError().toStdString();
        return {};
    }
    // Batch output: tab between values, one row a line, and in values "\\",
    // "\n", "\t" and "\0" for backslash, line feed, tab and NUL.
    QList<QStringList> rows;
    for (const QByteArray& line : client.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList row;
        for (const QByteArray& field : line.split('\t')) {
            if (field == "NULL") {
                row << QString();
                continue;
            }
            QByteArray value;
            // Escapes are resolved in one pass from left to right. Replacing them one kind after
            // another would misread an escaped backslash followed by the letter n as a line feed.
            for (qsizetype i = 0; i < field.size(); ++i) {
                if (field[i] != '\\' || i + 1 == field.size()) {
                    value += field[i];
                    continue;
                }
                const char next = field[++i];
                value += next == 'n' ? '\n' : next == 't' ? '\t' : next == '0' ? '\0' : next;
            }
            row << QString::fromUtf8(value);
        }
        rows << row;
    }
    return rows;
}

// Empties the database between tests that share a server. All names are read before the first
// table is dropped, and a backtick in a name is doubled, as quoting requires: a`b is written as
// `a``b`.
void CMariaDbServer::DropTables() const
{
    for (const QStringList& row : Query(QStringLiteral(
             "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()")))
        Query(QStringLiteral("DROP TABLE `") + row.value(0).replace(u'`', QStringLiteral("``")) + u'`');
}

namespace {

// Stops the shared database server once the run is over.
class CSharedMariaDbEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // The server has to stop before its folder is deleted, since it works on the files there
        // and the stop helper is given that folder.
        server.reset();
        folder.reset();
    }

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<CMariaDbServer> server;
    QString error;
    bool started = false;
};

// Registered while the program loads, before the tests run. googletest owns the object and deletes
// it, so this pointer is only for access.
CSharedMariaDbEnvironment* const g_sharedDb = static_cast<CSharedMariaDbEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new CSharedMariaDbEnvironment));

} // namespace

// Starts the database server on the first call, so a run without database tests never pays for it.
// A failed start is not tried again: each later call returns null and the same error at once. The
// pointer stays owned by the environment, and tables left by one test are seen by the next.
CMariaDbServer* SharedMariaDb(QString* error)
{
    if (!g_sharedDb->started) {
        g_sharedDb->started = true;
        g_sharedDb->folder = std::make_unique<QTemporaryDir>();
        g_sharedDb->server = std::make_unique<CMariaDbServer>();
        g_sharedDb->error = g_sharedDb->server->Start(g_sharedDb->folder->path());
    }
    *error = g_sharedDb->error;
    return g_sharedDb->error.isEmpty() ? g_sharedDb->server.get() : nullptr;
}

// ---------------------------------------------------------------------------
// The browser

namespace {

// What a browser run ended with and printed.
struct SBrowserRun
{
    // Stays at -1 until a run delivers an exit code, so a run that never started or broke off
    // cannot pass for a successful one.
    int code = -1;
    QByteArray printed;
    QByteArray errors;
};

// The Node and the Chromium the browser runs of one test program share
// (browser_worker.js): started with the first run, ended once the run of
// the tests is over. Each run works in a new context of that browser, so it
// finds no cookie, storage, cache or history of an earlier one; a Node and
// a browser started for each run cost more CPU time than most runs
// themselves.
class CBrowserWorkerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        if (!m_worker)
            return;
        // Closing its input tells the worker that no more jobs will come. It has 10 seconds to end
        // by itself before it is killed.
        m_worker->closeWriteChannel();
        if (!m_worker->waitForFinished(10000)) {
            m_worker->kill();
            m_worker->waitForFinished(5000);
        }
        m_worker.reset();
    }

    // The run of script with planFile in the worker; false when no worker
    // could be started (the run then needs a Node of its own).
    bool Run(const QString& modules, const QString& script, const QString& planFile, SBrowserRun* run)
    {
        if (!Started(modules))
            return false;
        const QJsonObject job{{QStringLiteral("script"), script}, {QStringLiteral("plan"), planFile}};
        // Jobs and answers are one line of JSON each. The compact format contains no line breaks,
        // so the one added here marks the end of the job.
        m_worker->write(QJsonDocument(job).toJson(QJsonDocument::Compact) + '\n');
        if (!ReadLine(180000)) {
            run->errors = m_worker->readAllStandardError();
            if (m_worker->state() == QProcess::Running)
                ADD_FAILURE() << "the browser run took longer than 3 minutes";
            else
                run->errors += "\nthe browser worker ended";
            // A worker that missed the time limit is not used again, since its late answer would
            // be taken for that of the next job. The next run starts a new one. The result is
            // still true: the script may have done part of its work, and false would make the
            // caller run it a second time.
            m_worker->kill();
            TearDown();
            return true;
        }
        const QJsonObject answer = QJsonDocument::fromJson(m_worker->readLine()).object();
        run->code = answer.value(QStringLiteral("code")).toInt(-1);
        run->printed = answer.value(QStringLiteral("stdout")).toString().toUtf8();
        run->errors =
            m_worker->readAllStandardError() + answer.value(QStringLiteral("stderr")).toString().toUtf8();
        return true;
    }

private:
    bool Started(const QString& modules)
    {
        // A running worker is kept as it is, so the modules folder matters only when a new one is
        // started.
        if (m_worker && m_worker->state() == QProcess::Running)
            return true;
        TearDown();
        m_worker = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NODE_PATH"), modules);
        m_worker->setProcessEnvironment(env);
        m_worker->start(QStringLiteral("node"),
                        {QStringLiteral(BVN_E2E_BROWSER_WORKER_SCRIPT), QStringLiteral(BVN_E2E_CHROMIUM)});
        // The worker announces itself with the line "ready". It is read here so that the first
        // line Run sees is the answer to its job.
        if (m_worker->waitForStarted(10000) && ReadLine(120000) && m_worker->readLine().trimmed() == "ready")
            return true;
        m_worker->kill();
        TearDown();
        return false;
    }

    // Whether a whole line came from the worker within ms milliseconds.
    bool ReadLine(int ms)
    {
        QDeadlineTimer deadline(ms);
        // Waits in steps of at most a second, so a worker that ended or a passed deadline is
        // noticed soon. The last check looks at the buffer once more, because a whole line may
        // have arrived just before the worker ended.
        while (!m_worker->canReadLine() && m_worker->state() == QProcess::Running && !deadline.hasExpired())
            m_worker->waitForReadyRead(1000);
        return m_worker->canReadLine();
    }

    std::unique_ptr<QProcess> m_worker;
};

CBrowserWorkerEnvironment* const g_browserWorker = static_cast<CBrowserWorkerEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new CBrowserWorkerEnvironment));

// The run in a Node of its own.
SBrowserRun RunInOwnNode(const QString& modules, const QString& script, const QString& planFile)
{
    SBrowserRun run;
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(env);
    node.start(QStringLiteral("node"), {script, planFile});
    if (!node.waitForStarted(10000)) {
        run.errors = "node: " + node.errorString().toUtf8();
        return run;
    }
    if (!node.waitForFinished(180000)) {
        // The process is killed and waited for, so that whatever it printed up to then can still
        // be read and shown with the failure.
        node.kill();
        node.waitForFinished(5000);
        ADD_FAILURE() << "the browser run took longer than 3 minutes";
    }
    run.code = node.exitCode();
    run.printed = node.readAllStandardOutput();
    run.errors = node.readAllStandardError();
    return run;
}

} // namespace

// Writes the plan to a file, runs the script with it and returns the JSON object the script
// printed. Its standard output must hold nothing else, or parsing fails and the result is empty.
// Problems are recorded as test failures and the result is returned all the same, so callers
// should expect missing keys.
QJsonObject RunBrowserScript(const QString& script, const QJsonObject& plan, const QString& planFile)
{
    EXPECT_TRUE(WriteBytes(planFile, QJsonDocument(plan).toJson()));
    // The environment variable takes precedence over the folder set at build time.
    const QString modules =
        qEnvironmentVariable("BVN_E2E_NODE_MODULES", QStringLiteral(BVN_E2E_NODE_MODULES));
    if (!QFileInfo::exists(modules + QStringLiteral("/playwright-core"))) {
        ADD_FAILURE() << "playwright-core is not installed in " << modules.toStdString()
                      << ": run ctest -R form_runtime_e2e_node_setup";
        return {};
    }
    SBrowserRun run;
    // Falls back to a separate Node only when no worker could be started. A script that failed
    // inside the worker is not repeated.
    if (!g_browserWorker->Run(modules, script, planFile, &run))
        run = RunInOwnNode(modules, script, planFile);
    const QJsonObject result = QJsonDocument::fromJson(run.printed.trimmed()).object();
    EXPECT_EQ(run.code, 0) << run.errors.toStdString() << run.printed.toStdString();
    EXPECT_FALSE(result.isEmpty()) << run.errors.toStdString() << run.printed.toStdString();
    if (result.contains(QStringLiteral("error")))
        ADD_FAILURE() << "browser run stopped: "
                      << result.value(QStringLiteral("error")).toString().toStdString()
                      << "\npage: " << result.value(QStringLiteral("pageText")).toString().toStdString();
    return result;
}

} // namespace e2e
