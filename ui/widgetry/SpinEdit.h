#pragma once

#include <QAbstractSpinBox>

// A number box with up and down arrows: the arrows (and the arrow keys) keep
// the number inside the range, while the text takes any whole number, so
// that the dialog's own checks see what was typed. Text that is no number
// reads as 0.
class CSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit CSpinEdit(QWidget* parent = nullptr);
    ~CSpinEdit() override;

    void SetRange(int lowest, int highest);
    int GetValue() const;
    void SetValue(int value);
    QString GetText() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    // Room for the range's widest number.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void TextChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_nLowest = 0;
    int m_nHighest = 100;
};
