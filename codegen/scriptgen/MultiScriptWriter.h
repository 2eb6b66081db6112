#pragma once

#include <QString>

#include "ProcessorScriptWriter.h"

// Splits the server side of a form into files: a main script at the form page
// path holding only the configuration, a "-lib" file with the processor
// library code, and either one text file per template or a "-templ" file of
// content variables. Scripts and style sheets are copied into their folders.
class CMultiscriptWriter : public CProcessorScriptWriter
{
public:
    // --- IScriptWriter ---
    bool WantsFormCode() const override { return false; }
    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override;
    QString GetActionURL() override;
    int IncludeContent(const QString& name, const QString& content, QString& variable,
                       int copyLinkedFiles) override;
    int IncludeServersideScriptFile(const QString& source, QString& relativePath) override;
    int IsModuleRequired(EOptionalModule module) override;
    int GenerateScript() override;

    // --- CScriptWriterBase ---
    QString GetJSRelativePath(const QString& path) override;
    QString GetCSSLink(const QString& path) override;
    int GetMainScriptOpeningComments(QString& comments) override;
    using CScriptWriterBase::GetMainScriptOpeningComments;

    // The name the generated include files start with.
    virtual QString GetIncludeFilePrefix();

protected:
    int AppendToTemplateScript(const QString& name, const QString& content, QString& variable);
    int CreateTemplateFile(const QString& name, const QString& content, QString& variable);
    bool MakeIncludeFileFromContent(const QString& content, const QString& suffix, QString& relativePath);
    bool MakeLibFile(QString& relativePath);
    bool MakeTemplateFile(QString& relativePath);
    // The "./" link from the main script to the file; empty (and an error)
    // when there is none.
    QString FindRelativePathFromDestFile(const QString& file, int folderKind = 0);
};
