/*
 * Builds the HTML of the administration page from style sheets, scripts, script lines and two body
 * sections gathered beforehand. GeneratePage adds the jQuery files and the page's own style sheet,
 * puts everything into one page and hands its code to the script writer, which gives back a
 * reference to it. All gathering has to be done before that call, and the call is meant for one
 * use, since it takes the sections' trees away from their writers.
 */
#include "AdminPageTemplate.h"

#include "FormData.h"
#include "FormLocale.h"
#include "HTMLCodeGen.h"
#include "HTMLPageGen.h"
#include "IncludeHandlers.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {

const QString kBrowserDownloadURL =
    QStringLiteral("https://www.microsoft.com/en-us/download/internet-explorer.aspx");

// The page reads this content under this name.
const QString kPageContentName = QStringLiteral("admin_page_templ");

// The name is escaped here once, for both the page title and the info bar. No form gives an empty
// name.
QString FormNameText(CFormData* form)
{
    return form ? CStringUtils::EscapeHTML(form->GetFormName(), false, false) : QString();
}

} // namespace

// Empty without a form or a locale. CAdminPageGen asks for it too, to mark the login form with the
// same language.
QString CAdminPageTemplate::GetLanguage() const
{
    CLocaleInfo* locale = m_pForm ? m_pForm->GetLocaleInfoW() : nullptr;
    return locale ? locale->GetLanguageTag() : QString();
}

CAdminPageTemplate::CAdminPageTemplate(CFormData* form, IScriptWriter* writer)
    : m_pForm(form), m_pScriptWriter(writer), m_pFirstSectionGen(new CHTMLCodeGen),
      m_pSecondSectionGen(new CHTMLCodeGen), m_pScriptIncludes(new CJSIncludeHandler(writer)),
      m_pStylesheetIncludes(new CCSSIncludeHandler(writer))
{
    // The page's scripts need a newer browser than the old ones still around.
    const QString link =
        QStringLiteral("Please use the <a href=\"%1\">latest version of Internet Explorer</a>")
            .arg(kBrowserDownloadURL);
    // The markup sits in a single-quoted script string, so the link text may hold double quotes
    // but no single ones. A version of "7.0" is read as 7 and shows the box, "8.0" does not. The
    // "#topbar" it appends to is the div that GeneratePage writes, so the two ids must stay the
    // same.
    AddScriptLine(QStringLiteral("if($.browser.msie && parseInt($.browser.version, 10) <= 7) \t"
                                 "{$('<div id=\"errorbox\">%1</div>').appendTo('#topbar');}")
                      .arg(link));
}

// The four helpers made in the constructor are owned here; the form and the script writer are not.
CAdminPageTemplate::~CAdminPageTemplate()
{
    delete m_pFirstSectionGen;
    delete m_pSecondSectionGen;
    delete m_pScriptIncludes;
    delete m_pStylesheetIncludes;
}

bool CAdminPageTemplate::IncludeStylesheet(const QString& path)
{
    return m_pStylesheetIncludes->IncludeScript(path, true);
}

bool CAdminPageTemplate::IncludeScriptFile(const QString& path)
{
    return m_pScriptIncludes->IncludeScript(path, true);
}

void CAdminPageTemplate::AddScriptLine(QString code)
{
    code = code.trimmed();
    // Line breaks on both sides keep neighbouring pieces apart, so a piece ending in a "//"
    // comment cannot swallow the next one.
    m_strScriptCode += QStringLiteral("\r\n") + code + QStringLiteral("\r\n");
}

