/*
 * Collects what a QPainter draws on it as a list of entries to be read after painting. The painter
 * passes its state changes and drawing primitives to the nested engine, which keeps the latest
 * pen, brush, transform and clip and stamps them on each entry it appends, in drawing order.
 * Bounds come from the geometry alone, so neither pen width nor clipping changes them. Entries
 * pile up over successive paintings until Clear, which empties the list but leaves the engine's
 * state alone.
 */
#pragma once

// A paint device that draws nothing and records what a painter asked of it:
// every path, line, rectangle, text and picture with the pen and brush in
// use, the bounds in device coordinates and the clip. The tests read from it
// what pixels cannot show exactly (pen widths, how many outlines, which text).
#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QStringList>
#include <QTextItem>

// Holds copies of the painter's state, so later changes leave an entry as it was.
struct SPaintCall
{
    enum EKind { Path, Lines, Rects, Polygon, Ellipse, Points, Text, Picture };
    EKind kind = Path;
    QPen pen;
    QBrush brush;
    QRectF bounds; // device coordinates
    QString text;
    bool clipped = false;
    QPainterPath clip; // device coordinates, when clipped
    // Stroked with a visible pen / filled with a visible brush.
    bool Stroked() const { return pen.style() != Qt::NoPen; }
    // Both tests look at the pen and brush in use, not at the kind: a line drawn while a brush is
    // set counts as filled too.
    bool Filled() const { return brush.style() != Qt::NoBrush; }
};

class CPaintRecorder : public QPaintDevice
{
public:
    explicit CPaintRecorder(QSize size = QSize(400, 300)) : m_size(size), m_engine(this) {}
    ~CPaintRecorder() override = default;

    // Qt wants a non-const engine from this const method, because drawing changes the engine's
    // state.
    QPaintEngine* paintEngine() const override { return const_cast<CRecordingEngine*>(&m_engine); }
    const QList<SPaintCall>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }
    int Count(SPaintCall::EKind kind) const
    {
        return int(std::count_if(m_calls.begin(), m_calls.end(),
                                 [kind](const SPaintCall& c) { return c.kind == kind; }));
    }
    QList<SPaintCall> OfKind(SPaintCall::EKind kind) const
    {
        QList<SPaintCall> found;
        for (const SPaintCall& c : m_calls)
            if (c.kind == kind)
                found.append(c);
        return found;
    }
    // Joins the pieces in drawing order with nothing between them: "Name" and then "Age" read
    // "NameAge".
    QString Text() const
    {
        QString text;
        for (const SPaintCall& c : m_calls)
            if (c.kind == SPaintCall::Text)
                text += c.text;
        return text;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        // 96 dots per inch are 960 dots per 254 mm, so a width of 400 gives 105, with the fraction
        // cut off.
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        // Qt reads this value as the ratio times devicePixelRatioFScale, so the bare scale means
        // 1, in step with the case above.
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class CRecordingEngine : public QPaintEngine
    {
    public:
        // Because every feature is claimed, QPainter leaves transforming the shapes to the engine,
        // so Record has to map the bounds itself.
        explicit CRecordingEngine(CPaintRecorder* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override
        {
            const QPaintEngine::DirtyFlags dirty = state.state();
            if (dirty & DirtyPen)
                m_pen = state.pen();
            if (dirty & DirtyBrush)
                m_brush = state.brush();
            // The transform must be taken before the clip, which arrives in logical coordinates
            // and is mapped with it below.
            if (dirty & DirtyTransform)
                m_transform = state.transform();
            if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) {
                // When only the enabled flag changed, m_clip keeps the last path, so an entry's
                // clip means something only where clipped is true.
                m_clipped = state.isClipEnabled() && state.clipOperation() != Qt::NoClip;
                if (dirty & DirtyClipPath)
                    m_clip = m_transform.map(state.clipPath());
                else if (dirty & DirtyClipRegion) {
                    QPainterPath region;
                    region.addRegion(state.clipRegion());
                    m_clip = m_transform.map(region);
                }
            }
        }
        void drawPath(const QPainterPath& path) override { Record(SPaintCall::Path, path.boundingRect()); }
        void drawLines(const QLineF* lines, int count) override
        {
            // Without normalized, a line drawn leftwards would have a negative width: (10,5) to
            // (2,5) is stored as left 2, width 8.
            for (int i = 0; i < count; ++i)
                Record(SPaintCall::Lines, QRectF(lines[i].p1(), lines[i].p2()).normalized());
        }
        void drawLines(const QLine* lines, int count) override
        {
            // The points become QPointF first, so 0 to 10 is 10 wide; a QRect made from the same
            // two points would be 11.
            for (int i = 0; i < count; ++i)
                Record(SPaintCall::Lines, QRectF(lines[i].p1(), lines[i].p2()).normalized());
        }
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                Record(SPaintCall::Rects, rects[i]);
        }
        void drawRects(const QRect* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                Record(SPaintCall::Rects, QRectF(rects[i]));
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            // The draw mode is dropped, so an open polyline is recorded as a Polygon too.
            Record(SPaintCall::Polygon, QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
        {
            Record(SPaintCall::Polygon, QPolygon(QList<QPoint>(points, points + count)).boundingRect());
        }
        void drawEllipse(const QRectF& rect) override { Record(SPaintCall::Ellipse, rect); }
        void drawPoints(const QPointF* points, int count) override
        {
            for (int i = 0; i < count; ++i)
                Record(SPaintCall::Points, QRectF(points[i], QSizeF(0, 0)));
        }
        void drawTextItem(const QPointF& point, const QTextItem& item) override
        {
            // Qt gives point as the left end of the baseline, so the recorded left and top tell
            // where the baseline starts.
            Record(SPaintCall::Text, QRectF(point, QSizeF(item.width(), item.ascent())), item.text());
        }
        void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override
        {
            Record(SPaintCall::Picture, rect);
        }
        void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            Record(SPaintCall::Picture, rect);
        }
        void drawTiledPixmap(const QRectF& rect, const QPixmap&, const QPointF&) override
        {
            Record(SPaintCall::Picture, rect);
        }

    private:
        void Record(SPaintCall::EKind kind, const QRectF& bounds, const QString& text = QString())
        {
            SPaintCall call;
            call.kind = kind;
            call.pen = m_pen;
            call.brush = m_brush;
            // Scaled by 2, a rectangle at (10,10) of 20 by 5 is stored at (20,20) as 40 by 10.
            // Under a rotation this is the upright box around the turned shape.
            call.bounds = m_transform.mapRect(bounds);
            call.text = text;
            call.clipped = m_clipped;
            call.clip = m_clip;
            m_owner->m_calls.append(call);
        }

        CPaintRecorder* m_owner;
        QPen m_pen;
        QBrush m_brush;
        QTransform m_transform;
        bool m_clipped = false;
        QPainterPath m_clip;
    };

    QSize m_size;
    CRecordingEngine m_engine;
    QList<SPaintCall> m_calls;
};
