#pragma once

#include <QString>

#include <memory>

class CAbstractArchiver;
class CAbstractColor;
class IStyleCodeGen;

// A font as the generated page states it: CSS face and size text, bold,
// italic, underline, a colour and an inherit flag. Sizes convert to points and
// to pixels (90 pixels per inch) for the visual editor.
class CHTMLFont
{
public:
    // Values beyond the defaults belong to the style editor and the drawing.
    enum EFontGroup : qint32 { eDefaultFontGroup = 2 };
    enum EFlags : qint32 { eDefaultFlags = 2 };

    CHTMLFont();
    CHTMLFont(const CHTMLFont&) = delete;
    CHTMLFont& operator=(const CHTMLFont&) = delete;

    virtual ~CHTMLFont();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    static QString GetClassNameW() { return QStringLiteral("htmlfont"); }

    void SetBold(bool bold) { m_nBold = bold ? 1 : 0; }
    void SetItalic(bool italic) { m_nItalic = italic ? 1 : 0; }
    void SetUnderline(bool underline) { m_nUnderline = underline ? 1 : 0; }
    bool IsBold() const { return m_nBold != 0; }
    bool IsItalic() const { return m_nItalic != 0; }
    bool IsUnderline() const { return m_nUnderline != 0; }

    void SetFontFace(const QString& face) { m_strFace = face; }
    QString GetFontName() const { return m_strFace; }

    void SetColor(quint32 color);                               // the colour's value
    CAbstractColor* GetColor() const { return m_pColor.get(); } // owned here

    void SetFontGrop(EFontGroup group) { m_eFontGroup = group; }
    EFontGroup GetFontGroup() const { return m_eFontGroup; }
    void SetFlags(EFlags flags) { m_eFlags = flags; }
    EFlags GetFlags() const { return m_eFlags; }
    void SetIsInherit(bool inherit) { m_bInherit = inherit ? 1 : 0; }
    bool IsInherit() const { return m_bInherit != 0; }

    // "unknown" as the face marks a font that is not set (text styles cascade).
    void SetUnknown();
    bool IsUnknown() const;

    // The size becomes number + unit ("12" + "px", or "large" + "").
    void SetFontSize(const QString& number, const QString& unit);
    bool IsSizeWithUnits() const;
    QString GetFontSize() const;      // number part, or the whole keyword / percentage
    QString GetFontSizeUnits() const; // unit part, or empty
    bool IsPixSize() const;
    int GetPixSize() const;
    int GetPointSize() const;
    int GetPixSizeCalculated() const;

    QString ToString() const;
    void CopyTo(CHTMLFont* other) const; // everything but the drawing flags
    bool Compare(const CHTMLFont* other) const;
    void GenerateStyle(IStyleCodeGen* writer) const;

protected:
    // Splits a size that begins with a digit into its whole number and the rest.
    bool GetSize(QString& number, QString& unit) const;

private:
    qint32 m_nBold = 0;
    qint32 m_nItalic = 0;
    qint32 m_nUnderline = 0;
    QString m_strFace;
    QString m_strSize;
    std::unique_ptr<CAbstractColor> m_pColor;
    EFontGroup m_eFontGroup = eDefaultFontGroup;
    EFlags m_eFlags = eDefaultFlags;
    quint8 m_bInherit = 1;
};

// A font with a text and a background colour; unset parts cascade to a
// parent text style, which is not owned and must outlive this one.
class CTextStyle
{
public:
    CTextStyle();
    CTextStyle(const CTextStyle&) = delete;
    CTextStyle& operator=(const CTextStyle&) = delete;

    virtual ~CTextStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    virtual bool Compare(const CTextStyle* other) const;

    static QString GetClassNameW() { return QStringLiteral("textstyle"); }

    void InitGlobalTextStyle(CTextStyle* parent) { m_pParent = parent; }

    // Cascaded through the parent chain.
    CAbstractColor* GetTextColor() const;
    CAbstractColor* GetBgColor() const; // an unset background at the top turns transparent
    CHTMLFont* GetFont();

    // The own members, without cascading.
    CAbstractColor* GetModifiableTextColor() const { return m_pTextColor.get(); }
    CAbstractColor* GetModifiableBgColor() const { return m_pBgColor.get(); }
    CHTMLFont* GetFontRef() { return &m_font; }

    void Import(const CHTMLFont* font, CAbstractColor* color);
    void Export(CHTMLFont* font, CAbstractColor* color) const;
    void CopyTo(CTextStyle* other) const; // font, both colours and the parent link

    void GenerateStyle(IStyleCodeGen* writer) const;
    void GenerateBgStyle(IStyleCodeGen* writer) const;

private:
    std::unique_ptr<CAbstractColor> m_pTextColor;
    std::unique_ptr<CAbstractColor> m_pBgColor;
    CTextStyle* m_pParent = nullptr; // borrowed
    CHTMLFont m_font;
};
