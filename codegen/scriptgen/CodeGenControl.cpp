/*
 * Ties a generation run to its module generators: the helper bundles the run's form, writer,
 * settings and output with one admin page that the modules share, and InitCodegen copies these
 * pointers into a module. GenerateCodeEx then decides whether the module's own GenerateCode runs.
 * The facade's modules outlive the helper, so InitCodegen must come before each run's generation.
 */
#include "CodeGenControl.h"

#include "AdminPageTemplate.h"
#include "CodegenOutput.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "IncludeHandlers.h"
#include "PasswordCipher.h"
#include "ServerSideData.h"

// ---------------------------------------------------------------------------
// CCodegenHelper

CCodegenHelper::CCodegenHelper(CFormData* form, ICodeGenControl* control, IScriptWriter* writer,
                               CServerInstallSettings* settings, CCodegenOutput* output)
    : m_pForm(form), m_pControl(control), m_pScriptWriter(writer), m_pInstallSettings(settings),
      m_pOutput(output), m_pAdminPageTemplate(new CAdminPageTemplate(form, writer))
{
}

CCodegenHelper::~CCodegenHelper()
{
    // The other pointers are borrowed and stay with whoever passed them in.
    delete m_pAdminPageTemplate;
}

// ---------------------------------------------------------------------------
// CModuleCodeGen

CModuleCodeGen::~CModuleCodeGen()
{
    delete m_pExtLibHandler;
}

int CModuleCodeGen::GenerateCode()
{
    return 1;
}

int CModuleCodeGen::IsCodegenEnabled()
{
    return 1;
}

int CModuleCodeGen::GenerateCodeEx()
{
    // A disabled module counts as a success: ProcessCodegenModules stops at the first zero, so
    // returning 0 here would keep the later modules from running.
    if (!IsCodegenEnabled())
        return 1;
    return GenerateCode();
}

void CModuleCodeGen::InitCodegen(CCodegenHelper* context)
{
    m_pContext = context;
    m_pForm = context->GetFormData();
    m_pControl = context->GetCodegenControl();
    m_pScriptWriter = context->GetScriptWriter();
    m_pOutput = context->GetCodegenOutput();
    m_pInstallSettings = context->GetInstallSettings();
    // A handler of an earlier run refers to that run's writer.
    delete m_pExtLibHandler;
    // Built from the writer and settings, so both members must be set before this.
    m_pExtLibHandler = new CExtLibIncludeHandler(m_pScriptWriter, m_pInstallSettings);
}

CAdminPageTemplate* CModuleCodeGen::GetAdminPageTemplate() const
{
    // Null until the first InitCodegen.
    return m_pContext ? m_pContext->GetAdminPageTemplate() : nullptr;
}

void CModuleCodeGen::AddWarning(const QString& warning)
{
    if (m_pOutput)
        m_pOutput->AddWarning(warning);
}

QString CModuleCodeGen::GetInternalFieldName(const QString& name)
{
    if (!m_pForm)
        return name;
    CFormElement* element = m_pForm->GetElementContainer()->GetElementByName(name);
    return element ? element->GetInternalName() : name;
}

QString CModuleCodeGen::EncryptString(const QString& value)
{
    // Without a form there is no password to encipher with, so the result is empty, just as for an
    // empty value.
    if (value.isEmpty() || !m_pForm)
        return QString();
    QString out;
    EncryptWithKey(value, m_pForm->GetServerSideData()->GetEncrPwd(), out);
    return out;
}
