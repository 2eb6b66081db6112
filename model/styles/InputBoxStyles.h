#pragma once

#include <QString>

#include <memory>

#include "ElementStyle.h"

class CAbstractArchiver;
class CAbstractColor;
class CCurvyCornerStyle;
class CHTMLFont;
class CSimpleBorderStyle;
class IFormStyle2;
class IStyleCodeGen;

// Common base of the styles of typing boxes: either the browser's default look
// (the default-style flag) or a background, border, corners and font.
class CGenericTextboxStyle : public CElementStyle
{
public:
    explicit CGenericTextboxStyle(IFormStyle2* container = nullptr);
    CGenericTextboxStyle(const CGenericTextboxStyle&) = delete;
    CGenericTextboxStyle& operator=(const CGenericTextboxStyle&) = delete;
    ~CGenericTextboxStyle() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    void SetDefaultStyle(bool on) { m_bDefaultStyle = on; }
    bool IsDefaultStyle() const { return m_bDefaultStyle; }
    // The declarations of a styled box, into the rule the caller has opened.
    void GenerateStyle(IStyleCodeGen* writer);

    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }
    CHTMLFont* GetFont() const { return m_pFont.get(); }
    CSimpleBorderStyle* GetBorder() const { return m_pBorder.get(); }
    CCurvyCornerStyle* GetCorner() const { return m_pCorner.get(); }

    static QString _getClassName() { return QStringLiteral("CGenericTextboxStyle"); }

private:
    std::unique_ptr<CAbstractColor> m_pBgColor;
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
    std::unique_ptr<CCurvyCornerStyle> m_pCorner;
    bool m_bDefaultStyle = true;
};

// Style of multi-line text boxes: a "textarea" rule unless the default look is kept.
class CMultilineboxStyle : public CGenericTextboxStyle
{
public:
    explicit CMultilineboxStyle(IFormStyle2* container = nullptr);
    ~CMultilineboxStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    static QString _getClassName() { return QStringLiteral("CMultilineboxStyle"); }
};
