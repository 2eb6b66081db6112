/*
 * Holds the looks of form controls (dropdown list, text box, floating error box, titled box and
 * file upload) and writes CSS for the first four through an IStyleCodeGen. Constructors fill in
 * the starting look, and those that create colours use them at once, so the colour factory must
 * already be installed. The dropdown and the text box write nothing while their default style is
 * on and then report a fixed height, whereas the error box is written regardless. Where a class
 * also has a base to persist, its own section goes first and the base follows, and loading repeats
 * that order.
 */
#include "ControlStyles.h"

#include <algorithm>

#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "QletConfigControl.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"
#include "Utils.h"
#include "VisualFormStyle.h"

namespace {
// The digits of these colours run blue, green, red. Greys with three equal bytes, such as
// 0xEEEEEE, read the same either way, but others must be turned round when taken from CSS.
constexpr quint32 kBlack = 0x000000u;
constexpr quint32 kControlStylesWhite = 0xFFFFFFu;
constexpr quint32 kDropdownBorder = 0x8F8F8Eu; // #8e8f8f
constexpr quint32 kErrorboxText = 0xEEEEEEu;   // #eeeeee
constexpr quint32 kErrorboxBg = 0x333333u;     // #333333
constexpr int kDropdownMinHeight = 22;
constexpr int kTextboxDefaultHeight = 20;
constexpr int kTextboxMinHeight = 15;

// Sizes are given as text and are always in pixels. The inherit flag is not touched here, so a
// caller that needs it off has to clear it separately.
void SetFont(CHTMLFont* font, const QString& face, const QString& size, quint32 color)
{
    font->SetFontFace(face);
    font->SetFontSize(size, QStringLiteral("px"));
    font->SetColor(color);
}
} // namespace

// --- CDefaultStyleFlag ---

CDefaultStyleFlag::~CDefaultStyleFlag() = default;

int CDefaultStyleFlag::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("DefaultStyle"), qint32(m_bDefaultStyle ? 1 : 0));
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CDefaultStyleFlag::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 on = m_bDefaultStyle ? 1 : 0;
    ar.Load(QStringLiteral("DefaultStyle"), on);
    // Any non-zero number counts as on. The variable began with the current flag, so that stays if
    // the archiver doesn't change it.
    m_bDefaultStyle = on != 0;
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// --- CDropdownListStyle ---

CDropdownListStyle::CDropdownListStyle(IFormStyle2* container)
    : CElementStyle(container), m_pBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pFont(std::make_unique<CHTMLFont>()), m_pDefaultStyle(std::make_unique<CDefaultStyleFlag>()),
      m_pBorder(std::make_unique<CSimpleBorderStyle>())
{
    // The font keeps its inherit flag: no font declarations until the user sets one.
    SetFont(m_pFont.get(), QStringLiteral("Arial"), QStringLiteral("12"), kBlack);
    // While this flag is on, the font, colour and border set up here have no effect on the CSS or
    // the height; they are the starting point once the user turns it off.
    m_pDefaultStyle->SetDefaultStyle(true);
    m_pBorder->SetWidth(1);
    m_pBorder->GetColor()->SetColor(kDropdownBorder);
}

CDropdownListStyle::~CDropdownListStyle() = default;

void CDropdownListStyle::GenerateCode(IStyleCodeGen* writer)
{
    // With no rule written for "select", the browser's own look, or that of other style sheets,
    // stays in force.
    if (IsDefaultStyle())
        return;
    writer->StartType(QStringLiteral("select"));
    writer->AddAttribute(QStringLiteral("background-color"), m_pBgColor->GetCSSColor());
    m_pFont->GenerateStyle(writer);
    m_pBorder->GenerateCode(writer, QString());
    writer->EndType();
}

int CDropdownListStyle::GetHeight() const
{
    if (IsDefaultStyle())
        return kDropdownMinHeight;
    // Allows 4 pixels beyond the font size, but never less than the minimum of 22. A 12 pixel font
    // gives 16 and so 22; a 24 pixel font gives 28. The font starts to matter above 18 pixels.
    return std::max(kDropdownMinHeight, m_pFont->GetPixSizeCalculated() + 4);
}

int CDropdownListStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    // These parts have to be written in the order in which Load reads them: font, background
    // colour, flag.
    m_pFont->Save(archiver);
    m_pBgColor->Save(archiver);
    m_pDefaultStyle->Save(archiver);
    ar.EndSavingObject(_getClassName());
    // The base section is written after this class's section is closed, beside it and not inside
    // it. Load must call the base at the same point.
    return CElementStyle::Save(archiver);
}

int CDropdownListStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pFont->Load(archiver);
    m_pBgColor->Load(archiver);
    m_pDefaultStyle->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

// --- CTextboxStyleEx ---

CTextboxStyleEx::CTextboxStyleEx(IFormStyle2* container) : CGenericTextboxStyle(container) {}

CTextboxStyleEx::~CTextboxStyleEx() = default;

int CTextboxStyleEx::GetHeight() const
{
    // The stored height is ignored but kept while the default style is on, so it applies again
    // when the flag goes off.
    return IsDefaultStyle() ? kTextboxDefaultHeight : m_nHeight;
}

void CTextboxStyleEx::SetHeight(int height)
{
    // Smaller values, zero and negatives included, are raised to the minimum: SetHeight(10) stores
    // 15. There is no upper limit.
    m_nHeight = std::max(height, kTextboxMinHeight);
}

int CTextboxStyleEx::GetTotalHeight() const
{
    // The border is counted twice, for the top and the bottom edge. A height of 20 with a border
    // width of 2 takes up 24.
    return GetHeight() + 2 * GetBorder()->GetWidth();
}

void CTextboxStyleEx::GenerateCode(IStyleCodeGen* writer)
{
    if (IsDefaultStyle())
        return;
    // The selector matches only inputs whose type is text or password, so check boxes, buttons and
    // multi-line fields don't get this height.
    writer->StartType(QStringLiteral("input[type='text'],input[type='password']"));
    GenerateStyle(writer);
    writer->AddAttribute(QStringLiteral("height"), GetHeight(), QStringLiteral("px"));
    // A line height equal to the box height centres the single line of text vertically, so the two
    // values must stay the same.
    writer->AddAttribute(QStringLiteral("line-height"), GetHeight(), QStringLiteral("px"));
    writer->EndType();
}

int CTextboxStyleEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("Height"), qint32(m_nHeight));
    ar.EndSavingObject(_getClassName());
    return CGenericTextboxStyle::Save(archiver);
}

int CTextboxStyleEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    // The present height is the starting value, so it is retained if the archiver doesn't assign
    // one.
    qint32 height = m_nHeight;
    ar.Load(QStringLiteral("Height"), height);
    m_nHeight = height;
    ar.EndLoadingObject(_getClassName());
    return CGenericTextboxStyle::Load(archiver);
}

// --- CFloatingErrorboxStyle ---

CFloatingErrorboxStyle::CFloatingErrorboxStyle(IFormStyle2* container)
    : CElementStyle(container), m_pFont(std::make_unique<CHTMLFont>()),
      m_pBgColor(CFormObjectMaker::CreateNewColorObject()), m_pBorder(std::make_unique<CSimpleBorderStyle>()),
      m_pCorner(std::make_unique<CCurvyCornerStyle>())
{
    // Unlike the dropdown, this box has its own font from the start, so inheritance is switched
    // off and the font declarations are meant to be written.
    m_pFont->SetIsInherit(false);
    SetFont(m_pFont.get(), QStringLiteral("Verdana"), QStringLiteral("12"), kErrorboxText);
    m_pBgColor->SetColor(kErrorboxBg);
    m_pBorder->SetWidth(0);
    m_pBorder->GetColor()->SetTransparent();
    m_pCorner->SetCurve(4);
    // The same number serves as a per cent or as a radius. Per cent is the initial mode, so this
    // call is what makes the 4 above mean pixels.
    m_pCorner->SetCurveType(true);
}

CFloatingErrorboxStyle::~CFloatingErrorboxStyle() = default;

