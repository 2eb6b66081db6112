/*
 * Decides whether a local file may be copied next to the generated pages and which name it gets
 * there. CheckCopyAllowed answers with an empty string for yes or with the reason for no, which
 * MakeRefusalText turns into a warning. These checks are static and look only at paths, settings
 * and the disk. The naming methods work on an instance: choosing and claiming a target fill the
 * same two tables together, keyed by SourceKey, so one instance has to serve a whole run for names
 * to stay distinct.
 */
#include "PublishPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

#include "ImageUtil.h"
#include "QletConfigControl.h"
#include "Utils.h"

namespace {

// A file told by its device and number.
QString FileIdText(quint64 device, quint64 inode)
{
    // The colon keeps the two numbers apart: device 1 with file 23 gives "1:23", device 12 with
    // file 3 gives "12:3".
    return QString::number(device) + u':' + QString::number(inode);
}

// Paths are compared as plain text, so they need one spelling first: "a//b/../c" becomes "a/c".
// Links are not resolved here.
QString CleanPath(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

bool IsInsideFolder(const QString& path, const QString& folder)
{
    // An empty folder would give the prefix "/" below and so match every absolute path.
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The closing slash keeps "/web/site-old/a.png" from counting as inside "/web/site". The root
    // folder already ends in one and gets no second. The folder itself does not count as inside.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix);
}

// The folders whose files belong to the installation, not to a document.
QStringList InstallationFolders()
{
    static const QStringList kSettings = {
        QStringLiteral("JSFilesLocation"),   QStringLiteral("CalcJSFolder"),
        QStringLiteral("CSSFilesLocation"),  QStringLiteral("FormProcFilesFolder"),
        QStringLiteral("SecurityFiles"),     QStringLiteral("HTMLTemplatesFolder"),
        QStringLiteral("AppImagesLocation"), QStringLiteral("ImageGalleryPath")};
    QStringList folders;
    CQletConfigControl config;
    for (const QString& setting : kSettings) {
        QString folder;
        // A setting that is missing or blank adds no folder. The values go out as configured; the
        // caller cleans or resolves them before comparing.
        if (config.GetAppSettingValue(setting, folder) && !folder.trimmed().isEmpty())
            folders.append(folder);
    }
    // The validation scripts the program writes for imported forms, and the
    // pictures it renders for image buttons.
    for (const QString& sub : {QStringLiteral("validation_files"), QStringLiteral("Buttons")}) {
        QString folder;
        if (CUtils::GetUserDataPath(sub, folder))
            folders.append(folder);
    }
    return folders;
}

// Single files the installation provides.
QStringList InstallationFiles()
{
    static const QStringList kSettings = {QStringLiteral("CalendarDefaultIcon"), QStringLiteral("SpacerGif"),
                                          QStringLiteral("CaptchaFont"), QStringLiteral("CaptchaJS")};
    QStringList files;
    CQletConfigControl config;
    for (const QString& setting : kSettings) {
        QString file;
        if (config.GetAppSettingValue(setting, file) && !file.trimmed().isEmpty())
            files.append(file);
    }
    return files;
}

} // namespace

QString CPublishPolicy::CheckCopyAllowed(EFileKind kind, const QString& path, const QString& fromFolder)
{
    const QFileInfo info(path);
    // isFile follows links, so a link to a file passes here, while a folder or a link that leads
    // nowhere is refused.
    if (!info.isFile())
        return QStringLiteral("the file does not exist");
    // A link may point at a harmless name that leads somewhere else: the file
    // it finally reaches must pass as well, judged below the folder's real
    // place.
    struct SName
    {
        QString path;
        QString folder;
    };
    // The first entry is the path as the document names it. The resolved one joins it only when it
    // differs, so a plain file is judged once.
    QList<SName> names = {{CleanPath(path), CleanPath(fromFolder)}};
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty() && canonical != names.first().path)
        names.append(
            {canonical, fromFolder.isEmpty() ? QString() : QFileInfo(fromFolder).canonicalFilePath()});

