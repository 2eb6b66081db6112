/*
 * Draws the styled parts of a form on a QPainter: backgrounds, borders, lines, boxes, text and
 * simple controls. The larger methods, such as DrawBox, DrawBoxedText and DrawTextbox, split a
 * style into its parts and pass them to smaller ones, which set the pen or brush they need. Text
 * is measured and drawn with fonts from the same MakeFont, so that the boxes worked out match the
 * text. The painter's state is saved on construction and restored on destruction, so a clip or pen
 * set in between lasts until then. Pictures, icons and font lookups are cached for the whole
 * process, each behind its own mutex.
 */
#include "StyleDrawObject.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>
#include <mutex>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "ControlStyles.h"
#include "HTMLFont.h"
#include "IconTable.h"
#include "SimpleBorderStyle.h"
#include "Utils.h"

namespace {
// Whether the font database has face, asked once per face: every question
// goes through the system's font configuration, and each text drawn asks.
bool IsInstalledFamily(const QString& face)
{
    static std::mutex mutex;
    // Never destroyed, like the icons below.
    static auto& known = *new QHash<QString, bool>;
    // Held over both the lookup and the insert. An answer is final for the process: a font
    // installed later is not noticed for a face already asked about.
    std::lock_guard lock(mutex);
    const auto it = known.constFind(face);
    if (it != known.constEnd())
        return it.value();
    return known.insert(face, QFontDatabase::hasFamily(face)).value();
}

// A background picture read from its file once, and again when the file
// changes: pictures are decoded at every paint otherwise, some of them
// several times per object. Pictures of up to 64 MB in all are kept.
QImage BackgroundPicture(const QString& path)
{
    // One cached picture with the file's time and size as they were when it was read; a difference
    // in either makes the entry stale.
    struct SPicture
    {
        QDateTime modified;
        qint64 size;
        QImage image;
    };
    static std::mutex mutex;
    // Never destroyed, like the icons.
    static auto& pictures = *new QCache<QString, SPicture>(64 * 1024);
    const QFileInfo file(path);
    // Taken before the file is read: if the file changes during the read, the entry carries the
    // old stamp and the next paint reads it again.
    const QDateTime modified = file.lastModified();
    const qint64 size = file.size();
    {
        // The cache owns its entries and another thread's insert may delete one, so the image is
        // copied out while the lock is held. The slow decoding below runs without the lock.
        std::lock_guard lock(mutex);
        if (const SPicture* kept = pictures.object(path);
            kept && kept->modified == modified && kept->size == size)
            return kept->image;
    }
    // Qt's allocation limit stays: a picture too large for it draws nothing.
    QImageReader reader(path);
    const QImage image = reader.read();
    // A failed read is not remembered, so the file is tried again at the next paint.
    if (!image.isNull()) {
        std::lock_guard lock(mutex);
        // The cost is counted in KB to match the limit of 64 * 1024, and is at least 1 so that
        // tiny pictures count too. An image of 2,000,000 bytes costs 1953. The insert replaces a
        // stale entry of the same path.
        pictures.insert(path, new SPicture{modified, size, image},
                        qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    return image;
}

// The icons of the controls (iconpack).
constexpr unsigned kIconRadioTicked = 2349;
constexpr unsigned kIconCheckbox = 2373;
constexpr unsigned kIconCheckboxTicked = 2374;
constexpr unsigned kIconScrollDown = 2376;
constexpr unsigned kIconRadio = 2377;
constexpr unsigned kIconScrollUp = 2378;

// Only the transparent value counts as no colour; kColorUnknown does not, and DrawBox relies on
// that difference.
bool IsNoColor(quint32 color)
{
    return color == kColorTransparent;
}

// Drops the top byte, so a special value can no longer be told from a real colour afterwards. Test
// with IsNoColor first wherever nothing should be painted.
QColor Opaque(quint32 color)
{
    return BvnColorFromRef(color & 0x00FFFFFFu);
}

QRectF ToRectF(const CRect& r)
{
    return QRectF(r.left, r.top, r.Width(), r.Height());
}

CRect Deflated(const CRect& r, int dx, int dy)
{
    return CRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy);
}

// A solid pen as the vector library draws: flat ends, mitred corners.
QPen SolidPen(const QColor& color, double width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

QColor FontColor(CHTMLFont* font)
{
    return font && font->GetColor() ? Opaque(font->GetColor()->GetColor()) : QColor(Qt::black);
}

// Empty rectangles are left out, since a default one at 0, 0 would stretch the union to the
// origin.
CRect UnionOf(const CRect& a, const CRect& b)
{
    const bool aEmpty = a.Width() <= 0 || a.Height() <= 0;
    const bool bEmpty = b.Width() <= 0 || b.Height() <= 0;
    if (aEmpty)
        return bEmpty ? CRect() : b;
    if (bEmpty)
        return a;
    return CRect(qMin(a.left, b.left), qMin(a.top, b.top), qMax(a.right, b.right), qMax(a.bottom, b.bottom));
}
} // namespace

// The painter is borrowed, not owned: it must not be null and must outlive this object. Because
// save and restore work as a stack, objects sharing a painter have to be destroyed in reverse
// order.
CStyleDrawObject::CStyleDrawObject(QPainter* painter) : m_painter(painter)
{
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, true);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

CStyleDrawObject::~CStyleDrawObject()
{
    m_painter->restore();
}

// --- shapes ---

int CStyleDrawObject::GetCornerDiameter(CCurvyCornerStyle* corner, int width, int height)
{
    // The result is a diameter, so a pixel radius of 10 gives 20. Otherwise the curve is a per
    // cent of the shorter side, rounded up: 30 on a box of 200 x 50 gives 15. A missing corner
    // style means 0.
    if (!corner)
        return 0;
    const int curve = corner->GetCurve();
    if (corner->IsPixelRadius())
        return 2 * curve;
    return int(std::ceil(curve * double(qMin(width, height)) / 100.0));
}

std::array<CStyleDrawObject::SCornerArc, 4> CStyleDrawObject::GetRoundRectArcs(int x, int y, int width,
                                                                               int height, int diameter)
{
    // Kept between 0 and the shorter side, so opposite corners cannot overlap.
    const int d = qMax(0, qMin(diameter, qMin(width, height)));
    // With a diameter of exactly 20 the three later arcs are a pixel larger
    // while the right and bottom edges stay where they are.
    int later = d;
    int w = width;
    int h = height;
    // For a width of 100 at x 0, the right arcs start at 99 - 20 - 1 = 78 and, being 21 wide, end
    // at 99. A diameter of 19 starts them at 80 and also ends them at 99.
    if (d == 20) {
        later = 21;
        w = width - 1;
        h = height - 1;
    }
    // The order is top left, top right, bottom right, bottom left, with start angles in degrees
    // clockwise from the right. MakeRoundRectPath depends on this order to walk around the box.
    return {{{double(x), double(y), double(d), 180},
             {double(x + w - d - 1), double(y), double(later), 270},
             {double(x + w - d - 1), double(y + h - d - 1), double(later), 0},
             {double(x), double(y + h - d - 1), double(later), 90}}};
}

QPainterPath CStyleDrawObject::MakeRoundRectPath(int x, int y, int width, int height, int diameter)
{
    QPainterPath path;
    bool first = true;
    for (const SCornerArc& arc : GetRoundRectArcs(x, y, width, height, diameter)) {
        // Clockwise on screen: the painter's angles turn the other way.
        const QRectF box(arc.x, arc.y, arc.size, arc.size);
        // Only the first arc needs a move; without it the path would start with a line from 0, 0.
        if (first)
            path.arcMoveTo(box, -arc.startAngle);
        // Each later arcTo first draws a line from the current point to the start of its arc, and
        // that line is the straight side of the box. The last side comes from closing the path.
        path.arcTo(box, -arc.startAngle, -90);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The second hex digit holds the horizontal place and the last one the vertical: 2 is the far
// edge, 3 the centre, and anything else the near edge. So 0x32 is centred at the bottom, while 0
// and 0x11 are both top left.
int CStyleDrawObject::GetTextFlags(unsigned align)
{
    int flags = 0;
    switch ((align >> 4) & 0x0F) {
    case 2:
        flags |= Qt::AlignRight;
        break;
    case 3:
        flags |= Qt::AlignHCenter;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    switch (align & 0x0F) {
    case 2:
        flags |= Qt::AlignBottom;
        break;
    case 3:
        flags |= Qt::AlignVCenter;
        break;
    default:
        flags |= Qt::AlignTop;
        break;
    }
    return flags;
}

QFont CStyleDrawObject::MakeFont(CHTMLFont* font, QPaintDevice* device)
{
    QFont qfont;
    if (!font)
        return qfont;
    const QString face = font->GetFontName();
    qfont.setFamilies({face});
    // The hint steers Qt's choice of a substitute and is only needed when the face itself is
    // missing.
    if (!IsInstalledFamily(face))
        qfont.setStyleHint(QFont::SansSerif);
    int size = 12;
    bool pixels = false;
    GetFontSize(font, size, pixels);
    const int dpi = device ? device->logicalDpiY() : 96;
    // Points are turned into pixels by the device's resolution: 12 points at 96 dpi give 16. The
    // lower limit of 1 is there because Qt rejects a pixel size of 0.
    qfont.setPixelSize(qMax(1, pixels ? size : qRound(size * dpi / 72.0)));
    const int style = GetFontStyle(font);
    // These bits are the ones GetFontStyle packs: 1 bold, 2 italic, 4 underline.
    qfont.setBold(style & 1);
    qfont.setItalic(style & 2);
    qfont.setUnderline(style & 4);
    return qfont;
}

// --- backgrounds ---

void CStyleDrawObject::DrawBackGround(CBackgroundStyle* style, const CRect& rect, CCurvyCornerStyle* corner)
{
    if (!style)
        return;
    const quint32 color = style->GetBgColor()->GetColor();
    if (corner) {
        // No colour is never painted, on this path either: a transparent
        // shape would otherwise come out opaque black.
        if (!IsNoColor(color))
            FillRoundedRect(QBrush(Opaque(color)), rect, corner, kColorTransparent, 0, nullptr);
        // The picture goes over the colour, so the colour shows through its transparent parts and
        // around a picture that does not fill the box.
        if (style->IsImage()) {
            QRectF fill;
            const QBrush image = UpdateBrush(style, rect, &fill);
            FillRoundedRect(image, rect, corner, kColorTransparent, 0, &fill);
        }
        return;
    }
    if (!IsNoColor(color))
        m_painter->fillRect(ToRectF(rect), Opaque(color));
    DrawBgImage(style, rect);
}

void CStyleDrawObject::DrawBackground(CAbstractColor* color, const CRect& rect, CCurvyCornerStyle* corner)
{
    // Wraps the colour in a temporary style so that it takes the same path as any other
    // background, rounded corners included.
    CBackgroundStyle solid;
    solid.SetSolidBg(color);
    DrawBackGround(&solid, rect, corner);
}

void CStyleDrawObject::DrawBackground(CAbstractColor* color, const CRect& rect)
{
    // The test has to be made here, because DrawColorBackground paints whatever value it is given.
    if (color && !color->IsTransparent())
        DrawColorBackground(color->GetColor(), rect);
}

void CStyleDrawObject::DrawColorBackground(quint32 color, const CRect& rect)
{
    m_painter->fillRect(ToRectF(rect), Opaque(color));
}

void CStyleDrawObject::DrawBgImage(CBackgroundStyle* style, const CRect& rect)
{
    if (!style->IsImage())
        return;
    QRectF fill;
    const QBrush brush = UpdateBrush(style, rect, &fill);
    // No brush means that the picture could not be read; the colour painted before then stays as
    // it is.
    if (brush.style() != Qt::NoBrush)
        m_painter->fillRect(fill, brush);
}

// Returns a brush that tiles the picture from its styled position, and in fill the part of rect
// that it may cover. The brush alone repeats in both directions without end, so callers must limit
// the painting to fill. Without a readable picture the brush is empty and fill is all of rect.
QBrush CStyleDrawObject::UpdateBrush(CBackgroundStyle* style, const CRect& rect, QRectF* fill)
{
    if (fill)
        *fill = ToRectF(rect);
    if (!style || !style->IsImage())
        return QBrush();
    const QImage image = BackgroundPicture(style->GetImageFilePath());
    if (image.isNull())
        return QBrush();

    // Per cent and pixel positions exclude each other: the pair not in use stays 0 and drops out
    // of the sums below. With any other unit the picture starts at the top left.
    int px = 0, py = 0, ex = 0, ey = 0;
    if (style->GetExactPosUnits() == CBackgroundStyle::eUnitsPercent) {
        style->GetPosPerc(px, py);
    } else if (style->GetExactPosUnits() == CBackgroundStyle::eUnitsPixels) {
        ex = style->GetExactXPos();
        ey = style->GetExactYPos();
    }
    const int boxW = rect.Width();
    const int boxH = rect.Height();
    const int w = image.width();
    const int h = image.height();
    // A per cent position puts that point of the picture on the same point of the box: at 50, a
    // picture 50 wide in a box of 200 starts at 100 - 25 = 75. Pixel positions are simply added.
    const int tx = rect.left + boxW * px / 100 + ex - w * px / 100;
    const int ty = rect.top + boxH * py / 100 + ey - h * py / 100;
    QBrush brush(image);
    // A texture brush starts at the painter's origin, not at the shape being filled, so it has to
    // be moved into place.
    brush.setTransform(QTransform::fromTranslate(tx, ty));

    // Repeating down only gives a column as wide as the picture, and across only a row as high as
    // it. When both directions repeat, or the strip would be no smaller than the box, fill stays
    // all of rect.
    if (fill) {
        const bool across = style->IsRepeatX();
        const bool down = style->IsRepeatY();
        if (down && !across && w < boxW)
            *fill = QRectF(rect.left + (boxW - w) * px / 100 + ex, rect.top, w, boxH);
        else if (across && !down && h < boxH)
            *fill = QRectF(rect.left, rect.top + (boxH - h) * py / 100 + ey, boxW, h);
        else if (!across && !down)
            // The texture repeats by itself: one copy is its own rectangle.
            *fill = QRectF(tx, ty, w, h).intersected(ToRectF(rect));
    }
    return brush;
}

// --- borders and lines ---

void CStyleDrawObject::UpdatePenEx(QPen& pen, CSimpleBorderStyle* border)
{
    pen = SolidPen(Opaque(border->GetColor()->GetColor()), border->GetWidth());
}

// False means there is nothing to draw: no attributes, style 0, a width below 1 or no colour. The
// pen is then left untouched. True also tells the caller that attribs is not null.
bool CStyleDrawObject::UpdatePen(QPen& pen, CBorderStyleAttribs* attribs)
{
    if (!attribs || int(attribs->GetStyle()) == 0 || attribs->GetWidth() < 1)
        return false;
    const quint32 color = attribs->GetColor()->GetColor();
    if (IsNoColor(color))
        return false;
    double width = attribs->GetWidth();
    pen = SolidPen(Opaque(color), width);
    switch (attribs->GetStyle()) {
    case CBorderStyleAttribs::eDotted:
        if (attribs->GetWidth() == 1)
            pen.setWidthF(1.4);
        // Dash lengths are multiples of the pen width, so at 1.4 each dot and each gap is 1.4
        // pixels long.
        pen.setDashPattern({1, 1});
        break;
    case CBorderStyleAttribs::eDashed:
        if (attribs->GetWidth() == 1)
            pen.setWidthF(1.2);
        pen.setDashPattern({3, 1});
        break;
    // A double line leaves here with a solid pen of the full width; StrokeBorderLine splits it
    // into strands.
    default:
        break;
    }
    return true;
}

void CStyleDrawObject::StrokeBorderLine(const QPen& pen, bool doubleLine, const QLineF& line)
{
    // The length is a divisor below, so a line of no length takes the plain way even when it is
    // double.
    if (!doubleLine || line.length() == 0) {
        m_painter->setPen(pen);
        m_painter->drawLine(line);
        return;
    }
    // Two strands across the width: from 0 to 0.3 and from 0.6 to 1.
    const double width = pen.widthF();
    // The unit vector at right angles to the line; for a line running right it points down, for
    // one running down it points left.
    const QPointF normal(-line.dy() / line.length(), line.dx() / line.length());
    const struct
    {
        double from, to;
    } strands[] = {{0.0, 0.3}, {0.6, 1.0}};
    for (const auto& strand : strands) {
        QPen strandPen = pen;
        strandPen.setWidthF((strand.to - strand.from) * width);
        // Moves the strand from the middle of the line to its own middle. At a width of 10 the
        // first strand is 3 thick and moved by -3.5, the second 4 thick and moved by 3.
        const QPointF shift = normal * (((strand.from + strand.to) / 2 - 0.5) * width);
        m_painter->setPen(strandPen);
        m_painter->drawLine(line.translated(shift));
    }
}

void CStyleDrawObject::DrawBorder(CSimpleBorderStyle* border, const CRect& rect)
{
    if (!border || IsNoColor(border->GetColor()->GetColor()) || border->GetWidth() < 1)
        return;
    QPen pen;
    UpdatePenEx(pen, border);
    m_painter->setPen(pen);
    // Clears any brush left on the painter, since drawRect would fill the rectangle with it.
    m_painter->setBrush(Qt::NoBrush);
    // The pen is centred on the edge, so a border of 4 reaches 2 pixels outside rect and 2 inside.
    m_painter->drawRect(ToRectF(rect));
}

void CStyleDrawObject::DrawSimpleBorder(quint32 color, const CRect& rect)
{
    CSimpleBorderStyle border;
    border.SetWidth(1);
    // Passing through DrawBorder means that the transparent value draws nothing here either.
    border.GetColor()->SetColor(color);
    DrawBorder(&border, rect);
}

void CStyleDrawObject::DrawRectangle(const CRect& rect, quint32 color, bool dotted)
{
    if (IsNoColor(color))
        return;
    QPen pen = SolidPen(Opaque(color), 1.4);
    if (dotted)
        pen.setDashPattern({1, 1});
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(ToRectF(rect));
}

void CStyleDrawObject::FillRoundedRect(const QBrush& brush, const CRect& rect, CCurvyCornerStyle* corner,
                                       quint32 outline, int outlineWidth, const QRectF* clip)
{
    const int d = GetCornerDiameter(corner, rect.Width(), rect.Height());
    const QPainterPath path = MakeRoundRectPath(rect.left, rect.top, rect.Width(), rect.Height(), d);
    if (brush.style() != Qt::NoBrush) {
        // The saved state limits the clip to this one fill, and intersecting keeps a clip that was
        // already set.
        m_painter->save();
        if (clip)
            m_painter->setClipRect(*clip, Qt::IntersectClip);
        m_painter->fillPath(path, brush);
        m_painter->restore();
    }
    // Stroked after the clip is gone, so the outline runs around the whole box even if the picture
    // covers only a part of it. It is also drawn when the brush is empty.
    if (outlineWidth > 0 && !IsNoColor(outline))
        m_painter->strokePath(path, SolidPen(Opaque(outline), outlineWidth));
}

void CStyleDrawObject::DrawRoundBorder(CSimpleBorderStyle* border, CCurvyCornerStyle* corner,
                                       const CRect& rect)
{
    if (!border || IsNoColor(border->GetColor()->GetColor()) || border->GetWidth() <= 0)
        return;
    const QPen pen = SolidPen(Opaque(border->GetColor()->GetColor()), 1);
    int x = rect.left;
    int y = rect.top;
    int w = rect.Width();
    int h = rect.Height();
    // The diameter of the outer outline serves the inner ones too.
    const int d = GetCornerDiameter(corner, w, h);
    m_painter->strokePath(MakeRoundRectPath(x, y, w, h, d), pen);
    // Each further pixel of width takes two outlines, first moved in at the sides, then at the top
    // and bottom as well. For 100 x 50 and a width of 3 they measure 98 x 50, 98 x 48, 96 x 48 and
    // 96 x 46, all inside rect.
    for (int i = 1; i < border->GetWidth(); ++i) {
        x += 1;
        w -= 2;
        m_painter->strokePath(MakeRoundRectPath(x, y, w, h, d), pen);
        y += 1;
        h -= 2;
        m_painter->strokePath(MakeRoundRectPath(x, y, w, h, d), pen);
    }
}

void CStyleDrawObject::DrawRoundRect(CSimpleBorderStyle* border, CBackgroundStyle* background,
                                     CCurvyCornerStyle* corner, const CRect& rect)
{
    const quint32 outline = border ? border->GetColor()->GetColor() : kColorTransparent;
    const int outlineWidth = border ? border->GetWidth() : 0;
    // Records whether a fill has already drawn the outline; DrawRoundBorder is only for a box
    // without colour and picture.
    bool drawn = false;
    if (background) {
        const quint32 color = background->GetBgColor()->GetColor();
        if (!IsNoColor(color)) {
            FillRoundedRect(QBrush(Opaque(color)), rect, corner, outline, outlineWidth, nullptr);
            drawn = true;
        }
        if (background->IsImage()) {
            QRectF fill;
            const QBrush image = UpdateBrush(background, rect, &fill);
            // The outline is passed again because the picture covers the inner half of the one
            // stroked with the colour.
            FillRoundedRect(image, rect, corner, outline, outlineWidth, &fill);
            return;
        }
    }
    if (!drawn)
        DrawRoundBorder(border, corner, rect);
}

void CStyleDrawObject::DrawLine(CSimpleBorderStyle* border, int x1, int y1, int x2, int y2)
{
    if (!border || IsNoColor(border->GetColor()->GetColor()) || border->GetWidth() == 0)
        return;
    QPen pen;
    UpdatePenEx(pen, border);
    m_painter->setPen(pen);
    m_painter->drawLine(QLineF(x1, y1, x2, y2));
}

void CStyleDrawObject::DrawLine(quint32 color, int x1, int y1, int x2, int y2)
{
    // Unlike the version with a border style, this one does not test for the transparent value.
    m_painter->setPen(SolidPen(Opaque(color), 1));
    m_painter->drawLine(QLineF(x1, y1, x2, y2));
}

void CStyleDrawObject::DrawShade(const CRect& rect, int count, int offset)
{
    m_painter->setPen(SolidPen(Qt::black, 1));
    // Draws count nested corners, each one pixel further out to the right and below. With rect 0,
    // 0 to 100, 50 and an offset of 4, the second runs from 4, 51 to 101, 51 and up to 101, 4. The
    // offset keeps the shade short of the left and top edges.
    for (int i = 0; i < count; ++i) {
        m_painter->drawLine(QLineF(rect.left + offset, rect.bottom + i, rect.right + i, rect.bottom + i));
        m_painter->drawLine(QLineF(rect.right + i, rect.bottom + i, rect.right + i, rect.top + offset));
    }
}

void CStyleDrawObject::DrawBorderBox(CBorderStyleAttribs* attribs, const CRect& rect)
{
    QPen pen;
    if (!UpdatePen(pen, attribs))
        return;
    const bool doubleLine = attribs->GetStyle() == CBorderStyleAttribs::eDouble;
    const QPointF tl(rect.left, rect.top), tr(rect.right, rect.top), br(rect.right, rect.bottom),
        bl(rect.left, rect.bottom);
    // The sides run clockwise, so the normal in StrokeBorderLine points inward on all four. A
    // double border thus has its thinner strand outside on every side.
    for (const QLineF& side : {QLineF(tl, tr), QLineF(tr, br), QLineF(br, bl), QLineF(bl, tl)})
        StrokeBorderLine(pen, doubleLine, side);
}

void CStyleDrawObject::DrawBorderBox(CBorderStyle* border, const CRect& rect)
{
    // Only a border that is the same on all sides is drawn here; a detailed one is skipped.
    if (!border || border->IsDetailed() || border->IsBorderNone())
        return;
    DrawBorderBox(border->GetCommonBorder(), rect);
}

void CStyleDrawObject::DrawBorderLine(CBorderStyleAttribs* attribs, int x1, int y1, int x2, int y2)
{
    QPen pen;
    if (UpdatePen(pen, attribs))
        StrokeBorderLine(pen, attribs->GetStyle() == CBorderStyleAttribs::eDouble, QLineF(x1, y1, x2, y2));
}

// --- boxes and text ---

void CStyleDrawObject::InflatePadding(CRect& rect, CPaddingStyle* padding)
{
    if (!padding || !padding->IsPaddingRequired())
        return;
    // Grows the rectangle outward, so the left and top move to smaller values; DrawBoxedText
    // shifts the result back.
    rect = CRect(rect.left - padding->GetLeft(), rect.top - padding->GetTop(),
                 rect.right + padding->GetRight(), rect.bottom + padding->GetBottom());
}

void CStyleDrawObject::GetAlignedTextRect(const QString& text, CBoxStyle* box, const CRect& rect, CRect& out)
{
    // Without both alignments the text gets the whole rectangle and so starts at its top left.
    if (!box->IsHorizAlignmentPresent() || !box->IsVerticalAlignmentPresent()) {
        out = rect;
        return;
    }
    // Joins both codes into the single value that GetTextFlags takes apart again.
    const unsigned code = unsigned(box->GetHorizAlignment()->GetUtilsAlignCode() |
                                   box->GetVerticalAlignment()->GetUtilsAlignCode());
    CRect measured;
    MeasureText(text, box->GetTextStyle()->GetFont(), rect, measured, code);
    CUtils::AlignRect(rect, measured, code);
    // Measuring cuts off fractions of a pixel, so the 3 pixels on each side leave room for the
    // text not to wrap when it is drawn into this rectangle.
    out = CRect(measured.left - 3, measured.top, measured.right + 3, measured.bottom);
}

void CStyleDrawObject::DrawBox(CBoxStyle* box, const CRect& rect, const QString& text)
{
    if (!box)
        return;
    const quint32 color = box->GetTextStyle()->GetBgColor()->GetColor();
    // The second special value is painted too, as black.
    if (!IsNoColor(color) || color == kColorUnknown)
        DrawColorBackground(color, rect);
    if (text.isEmpty())
        return;
    const int padding = box->GetPadding();
    CRect textRect;
    // The padding moves only the text; the background above has filled all of rect.
    GetAlignedTextRect(text, box, Deflated(rect, padding, padding), textRect);
    // The rectangle is already aligned, so the text is drawn from its top left with 0.
    DrawTextW(text, box->GetTextStyle()->GetFont(), textRect, 0);
}

void CStyleDrawObject::DrawBox(CBoxStyle2* box, const CRect& rect)
{
    if (!box)
        return;
    DrawBackGround(box->GetBgStyle(), rect, nullptr);
    if (box->GetCurve() <= 0)
        DrawBorderBox(box->GetBorderStyle(), rect);
}

void CStyleDrawObject::DrawBoxedText(CBoxedTextStyle* style, const QString& text, const CRect& rect,
                                     CRect* out)
{
    if (!style)
        return;
    CPaddingStyle* padding = style->GetPadding();
    const int padLeft = padding->IsPaddingRequired() ? padding->GetLeft() : 0;
    const int padTop = padding->IsPaddingRequired() ? padding->GetTop() : 0;
    if (!style->IsFitToText()) {
        // The cast picks the DrawBox version that draws background and border without text.
        DrawBox(static_cast<CBoxStyle2*>(style), rect);
        // The 1000 pixels each way give the text its own room, so the width of the box does not
        // make it wrap.
        DrawTextW(text, style->GetTextStyle(),
                  CRect(rect.left + padLeft, rect.top + padTop, rect.left + padLeft + 1000,
                        rect.top + padTop + 1000),
                  0);
        if (out)
            *out = rect;
        return;
    }
    CRect measured;
    MeasureText(text, style->GetTextStyle(), rect, measured, 0);
    CRect box = measured;
    InflatePadding(box, padding);
    // The box's top-left lands on rect's; the text keeps its padding inside.
    const int dx = rect.left + std::abs(box.left);
    const int dy = rect.top + std::abs(box.top);
    box = CRect(box.left + dx, box.top + dy, box.right + dx, box.bottom + dy);
    measured = CRect(measured.left + dx, measured.top + dy, measured.right + dx, measured.bottom + dy);
    DrawBox(static_cast<CBoxStyle2*>(style), box);
    DrawTextW(text, style->GetTextStyle(),
              CRect(measured.left, measured.top, measured.left + 1000, measured.top + 1000), 0);
    if (out)
        *out = box;
}

void CStyleDrawObject::DrawWindowBox(CBoxedTextStyle* style, const QString& text, const CRect& rect)
{
    if (!style)
        return;
    DrawBox(static_cast<CBoxStyle2*>(style), rect);
    // The title bar works on a copy, so its colour and padding do not change the caller's style.
    CBoxedTextStyle title;
    style->CopyTo(&title);
    // The border's colour becomes the background of the title and of the X, which take the top 20
    // pixels of the window.
    title.SetSolidBgColor(style->GetBorderStyle()->GetCommonBorder()->GetColor()->GetColor());
    title.GetPadding()->Init(2, 2);
    DrawBoxedText(&title, text, CRect(rect.left, rect.top, rect.right, rect.top + 20));
    DrawBoxedText(&title, QStringLiteral("X"), CRect(rect.right - 20, rect.top, rect.right, rect.top + 20));
}

void CStyleDrawObject::DrawTextW(const QString& text, CHTMLFont* font, const CRect& rect, unsigned align)
{
    // The alignment acts inside rect, so callers that have placed the text themselves pass 0.
    int flags = GetTextFlags(align);
    // A font marked single-line does not wrap and is clipped; otherwise the
    // text wraps and may run past the rectangle.
    if (!font || !(font->GetFlags() & 1))
        flags |= Qt::TextWordWrap | Qt::TextDontClip;
    m_painter->setFont(MakeFont(font, m_painter->device()));
    m_painter->setPen(FontColor(font));
    m_painter->drawText(ToRectF(rect), flags, text);
}

void CStyleDrawObject::DrawAlignedText(const QString& text, CHTMLFont* font, const CRect& rect,
                                       unsigned align, CRect* out)
{
    CRect measured;
    MeasureText(text, font, rect, measured, align);
    CRect placed(rect.left, rect.top, rect.left + measured.Width(), rect.top + measured.Height());
    CUtils::AlignRect(rect, placed, align);
    // The text is aligned by the painter within all of rect; placed is worked out only to report
    // where it ends up.
    DrawTextW(text, font, rect, align);
    if (out)
        *out = placed;
}

void CStyleDrawObject::MeasureText(const QString& text, CHTMLFont* font, const CRect& rect, CRect& out,
                                   unsigned align)
{
    MeasureStringEx(text, font, rect, out, align);
}

void CStyleDrawObject::MeasureStringEx(const QString& text, CHTMLFont* font, const CRect& rect, CRect& out,
                                       unsigned align)
{
    // Empty text measures as an empty rectangle, without even the height of a line.
    if (text.isEmpty()) {
        out = CRect();
        return;
    }
    // Uses the same font and device as DrawTextW, since a different resolution would give other
    // sizes.
    const QFontMetricsF metrics(MakeFont(font, m_painter->device()), m_painter->device());
    // Wraps at the width of rect whatever the font's flags say, so a single-line font is measured
    // as wrapped text too.
    const QRectF bounds = metrics.boundingRect(
        ToRectF(rect), GetTextFlags(align) | Qt::TextWordWrap | Qt::TextIncludeTrailingSpaces, text);
    // Only the size is passed on, from 0, 0 and cut to whole pixels; callers have to move it into
    // place.
    out = CRect(0, 0, int(bounds.width()), int(bounds.height()));
}

void CStyleDrawObject::GetFontSize(CHTMLFont* font, int& size, bool& pixels)
{
    size = 12;
    pixels = false;
    if (!font)
        return;
    // A positive pixel size wins over the point size. If neither is positive the result stays 12
    // points.
    if (font->IsPixSize() && font->GetPixSize() > 0) {
        size = font->GetPixSize();
        pixels = true;
    } else if (font->GetPointSize() > 0) {
        size = font->GetPointSize();
    }
}

int CStyleDrawObject::GetFontStyle(CHTMLFont* font)
{
    if (!font)
        return 0;
    return (font->IsBold() ? 1 : 0) | (font->IsItalic() ? 2 : 0) | (font->IsUnderline() ? 4 : 0);
}

// --- controls ---

void CStyleDrawObject::DrawCheckboxEx(const QString& text, CHTMLFont* font, const CRect& rect, CRect* out,
                                      bool ticked)
{
    const int pixels = font ? font->GetPixSizeCalculated() : 16;
    // The font size plus a fifth, as a line height: 16 gives 16 + 3 = 19.
    const int d = pixels + pixels * 20 / 100;
    CRect r = rect;
    // A row lower than one line grows by a whole line in both directions, so a height of 10
    // becomes 29.
    if (r.Height() < d) {
        r.right += d;
        r.bottom += d;
    }
    // The icon is 16 wide, which leaves a gap of 2 before the text.
    const CRect textArea(r.left + 18, r.top, r.right, r.bottom);
    CRect icon(r.left, r.top, r.left + 16, r.top + 16);
    CRect drawn;
    if (!text.isEmpty()) {
        CRect measured;
        MeasureText(text, font, textArea, measured, 0x11);
        CRect placed(textArea.left, textArea.top, textArea.left + measured.Width(),
                     textArea.top + measured.Height());
        CUtils::AlignRect(textArea, placed, 0x11);
        // The icon is aligned to the height of the placed text, not of the row. Without text it
        // keeps the top left of the row.
        CUtils::AlignRect(CRect(r.left, placed.top, placed.right, placed.bottom), icon, 0x12);
        // Reaches to the end of the row instead of the measured width, so a slightly short
        // measurement does not make the text wrap.
        drawn = CRect(placed.left, placed.top, r.right, placed.bottom);
        DrawTextW(text, font, drawn, 0);
    }
    DrawIconEx(ControlIcon(ticked ? kIconCheckboxTicked : kIconCheckbox), icon.left, icon.top, 16);
    // Without text drawn is still empty, and the union is just the icon.
    if (out)
        *out = UnionOf(icon, drawn);
}

void CStyleDrawObject::DrawRadioButton(const QString& text, CHTMLFont* font, const CRect& rect, bool ticked)
{
    const int pixels = font ? font->GetPixSizeCalculated() : 16;
    const int d = pixels + pixels * 20 / 100;
    CRect r = rect;
    if (r.Height() < d) {
        r.right += d;
        r.bottom += d;
    }
    // Moved right as a whole, so the text area is as wide as the row itself and ends 19 pixels
    // beyond it.
    const CRect textArea(r.left + 19, r.top, r.right + 19, r.bottom);
    CRect icon(r.left, r.top, r.left + 16, r.top + 16);
    if (!text.isEmpty()) {
        CRect measured;
        MeasureText(text, font, textArea, measured, 0x11);
        CRect placed(textArea.left, textArea.top, textArea.left + measured.Width(),
                     textArea.top + measured.Height());
        CUtils::AlignRect(textArea, placed, 0x11);
        // A tenth of the text's height is left out at the bottom before the icon is aligned: 20
        // becomes 18.
        const CRect iconBox(r.left, placed.top, placed.right, placed.bottom - placed.Height() / 10);
        CUtils::AlignRect(iconBox, icon, 0x12);
        // The extra 4 and 2 pixels leave room for the fractions lost in measuring.
        DrawTextW(text, font, CRect(placed.left, placed.top, placed.right + 4, placed.bottom + 2), 0);
    }
    DrawIconEx(ControlIcon(ticked ? kIconRadioTicked : kIconRadio), icon.left, icon.top, 16);
}

void CStyleDrawObject::DrawScrollbar(const CRect& rect)
{
    DrawColorBackground(0xEFEFEFu, rect);
    DrawRectangle(rect, 0xE6DFDBu, false);
    DrawIconEx(ControlIcon(kIconScrollUp), rect.left + 1, rect.top + 3, 16);
    // An icon of 16 starting 19 above the bottom leaves 3 pixels free, the same as above the upper
    // arrow.
    DrawIconEx(ControlIcon(kIconScrollDown), rect.left + 1, rect.bottom - 19, 16);
}

void CStyleDrawObject::DrawTextbox(CTextboxStyleEx* style, const CRect& rect, const QString& text,
                                   unsigned align)
{
    // The default look is the browser's, whatever the style holds.
    std::unique_ptr<CTextboxStyleEx> fresh;
    // Points either to the caller's style or to the fresh one, which the unique_ptr frees at the
    // end of the call.
    CTextboxStyleEx* used = style;
    if (!style || style->IsDefaultStyle()) {
        fresh = std::make_unique<CTextboxStyleEx>(nullptr);
        used = fresh.get();
    }
    // This flag is the one DrawTextW tests: the text stays on one line and is cut at its
    // rectangle. It is set on the font of the style in use, so a caller's own style keeps it
    // afterwards.
    used->GetFont()->SetFlags(CHTMLFont::EFlags(1));
    const int borderWidth = used->GetBorder()->GetWidth();
    // The height comes from the style and rect.bottom is not used: a height of 20 with a border of
    // 1 gives a box 22 high.
    const CRect box(rect.left, rect.top, rect.right, rect.top + used->GetHeight() + 2 * borderWidth);
    CBackgroundStyle background;
    background.SetSolidBg(used->GetBgColor());
    if (used->GetCorner() && used->GetCorner()->IsCurvyCorner()) {
        DrawRoundRect(used->GetBorder(), &background, used->GetCorner(), box);
    } else {
        DrawBackGround(&background, box, nullptr);
        DrawBorder(used->GetBorder(), box);
    }
    if (text.isEmpty())
        return;
    const CRect textRect = Deflated(box, 4, 2);
    // Replaces the clip in force and is not undone here; it lasts until the next SetClipRect or
    // the end of this object.
    SetClipRect(textRect);
    DrawTextW(text, used->GetFont(), textRect, align);
}

QIcon CStyleDrawObject::ControlIcon(unsigned id)
{
    static std::mutex mutex;
    // Never destroyed: icons must not outlive the application object.
    static auto& loaded = *new QHash<unsigned, QIcon>;
    std::lock_guard lock(mutex);
    auto it = loaded.find(id);
    // The result of the first load is kept whatever it is, so a missing icon is not looked for
    // again.
    if (it == loaded.end())
        it = loaded.insert(id, BvnLoadIcon(id));
    return it.value();
}

void CStyleDrawObject::DrawIconEx(const QIcon& icon, int x, int y, int size)
{
    if (icon.isNull())
        return;
    icon.paint(m_painter, QRect(x, y, size, size));
}

void CStyleDrawObject::SetClipRect(const CRect& rect, CCurvyCornerStyle* corner)
{
    if (corner && corner->IsCurvyCorner()) {
        const int d = GetCornerDiameter(corner, rect.Width(), rect.Height());
        QPainterPath box;
        box.addRect(ToRectF(rect));
        // The path is cut to rect so that the rounded clip never reaches outside it. Like the
        // plain clip below, it replaces the earlier clip instead of narrowing it.
        m_painter->setClipPath(
            MakeRoundRectPath(rect.left, rect.top, rect.Width(), rect.Height(), d).intersected(box),
            Qt::ReplaceClip);
        return;
    }
    m_painter->setClipRect(ToRectF(rect), Qt::ReplaceClip);
}
