#pragma once

#include <QString>

class CCSSIncludeHandler;
class CFormData;
class CHTMLCodeGen;
class CJSIncludeHandler;
class IScriptWriter;

// The administration page of one generation run. The data file, database
// table and list handler modules add their sections, scripts and style sheets
// while they run; the administration page module turns it into content.
class CAdminPageTemplate
{
public:
    CAdminPageTemplate(CFormData* form, IScriptWriter* writer);
    CAdminPageTemplate(const CAdminPageTemplate&) = delete;
    CAdminPageTemplate& operator=(const CAdminPageTemplate&) = delete;
    virtual ~CAdminPageTemplate();

    CFormData* GetFormData() const { return m_pForm; }
    IScriptWriter* GetScriptWriter() const { return m_pScriptWriter; }
    // The pages of the administration show the form's fields and values:
    // they say the form's language (empty, for English, without a form).
    QString GetLanguage() const;

    bool IncludeStylesheet(const QString& path);
    bool IncludeScriptFile(const QString& path);
    // One start-up script line, trimmed; run when the page is ready.
    void AddScriptLine(QString code);
    QString GetScriptCode() const { return m_strScriptCode; }

    // The submissions table goes into the first section, the CSV download
    // and the lists into the second, so the table stands on top although its
    // module runs later.
    CHTMLCodeGen* GetFirstSectionGen() const { return m_pFirstSectionGen; }
    CHTMLCodeGen* GetSecondSectionGen() const { return m_pSecondSectionGen; }

    // Builds the page and hands it to the script writer as content; the
    // reference receives the expression by which the processor reaches it.
    bool GeneratePage(QString& reference);

protected:
    CFormData* m_pForm;             // not owned
    IScriptWriter* m_pScriptWriter; // not owned
    QString m_strScriptCode;
    CHTMLCodeGen* m_pFirstSectionGen;          // owned
    CHTMLCodeGen* m_pSecondSectionGen;         // owned
    CJSIncludeHandler* m_pScriptIncludes;      // owned
    CCSSIncludeHandler* m_pStylesheetIncludes; // owned
};

// The admin page's form that posts to the action for a CSV download, with a
// choice to include file uploads when the form has any, and the link that
// submits it.
void AddCSVDownloadForm(CHTMLCodeGen* html, const QString& formId, const QString& action, bool withUploads,
                        const QString& linkText);
