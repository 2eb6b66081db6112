#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "AbstractPage.h"
#include "Rect.h"

class CWizSheetHandler;

// One box of the step list.
class CStepButton
{
public:
    explicit CStepButton(CAbstractPage* page);

    CAbstractPage* GetPage() const { return m_pPage; }
    const QString& GetLabel() const { return m_strLabel; }
    void SetLabel(const QString& label) { m_strLabel = label; }
    // In the view's logical (scrolled) coordinates.
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const QFont& GetFont() const { return m_font; }
    bool IsPressed() const { return m_bPressed; }
    void SetPressed(bool pressed) { m_bPressed = pressed; }
    bool IsHover() const { return m_bHover; }
    void SetHover(bool hover) { m_bHover = hover; }

private:
    QString m_strLabel;
    CRect m_rect;
    QFont m_font;
    CAbstractPage* m_pPage;
    bool m_bPressed = false;
    bool m_bHover = false;
};

// The step list of a wizard: one rounded box per enabled page, joined by small
// arrows, the shown page in bold, pages never loaded in grey. A click on the
// box of a page that allows it jumps there through the sequencer. It is every
// page's event sink, so a page that enables or disables others is reflected at
// once, and it watches the pages' windows, so whatever shows another page
// (Next, Back, a jump) is reflected at once too.
class CWizStepView : public QAbstractScrollArea, public CAbstractPageEventSink
{
    Q_OBJECT
public:
    // The view-update hint that hands the view another sequencer.
    static constexpr int kHintSheetHandler = 4;

    // Layout rules, in pixels.
    static constexpr int kFirstTop = 20;
    static constexpr int kBoxWidth = 140;
    // The room kept between a label and the box's rounded outline.
    static constexpr int kTextInset = 5;
    static constexpr int kBoxGap = 18;
    static constexpr int kScrollWidth = 130;
    // Colours, 0x00BBGGRR.
    static constexpr quint32 kArrowColor = 0x787878;

    explicit CWizStepView(QWidget* parent = nullptr);
    ~CWizStepView() override;

    // The initial scroll range: the client width by 100.
    void OnInitialUpdate();
    // A document owner's update: hint 4 deletes the boxes and, for a
    // sequencer, builds and lays them out again for it.
    void OnUpdate(int hint, CWizSheetHandler* sheetHandler);
    // The generic wizard's way: set the sequencer, then build and lay out.
    void SetSheetHandler(CWizSheetHandler* sheetHandler) { m_pSheetHandler = sheetHandler; }
    CWizSheetHandler* GetSheetHandler() const { return m_pSheetHandler; }
    // One box per page of the sequencer, which reads the labels; makes the view
    // every page's event sink.
    void CreateStepButtons();
    // Places the boxes of the enabled pages from the top.
    void RecalcLayout();

    // Lays out again and repaints the whole view.
    void OnPageSequenceChange() override;

    int GetStepButtonCount() const { return int(m_arrButtons.size()); }
    const CStepButton* GetStepButton(int index) const { return m_arrButtons[size_t(index)].get(); }
    // The boxes of the enabled pages, in page order.
    int GetVisibleButtonCount() const { return int(m_arrVisible.size()); }
    const CStepButton* GetVisibleButton(int index) const { return m_arrVisible[size_t(index)]; }
    // The scroll sizes.
    QSize GetTotalSize() const { return m_sizeTotal; }
    // Where a box lies in the viewport, as scrolled now.
    QRect StepBoxInViewport(const CStepButton& button) const;
    // The visible box the keys are on (arrows move it, Return and Space go
    // to its step); -1 for none.
    int GetKeyIndex() const { return m_nKeyIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DeleteStepButtons();
    void SetScrollSizes(const QSize& total);
    void UpdateScrollBars();
    QPoint ScrollOffset() const;
    // The index among the visible boxes of the box under a logical point; -1.
    int HitTest(const QPoint& logical) const;
    // The box under a left-button event; null for another button or no box.
    CStepButton* LeftButtonBox(const QMouseEvent* event) const;
    void RepaintButton(const CStepButton* button);
    // The hover box, if any, loses its hover and pressed marks.
    void ClearHover();
    void DrawButton(QPainter& painter, const CStepButton& button) const;
    void DrawArrow(QPainter& painter, int top, int clientWidth) const;
    // Goes to the box's step through the sequencer, as a click does, when
    // its page may be gone to; whether it went.
    bool JumpTo(const CStepButton* button);
    // Puts the keys on the visible box index, brings it into view and tells
    // a screen reader.
    void SetKeyIndex(int index);
    // The visible box of the shown step; 0 when none is shown.
    int ShownIndex() const;

    std::vector<std::unique_ptr<CStepButton>> m_arrButtons;
    std::vector<CStepButton*> m_arrVisible;
    // The windows of the pages, watched for being shown and hidden.
    std::vector<QPointer<QWidget>> m_arrWatched;
    CWizSheetHandler* m_pSheetHandler = nullptr;
    int m_nHoverIndex = -1;
    int m_nKeyIndex = -1;
    QSize m_sizeTotal;
    // The client width of the last layout.
    int m_nLayoutWidth = -1;
};
