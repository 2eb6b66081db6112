#include "CodeGenFacade.h"

#include <QDir>
#include <QRegularExpression>

#include <array>

#include "Captcha.h"
#include "CodegenOutput.h"
#include "CopyCodeMaker.h"
#include "ElementRename.h"
#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPageCodeGen.h"
#include "FormStyleCodeGen.h"
#include "InstallSettings.h"
#include "InvalidArgException.h"
#include "JustFormWriters.h"
#include "MultiScriptWriter.h"
#include "PHPCoder.h"
#include "PreviewGenerator.h"
#include "ProcessorModules.h"
#include "ScriptWriter.h"
#include "SingleScriptWriter.h"
#include "StringUtils.h"

namespace {

const int kNumModules = 18;

// Processing position -> module index. The server-side validations run first,
// the form page and style sheet after the processing modules, the main
// configuration last so that it sees everything the others registered.
const std::array<int, kNumModules> kProcessingOrder = {3,  4,  5,  6,  15, 7, 8,  9,  12,
                                                       13, 10, 11, 14, 0,  2, 16, 17, 1};

// Names become HTML names, script variables and PHP keys: a name outside the
// character rules could break the generated code, so nothing is generated
// for a document that holds one. Documents from elsewhere are not checked
// when they load, so the check is made here. Each bad name is one error.
bool CheckNames(CFormData* form, CCodegenOutput* output)
{
    CFormDataValidator validator;
    bool valid = true;
    const QString formName = form->GetFormName();
    if (!validator.ValidateName(formName)) {
        output->AddError(QStringLiteral("The form name \"%1\" is not valid: a name holds only letters, "
                                        "digits and '_' and does not start with a digit.")
                             .arg(formName));
        valid = false;
    }
    CFormElementContainer* elements = form->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        const QString name = elements->GetElementAt(i)->GetName();
        if (!name.isEmpty() && !validator.ValidateName(name)) {
            output->AddError(QStringLiteral("The element name \"%1\" is not valid: a name holds only "
                                            "letters, digits and '_' and does not start with a digit.")
                                 .arg(name));
            valid = false;
        }
    }
    return valid;
}

// The folder a run writes into, for the length of the run: an empty folder
// is the form's own default folder and a relative one lies under it (never
// in the process's current folder, nor at the file system's root, which an
// empty folder joined with "images" would name), so that its folders can be
// made and every produced file is recorded in full. The folder as set comes
// back afterwards; the document keeps what the user wrote.
class COutputFolderScope
{
public:
    COutputFolderScope(CCodeGenOptions* options, const QString& formName)
        : m_pOptions(options), m_strFolder(options->GetOutputFolder())
    {
        const QString folder = CCodeGenOptions::ResolveOutputFolder(m_strFolder, formName, &m_strProblem);
        if (folder.isEmpty())
            return;
        if (QDir(folder).isRoot()) {
            m_strProblem = QStringLiteral("The output folder \"%1\" is the root of the file system: "
                                          "choose a folder of its own for the generated code.")
                               .arg(m_strFolder);
            return;
        }
        if (folder != m_strFolder)
            m_pOptions->SetOutputFolder(folder);
    }
    ~COutputFolderScope() { m_pOptions->SetOutputFolder(m_strFolder); }
    COutputFolderScope(const COutputFolderScope&) = delete;
    COutputFolderScope& operator=(const COutputFolderScope&) = delete;

    // False, with the reason in the output, when the run has no folder to
    // write into.
    bool CheckUsable(CCodegenOutput* output) const
    {
        if (m_strProblem.isEmpty())
            return true;
        output->AddError(m_strProblem);
        return false;
    }

private:
    CCodeGenOptions* m_pOptions;
    QString m_strFolder;
    QString m_strProblem;
};

} // namespace

// ---------------------------------------------------------------------------
// CCodeGenArray

CCodeGenArray::~CCodeGenArray()
{
    Destroy();
}

void CCodeGenArray::Create() {}

int CCodeGenArray::GetSequenceNumModules()
{
    return 0;
}

int CCodeGenArray::GetAtSequence(int /*position*/)
{
    return 0;
}

void CCodeGenArray::Destroy()
{
    qDeleteAll(m_arrModules);
    m_arrModules.clear();
}

CModuleCodeGen* CCodeGenArray::GetAt(int index) const
{
    if (index < 0 || index >= m_arrModules.size())
        throw CInvalidArgException("module index out of range");
    return m_arrModules.at(index);
}

void CCodeGenArray::SetAt(int index, CModuleCodeGen* module)
{
    if (index < 0 || index >= m_arrModules.size())
        throw CInvalidArgException("module index out of range");
    if (m_arrModules.at(index) != module)
        delete m_arrModules.at(index);
    m_arrModules[index] = module;
}

void CCodeGenArray::InitModules(CCodegenHelper* context)
{
    for (CModuleCodeGen* module : std::as_const(m_arrModules)) {
        if (module)
            module->InitCodegen(context);
    }
}