bool CAdminPageTemplate::GeneratePage(QString& reference)
{
    const QString formName = FormNameText(m_pForm);
    CHTMLPageGen page;
    page.SetTitle(QStringLiteral("Form Admin Page: ") + formName);
    page.SetLanguage(GetLanguage());

    m_pScriptIncludes->IncludeScript(QStringLiteral("JQueryJSFile"), true);
    m_pScriptIncludes->IncludeScript(QStringLiteral("JQueryUIJSFile"), true);
    m_pStylesheetIncludes->IncludeScript(QStringLiteral("JQueryUI_StyleSheet"), true);
    QString cssFolder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("CSSFilesLocation"), cssFolder);
    IncludeStylesheet(CUtils::CombinePath(cssFolder, QStringLiteral("adminpage.css")));

    // The links are read after the last include above; a file included later would not reach this
    // page.
    for (const QString& link : m_pStylesheetIncludes->GetScriptLinks())
        page.AddStylePath(link);
    for (const QString& link : m_pScriptIncludes->GetScriptLinks())
        page.AddScriptPath(link);

    if (!m_strScriptCode.isEmpty()) {
        // jQuery runs a function passed to $() once the document is ready, so the gathered lines
        // can rely on elements such as "#topbar" that come later in the page.
        page.AddJSCodeInHeader(QStringLiteral("$(function()\r\n{\r\n") + m_strScriptCode.trimmed() +
                               QStringLiteral("\r\n});\r\n"));
    }

    CHTMLCodeGen* body = page.StartPage();
    // Attributes and text go to the tag opened last, so every StartTag needs its EndTag in reverse
    // order, as the notes behind them show.
    body->StartTag(QStringLiteral("div"));
    body->AddAttribute(QStringLiteral("id"), QStringLiteral("topbar"));
    body->StartTag(QStringLiteral("div"));
    body->AddAttribute(QStringLiteral("id"), QStringLiteral("infobar"));
    body->AddText(QStringLiteral("Admin page for form ") + formName + QStringLiteral(" | "));
    body->StartTag(QStringLiteral("a"));
    // A link that starts with "?" keeps the page's own address and replaces just the query, so it
    // works wherever the script is installed.
    body->AddAttribute(QStringLiteral("href"), QStringLiteral("?bvn_adminpage=disp&bvn_logout=yes"));
    body->AddText(QStringLiteral("Logout"));
    body->EndTag(); // a
    body->EndTag(); // infobar
    body->EndTag(); // topbar

    // A section writer hands its tree over once; a later detach gives null.
    if (CDummyTagGen* first = m_pFirstSectionGen->DetachBaseNode())
        body->PushBaseNode(first);
    if (CDummyTagGen* second = m_pSecondSectionGen->DetachBaseNode())
        body->PushBaseNode(second);

    // Without a writer there is nowhere to put the page, and the reference stays untouched. The
    // sections have been detached by then all the same.
    if (!m_pScriptWriter)
        return false;
    return m_pScriptWriter->IncludeContent(kPageContentName, page.GenerateCode(), reference, 0) != 0;
}

// Writes a form without a button of its own, followed by a link that submits it. The form id ties
// the two together, so it has to be unique on the page, and since it goes unescaped into a quoted
// script string it must not hold a single quote.
void AddCSVDownloadForm(CHTMLCodeGen* html, const QString& formId, const QString& action, bool withUploads,
                        const QString& linkText)
{
    html->StartTag(QStringLiteral("form"));
    html->AddAttribute(QStringLiteral("id"), formId);
    html->AddAttribute(QStringLiteral("action"), action);
    html->AddAttribute(QStringLiteral("method"), QStringLiteral("post"));
    // Browsers send a checkbox only when it is ticked, so the request carries attachments=yes or
    // no such field. With the input inside the label, a click on the text ticks it too.
    if (withUploads) {
        html->StartTag(QStringLiteral("label"));
        html->StartTag(QStringLiteral("input"));
        html->AddAttribute(QStringLiteral("type"), QStringLiteral("checkbox"));
        html->AddAttribute(QStringLiteral("name"), QStringLiteral("attachments"));
        html->AddAttribute(QStringLiteral("value"), QStringLiteral("yes"));
        // An input element has no content and no end tag in HTML, hence CloseTag here and EndTag
        // for the others.
        html->CloseTag(); // input
        html->AddText(QStringLiteral("Include file uploads"));
        html->EndTag(); // label
    }
    html->EndTag(); // form

    html->StartTag(QStringLiteral("a"));
    // This address leads nowhere, so a click only runs the onclick code. For the id "csv" that is
    // document.forms['csv'].submit().
    html->AddAttribute(QStringLiteral("href"), QStringLiteral("javascript:void(0);"));
    html->AddAttribute(QStringLiteral("onclick"),
                       QStringLiteral("document.forms['") + formId + QStringLiteral("'].submit()"));
    html->AddText(linkText);
    html->EndTag(); // a
}
