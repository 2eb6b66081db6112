#pragma once

#include "ColorButton.h"

class QLineEdit;

// The colour button of the style boxes: it keeps a companion edit box in step
// with its colour (six hexadecimal digits) and offers "None" for no colour,
// or a default entry of the caller's text standing for a default colour.
// Its edit shows, after the window is made, after a colour set with
// rewriting and after every choice in the popup: the default entry's text
// when there is neither a colour nor a default colour, the default colour's
// digits when there is no colour, else the colour's digits. After a choice
// the edit is written between ColorChosen and ColorChanged.
class CColorButtonEx : public CColorButton
{
    Q_OBJECT
public:
    // edit: the companion edit box (not owned), may be null.
    explicit CColorButtonEx(QLineEdit* edit, QWidget* parent = nullptr);
    ~CColorButtonEx() override;

    // The default entry's text and the colour it stands for.
    void SetDefault(const QString& text, quint32 color);
    void SetColor(quint32 color, bool updateEdit);
    using CColorButton::SetColor;
    // Writes the companion edit from the colour.
    void UpdateEdit();
    // When the edit's text reads as a colour the button takes it, the edit
    // left as it is; false when it does not read as one.
    bool TakeColorFromEdit();
    QLineEdit* GetEdit() const { return m_pEdit; }

protected:
    void AfterColorChosen() override;

private:
    QLineEdit* m_pEdit;
};
