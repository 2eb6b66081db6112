/*
 * Holds the page and folder settings of a form, moves them to and from an archive, and turns local
 * paths into web paths. The constructor supplies relative default folders, which a load or the
 * setters then replace. Save and Load go through the same named items in the same order, so a
 * change to one needs its match in the other. The insert method records which of the two page
 * modes applies, while the values of both modes are kept side by side. Folder strings may hold
 * either separator, and GetAbsoluteURL evens them out itself before it compares.
 */
#include "OutputConfig.h"

#include "EnhArchiver.h"

namespace {
// Written with each saved object. Load does not consult it: its one format decision rests on the
// file's own sign and version.
const int kOutputConfigVersion = 1;

// Works on its own copy, so the caller's string keeps its separators. A path already in "\" form
// comes back the same.
QString ToBackslashes(QString path)
{
    path.replace(u'/', u'\\');
    return path;
}
} // namespace

// The base, public and form page folders start empty; the other folders are relative and end in
// "/".
COutputConfig::COutputConfig()
    : m_strFormProcFolder(QStringLiteral("formconf/formproc/")),
      m_strControlFilesFolder(QStringLiteral("formconf/myforms/")),
      m_strScriptFolder(QStringLiteral("scripts/")), m_strStyleFolder(QStringLiteral("style/")),
      m_strImageFolder(QStringLiteral("images/"))
{
}

COutputConfig::~COutputConfig() = default;

