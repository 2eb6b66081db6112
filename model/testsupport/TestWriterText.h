#pragma once

#include <QString>

// The text as a double-quoted script string literal: backslash, double quote,
// carriage return and line feed are escaped, and "</" becomes "<\/" so that
// the literal cannot end a script block of the page.
QString QuoteJSString(const QString& text);

// The reference under which the test writers pretend to have copied an image:
// "images/" + the file name of path ("\" and "/" both separate folders).
QString TestImageReference(const QString& path);
