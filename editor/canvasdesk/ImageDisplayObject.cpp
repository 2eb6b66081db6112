/*
 * Loads an image file and paints it stretched over a rectangle, or paints a framed hint text while
 * no picture is loaded. Load keeps the path, the image and the success flag together, and Draw
 * calls it when the path it is given changes. Resizing the owner goes through ResizeOwnerToImage,
 * which lets ClampToCanvas shrink the new rectangle once an editor has been set.
 */
#include "ImageDisplayObject.h"

#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include "DiagramHelpers.h"
#include "Utils.h"
#include "VisualFormElement.h"

using namespace DiagramHelpers;

namespace {
// The text broken into lines at word boundaries to fit width; a word wider
// than the width ends in an ellipsis.
QStringList WrapLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    // The first word of a line is taken whatever its width, so no empty line is ever added; a word
    // that is too wide is cut by the elision below.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= width) {
            line = candidate;
            continue;
        }
        lines.append(line);
        line = word;
    }
    if (!line.isEmpty())
        lines.append(line);
    for (QString& l : lines)
        l = metrics.elidedText(l, Qt::ElideRight, qMax(width, 0));
    return lines;
}
} // namespace

CImageDisplayObject::CImageDisplayObject(CVisualFormElement* owner) : m_owner(owner) {}

CImageDisplayObject::~CImageDisplayObject() = default;

bool CImageDisplayObject::Load(const QString& path, bool resizeOwner)
{
    // The path is kept before the read, so Draw does not try a file that failed again on every
    // paint.
    m_path = path;
    QImageReader reader(path);
    m_image = std::make_unique<QImage>(reader.read());
    m_loaded = !m_image->isNull();
    if (resizeOwner && m_loaded)
        ResizeOwnerToImage();
    return m_loaded;
}

void CImageDisplayObject::Draw(QPainter* painter, const CRect& rect, const QString& path)
{
    if (!path.isEmpty() && (!m_image || path != m_path))
        Load(path, false);
    if (!IsLoaded()) {
        DrawPlaceholder(painter, rect);
        return;
    }
    painter->drawImage(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), *m_image);
}

bool CImageDisplayObject::IsLoaded() const
{
    return m_image && m_loaded;
}

void CImageDisplayObject::GetLoadedImageSize(int& width, int& height) const
{
    width = m_image ? m_image->width() : 0;
    height = m_image ? m_image->height() : 0;
}

void CImageDisplayObject::DrawPlaceholder(QPainter* painter, const CRect& rect)
{
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    PaintRectangle(painter, rect);
    painter->setPen(QColor(0, 0, 255));
    const QFontMetrics metrics(painter->font(), painter->device());
    // Lines are broken at the width of rect, then the box shrinks to the widest line: three lines
    // with a spacing of 15 give a box 45 high.
    const QStringList lines = WrapLines(QString::fromLatin1(kPlaceholderText), metrics, rect.Width());
    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    CRect box(rect.left, rect.top, rect.left + widest, rect.top + int(lines.size()) * metrics.lineSpacing());
    CUtils::AlignRect(rect, box, 0x33);
    for (int i = 0; i < lines.size(); ++i)
        painter->drawText(
            QRect(box.left, box.top + i * metrics.lineSpacing(), box.Width(), metrics.lineSpacing()),
            Qt::AlignHCenter | Qt::AlignTop, lines[i]);
    painter->restore();
}

void CImageDisplayObject::ResizeOwnerToImage()
{
    if (!m_owner || !m_image)
        return;
    const CRect current = Normalized(m_owner->GetRect());
    CRect rect(current.left, current.top, current.left + m_image->width(), current.top + m_image->height());
    if (m_editor)
        ClampToCanvas(rect);
    m_owner->SetRect(rect);
}

// Picks the tighter side by cross-multiplying, in 64 bits so large sizes do not overflow. At (100,
// 100) on an 800 by 600 canvas, a 1400 by 500 picture has 700 by 500 available; 700 * 500 is below
// 500 * 1400, so the width becomes 700 and the height 700 * 500 / 1400 = 250. Division rounds
// down, so the result stays inside.
void CImageDisplayObject::ClampToCanvas(CRect& rect)
{
    if (!m_editor)
        return;
    const int canvasWidth = m_editor->GetCanvasWidth();
    const int canvasHeight = m_editor->GetCanvasHeight();
    if (rect.right <= canvasWidth && rect.bottom <= canvasHeight)
        return;
    const long long imageWidth = rect.Width();
    const long long imageHeight = rect.Height();
    if (imageWidth <= 0 || imageHeight <= 0)
        return;
    const long long availableWidth = canvasWidth - rect.left;
    const long long availableHeight = canvasHeight - rect.top;
    long long width = 0;
    long long height = 0;
    if (availableWidth * imageHeight <= availableHeight * imageWidth) {
        width = availableWidth;
        height = availableWidth * imageHeight / imageWidth;
    } else {
        height = availableHeight;
        width = availableHeight * imageWidth / imageHeight;
    }
    rect.right = rect.left + int(width);
    rect.bottom = rect.top + int(height);
}
