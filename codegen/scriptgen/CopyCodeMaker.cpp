/*
 * Builds the HTML that places a form on another page, as a header and body pair, as one joined
 * text, or as a sample page written to disk. MakeCode does the generating, and both GenerateCode
 * and GenerateSamplePage start from its two strings. The options write body markup through an
 * element writer, and the style sheets, script files and JavaScript which that writer gathers go
 * into the header afterwards. Failures of the sample page are reported through SampleFailed. The
 * iframe and link classes work alone and each return one element.
 */
#include "CopyCodeMaker.h"

#include <QFile>

#include "BVNConfigSettings.h"
#include "CodeGenControl.h"
#include "CopyCodeOptions.h"
#include "ElementCodeWriter.h"
#include "FolderFailure.h"
#include "FormData.h"
#include "HTMLCodeGen.h"
#include "IncludeHandlers.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {

const QString kTemplateName = QStringLiteral("sample-copy-code-page.html");
const QString kStyleSheetName = QStringLiteral("sample-copy-code-page.css");

// The first of "page", "page1" ... "page999" under root that does not exist.
bool FindNewSampleFolder(const QString& root, QString& folder)
{
    // The bare name is tried first, then the numbered ones, so with "page" and "page1" present the
    // result is "page2". A gap left by a deleted folder is used again. Nothing is created here,
    // and folder keeps its old value when all 1000 names are taken.
    for (int number = 0; number <= 999; ++number) {
        const QString name = number == 0 ? QStringLiteral("page") : QStringLiteral("page%1").arg(number);
        const QString candidate = CUtils::CombinePath(root, name);
        if (!CUtils::FolderExists(candidate)) {
            folder = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

// ----------------------------------------------------------- CCopyCodeMaker

bool CCopyCodeMaker::MakeCode(CCopyCodeOptions* options, QString& headerCode, QString& bodyCode)
{
    CHTMLCodeGen header;
    CHTMLCodeGen body;
    header.AddComment(options->GetHeaderComment());
    body.AddComment(options->GetBodyComment());

    // A maker without a context still generates: the writer is then given null for the form, the
    // script writer and the control.
    CFormData* form = m_pContext != nullptr ? m_pContext->GetFormData() : nullptr;
    IScriptWriter* scriptWriter = m_pContext != nullptr ? m_pContext->GetScriptWriter() : nullptr;
    ICodeGenControl* control = m_pContext != nullptr ? m_pContext->GetCodegenControl() : nullptr;
    CElementCodeGen writer(&body, form, 0, scriptWriter, control);
    // This has to run before the handlers below are asked for anything, because the writer gathers
    // includes and script code while the options generate. The body markup goes straight into
    // body, which the writer holds by pointer.
    options->GenerateCode(&writer);

    // The header gets style sheets first, then script files, then inline code, so that inline code
    // can call what the script files define.
    if (CCSSIncludeHandler* styleSheets = writer.GetCSSIncludeHandler())
        styleSheets->AddStyleSheetTags(&header);
    if (CJSIncludeHandler* scripts = writer.GetJSIncludeHandler())
        scripts->AddScriptTags(&header);
    if (writer.IsJavaScriptCodeAdded())
        header.AddJavaScriptCode(writer.GetJavaScriptCode());

    // Trimming makes a header of nothing but white space an empty string, which is what
    // GenerateCode tests before it joins the two parts.
    headerCode = header.GenerateCode().trimmed();
    bodyCode = body.GenerateCode().trimmed();
    return true;
}

bool CCopyCodeMaker::GenerateCode(CCopyCodeOptions* options, QString& result)
{
    QString headerCode;
    QString bodyCode;
    MakeCode(options, headerCode, bodyCode);
    // Code with nothing for the page's head (the iframe) starts at its own
    // first line.
    result = headerCode.isEmpty() ? bodyCode : headerCode + QStringLiteral("\r\n") + bodyCode;
    return true;
}

bool CCopyCodeMaker::GenerateSamplePage(CCopyCodeOptions* options, QString& pagePath)
{
    // Without the setting there is no template: never read one from the
    // current folder instead.
    const QString templatesFolder = CBVNConfigSettings::GetHTMLTemplatesFolder();
    if (templatesFolder.isEmpty())
        return SampleFailed(QStringLiteral("No folder of page templates is set, so the sample page has no "
                                           "template."));
    const QString templatePath = CUtils::CombinePath(templatesFolder, kTemplateName);
    QString page;
    QString error;
    // The template is read before any folder is made, so an unreadable template leaves no empty
    // sample folder behind.
    if (!CUtils::ReadFileToString(templatePath, page, &error))
        return SampleFailed(QStringLiteral("The template of the sample page %1 could not be read: %2")
                                .arg(templatePath, error));

    QString headerCode;
    QString bodyCode;
    MakeCode(options, headerCode, bodyCode);
    // Each marker is replaced wherever it occurs. A template that lacks one raises no error, and
    // its code is just left out of the page.
    page.replace(QStringLiteral("<!--header_code-->"), headerCode);
    page.replace(QStringLiteral("<!--bodyformlink-->"), bodyCode);
    if (options->IsSidebarFormRequired())
        page.replace(QStringLiteral("<!--sidebarformlink-->"), bodyCode);

    QString root;
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("SamplePage"), root))
        return SampleFailed(
            QStringLiteral("The sample page has no folder: there is no data folder of the user."));
    if (!FindNewSampleFolder(root, folder))
        return SampleFailed(
            QStringLiteral("The sample page has no folder: every name under %1 is taken.").arg(root));
    if (!CUtils::CreateFolder(folder))
        return SampleFailed(QStringLiteral("The folder %1 of the sample page could not be made: %2")
                                .arg(folder, BvnFolderFailure(folder)));
    const QString path = CUtils::CombinePath(folder, QStringLiteral("sample-page.html"));
    if (!CUtils::WriteTextFile(path, page, &error, true))
        return SampleFailed(QStringLiteral("The sample page %1 could not be written: %2").arg(path, error));

    pagePath = path;
    // The page still shows without its style sheet, so a failed copy is not
    // worth failing for.
    const QString styleSheet = CUtils::CombinePath(folder, kStyleSheetName);
    // QFile::copy does not overwrite, so a file already under this name has to go first.
    QFile::remove(styleSheet);
    QFile::copy(CUtils::CombinePath(templatesFolder, kStyleSheetName), styleSheet);
    return true;
}

bool CCopyCodeMaker::SampleFailed(const QString& message)
{
    // Without a context or a control the message is dropped, but the caller still gets false to
    // return.
    if (ICodeGenControl* control = m_pContext != nullptr ? m_pContext->GetCodegenControl() : nullptr)
        control->AddError(QString(), message);
    return false;
}

// ----------------------------------------------------------- CIFrameCodegen

QString CIFrameCodegen::GenerateCode()
{
    // Only the height reaches the iframe, as the width is fixed at 100%. A form 600 high gives
    // 700, and no form at all gives 100.
    int width = 0;
    int height = 0;
    if (m_pForm != nullptr)
        m_pForm->GetFormSize(&width, &height);

    CHTMLCodeGen html;
    html.StartTag(QStringLiteral("iframe"));
    html.AddAttribute(
        QStringLiteral("src"),
        CStringUtils::AddURLParameter(m_strAddress, QStringLiteral("bvn_from_iframe"), QStringLiteral("1")));
    html.AddAttribute(QStringLiteral("frameborder"), 0);
    html.AddAttribute(QStringLiteral("width"), QStringLiteral("100%"));
    html.AddAttribute(QStringLiteral("height"), height + 100);
    html.AddAttribute(QStringLiteral("allowtransparency"), QStringLiteral("true"));
    return html.GenerateCode();
}

// ------------------------------------------------------------- CLinkCodegen

QString CLinkCodegen::GenerateCode(const QString& address)
{
    CHTMLCodeGen html;
    html.StartTag(QStringLiteral("a"));
    html.AddAttribute(QStringLiteral("href"), address);
    html.AddText(QStringLiteral("Click here to open the form"));
    html.EndTag();
    return html.GenerateCode();
}
