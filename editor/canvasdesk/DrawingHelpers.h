#pragma once

#include <QString>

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

// The font height of a size in points on device: minus the pixels of that
// many points at the device's vertical resolution (rounded).
int GetFontHeightFromPoints(int points, QPaintDevice* device);

// text with the page placeholders of the editor's current page replaced:
// %bvn_current_page% (from 1), %bvn_page_count%, %bvn_page_progress_perc%
// (the current index from 0 as a per cent of the pages, rounded up),
// %bvn_form_page_title%; then "%%" becomes "%".
QString ReplacePagePlaceholders(QString text, IDiagramEditor* editor);

// Fills record from a document font for device: face "Arial" when there is
// no font; else the font's face (also an empty one), its pixel size or its
// point size at the device's resolution, bold, italic and underline.
// Callers start from a fresh record.
void FillLogFontFromHTMLFont(QPaintDevice* device, QFont& record, CHTMLFont* font);
// A fresh record filled by FillLogFontFromHTMLFont.
void CreateFontFromHTMLFont(QPaintDevice* device, CHTMLFont* font, QFont& result);

// Fills rect with the style's background colour; nothing for a null style or
// no colour.
void FillTextStyleBackground(QPainter* painter, const CRect& rect, CTextStyle* style);

// "Left", "Right", "Center" (item data 1, 2, 3), and "Top", "Bottom",
// "Middle" likewise; the combo box is emptied first.
void FillHorizAlignCombo(QComboBox* combo);
void FillVertAlignCombo(QComboBox* combo);

// The index of the MIME type among the image writer's types (exact), with
// the writer's format for it in encoder; -1 and encoder unchanged when none
// matches.
int GetEncoderClsid(const QString& mimeType, QByteArray& encoder);
