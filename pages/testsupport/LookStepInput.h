#pragma once

#include <QString>

#include "FormStyle2.h"

class CFormData;
class CPageLookNFeel2;

// Types size, in pixels, as the font size of the form's texts of that kind
// (labels, page titles, ...) in the look step shown, as a user does:
// "Customize" clicked (the texts take a font of their own, no longer the
// page's), pixels chosen, the size typed over the old one. Empty when typed;
// else what was missing.
QString BvnTypeFontSize(CPageLookNFeel2* look, CFormData& data, CFormStyle2::EElement kind, const char* size);
// The same for the labels.
inline QString BvnTypeLabelsFontSize(CPageLookNFeel2* look, CFormData& data, const char* size)
{
    return BvnTypeFontSize(look, data, CFormStyle2::eLabelStyle, size);
}
