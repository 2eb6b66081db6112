#include "ParsedFormUpdater.h"

#include "CodeGenControl.h"
#include "ElementCodeWriter.h"
#include "ElementTagUpdater.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormStyle2.h"
#include "HTMLCodeGen.h"
#include "HandlingOptions.h"
#include "PageCharset.h"
#include "PageUpdater.h"
#include "ParseInfo.h"
#include "ScriptWriter.h"
#include "ServerSideData.h"
#include "StringArrayEx.h"
#include "StringTable.h"
#include "StyleWriters.h"
#include "Utils.h"

namespace {

constexpr unsigned kErrReadSourcePage = 2057;

// An attribute for the user's page. The value goes through the HTML
// attribute escaper: CHTMLCodeGen::CreateAttribute escapes for script code,
// not for markup.
QString PageAttribute(const QString& name, const QString& value)
{
    return name + QStringLiteral("=\"") + CHTMLCodeGen::EscapeAttributeValue(value) + u'"';
}

// The string table's text of id (or the built-in one) with each "%s"
// replaced, in order, by the next argument; arguments are not read again.
QString FormatResource(unsigned id, const QString& fallback, const QStringList& args)
{
    QString format = BvnLoadString(id);
    if (format.isEmpty())
        format = fallback;
    QString text;
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = format.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text += format.mid(from, at - from) + arg;
        from = at + 2;
    }
    return text + format.mid(from);
}

} // namespace

CParsedFormUpdater::CParsedFormUpdater(CFormCodeGenHelper* context)
    : CFormCodeMaker(context), m_pParseInfo(m_pForm->GetParseInfo()),
      m_pFileUpdater(new CFileUpdater(nullptr))
{
}

CParsedFormUpdater::~CParsedFormUpdater()
{
    delete m_pFileUpdater;
}

int CParsedFormUpdater::Update(QString& pageText)
{
    UpdateFormPage();
    return CommitToPage(pageText);
}

void CParsedFormUpdater::ReportError(const QString& message)
{
    if (m_pControl)
        m_pControl->AddError(QString(), message);
}

int CParsedFormUpdater::UpdateFormPage()
{
    CreateElementCodeGen();
    // Without the recorded offsets there is nothing to edit; the commit
    // reports the missing page.
    if (!m_pParseInfo)
        return 1;
    CFormParseInfo* info = m_pParseInfo;

    if (m_pForm->GetElementContainer()->IsValidationsPresent()) {
        AddValidatorCode();

        CHTMLCodeGen errorDiv;
        AddErrorSummaryDiv(&errorDiv, false);
        m_pFileUpdater->Insert(info->m_nFormTagStart, errorDiv.GenerateCode());

        CFormStyle2* style2 = m_pForm->GetFormStyle2();
        if (m_pForm->GetLooknFeelSupport() != eLookNFeelNone && style2) {
            CCSSCodeGen css(nullptr, nullptr);
            style2->GenerateErrorStringCSS(&css);
            CHTMLCodeGen styleTag;
            styleTag.StartTag(QStringLiteral("style"));
            styleTag.AddAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
            styleTag.AddText(css.GenerateCode());
            styleTag.EndTag();
            m_pFileUpdater->Insert(info->m_nFormTagStart, styleTag.GenerateCode());
        }
    }

    if (m_pForm->NeedServerSideProcessing()) {
        // The page becomes a format string of the processor.
        m_pFileUpdater->SetReplacePercentageSymbols(1);

        const QString action =
            PageAttribute(QStringLiteral("action"), m_pForm->GetVarNameSettings()->GetSelfSriptVar());
        if (info->m_nActionAttribPresent)
            m_pFileUpdater->Replace(info->m_nActionAttribStart, info->m_nActionAttribEnd, action);
        else
            m_pFileUpdater->Insert(info->m_nFormStartAttribs, u' ' + action);

        if (m_pForm->IsFileUploadPresent())
            SetMultipartPost();

        m_pFileUpdater->Insert(info->m_nFormStartAttribs,
                               u' ' +
                                   PageAttribute(QStringLiteral("accept-charset"), QStringLiteral("UTF-8")));

        // The security fields are written without the element writer: its
        // tags go to the maker's own tree, which never reaches the page, and
        // the user's page has no style-sheet rule that hides the trap input,
        // so it must carry an inline style of its own.
        CHTMLCodeGen hidden;
        AddSubmissionFlag(&hidden);
        CElementCodeGen* elementGen = m_pElementCodeGen;
        m_pElementCodeGen = nullptr;
        AddSecurityFields(&hidden);
        m_pElementCodeGen = elementGen;
        m_pFileUpdater->Insert(info->m_nFormTagEnd, hidden.GenerateCode());

        if (m_pForm->GetServerSideData()->IsShowConfirmPageEnabled())
            UpdateElementValues();
    }

    AddScriptIncludes();
    UpdateElementNames();
    return 1;
}

