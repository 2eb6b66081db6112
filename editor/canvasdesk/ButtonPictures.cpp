#include "ButtonPictures.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "SafeFileWriter.h"
#include "Utils.h"

namespace {
constexpr int kMaxPictureNumber = 9999;
constexpr qint64 kMaxPictureSide = 10000;

bool IsPictureNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           u == u'-';
}
} // namespace

QString BvnButtonPictureTitle(const QString& formName, const QString& elementName)
{
    QString title = formName + u'-' + elementName;
    for (QChar& c : title)
        if (!IsPictureNameChar(c))
            c = u'_';
    return title;
}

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
        if (!info.exists() && !info.isSymLink())
            return candidate;
    }
    return QString();
}

bool BvnMakeButtonPictureImage(int width, int height, int border, QImage& image)
{
    const qint64 w = qint64(width) + 2 * qint64(border);
    const qint64 h = qint64(height) + 2 * qint64(border);
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
        return false;
    QImage made(int(w), int(h), QImage::Format_ARGB32);
    if (made.isNull())
        return false;
    made.fill(QColor(255, 255, 255, 0));
    image = made;
    return true;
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
