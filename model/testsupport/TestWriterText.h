#pragma once

#include <QString>

// The reference under which the test writers pretend to have copied an image:
// "images/" + the file name of path ("\" and "/" both separate folders).
QString TestImageReference(const QString& path);
