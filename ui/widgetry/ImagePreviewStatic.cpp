/*
 * Shows one picture file over a background colour and keeps its name and its decoded image
 * separately. The image pointer has three states that the methods tell apart: empty before loading
 * or after clearing, a null image when there is no file or it could not be read, and a real
 * picture. Painting draws only the last of these, over the background.
 */
#include "ImagePreviewStatic.h"

#include <QImageReader>
#include <QPainter>

#include "ImageDrawing.h"

namespace {
constexpr quint32 kDefaultPreviewBackground = 0x00FFFFFF;
} // namespace

CImagePreviewStatic::CImagePreviewStatic(quint32 backgroundColor, QWidget* parent)
    : QWidget(parent), m_dwBackColor(backgroundColor == 0 ? kDefaultPreviewBackground : backgroundColor)
{
}

CImagePreviewStatic::~CImagePreviewStatic() = default;

void CImagePreviewStatic::LoadImage()
{
    // No file, no picture: nothing is read.
    if (m_strFileName.isEmpty()) {
        m_pImage = std::make_unique<QImage>();
        return;
    }
    QImageReader reader(m_strFileName);
    // The content decides the format, so a picture with a wrong file extension still loads.
    reader.setDecideFormatFromContent(true);
    m_pImage = std::make_unique<QImage>(reader.read());
}

int CImagePreviewStatic::InitPreview()
{
    // Reads the file anew at each call and asks for no repaint. After ClearImage it brings the
    // picture back, as the name is still stored.
    LoadImage();
    return 1;
}

void CImagePreviewStatic::SetImageFile(const QString& fileName)
{
    m_strFileName = fileName;
    m_pImage.reset();
    LoadImage();
    update();
}

void CImagePreviewStatic::ClearImage()
{
    m_pImage.reset();
    // With a background without alpha this control cannot wipe the old picture itself; the parent
    // has to paint beneath it.
    if (QWidget* parent = parentWidget())
        parent->repaint();
    else
        repaint();
}

QString CImagePreviewStatic::GetImageFileName() const
{
    return m_pImage ? m_strFileName : QString();
}

bool CImagePreviewStatic::GetImageSize(int& width, int& height) const
{
    if (!m_pImage)
        return false;
    width = m_pImage->width();
    height = m_pImage->height();
    return true;
}

void CImagePreviewStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}

void CImagePreviewStatic::DrawItem(QPainter& painter)
{
    const QRect client = rect();
    // fromRgba keeps the alpha byte; fromRgb would drop it and paint the default as solid white.
    painter.fillRect(client, QColor::fromRgba(m_dwBackColor));
    if (!m_pImage || m_pImage->isNull())
        return;
    // Left plus width is the exclusive edge the function expects; QRect::right() would be one
    // pixel short.
    DrawImageFitted(painter, *m_pImage, client.left(), client.top(), client.left() + client.width(),
                    client.top() + client.height(), 50, 50);
}
