#pragma once

#include <QString>

#include <memory>

class CAbstractArchiver;
class CAbstractColor;
class CHTMLFont;
class CSimpleBorderStyle;
class CTextStyle;
class IStyleCodeGen;

// A solid background colour, or an image with position, repetition and
// attachment.
class CBackgroundStyle
{
public:
    enum EBgImagePos : int {
        ePosExact = 0,
        ePosLeftTop = 1,
        ePosLeftCenter = 2,
        ePosLeftBottom = 3,
        ePosRightTop = 4,
        ePosRightCenter = 5,
        ePosRightBottom = 6,
        ePosCenterTop = 7,
        ePosCenterCenter = 8,
        ePosCenterBottom = 9,
    };
    enum EPosUnits : int { eUnitsPercent = 1, eUnitsPixels = 2 };

    CBackgroundStyle();
    CBackgroundStyle(const CBackgroundStyle&) = delete;
    CBackgroundStyle& operator=(const CBackgroundStyle&) = delete;

    virtual ~CBackgroundStyle();
    virtual void GenerateCode(IStyleCodeGen* writer);
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void Init();                            // every field back to its initial value
    void SetSolidBg(CAbstractColor* color); // Init, then the colour's value
    CAbstractColor* GetBgColor() const { return m_pBgColor.get(); }

    QString GetImageFilePath() const { return m_strImageFile; }
    void SetImageFilePath(const QString& path) { m_strImageFile = path; }
    bool IsImage() const { return !m_strImageFile.isEmpty(); }

    EBgImagePos GetImagePos() const { return m_eImagePos; }
    void SetImagePos(EBgImagePos pos) { m_eImagePos = pos; }
    // The exact position, used with ePosExact; the image position is not changed.
    void SetExactPos(int x, int y, EPosUnits units);
    int GetExactXPos() const { return m_nXPos; }
    int GetExactYPos() const { return m_nYPos; }
    EPosUnits GetExactPosUnits() const { return m_eUnits; }
    // The position as per cents of x and y (the exact position as stored).
    void GetPosPerc(int& x, int& y) const;

    void SetRepeat(bool x, bool y);
    bool IsRepeatX() const { return m_bRepeatX; }
    bool IsRepeatY() const { return m_bRepeatY; }
    void SetFixed(bool fixed) { m_bFixed = fixed; }
    bool IsFixed() const { return m_bFixed; }

    // One image at a position: no repetition, fixed.
    void SetSingleBgImage(const QString& path, EBgImagePos pos);

    void CopyTo(CBackgroundStyle* other) const;
    bool Compare(const CBackgroundStyle* other) const;

    static QString _getClassName() { return QStringLiteral("CBackgroundStyle"); }

protected:
    QString GetPositionText() const; // may be empty
    QString GetRepeatText() const;

private:
    std::unique_ptr<CAbstractColor> m_pBgColor;
    QString m_strImageFile;
    EBgImagePos m_eImagePos = ePosLeftCenter;
    EPosUnits m_eUnits = eUnitsPercent;
    int m_nXPos = 0;
    int m_nYPos = 0;
    bool m_bRepeatX = false;
    bool m_bRepeatY = false;
    bool m_bFixed = true;
};

// One side of a border (or all sides): colour, width and line style.
class CBorderStyleAttribs
{
public:
    enum EStyle : int {
        eSolid = 1,
        eDotted = 2,
        eDashed = 3,
        eDouble = 4,
        eGroove = 5,
        eRidge = 6,
        eInset = 7,
        eOutset = 8,
    };
    // Which side the CSS is written for.
    enum EType : int { eAll = 0, eLeft = 1, eRight = 2, eTop = 3, eBottom = 4 };

    CBorderStyleAttribs();
    CBorderStyleAttribs(const CBorderStyleAttribs&) = delete;
    CBorderStyleAttribs& operator=(const CBorderStyleAttribs&) = delete;

    virtual ~CBorderStyleAttribs();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    CAbstractColor* GetColor() const { return m_pColor.get(); }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int width) { m_nWidth = width; }
    EStyle GetStyle() const { return m_eStyle; }
    void SetStyle(EStyle style) { m_eStyle = style; }
    void SetType(EType type) { m_eType = type; }
    void SetSolidBorder(quint32 color, int width); // colour, width, style solid

    void CopyTo(CBorderStyleAttribs* other) const; // all four fields
    bool Compare(const CBorderStyleAttribs* other) const;

    void GenerateCode(IStyleCodeGen* writer, EType side) const;
    void GenerateCode(IStyleCodeGen* writer) const; // for its own side type

    static QString _getClassName() { return QStringLiteral("CBorderStyleAttribs"); }

