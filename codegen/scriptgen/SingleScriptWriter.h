#pragma once

#include <QString>

#include "ProcessorScriptWriter.h"

// Writes the whole server side of a form, the form page included, as one PHP
// file at the form page path: library code copied in, every page, template
// and referred file kept as a string variable, the configuration last. The
// browser reaches pages, scripts and style sheets through the script itself.
class CSingleScriptWriter : public CProcessorScriptWriter
{
public:
    // --- IScriptWriter ---
    bool WantsFormCode() const override { return false; }
    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override;
    int IncludeCSSCode(const QString& code, const QString& fileName) override;
    QString GetActionURL() override;
    int IncludeContent(const QString& name, const QString& content, QString& variable,
                       int copyLinkedFiles) override;
    int IncludeServersideScriptFile(const QString& source, QString& relativePath) override;
    int GetFillerScriptLink(QString& scriptLink, QString& fillLink) override;
    QString GetFormFillerPlaceholder() override;
    int GenerateScript() override;
    int HandleJSFileInclude(const QString& source, QString& link) override;
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override;

    // --- CScriptWriterBase ---
    QString GetCSSImageFolder() override;
    QString GetJSRelativePath(const QString& path) override;
    QString GetCSSLink(const QString& path) override;
    int GetMainScriptOpeningComments(QString& comments) override;
    using CScriptWriterBase::GetMainScriptOpeningComments;

    virtual QString GetFormProcScriptURL();
    // "$var" and the next number of this run.
    virtual QString CreateVariable();

    // The script's address with the query that serves that referred file.
    QString GetRefFileURL(const QString& fileName);
    // Embeds a script or style sheet so that the processor can serve it and
    // returns the name it is served under: its own, or a numbered one when
    // another file of that name is served already (empty when none is left).
    // The same file embedded again keeps its name and is not stored twice.
    QString IncludeRefferedFile(QString path);
    QString GetIncludedContentCode();
    QString GetConfigCode();

private:
    // The served files share one name space, kept in the run's copy targets
    // under the script's own path as if it were a folder.
    QString GetRefFileFolder();
};
