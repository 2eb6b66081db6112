#pragma once

#include <QString>

#include <array>

#include "Rect.h"

class CAbstractColor;
class CBackgroundStyle;
class CBorderStyle;
class CBorderStyleAttribs;
class CBoxStyle;
class CBoxStyle2;
class CBoxedTextStyle;
class CCurvyCornerStyle;
class CHTMLFont;
class CPaddingStyle;
class CSimpleBorderStyle;
class CTextboxStyleEx;
class QBrush;
class QFont;
class QIcon;
class QLineF;
class QPaintDevice;
class QPainter;
class QPainterPath;
class QPen;
class QRectF;

// Paints the form document's styles the way the generated page shows them:
// backgrounds of colour or image, borders, rounded corners, shades, boxes
// with padding and aligned text, text boxes, check boxes, radio buttons and a
// scroll bar. Made on the painter at the start of one paint and destroyed at
// its end: it saves the painter's state, draws antialiased, and restores the
// state (clip included) when it goes.
//
// Rectangles are CRect with exclusive right and bottom; colours are COLORREF
// (0x00BBGGRR), drawn opaque; the no-colour value 0xFF000000 is never
// painted. Alignment codes: high nibble 0x10 left, 0x20 right, 0x30 centre;
// low nibble 1 top, 2 bottom, 3 middle.
class CStyleDrawObject
{
public:
    explicit CStyleDrawObject(QPainter* painter);
    virtual ~CStyleDrawObject();
    CStyleDrawObject(const CStyleDrawObject&) = delete;
    CStyleDrawObject& operator=(const CStyleDrawObject&) = delete;

    // The painter, for callers that draw more on it.
    QPainter* GetGDI() const { return m_painter; }

    // --- backgrounds ---
    // The colour, then the image; with a corner style both inside the
    // rounded shape.
    void DrawBackGround(CBackgroundStyle* style, const CRect& rect, CCurvyCornerStyle* corner = nullptr);
    // A solid background of that colour through DrawBackGround.
    void DrawBackground(CAbstractColor* color, const CRect& rect, CCurvyCornerStyle* corner);
    void DrawBackground(CAbstractColor* color, const CRect& rect);
    void DrawColorBackground(quint32 color, const CRect& rect);

    // --- borders and lines ---
    void DrawBorder(CSimpleBorderStyle* border, const CRect& rect);
    void DrawSimpleBorder(quint32 color, const CRect& rect);
    // The outline with a pen 1.4 wide.
    void DrawRectangle(const CRect& rect, quint32 color, bool dotted);
    // A border n pixels wide is drawn as 2n - 1 nested one-pixel outlines.
    void DrawRoundBorder(CSimpleBorderStyle* border, CCurvyCornerStyle* corner, const CRect& rect);
    void DrawRoundRect(CSimpleBorderStyle* border, CBackgroundStyle* background, CCurvyCornerStyle* corner,
                       const CRect& rect);
    void DrawLine(CSimpleBorderStyle* border, int x1, int y1, int x2, int y2);
    void DrawLine(quint32 color, int x1, int y1, int x2, int y2);
    // A hard black shadow count pixels thick under and right of rect,
    // starting offset pixels in from its left and top.
    void DrawShade(const CRect& rect, int count, int offset);
    void DrawBorderBox(CBorderStyleAttribs* attribs, const CRect& rect);
    // Only a border common to all sides is drawn.
    void DrawBorderBox(CBorderStyle* border, const CRect& rect);
    void DrawBorderLine(CBorderStyleAttribs* attribs, int x1, int y1, int x2, int y2);

    // --- boxes and text ---
    void DrawBox(CBoxStyle* box, const CRect& rect, const QString& text);
    void DrawBox(CBoxStyle2* box, const CRect& rect);
    // out gets the box drawn.
    void DrawBoxedText(CBoxedTextStyle* style, const QString& text, const CRect& rect, CRect* out = nullptr);
    // A box with a 20-pixel title bar and a close square.
    void DrawWindowBox(CBoxedTextStyle* style, const QString& text, const CRect& rect);
    void DrawTextW(const QString& text, CHTMLFont* font, const CRect& rect, unsigned align);
    // out gets where the text was placed.
    void DrawAlignedText(const QString& text, CHTMLFont* font, const CRect& rect, unsigned align,
                         CRect* out = nullptr);
    // The size of the text laid out in rect, as (0, 0, width, height).
    void MeasureText(const QString& text, CHTMLFont* font, const CRect& rect, CRect& out, unsigned align);

