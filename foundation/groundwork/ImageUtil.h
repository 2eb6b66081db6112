#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Image sizes and thumbnails of pictures the user chooses (button images,
// gallery images, date-picker icons). Works on QImage only, so no display is
// needed.
class CImageUtil
{
public:
    virtual ~CImageUtil();

    // The picture's width and height in pixels, read from its header; 0 by 0
    // when the file cannot be read as an image. Always true.
    static bool GetImageSize(const QString& path, int& width, int& height);

    // Replaces the image at index of the list with a thumbnail of the picture
    // (see CreateThumbnail); an index outside the list changes nothing.
    // Always true.
    static bool CreateThumbnailBitmap(QList<QImage>& imageList, int index, const QString& path, int boxWidth,
                                      int boxHeight);

    // A 24-bit RGB picture exactly as large as the box, white where the
    // picture does not cover it: the picture scaled down to fit and centred,
    // or drawn at its own size when it is smaller than the box both ways. An
    // unreadable file gives a white box; a box without area a null image.
    static QImage CreateThumbnail(const QString& path, int boxWidth, int boxHeight);
};
