#pragma once

#include <QString>

#include <memory>

#include "ElementStyle.h"

class CAbstractArchiver;
class CAbstractColor;
class CBackgroundStyle;
class CCurvyCornerStyle;
class CFormStyle;
class CHTMLFont;
class CSimpleBorderStyle;
class IFormStyle2;
class IStyleCodeGen;

// Look of buttons drawn as images. It writes no CSS: the button elements and
// the drawing of button images read its parts.
class CImageButtonStyle : public CElementStyle
{
public:
    explicit CImageButtonStyle(IFormStyle2* container = nullptr);
    CImageButtonStyle(const CImageButtonStyle&) = delete;
    CImageButtonStyle& operator=(const CImageButtonStyle&) = delete;
    ~CImageButtonStyle() override;

    void Import(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CSimpleBorderStyle* GetBorder() const { return m_pBorder.get(); }
    CHTMLFont* GetFont() const { return m_pFont.get(); }
    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }
    CCurvyCornerStyle* GetCorner() const { return m_pCorner.get(); }

    static QString _getClassName() { return QStringLiteral("CImageButtonStyle"); }

private:
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CAbstractColor> m_pBgColor;
    std::unique_ptr<CCurvyCornerStyle> m_pCorner;
};

// Look of the page progress box of multi-page forms: a bordered container with
// a caption and a row of small bars.
class CProgressBoxStyle : public CElementStyle
{
public:
    explicit CProgressBoxStyle(IFormStyle2* container = nullptr);
    CProgressBoxStyle(const CProgressBoxStyle&) = delete;
    CProgressBoxStyle& operator=(const CProgressBoxStyle&) = delete;
    ~CProgressBoxStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    // Border, container colour, bar background, font and padding, then the base.
    void CopyTo(CProgressBoxStyle* other) const;

    CSimpleBorderStyle* GetOuterBorderStyle() const { return m_pBorder.get(); }
    CAbstractColor* GetOuterBgColor() const { return m_pContainerColor.get(); }
    CBackgroundStyle* GetInnerBgStyle() const { return m_pBarBackground.get(); }
    CHTMLFont* GetTextStyle() const { return m_pFont.get(); }
    int GetPadding() const { return m_nPadding; }

    static QString _getClassName() { return QStringLiteral("CProgressBoxStyle"); }

private:
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
    std::unique_ptr<CAbstractColor> m_pContainerColor;
    std::unique_ptr<CBackgroundStyle> m_pBarBackground;
    std::unique_ptr<CHTMLFont> m_pFont;
    int m_nPadding = 2;
};
