#include "ScriptWriterBase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>

#include "CodegenOutput.h"
#include "FieldLists.h"
#include "FileStamp.h"
#include "FolderFailure.h"
#include "FormData.h"
#include "ImageButtonPainter.h"
#include "InstallSettings.h"
#include "KeyValue.h"
#include "LinkResolver.h"
#include "PHPCoder.h"
#include "QletConfigControl.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
// Texts of the program's string table.
const QString kIdsCopyFileFailed =
    QStringLiteral("Failed copying file \r\n (source file:%1 \r\n destination file:%2)");           // 2043
const QString kIdsTempFileFailed = QStringLiteral("Error creating temp file %1");                   // 2059
const QString kIdsCopyLinkedFailed = QStringLiteral("Error copying files linked to the HTML page"); // 2060

const QString kSecurityFilesSetting = QStringLiteral("SecurityFiles");
const QString kCommentFilesSetting = QStringLiteral("CommentFilesLocation");
const QString kWebVisibleFormData =
    QStringLiteral("The form data folder %1 is a published web folder: anyone can download the "
                   "submitted data stored there. Choose a folder outside the web folders.");

QString CleanFolder(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// The key and size an earlier run's picture of an image button holds, read
// from its file once a process while the file stays as it was (a change
// since gives it another stamp). Every run looks at each such picture.
struct SKeptPictureFacts
{
    SBvnFileStamp stamp;
    QString key;
    QSize size;
};
constexpr qsizetype kMostKeptPictureFacts = 4096;
std::mutex g_keptPictureFactsMutex;
QHash<QString, SKeptPictureFacts> g_keptPictureFacts;

// The facts of the plain file (no link) at path, and its stamp; false when
// there is none.
bool KeptPictureFactsOf(const QString& path, QString& key, QSize& size, SBvnFileStamp& stamp)
{
    if (!BvnFileStampOf(path, false, stamp) || !S_ISREG(stamp.mode))
        return false;
    {
        const std::lock_guard lock(g_keptPictureFactsMutex);
        const auto known = g_keptPictureFacts.constFind(path);
        if (known != g_keptPictureFacts.cend() && known->stamp == stamp) {
            key = known->key;
            size = known->size;
            return true;
        }
    }
    QImageReader reader(path, "png");
    key = reader.text(QLatin1String(kBvnPictureKeyText));
    size = reader.size();
    // Kept only when what was read is the file stamped, and no later
    // change could leave its stamp as it is.
    SBvnFileStamp after;
    const bool same = BvnFileStampOf(path, false, after) && after == stamp;
    const std::lock_guard lock(g_keptPictureFactsMutex);
    if (same && BvnIsSettledStamp(stamp)) {
        if (g_keptPictureFacts.size() >= kMostKeptPictureFacts)
            g_keptPictureFacts.clear();
        g_keptPictureFacts.insert(path, {stamp, key, size});
    } else {
        g_keptPictureFacts.remove(path);
    }
    return true;
}
} // namespace

CScriptWriterBase::CScriptWriterBase() : m_pDefaultValues(new CKeyValueArray) {}

CScriptWriterBase::~CScriptWriterBase()
{
    delete m_pDefaultValues;
}

void CScriptWriterBase::Init(CFormData* form, CCodeGenOptions* options, CCodegenOutput* output,
                             IServerSideCoder* coder)
{
    m_pForm = form;
    m_pOptions = options;
    m_pOutput = output;
    m_pCoder = coder;
    m_securedFolders.clear();
    m_copiedCSSImageFolders.clear();
    m_drawnPictures.reset();
    m_keptPictures.clear();
    m_pictureSizes.clear();
    m_publishedImages.clear();
    if (output && options)
        output->SetOutputFolder(options->GetOutputFolder());
}

