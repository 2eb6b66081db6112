#pragma once

#include <QString>

class CAbstractArchiver;

// Where and how the form's page is produced: a new page or the form inserted
// into an existing one, the folders of the generated files on the web site,
// and the optional page template the form is placed in.
class COutputConfig
{
public:
    enum ECodeInsertMethod {
        eCreateNewPage = 1,
        eInsertInExistingPage = 2,
    };

    COutputConfig();
    COutputConfig(const COutputConfig& other) = default;
    COutputConfig& operator=(const COutputConfig& other) = default;
    virtual ~COutputConfig();

    int Save(CAbstractArchiver* archiver);
    int Load(CAbstractArchiver* archiver);

    QString GetBaseFolder() const { return m_strBaseFolder; }
    void SetBaseFolder(const QString& folder) { m_strBaseFolder = folder; }
    QString GetPublicFolder() const { return m_strPublicFolder; }
    void SetPublicFolder(const QString& folder) { m_strPublicFolder = folder; }
    QString GetFormProcFolder() const { return m_strFormProcFolder; }
    QString GetControlFilesFolder() const { return m_strControlFilesFolder; }
    QString GetFormPageFolder() const { return m_strFormPageFolder; }
    QString GetScriptFolder() const { return m_strScriptFolder; }
    QString GetStyleFolder() const { return m_strStyleFolder; }
    QString GetImageFileFolder() const { return m_strImageFolder; }
    QString GetNewFormPageName() const { return m_strNewFileName; }
    int GetFormPageGenerationMethod() const { return m_nCodeInsertMethod; }
    void SetFormPageGenerationMethod(int method) { m_nCodeInsertMethod = method; }
    int IsPageTemplateRequired() const { return m_nNeedPageTemplate; }
    void SetPageTemplateRequired(int required) { m_nNeedPageTemplate = required; }
    QString GetPageTemplateContent() const { return m_strPageTemplateContent; }
    void SetPageTemplateContent(const QString& content) { m_strPageTemplateContent = content; }

    bool IsMethodCreateNewPage() const { return m_nCodeInsertMethod == eCreateNewPage; }
    void SetCreateNewPage(const QString& name);
    void SetInsertInExistingPage(const QString& path, const QString& newName, const QString& content);
    void GetInsertInExistingPageInfo(QString& path, QString& newName, QString& content) const;

    void SetOutputFolders(const QString& formProc, const QString& controlFiles, const QString& formPage,
                          const QString& script, const QString& style, const QString& image);
    void GetOutputFolders(QString& formProc, QString& controlFiles, QString& formPage, QString& script,
                          QString& style, QString& image) const;
    // Form page, script, style and image folders only.
    void SetOutputFolders(const QString& formPage, const QString& script, const QString& style,
                          const QString& image);
    void GetOutputFolders(QString& formPage, QString& script, QString& style, QString& image) const;

    // Sets the form processor, control files and public folders, then turns
    // the script, style and image folders into "\" paths.
    void InitFromBaseFolder(const QString& formProc, const QString& controlFiles,
                            const QString& publicFolder);
    // Names the new page after name when no name is set yet: with "-v" before
    // the extension when flag is non-zero, else in lower case with ".html".
    void InitBeforeLoad(int flag, const QString& name);
    // The web path of a local path below the base and public folders; 0, url
    // untouched, when the path is not below them.
    int GetAbsoluteURL(const QString& path, QString& url) const;

    void CopyFrom(const COutputConfig* other);

    static QString GetClassNameW() { return QStringLiteral("outputconfig"); }

private:
    QString m_strBaseFolder;
    QString m_strPublicFolder;
    QString m_strFormProcFolder;
    QString m_strControlFilesFolder;
    QString m_strFormPageFolder;
    QString m_strScriptFolder;
    QString m_strStyleFolder;
    QString m_strImageFolder;
    int m_nCodeInsertMethod = eCreateNewPage;
    QString m_strNewFileName;
    QString m_strInsertPagePath;
    QString m_strInsertPageNewName;
    QString m_strInsertPageContent;
    int m_nNeedPageTemplate = 0;
    QString m_strPageTemplateContent;
};