    // Every name has to pass. With "/site/logo.png" in "/site" linking to
    // "/home/u/.keys/logo.png", the first name is fine, but the second lies outside the folder, so
    // all its parts count and ".keys" refuses it.
    for (const auto& [name, base] : names) {
        if (HasHiddenPart(name, base))
            return QStringLiteral("hidden files and files in hidden folders are not published");
        if (IsServerFile(name))
            return QStringLiteral("server files are not published");
        const QString extension = CUtils::GetFileExtension(name);
        switch (kind) {
        case eKindPicture:
            if (!CUtils::IsPictureFile(name))
                return QStringLiteral("only pictures are copied for images and backgrounds");
            break;
        case eKindScript:
            if (extension.compare(QLatin1String(".js"), Qt::CaseInsensitive) != 0)
                return QStringLiteral("only scripts (.js) are copied for script includes");
            break;
        case eKindStyleSheet:
            if (extension.compare(QLatin1String(".css"), Qt::CaseInsensitive) != 0)
                return QStringLiteral("only style sheets (.css) are copied for style sheet includes");
            break;
        case eKindStyleSheetOrFont:
            if (!IsStyleOrFontExtension(name))
                return QStringLiteral("only style sheets and fonts are copied for style links");
            break;
        case eKindFont:
            if (!IsFontExtension(name))
                return QStringLiteral("only fonts are copied for fonts");
            break;
        }
    }
    // The loop above judged only names; this looks at the file itself. Both sizes start at 0, so a
    // file for which no size is found is refused whatever its extension.
    if (kind == eKindPicture) {
        int width = 0;
        int height = 0;
        CImageUtil::GetImageSize(path, width, height);
        if (width <= 0 || height <= 0)
            return QStringLiteral("the file is not a picture");
    }
    return QString();
}

// Cuts the folder off the front and looks for a leading dot in what is left.
// "/home/u/.local/site/img/a.png" from "/home/u/.local/site" leaves "/img/a.png" and is not
// hidden; without the folder, ".local" would make it so.
bool CPublishPolicy::HasHiddenPart(const QString& path, const QString& fromFolder)
{
    QString below = CleanPath(path);
    const QString folder = CleanPath(fromFolder);
    if (IsInsideFolder(below, folder))
        below = below.mid(folder.size());
    const QStringList parts = below.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // This also catches a ".." that cleaning could not remove, as in the relative path
        // "../a.png".
        if (part.startsWith(u'.'))
            return true;
    }
    return false;
}

bool CPublishPolicy::IsStyleOrFontExtension(const QString& path)
{
    return CUtils::GetFileExtension(path).compare(QLatin1String(".css"), Qt::CaseInsensitive) == 0 ||
           IsFontExtension(path);
}

bool CPublishPolicy::IsFontExtension(const QString& path)
{
    static const QStringList kExtensions = {".woff", ".woff2", ".ttf", ".otf", ".eot"};
    return kExtensions.contains(CUtils::GetFileExtension(path), Qt::CaseInsensitive);
}

bool CPublishPolicy::IsServerFile(const QString& path)
{
    static const QStringList kExtensions = {".php", ".inc"};
    const QString name = CUtils::GetFileNameOfPath(path);
    // ".htaccess" is compared as a whole name, since it is the name and not a type that marks it.
    return kExtensions.contains(CUtils::GetFileExtension(name), Qt::CaseInsensitive) ||
           name.compare(QLatin1String(".htaccess"), Qt::CaseInsensitive) == 0;
}

bool CPublishPolicy::IsInstallationFile(const QString& path)
{
    // By name first: the installation's files are mostly named as the
    // settings name them, and resolving links costs a look at every part.
    const QString clean = CleanPath(path);
    const QStringList folders = InstallationFolders();
    const QStringList files = InstallationFiles();
    for (const QString& folder : folders) {
        if (IsInsideFolder(clean, CleanPath(folder)))
            return true;
    }
    for (const QString& file : files) {
        if (clean == CleanPath(file))
            return true;
    }
    // Empty for a file that does not exist; then the comparison by name above has the last word.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // Both sides are resolved now, since a folder that is itself reached through a link would not
    // match a resolved path. A folder that does not exist resolves to an empty path, which
    // IsInsideFolder rejects.
    for (const QString& folder : folders) {
        if (IsInsideFolder(canonical, QFileInfo(folder).canonicalFilePath()))
            return true;
    }
    for (const QString& file : files) {
        if (canonical == QFileInfo(file).canonicalFilePath())
            return true;
    }
    return false;
}

