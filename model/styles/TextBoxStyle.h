#pragma once

#include "ElementStyle.h"

class CSubStyle;

// A text-box style with one CTextBoxSubStyle per state. Only older per-kind
// style sets hold one; it is read and dropped when they load.
class CTextBoxStyle : public CElementStyleWithStates
{
public:
    CTextBoxStyle() = default;
    ~CTextBoxStyle() override;
    CSubStyle* CreateSubStyle() override; // a new CTextBoxSubStyle, owned by the caller
};
