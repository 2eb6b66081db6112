#pragma once

#include <QLabel>
#include <QWidget>

// A separator line: themed where visual styles are active, otherwise an
// etched line of two one-pixel lines (the button shadow, then the button
// highlight) across the middle, 2 pixels short of each end, on the face of
// the surface it lies on.
class CSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit CSeparator(QWidget* parent = nullptr);
    ~CSeparator() override;

    virtual void Draw(QPainter& painter, unsigned flags);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A bold section caption followed by a line over the rest of its width.
class CStaticSeparator : public QLabel
{
    Q_OBJECT
public:
    // The control id of the line.
    static constexpr unsigned kLineId = 0xFFFF;

    explicit CStaticSeparator(const QString& text = QString(), QWidget* parent = nullptr);
    ~CStaticSeparator() override;

    // Changes the caption, lays the line out again and repaints.
    void setText(const QString& text);
    CSeparator* GetLine() const { return m_pLine; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Makes the line anew after the caption's text.
    void Layout();

    CSeparator* m_pLine = nullptr;
    int m_nLastWidth = 0;
    QString m_strLaidOutText;
};
