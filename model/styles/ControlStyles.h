/*
 * Declares the looks of form controls and boxes as bundles of smaller style parts such as fonts,
 * colours, borders and corners. Most of these classes extend the shared element style, so a style
 * set can save, load and write them as CSS through one interface; the default-look flag and the
 * multi-file upload look stand apart from it. Each bundle owns its parts and hands them out as
 * plain pointers, so callers edit a part in place and must not delete it or keep it longer than
 * the bundle.
 */
#pragma once

#include <QString>

#include <memory>

#include "ElementStyle.h"
#include "InputBoxStyles.h"

// Forward declarations suffice because the parts are held by pointer. Deleting through unique_ptr
// needs the full type, however, which is why the owning classes declare their destructors here and
// leave the bodies to a place that includes the part headers. Defaulting one of them inside the
// class would break files that include only this header.
class CAbstractArchiver;
class CAbstractColor;
class CBackgroundStyle;
class CBoxStyle2;
class CBoxedTextStyle;
class CCurvyCornerStyle;
class CFormStyle;
class CHTMLFont;
class CSimpleBorderStyle;
class IFormStyle2;
class IStyleCodeGen;

// Whether a control keeps the browser's default look.
class CDefaultStyleFlag
{
public:
    CDefaultStyleFlag() = default;
    virtual ~CDefaultStyleFlag();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    bool IsDefaultStyle() const { return m_bDefaultStyle; }
    void SetDefaultStyle(bool on) { m_bDefaultStyle = on; }

    static QString _getClassName() { return QStringLiteral("CDefaultStyleFlag"); }

private:
    // Starts as false, so a new control takes its custom style until the flag is set or loaded.
    bool m_bDefaultStyle = false;
};

// Style of drop-down lists: a "select" rule unless the default look is kept.
class CDropdownListStyle : public CElementStyle
{
public:
    explicit CDropdownListStyle(IFormStyle2* container);
    // The parts have a single owner, so a memberwise copy is impossible; the deleted pair says so
    // openly.
    CDropdownListStyle(const CDropdownListStyle&) = delete;
    CDropdownListStyle& operator=(const CDropdownListStyle&) = delete;
    ~CDropdownListStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }
    CHTMLFont* GetFont() const { return m_pFont.get(); }
    CDefaultStyleFlag* GetDefaultStyleFlag() const { return m_pDefaultStyle.get(); }
    CSimpleBorderStyle* GetBorder() const { return m_pBorder.get(); }
    // Reads through the flag object, so a change made by way of GetDefaultStyleFlag shows up here
    // at once. The flag object must exist for the whole life of the style.
    bool IsDefaultStyle() const { return m_pDefaultStyle->IsDefaultStyle(); }
    void SetDefaultStyle(bool on) { m_pDefaultStyle->SetDefaultStyle(on); }
    // Pixels: 22 for the default look, else the font's height plus 4, at least 22.
    int GetHeight() const;

    // Static rather than virtual: a Save or Load in a base class uses the base's own name, so each
    // level of the hierarchy keeps its own named object in the archive.
    static QString _getClassName() { return QStringLiteral("CDropdownListStyle"); }

private:
    std::unique_ptr<CAbstractColor> m_pBgColor;
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CDefaultStyleFlag> m_pDefaultStyle;
    std::unique_ptr<CSimpleBorderStyle> m_pBorder; // not saved: always the defaults
};

// Style of single-line text boxes with a fixed height.
class CTextboxStyleEx : public CGenericTextboxStyle
{
public:
    explicit CTextboxStyleEx(IFormStyle2* container);
    ~CTextboxStyleEx() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    int GetHeight() const; // 20 for the default look, else the stored height
    // Ignores the default look: with 30 stored and the default look on, this gives 30 while
    // GetHeight gives 20.
    int GetHeightOriginal() const { return m_nHeight; }
    void SetHeight(int height); // at least 15
    int GetTotalHeight() const; // GetHeight plus the border on both sides

    static QString _getClassName() { return QStringLiteral("CTextboxStyleEx"); }

private:
    int m_nHeight = 20;
};

