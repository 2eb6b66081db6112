#pragma once

#include <QFont>
#include <QLabel>

// A static that draws its text as a sample of a font: antialiased on white,
// centred, in the sample style's face, size (points or pixels), effects and
// colour. The owner changes the style and repaints.
class CDrawStringStatic : public QLabel
{
    Q_OBJECT
public:
    struct SSampleStyle
    {
        QString face = QStringLiteral("Arial");
        int size = 12;
        bool points = false; // false: the size is in pixels
        bool bold = false;
        bool italic = false;
        bool underline = false;
        quint32 color = 0; // COLORREF
    };

    explicit CDrawStringStatic(QWidget* parent = nullptr);
    ~CDrawStringStatic() override;

    SSampleStyle& GetSampleStyle() { return m_style; }
    // The font the text is drawn in.
    QFont GetSampleFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SSampleStyle m_style;
};