bool CCodeGenArray::ProcessCodegenModules()
{
    const int steps = GetSequenceNumModules();
    for (int position = 0; position < steps; ++position) {
        CModuleCodeGen* module = GetAt(GetAtSequence(position));
        if (module && !module->GenerateCodeEx())
            return false;
    }
    return true;
}

bool CCodeGenArray::RunModules(CCodegenHelper* context)
{
    InitModules(context);
    return ProcessCodegenModules();
}

// ---------------------------------------------------------------------------
// CFormCodegenArray

CFormCodegenArray::~CFormCodegenArray() = default;

void CFormCodegenArray::Create()
{
    Destroy();
    m_arrModules = {
        new CFormPageCodeGen,
        new CFormConfigGen,
        new CFormStyleCodeGen,
        new CServerSideValidationsGen,
        new CFileUploadHandlerCodeGen,
        new CConfirmPageGen,
        new CDataHandlerCodegen,
        new CAdminEmailTemplateGen,
        new CAutoResponseEmailTemplateGen,
        new CFormDataFileGen,
        new CExtensionModuleCodeGen,
        new CCaptchaCodeGen,
        new CDatabaseCodegen,
        new CSimpleDBCodegen,
        new CThankYouPageCodeGen,
        new CPaypalCodegen,
        new CListHandlerCodeGen,
        new CAdminPageGen,
    };
}

int CFormCodegenArray::GetSequenceNumModules()
{
    return kNumModules;
}

int CFormCodegenArray::GetAtSequence(int position)
{
    if (position < 0 || position >= kNumModules)
        throw CInvalidArgException("processing position out of range");
    return kProcessingOrder[position];
}

// ---------------------------------------------------------------------------
// CCodeGenFacade

CCodeGenFacade::CCodeGenFacade(CFormData* form)
    : m_pForm(form), m_pModules(new CFormCodegenArray), m_pCoder(new CPHPCoder)
{
    m_pModules->Create();
}

CCodeGenFacade::~CCodeGenFacade()
{
    delete m_pModules;
    delete m_pCoder;
}

CModuleCodeGen* CCodeGenFacade::GetCodegenModule(int index)
{
    if (index < 0 || index >= kNumModules)
        throw CInvalidArgException("module index out of range");
    return m_pModules->GetAt(index);
}

void CCodeGenFacade::AddError(const QString& /*source*/, const QString& message)
{
    if (m_pCurrentOutput)
        m_pCurrentOutput->AddError(message);
}

bool CCodeGenFacade::GenerateCode(CServerInstallSettings* settings, CCodegenOutput* output)
{
    m_pCurrentOutput = output;
    IScriptWriter* writer = CreateScriptWriter(settings->GetCodegenOptions());
    const bool result = Generate(writer, settings, output);
    delete writer;
    return result;
}

bool CCodeGenFacade::Generate(IScriptWriter* writer, CServerInstallSettings* settings, CCodegenOutput* output)
{
    if (!CheckNames(m_pForm, output))
        return false;
    // A setting left naming a field that was renamed or removed would go
    // quietly unused in the generated form (a payment never asked for), and
    // a condition's limit that is no number would decide nothing.
    for (const QString& lost : BvnLostFieldReferences(m_pForm) + BvnUnreadableConditionLimits(m_pForm))
        output->AddWarning(lost);
    const COutputFolderScope outputFolder(settings->GetCodegenOptions(), m_pForm->GetFormName());
    if (!outputFolder.CheckUsable(output))
        return false;
    // Errors that the modules and element writers send through the control
    // belong to this run, also for a preview or full-form code: otherwise such
    // a run would report success over them. The current output is given back
    // afterwards.
    CCodegenOutput* const previous = m_pCurrentOutput;
    m_pCurrentOutput = output;
    writer->Init(m_pForm, settings->GetCodegenOptions(), output, m_pCoder);
    CCodegenHelper context(m_pForm, this, writer, settings, output);
    bool result = m_pModules->RunModules(&context) && writer->GenerateScript();
    // Once for the run, however many files keep such copies.
    output->WarnOfStayedCopies();
    result = result && !output->IsErrorPresent();
    m_pCurrentOutput = previous;
    return result;
}

IScriptWriter* CCodeGenFacade::CreateScriptWriter(CCodeGenOptions* options)
{
    if (!m_pForm->NeedServerSideProcessing())
        return new CJustFormPageWriter(0);
    if (options->GetScriptStyle() == eScriptSingleFile)
        return new CSingleScriptWriter;
    return new CMultiscriptWriter;
}

bool CCodeGenFacade::GenerateCopyPasteCode(ECopyPasteCodeType type, const QString& text,
                                           CServerInstallSettings* settings, CCodegenOutput* output,
                                           QString& result)
{
    switch (type) {
    case eFullFormCode:
        return GenerateFullFormCode(text, settings, output, result);
    case eIFrameCode:
        return GenerateIFrameCode(text, result);
    case eLinkCode:
        return GenerateLinkCode(text, result);
    }
    return false;
}

