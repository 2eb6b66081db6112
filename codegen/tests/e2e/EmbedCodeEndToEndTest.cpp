// The code a user is given to put a form on a page of their own site, end to
// end: a contact form is generated and served by PHP's built-in server, the
// code for it is pasted into a page of another origin, and Debian's Chromium
// (embed_browser.js) opens that page, finds the form where the code puts it,
// with the code's size, title and the page's variables, sends it and gets
// the thank-you page, with no script error on the page. The sample pages
// the dialogs open are checked the same way, and an imported form's code in
// the user's own page. One check goes over every generated page and every
// code (defined_calls_browser.js): each function called is defined.

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "CopyCodeOptions.h"
#include "CustomPageCode.h"
#include "EndToEndSupport.h"
#include "FileUpload.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormImport.h"
#include "FormSecurity.h"
#include "GenerationFixtures.h"
#include "HTMLPageGen.h"
#include "InstallSettings.h"
#include "OutputConfig.h"
#include "PreviewControl.h"
#include "ScriptButton.h"
#include "ServerSideData.h"
#include "Validation.h"
#include "filetestutils.h"
#include "qtprinters.h"

namespace {

using namespace e2e;

// The TLS end of the test's site (tls_front.js): https on every address of
// this computer at Port(), each request handed to the PHP server's port. Its
// certificate is made for the run by openssl and signed by nobody, so the
// browser is told to take it.
class CTlsFront
{
public:
    ~CTlsFront()
    {
        if (m_node.state() != QProcess::NotRunning) {
            m_node.kill();
            m_node.waitForFinished(10000);
        }
    }

    // An empty text once it serves, else why it does not.
    QString Start(const QString& folder, int upstreamPort)
    {
        const QString key = folder + QStringLiteral("/tls-key.pem");
        const QString certificate = folder + QStringLiteral("/tls-cert.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), certificate, QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return QStringLiteral("openssl made no certificate: ") +
                   QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        m_logFile = folder + QStringLiteral("/tls-front.log");
        m_node.start(QStringLiteral("node"), {QStringLiteral(BVN_E2E_TLS_FRONT_SCRIPT), key, certificate,
                                              QString::number(upstreamPort), m_logFile});
        // It prints its port once it listens.
        while (!m_node.canReadLine()) {
            if (!m_node.waitForReadyRead(60000))
                return QStringLiteral("the TLS front did not start: ") +
                       QString::fromLocal8Bit(m_node.readAllStandardError()) + m_node.errorString();
        }
        m_port = m_node.readLine().trimmed().toInt();
        return m_port > 0 ? QString() : QStringLiteral("the TLS front printed no port");
    }

    int Port() const { return m_port; }
    // The requests it passed on and their answers.
    QString Log() const { return QString::fromUtf8(ReadBytes(m_logFile)).right(6000); }

private:
    QProcess m_node;
    QString m_logFile;
    int m_port = 0;
};

class EmbedCodeEndToEndTest : public CServedFormTest
{
protected:
    CColorFactoryScope m_colors;
    CServerInstallSettings m_install;
    std::unique_ptr<CFormData> m_form;

    void SetUp() override
    {
        CServedFormTest::SetUp();
        m_form = NewContactForm();
        const QString errors = GenerateForm(m_form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString started = m_server->Start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    }

    static void SetThankYouPage(CFormData* form)
    {
        form->GetServerSideData()->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral(
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
                "<body><p id=\"thanks\">Thank you, %name%: %comments%</p></body></html>\n"));
    }

    // The three codes that show form name in a frame of the page they are
    // pasted into, each made by code and handed to pasted(what, code, the
    // browser run's frame and link).
    static void PasteFrameCodes(const QString& name, const std::function<QString(CCopyCodeOptions*)>& code,
                                const std::function<void(const QString&, const QString&, const QJsonObject&)>& pasted)
    {
        CJSEmbedCodeOptions script;
        script.SetHeight(500);
        pasted(QStringLiteral("script code"), code(&script),
               {{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_") + name + QStringLiteral(" iframe")}});
        CIFrameCodeOptions frame;
        frame.SetHeight(500);
        pasted(QStringLiteral("iframe code"), code(&frame), {{QStringLiteral("frame"), QStringLiteral("iframe")}});
        CPopupFormOptions popup;
        popup.SetSize(560, 500);
        pasted(QStringLiteral("pop-up code"), code(&popup),
               {{QStringLiteral("open"), QStringLiteral("a.bvn_") + name + QStringLiteral("_link")},
                {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}});
    }

    // The contact form with its thank-you page.
    static std::unique_ptr<CFormData> NewContactForm()
    {
        auto form = BuildContactForm(QStringLiteral("contact"), false, false);
        SetThankYouPage(form.get());
        return form;
    }

    // The code the copy-code dialog shows for the options, for the form on
    // the server (at folder/contact.php of the server).
    QString Code(CCopyCodeOptions* options, CFormData* form = nullptr, const QString& folder = QString(),
                 CServerInstallSettings* install = nullptr)
    {
        CCodegenOutput output;
        CCodeGenFacade facade(form ? form : m_form.get());
        QString code;
        facade.GenerateCode(options, m_server->Url(folder + QStringLiteral("contact.php")),
                            install ? install : &m_install, &output, code);
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        return code;
    }

    // The form imported from a page of the user's site, with a rule on its
    // name when asked, and the page; generated into folder (of the server's).
    std::unique_ptr<CFormData> ImportContactForm(const QString& folder, QString& original, bool rule = true)
    {
        original = QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title></head>\n"
            "<body><h1>Contact us</h1>\n<form name=\"contact\" action=\"send.cgi\" method=\"get\">\n"
            "<p>Name <input type=\"text\" name=\"name\"></p>\n"
            "<p>Comments <textarea name=\"comments\"></textarea></p>\n"
            "<p><input type=\"submit\" name=\"Submit\" value=\"Send\"></p>\n</form>\n"
            "<p>Our address</p></body></html>\n");
        // The page as the user imports it, from a folder of their own.
        const QString source = m_dir.filePath(QStringLiteral("contact-us.html"));
        QFile file(source);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(original.toUtf8()) > 0);
        file.close();
        auto form = std::make_unique<CFormData>();
        CFormParser parser;
        EXPECT_EQ(parser.ParseFile(source, QString(), form.get()), 1);
        EXPECT_TRUE(form->IsParsed());
        form->SetSeverSideProcessingReqd(1);
        CFormElement* name = form->GetElementContainer()->GetElementByName(QStringLiteral("name"));
        if (name && rule) {
            CValidationContainer* rules = name->GetValidationContainer();
            rules->GetAt(rules->AddValidation(eValidationReqdField, name))
                ->SetErrorString(QStringLiteral("Please tell your name"));
        }
        SetThankYouPage(form.get());
        const QString errors = GenerateForm(form.get(), &m_install, m_out + folder, 2);
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        return form;
    }

    // The page of the user's site: served by the same server under another
    // name, so of another origin than the form, with a variable of its own.
    QString PageUrl() const
    {
        return QStringLiteral("http://localhost:%1/contact-us.html?ref=mail").arg(m_server->Port());
    }

    // The form's full code for its installation at contact.php. The full
    // code needs the security checks off, as its page tells the user, and
    // the form installed again.
    void MakeFullFormCode(QString& code)
    {
        m_form->GetServerSideData()->GetSecurityData()->EnableSecurityValidations(false);
        const QString errors = GenerateForm(m_form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        CCodegenOutput output;
        CCodeGenFacade facade(m_form.get());
        ASSERT_TRUE(facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode,
                                                 m_server->Url(QStringLiteral("contact.php")), &m_install,
                                                 &output, code))
            << output.GetErrors().toStdString();
    }

    // The code pasted into a page of another site, opened and the form sent
    // in Chromium.
    QJsonObject Run(const QString& code, const QJsonObject& plan, const QString& planName)
    {
        WriteSitePage(
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>"
                           "</head><body><h1>Contact us</h1>\n") +
            code + QStringLiteral("\n<p>Our address</p></body></html>\n"));
        return Browse(PageUrl(), plan, planName);
    }

