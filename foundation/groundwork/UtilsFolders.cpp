/*
 * Finds, creates, lists and deletes folders, and turns typed paths into full ones, for a file
 * system rooted at "/". Creating and deleting accept absolute paths only and return false for
 * other text before they touch the disk. DeleteFolder can change the current folder through
 * MoveCurrentFolderUp before RemoveTree runs; that folder belongs to the whole process, so
 * relative paths used elsewhere then resolve differently.
 */
#include "PathSeparators.h"
#include "Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>

#include "QletConfigControl.h"
#include "StringUtils.h"

namespace {
// Removes the tree below folder, never following a symbolic link: a link is
// removed as a link and its target stays untouched.
bool RemoveTree(const QString& folder)
{
    bool ok = true;
    // Hidden and System bring in dot files, sockets and broken links. One left behind would make
    // the final rmdir fail, as it removes only empty folders.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        // The link test comes first because isDir follows a link and is true for one that points
        // to a folder.
        if (entry.isSymLink() || !entry.isDir()) {
            if (!QFile::remove(path))
                ok = false;
        } else if (!RemoveTree(path)) {
            ok = false;
        }
    }
    if (!QDir().rmdir(folder))
        ok = false;
    return ok;
}
} // namespace

bool CUtils::GetUserDataPath(const QString& subFolder, QString& path)
{
    // The user's standard data location wins; USER and the setting serve only when it is empty.
    // The folder is not created here, and path stays as it was on failure.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataFolder.isEmpty()) {
        path = dataFolder + QLatin1String("/BrevantoForms/") + subFolder;
        return true;
    }
    const QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        return false;
    QString binFolder;
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("BinFilesFolder"), binFolder))
        return false;
    path = binFolder + u'/' + user + u'/' + subFolder;
    return true;
}

bool CUtils::ResolveTypedPath(const QString& typed, QString& path, QString* error)
{
    QString text = typed.trimmed();
    if (text.startsWith(u'~')) {
        const qsizetype slash = text.indexOf(u'/');
        // "~ann/x" has slash 4, so user is "ann" and "/x" is put after the home folder below.
        // Without a slash the length -1 takes the whole rest.
        const QString user = text.mid(1, slash < 0 ? -1 : slash - 1);
        QString home;
        if (user.isEmpty()) {
            home = QDir::homePath();
        } else if (const passwd* entry = getpwnam(user.toLocal8Bit().constData())) {
            // getpwnam returns memory that later calls reuse, so pw_dir is turned into a string of
            // our own at once.
            home = QFile::decodeName(entry->pw_dir);
        } else {
            if (error)
                *error = QStringLiteral("The path \"%1\" starts with \"~%2\", but there is no user named "
                                        "\"%2\" on this computer.")
                             .arg(typed.trimmed(), user);
            return false;
        }
        text = home + (slash < 0 ? QString() : text.mid(slash));
    }
    if (!QDir::isAbsolutePath(text)) {
        if (error)
            *error = QStringLiteral("The path \"%1\" is not a full path. Please type a path that starts "
                                    "with \"/\", such as %2, or with \"~/\" for your home folder.")
                         .arg(typed.trimmed(), QDir::homePath() + QStringLiteral("/forms"));
        return false;
    }
    // Works on the text alone: "/a/../b" becomes "/b", and the path need not exist.
    path = QDir::cleanPath(text);
    return true;
}

bool CUtils::FolderExists(const QString& path)
{
    return FileExists(path);
}

bool CUtils::CreateFoldersForFile(const QString& filePath)
{
    QString drive, folder, name, ext;
    SplitPath(filePath, drive, folder, name, ext);
    // Only an absolute local path names a place here: relative paths and
    // Windows drive or server paths cannot be created.
    if (!drive.isEmpty() || folder.isEmpty() || folder.at(0) != u'/')
        return false;

    QStringList parts;
    QString normalized = folder;
    normalized.replace(u'\\', u'/');
    // "a/b/../c" must not ask for "a/b" to exist first.
    normalized = QDir::cleanPath(normalized);
    // Mostly the folder is there already: one look instead of one per part.
    if (FileExists(normalized))
        return true;
    CStringUtils::SplitString(normalized, parts, u'/', 0);

    QString current;
    // i carries over between the loops: the first walks the parts that exist, the second creates
    // from the first missing one on. When mkdir fails, the folders made before it stay.
    qsizetype i = 0;
    for (; i < parts.size(); ++i) {
        const QString next = current + u'/' + parts.at(i);
        if (!FileExists(next))
            break;
        current = next;
    }
    for (; i < parts.size(); ++i) {
        current += u'/' + parts.at(i);
        if (!QDir().mkdir(current))
            return false;
    }
    return true;
}

