#pragma once

#include <QString>

#include "ImageButtonPainter.h"
#include "Rect.h"

class CHTMLFont;
class CTextStyle;
class IDiagramEditor;
class QByteArray;
class QComboBox;
class QFont;
class QPaintDevice;
class QPainter;

// Small drawing pieces that several kinds of visual object and some property
// dialogs share.

// text with the page placeholders of the editor's current page replaced:
// %bvn_current_page% (from 1), %bvn_page_count%, %bvn_page_progress_perc%
// (the current index from 0 as a per cent of the pages, rounded up),
// %bvn_form_page_title%; then "%%" becomes "%".
QString ReplacePagePlaceholders(QString text, IDiagramEditor* editor);

// A fresh record filled by FillLogFontFromHTMLFont.
void CreateFontFromHTMLFont(QPaintDevice* device, CHTMLFont* font, QFont& result);

// Fills rect with the style's background colour; nothing for a null style or
// no colour.
void FillTextStyleBackground(QPainter* painter, const CRect& rect, CTextStyle* style);

// Text as the device context draws it: in the painter's current font and
// pen, placed by the Qt alignment flags in flags and wrapped at words with
// Qt::TextWordWrap. With endEllipsis the last line that fits ends in an
// ellipsis when more text follows. Drawn inside rect only.
void DrawTextInRect(QPainter* painter, const QString& text, const CRect& rect, int flags, bool endEllipsis);
// The size of that text in the painter's current font when it is laid out
// in a box width wide: (0, 0, widest line, lines x line spacing).
CRect MeasureTextInRect(QPainter* painter, const QString& text, int width, int flags);

// The dialog's sunken frame: the rectangle filled with the window colour and
// a two-pixel sunken edge inside it, in the application palette's colours
// taken at the first call. The painter is left with a black pen and a white
// brush.
void DrawSunkenFrame(QPainter* painter, int left, int top, int right, int bottom);

// "Left", "Right", "Center" (item data 1, 2, 3), and "Top", "Bottom",
// "Middle" likewise; the combo box is emptied first.
void FillHorizAlignCombo(QComboBox* combo);
void FillVertAlignCombo(QComboBox* combo);

// The index of the MIME type among the image writer's types (exact), with
// the writer's format for it in encoder; -1 and encoder unchanged when none
// matches.
int GetEncoderClsid(const QString& mimeType, QByteArray& encoder);
