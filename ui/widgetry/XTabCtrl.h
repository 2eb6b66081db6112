#pragma once

#include <QTabBar>
#include <QWidget>

struct CRect;
class QPainter;

// The program's tab colours (COLORREF), in drawing order: the background,
// the three edge lines (in place of the system's highlight, dark-shadow and
// shadow colours) and the fill of the tab under the mouse.
struct SXTabColors
{
    quint32 background;
    quint32 highlight;
    quint32 darkShadow;
    quint32 shadow;
    quint32 hover;
};
inline constexpr SXTabColors kXTabColors{0xFFFFFF, 0xAA8080, 0xAA6060, 0xAA6060, 0xFFEEEE};

// The frame of the area below a row of tabs (light left and top, dark right
// and bottom) on the background colour.
void BvnDrawTabAreaFrame(QPainter* painter, const QRect& area, const SXTabColors& colors);

// A row of tabs drawn flat in the program's colours, the tab under the mouse
// filled with the hover colour.
class CXTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit CXTabBar(QWidget* parent = nullptr);

    const SXTabColors& GetColors() const { return m_colors; }
    // Every tab as wide as the widest.
    void SetFixedWidthTabs(bool fixed);
    // The tab under the mouse; -1 when none.
    int GetHotTab() const { return m_nHotTab; }
    // The height of the row of tabs, also while there is no tab yet.
    int GetRowHeight() const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    SXTabColors m_colors = kXTabColors;
    bool m_bFixedWidth = false;
    int m_nHotTab = -1;
};

// A tab control: the tabs over a framed display area, in the program's
// colours. The control only switches tabs; what it shows below them is up to
// the derived class (OnSelChange).
class CXTabCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CXTabCtrl(QWidget* parent = nullptr);
    ~CXTabCtrl() override;

    int InsertItem(int index, const QString& text);
    int GetItemCount() const;
    int GetCurSel() const;
    void SetCurSel(int index);
    // The area below the tabs, inside the frame, in the control's coordinates.
    CRect GetDisplayRect() const;
    CXTabBar* GetTabBar() const { return m_pTabBar; }
    const SXTabColors& GetColors() const { return m_pTabBar->GetColors(); }

protected:
    // The selection changed (after the tab row's own handling).
    virtual void OnSelChange();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceTabBar();

    CXTabBar* m_pTabBar;
};
