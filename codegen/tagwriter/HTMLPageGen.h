#pragma once

#include <QString>
#include <QStringList>

#include "HTMLCodeGen.h"

// A whole HTML page: document type, head with the content-type meta, title,
// style sheets, scripts, inline style and script, and an open body that the
// caller fills through the returned tag writer.
class CHTMLPageGen
{
public:
    CHTMLPageGen() = default;
    virtual ~CHTMLPageGen() = default;
    CHTMLPageGen(const CHTMLPageGen&) = delete;
    CHTMLPageGen& operator=(const CHTMLPageGen&) = delete;

    // Setters and adders take effect only before StartPage.
    void SetTitle(const QString& title) { m_title = title; }
    void SetLanguage(const QString& language) { m_language = language; }
    void SetStylePath(const QString& path) { m_stylePath = path; }
    void AddStylePath(const QString& path) { m_stylePaths.append(path); }
    void AddScriptPath(const QString& path) { m_scriptPaths.append(path); }
    void AddJSCodeInHeader(const QString& code) { m_headerScripts.append(code); }
    void AddStyleCodeInHeader(const QString& code);

    CHTMLCodeGen* StartPage();
    IHTMLTagGen* GetHeadNode() const { return m_headNode; }
    IHTMLTagGen* GetBodyNode() const { return m_bodyNode; }
    QString GenerateCode();

    // Marks where page templates take the generated code.
    static QString GetTemplateReplacementCode();

private:
    QString m_title;
    QString m_language;
    QString m_stylePath;
    QStringList m_scriptPaths;
    CHTMLCodeGen m_codeGen;
    IHTMLTagGen* m_headNode = nullptr;
    IHTMLTagGen* m_bodyNode = nullptr;
    QStringList m_stylePaths;
    QStringList m_headerScripts;
    QString m_headerStyle;
};
