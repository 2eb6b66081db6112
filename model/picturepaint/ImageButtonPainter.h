#pragma once

#include <QString>

#include "Rect.h"

class CBoxStyle;
class CHTMLFont;
class QColor;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;
class QPainterPath;

// The image buttons of the form (look 4) as the canvas shows them and the
// generated page gets them: a box of the button's box style with its caption
// centred, drawn into a PNG picture with a clear margin of the border's width
// around the button.

// The font height of a size in points on device: minus the pixels of that
// many points at the device's vertical resolution (rounded).
int GetFontHeightFromPoints(int points, QPaintDevice* device);

// Fills record from a document font for device: face "Arial" when there is
// no font; else the font's face (also an empty one), its pixel size or its
// point size at the device's resolution, bold, italic and underline.
// Callers start from a fresh record.
void FillLogFontFromHTMLFont(QPaintDevice* device, QFont& record, CHTMLFont* font);

// The area of the box (right and bottom exclusive) with corners of the
// diameter, limited to the shorter side.
QPainterPath BvnRoundedBoxPath(const CRect& rect, int diameter);
// The box filled with the border colour and, a border width in, with the
// fill colour, antialiased: the border lies inside the box. A border below 1
// is none.
void BvnFillBorderedBox(QPainter* painter, const CRect& rect, int diameter, const QColor& fill,
                        const QColor& border, int borderWidth);

// The box of the style in rect (rounded when the style has curved corners,
// its border inside it) with the caption centred in the style's font and
// text colour; nothing without a style.
void BvnDrawImageButton(QPainter* painter, const CRect& rect, CBoxStyle* style, const QString& caption);

// The file name title of a button's picture: the form name, "-" and the
// element name, every character other than an ASCII letter, digit,
// underscore or hyphen made an underscore.
QString BvnButtonPictureTitle(const QString& formName, const QString& elementName);

// The empty picture of a button of width x height with border d: (width + 2d)
// x (height + 2d) pixels with alpha, all fully transparent white. False, and
// image untouched, when a side is below 1 or above 10000 pixels or the image
// cannot be made.
bool BvnMakeButtonPictureImage(int width, int height, int border, QImage& image);

// What the picture of an image button of width x height is drawn from, as
// one key: the size, the caption, the style's colours, border and corners,
// the font asked for and the font this machine gives for it (with the
// machine's font families, read once a process). Pictures of one key are
// drawn alike; empty when no picture of that size can be made.
// missingGlyphs, when given, tells whether the caption holds letters for
// which no font of this machine has a glyph in the style's font (with its
// fallbacks): the picture shows them as boxes. False without a caption, or
// without a key.
QString BvnImageButtonPictureKey(int width, int height, CBoxStyle* style, const QString& caption,
                                 bool* missingGlyphs = nullptr);

// The name of the text entry of a picture's PNG file that holds its key.
inline constexpr const char* kBvnPictureKeyText = "bvn-picture-key";

// The picture of an image button of width x height: the empty picture with
// the style's border width as d, and the button drawn in it at (d, d).
// Text is drawn only in a program with a QGuiApplication. False, and picture
// untouched, when no picture of that size can be made.
bool BvnDrawImageButtonPicture(int width, int height, CBoxStyle* style, const QString& caption,
                               QImage& picture);