int CScriptWriterBase::IncludeCSSCode(const QString& code, const QString& fileName)
{
    // Appended, so that several pieces for one style sheet follow each other.
    const QString path = CUtils::CombinePath(m_pOptions->GetCSSFilePath(), fileName);
    return m_pOutput->WriteToFile(path, code, true) ? 1 : 0;
}

IServerSideConfigCoder* CScriptWriterBase::GetServerSideConfigCoder(int)
{
    return nullptr;
}

int CScriptWriterBase::IncludeFile(const QString&)
{
    return 1;
}

int CScriptWriterBase::HashIncludeFile(const QString& fileName)
{
    if (m_arrHashIncludes.Find(fileName) < 0)
        m_arrHashIncludes.append(fileName);
    return 1;
}

int CScriptWriterBase::IncludeContent(const QString&, const QString&, QString&, int)
{
    return 1;
}

int CScriptWriterBase::CopyImageFile(const QString& source, QString& link)
{
    const auto published = m_publishedImages.find(source);
    if (published != m_publishedImages.end()) {
        LinkPublishedImage(*published, link);
        return 1;
    }
    // A picture an earlier run left in the output is published where it
    // lies: FindKeptPicture claimed it there.
    if (m_keptPictures.contains(source)) {
        m_pOutput->GetGeneratedFileArray()->AddFile(source, 0);
        LinkPublishedImage(*m_publishedImages.insert(source, {source, QString(), QString()}), link);
        return 1;
    }
    // Pictures, and the captcha's font, go to the images folder. A refused
    // file gets an empty link: no local path reaches the page.
    const auto kind =
        CPublishPolicy::IsFontExtension(source) ? CPublishPolicy::eKindFont : CPublishPolicy::eKindPicture;
    if (!MayPublish(source, kind)) {
        link.clear();
        return 1;
    }
    const QString folder = m_pOptions->GetImagesPath();
    const QString destination = ChooseCopyTarget(source, folder);
    if (destination.isEmpty()) {
        link.clear();
        return 1;
    }
    if (!CUtils::FolderExists(folder) && !CUtils::CreateFoldersForFile(destination)) {
        AddError(QStringLiteral("Failed making folder %1: %2").arg(folder, BvnFolderFailure(folder)));
        return 0;
    }
    if (!m_pOutput->CopyFile(source, destination)) {
        AddError(QStringLiteral("Failed copying %1 to %2").arg(source, destination));
        return 0;
    }
    LinkPublishedImage(*m_publishedImages.insert(source, {destination, QString(), QString()}), link);
    return 1;
}

void CScriptWriterBase::LinkPublishedImage(SPublishedImage& image, QString& link)
{
    // A link that could not be made leaves the caller's as it was.
    const QString scriptPath = GetMainScriptPath();
    if (!image.scriptPath.isEmpty() && image.scriptPath == scriptPath) {
        link = image.link;
        return;
    }
    if (CUtils::MakeRelativeURL(scriptPath, image.destination, link, false) && !scriptPath.isEmpty()) {
        image.scriptPath = scriptPath;
        image.link = link;
    }
}

QString CScriptWriterBase::KeepDrawnPicture(const QImage& picture, const QString& title)
{
    if (picture.isNull() || title.isEmpty())
        return QString();
    if (!m_drawnPictures) {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return QString();
        m_drawnPictures = std::move(folder);
    }
    QString path = m_drawnPictures->filePath(title + QLatin1String(".png"));
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = m_drawnPictures->filePath(title + u'-' + QString::number(n) + QLatin1String(".png"));
    if (!picture.save(path, "PNG"))
        return QString();
    m_pictureSizes.insert(path, picture.size());
    return path;
}