    void WriteSitePage(const QString& page)
    {
        QFile file(m_out + QStringLiteral("/contact-us.html"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(page.toUtf8()) > 0);
    }

    // The page at pageUrl opened, the form found as the plan says and sent.
    QJsonObject Browse(const QString& pageUrl, QJsonObject plan, const QString& planName)
    {
        plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
        plan[QStringLiteral("pageUrl")] = pageUrl;
        plan[QStringLiteral("fill")] =
            QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                        {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}};
        plan[QStringLiteral("click")] = QStringLiteral("[name=\"Submit\"]");
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_EMBED_BROWSER_SCRIPT), plan, m_dir.filePath(planName));
        EXPECT_TRUE(result.value(QStringLiteral("error")).toString().isEmpty())
            << QJsonDocument(result).toJson().toStdString() << m_server->Log();
        EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
            << QJsonDocument(result).toJson().toStdString();
        EXPECT_TRUE(result.value(QStringLiteral("missing")).toArray().isEmpty())
            << QJsonDocument(result).toJson().toStdString();
        EXPECT_TRUE(result.value(QStringLiteral("thanksText"))
                        .toString()
                        .contains(QStringLiteral("Thank you, Ann: Hello")))
            << QJsonDocument(result).toJson().toStdString() << m_server->Log();
        return result;
    }
};

double BoxValue(const QJsonObject& result, const char* name)
{
    return result.value(QStringLiteral("box")).toObject().value(QLatin1String(name)).toDouble();
}

// The recommended code: the form in the page, as high as the code says,
// with the page's own variables passed on when asked, and without them
// when not.
TEST_F(EmbedCodeEndToEndTest, ScriptCodeShowsTheFormInThePageAndSendsIt)
{
    for (const bool pass : {true, false}) {
        SCOPED_TRACE(pass ? "variables passed" : "variables kept");
        CJSEmbedCodeOptions options;
        options.EnableLoadFromURL(pass);
        options.SetHeight(380);
        const QJsonObject result =
            Run(Code(&options),
                QJsonObject{{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}},
                QStringLiteral("script-plan.json"));
        EXPECT_EQ(BoxValue(result, "height"), 380.0);
        EXPECT_GT(BoxValue(result, "width"), 420.0);
        const QString formUrl = result.value(QStringLiteral("formUrl")).toString();
        EXPECT_TRUE(formUrl.startsWith(m_server->Url(QStringLiteral("contact.php?bvn_from_iframe=1"))))
            << formUrl.toStdString();
        EXPECT_EQ(formUrl.contains(QStringLiteral("ref=mail")), pass) << formUrl.toStdString();
        EXPECT_TRUE(result.value(QStringLiteral("formText")).toString().contains(QStringLiteral("Comments")));
        EXPECT_EQ(result.value(QStringLiteral("pageUrl")).toString(), PageUrl());
    }
}

// The plain iframe and the form's own code pasted into the page: the form
// shows there and is sent.
TEST_F(EmbedCodeEndToEndTest, IFrameAndFullFormCodeShowTheFormAndSendIt)
{
    CIFrameCodeOptions frame;
    frame.SetHeight(390);
    const QJsonObject framed =
        Run(Code(&frame), QJsonObject{{QStringLiteral("frame"), QStringLiteral("iframe")}},
            QStringLiteral("iframe-plan.json"));
    EXPECT_EQ(BoxValue(framed, "height"), 390.0);
    EXPECT_TRUE(framed.value(QStringLiteral("formUrl"))
                    .toString()
                    .startsWith(m_server->Url(QStringLiteral("contact.php?bvn_from_iframe=1"))));

    QString code;
    ASSERT_NO_FATAL_FAILURE(MakeFullFormCode(code));
    const QJsonObject full =
        Run(code, QJsonObject{{QStringLiteral("inPage"), true}}, QStringLiteral("full-plan.json"));
    EXPECT_TRUE(full.value(QStringLiteral("formText")).toString().contains(QStringLiteral("Our address")));
}

