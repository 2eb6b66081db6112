#pragma once

#include "Utils.h"

// The colour texts of the style boxes: six upper-case hexadecimal digits, red
// first; empty for "no colour" (0xFF000000). The reader takes three fields of
// one or two digits, each after optional white space, and leaves color
// untouched unless all three are read.
inline QString ColorToHexString(quint32 color)
{
    return CUtils::ColorToHex(color);
}
inline bool HexStringToColor(const QString& text, quint32& color)
{
    return CUtils::HexToColor(text, color);
}