bool CUtils::CreateFolder(const QString& folder)
{
    // The file name is a filler and is not created. Without it SplitPath would take the "b" of
    // "/a/b" for a file name, and only "/a" would be made.
    return CreateFoldersForFile(CombinePath(folder, QStringLiteral("t.txt")));
}

bool CUtils::DeleteFolder(const QString& folder, bool silent)
{
    Q_UNUSED(silent); // no shell dialogs here: deleting is always quiet
    if (folder.isEmpty() || folder.at(0) != u'/')
        return false;
    // Cleaned before the tests, so "/a/.." is caught as "/". The trailing "/" goes too, so
    // "/a/link/" is seen as the link itself and its target is spared.
    const QString target = QDir::cleanPath(folder);
    if (target == QLatin1String("/") || target == QDir::cleanPath(QDir::homePath()))
        return false;

    // The current folder must not lie inside the tree being removed.
    QString current = QDir::currentPath();
    while (!IsParentFolderOf(current, target)) {
        if (!MoveCurrentFolderUp(current))
            break;
    }

    const QFileInfo info(target);
    if (info.isSymLink())
        return QFile::remove(target);
    if (!info.isDir())
        return false;
    return RemoveTree(target);
}

bool CUtils::GetTempFolder(QString& path)
{
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return false;
    // CreateTempFile appends its name directly, so path must end with "/".
    path = temp.endsWith(u'/') ? temp : temp + u'/';
    return true;
}

bool CUtils::ListFileNamesInFolder(const QString& folder, QStringList& names)
{
    const QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Found names are added to what names already holds, while ListSubFolders clears its list
    // first.
    for (const QString& name : found)
        names.append(GetFileNameOfPath(name));
    return !names.isEmpty();
}

bool CUtils::ListSubFolders(const QString& folder, QStringList& folders)
{
    QString base = folder;
    while (!base.isEmpty() && IsPathSeparator(base.back()))
        base.chop(1);
    folders.clear();
    // For "/" base is empty by now. The listing needs "/", but the results are built on the empty
    // base, which gives "/etc" and not "//etc".
    const QString dirPath = base.isEmpty() && !folder.isEmpty() ? QStringLiteral("/") : base;
    if (dirPath.isEmpty())
        return false;
    const QStringList found =
        QDir(dirPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : found) {
        const QString path = base + u'/' + name;
        if (path != base)
            folders.append(path);
    }
    return !folders.isEmpty();
}

bool CUtils::IsDriveRoot(const QString& path)
{
    if (path == QLatin1String("/"))
        return true;
    if (path.size() != 2 && path.size() != 3)
        return false;
    const char16_t letter = path.at(0).unicode();
    const bool isLetter = (letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z');
    if (!isLetter || path.at(1) != u':')
        return false;
    return path.size() == 2 || path.at(2) == u'\\';
}

bool CUtils::IsParentFolderOf(const QString& folder, const QString& path)
{
    // Needs room for a separator and at least one more character, so a folder is not its own
    // parent. The folder must come without a trailing separator: "/a" is a parent of "/a/b", "/a/"
    // is not. ASCII letter case is ignored.
    if (path.size() < folder.size() + 2)
        return false;
    for (qsizetype i = 0; i < folder.size(); ++i) {
        char16_t a = folder.at(i).unicode();
        char16_t b = path.at(i).unicode();
        if (a >= u'A' && a <= u'Z')
            a = a - u'A' + u'a';
        if (b >= u'A' && b <= u'Z')
            b = b - u'A' + u'a';
        if (a != b)
            return false;
    }
    // An equal beginning is not enough: "/a" also starts "/ab/c", but the next character there is
    // "b".
    return IsPathSeparator(path.at(folder.size()));
}

bool CUtils::MoveCurrentFolderUp(QString& path)
{
    // The start is the process's current folder; path is only written, not read. From "/a/b" it
    // gives "/a" and goes there; from "/a" it gives "/" but returns false and stays.
    const QString current = QDir::currentPath();
    if (IsDriveRoot(current))
        return false;
    qsizetype cut = -1;
    for (qsizetype i = current.size() - 1; i >= 0; --i) {
        if (IsPathSeparator(current.at(i))) {
            cut = i;
            break;
        }
    }
    if (cut < 0) {
        path = current;
        return false;
    }
    QString up = current.left(cut);
    if (up.isEmpty())
        up = QStringLiteral("/");
    path = up;
    // Never make a root the current folder.
    if (IsDriveRoot(up))
        return false;
    return QDir::setCurrent(up);
}
