/*
 * Chooses one page builder from the state of the form, runs it, and keeps the form code and page
 * variables it gives back. The builder and its helper live for a single GenerateCode run; the two
 * results stay in members until the next run clears them. The include handlers used before and
 * after the build are local: their link lists are dropped, and what counts is the calls they make
 * on the script writer.
 */
#include "FormPageCodeGen.h"

#include <memory>

#include "CopyCodeOptions.h"
#include "FormData.h"
#include "FormMakers.h"
#include "HTMLCodeGen.h"
#include "IncludeHandlers.h"
#include "OutputConfig.h"
#include "PageBuilders.h"
#include "ScriptWriter.h"

CFormPageCodeGen::CFormPageCodeGen() = default;

CFormPageCodeGen::~CFormPageCodeGen() = default;

int CFormPageCodeGen::IsCodegenEnabled()
{
    return 1;
}

QString CFormPageCodeGen::CreateFormReplaceCode(const QString& name)
{
    return QStringLiteral("%PLACE_") + name + QStringLiteral("_HERE%");
}

int CFormPageCodeGen::GenerateCode()
{
    // Cleared ahead of the early return below, so a run that builds nothing does not leave the
    // results of the one before.
    m_strFormCode.clear();
    m_arrPageVars.clear();

    CFormCodeGenHelper context(m_pForm, m_pScriptWriter, m_pControl);
    // Declared after the helper whose address it is given, so the builder is destroyed first.
    std::unique_ptr<CFormPageBuilder> builder;
    // A parsed form goes straight to its builder: neither the output configuration nor the jQuery
    // UI and utility files are considered for it.
    if (m_pForm->IsParsed()) {
        builder = std::make_unique<CParsedFormPageBuilder>(&context);
    } else {
        const COutputConfig* output = m_pForm->GetOutputConfig();
        if (!output->IsMethodCreateNewPage())
            return 0;
        // The template is asked about before the pages, so a form that has both gets the templated
        // builder.
        if (output->IsPageTemplateRequired())
            builder = std::make_unique<CTemplatedFormPageBuilder>(&context);
        else if (m_pForm->HasPages())
            builder = std::make_unique<CMultiPageFormBuilder>(&context);
        else
            builder = std::make_unique<CFormPageBuilder>(&context);
        AddJSUtilScripts();
    }
    const int built = builder->BuildPages(m_strFormCode, &m_arrPageVars);
    // Runs for parsed forms too and whatever the build returned; the caller still gets the
    // builder's own result.
    AddEmbedScripts();
    return built;
}

void CFormPageCodeGen::AddJSUtilScripts()
{
    CJSIncludeHandler scripts(m_pScriptWriter);
    CCSSIncludeHandler styles(m_pScriptWriter);
    scripts.IncludeScript(QStringLiteral("JQueryJSFile"), true);
    scripts.IncludeScript(QStringLiteral("JQueryUIJSFile"), true);
    styles.IncludeScript(QStringLiteral("JQueryUI_StyleSheet"), true);
    const QString utils = CScriptIncludeHandler::GetJSFilePath(QStringLiteral("jquery.zun.utils.js"));
    // The path is empty when no folder for script files is configured; the utility file is then
    // left out without an error.
    if (!utils.isEmpty())
        scripts.IncludeScript(utils, true);
}

void CFormPageCodeGen::AddEmbedScripts()
{
    // The form's pages do not load them: the code a user pastes into a page
    // of their own site does, from the folder of the form.
    CJSIncludeHandler scripts(m_pScriptWriter);
    scripts.IncludeScript(QStringLiteral("JQueryJSFile"), true);
    const QString embed = CScriptIncludeHandler::GetJSFilePath(CCopyCodeOptions::GetEmbedScriptName());
    if (!embed.isEmpty())
        scripts.IncludeScript(embed, true);
}

int CFormPageCodeGen::GenerateFormFillerLink(CHTMLCodeGen* codeGen)
{
    QString scriptLink;
    QString fillLink;
    if (m_pScriptWriter && m_pScriptWriter->GetFillerScriptLink(scriptLink, fillLink)) {
        codeGen->IncludeJavaScriptFile(scriptLink);
        codeGen->IncludeJavaScriptFile(fillLink);
    }
    return 1;
}

int CFormPageCodeGen::GenerateFormFillerPlaceHolder(CHTMLCodeGen* /*codeGen*/)
{
    return 1;
}
