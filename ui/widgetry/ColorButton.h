#pragma once

#include <QPushButton>

// The colour-picker button. It shows its colour as a swatch; while it holds
// no colour (kNoColor) it shows the default colour, or the default entry's
// text when there is no default colour either. A click opens the colour
// popup below it: the default entry (it gives kNoColor), the palette and
// "More Colors..." (the colour dialog). A choice is announced, in this order,
// with ColorPopupClosed and ColorChosen (the colour and the button's id), and
// with ColorChanged when the colour differs from before. While the pointer
// rests on a palette colour the button previews it, unless switched off.
class CColorButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr quint32 kNoColor = 0xFF000000u;
    // The ids (object names) of the popup's entries; palette colour i has
    // kPaletteFirstId + i.
    enum { kPopupDefaultId = 1, kPopupMoreId = 2, kPaletteFirstId = 100 };

    explicit CColorButton(QWidget* parent = nullptr);
    ~CColorButton() override;

    quint32 GetColor() const { return m_crColor; } // COLORREF
    void SetColor(quint32 color);
    quint32 GetDefaultColor() const { return m_crDefault; }
    void SetDefaultColor(quint32 color);
    QString GetDefaultText() const { return m_strDefaultText; }
    void SetDefaultText(const QString& text);
    void SetHoverPreview(bool preview) { m_bHoverPreview = preview; }
    bool IsHoverPreview() const { return m_bHoverPreview; }
    // The swatch inside the button.
    QRect GetSwatchRect() const;
    // The colours of the popup's palette.
    static const QList<quint32>& PaletteColors();

signals:
    // The popup closed with a choice (2027, 0x7EB).
    void ColorPopupClosed(quint32 color, int controlId);
    // The choice made (2028, 0x7EC).
    void ColorChosen(quint32 color, int controlId);
    // The colour changed by a choice (2025, 0x7E9).
    void ColorChanged(quint32 color, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Runs after ColorChosen and before ColorChanged, so that a derived
    // button can bring what it keeps in step before the change is announced.
    virtual void AfterColorChosen() {}

private:
    void ChooseColor();
    void Preview(bool on, quint32 color);

    quint32 m_crColor = 0;
    quint32 m_crDefault = 0;
    QString m_strDefaultText;
    bool m_bHoverPreview = true;
    bool m_bPreviewing = false;
    quint32 m_crPreview = 0;
};
