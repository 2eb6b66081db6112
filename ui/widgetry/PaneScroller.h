#pragma once

#include <QAbstractSlider>
#include <QMetaObject>

class QScrollBar;
class QWidget;

// The scroll state of a window whose content is larger than the window: the
// content scrolls in 60-pixel lines and in pages and stays between 0 and
// content - page. The scroll bars are children of the attached window laid
// over its right and bottom edges; the window's other children scroll with
// the content.
class CPaneScroller
{
public:
    static constexpr int kLineStep = 60;

    CPaneScroller();
    ~CPaneScroller();
    CPaneScroller(const CPaneScroller&) = delete;
    CPaneScroller& operator=(const CPaneScroller&) = delete;

    void Attach(QWidget* window);
    QWidget* GetWindow() const { return m_pWindow; }

    // Stores the size and updates the bars.
    void SetContentSize(int width, int height);
    // Page sizes from the window's size; the position follows a new page size
    // and stays in range. A bar whose content fits disappears and its
    // position goes back to 0.
    void UpdateScrollBars();

    // A scroll bar command: the line and page steps and the thumb's tracked
    // position (trackPos); any other action is ignored.
    void OnScroll(Qt::Orientation orientation, int action, int trackPos);
    // Vertical only: angleDelta is the wheel's distance (120 a notch, forward
    // positive). Answers true: the wheel counts as handled.
    bool OnMouseWheel(int angleDelta);
    // Size changes of the attached window.
    void OnSize() { UpdateScrollBars(); }
    // Scrolls by pixels (positive: down), kept in range.
    void ScrollVertically(int delta);
    // Scrolls the least that shows descendant (a control inside the window)
    // whole, or its top when it is higher than the window; the focus moving
    // to a control inside does this.
    void ScrollIntoView(QWidget* descendant);

    int GetScrollPos(Qt::Orientation orientation) const;
    int GetPageSize(Qt::Orientation orientation) const;
    int GetContentSize(Qt::Orientation orientation) const;
    QScrollBar* GetScrollBar(Qt::Orientation orientation) const;

private:
    struct SAxis
    {
        int page = 0;
        int content = 0;
        int pos = 0;
        QScrollBar* bar = nullptr;
    };
    SAxis& Axis(Qt::Orientation orientation) { return orientation == Qt::Vertical ? m_vert : m_horz; }
    const SAxis& Axis(Qt::Orientation orientation) const
    {
        return orientation == Qt::Vertical ? m_vert : m_horz;
    }
    // Moves to pos (kept in range) and scrolls the window by the step.
    void MoveTo(Qt::Orientation orientation, int pos);
    void ScrollWindow(int dx, int dy);
    void PlaceBars();
    void ShowBar(const SAxis& axis);

    QWidget* m_pWindow = nullptr;
    QMetaObject::Connection m_focusFollow;
    SAxis m_horz;
    SAxis m_vert;
};
