/*
 * Holds the looks of a box (background, borders, rounded corners, padding, alignment, text) and
 * turns them into CSS attributes through an IStyleCodeGen. CBoxStyle keeps simple values of its
 * own, while CBoxStyle2 and CBoxedTextStyle own smaller style objects and pass calls on to them.
 * Save writes a class name, a version and then the values, and Load has to read the same sequence.
 * Loaded numbers are not range-checked: enums are plainly cast, so switches need a fallback, and
 * curves are clamped later, in GetCurve.
 */
#include "BoxStyles.h"

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"

namespace {

constexpr quint32 kWhite = 0x00FFFFFFu;
constexpr quint32 kDarkGrey = 0x00333333u; // RGB(51, 51, 51)

// Bounds a curve to 0 to 90: -5 gives 0, 120 gives 90 and 45 stays. CCurvyCornerStyle and
// CBoxStyle share it, so a new limit changes both.
int ClampCurve(int curve)
{
    if (curve < 0)
        return 0;
    if (curve > 90)
        return 90;
    return curve;
}

} // namespace

// ---------------------------------------------------------------- CBackgroundStyle

CBackgroundStyle::CBackgroundStyle() : m_pBgColor(CFormObjectMaker::CreateNewColorObject())
{
    Init();
}

CBackgroundStyle::~CBackgroundStyle() = default;

// The constructor and SetSolidBg both start from this state. A new member needs its default here,
// or SetSolidBg would carry its old value over.
void CBackgroundStyle::Init()
{
    m_pBgColor->SetColor(kWhite);
    m_strImageFile.clear();
    m_eImagePos = ePosLeftCenter;
    m_eUnits = eUnitsPercent;
    m_nXPos = 0;
    m_nYPos = 0;
    m_bRepeatX = false;
    m_bRepeatY = false;
    m_bFixed = true;
}

// Drops the image and its placement too, then copies the colour. Init turns the own colour white
// before the argument is read, so color must not be this style's own colour object.
void CBackgroundStyle::SetSolidBg(CAbstractColor* color)
{
    Init();
    color->CopyTo(m_pBgColor.get());
}

// The pair and its unit count only while the image position is ePosExact, which is not switched on
// here; with a named position they are ignored.
void CBackgroundStyle::SetExactPos(int x, int y, EPosUnits units)
{
    m_nXPos = x;
    m_nYPos = y;
    m_eUnits = units;
}

// Named positions become 0 for left or top, 50 for centre and 100 for right or bottom, so
// ePosRightCenter gives x 100 and y 50. An exact position returns the stored pair.
void CBackgroundStyle::GetPosPerc(int& x, int& y) const
{
    switch (m_eImagePos) {
    case ePosExact:
        x = m_nXPos;
        y = m_nYPos;
        return;
    case ePosLeftTop:
        x = 0, y = 0;
        return;
    case ePosLeftCenter:
        x = 0, y = 50;
        return;
    case ePosLeftBottom:
        x = 0, y = 100;
        return;
    case ePosRightTop:
        x = 100, y = 0;
        return;
    case ePosRightCenter:
        x = 100, y = 50;
        return;
    case ePosRightBottom:
        x = 100, y = 100;
        return;
    case ePosCenterTop:
        x = 50, y = 0;
        return;
    case ePosCenterCenter:
        x = 50, y = 50;
        return;
    case ePosCenterBottom:
        x = 50, y = 100;
        return;
    }
    // Reached when m_eImagePos matches no case, which the cast in Load allows; x and y still get a
    // defined value, the top left corner.
    x = 0;
    y = 0;
}

void CBackgroundStyle::SetRepeat(bool x, bool y)
{
    m_bRepeatX = x;
    m_bRepeatY = y;
}

// Clears both repeat flags, so SetRepeat has to come after this call to tile the image. The
// background colour and the exact pair stay as they were.
void CBackgroundStyle::SetSingleBgImage(const QString& path, EBgImagePos pos)
{
    m_strImageFile = path;
    m_eImagePos = pos;
    m_bRepeatX = false;
    m_bRepeatY = false;
    m_bFixed = true;
}

