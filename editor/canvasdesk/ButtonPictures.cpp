/*
 * Picks the PNG file for a button's picture and writes the picture there. The path step reuses a
 * stored file lying directly in the user's Buttons folder, else finds a free numbered name. An
 * empty path means failure, and the write step then returns false.
 */
#include "ButtonPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "SafeFileWriter.h"
#include "Utils.h"

namespace {
constexpr int kMaxPictureNumber = 9999;
} // namespace

QString BvnButtonPicturePath(const QString& storedPath, const QString& formName, const QString& elementName)
{
    QString folder;
    if (!CUtils::GetUserDataPath(QStringLiteral("Buttons"), folder) || !QDir().mkpath(folder))
        return QString();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return QString();

    if (!storedPath.isEmpty()) {
        const QFileInfo stored(storedPath);
        const QString canonical = stored.canonicalFilePath();
        if (!canonical.isEmpty()) {
            const QFileInfo target(canonical);
            // Both sides are canonical, so links and ".." parts are resolved before the
            // comparison; a file in a subfolder does not match.
            if (target.isFile() && canonical.endsWith(QLatin1String(".png")) &&
                target.absolutePath() == canonicalFolder)
                return canonical;
        }
    }

    const QString title = BvnButtonPictureTitle(formName, elementName);
    for (int n = 0; n <= kMaxPictureNumber; ++n) {
        const QString candidate =
            canonicalFolder + u'/' + title + u'-' + QString::number(n) + QLatin1String(".png");
        const QFileInfo info(candidate);
        // A dangling link does not count as existing, so it is tested separately and its name
        // skipped. If number 0 is taken, 1 is tried, up to 9999.
        if (!info.exists() && !info.isSymLink())
            return candidate;
    }
    return QString();
}

bool BvnWriteButtonPicture(const QImage& image, const QString& path)
{
    if (path.isEmpty() || image.isNull())
        return false;
    // A small picture stays in the file's buffer until the end: only a
    // checked final flush sees a full disk.
    CSafeFileWriter file(path);
    if (!file.Open())
        return false;
    if (!image.save(&file.Device(), "PNG")) {
        file.Cancel();
        return false;
    }
    return file.Commit();
}
