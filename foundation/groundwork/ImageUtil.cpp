#include "ImageUtil.h"

#include <QImageReader>
#include <QPainter>
#include <QRect>

CImageUtil::~CImageUtil() = default;

bool CImageUtil::GetImageSize(const QString& path, int& width, int& height)
{
    width = 0;
    height = 0;
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() && reader.canRead()) {
        // A few formats state no size in their header: decode the picture.
        size = reader.read().size();
    }
    if (size.isValid()) {
        width = size.width();
        height = size.height();
    }
    return true;
}

bool CImageUtil::CreateThumbnailBitmap(QList<QImage>& imageList, int index, const QString& path, int boxWidth,
                                       int boxHeight)
{
    const QImage thumbnail = CreateThumbnail(path, boxWidth, boxHeight);
    if (index >= 0 && index < imageList.size())
        imageList[index] = thumbnail;
    return true;
}

QImage CImageUtil::CreateThumbnail(const QString& path, int boxWidth, int boxHeight)
{
    if (boxWidth <= 0 || boxHeight <= 0)
        return QImage();

    QImageReader reader(path);
    const QImage picture = reader.read(); // null when unreadable
    const int width = picture.width();
    const int height = picture.height();

    QRect target;
    if (width < boxWidth && height < boxHeight) {
        // Small pictures are not enlarged; an unreadable one is 0 by 0 and
        // draws nothing.
        target = QRect((boxWidth - width) / 2, (boxHeight - height) / 2, width, height);
    } else {
        // Single precision and truncation, so sizes match the stored design.
        const float sx = float(boxWidth) / float(width);
        const float sy = float(boxHeight) / float(height);
        float scale = 0;
        int x = 0;
        int y = 0;
        if (sx > sy) {
            scale = sy;
            x = int((float(boxWidth) - float(width) * sy) / 2);
        } else {
            scale = sx;
            y = int((float(boxHeight) - float(height) * sx) / 2);
        }
        target = QRect(x, y, int(float(width) * scale), int(float(height) * scale));
    }

    QImage thumbnail(boxWidth, boxHeight, QImage::Format_RGB888);
    if (thumbnail.isNull())
        return thumbnail;
    if (!picture.isNull()) {
        thumbnail.setDotsPerMeterX(picture.dotsPerMeterX());
        thumbnail.setDotsPerMeterY(picture.dotsPerMeterY());
    }
    thumbnail.fill(Qt::white);
    if (!picture.isNull() && target.width() > 0 && target.height() > 0) {
        // Scaled first and drawn at a whole pixel, so the picture covers
        // exactly its rectangle; transparent parts show the white.
        const QImage scaled =
            target.size() == picture.size()
                ? picture
                : picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target.topLeft(), scaled);
    }
    return thumbnail;
}
