#include "ValidationModules.h"

#include "Captcha.h"
#include "CodegenOutput.h"
#include "Conditions.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "PHPCoder.h"
#include "PublishPolicy.h"
#include "QletConfigControl.h"
#include "ScriptWriter.h"
#include "Utils.h"

namespace {

// Configuration sections (see the main configuration module).
constexpr int kCaptchaSection = 3;
constexpr int kValidatorSection = 7;
constexpr int kUploadSection = 8;
constexpr int kValidationModulesLinkSection = 10;

constexpr int kConfirmPageModule = 5;
constexpr int kValidationsModule = 3;

const QString kValidator = QStringLiteral("validator");
const QString kUploader = QStringLiteral("upld");
const QString kCaptcha = QStringLiteral("bvn_captcha");

// A message inside a double-quoted PHP string: escaped first, so that the
// "\n" written for a line feed stays an escape sequence.
QString EscapeMessage(const QString& message)
{
    QString text = CPHPCoder::EscapeDoubleQuotedString(message);
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace

// --- CServerSideValidationsGen ---

CServerSideValidationsGen::~CServerSideValidationsGen() = default;

void CServerSideValidationsGen::InitCodegen(CCodegenHelper* context)
{
    CModuleCodeGen::InitCodegen(context);
    // A disabled module does not run: nothing of an earlier run may remain.
    m_bValidatorCreated = false;
    m_arrValidations.clear();
    m_strElementName.clear();
    m_pCurrentElement = nullptr;
}

int CServerSideValidationsGen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() && m_pForm->GetServerSideData()->IsServerSideVdnsEnabled() ? 1
                                                                                                          : 0;
}

int CServerSideValidationsGen::GenerateCode()
{
    m_arrValidations.clear();
    m_bValidatorCreated = false;
    IServerSideConfigCoder* section = m_pScriptWriter->GetServerSideConfigCoder(kValidatorSection);
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    if (!section || !elements->IsValidationsPresent())
        return 1;

    m_pScriptWriter->IncludeFile(QStringLiteral("formvalidator.inc"));
    if (elements->FindElementByType(eDatePicker))
        m_pScriptWriter->IncludeFile(QStringLiteral("DateObj.inc"));

    m_strElementName.clear();
    const int count = elements->GetElementCount();
    for (int i = 0; i < count; ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element)
            continue;
        m_pCurrentElement = element;
        element->GenerateValidations(this);
    }
    m_pCurrentElement = nullptr;

    section->CreateObject(kValidator, QStringLiteral("FM_FormValidator"), nullptr);
    for (const QString& arguments : m_arrValidations)
        section->CallMethod(kValidator, QStringLiteral("addValidation"), arguments);
    section->AddModule(kValidator);
    m_bValidatorCreated = true;

    if (m_pForm->IsFileUploadPresent()) {
        if (IServerSideConfigCoder* links =
                m_pScriptWriter->GetServerSideConfigCoder(kValidationModulesLinkSection))
            links->CallMethod(kValidator, QStringLiteral("SetFileUploader"), links->MakeVariable(kUploader));
    }
    return 1;
}

CConditions* CServerSideValidationsGen::GetSectionConditions() const
{
    CFormPageContainer* pages = m_pForm->GetPageContainer();
    if (!m_pCurrentElement || !pages)
        return nullptr;
    CFormPage* page = pages->GetPagePtrOfElement(m_pCurrentElement);
    CFormSectionData* section = page ? page->GetSectionOfElement(m_pCurrentElement) : nullptr;
    CConditions* conditions = section ? section->GetConditions() : nullptr;
    return conditions && conditions->GetCount() > 0 ? conditions : nullptr;
}

void CServerSideValidationsGen::SetElementName(const QString& name)
{
    m_strElementName = name;
}

void CServerSideValidationsGen::AddValidation(const QString& descriptor, const QString& message,
                                              const QString& condition)
{
    QString text;
    text += u'"';
    text += CPHPCoder::EscapeDoubleQuotedString(m_strElementName);
    text += QLatin1String("\",\"");
    text += CPHPCoder::EscapeDoubleQuotedString(descriptor);
    text += QLatin1String("\",\"");
    text += EscapeMessage(message);
    text += u'"';

    CConditions* sectionConditions = GetSectionConditions();
    QString sectionCondition = sectionConditions ? sectionConditions->GenerateServerSideCode() : QString();
    if (!condition.isEmpty() || !sectionCondition.isEmpty()) {
        QString joined = condition;
        if (!condition.isEmpty() && !sectionCondition.isEmpty()) {
            // "a || b" of an any-match section must stay one operand of "&&".
            if (sectionConditions->GetCount() > 1 &&
                sectionConditions->GetMatchType() != CConditions::eMatchAll)
                sectionCondition = u'(' + sectionCondition + u')';
            joined += QStringLiteral(" && ");
        }
        joined += sectionCondition;
        text += u',' + CPHPCoder::MakeConditionString(joined);
    }
    m_arrValidations.append(text);
}