void CFloatingErrorboxStyle::GenerateCode(IStyleCodeGen* writer)
{
    writer->StartClass(QStringLiteral("bvn_float_error_box"));
    m_pFont->GenerateStyle(writer);
    writer->AddAttribute(QStringLiteral("background"),
                         QStringLiteral("none repeat scroll 0 0 ") + m_pBgColor->GetCSSColor());
    // Comes before the declarations of m_pBorder on purpose of order: within one rule the later of
    // two equal CSS properties wins, so a border written below replaces this zero.
    writer->AddAttribute(QStringLiteral("border"), 0, QString());
    m_pCorner->GenerateCode(writer);
    writer->AddAttribute(QStringLiteral("box-shadow"), QStringLiteral("0 0 4px #333"));
    m_pBorder->GenerateCode(writer, QString());
    writer->EndClass();

    // The close box is a class of its own but reuses the message font, so a font change reaches
    // both.
    writer->StartClass(QStringLiteral("bvn_close_box"));
    m_pFont->GenerateStyle(writer);
    writer->EndClass();
}

// Overwrites the border, font and background colour from the old form style. Passing null for the
// corner is allowed by Export and leaves the present corner as it is. The form style must not be
// null, as it is used without a check.
void CFloatingErrorboxStyle::Import(CFormStyle* formStyle)
{
    // The old style kept the error box as a box style; no corner there.
    formStyle->GetVisualFormStyle()->GetErrorBoxStyle()->Export(m_pBorder.get(), m_pFont.get(),
                                                                m_pBgColor.get(), nullptr);
}

int CFloatingErrorboxStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Version 2 stands for a section that also holds the border and the corner. Raise it whenever
    // a part is added, and guard the matching read in Load.
    ar.StartSavingObject(_getClassName(), 2);
    m_pFont->Save(archiver);
    m_pBgColor->Save(archiver);
    m_pBorder->Save(archiver);
    m_pCorner->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CFloatingErrorboxStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pFont->Load(archiver);
    m_pBgColor->Load(archiver);
    // A version 1 section has only the font and the colour. Reading further parts from it would
    // break the reading order, so the border and corner keep the values they already have.
    if (version >= 2) {
        m_pBorder->Load(archiver);
        m_pCorner->Load(archiver);
    }
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

// --- CBoxElementStyle ---

CBoxElementStyle::CBoxElementStyle()
    : m_pBorder(std::make_unique<CSimpleBorderStyle>()), m_pBackground(std::make_unique<CBackgroundStyle>()),
      m_pCorner(std::make_unique<CCurvyCornerStyle>()), m_pTitleFont(std::make_unique<CHTMLFont>()),
      m_pTitleBgColor(CFormObjectMaker::CreateNewColorObject())
{
    m_pBorder->SetWidth(1);
    m_pBorder->GetColor()->SetColor(kBlack);
    // Lets whatever lies behind the box show through until a background is chosen.
    m_pBackground->GetBgColor()->SetTransparent();
    m_pCorner->SetCurve(10);
    m_pCorner->SetCurveType(true);
    // The title has its own font, 20 pixel bold Arial, instead of taking over the surrounding one.
    m_pTitleFont->SetIsInherit(false);
    m_pTitleFont->SetFontFace(QStringLiteral("Arial"));
    m_pTitleFont->SetFontSize(QStringLiteral("20"), QStringLiteral("px"));
    m_pTitleFont->SetBold(true);
    m_pTitleBgColor->SetTransparent();
}

CBoxElementStyle::~CBoxElementStyle() = default;

void CBoxElementStyle::GenerateCode(IStyleCodeGen* writer)
{
    // Only declarations are written here, with no StartType or StartClass, so the caller must have
    // opened a rule and must close it afterwards. The title goes through GenerateTitleStyle, so
    // that it can have a separate rule.
    m_pBorder->GenerateCode(writer, QString());
    m_pBackground->GenerateCode(writer);
    m_pCorner->GenerateCode(writer);
}

void CBoxElementStyle::GenerateTitleStyle(IStyleCodeGen* writer)
{
    m_pTitleFont->GenerateStyle(writer);
    // A transparent title needs no declaration: background-color isn't inherited in CSS and is
    // transparent by default, so the box's background shows behind the title.
    if (!m_pTitleBgColor->IsTransparent())
        writer->AddAttribute(QStringLiteral("background-color"), m_pTitleBgColor->GetCSSColor());
    // Only the left and top are padded; the right and bottom are left to other rules.
    writer->AddAttribute(QStringLiteral("padding-left"), m_nTitlePadding, QStringLiteral("px"));
    writer->AddAttribute(QStringLiteral("padding-top"), m_nTitlePadding, QStringLiteral("px"));
}

