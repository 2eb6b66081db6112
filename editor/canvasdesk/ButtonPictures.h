#pragma once

#include <QString>

#include "ImageButtonPainter.h"

class QImage;

// Where the pictures of styled image buttons are written: only inside the
// user's Buttons folder (GetUserDataPath "Buttons"), whatever path a project
// or template stores.

// The file to write a button's picture to. A stored path is kept only when
// its canonical path (links resolved) is an existing regular ".png" file
// directly inside the canonical Buttons folder; otherwise the first free
// "<title>-N.png" there (N = 0, 1, ...; a dangling link counts as taken).
// Creates the Buttons folder. Empty when no file may be written.
QString BvnButtonPicturePath(const QString& storedPath, const QString& formName, const QString& elementName);

// Writes image as PNG to path, replacing the file only once the whole picture
// is written.
bool BvnWriteButtonPicture(const QImage& image, const QString& path);
