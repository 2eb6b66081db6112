/*
 * Describes typing boxes as a background, border, corners and font, plus a flag that keeps the
 * browser's own look. The base class holds and archives these parts and writes their declarations;
 * the multi-line class changes the starting font and opens the CSS rule around them. The flag
 * starts out true, so a new multi-line style writes no CSS until SetDefaultStyle(false) or Load
 * clears it.
 */
#include "InputBoxStyles.h"

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "HTMLFont.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"

namespace {
constexpr quint32 kInputBoxStylesBlack = 0x000000u;
// The three bytes are equal, so the value is the same in either channel order.
constexpr quint32 kBoxBorderGrey = 0x888888u; // RGB(136, 136, 136)
} // namespace

CGenericTextboxStyle::CGenericTextboxStyle(IFormStyle2* container)
    : CElementStyle(container), m_pBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pFont(std::make_unique<CHTMLFont>()), m_pBorder(std::make_unique<CSimpleBorderStyle>()),
      m_pCorner(std::make_unique<CCurvyCornerStyle>())
{
    // The font keeps its inherit flag, so it writes nothing until the user sets it.
    m_pFont->SetFontFace(QStringLiteral("Arial"));
    m_pFont->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
    m_pFont->SetColor(kInputBoxStylesBlack);
    m_pBorder->SetWidth(1);
    m_pBorder->GetColor()->SetColor(kBoxBorderGrey);
    // CSS knows only pixel radii.
    m_pCorner->SetCurveType(true);
    m_pCorner->SetCurve(0);
}

CGenericTextboxStyle::~CGenericTextboxStyle() = default;

void CGenericTextboxStyle::GenerateStyle(IStyleCodeGen* writer)
{
    // The default-style flag is not consulted here; the caller decides whether to open a rule at
    // all. With a border width of 0 the border still writes "border" "none", which removes the
    // browser's own frame.
    writer->AddAttribute(QStringLiteral("background-color"), m_pBgColor->GetCSSColor());
    m_pBorder->GenerateCode(writer, QString());
    m_pCorner->GenerateCode(writer);
    m_pFont->GenerateStyle(writer);
}

int CGenericTextboxStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBorder->Save(archiver);
    m_pFont->Save(archiver);
    m_pBgColor->Save(archiver);
    m_pCorner->Save(archiver);
    ar.Save(QStringLiteral("DefaultStyle"), qint32(m_bDefaultStyle ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CGenericTextboxStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBorder->Load(archiver);
    m_pFont->Load(archiver);
    m_pBgColor->Load(archiver);
    m_pCorner->Load(archiver);
    // The flag is archived as 0 or 1, and on loading any non-zero number counts as true.
    qint32 defaultStyle = m_bDefaultStyle ? 1 : 0;
    ar.Load(QStringLiteral("DefaultStyle"), defaultStyle);
    m_bDefaultStyle = defaultStyle != 0;
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

CMultilineboxStyle::CMultilineboxStyle(IFormStyle2* container) : CGenericTextboxStyle(container)
{
    // The base constructor has already set Arial at 12 px; only the font is replaced, and border,
    // background and corners keep the base's values.
    GetFont()->SetFontFace(QStringLiteral("Courier New"));
    GetFont()->SetFontSize(QStringLiteral("13"), QStringLiteral("px"));
    GetFont()->SetColor(kInputBoxStylesBlack);
}

CMultilineboxStyle::~CMultilineboxStyle() = default;

void CMultilineboxStyle::GenerateCode(IStyleCodeGen* writer)
{
    if (IsDefaultStyle())
        return;
    writer->StartType(QStringLiteral("textarea"));
    GenerateStyle(writer);
    writer->EndType();
}

int CMultilineboxStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // An empty object marks the derived class, and the base's objects follow it. Load reads them
    // in the same order.
    ar.StartSavingObject(_getClassName(), 1);
    ar.EndSavingObject(_getClassName());
    return CGenericTextboxStyle::Save(archiver);
}

int CMultilineboxStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.EndLoadingObject(_getClassName());
    return CGenericTextboxStyle::Load(archiver);
}
