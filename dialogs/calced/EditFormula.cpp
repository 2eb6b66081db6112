/*
 * Runs a plain-text box that reports where its selection starts, turns button presses into key
 * presses and selects a whole name. Cursor, selection and text signals, as well as gaining focus,
 * lead to one refresh of the borrowed label. The label is optional, so the box works before one is
 * set.
 */
#include "EditFormula.h"
#include "TextBoxKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

CEditFormula::CEditFormula(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    BvnCtrlTabLeavesTextBox(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Typing, clicks, selections and key moves all move the cursor or the
    // selection; the text's changes are among them.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CEditFormula::UpdatePosCounter);
    connect(this, &QPlainTextEdit::selectionChanged, this, &CEditFormula::UpdatePosCounter);
    connect(this, &QPlainTextEdit::textChanged, this, &CEditFormula::UpdatePosCounter);
}

CEditFormula::~CEditFormula() = default;

void CEditFormula::SetPosCounter(QLabel* label)
{
    m_pPosCounter = label;
    UpdatePosCounter();
}

void CEditFormula::UpdatePosCounter()
{
    if (m_pPosCounter == nullptr)
        return;
    m_pPosCounter->setText(QString::asprintf("pos %d", textCursor().selectionStart()));
}

void CEditFormula::SendKey(int key)
{
    // sendEvent delivers at once, so both events can live on the stack and the edit is done when
    // this returns. It runs through the box's own key handling, selection included.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(this, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(this, &release);
}

void CEditFormula::SendBackSpace()
{
    SendKey(Qt::Key_Backspace);
}

void CEditFormula::SendDelete()
{
    SendKey(Qt::Key_Delete);
}

bool CEditFormula::IsWordChar(QChar c, bool& sawLetter)
{
    if (c.isLetter()) {
        sawLetter = true;
        return true;
    }
    return c.isDigit();
}

// Position is a gap between characters, so the text's end is valid. In "ab+c1", position 4 grows
// left to 3 and right to 5, selecting "c1". In "12+x", position 1 finds digits alone and the
// selection stays.
void CEditFormula::SelectEntireWord(int position)
{
    const QString text = toPlainText();
    if (position < 0 || position > text.size())
        return;
    bool sawLetter = false;
    int start = position;
    while (start > 0 && IsWordChar(text.at(start - 1), sawLetter))
        --start;
    int end = position;
    while (end < text.size() && IsWordChar(text.at(end), sawLetter))
        ++end;
    if (!sawLetter)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CEditFormula::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    UpdatePosCounter();
}
