#pragma once

#include <QString>

#include <memory>

#include "ElementStyle.h"

class CAbstractArchiver;
class CAbstractColor;
class CFormStyle;
class CHTMLFont;
class IFormStyle2;
class IStyleCodeGen;

// Base of the per-kind styles of text kinds (labels, headings, page headings,
// page numbers): a font that may inherit the page font of the style set, a
// background colour, and the CSS class each kind writes.
class CGenericTextStyle : public CElementStyle
{
public:
    explicit CGenericTextStyle(IFormStyle2* container = nullptr);
    CGenericTextStyle(const CGenericTextStyle&) = delete;
    CGenericTextStyle& operator=(const CGenericTextStyle&) = delete;

    ~CGenericTextStyle() override;
    void GenerateCode(IStyleCodeGen* writer) override;
    void Import(CFormStyle* formStyle) override;
    void UpdateOldFormStyle(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    // The style set's page font when the own font inherits and there is a
    // container, else the own font.
    virtual CHTMLFont* GetCascadedFont();
    virtual QString GetCSSClassName() = 0;
    virtual void AddAdditionalAttribs(IStyleCodeGen* writer);

    CHTMLFont* GetFont() const { return m_pFont.get(); }
    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }

    // Font, background colour, then the element style base.
    void CopyTo(CGenericTextStyle* other) const;
    bool Compare(const CGenericTextStyle* other) const;

    static QString _getClassName() { return QStringLiteral("CGenericTextStyle"); }

private:
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CAbstractColor> m_pBgColor;
};