QString CPublishPolicy::MakeRefusalText(const QString& path, const QString& reason)
{
    // Passing both texts in one arg call fills the places in a single pass, so a "%2" within the
    // path stays as it is.
    return QStringLiteral("File not copied: %1 (%2)").arg(path, reason);
}

QString CPublishPolicy::SourceKey(const QString& source, const QString& folder) const
{
    // A run asks for the same sources again and again (one per page that
    // links them): each is told once, by the file it finally reaches (its
    // device and number, whatever names and links lead there), a missing one
    // by its name.
    auto known = m_sourceFiles.constFind(source);
    if (known == m_sourceFiles.constEnd()) {
        struct stat info = {};
        // stat follows links, so a link and its file get the same text. The answer is kept for the
        // instance's life: a source replaced on disk later keeps its first identity unless
        // NoteSourceFile overwrites it.
        const QString file = ::stat(QFile::encodeName(source).constData(), &info) == 0
                                 ? FileIdText(quint64(info.st_dev), quint64(info.st_ino))
                                 : CleanPath(source);
        known = m_sourceFiles.insert(source, file);
    }
    // The folder is part of the key because one source may go to several folders, with a target in
    // each. File 77 on device 5 copied to "/out" gives "/out", a line break and "5:77".
    return CleanPath(folder) + u'\n' + known.value();
}

// Stores the same text SourceKey would work out, which saves its stat call when this comes first.
// If a later call changes the identity, targets recorded under the old one are no longer found for
// this source.
void CPublishPolicy::NoteSourceFile(const QString& source, quint64 device, quint64 inode)
{
    m_sourceFiles.insert(source, FileIdText(device, inode));
}

QString CPublishPolicy::ChooseCopyTarget(const QString& source, const QString& folder, bool* reused)
{
    if (reused)
        *reused = false;
    const QString key = SourceKey(source, folder);
    const auto known = m_copies.constFind(key);
    if (known != m_copies.constEnd()) {
        if (reused)
            *reused = true;
        return known.value();
    }

    const QString name = CUtils::GetFileNameOfPath(source);
    const QString title = CUtils::GetFileTitleOfPath(source);
    const QString extension = CUtils::GetFileExtension(source);
    // The first round tries the plain name, the others add a number: with "logo.png" taken, n = 1
    // gives "logo-1.png". After "logo-999.png" the search gives up and nothing is recorded.
    for (int n = 0; n <= 999; ++n) {
        const QString candidate =
            CUtils::CombinePath(folder, n == 0 ? name : title + u'-' + QString::number(n) + extension);
        // A file already in the folder is overwritten (an earlier copy of the
        // same file), but not one that this run copied from elsewhere.
        const QString cleanCandidate = CleanPath(candidate);
        if (m_targets.contains(cleanCandidate))
            continue;
        // Both tables change together: m_copies lets the same source find its target again,
        // m_targets keeps other sources away from it.
        m_copies.insert(key, candidate);
        m_targets.insert(cleanCandidate);
        return candidate;
    }
    return QString();
}

QString CPublishPolicy::FindCopyTarget(const QString& source, const QString& folder) const
{
    // An unknown key gives an empty string. No target is taken, though SourceKey may remember the
    // source's identity.
    return m_copies.value(SourceKey(source, folder));
}

bool CPublishPolicy::ClaimCopyTarget(const QString& source, const QString& target)
{
    // The folder comes from the target, so the key equals the one ChooseCopyTarget builds for that
    // folder, and the two methods see each other's entries.
    const QString key = SourceKey(source, CUtils::GetFolderOfPath(target));
    const QString cleanTarget = CleanPath(target);
    const auto known = m_copies.constFind(key);
    // A source keeps one name per folder. If ChooseCopyTarget already gave it "logo-1.png",
    // claiming "logo.png" fails, while claiming "logo-1.png" again succeeds.
    if (known != m_copies.constEnd())
        return CleanPath(known.value()) == cleanTarget;
    if (m_targets.contains(cleanTarget))
        return false;
    m_copies.insert(key, target);
    m_targets.insert(cleanTarget);
    return true;
}