    // --- controls ---
    // out gets the icon and the text drawn.
    void DrawCheckboxEx(const QString& text, CHTMLFont* font, const CRect& rect, CRect* out, bool ticked);
    void DrawRadioButton(const QString& text, CHTMLFont* font, const CRect& rect, bool ticked);
    void DrawScrollbar(const CRect& rect);
    void DrawTextbox(CTextboxStyleEx* style, const CRect& rect, const QString& text, unsigned align);
    void DrawIconEx(const QIcon& icon, int x, int y, int size);
    // The icon of the table's id, loaded once: an icon loaded again renders
    // its picture again at every paint.
    static QIcon ControlIcon(unsigned id);
    // Replaces the clip with rect, or with its rounded shape when the corner
    // style has curved corners; it stays until this object goes.
    void SetClipRect(const CRect& rect, CCurvyCornerStyle* corner = nullptr);

    // --- shapes, shared with the objects that draw paths of their own ---
    // One corner of the rounded rectangle: the box of its quarter ellipse and
    // where its 90-degree arc starts (degrees, clockwise from three o'clock).
    struct SCornerArc
    {
        double x, y, size, startAngle;
    };
    // The corner diameter of a shape of width by height: 2 x curve for a
    // pixel radius, else ceil(curve x the shorter side / 100).
    static int GetCornerDiameter(CCurvyCornerStyle* corner, int width, int height);
    // The four arcs (top-left, top-right, bottom-right, bottom-left) of the
    // rounded rectangle at x, y of width by height; the diameter is first
    // limited to both sides.
    static std::array<SCornerArc, 4> GetRoundRectArcs(int x, int y, int width, int height, int diameter);
    static QPainterPath MakeRoundRectPath(int x, int y, int width, int height, int diameter);
    // The font of a document font on device: its face (the sans-serif family
    // when the face is not installed), its pixel size or its point size at the
    // device's resolution, bold, italic and underline.
    static QFont MakeFont(CHTMLFont* font, QPaintDevice* device);
    // The Qt alignment flags of an alignment code: horizontal 0x10 near,
    // 0x20 far, 0x30 centre, else near; vertical 2 far, 3 centre, else near.
    static int GetTextFlags(unsigned align);

protected:
    // Grows rect by the padding, when padding is required.
    void InflatePadding(CRect& rect, CPaddingStyle* padding);
    void GetAlignedTextRect(const QString& text, CBoxStyle* box, const CRect& rect, CRect& out);
    // 12 points unless the font has a pixel size (pixels) or a point size.
    static void GetFontSize(CHTMLFont* font, int& size, bool& pixels);
    // Bold 1 + italic 2 + underline 4.
    static int GetFontStyle(CHTMLFont* font);
    // The pen of border attributes; false when they draw no line. A double
    // line (style 4) is drawn by StrokeBorderLine as two strands.
    bool UpdatePen(QPen& pen, CBorderStyleAttribs* attribs);
    void UpdatePenEx(QPen& pen, CSimpleBorderStyle* border);
    // The texture brush of the style's image placed for rect, and the part of
    // rect it fills; a brush that draws nothing without an image.
    QBrush UpdateBrush(CBackgroundStyle* style, const CRect& rect, QRectF* fill);
    void DrawBgImage(CBackgroundStyle* style, const CRect& rect);
    void MeasureStringEx(const QString& text, CHTMLFont* font, const CRect& rect, CRect& out, unsigned align);

private:
    // The path of rect with the corner rule, filled with brush (inside clip
    // when given), then outlined with a pen of outline colour and width when
    // the width is above 0 and the colour is a colour.
    void FillRoundedRect(const QBrush& brush, const CRect& rect, CCurvyCornerStyle* corner, quint32 outline,
                         int outlineWidth, const QRectF* clip);
    void StrokeBorderLine(const QPen& pen, bool doubleLine, const QLineF& line);

    QPainter* m_painter;
};
