#pragma once

#include <QGroupBox>

// The program's group box: white, with a one-pixel frame in a greyish blue.
class CQletGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr quint32 kBorderColor = 0xAA8080; // COLORREF
    static constexpr quint32 kBackgroundColor = 0xFFFFFF;

    explicit CQletGroupBox(const QString& title = QString(), QWidget* parent = nullptr);
    ~CQletGroupBox() override;

    // The frame's rectangle, below the middle of the title.
    QRect GetFrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