// The full code of a form with the upload widget (which loads the form's
// jQuery), a script button and custom code written with $ and jQuery, pasted
// into a page of another site without a jQuery of its own and into one with
// its own, older jQuery and a plugin on it: the button's code and the custom
// code run with the form's jQuery (its version, its functions) on both, with
// no page error; the page without one keeps the form's as $ and jQuery for
// its own scripts, the other keeps its own jQuery, version and plugin; the
// form is sent.
TEST_F(EmbedCodeEndToEndTest, FullFormCodeRunsTheOwnersScriptsWithTheFormsJQuery)
{
    auto* docs = static_cast<CFileUploadEx*>(
        genfixtures::AddElement(m_form.get(), eFileUploadEx, QStringLiteral("docs"), 150, 140, 450, 240));
    docs->SetCaption(QStringLiteral("Documents"));
    docs->Initialize();
    // Written for the form's jQuery: escapeSelector is a function of its own
    // that an older one lacks.
    auto* button = static_cast<CGeneralButton*>(
        genfixtures::AddElement(m_form.get(), eGeneralButton, QStringLiteral("Check"), 150, 250, 250, 275));
    button->SetData(QStringLiteral("Check"), QStringLiteral("Check"),
                    QStringLiteral("'use strict';\nwindow.buttonSaw = [$.fn.jquery, jQuery.fn.jquery, "
                                   "$('[name=' + $.escapeSelector('name') + ']').val(), (function() { return this; })() === undefined];"));
    m_form->GetCustomClientsideCode()->SetCustomJS(QStringLiteral(
        "window.customSaw = [$.fn.jquery, jQuery.fn.jquery, typeof jQuery.escapeSelector];"));
    m_form->InitVisualStyleForAllElements();
    QString code;
    ASSERT_NO_FATAL_FAILURE(MakeFullFormCode(code));
    // The version of the jQuery the code loads for the form.
    static const QRegularExpression library(QStringLiteral("src=['\"][^'\"]*/(scripts/jquery[^'\"/]*\\.js)"));
    const QRegularExpressionMatch loads = library.match(code);
    ASSERT_TRUE(loads.hasMatch()) << code.toStdString();
    const QRegularExpressionMatch version = QRegularExpression(QStringLiteral("jQuery v([0-9.]+)"))
                                                .match(QString::fromUtf8(ReadBytes(m_out + u'/' + loads.captured(1))));
    ASSERT_TRUE(version.hasMatch());
    const QString forms = version.captured(1);
    const QString others = QString::fromUtf8(ReadBytes(QStringLiteral(BVN_E2E_OTHER_JQUERY)));
    ASSERT_TRUE(others.startsWith(QStringLiteral("/*! jQuery v1.12.4")));
    ASSERT_NE(forms, QStringLiteral("1.12.4"));
    {
        QFile copy(m_out + QStringLiteral("/site-jquery.js"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate) && copy.write(others.toUtf8()) > 0);
    }
    const QString owners = QStringLiteral(
        "<script>try { $('h1').addClass('owner'); jQuery('h1').addClass('again'); window.ownerRan = true; } "
        "catch (e) { window.ownerRan = String(e); }</script>");
    const QString sitesJQuery = QStringLiteral(
        "<script src=\"/site-jquery.js\"></script>\n"
        "<script>var hostJQuery = jQuery; jQuery.fn.hostPlugin = function() { return this.addClass('plugged'); };"
        "</script>\n");
    const QString useIt = QStringLiteral(
        "<script>jQuery(function($) { $('h1').hostPlugin(); });</script>\n");
    const QString formsCall = QStringLiteral("[window.buttonSaw, window.customSaw]");
    // The code keeps its own "use strict" (a function of it called plainly has no this).
    const QJsonArray formsSeen{QJsonArray{forms, forms, QStringLiteral("Ann"), true},
                               QJsonArray{forms, forms, QStringLiteral("function")}};
    const struct
    {
        const char* name;
        QString head;
        QString after;
        QString check;
        QJsonArray expected;
    } pages[] = {
        {"a page without jQuery", QString(), owners,
         QStringLiteral("[window.ownerRan, document.querySelector('h1').className, window.$ === window.jQuery, "
                        "window.jQuery && window.jQuery.fn.jquery]"),
         QJsonArray{true, QStringLiteral("owner again"), true, forms}},
        {"a page with its own jQuery", sitesJQuery, useIt,
         QStringLiteral("[window.jQuery === hostJQuery && window.$ === hostJQuery, jQuery.fn.jquery, "
                        "typeof jQuery.fn.hostPlugin, document.querySelector('h1').className]"),
         QJsonArray{true, QStringLiteral("1.12.4"), QStringLiteral("function"), QStringLiteral("plugged")}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        WriteSitePage(QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>") +
                      page.head + QStringLiteral("</head><body><h1>Contact us</h1>\n") + code +
                      QStringLiteral("\n<p>Our address</p>\n") + page.after + QStringLiteral("</body></html>\n"));
        const QJsonObject full =
            Browse(PageUrl(),
                   QJsonObject{{QStringLiteral("inPage"), true},
                               {QStringLiteral("before"),
                                QJsonObject{{QStringLiteral("fill"),
                                             QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")}}},
                                            {QStringLiteral("click"), QStringLiteral("[name=\"Check\"]")}}},
                               {QStringLiteral("check"),
                                QStringLiteral("[%1, %2]").arg(page.check, formsCall)}},
                   QStringLiteral("full-owners-jquery-plan.json"));
        EXPECT_EQ(full.value(QStringLiteral("checkValue")), QJsonValue(QJsonArray{page.expected, formsSeen}))
            << QJsonDocument(full).toJson().toStdString();
        EXPECT_TRUE(full.value(QStringLiteral("formText")).toString().contains(QStringLiteral("Our address")));
    }
}

// A form imported from a page of the user's site: its code, pasted into the
// head of that page, makes the page's own form check its fields and send to
// the processor, which shows the thank-you page.
TEST_F(EmbedCodeEndToEndTest, ImportedFormsCodeMakesThePagesFormCheckAndSend)
{
    QString original;
    m_form = ImportContactForm(QString(), original);
    ASSERT_FALSE(HasFailure());

    CCopyCodeParsedForm options;
    QString page = original;
    page.replace(QStringLiteral("</head>"), Code(&options) + QStringLiteral("\n</head>"));
    WriteSitePage(page);
    const QJsonObject result =
        Browse(PageUrl(),
               QJsonObject{{QStringLiteral("inPage"), true},
                           {QStringLiteral("invalidText"), QStringLiteral("Please tell your name")}},
               QStringLiteral("imported-plan.json"));
    EXPECT_TRUE(result.value(QStringLiteral("stayed")).toBool());
}

// Every page the program generates for a form (in several scripts and in
// one, with a confirmation page, in a page template, as its preview, and
// the thank-you page after each) and every code it gives to paste, with
// the sample pages, opened in Chromium and sent where it holds the form:
// each function their scripts call is defined by a script they load, and
// none of them has a script error.
TEST_F(EmbedCodeEndToEndTest, EveryPageAndCodeCallsOnlyFunctionsItsScriptsDefine)
{
    const QJsonObject fill{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                           {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}};
    const QString submit = QStringLiteral("[name=\"Submit\"]");
    QJsonArray pages;
    const auto add = [&](const QString& name, const QString& url, QJsonObject entry) {
        entry[QStringLiteral("name")] = name;
        entry[QStringLiteral("url")] = url;
        pages.append(entry);
    };
    const auto sent = [&](QJsonObject entry = {}) {
        entry[QStringLiteral("fill")] = fill;
        entry[QStringLiteral("click")] = submit;
        return entry;
    };
    const auto generate = [&](CFormData* form, const QString& folder, int scriptStyle,
                              CServerInstallSettings* kept = nullptr) {
        CServerInstallSettings install;
        const QString errors = GenerateForm(form, kept ? kept : &install, m_out + u'/' + folder, scriptStyle);
        EXPECT_TRUE(errors.isEmpty()) << folder.toStdString() << ": " << errors.toStdString();
    };

    // The form's own pages.
    add(QStringLiteral("several scripts"), m_server->Url(QStringLiteral("contact.php")), sent());
    auto single = NewContactForm();
    CServerInstallSettings singleInstall;
    generate(single.get(), QStringLiteral("single"), 1, &singleInstall);
    add(QStringLiteral("one script"), m_server->Url(QStringLiteral("single/contact.php")), sent());
    auto confirmed = NewContactForm();
    confirmed->GetServerSideData()->SetConfirmationPage(1);
    confirmed->GetServerSideData()->SetConfirmPageTemplate(QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Check</title></head><body>"
        "<p>%name%: %comments%</p>%_bvn_confirm_button_%</body></html>\n"));
    generate(confirmed.get(), QStringLiteral("confirmed"), 2);
    add(QStringLiteral("confirmation page"), m_server->Url(QStringLiteral("confirmed/contact.php")), sent());
    auto templated = NewContactForm();
    COutputConfig* output = templated->GetOutputConfig();
    output->SetPageTemplateRequired(1);
    output->SetPageTemplateContent(
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site"
                       "</title></head><body><h1>Our site</h1>\n") +
        CHTMLPageGen::GetTemplateReplacementCode() + QStringLiteral("\n</body></html>\n"));
    for (const int style : {1, 2}) {
        const QString folder = QStringLiteral("template%1").arg(style);
        generate(templated.get(), folder, style);
        add(QStringLiteral("page template, script style %1").arg(style),
            m_server->Url(folder + QStringLiteral("/contact.php")), sent());
    }
    // The preview, served from its own folder as the program serves it.
    auto previewed = NewContactForm();
    CPreviewControl preview(previewed.get());
    ASSERT_EQ(preview.Init(), 1);
    QString previewPage;
    ASSERT_EQ(preview.GeneratePreview(previewPage), 1) << preview.GetErrors().toStdString();
    CPhpServer previewServer(QFileInfo(previewPage).absolutePath(),
                             m_dir.filePath(QStringLiteral("preview-server")));
    const QString previewStarted = previewServer.Start();
    ASSERT_TRUE(previewStarted.isEmpty()) << previewStarted.toStdString();
    add(QStringLiteral("preview"), previewServer.Url(QFileInfo(previewPage).fileName()), sent());

    // The code to paste, each in a page of another origin.
    int written = 0;
    const auto pastedInto = [&](const QString& name, const QString& html, const QJsonObject& entry) {
        const QString file = QStringLiteral("code%1.html").arg(++written);
        QFile page(m_out + u'/' + file);
        EXPECT_TRUE(page.open(QIODevice::WriteOnly) && page.write(html.toUtf8()) > 0);
        add(name, QStringLiteral("http://localhost:%1/%2").arg(m_server->Port()).arg(file), entry);
    };
    const auto pasted = [&](const QString& name, const QString& code, const QJsonObject& entry) {
        pastedInto(name,
                   QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title></head>"
                       "<body><h1>Contact us</h1>\n") +
                       code + QStringLiteral("\n</body></html>\n"),
                   entry);
    };
    CJSEmbedCodeOptions script;
    script.SetHeight(380);
    CIFrameCodeOptions frame;
    frame.SetHeight(380);
    CPopupFormOptions popup;
    popup.SetSize(500, 410);
    CWindowPopupFormOptions window;
    window.SetSize(540, 450);
    pasted(QStringLiteral("script code"), Code(&script),
           sent({{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}}));
    pasted(QStringLiteral("iframe code"), Code(&frame),
           sent({{QStringLiteral("frame"), QStringLiteral("iframe")}}));
    pasted(QStringLiteral("pop-up code"), Code(&popup),
           sent({{QStringLiteral("open"), QStringLiteral("a.bvn_contact_link")},
                 {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}}));
    pasted(QStringLiteral("window pop-up code"), Code(&window),
           sent({{QStringLiteral("open"), QStringLiteral("a.bvn_wnd_contact_link")},
                 {QStringLiteral("window"), true}}));
    // The one script hands out the files the code loads.
    pasted(QStringLiteral("script code, one script"),
           Code(&script, single.get(), QStringLiteral("single/"), &singleInstall),
           sent({{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}}));
    pasted(QStringLiteral("pop-up code, one script"),
           Code(&popup, single.get(), QStringLiteral("single/"), &singleInstall),
           sent({{QStringLiteral("open"), QStringLiteral("a.bvn_contact_link")},
                 {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}}));
    {
        auto open = NewContactForm();
        open->GetServerSideData()->GetSecurityData()->EnableSecurityValidations(false);
        generate(open.get(), QStringLiteral("open"), 2);
        CCodegenOutput codeOutput;
        CCodeGenFacade facade(open.get());
        QString code;
        ASSERT_TRUE(facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode,
                                                 m_server->Url(QStringLiteral("open/contact.php")),
                                                 &m_install, &codeOutput, code))
            << codeOutput.GetErrors().toStdString();
        pasted(QStringLiteral("full form code"), code, sent());
    }
    for (const bool rule : {true, false}) {
        const QString folder = rule ? QStringLiteral("imported") : QStringLiteral("imported-plain");
        QString original;
        auto imported = ImportContactForm(u'/' + folder, original, rule);
        CCopyCodeParsedForm parsed;
        const QString code = Code(&parsed, imported.get(), folder + u'/');
        pastedInto(rule ? QStringLiteral("imported form's code")
                        : QStringLiteral("imported form's code without rules"),
                   QString(original).replace(QStringLiteral("</head>"), code + QStringLiteral("\n</head>")),
                   sent());
    }
    for (CCopyCodeOptions* options : std::initializer_list<CCopyCodeOptions*>{&script, &popup}) {
        CCodegenOutput sampleOutput;
        CCodeGenFacade facade(m_form.get());
        QString path;
        ASSERT_TRUE(facade.GenerateSamplePage(options, m_server->Url(QStringLiteral("contact.php")),
                                              &m_install, &sampleOutput, path))
            << sampleOutput.GetErrors().toStdString();
        add(QStringLiteral("sample page %1").arg(pages.size()), QUrl::fromLocalFile(path).toString(), {});
    }

    QJsonObject plan{{QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                     {QStringLiteral("pages"), pages}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_DEFINED_CALLS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("calls-plan.json")));
    const std::string dump = QJsonDocument(result).toJson().toStdString();
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined()) << dump << m_server->Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(result.value(QStringLiteral("consoleErrors")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(result.value(QStringLiteral("missing")).toArray().isEmpty()) << dump;
    const QJsonArray seen = result.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(seen.size(), pages.size()) << dump;
    for (const QJsonValue& value : seen) {
        const QJsonObject page = value.toObject();
        SCOPED_TRACE(page.value(QStringLiteral("name")).toString().toStdString());
        EXPECT_TRUE(page.value(QStringLiteral("error")).isUndefined()) << dump;
        const QJsonArray checks = page.value(QStringLiteral("checks")).toArray();
        EXPECT_FALSE(checks.isEmpty());
        for (const QJsonValue& check : checks) {
            EXPECT_TRUE(check.toObject().value(QStringLiteral("undefinedCalls")).toArray().isEmpty())
                << QJsonDocument(check.toObject()).toJson().toStdString();
        }
        // A page that holds the form is sent and answered (the confirmation
        // page asks to confirm first).
        if (page.contains(QStringLiteral("after"))) {
            EXPECT_TRUE(page.value(QStringLiteral("after")).toString().contains(QStringLiteral("Ann")))
                << dump;
        }
    }
}

// A page of another site with a jQuery and a plugin of its own, the page's
// script that uses them once the page is ready, and what tells they were kept.
const QString kHostJQuery = QStringLiteral("<script src=\"/scripts/jquery-1.7.2.min.js\"></script>\n"
                                           "<script>var hostJQuery = jQuery; jQuery.fn.hostPlugin = "
                                           "function() { return this.addClass('plugged'); };"
                                           "</script>\n");
const QString kUseHostJQuery = QStringLiteral("<script>jQuery(function($) { $('h1').hostPlugin(); "
                                              "window.hostKept = window.jQuery === hostJQuery && "
                                              "window.$ === hostJQuery && !!jQuery.fn.hostPlugin; "
                                              "});</script>\n");
const QString kHostJQueryKept =
    QStringLiteral("window.hostKept === true && document.querySelector('h1').className === 'plugged'");

// A page of another site with a jQuery and a plugin of its own: every code,
// pasted where its comment says (the pop-ups' scripts in the head), leaves
// them as they were (the plugin still runs, with no page error) and loads
// no library of its own, only the embedding script; the form is sent.
TEST_F(EmbedCodeEndToEndTest, CodesLeaveThePagesOwnJQueryAndPluginsAlone)
{
    CJSEmbedCodeOptions script;
    script.SetHeight(380);
    CIFrameCodeOptions frame;
    frame.SetHeight(380);
    CPopupFormOptions popup;
    popup.SetSize(500, 410);
    CWindowPopupFormOptions window;
    window.SetSize(540, 450);
    QString original;
    auto imported = ImportContactForm(QStringLiteral("/imported"), original);
    ASSERT_FALSE(HasFailure());
    CCopyCodeParsedForm parsed;
    const QString hostJQuery = kHostJQuery;
    const QString useIt = kUseHostJQuery;
    const struct
    {
        const char* name;
        QString code;
        QJsonObject plan;
        bool imported = false;
    } cases[] = {
        {"script code",
         Code(&script),
         {{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}}},
        {"iframe code", Code(&frame), {{QStringLiteral("frame"), QStringLiteral("iframe")}}},
        {"pop-up code",
         Code(&popup),
         {{QStringLiteral("open"), QStringLiteral("a.bvn_contact_link")},
          {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}}},
        {"window pop-up code",
         Code(&window),
         {{QStringLiteral("open"), QStringLiteral("a.bvn_wnd_contact_link")},
          {QStringLiteral("window"), true}}},
        {"imported form's code",
         Code(&parsed, imported.get(), QStringLiteral("imported/")),
         {{QStringLiteral("inPage"), true}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pop-ups' scripts go into the head, their link into the body.
        const qsizetype link = c.code.indexOf(QStringLiteral("<!--The following code is the Hyperlink"));
        const QString head = link > 0 ? c.code.left(link) : QString();
        const QString body = link > 0 ? c.code.mid(link) : c.code;
        QString page;
        if (c.imported) {
            page = QString(original).replace(QStringLiteral("</head>"),
                                             hostJQuery + c.code + QStringLiteral("\n</head>"));
            page.replace(QStringLiteral("</body>"), useIt + QStringLiteral("</body>"));
        } else {
            page = QStringLiteral(
                       "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>\n") +
                   hostJQuery + head + QStringLiteral("</head><body><h1>Contact us</h1>\n") + body +
                   QStringLiteral("\n") + useIt + QStringLiteral("</body></html>\n");
        }
        WriteSitePage(page);
        QJsonObject plan = c.plan;
        plan[QStringLiteral("check")] = kHostJQueryKept;
        const QJsonObject result = Browse(PageUrl(), plan, QStringLiteral("host-jquery-plan.json"));
        EXPECT_EQ(result.value(QStringLiteral("checkValue")), QJsonValue(true))
            << QJsonDocument(result).toJson().toStdString();
        // Nothing but the page's own jQuery and the embedding script (and
        // the imported form's validation scripts).
        for (const QJsonValue& loaded : result.value(QStringLiteral("loaded")).toArray()) {
            const QString url = loaded.toString();
            EXPECT_TRUE(url.startsWith(QStringLiteral("http://localhost:%1/scripts/jquery-1.7.2.min.js ")
                                           .arg(m_server->Port())) ||
                        url.contains(QStringLiteral("/jquery.zun.embed.js ")) ||
                        url.contains(QStringLiteral("/bvn_valid")))
                << url.toStdString();
        }
    }
}

// Forms that need more than one request, each through the script code, the
// iframe code, the pop-up box and the script code's sample page (opened from
// a file), in a page of another site, over http and over https, in Chromium
// as it comes (no cookie of the form's site reaches a frame of another
// site): the three pages of a survey, a form with a confirmation page, the
// upload widget and a captcha each get to their thank-you page with every
// value, with no page error and nothing that fails to load.
TEST_F(EmbedCodeEndToEndTest, FormsOfSeveralStepsWorkInEveryCodeFromAnotherSite)
{
    struct SForm
    {
        QString folder;
        std::unique_ptr<CFormData> form;
        QJsonArray steps;
        QStringList expected; // the texts after the clicks that must hold
        CServerInstallSettings install;
    };
    const auto fill = [](const QString& name, const QString& comments) {
        return QJsonObject{{QStringLiteral("[name=\"name\"]"), name},
                           {QStringLiteral("[name=\"comments\"]"), comments}};
    };
    const auto thanks = [](CFormData* form, const QString& text) {
        form->GetServerSideData()->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral(
                "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
                "<body><p id=\"thanks\">") +
                text + QStringLiteral("</p></body></html>\n"));
    };
    std::vector<SForm> forms(4);
    forms[0].folder = QStringLiteral("pages");
    forms[0].form = genfixtures::BuildThreePageForm();
    thanks(forms[0].form.get(), QStringLiteral("Thank you, %name% (%email%): %comments%"));
    forms[0].steps = {
        QJsonObject{{QStringLiteral("fill"),
                     QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                                 {QStringLiteral("[name=\"email\"]"), QStringLiteral("ann@example.com")}}},
                    {QStringLiteral("click"), QStringLiteral("#next_1")}},
        QJsonObject{{QStringLiteral("click"), QStringLiteral("#next_2")}},
        QJsonObject{{QStringLiteral("fill"),
                     QJsonObject{{QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}}},
                    {QStringLiteral("click"), QStringLiteral("#Submit")}}};
    forms[0].expected = {QStringLiteral("Tell us more"), QStringLiteral("Comments"),
                         QStringLiteral("Thank you, Ann (ann@example.com): Hello")};

    forms[1].folder = QStringLiteral("confirm");
    forms[1].form = BuildContactForm(QStringLiteral("contact"), false, false);
    forms[1].form->GetServerSideData()->SetConfirmationPage(1);
    forms[1].form->GetServerSideData()->SetConfirmPageTemplate(QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Check</title></head><body>"
        "<p>Please check: %name%, %comments%</p>%_bvn_confirm_button_%</body></html>\n"));
    thanks(forms[1].form.get(), QStringLiteral("Thank you, %name%: %comments%"));
    forms[1].steps = {
        QJsonObject{{QStringLiteral("fill"), fill(QStringLiteral("Ann"), QStringLiteral("Hello"))},
                    {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}},
        QJsonObject{{QStringLiteral("click"), QStringLiteral("[name=\"bvn_confirm\"]")}}};
    forms[1].expected = {QStringLiteral("Please check: Ann, Hello"), QStringLiteral("Thank you, Ann: Hello")};

    forms[2].folder = QStringLiteral("upload");
    forms[2].form = BuildContactForm(QStringLiteral("contact"), false, false);
    auto* docs = static_cast<CFileUploadEx*>(genfixtures::AddElement(
        forms[2].form.get(), eFileUploadEx, QStringLiteral("docs"), 150, 140, 450, 240));
    docs->SetCaption(QStringLiteral("Documents"));
    docs->Initialize();
    forms[2].form->InitVisualStyleForAllElements();
    thanks(forms[2].form.get(), QStringLiteral("Thank you, %name%: %comments% [%docs%]"));
    forms[2].steps = {QJsonObject{
        {QStringLiteral("files"),
         QJsonObject{{QStringLiteral("#docs_container input[type=file]"),
                      QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("plan.txt")},
                                             {QStringLiteral("size"), 300}}}}}},
        {QStringLiteral("wait"), QStringLiteral("#docs_container input[name=\"bvn_upload_docs[]\"]")},
        {QStringLiteral("fill"), fill(QStringLiteral("Ann"), QStringLiteral("Hello"))},
        {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}}};
    forms[2].expected = {QStringLiteral("Thank you, Ann: Hello [")};

    forms[3].folder = QStringLiteral("captcha");
    forms[3].form = BuildContactForm(QStringLiteral("contact"), false, false);
    genfixtures::AddElement(forms[3].form.get(), eCaptcha, QStringLiteral("captcha"), 150, 100, 350, 230);
    forms[3].form->InitVisualStyleForAllElements();
    thanks(forms[3].form.get(), QStringLiteral("Thank you, %name%: %comments%"));
    forms[3].steps = {
        QJsonObject{{QStringLiteral("fill"), fill(QStringLiteral("Ann"), QStringLiteral("Hello"))},
                    {QStringLiteral("captcha"),
                     QJsonObject{{QStringLiteral("input"), QStringLiteral("bvn_captcha_captcha")},
                                 {QStringLiteral("keyInput"), QStringLiteral("bvn_captcha_captcha_k")},
                                 {QStringLiteral("image"), QStringLiteral("img_captcha")}}},
                    {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}}};
    forms[3].expected = {QStringLiteral("Thank you, Ann: Hello")};

    for (SForm& f : forms) {
        const QString errors = GenerateForm(f.form.get(), &f.install, m_out + u'/' + f.folder, 2);
        ASSERT_TRUE(errors.isEmpty()) << f.folder.toStdString() << ": " << errors.toStdString();
    }

    // One browser run for each form over each protocol: its four codes.
    // Over https, the same site behind a TLS front.
    CTlsFront front;
    const QString frontStarted = front.Start(m_dir.path(), m_server->Port());
    ASSERT_TRUE(frontStarted.isEmpty()) << frontStarted.toStdString();
    QList<QJsonArray> chunks;
    QList<const SForm*> chunkForms;
    QList<bool> chunkSecure;
    int written = 0;
    for (const bool secure : {false, true}) {
        const QString scheme = secure ? QStringLiteral("https") : QStringLiteral("http");
        const int port = secure ? front.Port() : m_server->Port();
        const QString formSite = QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(port);
        const QString hostSite = QStringLiteral("%1://localhost:%2/").arg(scheme).arg(port);
        for (SForm& f : forms) {
            QJsonArray runs;
            const QString name = f.form->GetFormName();
            const QString url = formSite + f.folder + u'/' + name + QStringLiteral(".php");
            const auto code = [&](CCopyCodeOptions* options) {
                CCodegenOutput output;
                CCodeGenFacade facade(f.form.get());
                QString text;
                facade.GenerateCode(options, url, &f.install, &output, text);
                EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
                return text;
            };
            const auto run = [&](const QString& what, const QString& pageUrl, QJsonObject entry) {
                entry[QStringLiteral("name")] = f.folder + u' ' + what;
                entry[QStringLiteral("pageUrl")] = pageUrl;
                entry[QStringLiteral("steps")] = f.steps;
                runs.append(entry);
            };
            const auto pasted = [&](const QString& what, const QString& pasted, const QJsonObject& entry) {
                const QString file = QStringLiteral("host%1.html").arg(++written);
                WriteBytes(
                    m_out + u'/' + file,
                    (QStringLiteral(
                         "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>"
                         "</head><body><h1>Contact us</h1>\n") +
                     pasted + QStringLiteral("\n</body></html>\n"))
                        .toUtf8());
                run(what, hostSite + file, entry);
            };
            PasteFrameCodes(name, code, pasted);
            const QString container =
                QStringLiteral("#bvn_container_div_") + name + QStringLiteral(" iframe");
            CJSEmbedCodeOptions script;
            script.SetHeight(500);
            CCodegenOutput output;
            CCodeGenFacade facade(f.form.get());
            QString path;
            ASSERT_TRUE(facade.GenerateSamplePage(&script, url, &f.install, &output, path))
                << output.GetErrors().toStdString();
            run(QStringLiteral("sample page"), QUrl::fromLocalFile(path).toString(),
                {{QStringLiteral("frame"), container}});
            chunks.append(runs);
            chunkForms.append(&f);
            chunkSecure.append(secure);
        }
    }

    int uploads = 0;
    for (int c = 0; c < chunks.size(); ++c) {
        SCOPED_TRACE(chunkSecure.at(c) ? "https" : "http");
        const QJsonObject plan{{QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                               {QStringLiteral("sessionFolder"), m_server->SessionFolder()},
                               {QStringLiteral("ignoreHTTPSErrors"), chunkSecure.at(c)},
                               {QStringLiteral("runs"), chunks.at(c)}};
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_EMBED_STEPS_BROWSER_SCRIPT), plan,
                             m_dir.filePath(QStringLiteral("steps-plan%1.json").arg(c)));
        ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
            << QJsonDocument(result).toJson().toStdString() << m_server->Log();
        const QJsonArray seen = result.value(QStringLiteral("runs")).toArray();
        ASSERT_EQ(seen.size(), chunks.at(c).size());
        const SForm& f = *chunkForms.at(c);
        if (&f == &forms[2])
            uploads += static_cast<int>(seen.size());
        for (const QJsonValue& value : seen) {
            const QJsonObject one = value.toObject();
            SCOPED_TRACE(one.value(QStringLiteral("name")).toString().toStdString());
            const std::string dump = QJsonDocument(one).toJson().toStdString();
            EXPECT_TRUE(one.value(QStringLiteral("error")).isUndefined())
                << dump << (chunkSecure.at(c) ? front.Log().toStdString() : std::string());
            EXPECT_TRUE(one.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
            EXPECT_TRUE(one.value(QStringLiteral("missing")).toArray().isEmpty()) << dump;
            const QJsonArray texts = one.value(QStringLiteral("texts")).toArray();
            ASSERT_EQ(texts.size(), f.expected.size()) << dump;
            for (int t = 0; t < texts.size(); ++t)
                EXPECT_TRUE(texts.at(t).toString().contains(f.expected.at(t))) << dump;
        }
    }
    // Each upload reached the form's upload folder.
    EXPECT_EQ(QDir(m_out + QStringLiteral("/upload/formdata/uploads"))
                  .entryList({QStringLiteral("*plan.txt")}, QDir::Files)
                  .size(),
              uploads)
        << m_server->Log();
}

