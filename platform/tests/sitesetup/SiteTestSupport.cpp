/*
 * Generates a form into a folder, serves it through PHP's built-in server and posts to it over
 * HTTP as a browser would. Install comes first: it sets the form name and the record's output
 * path, generates the code and starts the server through Restart. FormURL and Submit then rely on
 * that name and server. The other helpers stand alone: a server that answers from a script, a port
 * nobody listens on and a byte search through files.
 */
#include "SiteTestSupport.h"

#include <QDirIterator>
#include <QHostAddress>
#include <QStringEncoder>
#include <QTcpServer>
#include <gtest/gtest.h>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "filetestutils.h"

namespace sitetest {

using namespace e2e;

void CInstalledFormTest::Install(CFormData* form, const QString& sender, const QByteArray& router,
                                 int scriptStyle)
{
    m_formName = form->GetFormName();
    m_record.SetOutputPath(m_out);
    CCodeGenOptions* options = m_record.GetCodegenOptions();
    options->SetScriptStyle(scriptStyle);
    options->InitForm(form, 0);
    m_record.GetServerEmailSettings()->SetFromAddress(sender);
    m_record.ReInitCodeOutput();
    CCodeGenFacade facade(form);
    ASSERT_TRUE(facade.GenerateCode(m_record.GetInstallSettings(), m_record.GetCodeGenOutput()))
        << m_record.GetCodeGenOutput()->GetErrors().toStdString();
    // A fatal assertion inside Restart leaves only Restart, so without this check Install would go
    // on to commit the address of a server that never started.
    ASSERT_NO_FATAL_FAILURE(Restart(router));
    // Restart commits only for m_form; a form that the caller owns gets its URL recorded here.
    m_record.Commit(FormURL(), form);
}

void CInstalledFormTest::Restart(const QByteArray& router)
{
    m_server = std::make_unique<CPhpServer>(m_out, m_dir.path());
    if (!router.isEmpty()) {
        const QString script = m_dir.filePath(QStringLiteral("router.php"));
        ASSERT_TRUE(WriteBytes(script, router));
        m_server->SetRouter(script);
    }
    const QString error = m_server->Start();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    if (m_form)
        m_record.Commit(FormURL(), m_form.get());
}

QString CInstalledFormTest::FormURL() const
{
    return m_server->Url(m_formName + QStringLiteral(".php"));
}

void CInstalledFormTest::Submit(const QString& name, const QString& comments)
{
    const QByteArray target = '/' + m_formName.toUtf8() + ".php";
    const SHttpResponse page = HttpRequest(m_server->Port(), "GET", target);
    const SHtmlForm form = ParseForm(page.Text());
    ASSERT_TRUE(form.found) << page.Text().left(2000).toStdString();
    const QList<QPair<QString, QString>> fields =
        FilledFields(form, {{QStringLiteral("name"), name}, {QStringLiteral("comments"), comments}});
    const SHttpResponse done = HttpRequest(
        m_server->Port(), "POST", target,
        {{QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")}}, FormBody(fields));
    ASSERT_EQ(done.status, 200) << m_server->Log();
    ASSERT_TRUE(done.Text().contains(QStringLiteral("Thank you"))) << done.Text().toStdString();
}

CStubServer::CStubServer(const QString& folder, const QByteArray& script) : m_server(folder, folder)
{
    const QString router = folder + QStringLiteral("/stub-router.php");
    // EXPECT, not ASSERT: a fatal assertion returns from its function in a way a constructor does
    // not allow.
    EXPECT_TRUE(WriteBytes(router, script));
    m_server.SetRouter(router);
}

QString CStubServer::Start()
{
    return m_server.Start();
}

quint16 ClosedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port; as a result, 0 means that listening failed.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QStringList FilesHolding(const QString& folder, const QString& text)
{
    // The UTF-16 form carries no byte order mark, so it also matches in mid-file: "ab" is looked
    // for as 61 62 and as 61 00 62 00.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    const QByteArray wide = utf16(text);
    const QByteArray narrow = text.toUtf8();
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = ReadBytes(path);
        if (bytes.contains(narrow) || bytes.contains(wide))
            found.append(path);
    }
    return found;
}

} // namespace sitetest
