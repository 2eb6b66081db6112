/*
 * Implements fonts and text styles as the generated CSS states them, together with the conversion
 * of CSS size text into whole points and pixels. CHTMLFont keeps the size as text and parses it on
 * request, using ScanReal for fractional numbers and ToWholeNumber to round and limit the results.
 * CTextStyle combines a font with a text and a background colour, each of which can be unset on
 * its own and is then looked up along the parent chain. Saving, copying and comparing use a
 * style's own parts, not the cascaded ones.
 */
#include "HTMLFont.h"

#include <cmath>
#include <limits>

#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "StringUtils.h"
#include "StyleCodeGen.h"

namespace {

// Stored in the face itself, so the unset state survives saving and copying without a separate
// flag.
const QString kUnknownFace = QStringLiteral("unknown");

// Longest unit text GetSize takes, as the fixed buffer of the stored format allowed.
constexpr qsizetype kMaxUnitLength = 255;

// Whole points or pixels from a real or a wide product; out-of-range values
// saturate instead of being undefined.
int ToWholeNumber(double value)
{
    // NaN fails both range tests below, and converting it to int would be undefined.
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value); // truncates toward zero
}

// Takes products formed in 64 bits: 200000000 picas times 12 is 2400000000, which becomes
// 2147483647 here.
int ToWholeNumber(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

// The real number at the start of text (after white space), in the C locale,
// as a "%f" scan reads it; false when there is none.
bool ScanReal(const QString& text, double& value)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    const qsizetype start = pos;
    auto isDigit = [&text](qsizetype p) {
        return p < text.size() && text.at(p) >= u'0' && text.at(p) <= u'9';
    };
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        ++pos;
    // Digits on both sides of the point count together, so ".5" is a number while a lone sign or
    // point is not.
    qsizetype digits = 0;
    while (isDigit(pos)) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text.at(pos) == u'.') {
        ++pos;
        while (isDigit(pos)) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    // An exponent is taken only when a digit follows the letter and its optional sign; "3e+" reads
    // as 3.
    if (pos < text.size() && (text.at(pos) == u'e' || text.at(pos) == u'E')) {
        qsizetype exp = pos + 1;
        if (exp < text.size() && (text.at(exp) == u'+' || text.at(exp) == u'-'))
            ++exp;
        if (isDigit(exp)) {
            while (isDigit(exp))
                ++exp;
            pos = exp;
        }
    }
    bool ok = false;
    const double parsed = text.mid(start, pos - start).toDouble(&ok);
    if (!ok && std::isinf(parsed)) {
        value = parsed; // out of range: saturates in ToWholeNumber
        return true;
    }
    if (!ok)
        return false;
    value = parsed;
    return true;
}

} // namespace

// ---------------------------------------------------------------- CHTMLFont

CHTMLFont::CHTMLFont()
    : m_strFace(QStringLiteral("Arial")), m_strSize(QStringLiteral("12pt")),
      m_pColor(CFormObjectMaker::CreateNewColorObject())
{
    // With a transparent colour GenerateStyle writes no color attribute, so the text keeps the
    // colour it inherits in the page.
    m_pColor->SetTransparent();
}

CHTMLFont::~CHTMLFont() = default;

int CHTMLFont::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 3);
    ar.Save("bold", m_nBold);
    ar.Save("italic", m_nItalic);
    ar.Save("underline", m_nUnderline);
    ar.Save("fontface", m_strFace);
    ar.Save("size", m_strSize);
    m_pColor->Save(archiver);
    ar.Save("FontGroup", qint32(m_eFontGroup));
    ar.Save("Inherit", qint32(m_bInherit ? 1 : 0));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

