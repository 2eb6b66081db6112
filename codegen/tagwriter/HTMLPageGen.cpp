/*
 * Turns the collected settings into calls on one tag writer, whose open tags decide where each new
 * element lands. StartPage comes first, the caller then fills the body, and GenerateCode ends
 * whatever is still open.
 */
#include "HTMLPageGen.h"

void CHTMLPageGen::AddStyleCodeInHeader(const QString& code)
{
    m_headerStyle += QStringLiteral("\r\n") + code + QStringLiteral("\r\n");
}

CHTMLCodeGen* CHTMLPageGen::StartPage()
{
    m_codeGen.AddDocType();
    m_codeGen.AddHTMLTag(m_language);
    m_headNode = m_codeGen.StartHeadTag();

    if (!m_title.isEmpty()) {
        m_codeGen.StartTag(QStringLiteral("title"));
        m_codeGen.AddText(m_title);
        m_codeGen.EndTag();
    }

    // Sheets linked later win over earlier ones at equal specificity, and the inline style below
    // follows them all.
    if (!m_stylePath.isEmpty())
        m_codeGen.IncludeCSSFile(m_stylePath);
    for (const QString& path : m_stylePaths)
        m_codeGen.IncludeCSSFile(path);

    for (const QString& path : m_scriptPaths)
        m_codeGen.IncludeJavaScriptFile(path);

    if (!m_headerStyle.isEmpty()) {
        m_codeGen.StartTag(QStringLiteral("style"));
        m_codeGen.AddText(m_headerStyle);
        m_codeGen.EndTag();
    }

    if (!m_headerScripts.isEmpty()) {
        QString code;
        // Line breaks around each piece keep a closing // comment from swallowing the next piece.
        for (const QString& piece : m_headerScripts)
            code += QStringLiteral("\r\n") + piece.trimmed() + QStringLiteral("\r\n");
        m_codeGen.AddJavaScriptCode(code);
    }

    m_codeGen.EndTag(); // head
    m_bodyNode = m_codeGen.StartTag(QStringLiteral("body"));
    // Points to a member, so it is valid only while this page object lives.
    return &m_codeGen;
}

QString CHTMLPageGen::GenerateCode()
{
    return m_codeGen.GenerateCode();
}

QString CHTMLPageGen::GetTemplateReplacementCode()
{
    return QStringLiteral("{_PLACE_GENERATED_CODE_HERE_}");
}