QString CScriptWriterBase::FindKeptPicture(const QString& title, const QString& key)
{
    if (title.isEmpty() || key.isEmpty() || !m_pOptions)
        return QString();
    const QString path = CUtils::CombinePath(m_pOptions->GetImagesPath(), title + QLatin1String(".png"));
    // Only a plain file of the output's own: never one a link leads to.
    QString held;
    QSize size;
    SBvnFileStamp stamp;
    if (!KeptPictureFactsOf(path, held, size, stamp) || held != key)
        return QString();
    m_copyTargets.NoteSourceFile(path, stamp.device, stamp.inode);
    if (!m_copyTargets.ClaimCopyTarget(path, path))
        return QString();
    m_keptPictures.insert(path);
    if (size.isValid())
        m_pictureSizes.insert(path, size);
    return path;
}

bool CScriptWriterBase::GetKnownPictureSize(const QString& path, int& width, int& height)
{
    const auto known = m_pictureSizes.constFind(path);
    if (known == m_pictureSizes.cend())
        return false;
    width = known->width();
    height = known->height();
    return true;
}

int CScriptWriterBase::CopyCSSImageFile(const QString& source, QString& link)
{
    link.clear();
    if (!MayPublish(source, CPublishPolicy::eKindPicture))
        return 1;
    const QString destination = ChooseCopyTarget(source, GetCSSImageFolder());
    if (destination.isEmpty())
        return 1;
    const bool copied = m_pOutput->CopyFile(source, destination);
    link = QStringLiteral("images/") + CUtils::GetFileNameOfPath(destination);
    return copied ? 1 : 0;
}

int CScriptWriterBase::IncludeServersideScriptFile(const QString&, QString&)
{
    return 1;
}

int CScriptWriterBase::IsModuleRequired(EOptionalModule)
{
    return 1;
}

int CScriptWriterBase::GetFillerScriptLink(QString&, QString&)
{
    return 1;
}

QString CScriptWriterBase::GetFormFillerPlaceholder()
{
    return QString();
}

QString CScriptWriterBase::GetElementValueString(const QString& name, const QString& itemValue,
                                                 const QString& defaultValue)
{
    if (!itemValue.isEmpty())
        return GetElementChoiceString(name, itemValue, defaultValue);
    if (!defaultValue.isEmpty())
        AddDefaults(name, defaultValue);
    return CTemplateGen::MakeTemplateField(name);
}

QString CScriptWriterBase::GetElementChoiceString(const QString& name, const QString& itemValue,
                                                  const QString& chosenAttribute)
{
    if (!chosenAttribute.isEmpty())
        AddDefaults(name, itemValue);
    // Items of a group share the name; each gets a key of its own.
    return CTemplateGen::MakeTemplateField(CStringUtils::GetMD5OfText(name + itemValue));
}

int CScriptWriterBase::IncludeFormDataFolder(QString&)
{
    return 1;
}

CKeyValueArray* CScriptWriterBase::GetDefaultValues()
{
    return m_pDefaultValues;
}

int CScriptWriterBase::IsExtensionModulesSupported()
{
    return 1;
}

int CScriptWriterBase::HandleJSFileInclude(const QString& source, QString& link)
{
    link.clear();
    const QString folder = m_pOptions->GetFolderPath(eFileJS);
    // Every page of a form asks for its scripts: one that this run copied
    // already is only linked again (a failed copy was reported the first time).
    const QString known = m_copyTargets.FindCopyTarget(source, folder);
    if (!known.isEmpty()) {
        link = GetRelativePath(known, eFileJS);
        return 1;
    }
    if (!MayPublish(source, CPublishPolicy::eKindScript))
        return 1;
    const QString destination = ChooseCopyTarget(source, folder);
    if (destination.isEmpty())
        return 1;
    const bool copied = m_pOutput->CopyFile(source, destination);
    link = GetRelativePath(destination, eFileJS);
    return copied ? 1 : 0;
}

int CScriptWriterBase::HandleCSSFileInclude(const QString& source, QString& link, bool copy)
{
    if (!copy) {
        link = GetCSSLink(source);
        CopyCSSImages(source);
        return 1;
    }
    link.clear();
    if (!MayPublish(source, CPublishPolicy::eKindStyleSheet))
        return 1;
    const QString destination = ChooseCopyTarget(source, m_pOptions->GetFolderPath(eFileCSS));
    if (destination.isEmpty())
        return 1;
    m_pOutput->CopyFile(source, destination);
    link = GetCSSLink(destination);
    CopyCSSImages(source);
    return 1;
}