// The survey in a frame of a page of another site over http, where Chromium
// sends no cookie of the form's site: page 1, page 2, page 3, then back two
// entries of the history (to page 1), the name changed and sent. Her later
// pages cannot be brought back there; the page she gets says they must be
// filled in again, in every code that shows the form in a frame.
TEST_F(EmbedCodeEndToEndTest, PageSentAgainInAFrameOfAnotherSiteSaysItsLaterPagesMustBeFilledAgain)
{
    std::unique_ptr<CFormData> survey = genfixtures::BuildThreePageForm();
    CServerInstallSettings install;
    const QString errors = GenerateForm(survey.get(), &install, m_out + QStringLiteral("/pages"), 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString url = m_server->Url(QStringLiteral("pages/survey.php"));
    const auto code = [&](CCopyCodeOptions* options) {
        CCodegenOutput output;
        CCodeGenFacade facade(survey.get());
        QString text;
        facade.GenerateCode(options, url, &install, &output, text);
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        return text;
    };
    const QJsonArray steps{
        QJsonObject{{QStringLiteral("fill"),
                     QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                                 {QStringLiteral("[name=\"email\"]"), QStringLiteral("ann@example.com")}}},
                    {QStringLiteral("click"), QStringLiteral("#next_1")}},
        QJsonObject{{QStringLiteral("click"), QStringLiteral("#next_2")}},
        QJsonObject{{QStringLiteral("historyGo"), -2},
                    {QStringLiteral("fill"),
                     QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Anne")}}},
                    {QStringLiteral("click"), QStringLiteral("#next_1")}}};
    QJsonArray runs;
    const auto pasted = [&](const QString& what, const QString& text, QJsonObject entry) {
        const QString file = QStringLiteral("again-%1.html").arg(runs.size());
        WriteBytes(
            m_out + u'/' + file,
            (QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>"
                            "</head><body><h1>Survey</h1>\n") +
             text + QStringLiteral("\n</body></html>\n"))
                .toUtf8());
        entry[QStringLiteral("name")] = what;
        entry[QStringLiteral("pageUrl")] =
            QStringLiteral("http://localhost:%1/%2").arg(m_server->Port()).arg(file);
        entry[QStringLiteral("steps")] = steps;
        runs.append(entry);
    };
    PasteFrameCodes(survey->GetFormName(), code, pasted);
    const QJsonObject plan{{QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("sessionFolder"), m_server->SessionFolder()},
                           {QStringLiteral("runs"), runs}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_EMBED_STEPS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("again-plan.json")));
    ASSERT_TRUE(result.value(QStringLiteral("error")).isUndefined())
        << QJsonDocument(result).toJson().toStdString() << m_server->Log();
    const QJsonArray seen = result.value(QStringLiteral("runs")).toArray();
    ASSERT_EQ(seen.size(), runs.size());
    for (const QJsonValue& value : seen) {
        const QJsonObject one = value.toObject();
        SCOPED_TRACE(one.value(QStringLiteral("name")).toString().toStdString());
        const std::string dump = QJsonDocument(one).toJson().toStdString();
        EXPECT_TRUE(one.value(QStringLiteral("error")).isUndefined()) << dump << m_server->Log();
        EXPECT_TRUE(one.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
        const QJsonArray texts = one.value(QStringLiteral("texts")).toArray();
        ASSERT_EQ(texts.size(), 3) << dump;
        // Page 2, then page 3, as she goes; then page 2 again, with why it is empty.
        EXPECT_TRUE(texts.at(0).toString().contains(QStringLiteral("Tell us more"))) << dump;
        EXPECT_FALSE(
            texts.at(0).toString().contains(QStringLiteral("fill in this page and the next ones again")))
            << dump;
        EXPECT_TRUE(texts.at(1).toString().contains(QStringLiteral("Comments"))) << dump;
        EXPECT_TRUE(texts.at(2).toString().contains(QStringLiteral("Tell us more"))) << dump;
        EXPECT_TRUE(texts.at(2).toString().contains(QStringLiteral(
            "what you had entered on the pages after it, and the files attached there, could not be "
            "brought back here")))
            << dump;
    }
}

