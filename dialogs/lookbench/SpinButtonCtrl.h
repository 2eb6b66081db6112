#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

// Up and down arrows beside a buddy edit whose integer they step; the arrow
// keys in the buddy step it too. The owner hears of each step before the
// position and the buddy's text change.
class CSpinButtonCtrl : public QWidget
{
public:
    CSpinButtonCtrl(QLineEdit* buddy, QWidget* parent);
    ~CSpinButtonCtrl() override;

    void SetRange(int lower, int upper);
    // Sets the position and writes it into the buddy.
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    // Called with the new position before it is taken.
    void SetChangingHandler(std::function<void(int)> handler) { m_onChanging = std::move(handler); }
    // One step up (+1) or down (-1), as a click on an arrow.
    void Step(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pBuddy;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    std::function<void(int)> m_onChanging;
};
