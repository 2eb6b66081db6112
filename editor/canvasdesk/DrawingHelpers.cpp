#include "DrawingHelpers.h"

#include <QComboBox>
#include <QFont>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DiagramInterfaces.h"
#include "HTMLFont.h"

namespace {
// a x b / c rounded half away from zero, as the system's MulDiv.
int MulDiv(int a, int b, int c)
{
    return int(std::lround(double(a) * b / c));
}

void FillCombo(QComboBox* combo, const char* const (&texts)[3])
{
    combo->clear();
    for (int i = 0; i < 3; ++i)
        combo->addItem(QString::fromLatin1(texts[i]), i + 1);
}
} // namespace

int GetFontHeightFromPoints(int points, QPaintDevice* device)
{
    return -MulDiv(points, device ? device->logicalDpiY() : 96, 72);
}

QString ReplacePagePlaceholders(QString text, IDiagramEditor* editor)
{
    const int index = editor ? editor->GetCurrentPageIndex() : 0;
    const int count = editor ? editor->GetPageCount() : 0;
    text.replace(QLatin1String("%bvn_current_page%"), QString::number(index + 1));
    text.replace(QLatin1String("%bvn_page_count%"), QString::number(count));
    const int percent = count > 0 ? int(std::ceil(index * 100.0 / count)) : 0;
    text.replace(QLatin1String("%bvn_page_progress_perc%"), QString::number(percent));
    text.replace(QLatin1String("%bvn_form_page_title%"), editor ? editor->GetCurrentPageTitle() : QString());
    text.replace(QLatin1String("%%"), QLatin1String("%"));
    return text;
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

void CreateFontFromHTMLFont(QPaintDevice* device, CHTMLFont* font, QFont& result)
{
    QFont record;
    FillLogFontFromHTMLFont(device, record, font);
    result = record;
}

void FillTextStyleBackground(QPainter* painter, const CRect& rect, CTextStyle* style)
{
    if (!style || style->GetBgColor()->IsTransparent())
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(BvnColorFromRef(style->GetBgColor()->GetColor()));
    painter->drawRect(rect.ToQRect());
    painter->restore();
}

void FillHorizAlignCombo(QComboBox* combo)
{
    FillCombo(combo, {"Left", "Right", "Center"});
}

void FillVertAlignCombo(QComboBox* combo)
{
    FillCombo(combo, {"Top", "Bottom", "Middle"});
}

int GetEncoderClsid(const QString& mimeType, QByteArray& encoder)
{
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    for (int i = 0; i < types.size(); ++i) {
        if (QString::fromLatin1(types[i]) != mimeType)
            continue;
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(types[i]);
        if (formats.isEmpty())
            return -1;
        encoder = formats.first();
        return i;
    }
    return -1;
}
