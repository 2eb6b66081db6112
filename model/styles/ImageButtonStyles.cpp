/*
 * Holds the looks of image buttons and of the page progress box, each as a set of owned border,
 * colour, font and related parts. The constructors give the parts their starting values, which
 * Load, and for buttons also Import, may replace within the same objects. Only the progress box
 * turns its parts into CSS here, as one rule for the container and one for its bars. Save and Load
 * of a class must visit the parts in the same order, and both finish with the base class, whose
 * data follows the closed object.
 */
#include "ImageButtonStyles.h"

#include "ArchiveReading.h"
#include "BoxStyles.h"
#include "ColorObjects.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "HTMLFont.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"

namespace {
// COLORREF values: red in the low byte.
constexpr quint32 RGBValue(quint32 red, quint32 green, quint32 blue)
{
    // The channels are not masked, so each must stay within 0 to 255. RGBValue(1, 2, 3) gives
    // 0x030201, the reverse of the CSS order #010203.
    return red | (green << 8) | (blue << 16);
}

// Project files before this version have no progress box object.
const QString kProgressBoxSince = QStringLiteral("1.28");
} // namespace

// --- CImageButtonStyle ---

CImageButtonStyle::CImageButtonStyle(IFormStyle2* container)
    : CElementStyle(container), m_pBorder(std::make_unique<CSimpleBorderStyle>()),
      m_pFont(std::make_unique<CHTMLFont>()), m_pBgColor(CFormObjectMaker::CreateNewColorObject()),
      m_pCorner(std::make_unique<CCurvyCornerStyle>())
{
    m_pBorder->SetWidth(2);
    m_pBorder->GetColor()->SetColor(RGBValue(127, 127, 127));
    // Clears the inherit flag so that the button's own font values below count instead of an
    // inherited font.
    m_pFont->SetIsInherit(false);
    m_pFont->SetFontFace(QStringLiteral("Arial"));
    m_pFont->SetFontSize(QStringLiteral("12"), QStringLiteral("px"));
    m_pFont->SetBold(true);
    m_pFont->SetColor(RGBValue(238, 238, 238));
    m_pBgColor->SetColor(RGBValue(51, 51, 51));
    m_pCorner->SetCurve(85);
}

CImageButtonStyle::~CImageButtonStyle() = default;

void CImageButtonStyle::Import(CFormStyle* formStyle)
{
    // The parts are lent as raw pointers and stay owned by this style. formStyle is dereferenced
    // without a check, so it must not be null.
    formStyle->m_ImageButtonStyle.Export(m_pBorder.get(), m_pFont.get(), m_pBgColor.get(), m_pCorner.get());
}

int CImageButtonStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBorder->Save(archiver);
    m_pFont->Save(archiver);
    m_pBgColor->Save(archiver);
    m_pCorner->Save(archiver);
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CImageButtonStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(_getClassName(), &version);
    m_pBorder->Load(archiver);
    m_pFont->Load(archiver);
    m_pBgColor->Load(archiver);
    m_pCorner->Load(archiver);
    ar.EndLoadingObject(_getClassName());
    return CElementStyle::Load(archiver);
}

// --- CProgressBoxStyle ---

CProgressBoxStyle::CProgressBoxStyle(IFormStyle2* container)
    : CElementStyle(container), m_pBorder(std::make_unique<CSimpleBorderStyle>()),
      m_pContainerColor(CFormObjectMaker::CreateNewColorObject()),
      m_pBarBackground(std::make_unique<CBackgroundStyle>()), m_pFont(std::make_unique<CHTMLFont>())
{
    m_pBorder->SetWidth(1);
    m_pBorder->GetColor()->SetColor(RGBValue(142, 142, 142));
    m_pContainerColor->SetColor(RGBValue(204, 204, 204));
    m_pBarBackground->GetBgColor()->SetColor(RGBValue(51, 51, 51));
    m_pFont->SetIsInherit(false);
    m_pFont->SetFontFace(QStringLiteral("Arial"));
    m_pFont->SetFontSize(QStringLiteral("10"), QStringLiteral("px"));
    m_pFont->SetColor(RGBValue(255, 255, 255));
}

CProgressBoxStyle::~CProgressBoxStyle() = default;

void CProgressBoxStyle::GenerateCode(IStyleCodeGen* writer)
{
    writer->StartClass(QStringLiteral("progress_box_container"));
    // The empty name selects the "border" property, so the starting values give "1px solid" and
    // the colour.
    m_pBorder->GenerateCode(writer, QString());
    writer->AddAttribute(QStringLiteral("background-color"), m_pContainerColor->GetCSSColor());
    m_pFont->GenerateStyle(writer);
    writer->AddAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
    writer->AddAttribute(QStringLiteral("vertical-align"), QStringLiteral("middle"));
    writer->EndClass();

    writer->StartClass(QStringLiteral("progress_box"));
    m_pBarBackground->GenerateCode(writer);
    // Floated bars line up in a row. Margins of floats do not collapse, so with the starting
    // padding of 2 neighbouring bars stand 2 + 2 = 4 px apart.
    writer->AddAttribute(QStringLiteral("width"), 2, QStringLiteral("px"));
    writer->AddAttribute(QStringLiteral("float"), QStringLiteral("left"));
    writer->AddAttribute(QStringLiteral("margin"), m_nPadding, QStringLiteral("px"));
    writer->EndClass();
}

void CProgressBoxStyle::CopyTo(CProgressBoxStyle* other) const
{
    // Values are copied into the objects other already owns, so the two styles share no part and
    // pointers taken earlier from other's getters stay valid.
    m_pBorder->CopyTo(other->m_pBorder.get());
    m_pContainerColor->CopyTo(other->m_pContainerColor.get());
    m_pBarBackground->CopyTo(other->m_pBarBackground.get());
    m_pFont->CopyTo(other->m_pFont.get());
    other->m_nPadding = m_nPadding;
    CElementStyle::CopyTo(other);
}

int CProgressBoxStyle::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    m_pBorder->Save(archiver);
    m_pContainerColor->Save(archiver);
    m_pBarBackground->Save(archiver);
    m_pFont->Save(archiver);
    ar.Save(QStringLiteral("padding"), qint32(m_nPadding));
    ar.EndSavingObject(_getClassName());
    return CElementStyle::Save(archiver);
}

int CProgressBoxStyle::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Only a file with the project sign can lack the object; with any other sign it is read
    // whatever the version. Skipping it leaves the parts and padding as they were, in a new style
    // the constructor's values.
    const bool objectPresent = !(ar.GetFileSign() == QLatin1String(ArchiveReading::kProjectSign) &&
                                 !CEnhArchiver::IsNewerVersion(kProgressBoxSince, ar.GetFileVersion()));
    if (objectPresent) {
        int version = 1;
        ar.StartLoadingObject(_getClassName(), &version);
        m_pBorder->Load(archiver);
        m_pContainerColor->Load(archiver);
        m_pBarBackground->Load(archiver);
        m_pFont->Load(archiver);
        qint32 padding = m_nPadding;
        ar.Load(QStringLiteral("padding"), padding);
        m_nPadding = padding;
        ar.EndLoadingObject(_getClassName());
    }
    // Read in both cases, because the base data lies outside the progress box object.
    return CElementStyle::Load(archiver);
}
