/*
 * Keeps a colour button and a text box showing the same colour in both directions: setting or
 * choosing a colour can rewrite the text, and readable text can be taken over as the colour. The
 * button starts with no colour and the default entry None.
 */
#include "ColorButtonEx.h"

#include <QLineEdit>

#include "ColorText.h"

CColorButtonEx::CColorButtonEx(QLineEdit* edit, QWidget* parent) : CColorButton(parent), m_pEdit(edit)
{
    SetDefaultText(QStringLiteral("None"));
    SetDefaultColor(kNoColor);
    CColorButton::SetColor(kNoColor);
}

CColorButtonEx::~CColorButtonEx() = default;

void CColorButtonEx::SetDefault(const QString& text, quint32 color)
{
    SetDefaultText(text);
    SetDefaultColor(color);
}

void CColorButtonEx::SetColor(quint32 color, bool updateEdit)
{
    CColorButton::SetColor(color);
    if (updateEdit)
        UpdateEdit();
}

void CColorButtonEx::UpdateEdit()
{
    if (!m_pEdit)
        return;
    if (GetColor() != kNoColor)
        m_pEdit->setText(ColorToHexString(GetColor()));
    else if (GetDefaultColor() != kNoColor)
        m_pEdit->setText(ColorToHexString(GetDefaultColor()));
    else
        m_pEdit->setText(GetDefaultText());
}

bool CColorButtonEx::TakeColorFromEdit()
{
    // The text is parsed into a local first, so unreadable text leaves the button's colour
    // unchanged.
    quint32 color = 0;
    if (!m_pEdit || !HexStringToColor(m_pEdit->text(), color))
        return false;
    CColorButton::SetColor(color);
    return true;
}

void CColorButtonEx::AfterColorChosen()
{
    UpdateEdit();
}
