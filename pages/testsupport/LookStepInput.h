#pragma once

#include <QString>

class CFormData;
class CPageLookNFeel2;

// Types size, in pixels, as the font size of the form's labels in the look
// step shown, as a user does: "Customize" clicked (the labels take a font of
// their own, no longer the page's), pixels chosen, the size typed over the
// old one. Empty when typed; else what was missing.
QString BvnTypeLabelsFontSize(CPageLookNFeel2* look, CFormData& data, const char* size);