int CParsedFormUpdater::CommitToPage(QString& pageText)
{
    const QString path = m_pParseInfo ? m_pParseInfo->GetParsedSourcePagePath() : QString();
    QString source;
    QString readError;
    if (path.isEmpty() || !BvnReadHTMLPage(path, source, &readError)) {
        ReportError(FormatResource(kErrReadSourcePage,
                                   QStringLiteral("Error reading the source HTML file: %s \n %s"),
                                   {path, readError}));
        return 0;
    }
    pageText.clear();
    if (!m_pFileUpdater->CommitToString(source, pageText)) {
        ReportError(m_pFileUpdater->GetError());
        return 0;
    }
    // The edited page goes out in UTF-8 whatever set the user's page was
    // written in; its declaration must say so.
    BvnDeclareUtf8(pageText);
    return 1;
}

void CParsedFormUpdater::AddValidatorCode()
{
    CHTMLCodeGen script;
    AddValidationScript(&script);
    m_pFileUpdater->Insert(m_pParseInfo->m_nFormEnd, script.GenerateCode());
    WriteValidationScriptFile();
}

void CParsedFormUpdater::WriteValidationScriptFile()
{
    const QString formName = m_pForm->GetFormName();
    const QString text = QStringLiteral("function bvn_validate_") + formName + QStringLiteral("()\r\n{\r\n") +
                         MakeValidationScript() + QStringLiteral("\r\n}");
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("validation_files"), folder)) {
        ReportError(QStringLiteral("Failed creating folder for temp file"));
        return;
    }
    if (!CUtils::FolderExists(folder))
        CUtils::CreateFolder(folder);
    const QString file =
        CUtils::CombinePath(folder, QStringLiteral("bvn_validate_") + formName + QStringLiteral(".js"));
    if (!CUtils::WriteTextFile(file, text, nullptr, true)) {
        ReportError(QStringLiteral("Failed creating validation JS File!"));
        return;
    }
    if (m_pScriptWriter) {
        QString link;
        m_pScriptWriter->HandleJSFileInclude(file, link);
    }
}

void CParsedFormUpdater::SetMultipartPost()
{
    CFormParseInfo* info = m_pParseInfo;
    const QString method = PageAttribute(QStringLiteral("method"), QStringLiteral("post"));
    const QString enctype = PageAttribute(QStringLiteral("enctype"), QStringLiteral("multipart/form-data"));

    if (info->m_nEnctypeStart != 0 && info->m_nEnctypeEnd != 0)
        m_pFileUpdater->Replace(info->m_nEnctypeStart, info->m_nEnctypeEnd, enctype);
    else
        m_pFileUpdater->Insert(info->m_nFormStartAttribs, u' ' + enctype);

    // Files travel only in a post request, so the page's own method gives
    // way even when the form's setting already says post.
    if (info->m_nMethodAttribStart != 0 && info->m_nMethodAttribEnd != 0)
        m_pFileUpdater->Replace(info->m_nMethodAttribStart, info->m_nMethodAttribEnd, method);
    else
        m_pFileUpdater->Insert(info->m_nFormStartAttribs, u' ' + method);
}

void CParsedFormUpdater::UpdateElementValues()
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element)
            continue;
        CElementTagUpdater updater(m_pFileUpdater, m_pParseInfo, m_pScriptWriter);
        element->UpdateValue(&updater);
    }
}

void CParsedFormUpdater::AddScriptIncludes()
{
    const CStringArrayEx* links = GetIncludedJSLinks();
    if (!links)
        return;
    CHTMLCodeGen includes;
    for (const QString& link : *links)
        includes.IncludeJavaScriptFile(link);
    const QString code = includes.GenerateCode();
    if (!code.isEmpty())
        m_pFileUpdater->Insert(m_pParseInfo->m_nFormTagStart, code);
}

void CParsedFormUpdater::UpdateElementNames()
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element || !element->NeedNameUpdateInPage())
            continue;
        QString name;
        quint32 start = 0;
        quint32 end = 0;
        element->GetNameUpdateInfo(name, start, end);
        m_pFileUpdater->Replace(start, end, PageAttribute(QStringLiteral("name"), name));
    }
}
