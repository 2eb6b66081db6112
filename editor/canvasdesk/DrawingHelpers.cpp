#include "DrawingHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <cmath>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "ColorRef.h"
#include "DiagramInterfaces.h"
#include "HTMLFont.h"

namespace {
// The lines of text laid out in width (one line without word wrap); with
// maxLines above 0 at most that many, the last elided when text is left.
QStringList LayoutLines(const QString& text, const QFontMetrics& metrics, const QFont& font,
                        QPaintDevice* device, int width, bool wrap, int maxLines)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    QStringList lines;
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(width, 0));
        starts.append(line.textStart());
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (maxLines > 0 && lines.size() > maxLines) {
        const QString rest = text.mid(starts[maxLines - 1]).simplified();
        lines = lines.mid(0, maxLines);
        lines.last() = metrics.elidedText(rest, Qt::ElideRight, qMax(width, 0));
    }
    return lines;
}

void FillCombo(QComboBox* combo, const char* const (&texts)[3])
{
    combo->clear();
    for (int i = 0; i < 3; ++i)
        combo->addItem(QString::fromLatin1(texts[i]), i + 1);
}
} // namespace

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

void DrawTextInRect(QPainter* painter, const QString& text, const CRect& rect, int flags, bool endEllipsis)
{
    const QFontMetrics metrics(painter->font(), painter->device());
    const int spacing = qMax(1, metrics.lineSpacing());
    const int fitting = endEllipsis ? qMax(1, rect.Height() / spacing) : 0;
    const QStringList lines = LayoutLines(text, metrics, painter->font(), painter->device(), rect.Width(),
                                          flags & Qt::TextWordWrap, fitting);
    const int height = int(lines.size()) * spacing;
    int y = rect.top;
    if (flags & Qt::AlignBottom)
        y = rect.bottom - height;
    else if (flags & Qt::AlignVCenter)
        y = rect.top + (rect.Height() - height) / 2;
    const int horizontal = flags & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    painter->save();
    painter->setClipRect(rect.ToQRect(), Qt::IntersectClip);
    for (const QString& line : lines) {
        painter->drawText(QRect(rect.left, y, rect.Width(), spacing),
                          horizontal | Qt::AlignTop | Qt::TextSingleLine, line);
        y += spacing;
    }
    painter->restore();
}

CRect MeasureTextInRect(QPainter* painter, const QString& text, int width, int flags)
{
    if (text.isEmpty())
        return CRect();
    const QFontMetrics metrics(painter->font(), painter->device());
    const QStringList lines =
        LayoutLines(text, metrics, painter->font(), painter->device(), width, flags & Qt::TextWordWrap, 0);
    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return CRect(0, 0, widest, int(lines.size()) * metrics.lineSpacing());
}

void DrawSunkenFrame(QPainter* painter, int left, int top, int right, int bottom)
{
    // The system colours, taken once as the pens of the frame were made once.
    static const struct
    {
        QColor window, shadow, highlight, darkShadow, light;
    } colours = [] {
        const QPalette palette = QApplication::palette();
        return decltype(colours){palette.color(QPalette::Base), palette.color(QPalette::Dark),
                                 palette.color(QPalette::Light), palette.color(QPalette::Shadow),
                                 palette.color(QPalette::Midlight)};
    }();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(colours.window);
    painter->setBrush(colours.window);
    painter->drawRect(left, top, right - left - 1, bottom - top - 1);
    // Each edge: up the left side and across the top in one colour, down the
    // right side and back along the bottom in the other.
    const auto edge = [painter](int l, int t, int r, int b, const QColor& upper, const QColor& lower) {
        painter->setPen(upper);
        painter->drawLine(l, b, l, t);
        painter->drawLine(l, t, r - 1, t);
        painter->setPen(lower);
        painter->drawLine(r, t, r, b);
        painter->drawLine(r, b, l + 1, b);
    };
    edge(left, top, right - 1, bottom - 1, colours.shadow, colours.highlight);
    edge(left + 1, top + 1, right - 2, bottom - 2, colours.darkShadow, colours.light);
    painter->restore();
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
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
