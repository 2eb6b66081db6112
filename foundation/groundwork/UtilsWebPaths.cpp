/*
 * Splits, joins, maps and relates web paths purely as text. SplitWebPath makes the basic cut at
 * the last slash, SplitWebFilePath adds the cut at the last dot, and the functions for title, file
 * name and parent folder build on those two. MakeRelativeURL works out relative links on local
 * paths; web paths reach it through MakeRelativeWebURL, which first dresses them as local ones.
 * MakeLocateIPLink stands apart and fills an address pattern from the application's settings.
 */
#include "PathSeparators.h"
#include "Utils.h"

#include <QHostAddress>

#include "QletConfigControl.h"
#include "StringUtils.h"

namespace {
// Folder parts of a local path, split at either separator.
QStringList SplitFolderParts(const QString& folder)
{
    QString copy = folder;
    copy.replace(u'\\', u'/');
    QStringList parts;
    CStringUtils::SplitString(copy, parts, u'/', 0);
    return parts;
}

const QString kVisitorIPPlaceholder = QStringLiteral("%_bvn_visitor_ip_%");
} // namespace

bool CUtils::StartsWithDot(QString text)
{
    text = text.trimmed();
    return text.startsWith(u'.');
}

bool CUtils::SplitWebPath(const QString& path, QString& folder, QString& name)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        folder.clear();
        name = path;
    } else {
        folder = path.left(slash);
        name = path.mid(slash + 1);
    }
    // Both "b.htm" and "/b.htm" arrive here with an empty folder and get "/", so the result no
    // longer tells a bare name from one in the root.
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    return true;
}

bool CUtils::SplitWebFilePath(const QString& path, QString& folder, QString& title, QString& extension)
{
    SplitWebPath(path, folder, title);
    // The last dot counts and goes to neither part: "b.tar.gz" gives the title "b.tar" and the
    // extension "gz", and ".htaccess" gives an empty title.
    const qsizetype dot = title.lastIndexOf(u'.');
    if (dot >= 0) {
        extension = title.mid(dot + 1);
        title.truncate(dot);
    }
    return true;
}

bool CUtils::GetWebParentFolder(const QString& path, QString& parent)
{
    QString copy = path;
    // Without this, "/a/b/" would split into "/a/b" and an empty name, which is the folder itself;
    // cut to "/a/b" it yields "/a".
    while (copy.endsWith(u'/'))
        copy.chop(1);
    QString title, extension;
    SplitWebFilePath(copy, parent, title, extension);
    return true;
}

bool CUtils::GetWebFileTitle(const QString& path, QString& title)
{
    QString folder, extension;
    SplitWebFilePath(path, folder, title, extension);
    return true;
}

bool CUtils::GetWebFileName(const QString& path, QString& name)
{
    QString folder;
    SplitWebPath(path, folder, name);
    return true;
}

bool CUtils::ReplaceWebFileName(const QString& path, const QString& name, QString& out)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // A folder must stand before the last slash, so "b.htm" and "/b.htm" are both refused and out
    // stays untouched.
    if (slash <= 0)
        return false;
    out = path.left(slash) + u'/' + name;
    return true;
}

QString CUtils::CombineWebPath(QString folder, QString name, bool noLeadingSlash)
{
    while (folder.startsWith(u'/'))
        folder.remove(0, 1);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    QString out = noLeadingSlash ? QString() : QStringLiteral("/");
    if (!folder.isEmpty())
        out += folder + u'/';
    return out + name;
}

bool CUtils::MapLocalPathToWebPath(QString localPath, QString localRoot, QString webRoot, QString& webPath)
{
    if (!localPath.startsWith(localRoot, Qt::CaseSensitive))
        return false;
    // Local roots here may end in "/" as well as "\".
    while (!localRoot.isEmpty() && IsPathSeparator(localRoot.back()))
        localRoot.chop(1);
    QString rest = localPath.mid(localRoot.size());
    if (!rest.isEmpty() && IsPathSeparator(rest.front()))
        rest.remove(0, 1);
    // A web root of "/" shrinks to nothing here and gets its slash back below. With the roots
    // "C:\site\" and "/w/", "C:\site\img\a.png" becomes "/w/img/a.png".
    while (!webRoot.isEmpty() && IsPathSeparator(webRoot.back()))
        webRoot.chop(1);
    webPath = webRoot + u'/' + rest;
    webPath.replace(u'\\', u'/');
    return true;
}

bool CUtils::MakeRelativeURL(const QString& from, const QString& to, QString& link, bool dotSlash)
{
    if (from.isEmpty())
        return true;
    QString fromDrive, fromFolder, fromName, fromExt;
    QString toDrive, toFolder, toName, toExt;
    SplitPath(from, fromDrive, fromFolder, fromName, fromExt);
    SplitPath(to, toDrive, toFolder, toName, toExt);
    if (fromDrive.compare(toDrive, Qt::CaseInsensitive) != 0)
        return false;

    const QStringList fromParts = SplitFolderParts(fromFolder);
    const QStringList toParts = SplitFolderParts(toFolder);
    // Folders a, b and a, c share one part, so the link climbs once with "../" and goes down
    // through "c/". Parts compare with letter case, unlike the drives.
    qsizetype common = 0;
    while (common < fromParts.size() && common < toParts.size() && fromParts.at(common) == toParts.at(common))
        ++common;

    QString out;
    for (qsizetype i = common; i < fromParts.size(); ++i)
        out += QLatin1String("../");
    if (out.isEmpty() && dotSlash)
        out = QStringLiteral("./");
    for (qsizetype i = common; i < toParts.size(); ++i)
        out += toParts.at(i) + u'/';
    link = out + toName + toExt;
    return true;
}

bool CUtils::MakeRelativeWebURL(QString from, QString to, QString& link, bool dotSlash)
{
    // Both paths get the same drive, so the drive comparison in MakeRelativeURL cannot refuse
    // them.
    from.replace(u'/', u'\\');
    to.replace(u'/', u'\\');
    return MakeRelativeURL(CombinePath(QStringLiteral("C:"), from), CombinePath(QStringLiteral("C:"), to),
                           link, dotSlash);
}

QString CUtils::MakeLocateIPLink(const QString& address, const QString& text)
{
    QString url;
    CQletConfigControl config;
    if (!config.GetAppSettingValue(QStringLiteral("LocateIPURL"), url))
        return QString();
    // The address may be a submitted value: only the processor's placeholder
    // or a real IP address goes into the link.
    if (address != kVisitorIPPlaceholder && (QHostAddress(address).isNull() || address != address.trimmed()))
        return QString();
    url.replace(QLatin1String("%VisitorIP%"), address);
    // Both markers are filled in one call, so a "%2F" inside the address is not taken for the
    // second marker, as it would be with two chained calls.
    return QStringLiteral("<a href='%1'>%2</a>")
        .arg(CStringUtils::EscapeHTMLAttribute(url), CStringUtils::EscapeHTMLAttribute(text));
}