bool CScriptWriterBase::IsPreviewWriter()
{
    return false;
}

QString CScriptWriterBase::GetMainScriptPath()
{
    return m_pOptions->GetFormPagePath();
}

int CScriptWriterBase::GetNumConfigSections()
{
    return 0;
}

int CScriptWriterBase::NeedJustFormCode()
{
    return 0;
}

void CScriptWriterBase::SetJustFormCode(const QString&) {}

QString CScriptWriterBase::GetCSSImageFolder()
{
    return CUtils::CombinePath(m_pOptions->GetFolderPath(eFileCSS), QStringLiteral("images"));
}

QString CScriptWriterBase::GetJSRelativePath(const QString& path)
{
    return path;
}

QString CScriptWriterBase::GetCSSLink(const QString& path)
{
    return path;
}

int CScriptWriterBase::GetMainScriptOpeningComments(QString&)
{
    return 0;
}

int CScriptWriterBase::GetMainScriptOpeningComments(const QString& fileName, QString& comments)
{
    CQletConfigControl config;
    QString folder;
    if (config.GetAppSettingValue(kCommentFilesSetting, folder) && !folder.isEmpty())
        CUtils::ReadFileToString(CUtils::CombinePath(folder, fileName), comments);
    return comments.isEmpty() ? 0 : 1;
}

int CScriptWriterBase::GenerateFile(const QString&, const QString& content)
{
    m_strGeneratedText = content;
    return 1;
}

int CScriptWriterBase::CopyFile(const QString& source, const QString& destination)
{
    return m_pOutput->CopyFile(source, destination) ? 1 : 0;
}

QString CScriptWriterBase::GetFormName() const
{
    return m_pForm ? m_pForm->GetFormName() : QString();
}

void CScriptWriterBase::AddError(const QString& message)
{
    if (m_pOutput)
        m_pOutput->AddError(message);
}

void CScriptWriterBase::AddDefaults(const QString& key, const QString& value)
{
    m_pDefaultValues->Add(key, value);
}

QString CScriptWriterBase::GetSelfScriptVar() const
{
    return QStringLiteral("%bvn_self_script%");
}

QString CScriptWriterBase::CreateDestPath(const QString& file, int folderKind)
{
    return CUtils::CombinePath(m_pOptions->GetFolderPath(folderKind), CUtils::GetFileNameOfPath(file));
}

QString CScriptWriterBase::GetRelativePath(const QString& file, int folderKind)
{
    const QString mainScript = GetMainScriptPath();
    QString link;
    if (!CUtils::MakeRelativeURL(mainScript, CreateDestPath(file, folderKind), link, false)) {
        AddError(QStringLiteral("Failed finding relative path between %1 and %2").arg(mainScript, file));
        return QString();
    }
    return link;
}

int CScriptWriterBase::CopyServersideScript(const QString& source, const QString& destination)
{
    QString script;
    if (!CUtils::ReadFileToString(source, script)) {
        AddError(QStringLiteral("Failed reading ServersideScript file %1").arg(source));
        return 0;
    }
    if (!m_pOutput->WriteToFile(destination, script.trimmed(), false)) {
        AddError(QStringLiteral("Failed writing to file %1").arg(destination));
        return 0;
    }
    return 1;
}

