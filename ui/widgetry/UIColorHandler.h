#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QBrush;
class QPainter;
class QPalette;
class QRect;

// The hover record of a control: whether the mouse is over it, and what to
// redraw when that changes.
class CUIColorState
{
public:
    enum EFlags : int {
        kInvalidateClient = 1, // the client area is repainted
        kRedrawFrame = 2,      // the frame is repainted
    };

    void Clear() { m_bHover = 0; }
    void Set(QWidget* window, int flags);
    bool IsSet() const { return m_bHover != 0; }
    // window: null for the served window. true when the hover state began.
    bool OnMouseMove(QWidget* window = nullptr);
    // true when the hover state of the tracked window ended.
    bool OnMouseLeave(QWidget* window = nullptr);

private:
    void ApplyFlags(QWidget* window) const;

    QWidget* m_pWindow = nullptr;
    QWidget* m_pTracked = nullptr; // the window whose leaving ends the hover state
    int m_nFlags = 0;
    quint8 m_bHover = 0;
};

// The colour state of one flat control: twelve COLORREF colours (border,
// background and text, each for the states normal, hover, focus and disabled)
// and the state the control is in: disabled, else focus, else hover, else
// normal. Attached to its control, it follows the control's enter, leave,
// focus and enable events (a read-only edit counts as disabled), repaints
// the control when its state changes and answers the question whether the
// control paints its own colours.
class CUIColorHandler
{
public:
    enum EState : int { kNormal = 0, kHover = 1, kFocus = 2, kDisabled = 3 };
    // The first index of each group of four; add the state.
    enum EColorIndex : int { kBorder = 0, kBackground = 4, kText = 8 };
    static constexpr int kColorCount = 12;

    CUIColorHandler();
    virtual ~CUIColorHandler();
    CUIColorHandler(const CUIColorHandler&) = delete;
    CUIColorHandler& operator=(const CUIColorHandler&) = delete;

    // The default table.
    static const std::array<quint32, kColorCount>& DefaultColors();

    // index 0 to 11; other indexes are ignored. The served window shows the
    // change at once.
    void SetColor(int index, quint32 color);
    // The table entry; 0 for an index out of range.
    quint32 GetColor(int index) const;

    // Serves window from now on. paletteColours: the window shows its
    // background and text through its palette (edit boxes and lists), which
    // then follows the state.
    void Attach(QWidget* window, bool paletteColours = false);
    QWidget* GetWindow() const { return m_pWindow; }

    int GetState() const;
    // Whether the mouse is over the window, whatever the state.
    bool IsHovering() const { return m_hover.IsSet(); }
    quint32 GetBorderColor() const { return GetColor(kBorder + GetState()); }
    quint32 GetBgColor() const { return GetColor(kBackground + GetState()); }
    quint32 GetTextColor() const { return GetColor(kText + GetState()); }

    void SetEnabled(int enabled);
    bool OnMouseMove();
    void OnMouseLeave();
    void OnSetFocus();
    void OnKillFocus();

    // The one-pixel border in the current border colour around the whole
    // window; call it while the window paints.
    void DrawBorder(QWidget* window) const;
    void DrawBorder(QPainter& painter, const QRect& rect) const;

    static void CreateBrush(QBrush& brush, quint32 color);
    void CreateBackgroundBrush(QBrush& brush) const;
    // The current background (Base, Window) and text (Text, WindowText)
    // colours into every colour group of palette.
    void OnCtlColor(QPalette& palette) const;

private:
    friend class CUIColorTracker;
    // Colours and repaints the window after a change of state.
    void Refresh();

    CUIColorState m_hover;
    int m_bFocused = 0;
    int m_bEnabled = 1;
    std::array<quint32, kColorCount> m_colors;
    // Guarded: a handler may outlive the window it served.
    QPointer<QWidget> m_pWindow;
    bool m_bPaletteColours = false;
    std::unique_ptr<QObject> m_pTracker;
};
