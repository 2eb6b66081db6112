#include "ImageButtonPainter.h"

#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTextLayout>

#include <cmath>
#include <mutex>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "HTMLFont.h"

namespace {
constexpr qint64 kMaxPictureSide = 10000;
// Raised whenever the painter draws a button differently, so that no picture
// an earlier version drew is taken for a current one.
constexpr int kPainterVersion = 1;

// The picture's size with its margin; false when it is out of bounds.
bool PictureSize(int width, int height, int border, qint64& w, qint64& h)
{
    w = qint64(width) + 2 * qint64(border);
    h = qint64(height) + 2 * qint64(border);
    return w >= 1 && h >= 1 && w <= kMaxPictureSide && h <= kMaxPictureSide;
}

// The font families of this machine, as one hash (read once: Qt reads the
// fonts at start and sees no font installed later).
const QByteArray& FontFamiliesHash()
{
    static const QByteArray hash =
        QCryptographicHash::hash(QFontDatabase::families().join(u'\n').toUtf8(), QCryptographicHash::Sha1);
    return hash;
}

// What this machine gives for a font, and whether a caption has letters no
// font of it has, asked of every image button on every generation: found
// once a process per font and caption, as the fonts are read once (see
// FontFamiliesHash).
constexpr qsizetype kMostFontAnswers = 4096;
std::mutex g_fontAnswersMutex;

// The answer kept in known for key, made by make() when there is none yet
// (outside the lock: a font is slow to ask); known is emptied when full.
template <typename Value, typename Make>
Value AnswerOnce(QHash<QString, Value>& known, const QString& key, Make make)
{
    {
        const std::lock_guard lock(g_fontAnswersMutex);
        const auto found = known.constFind(key);
        if (found != known.cend())
            return *found;
    }
    const Value made = make();
    const std::lock_guard lock(g_fontAnswersMutex);
    if (known.size() >= kMostFontAnswers)
        known.clear();
    known.insert(key, made);
    return made;
}

// a x b / c rounded half away from zero, as the system's MulDiv.
int MulDiv(int a, int b, int c)
{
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
    const int diameter = int(std::ceil(qMin(rect.Width(), rect.Height()) * double(curve) / 100.0));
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
    return -MulDiv(points, device ? device->logicalDpiY() : 96, 72);
}

void FillLogFontFromHTMLFont(QPaintDevice* device, QFont& record, CHTMLFont* font)
{
    record.setFamilies({QStringLiteral("Arial")});
    if (!font)
        return;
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
        if (!kept)
            c = u'_';
    }
    return title;
}

bool BvnMakeButtonPictureImage(int width, int height, int border, QImage& image)
{
    qint64 w = 0;
    qint64 h = 0;
    if (!PictureSize(width, height, border, w, h))
        return false;
    QImage made(int(w), int(h), QImage::Format_ARGB32);
    if (made.isNull())
        return false;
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
        QPainter painter(&made);
        painter.setRenderHint(QPainter::Antialiasing);
        BvnDrawImageButton(&painter, CRect(border, border, width + border, height + border), style, caption);
    }
    picture = made;
    return true;
}

namespace {
// Whether the caption holds letters no font of this machine has, in font
// (known by fontKey) with its fallbacks, as the picture's device lays it out.
bool HasMissingGlyphs(const QFont& font, const QString& fontKey, const QString& caption)
{
    if (caption.trimmed().isEmpty())
        return false;
    static QHash<QString, bool> known;
    return AnswerOnce(known, fontKey + u'\n' + caption, [&] {
        // Laid out as it is drawn: each letter in the first font that has
        // it; glyph 0 is the "no glyph" box of a font.
        QImage device(1, 1, QImage::Format_ARGB32);
        QTextLayout layout(caption, font, &device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool missing = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes())
                missing = missing || glyph == 0;
        }
        return missing;
    });
}

// What a picture's key takes from its font, as the picture's own device
// makes the font (its resolution gives point sizes their pixels) and as this
// machine resolves it: the same for every button of a style, so found once a
// process per font description.
struct SKeyFont
{
    QFont font;
    QString fontKey;
    // The font's parts of the key, each ended by a zero byte.
    QByteArray keyBytes;
};

// The key part, as the rest of the key, in UTF-8 ended by a zero byte.
void AppendKeyPart(QByteArray& bytes, const QString& part)
{
    bytes += part.toUtf8();
    bytes += '\0';
}

SKeyFont KeyFontOf(CHTMLFont* html)
{
    static QHash<QString, SKeyFont> known;
    const QString description =
        html ? QString::number(html->IsPixSize()) + u'|' + QString::number(html->GetPixSize()) + u'|' +
                   QString::number(html->GetPointSize()) + u'|' + QString::number(html->IsUnderline()) +
                   u'|' + QString::number(html->IsItalic()) + u'|' + QString::number(html->IsBold()) + u'|' +
                   html->GetFontName()
             : QStringLiteral("-");
    return AnswerOnce(known, description, [html] {
        QImage device(1, 1, QImage::Format_ARGB32);
        SKeyFont made;
        FillLogFontFromHTMLFont(&device, made.font, html);
        made.fontKey = made.font.key();
        const QFontInfo resolved(made.font);
        for (const QString& part :
             {made.fontKey, resolved.family(), resolved.styleName(), QString::number(resolved.pixelSize()),
              QString::number(resolved.weight()), QString::number(resolved.italic()),
              QString::fromLatin1(FontFamiliesHash().toHex())})
            AppendKeyPart(made.keyBytes, part);
        return made;
    });
}
} // namespace

QString BvnImageButtonPictureKey(int width, int height, CBoxStyle* style, const QString& caption,
                                 bool* missingGlyphs)
{
    if (missingGlyphs)
        *missingGlyphs = false;
    qint64 w = 0;
    qint64 h = 0;
    if (!style || !PictureSize(width, height, style->GetBorderThickness(), w, h))
        return QString();
    CTextStyle* text = style->GetTextStyle();
    const SKeyFont font = KeyFontOf(text ? text->GetFont() : nullptr);
    if (missingGlyphs)
        *missingGlyphs = HasMissingGlyphs(font.font, font.fontKey, caption);
    // Numbers are written as their digits (hexadecimal for colours), each
    // part ended by a zero byte, the caption in UTF-8.
    QByteArray bytes;
    bytes.reserve(128 + caption.size() * 3 + font.keyBytes.size());
    const auto number = [&bytes](qint64 value, int base = 10) {
        bytes += QByteArray::number(value, base);
        bytes += '\0';
    };
    const auto colour = [&bytes, &number](CAbstractColor* c) {
        if (c)
            number(c->GetColor() & 0x00FFFFFFu, 16);
        else
            bytes += QByteArrayView("-\0", 2);
    };
    number(kPainterVersion);
    number(width);
    number(height);
    AppendKeyPart(bytes, caption);
    number(style->GetBorderThickness());
    colour(style->GetBorderColor());
    if (style->IsCurvyCorner())
        number(style->GetCurve());
    else
        bytes += QByteArrayView("-\0", 2);
    colour(text ? text->GetBgColor() : nullptr);
    colour(text ? text->GetTextColor() : nullptr);
    bytes += font.keyBytes;
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}