// The other style keeps its own colour object and receives only the contents, so later changes to
// one do not reach the other.
void CBackgroundStyle::CopyTo(CBackgroundStyle* other) const
{
    m_pBgColor->CopyTo(other->m_pBgColor.get());
    other->m_strImageFile = m_strImageFile;
    other->m_eImagePos = m_eImagePos;
    other->m_eUnits = m_eUnits;
    other->m_nXPos = m_nXPos;
    other->m_nYPos = m_nYPos;
    other->m_bRepeatX = m_bRepeatX;
    other->m_bRepeatY = m_bRepeatY;
    other->m_bFixed = m_bFixed;
}

bool CBackgroundStyle::Compare(const CBackgroundStyle* other) const
{
    return m_pBgColor->Compare(other->m_pBgColor.get()) && m_strImageFile == other->m_strImageFile &&
           m_eImagePos == other->m_eImagePos && m_eUnits == other->m_eUnits && m_nXPos == other->m_nXPos &&
           m_nYPos == other->m_nYPos && m_bRepeatX == other->m_bRepeatX && m_bRepeatY == other->m_bRepeatY &&
           m_bFixed == other->m_bFixed;
}

QString CBackgroundStyle::GetPositionText() const
{
    switch (m_eImagePos) {
    case ePosExact:
        // In the format "%%" prints one per cent sign: 10 and 20 give "10% 20%", or "10px 20px" in
        // pixels.
        if (m_eUnits == eUnitsPercent)
            return QString::asprintf("%d%% %d%%", m_nXPos, m_nYPos);
        if (m_eUnits == eUnitsPixels)
            return QString::asprintf("%dpx %dpx", m_nXPos, m_nYPos);
        return QString();
    case ePosLeftTop:
        return QStringLiteral("left top");
    case ePosLeftCenter:
        return QStringLiteral("left center");
    case ePosLeftBottom:
        return QStringLiteral("left bottom");
    case ePosRightTop:
        return QStringLiteral("right top");
    case ePosRightCenter:
        return QStringLiteral("right center");
    case ePosRightBottom:
        return QStringLiteral("right bottom");
    case ePosCenterTop:
        return QStringLiteral("center top");
    case ePosCenterCenter:
        return QStringLiteral("center center");
    case ePosCenterBottom:
        return QStringLiteral("center bottom");
    }
    return QString();
}

QString CBackgroundStyle::GetRepeatText() const
{
    if (m_bRepeatX && m_bRepeatY)
        return QStringLiteral("repeat");
    if (m_bRepeatX)
        return QStringLiteral("repeat-x");
    if (m_bRepeatY)
        return QStringLiteral("repeat-y");
    return QStringLiteral("no-repeat");
}

// The colour is always written, the other attributes only with an image path. IncludeImage has to
// run before background-image is written, because it supplies the address that goes into the CSS
// in place of the stored path.
void CBackgroundStyle::GenerateCode(IStyleCodeGen* writer)
{
    writer->AddAttribute("background-color", m_pBgColor->GetCSSColor());
    if (m_strImageFile.isEmpty())
        return;
    QString url;
    writer->IncludeImage(m_strImageFile, url);
    writer->AddAttribute("background-image", "url('" + url + "')");
    writer->AddAttribute("background-repeat", GetRepeatText());
    writer->AddAttribute("background-attachment",
                         m_bFixed ? QStringLiteral("fixed") : QStringLiteral("scroll"));
    writer->AddAttribute("background-position", GetPositionText());
}

