/*
 * Paints an image button, a box with a centred one-line caption, either on a given painter or into
 * a new picture. BvnDrawImageButtonPicture makes a transparent image, puts a painter on it and
 * hands over to BvnDrawImageButton, which picks the square or the rounded box from the style and
 * then writes the caption over it. Both kinds of box end in BvnFillBorderedBox, where the border
 * is a filled shape partly covered by a smaller one. Nothing is kept between calls, and missing
 * style parts fall back to default colours and a default font.
 */
#include "ImageButtonPainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "HTMLFont.h"

namespace {
// Limits each side with the border counted in; at 4 bytes a pixel the largest picture takes about
// 400 MB.
constexpr qint64 kMaxPictureSide = 10000;

// a x b / c rounded half away from zero, as the system's MulDiv.
int MulDiv(int a, int b, int c)
{
    // The product is formed in double, so it cannot overflow an int: 10 x 96 / 72 is 13.33 and
    // gives 13.
    return int(std::lround(double(a) * b / c));
}

// Colours are painted opaque: the no-colour value is black here.
QColor OpaqueOf(CAbstractColor* colour, QColor fallback)
{
    return colour ? BvnColorFromRef(colour->GetColor() & 0x00FFFFFFu) : fallback;
}

CRect ShrunkBy(const CRect& rect, int by)
{
    return CRect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by);
}

// The rounded box of an image button: the corner diameter is the curve as a
// per cent of the shorter side, rounded up.
void FillRoundedButtonBox(QPainter* painter, const CRect& rect, CTextStyle* text, int borderWidth,
                          CAbstractColor* borderColour, int curve)
{
    const QColor fill = OpaqueOf(text ? text->GetBgColor() : nullptr, Qt::white);
    // A box of 200 x 30 with a curve of 25 gives 7.5, so a diameter of 8.
    const int diameter = int(std::ceil(qMin(rect.Width(), rect.Height()) * double(curve) / 100.0));
    // Without a border the fill colour doubles as a border of 1, so the box keeps its full size in
    // one colour.
    if (borderWidth < 1)
        BvnFillBorderedBox(painter, rect, diameter, fill, fill, 1);
    else
        BvnFillBorderedBox(painter, rect, diameter, fill, OpaqueOf(borderColour, Qt::black), borderWidth);
}

void FillButtonBox(QPainter* painter, const CRect& rect, CTextStyle* text, int borderWidth,
                   CAbstractColor* borderColour)
{
    const QColor fill = OpaqueOf(text ? text->GetBgColor() : nullptr, Qt::white);
    BvnFillBorderedBox(painter, rect, 0, fill, OpaqueOf(borderColour, Qt::black), borderWidth);
}

void DrawCenteredButtonText(QPainter* painter, const QString& text, const CRect& rect, const QFont* font,
                            const QColor& colour)
{
    painter->save();
    if (font)
        painter->setFont(*font);
    painter->setPen(colour);
    painter->drawText(rect.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}
} // namespace

QPainterPath BvnRoundedBoxPath(const CRect& rect, int diameter)
{
    QPainterPath path;
    const QRectF area(rect.left, rect.top, rect.Width(), rect.Height());
    // The diameter is capped at the shorter side, so the corners of a small box meet but never
    // overlap.
    const double radius = qMin(double(diameter), qMin(area.width(), area.height())) / 2.0;
    if (radius > 0)
        path.addRoundedRect(area, radius, radius);
    else
        path.addRect(area);
    return path;
}

void BvnFillBorderedBox(QPainter* painter, const CRect& rect, int diameter, const QColor& fill,
                        const QColor& border, int borderWidth)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The border is the whole shape in the border colour with the fill laid over its inside. The
    // inner diameter shrinks by both border widths, which keeps the curves concentric: 8 with a
    // border of 2 leaves 4. If the border uses up the box, only its colour shows.
    if (borderWidth >= 1) {
        painter->fillPath(BvnRoundedBoxPath(rect, diameter), border);
        const CRect inner = ShrunkBy(rect, borderWidth);
        if (inner.Width() > 0 && inner.Height() > 0)
            painter->fillPath(BvnRoundedBoxPath(inner, qMax(0, diameter - 2 * borderWidth)), fill);
    } else {
        painter->fillPath(BvnRoundedBoxPath(rect, diameter), fill);
    }
    painter->restore();
}

