#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;
class QScrollBar;

// The buttons of a strip; owns them.
class CButtonArray
{
public:
    CButtonArray();
    CButtonArray(const CButtonArray&) = delete;
    CButtonArray& operator=(const CButtonArray&) = delete;
    ~CButtonArray();

    void Add(QPushButton* button); // takes ownership
    int GetSize() const { return int(m_buttons.size()); }
    QPushButton* GetAt(int index) const; // null outside the array
    void RemoveAll();

private:
    std::vector<std::unique_ptr<QPushButton>> m_buttons;
};

// A column of push buttons of equal width that scrolls vertically when they
// do not fit. A click on a button reaches the strip's parent as a command
// (CCommandEvent) with the button's id.
class CScrollButtonCtrl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLeftMargin = 10;
    // Also the space kept under the last button.
    static constexpr int kTopMargin = 10;
    static constexpr int kSpacing = 10;
    static constexpr int kButtonHeight = 30;
    static constexpr int kLineStep = 60;

    CScrollButtonCtrl();
    ~CScrollButtonCtrl() override;

    // A visible child of parent over rect (parent coordinates) in the parent's
    // font; the display size starts as the rectangle's size.
    bool Create(const QRect& rect, QWidget* parent);
    // Appends a button under the last one; the tooltip only when not empty.
    QPushButton* AddButton(const QString& text, unsigned id, const QString& tooltip);

    int GetButtonCount() const { return m_buttons.GetSize(); }
    QPushButton* GetButton(int index) const { return m_buttons.GetAt(index); }
    QScrollBar* GetScrollBar() const { return m_pScrollBar; }
    // The whole column's size and how far it is scrolled.
    QSize GetDisplaySize() const { return m_displaySize; }
    int GetScrollPos() const { return m_nScrollPos; }
    // Scrolls to offset, kept inside 0 and the display height - the page.
    void ScrollTo(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The visible height; the range and the page follow the display size.
    int PageHeight() const;
    int MaxScrollPos() const;
    void UpdateScrollBar();
    void OnButtonClicked(unsigned id);

    CButtonArray m_buttons;
    std::vector<int> m_buttonTops; // in the column, unscrolled
    QScrollBar* m_pScrollBar;
    QSize m_displaySize;
    int m_nScrollPos = 0;
    bool m_bUpdating = false;
};