protected:
    QString GetBorderStyleStr() const;           // empty for an unknown style
    static QString GetBorderTypeStr(EType side); // "border" or "border-" + side

private:
    std::unique_ptr<CAbstractColor> m_pColor;
    int m_nWidth = 1;
    EStyle m_eStyle = eSolid;
    EType m_eType = eAll;
};

// A border of one common side, or of four sides set one by one.
class CBorderStyle
{
public:
    CBorderStyle();
    CBorderStyle(const CBorderStyle&) = delete;
    CBorderStyle& operator=(const CBorderStyle&) = delete;

    virtual ~CBorderStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    bool IsDetailed() const { return m_bDetailed; }
    void SetDetailed(bool detailed) { m_bDetailed = detailed; }
    CBorderStyleAttribs* GetCommonBorder() { return &m_common; }
    CBorderStyleAttribs* GetLeftBorder() { return &m_left; }
    CBorderStyleAttribs* GetRightBorder() { return &m_right; }
    CBorderStyleAttribs* GetTopBorder() { return &m_top; }
    CBorderStyleAttribs* GetBottomBorder() { return &m_bottom; }

    void SetSolidBorder(quint32 color, int width); // not detailed, common side solid
    void SetBorderNone();                          // not detailed, common side colour 0 width 0
    bool IsBorderNone() const;                     // not detailed and common width <= 0

    void CopyTo(CBorderStyle* other) const; // the flag and the five sides

    static QString _getClassName() { return QStringLiteral("CBorderStyle"); }

private:
    bool m_bDetailed = false;
    CBorderStyleAttribs m_common;
    CBorderStyleAttribs m_left;
    CBorderStyleAttribs m_right;
    CBorderStyleAttribs m_top;
    CBorderStyleAttribs m_bottom;
};

// Rounded corners: a per cent of the shorter side of the box, or a radius in pixels.
class CCurvyCornerStyle
{
public:
    CCurvyCornerStyle() = default;
    virtual ~CCurvyCornerStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetCurve(int curve); // kept within 0..90
    int GetCurve();           // kept within 0..90
    void SetCurveType(bool pixelRadius) { m_bPercentCurve = !pixelRadius; }
    bool IsPixelRadius() const { return !m_bPercentCurve; }
    bool IsCurvyCorner() const { return m_nCurve >= 5; }

    void CopyTo(CCurvyCornerStyle* other) const;
    bool Compare(const CCurvyCornerStyle* other) const;
    void GenerateCode(IStyleCodeGen* writer); // pixel radius only

    static QString _getClassName() { return QStringLiteral("CCurvyCornerStyle"); }

protected:
    void ValidateCurve();

private:
    int m_nCurve = 85;
    bool m_bPercentCurve = true;
};

// Padding of four sides in pixels; not persisted.
class CPaddingStyle
{
public:
    CPaddingStyle() = default;
    virtual ~CPaddingStyle();

    int GetLeft() const { return m_nLeft; }
    int GetRight() const { return m_nRight; }
    int GetTop() const { return m_nTop; }
    int GetBottom() const { return m_nBottom; }
    void Init(int horizontal, int vertical);
    void Init(int top, int right, int bottom, int left); // CSS order
    bool IsPaddingRequired() const;
    void CopyTo(CPaddingStyle* other) const;

private:
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
};

// Horizontal alignment of text: none, left, center or right.
class CHorizAlignment
{
public:
    enum EAlignment : int { eNone = 0, eLeft = 1, eCenter = 2, eRight = 3 };

    CHorizAlignment() = default;
    virtual ~CHorizAlignment();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    EAlignment Get() const { return m_eAlignment; }
    void Set(EAlignment alignment) { m_eAlignment = alignment; }
    bool IsPresent() const { return m_eAlignment != eNone; }
    // The drawing library's code: 16 left, 48 centred, 32 right, else 0.
    int GetUtilsAlignCode() const;
    void GenerateStyle(IStyleCodeGen* writer) const;

    static QString _getClassName() { return QStringLiteral("CHorizAlignment"); }

private:
    EAlignment m_eAlignment = eNone;
};

// Vertical alignment of text: none, top, middle or bottom; not persisted, no CSS.
class CVerticalAlignment
{
public:
    enum EAlignment : int { eNone = 0, eTop = 1, eMiddle = 2, eBottom = 3 };

    CVerticalAlignment() = default;
    virtual ~CVerticalAlignment();