int GetFontHeightFromPoints(int points, QPaintDevice* device)
{
    // Negative, as the system's font records mark a character height: 12 points at 96 dpi give
    // -16.
    return -MulDiv(points, device ? device->logicalDpiY() : 96, 72);
}

void FillLogFontFromHTMLFont(QPaintDevice* device, QFont& record, CHTMLFont* font)
{
    // Set first so that a missing font still leaves a usable family; a given font replaces it at
    // the end.
    record.setFamilies({QStringLiteral("Arial")});
    if (!font)
        return;
    // The minus turns the negative height back into a pixel count.
    const int pixels =
        font->IsPixSize() ? font->GetPixSize() : -GetFontHeightFromPoints(font->GetPointSize(), device);
    // A height of 0 keeps the default size.
    if (pixels > 0)
        record.setPixelSize(pixels);
    record.setStrikeOut(false);
    record.setUnderline(font->IsUnderline());
    record.setItalic(font->IsItalic());
    record.setWeight(font->IsBold() ? QFont::Bold : QFont::Normal);
    record.setFamilies({font->GetFontName()});
}

void BvnDrawImageButton(QPainter* painter, const CRect& rect, CBoxStyle* style, const QString& caption)
{
    if (!style)
        return;
    CTextStyle* text = style->GetTextStyle();
    QFont font;
    FillLogFontFromHTMLFont(painter->device(), font, text ? text->GetFont() : nullptr);
    if (style->IsCurvyCorner())
        FillRoundedButtonBox(painter, rect, text, style->GetBorderThickness(), style->GetBorderColor(),
                             style->GetCurve());
    else
        FillButtonBox(painter, rect, text, style->GetBorderThickness(), style->GetBorderColor());
    // Must follow the box, which would otherwise cover the caption.
    DrawCenteredButtonText(painter, caption, rect, &font,
                           OpaqueOf(text ? text->GetTextColor() : nullptr, Qt::black));
}

QString BvnButtonPictureTitle(const QString& formName, const QString& elementName)
{
    QString title = formName + u'-' + elementName;
    for (QChar& c : title) {
        const char16_t u = c.unicode();
        const bool kept = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                          u == u'_' || u == u'-';
        // Accented letters and other scripts are replaced too, one underscore per UTF-16 unit.
        // "Form 1" and "btn.ok" give "Form_1-btn_ok".
        if (!kept)
            c = u'_';
    }
    return title;
}

bool BvnMakeButtonPictureImage(int width, int height, int border, QImage& image)
{
    // Added up in 64 bits so that huge arguments reach the range check below instead of
    // overflowing.
    const qint64 w = qint64(width) + 2 * qint64(border);
    const qint64 h = qint64(height) + 2 * qint64(border);
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
        return false;
    QImage made(int(w), int(h), QImage::Format_ARGB32);
    if (made.isNull())
        return false;
    // A new QImage holds undefined pixels; this makes whatever the button does not cover fully
    // transparent.
    made.fill(QColor(255, 255, 255, 0));
    image = made;
    return true;
}

bool BvnDrawImageButtonPicture(int width, int height, CBoxStyle* style, const QString& caption,
                               QImage& picture)
{
    if (!style)
        return false;
    const int border = style->GetBorderThickness();
    QImage made;
    if (!BvnMakeButtonPictureImage(width, height, border, made))
        return false;
    {
        // The inner block ends the painter before the image is handed on; the caller's picture
        // changes only on success.
        QPainter painter(&made);
        painter.setRenderHint(QPainter::Antialiasing);
        // With 100 x 30 and a border of 2 the image is 104 x 34 and the button covers 2, 2 to 102,
        // 32.
        BvnDrawImageButton(&painter, CRect(border, border, width + border, height + border), style, caption);
    }
    picture = made;
    return true;
}