int CScriptWriterBase::CopyLinkedFiles(QString& pageCode)
{
    // Nothing to read links from: an empty page is not a failed copy.
    if (std::all_of(pageCode.cbegin(), pageCode.cend(), [](QChar c) { return c.isSpace(); }))
        return 1;
    // The page is read in memory, its links as those of a page in the
    // temporary folder; like a text file, it ends at its first zero character.
    // Only the places of the page and of its copy count: neither file is
    // made, the copy comes back through GenerateFile.
    QString tempFolder;
    if (!CUtils::GetTempFolder(tempFolder)) {
        AddError(kIdsTempFileFailed.arg(QString()));
        return 0;
    }
    const QString pageFile = tempFolder + QLatin1String("brwpage.tmp.html");
    const QString outFile = tempFolder + QLatin1String("brwcopy.tmp.html");
    const qsizetype zero = pageCode.indexOf(QChar(0));
    const QString page = zero < 0 ? pageCode : pageCode.left(zero);
    int result = 0;
    CLinkResolver resolver(this);
    resolver.SetCopyTargets(&m_copyTargets);
    resolver.SetAppearAsLinkedFrom(GetMainScriptPath());
    m_strGeneratedText.clear();
    if (resolver.CopyTextWithLinkedFiles(page, pageFile, outFile, m_pOptions->GetImagesPath(),
                                         m_pOptions->GetCSSFilePath())) {
        if (!m_strGeneratedText.isEmpty())
            pageCode = m_strGeneratedText;
        result = 1;
    } else {
        AddError(kIdsCopyLinkedFailed);
    }
    // Files the resolver would not publish keep their links; say so.
    for (const QString& warning : resolver.GetWarnings())
        m_pOutput->AddWarning(warning);
    return result;
}

void CScriptWriterBase::CopyCSSImages(const QString& styleSheetPath)
{
    // Only a style sheet file has pictures beside it: the form's own sheet,
    // which the run writes, comes by its name alone, and its folder would be
    // taken for the file system's root.
    if (!QFileInfo(styleSheetPath).isAbsolute())
        return;
    const QString imagesFolder =
        CUtils::CombinePath(CUtils::GetFolderOfPath(styleSheetPath), QStringLiteral("images"));
    const QString target = GetCSSImageFolder();
    // Once a run: a refused or failed picture is told once, not once a page.
    if (m_copiedCSSImageFolders.contains(imagesFolder + u'\n' + target))
        return;
    if (!CUtils::FolderExists(imagesFolder))
        return;
    m_copiedCSSImageFolders.insert(imagesFolder + u'\n' + target);
    QStringList names;
    CUtils::ListFileNamesInFolder(imagesFolder, names);
    CUtils::CreateFolder(target);
    for (const QString& name : names) {
        const QString source = CUtils::CombinePath(imagesFolder, name);
        if (!MayPublish(source, CPublishPolicy::eKindPicture))
            continue;
        // The style sheet names these pictures, so they keep their names; one
        // that another file of this run already holds is left out.
        const QString destination = CUtils::CombinePath(target, name);
        if (!m_copyTargets.ClaimCopyTarget(source, destination)) {
            m_pOutput->AddWarning(CPublishPolicy::MakeRefusalText(
                source, QStringLiteral("another file of this name is already in ") + target));
            continue;
        }
        // The output records its own copy failures.
        m_pOutput->CopyFile(source, destination);
    }
}

int CScriptWriterBase::CopyFiles(const CStringArrayEx* files, const QString& folder)
{
    for (const QString& file : *files) {
        const QString destination = CUtils::CombinePath(folder, CUtils::GetFileNameOfPath(file));
        if (!m_pOutput->CopyFile(file, destination)) {
            AddError(kIdsCopyFileFailed.arg(file, destination));
            return 0;
        }
    }
    return 1;
}

int CScriptWriterBase::MakeFormDataFolderPath(QString& relativePath)
{
    QString folder = m_pOptions->GetFormdataFolderPath();
    QString trimmed = folder;
    CStringUtils::TrimTrailingSlashes(trimmed);
    m_pOutput->SetFormdataFolderName(CUtils::GetFileNameOfPath(trimmed));
    const bool made = m_pOutput->MakeFolder(folder);
    CUtils::MakeRelativeURL(GetMainScriptPath(), trimmed, relativePath, true);
    // Submitted data in a published folder can be downloaded by anyone.
    if (IsWebVisible(folder))
        m_pOutput->AddWarning(kWebVisibleFormData.arg(folder));
    CopySecurityFilesToFolder(folder);
    return made ? 1 : 0;
}

