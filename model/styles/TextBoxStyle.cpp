/*
 * Creates a new CTextBoxSubStyle on each call for the text-box states.
 */
#include "TextBoxStyle.h"

#include "SubStyle.h"

CTextBoxStyle::~CTextBoxStyle() = default;

CSubStyle* CTextBoxStyle::CreateSubStyle()
{
    return new CTextBoxSubStyle;
}