// Style of the floating box that shows a validation message beside a field.
class CFloatingErrorboxStyle : public CElementStyle
{
public:
    explicit CFloatingErrorboxStyle(IFormStyle2* container = nullptr);
    CFloatingErrorboxStyle(const CFloatingErrorboxStyle&) = delete;
    CFloatingErrorboxStyle& operator=(const CFloatingErrorboxStyle&) = delete;
    ~CFloatingErrorboxStyle() override;

    void GenerateCode(IStyleCodeGen* writer) override;
    // The drop-down and box element styles inherit the empty base version instead, so importing a
    // form style leaves them as they were.
    void Import(CFormStyle* formStyle) override;
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CHTMLFont* GetFont() const { return m_pFont.get(); }
    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }
    CSimpleBorderStyle* GetBorder() const { return m_pBorder.get(); }
    CCurvyCornerStyle* GetCurve() const { return m_pCorner.get(); }

    static QString _getClassName() { return QStringLiteral("CFloatingErrorboxStyle"); }

private:
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CAbstractColor> m_pBgColor;
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
    std::unique_ptr<CCurvyCornerStyle> m_pCorner;
};

// Style of a box element and its title; each box element owns one.
class CBoxElementStyle : public CElementStyle
{
public:
    // Takes no container, unlike the other element styles here, so GetContainer gives null until
    // SetContainer is called.
    CBoxElementStyle();
    CBoxElementStyle(const CBoxElementStyle&) = delete;
    CBoxElementStyle& operator=(const CBoxElementStyle&) = delete;
    ~CBoxElementStyle() override;

    // Both write into the rule the caller has opened.
    void GenerateCode(IStyleCodeGen* writer) override;
    void GenerateTitleStyle(IStyleCodeGen* writer);
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;

    CSimpleBorderStyle* GetBorderStyle() const { return m_pBorder.get(); }
    CBackgroundStyle* GetBgStyle() const { return m_pBackground.get(); }
    CCurvyCornerStyle* GetCurve() const { return m_pCorner.get(); }
    CHTMLFont* GetTitleFont() const { return m_pTitleFont.get(); }
    CAbstractColor* GetTitleBgColor() const { return m_pTitleBgColor.get(); }
    int GetTitlePadding() const { return m_nTitlePadding; }

    // Hides the base method of the same name, which is not virtual. Called through a CElementStyle
    // pointer, CopyTo therefore copies just the container and the flag, so call it on the derived
    // type.
    void CopyTo(CBoxElementStyle* other) const;
    // Hidden in the same way: through a base pointer only the global-style flags are compared.
    bool Compare(const CBoxElementStyle* other) const;

    static QString _getClassName() { return QStringLiteral("CBoxElementStyle"); }

private:
    std::unique_ptr<CSimpleBorderStyle> m_pBorder;
    std::unique_ptr<CBackgroundStyle> m_pBackground;
    std::unique_ptr<CCurvyCornerStyle> m_pCorner;
    std::unique_ptr<CHTMLFont> m_pTitleFont;
    std::unique_ptr<CAbstractColor> m_pTitleBgColor;
    int m_nTitlePadding = 4;
};

// The fixed look of the multi-file upload; neither saved nor written as CSS.
class CFileUploadExStyle
{
public:
    // Not an element style, so it cannot join a CElementStyleArray and takes no part in its
    // broadcasts.
    CFileUploadExStyle();
    CFileUploadExStyle(const CFileUploadExStyle&) = delete;
    CFileUploadExStyle& operator=(const CFileUploadExStyle&) = delete;
    virtual ~CFileUploadExStyle();

    CBoxStyle2* GetMainBox() const { return m_pMainBox.get(); }
    CBoxedTextStyle* GetButton() const { return m_pButton.get(); }
    CBoxedTextStyle* GetFileBox() const { return m_pFileBox.get(); }
    QString GetDocIconPath() const;
    QString GetTickIconPath() const;

private:
    // Static, because the path depends on the icon name and not on the state of the style.
    static QString GetIconPath(const QString& iconName);

    std::unique_ptr<CBoxStyle2> m_pMainBox;
    std::unique_ptr<CBoxedTextStyle> m_pButton;
    std::unique_ptr<CBoxedTextStyle> m_pFileBox;
};