// The form's full code with a captcha pasted into a page of another site
// (security checks off, as its page asks) that has a jQuery and a plugin of
// its own: its picture loads, the form is sent with the code, and the page's
// jQuery and plugin are left as they were.
TEST_F(EmbedCodeEndToEndTest, FullFormCodeWithACaptchaLoadsItsPictureAndSends)
{
    auto form = BuildContactForm(QStringLiteral("contact"), false, false);
    genfixtures::AddElement(form.get(), eCaptcha, QStringLiteral("captcha"), 150, 100, 350, 230);
    form->InitVisualStyleForAllElements();
    SetThankYouPage(form.get());
    form->GetServerSideData()->GetSecurityData()->EnableSecurityValidations(false);
    CServerInstallSettings install;
    const QString errors = GenerateForm(form.get(), &install, m_out + QStringLiteral("/open"), 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    CCodegenOutput output;
    CCodeGenFacade facade(form.get());
    QString code;
    ASSERT_TRUE(facade.GenerateCopyPasteCode(CCodeGenFacade::eFullFormCode,
                                             m_server->Url(QStringLiteral("open/contact.php")), &install,
                                             &output, code))
        << output.GetErrors().toStdString();
    EXPECT_FALSE(code.contains(u'%')) << "no placeholder is left for a page to fill: " << code.toStdString();
    WriteSitePage(
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title>\n") +
        kHostJQuery + QStringLiteral("</head><body><h1>Contact us</h1>\n") + code +
        QStringLiteral("\n<p>Our address</p>\n") + kUseHostJQuery + QStringLiteral("</body></html>\n"));
    const QJsonObject run{
        {QStringLiteral("name"), QStringLiteral("full code")},
        {QStringLiteral("pageUrl"), PageUrl()},
        {QStringLiteral("check"), kHostJQueryKept},
        {QStringLiteral("steps"),
         QJsonArray{
             QJsonObject{{QStringLiteral("fill"),
                          QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                                      {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}}},
                         {QStringLiteral("captcha"),
                          QJsonObject{{QStringLiteral("input"), QStringLiteral("bvn_captcha_captcha")},
                                      {QStringLiteral("keyInput"), QStringLiteral("bvn_captcha_captcha_k")},
                                      {QStringLiteral("image"), QStringLiteral("img_captcha")}}},
                         {QStringLiteral("click"), QStringLiteral("[name=\"Submit\"]")}}}}};
    const QJsonObject plan{{QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("sessionFolder"), m_server->SessionFolder()},
                           {QStringLiteral("runs"), QJsonArray{run}}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_EMBED_STEPS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("full-captcha-plan.json")));
    const QJsonObject one = result.value(QStringLiteral("runs")).toArray().first().toObject();
    const std::string dump = QJsonDocument(result).toJson().toStdString() + m_server->Log();
    EXPECT_TRUE(one.value(QStringLiteral("error")).isUndefined()) << dump;
    EXPECT_TRUE(one.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(one.value(QStringLiteral("missing")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(one.value(QStringLiteral("texts"))
                    .toArray()
                    .first()
                    .toString()
                    .contains(QStringLiteral("Thank you, Ann: Hello")))
        << dump;
    EXPECT_EQ(one.value(QStringLiteral("checkValue")), QJsonValue(true)) << dump;
}

// The pop-up link: a box over the page with the code's title and size
// holding the form.
TEST_F(EmbedCodeEndToEndTest, PopupLinkShowsTheFormInABoxOverThePage)
{
    CPopupFormOptions options;
    options.SetTitle(QStringLiteral("Write to \"us\""));
    options.SetSize(500, 410);
    const QJsonObject result =
        Run(Code(&options),
            QJsonObject{{QStringLiteral("open"), QStringLiteral("a.bvn_contact_link")},
                        {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")},
                        {QStringLiteral("title"), QStringLiteral(".bvn_popup_title")}},
            QStringLiteral("popup-plan.json"));
    EXPECT_EQ(result.value(QStringLiteral("titleText")).toString(), QStringLiteral("Write to \"us\""));
    EXPECT_EQ(BoxValue(result, "width"), 500.0);
    EXPECT_EQ(BoxValue(result, "height"), 410.0);
    EXPECT_TRUE(result.value(QStringLiteral("formUrl"))
                    .toString()
                    .startsWith(m_server->Url(QStringLiteral("contact.php?bvn_from_iframe=1"))));
    EXPECT_EQ(result.value(QStringLiteral("pageUrl")).toString(), PageUrl());
}

// The window pop-up link: the form in a window of its own of the code's size.
TEST_F(EmbedCodeEndToEndTest, WindowPopupLinkOpensTheFormInAWindow)
{
    CWindowPopupFormOptions options;
    options.SetSize(540, 450);
    const QJsonObject result =
        Run(Code(&options),
            QJsonObject{{QStringLiteral("open"), QStringLiteral("a.bvn_wnd_contact_link")},
                        {QStringLiteral("window"), true}},
            QStringLiteral("window-plan.json"));
    EXPECT_EQ(BoxValue(result, "innerWidth"), 540.0);
    EXPECT_EQ(BoxValue(result, "innerHeight"), 450.0);
    EXPECT_EQ(result.value(QStringLiteral("formUrl")).toString(),
              m_server->Url(QStringLiteral("contact.php")));
}

// The sample pages the dialogs open: the form shows in the page and in
// its side bar, and is sent from there.
TEST_F(EmbedCodeEndToEndTest, SamplePagesShowTheFormAndSendIt)
{
    CJSEmbedCodeOptions script;
    script.SetHeight(380);
    CPopupFormOptions popup;
    popup.SetSize(500, 410);
    const struct
    {
        CCopyCodeOptions* options;
        QJsonObject plan;
    } cases[] = {
        {&script,
         QJsonObject{{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}}},
        {&popup, QJsonObject{{QStringLiteral("open"), QStringLiteral(".sample_sidebar a.bvn_contact_link")},
                             {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}}},
    };
    for (const auto& c : cases) {
        CCodegenOutput output;
        CCodeGenFacade facade(m_form.get());
        QString path;
        ASSERT_TRUE(facade.GenerateSamplePage(c.options, m_server->Url(QStringLiteral("contact.php")),
                                              &m_install, &output, path))
            << output.GetErrors().toStdString();
        const QJsonObject result =
            Browse(QUrl::fromLocalFile(path).toString(), c.plan, QStringLiteral("sample-plan.json"));
        EXPECT_GT(BoxValue(result, "height"), 370.0);
    }
}

} // namespace
