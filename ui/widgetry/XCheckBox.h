#pragma once

#include <QCheckBox>

#include "UIColorHandler.h"

// The program's flat check box, drawn by itself: a 13 by 14 box in the
// state's border colour with a green tick, and the label beside it, all on
// the normal background colour.
class CXCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    static constexpr quint32 kTickColor = 0x00AA00; // COLORREF
    static constexpr int kBoxWidth = 13;
    static constexpr int kBoxHeight = 14;

    explicit CXCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    ~CXCheckBox() override;

    // The normal background becomes the system's button face, for check
    // boxes on surfaces that are not white.
    void UseButtonFaceBackground();
    // The normal background colour (COLORREF); 0 is ignored.
    void SetBackgroundColor(quint32 color);

    // The label on the left and the box at the right edge.
    void SetLeftText(bool leftText);
    bool IsLeftText() const { return m_bLeftText; }
    // The box at the top of the control rather than in the middle.
    void SetTopAligned(bool top);

    // Where the box is drawn.
    QRect GetBoxRect() const;
    CUIColorHandler& GetColorHandler() { return m_colors; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CUIColorHandler m_colors;
    bool m_bLeftText = false;
    bool m_bTopAligned = false;
};