// The colour writes itself first, inside this object's start and end marks, and Load reads it at
// the same place. The path goes through SaveFile, so it has to be read with LoadFile.
int CBackgroundStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBgColor->Save(archiver);
    ar.SaveFile("ImageFile", m_strImageFile);
    ar.Save("ImagePos", qint32(m_eImagePos));
    ar.Save("xPos", qint32(m_nXPos));
    ar.Save("yPos", qint32(m_nYPos));
    ar.Save("RepeatX", qint32(m_bRepeatX ? 1 : 0));
    ar.Save("RepeatY", qint32(m_bRepeatY ? 1 : 0));
    ar.Save("Fixed", qint32(m_bFixed ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CBackgroundStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBgColor->Load(archiver);
    ar.LoadFile("ImageFile", m_strImageFile);
    // The variable is seeded with the member's present value before each read, so when the read
    // leaves it untouched the member keeps what it had. The other Load methods here work the same
    // way.
    qint32 value = m_eImagePos;
    ar.Load("ImagePos", value);
    m_eImagePos = EBgImagePos(value);
    value = m_nXPos;
    ar.Load("xPos", value);
    m_nXPos = value;
    value = m_nYPos;
    ar.Load("yPos", value);
    m_nYPos = value;
    value = m_bRepeatX;
    ar.Load("RepeatX", value);
    m_bRepeatX = value != 0;
    value = m_bRepeatY;
    ar.Load("RepeatY", value);
    m_bRepeatY = value != 0;
    value = m_bFixed;
    ar.Load("Fixed", value);
    m_bFixed = value != 0;
    // The position units are not stored and keep their value.
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// ---------------------------------------------------------------- CBorderStyleAttribs

CBorderStyleAttribs::CBorderStyleAttribs() : m_pColor(CFormObjectMaker::CreateNewColorObject())
{
    m_pColor->SetColor(kDarkGrey);
}

CBorderStyleAttribs::~CBorderStyleAttribs() = default;

void CBorderStyleAttribs::SetSolidBorder(quint32 color, int width)
{
    m_pColor->SetColor(color);
    m_nWidth = width;
    m_eStyle = eSolid;
}

// The side is copied as well: copying a left border into a right one would make it a left one.
// CBorderStyle::CopyTo therefore pairs each side with its counterpart.
void CBorderStyleAttribs::CopyTo(CBorderStyleAttribs* other) const
{
    m_pColor->CopyTo(other->m_pColor.get());
    other->m_nWidth = m_nWidth;
    other->m_eStyle = m_eStyle;
    other->m_eType = m_eType;
}

bool CBorderStyleAttribs::Compare(const CBorderStyleAttribs* other) const
{
    return m_pColor->Compare(other->m_pColor.get()) && m_nWidth == other->m_nWidth &&
           m_eStyle == other->m_eStyle && m_eType == other->m_eType;
}

QString CBorderStyleAttribs::GetBorderStyleStr() const
{
    switch (m_eStyle) {
    case eSolid:
        return QStringLiteral("solid");
    case eDotted:
        return QStringLiteral("dotted");
    case eDashed:
        return QStringLiteral("dashed");
    case eDouble:
        return QStringLiteral("double");
    case eGroove:
        return QStringLiteral("groove");
    case eRidge:
        return QStringLiteral("ridge");
    case eInset:
        return QStringLiteral("inset");
    case eOutset:
        return QStringLiteral("outset");
    }
    return QString();
}

// For eAll, or a number outside the enum, the result is the shorthand "border", which sets all
// four sides at once.
QString CBorderStyleAttribs::GetBorderTypeStr(EType side)
{
    switch (side) {
    case eLeft:
        return QStringLiteral("border-left");
    case eRight:
        return QStringLiteral("border-right");
    case eTop:
        return QStringLiteral("border-top");
    case eBottom:
        return QStringLiteral("border-bottom");
    case eAll:
        break;
    }
    return QStringLiteral("border");
}

// Builds the CSS shorthand of width, style and colour: width 2 and eDashed for eLeft give
// border-left the value "2px dashed" followed by the colour. The side comes from the argument and
// not from m_eType, so one border can be written for different sides.
void CBorderStyleAttribs::GenerateCode(IStyleCodeGen* writer, EType side) const
{
    const QString value =
        QString::number(m_nWidth) + "px" + " " + GetBorderStyleStr() + " " + m_pColor->GetCSSColor();
    writer->AddAttribute(GetBorderTypeStr(side), value);
}

void CBorderStyleAttribs::GenerateCode(IStyleCodeGen* writer) const
{
    GenerateCode(writer, m_eType);
}

// The side is not stored; after Load, m_eType is what it was before.
int CBorderStyleAttribs::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pColor->Save(archiver);
    ar.Save("Width", qint32(m_nWidth));
    ar.Save("Style", qint32(m_eStyle));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CBorderStyleAttribs::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pColor->Load(archiver);
    qint32 value = m_nWidth;
    ar.Load("Width", value);
    m_nWidth = value;
    value = m_eStyle;
    ar.Load("Style", value);
    m_eStyle = EStyle(value);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// ---------------------------------------------------------------- CBorderStyle

CBorderStyle::CBorderStyle() = default;

CBorderStyle::~CBorderStyle() = default;

// Returns to one border for all sides. The four side borders keep their values, which matter again
// only when m_bDetailed is set.
void CBorderStyle::SetSolidBorder(quint32 color, int width)
{
    m_bDetailed = false;
    m_common.SetSolidBorder(color, width);
}

void CBorderStyle::SetBorderNone()
{
    m_bDetailed = false;
    // "None" is stored as a width of 0, which is what IsBorderNone tests.
    m_common.SetSolidBorder(0, 0);
}

// A detailed border never counts as none, even when its four sides all have width 0.
bool CBorderStyle::IsBorderNone() const
{
    return !m_bDetailed && m_common.GetWidth() <= 0;
}

void CBorderStyle::CopyTo(CBorderStyle* other) const
{
    // The flag too: without it a copy of a detailed border would draw only
    // its common side.
    other->m_bDetailed = m_bDetailed;
    m_common.CopyTo(&other->m_common);
    m_left.CopyTo(&other->m_left);
    m_right.CopyTo(&other->m_right);
    m_top.CopyTo(&other->m_top);
    m_bottom.CopyTo(&other->m_bottom);
}

int CBorderStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save("BorderStyleDetailed", qint32(m_bDetailed ? 1 : 0));
    // All five borders are written, whatever the flag says. None of them stores its side, so only
    // the order common, left, right, top, bottom tells them apart, and Load has to keep it.
    m_common.Save(archiver);
    m_left.Save(archiver);
    m_right.Save(archiver);
    m_top.Save(archiver);
    m_bottom.Save(archiver);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CBorderStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 detailed = m_bDetailed;
    ar.Load("BorderStyleDetailed", detailed);
    m_bDetailed = detailed != 0;
    m_common.Load(archiver);
    m_left.Load(archiver);
    m_right.Load(archiver);
    m_top.Load(archiver);
    m_bottom.Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// ---------------------------------------------------------------- CCurvyCornerStyle

CCurvyCornerStyle::~CCurvyCornerStyle() = default;

void CCurvyCornerStyle::SetCurve(int curve)
{
    m_nCurve = curve;
    ValidateCurve();
}

// Corrects the stored value and not just the result, so it cannot be const. Load takes the number
// unchecked: a loaded 200 becomes 90 at the first call here.
int CCurvyCornerStyle::GetCurve()
{
    ValidateCurve();
    return m_nCurve;
}

void CCurvyCornerStyle::ValidateCurve()
{
    m_nCurve = ClampCurve(m_nCurve);
}

void CCurvyCornerStyle::CopyTo(CCurvyCornerStyle* other) const
{
    other->m_nCurve = m_nCurve;
    other->m_bPercentCurve = m_bPercentCurve;
}

bool CCurvyCornerStyle::Compare(const CCurvyCornerStyle* other) const
{
    return m_nCurve == other->m_nCurve && m_bPercentCurve == other->m_bPercentCurve;
}

void CCurvyCornerStyle::GenerateCode(IStyleCodeGen* writer)
{
    // A per-cent curve depends on the box size and is drawn, not written.
    if (!IsPixelRadius())
        return;
    const int curve = GetCurve();
    // The same radius goes out three times: under the standard name and under the prefixed names
    // that older Gecko and WebKit browsers read.
    writer->AddAttribute("border-radius", curve, "px");
    writer->AddAttribute("-moz-border-radius", curve, "px");
    writer->AddAttribute("-webkit-border-radius", curve, "px");
}

int CCurvyCornerStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 2);
    ar.Save("Curve", qint32(m_nCurve));
    ar.Save("CurveType", qint32(m_bPercentCurve ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CCurvyCornerStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 value = m_nCurve;
    ar.Load("Curve", value);
    m_nCurve = value;
    // Version 1 data holds no CurveType, so it is not asked for and the per-cent flag keeps its
    // present value.
    if (version >= 2) {
        value = m_bPercentCurve;
        ar.Load("CurveType", value);
        m_bPercentCurve = value != 0;
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// ---------------------------------------------------------------- CPaddingStyle

CPaddingStyle::~CPaddingStyle() = default;

// The horizontal value comes first, unlike in the CSS shorthand: Init(10, 4) sets left and right
// to 10, top and bottom to 4. The overload with four values does follow the CSS order.
void CPaddingStyle::Init(int horizontal, int vertical)
{
    m_nLeft = horizontal;
    m_nRight = horizontal;
    m_nTop = vertical;
    m_nBottom = vertical;
}

void CPaddingStyle::Init(int top, int right, int bottom, int left)
{
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
    m_nLeft = left;
}

bool CPaddingStyle::IsPaddingRequired() const
{
    return m_nLeft != 0 || m_nRight != 0 || m_nTop != 0 || m_nBottom != 0;
}

void CPaddingStyle::CopyTo(CPaddingStyle* other) const
{
    other->m_nLeft = m_nLeft;
    other->m_nRight = m_nRight;
    other->m_nTop = m_nTop;
    other->m_nBottom = m_nBottom;
}

// ---------------------------------------------------------------- alignments

CHorizAlignment::~CHorizAlignment() = default;

// The centre code is the left and right codes together, 16 + 32 = 48. None shares a bit with the
// codes 1 to 3 of CVerticalAlignment, so the two can be added and still told apart: eRight with
// eMiddle makes 35.
int CHorizAlignment::GetUtilsAlignCode() const
{
    switch (m_eAlignment) {
    case eLeft:
        return 16;
    case eCenter:
        return 48;
    case eRight:
        return 32;
    case eNone:
        break;
    }
    return 0;
}

// With eNone no attribute is written, and the text follows the alignment it inherits in CSS.
void CHorizAlignment::GenerateStyle(IStyleCodeGen* writer) const
{
    switch (m_eAlignment) {
    case eLeft:
        writer->AddAttribute("text-align", "left");
        break;
    case eCenter:
        writer->AddAttribute("text-align", "center");
        break;
    case eRight:
        writer->AddAttribute("text-align", "right");
        break;
    case eNone:
        break;
    }
}

int CHorizAlignment::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save("alignment", qint32(m_eAlignment));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CHorizAlignment::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 value = m_eAlignment;
    ar.Load("alignment", value);
    m_eAlignment = EAlignment(value);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

CVerticalAlignment::~CVerticalAlignment() = default;

int CVerticalAlignment::GetUtilsAlignCode() const
{
    switch (m_eAlignment) {
    case eTop:
        return 1;
    case eMiddle:
        return 3;
    case eBottom:
        return 2;
    case eNone:
        break;
    }
    return 0;
}

// ---------------------------------------------------------------- CBoxStyle

CBoxStyle::CBoxStyle()
    : m_pBorderColor(CFormObjectMaker::CreateNewColorObject()), m_pTextStyle(std::make_unique<CTextStyle>())
{
    m_pBorderColor->SetColor(kWhite);
}

CBoxStyle::~CBoxStyle() = default;

quint32 CBoxStyle::GetBorderColorCode() const
{
    return m_pBorderColor->GetColor();
}

// Clamps the stored curve, as Load and CopyTo take it over unchecked.
int CBoxStyle::GetCurve()
{
    ValidateCurve();
    return m_nCurve;
}

void CBoxStyle::SetCurve(int curve)
{
    m_nCurve = curve;
    ValidateCurve();
}

void CBoxStyle::ValidateCurve()
{
    m_nCurve = ClampCurve(m_nCurve);
}

void CBoxStyle::CopyTo(CBoxStyle* other) const
{
    m_pBorderColor->CopyTo(other->m_pBorderColor.get());
    other->m_nBorderThickness = m_nBorderThickness;
    m_pTextStyle->CopyTo(other->m_pTextStyle.get());
    other->m_nCurve = m_nCurve;
    other->m_nPadding = m_nPadding;
}

bool CBoxStyle::Compare(const CBoxStyle* other) const
{
    return m_pBorderColor->Compare(other->m_pBorderColor.get()) &&
           m_nBorderThickness == other->m_nBorderThickness &&
           m_pTextStyle->Compare(other->m_pTextStyle.get()) && m_nCurve == other->m_nCurve;
}

// Copies the values out of the separate style objects and keeps no pointer to border or corner,
// neither of which may be null. GetCurve delivers a clamped curve. The padding is set to 0, so one
// from an earlier look does not survive the import.
void CBoxStyle::Import(CSimpleBorderStyle* border, const CHTMLFont* font, CAbstractColor* color,
                       CCurvyCornerStyle* corner)
{
    m_nBorderThickness = border->GetWidth();
    border->GetColor()->CopyTo(m_pBorderColor.get());
    m_pTextStyle->Import(font, color);
    m_nCurve = corner->GetCurve();
    m_nPadding = 0;
}

// The way back from Import, except that corner may be null, which skips the curve. The padding is
// not handed over: a padding of 5 is 0 again after an export and import. The corner's per-cent
// flag stays as it was.
void CBoxStyle::Export(CSimpleBorderStyle* border, CHTMLFont* font, CAbstractColor* color,
                       CCurvyCornerStyle* corner) const
{
    border->SetWidth(m_nBorderThickness);
    m_pBorderColor->CopyTo(border->GetColor());
    m_pTextStyle->Export(font, color);
    if (corner)
        corner->SetCurve(m_nCurve);
}

// The border is always solid, and its attributes are written even for thickness 0, with which CSS
// draws none. The curve is not written here.
void CBoxStyle::GenerateStyle(IStyleCodeGen* writer) const
{
    m_pTextStyle->GenerateStyle(writer);
    writer->AddAttribute("border-style", "solid");
    writer->AddAttribute("border-width", m_nBorderThickness, "px");
    writer->AddAttribute("border-color", m_pBorderColor->GetCSSColor());
    GeneratePadding(writer);
}

void CBoxStyle::GeneratePadding(IStyleCodeGen* writer) const
{
    writer->AddAttribute("padding", m_nPadding, "px");
}

int CBoxStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Load decides by this number which values to ask for. A new value belongs behind Padding,
    // with a higher version here and a matching test in Load.
    ar.StartSavingObject(_getClassName(), 3);
    m_pBorderColor->Save(archiver);
    ar.Save("border", qint32(m_nBorderThickness));
    m_pTextStyle->Save(archiver);
    ar.Save("Curve", qint32(m_nCurve));
    ar.Save("Padding", qint32(m_nPadding));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CBoxStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBorderColor->Load(archiver);
    qint32 value = m_nBorderThickness;
    ar.Load("border", value);
    m_nBorderThickness = value;
    m_pTextStyle->Load(archiver);
    // Version 1 data ends after the text style, version 2 adds Curve and version 3 adds Padding. A
    // member without stored data keeps its value, so a fresh object stays at its default.
    if (version >= 2) {
        value = m_nCurve;
        ar.Load("Curve", value);
        m_nCurve = value;
    }
    if (version >= 3) {
        value = m_nPadding;
        ar.Load("Padding", value);
        m_nPadding = value;
    }
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// ---------------------------------------------------------------- CBoxStyle2

CBoxStyle2::CBoxStyle2()
    : m_pBorderStyle(std::make_unique<CBorderStyle>()), m_pBgStyle(std::make_unique<CBackgroundStyle>())
{
}

CBoxStyle2::~CBoxStyle2() = default;

// Clearing the path is what makes the background plain, since CBackgroundStyle::GenerateCode stops
// after the colour when there is none. Position and repeat flags stay, whereas
// CBackgroundStyle::SetSolidBg resets them.
void CBoxStyle2::SetSolidBgColor(quint32 color)
{
    m_pBgStyle->GetBgColor()->SetColor(color);
    m_pBgStyle->SetImageFilePath(QString());
}

void CBoxStyle2::SetSolidBorder(quint32 color, int width)
{
    m_pBorderStyle->SetSolidBorder(color, width);
}

void CBoxStyle2::SetBorderNone()
{
    m_pBorderStyle->SetBorderNone();
}

bool CBoxStyle2::IsBorderNone() const
{
    return m_pBorderStyle->IsBorderNone();
}

void CBoxStyle2::CopyTo(CBoxStyle2* other) const
{
    other->m_nCurve = m_nCurve;
    m_pBorderStyle->CopyTo(other->m_pBorderStyle.get());
    m_pBgStyle->CopyTo(other->m_pBgStyle.get());
}

// ---------------------------------------------------------------- CBoxedTextStyle

CBoxedTextStyle::CBoxedTextStyle()
    : m_pFont(std::make_unique<CHTMLFont>()), m_pPadding(std::make_unique<CPaddingStyle>())
{
}

CBoxedTextStyle::~CBoxedTextStyle() = default;

void CBoxedTextStyle::SetTextColor(quint32 color)
{
    m_pFont->SetColor(color);
}

void CBoxedTextStyle::CopyTo(CBoxedTextStyle* other) const
{
    m_pFont->CopyTo(other->m_pFont.get());
    m_pPadding->CopyTo(other->m_pPadding.get());
    other->m_bFitToText = m_bFitToText;
    // Copies the inherited curve, border and background. The class name is needed: a plain
    // CopyTo(other) would pick this method again and never end.
    CBoxStyle2::CopyTo(other);
}
