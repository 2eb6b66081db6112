#include "XEdit.h"

#include <QEvent>
#include <QTextCursor>

#include <limits>

CXEdit::CXEdit(QWidget* parent) : QLineEdit(parent)
{
    // No limit but memory, as the stored texts have none.
    setMaxLength(std::numeric_limits<int>::max());
    m_colors.Attach(this, true);
    SetFlatBorder(true);
}

CXEdit::~CXEdit() = default;

QString CXEdit::ToWindowsLineEnds(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

QString CXEdit::ToUnixLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void CXEdit::SetFlatBorder(bool flat)
{
    m_bFlat = flat ? 1 : 0;
    setFrame(!flat);
    // Room for the border that paintEvent draws over the edges.
    setTextMargins(flat ? QMargins(1, 1, 1, 1) : QMargins());
    update();
}

void CXEdit::SetMultiLineText(const QString& text)
{
    setText(ToWindowsLineEnds(text));
}

QString CXEdit::GetMultiLineText() const
{
    return ToUnixLineEnds(text());
}

void CXEdit::ReplaceSelText(const QString& text)
{
    insert(ToWindowsLineEnds(text));
}

void CXEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (m_bFlat)
        m_colors.DrawBorder(this);
}

CXMultiLineEdit::CXMultiLineEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    // Items, descriptions and default texts hold no tabs: Tab goes on. Boxes
    // of code say otherwise (BvnCtrlTabLeavesTextBox).
    setTabChangesFocus(true);
    m_colors.Attach(this, true);
    SetFlatBorder(true);
}

CXMultiLineEdit::~CXMultiLineEdit() = default;

void CXMultiLineEdit::SetFlatBorder(bool flat)
{
    m_bFlat = flat ? 1 : 0;
    // A plain one-pixel frame keeps the text clear of the border drawn over it.
    if (flat) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    update();
}

void CXMultiLineEdit::SetMultiLineText(const QString& text)
{
    SetWindowText(CXEdit::ToWindowsLineEnds(text));
}

QString CXMultiLineEdit::GetMultiLineText() const
{
    return CXEdit::ToUnixLineEnds(GetWindowText());
}

void CXMultiLineEdit::ReplaceSelText(const QString& text)
{
    // insertPlainText is one step of the undo stack.
    insertPlainText(CXEdit::ToWindowsLineEnds(text));
}

QString CXMultiLineEdit::GetWindowText() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void CXMultiLineEdit::SetWindowText(const QString& text)
{
    setPlainText(text);
}

bool CXMultiLineEdit::event(QEvent* event)
{
    // The frame is painted by the scroll area itself, around its viewport.
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint && m_bFlat)
        m_colors.DrawBorder(this);
    return handled;
}
