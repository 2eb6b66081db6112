#pragma once

class CHTMLFont;

// What an element style reaches of the per-kind style set that owns it: the
// page font that inheriting text styles fall back to.
class IFormStyle2
{
public:
    virtual CHTMLFont* GetPageFont() = 0;
    virtual ~IFormStyle2() = default;
};