QString CServerSideValidationsGen::GetFormName()
{
    return m_pForm->GetFormName();
}

int CServerSideValidationsGen::IsServerSide()
{
    return 1;
}

QString CServerSideValidationsGen::GetElementNameInCode(const QString& name)
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    const int index = elements->GetElementIndexByName(name);
    if (index < 0)
        return name;
    CFormElement* element = elements->GetElementAt(index);
    return element ? element->GetNameInTheFormCode() : name;
}

void CServerSideValidationsGen::AddAdditionalValidationFunction(const QString&, const QStringList*) {}

bool CServerSideValidationsGen::IsElementPresent(const QString& name)
{
    return m_pForm->GetElementContainer()->GetElementByName(name) != nullptr;
}

void CServerSideValidationsGen::AddError(const QString& message)
{
    if (m_pControl)
        m_pControl->AddError(QString(), message);
}

const QString& CServerSideValidationsGen::GetElementName()
{
    return m_strElementName;
}

void CServerSideValidationsGen::IncludeJSFile(const QString&) {}

// --- CFileUploadHandlerCodeGen ---

CFileUploadHandlerCodeGen::~CFileUploadHandlerCodeGen() = default;

int CFileUploadHandlerCodeGen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() && m_pForm->IsFileUploadPresent() ? 1 : 0;
}

