#pragma once

#include <QLabel>
#include <QRectF>

struct CRect;
class ISectionEventReceiver;

// A section header: a triangle (pointing right while collapsed, down while
// expanded) and a caption, drawn anti-aliased. Only the caption's box is hot
// and clickable; a click there flips the expanded state and tells the
// receiver. The header is a Tab stop: Space and Return flip it as a click
// does, and a screen reader hears it as a button named by its caption that
// is expanded or collapsed.
class CSectionHeader2 : public QLabel
{
    Q_OBJECT
public:
    // backgroundColor: COLORREF; 0 means white.
    explicit CSectionHeader2(quint32 backgroundColor = 0, QWidget* parent = nullptr);
    ~CSectionHeader2() override;

    // The control id every header gets as a child window.
    static constexpr unsigned kControlId = 0xFFFF;
    static constexpr quint32 kNormalColor = 0xFF444444; // ARGB
    static constexpr quint32 kHotColor = 0xFF111111;

    // A child control of parent with the caption, at rect; answers 1.
    virtual int Create(const QString& caption, const CRect& rect, QWidget* parent);

    // On a change of state, the same as a click on the caption.
    void ExpandEx(bool expand);
    // Sets the mark only: no drawing, no notification.
    void SetExpanded(bool expanded) { m_bExpanded = expanded; }
    bool IsExpanded() const { return m_bExpanded; }
    bool IsHot() const { return m_bHot; }
    void SetEventReceiver(ISectionEventReceiver* receiver) { m_pReceiver = receiver; }
    void SetSizes(int margin, int triangleSize, int fontHeight);
    int GetMargin() const { return m_nMargin; }
    int GetTriangleSize() const { return m_nTriangleSize; }
    // In screen coordinates: the header's top edge, 2 x margin + triangle
    // size right of its left edge.
    QPoint GetTextStartPoint() const;
    // Runs OnExpand or OnCollapse for the current state and tells the receiver.
    void HandleExpandCollapse();
    // What a click on the caption does: flips the state, redraws, and runs
    // the change.
    void Toggle();

    // The caption's font as drawn now (bold while expanded).
    QFont GetCaptionFont() const;
    // The hot and click area, as measured when the caption was last drawn.
    QRectF GetCaptionBox() const { return m_rcCaption; }

protected:
    virtual void OnExpand();
    virtual void OnCollapse();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    quint32 m_crBackground;
    bool m_bExpanded = false;
    bool m_bHot = false;
    ISectionEventReceiver* m_pReceiver = nullptr;
    int m_nMargin = 3;
    int m_nTriangleSize = 10;
    int m_nFontHeight = 24;
    bool m_bOwnFontHeight = true;
    quint32 m_argbNormal = kNormalColor;
    quint32 m_argbHot = kHotColor;
    QRectF m_rcCaption;

private:
    bool HasCaptionBox() const;
    bool IsInCaptionBox(const QPointF& point) const;
    void SetHot(bool hot);
};