// Writes the values of both page modes whichever is active, so the inactive one survives a save
// and load. The item names are part of the file format: a renamed one no longer matches existing
// files.
int COutputConfig::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kOutputConfigVersion);
    ar.Save(QStringLiteral("base_folder"), m_strBaseFolder);
    ar.Save(QStringLiteral("public_folder"), m_strPublicFolder);
    ar.Save(QStringLiteral("formproc_folder"), m_strFormProcFolder);
    ar.Save(QStringLiteral("controlfiles_folder"), m_strControlFilesFolder);
    ar.Save(QStringLiteral("formpage_folder"), m_strFormPageFolder);
    ar.Save(QStringLiteral("script_folder"), m_strScriptFolder);
    ar.Save(QStringLiteral("style_folder"), m_strStyleFolder);
    ar.Save(QStringLiteral("image_folder"), m_strImageFolder);
    ar.Save(QStringLiteral("code_insert_method"), static_cast<qint32>(m_nCodeInsertMethod));
    ar.Save(QStringLiteral("new_filename"), m_strNewFileName);
    ar.Save(QStringLiteral("insert_page_path"), m_strInsertPagePath);
    ar.Save(QStringLiteral("insert_page_newname"), m_strInsertPageNewName);
    ar.Save(QStringLiteral("insert_page_content"), m_strInsertPageContent);
    ar.Save(QStringLiteral("needpagetemplate"), static_cast<qint32>(m_nNeedPageTemplate));
    ar.Save(QStringLiteral("pagetemplatecontent"), m_strPageTemplateContent);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int COutputConfig::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartLoadingObject(GetClassNameW(), nullptr);
    ar.Load(QStringLiteral("base_folder"), m_strBaseFolder);
    ar.Load(QStringLiteral("public_folder"), m_strPublicFolder);
    ar.Load(QStringLiteral("formproc_folder"), m_strFormProcFolder);
    ar.Load(QStringLiteral("controlfiles_folder"), m_strControlFilesFolder);
    ar.Load(QStringLiteral("formpage_folder"), m_strFormPageFolder);
    ar.Load(QStringLiteral("script_folder"), m_strScriptFolder);
    ar.Load(QStringLiteral("style_folder"), m_strStyleFolder);
    ar.Load(QStringLiteral("image_folder"), m_strImageFolder);
    qint32 value = 0;
    ar.Load(QStringLiteral("code_insert_method"), value);
    m_nCodeInsertMethod = value;
    ar.Load(QStringLiteral("new_filename"), m_strNewFileName);
    ar.Load(QStringLiteral("insert_page_path"), m_strInsertPagePath);
    ar.Load(QStringLiteral("insert_page_newname"), m_strInsertPageNewName);
    ar.Load(QStringLiteral("insert_page_content"), m_strInsertPageContent);
    // Projects before 1.2 had no page template.
    const bool noPageTemplate = ar.GetFileSign() == QLatin1String("quillworks") &&
                                !CEnhArchiver::IsNewerVersion(QStringLiteral("1.2"), ar.GetFileVersion());
    // When the items are skipped, both template fields keep what they held before the load. A file
    // with another sign has them read whatever its version.
    if (!noPageTemplate) {
        // The variable still holds the insert method here; clearing it keeps that number out of
        // the template flag.
        value = 0;
        ar.Load(QStringLiteral("needpagetemplate"), value);
        m_nNeedPageTemplate = value;
        ar.Load(QStringLiteral("pagetemplatecontent"), m_strPageTemplateContent);
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Leaves the insert page values alone. A non-empty name set here also makes a later InitBeforeLoad
// do nothing.
void COutputConfig::SetCreateNewPage(const QString& name)
{
    m_nCodeInsertMethod = eCreateNewPage;
    m_strNewFileName = name;
}

void COutputConfig::SetInsertInExistingPage(const QString& path, const QString& newName,
                                            const QString& content)
{
    m_nCodeInsertMethod = eInsertInExistingPage;
    m_strInsertPagePath = path;
    m_strInsertPageNewName = newName;
    m_strInsertPageContent = content;
}

void COutputConfig::GetInsertInExistingPageInfo(QString& path, QString& newName, QString& content) const
{
    path = m_strInsertPagePath;
    newName = m_strInsertPageNewName;
    content = m_strInsertPageContent;
}

// All arguments are strings, so the compiler does not catch a swapped pair; keep to the declared
// order.
void COutputConfig::SetOutputFolders(const QString& formProc, const QString& controlFiles,
                                     const QString& formPage, const QString& script, const QString& style,
                                     const QString& image)
{
    m_strFormProcFolder = formProc;
    m_strControlFilesFolder = controlFiles;
    SetOutputFolders(formPage, script, style, image);
}

void COutputConfig::GetOutputFolders(QString& formProc, QString& controlFiles, QString& formPage,
                                     QString& script, QString& style, QString& image) const
{
    formProc = m_strFormProcFolder;
    controlFiles = m_strControlFilesFolder;
    GetOutputFolders(formPage, script, style, image);
}

void COutputConfig::SetOutputFolders(const QString& formPage, const QString& script, const QString& style,
                                     const QString& image)
{
    m_strFormPageFolder = formPage;
    m_strScriptFolder = script;
    m_strStyleFolder = style;
    m_strImageFolder = image;
}

void COutputConfig::GetOutputFolders(QString& formPage, QString& script, QString& style, QString& image) const
{
    formPage = m_strFormPageFolder;
    script = m_strScriptFolder;
    style = m_strStyleFolder;
    image = m_strImageFolder;
}

// The base and form page folders are not touched, and the three arguments are stored with the
// separators they came with.
void COutputConfig::InitFromBaseFolder(const QString& formProc, const QString& controlFiles,
                                       const QString& publicFolder)
{
    m_strFormProcFolder = formProc;
    m_strControlFilesFolder = controlFiles;
    m_strPublicFolder = publicFolder;
    m_strScriptFolder = ToBackslashes(m_strScriptFolder);
    m_strStyleFolder = ToBackslashes(m_strStyleFolder);
    m_strImageFolder = ToBackslashes(m_strImageFolder);
}

// An existing name wins. Otherwise "Contact.html" becomes "Contact-v.html" and "Contact" becomes
// "Contact-v" with a non-zero flag, while "Contact" with flag 0 becomes "contact.html".
void COutputConfig::InitBeforeLoad(int flag, const QString& name)
{
    if (!m_strNewFileName.isEmpty()) {
        return;
    }
    if (flag != 0) {
        const qsizetype dot = name.lastIndexOf(u'.');
        m_strNewFileName = name;
        if (dot < 0) {
            m_strNewFileName += QStringLiteral("-v");
        } else {
            m_strNewFileName.insert(dot, QStringLiteral("-v"));
        }
    } else {
        m_strNewFileName = (name + QStringLiteral(".html")).toLower();
    }
}

// With base "C:\site" and public folder "pub", "C:/site/pub/img/a.png" gives "/img/a.png", and the
// public folder itself gives an empty url with result 1. The comparison is case-sensitive, and the
// base folder is expected without a trailing separator because one is added here.
int COutputConfig::GetAbsoluteURL(const QString& path, QString& url) const
{
    // Both sides in one separator, so a local path written either way matches.
    const QString prefix = ToBackslashes(m_strBaseFolder + u'\\' + m_strPublicFolder);
    const QString localPath = ToBackslashes(path);
    if (!localPath.startsWith(prefix)) {
        return 0;
    }
    QString rest = localPath.mid(prefix.size());
    // The prefix must end at a folder boundary: "pub" is not the start of
    // "public".
    if (!rest.isEmpty() && !rest.startsWith(u'\\') && !prefix.endsWith(u'\\')) {
        return 0;
    }
    rest.replace(u'\\', u'/');
    url = rest;
    return 1;
}

// Null and self leave the object unchanged; otherwise every field is replaced.
void COutputConfig::CopyFrom(const COutputConfig* other)
{
    if (other == nullptr || other == this) {
        return;
    }
    *this = *other;
}
