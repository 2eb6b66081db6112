#pragma once

#include <QPushButton>

// A button that shows a colour as a swatch. A click offers the colour
// dialog; a colour accepted there becomes the button's and is announced with
// ColorChosen (the colour and the button's id).
class CColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    quint32 GetColor() const { return m_crColor; } // COLORREF
    void SetColor(quint32 color);
    // The swatch inside the button.
    QRect GetSwatchRect() const;

signals:
    // The colour picker's choice-made notification (2028, 0x7EC).
    void ColorChosen(quint32 color, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChooseColor();

    quint32 m_crColor = 0;
};
