#pragma once

#include <QString>

#include "ScriptWriterBase.h"

// Writes the form page of a form that needs no server-side processing: the
// page, the files it links to, images, scripts and style sheets; no script.
class CJustFormPageWriter : public CScriptWriterBase
{
public:
    // With noAction set the form's action attribute stays empty.
    explicit CJustFormPageWriter(int noAction);
    ~CJustFormPageWriter() override;

    // Each call writes the form page again; the last page wins.
    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override;
    QString GetActionURL() override;
    int DoesSupportPlaceholderVariable() override;
    int GetFillerScriptLink(QString& scriptLink, QString& fillLink) override;
    // The plain default value: a page without a processor has no placeholders.
    QString GetElementValueString(const QString& name, const QString& itemValue,
                                  const QString& defaultValue) override;
    int GenerateScript() override;
    QString GetJSRelativePath(const QString& path) override;
    QString GetCSSLink(const QString& path) override;

private:
    int m_nNoAction;
};

// Collects the form's HTML for the embedding code. Nothing of the page is
// written; scripts, style sheets and images are linked where they were
// installed next to the form processor at the action URL.
class CJustFormCodeWriter : public CScriptWriterBase
{
public:
    explicit CJustFormCodeWriter(const QString& actionURL);
    ~CJustFormCodeWriter() override;

    int AddFormPageCode(int pageNumber, const QString& pageCode, const QString& formCode,
                        QString& variable) override;
    QString GetActionURL() override;
    int DoesSupportPlaceholderVariable() override;
    int CopyImageFile(const QString& source, QString& link) override;
    int GetFillerScriptLink(QString& scriptLink, QString& fillLink) override;
    QString GetElementValueString(const QString& name, const QString& itemValue,
                                  const QString& defaultValue) override;
    int GenerateScript() override;
    int HandleJSFileInclude(const QString& source, QString& link) override;
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override;
    QString GetJSRelativePath(const QString& path) override;
    QString GetCSSLink(const QString& path) override;

    // The form code of the last page handed over.
    QString GetFormCode() const { return m_strFormCode; }

protected:
    // The address of a file installed with the form processor.
    QString GetInstalledFileURL(const QString& path, int folderKind);

private:
    // The link placed in the folder of the action URL; empty when the action
    // URL names no folder.
    QString PlaceInActionFolder(const QString& link) const;

    QString m_strFormCode;
    QString m_strActionURL;
};