bool CCodeGenFacade::GenerateFullFormCode(const QString& actionURL, CServerInstallSettings* settings,
                                          CCodegenOutput* output, QString& result)
{
    CJustFormCodeWriter writer(actionURL);
    const bool generated = Generate(&writer, settings, output);
    result = writer.GetFormCode();
    GivePastedCodeItsPageKey(actionURL, result);
    GiveBackThePagesJQuery(result);
    return generated;
}

void CCodeGenFacade::GiveBackThePagesJQuery(QString& code)
{
    // The form's jQuery, loaded by the pasted code, takes the page's own
    // (and its plugins) away: once the form's scripts have taken theirs,
    // the page's jQuery and $ are given back. A page without a jQuery of its
    // own keeps the form's as its $ and jQuery: the owner's scripts of the
    // form (a script button's code, custom code) are written with them.
    static const QRegularExpression library(
        QStringLiteral("<script\\b[^>]*\\bsrc=(['\"])[^'\"]*/jquery(-[0-9.]+)?(\\.min)?\\.js\\1"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = library.match(code);
    if (!found.hasMatch())
        return;
    code.insert(
        found.capturedStart(),
        QStringLiteral("<script type='text/javascript'>var bvnPagesJQuery=window.jQuery;</script>\n"));
    code += QStringLiteral(
        "\n<script type='text/javascript'>if(window.bvnPagesJQuery)jQuery.noConflict(true);</script>");
}

void CCodeGenFacade::GivePastedCodeItsPageKey(const QString& actionURL, QString& code)
{
    // No page of the processor fills the page's key into the pasted code
    // (the captcha's): a script of the processor, loaded after the form,
    // gives it a key of its own and then the pictures; until then they ask
    // for nothing.
    const QString placeholder = CCaptcha::GetPageKeyPlaceholder();
    if (!code.contains(placeholder))
        return;
    static const QRegularExpression picture(
        QStringLiteral("(<img\\b[^>]*?)\\s+src=(['\"])[^'\"]*bvn_get_captcha=1[^'\"]*\\2"));
    code.replace(picture, QStringLiteral("\\1"));
    code.replace(placeholder, QString());
    const QString script =
        CStringUtils::AddURLParameter(actionURL, QStringLiteral("bvn_captcha_page"), QStringLiteral("1"));
    code += QStringLiteral("\n<script type='text/javascript' src='%1'></script>")
                .arg(CStringUtils::EscapeHTMLAttribute(script));
}

bool CCodeGenFacade::GenerateIFrameCode(const QString& url, QString& result)
{
    result = CIFrameCodegen(m_pForm, url).GenerateCode();
    return true;
}

bool CCodeGenFacade::GenerateLinkCode(const QString& url, QString& result)
{
    result = CLinkCodegen().GenerateCode(url);
    return true;
}

bool CCodeGenFacade::GenerateCode(CCopyCodeOptions* options, const QString& actionURL,
                                  CServerInstallSettings* settings, CCodegenOutput* output, QString& result)
{
    m_pCurrentOutput = output;
    if (!CheckNames(m_pForm, output))
        return true; // failures show only as errors in the output
    const COutputFolderScope outputFolder(settings->GetCodegenOptions(), m_pForm->GetFormName());
    if (!outputFolder.CheckUsable(output))
        return true;
    CJustFormCodeWriter writer(actionURL);
    writer.Init(m_pForm, settings->GetCodegenOptions(), output, m_pCoder);
    CCodegenHelper context(m_pForm, this, &writer, settings, output);
    CCopyCodeMaker(&context).GenerateCode(options, result);
    return true;
}

bool CCodeGenFacade::GenerateSamplePage(CCopyCodeOptions* options, const QString& actionURL,
                                        CServerInstallSettings* settings, CCodegenOutput* output,
                                        QString& result)
{
    m_pCurrentOutput = output;
    if (!CheckNames(m_pForm, output))
        return false;
    const COutputFolderScope outputFolder(settings->GetCodegenOptions(), m_pForm->GetFormName());
    if (!outputFolder.CheckUsable(output))
        return false;
    // A setting left naming a field that was renamed or removed would go
    // quietly unused in the generated form (a payment never asked for), and
    // a condition's limit that is no number would decide nothing.
    for (const QString& lost : BvnLostFieldReferences(m_pForm) + BvnUnreadableConditionLimits(m_pForm))
        output->AddWarning(lost);
    CJustFormCodeWriter writer(actionURL);
    writer.Init(m_pForm, settings->GetCodegenOptions(), output, m_pCoder);
    CCodegenHelper context(m_pForm, this, &writer, settings, output);
    return CCopyCodeMaker(&context).GenerateSamplePage(options, result);
}

bool CCodeGenFacade::GeneratePreview(const QString& folder, CServerInstallSettings* settings,
                                     CCodegenOutput* output)
{
    CCodeGenOptions* options = settings->GetCodegenOptions();
    options->InitForm(m_pForm, 0);
    options->SetOutputFolder(folder);
    CPreviewScriptWriter writer;
    return Generate(&writer, settings, output);
}