// Reads in the order of Save. Version 2 added the colour and the font group, version 3 the inherit
// flag; for a version 1 font the colour and group keep their present values.
int CHTMLFont::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load("bold", m_nBold);
    ar.Load("italic", m_nItalic);
    ar.Load("underline", m_nUnderline);
    ar.Load("fontface", m_strFace);
    ar.Load("size", m_strSize);
    if (version > 1) {
        m_pColor->Load(archiver);
        qint32 group = m_eFontGroup;
        ar.Load("FontGroup", group);
        m_eFontGroup = EFontGroup(group);
    }
    if (version > 2) {
        qint32 inherit = m_bInherit;
        ar.Load("Inherit", inherit);
        m_bInherit = inherit != 0 ? 1 : 0;
    } else {
        // Fonts saved before the flag existed always wrote their CSS.
        m_bInherit = 0;
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

void CHTMLFont::SetColor(quint32 color)
{
    m_pColor->SetColor(color);
}

// Replaces the face only; size, colour and flags stay, and setting another face makes the font
// known again.
void CHTMLFont::SetUnknown()
{
    m_strFace = kUnknownFace;
}

bool CHTMLFont::IsUnknown() const
{
    return m_strFace == kUnknownFace;
}

void CHTMLFont::SetFontSize(const QString& number, const QString& unit)
{
    m_strSize = number + unit;
}

// Looks at the first character alone: "12px", "150%" and a bare "12" pass, while "large" and
// ".5em" do not.
bool CHTMLFont::IsSizeWithUnits() const
{
    return !m_strSize.isEmpty() && m_strSize.at(0) >= u'0' && m_strSize.at(0) <= u'9';
}

// The number is the leading run of digits, so "12 px" gives "12" and "px", and "1.5em" gives "1"
// and ".5em". When it returns false, both outputs are untouched.
bool CHTMLFont::GetSize(QString& number, QString& unit) const
{
    if (!IsSizeWithUnits())
        return false;
    qsizetype pos = 0;
    while (pos < m_strSize.size() && m_strSize.at(pos) >= u'0' && m_strSize.at(pos) <= u'9')
        ++pos;
    number = QString::number(CStringUtils::StringToInt(m_strSize.left(pos)));
    // The unit is the next run without white space, as a "%s" field reads it.
    while (pos < m_strSize.size() && m_strSize.at(pos).isSpace())
        ++pos;
    qsizetype end = pos;
    while (end < m_strSize.size() && !m_strSize.at(end).isSpace() && end - pos < kMaxUnitLength)
        ++end;
    unit = m_strSize.mid(pos, end - pos);
    return true;
}

QString CHTMLFont::GetFontSize() const
{
    QString number;
    QString unit;
    if (GetSize(number, unit))
        return number;
    return m_strSize;
}

QString CHTMLFont::GetFontSizeUnits() const
{
    QString number;
    QString unit;
    if (GetSize(number, unit))
        return unit;
    return QString();
}

// Three characters leave room for at least one before "px"; the match is case-sensitive.
bool CHTMLFont::IsPixSize() const
{
    return m_strSize.size() >= 3 && m_strSize.endsWith(QStringLiteral("px"));
}

// Drops the last two characters whatever they are, so check IsPixSize first: "12pt" would also
// give 12.
int CHTMLFont::GetPixSize() const
{
    if (m_strSize.size() < 3)
        return 0;
    return CStringUtils::StringToInt(m_strSize.left(m_strSize.size() - 2));
}

// Converts with 12 points to the em, 6 to the ex, 72 to the inch and 90 pixels to the inch.
// Results are cut to whole points: "1.5em" gives 18, "10mm" gives 28 and "12px" gives 9 (from
// 9.6). Text without a recognised unit gives 16.
int CHTMLFont::GetPointSize() const
{
    static const struct
    {
        const char16_t* keyword;
        int points;
    } kKeywords[] = {
        {u"xx-small", 7}, {u"x-small", 9},  {u"small", 10},    {u"medium", 12},
        {u"large", 14},   {u"x-large", 18}, {u"xx-large", 24},
    };
    for (const auto& entry : kKeywords) {
        if (m_strSize == QStringView(entry.keyword))
            return entry.points;
    }

    // Tested before the two-letter units because the sign is a single character. "150%" gives 18;
    // when no number can be read, 100 percent stands in and the result is 12.
    if (m_strSize.size() > 1 && m_strSize.endsWith(u'%')) {
        double percent = 100;
        double read = 0;
        if (ScanReal(m_strSize.left(m_strSize.size() - 1), read))
            percent = read;
        return ToWholeNumber(percent * 12 / 100);
    }

    // Too short for a digit and a two-letter unit, so a bare "12" also ends here.
    if (m_strSize.size() < 3)
        return 16;

    const QString unit = m_strSize.right(2);
    const QString number = m_strSize.left(m_strSize.size() - 2);
    if (number.isEmpty())
        return 16;
    if (unit == u"pt")
        return CStringUtils::StringToInt(number);
    // Widened before the multiplication, which could overflow an int.
    if (unit == u"pc")
        return ToWholeNumber(qint64(CStringUtils::StringToInt(number)) * 12);

    double value = 0;
    if (!ScanReal(number, value))
        value = 0;
    if (unit == u"em")
        return ToWholeNumber(value * 12);
    if (unit == u"ex")
        return ToWholeNumber(value * 6);
    if (unit == u"in")
        return ToWholeNumber(value * 72);
    if (unit == u"mm")
        return ToWholeNumber(value * 0.0393700787 * 72);
    if (unit == u"cm")
        return ToWholeNumber(value * 0.393700787 * 72);
    if (unit == u"px")
        return ToWholeNumber(value * 72 / 90);
    return 16;
}

// Pixel sizes skip the detour through points, which would lose a pixel to truncation: "13px" would
// become 10 points and then 12 pixels. Other sizes scale by 90/72, so 12 points give 15.
int CHTMLFont::GetPixSizeCalculated() const
{
    if (IsPixSize())
        return GetPixSize();
    return ToWholeNumber(qint64(GetPointSize()) * 90 / 72);
}

QString CHTMLFont::ToString() const
{
    QString text = m_strFace + QStringLiteral(", ") + m_strSize;
    if (m_nItalic == 1)
        text += QStringLiteral(", italic");
    if (m_nBold == 1)
        text += QStringLiteral(", bold");
    if (m_nUnderline == 1)
        text += QStringLiteral(", underline");
    return text;
}

// The colour's value is copied into the colour object the other font already owns, so pointers
// obtained from its GetColor stay valid.
void CHTMLFont::CopyTo(CHTMLFont* other) const
{
    other->m_nBold = m_nBold;
    other->m_nItalic = m_nItalic;
    other->m_nUnderline = m_nUnderline;
    other->m_strFace = m_strFace;
    other->m_strSize = m_strSize;
    m_pColor->CopyTo(other->m_pColor.get());
    other->m_eFontGroup = m_eFontGroup;
    other->m_bInherit = m_bInherit;
}

// Sizes are compared as text: "12pt" and "1pc" differ although both come to 12 points. The drawing
// flags are left out, as in CopyTo.
bool CHTMLFont::Compare(const CHTMLFont* other) const
{
    return m_nBold == other->m_nBold && m_nItalic == other->m_nItalic &&
           m_nUnderline == other->m_nUnderline && m_strFace == other->m_strFace &&
           m_strSize == other->m_strSize && m_eFontGroup == other->m_eFontGroup &&
           m_bInherit == other->m_bInherit && m_pColor->Compare(other->m_pColor.get());
}

// Adds attributes only; the caller must have opened a rule. A transparent colour is left out, and
// an inheriting font writes nothing at all.
void CHTMLFont::GenerateStyle(IStyleCodeGen* writer) const
{
    if (m_bInherit)
        return;
    writer->AddAttribute("font-family", m_strFace);
    writer->AddAttribute("font-size", m_strSize);
    if (!m_pColor->IsTransparent())
        writer->AddAttribute("color", m_pColor->GetCSSColor());
    if (m_nItalic == 1)
        writer->AddAttribute("font-style", "italic");
    if (m_nBold == 1)
        writer->AddAttribute("font-weight", "bold");
    if (m_nUnderline == 1)
        writer->AddAttribute("text-decoration", "underline");
}

// ---------------------------------------------------------------- CTextStyle

CTextStyle::CTextStyle()
    : m_pTextColor(CFormObjectMaker::CreateNewColorObject()),
      m_pBgColor(CFormObjectMaker::CreateNewColorObject())
{
    // All three parts start unset, so a new style takes everything from its parent once
    // InitGlobalTextStyle has linked one.
    m_pTextColor->SetUnknown();
    m_pBgColor->SetUnknown();
    m_font.SetUnknown();
}

CTextStyle::~CTextStyle() = default;

int CTextStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    m_font.Save(archiver);
    m_pTextColor->Save(archiver);
    m_pBgColor->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

// The parent link is not in the archive and stays as it was, so it has to be set separately.
int CTextStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    m_font.Load(archiver);
    m_pTextColor->Load(archiver);
    m_pBgColor->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

bool CTextStyle::Compare(const CTextStyle* other) const
{
    return m_pTextColor->Compare(other->m_pTextColor.get()) && m_pBgColor->Compare(other->m_pBgColor.get()) &&
           m_font.Compare(&other->m_font);
}

// Walks up to the first style with a known colour, or to the top, whose colour may itself be
// unset. The chain must not loop back, or the walk could run forever. The result may belong to a
// parent, so edits go through GetModifiableTextColor.
CAbstractColor* CTextStyle::GetTextColor() const
{
    const CTextStyle* style = this;
    while (style->m_pTextColor->IsUnknown() && style->m_pParent)
        style = style->m_pParent;
    return style->m_pTextColor.get();
}

CAbstractColor* CTextStyle::GetBgColor() const
{
    const CTextStyle* style = this;
    while (style->m_pBgColor->IsUnknown() && style->m_pParent)
        style = style->m_pParent;
    // Nothing set anywhere up the chain: no background at all. Reading
    // leaves the stored style as it is, so a spare transparent colour of the
    // thread answers (set again, should a caller have written into it).
    if (style->m_pBgColor->IsUnknown()) {
        thread_local CWinColor noBackground;
        noBackground.SetTransparent();
        return &noBackground;
    }
    return style->m_pBgColor.get();
}

// The face alone decides: while it is unknown, the own size and flags are passed over and the
// parent's whole font is returned.
CHTMLFont* CTextStyle::GetFont()
{
    CTextStyle* style = this;
    while (style->m_font.IsUnknown() && style->m_pParent)
        style = style->m_pParent;
    return &style->m_font;
}

// The font's colour ends up in two places, inside m_font and as the text colour, which is the one
// the cascade uses.
void CTextStyle::Import(const CHTMLFont* font, CAbstractColor* color)
{
    font->CopyTo(&m_font);
    font->GetColor()->CopyTo(m_pTextColor.get());
    color->CopyTo(m_pBgColor.get());
}

void CTextStyle::Export(CHTMLFont* font, CAbstractColor* color) const
{
    m_font.CopyTo(font);
    // Must follow the font copy, which has just written m_font's own colour into the target; the
    // text colour replaces it.
    m_pTextColor->CopyTo(font->GetColor());
    m_pBgColor->CopyTo(color);
}

// With the parent link copied too, unset parts of the other style fall back to the same parent as
// here.
void CTextStyle::CopyTo(CTextStyle* other) const
{
    m_font.CopyTo(&other->m_font);
    m_pTextColor->CopyTo(other->m_pTextColor.get());
    m_pBgColor->CopyTo(other->m_pBgColor.get());
    other->m_pParent = m_pParent;
}

void CTextStyle::GenerateStyle(IStyleCodeGen* writer) const
{
    m_font.GenerateStyle(writer);
    // Comes after the font so that, if the font wrote a color of its own, this later declaration
    // wins. The colour is cascaded, whereas the font above is the style's own.
    writer->AddAttribute("color", GetTextColor()->GetCSSColor());
    GenerateBgStyle(writer);
}

// A background unset along the whole chain arrives here as transparent, so it produces no
// attribute either.
void CTextStyle::GenerateBgStyle(IStyleCodeGen* writer) const
{
    CAbstractColor* color = GetBgColor();
    if (!color->IsTransparent())
        writer->AddAttribute("background-color", color->GetCSSColor());
}
