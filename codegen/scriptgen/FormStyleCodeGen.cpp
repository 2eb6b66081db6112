/*
 * Joins the generated style rules, the extra rules and the custom CSS into one text and hands it
 * to the script writer under the form's name. The extra rules pile up in a member: InitCodegen
 * empties it, AddExtraStyleCode adds to it, and GenerateCode reads it without clearing, so rules
 * added after GenerateCode miss that run's sheet. The container box methods are apart from this:
 * they write into the caller's tag tree and leave the style text alone.
 */
#include "FormStyleCodeGen.h"

#include "CustomPageCode.h"
#include "ElementCodeWriter.h"
#include "FormData.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "HTMLCodeGen.h"
#include "LineEnd.h"
#include "ScriptWriter.h"
#include "StyleWriters.h"

CFormStyleCodeGen::CFormStyleCodeGen() = default;

CFormStyleCodeGen::~CFormStyleCodeGen() = default;

void CFormStyleCodeGen::InitCodegen(CCodegenHelper* context)
{
    CModuleCodeGen::InitCodegen(context);
    // Every run initialises all modules before the form page module collects
    // the rules of its own pages.
    ResetExtraStyleCode();
}

int CFormStyleCodeGen::IsCodegenEnabled()
{
    if (!m_pForm)
        return 0;
    return !m_pForm->IsParsed() && m_pForm->LookAndFeelRequired() != eLookNFeelNone;
}

int CFormStyleCodeGen::GenerateCode()
{
    if (!m_pForm || !m_pScriptWriter)
        return 0;
    CCSSCodeGen css(m_pScriptWriter, m_pForm);
    css.SetNestedGroupID(m_pForm->GetFormName());
    if (m_pForm->IsVisualEditEnabled()) {
        // Without a visual style only its rules are absent; the extra rules and the custom CSS are
        // still written.
        if (CFormStyle2* style2 = m_pForm->GetFormStyle2())
            style2->GenerateCode(&css);
    } else {
        m_pForm->GetFormStyle()->GenerateCSSCode(&css);
    }

    // The order decides conflicts: among CSS rules of equal weight the later one wins, so the
    // extra rules can override the generated ones, and the custom CSS can override both.
    QString text = css.GenerateCode() + kLineEnd + m_strExtraStyleCode + kLineEnd;
    CCustomClientSideCode* custom = m_pForm->GetCustomClientsideCode();
    if (custom && custom->IsCustomCSSPresent())
        text += custom->GetCustomCSSToInsert();
    return m_pScriptWriter->IncludeCSSCode(text, GetStyleSheetName());
}

QString CFormStyleCodeGen::GetStyleSheetName()
{
    return (m_pForm ? m_pForm->GetFormName() : QString()) + QStringLiteral(".css");
}

void CFormStyleCodeGen::AddExtraStyleCode(const QString& code)
{
    m_strExtraStyleCode += kLineEnd + code;
}

void CFormStyleCodeGen::ResetExtraStyleCode()
{
    m_strExtraStyleCode.clear();
}

void CFormStyleCodeGen::StartFormContainerBox(CHTMLCodeGen* codeGen)
{
    if (!m_pForm || !codeGen)
        return;
    // The writer lasts for this call only, but what it writes goes to the caller's tag tree, so
    // the box can be closed later through another writer on the same tree.
    CElementCodeGen writer(codeGen, m_pForm, 1, nullptr, nullptr);
    m_pForm->GetFormStyle()->StartFormContainerBox(&writer);
}

void CFormStyleCodeGen::EndFormContainerBox(CHTMLCodeGen* codeGen)
{
    if (!m_pForm || !codeGen)
        return;
    CElementCodeGen writer(codeGen, m_pForm, 1, nullptr, nullptr);
    m_pForm->GetFormStyle()->EndFormContainerBox(&writer);
}
