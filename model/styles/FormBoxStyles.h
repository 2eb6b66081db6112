#pragma once

#include <QString>

#include <memory>

#include "ElementStyle.h"

class CAbstractArchiver;
class CBackgroundStyle;
class CFormStyle;
class CHorizAlignment;
class CHTMLFont;
class CSimpleBorderStyle;
class IFormStyle2;
class IStyleCodeGen;

// Style of the block that holds the whole form (class "form_outer_div"): its
// alignment on the page, border and background.
class CFormStyleObj : public CElementStyle
{
public:
    explicit CFormStyleObj(IFormStyle2* container = nullptr);
    CFormStyleObj(const CFormStyleObj&) = delete;
    CFormStyleObj& operator=(const CFormStyleObj&) = delete;
    ~CFormStyleObj() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    void Import(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CBackgroundStyle* GetBgStyle() const { return m_pBackground.get(); }
    CHorizAlignment* GetAlignment() const { return m_pAlignment.get(); }
    CSimpleBorderStyle* GetBorderStyle() const { return m_pBorder.get(); }
    // Saved, but not written into the style sheet.
    int GetMargin() const { return m_nMargin; }
    void SetMargin(int margin) { m_nMargin = margin; }

    static QString _getClassName() { return QStringLiteral("CFormStyleObj"); }

private:
    std::unique_ptr<CBackgroundStyle> m_pBackground;
    std::unique_ptr<CHorizAlignment> m_pAlignment;
    int m_nMargin = 0;
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
};

// Style of the page body: its background and the page font, which inheriting
// text styles fall back to and which the form block is written in.
class CPageStyle : public CElementStyle
{
public:
    explicit CPageStyle(IFormStyle2* container = nullptr);
    CPageStyle(const CPageStyle&) = delete;
    CPageStyle& operator=(const CPageStyle&) = delete;
    ~CPageStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CBackgroundStyle* GetBgStyle() const { return m_pBackground.get(); }
    CHTMLFont* GetFont() const { return m_pFont.get(); }

    static QString _getClassName() { return QStringLiteral("CPageStyle"); }

private:
    std::unique_ptr<CBackgroundStyle> m_pBackground;
    std::unique_ptr<CHTMLFont> m_pFont;
};
