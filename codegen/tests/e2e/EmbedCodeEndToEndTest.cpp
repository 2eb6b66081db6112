// The code a user is given to put a form on a page of their own site, end to
// end: a contact form is generated and served by PHP's built-in server, the
// code for it is pasted into a page of another origin, and Debian's Chromium
// (embed_browser.js) opens that page, finds the form where the code puts it,
// with the code's size, title and the page's variables, sends it and gets
// the thank-you page, with no script error on the page. The sample pages
// the dialogs open are checked the same way.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "CopyCodeOptions.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "InstallSettings.h"
#include "ServerSideData.h"
#include "qtprinters.h"

namespace {

using namespace e2e;

class EmbedCodeEndToEndTest : public CServedFormTest
{
protected:
    CColorFactoryScope m_colors;
    CServerInstallSettings m_install;
    std::unique_ptr<CFormData> m_form;

    void SetUp() override
    {
        CServedFormTest::SetUp();
        m_form = BuildContactForm(QStringLiteral("contact"), false, false);
        m_form->GetServerSideData()->SetThankYouPage(
            eThankYouPageContent,
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Thanks</title></head>"
                           "<body><p id=\"thanks\">Thank you, %name%: %comments%</p></body></html>\n"));
        const QString errors = GenerateForm(m_form.get(), &m_install, m_out, 2);
        ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
        const QString started = m_server->Start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    }

    // The code the copy-code dialog shows for the options, for the form on
    // the server.
    QString Code(CCopyCodeOptions* options)
    {
        CCodegenOutput output;
        CCodeGenFacade facade(m_form.get());
        QString code;
        facade.GenerateCode(options, m_server->Url(QStringLiteral("contact.php")), &m_install, &output, code);
        EXPECT_FALSE(output.IsErrorPresent()) << output.GetErrors().toStdString();
        return code;
    }

    // The page of the user's site: served by the same server under another
    // name, so of another origin than the form, with a variable of its own.
    QString PageUrl() const
    {
        return QStringLiteral("http://localhost:%1/contact-us.html?ref=mail").arg(m_server->Port());
    }

    // The code pasted into a page of another site, opened and the form sent
    // in Chromium.
    QJsonObject Run(const QString& code, const QJsonObject& plan, const QString& planName)
    {
        const QString page =
            QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>Our site</title></head>"
                           "<body><h1>Contact us</h1>\n") +
            code + QStringLiteral("\n<p>Our address</p></body></html>\n");
        QFile file(m_out + QStringLiteral("/contact-us.html"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(page.toUtf8()) > 0);
        file.close();
        return Browse(PageUrl(), plan, planName);
    }

    // The page at pageUrl opened, the form found as the plan says and sent.
    QJsonObject Browse(const QString& pageUrl, QJsonObject plan, const QString& planName)
    {
        plan[QStringLiteral("chromium")] = QStringLiteral(BVN_E2E_CHROMIUM);
        plan[QStringLiteral("pageUrl")] = pageUrl;
        plan[QStringLiteral("fill")] = QJsonObject{{QStringLiteral("[name=\"name\"]"), QStringLiteral("Ann")},
                                                   {QStringLiteral("[name=\"comments\"]"), QStringLiteral("Hello")}};
        plan[QStringLiteral("click")] = QStringLiteral("[name=\"Submit\"]");
        const QJsonObject result =
            RunBrowserScript(QStringLiteral(BVN_E2E_EMBED_BROWSER_SCRIPT), plan, m_dir.filePath(planName));
        EXPECT_TRUE(result.value(QStringLiteral("error")).toString().isEmpty())
            << QJsonDocument(result).toJson().toStdString() << m_server->Log();
        EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty())
            << QJsonDocument(result).toJson().toStdString();
        EXPECT_TRUE(result.value(QStringLiteral("thanksText")).toString().contains(
            QStringLiteral("Thank you, Ann: Hello")))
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
            Run(Code(&options), QJsonObject{{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}},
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

// The pop-up link: a box over the page with the code's title and size
// holding the form.
TEST_F(EmbedCodeEndToEndTest, PopupLinkShowsTheFormInABoxOverThePage)
{
    CPopupFormOptions options;
    options.SetTitle(QStringLiteral("Write to \"us\""));
    options.SetSize(500, 410);
    const QJsonObject result = Run(Code(&options),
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
    const QJsonObject result = Run(Code(&options),
                                   QJsonObject{{QStringLiteral("open"), QStringLiteral("a.bvn_wnd_contact_link")},
                                               {QStringLiteral("window"), true}},
                                   QStringLiteral("window-plan.json"));
    EXPECT_EQ(BoxValue(result, "innerWidth"), 540.0);
    EXPECT_EQ(BoxValue(result, "innerHeight"), 450.0);
    EXPECT_EQ(result.value(QStringLiteral("formUrl")).toString(), m_server->Url(QStringLiteral("contact.php")));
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
        {&script, QJsonObject{{QStringLiteral("frame"), QStringLiteral("#bvn_container_div_contact iframe")}}},
        {&popup, QJsonObject{{QStringLiteral("open"), QStringLiteral(".sample_sidebar a.bvn_contact_link")},
                             {QStringLiteral("frame"), QStringLiteral(".bvn_popup_box iframe")}}},
    };
    for (const auto& c : cases) {
        CCodegenOutput output;
        CCodeGenFacade facade(m_form.get());
        QString path;
        ASSERT_TRUE(facade.GenerateSamplePage(c.options, m_server->Url(QStringLiteral("contact.php")), &m_install,
                                              &output, path))
            << output.GetErrors().toStdString();
        const QJsonObject result =
            Browse(QUrl::fromLocalFile(path).toString(), c.plan, QStringLiteral("sample-plan.json"));
        EXPECT_GT(BoxValue(result, "height"), 370.0);
    }
}

} // namespace
