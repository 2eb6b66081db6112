#pragma once

#include <QString>

class QImage;

// Where the pictures of styled image buttons are written: only inside the
// user's Buttons folder (GetUserDataPath "Buttons"), whatever path a project
// or template stores.

// The file name title of a button's picture: the form name, "-" and the
// element name, every character other than an ASCII letter, digit,
// underscore or hyphen made an underscore.
QString BvnButtonPictureTitle(const QString& formName, const QString& elementName);

// The file to write a button's picture to. A stored path is kept only when
// its canonical path (links resolved) is an existing regular ".png" file
// directly inside the canonical Buttons folder; otherwise the first free
// "<title>-N.png" there (N = 0, 1, ...; a dangling link counts as taken).
// Creates the Buttons folder. Empty when no file may be written.
QString BvnButtonPicturePath(const QString& storedPath, const QString& formName, const QString& elementName);

// The empty picture of a button of width x height with border d: (width + 2d)
// x (height + 2d) pixels with alpha, all fully transparent white. False, and
// image untouched, when a side is below 1 or above 10000 pixels or the image
// cannot be made.
bool BvnMakeButtonPictureImage(int width, int height, int border, QImage& image);

// Writes image as PNG to path, replacing the file only once the whole picture
// is written.
bool BvnWriteButtonPicture(const QImage& image, const QString& path);