// Fills the parts that the other object already owns rather than handing over pointers, so
// ownership doesn't change. The other object must not be null.
void CBoxElementStyle::CopyTo(CBoxElementStyle* other) const
{
    m_pBorder->CopyTo(other->m_pBorder.get());
    m_pBackground->CopyTo(other->m_pBackground.get());
    m_pCorner->CopyTo(other->m_pCorner.get());
    m_pTitleFont->CopyTo(other->m_pTitleFont.get());
    m_pTitleBgColor->CopyTo(other->m_pTitleBgColor.get());
}

bool CBoxElementStyle::Compare(const CBoxElementStyle* other) const
{
    // Stops at the first difference. The five parts compared are those that CopyTo, Save and Load
    // handle, so a new part has to be added in all four places.
    return m_pBorder->Compare(other->m_pBorder.get()) && m_pBackground->Compare(other->m_pBackground.get()) &&
           m_pCorner->Compare(other->m_pCorner.get()) && m_pTitleFont->Compare(other->m_pTitleFont.get()) &&
           m_pTitleBgColor->Compare(other->m_pTitleBgColor.get());
}

int CBoxElementStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBorder->Save(archiver);
    m_pBackground->Save(archiver);
    m_pCorner->Save(archiver);
    m_pTitleFont->Save(archiver);
    m_pTitleBgColor->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CBoxElementStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBorder->Load(archiver);
    m_pBackground->Load(archiver);
    m_pCorner->Load(archiver);
    m_pTitleFont->Load(archiver);
    m_pTitleBgColor->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

// --- CFileUploadExStyle ---

CFileUploadExStyle::CFileUploadExStyle()
    : m_pMainBox(std::make_unique<CBoxStyle2>()), m_pButton(std::make_unique<CBoxedTextStyle>()),
      m_pFileBox(std::make_unique<CBoxedTextStyle>())
{
    m_pMainBox->SetSolidBgColor(kControlStylesWhite);
    m_pMainBox->SetSolidBorder(0xDDDDDDu, 1);

    // The button is sized to its caption, while the file box below turns this off and so isn't
    // tied to the length of its text.
    m_pButton->SetFitToText(true);
    m_pButton->SetSolidBgColor(0x666666u);
    m_pButton->SetBorderNone();
    m_pButton->SetTextColor(kControlStylesWhite);
    // The two-number form takes horizontal first: 10 pixels left and right, 5 above and below. The
    // four-number form has the CSS order instead, starting at the top.
    m_pButton->GetPadding()->Init(10, 5);
    m_pButton->GetTextStyle()->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
    m_pButton->GetTextStyle()->SetBold(true);

    m_pFileBox->SetSolidBgColor(kControlStylesWhite);
    m_pFileBox->SetSolidBorder(0x888888u, 1);
    m_pFileBox->SetTextColor(0xEEEEEEu);
    m_pFileBox->GetTextStyle()->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
    m_pFileBox->GetTextStyle()->SetBold(true);
    m_pFileBox->SetFitToText(false);
}

CFileUploadExStyle::~CFileUploadExStyle() = default;

QString CFileUploadExStyle::GetDocIconPath() const
{
    return GetIconPath(QStringLiteral("1325057384_document.png"));
}

QString CFileUploadExStyle::GetTickIconPath() const
{
    return GetIconPath(QStringLiteral("1325479145_tick.png"));
}

// Needs no style object, since the folder comes from the application setting "JSFilesLocation",
// which is asked for on each call and not kept here. The icon name is appended to the fixed
// subfolder, so the tick icon becomes "upload/css/images/1325479145_tick.png" before it is joined
// to the folder.
QString CFileUploadExStyle::GetIconPath(const QString& iconName)
{
    QString folder;
    CQletConfigControl config;
    config.GetAppSettingValue(QStringLiteral("JSFilesLocation"), folder);
    return CUtils::CombinePath(folder, QStringLiteral("upload/css/images/") + iconName);
}