    EAlignment Get() const { return m_eAlignment; }
    void Set(EAlignment alignment) { m_eAlignment = alignment; }
    bool IsPresent() const { return m_eAlignment != eNone; }
    // The drawing library's code: 1 top, 3 centred, 2 bottom, else 0.
    int GetUtilsAlignCode() const;

private:
    EAlignment m_eAlignment = eNone;
};

// The old box style: border colour and thickness, text style, curve, padding
// and alignments.
class CBoxStyle
{
public:
    CBoxStyle();
    CBoxStyle(const CBoxStyle&) = delete;
    CBoxStyle& operator=(const CBoxStyle&) = delete;

    virtual ~CBoxStyle();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    CAbstractColor* GetBorderColor() const { return m_pBorderColor.get(); }
    quint32 GetBorderColorCode() const;
    int GetBorderThickness() const { return m_nBorderThickness; }
    int* GetBoderRef() { return &m_nBorderThickness; }
    void SetBorder(int thickness) { m_nBorderThickness = thickness; }
    CTextStyle* GetTextStyle() const { return m_pTextStyle.get(); }

    int GetCurve(); // kept within 0..90
    int* GetCurveRef() { return &m_nCurve; }
    void SetCurve(int curve); // kept within 0..90
    void ValidateCurve();
    bool IsCurvyCorner() const { return m_nCurve >= 5; }

    int GetPadding() const { return m_nPadding; }
    void SetPadding(int padding) { m_nPadding = padding; }
    CHorizAlignment* GetHorizAlignment() { return &m_horizAlignment; }
    CVerticalAlignment* GetVerticalAlignment() { return &m_vertAlignment; }
    bool IsHorizAlignmentPresent() const { return m_horizAlignment.IsPresent(); }
    bool IsVerticalAlignmentPresent() const { return m_vertAlignment.IsPresent(); }

    // Border colour, thickness, text style, curve and padding (not the alignments).
    void CopyTo(CBoxStyle* other) const;
    // Border colour, thickness, text style and curve.
    bool Compare(const CBoxStyle* other) const;

    // From and to the parts of the old global form style; corner may be null in Export.
    void Import(CSimpleBorderStyle* border, const CHTMLFont* font, CAbstractColor* color,
                CCurvyCornerStyle* corner);
    void Export(CSimpleBorderStyle* border, CHTMLFont* font, CAbstractColor* color,
                CCurvyCornerStyle* corner) const;

    void GenerateStyle(IStyleCodeGen* writer) const;
    void GeneratePadding(IStyleCodeGen* writer) const;

    static QString _getClassName() { return QStringLiteral("CBoxStyle"); }

private:
    std::unique_ptr<CAbstractColor> m_pBorderColor;
    int m_nBorderThickness = 1;
    std::unique_ptr<CTextStyle> m_pTextStyle;
    int m_nCurve = 0;
    int m_nPadding = 0;
    CHorizAlignment m_horizAlignment;
    CVerticalAlignment m_vertAlignment;
};

// The newer box: border, background and curve; not persisted by itself.
class CBoxStyle2
{
public:
    CBoxStyle2();
    CBoxStyle2(const CBoxStyle2&) = delete;
    CBoxStyle2& operator=(const CBoxStyle2&) = delete;
    virtual ~CBoxStyle2();

    CBorderStyle* GetBorderStyle() const { return m_pBorderStyle.get(); }
    CBackgroundStyle* GetBgStyle() const { return m_pBgStyle.get(); }
    int GetCurve() const { return m_nCurve; }

    // Sets the colour and drops the image; other background fields stay.
    void SetSolidBgColor(quint32 color);
    void SetSolidBorder(quint32 color, int width);
    void SetBorderNone();
    bool IsBorderNone() const;

    void CopyTo(CBoxStyle2* other) const; // curve, border, background

private:
    std::unique_ptr<CBorderStyle> m_pBorderStyle;
    std::unique_ptr<CBackgroundStyle> m_pBgStyle;
    int m_nCurve = 0;
};

// A box that carries text: font, padding, and whether it is sized to its text.
class CBoxedTextStyle : public CBoxStyle2
{
public:
    CBoxedTextStyle();
    ~CBoxedTextStyle() override;

    CHTMLFont* GetTextStyle() const { return m_pFont.get(); }
    CPaddingStyle* GetPadding() const { return m_pPadding.get(); }
    bool IsFitToText() const { return m_bFitToText; }
    void SetFitToText(bool fit) { m_bFitToText = fit; }
    void SetTextColor(quint32 color); // the font's colour

    void CopyTo(CBoxedTextStyle* other) const; // font, padding, fit flag, then the box

private:
    std::unique_ptr<CHTMLFont> m_pFont;
    std::unique_ptr<CPaddingStyle> m_pPadding;
    bool m_bFitToText = false;
};
