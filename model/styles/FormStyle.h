#pragma once

#include <QString>

#include <memory>

#include "BoxStyles.h"
#include "HTMLFont.h"

class CAbstractArchiver;
class CAbstractColor;
class CAbstractFile;
class CVisualFormStyle;
class IElementCodeGen;
class IStyleCodeGen;

// The form-wide "classic" style: the text styles and the frame that the table
// layout writes, the separators, the mandatory-field mark, the image buttons
// and the visual form style of the positioned layout. The document saves it
// inside its own object; alone behind a header it is a form-style file.
class CFormStyle
{
public:
    CFormStyle();
    CFormStyle(const CFormStyle&) = delete;
    CFormStyle& operator=(const CFormStyle&) = delete;
    virtual ~CFormStyle();
    virtual int Save(CAbstractArchiver* archiver);
    // Which parts are read depends on the kind and version of the file the
    // object is read from (form-style file, project or template).
    virtual int Load(CAbstractArchiver* archiver);

    static QString GetClassNameW() { return QStringLiteral("formstyle"); }

    // A form-style file: the header ("formstyle", "1.5") and this object.
    int SaveToFile(const QString& path, CAbstractFile* file);
    // Throws a new CFormDataException: code 5 for another kind of file, code 4
    // for a newer version; the style is then unchanged.
    int LoadFromFile(const QString& path, CAbstractFile* file);

    // The classes of the table layout.
    void GenerateCSSCode(IStyleCodeGen* writer);
    void GenerateErrorStringCSS(IStyleCodeGen* writer);
    // The table that frames a table-layout form; none for a borderless form on
    // white.
    void StartFormContainerBox(IElementCodeGen* writer);
    void EndFormContainerBox(IElementCodeGen* writer);

    int GetBorderThickness() const { return m_nBorderThickness; }
    void SetBorderThickness(int thickness) { m_nBorderThickness = thickness; }
    QString GetMandatoryIndicator() const { return m_strMandatoryIndicator; }
    void SetMandatoryIndicator(const QString& indicator) { m_strMandatoryIndicator = indicator; }
    CVisualFormStyle* GetVisualFormStyle() const { return m_pVisualFormStyle.get(); }

    CAbstractColor* GetBorderColor() const { return m_pBorderColor.get(); }
    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }
    CAbstractColor* GetLineColor() const { return m_pLineColor.get(); }
    CAbstractColor* GetBlankSeperatorBgColor() const { return m_pBlankSeperatorBgColor.get(); }

    // Edited in place by the look-and-feel pages.
    CTextStyle m_RequiredFieldStyle;
    CTextStyle m_NormalFieldStyle;
    CTextStyle m_ElementLabelStyle;
    CTextStyle m_FormHeadingStyle;
    CTextStyle m_SubHeadingStyle;
    CTextStyle m_TextBlockStyle;
    CTextStyle m_ErrorStringStyle;
    CTextStyle m_HelpTipStyle;
    int m_nLineThickness = 1;
    CBoxStyle m_ImageButtonStyle;

private:
    // Whether the framing table is written at all.
    bool HasFormContainerBox() const;

    int m_nBorderThickness = 0;
    std::unique_ptr<CAbstractColor> m_pBorderColor;
    std::unique_ptr<CAbstractColor> m_pBgColor;
    QString m_strMandatoryIndicator = QStringLiteral("*");
    std::unique_ptr<CAbstractColor> m_pLineColor;
    std::unique_ptr<CAbstractColor> m_pBlankSeperatorBgColor;
    std::unique_ptr<CVisualFormStyle> m_pVisualFormStyle;
};