int CFileUploadHandlerCodeGen::GenerateCode()
{
    IServerSideConfigCoder* section = m_pScriptWriter->GetServerSideConfigCoder(kUploadSection);
    if (!m_pForm->IsFileUploadPresent() || !section)
        return 1;

    m_pScriptWriter->IncludeFile(QStringLiteral("json-util.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("file-upload-handler.inc"));
    section->CreateObject(kUploader, QStringLiteral("FM_FileUploadHandler"), nullptr);

    CFormElementContainer* elements = m_pForm->GetElementContainer();
    QStringList fields;
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (element &&
            (element->GetElementType() == eFileUpload || element->GetElementType() == eFileUploadEx))
            fields.append(section->MakeString(element->GetName()));
    }
    section->CallMethod(kUploader, QStringLiteral("SetFileUploadFields"),
                        section->MakeArray(fields.join(u',')));
    section->AddModule(kUploader);

    m_pScriptWriter->IncludeFile(QStringLiteral("ThumbnailModule.inc"));
    if (IServerSideConfigCoder* links =
            m_pScriptWriter->GetServerSideConfigCoder(kValidationModulesLinkSection)) {
        links->CreateObject(QStringLiteral("thumbnail"), QStringLiteral("FM_ThumbnailModule"), nullptr);
        links->CallMethod(QStringLiteral("formproc_obj"), QStringLiteral("AddExtensionModule"),
                          links->MakeVariable(QStringLiteral("thumbnail")));
    }
    return 1;
}

// --- CCaptchaCodeGen ---

CCaptchaCodeGen::~CCaptchaCodeGen() = default;

int CCaptchaCodeGen::IsCodegenEnabled()
{
    return m_pForm->NeedServerSideProcessing() ? 1 : 0;
}

int CCaptchaCodeGen::GenerateCode()
{
    CFormElementContainer* elements = m_pForm->GetElementContainer();
    for (int i = 0; i < elements->GetElementCount(); ++i) {
        CFormElement* element = elements->GetElementAt(i);
        if (!element || element->GetElementType() != eCaptcha)
            continue;
        auto* captcha = dynamic_cast<CCaptcha*>(element);
        if (captcha && captcha->GetComponentName() == CCaptcha::GetObjectName())
            GenerateCaptchaCode(captcha);
    }
    return 1;
}

void CCaptchaCodeGen::GenerateCaptchaCode(CCaptcha* captcha)
{
    QString allowedChars;
    int width = 0;
    int height = 0;
    int numChars = 0;
    int numLines = 0;
    bool caseInsensitive = false;
    captcha->Get(allowedChars, width, height, numChars, numLines, caseInsensitive);
    QString emptyCodeMessage;
    QString mismatchMessage;
    captcha->GetErrorStrings(emptyCodeMessage, mismatchMessage);

    m_pScriptWriter->IncludeFile(QStringLiteral("formvalidator.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("captcha-validator.inc"));
    m_pScriptWriter->IncludeFile(QStringLiteral("captcha-creator.inc"));
    IServerSideConfigCoder* section = m_pScriptWriter->GetServerSideConfigCoder(kCaptchaSection);
    if (!section)
        return;

    CStringArrayEx arguments{section->MakeString(captcha->GetName())};
    section->CreateObject(kCaptcha, QStringLiteral("FM_CaptchaCreator"), &arguments);
    CStringArrayEx size{QString::number(width), QString::number(height)};
    section->CallMethod(kCaptcha, QStringLiteral("SetSize"), &size);
    section->CallMethod(kCaptcha, QStringLiteral("SetCharset"), section->MakeString(allowedChars));
    section->CallMethod(kCaptcha, QStringLiteral("SetCaseInsensitiveMatch"),
                        caseInsensitive ? QStringLiteral("true") : QStringLiteral("false"));
    section->CallMethod(kCaptcha, QStringLiteral("SetNChars"), QString::number(numChars));
    section->CallMethod(kCaptcha, QStringLiteral("SetNLines"), QString::number(numLines));

    const QString fontLink = CopyFontFile(captcha);
    if (!fontLink.isEmpty())
        section->CallMethod(kCaptcha, QStringLiteral("SetFontFile"), section->MakeString(fontLink));

    emptyCodeMessage.remove(u'\n');
    mismatchMessage.remove(u'\n');
    CStringArrayEx messages{section->MakeString(emptyCodeMessage), section->MakeString(mismatchMessage)};
    section->CallMethod(kCaptcha, QStringLiteral("SetErrorStrings"), &messages);
    section->AddModule(kCaptcha);

    IServerSideConfigCoder* links = m_pScriptWriter->GetServerSideConfigCoder(kValidationModulesLinkSection);
    if (!links)
        return;
    // "$validator" exists only when the validations module wrote it; without
    // it the processor checks the code itself.
    auto* validations =
        dynamic_cast<CServerSideValidationsGen*>(m_pControl->GetCodegenModule(kValidationsModule));
    if (validations && validations->IsValidatorCreated())
        links->CallMethod(kCaptcha, QStringLiteral("SetValidator"), links->MakeVariable(kValidator));
    CModuleCodeGen* confirmPage = m_pControl->GetCodegenModule(kConfirmPageModule);
    if (confirmPage && confirmPage->IsCodegenEnabled())
        links->CallMethod(kCaptcha, QStringLiteral("SetConfirmPage"),
                          links->MakeVariable(QStringLiteral("confirmpage")));
}

QString CCaptchaCodeGen::CopyFontFile(CCaptcha* captcha)
{
    QString font = captcha->GetFontFile();
    if (!CUtils::FileExists(font)) {
        // For this generation only: the project keeps the font it names. The
        // owner is told once a session for each font, not at every run.
        if (m_pOutput)
            m_pOutput->AddSessionWarning(QStringLiteral("captcha font\n") + font,
                                         QStringLiteral("Captcha font file %1 not found. The generated form uses "
                                                        "the default captcha font; the project keeps its own font "
                                                        "setting.")
                                             .arg(font));
        font.clear();
        CQletConfigControl().GetAppSettingValue(QStringLiteral("CaptchaFont"), font);
    }
    // A font the document names is published only when it is a font; a
    // refused one is replaced, for this run, by the installation's font.
    QString link;
    bool allowed = true;
    if (!CPublishPolicy::IsInstallationFile(font)) {
        const QString reason = CPublishPolicy::CheckCopyAllowed(CPublishPolicy::eKindFont, font);
        if (!reason.isEmpty()) {
            AddWarning(CPublishPolicy::MakeRefusalText(font, reason));
            allowed = false;
        }
    }
    if (allowed)
        m_pScriptWriter->CopyImageFile(font, link);
    if (link.isEmpty()) {
        QString defaultFont;
        CQletConfigControl().GetAppSettingValue(QStringLiteral("CaptchaFont"), defaultFont);
        if (!defaultFont.trimmed().isEmpty() && defaultFont != font)
            m_pScriptWriter->CopyImageFile(defaultFont, link);
    }
    return link;
}