int CScriptWriterBase::CopySecurityFilesToFolder(const QString& folder)
{
    CQletConfigControl config;
    QString securityFolder;
    if (!config.GetAppSettingValue(kSecurityFilesSetting, securityFolder)) {
        AddError(QStringLiteral("Setting not found: %1").arg(kSecurityFilesSetting));
        return 0;
    }
    if (IsWebVisible(folder))
        return 1;
    const QString clean = CleanFolder(folder);
    if (m_securedFolders.contains(clean))
        return 1;
    m_securedFolders.insert(clean);
    m_pOutput->CopyFile(CUtils::CombinePath(securityFolder, QStringLiteral("denyall-htaccess.txt")),
                        CUtils::CombinePath(folder, QStringLiteral(".htaccess")));
    m_pOutput->CopyFile(CUtils::CombinePath(securityFolder, QStringLiteral("index.html")),
                        CUtils::CombinePath(folder, QStringLiteral("index.html")));
    return 1;
}

bool CScriptWriterBase::IsWebVisible(const QString& folder) const
{
    // The options compare folders exactly; a folder named "" or "." is the
    // output folder spelled differently.
    const QString clean = CleanFolder(folder);
    return m_pOptions->IsWebVisibleFolder(folder) || clean == CleanFolder(m_pOptions->GetOutputFolder()) ||
           clean == CleanFolder(m_pOptions->GetImagesPath()) ||
           clean == CleanFolder(m_pOptions->GetCSSFilePath()) ||
           clean == CleanFolder(m_pOptions->GetJSFolderPath());
}

int CScriptWriterBase::UpdateHashIncludes()
{
    IServerSideConfigCoder* section = GetServerSideConfigCoder(0);
    if (!section)
        return 1;
    for (const QString& name : m_arrHashIncludes)
        section->IncludeFile(name, false);
    return 1;
}

void CScriptWriterBase::AddErrorHandling()
{
    IServerSideConfigCoder* section = GetServerSideConfigCoder(0);
    if (!section)
        return;
    // Errors stay off for visitors; the processor shows them in debug mode.
    section->AddCode(
        QStringLiteral("@ini_set(\"display_errors\", 0);//the error handler is added later in "
                       "FormProc\r\n"
                       "error_reporting(E_ALL & ~((defined('E_STRICT')?E_STRICT:0)|E_NOTICE));\r\n"));
}

bool CScriptWriterBase::MayPublish(const QString& source, CPublishPolicy::EFileKind kind)
{
    // What this run drew itself (the folder is its own), and what it took
    // from earlier runs' output, first: known by name, while the
    // installation's files are found by resolving every link of a path.
    if (m_drawnPictures && QFileInfo(source).absolutePath() == QDir(m_drawnPictures->path()).absolutePath())
        return true;
    if (m_keptPictures.contains(source))
        return true;
    if (!QFileInfo::exists(source) || CPublishPolicy::IsInstallationFile(source))
        return true;
    const QString reason = CPublishPolicy::CheckCopyAllowed(kind, source);
    if (reason.isEmpty())
        return true;
    m_pOutput->AddWarning(CPublishPolicy::MakeRefusalText(source, reason));
    return false;
}

QString CScriptWriterBase::ChooseCopyTarget(const QString& source, const QString& folder, bool* reused)
{
    const QString target = m_copyTargets.ChooseCopyTarget(source, folder, reused);
    if (target.isEmpty())
        m_pOutput->AddWarning(
            CPublishPolicy::MakeRefusalText(source, QStringLiteral("no free file name in ") + folder));
    return target;
}
