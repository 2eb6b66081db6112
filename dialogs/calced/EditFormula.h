#pragma once

#include <QPlainTextEdit>

class QLabel;

// The formula box: plain text without wrapping that shows where its
// selection starts in a label ("pos %d").
class CEditFormula : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CEditFormula(QWidget* parent = nullptr);
    ~CEditFormula() override;

    // The label is borrowed; null stops the updates.
    void SetPosCounter(QLabel* label);
    void UpdatePosCounter();
    // As the Backspace and Delete keys do.
    void SendBackSpace();
    void SendDelete();
    // A letter (which sets sawLetter) or a digit.
    static bool IsWordChar(QChar c, bool& sawLetter);
    // Selects the run of letters and digits around position when it holds a
    // letter, and scrolls it into view.
    void SelectEntireWord(int position);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void SendKey(int key);

    QLabel* m_pPosCounter = nullptr;
};
