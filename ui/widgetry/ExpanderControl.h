#pragma once

#include "AutoSizerControl.h"

class CPaneScroller;

// The outermost panel stack: the same stack in a window with scroll bars,
// which also keeps its scroll position in the project file.
class CExpanderControl : public CAutoSizerControl
{
    Q_OBJECT
public:
    explicit CExpanderControl(quint32 backgroundColor = 0, QWidget* parent = nullptr);
    ~CExpanderControl() override;

    int Create(const CRect& rect, QWidget* parent) override;
    using CAutoSizerControl::Create;

    // Scrolls down so that window, when it lies below the visible part,
    // ends at the bottom edge.
    void MakeWndVisible(QWidget* window);
    // Scrolls header into view and shows hint, when not empty, as a tool tip
    // at the header's caption; a mouse press anywhere puts the tip away.
    void MakeVisible(CSectionHeader2* header, const QString& hint);

    // The width that shows every pane whole beside the vertical scroll bar;
    // the expander scrolls only down, so a window narrower than this cuts
    // the right part of its widest panes off.
    int GetWidthForPanes() const;

    // The object "ExpanderControl": "ScrollX", "ScrollY", then the stack.
    // Loading keeps the scroll position for the next re-arrangement.
    void Save(CAbstractArchiver* archiver) override;
    void Load(CAbstractArchiver* archiver) override;

    CPaneScroller& GetScroller() const { return *m_pScroller; }

protected:
    void AfterReArrange(int width, int height) override;
    int GetScrollPosValue() const override;
    int GetClientWidth() const override;

    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_nPendingScrollX = 0;
    int m_nPendingScrollY = 0;
    std::unique_ptr<CPaneScroller> m_pScroller;
};
